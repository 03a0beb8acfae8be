#pragma once

// The raw SQLite calls the benchmarks write their data and their baselines with: a failure ends
// the bench with SQLite's message.
#include <sqlite3.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Seconds on the machine's monotonic clock, the same in every process of a bench.
inline double Monotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The seconds a writing seat's statement has waited for other seats' locks: a busy handler
// waiting as the program's writes do (up to 30 s) that adds up its sleeps into LockWait().
inline double& LockWait() {
  static double waited = 0;
  return waited;
}
inline int WaitForLock(void*, int count) {
  static double firstCall = 0;
  const double begin = Monotonic();
  if (count == 0) firstCall = begin;
  if (begin - firstCall > 30.0) return 0;
  QThread::usleep(count < 10 ? 1000 : 5000);
  LockWait() += Monotonic() - begin;
  return 1;
}

inline void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

inline void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

// A prepared statement of `sql`; the caller finalizes it.
inline sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
  return st;
}

// Prints the query plan of a statement, one line per step, indented by depth.
inline void printPlan(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = prepare(db, (QByteArray("explain query plan ") + sql).constData());
  QHash<int, int> depth;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const int id = sqlite3_column_int(st, 0), parent = sqlite3_column_int(st, 1);
    depth[id] = depth.value(parent, 0) + 1;
    std::printf("    %*s%s\n", 2 * (depth[id] - 1), "", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  }
  sqlite3_finalize(st);
}

// The measure every bench of the office sets its figures beside: one plain scan of the bill
// table (`select sum(收费金额) from 收费明细表`) on `db`, the best of five runs, in seconds.
inline const char* const kPlainBillScan = "select sum(收费金额) from 收费明细表";
inline double PlainBillScan(sqlite3* db) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = prepare(db, kPlainBillScan);
    check(sqlite3_step(st), db);
    sqlite3_finalize(st);
    best = std::min(best, t.nsecsElapsed() / 1e9);
  }
  return best;
}
