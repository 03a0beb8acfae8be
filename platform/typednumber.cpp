#include "platform/typednumber.h"

#include <cmath>
#include <limits>
#include <QRegularExpression>

#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"

namespace {

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The parts of a typed number: its sign, its digits without separators, how many of them
// follow the point, and the exponent.
struct NumberParts {
  bool negative = false;
  QString digits;
  int decimals = 0;
  long exponent = 0;
};

std::optional<NumberParts> SplitNumber(const QString& text) {
  const QString t = NarrowInputText(text).trimmed();
  NumberParts parts;
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == u'+' || t[i] == u'-')) parts.negative = t[i++] == u'-';
  // The whole part: digits, grouped by "," in threes after the first group when grouped at all.
  int group = 0;
  bool grouped = false;
  while (i < n && (isDigit(t[i]) || t[i] == u',')) {
    if (t[i] == u',') {
      if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
      grouped = true;
      group = 0;
    } else {
      parts.digits += t[i];
      ++group;
    }
    ++i;
  }
  if (grouped && group != 3) return std::nullopt;
  if (i < n && t[i] == u'.') {
    ++i;
    while (i < n && isDigit(t[i])) {
      parts.digits += t[i++];
      ++parts.decimals;
    }
  }
  if (parts.digits.isEmpty()) return std::nullopt;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) negativeExponent = t[i++] == u'-';
    if (i == n || !isDigit(t[i])) return std::nullopt;
    while (i < n && isDigit(t[i])) {
      if (parts.exponent < 100000) parts.exponent = parts.exponent * 10 + (t[i].unicode() - '0');
      ++i;
    }
    if (negativeExponent) parts.exponent = -parts.exponent;
  }
  if (i != n) return std::nullopt;
  return parts;
}

// The amount `text` is (TryReadTypedAmount); a refusal quotes `written`, the text as the clerk
// wrote it, of which `text` is the reading.
std::optional<Money> ReadAmountQuoting(const QString& text, const QString& written, QString* refusal);

}  // namespace

std::optional<QString> PlainNumberText(const QString& text) {
  const std::optional<NumberParts> p = SplitNumber(text);
  if (!p) return std::nullopt;
  QString plain = p->negative ? QStringLiteral("-") : QString();
  plain += p->digits.left(p->digits.size() - p->decimals);
  if (p->decimals > 0) plain += QLatin1Char('.') + p->digits.right(p->decimals);
  if (p->exponent != 0) plain += QStringLiteral("E%1").arg(p->exponent);
  return plain;
}

