// Files written whole: a writer killed at any moment leaves the old file or the new one, never
// part of one, and nothing else in the folder (its work file has no name) but, killed between
// giving the whole new file a hidden name and renaming it over the old, that file, which its
// note names for the next write to remove; where work files are
// named (a folder without unnamed files) the clean-up removes only what a killed write's note
// proves it made, never a file of a work file's shape alone; the file keeps its permissions and
// a link stays a link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDateTime>

#include <optional>
#include <vector>
#include <fcntl.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/datafolder.h"
#include "platform/wholefile.h"
#include "tests/support/child_process.h"
#include "tests/support/work_folder.h"

namespace {

QByteArray WholeFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList WholeFileWorkFiles(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
}

QStringList WholeFileListing(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes as into a folder whose file system makes no unnamed file, while in scope; the writers
// this process starts meanwhile write so too.
bool namedWorkFiles = false;
struct NamedWorkFiles {
  NamedWorkFiles() { setNamed(true); }
  ~NamedWorkFiles() { setNamed(false); }
  static void setNamed(bool named) {
    namedWorkFiles = named;
    SetUnnamedWorkFiles(!named);
  }
};

// The first argument of a writer in a child: whether its work files are named, as this process
// writes them now.
QString namedArg() { return namedWorkFiles ? QStringLiteral("named") : QString(); }
void takeNamedArg(const QStringList& args) { NamedWorkFiles::setNamed(args.value(0) == QStringLiteral("named")); }

// The new contents: 8 MB written in pieces of 64 KB, each piece a pause apart.
QByteArray WholeFileNewContents() { return QByteArray(8 << 20, 'n'); }

// A writer of 8 MB (args: named work files, the target) in pieces of 64 KB, each piece a pause
// apart; it tells when its file is open. Its exit code: 0 committed, 2 to 4 when a step failed.
const ChildWork kSlowWholeFileWriter("slow whole-file writer", [](const QStringList& args) {
  takeNamedArg(args);
  const QByteArray fresh = WholeFileNewContents();
  TWholeFile file(args.value(1));
  if (!file.open(QIODevice::WriteOnly)) _exit(2);
  TellParent("r");
  for (qsizetype at = 0; at < fresh.size(); at += 65536) {
    if (file.write(fresh.constData() + at, 65536) != 65536) _exit(3);
    ::usleep(1000);
  }
  _exit(file.commit() ? 0 : 4);
});

// Another process writing the name (args: named work files, the target, the bytes) whole: exit
// code 1 when it could not.
const ChildWork kWholeFileWriter("whole-file writer", [](const QStringList& args) {
  takeNamedArg(args);
  _exit(WriteFileWhole(args.value(1), args.value(2).toUtf8()) ? 0 : 1);
});

// A writer (args: named work files, the target) killed once the first bytes are written, as a
// seat is killed in the middle of an export.
const ChildWork kKilledWholeFileWriter("killed whole-file writer", [](const QStringList& args) {
  takeNamedArg(args);
  TWholeFile file(args.value(1));
  if (!file.open(QIODevice::WriteOnly) || file.write("first rows") != 10) _exit(2);
  ::kill(::getpid(), SIGKILL);
  _exit(3);
});

// The notes in the data folder that name the work file `work` (a note names it on its first line).
int WholeFileNotesNaming(const QString& work) {
  int notes = 0;
  for (const QFileInfo& note : QDir(DataFolder()).entryInfoList({QStringLiteral(".writing-*")}, QDir::Files | QDir::Hidden))
    notes += WholeFileBytes(note.absoluteFilePath()).split('\n').value(0) == QFile::encodeName(work);
  return notes;
}

}  // namespace

// Killed anywhere, a writer leaves the old file or the new one. Nothing else of it is in the
// folder, even before any other write, unless the kill fell between the link of the whole new
// file under its hidden name and the rename of that name over the target (a file is renamed
// over another only by a name): then that file lies beside the old one, its note names it, and
// the next write of any name removes both.
TEST(WholeFile, AWriterKilledAnywhereLeavesTheOldFileOrTheNew) {
  WorkFolder data;  // the notes of this case's writers alone
  const QString folder = data.file(QStringLiteral("templates"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString name = QString::fromUtf8("缴费收据.frf");
  const QString target = QDir(folder).filePath(name);
  const QByteArray old(300000, 'o');
  const QByteArray fresh = WholeFileNewContents();
  int sawOld = 0, sawNew = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(WriteFileWhole(target, old));
    Child writer(kSlowWholeFileWriter, {namedArg(), target});
    ASSERT_EQ(writer.Hear(1, "that its file is open"), QByteArray("r"));
    // Moments spread from the start of the writing to past its end (128 pieces, 1 ms apart).
    ::usleep(useconds_t(run * 15000));
    writer.Kill();
    writer.Wait("its end once killed");
    const QByteArray now = WholeFileBytes(target);
    EXPECT_TRUE(now == old || now == fresh) << "a file of " << now.size() << " bytes";
    QStringList left{name};
    const QStringList work = WholeFileWorkFiles(folder);
    if (!work.isEmpty()) {
      // Killed between its link and its rename.
      const QString cut = QDir(folder).filePath(work.first());
      EXPECT_EQ(now, old) << "a work file stayed beside the new file";
      EXPECT_TRUE(WholeFileBytes(cut) == fresh) << "a work file stayed holding " << WholeFileBytes(cut).size() << " bytes";
      EXPECT_EQ(WholeFileNotesNaming(cut), 1) << "a work file stayed that no note names";
      left.prepend(work.first());
    }
    EXPECT_EQ(WholeFileListing(folder), left);
    sawOld += now == old;
    sawNew += now == fresh;
    // The next write of the name clears what the killed writer left, and its note.
    ASSERT_TRUE(WriteFileWhole(target, old));
    EXPECT_EQ(WholeFileListing(folder), QStringList{name});
    for (const QString& w : work) EXPECT_EQ(WholeFileNotesNaming(QDir(folder).filePath(w)), 0) << "the killed write's note stayed";
  }
  EXPECT_GT(sawOld, 0) << "no kill fell inside the writing";
}

// A writer at work keeps its work file while another process writes the same name, with
// unnamed work files and with named ones (only these show in the folder).
TEST(WholeFile, AWriterAtWorkKeepsItsWorkFile) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named work files" : "unnamed work files");
    std::optional<NamedWorkFiles> asNamed;
    if (named) asNamed.emplace();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("list.csv"));
    ASSERT_TRUE(WriteFileWhole(target, "old"));
    TWholeFile busy(target);
    ASSERT_TRUE(busy.open(QIODevice::WriteOnly));
    busy.write("first half");
    ASSERT_EQ(WholeFileWorkFiles(dir.path()).size(), named ? 1 : 0);
    // Another process writes the same name meanwhile: the work file of this one stays.
    ASSERT_EQ(runChild(kWholeFileWriter, {namedArg(), target, QStringLiteral("other")}, -1), 0);
    EXPECT_EQ(WholeFileBytes(target), QByteArray("other"));
    EXPECT_EQ(WholeFileWorkFiles(dir.path()).size(), named ? 1 : 0);
    busy.write(", second half");
    ASSERT_TRUE(busy.commit());
    EXPECT_EQ(WholeFileBytes(target), QByteArray("first half, second half"));
    EXPECT_EQ(WholeFileListing(dir.path()), QStringList{QStringLiteral("list.csv")});
    // A file never committed leaves the target as it was.
    {
      TWholeFile dropped(target);
      ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
      dropped.write("dropped");
    }
    EXPECT_EQ(WholeFileBytes(target), QByteArray("first half, second half"));
    EXPECT_EQ(WholeFileListing(dir.path()), QStringList{QStringLiteral("list.csv")});
    // Written only while the name is free: a new name takes it, a taken one is left as it is.
    const QString fresh = dir.filePath(QStringLiteral("new.csv"));
    for (const bool free : {true, false}) {
      TWholeFile file(free ? fresh : target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("if absent");
      bool taken = true;
      EXPECT_EQ(file.commitIfAbsent(&taken), free);
      EXPECT_EQ(taken, !free);
    }
    EXPECT_EQ(WholeFileBytes(fresh), QByteArray("if absent"));
    EXPECT_EQ(WholeFileBytes(target), QByteArray("first half, second half"));
    EXPECT_EQ(WholeFileListing(dir.path()), (QStringList{QStringLiteral("list.csv"), QStringLiteral("new.csv")}));
  }
}

