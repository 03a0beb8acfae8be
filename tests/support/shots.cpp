#include "tests/support/shots.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <png.h>

#include <cstdio>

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

// Writes `image` (RGB888 or RGBA8888) row by row, every row unfiltered, deflated at zlib's
// quickest level. A screenshot is mostly flat colour, which deflate takes as well without the
// filters; choosing a filter for each row was most of the time of writing one.
bool WritePng(const QImage& image, const QString& file) {
  FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Set only once nothing can jump back here (libpng reports an error by a long jump).
  volatile bool written = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    const bool alpha = image.format() == QImage::Format_RGBA8888;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    written = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  const bool closed = std::fclose(out) == 0;
  if (!closed || !written) QFile::remove(file);
  return closed && written;
}

}  // namespace

bool SaveShot(const QImage& picture, const QString& file) {
  if (picture.isNull()) return false;
  // A picture of more than 8 bits a channel is written as Qt writes it, keeping its depth.
  if (picture.depth() > 32) return picture.save(file, "PNG");
  const bool opaque = !picture.hasAlphaChannel() || EveryPixelOpaque(picture);
  return WritePng(picture.convertToFormat(opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888), file);
}

bool SaveShot(const QPixmap& picture, const QString& file) { return SaveShot(picture.toImage(), file); }
