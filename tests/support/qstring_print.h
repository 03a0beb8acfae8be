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
