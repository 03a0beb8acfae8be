#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

struct sqlite3;

// What a database of a connection holds, as far as other connections' commits go: SQLite's
// count of them (PRAGMA data_version), which changes when another connection, of this program or
// another seat, commits to that database, and the database's counts of changed rows per kind of
// data (its table 数据变动, kept by triggers whoever writes), which tell what such a commit
// changed. Read inside a transaction, the database is then read (and held for reading) until
// its end.
struct SqliteCommitMark {
  QByteArray database;
  long long version = 0;
  long long schema = -1;               // the schema's version (its triggers change only with it)
  bool counted = false;                // the database keeps the counts
  std::map<QString, long long> counts;  // kind of data → rows changed so far
  bool operator==(const SqliteCommitMark&) const = default;
};
using SqliteCommitMarks = std::vector<SqliteCommitMark>;
// The marks of every database of `db` but TEMP (a connection's own); empty when they cannot be read.
SqliteCommitMarks ReadSqliteCommitMarks(sqlite3* db);

// What a reading reads: per database, the kinds of data of the tables it reads (none kept when a
// table read has no kind: any commit to the database may change it). `everything` when the
// statements could not be told: any commit to any database counts.
struct SqliteReads {
  bool everything = false;
  std::map<QByteArray, std::optional<std::set<QString>>> databases;
  void add(const SqliteReads& other);
};
// The tables the statements prepared on a connection read while the object lives (SQLite's
// authorizer tells each table a statement reads as it is prepared; a watch begun inside another
// tells both).
class SqliteReadWatch {
 public:
  explicit SqliteReadWatch(sqlite3* db);
  ~SqliteReadWatch();
  SqliteReadWatch(const SqliteReadWatch&) = delete;
  SqliteReadWatch& operator=(const SqliteReadWatch&) = delete;
  // What they read so far, with each table's kinds of data.
  SqliteReads reads() const;
  // The same, where `marks` (read meanwhile) give the schemas' versions: the kinds of a
  // schema already met are taken as they were, without reading the database again.
  SqliteReads reads(const SqliteCommitMarks& marks) const;
  void add(const QByteArray& database, const QString& table, const QString& column = {});

 private:
  sqlite3* db_;
  SqliteReadWatch* outer_;
  // Database (empty when SQLite names none) and table in lower case → the columns read (in lower
  // case; an empty name for the table read without a column).
  std::map<std::pair<QByteArray, QString>, std::set<QString>> tables_;
};

// The tables whose columns the statement `sql` reads on `db` (any of its parts: a total, a
// subquery, a view, an expression), each as "database.table" in lower case; a table read
// without a column (a count of its rows) is left out. Empty when `sql` does not prepare.
QSet<QString> SqliteColumnsReadFrom(sqlite3* db, const char* sql);

// What the statements `sqls` read on `db` (their tables as SQLite resolves them, a view's and a
// trigger's included), with each table's kinds of data as the database's counting triggers name
// them. TEMP tables, a connection's own, are left out.
SqliteReads SqliteStatementsRead(sqlite3* db, const QStringList& sqls);

// What another connection changed between two marks, among what a reading read: nothing, or a
// change with the kinds of data it changed (empty when they cannot be told).
struct SqliteChange {
  bool changed = false;
  QStringList kinds;
};
SqliteChange SqliteChangedBetween(const SqliteCommitMarks& before, const SqliteCommitMarks& after, const SqliteReads& read);

// The question a list or statistic asks when its readings found another connection's commit that
// changed what they read: `kinds` the kinds of data it changed (收费, 押金, 投诉, 资料; none when
// they cannot be told), `statistic` whether the answer runs the statistic again rather than
// reading the list again.
QString ChangedWhileReadQuestion(const QStringList& kinds, bool statistic);

// A result written in parts, each part in a short transaction of its own (a reading then keeps
// the other seats from committing no longer than one part): whether another connection
// committed a change of what the parts read since the first part was written, which makes the
// parts read different states of the office.
class SqlitePartsState {
 public:
  // Notes the marks of a part's transaction (read at its start) with what the parts read; true
  // the first time they show a change of it since the first part's (or could not be read).
  bool note(const SqliteCommitMarks& marks, const SqliteReads& read);
  bool changed() const { return changed_; }
  // The kinds of data the change found changed (empty when they cannot be told).
  const QStringList& kinds() const { return kinds_; }

 private:
  std::optional<SqliteCommitMarks> first_;
  bool changed_ = false;
  QStringList kinds_;
};
