#include "platform/wholefile.h"

#include "platform/datafolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <functional>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The work file's lock: an open-file-description lock on its first byte, the mark every work
// file of the program carries while a process writes it.
struct flock firstByte() {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 1;
  return l;
}

bool lockFirstByte(int fd) {
  struct flock l = firstByte();
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

bool heldByOthers(int fd) {
  struct flock l = firstByte();
  if (::fcntl(fd, F_OFD_GETLK, &l) != 0) return false;
  return l.l_type != F_UNLCK;
}

// An empty note held by nobody and untouched this long belongs to no write at work.
constexpr int kUnheldWorkSeconds = 600;

// Whether work files are made unnamed where the folder's file system offers it (tests turn it
// off to write as into a folder that does not).
bool unnamedWorkFiles = true;

// Removes the regular file `path` unless a process holds it or `ours` (given the file's status)
// says it is not the file looked for; true when it was removed.
bool removeUnheld(const QString& path, const std::function<bool(const struct statx&)>& ours) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct statx st {};
  const bool plain = ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) == 0 &&
                     S_ISREG(st.stx_mode) && ours(st);
  const bool held = heldByOthers(fd);
  ::close(fd);
  return plain && !held && ::unlink(name.constData()) == 0;
}

bool notBefore(const struct statx_timestamp& a, const struct timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : qint64(a.tv_nsec) >= qint64(b.tv_nsec);
}

// Who a file is: its device and inode and, where the file system keeps it, its birth time (an
// inode number is given again to a file made after one removed).
QByteArray fileIdentity(const struct statx& st) {
  const bool born = (st.stx_mask & STATX_BTIME) != 0;
  return QByteArray::number(qulonglong(makedev(st.stx_dev_major, st.stx_dev_minor))) + ' ' +
         QByteArray::number(qulonglong(st.stx_ino)) + ' ' + QByteArray::number(born ? qlonglong(st.stx_btime.tv_sec) : 0) +
         ' ' + QByteArray::number(born ? qulonglong(st.stx_btime.tv_nsec) : 0);
}

// What a note says: the work file's path, then, once the writer made it, a line with the file's
// identity (fileIdentity).
struct NoteContent {
  QString work;
  QByteArray identity;  // empty when the writer was killed before it noted it
};

// ".NAME.part-" and six characters, NAME not empty.
bool isWorkFileName(const QString& name) {
  static const QString part = QStringLiteral(".part-");
  return name.size() >= 1 + 1 + part.size() + 6 && name.startsWith(QLatin1Char('.')) &&
         QStringView(name).sliced(name.size() - 6 - part.size(), part.size()) == part;
}

// The note's bytes read as a note; false for anything else (a file of the clerk's of a note's
// name): a note names one absolute path of a work file's name.
bool readNote(const QByteArray& bytes, NoteContent* note) {
  QByteArray path = bytes;
  const qsizetype lastLine = bytes.lastIndexOf('\n');
  if (lastLine >= 0) {
    const QByteArray line = bytes.mid(lastLine + 1);
    const QList<QByteArray> numbers = line.split(' ');
    bool allRead = numbers.size() == 4;
    for (const QByteArray& number : numbers) {
      bool read = false;
      number.toULongLong(&read);
      allRead = allRead && read;
    }
    if (allRead) {
      note->identity = line;
      path = bytes.left(lastLine);
    }
  }
  if (path.contains('\0')) return false;
  note->work = QFile::decodeName(path);
  return QFileInfo(note->work).isAbsolute() && isWorkFileName(QFileInfo(note->work).fileName());
}

// The notes of writes at work, in the data folder.
const char* const kNotePattern = ".writing-XXXXXX";

// The largest file looked at as a possible leftover.
constexpr qint64 kLargestLeftover = qint64(256) << 20;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The file a name stands for: a symbolic link is written through, so the link stays a link.
QString resolvedTarget(const QString& path) {
  const QFileInfo fi(path);
  if (fi.isSymLink()) {
    const QString target = fi.symLinkTarget();
    if (!target.isEmpty()) return target;
  }
  return fi.absoluteFilePath();
}

void syncFolder(const QString& folder) {
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

QByteArray FileContentDigest(const QString& path, const std::function<bool(qint64 done, qint64 total)>& progress) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!progress) return hash.addData(&f) ? hash.result() : QByteArray();
  const qint64 total = f.size();
  qint64 done = 0;
  for (;;) {
    const QByteArray part = f.read(4 << 20);
    if (part.isEmpty()) break;
    hash.addData(part);
    done += part.size();
    if (!progress(done, total)) return QByteArray();
  }
  return f.error() == QFileDevice::NoError ? hash.result() : QByteArray();
}

