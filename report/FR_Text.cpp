#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/gbk.h"
#include "platform/textlength.h"
#include "report/FR_Class.h"
#include "report/FR_Pars.h"
#include "report/FR_Prntr.h"
#include "report/FR_Utils.h"

// The text object: properties, record, text expansion, layout (word wrap, hyphenation, turned
// text) and drawing.

namespace {
int rnd(double x) { return int(std::nearbyint(x)); }

bool isLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool isBlank(QChar c) { return c == QLatin1Char(' '); }
bool isWordSeparator(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}
// Number of UTF-16 units of the character at i (a character outside the basic plane is one
// character of two units and is never split).
int charUnits(const QString& s, int i) {
  return (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
}
QString stripMarks(QString s) { return s.remove(kParagraphMark); }

// A wrapped line without its paragraph mark; `last`: it ends its paragraph (so does an empty line).
QString withoutParagraphMark(const QString& line, bool& last) {
  last = line.isEmpty() || line.endsWith(kParagraphMark);
  return line.endsWith(kParagraphMark) ? line.chopped(1) : line;
}

const char* const kMemoBitNames[] = {"STRETCHED", "WORDWRAP", "WORDBREAK", "AUTOWIDTH", "TEXTONLY",
                                     "SUPPRESS", "HIDEZEROS", "UNDERLINES", "RTLREADING"};
}  // namespace

TCanvas& MeasureCanvas() {
  static TCanvas canvas(nullptr, kScreenPixelsPerInch);
  return canvas;
}
QStringList& SharedLines() {
  static QStringList lines;
  return lines;
}

std::function<void(TfrMemoView*, const QRect&, int, int, const QString&, int)>& TfrMemoView::ExportLineHook() {
  static std::function<void(TfrMemoView*, const QRect&, int, int, const QString&, int)> hook;
  return hook;
}

TfrMemoView::TfrMemoView() {
  Typ = gtMemo;
  BaseName = "Memo";
  Flags = flStretched | flWordWrap;
  Font.setName("Arial");
  Font.setSize(10);
  Font.setColor(clBlack);
  Font.setStyle(0);
  bool ok = false;
  int cs = LocaleText(55337).toInt(&ok);
  Font.setCharset(ok ? cs : DEFAULT_CHARSET);
}

int TfrMemoView::PixelFontHeight() const { return rnd(Font.size() * 96.0 / 72.0); }

// ---- properties
void TfrMemoView::DeclareProps() {
  TfrView::DeclareProps();
  auto hook = [this](std::function<void(TfrView*)> TfrEditorHooks::*h) {
    return [this, h]() { if (EditorHooks().*h) (EditorHooks().*h)(this); };
  };
  for (const char* n : {"Font.Name", "Font.Size", "Font.Style", "Font.Color"}) AddProperty(n, 0);
  AddProperty("Font", frdtHasEditor, hook(&TfrEditorHooks::EditFont));
  AddProperty("Alignment", 0);
  AddProperty("DisplayFormat", frdtHasEditor, hook(&TfrEditorHooks::EditFormat));
  AddProperty("Highlight", frdtHasEditor, hook(&TfrEditorHooks::EditHighlight));
  for (const char* n : {"LineSpacing", "CharSpacing", "GapX", "GapY"}) AddProperty(n, frdtInteger);
  for (const char* n : {"Stretched", "WordWrap", "WordBreak", "AutoWidth", "TextOnly", "Suppress", "HideZeros"})
    AddProperty(n, frdtBoolean);
  AddProperty("Lines.Count", 0);
  AddProperty("Underlines", frdtBoolean);
  AddProperty("RTLReading", frdtBoolean);
}

void TfrMemoView::PropWrite(const QString& name, const Variant& value) {
  TfrView::PropWrite(name, value);
  const QString n = name.toUpper();
  if (WriteFontProperty(Font, n, value)) return;
  if (n == "ALIGNMENT") Alignment = value.toInt();
  else if (n == "LINESPACING") LineSpacing = BoundedLength(value.toDouble());
  else if (n == "CHARSPACING") CharSpacing = BoundedLength(value.toDouble());
  else
    for (int b = 1; b < 9; ++b)
      if (n == QLatin1String(kMemoBitNames[b]))
        Flags = uint16_t(value.toBool() ? (Flags | (1 << b)) : (Flags & ~(1 << b)));
}

Variant TfrMemoView::PropRead(const QString& name) {
  Variant r = TfrView::PropRead(name);
  if (!r.isNull()) return r;
  const QString n = name.toUpper();
  r = ReadFontProperty(Font, n);
  if (!r.isNull()) return r;
  if (n == "ALIGNMENT") return Alignment;
  if (n == "LINESPACING") return LineSpacing;
  if (n == "CHARSPACING") return CharSpacing;
  if (n == "LINES.COUNT") return int(Memo.size());
  for (int b = 1; b < 9; ++b)
    if (n == QLatin1String(kMemoBitNames[b])) return bool(Flags & (1 << b));
  return Variant::null();
}

Variant TfrMemoView::InvokeMethod(const QString& name, const Variant& a1, const Variant& a2, const Variant& a3) {
  Variant r = TfrStretcheable::InvokeMethod(name, a1, a2, a3);
  if (r.isNull()) ListPropertyMethod(Memo, name, r, a1, a2, a3, QStringLiteral("LINES"));
  return r;
}

void TfrMemoView::OpenEditor() {
  if (EditorHooks().EditMemo) EditorHooks().EditMemo(this);
}

void TfrMemoView::FillFromBlob(const QByteArray& bytes, bool isNull) {
  EvaluatedMemo.clear();
  if (isNull) return;
  EvaluatedMemo = SplitLines(ShownWithNoughtBytes(DecodeGbk(bytes)));
}

// ---- record
void TfrMemoView::StoreRecord(QIODevice& s) {
  TfrView::StoreRecord(s);
  WriteCountedString(s, Font.name());
  frs::WriteI32(s, Font.size());
  frs::WriteU16(s, FontStyleToStored(Font.style()));
  frs::WriteI32(s, Font.color());
  frs::WriteI32(s, Alignment);
  frs::WriteU16(s, uint16_t(Font.charset() & 0xFF));
  if (StreamMode == 0) {
    frs::WriteU16(s, HighlightStyle);
    frs::WriteI32(s, HighlightColor);
    frs::WriteI32(s, HighlightFill);
    WriteCountedString(s, HighlightCondition);
  }
  WriteLength(s, LineSpacing);
  WriteLength(s, CharSpacing);
}

void TfrMemoView::LoadRecord(QIODevice& s) {
  TfrView::LoadRecord(s);
  const int v = StreamVersion();
  Font.setName(ReadStreamString(s));
  const int size = frs::ReadI32(s);
  if (!FontSizeAllowed(size) && !TStoredValuesAsWritten::active())
    throw EStoredValueError(FontSizeRangeText(QString::number(size)));
  Font.setSize(BoundedFontSize(size));
  Font.setStyle(FontStyleFromStored(uint8_t(frs::ReadU16(s))));
  Font.setColor(frs::ReadI32(s));
  Alignment = frs::ReadI32(s);
  int cs = frs::ReadU16(s) & 0xFF;
  if (v < 23) {
    bool ok = false;
    cs = LocaleText(55337).toInt(&ok);
    if (!ok) cs = DEFAULT_CHARSET;
  }
  Font.setCharset(cs);
  if (StreamMode == 0) {
    HighlightStyle = frs::ReadU16(s);
    HighlightColor = frs::ReadI32(s);
    HighlightFill = frs::ReadI32(s);
    HighlightCondition = ReadStreamString(s);
  }
  if (v >= 24) {
    LineSpacing = StoredLength(frs::ReadI32(s), "LineSpacing");
    CharSpacing = StoredLength(frs::ReadI32(s), "CharSpacing");
  }
  if (v == 21) Flags |= flWordWrap;
}

// ---- expansion
void ExpandBracketBlocks(QString& text, TfrView* view, const TfrDisplayFormat& format, bool hideZeros) {
  TfrReport* r = CurrentReport();
  if (!r) return;
  int p = 0;
  for (;;) {
    p = text.indexOf(QLatin1Char('['), p);
    if (p < 0) return;
    int end = p;
    const QString inner = ReadBracketBlock(text, p, end);
    if (end >= text.size()) return;   // no closing bracket: left as written
    CurrentView() = view;
    const QString value = r->EvaluateBlock(inner, format, hideZeros);
    text.replace(p, end - p + 1, value);
    p += value.size();
  }
}

void TfrMemoView::ExpandBrackets(QString& text) {
  ExpandBracketBlocks(text, this, TfrDisplayFormat{Format, FormatStr}, (Flags & flHideZeros) != 0);
}

void TfrMemoView::ExpandMemo() {
  EvaluatedMemo.clear();
  for (const QString& line : Memo) {
    if (line.isEmpty()) {
      EvaluatedMemo.append(QString());
      continue;
    }
    QString t = line;
    if (!(Flags & flTextOnly)) ExpandBrackets(t);
    // The values put in are laid out, printed and exported as the clerk reads them.
    if (!t.isEmpty()) EvaluatedMemo.append(SplitLines(ShownWithNoughtBytes(t)));
  }
}

// ---- layout
namespace {
// Width of a text on the measuring canvas with the extra space between characters.
// Text widths on a canvas, remembered per font and text: the same cell texts ("水费", "57.60")
// are measured again on every row, for the layout and again for the drawing.
int textWidth(TCanvas* c, const QString& text) {
  static QHash<QString, int> cache;
  const TFont& f = c->font();
  QString key = f.name();
  key += QChar(ushort(f.height() & 0xFFFF));
  key += QChar(ushort(int(f.style()) & 0xFFFF));
  key += QChar(ushort(c->pixelsPerInch() & 0xFFFF));
  key += QChar(ushort(f.pixelsPerInch() & 0xFFFF));
  key += QChar(0);
  key += text;
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 50000) cache.clear();
  const int w = c->TextWidth(text);
  cache.insert(key, w);
  return w;
}

// A text's extent from its parts (a width and a spacing per character, lines and a spacing
// per line), held to what the engine's lengths can be after scaling: a long text with a wide
// spacing stays a very large length instead of wrapping round.
int textExtent(long long extent) {
  constexpr long long kLimit = 100LL * kMaxLength;
  return int(std::clamp(extent, -kLimit, kLimit));
}

int measure(const QString& s, int charSpacing) {
  long long n = 0;
  for (int i = 0; i < s.size(); i += charUnits(s, i)) ++n;
  return textExtent(textWidth(&MeasureCanvas(), s) + charSpacing * n);
}

void setMeasureFont(const TFont& font, int pixelHeight) {
  TFont f = font;
  f.setPixelsPerInch(kScreenPixelsPerInch);
  f.setHeight(-pixelHeight);
  MeasureCanvas().font() = f;
}
}  // namespace

