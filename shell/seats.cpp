#include "shell/seats.h"

#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"
#include "platform/utf8.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QRandomGenerator>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSlots = 255;         // seats at once on one data folder
constexpr int kStartingByte = kSlots + 1;  // held shared by each seat in its start
constexpr int kStartBeatAt = kStartingByte + 1;  // 8 bytes: the count the starting seats move on
constexpr int kStartMovedAt = kStartBeatAt + 8;  // 8 bytes: the count of their work's moves
constexpr int kStartBeatMs = 500;                // how often a starting seat moves them on
constexpr qint64 kStartStillMs = 10000;          // a beat standing still this long: no start at work
constexpr int kJoinWaitMs = 20000;  // how long a start waits for a restore to finish

// One lock over `length` bytes at `start`; false (errno set) when another opening holds a
// conflicting one.
bool setLock(int fd, short type, off_t start, off_t length = 1) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = start;
  l.l_len = length;
  l.l_pid = 0;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// True when another opening holds a lock on the byte that conflicts with `type`.
bool lockedByOthers(int fd, short type, off_t start) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = start;
  l.l_len = 1;
  l.l_pid = 0;
  if (::fcntl(fd, F_OFD_GETLK, &l) != 0) return false;
  return l.l_type != F_UNLCK;
}

// A lock refused because another opening holds it (not because locks do not work there).
bool heldByAnother(int error) { return error == EAGAIN || error == EACCES; }

char markAt(int fd, int slot) {
  char c = '0';
  if (::pread(fd, &c, 1, slot) != 1) c = '0';
  return c;
}

void writeMark(int fd, int slot, char mark) {
  if (::pwrite(fd, &mark, 1, slot) == 1) ::fdatasync(fd);
}

