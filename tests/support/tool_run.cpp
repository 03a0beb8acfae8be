/*
 * Runs outside programs for tests, with every wait bounded and scaled as the machine's load goes.
 * RunTool starts a program in a process group of its own, gives it its input, closes its standard
 * input and waits through EndsWithin. If the deadline passes, EndsWithin calls EndNow, which kills
 * the whole group. StartsWithin and EndNow wait in short steps. SqliteShellAnswers writes one
 * statement per script line, runs the sqlite3 shell through RunTool and hands each error the shell
 * reports back to the statement on the line it names.
 */
#include "tests/support/tool_run.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/modal_watchdog.h"
#include "tests/support/process_end.h"

bool EndsWithin(QProcess& process, int ms) {
  TestDeadline deadline(ms);
  while (process.state() != QProcess::NotRunning) {
    if (deadline.Passed()) {
      EndNow(process);
      return false;
    }
    // waitForFinished can return before the process ends, so the loop checks the state and the
    // deadline again each time round.
    process.waitForFinished(deadline.LeftMs());
  }
  return true;
}

bool EndNow(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return true;
  KillProcessTree(pid_t(process.processId()));
  // After the kill, waits in steps, at most 10000 ms in all, until Qt reports the process as not
  // running.
  WaitInSteps(10000, [&process](int stepMs) {
    process.waitForFinished(stepMs);
    return process.state() == QProcess::NotRunning;
  });
  return process.state() == QProcess::NotRunning;
}

bool StartsWithin(QProcess& process, int ms) {
  bool started = false;
  WaitInSteps(ms, [&](int stepMs) {
    started = process.waitForStarted(stepMs);
    // A process that leaves Starting without starting has failed to start, so the wait stops at
    // once and returns false.
    return started || process.state() != QProcess::Starting;
  });
  return started;
}

ToolRun RunTool(const QString& program, const QStringList& args, int ms, const QByteArray& input) {
  ToolRun run;
  QProcess p;
  // In a process group of its own: one that does not end is killed with every process it
  // started (the office suite's converter runs in a second one).
  p.setChildProcessModifier([] { ::setpgid(0, 0); });
  p.start(program, args);
  if (!StartsWithin(p, 30000)) return run;
  if (!input.isEmpty()) p.write(input);
  // Closing standard input tells the program its input has ended; a program that reads it, like
  // the sqlite3 shell, would otherwise wait for more.
  p.closeWriteChannel();
  QElapsedTimer waited;
  waited.start();
  if (!EndsWithin(p, ms)) {
    ADD_FAILURE() << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString() << " did not end within "
                  << waited.elapsed() << " ms (" << ms << " ms on an idle machine, as its load went); it was killed";
    return run;
  }
  run.ended = true;
  // After a crash exitCode stays -1.
  if (p.exitStatus() == QProcess::NormalExit) run.exitCode = p.exitCode();
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

QString ToolOutput(const QString& program, const QStringList& args, int ms) {
  const ToolRun run = RunTool(program, args, ms);
  return run.ended ? QString::fromUtf8(run.out) : QString();
}

QStringList SqliteShellAnswers(const QString& file, const QStringList& statements, int ms) {
  QStringList answers(statements.size());
  QString script;
  for (const QString& statement : statements) {
    if (statement.contains(QLatin1Char('\n'))) ADD_FAILURE() << "a statement of more than one line: " << statement.toStdString();
    script += statement + QStringLiteral(";\n");
  }
  const ToolRun shell = RunTool(QStringLiteral("sqlite3"), {file}, ms, script.toUtf8());
  if (!shell.ended) {
    ADD_FAILURE() << "the sqlite3 shell did not run to its end";
    return answers;
  }
  // "Runtime error near line 3: …" or "Parse error near line 3: …", each perhaps followed by
  // lines of its own, up to the next.
  static const QRegularExpression refusal(QStringLiteral("^(?:Runtime|Parse) error near line (\\d+): "),
                                          QRegularExpression::MultilineOption);
  const QString said = QString::fromUtf8(shell.err);
  QList<QRegularExpressionMatch> found;
  for (auto it = refusal.globalMatch(said); it.hasNext();) found << it.next();
  // Any text before the first refusal names no statement.
  if (!said.isEmpty() && (found.isEmpty() || found.first().capturedStart(0) > 0))
    ADD_FAILURE() << "the sqlite3 shell said what names no statement: " << said.left(found.isEmpty() ? -1 : found.first().capturedStart(0)).toStdString();
  for (qsizetype i = 0; i < found.size(); ++i) {
    const qsizetype line = found[i].captured(1).toLongLong();
    // A refusal's text runs up to the start of the next refusal, or to the end of the output.
    const qsizetype end = i + 1 < found.size() ? found[i + 1].capturedStart(0) : said.size();
    const QString text = said.mid(found[i].capturedEnd(0), end - found[i].capturedEnd(0)).trimmed();
    if (line < 1 || line > answers.size()) {
      ADD_FAILURE() << "the sqlite3 shell refused line " << line << " of " << answers.size() << ": " << text.toStdString();
      continue;
    }
    answers[line - 1] += text;
  }
  return answers;
}
