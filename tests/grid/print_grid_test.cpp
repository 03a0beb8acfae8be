#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "grid/DBCtrlsEh.h"
#include "grid/PrnDbgeh.h"
#include "grid/PrnDgDlg.h"
#include "grid/PrvFrmEh.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/support/painted_texts.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"
#include "tests/support/shots.h"
#include "tests/support/test_seed.h"

bool PrintPreviewToPdf(TPrinterPreview& preview, const QString& file);

namespace {

struct NoPrinters {
  NoPrinters() { SetPrintersInstalledOverride(0); }
  ~NoPrinters() { SetPrintersInstalledOverride(-1); }
};

// A customer list as the list windows print it.
struct PrintedList {
  GridDbFixture db{QStringLiteral("name VARCHAR(20), area REAL, note VARCHAR(200)")};
  TDBGridEh grid;
  TPrintDBGridEh print;
  TColumnEh *name, *area, *note;

  explicit PrintedList(int rows) {
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO t (name, area, note) SELECT '业主' || i, i * 0.5, '' FROM n")
                .arg(rows));
    grid.SetFooterRowCount(1);
    name = grid.Columns()->AppendColumn();
    name->SetFieldName("name");
    name->Title()->SetCaption(QStringLiteral("业主名称"));
    name->Footer()->SetValueType(fvtStaticText);
    name->Footer()->SetValue(QStringLiteral("合计"));
    area = grid.Columns()->AppendColumn();
    area->SetFieldName("area");
    area->Title()->SetCaption(QStringLiteral("面积"));
    area->Footer()->SetValueType(fvtSum);
    note = grid.Columns()->AppendColumn();
    note->SetFieldName("note");
    note->Title()->SetCaption(QStringLiteral("备注"));
    grid.SetDataSource(&db.source);
    db.query.Open();
    name->SetWidth(120);
    area->SetWidth(80);
    note->SetWidth(200);

    print.SetDBGridEh(&grid);
    print.Options = pghFitGridToPageWidth | pghRowAutoStretch;
    print.PageHeader.CenterText = QStringList{QStringLiteral("客户资料明细表打印清单")};
    print.PageHeader.LeftText = QStringList{QString(), QStringLiteral("第&[Page]页")};
    print.AfterGridText()->SetHtml(QStringLiteral(
        "<p style=\"font-size:8pt\">%[Today]&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%[czy]</p>"));
  }

  // Renders into a recording printer and prints every page to a PDF; returns its text.
  QString PrintToPdf(const WorkFolder& work, TPrinterPreview& preview) {
    print.RenderPages(&preview);
    const QString pdf = work.file(QStringLiteral("list.pdf"));
    EXPECT_TRUE(PrintPreviewToPdf(preview, pdf));
    return PdfTextOf(pdf);
  }

  // Reads the table again, renders it in a preview window and prints it from there through the
  // print dialog into the PDF `pdf`; returns its text.
  QString PrintAnewFromPreviewWindow(const QString& pdf) {
    db.query.Close();
    db.query.Open();
    TPreviewFormEh form;
    print.RenderPages(form.PreviewEh1->Printer());
    ScriptedUi ui;
    ui.answerPrint([&](PrintDialogRequest& r) {
      ChoosePdfFile(r, pdf);
    });
    form.tbtPrint->click();
    return PdfTextOf(pdf);
  }
};

QStringList pagesOf(const QString& text) {
  QStringList pages = text.split(QChar(u'\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// A printer that draws its pages into images at a chosen resolution. With `pixels` false its
// pages are only recorded (`pages` holds a null image for each): a run whose pages are counted
// and never looked at costs no picture of the paper (at 600 dpi, 126 MB a page).
class ImagePrinter : public TVirtualPrinter {
 public:
  ImagePrinter(int dpi, int width, int height, int offset, bool pixels = true)
      : dpi_(dpi), w_(width), h_(height), off_(offset), pixels_(pixels) {}
  bool ReadAborted() override { return aborted; }
  TCanvas* ReadCanvas() override { return canvas_.get(); }
  int ReadPageHeight() override { return h_; }
  int ReadPageWidth() override { return w_; }
  int ReadPageNumber() override { return int(pages.size()); }
  bool ReadPrinting() override { return painter_ != nullptr; }
  QString ReadTitle() override { return title; }
  int ReadFullPageWidth() override { return w_ + 2 * off_; }
  int ReadFullPageHeight() override { return h_ + 2 * off_; }
  int ReadPixelsPerInchX() override { return dpi_; }
  int ReadPixelsPerInchY() override { return dpi_; }
  void WriteJobTitle(const QString& t) override { title = t; }
  void Abort() override { aborted = true; }
  void BeginDoc() override {
    pages.clear();
    open();
  }
  void NewPage() override {
    close();
    open();
    if (abortAfterPages > 0 && int(pages.size()) >= abortAfterPages) aborted = true;
  }
  void EndDoc() override { close(); }

  std::vector<QImage> pages;
  QString title;
  bool aborted = false;
  int abortAfterPages = 0;

 private:
  void open() {
    // Made in its place: a copy shared with a local picture would be copied whole (at 600 dpi,
    // 126 MB) when the painter takes it.
    if (!pixels_) {
      pages.emplace_back();
      recorded_ = std::make_unique<QPicture>();
      painter_ = std::make_unique<QPainter>(recorded_.get());
      canvas_ = std::make_unique<TCanvas>(painter_.get(), dpi_);
      return;
    }
    QImage& img = pages.emplace_back(w_, h_, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(qRound(dpi_ / 0.0254));
    img.setDotsPerMeterY(qRound(dpi_ / 0.0254));
    painter_ = std::make_unique<QPainter>(&img);
    canvas_ = std::make_unique<TCanvas>(painter_.get(), dpi_);
  }
  void close() {
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
  }
  int dpi_, w_, h_, off_;
  bool pixels_;
  std::unique_ptr<QPicture> recorded_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TCanvas> canvas_;
};

// The columns of the darkest vertical line at the left and right of the grid on a page.
std::pair<int, int> inkColumns(const QImage& img) {
  int left = -1, right = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); y += 2)
      if (qGray(img.pixel(x, y)) < 80) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

}  // namespace

// A three-page list: every page carries the header with its page number, the last page the
// footer sums and the substituted after-grid line; the stored after-grid text keeps its keys.
TEST(PrintGrid, ThreePageListToPdf) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(140);
  list.print.PageFooter.RightText = QStringList{QStringLiteral("共&[Pages]页")};
  list.print.AssignSubstitutes({QStringLiteral("%[Today]"), QStringLiteral("打印时间:2026-12-10 9:30:00"),
                                QStringLiteral("%[czy]"), QStringLiteral("制表:张三 .")});
  TPrinterPreview preview;
  const QString text = list.PrintToPdf(work, preview);
  const QStringList pages = pagesOf(text);
  ASSERT_EQ(pages.size(), 3) << text.toStdString();
  EXPECT_EQ(list.print.LastRunPageCount(), 3);
  for (int n = 1; n <= 3; ++n) {
    const QString& page = pages[n - 1];
    EXPECT_TRUE(page.contains(QStringLiteral("客户资料明细表打印清单"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("第%1页").arg(n))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("共3页"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("业主名称"))) << "titles repeat on page " << n;
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("业主1 ")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("业主140")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("4935")));  // 0.5 × (1 + ... + 140)
  EXPECT_TRUE(pages[2].contains(QStringLiteral("制表:张三 .")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("打印时间:2026-12-10 9:30:00")));
  EXPECT_FALSE(text.contains(QStringLiteral("%[czy]")));
  // Every row printed exactly once.
  int rows = 0;
  for (int i = 1; i <= 140; ++i) rows += text.count(QRegularExpression(QStringLiteral("业主%1\\b").arg(i))) == 1;
  EXPECT_EQ(rows, 140);
  // The stored text keeps its keys for the next run; the dataset is back where it was.
  EXPECT_TRUE(list.print.AfterGridText()->Text().contains(QStringLiteral("%[Today]")));
  EXPECT_TRUE(list.print.AfterGridText()->Text().contains(QStringLiteral("%[czy]")));
  EXPECT_EQ(list.db.query.RecNo(), 1);
  EXPECT_FALSE(list.db.query.ControlsDisabled());
  EXPECT_EQ(preview.ReadTitle(), QStringLiteral("列表信息"));
}

// A list printed before it has read its rest prints every row under the footers of every row:
// its own totals and the grid's (an average).
TEST(PrintGrid, AListStillReadingPrintsEveryRowAndItsTotals) {
  NoPrinters none;
  WorkFolder work;
  const int firstRows = TDataSet::FirstRows;
  TDataSet::FirstRows = 10;
  struct Restore {
    int rows;
    ~Restore() { TDataSet::FirstRows = rows; }
  } restore{firstRows};
  PrintedList list(140);
  TColumnEh* average = list.grid.Columns()->AppendColumn();
  average->SetFieldName("id");
  average->Footer()->SetValueType(fvtAvg);
  average->Footer()->SetFieldName("area");
  list.grid.SumList()->SetActive(true);
  list.db.query.Close();
  list.db.query.Open();
  ASSERT_FALSE(list.db.query.AllRead());
  TPrinterPreview preview;
  const QStringList pages = pagesOf(list.PrintToPdf(work, preview));
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[2].contains(QStringLiteral("业主140")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("4935"))) << pages[2].toStdString();
  EXPECT_TRUE(pages[2].contains(QStringLiteral("35.25"))) << pages[2].toStdString();  // 4935 / 140
}

TEST(PrintGrid, ColontitleMacros) {
  struct Case {
    const char* text;
    const char* macro;
    const char* value;
    const char* expected;
  } cases[] = {
      {"第&[Page]页", "&[Page]", "3", "第3页"},
      {"&[Page]/&[page]", "&[Page]", "2", "2/2"},
      {"&&[Page]", "&[Page]", "3", "&&[Page]"},
      {"共&[pages]页", "&[Pages]", "4", "共4页"},
      {"无宏", "&[Page]", "1", "无宏"},
      {"a&[Date]b&[Date]", "&[Date]", "2026-1-2", "a2026-1-2b2026-1-2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandColontitleMacro(QString::fromUtf8(c.text), QString::fromUtf8(c.macro), QString::fromUtf8(c.value)),
              QString::fromUtf8(c.expected))
        << c.text;
}

// "&[Pages]" in lower case is expanded but does not ask for the counting pass; the exact
// spelling does, and counts the pages of every column part.
TEST(PrintGrid, PageTotalCountsColumnParts) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(60);
  list.print.Options = 0;  // no fitting: the wide list prints in two column parts
  list.note->SetWidth(700);
  list.print.PageFooter.RightText = QStringList{QStringLiteral("共&[Pages]页")};
  list.print.PageFooter.LeftText = QStringList{QStringLiteral("[&[pages]]")};
  TPrinterPreview preview;
  const QStringList pages = pagesOf(list.PrintToPdf(work, preview));
  ASSERT_GE(pages.size(), 2);
  EXPECT_EQ(pages.size() % 2, 0) << "each page of rows has two parts";
  for (const QString& page : pages) {
    EXPECT_TRUE(page.contains(QStringLiteral("共%1页").arg(pages.size()))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("[%1]").arg(pages.size())));
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("业主名称")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("备注")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("备注")));

  list.print.PageFooter.RightText.clear();
  const QStringList single = pagesOf(list.PrintToPdf(work, preview));
  EXPECT_TRUE(single[0].contains(QStringLiteral("[1]"))) << "no counting pass without the exact macro";
}

// A substitute whose value holds its own key is replaced once, and the run ends.
TEST(PrintGrid, SubstituteContainingItsKeyEnds) {
  TRichEditStrings text;
  text.SetText(QStringLiteral("%[czy] / %[CZY]"));
  EXPECT_EQ(text.ReplaceAll(QStringLiteral("%[czy]"), QStringLiteral("<%[czy]>")), 2);
  EXPECT_EQ(text.Text(), QStringLiteral("<%[czy]> / <%[czy]>"));

  NoPrinters none;
  WorkFolder work;
  PrintedList list(3);
  list.print.AssignSubstitutes({QStringLiteral("%[czy]"), QStringLiteral("制表:%[czy]")});
  TPrinterPreview preview;
  const QString out = list.PrintToPdf(work, preview);
  EXPECT_TRUE(out.contains(QStringLiteral("制表:%[czy]"))) << out.toStdString();
}

