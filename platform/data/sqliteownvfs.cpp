// The layer every connection of the program opens its database files through. It leaves
// SQLite's work as it is and adds the proof a journal carries of the file it was written for:
//
// - Each commit of the program's own stamps the file's first page with a new random number
//   (bytes 72–79 of the header, which SQLite leaves unused and zero): the file's state.
// - And copies SQLite's change counter into bytes 80–83 while the file took no other program's
//   commit since its values were last read into their stored forms (SqliteCommittedElsewhereSince).
// - The first header of each journal it writes carries, in the padding SQLite leaves up to the
//   sector size, the file's identity (device, inode, birth time), two stamps: the one the
//   file had before the write and the one the write gives it, and the journal's own inode.
//   SQLite syncs that header before it writes any page into the file, so a journal that can
//   change the file carries its proof.
//
// A journal is the file's own when its proof names the file as it is now (the same inode and
// birth time, and one of its two stamps), or when file and journal were copied together (both
// of other inodes, the stamp one of the two; sqlitejournaljudge.cpp); rolling a journal back
// puts the stamp from before the write back with the file's first page, so that a rollback cut
// off half-way leaves the proof holding. Whenever a connection is about to roll a journal back or
// to read a write-ahead log in, the layer asks the judge first (sqlitejournaljudge.cpp).
#include "platform/data/sqlitebackend.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>

#include <atomic>
#include <functional>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace sqliteownlayer {

constexpr int kStampAt = 72;  // in the database header: 8 bytes SQLite reserves and leaves zero
// In the database header: 4 more reserved bytes, the change counter (bytes 24–27, which SQLite
// raises with every commit in any program) as the program's last commit left it while no other
// program had committed since the values were last read into their stored forms. A file whose
// counter differs took another program's commit since: rows no check of the forms may have seen
// (another tool can write with the file's triggers switched off), read again at the next start.
constexpr int kOwnCountAt = 80;
constexpr int kChangeCountAt = 24;
constexpr int kProofAt = 28;  // in the journal's first header: just after SQLite's own fields
constexpr int kProofSize = 72;
const char kProofTag[8] = {'E', 'S', 'T', 'P', 'R', 'F', '0', '1'};
const unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

void put64(unsigned char* p, quint64 v) {
  for (int i = 7; i >= 0; --i, v >>= 8) p[i] = static_cast<unsigned char>(v);
}
quint64 get64(const unsigned char* p) {
  quint64 v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}
void put32(unsigned char* p, quint32 v) {
  for (int i = 3; i >= 0; --i, v >>= 8) p[i] = static_cast<unsigned char>(v);
}
quint32 get32(const unsigned char* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]); }

// The database file whose next commit on this thread follows a reading of its values into their
// stored forms (SqliteValuesReadScope): that commit notes its counter whatever came before.
thread_local const std::string* valuesReadOf = nullptr;

