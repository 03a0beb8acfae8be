/*
 * Draws on a QPainter with the program's pixel conventions: fonts sized by signed pixel height at
 * a given resolution, pens and brushes turned into Qt pens and brushes at each drawing call,
 * measured and wrapped text, sunken and raised edges, and small frame controls. TFont holds a
 * negative height for an em size or a positive one for a cell height, and converts to and from
 * QFont. TCanvas caches the QFont made from its current TFont, together with a scale for fonts
 * larger than the font engine draws, and caches the text metrics until that QFont is rebuilt. Most
 * drawing calls set the painter's state first and return its composition mode to source-over
 * afterwards. TextOut leaves the pen position's advance pending until it is next needed, and
 * SaveState/RestoreState pair with the painter's own save/restore.
 */
#include "platform/canvas.h"

#include "platform/pdfwriter.h"
#include "platform/textlength.h"

#include <algorithm>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

// Fonts above kLargestEnginePixels are measured and drawn at that size, and *scale is how much
// larger the real font is. If the limit were 500, a 1500-pixel font would come back at 500 pixels
// with a scale of 3. A font sized in points has pixelSize() -1, so it passes through with a scale
// of 1.
QFont EngineSizedFont(const QFont& font, qreal* scale) {
  const int px = font.pixelSize();
  if (px <= kLargestEnginePixels) {
    *scale = 1;
    return font;
  }
  QFont engine = font;
  engine.setPixelSize(kLargestEnginePixels);
  *scale = qreal(px) / kLargestEnginePixels;
  return engine;
}

// Works out a*b/c in 64 bits so the product cannot overflow an int, and rounds half away from
// zero. A zero divisor gives -1. MulDiv(9, 96, 72) = 864/72 = 12. MulDiv(3, 1, 2): q 1, r 1, 2*1
// >= 2, so the result is 2. MulDiv(-3, 1, 2): q -1, r -1, the signs differ, so the result is -2.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  const long long q = p / c;
  const long long r = p % c;
  // Round half away from zero.
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c))) return static_cast<int>(q + ((p < 0) != (c < 0) ? -1 : 1));
  return static_cast<int>(q);
}

