-- Chart database (data/data.db).
--
-- Created by the program when the file is missing. The bar chart window copies
-- the lines of a statistics list into its chart table and draws one bar series per
-- amount. The table is a TEMP table: each chart window's connection has its own
-- (see local.sql), so the file itself holds no table; one of an older release
-- still holds a shared 图形显示 that is no longer read or written.
-- Declared type words as in the main database. The script holds no
-- transaction statements; the caller runs it inside one transaction.

-- One row per bar group, in the order the bars are drawn: the label (year and
-- month, such as 2004年6月) and the three amounts of the line.
CREATE TEMP TABLE 图形显示 (
    texta    TEXT COLLATE NOCASE,
    moneya   MONEY,
    moneyb   MONEY,
    moneyc   MONEY
);
