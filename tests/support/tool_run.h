#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/support/modal_watchdog.h"

class QProcess;

// An outside program a test runs (the PDF tools, the sqlite3 shell, the office suite's converter,
// xkbcomp), waited for until it ends, at most `ms` on an idle machine of normal speed, scaled as
// the machine's load goes (TestDeadline). One that started and did not end in time is killed
// with every process it started, and the test fails naming it; one that did not start (not
// installed) fails nothing here: the caller judges what it got.
struct ToolRun {
  bool ended = false;  // it started and ended within the wait (by itself or by a signal)
  int exitCode = -1;   // its exit code when it exited, -1 when a signal ended it
  QByteArray out, err; // what it wrote on its standard output and standard error
};
ToolRun RunTool(const QString& program, const QStringList& args, int ms = 30000, const QByteArray& input = {});

// The standard output of `program` run with `args` (RunTool); null when it did not end in time.
QString ToolOutput(const QString& program, const QStringList& args, int ms = 30000);

// Waits for the end of `process`, at most `ms` scaled as above: true when it ended (or never
// started). One that does not end in time is killed with every process it started
// (KillProcessTree) and waited for once more, so no wait is unbounded; the caller fails the test,
// naming what it waited for.
bool EndsWithin(QProcess& process, int ms);

// Waits for `process`, just started, to have started, at most `ms` scaled as above: true when it
// runs (false at once when it could not be started).
bool StartsWithin(QProcess& process, int ms = 30000);

// Kills `process` now with every process it started (KillProcessTree) and waits for its end,
// within a bound: true when it ended.
bool EndNow(QProcess& process);

// Each of `statements` (a line each) given in turn to one sqlite3 shell on `file`, as the lines of
// a script on its standard input: what the shell said of each (its error, empty where it took the
// statement), in their order. The shell goes on past a statement it refuses and names the line of
// each refusal; the statements run one after another, as they would in a shell each. Anything the
// shell said that names no statement, a statement of more than one line, or a shell that did not
// end fails the test.
QStringList SqliteShellAnswers(const QString& file, const QStringList& statements, int ms = 120000);