bool TryReadTypedNumber(const QString& text, double& value) {
  const std::optional<QString> plain = PlainNumberText(text);
  double v = 0;
  if (!plain || !TryStrToFloat(*plain, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

double ReadTypedNumber(const QString& text) {
  double v = 0;
  if (!TryReadTypedNumber(text, v)) throw EConvertError(TypedNumberRefusal(text));
  return v;
}

QString NumberBoxPlainText(const QString& text, const FormatSettings& settings) {
  QString t = NarrowInputText(text).trimmed();
  const QChar dec = settings.decimalSeparator, thou = settings.thousandSeparator;
  if (dec != thou) t.remove(thou);
  if (dec != QLatin1Char('.') && thou != QLatin1Char('.')) t.replace(QLatin1Char('.'), dec);
  if (dec != QLatin1Char(',') && thou != QLatin1Char(',')) t.replace(QLatin1Char(','), dec);
  return t;
}

namespace {

// The text of a number box in the plain form the typed readers take ("." before the decimals, no
// thousands mark); nothing where the box's separators make no number of it.
std::optional<QString> NumberBoxTypedText(const QString& text, const FormatSettings& settings) {
  QString plain = NumberBoxPlainText(text, settings);
  if (settings.decimalSeparator != QLatin1Char('.')) {
    if (plain.contains(QLatin1Char('.'))) return std::nullopt;
    plain.replace(settings.decimalSeparator, QLatin1Char('.'));
  }
  return plain;
}

}  // namespace

bool TryReadNumberBoxText(const QString& text, double& value, const FormatSettings& settings) {
  const std::optional<QString> plain = NumberBoxTypedText(text, settings);
  return plain && TryReadTypedNumber(*plain, value);
}

double ReadNumberBoxText(const QString& text, const FormatSettings& settings) {
  double v = 0;
  if (!TryReadNumberBoxText(text, v, settings)) throw EConvertError(TypedNumberRefusal(text));
  return v;
}

std::optional<Money> TryReadNumberBoxAmount(const QString& text, QString* refusal, const FormatSettings& settings) {
  const std::optional<QString> plain = NumberBoxTypedText(text, settings);
  double number = 0;
  if (!plain || !TryReadTypedNumber(*plain, number)) {
    if (refusal) *refusal = TypedNumberRefusal(text);
    return std::nullopt;
  }
  // A number past the money type's limit is refused quoting the amount as written.
  return ReadAmountQuoting(*plain, text, refusal);
}

Money ReadNumberBoxAmount(const QString& text, const FormatSettings& settings) {
  QString refusal;
  const std::optional<Money> amount = TryReadNumberBoxAmount(text, &refusal, settings);
  if (!amount) throw EConvertError(refusal);
  return *amount;
}

bool TryReadNumberBoxInteger(const QString& text, int64_t& value, const FormatSettings& settings) {
  const std::optional<int64_t> v = TryReadNumberBoxWhole(text, std::numeric_limits<int64_t>::min(),
                                                         std::numeric_limits<int64_t>::max(), nullptr, settings);
  if (v) value = *v;
  return v.has_value();
}

int64_t ReadNumberBoxInteger(const QString& text, const FormatSettings& settings) {
  return ReadNumberBoxWhole(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), settings);
}

int64_t ReadNumberBoxWhole(const QString& text, int64_t lo, int64_t hi, const FormatSettings& settings) {
  QString refusal;
  const std::optional<int64_t> v = TryReadNumberBoxWhole(text, lo, hi, &refusal, settings);
  if (!v) throw EConvertError(refusal);
  return *v;
}

bool TryReadNumberBoxInt(const QString& text, int& value, const FormatSettings& settings) {
  const std::optional<int64_t> v =
      TryReadNumberBoxWhole(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), nullptr, settings);
  if (v) value = int(*v);
  return v.has_value();
}

const FormatSettings& DecimalCommaBoxSettings() {
  static const FormatSettings settings = [] {
    FormatSettings s = DefaultFormatSettings();
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QChar();
    return s;
  }();
  return settings;
}

namespace {

// What a text is as a whole number: one (`value` set), no number at all, a number with a fraction,
// or a whole number past the 64-bit range (`negative` tells on which side).
enum class WholeReading { Whole, NoNumber, Fraction, Beyond };

WholeReading ReadWhole(const QString& text, int64_t& value, bool& negative) {
  const std::optional<NumberParts> p = SplitNumber(text);
  if (!p) return WholeReading::NoNumber;
  negative = p->negative;
  // Zero is the whole number 0 whatever its exponent and sign.
  if (!p->digits.contains(QRegularExpression(QStringLiteral("[1-9]")))) {
    value = 0;
    return WholeReading::Whole;
  }
  // The digits with the exponent applied; any digit left after the point makes no whole number,
  // however large the digits before it.
  const long point = long(p->digits.size()) - p->decimals + p->exponent;
  for (qsizetype k = std::max(0L, point); k < p->digits.size(); ++k)
    if (p->digits[k] != u'0') return WholeReading::Fraction;
  constexpr __int128 limit = (__int128)std::numeric_limits<int64_t>::max() + 1;
  __int128 v = 0;
  for (long k = 0; k < point; ++k) {
    v = v * 10 + (k < p->digits.size() ? p->digits[k].unicode() - '0' : 0);
    if (v > limit) return WholeReading::Beyond;
  }
  if (p->negative) v = -v;
  if (v > std::numeric_limits<int64_t>::max()) return WholeReading::Beyond;
  value = int64_t(v);
  return WholeReading::Whole;
}

// The clerk's refusal of `text` read as `reading` in a box taking lo..hi written with the
// separators of `settings`.
QString WholeRefusal(WholeReading reading, const QString& text, int64_t lo, int64_t hi,
                     const FormatSettings& settings) {
  switch (reading) {
    case WholeReading::NoNumber: return TypedWholeNumberRefusal(text, settings);
    case WholeReading::Fraction: return TypedIntegerRefusal(text);
    default: return WholeNumberRangeRefusal(text, lo, hi);
  }
}

std::optional<int64_t> ReadWholeWithin(const std::optional<QString>& plain, const QString& text, int64_t lo,
                                       int64_t hi, QString* refusal,
                                       const FormatSettings& settings = DefaultFormatSettings()) {
  int64_t v = 0;
  bool negative = false;
  const WholeReading reading = plain ? ReadWhole(*plain, v, negative) : WholeReading::NoNumber;
  if (reading == WholeReading::Whole && v >= lo && v <= hi) return v;
  if (refusal)
    *refusal = WholeRefusal(reading == WholeReading::Whole ? WholeReading::Beyond : reading, text, lo, hi, settings);
  return std::nullopt;
}

}  // namespace

bool TryReadTypedInteger(const QString& text, int64_t& value) {
  int64_t v = 0;
  bool negative = false;
  if (ReadWhole(text, v, negative) != WholeReading::Whole) return false;
  value = v;
  return true;
}

int64_t ReadTypedInteger(const QString& text) {
  QString refusal;
  const std::optional<int64_t> v = ReadWholeWithin(text, text, std::numeric_limits<int64_t>::min(),
                                                   std::numeric_limits<int64_t>::max(), &refusal);
  if (!v) throw EConvertError(refusal);
  return *v;
}

std::optional<int64_t> TryReadNumberBoxWhole(const QString& text, int64_t lo, int64_t hi, QString* refusal,
                                             const FormatSettings& settings) {
  return ReadWholeWithin(NumberBoxTypedText(text, settings), text, lo, hi, refusal, settings);
}

std::optional<Money> TryReadTypedAmount(const QString& text, QString* refusal) {
  return ReadAmountQuoting(text, text, refusal);
}

namespace {
std::optional<Money> ReadAmountQuoting(const QString& text, const QString& written, QString* refusal) {
  const std::optional<NumberParts> p = SplitNumber(text);
  if (!p) {
    if (refusal) *refusal = TypedNumberRefusal(written);
    return std::nullopt;
  }
  // The exponent moves the point; Money::parse rounds what lies beyond the fourth decimal.
  QString digits = p->digits;
  long point = long(digits.size()) - p->decimals + p->exponent;
  const qsizetype firstDigit = digits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
  if (firstDigit < 0) return Money();
  if (point - firstDigit > 12) {  // 10^12 and more: past the limit whatever the digits
    if (refusal) *refusal = MoneyLimitRefusal(written.trimmed());
    return std::nullopt;
  }
  if (point < -8) return Money();  // far below half a ten-thousandth
  if (point < 0) {
    digits.prepend(QString(-point, QLatin1Char('0')));
    point = 0;
  }
  if (point > digits.size()) digits.append(QString(point - digits.size(), QLatin1Char('0')));
  QString plain = p->negative ? QStringLiteral("-") : QString();
  plain += digits.left(point).isEmpty() ? QStringLiteral("0") : digits.left(point);
  if (point < digits.size()) plain += QLatin1Char('.') + digits.mid(point);
  const std::optional<Money> amount = Money::parse(plain);
  if (!amount) {
    if (refusal) *refusal = TypedNumberRefusal(written);
    return std::nullopt;
  }
  if (!WithinMoneyLimit(*amount)) {
    if (refusal) *refusal = MoneyLimitRefusal(written.trimmed());
    return std::nullopt;
  }
  return amount;
}
}  // namespace

Money ReadTypedAmount(const QString& text) {
  QString refusal;
  const std::optional<Money> amount = TryReadTypedAmount(text, &refusal);
  if (!amount) throw EConvertError(refusal);
  return *amount;
}

QString TypedNumberRefusal(const QString& text) {
  return QString::fromUtf8("“%1”不是有效的数字，请输入数字，例如 1234.5 或 1,234.5。").arg(text.trimmed());
}

QString TypedWholeNumberRefusal(const QString& text, const FormatSettings& settings) {
  // The example is written as the box reads it: with its thousands mark where it has one.
  const QString examples = settings.thousandSeparator.isNull()
                               ? QStringLiteral("1234")
                               : QString::fromUtf8("1234 或 1") + settings.thousandSeparator + QStringLiteral("234");
  return QString::fromUtf8("“%1”不是有效的整数，请输入整数，例如 %2。").arg(text.trimmed(), examples);
}

QString TypedIntegerRefusal(const QString& text) {
  return QString::fromUtf8("“%1”不是整数，请输入整数。").arg(text.trimmed());
}

QString WholeNumberRangeRefusal(const QString& text, int64_t lo, int64_t hi) {
  return QString::fromUtf8("“%1”超出范围，请输入 %2 到 %3 之间的整数。").arg(text.trimmed()).arg(lo).arg(hi);
}
