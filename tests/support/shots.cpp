#include "tests/support/shots.h"

#include <QImage>
#include <QPixmap>

namespace {

bool EveryPixelOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                          ? image
                          : image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

}  // namespace

bool SaveShot(const QImage& picture, const QString& file) {
  // For a PNG file Qt takes the quality as the effort of its compression (100 none, 0 the most):
  // at 80 a screenshot of 1280x1005 was written in about half the time of the default and came
  // out no larger.
  constexpr int kFastestCompression = 80;
  const QImage written =
      picture.hasAlphaChannel() && EveryPixelOpaque(picture) ? picture.convertToFormat(QImage::Format_RGB32) : picture;
  return written.save(file, "PNG", kFastestCompression);
}

bool SaveShot(const QPixmap& picture, const QString& file) { return SaveShot(picture.toImage(), file); }
