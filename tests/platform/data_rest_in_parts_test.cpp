// The rest of a list read in parts, each part the rows after the last row read in the list's
// order: over generated tables and orders (duplicates, Null, letter case under a NOCASE
// comparison, blank texts, ascending and descending keys, the row's identity among them, a
// parameter of the select's own) the parts give the rows of the one statement, in its order,
// when nothing changes meanwhile.
#include <gtest/gtest.h>

#include <QStringList>
#include <QFile>
#include <QMap>
#include <random>
#include <set>
#include <cstdio>
#include <functional>

#include "platform/data/backend.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitekeyset.h"
#include "platform/exception.h"
#include "tests/platform/data_util.h"
#include "tests/support/first_rows.h"
#include "tests/support/test_seed.h"

namespace rest_in_parts_test {

QString zh(const char* s) { return QString::fromUtf8(s); }

// A row as text: its identity and every cell, Null told apart from a blank.
QStringList Rows(const RowStore& store) {
  QStringList out;
  for (uint32_t r = 0; r < store.rowCount(); ++r) {
    QString row = QString::number(store.rowIds.at(r));
    for (int c = 0; c < store.columnCount(); ++c) {
      const Cell cell = store.get(r, c);
      row += QLatin1Char('|') + QString::number(int(cell.tag)) + QLatin1Char(':');
      if (cell.tag == ctText) row += store.text(cell);
      else if (cell.tag != ctNull) row += QString::number(cell.slot);
    }
    out << row;
  }
  return out;
}


// Reads `select` in parts of a few rows each after its first `first` rows, `step` rows at a
// time; `inParts` tells whether anything was left for the parts after the first rows.
RowStore ReadInParts(SqliteFixtureDb& db, const QString& select, const std::vector<Variant>& params, int first,
                     const std::function<int()>& step, bool& inParts) {
  RowStore parts;
  std::unique_ptr<PendingRows> rest = db.conn.backend_()->queryFirst(select, params, parts, first);
  inParts = rest != nullptr;
  int steps = 0;
  while (rest && rest->readMore(step())) {
    if (++steps >= 10000) {
      ADD_FAILURE() << "the parts never end";
      break;
    }
  }
  return parts;
}

// The one statement of the same rows, its ties in the order of the rows' identities, the way
// its last key goes.
RowStore Whole(SqliteFixtureDb& db, const QString& select, const std::vector<Variant>& params, bool lastDescending) {
  RowStore whole;
  db.conn.backend_()->query(select + (lastDescending ? zh(", rowid desc") : zh(", rowid")), params, whole);
  return whole;
}

// Every kind of order the parts continue, on a first key an index serves (so the rest is read
// in parts, never whole at open): the first key ascending or descending, a number or a text
// under NOCASE, its Nulls first or last; then no later key (ties by the rows' identities, the
// way the first key goes), or a later key ascending or descending, binary or NOCASE, a number,
// a date or the row's identity, with Nulls among its values wherever the column has them. Parts
// of one or two rows continue from every row, so from a row whose later key is Null and from
// one whose later key is not while rows of the same first key with a Null there follow.
TEST(RestInParts, EveryKindOfOrderOnAnIndexedFirstKey) {
  SqliteFixtureDb db(zh("kinds"));
  db.conn.Execute(zh("create table 行 (甲 INTEGER, 乙 TEXT COLLATE NOCASE, 丙 TEXT, 丁 DATETIME)"));
  db.conn.Execute(zh("create index 行甲 on 行(甲)"));
  db.conn.Execute(zh("create index 行乙 on 行(乙)"));
  const char* texts[] = {"a", "A", "b", "B", "", " ", "东湖苑", "a-01"};
  db.conn.BeginWriteTrans();
  for (int i = 0; i < 160; ++i) {
    // Few values per key, a Null in every column every few rows, the columns' cycles unlike:
    // each pair of keys meets in every combination of values and Nulls.
    db.conn.Execute(zh("insert into 行 values (?, ?, ?, ?)"),
                    {i % 5 == 0 ? Variant::null() : Variant(i % 4), i % 7 == 0 ? Variant::null() : Variant(zh(texts[i % 8])),
                     i % 3 == 0 ? Variant::null() : Variant(zh(texts[(i / 3) % 8])),
                     i % 6 == 1 ? Variant::null() : Variant(zh("2008-0%1-01 10:00:00").arg(1 + (i / 2) % 3))});
  }
  db.conn.CommitTrans();
  const char* firstKeys[] = {"甲", "甲 desc", "乙", "乙 desc"};
  const char* laterKeys[] = {"",       "丙",      "丙 desc", "乙",    "乙 desc", "丙 asc, 丁 desc", "丁 desc, 丙",
                             "甲 desc", "rowid desc", "丙 desc, 丁"};
  const MostPartRowsScope most(2);
  for (const char* firstKey : firstKeys) {
    for (const char* laterKey : laterKeys) {
      const QString order = zh(firstKey) + (*laterKey ? zh(", ") + zh(laterKey) : QString());
      if (order.count(zh("甲")) > 1 || order.count(zh("乙")) > 1) continue;
      const QString select = zh("select * from 行 order by ") + order;
      SCOPED_TRACE(select.toStdString());
      bool inParts = false;
      const RowStore parts = ReadInParts(db, select, {}, 3, [] { return 1; }, inParts);
      EXPECT_TRUE(inParts) << "read whole at open: nothing continued from a row";
      EXPECT_EQ(Rows(parts), Rows(Whole(db, select, {}, order.endsWith(zh(" desc")))));
    }
  }
}

TEST(RestInParts, PartsGiveTheRowsOfTheOneStatementInItsOrder) {
  // Forty cases of seeds from one drawn; a seed a failure printed, given, runs that case alone.
  const unsigned firstSeed = testseed::Seed("RestInParts first case");
  const unsigned runs = testseed::Given() ? 1u : 40u;
  // The kinds of case made: the first key served by an index or the row's identity (read in
  // parts), the first key without one (read whole at open), a descending later key.
  int served = 0, unserved = 0, inParts = 0, descendingLater = 0;
  for (unsigned n = 0; n < runs; ++n) {
    const unsigned seed = firstSeed + n;
    SCOPED_TRACE(testseed::Replay(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    SqliteFixtureDb db(zh("parts"));
    db.conn.Execute(zh("create table 行 (甲 INTEGER, 乙 TEXT COLLATE NOCASE, 丙 TEXT, 丁 DATETIME)"));
    const QStringList keys = {zh("甲"), zh("乙"), zh("丙"), zh("丁"), zh("rowid")};
    QStringList order;
    for (int k = 0, count = 1 + pick(3); k < count; ++k)
      order << keys[pick(int(keys.size()))] + (pick(2) ? zh(" desc") : pick(2) ? zh(" asc") : QString());
    const QString firstKey = order.first().section(QLatin1Char(' '), 0, 0);
    // Three cases in four index the first key; every fourth leaves it to be read whole.
    const bool indexed = firstKey != zh("rowid") && n % 4 != 3;
    if (indexed) db.conn.Execute(zh("create index 行首 on 行(%1)").arg(firstKey));
    const bool shouldPart = indexed || firstKey == zh("rowid");
    (shouldPart ? served : unserved)++;
    for (int k = 1; k < order.size(); ++k)
      if (order[k].endsWith(zh(" desc")) && !order[k].startsWith(zh("rowid"))) ++descendingLater;
    const QStringList texts = {zh("a"), zh("A"), zh("b"), zh("B"), zh(""), zh(" "), zh("东湖苑"), zh("a-01")};
    const int rows = 50 + pick(250);
    db.conn.BeginWriteTrans();
    for (int i = 0; i < rows; ++i) {
      const auto text = [&](int nulls) { return pick(nulls) == 0 ? Variant::null() : Variant(texts[pick(int(texts.size()))]); };
      db.conn.Execute(zh("insert into 行 values (?, ?, ?, ?)"),
                      {pick(5) == 0 ? Variant::null() : Variant(pick(6)), text(6), text(4),
                       pick(4) == 0 ? Variant::null() : Variant(zh("2008-0%1-01 10:00:00").arg(1 + pick(3)))});
    }
    db.conn.CommitTrans();
    // Rows taken out leave gaps in the identities.
    db.conn.Execute(zh("delete from 行 where rowid % 7 = 3"));
    const QString select = zh("select * from 行 where ifnull(丙, '') <> ? order by ") + order.join(zh(", "));
    const std::vector<Variant> params = {Variant(zh("b"))};
    SCOPED_TRACE(select.toStdString());

    const RowStore whole = Whole(db, select, params, order.last().endsWith(zh(" desc")));
    const int first = 1 + pick(20);
    // Parts of a few rows each: many places to continue from.
    const MostPartRowsScope most(1 + pick(7));
    bool parted = false;
    const RowStore parts = ReadInParts(db, select, params, first, [&] { return 1 + pick(3); }, parted);
    // A result of no more rows than the first has nothing left to part.
    if (shouldPart && int(whole.rowCount()) > first) {
      EXPECT_TRUE(parted) << "read whole at open though its first key is served";
      inParts += parted ? 1 : 0;
    }
    if (!parted) EXPECT_EQ(int(parts.rowCount()), int(whole.rowCount()));
    EXPECT_EQ(Rows(parts), Rows(whole));
  }
  if (runs == 1) return;
  SCOPED_TRACE("first seed " + std::to_string(firstSeed));
  EXPECT_GT(served, 0);
  EXPECT_GT(unserved, 0);
  EXPECT_GT(descendingLater, 0);
  // Most cases went on in parts: the rows compared above are those of the parts' statements.
  EXPECT_GE(inParts * 2, int(runs)) << inParts << " of " << runs << " cases read in parts";
}

// What an order can be continued by: plain names of the result's columns (quoted or after the
// table's name), ascending or descending, the row's identity; anything else is read whole.
TEST(RestInParts, OrdersThatCanBeContinued) {
  const QStringList columns = {zh("房屋代码"), zh("日期"), zh("金额")};
  const struct {
    const char* sql;
    const char* keys;  // the result's columns, the identity 0, each after its direction; none: read whole
  } cases[] = {
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 order by 房屋代码,日期 desc", "+1 -2 -0"},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 where 金额 > 0 order by 日期 desc, rowid desc", "-2 -0"},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 ORDER BY [房屋代码] ASC, 押金明细表.\"金额\";", "+1 +3 +0"},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表", "+0"},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 where 房屋代码 in (select 房屋代码 from 房屋资料 order by 1)", "+0"},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 order by 房屋代码 collate nocase", ""},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 order by substr(房屋代码, 1, 2)", ""},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 order by 2", ""},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 order by 房屋代码 limit 10", ""},
      {"select _rowid_ as \"_rowid_\", * from 押金明细表 order by 业主名称", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const auto order = SqliteKeysetOrderOf(zh(c.sql), columns, columns);
    if (!*c.keys) {
      EXPECT_FALSE(order.has_value());
      continue;
    }
    ASSERT_TRUE(order.has_value());
    QStringList got;
    for (const auto& key : order->keys) got << (key.descending ? zh("-") : zh("+")) + QString::number(key.column);
    EXPECT_EQ(got.join(zh(" ")).toStdString(), c.keys);
  }
}

