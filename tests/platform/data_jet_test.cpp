// The Jet functions on SQLite, exact money aggregates and date normalisation.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <iomanip>
#include <random>

#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "tests/platform/data_util.h"
#include "tests/support/tool_run.h"

namespace {

QString eval(SqliteFixtureDb& db, const QString& expr) {
  Variant v = db.scalar(QStringLiteral("select ") + expr);
  return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

TEST(DataJet, FunctionsHaveJetMeaning) {
  SqliteFixtureDb db;
  struct Case { const char* expr; const char* expected; };
  const Case cases[] = {
      // dates: every form the windows build, normalised to zero-padded ISO text
      {"cdate('2004-2-1 0:0:0')", "2004-02-01 00:00:00"},
      {"cdate('2004-6-01 0:0:0')", "2004-06-01 00:00:00"},
      {"cdate('2004-2-1')", "2004-02-01 00:00:00"},
      {"cdate('2004-2-29 23:59:59')", "2004-02-29 23:59:59"},
      {"cdate('2004/12/31 8:05')", "2004-12-31 08:05:00"},
      {"cdate('2004-02-01 00:00:00')", "2004-02-01 00:00:00"},
      {"cdate(38018)", "2004-02-01 00:00:00"},
      {"cdate(null)", "<null>"},
      {"datevalue('2004-2-1 13:14:15')", "2004-02-01 00:00:00"},
      {"year('2004-2-1 0:0:0')", "2004"},
      {"month(cdate('2004-12-1'))", "12"},
      {"day('2004-2-29')", "29"},
      {"hour('2004-2-1 13:14:15')", "13"},
      {"minute('2004-2-1 13:14:15')", "14"},
      {"second('2004-2-1 13:14:15')", "15"},
      {"weekday('2004-2-1')", "1"},  // a Sunday
      {"dateadd('m', 1, '2004-1-31')", "2004-02-29 00:00:00"},
      {"dateadd('d', -1, '2004-3-1')", "2004-02-29 00:00:00"},
      {"dateadd('yyyy', 1, '2004-2-29')", "2005-02-28 00:00:00"},
      {"datediff('d', '2004-2-1', '2004-3-1')", "29"},
      {"datediff('m', '2004-12-31', '2005-1-1')", "1"},
      {"datediff('yyyy', '2004-12-31', '2005-1-1')", "1"},
      // date comparison is text comparison of the normalised form
      {"cdate('2004-10-1') > cdate('2004-9-30 23:59:59')", "1"},
      // money: half to even at the fourth decimal
      {"ccur(1.00005)", "1"},
      {"ccur(1.00015)", "1.0002"},
      {"ccur(-2.50005)", "-2.5"},
      {"ccur('12.34567')", "12.3457"},
      {"ccur(7)", "7"},
      // conversions
      {"cstr(12)", "12"},
      {"cstr(0.1)", "0.1"},
      {"cint(2.5)", "2"},
      {"cint(3.5)", "4"},
      {"clng(-2.5)", "-2"},
      {"cdbl('1.5')", "1.5"},
      {"val(' 12.5abc')", "12.5"},
      {"val('abc')", "0"},
      // text
      {"len('物业管理')", "4"},
      {"len(null)", "<null>"},
      {"left('物业管理', 2)", "物业"},
      {"right('投诉0012', 4)", "0012"},
      {"mid('abcdef', 2, 3)", "bcd"},
      {"mid('abcdef', 4)", "def"},
      {"instr('abcABC', 'C')", "3"},
      {"instr(4, 'abcabc', 'b')", "5"},
      {"instr('abc', 'z')", "0"},
      // a needle of one byte that is no letter: counted in characters, a start past the hit
      // honoured; a letter of one byte still matches either case
      {"instr('物业,管理', ',')", "3"},
      {"instr(4, 'a,b,c', ',')", "4"},
      {"instr(5, 'a,b,c', ',')", "0"},
      {"instr(9, 'a,b', ',')", "0"},
      {"instr('x' || char(0) || 'y', x'00')", "2"},
      {"instr('物' || char(0), char(0))", "2"},
      {"instr('2015', x'00')", "0"},
      {"instr(x'41004200', x'00')", "2"},
      {"instr(120345, 0)", "3"},
      {"instr('', ' ')", "0"},
      {"instr('abC', 'c')", "3"},
      {"instr(x'', x'00')", "0"},
      {"ucase('abc')", "ABC"},
      {"lcase('ABC')", "abc"},
      {"trim('  a  ')", "a"},
      {"space(3) || 'x'", "   x"},
      {"string(3, '*')", "***"},
      // logic
      {"iif(1>0, 'yes', 'no')", "yes"},
      {"iif(null, 'yes', 'no')", "no"},
      {"nz(null, 5)", "5"},
      {"nz(3, 5)", "3"},
      {"isnull(null)", "1"},
      {"isnull('x')", "0"},
      {"'left(' || right('ab', 1)", "left(b"},
      // numbers
      {"int(-2.5)", "-3"},
      {"fix(-2.5)", "-2"},
      {"int(7)", "7"},
      {"round(2.5)", "2"},
      {"round(3.5)", "4"},
      {"round(2.675, 2)", "2.68"},
      {"format(1234.5, '#,##0.00')", "1,234.50"},
      {"format('2004-2-1 0:0:0', 'yyyy-mm-dd')", "2004-02-01"},
      // text comparison ignores case in NOCASE columns and LIKE
      {"'abc' like 'ABC'", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(db, QString::fromUtf8(c.expr)), QString::fromUtf8(c.expected)) << c.expr;
  // Texts that are not dates are errors, not silent nulls.
  for (const char* bad : {"cdate('2004-2-30')", "cdate('abc')", "cdate('2004-13-1')", "ccur('x')", "left('a', -1)"})
    EXPECT_THROW(eval(db, QString::fromUtf8(bad)), EDatabaseError) << bad;
}

TEST(DataJet, StatementsCallJetsFunctionsAndStoredObjectsKeepTheirText) {
  struct Case {
    const char* sql;
    const char* parsed;
  };
  const Case cases[] = {
      {"select left(a, 2), RIGHT (b, 1), isnull(c), InStr(d, 'x'), instr(2, d, 'x') from t",
       "select jet_left(a, 2), jet_RIGHT (b, 1), jet_isnull(c), jet_InStr(d, 'x'), jet_instr(2, d, 'x') from t"},
      // not a call: quoted, a longer word, a join
      {"select 'instr(a)', \"left(\", [right(], myinstr(a), instr_of(a) from t left join u", nullptr},
      // a comment's apostrophe opens no quote
      {"select 1 -- it's instr(x)\n, instr(a, 'b') /* left(' */, left(a, 1)",
       "select 1 -- it's instr(x)\n, jet_instr(a, 'b') /* left(' */, jet_left(a, 1)"},
      // kept by the file for every tool to run: as written
      {"create trigger tr after insert on t begin select instr(new.a, 'c'); select left(new.a, 1); end", nullptr},
      {"  /* made */ CREATE TEMP VIEW v AS SELECT left(a, 1), instr(a, 'c') FROM t", nullptr},
      {"create unique index i on t (instr(a, 'x'))", nullptr},
      {"create table t (a text check (instr(a, 'x') = 0))", nullptr},
      // a table made from a SELECT keeps its rows, not the SELECT
      {"create temp table s as select left(a, 1) from t", "create temp table s as select jet_left(a, 1) from t"},
      // statement by statement, a trigger's body one with its trigger
      {"create trigger tr after insert on t begin select instr(new.a, 'c'); end; select instr(a, 'c') from t;",
       "create trigger tr after insert on t begin select instr(new.a, 'c'); end; select jet_instr(a, 'c') from t;"},
      {"delete from t where instr(a, ';') > 0; create view v as select right(a, 1) from t",
       "delete from t where jet_instr(a, ';') > 0; create view v as select right(a, 1) from t"},
      // a column added to a table joins the table's kept text
      {"alter table t add column b text check (instr(b, 'x') = 0)", nullptr},
      {"ALTER TABLE t ADD b DEFAULT (left('ab', 1)); select instr(b, 'a') from t",
       "ALTER TABLE t ADD b DEFAULT (left('ab', 1)); select jet_instr(b, 'a') from t"},
      // a quoted table name holding " as " makes no table AS SELECT
      {"create table \"a as b\" (a text check (instr(a, 'x') = 0))", nullptr},
      {"create table [x as y](a text default (instr('a', 'b')))", nullptr},
      // every call of a name SQLite's own functions have, whatever the letter case
      {"select Sum(a), total (b), AVG(c), round(d), round(d, 2), format(e, '0.00'), iif(f, 1, 0) from t group by g",
       "select jet_Sum(a), jet_total (b), jet_AVG(c), jet_round(d), jet_round(d, 2), jet_format(e, '0.00'), jet_iif(f, 1, 0) from t "
       "group by g"},
      // date and time without arguments only: date(x), time(x) and datetime() are SQLite's, and
      // a word holding the name is no call (update, summary, totals, datetime)
      {"update t set a = date(), b = time( ), c = date(b), d = time('now'), e = datetime(), summary = totals(x), f = round_up(y)",
       "update t set a = jet_date(), b = jet_time( ), c = date(b), d = time('now'), e = datetime(), summary = totals(x), f = round_up(y)"},
      // kept by the file: SQLite's own, in the trigger as in every other tool
      {"create trigger s after insert on t begin select raise(abort, 'x') where round(new.a) = 3 or date() = '' or "
       "(select sum(a) + total(a) + avg(a) from t) = 0; end",
       nullptr},
      {"create view v as select iif(a, 1, 0), format('%d', a), time() from t", nullptr},
      {"alter table t add column z real check (round(z, 1) <> 0.3)", nullptr},
      // a table called sum or total is no call
      {"insert into sum (a) select total from total where round(total) = 2",
       "insert into sum (a) select total from total where jet_round(total) = 2"},
      // a table called instr is no call; nested calls each renamed
      {"insert into instr (a) values (INSTR(instr(a, 'b'), 'c')); insert into \"t\"(instr) select instr from instr",
       "insert into instr (a) values (jet_INSTR(jet_instr(a, 'b'), 'c')); insert into \"t\"(instr) select instr from instr"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RewriteJetSql(QString::fromUtf8(c.sql)), QString::fromUtf8(c.parsed ? c.parsed : c.sql)) << c.sql;
}

// A trigger and a view made through the program, rows written and read through it: each judges
// and computes as in any other tool opening the file (a plain SQLite connection), SQLite's own
// instr telling letter case apart where the program's statements find a text in any case.
TEST(DataJet, TheFilesObjectsWorkInsideTheProgramAsInAnyOtherTool) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table t (a text); "
                                 "create trigger refuse after insert on t begin "
                                 "select raise(abort, 'holds c') where instr(new.a, 'c') > 0; end; "
                                 "create view found as select a, instr(a, 'c') as at from t"));
  // A column added later: its check joins the table's text, which every tool runs.
  db.conn.Execute(QStringLiteral("alter table t add column b text check (instr(b, 'C') = 0)"));
  sqlite3* plain = nullptr;
  const char* file = sqlite3_db_filename(static_cast<sqlite3*>(db.conn.sqliteHandle()), "main");
  ASSERT_EQ(sqlite3_open_v2(file, &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  struct Closer {
    sqlite3* db;
    ~Closer() { sqlite3_close_v2(db); }
  } closer{plain};
  sqlite3_busy_timeout(plain, 10000);
  const auto plainly = [&](const QString& sql) {
    char* error = nullptr;
    sqlite3_exec(plain, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString said = error ? QString::fromUtf8(error) : QStringLiteral("written");
    sqlite3_free(error);
    return said;
  };
  const auto byProgram = [&](const QString& sql) {
    try {
      db.conn.Execute(sql);
      return QStringLiteral("written");
    } catch (const EDatabaseError& e) {
      return e.message().contains(QLatin1String("holds c")) ? QStringLiteral("holds c") : e.message();
    }
  };
  for (const char* value : {"ABC", "abc", "xCx", "C", "c"}) {
    const QString insert = QStringLiteral("insert into t (a, b) values ('%1', '%2')").arg(QString::fromUtf8(value)).arg(QString::fromUtf8(value).toLower());
    const QString inAnyTool = plainly(insert);
    if (inAnyTool == QLatin1String("written")) plainly(QStringLiteral("delete from t where rowid = %1").arg(sqlite3_last_insert_rowid(plain)));
    EXPECT_EQ(byProgram(insert), inAnyTool) << value;
  }
  QStringList shown, plainShown;
  auto q = db.query(QStringLiteral("select a, at from found order by a"));
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) shown << q->Fields()[0]->AsString() + QLatin1Char('=') + q->Fields()[1]->AsString();
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(plain, "select a, at from found order by a", -1, &st, nullptr), SQLITE_OK);
  while (sqlite3_step(st) == SQLITE_ROW)
    plainShown << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + QLatin1Char('=') +
                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  sqlite3_finalize(st);
  EXPECT_EQ(shown, plainShown);
  EXPECT_FALSE(shown.isEmpty());
}

// No function the program registers has the name of one of SQLite's own (scalar, aggregate or
// window), neither of the library the program runs on nor of the sqlite3 shell another hand
// opens the file with: on the program's connections every SQLite function keeps its meaning.
// And no object of a file the program makes (its tables, the checks of the stored forms, the
// counting triggers, the indexes) calls one of the program's functions by its jet_ name, which no
// other tool knows.
TEST(DataJet, NoFunctionOfTheProgramTakesTheNameOfOneOfSQLitesOwn) {
  const ToolRun shell = RunTool(QStringLiteral("sqlite3"), {QStringLiteral(":memory:"), QStringLiteral("select distinct name from pragma_function_list")},
                                60000);
  ASSERT_TRUE(shell.ended && shell.exitCode == 0) << "the sqlite3 shell did not run: " << shell.err.toStdString();
  QStringList shellNames = QString::fromUtf8(shell.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& name : shellNames) name = name.trimmed().toLower();
  ASSERT_TRUE(shellNames.contains(QStringLiteral("round")) && shellNames.contains(QStringLiteral("sum"))) << shell.out.toStdString();
  // SQLite's own on a connection of the library the program runs on, its extensions' too: each as
  // "name/arguments/builtin".
  const char* const listed = "select name || '/' || narg || '/' || builtin from pragma_function_list";
  QStringList sqlitesOwn;
  {
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &plain), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(plain, listed, -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) sqlitesOwn << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
    sqlite3_finalize(st);
    sqlite3_close(plain);
  }
  ASSERT_TRUE(sqlitesOwn.contains(QStringLiteral("round/2/1"))) << sqlitesOwn.join(u' ').toStdString();
  for (const char* base : {"kelo", "tongyong", "data"}) {
    SCOPED_TRACE(base);
    SqliteFixtureDb db{QString::fromUtf8(base)};
    QStringList own, standIns;
    auto names = db.query(QString::fromUtf8(listed));
    names->Open();
    for (names->First(); !names->Eof(); names->Next()) {
      const QString function = names->Fields()[0]->AsString().toLower();
      if (sqlitesOwn.contains(function)) continue;
      const QString name = function.section(QLatin1Char('/'), 0, 0);
      own << name;
      if (shellNames.contains(name) ||
          std::any_of(sqlitesOwn.begin(), sqlitesOwn.end(), [&](const QString& f) { return f.section(QLatin1Char('/'), 0, 0) == name; }))
        standIns << function;
    }
    // The program's own are there to be asked about (the list names them).
    EXPECT_TRUE(own.contains(QStringLiteral("jet_sum")) && own.contains(QStringLiteral("ccur"))) << own.join(u' ').toStdString();
    EXPECT_EQ(standIns, QStringList()) << "functions standing in for SQLite's own";
    QStringList calling;
    auto objects = db.query(QStringLiteral("select type || ' ' || name, sql from sqlite_master where sql is not null union all "
                                           "select type || ' ' || name, sql from sqlite_temp_master where sql is not null"));
    objects->Open();
    int count = 0;
    static const QRegularExpression jetCall(QStringLiteral("(?<![\\w.])jet_\\w+\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    for (objects->First(); !objects->Eof(); objects->Next(), ++count)
      if (objects->Fields()[1]->AsString().contains(jetCall)) calling << objects->Fields()[0]->AsString();
    EXPECT_GT(count, 0);
    EXPECT_EQ(calling.mid(0, 5), QStringList()) << calling.size() << " objects call a function of the program";
  }
}

// Checks and triggers made through the program (kept as written) that call round, sum, total,
// avg, iif, format, date() and time(): each row is judged by the program's connection exactly as
// by the sqlite3 shell, another process, on the same file; and a view of them reads the same in
// both. Each case's values are ones the program's own functions judge otherwise than SQLite's.
TEST(DataJet, ChecksAndTriggersCallingSQLitesFunctionsJudgeAsInTheShell) {
  struct Case {
    const char* name;
    const char* refuseWhen;  // a trigger's condition on new.a and new.b, or none
    const char* check;       // else the table's check
    const char* values;
  };
  const Case cases[] = {
      {"round", "round(new.a) = 3", nullptr, "2.5, null"},
      {"round_places", "round(new.a, 1) = 0.3", nullptr, "0.25, null"},
      {"sum", "(select sum(x) from (select new.a as x union all select new.b)) = 0.3", nullptr, "0.1, 0.2"},
      {"total", "(select total(x) from (select new.a as x union all select new.b)) = 0.3", nullptr, "0.1, 0.2"},
      {"avg", "(select avg(x) from (select new.a as x union all select new.b)) = 0.15", nullptr, "0.1, 0.2"},
      {"iif", "iif(new.b, 1, 0) = 1", nullptr, "0, 'true'"},
      {"format", "format('%d', new.a) <> '5'", nullptr, "5, null"},
      {"date", "length(date()) <> 10", nullptr, "0, null"},
      {"time", "length(time()) <> 8", nullptr, "0, null"},
      // SQLite's date(x) the same in both
      {"date_of", "date(new.b) is null", nullptr, "0, '2015-03-01'"},
      {"checked_round", nullptr, "round(a) <> 3", "2.5, null"},
      {"checked_iif", nullptr, "iif(b, 1, 0) = 0", "1, 'yes'"},
  };
  SqliteFixtureDb db;
  for (const Case& c : cases) {
    const QString table = QStringLiteral("t_") + QString::fromUtf8(c.name);
    if (c.check) {
      db.conn.Execute(QStringLiteral("create table %1 (a real, b text, check (%2))").arg(table, QString::fromUtf8(c.check)));
    } else {
      db.conn.Execute(QStringLiteral("create table %1 (a real, b text)").arg(table));
      db.conn.Execute(QStringLiteral("create trigger %1_refuse before insert on %1 begin select raise(abort, 'refused') where %2; end")
                          .arg(table, QString::fromUtf8(c.refuseWhen)));
    }
  }
  // A column added later: its check joins the table's kept text.
  db.conn.Execute(QStringLiteral("alter table t_round add column d real check (round(d, 1) <> 0.3)"));
  db.conn.Execute(QStringLiteral("create view seen as select round(2.5) = 3, round(0.25, 1) = 0.3, "
                                 "(select sum(x) = 0.3 and total(x) = 0.3 and avg(x) = 0.15 from (select 0.1 as x union all select 0.2)), "
                                 "iif('true', 1, 0), format('%d', 5), length(date()), length(time())"));
  const QString file = QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(db.conn.sqliteHandle()), "main"));
  // The shell's verdict on a statement: "written", or "refused" when it failed.
  const auto inShell = [&](const QString& sql, QByteArray* out = nullptr) {
    const ToolRun run = RunTool(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".timeout 20000"), file, sql},
                                60000);
    EXPECT_TRUE(run.ended) << "the sqlite3 shell did not end: " << sql.toStdString();
    if (out) *out = run.out;
    return run.exitCode == 0 && run.err.isEmpty() ? QStringLiteral("written") : QStringLiteral("refused");
  };
  const auto byProgram = [&](const QString& sql) {
    try {
      db.conn.Execute(sql);
      return QStringLiteral("written");
    } catch (const EDatabaseError&) {
      return QStringLiteral("refused");
    }
  };
  QStringList shellVerdicts;
  const auto judge = [&](const QString& table, const QString& insert) {
    SCOPED_TRACE(insert.toStdString());
    const QString shellSays = inShell(insert);
    shellVerdicts << shellSays;
    if (shellSays == QLatin1String("written")) inShell(QStringLiteral("delete from %1").arg(table));
    EXPECT_EQ(byProgram(insert), shellSays);
  };
  for (const Case& c : cases)
    judge(QStringLiteral("t_") + QString::fromUtf8(c.name),
          QStringLiteral("insert into t_%1 (a, b) values (%2)").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.values)));
  judge(QStringLiteral("t_round"), QStringLiteral("insert into t_round (a, d) values (0, 0.25)"));
  // The cases judge both ways in the shell: SQLite's own functions decide there.
  EXPECT_TRUE(shellVerdicts.contains(QStringLiteral("written")) && shellVerdicts.contains(QStringLiteral("refused")))
      << shellVerdicts.join(u' ').toStdString();
  QByteArray shellSeen;
  inShell(QStringLiteral("select * from seen"), &shellSeen);
  QStringList seen;
  auto q = db.query(QStringLiteral("select * from seen"));
  q->Open();
  for (TField* field : q->Fields()) seen << field->AsString();
  EXPECT_EQ(seen.join(u'|'), QString::fromUtf8(shellSeen).trimmed());
  EXPECT_EQ(seen.size(), 7);
}

