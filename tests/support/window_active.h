#pragma once

#include <QTest>
#include <QWidget>

#include "tests/support/modal_watchdog.h"

// Waits until `window` is the active window (QTest's wait for it, in steps each bounded by what is
// left of `ms` on an idle machine at the load of now: TestDeadline); false when it did not become
// active in time.
inline bool WindowActiveWithin(QWidget* window, int ms = 5000) {
  return WaitInSteps(ms, [window](int stepMs) { return QTest::qWaitForWindowActive(window, stepMs); });
}
