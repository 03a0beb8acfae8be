// What a statement reads, as the readings in parts tell it to decide whether another
// connection's commit changed it: per database, the kinds of data of the tables read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <functional>
#include <cstring>
#include <memory>
#include <optional>
#include <QStringList>

#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitecommits.h"
#include "tests/platform/data_util.h"

namespace {

QString utf(const char* s) { return QString::fromUtf8(s); }

// "database:kind,kind" per database read, "database:?" when a table without a kind was read.
QString toldReads(const SqliteReads& reads) {
  QStringList out;
  if (reads.everything) out << utf("everything");
  for (const auto& [database, kinds] : reads.databases) {
    QStringList names;
    if (!kinds) names << utf("?");
    else
      for (const QString& k : *kinds) names << k;
    out << QString::fromUtf8(database) + utf(":") + names.join(utf(","));
  }
  return out.join(utf(";"));
}

void run(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

TEST(StatementsRead, TablesReadWithTheirKindsWhereverTheyAreNamed) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  run(db,
       "CREATE TABLE 数据变动 (数据 TEXT, 次数 INTEGER);"
       "CREATE TABLE 收费明细表 (房屋代码 TEXT, 金额 REAL);"
       "CREATE TRIGGER 收费明细表_变动_增 AFTER INSERT ON 收费明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;"
       "CREATE TABLE 业主投诉表 (房屋代码 TEXT);"
       "CREATE TRIGGER 业主投诉表_变动_增 AFTER INSERT ON 业主投诉表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '投诉'; END;"
       "ATTACH ':memory:' AS aux; CREATE TABLE aux.其他 (代码 TEXT);"
       "CREATE TEMP TABLE 临时 (房屋代码 TEXT);");
  const struct {
    const char* sql;
    const char* reads;
  } cases[] = {
      {"select 金额 from 收费明细表", "main:收费"},
      {"select count(*) from 收费明细表", "main:收费"},
      {"select 1 from 业主投诉表 limit 1", "main:投诉"},
      {"select (select count(*) from 业主投诉表), 金额 from 收费明细表", "main:投诉,收费"},
      {"select count(*) from 其他", "aux:?"},
      {"select 代码 from aux.其他", "aux:?"},
      {"with x as (select 金额 from 收费明细表) select count(*) from x", "main:收费"},
      {"select count(*) from 临时", ""},
      {"select 房屋代码 from 临时 where 房屋代码 in (select 房屋代码 from 业主投诉表)", "main:投诉"},
  };
  for (const auto& c : cases) EXPECT_EQ(toldReads(SqliteStatementsRead(db, {utf(c.sql)})), utf(c.reads)) << c.sql;
  sqlite3_close(db);
}

// A kind counted by an update trigger only when given columns change (old.C IS NOT new.C) is read
// only by a statement reading one of them; a row added or deleted, or a count under any other
// condition, is of every column.
TEST(StatementsRead, AKindCountedOnSomeColumnsIsReadThroughThem) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  run(db,
       "CREATE TABLE 数据变动 (数据 TEXT, 次数 INTEGER);"
       "CREATE TABLE 房屋资料 (房屋代码 TEXT, 联系电话 TEXT, 押金 REAL, 零头 REAL);"
       "CREATE TRIGGER 房屋资料_变动_增 AFTER INSERT ON 房屋资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;"
       "CREATE TRIGGER 房屋资料_变动_改 AFTER UPDATE ON 房屋资料 BEGIN"
       "  UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费' AND old.零头 IS NOT new.零头;"
       "  UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金' AND old.押金 IS NOT new.押金;"
       "  UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料' AND (old.房屋代码 IS NOT new.房屋代码 OR old.联系电话 IS NOT new.联系电话); END;"
       "CREATE TABLE 押金明细表 (房屋代码 TEXT, 金额 REAL, 状态 INTEGER);"
       "CREATE TRIGGER 押金明细表_变动_改 AFTER UPDATE ON 押金明细表 BEGIN"
       "  UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金' AND old.金额 IS NOT new.金额 AND new.状态 = 1; END;");
  const struct {
    const char* sql;
    const char* reads;
  } cases[] = {
      {"select 联系电话 from 房屋资料 where 房屋代码 = 'A'", "main:资料"},
      {"select 押金 from 房屋资料", "main:押金,资料"},
      {"select h.联系电话, h.零头 from 房屋资料 h", "main:收费,资料"},
      {"select * from 房屋资料", "main:押金,收费,资料"},
      {"select count(*) from 房屋资料", "main:押金,收费,资料"},
      {"select 房屋代码 from 押金明细表", "main:押金"},
  };
  for (const auto& c : cases) EXPECT_EQ(toldReads(SqliteStatementsRead(db, {utf(c.sql)})), utf(c.reads)) << c.sql;
  sqlite3_close(db);
}

