#pragma once

#include <functional>

class QRandomGenerator;

// Work run in a forked child process, for tests of what a killed program leaves behind.

// Runs `work` in a child process and kills it: with `delayMicroseconds` < 0 the child runs to
// its end, otherwise it is killed that long after it signalled its start. Returns the child's
// exit code (2 when `work` threw), or -1 when it was killed before it ended.
int runChild(const std::function<void()>& work, int delayMicroseconds);

// How long `work` takes in a child, in microseconds (at least 1); the child must end well.
int childDuration(const std::function<void()>& work);

// How many times a kill test kills its work: `sample` in the test suite, the number
// ESTATE_KILL_RUNS names in a full run (e.g. ESTATE_KILL_RUNS=300).
int killRuns(int sample);

// When run `run` of `runs` kills a work that takes `duration` microseconds: the span from the
// start to a fifth past the end is cut into `runs` equal slices and each run kills at a random
// moment of its own slice. A few runs so reach the start, every part of the work and its end
// (a work that finished) as a great many random moments would.
int killDelay(QRandomGenerator& random, int run, int runs, int duration);
