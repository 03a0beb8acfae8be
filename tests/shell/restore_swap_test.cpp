// A restore killed on its way, on each kind of folder a data folder may lie on: the next start
// tells whether the backup is in place by what the live file holds, whatever numbers the folder
// gives its files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include "platform/data/ado.h"
#include "platform/datafolder.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/maintenance.h"
#include "shell/seats.h"
#include "tests/support/child_process.h"
#include "tests/support/db_values.h"
#include "tests/support/mounted_disk.h"
#include "tests/support/preloads.h"

namespace {

// The office on the data folder args[0], as the program works on it: args[1] "restore" restores
// the backup args[2], "backup" makes the backup args[2] (either failing the child with its
// refusal); "start" starts the program and tells the parent its notices (each ending in a record
// separator).
const ChildWork kOfficeOnFolder("office on a folder", [](const QStringList& args) {
  ASSERT_TRUE(QDir::setCurrent(args.value(0)));
  SetDataFolder(args.value(0));
  if (args.value(1) == u("restore")) {
    TDm1 dm;
    dm.ADO_system->Open();
    QString kept, error;
    const bool done = RestoreMainDatabase(args.value(2), &kept, &error);
    ASSERT_TRUE(done) << error.toStdString();
    return;
  }
  if (args.value(1) == u("backup")) {
    TDm1 dm;
    dm.ADO_system->Open();
    QString error;
    const bool done = BackupMainDatabase(args.value(2), &error);
    ASSERT_TRUE(done) << error.toStdString();
    return;
  }
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  QByteArray told;
  for (const QString& notice : check.notices) told += (notice + u("\x1e")).toUtf8();
  TellParent(told);
});

// Another tool (SQLite alone) runs `sql` on `file`.
void runAsTool(const QString& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  const std::string said = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << said;
}

class KilledRestoreTest : public testing::TestWithParam<FolderKind> {};

// A restore of a backup ("新") over the live file ("旧") killed at each of its steps on the
// disk: as it works on its copy of the backup (SQLite removing the copy's journal), as it names
// the copy it keeps of the live file, as it puts the backup in place, and
// once it has (as it removes its note). The next start tells "仍是恢复前的状态" exactly when the
// live file is still the old one, and then leaves no copy of it behind; "恢复已经完成" exactly when
// the backup is in place, naming the copy kept of the old file. A later start tells nothing.
TEST_P(KilledRestoreTest, TheNextStartTellsWhetherTheBackupIsInPlaceByWhatTheLiveFileHolds) {
  const FolderKind& kind = GetParam();
  QTemporaryDir runs;
  ASSERT_TRUE(runs.isValid());
  const struct {
    const char* what;
    const char* killVariable;
    const char* killedAt;  // a part of the name of the file renamed or removed
    bool swapped;
  } cases[] = {
      {"killed as it works on its copy of the backup", "KILL_AT_REMOVE_OF", ".kelo.db.restore-", false},
      {"killed as it names the copy of the live file", "KILL_AT_RENAME_OF", ".kelo.db.keep-", false},
      {"killed as it puts the backup in place", "KILL_AT_RENAME_OF", ".kelo.db.restore-", false},
      {"killed once the backup is in place", "KILL_AT_REMOVE_OF", ".kelo.db.restoring-", true},
  };
  int caseNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = QDir(runs.path()).filePath(u("data-%1").arg(++caseNumber));
    std::unique_ptr<MountedDisk> disk;
    if (kind.disk) {
      disk = std::make_unique<MountedDisk>(*kind.disk, folder);
      if (!disk->mounted()) GTEST_SKIP() << MountedDisk::Name(*kind.disk) << ": " << disk->why().toStdString();
    } else {
      ASSERT_TRUE(QDir().mkpath(folder));
    }
    Child::Options seen;
    if (kind.oneInode)
      seen.environment = {{u("ONE_INODE_FOR"), u("kelo.db")}, {u("LD_PRELOAD"), PreloadFirst(OneInodePreloadLibrary())}};
    const QString file = QDir(folder).filePath(u("kelo.db"));
    const QString backup = QDir(runs.path()).filePath(u("备份-%1.db").arg(caseNumber));
    {
      Child made(kOfficeOnFolder, {folder, u("start")}, seen);
      ASSERT_EQ(made.Wait("the office made"), 0);
    }
    ASSERT_NO_FATAL_FAILURE(runAsTool(file, "insert into 客户资料 (客户代码, 客户名称) values ('K', '新')"));
    ASSERT_TRUE(QFile::copy(file, backup));
    ASSERT_NO_FATAL_FAILURE(runAsTool(file, "update 客户资料 set 客户名称 = '旧' where 客户代码 = 'K'"));
    Child::Options killAt = seen;
    killAt.environment << QPair<QString, QString>{u(c.killVariable), u(c.killedAt)};
    QString preload = PreloadFirst(KillAtRenamePreloadLibrary());
    if (kind.oneInode) preload += u(":") + OneInodePreloadLibrary();
    killAt.environment.removeIf([](const QPair<QString, QString>& v) { return v.first == u("LD_PRELOAD"); });
    killAt.environment << QPair<QString, QString>{u("LD_PRELOAD"), preload};
    {
      Child restore(kOfficeOnFolder, {folder, u("restore"), backup}, killAt);
      EXPECT_EQ(restore.Wait("the restore killed"), -1);
      EXPECT_EQ(restore.Signal(), SIGKILL);
    }
    ASSERT_EQ(ValuesInFile(file, u("select 客户名称 from 客户资料 where 客户代码 = 'K'")), c.swapped ? u("新") : u("旧"))
        << "the restore was killed at another step";
    const auto kept = [&] { return QDir(folder).entryList({u("kelo-恢复前-*")}, QDir::Files); };
    QString told;
    {
      Child next(kOfficeOnFolder, {folder, u("start")}, seen);
      EXPECT_EQ(next.Wait("the next start"), 0);
      told = QString::fromUtf8(next.Rest());
    }
    EXPECT_EQ(ValuesInFile(file, u("select 客户名称 from 客户资料 where 客户代码 = 'K'")), c.swapped ? u("新") : u("旧"));
    if (c.swapped) {
      EXPECT_TRUE(told.contains(u("恢复已经完成"))) << told.toStdString();
      EXPECT_FALSE(told.contains(u("恢复前的状态"))) << told.toStdString();
      ASSERT_EQ(kept().size(), 1) << "the copy of the file before the restore was not kept";
      EXPECT_TRUE(told.contains(kept().first())) << told.toStdString();
      EXPECT_EQ(ValuesInFile(QDir(folder).filePath(kept().first()), u("select 客户名称 from 客户资料 where 客户代码 = 'K'")), u("旧"));
    } else {
      EXPECT_TRUE(told.contains(u("上次的数据恢复没有完成，数据仍是恢复前的状态"))) << told.toStdString();
      EXPECT_FALSE(told.contains(u("恢复已经完成"))) << told.toStdString();
      EXPECT_TRUE(kept().isEmpty()) << kept().join(u(", ")).toStdString();
    }
    EXPECT_TRUE(QDir(folder).entryList({u(".kelo.db.restoring-*")}, QDir::Files | QDir::Hidden).isEmpty());
    {
      Child later(kOfficeOnFolder, {folder, u("start")}, seen);
      EXPECT_EQ(later.Wait("a later start"), 0);
      const QString laterTold = QString::fromUtf8(later.Rest());
      EXPECT_FALSE(laterTold.contains(u("数据恢复"))) << laterTold.toStdString();
    }
    LeaveSeats();
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, KilledRestoreTest, testing::ValuesIn(kFolderKinds),
                         [](const testing::TestParamInfo<FolderKind>& info) { return std::string(info.param.name); });

// On a folder showing every file under one inode number, as a share may: a backup made beside the
// live file, over an older one, and restored from there, is taken for a file of its own, not for
// the live file (every name of one file shows the same size and last change; two files seldom do).
TEST(OneInodeFolderTest, ABackupBesideTheLiveFileIsMadeAndRestored) {
  QTemporaryDir runs;
  ASSERT_TRUE(runs.isValid());
  const QString folder = QDir(runs.path()).filePath(u("data"));
  ASSERT_TRUE(QDir().mkpath(folder));
  Child::Options seen;
  seen.environment = {{u("ONE_INODE_FOR"), folder}, {u("LD_PRELOAD"), PreloadFirst(OneInodePreloadLibrary())}};
  const QString file = QDir(folder).filePath(u("kelo.db"));
  const QString backup = QDir(folder).filePath(u("备份.db"));
  {
    Child made(kOfficeOnFolder, {folder, u("start")}, seen);
    ASSERT_EQ(made.Wait("the office made"), 0);
  }
  ASSERT_NO_FATAL_FAILURE(runAsTool(file, "insert into 客户资料 (客户代码, 客户名称) values ('K', '早')"));
  ASSERT_TRUE(QFile::copy(file, backup));
  ASSERT_NO_FATAL_FAILURE(runAsTool(file, "update 客户资料 set 客户名称 = '新' where 客户代码 = 'K'"));
  const auto run = [&](const char* job, const char* what) {
    Child work(kOfficeOnFolder, {folder, u(job), backup}, seen);
    return work.Wait(what);
  };
  EXPECT_EQ(run("backup", "the backup over an older one beside the live file"), 0);
  EXPECT_EQ(ValuesInFile(backup, u("select 客户名称 from 客户资料 where 客户代码 = 'K'")), u("新"));
  ASSERT_NO_FATAL_FAILURE(runAsTool(file, "update 客户资料 set 客户名称 = '旧' where 客户代码 = 'K'"));
  EXPECT_EQ(run("restore", "the restore of the backup beside the live file"), 0);
  EXPECT_EQ(ValuesInFile(file, u("select 客户名称 from 客户资料 where 客户代码 = 'K'")), u("新"));
  LeaveSeats();
}

}  // namespace