TEST(DataJet, ParseJetDateForms) {
  struct Case { const char* text; bool ok; const char* iso; };
  for (Case c : {Case{"2004-2-1", true, "2004-02-01 00:00:00"}, Case{" 2004-2-1 0:0:0 ", true, "2004-02-01 00:00:00"},
                 Case{"2004-02-01T10:20:30", true, "2004-02-01 10:20:30"}, Case{"2004-02-01 10:20:30.999", true, "2004-02-01 10:20:30"},
                 Case{"10:20", true, "1899-12-30 10:20:00"}, Case{"2004-2-1 24:00:00", false, ""},
                 Case{"2004-02", false, ""}, Case{"", false, ""}, Case{"2004-2-1 0:0:0; drop table x", false, ""}}) {
    auto d = ParseJetDate(QString::fromUtf8(c.text));
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
    if (d && c.ok) {
      EXPECT_EQ(JetDateText(*d), QString::fromUtf8(c.iso)) << c.text;
    }
  }
  // Seconds are rounded, never truncated to the second before.
  EXPECT_EQ(JetDateText(EncodeDateTime(2004, 2, 1, 10, 20, 30) - 1e-9), "2004-02-01 10:20:30");
  EXPECT_EQ(JetDateText(EncodeDateTime(2004, 2, 29, 23, 59, 59, 700)), "2004-03-01 00:00:00");
}

