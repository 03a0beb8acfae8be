// The test programs' children: the program started again on a work registered by name, in the
// test's folders; what it tells and hears; its outcome; and a bounded wait that kills a child
// that does not come and names what was waited for.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QMessageBox>
#include <csignal>
#include <iterator>
#include <memory>
#include <utility>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include "platform/datafolder.h"
#include "tests/support/child_process.h"
#include "tests/support/load_alarm.h"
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

// Tells the value of the environment variable its argument names.
const ChildWork kTellingItsEnvironment("telling its environment", [](const QStringList& args) {
  TellParent(qgetenv(args.value(0).toLocal8Bit().constData()) + '\n');
});

// Waits as its argument says for what never comes, on a machine it takes for a thousand times as
// slow as an idle one: for a child that never ends ("child"; it tells the child's pid first), for
// someone to close a modal window ("window"), or for its time cap (LoadAlarm, "cap"). Tells every
// failure its wait made.
const ChildWork kWaitingInVain("waiting in vain", [](const QStringList& args) {
  const QString what = args.value(0);
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    if (what == QStringLiteral("child")) {
      Child never(kEndingChild, {QStringLiteral("never")});
      if (never.Started()) {
        TellParent(QByteArray::number(never.pid()) + '\n');
        never.Wait("the end of a work that never ends", 1000);
      }
    } else if (what == QStringLiteral("window")) {
      QMessageBox box(QMessageBox::Question, QStringLiteral("nobody answers"), QStringLiteral("?"));
      box.exec();
    } else if (what == QStringLiteral("cap")) {
      LoadAlarm::Arm(1);
      for (;;) ::pause();
    }
  }
  QByteArray told;
  for (int i = 0; i < failures.size(); ++i) told += QByteArray(failures.GetTestPartResult(i).message()) + '\n';
  TellParent(told);
});

// Caps of a few seconds set and lifted as a loop of short steps sets them (args: "lifted": each
// step's cap lifted at its end, for longer than one cap; "renewed": a cap set anew before the last
// ran out, for longer than one cap; "left": the steps, then a cap left set while nothing ends).
const ChildWork kCappedSteps("capped steps", [](const QStringList& args) {
  const QString how = args.value(0);
  QElapsedTimer clock;
  clock.start();
  if (how == QStringLiteral("renewed")) {
    while (clock.elapsed() < 3000) {
      LoadAlarm::Arm(2);
      ::usleep(300000);
    }
  } else {
    while (clock.elapsed() < 3000) {
      LoadAlarm::Arm(2);
      ::usleep(2000);
      LoadAlarm::Arm(0);
    }
  }
  if (how == QStringLiteral("left")) {
    LoadAlarm::Arm(1);
    for (;;) ::pause();
  }
  ::_exit(0);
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

// A time cap counts from the last time it was set, a lifted one never fires, and the one left
// set fires; each child's steps last longer than one cap.
TEST(ChildProcess, ATimeCapFiresOnlyWhenItsTimeGoesByUnrenewed) {
  const struct {
    const char* how;
    int code;  // -1: ended by SIGALRM
  } cases[] = {{"lifted", 0}, {"renewed", 0}, {"left", -1}};
  std::vector<std::unique_ptr<Child>> children;
  for (const auto& c : cases) children.push_back(std::make_unique<Child>(kCappedSteps, QStringList{QString::fromLatin1(c.how)}));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].how);
    Child& child = *children[i];
    EXPECT_EQ(child.Wait("the end of its steps", 60000), cases[i].code);
    if (cases[i].code == -1) EXPECT_EQ(child.Signal(), SIGALRM);
  }
}

// A child gets this process's environment with what its options set, a name this process holds
// too taking the options' value (a process reads the first of a name).
TEST(ChildProcess, ItsOptionsEnvironmentOverridesTheParents) {
  qputenv("ESTATE_TEST_CHILD_NAME_CHECK", "the parent's");
  qputenv("ESTATE_TEST_CHILD_NAME_KEPT", "kept");
  Child::Options set;
  set.environment = {{QStringLiteral("ESTATE_TEST_CHILD_NAME_CHECK"), QStringLiteral("the child's")}};
  for (const auto& [name, value] : {std::pair<const char*, const char*>{"ESTATE_TEST_CHILD_NAME_CHECK", "the child's"},
                                    {"ESTATE_TEST_CHILD_NAME_KEPT", "kept"}}) {
    SCOPED_TRACE(name);
    Child child(kTellingItsEnvironment, {QString::fromLatin1(name)}, set);
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(child.Rest(), QByteArray(value) + '\n');
  }
  qunsetenv("ESTATE_TEST_CHILD_NAME_CHECK");
  qunsetenv("ESTATE_TEST_CHILD_NAME_KEPT");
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

// However long the load makes a wait, it ends before the process's time limit (TEST_TIMEOUT_S, the
// time ctest gives the test): the test kills what it waited for and fails naming it, where ctest
// would have cut the whole process with nothing said. Each child takes its machine for a thousand
// times as slow as an idle one (its waits of a second would last an hour) and has 20 s.
TEST(ChildProcess, AWaitEndsBeforeTheTestsTimeLimitWhateverTheLoad) {
  const struct {
    const char* what;
    const char* failure;  // what the child's failure says; none: it ends by SIGALRM
  } cases[] = {
      {"child", "did not reach the end of a work that never ends"},
      {"window", "modal window QMessageBox \"nobody answers\""},
      {"cap", nullptr},
  };
  Child::Options slow;
  slow.environment = {{QStringLiteral("TEST_TIMEOUT_S"), QStringLiteral("20")},
                      {QStringLiteral("TEST_MODAL_WAIT_MS"), QStringLiteral("10000000")}};
  // All at once: each waits until its own limit.
  std::vector<std::unique_ptr<Child>> children;
  for (const auto& c : cases) children.push_back(std::make_unique<Child>(kWaitingInVain, QStringList{QString::fromLatin1(c.what)}, slow));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    Child& child = *children[i];
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(child.Started());
    const int code = child.Wait("its end at its time limit", 60000);
    const QByteArray told = child.Rest();
    if (!c.failure) {
      EXPECT_EQ(child.Signal(), SIGALRM) << told.toStdString();
      continue;
    }
    EXPECT_EQ(code, 0) << told.toStdString();
    EXPECT_NE(told.indexOf(c.failure), -1) << told.toStdString();
    EXPECT_NE(told.indexOf(QByteArray(kCutAtTestTimeLimit)), -1) << told.toStdString();
    if (c.what == std::string("child")) {
      const pid_t never = pid_t(told.left(told.indexOf('\n')).toInt());
      ASSERT_GT(never, 0) << told.toStdString();
      EXPECT_TRUE(EndsSoon(never, 10000)) << "the child's own child " << never << " still runs";
      if (ProcessRuns(never)) ::kill(never, SIGKILL);
    }
  }
}