QList<int> TfrMemoView::HyphenationPoints(const QString& word) {
  QList<int> result;
  const QString w = word.toUpper();
  const int n = w.size();
  if (n <= 3) return result;
  auto at = [&](int i) -> QChar { return i >= 1 && i <= n ? w[i - 1] : QChar(); };
  // Upper-case Cyrillic vowels and the hard and soft signs; a Chinese character is in neither set,
  // so no break point ever falls inside one.
  auto inV = [](QChar c) {
    static const QString v = QString::fromUtf8("ЁАЕИОУЫЭЮЯ");
    return !c.isNull() && v.contains(c);
  };
  auto inG = [](QChar c) { return c == QChar(0x042A) || c == QChar(0x042C); };
  auto sep = [](QChar c) { return !c.isNull() && isWordSeparator(c); };
  for (int i = 2; i <= n - 2; ++i) {
    const QChar c = at(i), c1 = at(i + 1), c2 = at(i + 2);
    bool ok = (inV(c) && (inV(c1) || inV(c2))) || (inG(c) && !sep(c2)) ||
              (!inV(c) && (!inG(c) || sep(c2)) && !inV(c1) && !inG(c1) && inV(c2));
    if (ok) result.append(i);
  }
  return result;
}

void TfrMemoView::WrapParagraph(const QString& text, int W) {
  QStringList& out = SharedLines();
  const bool hasBreak = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
  if (!hasBreak && (text.isEmpty() || text.size() <= charUnits(text, 0) || measure(text, CharSpacing) <= W)) {
    out.append(text + kParagraphMark);
    return;
  }
  int s = 0;
  int blank = -1;   // the last blank since s
  int i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    const int units = charUnits(text, i);
    if (isLineBreak(c)) {
      out.append(text.mid(s, i - s) + kParagraphMark);
      while (i < text.size() && isLineBreak(text[i])) ++i;
      s = i;
      blank = -1;
      continue;
    }
    if (isBlank(c)) {
      blank = i;
    } else if (measure(text.mid(s, i + units - s), CharSpacing) > W) {
      bool cut = false;
      if (Flags & flWordBreak) {
        int ws = blank >= s ? blank + 1 : s;
        int we = i;
        while (we < text.size() && !isWordSeparator(text[we]) && !isLineBreak(text[we])) ++we;
        const QString word = text.mid(ws, we - ws);
        const QList<int> points = HyphenationPoints(word);
        for (int k = points.size() - 1; k >= 0; --k) {
          const int endAt = ws + points[k];
          if (endAt <= s) break;
          if (measure(text.mid(s, endAt - s) + QLatin1Char('-'), CharSpacing) <= W) {
            out.append(text.mid(s, endAt - s) + QLatin1Char('-'));
            s = endAt;
            blank = -1;
            cut = true;
            break;
          }
        }
      }
      if (!cut) {
        if (blank >= s) {
          out.append(text.mid(s, blank - s));
          s = blank + 1;
          blank = -1;
        } else {
          out.append(text.mid(s, i - s));
          s = i;
        }
      }
    }
    i += units;
  }
  if (s < text.size()) out.append(text.mid(s) + kParagraphMark);
}