quint64 fnv64(const unsigned char* p, int n) {
  quint64 h = 0xcbf29ce484222325ull;
  for (int i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

quint64 newStamp() {
  static std::atomic<quint64> state{[] {
    std::random_device r;
    return (quint64(r()) << 32) ^ r() ^ quint64(std::chrono::steady_clock::now().time_since_epoch().count());
  }()};
  // splitmix64 over a shared counter: distinct in the process, unpredictable across processes.
  quint64 z = state.fetch_add(0x9e3779b97f4a7c15ull) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return z ? z : 1;
}

// Bytes of a journal's first header that carry the proof: [0,8) tag, [8,16) device, [16,24)
// inode, [24,32) birth seconds, [32,36) birth nanoseconds, [36,44) stamp before the write,
// [44,52) stamp after it, [52,56) the header's checksum nonce, [56,64) the journal's own inode
// (a journal that stayed where it was written while its file was replaced keeps it; one copied
// or moved with its file does not), [64,72) a hash of the rest.
void writeProof(unsigned char* p, const SqliteFileIdentity& id, quint64 before, quint64 after, const unsigned char* nonce,
                quint64 journalInode) {
  std::memcpy(p, kProofTag, 8);
  put64(p + 8, id.device);
  put64(p + 16, id.inode);
  put64(p + 24, quint64(id.bornSeconds));
  put64(p + 32, quint64(id.bornNanoseconds) << 32);  // 4 bytes used, the rest of the word before the stamps
  put64(p + 36, before);
  put64(p + 44, after);
  std::memcpy(p + 52, nonce, 4);
  put64(p + 56, journalInode);
  put64(p + 64, fnv64(p, 64));
}

// A journal's header as SQLite writes it: the magic (or, where the journal is synced before it
// counts, zeros in its place until then), a sector and page size, then zeros.
bool journalHeader(const unsigned char* p, int n) {
  static const unsigned char zeros[kProofAt + kProofSize] = {};
  if (n < kProofAt + kProofSize) return false;
  if (std::memcmp(p, kJournalMagic, 8) != 0 && std::memcmp(p, zeros, 12) != 0) return false;
  const quint32 sector = (quint32(p[20]) << 24) | (quint32(p[21]) << 16) | (quint32(p[22]) << 8) | p[23];
  const quint32 page = (quint32(p[24]) << 24) | (quint32(p[25]) << 16) | (quint32(p[26]) << 8) | p[27];
  return sector >= 32 && !(sector & (sector - 1)) && page >= 512 && !(page & (page - 1)) &&
         std::memcmp(p + kProofAt, zeros, kProofSize) == 0;
}

SqliteJournalProof parseProof(const unsigned char* header, int n) {
  SqliteJournalProof proof;
  if (n < kProofAt + kProofSize || std::memcmp(header, kJournalMagic, 8) != 0) return proof;
  const unsigned char* p = header + kProofAt;
  if (std::memcmp(p, kProofTag, 8) != 0 || get64(p + 64) != fnv64(p, 64) || std::memcmp(p + 52, header + 12, 4) != 0)
    return proof;
  proof.present = true;
  proof.file.device = get64(p + 8);
  proof.file.inode = get64(p + 16);
  proof.file.bornSeconds = qint64(get64(p + 24));
  proof.file.bornNanoseconds = quint32(get64(p + 32) >> 32);
  proof.before = get64(p + 36);
  proof.after = get64(p + 44);
  proof.journalInode = get64(p + 56);
  return proof;
}

// ---------------------------------------------------------------------------------------
// The layer

struct OwnFile {
  sqlite3_file base;
  sqlite3_file* real;  // the file as the layer below opened it
  int kind;            // 1 main database, 2 main journal, 3 write-ahead log, 0 anything else
  std::string dbPath;  // the database file (for a journal: the one it is beside)
  const char* name;    // the file's own path (SQLite keeps it until the file is closed)
  // A database file: who it is as opened, and the lock it holds (SQLITE_LOCK_*).
  SqliteFileIdentity identity;
  int lockLevel;
  // A journal: the stamp the file's first page takes while this journal is open (0: none), and
  // whether it was set by this journal's own header (a write under way) or read from a hot one.
  quint64 stamp = 0;
  bool written = false;
  // A log: whether this connection read its header, taking the log in itself (SQLite reads it
  // only when no other program has the log open), so the judge decided on what it holds.
  bool headerRead = false;
  // A database file and its connection's log, each the other's while both are open.
  OwnFile* log = nullptr;
  OwnFile* db = nullptr;
};

// The database file that took its shared lock last on this thread: SQLite opens a connection's
// log right after, for that connection.
thread_local OwnFile* lastShared = nullptr;

std::mutex openMutex;
// The open files by database path: a database's handles (to read its stamp) and its journal.
std::multimap<std::string, OwnFile*>& databases() {
  static std::multimap<std::string, OwnFile*> m;
  return m;
}
std::map<std::string, OwnFile*>& journals() {
  static std::map<std::string, OwnFile*> m;
  return m;
}

sqlite3_vfs ownVfs;

sqlite3_vfs* below() {
  // The layer below is whatever is SQLite's default when a file is opened (a test may put its
  // own layer there), never this one.
  sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
  return v == &ownVfs ? sqlite3_vfs_find("unix") : v;
}

OwnFile* own(sqlite3_file* f) { return reinterpret_cast<OwnFile*>(f); }

int ownClose(sqlite3_file* f) {
  OwnFile* o = own(f);
  {
    std::lock_guard<std::mutex> lock(openMutex);
    if (o->kind == 1) {
      auto [from, to] = databases().equal_range(o->dbPath);
      for (auto it = from; it != to; ++it)
        if (it->second == o) {
          databases().erase(it);
          break;
        }
    } else if (o->kind == 2) {
      if (auto it = journals().find(o->dbPath); it != journals().end() && it->second == o) journals().erase(it);
    }
    if (o->log) o->log->db = nullptr;
    if (o->db) o->db->log = nullptr;
    if (lastShared == o) lastShared = nullptr;
  }
  const int rc = o->real->pMethods ? o->real->pMethods->xClose(o->real) : SQLITE_OK;
  sqlite3_free(o->real);
  o->dbPath.~basic_string();
  return rc;
}

// The handle of the database file a journal beside `dbPath` is written for: the one holding the
// write lock. Another handle of the same path may be of a file since replaced under that name
// (a connection opened before a cp and mv). Called with openMutex held; null when none is open.
OwnFile* writingHandle(const std::string& dbPath) {
  auto [from, to] = databases().equal_range(dbPath);
  for (auto it = from; it != to; ++it)
    if (__atomic_load_n(&it->second->lockLevel, __ATOMIC_RELAXED) >= SQLITE_LOCK_RESERVED) return it->second;
  return from != to ? from->second : nullptr;
}

// The stamp the database file's first page has now, read through its writing handle.
quint64 stampOnDisk(const std::string& dbPath) {
  std::lock_guard<std::mutex> lock(openMutex);
  OwnFile* handle = writingHandle(dbPath);
  if (!handle) return 0;
  unsigned char b[8] = {};
  sqlite3_file* real = handle->real;
  if (real->pMethods->xRead(real, b, 8, kStampAt) != SQLITE_OK) return 0;
  return get64(b);
}

SqliteFileIdentity identityOf(const std::string& dbPath) {
  {
    std::lock_guard<std::mutex> lock(openMutex);
    if (OwnFile* handle = writingHandle(dbPath)) return handle->identity;
  }
  return SqliteIdentityOf(QString::fromStdString(dbPath));
}

// Whether the database file beside the journal is held for a rollback: SQLite takes the
// exclusive lock before it plays a hot journal.
bool heldForRollback(const std::string& dbPath) {
  std::lock_guard<std::mutex> lock(openMutex);
  OwnFile* handle = writingHandle(dbPath);
  return handle && __atomic_load_n(&handle->lockLevel, __ATOMIC_RELAXED) >= SQLITE_LOCK_EXCLUSIVE;
}

// Told at each read of a journal and each write into a database file of this thread while set
// (SqliteOwnLayerTicks): SQLite calls nothing back while it rolls a journal back.
thread_local const std::function<void()>* layerTick = nullptr;

int ownRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  OwnFile* o = own(f);
  if (layerTick && o->kind == 2) (*layerTick)();
  // SQLite reads a hot journal's first header to roll it back: the judge of every journal
  // decides first, as at a start. One it would not play is played by no connection: the read
  // fails, SQLite gives the rollback up before it changed anything, and the statement fails.
  if (o->kind == 2 && at == 0 && n >= 8 && !o->written && heldForRollback(o->dbPath) &&
      !SqliteJournalRefusal(QString::fromStdString(o->dbPath), QString::fromUtf8(o->name)).isEmpty())
    return kSqliteRefusedByJudge;
  // SQLite reads a log's header (its first 32 bytes) as it takes the log in beside a file no
  // connection has it open for (SQLite reads a log beside a file of any mode): the same judge
  // decides, and a log it would not read in is read by no connection.
  if (o->kind == 3 && at == 0 && n >= 32 &&
      !SqliteLogRefusal(QString::fromStdString(o->dbPath), QString::fromUtf8(o->name)).isEmpty())
    return kSqliteRefusedByJudge;
  const int rc = o->real->pMethods->xRead(o->real, out, n, at);
  if (o->kind == 3 && at == 0 && n >= 32 && rc == SQLITE_OK) o->headerRead = true;
  if (o->kind == 2 && at == 0 && !o->written && rc == SQLITE_OK) {
    // A journal read from its start is about to be rolled back (or judged hot): the file's first
    // page goes back with the stamp from before that journal's write, so that a rollback cut off
    // half-way leaves the file as the proof names it. A journal without proof changes no stamp.
    unsigned char head[kProofAt + kProofSize] = {};
    const SqliteJournalProof proof =
        o->real->pMethods->xRead(o->real, head, int(sizeof head), 0) == SQLITE_OK ? parseProof(head, int(sizeof head)) : SqliteJournalProof{};
    o->stamp = proof.present ? proof.before : 0;
  }
  return rc;
}

int ownWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  OwnFile* o = own(f);
  if (layerTick && o->kind == 1) (*layerTick)();
  // Seats share a file only through the rollback journal: a connection of the program writes no
  // log (the file switched to log mode by another tool while seats had it open). A log it wrote
  // would carry no proof, and every other seat and the start would take it for another
  // program's. The statement fails, nothing written; the start sets the file back.
  if (o->kind == 3) {
    SqliteLogWriteRefusal(QString::fromStdString(o->dbPath));
    return kSqliteRefusedByJudge;
  }
  if (o->kind == 2 && at == 0 && journalHeader(static_cast<const unsigned char*>(in), n)) {
    // The journal's first header: the proof goes into its padding, which SQLite wrote as zeros.
    static thread_local std::vector<unsigned char> header;
    header.assign(static_cast<const unsigned char*>(in), static_cast<const unsigned char*>(in) + n);
    // Each write's first header gives the file a new stamp (a journal kept between writes gets a
    // new first header for each).
    o->stamp = newStamp();
    o->written = true;
    const SqliteFileIdentity journal = SqliteIdentityOf(QString::fromUtf8(o->name));
    const quint64 journalInode = journal.known ? journal.inode : 0;
    writeProof(header.data() + kProofAt, identityOf(o->dbPath), stampOnDisk(o->dbPath), o->stamp, header.data() + 12,
               journalInode);
    return o->real->pMethods->xWrite(o->real, header.data(), n, at);
  }
  if (o->kind == 1 && at == 0 && n >= kOwnCountAt + 4) {
    quint64 stamp = 0;
    {
      std::lock_guard<std::mutex> lock(openMutex);
      if (auto it = journals().find(o->dbPath); it != journals().end()) stamp = it->second->stamp;
    }
    if (stamp != 0) {
      static thread_local std::vector<unsigned char> page;
      page.assign(static_cast<const unsigned char*>(in), static_cast<const unsigned char*>(in) + n);
      put64(page.data() + kStampAt, stamp);
      // The counter of a commit going forward (the page's counter the file's, or one more) is
      // noted where the file took no other program's commit since it was last noted, or where
      // this commit follows a reading of the values. Otherwise the note stays behind the counter,
      // through every later commit of the program, till the values are read. A first page going
      // back (a rollback: an earlier counter) is written as it was.
      unsigned char disk[kOwnCountAt + 4] = {};
      const int rc = o->real->pMethods->xRead(o->real, disk, int(sizeof disk), 0);
      if (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ) {
        const quint32 counter = get32(page.data() + kChangeCountAt), onDisk = get32(disk + kChangeCountAt);
        const bool forward = counter == onDisk || counter == onDisk + 1;
        const bool read = valuesReadOf && *valuesReadOf == o->dbPath;
        if (forward && (read || get32(disk + kOwnCountAt) == onDisk)) put32(page.data() + kOwnCountAt, counter);
      }
      return o->real->pMethods->xWrite(o->real, page.data(), n, at);
    }
  }
  return o->real->pMethods->xWrite(o->real, in, n, at);
}

