/*
 * Turns doubles, Money and date-times into text and reads numbers back from text, following a
 * settings profile (separators, currency text, month and day names, date and time formats). A
 * number first becomes a Decimal, a digit string with an exponent, and is rounded on that text
 * before it is written in general, exponent, fixed, number or currency form, or through a
 * FormatFloat pattern of up to three ';'-separated sections (positive, negative, zero). Date-time
 * patterns are read token by token; some tokens expand the profile's own formats, nested at most
 * two levels below the top. The helpers reach the settings through a thread-local pointer:
 * overloads that take settings install them with UseSettings for the call, and the rest read
 * DefaultFormatSettings.
 */
#include "platform/format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "platform/data/jet.h"
#include "platform/exception.h"
#include "platform/inputchars.h"

namespace {

// The settings in force for the running call: the fixed profile, or the caller's copy of it
// passed to one of the overloads that take settings.
thread_local const FormatSettings* tlsSettings = nullptr;

// Every helper that needs a separator, name or format calls this, so it sees the settings
// installed for the running call on this thread, or the default profile when none are.
const FormatSettings& S() { return tlsSettings ? *tlsSettings : DefaultFormatSettings(); }

// Installs settings for one scope and puts back whatever was installed before, so calls that nest
// restore the outer settings on return. Copying is disabled because a copy would restore the
// pointer a second time.
class UseSettings {
 public:
  explicit UseSettings(const FormatSettings& fs) : prev_(tlsSettings) { tlsSettings = &fs; }
  ~UseSettings() { tlsSettings = prev_; }
  UseSettings(const UseSettings&) = delete;
  UseSettings& operator=(const UseSettings&) = delete;

 private:
  const FormatSettings* prev_;
};

// ---------------------------------------------------------------------------------------
// Decimal digits of a value: value = 0.d1 d2 d3 ... × 10^exponent, digits without leading
// or trailing zeros; no digits means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  // With the value written as 0.d1d2..., 123.45 is digits "12345" with exponent 3, and 0.0012 is
  // "12" with exponent -2.
  int exponent = 0;
  bool isZero() const { return digits.empty(); }
};

// Each leading zero removed lowers the exponent by one, so the value stays the same: "0012" with
// exponent 4 becomes "12" with exponent 2. Trailing zeros follow the point and go without touching
// the exponent. An all-zero string becomes the empty Decimal, which means zero.
void trimZeros(Decimal& d) {
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) { d.digits.clear(); d.exponent = 0; return; }
  if (first > 0) { d.digits.erase(0, first); d.exponent -= static_cast<int>(first); }
  size_t last = d.digits.find_last_not_of('0');
  d.digits.erase(last + 1);
}

// The 18 significant digits of a double, exactly rounded from its binary value.
Decimal decimalOf(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  // A negative zero returns here with negative set but no digits; withSign and the other writers
  // then print no minus for it.
  if (value == 0) return d;
  char buf[64];
  // Scientific form with 17 decimals gives one digit before the point plus 17 after, e.g.
  // "1.23450000000000000e+02". That is the 18 digits collected below.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  int e = 0;
  // Starts past the 'e' and skips a '+', which from_chars does not accept; a '-' stays and gives a
  // negative exponent.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, e);
  // The exponent of d.ddd form is raised by one for 0.ddd form: 1.2345e+02 becomes exponent 3.
  d.exponent = e + 1;
  trimZeros(d);
  return d;
}

Decimal decimalOf(Money value) {
  Decimal d;
  int64_t u = value.units();
  d.negative = u < 0;
  // The magnitude is taken in unsigned arithmetic so that the most negative int64 also has a
  // representable size.
  uint64_t a = u < 0 ? uint64_t(0) - static_cast<uint64_t>(u) : static_cast<uint64_t>(u);
  if (a == 0) return d;
  d.digits = std::to_string(a);
  // The units are read as ten-thousandths: 12345 units gives "12345" with exponent 1, the value
  // 1.2345.
  d.exponent = static_cast<int>(d.digits.size()) - 4;
  trimZeros(d);
  return d;
}

