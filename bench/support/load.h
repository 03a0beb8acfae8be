#pragma once

#include <QByteArray>
#include <QFile>

// The machine's load averages over 1, 5 and 15 minutes ("?" when they cannot be read): the
// benches print them beside their seconds, which depend on what else the machine runs.
inline QByteArray LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return "?";
  return f.readAll().split(' ').mid(0, 3).join(' ');
}