void TfrMemoView::WrapMemo() {
  const int h = PixelFontHeight();
  setMeasureFont(Font, h);
  SharedLines().clear();
  const int step = LineSpacing + h;
  const bool turned = Alignment & frtaVertical;
  const int start = turned ? Left : Top;
  const int gap = turned ? GapX : GapY;
  long long pos = start + gap;
  const int avail = turned ? Height - 2 * GapY : Width - 2 * GapX;
  if (!turned && !BuildMode() && EvaluatedMemo.size() == 1 && EvaluatedMemo[0].startsWith(QLatin1Char('[')) &&
      measure(EvaluatedMemo[0], CharSpacing) > avail) {
    SharedLines().append(EvaluatedMemo[0]);
    pos += step;
  } else {
    for (const QString& line : EvaluatedMemo) {
      const int before = SharedLines().size();
      if (PreWrapped)
        SharedLines().append(line);
      else if (Flags & flWordWrap)
        WrapParagraph(line, avail);
      else
        SharedLines().append(line + kParagraphMark);
      pos += step * (SharedLines().size() - before);
    }
  }
  TextHeight = textExtent(pos + gap - start);
  LineStep = step;
}

int TfrMemoView::CalcTextWidth(const QStringList& lines) {
  QString text = stripMarks(lines.join(QLatin1Char('\n')));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  setMeasureFont(Font, PixelFontHeight());
  const int cs = rnd(CharSpacing * ScaleX);
  int w = 0;
  for (const QString& l : text.split(QLatin1Char('\n'))) w = std::max(w, measure(l, cs));
  return rnd(w / ScaleX + FrameWidth + 2 * GapX + 1);
}

