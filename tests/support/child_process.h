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

// What a killed work left, as a kill test judges it.
enum class KillOutcome { Before, After, Other };

struct KillCounts {
  int before = 0;        // runs that left the state before the work
  int after = 0;         // runs that left the state after it
  int killedMidWork = 0; // runs whose child was killed after its first write to a database, before it ended
  int runs = 0;
};

// Kills `work` (which takes about `duration` microseconds) `killRuns(sample)` times at moments
// spread over its run (killDelay); `reset` puts the files back before each run and `judge`
// tells what the run left (it reports an Other itself). On a machine faster or slower than the
// measured run every kill may land before the work wrote or after it ended, which proves
// nothing: it then goes on killing, at moments aimed at the state not yet seen, until both
// states were seen and a kill stopped the child after its first write and before its end, or up
// to `sample` * 20 runs. The test asserts all three (see ExpectBothStates). A write is one of
// SQLite's to a database file (the child's own layer over SQLite's files tells), or, for a work
// that writes its files itself, what `leftWrites` finds in the folder right after the kill,
// before `judge` looks.
KillCounts KillUntilBothStates(const std::function<void()>& work, int sample, unsigned seed, int duration,
                               const std::function<void()>& reset, const std::function<KillOutcome(int run)>& judge,
                               const std::function<bool()>& leftWrites = {});

// The kill test's own assertion: the kills reached the state before and the state after the
// work, and at least one stopped the child in the middle (after its first write).
void ExpectBothStates(const KillCounts& counts, const char* what);
