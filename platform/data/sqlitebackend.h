#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include "platform/data/backend.h"

struct sqlite3;
struct sqlite3_stmt;

// Binds a value as the data layer stores it (money as the nearest double, dates as ISO text),
// for code that steps its own prepared statement many times.
void BindSqliteValue(sqlite3_stmt* statement, int index, const Variant& value);

// The tables of the SQLite connection `handle` (TADOConnection::sqliteHandle) holding a list
// whose lines were not all written: a result written while it is read (queryGrowing) whose
// writing stopped before its end (let go unfinished, a part refused). Each stays so until it is
// emptied by a statement that commits: until then no statement of the connection reads its
// columns (the query is refused with ListNotWholeMessage), whatever reads it (a list opened
// again in another order, a run stopped and rolled back to the table before it). Named as a
// statement names them ("database"."table").
QStringList SqliteListsNotWrittenWhole(void* handle);
// Whether `sql`, prepared on the connection `handle`, reads the columns of such a table: the
// question every reader of a list asks (the data layer before each query).
bool SqliteReadsListNotWhole(void* handle, const QString& sql);
// What the clerk reads when a list not written whole is asked for.
QString ListNotWholeMessage();

// An SQLite database file with the Jet functions registered. Edits write back by _rowid_.
// How many rows the next part of a reading in parts reads: as many as took between 50 ms and
// twice that to read, starting from 2,000 (never more than `most`). A part is a statement (and a
// reading of the file) of its own, and another seat's commit waits for one part at most; the
// time is the clock's, so on a loaded machine, where every row takes longer, the parts hold
// fewer rows and the other seats wait no longer. A part costs some time whatever its rows
// (finding where it starts): parts much shorter would make the whole reading many times longer.
// Every reading in parts of this program (a list's rest, a statistic read through the bill
// table, a list's lines written a few houses at a time) sizes its parts so; a part counted in
// other units than rows (houses) gives its first, fewest and most.
class SqlitePartRows {
 public:
  explicit SqlitePartRows(int most);
  SqlitePartRows(int first, int fewest, int most);
  int rows() const { return rows_; }
  // After a part asked for `asked` rows took `ms` milliseconds: the size of the next.
  void took(int asked, qint64 ms);

 private:
  int rows_;
  int fewest_;
  int most_;
};

class SqliteBackend : public DbBackend {
 public:
  SqliteBackend(const QString& fileName, bool create);
  ~SqliteBackend() override;

  int execute(const QString& sql, const std::vector<Variant>& params) override;
  void query(const QString& sql, const std::vector<Variant>& params, RowStore& store) override;
  std::unique_ptr<PendingRows> queryFirst(const QString& sql, const std::vector<Variant>& params, RowStore& store,
                                          int firstRows) override;
  std::unique_ptr<PendingRows> queryGrowing(const QString& sql, const std::vector<Variant>& params, RowStore& store,
                                            int firstRows, std::function<bool()> writeMore,
                                            std::function<void(const QStringList&)> changed = {}) override;
  void insertRow(RowStore& store, uint32_t row) override;
  void updateRow(RowStore& store, uint32_t row, const std::vector<int>& changedColumns,
                 const std::vector<Cell>& original) override;
  void deleteRow(RowStore& store, uint32_t row, const std::vector<Cell>& original) override;
  void begin() override;
  void beginWrite() override;
  void commit() override;
  void rollback() override;
  void savepoint(int level) override;
  void releaseSavepoint(int level) override;
  void rollbackToSavepoint(int level) override;
  void executeScript(const QString& sql) override;
  void* handle() const override { return db_; }

  // What an operator reads when the database file was replaced or moved away since this
  // connection opened it (another seat restored a backup, the file was copied over): the
  // connection then neither reads nor writes the set-aside file.
  static QString ReplacedFileMessage();
  // The most rows one part of a result read in parts (queryFirst) reads after its first rows;
  // the parts' rows otherwise follow the time they take.
  static int MostPartRows;

