/*
 * Mounts a new file system over a folder for one test. The constructor checks that the process
 * runs as root, makes the folder and looks the kind up in /proc/filesystems. For an image kind it
 * also makes a 64 MiB file and formats it with mkfs, and then calls mount(). Each refusal leaves
 * the reason in why_ with mounted_ false, so the test can skip. Every outside tool is run through
 * failureOf, which turns a failed run into one line of text.
 */
#include "tests/support/mounted_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

#include "tests/support/tool_run.h"

namespace {

// A tool run to its end (RunTool's bound); what it said when it failed, empty when it did well.
QString failureOf(const QString& program, const QStringList& args) {
  // Sixty seconds bound each tool; a run cut short counts as a failure, like a nonzero exit.
  const ToolRun run = RunTool(program, args, 60000);
  if (run.ended && run.exitCode == 0) return QString();
  // The message is the command line, then its error output before its standard output.
  return program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
         (run.ended ? QString::fromLocal8Bit(run.err + run.out).trimmed() : QStringLiteral("did not end"));
}

}  // namespace

const char* MountedDisk::Name(Kind kind) {
  switch (kind) {
    case Memory: return "a disk in memory (tmpfs)";
    case Ext2: return "an ext2 image";
    case Fat: return "a FAT image";
  }
  // Reached only for a value outside the enum.
  return "?";
}

MountedDisk::MountedDisk(Kind kind, const QString& folder) : kind_(kind), folder_(QDir(folder).absolutePath()) {
  // Checked first, so a test run without root skips at once, before any folder or image is made.
  if (::geteuid() != 0) {
    why_ = QStringLiteral("only the system's administrator (root) may mount a file system");
    return;
  }
  if (!QDir().mkpath(folder_)) {
    why_ = QStringLiteral("cannot make the folder ") + folder_;
    return;
  }
  // A kernel without the kind (a FAT disk in a container's kernel) cannot mount it at all.
  const QString type = kind_ == Memory ? QStringLiteral("tmpfs") : kind_ == Ext2 ? QStringLiteral("ext2") : QStringLiteral("vfat");
  QFile known(QStringLiteral("/proc/filesystems"));
  // When the list cannot be read, the check is skipped and mount itself decides.
  if (known.open(QIODevice::ReadOnly)) {
    bool listed = false;
    // Each line reads like "nodev\ttmpfs" or "\text2", so the name is the field after the first
    // tab.
    for (const QByteArray& line : known.readAll().split('\n')) listed = listed || line.split('\t').value(1).trimmed() == type.toLatin1();
    if (!listed) {
      why_ = QStringLiteral("this system's kernel has no ") + type + QStringLiteral(" file system (/proc/filesystems)");
      return;
    }
  }
  if (kind_ != Memory) {
    const QString mkfs = kind_ == Ext2 ? QStringLiteral("mkfs.ext2") : QStringLiteral("mkfs.vfat");
    // The sbin folders are searched first because they are often missing from a user's PATH.
    if (QStandardPaths::findExecutable(mkfs, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty() &&
        QStandardPaths::findExecutable(mkfs).isEmpty()) {
      why_ = mkfs + QStringLiteral(" is not installed (") + (kind_ == Ext2 ? QStringLiteral("e2fsprogs") : QStringLiteral("dosfstools")) +
             QStringLiteral(", scripts/install-deps)");
      return;
    }
    // The image lies in the temporary folder, outside the mounted one, and is removed with this
    // object.
    image_ = images_.filePath(QStringLiteral("disk.img"));
    QFile f(image_);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(64 * 1024 * 1024)) {
      why_ = QStringLiteral("cannot make the disk's image");
      return;
    }
    f.close();
    // For ext2, -q quiets mkfs and -F lets it format a plain file rather than a device.
    const QStringList args = kind_ == Ext2 ? QStringList{QStringLiteral("-q"), QStringLiteral("-F"), image_} : QStringList{image_};
    if (const QString failed = failureOf(mkfs, args); !failed.isEmpty()) {
      why_ = failed;
      return;
    }
  }
  mounted_ = mount();
}

bool MountedDisk::mount() {
  // FAT is mounted with utf8 so that file names are read and written as UTF-8.
  const QStringList args = kind_ == Memory ? QStringList{QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs"), folder_}
                           : kind_ == Fat  ? QStringList{QStringLiteral("-o"), QStringLiteral("loop,utf8"), image_, folder_}
                                           : QStringList{QStringLiteral("-o"), QStringLiteral("loop"), image_, folder_};
  if (const QString failed = failureOf(QStringLiteral("mount"), args); !failed.isEmpty()) {
    why_ = QStringLiteral("this process cannot mount the disk: ") + failed;
    return false;
  }
  return true;
}

bool MountedDisk::MountAgain() {
  // A tmpfs would come back empty, so only a mounted image may be remounted.
  if (!mounted_ || kind_ == Memory) {
    ADD_FAILURE() << Name(kind_) << " cannot be mounted again";
    return false;
  }
  if (const QString failed = failureOf(QStringLiteral("umount"), {folder_}); !failed.isEmpty()) {
    ADD_FAILURE() << failed.toStdString();
    return false;
  }
  mounted_ = mount();
  if (!mounted_) ADD_FAILURE() << why_.toStdString();
  return mounted_;
}

MountedDisk::~MountedDisk() {
  if (!mounted_) return;
  // A child killed a moment ago may still hold a file on it: the disk goes once nobody does.
  if (!failureOf(QStringLiteral("umount"), {folder_}).isEmpty()) failureOf(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
}
