/*
 * Maps each view's design geometry to device pixels and paints frames, fills and the band,
 * sub-report, picture and line views, along with TfrPicture's storage. ScaleForDraw saves the
 * unscaled geometry, overwrites the fields with scaled values and computes DrawRect, and
 * RestoreScale puts the saved values back. The picture, sub-report and line painters call
 * AlignInBand, ScaleForDraw, their drawing and RestoreScale in that order. Frame sides are the
 * FrameTyp bits 1 right, 2 bottom, 4 left and 8 top.
 */
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

#include "report/FR_Class.h"
#include "report/FR_Jpeg.h"
#include "report/FR_Utils.h"

// Drawing of the view base (device mapping, fill, frame lines, clip region, alignment inside the
// band) and the painting of the band, sub-report, picture and line views.

namespace {
// Nearest whole number, halves to the even neighbour.
int rnd(double x) { return int(std::nearbyint(x)); }
}  // namespace

// Must be paired with RestoreScale. A second call without it would save already scaled values and
// scale them again.
void TfrView::ScaleForDraw() {
  SavedGeometry = {Left, Top, Width, Height, GapX, GapY, FrameWidth};
  // Outside build mode, any scale and offset are discarded and drawing happens at 1:1.
  if (!BuildMode()) {
    ScaleX = ScaleY = 1.0;
    OffsetX = OffsetY = 0;
  }
  // Scaled also fills DrawRect, the frame-inset rectangle that fills and pictures use.
  const Geometry s = Scaled(SavedGeometry, ScaleX, ScaleY, OffsetX, OffsetY, DrawRect);
  Left = s.left;
  Top = s.top;
  Width = s.width;
  Height = s.height;
  FrameWidth = s.frameWidth;
  GapX = s.gapX;
  GapY = s.gapY;
}

// Right and bottom edges are rounded from the unscaled far edge, not from scaled left plus scaled
// width, so rounding does not widen or narrow a view. With sx 2, left 10 and width 5, right is
// rnd(30) plus the offset.
TfrView::Geometry TfrView::Scaled(const Geometry& g, double sx, double sy, int ox, int oy, QRect& drawRect) const {
  Geometry s;
  s.left = rnd(g.left * sx) + ox;
  s.top = rnd(g.top * sy) + oy;
  s.width = rnd(sx * g.width);
  s.height = rnd(sy * g.height);
  const double w = g.frameWidth;
  s.frameWidth = sx * w;
  // a and b are half the scaled frame width; e and f are the inner half. With sx 2 and width 1, a
  // is rnd(1) = 1 and e is rnd(0.5) = 0.
  const int a = rnd(sx * w / 2), b = rnd(sy * w / 2);
  const int e = rnd((sx * w - 1) / 2), f = rnd((sy * w - 1) / 2);
  s.gapX = rnd(sx * g.gapX) + a;
  s.gapY = rnd(sy * g.gapY) + b / 2;
  // DrawRect moves inward only on the sides that have a frame.
  int l = s.left + ((FrameTyp & 4) ? e : 0);
  int t = s.top + ((FrameTyp & 8) ? f : 0);
  int r = rnd((g.left + g.width) * sx + ox) - ((FrameTyp & 1) ? a : 0);
  int bt = rnd((g.top + g.height) * sy + oy) - ((FrameTyp & 2) ? b : 0);
  // The right and bottom edges of DrawRect are made exclusive by adding 1.
  drawRect = RectLTRB(l, t, r + 1, bt + 1);
  return s;
}

// Puts back every field that ScaleForDraw overwrote; FrameTyp and other fields are not part of the
// saved set.
void TfrView::RestoreScale() {
  Left = SavedGeometry.left;
  Top = SavedGeometry.top;
  Width = SavedGeometry.width;
  Height = SavedGeometry.height;
  FrameWidth = SavedGeometry.frameWidth;
  GapX = SavedGeometry.gapX;
  GapY = SavedGeometry.gapY;
}

void TfrView::PaintFill() {
  if (FirstPassRunning() || !Canvas) return;
  Canvas->brush().style = bsSolid;
  // Outside build mode, a view without fill is painted white.
  Canvas->brush().color = FillColor == kNoFill ? clWhite : FillColor;
  // In build mode an unfilled view is skipped, and the fill covers the whole scaled box rather
  // than the frame-inset DrawRect.
  if (BuildMode()) {
    if (FillColor == kNoFill) return;
    const Geometry& g = SavedGeometry;
    Canvas->FillRect(RectLTRB(Left, Top, rnd((g.left + g.width) * ScaleX + OffsetX),
                              rnd((g.top + g.height) * ScaleY + OffsetY)));
  } else {
    Canvas->FillRect(DrawRect);
  }
}

