#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <new>

#include "tests/support/sqlite_watch.h"

#include <signal.h>
#include <sys/mman.h>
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

namespace {

// A flag the parent and its children share (a page mapped before the fork): set by a child at
// its first write to a database file.
std::atomic<int>& childWroteFlag() {
  static std::atomic<int>* flag = [] {
    void* page = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return page == MAP_FAILED ? nullptr : new (page) std::atomic<int>(0);
  }();
  if (!flag) std::abort();
  return *flag;
}

}  // namespace

KillCounts KillUntilBothStates(const std::function<void()>& work, int sample, unsigned seed, int duration,
                               const std::function<void()>& reset, const std::function<KillOutcome(int run)>& judge,
                               const std::function<bool()>& leftWrites) {
  QRandomGenerator random(seed);
  KillCounts counts;
  const int runs = killRuns(sample);
  const int most = std::max(runs, sample * 20);
  std::atomic<int>& wrote = childWroteFlag();
  // The child's work, telling the parent when it first writes to a database.
  auto watchedWork = [&] {
    WatchSqliteFiles();
    OnWrite([&wrote] { wrote.store(1); });
    work();
  };
  auto one = [&](int delay) {
    reset();
    wrote.store(0);
    if (runChild(watchedWork, delay) == -1 && (wrote.load() != 0 || (leftWrites && leftWrites()))) ++counts.killedMidWork;
    switch (judge(counts.runs)) {
      case KillOutcome::Before: ++counts.before; break;
      case KillOutcome::After: ++counts.after; break;
      case KillOutcome::Other: break;
    }
    ++counts.runs;
  };
  for (int run = 0; run < runs; ++run) one(killDelay(random, run, runs, duration));
  // Aimed runs: the state before is left by a kill early in the work, the state after by one at
  // its end, and a kill in the middle by one anywhere between its first write and its end; a
  // kill that lands after the end proves nothing about the middle, so the early aim moves
  // towards the start each time the state before stays missing.
  double early = 0.5;
  while (counts.runs < most && (counts.before == 0 || counts.after == 0 || counts.killedMidWork == 0)) {
    if (counts.before == 0) {
      one(int(random.bounded(early * duration)));
      early = std::max(0.02, early * 0.8);
    } else if (counts.after == 0) {
      one(int(duration * (0.9 + random.bounded(1.0))));
    } else {
      one(int(random.bounded(double(duration))));
    }
  }
  return counts;
}

void ExpectBothStates(const KillCounts& counts, const char* what) {
  std::cout << what << " killed " << counts.runs << " times (" << counts.killedMidWork
            << " after its first write and before its end): " << counts.before << " left the state before, " << counts.after
            << " the state after\n";
  EXPECT_GT(counts.before, 0) << what << ": no kill left the state before the work";
  EXPECT_GT(counts.after, 0) << what << ": no kill left the state after the work";
  EXPECT_GT(counts.killedMidWork, 0) << what << ": no kill stopped the child after its first write and before its end";
}