TEST(PrintGrid, RichTextKeepsFormattingThroughItsStreamForm) {
  TRichEditStrings a;
  a.SetHtml(QStringLiteral("<p><b>甲</b>乙</p><p>丙</p>"));
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.Strings(1), QStringLiteral("丙"));
  TRichEditStrings b;
  b.LoadFromBytes(a.SaveToBytes());
  EXPECT_EQ(b.Text(), a.Text());
  EXPECT_TRUE(b.Html().contains(QStringLiteral("font-weight")));
  b.LoadFromBytes(QByteArray("plain\r\nlines"));
  EXPECT_EQ(b.Count(), 2);
  b.Add(QStringLiteral("third"));
  b.Insert(0, QStringLiteral("zero"));
  b.Delete(1);
  EXPECT_EQ(b.Text(), QStringLiteral("zero\nlines\nthird"));
  b.SetStrings(0, QStringLiteral("0"));
  EXPECT_EQ(b.Strings(0), QStringLiteral("0"));
  PrintedList list(1);
  EXPECT_TRUE(list.print.BeforeGridTextData().isEmpty());
  list.print.SetBeforeGridTextData(a.SaveToBytes());
  EXPECT_EQ(list.print.BeforeGridText()->Text(), a.Text());
}

TEST(PrintGrid, UnitsConvertMargins) {
  TPrintDBGridEh p;
  p.SetUnits(Inches);
  EXPECT_EQ(p.Page.LeftMargin, Money::fromUnits(7874));
  p.SetUnits(MM);
  EXPECT_EQ(p.Page.LeftMargin, Money::fromInt(2));
}

// Margins are measured from the paper edge: 2 / 2.54 inch at 600 dpi less a physical offset
// of 130 pixels puts the grid's left line at x = 342 of the printable page. On a 72-dpi
// printer a 96-pixel-wide screen column prints narrower, never wider.
TEST(PrintGrid, GeometryAndScaleFollowThePrinterResolution) {
  PrintedList list(3);
  list.print.Options = 0;
  ImagePrinter hi(600, 4676, 6744, 130);
  list.print.RenderPages(&hi);
  ASSERT_EQ(hi.pages.size(), 1u);
  const auto [l600, r600] = inkColumns(hi.pages[0]);
  EXPECT_NEAR(l600, 342, 3);
  // Columns of 121 + 81 + 201 screen pixels at 600/96.
  EXPECT_NEAR(r600 - l600, (121 + 81 + 201) * 600 / 96, 10);

  ImagePrinter lo(72, 560, 800, 10);
  list.print.RenderPages(&lo);
  ASSERT_EQ(lo.pages.size(), 1u);
  const auto [l72, r72] = inkColumns(lo.pages[0]);
  EXPECT_NEAR(r72 - l72, (121 + 81 + 201) * 72 / 96, 4);
}

// A row taller than a whole page is cut to the page, and the run ends.
TEST(PrintGrid, RowTallerThanAPageEnds) {
  PrintedList list(2);
  list.db.Exec(QStringLiteral("UPDATE t SET note = '%1' WHERE id = 1").arg(QString(1500, QChar(u'长'))));
  list.db.query.Close();
  list.db.query.Open();
  ImagePrinter small(96, 300, 250, 0);
  list.print.Page = TPageParams();
  list.print.Page.TopMargin = list.print.Page.BottomMargin = Money::fromUnits(2000);
  list.print.RenderPages(&small);
  EXPECT_GE(small.pages.size(), 2u);
  EXPECT_LT(small.pages.size(), 10u);
}

TEST(PrintGrid, StopEndsTheRunKeepingThePagesMade) {
  PrintedList list(400);
  ImagePrinter printer(96, 600, 500, 0);
  printer.abortAfterPages = 2;
  bool after = false;
  list.print.OnAfterPrint = [&](QObject*) { after = true; };
  list.print.RenderPages(&printer);
  EXPECT_TRUE(after);
  EXPECT_EQ(printer.pages.size(), 2u);
  EXPECT_FALSE(list.db.query.ControlsDisabled());
}

TEST(PrintGrid, NothingHappensWithoutAnOpenDataset) {
  PrintedList list(3);
  list.db.query.Close();
  bool before = false;
  list.print.OnBeforePrint = [&](QObject*) { before = true; };
  ImagePrinter printer(96, 600, 500, 0);
  list.print.RenderPages(&printer);
  EXPECT_FALSE(before);
  EXPECT_TRUE(printer.pages.empty());
}

TEST(PrintGrid, EmptyListPrintsTitlesAndFooters) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(0);
  TPrinterPreview preview;
  const QStringList pages = pagesOf(list.PrintToPdf(work, preview));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("业主名称")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("合计")));
}

TEST(PrintGrid, ShowPreviewFillsTheSharedWindow) {
  NoPrinters none;
  PrintedList list(140);
  list.print.ShowPreview();
  TPreviewFormEh* form = SharedPreviewForm();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->stbMain->currentMessage(), QStringLiteral("第 1 页 共 3 页"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("预览 - 列表信息"));
  EXPECT_TRUE(form->tbtPrinterSetupDialog->isEnabled());
  EXPECT_TRUE(form->tbtPrint->isEnabled());  // into a PDF file without a printer
  // The window as the operator sees it, kept in the build folder for a look.
  form->resize(900, 700);
  EXPECT_TRUE(SaveShot(form->grab(), QCoreApplication::applicationDirPath() + QStringLiteral("/print_preview.png")));
  // The printer setup of the preview runs the page setup and renders again.
  ScriptedUi ui;
  ui.onModal([](QDialog* d) {
    auto* dlg = qobject_cast<TfPrnDBGridEhSetupDialog*>(d);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->seUpMargin->text(), QStringLiteral("2"));
    EXPECT_TRUE(dlg->cbFitWidthToPage->isChecked());
    dlg->seUpMargin->setText(QStringLiteral("10"));
    dlg->cbColored->setChecked(true);
    dlg->bOk->click();
  });
  form->PrinterSetupClick();
  EXPECT_EQ(list.print.Page.TopMargin, Money::fromInt(10));
  EXPECT_TRUE(list.print.Options & pghColored);
  EXPECT_TRUE(list.print.Options & pghRowAutoStretch);
  EXPECT_EQ(form->stbMain->currentMessage(), QStringLiteral("第 1 页 共 4 页"));
  form->hide();
}

// The paper and orientation chosen in the print dialog of the preview are those of the PDF:
// the list is laid out again on them (its rows spread over other pages) and prints whole.
TEST(PrintGrid, PrintDialogPaperAndOrientationHold) {
  NoPrinters none;
  WorkFolder work;
  struct Case {
    const char* name;
    QPageSize::PageSizeId paper;
    bool landscape;
    const char* size;
  };
  const Case cases[] = {
      {"A4 landscape", QPageSize::A4, true, "842 x 595"},
      {"A5 portrait", QPageSize::A5, false, "420 x 595"},
      {"A5 landscape", QPageSize::A5, true, "595 x 420"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintedList list(140);
    TPreviewFormEh* form = SharedPreviewForm();
    form->PreviewEh1->Printer()->OwnPrinter()->setPageSize(QPageSize(QPageSize::A4));
    form->PreviewEh1->Printer()->OwnPrinter()->setPageOrientation(QPageLayout::Portrait);
    list.print.ShowPreview();
    ASSERT_EQ(form->PreviewEh1->PageCount, 3);
    const QString pdf = work.file(QStringLiteral("%1.pdf").arg(QString::fromUtf8(c.name)));
    ScriptedUi ui;
    ui.answerPrint([&](PrintDialogRequest& r) {
      ChoosePdfFile(r, pdf);
      r.pageSize = QPageSize(c.paper);
      r.landscape = c.landscape;
    });
    form->tbtPrint->click();
    EXPECT_EQ(ui.pendingAnswers(), 0);
    const QStringList sizes = PdfPageSizes(pdf);
    ASSERT_FALSE(sizes.isEmpty()) << "no PDF written";
    for (const QString& size : sizes) EXPECT_EQ(size, QString::fromUtf8(c.size));
    // Every row is printed, on as many pages as the paper needs; the preview shows them too.
    const QString text = PdfTextOf(pdf);
    EXPECT_EQ(int(sizes.size()), form->PreviewEh1->PageCount);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("业主1(?!\\d)")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("业主140"))) << text.toStdString();
    if (c.paper == QPageSize::A4 && c.landscape) EXPECT_GT(sizes.size(), 3);
    form->hide();
  }
  // The shared preview goes back to the paper the other tests expect.
  SharedPreviewForm()->PreviewEh1->Printer()->OwnPrinter()->setPageSize(QPageSize(QPageSize::A4));
  SharedPreviewForm()->PreviewEh1->Printer()->OwnPrinter()->setPageOrientation(QPageLayout::Portrait);
}

TEST(PrintGrid, PageSetupRefusesAMarginThatIsNoNumber) {
  PrintedList list(1);
  ScriptedUi ui;
  ui.onModal([](QDialog* d) {
    auto* dlg = qobject_cast<TfPrnDBGridEhSetupDialog*>(d);
    dlg->seLeftMargin->setText(QStringLiteral("abc"));
    dlg->bOk->click();
    EXPECT_TRUE(dlg->isVisible());
    dlg->bCancel->click();
  });
  EXPECT_FALSE(list.print.RunPageSetupDialog());
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Error);
  EXPECT_EQ(list.print.Page.LeftMargin, Money::fromInt(2));
}

// Multi-line titles: the shared upper caption prints once over its columns, also when the
// columns are split over two parts (then each part shows it over its own share).
TEST(PrintGrid, MultiLineTitlesPrintTheirGroups) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(5);
  list.grid.SetUseMultiTitle(true);
  list.area->Title()->SetCaption(QStringLiteral("房屋信息|面积"));
  list.note->Title()->SetCaption(QStringLiteral("房屋信息|备注"));
  TPrinterPreview preview;
  QStringList pages = pagesOf(list.PrintToPdf(work, preview));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].count(QStringLiteral("房屋信息")), 1) << pages[0].toStdString();
  const int group = pages[0].indexOf(QStringLiteral("房屋信息"));
  EXPECT_LT(group, pages[0].indexOf(QStringLiteral("面积")));
  EXPECT_LT(group, pages[0].indexOf(QStringLiteral("备注")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("业主名称")));

  list.print.Options = 0;
  list.note->SetWidth(700);
  pages = pagesOf(list.PrintToPdf(work, preview));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[1].contains(QStringLiteral("备注")));
  EXPECT_FALSE(pages[1].contains(QStringLiteral("面积")));
}

// HideDuplicates: A, A, B prints A, blank, B; the first row of the next page shows its value.
TEST(PrintGrid, HideDuplicatesBlanksRepeatsWithinAPage) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(62);
  list.db.Exec(QStringLiteral("UPDATE t SET note = CASE WHEN id <= 2 THEN '甲区' ELSE '乙区' END"));
  list.db.query.Close();
  list.db.query.Open();
  list.note->SetHideDuplicates(true);
  TPrinterPreview preview;
  const QStringList pages = pagesOf(list.PrintToPdf(work, preview));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].count(QStringLiteral("甲区")), 1) << pages[0].toStdString();
  EXPECT_EQ(pages[0].count(QStringLiteral("乙区")), 1);
  EXPECT_EQ(pages[1].count(QStringLiteral("乙区")), 1) << pages[1].toStdString();
}

// Without pghColored, a colour that OnGetCellParams sets is still printed; white rows are not
// filled.
TEST(PrintGrid, CellParamsColourIsPrinted) {
  PrintedList list(4);
  list.print.Options = 0;
  list.grid.OnGetCellParams = [&](QObject*, TColumnEh*, TFontEh&, TColor& background, TGridDrawState) {
    background = list.db.query.RecNo() % 2 == 1 ? TColor(0x0000FF) : clWhite;  // red on odd rows
  };
  ImagePrinter printer(96, 600, 500, 0);
  list.print.RenderPages(&printer);
  ASSERT_EQ(printer.pages.size(), 1u);
  const QImage& img = printer.pages[0];
  int redRows = 0, lastRed = -10;
  for (int y = 0; y < img.height(); ++y) {
    const QColor c = img.pixelColor(200, y);
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
      if (y > lastRed + 1) ++redRows;
      lastRed = y;
    }
  }
  EXPECT_EQ(redRows, 2);
  list.grid.OnGetCellParams = nullptr;
}

