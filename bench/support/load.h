#pragma once

#include <QByteArray>
#include <QFile>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

// The machine's load averages over 1, 5 and 15 minutes ("?" when they cannot be read): the
// benches print them beside their seconds, which depend on what else the machine runs.
inline QByteArray LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return "?";
  return f.readAll().split(' ').mid(0, 3).join(' ');
}

// Seconds of processor this thread spent so far: on a machine other work keeps busy the clock
// counts the waits for it too, this only the work itself.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Bytes this process had read from the disk so far (its reads the page cache answered are not
// counted); -1 when the system does not tell.
inline qint64 DiskBytesRead() {
  QFile f(QStringLiteral("/proc/self/io"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("read_bytes:")) return line.mid(11).trimmed().toLongLong();
  return -1;
}

// Drops a file's pages from the system's page cache (written out first), so that the next
// reading of it reads the disk, as after the machine's start.
inline void DropFromPageCache(const QString& file) {
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}