// Draws one frame side as a vertical line when the x values match, horizontal otherwise, in the
// style set by PaintBorder.
void TfrView::drawFrameLine(int x1, int y1, int x2, int y2) {
  TPen& pen = Canvas->pen();
  const bool vertical = x1 == x2;
  // Styled pens are drawn as a series of 1-pixel strokes offset across the width; a width of 3
  // gives offsets -1, 0 and 1. The pen width is restored afterwards.
  if (FrameStyle >= 1 && FrameStyle <= 4) {
    Canvas->brush().color = FillColor == kNoFill ? clWhite : FillColor;
    const int w = pen.width;
    pen.width = 1;
    for (int k = 0; k < w; ++k) {
      const int d = k - w / 2;
      if (vertical) {
        Canvas->MoveTo(x1 + d, y1);
        Canvas->LineTo(x2 + d, y2);
      } else {
        Canvas->MoveTo(x1, y1 + d);
        Canvas->LineTo(x2, y2 + d);
      }
    }
    pen.width = w;
  } else if (FrameStyle == 5) {
    // Style 5 draws two lines at plus and minus the rounded frame width from the middle.
    const int d = rnd(FrameWidth);
    for (int side : {-1, 1}) {
      if (vertical) {
        Canvas->MoveTo(x1 + side * d, y1);
        Canvas->LineTo(x2 + side * d, y2);
      } else {
        Canvas->MoveTo(x1, y1 + side * d);
        Canvas->LineTo(x2, y2 + side * d);
      }
    }
    // The middle line in the fill colour; without a fill the background shows there.
    if (FillColor != kNoFill) {
      const TColor c = pen.color;
      pen.color = FillColor;
      Canvas->MoveTo(x1, y1);
      Canvas->LineTo(x2, y2);
      pen.color = c;
    }
  } else {
    Canvas->MoveTo(x1, y1);
    Canvas->LineTo(x2, y2);
  }
}

// Sets the pen from the frame settings and draws each side whose FrameTyp bit is set. Styles above
// 4 keep the solid pen and get their own drawing in drawFrameLine.
void TfrView::PaintBorder() {
  if (FirstPassRunning() || !Canvas) return;
  // In build mode, a view with no frame side draws nothing at all.
  if (BuildMode() && (FrameTyp & 15) == 0) return;
  Canvas->brush().style = bsSolid;
  Canvas->pen().style = psSolid;
  // Outside build mode, eight 1-pixel black strokes mark the four corners, two 4-pixel ticks per
  // corner.
  if (!BuildMode() && Width > 0 && Height > 0) {
    Canvas->pen().color = clBlack;
    Canvas->pen().width = 1;
    const int l = Left, t = Top, r = Left + Width, b = Top + Height;
    const int strokes[8][4] = {{l, t + 3, l, t}, {l, t, l + 4, t}, {l, b - 3, l, b}, {l, b, l + 4, b},
                               {r - 3, t, r, t}, {r, t, r, t + 4}, {r - 3, b, r, b}, {r, b, r, b - 4}};
    for (const auto& s : strokes) {
      Canvas->MoveTo(s[0], s[1]);
      Canvas->LineTo(s[2], s[3]);
    }
  }
  Canvas->pen().color = FrameColor;
  Canvas->pen().width = rnd(FrameWidth);
  if (FrameStyle <= 4) Canvas->pen().style = TPenStyle(FrameStyle);
  const Geometry& g = SavedGeometry;
  // R and B are the scaled far edges computed the same way as in Scaled, so the frame meets the
  // fill.
  const int R = rnd((g.left + g.width) * ScaleX + OffsetX);
  const int B = rnd((g.top + g.height) * ScaleY + OffsetY);
  if (FrameTyp & 1) drawFrameLine(R, Top, R, B);
  if (FrameTyp & 4) drawFrameLine(Left, Top, Left, B);
  if (FrameTyp & 2) drawFrameLine(Left, B, R, B);
  if (FrameTyp & 8) drawFrameLine(Left, Top, R, Top);
  Canvas->pen().style = psSolid;
}