// Marked rows: exactly those rows print, followed by the footer with sums over them only.
TEST(PrintGrid, MarkedRowsPrintWithTheirOwnSums) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(10);
  list.grid.SetOptions(list.grid.Options() | dgMultiSelect | dgRowSelect);
  TDataSet& ds = list.db.query;
  ds.SetRecNo(7);
  list.grid.MarkedRows()->SetCurrentRowMarked(true);
  ds.SetRecNo(3);
  list.grid.MarkedRows()->SetCurrentRowMarked(true);
  TPrinterPreview preview;
  const QString text = list.PrintToPdf(work, preview);
  int printed = 0;
  for (int i = 1; i <= 10; ++i)
    if (text.contains(QRegularExpression(QStringLiteral("业主%1\\b").arg(i)))) ++printed;
  EXPECT_EQ(printed, 2) << text.toStdString();
  EXPECT_LT(text.indexOf(QStringLiteral("业主3")), text.indexOf(QStringLiteral("业主7")));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("合计\\s+5\\b")))) << text.toStdString();
  EXPECT_EQ(ds.RecNo(), 3);
}

// Optimal widths measure the printed content: a narrow column with long texts grows to them.
TEST(PrintGrid, OptimalColumnWidthsFollowTheContent) {
  PrintedList list(3);
  list.db.Exec(QStringLiteral("UPDATE t SET note = '这是一段相当长的备注文字，用来测量列宽' WHERE id = 2"));
  list.db.query.Close();
  list.db.query.Open();
  list.note->SetWidth(20);
  list.print.Options = 0;
  list.print.PageHeader = TPageColontitle();  // only the grid on the page
  list.print.AfterGridText()->Clear();
  ImagePrinter plain(96, 900, 500, 0);
  list.print.RenderPages(&plain);
  const auto [l1, r1] = inkColumns(plain.pages[0]);
  list.print.Options = pghOptimalColWidths;
  ImagePrinter optimal(96, 900, 500, 0);
  list.print.RenderPages(&optimal);
  const auto [l2, r2] = inkColumns(optimal.pages[0]);
  EXPECT_EQ(l1, l2);
  // Nineteen 12-pixel characters and their insets in the note column, at least 10 pixels for
  // each of the others (which shrink to their short texts).
  EXPECT_GE(r2 - l2, 19 * 12 + 4 + 20);
  EXPECT_GT(r2 - l2, r1 - l1);
  EXPECT_LT(r2 - l2, 121 + 81 + 19 * 12);
  EXPECT_EQ(list.db.query.RecNo(), 1);
}

// A vertical title in a multi-line title row makes its level as tall as the turned text.
TEST(PrintGrid, VerticalTitleRaisesItsLevel) {
  PrintedList list(2);
  list.print.PageHeader = TPageColontitle();
  list.print.AfterGridText()->Clear();
  list.grid.SetUseMultiTitle(true);
  auto inkBottom = [&] {
    ImagePrinter printer(96, 900, 600, 0);
    list.print.RenderPages(&printer);
    const QImage& img = printer.pages[0];
    int bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); x += 2)
        if (qGray(img.pixel(x, y)) < 80) {
          bottom = y;
          break;
        }
    return bottom;
  };
  const int flat = inkBottom();
  list.area->Title()->SetCaption(QStringLiteral("面积平方米数"));
  list.area->Title()->SetOrientation(tohVertical);
  const int turned = inkBottom();
  EXPECT_GE(turned - flat, 6 * 12 - 20) << flat << " " << turned;
}

// ---- recorded pages ---------------------------------------------------------------------

namespace {

// Page 1 of `pr` replayed at its recorded size on an 800 × 400 image at `dpi`.
QImage replayedPage(const TPrinterPreview& pr, int dpi) {
  QImage img(800, 400, QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  pr.DrawPage(p, 1);
  return img;
}

// The rectangle of the dark pixels of `img`.
QRect inkOf(const QImage& img) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace

// A clip set while a page is recorded limits what follows until the state is restored, in the
// replay as on the page.
TEST(PrintGrid, RecordedPageKeepsClipsUntilRestored) {
  NoPrinters none;
  TPrinterPreview pr;
  pr.BeginDoc();
  TCanvas* c = pr.ReadCanvas();
  c->brush().color = clBlack;
  c->SaveState();
  c->IntersectClipRect(QRect(100, 100, 50, 50));
  c->FillRect(QRect(50, 50, 200, 200));  // only its clipped share is drawn
  c->RestoreState();
  c->FillRect(QRect(400, 100, 20, 20));  // unclipped again
  pr.EndDoc();
  const QImage img = replayedPage(pr, 600);
  EXPECT_EQ(qGray(img.pixel(120, 120)), 0);
  EXPECT_EQ(qGray(img.pixel(60, 60)), 255);
  EXPECT_EQ(qGray(img.pixel(200, 200)), 255);
  EXPECT_EQ(qGray(img.pixel(410, 110)), 0);
}

// Text in a font sized in points (the rich texts before and after a grid) keeps its size
// whatever the resolution of the device a page is replayed on.
TEST(PrintGrid, RecordedPointSizedTextKeepsItsSizeOnEveryDevice) {
  NoPrinters none;
  TPrinterPreview pr;
  pr.BeginDoc();
  QPainter* p = pr.ReadCanvas()->painter();
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  f.setPointSizeF(36);
  p->setFont(f);
  p->setPen(Qt::black);
  p->drawText(QPointF(50, 200), QStringLiteral("打印时间"));
  pr.EndDoc();
  const QRect at96 = inkOf(replayedPage(pr, 96));
  const QRect at600 = inkOf(replayedPage(pr, 600));
  ASSERT_FALSE(at96.isEmpty());
  EXPECT_NEAR(at600.width(), at96.width(), 2);
  EXPECT_NEAR(at600.height(), at96.height(), 2);
}

// Every text of a printed list lands in the PDF file as wide as the canvas measured it: the
// writer's glyph places follow the shaping (kerned Latin pairs, Chinese next to digits and
// Latin, full-width forms, texts it must shape whole).
TEST(PrintGrid, PdfTextsAreAsWideAsMeasured) {
  NoPrinters none;
  WorkFolder work;
  const char16_t* texts[] = {u"AVAVAVAVAVAVAV", u"WaToYoTeLT", u"业主1234", u"A\"quoted\"备注17",
                             u"（备注）：合计￥12.50", u"2026-12-10", u"ｶﾀｶﾅかなカナ", u"office", u"Ünïcödé"};
  TPrinterPreview pr;
  pr.BeginDoc();
  TCanvas* c = pr.ReadCanvas();
  c->font().setName(QStringLiteral("宋体"));
  c->font().setSize(12);
  std::vector<int> widths;
  int y = 100;
  for (const char16_t* t : texts) {
    const QString text = QString::fromUtf16(t);
    c->TextOut(100, y, text);
    widths.push_back(c->TextWidth(text));
    y += 200;
  }
  pr.EndDoc();
  const QString pdf = work.file(QStringLiteral("widths.pdf"));
  ASSERT_TRUE(PrintPreviewToPdf(pr, pdf));
  const QString html = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_FALSE(html.isNull());
  // Word boxes in points: xMin, xMax; the page is recorded at 600 dots per inch.
  static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
  std::vector<double> boxWidths;
  for (auto m = word.globalMatch(html); m.hasNext();) {
    const auto w = m.next();
    boxWidths.push_back((w.captured(2).toDouble() - w.captured(1).toDouble()) * 600 / 72);
  }
  ASSERT_EQ(boxWidths.size(), widths.size()) << html.toStdString();
  for (size_t i = 0; i < widths.size(); ++i)
    EXPECT_NEAR(boxWidths[i], widths[i], 2.0) << QString::fromUtf16(texts[i]).toStdString();
}

// A preview made now prints on A4 portrait, whatever the system's default paper; the program's
// global printer starts on A4 portrait too.
TEST(PrintGrid, ListsPrintOnA4PortraitUnlessChosenOtherwise) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(30);
  TPreviewFormEh form;
  list.print.RenderPages(form.PreviewEh1->Printer());
  ASSERT_TRUE(form.tbtPrint->isEnabled());
  const QString pdf = work.file(QStringLiteral("a4.pdf"));
  ScriptedUi ui;
  ui.answerPrint([&](PrintDialogRequest& r) {
    EXPECT_EQ(r.pageSize.id(), QPageSize::A4);
    EXPECT_FALSE(r.landscape);
    ChoosePdfFile(r, pdf);
  });
  form.tbtPrint->click();
  EXPECT_EQ(ui.pendingAnswers(), 0);
  const QStringList sizes = PdfPageSizes(pdf);
  ASSERT_FALSE(sizes.isEmpty()) << "no PDF written";
  for (const QString& size : sizes) EXPECT_EQ(size, QStringLiteral("595 x 842"));
  EXPECT_EQ(TPrinterPreview().OwnPrinter()->pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(GlobalPrinter()->pageLayout().pageSize().id(), QPageSize::A4);
}

// A row taller than a page goes on at the top of the next pages: every word of it is printed
// once, and the rows after it follow.
TEST(PrintGrid, ARowTallerThanAPageContinuesOnTheNextPages) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(3);
  QStringList words;
  for (int i = 1; i <= 1500; ++i) words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
  list.db.Exec(QStringLiteral("UPDATE t SET note = '%1' WHERE id = 2").arg(words.join(QLatin1Char(' '))));
  const QString pdf = work.file(QStringLiteral("tall.pdf"));
  const QString text = list.PrintAnewFromPreviewWindow(pdf);
  EXPECT_GE(PdfPageSizes(pdf).size(), 3) << text.toStdString();
  QStringList missing, twice;
  for (const QString& w : words) {
    const int n = int(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w))));
    if (n == 0) missing << w;
    if (n > 1) twice << w;
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " words lost, first " << missing.value(0).toStdString();
  EXPECT_TRUE(twice.isEmpty()) << twice.size() << " words printed twice, first " << twice.value(0).toStdString();
  // The row after it and the footer follow the tall row.
  EXPECT_GT(text.indexOf(QStringLiteral("业主3")), text.indexOf(QStringLiteral("w1500")));
  EXPECT_TRUE(text.contains(QStringLiteral("合计")));
}

// Tall rows first, last and side by side: every word once, each row's name once, the area
// sum (the footer) once and right.
TEST(PrintGrid, TallRowsAnywhereInTheListArePrintedWholeOnce) {
  struct Case {
    const char* what;
    QList<int> tall;  // the ids given a note longer than a page
  } cases[] = {{"first row", {1}}, {"last row", {4}}, {"two rows one after the other", {2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoPrinters none;
    WorkFolder work;
    PrintedList list(4);
    QStringList words;
    for (int id : c.tall) {
      QStringList mine;
      for (int i = 1; i <= 1200; ++i) mine << QStringLiteral("r%1w%2").arg(id).arg(i, 4, 10, QLatin1Char('0'));
      list.db.Exec(QStringLiteral("UPDATE t SET note = '%1' WHERE id = %2").arg(mine.join(QLatin1Char(' '))).arg(id));
      words += mine;
    }
    const QString text = list.PrintAnewFromPreviewWindow(work.file(QStringLiteral("tall.pdf")));
    ASSERT_FALSE(text.isEmpty());
    QStringList wrong;
    for (const QString& w : words)
      if (text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w))) != 1) wrong << w;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " words not printed once, first " << wrong.value(0).toStdString();
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(text.count(QStringLiteral("业主%1").arg(id)), 1) << id;
    EXPECT_EQ(text.count(QStringLiteral("合计")), 1);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("合计\\s*5(\\.0+)?(?![\\d.])"))), 1) << "area sum 0.5+1+1.5+2";
  }
}

namespace {

// A page setup that may leave a page no room: a run onto an A4 printer of 600 dpi that gives up
// after 40 pages, so that a run starting empty pages for ever ends all the same.
struct NoRoomCase {
  const char* what;
  std::function<void(TPrintDBGridEh&)> set;
  const char* said;
};

QStringList headerLines(int n) {
  QStringList lines;
  for (int i = 1; i <= n; ++i) lines << QStringLiteral("页眉第%1行").arg(i);
  return lines;
}

}  // namespace

// Margins or a page header leaving no room for a row (or a column) stop the run at once with
// the reason, rather than starting empty pages for ever; a margin stored beyond any number
// ("1e300" of older settings) is no page either.
TEST(PrintGrid, APageThatTakesNoRowStopsTheRunSayingWhy) {
  auto top = [](double cm) { return [cm](TPrintDBGridEh& p) { p.Page.TopMargin = Money::fromDouble(cm); }; };
  const NoRoomCase cases[] = {
      {"top margin 29 cm", top(29), "放不下一行表格"},
      {"top margin 30 cm", top(30), "放不下一行表格"},
      {"top margin 40 cm", top(40), "放不下一行表格"},
      {"top margin 99999 cm", top(99999), "放不下一行表格"},
      {"the largest margin money holds",
       [](TPrintDBGridEh& p) { p.Page.BottomMargin = Money::fromUnits(std::numeric_limits<int64_t>::max()); },
       "放不下一行表格"},
      {"a page header of 120 lines", [](TPrintDBGridEh& p) { p.PageHeader.CenterText = headerLines(120); },
       "放不下一行表格"},
      {"left and right margins of 11 cm",
       [](TPrintDBGridEh& p) { p.Page.LeftMargin = p.Page.RightMargin = Money::fromInt(11); }, "放不下一列表格"},
  };
  for (const NoRoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    PrintedList list(5);
    c.set(list.print);
    ImagePrinter a4(600, 4676, 6744, 130, false);
    a4.abortAfterPages = 40;
    QString said;
    try {
      list.print.RenderPages(&a4);
    } catch (const Exception& e) {
      said = e.message();
    }
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << "said: " << said.toStdString() << "; pages made "
                                                          << a4.pages.size();
    EXPECT_LE(a4.pages.size(), 1u);
    EXPECT_FALSE(list.db.query.ControlsDisabled());
    EXPECT_EQ(list.print.PageTakesRows(&a4, list.print.Page), false);
  }
}

