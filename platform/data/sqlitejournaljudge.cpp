// Whether a rollback journal or a write-ahead log left beside a database file is that file's
// own, so that SQLite may play it into the file. A journal the program wrote carries the proof of
// the file and state it was written for (sqliteownvfs.cpp): it decides. Another program's journal
// that changes nothing is played; one that would change the file is judged below, from the stamp
// and header of the file's first page and, always before it is played, by playing it into a copy
// kept apart over the file (a sound database whose header agrees): where nothing tells it from the
// file's own it is played as that program would play it, once the caller has kept the file as
// found. A log carries no proof: one that agrees with the file's header and would change the file
// is read through on the same copy and played only when that gives a sound database (the caller
// keeps the file as found first). The program's own layer asks the same judge whenever a
// connection is about to roll a journal back (SqliteJournalRefusal) or to read a log in
// (SqliteLogRefusal).
#include "platform/data/sqlitefailure.h"
#include "platform/data/sqlitebackend.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>


namespace {

quint32 bigEndian32(const char* p) {
  return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8) | quint8(p[3]);
}

// The database file's bytes, read through SQLite's own layer of the system. A connection of this
// process may hold locks on the file while it is judged (a seat meeting a hot journal), and
// closing any descriptor of a file drops every lock the process holds on it; that layer keeps a
// descriptor it closes open while the process holds locks on the file.
class DatabaseBytes {
 public:
  explicit DatabaseBytes(const QString& path) : path_(QFile::encodeName(path)) {
    sqlite3_vfs* system = sqlite3_vfs_find("unix");
    if (!system) return;
    file_ = static_cast<sqlite3_file*>(sqlite3_malloc(system->szOsFile));
    if (!file_) return;
    std::memset(file_, 0, size_t(system->szOsFile));
    int flags = 0;
    if (system->xOpen(system, path_.constData(), file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK ||
        !file_->pMethods) {
      if (file_->pMethods) file_->pMethods->xClose(file_);
      sqlite3_free(file_);
      file_ = nullptr;
      return;
    }
    sqlite3_int64 size = 0;
    if (file_->pMethods->xFileSize(file_, &size) == SQLITE_OK) size_ = size;
  }
  ~DatabaseBytes() {
    if (file_) file_->pMethods->xClose(file_);
    sqlite3_free(file_);
  }
  DatabaseBytes(const DatabaseBytes&) = delete;
  DatabaseBytes& operator=(const DatabaseBytes&) = delete;
  bool isOpen() const { return file_ != nullptr; }
  qint64 size() const { return size_; }
  // Up to `n` bytes from `at` into `out`, zeros past the end; the count of the file's own.
  qint64 read(char* out, qint64 n, qint64 at) const {
    const qint64 have = std::clamp<qint64>(size_ - at, 0, n);
    if (!file_ || have <= 0 || file_->pMethods->xRead(file_, out, int(have), at) != SQLITE_OK) {
      std::memset(out, 0, size_t(n));
      return 0;
    }
    if (have < n) std::memset(out + have, 0, size_t(n - have));
    return have;
  }
  QByteArray read(qint64 at, qint64 n) const {
    QByteArray bytes(int(std::clamp<qint64>(size_ - at, 0, n)), '\0');
    if (!bytes.isEmpty()) read(bytes.data(), bytes.size(), at);
    return bytes;
  }

 private:
  QByteArray path_;  // the layer keeps the name it was given while the file is open
  sqlite3_file* file_ = nullptr;
  qint64 size_ = 0;
};

const char kJournalMagic[8] = {char(0xd9), char(0xd5), char(0x05), char(0xf9), char(0x20), char(0xa1), char(0x63), char(0xd7)};

// What a rollback journal holds that SQLite would play: its page size, the page count before the
// write, and its copy of page 1 (with a sound checksum), if any.
struct JournalContent {
  bool playable = false;  // a valid first header: SQLite plays (and truncates by) it
  bool stopped = false;   // the operator gave the reading up (nothing else is known then)
  quint32 pageSize = 0;
  quint32 pagesBefore = 0;
  QByteArray page1;
  // Where each record SQLite would play lies in the journal (its page image), in playing order:
  // up to the first whose checksum fails, where SQLite stops.
  std::vector<std::pair<quint32, qint64>> records;
  // The journal of a write over several database files at once (another program's, with files
  // attached) names at its end the write's common journal: SQLite plays it only while that one
  // exists (else the write was finished, and it deletes the journal unplayed). Empty for none.
  QByteArray superJournal;
};

// The common journal's name a journal ends with, read as SQLite reads it: its length, a
// checksum of its bytes (as SQLite adds them: signed characters) and the journal's magic in the
// last 16 bytes, the name before them; none where any of that fails.
QByteArray superJournalNamed(QFile& f) {
  const qint64 size = f.size();
  if (size < 16 || !f.seek(size - 16)) return QByteArray();
  const QByteArray tail = f.read(16);
  if (tail.size() < 16 || std::memcmp(tail.constData() + 8, kJournalMagic, 8) != 0) return QByteArray();
  const quint32 length = bigEndian32(tail.constData());
  // SQLite takes a name shorter than the longest path its layer allows (512 bytes).
  if (length == 0 || length >= 513 || length > size - 16 || !f.seek(size - 16 - length)) return QByteArray();
  QByteArray name = f.read(length);
  if (name.size() != int(length)) return QByteArray();
  quint32 sum = bigEndian32(tail.constData() + 4);
  for (const char c : name) sum -= quint32(qint32(static_cast<signed char>(c)));
  if (sum != 0) return QByteArray();
  // SQLite ends the name at its first zero byte.
  if (const qsizetype zero = name.indexOf('\0'); zero >= 0) name.truncate(zero);
  return name;
}

// Whether SQLite finds a file under `name` (its own test: a regular file only when not empty).
bool sqliteFindsFile(const QByteArray& name) {
  sqlite3_vfs* system = sqlite3_vfs_find("unix");
  int found = 1;
  if (!system || system->xAccess(system, name.constData(), SQLITE_ACCESS_EXISTS, &found) != SQLITE_OK) return true;
  return found != 0;
}

// Tells the window of this thread's work (kSqliteWindowTurnMs apart at most) while a large
// journal is read; false once the operator gave up.
struct ReadingTold {
  const SqliteFileWatch* watch = SqliteCurrentFileWatch();
  QElapsedTimer since;
  qint64 lastCall = -100;
  ReadingTold() { since.start(); }
  bool goesOn() {
    if (!watch || !watch->working) return true;
    const qint64 ms = since.elapsed();
    if (ms - lastCall < kSqliteWindowTurnMs) return true;
    lastCall = ms;
    return watch->working(ms);
  }
};

// `filePageSize`: the page size SQLite takes for the file (its header's, where it names a valid
// one, else SQLite's default), which it plays a journal with whose header gives none.
JournalContent readJournal(const QString& journal, quint32 filePageSize) {
  JournalContent j;
  QFile f(journal);
  if (!f.open(QIODevice::ReadOnly)) return j;
  ReadingTold told;
  const qint64 size = f.size();
  qint64 header = 0;
  quint32 sector = 0, pageSize = 0;  // as the first header gives them: SQLite reads them there only
  bool sound = true;  // no record so far with a failing checksum
  for (bool first = true; header + 28 <= size; first = false) {
    f.seek(header);
    const QByteArray h = f.read(28);
    if (h.size() < 28 || std::memcmp(h.constData(), kJournalMagic, 8) != 0) break;
    quint32 records = bigEndian32(h.constData() + 8);
    const quint32 nonce = bigEndian32(h.constData() + 12);
    const quint32 before = bigEndian32(h.constData() + 16);
    if (first) {
      sector = bigEndian32(h.constData() + 20);
      // A page size of 0 (as SQLite wrote it long ago) is the file's.
      pageSize = bigEndian32(h.constData() + 24);
      if (pageSize == 0) pageSize = filePageSize;
      // As SQLite reads the first header: sizes that are powers of two in their ranges, else the
      // end.
      if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) || sector < 32 || sector > 65536 ||
          (sector & (sector - 1)))
        break;
      j.playable = true;
      j.pageSize = pageSize;
      j.pagesBefore = before;
    }
    const qint64 recordSize = qint64(pageSize) + 8;
    qint64 at = header + sector;
    if (records == 0xffffffffu) records = quint32(std::max<qint64>(0, (size - at) / recordSize));
    for (quint32 r = 0; r < records && at + recordSize <= size; ++r, at += recordSize) {
      if (r % 256 == 0 && !told.goesOn()) {
        JournalContent given;
        given.stopped = true;
        return given;
      }
      f.seek(at);
      const QByteArray number = f.read(4);
      const QByteArray page = f.read(pageSize);
      const QByteArray check = f.read(4);
      if (number.size() < 4 || page.size() != int(pageSize) || check.size() < 4) continue;
      quint32 sum = nonce;
      for (int i = int(pageSize) - 200; i > 0; i -= 200) sum += quint8(page[i]);
      const bool checked = sum == bigEndian32(check.constData());
      const quint32 pageNumber = bigEndian32(number.constData());
      // As SQLite plays the records: it ends at one of page 0 or of the page holding the lock
      // bytes, passes over one beyond the file's pages before the write whatever its checksum,
      // and ends at any other whose checksum fails.
      if (pageNumber == 0 || pageNumber == kSqliteLockBytes / pageSize + 1 || (!checked && pageNumber <= j.pagesBefore)) sound = false;
      if (checked && sound) j.records.emplace_back(pageNumber, at + 4);
      if (pageNumber != 1 || !j.page1.isEmpty()) continue;
      if (checked) j.page1 = page;
    }
    // The next header starts at the next multiple of the sector size.
    header = ((at - 1) / sector + 1) * sector;
  }
  if (j.playable) j.superJournal = superJournalNamed(f);
  return j;
}