// Orders whose names the result's columns could mistake: a key naming the table's column after
// the table's name where a result column of that name holds another column, a key naming a
// result's name for another column, keys over texts equal but for the letter case, full-width
// and Chinese texts under NOCASE, numbers and texts mixed in one column (numbers sort first), a
// blank against Null, dates as text, a column name needing quotes. Each read in parts of a few
// rows gives the rows of the one statement in its order.
TEST(RestInParts, KeysTheResultsNamesCouldMistake) {
  SqliteFixtureDb db(zh("names"));
  db.conn.Execute(zh("create table 行 (甲 INTEGER, 乙 TEXT COLLATE NOCASE, \"丙 号\" TEXT, 丁 DATETIME, 金额 MONEY)"));
  // A descending order of 丁 reads on in its index, its Nulls last.
  db.conn.Execute(zh("create index 行丁 on 行(丁)"));
  const char* texts[] = {"a", "A", "ａ", "Ａ", "东湖苑", "", " ", "b", "B"};
  db.conn.BeginWriteTrans();
  for (int i = 0; i < 120; ++i) {
    const Variant money = i % 5 == 0 ? Variant(zh("12.50")) : i % 5 == 1 ? Variant(12.5) : i % 5 == 2 ? Variant(zh("１２")) : i % 5 == 3 ? Variant::null() : Variant(3);
    const Variant date = i % 4 == 0 ? Variant(zh("2008-01-0%1").arg(1 + i % 3)) : i % 4 == 1 ? Variant(20080101) : i % 4 == 2 ? Variant(1.5) : Variant::null();
    db.conn.Execute(zh("insert into 行 values (?, ?, ?, ?, ?)"),
                    {Variant((i * 7) % 11), Variant(zh(texts[i % 9])), i % 6 == 0 ? Variant::null() : Variant(zh(texts[(i * 5) % 9])), date, money});
  }
  db.conn.CommitTrans();
  const struct {
    const char* select;
    const char* whole;  // the same rows in one statement, ties by the rows' identities
  } cases[] = {
      {"select 乙 as 甲, 甲 as 戊 from 行 order by 行.甲, rowid", "select 乙 as 甲, 甲 as 戊 from 行 order by 行.甲, rowid"},
      {"select 乙 as 甲, 甲 as 戊 from 行 order by 行.甲 desc, 行.rowid desc", "select 乙 as 甲, 甲 as 戊 from 行 order by 行.甲 desc, rowid desc"},
      {"select 乙 as 甲, 甲 as 戊 from 行 order by 甲", "select 乙 as 甲, 甲 as 戊 from 行 order by 甲, rowid"},
      {"select 乙, \"丙 号\" from 行 order by 乙, \"丙 号\" desc", "select 乙, \"丙 号\" from 行 order by 乙, \"丙 号\" desc, rowid desc"},
      {"select 丁, 金额 from 行 order by 金额, 丁", "select 丁, 金额 from 行 order by 金额, 丁, rowid"},
      {"select 丁, 金额 from 行 order by 丁 desc, 金额", "select 丁, 金额 from 行 order by 丁 desc, 金额, rowid"},
      {"select 甲, 乙 from 行 where 甲 = ? or 甲 > ? order by 乙 desc", "select 甲, 乙 from 行 where 甲 = ? or 甲 > ? order by 乙 desc, rowid desc"},
  };
  const MostPartRowsScope most(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.select);
    const std::vector<Variant> params =
        QString::fromUtf8(c.select).contains(QLatin1Char('?')) ? std::vector<Variant>{Variant(2), Variant(6)} : std::vector<Variant>{};
    RowStore whole, parts;
    db.conn.backend_()->query(zh(c.whole), params, whole);
    std::unique_ptr<PendingRows> rest = db.conn.backend_()->queryFirst(zh(c.select), params, parts, 4);
    if (QString::fromUtf8(c.select).contains(zh("order by 丁 desc"))) EXPECT_TRUE(rest != nullptr) << "read whole at open";
    while (rest && rest->readMore(2)) {
    }
    rest.reset();
    EXPECT_EQ(Rows(parts), Rows(whole));
  }
}

