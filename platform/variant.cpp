/*
 * Implements Variant, a value that holds one of several kinds, with conversion between kinds, the
 * four arithmetic operators, a sort order and equality. Each toX method switches on the stored
 * kind and throws EConvertError or EOverflow for what it cannot take. The operators all go through
 * arithmetic, which handles Null and text joining first, then turns both operands into numbers and
 * chooses the result kind in a fixed order: DateTime, then Double, then Currency, then integers.
 * compare orders values of every kind so that mixed lists can be sorted. operator== is stricter:
 * values of different families are never equal.
 */
#include "platform/variant.h"

#include <cmath>
#include <limits>

#include "platform/exception.h"
#include "platform/format.h"

namespace {

using i128 = __int128;

// The kind's name as conversion errors show it; "Unknown" covers a value outside the enumeration.
const char* typeName(Variant::Type t) {
  switch (t) {
    case Variant::Empty: return "Empty";
    case Variant::Null: return "Null";
    case Variant::Bool: return "Boolean";
    case Variant::Byte: return "Byte";
    case Variant::Int: return "Integer";
    case Variant::Int64: return "Int64";
    case Variant::Double: return "Double";
    case Variant::Currency: return "Currency";
    case Variant::DateTime: return "Date";
    case Variant::String: return "String";
    case Variant::Array: return "Array";
  }
  return "Unknown";
}

[[noreturn]] void cannotConvert(Variant::Type from, Variant::Type to) {
  throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                          .arg(QLatin1String(typeName(from)), QLatin1String(typeName(to))));
}

// The moment a text value is, to its conversion and to its comparison with a date-time alike: a
// date as every date box reads it ("2025-5-6", "2025.5.6", "２０２５、５、６"), or a time alone as
// the time a value holds ("08:30", as a TIME field takes it); a text of digits is no number of
// days ("45000" is no date, as typed into any box).
bool textAsDateTime(const QString& text, TDateTime& value) { return TryReadTypedDateOrTime(text, value); }

[[noreturn]] void invalidOperation() { throw EConvertError(QStringLiteral("Invalid variant operation")); }

[[noreturn]] void zeroDivide() { throw EZeroDivide(QStringLiteral("Division by zero")); }

bool isIntegral(Variant::Type t) {
  return t == Variant::Bool || t == Variant::Byte || t == Variant::Int || t == Variant::Int64;
}

// Rounds a double to an integer half to even; false when it does not fit in int64.
bool roundToInt64(double d, int64_t& out) {
  // NaN and infinities cannot be rounded and fail.
  if (!std::isfinite(d)) return false;
  // nearbyint follows the current rounding mode; under the default round-to-nearest it gives 2.5
  // -> 2 and 3.5 -> 4.
  double r = std::nearbyint(d);
  // 2^63 is exact as a double but one past the int64 maximum, so the upper bound is excluded;
  // -2^63 itself fits and is kept.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  out = static_cast<int64_t>(r);
  return true;
}

// Money units rounded to whole currency units, half to even.
int64_t moneyToWhole(Money m) {
  // Division truncates toward zero, so q and r share the sign of u. A remainder of exactly half
  // the scale moves q away from zero only when q is odd, in the direction of u's sign: 2.5 stays
  // 2, 3.5 becomes 4, -3.5 becomes -4.
  int64_t u = m.units();
  int64_t q = u / Money::kScale, r = u % Money::kScale;
  int64_t twice = (r < 0 ? -r : r) * 2;
  if (twice > Money::kScale || (twice == Money::kScale && q % 2 != 0)) q += (u < 0 ? -1 : 1);
  return q;
}

// Chooses the narrowest kind that holds v: Int, then Int64, then Double, which may lose low
// digits.
Variant makeInteger(i128 v) {
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return Variant(static_cast<int>(v));
  if (v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max())
    return Variant(static_cast<int64_t>(v));
  return Variant(static_cast<double>(v));
}

