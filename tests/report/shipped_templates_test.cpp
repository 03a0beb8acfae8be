// The six templates the program ships, built from print-table rows as the windows fill them and
// printed to PDF: what each prints is read back with pdftotext, every object lies inside the
// printable area, and the pages are written as PNG files into the build folder
// (shipped_templates/*.png) to be looked at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/data/ado.h"
#include "report/FR_Band.h"
#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "report/FR_Preview.h"
#include "report/FR_Prntr.h"
#include "tests/report/shipped_data.h"
#include "tests/support/painted_texts.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"
#include "tests/support/shots.h"

namespace {

using shippeddata::sourceRoot;

class ShippedTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    ReportVariables().RemoveAll();
    ReportPrinter().SelectPrinter(ReportPrinter().VirtualPrinterIndex);
    shippeddata::OpenPrintDatabase(conn, work.path());
    window.setObjectName(u("TForm_print"));
    outFolder = QCoreApplication::applicationDirPath() + u("/shipped_templates");
    QDir().mkpath(outFolder);
  }
  void TearDown() override { ReportPrinter().OutputFileName.clear(); }

  // Loads the shipped template, checks that it lies inside the page's printable area, builds it,
  // prints it to PDF and writes its pages as PNG files. Returns the PDF's text.
  QString print(const char* file, int expectedPages = -1) {
    SCOPED_TRACE(file);
    ScriptedUi ui;
    auto* report = new TfrReport(&window);
    report->setObjectName(u("frReport1"));
    report->ShowProgress = false;
    report->Title = u("gfh");
    EXPECT_TRUE(report->OpenTemplateFile(sourceRoot() + u("/templates/") + u(file)));
    if (report->Pages.size() != 1) {
      ADD_FAILURE() << "pages: " << report->Pages.size();
      return {};
    }
    const TfrPage* page = report->Pages[0].get();
    for (const auto& v : page->Objects) {
      if (v->Typ == gtBand) continue;
      EXPECT_GE(v->Left, page->LeftMargin) << v->Name.toStdString();
      EXPECT_LE(v->Left + v->Width, page->PageWidthPixels() - page->RightMargin) << v->Name.toStdString();
    }
    EXPECT_TRUE(report->BuildReport()) << ui.messageTexts().join(u("\n")).toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u("\n")).toStdString();
    const int pages = report->EMFPages().Count();
    if (expectedPages >= 0) EXPECT_EQ(pages, expectedPages);
    QList<QStringList> texts;
    for (int i = 0; i < pages; ++i) texts << report->EMFPages().PageTexts(i);
    const QString base = outFolder + u("/") + QFileInfo(u(file)).completeBaseName();
    const QString pdf = base + u(".pdf");
    QFile::remove(pdf);
    ReportPrinter().OutputFileName = pdf;
    report->PrintBuiltPages(QString(), 1, 0, true);
    ReportPrinter().OutputFileName.clear();
    EXPECT_TRUE(QFile::exists(pdf));
    SavePdfPages(pdf, base, 70);
    const QString read = PdfText(pdf);
    // The template saved as an XML template and opened again builds the same pages.
    const QString xmlFile = work.file(QFileInfo(u(file)).completeBaseName() + u(".fr3"));
    EXPECT_TRUE(report->ExportXmlTemplate(xmlFile));
    delete report;
    {
      TfrReport xml(&window);
      xml.setObjectName(u("frReport1"));
      xml.ShowProgress = false;
      xml.Title = u("gfh");
      EXPECT_TRUE(xml.OpenTemplateFile(xmlFile));
      EXPECT_TRUE(xml.BuildReport());
      QList<QStringList> xmlTexts;
      for (int i = 0; i < xml.EMFPages().Count(); ++i) xmlTexts << xml.EMFPages().PageTexts(i);
      EXPECT_EQ(xmlTexts, texts) << "built from the XML template";
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u("\n")).toStdString();
    }
    return read;
  }

  // Blanks do not count (spaced titles come back without them).
  static void expectShown(const QString& text, const std::vector<const char*>& parts) {
    QString bare = text;
    bare.remove(QRegularExpression(u("\\s")));
    for (const char* p : parts)
      EXPECT_TRUE(bare.contains(u(p).remove(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC))) << p << "\nin:\n" << text.toStdString();
  }

  WorkFolder work;
  TADOConnection conn;
  QObject window;
  QString outFolder;
};

