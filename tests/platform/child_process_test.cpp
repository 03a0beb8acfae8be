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

#include <unistd.h>

#include "platform/datafolder.h"
#include "tests/support/child_process.h"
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