// The page setup refuses a margin that is negative, beyond a number or leaving no room for a
// row or a column of the list, naming the largest that fits; the margins stay as they were.
TEST(PrintGrid, PageSetupRefusesMarginsOutOfRangeNamingTheLargest) {
  NoPrinters none;
  struct Case {
    const char* box;
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"seUpMargin", "29", "上边距“29”超出范围：应在 0 到 "},
      {"seUpMargin", "99999", "上边距“99999”超出范围"},
      {"seUpMargin", "1e300", "上边距“1e300”超出范围"},
      {"seLowMargin", "-1", "下边距“-1”超出范围：应在 0 到 "},
      {"seLeftMargin", "30", "左边距“30”超出范围"},
      {"seRightMargin", "20", "再大页面就放不下一列表格"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    PrintedList list(3);
    ScriptedUi ui;
    bool stayed = false;
    ui.onModal([&](QDialog* d) {
      auto* dlg = qobject_cast<TfPrnDBGridEhSetupDialog*>(d);
      dlg->findChild<QLineEdit*>(QString::fromUtf8(c.box))->setText(QString::fromUtf8(c.text));
      dlg->bOk->click();
      stayed = dlg->isVisible();
      dlg->bCancel->click();
    });
    EXPECT_FALSE(list.print.RunPageSetupDialog());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8(c.said))) << ui.lastMessage().text.toStdString();
    EXPECT_EQ(list.print.Page.TopMargin, Money::fromInt(2));
    EXPECT_EQ(list.print.Page.BottomMargin, Money::fromInt(2));
    EXPECT_EQ(list.print.Page.LeftMargin, Money::fromInt(2));
  }
}

// Types `text` into the page setup's margin box `box` and confirms it, cancelling the setup when
// it refuses; whether the setup took it. Its messages stay in `ui`.
bool TypeMarginInPageSetup(ScriptedUi& ui, TPrintDBGridEh& print, const char* box, const QString& text) {
  ui.onModal([box, text](QDialog* d) {
    auto* dlg = qobject_cast<TfPrnDBGridEhSetupDialog*>(d);
    dlg->findChild<QLineEdit*>(QString::fromUtf8(box))->setText(text);
    dlg->bOk->click();
    if (dlg->isVisible()) dlg->bCancel->click();
  });
  return print.RunPageSetupDialog();
}

// Margins at, just past and far past the largest that fits, on every side and under page headers
// of a few lines or nearly a page: the page setup takes a margin exactly when a run under it
// prints the list, and a run under one it refuses stops saying why. The largest is judged by
// what a run under it prints: at the largest top or bottom margin each page holds a whole row
// (the list of three rows and its footer on at most six pages, its text after the grid
// included), never rows cut into slices over many pages. A seed drawn for each run, printed;
// ESTATE_TEST_SEED replays one.
TEST(PrintGrid, GeneratedMarginsAreTakenExactlyWhenTheListPrints) {
  NoPrinters none;
  const unsigned seed = testseed::Seed("GeneratedMargins");
  std::mt19937 rng(seed);
  SCOPED_TRACE(testseed::Replay(seed));
  enum Kind { kAtLargest, kJustPast, kFarPast, kNegative, kWithin, kKinds };
  const char* const kindNames[kKinds] = {"at the largest", "just past it", "far past it", "negative", "within"};
  int made[kKinds] = {};
  int tallHeaders = 0;
  struct Side {
    const char* box;
    Money TPageParams::*side;
  };
  const Side sides[] = {{"seUpMargin", &TPageParams::TopMargin},
                        {"seLowMargin", &TPageParams::BottomMargin},
                        {"seLeftMargin", &TPageParams::LeftMargin},
                        {"seRightMargin", &TPageParams::RightMargin}};
  TPrinterPreview* printer = SharedPrinterPreview();
  for (int round = 0; round < 30; ++round) {
    PrintedList list(3);
    const int header = rng() % 3 == 0 ? 30 + int(rng() % 20) : int(rng() % 4);
    if (header >= 30) ++tallHeaders;
    list.print.PageHeader.CenterText = headerLines(header);
    const Side& s = sides[rng() % 4];
    const Kind kind = Kind(rng() % kKinds);
    ++made[kind];
    const std::optional<Money> largest = list.print.LargestMargin(printer, list.print.Page, s.side);
    ASSERT_TRUE(largest.has_value()) << "round " << round;
    double v = 0;
    switch (kind) {
      case kAtLargest: v = largest->toDouble(); break;
      case kJustPast: v = largest->toDouble() + 0.01; break;
      case kFarPast: v = largest->toDouble() + 1 + rng() % 100000; break;
      case kNegative: v = -0.01 - rng() % 500 / 100.0; break;
      default: v = largest->toDouble() * (rng() % 100) / 100.0; break;
    }
    const QString text = FloatToStr(std::round(v * 100) / 100);
    const std::string label = "round " + std::to_string(round) + ": " + s.box + " " + text.toStdString() + " (" +
                              kindNames[kind] + ", header of " + std::to_string(header) + " lines)";
    SCOPED_TRACE(label);
    ScriptedUi ui;
    const bool taken = TypeMarginInPageSetup(ui, list.print, s.box, text);
    EXPECT_EQ(taken, kind == kAtLargest || kind == kWithin);
    // The run under the margin as typed: it prints the list, or stops with the reason.
    list.print.Page.*s.side = Money::fromDouble(std::round(v * 100) / 100);
    QString said;
    try {
      list.print.RenderPages(printer);
    } catch (const Exception& e) {
      said = e.message();
    }
    SharedPreviewForm()->hide();   // a run into the shared preview shows its window
    if (taken) {
      EXPECT_TRUE(said.isEmpty()) << said.toStdString() << " largest " << largest->toDouble();
      const bool vertical = s.side == &TPageParams::TopMargin || s.side == &TPageParams::BottomMargin;
      if (kind == kAtLargest && vertical)
        EXPECT_LE(list.print.LastRunPageCount(), 6) << "rows cut over pages at the largest margin " << largest->toDouble();
    } else if (kind != kNegative) {
      EXPECT_TRUE(said.contains(QStringLiteral("放不下"))) << said.toStdString();
      ASSERT_EQ(ui.messages().size(), 1);
      EXPECT_TRUE(ui.lastMessage().text.contains(FloatToStr(largest->toDouble()))) << ui.lastMessage().text.toStdString();
    }
    if (::testing::Test::HasFailure()) {
      std::fprintf(stderr, "failed at %s\n", label.c_str());
      break;
    }
  }
  for (int k = 0; k < kKinds; ++k) EXPECT_GT(made[k], 0) << "no margin " << kindNames[k];
  EXPECT_GT(tallHeaders, 0) << "no page header of nearly a page";
}

// At the largest left or right margin the page setup takes, with the list fitted to the page
// width by scaling, by narrowing its columns or not at all, the list prints and nothing printed
// reaches past the margins: no text shows wider than the room between them (a column of no
// room clips nothing, so its characters would run over the margin). One more hundredth is
// refused.
TEST(PrintGrid, AtTheLargestSideMarginNothingPrintsPastTheMargins) {
  NoPrinters none;
  const struct Fitting {
    const char* name;
    int options;
  } fittings[] = {{"not fitted", pghRowAutoStretch},
                  {"fitted by its column widths", pghFitGridToPageWidth | pghFitingByColWidths | pghRowAutoStretch},
                  {"fitted by scaling", pghFitGridToPageWidth | pghRowAutoStretch}};
  const struct Side {
    const char* box;
    Money TPageParams::*side;
  } sides[] = {{"seLeftMargin", &TPageParams::LeftMargin}, {"seRightMargin", &TPageParams::RightMargin}};
  for (const Fitting& f : fittings)
    for (const Side& s : sides) {
      SCOPED_TRACE(std::string(f.name) + ", " + s.box);
      PrintedList list(3);
      list.print.Options = f.options;
      // The page setup judges margins on the shared preview's printer.
      TPrinterPreview& preview = *SharedPrinterPreview();
      const std::optional<Money> largest = list.print.LargestMargin(&preview, list.print.Page, s.side);
      ASSERT_TRUE(largest.has_value());
      for (const bool past : {false, true}) {
        const QString typed = FloatToStr(largest->toDouble() + (past ? 0.01 : 0));
        ScriptedUi ui;
        EXPECT_EQ(TypeMarginInPageSetup(ui, list.print, s.box, typed), !past) << typed.toStdString();
      }
      ASSERT_EQ(list.print.Page.*s.side, *largest);
      list.print.RenderPages(&preview);
      SharedPreviewForm()->hide();  // a run into the shared preview shows its window
      ASSERT_GT(preview.PageCount(), 0);
      const double dpi = preview.ReadPixelsPerInchX();
      const double room = preview.ReadFullPageWidth() -
                          (list.print.Page.LeftMargin + list.print.Page.RightMargin).toDouble() / 2.54 * dpi;
      int rowTexts = 0;
      for (int n = 1; n <= preview.PageCount(); ++n) {
        const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
        for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, n); })) {
          const QRectF shown = t.clipped ? t.box.intersected(t.clip) : t.box;
          EXPECT_LE(shown.width(), room + 2) << "\"" << t.text.toStdString() << "\" on page " << n << " shows "
                                             << shown.width() << " px between margins " << room << " px apart";
          // An owner's name, or the sign standing for it where its column has no room for a
          // character (never a part of a character cut by the column's edge): "...", or as many
          // of its dots as a column narrower than the sign holds.
          rowTexts += (t.text.contains(QStringLiteral("业")) && !t.text.contains(QStringLiteral("名称"))) ||
                      (!t.text.isEmpty() && t.text.size() <= 3 && QString(t.text).remove(QLatin1Char('.')).isEmpty());
        }
      }
      EXPECT_GE(rowTexts, 3) << "the owners' names were not printed";
    }
}

