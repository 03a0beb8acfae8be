#pragma once

#include <QString>

class QImage;
class QPixmap;

// Writes `picture`, the look of a window, list or page kept for a person to look at, into the PNG
// file `file` (false when it cannot be written). The file holds every pixel as it is; it is
// compressed with little effort (no row filters, zlib's quickest level), and an image whose every
// pixel is opaque is written without its alpha channel: written as Qt writes a PNG by default, the
// screenshots took a quarter of a window walk's processor time.
bool SaveShot(const QImage& picture, const QString& file);
bool SaveShot(const QPixmap& picture, const QString& file);
