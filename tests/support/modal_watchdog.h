#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The wait of a test for something slow, `ms` on a build of normal speed, scaled as the modal
// windows' wait: TEST_MODAL_WAIT_MS over its usual 10 s (a sanitized build sets it four times
// as long, and every wait grows with it). `ms` when the variable is not set.
int ScaledTestWaitMs(int ms);

// Turns a modal window that nobody closes into a test failure instead of a hung test run.
// Dialogs shown through the program's seams are answered by ScriptedUi; this catches the
// rest (a QMessageBox or QFileDialog opened directly, a modal window a test forgot). A
// modal window still active after `timeoutMs` fails the current test, names the window
// and is closed. A progress window whose bar or text still moves is at work, not forgotten: its
// time counts from its last move. main() keeps one for every test program.
class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(int timeoutMs, QObject* parent = nullptr);

 private:
  void check();

  int timeoutMs_;
  QTimer timer_;
  QPointer<QWidget> watched_;
  QElapsedTimer since_;
  QString lastProgress_;
};
