#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// Seats: this test program started again as child processes over one shared folder, each running
// one test as an office seat of its own. The seats leave marks in the folder for each other and
// write what they were told into "result-<seat>" there.

// The environment variable `name` as text.
QString EnvText(const char* name);

// Starts this test program running the tests `filter` only, on the offscreen platform, with
// `values` (name, value) added to its environment.
std::unique_ptr<QProcess> StartSeat(const QString& filter, const QList<QPair<QString, QString>>& values);

// Waits for the seat to end well (exit code 0) and returns its result, line by line
// ("<no result>" when it wrote none). A seat that does not end within a minute (on an
// idle machine, counted as its load goes: TestDeadline) is killed and the test fails naming it.
QStringList SeatResult(QProcess& seat, const QString& folder, const QString& name);

// Inside a seat: the mark `name` left in `folder`; waiting up to `milliseconds` (on an idle
// machine, counted as its load goes) for one (false when it did not come); the seat's result.
void LeaveMark(const QString& folder, const QString& name);
bool WaitForMark(const QString& folder, const QString& name, int milliseconds);
void WriteSeatResult(const QString& folder, const QString& seat, const QStringList& lines);
