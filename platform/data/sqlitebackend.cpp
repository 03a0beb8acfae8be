#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"
#include "platform/data/sqlitecommits.h"
#include "platform/data/sqlitekeyset.h"

#include <sqlite3.h>

#include <optional>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "platform/data/jet.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "platform/textmemo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <cerrno>
#include <cstring>

namespace {

// Texts and blobs are bound in place: the pool of the store never moves its bytes, and each
// statement that binds cells binds all of its values again (or clears them) before it runs
// again, so SQLite needs no copy of its own.
// `written`: the value goes into the file (a text the file cannot keep whole is refused), else it
// is only compared with what the row holds (a row's text as another tool stored it).
void bindCell(sqlite3_stmt* st, int i, const RowStore& store, Cell c, bool written = true) {
  switch (c.tag) {
    case ctNull: sqlite3_bind_null(st, i); break;
    case ctInt: sqlite3_bind_int64(st, i, c.asInt()); break;
    case ctReal: sqlite3_bind_double(st, i, c.asReal()); break;
    // Money is stored as the double nearest to the exact amount (division is correctly rounded).
    case ctMoney:
      if (written) CheckStorableMoney(c.asInt());
      sqlite3_bind_double(st, i, double(c.asInt()) / 10000.0);
      break;
    case ctText: {
      uint32_t n;
      const char* p = store.bytes(c, n);
      if (written) CheckStorableText(p, n);
      sqlite3_bind_text(st, i, p, int(n), SQLITE_STATIC);
      break;
    }
    case ctBlob: {
      uint32_t n;
      const char* p = store.bytes(c, n);
      sqlite3_bind_blob(st, i, p, int(n), SQLITE_STATIC);
      break;
    }
  }
}

// Room for the UTF-8 bytes of the texts a statement is given for one run: blocks that never move
// once made, so each text is bound in place (SQLITE_STATIC) where a memory of its own a value (an
// allocation and a release through SQLite's allocator, a bill row's texts some seventeen of them)
// cost a statement of many rows a good part of its binding. Whoever binds into it clears the
// statement's bindings before it goes.
class BoundTexts {
 public:
  // `most` bytes that stay where they are while this lives; keep(used) gives the rest back.
  unsigned char* room(size_t most) {
    if (blocks_.empty() || left_ < most) {
      const size_t size = std::max(kBlock, most);
      blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
      next_ = blocks_.back().get();
      left_ = size;
    }
    return next_;
  }
  void keep(size_t used) {
    next_ += used;
    left_ -= used;
  }

 private:
  static constexpr size_t kBlock = size_t(64) << 10;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  unsigned char* next_ = nullptr;
  size_t left_ = 0;
};

// Binds `text` as UTF-8, written once: into `in` when given (bound in place), else into memory
// SQLite takes over (and frees), where QString::toUtf8 and a copy of its bytes by SQLite took two
// allocations and two passes a value: the bytes toUtf8 gives, an unpaired surrogate written as '?'
// as it writes one. A text holding a nought byte is refused as before.
void bindText(sqlite3_stmt* st, int i, QStringView text, BoundTexts* in = nullptr) {
  const size_t most = size_t(text.size()) * 3 + 1;
  if (in) {
    unsigned char* const out = in->room(most);
    const auto size = uint32_t(WriteUtf8(text, out) - out);
    CheckStorableText(reinterpret_cast<const char*>(out), size);
    in->keep(size);
    sqlite3_bind_text64(st, i, reinterpret_cast<const char*>(out), size, SQLITE_STATIC, SQLITE_UTF8);
    return;
  }
  auto* out = static_cast<unsigned char*>(sqlite3_malloc64(most));
  if (!out) throw std::bad_alloc();
  unsigned char* const p = WriteUtf8(text, out);
  const auto size = uint32_t(p - out);
  try {
    CheckStorableText(reinterpret_cast<const char*>(out), size);
  } catch (...) {
    sqlite3_free(out);
    throw;
  }
  sqlite3_bind_text64(st, i, reinterpret_cast<const char*>(out), size, sqlite3_free, SQLITE_UTF8);
}

void bindVariant(sqlite3_stmt* st, int i, const Variant& v, BoundTexts* texts = nullptr) {
  switch (v.type()) {
    case Variant::Empty: case Variant::Null: sqlite3_bind_null(st, i); break;
    case Variant::Bool: sqlite3_bind_int(st, i, v.toBool() ? 1 : 0); break;
    case Variant::Byte: case Variant::Int: case Variant::Int64: sqlite3_bind_int64(st, i, v.toInt64()); break;
    case Variant::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
    case Variant::Currency:
      CheckStorableMoney(v.toMoney().units());
      sqlite3_bind_double(st, i, double(v.toMoney().units()) / 10000.0);
      break;
    case Variant::DateTime: bindText(st, i, JetDateText(v.toDateTime()), texts); break;
    default: bindText(st, i, v.toString(), texts); break;
  }
}

Cell readCell(sqlite3_stmt* st, int i, RowStore& store) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Cell::fromInt(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return Cell::fromReal(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return store.makeBytes(p, size_t(sqlite3_column_bytes(st, i)), ctText);
    }
    case SQLITE_BLOB: {
      const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      return store.makeBytes(p, size_t(sqlite3_column_bytes(st, i)), ctBlob);
    }
    default: return Cell{};
  }
}

}  // namespace

void BindSqliteValue(sqlite3_stmt* statement, int index, const Variant& value) { bindVariant(statement, index, value); }

namespace {

// Steps `st` and appends its rows to `store` (`withRowId`: the first column is the row's
// identity), at most `limit` of them when `limit` >= 0. Returns SQLITE_ROW when it stopped at
// the limit, else what the last step returned. Columns without a declared type (`computed`)
// may carry sums beyond what a double holds as exact decimal text (ExactMoneyText): such a
// value is read as money and its column marked in `exactMoney`. A row whose identity is in
// `skip` is stepped over (counted, not kept).
int readRows(sqlite3_stmt* st, RowStore& store, bool withRowId, const std::vector<char>& computed,
             std::vector<char>& exactMoney, int limit, const std::unordered_set<int64_t>* skip = nullptr) {
  const int off = withRowId ? 1 : 0;
  const int n = store.columnCount();
  int read = 0;
  int rc = SQLITE_ROW;
  while (limit < 0 || read < limit) {
    rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) return rc;
    ++read;
    if (skip && skip->count(sqlite3_column_int64(st, 0))) continue;
    uint32_t row = store.addRow();
    if (withRowId) store.rowIds.push_back(sqlite3_column_int64(st, 0));
    for (int i = 0; i < n; ++i) {
      int ct = sqlite3_column_type(st, i + off);
      if (ct == SQLITE_NULL) continue;
      if (ct == SQLITE_TEXT && computed[size_t(i)]) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i + off));
        if (auto units = ReadExactMoneyText(p, sqlite3_column_bytes(st, i + off))) {
          store.set(row, i, Cell::fromMoney(*units));
          exactMoney[size_t(i)] = 1;
          continue;
        }
      }
      store.set(row, i, readCell(st, i + off, store));
    }
  }
  return rc;
}

}  // namespace

namespace {
// A write outside a transaction is its own transaction: it waits for other seats' readings to
// end as long as the taking of the write lock and a commit do, not only a statement's wait.
constexpr int kWriteWaitMs = kSqliteWriteWaitMs;
constexpr int kStatementWaitMs = kSqliteStatementWaitMs;

// Ends a transaction a result read or written in parts began for itself: its parts are kept (rolled
// back instead when the commit fails, so that the connection is never left inside it).
void EndPartsTransaction(sqlite3* db) {
  if (sqlite3_get_autocommit(db)) return;
  int rc;
  {
    const SqliteWriteLockWait wait(db);
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}
}  // namespace

namespace {
// A part's rows are as many as take between kPartMs and twice that to read (SqlitePartRows).
constexpr qint64 kPartMs = 50;
constexpr int kFewestPartRows = 200;
constexpr int kFirstPartRows = 2000;
}  // namespace

SqlitePartRows::SqlitePartRows(int most) : SqlitePartRows(kFirstPartRows, kFewestPartRows, most) {}

SqlitePartRows::SqlitePartRows(int first, int fewest, int most)
    : rows_(std::max(1, std::min(first, most))), fewest_(std::max(1, std::min(fewest, most))), most_(std::max(1, most)) {}

void SqlitePartRows::took(int asked, qint64 ms) {
  if (asked >= rows_ && ms < kPartMs) rows_ = std::min(rows_ * 2, most_);
  else if (ms > kPartMs * 2) rows_ = std::max(rows_ / 2, fewest_);
}

int SqliteBackend::MostPartRows = 1 << 20;

// The rest of a result whose first rows queryFirst read (a plain select of one table whose
// order its keys continue, SqliteKeysetOrder): read in parts, each a statement of its own over
// the rows after the last row read, in a short transaction of its own, so that no statement
// stays open between the parts and a list read on in idle moments keeps the other seats from
// committing for one part at most. A part that finds another connection's commit since the
// first part tells the owner once (changedWhileRead): the parts then read different states of
// the office.
class SqlitePendingRows : public PendingRows {
 public:
  SqlitePendingRows(SqliteBackend* be, RowStore& store, SqliteKeysetOrder order, std::vector<Variant> params, int ownParameters)
      : be_(be),
        store_(store),
        order_(std::move(order)),
        params_(std::move(params)),
        ownParameters_(ownParameters),
        none_(size_t(store.columnCount()), 0) {
    be_->pending_.push_back(this);
  }
  ~SqlitePendingRows() override {
    forget();
    let();
  }
  bool readMore(int rows) override {
    if (rows == 0) return !done_;
    int left = rows;
    while (!done_) {
      const int limit = left < 0 ? partRows_.rows() : std::min(left, partRows_.rows());
      const uint32_t before = store_.rowCount();
      readPart(limit);
      if (left > 0) left = std::max(0, left - int(store_.rowCount() - before));
      if (left == 0) break;
    }
    return !done_;
  }
  bool connectionBusy() const override { return !done_ && be_->connectionAtWork(); }
  int rowsAtATime() const override { return partRows_.rows(); }
  QStringList changedKinds() const override { return state_.kinds(); }
  // Ends the result: nothing more is read. Once only: the connection may be gone after it let
  // the result go on its closing.
  void let() {
    done_ = true;
    if (!listed_) return;
    listed_ = false;
    auto& list = be_->pending_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  // Reads the next part: at most `limit` rows after the last row read (every row left when
  // `limit` < 0). At the end of the rows the result is done.
  void readPart(int limit) {
    sqlite3* db = be_->db_;
    const bool own = sqlite3_get_autocommit(db) != 0;
    bool changedNow = false;
    sqlite3_stmt* st = nullptr;
    QElapsedTimer timer;
    timer.start();
    try {
      if (own) {
        if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) be_->fail();
        be_->afterBegin();
        // Read first, so that every database the part reads is held from here to its end.
        if (!reads_) reads_ = SqliteStatementsRead(db, {order_.First()});
        changedNow = state_.note(ReadSqliteCommitMarks(db), *reads_);
      }
      // Once another connection committed, a row read already may have moved past the last row
      // read: the list keeps it once, as it was read.
      if (state_.changed() && !readIds_) readIds_.emplace(store_.rowIds.begin(), store_.rowIds.end());
      std::vector<bool> nulls;
      for (sqlite3_value* v : last_) nulls.push_back(sqlite3_value_type(v) == SQLITE_NULL);
      st = be_->prepare(nullsNext_       ? order_.NullsOfFirstKey(limit)
                        : last_.empty() ? order_.First() + (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString())
                                        : order_.After(nulls, ownParameters_ + 1, limit));
      for (size_t i = 0; i < params_.size() && int(i) < ownParameters_; ++i) BindSqliteValue(st, int(i) + 1, params_[i]);
      if (!nullsNext_)
        for (size_t i = 0; i < last_.size(); ++i) sqlite3_bind_value(st, ownParameters_ + 1 + int(i), last_[i]);
      int rc;
      {
        const SqliteBackend::Stepping stepping(be_);
        std::vector<char> exactMoney(none_.size(), 0);
        const uint32_t before = store_.rowCount();
        rc = readRows(st, store_, true, none_, exactMoney, limit, readIds_ ? &*readIds_ : nullptr);
        if (readIds_) readIds_->insert(store_.rowIds.begin() + before, store_.rowIds.end());
      }
      if (rc == SQLITE_ROW) {
        // Where the next part starts: the keys of the last row read, as the file holds them.
        forget();
        for (const SqliteKeysetOrder::Key& key : order_.keys) last_.push_back(sqlite3_value_dup(sqlite3_column_value(st, key.column)));
        nullsNext_ = false;
      } else if (rc == SQLITE_DONE) {
        // In a descending order the rows whose first key is NULL come last, after the others.
        if (order_.keys[0].descending && !nullsNext_ && !last_.empty() && sqlite3_value_type(last_[0]) != SQLITE_NULL) nullsNext_ = true;
        else done_ = true;
      } else {
        be_->fail();
      }
      sqlite3_finalize(st);
      st = nullptr;
      if (own) EndPartsTransaction(db);
    } catch (...) {
      if (st) sqlite3_finalize(st);
      if (own) EndPartsTransaction(db);
      let();
      throw;
    }
    if (done_) let();
    // The next part between kPartMs and twice that long.
    partRows_.took(limit, timer.elapsed());
    // Told after the part's transaction has ended.
    if (changedNow && changedWhileRead) changedWhileRead();
  }

 private:
  void forget() {
    for (sqlite3_value* v : last_) sqlite3_value_free(v);
    last_.clear();
  }
  SqliteBackend* be_;
  RowStore& store_;
  SqliteKeysetOrder order_;
  std::vector<Variant> params_;
  int ownParameters_;
  std::vector<sqlite3_value*> last_;
  SqlitePartsState state_;
  std::optional<SqliteReads> reads_;  // what the parts read, told at the first
  // The identities of the rows read, kept once the parts found another connection's commit.
  std::optional<std::unordered_set<int64_t>> readIds_;
  SqlitePartRows partRows_{SqliteBackend::MostPartRows};
  bool done_ = false;
  // The next part reads the rows whose first key is NULL (a descending order's last).
  bool nullsNext_ = false;
  bool listed_ = true;  // in the connection's list of results read in part
  // Every column has a declared type (queryFirst reads in part only then).
  std::vector<char> none_;
};

// A result written while it is read (queryGrowing): one statement over the rows after the last
// rowid read, stepped to its end, reset, the next part written, and stepped again. Each part is
// written in a short transaction of its own (SqliteBackend::writePart): what it reads (an
// attached database too) is read, and held from the other seats' commits, only while that part
// is written. A part that finds another connection's commit since the first part, to a table
// the parts read, tells the result's owner once (`changed`, with the kinds of data it changed):
// the parts then read different states. Any other statement of the connection first reads the
// result to its end.
class SqliteGrowingRows : public PendingRows {
 public:
  SqliteGrowingRows(SqliteBackend* be, sqlite3_stmt* st, RowStore& store, std::function<bool()> writeMore,
                    std::function<void(const QStringList&)> changed, QString list)
      : be_(be),
        list_(std::move(list)),
        st_(st),
        store_(store),
        writeMore_(std::move(writeMore)),
        changed_(std::move(changed)),
        none_(size_t(store.columnCount()), 0) {
    be_->growing_.push_back(this);
    be_->listWriting(list_);
  }
  ~SqliteGrowingRows() override {
    // Let go before its end (the list closed): the table still gets every row, so that a later
    // reading of it (the list in another order, a print) finds them all. A change found then
    // is told all the same: those rows are of more than one state (an owner gone asks nothing).
    if (st_) {
      try {
        while (writeMore_ && writeNext()) {
        }
      } catch (...) {
      }
    }
    let();
  }
  // Reads the first `rows` rows (writing parts while the rows written are all read); false when
  // every part was written and read.
  bool readMore(int rows) override {
    int left = rows;
    while (st_) {
      const uint32_t before = store_.rowCount();
      int rc;
      {
        const SqliteBackend::Stepping stepping(be_);
        std::vector<char> exactMoney(none_.size(), 0);
        rc = readRows(st_, store_, true, none_, exactMoney, left);
      }
      if (left > 0) left -= int(store_.rowCount() - before);
      if (rc == SQLITE_ROW) return true;
      if (rc != SQLITE_DONE) {
        const QString message = be_->replaced_ ? SqliteBackend::ReplacedFileMessage() : be_->errorText();
        let();
        throw EDatabaseError(message);
      }
      // Every row written so far is read: the statement lets its reading go, the next part is
      // written with no statement of this result open, and the reading goes on after the last row.
      sqlite3_reset(st_);
      bool wrote = false;
      try {
        wrote = writeMore_ && writeNext();
      } catch (const Exception& e) {
        let();
        // The clerk asked for the list (its rest, a print, an export): it cannot be given whole.
        throw EDatabaseError(ListNotWholeMessage() + QStringLiteral("\n（") + e.message() + QStringLiteral("）"));
      } catch (...) {
        let();
        throw;
      }
      if (!wrote) {
        let();
        return false;
      }
      const int after = sqlite3_bind_parameter_count(st_);
      sqlite3_bind_int64(st_, after, store_.rowIds.empty() ? std::numeric_limits<sqlite3_int64>::min() : store_.rowIds.back());
      if (left == 0) return true;
    }
    return false;
  }
  bool connectionBusy() const override { return be_->connectionAtWork() || writing_; }
  void abandon() override { let(); }
  bool writing() const override { return st_ && writeMore_; }
  // Ends the result: nothing more is written or read. The parts written are kept (a part whose
  // statement failed was undone by itself), then the writer goes (it may let go of what its
  // parts read, as a detach of an attached database). A table left with part of the lines is
  // known as such from here on (SqliteListsNotWrittenWhole).
  void let() {
    std::function<bool()> writer = std::move(writeMore_);
    writeMore_ = nullptr;
    if (st_) {
      sqlite3_finalize(st_);
      st_ = nullptr;
      auto& list = be_->growing_;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
      be_->listWritten(list_, whole_);
    }
    writer = nullptr;
  }

