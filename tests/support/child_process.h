#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include <sys/types.h>

#include "tests/support/modal_watchdog.h"

class QRandomGenerator;

// Child processes of a test: this test program started again (exec) with the filter
// ChildWork.Run, running one work registered under its name, in the test's current folder and
// data folder. A child shares nothing with its parent but the files: its own Qt, its own SQLite
// and its own locks, as a second seat of the office has.

// A work a child runs, registered under `name` (one per program: a second of the same name ends
// the program at its start). Define it at namespace scope: the child finds it by name before
// any test runs. It gets the texts its parent gave; it fails as a test does (an assertion) or
// throws; its end is the child's end.
class ChildWork {
 public:
  using Work = std::function<void(const QStringList& args)>;
  ChildWork(const char* name, Work work);
  const char* name() const { return name_; }

 private:
  const char* name_;
};

// Inside a child: tells the parent `bytes` (its Child::Hear reads them); waits for the next `n`
// bytes its parent says (fewer when the parent ended its side, Child::EndSaying); whether the
// parent said something or ended its side, without waiting.
void TellParent(const QByteArray& bytes);
QByteArray HearFromParent(int n);
bool ParentSaidOrEnded();

// How a child runs.
struct ChildOptions {
  // The child tells when it first writes to a database file (Child::Wrote), through its own
  // layer over SQLite's files.
  bool watchWrites = false;
  // The child stops right after its `stopAfterWrite`-th write to a database file or its journal
  // (0: never), or, with `stopAfterWriteEnd`, once its first written database file is let down
  // from its write (committed or rolled back): it tells it (Child::Stopped) and waits there to be
  // killed. Either counts as watchWrites.
  int stopAfterWrite = 0;
  bool stopAfterWriteEnd = false;
  // The child tells each of its writes (Child::Writes counts them); counts as watchWrites.
  bool countWrites = false;
  // Added to its environment (name, value).
  QList<QPair<QString, QString>> environment;
};

// A child at work. Every wait is bounded, 120 s on an idle machine unless said otherwise, counted
// as the machine's load goes (TestDeadline): a child that does not come in time is killed with
// every process it started (KillProcessTree), and the test fails, naming the work and what it was
// waited for.
class Child {
 public:
  using Options = ChildOptions;
  Child(const ChildWork& work, const QStringList& args = {}, const ChildOptions& options = ChildOptions());
  ~Child();  // a child still running is killed
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits until the child is at its work (true), or fails the test.
  bool Started();
  // The next `n` bytes the child tells (TellParent); fewer, with the test failed naming `what`,
  // when they do not come (within `mostMs` on an idle machine, 120 s when 0: the child is then
  // killed).
  QByteArray Hear(int n, const char* what, int mostMs = 0);
  // Whatever it told that was not heard yet, once it ended (after Wait).
  QByteArray Rest();
  void Say(const QByteArray& bytes);
  void EndSaying();
  // Kills it with every process it started (KillProcessTree); Wait then reaps it.
  void Kill();
  // Whether it is still running (does not wait): its own process, whoever holds its notes.
  bool Running();
  // Waits for its end, the end of its own process (at most `mostMs` on an idle machine, 120 s
  // when 0): its exit code (1 when an assertion of the work failed, 2 when it threw), or -1 when a
  // signal ended it (Signal()). One that does not end is killed, and the test fails naming `what`.
  int Wait(const char* what = "its end", int mostMs = 0);
  // The signal that ended it, 0 when it exited (after Wait).
  int Signal() const { return signal_; }
  // Whether it wrote to a database file (ChildOptions::watchWrites) before it ended or was killed.
  bool Wrote();
  // Waits until it stopped where its options said (true), or fails the test naming `what` (the
  // child ended first, or did not stop in time and was killed).
  bool Stopped(const char* what);
  // The writes it told so far (ChildOptions::countWrites); all of them after Wait.
  int Writes();
  // From its start at the work to its end, in microseconds (after Wait).
  qint64 WorkMicroseconds() const { return workMicroseconds_; }
  pid_t pid() const { return pid_; }

