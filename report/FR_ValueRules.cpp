/*
 * Carries out the expression operators on Variant values. Null in any arithmetic or logical
 * operand gives Null, except in Compare, where Null sorts below every other value. Empty, Bool,
 * Byte and text are turned into numbers by numericOperand before arithmetic; blank text counts as
 * 0 and other non-numeric text throws EConvertError. The comparison operators all go through
 * Compare and return Byte results, and Not and IsZero build on them.
 */
#include "report/FR_ValueRules.h"

#include <cmath>
#include <limits>

#include "platform/dates.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"

namespace frv {
namespace {

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

[[noreturn]] void notANumber(const QString& s) {
  throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
}

[[noreturn]] void invalidOperation() { throw EConvertError(QStringLiteral("Invalid variant operation")); }

// A text that spells a number, as a Double; false for any other text.
bool textNumber(const QString& s, Variant& out) {
  double d = 0;
  if (!TryStrToFloat(s, d)) return false;
  out = Variant(d);
  return true;
}

Variant fromInt64(int64_t v) {
  // The result narrows to int whenever it fits, so 5 stays an int and 2^40 stays 64-bit.
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return Variant(static_cast<int>(v));
  return Variant(v);
}

// Operand with Null, Empty, Bool, Byte and text taken to their numeric meaning.
Variant numericOperand(const Variant& v) {
  // Null and the numeric types fall through to default and are returned unchanged, so callers test
  // for Null first.
  switch (v.type()) {
    case Variant::Empty: return Variant(0);
    case Variant::Bool: return Variant(v.toBool() ? 1 : 0);
    case Variant::Byte: return Variant(v.toInt());
    case Variant::String: {
      const QString s = v.toString();
      if (isBlank(s)) return Variant(0);
      Variant n;
      if (!textNumber(s, n)) notANumber(s);
      return n;
    }
    // Arrays throw "Invalid variant operation" in every operator that takes numeric operands.
    case Variant::Array: invalidOperation();
    default: return v;
  }
}

int64_t integerOperand(const Variant& v) { return numericOperand(v).toInt64(); }

// Both operands numeric (no text, Null or Empty).
int compareNumeric(const Variant& a0, const Variant& b0) {
  Variant a = numericOperand(a0), b = numericOperand(b0);
  // If either side is a Double or a DateTime, both sides compare as doubles, so int 3 against 2.5
  // gives 1.
  if (a.type() == Variant::DateTime || b.type() == Variant::DateTime || a.type() == Variant::Double ||
      b.type() == Variant::Double)
  {
    double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return Variant::compare(a, b);
}

int compareText(const QString& a, const QString& b) {
  int c = QString::compare(a, b, Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

Variant Numeric(const Variant& x) {
  if (x.isNull()) return x;
  return numericOperand(x);
}

double ToDouble(const Variant& x) {
  if (x.isNull()) return 0;
  return numericOperand(x).toDouble();
}

TDateTime DateOfText(const QString& text) {
  return ReadTypedDate(text);
}

Variant Add(const Variant& l, const Variant& r) {
  if (l.isNull() || r.isNull()) return Variant::null();
  // Text plus text, or text plus Empty, concatenates. Text mixed with a number is added
  // numerically, so "2" + 3 gives 5.0 and "x" + 3 throws.
  if (l.isText() && (r.isText() || r.isEmpty())) return Variant(l.toString() + r.toString());
  if (r.isText() && l.isEmpty()) return r;
  return numericOperand(l) + numericOperand(r);
}

Variant Subtract(const Variant& l, const Variant& r) {
  if (l.isNull() || r.isNull()) return Variant::null();
  return numericOperand(l) - numericOperand(r);
}

Variant Multiply(const Variant& l, const Variant& r) {
  if (l.isNull() || r.isNull()) return Variant::null();
  return numericOperand(l) * numericOperand(r);
}

Variant Divide(const Variant& l, const Variant& r) {
  if (l.isNull() || r.isNull()) return Variant::null();
  Variant a = numericOperand(l), b = numericOperand(r);
  // A divisor of zero, including blank text, does not divide and returns Byte(false) instead.
  if (b.toDouble() == 0) return Byte(false);
  return a / b;
}

Variant Modulo(const Variant& l, const Variant& r) {
  if (l.isNull() || r.isNull()) return Variant::null();
  // Both operands are truncated to 64-bit integers first. The sign follows C++ rules, so 7 mod -3
  // gives 1 and -7 mod 3 gives -1.
  int64_t a = integerOperand(l), b = integerOperand(r);
  if (b == 0) throw EZeroDivide(QStringLiteral("Division by zero"));
  if (b == -1) return Variant(0);   // avoids the one overflowing case INT64_MIN % -1
  return fromInt64(a % b);
}

Variant Or(const Variant& l, const Variant& r) {
  if (l.isNull() || r.isNull()) return Variant::null();
  // Only two Bools give a logical result. Anything else is ORed bit by bit, so 5 or 2 gives 7 and
  // true or 4 gives 5.
  if (l.type() == Variant::Bool && r.type() == Variant::Bool) return Variant(l.toBool() || r.toBool());
  return fromInt64(integerOperand(l) | integerOperand(r));
}

Variant Negate(const Variant& x) {
  if (x.isNull()) return x;
  return -numericOperand(x);
}

// Returns -1, 0 or 1. Null and Empty equal each other, and Null sorts below any other value. Empty
// takes the other side's kind, becoming an empty text against text and 0 otherwise.
int Compare(const Variant& l0, const Variant& r0) {
  if (l0.isArray() || r0.isArray()) invalidOperation();
  if (l0.isNullOrEmpty() && r0.isNullOrEmpty()) return 0;
  if (l0.isNull()) return -1;
  if (r0.isNull()) return 1;
  Variant l = l0, r = r0;
  if (l.isEmpty()) l = r.isText() ? Variant(QString()) : Variant(0);
  if (r.isEmpty()) r = l.isText() ? Variant(QString()) : Variant(0);
  if (l.isText() && r.isText()) return compareText(l.toString(), r.toString());
  if (l.isText() || r.isText()) {
    const Variant& t = l.isText() ? l : r;
    // Text against a DateTime is read as a date. Blank text sorts below the date.
    if (l.type() == Variant::DateTime || r.type() == Variant::DateTime) {
      if (isBlank(t.toString())) return l.isText() ? -1 : 1;
      const Variant day = Variant::dateTime(DateOfText(t.toString()));
      return l.isText() ? compareNumeric(day, r) : compareNumeric(l, day);
    }
    Variant n;
    // Text that spells a number compares numerically, so "10" against 9 gives 1. Other text
    // compares as display text, so "abc" against 5 compares "abc" with "5".
    if (textNumber(t.toString(), n)) return l.isText() ? compareNumeric(n, r) : compareNumeric(l, n);
    return compareText(ValueText(l), ValueText(r));
  }
  return compareNumeric(l, r);
}

bool Equals(const Variant& l, const Variant& r) { return Compare(l, r) == 0; }

Variant Less(const Variant& l, const Variant& r) { return Byte(Compare(l, r) < 0); }
Variant Greater(const Variant& l, const Variant& r) { return Byte(Compare(l, r) > 0); }
Variant LessOrEqual(const Variant& l, const Variant& r) { return Byte(Compare(l, r) <= 0); }
Variant GreaterOrEqual(const Variant& l, const Variant& r) { return Byte(Compare(l, r) >= 0); }
Variant Equal(const Variant& l, const Variant& r) { return Byte(Compare(l, r) == 0); }
Variant NotEqual(const Variant& l, const Variant& r) { return Byte(Compare(l, r) != 0); }

bool IsZero(const Variant& x) {
  // Null is never zero, while Empty is zero because Compare turns it into 0.
  if (x.isNull()) return false;
  return Compare(x, Variant(0)) == 0;
}

Variant Not(const Variant& x) { return Byte(IsZero(x)); }

namespace {
// The value snapped to its nearest whole number when within 1e-10 of it.
double snapped(double d, bool& wasSnapped) {
  // 2.99999999999 snaps to 3, so IntPart gives 3 and FracPart gives 0 instead of 2 and almost 1.
  double n = std::round(d);
  wasSnapped = std::fabs(d - n) < 1e-10;
  return wasSnapped ? n : d;
}
}  // namespace

Variant IntPart(const Variant& x) {
  if (x.isNull()) return x;
  bool s;
  double d = snapped(numericOperand(x).toDouble(), s);
  return Variant(s ? d : std::trunc(d));
}

Variant FracPart(const Variant& x) {
  if (x.isNull()) return x;
  bool s;
  double d = snapped(numericOperand(x).toDouble(), s);
  return Variant(s ? 0.0 : d - std::trunc(d));
}

Variant RoundInt(const Variant& x) {
  if (x.isNull()) return x;
  double d = numericOperand(x).toDouble();
  if (!std::isfinite(d)) throw EOverflow(QStringLiteral("Floating point overflow"));
  double r = std::nearbyint(d);   // default rounding mode: halves to even
  // The rounded value wraps to 32 bits. For example, 4294967297 gives 1, 2147483648 gives
  // -2147483648, and -1 stays -1.
  double low = std::fmod(r, 4294967296.0);
  if (low < 0) low += 4294967296.0;
  uint32_t bits = static_cast<uint32_t>(low);
  return Variant(static_cast<int>(static_cast<int32_t>(bits)));
}

QString ValueText(const Variant& x) {
  if (x.isNullOrEmpty()) return QString();
  return x.toString();
}

}  // namespace frv
