// A statement that may be taken back alone inside a transaction (its trigger may abort it while
// it writes a second table) keeps its copy of the pages it changes in memory: no temporary file
// is opened for it, as SQLite does by default once the copy passes 64 KB. The file layer is
// watched for the statement journal it would open.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/data/sqlitebackend.h"

namespace {

sqlite3_vfs watchingVfs;
int statementJournalsOpened = 0;

int watchingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  if (flags & SQLITE_OPEN_SUBJOURNAL) ++statementJournalsOpened;
  sqlite3_vfs* real = sqlite3_vfs_find(SqliteOwnVfs());
  return real->xOpen(real, name, file, flags, outFlags);
}

const char* watchingVfsName() {
  static const char* name = [] {
    watchingVfs = *sqlite3_vfs_find(SqliteOwnVfs());
    watchingVfs.pNext = nullptr;
    watchingVfs.zName = "statement-journal-watch";
    watchingVfs.xOpen = watchingOpen;
    sqlite3_vfs_register(&watchingVfs, 0);
    return watchingVfs.zName;
  }();
  return name;
}

TEST(StatementJournal, StaysInMemoryForAStatementChangingManyPages) {
  QTemporaryDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(dir.filePath(QStringLiteral("t.db")).toUtf8().constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, watchingVfsName()),
            SQLITE_OK);
  const auto run = [db](const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
  };
  // 2,000 rows of 500 bytes: some 250 pages of 4 KB (1 MB), each changed by the update below.
  run("pragma page_size=4096; create table t (v text, n integer); create table counts (n integer); "
      "insert into counts values (0); "
      "with recursive s(i) as (select 1 union all select i + 1 from s where i < 2000) "
      "insert into t select printf('%0500d', i), 0 from s; "
      "create trigger t_form before update on t when new.n < 0 begin select raise(abort, '形式'); end; "
      "create trigger t_count after update on t begin update counts set n = n + 1; end;");
  // A page the transaction had not changed yet goes into the rollback journal, which takes a
  // statement back as well; the statement's own copy holds the pages changed before it in the
  // transaction: the second update copies every page of the table.
  statementJournalsOpened = 0;
  run("begin; update t set n = n + 1; update t set n = n + 1; commit;");
  EXPECT_EQ(statementJournalsOpened, 0);
  // The statement aborted by its trigger is still taken back alone: the transaction keeps the
  // rows the statement before it changed.
  run("begin; update t set n = n + 1;");
  char* refused = nullptr;
  EXPECT_NE(sqlite3_exec(db, "update t set n = n - 5", nullptr, nullptr, &refused), SQLITE_OK);
  EXPECT_STREQ(refused, "形式");
  sqlite3_free(refused);
  run("commit;");
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "select min(n), max(n), (select n from counts) from t", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 3);
  EXPECT_EQ(sqlite3_column_int(st, 1), 3);
  EXPECT_EQ(sqlite3_column_int(st, 2), 6000);
  sqlite3_finalize(st);
  EXPECT_EQ(statementJournalsOpened, 0);
  sqlite3_close(db);
}

}  // namespace
