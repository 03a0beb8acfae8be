#pragma once

// Another seat on the same data folder: the test program started again (its test
// <Program>OtherSeatChild.RunsItsStatements, whose body is RunOtherSeatStatements) runs the given
// statements on the main database, each in its own transaction, and ends. RunOtherSeat returns
// the rows each changed. Each test program names its helper suite after itself
// (ShellOtherSeatChild, AppOtherSeatChild): ctest knows a suite by its name alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "platform/datafolder.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "tests/support/seats.h"

inline constexpr const char* kOtherSeatFolder = "OTHER_SEAT_DIR";
inline constexpr const char* kOtherSeatSql = "OTHER_SEAT_SQL";

inline QStringList RunOtherSeat(const QString& folder, const QStringList& statements) {
  auto seat = StartSeat(QStringLiteral("*OtherSeatChild.RunsItsStatements"),
                        {{QString::fromLatin1(kOtherSeatFolder), folder},
                         {QString::fromLatin1(kOtherSeatSql), statements.join(QLatin1Char('\n'))}});
  return SeatResult(*seat, folder, QStringLiteral("other"));
}

// The other seat's side, run by the test program's <Program>OtherSeatChild.RunsItsStatements: skipped
// unless started by RunOtherSeat.
inline void RunOtherSeatStatements() {
  const QString folder = EnvText(kOtherSeatFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by the two-seat tests";
  QStringList changed;
  {
    QDir::setCurrent(folder);
    SetDataFolder(folder);
    ResetLoginState();
    Dm1 = new TDm1();
    Dm1->ADO_system->Open();
    for (const QString& sql : EnvText(kOtherSeatSql).split(QLatin1Char('\n')))
      changed << QString::number(Dm1->ADO_system->Execute(sql));
    delete Dm1;
    Dm1 = nullptr;
  }
  WriteSeatResult(folder, QStringLiteral("other"), changed);
}