int TfrMemoView::OneLineHeight() {
  const int h = PixelFontHeight();
  LineStep = LineSpacing + h;
  return rnd(2 * FrameWidth) + LineSpacing + 2 * GapY + h;
}

int TfrMemoView::SplitLeftover() {
  const int h = PixelFontHeight();
  LineStep = LineSpacing + h;
  const int fw2 = rnd(2 * FrameWidth);
  return 2 * GapY + ((Height - fw2 - 2 * GapY) % LineStep) + fw2;
}

int TfrMemoView::CalcHeight() {
  DrawMode = 1;
  AlignInBand(&MeasureCanvas());
  RunScript();
  if (!Visible) return 0;
  prepareText(false, true);
  ApplyHighlight();
  int result = 0;
  ScaleForDraw();
  if (!EvaluatedMemo.isEmpty()) {
    WrapMemo();
    EvaluatedMemo = SharedLines();
    result = TextHeight;
    if ((Flags & flSuppressRepeated) && EvaluatedMemo.join(QLatin1Char('\n')) == LastPrintedText) result = 0;
  }
  RestoreScale();
  RestoreHighlight();
  return result;
}

// ---- drawing
void TfrMemoView::Paint(TCanvas* canvas) {
  if ((Flags & flAutoSize) && BuildMode() && !Memo.isEmpty()) {
    const int w = CalcTextWidth(Memo);
    if (Alignment & frtaVertical) {
      Height = w;
    } else {
      if (Alignment & frtaRight) Left += Width - w;
      Width = w;
    }
  }
  AlignInBand(canvas);
  ClipToBottom = false;
  if (!Memo.isEmpty()) {
    EvaluatedMemo = Memo;
    PreWrapped = Memo.join(QString()).contains(kParagraphMark);
    if (EvaluatedMemo.last() == QString(kParagraphMark)) EvaluatedMemo.removeLast();
    const double sx = ScaleX, sy = ScaleY;
    ScaleX = ScaleY = 1.0;
    ScaleForDraw();
    if (BuildMode() && (Flags & flAutoSize)) Width += 100;
    WrapMemo();
    ScaleX = sx;
    ScaleY = sy;
    RestoreScale();
    EvaluatedMemo = SharedLines();
  } else {
    EvaluatedMemo.clear();
  }
  ScaleForDraw();
  if (!ExportMode) {
    PaintFill();
    PaintBorder();
    DrawUnderlines();
  }
  if (!EvaluatedMemo.isEmpty()) ShowMemo();
  RestoreScale();
}

