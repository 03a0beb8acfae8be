#pragma once

// How a failed assertion prints the program's texts, bytes, dates and money: as readable text,
// not as the bytes of the object ("2-byte object <61-00>"). Every test program includes this
// first in each of its sources (tests/CMakeLists.txt), so these are the one printer of each type.
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/money.h"
#include "platform/variant.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(QChar c, std::ostream* os) {
  *os << '\'' << QString(c).toStdString() << "' (U+" << QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0').toStdString()
      << ')';
}

// Bytes as text with what is not printable ASCII escaped; a long array only by its first bytes
// and its size (a file's dump compared whole would otherwise flood the log).
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  constexpr qsizetype kShown = 512;
  *os << '"';
  for (qsizetype i = 0; i < bytes.size() && i < kShown; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == '\\' || b == '"') {
      *os << '\\' << char(b);
    } else if (b >= 0x20 && b < 0x7f) {
      *os << char(b);
    } else {
      static const char hex[] = "0123456789abcdef";
      *os << "\\x" << hex[b >> 4] << hex[b & 15];
    }
  }
  *os << '"';
  if (bytes.size() > kShown) *os << "… (" << bytes.size() << " bytes)";
}

inline void PrintTo(QDate d, std::ostream* os) {
  *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}
inline void PrintTo(QTime t, std::ostream* os) {
  *os << (t.isValid() ? t.toString(Qt::ISODateWithMs).toStdString() : std::string("(invalid time)"));
}
inline void PrintTo(const QDateTime& t, std::ostream* os) {
  *os << (t.isValid() ? t.toString(Qt::ISODateWithMs).toStdString() : std::string("(invalid date-time)"));
}

inline void PrintTo(const QVariant& v, std::ostream* os) {
  if (!v.isValid()) {
    *os << "QVariant()";
    return;
  }
  *os << v.typeName() << '(';
  if (v.isNull()) *os << "null";
  else PrintTo(v.toString(), os);
  *os << ')';
}

inline void PrintTo(const Money& m, std::ostream* os) { *os << m.toString().toStdString(); }

// A field's value with its type, so that the text "5" and the number 5 read apart.
inline void PrintTo(const Variant& v, std::ostream* os) {
  switch (v.type()) {
    case Variant::Empty: *os << "Empty"; return;
    case Variant::Null: *os << "Null"; return;
    case Variant::String: PrintTo(v.toString(), os); return;
    case Variant::Currency: *os << "Money(" << v.toMoney().toString().toStdString() << ')'; return;
    case Variant::Array: {
      *os << '[';
      const auto& items = v.items();
      for (qsizetype i = 0; i < items.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(items[i], os);
      }
      *os << ']';
      return;
    }
    case Variant::Bool: *os << "Bool(" << (v.toBool() ? "true" : "false") << ')'; return;
    case Variant::DateTime: *os << "DateTime(" << v.toString().toStdString() << ')'; return;
    case Variant::Double: *os << "Double(" << QString::number(v.toDouble(), 'g', 17).toStdString() << ')'; return;
    case Variant::Byte:
    case Variant::Int:
    case Variant::Int64: *os << "Int(" << v.toInt64() << ')'; return;
  }
}

// A scoped enum (`enum class`) by the name of its value, e.g. "CutLeft::After" or
// "MsgIcon::Question", where GoogleTest would print the object's bytes ("4-byte object
// <02-00 00-00>"). The names come from the compiler's own text of a template instantiated for
// each value from -16 to 127; a value outside that range or not among the enumerators prints as
// its type and number, "CutLeft(7)". GoogleTest finds this printer for every enum declared in
// the global namespace or in a class; an enum of a test's unnamed namespace has it found there
// by `using ::operator<<;` beside it. (An unscoped enum prints as its number, as before.)
namespace enum_print {

template <typename T>
constexpr std::string_view Pretty() {
  return __PRETTY_FUNCTION__;
}
template <auto V>
constexpr std::string_view PrettyValue() {
  return __PRETTY_FUNCTION__;
}

// What follows "T = " or "V = " in a pretty function name, without an unnamed namespace.
constexpr std::string_view Argument(std::string_view pretty, std::string_view after) {
  const size_t start = pretty.find(after) + after.size();
  std::string_view s = pretty.substr(start, pretty.find_first_of(";]", start) - start);
  for (const std::string_view unnamed : {std::string_view("{anonymous}::"), std::string_view("<unnamed>::")})
    if (s.substr(0, unnamed.size()) == unnamed) s.remove_prefix(unnamed.size());
  return s;
}

template <typename E, int... I>
std::string_view NameOf(E e, std::integer_sequence<int, I...>) {
  std::string_view name;
  const long long value = static_cast<long long>(static_cast<std::underlying_type_t<E>>(e));
  // A value that is no enumerator reads "(Type)5": no name.
  ((value == static_cast<long long>(static_cast<std::underlying_type_t<E>>(static_cast<E>(I - 16))) && name.empty()
        ? (name = Argument(PrettyValue<static_cast<E>(I - 16)>(), "V = "), 0)
        : 0),
   ...);
  return name.substr(0, 1) == "(" ? std::string_view() : name;
}

template <typename E>
constexpr bool IsScoped = std::is_enum_v<E> && !std::is_convertible_v<E, int>;

}  // namespace enum_print

template <typename E, std::enable_if_t<enum_print::IsScoped<E>, int> = 0>
std::ostream& operator<<(std::ostream& os, E e) {
  const std::string_view name = enum_print::NameOf(e, std::make_integer_sequence<int, 144>());
  if (!name.empty()) return os << name;
  return os << enum_print::Argument(enum_print::Pretty<E>(), "T = ") << '('
            << static_cast<long long>(static_cast<std::underlying_type_t<E>>(e)) << ')';
}
