#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// The scale of a test's wait at this moment: TEST_MODAL_WAIT_MS over its usual 10 s (a sanitized
// build sets it four times as long, and every wait grows with it), times the machine's load now
// (its runnable processes per core, over the last minute, when more than one: each gets that much
// less of a core; at most 16). A wait reads it anew at each of its looks (TestDeadline), never once
// at its start.
double TestWaitScale();

// The real milliseconds left of this process's time limit (TEST_TIMEOUT_S: the seconds ctest
// gives each test, which the scripts running ctest set to the --timeout they give it; no limit
// where it is not set), counted from the process's start, less a reserve for what follows a wait
// that did not come (its child killed and reaped, the failure written). However long the load
// makes a wait, it ends by then: the test kills what it waited for and fails naming it, rather
// than being cut by ctest with nothing said. Zero or less once that time is spent.
qint64 TestTimeLeftMs();
// What a failure says of a wait its time limit ended.
extern const char kCutAtTestTimeLimit[];

// A wait of `ms` on an idle machine of normal speed, counted as the machine goes: each moment of
// it counts for less the busier the machine is at that moment (TestWaitScale, read anew at each
// look), so a load that grows during the wait lengthens what is left of it, and one that falls
// shortens what is left, never what was already waited. However the load goes, it passes once
// `ms` at the load's scale at its most (16, times TEST_MODAL_WAIT_MS's scale; an hour at most) went by,
// and at the process's time limit at the latest (TestTimeLeftMs).
class TestDeadline {
 public:
  explicit TestDeadline(int ms);
  // The same, with the scale, the clock (milliseconds) and the longest wait given: for the
  // deadline's own test.
  TestDeadline(int ms, std::function<double()> scale, std::function<qint64()> clockMs, qint64 longestMs);

  // Whether the wait is over (counts the time since the last look at the scale of now).
  bool Passed();
  // The real time left at the scale of now, at least 1 ms until it passed, at most `slice`: the
  // bound of one step of a wait, after which it looks again.
  int LeftMs(int slice = 1000);
  // What it waits on an idle machine, and the real time since it began.
  int ms() const { return ms_; }
  qint64 WaitedMs() const { return clock_() - start_; }
  // Whether its end is the process's time limit (TestTimeLeftMs) rather than its own, and it passed.
  bool CutAtTimeLimit() const { return atTimeLimit_ && lastLook_ - start_ >= longest_ && counted_ < ms_; }

 private:
  int ms_;
  std::function<double()> scale_;
  std::function<qint64()> clock_;
  qint64 start_ = 0, lastLook_ = 0, longest_ = 0;
  double counted_ = 0;  // the idle machine's milliseconds waited so far
  double lastScale_ = 1;
  bool atTimeLimit_ = false;  // longest_ is what was left of the process's time limit
};

// How a wait that did not come lasted, for its failure: the real time, what it was to wait on an
// idle machine, and whether the process's time limit ended it.
std::string WaitLasted(const TestDeadline& deadline);

// A wait in steps for something that comes by itself (another process's doing, a thread's, the
// program's at a later turn of its event loop): `step` is given the real time its one step may
// take (what is left of `deadline` at the load of now, at most `sliceMs`) and says whether what
// was waited for came; the steps go on until it came or the deadline passed. True when it came.
// Each step is bounded anew, so a load that comes during the wait lengthens what is left of it.
bool WaitInSteps(TestDeadline& deadline, const std::function<bool(int stepMs)>& step, int sliceMs = 1000);
inline bool WaitInSteps(int ms, const std::function<bool(int stepMs)>& step, int sliceMs = 1000) {
  TestDeadline deadline(ms);
  return WaitInSteps(deadline, step, sliceMs);
}

// Handles events (`sliceMs` at a time) until `done` holds; false when it did not within
// `deadline` (`ms` on an idle machine, counted as TestDeadline counts). For what the program does
// at a later turn of its event loop: a window that closes itself once its work is over (a
// progress window), a list read in idle time, a widget's timer.
bool HandleEventsUntil(const std::function<bool()>& done, TestDeadline& deadline, int sliceMs = 20);
inline bool HandleEventsUntil(const std::function<bool()>& done, int ms = 20000, int sliceMs = 20) {
  TestDeadline deadline(ms);
  return HandleEventsUntil(done, deadline, sliceMs);
}

// One turn of the event loop: handles the events there are, or sleeps until one comes, at most
// `ms` milliseconds. It never spins: the loop waits as the program's own loop waits.
void HandleEventsWaiting(int ms);
// Handles events for `ms` milliseconds, sleeping while there are none: a pace, not a wait (the
// time between two clicks that must not make a double click, a pause between two looks).
void HandleEventsFor(int ms);

// Looks at `done` every `pauseUs` microseconds, handling no events, until it holds; false when it
// did not within `deadline` (`ms` as above). For what another process or thread does: a mark it
// leaves, a file it writes, its end.
bool PollUntil(const std::function<bool()>& done, TestDeadline& deadline, int pauseUs = 1000);
inline bool PollUntil(const std::function<bool()>& done, int ms, int pauseUs = 1000) {
  TestDeadline deadline(ms);
  return PollUntil(done, deadline, pauseUs);
}

// Turns a modal window that nobody closes into a test failure instead of a hung test run.
// Dialogs shown through the program's seams are answered by ScriptedUi; this catches the
// rest (a QMessageBox or QFileDialog opened directly, a modal window a test forgot). A modal
// window still active once the event loop has waited `timeoutMs` with nothing to do (each moment
// scaled to the load of the machine then, as TestDeadline counts) since the test's own code last
// took a step of a wait (WaitInSteps and the waits made of it) fails the current test, names the
// window and is closed: the time the test's own code works in it does not count, nor the moments
// a test driving the window waits for what it sent. Only the steps of the program's windows'
// thread count, and not for a window already open when the running test started: a thread's
// wait, or the waits of the tests after the one that left a window open, keep no window open
// (main() tells the watchdog each test's start, NoteTestStart). A progress
// window whose bar or text still moves is at work, not forgotten: its time counts from its last
// move. main() keeps one for every test program.
class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(int timeoutMs, QObject* parent = nullptr);

 private:
  void check();

  int timeoutMs_;
  QTimer timer_;
  QPointer<QWidget> watched_;
  QElapsedTimer idleSince_;  // since the event loop began to wait, while it waits
  qint64 idleMs_ = 0;        // the time the loop waited with nothing to do while this window was active
  qint64 idleUncounted_ = 0; // the part of it not yet scaled to the load (at the next look)
  double idleCounted_ = 0;   // the same, in an idle machine's time (TestWaitScale at each look)
  QString lastProgress_;
  quint64 lastTestSteps_ = 0;  // the steps of the tests' own waits at the last look
};

// A test, by its full name, starts: a modal window active now was left open before it.
void NoteTestStart(const std::string& test);
