// A text object that does not grow with its text and holds fewer lines than its text lays out
// into: the lines it shows are whole, and the last of them ends in "..." where more text
// follows, on the page the preview draws at any zoom and in the PDF file the print writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>

#include "platform/canvas.h"
#include "tests/report/band_fixture.h"
#include "tests/support/painted_texts.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"

using namespace bandtest;

namespace {

const QString kRemark = QString::fromUtf8(
    "业主反映楼道照明灯损坏已有三天请尽快派人维修并回复处理结果另外电梯按钮失灵也请一并检查谢谢物业");

struct Case {
  const char* what;
  int alignment;
  int width, height;     // design pixels
  QString text;
  bool overflows;        // the object holds fewer lines than the text
  QString firstWords;    // the text the object's first shown line begins with
};

class MemoOverflow : public BillFixture {
 protected:
  // One page whose title band holds the object `Remark` as the case lays it out, not growing.
  void layOut(const Case& c) {
    report->ClearTemplate();
    TfrPage* p = newPage();
    band(p, btReportTitle, "Title", 20, c.height + 40);
    auto* m = text(p, "Remark", 40, 30, c.text);
    m->SetBounds(40, 30, c.width, c.height);
    m->Flags = flWordWrap;
    m->Alignment = c.alignment;
    m->FrameTyp = 15;
    m->Font.setName(QString::fromUtf8("宋体"));
    m->Font.setSize(10);
  }
  // The texts page 1 shows drawn at `zoom` times its size, as the preview draws it.
  std::vector<PaintedText> previewTexts(double zoom) {
    TfrEMFPages& pages = report->EMFPages();
    TfrEMFPages::Entry& e = pages.EntryAt(0);
    const QSize size(int(TenthsMmToPixels(e.pgWidth) * zoom), int(TenthsMmToPixels(e.pgHeight) * zoom));
    return PaintedTexts(size, [&](QPainter& painter) {
      TCanvas canvas(&painter);
      e.Visible = true;
      pages.Draw(0, &canvas, QRect(QPoint(0, 0), size));
    });
  }
};

}  // namespace

// Horizontal and turned text, at the top, centred and at the bottom of an object two or three
// lines high, and a text that fits: what the object shows of it, drawn and printed.
TEST_F(MemoOverflow, TheLastLineShownEndsInDotsWhereMoreTextFollows) {
  const Case cases[] = {
      {"a remark of many lines in an object of three, at the top", frtaLeft, 200, 50, kRemark, true,
       QString::fromUtf8("业主反映")},
      {"the same centred: its beginning shows, not its middle", frtaLeft | frtaMiddle, 200, 50, kRemark, true,
       QString::fromUtf8("业主反映")},
      {"the same at the bottom: its beginning shows, not its end", frtaRight | frtaDown, 200, 50, kRemark, true,
       QString::fromUtf8("业主反映")},
      {"justified: the last line shown is not spread, it ends in the sign", frtaJustify, 200, 34, kRemark, true,
       QString::fromUtf8("业主反映")},
      {"turned: lines right of the object's edge", frtaVertical, 40, 200, kRemark, true,
       QString::fromUtf8("业主反映")},
      {"a text that fits shows whole, without the sign", frtaLeft | frtaMiddle, 200, 50,
       QString::fromUtf8("楼道照明灯已修好"), false, QString::fromUtf8("楼道照明灯已修好")},
  };
  insert({{1, "A", "水费", "1"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layOut(c);
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
    for (double zoom : {1.0, 1.5, 0.75}) {
      SCOPED_TRACE(zoom);
      QStringList shown;
      for (const PaintedText& t : previewTexts(zoom)) {
        if (t.text.trimmed().isEmpty()) continue;
        EXPECT_FALSE(t.hidden()) << "\"" << t.text.toStdString() << "\" is drawn wholly outside its object";
        if (c.alignment & frtaVertical) {
          // A turned line lies across the page: its characters' tops at the left (the face's
          // ascent reaches beyond them), its baseline towards the right, its descent right of it.
          const double across = t.box.width();
          EXPECT_LE(t.clip.left() - t.box.left(), 0.3 * across) << "\"" << t.text.toStdString() << "\" shows a part of its line";
          EXPECT_LE(t.box.right() - t.clip.right(), 0.3 * across) << "\"" << t.text.toStdString() << "\" shows a part of its line";
          EXPECT_LE(t.box.height() - t.clip.height(), 0.5) << "\"" << t.text.toStdString() << "\" is cut at its end";
        } else {
          EXPECT_LE(t.hiddenWidth(), 0.5) << "\"" << t.text.toStdString() << "\" is cut at its side";
          EXPECT_FALSE(t.cutAcross()) << "\"" << t.text.toStdString() << "\" shows a part of its line";
        }
        shown << t.text;
      }
      ASSERT_FALSE(shown.isEmpty());
      EXPECT_TRUE(shown.first().startsWith(c.firstWords)) << shown.join('|').toStdString();
      const QString all = shown.join(QString());
      EXPECT_EQ(shown.last().endsWith(QLatin1String("...")), c.overflows) << shown.join('|').toStdString();
      if (c.overflows) {
        EXPECT_TRUE(c.text.startsWith(all.chopped(3))) << "\"" << all.toStdString() << "\" is no beginning of the text";
        EXPECT_GE(shown.size(), 2) << "the object holds more than one line";
      } else {
        EXPECT_EQ(all, c.text);
      }
    }
    // The PDF the print writes: the same lines, ending in the sign.
    const QString pdf = dir.filePath(QStringLiteral("remark.pdf"));
    QFile::remove(pdf);
    ReportPrinter().OutputFileName = pdf;
    report->PrintBuiltPages(QString(), 1, 0, true);
    ReportPrinter().OutputFileName.clear();
    const QString printed = PdfText(pdf, PdfLayout::Raw).remove(QLatin1Char('\n')).remove(QLatin1Char('\f')).remove(QLatin1Char(' '));
    EXPECT_TRUE(printed.startsWith(c.firstWords)) << printed.toStdString();
    EXPECT_EQ(printed.endsWith(QLatin1String("...")), c.overflows) << printed.toStdString();
    if (c.overflows) EXPECT_TRUE(c.text.startsWith(printed.chopped(3))) << printed.toStdString();
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES")) {
      const QString stem = QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QString::fromUtf8(c.what).left(12));
      SavePdfPages(pdf, stem, 100, 1, 1, true);
    }
  }
}

