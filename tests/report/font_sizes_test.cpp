// Font sizes of text objects are kept within the sizes a page can show wherever they enter: a
// stored template, template with description, XML template or saved report holding another size
// is refused with the damaged-file message; a script's size is brought within the bounds; and the
// PDF writer and the printer print every size it takes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/canvas.h"
#include "platform/pdfwriter.h"
#include "report/FR_Utils.h"
#include "tests/report/band_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"

using namespace bandtest;

namespace {

// Runs `work` in a child (a crash or a hang of the print stops that process, not the test's):
// true when it ended well.
bool SoundInChild(const ChildWork& work, const QStringList& args) { return runChild(work, args, -1) == 0; }

// Prints a built report (args: its saved file, the PDF file): exit code 0 when the PDF file was
// written, 2 when the saved report held no page.
const ChildWork kPrintBuiltReport("print a built report", [](const QStringList& args) {
  ScriptedUi ui;
  TfrReport report;
  report.LoadBuiltReportFile(args.value(0));
  if (report.EMFPages().Count() == 0) _exit(2);
  ReportPrinter().OutputFileName = args.value(1);
  report.PrintBuiltPages(QString(), 1, 0, true);
  _exit(QFile::exists(args.value(1)) ? 0 : 1);
});

// Prints the pages `report` built to `pdf` in a child: true when it printed.
bool PrintedInChild(TfrReport& report, const QString& pdf) {
  const QString built = pdf + QStringLiteral(".frp");
  report.SaveBuiltReportFile(built);
  const bool printed = SoundInChild(kPrintBuiltReport, {built, pdf});
  QFile::remove(built);
  return printed;
}

class FontSizes : public BillFixture {
 protected:
  // One page with a title line in `points` and one row per bill.
  void layTitle(int points) {
    report->ClearTemplate();
    TfrPage* p = newPage();
    band(p, btReportTitle, "Title", 20, 60);
    auto* t = text(p, "Caption", 10, 21, QString::fromUtf8("收款收据"));
    // Through the height, so that sizes the font object takes no other way (0, below 0) are set too.
    t->Font.setHeight(-int(std::lround(points * 96.0 / 72.0)));
    band(p, btMasterData, "Data", 90, 20, "frDBDataSet1");
    text(p, "Item", 10, 91, kItem);
  }
  // A size no font object holds (the font keeps to its bound) is put into a stored form by hand:
  // the form is written with this size, whose stored value is then replaced.
  static constexpr int kMarker = 1357;
  static void replaceStoredSize(const QString& file, int points) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    auto le = [](int v) {
      QByteArray x(4, '\0');
      qToLittleEndian<qint32>(v, x.data());
      return x;
    };
    const QByteArray before = bytes;
    bytes.replace(le(kMarker), le(points));
    bytes.replace(QByteArray("Font.Size=\"") + QByteArray::number(kMarker) + '"',
                  QByteArray("Font.Size=\"") + QByteArray::number(points) + '"');
    ASSERT_NE(bytes, before) << "no stored size in " << file.toStdString();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // Opens `file` into a fresh report; the messages it gave.
  QStringList openMessages(const QString& file, bool* opened) {
    ScriptedUi ui;
    TfrReport other(&owner);
    other.ShowProgress = false;
    *opened = other.OpenTemplateFile(file);
    return ui.messageTexts();
  }
};

}  // namespace

