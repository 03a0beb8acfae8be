#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "platform/data/dataset.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/queued_calls.h"

// Handles events until `done` holds; false when it did not within `ms` (scaled to the machine's
// load, ScaledTestWaitMs). For what the program does at a later turn of its event loop: a window
// that closes itself once its work is over (a progress window), a list read in idle time.
inline bool HandleEventsUntil(const std::function<bool()>& done, int ms = 20000) {
  const int most = ScaledTestWaitMs(ms);
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > most) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// The open datasets of every window and of `owners` (the data modules) that still read rows in
// idle time.
inline int DataSetsReading(std::initializer_list<QObject*> owners = {}) {
  QList<QObject*> roots;
  for (QWidget* w : QApplication::topLevelWidgets()) roots << w;
  for (QObject* o : owners)
    if (o) roots << o;
  int reading = 0;
  for (QObject* root : roots)
    for (TDataSet* d : root->findChildren<TDataSet*>())
      if (d->Active() && !d->AllRead()) ++reading;
  return reading;
}

// Lets a window's lists come as the clerk sees them once it opened or a search ran: the calls the
// program queued run, every open dataset of the windows and of `owners` reads the rest of its rows
// in idle time, and the notice that all were read (queued at the end of the reading) is handled.
// Tied to that reading, not to a time; false when it did not end within 20 s (scaled).
inline bool WaitForListsRead(std::initializer_list<QObject*> owners = {}) {
  if (!HandleQueuedCalls()) return false;
  if (!HandleEventsUntil([&] { return DataSetsReading(owners) == 0; })) return false;
  return HandleQueuedCalls();
}