 private:
  friend class SqlitePendingRows;
  friend class SqliteGrowingRows;
  friend QStringList SqliteListsNotWrittenWhole(void* handle);
  friend bool SqliteReadsListNotWhole(void* handle, const QString& sql);
  // The statement of a query prepared, its columns described in `store` (emptied first) and
  // its values bound. `withRowId`: the first result column is the row's identity.
  // `withRowIdSql`: the text of the statement when it reads the row's identity.
  sqlite3_stmt* startQuery(const QString& sql, const std::vector<Variant>& params, RowStore& store, bool& withRowId,
                           QString* withRowIdSql = nullptr);
  // Whether SQLite gives the rows of `sql` in its order only by sorting all of them first.
  bool sortsEveryRow(const QString& sql) const;
  // Results read in part (queryFirst) with rows left to read.
  std::vector<class SqlitePendingRows*> pending_;
  // Reads the rest of every result read in part: before a write, and before a transaction
  // begins or ends.
  void readPendingRows();
  // Results written while read (queryGrowing) that have parts left to write or rows to read.
  std::vector<class SqliteGrowingRows*> growing_;
  // Writes one part of such a result (`writeMore`'s return), in a transaction of its own when
  // none is open; `changedNow` tells whether that part found, first in `state`, another
  // connection's commit since the first part to what the parts read so far (`reads`, to which
  // the tables this part's statements read are added).
  bool writePart(const std::function<bool()>& writeMore, class SqlitePartsState& state, struct SqliteReads& reads,
                 bool& changedNow);
  // Writes and reads the rest of every such result: before any other statement runs.
  void completeGrowing();
  // The same, asked before a statement of another connection: a result that fails ends there,
  // its failure its owner's (see PendingRows::readRestForAnother).
  void completeGrowingForAnother();
  // Every connection open in the program.
  static std::vector<SqliteBackend*>& OpenBackends();
  static SqliteBackend* Of(void* handle);
  // Tables holding a result written while read (see SqliteListsNotWrittenWhole), by lower-case
  // "database.table": `writing` while its writer runs; `emptied` once a statement of the open
  // transaction left it empty (it stands when that transaction commits).
  struct PartList {
    QString database, table;
    bool writing = true;
    bool emptied = false;
    // The savepoint level (savepoints_) the emptying was written at: undone with it.
    int emptiedLevel = 0;
  };
  QHash<QString, PartList> partLists_;
  // Savepoints open in the transaction (the connection's nested BeginTrans).
  int savepoints_ = 0;
  // The table whose columns the prepared statement reads first ("database.table", lower case);
  // empty when it reads none.
  static QString listOf(sqlite3_stmt* st);
  // The one rule: whether the statement reads a table holding a list not written whole.
  bool readsListNotWhole(sqlite3_stmt* st) const;
  // A result's writing starts into `list` (listOf), and ends whole or stops before its end.
  void listWriting(const QString& list);
  void listWritten(const QString& list, bool whole);
  // After a write: each list not written whole found empty is forgotten (at the commit of the
  // transaction that emptied it, when one is open).
  void noteListsEmptied();
  // Statements of this connection being stepped now: more than one when a callback of SQLite
  // (a progress window's event loop) runs program code in the middle of one.
  int stepping_ = 0;
  // Whether no list of the connection may read now: a statement is being stepped, or the
  // connection waits for the write lock (SqliteWriteLockWait), a window showing the wait.
  bool connectionAtWork() const;
  struct Stepping {
    explicit Stepping(SqliteBackend* b) : be(b) { ++be->stepping_; }
    ~Stepping() { --be->stepping_; }
    SqliteBackend* be;
  };
  [[noreturn]] void fail() const;
  // What the clerk reads of the connection's last error (`given`: SQLite's own words for it).
  QString errorText(const char* given = nullptr) const;
  // Raises ERowChanged for an update or delete that found no row as it was read.
  [[noreturn]] void rowChanged(const QString& row);
  // Throws ReplacedFileMessage() when the path no longer names the file this connection has
  // open. Checked before each read and write outside a transaction and once per transaction.
  void checkSameFile();
  void afterBegin();
  bool sameFileAtPath() const;
  static int commitHook(void* self);
  sqlite3_stmt* prepare(const QString& sql) const;
  sqlite3_stmt* cached(const QString& sql);
  // The prepared statement of a one-statement text run with values (reset, values cleared);
  // nullptr for a text of several statements.
  sqlite3_stmt* preparedForValues(const QString& sql);
  QString columnList(const RowStore& store, std::vector<int>& cols, bool nonNullOnly, uint32_t row) const;
  // How updates and deletes of one result's shape find their row: the columns compared, the
  // WHERE condition (the rowid, then each compared column), the statements. Kept for the
  // shape written last; the statements belong to cache_.
  struct RowPlan {
    QString table;
    std::vector<std::pair<bool, QString>> layout;  // each result column: updatable, base column
    std::vector<int> compared;
    QString where;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* reread = nullptr;  // only for a table whose triggers or computed columns write
    std::vector<int> updateColumns;  // the columns `update` sets
    sqlite3_stmt* update = nullptr;
  };
  RowPlan rowPlan_;
  RowPlan& rowPlan(const RowStore& store);
  // Binds the WHERE condition's values from parameter `first` on.
  static void bindRowCondition(sqlite3_stmt* st, int first, const RowStore& store, uint32_t row,
                               const std::vector<int>& compared, const std::vector<Cell>& original);
  // The statement kept for `sql`, reset and without bindings; null when none is kept.
  static sqlite3_stmt* reusable(const QHash<QString, sqlite3_stmt*>& kept, const QString& sql);
  sqlite3* db_ = nullptr;
  // The identity (device, inode) of the file opened, to notice its replacement.
  QByteArray path_;
  bool haveIdentity_ = false;
  quint64 device_ = 0, inode_ = 0;
  bool replaced_ = false;
  bool checkedInTransaction_ = false;
  QHash<QString, sqlite3_stmt*> cache_;
  QHash<QString, sqlite3_stmt*> valueStatements_;
  // The text of the statement given values last and that statement: a loop running one text
  // (the same shared string) again finds it without hashing and comparing the whole text, which
  // for a statement of hundreds of rows costs as much as binding a row.
  QString lastValueSql_;
  sqlite3_stmt* lastValueStatement_ = nullptr;
  // Prepared inserts by table and pattern of filled columns.
  struct InsertPlan {
    sqlite3_stmt* insert = nullptr;
    std::vector<int> cols;       // columns bound, in order
    sqlite3_stmt* readBack = nullptr;
    std::vector<int> readCols;   // columns read back after the insert
  };
  QHash<QByteArray, InsertPlan> inserts_;
  // The plan used last; set again after every addition to inserts_ (which may move entries).
  InsertPlan* lastPlan_ = nullptr;
  QByteArray lastPlanPattern_, insertPattern_;
  QString lastPlanTable_;
  // The columns of a table that a new row may get values of the table's own for (defaults,
  // the row number); every column when an insert trigger may write them.
  struct OwnValues {
    bool anyColumn = false;
    QSet<QString> columns;  // lower case
  };
  OwnValues ownValues(const QString& table) const;
};

// Whole-file operations on SQLite database files, used by first creation, backup and restore.

