#include "grid/PrnDbgeh.h"

#include <QHash>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "grid/DBGridEhBookmarks.h"
#include "grid/DBGridEhImpExp.h"
#include "grid/DBGridEhShownText.h"
#include "grid/PrnDgDlg.h"
#include "grid/PrntsEh.h"
#include "grid/PrvFrmEh.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/gbk.h"
#include "platform/textlength.h"

namespace {

int roundEven(double v) { return int(std::nearbyint(v)); }

// The footer shows a figure: a sum, an average or a count, or the value of a number field of
// `ds`. As the column's figures (TColumnEh::ShowsFigure), one too wide for its cell is never
// printed cut.
bool FooterShowsFigure(const TColumnFooterEh* footer, TDataSet* ds) {
  switch (footer->ValueType()) {
    case fvtSum: case fvtAvg: case fvtCount:
      return true;
    case fvtFieldValue: {
      const TField* f = ds && !footer->FieldName().isEmpty() ? ds->FindField(footer->FieldName()) : nullptr;
      return f && f->IsNumeric();
    }
    default:
      return false;
  }
}

unsigned alignFlag(TAlignment a) {
  switch (a) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

bool isWhite(TColor c) { return (ColorToRGB(c) & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace

// ---- colontitles and rich texts -----------------------------------------------------------

TPageColontitle::TPageColontitle() = default;

void TPageColontitle::Assign(const TPageColontitle& src) {
  LeftText = src.LeftText;
  CenterText = src.CenterText;
  RightText = src.RightText;
  Font = src.Font;
  LineType = src.LineType;
}

TRichEditStrings::TRichEditStrings() : doc_(std::make_unique<QTextDocument>()) {}
TRichEditStrings::~TRichEditStrings() = default;

int TRichEditStrings::Count() const {
  int n = doc_->blockCount();
  if (n > 0 && doc_->lastBlock().text().isEmpty()) --n;
  return n;
}

QString TRichEditStrings::Strings(int i) const { return doc_->findBlockByNumber(i).text(); }

void TRichEditStrings::SetStrings(int i, const QString& text) {
  QTextBlock b = doc_->findBlockByNumber(i);
  if (!b.isValid()) return;
  QTextCursor c(b);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(text);
}

void TRichEditStrings::Insert(int i, const QString& text) {
  if (i < Count()) {
    QTextCursor c(doc_->findBlockByNumber(i));
    c.insertText(text);
    c.insertBlock();
    return;
  }
  QTextCursor c(doc_.get());
  c.movePosition(QTextCursor::End);
  if (doc_->isEmpty()) {
    c.insertText(text);
  } else if (doc_->lastBlock().text().isEmpty()) {
    c.insertText(text);
  } else {
    c.insertBlock();
    c.insertText(text);
  }
}

void TRichEditStrings::Delete(int i) {
  QTextBlock b = doc_->findBlockByNumber(i);
  if (!b.isValid()) return;
  QTextCursor c(b);
  if (b.next().isValid()) {
    c.setPosition(b.next().position(), QTextCursor::KeepAnchor);
  } else {
    if (b.previous().isValid()) c.setPosition(b.previous().position() + b.previous().length() - 1);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  c.removeSelectedText();
}

void TRichEditStrings::Clear() { doc_->clear(); }
QString TRichEditStrings::Text() const { return doc_->toPlainText(); }
void TRichEditStrings::SetText(const QString& text) { doc_->setPlainText(text); }
void TRichEditStrings::SetHtml(const QString& html) { doc_->setHtml(html); }
QString TRichEditStrings::Html() const { return doc_->toHtml(); }

QByteArray TRichEditStrings::SaveToBytes() const {
  return PlainText ? doc_->toPlainText().toUtf8() : doc_->toHtml().toUtf8();
}

void TRichEditStrings::LoadFromBytes(const QByteArray& bytes) {
  auto toText = [](const QByteArray& b) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(b);
    return utf8.hasError() ? DecodeGbk(b) : s;
  };
  const QString text = toText(bytes);
  if (!PlainText && Qt::mightBeRichText(text))
    doc_->setHtml(text);
  else
    doc_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TRichEditStrings::SaveToStream(QIODevice& stream) const {
  const QByteArray bytes = SaveToBytes();
  if (stream.write(bytes) != bytes.size()) throw Exception(QStringLiteral("Failed to Save Stream"));
}

void TRichEditStrings::LoadFromStream(QIODevice& stream) {
  if (!stream.isReadable()) throw Exception(QStringLiteral("Failed to Load Stream"));
  LoadFromBytes(stream.readAll());
}

int TRichEditStrings::ReplaceAll(const QString& key, const QString& value) {
  if (key.isEmpty()) return 0;
  int n = 0;
  QTextCursor from(doc_.get());
  while (true) {
    QTextCursor found = doc_->find(key, from);
    if (found.isNull()) break;
    found.insertText(value);  // keeps the character format of the replaced text
    from = found;             // continues after the inserted value
    ++n;
  }
  return n;
}

QString ExpandColontitleMacro(const QString& text, const QString& macro, const QString& value) {
  const QString upperMacro = macro.toUpper();
  QString out;
  int pos = 0;
  while (true) {
    const int found = text.toUpper().indexOf(upperMacro, pos);
    if (found < 0) break;
    if (found > 0 && text[found - 1] == QLatin1Char('&')) {
      out += text.mid(pos, found + int(macro.size()) - pos);
    } else {
      out += text.mid(pos, found - pos);
      out += value;
    }
    pos = found + int(macro.size());
  }
  out += text.mid(pos);
  return out;
}

// ---- the component -----------------------------------------------------------------------

TPrintDBGridEh::TPrintDBGridEh(QObject* owner) : QObject(owner) {}
TPrintDBGridEh::~TPrintDBGridEh() = default;

TRichEditStrings* TPrintDBGridEh::AfterGridText() {
  if (!after_) after_ = std::make_unique<TRichEditStrings>();
  return after_.get();
}

TRichEditStrings* TPrintDBGridEh::BeforeGridText() {
  if (!before_) before_ = std::make_unique<TRichEditStrings>();
  return before_.get();
}

QByteArray TPrintDBGridEh::BeforeGridTextData() {
  return BeforeGridText()->Count() > 0 ? BeforeGridText()->SaveToBytes() : QByteArray();
}
QByteArray TPrintDBGridEh::AfterGridTextData() {
  return AfterGridText()->Count() > 0 ? AfterGridText()->SaveToBytes() : QByteArray();
}
void TPrintDBGridEh::SetBeforeGridTextData(const QByteArray& bytes) { BeforeGridText()->LoadFromBytes(bytes); }
void TPrintDBGridEh::SetAfterGridTextData(const QByteArray& bytes) { AfterGridText()->LoadFromBytes(bytes); }

void TPrintDBGridEh::SetUnits(TMeasureUnits u) {
  if (u == units_) return;
  units_ = u;
  auto convert = [u](Money& m) {
    const double factor = u == Inches ? 3937.0 / 10000.0 : 25400.0 / 10000.0;
    m = Money::fromUnits(int64_t(std::nearbyint(double(m.units()) * factor)));
  };
  convert(Page.BottomMargin);
  convert(Page.RightMargin);
  convert(Page.LeftMargin);
  convert(Page.TopMargin);
}

void TPrintDBGridEh::AssignSubstitutes(const QStringList& pairs) {
  substitutesAssigned_ = true;
  keys_.clear();
  values_.clear();
  for (int k = 0; k < pairs.size(); k += 2) {
    keys_ << pairs[k];
    values_ << (k + 1 < pairs.size() ? pairs[k + 1] : QString());
  }
}

bool TPrintDBGridEh::RunPageSetupDialog() {
  TfPrnDBGridEhSetupDialog* dlg = SharedPageSetupDialog();
  return dlg->Execute(this);
}

void TPrintDBGridEh::SetupAndPreview() {
  if (RunPageSetupDialog()) ShowPreview();
}

void TPrintDBGridEh::ShowPreview() {
  TPrinterPreview* preview = SharedPrinterPreview();
  if (OnPrinterSetupDialog)
    preview->SetPrinterSetupHandler(OnPrinterSetupDialog, this);
  else
    preview->SetPrinterSetupHandler([this](QObject*) { SetupAndPreview(); }, this);
  preview->PrintComponentToHandOver = this;
  RenderPages(preview);
}

// ---- one rendering run -------------------------------------------------------------------

struct TPrintDBGridEh::Run {
  struct Pos {
    QByteArray bookmark;
    int footer = -1;
    bool isData = false;
    bool finished = false;
    int mark = -1;  // index among the marked rows, or among the records of a rectangle
    int rowOffset = 0;  // the height of the row printed on earlier pages (a row taller than a page)
    bool operator==(const Pos& o) const {
      return bookmark == o.bookmark && footer == o.footer && isData == o.isData && finished == o.finished &&
             mark == o.mark && rowOffset == o.rowOffset;
    }
  };

  TPrintDBGridEh* owner;
  TDBGridEh* grid;
  TDataSet* ds;
  TVirtualPrinter* vp;
  TCanvas* canvas = nullptr;
  std::unique_ptr<TCanvas> scratch;
  bool counting = false;
  bool firstPage = true;
  int DX = 600, DY = 600, SX = kScreenPixelsPerInch, SY = kScreenPixelsPerInch;
  double KX = 1, KY = 1;
  int Left = 0, Top = 0, Right = 0, Bottom = 0, LW = 1, PX = 2, PY = 2, LY = 1, Y = 0;
  QRect headerBand, footerBand;
  int gridTop = 0;
  bool fitScaled = false;
  double fitFactor = 1;
  std::vector<TColumnEh*> cols;
  std::vector<int> widths, clipped, partEnds, rowHeights;
  // The whole height of each row on the page (above its height on the page for a row cut at
  // the page's foot or continued from the page before).
  std::vector<int> rowFullHeights;
  // The line pitch of each split row on the page (SplitLayout; 0 for a row printed whole).
  std::vector<int> rowPitches;
  // The height of one text line of the grid's font: the narrowest column a page must take.
  int textLine = 0;
  // While a share of a row taller than a page is drawn: where the share stands on the page, from
  // its top down to its bottom (pieceHeight -1 otherwise). Only the lines that stand whole in the
  // share are drawn; the share's edges fall between lines (RowPieceOnPage).
  int pieceTop = 0, pieceHeight = -1;
  // The split row's line pitch and its top on the page (SplitLayout): line k of every cell
  // stands at pieceRowTop + PY + k * piecePitch.
  int piecePitch = 1, pieceRowTop = 0;
  // While the lines of a row are gathered (RowLineSpans): where each line, check box or figure
  // of its cells stands, from its top down to its bottom; nothing is drawn meanwhile.
  std::vector<std::pair<int, int>>* lineSpans_ = nullptr;
  // The grid lines of the current part: the points of every polyline, and each one's count.
  std::vector<QPoint> linePoints;
  std::vector<int> lineCounts;
  // The lower edges of the current part's row cut at the page's foot (drawn dashed).
  std::vector<QLine> cutEdges;
  // The room a page keeps for rows: a row of one line in the highest font of its cells.
  int lineRowHeight = 0;
  int defaultRowHeight = 0, titleRowHeight = 0, titleBoxHeight = 0, titleBoxInset = 0;
  bool wordWrap = false;
  std::vector<QString> prevTexts;
  std::vector<bool> hasPrev;
  std::vector<TFooterUnits> footerValues;
  TExportTitleLevelsEh levels;
  std::vector<int> levelHeights;
  int pageTotal = 1;
  int pagesStarted = 1;
  QString shortDate, longDate, timeText, pagesText = QStringLiteral("1");
  TColCellParamsEh params;
  TFontEh paramsFont;

  QElapsedTimer sinceEvents;
  static constexpr int kEventInterval = 10;  // ms

  TDBGridEhSelectionType selection = gstNon;
  QStringList marks;
  int rectRows = 0;  // records of a rectangle selection

  Run(TPrintDBGridEh* o, TVirtualPrinter* p)
      : owner(o), grid(o->grid_), ds(o->grid_->DataSet()), vp(p),
        selection(o->grid_->CurrentSelection()->ActiveType()) {
    if (selection == gstRecordBookmarks) marks = grid->CurrentSelection()->Rows().ReachableBookmarks();
    sinceEvents.start();
  }

  // ---- fonts and text ----
  TFont printFont(const TFontEh& f) const {
    TFont t = TFont::fromQFont(f.Font, f.Color, kScreenPixelsPerInch);
    if (!owner->PrintFontName.isEmpty()) t.setName(owner->PrintFontName);
    return t;
  }
  // Cells set the same few fonts again and again: the conversion is made once per change.
  void setFont(const TFontEh& f) {
    if (!(haveFontEh_ && f.Color == lastFontEh_.Color && f.Font == lastFontEh_.Font &&
          f.Font.resolveMask() == lastFontEh_.Font.resolveMask())) {
      lastFontEh_ = f;
      lastFont_ = printFont(f);
      haveFontEh_ = true;
    }
    canvas->setFont(lastFont_);
  }
  TFontEh lastFontEh_;
  TFont lastFont_;
  bool haveFontEh_ = false;
  void setFont(const TFont& f) {
    TFont t = f;
    if (!owner->PrintFontName.isEmpty()) t.setName(owner->PrintFontName);
    canvas->setFont(t);
  }

  // Lays a text out in a rectangle, or measures it. Margins indent the text inside the
  // rectangle (negative margins let it extend beyond, clipped to the rectangle).
  int WritePrintText(QRect rect, bool fill, bool measure, int rightMargin, int leftMargin, bool wrap,
                     TTextLayout layout, TAlignment alignment, const QString& value, int dy, int dx) {
    const QString text = ShownWithNoughtBytes(value);
    if (measure) {
      QRect r = rect.adjusted(dx, dy, -dx, -dy);
      r.setHeight(0);
      if (r.width() < 1) r.setWidth(1);
      noteCanvasFont();
      // A text without line breaks is one line unless it wraps for want of width.
      const int simple = SimpleTextWidth(text);
      if (simple >= 0 && (!wrap || simple <= r.width()))
        return canvas->GetTextMetrics().tmHeight + canvas->FontExternalLeading() + 2 * dy;
      // A list repeats its texts (items, months, states, amounts): each is laid out once per
      // font and width.
      QString key = text;
      key += QChar(wrap ? 1 : 2);
      key += QString::number(r.width());
      auto known = measuredHeights_.constFind(key);
      int height;
      if (known != measuredHeights_.constEnd()) {
        height = *known;
      } else {
        unsigned flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : 0);
        canvas->DrawText(text.isEmpty() ? QStringLiteral(" ") : text, r, flags);
        height = r.height();
        if (measuredHeights_.size() > 20000) measuredHeights_.clear();
        measuredHeights_.insert(key, height);
      }
      return height + canvas->FontExternalLeading() + 2 * dy;
    }
    // A rectangle of no room shows nothing: as a clip it would hold nothing back.
    if (rect.width() <= 0 || rect.height() <= 0) return 0;
    if (fill && !lineSpans_) {
      canvas->brush().style = bsSolid;
      canvas->FillRect(rect);
    }
    QRect r = rect.adjusted(dx, dy, -dx, -dy);
    if (dx > 0) r.setBottom(r.bottom() + 1);
    QRect textRect(r.left() + leftMargin, r.top(), r.width() - leftMargin - rightMargin, r.height());
    // The text as its place shows it: whole, or the lines that fit ending in "..." (then laid
    // out already: drawn line by line).
    const QString shown = FitPrintText(text, textRect.width(), rect.bottom() + 1 - textRect.top(), wrap);
    if (shown != text) wrap = false;
    const unsigned flags = DT_NOPREFIX | DT_EXPANDTABS | alignFlag(alignment) | (wrap ? DT_WORDBREAK : 0);
    if (lineSpans_ || pieceHeight >= 0) {
      // A cell of a row split over pages (SplitLayout): its lines from the row's top at the row's
      // pitch; gathered, or those standing whole in the page's share drawn one by one.
      const QStringList lines = canvas->WrapText(shown, std::max(1, textRect.width()), flags);
      const int lh = std::max(1, canvas->GetTextMetrics().tmHeight);
      if (lineSpans_) {
        for (qsizetype k = 0; k < lines.size(); ++k) lineSpans_->push_back({int(k) * lh, int(k + 1) * lh});
        return 0;
      }
      const TBrushStyle keep = canvas->brush().style;
      canvas->brush().style = bsClear;
      canvas->SaveState();
      canvas->IntersectClipRect(rect);
      for (qsizetype k = 0; k < lines.size(); ++k) {
        const int y = pieceRowTop + PY + int(k) * piecePitch;
        if (y < pieceTop || y + lh > pieceTop + pieceHeight) continue;
        QRect line(textRect.left(), y, textRect.width(), lh);
        canvas->DrawText(lines[k], line, (flags & ~unsigned(DT_WORDBREAK)) | DT_SINGLELINE | DT_NOCLIP);
      }
      canvas->RestoreState();
      canvas->brush().style = keep;
      return 0;
    }
    if (DrawOneLine(rect, textRect, wrap, layout, alignment, leftMargin >= 0 && rightMargin >= 0, shown)) return 0;
    if (layout != tlTop) {
      QRect m = textRect;
      m.setHeight(0);
      canvas->DrawText(shown, m, flags | DT_CALCRECT);
      const int h = m.height();
      const int off = layout == tlCenter ? (r.height() - h) / 2 : r.height() - h;
      if (off > 0) textRect.setTop(textRect.top() + off);
    }
    const TBrushStyle keep = canvas->brush().style;
    canvas->brush().style = bsClear;
    canvas->SaveState();
    canvas->IntersectClipRect(rect);
    canvas->DrawText(shown, textRect, flags | DT_NOCLIP);
    canvas->RestoreState();
    canvas->brush().style = keep;
    return 0;
  }

  // Heights of texts already measured, and widths of one-line texts, in the canvas font
  // `measuredFont_`.
  TFont measuredFont_;
  QHash<QString, int> measuredHeights_;
  QHash<QString, int> lineWidths_;
  void noteCanvasFont() {
    if (canvas->font() == measuredFont_) return;
    measuredHeights_.clear();
    lineWidths_.clear();
    measuredFont_ = canvas->font();
  }

  // The width of `text` as one line in the canvas font (as the canvas's text layout measures
  // a line); -1 when the text needs the full layout (line breaks or tabs).
  int SimpleTextWidth(const QString& text) {
    for (QChar ch : text)
      if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t')) return -1;
    auto known = lineWidths_.constFind(text);
    if (known != lineWidths_.constEnd()) return *known;
    if (lineWidths_.size() > 50000) lineWidths_.clear();
    const int w = canvas->TextWidth(text);
    lineWidths_.insert(text, w);
    return w;
  }

  // What a printed cell shows of a figure (an amount, a count, a sum) in the canvas font with
  // `room` pixels of width: the figure whole on one line when it fits, else its beginning ending
  // in "...". Never a part of its digits, which would read as another number, nor its digits
  // over two lines. Every cell and footer of the print showing a figure takes its text from here.
  QString FitFigure(const QString& text, int room) {
    noteCanvasFont();
    auto fits = [&](const QString& s) {
      const int w = SimpleTextWidth(s);
      return w >= 0 && w <= room;
    };
    if (text.isEmpty() || fits(text)) return text;
    return CutWithDots(text, text.size(), fits);
  }

  // The width of one line in the canvas font, tabs expanded as the canvas draws them.
  int LineWidth(const QString& line) {
    const int w = SimpleTextWidth(line);
    return w >= 0 ? w : PrintTextWidth(line);
  }

  // What a printed text shows in a place `room` pixels wide whose clip ends `roomHeight`
  // pixels below the text's top, in the canvas font: the text itself when its lines (wrapped
  // at words where `wrap`, as the canvas lays them out) all fit; else the lines that fit, one
  // under the other, each whole or ending in "...", the last ending in "..." where text is left
  // over. A line is never shown in part: neither its side beyond the place, nor its lower part
  // below it. Every printed cell, title, footer, title box and page header and footer is drawn
  // with its text from here; a figure is one line (FitFigure).
  QString FitPrintText(const QString& text, int room, int roomHeight, bool wrap) {
    if (text.isEmpty()) return text;
    noteCanvasFont();
    // The lines whose baselines the place holds (the last one's descent may touch the edge,
    // as a row of so many lines is measured and as the screen shows a cell's lines).
    const TTextMetric tm = canvas->GetTextMetrics();
    const int lineHeight = std::max(1, tm.tmHeight);
    const qsizetype most = std::max(1, (roomHeight - tm.tmAscent) / lineHeight + 1);
    const int simple = SimpleTextWidth(text);
    if (simple >= 0 && simple <= room) return text;
    if (simple >= 0 && !wrap) return FitFigure(text, room);
    const QStringList lines =
        canvas->WrapText(text, std::max(1, room), DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : 0));
    bool fits = lines.size() <= most;
    for (qsizetype k = 0; fits && k < lines.size(); ++k) fits = LineWidth(lines[k]) <= room;
    if (fits) return text;
    const qsizetype keep = std::min(lines.size(), most);
    QStringList shown;
    qsizetype from = 0;  // where the next line starts in `text` at the earliest
    for (qsizetype k = 0; k < keep; ++k) {
      const QString& line = lines[k];
      qsizetype at = line.isEmpty() ? -1 : text.indexOf(line, from);
      if (at < 0) at = from;
      if (k + 1 == keep && keep < lines.size()) {
        // The last line shown: the beginning of all that is left, ending in the sign.
        QString rest = text.mid(at);
        for (QChar& ch : rest)
          if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t')) ch = QLatin1Char(' ');
        rest = rest.simplified();
        shown << CutWithDots(rest, rest.size(), [&](const QString& s) { return LineWidth(s) <= room; });
      } else {
        shown << (LineWidth(line) <= room ? line : FitFigure(line, room));
      }
      from = at + line.size();
    }
    return shown.join(QLatin1Char('\n'));
  }

  // Draws a text that is one line in `textRect` as the canvas's formatted text would (same
  // place, same clip), without laying it out again. False when the text needs the full
  // layout: line breaks or tabs, too wide for the rectangle, trailing spaces that a word
  // break drops, or margins that let it reach outside the rectangle.
  bool DrawOneLine(const QRect& rect, QRect textRect, bool wrap, TTextLayout layout, TAlignment alignment,
                   bool insideMargins, const QString& text) {
    if (!insideMargins || text.isEmpty() || (wrap && text.endsWith(QLatin1Char(' ')))) return false;
    noteCanvasFont();
    const int w = SimpleTextWidth(text);
    if (w < 0 || w > textRect.width()) return false;
    const int lineHeight = canvas->GetTextMetrics().tmHeight;
    if (layout != tlTop) {
      const int off = layout == tlCenter ? (textRect.height() - lineHeight) / 2 : textRect.height() - lineHeight;
      if (off > 0) textRect.setTop(textRect.top() + off);
    }
    int x = textRect.left();
    if (alignment == taCenter)
      x = textRect.left() + (textRect.width() - w) / 2;
    else if (alignment == taRightJustify)
      x = textRect.right() + 1 - w;
    const int y = textRect.top();
    const TBrushStyle keep = canvas->brush().style;
    canvas->brush().style = bsClear;
    // The clip matters only for a line that reaches below the rectangle.
    const bool clip = y < rect.top() || y + lineHeight > rect.bottom() + 1;
    if (clip) {
      canvas->SaveState();
      canvas->IntersectClipRect(rect);
    }
    canvas->TextOut(x, y, text);
    if (clip) canvas->RestoreState();
    canvas->brush().style = keep;
    return true;
  }

  // The canvas font as the grid's text routines take it, sized for the printer.
  TFontEh CanvasFontEh() const {
    TFontEh f;
    f.Font = canvas->font().toQFont();
    f.Color = canvas->font().color();
    return f;
  }
  static bool IsVertical(TColumnEh* c) { return c->Title()->Orientation() == tohVertical; }

  int PrintTextWidth(const QString& text) {
    QRect r(0, 0, 1, 0);
    canvas->DrawText(ShownWithNoughtBytes(text), r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
    return r.width();
  }

  // ---- macros ----
  void fillMacroValues() {
    const TDateTime now = Now();
    shortDate = FormatDateTime(QStringLiteral("ddddd"), now);
    longDate = FormatDateTime(QStringLiteral("dddddd"), now);
    timeText = FormatDateTime(QStringLiteral("tt"), now);
  }
  QString expandMacros(QString s) const {
    s = ExpandColontitleMacro(s, QStringLiteral("&[Page]"), QString::number(vp->ReadPageNumber()));
    s = ExpandColontitleMacro(s, QStringLiteral("&[ShortDate]"), shortDate);
    s = ExpandColontitleMacro(s, QStringLiteral("&[Date]"), shortDate);
    s = ExpandColontitleMacro(s, QStringLiteral("&[LongDate]"), longDate);
    s = ExpandColontitleMacro(s, QStringLiteral("&[Time]"), timeText);
    s = ExpandColontitleMacro(s, QStringLiteral("&[Pages]"), pagesText);
    return s;
  }
  bool NeedsPageCount() const {
    for (const QStringList* l : {&owner->PageHeader.LeftText, &owner->PageHeader.CenterText, &owner->PageHeader.RightText,
                                 &owner->PageFooter.LeftText, &owner->PageFooter.CenterText, &owner->PageFooter.RightText})
      if (l->join(QStringLiteral("\r\n")).contains(QStringLiteral("&[Pages]"))) return true;
    return false;
  }

  // ---- page header and footer ----
  int PaintColontitle(const TPageColontitle& ct, QRect band, bool header, bool measure) {
    setFont(ct.Font);
    int h = 0;
    const QStringList* texts[3] = {&ct.LeftText, &ct.CenterText, &ct.RightText};
    const TAlignment aligns[3] = {taLeftJustify, taCenter, taRightJustify};
    for (int k = 0; k < 3; ++k) {
      if (texts[k]->isEmpty()) continue;
      const QString text = expandMacros(texts[k]->join(QLatin1Char('\n')));
      const int th = WritePrintText(band, false, true, 0, 0, false, header ? tlTop : tlBottom, aligns[k], text, 0, 0);
      if (!(measure || counting))
        WritePrintText(band, false, false, 0, 0, false, header ? tlTop : tlBottom, aligns[k], text, 0, 0);
      h = std::max(h, th);
    }
    int height = h;
    if (h > 0) height += DY / 20;
    if (ct.LineType != pcltNon) height += DY / 20;
    if (ct.LineType == pcltDoubleLine) height += DY / 30;
    if (!measure && !counting && ct.LineType != pcltNon) {
      canvas->pen().width = LW;
      auto line = [&](int y) {
        canvas->MoveTo(band.left(), y);
        canvas->LineTo(band.right() + 1, y);
      };
      if (header) {
        line(band.bottom() + 1 - DY / 20);
        if (ct.LineType == pcltDoubleLine) line(band.bottom() + 1 - DY / 20 - DY / 30);
      } else {
        line(band.top() + DY / 20);
        if (ct.LineType == pcltDoubleLine) line(band.top() + DY / 20 + DY / 30);
      }
    }
    return height;
  }

  void SetupPageCanvas() {
    canvas->pen() = TPen();
    canvas->pen().width = LW;
    canvas->brush().style = bsClear;
    canvas->brush().color = clWhite;
    setFont(grid->GridFont());
    if (fitScaled && canvas->painter()) {
      canvas->painter()->resetTransform();
      canvas->painter()->scale(fitFactor, fitFactor);
    }
  }

  void StartNewPage() {
    ++pagesStarted;
    if (counting) {
      ++pageTotal;
      SetupPageCanvas();
      return;
    }
    vp->NewPage();
    canvas = vp->ReadCanvas();
    SetupPageCanvas();
    PaintColontitle(owner->PageHeader, headerBand, true, false);
    PaintColontitle(owner->PageFooter, footerBand, false, false);
    SetupPageCanvas();
  }

  // ---- rich texts ----
  void PrintRichText(TRichEditStrings* strings) {
    if (!strings || strings->Count() == 0) return;
    QTextDocument* doc = strings->Document();
    const double docPerPxX = double(kScreenPixelsPerInch) / DX, docPerPxY = double(kScreenPixelsPerInch) / DY;
    doc->setTextWidth((Right - Left) * docPerPxX);
    doc->documentLayout();  // lay out
    std::vector<double> bottoms;
    // The lines wider than the text's width (a character or a picture wider than the page, which
    // no line break can share out): the part past the page's side is not printed, so that side
    // of the line is signed with a dashed edge, as a line cut at the page's foot is.
    struct SideCut {
      double top, bottom;
      bool left, right;
    };
    std::vector<SideCut> sideCuts;
    const double textWidth = doc->textWidth();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      const QRectF br = doc->documentLayout()->blockBoundingRect(b);
      QTextLayout* layout = b.layout();
      for (int i = 0; layout && i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        bottoms.push_back(br.top() + line.y() + line.height());
        const QRectF ink = line.naturalTextRect().translated(br.topLeft());
        const bool left = ink.left() < -0.5, right = ink.right() > textWidth + 0.5;
        if (left || right) sideCuts.push_back({br.top() + line.y(), br.top() + line.y() + line.height(), left, right});
      }
      bottoms.push_back(br.bottom());
    }
    std::sort(bottoms.begin(), bottoms.end());
    // The end of the last line (the document's own bottom margin is not printed).
    const double docH = bottoms.empty() ? 0 : bottoms.back();
    double s = 0;
    int guard = 0;
    while (s < docH - 0.5 && guard++ < 100000) {
      const double avail = (Bottom - (gridTop + Y)) * docPerPxY;
      double end = -1;
      for (double b : bottoms)
        if (b > s + 0.01 && b <= s + avail + 0.01) end = b;
      // Where the page's share ends inside a line higher than a whole page (the document then
      // goes on after that line).
      double cutLineEnd = -1;
      if (end < 0) {
        if (Y > 0) {
          StartNewPage();
          Y = 0;
          continue;
        }
        // A line higher than a whole page: its top prints down to the page's foot, where a dashed
        // edge shows it cut; the rest of that line is left out (printed on the next page, its
        // characters would be written there again), and the text goes on with the next line.
        if (avail < 1) break;
        end = s + avail;
        for (double b : bottoms)
          if (b > end) {
            cutLineEnd = b;
            break;
          }
      }
      if (!counting && canvas->painter()) {
        QPainter* p = canvas->painter();
        p->save();
        p->translate(Left, gridTop + Y);
        p->scale(1.0 / docPerPxX, 1.0 / docPerPxY);
        p->translate(0, -s);
        const QRectF share(0, s, doc->textWidth(), end - s);
        p->setClipRect(share, Qt::IntersectClip);
        // Only the lines of this share are drawn: a line ending where the share begins (or
        // beginning where it ends) belongs to the page before (after) it, and drawn here too it
        // would print its characters twice, once hidden by the clip.
        QAbstractTextDocumentLayout::PaintContext context;
        // A paragraph begun on the page before: the layout would draw with this share's lines of
        // it the last line above them too (hidden by the clip, its characters would still be
        // written on this page), so its lines of this share are drawn here one by one and the
        // layout draws from the next paragraph on. What the paragraph stands on is drawn first,
        // as on the page it begins on: a table or frame around it (borders, the cell's fill) by
        // the layout, then the paragraph's own fill over this share's part of it.
        QTextBlock split;
        QRectF splitRect;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
          const QRectF br = doc->documentLayout()->blockBoundingRect(b);
          if (br.top() >= s - 0.01) break;
          if (br.bottom() <= s + 0.01) continue;
          split = b;
          splitRect = br;
          break;
        }
        const double drawnFrom = split.isValid() ? splitRect.bottom() : s;
        // Past the paragraph, or (inside a table running on to the next page) just below it, where
        // the layout finds the table and the cell but none of the paragraph's lines.
        const bool framed = split.isValid() && doc->frameAt(split.position()) != doc->rootFrame();
        if (drawnFrom < end || framed) {
          const double bottom = std::max(end, drawnFrom + 1.0);
          context.clip = QRectF(0, drawnFrom, share.width(), bottom - drawnFrom).adjusted(0, 0.25, 0, -0.25);
          doc->documentLayout()->draw(p, context);
        }
        if (split.isValid()) {
          QTextLayout* layout = split.layout();
          if (const QBrush fill = split.blockFormat().background(); fill.style() != Qt::NoBrush) {
            const double top = std::max(splitRect.top(), s), bottom = std::min(splitRect.bottom(), end);
            if (bottom > top)
              p->fillRect(QRectF(splitRect.left(), top, splitRect.width(), bottom - top), fill);
          }
          // Where the layout draws the paragraph: its place in the document, a table's cell
          // included (its layout's own position is within the cell).
          const QPointF origin = layout ? splitRect.topLeft() - layout->boundingRect().topLeft() : QPointF();
          p->setPen(context.palette.color(QPalette::Text));
          for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = origin.y() + line.y();
            if (top >= s - 0.01 && top < end - 0.01) line.draw(p, origin);
          }
        }
        p->restore();
        QPen dashed(Qt::black);
        dashed.setWidth(std::max(1, LW));
        dashed.setCapStyle(Qt::FlatCap);
        dashed.setDashPattern({6.0, 4.0});
        const int edge = std::max(1, LW) / 2 + 1;
        if (cutLineEnd >= 0) {
          p->save();
          p->setPen(dashed);
          const int y = gridTop + Y + int(std::floor((end - s) / docPerPxY)) - edge;
          p->drawLine(Left, y, Right, y);
          p->restore();
        }
        // The sides of this share's lines that go past the page's sides.
        for (const SideCut& cut : sideCuts) {
          const double top = std::max(cut.top, s), bottom = std::min(cut.bottom, end);
          if (bottom - top < 0.5) continue;
          const int y0 = gridTop + Y + int(std::ceil((top - s) / docPerPxY));
          const int y1 = gridTop + Y + int(std::floor((bottom - s) / docPerPxY));
          // On a strip of paper cleared for it: over a dark picture the dashes would not show.
          // The dashes keep their width on the paper whatever the page's scale (a list fitted to
          // the page's width is drawn smaller), and are drawn sharp, as dark as the text.
          const int w = std::max(1, LW), strip = 3 * w;
          QPen sideDashed = dashed;
          sideDashed.setCosmetic(true);
          p->save();
          p->setRenderHint(QPainter::Antialiasing, false);
          for (const bool leftSide : {true, false}) {
            if (leftSide ? !cut.left : !cut.right) continue;
            const int x = leftSide ? Left : Right - strip;
            p->fillRect(QRect(x, y0, strip, y1 - y0 + 1), Qt::white);
            p->setPen(sideDashed);
            p->drawLine(x + w, y0, x + w, y1);
          }
          p->restore();
        }
      }
      Y += int(std::ceil((end - s) / docPerPxY));
      s = cutLineEnd >= 0 ? cutLineEnd : end;
      if (s < docH - 0.5) {
        StartNewPage();
        Y = 0;
      }
    }
  }

  // ---- rows ----
  Pos ToFooters() const {
    Pos p;
    if (grid->FooterRowCount() > 0)
      p.footer = 0;
    else
      p.finished = true;
    return p;
  }
  Pos DataRow(int mark = -1) const {
    Pos p;
    p.bookmark = ds->GetBookmark();
    p.isData = true;
    p.mark = mark;
    return p;
  }
  // The marked row at index `from` or after it whose record still exists.
  Pos MarkedRowFrom(int from) {
    for (int i = from; i < marks.size(); ++i) {
      const QByteArray bm = marks[i].toLatin1();
      if (!ds->BookmarkValid(bm)) continue;  // a deleted record's mark is passed over
      ds->GotoBookmark(bm);
      return DataRow(i);
    }
    return ToFooters();
  }
  Pos FirstPrintRow() {
    ds->First();
    if (ds->Eof()) return ToFooters();
    if (selection == gstRecordBookmarks) return MarkedRowFrom(0);
    if (selection == gstRectangle) {
      // From the first record shown between the corners, whether or not the top corner's is.
      rectRows = grid->CurrentSelection()->Rect().GotoFirstShownRow();
      if (rectRows == 0) return ToFooters();
    }
    return DataRow(selection == gstRectangle ? 0 : -1);
  }
  Pos NextPrintRow(const Pos& from) {
    if (from.finished) return from;
    if (from.isData) {
      if (selection == gstRecordBookmarks) return MarkedRowFrom(from.mark + 1);
      if (selection == gstRectangle && from.mark + 1 >= rectRows) return ToFooters();
      ds->Next();
      if (ds->Eof()) return ToFooters();
      return DataRow(selection == gstRectangle ? from.mark + 1 : -1);
    }
    Pos p;
    if (from.footer < grid->FooterRowCount() - 1)
      p.footer = from.footer + 1;
    else
      p.finished = true;
    return p;
  }
  void SeekPrintRow(const Pos& p) {
    if (p.isData) ds->GotoBookmark(p.bookmark);
  }

  TField* footerField(TColumnEh* c, TColumnFooterEh* f) const {
    const QString name = f->FieldName().isEmpty() ? c->FieldName() : f->FieldName();
    return name.isEmpty() ? nullptr : ds->FindField(name);
  }

  void AccumulatePrintFooters() {
    const int n = int(cols.size());
    for (int r = 0; r < grid->FooterRowCount(); ++r)
      for (int i = 0; i < n; ++i) {
        TColumnFooterEh* f = cols[size_t(i)]->FooterAt(r);
        if (!f) continue;
        TField* field = footerField(cols[size_t(i)], f);
        if (!field) continue;
        TFooterUnits& e = footerValues[size_t(i + r * n)];
        if (f->ValueType() == fvtSum) e += TFooterUnits::Of(field);
        else if (f->ValueType() == fvtCount) e += TFooterUnits::Count(1);
      }
  }

  QString PrintFooterText(int n, int i) {
    TColumnEh* c = cols[size_t(i)];
    TColumnFooterEh* f = c->FooterAt(n);
    const TFooterUnits& total = footerValues[size_t(i + n * int(cols.size()))];
    if (!total.Fits()) return FooterOverflowText();
    const Money value = total.Value();
    if (f->ValueType() == fvtCount) {
      if (!f->DisplayFormat().isEmpty()) return FormatFloat(f->DisplayFormat(), value);
      return QString::number(value.units() / 10000);
    }
    TField* field = footerField(c, f);
    if (!field) return QString();
    if (!f->DisplayFormat().isEmpty()) return FormatFloat(f->DisplayFormat(), value);
    const QString& fmt = field->DisplayFormat;
    switch (field->DataType()) {
      case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
        return fmt.isEmpty() ? QString::number(value.units() / 10000) : FormatFloat(fmt, value);
      case ftFloat:
        if (!fmt.isEmpty()) return FormatFloat(fmt, value);
        return FloatToStrF(value.toDouble(), field->Currency ? ffCurrency : ffGeneral, field->Precision,
                           DefaultFormatSettings().currencyDecimals);
      case ftCurrency: case ftBCD:
        if (!fmt.isEmpty()) return FormatCurr(fmt, value);
        return CurrToStrF(value, field->Currency ? ffCurrency : ffGeneral,
                          field->Currency ? DefaultFormatSettings().currencyDecimals : 0);
      default:
        return QString();
    }
  }

  void fillCellParams(TColumnEh* c, TColor background) {
    paramsFont = c->Font();
    params.Font = &paramsFont;
    params.Background = background;
    params.Alignment = c->Alignment();
    params.Text = CellShownText(c);
    params.CheckMark = c->Checkboxes() ? c->CellCheckState() : cbUnchecked;
    params.ImageIndex = c->CellImageIndex();
    params.Row = -1;
    params.Col = -1;
    params.State = TGridDrawState();
    TColor bg = background;
    if (grid->OnGetCellParams) grid->OnGetCellParams(grid, c, paramsFont, bg, params.State);
    params.Background = bg;
    c->FireGetCellParams(false, params);
  }

  // Measures (returns the height) or draws one cell.
  int PaintPrintCell(int i, const QRect& R, const Pos& pos, int j, bool measure) {
    TColumnEh* c = cols[size_t(i)];
    const QRect inner = R.adjusted(PX, PY, -PX, -PY);
    bool wrap = measure ? (owner->Options & pghRowAutoStretch) != 0 : wordWrap;
    // Gathering a row's lines lays the cell out as drawn, also in the counting pass.
    const bool drawing = !measure && (!counting || lineSpans_);
    if (pos.isData) {
      fillCellParams(c, (owner->Options & pghColored) ? c->Color() : clWhite);
      setFont(*params.Font);
      canvas->brush().color = params.Background;
      QString text = params.Text;
      if (!measure && !lineSpans_ && c->HideDuplicates()) {
        const bool dup = j > 0 && hasPrev[size_t(i)] && prevTexts[size_t(i)] == params.Text;
        prevTexts[size_t(i)] = params.Text;
        hasPrev[size_t(i)] = true;
        if (dup) text.clear();
      }
      if (drawing && !lineSpans_ && !isWhite(params.Background)) {
        canvas->brush().style = bsSolid;
        canvas->FillRect(R);
      }
      if (drawing && c->Checkboxes()) {
        const int gw = int(13 * KX), gh = int(13 * KY);
        QRect box = inner;
        if (inner.width() >= gw) box = QRect(inner.left() + inner.width() / 2 - gw / 2, box.top(), gw, box.height());
        if (inner.height() >= gh) box = QRect(box.left(), inner.top() + inner.height() / 2 - gh / 2, box.width(), gh);
        const unsigned state = params.CheckMark == cbChecked ? 0x400 : params.CheckMark == cbGrayed ? 0x408 : 0;
        if (lineSpans_) {
          lineSpans_->push_back({0, box.height()});
        } else if (pieceHeight < 0) {
          canvas->DrawFrameControl(box, DFC_BUTTON, state);
        } else {
          // In a split row the box stands on the row's first line.
          box.moveTop(pieceRowTop + PY);
          if (box.top() >= pieceTop && box.top() + box.height() <= pieceTop + pieceHeight)
            canvas->DrawFrameControl(box, DFC_BUTTON, state);
        }
        return 0;
      }
      // A figure is one line, whole or ending in "...".
      const bool figure = c->ShowsFigure();
      if (figure) wrap = false;
      const int h = WritePrintText(inner, false, !drawing, 0, 0, wrap, c->Layout(),
                                   params.Alignment, text, 0, 0);
      return measure || counting ? RowHeightFor(h) : 0;
    }
    // A footer row.
    TColumnFooterEh* f = c->FooterAt(pos.footer);
    TAlignment alignment = f ? f->Alignment() : taLeftJustify;
    QString text;
    if (f && (f->ValueType() == fvtSum || f->ValueType() == fvtCount))
      text = PrintFooterText(pos.footer, i);
    else if (f)
      text = grid->FooterCellText(pos.footer, c);
    TColor bg = (owner->Options & pghColored) && f ? f->Color() : clWhite;
    TFontEh font = f ? f->Font() : grid->FooterFont();
    if (grid->OnGetFooterParams)
      grid->OnGetFooterParams(grid, grid->Columns()->IndexOf(c), pos.footer, c, font, bg, alignment, TGridDrawState(),
                              text);
    setFont(font);
    canvas->brush().color = bg;
    if (drawing && !lineSpans_ && !isWhite(bg)) {
      canvas->brush().style = bsSolid;
      canvas->FillRect(R);
    }
    if (f && FooterShowsFigure(f, ds)) wrap = false;
    const int h = WritePrintText(inner, false, !drawing, 0, 0, wrap, c->Layout(),
                                 alignment, text, 0, 0);
    return measure || counting ? RowHeightFor(h) : 0;
  }

  // The height of a printed row whose cells hold text `textHeight` high: the text and the cell's
  // padding above and below it, as the cells are drawn (PaintPrintCell lays the text out in the
  // cell less that padding). Every row height of the print is measured here: the rows of so many
  // lines, the rows of one line and the rows stretched to their text.
  int RowHeightFor(int textHeight) const { return textHeight + 2 * PY; }

  // ---- layout of the run ----

  // Lays a page out under the margins of `page`: the area between the margins, the header and
  // footer bands, the printed widths of the columns and their parts, and the heights measured
  // once a run. Top ends below the title row and the title box, so Bottom - Top is what a
  // page keeps for rows.
  void LayOutPage(const TPageParams& page) {
    fitScaled = false;
    fitFactor = 1;
    SetupPageCanvas();
    // Geometry in device pixels of the printer.
    const int W = vp->ReadPageWidth(), H = vp->ReadPageHeight();
    const int OX = (vp->ReadFullPageWidth() - W) / 2, OY = (vp->ReadFullPageHeight() - H) / 2;
    DX = vp->ReadPixelsPerInchX();
    DY = vp->ReadPixelsPerInchY();
    if (DX <= 0) DX = 600;
    if (DY <= 0) DY = 600;
    // Screen pixels become printer pixels in the ratio of the resolutions, also when the
    // printer's resolution is the lower one.
    KX = double(DX) / SX;
    KY = double(DY) / SY;
    // A margin far beyond any paper is held to a length that still leaves no page.
    const double U = owner->units_ == MM ? 2.54 : 1.0;
    auto pixels = [U](int dpi, Money m) { return roundEven(std::clamp(dpi * m.toDouble() / U, -1e8, 1e8)); };
    Left = pixels(DX, page.LeftMargin) - OX;
    Top = pixels(DY, page.TopMargin) - OY;
    Right = W + OX - pixels(DX, page.RightMargin);
    Bottom = H + OY - pixels(DY, page.BottomMargin);
    LW = std::max(1, (DX + DY) / 200);
    PX = roundEven(KX * 2);
    PY = roundEven(KY * 2);
    LY = roundEven(KY);
    if (grid->Flat()) {
      PY = roundEven(KY);
      LY = roundEven(KY / 2);
    }
    ComputeColumnWidths();
    FitGridToPage();
    SplitColumnsIntoParts();
    SetupPageCanvas();
    // Header and footer bands.
    const int headerH = PaintColontitle(owner->PageHeader, RectLTRB(Left, Top, Right, Top), true, true);
    headerBand = RectLTRB(Left, Top, Right, Top + headerH);
    Top += headerH;
    const int footerH =
        PaintColontitle(owner->PageFooter, RectLTRB(Left, Bottom, Right, Bottom), false, true);
    footerBand = RectLTRB(Left, Bottom - footerH, Right, Bottom);
    Bottom -= footerH;
    gridTop = Top;
    SetupPageCanvas();
    DefaultPrintRowHeight();
    TitleRowHeight();
    TitleBoxHeight();
    Top += titleRowHeight + titleBoxHeight;
  }

  // A page must take a row of the grid's own height and a column as wide as a text line is
  // high; a page that takes none would start empty pages for ever.
  int RowRoom() const { return Bottom - Top; }
  int RowNeed() const { return std::max(1, lineRowHeight); }
  int ColumnRoom() const { return Right - Left - LW; }
  int ColumnNeed() const { return std::max(1, textLine + 2 * PX); }
  bool PageTakesRows() const { return RowRoom() >= RowNeed() && ColumnRoom() >= ColumnNeed(); }
  // Says what a page that takes no row lacks, in the margins' unit.
  QString NoRoomText() const {
    const bool mm = owner->units_ == MM;
    const QString unit = mm ? QStringLiteral("厘米") : QStringLiteral("英寸");
    auto length = [&](int px, int dpi, bool up) {
      const double v = std::max(0, px) * fitFactor * (mm ? 2.54 : 1.0) / dpi * 100;
      return FloatToStr((up ? std::ceil(v - 1e-9) : std::floor(v + 1e-9)) / 100) + QLatin1Char(' ') + unit;
    };
    if (ColumnRoom() < ColumnNeed())
      return QStringLiteral("页面在左右边距之间只剩 %1 宽，放不下一列表格（至少要 %2）。请在“打印设置”中减小左右边距。")
          .arg(length(ColumnRoom(), DX, false), length(ColumnNeed(), DX, true));
    return QStringLiteral("页面在上下边距、页眉页脚和标题之间只剩 %1 高，放不下一行表格（一行要 %2）。"
                          "请在“打印设置”中减小上下边距，或减少页眉页脚的行数。")
        .arg(length(RowRoom(), DY, false), length(RowNeed(), DY, true));
  }
  void CollectPrintColumns() {
    TDBGridEhSelection* sel = grid->CurrentSelection();
    if (selection == gstRectangle) {
      for (int i = std::max(0, sel->Rect().LeftCol()); i <= sel->Rect().RightCol() && i < grid->Columns()->Count(); ++i)
        if (grid->Columns()->Items(i)->Visible()) cols.push_back(grid->Columns()->Items(i));
    } else if (selection == gstColumns) {
      for (int i = 0; i < sel->Columns().Count(); ++i) cols.push_back(sel->Columns()[i]);
    } else {
      for (int i = 0; i < grid->Columns()->Count(); ++i)
        if (grid->Columns()->Items(i)->Visible()) cols.push_back(grid->Columns()->Items(i));
    }
    prevTexts.assign(cols.size(), QString());
    hasPrev.assign(cols.size(), false);
    footerValues.assign(size_t(std::max(0, grid->FooterRowCount())) * cols.size(), TFooterUnits{});
  }

  // The widths the content asks for, measured once a run (a page laid out again under other
  // margins takes them over).
  std::vector<int> contentWidths;
  bool contentMeasured = false;

  void ComputeColumnWidths() {
    widths.clear();
    for (TColumnEh* c : cols) widths.push_back(roundEven((c->Width() + 1) * KX));
    if ((owner->Options & pghOptimalColWidths) && contentMeasured) {
      widths = contentWidths;
    } else if (owner->Options & pghOptimalColWidths) {
      for (size_t i = 0; i < cols.size(); ++i) {
        setFont(cols[i]->Title()->Font());
        QString caption = cols[i]->Title()->Caption();
        if (grid->UseMultiTitle()) caption = caption.section(QLatin1Char('|'), -1);
        widths[i] = std::max(10, PrintTextWidth(caption) + 2 * PX);
      }
      for (Pos p = FirstPrintRow(); !p.finished; p = NextPrintRow(p)) {
        for (size_t i = 0; i < cols.size(); ++i) {
          int w = 0;
          if (p.isData) {
            fillCellParams(cols[i], clWhite);
            setFont(*params.Font);
            w = PrintTextWidth(params.Text) + 2 * PX;
          } else {
            setFont(cols[i]->FooterAt(p.footer) ? cols[i]->FooterAt(p.footer)->Font() : grid->FooterFont());
            w = PrintTextWidth(grid->FooterCellText(p.footer, cols[i])) + 2 * PX;
          }
          widths[i] = std::max(widths[i], w);
        }
      }
      ds->First();
      contentWidths = widths;
      contentMeasured = true;
    }
    if ((owner->Options & pghFitGridToPageWidth) && (owner->Options & pghFitingByColWidths)) {
      const int A = Right - Left - LW;
      int total = 0;
      for (int w : widths) total += w;
      if (total > A && total > 0) {
        int sum = 0;
        for (int& w : widths) {
          w = MulDiv(w, A, total);
          sum += w;
        }
        if (sum > A && !widths.empty()) widths.back() -= sum - A;
      }
    }
  }

  void FitGridToPage() {
    if (!(owner->Options & pghFitGridToPageWidth)) return;
    int G = LW;
    for (int w : widths) G += w;
    const int span = Right - Left;
    if (span < G && span > 0) {
      fitScaled = true;
      fitFactor = double(span) / G;
      Right = MulDiv(Right, G, span);
      Left = MulDiv(Left, G, span);
      Top = MulDiv(Top, G, span);
      Bottom = MulDiv(Bottom, G, span);
    }
  }

  void SplitColumnsIntoParts() {
    clipped.assign(widths.size(), 0);
    partEnds.clear();
    int x = Left + LW;
    for (size_t i = 0; i < widths.size(); ++i) {
      const int c = std::min(widths[i], Right - Left);
      clipped[i] = c;
      x += c;
      if (x > Right && i > 0) {
        partEnds.push_back(int(i) - 1);
        x = Left + c + LW;
      }
    }
    if (!widths.empty()) partEnds.push_back(int(widths.size()) - 1);
  }

  void DefaultPrintRowHeight() {
    setFont(grid->GridFont());
    const TTextMetric tm = canvas->GetTextMetrics();
    const int line = tm.tmHeight + tm.tmExternalLeading;
    textLine = tm.tmHeight;
    // A row of so many lines holds them inside its padding, as a row the screen shows holds them;
    // a row the grid sets only in pixels takes them as they are.
    if (grid->RowLines() != 0)
      defaultRowHeight = RowHeightFor(grid->RowLines() * line) + roundEven(grid->RowHeight() * KY);
    else if (grid->RowHeight() != 0)
      defaultRowHeight = roundEven(grid->RowHeight() * KY);
    else
      defaultRowHeight = RowHeightFor(canvas->TextHeight(QStringLiteral("Wg")));
    wordWrap = defaultRowHeight > RowHeightFor(line) || (owner->Options & pghRowAutoStretch);
    // A page keeps room for a row of one line in every cell's font (a column or a footer may
    // print larger than the grid), so that a row higher than a page goes on over the next pages
    // with each of its lines whole.
    lineRowHeight = defaultRowHeight;
    auto take = [&](const TFontEh& f) {
      setFont(f);
      lineRowHeight = std::max(lineRowHeight, RowHeightFor(canvas->GetTextMetrics().tmHeight));
    };
    for (TColumnEh* c : cols) {
      take(c->Font());
      for (int n = 0; n < grid->FooterRowCount(); ++n) {
        TColumnFooterEh* f = c->FooterAt(n);
        take(f ? f->Font() : grid->FooterFont());
      }
    }
    setFont(grid->GridFont());
  }

  void TitleRowHeight() {
    titleRowHeight = 0;
    if (!(grid->Options() & dgTitles)) return;
    if (grid->UseMultiTitle()) {
      QStringList captions;
      for (TColumnEh* c : cols) captions << c->Title()->Caption();
      levels = BuildExportTitleLevels(captions);
      levelHeights.assign(levels.size(), 0);
      // The height each title cell needs for its text whole.
      std::vector<std::vector<int>> need(levels.size(), std::vector<int>(cols.size(), 0));
      for (size_t l = 0; l < levels.size(); ++l)
        for (size_t i = 0; i < cols.size(); ++i) {
          const TExportTitleCellEh& cell = levels[l][i];
          if (cell.covered) continue;
          int w = 0;
          for (int k = 0; k < cell.colSpan; ++k) w += clipped[i + size_t(k)];
          setFont(cell.leaf ? cols[i]->Title()->Font() : grid->TitleFont());
          const bool vertical = cell.leaf && IsVertical(cols[i]);
          need[l][i] = vertical ? DrawVerticalText(nullptr, CanvasFontEh(), clWhite, QRect(0, 0, w, 0), false, true,
                                                   tlBottom, taCenter, cell.text, 0, 0) +
                                      2 * PY + roundEven(KY * 4)
                                : WritePrintText(QRect(0, 0, w, 0), false, true, 0, 0, true, tlCenter, taCenter,
                                                 cell.text, LY + PY, PX);
          if (cell.rowSpan == 1) levelHeights[l] = std::max(levelHeights[l], need[l][i]);
        }
      // The title keeps at least a row's room on the page: a title cell needing more ends in
      // "..." there. Where the levels together are higher than that, the highest are lowered to
      // one height, none below a line of its text, so each level keeps what it can show.
      const int room = Bottom - Top - lineRowHeight;
      int total = 0;
      for (int h : levelHeights) total += h;
      if (total > room) {
        std::vector<int> least(levels.size(), 0);
        for (size_t l = 0; l < levels.size(); ++l)
          for (size_t i = 0; i < cols.size(); ++i) {
            const TExportTitleCellEh& cell = levels[l][i];
            if (cell.covered || cell.rowSpan != 1) continue;
            // A line of text across; a turned title keeps its height.
            int line = need[l][i];
            if (!(cell.leaf && IsVertical(cols[i]))) {
              setFont(cell.leaf ? cols[i]->Title()->Font() : grid->TitleFont());
              line = WritePrintText(QRect(0, 0, std::max(1, clipped[i]), 0), false, true, 0, 0, true, tlCenter,
                                    taCenter, QStringLiteral("W"), LY + PY, PX);
            }
            least[l] = std::max(least[l], std::min(need[l][i], line));
          }
        auto heightUnder = [&](int cap) {
          int sum = 0;
          for (size_t l = 0; l < levels.size(); ++l) sum += std::min(levelHeights[l], std::max(cap, least[l]));
          return sum;
        };
        int lo = 0, hi = *std::max_element(levelHeights.begin(), levelHeights.end());
        while (lo < hi) {
          const int mid = lo + (hi - lo + 1) / 2;
          if (heightUnder(mid) <= room) lo = mid;
          else hi = mid - 1;
        }
        total = 0;
        for (size_t l = 0; l < levels.size(); ++l) {
          levelHeights[l] = std::min(levelHeights[l], std::max(lo, least[l]));
          total += levelHeights[l];
        }
      }
      // A leaf spanning several levels shares its height with the levels below it; where they
      // are too low for it, the highest of its levels grows by the rest, as the screen makes
      // the groups beside such a title taller. The lower leaves are measured first (the upper
      // ones span their levels too).
      for (size_t l = levels.size(); l-- > 0;)
        for (size_t i = 0; i < cols.size(); ++i) {
          const TExportTitleCellEh& cell = levels[l][i];
          if (cell.covered || cell.rowSpan < 2) continue;
          int spanned = 0;
          for (int k = 0; k < cell.rowSpan && l + size_t(k) < levels.size(); ++k) spanned += levelHeights[l + size_t(k)];
          const int more = std::min(need[l][i] - spanned, room - total);
          if (more <= 0) continue;
          levelHeights[l] += more;
          total += more;
        }
      titleRowHeight = total;
      return;
    }
    int h = 0;
    TTextMetric tallest;
    for (TColumnEh* c : cols) {
      setFont(c->Title()->Font());
      const int th = canvas->TextHeight(QStringLiteral("Wg"));
      if (th > h) {
        h = th;
        tallest = canvas->GetTextMetrics();
      }
    }
    if (cols.empty()) {
      setFont(grid->TitleFont());
      h = canvas->TextHeight(QStringLiteral("Wg"));
      tallest = canvas->GetTextMetrics();
    }
    h += 2 * PY;
    if (grid->TitleHeight() == 0 && grid->TitleLines() == 0) {
      titleRowHeight = h;
      return;
    }
    titleRowHeight = PY + grid->TitleLines() * tallest.tmHeight + tallest.tmExternalLeading +
                     roundEven(grid->TitleHeight() * KY) + ((grid->Options() & dgRowLines) ? LY : 0);
  }

  void TitleBoxHeight() {
    titleBoxHeight = 0;
    QString text = owner->Title.join(QLatin1Char('\n'));
    if (owner->Title.isEmpty()) return;
    int w = 0;
    for (int c : clipped) w += c;
    setFont(grid->TitleFont());
    titleBoxInset = grid->UseMultiTitle() ? roundEven(grid->VTitleMargin() * KY / 2) : PY;
    titleBoxHeight = WritePrintText(QRect(0, 0, std::max(1, w), 0), false, true, 0, 0, true, tlTop, taCenter,
                                    text, titleBoxInset, PX);
  }

  // ---- drawing of a part ----
  void addLines(std::initializer_list<QPoint> pts) {
    linePoints.insert(linePoints.end(), pts);
    lineCounts.push_back(int(pts.size()));
  }
  // Draws the collected polylines in one call, as the canvas draws lines: the pen LW wide
  // with flat ends, each segment leaving its end point to the next.
  void DrawGridLines() {
    canvas->pen() = TPen();
    canvas->pen().width = LW;
    QPainter* p = canvas->painter();
    if (!p) return;
    QVector<QLine> segments;
    segments.reserve(qsizetype(linePoints.size()));
    size_t at = 0;
    for (int n : lineCounts) {
      for (int k = 1; k < n; ++k)
        if (linePoints[at + size_t(k) - 1] != linePoints[at + size_t(k)])
          segments.append(QLine(linePoints[at + size_t(k) - 1], linePoints[at + size_t(k)]));
      at += size_t(n);
    }
    QPen pen(ToQColor(canvas->pen().color));
    pen.setWidth(LW <= 1 ? 0 : LW);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p->setPen(pen);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawLines(segments.constData(), int(segments.size()));
    // Where a row higher than a page is cut at the page's foot, its edge is dashed: the row goes
    // on at the top of the next page.
    if (!cutEdges.empty()) {
      QPen dashed = pen;
      dashed.setWidth(std::max(1, LW));
      dashed.setDashPattern({6.0, 4.0});
      p->setPen(dashed);
      p->drawLines(cutEdges.data(), int(cutEdges.size()));
    }
  }

  int partWidth(int first, int last) const {
    int w = 0;
    for (int i = first; i <= last; ++i) w += clipped[size_t(i)];
    return w;
  }

  void PaintTitleBox(int first, int last) {
    if (owner->Title.isEmpty()) return;
    const int bottom = Top + Y - titleRowHeight, top = bottom - titleBoxHeight;
    const int right = Left + partWidth(first, last);
    const QRect r = RectLTRB(Left, top, right, bottom);
    setFont(grid->TitleFont());
    const bool colored = owner->Options & pghColored;
    canvas->brush().color = colored ? grid->FixedColor() : clWhite;
    const int before = partWidth(0, first - 1), after = partWidth(last + 1, int(cols.size()) - 1);
    if (!counting)
      WritePrintText(r, colored, false, PX - after, PX - before, true, tlTop, taCenter,
                     owner->Title.join(QLatin1Char('\n')), titleBoxInset, 0);
    addLines({QPoint(r.left(), r.bottom() + 1), QPoint(r.left(), r.top()), QPoint(r.right() + 1, r.top()),
              QPoint(r.right() + 1, r.bottom() + 1)});
  }

  void PaintTitleRow(int first, int last) {
    if (!(grid->Options() & dgTitles)) {
      PaintTitleBox(first, last);
      return;
    }
    const bool colored = owner->Options & pghColored;
    const int bottom = Top + Y;
    if (grid->UseMultiTitle()) {
      int top = bottom - titleRowHeight;
      const int partRight = Left + partWidth(first, last);
      for (size_t l = 0; l < levels.size(); ++l) {
        int rowTop = top;
        for (int i = first; i <= last; ++i) {
          // The head of the cell covering this column at this level (to the left when the
          // part starts inside a group).
          int head = i;
          while (head > 0 && levels[l][size_t(head)].covered && !(levels[l][size_t(head)].leaf)) {
            bool coveredFromAbove = false;
            for (size_t up = 0; up < l; ++up)
              if (levels[up][size_t(head)].leaf) coveredFromAbove = true;
            if (coveredFromAbove) break;
            --head;
          }
          const TExportTitleCellEh& cell = levels[l][size_t(head)];
          if (cell.covered) continue;  // under a leaf that spans levels
          if (head != i && i != first) continue;
          int h = 0;
          for (int k = 0; k < cell.rowSpan && l + size_t(k) < levels.size(); ++k) h += levelHeights[l + size_t(k)];
          const int x0 = Left + partWidth(first, head - 1) - (head < first ? partWidth(head, first - 1) : 0);
          int w = 0;
          for (int k = 0; k < cell.colSpan; ++k) w += clipped[size_t(head + k)];
          const QRect full(x0, rowTop, w, h);
          const QRect visible = full.intersected(RectLTRB(Left, rowTop, partRight, rowTop + h));
          setFont(cell.leaf ? cols[size_t(head)]->Title()->Font() : grid->TitleFont());
          canvas->brush().color = colored ? grid->FixedColor() : clWhite;
          if (!counting) {
            if (colored) {
              canvas->brush().style = bsSolid;
              canvas->FillRect(visible);
            }
            // A group the page's edge divides shows its title whole (or ending in "...") within
            // the part on each page, never a half of it cut at the edge.
            if (cell.leaf && IsVertical(cols[size_t(head)]))
              DrawVerticalText(canvas->painter(), CanvasFontEh(), canvas->brush().color, visible, false, false,
                               tlBottom, taCenter, cell.text, LY + PY, 0);
            else
              WritePrintText(visible, false, false, PX, PX, true, tlCenter, taCenter, cell.text, LY, 0);
          }
          addLines({QPoint(visible.left(), visible.top()), QPoint(visible.left(), visible.bottom() + 1),
                    QPoint(visible.right() + 1, visible.bottom() + 1), QPoint(visible.right() + 1, visible.top()),
                    QPoint(visible.left(), visible.top())});
        }
        top += levelHeights[l];
      }
      PaintTitleBox(first, last);
      return;
    }
    const int top = bottom - titleRowHeight;
    const bool severalLines = grid->TitleHeight() != 0 || grid->TitleLines() != 0;
    int x = Left;
    for (int i = first; i <= last; ++i) {
      TColumnEh* c = cols[size_t(i)];
      const QRect r(x, top, clipped[size_t(i)], titleRowHeight);
      setFont(c->Title()->Font());
      canvas->brush().color = colored ? grid->FixedColor() : clWhite;
      // As the screen shows a title of one row: across (a turned title stands in titles of
      // several levels only), wrapped and centred in a row of several lines.
      if (!counting)
        WritePrintText(r, colored, false, 0, 0, severalLines, severalLines ? tlCenter : tlTop, c->Title()->Alignment(),
                       c->Title()->Caption(), PY, PX);
      addLines({QPoint(r.left(), r.bottom() + 1), QPoint(r.right() + 1, r.bottom() + 1), QPoint(r.right() + 1, r.top())});
      x += clipped[size_t(i)];
    }
    addLines({QPoint(Left, bottom), QPoint(Left, top), QPoint(x, top)});
    PaintTitleBox(first, last);
  }

  // The pages of rows as the counting pass fitted them: the real pass lays its pages out the
  // same way and takes them over instead of measuring every cell again.
  struct FittedRows {
    Pos start;
    int y;
    std::vector<int> heights, fullHeights, pitches;
    Pos next;
  };
  std::vector<FittedRows> fitted;
  size_t fittedTaken = 0;
  bool takeFitted = false;

  void FitRowsOnPage(const Pos& start, Pos& next) {
    if (takeFitted && fittedTaken < fitted.size() && fitted[fittedTaken].start == start &&
        fitted[fittedTaken].y == Y) {
      const FittedRows& f = fitted[fittedTaken++];
      rowHeights = f.heights;
      rowFullHeights = f.fullHeights;
      rowPitches = f.pitches;
      next = f.next;
      // The footer sums still grow as the rows are taken onto the page (a row cut at the
      // page's foot counts on the page where it ends).
      SeekPrintRow(start);
      Pos p = start;
      for (size_t k = 0; k < rowHeights.size(); ++k) {
        const bool cut = k + 1 == rowHeights.size() && next.rowOffset > 0;
        if (p.isData && !cut) AccumulatePrintFooters();
        if (k + 1 < rowHeights.size()) p = NextPrintRow(p);
      }
      return;
    }
    takeFitted = false;  // the run went another way: measure from here on
    FitRowsOnPageMeasured(start, next);
    if (counting) fitted.push_back(FittedRows{start, Y, rowHeights, rowFullHeights, rowPitches, next});
  }

  // A row higher than a page's room is laid out anew to be split over pages: every cell's lines
  // from the row's top, one under the other at one pitch (the highest line, check box or figure
  // of the row), so that the row can be cut between two lines of every cell at once. The pitch,
  // and the row's height so laid out.
  struct SplitRow {
    int pitch = 0, full = 0;
  };
  SplitRow SplitLayout(const Pos& p, int full) {
    std::vector<std::pair<int, int>> spans;
    size_t most = 0;
    lineSpans_ = &spans;
    try {
      for (size_t i = 0; i < cols.size(); ++i) {
        const size_t before = spans.size();
        PaintPrintCell(int(i), QRect(0, 0, clipped[i], full), p, 0, false);
        most = std::max(most, spans.size() - before);
      }
    } catch (...) {
      lineSpans_ = nullptr;
      throw;
    }
    lineSpans_ = nullptr;
    SplitRow split;
    for (const auto& [top, bottom] : spans) split.pitch = std::max(split.pitch, bottom - top);
    split.pitch = std::max(1, split.pitch);
    split.full = RowHeightFor(int(most) * split.pitch);
    return split;
  }

  // The share of a split row from `offset` down that a page of `room` pixels takes: it ends
  // between two lines (a page keeps room for a line of the highest font, RowNeed).
  int SplitShare(int pitch, int offset, int room) const {
    const int end = PY + (offset + room - PY) / pitch * pitch;
    return end > offset ? end - offset : room;
  }

  void FitRowsOnPageMeasured(const Pos& start, Pos& next) {
    rowHeights.clear();
    rowFullHeights.clear();
    rowPitches.clear();
    SeekPrintRow(start);
    Pos p = start;
    int y0 = Top + Y;
    while (!p.finished) {
      int full = defaultRowHeight;
      for (size_t i = 0; i < cols.size(); ++i)
        full = std::max(full, PaintPrintCell(int(i), QRect(0, 0, clipped[i], 0), p, -1, true));
      // A row higher than an empty page is split over pages, each share holding whole lines.
      const bool emptyPage = rowHeights.empty() && Y == 0;
      int pitch = 0;
      if (p.rowOffset > 0 || (emptyPage && y0 + full > Bottom)) {
        const SplitRow split = SplitLayout(p, full);
        pitch = split.pitch;
        full = split.full;
      }
      const int h = full - p.rowOffset;
      if (y0 + h > Bottom) {
        if (!emptyPage || Bottom - y0 < 1) break;
        const int piece = SplitShare(pitch, p.rowOffset, Bottom - y0);
        rowHeights.push_back(piece);
        rowFullHeights.push_back(full);
        rowPitches.push_back(pitch);
        p.rowOffset += piece;
        break;
      }
      y0 += h;
      if (p.isData) AccumulatePrintFooters();
      rowHeights.push_back(h);
      rowFullHeights.push_back(full);
      rowPitches.push_back(pitch);
      p = NextPrintRow(p);
    }
    next = p;
  }

  int RenderPageParts(const Pos& start) {
    int lastBottom = Top + Y;
    for (size_t part = 0; part < partEnds.size(); ++part) {
      if (vp->ReadAborted()) throw EAbort();
      if (firstPage)
        firstPage = false;
      else
        StartNewPage();
      linePoints.clear();
      lineCounts.clear();
      cutEdges.clear();
      SeekPrintRow(start);
      Pos pos = start;
      const int first = part == 0 ? 0 : partEnds[part - 1] + 1, last = partEnds[part];
      PaintTitleRow(first, last);
      int y = Top + Y;
      if (counting) {
        // Counting pages needs only the heights of the rows (measured when they were fitted).
        for (int h : rowHeights) y += h;
        lastBottom = y;
        continue;
      }
      for (size_t j = 0; j < rowHeights.size(); ++j) {
        int x = Left;
        const int h = rowHeights[j];
        // A row taller than a page is drawn whole, moved up by what earlier pages showed and
        // clipped to its share of this page.
        const int offset = j == 0 ? start.rowOffset : 0;
        const int full = j < rowFullHeights.size() ? rowFullHeights[j] : h;
        const int pitch = j < rowPitches.size() ? rowPitches[j] : 0;
        const bool piece = pitch > 0;
        const bool cutBelow = offset + h < full;  // the row goes on at the top of the next page
        for (int i = first; i <= last; ++i) {
          const QRect r(x, y, clipped[size_t(i)], h);
          if (piece) {
            canvas->SaveState();
            canvas->IntersectClipRect(r);
            pieceTop = y;
            pieceHeight = h;
            piecePitch = pitch;
            pieceRowTop = y - offset;
            PaintPrintCell(i, QRect(x, y - offset, r.width(), full), pos, int(j), false);
            pieceHeight = -1;
            canvas->RestoreState();
          } else {
            PaintPrintCell(i, r, pos, int(j), false);
          }
          if (cutBelow) {
            if (i == first) addLines({QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom() + 1)});
            addLines({QPoint(r.right() + 1, r.bottom() + 1), QPoint(r.right() + 1, r.top())});
            cutEdges.push_back(QLine(r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1));
          } else if (i == first) {
            addLines({QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom() + 1), QPoint(r.right() + 1, r.bottom() + 1),
                      QPoint(r.right() + 1, r.top())});
          } else {
            addLines({QPoint(r.left(), r.bottom() + 1), QPoint(r.right() + 1, r.bottom() + 1),
                      QPoint(r.right() + 1, r.top())});
          }
          x += clipped[size_t(i)];
        }
        // The window stays painted and the preview's stop is read: the message loop runs
        // every few milliseconds (running it after every cell would cost more than drawing).
        if (!counting && sinceEvents.elapsed() >= kEventInterval) {
          QCoreApplication::processEvents();
          sinceEvents.restart();
        }
        y += h;
        if (j + 1 < rowHeights.size()) pos = NextPrintRow(pos);
      }
      lastBottom = y;
      if (!counting) {
        DrawGridLines();
      }
    }
    return lastBottom - gridTop;
  }

  void RenderBody() {
    PrintRichText(owner->before_.get());
    if (Y >= Bottom - Top) {
      StartNewPage();
      Y = 0;
      firstPage = true;
    }
    Pos pos = FirstPrintRow();
    while (true) {
      Pos next;
      FitRowsOnPage(pos, next);
      if (rowHeights.empty() && !pos.finished && Y > 0) {
        // Nothing fits below the text before the grid: the grid starts on a fresh page.
        if (!firstPage) firstPage = true;
        StartNewPage();
        Y = 0;
        continue;
      }
      // A fresh page that takes no row would be followed by empty pages for ever.
      if (rowHeights.empty() && !pos.finished) throw Exception(NoRoomText());
      const int used = RenderPageParts(pos);
      Y = used + LW;
      pos = next;
      if (pos.finished) break;
      Y = 0;
    }
    canvas->brush().style = bsClear;
    canvas->brush().color = clWhite;
    PrintRichText(owner->after_.get());
  }
};

