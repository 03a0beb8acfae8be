// Text layout and drawing of text objects: word wrap, Chinese text, hyphenation, heights,
// alignment, turned text and the lines handed to an export filter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "report/FR_Class.h"
#include "tests/support/painted_texts.h"

namespace {
// Sets BuildMode() to the given value for the guard's lifetime and restores the previous value
// when destroyed, so one test's choice between built-page and designer drawing does not carry into
// the next.
struct ModeGuard {
  bool build;
  explicit ModeGuard(bool b) : build(BuildMode()) { BuildMode() = b; }
  ~ModeGuard() { BuildMode() = build; }
};

// The paragraph mark that wrapping appends to the last line of each paragraph; a line without it
// continues the same paragraph, as the expectations below show.
const QString M = QString(kParagraphMark);

// Lays one paragraph out at width w with the object's font.
QStringList wrap(TfrMemoView& m, const QString& text, int w) {
  // WrapParagraph measures with the shared measuring canvas, so that canvas first takes the
  // object's font name and its pixel height, given negated.
  MeasureCanvas().font().setName(m.Font.name());
  MeasureCanvas().font().setHeight(-m.PixelFontHeight());
  // WrapParagraph appends to SharedLines, so the list is cleared first; otherwise lines from
  // earlier calls would come back as well.
  SharedLines().clear();
  m.WrapParagraph(text, w);
  return SharedLines();
}
int widthOf(TfrMemoView& m, const QString& text) {
  // Measures with the same name and negated pixel height that wrap sets, so widths taken here
  // match the widths wrapping compares against.
  MeasureCanvas().font() = m.Font;
  MeasureCanvas().font().setHeight(-m.PixelFontHeight());
  return MeasureCanvas().TextWidth(text);
}

// Records the lines an object hands to the export filter.
struct ExportedLine {
  int x, y;
  QString text;
  int frameTyp;
};
struct ExportCapture {
  QList<ExportedLine> lines;
  ExportCapture() {
    // The hook is a single global, so only the most recently created capture receives lines, and
    // destroying any capture clears the hook for every later draw.
    TfrMemoView::ExportLineHook() = [this](TfrMemoView*, const QRect&, int x, int y, const QString& t, int ft) {
      lines.append({x, y, t, ft});
    };
  }
  ~ExportCapture() { TfrMemoView::ExportLineHook() = nullptr; }
};
QStringList textsOf(const QList<ExportedLine>& l) {
  QStringList r;
  for (const auto& e : l) r.append(e.text);
  return r;
}
// The 10x10 picture is thrown away; with ExportMode set, Paint hands its lines to the hook.
// ExportMode is reset afterwards so later Paint calls draw normally.
void exportDraw(TfrMemoView& m) {
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  m.ExportMode = true;
  m.Paint(&c);
  m.ExportMode = false;
}
// The memo drawn on a white picture of `size`.
QImage drawnOnWhite(TfrMemoView& m, QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    TCanvas c(&p);
    m.Paint(&c);
  }
  return img;
}
}  // namespace

TEST(ReportTextLayout, LineHeights) {
  TfrMemoView m;
  // Default object: a 13-pixel font, a one-line height of 19 and a LineStep of 15.
  EXPECT_EQ(m.PixelFontHeight(), 13);
  EXPECT_EQ(m.OneLineHeight(), 19);
  EXPECT_EQ(m.LineStep, 15);
  m.Height = 100;
  EXPECT_EQ(m.SplitLeftover(), 10);
  struct Case {
    int points, spacing, gapY;
    double frame;
    int oneLine;
  };
  // Each case gives the font size in points, line spacing, vertical gap, frame width and the
  // expected one-line height.
  const Case cases[] = {{9, 2, 1, 1, 18}, {12, 0, 2, 1, 22}, {10, 2, 1, 1.5, 20}, {16, 4, 0, 2, 29}};
  for (const Case& c : cases) {
    TfrMemoView v;
    v.Font.setSize(c.points);
    v.LineSpacing = c.spacing;
    v.GapY = c.gapY;
    v.FrameWidth = c.frame;
    EXPECT_EQ(v.OneLineHeight(), c.oneLine) << c.points;
  }
}