// Copies the database `sourceFile` into `targetFile` through SQLite's online backup: the copy
// holds one consistent state of the source even while other connections write to it (they
// wait while the copy reads). `targetFile` is created (or overwritten) and synced to disk.
// False with the reason in `error` when the copy cannot be made.
// `progress`, when given, is told the pages copied and the pages of the file as the copy goes
// on (the source is held in one read transaction meanwhile, so the copy is still one state);
// returning false stops the copy (false, `error` says it was cancelled).
using SqliteProgress = std::function<bool(qint64 done, qint64 total)>;
// `waiting`, when given, shows the wait for another seat's lock before the copy begins: called
// at each try with the milliseconds waited, false gives the copy up ("已取消"). The wait counts
// as a whole-file wait without a window does (not while another seat's start is at work); given
// up beside a start that stopped, `error` tells so (SqliteFailureOf).
bool SqliteBackupFile(const QString& sourceFile, const QString& targetFile, QString* error,
                      const SqliteProgress& progress = {},
                      const std::function<bool(qint64 waitedMs)>& waiting = {});

// Empty when PRAGMA integrity_check (or the faster quick_check) finds the file sound; else
// the problems it reports, or why the file cannot be read as a database.
// `progress`, when given, is told about every 100 ms how many bytes of the file the check has
// read so far (an estimate that moves with the work) and the file's size; false stops it.
QString SqliteIntegrityProblem(const QString& file, bool quick = false, const SqliteProgress& progress = {});

// The text search indexes of `file` (its FTS5 tables kept over another table of the file)
// checked against the rows they index; an index that disagrees with them (rows written while
// its triggers were away) is made again from the rows. Empty when done, else why not.
// `progress`, when given, is told the bytes read so far (an estimate) and the file's size, as
// SqliteIntegrityProblem tells them; false stops the work ("已取消").
QString SqliteRebuildStaleTextIndexes(const QString& file, const SqliteProgress& progress = {});

// What a start's check found in a database file. Only a file SQLite can read and finds
// unsound is damaged; a file another seat keeps locked, one the program may not open or write,
// and a folder whose file system refuses locks are other answers, never "damaged".
struct SqliteFileCheck {
  enum Kind {
    Sound,     // read and found sound (a journal a killed writer left was rolled back first)
    Damaged,   // SQLite reads it and finds it unsound, or it is no database at all
    Busy,      // another connection kept its lock longer than the wait allowed
    Stopped,   // the operator gave the wait or the check up
    NoLocks,   // the file system refuses the locks that keep seats apart
    Unusable,  // cannot be opened or written now (permissions, a read-only medium, I/O)
  };
  Kind kind = Sound;
  QString detail;  // SQLite's own words or the check's finding
  // Unusable because the program's layer refused a journal or log beside the file that its
  // connection met (a tool that had the file open ended meanwhile, leaving it): `detail` is the
  // refusal's message. The file's companions are to be judged as at a start.
  bool companionRefused = false;
  bool sound() const { return kind == Sound; }
};

// How often long work on a whole file (the check of the file, the trial of a journal on a copy,
// the keeping of a file as found, the playing of a journal, the upgrade and the reading of the
// stored values) tells its window at most, in milliseconds: often enough that the window turns
// while only a small part of the file was read, however fast the disk.
constexpr qint64 kSqliteWindowTurnMs = 20;

// What whole-file work reports while it waits or works long. `waiting` is called about every
// 50 ms while another connection holds a lock the work needs, with the milliseconds waited;
// `working` about every kSqliteWindowTurnMs of long work, with the milliseconds it has taken.
// Either returning false gives the work up. Without `waiting` a wait ends after ten seconds. `moved` is told, just before each
// call of `working`, how many bytes of the file the check has read so far (an estimate) and the
// file's size.
struct SqliteFileWatch {
  std::function<bool(qint64 waitedMs)> waiting;
  std::function<bool(qint64 workedMs)> working;
  std::function<void(qint64 done, qint64 total)> moved;
};

// The check of a start. The file is opened for writing (never created) so that SQLite first
// rolls back what a writer killed in mid-transaction left in its journal: such a file is
// recovered, not damaged. With `whole`, PRAGMA quick_check reads every page; otherwise the
// header, the schema table and the tables `tables` (those a start reads) are checked, so the
// time does not grow with the office's history. With `everyIndexEntry` a whole check compares
// every index entry with its row too (PRAGMA integrity_check): what a write cut off half-way
// leaves where its journal was not played.
SqliteFileCheck SqliteCheckFile(const QString& file, bool whole, const QStringList& tables,
                                const SqliteFileWatch& watch = {}, bool everyIndexEntry = false);

// While an object lives, the whole-file operations of this thread that meet a lock
// (SqliteMissingSchema and the like) wait through `watch` instead of ten seconds.
// The watch of this thread's SqliteFileWatchScope, or null.
const SqliteFileWatch* SqliteCurrentFileWatch();

// How long a connection waits for a lock another seat holds where no window shows the wait: a
// statement, and the taking of the write lock and a commit (which also wait for the other seats'
// readings to end). Whole-file work without a window waits kSqliteWholeFileWaitMs.
constexpr int kSqliteStatementWaitMs = 5000;
constexpr int kSqliteWriteWaitMs = 30000;
constexpr int kSqliteWholeFileWaitMs = 10000;

