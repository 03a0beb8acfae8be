/*
 * Puts an in-memory tmpfs of 256 MB over a folder while keeping the folder's contents. Files and
 * subfolders are read into memory first, then written back onto the fresh mount, so code under
 * test sees the same data on a disk whose size LeaveFree and Widen change by remounting. Two flags
 * track the state: mounted_ says the copy is usable, and onDisk_ says a mount exists that the
 * destructor must detach.
 */
#include "tests/support/small_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Every file under `folder` (hidden ones too) by its path relative to it, and each subfolder.
void readAll(const QString& folder, QMap<QString, QByteArray>& files, QStringList& folders) {
  const QDir root(folder);
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = root.relativeFilePath(path);
    // Subfolders are collected separately so that empty ones are recreated too.
    if (it.fileInfo().isDir()) {
      folders << relative;
      continue;
    }
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) files.insert(relative, f.readAll());
  }
}

}  // namespace

// Kept as an absolute, encoded byte path because mount, chdir and statvfs take C strings.
SmallDiskOver::SmallDiskOver(const QString& folder) : folder_(QFile::encodeName(QFileInfo(folder).absoluteFilePath())) {
  QMap<QString, QByteArray> files;
  QStringList folders;
  readAll(QFile::decodeName(folder_), files, folders);
  // On failure onDisk_ stays false, so the destructor does nothing.
  if (::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=256m") != 0) {
    why_ = QStringLiteral("this process cannot mount a small file system: ") + QString::fromUtf8(std::strerror(errno));
    return;
  }
  mounted_ = onDisk_ = true;
  // The current folder was the one now hidden below the disk.
  if (::chdir(folder_.constData()) != 0) why_ = QStringLiteral("cannot enter the folder on the small disk");
  const QDir root(QFile::decodeName(folder_));
  folders.sort();
  for (const QString& sub : folders) root.mkpath(sub);
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    QFile f(root.filePath(it.key()));
    if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size()) why_ = QStringLiteral("cannot copy ") + it.key();
  }
  // A failed copy clears mounted_ only; onDisk_ stays set so the mount is still detached at the
  // end.
  if (!why_.isEmpty()) mounted_ = false;
}

SmallDiskOver::~SmallDiskOver() {
  if (!onDisk_) return;
  ::umount2(folder_.constData(), MNT_DETACH);
  // Back in the folder as it was.
  const int entered = ::chdir(folder_.constData());
  (void)entered;
}

bool SmallDiskOver::LeaveFree(qint64 bytes) {
  struct statvfs fs {};
  if (!mounted_ || ::statvfs(folder_.constData(), &fs) != 0) return false;
  // Bytes in use are (total blocks − free blocks) × fragment size.
  const qint64 used = qint64(fs.f_blocks - fs.f_bfree) * qint64(fs.f_frsize);
  // The sum is rounded up to whole KiB: 8192 used plus 262144 requested gives (270336 + 1023) /
  // 1024 = 264, so "size=264k".
  const QByteArray size = "size=" + QByteArray::number((used + bytes + 1023) / 1024) + "k";
  // MS_REMOUNT changes the size and keeps what is already on the disk.
  return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT, size.constData()) == 0;
}

bool SmallDiskOver::Widen() {
  return mounted_ && ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT, "size=256m") == 0;
}