void TPrintDBGridEh::ProbePages(TVirtualPrinter* printer, const std::function<void(Run&)>& use) {
  Run run(this, printer);
  TDataSet* ds = run.ds;
  run.fillMacroValues();
  run.CollectPrintColumns();
  run.scratch = std::make_unique<TCanvas>(
      nullptr, std::max(1, std::min(printer->ReadPixelsPerInchX(), printer->ReadPixelsPerInchY())));
  run.canvas = run.scratch.get();
  run.counting = true;
  const QByteArray position = ds->IsEmpty() ? QByteArray() : ds->GetBookmark();
  ds->DisableControls();
  auto restore = [&] {
    if (!position.isEmpty() && ds->BookmarkValid(position)) ds->GotoBookmark(position);
    ds->EnableControls();
  };
  try {
    ds->First();
    use(run);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

bool TPrintDBGridEh::PageTakesRows(TVirtualPrinter* printer, const TPageParams& page, QString* why) {
  if (!grid_ || !grid_->DataSource() || !grid_->DataSet() || !grid_->DataSet()->Active() || !printer) return true;
  bool takes = true;
  ProbePages(printer, [&](Run& run) {
    run.LayOutPage(page);
    takes = run.PageTakesRows();
    if (!takes && why) *why = run.NoRoomText();
  });
  return takes;
}

std::optional<Money> TPrintDBGridEh::LargestMargin(TVirtualPrinter* printer, const TPageParams& page,
                                                   Money TPageParams::*side) {
  if (!printer) return std::nullopt;
  const bool vertical = side == &TPageParams::TopMargin || side == &TPageParams::BottomMargin;
  int dpi = vertical ? printer->ReadPixelsPerInchY() : printer->ReadPixelsPerInchX();
  if (dpi <= 0) dpi = 600;   // as a run takes it
  const int paper = vertical ? printer->ReadFullPageHeight() : printer->ReadFullPageWidth();
  const double U = units_ == MM ? 2.54 : 1.0;
  // No margin goes beyond the paper, whatever the grid.
  const int64_t most = int64_t(std::floor(paper * U / dpi * 100 + 1e-9));
  TPageParams p = page;
  std::optional<Money> found;
  auto search = [&](const std::function<bool(int64_t)>& fits) {
    if (!fits(0)) return;
    int64_t lo = 0, hi = std::max<int64_t>(0, most);
    while (lo < hi) {
      const int64_t mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    found = Money::fromUnits(lo * 100);
  };
  if (!grid_ || !grid_->DataSource() || !grid_->DataSet() || !grid_->DataSet()->Active()) {
    search([&](int64_t k) { return k <= most; });
    return found;
  }
  ProbePages(printer, [&](Run& run) {
    search([&](int64_t k) {
      p.*side = Money::fromUnits(k * 100);
      run.LayOutPage(p);
      return run.PageTakesRows();
    });
  });
  return found;
}

void TPrintDBGridEh::RenderPages(TVirtualPrinter* printer) {
  if (!grid_ || !grid_->DataSource() || !grid_->DataSet() || !grid_->DataSet()->Active() || !printer) return;
  // Every row prints, under the footers of every row.
  grid_->CountFootersNow();
  Run run(this, printer);
  TDataSet* ds = run.ds;
  run.fillMacroValues();
  run.CollectPrintColumns();
  printer->WriteJobTitle(QStringLiteral("列表信息"));
  printer->BeginDoc();
  run.canvas = printer->ReadCanvas();
  run.firstPage = true;
  const QByteArray position = ds->IsEmpty() ? QByteArray() : ds->GetBookmark();
  if (OnBeforePrint) OnBeforePrint(this);
  // The substituted texts are restored from these copies at the end.
  QByteArray savedBefore, savedAfter;
  bool savedTexts = false;
  if (substitutesAssigned_) {
    if (before_ && before_->Count() > 0) savedBefore = before_->SaveToBytes();
    if (after_ && after_->Count() > 0) savedAfter = after_->SaveToBytes();
    // A value put into the printed text is printed as the clerk reads it.
    for (int k = 0; k < keys_.size(); ++k) {
      if (before_) before_->ReplaceAll(keys_[k], ShownWithNoughtBytes(values_[k]));
      if (after_) after_->ReplaceAll(keys_[k], ShownWithNoughtBytes(values_[k]));
    }
    savedTexts = true;
  }
  ds->DisableControls();
  auto finish = [&] {
    if (OnAfterPrint) OnAfterPrint(this);
    if (savedTexts) {
      if (!savedBefore.isEmpty()) before_->LoadFromBytes(savedBefore);
      if (!savedAfter.isEmpty()) after_->LoadFromBytes(savedAfter);
    }
    if (!position.isEmpty() && ds->BookmarkValid(position)) ds->GotoBookmark(position);
    ds->EnableControls();
    lastPageCount_ = run.pagesStarted;
    run.canvas = nullptr;
    run.scratch.reset();
    printer->EndDoc();
  };
  try {
    if (!run.canvas) throw Exception(QStringLiteral("Printer is not available"));
    ds->First();
    run.LayOutPage(Page);
    if (!run.PageTakesRows()) throw Exception(run.NoRoomText());
    if (run.NeedsPageCount()) {
      // Counting pass: the same layout on a canvas that only measures.
      TCanvas* real = run.canvas;
      run.scratch = std::make_unique<TCanvas>(nullptr, real->pixelsPerInch());
      run.canvas = run.scratch.get();
      run.counting = true;
      QApplication::setOverrideCursor(Qt::WaitCursor);
      try {
        run.SetupPageCanvas();
        run.RenderBody();
      } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
      }
      QApplication::restoreOverrideCursor();
      run.canvas = real;
      run.scratch.reset();
      run.fillMacroValues();
      run.pagesText = QString::number(run.pageTotal);
      run.counting = false;
      run.firstPage = true;
      run.Y = 0;
      run.pagesStarted = 1;
      ds->First();
      std::fill(run.footerValues.begin(), run.footerValues.end(), TFooterUnits{});
      std::fill(run.hasPrev.begin(), run.hasPrev.end(), false);
      run.takeFitted = true;
      // The before-grid text is laid out again on the real pass.
    }
    run.SetupPageCanvas();
    run.PaintColontitle(PageHeader, run.headerBand, true, false);
    run.PaintColontitle(PageFooter, run.footerBand, false, false);
    run.SetupPageCanvas();
    run.RenderBody();
  } catch (const EAbort&) {
    finish();
    return;
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