// What this seat sees of other seats' starts (the checks and mending of the office's files, which
// hold them as long as the office is large and the computer slow, with the start's window up on
// its seat): none; one at work (its program runs and its work has moved on within
// SqliteBesideStartMostMs); or one that stopped (its program stopped, asleep or cut off from the
// folder, or its work has not moved on for SqliteBesideStartMostMs: hung, or stuck on a tool
// holding a file).
enum class OtherSeatStart { None, AtWork, Stopped };
// Told by the seats (shell/seats.h); until they tell, no seat is taken for starting. The waits
// above do not count the time another seat's start is at work: a clerk's save beside a start waits
// for the start to end however long it takes while the start moves on, and is refused only for a
// lock held as long by a seat at other work, or once the start is seen stopped. A seat in its own start
// waits for the others as before (with its window, or by the bounds), so two starting seats never
// wait for each other without end.
void SetSqliteOtherSeatStarting(std::function<OtherSeatStart()> starting);
// The bound that follows the start's own events: a start whose work has not moved on for
// kSqliteBesideStartMostMs (as this seat saw it) has stopped, and a wait beside it is given up;
// the clerk is told that another seat's start stopped and to try again
// (SqliteFailureText), nothing written. The longest start measured on the benches' office, 1.08
// million bills and 342 MB, took 97 s to the log-in on a loaded machine, and its work tells its
// window of its moves at least every few seconds (docs/speed.md, bench_startup crash): five minutes
// without one are no start at work.
constexpr int kSqliteBesideStartMostMs = 300000;
// This program's bound (kSqliteBesideStartMostMs unless set: a test of a stuck start sets less).
int SqliteBesideStartMostMs();
void SetSqliteBesideStartMostMs(int ms);
// Sets how long the connection `db` waits for another seat's lock where no window shows the
// wait: `boundMs` as above (in place of sqlite3_busy_timeout).
void SqliteWaitForOtherSeats(struct sqlite3* db, int boundMs);
// How a connection's wait for another seat's lock (the taking of the write lock, a commit: a wait
// of kSqliteWriteWaitMs; a statement's reading: kSqliteStatementWaitMs) is shown once it has lasted
// kSqliteWriteWaitShownAfterMs, on the thread that set it: called on SQLite's tries with the milliseconds waited (false: the operator gave the
// wait up, and the statement fails as on its bound), then once with -1 when the wait is over.
// Null (the default, and on other threads): the wait is not shown.
constexpr int kSqliteWriteWaitShownAfterMs = 1000;
void SetSqliteWriteWaitShown(std::function<bool(qint64 waitedMs)> shown);
// Whether a wait's window turns the event loop now (called from inside a statement of a
// connection): no work of a list's timers runs a statement then.
bool SqliteWaitOnShow();
// The one way a connection waits for the write lock (its taking, the commit of what it wrote),
// for the life of the object: `db` waits up to kSqliteWriteWaitMs, shown as
// SetSqliteWriteWaitShown sets, and counts as at work (SqliteWaitsForWriteLock), so that no list
// of the connection reads its rest from the event loop of the window showing the wait. When the
// outermost such wait of the connection ends, a statement's bound holds again. With
// `ownTransactionOnly` nothing is raised for a connection already holding the write lock (a
// statement there takes no lock of its own); a transaction begun without the lock takes it at
// its first write, which waits as the taking of the lock does.
class SqliteWriteLockWait {
 public:
  explicit SqliteWriteLockWait(struct sqlite3* db, bool ownTransactionOnly = false);
  ~SqliteWriteLockWait();
  SqliteWriteLockWait(const SqliteWriteLockWait&) = delete;
  SqliteWriteLockWait& operator=(const SqliteWriteLockWait&) = delete;

 private:
  struct sqlite3* db_;
};
// Shows `seen` each statement `db` begins (its statement and the text SQLite gives, a
// trigger's work too) for the life of the object, through this layer's own statement hook of
// the connection, which stays: the connection's waits and its close are still seen. With
// `ended`, it is shown each statement as it ends too (its counts then hold its whole run). One
// watch of a connection at a time; made and ended on the thread using the connection.
class SqliteStatementWatch {
 public:
  SqliteStatementWatch(struct sqlite3* db, std::function<void(struct sqlite3_stmt*, const char* text)> seen,
                       std::function<void(struct sqlite3_stmt*)> ended = nullptr);
  ~SqliteStatementWatch();
  SqliteStatementWatch(const SqliteStatementWatch&) = delete;
  SqliteStatementWatch& operator=(const SqliteStatementWatch&) = delete;

 private:
  struct sqlite3* db_;
  const void* wait_ = nullptr;
};
// Whether a wait for the write lock (SqliteWriteLockWait) of `db` is under way.
bool SqliteWaitsForWriteLock(struct sqlite3* db);
// Whether the statement `db` runs (or ran last) gave its wait for a lock up beside another
// seat's start (its bound beside a start reached); a statement that asked no wait, false.
bool SqliteWaitGaveUpBesideStart(struct sqlite3* db);
// The time one such wait counts against its bound: all of it but the moments another seat's
// start was at work (looked at on each of SQLite's tries at the lock), and whether it is over.
struct SqliteSeatWaitCount {
  qint64 startedAt = 0, lastTry = 0, counted = 0;
  bool besideStart = false;      // another seat's start was at work during the wait
  bool startStopped = false;     // at the last try another seat's start had stopped
  bool overBesideStart = false;  // the wait ended on its bound beside a start that stopped
  // At SQLite's `tries`-th try of a wait (0 at its first): the milliseconds counted so far.
  qint64 at(int tries);
  // At SQLite's `tries`-th try: whether the wait is over, `boundMs` counted or another seat's
  // start seen stopped (it made no move for its own bound, or its program stopped).
  bool over(int tries, int boundMs);
};

// How the program's whole-file work (a start's checks, the check and mending of a file's own
// objects, a backup's reading) waits for a lock another seat holds, a writer's transaction of
// any length or a restore: while a watch is given (or this thread has a SqliteFileWatchScope,
// when none was), as long as its `waiting` says, so its window shows the wait and the operator
// may give it up (gaveUp()); without one, up to the bound. It must outlive the connection it
// is attached to.
class SqliteSeatWait {
 public:
  explicit SqliteSeatWait(int boundMs) : boundMs_(boundMs) {}
  ~SqliteSeatWait();
  SqliteSeatWait(const SqliteSeatWait&) = delete;
  SqliteSeatWait& operator=(const SqliteSeatWait&) = delete;
  // SqliteFailureOf(db) then tells whether the connection's wait was given up beside a start.
  void attach(struct sqlite3* db, const SqliteFileWatch* watch = nullptr);
  bool gaveUp() const { return gaveUp_; }
  // A wait without a watch that an operator's window shows: `turn` is called at each try (about
  // every 20 ms) while the bound counts as above; false gives the wait up (gaveUp()).
  void showWaitBy(std::function<bool()> turn) { turn_ = std::move(turn); }