// Grows the view rectangle by the frame's outer half on each framed side: b on the left and top, a
// on the right and bottom. A width of 3 gives b = rnd(1.5) = 2 and a = rnd(1) = 1; style 5
// reserves room for its two outer lines.
QRect TfrView::ClipRegion(bool enlarge) {
  const double w = FrameWidth;
  int a, b;
  if (FrameStyle == 5) {
    b = rnd(w * 1.5);
    a = rnd(w + (w - 1) / 2);
  } else {
    b = rnd(w / 2);
    a = rnd((w - 1) / 2);
  }
  int l = Left - ((FrameTyp & 4) ? b : 0);
  int t = Top - ((FrameTyp & 8) ? b : 0);
  int r = Left + Width + 1 + ((FrameTyp & 1) ? a : 0);
  int bt = Top + Height + 1 + ((FrameTyp & 2) ? a : 0);
  QRect rect = RectLTRB(l, t, r, bt);
  // Enlarging adds 10 pixels on every side.
  if (enlarge) rect.adjust(-10, -10, 10, 10);
  return rect;
}

// The band view under an object in the designer: the last one whose rectangle (edges included)
// holds the object's top-left corner.
static TfrBandView* bandUnder(TfrView* v) {
  // Edges count as inside. When bands overlap, the one later in Objects wins.
  if (!v->ParentPage) return nullptr;
  TfrBandView* found = nullptr;
  for (const auto& o : v->ParentPage->Objects) {
    if (o->Typ != gtBand) continue;
    if (v->Left >= o->Left && v->Left <= o->Left + o->Width && v->Top >= o->Top && v->Top <= o->Top + o->Height)
      found = static_cast<TfrBandView*>(o.get());
  }
  return found;
}

// Canvas and CurrentView are set even when no alignment applies, so later painting relies on this
// call coming first.
void TfrView::AlignInBand(TCanvas* canvas) {
  Canvas = canvas;
  CurrentView() = this;
  // Neighbours are only views on the same Top that are themselves left- or right-aligned. The
  // nearest such view on each side is kept.
  if (BandAlign == 0 || !ParentPage) return;
  const int L = ParentPage->LeftEdge(), R = ParentPage->RightEdge();
  // Neighbours on the same row.
  TfrView* leftN = nullptr;
  TfrView* rightN = nullptr;
  for (const auto& o : ParentPage->Objects) {
    TfrView* v = o.get();
    if (v == this || v->Typ == gtBand || v->Top != Top) continue;
    if (v->BandAlign == 1 && v->Left < Left && (!leftN || v->Left > leftN->Left)) leftN = v;
    if (v->BandAlign == 2 && v->Left > Left && (!rightN || v->Left < rightN->Left)) rightN = v;
  }
  switch (BandAlign) {
    case 1:
      // Left alignment packs against the nearest left-aligned neighbour's right edge, or against
      // the page's left edge.
      Left = leftN ? leftN->Left + leftN->Width : L;
      break;
    case 2:
      // Right alignment leaves one pixel before a right-aligned neighbour but none before the page
      // edge.
      Left = rightN ? rightN->Left - Width - 1 : R - Width;
      break;
    case 3:
      // Centring on the page: with L 20, R 220 and Width 50, Left becomes 20 + 75 = 95.
      Left = L + (R - L - Width) / 2;
      break;
    case 4:
      // Full width spans the page, one pixel less in build mode. Over band kinds 18 to 20 it
      // instead takes that band's own Left and Width.
      if (BuildMode()) {
        Left = L;
        Width = R - L - 1;
      } else if (TfrBandView* b = bandUnder(this); b && b->BandKind() >= 18 && b->BandKind() <= 20) {
        Left = b->Left;
        Width = b->Width;
      } else {
        Left = L;
        Width = R - L;
      }
      break;
    case 5:
    case 6:
      // Bottom (5) and top (6) alignment to the band underneath apply only outside build mode.
      if (!BuildMode())
        if (TfrBandView* b = bandUnder(this)) Top = BandAlign == 5 ? b->Top + b->Height - Height : b->Top;
      break;
    case 7: {
      // Alignment 7 stretches the view between its neighbours, or to the page edges where a
      // neighbour is missing.
      int l = leftN ? leftN->Left + leftN->Width : L;
      Width = (rightN ? rightN->Left : R) - l;
      Left = l;
      break;
    }
    default:
      break;
  }
}

// ---- band view painting
static TFont smallArial() {
  // The 8-point black Arial used for band titles, the sub-report name and the picture placeholder.
  TFont f;
  f.setName("Arial");
  f.setSize(8);
  f.setStyle(0);
  f.setColor(clBlack);
  f.setCharset(DEFAULT_CHARSET);
  return f;
}

