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
