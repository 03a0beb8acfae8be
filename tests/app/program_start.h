#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "shell/mainform.h"
#include "tests/support/modal_watchdog.h"

// The main window of a program app::runProgram runs once its start is over, or null.
inline TForm_main* StartedMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<TForm_main*>(w); main && main->startupCompleted()) return main;
  return nullptr;
}

// Runs `atMainWindow` once the program app::runProgram is about to run has finished its start
// (looked for at each turn of its event loop), then closes the main window, which ends the
// program. A start that does not finish within `ms` (scaled to the machine's load,
// ScaledTestWaitMs) fails the test and ends the test program there (exit code 1), as nothing
// else would end the program's event loop: the run never waits for a window that does not come.
inline void WhenProgramStarted(std::function<void(TForm_main*)> atMainWindow, int ms = 60000) {
  auto waited = std::make_shared<QElapsedTimer>();
  auto step = std::make_shared<std::function<void()>>();
  *step = [step, waited, atMainWindow, ms] {
    if (TForm_main* main = StartedMainWindow()) {
      atMainWindow(main);
      main->close();
      return;
    }
    const int most = ScaledTestWaitMs(ms);
    if (waited->elapsed() > most) {
      ADD_FAILURE() << "the program did not finish its start within " << most << " ms; the test program is ended";
      std::fflush(stdout);
      std::fflush(stderr);
      std::_Exit(1);
    }
    QTimer::singleShot(20, *step);
  };
  waited->start();
  QTimer::singleShot(0, *step);
  QApplication::setQuitOnLastWindowClosed(true);
}