int ownTruncate(sqlite3_file* f, sqlite3_int64 size) {
  OwnFile* o = own(f);
  if (o->kind == 2 && size == 0) {
    // A journal emptied (journal_mode=TRUNCATE): the write is over.
    o->stamp = 0;
    o->written = false;
  }
  return o->real->pMethods->xTruncate(o->real, size);
}
int ownSync(sqlite3_file* f, int flags) { return own(f)->real->pMethods->xSync(own(f)->real, flags); }
int ownFileSize(sqlite3_file* f, sqlite3_int64* size) { return own(f)->real->pMethods->xFileSize(own(f)->real, size); }
// Whether the log `o` holds frames (more than its header).
bool logHoldsFrames(OwnFile* o) {
  sqlite3_int64 size = 0;
  return o->real->pMethods->xFileSize(o->real, &size) != SQLITE_OK || size > 32;
}

int ownLock(sqlite3_file* f, int level) {
  OwnFile* o = own(f);
  // In log mode a connection takes the database file's exclusive lock only to write its log into
  // the file (a checkpoint as it closes, or as the file leaves log mode). A connection that found
  // another program at work on the log reads through that program's index of it, which the judge
  // never saw; were that program killed, the connection would write its log into the file
  // unjudged. It does not: the lock is refused as busy, the log stays beside the file, and the next
  // connection to take it in (the start's) has it judged.
  if (o->kind == 1 && level == SQLITE_LOCK_EXCLUSIVE) {
    std::lock_guard<std::mutex> lock(openMutex);
    if (o->log && !o->log->headerRead && logHoldsFrames(o->log)) return SQLITE_BUSY;
  }
  const int rc = o->real->pMethods->xLock(o->real, level);
  if (rc == SQLITE_OK) __atomic_store_n(&o->lockLevel, level, __ATOMIC_RELAXED);
  if (rc == SQLITE_OK && o->kind == 1 && level == SQLITE_LOCK_SHARED) lastShared = o;
  return rc;
}
int ownUnlock(sqlite3_file* f, int level) {
  const int rc = own(f)->real->pMethods->xUnlock(own(f)->real, level);
  if (rc == SQLITE_OK) __atomic_store_n(&own(f)->lockLevel, level, __ATOMIC_RELAXED);
  return rc;
}
int ownCheckReserved(sqlite3_file* f, int* out) { return own(f)->real->pMethods->xCheckReservedLock(own(f)->real, out); }
int ownFileControl(sqlite3_file* f, int op, void* arg) {
  sqlite3_file* real = own(f)->real;
  if (op == SQLITE_FCNTL_VFSNAME) {
    // Name this layer before the one below.
    const int rc = real->pMethods->xFileControl(real, op, arg);
    char** name = static_cast<char**>(arg);
    char* below = rc == SQLITE_OK ? *name : nullptr;
    *name = sqlite3_mprintf("%s/%z", ownVfs.zName, below);
    return SQLITE_OK;
  }
  return real->pMethods->xFileControl(real, op, arg);
}
int ownSectorSize(sqlite3_file* f) { return own(f)->real->pMethods->xSectorSize(own(f)->real); }
int ownDevice(sqlite3_file* f) { return own(f)->real->pMethods->xDeviceCharacteristics(own(f)->real); }
int ownShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  sqlite3_file* real = own(f)->real;
  return real->pMethods->iVersion >= 2 ? real->pMethods->xShmMap(real, page, size, extend, out) : SQLITE_IOERR;
}
int ownShmLock(sqlite3_file* f, int offset, int n, int flags) {
  sqlite3_file* real = own(f)->real;
  return real->pMethods->iVersion >= 2 ? real->pMethods->xShmLock(real, offset, n, flags) : SQLITE_IOERR;
}
void ownShmBarrier(sqlite3_file* f) {
  sqlite3_file* real = own(f)->real;
  if (real->pMethods->iVersion >= 2) real->pMethods->xShmBarrier(real);
}
int ownShmUnmap(sqlite3_file* f, int remove) {
  sqlite3_file* real = own(f)->real;
  return real->pMethods->iVersion >= 2 ? real->pMethods->xShmUnmap(real, remove) : SQLITE_OK;
}
// Pages read by mapping the file bypass nothing of the layer (writes still come through
// xWrite), but page 1 must be read as written: no mapping.
int ownFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int ownUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods ownMethods = {3,           ownClose,      ownRead,        ownWrite,          ownTruncate,
                                       ownSync,     ownFileSize,   ownLock,        ownUnlock,         ownCheckReserved,
                                       ownFileControl, ownSectorSize, ownDevice,   ownShmMap,         ownShmLock,
                                       ownShmBarrier, ownShmUnmap,  ownFetch,       ownUnfetch};

int ownOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_vfs* real = below();
  OwnFile* o = own(file);
  file->pMethods = nullptr;
  sqlite3_file* inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
  if (!inner) return SQLITE_NOMEM;
  std::memset(inner, 0, size_t(real->szOsFile));
  const int rc = real->xOpen(real, name, inner, flags, outFlags);
  if (rc != SQLITE_OK || !inner->pMethods) {
    if (inner->pMethods) inner->pMethods->xClose(inner);
    sqlite3_free(inner);
    return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
  }
  new (&o->dbPath) std::string();
  o->real = inner;
  o->name = name;
  o->lockLevel = SQLITE_LOCK_NONE;
  o->kind = 0;
  o->stamp = 0;
  o->written = false;
  o->headerRead = false;
  o->log = nullptr;
  o->db = nullptr;
  o->identity = {};
  if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
    o->kind = 1;
    o->dbPath = name;
    o->identity = SqliteIdentityOf(QString::fromUtf8(name));
    std::lock_guard<std::mutex> lock(openMutex);
    databases().emplace(o->dbPath, o);
  } else if (name && (flags & SQLITE_OPEN_WAL)) {
    const size_t n = std::strlen(name);
    if (n > 4 && std::strcmp(name + n - 4, "-wal") == 0) {
      o->kind = 3;
      o->dbPath.assign(name, n - 4);
      // (Only a file still open under that path: one closed on another thread is not looked at.)
      std::lock_guard<std::mutex> lock(openMutex);
      auto [from, to] = databases().equal_range(o->dbPath);
      for (auto it = from; it != to; ++it)
        if (it->second == lastShared && !lastShared->log) {
          lastShared->log = o;
          o->db = lastShared;
          break;
        }
    }
  } else if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL)) {
    const size_t n = std::strlen(name);
    if (n > 8 && std::strcmp(name + n - 8, "-journal") == 0) {
      o->kind = 2;
      o->dbPath.assign(name, n - 8);
      // A connection looking whether a journal is hot never takes the place of one being written.
      std::lock_guard<std::mutex> lock(openMutex);
      OwnFile*& slot = journals()[o->dbPath];
      if (!slot || !slot->written) slot = o;
    }
  }
  file->pMethods = &ownMethods;
  return SQLITE_OK;
}

}  // namespace sqliteownlayer