TFont TfrMemoView::DrawnFont(TCanvas* c) const {
  TFont f = IsPrinting ? c->font() : Font;
  if (IsPrinting) {
    f.assign(Font);  // the point size at the printer's resolution
  } else {
    f.setPixelsPerInch(c->pixelsPerInch());
    const double px = Font.size() * 96.0 / 72.0 * ScaleY;
    f.setHeight(-(ScaleY != 1.0 ? int(std::trunc(px)) : rnd(px)));
  }
  return f;
}

int TfrMemoView::DrawnLines::offset(int i) const { return rnd(i * double(paperStep) * toCanvas); }

TfrMemoView::DrawnLines TfrMemoView::LinesOn(TCanvas* c, bool across) const {
  const double scale = across ? ScaleX : ScaleY;
  DrawnLines lines;
  if (!IsPrinting && !ExportMode && c->painter()) {
    // On the screen a font has a whole number of pixels: the lines stand where the page's font
    // and spacing at the printed resolution put them, scaled down to the view.
    TCanvas paper(nullptr, kPrintedPixelsPerInch);
    paper.setFont(Font);
    const double paperScale = (across ? PaperScaleX : PaperScaleY) * kPrintedPixelsPerInch;
    lines.paperFontPx = std::abs(paper.font().height());
    lines.paperStep = rnd(LineSpacing * paperScale) + lines.paperFontPx;
    lines.toCanvas = scale / paperScale;
  } else {
    lines.paperFontPx = std::abs(DrawnFont(c).height());
    lines.paperStep = rnd(LineSpacing * scale) + lines.paperFontPx;
  }
  return lines;
}

