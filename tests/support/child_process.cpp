#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <iostream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

int runChild(const std::function<void()>& work, int delayMicroseconds) {
  int ready[2];
  if (pipe(ready) != 0) return -2;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    const char go = 'g';
    if (write(ready[1], &go, 1) != 1) _exit(3);
    close(ready[1]);
    try {
      work();
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  close(ready[1]);
  char go = 0;
  if (read(ready[0], &go, 1) != 1) go = 0;
  close(ready[0]);
  if (delayMicroseconds >= 0) {
    usleep(useconds_t(delayMicroseconds));
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

int childDuration(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(runChild(work, -1), 0);
  return std::max<int>(1, int(t.nsecsElapsed() / 1000));
}

int killRuns(int sample) {
  bool ok = false;
  const int asked = qEnvironmentVariableIntValue("ESTATE_KILL_RUNS", &ok);
  return ok && asked > 0 ? asked : sample;
}

int killDelay(QRandomGenerator& random, int run, int runs, int duration) {
  const double span = 1.2 * duration / runs;
  return int(span * run + random.bounded(span));
}

KillCounts KillUntilBothStates(const std::function<void()>& work, int sample, unsigned seed, int duration,
                               const std::function<void()>& reset, const std::function<KillOutcome(int run)>& judge) {
  QRandomGenerator random(seed);
  KillCounts counts;
  const int runs = killRuns(sample);
  const int most = std::max(runs, sample * 20);
  auto one = [&](int delay) {
    reset();
    if (runChild(work, delay) == -1) ++counts.killedEarly;
    switch (judge(counts.runs)) {
      case KillOutcome::Before: ++counts.before; break;
      case KillOutcome::After: ++counts.after; break;
      case KillOutcome::Other: break;
    }
    ++counts.runs;
  };
  for (int run = 0; run < runs; ++run) one(killDelay(random, run, runs, duration));
  // Aimed runs: the state before is left by a kill early in the work, the state after by one at
  // its end; a kill that lands after the end proves nothing about the middle, so the aim moves
  // towards the start each time the state before stays missing.
  double early = 0.5;
  while (counts.runs < most && (counts.before == 0 || counts.after == 0 || counts.killedEarly == 0)) {
    if (counts.before == 0 || counts.killedEarly == 0) {
      one(int(random.bounded(early * duration)));
      early = std::max(0.02, early * 0.8);
    } else {
      one(int(duration * (0.9 + random.bounded(1.0))));
    }
  }
  return counts;
}

void ExpectBothStates(const KillCounts& counts, const char* what) {
  std::cout << what << " killed " << counts.runs << " times (" << counts.killedEarly << " before its end): " << counts.before
            << " left the state before, " << counts.after << " the state after\n";
  EXPECT_GT(counts.before, 0) << what << ": no kill left the state before the work";
  EXPECT_GT(counts.after, 0) << what << ": no kill left the state after the work";
  EXPECT_GT(counts.killedEarly, 0) << what << ": every child ended before its kill";
}