 private:
  bool readNotes(int timeoutMs);  // whether it read a note (false: none came, or they ended)
  QString name_;
  pid_t pid_ = -1;
  int notes_ = -1;    // what the child's own layer tells: 's' at its work, 'w' at its first write
  int tells_ = -1;    // what the work tells (TellParent)
  int says_ = -1;     // what the parent says (HearFromParent)
  bool started_ = false, wrote_ = false, stopped_ = false, ended_ = false, notesEnded_ = false;
  int writes_ = 0;
  int code_ = -3;
  int signal_ = 0;
  qint64 startedAt_ = 0;
  qint64 workMicroseconds_ = 0;
};

// Runs `work` in a child and kills it: with `delayMicroseconds` < 0 the child runs to its end,
// otherwise it is killed that long after it started its work. Returns the child's exit code
// (Child::Wait), or -1 when it was killed before it ended.
int runChild(const ChildWork& work, const QStringList& args, int delayMicroseconds);
inline int runChild(const ChildWork& work, int delayMicroseconds) { return runChild(work, {}, delayMicroseconds); }

// How long `work` takes in a child, in microseconds (at least 1); the child must end well.
int childDuration(const ChildWork& work, const QStringList& args = {});

// How many writes to database files and journals `work` makes in a child; the child must end well.
int childWrites(const ChildWork& work, const QStringList& args = {});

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
// nothing: what the moments missed is then taken at the events that cannot miss it, however
// the machine runs: a child stopped right after its first write and killed there (a kill in the
// middle; the state before, for a work that writes its result in one step), and a child left to
// its end (the state after). So at most two runs more, and the test asserts all three (see
// ExpectBothStates). A write is one of SQLite's to a database file (the child's own layer over
// SQLite's files tells), or, for a work that writes its files itself, what `leftWrites` finds in
// the folder right after the kill, before `judge` looks.
//
// A kill test too long for one entry of the run is cut into parts (`part`): each takes every
// `count`-th of the moments from the `index`-th, the moments the whole would take (the same seed
// draws them), and the events above for itself, so that each part proves both states alone and
// the parts together kill at every moment the whole does.
struct KillPart {
  int index = 0;
  int count = 1;
};
KillCounts KillUntilBothStates(const ChildWork& work, const QStringList& args, int sample, unsigned seed, int duration,
                               const std::function<void()>& reset, const std::function<KillOutcome(int run)>& judge,
                               const std::function<bool()>& leftWrites = {}, KillPart part = {});

// Kills `work` at its own writes rather than at moments: each child stops right after a chosen
// write and is killed while it waits there, so each kill lands where it was aimed however slowly
// the machine runs. `killRuns(sample)` stops are spread over the `writes` a whole run makes
// (childWrites: the span is cut into equal slices, each run stops at a random write of its own
// slice), and one more stops once its write is over (committed), before the work ends. Every run
// is thus killed after a write and before the work's end. `prepare(run)` puts the files of run
// `run` in place, each run's its own, and returns the child's texts; `judge(run)` tells what the
// kill left (it reports an Other itself). Then the work starts again on what was left, as the next
// start of the program does, in a child of its own with the texts `prepareNext(run)` gives; it
// must end well, and `finished(run)` checks what it left. Up to `atOnce` children work at a time.
KillCounts KillAtWrites(const ChildWork& work, int sample, unsigned seed, int writes,
                        const std::function<QStringList(int run)>& prepare, const std::function<KillOutcome(int run)>& judge,
                        const std::function<QStringList(int run)>& prepareNext, const std::function<void(int run)>& finished,
                        int atOnce = 3);

// The kill test's own assertion: the kills reached the state before and the state after the
// work, and at least one stopped the child in the middle (after its first write).
void ExpectBothStates(const KillCounts& counts, const char* what);

// Called by main() before the tests run: in a child, the case that runs its work.
void RegisterChildWorkCase();
