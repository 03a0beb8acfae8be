#pragma once

#include <QString>

// The sources write the program's texts as UTF-8 literals; u("...") is the text as a QString.
// Defined once here (not per file) so that several sources may share one compilation.
inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Writes `s` as UTF-8 to `out` (room for three bytes a UTF-16 unit) and returns the byte after
// the last: the bytes QString::toUtf8 gives, an unpaired surrogate written as '?' as it writes one.
inline unsigned char* WriteUtf8(QStringView s, unsigned char* out) {
  const char16_t* p = s.utf16();
  const char16_t* const end = p + s.size();
  while (p < end) {
    const char16_t c16 = *p++;
    if (c16 < 0x80) {
      *out++ = static_cast<unsigned char>(c16);
    } else if (c16 < 0x800) {
      *out++ = static_cast<unsigned char>(0xc0 | (c16 >> 6));
      *out++ = static_cast<unsigned char>(0x80 | (c16 & 0x3f));
    } else if (!QChar::isSurrogate(c16)) {
      *out++ = static_cast<unsigned char>(0xe0 | (c16 >> 12));
      *out++ = static_cast<unsigned char>(0x80 | ((c16 >> 6) & 0x3f));
      *out++ = static_cast<unsigned char>(0x80 | (c16 & 0x3f));
    } else if (QChar::isHighSurrogate(c16) && p < end && QChar::isLowSurrogate(*p)) {
      const char32_t c = QChar::surrogateToUcs4(c16, *p++);
      *out++ = static_cast<unsigned char>(0xf0 | (c >> 18));
      *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3f));
      *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3f));
      *out++ = static_cast<unsigned char>(0x80 | (c & 0x3f));
    } else {
      *out++ = '?';
    }
  }
  return out;
}
