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

class Alarm {
 public:
  static Alarm& Instance() {
    static Alarm* alarm = new Alarm;  // never freed: its thread lives as long as the process
    return *alarm;
  }
  void Arm(unsigned seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    deadline_ = seconds ? std::make_unique<TestDeadline>(int(seconds * 1000)) : nullptr;
    ++armed_;
    changed_.notify_all();
  }

 private:
  Alarm() { std::thread([this] { watch(); }).detach(); }
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (!deadline_) {
        changed_.wait(lock);
        continue;
      }
      if (deadline_->Passed()) {
        if (deadline_->CutAtTimeLimit())
          std::fprintf(stderr, "the time cap of %d ms (on an idle machine) was %s\n", deadline_->ms(), kCutAtTestTimeLimit);
        deadline_.reset();
        ::kill(::getpid(), SIGALRM);
        continue;
      }
      const unsigned armed = armed_;
      changed_.wait_for(lock, std::chrono::milliseconds(deadline_->LeftMs(200)), [&] { return armed_ != armed; });
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<TestDeadline> deadline_;
  unsigned armed_ = 0;
};

}  // namespace

namespace LoadAlarm {
void Arm(unsigned seconds) { Alarm::Instance().Arm(seconds); }
}  // namespace LoadAlarm