 private:
  // Writes the next part, out of the connection's list meanwhile: the writing's own statements
  // must not ask this result for its rest.
  bool writeNext() {
    auto& list = be_->growing_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    writing_ = true;
    struct Back {
      SqliteGrowingRows* self;
      ~Back() {
        self->writing_ = false;
        if (self->st_) self->be_->growing_.push_back(self);
      }
    } back{this};
    bool changedNow = false;
    const bool wrote = be_->writePart(writeMore_, state_, reads_, changedNow);
    // The writer found nothing left: every line is in the table.
    if (!wrote) whole_ = true;
    // Told after the part's transaction has ended.
    if (changedNow && changed_) changed_(state_.kinds());
    return wrote;
  }
  SqliteBackend* be_;
  QString list_;  // the table written (SqliteBackend::listOf)
  bool whole_ = false;
  sqlite3_stmt* st_;
  RowStore& store_;
  std::function<bool()> writeMore_;
  std::function<void(const QStringList&)> changed_;
  SqlitePartsState state_;
  SqliteReads reads_;  // what the parts written so far read
  bool writing_ = false;
  std::vector<char> none_;
};

SqliteBackend::SqliteBackend(const QString& fileName, bool create) {
  QByteArray path = fileName.toUtf8();
  // A connection is used by the one thread that opened it (the program's): SQLite's lock
  // around every call on the connection (its serialized mode) would only cost, about an
  // eighth of the time of a statistic that reads and lists 240,000 rows cell by cell.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.constData(), &db_, flags, SqliteOwnVfs());
  if (rc != SQLITE_OK) {
    QString msg = SqliteFailureOf(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw EDatabaseError(msg + QStringLiteral(": ") + fileName);
  }
  SqliteWaitForOtherSeats(db_, kStatementWaitMs);
  sqlite3_extended_result_codes(db_, 0);
  // The pages a write changes stay in memory until its commit, up to 64 MB of them (by default
  // SQLite writes some into the file before, once its cache of 2 MB is full). A journal left by
  // a write killed half-way then holds page 1, as every commit puts it there, and page 1 is
  // what tells a journal's own file from a backup of the same size copied in its place; a
  // journal without it could be played into such a backup. (A write that frees or adds a page,
  // as a clean-up of years does, puts page 1 in its journal at once.) Nor does such a write
  // take the file from the other seats' reads before its commit, as writing into it would.
  {
    sqlite3_stmt* st = nullptr;
    int pageSize = 4096;
    if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      pageSize = std::max(512, sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    const QByteArray spill = QByteArrayLiteral("PRAGMA cache_spill=") + QByteArray::number((64 << 20) / pageSize);
    sqlite3_exec(db_, spill.constData(), nullptr, nullptr, nullptr);
  }
  // A commit ends by deleting its journal; until the folder is synced that deletion may be
  // undone by a power cut, and the journal, back, would roll the committed write back (a
  // payment whose receipt was printed). The folder is synced after each commit.
  sqlite3_exec(db_, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
  // The connection's temporary tables (the lists' scratch tables, emptied at every run) are its
  // own and die with it: their rows are freed without overwriting them with zeros first, which
  // SQLite as built here does for every database. Emptying a list of a million lines took 1.8 s
  // with the overwrite (its pages written into the temporary journal, then zeroed), before the
  // run could write its first line. The office's own files keep the overwrite.
  sqlite3_exec(db_, "PRAGMA temp.secure_delete=OFF", nullptr, nullptr, nullptr);
  RegisterJetFunctions(db_);
  // The file this connection holds from now on; its path may later name another file.
  struct stat st {};
  if (const char* name = sqlite3_db_filename(db_, "main"); name && *name && ::stat(name, &st) == 0) {
    path_ = name;
    device_ = quint64(st.st_dev);
    inode_ = quint64(st.st_ino);
    haveIdentity_ = true;
  }
  sqlite3_commit_hook(db_, &SqliteBackend::commitHook, this);
  // A transaction rolled back gives a table emptied in it its lines back.
  sqlite3_rollback_hook(
      db_,
      [](void* self) {
        auto* be = static_cast<SqliteBackend*>(self);
        be->savepoints_ = 0;
        for (PartList& list : be->partLists_) list.emptied = false;
      },
      this);
  OpenBackends().push_back(this);
}

std::vector<SqliteBackend*>& SqliteBackend::OpenBackends() {
  static std::vector<SqliteBackend*> open;
  return open;
}

QString SqliteBackend::ReplacedFileMessage() {
  return QString::fromUtf8("数据库文件已经被替换或移走（可能另一台电脑恢复了数据），这次的操作没有保存。"
                           "请退出本系统，重新启动后再操作。");
}

bool SqliteBackend::connectionAtWork() const { return stepping_ > 0 || SqliteWaitsForWriteLock(db_); }

bool SqliteBackend::sameFileAtPath() const {
  struct stat st {};
  return ::stat(path_.constData(), &st) == 0 && quint64(st.st_dev) == device_ && quint64(st.st_ino) == inode_;
}

void SqliteBackend::checkSameFile() {
  if (!haveIdentity_) return;
  const bool inTransaction = !sqlite3_get_autocommit(db_);
  if (inTransaction && checkedInTransaction_ && !replaced_) return;
  if (replaced_ || !sameFileAtPath()) {
    replaced_ = true;
    throw EDatabaseError(ReplacedFileMessage());
  }
  checkedInTransaction_ = inTransaction;
}

// The last guard of every write, also of statements stepped on the handle directly: a commit
// into a file that is no longer the database at its path is turned into a rollback.
int SqliteBackend::commitHook(void* self) {
  auto* be = static_cast<SqliteBackend*>(self);
  if (be->haveIdentity_ && (be->replaced_ || !be->sameFileAtPath())) {
    be->replaced_ = true;
    return 1;
  }
  be->savepoints_ = 0;
  // A list emptied in the transaction committing holds none of its earlier lines.
  for (auto it = be->partLists_.begin(); it != be->partLists_.end();) it = it->emptied ? be->partLists_.erase(it) : std::next(it);
  return 0;
}

SqliteBackend* SqliteBackend::Of(void* handle) {
  for (SqliteBackend* be : OpenBackends())
    if (be->db_ == handle) return be;
  return nullptr;
}

QString SqliteBackend::listOf(sqlite3_stmt* st) {
  for (int i = 0; i < sqlite3_column_count(st); ++i) {
    const char* table = sqlite3_column_table_name(st, i);
    const char* database = sqlite3_column_database_name(st, i);
    if (table && database) return (QString::fromUtf8(database) + QLatin1Char('.') + QString::fromUtf8(table)).toLower();
  }
  return QString();
}

bool SqliteBackend::readsListNotWhole(sqlite3_stmt* st) const {
  if (partLists_.isEmpty()) return false;
  for (int i = 0; i < sqlite3_column_count(st); ++i) {
    const char* table = sqlite3_column_table_name(st, i);
    const char* database = sqlite3_column_database_name(st, i);
    if (!table || !database) continue;
    const auto it =
        partLists_.constFind((QString::fromUtf8(database) + QLatin1Char('.') + QString::fromUtf8(table)).toLower());
    if (it != partLists_.cend() && !it->emptied) return true;
  }
  // Its values may come from the table through a total, a subquery, a view or an expression.
  // Asked only once a list has stopped (a list still written is read to its end before any
  // other reading of the connection, and its writer's own statements are its own).
  bool any = false;
  for (const PartList& list : partLists_) any = any || (!list.writing && !list.emptied);
  if (!any) return false;
  for (const QString& table : SqliteColumnsReadFrom(db_, sqlite3_sql(st))) {
    const auto it = partLists_.constFind(table);
    if (it != partLists_.cend() && !it->writing && !it->emptied) return true;
  }
  return false;
}

void SqliteBackend::listWriting(const QString& list) {
  if (list.isEmpty()) return;
  const int dot = list.indexOf(QLatin1Char('.'));
  PartList& p = partLists_[list];
  p.database = list.left(dot);
  p.table = list.mid(dot + 1);
  p.writing = true;
  p.emptied = false;
}

void SqliteBackend::listWritten(const QString& list, bool whole) {
  const auto it = partLists_.find(list);
  if (it == partLists_.end()) return;
  if (whole) partLists_.erase(it);
  else it->writing = false;
}

void SqliteBackend::noteListsEmptied() {
  if (partLists_.isEmpty()) return;
  const bool committed = sqlite3_get_autocommit(db_) != 0;
  for (auto it = partLists_.begin(); it != partLists_.end();) {
    bool empty = false;
    if (!it->writing && !it->emptied) {
      const QByteArray sql = (QStringLiteral("select 1 from ") + SqlQuote::Identifier(it->database) + QLatin1Char('.') +
                              SqlQuote::Identifier(it->table) + QStringLiteral(" limit 1"))
                                 .toUtf8();
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK && st)
        empty = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_finalize(st);
    }
    if (empty && committed) {
      it = partLists_.erase(it);
      continue;
    }
    if (empty) {
      it->emptied = true;
      it->emptiedLevel = savepoints_;
    }
    ++it;
  }
}

QStringList SqliteListsNotWrittenWhole(void* handle) {
  QStringList names;
  if (SqliteBackend* be = SqliteBackend::Of(handle))
    for (const auto& list : std::as_const(be->partLists_))
      if (!list.writing && !list.emptied) names << SqlQuote::Identifier(list.database) + QLatin1Char('.') + SqlQuote::Identifier(list.table);
  return names;
}

bool SqliteReadsListNotWhole(void* handle, const QString& sql) {
  SqliteBackend* be = SqliteBackend::Of(handle);
  if (!be || be->partLists_.isEmpty()) return false;
  sqlite3_stmt* st = nullptr;
  try {
    st = be->prepare(sql);
  } catch (const EDatabaseError&) {
    return false;
  }
  const bool refused = be->readsListNotWhole(st);
  sqlite3_finalize(st);
  return refused;
}

QString ListNotWholeMessage() {
  return QString::fromUtf8("这份清单没有全部写完（统计中途停止或失败），其中已写的部分不能当作清单显示、排序、打印或导出。"
                           "请重新统计。");
}

SqliteBackend::~SqliteBackend() {
  auto& open = OpenBackends();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  // A connection closes its datasets first; a result still open here ends unread.
  for (SqlitePendingRows* p : std::vector<SqlitePendingRows*>(pending_)) p->let();
  for (SqliteGrowingRows* p : std::vector<SqliteGrowingRows*>(growing_)) p->let();
  for (sqlite3_stmt* st : cache_) sqlite3_finalize(st);
  cache_.clear();
  for (sqlite3_stmt* st : valueStatements_) sqlite3_finalize(st);
  valueStatements_.clear();
  lastValueStatement_ = nullptr;
  for (const InsertPlan& p : inserts_) {
    sqlite3_finalize(p.insert);
    if (p.readBack) sqlite3_finalize(p.readBack);
  }
  inserts_.clear();
  if (db_) sqlite3_close_v2(db_);
}

QString SqliteBackend::errorText(const char* given) const {
  if (replaced_) return ReplacedFileMessage();
  // A hot journal met that the judge would not let SQLite play: the clerk reads why.
  if (const QString refused = SqliteRefusedJournalOf(db_); !refused.isEmpty()) return refused;
  return SqliteFailureText(sqlite3_extended_errcode(db_), QString::fromUtf8(given ? given : sqlite3_errmsg(db_)),
                           SqliteWaitGaveUpBesideStart(db_));
}

void SqliteBackend::fail() const { throw EDatabaseError(errorText()); }

sqlite3_stmt* SqliteBackend::prepare(const QString& sql) const {
  QByteArray u = RewriteJetSql(sql).toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, &tail) != SQLITE_OK) fail();
  if (!st) throw EDatabaseError(QStringLiteral("Command text does not contain a statement"));
  return st;
}

sqlite3_stmt* SqliteBackend::reusable(const QHash<QString, sqlite3_stmt*>& kept, const QString& sql) {
  sqlite3_stmt* st = kept.value(sql);
  if (st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  return st;
}

sqlite3_stmt* SqliteBackend::cached(const QString& sql) {
  if (sqlite3_stmt* kept = reusable(cache_, sql)) return kept;
  sqlite3_stmt* st = prepare(sql);
  cache_.insert(sql, st);
  return st;
}

sqlite3_stmt* SqliteBackend::preparedForValues(const QString& sql) {
  // The same string data is the same text (a string shared is never changed in place).
  if (lastValueStatement_ && sql.size() == lastValueSql_.size() && sql.constData() == lastValueSql_.constData()) {
    sqlite3_reset(lastValueStatement_);
    sqlite3_clear_bindings(lastValueStatement_);
    return lastValueStatement_;
  }
  if (sqlite3_stmt* kept = reusable(valueStatements_, sql)) {
    lastValueSql_ = sql;
    lastValueStatement_ = kept;
    return kept;
  }
  const QByteArray u = RewriteJetSql(sql).toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, &tail) != SQLITE_OK) fail();
  // A text of several statements runs them one by one, each prepared as it comes.
  const char* end = u.constData() + u.size();
  while (tail && tail < end && (*tail == ' ' || *tail == '\t' || *tail == '\n' || *tail == '\r' || *tail == ';')) ++tail;
  if (!st || (tail && tail < end)) {
    sqlite3_finalize(st);
    return nullptr;
  }
  // Kept few: a text of literals is seldom run twice.
  constexpr int kKept = 64;
  if (valueStatements_.size() >= kKept) {
    for (sqlite3_stmt* old : std::as_const(valueStatements_)) sqlite3_finalize(old);
    valueStatements_.clear();
  }
  valueStatements_.insert(sql, st);
  lastValueSql_ = sql;
  lastValueStatement_ = st;
  return st;
}

int SqliteBackend::execute(const QString& sql, const std::vector<Variant>& params) {
  readPendingRows();
  const Stepping stepping(this);
  const SqliteWriteLockWait wait(db_, true);
  checkSameFile();
  // A statement given values is most often run again with others (a row at a time): it stays
  // prepared, so a loop of writes pays for parsing and planning once.
  if (!params.empty()) {
    if (sqlite3_stmt* st = preparedForValues(sql)) {
      // The texts bound in place for this run: the bindings go with them, whatever ends it.
      BoundTexts texts;
      struct Unbound {
        sqlite3_stmt* st;
        ~Unbound() {
          sqlite3_reset(st);
          sqlite3_clear_bindings(st);
        }
      } unbound{st};
      for (size_t i = 0; i < params.size() && int(i) < sqlite3_bind_parameter_count(st); ++i) bindVariant(st, int(i) + 1, params[i], &texts);
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
      if (rc != SQLITE_DONE) {
        const QString msg = errorText();
        sqlite3_reset(st);
        throw EDatabaseError(msg);
      }
      const int changes = sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes(db_);
      const bool wrote = !sqlite3_stmt_readonly(st);
      sqlite3_reset(st);
      if (wrote) noteListsEmptied();
      return changes;
    }
  }
  // Several statements may stand in one text; parameters go to the first.
  QByteArray u = RewriteJetSql(sql).toUtf8();
  const char* p = u.constData();
  const char* end = p + u.size();
  int changes = 0;
  bool first = true;
  while (p < end) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, p, int(end - p), &st, &tail) != SQLITE_OK) fail();
    p = tail;
    if (!st) continue;
    if (first) {
      for (size_t i = 0; i < params.size() && int(i) < sqlite3_bind_parameter_count(st); ++i) bindVariant(st, int(i) + 1, params[i]);
      first = false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
      QString msg = errorText();
      sqlite3_finalize(st);
      throw EDatabaseError(msg);
    }
    const bool wrote = !sqlite3_stmt_readonly(st);
    if (wrote) changes = sqlite3_changes(db_);
    sqlite3_finalize(st);
    if (wrote) noteListsEmptied();
  }
  return changes;
}

void SqliteBackend::executeScript(const QString& sql) {
  readPendingRows();
  const Stepping stepping(this);
  const SqliteWriteLockWait wait(db_, true);
  QByteArray u = sql.toUtf8();
  char* err = nullptr;
  if (sqlite3_exec(db_, u.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
    QString msg = errorText(err);
    sqlite3_free(err);
    throw EDatabaseError(msg);
  }
}

sqlite3_stmt* SqliteBackend::startQuery(const QString& sql, const std::vector<Variant>& params, RowStore& store,
                                        bool& withRowId, QString* withRowIdSql) {
  checkSameFile();
  sqlite3_stmt* st = prepare(sql);
  struct Fin {
    sqlite3_stmt*& s;
    bool keep = false;
    ~Fin() {
      if (!keep) sqlite3_finalize(s);
    }
  } fin{st};
  // Part of a list's lines is never read as if it were the list.
  if (readsListNotWhole(st)) throw EDatabaseError(ListNotWholeMessage());
  int n = sqlite3_column_count(st);
  // Which table do the columns come from?
  QString table;
  bool single = true;
  for (int i = 0; i < n; ++i) {
    const char* t = sqlite3_column_table_name(st, i);
    if (!t) continue;
    QString name = QString::fromUtf8(t);
    if (table.isEmpty()) table = name;
    else if (table.compare(name, Qt::CaseInsensitive) != 0) single = false;
  }
  withRowId = false;
  if (single && !table.isEmpty()) {
    int pos = PlainSelectInsertPos(sql);
    if (pos >= 0) {
      QString injected = sql.left(pos) + QStringLiteral(" _rowid_ AS \"_rowid_\", ") + sql.mid(pos);
      QByteArray u = RewriteJetSql(injected).toUtf8();
      sqlite3_stmt* st2 = nullptr;
      if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st2, nullptr) == SQLITE_OK && st2 &&
          sqlite3_column_count(st2) == n + 1) {
        sqlite3_finalize(st);
        st = st2;
        withRowId = true;
        if (withRowIdSql) *withRowIdSql = injected;
      } else if (st2) {
        sqlite3_finalize(st2);
      }
    }
  }
  int off = withRowId ? 1 : 0;
  store.reset(n);
  store.columns.clear();
  store.updateTable = withRowId ? table : QString();
  for (int i = 0; i < n; ++i) {
    ColumnInfo ci;
    ci.name = QString::fromUtf8(sqlite3_column_name(st, i + off));
    const char* decl = sqlite3_column_decltype(st, i + off);
    ci.type = FieldTypeFromDecl(decl ? QString::fromUtf8(decl) : QString(), ci.size);
    const char* t = sqlite3_column_table_name(st, i + off);
    const char* o = sqlite3_column_origin_name(st, i + off);
    if (withRowId && t && o) {
      ci.baseColumn = QString::fromUtf8(o);
      ci.updatable = true;
      int notNull = 0, pk = 0, autoinc = 0;
      const char* dt = nullptr;
      const char* coll = nullptr;
      if (sqlite3_table_column_metadata(db_, sqlite3_column_database_name(st, i + off), t, o, &dt, &coll, &notNull, &pk, &autoinc) == SQLITE_OK) {
        if (autoinc) ci.type = ftAutoInc;
        ci.code = dt && StoredFormOf(ci.baseColumn, QString::fromUtf8(dt)) == StoredForm::Code;
      }
    }
    store.columns.push_back(ci);
  }
  for (size_t i = 0; i < params.size() && int(i) < sqlite3_bind_parameter_count(st); ++i) bindVariant(st, int(i) + 1, params[i]);
  fin.keep = true;
  return st;
}

void SqliteBackend::completeGrowing() {
  while (!growing_.empty()) {
    SqliteGrowingRows* p = growing_.front();
    if (p->readRestNow) p->readRestNow();
    if (!growing_.empty() && growing_.front() == p) {
      while (p->readMore(-1)) {
      }
    }
  }
}

void SqliteBackend::completeGrowingForAnother() {
  while (!growing_.empty()) {
    SqliteGrowingRows* p = growing_.front();
    if (p->readRestForAnother) p->readRestForAnother();
    if (!growing_.empty() && growing_.front() == p) {
      try {
        while (p->readMore(-1)) {
        }
      } catch (...) {
        // Without an owner to tell: the result has ended (its transaction too) by its failure.
      }
    }
  }
}

void SqliteBackend::readPendingRows() {
  // A result written in parts holds its transaction, and so its reading of every file it reads
  // (an attached one too), from its first part to its end: one of another connection of the
  // program is ended first, or a write here to a file it reads would wait for it in vain (its
  // parts are written by this same thread).
  // The list is copied only when there is such a result: each row a dataset writes passes here.
  const auto& open = OpenBackends();
  if (std::any_of(open.begin(), open.end(), [this](SqliteBackend* other) { return other != this && !other->growing_.empty(); }))
    for (SqliteBackend* other : std::vector<SqliteBackend*>(open))
      if (other != this && !other->growing_.empty()) other->completeGrowingForAnother();
  completeGrowing();
  // Reading one result may end others' (the owner's handler may read more): each is asked
  // while it is still open.
  while (!pending_.empty()) {
    SqlitePendingRows* p = pending_.front();
    if (p->readRestNow) p->readRestNow();
    // An owner that did not read it all: the rest is read here, into its store.
    if (!pending_.empty() && pending_.front() == p) {
      while (p->readMore(-1)) {
      }
    }
  }
}

