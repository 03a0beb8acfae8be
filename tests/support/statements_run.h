#pragma once

#include <sqlite3.h>

#include <QString>
#include <QStringList>

// The statements that a connection begins while this lives, as SQLite's trace gives their text,
// in the order they began (whoever runs them: the program under test or the test itself).
class StatementsRun {
 public:
  explicit StatementsRun(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void* list, void* statement, void*) {
          if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
            static_cast<QStringList*>(list)->append(QString::fromUtf8(sql));
          return 0;
        },
        &caught_);
  }
  ~StatementsRun() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  StatementsRun(const StatementsRun&) = delete;
  StatementsRun& operator=(const StatementsRun&) = delete;

  const QStringList& caught() const { return caught_; }
  void clear() { caught_.clear(); }

 private:
  sqlite3* db_;
  QStringList caught_;
};
