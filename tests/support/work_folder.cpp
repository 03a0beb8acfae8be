/*
 * Keeps each test in a folder of its own and can make a folder refuse new files. The constructor
 * records the current folder and the data folder before entering the temporary one, and the
 * destructor puts both back. The destructor's body runs before `dir_` is destroyed, so the folder
 * is left before QTemporaryDir removes it.
 */
#include "tests/support/work_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/datafolder.h"

WorkFolder::WorkFolder() : previous_(QDir::currentPath()), previousDataFolder_(DataFolder()) {
  // When no temporary folder exists, the test is failed and neither the current folder nor the
  // data folder changes; the destructor then sets back values that never changed.
  if (!dir_.isValid()) {
    ADD_FAILURE() << "cannot create a temporary folder: " << dir_.errorString().toStdString();
    return;
  }
  if (!QDir::setCurrent(dir_.path())) ADD_FAILURE() << "cannot enter " << dir_.path().toStdString();
  SetDataFolder(dir_.path());
}

WorkFolder::~WorkFolder() {
  QDir::setCurrent(previous_);
  SetDataFolder(previousDataFolder_);
}

// Permission and the immutable flag act independently, so either one alone can keep files out.
bool MakeFolderTakeNoFile(const QString& folder, bool on) {
  ::chmod(QFile::encodeName(folder).constData(), on ? 0555 : 0755);
  // The flag ioctls need a descriptor of the folder itself; when opening it or reading its flags
  // fails, only the permission change applies.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      // Only the immutable bit changes; the folder's other flags are written back as they were.
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  // The result comes from actually creating a file, because the superuser ignores permissions and
  // the flag may be refused. The probe is removed again when it could be created.
  const QString probe = QDir(folder).filePath(QStringLiteral("probe"));
  QFile f(probe);
  const bool takes = f.open(QIODevice::WriteOnly);
  if (takes) f.remove();
  return !takes;
}