// Keeps `keep` significant digits, rounding half away from zero on the digit text.
void roundDigits(Decimal& d, int keep) {
  // A negative keep means the value rounds to nothing at all. A keep of zero still rounds, on the
  // first digit: 0.6 kept to 0 digits becomes "1" with exponent 1.
  if (d.isZero() || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) { d.digits.clear(); d.exponent = 0; return; }
  bool up = d.digits[keep] >= '5';
  d.digits.erase(keep);
  if (up) {
    int i = keep - 1;
    // A carry runs through trailing nines. Keeping 2 digits of 1.995 drops "95", rounds up, turns
    // "19" into "20", and trimming leaves "2", which is 2.0.
    while (i >= 0 && d.digits[i] == '9') { d.digits[i] = '0'; --i; }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // Every kept digit was a nine, so the carry adds a new leading digit: 0.96 kept to 1 digit
      // becomes "1" with exponent 1.
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    }
  }
  trimZeros(d);
}

// Rounds to at most `precision` significant digits and `decimals` digits after the point.
void roundDecimal(Decimal& d, int precision, int decimals) {
  if (d.isZero()) return;
  // exponent + decimals counts the digits that reach the last allowed decimal place. 0.006
  // (exponent -2) with 2 decimals gives keep 0, which rounds to 0.01. 0.0006 gives keep -1 and
  // rounds to zero, since it is below half of 0.01.
  long keep = std::min<long>(precision, static_cast<long>(d.exponent) + decimals);
  roundDigits(d, static_cast<int>(std::max<long>(keep, -1)));
}

// Digit k (0-based from the first significant digit) or '0' beyond the digits.
char digitAt(const Decimal& d, int k) {
  return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
}

// Empty when the exponent is zero or below, that is when the value is under 1.
QString integerText(const Decimal& d) {
  QString s;
  for (int k = 0; k < d.exponent; ++k) s += QLatin1Char(digitAt(d, k));
  return s;
}

QString fractionText(const Decimal& d, int count) {
  QString s;
  for (int k = 0; k < count; ++k) s += QLatin1Char(digitAt(d, d.exponent + k));
  return s;
}

// The sign is added only when asked for or negative, and the digits are padded to minDigits: -5
// with 3 digits gives "-005".
QString exponentText(int exp, bool alwaysSign, int minDigits) {
  QString s;
  if (exp < 0) s += QLatin1Char('-');
  else if (alwaysSign) s += QLatin1Char('+');
  QString n = QString::number(std::abs(exp));
  while (n.size() < minDigits) n.prepend(QLatin1Char('0'));
  return s + n;
}

QString specialText(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Fixed notation of a rounded decimal: integral digits ("0" when none), point and decimals.
// Written into its final length at once: a list's number columns make it for every cell.
QString fixedText(const Decimal& d, int decimals, bool thousands) {
  const int whole = std::max(d.exponent, 1);
  const int separators = thousands ? (whole - 1) / 3 : 0;
  QString s(whole + separators + (decimals > 0 ? 1 + decimals : 0), Qt::Uninitialized);
  QChar* out = s.data();
  for (int k = 0; k < whole; ++k) {
    if (thousands && k > 0 && (whole - k) % 3 == 0) *out++ = S().thousandSeparator;
    *out++ = QLatin1Char(d.exponent > 0 ? digitAt(d, k) : '0');
  }
  if (decimals > 0) {
    *out++ = S().decimalSeparator;
    for (int k = 0; k < decimals; ++k) *out++ = QLatin1Char(digitAt(d, d.exponent + k));
  }
  return s;
}

// A value rounded to zero never gets a minus.
QString withSign(const Decimal& d, const QString& body) {
  return d.negative && !d.isZero() ? QLatin1Char('-') + body : body;
}

// Scientific form is used when the value has more integral digits than the precision allows or is
// below 0.0001 (exponent below -3). At precision 15, 0.00001 gives "1E-5", while 0.0001 stays
// "0.0001". Otherwise it shows exactly the significant digits: "12345" with exponent 3 shows 2
// decimals, "123.45".
QString generalText(Decimal d, int precision, int expDigits) {
  roundDigits(d, precision);
  if (d.isZero()) return QStringLiteral("0");
  QString body;
  if (d.exponent > precision || d.exponent < -3) {
    body = QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1)
      body += S().decimalSeparator + QString::fromLatin1(d.digits.c_str() + 1);
    body += QLatin1Char('E') + exponentText(d.exponent - 1, false, expDigits);
  } else {
    int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    body = fixedText(d, decimals, false);
  }
  return withSign(d, body);
}