int TfrBandView::TitleTabWidth() const {
  TCanvas& c = MeasureCanvas();
  c.setFont(smallArial());
  const QString name = BandKindNames().value(BandKind());
  const int w = c.TextWidth(name);
  // The tab is at least 100 pixels; a title 95 pixels wide gives 103.
  return w >= 92 ? w + 8 : 100;
}

QRect TfrBandView::TitleTabRect() const {
  const int t = TitleTabWidth();
  // Band kinds 18 to 20 get an 18-pixel-wide tab left of the band; others get an 18-pixel-high tab
  // above it. Where that would cross the page origin, the tab moves inside the band.
  if (BandKind() >= 18 && BandKind() <= 20) return Left >= 18 ? QRect(Left - 18, Top, 18, t) : QRect(Left, Top, 18, t);
  return Top >= 18 ? QRect(Left, Top - 18, t, 18) : QRect(Left, Top, t, 18);
}

void TfrBandView::PaintTitleTab(TCanvas* canvas, const QRect& tab) {
  // A tab wider than high is written across; a higher one (a cross band's on the page) turned.
  const bool turned = tab.height() > tab.width();
  const QString title = BandKindNames().value(BandKind());
  canvas->setFont(smallArial());
  canvas->pen() = TPen{clBtnFace, 1, psSolid};
  canvas->brush() = TBrush{clBtnFace, bsSolid};
  const int x0 = tab.left(), y0 = tab.top(), x1 = tab.left() + tab.width(), y1 = tab.top() + tab.height();
  canvas->FillRect(RectLTRB(x0, y0, x1, y1));
  if (!turned) {
    canvas->pen().color = clBtnShadow;
    canvas->MoveTo(x1 - 2, y0);
    canvas->LineTo(x1 - 2, y1);
    canvas->pen().color = clBlack;
    canvas->MoveTo(x1 - 1, y0);
    canvas->LineTo(x1 - 1, y1);
    canvas->TextOut(x0 + 4, y0 + 1, title);
  } else {
    canvas->pen().color = clBtnShadow;
    canvas->MoveTo(x0, y1 - 2);
    canvas->LineTo(x1, y1 - 2);
    canvas->pen().color = clBlack;
    canvas->MoveTo(x0, y1 - 1);
    canvas->LineTo(x1, y1 - 1);
    if (QPainter* p = canvas->painter()) {
      const int w = canvas->TextWidth(title);
      p->save();
      // After the -90° turn the text runs upward from y0 + 4 + width, ending near the tab's top.
      p->translate(x0 + 3, y0 + 4 + w);
      p->rotate(-90);
      canvas->TextOut(0, 0, title);
      p->restore();
    }
  }
}

void TfrBandView::Paint(TCanvas* canvas) {
  FrameWidth = 1.0;
  // Band kinds 18 to 20 span the page height at Top 0; other bands span the page width at Left 0.
  const bool cross = BandKind() >= 18 && BandKind() <= 20;
  if (ParentPage) {
    if (cross) {
      Top = 0;
      Height = ParentPage->PageHeightPixels();
    } else {
      Left = 0;
      Width = ParentPage->PageWidthPixels();
    }
  }
  AlignInBand(canvas);
  ScaleForDraw();
  if (QPainter* p = canvas->painter())
    p->fillRect(DrawRect, QBrush(ToQColor(ColorToRGB(clBtnFace)), Qt::Dense4Pattern));
  canvas->setFont(smallArial());
  canvas->pen() = TPen{clBtnFace, 1, psSolid};
  canvas->brush().style = bsClear;
  canvas->Rectangle(Left, Top, Left + Width + 1, Top + Height + 1);
  // Each column is outlined dotted, starting from the page's left edge and stepping by width plus
  // gap.
  if (Columns > 1 && ParentPage) {
    canvas->pen().style = psDot;
    canvas->pen().color = clBlack;
    for (int c = 0; c < Columns; ++c) {
      int x = ParentPage->LeftEdge() + c * (ColumnWidth + ColumnGap);
      canvas->Rectangle(x, Top, x + ColumnWidth, Top + Height);
    }
  }
  const QString title = BandKindNames().value(BandKind());
  if (TitleShown == TitleTabOnPage) {
    PaintTitleTab(canvas, TitleTabRect());
  } else if (TitleShown == TitleInside) {
    canvas->brush().style = bsClear;
    if (!cross) {
      canvas->TextOut(Left + 4, Top + 2, title);
    } else if (QPainter* p = canvas->painter()) {
      p->save();
      p->translate(Left + 2, Top + 94);
      p->rotate(-90);
      canvas->TextOut(0, 0, title);
      p->restore();
    }
  }
}