void SqliteBackend::query(const QString& sql, const std::vector<Variant>& params, RowStore& store) {
  completeGrowing();
  const Stepping stepping(this);
  bool withRowId = false;
  sqlite3_stmt* st = startQuery(sql, params, store, withRowId);
  struct Fin { sqlite3_stmt*& s; ~Fin() { sqlite3_finalize(s); } } fin{st};
  const int n = store.columnCount();
  std::vector<char> computed(size_t(n), 0), exactMoney(size_t(n), 0);
  for (int i = 0; i < n; ++i) computed[size_t(i)] = store.columns[size_t(i)].type == ftUnknown;
  if (readRows(st, store, withRowId, computed, exactMoney, -1) != SQLITE_DONE) fail();
  for (int i = 0; i < n; ++i)
    if (exactMoney[size_t(i)]) store.columns[size_t(i)].type = ftCurrency;
  // Columns without a declared type take the kind of their first value.
  for (int i = 0; i < n; ++i) {
    ColumnInfo& ci = store.columns[size_t(i)];
    if (ci.type != ftUnknown) continue;
    for (uint32_t r = 0; r < store.rowCount(); ++r) {
      Cell c = store.get(r, i);
      if (c.tag == ctNull) continue;
      if (c.tag == ctInt) ci.type = (c.asInt() >= INT32_MIN && c.asInt() <= INT32_MAX) ? ftInteger : ftLargeint;
      else if (c.tag == ctReal) ci.type = ftFloat;
      else if (c.tag == ctText) { ci.type = ftString; ci.size = 255; }
      else ci.type = ftBlob;
      break;
    }
    if (ci.type == ftUnknown) { ci.type = ftString; ci.size = 255; }
  }
}

std::unique_ptr<PendingRows> SqliteBackend::queryFirst(const QString& sql, const std::vector<Variant>& params,
                                                       RowStore& store, int firstRows) {
  completeGrowing();
  // Inside a transaction the statement would hold the transaction's reading beyond its end;
  // a column without a declared type takes its kind from every row.
  if (firstRows <= 0 || !sqlite3_get_autocommit(db_)) {
    query(sql, params, store);
    return nullptr;
  }
  bool withRowId = false;
  QString withRowIdSql;
  sqlite3_stmt* st = startQuery(sql, params, store, withRowId, &withRowIdSql);
  bool typed = sqlite3_stmt_readonly(st) != 0;
  for (const ColumnInfo& ci : store.columns) typed = typed && ci.type != ftUnknown;
  if (!typed) {
    sqlite3_finalize(st);
    query(sql, params, store);
    return nullptr;
  }
  // Read on in parts where the order lets a part start after the last row read; any other
  // result is read whole now, in one reading of the file, rather than holding that reading
  // open while the list waits for idle moments.
  std::optional<SqliteKeysetOrder> order;
  if (withRowId) {
    QStringList names, origins;
    for (const ColumnInfo& ci : store.columns) {
      names << ci.name;
      origins << ci.baseColumn;
    }
    order = SqliteKeysetOrderOf(withRowIdSql, names, origins);
  }
  const int ownParameters = sqlite3_bind_parameter_count(st);
  if (!order) {
    const Stepping stepping(this);
    struct Fin { sqlite3_stmt*& s; ~Fin() { sqlite3_finalize(s); } } fin{st};
    std::vector<char> none(size_t(store.columnCount()), 0), exactMoney(size_t(store.columnCount()), 0);
    if (readRows(st, store, withRowId, none, exactMoney, -1) != SQLITE_DONE) fail();
    return nullptr;
  }
  sqlite3_finalize(st);
  // An order SQLite gives only by sorting every row after the last row read would be sorted
  // again for every part: such a result is read whole now, in one part. (The first part may
  // sort every row once, as one statement would, where a later part starts in an index.)
  const bool whole = sortsEveryRow(order->After(std::vector<bool>(order->keys.size(), false), ownParameters + 1, 1));
  auto rows = std::make_unique<SqlitePendingRows>(this, store, std::move(*order), params, ownParameters);
  if (whole) {
    rows->readPart(-1);
    return nullptr;
  }
  if (!rows->readMore(firstRows)) return nullptr;
  return rows;
}

bool SqliteBackend::sortsEveryRow(const QString& sql) const {
  sqlite3_stmt* st = nullptr;
  try {
    st = prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
  } catch (const EDatabaseError&) {
    return true;
  }
  bool sorts = false;
  while (sqlite3_step(st) == SQLITE_ROW)
    if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")))
      sorts = true;
  sqlite3_finalize(st);
  return sorts;
}

bool SqliteBackend::writePart(const std::function<bool()>& writeMore, SqlitePartsState& state, SqliteReads& reads,
                              bool& changedNow) {
  changedNow = false;
  // Inside a transaction begun before, every part reads the state that transaction reads.
  if (!sqlite3_get_autocommit(db_)) return writeMore();
  if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
  bool wrote = false;
  bool readSome = false;
  SqliteCommitMarks marks;
  {
    // The tables the part's statements read, told as they are prepared (setting the watch's
    // authorizer makes SQLite prepare again a statement the connection kept from before).
    SqliteReadWatch watch(db_);
    try {
      afterBegin();
      // Read first, so that every database the part reads is held from here to the commit.
      marks = ReadSqliteCommitMarks(db_);
      wrote = writeMore();
    } catch (...) {
      EndPartsTransaction(db_);
      throw;
    }
    EndPartsTransaction(db_);
    // Their kinds looked up after the commit, by the schemas the marks found: the lookup holds
    // no database the part read, and takes none again once a schema's kinds are known (beside a
    // seat committing, taking the office's file again would wait for its commit a second time
    // in every part).
    const SqliteReads part = watch.reads(marks);
    readSome = part.everything || !part.databases.empty();
    reads.add(part);
  }
  // A commit since the first part to a table of those kinds: the parts read two states. A part
  // that read nothing (the call that finds none left) read no state of its own: a commit after
  // the last part that read leaves every line of one state.
  if (readSome) changedNow = state.note(marks, reads);
  return wrote;
}

std::unique_ptr<PendingRows> SqliteBackend::queryGrowing(const QString& sql, const std::vector<Variant>& params,
                                                         RowStore& store, int firstRows, std::function<bool()> writeMore,
                                                         std::function<void(const QStringList&)> changed) {
  completeGrowing();
  // Every part written before the rows are read, each in its own transaction as when read in
  // part (every part in the one begun before, if any). The writer goes after the last part.
  const auto writeAllFirst = [&]() -> std::unique_ptr<PendingRows> {
    QString list;
    {
      sqlite3_stmt* st = prepare(sql);
      const bool refused = readsListNotWhole(st);
      list = listOf(st);
      sqlite3_finalize(st);
      if (refused) throw EDatabaseError(ListNotWholeMessage());
    }
    listWriting(list);
    SqlitePartsState state;
    SqliteReads reads;
    bool told = false;
    try {
      for (;;) {
        bool changedNow = false;
        const bool wrote = writePart(writeMore, state, reads, changedNow);
        told = told || changedNow;
        if (!wrote) break;
      }
    } catch (...) {
      listWritten(list, false);
      writeMore = nullptr;
      throw;
    }
    listWritten(list, true);
    writeMore = nullptr;
    if (told && changed) changed(state.kinds());
    return DbBackend::queryGrowing(sql, params, store, firstRows, [] { return false; });
  };
  // Inside a transaction a statement would hold the transaction's reading beyond its end.
  if (firstRows <= 0 || !sqlite3_get_autocommit(db_)) return writeAllFirst();
  bool withRowId = false;
  sqlite3_stmt* st = nullptr;
  {
    const Stepping stepping(this);
    std::vector<Variant> all = params;
    all.push_back(Variant(std::numeric_limits<int64_t>::min()));
    st = startQuery(sql, all, store, withRowId);
  }
  bool typed = withRowId && sqlite3_stmt_readonly(st) != 0;
  for (const ColumnInfo& ci : store.columns) typed = typed && ci.type != ftUnknown;
  if (!typed) {
    sqlite3_finalize(st);
    return writeAllFirst();
  }
  auto rows = std::make_unique<SqliteGrowingRows>(this, st, store, std::move(writeMore), std::move(changed), listOf(st));
  if (!rows->readMore(firstRows)) return nullptr;
  return rows;
}

QString SqliteBackend::columnList(const RowStore& store, std::vector<int>& cols, bool nonNullOnly, uint32_t row) const {
  QString list;
  for (int i = 0; i < store.columnCount(); ++i) {
    if (nonNullOnly && store.get(row, i).tag == ctNull) continue;
    if (!WritesNewBaseColumn(store, cols, i, Qt::CaseInsensitive)) continue;
    const ColumnInfo& ci = store.columns[size_t(i)];
    if (!list.isEmpty()) list += QLatin1Char(',');
    list += SqlQuote::Identifier(ci.baseColumn);
    cols.push_back(i);
  }
  return list;
}

SqliteBackend::OwnValues SqliteBackend::ownValues(const QString& table) const {
  OwnValues own;
  const QByteArray name = table.toUtf8();
  // An insert trigger may write any column.
  sqlite3_stmt* st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='trigger' AND tbl_name=? COLLATE NOCASE"));
  sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
  own.anyColumn = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  if (own.anyColumn) return own;
  st = prepare(QStringLiteral("SELECT name, dflt_value, pk FROM pragma_table_info(?)"));
  sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
  int rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    if (sqlite3_column_type(st, 1) != SQLITE_NULL || sqlite3_column_int(st, 2) > 0)
      own.columns.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
  }
  sqlite3_finalize(st);
  // A table the pragma does not describe (a view, another schema): read everything back.
  if (rows == 0) own.anyColumn = true;
  return own;
}

void SqliteBackend::insertRow(RowStore& store, uint32_t row) {
  readPendingRows();
  const Stepping stepping(this);
  const SqliteWriteLockWait wait(db_, true);
  checkSameFile();
  // The statement depends only on which columns hold values: cache it by that pattern.
  // Rows written one after another usually fill the same columns of the same table, so the
  // last pattern is compared first, without building a key.
  QByteArray& pattern = insertPattern_;
  pattern.resize(store.columnCount());
  char* marks = pattern.data();
  for (int i = 0; i < store.columnCount(); ++i) marks[i] = store.get(row, i).tag == ctNull ? '0' : '1';
  InsertPlan* plan = nullptr;
  // A plan's statement binds every one of its parameters on each use, so its values need no
  // clearing in between.
  const bool samePlan = lastPlan_ && lastPlanPattern_ == pattern && lastPlanTable_ == store.updateTable;
  if (samePlan) {
    plan = lastPlan_;
    sqlite3_reset(plan->insert);
  }
  QByteArray key;
  if (!plan) {
    key = store.updateTable.toUtf8() + '\0' + pattern;
    auto it = inserts_.find(key);
    if (it != inserts_.end()) {
      plan = &it.value();
      sqlite3_reset(plan->insert);
    }
  }
  if (!plan) {
    InsertPlan p;
    QString list = columnList(store, p.cols, true, row);
    QString sql;
    if (p.cols.empty()) {
      sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlQuote::Identifier(store.updateTable));
    } else {
      QString marks;
      for (size_t i = 0; i < p.cols.size(); ++i) marks += i ? QStringLiteral(",?") : QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlQuote::Identifier(store.updateTable), list, marks);
    }
    p.insert = prepare(sql);
    // The columns left empty may get values of the table's own (defaults, the row number,
    // what a trigger writes): read those back after the insert; the others stay Null.
    std::vector<int> all;
    columnList(store, all, false, row);
    const OwnValues own = ownValues(store.updateTable);
    QString readList;
    for (int c : all) {
      if (std::find(p.cols.begin(), p.cols.end(), c) != p.cols.end()) continue;
      if (!own.anyColumn && !own.columns.contains(store.columns[size_t(c)].baseColumn.toLower())) continue;
      if (!readList.isEmpty()) readList += QLatin1Char(',');
      readList += SqlQuote::Identifier(store.columns[size_t(c)].baseColumn);
      p.readCols.push_back(c);
    }
    if (!p.readCols.empty())
      p.readBack = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?").arg(readList, SqlQuote::Identifier(store.updateTable)));
    plan = &inserts_.insert(key, p).value();
  }
  if (!samePlan) {
    lastPlan_ = plan;
    lastPlanPattern_ = pattern;
    lastPlanTable_ = store.updateTable;
  }
  sqlite3_stmt* st = plan->insert;
  for (size_t i = 0; i < plan->cols.size(); ++i) bindCell(st, int(i) + 1, store, store.get(row, plan->cols[i]));
  if (sqlite3_step(st) != SQLITE_DONE) { sqlite3_reset(st); fail(); }
  sqlite3_reset(st);
  int64_t rid = sqlite3_last_insert_rowid(db_);
  if (store.rowIds.size() < store.rowCount()) store.rowIds.resize(store.rowCount(), 0);
  store.rowIds[row] = rid;
  if (!plan->readBack) return;
  sqlite3_stmt* rd = plan->readBack;
  sqlite3_reset(rd);
  sqlite3_bind_int64(rd, 1, rid);
  if (sqlite3_step(rd) == SQLITE_ROW) {
    for (size_t i = 0; i < plan->readCols.size(); ++i)
      if (sqlite3_column_type(rd, int(i)) != SQLITE_NULL) store.set(row, plan->readCols[i], readCell(rd, int(i), store));
  }
  sqlite3_reset(rd);
}

// The condition that finds a row by its rowid while it still holds what was read: `col IS ?`
// is true for equal values and for two Nulls. Texts compare byte for byte (COLLATE BINARY):
// the columns' own NOCASE would let a change of letter case pass. Each cell is bound as it
// was read (integers, the very double, the very bytes), so money and floats compare exactly.
// The statements of a result's shape are made once and kept for the writes that follow.
SqliteBackend::RowPlan& SqliteBackend::rowPlan(const RowStore& store) {
  RowPlan& plan = rowPlan_;
  bool same = plan.table == store.updateTable && plan.layout.size() == store.columns.size();
  for (size_t c = 0; same && c < store.columns.size(); ++c)
    same = plan.layout[c].first == store.columns[c].updatable && plan.layout[c].second == store.columns[c].baseColumn;
  if (same) return plan;
  plan = RowPlan();
  plan.table = store.updateTable;
  for (const ColumnInfo& ci : store.columns) plan.layout.emplace_back(ci.updatable, ci.baseColumn);
  plan.compared = ComparedColumns(store, Qt::CaseInsensitive);
  const QString table = SqlQuote::Identifier(store.updateTable);
  plan.where = QStringLiteral("_rowid_=?");
  QString list;
  for (int c : plan.compared) {
    const QString column = SqlQuote::Identifier(store.columns[size_t(c)].baseColumn);
    plan.where += QStringLiteral(" AND ") + column + QStringLiteral(" IS ? COLLATE BINARY");
    if (!list.isEmpty()) list += QLatin1Char(',');
    list += column;
  }
  plan.remove = cached(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, plan.where));
  // A trigger or a computed column may make the row hold after an update what the update did
  // not write: such rows are read back.
  sqlite3_stmt* st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='trigger' AND tbl_name=? COLLATE NOCASE "
                                            "UNION ALL SELECT 1 FROM pragma_table_xinfo(?) WHERE hidden IN (2, 3)"));
  const QByteArray name = store.updateTable.toUtf8();
  sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
  const bool readBack = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  if (readBack) plan.reread = cached(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?").arg(list, table));
  return plan;
}

void SqliteBackend::bindRowCondition(sqlite3_stmt* st, int first, const RowStore& store, uint32_t row,
                                     const std::vector<int>& compared, const std::vector<Cell>& original) {
  sqlite3_bind_int64(st, first, store.rowIds[row]);
  for (size_t i = 0; i < compared.size(); ++i) bindCell(st, first + 1 + int(i), store, original[size_t(compared[i])], false);
}