QString exponentFormat(Decimal d, int precision, int expDigits) {
  // The mantissa always has `precision` digits, padded with zeros, and the exponent always shows a
  // sign. 1234.5 at precision 3 with 2 exponent digits gives "1.23E+03"; zero gives "0.00E+00".
  roundDigits(d, precision);
  QString body(QLatin1Char(digitAt(d, 0)));
  if (precision > 1) {
    body += S().decimalSeparator;
    for (int k = 1; k < precision; ++k) body += QLatin1Char(digitAt(d, k));
  }
  body += QLatin1Char('E') + exponentText(d.isZero() ? 0 : d.exponent - 1, true, expDigits);
  return withSign(d, body);
}

QString currencyText(const Decimal& d, const QString& amount) {
  const FormatSettings& fs = S();
  // The currency text comes before the minus sign.
  if (d.negative && !d.isZero()) return fs.currencyString + QLatin1Char('-') + amount;
  return fs.currencyString + amount;
}

QString floatToStrF(const Decimal& value, TFloatFormat format, int precision, int digits, int maxPrecision) {
  // The precision is held to 1..maxPrecision, which is 18 for doubles and 19 for Money. `digits`
  // is the minimum exponent width for the two scientific forms and the decimal count for the fixed
  // ones.
  if (precision < 1) precision = 1;
  if (precision > maxPrecision) precision = maxPrecision;
  switch (format) {
    case ffGeneral: return generalText(value, precision, std::clamp(digits, 0, 4));
    case ffExponent: return exponentFormat(value, precision, std::clamp(digits, 0, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      digits = std::clamp(digits, 0, 18);
      Decimal d = value;
      // When there are more integral digits than the precision, the fixed forms give way to
      // general form: 1e20 at precision 15 is written "1E20".
      if (d.exponent > precision) return generalText(value, precision, 0);
      roundDecimal(d, precision, digits);
      if (format == ffCurrency) return currencyText(d, fixedText(d, digits, true));
      return withSign(d, fixedText(d, digits, format == ffNumber));
    }
  }
  return QString();
}

// ---------------------------------------------------------------------------------------
// FormatFloat sections.

QStringList splitSections(const QString& format) {
  QStringList sections;
  QString cur;
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u';') {
      sections << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  sections << cur;
  return sections;
}

struct SectionInfo {
  int intPlaces = 0;        // '0' and '#' before the point
  int intZeroFrom = -1;     // index among integral places of the first '0'
  int fracZeros = 0;        // decimals that are always shown (up to the last '0')
  int fracPlaces = 0;       // all decimal places
  bool hasPoint = false;
  bool thousands = false;
  bool scientific = false;
  bool expAlwaysSign = false;
  // The number of '0's after E+ or E-, at most 4.
  int expDigits = 0;
};

// Only the first '.' counts as the point, and everything after the exponent marker counts no
// places. "#,##0.0#" gives 4 integral places, the first '0' at index 3, 2 decimal places of which
// 1 is always shown, and grouping.
SectionInfo scanSection(const QString& s) {
  SectionInfo info;
  QChar quote;
  bool afterPoint = false;
  for (int i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') { quote = c; continue; }
    if (info.scientific) continue;
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        ++info.fracPlaces;
        if (c == u'0') info.fracZeros = info.fracPlaces;
      } else {
        if (c == u'0' && info.intZeroFrom < 0) info.intZeroFrom = info.intPlaces;
        ++info.intPlaces;
      }
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
      info.hasPoint = true;
    } else if (c == u',') {
      info.thousands = true;
    } else if ((c == u'E' || c == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')) {
      info.scientific = true;
      info.expAlwaysSign = s[i + 1] == u'+';
      int j = i + 2;
      while (j < s.size() && s[j] == u'0') { ++info.expDigits; ++j; }
      info.expDigits = std::min(info.expDigits, 4);
    }
  }
  return info;
}