TEST(ReportTextLayout, WordWrap) {
  TfrMemoView m;
  // The width fits exactly "abc def", so the third word must move to a second line; only that last
  // line carries M.
  const int two = widthOf(m, "abc def");
  EXPECT_EQ(wrap(m, "abc def ghi", two), QStringList({"abc def", "ghi" + M}));
  EXPECT_EQ(wrap(m, "abc def ghi", two + 200), QStringList({"abc def ghi" + M}));
  // CRLF splits paragraphs like LF, and the blank paragraphs between "one" and "two" produce no
  // lines here, unlike WrapMemo below, where an empty memo line becomes a lone M.
  EXPECT_EQ(wrap(m, "one\r\ntwo", 500), QStringList({"one" + M, "two" + M}));
  EXPECT_EQ(wrap(m, "one\n\n\ntwo", 500), QStringList({"one" + M, "two" + M}));
  // A single character wider than the line: an empty line, then the character on its own line.
  EXPECT_EQ(wrap(m, "WW", 3), QStringList({"", "W", "W" + M}));
  // A single too-wide character gets its line without the empty line before it.
  EXPECT_EQ(wrap(m, "W", 3), QStringList({"W" + M}));
  // Even empty text yields one line holding only M.
  EXPECT_EQ(wrap(m, "", 30), QStringList({M}));
  // A word longer than the line is cut between characters.
  const QStringList cut = wrap(m, "abcdefghijklmnop", widthOf(m, "abcde"));
  // Cutting loses no characters, and every piece, mark removed, fits within the width of "abcde".
  EXPECT_EQ(cut.join(QString()).remove(kParagraphMark), "abcdefghijklmnop");
  for (const QString& l : cut) EXPECT_LE(widthOf(m, QString(l).remove(kParagraphMark)), widthOf(m, "abcde"));
}

TEST(ReportTextLayout, ChineseTextWrapsBetweenCharacters) {
  TfrMemoView m;
  m.Font.setName("宋体");
  const QString text = "物业管理费用明细表按月汇总";
  // The width fits exactly four characters, so the first line is those four with no mark.
  const int w = widthOf(m, "物业管理");
  const QStringList lines = wrap(m, text, w);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], "物业管理");
  EXPECT_EQ(lines.join(QString()).remove(kParagraphMark), text);
  EXPECT_TRUE(lines.last().endsWith(kParagraphMark));
  // A character outside the basic plane stays whole.
  const QString rare = QString::fromUtf8("\xF0\xA0\x80\x80\xF0\xA0\x80\x81\xF0\xA0\x80\x82");
  // rare.left(2) is one character outside the basic plane (two UTF-16 units); one pixel more than
  // its width fits one such character per line, so every line must have an even length.
  for (const QString& l : wrap(m, rare, widthOf(m, rare.left(2)) + 1)) {
    const QString t = QString(l).remove(kParagraphMark);
    EXPECT_EQ(t.size() % 2, 0) << "a surrogate pair was split";
  }
}