 private:
  static int handler(void* context, int count);
  const SqliteFileWatch* watch_ = nullptr;
  std::function<bool()> turn_;
  struct sqlite3* db_ = nullptr;
  int boundMs_;
  SqliteSeatWaitCount count_;  // what a wait without a watch counts against its bound
  qint64 startedAt_ = 0;
  qint64 lastCall_ = -1000;
  bool gaveUp_ = false;
};

// While it lives, the program's readings and checks of `file` on this thread (the start's check
// of the file, the check and upgrade of its own objects, the search for other programs' objects)
// share one connection instead of each opening its own: every open reads and parses the whole
// schema again (its some 150 triggers), a large part of a start. The connection is the program's
// own (read-write, its SQL functions registered): the first sound check of the file hands its own
// over (it has judged what lay beside the file and rolled back a hot journal), or the first loan
// opens it. It holds no lock between loans: another seat sees it as any idle connection. Closed
// when the object ends.
class SqliteSharedConnection {
 public:
  explicit SqliteSharedConnection(const QString& file);
  ~SqliteSharedConnection();
  SqliteSharedConnection(const SqliteSharedConnection&) = delete;
  SqliteSharedConnection& operator=(const SqliteSharedConnection&) = delete;
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// A loan of the connection shared for `file` (SqliteSharedConnection) for one reading or check;
// db() is null outside such a scope, while it is lent already, or when the file cannot be opened:
// the caller then opens its own as before. The borrower attaches its own waits; the loan takes
// them off again and ends a transaction left open, so that the next borrower finds the connection
// as a new one.
class SqliteSharedLoan {
 public:
  explicit SqliteSharedLoan(const QString& file);
  ~SqliteSharedLoan();
  SqliteSharedLoan(const SqliteSharedLoan&) = delete;
  SqliteSharedLoan& operator=(const SqliteSharedLoan&) = delete;
  struct sqlite3* db() const { return db_; }

 private:
  void* shared_ = nullptr;
  struct sqlite3* db_ = nullptr;
};

class SqliteFileWatchScope {
 public:
  explicit SqliteFileWatchScope(const SqliteFileWatch* watch);
  ~SqliteFileWatchScope();
  SqliteFileWatchScope(const SqliteFileWatchScope&) = delete;
  SqliteFileWatchScope& operator=(const SqliteFileWatchScope&) = delete;