// Writes one section for the (already rounded, non-negative) decimal.
QString applySection(const QString& s, const SectionInfo& info, const Decimal& d, int exponentValue) {
  const FormatSettings& fs = S();
  // Integral digits, padded with zeros where the format asks for them.
  QString intDigits = integerText(d);
  // The places from the first '0' up to the point are always filled: "#,##0" shows 0 as "0", while
  // "#.##" leaves 0.5 as ".5".
  int minInt = info.intZeroFrom >= 0 ? info.intPlaces - info.intZeroFrom : 0;
  while (intDigits.size() < minInt) intDigits.prepend(QLatin1Char('0'));
  // Decimals: all places, then drop trailing zeros of '#' places.
  QString frac = fractionText(d, info.fracPlaces);
  while (frac.size() > info.fracZeros && frac.endsWith(QLatin1Char('0'))) frac.chop(1);

  QString out;
  QChar quote;
  bool afterPoint = false;
  int intPlace = 0, fracPlace = 0;
  // A negative count means placeholders without digits, and those write nothing. For 5 with
  // "#,##0" it is -3, so only the last place writes.
  const int extra = static_cast<int>(intDigits.size()) - info.intPlaces;  // digits beyond the places
  // A group separator follows a digit when the count of digits still to come is a positive
  // multiple of 3.
  auto emitIntDigit = [&](int index) {
    out += intDigits[index];
    int remaining = static_cast<int>(intDigits.size()) - index - 1;
    if (info.thousands && remaining > 0 && remaining % 3 == 0) out += fs.thousandSeparator;
  };
  for (int i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      else out += c;
      continue;
    }
    if (c == u'\'' || c == u'"') { quote = c; continue; }
    if (c == u'0' || c == u'#') {
      if (!afterPoint) {
        if (intPlace == 0)
          for (int k = 0; k < extra; ++k) emitIntDigit(k);
        int index = extra + intPlace;
        if (index >= 0) emitIntDigit(index);
        ++intPlace;
      } else {
        if (fracPlace < frac.size()) out += frac[fracPlace];
        ++fracPlace;
      }
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
      // With no integral placeholders, the digits come before the point.
      if (info.intPlaces == 0)
        for (int k = 0; k < extra; ++k) emitIntDigit(k);
      // The point is written only when decimals remain, so "0.##" writes 3 as "3".
      if (!frac.isEmpty()) out += fs.decimalSeparator;
    } else if (c == u',') {
      // grouping is written with the digits
    } else if ((c == u'E' || c == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')) {
      if (!afterPoint && info.intPlaces == 0)
        for (int k = 0; k < extra; ++k) emitIntDigit(k);
      afterPoint = true;
      out += c;
      out += exponentText(exponentValue, info.expAlwaysSign, info.expDigits);
      // Skips the sign and the exponent's zeros, which scanSection already counted.
      i += 1;
      while (i + 1 < s.size() && s[i + 1] == u'0') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Formats one section; roundedToZero tells when the rounded value is zero (so the caller can
// use the zero section instead).
QString formatWithSection(const QString& section, Decimal d, int precision, bool& roundedToZero) {
  SectionInfo info = scanSection(section);
  int exponentValue = 0;
  if (info.scientific) {
    int places = std::max(1, info.intPlaces + info.fracPlaces);
    roundDigits(d, std::min(places, precision));
    if (!d.isZero()) {
      int intPlaces = std::max(info.intPlaces, info.intPlaces == 0 ? 0 : 1);
      exponentValue = d.exponent - intPlaces;
      d.exponent = intPlaces;
    }
  } else {
    // Other sections round to their count of decimal places.
    roundDecimal(d, precision, info.fracPlaces);
  }
  roundedToZero = d.isZero();
  return applySection(section, info, d, exponentValue);
}

// Section 0 is for positive values, 1 for negative and 2 for zero. A missing or empty section
// falls back to the first, with a minus added for negatives. A section of its own is written as
// given and gets no minus, e.g. "(0.00)".
QString formatDecimal(const QString& format, const Decimal& value, int precision) {
  QStringList sections = splitSections(format);
  auto section = [&](int i) { return i < sections.size() ? sections[i] : QString(); };
  int index = value.isZero() ? 2 : (value.negative ? 1 : 0);
  QString chosen = section(index);
  bool useMinus = false;
  if (chosen.isEmpty()) {
    chosen = section(0);
    useMinus = value.negative && !value.isZero();
  }
  Decimal magnitude = value;
  magnitude.negative = false;
  // More than 18 integral digits are not written through a pattern; general form is used instead.
  if (!scanSection(chosen).scientific && magnitude.exponent > 18)
    return generalText(value, precision, 0);
  bool zero = false;
  QString out = formatWithSection(chosen, magnitude, precision, zero);
  // "0.00;(0.00)" with -0.001 picks "(0.00)", which rounds to zero; with no zero section it is
  // written again with "0.00" as "0.00", and no minus is added.
  if (zero && !value.isZero()) {
    // The value rounds to zero: never "-0"; the zero section when there is one.
    if (!section(2).isEmpty()) return formatWithSection(section(2), Decimal{}, precision, zero);
    if (index == 1 && !section(1).isEmpty()) out = formatWithSection(section(0), magnitude, precision, zero);
    return out;
  }
  return useMinus ? QLatin1Char('-') + out : out;
}

// ---------------------------------------------------------------------------------------
// Number parsing.

QString trimmedText(const QString& s) { return s.trimmed(); }

// Parses [sign] digits [. digits] [(e|E) [sign] digits] in ASCII, nothing else.
bool parseFloatText(const QString& text, double& value) {
  QString t = trimmedText(text);
  if (t.isEmpty()) return false;
  QByteArray a;
  a.reserve(t.size());
  int i = 0;
  if (t[i] == u'+' || t[i] == u'-') { if (t[i] == u'-') a += '-'; ++i; }
  int mantissaDigits = 0;
  while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') { a += char(t[i].unicode()); ++i; ++mantissaDigits; }
  if (i < t.size() && t[i] == S().decimalSeparator) {
    a += '.';
    ++i;
    while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') { a += char(t[i].unicode()); ++i; ++mantissaDigits; }
  }
  if (mantissaDigits == 0) return false;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    a += 'e';
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) { a += char(t[i].unicode()); ++i; }
    int expDigits = 0;
    while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') { a += char(t[i].unicode()); ++i; ++expDigits; }
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  double v = 0;
  // a bare "5." is written as "5.0" for from_chars (the '+' sign was never copied)
  if (a.endsWith('.')) a += '0';
  const char* begin = a.constData();
  auto res = std::from_chars(begin, begin + a.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is not a value.
    if (std::strchr(begin, 'e') && std::strstr(begin, "e-")) { value = 0; return true; }
    return false;
  }
  if (res.ec != std::errc() || res.ptr != begin + a.size()) return false;
  value = v;
  return true;
}

// A sign may be followed by '$' or "0x" for hexadecimal. Digits are summed in 128 bits and fail
// once beyond 2^63, which only a negative value can take.
bool parseInt64(const QString& text, int64_t& value) {
  QString t = trimmedText(text);
  if (t.isEmpty()) return false;
  int i = 0;
  bool negative = false;
  if (t[i] == u'+' || t[i] == u'-') { negative = t[i] == u'-'; ++i; }
  int base = 10;
  if (i < t.size() && t[i] == u'$') { base = 16; ++i; }
  else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) { base = 16; i += 2; }
  // A sign or a hex prefix alone is not a number.
  if (i >= t.size()) return false;
  unsigned __int128 acc = 0;
  for (; i < t.size(); ++i) {
    int c = t[i].unicode(), digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    acc = acc * base + digit;
    if (acc > (unsigned __int128)std::numeric_limits<int64_t>::max() + 1) return false;
  }
  // "9223372036854775808" fails here, while "-9223372036854775808" is read.
  if (!negative && acc > (unsigned __int128)std::numeric_limits<int64_t>::max()) return false;
  // Negating in 128 bits keeps -2^63 from overflowing before it narrows to int64.
  value = negative ? static_cast<int64_t>(-static_cast<__int128>(acc)) : static_cast<int64_t>(acc);
  return true;
}

// Both failures raise EConvertError quoting the text as given.
[[noreturn]] void notFloat(const QString& s) {
  throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
}
[[noreturn]] void notInteger(const QString& s) {
  throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

// ---------------------------------------------------------------------------------------
// Date-time formatting.

void appendPadded(QString& out, int value, int width) {
  QString n = QString::number(value);
  while (n.size() < width) n.prepend(QLatin1Char('0'));
  out += n;
}

// Is there an am/pm marker further on (outside quotes)?
bool hasAmPmAhead(const QString& f, int from) {
  QChar quote;
  for (int i = from; i < f.size(); ++i) {
    QChar c = f[i];
    if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
    if (c == u'\'' || c == u'"') { quote = c; continue; }
    if (c == u'a' || c == u'A') {
      QStringView rest = QStringView(f).mid(i);
      if (rest.startsWith(u"am/pm", Qt::CaseInsensitive) || rest.startsWith(u"a/p", Qt::CaseInsensitive) ||
          rest.startsWith(u"ampm", Qt::CaseInsensitive))
        return true;
    }
  }
  return false;
}

void formatDateTimeInto(QString& out, const QString& f, TDateTime value, int depth) {
  const FormatSettings& fs = S();
  // Stops a settings format that refers to itself from nesting without end.
  if (depth > 2) return;
  DateParts dp = DecodeDate(value);
  TimeParts tp = DecodeTime(value);
  QChar lastToken;
  int i = 0;
  const int n = f.size();
  auto countRun = [&](QChar lower) {
    int c = 0;
    while (i + c < n && f[i + c].toLower() == lower) ++c;
    return c;
  };
  while (i < n) {
    QChar c = f[i];
    QChar lc = c.toLower();
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n && f[j] != c) out += f[j++];
      i = j + 1;
      continue;
    }
    // A run of one token letter: the letter tells what it stands for, the run's length how.
    if (QStringView(u"ymdhnsztc").contains(lc)) {
      const int cnt = countRun(lc);
      switch (lc.unicode()) {
        case u'y':
          // "y" and "yy" give the last two digits of the year; three or more letters give four.
          if (cnt <= 2) appendPadded(out, dp.year % 100, 2);
          else appendPadded(out, dp.year, 4);
          break;
        case u'm':
          // lastToken changes only on token letters, so 'm' after "hh:" still means minutes.
          // Otherwise "m"/"mm" are the month number and longer runs the month names.
          if (lastToken == u'h') appendPadded(out, tp.minute, cnt >= 2 ? 2 : 1);
          else if (cnt <= 2) appendPadded(out, dp.month, cnt);
          else if (cnt == 3) out += fs.shortMonthNames.value(dp.month - 1);
          else out += fs.longMonthNames.value(dp.month - 1);
          break;
        case u'd': {
          // DayOfWeek counts from 1 for Sunday, and the day-name lists start on Sunday.
          const int dow = DayOfWeek(value);
          switch (cnt) {
            case 1: appendPadded(out, dp.day, 1); break;
            case 2: appendPadded(out, dp.day, 2); break;
            case 3: out += fs.shortDayNames.value(dow - 1); break;
            case 4: out += fs.longDayNames.value(dow - 1); break;
            case 5: formatDateTimeInto(out, fs.shortDateFormat, value, depth + 1); break;
            default: formatDateTimeInto(out, fs.longDateFormat, value, depth + 1); break;
          }
          break;
        }
        case u'h': {
          int hour = tp.hour;
          // On a 12-hour clock, 0 becomes 12 and 13 becomes 1.
          if (hasAmPmAhead(f, i + cnt)) {
            hour %= 12;
            if (hour == 0) hour = 12;
          }
          appendPadded(out, hour, cnt >= 2 ? 2 : 1);
          break;
        }
        case u'n': appendPadded(out, tp.minute, cnt >= 2 ? 2 : 1); break;
        case u's': appendPadded(out, tp.second, cnt >= 2 ? 2 : 1); break;
        // "zzz" or longer gives three digits of milliseconds; shorter runs give no padding.
        case u'z': appendPadded(out, tp.msec, cnt >= 3 ? 3 : 1); break;
        case u't': formatDateTimeInto(out, cnt == 1 ? fs.shortTimeFormat : fs.longTimeFormat, value, depth + 1); break;
        default:  // c
          formatDateTimeInto(out, fs.shortDateFormat, value, depth + 1);
          // The time part follows the date only when the value has one, so a bare date prints no
          // "00:00:00".
          if (TimeOf(value) != 0) {
            out += QLatin1Char(' ');
            formatDateTimeInto(out, fs.longTimeFormat, value, depth + 1);
          }
          break;
      }
      i += cnt;
      lastToken = lc;
      continue;
    }
    if (lc == u'a') {
      QStringView rest = QStringView(f).mid(i);
      bool pm = tp.hour >= 12;
      if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
        QStringView word = pm ? rest.mid(3, 2) : rest.mid(0, 2);  // keeps the case as written
        out += word;
        i += 5;
      } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
        // "a/p" writes the letter as written in the pattern, before or after the slash.
        out += pm ? rest[2] : rest[0];
        i += 3;
      } else if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
        out += pm ? fs.timePMString : fs.timeAMString;
        i += 4;
      } else {
        out += c;
        ++i;
      }
    } else if (c == u'/') {
      // '/' and ':' in a pattern stand for the settings' separators, not for themselves.
      out += fs.dateSeparator;
      ++i;
    } else if (c == u':') {
      out += fs.timeSeparator;
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
QString ShownWithNoughtBytes(const QString& text) {
  // NUL characters are shown as the two characters "\0"; text without one is returned unchanged.
  if (!text.contains(QChar(0))) return text;
  return QString(text).replace(QChar(0), QStringLiteral("\\0"));
}

const FormatSettings& DefaultFormatSettings() {
  // Built once, on the first call. Short and long month and day names use the same lists, and the
  // other fields keep the values FormatSettings gives them.
  static const FormatSettings settings = [] {
    FormatSettings s;
    const char* months[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                            "七月", "八月", "九月", "十月", "十一月", "十二月"};
    const char* days[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (const char* m : months) {
      s.shortMonthNames << QString::fromUtf8(m);
      s.longMonthNames << QString::fromUtf8(m);
    }
    for (const char* d : days) {
      s.shortDayNames << QString::fromUtf8(d);
      s.longDayNames << QString::fromUtf8(d);
    }
    return s;
  }();
  return settings;
}

QString FormatFloat(const QString& format, double value) {
  // NaN and infinities are written as words before any pattern is read.
  if (!std::isfinite(value)) return specialText(value);
  if (format.isEmpty()) return FloatToStr(value);
  // Patterns show doubles to 15 significant digits.
  return formatDecimal(format, decimalOf(value), 15);
}

QString FormatFloat(const QString& format, Money value) {
  if (format.isEmpty()) return CurrToStr(value);
  // Money is written through patterns with up to 19 significant digits, and needs no NaN check.
  return formatDecimal(format, decimalOf(value), 19);
}

QString FormatCurr(const QString& format, Money value) { return FormatFloat(format, value); }

// 15 digits of the 18 hide binary noise: 0.1 becomes "100000000000000006" with exponent 0, which
// rounds to "1" and is shown as "0.1".
QString FloatToStr(double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  if (!std::isfinite(value)) return specialText(value);
  return floatToStrF(decimalOf(value), format, precision, digits, 18);
}

QString CurrToStr(Money value) { return floatToStrF(decimalOf(value), ffGeneral, 19, 0, 19); }

QString CurrToStrF(Money value, TFloatFormat format, int digits) {
  return floatToStrF(decimalOf(value), format, 19, digits, 19);
}

QString FormatDateTime(const QString& format, TDateTime value) {
  QString out;
  // An empty pattern means "c", the short date with the long time when there is one.
  formatDateTimeInto(out, format.isEmpty() ? QStringLiteral("c") : format, value, 0);
  return out;
}

void DateTimeToString(QString& result, const QString& format, TDateTime value) {
  result = FormatDateTime(format, value);
}

// "ddddd" is the short date format, "tt" the long time format and "c" both.
QString DateToStr(TDateTime value) { return FormatDateTime(QStringLiteral("ddddd"), value); }
QString TimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("tt"), value); }
QString DateTimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("c"), value); }