void SqliteBackend::updateRow(RowStore& store, uint32_t row, const std::vector<int>& changed,
                              const std::vector<Cell>& original) {
  readPendingRows();
  const Stepping stepping(this);
  const SqliteWriteLockWait wait(db_, true);
  checkSameFile();
  std::vector<int> cols;
  for (int c : changed)
    if (WritesNewBaseColumn(store, cols, c, Qt::CaseInsensitive)) cols.push_back(c);
  if (cols.empty()) return;
  RowPlan& plan = rowPlan(store);
  if (!plan.update || plan.updateColumns != cols) {
    QString set;
    for (int c : cols) {
      if (!set.isEmpty()) set += QLatin1Char(',');
      set += SqlQuote::Identifier(store.columns[size_t(c)].baseColumn) + QStringLiteral("=?");
    }
    plan.update = cached(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(SqlQuote::Identifier(store.updateTable), set, plan.where));
    plan.updateColumns = cols;
  }
  // Outside a transaction an update and its reading back form one of their own, so that no
  // other seat's write falls between them.
  const bool alone = plan.reread && sqlite3_get_autocommit(db_);
  if (alone) executeScript(QStringLiteral("SAVEPOINT row_write"));
  try {
    sqlite3_stmt* st = plan.update;
    for (size_t i = 0; i < cols.size(); ++i) bindCell(st, int(i) + 1, store, store.get(row, cols[i]));
    bindRowCondition(st, int(cols.size()) + 1, store, row, plan.compared, original);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) fail();
    if (sqlite3_changes(db_) != 1) {
      if (!alone) rowChanged(ChangedRowOf(store, original));
      throw ERowChanged(ChangedRowOf(store, original));
    }
    if (plan.reread) {
      // What the row holds now: what its triggers and computed columns made of the values.
      sqlite3_stmt* rd = plan.reread;
      sqlite3_bind_int64(rd, 1, store.rowIds[row]);
      const int read = sqlite3_step(rd);
      if (read == SQLITE_ROW) {
        for (size_t i = 0; i < plan.compared.size(); ++i) store.set(row, plan.compared[i], readCell(rd, int(i), store));
      }
      sqlite3_reset(rd);
      if (read != SQLITE_ROW && read != SQLITE_DONE) fail();
    }
    if (alone) executeScript(QStringLiteral("RELEASE row_write"));
  } catch (...) {
    if (alone && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteBackend::deleteRow(RowStore& store, uint32_t row, const std::vector<Cell>& original) {
  readPendingRows();
  const Stepping stepping(this);
  const SqliteWriteLockWait wait(db_, true);
  checkSameFile();
  const RowPlan& plan = rowPlan(store);
  sqlite3_stmt* st = plan.remove;
  bindRowCondition(st, 1, store, row, plan.compared, original);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) fail();
  if (sqlite3_changes(db_) != 1) rowChanged(ChangedRowOf(store, original));
}

void SqliteBackend::begin() {
  executeScript(QStringLiteral("BEGIN"));
  afterBegin();
}

// A transaction begun on a file that is no longer the database at its path ends at once.
void SqliteBackend::afterBegin() {
  checkedInTransaction_ = false;
  try {
    checkSameFile();
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// A plain BEGIN takes no lock until the first write; a transaction that read first and then
// finds another seat writing gets SQLITE_BUSY at once (the busy handler is skipped to avoid a
// deadlock). BEGIN IMMEDIATE takes the write lock before anything is read, and the busy
// handler waits for it.
void SqliteBackend::beginWrite() {
  readPendingRows();
  int rc;
  {
    const Stepping stepping(this);
    const SqliteWriteLockWait wait(db_);
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    afterBegin();
    return;
  }
  // Told as every refusal of a lock is (beside a start that stopped, too).
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw EDatabaseError(SqliteFailureOf(db_));
  fail();
}
void SqliteBackend::rowChanged(const QString& row) {
  if (!sqlite3_get_autocommit(db_) && !rowChangedInTransaction_) {
    rowChangedInTransaction_ = true;
    changedRow_ = row;
  }
  throw ERowChanged(row);
}

void SqliteBackend::commit() {
  if (rowChangedInTransaction_) throw ERowChanged(changedRow_);
  // The commit waits, as the write lock's taking does, while other seats still read the file
  // (a list reading its rest holds its reading for a second or two).
  const SqliteWriteLockWait wait(db_);
  executeScript(QStringLiteral("COMMIT"));
}
void SqliteBackend::rollback() {
  rowChangedInTransaction_ = false;
  changedRow_.clear();
  // A write that failed or was interrupted may have ended the transaction already (SQLite rolls
  // it back itself): the rollback is then done, and the connection's level must still drop.
  if (sqlite3_get_autocommit(db_)) return;
  executeScript(QStringLiteral("ROLLBACK"));
}
void SqliteBackend::savepoint(int level) {
  executeScript(QStringLiteral("SAVEPOINT sp%1").arg(level));
  savepoints_ = level;
}
// A list emptied inside the savepoint: its emptying now belongs to the level around it (released)
// or is undone with the savepoint's work, the table holding its part again (rolled back to).
void SqliteBackend::releaseSavepoint(int level) {
  executeScript(QStringLiteral("RELEASE sp%1").arg(level));
  savepoints_ = level - 1;
  for (PartList& list : partLists_)
    if (list.emptied && list.emptiedLevel >= level) list.emptiedLevel = level - 1;
}
void SqliteBackend::rollbackToSavepoint(int level) {
  executeScript(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(level));
  savepoints_ = level - 1;
  for (PartList& list : partLists_)
    if (list.emptied && list.emptiedLevel >= level) list.emptied = false;
}

// ---------------------------------------------------------------------------------------
// Whole-file operations

namespace {

// The watch of the whole-file work of this thread (SqliteFileWatchScope).
thread_local const SqliteFileWatch* currentWatch = nullptr;

// An open sqlite3 handle that closes itself.
struct Db {
  sqlite3* db = nullptr;
  SqliteSeatWait wait{kSqliteWholeFileWaitMs};
  bool borrowed = false;  // a shared connection's loan (SqliteSharedLoan), not closed here
  ~Db() {
    if (db && !borrowed) sqlite3_close_v2(db);
  }
  QString error() const {
    if (!db) return QStringLiteral("out of memory");
    // A hot journal met that the judge would not let SQLite play: what was found, in Chinese.
    if (const QString refused = SqliteRefusedJournalOf(db); !refused.isEmpty()) return refused;
    return SqliteFailureOf(db);
  }
};

bool openFile(Db& handle, const QString& file, int flags, QString* error) {
  const QByteArray path = file.toUtf8();
  if (sqlite3_open_v2(path.constData(), &handle.db, flags, SqliteOwnVfs()) != SQLITE_OK) {
    if (error) *error = handle.error();
    return false;
  }
  handle.wait.attach(handle.db);
  return true;
}

// The rows of a one-column statement as texts.
bool columnTexts(sqlite3* db, const QString& sql, QStringList& out, QString* error) {
  const QByteArray u = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
    if (error) *error = SqliteFailureOf(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
  }
  if (rc != SQLITE_DONE && error) *error = SqliteFailureOf(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

QString quoteName(const QString& name) {
  QString s = name;
  s.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

}  // namespace

bool SyncToDisk(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

namespace {

// SQLite's backup writes the header of every copy anew (change counter 1, schema cookie 1), so
// two backups of the office whose page count and free pages agree have the same first page. A
// journal is told from another file's by that page: one left by the first write into a backup
// put in place would pass for the journal of any other such backup, and be played into it. The
// copy, closed, takes a change counter of its own, in both places of the header (so that its
// page count stays valid); SQLite counts on from there.
// The backup writes the schema cookie anew too: a file noting that its values were brought into
// their stored forms under its cookie (its application id, MendDatabaseFile) and taking no other
// program's commit since gives the copy the same note under the copy's cookie and counter
// (`noted`), and a copy of a file without the note is never taken for noted.
bool giveOwnChangeCounter(const QString& file, bool noted) {
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } close{fd};
  char head[100];
  if (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head) || std::memcmp(head, "SQLite format 3", 16) != 0) return false;
  // Far from the small counts of a file's own commits, and from the end of the count.
  const quint32 counter = quint32(QRandomGenerator::system()->bounded(1u << 24, 1u << 30));
  const char bytes[4] = {char(counter >> 24), char(counter >> 16), char(counter >> 8), char(counter)};
  if (::pwrite(fd, bytes, 4, 24) != 4 || ::pwrite(fd, bytes, 4, 92) != 4) return false;
  const char none[4] = {0, 0, 0, 0};
  // The counter as the file's own layer notes it after a reading of the values (header bytes
  // 80–83, SqliteCommittedElsewhereSince): the copy of a file noted is noted, another is not.
  if (::pwrite(fd, noted ? bytes : none, 4, 80) != 4) return false;
  if (noted) return ::pwrite(fd, head + 40, 4, 68) == 4;
  if (std::memcmp(head + 40, head + 68, 4) == 0) return ::pwrite(fd, none, 4, 68) == 4;
  return true;
}

// Whether the file open on `db` notes its values brought into form under its schema cookie.
bool notesFormsUnderItsSchema(sqlite3* db) {
  auto pragma = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  };
  const qint64 id = pragma("PRAGMA application_id");
  return id != -1 && id == pragma("PRAGMA schema_version") && !SqliteCommittedElsewhereSince(db);
}

}  // namespace

bool SqliteBackupFile(const QString& sourceFile, const QString& targetFile, QString* error, const SqliteProgress& progress,
                      const std::function<bool(qint64 waitedMs)>& waiting) {
  Db source, target;
  // Read-write so that a journal left by a crashed writer is rolled back before reading.
  if (!openFile(source, sourceFile, SQLITE_OPEN_READWRITE, error)) return false;
  if (!openFile(target, targetFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) return false;
  // The source is read in one read transaction from the first page to the last: no seat
  // commits meanwhile, so the copy is one consistent state however many steps it takes. A
  // writer holding the lock is waited for a while, and another seat's start as long as it moves on.
  QElapsedTimer waited;
  waited.start();
  if (waiting) source.wait.showWaitBy([&waiting, &waited] { return waiting(waited.elapsed()); });
  int rc;
  while ((rc = sqlite3_exec(source.db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    // What the reading met, before the rollback's own result takes its place.
    const QString why = source.wait.gaveUp() ? QString::fromUtf8("已取消") : source.error();
    const bool besideStopped = SqliteWaitGaveUpBesideStart(source.db);
    sqlite3_exec(source.db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) || source.wait.gaveUp() || besideStopped ||
        waited.elapsed() > 60000) {
      if (error) *error = why;
      return false;
    }
    QThread::msleep(20);
  }
  struct EndRead {
    sqlite3* db;
    ~EndRead() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
  } endRead{source.db};
  const bool formsNoted = notesFormsUnderItsSchema(source.db);
  sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
  if (!backup) {
    if (error) *error = target.error();
    return false;
  }
  // Steps of about a two-hundredth of the file, so that the window moves with the copy.
  int chunk = 256;
  bool cancelled = false;
  for (;;) {
    rc = sqlite3_backup_step(backup, chunk);
    if (rc != SQLITE_OK) break;
    const qint64 total = sqlite3_backup_pagecount(backup);
    chunk = int(std::max<qint64>(256, total / 200));
    if (progress && !progress(total - sqlite3_backup_remaining(backup), total)) {
      cancelled = true;
      break;
    }
  }
  // A file copied in one step tells its window only here: 取消 pressed meanwhile still stops.
  if (rc == SQLITE_DONE && progress && !progress(sqlite3_backup_pagecount(backup), sqlite3_backup_pagecount(backup)))
    cancelled = true;
  sqlite3_backup_finish(backup);
  if (cancelled) {
    if (error) *error = QString::fromUtf8("已取消");
    return false;
  }
  if (rc != SQLITE_DONE) {
    if (error) *error = SqliteFailureText(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    return false;
  }
  if (sqlite3_errcode(target.db) != SQLITE_OK) {
    if (error) *error = target.error();
    return false;
  }
  sqlite3_close_v2(target.db);
  target.db = nullptr;
  if (!giveOwnChangeCounter(targetFile, formsNoted)) {
    if (error) *error = QString::fromUtf8("不能写入文件：") + targetFile;
    return false;
  }
  if (!SyncToDisk(targetFile)) {
    if (error) *error = QString::fromUtf8("不能把文件写到磁盘上：") + targetFile;
    return false;
  }
  return true;
}

namespace {

// The bytes SQLite's file locks use (the same on every system SQLite runs on): a reader holds
// a read lock on the shared range; a writer about to change the file holds a write lock on all
// of it, and one preparing its journal holds the reserved byte. The locks taken here belong to
// the open file (not the process), so they conflict with SQLite's in any process and no other
// descriptor closed meanwhile drops them.
constexpr off_t kPendingByte = kSqliteLockBytes;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
// In the log's index (NAME-shm): the byte every connection in log mode holds for reading while it
// has the file open, which the first to open it takes for writing to build the index anew.
constexpr off_t kLogIndexOpenByte = 128;

bool lockRange(int fd, short type, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another process holds the reserved byte (a writer at work on its journal).
bool reservedByOther(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kReservedByte;
  lock.l_len = 1;
  return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// The locks SQLite takes to roll a journal back, its exclusive lock (no new reader: pending; no
// reader at all: the shared range; no other writer: reserved), held on a descriptor of `file` of
// their own while the object lives. A journal is judged only under them. They are taken as
// SQLite takes them: the pending byte first, so that no reader comes; then the readers are
// waited for (each leaves after one short step, or at once when it finds the journal hot and
// cannot play it while the pending byte is held), the window moving meanwhile; the reserved byte
// last. Not beside a reader that only just took its read lock: such a seat asks SQLite whether
// the journal is hot by the reserved byte only, and would take a dead writer's journal for a live
// one's and read the pages the write left half-done. A reader still there after a statement's
// wait asked long before (another program holding the file open for reading): the reserved byte
// is then taken beside it. A writer at work on its own journal (the reserved or the pending byte)
// leaves nothing held (held() false, atWork() true): the journal is its own. They conflict with
// SQLite's locks in any process.
class RollbackLocks {
 public:
  explicit RollbackLocks(const QString& file) {
    fd_ = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    atWork_ = true;
    if (!lockRange(fd_, F_WRLCK, kPendingByte, 1)) return;
    const SqliteFileWatch* watch = SqliteCurrentFileWatch();
    QElapsedTimer waited;
    waited.start();
    qint64 told = -1000;
    while (!lockRange(fd_, F_WRLCK, kSharedFirst, kSharedSize)) {
      if (reservedByOther(fd_)) {
        lockRange(fd_, F_UNLCK, kPendingByte, 1);
        return;
      }
      const qint64 ms = waited.elapsed();
      if (ms >= kSqliteStatementWaitMs) break;
      // (The window moves; the wait is bounded whatever the operator does.)
      if (watch && watch->working && ms - told >= kSqliteWindowTurnMs) {
        told = ms;
        watch->working(ms);
      }
      QThread::msleep(2);
    }
    if (!lockRange(fd_, F_WRLCK, kReservedByte, 1)) {
      lockRange(fd_, F_UNLCK, kPendingByte, 2 + kSharedSize);
      return;
    }
    held_ = true;
    atWork_ = false;
  }
  ~RollbackLocks() {
    if (fd_ >= 0) ::close(fd_);
  }
  RollbackLocks(const RollbackLocks&) = delete;
  RollbackLocks& operator=(const RollbackLocks&) = delete;
  bool held() const { return held_; }
  bool atWork() const { return atWork_; }

 private:
  int fd_ = -1;
  bool held_ = false, atWork_ = false;
};

// The system's reason for a failed file operation, in Chinese.
QString errnoText(int e) {
  switch (e) {
    case EACCES:
    case EPERM: return QString::fromUtf8("没有权限");
    case ENOSPC: return QString::fromUtf8("磁盘空间不足");
    case EDQUOT: return QString::fromUtf8("超出了磁盘配额");
    case EROFS: return QString::fromUtf8("磁盘是只读的");
    case ENOENT: return QString::fromUtf8("文件或文件夹不存在");
    case EIO: return QString::fromUtf8("读写磁盘出错");
    case EISDIR: return QString::fromUtf8("这是一个文件夹");
    default: return QString::fromUtf8("系统错误 %1").arg(e);
  }
}

// Copies the open file `fd` (read from its start) into a new file `target`, synced to disk;
// `progress` is told the bytes copied.
bool copyDescriptor(int fd, const QString& target, QString* error, const SqliteProgress& progress = {}) {
  const QByteArray path = QFile::encodeName(target);
  const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    if (error) *error = QString::fromUtf8("不能建立文件 %1（%2）").arg(target, errnoText(errno));
    return false;
  }
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } close{out};
  struct stat st {};
  const qint64 total = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer.data(), size_t(buffer.size()), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = QString::fromUtf8("读文件出错（%1）").arg(errnoText(errno));
      return false;
    }
    if (n == 0) break;
    for (ssize_t written = 0; written < n;) {
      const ssize_t w = ::write(out, buffer.constData() + written, size_t(n - written));
      if (w < 0) {
        if (errno == EINTR) continue;
        if (error) *error = QString::fromUtf8("不能写文件 %1（%2）").arg(target, errnoText(errno));
        return false;
      }
      written += w;
    }
    // What was written goes to the disk while the next blocks are copied, a few blocks behind,
    // so that the sync at the end does not hold the work (and its window) for the whole file.
    constexpr off_t kFlushEvery = off_t(8) << 20;
    if ((at + n) / kFlushEvery != at / kFlushEvery) {
      const off_t flushed = (at + n) / kFlushEvery * kFlushEvery;
      ::sync_file_range(out, flushed - kFlushEvery, kFlushEvery, SYNC_FILE_RANGE_WRITE);
      if (flushed >= 2 * kFlushEvery)
        ::sync_file_range(out, flushed - 2 * kFlushEvery, kFlushEvery,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    }
    at += n;
    // Told after each block: the caller's window turns as often as it likes, however fast the
    // disk reads.
    if (progress) {
      if (!progress(at, std::max<qint64>(total, at))) {
        if (error) *error = QString::fromUtf8("已取消");
        return false;
      }
    }
  }
  if (::fsync(out) != 0) {
    if (error) *error = QString::fromUtf8("不能把文件 %1 写到磁盘上（%2）").arg(target, errnoText(errno));
    return false;
  }
  if (progress && !progress(at, std::max<qint64>(total, at))) {
    if (error) *error = QString::fromUtf8("已取消");
    return false;
  }
  return true;
}

// Copies the file `source` into `target` when it exists and holds anything; true when there
// was nothing to copy.
bool copySideFile(const QString& source, const QString& target, bool* copied, QString* error) {
  *copied = false;
  const QByteArray path = QFile::encodeName(source);
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    if (error) *error = QString::fromUtf8("不能打开文件 %1（%2）").arg(source, errnoText(errno));
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && st.st_size > 0) {
    ok = copyDescriptor(fd, target, error);
    *copied = ok;
  }
  ::close(fd);
  return ok;
}

}  // namespace

// The bytes this process has read through the system so far (what a check of a file has read,
// page cache or disk); -1 when the system does not say.
qint64 SqliteBytesReadSoFar() {
  const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char buffer[512];
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return -1;
  buffer[n] = '\0';
  const char* at = std::strstr(buffer, "rchar:");
  return at ? std::strtoll(at + 6, nullptr, 10) : -1;
}

namespace {

// Tells `progress` about every 100 ms how much of a file of `total` bytes a statement has read.
// Runs `sql` on `db` (its rows' first column into `out`, the error into `error`) in a thread of
// its own, while this thread calls `tick` about every 50 ms with the bytes this process has read
// since the statement began. A check of the file is one step inside SQLite, during which its
// progress handler is never called: the window of the work, told from here, still moves, takes
// the operator's click and paints. `tick` returning false interrupts the statement (SQLite stops
// where it can; a check on this SQLite goes on to its end, and its result is then dropped) and
// `*cancelled` is set. The connection is used by the other thread only while this one waits.
bool columnTextsWatched(sqlite3* db, const QString& sql, QStringList& out, QString* error,
                        const std::function<bool(qint64 bytesRead)>& tick, bool* cancelled) {
  const qint64 start = SqliteBytesReadSoFar();
  std::atomic<bool> done{false};
  bool ok = false;
  std::thread worker([&] {
    ok = columnTexts(db, sql, out, error);
    done = true;
  });
  QElapsedTimer since;
  for (bool first = true; !done.load(); std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    if (!first && since.elapsed() < 50) continue;
    first = false;
    since.start();
    const qint64 now = SqliteBytesReadSoFar();
    if (!*cancelled && !tick(start < 0 || now < 0 ? 0 : now - start)) {
      *cancelled = true;
      sqlite3_interrupt(db);
    }
  }
  worker.join();
  return ok && !*cancelled;
}

// The texts of `sql`'s first column, the window (when given) moving with the bytes read against
// the file's `total` bytes and stopping just short of the end (a check or a rebuild reads some
// pages twice); its 取消 sets `*cancelled` (columnTextsWatched).
bool columnTextsShown(sqlite3* db, const QString& sql, QStringList& out, QString* error, const SqliteProgress& progress,
                      qint64 total, bool* cancelled) {
  if (!progress) return columnTexts(db, sql, out, error);
  return columnTextsWatched(
      db, sql, out, error, [&](qint64 read) { return progress(std::min(read, total * 99 / 100), total); }, cancelled);
}

}  // namespace

bool CopyFileSynced(const QString& source, const QString& target, QString* error, const SqliteProgress& progress) {
  const QByteArray path = QFile::encodeName(source);
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = QString::fromUtf8("不能打开文件 %1（%2）").arg(source, errnoText(errno));
    return false;
  }
  const bool ok = copyDescriptor(fd, target, error, progress);
  ::close(fd);
  return ok;
}

QString ChineseFileProblem(const QString& detail) {
  // English words side by side: SQLite's or the system's sentence (a path or a name is kept).
  static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  if (!detail.contains(english) && !detail.trimmed().contains(QRegularExpression(QStringLiteral("^[a-z]+$")))) return detail;
  const QString d = detail.toLower();
  auto has = [&d](const char* word) { return d.contains(QLatin1String(word)); };
  if (has("vtable constructor") || has("fts5") || has("no such module") || has("tokenizer"))
    return QString::fromUtf8("文件里的全文查找索引不是本系统所建的，不能按它的定义打开");
  if (has("malformed database schema")) {
    // SQLite names the schema object it could not take and why: "(NAME) - invalid rootpage".
    static const QRegularExpression schema(QStringLiteral("malformed database schema(?: \\((.*?)\\))?(?: - (.*))?"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = schema.match(detail);
    const QString object = m.captured(1), why = m.captured(2).toLower();
    QString what = QString::fromUtf8("有对象的定义不能读取");
    if (why.contains(QLatin1String("rootpage"))) what = QString::fromUtf8("%1的起始页号无效");
    else if (why.contains(QLatin1String("orphan index"))) what = QString::fromUtf8("索引%1找不到它所属的表");
    else if (why.contains(QLatin1String("already exists"))) what = QString::fromUtf8("%1的名称重复");
    else if (!object.isEmpty()) what = QString::fromUtf8("%1的定义不能读取");
    const QString named = object.isEmpty() ? QString::fromUtf8("表或索引") : QString::fromUtf8("“%1”").arg(object);
    return QString::fromUtf8("数据库结构已损坏（") + (what.contains(QLatin1String("%1")) ? what.arg(named) : what) +
           QString::fromUtf8("）");
  }
  // SQLite's own result texts, as the one routine gives their codes.
  int kindCount = 0;
  const SqliteFailureKind* kinds = SqliteFailureKinds(&kindCount);
  for (int k = 0; k < kindCount; ++k)
    if (d.contains(QString::fromUtf8(kinds[k].sqliteText).toLower())) return SqliteFailureText(kinds[k].code, detail);
  if (has("not a database")) return QString::fromUtf8("不是数据库文件");
  if (has("full") || has("no space")) return QString::fromUtf8("磁盘空间不足");
  if (has("readonly") || has("read-only") || has("permission")) return QString::fromUtf8("没有读写这个文件的权限，或磁盘是只读的");
  if (has("locked") || has("busy")) return QString::fromUtf8("文件正被其他程序使用");
  if (has("i/o error")) return QString::fromUtf8("读写磁盘出错");
  if (has("unable to open") || has("not found") || has("no such file")) return QString::fromUtf8("不能打开文件");
  if (has("out of memory")) return QString::fromUtf8("内存不足");
  if (has("interrupt")) return QString::fromUtf8("已取消");
  if (has("malformed") || has("corrupt") || has("page") || has("tree") || has("index") || has("freelist") || has("row ") ||
      has("fragmentation") || has("never used") || has("cell"))
    return QString::fromUtf8("文件内容已损坏（完整性检查发现 %1 处问题）").arg(detail.count(QLatin1Char('\n')) + 1);
  return QString::fromUtf8("数据库文件不能正常读写");
}

QString WithoutEnglish(const QString& text) {
  static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  if (!text.contains(english)) return text;
  const qsizetype colon = text.lastIndexOf(QString::fromUtf8("："));
  if (colon >= 0 && !text.left(colon).contains(english)) return text.left(colon + 1) + ChineseFileProblem(text.mid(colon + 1));
  return ChineseFileProblem(text);
}

namespace {

// A free name beside `companion` with the date: NAME-journal-STAMP, then -2, -3 …
QString datedName(const QString& companion, const QString& stamp) {
  const QString stem = companion + QLatin1Char('-') + stamp;
  QString name = stem;
  for (int n = 2; QFileInfo::exists(name); ++n) name = stem + QStringLiteral("-%1").arg(n);
  return name;
}

// A free name beside `file` for the file as found before a log was played into it:
// NAME-日志前-STAMP.SUFFIX, then -2, -3 …
QString keptBeforeLogName(const QString& file, const QString& stamp) {
  const QFileInfo fi(file);
  const QString stem = fi.completeBaseName() + QString::fromUtf8("-日志前-") + stamp;
  QString name = fi.absoluteDir().filePath(stem + QLatin1Char('.') + fi.suffix());
  for (int n = 2; QFileInfo::exists(name); ++n) name = fi.absoluteDir().filePath(stem + QStringLiteral("-%1.").arg(n) + fi.suffix());
  return name;
}

// Keeps `file` as found under `keptFile`, synced with its folder, before a journal or log is
// played into it. The copy is made under a work name beside it (.NAME.keep-XXXXXX, held while it
// is written, so that no seat's clean-up of leftovers takes it, and removed by the next start
// after a kill) and takes the kept name only once whole on disk: no half copy is ever left under
// a name the administrator is told to put back. `keptFile` is set to the name taken.
bool keepFileAsFound(const QString& file, QString& keptFile, QString* error, const SqliteProgress& progress = {}) {
  const QFileInfo fi(file);
  QByteArray work = QFile::encodeName(fi.absoluteDir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".keep-XXXXXX")));
  const int held = ::mkostemp(work.data(), O_CLOEXEC);
  if (held < 0) {
    if (error) *error = QString::fromUtf8("不能在数据文件夹中写文件（%1）").arg(errnoText(errno));
    return false;
  }
  lockRange(held, F_WRLCK, 0, 1);
  const QString workName = QFile::decodeName(work);
  bool kept = CopyFileSynced(file, workName, error, progress);
  // The kept name taken meanwhile: the next one.
  const QString stem = keptFile.chopped(fi.suffix().size() + 1);
  for (int n = 2; kept && !RenameWhereFree(workName, keptFile); ++n) {
    if (errno != EEXIST || n >= 100) {
      if (error) *error = QString::fromUtf8("不能把文件改名为 %1（%2）").arg(keptFile, errnoText(errno));
      kept = false;
      break;
    }
    keptFile = stem + QStringLiteral("-%1.").arg(n) + fi.suffix();
  }
  if (!kept) ::unlink(work.constData());
  ::close(held);
  return kept && SyncToDisk(fi.absolutePath());
}

// Whether `companion` holds anything SQLite would play: not empty, and not a journal SQLite has
// finished with (its first byte zeroed).
bool companionHoldsAnything(const QString& companion) {
  QFile c(companion);
  if (c.size() <= 0 || !c.open(QIODevice::ReadOnly)) return false;
  return c.read(1) != QByteArray(1, '\0');
}

}  // namespace

QString FileErrorText(int error) { return errnoText(error); }

bool RenameWhereFree(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EPERM) return false;
  // A file system without the one-step form: a second name, then the first one goes. The
  // second name is refused where the name is taken, so nothing is replaced either way.
  if (::link(source.constData(), target.constData()) != 0) return false;
  if (::unlink(source.constData()) != 0) {
    const int e = errno;
    ::unlink(target.constData());
    errno = e;
    return false;
  }
  return true;
}

namespace {

// The file the name locks are taken in, and its descriptor in this process.
std::mutex nameLocksMutex;
QString nameLockFile;
int nameLockFd = -1;
pid_t nameLockFdOwner = 0;
// The bytes this process holds, and how many hold each.
std::map<qint64, int>& heldNameBytes() {
  static std::map<qint64, int> held;
  return held;
}

// The byte of `file`'s name, alike on every computer whatever the path to the folder: past the
// first 4096 (the seats' own bytes). A hash of the name's UTF-8 bytes fixed by this source
// (FNV-1a), so that every seat, whatever its build or toolkit version, locks the same byte.
qint64 nameByte(const QString& file) {
  uint64_t h = 14695981039346656037ull;
  for (const char c : QFileInfo(file).fileName().toUtf8()) {
    h ^= uint8_t(c);
    h *= 1099511628211ull;
  }
  return 4096 + qint64(h % 1000000);
}

}  // namespace

void SetSqliteNameLockFile(const QString& file) {
  std::lock_guard<std::mutex> guard(nameLocksMutex);
  if (file == nameLockFile && nameLockFdOwner == ::getpid()) return;
  if (nameLockFd >= 0 && nameLockFdOwner == ::getpid() && heldNameBytes().empty()) ::close(nameLockFd);
  nameLockFd = -1;
  heldNameBytes().clear();
  nameLockFile = file;
}

SqliteNameLock::SqliteNameLock(const QString& file) {
  std::unique_lock<std::mutex> guard(nameLocksMutex);
  // A forked child holds nothing of its parent's (its descriptor shares the parent's locks).
  if (nameLockFdOwner != ::getpid()) {
    nameLockFd = -1;
    heldNameBytes().clear();
  }
  if (nameLockFile.isEmpty()) {
    held_ = true;
    return;
  }
  const qint64 byte = nameByte(file);
  if (auto found = heldNameBytes().find(byte); found != heldNameBytes().end()) {
    ++found->second;
    byte_ = byte;
    held_ = true;
    return;
  }
  if (nameLockFd < 0) {
    nameLockFd = ::open(QFile::encodeName(nameLockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    nameLockFdOwner = ::getpid();
  }
  const int fd = nameLockFd;
  guard.unlock();
  if (fd < 0) {
    // No file can be made in the folder: nothing beside the database can be renamed either.
    held_ = true;
    return;
  }
  const SqliteFileWatch* watch = SqliteCurrentFileWatch();
  QElapsedTimer waited;
  waited.start();
  qint64 lastCall = -1000;
  bool locked = false;
  while (!(locked = lockRange(fd, F_WRLCK, byte, 1))) {
    if (errno != EAGAIN && errno != EACCES) break;  // a file system without locks: held as it is
    const qint64 ms = waited.elapsed();
    if (watch && watch->waiting) {
      if (ms - lastCall >= 50) {
        lastCall = ms;
        if (!watch->waiting(ms)) {
          stopped_ = true;
          return;
        }
      }
    } else if (ms >= kSqliteWholeFileWaitMs) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  held_ = true;
  if (!locked) return;
  guard.lock();
  ++heldNameBytes()[byte];
  byte_ = byte;
}

SqliteNameLock::~SqliteNameLock() {
  if (byte_ < 0) return;
  std::lock_guard<std::mutex> guard(nameLocksMutex);
  auto found = heldNameBytes().find(byte_);
  if (found == heldNameBytes().end() || --found->second > 0) return;
  heldNameBytes().erase(found);
  if (nameLockFd >= 0) lockRange(nameLockFd, F_UNLCK, byte_, 1);
}

// In the program's own layer (sqliteownvfs.cpp): what it tells in this thread while a journal is
// rolled back; returns the one told before.
const std::function<void()>* SqliteOwnLayerTicks(const std::function<void()>* tick);

namespace {

// The window of this thread's work, told a fiftieth of a second apart at most while a journal
// is kept and played, so that it paints and, where the work may still be given up, whether it
// goes on. Its bar stays where the journal's trial left it (the trial's total knows nothing of
// this).
struct WindowTicks {
  explicit WindowTicks(const SqliteFileWatch* w) : watch(w) { worked.start(); }
  // `copied`: the bytes of the file copied so far, told at least every 8 MB as well, so that
  // however fast the disk reads the window turns while only a small part was copied.
  bool tell(bool mayStop = true, qint64 copied = -1) {
    if (!watch || stopped) return !stopped;
    const qint64 ms = worked.elapsed();
    if (ms - lastTick < kSqliteWindowTurnMs && (copied < 0 || copied - lastCopied < (qint64(8) << 20))) return true;
    lastTick = ms;
    if (copied >= 0) lastCopied = copied;
    if (watch->working && !watch->working(ms) && mayStop) stopped = true;
    return !stopped;
  }
  const SqliteFileWatch* watch;
  QElapsedTimer worked;
  qint64 lastTick = -100, lastCopied = 0;
  bool stopped = false;
};

}  // namespace

namespace {
thread_local SqliteStrayChange strayChangeHook;
void tellStrayChange(const QString& file, const SqliteStrayJournal& planned) {
  if (strayChangeHook) strayChangeHook(file, planned);
}
}  // namespace

SqliteStrayChange SetSqliteStrayChangeHook(SqliteStrayChange hook) {
  std::swap(strayChangeHook, hook);
  return hook;
}

QVector<SqliteStrayJournal> SqliteSetAsideStrayCompanions(const QString& file, QString stamp) {
  if (stamp.isEmpty()) stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QVector<SqliteStrayJournal> found;
  // What lies under the name is judged and changed by one seat at a time: a seat that waited
  // finds what the other left (a journal already set aside, a file already created).
  const SqliteNameLock name(file);
  if (!name.held()) {
    for (const bool log : {false, true}) {
      SqliteStrayJournal out;
      out.log = log;
      out.companion = file + (log ? QStringLiteral("-wal") : QStringLiteral("-journal"));
      out.busy = true;
      out.stopped = name.stopped();
      if (companionHoldsAnything(out.companion)) found << out;
    }
    return found;
  }
  const QFileInfo fi(file);
  const bool missing = !fi.exists() || fi.size() == 0;
  int shm = -1;
  struct Close {
    int& fd;
    ~Close() {
      if (fd >= 0) ::close(fd);
    }
  } closeShm{shm};
  std::optional<RollbackLocks> rollback;
  for (const bool log : {false, true}) {
    SqliteStrayJournal out;
    out.log = log;
    out.companion = file + (log ? QStringLiteral("-wal") : QStringLiteral("-journal"));
    if (!companionHoldsAnything(out.companion)) continue;
    if (missing) {
      out.missingFile = true;
      out.why = fi.exists() ? QString::fromUtf8("数据库文件是空的") : QString::fromUtf8("数据库文件不存在");
    } else if (!log) {
      // Held until the journal is judged and set aside: a seat at work has its own journal.
      rollback.emplace(file);
      if (!rollback->held()) {
        if (rollback->atWork()) {
          out.busy = true;
          found << out;
        }
        continue;
      }
      bool stopped = false, keepFirst = false;
      out.why = SqliteJournalMismatch(file, out.companion, &stopped, QString(), &keepFirst);
      if (stopped) {
        // The proof was given up: the journal stays where it is, unjudged.
        out.busy = true;
        out.stopped = true;
        found << out;
        continue;
      }
      if (keepFirst) {
        // Another program's write on this very file, cut off: the file as found is kept beside
        // it, on disk, and only then is the journal played, as that program would have. Where
        // the file cannot be kept the journal stays beside the file, unplayed, and the start ends.
        // The thread's window moves and paints all along (the copy may be given up: the
        // journal then stays unplayed, the file as found).
        QString keptFile = keptBeforeLogName(file, stamp);
        WindowTicks ticks(SqliteCurrentFileWatch());
        QString error;
        const bool copied = keepFileAsFound(file, keptFile, &error, [&](qint64 copied, qint64) { return ticks.tell(true, copied); });
        if (!copied && ticks.stopped) {
          out.busy = true;
          out.stopped = true;
          found << out;
          continue;
        }
        if (copied) {
          out.keptFile = keptFile;
          out.unproved = true;
          tellStrayChange(file, out);
          // SQLite takes its own locks to play it (the name stays held: no seat starts meanwhile).
          rollback.reset();
          Db db;
          QStringList rows;
          const SqliteJournalJudged judged(file);
          // The rollback is not given up half-way (the next start would finish it all the same).
          const std::function<void()> tick = [&] { ticks.tell(false); };
          const std::function<void()>* previous = SqliteOwnLayerTicks(&tick);
          if (!openFile(db, file, SQLITE_OPEN_READWRITE, &error) ||
              !columnTexts(db.db, QStringLiteral("select count(*) from sqlite_master"), rows, &error))
            out.playError = ChineseFileProblem(error);
          SqliteOwnLayerTicks(previous);
          found << out;
          continue;
        }
        // The file cannot be kept (a full disk, a folder taking no file): the journal stays where
        // it is, unplayed, and the start ends. Set aside, it would leave the cut write in the file
        // for everyone to work on, sound to every check and rolled back by no program later.
        out.why = error;
        out.notKept = true;
        found << out;
        continue;
      }
    } else {
      // A program with the file open in log mode holds a read lock on a byte of the log's index
      // (NAME-shm) as long as it has the file open, and the first to open it takes that byte for
      // writing: held here, no other program is on the log, nor can one open it meanwhile.
      // Without an index no program has the log open.
      shm = ::open(QFile::encodeName(file + QStringLiteral("-shm")).constData(), O_RDWR | O_CLOEXEC);
      if (shm >= 0 && !lockRange(shm, F_WRLCK, kLogIndexOpenByte, 1)) {
        out.busy = true;
        found << out;
        continue;
      }
      bool changes = false, stopped = false;
      out.why = SqliteLogMismatch(file, out.companion, &changes, &stopped);
      if (stopped) {
        out.busy = true;
        out.stopped = true;
        found << out;
        continue;
      }
      if (changes) {
        // A log without proof that plays cleanly on a copy but changes the file: the file as
        // found is kept beside it, on disk, before the log is played. Where it cannot be kept the
        // log stays beside the file, unplayed, and the start ends.
        QString keptFile = keptBeforeLogName(file, stamp);
        WindowTicks ticks(SqliteCurrentFileWatch());
        QString error;
        if (keepFileAsFound(file, keptFile, &error, [&](qint64 copied, qint64) { return ticks.tell(true, copied); })) {
          out.keptFile = keptFile;
          tellStrayChange(file, out);
          // This process's connections may now read the log in (a seat's would refuse it).
          SqliteLogKeptFor(file, out.companion);
          found << out;
          continue;
        }
        if (ticks.stopped) {
          out.busy = true;
          out.stopped = true;
          found << out;
          continue;
        }
        out.why = error;
        out.notKept = true;
        found << out;
        continue;
      }
    }
    if (out.why.isEmpty()) continue;
    out.unproved = !log && !SqliteReadJournalProof(out.companion).present;
    // Each name tried is told first; the one it lands under is the one found there later.
    const auto renameTold = [&](const QString& to) {
      SqliteStrayJournal planned = out;
      planned.setAside = true;
      planned.kept = to;
      tellStrayChange(file, planned);
      return RenameWhereFree(out.companion, to);
    };
    QString kept = datedName(out.companion, stamp);
    bool renamed = renameTold(kept);
    // A dated name taken meanwhile (by a program that does not hold the name): the next one.
    for (int n = 2; !renamed && errno == EEXIST && n < 100; ++n)
      renamed = renameTold(kept = datedName(out.companion, stamp));
    if (!renamed) {
      const int e = errno;
      // Gone meanwhile: SQLite itself deleted a journal it had finished with.
      if (e == ENOENT) continue;
      out.error = QString::fromUtf8("不能把日志文件 %1 改名为 %2（%3）").arg(out.companion, kept, errnoText(e));
    } else {
      SyncToDisk(fi.absolutePath());
      out.setAside = true;
      out.kept = kept;
    }
    found << out;
  }
  return found;
}

SqliteFileCheck SqliteLeaveLogMode(const QString& file, const SqliteFileWatch& watch) {
  SqliteFileCheck result;
  if (SqliteHeaderJournalMode(file) != QLatin1String("wal")) return result;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QString mode, why;
    int code = SQLITE_OK;
    {
      Db db;
      const QByteArray path = file.toUtf8();
      code = sqlite3_open_v2(path.constData(), &db.db, SQLITE_OPEN_READWRITE, SqliteOwnVfs());
      if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db.db, 1);
        sqlite3_busy_timeout(db.db, 100);
        QStringList rows;
        // SQLite plays the log into the file (a checkpoint) before it leaves log mode.
        if (columnTexts(db.db, QStringLiteral("PRAGMA journal_mode=DELETE"), rows, &why)) {
          mode = rows.value(0).toLower();
        } else {
          code = sqlite3_extended_errcode(db.db);
          why = db.error();
        }
      } else {
        why = db.error();
      }
    }
    if (mode == QLatin1String("delete") && SqliteHeaderJournalMode(file) == QLatin1String("rollback")) return result;
    if (code == kSqliteRefusedByJudge) {
      // A program that had the file open in log mode ended meanwhile without closing it (killed),
      // its log (or the journal of its last write) beside the file, which no connection plays
      // before the start judged it: the caller judges it and tries again.
      result.kind = SqliteFileCheck::Unusable;
      result.companionRefused = true;
      result.detail = why;
      return result;
    }
    const int primary = code & 0xff;
    // Another connection has the file open in log mode: it cannot be left while that lasts.
    const bool busy = mode == QLatin1String("wal") || primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (!busy) {
      result.kind = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? SqliteFileCheck::Damaged : SqliteFileCheck::Unusable;
      result.detail = ChineseFileProblem(why.isEmpty() ? QStringLiteral("unable to open") : why);
      return result;
    }
    if (watch.waiting ? !watch.waiting(waited.elapsed()) : waited.elapsed() > kSqliteWholeFileWaitMs) {
      result.kind = watch.waiting ? SqliteFileCheck::Stopped : SqliteFileCheck::Busy;
      result.detail = QString::fromUtf8("文件正被其他程序以预写日志方式使用");
      return result;
    }
    QThread::msleep(50);
  }
}

bool SqliteJournalBeside(const QString& file) { return QFileInfo(file + QStringLiteral("-journal")).size() > 0; }

QString SqliteHeaderJournalMode(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray h = f.read(20);
  if (h.size() < 20 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return QString();
  // Bytes 18 and 19 are the write and read versions: 1 for the rollback journal, 2 for the log.
  if (h[18] == 1 && h[19] == 1) return QStringLiteral("rollback");
  if (h[18] == 2 && h[19] == 2) return QStringLiteral("wal");
  return QStringLiteral("unknown");
}

int SqliteHeaderUserVersion(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray h = f.read(64);
  if (h.size() < 64 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return -1;
  return int((quint32(quint8(h[60])) << 24) | (quint32(quint8(h[61])) << 16) | (quint32(quint8(h[62])) << 8) | quint8(h[63]));
}

bool SqliteRecoveredCopy(const QString& sourceFile, const QString& targetFile, QString* error, const SqliteProgress& progress,
                         QStringList* told) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QString journal = sourceFile + QStringLiteral("-journal"), wal = sourceFile + QStringLiteral("-wal");
  for (const char* side : {"-journal", "-wal", "-shm"}) QFile::remove(targetFile + QLatin1String(side));
  {
    const QByteArray path = QFile::encodeName(sourceFile);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(QString::fromUtf8("不能打开文件 %1（%2）").arg(sourceFile, errnoText(errno)));
    struct Close {
      int fd;
      ~Close() { ::close(fd); }
    } close{fd};
    // A writer that holds the file (changing its pages) is waited for a while, as SQLite waits.
    QElapsedTimer waited;
    waited.start();
    bool locked = false;
    while (!(locked = lockRange(fd, F_RDLCK, kPendingByte, 1) && lockRange(fd, F_RDLCK, kSharedFirst, kSharedSize))) {
      lockRange(fd, F_UNLCK, kPendingByte, 1);
      if (errno != EACCES && errno != EAGAIN) break;
      if (waited.elapsed() > kSqliteWholeFileWaitMs) break;
      QThread::msleep(20);
    }
    lockRange(fd, F_UNLCK, kPendingByte, 1);
    if (!locked) {
      if (errno == EACCES || errno == EAGAIN)
        return fail(QString::fromUtf8("所选文件正被其他程序写入，请等它写完后再试"));
      return fail(QString::fromUtf8("所选文件所在的文件夹不支持文件锁，不能安全地复制（%1）").arg(errnoText(errno)));
    }
    if (!copyDescriptor(fd, targetFile, error, progress)) return false;
    // A journal is left to be rolled back only when no writer holds the file for it.
    bool copied = false;
    if (!reservedByOther(fd) && !copySideFile(journal, targetFile + QStringLiteral("-journal"), &copied, error)) return false;
    if (!copySideFile(wal, targetFile + QStringLiteral("-wal"), &copied, error)) return false;
  }
  // A journal or log that was not written for the chosen file (it lay there under its name from
  // another file) is not played into the copy: the copy is the file as it is.
  for (const bool log : {false, true}) {
    const QString copied = targetFile + (log ? QStringLiteral("-wal") : QStringLiteral("-journal"));
    if (!QFile::exists(copied)) continue;
    // The copy is the chosen file's as it was with the journal: the proof names the chosen file.
    // Another program's journal of the file is played into the copy as it would be into the
    // file (the chosen file, never changed, is the file as found).
    bool keepFirst = false;
    const QString why =
        log ? SqliteLogMismatch(targetFile, copied) : SqliteJournalMismatch(targetFile, copied, nullptr, sourceFile, &keepFirst);
    if (why.isEmpty()) continue;
    QFile::remove(copied);
    if (told)
      *told << QString::fromUtf8("所选文件旁边的%1 %2 不是它的（%3），没有用到恢复的数据上。")
                   .arg(log ? QString::fromUtf8("预写日志文件") : QString::fromUtf8("日志文件"), QFileInfo(log ? wal : journal).fileName(), why);
  }
  const bool hadJournal = QFile::exists(targetFile + QStringLiteral("-journal"));
  const bool hadLog = QFile::exists(targetFile + QStringLiteral("-wal"));
  auto recoveryFailed = [&](const QString& sqliteWhy) {
    const QString why = ChineseFileProblem(sqliteWhy);
    QString text = why;
    if (hadJournal)
      text = QString::fromUtf8("所选文件旁有一个没有写完的日志文件（%1），在副本上回滚它时出错：").arg(QFileInfo(journal).fileName()) + why;
    else if (hadLog)
      text = QString::fromUtf8("所选文件旁有一个预写日志文件（%1），在副本上读入它时出错：").arg(QFileInfo(wal).fileName()) + why;
    return fail(text);
  };
  {
    // Opened read-write, SQLite rolls a hot journal back (or plays the log in) before the
    // first read; the rollback journal then replaces the log. The journal was judged above for
    // the chosen file.
    const SqliteJournalJudged judged(targetFile);
    Db copy;
    QString why;
    if (!openFile(copy, targetFile, SQLITE_OPEN_READWRITE, &why)) return recoveryFailed(why);
    QStringList mode;
    if (!columnTexts(copy.db, QStringLiteral("PRAGMA journal_mode=DELETE"), mode, &why)) return recoveryFailed(why);
    if (mode.value(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
      return recoveryFailed(QString::fromUtf8("不能把副本改回回滚日志方式（%1）").arg(mode.value(0)));
    QStringList count;
    if (!columnTexts(copy.db, QStringLiteral("select count(*) from sqlite_master"), count, &why)) return recoveryFailed(why);
  }
  for (const char* side : {"-journal", "-wal", "-shm"})
    if (QFile::exists(targetFile + QLatin1String(side)) && !QFile::remove(targetFile + QLatin1String(side)))
      return fail(QString::fromUtf8("不能删除文件 %1").arg(targetFile + QLatin1String(side)));
  if (SqliteHeaderJournalMode(targetFile) != QLatin1String("rollback"))
    return recoveryFailed(QString::fromUtf8("副本的文件头不是回滚日志方式"));
  if (!SyncToDisk(targetFile)) return fail(QString::fromUtf8("不能把文件写到磁盘上：") + targetFile);
  return true;
}

QString SqliteIntegrityProblem(const QString& file, bool quick, const SqliteProgress& progress) {
  if (!QFile::exists(file)) return QStringLiteral("file not found: ") + file;
  Db db;
  QString error;
  if (!openFile(db, file, SQLITE_OPEN_READONLY, &error)) return error;
  const qint64 total = QFileInfo(file).size();
  // The window knows at once what is being done, and may stop it before it begins.
  if (progress && !progress(0, total)) return QString::fromUtf8("已取消");
  const QString check = quick ? QStringLiteral("PRAGMA quick_check(20)") : QStringLiteral("PRAGMA integrity_check(20)");
  QStringList rows;
  bool cancelled = false;
  const bool checked = columnTextsShown(db.db, check, rows, &error, progress, total, &cancelled);
  if (!checked) return cancelled ? QString::fromUtf8("已取消") : error;
  if (rows == QStringList{QStringLiteral("ok")}) return QString();
  return rows.join(QLatin1Char('\n'));
}

QString SqliteRebuildStaleTextIndexes(const QString& file, const SqliteProgress& progress) {
  if (!QFile::exists(file)) return QStringLiteral("file not found: ") + file;
  Db db;
  QString error;
  if (!openFile(db, file, SQLITE_OPEN_READWRITE, &error)) return error;
  QStringList indexes;
  if (!columnTexts(db.db,
                   QStringLiteral("select name from sqlite_master where type='table' and sql like 'CREATE VIRTUAL TABLE%' "
                                  "and sql like '%USING fts5%' and sql like '%content=%'"),
                   indexes, &error))
    return error;
  // The checks and rebuilds read the indexed tables whole: with a window, it moves with the bytes
  // read (of the file's size) and its 取消 stops them.
  const qint64 total = QFileInfo(file).size();
  if (progress && !progress(0, total)) return QString::fromUtf8("已取消");
  auto run = [&](const QString& sql) {
    QStringList rows;
    bool cancelled = false;
    const bool done = columnTextsShown(db.db, sql, rows, &error, progress, total, &cancelled);
    if (cancelled) error = QString::fromUtf8("已取消");
    return done ? SQLITE_OK : cancelled ? SQLITE_INTERRUPT : sqlite3_extended_errcode(db.db);
  };
  for (const QString& index : indexes) {
    QString name = index;
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    name = QLatin1Char('"') + name + QLatin1Char('"');
    // With a rank of 1 the check compares the index with the rows of its table, not only with
    // itself; a disagreement is reported as damage of the index.
    const int rc = run(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('integrity-check', 1)").arg(name));
    if (rc == SQLITE_OK) continue;
    if ((rc & 0xff) != SQLITE_CORRUPT) return error;
    if (run(QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(name)) != SQLITE_OK) return error;
  }
  return QString();
}

bool SqliteScriptMakesTempObjects(const QString& script) {
  static const QRegularExpression temp(QStringLiteral("\\b(TEMP|TEMPORARY)\\b"), QRegularExpression::CaseInsensitiveOption);
  return script.contains(temp);
}

bool SqliteRunSchemaScript(sqlite3* db, const QByteArray& script, QString* error) {
  auto run = [&] {
    char* err = nullptr;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &err) == SQLITE_OK) return true;
    if (error) *error = QString::fromUtf8(err ? err : "schema script failed");
    sqlite3_free(err);
    return false;
  };
  // The pages each script made, by its text (a test may run scripts of its own); an empty image
  // for a script that runs every time.
  static QMutex imagesMutex;
  static QHash<QByteArray, QByteArray> images;
  QByteArray image;
  {
    QMutexLocker lock(&imagesMutex);
    const auto it = images.constFind(script);
    if (it == images.constEnd()) {
      // A failed script is not kept: it runs (and fails) again next time.
      if (!run()) return false;
      // A pragma's setting lies outside the pages too.
      static const QRegularExpression pragma(QStringLiteral("\\bPRAGMA\\b"), QRegularExpression::CaseInsensitiveOption);
      QByteArray made;
      if (const QString text = QString::fromUtf8(script); !SqliteScriptMakesTempObjects(text) && !text.contains(pragma)) {
        sqlite3_int64 size = 0;
        if (unsigned char* pages = sqlite3_serialize(db, "main", &size, 0)) {
          made = QByteArray(reinterpret_cast<const char*>(pages), qsizetype(size));
          sqlite3_free(pages);
        }
      }
      images.insert(script, made);
      return true;
    }
    image = it.value();
  }
  if (image.isEmpty()) return run();
  // SQLite frees the copy with the connection; it may grow (a caller may write to it).
  auto* pages = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image.size())));
  if (!pages) return run();
  std::memcpy(pages, image.constData(), size_t(image.size()));
  if (sqlite3_deserialize(db, "main", pages, image.size(), image.size(), SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK)
    return run();  // (SQLite freed the copy)
  return true;
}

sqlite3* SqliteScriptDatabase(const QByteArray& script) {
  // A copy made anew for each check would parse its schema (the main script's some 150
  // triggers) again each time.
  constexpr qsizetype kKeptScripts = 8;
  static QMutex keptMutex;
  static QHash<QByteArray, sqlite3*> kept;
  QMutexLocker lock(&keptMutex);
  if (sqlite3* db = kept.value(script)) return db;
  if (kept.size() >= kKeptScripts) return nullptr;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  RegisterJetFunctions(db);
  if (!SqliteRunSchemaScript(db, script, nullptr)) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  kept.insert(script, db);
  return db;
}

QStringList SqliteMissingSchema(const QString& file, const QString& schemaScript) {
  // The expected tables and columns: the script run on an empty in-memory database.
  Db expected;
  QString error;
  if (!openFile(expected, QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &error)) return {error};
  RegisterJetFunctions(expected.db);
  if (!SqliteRunSchemaScript(expected.db, schemaScript.toUtf8(), &error)) return {error};
  Db actual;
  if (!QFile::exists(file)) return {QStringLiteral("file not found: ") + file};
  if (!openFile(actual, file, SQLITE_OPEN_READONLY, &error)) return {error};
  const QString tablesSql = QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite_%' order by name");
  QStringList wanted, present;
  if (!columnTexts(expected.db, tablesSql, wanted, &error)) return {error};
  if (!columnTexts(actual.db, tablesSql, present, &error)) return {error};
  QSet<QString> presentTables;
  for (const QString& t : present) presentTables.insert(t.toLower());
  QStringList missing;
  for (const QString& table : wanted) {
    if (!presentTables.contains(table.toLower())) {
      missing << table;
      continue;
    }
    const QString columnsSql = QStringLiteral("select name from pragma_table_info(%1)").arg(quoteName(table));
    QStringList wantedColumns, presentColumns;
    if (!columnTexts(expected.db, columnsSql, wantedColumns, &error)) return {error};
    if (!columnTexts(actual.db, columnsSql, presentColumns, &error)) return {error};
    QSet<QString> have;
    for (const QString& c : presentColumns) have.insert(c.toLower());
    for (const QString& c : wantedColumns)
      if (!have.contains(c.toLower())) missing << table + QLatin1Char('.') + c;
  }
  return missing;
}

const SqliteFileWatch* SqliteCurrentFileWatch() { return currentWatch; }

namespace {

std::mutex otherSeatStartingMutex;
std::function<OtherSeatStart()>& otherSeatStarting() {
  static std::function<OtherSeatStart()> starting;
  return starting;
}

OtherSeatStart AnotherSeatStart() {
  std::function<OtherSeatStart()> starting;
  {
    std::lock_guard<std::mutex> lock(otherSeatStartingMutex);
    starting = otherSeatStarting();
  }
  return starting ? starting() : OtherSeatStart::None;
}

const QElapsedTimer& seatWaitClock() {
  static const QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}

// Who shows a write's wait (SetSqliteWriteWaitShown), and on which thread.
std::function<bool(qint64)> writeWaitShown;
QThread* writeWaitThread = nullptr;
// The waits whose window turns the event loop now, on that thread (SqliteWaitOnShow).
int waitsOnShow = 0;

// A connection's wait for another seat's lock where no window shows it (SqliteWaitForOtherSeats).
struct ConnectionWait {
  int boundMs = 0;
  SqliteSeatWaitCount count;
  bool shown = false;  // the write's wait is on show
  int writeLockWaits = 0;  // SqliteWriteLockWait objects alive on the connection
  // Who watches the statements the connection begins (SqliteStatementWatch), or none; and who
  // the statements it ends (the hook then asks SQLite for them too, while the watch lives).
  std::function<void(sqlite3_stmt*, const char*)> watcher;
  std::function<void(sqlite3_stmt*)> endWatcher;
  // The wait set on the connection when the outermost of them began (SetWait), put back at its
  // end; unknown when this layer had set none.
  struct SetWait {
    int (*handler)(void*, int) = nullptr;
    void* context = nullptr;
    int boundMs = 0;
  };
  std::optional<SetWait> beforeWriteLock;
  static int handler(void* context, int tries) {
    auto* wait = static_cast<ConnectionWait*>(context);
    // A new wait: the one shown before (a statement that ended by a refusal, say) is over, and
    // a 取消 given to it gives up no other.
    if (tries == 0) wait->over();
    if (wait->count.over(tries, wait->boundMs)) return 0;
    // Every wait of the connection shows once it has lasted a second: a reading beside another
    // seat's commit (or a write whose pages no longer fit its memory) waits too, and a window
    // that stood still for seconds without a word would look frozen.
    if (writeWaitShown && QThread::currentThread() == writeWaitThread) {
      const qint64 ms = seatWaitClock().elapsed() - wait->count.startedAt;
      if (ms >= kSqliteWriteWaitShownAfterMs) {
        wait->shown = true;
        ++waitsOnShow;
        const bool goOn = writeWaitShown(ms);
        --waitsOnShow;
        if (!goOn) return 0;
      }
    }
    QThread::msleep(tries < 10 ? 2 : 20);
    return 1;
  }
  // The wait a window showed is over.
  void over() {
    if (!shown) return;
    shown = false;
    if (writeWaitShown && QThread::currentThread() == writeWaitThread) writeWaitShown(-1);
  }
  // A statement begins: whether a wait was given up beside a start tells of this statement's
  // refusal only. SQLite refuses some locks at once, asking no wait (a connection that reads in
  // its transaction and would write while another seat writes): such a refusal after one
  // beside a start that has ended since is another seat's work, not a start.
  static int statementBegins(unsigned type, void* context, void* p, void* text);
  // Sets the connection's statement hook to `wait`: the statements' beginnings, their ends (which
  // close a wait's window, whatever kind of statement waited) and the connection's close.
  static void setStatementHook(sqlite3* db, ConnectionWait* wait) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE | SQLITE_TRACE_CLOSE, &ConnectionWait::statementBegins, wait);
  }
};

std::mutex connectionWaitsMutex;
std::map<sqlite3*, std::unique_ptr<ConnectionWait>>& connectionWaits() {
  static std::map<sqlite3*, std::unique_ptr<ConnectionWait>> waits;
  return waits;
}
// The counts of the whole-file work's waits (SqliteSeatWait), by connection, while attached.
std::map<sqlite3*, const SqliteSeatWaitCount*>& wholeFileWaits() {
  static std::map<sqlite3*, const SqliteSeatWaitCount*> waits;
  return waits;
}
// The wait this layer set last on each connection (SqliteWaitForOtherSeats, SqliteSeatWait::attach;
// SQLite tells no connection's busy handler): what a wait for the write lock puts back at its end.
// A connection's entry goes as it closes, or with its SqliteSeatWait.
std::map<sqlite3*, ConnectionWait::SetWait>& setWaits() {
  static std::map<sqlite3*, ConnectionWait::SetWait> waits;
  return waits;
}

// The connection's statement hook: a statement begins (above), or the connection closes and
// its wait goes with it, so that a connection opened later at its address is armed anew.
int ConnectionWait::statementBegins(unsigned type, void* context, void* p, void* text) {
  if (type == SQLITE_TRACE_CLOSE) {
    std::lock_guard<std::mutex> lock(connectionWaitsMutex);
    const auto it = connectionWaits().find(static_cast<sqlite3*>(p));
    if (it != connectionWaits().end() && it->second.get() == context) {
      connectionWaits().erase(it);
      setWaits().erase(static_cast<sqlite3*>(p));
    }
    return 0;
  }
  auto* wait = static_cast<ConnectionWait*>(context);
  // A statement ended: whatever wait it had is over, and so is its window, whichever kind of
  // statement waited (a reading puts back no wait that would close it).
  if (type == SQLITE_TRACE_PROFILE) {
    wait->over();
    if (wait->endWatcher) wait->endWatcher(static_cast<sqlite3_stmt*>(p));
    return 0;
  }
  wait->count.overBesideStart = false;
  if (wait->watcher) wait->watcher(static_cast<sqlite3_stmt*>(p), static_cast<const char*>(text));
  return 0;
}

}  // namespace

qint64 SqliteSeatWaitCount::at(int tries) {
  const qint64 now = seatWaitClock().elapsed();
  if (tries == 0) {
    startedAt = lastTry = now;
    counted = 0;
    besideStart = startStopped = overBesideStart = false;
  }
  // A start at work is waited for as long as it moves on; one that stopped excuses no wait.
  const OtherSeatStart start = AnotherSeatStart();
  if (start == OtherSeatStart::AtWork) besideStart = true;
  else counted += now - lastTry;
  startStopped = start == OtherSeatStart::Stopped;
  lastTry = now;
  return counted;
}

bool SqliteSeatWaitCount::over(int tries, int boundMs) {
  const bool done = at(tries) > boundMs;
  // A start that stopped has already been waited for its bound (it made no move for it): the wait
  // beside it ends now.
  overBesideStart = startStopped;
  return done || startStopped;
}

namespace {
std::atomic<int> besideStartMostMs{kSqliteBesideStartMostMs};
}  // namespace

int SqliteBesideStartMostMs() { return besideStartMostMs.load(); }
void SetSqliteBesideStartMostMs(int ms) { besideStartMostMs = ms; }

bool SqliteWaitGaveUpBesideStart(sqlite3* db) {
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  // A whole-file connection waits for the write lock through its connection's wait too, which
  // then puts its whole-file wait back: either may have given the statement's wait up.
  if (const auto it = connectionWaits().find(db); it != connectionWaits().end() && it->second->count.overBesideStart)
    return true;
  const auto it = wholeFileWaits().find(db);
  return it != wholeFileWaits().end() && it->second->overBesideStart;
}

void SetSqliteOtherSeatStarting(std::function<OtherSeatStart()> starting) {
  std::lock_guard<std::mutex> lock(otherSeatStartingMutex);
  otherSeatStarting() = std::move(starting);
}

namespace {
// The connection's wait, made (and its statement hook set) at its first. Called with
// connectionWaitsMutex held.
ConnectionWait* connectionWaitOf(sqlite3* db) {
  // A connection closed since may have left its address to this one: its wait is taken over.
  std::unique_ptr<ConnectionWait>& kept = connectionWaits()[db];
  if (!kept) {
    kept = std::make_unique<ConnectionWait>();
    // Once a connection (its entry goes as it closes): the statement hook is the connection's
    // one slot, which a tool or a test watching the statements may take after; set again at
    // every statement it would take it back from them.
    ConnectionWait::setStatementHook(db, kept.get());
  }
  return kept.get();
}
}  // namespace

SqliteStatementWatch::SqliteStatementWatch(sqlite3* db, std::function<void(sqlite3_stmt*, const char*)> seen,
                                           std::function<void(sqlite3_stmt*)> ended)
    : db_(db) {
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  ConnectionWait* wait = connectionWaitOf(db_);
  wait->watcher = std::move(seen);
  const bool hookChanges = bool(wait->endWatcher) != bool(ended);
  wait->endWatcher = std::move(ended);
  if (hookChanges) ConnectionWait::setStatementHook(db_, wait);
  wait_ = wait;
}

SqliteStatementWatch::~SqliteStatementWatch() {
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  // A connection closed meanwhile took its wait (and the watch) with it.
  if (const auto it = connectionWaits().find(db_); it != connectionWaits().end() && it->second.get() == wait_) {
    it->second->watcher = nullptr;
    if (it->second->endWatcher) {
      it->second->endWatcher = nullptr;
      ConnectionWait::setStatementHook(db_, it->second.get());
    }
  }
}

SqliteWriteLockWait::SqliteWriteLockWait(sqlite3* db, bool ownTransactionOnly)
    : db_(ownTransactionOnly && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE ? nullptr : db) {
  if (!db_) return;
  int waits;
  {
    std::lock_guard<std::mutex> lock(connectionWaitsMutex);
    ConnectionWait* wait = connectionWaitOf(db_);
    waits = ++wait->writeLockWaits;
    if (waits == 1) {
      const auto set = setWaits().find(db_);
      wait->beforeWriteLock.reset();
      if (set != setWaits().end()) wait->beforeWriteLock = set->second;
    }
  }
  if (waits == 1) SqliteWaitForOtherSeats(db_, kWriteWaitMs);
}

SqliteWriteLockWait::~SqliteWriteLockWait() {
  if (!db_) return;
  ConnectionWait* wait = nullptr;
  std::optional<ConnectionWait::SetWait> before;
  {
    std::lock_guard<std::mutex> lock(connectionWaitsMutex);
    const auto it = connectionWaits().find(db_);
    if (it == connectionWaits().end()) return;
    wait = it->second.get();
    if (--wait->writeLockWaits > 0) return;
    before = wait->beforeWriteLock;
  }
  // The outermost wait puts back the wait that was set before it: a statement's, a longer one a
  // connection was given, or its whole-file work's. A connection whose wait this layer never
  // set waits as a statement does.
  if (!before || before->handler == &ConnectionWait::handler) {
    SqliteWaitForOtherSeats(db_, before ? before->boundMs : kStatementWaitMs);
    return;
  }
  wait->over();
  sqlite3_busy_handler(db_, before->handler, before->context);
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  setWaits()[db_] = *before;
}

bool SqliteWaitsForWriteLock(sqlite3* db) {
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  const auto it = connectionWaits().find(db);
  return it != connectionWaits().end() && it->second->writeLockWaits > 0;
}

void SqliteWaitForOtherSeats(sqlite3* db, int boundMs) {
  ConnectionWait* wait = nullptr;
  {
    std::lock_guard<std::mutex> lock(connectionWaitsMutex);
    wait = connectionWaitOf(db);
  }
  wait->over();
  wait->boundMs = boundMs;
  sqlite3_busy_handler(db, &ConnectionWait::handler, wait);
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  setWaits()[db] = ConnectionWait::SetWait{&ConnectionWait::handler, wait, boundMs};
}

bool SqliteWaitOnShow() { return waitsOnShow > 0 && QThread::currentThread() == writeWaitThread; }

void SetSqliteWriteWaitShown(std::function<bool(qint64 waitedMs)> shown) {
  writeWaitShown = std::move(shown);
  writeWaitThread = writeWaitShown ? QThread::currentThread() : nullptr;
}

void SqliteSeatWait::attach(sqlite3* db, const SqliteFileWatch* watch) {
  watch_ = watch ? watch : currentWatch;
  sqlite3_busy_handler(db, &SqliteSeatWait::handler, this);
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  if (db_ && wholeFileWaits().count(db_) && wholeFileWaits()[db_] == &count_) wholeFileWaits().erase(db_);
  if (db_ && setWaits().count(db_) && setWaits()[db_].context == this) setWaits().erase(db_);
  db_ = db;
  wholeFileWaits()[db] = &count_;
  setWaits()[db] = ConnectionWait::SetWait{&SqliteSeatWait::handler, this, boundMs_};
}

SqliteSeatWait::~SqliteSeatWait() {
  std::lock_guard<std::mutex> lock(connectionWaitsMutex);
  const auto it = wholeFileWaits().find(db_);
  if (it != wholeFileWaits().end() && it->second == &count_) wholeFileWaits().erase(it);
  const auto set = setWaits().find(db_);
  if (set != setWaits().end() && set->second.context == this) setWaits().erase(set);
}

int SqliteSeatWait::handler(void* context, int count) {
  auto* wait = static_cast<SqliteSeatWait*>(context);
  if (count == 0) {
    wait->startedAt_ = seatWaitClock().elapsed();
    wait->lastCall_ = -1000;
  }
  const qint64 ms = seatWaitClock().elapsed() - wait->startedAt_;
  if (wait->watch_ && wait->watch_->waiting) {
    if (ms - wait->lastCall_ >= 50) {
      wait->lastCall_ = ms;
      if (!wait->watch_->waiting(ms)) {
        wait->gaveUp_ = true;
        return 0;
      }
    }
  } else {
    if (wait->turn_ && !wait->turn_()) {
      wait->gaveUp_ = true;
      return 0;
    }
    if (wait->count_.over(count, wait->boundMs_)) return 0;
  }
  QThread::msleep(count < 10 ? 2 : 20);
  return 1;
}

SqliteFileWatchScope::SqliteFileWatchScope(const SqliteFileWatch* watch) : previous_(currentWatch) { currentWatch = watch; }
SqliteFileWatchScope::~SqliteFileWatchScope() { currentWatch = previous_; }

struct SqliteSharedConnection::State {
  QString file;  // absolute
  sqlite3* db = nullptr;
  bool lent = false;
};

namespace {

// The shared connections of this thread's scopes, innermost last.
thread_local std::vector<SqliteSharedConnection::State*> sharedConnections;

SqliteSharedConnection::State* sharedFor(const QString& file) {
  const QString absolute = QFileInfo(file).absoluteFilePath();
  for (auto it = sharedConnections.rbegin(); it != sharedConnections.rend(); ++it)
    if ((*it)->file == absolute) return *it;
  return nullptr;
}

// A connection as a new one of the program's own is: no waits, no progress handler, primary
// result codes, no transaction.
void asNew(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_busy_handler(db, nullptr, nullptr);
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  sqlite3_extended_result_codes(db, 0);
}

// The connection of a sound check of `file` kept for the scope sharing one (in place of one it
// held); false outside such a scope or while its connection is lent, the caller closing it.
bool keepCheckedConnection(const QString& file, sqlite3* db) {
  SqliteSharedConnection::State* shared = sharedFor(file);
  if (!shared || shared->lent) return false;
  asNew(db);
  RegisterJetFunctions(db);
  if (shared->db) sqlite3_close_v2(shared->db);
  shared->db = db;
  return true;
}

}  // namespace

SqliteSharedConnection::SqliteSharedConnection(const QString& file) : state_(std::make_unique<State>()) {
  state_->file = QFileInfo(file).absoluteFilePath();
  sharedConnections.push_back(state_.get());
}

SqliteSharedConnection::~SqliteSharedConnection() {
  sharedConnections.erase(std::find(sharedConnections.begin(), sharedConnections.end(), state_.get()));
  if (state_->db) sqlite3_close_v2(state_->db);
}

SqliteSharedLoan::SqliteSharedLoan(const QString& file) {
  SqliteSharedConnection::State* shared = sharedFor(file);
  if (!shared || shared->lent) return;
  if (!shared->db) {
    const QByteArray path = shared->file.toUtf8();
    if (sqlite3_open_v2(path.constData(), &shared->db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) {
      sqlite3_close_v2(shared->db);
      shared->db = nullptr;
      return;
    }
    RegisterJetFunctions(shared->db);
  }
  shared->lent = true;
  shared_ = shared;
  db_ = shared->db;
}

SqliteSharedLoan::~SqliteSharedLoan() {
  if (!db_) return;
  asNew(db_);
  static_cast<SqliteSharedConnection::State*>(shared_)->lent = false;
}

namespace {

// What an SQLite result code says about a file: only a file SQLite read and found unsound is
// damaged.
SqliteFileCheck::Kind kindOf(int extendedCode) {
  switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SqliteFileCheck::Busy;
    case SQLITE_INTERRUPT: return SqliteFileCheck::Stopped;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return SqliteFileCheck::Damaged;
    case SQLITE_NOLFS: return SqliteFileCheck::NoLocks;
    default: break;
  }
  switch (extendedCode) {
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_UNLOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK: return SqliteFileCheck::NoLocks;
    default: return SqliteFileCheck::Unusable;
  }
}

SqliteFileCheck failed(sqlite3* db, int code) {
  SqliteFileCheck c;
  c.kind = kindOf(db ? sqlite3_extended_errcode(db) : code);
  c.detail = db ? SqliteFailureOf(db) : SqliteFailureText(code, QString::fromUtf8(sqlite3_errstr(code)));
  // A journal or log the layer would not play (another program at work on the file meanwhile
  // ended without finishing, leaving it): what was found; the caller has it judged.
  if (db && sqlite3_extended_errcode(db) == kSqliteRefusedByJudge) {
    c.companionRefused = true;
    c.detail = SqliteRefusedJournalOf(db);
  }
  return c;
}

SqliteFileCheck damaged(const QString& finding) {
  SqliteFileCheck c;
  c.kind = SqliteFileCheck::Damaged;
  c.detail = finding;
  return c;
}

// A file the check cannot read, or cannot judge, for the reason given.
SqliteFileCheck unusable(const QString& why) {
  SqliteFileCheck c;
  c.kind = SqliteFileCheck::Unusable;
  c.detail = why;
  return c;
}

// The rows of a one-column statement; false with the handle's error when it fails.
bool stepTexts(sqlite3* db, const char* sql, QStringList& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

// The first call comes at once, later ones every 100 ms.
struct CheckProgress {
  const SqliteFileWatch* watch;
  QElapsedTimer worked;
  qint64 lastCall = -100;
  qint64 total = 0;
  qint64 firstRead = -1;
};

int checkProgressHandler(void* context) {
  auto* p = static_cast<CheckProgress*>(context);
  const qint64 ms = p->worked.elapsed();
  if (ms - p->lastCall < kSqliteWindowTurnMs) return 0;
  p->lastCall = ms;
  if (p->watch->moved) {
    const qint64 now = SqliteBytesReadSoFar();
    p->watch->moved(p->firstRead < 0 || now < 0 ? 0 : std::min(now - p->firstRead, p->total * 99 / 100), p->total);
  }
  return p->watch->working(ms) ? 0 : 1;
}

}  // namespace

SqliteFileCheck SqliteCheckFile(const QString& file, bool whole, const QStringList& tables, const SqliteFileWatch& watch,
                                bool everyIndexEntry) {
  {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return unusable(f.errorString());
    // A header beside a journal is read by SQLite after the rollback that may mend it.
    if (!SqliteJournalBeside(file) && !f.read(100).startsWith(QByteArrayLiteral("SQLite format 3\0")))
      return damaged(QString::fromUtf8("文件头不是数据库文件头"));
    // A journal or log written for another file is never played into this one (the start sets
    // such a file aside before it checks the file).
    // A journal a seat at work on the file holds is its own, live: never judged (SQLite
    // plays no journal a writer holds).
    QString why;
    bool stopped = false;
    if (SqliteJournalBeside(file)) {
      const RollbackLocks rollback(file);
      if (rollback.held()) why = SqliteJournalMismatch(file, file + QStringLiteral("-journal"), &stopped);
    }
    if (stopped) {
      SqliteFileCheck c;
      c.kind = SqliteFileCheck::Stopped;
      return c;
    }
    if (why.isEmpty()) why = SqliteLogMismatch(file, file + QStringLiteral("-wal"));
    if (!why.isEmpty()) return unusable(QString::fromUtf8("旁边的日志文件不是这个数据库文件的（") + why + QString::fromUtf8("）"));
  }
  Db db;
  const QByteArray path = file.toUtf8();
  // Read-write, so that a hot journal is rolled back; never created.
  if (const int rc = sqlite3_open_v2(path.constData(), &db.db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()); rc != SQLITE_OK)
    return failed(db.db, rc);
  sqlite3_extended_result_codes(db.db, 1);
  db.wait.attach(db.db, &watch);
  CheckProgress progress{&watch, {}};
  progress.worked.start();
  progress.total = QFileInfo(file).size();
  progress.firstRead = SqliteBytesReadSoFar();
  if (watch.working) sqlite3_progress_handler(db.db, 2000, checkProgressHandler, &progress);
  // One read transaction: no seat commits meanwhile, so the header and the length agree. Its
  // first read rolls back a hot journal.
  QStringList rows;
  if (!stepTexts(db.db, "BEGIN", rows)) return failed(db.db, SQLITE_ERROR);
  struct End {
    sqlite3* db;
    ~End() {
      if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  } end{db.db};
  if (!stepTexts(db.db, "select name from sqlite_master where type='table'", rows)) return failed(db.db, SQLITE_ERROR);
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return unusable(f.errorString());
  const qint64 size = f.size();
  const QByteArray h = f.read(100);
  if (h.size() < 100) return damaged(QString::fromUtf8("文件头不完整"));
  auto be16 = [&h](int at) { return (quint32(quint8(h[at])) << 8) | quint8(h[at + 1]); };
  auto be32 = [&](int at) { return (be16(at) << 16) | be16(at + 2); };
  const quint32 pageSize = be16(16) == 1 ? 65536 : be16(16);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return damaged(QString::fromUtf8("文件头的页大小不对"));
  if (size % pageSize != 0) return damaged(QString::fromUtf8("文件长度不是整页"));
  // The page count of the header is valid when its change counter says so.
  if (be32(24) == be32(92) && qint64(be32(28)) * pageSize > size) return damaged(QString::fromUtf8("文件比文件头所说的短（被截断）"));
  QStringList checks;
  if (whole) {
    checks << (everyIndexEntry ? QStringLiteral("PRAGMA integrity_check(20)") : QStringLiteral("PRAGMA quick_check(20)"));
  } else {
    QSet<QString> present;
    for (const QString& t : rows) present.insert(t.toLower());
    checks << QStringLiteral("PRAGMA quick_check('sqlite_master')");
    for (const QString& t : tables)
      if (present.contains(t.toLower())) checks << QStringLiteral("PRAGMA quick_check(%1)").arg(quoteName(t));
  }
  // The checks run while the start's window moves with the bytes read (the progress handler is
  // not called inside a check, and must not be from the check's thread).
  if (watch.working) sqlite3_progress_handler(db.db, 0, nullptr, nullptr);
  bool stopped = false;
  for (const QString& check : checks) {
    QStringList result;
    QString error;
    const bool checked =
        watch.working ? columnTextsWatched(db.db, check, result, &error,
                                           [&](qint64 read) {
                                             if (watch.moved) watch.moved(std::min(read, progress.total * 99 / 100), progress.total);
                                             return watch.working(progress.worked.elapsed());
                                           },
                                           &stopped)
                      : columnTexts(db.db, check, result, &error);
    if (stopped) {
      SqliteFileCheck c;
      c.kind = SqliteFileCheck::Stopped;
      return c;
    }
    if (!checked) return failed(db.db, SQLITE_ERROR);
    if (result != QStringList{QStringLiteral("ok")}) return damaged(result.join(QLatin1Char('\n')));
  }
  // Found sound: what reads the file next in a scope sharing its connection goes on on this one.
  sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr);
  end.db = nullptr;
  if (keepCheckedConnection(file, db.db)) db.db = nullptr;
  return {};
}

namespace {

// A declared type without its length: SQLite keeps any length, the script's lengths changed.
QString typeShape(QString type) {
  static const QRegularExpression length(QStringLiteral("\\s*\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\)"));
  return type.remove(length).simplified().toUpper();
}

struct SchemaObject {
  QString type, name, table, sql;
};

bool schemaObjects(sqlite3* db, std::vector<SchemaObject>& out, QString* error) {
  sqlite3_stmt* st = nullptr;
  // SQLite's own tables (the counters of AUTOINCREMENT, the statistics of ANALYZE) and the
  // indexes it makes for a table's constraints, which the table's check covers; any other
  // object, whatever its name, is the file's own.
  if (sqlite3_prepare_v2(db,
                         "select type, name, tbl_name, ifnull(sql,'') from sqlite_master "
                         "where not (type = 'table' and lower(name) in ('sqlite_sequence', 'sqlite_stat1', 'sqlite_stat2', "
                         "'sqlite_stat3', 'sqlite_stat4')) "
                         "and not (type = 'index' and sql is null and lower(name) like 'sqlite\\_autoindex\\_%' escape '\\')",
                         -1, &st, nullptr) != SQLITE_OK) {
    if (error) *error = SqliteFailureOf(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    SchemaObject o;
    for (int i = 0; i < 4; ++i) {
      const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      (i == 0 ? o.type : i == 1 ? o.name : i == 2 ? o.table : o.sql) = v;
    }
    out.push_back(o);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    if (error) *error = SqliteFailureOf(db);
    return false;
  }
  return true;
}

// Every column of a table as "name|type|notnull|default|key|hidden", by lower-case name.
bool columnShapes(sqlite3* db, const QString& table, QHash<QString, QString>& out, QString* error) {
  const QString sql = QStringLiteral("select name, type, \"notnull\", ifnull(dflt_value,'<none>'), pk, hidden from pragma_table_xinfo(%1)")
                          .arg(quoteName(table));
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
    if (error) *error = SqliteFailureOf(db);
    return false;
  }
  const QByteArray tableName = table.toUtf8();
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto col = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
    // The comparison the column uses (how equal codes are told apart) as SQLite resolved it.
    const char* collation = nullptr;
    int autoIncrement = 0;
    sqlite3_table_column_metadata(db, "main", tableName.constData(), reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  nullptr, &collation, nullptr, nullptr, &autoIncrement);
    out.insert(col(0).toLower(), typeShape(col(1)) + QLatin1Char('|') + col(2) + QLatin1Char('|') + col(3) + QLatin1Char('|') +
                                     col(4) + QLatin1Char('|') + col(5) + QLatin1Char('|') +
                                     QString::fromUtf8(collation ? collation : "").toUpper() + QLatin1Char('|') +
                                     QString::number(autoIncrement));
  }
  sqlite3_finalize(st);
  return true;
}

// The words of a table definition that give rows rules or actions of their own.
QSet<QString> constraintWords(const QString& sql) {
  static const QRegularExpression words(QStringLiteral("\\b(check|references|foreign|generated|collate\\s+\\w+|unique|primary|autoincrement|without\\s+rowid|strict|on\\s+conflict)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  QSet<QString> out;
  // Read left to right as SQLite reads it: comments of both kinds, texts and quoted names
  // become a space, so that a quote inside a comment or a name hides nothing after it.
  QString text;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    qsizetype end = -1;
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
      end = sql.indexOf(QLatin1Char('\n'), i);
    } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      end = sql.indexOf(QStringLiteral("*/"), i + 2);
      if (end >= 0) end += 1;
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      end = i;
      do {
        end = sql.indexOf(close, end + 1);
        // A doubled quote stands for itself inside the text or name.
      } while (end >= 0 && close != QLatin1Char(']') && end + 1 < sql.size() && sql[end + 1] == close && ++end);
    } else {
      text += c;
      ++i;
      continue;
    }
    text += QLatin1Char(' ');
    i = end < 0 ? sql.size() : end + 1;
  }
  for (auto it = words.globalMatch(text); it.hasNext();) out.insert(it.next().captured(1).simplified().toLower());
  return out;
}

// A definition as the words SQLite reads from it: comments and spacing left out, names and
// key words in lower case (a quoted name as the bare name), texts kept exactly. Two
// definitions with the same words make the same object.
QStringList readDefinitionWords(const QString& sql) {
  QStringList words;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
      const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
      i = end < 0 ? sql.size() : end + 1;
    } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? sql.size() : end + 2;
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      QString text;
      qsizetype j = i + 1;
      for (; j < sql.size(); ++j) {
        if (sql[j] != close) {
          text += sql[j];
        } else if (close != QLatin1Char(']') && j + 1 < sql.size() && sql[j + 1] == close) {
          text += close;
          ++j;
        } else {
          break;
        }
      }
      words << (c == QLatin1Char('\'') ? QLatin1Char('\'') + text + QLatin1Char('\'') : text.toLower());
      i = j + 1;
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f) {
      qsizetype j = i;
      while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$') ||
                                (sql[j].unicode() > 0x7f && !sql[j].isSpace())))
        ++j;
      words << sql.mid(i, j - i).toLower();
      i = j;
    } else {
      // Operators of two characters are one word: "a<>b" is not "a< >b".
      static const QStringList pairs = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("=="),
                                        QStringLiteral("!="), QStringLiteral("||"), QStringLiteral("<<"), QStringLiteral(">>")};
      const QString two = sql.mid(i, 2);
      const qsizetype n = pairs.contains(two) ? 2 : 1;
      words << sql.mid(i, n);
      i += n;
    }
  }
  return words;
}