// Whether `file` is `pages` pages of `pageSize` bytes and every page of those that `images`
// (page number, where its image lies in `source`) places already holds its image: playing
// `source` would leave the file as it is.
template <class Images>
bool fileHoldsImages(const QString& file, const QString& source, quint32 pageSize, quint32 pages, const Images& images) {
  const DatabaseBytes f(file);
  QFile sf(source);
  if (!f.isOpen() || !sf.open(QIODevice::ReadOnly)) return false;
  if (f.size() != qint64(pages) * pageSize) return false;
  for (const auto& [pageNumber, at] : images) {
    if (pageNumber == 0 || pageNumber > pages) continue;
    if (!sf.seek(at)) return false;
    if (f.read(qint64(pageNumber - 1) * pageSize, pageSize) != sf.read(pageSize)) return false;
  }
  return true;
}

// Whether playing the journal would leave `file` as it is: the file has the journal's page count
// and every page the journal would put back already.
bool journalChangesNothing(const QString& file, const QString& journal, const JournalContent& j) {
  return fileHoldsImages(file, journal, j.pageSize, j.pagesBefore, j.records);
}

// What a write-ahead log holds that SQLite would play: the frames up to its last commit whose
// salts and running checksums are sound (SQLite stops at the first that is not, and ignores the
// frames after the last commit).
struct LogContent {
  bool playable = false;  // a sound header and at least one commit frame
  quint32 pageSize = 0;
  QVector<QByteArray> page1;    // the committed frames of page 1, oldest first
  quint32 pagesBeforePage1 = 0;  // the database size of the commits before the first of them (0: none)
  quint32 pagesAfter = 0;        // the database size its last commit gives
  std::map<quint32, qint64> pages;  // where each page's last committed image lies in the log
};

LogContent readLog(const QString& wal) {
  LogContent l;
  QFile f(wal);
  if (!f.open(QIODevice::ReadOnly)) return l;
  const QByteArray h = f.read(32);
  if (h.size() < 32) return l;
  const quint32 magic = bigEndian32(h.constData());
  if ((magic & 0xfffffffeu) != 0x377f0682u || bigEndian32(h.constData() + 4) != 3007000u) return l;
  const quint32 pageSize = bigEndian32(h.constData() + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) return l;
  // The checksums run over 32-bit words read in the order the magic names (its lowest bit set:
  // big-endian), each frame's continuing from the one before it, the first from the header's.
  const bool bigEndianWords = magic & 1;
  auto word = [bigEndianWords](const char* p) {
    return bigEndianWords ? bigEndian32(p)
                          : (quint32(quint8(p[3])) << 24) | (quint32(quint8(p[2])) << 16) | (quint32(quint8(p[1])) << 8) | quint8(p[0]);
  };
  quint32 s1 = 0, s2 = 0;
  auto sum = [&](const char* p, int n) {
    for (int i = 0; i < n; i += 8) {
      s1 += word(p + i) + s2;
      s2 += word(p + i + 4) + s1;
    }
  };
  sum(h.constData(), 24);
  if (s1 != bigEndian32(h.constData() + 24) || s2 != bigEndian32(h.constData() + 28)) return l;
  l.pageSize = pageSize;
  QVector<QByteArray> page1Pending;
  std::map<quint32, qint64> pending;
  bool page1Seen = false;
  for (;;) {
    const qint64 at = f.pos() + 24;
    const QByteArray frame = f.read(24);
    const QByteArray page = f.read(pageSize);
    if (frame.size() < 24 || page.size() < int(pageSize)) break;
    const quint32 pageNumber = bigEndian32(frame.constData());
    if (pageNumber == 0 || std::memcmp(frame.constData() + 8, h.constData() + 16, 8) != 0) break;
    sum(frame.constData(), 8);
    sum(page.constData(), int(pageSize));
    if (s1 != bigEndian32(frame.constData() + 16) || s2 != bigEndian32(frame.constData() + 20)) break;
    if (pageNumber == 1) page1Pending << page;
    pending[pageNumber] = at;
    const quint32 commitPages = bigEndian32(frame.constData() + 4);
    if (commitPages == 0) continue;
    // A commit: what it wrote counts from here.
    l.playable = true;
    l.pagesAfter = commitPages;
    for (const auto& [number, where] : pending) l.pages[number] = where;
    pending.clear();
    if (!page1Pending.isEmpty()) page1Seen = true;
    else if (!page1Seen && l.pagesBeforePage1 == 0) l.pagesBeforePage1 = commitPages;
    l.page1 += page1Pending;
    page1Pending.clear();
  }
  return l;
}

