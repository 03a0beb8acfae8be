// Hostile operator input through the quoting helper: no input ends a literal early or changes
// what a statement does, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "tests/platform/data_util.h"
#include "tests/platform/pg_server.h"

namespace {

struct Hostile {
  const char* name;
  QByteArray raw;  // as typed or read from a file (may be invalid UTF-8)
};

std::vector<Hostile> HostileInputs() {
  return {
      {"quote", "O'Brien"},
      {"closing quote and statement", "x'); drop table sentinel; --"},
      {"doubled quotes", "''''"},
      {"backslashes", "C:\\path\\'\\"},
      {"percent", "100%"},
      {"underscore", "a_b"},
      {"escape char in pattern", "\\%\\_"},
      {"semicolon", "a;b;"},
      {"NUL inside", QByteArray("be\0fore", 7)},
      {"line breaks", "line1\nline2\r\nline3"},
      {"comment start", "/* -- */"},
      {"long text", QByteArray(10000, 'x') + "'end"},
      {"invalid UTF-8", QByteArray("ab\xff\xfe\xc3(cd", 9)},
      {"Chinese", "物业管理'费%_"},
      {"empty", ""},
  };
}

// What the database must hold for an input: NUL dropped, bad UTF-8 replaced.
QString Expected(const QByteArray& raw) {
  QString s = QString::fromUtf8(raw);
  s.remove(QChar(0));
  return s;
}

// Runs every hostile input through insert, equality, LIKE and update statements.
void CheckHostileLiterals(TADOConnection& conn, bool postgres) {
  conn.Execute(QStringLiteral("create table sentinel (n INTEGER)"));
  conn.Execute(QStringLiteral("insert into sentinel values (1)"));
  conn.Execute(postgres ? QStringLiteral("create table h (id INTEGER, s TEXT, d TIMESTAMP, m NUMERIC(19,4))")
                        : QStringLiteral("create table h (id INTEGER, s TEXT, d DATETIME, m MONEY)"));
  if (!postgres) conn.Execute(QStringLiteral("create index h_s on h (s)"));
  const auto inputs = HostileInputs();
  const TDateTime day = EncodeDateTime(2004, 2, 29, 23, 59, 59);
  const Money amount = Money::fromUnits(-1234567890123);
  int id = 0;
  for (const Hostile& h : inputs) {
    QString lit = SqlQuote::Text(h.raw);
    QString date = postgres ? SqlQuote::DateText(day) : SqlQuote::Date(day);
    QString money = postgres ? SqlQuote::MoneyNumber(amount) : SqlQuote::Money(amount);
    EXPECT_EQ(conn.Execute(QStringLiteral("insert into h (id, s, d, m) values (%1, %2, %3, %4)").arg(++id).arg(lit, date, money)), 1) << h.name;
  }
  id = 0;
  for (const Hostile& h : inputs) {
    ++id;
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL.Add(QStringLiteral("select * from h where s = ") + SqlQuote::Text(h.raw));
    q.SQL.Add(QStringLiteral("and id = %1").arg(id));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1) << h.name;
    EXPECT_EQ(q.FieldByName("s")->AsString(), Expected(h.raw)) << h.name;
    EXPECT_EQ(q.FieldByName("d")->AsDateTime(), day) << h.name;
    EXPECT_EQ(q.FieldByName("m")->AsMoney(), amount) << h.name;
    // LIKE with the value as a literal part of the pattern finds exactly the rows containing it.
    int expectedLike = 0;
    for (const Hostile& other : inputs)
      if (Expected(other.raw).contains(Expected(h.raw), postgres ? Qt::CaseSensitive : Qt::CaseInsensitive)) ++expectedLike;
    TADOQuery like;
    like.SetConnection(&conn);
    like.SQL.Add(QStringLiteral("select count(*) from h where s like ") + SqlQuote::Like(QString::fromUtf8(h.raw), true, true) +
                 SqlQuote::LikeEscape());
    like.Open();
    EXPECT_EQ(like.Fields()[0]->AsInteger(), expectedLike) << h.name;
    if (!postgres) {
      // The same through the walk over the index's distinct values.
      TADOQuery walked;
      walked.SetConnection(&conn);
      walked.SQL.Add(QStringLiteral("select count(*) from h where ") +
                     SqlQuote::ContainsByValues(QStringLiteral("s"), QString::fromUtf8(h.raw), QStringLiteral("h")));
      walked.Open();
      EXPECT_EQ(walked.Fields()[0]->AsInteger(), expectedLike) << h.name;
    }
    // Prefix patterns: '%' and '_' in the value match only themselves.
    TADOQuery prefix;
    prefix.SetConnection(&conn);
    prefix.SQL.Add(QStringLiteral("select count(*) from h where id = %1 and s like ").arg(id) +
                   SqlQuote::Like(QString::fromUtf8(h.raw), false, true) + SqlQuote::LikeEscape());
    prefix.Open();
    EXPECT_EQ(prefix.Fields()[0]->AsInteger(), 1) << h.name;
    // An update with the literal changes exactly one row.
    EXPECT_EQ(conn.Execute(QStringLiteral("update h set s = %1 where id = %2").arg(SqlQuote::Text(h.raw)).arg(id)), 1) << h.name;
  }
  // Nothing was dropped or added behind the statements' backs.
  TADOQuery check;
  check.SetConnection(&conn);
  check.SQL.Add(QStringLiteral("select (select count(*) from sentinel) as a, (select count(*) from h) as b"));
  check.Open();
  EXPECT_EQ(check.FieldByName("a")->AsInteger(), 1);
  EXPECT_EQ(check.FieldByName("b")->AsInteger(), int(inputs.size()));
}