// definitionWords, read once a process for each text: a check of a file's objects compares
// each of its hundreds of definitions with the program's few (today's, an earlier release's),
// the same texts at every start and restore, and a file's own texts are mostly those very
// texts. The texts kept are bounded: past the bound the memory starts afresh.
QStringList definitionWords(const QString& sql) {
  static TextMemo<QStringList> read(8192);
  return read.of(sql, readDefinitionWords);
}

bool isVirtual(const QString& sql) {
  const QStringList words = readDefinitionWords(sql.left(40));
  return words.size() >= 2 && words[0] == QLatin1String("create") && words[1] == QLatin1String("virtual");
}

// The schema the script makes (in a database in memory) beside the file's own, both read. The
// script's objects are read once a process for each script text; its database is made only for
// what the objects alone do not tell (a table defined otherwise, a text index's settings).
struct SchemaPair {
  std::optional<SqliteSharedLoan> loan;  // given back after `actual` has taken its waits off
  QByteArray script;
  Db expected, actual;
  bool expectedMade = false;
  std::vector<SchemaObject> want, have;
};
// The script's database of `pair`, made at its first use.
// It is only read: the one kept a process for the script where it is (SqliteScriptDatabase).
bool expectedDatabase(SchemaPair& pair, QString& error) {
  if (pair.expectedMade) return true;
  if (sqlite3* db = SqliteScriptDatabase(pair.script)) {
    pair.expected.db = db;
    pair.expected.borrowed = true;
    pair.expectedMade = true;
    return true;
  }
  if (!openFile(pair.expected, QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &error))
    return false;
  RegisterJetFunctions(pair.expected.db);
  if (!SqliteRunSchemaScript(pair.expected.db, pair.script, &error)) return false;
  pair.expectedMade = true;
  return true;
}
// False, with the reason in `error`, when the script fails or the file cannot be read. The
// script is `scriptFor` gives for the file open on the pair's own connection (null when the file
// is missing or cannot be opened), so that a script chosen by the file needs no connection more.
bool readSchemaPair(const QString& file, const std::function<QString(sqlite3*)>& scriptFor, SchemaPair& pair, QString& error) {
  const bool exists = QFile::exists(file);
  QString openError;
  // The file is only read: on the connection a start's checks share, else on one of its own.
  if (exists) pair.loan.emplace(file);
  if (pair.loan && pair.loan->db()) {
    pair.actual.db = pair.loan->db();
    pair.actual.borrowed = true;
    pair.actual.wait.attach(pair.actual.db);
  }
  const bool opened = exists && (pair.actual.borrowed || openFile(pair.actual, file, SQLITE_OPEN_READONLY, &openError));
  pair.script = scriptFor(opened ? pair.actual.db : nullptr).toUtf8();
  static QMutex objectsMutex;
  static QHash<QByteArray, std::vector<SchemaObject>> objectsOfScript;
  {
    QMutexLocker lock(&objectsMutex);
    const auto it = objectsOfScript.constFind(pair.script);
    if (it != objectsOfScript.constEnd()) pair.want = it.value();
  }
  if (pair.want.empty()) {
    // A failed script is not kept: it runs (and fails) again next time.
    if (!expectedDatabase(pair, error) || !schemaObjects(pair.expected.db, pair.want, &error)) return false;
    QMutexLocker lock(&objectsMutex);
    objectsOfScript.insert(pair.script, pair.want);
  }
  if (!exists) {
    error = QStringLiteral("file not found: ") + file;
    return false;
  }
  if (!opened) {
    error = openError;
    return false;
  }
  return schemaObjects(pair.actual.db, pair.have, &error);
}
bool readSchemaPair(const QString& file, const QString& schemaScript, SchemaPair& pair, QString& error) {
  return readSchemaPair(file, [&schemaScript](sqlite3*) { return schemaScript; }, pair, error);
}