TEST_F(ShippedTemplates, ReceiptShowsNumberPayerTableAmountsAndCapitals) {
  shippeddata::OpenSourcesFor(u("缴费收据.frf"), conn, window);
  const QString text = print("缴费收据.frf", 1);
  expectShown(text, {"缴 费 收 据", "200500017", "张三", "10302", "水费", "物业管理费", "2005年3月-2005年5月",
                     "57.60", "268.50", "326.10", "叁佰贰拾陆元壹角整", "合计人民币", "收款人", "1224", "2.4"});
  EXPECT_FALSE(text.contains(u("57.6 "))) << text.toStdString();
}

TEST_F(ShippedTemplates, NoticesStretchLongRowsAndKeepTheTableOnThePage) {
  shippeddata::OpenSourcesFor(u("缴费通知单.frf"), conn, window);
  for (const char* file : {"缴费通知单.frf", "缴费通知单一.frf"}) {
    const QString text = print(file);
    expectShown(text, {"缴 费 通 知 单", "10302", "欧阳明月", "水费", "57.60", "逾期加收", "备注",
                       "贰仟叁佰零肆元整", "2304.00", "李收银", "第 2 页"});
    // The long remark wraps inside its stretched row: its end is printed too.
    EXPECT_TRUE(text.contains(u("谢谢合作"))) << file;
  }
}