TEST(ReportTextLayout, Hyphenation) {
  struct Case {
    const char* word;
    QList<int> points;
  };
  // HyphenationPoints returns character positions where the word may break: {2, 4} splits "молоко"
  // as мо-ло-ко and {4} gives "разъ-езд". Short words, Chinese and Latin words get none.
  const Case cases[] = {
      {"абв", {}},
      {"молоко", {2, 4}},
      {"разъезд", {4}},
      {"物业管理", {}},
      {"abcdef", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TfrMemoView::HyphenationPoints(QString::fromUtf8(c.word)), c.points) << c.word;

  TfrMemoView m;
  // flWordBreak lets wrapping hyphenate. The width fits "молоко мо-" exactly, so the second word
  // breaks at its first point, the hyphen stays on the first line and "локо" ends the paragraph.
  m.Flags |= flWordBreak;
  const QStringList lines = wrap(m, QString::fromUtf8("молоко молоко"), widthOf(m, QString::fromUtf8("молоко мо-")));
  EXPECT_EQ(lines.first(), QString::fromUtf8("молоко мо-"));
  EXPECT_EQ(lines.last(), QString::fromUtf8("локо") + M);
}

TEST(ReportTextLayout, WrapMemoMeasuresTheWholeText) {
  ModeGuard mode(true);
  TfrMemoView m;
  // WrapMemo wraps each EvaluatedMemo line as its own paragraph into SharedLines, and an empty
  // memo line becomes a lone M.
  m.SetBounds(0, 0, widthOf(m, "abc def") + 4, 100);
  m.EvaluatedMemo = {"abc def ghi", "", "x"};
  m.WrapMemo();
  EXPECT_EQ(SharedLines(), QStringList({"abc def", "ghi" + M, M, "x" + M}));
  EXPECT_EQ(m.LineStep, 15);
  // Four lines at LineStep 15 plus 2 gives 62.
  EXPECT_EQ(m.TextHeight, 4 * 15 + 2);
  // Without flWordWrap each memo line stays whole, whatever the width.
  m.Flags &= ~flWordWrap;
  m.WrapMemo();
  EXPECT_EQ(SharedLines(), QStringList({"abc def ghi" + M, M, "x" + M}));
  // PreWrapped lines are taken as given, marks included, with none added.
  m.PreWrapped = true;
  m.EvaluatedMemo = {"ab", "cd" + M};
  m.WrapMemo();
  EXPECT_EQ(SharedLines(), QStringList({"ab", "cd" + M}));
  // Turned text is laid out across the height.
  TfrMemoView t;
  t.Alignment = frtaVertical;
  // Turned text is wrapped against the height; a height fitting "abc def" gives two lines, and
  // here TextHeight is 2 × 15 + 4 = 34.
  t.SetBounds(0, 0, 100, widthOf(t, "abc def") + 2);
  t.EvaluatedMemo = {"abc def ghi"};
  t.WrapMemo();
  EXPECT_EQ(SharedLines().size(), 2);
  EXPECT_EQ(t.TextHeight, 2 * 15 + 4);
}

TEST(ReportTextLayout, CalcHeightAndTextWidth) {
  ModeGuard mode(true);
  TfrMemoView m;
  m.SetBounds(0, 0, widthOf(m, "abc def") + 4, 20);
  m.Memo = {"abc def ghi"};
  // CalcHeight fills EvaluatedMemo with the wrapped lines and returns 2 × 15 + 2 = 32, even though
  // Height is only 20.
  EXPECT_EQ(m.CalcHeight(), 2 * 15 + 2);
  EXPECT_EQ(m.EvaluatedMemo, QStringList({"abc def", "ghi" + M}));
  // With flSuppressRepeated and the same text already printed, the height is 0; an invisible
  // object and an empty memo also give 0.
  m.Flags |= flSuppressRepeated;
  m.LastPrintedText = m.EvaluatedMemo.join('\n');
  EXPECT_EQ(m.CalcHeight(), 0);
  m.Visible = false;
  EXPECT_EQ(m.CalcHeight(), 0);
  TfrMemoView e;
  EXPECT_EQ(e.CalcHeight(), 0);

  TfrMemoView w;
  // The result is the widest line's width plus 1 + 4 + 1, six pixels in all.
  EXPECT_EQ(w.CalcTextWidth({"abc", "abcdef" + M}), widthOf(w, "abcdef") + 1 + 4 + 1);
}

TEST(ReportTextLayout, HorizontalPlacementOfLines) {
  ModeGuard mode(true);
  struct Case {
    int align;
    const char* text;
  };
  const Case cases[] = {{frtaLeft, "left"}, {frtaRight, "right"}, {frtaCenter, "centre"}};
  for (const Case& c : cases) {
    TfrMemoView m;
    m.SetBounds(10, 20, 200, 40);
    m.Alignment = c.align;
    m.Memo = {c.text};
    ExportCapture cap;
    exportDraw(m);
    ASSERT_EQ(cap.lines.size(), 1);
    const int tw = widthOf(m, c.text);
    const int dw = 201;   // DrawRect of a 200-wide object without frame lines
    const int gx = 2;
    // Left: 10 + 2. Right: 10 + 201 − 2 − tw − 1. Centre: 10 + 2 + (201 − 4 − tw) / 2; for tw = 30
    // that is 12 + 83 = 95. EXPECT_NEAR allows one pixel of rounding.
    const int expected = c.align == frtaLeft ? 10 + gx : c.align == frtaRight ? 10 + dw - gx - tw - 1
                                                                               : 10 + gx + (dw - 2 * gx - tw) / 2;
    EXPECT_NEAR(cap.lines[0].x, expected, 1) << c.text;
    // The line's y is one pixel below the object's top of 20.
    EXPECT_EQ(cap.lines[0].y, 21) << c.text;
  }
  // Several lines lose the inner frame lines when handed to an export filter.
  TfrMemoView m;
  m.SetBounds(0, 0, 300, 60);
  // With three lines, the first drops frame bit 2, the last drops bit 8 and the middle one drops
  // both (10 = 2 | 8).
  m.FrameTyp = 15;
  m.Memo = {"a", "b", "c"};
  ExportCapture cap;
  exportDraw(m);
  ASSERT_EQ(cap.lines.size(), 3);
  EXPECT_EQ(cap.lines[0].frameTyp, 15 & ~2);
  EXPECT_EQ(cap.lines[1].frameTyp, 15 & ~10);
  EXPECT_EQ(cap.lines[2].frameTyp, 15 & ~8);
  // Exported lines are one LineStep of 15 apart.
  EXPECT_EQ(cap.lines[1].y - cap.lines[0].y, 15);
  EXPECT_EQ(textsOf(cap.lines), QStringList({"a", "b", "c"}));
}

TEST(ReportTextLayout, PreWrappedBuiltPagesAreNotWrappedAgain) {
  ModeGuard mode(true);
  TfrMemoView m;
  m.SetBounds(0, 0, 40, 200);   // far too narrow for the lines
  // The memo already holds wrapped lines with marks. A built page must not wrap them again at any
  // zoom, and the trailing lone M yields no exported line.
  m.Memo = {"a long first line", "continues" + M, M};
  for (double zoom : {1.0, 2.0, 0.5}) {
    m.ScaleX = m.ScaleY = zoom;
    ExportCapture cap;
    exportDraw(m);
    EXPECT_EQ(textsOf(cap.lines), QStringList({"a long first line", "continues"})) << zoom;
  }
}

TEST(ReportTextLayout, DesignerShowsLongExpressionOnOneLine) {
  // In designer mode the bracketed expression stays on one line; an x below 0 means the text,
  // wider than 60, is placed from the right edge and overflows the left.
  ModeGuard mode(false);
  TfrMemoView m;
  m.SetBounds(0, 0, 60, 40);
  m.Memo = {"[通用.\"应缴金额合计\"]"};
  ExportCapture cap;
  exportDraw(m);
  ASSERT_EQ(cap.lines.size(), 1);
  EXPECT_EQ(cap.lines[0].text, m.Memo[0]);
  EXPECT_LT(cap.lines[0].x, 0) << "drawn right-aligned";
}

// A line wider than its object, in each alignment, as the built page draws it: its beginning
// ending in "..." inside the object, never a part of it cut by the frame (a right-aligned
// amount losing its leading digits reads as another amount). An export filter still takes the
// whole line.
TEST(ReportTextLayout, ALineWiderThanItsObjectEndsInDotsInsideIt) {
  ModeGuard mode(true);
  const QString amount = QStringLiteral("1234567890123.25");
  for (int align : {frtaLeft, frtaRight, frtaCenter}) {
    SCOPED_TRACE(align);
    TfrMemoView m;
    m.SetBounds(10, 20, 60, 40);
    // Clearing all flags also clears flWordWrap, so the amount stays one line.
    m.Flags = 0;  // one line, not wrapped
    m.Alignment = align;
    m.Memo = {amount};
    // PaintedTexts records each text the painter draws; every visible one must stay within half a
    // pixel of the frame and be a prefix of the amount followed by "...".
    const std::vector<PaintedText> painted = PaintedTexts(QSize(200, 100), [&](QPainter& p) {
      TCanvas c(&p);
      m.Paint(&c);
    });
    int shown = 0;
    for (const PaintedText& t : painted) {
      if (t.text.trimmed().isEmpty() || t.hidden()) continue;
      ++shown;
      EXPECT_LE(t.hiddenWidth(), 0.5) << "\"" << t.text.toStdString() << "\" is cut by the object's frame";
      EXPECT_TRUE(t.text.endsWith(QLatin1String("...")) && amount.startsWith(t.text.chopped(3)))
          << "\"" << t.text.toStdString() << "\" is not the amount's beginning ending in the sign";
    }
    // Exactly one visible text must be drawn for each alignment.
    EXPECT_EQ(shown, 1);
    ExportCapture cap;
    exportDraw(m);
    // The export filter still receives the whole amount, unshortened.
    EXPECT_EQ(textsOf(cap.lines), QStringList{amount});
  }
}

TEST(ReportTextLayout, AutoWidthKeepsTheRightEdge) {
  ModeGuard mode(true);
  QImage img(400, 100, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  TfrMemoView m;
  // With flAutoSize and right alignment, painting sets Width to CalcTextWidth and moves Left so
  // the right edge stays at 100 + 200 = 300.
  m.Flags |= flAutoSize;
  m.Alignment = frtaRight;
  m.SetBounds(100, 10, 200, 20);
  m.Memo = {"abc"};
  m.Paint(&c);
  EXPECT_EQ(m.Left + m.Width, 300);
  EXPECT_EQ(m.Width, m.CalcTextWidth({"abc"}));
}

TEST(ReportTextLayout, JustifiedAndTurnedTextIsDrawn) {
  ModeGuard mode(true);
  // Returns the rightmost column holding a dark pixel (grey below 128) in rows y0 to y1 − 1, or −1
  // if there is none.
  auto inkColumns = [](const QImage& img, int y0, int y1) {
    int right = -1;
    for (int x = 0; x < img.width(); ++x)
      for (int y = y0; y < y1; ++y)
        if (qGray(img.pixel(x, y)) < 128) right = x;
    return right;
  };
  // Justified: the first line of a paragraph reaches the right edge, the last one does not.
  TfrMemoView justified;
  justified.SetBounds(0, 0, 200, 60);
  justified.Alignment = frtaJustify;
  justified.Memo = {"aa bb cc dd ee ff gg hh ii jj kk ll mm nn"};
  const QImage img = drawnOnWhite(justified, {300, 80});
  // Rows 1 to 13 hold the first line, which must reach x 190 in a 200-wide object. Rows 31 to 43,
  // two line steps down, must end before x 150.
  EXPECT_GE(inkColumns(img, 1, 14), 190);
  EXPECT_LT(inkColumns(img, 31, 44), 150);

  // Turned text: ink in a tall narrow strip.
  TfrMemoView turned;
  turned.SetBounds(10, 10, 20, 150);
  turned.Alignment = frtaVertical;
  turned.Font.setName("宋体");
  turned.Memo = {"收款收据收款收据"};
  const QImage t = drawnOnWhite(turned, {100, 200});
  int top = 1000, bottom = -1, left = 1000, right = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 100; ++x)
      if (qGray(t.pixel(x, y)) < 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "nothing drawn";
  // The ink's bounding box must be over three times taller than wide and lie within columns 10 to
  // 31, the object's span plus one pixel.
  EXPECT_GT(bottom - top, 3 * (right - left));
  EXPECT_GE(left, 10);
  EXPECT_LE(right, 31);
}
