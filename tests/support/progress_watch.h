#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Watches for the progress window named `objectName` (a QProgressDialog that long work in this
// thread shows) from the moment it is made: when it first shows (milliseconds after the watch
// began, or after restart()), every value its bar is set to with the text it then shows, and the
// caption of its button. When `picture` is given, a picture of the window is saved there once
// its bar has passed a quarter.
//
// Whether the window stays alive while it shows (paints, takes a click) is told in the bytes this
// process read while the event loop did not turn: a pass over the file run without turning it
// reads the whole file meanwhile, while a window that turns every few hundredths of a second
// sees a small part of it between two turns, however fast or loaded the machine is.
class ProgressWindowWatch : public QObject {
 public:
  explicit ProgressWindowWatch(const QString& objectName, const QString& picture = QString());
  ~ProgressWindowWatch() override;
  // Starts the clock again (the moment the command was given).
  void restart();

  qint64 seenAfter = -1;
  qint64 mostReadFrozen = 0;  // the most bytes read between two turns of the event loop while it showed
  QList<int> values;  // in thousandths of the bar; -1 where a new text starts the bar again
  QStringList texts;  // each text (without its clock line) once, in order
  QString cancelCaption;
  bool pictureSaved = false;
  // The bar went up at least twice and never back within one text.
  bool moved() const;
  // The values as one line, for a failure's message.
  std::string valuesText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A turn of the event loop: the bytes read since the last one (or the window's showing).
  void turned();

  QString name_, picture_;
  QElapsedTimer started_;
  QTimer* turns_;
  qint64 readAtLastTurn_ = -1;  // -1: no window shown
};
