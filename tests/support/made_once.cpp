#include "tests/support/made_once.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/modal_watchdog.h"

namespace {

// A file descriptor closed with its scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The running test program: its path, and the words that name its build (the device, number,
// size and time of the file it runs from). Taken from /proc/self/exe, which names the file the
// process was started from even when a new build has replaced it since (a process of the old build
// then keeps to the old build's folders), and taken once a process.
struct RunningProgram {
  QString path;
  QByteArray identity;
};
const RunningProgram& runningProgram() {
  static const RunningProgram program = [] {
    RunningProgram p;
    char link[4096];
    const ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
    p.path = n > 0 ? QString::fromLocal8Bit(link, int(n)) : QCoreApplication::applicationFilePath();
    const QString replaced = QStringLiteral(" (deleted)");
    if (p.path.endsWith(replaced)) p.path.chop(replaced.size());
    struct stat st {};
    if (::stat("/proc/self/exe", &st) == 0)
      p.identity = QByteArray::number(qulonglong(st.st_dev)) + '\n' + QByteArray::number(qulonglong(st.st_ino)) + '\n' +
                   QByteArray::number(qlonglong(st.st_size)) + '\n' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
                   QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
    p.identity.prepend(p.path.toUtf8() + '\n');
    return p;
  }();
  return program;
}

// Folders (and their locks) made under `name` by earlier builds of this test program, untouched for
// a day, and folders left half made by a maker of this build that died. A folder of this build is
// never removed whatever its age (its program, not rebuilt for a day, may still copy from it), nor
// one of another test program sharing the build folder.
void removeOldBuilds(const QDir& root, const QString& ofProgram, const QString& ofThisBuild, const QString& ownKey) {
  const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
  for (const QFileInfo& fi : root.entryInfoList({ofProgram + QStringLiteral("*")}, QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString entry = fi.fileName();
    bool gone = false;
    if (!entry.startsWith(ofThisBuild)) {
      gone = fi.lastModified().toUTC() <= dayAgo;
    } else if (const int at = entry.indexOf(QStringLiteral(".making-")); at >= 0) {
      // Its maker holds the key's lock for as long as it makes: a lock free now (or held by this
      // process, the one maker of its own key) means nobody makes there any more.
      const QString key = entry.left(at);
      bool number = false;
      const pid_t maker = static_cast<pid_t>(entry.mid(at + 8).toLong(&number));
      if (key == ownKey) {
        gone = !(number && maker == ::getpid());
      } else {
        Fd other{::open(root.filePath(key + QStringLiteral(".lock")).toUtf8().constData(), O_RDWR | O_CLOEXEC)};
        gone = other.fd < 0 || ::flock(other.fd, LOCK_EX | LOCK_NB) == 0;
      }
    }
    if (!gone) continue;
    if (fi.isDir())
      QDir(fi.absoluteFilePath()).removeRecursively();
    else
      QFile::remove(fi.absoluteFilePath());
  }
}

// The failures the running test met so far (none outside a test).
int failuresSoFar() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return 0;
  int failed = 0;
  for (int i = 0; i < test->result()->total_part_count(); ++i)
    if (test->result()->GetTestPartResult(i).failed()) ++failed;
  return failed;
}

}  // namespace

QString MadeOnceARun(const char* name, const QByteArray& inputs, const std::function<void(const QString& folder)>& make) {
  const QDir root(QFileInfo(runningProgram().path).dir().filePath(QStringLiteral("made-once")));
  if (!QDir().mkpath(root.path())) {
    ADD_FAILURE() << "cannot make the folder " << root.path().toStdString();
    return {};
  }
  // <name>-<program>-<its build>-<the maker's inputs>: what an earlier build of this program left
  // is told apart from what this build or another test program keeps.
  const QString ofProgram = QString::fromLatin1(name) + QLatin1Char('-') + QFileInfo(runningProgram().path).fileName() + QLatin1Char('-');
  const QString ofThisBuild =
      ofProgram + QString::fromLatin1(QCryptographicHash::hash(runningProgram().identity, QCryptographicHash::Sha1).toHex().left(12)) + QLatin1Char('-');
  const QString key = ofThisBuild + QString::fromLatin1(QCryptographicHash::hash(inputs, QCryptographicHash::Sha1).toHex().left(12));
  const QString folder = root.filePath(key);
  // Watched before anything is looked at: a folder kept after the look still wakes the wait.
  Fd watch{::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)};
  if (watch.fd < 0 || ::inotify_add_watch(watch.fd, root.path().toUtf8().constData(), IN_MOVED_TO | IN_CREATE) < 0) {
    ADD_FAILURE() << "cannot watch the folder " << root.path().toStdString() << ": " << std::strerror(errno);
    return {};
  }
  Fd lock{::open(root.filePath(key + QStringLiteral(".lock")).toUtf8().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
  if (lock.fd < 0) {
    ADD_FAILURE() << "cannot open the lock of " << key.toStdString() << ": " << std::strerror(errno);
    return {};
  }
  const auto madeOrMaking = [&](int stepMs) {
    if (QFileInfo(folder).isDir()) return true;
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
      // Another process makes them: its folder kept under the name, or its lock let go, ends the step.
      pollfd p{watch.fd, POLLIN, 0};
      if (::poll(&p, 1, stepMs) > 0) {
        char events[4096];
        while (::read(watch.fd, events, sizeof events) > 0) {
        }
      }
      return QFileInfo(folder).isDir();
    }
    // This process makes them (unless one that held the lock just kept them).
    if (!QFileInfo(folder).isDir()) {
      const QString making = root.filePath(key + QStringLiteral(".making-%1").arg(::getpid()));
      QDir(making).removeRecursively();
      if (!QDir().mkpath(making)) {
        ADD_FAILURE() << "cannot make the folder " << making.toStdString();
      } else {
        const int failedBefore = failuresSoFar();
        make(making);
        if (failuresSoFar() != failedBefore || std::rename(making.toUtf8().constData(), folder.toUtf8().constData()) != 0)
          QDir(making).removeRecursively();
        else
          removeOldBuilds(root, ofProgram, ofThisBuild, key);
      }
    }
    ::flock(lock.fd, LOCK_UN);
    return true;
  };
  TestDeadline deadline(120000);
  if (!WaitInSteps(deadline, madeOrMaking)) {
    ADD_FAILURE() << "another process of the run did not keep " << key.toStdString() << " in " << root.path().toStdString()
                  << " (" << WaitLasted(deadline) << ")";
    return {};
  }
  if (!QFileInfo(folder).isDir()) {
    ADD_FAILURE() << "nothing made for " << key.toStdString();
    return {};
  }
  // Handed out: its time says it is in use (an earlier build's folder goes only a day untouched,
  // and every process asks before it copies; none lives a day).
  ::utimensat(AT_FDCWD, folder.toUtf8().constData(), nullptr, 0);
  return folder;
}
