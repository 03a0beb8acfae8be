/*
 * Watches every event of the application for the progress dialog named `name_`. On its Show it
 * notes the first appearance and the button's caption, starts counting SQLite's bytes, and hooks
 * its bar once (marked by the "watched" property) to log each value and each new text. The 1 ms
 * timer calls turned() at each loop turn to keep the largest read between turns. Hide or Destroy
 * stops that count, and moved() and valuesText() read the log afterwards.
 */
#include "tests/support/progress_watch.h"
#include "tests/support/shots.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include "platform/data/sqlitebackend.h"

ProgressWindowWatch::ProgressWindowWatch(const QString& objectName, const QString& picture)
    : name_(objectName), picture_(picture), turns_(new QTimer(this)) {
  restart();
  qApp->installEventFilter(this);
  // Fires at each turn of the event loop (the work turns it as it tells its window).
  turns_->setInterval(1);
  connect(turns_, &QTimer::timeout, this, [this] { turned(); });
  turns_->start();
}

ProgressWindowWatch::~ProgressWindowWatch() { qApp->removeEventFilter(this); }

void ProgressWindowWatch::restart() { started_.start(); }

void ProgressWindowWatch::turned() {
  if (readAtLastTurn_ < 0) return;
  const qint64 now = SqliteBytesReadSoFar();
  // E.g. 40000 bytes at the last turn and 90000 now keep 50000 if it is the most so far.
  mostReadFrozen = std::max(mostReadFrozen, now - readAtLastTurn_);
  readAtLastTurn_ = now;
}

bool ProgressWindowWatch::eventFilter(QObject* watched, QEvent* event) {
  auto* d = qobject_cast<QProgressDialog*>(watched);
  if (!d || d->objectName() != name_) return false;
  // The window going away ends a stretch of work it showed.
  if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy) {
    turned();
    // Turns are ignored until the window shows again.
    readAtLastTurn_ = -1;
    return false;
  }
  if (event->type() != QEvent::Show) return false;
  if (seenAfter < 0) {
    seenAfter = started_.elapsed();
    if (QPushButton* cancel = d->findChild<QPushButton*>()) cancelCaption = cancel->text();
  }
  readAtLastTurn_ = SqliteBytesReadSoFar();
  if (QProgressBar* bar = d->findChild<QProgressBar*>(); bar && !bar->property("watched").toBool()) {
    bar->setProperty("watched", true);
    connect(bar, &QProgressBar::valueChanged, this, [this, d, bar](int value) {
      // Drops the last line: "Saving\n0:03" gives "Saving".
      const QString text = d->labelText().section(QLatin1Char('\n'), 0, -2);
      if (texts.isEmpty() || texts.last() != text) {
        texts << text;
        values << -1;
      }
      // E.g. value 30 of maximum 120 gives 250, the quarter at which the picture is taken; a bar
      // without a maximum logs -1.
      const int thousandths = bar->maximum() > 0 ? int(qint64(value) * 1000 / bar->maximum()) : -1;
      if (thousandths != values.last()) values << thousandths;
      if (!picture_.isEmpty() && !pictureSaved && thousandths >= 250 && d->isVisible()) pictureSaved = SaveShot(d->grab(), picture_);
    });
  }
  return false;
}

bool ProgressWindowWatch::moved() const {
  int rises = 0;
  for (int i = 1; i < values.size(); ++i) {
    // A -1 starts a new text, so a drop across it is no fall.
    if (values[i - 1] < 0 || values[i] < 0) continue;
    if (values[i] < values[i - 1]) return false;
    ++rises;
  }
  return rises >= 2;
}

std::string ProgressWindowWatch::valuesText() const {
  QStringList out;
  for (const int v : values) out << QString::number(v);
  return out.join(QLatin1Char(' ')).toStdString();
}
