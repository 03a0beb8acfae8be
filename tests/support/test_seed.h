#pragma once

// The seed of a test's generated cases. A test that draws its cases from a seed asks for it
// here: the seed given in ESTATE_TEST_SEED when that is set (to replay a run a failure printed),
// else one drawn now (or the test's own fixed one). Either way it is printed with what replays
// it, "<what>: seed N (ESTATE_TEST_SEED=N replays it)", before any case runs, so that a failure
// the run ends with can be replayed with the same inputs.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace testseed {

inline constexpr const char* kVariable = "ESTATE_TEST_SEED";

// Whether a seed was given to replay: a test running fixed seeds besides a drawn one then runs
// the given one alone.
inline bool Given() {
  const char* given = std::getenv(kVariable);
  return given && *given;
}

// How the seed is printed and traced: "seed N (ESTATE_TEST_SEED=N replays it)".
inline std::string Replay(unsigned seed) {
  return "seed " + std::to_string(seed) + " (" + kVariable + "=" + std::to_string(seed) + " replays it)";
}

// Prints the seed `what` runs with and what replays it.
inline void Print(const char* what, unsigned seed) {
  std::printf("%s: %s\n", what, Replay(seed).c_str());
  std::fflush(stdout);
}

// The seed `what` runs with: the given one, else `fixed`, printed.
inline unsigned Seed(const char* what, unsigned fixed) {
  const unsigned seed = Given() ? unsigned(std::strtoul(std::getenv(kVariable), nullptr, 10)) : fixed;
  Print(what, seed);
  return seed;
}

// The seed `what` runs with: the given one, else one drawn now, printed.
inline unsigned Seed(const char* what) { return Seed(what, Given() ? 0u : unsigned(std::random_device{}())); }

// The seeds of a test run once for each (a parameterized test): the given one alone, else
// `fixed` and one drawn now. Not printed here, when the cases are listed (a run of other cases
// says nothing of them): the case that runs a seed prints it (Print).
inline std::vector<unsigned> Seeds(std::vector<unsigned> fixed) {
  if (Given()) return {unsigned(std::strtoul(std::getenv(kVariable), nullptr, 10))};
  fixed.push_back(unsigned(std::random_device{}()));
  return fixed;
}

}  // namespace testseed