TEST(WholeFile, PermissionsAndLinksAreKept) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("shared.frd"));
  ASSERT_TRUE(WriteFileWhole(target, "a"));
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
  ASSERT_TRUE(WriteFileWhole(target, "b"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  const QString link = dir.filePath(QStringLiteral("link.frd"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(WriteFileWhole(link, "c"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(WholeFileBytes(target), QByteArray("c"));
  // A folder cannot be written over; nothing is left beside it.
  QString why;
  EXPECT_FALSE(WriteFileWhole(dir.path(), "d", &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(WholeFileWorkFiles(QFileInfo(dir.path()).absolutePath()).filter(QFileInfo(dir.path()).fileName()), QStringList());
}

// A file of a work file's shape that no note names, of any name, brackets and wildcards
// included, is no leftover: the next write of the name leaves it, with named work files too.
TEST(WholeFile, AFileOfAWorkFilesShapeThatNoNoteNamesStays) {
  const char* names[] = {"缴费收据.frf", "收据[副本].frf", "[1].frd", "a?.frt", "b*.frp", "c]d[.csv"};
  for (const bool named : {false, true}) {
    std::optional<NamedWorkFiles> asNamed;
    if (named) asNamed.emplace();
    for (const char* name : names) {
      SCOPED_TRACE(testing::Message() << name << (named ? ", named work files" : ""));
      QTemporaryDir dir;
      const QString target = dir.filePath(QString::fromUtf8(name));
      const QString alike = dir.filePath(QStringLiteral(".") + QString::fromUtf8(name) + QStringLiteral(".part-Ab12Cd"));
      const QString other = dir.filePath(QStringLiteral(".ax.frt.part-Ab12Cd"));
      for (const QString& left : {alike, other}) {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the clerk's");
      }
      ASSERT_TRUE(WriteFileWhole(target, "whole"));
      EXPECT_EQ(WholeFileBytes(target), QByteArray("whole"));
      EXPECT_EQ(WholeFileBytes(alike), QByteArray("the clerk's"));
      EXPECT_EQ(WholeFileBytes(other), QByteArray("the clerk's"));
    }
  }
}

// A file marked read-only (no write permission for anyone) is not replaced, as writing it in
// place would not be: the write is refused with its reason, the file keeps its contents and no
// work file is left; through a link to it as well.
TEST(WholeFile, AReadOnlyFileIsNotReplaced) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QString::fromUtf8("缴费收据.frf"));
  ASSERT_TRUE(WriteFileWhole(target, "protected"));
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
  const QString link = dir.filePath(QStringLiteral("link.frf"));
  ASSERT_TRUE(QFile::link(target, link));
  for (const QString& name : {target, link}) {
    SCOPED_TRACE(name.toStdString());
    QString why;
    EXPECT_FALSE(WriteFileWhole(name, "replaced", &why));
    EXPECT_TRUE(why.contains(QString::fromUtf8("只读"))) << why.toStdString();
    EXPECT_EQ(WholeFileBytes(target), QByteArray("protected"));
    EXPECT_EQ(WholeFileWorkFiles(dir.path()), QStringList());
  }
  // Made writable again, it is written as any file.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
  EXPECT_TRUE(WriteFileWhole(target, "replaced"));
  EXPECT_EQ(WholeFileBytes(target), QByteArray("replaced"));
}

namespace {
void WholeFilePut(const QString& path, const QByteArray& bytes, qint64 ageSeconds) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.flush();
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// Holds a file as a writer at work does (a lock on its first byte) while the descriptor is open.
int WholeFileHold(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_len = 1;
  EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
  return fd;
}
}  // namespace

// A write into a folder leaves every file there that no note names, whatever its shape and age:
// a clerk's ".x.part-abcdef" an hour old, its "-journal", a held one, one just made. The notes in
// the data folder of writes killed elsewhere are taken at any write: the work file a note names
// goes when nobody holds it; a note still held is a write at work, and a file of a note's name
// naming a file that is no work file is no note the program writes (the clerk's own): it stays,
// and so does what it names.
TEST(WholeFile, OnlyWhatANoteNamesGoesWithTheNextWrite) {
  WorkFolder data;
  const QString folder = data.file(QStringLiteral("exports"));
  const QString elsewhere = data.file(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  struct Case {
    const char* name;
    qint64 age;
    bool held;
  };
  const Case cases[] = {
      {".x.part-abcdef", 3600, false},         {".x.part-abcdef-journal", 3600, false}, {".清单.csv.part-Ab12Cd", 3600, false},
      {".清单.csv.part-Held01", 3600, true},   {".清单.csv.part-Fresh1", 5, false},     {".清单.csv.part-Ab12C", 3600, false},
      {"清单.csv.part-Ab12Cd", 3600, false},   {".part-Ab12Cd", 3600, false},           {".kelo.db.part-Copy01", 3600, false},
      {".kelo.db.part-Copy01-journal", 3600, false},
  };
  std::vector<int> holds;
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(WholeFilePut(QDir(folder).filePath(QString::fromUtf8(c.name)), "cut", c.age));
    if (c.held) holds.push_back(WholeFileHold(QDir(folder).filePath(QString::fromUtf8(c.name))));
  }
  // Notes of writes elsewhere: a killed one, one at work, one naming the clerk's own file.
  const QString killed = QDir(elsewhere).filePath(QString::fromUtf8(".报表.pdf.part-Kill01"));
  const QString atWork = QDir(elsewhere).filePath(QString::fromUtf8(".报表.pdf.part-Work01"));
  const QString own = QDir(elsewhere).filePath(QString::fromUtf8("报表.pdf"));
  for (const QString& f : {killed, atWork, own}) ASSERT_NO_FATAL_FAILURE(WholeFilePut(f, "part", 5));
  ASSERT_NO_FATAL_FAILURE(WholeFilePut(data.file(QStringLiteral(".writing-Note01")), QFile::encodeName(killed), 5));
  ASSERT_NO_FATAL_FAILURE(WholeFilePut(data.file(QStringLiteral(".writing-Note02")), QFile::encodeName(atWork), 5));
  ASSERT_NO_FATAL_FAILURE(WholeFilePut(data.file(QStringLiteral(".writing-Note03")), QFile::encodeName(own), 5));
  holds.push_back(WholeFileHold(data.file(QStringLiteral(".writing-Note02"))));
  holds.push_back(WholeFileHold(atWork));

  ASSERT_TRUE(WriteFileWhole(QDir(folder).filePath(QString::fromUtf8("另一个.csv")), "whole"));
  for (const Case& c : cases) EXPECT_EQ(WholeFileBytes(QDir(folder).filePath(QString::fromUtf8(c.name))), QByteArray("cut")) << c.name;
  EXPECT_FALSE(QFileInfo::exists(killed));
  EXPECT_TRUE(QFileInfo::exists(atWork));
  EXPECT_TRUE(QFileInfo::exists(own));
  EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral(".writing-*")}, QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral(".writing-Note02"), QStringLiteral(".writing-Note03")}));
  for (const int fd : holds) ::close(fd);
}

namespace {
// Starts a whole-file write of `target` in a child process that is killed once the first bytes
// are written, as a seat is killed in the middle of an export.
void WholeFileKilledWrite(const QString& target) {
  ASSERT_EQ(runChild(kKilledWholeFileWriter, {namedArg(), target}, -1), -1) << "the writer was not killed in the middle";
}

void WholeFileWriteNow(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}
}  // namespace

// What the clean-up after killed writes removes is only what those writes made: a file of the
// clerk's of a note's name in the data folder, a file the clerk put where a killed write's work
// file was, and one a note named before the write found the name taken, all stay; the work files
// the killed writes made go, one made just before the kill included.
TEST(WholeFile, TheCleanUpOfKilledWritesRemovesOnlyTheirOwnWorkFiles) {
  const NamedWorkFiles asInAFolderWithoutUnnamedFiles;
  WorkFolder data;
  const QString folder = data.file(QStringLiteral("exports"));
  ASSERT_TRUE(QDir().mkpath(folder));
  auto inFolder = [&](const char* name) { return QDir(folder).filePath(QString::fromUtf8(name)); };
  auto workFileOf = [&](const QString& target) {
    const QStringList found = QDir(folder).entryList({QStringLiteral(".") + QFileInfo(target).fileName() + QStringLiteral(".part-*")},
                                                    QDir::Files | QDir::Hidden);
    return found.size() == 1 ? QDir(folder).filePath(found.first()) : QString();
  };

  // A killed export whose work file the clerk then replaced by a file of the same name.
  const QString reusedTarget = inFolder("收费明细.html");
  ASSERT_NO_FATAL_FAILURE(WholeFileKilledWrite(reusedTarget));
  const QString reused = workFileOf(reusedTarget);
  ASSERT_FALSE(reused.isEmpty());
  ASSERT_TRUE(QFile::remove(reused));
  ASSERT_NO_FATAL_FAILURE(WholeFileWriteNow(reused, "the clerk's own rows"));

  // A killed export whose work file stays as it left it.
  const QString killedTarget = inFolder("欠费清单.html");
  ASSERT_NO_FATAL_FAILURE(WholeFileKilledWrite(killedTarget));
  const QString killed = workFileOf(killedTarget);
  ASSERT_FALSE(killed.isEmpty());

  // The clerk's file that a note named (a write killed after it found the name taken): the file
  // was there before the note.
  const QString taken = inFolder(".报表.pdf.part-Ab12Cd");
  ASSERT_NO_FATAL_FAILURE(WholeFileWriteNow(taken, "the clerk's copy"));
  ::usleep(50000);
  ASSERT_NO_FATAL_FAILURE(WholeFileWriteNow(data.file(QStringLiteral(".writing-Tk0001")), QFile::encodeName(taken)));

  // A write killed just after it made its work file, before the note gave the file's identity:
  // the file came after the note.
  const QString justMade = inFolder(".报表.pdf.part-Jm34Ef");
  ASSERT_NO_FATAL_FAILURE(WholeFileWriteNow(data.file(QStringLiteral(".writing-Jm0001")), QFile::encodeName(justMade)));
  ::usleep(50000);
  ASSERT_NO_FATAL_FAILURE(WholeFileWriteNow(justMade, QByteArray()));

  // Files of the clerk's of a note's name, holding something else.
  struct Own {
    const char* name;
    QByteArray bytes;
  };
  const Own own[] = {
      {".writing-abc123", QByteArray("会议记录：三号楼的电梯")},
      {".writing-Xy9876", QByteArray("\x00\x01\x02 binary", 10)},
      {".writing-Lines1", QFile::encodeName(inFolder("清单.csv")) + "\nsecond line"},
  };
  for (const Own& o : own) ASSERT_NO_FATAL_FAILURE(WholeFileWriteNow(data.file(QString::fromUtf8(o.name)), o.bytes));

  EXPECT_GE(RemoveNotedWorkFileLeftovers(), 2);
  EXPECT_FALSE(QFileInfo::exists(killed)) << "the killed write's own work file stayed";
  EXPECT_FALSE(QFileInfo::exists(justMade)) << "the work file made just before the kill stayed";
  EXPECT_EQ(WholeFileBytes(reused), QByteArray("the clerk's own rows"));
  EXPECT_EQ(WholeFileBytes(taken), QByteArray("the clerk's copy"));
  for (const Own& o : own) EXPECT_EQ(WholeFileBytes(data.file(QString::fromUtf8(o.name))), o.bytes) << o.name;
}

// A writer that starts again cuts what it wrote: the target gets only what follows, shorter or
// longer than before; cutting a file not open fails.
TEST(WholeFile, AWriterStartingAgainLeavesOnlyItsSecondWriting) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("list.rtf"));
  const struct {
    const char* first;
    const char* second;
  } cases[] = {{"a longer first writing", "short"}, {"x", "a second writing longer"}, {"same", "SAME"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    TWholeFile file(target);
    EXPECT_FALSE(file.truncate(0));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.first);
    ASSERT_TRUE(file.seek(0));
    ASSERT_TRUE(file.truncate(0));
    EXPECT_EQ(file.size(), 0);
    file.write(c.second);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(WholeFileBytes(target), QByteArray(c.second));
  }
}