// An object narrower than the sign "..." itself, across and turned: each line it shows is as
// many of the sign's dots as the object holds whole (none where not one fits), never the sign
// cut by the object's edge, in the preview at any zoom and in the PDF the print writes.
TEST_F(MemoOverflow, AnObjectNarrowerThanTheSignShowsNoPartOfIt) {
  const Case cases[] = {
      {"across, one line", frtaLeft, 9, 20, QString::fromUtf8("业主反映"), true, QString()},
      {"across, wrapped", frtaLeft, 9, 50, kRemark, true, QString()},
      {"across, right-aligned", frtaRight, 9, 20, QString::fromUtf8("业主反映"), true, QString()},
      {"turned", frtaVertical, 40, 9, kRemark, true, QString()},
  };
  insert({{1, "A", "水费", "1"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layOut(c);
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
    for (double zoom : {1.0, 1.5, 0.75}) {
      SCOPED_TRACE(zoom);
      for (const PaintedText& t : previewTexts(zoom)) {
        if (t.text.trimmed().isEmpty() || t.hidden()) continue;
        EXPECT_TRUE(QString(t.text).remove(QLatin1Char('.')).isEmpty() && t.text.size() < 3)
            << "\"" << t.text.toStdString() << "\" shown in an object narrower than the sign";
        if (c.alignment & frtaVertical)
          EXPECT_LE(t.box.height() - t.clip.height(), 0.5) << "\"" << t.text.toStdString() << "\" is cut at its end";
        else
          EXPECT_LE(t.hiddenWidth(), 0.5) << "\"" << t.text.toStdString() << "\" is cut at its side";
      }
    }
    const QString pdf = dir.filePath(QStringLiteral("narrow.pdf"));
    QFile::remove(pdf);
    ReportPrinter().OutputFileName = pdf;
    report->PrintBuiltPages(QString(), 1, 0, true);
    ReportPrinter().OutputFileName.clear();
    const QString printed = PdfText(pdf, PdfLayout::Raw);
    EXPECT_FALSE(printed.contains(QLatin1String("..."))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QString::fromUtf8("业"))) << printed.toStdString();
  }
}

// The lines of a text of many lines stand in the preview where the printed page puts them, at
// every zoom: spaced by the printed font's height and the line spacing at the page's
// resolution, not by the screen font's whole pixels (which would move the last of sixteen
// lines by several pixels from its place on paper).
TEST_F(MemoOverflow, ThePreviewSpacesLinesAsThePagePrintsThem) {
  const struct Spacing {
    int points, lineSpacing;
  } spacings[] = {{10, 2}, {11, 0}, {9, 5}, {12, 3}};
  insert({{1, "A", "水费", "1"}});
  QStringList lines;
  for (int i = 1; i <= 16; ++i) lines << QString::fromUtf8("第%1行备注").arg(i);
  for (const Spacing& s : spacings) {
    SCOPED_TRACE(QStringLiteral("%1 points, %2 apart").arg(s.points).arg(s.lineSpacing).toStdString());
    report->ClearTemplate();
    TfrPage* p = newPage();
    band(p, btReportTitle, "Title", 20, 700);
    auto* m = text(p, "Remark", 40, 30, QString());
    m->Memo = lines;
    m->SetBounds(40, 30, 300, 640);
    m->Flags = 0;
    m->LineSpacing = s.lineSpacing;
    m->Font.setName(QString::fromUtf8("宋体"));
    m->Font.setSize(s.points);
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
    // Where each line prints: the tops of its words on the PDF's page, in points.
    const QString pdf = dir.filePath(QStringLiteral("spacing.pdf"));
    QFile::remove(pdf);
    ReportPrinter().OutputFileName = pdf;
    report->PrintBuiltPages(QString(), 1, 0, true);
    ReportPrinter().OutputFileName.clear();
    const QString boxes = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_FALSE(boxes.isNull());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QHash<QString, double> printedTop;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
      const QRegularExpressionMatch w = it.next();
      printedTop.insert(w.captured(2), w.captured(1).toDouble());
    }
    for (const QString& l : lines) ASSERT_TRUE(printedTop.contains(l)) << l.toStdString() << " not printed:\n" << boxes.toStdString();
    for (double zoom : {1.0, 1.5, 2.0, 0.75}) {
      SCOPED_TRACE(zoom);
      QHash<QString, double> shownBaseline;
      for (const PaintedText& t : previewTexts(zoom)) shownBaseline.insert(t.text, t.baseline);
      for (const QString& l : lines) ASSERT_TRUE(shownBaseline.contains(l)) << l.toStdString() << " not shown";
      // Each line's distance from the first, in the page's pixels: as far on the screen as on
      // paper, give or take the rounding of a screen pixel.
      for (const QString& l : lines) {
        const double shown = (shownBaseline[l] - shownBaseline[lines[0]]) / zoom;
        const double onPaper = (printedTop[l] - printedTop[lines[0]]) * kReportPixelsPerInch / 72.0;
        EXPECT_NEAR(shown, onPaper, 0.6 / zoom + 0.2) << l.toStdString();
      }
    }
  }
}

