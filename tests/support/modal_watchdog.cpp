#include "tests/support/modal_watchdog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

ModalWatchdog::ModalWatchdog(int timeoutMs, QObject* parent) : QObject(parent), timeoutMs_(timeoutMs) {
  timer_.setInterval(qMax(10, timeoutMs / 10));
  connect(&timer_, &QTimer::timeout, this, [this] { check(); });
  // The time a window waits with nobody to close it is the time the event loop waits with
  // nothing to do; while a test's own code works in it (another seat started and waited for, a
  // long step) the window is not forgotten, however slowly that goes.
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { idleSince_.start(); });
    connect(loop, &QAbstractEventDispatcher::awake, this, [this] {
      if (!idleSince_.isValid()) return;
      idleMs_ += idleSince_.elapsed();
      idleSince_.invalidate();
    });
  }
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
    idleMs_ = 0;
    return;
  }
  const int wait = ScaledTestWaitMs(timeoutMs_);
  if (!modal || idleMs_ < wait) return;
  ADD_FAILURE() << "modal window " << modal->metaObject()->className() << " \""
                << modal->windowTitle().toStdString() << "\" (" << modal->objectName().toStdString()
                << ") stayed open " << idleMs_ << " ms with nothing to do and nobody to close it (the wait: " << wait
                << " ms); it was closed";
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
  watched_ = nullptr;
}

int ScaledTestWaitMs(int ms) {
  const int modalWait = qEnvironmentVariableIntValue("TEST_MODAL_WAIT_MS");
  qint64 scaled = modalWait > 0 ? qint64(ms) * modalWait / 10000 : ms;
  double load = 0;
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  if (getloadavg(&load, 1) == 1 && cores > 0 && load > cores) scaled = qint64(double(scaled) * std::min(load / double(cores), 16.0));
  return int(std::min<qint64>(scaled, 3600000));
}
