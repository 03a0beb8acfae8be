#pragma once

#include <QByteArray>
#include <QString>

// A small disk of its own (a file system in memory) mounted over `folder` for as long as the
// object lives, holding a copy of everything the folder held: what the program does on a data
// folder whose disk fills up. The folder is the current folder on it. At the end the small disk
// goes with what was written on it, and the folder shows what it held before.
//
//   SmallDiskOver disk(work.path());
//   if (!disk.mounted()) GTEST_SKIP() << disk.why();
//   ASSERT_TRUE(disk.LeaveFree(256 * 1024));
class SmallDiskOver {
 public:
  explicit SmallDiskOver(const QString& folder);
  ~SmallDiskOver();
  SmallDiskOver(const SmallDiskOver&) = delete;
  SmallDiskOver& operator=(const SmallDiskOver&) = delete;

  // False when this process may not mount one (why() says why), or the folder's files could
  // not be copied onto it.
  bool mounted() const { return mounted_; }
  QString why() const { return why_; }
  // Makes the disk as large as what lies on it now and `bytes` more (of whole pages of memory).
  bool LeaveFree(qint64 bytes);
  // Gives the disk room enough for any case (a quarter of a gigabyte).
  bool Widen();

 private:
  QByteArray folder_;
  bool mounted_ = false;
  bool onDisk_ = false;  // mounted, to be taken away at the end
  QString why_;
};