// The rows of a one-column reading of the script's database, read once a process for each
// script text (the database is never written).
bool scriptTexts(SchemaPair& pair, const QString& sql, QStringList& out, QString& error) {
  static QMutex textsMutex;
  static QHash<QByteArray, QHash<QString, QStringList>> textsOfScript;
  {
    QMutexLocker lock(&textsMutex);
    const QHash<QString, QStringList>& kept = textsOfScript[pair.script];
    if (const auto it = kept.constFind(sql); it != kept.constEnd()) {
      out = it.value();
      return true;
    }
  }
  if (!expectedDatabase(pair, error) || !columnTexts(pair.expected.db, sql, out, &error)) return false;
  QMutexLocker lock(&textsMutex);
  textsOfScript[pair.script].insert(sql, out);
  return true;
}

// SqliteForeignVirtualTables of a pair read.
QStringList foreignVirtualTables(SchemaPair& pair) {
  QHash<QString, SchemaObject> wanted;
  for (const SchemaObject& o : pair.want)
    if (o.type == QLatin1String("table")) wanted.insert(o.name.toLower(), o);
  QStringList foreign;
  for (const SchemaObject& o : pair.have) {
    if (o.type != QLatin1String("table") || !isVirtual(o.sql)) continue;
    const QString what = QString::fromUtf8("表 ") + o.name;
    const auto it = wanted.constFind(o.name.toLower());
    if (it == wanted.constEnd()) {
      foreign << QString::fromUtf8("多出的") + what;
      continue;
    }
    if (!SqliteSameDefinition(o.sql, it->sql)) {
      foreign << what + QString::fromUtf8(" 的定义不是本系统的");
      continue;
    }
    // The settings a text index keeps in its own table (its format, how it ranks and merges).
    // A file without that table lacks it (the check of the file's own objects puts it back with
    // the program's settings): nothing of another's.
    const QString config = o.name + QStringLiteral("_config");
    if (std::none_of(pair.have.begin(), pair.have.end(), [&](const SchemaObject& h) {
          return h.type == QLatin1String("table") && h.name.compare(config, Qt::CaseInsensitive) == 0;
        }))
      continue;
    const QString sql = QStringLiteral("select quote(k) || '=' || quote(v) from \"%1\" order by k").arg(QString(config).replace(QLatin1Char('"'), QLatin1String("\"\"")));
    QStringList mine, theirs;
    QString error;
    if (!scriptTexts(pair, sql, mine, error)) continue;
    if (!columnTexts(pair.actual.db, sql, theirs, &error) || mine != theirs)
      foreign << QString::fromUtf8("表 ") + config + QString::fromUtf8(" 的设置不是本系统的");
  }
  return foreign;
}