// A day number another tool stored is a date exactly when the text it is written as is the one
// stored form (seconds rounded, a year of four digits): around the last second of 9999, a number
// whose seconds round past it is no date, or a dataset would write a text the file's check refuses
// ("10000-01-01 00:00:00") and the start would rewrite it into one. Around the last second of
// 0001-01-01 (-693593 and a time, as the absolute fraction) the seconds round into 0001-01-02,
// still a date; a whole day further (-693594 and a time) lies in the year 0.
TEST(DataJet, ADayNumberIsADateExactlyWhereItsTextIsTheStoredForm) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  const double second = 1.0 / 86400.0;
  int dates = 0, others = 0;
  for (const double end : {2958465.0 + 86399.0 * second, -693593.0 - 86399.0 * second})
    for (const double past : {0.0, 0.25, 0.49, 0.51, 0.75, 1.0, 1.49, 1.51, 2.0}) {
      const double day = end + (end > 0 ? past : -past) * second;
      const QString text = JetDateText(day);
      const QByteArray check = (QStringLiteral("select ") + StoredFormCondition(StoredForm::Date, SqlQuote::Text(text), CheckWords::Utf8File)).toUtf8();
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, check.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      const bool inForm = sqlite3_column_int(st, 0) != 0;
      sqlite3_finalize(st);
      EXPECT_EQ(IsJetDayNumber(day), inForm) << std::setprecision(17) << day << " written " << text.toStdString();
      (inForm ? dates : others)++;
    }
  sqlite3_close(db);
  EXPECT_EQ(dates, 8);
  EXPECT_EQ(others, 10);
}