 private:
  const SqliteFileWatch* previous_;
};

// Makes `targetFile` a private copy of the database file `sourceFile` as SQLite would read it,
// without ever opening the source through SQLite (a read-only open cannot roll back what a
// killed writer left and calls such a file unreadable; a read-write open would change it).
// The file is copied byte for byte while no writer may commit to it; a rollback journal left
// by a writer that did not finish (NAME-journal, no writer holding it) is copied beside the
// copy, and a write-ahead log (NAME-wal) likewise, each only when it belongs to the file (as
// SqliteJournalMismatch and SqliteLogMismatch judge). The copy is then opened read-write, so that
// SQLite rolls the journal back or plays the log into it, and set to the rollback journal (its
// header says so; no -wal or -shm file stays beside it). False with the reason in `error`
// (Chinese, with SQLite's words) when the copy cannot be made or SQLite cannot recover it.
// A journal or log left unused is told in `told` (Chinese), when given.
bool SqliteRecoveredCopy(const QString& sourceFile, const QString& targetFile, QString* error,
                         const SqliteProgress& progress = {}, QStringList* told = nullptr);

// Copies the file `source` into `target` byte for byte and syncs it; `progress` is told the
// bytes copied. False with the reason (Chinese) in `error`.
bool CopyFileSynced(const QString& source, const QString& target, QString* error, const SqliteProgress& progress = {});

// A Chinese sentence for what SQLite or the system said of a file (no English reaches the
// operator); `detail` is SQLite's message or an errno text.
QString ChineseFileProblem(const QString& detail);
// `text` with what follows its last "：" (or all of it) put in Chinese by ChineseFileProblem
// when that part holds English words; names of tables and columns stay as they are.
QString WithoutEnglish(const QString& text);

// The rollback journal beside a database file (NAME-journal) is played by SQLite into whatever
// file bears the name when it is next opened. A journal belongs to its file when what it holds
// agrees with the file's header: its page size; its copy of page 1 (the page as it was before
// the interrupted write) equal to the file's first page, or that page as the interrupted
// commit wrote it (the change counter one higher, the rest of the fixed header the same); and
// without page 1, the page count it noted before the write equal to the header's. Where that
// cannot decide (no page 1 in the journal; a first page torn by a power cut, its header the
// journal's or none) the journal belongs only when, played into a copy, it gives a sound
// database agreeing with it. A journal of another page size belongs only when the file's header
// is its page 1 rewritten with the new size by the interrupted commit (a rebuild of the file).
// A journal beside a missing or empty file belongs to none.
//
// The write-ahead log (NAME-wal) is played likewise, whatever mode the file's header names. It
// belongs to its file when the file's header says log mode, the page sizes agree, and its
// committed frames agree with the header: the copies of page 1 it holds are the pages the file's
// page 1 came from or went to (the same change counter as one of them, or one lower than the
// first; the rest of the fixed header the same), and the commits before its first page 1 name
// the page count of the header. A log beside a missing or empty file belongs to none.
struct SqliteStrayJournal {
  QString companion;       // the file judged: NAME-journal, or NAME-wal
  bool log = false;        // it is the write-ahead log
  bool setAside = false;   // it is not the file's own and was renamed to `kept`
  bool busy = false;       // another connection is at work on it: not judged
  bool stopped = false;    // its trial on a copy was given up (the watch said so): not judged, left as it was
  bool missingFile = false;  // there is no (or an empty) database file beside it
  bool unproved = false;     // it carries no proof of the program's (another program's journal or a log)
  QString kept;            // where it lies now
  QString keptFile;        // a log, or another program's journal, that changes the file: where the file as found
                           // was kept (synced) before it was played (a journal is played at once)
  QString why;             // what told it from the file's own (Chinese)
  QString error;           // it should go aside but could not be renamed (Chinese)
  bool notKept = false;    // another program's journal of this file, to be played once the file as found was kept,
                           // which could not be kept (`why` says why): set aside instead, or (`error`) left as found
  QString playError;       // the file as found was kept (`keptFile`), but the journal could not be played (Chinese)
};
// The layer (SQLite VFS) every connection of the program opens its database files through: each
// commit stamps the file's first page with a new random number (header bytes 72–79, unused by
// SQLite), and each journal's first header carries the proof of the file and state it was
// written for (sqliteownvfs.cpp). Returns the name to give sqlite3_open_v2.
const char* SqliteOwnVfs();
// Who a file is: device, inode and, where the file system keeps it, birth time.
struct SqliteFileIdentity {
  bool known = false;
  quint64 device = 0, inode = 0;
  qint64 bornSeconds = 0;
  quint32 bornNanoseconds = 0;
};
SqliteFileIdentity SqliteIdentityOf(const QString& file);
// How the files are seen from this computer, by every identity the layer and the judge take: a
// network folder shows another computer's files under device and inode numbers of its own (and
// often without birth times). Null: as the system gives them. Tests stand for such a folder here.
using SqliteIdentitySeen = SqliteFileIdentity (*)(const SqliteFileIdentity& asTheSystemGives);
void SetSqliteIdentitySeen(SqliteIdentitySeen seen);
// What a journal written through SqliteOwnVfs() says of its file: who it was, the stamp it had
// before the write and the one the write gives it. `present` is false for another program's.
struct SqliteJournalProof {
  bool present = false;
  SqliteFileIdentity file;
  quint64 before = 0, after = 0;
  quint64 journalInode = 0;  // the journal's own inode as it was written
};
SqliteJournalProof SqliteReadJournalProof(const QString& journal);
// The stamp in a database file's header (its first 100 bytes or more).
quint64 SqliteFileStamp(const QByteArray& header);
// Whether the main database of `db` (opened through SqliteOwnVfs()) took a commit of another
// program since its values were last read into their stored forms, as its header shows: the layer
// notes SQLite's change counter in header bytes 80–83 with each commit of the program only while
// the two agree. Read inside the caller's transaction.
bool SqliteCommittedElsewhereSince(sqlite3* db);
// While it lives, the commit on this thread of the main database of `db` follows a reading of its
// values into their stored forms: the layer notes its counter, and the file agrees again.
class SqliteValuesReadScope {
 public:
  explicit SqliteValuesReadScope(sqlite3* db);
  ~SqliteValuesReadScope();
  SqliteValuesReadScope(const SqliteValuesReadScope&) = delete;
  SqliteValuesReadScope& operator=(const SqliteValuesReadScope&) = delete;

 private:
  std::string path_;
  const std::string* previous_;
};
// Where in a database file the bytes SQLite's locks use begin (the same on every system SQLite
// runs on); the page holding them is never written.
inline constexpr qint64 kSqliteLockBytes = 0x40000000;
// Why the journal `journal` does not belong to the database file `file`; empty when it does or
// when SQLite would play nothing of it. A journal written through SqliteOwnVfs() belongs when its
// proof names the file (inode and birth time) and the file's stamp is one of the two it records.
// Another program's journal belongs when playing it would change nothing, or when nothing tells
// it from the file's own: its page 1 carries the file's stamp (a stamp of the file other than zero
// and other than the journal's: another state), and the file's first page, or, where that cannot
// decide (no page 1 in the journal, a torn first page, a page size of its own), the journal played
// into a copy kept in memory over the file (neither file changes), gives a sound database
// (PRAGMA integrity_check) whose header agrees; the reason is what told it apart. That work moves
// the thread's SqliteFileWatchScope; given up there, `*stopped` is set and nothing is judged.
// `owner` is the file the journal's proof must name, when `file` is a copy of it made with the
// journal (as a restore copies a backup and its journal); empty: `file` itself.
// Another program's journal of this very file in this state (no proof; its page 1 carries the
// file's stamp and agrees with the header, or, without page 1, it plays soundly into a copy) is
// the file's own, as SQLite would take it; one that would change the file is played only once
// the file as found is kept: with `keepFirst` given, the verdict is then empty and `*keepFirst`
// set; without it, such a journal is not the file's (the reason says the file must be kept).
QString SqliteJournalMismatch(const QString& file, const QString& journal, bool* stopped = nullptr, const QString& owner = QString(),
                              bool* keepFirst = nullptr);
// What a connection meeting a hot journal beside `file` is told before SQLite plays it: empty
// when the journal may be played (SqliteJournalMismatch finds it the file's own, a journal that
// changes the file without proof only while this thread's SqliteJournalJudged names the file),
// else why not (Chinese). Called by the program's own layer at the moment SQLite would roll the
// journal back, under its exclusive lock; the connection's statement then fails.
QString SqliteJournalRefusal(const QString& file, const QString& journal);
// The same for a write-ahead log beside `file` (NAME-wal) that a connection is about to read in
// (SQLite reads a log beside any file of its name): empty when SqliteLogMismatch finds it the
// file's and it changes nothing, or it is the log this process kept the file as found for
// (SqliteLogKeptFor) or this thread's SqliteJournalJudged names the file; else why not (Chinese).
// Called by the program's own layer as SQLite reads the log's header to take it in.
QString SqliteLogRefusal(const QString& file, const QString& wal);
// Records the Chinese message for a statement that would have written a log beside `file` (the
// program writes none; the file was switched to log mode by another tool while it was open).
void SqliteLogWriteRefusal(const QString& file);
// The result code the program's layer fails a read or write with where it refused a journal or
// log (SQLITE_IOERR with a sub-code of its own, which SQLite passes to the statement as given):
// only a statement failed with it was refused, never one that met a disk error of its own.
constexpr int kSqliteRefusedByJudge = 10 /* SQLITE_IOERR */ | (0x7e << 8);
// The file as found was kept beside it for the log `wal` (SqliteSetAsideStrayCompanions): a
// connection of this process may read that log in while neither file changed.
void SqliteLogKeptFor(const QString& file, const QString& wal);
// The Chinese message a connection whose statement met a journal it would not play gives the
// clerk, for the file `file` (the last refusal there); empty when none was refused.
QString SqliteRefusedJournalMessage(const QString& file);
// The message above where the last failure of the connection `db` was the layer's refusal of a
// journal or log beside one of its files (kSqliteRefusedByJudge); empty for any other failure,
// a disk error on the same file after a refusal included.
QString SqliteRefusedJournalOf(struct sqlite3* db);
// While an object lives, this thread has judged the journal beside `file` itself (and kept the
// file as found where that was needed): a connection of the thread plays it.
class SqliteJournalJudged {
 public:
  explicit SqliteJournalJudged(const QString& file);
  ~SqliteJournalJudged();
  SqliteJournalJudged(const SqliteJournalJudged&) = delete;
  SqliteJournalJudged& operator=(const SqliteJournalJudged&) = delete;

