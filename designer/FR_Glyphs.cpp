// The designer's tool-button pictures, drawn with lines, rectangles and a few letters.
#include "designer/FR_Glyphs.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// The see-through colour of every glyph; no picture uses it.
constexpr QRgb kKey = 0xFF0E0D0C;

// The palette of the pictures; every colour is fully opaque, so a pixel falls below KeyedGlyph's
// threshold only where a shape covers it partly.
const QColor kInk(0, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(40, 90, 200);
const QColor kGrey(128, 128, 128);
const QColor kLight(192, 192, 192);
const QColor kPaper(255, 255, 255);
const QColor kYellow(240, 200, 60);
const QColor kGreen(0, 140, 0);
const QColor kRed(200, 0, 0);

// A sheet of paper with a folded top-right corner.
void sheet(QPainter& p, int x, int y, int w, int h) {
  // The outline cuts 4 pixels off the top-right corner, and the polyline draws the fold as an L
  // from the cut's start down and across; for sheet(p, 3, 1, 10, 14) the cut runs from (9, 1) to
  // (13, 5).
  const QPolygon outline({QPoint(x, y), QPoint(x + w - 4, y), QPoint(x + w, y + 4), QPoint(x + w, y + h), QPoint(x, y + h)});
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawPolygon(outline);
  p.drawPolyline(QPolygon({QPoint(x + w - 4, y), QPoint(x + w - 4, y + 4), QPoint(x + w, y + 4)}));
  // Clearing the brush keeps the white fill out of shapes drawn later; the ink pen stays set for
  // the caller.
  p.setBrush(Qt::NoBrush);
}

// Lines of text on a sheet.
void textLines(QPainter& p, int x, int y, int w, int count, int step = 2) {
  p.setPen(kGrey);
  // Each line sits `step` pixels below the one before, and every odd-indexed line is 2 pixels
  // shorter, giving a ragged right edge: textLines(p, 5, 7, 6, 3, 2) draws y 7 from x 5 to 10, y 9
  // to x 8, and y 11 to x 10 again.
  for (int i = 0; i < count; ++i) p.drawLine(x, y + i * step, x + w - 1 - (i % 2) * 2, y + i * step);
}

// A filled plus centred on (cx, cy): a 7 by 3 bar across and a 3 by 7 bar down, reaching 3 pixels
// each way; plus(p, 12, 12, …) covers x and y 9 to 15, the last column and row of a 16-pixel
// glyph.
void plus(QPainter& p, int cx, int cy, const QColor& c) {
  p.fillRect(cx - 3, cy - 1, 7, 3, c);
  p.fillRect(cx - 1, cy - 3, 3, 7, c);
}

// A red X of two 2-pixel diagonals reaching 3 pixels each way from (cx, cy); the 2-pixel red pen
// stays set afterwards.
void cross(QPainter& p, int cx, int cy) {
  p.setPen(QPen(kRed, 2));
  p.drawLine(cx - 3, cy - 3, cx + 3, cy + 3);
  p.drawLine(cx + 3, cy - 3, cx - 3, cy + 3);
}

// The size is set in pixels, so the letter fills the same part of the 16-pixel glyph on any
// screen; the font and pen stay set on `p` afterwards.
void letter(QPainter& p, const QRect& r, const QString& text, bool bold, bool italic, bool underline, int pixels,
            const QColor& c = kInk) {
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

// An arrow head pointing along (dx, dy) with its tip at (x, y).
void head(QPainter& p, int x, int y, int dx, int dy, const QColor& c) {
  p.setPen(c);
  // Three strokes of 1, 3 and 5 pixels step back from the tip against the direction: with dx = 1
  // the vertical strokes sit at x, x - 1 and x - 2, so the head widens to the left and points
  // right; when dx is 0, dy places horizontal strokes the same way.
  for (int i = 0; i < 3; ++i) {
    if (dx) p.drawLine(x - dx * i, y - i, x - dx * i, y + i);
    else p.drawLine(x - i, y - dy * i, x + i, y - dy * i);
  }
}

// Bars of the alignment pictures: (x, y, w, h) filled in blue with a dark edge.
void bar(QPainter& p, int x, int y, int w, int h) {
  p.setPen(kNavy);
  p.setBrush(QColor(120, 160, 230));
  // A 1-pixel pen draws a rectangle one pixel wider and taller than its size, hence w - 1 and h -
  // 1: bar(p, 3, 4, 5, 4) covers exactly x 3 to 7 and y 4 to 7.
  p.drawRect(x, y, w - 1, h - 1);
  p.setBrush(Qt::NoBrush);
}

// Four edges of a frame, solid where `solid` has the edge's bit (top 8, left 4, bottom 2, right 1).
void frameEdges(QPainter& p, int solid) {
  // The edges run along the square from (2, 2) to (13, 13), and bits[i] is the bit of edges[i], so
  // frameEdges(p, 5) draws the left and right edges solid and the top and bottom dotted.
  const QLine edges[] = {QLine(2, 2, 13, 2), QLine(2, 2, 2, 13), QLine(2, 13, 13, 13), QLine(13, 2, 13, 13)};
  const int bits[] = {8, 4, 2, 1};
  for (int i = 0; i < 4; ++i) {
    if (solid & bits[i]) {
      // Square caps make the 2-pixel solid edges reach past their ends, so two solid edges meet
      // fully at a corner.
      p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::SquareCap));
    } else {
      p.setPen(QPen(kGrey, 1, Qt::DotLine));
    }
    p.drawLine(edges[i]);
  }
  // The light dotted cross sits well inside the edges, so it looks the same whichever edges are
  // solid.
  p.setPen(QPen(kLight, 1, Qt::DotLine));
  p.drawLine(4, 7, 11, 7);
  p.drawLine(7, 4, 7, 11);
}

