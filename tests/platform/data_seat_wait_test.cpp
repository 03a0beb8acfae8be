// What the clerk is told of a lock another seat holds: that another seat is starting only where
// this statement's wait was given up beside a start, never for a later refusal once the start
// ended.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QTemporaryDir>
#include <atomic>

#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"
#include "platform/utf8.h"

namespace {

int seatRun(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::atomic<bool> otherStarting{false};

// The wait's bounds and the other seats' start as the program sets them, put back after.
struct BesideAStartBound {
  BesideAStartBound(int mostMs) {
    SetSqliteBesideStartMostMs(mostMs);
    SetSqliteOtherSeatStarting([] { return otherStarting.load(); });
  }
  ~BesideAStartBound() {
    SetSqliteOtherSeatStarting(nullptr);
    SetSqliteBesideStartMostMs(kSqliteBesideStartMostMs);
    otherStarting = false;
  }
};

}  // namespace

// Another seat holds the write lock throughout. The seat's insert waits beside a start until the
// bound beside a start is over and is told of the start; then the start ends, and the seat's next
// refusal is told as another seat's work, whether SQLite waited for the lock (over the bound
// of a statement) or refused it at once (the seat reading in its own transaction).
TEST(SeatWaitRefusal, NamesAStartOnlyForTheStatementWhoseWaitWasGivenUpBesideIt) {
  struct Case {
    const char* what;
    const char* before;  // run before the refused insert
    int boundMs;         // the seat's bound of a wait not beside a start
  };
  const Case cases[] = {
      {"a wait over its bound", nullptr, 300},
      {"a lock refused at once, the seat reading in its transaction", "begin; select count(*) from t", 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QByteArray file = dir.filePath(u("seats.db")).toUtf8();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(seatRun(other, "create table t (n integer)"), SQLITE_OK);
    sqlite3* seat = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &seat, SQLITE_OPEN_READWRITE, SqliteOwnVfs()), SQLITE_OK);
    sqlite3_extended_result_codes(seat, 1);
    {
      BesideAStartBound beside(200);
      SqliteWaitForOtherSeats(seat, c.boundMs);
      ASSERT_EQ(seatRun(other, "begin immediate; insert into t values (1)"), SQLITE_OK);
      otherStarting = true;
      EXPECT_EQ(seatRun(seat, "insert into t values (2)") & 0xff, SQLITE_BUSY);
      EXPECT_TRUE(SqliteFailureOf(seat).startsWith(u("另一台电脑正在启动本系统"))) << SqliteFailureOf(seat).toStdString();
      otherStarting = false;
      if (c.before) EXPECT_EQ(seatRun(seat, c.before), SQLITE_OK);
      EXPECT_EQ(seatRun(seat, "insert into t values (3)") & 0xff, SQLITE_BUSY);
      EXPECT_EQ(SqliteFailureOf(seat), u("数据库正被其他工作站使用，请稍后再试"));
    }
    seatRun(seat, "rollback");
    seatRun(other, "rollback");
    sqlite3_close(seat);
    sqlite3_close(other);
  }
}

// The clerk's sentence for a save given up beside a start names the time waited as the clerk
// reads it, in minutes for the program's bound, the number close to its unit and to what follows.
TEST(SeatWaitRefusal, TellsTheTimeWaitedBesideAStart) {
  struct Case {
    int mostMs;
    const char* told;
  };
  const Case cases[] = {
      {kSqliteBesideStartMostMs,
       "另一台电脑正在启动本系统（检查和修复数据文件），等了 5 分钟还没有完成。本次操作没有完成，没有写入任何数据。"
       "请等那台电脑启动完毕后再试。"},
      {2000, "另一台电脑正在启动本系统（检查和修复数据文件），等了 2 秒还没有完成。本次操作没有完成，没有写入任何数据。"
             "请等那台电脑启动完毕后再试。"},
  };
  for (const Case& c : cases) {
    BesideAStartBound bound(c.mostMs);
    EXPECT_EQ(SqliteFailureText(SQLITE_BUSY, u("database is locked"), true), u(c.told));
  }
}