// isdate(x) says whether cdate(x) reads x: 1 exactly where cdate gives a date, 0 where it
// refuses the value or x is Null. Statements guard cdate with it, so the two never disagree:
// a generated set of texts another tool may write, day numbers and values of other kinds.
TEST(DataJet, IsDateIsTrueExactlyWhereCdateReadsTheValue) {
  SqliteFixtureDb db;
  std::mt19937 random(20261213);
  const char* const heads[] = {"2004", "04", "0", "20040", "２００４", " 2004", "\t2004", "-2004", "+2004", "1899", "9999", ""};
  const char* const months[] = {"-2-", "-02-", "/2/", ".2.", "-13-", "-0-", "-2/", "－2－", "-002-", "-", "年2月"};
  const char* const days[] = {"1", "29", "30", "00", "1日", "１", "1 ", "01T", "1x", ""};
  const char* const times[] = {"", " 0:0:0", "T10:20:30", " 10:20:30.999", " 10:20:30Z", " 10:20:30+08:00", " 24:00:00",
                               " 23:59:59.9", " 10:20", " 10", " 10:20:30 ", " 10:20:30.", "T", " ", " 10:20:30 PM"};
  QStringList values;
  for (int i = 0; i < 2000; ++i) {
    QString text = QString::fromUtf8(heads[random() % std::size(heads)]) + QString::fromUtf8(months[random() % std::size(months)]) +
                   QString::fromUtf8(days[random() % std::size(days)]) + QString::fromUtf8(times[random() % std::size(times)]);
    values << QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  }
  for (const char* other : {"''", "' '", "'10:20'", "'25:00'", "null", "0", "-1", "36526", "36526.5", "-693593.5",
                            "2958465.99999", "2958466", "6611000", "1e15", "-1e15", "1e300", "-1e300", "9e999", "-9e999",
                            "x'32303034'", "x''", "cast('2004-2-1' as blob)"})
    values << QString::fromUtf8(other);
  for (const QString& value : values) {
    SCOPED_TRACE(value.toStdString());
    const QString isDate = eval(db, QStringLiteral("isdate(") + value + QStringLiteral(")"));
    ASSERT_TRUE(isDate == QStringLiteral("1") || isDate == QStringLiteral("0")) << isDate.toStdString();
    QString read;
    bool refused = false;
    try {
      read = eval(db, QStringLiteral("cdate(") + value + QStringLiteral(")"));
    } catch (const EDatabaseError&) {
      refused = true;
    }
    EXPECT_EQ(isDate == QStringLiteral("1"), !refused && read != QStringLiteral("<null>")) << read.toStdString();
  }
}