// The ruled lines under the text's lines, down the whole object: each below its line's letters,
// as far as the font drawn on the canvas reaches, so that they stay under the text at any zoom
// and on the printed page.
void TfrMemoView::DrawUnderlines() {
  if (!(Flags & flUnderlines) || !Canvas) return;
  Canvas->pen() = TPen{FrameColor, rnd(FrameWidth), psSolid};
  const DrawnLines lines = LinesOn(Canvas, false);
  if (lines.paperStep <= 0) return;
  const int below = rnd(lines.fontPx()) + rnd(2 * ScaleY);
  for (int i = 0; lines.offset(i + 1) <= Height; ++i) {
    const int y = Top + GapY + lines.offset(i) + below;
    Canvas->MoveTo(Left, y);
    Canvas->LineTo(Left + Width - 1, y);
  }
}

namespace {
// Draws one line from x with the extra space between characters and, for justified lines, the
// extra width spread over the blanks.
void drawLine(TCanvas* c, int x, int y, const QString& line, int charSpacing, int extra) {
  int blanks = 0;
  if (extra > 0)
    for (QChar ch : line)
      if (ch == QChar(32) || ch == QChar(160)) ++blanks;
  if (charSpacing == 0 && blanks == 0) {
    c->TextOut(x, y, line);
    return;
  }
  int seen = 0;
  for (int i = 0; i < line.size();) {
    const int u = charUnits(line, i);
    const QString ch = line.mid(i, u);
    c->TextOut(x, y, ch);
    x += textWidth(c, ch) + charSpacing;
    if (blanks > 0 && (line[i] == QChar(32) || line[i] == QChar(160))) {
      x += extra / blanks + (seen < extra % blanks ? 1 : 0);
      ++seen;
    }
    i += u;
  }
}
int lineWidth(TCanvas* c, const QString& line, int charSpacing) {
  long long n = 0;
  for (int i = 0; i < line.size(); i += charUnits(line, i)) ++n;
  return textExtent(textWidth(c, line) + charSpacing * n);
}

}  // namespace

