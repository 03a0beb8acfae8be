#pragma once

// A copy of a database held in memory (SQLite's backup), put back over the file when asked: a
// test running two ways of one work over the same office runs the second on the office as the
// first found it.
#include <gtest/gtest.h>
#include <sqlite3.h>

class DbSnapshot {
 public:
  explicit DbSnapshot(sqlite3* live) : live_(live) {
    sqlite3_open(":memory:", &copy_);
    copyFrom(live_, copy_);
  }
  ~DbSnapshot() { sqlite3_close(copy_); }
  DbSnapshot(const DbSnapshot&) = delete;
  DbSnapshot& operator=(const DbSnapshot&) = delete;
  void putBack() { copyFrom(copy_, live_); }

 private:
  static void copyFrom(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    ASSERT_NE(b, nullptr) << sqlite3_errmsg(to);
    EXPECT_EQ(sqlite3_backup_step(b, -1), SQLITE_DONE);
    EXPECT_EQ(sqlite3_backup_finish(b), SQLITE_OK) << sqlite3_errmsg(to);
  }
  sqlite3* live_;
  sqlite3* copy_ = nullptr;
};
