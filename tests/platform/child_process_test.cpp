// The test programs' children: the program started again on a work registered by name, in the
// test's folders; what it tells and hears; its outcome; and a bounded wait that kills a child
// that does not come and names what was waited for.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include "platform/datafolder.h"
#include "tests/support/child_process.h"
#include "tests/support/process_end.h"
#include "tests/support/work_folder.h"

namespace {

// Tells its pid, data folder and current folder, then echoes what it hears until its parent ends.
const ChildWork kEchoingChild("echoing child", [](const QStringList& args) {
  TellParent(QByteArray::number(::getpid()) + '\n' + DataFolder().toUtf8() + '\n' + QDir::currentPath().toUtf8() + '\n' +
             args.join(QLatin1Char('|')).toUtf8() + '\n');
  for (;;) {
    const QByteArray heard = HearFromParent(1);
    if (heard.isEmpty()) break;
    TellParent(heard.toUpper());
  }
});

// Ends as its argument says: with a code, a failed assertion, a throw, or never.
const ChildWork kEndingChild("ending child", [](const QStringList& args) {
  const QString how = args.value(0);
  if (how == QStringLiteral("code")) _exit(7);
  if (how == QStringLiteral("assertion")) {
    ADD_FAILURE() << "an assertion of the child, failing as the test asked";
    return;
  }
  if (how == QStringLiteral("throw")) throw std::runtime_error("thrown");
  if (how == QStringLiteral("never")) {
    for (;;) ::pause();
  }
});

// Starts a worker that never ends (`sleep 600`, exec'd), as its argument says: an ordinary one,
// one in a process group of its own, or one in a session of its own; or one that inherits the
// child's notes to its parent, after which the child itself ends. Tells the worker's pid, then
// waits for nothing but its end.
const ChildWork kStartingChild("starting child", [](const QStringList& args) {
  const QString how = args.value(0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (how == QStringLiteral("group")) {
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  } else if (how == QStringLiteral("session")) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  } else if (how == QStringLiteral("holding")) {
    // The descriptors the child reads its notes through, as a process it forked would keep them.
    for (int fd = 200; fd <= 202; ++fd) ::fcntl(fd, F_SETFD, 0);
  }
  char sleep[] = "sleep", seconds[] = "600";
  char* argv[] = {sleep, seconds, nullptr};
  pid_t worker = 0;
  ASSERT_EQ(posix_spawnp(&worker, "sleep", nullptr, &attributes, argv, environ), 0);
  posix_spawnattr_destroy(&attributes);
  TellParent(QByteArray::number(worker) + '\n');
  if (how == QStringLiteral("holding")) return;
  for (;;) ::pause();
});

// The worker's pid a starting child told.
pid_t WorkerTold(Child& child) {
  QByteArray told;
  while (!told.endsWith('\n')) {
    const QByteArray more = child.Hear(1, "its worker's pid");
    if (more.isEmpty()) break;
    told += more;
  }
  return pid_t(told.trimmed().toInt());
}

}  // namespace

TEST(ChildProcess, RunsTheProgramAgainInTheTestsFoldersAndTalks) {
  WorkFolder work;
  Child child(kEchoingChild, {QStringLiteral("一"), QString(), QStringLiteral("a b")});
  ASSERT_TRUE(child.Started());
  QByteArray told;
  while (told.count('\n') < 4) {
    const QByteArray more = child.Hear(1, "what it is");
    if (more.isEmpty()) break;
    told += more;
  }
  const QList<QByteArray> lines = told.split('\n');
  ASSERT_GE(lines.size(), 4);
  // Another process, the test program itself started on the work's case.
  EXPECT_EQ(lines[0].toInt(), int(child.pid()));
  EXPECT_NE(child.pid(), ::getpid());
  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(child.pid()));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const QList<QByteArray> words = cmdline.readAll().split('\0');
  EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(child.pid())),
            QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
  EXPECT_TRUE(words.contains("--gtest_filter=ChildWork.Run")) << cmdline.fileName().toStdString();
  EXPECT_EQ(QString::fromUtf8(lines[1]), work.path());
  EXPECT_EQ(QDir(QString::fromUtf8(lines[2])).canonicalPath(), QDir(work.path()).canonicalPath());
  EXPECT_EQ(QString::fromUtf8(lines[3]), QStringLiteral("一||a b"));
  child.Say("ok");
  EXPECT_EQ(child.Hear(2, "the echo"), QByteArray("OK"));
  EXPECT_TRUE(child.Running());
  child.EndSaying();
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_FALSE(child.Running());
}

