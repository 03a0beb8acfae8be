#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>

// A new, empty file system of its own kind mounted over `folder` for as long as the object lives:
// what the program does on a data folder on another kind of disk. Each kind keeps a file's
// numbers its own way: a disk in memory (tmpfs), a disk image of the second extended kind (no
// birth times, a freed inode given to the next file at once) or of the FAT kind (numbers made up
// at each mount), the images mounted through a loop device. Everything written on it goes with it.
//
//   MountedDisk disk(MountedDisk::Fat, folder);
//   if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
class MountedDisk {
 public:
  enum Kind { Memory, Ext2, Fat };
  MountedDisk(Kind kind, const QString& folder);
  ~MountedDisk();
  MountedDisk(const MountedDisk&) = delete;
  MountedDisk& operator=(const MountedDisk&) = delete;

  // False when this process may not mount one or the tools that make one are missing (why()
  // says which).
  bool mounted() const { return mounted_; }
  QString why() const { return why_; }
  // Takes the disk away and mounts it again over the folder, as after the computer started anew
  // (an image only: a disk in memory keeps nothing); false, with the test failed, when it could not.
  bool MountAgain();
  static const char* Name(Kind kind);

 private:
  bool mount();
  Kind kind_;
  QString folder_;
  QTemporaryDir images_;  // the image of a disk kept in a file, beside nothing the test reads
  QString image_;
  bool mounted_ = false;
  QString why_;
};

// The kinds of folder a data folder may lie on, each keeping a file's numbers its own way: the
// test's own disk; a folder as a network folder may show it (every file under one inode number,
// none with a birth time: each test shows it so its own way); and disks of their own mounted for
// the test.
struct FolderKind {
  const char* name;  // the case's name
  std::optional<MountedDisk::Kind> disk;
  bool oneInode;
};
inline const FolderKind kFolderKinds[] = {
    {"ThisDisk", std::nullopt, false},
    {"OneInodeNoBirthTime", std::nullopt, true},
    {"Memory", MountedDisk::Memory, false},
    {"Ext2Image", MountedDisk::Ext2, false},
    {"FatImage", MountedDisk::Fat, false},
};