int openSeats(const QString& mainFile) {
  QDir().mkpath(QFileInfo(mainFile).absolutePath());
  return ::open(QFile::encodeName(SeatsFileFor(mainFile)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

// This process's seat. A forked child does not own its parent's seat (the descriptor it
// inherited shares the parent's locks), so the seat belongs to the process that joined.
struct Seat {
  pid_t owner = 0;
  int fd = -1;
  QString file;
  int slot = -1;
  std::vector<int> deadSlots;  // unclean runs' slots, locked by this seat until checked
  bool unclean = false;
  bool mine() const { return fd >= 0 && owner == ::getpid(); }
};
Seat& seat() {
  static Seat s;
  return s;
}

int otherSeatCount(int fd, int ownSlot) {
  int n = 0;
  for (int s = 1; s <= kSlots; ++s)
    if (s != ownSlot && markAt(fd, s) == '1' && lockedByOthers(fd, F_WRLCK, s)) ++n;
  return n;
}

}  // namespace

QString SeatsFileFor(const QString& mainFile) { return mainFile + u("-seats"); }

bool JoinedSeats(const QString& mainFile) { return seat().mine() && seat().file == SeatsFileFor(mainFile); }

bool SeatsFoundUncleanRun() { return seat().mine() && seat().unclean; }

QString NoLocksMessage(const QString& mainFile) {
  return u("数据文件夹 ") + QDir::toNativeSeparators(QFileInfo(mainFile).absolutePath()) +
         u(" 所在的磁盘（或共享文件夹）不支持文件锁，几台电脑同时使用时不能保证数据不被互相破坏，本系统不能在这里启动。"
           "请把数据文件夹放到支持文件锁的磁盘或共享文件夹上，或与软件公司联系。");
}

SeatJoin JoinSeats(const QString& mainFile, const std::function<bool(qint64 waitedMs)>& waiting) {
  Seat& s = seat();
  SeatJoin result;
  if (JoinedSeats(mainFile)) {
    result.lastRunUnclean = s.unclean;
    return result;
  }
  if (s.mine()) LeaveSeats();
  s = Seat();
  const int fd = openSeats(mainFile);
  if (fd < 0) {
    result.problem = u("不能在数据文件夹中登记本机：") + QDir::toNativeSeparators(SeatsFileFor(mainFile));
    return result;
  }
  // The shared lock of byte 0: refused while another seat restores or initialises. A folder
  // whose file system refuses locks altogether is told as such: seats there cannot be kept
  // apart.
  QElapsedTimer waited;
  waited.start();
  qint64 lastCall = -1000;
  while (!setLock(fd, F_RDLCK, 0)) {
    if (!heldByAnother(errno)) {
      ::close(fd);
      result.problem = NoLocksMessage(mainFile);
      return result;
    }
    const qint64 ms = waited.elapsed();
    if (waiting) {
      if (ms - lastCall >= 50) {
        lastCall = ms;
        if (!waiting(ms)) {
          ::close(fd);
          result.cancelled = true;
          return result;
        }
      }
    } else if (ms > kJoinWaitMs) {
      ::close(fd);
      result.problem = u("另一台电脑正在恢复、初始化或整理数据，请稍后再启动本系统。");
      return result;
    }
    QThread::msleep(20);
  }
  // A free slot for this seat; marks that nobody holds are runs that did not end cleanly.
  int own = -1;
  std::vector<int> dead;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const char mark = markAt(fd, slot);
    if (mark != '1' && own > 0) continue;
    if (!setLock(fd, F_WRLCK, slot)) continue;  // a live seat's slot
    if (mark == '1') dead.push_back(slot);
    else if (own < 0) own = slot;
    else setLock(fd, F_UNLCK, slot);
  }
  if (own < 0 && !dead.empty()) {
    // Every free slot holds an unclean mark: this seat takes one over; the mark is kept
    // unchecked in the others.
    own = dead.back();
    dead.pop_back();
    s.unclean = true;
  }
  if (own < 0) {
    ::close(fd);
    result.problem = u("同时使用本系统的电脑太多（最多 %1 台），请让其他人退出后再启动。").arg(kSlots);
    return result;
  }
  writeMark(fd, own, '1');
  s.owner = ::getpid();
  s.fd = fd;
  s.file = SeatsFileFor(mainFile);
  s.slot = own;
  s.deadSlots = dead;
  s.unclean = s.unclean || !dead.empty();
  result.lastRunUnclean = s.unclean;
  return result;
}

void SeatsCheckedWhole() {
  Seat& s = seat();
  if (!s.mine()) return;
  for (int slot : s.deadSlots) {
    writeMark(s.fd, slot, '0');
    setLock(s.fd, F_UNLCK, slot);
  }
  s.deadSlots.clear();
  s.unclean = false;
}

void LeaveSeats() {
  Seat& s = seat();
  if (s.mine()) {
    writeMark(s.fd, s.slot, '0');
    ::close(s.fd);
  }
  s = Seat();
}

TExclusiveUse::TExclusiveUse(const QString& mainFile) {
  int fd = -1;
  int ownSlot = -1;
  if (JoinedSeats(mainFile)) {
    fd = seat().fd;
    ownSlot = seat().slot;
    converted_ = setLock(fd, F_WRLCK, 0);
    if (converted_) return;
    if (!heldByAnother(errno)) {
      problem_ = NoLocksMessage(mainFile);
      return;
    }
  } else {
    ownFd_ = openSeats(mainFile);
    if (ownFd_ < 0) {
      problem_ = u("不能在数据文件夹中登记本机：") + QDir::toNativeSeparators(SeatsFileFor(mainFile));
      return;
    }
    if (setLock(ownFd_, F_WRLCK, 0)) return;
    if (!heldByAnother(errno)) {
      problem_ = NoLocksMessage(mainFile);
      ::close(ownFd_);
      ownFd_ = -1;
      return;
    }
    fd = ownFd_;
  }
  const int others = otherSeatCount(fd, ownSlot);
  // A seat in its start is told as every refusal beside a start is.
  if (const OtherSeatStart start = OtherSeatStarting(mainFile); start != OtherSeatStart::None)
    problem_ = SqliteBesideStartText(start == OtherSeatStart::Stopped);
  else
    problem_ = others > 0 ? u("还有 %1 台电脑（或窗口）正在使用本系统，请让其他人都退出本系统后再操作。").arg(others)
                        : u("还有其他电脑（或窗口）正在使用本系统，请让其他人都退出本系统后再操作。");
  if (ownFd_ >= 0) ::close(ownFd_);
  ownFd_ = -1;
}

TExclusiveUse::~TExclusiveUse() {
  if (converted_ && seat().mine()) setLock(seat().fd, F_RDLCK, 0);
  if (ownFd_ >= 0) ::close(ownFd_);
}

THeldFile::THeldFile(const QString& templatePath) {
  QByteArray path = QFile::encodeName(templatePath);
  fd_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) return;
  if (!setLock(fd_, F_WRLCK, 0)) {
    ::close(fd_);
    ::unlink(path.constData());
    fd_ = -1;
    return;
  }
  name_ = QFile::decodeName(path);
}

// The descriptor closes only now, after the work's own connections to the file have closed
// (closing a descriptor drops the process's record locks of SQLite on that file).
THeldFile::~THeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

QStringList UnheldFiles(const QString& folder, const QStringList& patterns) {
  QStringList unheld;
  for (const QFileInfo& left : QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
    if (left.fileName().endsWith(u("-journal"))) continue;
    const QByteArray path = QFile::encodeName(left.absoluteFilePath());
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    const bool held = lockedByOthers(fd, F_WRLCK, 0);
    ::close(fd);
    if (!held) unheld << left.absoluteFilePath();
  }
  return unheld;
}

void RemoveUnheldFiles(const QString& folder, const QStringList& patterns) {
  const QDir dir(folder);
  const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
  for (const QString& left : UnheldFiles(folder, patterns)) {
    const QByteArray path = QFile::encodeName(left);
    ::unlink(path.constData());
    ::unlink((path + "-journal").constData());
  }
  // The journal of a copy that is gone (the work was killed while SQLite wrote the copy).
  QStringList journals;
  for (const QString& p : patterns) journals << p + u("-journal");
  for (const QFileInfo& journal : dir.entryInfoList(journals, filters)) {
    const QString copy = journal.absoluteFilePath().chopped(8);
    if (!QFileInfo::exists(copy)) QFile::remove(journal.absoluteFilePath());
  }
}