namespace {

// Chinese faces are laid out in their ideographic em box, as the office's Song and Hei faces
// are: a line is one em high (0.88 em above the baseline, 0.12 below) and the average
// character is half an em wide. Their own line gap (about 1.45 em) would make every row and
// every report line taller than the forms and templates were laid out for.
bool IsEmBoxFace(const QFont& font) {
  // Uses the family the font actually resolved to, through QFontInfo, not the requested name. So a
  // requested face that falls back to a face whose family contains "CJK" counts too.
  return QFontInfo(font).family().contains(QLatin1String("CJK"));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TFont

TFont::TFont() : name_(QString::fromUtf8("宋体")), height_(-MulDiv(9, kScreenPixelsPerInch, 72)) {}

// Turns the stored negative pixel height back into points at this font's resolution. A height of
// -12 at 96 dpi gives -MulDiv(-12, 72, 96) = 9. A positive (cell) height gives a negative size.
int TFont::size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// Points are clamped to ±kMaxSize and stored as a negative pixel height, which is an em size.
// Negative points therefore store a positive cell height.
void TFont::setSize(int points) {
  points = std::clamp(points, -kMaxSize, kMaxSize);
  height_ = -MulDiv(points, pixelsPerInch_, 72);
}

// The clamp limit for heights scales with the resolution, so a printer's resolution allows more
// pixels than the screen's.
int TFont::maxHeight() const { return MulDiv(kMaxSize, pixelsPerInch_, 72); }

void TFont::setHeight(int pixels) { height_ = std::clamp(pixels, -maxHeight(), maxHeight()); }

// A resolution of zero or less falls back to the screen's. The height keeps its pixel count and is
// only re-clamped against the new maxHeight; it is not rescaled.
void TFont::setPixelsPerInch(int dpi) {
  pixelsPerInch_ = dpi > 0 ? dpi : kScreenPixelsPerInch;
  setHeight(height_);
}

// Copies everything except the resolution, so the height is converted into this font's resolution.
// A cell height is scaled by the ratio of resolutions. An em height goes through points: a 9-point
// font of height -12 at 96 dpi becomes -75 at 600 dpi, because MulDiv(9, 600, 72) = 75.
void TFont::assign(const TFont& other) {
  name_ = other.name_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  if (other.pixelsPerInch_ == pixelsPerInch_)
    height_ = other.height_;
  else if (other.height_ > 0)  // a cell height: scale the pixels
    height_ = MulDiv(other.height_, pixelsPerInch_, other.pixelsPerInch_);
  else
    setSize(other.size());
}

// Builds the QFont that text is measured and drawn with. The pixel size is the em size, derived
// from the signed height.
QFont TFont::toQFont() const {
  QFont font(name_);
  // Text is laid out without pair kerning, as the platform's text output does; widths are
  // then the sums of the characters' advances.
  font.setKerning(false);
  // Each character is drawn with its own glyph, as the platform's text output does: no
  // contextual alternates. (The Chinese faces draw digits that follow Latin letters, "A101",
  // with alternate glyphs no character maps to, so a PDF's text lost those digits.)
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setBold(style_ & fsBold);
  font.setItalic(style_ & fsItalic);
  font.setUnderline(style_ & fsUnderline);
  font.setStrikeOut(style_ & fsStrikeOut);
  // A negative height is already the em size in pixels. A positive one is replaced just below when
  // the probe gives a usable measure.
  int em = height_ < 0 ? -height_ : height_;
  if (height_ > 0) {
    // A cell height: the em size whose ascent + descent is that many pixels.
    QFont probe = font;
    // The face is measured at 1000 pixels so the ratio of cell to em keeps three digits. For
    // example, ascent plus descent of 1150 with a cell height of 20 gives em = qRound(20000 /
    // 1150) = 17.
    probe.setPixelSize(1000);
    const QFontMetricsF fm(probe);
    // An em-box face counts its cell as exactly one em, matching the 0.88/0.12 split that
    // GetTextMetrics uses for it.
    const qreal cell = IsEmBoxFace(probe) ? 1000.0 : fm.ascent() + fm.descent();
    if (cell > 0) em = qRound(height_ * 1000.0 / cell);
  }
  // The pixel size never drops below 1, so a zero height still gives a QFont that can be drawn.
  font.setPixelSize(qMax(1, em));
  return font;
}

// The resolution is set before the height, so the point conversion and the clamp both use dpi. A
// 9-point QFont at 96 dpi gives qRound(9 * 96 / 72) = 12, stored as -12. A pixel-sized QFont keeps
// its pixel count.
TFont TFont::fromQFont(const QFont& font, TColor color, int dpi) {
  TFont out;
  out.setPixelsPerInch(dpi);
  out.setName(font.family());
  if (font.pixelSize() > 0)
    out.setHeight(-font.pixelSize());
  else
    out.setHeight(-qRound(font.pointSizeF() * out.pixelsPerInch() / 72.0));
  TFontStyles style = 0;
  if (font.bold()) style |= fsBold;
  if (font.italic()) style |= fsItalic;
  if (font.underline()) style |= fsUnderline;
  if (font.strikeOut()) style |= fsStrikeOut;
  out.setStyle(style);
  out.setColor(color);
  return out;
}

// The resolution takes part in equality, so the same font at two resolutions compares unequal.
// TCanvas::qfont relies on this when it decides whether its cached QFont is still current.
bool TFont::operator==(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && pixelsPerInch_ == o.pixelsPerInch_ && color_ == o.color_ &&
         style_ == o.style_ && charset_ == o.charset_;
}

// ---------------------------------------------------------------------------------------
// TCanvas

struct TCanvas::Saved {
  TFont font;
  TPen pen;
  TBrush brush;
  QPoint penPos;
};

struct TCanvas::Line {
  QString text;     // the characters of the line (prefix marks removed)
  int underline = -1;  // index in text of the character a prefix mark underlines
  qreal width = 0;
};

struct TCanvas::Layout {
  QVector<Line> lines;
  qreal lineHeight = 0;
  qreal ascent = 0;
  qreal maxWidth = 0;
};

// With no painter the canvas can still measure and lay out text. The default font is 9 points at
// the canvas's resolution, in the window-text colour. Antialiasing is turned off, so lines and
// shapes fall on whole device pixels.
TCanvas::TCanvas(QPainter* painter, int pixelsPerInch)
    : painter_(painter), pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : kScreenPixelsPerInch) {
  font_.setPixelsPerInch(pixelsPerInch_);
  font_.setSize(9);
  font_.setColor(clWindowText);
  if (painter_) painter_->setRenderHint(QPainter::Antialiasing, false);
}

// Frees any states pushed by SaveState that RestoreState never popped.
TCanvas::~TCanvas() {
  for (Saved* s : saved_) delete s;
}

// Assigning through assign converts the height into the canvas's resolution instead of copying the
// other font's pixels.
void TCanvas::setFont(const TFont& font) { font_.assign(font); }

// The cache is keyed on equality with font_, so any change to name, height, style, colour or
// resolution rebuilds it. A font at another resolution is first converted through a temporary at
// the canvas's resolution. Each rebuild marks the metrics stale, which is why every metrics reader
// calls this first.
QFont TCanvas::qfont() const {
  if (cacheValid_ && cachedFor_ == font_) return cachedFont_;
  TFont f = font_;
  if (f.pixelsPerInch() != pixelsPerInch_) {
    TFont g;
    g.setPixelsPerInch(pixelsPerInch_);
    g.assign(f);
    f = g;
  }
  cachedFor_ = font_;
  cachedFont_ = EngineSizedFont(f.toQFont(), &cachedScale_);
  cacheValid_ = true;
  metricsValid_ = false;
  return cachedFont_;
}

// Calling qfont() first makes sure cachedScale_ belongs to the current font.
qreal TCanvas::fontScale() const {
  qfont();
  return cachedScale_;
}

// The metrics of the current font in device pixels, whatever size the engine measured it at.
class TCanvas::Metrics {
 public:
  // Every measure is multiplied by the engine scale, so a font measured at the engine's limit
  // reports sizes for its real pixel size.
  Metrics(const QFont& font, qreal scale) : fm_(font), s_(scale) {}
  qreal horizontalAdvance(const QString& text) const { return fm_.horizontalAdvance(text) * s_; }
  qreal ascent() const { return fm_.ascent() * s_; }
  qreal descent() const { return fm_.descent() * s_; }
  qreal leading() const { return fm_.leading() * s_; }
  qreal averageCharWidth() const { return fm_.averageCharWidth() * s_; }
  qreal maxWidth() const { return fm_.maxWidth() * s_; }
  qreal underlinePos() const { return fm_.underlinePos() * s_; }
  qreal lineWidth() const { return fm_.lineWidth() * s_; }

