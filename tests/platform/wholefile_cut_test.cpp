// A whole-file write over a file already there is killed between the link of its work file under
// the hidden name and the rename of that name over the target: the target holds the old bytes,
// and what the killed write left under the hidden name goes with the next start's clean-up or
// the next whole-file write of any name. The writer is this test program started again, with a
// library loaded first that kills it at that rename.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include "platform/datafolder.h"
#include "platform/wholefile.h"
#include "tests/support/preloads.h"
#include "tests/support/seats.h"
#include "tests/support/tool_run.h"

namespace {

QByteArray CutWriteBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList CutWriteListing(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// The writer: writes CUT_WRITE_TARGET whole with CUT_WRITE_DATA as the data folder. Started by
// WholeFileCutTest, which loads the library that kills it at the rename.
TEST(WholeFileCutWriter, WritesTheTargetWhole) {
  const QString target = EnvText("CUT_WRITE_TARGET");
  if (target.isEmpty()) GTEST_SKIP() << "started by WholeFileCutTest";
  SetDataFolder(EnvText("CUT_WRITE_DATA"));
  EXPECT_TRUE(WriteFileWhole(target, QByteArray(70000, 'n')));
}

TEST(WholeFileCutTest, AWriteKilledBetweenItsLinkAndItsRenameIsCleanedUp) {
  const QByteArray old("the rows the clerk exported last week");
  const struct {
    const char* what;
    std::function<void(const QString& folder)> after;
  } cases[] = {
      {"the next start's clean-up", [](const QString&) { EXPECT_EQ(RemoveNotedWorkFileLeftovers(), 1); }},
      {"the next write of another name",
       [](const QString& folder) { EXPECT_TRUE(WriteFileWhole(QDir(folder).filePath(QStringLiteral("other.csv")), "other")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString previous = DataFolder();
    SetDataFolder(data.path());
    const QString folder = data.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QString::fromUtf8("欠费清单.csv"));
    ASSERT_TRUE(WriteFileWhole(target, old));
    std::unique_ptr<QProcess> writer =
        StartSeat(QStringLiteral("WholeFileCutWriter.*"), {{QStringLiteral("CUT_WRITE_TARGET"), target},
                                                           {QStringLiteral("CUT_WRITE_DATA"), data.path()},
                                                           {QStringLiteral("KILL_AT_RENAME_OF"), QStringLiteral(".part-")},
                                                           {QStringLiteral("LD_PRELOAD"), PreloadFirst(KillAtRenamePreloadLibrary())}});
    if (!EndsWithin(*writer, 120000)) {
      ADD_FAILURE() << "the writer did not end within 120000 ms on an idle machine (as its load went): " << writer->readAll().toStdString();
      SetDataFolder(previous);
      continue;
    }
    ASSERT_EQ(writer->exitStatus(), QProcess::CrashExit) << "the writer was not killed at its rename: " << writer->readAll().toStdString();
    EXPECT_EQ(CutWriteBytes(target), old);
    // The kill came between the two steps: the new bytes lie under the hidden name.
    const QStringList left = QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << CutWriteListing(folder).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(CutWriteBytes(QDir(folder).filePath(left.first())), QByteArray(70000, 'n'));
    c.after(folder);
    EXPECT_EQ(CutWriteListing(folder).filter(QStringLiteral(".part-")), QStringList()) << "the killed write's work file stayed";
    EXPECT_EQ(CutWriteBytes(target), old);
    EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral(".writing-*")}, QDir::Files | QDir::Hidden), QStringList())
        << "the killed write's note stayed";
    SetDataFolder(previous);
  }
}