using namespace sqliteownlayer;

// Sets what the layer tells in this thread while a journal is rolled back (null: nothing); the
// previous one is returned. (Declared where it is used: the start's playing of a journal.)
const std::function<void()>* SqliteOwnLayerTicks(const std::function<void()>* tick) {
  const std::function<void()>* previous = layerTick;
  layerTick = tick;
  return previous;
}

namespace {
// A statement that may be taken back alone while its transaction goes on (one whose triggers
// may abort it, writing more than one table) keeps a copy of each page it changes that the
// transaction had changed before it. SQLite keeps that copy in memory up to 64 KB and then in a
// temporary file: one bill row written under the checks of the stored forms copies some twenty
// pages, and the file's writes made such a statement cost four of a bare insert. The copies
// stay in memory whatever their size (as with temp_store=MEMORY, without its other temporary
// files): a statement rewriting the rows a statement before it in the transaction rewrote may
// hold as much memory as its pages. (A larger threshold than 64 KB is no way out: SQLite 3.40
// answered "database or disk is full" when such a copy of 256 KB or more went to its file.)
// Set before SQLite's first call in the process, which is the only time it can be set.
const int statementJournalInMemory = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
// SQLite counts the memory it holds under one mutex of the process at every allocation and free:
// connections reading in several threads at once (the stored values at a start) met there for a
// good part of their time. Nothing in the program reads that count.
const int noMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}  // namespace

