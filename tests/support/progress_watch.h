#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Watches for the progress window named `objectName` (a QProgressDialog that long work in this
// thread shows) from the moment it is made: when it first shows (milliseconds after the watch
// began, or after restart()), every value its bar is set to with the text it then shows, and the
// caption of its button. When `picture` is given, a picture of the window is saved there once
// its bar has passed a quarter.
class ProgressWindowWatch : public QObject {
 public:
  explicit ProgressWindowWatch(const QString& objectName, const QString& picture = QString());
  ~ProgressWindowWatch() override;
  // Starts the clock again (the moment the command was given).
  void restart() { started_.start(); }

  qint64 seenAfter = -1;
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
  QString name_, picture_;
  QElapsedTimer started_;
};