namespace {

// This program's starts under way (TStartingSeat), and the seats file it looks at another's in.
std::mutex startingMutex;
int ownStarts = 0;
QString lookedFile;
int lookedFd = -1;
pid_t lookedFdOwner = 0;
// The counts of the starts looked at, and when each last moved (-1: no start seen at the last look).
QElapsedTimer beatClock;
quint64 lastBeat = 0, lastMoved = 0;
qint64 beatMovedAt = -1, workMovedAt = -1;

// The moves of this program's start's work (StartMoves).
std::atomic<quint64> ownMoves{0};

}  // namespace

void StartMoves() { ++ownMoves; }

// The counts a starting seat moves on, from a thread of its own: the beat while its program runs
// (a program stopped or cut off does not move it), and the count of its work's moves whenever the
// work told one since (StartMoves) — a start hung, or stuck on a tool holding a file, moves the
// beat but not that count. Several starting seats add to the same counts; each moves the second
// only for a move of its own.
struct TStartingSeat::Beat {
  std::mutex mutex;
  std::condition_variable over;
  bool done = false;
  std::thread thread;
  explicit Beat(int fd) {
    thread = std::thread([this, fd] {
      quint64 count = QRandomGenerator::system()->generate64();
      quint64 movesTold = ownMoves.load();
      // The start's first look at the files is a move of its work.
      bool moved = true;
      std::unique_lock<std::mutex> lock(mutex);
      while (!done) {
        ++count;
        if (::pwrite(fd, &count, sizeof count, kStartBeatAt) != ssize_t(sizeof count)) break;
        const quint64 moves = ownMoves.load();
        if (moves != movesTold || moved) {
          movesTold = moves;
          moved = false;
          quint64 shared = 0;
          if (::pread(fd, &shared, sizeof shared, kStartMovedAt) != ssize_t(sizeof shared)) shared = 0;
          ++shared;
          if (::pwrite(fd, &shared, sizeof shared, kStartMovedAt) != ssize_t(sizeof shared)) break;
        }
        over.wait_for(lock, std::chrono::milliseconds(kStartBeatMs));
      }
    });
  }
  ~Beat() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    over.notify_all();
    thread.join();
  }
};

TStartingSeat::TStartingSeat(const QString& mainFile) {
  {
    std::lock_guard<std::mutex> lock(startingMutex);
    ++ownStarts;
  }
  fd_ = openSeats(mainFile);
  // A folder without locks cannot tell the others: their waits keep their bounds.
  if (fd_ >= 0 && !setLock(fd_, F_RDLCK, kStartingByte)) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) beat_ = std::make_unique<Beat>(fd_);
}

TStartingSeat::~TStartingSeat() {
  beat_.reset();
  if (fd_ >= 0) ::close(fd_);
  std::lock_guard<std::mutex> lock(startingMutex);
  --ownStarts;
}

OtherSeatStart OtherSeatStarting(const QString& mainFile) {
  std::lock_guard<std::mutex> lock(startingMutex);
  if (ownStarts > 0) return OtherSeatStart::None;
  const QString file = SeatsFileFor(mainFile);
  // A forked child looks through a descriptor of its own (its parent's shares the parent's locks).
  if (file != lookedFile || lookedFdOwner != ::getpid()) {
    if (lookedFd >= 0 && lookedFdOwner == ::getpid()) ::close(lookedFd);
    lookedFile = file;
    lookedFdOwner = ::getpid();
    lookedFd = -1;
    beatMovedAt = workMovedAt = -1;
  }
  // Never made here: a folder without a seats file has no seat starting (yet).
  if (lookedFd < 0) lookedFd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
  if (!beatClock.isValid()) beatClock.start();
  if (lookedFd < 0 || !lockedByOthers(lookedFd, F_WRLCK, kStartingByte)) {
    beatMovedAt = workMovedAt = -1;
    return OtherSeatStart::None;
  }
  // A start at work moves its beat on, and its work's count at least once in the bound of a wait
  // beside a start; one whose beat or work's count stands still that long has stopped. The bound
  // follows the start's moves as this seat sees them, not any one wait: a start seen first is
  // taken to have just moved.
  quint64 beat = 0, moved = 0;
  if (::pread(lookedFd, &beat, sizeof beat, kStartBeatAt) != ssize_t(sizeof beat)) beat = 0;
  if (::pread(lookedFd, &moved, sizeof moved, kStartMovedAt) != ssize_t(sizeof moved)) moved = 0;
  const qint64 now = beatClock.elapsed();
  if (beatMovedAt < 0 || beat != lastBeat) {
    lastBeat = beat;
    beatMovedAt = now;
  }
  if (workMovedAt < 0 || moved != lastMoved) {
    lastMoved = moved;
    workMovedAt = now;
  }
  const bool atWork = now - beatMovedAt < kStartStillMs && now - workMovedAt < SqliteBesideStartMostMs();
  return atWork ? OtherSeatStart::AtWork : OtherSeatStart::Stopped;
}