int RemoveNotedWorkFileLeftovers() {
  const QString data = DataFolder();
  const QDir dir(data);
  if (data.isEmpty() || !dir.exists()) return 0;
  int removed = 0;
  const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-kUnheldWorkSeconds);
  const QString pattern = QString::fromLatin1(kNotePattern).replace(QStringLiteral("X"), QStringLiteral("?"));
  for (const QFileInfo& noteInfo : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    const QByteArray note = QFile::encodeName(noteInfo.absoluteFilePath());
    const int fd = ::open(note.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (heldByOthers(fd)) {
      ::close(fd);
      continue;
    }
    QByteArray named(8192, '\0');
    const ssize_t n = ::read(fd, named.data(), size_t(named.size()));
    struct stat noteStatus {};
    const bool noteKnown = ::fstat(fd, &noteStatus) == 0;
    ::close(fd);
    // A note is written only once its writer holds it: an empty one was just made (its writer
    // may be about to hold it) or its writer was killed at once.
    if (n <= 0) {
      if (noteInfo.lastModified().toUTC() < stale) ::unlink(note.constData());
      continue;
    }
    // A file of that name that is no note is the clerk's: it stays, as does what it names.
    NoteContent content;
    if (!noteKnown || n >= named.size() || !readNote(named.left(n), &content)) continue;
    // Only the file the killed write made goes. The note named its path before it existed: a
    // file there since the note names it is the same file; a file the name was taken by (the
    // write went on to another name) or one put there later by the clerk is not.
    const auto madeByTheWrite = [&](const struct statx& st) {
      if (!content.identity.isEmpty()) return fileIdentity(st) == content.identity;
      return notBefore(st.stx_ctime, noteStatus.st_mtim);
    };
    if (removeUnheld(content.work, madeByTheWrite)) {
      ++removed;
      // A writer that reached the work file through SQLite (a database copy) may have left its
      // journal beside it: that journal, made after the note named the work file, goes with it.
      removeUnheld(content.work + QStringLiteral("-journal"),
                   [&](const struct statx& st) { return notBefore(st.stx_ctime, noteStatus.st_mtim); });
    }
    ::unlink(note.constData());
  }
  return removed;
}

int RemoveOlderSaveLeftovers(const QString& path, const std::function<bool(const QByteArray& head)>& sameFormat,
                             const std::function<bool(const QByteArray& bytes)>& whole) {
  if (!sameFormat || !whole) return 0;
  const QFileInfo target(resolvedTarget(path));
  const QString prefix = target.fileName() + QLatin1Char('.');
  const QDir dir = target.absoluteDir();
  int removed = 0;
  const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-600);
  // Names are compared here rather than through a wildcard: a template's name may hold the
  // wildcard's own characters.
  // Plain files only: a pipe, socket or device of that name is no leftover, and opening a pipe
  // to read it would wait for a writer for good.
  for (const QFileInfo& left : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    if (!left.isFile() || left.isSymLink()) continue;
    const QString name = left.fileName();
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) continue;
    bool letters = true, allDigits = true;
    for (const QChar c : QStringView(name).mid(prefix.size())) {
      const ushort u = c.unicode();
      const bool digit = u >= '0' && u <= '9';
      letters = letters && (digit || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'));
      allDigits = allDigits && digit;
    }
    if (!letters || allDigits || !(left.lastModified().toUTC() < stale)) continue;
    // Opened without waiting, and checked again once open: the name may have been replaced by a
    // pipe since it was listed.
    const int fd = ::open(QFile::encodeName(left.absoluteFilePath()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat st;
    QByteArray bytes;
    bool readAll = false;
    // A file too large to look at whole is kept: it cannot be told from a whole one.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kLargestLeftover) {
      bytes.resize(qsizetype(st.st_size));
      qsizetype got = 0;
      while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
      }
      // Changed in between (shorter now, or longer): left alone.
      char more;
      readAll = got == bytes.size() && ::read(fd, &more, 1) == 0;
    }
    ::close(fd);
    if (!readAll || !sameFormat(bytes.left(4096)) || whole(bytes)) continue;
    if (::unlink(QFile::encodeName(left.absoluteFilePath()).constData()) == 0) ++removed;
  }
  return removed;
}

