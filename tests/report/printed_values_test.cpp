// A value another tool stored with a NUL character in it (a code, a name) is printed as the
// clerk reads it on the screen, the NUL written \0: no font draws a NUL, so the PDF would drop it
// and "Y<NUL>甲" would print as another value, "Y甲".
#include <gtest/gtest.h>

#include <QFile>

#include "tests/report/band_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"

using namespace bandtest;

namespace {

class PrintedNulValues : public BillFixture {};

}  // namespace

TEST_F(PrintedNulValues, AValueHoldingANulPrintsItWrittenAsTheScreenShowsIt) {
  // A code and a name each holding a NUL, beside a row without one.
  conn.Execute(QString::fromUtf8("insert into 表1 values (1, 'B' || char(0) || '1', 'Y' || char(0) || '甲', 5)"));
  conn.Execute(QString::fromUtf8("insert into 表1 values (2, 'B2', '乙', 6)"));
  report->ClearTemplate();
  TfrPage* p = newPage();
  band(p, btMasterData, "Data", 40, 20, "frDBDataSet1");
  text(p, "Building", 10, 41, kBuilding, 120);
  text(p, "Item", 140, 41, kItem, 200);
  // A line of fixed text with the value inside it.
  text(p, "Line", 350, 41, QString::fromUtf8("名称") + kItem + QString::fromUtf8("号"), 300);
  ScriptedUi ui;
  ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
  const QString pdf = dir.filePath("values.pdf");
  ReportPrinter().OutputFileName = pdf;
  report->PrintBuiltPages(QString(), 1, 0, true);
  ReportPrinter().OutputFileName.clear();
  ASSERT_TRUE(QFile::exists(pdf));
  const QString printed = PdfText(pdf, PdfLayout::Raw);
  for (const char* shown : {"B\\01", "Y\\0甲", "名称Y\\0甲号", "B2", "乙"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(shown))) << shown << " in " << printed.toStdString();
  for (const char* dropped : {"Y甲", "B1"})
    EXPECT_FALSE(printed.contains(QString::fromUtf8(dropped))) << dropped << " in " << printed.toStdString();
  // The stored values themselves are left as they are.
  query.Close();
  query.Open();
  EXPECT_EQ(query.FieldByName(QString::fromUtf8("名称"))->AsString(), QStringLiteral("Y") + QChar(0) + QString::fromUtf8("甲"));
}