// SqliteForeignSchema of a pair read; false, with the reason in `error`, when a table's columns
// cannot be read.
bool foreignSchema(SchemaPair& pair, const QStringList& olderDefinitions, QStringList& foreign, QString& error) {
  QHash<QString, SchemaObject> wanted;
  for (const SchemaObject& o : pair.want) wanted.insert(o.type + QLatin1Char(':') + o.name.toLower(), o);
  const QHash<QString, QString> typeNames = {{QStringLiteral("table"), QString::fromUtf8("表")},
                                             {QStringLiteral("index"), QString::fromUtf8("索引")},
                                             {QStringLiteral("trigger"), QString::fromUtf8("触发器")},
                                             {QStringLiteral("view"), QString::fromUtf8("视图")}};
  for (const SchemaObject& o : pair.have) {
    const QString what = typeNames.value(o.type, o.type) + QLatin1Char(' ') + o.name;
    const auto it = wanted.constFind(o.type + QLatin1Char(':') + o.name.toLower());
    if (it == wanted.constEnd()) {
      foreign << QString::fromUtf8("多出的") + what;
      continue;
    }
    if (o.table.compare(it->table, Qt::CaseInsensitive) != 0) {
      foreign << what + QString::fromUtf8(" 建在别的表上");
      continue;
    }
    if (o.type == QLatin1String("table") && (isVirtual(o.sql) || isVirtual(it->sql))) {
      // A virtual table is what its definition makes of it: module, options and columns.
      if (!SqliteSameDefinition(o.sql, it->sql)) foreign << what + QString::fromUtf8(" 的定义不是本系统的");
    } else if (o.type == QLatin1String("table")) {
      // SQLite makes a table's columns and constraints from its CREATE text alone: the script's
      // very text makes the script's table.
      if (o.sql == it->sql) continue;
      QHash<QString, QString> mine, theirs;
      if (!expectedDatabase(pair, error) || !columnShapes(pair.expected.db, o.name, mine, &error) ||
          !columnShapes(pair.actual.db, o.name, theirs, &error))
        return false;
      for (auto c = theirs.constBegin(); c != theirs.constEnd(); ++c) {
        if (!mine.contains(c.key())) foreign << QString::fromUtf8("多出的字段 ") + o.name + QLatin1Char('.') + c.key();
        else if (mine.value(c.key()) != c.value()) foreign << QString::fromUtf8("字段定义不同 ") + o.name + QLatin1Char('.') + c.key();
      }
      if (!constraintWords(o.sql).subtract(constraintWords(it->sql)).isEmpty())
        foreign << QString::fromUtf8("表 ") + o.name + QString::fromUtf8(" 有本系统不建的约束");
    } else if (!SqliteSameDefinition(o.sql, it->sql) &&
               std::none_of(olderDefinitions.begin(), olderDefinitions.end(),
                            [&](const QString& sql) { return SqliteSameDefinition(o.sql, sql); })) {
      // An index, trigger or view of the program's name is the program's only as the program
      // defines it today, or exactly as an earlier release made it where the upgrade keeps that.
      foreign << what + QString::fromUtf8(" 的定义不是本系统的");
    }
  }
  return true;
}

}  // namespace