// Family used by operator==: numbers of any width are one family.
int family(Variant::Type t) {
  // Only the number kinds share a family. Bool, DateTime, String, Empty and Null each stand alone,
  // so True never equals -1 and a date never equals its count of days.
  switch (t) {
    case Variant::Byte:
    case Variant::Int:
    case Variant::Int64:
    case Variant::Double:
    case Variant::Currency:
      return 100;
    default:
      return static_cast<int>(t);
  }
}

// A text as a number for arithmetic and comparison.
bool textToNumber(const QString& s, Variant& out) {
  double d;
  if (!TryStrToFloat(s, d)) return false;
  // A parsed text is always a Double, so "5" + 1 gives Double 6 rather than Int 6.
  out = Variant(d);
  return true;
}

// Empty counts as 0 and Bool as Int -1 or 0, so True + 1 is 0. Byte widens to Int, so Byte
// arithmetic never yields a Byte. Text must parse, else it throws. Null never arrives here because
// arithmetic returns first.
Variant numericOperand(const Variant& v) {
  switch (v.type()) {
    case Variant::Empty: return Variant(0);
    case Variant::Bool: return Variant(v.toBool() ? -1 : 0);
    case Variant::Byte: return Variant(static_cast<int>(v.toInt()));
    case Variant::String: {
      Variant n;
      if (!textToNumber(v.toString(), n))
        throw EConvertError(QStringLiteral("Could not convert variant of type (String) into type (Double)"));
      return n;
    }
    case Variant::Array: invalidOperation();
    default: return v;
  }
}

enum class Op { Add, Sub, Mul, Div };

Variant arithmetic(const Variant& a0, const Variant& b0, Op op) {
  // Null wins over everything, including arrays: Null + array is Null, not an error.
  if (a0.isNull() || b0.isNull()) return Variant::null();
  if (a0.isArray() || b0.isArray()) invalidOperation();
  if (op == Op::Add) {
    // Two texts are joined even when both look numeric ("1" + "2" is "12"). Text + Empty is the
    // text, and Empty + text returns the text as it is.
    if (a0.isText() && (b0.isText() || b0.isEmpty())) return Variant(a0.toString() + b0.toString());
    if (b0.isText() && a0.isEmpty()) return b0;
  }
  Variant a = numericOperand(a0);
  Variant b = numericOperand(b0);
  Variant::Type ta = a.type(), tb = b.type();

  // Division always gives a Double, so 6 / 3 is 2.0. A zero divisor, including Empty, False or
  // "0", throws EZeroDivide.
  if (op == Op::Div) {
    double den = b.toDouble();
    if (den == 0) zeroDivide();
    return Variant(a.toDouble() / den);
  }

  // Date-times: date ± number stays a date; date - date is a count of days.
  if (ta == Variant::DateTime || tb == Variant::DateTime) {
    double x = a.toDouble(), y = b.toDouble();
    switch (op) {
      // Adding two dates also yields a date, since only subtraction tells the cases apart.
      case Op::Add: return Variant::dateTime(x + y);
      case Op::Sub:
        if (ta == Variant::DateTime && tb == Variant::DateTime) return Variant(x - y);
        return Variant::dateTime(x - y);
      // Multiplying a date gives a plain Double, not a date.
      default: return Variant(x * y);
    }
  }

  // A Double operand outranks Currency and integers, so Currency * 1.5 is a Double.
  if (ta == Variant::Double || tb == Variant::Double) {
    double x = a.toDouble(), y = b.toDouble();
    switch (op) {
      case Op::Add: return Variant(x + y);
      case Op::Sub: return Variant(x - y);
      default: return Variant(x * y);
    }
  }

  if (ta == Variant::Currency || tb == Variant::Currency) {
    Money x = a.toMoney(), y = b.toMoney();
    switch (op) {
      case Op::Add: return Variant(x + y);
      case Op::Sub: return Variant(x - y);
      default:
        // An integer factor multiplies exactly; two amounts go through the rounded product.
        if (isIntegral(ta)) return Variant(y * a.toInt64());
        if (isIntegral(tb)) return Variant(x * b.toInt64());
        return Variant(x * y);
    }
  }

  // Integers: Int stays Int, widening to Int64 and then Double when the result needs it.
  i128 x = a.toInt64(), y = b.toInt64();
  // Working in 128 bits means no sum or product of two int64 values can overflow before the range
  // checks below.
  i128 r = 0;
  switch (op) {
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    default: r = x * y; break;
  }
  // Once either operand is Int64 the result never narrows back to Int: Int64 2 + Int 3 stays
  // Int64. Otherwise makeInteger widens as needed, so 2147483647 + 1 becomes Int64 2147483648.
  if (ta == Variant::Int64 || tb == Variant::Int64) {
    if (r >= std::numeric_limits<int64_t>::min() && r <= std::numeric_limits<int64_t>::max())
      return Variant(static_cast<int64_t>(r));
    return Variant(static_cast<double>(r));
  }
  return makeInteger(r);
}