 private:
  QString previous_;
};
// Why the write-ahead log `wal` does not belong to `file`; empty when it does or when SQLite
// would play nothing of it. A log carries no proof: beyond its agreeing with the file's header, one
// that would change the file belongs only when the file read through it on a copy kept in memory
// (neither file changes) is a sound database (PRAGMA integrity_check); `*changes` is then set, and
// the file as found must be kept before the log is played. Given up through the thread's
// SqliteFileWatchScope, `*stopped` is set and nothing is judged.
QString SqliteLogMismatch(const QString& file, const QString& wal, bool* changes = nullptr, bool* stopped = nullptr);
// Judges the journal and the log beside `file` while no other connection is at work on them (the
// locks SQLite itself takes to roll a journal back or to open a log), and renames each that does
// not belong to NAME-journal-STAMP or NAME-wal-STAMP (STAMP the date and time yyyyMMdd-HHmmss
// of now when not given; -2, -3 … added when the name is taken). Another program's journal of the
// file that changes it is played at once, once the file as found is copied beside it
// (NAME-日志前-STAMP.SUFFIX, synced with its folder); while that copy is made the thread's
// SqliteFileWatchScope is told and may give it up (the journal then stays unplayed).
// One entry for each that was set aside, kept the file and played, could not be, or was left to
// the connection at work.
QVector<SqliteStrayJournal> SqliteSetAsideStrayCompanions(const QString& file, QString stamp = QString());
// Told on this thread just before SqliteSetAsideStrayCompanions changes what lies beside `file`
// for good: a companion renamed (`planned.setAside`, `planned.kept` its new name) or played once
// the file as found was kept (`planned.keptFile`). `planned` is what the call will report of it.
// Whoever tells of such a change writes its notice down first: a kill right after the change
// then cannot leave it untold. Returns the hook it replaces.
using SqliteStrayChange = std::function<void(const QString& file, const SqliteStrayJournal& planned)>;
SqliteStrayChange SetSqliteStrayChangeHook(SqliteStrayChange hook);

// Renames `from` to `to` in one step only where `to` is free, never over another file and never
// by copying: false otherwise, with errno set (ENOENT: `from` is gone, EEXIST: `to` is taken).
bool RenameWhereFree(const QString& from, const QString& to);
// The system's reason `error` (an errno) for a failed file operation, in Chinese.
QString FileErrorText(int error);

// While an object lives, this process alone changes what lies under the database name `file`
// and beside it: a journal or log judged and set aside, a damaged file set aside, a new file
// given the name. Whoever judges and changes those holds it for both, so two seats starting at
// once never act on what the other has already changed, and a file created under the name is
// never taken for a missing one. It is a lock on one byte (the name's own) of the file set by
// SetSqliteNameLockFile; taken again within the process it is shared. A wait for another
// process's is reported through this thread's SqliteFileWatchScope (`waiting`, which may give
// it up), else it ends after ten seconds: held() is then false. Until a lock file is set, or
// where it takes no lock, no other seat can be kept apart and it counts as held at once.
void SetSqliteNameLockFile(const QString& file);
class SqliteNameLock {
 public:
  explicit SqliteNameLock(const QString& file);
  ~SqliteNameLock();
  SqliteNameLock(const SqliteNameLock&) = delete;
  SqliteNameLock& operator=(const SqliteNameLock&) = delete;
  bool held() const { return held_; }
  bool stopped() const { return stopped_; }  // the wait was given up through the watch