bool IsPdfFileHead(const QByteArray& head) { return head.startsWith("%PDF-"); }

QByteArrayView WithoutTrailingBlanks(const QByteArray& bytes) {
  qsizetype end = bytes.size();
  while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == ' ' ||
                     bytes[end - 1] == '\t' || bytes[end - 1] == '\0'))
    --end;
  return QByteArrayView(bytes).first(end);
}

bool IsWholePdfFile(const QByteArray& bytes) {
  const QByteArrayView text = WithoutTrailingBlanks(bytes);
  const qsizetype end = text.size();
  if (!text.endsWith("%%EOF")) return false;
  const qsizetype startxref = bytes.lastIndexOf("startxref", end);
  return startxref >= 0 && end - startxref <= 1024;
}

TWholeFile::TWholeFile(const QString& path) : path_(resolvedTarget(path)) {}

TWholeFile::~TWholeFile() { discard(); }

bool TWholeFile::open(OpenMode mode) {
  if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly) || (mode & Append)) {
    setErrorString(QStringLiteral("只能新写整个文件"));
    return false;
  }
  return openWorkFile(unnamedWorkFiles) && QIODevice::open(mode | Unbuffered);
}

bool TWholeFile::openNamed() {
  if (isOpen()) {
    setErrorString(QStringLiteral("只能新写整个文件"));
    return false;
  }
  return openWorkFile(false) && QIODevice::open(WriteOnly | Unbuffered);
}

bool TWholeFile::openWorkFile(bool unnamed) {
  failed_ = false;
  // A file marked read-only is not replaced: renaming over it would pass by the mark that keeps
  // it from being written in place.
  {
    struct stat existing {};
    const QByteArray name = QFile::encodeName(path_);
    if (::stat(name.constData(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0)) {
      setErrorString(QStringLiteral("文件是只读的"));
      return false;
    }
  }
  // What writes killed elsewhere left, as their notes prove. A file found by its name alone is
  // never taken for a leftover: it may be the clerk's.
  RemoveNotedWorkFileLeftovers();
  // Unnamed where the folder's file system offers it: a kill at any moment leaves nothing.
  if (unnamed)
    fd_ = ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    // Elsewhere (a network folder): a hidden work file, named by a held note before it exists.
    openNote();
    fd_ = openNamedWorkFile();
    if (fd_ < 0) {
      setErrorString(systemError());
      discard();
      return false;
    }
    if (!lockFirstByte(fd_)) {
      setErrorString(systemError());
      discard();
      return false;
    }
    // Held first (another seat's clean-up leaves a held file), then named by its identity.
    noteMade(part_);
  }
  // The new file gets the old one's permissions, or those of a newly made file.
  struct stat st {};
  mode_t permissions = 0;
  if (::stat(QFile::encodeName(path_).constData(), &st) == 0) {
    permissions = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    permissions = 0666 & ~mask;
  }
  ::fchmod(fd_, permissions);
  return true;
}

qint64 TWholeFile::writeData(const char* data, qint64 length) {
  if (fd_ < 0 || failed_) return -1;
  qint64 done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd_, data + done, size_t(length - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      setErrorString(systemError());
      failed_ = true;
      return -1;
    }
    done += n;
  }
  return done;
}

bool TWholeFile::seek(qint64 pos) {
  if (fd_ < 0 || pos < 0 || ::lseek(fd_, off_t(pos), SEEK_SET) < 0) return false;
  return QIODevice::seek(pos);
}

bool TWholeFile::truncate(qint64 size) {
  if (fd_ < 0 || size < 0 || ::ftruncate(fd_, off_t(size)) != 0) return false;
  if (pos() > size) return seek(size);
  return true;
}

qint64 TWholeFile::size() const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : 0;
}

bool TWholeFile::commit() { return finish(true, nullptr); }

bool TWholeFile::commitIfAbsent(bool* taken) { return finish(false, taken); }

void SetUnnamedWorkFiles(bool on) { unnamedWorkFiles = on; }

bool TWholeFile::finish(bool replace, bool* taken) {
  if (taken) *taken = false;
  if (fd_ < 0 || !isOpen()) {
    if (errorString().isEmpty() || errorString() == QStringLiteral("Unknown error"))
      setErrorString(QStringLiteral("文件没有打开"));
    return false;
  }
  bool ok = !failed_;
  if (ok && ::fsync(fd_) != 0) {
    setErrorString(systemError());
    ok = false;
  }
  if (ok && !giveName(replace, taken)) ok = false;
  if (ok) syncFolder(QFileInfo(path_).absolutePath());
  discard();
  return ok;
}