// Two Bools compare as 0 and 1, so False < True. A Bool beside another number uses -1, so True <
// 0. Integers and Currency compare exactly in currency units through i128; every other pair
// compares as doubles.
int compareNumbers(const Variant& a, const Variant& b) {
  Variant::Type ta = a.type(), tb = b.type();
  if (ta == Variant::Bool && tb == Variant::Bool) return int(a.toBool()) - int(b.toBool());
  bool ia = isIntegral(ta), ib = isIntegral(tb);
  if ((ia || ta == Variant::Currency) && (ib || tb == Variant::Currency)) {
    i128 x = ta == Variant::Currency ? i128(a.toMoney().units()) : i128(a.toInt64()) * Money::kScale;
    i128 y = tb == Variant::Currency ? i128(b.toMoney().units()) : i128(b.toInt64()) * Money::kScale;
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  double x = a.toDouble(), y = b.toDouble();
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == y) return 0;
  // NaN sorts before every number and equals itself.
  return std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1;
}

// Unlike isNumeric, this includes Bool and DateTime, which compare by value with numbers.
bool isNumberLike(Variant::Type t) {
  return t == Variant::Bool || t == Variant::Byte || t == Variant::Int || t == Variant::Int64 ||
         t == Variant::Double || t == Variant::Currency || t == Variant::DateTime;
}

// Order across kinds: Empty, Null, then all number-like kinds, then String, then Array.
int typeOrder(Variant::Type t) {
  switch (t) {
    case Variant::Empty: return 0;
    case Variant::Null: return 1;
    case Variant::Array: return 4;
    case Variant::String: return 3;
    default: return 2;
  }
}

}  // namespace

// The items are held behind a shared_ptr; items() reads them through it.
Variant Variant::array(QVector<Variant> items) {
  Variant v;
  v.type_ = Array;
  v.arr_ = std::make_shared<QVector<Variant>>(std::move(items));
  return v;
}

// Bool and DateTime are excluded here, though arithmetic treats both as numbers.
bool Variant::isNumeric() const {
  return type_ == Byte || type_ == Int || type_ == Int64 || type_ == Double || type_ == Currency;
}

bool Variant::isOrdinal() const { return type_ == Bool || type_ == Byte || type_ == Int || type_ == Int64; }