void TfrMemoView::ShowMemo() {
  TCanvas* c = Canvas;
  if (!c) return;
  c->font() = DrawnFont(c);
  c->brush().style = bsClear;
  const int cs = rnd(CharSpacing * ScaleX);
  const QRect clip = RectLTRB(DrawRect.left() + 1, DrawRect.top(), DrawRect.left() + DrawRect.width() - 2,
                              DrawRect.top() + DrawRect.height() - 1);
  // The room a line of an alignment has in the object drawn with these bounds.
  auto roomFor = [](int align, int left, const QRect& drawRect, int gapX) {
    const int dw = drawRect.width();
    return align == frtaRight    ? left + dw - gapX - 1 - (drawRect.left() + 1)
           : align == frtaCenter ? dw - 2 * gapX
                                 : drawRect.left() + dw - 2 - (left + gapX);
  };
  // On the screen a font has a whole number of pixels, so a text measures wider or narrower than
  // on the printed page. The screen measures and draws the lines with the font the page prints
  // with, the painter scaled down to the view, and cuts a line where the printed page cuts it:
  // what prints whole shows whole at every zoom, and what ends in "..." on paper ends so here.
  QPainter* screen = !IsPrinting && !ExportMode ? c->painter() : nullptr;
  TCanvas paper(screen, kPrintedPixelsPerInch);
  const double paperX = PaperScaleX * kPrintedPixelsPerInch, paperY = PaperScaleY * kPrintedPixelsPerInch;
  const double toScreenX = ScaleX / paperX, toScreenY = ScaleY / paperY;
  const int paperCs = rnd(CharSpacing * paperX);
  Geometry printed;
  QRect printedRect;
  if (screen) {
    paper.setFont(Font);
    paper.brush().style = bsClear;
    printed = Scaled(SavedGeometry, paperX, paperY, 0, 0, printedRect);
  }
  // The width of a line on the screen across (along the text) `scale`.
  auto widthOf = [&](const QString& line, double scale) {
    return screen ? int(std::ceil(lineWidth(&paper, line, paperCs) * scale)) : lineWidth(c, line, cs);
  };
  // Draws a line from x, y (turned by `angle`) with `extra` pixels spread over its blanks.
  auto draw = [&](int x, int y, const QString& line, int extra, int angle) {
    QPainter* p = c->painter();
    if (!screen && angle == 0) {
      drawLine(c, x, y, line, cs, extra);
      return;
    }
    p->save();
    p->translate(x, y);
    p->rotate(angle);
    if (screen) {
      const double along = angle ? toScreenY : toScreenX, across = angle ? toScreenX : toScreenY;
      p->scale(along, across);
      drawLine(&paper, 0, 0, line, paperCs, rnd(extra / along));
    } else {
      drawLine(c, 0, 0, line, cs, extra);
    }
    p->restore();
  };
  TextHeight = rnd(TextHeight * ScaleY);
  const int savedLeft = Left, savedTop = Top, savedAlign = Alignment;
  const bool turned = Alignment & frtaVertical;
  if (!turned) {
    if ((Alignment & frtaMiddle) && !ClipToBottom) Top += (DrawRect.height() - TextHeight) / 2;
    else if ((Alignment & frtaDown) && !ClipToBottom) Top = DrawRect.top() + DrawRect.height() - TextHeight - 1;
  } else {
    if (Alignment & frtaMiddle) Left += (DrawRect.width() - TextHeight) / 2;
    else if (Alignment & frtaDown) Left = DrawRect.left() + DrawRect.width() - TextHeight;
  }
  Alignment &= 7;
  const int dw = DrawRect.width(), dh = DrawRect.height();
  PrintedLineCount = 0;
  c->SaveState();
  c->SetClipRect(clip);
  // The lines an object that does not grow shows when more of its text is laid out than it
  // holds (below its bottom, or right of its right edge for turned text): the text starts at
  // the object's top edge (left for turned text) and the last line shown ends in "...". Preview,
  // print and PDF draw the object here alike; the split of a growing object over pages
  // (ClipToBottom) carries the rest over instead, and an export filter takes every line.
  const int lineCount = int(EvaluatedMemo.size());
  auto linesHeld = [&](int first, int step, int ascent, int end) {
    int n = 0;
    while (n < lineCount && first + n * step + ascent <= end) ++n;
    return std::max(1, n);
  };
  // How many lines the object holds from its top (left for turned text) and how far apart they
  // stand, across the lines `scale`: on the screen as on the printed page, the page's font and
  // line spacing measured at its resolution and scaled down to the view, so the lines stand
  // where they print and the same lines are held.
  const DrawnLines down = LinesOn(c, false), along = LinesOn(c, true);
  auto held = [&](bool across) {
    const int step = (across ? along : down).paperStep;
    if (!screen)
      return across ? linesHeld(savedLeft + GapX, step, c->GetTextMetrics().tmAscent, clip.left() + clip.width())
                    : linesHeld(savedTop + GapY, step, c->GetTextMetrics().tmAscent, clip.top() + clip.height());
    const int ascent = paper.GetTextMetrics().tmAscent;
    return across ? linesHeld(printed.left + printed.gapX, step, ascent, printedRect.left() + printedRect.width() - 2)
                  : linesHeld(printed.top + printed.gapY, step, ascent, printedRect.top() + printedRect.height() - 1);
  };
  // Where line `i` stands from the first one's place.
  auto lineOffset = [&](int i, bool across) { return (across ? along : down).offset(i); };
  int shownLines = lineCount;
  if (!turned) {
    int top = Top + GapY;
    if (!ClipToBottom && !ExportMode) {
      const int n = held(false);
      if (n < lineCount) {
        shownLines = n;
        Top = savedTop;
        top = Top + GapY;
      }
    }
    const bool designerExpr = !BuildMode() && EvaluatedMemo.size() == 1 &&
                              EvaluatedMemo[0].startsWith(QLatin1Char('[')) &&
                              lineWidth(c, EvaluatedMemo[0], cs) > clip.width();
    for (int i = 0; i < shownLines; ++i) {
      const int y = top + lineOffset(i, false);
      if (ClipToBottom && clip.top() + clip.height() < top + lineOffset(i + 1, false)) break;
      bool last;
      QString line = withoutParagraphMark(EvaluatedMemo[i], last);
      const bool moreBelow = i + 1 == shownLines && shownLines < lineCount;
      if (moreBelow) last = true;
      int tw = widthOf(line, toScreenX);
      int x = Left + GapX;
      int extra = 0;
      int align = designerExpr ? frtaRight : (Alignment & 3);
      // A line wider than the object shows its beginning ending in "..." inside it, never a
      // part cut by the frame (a right-aligned amount would lose its leading digits). An export
      // filter takes the whole line; the designer shows an expression's end.
      if (!ExportMode && !designerExpr) {
        const int room = screen ? roomFor(align, printed.left, printedRect, printed.gapX)
                                : roomFor(align, Left, DrawRect, GapX);
        auto fits = [&](const QString& t) {
          return screen ? lineWidth(&paper, t, paperCs) <= room : lineWidth(c, t, cs) <= room;
        };
        if (!fits(line) || moreBelow) {
          line = CutWithDots(line, line.size(), fits);
          tw = widthOf(line, toScreenX);
        }
      }
      if (align == frtaRight) x = Left + dw - GapX - tw - 1;
      else if (align == frtaCenter) x = Left + GapX + (dw - 2 * GapX - tw) / 2;
      else if (align == frtaJustify && !last) extra = std::max(0, dw - 2 * GapX - tw);
      if (!ExportMode) {
        draw(x, y, line, extra, 0);
      } else if (ExportLineHook()) {
        int ft = FrameTyp;
        const int n = EvaluatedMemo.size();
        if (n > 1) {
          if (i == 0) ft &= ~2;
          else if (i == n - 1) ft &= ~8;
          else ft &= ~(2 | 8);
        }
        ExportLineHook()(this, DrawRect, x, y, line, ft);
      }
      ++PrintedLineCount;
    }
  } else if (QPainter* p = c->painter(); p || ExportMode) {
    int left = Left + GapX;
    if (!ExportMode) {
      const int n = held(true);
      if (n < lineCount) {
        shownLines = n;
        Left = savedLeft;
        left = Left + GapX;
      }
    }
    for (int i = 0; i < shownLines; ++i) {
      const int x = left + lineOffset(i, true);
      bool last;
      QString line = withoutParagraphMark(EvaluatedMemo[i], last);
      // A turned line longer than the object is high, or the last one shown where more follow,
      // ends in "..." inside the object (on the screen where the printed page ends it).
      const bool moreRight = i + 1 == shownLines && shownLines < lineCount;
      if (moreRight) last = true;
      int tw = widthOf(line, toScreenY);
      if (!ExportMode) {
        const int room = screen ? printedRect.height() - 2 * printed.gapY : dh - 2 * GapY;
        auto fits = [&](const QString& t) {
          return screen ? lineWidth(&paper, t, paperCs) <= room : lineWidth(c, t, cs) <= room;
        };
        if (!fits(line) || moreRight) {
          line = CutWithDots(line, line.size(), fits);
          tw = widthOf(line, toScreenY);
        }
      }
      const int bottom = DrawRect.top() + dh;
      int y;
      int extra = 0;
      switch (Alignment | frtaVertical) {
        case 5: y = Top + GapY + tw; break;
        case 6: y = bottom - GapY - (dh - 2 * GapY - tw) / 2 - 1; break;
        case 7:
          y = Top + dh - GapY;
          if (!last) extra = std::max(0, dh - 2 * GapY - tw);
          break;
        default: y = bottom - GapY; break;
      }
      if (!ExportMode) {
        draw(x, y, line, extra, -90);
      } else if (ExportLineHook()) {
        ExportLineHook()(this, DrawRect, x, y, line, 0);
      }
      ++PrintedLineCount;
    }
  }
  c->RestoreState();
  Left = savedLeft;
  Top = savedTop;
  Alignment = savedAlign;
}
