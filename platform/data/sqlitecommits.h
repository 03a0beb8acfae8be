#pragma once

#include <QByteArray>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

// What the databases of a connection (its main one and those attached) hold, as far as other
// connections' commits go: SQLite's count of them (PRAGMA data_version), which changes when
// another connection, of this program or another seat, commits to that database. Read inside a
// transaction, each database is then read (and held for reading) until its end.
using SqliteCommitMarks = std::vector<std::pair<QByteArray, long long>>;
// The marks of every database of `db` but TEMP (a connection's own); empty when they cannot be read.
SqliteCommitMarks ReadSqliteCommitMarks(sqlite3* db);

// A result written in parts, each part in a short transaction of its own (a reading then keeps
// the other seats from committing no longer than one part): whether another connection
// committed to a database the parts read since the first part was written, which makes the
// parts read different states of the office.
class SqlitePartsState {
 public:
  // Notes the marks of a part's transaction (read at its start); true the first time they
  // differ from the first part's (or could not be read).
  bool note(const SqliteCommitMarks& marks);
  bool changed() const { return changed_; }

 private:
  std::optional<SqliteCommitMarks> first_;
  bool changed_ = false;
};