// Text is "True" or "False" in any case, or any number (nonzero is true); other text such as "yes"
// throws. Null and Array throw.
bool Variant::toBool() const {
  switch (type_) {
    case Empty: return false;
    case Bool: return u_.b;
    case Byte:
    case Int:
    case Int64:
    case Currency: return u_.i64 != 0;
    case Double:
    case DateTime: return u_.d != 0;
    case String: {
      if (s_.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
      if (s_.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
      double d;
      if (TryStrToFloat(s_, d)) return d != 0;
      cannotConvert(type_, Bool);
    }
    default: cannotConvert(type_, Bool);
  }
}

// Currency and Double round half to even. Text is first tried as an exact integer, so
// "9007199254740993" keeps digits a double would lose; only then is it read as a float and
// rounded.
int64_t Variant::toInt64() const {
  switch (type_) {
    case Empty: return 0;
    case Bool: return u_.b ? -1 : 0;
    case Byte:
    case Int:
    case Int64: return u_.i64;
    case Currency: return moneyToWhole(Money::fromUnits(u_.i64));
    case Double:
    case DateTime: {
      int64_t r;
      if (!roundToInt64(u_.d, r)) throw EOverflow(QStringLiteral("Integer overflow"));
      return r;
    }
    case String: {
      int64_t r;
      if (TryStrToInt64(s_, r)) return r;
      double d;
      if (!TryStrToFloat(s_, d)) cannotConvert(type_, Int64);
      if (!roundToInt64(d, r)) throw EOverflow(QStringLiteral("Integer overflow"));
      return r;
    }
    default: cannotConvert(type_, Int64);
  }
}

int Variant::toInt() const {
  // Checked here so that the error names Int as the target rather than the Int64 that toInt64
  // would report.
  if (type_ == Null || type_ == Array) cannotConvert(type_, Int);
  int64_t v = toInt64();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw EOverflow(QStringLiteral("Integer overflow"));
  return static_cast<int>(v);
}

double Variant::toDouble() const {
  switch (type_) {
    case Empty: return 0;
    case Bool: return u_.b ? -1 : 0;
    case Byte:
    case Int:
    case Int64: return static_cast<double>(u_.i64);
    case Currency: return Money::fromUnits(u_.i64).toDouble();
    case Double:
    case DateTime: return u_.d;
    case String: {
      double d;
      if (!TryStrToFloat(s_, d)) cannotConvert(type_, Double);
      return d;
    }
    default: cannotConvert(type_, Double);
  }
}

Money Variant::toMoney() const {
  switch (type_) {
    case Empty: return Money();
    case Bool: return Money::fromInt(u_.b ? -1 : 0);
    case Byte:
    case Int:
    case Int64: return Money::fromInt(u_.i64);
    case Currency: return Money::fromUnits(u_.i64);
    case Double:
    case DateTime: return Money::fromDouble(u_.d);
    case String: {
      Money m;
      if (!TryStrToCurr(s_, m)) cannotConvert(type_, Currency);
      return m;
    }
    default: cannotConvert(type_, Currency);
  }
}

// Non-text kinds are read as a count of days, so Int 45000 converts to a date while the text
// "45000" is refused. Empty becomes day 0.
TDateTime Variant::toDateTime() const {
  switch (type_) {
    case String: {
      TDateTime d;
      if (textAsDateTime(s_, d)) return d;
      cannotConvert(type_, DateTime);
    }
    case Null:
    case Array: cannotConvert(type_, DateTime);
    default: return toDouble();
  }
}

// Empty and Null both give an empty text; an Array cannot be written as text and throws.
QString Variant::toString() const {
  switch (type_) {
    case Empty:
    case Null: return QString();
    case Bool: return u_.b ? QStringLiteral("True") : QStringLiteral("False");
    case Byte:
    case Int:
    case Int64: return QString::number(u_.i64);
    case Double: return FloatToStr(u_.d);
    case Currency: return CurrToStr(Money::fromUnits(u_.i64));
    case DateTime: return DateTimeToStr(u_.d);
    case String: return s_;
    case Array: cannotConvert(type_, String);
  }
  return QString();
}

// Non-arrays return a static empty vector, so the returned reference stays valid after the call.
const QVector<Variant>& Variant::items() const {
  static const QVector<Variant> none;
  return type_ == Array && arr_ ? *arr_ : none;
}

Variant Variant::operator+(const Variant& o) const { return arithmetic(*this, o, Op::Add); }
Variant Variant::operator-(const Variant& o) const { return arithmetic(*this, o, Op::Sub); }
Variant Variant::operator*(const Variant& o) const { return arithmetic(*this, o, Op::Mul); }
Variant Variant::operator/(const Variant& o) const { return arithmetic(*this, o, Op::Div); }

// True negates to Int 1. Negating the smallest Int widens to Int64 through makeInteger. Text is
// negated as a Double.
Variant Variant::operator-() const {
  switch (type_) {
    case Empty:
    case Null: return *this;
    case Bool:
    case Byte:
    case Int:
    case Int64: return makeInteger(-static_cast<i128>(toInt64()));
    case Currency: return Variant(-Money::fromUnits(u_.i64));
    case Double: return Variant(-u_.d);
    case DateTime: return Variant::dateTime(-u_.d);
    case String: return Variant(-toDouble());
    case Array: invalidOperation();
  }
  return *this;
}

// A total order meant for sorting. Empty and Null sort below everything and equal their own kind.
// Arrays compare element by element, and when one is a prefix of the other the shorter comes
// first.
int Variant::compare(const Variant& a, const Variant& b, bool ignoreCase) {
  Type ta = a.type_, tb = b.type_;
  int oa = typeOrder(ta), ob = typeOrder(tb);
  if (ta == Empty || ta == Null || tb == Empty || tb == Null) return oa != ob ? (oa < ob ? -1 : 1) : 0;
  if (ta == Array || tb == Array) {
    if (ta != tb) return oa < ob ? -1 : 1;
    const auto& x = a.items();
    const auto& y = b.items();
    for (qsizetype i = 0; i < x.size() && i < y.size(); ++i) {
      int c = compare(x[i], y[i], ignoreCase);
      if (c != 0) return c;
    }
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
  }
  if (isNumberLike(ta) && isNumberLike(tb)) return compareNumbers(a, b);
  if (ta == String && tb == String) {
    int c = a.s_.compare(b.s_, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // Text beside a number (or a date): numerically when the text is one, else as texts.
  const Variant& text = ta == String ? a : b;
  const Variant& other = ta == String ? b : a;
  // compare runs with the text in the first place; flip turns the sign back when the text was
  // actually on the right.
  int flip = ta == String ? 1 : -1;
  // Beside a date, a text that converts to a date-time is that moment; any other text is
  // ordered as a text, never refused, so that a list holding both still sorts.
  Variant n;
  if (other.type_ == DateTime) {
    TDateTime d;
    if (textAsDateTime(text.s_, d)) return flip * compareNumbers(Variant::dateTime(d), other);
  }
  if (textToNumber(text.s_, n)) return flip * compareNumbers(n, other);
  // Text that is neither a date nor a number is compared with the other value's text form, so
  // "abc" beside 5 compares with "5".
  int c = text.s_.compare(other.toString(), ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return flip * (c < 0 ? -1 : (c > 0 ? 1 : 0));
}

// Numbers are equal by value across widths: Int 1, Double 1.0 and Currency 1 are all equal. NaN is
// never equal, even though compare gives 0 for two NaNs. Texts compare case-sensitively, and "1"
// != 1 because they are in different families.
bool Variant::operator==(const Variant& o) const {
  if (family(type_) != family(o.type_)) return false;
  switch (type_) {
    case Empty:
    case Null: return true;
    case Bool: return u_.b == o.u_.b;
    case String: return s_ == o.s_;
    case Array: {
      const auto& x = items();
      const auto& y = o.items();
      if (x.size() != y.size()) return false;
      for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i]) return false;
      return true;
    }
    case DateTime: return u_.d == o.u_.d;
    default: return compareNumbers(*this, o) == 0 && !(std::isnan(toDouble()) || std::isnan(o.toDouble()));
  }
}