const char* SqliteOwnVfs() {
  static const char* name = [] {
    (void)statementJournalInMemory;
    (void)noMemoryCount;
    sqlite3_initialize();
    // The rest is the default layer's own: only the files opened go through this one.
    ownVfs = *sqlite3_vfs_find(nullptr);
    ownVfs.pNext = nullptr;
    ownVfs.szOsFile = int(sizeof(OwnFile));
    ownVfs.zName = "estate-own";
    ownVfs.xOpen = ownOpen;
    sqlite3_vfs_register(&ownVfs, 0);
    return ownVfs.zName;
  }();
  return name;
}

namespace {
std::atomic<SqliteIdentitySeen> identitySeen{nullptr};

// Who a file is as this computer's system shows it.
SqliteFileIdentity localIdentityOf(const QString& file) {
  SqliteFileIdentity id;
  struct statx st {};
  if (::statx(AT_FDCWD, QFile::encodeName(file).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return id;
  id.known = true;
  id.device = quint64(makedev(st.stx_dev_major, st.stx_dev_minor));
  id.inode = st.stx_ino;
  if (st.stx_mask & STATX_BTIME) {
    id.bornSeconds = st.stx_btime.tv_sec;
    id.bornNanoseconds = st.stx_btime.tv_nsec;
  }
  return id;
}
}  // namespace

void SetSqliteIdentitySeen(SqliteIdentitySeen seen) { identitySeen.store(seen); }

SqliteFileIdentity SqliteIdentityOf(const QString& file) {
  const SqliteIdentitySeen seen = identitySeen.load();
  SqliteFileIdentity id = localIdentityOf(file);
  return seen && id.known ? seen(id) : id;
}

SqliteJournalProof SqliteReadJournalProof(const QString& journal) {
  QFile f(journal);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = f.read(kProofAt + kProofSize);
  return parseProof(reinterpret_cast<const unsigned char*>(head.constData()), int(head.size()));
}

bool SqliteCommittedElsewhereSince(sqlite3* db) {
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods) return false;
  unsigned char header[kOwnCountAt + 4] = {};
  const int rc = f->pMethods->xRead(f, header, int(sizeof header), 0);
  if (rc != SQLITE_OK) return false;  // an empty file took no commit
  return get32(header + kChangeCountAt) != get32(header + kOwnCountAt);
}

SqliteValuesReadScope::SqliteValuesReadScope(sqlite3* db) {
  const char* name = sqlite3_db_filename(db, "main");
  path_ = name ? name : "";
  previous_ = sqliteownlayer::valuesReadOf;
  sqliteownlayer::valuesReadOf = &path_;
}
SqliteValuesReadScope::~SqliteValuesReadScope() { sqliteownlayer::valuesReadOf = previous_; }

quint64 SqliteFileStamp(const QByteArray& header) {
  return header.size() >= kStampAt + 8 ? get64(reinterpret_cast<const unsigned char*>(header.constData()) + kStampAt) : 0;
}