// Whether playing the log would leave `file` as it is: the file has the size the log's last
// commit gives and every page the log would write already (a checkpoint copied them all). (The
// log as read holds no page 0.)
bool logChangesNothing(const QString& file, const QString& wal, const LogContent& l) {
  return fileHoldsImages(file, wal, l.pageSize, l.pagesAfter, l.pages);
}

// The database file a journal or log would be played into, as their judges read it.
struct PlayedInto {
  enum { Missing, Unreadable, NoHeader, Header } state = Missing;
  qint64 size = 0;
  QByteArray head;  // the first 100 bytes
  quint32 pageSize = 0, counter = 0, headerPages = 0;
  bool headerPagesValid = false;  // the header's page count holds (its change counter says so)
};

PlayedInto readPlayedInto(const QString& file) {
  PlayedInto p;
  if (QFileInfo(file).size() == 0) return p;
  p.state = PlayedInto::Unreadable;
  const DatabaseBytes f(file);
  if (!f.isOpen()) return p;
  p.size = f.size();
  p.head = f.read(0, 100);
  p.state = PlayedInto::NoHeader;
  if (p.head.size() < 100 || !p.head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return p;
  p.state = PlayedInto::Header;
  const quint32 raw = (quint32(quint8(p.head[16])) << 8) | quint8(p.head[17]);
  p.pageSize = raw == 1 ? 65536 : raw;
  p.counter = bigEndian32(p.head.constData() + 24);
  p.headerPages = bigEndian32(p.head.constData() + 28);
  p.headerPagesValid = p.headerPages != 0 && p.counter == bigEndian32(p.head.constData() + 92);
  return p;
}

// ---------------------------------------------------------------------------------------
// Playing a journal into a copy kept apart
//
// A layer over SQLite's own files: a file opened through it reads the real file, and whatever
// SQLite writes, truncates or deletes stays apart: in memory up to a bound, beyond it in a work
// file without a name (nothing is left of it however the process ends). SQLite rolls the
// journal back through it exactly as it would into the file, and neither the file nor the
// journal changes.

constexpr qint64 kChunk = 64 * 1024;
// What the written bytes of one proof keep in memory at most; the rest goes to the work file.
constexpr qint64 kProofMemory = qint64(64) << 20;

// Where a proof keeps what it wrote beyond its memory.
struct Spill {
  explicit Spill(const QString& besideFile) : folder(QFileInfo(besideFile).absolutePath()) {}
  ~Spill() {
    if (fd >= 0) ::close(fd);
  }
  Spill(const Spill&) = delete;
  Spill& operator=(const Spill&) = delete;
  // A place for one more chunk in the work file, or -1 when there is none to be had.
  qint64 place() {
    if (fd < 0 && !opened) {
      opened = true;
      // Unnamed, on the file's own disk where it can be (it has room for what the file has), else
      // in the temporary folder; a named one there loses its name at once.
      for (const QString& where : {folder, QDir::tempPath()}) {
        fd = ::open(QFile::encodeName(where).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) break;
      }
      if (fd < 0) {
        QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/.journal-proof-XXXXXX"));
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(name.constData());
      }
    }
    if (fd < 0) return -1;
    const qint64 at = end;
    end += kChunk;
    return at;
  }
  QString folder;
  int fd = -1;
  bool opened = false;
  qint64 end = 0;            // the work file's length
  qint64 inMemory = 0;       // bytes of chunks kept in memory
  qint64 mostInMemory = 0;
};

// The bytes written over one real file (or over nothing: a file SQLite makes for itself).
struct Overlay {
  int fd = -1;                             // the real file, read only; -1 for none
  qint64 size = 0;                          // as SQLite sees it now
  qint64 realUpTo = 0;                      // real bytes show below this offset only
  // The chunks written, by index, in memory or at a place in the spill; of each only the
  // blocks written count (the others show the real file).
  static constexpr qint64 kBlock = 512;
  struct Chunk {
    QByteArray bytes;
    qint64 spilled = -1;
    std::bitset<kChunk / kBlock> written;
  };
  std::map<qint64, Chunk> chunks;
  Spill* spill = nullptr;
  bool deleted = false;
  mutable qint64 readFromFile = 0;          // bytes read from the real file so far

  ~Overlay() {
    if (spill)
      for (const auto& [index, chunk] : chunks) spill->inMemory -= chunk.bytes.size();
  }
  std::unique_ptr<DatabaseBytes> database;  // the real file when it is the database: read keeping the locks

  void open(const QString& path) {
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    size = fd >= 0 && ::fstat(fd, &st) == 0 ? st.st_size : 0;
    realUpTo = size;
  }
  void openDatabase(const QString& path) {
    database = std::make_unique<DatabaseBytes>(path);
    size = database->size();
    realUpTo = size;
  }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    database.reset();
  }
  // The real file's bytes [from, from + n), zeros beyond what shows of it.
  void readReal(char* out, qint64 n, qint64 from) const {
    const qint64 real = std::clamp<qint64>(realUpTo - from, 0, n);
    ssize_t got = 0;
    if (database && real > 0) {
      got = ssize_t(database->read(out, real, from));
      readFromFile += got;
    } else if (fd >= 0 && real > 0) {
      got = std::max<ssize_t>(::pread(fd, out, size_t(real), from), 0);
      readFromFile += got;
    }
    if (got < n) std::memset(out + got, 0, size_t(n - got));
  }
  // The chunk `index`, made (nothing of it written yet) when it is not yet.
  Chunk& chunk(qint64 index) {
    if (const auto found = chunks.find(index); found != chunks.end()) return found->second;
    Chunk c;
    const qint64 at = spill && spill->inMemory + kChunk > kProofMemory ? spill->place() : -1;
    if (at >= 0) {
      c.spilled = at;
    } else {
      c.bytes = QByteArray(kChunk, '\0');
      if (spill) {
        spill->inMemory += kChunk;
        spill->mostInMemory = std::max(spill->mostInMemory, spill->inMemory);
      }
    }
    return chunks.emplace(index, std::move(c)).first->second;
  }
  void readStored(const Chunk& c, char* out, qint64 n, qint64 inChunk) const {
    if (c.spilled < 0) {
      std::memcpy(out, c.bytes.constData() + inChunk, size_t(n));
    } else if (::pread(spill->fd, out, size_t(n), c.spilled + inChunk) != ssize_t(n)) {
      std::memset(out, 0, size_t(n));
    }
  }
  void store(Chunk& c, const char* in, qint64 n, qint64 inChunk) {
    if (c.spilled < 0) std::memcpy(c.bytes.data() + inChunk, in, size_t(n));
    else (void)::pwrite(spill->fd, in, size_t(n), c.spilled + inChunk);
  }
  // Bytes of chunk `index` (at `inChunk`, within one block): written ones, else the real file's.
  void readBlockPart(const Chunk& c, qint64 index, char* out, qint64 n, qint64 inChunk) const {
    if (c.written[size_t(inChunk / kBlock)]) readStored(c, out, n, inChunk);
    else readReal(out, n, index * kChunk + inChunk);
  }
  void read(char* out, qint64 n, qint64 at) const {
    // Most reads touch nothing written: straight from the file.
    const auto written = chunks.lower_bound(at / kChunk);
    if (written == chunks.end() || written->first > (at + n - 1) / kChunk) {
      readReal(out, n, at);
      return;
    }
    for (qint64 done = 0; done < n;) {
      const qint64 index = (at + done) / kChunk, inChunk = (at + done) % kChunk;
      const qint64 part = std::min(n - done, kBlock - inChunk % kBlock);
      if (const auto found = chunks.find(index); found != chunks.end()) readBlockPart(found->second, index, out + done, part, inChunk);
      else readReal(out + done, part, at + done);
      done += part;
    }
  }
  // Writes within one block: a block written in part first takes what it showed.
  void writeBlockPart(qint64 index, const char* in, qint64 n, qint64 inChunk) {
    Chunk& c = chunk(index);
    const size_t block = size_t(inChunk / kBlock);
    if (!c.written[block] && n < kBlock) {
      char whole[kBlock];
      const qint64 start = inChunk - inChunk % kBlock;
      readReal(whole, kBlock, index * kChunk + start);
      store(c, whole, kBlock, start);
    }
    store(c, in, n, inChunk);
    c.written[block] = true;
  }
  void write(const char* in, qint64 n, qint64 at) {
    for (qint64 done = 0; done < n;) {
      const qint64 index = (at + done) / kChunk, inChunk = (at + done) % kChunk;
      const qint64 part = std::min(n - done, kBlock - inChunk % kBlock);
      writeBlockPart(index, in + done, part, inChunk);
      done += part;
    }
    size = std::max(size, at + n);
    deleted = false;
  }
  void truncate(qint64 to) {
    if (to >= size) return;
    size = to;
    realUpTo = std::min(realUpTo, to);
    for (auto gone = chunks.lower_bound((to + kChunk - 1) / kChunk); gone != chunks.end();) {
      if (spill) spill->inMemory -= gone->second.bytes.size();
      gone = chunks.erase(gone);
    }
    if (const auto last = chunks.find(to / kChunk); last != chunks.end() && to % kChunk) {
      // What lies past `to` reads as zeros from now on: the real file shows no more there, and
      // of the written blocks the one cut is zeroed past `to`, those after it dropped.
      Chunk& c = last->second;
      const qint64 from = to % kChunk;
      for (size_t b = size_t((from + kBlock - 1) / kBlock); b < c.written.size(); ++b) c.written[b] = false;
      if (from % kBlock && c.written[size_t(from / kBlock)]) {
        const QByteArray zeros(kBlock - from % kBlock, '\0');
        store(c, zeros.constData(), zeros.size(), from);
      }
    }
  }
};