// Sixteen grey dots on a 4-pixel pitch, at 1, 5, 9 and 13 on both axes.
void gridDots(QPainter& p) {
  p.setPen(kGrey);
  for (int y = 1; y < 16; y += 4)
    for (int x = 1; x < 16; x += 4) p.drawPoint(x, y);
}

void curvedArrow(QPainter& p, bool left) {
  // Antialiasing is on only for the curve; it is turned off before the head so the triangle keeps
  // hard edges instead of partly covered ones that KeyedGlyph could drop.
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath path;
  // The left arrow starts at the lower right and bends up to end at (4, 6), next to a head
  // pointing to x 1; the right arrow mirrors every point about x 8.
  if (left) {
    path.moveTo(12, 13);
    path.cubicTo(15, 6, 9, 3, 4, 6);
  } else {
    path.moveTo(4, 13);
    path.cubicTo(1, 6, 7, 3, 12, 6);
  }
  p.setPen(QPen(kBlue, 2));
  p.drawPath(path);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The head is filled with no outline, and the brush is cleared again once it is drawn.
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  if (left) p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(6, 2), QPoint(6, 10)}));
  else p.drawPolygon(QPolygon({QPoint(15, 6), QPoint(10, 2), QPoint(10, 10)}));
  p.setBrush(Qt::NoBrush);
}

using Painter = void (*)(QPainter&);