 private:
  qint64 byte_ = -1;  // the byte held by this object's process, -1: none
  bool held_ = false;
  bool stopped_ = false;
};

// Sets a database file in write-ahead-log mode back to the rollback journal; SQLite first plays
// the log into the file, so nothing of it is lost. Waits through `watch` while another
// connection has the file open in log mode. Sound when the file is (now) in rollback mode,
// Busy or Stopped when the wait was given up, Unusable with a Chinese reason otherwise.
SqliteFileCheck SqliteLeaveLogMode(const QString& file, const SqliteFileWatch& watch = {});

// True when a journal that a writer left lies beside the file (NAME-journal, not empty): until
// SQLite has rolled it back, the file's own bytes (its header too, which a power cut may have
// left half written) say nothing of what the file holds.
bool SqliteJournalBeside(const QString& file);

// The journal mode a database file's header gives it: "rollback", "wal", or empty when the
// file cannot be read or has no SQLite header.
QString SqliteHeaderJournalMode(const QString& file);

// The user version (PRAGMA user_version) a database file's header holds; -1 when the file
// cannot be read or has no SQLite header.
int SqliteHeaderUserVersion(const QString& file);

// The schema objects of the file that `schemaScript` does not make: tables, views, triggers
// and indexes it does not create, indexes, triggers and views of the script's names defined
// otherwise (a definition is compared whole, as SQLite reads it: a unique index made plain, a
// condition added, other columns), columns of another type, default or key, and constraints the
// script's tables do not have. `olderDefinitions` are CREATE texts an earlier release made
// under one of the script's names and that the upgrade may keep (see UpgradeKeptDefinitions);
// such an object is accepted only as written there. Each finding as a short Chinese
// description; empty when the file holds only what the script makes (columns it lacks are
// SqliteMissingSchema's). A file that cannot be read gives one entry.
QStringList SqliteForeignSchema(const QString& file, const QString& schemaScript,
                                const QStringList& olderDefinitions = QStringList());

// A definition (a CREATE text) as the words SQLite reads from it: comments and spacing left
// out, names and key words in lower case (a quoted name as the bare name), texts kept exactly.
// Two definitions with the same words make the same object; every comparison of an object
// with the script's (the restore's, the start's check of the file's own objects) uses this.
QStringList SqliteDefinitionWords(const QString& sql);

// Whether two definitions make the same object: the same text, or the same words
// (SqliteDefinitionWords). Every comparison of a definition with another goes through this; a file
// that holds the script's objects holds their very texts, which are then not read word by word.
bool SqliteSameDefinition(const QString& a, const QString& b);

// Drops from the database file every table, view, trigger and index of a name `schemaScript`
// does not make (what SqliteForeignSchema calls "多出的…", another tool's work), in one
// transaction, and gives each as "表 NAME", "索引 NAME" and the like; nothing else changes. An
// object of the script's name defined otherwise stays. A virtual table of a module SQLite does
// not know loses only its schema entry (its own tables are dropped as foreign). Empty when
// there is nothing to drop; when the file cannot be read or a drop fails nothing is dropped,
// nothing is given and `error` holds the reason.
QStringList SqliteDropForeignObjects(const QString& file, const QString& schemaScript, QString* error);

// The virtual tables of the file (the text search indexes) compared by their whole definition
// with the script's (module, tokenizer, content options, columns), and the settings their own
// tables keep (NAME_config) with those of a new index. Read without constructing a virtual
// table, so an index of a module or tokenizer SQLite does not know is named too. Each finding
// as a short Chinese description; a file that cannot be read gives one entry.
QStringList SqliteForeignVirtualTables(const QString& file, const QString& schemaScript);

// What SqliteForeignVirtualTables finds, then what SqliteForeignSchema finds that it did not, from
// one reading of the file's schema and the script's.
QStringList SqliteForeignObjects(const QString& file, const QString& schemaScript,
                                 const QStringList& olderDefinitions = QStringList());
// The same with the script `scriptFor` gives for the file once it is open (null: it could not be
// opened), read on the connection that reads the file's schema.
QStringList SqliteForeignObjects(const QString& file, const std::function<QString(sqlite3*)>& scriptFor,
                                 const QStringList& olderDefinitions = QStringList());

// The indexes, triggers and views that `schemaScript` creates and the database file lacks,
// each as "索引 NAME" and the like; empty when the file has them all. A file that cannot be
// read gives one entry.
QStringList SqliteMissingObjects(const QString& file, const QString& schemaScript);

// Makes `db`, a new connection to an empty in-memory database with the program's SQL functions
// registered, hold what the schema script `script` makes, as running it there does. A script runs
// once a process for each text; each later database is a copy of the pages it made (a start
// compares the files with what their scripts make several times, and running the main
// database's script was most of that). A script that may leave something outside the pages (a
// TEMP object, a PRAGMA) runs every time. False, with SQLite's message in `error`, when the
// script fails: `db` then holds what it made before it failed.
bool SqliteRunSchemaScript(struct sqlite3* db, const QByteArray& script, QString* error);
// The database `script` makes (SqliteRunSchemaScript), kept open for the rest of the process
// and only read: the schema every check of a file against its script compares it with. One a
// process for each of the first few script texts, shared by every thread (its calls serialized).
// Null when the script fails or that many are kept already: the caller makes its own database,
// and hears the failure there.
struct sqlite3* SqliteScriptDatabase(const QByteArray& script);
// Whether a schema script may make objects outside the main database (CREATE TEMP ..., an
// object named temp.x): a script without the words TEMP and TEMPORARY makes none.
bool SqliteScriptMakesTempObjects(const QString& script);

// The tables and columns that `schemaScript` creates and the database file lacks, as
// "表" or "表.列" texts; empty when the file has them all. A file that cannot be read gives
// one entry with the reason.
QStringList SqliteMissingSchema(const QString& file, const QString& schemaScript);

// The bytes this process has read through the system so far; -1 when the system does not say.
qint64 SqliteBytesReadSoFar();

// Flushes a file (or a folder's entries) to disk; false when it cannot be done.
bool SyncToDisk(const QString& path);