namespace {

// A word pdftotext reads from a printed page, with its box in points.
struct PdfWord {
  QString text;
  double left = 0, right = 0;
  int page = 0;
};

std::vector<PdfWord> PdfWordsOf(const QString& pdf) {
  const QString html = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  EXPECT_FALSE(html.isNull()) << "pdftotext did not read " << pdf.toStdString();
  static const QRegularExpression tag(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  std::vector<PdfWord> words;
  int page = 0;
  for (auto m = tag.globalMatch(html); m.hasNext();) {
    const auto w = m.next();
    if (w.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    QString text = w.captured(3);
    text.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"));
    words.push_back({text, w.captured(1).toDouble(), w.captured(2).toDouble(), page});
  }
  return words;
}

}  // namespace

// A figure wider than its printed cell (a column narrowed to fit the page, a column narrow on
// the screen, a page scaled to fit) prints inside its cell ending in "...": nothing reaches past
// the page's margins, and no figure shows a part of its digits, which would read as another
// number. The PDF is read back: every word inside the margins, every figure whole or cut with
// the sign.
TEST(PrintGrid, AFigureTooWideForItsCellEndsInDotsWithinTheMargins) {
  NoPrinters none;
  const struct Case {
    const char* what;
    int options;
    int areaWidth;  // the column's width on the screen
    int leftCm;     // the page's left margin
    bool areaFirst; // the figures' column leftmost on the page
  } cases[] = {
      {"narrowed to fit the page", pghFitGridToPageWidth | pghFitingByColWidths | pghRowAutoStretch, 80, 14, false},
      {"narrowed to fit the page, leftmost", pghFitGridToPageWidth | pghFitingByColWidths | pghRowAutoStretch, 80, 14, true},
      {"narrow on the screen, not fitted", pghRowAutoStretch, 24, 2, false},
      {"narrow on the screen, leftmost", pghRowAutoStretch, 24, 2, true},
      {"narrow, the page scaled to fit", pghFitGridToPageWidth | pghRowAutoStretch, 24, 2, true},
      {"narrow, without stretched rows", 0, 24, 2, true},
  };
  const QStringList figures = {QStringLiteral("123456789.25"), QStringLiteral("987654321.5"),
                               QStringLiteral("24681357.75"), QStringLiteral("1135792468.5")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(3);
    list.db.Exec("UPDATE t SET area = 123456789.25 WHERE id = 1");
    list.db.Exec("UPDATE t SET area = 987654321.5 WHERE id = 2");
    list.db.Exec("UPDATE t SET area = 24681357.75 WHERE id = 3");
    list.db.query.Close();
    list.db.query.Open();
    list.print.Options = c.options;
    list.print.Page.LeftMargin = Money::fromInt(c.leftCm);
    list.area->SetWidth(c.areaWidth);
    if (c.areaFirst) list.area->SetIndex(0);
    TPrinterPreview preview;
    list.print.RenderPages(&preview);
    // As the pages are drawn: no figure shows only a part of itself, the rest hidden by its
    // cell (the PDF holds a clipped text whole).
    static const QRegularExpression figure(QStringLiteral("^[0-9][0-9.,]*$"));
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    for (int n = 1; n <= preview.PageCount(); ++n)
      for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, n); }))
        if (figure.match(t.text).hasMatch())
          EXPECT_LE(t.hiddenWidth(), 0.5) << "\"" << t.text.toStdString() << "\" on page " << n << " shows a part of it ("
                                          << t.hiddenWidth() << " px hidden by its cell): it reads as another number";
    const QString pdf = work.file(QStringLiteral("figures.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    const double left = c.leftCm / 2.54 * 72, right = 595 - 2 / 2.54 * 72;
    const std::vector<PdfWord> words = PdfWordsOf(pdf);
    ASSERT_FALSE(words.empty());
    int shown = 0;
    for (const PdfWord& w : words) {
      EXPECT_GE(w.left, left - 1) << "\"" << w.text.toStdString() << "\" on page " << w.page << " starts at "
                                  << w.left << " pt, left of the margin at " << left << " pt";
      EXPECT_LE(w.right, right + 1) << "\"" << w.text.toStdString() << "\" on page " << w.page << " ends at "
                                    << w.right << " pt, right of the margin at " << right << " pt";
      if (w.text.endsWith(QLatin1String("..."))) {
        const QString kept = w.text.chopped(3);
        EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [&](const QString& f) { return f.startsWith(kept); }))
            << "\"" << w.text.toStdString() << "\" is the beginning of no figure";
        ++shown;
      } else if (figure.match(w.text).hasMatch()) {
        EXPECT_TRUE(figures.contains(w.text)) << "\"" << w.text.toStdString() << "\" on page " << w.page
                                              << " is a figure cut: it reads as another number";
        shown += figures.contains(w.text);
      }
    }
    EXPECT_GE(shown, 4) << "the three areas and their sum were not all printed";
  }
}

namespace {

// The printed texts of `preview`'s pages that their cell shows only in part: wider than the
// cell, the rest hidden at its side, or a line cut across (its characters' tops hidden, or its
// baseline beyond the cell's lower edge). A text ending in "..." fits its cell; one cut without
// the sign reads as another value.
QStringList TextsCutWithoutSign(TPrinterPreview& preview) {
  QStringList cut;
  const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
  for (int n = 1; n <= preview.PageCount(); ++n)
    for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, n); })) {
      if (t.text.trimmed().isEmpty() || t.hidden()) continue;
      const bool sideways = t.hiddenWidth() > 0.5;
      const bool partLine = t.cutAcross();
      if (sideways || partLine)
        cut << QStringLiteral("page %1: \"%2\" (%3)").arg(n).arg(t.text, sideways ? QStringLiteral("its side hidden")
                                                                              : QStringLiteral("a part of its line hidden"));
    }
  return cut;
}

}  // namespace

// Every printed text (a cell, a column title, a title of several lines, a footer, the page's
// header) either fits its place or ends in "..." inside it, the same sign the screen and the
// printed figures show; a column set to wrap keeps wrapping, its last line that fits ending in
// the sign. The PDF is read back: the sign is printed after a beginning of the value, and no
// text on the recorded pages shows only a part of itself.
TEST(PrintGrid, ATextTooLongForItsPlaceEndsInDotsAndIsNeverShownInPart) {
  NoPrinters none;
  const QString number = QStringLiteral("TSGL202204240008");
  const QString remark = QStringLiteral("业主反映楼道照明灯损坏已有三天请尽快派人维修并回复处理结果谢谢");
  const QString header = QStringLiteral("客户资料明细表打印清单") .repeated(12);
  const struct Case {
    const char* what;
    int options;
    std::function<void(PrintedList&)> set;
    QString value;  // the text that must print cut with the sign
  } cases[] = {
      {"a code wider than its cell, rows of one line", 0,
       [&](PrintedList& l) {
         l.db.Exec(QStringLiteral("UPDATE t SET name = '%1'").arg(number));
         l.name->SetWidth(60);
       },
       number},
      {"a code wider than its cell, rows stretched to their text", pghRowAutoStretch,
       [&](PrintedList& l) {
         l.db.Exec(QStringLiteral("UPDATE t SET name = '%1'").arg(number));
         l.name->SetWidth(60);
       },
       number},
      {"a remark over more lines than its row of two holds", 0,
       [&](PrintedList& l) {
         l.db.Exec(QStringLiteral("UPDATE t SET note = '%1'").arg(remark));
         l.grid.SetRowLines(2);
         l.note->SetWidth(90);
       },
       remark},
      {"a column title wider than its column", 0,
       [&](PrintedList& l) {
         l.name->Title()->SetCaption(number);
         l.name->SetWidth(60);
       },
       number},
      {"a title of several lines with a word wider than its column", pghRowAutoStretch,
       [&](PrintedList& l) {
         l.grid.SetUseMultiTitle(true);
         l.area->Title()->SetCaption(QStringLiteral("房屋信息|") + number);
         l.note->Title()->SetCaption(QStringLiteral("房屋信息|备注"));
         l.area->SetWidth(60);
       },
       number},
      {"a footer text wider than its column", 0,
       [&](PrintedList& l) {
         l.name->Footer()->SetValue(number);
         l.name->SetWidth(60);
       },
       number},
      {"a page header wider than the page", 0,
       [&](PrintedList& l) { l.print.PageHeader.CenterText = QStringList{header}; },
       header},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(3);
    list.print.Options = c.options;
    c.set(list);
    list.db.query.Close();
    list.db.query.Open();
    TPrinterPreview preview;
    list.print.RenderPages(&preview);
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << "printed cut without a sign:\n" << cut.join(QLatin1Char('\n')).toStdString();
    const QString pdf = work.file(QStringLiteral("texts.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    int signs = 0;
    for (const PdfWord& w : PdfWordsOf(pdf)) {
      if (!w.text.endsWith(QLatin1String("..."))) continue;
      const QString kept = w.text.chopped(3);
      EXPECT_TRUE(!kept.isEmpty() && c.value.contains(kept))
          << "\"" << w.text.toStdString() << "\" on page " << w.page << " is no part of \"" << c.value.toStdString()
          << "\" followed by the sign";
      ++signs;
    }
    EXPECT_GE(signs, 1) << "\"" << c.value.toStdString() << "\" was not printed ending in \"...\"";
  }
}

// A row of so many lines (the grid's RowLines) holds them on paper inside its cells' padding, as
// the screen shows them: a remark of that many lines prints whole, with no sign and nothing cut.
TEST(PrintGrid, ARowOfSoManyLinesHoldsAsManyOnPaper) {
  NoPrinters none;
  const struct Case {
    const char* what;
    int rowLines, rowHeight;
    QString remark;  // as many lines as the row holds in a column 90 pixels wide
  } cases[] = {
      {"two lines", 2, 0, QStringLiteral("楼道照明灯 请速派人修")},
      {"three lines", 3, 0, QStringLiteral("业主反映楼道照明灯损坏请速派人来修")},
      {"two lines and some pixels", 2, 3, QStringLiteral("楼道照明灯 请速派人修")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(3);
    list.print.Options = 0;
    list.print.PageHeader = TPageColontitle();
    list.print.AfterGridText()->Clear();
    list.db.Exec(QStringLiteral("UPDATE t SET note = '%1'").arg(c.remark));
    list.grid.SetRowLines(c.rowLines);
    list.grid.SetRowHeight(c.rowHeight);
    list.note->SetWidth(90);
    list.db.query.Close();
    list.db.query.Open();
    // The screen shows the remark whole in a row of the grid's height: its lines, as the grid
    // paints them in the remark's cell.
    auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    list.grid.resize(400, 300);
    list.grid.show();
    QCoreApplication::processEvents();
    const QRect cell = list.grid.CellRect(list.grid.ColumnToGridIndex(list.note->Index()), list.grid.TitleRowCount());
    QString shown;
    int lines = 0;
    for (const PaintedText& t : PaintedTexts(list.grid.viewport()))
      if (cell.contains(t.box.center().toPoint()) && !t.hidden() && !t.cutAcross()) {
        shown += t.text;
        ++lines;
      }
    ASSERT_EQ(bare(shown), bare(c.remark)) << "the screen shows \"" << shown.toStdString() << "\" in a row "
                                           << cell.height() << " pixels high";
    EXPECT_EQ(lines, c.rowLines) << "the screen shows \"" << shown.toStdString() << "\"";
    list.grid.hide();
    TPrinterPreview preview;
    list.print.RenderPages(&preview);
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    const QString pdf = work.file(QStringLiteral("rows.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    const QString text = PdfText(pdf, PdfLayout::Raw);
    EXPECT_FALSE(text.contains(QLatin1String("..."))) << text.toStdString();
    // Each of the three rows prints every line of its remark.
    EXPECT_EQ(bare(text).count(bare(c.remark)), 3) << text.toStdString();
  }
}

// A column title turned on its side (in titles of several levels) either stands whole or ends in
// "..." inside its cell, never cut at its side nor at its end: in a column narrower than a line it
// is laid across; longer than the title may be on a page (it keeps a row's room below it), its
// beginning ends in the sign.
TEST(PrintGrid, ATitleTurnedOnItsSideFitsOrEndsInDots) {
  NoPrinters none;
  const QString caption = QStringLiteral("联系电话与业主名称及身份证号码");
  const struct Case {
    const char* what;
    std::function<void(PrintedList&)> set;
    bool sign;  // the title prints ending in "..."
  } cases[] = {
      {"in a column narrower than a line",
       [&](PrintedList& l) {
         l.note->Title()->SetCaption(caption);
         l.note->Title()->SetOrientation(tohVertical);
         l.note->SetWidth(15);
       },
       true},
      {"longer than a page lets the title be",
       [&](PrintedList& l) {
         l.area->Title()->SetCaption(QStringLiteral("房屋|面积"));
         l.note->Title()->SetCaption(QStringLiteral("房屋|备注"));
         l.name->Title()->SetCaption(caption.repeated(12));
         l.name->Title()->SetOrientation(tohVertical);
       },
       true},
      {"standing whole in a column as wide as a line",
       [&](PrintedList& l) {
         l.note->Title()->SetCaption(caption);
         l.note->Title()->SetOrientation(tohVertical);
         l.note->SetWidth(40);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(2);
    list.print.Options = 0;
    list.print.PageHeader = TPageColontitle();
    list.print.AfterGridText()->Clear();
    list.grid.SetUseMultiTitle(true);
    c.set(list);
    list.db.query.Close();
    list.db.query.Open();
    TPrinterPreview preview;
    list.print.RenderPages(&preview);
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << "printed cut without a sign:\n" << cut.join(QLatin1Char('\n')).toStdString();
    QStringList titles;
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, 1); }))
      if (t.text.endsWith(QLatin1String("...")) || caption.startsWith(t.text.left(2))) titles << t.text;
    ASSERT_EQ(titles.size(), 1) << titles.join(QLatin1Char('|')).toStdString();
    const QString& title = titles[0];
    if (c.sign)
      EXPECT_TRUE(title.endsWith(QLatin1String("...")) && caption.repeated(12).startsWith(title.chopped(3))) << title.toStdString();
    else
      EXPECT_EQ(title, caption);
    const QString pdf = work.file(QStringLiteral("titles.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    EXPECT_EQ(PdfText(pdf, PdfLayout::Raw).contains(QLatin1String("...")), c.sign);
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
      SavePdfPages(pdf, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QString::fromUtf8(c.what).left(10)), 80, 1, 1, true);
  }
}

// A column title spanning several title levels (beside a group of columns) prints whole where the
// screen shows it whole: the levels grow for it as the screen's do, whether it is wrapped across
// into more lines than the levels were high or turned on its side and longer than they were.
TEST(PrintGrid, ATitleSpanningSeveralLevelsPrintsWhole) {
  NoPrinters none;
  const QString caption = QStringLiteral("业主名称与联系电话及身份证号码");
  const struct Case {
    const char* what;
    TTextOrientationEh orientation;
    int width;
  } cases[] = {
      {"across, wrapped into five lines", tohHorizontal, 50},
      {"across, wrapped into two lines", tohHorizontal, 130},
      {"turned on its side", tohVertical, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(2);
    list.print.Options = 0;
    list.print.PageHeader = TPageColontitle();
    list.print.AfterGridText()->Clear();
    list.grid.SetUseMultiTitle(true);
    list.area->Title()->SetCaption(QStringLiteral("房屋|面积"));
    list.note->Title()->SetCaption(QStringLiteral("房屋|备注"));
    list.name->Title()->SetCaption(caption);
    list.name->Title()->SetOrientation(c.orientation);
    list.name->SetWidth(c.width);
    list.db.query.Close();
    list.db.query.Open();
    TPrinterPreview preview;
    list.print.RenderPages(&preview);
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << "printed cut without a sign:\n" << cut.join(QLatin1Char('\n')).toStdString();
    // The title's lines, one under the other: the whole caption, no line ending in the sign.
    QStringList lines;
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, 1); }))
      if (!t.hidden() && (t.text.endsWith(QLatin1String("...")) || (t.text.size() >= 2 && caption.contains(t.text))))
        lines << t.text;
    EXPECT_EQ(lines.join(QString()), caption) << lines.join(QLatin1Char('|')).toStdString();
    const QString pdf = work.file(QStringLiteral("levels.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    QString text = PdfText(pdf, PdfLayout::Raw);
    EXPECT_FALSE(text.contains(QLatin1String("..."))) << text.toStdString();
    EXPECT_TRUE(text.remove(QRegularExpression(QStringLiteral("\\s"))).contains(caption)) << text.toStdString();
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
      SavePdfPages(pdf, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QStringLiteral("levels-%1").arg(c.width)), 80, 1, 1, true);
  }
}

// A column narrower on paper than the sign "..." itself: its cell, title and footer print as
// many of the sign's dots as they hold whole (none where not one fits), never the sign cut at
// its side.
TEST(PrintGrid, AColumnNarrowerThanTheSignPrintsNoPartOfIt) {
  NoPrinters none;
  for (int width : {12, 4}) {
    SCOPED_TRACE(width);
    WorkFolder work;
    PrintedList list(3);
    list.print.Options = 0;
    list.print.PageHeader = TPageColontitle();
    list.print.AfterGridText()->Clear();
    list.name->SetWidth(width);
    list.db.query.Close();
    list.db.query.Open();
    TPrinterPreview preview;
    list.print.RenderPages(&preview);
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << "printed cut without a sign:\n" << cut.join(QLatin1Char('\n')).toStdString();
    // The narrow column's texts (its title, its names and its footer) are dots alone.
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    int dots = 0;
    for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, 1); })) {
      EXPECT_FALSE(t.text.startsWith(QStringLiteral("业主")) || t.text.startsWith(QStringLiteral("合计")))
          << "\"" << t.text.toStdString() << "\" printed in a column narrower than a character";
      if (!t.text.isEmpty() && QString(t.text).remove(QLatin1Char('.')).isEmpty()) {
        EXPECT_LT(t.text.size(), 3) << "the whole sign printed in a column narrower than it";
        ++dots;
      }
    }
    if (width == 12) EXPECT_EQ(dots, 5) << "a title, three names and a footer end in the dots they hold";
  }
}