namespace {

// A line of text on a page: its characters (blanks dropped) and where it begins, in the page's
// pixels, across (its left) and down (its baseline).
struct PageLine {
  QString text;
  double left, baseline;
};

// Texts drawn on one baseline (a line drawn a character at a time, a figure beside a word) make
// one line, read from the left; lines from the top down.
std::vector<PageLine> JoinLines(std::vector<PageLine> pieces, double tolerance) {
  std::sort(pieces.begin(), pieces.end(), [](const PageLine& a, const PageLine& b) {
    return a.baseline < b.baseline || (a.baseline == b.baseline && a.left < b.left);
  });
  std::vector<PageLine> lines;
  for (const PageLine& p : pieces) {
    if (!lines.empty() && std::abs(lines.back().baseline - p.baseline) <= tolerance) {
      lines.back().text += p.text;
      continue;
    }
    lines.push_back(p);
  }
  for (PageLine& l : lines) {
    // Pieces of one baseline were read in order of their left edges.
    l.text.remove(QRegularExpression(QStringLiteral("\\s")));
  }
  return lines;
}

}  // namespace

// The preview shows a page as the 600-dpi print prints it: the same lines, broken at the same
// places, the same ones ending in "...", each standing where it prints. Objects of several
// fonts, alignments, spacings and widths on one page; the preview's drawing at several zooms is
// read back as drawn, the PDF of the print through pdftotext's word boxes.
TEST_F(MemoOverflow, ThePreviewShowsTheLinesThePrintedPageShows) {
  const struct Object {
    const char* what;
    int alignment, flags;
    int width, height;
    const char* font;
    int points, charSpacing, lineSpacing;
    QString text;
  } objects[] = {
      {"a remark wrapped at characters", frtaLeft, flWordWrap, 200, 60, "宋体", 10, 0, 2, kRemark},
      {"words wrapped at blanks", frtaLeft, flWordWrap, 150, 80, "Arial", 9, 0, 2,
       QStringLiteral("Water and power for March, building 3 room 402, paid at the front desk")},
      {"an amount wider than its object", frtaRight, 0, 50, 20, "Arial", 10, 0, 2, QStringLiteral("123456789.25")},
      {"centred in the middle", frtaCenter | frtaMiddle, flWordWrap, 120, 60, "黑体", 11, 0, 3,
       QString::fromUtf8("收款单位：物业管理处 财务专用")},
      {"spaced characters", frtaLeft, flWordWrap, 180, 60, "宋体", 9, 2, 2, QString::fromUtf8("业主姓名 ABC-123 楼号 3-402 面积 88.5")},
      {"justified lines", frtaJustify, flWordWrap, 160, 60, "Arial", 9, 0, 2,
       QStringLiteral("The charge of this month covers water, power, gas and the upkeep of the lifts")},
      {"a large font cut at its bottom", frtaLeft, flWordWrap, 180, 40, "宋体", 14, 0, 2, kRemark},
      {"a small font, many lines", frtaLeft, flWordWrap, 90, 90, "宋体", 7, 0, 1, kRemark + kRemark},
      {"a long code broken inside", frtaLeft, flWordWrap | flWordBreak, 70, 60, "Arial", 10, 0, 2,
       QStringLiteral("TSGL202204240008ABCDEFGHJK")},
      {"words at the right, several lines", frtaRight, flWordWrap, 130, 60, "Arial", 12, 0, 0,
       QStringLiteral("Paid 1,234.50 for the upkeep of building 7")},
      {"lines of its own, one too wide", frtaLeft, 0, 110, 60, "宋体", 10, 0, 2,
       QString::fromUtf8("合计金额\n人民币壹万贰仟叁佰肆拾伍元整\n收款人")},
  };
  insert({{1, "A", "水费", "1"}});
  report->ClearTemplate();
  TfrPage* p = newPage();
  band(p, btReportTitle, "Title", 20, 1000);
  int top = 30;
  for (const Object& o : objects) {
    auto* m = text(p, QString::fromLatin1(o.what).left(12).remove(QLatin1Char(' ')), 40, top, QString());
    m->Memo = o.text.split(QLatin1Char('\n'));
    m->SetBounds(40, top, o.width, o.height);
    m->Flags = o.flags;
    m->Alignment = o.alignment;
    m->Font.setName(QString::fromUtf8(o.font));
    m->Font.setSize(o.points);
    m->CharSpacing = o.charSpacing;
    m->LineSpacing = o.lineSpacing;
    top += o.height + 16;
  }
  ScriptedUi ui;
  ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join(" | ").toStdString();
  // The printed page, read back.
  const QString pdf = dir.filePath(QStringLiteral("agree.pdf"));
  QFile::remove(pdf);
  ReportPrinter().OutputFileName = pdf;
  report->PrintBuiltPages(QString(), 1, 0, true);
  ReportPrinter().OutputFileName.clear();
  const QString boxes = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                                 QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  ASSERT_FALSE(boxes.isNull());
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<PageLine> printedWords;
  const double pointToPixel = kReportPixelsPerInch / 72.0;
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const QRegularExpressionMatch w = it.next();
    // pdftotext's box runs from the face's ascent to its descent: the baseline lies about a
    // fifth of the box above its bottom; lines are compared by their distances, so that share
    // only has to be alike for all.
    const double yMin = w.captured(2).toDouble(), yMax = w.captured(3).toDouble();
    printedWords.push_back({w.captured(4), w.captured(1).toDouble() * pointToPixel,
                            (yMax - 0.2 * (yMax - yMin)) * pointToPixel});
  }
  const std::vector<PageLine> printed = JoinLines(printedWords, 2.5);
  ASSERT_FALSE(printed.empty()) << boxes.toStdString();
  QStringList printedTexts;
  for (const PageLine& l : printed) printedTexts << l.text;
  for (double zoom : {1.0, 1.5, 2.0, 0.75}) {
    SCOPED_TRACE(zoom);
    std::vector<PageLine> pieces;
    for (const PaintedText& t : previewTexts(zoom))
      if (!t.text.trimmed().isEmpty() && !t.hidden())
        pieces.push_back({t.text, t.box.left() / zoom, t.baseline / zoom});
    const std::vector<PageLine> shown = JoinLines(pieces, 1.5);
    QStringList shownTexts;
    for (const PageLine& l : shown) shownTexts << l.text;
    if (!qEnvironmentVariableIsEmpty("ESTATE_TEST_PAGES") && zoom == 1.0) {
      const QString stem = QDir(qEnvironmentVariable("ESTATE_TEST_PAGES")).filePath(QStringLiteral("agree"));
      SavePdfPages(pdf, stem, 100, 1, 1, true);
    }
    // The same lines, broken alike and cut alike.
    EXPECT_EQ(shownTexts, printedTexts) << "preview:\n" << shownTexts.join('\n').toStdString() << "\nprinted:\n"
                                        << printedTexts.join('\n').toStdString();
    if (shownTexts != printedTexts) continue;
    // Each where it prints: its left and its baseline as far from the first line's as on paper.
    for (size_t k = 1; k < shown.size(); ++k) {
      SCOPED_TRACE(shown[k].text.toStdString());
      EXPECT_NEAR(shown[k].left - shown[0].left, printed[k].left - printed[0].left, 1.5);
      EXPECT_NEAR(shown[k].baseline - shown[0].baseline, printed[k].baseline - printed[0].baseline, 2.0);
    }
  }
}