TEST(ChildProcess, TellsHowTheWorkEnded) {
  const struct {
    const char* how;
    int code;
  } cases[] = {{"code", 7}, {"assertion", 1}, {"throw", 2}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(runChild(kEndingChild, {QString::fromLatin1(c.how)}, -1), c.code);
  }
  // Killed once at its work.
  EXPECT_EQ(runChild(kEndingChild, {QStringLiteral("never")}, 1000), -1);
}

// A child that does not end in the time given is killed, and the test fails naming the work and
// what it waited for, at once rather than at the end of the whole run.
TEST(ChildProcess, AWaitThatDoesNotComeKillsTheChildAndSaysWhatItWaitedFor) {
  Child child(kEndingChild, {QStringLiteral("never")});
  ASSERT_TRUE(child.Started());
  QElapsedTimer waited;
  waited.start();
  int code = 0;
  EXPECT_NONFATAL_FAILURE(code = child.Wait("the end of a work that never ends", 300), "ending child did not reach the end of a work that never ends");
  EXPECT_LT(waited.elapsed(), 60000);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(child.Signal(), SIGKILL);
  EXPECT_NE(::kill(child.pid(), 0), 0) << "the child still runs";
  // Nothing told: the wait for a message is bounded the same way.
  Child silent(kEndingChild, {QStringLiteral("never")});
  ASSERT_TRUE(silent.Started());
  EXPECT_NONFATAL_FAILURE(silent.Hear(1, "a word", 300), "ending child did not tell a word");
}

// A child killed by a wait that did not come, by the test, or at the end of the test's scope
// takes every process it started with it, wherever that one put itself: none is left to hold the
// test run's outputs or files.
TEST(ChildProcess, AKilledChildTakesEveryProcessItStartedWithIt) {
  const char* hows[] = {"plain", "group", "session"};
  const char* kills[] = {"a wait", "the test", "the end of its scope"};
  for (const char* how : hows)
    for (const char* by : kills) {
      SCOPED_TRACE(std::string(how) + ", killed by " + by);
      pid_t worker = 0;
      {
        Child child(kStartingChild, {QString::fromLatin1(how)});
        ASSERT_TRUE(child.Started());
        worker = WorkerTold(child);
        ASSERT_GT(worker, 0);
        if (by == kills[0]) {
          EXPECT_NONFATAL_FAILURE(child.Wait("the end of a work that never ends", 200), "did not reach");
        } else if (by == kills[1]) {
          child.Kill();
          EXPECT_EQ(child.Wait("its end once killed"), -1);
        }
      }
      EXPECT_TRUE(EndsSoon(worker, 10000)) << "the child's worker " << worker << " still runs";
      if (ProcessRuns(worker)) ::kill(worker, SIGKILL);
    }
}

// A child's end is the end of its process: a process it started that kept its notes open does
// not hold the wait until its bound, and the child is no longer taken for running.
TEST(ChildProcess, ItsEndIsItsOwnWhoeverKeepsItsNotesOpen) {
  Child child(kStartingChild, {QStringLiteral("holding")});
  ASSERT_TRUE(child.Started());
  const pid_t worker = WorkerTold(child);
  ASSERT_GT(worker, 0);
  constexpr int kBoundMs = 30000;
  TestDeadline bound(kBoundMs);
  EXPECT_EQ(child.Wait("its end", kBoundMs), 0);
  EXPECT_FALSE(bound.Passed()) << "the wait lasted until its bound";
  EXPECT_FALSE(child.Running());
  EXPECT_TRUE(ProcessRuns(worker)) << "the worker holding the notes ended with the child";
  ::kill(worker, SIGKILL);
  // Before its end is waited for, an ended child is not taken for running either.
  Child second(kStartingChild, {QStringLiteral("holding")});
  ASSERT_TRUE(second.Started());
  const pid_t secondWorker = WorkerTold(second);
  ASSERT_TRUE(EndsSoon(second.pid(), kBoundMs)) << "the child did not end";
  EXPECT_FALSE(second.Running()) << "an ended child is taken for running while a process it started keeps its notes open";
  EXPECT_EQ(second.Wait("its end"), 0);
  if (secondWorker > 0) ::kill(secondWorker, SIGKILL);
}
