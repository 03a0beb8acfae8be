#include "tests/support/load_alarm.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "tests/support/modal_watchdog.h"

namespace {

// A loop that caps each of thousands of short steps (a damaged copy a few milliseconds long) sets
// and lifts the cap at every step: Arm only notes what was asked, and the watcher takes it up at
// its next look, at most 200 ms later, so a step costs neither a deadline of its own (the load and
// the cores read) nor a wake of the watcher. Only a watcher asleep without a cap is woken.
class Alarm {
 public:
  static Alarm& Instance() {
    static Alarm* alarm = new Alarm;  // never freed: its thread lives as long as the process
    return *alarm;
  }
  void Arm(unsigned seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    asked_ = seconds;
    ++armed_;
    if (asleep_) changed_.notify_one();
  }

 private:
  Alarm() { std::thread([this] { watch(); }).detach(); }
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    unsigned seen = 0;
    for (;;) {
      bool fresh = false;
      if (armed_ != seen) {
        // Counted from this look: a cap runs out at most a look's 200 ms after its time.
        seen = armed_;
        deadline_ = asked_ ? std::make_unique<TestDeadline>(int(asked_ * 1000)) : nullptr;
        fresh = true;
      }
      if (deadline_) {
        if (deadline_->Passed()) {
          if (deadline_->CutAtTimeLimit())
            std::fprintf(stderr, "the time cap of %d ms (on an idle machine) was %s\n", deadline_->ms(), kCutAtTestTimeLimit);
          deadline_.reset();
          ::kill(::getpid(), SIGALRM);
          continue;
        }
        changed_.wait_for(lock, std::chrono::milliseconds(deadline_->LeftMs(200)));
      } else if (fresh) {
        // Just lifted: the next cap may come at once (the next step of a loop); look again soon.
        changed_.wait_for(lock, std::chrono::milliseconds(200));
      } else {
        // No cap asked since the last look: sleep until one is.
        asleep_ = true;
        changed_.wait(lock, [&] { return armed_ != seen; });
        asleep_ = false;
      }
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<TestDeadline> deadline_;
  unsigned asked_ = 0;
  unsigned armed_ = 0;
  bool asleep_ = false;
};

}  // namespace

namespace LoadAlarm {
void Arm(unsigned seconds) { Alarm::Instance().Arm(seconds); }
}  // namespace LoadAlarm
