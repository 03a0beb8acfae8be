#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

// The texts a widget paints, as its painter hands them to the paint device: what is drawn,
// where (the text's box in the widget's coordinates), and the clip it was drawn under. A test
// asks what a window really drew rather than what its code means to draw.
struct PaintedText {
  QString text;
  QRectF box;     // the text's advance and the font's height, from its baseline
  double baseline = 0;  // where the baseline lies (across text)
  QRectF clip;    // the painter's clip (the whole widget when there is none)
  bool clipped;   // the painter had a clip
  // The part of the text the clip hides on the left or the right, in pixels (0 when whole).
  double hiddenWidth() const;
  // The text lies wholly outside its clip (a line the cell has no room for).
  bool hidden() const;
  // The clip cuts the line across: below the baseline by more than a pixel, or above it into
  // the glyphs (a face's ascent reaches above its characters' em box, which the text is placed
  // by: that much may lie above the clip).
  bool cutAcross() const;
};

// Renders `widget` (as it paints itself) and returns the texts it drew, in order.
std::vector<PaintedText> PaintedTexts(QWidget* widget);

// The texts `paint` draws on a device of `size` pixels (a printed page replayed, say), in order.
std::vector<PaintedText> PaintedTexts(QSize size, const std::function<void(QPainter&)>& paint);
