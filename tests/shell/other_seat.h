#pragma once

// Another seat on the same data folder: this test program started again (the test
// OtherSeatChild.RunsItsStatements of test_shell) runs the given statements on the main
// database, each in its own transaction, and ends. RunOtherSeat returns the rows each changed.
#include <QString>
#include <QStringList>

#include "tests/support/seats.h"

inline constexpr const char* kOtherSeatFolder = "OTHER_SEAT_DIR";
inline constexpr const char* kOtherSeatSql = "OTHER_SEAT_SQL";

inline QStringList RunOtherSeat(const QString& folder, const QStringList& statements) {
  auto seat = StartSeat(QStringLiteral("OtherSeatChild.*"),
                        {{QString::fromLatin1(kOtherSeatFolder), folder},
                         {QString::fromLatin1(kOtherSeatSql), statements.join(QLatin1Char('\n'))}});
  return SeatResult(*seat, folder, QStringLiteral("other"));
}
