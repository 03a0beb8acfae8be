#pragma once

// Another seat writing to the benches' office while a bench reads it: the bench program started
// again in a second process, which pays and un-pays bill rows on its own connection to the
// office's file as another cashier's seat does, and logs each of its writes for the bench to
// set beside its readings.
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "bench/support/raw_sqlite.h"

// One write of the other seat as its log gives it: begin and end (monotonic seconds), the
// seconds it waited for other seats' locks, SQLite's result.
struct SeatWrite {
  double begin, end, wait;
  int rc;
};

// The writes logged so far in `log` (none where it cannot be read yet).
inline std::vector<SeatWrite> SeatWrites(const QString& log) {
  std::vector<SeatWrite> all;
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return all;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 4) all.push_back({parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toInt()});
  }
  return all;
}

// The writes of `log` that began within [from, to): a write is counted for the reading it began
// in. One that began before waited for what held the office then (another reading, or a
// baseline's one statement read whole beside the seat), however far into the reading it ended.
inline std::vector<SeatWrite> SeatWritesBegunWithin(const QString& log, double from, double to) {
  std::vector<SeatWrite> within;
  for (const SeatWrite& w : SeatWrites(log))
    if (w.begin >= from && w.begin < to) within.push_back(w);
  return within;
}

// Waits, at most `seconds`, until the seat has logged a write begun at `since` or later: the write
// it had under way then (perhaps waiting for what held the office) has ended, and the seat writes
// again. False when none came.
inline bool SeatWritesAgainAfter(const QString& log, double since, double seconds = 60) {
  const double until = Monotonic() + seconds;
  for (;;) {
    const std::vector<SeatWrite> all = SeatWrites(log);
    if (std::any_of(all.begin(), all.end(), [&](const SeatWrite& w) { return w.begin >= since; })) return true;
    if (Monotonic() > until) return false;
    QThread::msleep(10);
  }
}

// The other seat's process: every `everyMs` milliseconds until its standard input closes, one
// write transaction on `file` (BEGIN IMMEDIATE, waiting for other seats' locks as the program's
// writes do, up to 30 s): an unpaid bill row paid or, the next time, written back to unpaid, and
// with `touchDeposit` a deposit row rewritten as it stands too; each logged to `log` as "begin
// end wait result". Every payment is undone by the next, so the office is the same after it
// (it stops only before a payment). Returns the process's exit status.
inline int RunOtherSeat(const char* file, const char* log, int everyMs, bool touchDeposit) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr), db);
  sqlite3_busy_handler(db, WaitForLock, nullptr);
  std::vector<sqlite3_int64> bills, deposits;
  const auto rowsOf = [&](const char* sql, std::vector<sqlite3_int64>& rows) {
    sqlite3_stmt* st = prepare(db, sql);
    while (sqlite3_step(st) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
  };
  rowsOf("select rowid from 收费明细表 where 缴费状态='未缴费' limit 200", bills);
  if (touchDeposit) rowsOf("select rowid from 押金明细表 limit 200", deposits);
  if (bills.empty() || (touchDeposit && deposits.empty())) return 1;
  FILE* out = std::fopen(log, "w");
  if (!out) return 1;
  // Standard input closed: the bench asks the seat to stop.
  std::atomic<bool> stop{false};
  QThread* watcher = QThread::create([&] {
    char c;
    while (std::fread(&c, 1, 1, stdin) == 1) {
    }
    stop = true;
  });
  watcher->start();
  sqlite3_stmt* pay = prepare(db, "update 收费明细表 set 缴费状态=?, 缴费时间=? where rowid=?");
  sqlite3_stmt* deposit = touchDeposit ? prepare(db, "update 押金明细表 set 备注=备注 where rowid=?") : nullptr;
  for (size_t n = 0;; ++n) {
    const bool paying = n % 2 == 0;
    if (paying && stop) break;
    const double begin = Monotonic();
    LockWait() = 0;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_reset(pay);
      sqlite3_bind_text(pay, 1, paying ? "现金" : "未缴费", -1, SQLITE_STATIC);
      if (paying) sqlite3_bind_text(pay, 2, "2013-12-31 10:00:00", -1, SQLITE_STATIC);
      else sqlite3_bind_null(pay, 2);
      sqlite3_bind_int64(pay, 3, bills[(n / 2) % bills.size()]);
      rc = sqlite3_step(pay);
      if (rc == SQLITE_DONE && deposit) {
        sqlite3_reset(deposit);
        sqlite3_bind_int64(deposit, 1, deposits[(n / 2) % deposits.size()]);
        rc = sqlite3_step(deposit);
      }
      rc = rc == SQLITE_DONE ? sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) : rc;
      if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    std::fprintf(out, "%.6f %.6f %.6f %d\n", begin, Monotonic(), LockWait(), rc);
    std::fflush(out);
    QThread::msleep(everyMs);
  }
  sqlite3_finalize(pay);
  sqlite3_finalize(deposit);
  sqlite3_close(db);
  std::fclose(out);
  watcher->wait();
  delete watcher;
  return 0;
}
