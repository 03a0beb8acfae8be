#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "tests/support/modal_watchdog.h"

// Handles events until every call the program queued before this one has run (a call queued now
// runs after each queued before it: a notice shown once a box is left, a window's first layout,
// a focus moved on at the next turn of the loop), and for at least `atLeastMs` milliseconds.
// False when the queued calls did not run within 20 s (on an idle machine, counted as its load goes).
inline bool HandleQueuedCalls(int atLeastMs = 0) {
  auto ran = std::make_shared<bool>(false);
  QTimer::singleShot(0, QCoreApplication::instance(), [ran] { *ran = true; });
  QElapsedTimer t;
  t.start();
  HandleEventsUntil([&ran] { return *ran; }, 20000, 10);
  // (A pace, not a wait: the caller's few milliseconds of events.)
  if (t.elapsed() < atLeastMs) HandleEventsFor(int(atLeastMs - t.elapsed()));
  return *ran;
}