 private:
  QFontMetricsF fm_;
  qreal s_;
};

TCanvas::Metrics TCanvas::metrics() const {
  const QFont f = qfont();
  return Metrics(f, cachedScale_);
}

// The QPen is rebuilt only when colour, width or style differ from the last one built. The colour
// is compared as resolved now, so a changed system colour still causes a rebuild.
void TCanvas::applyPen() {
  if (!painter_) return;
  if (pen_.style == psClear) {
    painter_->setPen(Qt::NoPen);
  } else {
    // A system colour is read as it is now: the colours may change while the program runs.
    const QColor color = ToQColor(pen_.color);
    if (!qpenValid_ || color != qpen_.color() || pen_.width != qpenFor_.width || pen_.style != qpenFor_.style) {
      QPen pen(color);
      // A width of 0 or 1 becomes Qt's cosmetic pen, which is one device pixel wide under any
      // transform.
      pen.setWidth(pen_.width <= 1 ? 0 : pen_.width);  // 0: one device pixel
      switch (pen_.style) {
        case psDash: pen.setStyle(Qt::DashLine); break;
        case psDot: pen.setStyle(Qt::DotLine); break;
        case psDashDot: pen.setStyle(Qt::DashDotLine); break;
        case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
      }
      pen.setCapStyle(Qt::FlatCap);
      pen.setJoinStyle(Qt::MiterJoin);
      qpen_ = pen;
      qpenFor_ = pen_;
      qpenValid_ = true;
    }
    // The painter takes a pen equal to its own (the very same one here) without a change.
    painter_->setPen(qpen_);
  }
  // Raster operations exist only on the raster engine. On other engines the XOR and NOT modes
  // leave the composition mode as it was.
  const bool raster = painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
  switch (pen_.mode) {
    case pmXor:
      if (raster) painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case pmNot:
      if (raster) painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
      break;
    case pmNotXor:
      if (raster) painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      break;
    // The black and white modes keep the pen's style and width and replace only its colour.
    case pmBlack:
    case pmWhite:
      painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
      if (pen_.style != psClear) {
        QPen p = painter_->pen();
        p.setColor(pen_.mode == pmBlack ? Qt::black : Qt::white);
        painter_->setPen(p);
      }
      break;
    default: painter_->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
}

// The solid style and any style not listed fall through to a solid pattern. The brush is rebuilt
// on every call; it is not cached like the pen.
void TCanvas::applyBrush() {
  if (!painter_) return;
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (brush_.style) {
    case bsClear: style = Qt::NoBrush; break;
    case bsHorizontal: style = Qt::HorPattern; break;
    case bsVertical: style = Qt::VerPattern; break;
    case bsFDiagonal: style = Qt::FDiagPattern; break;
    case bsBDiagonal: style = Qt::BDiagPattern; break;
    case bsCross: style = Qt::CrossPattern; break;
    case bsDiagCross: style = Qt::DiagCrossPattern; break;
    default: break;
  }
  painter_->setBrush(style == Qt::NoBrush ? QBrush() : QBrush(ToQColor(brush_.color), style));
}

// Text is drawn with the pen, so the painter's pen is set to the font colour here. applyPen sets
// its own pen again before any line is drawn.
void TCanvas::applyFont() {
  if (!painter_) return;
  painter_->setFont(qfont());
  painter_->setPen(ToQColor(font_.color()));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Draws text whose baseline starts at `baseline`. At a scale other than 1 the painter is moved to
// the baseline and scaled, and the text is drawn at the origin, so the engine-sized font appears
// at its real size. The world transform is put back afterwards.
void TCanvas::drawTextAt(const QPointF& baseline, const QString& text) {
  // Print jobs draw the same texts again and again: a device that takes whole texts (a PDF
  // file, the preview's page recording) keeps their shaping.
  // A font drawn at the size the font engine takes is scaled up to its own size.
  const qreal scale = fontScale();
  const QTransform before = painter_->worldTransform();
  QPointF at = baseline;
  if (scale != 1) {
    painter_->translate(baseline);
    painter_->scale(scale, scale);
    at = QPointF();
  }
  QPaintDevice* device = painter_->device();
  // Only printer-type devices are asked whether they take whole texts. A false return from
  // drawText falls back to the ordinary drawing below.
  auto* whole = device && device->devType() == QInternal::Printer ? dynamic_cast<WholeTextDevice*>(device) : nullptr;
  if (!whole || !whole->drawText(painter_, at, text)) {
    if (scale != 1 && device && device->devType() == QInternal::Printer) {
      // A printer gets large type as outlines: the programs that render a job differ in the
      // largest letter they draw (one leaves letters above some 1,400 points blank).
      QPainterPath outline;
      // The outline is filled with the current pen colour, which applyFont has set to the font
      // colour.
      outline.addText(at, painter_->font(), text);
      painter_->fillPath(outline, painter_->pen().color());
    } else {
      painter_->drawText(at, text);
    }
  }
  if (scale != 1) painter_->setWorldTransform(before);
}

// Fills with the brush only: a clear brush or an empty rectangle draws nothing, and the pen is not
// used.
void TCanvas::FillRect(const QRect& r) {
  if (!painter_ || brush_.style == bsClear || r.isEmpty()) return;
  applyBrush();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->fillRect(r, painter_->brush());
}

// A one-pixel frame in the brush colour, inside r. QRect's right() and bottom() are inclusive, so
// for QRect(0, 0, 10, 5) the bottom line lies on y 4 and the right line on x 9.
void TCanvas::FrameRect(const QRect& r) {
  if (!painter_ || r.isEmpty()) return;
  const QColor c = ToQColor(brush_.color);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  painter_->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  painter_->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
  painter_->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

// The fill covers all of r. With a thin pen, the outline rectangle is shrunk by one pixel because
// a cosmetic drawRect covers width + 1 pixels; drawRect(0, 0, 9, 4) covers x 0..9 for a 10-wide r.
void TCanvas::Rectangle(const QRect& r) {
  if (!painter_ || r.isEmpty()) return;
  if (brush_.style != bsClear) {
    applyBrush();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(r, painter_->brush());
  }
  if (pen_.style == psClear) return;
  applyPen();
  painter_->setBrush(Qt::NoBrush);
  if (pen_.width <= 1) {
    painter_->drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    // A wide pen is centred on the outline, as the platform draws it.
    const int half = pen_.width / 2;
    painter_->drawRect(r.adjusted(half, half, -1 - (pen_.width - 1 - half), -1 - (pen_.width - 1 - half)));
  }
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The rectangle is shrunk by one pixel, as in Rectangle, so the ellipse stays within r's exclusive
// right and bottom edges.
void TCanvas::Ellipse(const QRect& r) {
  if (!painter_ || r.isEmpty()) return;
  applyPen();
  applyBrush();
  painter_->drawEllipse(r.adjusted(0, 0, -1, -1));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// cornerWidth and cornerHeight are the corner ellipse's diameters; Qt takes radii, so they are
// halved.
void TCanvas::RoundRect(const QRect& r, int cornerWidth, int cornerHeight) {
  if (!painter_ || r.isEmpty()) return;
  applyPen();
  applyBrush();
  painter_->drawRoundedRect(r.adjusted(0, 0, -1, -1), cornerWidth / 2.0, cornerHeight / 2.0);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// resolvePen runs first so the advance of a pending TextOut is applied before from is read. The
// pen moves to (x, y) even when nothing is drawn: no painter, a clear pen, or a zero-length
// segment.
void TCanvas::LineTo(int x, int y) {
  resolvePen();
  const QPoint from = penPos_;
  const QPoint to(x, y);
  penPos_ = to;
  if (!painter_ || pen_.style == psClear || from == to) return;
  applyPen();
  // The end point belongs to the next segment: a flat-capped one-pixel line leaves it out.
  painter_->drawLine(from, to);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Draws each segment through LineTo, then puts the pen position back where it was before the call.
void TCanvas::Polyline(const QVector<QPoint>& points) {
  if (points.isEmpty()) return;
  const QPoint keep = penPos();
  MoveTo(points[0].x(), points[0].y());
  for (int i = 1; i < points.size(); ++i) LineTo(points[i].x(), points[i].y());
  penPos_ = keep;
}

// Fewer than two points draw nothing. The polygon is closed, filled with the brush, and leaves the
// pen position alone.
void TCanvas::Polygon(const QVector<QPoint>& points) {
  if (!painter_ || points.size() < 2) return;
  applyPen();
  applyBrush();
  painter_->drawPolygon(points.constData(), int(points.size()));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// On the raster engine the dots are XORed in white, so drawing the same rectangle twice removes
// them. On other engines they are plain black. save/restore keeps these settings out of the
// caller's painter state.
void TCanvas::DrawFocusRect(const QRect& r) {
  if (!painter_ || r.isEmpty()) return;
  const bool raster = painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
  painter_->save();
  painter_->setBrush(Qt::NoBrush);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  if (raster) {
    painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_->setPen(QPen(Qt::white, 0));
  } else {
    painter_->setPen(QPen(Qt::black, 0));
  }
  // Every other pixel along the frame, starting at the top-left corner.
  QVector<QPoint> dots;
  // The counter runs on across all four sides, so the alternation continues around the corners
  // instead of restarting on each side.
  int n = 0;
  auto dot = [&](int x, int y) {
    if ((n++ & 1) == 0) dots.append(QPoint(x, y));
  };
  // Each side stops before its end point, which is where the next side starts. A 4x3 rectangle at
  // (0, 0) walks 10 pixels and gets dots at the even ones, 5 in all.
  for (int x = r.left(); x < r.right(); ++x) dot(x, r.top());
  for (int y = r.top(); y < r.bottom(); ++y) dot(r.right(), y);
  for (int x = r.right(); x > r.left(); --x) dot(x, r.bottom());
  for (int y = r.bottom(); y > r.top(); --y) dot(r.left(), y);
  // For a 1x1 rectangle every loop above is empty, and this dot gives it its single pixel.
  if (r.width() == 1 || r.height() == 1) dot(r.right(), r.bottom());
  painter_->drawPoints(dots.constData(), int(dots.size()));
  painter_->restore();
}

// Draws the image at its own size with its top-left corner at (x, y).
void TCanvas::Draw(int x, int y, const QImage& image) {
  if (!painter_ || image.isNull()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(QPoint(x, y), image);
}

// Scales the image to fill r.
void TCanvas::StretchDraw(const QRect& r, const QImage& image) {
  if (!painter_ || image.isNull() || r.isEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(r, image);
}

// ---------------------------------------------------------------------------------------
// Text

int TCanvas::TextWidth(const QString& text) const {
  return qRound(metrics().horizontalAdvance(text));
}

// The text is ignored: every text is one line of the font's full height, ascent plus descent.
int TCanvas::TextHeight(const QString&) const { return GetTextMetrics().tmHeight; }

QSize TCanvas::TextExtent(const QString& text) const { return QSize(TextWidth(text), TextHeight(text)); }

int TCanvas::FontAscent() const { return GetTextMetrics().tmAscent; }
int TCanvas::FontDescent() const { return GetTextMetrics().tmDescent; }
int TCanvas::FontExternalLeading() const { return GetTextMetrics().tmExternalLeading; }
int TCanvas::FontAverageCharWidth() const { return GetTextMetrics().tmAveCharWidth; }

// qfont() runs before the metricsValid_ test because rebuilding the font cache clears that flag.
// For em-box faces the metrics come from the em alone; at em 16 they are ascent qRound(14.08) =
// 14, descent 2, average width 8, maximum width 16 and height 16. External leading is not set on
// that path.
TTextMetric TCanvas::GetTextMetrics() const {
  const QFont f = qfont();
  if (metricsValid_) return metrics_;
  const Metrics fm = metrics();
  TTextMetric tm;
  const int em = qRound(f.pixelSize() * cachedScale_);
  if (IsEmBoxFace(f)) {
    tm.tmAscent = qRound(em * 0.88);
    tm.tmDescent = em - tm.tmAscent;
    tm.tmAveCharWidth = qMax(1, qRound(em / 2.0));
    tm.tmMaxCharWidth = em;
  } else {
    tm.tmAscent = qRound(fm.ascent());
    tm.tmDescent = qRound(fm.descent());
    tm.tmExternalLeading = qMax(0, qRound(fm.leading()));
    tm.tmAveCharWidth = qRound(fm.averageCharWidth());
    tm.tmMaxCharWidth = qRound(fm.maxWidth());
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // Internal leading is what the line height has above the em. It is never negative, and it is 0
  // for em-box faces.
  tm.tmInternalLeading = qMax(0, tm.tmHeight - em);
  metrics_ = tm;
  metricsValid_ = true;
  return tm;
}

// y is the top of the text, not its baseline. The background under the text is filled when the
// brush is not clear. The pen goes to (x, y) even without a painter, and the text's width is added
// later by resolvePen, using the font in effect now.
void TCanvas::TextOut(int x, int y, const QString& text) {
  if (painter_) {
    if (brush_.style != bsClear) {
      painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter_->fillRect(QRect(x, y, TextWidth(text), TextHeight(text)), ToQColor(brush_.color));
    }
    applyFont();
    drawTextAt(QPointF(x, y + FontAscent()), text);
  }
  penPos_ = QPoint(x, y);
  pendingText_ = text;
  pendingFont_ = qfont();
  pendingScale_ = cachedScale_;
  pendingWidth_ = true;
}

// Measures with the font and scale captured by TextOut, so a font changed after TextOut does not
// change the advance.
void TCanvas::resolvePen() const {
  if (!pendingWidth_) return;
  pendingWidth_ = false;
  penPos_.rx() += qRound(Metrics(pendingFont_, pendingScale_).horizontalAdvance(pendingText_));
}

// The clip is intersected with any existing clip, and the background fills all of r rather than
// just the text. x and y place the text's top-left corner. restore() undoes both the clip and the
// font settings.
void TCanvas::TextRect(const QRect& r, int x, int y, const QString& text) {
  if (!painter_) return;
  painter_->save();
  painter_->setClipRect(r, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  if (brush_.style != bsClear) {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(r, ToQColor(brush_.color));
  }
  applyFont();
  drawTextAt(QPointF(x, y + FontAscent()), text);
  painter_->restore();
}

namespace {

// Characters a line may break before or after: the Chinese, Japanese and Korean scripts and
// the full-width forms, which are written without spaces between words.
bool IsWide(QChar c) {
  const ushort u = c.unicode();
  return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
         (u >= 0xFFE0 && u <= 0xFFE6);
}

// Punctuation that closes a phrase and may not begin a line.
bool IsClosingPunct(QChar c) {
  static const QString closing = QString::fromUtf8("，。、；：？！）》」』】〉”’…·,.;:?!)]}%");
  return closing.contains(c);
}

// A piece of a paragraph between break opportunities.
struct Unit {
  int start;
  int length;
  bool space;
};

// Splits a paragraph into runs of spaces, single wide characters, and runs of other non-space
// characters, keeping surrogate pairs together. Closing punctuation is then appended to the unit
// before it when it, or the character before it, is wide. So two wide characters followed by a
// wide full stop give two units, the second holding the stop.
QVector<Unit> SplitUnits(const QString& s) {
  QVector<Unit> units;
  int i = 0;
  const int n = int(s.size());
  while (i < n) {
    const int start = i;
    if (s[i] == QLatin1Char(' ')) {
      while (i < n && s[i] == QLatin1Char(' ')) ++i;
      units.append({start, i - start, true});
      continue;
    }
    if (IsWide(s[i])) {
      ++i;
    } else {
      while (i < n && s[i] != QLatin1Char(' ') && !IsWide(s[i])) {
        // The low half of a surrogate pair is stepped over with its high half, so a supplementary
        // character is never split between units.
        if (s[i].isHighSurrogate() && i + 1 < n) ++i;
        ++i;
      }
    }
    // Closing punctuation stays with what it closes.
    while (i < n && IsClosingPunct(s[i]) && (IsWide(s[i]) || IsWide(s[i - 1]))) ++i;
    units.append({start, i - start, false});
  }
  return units;
}

}  // namespace

// Lays text out into lines for DrawText and WrapText. It removes prefix marks, splits paragraphs,
// then wraps, truncates or breaks words according to the flags. Each line records its text, its
// measured width and the index of any underlined character.
TCanvas::Layout TCanvas::layoutText(const QString& input, int width, unsigned flags) const {
  const Metrics fm = metrics();
  Layout layout;
  const TTextMetric tm = GetTextMetrics();
  layout.ascent = tm.tmAscent;
  layout.lineHeight = tm.tmHeight;
  // External leading is added only when DT_EXTERNALLEADING is set. DrawText steps through lines by
  // this height.
  if (flags & DT_EXTERNALLEADING) layout.lineHeight += tm.tmExternalLeading;
  // Tab stops are 8 average character widths apart, and at least 8 pixels. An average width of 7
  // gives stops every 56 pixels.
  const qreal tabWidth = 8 * qMax(1, tm.tmAveCharWidth);
  const bool expandTabs = flags & DT_EXPANDTABS;

  // Prefix processing: "&&" is "&", "&x" underlines x.
  QString text;
  int underline = -1;
  if (flags & DT_NOPREFIX) {
    text = input;
  } else {
    text.reserve(input.size());
    // "&&" gives one "&", and "&x" drops the mark and underlines x. A lone "&" at the end is
    // dropped. When several characters are marked, only the last one stays underlined.
    for (int i = 0; i < input.size(); ++i) {
      if (input[i] == QLatin1Char('&')) {
        if (i + 1 < input.size() && input[i + 1] == QLatin1Char('&')) {
          text += QLatin1Char('&');
          ++i;
        } else if (i + 1 < input.size()) {
          underline = int(text.size());
        }
        continue;
      }
      text += input[i];
    }
  }
  // Without DT_EXPANDTABS the tabs are removed before measuring, so they take no width.
  if (!expandTabs) text.remove(QLatin1Char('\t'));

  auto measure = [&](const QString& s) -> qreal {
    if (!expandTabs || !s.contains(QLatin1Char('\t'))) return fm.horizontalAdvance(s);
    qreal x = 0;
    const QStringList parts = s.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
      // A tab moves x to the next multiple of tabWidth. With stops 56 apart, x 30 moves to 56 and
      // x 56 moves to 112.
      if (i > 0) x = (std::floor(x / tabWidth) + 1) * tabWidth;
      x += fm.horizontalAdvance(parts[i]);
    }
    return x;
  };
  // Widths are rounded before comparing, so a line measuring 100.4 fits a width of 100.
  auto fits = [&](const QString& s) { return qRound(measure(s)) <= width; };
  auto ellipsize = [&](const QString& s) -> QString {
    // Text that already fits is returned unchanged. Otherwise CutWithDots is given the fits test
    // to pick the shortened form.
    return fits(s) ? s : CutWithDots(s, s.size(), fits);
  };

  // Paragraphs.
  QVector<QPair<int, QString>> paragraphs;  // start offset in text, text
  // A single line drops its CR and LF characters, so the underline index moves back by the number
  // removed before it. In "a\nb&c" the text is "a\nbc" with the underline at 3; one break precedes
  // it, so the index becomes 2, the "c" of "abc".
  if (flags & DT_SINGLELINE) {
    QString one = text;
    one.remove(QLatin1Char('\r'));
    one.remove(QLatin1Char('\n'));
    // The underline index may move when line ends are removed.
    if (underline >= 0) {
      int removed = 0;
      for (int i = 0; i < underline && i < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) ++removed;
      underline -= removed;
    }
    paragraphs.append({0, one});
  } else {
    int start = 0;
    // CR, LF and a CR LF pair each end a paragraph. "a\r\nb" gives "a" and "b". A trailing break
    // gives an empty last paragraph, so "a\n" lays out as two lines.
    for (int i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
        paragraphs.append({start, text.mid(start, i - start)});
        if (i < text.size() && text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
          ++i;
        start = i + 1;
      }
    }
  }

  auto addLine = [&](int offset, const QString& s) {
    Line line;
    line.text = s;
    // Paragraph offsets are offsets in text, so the underline lands on the one line whose span
    // contains it.
    if (underline >= offset && underline < offset + s.size()) line.underline = underline - offset;
    line.width = measure(s);
    layout.maxWidth = qMax(layout.maxWidth, line.width);
    layout.lines.append(line);
  };

  const bool wordBreak = (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE);
  for (const auto& [offset, para] : paragraphs) {
    if (!wordBreak) {
      addLine(offset, (flags & DT_END_ELLIPSIS) ? ellipsize(para) : para);
      continue;
    }
    const QVector<Unit> units = SplitUnits(para);
    if (units.isEmpty()) {
      addLine(offset, QString());
      continue;
    }
    // Nothing is pending while lineStart is -1. lineEnd stops at the last non-space unit, so
    // spaces at the end of a line are never kept.
    int lineStart = -1;  // offset in para of the current line's first character
    int lineEnd = 0;     // end of the current line's last non-space unit
    auto flush = [&] {
      if (lineStart >= 0) addLine(offset + lineStart, para.mid(lineStart, lineEnd - lineStart));
      lineStart = -1;
    };
    for (int u = 0; u < units.size(); ++u) {
      const Unit& unit = units[u];
      if (unit.space) {
        // Only the spaces at the very start of a paragraph begin a line. Spaces elsewhere either
        // join the line through the span measured below or vanish at a break.
        if (lineStart < 0 && u == 0) {  // leading spaces of a paragraph are kept
          lineStart = 0;
          lineEnd = unit.length;
        }
        continue;
      }
      const int unitEnd = unit.start + unit.length;
      // The span measured includes the spaces between the line's start and this unit, so the line
      // grows only while everything up to the unit still fits.
      if (lineStart >= 0 && fits(para.mid(lineStart, unitEnd - lineStart))) {
        lineEnd = unitEnd;
        continue;
      }
      flush();
      // The unit begins a new line.
      QString word = para.mid(unit.start, unit.length);
      if (fits(word)) {
        lineStart = unit.start;
        lineEnd = unitEnd;
      } else if (flags & DT_END_ELLIPSIS) {
        addLine(offset + unit.start, ellipsize(word));
      } else if (flags & DT_EDITCONTROL) {
        // Break the word between characters: as many as fit, at least one.
        int pos = unit.start;
        // Breaks the word between characters, taking as many as fit and always at least one. If 3
        // characters fit, an 8-character word gives lines of 3 and 3. The last 2 stay pending as
        // the current line, so following units can join them.
        while (pos < unitEnd) {
          int take = 1;
          if (para[pos].isHighSurrogate() && pos + 1 < unitEnd) take = 2;
          while (pos + take < unitEnd) {
            int next = take + ((para[pos + take].isHighSurrogate() && pos + take + 1 < unitEnd) ? 2 : 1);
            if (!fits(para.mid(pos, next))) break;
            take = next;
          }
          if (pos + take < unitEnd) {
            addLine(offset + pos, para.mid(pos, take));
          } else {
            lineStart = pos;
            lineEnd = unitEnd;
          }
          pos += take;
        }
      } else {
        // Without ellipsis or character breaking, an overlong unit takes its own line whole and
        // runs past width.
        addLine(offset + unit.start, word);  // stays whole and overflows
      }
    }
    flush();
  }
  return layout;
}

// Returns the wrapped lines' text with prefix marks removed. The underline positions are dropped.
QStringList TCanvas::WrapText(const QString& text, int width, unsigned flags) const {
  QStringList out;
  for (const Line& line : layoutText(text, width, flags).lines) out << line.text;
  return out;
}

void TCanvas::drawLineText(const Line& line, int x, int y, unsigned flags) {
  const Metrics fm = metrics();
  const int baseline = y + FontAscent();
  if ((flags & DT_EXPANDTABS) && line.text.contains(QLatin1Char('\t'))) {
    // Tab stops are worked out the same way as in layoutText, so the drawn text lines up with the
    // measured width.
    const qreal tabWidth = 8 * qMax(1, FontAverageCharWidth());
    qreal pos = 0;
    const QStringList parts = line.text.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) pos = (std::floor(pos / tabWidth) + 1) * tabWidth;
      drawTextAt(QPointF(x + pos, baseline), parts[i]);
      pos += fm.horizontalAdvance(parts[i]);
    }
  } else {
    drawTextAt(QPointF(x, baseline), line.text);
  }
  // The underline spans the marked character's advance. It lies at least one pixel below the
  // baseline, is at least one pixel thick, and is drawn in the font colour.
  if (line.underline >= 0 && line.underline < line.text.size()) {
    const qreal from = fm.horizontalAdvance(line.text.left(line.underline));
    const qreal to = fm.horizontalAdvance(line.text.left(line.underline + 1));
    const int uy = baseline + qMax(1, qRound(fm.underlinePos()));
    painter_->fillRect(QRectF(x + from, uy, qMax<qreal>(1, to - from), qMax(1, qRound(fm.lineWidth()))),
                       ToQColor(font_.color()));
  }
}

// Empty text draws nothing and returns 0; with DT_CALCRECT it also collapses rect to zero size at
// its top-left. The layout wraps at rect's width, and the line height is truncated to whole
// pixels.
int TCanvas::DrawText(const QString& text, QRect& rect, unsigned flags) {
  if (text.isEmpty()) {
    if (flags & DT_CALCRECT) rect = QRect(rect.topLeft(), QSize(0, 0));
    return 0;
  }
  const Layout layout = layoutText(text, rect.width(), flags);
  const int lineHeight = int(layout.lineHeight);
  const int height = lineHeight * int(layout.lines.size());
  // With DT_CALCRECT nothing is drawn. rect keeps its top-left corner and takes the widest line's
  // width and the total height of the lines.
  if (flags & DT_CALCRECT) {
    int width = qRound(layout.maxWidth);
    rect.setWidth(width);
    rect.setHeight(height);
    return height;
  }
  int top = rect.top();
  const bool single = flags & DT_SINGLELINE;
  // Vertical placement applies only to single lines. In a 30-pixel-high rect with 16-pixel lines,
  // DT_VCENTER puts the top 7 pixels down, and the result is 7 + 16 = 23: the distance from the
  // rect's top to the text's bottom.
  if (single && (flags & DT_VCENTER))
    top = rect.top() + (rect.height() - lineHeight) / 2;
  else if (single && (flags & DT_BOTTOM))
    top = rect.bottom() + 1 - lineHeight;
  const int result = (single && (flags & (DT_VCENTER | DT_BOTTOM))) ? top - rect.top() + height : height;
  if (!painter_) return result;

  painter_->save();
  // The clip is intersected with any existing clip unless DT_NOCLIP is set. restore() removes it
  // afterwards.
  if (!(flags & DT_NOCLIP))
    painter_->setClipRect(rect, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  applyFont();
  int y = top;
  for (const Line& line : layout.lines) {
    // In edit-control mode, drawing stops at the first line that would cross rect's bottom. The
    // first line is always drawn.
    if ((flags & DT_EDITCONTROL) && y != top && y + lineHeight > rect.bottom() + 1) break;
    const int w = qRound(line.width);
    int x = rect.left();
    // Each line is aligned by its own width, so centred or right-aligned lines of different
    // lengths each sit on their own position.
    if (flags & DT_CENTER)
      x = rect.left() + (rect.width() - w) / 2;
    else if (flags & DT_RIGHT)
      x = rect.right() + 1 - w;
    // The background is filled only behind each line's text, not across the whole rectangle.
    if (brush_.style != bsClear && w > 0)
      painter_->fillRect(QRect(x, y, w, lineHeight), ToQColor(brush_.color));
    drawLineText(line, x, y, flags);
    y += lineHeight;
  }
  painter_->restore();
  return result;
}

// ---------------------------------------------------------------------------------------
// Edges and frame controls

void TCanvas::edgeLine(int x1, int y1, int x2, int y2, TColor color) {
  // A horizontal or vertical run of pixels from (x1, y1) to (x2, y2), both included.
  painter_->fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))), ToQColor(color));
}

// Rings are drawn outer first, and each shrinks r by one pixel on the sides named in flags.
// BF_ADJUST hands back the inner rectangle, and BF_MIDDLE fills it. Without a painter the rings
// are only measured, so BF_ADJUST still shrinks rect. The return is always true.
bool TCanvas::DrawEdge(QRect& rect, unsigned edge, unsigned flags) {
  QRect r = rect;
  const bool mono = flags & BF_MONO;
  const bool flat = flags & BF_FLAT;
  if (painter_) painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);

  // One ring of the edge: top-left in `light`, bottom-right in `dark`.
  auto ring = [&](TColor topLeft, TColor bottomRight) {
    // Once r is used up, any further rings neither draw nor shrink it.
    if (r.width() <= 0 || r.height() <= 0) return;
    if (painter_) {
      if (flags & BF_TOP) edgeLine(r.left(), r.top(), r.right(), r.top(), topLeft);
      if (flags & BF_LEFT) edgeLine(r.left(), r.top(), r.left(), r.bottom(), topLeft);
      if (flags & BF_BOTTOM) edgeLine(r.left(), r.bottom(), r.right(), r.bottom(), bottomRight);
      if (flags & BF_RIGHT) edgeLine(r.right(), r.top(), r.right(), r.bottom(), bottomRight);
    }
    if (flags & BF_LEFT) r.setLeft(r.left() + 1);
    if (flags & BF_TOP) r.setTop(r.top() + 1);
    if (flags & BF_RIGHT) r.setRight(r.right() - 1);
    if (flags & BF_BOTTOM) r.setBottom(r.bottom() - 1);
  };

  const unsigned outer = edge & BDR_OUTER;
  const unsigned inner = edge & BDR_INNER;
  if (mono) {
    if (outer) ring(clWindowFrame, clWindowFrame);
    if (inner) ring(clWindow, clWindow);
  } else if (flat) {
    if (outer) ring(clBtnShadow, clBtnShadow);
    if (inner) ring(clBtnFace, clBtnFace);
  } else {
    // In the 3D style, raised is checked before sunken for each ring, so a ring flagged both ways
    // is drawn raised.
    if (outer & BDR_RAISEDOUTER)
      ring(cl3DLight, cl3DDkShadow);
    else if (outer & BDR_SUNKENOUTER)
      ring(clBtnShadow, clBtnHighlight);
    if (inner & BDR_RAISEDINNER)
      ring(clBtnHighlight, clBtnShadow);
    else if (inner & BDR_SUNKENINNER)
      ring(cl3DDkShadow, cl3DLight);
  }
  if ((flags & BF_MIDDLE) && painter_ && r.width() > 0 && r.height() > 0)
    painter_->fillRect(r, ToQColor(mono ? clWindow : clBtnFace));
  if (flags & BF_ADJUST) rect = r;
  return true;
}

namespace {

// The check mark of a check box: 7 columns, each a run of 3 pixels.
constexpr int kCheckRunTop[7] = {2, 3, 4, 3, 2, 1, 0};

}  // namespace

// Without a painter nothing is drawn, and the return only says whether the type is one this
// function draws. Only push buttons, check boxes and scroll arrows are handled; any other type or
// kind returns false.
bool TCanvas::DrawFrameControl(const QRect& rect, unsigned type, unsigned state) {
  if (!painter_) return type == DFC_BUTTON || type == DFC_SCROLL;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const bool inactive = state & DFCS_INACTIVE;
  const bool pushed = state & DFCS_PUSHED;
  const bool flat = state & DFCS_FLAT;
  const bool mono = state & DFCS_MONO;

  // The low five bits of state select the button kind; the other bits are the DFCS modifiers read
  // above.
  if (type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH) {
    QRect r = rect;
    if (flat || mono)
      DrawEdge(r, pushed ? BDR_SUNKENOUTER : BDR_RAISEDOUTER, BF_RECT | BF_MIDDLE | (mono ? BF_MONO : BF_FLAT));
    else if (pushed)
      DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    else
      DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    return true;
  }

  if (type == DFC_BUTTON && ((state & 0x1F) == DFCS_BUTTONCHECK || (state & 0x1F) == DFCS_BUTTON3STATE)) {
    // The box fills the largest square the rectangle holds, centred: 13 pixels on the screen, as
    // large as a printed cell asks at the printer's resolution. Its mark grows with it.
    const int size = qMin(rect.width(), rect.height());
    QRect box(rect.left() + (rect.width() - size) / 2, rect.top() + (rect.height() - size) / 2, size, size);
    // A three-state box that is checked shows as grayed: a face-coloured inside and a gray mark.
    const bool grayed = (state & 0x1F) == DFCS_BUTTON3STATE && (state & DFCS_CHECKED);
    QRect inside = box;
    if (mono)
      DrawEdge(inside, BDR_SUNKENOUTER, BF_RECT | BF_MONO | BF_ADJUST);
    else if (flat)
      DrawEdge(inside, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    else
      DrawEdge(inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    painter_->fillRect(inside, ToQColor((inactive || pushed || grayed) ? clBtnFace : clWindow));
    if (state & DFCS_CHECKED) {
      const QColor mark = ToQColor((inactive || grayed) ? clGrayText : clWindowText);
      // One pixel of the 13-pixel box's mark is `unit` pixels of this box (1 on the screen).
      const int unit = qMax(1, size / kCheckGlyphSize);
      const int left = inside.left() + (inside.width() - 7 * unit) / 2;
      const int top = inside.top() + (inside.height() - 7 * unit) / 2;
      for (int i = 0; i < 7; ++i)
        painter_->fillRect(QRect(left + i * unit, top + kCheckRunTop[i] * unit, unit, 3 * unit), mark);
    }
    return true;
  }

  if (type == DFC_SCROLL) {
    const unsigned kind = state & 0xF;
    // The low four bits select the arrow. Kinds beyond the right arrow are refused, except the
    // combo box's drop-down arrow.
    if (kind > DFCS_SCROLLRIGHT && kind != DFCS_SCROLLCOMBOBOX) return false;
    QRect r = rect;
    if (flat || mono)
      DrawEdge(r, BDR_RAISEDOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST | (mono ? BF_MONO : BF_FLAT));
    else if (pushed)
      DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_FLAT);
    else
      DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    // A triangle whose base is 2 * half + 1 pixels, centred; pushed arrows move one pixel.
    const int half = qMax(1, (qMin(rect.width(), rect.height()) - 4) / 4);
    int cx = rect.left() + rect.width() / 2;
    int cy = rect.top() + rect.height() / 2;
    if (pushed && !flat) {
      ++cx;
      ++cy;
    }
    auto arrow = [&](int ox, int oy, TColor color) {
      const QColor c = ToQColor(color);
      // Row i is 2i + 1 pixels wide. For an up arrow with half 3, the rows run from cy - 1 to cy +
      // 2 with widths 1, 3, 5 and 7, so the tip is at the top.
      for (int i = 0; i <= half; ++i) {
        switch (kind) {
          case DFCS_SCROLLUP:
            painter_->fillRect(QRect(ox + cx - i, oy + cy - half / 2 + i, 2 * i + 1, 1), c);
            break;
          case DFCS_SCROLLLEFT:
            painter_->fillRect(QRect(ox + cx - half / 2 + i, oy + cy - i, 1, 2 * i + 1), c);
            break;
          case DFCS_SCROLLRIGHT:
            painter_->fillRect(QRect(ox + cx + half / 2 - i, oy + cy - i, 1, 2 * i + 1), c);
            break;
          default:  // down and the combo box's drop-down arrow
            painter_->fillRect(QRect(ox + cx - i, oy + cy + half / 2 - i, 2 * i + 1, 1), c);
            break;
        }
      }
    };
    // An inactive arrow is embossed: a highlight copy one pixel down and right, with the gray
    // arrow drawn over it.
    if (inactive) {
      arrow(1, 1, clBtnHighlight);
      arrow(0, 0, clGrayText);
    } else {
      arrow(0, 0, clBtnText);
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Clipping and state

void TCanvas::SetClipRect(const QRect& r) {
  // Replaces any existing clip rather than intersecting with it.
  if (painter_) painter_->setClipRect(r);
}

void TCanvas::IntersectClipRect(const QRect& r) {
  if (painter_) painter_->setClipRect(r, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TCanvas::ResetClip() {
  if (painter_) painter_->setClipping(false);
}

// False when there is no painter.
bool TCanvas::HasClip() const { return painter_ && painter_->hasClipping(); }

QRect TCanvas::ClipRect() const {
  // With no clip set, the result is an empty QRect rather than the whole device.
  if (!HasClip()) return QRect();
  return painter_->clipBoundingRect().toAlignedRect();
}

void TCanvas::SaveState() {
  // The painter is saved along with the canvas state, so clips and transforms set after this call
  // are undone by RestoreState too.
  saved_.append(new Saved{font_, pen_, brush_, penPos()});
  if (painter_) painter_->save();
}

void TCanvas::RestoreState() {
  // A RestoreState without a matching SaveState changes nothing, on the canvas or the painter.
  if (saved_.isEmpty()) return;
  Saved* s = saved_.takeLast();
  font_ = s->font;
  pen_ = s->pen;
  brush_ = s->brush;
  penPos_ = s->penPos;
  // The restored position replaces any advance still pending from a TextOut after the save.
  pendingWidth_ = false;
  delete s;
  if (painter_) painter_->restore();
}