// Amounts stored as REAL: the exact aggregates add them as ten-thousandths.
TEST(DataJet, MoneySumsAreExact) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table m (k INTEGER, v MONEY)"));
  sqlite3* h = static_cast<sqlite3*>(db.conn.sqliteHandle());
  ASSERT_NE(h, nullptr);
  // One million amounts with cents and ten-thousandths; the exact total in integer units.
  std::mt19937_64 rng(42);
  int64_t exactUnits = 0;
  db.conn.BeginTrans();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "insert into m values (?, ccur(?))", -1, &st, nullptr);
  for (int i = 0; i < 1000000; ++i) {
    int64_t units = int64_t(rng() % 2000000) - 500000;  // -50.0000 .. 149.9999
    exactUnits += units;
    sqlite3_bind_int(st, 1, i % 3);
    sqlite3_bind_double(st, 2, double(units) / 10000.0);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  db.conn.CommitTrans();
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(v) from m")).toMoney().units(), exactUnits);
  EXPECT_EQ(db.scalar(QStringLiteral("select total(v) from m")).toMoney().units(), exactUnits);
  // Amounts that cancel sum to exactly zero: sum(x) > 0 is false.
  db.conn.Execute(QStringLiteral("create table c (v MONEY)"));
  for (const char* v : {"0.1", "0.2", "-0.3", "0.7", "-0.7", "1234567.8901", "-1234567.8901"})
    db.conn.Execute(QStringLiteral("insert into c values (ccur(%1))").arg(QString::fromUtf8(v)));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from c having sum(v) > 0")).isNull(), true);
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(v) = 0 from c")).toInt(), 1);
  // Through a dataset the sum reads as the exact amount.
  auto q = db.query(QStringLiteral("select k, sum(v) as s, avg(v) as a, count(*) as n from m group by k order by k"));
  q->Open();
  Money total;
  for (q->First(); !q->Eof(); q->Next()) total += q->FieldByName("s")->AsMoney();
  EXPECT_EQ(total.units(), exactUnits);
  // Integers stay integers, an empty sum is null, avg rounds half to even.
  EXPECT_TRUE(db.scalar(QStringLiteral("select sum(k) from m where k = 2")).isOrdinal());
  EXPECT_TRUE(db.scalar(QStringLiteral("select sum(v) from m where k = 9")).isNull());
  EXPECT_EQ(db.scalar(QStringLiteral("select total(v) from m where k = 9")).toDouble(), 0.0);
  db.conn.Execute(QStringLiteral("create table a (v MONEY)"));
  db.conn.Execute(QStringLiteral("insert into a values (0.0001), (0.0002)"));
  EXPECT_EQ(db.scalar(QStringLiteral("select avg(v) from a")).toMoney().units(), 2);  // 1.5 units → 2 (even)
  // Leaving the 64-bit range is an error, not a wrapped total.
  db.conn.Execute(QStringLiteral("insert into a values (900000000000000.0), (900000000000000.0)"));
  EXPECT_THROW(db.scalar(QStringLiteral("select sum(v) from a")), EDatabaseError);
}

