// The connection a run of checks of one file shares (SqliteSharedConnection): lent to one reader
// at a time, given back as a new connection is, the sound check's own kept with the schema it
// already read, and nothing shared outside the scope or for another file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/data/sqlitebackend.h"

namespace {

// A database file holding one table of one row.
QString madeFile(const QTemporaryDir& dir, const char* name) {
  const QString file = dir.filePath(QString::fromLatin1(name));
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "create table 房屋 (代码 text); insert into 房屋 values ('A01');", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  return file;
}

// The bytes of parsed schema the connection holds (none before its first reading).
int schemaBytes(sqlite3* db) {
  int used = 0, highest = 0;
  sqlite3_db_status(db, SQLITE_DBSTATUS_SCHEMA_USED, &used, &highest, 0);
  return used;
}

int busyHandler(void*, int) { return 0; }

}  // namespace

TEST(SharedConnectionTest, OneReaderAtATimeGetsItBackAsANewConnection) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = madeFile(dir, "kelo.db");
  const QString other = madeFile(dir, "other.db");
  EXPECT_EQ(SqliteSharedLoan(file).db(), nullptr) << "shared outside a scope";
  sqlite3* first = nullptr;
  {
    const SqliteSharedConnection shared(file);
    {
      const SqliteSharedLoan loan(file);
      first = loan.db();
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(SqliteSharedLoan(file).db(), nullptr) << "lent twice at once";
      EXPECT_EQ(SqliteSharedLoan(other).db(), nullptr) << "lent for a file of no scope";
      // A borrower that leaves a write half done and its wait on the connection.
      sqlite3_busy_handler(first, busyHandler, nullptr);
      sqlite3_progress_handler(first, 10, [](void*) { return 0; }, nullptr);
      ASSERT_EQ(sqlite3_exec(first, "begin immediate; insert into 房屋 values ('A02');", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Given back: the write rolled back and its lock free for another seat.
    sqlite3* seat = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &seat), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(seat, "begin immediate; insert into 房屋 values ('B01'); commit;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(seat);
    const SqliteSharedLoan again(file);
    ASSERT_EQ(again.db(), first);
    EXPECT_TRUE(sqlite3_get_autocommit(again.db()));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(again.db(), "select group_concat(代码, ',') from 房屋", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "A01,B01");
    sqlite3_finalize(st);
  }
  EXPECT_EQ(SqliteSharedLoan(file).db(), nullptr) << "shared after its scope";
}

// The check of a sound file hands over its connection, its schema read; a file the check cannot
// open hands nothing over, and the first loan opens a connection of its own.
TEST(SharedConnectionTest, ASoundChecksConnectionGoesOnWithTheSchemaItRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = madeFile(dir, "kelo.db");
  {
    const SqliteSharedConnection shared(file);
    ASSERT_TRUE(SqliteCheckFile(file, false, {QStringLiteral("房屋")}).sound());
    const SqliteSharedLoan loan(file);
    ASSERT_NE(loan.db(), nullptr);
    EXPECT_GT(schemaBytes(loan.db()), 0) << "the schema read again by a connection of its own";
    EXPECT_TRUE(sqlite3_get_autocommit(loan.db()));
  }
  {
    const SqliteSharedConnection shared(file);
    const SqliteSharedLoan loan(file);
    ASSERT_NE(loan.db(), nullptr);
    EXPECT_EQ(schemaBytes(loan.db()), 0);
  }
  const QString missing = dir.filePath(QStringLiteral("missing.db"));
  const SqliteSharedConnection shared(missing);
  EXPECT_FALSE(SqliteCheckFile(missing, false, {}).sound());
  EXPECT_EQ(SqliteSharedLoan(missing).db(), nullptr) << "a missing file opened (and made)";
}