QStringList SqliteForeignVirtualTables(const QString& file, const QString& schemaScript) {
  SchemaPair pair;
  QString error;
  if (!readSchemaPair(file, schemaScript, pair, error)) return {ChineseFileProblem(error)};
  return foreignVirtualTables(pair);
}

QStringList SqliteForeignObjects(const QString& file, const QString& schemaScript, const QStringList& olderDefinitions) {
  return SqliteForeignObjects(file, [&schemaScript](sqlite3*) { return schemaScript; }, olderDefinitions);
}

QStringList SqliteForeignObjects(const QString& file, const std::function<QString(sqlite3*)>& scriptFor,
                                 const QStringList& olderDefinitions) {
  SchemaPair pair;
  QString error;
  if (!readSchemaPair(file, scriptFor, pair, error)) {
    // Each reading's way of naming a file it cannot read.
    QStringList unread{ChineseFileProblem(error)};
    if (!unread.contains(error)) unread << error;
    return unread;
  }
  QStringList foreign = foreignVirtualTables(pair);
  QStringList rest;
  if (!foreignSchema(pair, olderDefinitions, rest, error)) rest = QStringList{error};
  for (const QString& found : rest)
    if (!foreign.contains(found)) foreign << found;
  return foreign;
}

QStringList SqliteMissingObjects(const QString& file, const QString& schemaScript) {
  SchemaPair pair;
  QString error;
  if (!readSchemaPair(file, schemaScript, pair, error)) return {error};
  const std::vector<SchemaObject>& want = pair.want;
  const std::vector<SchemaObject>& have = pair.have;
  QSet<QString> present;
  for (const SchemaObject& o : have) present.insert(o.type + QLatin1Char(':') + o.name.toLower());
  const QHash<QString, QString> typeNames = {{QStringLiteral("index"), QString::fromUtf8("索引")},
                                             {QStringLiteral("trigger"), QString::fromUtf8("触发器")},
                                             {QStringLiteral("view"), QString::fromUtf8("视图")}};
  QStringList missing;
  for (const SchemaObject& o : want)
    if (typeNames.contains(o.type) && !present.contains(o.type + QLatin1Char(':') + o.name.toLower()))
      missing << typeNames.value(o.type) + QLatin1Char(' ') + o.name;
  return missing;
}

QStringList SqliteDropForeignObjects(const QString& file, const QString& schemaScript, QString* error) {
  std::vector<SchemaObject> extra;
  {
    SchemaPair pair;
    QString why;
    if (!readSchemaPair(file, schemaScript, pair, why)) {
      if (error) *error = why;
      return {};
    }
    QSet<QString> wanted;
    for (const SchemaObject& o : pair.want) wanted.insert(o.type + QLatin1Char(':') + o.name.toLower());
    for (const SchemaObject& o : pair.have)
      if (!wanted.contains(o.type + QLatin1Char(':') + o.name.toLower())) extra.push_back(o);
  }
  if (extra.empty()) return {};
  // What depends on a table goes first; a virtual table before the plain tables that are its
  // own storage. A table dropped takes its indexes and triggers with it: IF EXISTS.
  const auto rank = [](const SchemaObject& o) {
    if (o.type == QLatin1String("trigger")) return 0;
    if (o.type == QLatin1String("view")) return 1;
    if (o.type == QLatin1String("table") && isVirtual(o.sql)) return 2;
    if (o.type == QLatin1String("index")) return 3;
    return 4;
  };
  std::stable_sort(extra.begin(), extra.end(), [&](const SchemaObject& a, const SchemaObject& b) { return rank(a) < rank(b); });
  const QHash<QString, QString> typeNames = {{QStringLiteral("table"), QString::fromUtf8("表")},
                                             {QStringLiteral("index"), QString::fromUtf8("索引")},
                                             {QStringLiteral("trigger"), QString::fromUtf8("触发器")},
                                             {QStringLiteral("view"), QString::fromUtf8("视图")}};
  Db db;
  QString why;
  if (!openFile(db, file, SQLITE_OPEN_READWRITE, &why)) {
    if (error) *error = why;
    return {};
  }
  RegisterJetFunctions(db.db);
  // Each statement; the reason of a failure in `why`.
  const auto run = [&db](const QString& sql, QString& why) {
    char* err = nullptr;
    const bool ok = sqlite3_exec(db.db, sql.toUtf8().constData(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) why = QString::fromUtf8(err ? err : "drop failed");
    sqlite3_free(err);
    return ok;
  };
  int defensive = 0;
  bool schemaEdited = false;
  const auto endSchemaEdit = [&] {
    if (!schemaEdited) return;
    sqlite3_exec(db.db, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
    schemaEdited = false;
  };
  const auto failed = [&](const QString& why) {
    if (error) *error = why;
    endSchemaEdit();
    sqlite3_exec(db.db, "rollback", nullptr, nullptr, nullptr);
    return QStringList();
  };
  QString why2;
  if (!run(QStringLiteral("begin immediate"), why2)) return failed(why2);
  int schemaVersion = 0;
  QStringList dropped;
  for (const SchemaObject& o : extra) {
    const QString quoted = QString(o.name).replace(QLatin1Char('"'), QLatin1String("\"\""));
    QString why;
    if (!run(QStringLiteral("drop %1 if exists \"%2\"").arg(o.type, quoted), why)) {
      // A virtual table of a module this program does not load (another tool's extension)
      // cannot be dropped through its module. Its rows live in tables of its own, foreign
      // too and dropped beside it: only its entry in the schema goes.
      if (!(o.type == QLatin1String("table") && isVirtual(o.sql) && why.startsWith(QLatin1String("no such module"))))
        return failed(why);
      if (!schemaEdited) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.db, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
          schemaVersion = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_db_config(db.db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
        sqlite3_db_config(db.db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        schemaEdited = true;
        if (!run(QStringLiteral("PRAGMA writable_schema=ON"), why)) return failed(why);
      }
      const QString literal = QString(o.name).replace(QLatin1Char('\''), QLatin1String("''"));
      if (!run(QStringLiteral("delete from sqlite_master where type='table' and name='%1'").arg(literal), why))
        return failed(why);
    }
    dropped << typeNames.value(o.type, o.type) + QLatin1Char(' ') + o.name;
  }
  if (schemaEdited) {
    // Every connection reads the schema again.
    if (!run(QStringLiteral("PRAGMA schema_version=%1").arg(schemaVersion + 1), why2)) return failed(why2);
    endSchemaEdit();
  }
  if (!run(QStringLiteral("commit"), why2)) return failed(why2);
  return dropped;
}

QStringList SqliteDefinitionWords(const QString& sql) { return definitionWords(sql); }

bool SqliteSameDefinition(const QString& a, const QString& b) { return a == b || definitionWords(a) == definitionWords(b); }

QStringList SqliteForeignSchema(const QString& file, const QString& schemaScript, const QStringList& olderDefinitions) {
  SchemaPair pair;
  QString error;
  if (!readSchemaPair(file, schemaScript, pair, error)) return {error};
  QStringList foreign;
  if (!foreignSchema(pair, olderDefinitions, foreign, error)) return {error};
  return foreign;
}
