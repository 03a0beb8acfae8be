#pragma once

#include <QStringList>

#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder that is the current folder and the program's data folder (the
// folder of kelo.db, tongyong.db, data/data.db and the templates) while the object lives, so
// a test's databases and files never meet another test's. The previous current folder comes back and
// the folder is removed at the end.
//
//   TEST(Bills, Generate) { WorkFolder work; ...; EXPECT_TRUE(QFile::exists(work.file("kelo.db"))); }
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  QString path() const { return dir_.path(); }
  // The absolute path of `name` inside the folder.
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
  QString previousDataFolder_;
};

// Makes `folder` take no new file, as a read-only folder does (on), or take files again (off):
// without write permission, and immutable where the file system allows it (a process of the
// superuser writes anyway into a folder without permission). False when neither holds for this
// process.
bool MakeFolderTakeNoFile(const QString& folder, bool on);

// A start's notices but that of the databases it created (a folder holding only the main one).
inline QStringList NoticesBesidesCreation(const QStringList& notices) {
  QStringList kept;
  for (const QString& n : notices)
    if (!n.contains(QString::fromUtf8("中建立新的数据库："))) kept << n;
  return kept;
}