TEST(DataQuote, LiteralTexts) {
  EXPECT_EQ(SqlQuote::Text(QStringLiteral("O'Brien")), "'O''Brien'");
  EXPECT_EQ(SqlQuote::Money(Money::fromUnits(-5)), "ccur(-0.0005)");
  EXPECT_EQ(SqlQuote::MoneyNumber(Money::fromUnits(123450000)), "12345.0000");
  EXPECT_EQ(SqlQuote::Date(EncodeDate(2004, 2, 1)), "cdate('2004-02-01 00:00:00')");
  EXPECT_EQ(SqlQuote::Like(QStringLiteral("5%_a\\"), false, true), "'5\\%\\_a\\\\%'");
  EXPECT_EQ(SqlQuote::Text(QString::fromUtf8(QByteArray("a\0b", 3))), "'ab'");
  // Values shorter than three characters are searched by the LIKE alone.
  EXPECT_EQ(SqlQuote::ContainsByValues(QStringLiteral("s"), QString::fromUtf8("张三"), QStringLiteral("h")),
            QString::fromUtf8("(s like '%张三%' ESCAPE '\\')"));
  EXPECT_EQ(SqlQuote::ContainsIndexed(QStringLiteral("s"), QStringLiteral("a%"), QStringLiteral("h_x")),
            QStringLiteral("(s like '%a\\%%' ESCAPE '\\')"));
}

// Rows of an empty table, of NULLs only, and values differing in letter case under a column
// that ignores it: the walk over the distinct values gives exactly the LIKE's rows.
TEST(DataQuote, WalkedContainsOverEdgeTables) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table w (s TEXT COLLATE NOCASE)"));
  db.conn.Execute(QStringLiteral("create index w_s on w (s)"));
  auto count = [&](const QString& value) {
    TADOQuery q;
    q.SetConnection(&db.conn);
    q.SQL.Add(QStringLiteral("select count(*) from w where ") + SqlQuote::ContainsByValues(QStringLiteral("s"), value, QStringLiteral("w")));
    q.Open();
    return q.Fields()[0]->AsInteger();
  };
  EXPECT_EQ(count(QStringLiteral("abc")), 0);
  db.conn.Execute(QStringLiteral("insert into w values (null), (null)"));
  EXPECT_EQ(count(QStringLiteral("abc")), 0);
  db.conn.Execute(QStringLiteral("insert into w values ('xABCx'), ('xabcx'), ('XAbCX'), ('ab'), (''), ('abd')"));
  EXPECT_EQ(count(QStringLiteral("abc")), 3);
  EXPECT_EQ(count(QStringLiteral("XAB")), 3);
  EXPECT_EQ(count(QStringLiteral("abd")), 1);
  EXPECT_EQ(count(QStringLiteral("abe")), 0);
}

TEST(DataQuote, HostileInputsOnSqlite) {
  SqliteFixtureDb db;
  CheckHostileLiterals(db.conn, false);
}

TEST(DataQuote, HostileInputsOnPostgres) {
  TADOConnection conn;
  ASSERT_NO_FATAL_FAILURE(OpenNewPgDatabase(conn, QStringLiteral("quote_test")));
  CheckHostileLiterals(conn, true);
}

}  // namespace

// A stored value holding a nought byte is quoted as the very text it is: a statement finds,
// changes and removes that row, never the row of the text without the byte nor that of a text
// of its length differing only after the byte ('A\0B' beside 'A\0C', which the column's NOCASE
// reads as one); letters a to z still compare without regard to case. A value without one is
// quoted as Text quotes it.
TEST(DataQuote, StoredValuesKeepTheirNoughtBytes) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table k (s TEXT COLLATE NOCASE)"));
  const QChar nul(0);
  const QString values[] = {QStringLiteral("A") + nul + QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("A") + nul,
                            nul + QStringLiteral("O'B"), QStringLiteral("O'B"), QStringLiteral("A") + nul + QStringLiteral("C")};
  for (const QString& v : values) db.conn.Execute(QStringLiteral("insert into k values (%1)").arg(SqlQuote::Stored(v)));
  for (const QString& v : values) {
    SCOPED_TRACE(QString(v).replace(nul, QStringLiteral("\\0")).toStdString());
    TADOQuery q;
    q.SetConnection(&db.conn);
    q.SQL.Add(QStringLiteral("select count(*), max(hex(s)) from k where s = ") + SqlQuote::Stored(v));
    q.Open();
    EXPECT_EQ(q.Fields()[0]->AsInteger(), 1);
    EXPECT_EQ(q.Fields()[1]->AsString(), QString::fromLatin1(v.toUtf8().toHex().toUpper()));
  }
  TADOQuery otherCase;
  otherCase.SetConnection(&db.conn);
  otherCase.SQL.Add(QStringLiteral("select group_concat(hex(s)) from k where s = ") +
                    SqlQuote::Stored(QStringLiteral("a") + nul + QStringLiteral("b")));
  otherCase.Open();
  EXPECT_EQ(otherCase.Fields()[0]->AsString(), QStringLiteral("410042"));
  EXPECT_EQ(db.conn.Execute(QStringLiteral("update k set s = 'C' where s = ") + SqlQuote::Stored(values[0])), 1);
  EXPECT_EQ(db.conn.Execute(QStringLiteral("delete from k where s = ") + SqlQuote::Stored(values[2])), 1);
  EXPECT_EQ(SqlQuote::Stored(QStringLiteral("O'B")), SqlQuote::Text(QStringLiteral("O'B")));
  EXPECT_EQ(SqlQuote::Stored(values[3]), QStringLiteral("((''||char(0)||'O''B') collate nocase_whole)"));
}
