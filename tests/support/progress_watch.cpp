#include "tests/support/progress_watch.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

ProgressWindowWatch::ProgressWindowWatch(const QString& objectName, const QString& picture)
    : name_(objectName), picture_(picture) {
  started_.start();
  qApp->installEventFilter(this);
}

ProgressWindowWatch::~ProgressWindowWatch() { qApp->removeEventFilter(this); }

bool ProgressWindowWatch::eventFilter(QObject* watched, QEvent* event) {
  auto* d = qobject_cast<QProgressDialog*>(watched);
  if (event->type() != QEvent::Show || !d || d->objectName() != name_) return false;
  if (seenAfter < 0) {
    seenAfter = started_.elapsed();
    if (QPushButton* cancel = d->findChild<QPushButton*>()) cancelCaption = cancel->text();
  }
  if (QProgressBar* bar = d->findChild<QProgressBar*>(); bar && !bar->property("watched").toBool()) {
    bar->setProperty("watched", true);
    connect(bar, &QProgressBar::valueChanged, this, [this, d, bar](int value) {
      const QString text = d->labelText().section(QLatin1Char('\n'), 0, -2);
      if (texts.isEmpty() || texts.last() != text) {
        texts << text;
        values << -1;
      }
      const int thousandths = bar->maximum() > 0 ? int(qint64(value) * 1000 / bar->maximum()) : -1;
      if (thousandths != values.last()) values << thousandths;
      if (!picture_.isEmpty() && !pictureSaved && thousandths >= 250 && d->isVisible()) pictureSaved = d->grab().save(picture_);
    });
  }
  return false;
}

bool ProgressWindowWatch::moved() const {
  int rises = 0;
  for (int i = 1; i < values.size(); ++i) {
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
