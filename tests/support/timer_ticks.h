#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include "tests/support/modal_watchdog.h"

// Counts the timer events `target` has handled while this lives. A case that lets a widget's own
// timer work (a drag scrolling the rows) waits for a number of its ticks, never for a time: a
// loaded machine delivers fewer ticks in any given time.
class TimerTicks : public QObject {
 public:
  explicit TimerTicks(QObject* target) : target_(target) { target->installEventFilter(this); }
  ~TimerTicks() override {
    if (target_) target_->removeEventFilter(this);
  }
  int count() const { return count_; }
  // Handles events until `n` ticks have come in all; false when they did not within `ms` (on an
  // idle machine, counted as the machine's load goes: TestDeadline). Once this returns each tick counted was handled.
  bool waitFor(int n, int ms = 10000) {
    return HandleEventsUntil([this, n] { return count_ >= n; }, ms);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == target_ && event->type() == QEvent::Timer) ++count_;
    return false;
  }

 private:
  QPointer<QObject> target_;
  int count_ = 0;
};