// With the title on a tab outside the band, the clip region is widened to include that tab.
QRect TfrBandView::ClipRegion(bool enlarge) {
  if (TitleShown != TitleTabOnPage) return TfrView::ClipRegion(enlarge);
  QRect r = enlarge ? RectLTRB(Left - 10, Top - 10, Left + Width + 10, Top + Height + 10)
                    : RectLTRB(Left, Top, Left + Width + 1, Top + Height + 1);
  return r.united(TitleTabRect());
}

// ---- sub-report view painting
void TfrSubReportView::Paint(TCanvas* canvas) {
  // The sub-report is shown as a white box with its Name, and its frame width is forced to 1.
  AlignInBand(canvas);
  FrameWidth = 1.0;
  ScaleForDraw();
  canvas->setFont(smallArial());
  canvas->pen() = TPen{clBlack, 1, psSolid};
  canvas->brush() = TBrush{clWhite, bsSolid};
  canvas->Rectangle(Left, Top, Left + Width + 1, Top + Height + 1);
  canvas->brush().style = bsClear;
  canvas->TextRect(DrawRect, Left + 2, Top + 2, Name);
  RestoreScale();
}

// ---- pictures
void TfrPicture::clear() {
  // Leaves no kind, no bytes and a null image; the width and height of an empty non-metafile
  // picture are then those of the null image.
  kind_ = None;
  data_.clear();
  image_ = QImage();
}

static QImage decodeWithQt(const QByteArray& data, const char* format, const char* what) {
  QImage img;
  if (!img.loadFromData(data, format) || img.isNull())
    throw EReadError(QStringLiteral("%1数据损坏,无法读取").arg(QString::fromUtf8(what)));
  return img;
}

void TfrPicture::load(Kind kind, const QByteArray& data) {
  // Clearing first means a decoding error leaves the picture empty rather than holding the old
  // content.
  clear();
  switch (kind) {
    case Bitmap: image_ = decodeWithQt(data, "BMP", "位图"); break;
    case Icon: image_ = decodeWithQt(data, "ICO", "图标"); break;
    case Jpeg: image_ = DecodeJpeg(data); break;
    // A metafile shorter than 40 bytes is rejected; otherwise only its bytes are kept and no image
    // is made.
    case Metafile:
      // Kept as its bytes; its size is read from the header's frame.
      if (data.size() < 40) throw EReadError(QStringLiteral("图元文件数据损坏,无法读取"));
      break;
    case None: return;
  }
  // Kind and bytes are stored only after a successful decode, so streamForm gives back exactly
  // what was loaded.
  kind_ = kind;
  data_ = data;
}

void TfrPicture::setImage(Kind kind, const QImage& image) {
  clear();
  if (image.isNull()) return;
  // Any kind other than Jpeg is stored as Bitmap; its bytes become a 24-bit BMP encoding of the
  // image.
  kind_ = kind == Jpeg ? Jpeg : Bitmap;
  image_ = image;
  if (kind_ == Jpeg) {
    data_ = EncodeJpeg(image);
  } else {
    QBuffer b(&data_);
    b.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&b, "BMP");
  }
}

QByteArray TfrPicture::streamForm() const { return data_; }

// The metafile's header: six little-endian 32-bit words, the frame's edges at bytes 8 to 20. Read
// through a stream rather than at offsets of the bytes' address, which the sanitized build's
// compiler takes for reads past an empty array however the size was checked.
static int metafileDim(const QByteArray& d, int lo, int hi) {
  // Fewer than 24 bytes gives 0. The dimension is the difference of two edge words plus one, so
  // edges 0 and 99 give 100.
  if (d.size() < 24) return 0;
  QDataStream in(d);
  in.setByteOrder(QDataStream::LittleEndian);
  qint32 words[6];
  for (qint32& w : words) in >> w;
  return words[hi / 4] - words[lo / 4] + 1;
}

// Metafile width uses words 2 and 4 and height uses words 3 and 5; other kinds report the decoded
// image's size.
int TfrPicture::width() const { return kind_ == Metafile ? metafileDim(data_, 8, 16) : image_.width(); }
int TfrPicture::height() const { return kind_ == Metafile ? metafileDim(data_, 12, 20) : image_.height(); }