// Every stored form refuses a size outside 1 to 1638 points, and reads the sizes inside.
TEST_F(FontSizes, StoredSizesOutsideTheBoundsAreRefused) {
  insert({{1, "A", "水费", "1"}});
  struct Case {
    int points;
    bool read;
  };
  const Case cases[] = {{1, true}, {9, true}, {72, true}, {kMaxFontSize, true}, {0, false},
                        {-5, false}, {kMaxFontSize + 1, false}, {4000, false}, {100000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const bool byHand = std::abs(c.points) > kMaxFontSize;
    layTitle(byHand ? kMarker : c.points);
    auto stored = [&](const QString& file) {
      if (byHand) replaceStoredSize(file, c.points);
    };
    // The template file.
    const QString frf = dir.filePath("size.frf");
    ASSERT_TRUE(report->SaveToFile(frf));
    stored(frf);
    bool opened = false;
    QStringList said = openMessages(frf, &opened);
    EXPECT_EQ(opened, c.read);
    EXPECT_EQ(said, c.read ? QStringList() : QStringList{LocaleText(55345)});
    // The template with description.
    const QString frt = dir.filePath("size.frt");
    report->WriteDescribedTemplate(frt, QStringList{"说明"}, QImage());
    stored(frt);
    {
      ScriptedUi ui;
      TfrReport other(&owner);
      QStringList description;
      QImage picture;
      EXPECT_EQ(other.ReadDescribedTemplate(frt, description, true, picture), c.read);
      EXPECT_EQ(ui.messageTexts(), c.read ? QStringList() : QStringList{LocaleText(55345)});
    }
    // The XML template: the line and the value are named.
    const QString fr3 = dir.filePath("size.fr3");
    ASSERT_TRUE(report->ExportXmlTemplate(fr3));
    stored(fr3);
    said = openMessages(fr3, &opened);
    EXPECT_EQ(opened, c.read);
    if (!c.read) {
      ASSERT_EQ(said.size(), 1);
      EXPECT_TRUE(said[0].contains("Font.Size")) << said[0].toStdString();
      EXPECT_TRUE(said[0].contains(QString::number(c.points))) << said[0].toStdString();
    }
    // A build of a design holding a size no reader takes (only a program puts one there) brings
    // it within the bounds on the built page and leaves the design as it was.
    ScriptedUi ui;
    if (!c.read && !byHand) {
      const int designed = static_cast<TfrMemoView*>(report->FindObject("Caption"))->Font.size();
      ASSERT_FALSE(FontSizeAllowed(designed));
      ASSERT_TRUE(report->BuildReport());
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(" | ").toStdString();
      TfrView* caption = report->FindObject("Caption");
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(static_cast<TfrMemoView*>(caption)->Font.size(), designed);
      TfrPage* built = report->EMFPages().ObjectsToPage(0);
      ASSERT_NE(built, nullptr);
      for (const auto& v : built->Objects)
        if (v->Typ == gtMemo) EXPECT_TRUE(FontSizeAllowed(static_cast<TfrMemoView*>(v.get())->Font.size()));
    }
    // The saved report: one holding a size outside the bounds (put into the file by hand) is
    // refused.
    if (!c.read) layTitle(kMarker);
    ASSERT_TRUE(report->BuildReport());
    const QString frp = dir.filePath("size.frp");
    report->SaveBuiltReportFile(frp);
    if (!c.read) replaceStoredSize(frp, c.points);
    const auto before = ui.messages().size();
    TfrReport other(&owner);
    other.LoadBuiltReportFile(frp);
    EXPECT_EQ(other.EMFPages().Count(), c.read ? 1 : 0);
    EXPECT_EQ(ui.messages().size() - before, c.read ? 0 : 1) << ui.messageTexts().join(" | ").toStdString();
  }
}

// A script sets any size it computes: the object gets the nearest size a page can show, and the
// report prints to a PDF file.
TEST_F(FontSizes, AScriptsSizeIsBroughtWithinTheBounds) {
  insert({{1, "A", "水费", "1"}});
  struct Case {
    const char* size;
    int printed;
  };
  const Case cases[] = {{"12", 12}, {"5000", kMaxFontSize}, {"0", kMinFontSize}, {"-40", kMinFontSize},
                        {"100000000", kMaxFontSize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    layTitle(10);
    report->FindObject("Title")->Script = QStringList{QStringLiteral("Caption.Font.Size := %1").arg(c.size)};
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
    TfrPage* built = report->EMFPages().ObjectsToPage(0);
    ASSERT_FALSE(built->Objects.empty());
    EXPECT_EQ(static_cast<TfrMemoView*>(built->Objects[0].get())->Font.size(), c.printed);
    const QString pdf = dir.filePath("script.pdf");
    EXPECT_TRUE(PrintedInChild(*report, pdf));
  }
}

// The font object keeps its size within the bound whichever way the size comes in, so an object
// made in code builds, saves and prints like one read from a file.
TEST_F(FontSizes, TheFontItselfKeepsTheBound) {
  TFont f;
  struct Case {
    const char* way;
    std::function<void(TFont&)> set;
    int size;
  };
  const Case cases[] = {
      {"a size", [](TFont& t) { t.setSize(4000); }, kMaxFontSize},
      {"a negative size", [](TFont& t) { t.setSize(-100000); }, -kMaxFontSize},
      {"a size within", [](TFont& t) { t.setSize(1200); }, 1200},
      {"a height", [](TFont& t) { t.setHeight(-100000); }, kMaxFontSize},
      {"a cell height", [](TFont& t) { t.setHeight(100000); }, -kMaxFontSize},
      {"a lower resolution keeping the pixels",
       [](TFont& t) {
         t.setPixelsPerInch(1200);
         t.setSize(kMaxFontSize);
         t.setPixelsPerInch(96);
       },
       kMaxFontSize},
      {"a Qt font",
       [](TFont& t) {
         QFont q(QString::fromUtf8("宋体"));
         q.setPixelSize(200000);
         t = TFont::fromQFont(q);
       },
       kMaxFontSize},
      {"another font at another resolution",
       [](TFont& t) {
         TFont big;
         big.setPixelsPerInch(96);
         big.setHeight(-60000);
         t.setPixelsPerInch(600);
         t.assign(big);
       },
       kMaxFontSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TFont t;
    c.set(t);
    EXPECT_EQ(t.size(), c.size);
  }

  // A text object given 4000 points in code: the report builds, its saved form reads back and it
  // prints to a PDF file.
  insert({{1, "A", "水费", "1"}});
  layTitle(10);
  auto* caption = static_cast<TfrMemoView*>(report->FindObject("Caption"));
  ASSERT_NE(caption, nullptr);
  caption->Font.setSize(4000);
  ScriptedUi ui;
  ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(" | ").toStdString();
  ASSERT_EQ(report->EMFPages().Count(), 1);
  TfrPage* built = report->EMFPages().ObjectsToPage(0);
  ASSERT_FALSE(built->Objects.empty());
  EXPECT_EQ(static_cast<TfrMemoView*>(built->Objects[0].get())->Font.size(), kMaxFontSize);
  const QString frf = dir.filePath("code.frf");
  ASSERT_TRUE(report->SaveToFile(frf));
  bool opened = false;
  EXPECT_EQ(openMessages(frf, &opened), QStringList());
  EXPECT_TRUE(opened);
  const QString pdf = dir.filePath("code.pdf");
  EXPECT_TRUE(PrintedInChild(*report, pdf));
}

// The PDF writer draws texts at any size without failing: sizes a page shows read back, sizes
// the font machinery cannot draw leave the text out and the rest of the page whole.
namespace {

// Draws a text at a size (args: the PDF file, the points, the resolution) and a total beside it
// in 12 points through the PDF page writer: exit code 0 when the page ended well.
const ChildWork kHugeText("huge text", [](const QStringList& args) {
  const int points = args.value(1).toInt(), dpi = args.value(2).toInt();
  PdfPageWriter writer(args.value(0), dpi, QSizeF(595.28, 841.89));
  QPainter painter(&writer);
  TCanvas canvas(&painter, dpi);
  canvas.font().setName(QString::fromUtf8("宋体"));
  canvas.font().setSize(points);
  canvas.TextOut(100, 100 + points * dpi / 72, QString::fromUtf8("缴费A1"));
  canvas.font().setSize(12);
  canvas.TextOut(100, 100, QString::fromUtf8("合计 42.5"));
  _exit(painter.end() ? 0 : 1);
});

}  // namespace

TEST(PdfWriterFontSizes, HugeSizesNeverStopThePrint) {
  const QString folder = QDir::tempPath();
  struct Case {
    int points;
    int dpi;
  };
  const Case cases[] = {{12, 600}, {kMaxFontSize, 600}, {kMaxFontSize, 1200}, {4000, 600}, {20000, 600}, {60000, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " pt at " + std::to_string(c.dpi) + " dpi");
    const QString file = folder + QStringLiteral("/huge-%1-%2-%3.pdf").arg(c.points).arg(c.dpi).arg(getpid());
    const bool sound = SoundInChild(kHugeText, {file, QString::number(c.points), QString::number(c.dpi)});
    EXPECT_TRUE(sound);
    EXPECT_TRUE(PdfText(file, PdfLayout::Raw).contains(QString::fromUtf8("合计 42.5")));
    QFile::remove(file);
  }
}

namespace {

// The dark pixels of page 1 of `pdf` rendered at `dpi`, in the part from the top-left corner
// `inches` wide and high.
int InkNearTheCorner(const QString& pdf, double dpi, double inches) {
  const int side = int(std::ceil(inches * dpi));
  const QImage page = PdfPageImage(pdf, 1, dpi, QRect(0, 0, side, side));
  int ink = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ink += qGray(page.pixel(x, y)) < 128;
  return ink;
}

// A resolution at which a text of `points` shows a few pixels high and its page stays small.
double InkResolution(int points) { return std::clamp(2400.0 / points, 6.0, 600.0); }

constexpr double kLargePaperPoints = 1200 / 25.4 * 72;  // a square paper 1.2 m wide

// Prints "缴A" at 1200 dpi on the large paper a tenth of an inch from its corner (args: the PDF
// file, "printer" for Qt's printer else the PDF page writer, the face, the points): exit code 0
// when the page ended well.
const ChildWork kLargePaperText("text on a large paper", [](const QStringList& args) {
  const QString file = args.value(0);
  const bool qtPrinter = args.value(1) == QStringLiteral("printer");
  const int points = args.value(3).toInt();
  const int dpi = 1200;
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<PdfPageWriter> writer;
  QPainter painter;
  if (qtPrinter) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QSizeF(1200, 1200), QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer->setFullPage(true);
    if (printer->resolution() != dpi || !painter.begin(printer.get())) _exit(1);
  } else {
    writer = std::make_unique<PdfPageWriter>(file, dpi, QSizeF(kLargePaperPoints, kLargePaperPoints));
    if (!painter.begin(writer.get())) _exit(1);
  }
  TCanvas canvas(&painter, dpi);
  canvas.font().setName(args.value(2));
  canvas.font().setSize(points);
  canvas.brush().style = bsClear;
  canvas.TextOut(dpi / 10, dpi / 10, QString::fromUtf8("缴A"));
  _exit(painter.end() ? 0 : 1);
});

}  // namespace

// Every size a font takes prints as text on a large paper, through the PDF page writer and
// through Qt's printer (what a printer job goes through): read back from the file and inked
// near the corner where it stands. The font engine measured sizes beyond about 1,100 points at
// 1200 dpi with a negative ascent, so their text landed above the page.
TEST(PdfWriterFontSizes, EverySizePrintsOnALargePaper) {
  const QString folder = QDir::tempPath();
  const int dpi = 1200;
  const QString text = QString::fromUtf8("缴A");
  for (const bool qtPrinter : {false, true}) {
   for (const char* face : {"宋体", "Arial"}) {
    for (const int points : {1, 12, 1000, 1200, 1400, kMaxFontSize}) {
      SCOPED_TRACE(std::to_string(points) + " pt " + face + (qtPrinter ? ", Qt's printer" : ", page writer"));
      const QString file =
          folder + QStringLiteral("/large-%1-%2-%3-%4.pdf").arg(points).arg(qtPrinter).arg(face[0] == 'A').arg(getpid());
      const bool sound = SoundInChild(kLargePaperText, {file, qtPrinter ? QStringLiteral("printer") : QString(),
                                                        QString::fromUtf8(face), QString::number(points)});
      ASSERT_TRUE(sound);
      // The printer takes large type as outlines; the PDF file keeps the text.
      if (!qtPrinter || points * dpi / 72 <= kLargestEnginePixels)
        EXPECT_TRUE(PdfText(file, PdfLayout::Raw).contains(text)) << PdfText(file, PdfLayout::Raw).toStdString();
      // The text's cell begins a tenth of an inch from the corner and is about 1.5 em high.
      EXPECT_GT(InkNearTheCorner(file, InkResolution(points), 0.1 + 1.6 * points / 72.0), 0);
      QFile::remove(file);
    }
   }
  }
}

// A report's text object at any size the font takes, or a script's 5000 points, prints its text
// on a large paper.
TEST_F(FontSizes, LargeTypePrintsOnALargePaper) {
  insert({{1, "A", "水费", "1"}});
  struct Case {
    int points;
    const char* script;
  };
  const Case cases[] = {{1, nullptr}, {1000, nullptr}, {1200, nullptr}, {1400, nullptr}, {kMaxFontSize, nullptr},
                        {10, "Caption.Font.Size := 5000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script ? c.script : std::to_string(c.points).c_str());
    report->ClearTemplate();
    TfrPage* p = newPage(12000);
    p->pgWidth = 12000;
    band(p, btReportTitle, "Title", 20, 4000);
    auto* caption = text(p, "Caption", 10, 21, QString::fromUtf8("缴A"));
    caption->SetBounds(10, 21, 4300, 3900);
    caption->Font.setSize(c.points);
    if (c.script) report->FindObject("Title")->Script = QStringList{QString::fromLatin1(c.script)};
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
    const QString pdf = dir.filePath("large.pdf");
    ReportPrinter().OutputFileName = pdf;
    report->PrintBuiltPages(QString(), 1, 0, true);
    ReportPrinter().OutputFileName.clear();
    EXPECT_EQ(PdfPageSizes(pdf), QStringList{QStringLiteral("3402 x 3402")});
    EXPECT_TRUE(PdfText(pdf, PdfLayout::Raw).contains(QString::fromUtf8("缴A")));
    const int printed = c.script ? kMaxFontSize : c.points;
    EXPECT_GT(InkNearTheCorner(pdf, InkResolution(printed), 1 + 1.6 * printed / 72.0), 0);
    QFile::remove(pdf);
  }
}

namespace {

// Sets one length of the caption text object (a field of its stored form).
struct LengthField {
  const char* name;
  void (*set)(TfrMemoView* m, int value);
  int (*get)(TfrMemoView* m);
};
const LengthField kLengthFields[] = {
    {"Width", [](TfrMemoView* m, int v) { m->Width = v; }, [](TfrMemoView* m) { return m->Width; }},
    {"GapX", [](TfrMemoView* m, int v) { m->GapX = v; }, [](TfrMemoView* m) { return m->GapX; }},
    {"LineSpacing", [](TfrMemoView* m, int v) { m->LineSpacing = v; }, [](TfrMemoView* m) { return m->LineSpacing; }},
    {"CharSpacing", [](TfrMemoView* m, int v) { m->CharSpacing = v; }, [](TfrMemoView* m) { return m->CharSpacing; }},
};

}  // namespace

// A stored length at the bound or within it is read as it is; one beyond it, whole or fractional,
// is refused with a message naming the field and the value read, digit for digit (a value just
// past the bound must not be shown as the bound itself).
TEST(StoredLengthBounds, ReadAtTheBoundRefusedBeyondItNamingTheValueRead) {
  const double nan = std::nan("");
  const struct {
    double value;
    bool whole;          // read as a whole length
    const char* shown;   // how the refusal names it; nullptr: read
  } cases[] = {
      {kMaxLength, true, nullptr},
      {-kMaxLength, true, nullptr},
      {kMaxLength - 1, true, nullptr},
      {kMaxLength + 1, true, "1000001"},
      {-kMaxLength - 1, true, "-1000001"},
      {-2147483648.0, true, "-2147483648"},
      {2147483647.0, true, "2147483647"},
      {kMaxLength, false, nullptr},
      {-kMaxLength, false, nullptr},
      {kMaxLength - 0.5, false, nullptr},
      {-kMaxLength + 0.001, false, nullptr},
      {kMaxLength + 0.5, false, "1000000.5"},
      {-kMaxLength - 0.001, false, "-1000000.001"},
      {kMaxLength + 1, false, "1000001"},
      {2147483.647, false, "2147483.647"},
      {-2147483648.0, false, "-2147483648"},
      {nan, false, "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::number(c.value, 'g', 17).toStdString() + (c.whole ? " whole" : " fractional"));
    try {
      const double read = c.whole ? double(StoredLength(int32_t(c.value), "Width")) : StoredLength(c.value, "Width");
      EXPECT_EQ(c.shown, nullptr) << "read as " << read;
      EXPECT_EQ(read, c.value);
    } catch (const EStoredValueError& e) {
      ASSERT_NE(c.shown, nullptr) << e.message().toStdString();
      EXPECT_EQ(e.message(), QStringLiteral("Width“%1”无效：应在 -1000000 到 1000000 之间").arg(QLatin1String(c.shown)));
    }
  }
}

// Lengths of objects (positions, sizes, gaps, spacings) beyond what fits on any page: every stored
// form holding one is refused as damaged (they overflowed the engine's arithmetic when drawn),
// lengths at the bound are read, and a script's length is brought within the bound.
TEST_F(FontSizes, StoredLengthsOutsideTheBoundsAreRefused) {
  insert({{1, "A", "水费", "1"}});
  constexpr int kLengthMarker = 424242;
  for (const LengthField& field : kLengthFields) {
    for (const int value : {kMaxLength, -kMaxLength, kMaxLength + 1, -2147483647 - 1}) {
      SCOPED_TRACE(std::string(field.name) + " " + std::to_string(value));
      const bool read = std::abs(double(value)) <= kMaxLength;
      layTitle(10);
      auto* caption = static_cast<TfrMemoView*>(report->FindObject("Caption"));
      field.set(caption, kLengthMarker);
      auto stored = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        QByteArray from(4, '\0'), to(4, '\0');
        qToLittleEndian<qint32>(kLengthMarker, from.data());
        qToLittleEndian<qint32>(value, to.data());
        const QByteArray before = bytes;
        bytes.replace(from, to);
        bytes.replace(QByteArray("=\"") + QByteArray::number(kLengthMarker) + '"',
                      QByteArray("=\"") + QByteArray::number(value) + '"');
        ASSERT_NE(bytes, before);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
      };
      for (const char* form : {"frf", "fr3"}) {
        SCOPED_TRACE(form);
        const QString file = dir.filePath(QStringLiteral("length.") + form);
        ASSERT_TRUE(form[2] == '3' ? report->ExportXmlTemplate(file) : report->SaveToFile(file));
        stored(file);
        bool opened = false;
        const QStringList said = openMessages(file, &opened);
        EXPECT_EQ(opened, read);
        EXPECT_EQ(said.size(), read ? 0 : 1) << said.join(" | ").toStdString();
      }
      const QString frt = dir.filePath("length.frt");
      report->WriteDescribedTemplate(frt, QStringList{"说明"}, QImage());
      stored(frt);
      {
        ScriptedUi ui;
        TfrReport other(&owner);
        QStringList description;
        QImage picture;
        EXPECT_EQ(other.ReadDescribedTemplate(frt, description, true, picture), read);
        EXPECT_EQ(ui.messages().size(), read ? 0 : 1);
      }
      // The saved report: its text object keeps the length it was built with.
      ScriptedUi ui;
      ASSERT_TRUE(report->BuildReport());
      const QString frp = dir.filePath("length.frp");
      report->SaveBuiltReportFile(frp);
      stored(frp);
      const auto before = ui.messages().size();
      TfrReport other(&owner);
      other.LoadBuiltReportFile(frp);
      EXPECT_EQ(other.EMFPages().Count(), read ? 1 : 0);
      EXPECT_EQ(ui.messages().size() - before, read ? 0 : 1);
      if (read) {
        const QString pdf = dir.filePath("length.pdf");
        EXPECT_TRUE(SoundInChild(kPrintBuiltReport, {frp, pdf}));
      }
    }
  }
  // A script's lengths are brought within the bound, and the report builds and prints.
  layTitle(10);
  report->FindObject("Title")->Script = QStringList{"begin", "Caption.Left := 3000000000;", "Caption.GapY := -5000000000;",
                                                   "Caption.LineSpacing := 1000000000 * 1000000000;", "Caption.CharSpacing := 2000000000", "end"};
  ScriptedUi ui;
  ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
  auto* built = static_cast<TfrMemoView*>(report->EMFPages().ObjectsToPage(0)->Objects[0].get());
  EXPECT_EQ(built->Left, kMaxLength);
  EXPECT_EQ(built->GapY, -kMaxLength);
  EXPECT_EQ(built->LineSpacing, kMaxLength);
  EXPECT_EQ(built->CharSpacing, kMaxLength);
  const QString pdf = dir.filePath("script-length.pdf");
  EXPECT_TRUE(PrintedInChild(*report, pdf));
}