// Maps each button object name to its drawing function, built on the first call and kept from then
// on; each lambda captures nothing, which is what lets it convert to the plain function pointer
// Painter. The lambdas leave pen, brush, font and render hints changed, so they are run on a fresh
// painter or inside save and restore, as KeyedGlyph and PaintDesignerGlyph do.
const QHash<QString, Painter>& painters() {
  static const QHash<QString, Painter> table{
      // The standard bar.
      {"FileBtn1", [](QPainter& p) {
         // A 10 by 14 sheet whose text lines start 6 rows down, below the folded corner.
         sheet(p, 3, 1, 10, 14);
         textLines(p, 5, 7, 6, 3, 2);
       }},
      {"FileBtn2", [](QPainter& p) {
         // The folder's back, with a tab made by the step from (5, 4) to (6, 5), is drawn first;
         // the lighter front flap is drawn over it, its top edge shifted right of its bottom edge.
         p.setPen(kInk);
         p.setBrush(kYellow);
         p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(5, 4), QPoint(6, 5), QPoint(12, 5), QPoint(12, 13), QPoint(1, 13)}));
         p.setBrush(QColor(250, 225, 120));
         p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(4, 8), QPoint(15, 8), QPoint(12, 13)}));
       }},
      {"FileBtn3", [](QPainter& p) {
         // A navy square with a white area at the top and a light area holding a small navy mark
         // at the bottom.
         p.setPen(kInk);
         p.setBrush(kNavy);
         p.drawRect(1, 1, 13, 13);
         p.fillRect(4, 2, 8, 5, kPaper);
         p.fillRect(4, 10, 8, 4, kLight);
         p.fillRect(9, 11, 2, 2, kNavy);
       }},
      {"FileBtn4", [](QPainter& p) {
         sheet(p, 1, 1, 10, 13);
         textLines(p, 3, 6, 5, 3, 2);
         // Antialiasing is turned on for the round lens and slanted handle drawn over the sheet
         // and stays on to the end of this picture; KeyedGlyph later makes the smoothed edges
         // solid or see-through.
         p.setRenderHint(QPainter::Antialiasing, true);
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(200, 230, 255));
         p.drawEllipse(QPointF(10, 9), 3.2, 3.2);
         p.setPen(QPen(kInk, 2.5));
         p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
       }},
      {"CutB", [](QPainter& p) {
         // Two crossing blades from the top down to about y 10, with two navy rings below them.
         p.setRenderHint(QPainter::Antialiasing, true);
         p.setPen(QPen(kInk, 1.2));
         p.drawLine(QPointF(5, 1), QPointF(10, 10));
         p.drawLine(QPointF(11, 1), QPointF(6, 10));
         p.setPen(QPen(kNavy, 1.5));
         p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
         p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
       }},
      {"CopyB", [](QPainter& p) {
         // The second sheet starts at (6, 5) and is drawn later, so it covers the first one's
         // lower right.
         sheet(p, 1, 1, 8, 10);
         textLines(p, 3, 5, 4, 3, 2);
         sheet(p, 6, 5, 8, 10);
         textLines(p, 8, 9, 4, 3, 2);
       }},
      {"PstB", [](QPainter& p) {
         // A brown board with a light clip on top, then a small sheet over its lower right.
         p.setPen(kInk);
         p.setBrush(QColor(170, 120, 60));
         p.drawRect(1, 2, 10, 12);
         p.setBrush(kLight);
         p.drawRect(3, 1, 6, 2);
         sheet(p, 6, 6, 8, 9);
         textLines(p, 8, 10, 4, 2, 2);
       }},
      {"UndoB", [](QPainter& p) { curvedArrow(p, true); }},
      {"RedoB", [](QPainter& p) { curvedArrow(p, false); }},
      {"ZB1", [](QPainter& p) {
         // ZB1 and ZB2 draw the same two 8 by 8 squares offset by 5 pixels; the one drawn later
         // lies on top, so ZB1 puts the blue square in front and ZB2 the grey one.
         p.setPen(kGrey);
         p.setBrush(kLight);
         p.drawRect(1, 1, 8, 8);
         p.setPen(kInk);
         p.setBrush(QColor(120, 160, 230));
         p.drawRect(6, 6, 8, 8);
       }},
      {"ZB2", [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(QColor(120, 160, 230));
         p.drawRect(1, 1, 8, 8);
         p.setPen(kGrey);
         p.setBrush(kLight);
         p.drawRect(6, 6, 8, 8);
       }},
      {"SelAllB", [](QPainter& p) {
         // A dotted outline around two bars.
         p.setPen(QPen(kInk, 1, Qt::DotLine));
         p.drawRect(1, 1, 13, 13);
         bar(p, 3, 4, 5, 4);
         bar(p, 8, 9, 5, 4);
       }},
      {"PgB1", [](QPainter& p) {
         // PgB1 and PgB2 share this sheet and differ only in the mark on its lower right, a green
         // plus or a red X.
         sheet(p, 1, 1, 10, 13);
         plus(p, 11, 11, kGreen);
       }},
      {"PgB4", [](QPainter& p) {
         // A box with a navy strip along the top and a grey block inside, with a green plus over
         // its lower-right corner.
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawRect(1, 2, 11, 10);
         p.fillRect(2, 3, 10, 2, kNavy);
         p.fillRect(4, 7, 5, 2, kLight);
         plus(p, 12, 12, kGreen);
       }},
      {"PgB2", [](QPainter& p) {
         sheet(p, 1, 1, 10, 13);
         cross(p, 11, 11);
       }},
      {"PgB3", [](QPainter& p) {
         sheet(p, 2, 1, 11, 14);
         // A dotted blue rectangle inside the sheet.
         p.setPen(QPen(kBlue, 1, Qt::DotLine));
         p.drawRect(4, 4, 6, 8);
       }},
      {"GB1", [](QPainter& p) {
         // A denser grid of black dots at 1, 4, 7, 10 and 13, unlike the 4-pixel grey grid of
         // gridDots.
         p.setPen(kInk);
         for (int y = 1; y < 16; y += 3)
           for (int x = 1; x < 16; x += 3) p.drawPoint(x, y);
       }},
      {"GB2", [](QPainter& p) {
         gridDots(p);
         // On the grey grid, two red lines meet at (5, 5), where the 3 by 3 red square from x and
         // y 4 to 6 marks the corner.
         p.setPen(kRed);
         p.drawLine(5, 5, 5, 13);
         p.drawLine(5, 5, 13, 5);
         p.fillRect(4, 4, 3, 3, kRed);
       }},
      {"GB3", [](QPainter& p) {
         gridDots(p);
         bar(p, 5, 5, 9, 5);
         // A bar on the grid and a green head whose tip is at (4, 2); with dx = -1 its strokes sit
         // at x 4, 5 and 6, so it points left.
         head(p, 4, 2, -1, 0, kGreen);
       }},
      {"ExitB", [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(QColor(170, 120, 60));
         p.drawRect(2, 1, 8, 13);
         p.fillRect(8, 7, 1, 2, kYellow);
         // A brown door with a yellow knob, then a red line from x 9 to 14 ended by a head at x 15
         // pointing out to the right.
         p.setPen(QPen(kRed, 2));
         p.drawLine(9, 8, 14, 8);
         head(p, 15, 8, 1, 0, kRed);
       }},
      // The Text bar.
      {"FnB1", [](QPainter& p) { letter(p, QRect(0, 0, 16, 15), QStringLiteral("B"), true, false, false, 14); }},
      {"FnB2", [](QPainter& p) { letter(p, QRect(0, 0, 16, 15), QStringLiteral("I"), true, true, false, 14); }},
      {"FnB3", [](QPainter& p) { letter(p, QRect(0, 0, 16, 15), QStringLiteral("U"), true, false, true, 14); }},
      {"AlB1", [](QPainter& p) {
         // Five rules 3 pixels apart at y 2, 5, 8, 11 and 14; the even ones span x 1 to 14 and the
         // odd ones x 1 to 9, so all start at the left.
         for (int i = 0; i < 5; ++i) p.fillRect(1, 2 + i * 3, i % 2 ? 9 : 14, 1, kInk);
       }},
      {"AlB2", [](QPainter& p) {
         // The odd rules start at x 6 and are 9 wide, so they end at x 14 like the full ones.
         for (int i = 0; i < 5; ++i) p.fillRect(i % 2 ? 6 : 1, 2 + i * 3, i % 2 ? 9 : 14, 1, kInk);
       }},
      {"AlB3", [](QPainter& p) {
         // The odd rules span x 4 to 11, so their middle matches the full rules' middle at 7.5.
         for (int i = 0; i < 5; ++i) p.fillRect(i % 2 ? 4 : 1, 2 + i * 3, i % 2 ? 8 : 14, 1, kInk);
       }},
      {"AlB8", [](QPainter& p) {
         // All five rules are full width.
         for (int i = 0; i < 5; ++i) p.fillRect(1, 2 + i * 3, 14, 1, kInk);
       }},
      {"AlB4", [](QPainter& p) {
         // With this transform a point (x, y) lands at (y, 16 - x), so the letter drawn in (2, 0,
         // 14, 12) fills x 0 to 12 and y 0 to 14 and reads from bottom to top; the transform is
         // then reset so the arrow at x 13 is drawn upright.
         p.translate(0, 16);
         p.rotate(-90);
         letter(p, QRect(2, 0, 14, 12), QStringLiteral("A"), true, false, false, 12);
         p.resetTransform();
         p.setPen(kBlue);
         p.drawLine(13, 13, 13, 3);
         // With dy = -1 the head's strokes sit at y 1, 2 and 3, so it points up from the end of
         // the line.
         head(p, 13, 1, 0, -1, kBlue);
       }},
      {"AlB6", [](QPainter& p) {
         // AlB6, AlB5 and AlB7 draw the same box with two rules placed near its top (y 3 and 5),
         // middle (6 and 8) or bottom (10 and 12).
         p.setPen(kGrey);
         p.drawRect(1, 1, 13, 13);
         p.fillRect(3, 3, 10, 1, kInk);
         p.fillRect(3, 5, 7, 1, kInk);
       }},
      {"AlB5", [](QPainter& p) {
         p.setPen(kGrey);
         p.drawRect(1, 1, 13, 13);
         p.fillRect(3, 6, 10, 1, kInk);
         p.fillRect(3, 8, 7, 1, kInk);
       }},
      {"AlB7", [](QPainter& p) {
         p.setPen(kGrey);
         p.drawRect(1, 1, 13, 13);
         p.fillRect(3, 10, 10, 1, kInk);
         p.fillRect(3, 12, 7, 1, kInk);
       }},
      {"HlB1", [](QPainter& p) {
         // The letter goes over the yellow fill, and the frame comes last; with a 1-pixel pen its
         // 13 and 9 cover exactly the fill's 14 by 10 area.
         p.fillRect(1, 3, 14, 10, kYellow);
         letter(p, QRect(1, 1, 14, 14), QStringLiteral("A"), true, false, false, 12, kRed);
         p.setPen(kInk);
         p.drawRect(1, 3, 13, 9);
       }},
      // The Frame bar.
      {"FrB1", [](QPainter& p) { frameEdges(p, 8); }},
      {"FrB2", [](QPainter& p) { frameEdges(p, 4); }},
      {"FrB3", [](QPainter& p) { frameEdges(p, 2); }},
      {"FrB4", [](QPainter& p) { frameEdges(p, 1); }},
      {"FrB5", [](QPainter& p) { frameEdges(p, 15); }},
      {"FrB6", [](QPainter& p) { frameEdges(p, 0); }},
      {"StB1", [](QPainter& p) {
         // A solid 2-pixel rule, a dashed rule and a dotted rule from top to bottom.
         p.setPen(QPen(kInk, 2));
         p.drawLine(1, 3, 14, 3);
         p.setPen(QPen(kInk, 1, Qt::DashLine));
         p.drawLine(1, 8, 14, 8);
         p.setPen(QPen(kInk, 1, Qt::DotLine));
         p.drawLine(1, 12, 14, 12);
       }},
      // The colour buttons: the picture above the colour bar (drawn by the window).
      {"ClB1", [](QPainter& p) {
         // All three colour pictures stay within rows 0 to 10, which leaves the rows below for the
         // colour bar.
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(7, 1), QPoint(12, 6), QPoint(7, 10)}));
         p.setPen(kBlue);
         p.drawLine(12, 7, 12, 9);
         p.drawLine(13, 8, 13, 10);
       }},
      {"ClB2", [](QPainter& p) { letter(p, QRect(0, -1, 16, 12), QStringLiteral("A"), true, false, false, 12); }},
      {"ClB3", [](QPainter& p) {
         // Two nested rectangles, ink outside and light inside.
         p.setPen(kInk);
         p.drawRect(2, 1, 11, 8);
         p.setPen(kLight);
         p.drawRect(4, 3, 7, 4);
       }},
      // The alignment palette.
      {"Align1", [](QPainter& p) {
         // Align1 and Align5 mirror each other: a black rule at x 1 or x 14 with both bars
         // touching it, the bars starting at x 2 or ending at x 13.
         p.fillRect(1, 0, 1, 16, kInk);
         bar(p, 2, 3, 10, 4);
         bar(p, 2, 9, 6, 4);
       }},
      {"Align5", [](QPainter& p) {
         p.fillRect(14, 0, 1, 16, kInk);
         bar(p, 4, 3, 10, 4);
         bar(p, 8, 9, 6, 4);
       }},
      {"Align6", [](QPainter& p) {
         // Align6 and Align10 do the same along a rule at y 1 or y 14, the bars starting at y 2 or
         // ending at y 13.
         p.fillRect(0, 1, 16, 1, kInk);
         bar(p, 3, 2, 4, 10);
         bar(p, 9, 2, 4, 6);
       }},
      {"Align10", [](QPainter& p) {
         p.fillRect(0, 14, 16, 1, kInk);
         bar(p, 3, 4, 4, 10);
         bar(p, 9, 8, 4, 6);
       }},
      {"Align2", [](QPainter& p) {
         // Both bars span a range whose middle is x 7.5 (2 to 13 and 5 to 10), beside the dashed
         // red line at x 7.
         bar(p, 2, 3, 12, 4);
         bar(p, 5, 9, 6, 4);
         p.setPen(QPen(kRed, 1, Qt::DashLine));
         p.drawLine(7, 0, 7, 15);
       }},
      {"Align7", [](QPainter& p) {
         // The vertical counterpart of Align2: both bars are centred at y 7.5, beside the dashed
         // line at y 7.
         bar(p, 3, 2, 4, 12);
         bar(p, 9, 5, 4, 6);
         p.setPen(QPen(kRed, 1, Qt::DashLine));
         p.drawLine(0, 7, 15, 7);
       }},
      {"Align3", [](QPainter& p) {
         // A 6 by 6 bar inside a grey outline, with green heads at x 3 and x 12 pointing in at it;
         // Align8 is the same picture turned upright.
         p.setPen(kGrey);
         p.drawRect(0, 2, 15, 11);
         bar(p, 5, 5, 6, 6);
         head(p, 3, 7, 1, 0, kGreen);
         head(p, 12, 7, -1, 0, kGreen);
       }},
      {"Align8", [](QPainter& p) {
         p.setPen(kGrey);
         p.drawRect(2, 0, 11, 15);
         bar(p, 5, 5, 6, 6);
         head(p, 7, 3, 0, 1, kGreen);
         head(p, 7, 12, 0, -1, kGreen);
       }},
      {"Align4", [](QPainter& p) {
         // Three equal bars covering x 1 to 3, 7 to 9 and 13 to 15, with red marks across the two
         // gaps; Align9 stacks them the same way from top to bottom.
         bar(p, 1, 3, 3, 10);
         bar(p, 7, 3, 3, 10);
         bar(p, 13, 3, 3, 10);
         p.setPen(kRed);
         p.drawLine(4, 14, 6, 14);
         p.drawLine(10, 14, 12, 14);
       }},
      {"Align9", [](QPainter& p) {
         bar(p, 3, 1, 10, 3);
         bar(p, 3, 7, 10, 3);
         bar(p, 3, 13, 10, 3);
         p.setPen(kRed);
         p.drawLine(14, 4, 14, 6);
         p.drawLine(14, 10, 14, 12);
       }},
      // The extra tools: the fields of a record source laid out on the page.
      {"InsFieldsBtn", [](QPainter& p) {
         // A table with a navy header, one row line and two column lines, with a green plus over
         // its lower right.
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawRect(1, 2, 11, 10);
         p.fillRect(2, 3, 10, 3, kNavy);
         p.drawLine(1, 8, 12, 8);
         p.drawLine(5, 6, 5, 12);
         p.drawLine(9, 6, 9, 12);
         plus(p, 12, 12, kGreen);
       }},
      // The entries of the field lists: a record source and one of its fields.
      {"SourceIcon", [](QPainter& p) {
         // A larger table like InsFieldsBtn's, with grey grid lines and no plus.
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawRect(1, 2, 13, 11);
         p.fillRect(2, 3, 12, 3, kNavy);
         p.setPen(kGrey);
         p.drawLine(2, 9, 13, 9);
         p.drawLine(6, 6, 6, 12);
         p.drawLine(10, 6, 10, 12);
       }},
      {"FieldIcon", [](QPainter& p) {
         // A single wide cell with a blue block inside.
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawRect(1, 4, 13, 7);
         p.fillRect(3, 7, 7, 2, kBlue);
       }},
      // The object bar.
      {"OB1", [](QPainter& p) {
         // A white pointer with its tip at the top left and its tail running down to the right.
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(4, 13), QPoint(7, 10), QPoint(9, 15), QPoint(11, 14), QPoint(9, 9),
                                 QPoint(13, 9)}));
       }},
      {"OB2", [](QPainter& p) {
         // A grey box around a navy letter.
         p.setPen(kGrey);
         p.drawRect(0, 1, 15, 13);
         letter(p, QRect(1, 1, 14, 14), QStringLiteral("A"), true, false, false, 12, kNavy);
       }},
      {"OB4", [](QPainter& p) {
         // A light blue frame with a yellow dot at the top right and green hills along the bottom;
         // the pen is cleared first so the dot and hills have no outline.
         p.setPen(kInk);
         p.setBrush(QColor(170, 210, 250));
         p.drawRect(0, 1, 15, 13);
         p.setPen(Qt::NoPen);
         p.setBrush(kYellow);
         p.drawEllipse(10, 3, 3, 3);
         p.setBrush(kGreen);
         p.drawPolygon(QPolygon({QPoint(1, 14), QPoint(5, 7), QPoint(9, 11), QPoint(11, 9), QPoint(15, 14)}));
       }},
      {"OB3", [](QPainter& p) {
         // Three stacked strips, a white one between two light ones.
         p.setPen(kInk);
         p.setBrush(kLight);
         p.drawRect(0, 1, 15, 4);
         p.setBrush(kPaper);
         p.drawRect(0, 6, 15, 4);
         p.setBrush(kLight);
         p.drawRect(0, 11, 15, 3);
       }},
      {"OB5", [](QPainter& p) {
         // A sheet holding a blue box with two lines in it.
         sheet(p, 1, 1, 13, 14);
         p.setPen(kBlue);
         p.setBrush(QColor(200, 220, 250));
         p.drawRect(4, 6, 7, 6);
         p.setBrush(Qt::NoBrush);
         p.drawLine(5, 8, 9, 8);
         p.drawLine(5, 10, 9, 10);
       }},
      {"OB6", [](QPainter& p) {
         // A single antialiased diagonal across the square.
         p.setRenderHint(QPainter::Antialiasing, true);
         p.setPen(QPen(kInk, 1.5));
         p.drawLine(QPointF(2, 14), QPointF(14, 2));
       }},
      // The text editor's buttons.
      {"InsExprBtn", [](QPainter& p) {
         // A bold italic "fx" in navy filling the whole glyph.
         letter(p, QRect(0, 0, 16, 16), QStringLiteral("fx"), true, true, false, 13, kNavy);
       }},
      {"InsDBBtn", [](QPainter& p) {
         // The body is drawn first and the top ellipse over it; the two arcs start at 180 degrees
         // and sweep 180 (Qt counts in sixteenths of a degree), drawing lower halves of ellipses
         // across the body as bands.
         p.setPen(kInk);
         p.setBrush(QColor(250, 225, 120));
         p.drawRect(2, 3, 11, 10);
         p.drawEllipse(2, 1, 11, 4);
         p.setBrush(Qt::NoBrush);
         p.drawArc(2, 6, 11, 4, 180 * 16, 180 * 16);
         p.drawArc(2, 10, 11, 4, 180 * 16, 180 * 16);
       }},
      {"WordWrapBtn", [](QPainter& p) {
         // A full rule above and a short one below, with a blue line that turns down through a
         // half arc on the right (from 90 degrees, sweeping 180 clockwise) and runs back left to a
         // head at x 8.
         p.fillRect(1, 2, 13, 1, kInk);
         p.fillRect(1, 12, 6, 1, kInk);
         p.setPen(kBlue);
         p.drawLine(1, 7, 12, 7);
         p.drawArc(9, 7, 5, 5, 90 * 16, -180 * 16);
         p.drawLine(11, 12, 9, 12);
         head(p, 8, 12, -1, 0, kBlue);
       }},
      {"ScriptBtn", [](QPainter& p) {
         // Braces in navy on a sheet.
         sheet(p, 2, 1, 11, 14);
         letter(p, QRect(2, 3, 11, 11), QStringLiteral("{}"), true, false, false, 10, kNavy);
       }},
      // The dictionary: a category (a folder), a variable, a system variable, and the tools.
      {"CategoryIcon", [](QPainter& p) {
         // A yellow folder with a tab at its top left; NewCategoryBtn draws a similar folder lower
         // down and adds a green plus at its upper right.
         p.setPen(kInk);
         p.setBrush(kYellow);
         p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(14, 5), QPoint(14, 13), QPoint(1, 13)}));
       }},
      {"VariableIcon", [](QPainter& p) {
         letter(p, QRect(0, 0, 16, 16), QStringLiteral("x"), true, true, false, 15, kNavy);
       }},
      {"SysVarIcon", [](QPainter& p) {
         // The letter is drawn after the light box so it stays on top of it.
         p.setPen(kInk);
         p.setBrush(kLight);
         p.drawRect(1, 2, 13, 11);
         letter(p, QRect(1, 2, 14, 12), QStringLiteral("#"), true, false, false, 11, kRed);
       }},
      {"NewCategoryBtn", [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kYellow);
         p.drawPolygon(QPolygon({QPoint(0, 4), QPoint(5, 4), QPoint(6, 6), QPoint(12, 6), QPoint(12, 14), QPoint(0, 14)}));
         plus(p, 12, 4, kGreen);
       }},
      {"NewVarBtn", [](QPainter& p) {
         // An italic letter with a green plus at the upper right.
         letter(p, QRect(0, 2, 12, 14), QStringLiteral("x"), true, true, false, 15, kNavy);
         plus(p, 12, 4, kGreen);
       }},
      {"EditBtn", [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kYellow);
         // A yellow shape lying diagonally, with a line across it near its upper end.
         p.drawPolygon(QPolygon({QPoint(2, 11), QPoint(11, 2), QPoint(14, 5), QPoint(5, 14), QPoint(2, 14)}));
         p.drawLine(9, 4, 12, 7);
       }},
      {"DelBtn", [](QPainter& p) { cross(p, 8, 8); }},
      {"EditListBtn", [](QPainter& p) {
         sheet(p, 2, 1, 11, 14);
         textLines(p, 4, 5, 7, 4, 3);
       }},
      // A printer: paper going in at the back, the body, the tray in front.
      {"PrinterIcon", [](QPainter& p) {
         // The sheet comes first so the body starting at y 6 covers its lower edge, and the tray
         // comes last so its top edge lies over the body's bottom edge at y 12.
         sheet(p, 4, 1, 8, 6);
         p.setPen(kInk);
         p.setBrush(kLight);
         p.drawRect(1, 6, 14, 6);
         p.fillRect(2, 7, 13, 1, kPaper);
         p.fillRect(12, 9, 2, 1, kGreen);
         p.setBrush(kPaper);
         p.drawRect(3, 12, 10, 3);
       }},
  };
  return table;
}

}  // namespace