// The kinds are those of the counting triggers the database holds when the statement is read:
// a trigger replaced by another of the same name, on the same or another connection, in the
// same process.
TEST(StatementsRead, TheKindsAreThoseOfTheTriggersHeldNow) {
  const char* table =
      "CREATE TABLE 数据变动 (数据 TEXT, 次数 INTEGER);"
      "CREATE TABLE 房屋资料 (房屋代码 TEXT, 押金 REAL);";
  const struct {
    const char* trigger;
    const char* readsCode;     // select 房屋代码
    const char* readsDeposit;  // select 押金
  } steps[] = {
      {"CREATE TRIGGER 房屋资料_变动 AFTER INSERT ON 房屋资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;",
       "main:资料", "main:资料"},
      {"CREATE TRIGGER 房屋资料_变动 AFTER INSERT ON 房屋资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金'; END;",
       "main:押金", "main:押金"},
      {"CREATE TRIGGER 房屋资料_变动 AFTER UPDATE ON 房屋资料 BEGIN"
       "  UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金' AND old.押金 IS NOT new.押金; END;",
       "main:", "main:押金"},
      {"CREATE TRIGGER 房屋资料_变动 AFTER INSERT ON 房屋资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;",
       "main:资料", "main:资料"},
  };
  for (bool newConnection : {false, true}) {
    SCOPED_TRACE(newConnection ? "a connection a step" : "one connection");
    sqlite3* db = nullptr;
    for (const auto& step : steps) {
      SCOPED_TRACE(step.trigger);
      if (!db || newConnection) {
        if (db) sqlite3_close(db);
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        run(db, table);
      } else {
        run(db, "DROP TRIGGER 房屋资料_变动");
      }
      run(db, step.trigger);
      EXPECT_EQ(toldReads(SqliteStatementsRead(db, {utf("select 房屋代码 from 房屋资料")})), utf(step.readsCode));
      EXPECT_EQ(toldReads(SqliteStatementsRead(db, {utf("select 押金 from 房屋资料")})), utf(step.readsDeposit));
    }
    sqlite3_close(db);
  }
}

