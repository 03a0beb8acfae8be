#pragma once

#include <QByteArray>
#include <QString>

#include "platform/datetime.h"
#include "platform/money.h"

// Literals for SQL text built from operator input or record values. Every value that enters a
// statement's text goes through one of these, so no input can end a literal early or change
// what the statement does. The same texts work on SQLite and PostgreSQL
// (standard_conforming_strings on: a backslash is an ordinary character).
namespace SqlQuote {

// 'text' with every ' doubled, for what the clerk typed. NUL characters are dropped (PostgreSQL
// keeps none in text, and no typed code holds one); text decoded from invalid UTF-8 carries
// U+FFFD in place of the bad bytes. A value read from the file goes through Stored instead.
QString Text(const QString& value);
// The same from raw bytes that may not be valid UTF-8 (bad sequences become U+FFFD).
QString Text(const QByteArray& utf8);
// A value read from the file (a stored code or name that finds, changes or removes rows) as the
// very text it holds: the same literal as Text, but a nought byte another tool wrote into it is
// kept, as (('A'||char(0)||'B') collate nocase_whole), so that a statement meets that row and
// never the row of the text without the byte ('AB'). Text drops the byte, which is right for what
// the clerk types and for PostgreSQL (which keeps no nought byte) but names another record for a
// stored value. A column's NOCASE stops reading at a nought byte, and so reads 'A\0B' and 'A\0C'
// as one; the literal's own collation (the same letter rule over the whole text, kWholeNoCase of
// platform/data/jet.h) decides a comparison by = where the literal stands, so 'A\0B' meets
// 'A\0b' (one code by the letter rule) and never 'A\0C'. A comparison naming a collation of
// its own (a "collate nocase" written on the column or after the literal), and an IN list,
// still compare by that one.
QString Stored(const QString& value);
// `term` (a column or an expression of stored codes) is the stored `value` by the office's letter
// rule, over the whole text: "(term collate nocase='value')", which an index of the column's
// NOCASE serves. A value holding a nought byte is compared by its literal's own collation
// (Stored) instead: a collation written on the term would win over the literal's, and NOCASE
// takes 'A\0B' for 'A\0C'. Every comparison of a stored code by the letter rule is written here.
QString StoredIs(const QString& term, const QString& value);
// `term` (a column or an expression of stored codes) read by the same letter rule over its whole
// text, for what compares two stored terms, groups, orders or takes the least of them:
// "(term collate nocase_whole)". NOCASE would read 'A\0B' and 'A\0C' as one code, and a
// collation written here wins over a column's on the other side.
QString StoredKey(const QString& term);
// A value read from the main file (an operator's code) in a statement of the company's server,
// which keeps no nought byte in any text: a value holding one names no row there, and is NULL,
// which equals nothing (Text would drop the byte and name the row of another value). Any other
// value is its literal. For a comparison by = only.
QString StoredForServer(const QString& value);

// cdate('YYYY-MM-DD HH:MM:SS'): a date in the Jet dialect (SQLite connections).
QString Date(TDateTime value);
// 'YYYY-MM-DD HH:MM:SS' alone: compares with stored date text in SQLite and converts to a
// timestamp in PostgreSQL.
QString DateText(TDateTime value);

// ccur(12.3400): an amount with all four decimals, exact in text. An amount SQLite cannot
// store exactly (see CheckStorableMoney) is refused with a message.
QString Money(::Money value);
// 12.34 as a plain number literal (no function), for PostgreSQL numeric columns.
QString MoneyNumber(::Money value);

// A LIKE pattern that matches the value literally where it stands: % _ and the escape
// character \ inside the value are escaped; prefix/suffix add the % wildcards. Use with
// LikeEscape(): "where name like " + Like(v, true, true) + LikeEscape().
QString Like(const QString& value, bool anyBefore, bool anyAfter);
// " ESCAPE '\'" — the clause that goes after a pattern from Like().
QString LikeEscape();

// "(field like '%value%' escape '\')": rows whose field holds the value anywhere. When `index`
// names a trigram text index (FTS5, letter case folded) of the rows' table that indexes `field`
// and the value has at least three characters, the condition first narrows the rows to those
// the index finds the value in, "(rowid in (select rowid from index where index match
// '{field} : "value"') and field like ...)", so it reads the index instead of every row; the
// LIKE still decides, so the rows are exactly those of the LIKE alone. A shorter value (the
// index holds pieces of three characters) gives the LIKE alone. SQLite only.
QString ContainsIndexed(const QString& field, const QString& value, const QString& index);

// "(field like '%value%' escape '\')" on a large table `table` with an index whose first column
// is `field` and whose values repeat over many rows (house codes, owners, buildings of the bill
// rows). An empty `table` gives the LIKE alone. With a value of three characters or more the condition first lists the field's
// distinct values that hold it, one step of the index per distinct value ("the least value
// above the last one"), and takes only the rows of those values through the same index:
// "(field in (with recursive ... select v ... where v like ...) and field like ...)". The
// comparisons follow the field's collation and the LIKE still decides, so the rows are exactly
// those of the LIKE alone. A shorter value (it holds in most values, and fetching most rows one
// by one takes longer than reading the table in order) gives the LIKE alone. SQLite only.
QString ContainsByValues(const QString& field, const QString& value, const QString& table);

// "name" with every " doubled: a table, column or index name in a statement's text.
QString Identifier(const QString& name);

// `sql` with everything inside quotes, brackets and parentheses blanked and the rest in upper
// case, each character in its place: the positions of a statement's top-level words.
QString TopLevel(const QString& sql);

// The key a text compares and orders by in the tables' case-insensitive comparison (a column's
// NOCASE, like): A to Z as a to z, every other character as it is. Two texts are one for the
// tables when their keys are the same; a text contains another (like '%…%') when its key
// contains the other's key.
QString NoCaseKey(const QString& text);

}  // namespace SqlQuote
