#include "tests/support/tool_run.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "tests/support/modal_watchdog.h"

bool EndsWithin(QProcess& process, int ms) {
  if (process.state() == QProcess::NotRunning) return true;
  if (process.waitForFinished(ScaledTestWaitMs(ms))) return true;
  const pid_t pid = pid_t(process.processId());
  if (pid > 0 && ::getpgid(pid) == pid) ::kill(-pid, SIGKILL);
  process.kill();
  process.waitForFinished(ScaledTestWaitMs(10000));
  return false;
}

ToolRun RunTool(const QString& program, const QStringList& args, int ms, const QByteArray& input) {
  ToolRun run;
  QProcess p;
  // In a process group of its own: one that does not end is killed with every process it
  // started (the office suite's converter runs in a second one).
  p.setChildProcessModifier([] { ::setpgid(0, 0); });
  p.start(program, args);
  if (!p.waitForStarted(ScaledTestWaitMs(30000))) return run;
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  if (!EndsWithin(p, ms)) {
    ADD_FAILURE() << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString() << " did not end within "
                  << ScaledTestWaitMs(ms) << " ms; it was killed";
    return run;
  }
  run.ended = true;
  if (p.exitStatus() == QProcess::NormalExit) run.exitCode = p.exitCode();
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

QString ToolOutput(const QString& program, const QStringList& args, int ms) {
  const ToolRun run = RunTool(program, args, ms);
  return run.ended ? QString::fromUtf8(run.out) : QString();
}
