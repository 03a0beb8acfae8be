#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

#include "bench/support/load.h"

// A run's seconds on the clock and in processor time of this thread: on a busy machine the clock
// counts the waits for a processor too, the processor time only the work itself.
struct TimedRun {
  double seconds = 0, cpu = 0;
};

// Runs `work` and times it.
template <class Work>
TimedRun TimeRun(const Work& work) {
  TimedRun t;
  QElapsedTimer clock;
  clock.start();
  const double from = ThreadCpuSeconds();
  work();
  t.cpu = ThreadCpuSeconds() - from;
  t.seconds = double(clock.nsecsElapsed()) / 1e9;
  return t;
}

// The rounds a bench runs: BENCH_RUNS, 5 by default.
inline int BenchRounds() {
  const int asked = qEnvironmentVariableIntValue("BENCH_RUNS");
  return asked > 0 ? asked : 5;
}

// One round of a bench setting the program's work beside its baseline: the two one right after
// the other, the baseline first in an even round and the work first in an odd one, so that what
// else the machine runs meets both alike. Each returns its TimedRun; the pair is (work, baseline).
template <class Work, class Baseline>
std::pair<TimedRun, TimedRun> AlternatingRound(int round, const Work& work, const Baseline& baseline) {
  TimedRun ours, base;
  if (round % 2 == 0) {
    base = baseline();
    ours = work();
  } else {
    ours = work();
    base = baseline();
  }
  return {ours, base};
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