TEST(DataJet, DatesAndMoneyWrittenThroughFields) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table d (dt DATETIME, m MONEY, b BOOLEAN)"));
  auto q = db.query(QStringLiteral("select * from d"));
  q->Open();
  q->Append();
  q->FieldByName("dt")->SetAsString(QStringLiteral("2004-2-1 8:5:0"));
  q->FieldByName("m")->SetAsString(QStringLiteral("0.1"));
  q->FieldByName("b")->SetAsBoolean(true);
  q->Post();
  q->Append();
  q->FieldByName("dt")->SetAsDateTime(EncodeDate(2004, 12, 31));
  q->FieldByName("m")->SetAsMoney(Money::fromUnits(2000));
  q->FieldByName("b")->SetAsBoolean(false);
  q->Post();
  q->Edit();
  EXPECT_THROW(q->FieldByName("dt")->SetAsString(QStringLiteral("not a date")), EConvertError);
  q->Cancel();
  EXPECT_EQ(db.scalar(QStringLiteral("select min(dt) from d")).toString(), "2004-02-01 08:05:00");
  EXPECT_EQ(db.scalar(QStringLiteral("select max(dt) from d")).toString(), "2004-12-31 00:00:00");
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(m) = 0.3 from d")).toInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(b) from d")).toInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from d where dt between cdate('2004-2-1 0:0:0') and cdate('2004-2-1 23:59:59')")).toInt(), 1);
}

}  // namespace
