/*
 * Runs this test program again as child processes, called seats, and lets them signal each other
 * through files in a shared folder. The parent starts each seat with StartSeat and collects it
 * with SeatResult. Inside a seat, LeaveMark and WaitForMark pass signals as empty files, and
 * WriteSeatResult leaves the lines that SeatResult reads back from "result-<name>".
 */
#include "tests/support/seats.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include "tests/support/modal_watchdog.h"
#include "tests/support/tool_run.h"

QString EnvText(const char* name) { return QString::fromUtf8(qgetenv(name)); }

std::unique_ptr<QProcess> StartSeat(const QString& filter, const QList<QPair<QString, QString>>& values) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : values) e.insert(name, value);
  // Inserted after `values`, so it overrides any QT_QPA_PLATFORM given there.
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p->setProcessEnvironment(e);
  // Merging stderr into stdout lets the single readAll below show the seat's whole output when its
  // exit code is not 0.
  p->setProcessChannelMode(QProcess::MergedChannels);
  // start does not wait; the seat runs alongside the caller until SeatResult collects it.
  p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  return p;
}

QStringList SeatResult(QProcess& seat, const QString& folder, const QString& name) {
  // A seat that ended while the caller ran an event loop (a modal window) has finished already.
  if (!EndsWithin(seat, 60000)) {
    ADD_FAILURE() << "the seat " << seat.arguments().join(QLatin1Char(' ')).toStdString() << " (" << name.toStdString()
                  << ") did not end within 60000 ms on an idle machine (as its load went); it was killed";
  }
  const QByteArray output = seat.readAll();
  EXPECT_EQ(seat.exitCode(), 0) << output.toStdString();
  QFile result(folder + QStringLiteral("/result-") + name);
  // A missing result file yields the single line "<no result>" instead of an empty list.
  if (!result.open(QIODevice::ReadOnly)) return {QStringLiteral("<no result>")};
  // Lines round-trip through WriteSeatResult, which joins them without a trailing newline:
  // ["a","b"] is written as "a\nb" and read back as ["a","b"].
  return QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'));
}

void LeaveMark(const QString& folder, const QString& name) {
  QFile mark(folder + QLatin1Char('/') + name);
  // The file's existence is the signal; it is left empty.
  mark.open(QIODevice::WriteOnly);
}

bool WaitForMark(const QString& folder, const QString& name, int milliseconds) {
  const QString mark = folder + QLatin1Char('/') + name;
  return PollUntil([&mark] { return QFile::exists(mark); }, milliseconds, 5000);
}

void WriteSeatResult(const QString& folder, const QString& seat, const QStringList& lines) {
  QFile result(folder + QStringLiteral("/result-") + seat);
  ASSERT_TRUE(result.open(QIODevice::WriteOnly));
  result.write(lines.join(QLatin1Char('\n')).toUtf8());
}
