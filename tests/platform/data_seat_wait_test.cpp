// What the clerk is told of a lock another seat holds: that another seat is starting only where
// this statement's wait was given up beside a start, never for a later refusal once the start
// ended; and how a wait for the write lock is shown.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/data/ado.h"
#include "platform/data/backend.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"
#include "platform/exception.h"
#include "platform/utf8.h"
#include "tests/platform/data_util.h"

namespace {

int seatRun(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::atomic<OtherSeatStart> otherStarting{OtherSeatStart::None};

// The wait's bounds and the other seats' start as the program sets them, put back after.
struct BesideAStartBound {
  BesideAStartBound(int mostMs) {
    SetSqliteBesideStartMostMs(mostMs);
    SetSqliteOtherSeatStarting([] { return otherStarting.load(); });
  }
  ~BesideAStartBound() {
    SetSqliteOtherSeatStarting(nullptr);
    SetSqliteBesideStartMostMs(kSqliteBesideStartMostMs);
    otherStarting = OtherSeatStart::None;
  }
};

// A file with a table t, written by another program's connection (`other`) and by a seat of the
// program through its own file layer (`seat`); both rolled back and closed at the end.
struct TwoConnections {
  QTemporaryDir dir;
  sqlite3* other = nullptr;
  sqlite3* seat = nullptr;
  ~TwoConnections() {
    for (sqlite3* db : {seat, other}) {
      if (!db) continue;
      if (!sqlite3_get_autocommit(db)) seatRun(db, "rollback");
      sqlite3_close(db);
    }
  }
};
void OpenTwoConnections(TwoConnections& c) {
  const QByteArray file = c.dir.filePath(u("seats.db")).toUtf8();
  ASSERT_EQ(sqlite3_open_v2(file.constData(), &c.other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  ASSERT_EQ(seatRun(c.other, "create table t (n integer)"), SQLITE_OK);
  ASSERT_EQ(sqlite3_open_v2(file.constData(), &c.seat, SQLITE_OPEN_READWRITE, SqliteOwnVfs()), SQLITE_OK);
}

}  // namespace

// Another seat holds the write lock throughout. The seat's insert waits beside a start that
// stopped until its own bound is over and is told of the start; then the start ends, and the
// seat's next refusal is told as another seat's work, whether SQLite waited for the lock (over the
// bound of a statement) or refused it at once (the seat reading in its own transaction).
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
    TwoConnections c2;
    ASSERT_NO_FATAL_FAILURE(OpenTwoConnections(c2));
    sqlite3* const other = c2.other;
    sqlite3* const seat = c2.seat;
    sqlite3_extended_result_codes(seat, 1);
    {
      BesideAStartBound beside(200);
      SqliteWaitForOtherSeats(seat, 300);
      ASSERT_EQ(seatRun(other, "begin immediate; insert into t values (1)"), SQLITE_OK);
      otherStarting = OtherSeatStart::Stopped;
      EXPECT_EQ(seatRun(seat, "insert into t values (2)") & 0xff, SQLITE_BUSY);
      EXPECT_EQ(SqliteFailureOf(seat), SqliteBesideStartText(true));
      otherStarting = OtherSeatStart::None;
      SqliteWaitForOtherSeats(seat, c.boundMs);
      if (c.before) EXPECT_EQ(seatRun(seat, c.before), SQLITE_OK);
      EXPECT_EQ(seatRun(seat, "insert into t values (3)") & 0xff, SQLITE_BUSY);
      EXPECT_EQ(SqliteFailureOf(seat), u("数据库正被其他工作站使用，请稍后再试"));
    }
  }
}

// A watch of a seat's statements (a test's look at the work) leaves the connection's own
// statement hook in place, while it lives and after it: the statement begun after a wait given up
// beside a start is judged anew (the lock refused at once, the seat reading in its transaction, is
// another seat's work). The watch sees the statements begun while it lives, and none after; one
// watching their ends too sees the reading end while it lives, and nothing once it ended.
TEST(SeatWaitRefusal, AWatchOfTheStatementsKeepsTheConnectionsOwnHook) {
  for (const bool ends : {false, true})
  for (const bool endedFirst : {false, true}) {
    SCOPED_TRACE(endedFirst ? "the watch ended" : "the watch alive");
    SCOPED_TRACE(ends ? "their ends watched" : "their beginnings only");
    TwoConnections c2;
    ASSERT_NO_FATAL_FAILURE(OpenTwoConnections(c2));
    sqlite3_extended_result_codes(c2.seat, 1);
    BesideAStartBound beside(200);
    SqliteWaitForOtherSeats(c2.seat, 300);
    QStringList seen, ended;
    std::function<void(sqlite3_stmt*)> seenEnding;
    if (ends) seenEnding = [&ended](sqlite3_stmt* statement) { ended << QString::fromUtf8(sqlite3_sql(statement)).trimmed(); };
    auto watch = std::make_unique<SqliteStatementWatch>(
        c2.seat, [&seen](sqlite3_stmt* statement, const char*) { seen << QString::fromUtf8(sqlite3_sql(statement)).trimmed(); },
        seenEnding);
    ASSERT_EQ(seatRun(c2.other, "begin immediate; insert into t values (1)"), SQLITE_OK);
    otherStarting = OtherSeatStart::Stopped;
    EXPECT_EQ(seatRun(c2.seat, "insert into t values (2)") & 0xff, SQLITE_BUSY);
    EXPECT_EQ(SqliteFailureOf(c2.seat), SqliteBesideStartText(true));
    otherStarting = OtherSeatStart::None;
    if (endedFirst) watch.reset();
    SqliteWaitForOtherSeats(c2.seat, 30000);
    EXPECT_EQ(seatRun(c2.seat, "begin; select count(*) from t"), SQLITE_OK);
    EXPECT_EQ(seatRun(c2.seat, "insert into t values (3)") & 0xff, SQLITE_BUSY);
    EXPECT_EQ(SqliteFailureOf(c2.seat), u("数据库正被其他工作站使用，请稍后再试"));
    EXPECT_EQ(seen.join(u(" | ")).toStdString(),
              endedFirst ? "insert into t values (2)" : "insert into t values (2) | begin; | select count(*) from t | insert into t values (3)");
    EXPECT_EQ(ended.contains(u("select count(*) from t")), ends && !endedFirst) << ended.join(u(" | ")).toStdString();
  }
}

// A wait beside a start at work counts none of its time, however long past the bound beside a
// start: it follows the start, not a clock of its own. The start here moves on until the seat has
// waited several times the bound and the bound of a statement (the seats' look at it is where the
// other connection's write ends), then ends and lets the lock go: the insert goes in.
TEST(SeatWaitRefusal, AWaitBesideAStartAtWorkLastsAsLongAsTheStart) {
  TwoConnections c2;
  ASSERT_NO_FATAL_FAILURE(OpenTwoConnections(c2));
  sqlite3* const other = c2.other;
  sqlite3* const seat = c2.seat;
  {
    BesideAStartBound beside(200);
    SqliteWaitForOtherSeats(seat, 300);
    ASSERT_EQ(seatRun(other, "begin immediate; insert into t values (1)"), SQLITE_OK);
    QElapsedTimer waited;
    int looks = 0;
    SetSqliteOtherSeatStarting([&] {
      if (looks++ == 0) waited.start();
      if (waited.elapsed() < 5 * 300) return OtherSeatStart::AtWork;
      if (!sqlite3_get_autocommit(other)) seatRun(other, "commit");
      return OtherSeatStart::None;
    });
    EXPECT_EQ(seatRun(seat, "insert into t values (2)"), SQLITE_OK) << SqliteFailureOf(seat).toStdString();
    EXPECT_GE(waited.elapsed(), 5 * 300);
  }
  EXPECT_EQ(seatRun(seat, "select 1"), SQLITE_OK);
}

// The outermost wait for the write lock (SqliteWriteLockWait, here one inside another, as a
// commit inside a save) puts back at its end the wait the connection had before it, never a
// statement's bound in its place: a whole-file work's wait, which follows its window, and a
// connection's own bound shorter than a statement's. After the write another program's connection
// takes the write lock and the seat writes again: with the whole-file wait its window's turn lets
// the lock go and the write goes in; with the short bound the write is refused at that bound,
// before the other connection lets go once the seat has waited a second (a statement's bound
// would have waited for it).
TEST(SeatWaitRefusal, AWaitForTheWriteLockPutsBackTheWaitSetBeforeIt) {
  struct Case {
    const char* what;
    bool wholeFile;  // else the connection's own bound of 300 ms
    int written;     // SQLite's answer to the second write
  };
  const Case cases[] = {
      {"a whole-file work's wait, shown in its window", true, SQLITE_OK},
      {"a connection's own bound, shorter than a statement's", false, SQLITE_BUSY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqliteSeatWait wholeFile(kSqliteWholeFileWaitMs);  // outlives the connections
    TwoConnections c2;
    ASSERT_NO_FATAL_FAILURE(OpenTwoConnections(c2));
    sqlite3* const other = c2.other;
    sqlite3* const seat = c2.seat;
    const auto letGo = [other] {
      if (!sqlite3_get_autocommit(other)) seatRun(other, "commit");
    };
    int turns = 0;
    QElapsedTimer waited;
    bool letGoAfterASecond = false;
    if (c.wholeFile) {
      wholeFile.showWaitBy([&] {
        ++turns;
        letGo();
        return true;
      });
      wholeFile.attach(seat);
    } else {
      SqliteWaitForOtherSeats(seat, 300);
    }
    {
      const SqliteWriteLockWait outer(seat);
      { const SqliteWriteLockWait inner(seat); }
      ASSERT_EQ(seatRun(seat, "insert into t values (1)"), SQLITE_OK);
    }
    // Each of SQLite's tries at the lock looks at the other seats' start: the other connection
    // lets go once the seat has waited a second.
    SetSqliteOtherSeatStarting([&] {
      if (!waited.isValid()) waited.start();
      if (!c.wholeFile && waited.elapsed() >= 1000 && !sqlite3_get_autocommit(other)) {
        letGoAfterASecond = true;
        letGo();
      }
      return OtherSeatStart::None;
    });
    ASSERT_EQ(seatRun(other, "begin immediate; insert into t values (2)"), SQLITE_OK);
    EXPECT_EQ(seatRun(seat, "insert into t values (3)") & 0xff, c.written) << SqliteFailureOf(seat).toStdString();
    SetSqliteOtherSeatStarting(nullptr);
    if (c.wholeFile) EXPECT_GE(turns, 1) << "the whole-file work's window was not told of the wait";
    else EXPECT_FALSE(letGoAfterASecond) << "the write waited past its connection's bound";
  }
}

// The clerk's sentences beside a start: one where a wait was given up beside a start that stopped
// (SQLite's refusal of a lock), one where work that needs the files alone meets a start at work.
TEST(SeatWaitRefusal, TellsAStartThatStoppedAndAStartAtWork) {
  EXPECT_EQ(SqliteFailureText(SQLITE_BUSY, u("database is locked"), true),
            u("另一台电脑正在启动本系统（检查和修复数据文件），但它的启动已经有一段时间没有进展（那台电脑可能停止响应了）。"
              "本次操作没有完成，没有写入任何数据。请等那台电脑启动完毕后再试。"));
  EXPECT_EQ(SqliteBesideStartText(false),
            u("另一台电脑正在启动本系统（检查和修复数据文件）。本次操作没有完成，没有写入任何数据。请等那台电脑启动完毕后再试。"));
  EXPECT_EQ(SqliteFailureText(SQLITE_BUSY, u("database is locked"), false), u("数据库正被其他工作站使用，请稍后再试"));
}

// Every write of a seat waits for another seat's write lock as the taking of the write lock does:
// past a second the wait is shown (the program's window) and the write goes in as soon as the
// other seat lets go, whichever way it writes. A table whose trigger writes makes a post outside
// a transaction an update and its reading back in a transaction of their own; a transaction begun
// without the write lock takes it at its first write; a list's batch reads the table's shape
// before it writes, so it takes the lock first. Here the other seat lets go when the wait is first
// shown; a write that never shows its wait is refused after a statement's bound instead.
TEST(SeatWriteWait, EveryWriteWaitsForAnotherSeatsLockAndShowsTheWait) {
  struct Case {
    const char* what;
    std::function<void(SqliteFixtureDb&)> write;
    const char* written;  // what `select group_concat(n || ':' || m) from t` holds after it
  };
  auto list = [](SqliteFixtureDb& db, TLockType lock = ltOptimistic) {
    auto q = db.query(u("select * from t order by n"));
    q->LockType = lock;
    q->Open();
    return q;
  };
  const Case cases[] = {
      {"a row posted alone", [&](SqliteFixtureDb& db) {
         auto q = list(db);
         q->Edit();
         q->FieldByName(u("m"))->SetAsInteger(7);
         q->Post();
       }, "1:7"},
      {"a row added alone", [&](SqliteFixtureDb& db) {
         auto q = list(db);
         q->Append();
         q->FieldByName(u("n"))->SetAsInteger(2);
         q->FieldByName(u("m"))->SetAsInteger(0);
         q->Post();
       }, "1:0,2:0"},
      {"a row deleted alone", [&](SqliteFixtureDb& db) { list(db)->Delete(); }, nullptr},
      {"a statement alone", [](SqliteFixtureDb& db) { db.conn.Execute(u("update t set m = 3")); }, "1:3"},
      {"a row deleted in a write transaction", [&](SqliteFixtureDb& db) {
         auto q = list(db);
         db.conn.BeginWriteTrans();
         q->Delete();
         db.conn.CommitTrans();
       }, nullptr},
      {"a statement in a transaction begun without the write lock", [](SqliteFixtureDb& db) {
         db.conn.BeginTrans();
         db.conn.Execute(u("update t set m = 4"));
         db.conn.CommitTrans();
       }, "1:4"},
      {"a list's batch", [&](SqliteFixtureDb& db) {
         auto q = list(db, ltBatchOptimistic);
         q->Edit();
         q->FieldByName(u("m"))->SetAsInteger(6);
         q->Post();
         q->UpdateBatch();
       }, "1:6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqliteFixtureDb db(u("seats"));
    db.conn.Execute(u("create table t (n integer, m integer)"));
    db.conn.Execute(u("create table changes (n integer)"));
    db.conn.Execute(u("create trigger t_changed after update on t begin insert into changes values (new.n); end"));
    db.conn.Execute(u("insert into t values (1, 0)"));
    sqlite3* other = nullptr;
    const QByteArray file = TADOConnection::DatabaseFileFor(db.conn.ConnectionString).toUtf8();
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(seatRun(other, "begin immediate"), SQLITE_OK);
    QList<qint64> shown;
    SetSqliteWriteWaitShown([&](qint64 ms) {
      shown << ms;
      if (ms >= 0 && !sqlite3_get_autocommit(other)) seatRun(other, "rollback");
      return true;
    });
    try {
      c.write(db);
    } catch (const Exception& e) {
      ADD_FAILURE() << "the write was refused: " << e.message().toStdString();
    }
    SetSqliteWriteWaitShown(nullptr);
    if (!sqlite3_get_autocommit(other)) seatRun(other, "rollback");
    sqlite3_close(other);
    EXPECT_FALSE(shown.isEmpty()) << "the write waited without showing its wait";
    if (!shown.isEmpty()) {
      EXPECT_GE(shown.first(), kSqliteWriteWaitShownAfterMs);
      EXPECT_EQ(shown.last(), -1) << "the wait's window stays after the write";
    }
    const Variant now = db.scalar(u("select group_concat(n || ':' || m) from (select * from t order by n)"));
    EXPECT_EQ(now.isNull() ? QString() : now.toString(), c.written ? u(c.written) : QString());
  }
}

// Every wait of a seat's connection for the write lock shows the write's wait, and while the
// window shows it no list of that connection reads its rest (the window's event loop would step
// the connection in the middle of the waiting statement): a list read in parts is left with rows
// to read, another program's connection holds a reading of the file, and the seat writes by each
// path that takes the write lock or commits; the window's first call ends the other reading.
TEST(SeatWaitRefusal, EveryWaitForTheWriteLockIsShownAndKeepsTheListsFromReading) {
  struct Case {
    const char* what;
    std::function<void(SqliteBackend&)> write;
  };
  const Case cases[] = {
      {"a statement that is its own transaction", [](SqliteBackend& be) { be.execute(u("insert into w values (1)"), {}); }},
      {"a transaction's commit",
       [](SqliteBackend& be) {
         be.beginWrite();
         be.execute(u("insert into w values (1)"), {});
         be.commit();
       }},
      {"the parts of a list written as it is read",
       [](SqliteBackend& be) {
         RowStore written, scratch;
         int parts = 0;
         const auto rest = be.queryGrowing(u("select n from w"), {}, written, 0, [&] {
           if (parts++ > 0) return false;
           be.query(u("insert into w values (1)"), {}, scratch);
           return true;
         });
         EXPECT_EQ(written.rowCount(), 1u);
       }},
  };
  constexpr uint32_t kRows = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString file = dir.filePath(u("seat.db"));
    SqliteBackend be(file, true);
    be.execute(u("create table t (n integer primary key, v text)"), {});
    be.execute(u("create table w (n integer)"), {});
    be.execute(u("with recursive k(n) as (select 1 union all select n + 1 from k where n < %1) "
                 "insert into t select n, 'row ' || n from k").arg(kRows), {});
    RowStore list;
    const std::unique_ptr<PendingRows> rest = be.queryFirst(u("select n, v from t order by n"), {}, list, 5);
    ASSERT_TRUE(rest);
    ASSERT_LT(list.rowCount(), kRows);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(seatRun(other, "begin; select count(*) from t"), SQLITE_OK);
    int shown = 0;
    bool listFreeToRead = false;
    SetSqliteWriteWaitShown([&](qint64 ms) {
      if (ms < 0) return true;
      ++shown;
      if (list.rowCount() < kRows && !rest->connectionBusy()) listFreeToRead = true;
      if (!sqlite3_get_autocommit(other)) seatRun(other, "commit");
      return true;
    });
    try {
      c.write(be);
    } catch (const Exception& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
    SetSqliteWriteWaitShown(nullptr);
    if (!sqlite3_get_autocommit(other)) seatRun(other, "commit");
    sqlite3_close(other);
    EXPECT_GT(shown, 0) << "the wait for the write lock was not shown";
    EXPECT_FALSE(listFreeToRead) << "a list of the connection could read its rest while the wait was shown";
  }
}