namespace {

// The printed texts of `preview`'s page `n` that overlap another text of the page: two cells'
// or two lines' glyphs drawn over each other. A text's glyphs stand in its advance from its
// baseline up to most of its font's ascent (a face's ascent reaches above its characters), within
// its clip.
QStringList OverlappingTexts(TPrinterPreview& preview, int n) {
  const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
  std::vector<QRectF> boxes;
  QStringList texts, overlaps;
  for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, n); })) {
    if (t.text.trimmed().isEmpty() || t.hidden()) continue;
    const double glyphs = 0.7 * (t.baseline - t.box.top());
    QRectF box(t.box.left(), t.baseline - glyphs, t.box.width(), glyphs);
    if (t.clipped) box = box.intersected(t.clip);
    for (size_t k = 0; k < boxes.size(); ++k) {
      const QRectF both = box.intersected(boxes[k]);
      if (both.width() > 2 && both.height() > 2)
        overlaps << QStringLiteral("\"%1\" over \"%2\"").arg(t.text, texts[qsizetype(k)]);
    }
    boxes.push_back(box);
    texts << t.text;
  }
  return overlaps;
}

}  // namespace

// Titles of three and four levels, with a level of one long word (Latin or Chinese) and empty
// levels, in a column narrower than a character, wider together than the page, in fonts of 6 and
// 36 points and a title higher than the page: the run ends, every page carries rows, no text
// stands over another, none is cut without "...", and the PDF has the pages the preview shows.
TEST(PrintGrid, TitlesOfSeveralLevelsPrintWithinTheirPlacesOnEveryPaper) {
  NoPrinters none;
  const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const QString chinese = QStringLiteral("业主名称与联系电话及身份证号码和房屋的坐落位置");
  const struct Case {
    const char* what;
    QStringList captions;  // name, area, note
    QList<int> widths;
    int points;  // the titles' font size; 0 keeps the grid's
    bool landscape;
  } cases[] = {
      {"three levels, a long Latin word", {QStringLiteral("客户|资料|") + latin, QStringLiteral("客户|资料|面积"), QStringLiteral("客户|备注")},
       {60, 80, 200}, 0, false},
      {"four levels, a long Chinese word", {QStringLiteral("一|二|三|") + chinese, QStringLiteral("一|二|三|面积"), QStringLiteral("一|备注")},
       {40, 80, 200}, 0, false},
      {"empty levels", {QStringLiteral("||名称"), QStringLiteral("房屋||面积"), QStringLiteral("房屋|备注|")}, {120, 80, 200}, 0, false},
      {"a group wider than the page", {QStringLiteral("客户资料|") + chinese + QStringLiteral("|名称"),
                                       QStringLiteral("客户资料|") + chinese + QStringLiteral("|面积"),
                                       QStringLiteral("客户资料|备注")},
       {500, 500, 500}, 0, false},
      {"a column narrower than a character", {QStringLiteral("客户|资料|名称"), QStringLiteral("客户|资料|面积"), QStringLiteral("客户|备注")},
       {4, 80, 200}, 0, false},
      {"fonts of 6 points", {QStringLiteral("一|二|三|") + chinese, QStringLiteral("一|二|三|面积"), QStringLiteral("一|备注")},
       {40, 80, 200}, 6, false},
      {"fonts of 36 points", {QStringLiteral("一|二|三|") + chinese, QStringLiteral("一|二|三|面积"), QStringLiteral("一|备注")},
       {120, 120, 200}, 36, false},
      {"a level higher than the page", {QStringLiteral("客户|") + chinese.repeated(3), QStringLiteral("客户|面积"), QStringLiteral("备注")},
       {60, 80, 200}, 36, false},
      {"a spanning title higher than the page", {chinese.repeated(3), QStringLiteral("客户|面积"), QStringLiteral("客户|备注")},
       {60, 80, 200}, 36, false},
      {"four levels on a landscape page", {QStringLiteral("一|二|三|") + latin, QStringLiteral("一|二|三|面积"), QStringLiteral("一|备注")},
       {40, 80, 200}, 0, true},
      {"a level higher than a landscape page", {QStringLiteral("客户|") + chinese.repeated(3), QStringLiteral("客户|面积"), QStringLiteral("备注")},
       {60, 80, 200}, 36, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(40);
    list.db.Exec(QStringLiteral("UPDATE t SET note = '说明' || rowid"));
    list.print.Options = pghRowAutoStretch;
    list.print.AfterGridText()->Clear();
    list.grid.SetUseMultiTitle(true);
    TColumnEh* columns[] = {list.name, list.area, list.note};
    if (c.points > 0) {
      TFontEh font = list.grid.TitleFont();
      font.Font.setPointSize(c.points);
      list.grid.SetTitleFont(font);
    }
    for (int i = 0; i < 3; ++i) {
      columns[i]->Title()->SetCaption(c.captions[i]);
      columns[i]->SetWidth(c.widths[i]);
    }
    list.db.query.Close();
    list.db.query.Open();
    TPrinterPreview preview;
    if (c.landscape) {
      preview.OwnPrinter()->setPageOrientation(QPageLayout::Landscape);
      preview.UseChosenPaper();
    }
    ScriptedUi ui;
    try {
      list.print.RenderPages(&preview);
    } catch (const Exception& e) {
      ADD_FAILURE() << "the run stopped: " << e.what();
      continue;
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(preview.PageCount(), 0);
    if (c.landscape) EXPECT_GT(preview.ReadPageWidth(), preview.ReadPageHeight());
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << "printed cut without a sign:\n" << cut.join(QLatin1Char('\n')).toStdString();
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    static const QRegularExpression figure(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));  // an area
    static const QRegularExpression row(QStringLiteral("^(业主|说明)[0-9]+"));
    for (int n = 1; n <= preview.PageCount(); ++n) {
      SCOPED_TRACE(n);
      const QStringList over = OverlappingTexts(preview, n);
      EXPECT_TRUE(over.isEmpty()) << over.join(QLatin1Char('\n')).toStdString();
      int rows = 0;
      for (const PaintedText& t : PaintedTexts(paper, [&](QPainter& p) { preview.DrawPage(p, n); }))
        if (!t.hidden() && (row.match(t.text).hasMatch() || figure.match(t.text).hasMatch())) ++rows;
      EXPECT_GT(rows, 0) << "a page without rows";
    }
    const QString pdf = work.file(QStringLiteral("titles.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    EXPECT_EQ(PdfPageCount(pdf), preview.PageCount());
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
      SavePdfPages(pdf, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QString::fromUtf8(c.what).replace(QLatin1Char(' '), QLatin1Char('-'))), 60, 1, 2);
    const QString text = PdfTextOf(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("说明40"))) << "the last row printed";
  }
}

namespace {

// The lines of `page` showing a dashed line along them (rows for Qt::Horizontal, columns for
// Qt::Vertical), by their place: five dark dashes of one length, evenly apart (text never draws
// so regular a line).
std::vector<int> DashedLines(const QImage& page, Qt::Orientation along) {
  const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
  const bool rows = along == Qt::Horizontal;
  const int lines = rows ? rgb.height() : rgb.width(), length = rows ? rgb.width() : rgb.height();
  const auto pixel = [&](int x, int y) { return reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x]; };
  const auto dark = [&](int line, int at) { return qGray(rows ? pixel(at, line) : pixel(line, at)) < 128; };
  std::vector<int> found;
  for (int line = 0; line < lines; ++line) {
    std::vector<std::pair<int, int>> runs;  // start, length of the dark runs
    for (int at = 0; at < length;) {
      if (!dark(line, at)) {
        ++at;
        continue;
      }
      const int from = at;
      while (at < length && dark(line, at)) ++at;
      runs.push_back({from, at - from});
    }
    int alike = 0, lastGap = -1;
    for (size_t k = 1; k < runs.size(); ++k) {
      const int gap = runs[k].first - runs[k - 1].first - runs[k - 1].second;
      const bool dash = runs[k].second >= 4 && std::abs(runs[k].second - runs[k - 1].second) <= 2 && gap >= 2 &&
                        gap <= runs[k].second && (lastGap < 0 || std::abs(gap - lastGap) <= 2);
      alike = dash ? alike + 1 : 0;
      lastGap = dash ? gap : -1;
      if (alike >= 4) {
        found.push_back(line);
        break;
      }
    }
  }
  return found;
}

}  // namespace

