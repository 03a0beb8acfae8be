// Outside programs a test runs: what they print and how they end, and a bounded wait that kills
// one that does not end, with the processes it started, and fails the test naming it.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

#include "tests/support/tool_run.h"
#include "tests/support/work_folder.h"

namespace {

// Whether process `pid` still runs (a zombie waiting for its parent has ended).
bool StillRuns(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

TEST(ToolRun, GivesWhatTheProgramReadWroteAndEndedWith) {
  const struct {
    const char* script;
    QByteArray input;
    int exitCode;
    QByteArray out, err;
  } cases[] = {
      {"cat; echo said >&2", "what the test gave\n", 0, "what the test gave\n", "said\n"},
      {"exit 3", {}, 3, {}, {}},
      {"kill -TERM $$", {}, -1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ToolRun run = RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromUtf8(c.script)}, 30000, c.input);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  const ToolRun missing = RunTool(QStringLiteral("/nonexistent/tool"), {});
  EXPECT_FALSE(missing.ended);
  EXPECT_TRUE(ToolOutput(QStringLiteral("/nonexistent/tool"), {}).isNull());
}

// A program that does not end within its wait is killed with what it started (a converter runs
// its work in a second process), and the test fails at once naming it, rather than the whole run
// waiting for it.
TEST(ToolRun, AProgramThatDoesNotEndIsKilledWithWhatItStarted) {
  WorkFolder work;
  const QString pidFile = work.file(QStringLiteral("worker.pid"));
  ToolRun run;
  QElapsedTimer waited;
  waited.start();
  EXPECT_NONFATAL_FAILURE(
      run = RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $! > '%1'; wait").arg(pidFile)}, 300),
      "did not end within");
  EXPECT_LT(waited.elapsed(), 60000);
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.exitCode, -1);
  QFile file(pidFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the worker was not started";
  const qint64 worker = file.readAll().trimmed().toLongLong();
  ASSERT_GT(worker, 0);
  // The kill is sent before RunTool returns; the worker is gone once the system has ended it.
  QElapsedTimer gone;
  gone.start();
  while (StillRuns(worker) && gone.elapsed() < ScaledTestWaitMs(10000)) QThread::msleep(10);
  EXPECT_FALSE(StillRuns(worker)) << "the program's own worker " << worker << " still runs";
  if (StillRuns(worker)) ::kill(pid_t(worker), SIGKILL);
}

// The wait for a process the test started itself is bounded the same way.
TEST(ToolRun, EndsWithinKillsAProcessThatDoesNotEnd) {
  QProcess p;
  p.start(QStringLiteral("sleep"), {QStringLiteral("600")});
  ASSERT_TRUE(p.waitForStarted(ScaledTestWaitMs(30000)));
  EXPECT_FALSE(EndsWithin(p, 200));
  EXPECT_EQ(p.state(), QProcess::NotRunning);
  QProcess quick;
  quick.start(QStringLiteral("true"), {});
  EXPECT_TRUE(EndsWithin(quick, 30000));
  EXPECT_EQ(quick.exitCode(), 0);
}

}  // namespace