bool TfrPicture::loadFromFile(const QString& path) {
  clear();
  QFile f(path);
  // An empty path, an unopenable file or an unknown extension returns false with the picture
  // cleared. Decoding errors raise from load instead.
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
  const QString ext = QFileInfo(path).suffix().toLower();
  Kind k = ext == "bmp" ? Bitmap : (ext == "jpg" || ext == "jpeg") ? Jpeg : ext == "ico" ? Icon
           : (ext == "emf" || ext == "wmf") ? Metafile : None;
  if (k == None) return false;
  load(k, f.readAll());
  return true;
}

// ---- picture view painting
QRect TfrPictureView::PictureRect() const {
  // DrawRect is returned unchanged when the picture has no size, or when it is stretched without
  // keeping its ratio.
  QRect r = DrawRect;
  const int W = Picture.width(), H = Picture.height();
  const bool stretched = Flags & 1, center = Flags & flPictCenter, keep = Flags & flPictRatio;
  if (W <= 0 || H <= 0) return r;
  if (stretched && !keep) return r;
  // Keeping the ratio applies the smaller scale factor. A 200×100 picture in a 100×100 box gets kx
  // 0.5 and ky 1, so it fills the width at 50 pixels high.
  if (stretched) {
    const double kx = double(Width) / W, ky = double(Height) / H;
    if (kx >= ky)
      r = RectLTRB(DrawRect.left(), DrawRect.top(), DrawRect.left() + rnd(W * ky), DrawRect.bottom() + 1);
    else
      r = RectLTRB(DrawRect.left(), DrawRect.top(), DrawRect.right() + 1, DrawRect.top() + rnd(H * kx));
    if (center) r.translate((DrawRect.width() - r.width()) / 2, (DrawRect.height() - r.height()) / 2);
    return r;
  }
  // An unstretched picture keeps its own pixel size times the view scale, placed at the top-left
  // or centred.
  const int w = rnd(W * ScaleX), h = rnd(H * ScaleY);
  if (center) r.translate((DrawRect.width() - w) / 2, (DrawRect.height() - h) / 2);
  r.setWidth(w);
  r.setHeight(h);
  return r;
}

void TfrPictureView::Paint(TCanvas* canvas) {
  AlignInBand(canvas);
  ScaleForDraw();
  PaintFill();
  // An empty picture shows a placeholder text only outside build mode.
  if (Picture.isEmpty()) {
    if (!BuildMode()) {
      canvas->setFont(smallArial());
      canvas->brush().style = bsClear;
      canvas->TextRect(DrawRect, Left + 20, Top + 3, LocaleText(55228));
    }
  } else if (!Picture.image().isNull()) {
    // A metafile (no image) is not drawn: there is no renderer for its records here.
    canvas->StretchDraw(PictureRect(), Picture.image());
  }
  PaintBorder();
  RestoreScale();
}

// ---- line view
void TfrLineView::Paint(TCanvas* canvas) {
  AlignInBand(canvas);
  // A line is horizontal when wider than high; it becomes a zero-height top frame, otherwise a
  // zero-width left frame. FrameTyp is not restored afterwards.
  if (Width > Height) {
    Height = 0;
    FrameTyp = 8;
  } else {
    Width = 0;
    FrameTyp = 4;
  }
  ScaleForDraw();
  PaintBorder();
  RestoreScale();
}

// Like the base version but truncating and widening only across the line: sideways for a vertical
// line, up and down for a horizontal one. A style 5 width of 3 gives b = trunc(4.5) = 4 and a =
// trunc(1 + 3) = 4.
QRect TfrLineView::ClipRegion(bool enlarge) {
  const double w = FrameWidth;
  int a, b;
  if (FrameStyle == 5) {
    b = int(std::trunc(w * 1.5));
    a = int(std::trunc(std::trunc((w - 1) / 2) + w));
  } else {
    b = int(std::trunc(w / 2));
    a = int(std::trunc((w - 1) / 2));
  }
  int l = Left, t = Top, r = Left + Width + 1, bt = Top + Height + 1;
  if (FrameTyp == 4) {
    l -= b;
    r += a;
  } else {
    t -= b;
    bt += a;
  }
  QRect rect = RectLTRB(l, t, r, bt);
  if (enlarge) rect.adjust(-10, -10, 10, 10);
  return rect;
}
