// Outside programs a test runs: what they print and how they end, and a bounded wait that kills
// one that does not end, with the processes it started, and fails the test naming it.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <unistd.h>

#include "tests/support/process_end.h"
#include "tests/support/tool_run.h"
#include "tests/support/work_folder.h"

namespace {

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

// The worker a script started, whose pid it wrote to `pidFile`; 0 when it wrote none.
qint64 WorkerOf(const QString& pidFile) {
  QFile file(pidFile);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return file.readAll().trimmed().toLongLong();
}

// Scripts that do not end, each with a worker of its own that does not end either: an ordinary
// background job, one in a session of its own (as a converter's worker detaches itself), and a
// script that closed its outputs first (nothing is left to read; only its end can end the wait).
// %1 is the file the worker's pid goes to.
const struct {
  const char* what;
  const char* script;
} kNeverEnding[] = {
    {"a background worker", "sleep 600 & echo $! > '%1'; wait"},
    {"a worker in a session of its own", "setsid sleep 600 & echo $! > '%1'; wait"},
    {"its outputs closed", "exec >&- 2>&-; sleep 600 & echo $! > '%1'; wait"},
};

// A program that does not end within its wait is killed with what it started (a converter runs
// its work in a second process), and the test fails at once naming it, rather than the whole run
// waiting for it.
TEST(ToolRun, AProgramThatDoesNotEndIsKilledWithWhatItStarted) {
  for (const auto& c : kNeverEnding) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    const QString pidFile = work.file(QStringLiteral("worker.pid"));
    ToolRun run;
    QElapsedTimer waited;
    waited.start();
    EXPECT_NONFATAL_FAILURE(run = RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromUtf8(c.script).arg(pidFile)}, 300),
                            "did not end within");
    EXPECT_LT(waited.elapsed(), 60000);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.exitCode, -1);
    const qint64 worker = WorkerOf(pidFile);
    ASSERT_GT(worker, 0) << "the worker was not started";
    // The kill is sent before RunTool returns; the worker is gone once the system has ended it.
    EXPECT_TRUE(EndsSoon(pid_t(worker), 10000)) << "the program's own worker " << worker << " still runs";
    if (ProcessRuns(pid_t(worker))) ::kill(pid_t(worker), SIGKILL);
  }
}

// The wait for a process the test started itself is bounded the same way, whether or not the
// process leads a group of its own.
TEST(ToolRun, EndsWithinKillsAProcessThatDoesNotEnd) {
  QProcess p;
  p.start(QStringLiteral("sleep"), {QStringLiteral("600")});
  ASSERT_TRUE(StartsWithin(p));
  EXPECT_FALSE(EndsWithin(p, 200));
  EXPECT_EQ(p.state(), QProcess::NotRunning);
  QProcess quick;
  quick.start(QStringLiteral("true"), {});
  EXPECT_TRUE(EndsWithin(quick, 30000));
  EXPECT_EQ(quick.exitCode(), 0);
  for (const auto& c : kNeverEnding) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    const QString pidFile = work.file(QStringLiteral("worker.pid"));
    QProcess script;
    script.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromUtf8(c.script).arg(pidFile)});
    ASSERT_TRUE(StartsWithin(script));
    // The worker is known before the wait begins.
    PollUntil([&pidFile] { return WorkerOf(pidFile) > 0; }, 30000);
    const qint64 worker = WorkerOf(pidFile);
    ASSERT_GT(worker, 0) << "the worker was not started";
    EXPECT_FALSE(EndsWithin(script, 200));
    EXPECT_EQ(script.state(), QProcess::NotRunning);
    EXPECT_TRUE(EndsSoon(pid_t(worker), 10000)) << "the script's worker " << worker << " still runs";
    if (ProcessRuns(pid_t(worker))) ::kill(pid_t(worker), SIGKILL);
  }
}

// What a program leaves behind does not hold the wait: a worker that keeps the program's outputs
// open after the program ended, and outputs and inputs larger than a pipe holds.
TEST(ToolRun, EndsWithTheProgramWhateverItLeftOrWrote) {
  WorkFolder work;
  const QString pidFile = work.file(QStringLiteral("worker.pid"));
  const int bound = 60000;
  TestDeadline waited(bound);
  const ToolRun left =
      RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $! > '%1'; echo ended").arg(pidFile)}, bound);
  EXPECT_FALSE(waited.Passed()) << "the wait lasted as long as the worker holding the outputs";
  EXPECT_TRUE(left.ended);
  EXPECT_EQ(left.exitCode, 0);
  EXPECT_EQ(left.out, QByteArray("ended\n"));
  if (const qint64 worker = WorkerOf(pidFile); worker > 0) ::kill(pid_t(worker), SIGKILL);

  const QByteArray big(3 << 20, 'x');  // far more than a pipe holds, either way
  const ToolRun echoed = RunTool(QStringLiteral("cat"), {}, bound, big);
  EXPECT_TRUE(echoed.ended);
  EXPECT_EQ(echoed.exitCode, 0);
  EXPECT_EQ(echoed.out.size(), big.size());
  EXPECT_TRUE(echoed.out == big);
  const ToolRun both = RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("head -c 3000000 /dev/zero; head -c 2000000 /dev/zero >&2")}, bound);
  EXPECT_TRUE(both.ended);
  EXPECT_EQ(both.out.size(), 3000000);
  EXPECT_EQ(both.err.size(), 2000000);
}

// Statements given to one sqlite3 shell: each answered on its own, the taken ones with nothing,
// a refusal (a check's, a parse error's with its lines of its own) with its words, each where
// its statement stands, and every statement run in turn as in a shell each.
TEST(ToolRun, OneSqliteShellAnswersEachStatementOnItsOwn) {
  WorkFolder work;
  const QString file = work.file(QStringLiteral("shell.db"));
  const QStringList answers = SqliteShellAnswers(
      file, {QStringLiteral("create table t (a text check (a <> 'x'))"), QStringLiteral("insert into t values ('a')"),
             QStringLiteral("insert into t values ('x')"), QStringLiteral("select raise(abort, 'never')"),
             QStringLiteral("insert into t values ('b'), ('x')"), QStringLiteral("insert into t values ('c')"),
             QStringLiteral("insert into nowhere values (1)")});
  ASSERT_EQ(answers.size(), 7);
  const struct {
    int at;
    const char* says;  // none: taken
  } wanted[] = {{0, nullptr}, {1, nullptr}, {2, "CHECK constraint failed"}, {3, "RAISE()"}, {4, "CHECK constraint failed"},
                {5, nullptr}, {6, "no such table: nowhere"}};
  for (const auto& w : wanted) {
    SCOPED_TRACE(w.at);
    if (!w.says) EXPECT_EQ(answers[w.at], QString());
    else EXPECT_TRUE(answers[w.at].contains(QString::fromUtf8(w.says))) << answers[w.at].toStdString();
  }
  // Only what a refusal said stands with it.
  EXPECT_FALSE(answers[3].contains(QStringLiteral("CHECK"))) << answers[3].toStdString();
  EXPECT_EQ(ToolOutput(QStringLiteral("sqlite3"), {file, QStringLiteral("select group_concat(a, '') from t")}), QStringLiteral("ac\n"));
}

}  // namespace
