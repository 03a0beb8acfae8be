#pragma once

#include "platform/data/dataset.h"

// While a case runs, a list's Open reads `rows` rows first and leaves the rest to the event
// loop (or to whatever needs a row not read yet).
struct FirstRowsScope {
  int was = TDataSet::FirstRows;
  explicit FirstRowsScope(int rows) { TDataSet::FirstRows = rows; }
  ~FirstRowsScope() { TDataSet::FirstRows = was; }
  FirstRowsScope(const FirstRowsScope&) = delete;
  FirstRowsScope& operator=(const FirstRowsScope&) = delete;
};
