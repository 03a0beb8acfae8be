// Every file the engine writes (template, dictionary, template with description, saved report,
// XML template, export) is written whole through a work file: no work file stays after a write,
// and a file of a work file's shape beside it that no note of the program names (the clerk's)
// stays.
#include <QDir>
#include <QFile>

#include <functional>

#include "platform/wholefile.h"
#include "tests/report/band_fixture.h"
#include "tests/support/scripted_ui.h"

using namespace bandtest;

namespace {
class EngineFiles : public BillFixture {};
}  // namespace

TEST_F(EngineFiles, EveryWriterGoesThroughAWorkFileAndLeavesOnlyTheFile) {
  insert({{1, "A", "水费", "12.5"}});
  TfrPage* p = newPage();
  band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
  text(p, "Item", 10, 21, kItem);
  ScriptedUi ui;
  ASSERT_TRUE(report->BuildReport());
  struct Writer {
    const char* name;
    std::function<void(const QString&)> write;
  };
  const Writer writers[] = {
      {"缴费收据.frf", [&](const QString& f) { EXPECT_TRUE(report->SaveToFile(f)); }},
      {"字典.frd", [&](const QString& f) { EXPECT_TRUE(report->SaveDictionaryFile(f)); }},
      {"模板.frt", [&](const QString& f) { report->WriteDescribedTemplate(f, QStringList{"说明"}, QImage()); }},
      {"报表.frp", [&](const QString& f) { report->SaveBuiltReportFile(f); }},
      {"表单.fr3", [&](const QString& f) { EXPECT_TRUE(report->ExportXmlTemplate(f)); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    const QString target = dir.filePath(QString::fromUtf8(w.name));
    {
      QFile old(target);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old contents");
    }
    // A file of a work file's shape that no note names: the clerk's, whatever its name says.
    const QString alike = QStringLiteral(".") + QString::fromUtf8(w.name) + QStringLiteral(".part-Ab3xYz");
    {
      QFile part(dir.filePath(alike));
      ASSERT_TRUE(part.open(QIODevice::WriteOnly));
      part.write("half a file");
    }
    w.write(target);
    EXPECT_EQ(QFileInfo(dir.filePath(alike)).size(), qint64(11));
    EXPECT_NE(QFileInfo(target).size(), qint64(12));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden), QStringList{alike});
    QFile::remove(dir.filePath(alike));
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(" | ").toStdString();
}