QImage KeyedGlyph(const std::function<void(QPainter&)>& draw, int width, int height) {
  QImage canvas(width, height, QImage::Format_ARGB32);
  // A transparent canvas makes each pixel's alpha show how much of it the picture covered.
  canvas.fill(Qt::transparent);
  {
    // The painter lives in its own block so it has finished drawing before the pixels are read.
    QPainter p(&canvas);
    // Without text antialiasing the letters get hard edges, so the threshold below keeps them
    // whole.
    p.setRenderHint(QPainter::TextAntialiasing, false);
    draw(p);
  }
  // Pixels mostly covered become solid, the rest the key colour; the bottom-left pixel always
  // holds the key so the button finds it.
  QImage out(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb px = canvas.pixel(x, y);
      // Format_ARGB32 is not premultiplied, so forcing the alpha to full keeps the painted colour;
      // an edge pixel with alpha 200 becomes opaque, one with alpha 100 becomes the key.
      out.setPixel(x, y, qAlpha(px) >= 128 ? (px | 0xFF000000) : kKey);
    }
  out.setPixel(0, height - 1, kKey);
  return out;
}

// Draws the bare picture on the caller's painter, with no keying; save and restore undo whatever
// the drawing function changes, including the transform reset in AlB4. An unknown name makes
// value() return a null pointer, hence false.
bool PaintDesignerGlyph(QPainter& p, const QString& buttonName) {
  const Painter draw = painters().value(buttonName);
  if (!draw) return false;
  p.save();
  draw(p);
  p.restore();
  return true;
}