// The preview shows what the page prints: the notice's meter headings print whole on its page
// (whose units are not the screen's pixels) and are drawn whole at every zoom, and a text the
// preview ends in "..." ends so on paper too. The preview's pages are written as PNG files beside
// the printed ones (shipped_templates/*_preview_NNN.png).
TEST_F(ShippedTemplates, PreviewShowsTheNoticesCellsAsPrinted) {
  shippeddata::OpenSourcesFor(u("缴费通知单.frf"), conn, window);
  const std::vector<const char*> headings = {"上月表数", "本月表数"};
  QString printed = print("缴费通知单.frf");
  expectShown(printed, headings);
  printed.remove(QRegularExpression(u("\\s")));
  ScriptedUi ui;
  TfrReport report(&window);
  report.setObjectName(u("frReport1"));
  report.ShowProgress = false;
  ASSERT_TRUE(report.OpenTemplateFile(sourceRoot() + u("/templates/缴费通知单.frf")));
  ASSERT_TRUE(report.BuildReport());
  for (const double zoom : {1.0, 0.5, 0.75, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(zoom);
    TfrPreviewForm::LastZoom() = zoom;
    TfrPreviewForm::LastZoomMode() = 0;
    TfrPreviewForm preview;
    preview.Connect(&report);
    const QSize page = preview.PageSizePixels(0);
    preview.PageBox->resize(int(page.width() * zoom) + 40, int(page.height() * zoom) + 40);
    preview.RefreshView(true);
    ASSERT_DOUBLE_EQ(preview.Zoom, zoom);
    QString shown;
    for (const PaintedText& t : PaintedTexts(preview.PageBox)) {
      if (t.hidden()) continue;
      QString bare = t.text;
      bare.remove(QRegularExpression(u("\\s")));
      shown += bare + u("|");
      if (bare.endsWith(u("...")))
        EXPECT_TRUE(printed.contains(bare)) << "\"" << t.text.toStdString() << "\" ends in the sign on the screen only";
    }
    for (const char* h : headings) EXPECT_TRUE(shown.contains(u(h))) << h << " is not whole in:\n" << shown.toStdString();
    SaveShot(preview.PageBox->grab(), outFolder + u("/缴费通知单_preview_%1.png").arg(int(zoom * 100), 3, 10, QLatin1Char('0')));
  }
}

TEST_F(ShippedTemplates, PrePrintedReceiptPutsOneCharacterPerCell) {
  shippeddata::OpenSourcesFor(u("收款收据.frf"), conn, window);
  const QString text = print("收款收据.frf", 1);
  expectShown(text, {"面积：85.5平方米", "水费(2005年3月-2005年5月)", "币", "壹", "叁", "李收银", "￥"});
}

TEST_F(ShippedTemplates, CustomerNoticeBuildsWithItsNumberAndColumns) {
  shippeddata::OpenSourcesFor(u("澄川收款收据.frf"), conn, window);
  const QString text = print("澄川收款收据.frf", 1);
  expectShown(text, {"交 费 通 知 单", "编号：200500018", "2005年5月", "10302", "张三", "800.00", "860.00", "130",
                     "60.00", "计费日：2005-5-31"});
}

// An estate's name of the field's forty characters on every template that names the estate:
// each text that shows it has the room for all its lines (none drawn beyond its box and cut
// off), and the name is printed.
TEST_F(ShippedTemplates, LongEstateNameFitsItsBoxOnEveryPrintThatNamesIt) {
  const QString name = u("东湖苑滨江国际花园城市综合体二期北区商住两用物业管理服务中心南门东侧第三组团二号");
  ASSERT_EQ(name.size(), 40);
  for (const char* file : {"缴费收据.frf", "缴费通知单.frf", "缴费通知单一.frf", "收款收据.frf", "澄川收款收据.frf"}) {
    SCOPED_TRACE(file);
    WorkFolder folder;
    TADOConnection db;
    QObject sources;
    sources.setObjectName(u("TForm_print"));
    shippeddata::OpenPrintDatabase(db, folder.path());
    shippeddata::OpenSourcesFor(u(file), db, sources, name);
    ScriptedUi ui;
    TfrReport report(&sources);
    report.setObjectName(u("frReport1"));
    report.ShowProgress = false;
    ASSERT_TRUE(report.OpenTemplateFile(sourceRoot() + u("/templates/") + u(file)));
    ASSERT_TRUE(report.BuildReport()) << ui.messageTexts().join(u("\n")).toStdString();
    int shown = 0;
    for (int i = 0; i < report.EMFPages().Count(); ++i) {
      TfrPage* page = report.EMFPages().ObjectsToPage(i);
      for (auto& v : page->Objects) {
        auto* memo = dynamic_cast<TfrMemoView*>(v.get());
        if (!memo || !memo->Memo.join(QString()).contains(u("滨江国际"))) continue;
        ++shown;
        const int needed = memo->CalcHeight();
        EXPECT_LE(needed, memo->Height) << "page " << i + 1 << ": " << memo->Memo.join(u("|")).toStdString() << " needs "
                                        << needed << " of " << memo->Height;
        QString all = memo->Memo.join(QString());
        all.remove(QRegularExpression(u("\\s")));
        EXPECT_TRUE(all.contains(name)) << all.toStdString();
      }
    }
    EXPECT_GT(shown, 0) << "the estate's name is not printed";
  }
}

TEST_F(ShippedTemplates, CertificateOnePagePerOwnerWithAreaDateAndIssuer) {
  shippeddata::OpenSourcesFor(u("业主证明.frf"), conn, window);
  const QString text = print("业主证明.frf", 2);
  expectShown(text, {"业 主 证 明", "张三", "澄川花园一栋10302", "85.5平方米", "李四", "120平方米", "物业管理处",
                     "特此证明"});
  EXPECT_TRUE(text.contains(QRegularExpression(u("\\d{4}年\\d{1,2}月\\d{1,2}日")))) << text.toStdString();
}

}  // namespace
