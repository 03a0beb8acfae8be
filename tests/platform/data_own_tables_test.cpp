// The TEMP tables of a schema script belong to one connection: two connections to one file
// (two programs on one data folder) never see or empty each other's rows there, the file keeps
// none of them, and what the file holds stays shared.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/data/ado.h"
#include "platform/exception.h"

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

void openOn(TADOConnection& c, const QString& folder, const QString& base) {
  c.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/%2.mdb").arg(folder, base);
  c.Open();
}

int countOf(TADOConnection& c, const QString& table) {
  TADOQuery q;
  q.SetConnection(&c);
  q.SQL.Add(QStringLiteral("select count(*) from ") + table);
  q.Open();
  return q.Fields()[0]->AsInteger();
}

// The names of the tables and indexes the file itself holds.
QStringList fileObjects(const QString& file) {
  sqlite3* db = nullptr;
  QStringList names;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master order by name", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return names;
}

}  // namespace

TEST(ConnectionOwnTables, EachConnectionHasItsOwnRowsWithTheScriptsShapeAndTheFileNone) {
  QTemporaryDir dir;
  TADOConnection::RegisterSchemaScript(text("owntables"), text(
      "CREATE TABLE shared (a TEXT);\n"
      "CREATE TEMP TABLE scratch (a TEXT(40) COLLATE NOCASE, m MONEY);\n"
      "CREATE INDEX scratch_a ON scratch (a);\n"
      "INSERT INTO shared VALUES ('first');"));
  TADOConnection one, two;
  openOn(one, dir.path(), text("owntables"));
  openOn(two, dir.path(), text("owntables"));

  one.Execute(text("insert into scratch (a, m) values ('x', 1.5)"));
  EXPECT_EQ(countOf(one, text("scratch")), 1);
  EXPECT_EQ(countOf(two, text("scratch")), 0) << "one connection's rows seen by another";
  two.Execute(text("insert into scratch (a) values ('y'), ('z')"));
  one.Execute(text("delete from scratch"));
  EXPECT_EQ(countOf(two, text("scratch")), 2) << "one connection emptied another's rows";
  // The file's own tables are shared.
  one.Execute(text("insert into shared values ('second')"));
  EXPECT_EQ(countOf(two, text("shared")), 2);

  // The declared shape of the script reaches the fields; its index is the connection's too.
  TADOQuery q;
  q.SetConnection(&two);
  q.SQL.Add(text("select a, m from scratch where a = 'Y'"));
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1) << "the text column lost its NOCASE collation";
  EXPECT_EQ(q.FieldByName(text("a"))->Size(), 40);
  EXPECT_EQ(q.FieldByName(text("m"))->DataType(), ftCurrency);
  q.Close();
  EXPECT_EQ(fileObjects(dir.path() + text("/owntables.db")), QStringList{text("shared")});

  // A connection opened again starts empty: nothing of the earlier one is left anywhere.
  two.Close();
  two.Open();
  EXPECT_EQ(countOf(two, text("scratch")), 0);
}

// A file whose script keeps every table per connection is still made as a database (the chart
// database): another start, a check or a restore reads its header, never an empty file.
TEST(ConnectionOwnTables, FileOfOnlyConnectionTablesIsADatabase) {
  QTemporaryDir dir;
  TADOConnection::RegisterSchemaScript(text("onlyown"), text("CREATE TEMP TABLE t (a TEXT);"));
  TADOConnection c;
  openOn(c, dir.path(), text("onlyown"));
  c.Execute(text("insert into t values ('x')"));
  QFile f(dir.path() + text("/onlyown.db"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(16).startsWith("SQLite format 3")) << "size " << f.size();
  EXPECT_TRUE(fileObjects(f.fileName()).isEmpty());
}

// The program's local and chart databases: every scratch and print table is per connection,
// the settings row is shared.
TEST(ConnectionOwnTables, LocalAndChartDatabasesShareOnlyTheSettings) {
  QTemporaryDir dir;
  struct Case {
    const char* base;
    const char* table;
    const char* row;  // a column list and values for one row
  };
  const Case cases[] = {
      {"tongyong", "通用", "(texta) values ('A')"},
      {"tongyong", "麻烦", "(texta, money168) values ('A', 1)"},
      {"tongyong", "表1", "(收费项目, c13) values ('物业费', 'x')"},
      {"tongyong", "表2", "(大写金额, c20) values ('壹元整', 'x')"},
      {"tongyong", "收费明细表", "(房屋代码, 收费金额) values ('H1', 1)"},
      {"tongyong", "澄川交费通知单", "(编号, 合计金额) values ('1', 1)"},
      {"data", "图形显示", "(texta, moneyc) values ('2004年6月', 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    TADOConnection one, two;
    openOn(one, dir.path(), text(c.base));
    openOn(two, dir.path(), text(c.base));
    one.Execute(text("insert into ") + text(c.table) + text(" ") + text(c.row));
    EXPECT_EQ(countOf(one, text(c.table)), 1);
    EXPECT_EQ(countOf(two, text(c.table)), 0);
    EXPECT_FALSE(fileObjects(dir.path() + text("/") + text(c.base) + text(".db")).contains(text(c.table)));
  }
  TADOConnection one, two;
  openOn(one, dir.path(), text("tongyong"));
  openOn(two, dir.path(), text("tongyong"));
  one.Execute(text("update sysset set 租赁提前提醒天数 = 12"));
  TADOQuery q;
  q.SetConnection(&two);
  q.SQL.Add(text("select 租赁提前提醒天数 from sysset"));
  q.Open();
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 12);
}

// A connection's own tables die with it: their rows are freed without being overwritten first
// (a list of a million lines emptied at every run of its window), while the office's file keeps
// SQLite's own setting for the rows deleted from it.
TEST(ConnectionOwnTables, OwnRowsFreedWithoutOverwriteAndTheFileKeepsItsSetting) {
  QTemporaryDir dir;
  TADOConnection::RegisterSchemaScript(text("freeing"), text("CREATE TABLE shared (a TEXT);\nCREATE TEMP TABLE scratch (a TEXT);"));
  TADOConnection c;
  openOn(c, dir.path(), text("freeing"));
  const auto setting = [&](const char* database) {
    TADOQuery q;
    q.SetConnection(&c);
    q.SQL.Add(text("pragma %1.secure_delete").arg(text(database)));
    q.Open();
    return q.Fields()[0]->AsInteger();
  };
  EXPECT_EQ(setting("temp"), 0) << "the connection's own rows are overwritten when freed";
  sqlite3* plain = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &plain), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(plain, "pragma secure_delete", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const int library = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(plain);
  EXPECT_EQ(setting("main"), library) << "the office's file lost SQLite's own setting";
  // Emptied and filled again, the table holds what was written last.
  c.Execute(text("insert into scratch values ('x'), ('y')"));
  c.Execute(text("delete from scratch"));
  c.Execute(text("insert into scratch values ('z')"));
  EXPECT_EQ(countOf(c, text("scratch")), 1);
}