QIcon DesignerIcon(const QString& name) {
  // Converting back to ARGB32 gives each key pixel full alpha and the key's colour, so the test
  // below finds every one of them, the bottom-left pixel included, and makes it fully transparent;
  // an unknown name gives a null image and so an empty icon.
  QImage image = DesignerGlyph(name).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == kKey) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  return QIcon(QPixmap::fromImage(image));
}

QImage DesignerGlyph(const QString& buttonName) {
  const Painter draw = painters().value(buttonName);
  if (!draw) return {};
  // The function pointer converts to the std::function parameter, and the glyph gets the default
  // 16 by 16 size.
  return KeyedGlyph(draw);
}

void IconEntryDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  p->save();
  // Each entry draws its own background, Highlight when selected and Base otherwise, with the
  // matching text colour below, so the entry looks the same whatever the style would draw.
  p->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
  const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
  // An entry without an icon leaves the picture area blank, but its text still starts 20 pixels
  // in.
  if (!icon.isNull()) icon.paint(p, QRect(option.rect.left() + 2, option.rect.top(), 16, 16));
  p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  p->setFont(option.font);
  p->drawText(option.rect.adjusted(20, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
  // Restoring keeps this entry's pen and font from reaching the next entry's drawing.
  p->restore();
}

QSize IconEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The width is the 20-pixel picture column, the text's advance and a 4-pixel margin; the height
  // is the fixed row height unless the font needs more, e.g. a row height of 18 stays 18 with a
  // 15-pixel font and becomes 21 with a 20-pixel font.
  return QSize(20 + QFontMetrics(option.font).horizontalAdvance(index.data().toString()) + 4,
               std::max(rowHeight_, QFontMetrics(option.font).height() + 1));
}
