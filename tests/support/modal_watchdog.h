#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The wait of a test for something slow, `ms` on an idle machine and a build of normal speed,
// scaled as the modal windows' wait: by TEST_MODAL_WAIT_MS over its usual 10 s (a sanitized build
// sets it four times as long, and every wait grows with it), and by the load of the machine now
// (its runnable processes per core, over the last minute, when more than one: each gets that
// much less of a core).
int ScaledTestWaitMs(int ms);

// Turns a modal window that nobody closes into a test failure instead of a hung test run.
// Dialogs shown through the program's seams are answered by ScriptedUi; this catches the
// rest (a QMessageBox or QFileDialog opened directly, a modal window a test forgot). A modal
// window still active once the event loop has waited `timeoutMs` (scaled: ScaledTestWaitMs) with
// nothing to do fails the current test, names the window and is closed: the time the test's own
// code works in it does not count. A progress window whose bar or text still moves is at work,
// not forgotten: its time counts from its last move. main() keeps one for every test program.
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
  QString lastProgress_;
};