struct ProofProgress;

// The copy being proved: the database file and its journal, and any file SQLite makes meanwhile.
struct Proof {
  explicit Proof(const QString& path) : spill(path) {
    file.spill = &spill;
    journal.spill = &spill;
    log.spill = &spill;
  }
  Spill spill;  // outlives the overlays
  Overlay file, journal, log;
  // The copy's database file as SQLite names it: its journal and log are that name with
  // "-journal" and "-wal"; any other name (a common journal, whatever it ends with) is another file.
  std::string database;
  std::vector<std::unique_ptr<Overlay>> scratch;
  ProofProgress* progress = nullptr;  // told of the work from inside the layer too
};
thread_local Proof* currentProof = nullptr;
std::mutex proofVfsMutex;  // one proof at a time in the process: the layer is shared

// Whether `name` is the copy's own journal or log (by the database's whole name, never by the
// ending alone: a common journal named "…-journal" or "…-wal" by hand is another file).
bool isJournalName(const Proof& proof, const char* name) {
  return name && !proof.database.empty() && name == proof.database + "-journal";
}
bool isLogName(const Proof& proof, const char* name) {
  return name && !proof.database.empty() && name == proof.database + "-wal";
}

struct ProofFile {
  sqlite3_file base;
  Overlay* overlay;
};
Overlay& overlayOf(sqlite3_file* f) { return *reinterpret_cast<ProofFile*>(f)->overlay; }

// The proof's window is told from inside the layer as well: SQLite calls no progress handler
// while it rolls the journal back. False once the operator gave the work up: every read and
// write then fails, and SQLite stops.
bool proofGoesOn();

int proofClose(sqlite3_file*) { return SQLITE_OK; }
int proofRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  if (!proofGoesOn()) return SQLITE_IOERR_READ;
  Overlay& o = overlayOf(f);
  const qint64 have = std::clamp<qint64>(o.size - at, 0, n);
  o.read(static_cast<char*>(out), have, at);
  if (have < n) {
    std::memset(static_cast<char*>(out) + have, 0, size_t(n - have));
    return SQLITE_IOERR_SHORT_READ;
  }
  return SQLITE_OK;
}
int proofWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  if (!proofGoesOn()) return SQLITE_IOERR_WRITE;
  overlayOf(f).write(static_cast<const char*>(in), n, at);
  return SQLITE_OK;
}
int proofTruncate(sqlite3_file* f, sqlite3_int64 size) {
  overlayOf(f).truncate(size);
  return SQLITE_OK;
}
int proofSync(sqlite3_file*, int) { return SQLITE_OK; }
int proofFileSize(sqlite3_file* f, sqlite3_int64* size) {
  *size = overlayOf(f).size;
  return SQLITE_OK;
}
// No other connection goes through this layer: every lock is had at once.
int proofLock(sqlite3_file*, int) { return SQLITE_OK; }
int proofCheckReserved(sqlite3_file*, int* out) {
  *out = 0;
  return SQLITE_OK;
}
int proofFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int proofSectorSize(sqlite3_file*) { return 512; }
int proofDevice(sqlite3_file*) { return 0; }

const sqlite3_io_methods proofMethods = {1,           proofClose,        proofRead,        proofWrite,
                                         proofTruncate, proofSync,        proofFileSize,    proofLock,
                                         proofLock,   proofCheckReserved, proofFileControl, proofSectorSize,
                                         proofDevice, nullptr,           nullptr,          nullptr,
                                         nullptr,     nullptr,           nullptr};

int proofOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  Proof* proof = currentProof;
  if (!proof) return SQLITE_CANTOPEN;
  Overlay* o = nullptr;
  if (flags & SQLITE_OPEN_MAIN_DB) {
    o = &proof->file;
    if (name) proof->database = name;
  } else if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && isJournalName(*proof, name)) {
    o = &proof->journal;
  } else if ((flags & SQLITE_OPEN_WAL) && isLogName(*proof, name)) {
    o = &proof->log;
  } else {
    proof->scratch.push_back(std::make_unique<Overlay>());
    o = proof->scratch.back().get();
    o->spill = &proof->spill;
  }
  (void)name;
  reinterpret_cast<ProofFile*>(file)->overlay = o;
  file->pMethods = &proofMethods;
  if (outFlags) *outFlags = flags;
  return SQLITE_OK;
}
int proofDelete(sqlite3_vfs*, const char* name, int) {
  if (currentProof && isJournalName(*currentProof, name)) {
    Overlay& j = currentProof->journal;
    j.truncate(0);
    j.deleted = true;
  }
  if (currentProof && isLogName(*currentProof, name)) {
    Overlay& l = currentProof->log;
    l.truncate(0);
    l.deleted = true;
  }
  return SQLITE_OK;
}
int proofAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  const Overlay* o = !currentProof                         ? nullptr
                     : isJournalName(*currentProof, name) ? &currentProof->journal
                     : isLogName(*currentProof, name)     ? &currentProof->log
                                                          : nullptr;
  if (o) {
    *out = !o->deleted && o->size > 0;
    return SQLITE_OK;
  }
  // Any other file is asked of the system as the connection itself would ask: the common
  // journal a journal names (SQLite plays the journal only while that one is there).
  sqlite3_vfs* system = sqlite3_vfs_find("unix");
  if (!system) {
    *out = 0;
    return SQLITE_OK;
  }
  return system->xAccess(system, name, flags, out);
}

const char* proofVfsName() {
  static const char* name = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs layer = *real;
    layer.iVersion = 1;
    layer.zName = "estate-journal-proof";
    layer.szOsFile = int(sizeof(ProofFile));
    layer.xOpen = proofOpen;
    layer.xDelete = proofDelete;
    layer.xAccess = proofAccess;
    sqlite3_vfs_register(&layer, 0);
    return layer.zName;
  }();
  return name;
}

// The start's progress window moves while a large file is proved: the journal read as it is
// rolled back, then the check of the copy.
struct ProofProgress {
  const SqliteFileWatch* watch;
  QElapsedTimer worked;
  qint64 lastCall = -100;
  const Proof* proof = nullptr;
  qint64 journalBytes = 0;
  bool stopped = false;
};

// Tells the window (kSqliteWindowTurnMs apart at most); false once the operator gave up.
bool proofProgressTick(ProofProgress* p) {
  if (p->stopped) return false;
  const qint64 ms = p->worked.elapsed();
  if (ms - p->lastCall < kSqliteWindowTurnMs) return true;
  p->lastCall = ms;
  // The rollback reads the journal once; the check reads each page of the copy about twice:
  // walking the trees, then each row again for its index entries.
  if (p->watch->moved) {
    const qint64 total = std::max<qint64>(1, p->journalBytes + 2 * p->proof->file.size);
    const qint64 done =
        std::min(p->proof->journal.readFromFile + p->proof->log.readFromFile, p->journalBytes) + p->proof->file.readFromFile;
    p->watch->moved(std::min(done, total * 99 / 100), total);
  }
  if (p->watch->working && !p->watch->working(ms)) p->stopped = true;
  return !p->stopped;
}

int proofProgressHandler(void* context) { return proofProgressTick(static_cast<ProofProgress*>(context)) ? 0 : 1; }

bool proofGoesOn() { return !currentProof || !currentProof->progress || proofProgressTick(currentProof->progress); }

// What playing `companion` into a copy of `file` gives: empty when it is a sound database (every
// page, every index entry and the schema) and, for a journal (`j`), its header agrees with the
// journal (its page 1 as the journal holds it, else the page count the journal noted before the
// write, in the header and in the length); else why not (Chinese). Without `j` the companion is
// a write-ahead log: the copy is read through it, as SQLite reads a file with its log.
QString playedOnACopy(const QString& file, const QString& companion, const JournalContent* j, bool* stopped) {
  std::lock_guard<std::mutex> one(proofVfsMutex);
  Proof proof(file);
  proof.file.openDatabase(file);
  Overlay& companionCopy = j ? proof.journal : proof.log;
  companionCopy.open(companion);
  ProofProgress progress{SqliteCurrentFileWatch(), {}};
  progress.worked.start();
  progress.proof = &proof;
  progress.journalBytes = companionCopy.size;
  if (progress.watch && (progress.watch->working || progress.watch->moved)) proof.progress = &progress;
  struct Done {
    Proof& p;
    ~Done() {
      currentProof = nullptr;
      p.file.close();
      p.journal.close();
      p.log.close();
    }
  } done{proof};
  const QString played = j ? QString::fromUtf8("在副本上回滚后") : QString::fromUtf8("在副本上写入预写日志后");
  currentProof = &proof;
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(file);
  QStringList problems;
  QString failure;
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, proofVfsName()) != SQLITE_OK) {
    failure = SqliteFailureText(db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN, QString::fromUtf8(db ? sqlite3_errmsg(db) : "unable to open"));
  } else {
    if (proof.progress) sqlite3_progress_handler(db, 4000, proofProgressHandler, &progress);
    sqlite3_stmt* st = nullptr;
    // A log is read without its index file (NAME-shm), which only a connection holding the file
    // alone may do.
    if (!j && sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
      failure = SqliteFailureOf(db);
    // Every page and every index entry against its row: pages of another file played in
    // show as rows missing from their indexes or trees that do not hold together.
    if (!failure.isEmpty()) {
    } else if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(20)", -1, &st, nullptr) == SQLITE_OK) {
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        problems << QString::fromUtf8(t ? reinterpret_cast<const char*>(t) : "");
      }
      if (rc != SQLITE_DONE) failure = SqliteFailureOf(db);
      if ((rc & 0xff) == SQLITE_INTERRUPT && stopped) *stopped = true;
    } else {
      failure = SqliteFailureOf(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  if (progress.stopped && stopped) *stopped = true;
  if (stopped && *stopped) return QString::fromUtf8("已取消");
  if (j && !proof.journal.deleted && proof.journal.size > 0) {
    // SQLite played nothing (it took the journal for one no writer left): the file stays as is.
    QByteArray first(1, '\0');
    proof.journal.read(first.data(), 1, 0);
    if (first[0] != '\0') return QString::fromUtf8("在副本上回滚时 SQLite 没有用这个日志");
  }
  if (!failure.isEmpty()) return played + QString::fromUtf8("不能读取：") + ChineseFileProblem(failure);
  if (problems != QStringList{QStringLiteral("ok")})
    return played + QString::fromUtf8("，得到的数据库不完好：") + ChineseFileProblem(problems.join(QLatin1Char('\n')));
  if (!j) return QString();
  QByteArray head(100, '\0');
  proof.file.read(head.data(), std::min<qint64>(100, proof.file.size), 0);
  if (!j->page1.isEmpty()) {
    QByteArray page(j->page1.size(), '\0');
    if (proof.file.size >= page.size()) proof.file.read(page.data(), page.size(), 0);
    if (page != j->page1) return QString::fromUtf8("在副本上回滚后，文件的第一页与日志保存的不同");
    return QString();
  }
  const quint32 counter = bigEndian32(head.constData() + 24), pages = bigEndian32(head.constData() + 28);
  const bool pagesValid = pages != 0 && counter == bigEndian32(head.constData() + 92);
  if (pagesValid && pages != j->pagesBefore)
    return QString::fromUtf8("在副本上回滚后，文件头的页数是 %1，日志记录的写入前页数是 %2").arg(pages).arg(j->pagesBefore);
  if (proof.file.size != qint64(j->pagesBefore) * j->pageSize)
    return QString::fromUtf8("在副本上回滚后，文件有 %1 页，日志记录的写入前页数是 %2").arg(proof.file.size / j->pageSize).arg(j->pagesBefore);
  return QString();
}

// The last proof's finding, kept while neither file changed: the start judges the journal and
// then checks the file, each asking.
struct ProofKey {
  QString file, journal;
  qint64 fileSize = -1, journalSize = -1, fileTime = 0, journalTime = 0, fileChanged = 0, journalChanged = 0;
  quint64 fileInode = 0, journalInode = 0;
  bool operator==(const ProofKey&) const = default;
};

ProofKey proofKey(const QString& file, const QString& journal) {
  ProofKey k{file, journal};
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
    k.fileSize = st.st_size;
    k.fileTime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    k.fileChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    k.fileInode = st.st_ino;
  }
  if (::stat(QFile::encodeName(journal).constData(), &st) == 0) {
    k.journalSize = st.st_size;
    k.journalTime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    k.journalChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    k.journalInode = st.st_ino;
  }
  return k;
}