// Another connection moves rows between the parts: a row read already whose key moves past the
// last row read, one not read yet whose key moves before it, one deleted, one added. The list
// holds each row once (a row read already as it was read), lacks the deleted row and the one
// moved back (the owner is told the rows are not of one moment), and has the added one.
TEST(RestInParts, RowsMovedByAnotherConnectionBetweenParts) {
  const struct {
    const char* order;
    const char* forward;  // moves the read row 号 = 2 past the rows not read yet
    const char* back;     // moves the row 号 = 90, not read yet, before the rows read
  } cases[] = {
      {"号", "update 行 set 号 = 1000 where 号 = 2", "update 行 set 号 = -1 where 号 = 90"},
      {"号 desc", "update 行 set 号 = -1 where 号 = 99", "update 行 set 号 = 1000 where 号 = 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    SqliteFixtureDb db(zh("moved"));
    db.conn.Execute(zh("create table 行 (号 INTEGER, 名 TEXT)"));
    // Its later parts start in the index: read in parts.
    db.conn.Execute(zh("create index 行号 on 行(号)"));
    db.conn.BeginWriteTrans();
    for (int i = 0; i < 100; ++i) db.conn.Execute(zh("insert into 行 values (?, ?)"), {Variant(i), Variant(zh("第%1行").arg(i))});
    db.conn.CommitTrans();
    const bool descending = QString::fromUtf8(c.order).endsWith(zh("desc"));
    const int forwardRow = descending ? 99 : 2, backRow = descending ? 11 : 90;
    const MostPartRowsScope most(5);
    RowStore parts;
    std::unique_ptr<PendingRows> rest = db.conn.backend_()->queryFirst(zh("select 号, 名 from 行 order by ") + zh(c.order), {}, parts, 10);
    ASSERT_TRUE(rest != nullptr);
    int told = 0;
    rest->changedWhileRead = [&] { ++told; };
    TADOConnection other;
    other.ConnectionString = db.conn.ConnectionString;
    other.Open();
    other.Execute(zh(c.forward));
    other.Execute(zh(c.back));
    other.Execute(zh("delete from 行 where 号 = 50"));
    other.Execute(zh("insert into 行 values (55, '新行')"));
    while (rest->readMore(3)) {
    }
    rest.reset();
    EXPECT_EQ(told, 1);
    QMap<QString, int> times;
    for (uint32_t r = 0; r < parts.rowCount(); ++r) ++times[parts.text(parts.get(r, 1))];
    EXPECT_EQ(times.value(zh("第%1行").arg(forwardRow)), 1);
    EXPECT_EQ(times.value(zh("第%1行").arg(backRow)), 0);
    EXPECT_EQ(times.value(zh("第50行")), 0);
    EXPECT_EQ(times.value(zh("新行")), 1);
    EXPECT_EQ(int(parts.rowCount()), 99);
    std::set<int64_t> ids(parts.rowIds.begin(), parts.rowIds.end());
    EXPECT_EQ(ids.size(), parts.rowIds.size()) << "a row is in the list twice";
  }
}

// Another seat puts a backup in place of the office's file (数据恢复) between the parts: the
// next part reads nothing of the file set aside and says so, as every other reading does.
TEST(RestInParts, AFileReplacedBetweenPartsIsNotReadOn) {
  SqliteFixtureDb db(zh("restored"));
  db.conn.Execute(zh("create table 行 (号 INTEGER, 名 TEXT)"));
  db.conn.Execute(zh("create index 行号 on 行(号)"));
  db.conn.Execute(zh("with recursive k(i) as (select 1 union all select i + 1 from k where i < 100) insert into 行 select i, 'r' || i from k"));
  RowStore parts;
  std::unique_ptr<PendingRows> rest = db.conn.backend_()->queryFirst(zh("select 号, 名 from 行 order by 号"), {}, parts, 10);
  ASSERT_TRUE(rest != nullptr);
  const QString file = db.scalar(zh("select file from pragma_database_list where name = 'main'")).toString();
  const QString backup = db.dir.path() + zh("/backup");
  ASSERT_TRUE(QFile::copy(file, backup));
  ASSERT_EQ(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(file).constData()), 0);
  try {
    while (rest->readMore(5)) {
    }
    ADD_FAILURE() << "the rest was read from the file set aside: " << parts.rowCount() << " rows";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.message(), SqliteBackend::ReplacedFileMessage());
  }
}

}  // namespace rest_in_parts_test
