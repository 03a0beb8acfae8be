#pragma once

#include <QElapsedTimer>
#include <QString>

class QProgressDialog;

// The window a start shows while it waits: for another seat that holds the database (a long
// save, a restore, an initialisation or a clean-up) or for the check of the whole database
// after an unclean end. It appears once one wait has lasted half a second, says what the
// program waits for, and offers 取消; it goes when the object goes.
class TStartWait {
 public:
  TStartWait() = default;
  ~TStartWait();
  TStartWait(const TStartWait&) = delete;
  TStartWait& operator=(const TStartWait&) = delete;

  // One turn of a wait that has lasted `waitedMs` so far: shows the window with `text` from
  // half a second on and lets it paint and take the operator's click. False once the operator
  // chose 取消 (then every later turn is false too).
  bool Tick(const QString& text, qint64 waitedMs);
  bool Cancelled() const { return cancelled_; }
  // The window while it is shown (tests find it so); null before.
  QProgressDialog* Window() const { return dialog_; }

  // The texts of the waits.
  static QString BusyText();
  static QString ExclusiveText();
  static QString WholeCheckText();

 private:
  QProgressDialog* dialog_ = nullptr;
  bool cancelled_ = false;
  QElapsedTimer lastEvents_;
};
