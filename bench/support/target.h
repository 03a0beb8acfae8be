#pragma once

#include <cstdio>
#include <string>

// A bench's target printed beside its figure: "(target <= 2: met)", or "(target <= 2: MISSED)"
// where the figure is past it. scripts/bench gathers the MISSED lines of every bench at the end
// of its run.
inline std::string AtMost(double figure, double target, const char* unit = "") {
  char text[96];
  std::snprintf(text, sizeof text, "(target <= %g%s: %s)", target, unit, figure <= target ? "met" : "MISSED");
  return text;
}

inline std::string AtLeast(double figure, double target, const char* unit = "") {
  char text[96];
  std::snprintf(text, sizeof text, "(target >= %g%s: %s)", target, unit, figure >= target ? "met" : "MISSED");
  return text;
}