// Under a title as high as the page lets it be (its highest level lowered to leave one row's
// room), rows taller than that room: each row prints whole on a page where it fits, or, taller
// than a page, goes on over the next pages with every line whole and each share signed. A
// figure (an area) is one line and prints whole, wherever it stands in its row and whatever its
// font; every word of the remarks prints once.
TEST(PrintGrid, RowsUnderAPageHighTitlePrintEveryLineWhole) {
  NoPrinters none;
  const QString chinese = QStringLiteral("业主名称与联系电话及身份证号码和房屋的坐落位置");
  const struct Case {
    const char* what;
    int noteWords;         // words of each remark (in a narrow column: a line or two each)
    TTextLayout areaLayout;
    int areaPoints;        // the area column's font size; 0 keeps the grid's
  } cases[] = {
      {"rows of three lines, figures at the top", 6, tlTop, 0},
      {"rows of three lines, figures in the middle", 6, tlCenter, 0},
      {"rows of three lines, figures at the bottom", 6, tlBottom, 0},
      {"rows of three lines, figures in a larger font", 6, tlCenter, 14},
      {"rows of twenty lines, figures in the middle", 40, tlCenter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder work;
    PrintedList list(4);
    for (int id = 1; id <= 4; ++id) {
      QStringList words;
      for (int w = 1; w <= c.noteWords; ++w) words << QStringLiteral("r%1w%2").arg(id).arg(w, 2, 10, QLatin1Char('0'));
      list.db.Exec(QStringLiteral("UPDATE t SET note = '%1', area = %2 WHERE id = %3")
                       .arg(words.join(QLatin1Char(' ')))
                       .arg(1000 * id + 0.25)
                       .arg(id));
    }
    list.print.Options = pghRowAutoStretch;
    list.print.AfterGridText()->Clear();
    list.grid.SetUseMultiTitle(true);
    TFontEh titleFont = list.grid.TitleFont();
    titleFont.Font.setPointSize(36);
    list.grid.SetTitleFont(titleFont);
    list.name->Title()->SetCaption(QStringLiteral("客户|") + chinese.repeated(3));
    list.area->Title()->SetCaption(QStringLiteral("客户|面积"));
    list.note->Title()->SetCaption(QStringLiteral("备注"));
    list.name->SetWidth(60);
    list.note->SetWidth(60);
    list.area->SetLayout(c.areaLayout);
    if (c.areaPoints > 0) {
      TFontEh f = list.area->Font();
      f.Font.setPointSize(c.areaPoints);
      list.area->SetFont(f);
    }
    list.db.query.Close();
    list.db.query.Open();
    TPrinterPreview preview;
    ScriptedUi ui;
    try {
      list.print.RenderPages(&preview);
    } catch (const Exception& e) {
      ADD_FAILURE() << "the run stopped: " << e.what();
      continue;
    }
    const QStringList cut = TextsCutWithoutSign(preview);
    EXPECT_TRUE(cut.isEmpty()) << "printed cut without a sign:\n" << cut.join(QLatin1Char('\n')).toStdString();
    // Where a row goes on over the next page, its cut is signed: its lower edge at the page's
    // foot is dashed.
    int signedPages = 0;
    const QSize paper(preview.ReadFullPageWidth(), preview.ReadFullPageHeight());
    for (int n = 1; n <= preview.PageCount(); ++n) {
      QImage page(paper / 4, QImage::Format_RGB32);
      page.fill(Qt::white);
      {
        QPainter painter(&page);
        painter.scale(0.25, 0.25);
        preview.DrawPage(painter, n);
      }
      signedPages += !DashedLines(page, Qt::Horizontal).empty();
    }
    EXPECT_GT(signedPages, 0) << "no cut row is signed on any of " << preview.PageCount() << " pages";
    const QString pdf = work.file(QStringLiteral("rows.pdf"));
    ASSERT_TRUE(PrintPreviewToPdf(preview, pdf));
    const QString text = PdfText(pdf, PdfLayout::Raw);
    for (int id = 1; id <= 4; ++id) {
      const QString area = QString::number(1000 * id + 0.25);
      EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(?<![\\d.])%1(?![\\d.])").arg(QRegularExpression::escape(area)))), 1)
          << "area " << area.toStdString() << " not printed once whole";
      for (int w = 1; w <= c.noteWords; ++w) {
        const QString word = QStringLiteral("r%1w%2").arg(id).arg(w, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))), 1) << word.toStdString();
      }
    }
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
      SavePdfPages(pdf, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QString::fromUtf8(c.what).replace(QLatin1Char(' '), QLatin1Char('-'))), 60, 1, 4);
  }
}

// The text after the grid holding a line higher than a whole page (a character of a size no page
// holds, a picture higher than the page): the run ends; every word around it prints once, in its
// order, the high line once: its top down to the foot of a page, where a dashed edge across the
// text's width shows it cut; the text goes on with the next line on the next page.
TEST(PrintGrid, ALineOfTheTextAfterTheGridHigherThanAPageIsCutWithASign) {
  struct Case {
    const char* what;
    const char* html;
    int pictureHeight;  // a picture "tall.png" of this many pixels in the text (0: none)
    bool before;        // the text before the grid, not after it
  } cases[] = {
      {"a character of 1200 points", "<p>前文甲</p><p style=\"font-size:1200pt\">巨</p><p>后文乙</p><p>后文丙</p>", 0, false},
      {"a picture twice a page high", "<p>前文甲</p><p><img src=\"tall.png\"/></p><p>后文乙</p><p>后文丙</p>", 2400, false},
      {"a page of lines, then a character of 1200 points",
       "<p>前文甲</p><p style=\"font-size:40pt\">一行 二行 三行 四行 五行 六行 七行 八行 九行 十行 十一行 十二行 十三行 "
       "十四行 十五行 十六行 十七行 十八行 十九行 二十行 二十一行 二十二行 二十三行 二十四行</p>"
       "<p style=\"font-size:1200pt\">巨</p><p>后文乙</p><p>后文丙</p>",
       0, false},
      {"before the grid: a character of 1200 points",
       "<p>前文甲</p><p style=\"font-size:1200pt\">巨</p><p>后文乙</p><p>后文丙</p>", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoPrinters none;
    WorkFolder work;
    PrintedList list(3);
    TRichEditStrings* rich = c.before ? list.print.BeforeGridText() : list.print.AfterGridText();
    if (c.before) list.print.AfterGridText()->Clear();
    rich->SetHtml(QString::fromUtf8(c.html));
    if (c.pictureHeight > 0) {
      QImage tall(300, c.pictureHeight, QImage::Format_RGB32);
      tall.fill(Qt::black);
      rich->Document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall.png")), tall);
    }
    const QString pdf = work.file(QStringLiteral("tall.pdf"));
    const QString text = list.PrintAnewFromPreviewWindow(pdf);
    const int pages = PdfPageCount(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 6);
    // The text without its blanks and line ends: a line broken over two lines is one again.
    const QString joined = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
    QStringList words{"业主1", "业主3", "合计", "前文甲", "后文乙", "后文丙"};
    const QRegularExpression paragraph(QStringLiteral("40pt\">([^<]*)<"));
    if (const auto m = paragraph.match(QString::fromUtf8(c.html)); m.hasMatch()) words << m.captured(1).remove(QLatin1Char(' '));
    for (const QString& word : words)
      EXPECT_EQ(joined.count(word), 1) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_LT(joined.indexOf(QStringLiteral("前文甲")), joined.indexOf(QStringLiteral("后文乙")));
    EXPECT_LT(joined.indexOf(QStringLiteral("后文乙")), joined.indexOf(QStringLiteral("后文丙")));
    // The list follows the text before it, the text after it follows the list.
    EXPECT_EQ(joined.indexOf(QStringLiteral("后文丙")) < joined.indexOf(QStringLiteral("业主1")), c.before);
    EXPECT_LE(text.count(QStringLiteral("巨")), 1) << "the high character written on more than one page";

    // The pages as an A4 printer of 100 dpi prints them: the page of the cut shows a dashed edge
    // near its foot.
    ImagePrinter a4(100, 780, 1120, 10);
    list.print.RenderPages(&a4);
    ASSERT_GE(a4.pages.size(), 2u);
    // Rows of the page holding many dark runs with gaps between them, across most of its width.
    const auto dashedRows = [](const QImage& img, int from, int to) {
      int found = 0;
      for (int y = std::max(0, from); y < std::min(img.height(), to); ++y) {
        int runs = 0, dark = 0;
        bool in = false;
        for (int x = 0; x < img.width(); ++x) {
          const bool d = qGray(img.pixel(x, y)) < 128;
          if (d) ++dark;
          if (d && !in) ++runs;
          in = d;
        }
        if (runs >= 20 && dark < img.width() * 3 / 4) ++found;
      }
      return found;
    };
    int cut = 0;
    for (const QImage& page : a4.pages) cut += dashedRows(page, page.height() * 3 / 4, page.height()) > 0 ? 1 : 0;
    EXPECT_EQ(cut, 1) << "pages showing where the high line was cut";
  }
}

// A line of the text after the list wider than the page (one character of a size no page is wide
// enough for, a picture wider than the page) cannot be broken: what passes the page's side is cut
// there, and that side of the line is signed with a dashed edge (such a line is laid from its
// left whatever its alignment); the text around it prints once, in its order. A line that fits is
// not signed.
TEST(PrintGrid, ALineOfTheTextAfterTheGridWiderThanThePageIsCutWithASign) {
  struct Case {
    const char* what;
    const char* html;
    int pictureWidth;  // a picture "wide.png" of this many pixels in the text (0: none)
    bool left, right;  // the sides signed
  } cases[] = {
      {"a letter of 300 points", "<p>前文甲</p><p style=\"font-size:300pt\">W</p><p>后文乙</p>", 0, false, true},
      {"a letter of 300 points aligned right: laid from the left, cut on the right",
       "<p>前文甲</p><p align=\"right\" style=\"font-size:300pt\">W</p><p>后文乙</p>", 0, false, true},
      {"a picture wider than the page", "<p>前文甲</p><p><img src=\"wide.png\"/></p><p>后文乙</p>", 2000, false, true},
      {"a letter that fits", "<p>前文甲</p><p style=\"font-size:40pt\">W</p><p>后文乙</p>", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoPrinters none;
    WorkFolder work;
    PrintedList list(3);
    TRichEditStrings* rich = list.print.AfterGridText();
    rich->SetHtml(QString::fromUtf8(c.html));
    if (c.pictureWidth > 0) {
      QImage wide(c.pictureWidth, 150, QImage::Format_RGB32);
      wide.fill(Qt::black);
      rich->Document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("wide.png")), wide);
    }
    // A page three inches wide, at 100 dpi.
    ImagePrinter narrow(100, 300, 1120, 10);
    list.print.RenderPages(&narrow);
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
      for (size_t n = 0; n < narrow.pages.size(); ++n)
        SaveShot(narrow.pages[n], QDir(qEnvironmentVariable("ESTATE_TEST_PAGES"))
                                 .filePath(QStringLiteral("%1-%2.png").arg(QString::fromUtf8(c.what).replace(QLatin1Char(' '), QLatin1Char('-'))).arg(n + 1)));
    bool left = false, right = false;
    for (const QImage& page : narrow.pages)
      for (const int x : DashedLines(page, Qt::Vertical)) (x < page.width() / 2 ? left : right) = true;
    EXPECT_EQ(left, c.left) << "a dashed edge down the left side";
    EXPECT_EQ(right, c.right) << "a dashed edge down the right side";
    // Nothing around the line is lost or doubled.
    const QString pdf = work.file(QStringLiteral("wide.pdf"));
    const QString joined = list.PrintAnewFromPreviewWindow(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
    for (const char* word : {"业主1", "业主3", "前文甲", "后文乙"})
      EXPECT_EQ(joined.count(QString::fromUtf8(word)), 1) << word << "\n" << joined.toStdString();
    EXPECT_LT(joined.indexOf(QStringLiteral("前文甲")), joined.indexOf(QStringLiteral("后文乙")));
  }
}

// The texts before and after the list over many pages (numbered paragraphs of several sizes,
// long lines that wrap): every paragraph prints once, whole and in its order, the list between the
// two texts; each page's words are its own, none of the toolkit's English.
TEST(PrintGrid, TextsBeforeAndAfterTheListOverManyPagesPrintEveryLineOnce) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(3);
  QString before, after;
  for (int i = 1; i <= 60; ++i) {
    const int points = 8 + (i % 5) * 4;
    const QString words = QStringLiteral("前文第%1段 ").arg(i, 3, 10, QLatin1Char('0')) +
                          QStringLiteral("说明文字").repeated(i % 7 == 0 ? 40 : 3);
    before += QStringLiteral("<p style=\"font-size:%1pt\">%2</p>").arg(points).arg(words);
    after += QStringLiteral("<p style=\"font-size:%1pt\">%2</p>")
                 .arg(points)
                 .arg(QString(words).replace(QStringLiteral("前文"), QStringLiteral("后文")));
  }
  list.print.BeforeGridText()->SetHtml(before);
  list.print.AfterGridText()->SetHtml(after);
  const QString pdf = work.file(QStringLiteral("many.pdf"));
  const QString text = list.PrintAnewFromPreviewWindow(pdf);
  EXPECT_GE(PdfPageCount(pdf), 6);
  const QString joined = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
  int last = -1;
  for (const char* part : {"前文", "后文"}) {
    for (int i = 1; i <= 60; ++i) {
      const QString mark = QString::fromUtf8(part) + QStringLiteral("第%1段").arg(i, 3, 10, QLatin1Char('0'));
      EXPECT_EQ(joined.count(mark), 1) << mark.toStdString();
      const int at = joined.indexOf(mark);
      EXPECT_GT(at, last) << mark.toStdString() << " out of order";
      last = std::max(last, at);
      if (QByteArray(part) == "前文" && i == 60)
        EXPECT_LT(at, joined.indexOf(QStringLiteral("业主1"))) << "the list follows the text before it";
    }
  }
  EXPECT_GT(joined.indexOf(QStringLiteral("后文第001段")), joined.indexOf(QStringLiteral("业主3")));
  const QStringList latin = text.split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts)
                                .filter(QRegularExpression(QStringLiteral("^[A-Za-z]{3,}$")));
  EXPECT_TRUE(latin.isEmpty()) << latin.join(QLatin1Char(' ')).toStdString();
  if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES")) QFile::copy(pdf, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QStringLiteral("many.pdf")));
  if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
    SavePdfPages(pdf, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QStringLiteral("many")), 50);
}

