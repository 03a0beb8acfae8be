#pragma once

#include "platform/data/sqlitebackend.h"

// While it lives, this program's waits for another seat's write lock give up at once: every other
// seat's start is seen stopped, and the bound beside a stopped start is short. The program's own
// bounds come back when it goes, also when a failed assertion or an exception ends the case early.
class SeatWaitsGiveUp {
 public:
  SeatWaitsGiveUp() {
    SetSqliteBesideStartMostMs(200);
    SetSqliteOtherSeatStarting([] { return OtherSeatStart::Stopped; });
  }
  ~SeatWaitsGiveUp() {
    SetSqliteOtherSeatStarting(nullptr);
    SetSqliteBesideStartMostMs(kSqliteBesideStartMostMs);
  }
  SeatWaitsGiveUp(const SeatWaitsGiveUp&) = delete;
  SeatWaitsGiveUp& operator=(const SeatWaitsGiveUp&) = delete;
};