bool TWholeFile::giveName(bool replace, bool* taken) {
  const QByteArray target = QFile::encodeName(path_);
  if (part_.isEmpty()) {
    // The unnamed file takes the target's name at once where the name is free.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST || !replace) {
      if (errno == EEXIST && taken) *taken = true;
      setErrorString(systemError());
      return false;
    }
    // Over a file: a hidden name first (noted before it is given), then the one rename.
    openNote();
    for (int attempt = 0; attempt < 100 && part_.isEmpty(); ++attempt) {
      const QString candidate = workFileCandidate();
      noteNames(candidate);
      noteMade(candidate);
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(candidate).constData(), AT_SYMLINK_FOLLOW) == 0)
        part_ = candidate;
      else if (errno != EEXIST) break;
    }
    if (part_.isEmpty()) {
      setErrorString(systemError());
      return false;
    }
  }
  const QByteArray part = QFile::encodeName(part_);
  if (replace ? ::rename(part.constData(), target.constData()) != 0 : ::link(part.constData(), target.constData()) != 0) {
    if (errno == EEXIST && taken) *taken = true;
    setErrorString(systemError());
    return false;
  }
  if (replace) part_.clear();
  return true;
}

QString TWholeFile::workFileCandidate() const {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const QFileInfo fi(path_);
  QString name = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part-");
  for (int i = 0; i < 6; ++i) name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
  return name;
}

int TWholeFile::openNamedWorkFile() {
  // The note names each work file before it exists: a kill at any moment leaves no work file
  // that a held note did not name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate = workFileCandidate();
    noteNames(candidate);
    const int fd = ::open(QFile::encodeName(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      part_ = candidate;
      return fd;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

void TWholeFile::cancelWriting() { discard(); }

void TWholeFile::discard() {
  if (!part_.isEmpty()) ::unlink(QFile::encodeName(part_).constData());
  part_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // The note goes while still held: a clean-up that finds it held leaves it.
  if (!note_.isEmpty()) ::unlink(QFile::encodeName(note_).constData());
  note_.clear();
  if (noteFd_ >= 0) ::close(noteFd_);
  noteFd_ = -1;
  if (isOpen()) QIODevice::close();
}

void TWholeFile::openNote() {
  // The note helps the clean-up after a kill; a data folder that takes none leaves the write as
  // it is.
  const QString data = DataFolder();
  if (data.isEmpty() || !QFileInfo(data).isDir()) return;
  QByteArray name = QFile::encodeName(QDir(data).absoluteFilePath(QString::fromLatin1(kNotePattern)));
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return;
  // Held before it names anything: a note that names a work file is one its writer held.
  if (!lockFirstByte(fd)) {
    ::unlink(name.constData());
    ::close(fd);
    return;
  }
  note_ = QFile::decodeName(name);
  noteFd_ = fd;
}

void TWholeFile::noteNames(const QString& work) {
  if (noteFd_ < 0) return;
  const QByteArray bytes = QFile::encodeName(work);
  if (::ftruncate(noteFd_, 0) != 0 || ::pwrite(noteFd_, bytes.constData(), size_t(bytes.size()), 0) != ssize_t(bytes.size()) ||
      ::fdatasync(noteFd_) != 0) {
    // A note that cannot name the file is no help: the write goes on without one.
    ::unlink(QFile::encodeName(note_).constData());
    ::close(noteFd_);
    noteFd_ = -1;
    note_.clear();
    return;
  }
  // The note and its name on disk before the work file is made: after a power cut it is there to
  // prove the work file whose name reached the disk.
  syncFolder(QFileInfo(note_).absolutePath());
}

void TWholeFile::noteMade(const QString& work) {
  if (noteFd_ < 0) return;
  struct statx st {};
  if (::statx(fd_, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return;
  const QByteArray path = QFile::encodeName(work);
  const QByteArray identity = "\n" + fileIdentity(st);
  // Not written: the note keeps naming the path alone, and the clean-up then goes by the times.
  if (::pwrite(noteFd_, identity.constData(), size_t(identity.size()), off_t(path.size())) == ssize_t(identity.size()))
    ::fdatasync(noteFd_);
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
  TWholeFile file(path);
  const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!ok && error) *error = file.errorString();
  return ok;
}
