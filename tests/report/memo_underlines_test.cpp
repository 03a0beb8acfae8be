// The ruled lines a text object draws under its lines: each lies below its line's letters and
// above the next line, as far below the letters' top on the page the preview draws at any zoom
// and on the page the print writes as at the design's size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "platform/canvas.h"
#include "tests/report/band_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tool_run.h"

using namespace bandtest;

namespace {

// The rows of a page's picture where the text's letters and the ruled lines show.
struct Rows {
  QList<QPair<int, int>> letters;  // first and last row of each line of letters, from the top
  QList<int> rules;                // the middle row of each ruled line, from the top
};

bool isRule(QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }
bool isLetter(QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; }

// Letters are dark pixels; a ruled line is a row red over at least `ruleWidth` pixels (a line
// drawn through the letters still shows red between their strokes).
Rows rowsOf(const QImage& image, int ruleWidth) {
  Rows r;
  int firstLetterRow = -1, firstRuleRow = -1;
  for (int y = 0; y <= image.height(); ++y) {
    int letters = 0, rule = 0;
    if (y < image.height()) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (isLetter(line[x])) ++letters;
        else if (isRule(line[x])) ++rule;
      }
    }
    if (letters > 0 && firstLetterRow < 0) firstLetterRow = y;
    if (letters == 0 && firstLetterRow >= 0) {
      r.letters.append({firstLetterRow, y - 1});
      firstLetterRow = -1;
    }
    const bool ruled = rule >= ruleWidth;
    if (ruled && firstRuleRow < 0) firstRuleRow = y;
    if (!ruled && firstRuleRow >= 0) {
      r.rules.append((firstRuleRow + y - 1) / 2);
      firstRuleRow = -1;
    }
  }
  return r;
}

class MemoUnderlines : public BillFixture {
 protected:
  static constexpr int kWidth = 300;  // the object's width, design pixels
  // One page whose title band holds a black text of `lines` lines with red ruled lines under them.
  void layOut(const QStringList& lines, int points, int lineSpacing) {
    report->ClearTemplate();
    TfrPage* p = newPage();
    band(p, btReportTitle, "Title", 20, 300);
    auto* m = text(p, "Ruled", 40, 30, QString());
    m->Memo = lines;
    m->SetBounds(40, 30, kWidth, 260);
    m->Flags = flUnderlines;
    m->FrameTyp = 0;
    m->FrameColor = 0x0000FF;  // red
    m->FrameWidth = 1;
    m->LineSpacing = lineSpacing;
    m->Font.setName(QString::fromUtf8("宋体"));
    m->Font.setSize(points);
    m->Font.setColor(clBlack);
  }
  // Page 1 drawn as the preview draws it at `zoom` times its size.
  QImage preview(double zoom) {
    TfrEMFPages& pages = report->EMFPages();
    TfrEMFPages::Entry& e = pages.EntryAt(0);
    const QSize size(int(TenthsMmToPixels(e.pgWidth) * zoom), int(TenthsMmToPixels(e.pgHeight) * zoom));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    e.Visible = true;
    pages.Draw(0, &canvas, QRect(QPoint(0, 0), size));
    painter.end();
    return image;
  }
  // Page 1 printed into a PDF file and that page's picture at `zoom` times the design's size.
  QImage printed(double zoom) {
    const QString pdf = dir.filePath(QStringLiteral("ruled.pdf"));
    QFile::remove(pdf);
    ReportPrinter().OutputFileName = pdf;
    report->PrintBuiltPages(QString(), 1, 0, true);
    ReportPrinter().OutputFileName.clear();
    const QImage page = PdfPageImage(pdf, 1, kReportPixelsPerInch * zoom);
    EXPECT_FALSE(page.isNull()) << "pdftoppm did not draw the printed page";
    return page.convertToFormat(QImage::Format_RGB32);
  }
};

}  // namespace

// Fonts of several sizes and spacings, drawn by the preview at 100 % and 200 % and printed at
// the printer's resolution (its PDF drawn at twice the design's size): each ruled line stands
// below its line of letters and above the next, and as far below the letters' top (in design
// pixels) as at 100 %.
TEST_F(MemoUnderlines, TheRuledLinesStayUnderTheTextAtEveryScale) {
  const struct Font {
    int points, lineSpacing;
  } fonts[] = {{14, 2}, {10, 4}, {20, 3}};
  const QStringList lines = {QString::fromUtf8("工程维修记录"), QString::fromUtf8("楼道照明更换"),
                             QString::fromUtf8("电梯年检完成")};
  insert({{1, "A", "水费", "1"}});
  for (const Font& f : fonts) {
    SCOPED_TRACE(QStringLiteral("%1 points, %2 apart").arg(f.points).arg(f.lineSpacing).toStdString());
    layOut(lines, f.points, f.lineSpacing);
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
    const struct Drawn {
      const char* what;
      double zoom;
      bool print;
    } drawn[] = {{"preview at 100 %", 1, false}, {"preview at 200 %", 2, false}, {"printed", 2, true}};
    QList<double> atDesignSize;  // each rule's distance below its letters' top at 100 %
    for (const Drawn& d : drawn) {
      SCOPED_TRACE(d.what);
      const QImage image = d.print ? printed(d.zoom) : preview(d.zoom);
      ASSERT_FALSE(image.isNull());
      const Rows rows = rowsOf(image, int(kWidth * d.zoom * 0.6));
      ASSERT_GE(rows.letters.size(), lines.size());
      ASSERT_GE(rows.rules.size(), lines.size()) << "fewer ruled lines than lines of text";
      for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const int top = rows.letters[i].first, bottom = rows.letters[i].second;
        const int rule = rows.rules[i];
        EXPECT_GT(rule, bottom) << "the ruled line runs through its letters";
        if (i + 1 < lines.size()) EXPECT_LT(rule, rows.letters[i + 1].first) << "the ruled line runs into the next line";
        const double below = (rule - top) / d.zoom;
        if (atDesignSize.size() < lines.size()) atDesignSize.append(below);
        else EXPECT_NEAR(below, atDesignSize[i], 1.5) << "the ruled line moved off its letters";
      }
    }
  }
}
