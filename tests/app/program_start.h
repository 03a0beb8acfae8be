#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "shell/mainform.h"
#include "tests/support/modal_watchdog.h"

// The main window of a program app::runProgram runs once its start is over, or null.
inline TForm_main* StartedMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<TForm_main*>(w); main && main->startupCompleted()) return main;
  return nullptr;
}

// Ends the test program with a failure: the wait for `what` did not come within `deadline`. Nothing
// else would end the program's event loop: the run never waits for what does not come.
[[noreturn]] inline void EndTheProgramWaitingFor(const std::string& what, const TestDeadline& deadline) {
  ADD_FAILURE() << what << " did not come within " << WaitLasted(deadline) << "; the test program is ended";
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(1);
}

// Runs `atWindow` on the window `find` gives once it gives one (looked for at each turn of the
// event loop, every 20 ms), then closes that window, which must end the event loop (its
// QApplication::exec). A window that does not come within `ms`, or a loop still running `endMs`
// after the window was closed (the window refused to close, another window stays open), fails
// the test and ends the test program there (exit code 1), naming what was waited for. Both
// waits are scaled to the machine's load as it goes (TestDeadline).
struct WindowWait {
  std::function<QWidget*()> find;
  std::function<void(QWidget*)> atWindow;
  std::string what;
  int endMs;
  TestDeadline deadline;
  std::unique_ptr<TestDeadline> end;  // from the window's close
  bool over = false;                  // the event loop ended: a step still due does nothing
  QMetaObject::Connection quit;
};

// One look of WhenWindowCame, and the next one planned while the loop runs.
inline void WindowWaitStep(const std::shared_ptr<WindowWait>& wait) {
  if (wait->over) return;
  if (!wait->end) {
    if (QWidget* window = wait->find()) {
      wait->atWindow(window);
      wait->end = std::make_unique<TestDeadline>(wait->endMs);
      window->close();
    } else if (wait->deadline.Passed()) {
      EndTheProgramWaitingFor(wait->what, wait->deadline);
    }
  } else if (wait->end->Passed()) {
    EndTheProgramWaitingFor("the end of the program once " + wait->what + " was closed", *wait->end);
  }
  QTimer::singleShot(20, [wait] { WindowWaitStep(wait); });
}

inline void WhenWindowCame(std::function<QWidget*()> find, std::function<void(QWidget*)> atWindow, std::string what, int ms,
                           int endMs) {
  auto wait = std::make_shared<WindowWait>(WindowWait{std::move(find), std::move(atWindow), std::move(what), endMs, TestDeadline(ms), nullptr, false, {}});
  wait->quit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [wait] {
    wait->over = true;
    QObject::disconnect(wait->quit);
  });
  QTimer::singleShot(0, [wait] { WindowWaitStep(wait); });
  QApplication::setQuitOnLastWindowClosed(true);
}

// Runs `atMainWindow` once the program app::runProgram is about to run has finished its start,
// then closes the main window, which ends the program (WhenWindowCame: a start that does not
// finish within `ms`, or a program that does not end within `endMs` once its main window was
// closed, fails the test and ends the test program).
inline void WhenProgramStarted(std::function<void(TForm_main*)> atMainWindow, int ms = 60000, int endMs = 60000) {
  WhenWindowCame([]() -> QWidget* { return StartedMainWindow(); },
                 [atMainWindow](QWidget* main) { atMainWindow(static_cast<TForm_main*>(main)); },
                 "the main window of the started program", ms, endMs);
}