// A watch on a connection of the program is told what its statements read also when the
// connection runs one it kept prepared from before the watch (SQLite tells a watch only as a
// statement is prepared): a statement given values, a row written through a list (the list
// opened before the watch). The same statements prepared under the watch for the first time
// tell the same: a write's look-up of the table's columns (a pragma's table) is no reading of
// data, which would make any commit count.
TEST(StatementsRead, AWatchIsToldWhatAStatementKeptPreparedReads) {
  const auto insert = [](SqliteFixtureDb& f) {
    f.conn.Execute(utf("insert into 业主投诉表 (房屋代码) select 房屋代码 from 收费明细表 where 金额 > ?"), {Variant(5)});
  };
  const auto edit = [](TADOQuery& q) {
    q.Edit();
    q.FieldByName(utf("金额"))->SetValue(Variant(q.FieldByName(utf("金额"))->AsFloat() + 1));
    q.Post();
  };
  const struct {
    const char* name;
    bool keptBefore;  // run once before the watch
    bool throughList;
  } cases[] = {
      {"a statement given values, kept", true, false},
      {"a statement given values, new", false, false},
      {"a row written through a list, kept", true, true},
      {"a row written through a list, new", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SqliteFixtureDb f;
    auto* db = static_cast<sqlite3*>(f.conn.sqliteHandle());
    run(db,
        "CREATE TABLE 数据变动 (数据 TEXT, 次数 INTEGER);"
        "CREATE TABLE 收费明细表 (房屋代码 TEXT, 金额 REAL);"
        "CREATE TRIGGER 收费明细表_变动_改 AFTER UPDATE ON 收费明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;"
        "CREATE TABLE 业主投诉表 (房屋代码 TEXT);"
        "INSERT INTO 收费明细表 VALUES ('A-01', 10);");
    auto list = f.query(utf("select * from 收费明细表"));
    list->Open();
    const auto write = [&] { c.throughList ? edit(*list) : insert(f); };
    if (c.keptBefore) write();
    SqliteReadWatch watch(db);
    write();
    EXPECT_EQ(toldReads(watch.reads()), utf("main:收费"));
  }
}

}  // namespace

namespace {

// Counts the statements a connection runs that read the counting triggers out of a schema.
int triggerLookups = 0;
void countTriggerLookups(sqlite3_stmt* statement, const char*) {
  const char* sql = sqlite3_sql(statement);
  if (sql && std::strstr(sql, "sqlite_master") && std::strstr(sql, "type='trigger'")) ++triggerLookups;
}

// A list written in parts looks up the kinds of the tables its parts read once, not at every
// part: a look-up after a part's commit takes the file again, and beside a seat committing every
// few milliseconds each part would wait for one of its commits a second time. What the parts
// read is still told with its kinds, so that another connection's commit is found.
TEST(StatementsRead, AListWrittenInPartsLooksUpTheKindsOfItsTablesOnce) {
  const int savedFirstRows = TDataSet::FirstRows;
  TDataSet::FirstRows = 2;
  {
    SqliteFixtureDb f;
    auto* db = static_cast<sqlite3*>(f.conn.sqliteHandle());
    run(db,
        "CREATE TABLE 数据变动 (数据 TEXT, 次数 INTEGER); INSERT INTO 数据变动 VALUES ('收费', 0);"
        "CREATE TABLE 收费明细表 (房屋代码 TEXT, 金额 REAL);"
        "CREATE TRIGGER 收费明细表_变动_改 AFTER UPDATE ON 收费明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;"
        "INSERT INTO 收费明细表 VALUES ('A-01', 10), ('A-02', 20);"
        "CREATE TEMP TABLE 清单 (房屋代码 TEXT, 金额 REAL);");
    auto list = f.query(utf("select 房屋代码, 金额 from 清单 where _rowid_ > ? order by _rowid_"));
    auto parts = std::make_shared<int>(0);
    TADOConnection* c = &f.conn;
    triggerLookups = 0;
    std::optional<SqliteStatementWatch> watch(std::in_place, db, countTriggerLookups);
    bool changed = false;
    list->OpenGrowing(
        [parts, c]() -> bool {
          if (*parts == 8) return false;
          ++*parts;
          c->Execute(utf("insert into 清单 select 房屋代码, 金额 from 收费明细表"));
          return true;
        },
        [&changed](const QStringList&) { changed = true; });
    list->ReadRest();
    watch.reset();
    EXPECT_EQ(*parts, 8);
    EXPECT_EQ(list->RecordCount(), 16);
    EXPECT_LE(triggerLookups, 1) << "the parts' tables' kinds looked up at every part";
    EXPECT_FALSE(changed);
  }
  TDataSet::FirstRows = savedFirstRows;
}

}  // namespace
