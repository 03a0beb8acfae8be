#include "tests/support/modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <gtest/gtest.h>

ModalWatchdog::ModalWatchdog(int timeoutMs, QObject* parent) : QObject(parent), timeoutMs_(timeoutMs) {
  timer_.setInterval(qMax(10, timeoutMs / 10));
  connect(&timer_, &QTimer::timeout, this, [this] { check(); });
  timer_.start();
}

void ModalWatchdog::check() {
  QWidget* modal = QApplication::activeModalWidget();
  // What a progress window shows now: a change means its work is moving.
  QString progress;
  if (auto* bar = qobject_cast<QProgressDialog*>(modal))
    progress = QString::number(bar->value()) + QLatin1Char('/') + QString::number(bar->maximum()) + QLatin1Char(' ') + bar->labelText();
  if (modal != watched_ || progress != lastProgress_) {
    watched_ = modal;
    lastProgress_ = progress;
    since_.start();
    return;
  }
  if (!modal || since_.elapsed() < timeoutMs_) return;
  ADD_FAILURE() << "modal window " << modal->metaObject()->className() << " \""
                << modal->windowTitle().toStdString() << "\" (" << modal->objectName().toStdString()
                << ") stayed open " << timeoutMs_ << " ms with nobody to close it; it was closed";
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
  watched_ = nullptr;
}

int ScaledTestWaitMs(int ms) {
  const int modalWait = qEnvironmentVariableIntValue("TEST_MODAL_WAIT_MS");
  return modalWait > 0 ? int(qint64(ms) * modalWait / 10000) : ms;
}