bool TryStrToFloat(const QString& text, double& value) { return parseFloatText(text, value); }

double StrToFloat(const QString& text) {
  double v;
  if (!parseFloatText(text, v)) notFloat(text);
  return v;
}

double StrToFloatDef(const QString& text, double def) {
  double v;
  return parseFloatText(text, v) ? v : def;
}

bool TryStrToCurr(const QString& text, Money& value) {
  // Money's own parser is tried first. Text it rejects is read as a float and converted, and a
  // value out of Money's range (EOverflow) fails instead of throwing.
  if (auto m = Money::parse(text)) {
    value = *m;
    return true;
  }
  double d;
  if (!parseFloatText(text, d)) return false;
  try {
    value = Money::fromDouble(d);
  } catch (const EOverflow&) {
    return false;
  }
  return true;
}

Money StrToCurr(const QString& text) {
  Money m;
  if (!TryStrToCurr(text, m)) notFloat(text);
  return m;
}

bool TryStrToInt64(const QString& text, int64_t& value) { return parseInt64(text, value); }

int64_t StrToInt64(const QString& text) {
  int64_t v;
  if (!parseInt64(text, v)) notInteger(text);
  return v;
}

bool TryStrToInt(const QString& text, int& value) {
  int64_t v;
  // Values that parse as int64 but lie outside int fail here, so StrToInt and StrToIntDef treat
  // them as not numbers.
  if (!parseInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(const QString& text) {
  int v;
  if (!TryStrToInt(text, v)) notInteger(text);
  return v;
}

int StrToIntDef(const QString& text, int def) {
  int v;
  return TryStrToInt(text, v) ? v : def;
}

QString IntToStr(int64_t value) { return QString::number(value); }


// ---------------------------------------------------------------------------------------
// The same routines with the caller's settings.

QString FormatFloat(const QString& format, double value, const FormatSettings& fs) {
  // The settings hold only until this call returns; the outer settings, usually the default
  // profile, come back after it.
  UseSettings use(fs);
  return FormatFloat(format, value);
}

QString FormatFloat(const QString& format, Money value, const FormatSettings& fs) {
  UseSettings use(fs);
  return FormatFloat(format, value);
}

QString FloatToStr(double value, const FormatSettings& fs) {
  UseSettings use(fs);
  return FloatToStr(value);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const FormatSettings& fs) {
  UseSettings use(fs);
  return FloatToStrF(value, format, precision, digits);
}

QString CurrToStrF(Money value, TFloatFormat format, int digits, const FormatSettings& fs) {
  UseSettings use(fs);
  return CurrToStrF(value, format, digits);
}

QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& fs) {
  UseSettings use(fs);
  return FormatDateTime(format, value);
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& fs) {
  UseSettings use(fs);
  return TryStrToFloat(text, value);
}
