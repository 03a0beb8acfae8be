#pragma once

// The steps of the main database's upgrade by name, each at its own place. A file of version N
// has had the first N steps; a new step only ever comes after the last, so a step keeps its place
// and a test naming it keeps meaning it however many steps follow.
enum class MainStep : int {
  receiptNumber = 0,
  yearMonthIndex = 1,
  declaredLengths = 2,
  uniqueBillKey = 3,
  paymentLink = 4,
  depositOffsetLink = 5,
  drawnCodeKeys = 6,
  journalSearchIndex = 7,
  searchIndexes = 8,
  meterMonthKeys = 9,
  unpaidIndex = 10,
  depositDateIndex = 11,
  changeCounts = 12,
  storedForms = 13,
  replacedChange = 14,
  buildingNameIndex = 15,
  depositStartPoint = 16,
  untoldNotices = 17,
  saveNumbers = 18,
  saveNumberCounter = 19,
  saveNumberIndex = 20,
};

// The version of a file of the release just before `step`: every step before it made, it not.
inline int VersionBefore(MainStep step) { return static_cast<int>(step); }