QString provedOnACopy(const QString& file, const QString& journal, const JournalContent* j, bool* stopped) {
  static thread_local std::optional<std::pair<ProofKey, QString>> last;
  const ProofKey key = proofKey(file, journal);
  if (last && last->first == key) return last->second;
  const QString why = playedOnACopy(file, journal, j, stopped);
  if (!*stopped) last = std::make_pair(key, why);
  return why;
}

}  // namespace

namespace {

QString unprovedMismatch(const QString& file, const QString& journal, const JournalContent& j, const PlayedInto& into,
                         bool* stopped);

// A journal of the program's own names its file and the file's state: it is played into that
// file (the same inode and, where kept, birth time) while the file's stamp is the one it had
// before the write or the one the write gave it (its first page already written). The device is
// not compared: seats on a network folder see the folder's files under devices of their own.
// A file of another inode or birth in the state the journal names, beside a journal that is no
// longer the inode it was written as, is that file copied or moved together with its journal (a
// data folder moved to another disk or machine after a crash): the journal is the only thing
// that mends the file, so it is played where playing it on a copy (`onACopy`, as for another
// program's journal) gives a sound database whose header agrees. A journal still where it was
// written beside another file is the replaced file's.
QString provedMismatch(const QString& file, const QString& journal, const SqliteJournalProof& proof, const PlayedInto& into,
                       const std::function<QString()>& onACopy) {
  const SqliteFileIdentity id = SqliteIdentityOf(file);
  if (!id.known) return QString();
  const bool bornBoth = (id.bornSeconds || id.bornNanoseconds) && (proof.file.bornSeconds || proof.file.bornNanoseconds);
  QString otherFile;
  if (id.inode != proof.file.inode)
    otherFile = QString::fromUtf8("日志是为另一个文件写的：它记下的文件编号是 %1，这个文件的是 %2").arg(proof.file.inode).arg(id.inode);
  else if (bornBoth && (id.bornSeconds != proof.file.bornSeconds || id.bornNanoseconds != proof.file.bornNanoseconds))
    otherFile = QString::fromUtf8("日志是为另一个文件写的：它记下的文件建立于 %1，这个文件建立于 %2")
                    .arg(QDateTime::fromSecsSinceEpoch(proof.file.bornSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         QDateTime::fromSecsSinceEpoch(id.bornSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  // A first page torn by a power cut: only the journal can mend it.
  const quint64 stamp = into.state == PlayedInto::Header ? SqliteFileStamp(into.head) : 0;
  const bool namedState = into.state != PlayedInto::Header || stamp == proof.before || stamp == proof.after;
  const bool movedTogether = proof.journalInode != SqliteIdentityOf(journal).inode;
  if (namedState) return otherFile.isEmpty() || (movedTogether && onACopy().isEmpty()) ? QString() : otherFile;
  if (!otherFile.isEmpty()) return otherFile;
  return QString::fromUtf8("日志是为这个文件的另一个状态写的：它记下的写入前标记是 %1，文件现在的标记是 %2")
      .arg(proof.before, 16, 16, QLatin1Char('0'))
      .arg(stamp, 16, 16, QLatin1Char('0'));
}

}  // namespace

QString SqliteJournalMismatch(const QString& file, const QString& journal, bool* stopped, const QString& owner, bool* keepFirst) {
  if (stopped) *stopped = false;
  if (keepFirst) *keepFirst = false;
  const PlayedInto into = readPlayedInto(file);
  const bool validPageSize = into.pageSize >= 512 && into.pageSize <= 65536 && !(into.pageSize & (into.pageSize - 1));
  const JournalContent j = readJournal(journal, into.state == PlayedInto::Header && validPageSize ? into.pageSize : 4096);
  if (j.stopped && stopped) *stopped = true;
  if (!j.playable) return QString();
  if (into.state == PlayedInto::Missing) return QString::fromUtf8("数据库文件不存在或是空的");
  if (into.state == PlayedInto::Unreadable) return QString();
  // A journal of a write over several files whose common journal is gone: SQLite takes that
  // write as finished and deletes the journal unplayed, whatever the file holds (its common
  // journal moved away or deleted by hand, the write may have been cut half-way through this
  // file). It is set aside, and the file checked whole.
  if (!j.superJournal.isEmpty() && !sqliteFindsFile(j.superJournal))
    return QString::fromUtf8("日志属于一次同时修改几个数据库文件的写入，它记下的总日志 %1 已经不在了（那次写入已经完成，或总日志被移走或删除），"
                             "SQLite 不会用这个日志")
        .arg(QDir::toNativeSeparators(QFile::decodeName(j.superJournal)));
  const SqliteJournalProof proof = SqliteReadJournalProof(journal);
  if (proof.present) {
    bool cut = false;
    const QString why = provedMismatch(owner.isEmpty() ? file : owner, journal, proof, into, [&] {
      const QString onACopy = unprovedMismatch(file, journal, j, into, &cut);
      return cut ? QStringLiteral("已取消") : onACopy;
    });
    if (cut && stopped) *stopped = true;
    return cut ? QString() : why;
  }
  // Another program's journal (or one of an older release of this program): played as SQLite
  // would where it is this file's in this state, and nothing tells it apart: its page 1 carries
  // the file's stamp and agrees with the header, or, without page 1, it plays into a copy giving
  // a sound database whose header agrees. One that changes the file is played only once the file
  // as found is kept (`keepFirst`); without that, it is not played.
  if (journalChangesNothing(file, journal, j)) return QString();
  // The journal's page 1 is the file's first page as it was when the write began, with the stamp
  // the program's last commit gave the file; another program's write keeps that stamp (a file
  // that never had one, as an older release left it, has none in either). A file stamped
  // otherwise took one of the program's commits since, or is another file.
  if (into.state == PlayedInto::Header && !j.page1.isEmpty()) {
    const quint64 fileStamp = SqliteFileStamp(into.head), journalStamp = SqliteFileStamp(j.page1);
    if (fileStamp != 0 && fileStamp != journalStamp)
      return QString::fromUtf8("日志是为这个文件的另一个状态写的：日志里第一页的标记是 %1，文件现在的标记是 %2")
          .arg(journalStamp, 16, 16, QLatin1Char('0'))
          .arg(fileStamp, 16, 16, QLatin1Char('0'));
  }
  const QString why = unprovedMismatch(file, journal, j, into, stopped);
  if (stopped && *stopped) return QString();
  if (!why.isEmpty()) return why;
  if (keepFirst) {
    *keepFirst = true;
    return QString();
  }
  return QString::fromUtf8("日志里没有本系统写下的证明，回滚会改动数据库文件，须先把数据库文件原样保留一份");
}

namespace {

// What, beside the missing proof, tells another program's journal from the file's own; empty
// when nothing does.
QString unprovedMismatch(const QString& file, const QString& journal, const JournalContent& j, const PlayedInto& into,
                         bool* stopped) {
  // Proved on a copy: the journal is the file's when playing it gives a sound database whose
  // header agrees with it.
  auto proved = [&]() {
    bool cut = false;
    const QString why = provedOnACopy(file, journal, &j, &cut);
    if (cut && stopped) *stopped = true;
    return cut ? QString() : why;
  };
  // A first page that is no database header (a power cut tore it): only the journal can mend it.
  if (into.state != PlayedInto::Header) return proved();
  const QByteArray& head = into.head;
  const quint32 pageSize = into.pageSize, counter = into.counter;
  if (pageSize != j.pageSize) {
    // A write that changed the page size (a rebuild of the file) and was cut off once it had
    // written the new first page: that page is the journal's, with the new size and the change
    // counted once; the rest of the fixed header is the same.
    const bool rebuilt = !j.page1.isEmpty() && std::memcmp(head.constData(), j.page1.constData(), 16) == 0 &&
                         std::memcmp(head.constData() + 18, j.page1.constData() + 18, 6) == 0 &&
                         counter == bigEndian32(j.page1.constData() + 24) + 1 && bigEndian32(head.constData() + 92) == counter;
    if (rebuilt) return proved();
    return QString::fromUtf8("日志的页大小是 %1 字节，数据库文件的是 %2 字节").arg(j.pageSize).arg(pageSize);
  }
  if (!j.page1.isEmpty()) {
    const QByteArray page = DatabaseBytes(file).read(0, pageSize);
    // The same first page: the write was cut before it reached page 1, and, with no page
    // written early, before any page. Two copies that parted also have the same first page
    // after the same count of changes: a journal that would change the file is proved on a copy.
    if (page == j.page1) return journalChangesNothing(file, journal, j) ? QString() : proved();
    // The interrupted commit wrote page 1: SQLite counts the change once, in both places of the
    // header, and keeps the rest of the fixed header.
    const quint32 before = bigEndian32(j.page1.constData() + 24);
    const bool fixedSame = std::memcmp(page.constData(), j.page1.constData(), 18) == 0 &&
                           std::memcmp(page.constData() + 20, j.page1.constData() + 20, 4) == 0;
    // So does a copy that parted from the journal's file one change earlier: the journal is
    // proved on a copy.
    if (fixedSame && counter == before + 1 && bigEndian32(head.constData() + 92) == before + 1) return proved();
    // The commit's first page reached the disk without its first sector (the sectors of a page
    // go in any order): the header is still the journal's, the rest of the page is not.
    if (std::memcmp(head.constData(), j.page1.constData(), 100) == 0) return proved();
    return QString::fromUtf8("日志里保存的文件头与数据库文件的文件头对不上（日志的修改次数是 %1，文件的是 %2）").arg(before).arg(counter);
  }
  // Without page 1 the write never reached it: the header still gives the page count the
  // journal noted before the write, and the file has grown, never shrunk. Nor does the header
  // tell the file from a copy of it: the journal is proved on a copy.
  if (into.headerPagesValid && into.headerPages != j.pagesBefore)
    return QString::fromUtf8("日志记录的写入前页数是 %1，数据库文件头的页数是 %2").arg(j.pagesBefore).arg(into.headerPages);
  if (into.size / pageSize < j.pagesBefore)
    return QString::fromUtf8("日志记录的写入前页数是 %1，数据库文件只有 %2 页").arg(j.pagesBefore).arg(into.size / pageSize);
  return proved();
}

}  // namespace

namespace {

// What in the file's header tells the log from the file's own; empty when nothing does.
QString logHeaderMismatch(const LogContent& l, const PlayedInto& into) {
  const QByteArray& head = into.head;
  // A file goes into log mode by a header saying so, written into the file itself, and leaves it
  // only after the log was played in and removed: a log beside a rollback header is not its own
  // (SQLite would play it all the same, putting back pages older than the file's).
  if (head[18] != 2 || head[19] != 2) return QString::fromUtf8("数据库文件是回滚日志方式，预写日志只能属于预写日志方式的文件");
  const quint32 pageSize = into.pageSize, counter = into.counter;
  if (pageSize != l.pageSize)
    return QString::fromUtf8("日志的页大小是 %1 字节，数据库文件的是 %2 字节").arg(l.pageSize).arg(pageSize);
  // Before the log's first page 1 (or without one) the size of the database is the header's.
  if (l.pagesBeforePage1 != 0) {
    if (into.headerPagesValid && into.headerPages != l.pagesBeforePage1)
      return QString::fromUtf8("日志记录的数据库页数是 %1，数据库文件头的页数是 %2").arg(l.pagesBeforePage1).arg(into.headerPages);
    if (l.page1.isEmpty() && into.size / pageSize < l.pagesBeforePage1)
      return QString::fromUtf8("日志记录的数据库页数是 %1，数据库文件只有 %2 页").arg(l.pagesBeforePage1).arg(into.size / pageSize);
  }
  if (l.page1.isEmpty()) return QString();
  // In log mode SQLite counts a change in page 1's header each time it writes that page into the
  // log. The file's page 1 is the one the log began from (one count lower than the log's first)
  // or one a checkpoint copied from the log (the same count); the fixed header is the same.
  const quint32 first = bigEndian32(l.page1.first().constData() + 24);
  for (const QByteArray& page : l.page1) {
    const quint32 logged = bigEndian32(page.constData() + 24);
    if ((counter == logged || (&page == &l.page1.first() && counter + 1 == logged)) &&
        std::memcmp(page.constData(), head.constData(), 24) == 0)
      return QString();
  }
  return QString::fromUtf8("日志里文件头的修改次数从 %1 起，数据库文件的是 %2").arg(first).arg(counter);
}

}  // namespace

// A log carries no proof of the program's (the program never writes one): what agrees with the
// header may still be a log of a copy that parted from the file. One that would change the file
// is read through on a copy first, as an unproved journal is rolled back on one.
QString SqliteLogMismatch(const QString& file, const QString& wal, bool* changes, bool* stopped) {
  if (changes) *changes = false;
  if (stopped) *stopped = false;
  const LogContent l = readLog(wal);
  if (!l.playable) return QString();
  const PlayedInto into = readPlayedInto(file);
  if (into.state == PlayedInto::Missing) return QString::fromUtf8("数据库文件不存在或是空的");
  if (into.state == PlayedInto::Unreadable) return QString();
  // A first page that a checkpoint cut off tore has no header to judge by: only the copy tells.
  if (into.state == PlayedInto::Header)
    if (const QString why = logHeaderMismatch(l, into); !why.isEmpty()) return why;
  if (logChangesNothing(file, wal, l)) return QString();
  bool cut = false;
  const QString why = provedOnACopy(file, wal, nullptr, &cut);
  if (cut) {
    if (stopped) *stopped = true;
    return QString();
  }
  if (why.isEmpty() && changes) *changes = true;
  return why;
}

// ---------------------------------------------------------------------------------------
// The judge at the moment a connection would roll a journal back

namespace {

thread_local QString judgedHere;  // the file whose journal this thread judged itself (SqliteJournalJudged)

// The last refusal told for each file, numbered in the order they were made.
struct Refused {
  QString message;
  quint64 made = 0;
};
std::mutex refusedMutex;
quint64 refusalsMade = 0;
std::map<QString, Refused>& refusedMessages() {
  static std::map<QString, Refused> refused;
  return refused;
}
void recordRefusal(const QString& at, const QString& message) {
  refusedMessages()[at] = Refused{message, ++refusalsMade};
}

QString absoluteOf(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

}  // namespace

SqliteJournalJudged::SqliteJournalJudged(const QString& file) : previous_(judgedHere) { judgedHere = absoluteOf(file); }
SqliteJournalJudged::~SqliteJournalJudged() { judgedHere = previous_; }

namespace {

// What a connection is told of a journal or log beside `file` it did not take in (the verdict
// `why`; empty: taken in, nothing told), kept for the statement's failure.
QString toldRefusal(const QString& file, const QString& companion, bool log, bool stopped, bool toKeepFirst, QString why) {
  const QString at = absoluteOf(file);
  if (stopped) why = QString::fromUtf8("检查日志时被取消");
  else if (toKeepFirst) why = QString::fromUtf8("日志里没有本系统写下的证明，用上它会改动数据库文件，须先把数据库文件原样保留一份");
  std::lock_guard<std::mutex> lock(refusedMutex);
  if (why.isEmpty()) return why;
  const QString names = QString::fromUtf8(log ? "数据库文件 %1 旁边有一个预写日志文件 %2" : "数据库文件 %1 旁边有一个没有写完的日志文件 %2")
                            .arg(QFileInfo(file).fileName(), QFileInfo(companion).fileName());
  const QString found =
      !toKeepFirst ? QString::fromUtf8("，本系统不能确定它属于这个文件现在的状态（%1），没有用它").arg(why)
      : log        ? QString::fromUtf8("，是另一个程序留下的；写入它之前要先把数据库文件原样保留一份，这只在启动时做")
                   : QString::fromUtf8("，是另一个程序没有写完的修改留下的；回滚它之前要先把数据库文件原样保留一份，这只在启动时做");
  recordRefusal(at, names + found +
                        QString::fromUtf8("。这次的操作没有完成，数据库文件没有改动。\n"
                                          "请退出本系统，再重新启动：启动时会检查这个日志，并告诉系统管理员结果。"));
  return why;
}

// The logs this process kept their file as found for, by the file: a connection of the process
// reads such a log in while neither file changed. (SQLite opening a log may give it its owner
// again, which changes its inode's time of change: that time of the log is not compared.)
ProofKey logKey(const QString& file, const QString& wal) {
  ProofKey k = proofKey(file, wal);
  k.journalChanged = 0;
  return k;
}
std::mutex keptLogsMutex;
std::map<QString, ProofKey>& keptLogs() {
  static std::map<QString, ProofKey> kept;
  return kept;
}

}  // namespace

QString SqliteJournalRefusal(const QString& file, const QString& journal) {
  // Judged by the thread's caller itself, with what only it knows (the file a copy was made of).
  if (judgedHere == absoluteOf(file)) return QString();
  bool stopped = false, keepFirst = false;
  const QString why = SqliteJournalMismatch(file, journal, &stopped, QString(), &keepFirst);
  return toldRefusal(file, journal, false, stopped, !stopped && why.isEmpty() && keepFirst, why);
}

void SqliteLogKeptFor(const QString& file, const QString& wal) {
  std::lock_guard<std::mutex> lock(keptLogsMutex);
  keptLogs()[absoluteOf(file)] = logKey(file, wal);
}

QString SqliteLogRefusal(const QString& file, const QString& wal) {
  const QString at = absoluteOf(file);
  if (judgedHere == at) return QString();
  {
    std::lock_guard<std::mutex> lock(keptLogsMutex);
    if (const auto kept = keptLogs().find(at); kept != keptLogs().end() && kept->second == logKey(file, wal)) return QString();
  }
  bool changes = false, stopped = false;
  const QString why = SqliteLogMismatch(file, wal, &changes, &stopped);
  return toldRefusal(file, wal, true, stopped, !stopped && why.isEmpty() && changes, why);
}

void SqliteLogWriteRefusal(const QString& file) {
  std::lock_guard<std::mutex> lock(refusedMutex);
  recordRefusal(absoluteOf(file),
                QString::fromUtf8("数据库文件 %1 被另一个程序改成了预写日志方式，本系统不在这种方式下写入。这次的操作没有完成，数据库文件没有改动。\n"
                                  "请退出本系统，再重新启动：启动时会把它改回多台电脑共用时所需的回滚日志方式，并告诉系统管理员结果。")
                    .arg(QFileInfo(file).fileName()));
}

QString SqliteRefusedJournalMessage(const QString& file) {
  std::lock_guard<std::mutex> lock(refusedMutex);
  const auto found = refusedMessages().find(absoluteOf(file));
  return found == refusedMessages().end() ? QString() : found->second.message;
}

QString SqliteRefusedJournalOf(sqlite3* db) {
  // The program's layer fails the read of a journal's first header it would not have played, or
  // of a log's it would not read in, and the write of a log, with a code of its own: any other
  // failure (a disk error, met after a refusal on the same file too) is told as SQLite tells it.
  if (!db || sqlite3_extended_errcode(db) != kSqliteRefusedByJudge) return QString();
  // The refusal was made in this statement, on one of the connection's files (an attached one
  // too): the latest made there.
  std::lock_guard<std::mutex> lock(refusedMutex);
  const Refused* latest = nullptr;
  for (int i = 0;; ++i) {
    const char* schema = sqlite3_db_name(db, i);
    if (!schema) break;
    const char* name = sqlite3_db_filename(db, schema);
    if (!name || !*name) continue;
    const auto found = refusedMessages().find(absoluteOf(QString::fromUtf8(name)));
    if (found != refusedMessages().end() && (!latest || found->second.made > latest->made)) latest = &found->second;
  }
  return latest ? latest->message : QString();
}
