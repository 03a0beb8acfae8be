#pragma once

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include "platform/data/sqlitebackend.h"

// The statements that a connection begins while this lives, as SQLite gives their text, in the
// order they began (whoever runs them: the program under test or the test itself). The data
// layer's own statement hook of the connection stays (SqliteStatementWatch).
class StatementsRun {
 public:
  explicit StatementsRun(sqlite3* db)
      : watch_(db, [this](sqlite3_stmt* statement, const char*) {
          if (const char* sql = sqlite3_sql(statement)) caught_.append(QString::fromUtf8(sql));
        }) {}
  StatementsRun(const StatementsRun&) = delete;
  StatementsRun& operator=(const StatementsRun&) = delete;

  const QStringList& caught() const { return caught_; }
  void clear() { caught_.clear(); }

 private:
  QStringList caught_;
  SqliteStatementWatch watch_;
};