// A list too wide for the page prints in column parts; a row higher than a page in it goes on
// over the next pages in the part holding its high cell while the other part keeps pace: every
// word once, every name once, the footer sum once and right, and each page numbered once in its
// page footer (its parts alike).
TEST(PrintGrid, ATallRowInAListOfColumnPartsPrintsEveryWordOnce) {
  for (const int tallId : {1, 3}) {
    SCOPED_TRACE("tall row " + std::to_string(tallId));
    NoPrinters none;
    WorkFolder work;
    PrintedList list(3);
    list.print.Options = pghRowAutoStretch;  // no fitting: two column parts
    list.note->SetWidth(700);
    list.print.PageFooter.CenterText = QStringList{QStringLiteral("页脚第&[Page]页")};
    QStringList words;
    for (int i = 1; i <= 2500; ++i) words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    list.db.Exec(QStringLiteral("UPDATE t SET note = '%1' WHERE id = %2").arg(words.join(QLatin1Char(' '))).arg(tallId));
    const QString pdf = work.file(QStringLiteral("parts.pdf"));
    const QString text = list.PrintAnewFromPreviewWindow(pdf);
    const QStringList pages = pagesOf(text);
    ASSERT_GE(pages.size(), 4);
    QStringList wrong;
    for (const QString& w : words)
      if (text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w))) != 1) wrong << w;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " words not printed once, first " << wrong.value(0).toStdString();
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(text.count(QStringLiteral("业主%1").arg(id)), 1) << id;
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("合计\\s*3(\\.0+)?(?![\\d.])"))), 1) << "area sum 0.5+1+1.5";
    for (int i = 0; i < pages.size(); ++i)
      EXPECT_EQ(pages[i].count(QStringLiteral("页脚第")), 1) << "page " << i + 1 << "\n" << pages[i].toStdString();
  }
}

// A paragraph of the text after the list with a fill (and one in a framed table cell) runs over
// pages: on every page its lines print on, each line stands on the paragraph's fill, and the
// framed one between the frame's sides, as on the page it begins on.
TEST(PrintGrid, AParagraphRunningOverPagesKeepsItsFillAndFrameOnEveryPage) {
  constexpr int kWords = 260;
  QString words;
  for (int i = 1; i <= kWords; ++i) words += QStringLiteral("段落%1 ").arg(i, 3, 10, QLatin1Char('0'));
  struct Case {
    const char* what;
    QString html;
    bool framed;
  } cases[] = {
      {"a filled paragraph",
       QStringLiteral("<p>前文甲</p><p style=\"background-color:#ffff00; color:#ff0000; font-size:20pt\">%1</p><p>后文乙</p>").arg(words),
       false},
      {"a filled cell of a framed table",
       QStringLiteral("<p>前文甲</p><table border=\"3\" cellspacing=\"0\" style=\"border-color:#0000ff; border-style:solid\">"
                      "<tr><td style=\"background-color:#ffff00; color:#ff0000; font-size:20pt\">%1</td></tr></table><p>后文乙</p>")
           .arg(words),
       true},
  };
  const auto near = [](QRgb c, int r, int g, int b) {
    return std::abs(qRed(c) - r) < 60 && std::abs(qGreen(c) - g) < 60 && std::abs(qBlue(c) - b) < 60;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoPrinters none;
    WorkFolder work;
    PrintedList list(3);
    list.print.AfterGridText()->SetHtml(c.html);
    ImagePrinter paper(100, 400, 1000, 10);
    list.print.RenderPages(&paper);
    int pagesWithLines = 0;
    std::vector<int> fillEnds;  // where the fill ends right of each row of the paragraph's lines
    for (size_t n = 0; n < paper.pages.size(); ++n) {
      SCOPED_TRACE("page " + std::to_string(n + 1));
      const QImage page = paper.pages[n].convertToFormat(QImage::Format_RGB32);
      if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES"))
        SaveShot(page, QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QStringLiteral("fill-%1-%2.png").arg(c.framed).arg(n + 1)));
      int lineRows = 0, bareRows = 0, unframedRows = 0;
      for (int y = 0; y < page.height(); ++y) {
        bool text = false, fill = false;
        int firstBlue = -1, lastBlue = -1, firstText = -1, lastText = -1, firstFill = -1, lastFill = -1;
        for (int x = 0; x < page.width(); ++x) {
          const QRgb px = page.pixel(x, y);
          if (near(px, 255, 0, 0)) {
            text = true;
            if (firstText < 0) firstText = x;
            lastText = x;
          }
          if (near(px, 255, 255, 0)) {
            fill = true;
            if (firstFill < 0) firstFill = x;
            lastFill = x;
          }
          if (near(px, 0, 0, 255)) {
            if (firstBlue < 0) firstBlue = x;
            lastBlue = x;
          }
        }
        if (!text) continue;
        ++lineRows;
        if (!fill) ++bareRows;
        // The fill spans the paragraph's width, not only its characters.
        if (fill) fillEnds.push_back(lastFill);
        if (c.framed && !(firstBlue >= 0 && firstBlue < firstText && lastBlue > lastText)) ++unframedRows;
      }
      if (lineRows > 0) ++pagesWithLines;
      EXPECT_EQ(bareRows, 0) << "rows of the paragraph's lines without its fill, of " << lineRows;
      EXPECT_EQ(unframedRows, 0) << "rows of the paragraph's lines outside the frame, of " << lineRows;
    }
    EXPECT_GE(pagesWithLines, 3);
    ASSERT_FALSE(fillEnds.empty());
    const int right = *std::max_element(fillEnds.begin(), fillEnds.end());
    EXPECT_EQ(std::count_if(fillEnds.begin(), fillEnds.end(), [&](int e) { return e < right - 3; }), 0)
        << "rows whose fill ends short of the paragraph's side, of " << fillEnds.size();
    // Every word prints once, in its order.
    const QString pdf = work.file(QStringLiteral("fill.pdf"));
    const QString joined = list.PrintAnewFromPreviewWindow(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
    int last = -1;
    for (int i = 1; i <= kWords; ++i) {
      const QString word = QStringLiteral("段落%1").arg(i, 3, 10, QLatin1Char('0'));
      EXPECT_EQ(joined.count(word), 1) << word.toStdString();
      EXPECT_GT(joined.indexOf(word), last) << word.toStdString();
      last = std::max(last, int(joined.indexOf(word)));
    }
  }
}

// A text holding a NUL character (a code another tool wrote) is drawn on the screen, printed and
// measured with the NUL written \0: no font draws a NUL (the screen showed an empty box, the PDF
// nothing, so "Y<NUL>甲" printed as another code, "Y甲"). The value itself is left as it is.
TEST(PrintGrid, ATextHoldingANulShowsAndPrintsIt) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(2);
  list.db.Exec(QStringLiteral("UPDATE t SET name = 'Y' || char(0) || '甲', note = char(0) WHERE id = 1"));
  list.db.query.Close();
  list.db.query.Open();
  const QString stored = QStringLiteral("Y") + QChar(0) + QStringLiteral("甲");
  ASSERT_EQ(list.db.query.FieldByName(QStringLiteral("name"))->AsString(), stored);
  list.grid.resize(500, 200);
  // The painter draws a text in runs of one font each ("Y\0", "甲"): the cells' texts run on.
  QString drawn;
  for (const PaintedText& t : PaintedTexts(&list.grid)) drawn += t.text;
  EXPECT_TRUE(drawn.contains(QStringLiteral("Y\\0甲0.5\\0业主2"))) << drawn.toStdString();
  EXPECT_FALSE(drawn.contains(QChar(0))) << drawn.toStdString();
  TPrinterPreview preview;
  const QString text = list.PrintToPdf(work, preview);
  EXPECT_TRUE(text.contains(QStringLiteral("Y\\0甲"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Y甲"))) << text.toStdString();
  EXPECT_EQ(list.db.query.FieldByName(QStringLiteral("name"))->AsString(), stored);
}

// Wherever a list shows or prints a stored value holding a NUL it reads as in its cells, the NUL
// written \0: a title naming a column after a stored name, a footer showing a record's value, the
// tool tip showing a cut cell whole, and the printed page (title, cells, footer, the operator's
// name put into the text after the grid). Nothing shows or prints the bare character.
TEST(PrintGrid, AValueHoldingANulReadsAsItsCellWhereverTheListShowsIt) {
  NoPrinters none;
  WorkFolder work;
  PrintedList list(2);
  const QString nul(QChar(0));
  list.db.Exec(QStringLiteral("UPDATE t SET name = 'Y' || char(0) || '甲', "
                              "note = '备注' || char(0) || '很长的一段说明文字，一格放不下' WHERE id = 1"));
  list.db.query.Close();
  list.db.query.Open();
  list.name->Title()->SetCaption(QStringLiteral("业主") + nul + QStringLiteral("名称"));
  list.note->Footer()->SetValueType(fvtFieldValue);
  list.note->Footer()->SetFieldName(QStringLiteral("name"));
  list.note->SetWidth(60);
  list.note->SetToolTips(true);
  list.print.AssignSubstitutes({QStringLiteral("%[Today]"), QStringLiteral("2026-12-16"), QStringLiteral("%[czy]"),
                                QStringLiteral("操作员") + nul + QStringLiteral("甲")});
  list.grid.resize(500, 200);
  list.grid.show();
  QApplication::processEvents();

  QString drawn;
  for (const PaintedText& t : PaintedTexts(&list.grid)) drawn += t.text;
  EXPECT_FALSE(drawn.contains(nul)) << drawn.toStdString();
  EXPECT_TRUE(drawn.contains(QStringLiteral("业主\\0名称"))) << drawn.toStdString();
  // The cell and the footer below it.
  EXPECT_EQ(drawn.count(QStringLiteral("Y\\0甲")), 2) << drawn.toStdString();

  const QRect cut = list.grid.CellRect(list.grid.ColumnToGridIndex(list.note->Index()), list.grid.DataRowOffset());
  const TGridHintInfo tip = list.grid.HintInfoAt(cut.center());
  ASSERT_TRUE(tip.Show);
  EXPECT_EQ(tip.Text, QStringLiteral("备注\\0很长的一段说明文字，一格放不下"));

  TPrinterPreview preview;
  const QString text = list.PrintToPdf(work, preview).remove(QRegularExpression(QStringLiteral("\\s")));
  for (const char* shown : {"业主\\0名称", "Y\\0甲", "备注\\0很长", "操作员\\0甲"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
  for (const char* dropped : {"业主名称", "Y甲", "操作员甲"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(dropped))) << dropped << " in " << text.toStdString();
  EXPECT_EQ(list.db.query.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Y") + nul + QStringLiteral("甲"));

  // A box's list of the stored codes to choose from shows the code so too.
  TDBComboBoxEh box;
  box.resize(160, 30);
  box.SetItems({QStringLiteral("Y") + nul + QStringLiteral("甲"), QStringLiteral("乙")});
  box.show();
  box.DoEnter();
  QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(box.ListOpen());
  QString listed;
  for (const PaintedText& t : PaintedTexts(box.ListWindow()->viewport())) listed += t.text;
  EXPECT_TRUE(listed.contains(QStringLiteral("Y\\0甲"))) << listed.toStdString();
  EXPECT_FALSE(listed.contains(nul)) << listed.toStdString();
  EXPECT_EQ(box.Items().first(), QStringLiteral("Y") + nul + QStringLiteral("甲"));
  QTest::keyClick(&box, Qt::Key_Escape);
}
