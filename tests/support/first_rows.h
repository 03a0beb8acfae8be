#pragma once

#include "platform/data/dataset.h"
#include "platform/data/sqlitebackend.h"

// While a case runs, a list's Open reads `rows` rows first and leaves the rest to the event
// loop (or to whatever needs a row not read yet).
struct FirstRowsScope {
  int was = TDataSet::FirstRows;
  explicit FirstRowsScope(int rows) { TDataSet::FirstRows = rows; }
  ~FirstRowsScope() { TDataSet::FirstRows = was; }
  FirstRowsScope(const FirstRowsScope&) = delete;
  FirstRowsScope& operator=(const FirstRowsScope&) = delete;
};

// While a case runs, the parts a list of SQLite reads its rest in hold `rows` rows at the most:
// many places to continue from, and a rest that idle moments read a little at a time.
struct MostPartRowsScope {
  int was = SqliteBackend::MostPartRows;
  explicit MostPartRowsScope(int rows) { SqliteBackend::MostPartRows = rows; }
  ~MostPartRowsScope() { SqliteBackend::MostPartRows = was; }
  MostPartRowsScope(const MostPartRowsScope&) = delete;
  MostPartRowsScope& operator=(const MostPartRowsScope&) = delete;
};
