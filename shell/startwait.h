#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QProgressDialog;

// The window a start shows while it waits: for another seat that holds the database (a long
// save, a restore, an initialisation or a clean-up) or for the check of the whole database
// after an unclean end. It appears once one wait has lasted half a second, says what the
// program waits for, and offers 取消; it goes when the object goes.
//
// The same window shows long work on the whole file that the operator started (a backup, a
// restore): made with its own object name and a shorter delay, its bar moves with the bytes or
// pages done (Moved) and 取消 stops the work where stopping is safe.
class TStartWait {
 public:
  TStartWait() = default;
  TStartWait(const char* objectName, int showAfterMs) : name_(objectName), showAfterMs_(showAfterMs) {}
  // Progress only: the window offers no 取消, and neither Esc nor its frame closes it.
  enum Stop { MayCancel, ProgressOnly };
  TStartWait(const char* objectName, int showAfterMs, Stop stop)
      : name_(objectName), showAfterMs_(showAfterMs), cancellable_(stop == MayCancel) {}
  ~TStartWait();
  TStartWait(const TStartWait&) = delete;
  TStartWait& operator=(const TStartWait&) = delete;

  // How soon the window of work known to be long (a check of the whole file, a backup, a
  // restore) shows.
  static constexpr int kWorkShowsAfterMs = 200;
  // One turn of a wait that has lasted `waitedMs` so far: shows the window with `text` from
  // half a second on (or `showAfterMs`, when given) and lets it paint and take the operator's
  // click. False once the operator chose 取消 (then every later turn is false too).
  bool Tick(const QString& text, qint64 waitedMs, int showAfterMs = -1);
  // One turn of long work that has taken `workedMs` so far (the window from kWorkShowsAfterMs
  // on). While a wait for another seat goes on (one told within the last kWaitWordsHoldMs),
  // the window keeps the wait's words and only turns: the same connection may read its files
  // on every try at the lock, and the operator must read what the start waits for, not the
  // two texts by turns. False once the operator chose 取消.
  bool Work(const QString& text, qint64 workedMs);
  static constexpr int kWaitWordsHoldMs = 250;
  // How far the work is: the bar shows `done` of `total` from the next Tick on (a bar without
  // an end while nothing was told).
  void Moved(qint64 done, qint64 total);
  // Work with its own text and clock: one Tick of `text` after Moved(done, total). False once
  // the operator chose 取消.
  bool Progress(const QString& text, qint64 done, qint64 total);
  // Words of the work now under way, shown instead of the words each turn passes (a wait's words
  // still come first); empty: the turns' own words again.
  void SetWorkWords(const QString& text) { workWords_ = text; }
  bool Cancelled() const { return cancelled_; }
  // The window while it is shown (tests find it so); null before.
  QProgressDialog* Window() const { return dialog_; }

  // The texts of the waits.
  static QString BusyText();
  static QString ExclusiveText();
  static QString WriteWaitText();  // a save waiting for another seat's write
  static QString WholeCheckText();  // after a run that did not end cleanly
  static QString CheckText();       // the start's own check of what it reads
  static QString LogModeText();

 private:
  const char* name_ = "StartWait";
  int showAfterMs_ = 500;
  bool cancellable_ = true;
  QElapsedTimer started_;
  qint64 done_ = -1, total_ = 0;
  QProgressDialog* dialog_ = nullptr;
  bool cancelled_ = false;
  QElapsedTimer lastEvents_;
  QElapsedTimer waitTold_;  // since a wait was last told
  QString workWords_;
  bool turn(const QString& text, qint64 ms, int showAfterMs, bool wait);
};

// While it lives, the steps of a database upgrade run inside the work `wait` shows (a start's
// check, a backup's or restore's pass over the file) tell their words to that window, which the
// work already turns, instead of opening a progress window of their own over it.
// A window whose work names its own stages (a backup's, a restore's) keeps its words.
class TUpgradeWordsShownBy {
 public:
  enum Words { UpgradesWords, WorksOwnWords };
  explicit TUpgradeWordsShownBy(TStartWait& wait, Words words = UpgradesWords);
  ~TUpgradeWordsShownBy();
  TUpgradeWordsShownBy(const TUpgradeWordsShownBy&) = delete;
  TUpgradeWordsShownBy& operator=(const TUpgradeWordsShownBy&) = delete;

 private:
  TStartWait& wait_;
  std::function<void(const QString&)> previous_;
};
