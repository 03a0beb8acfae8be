/*
 * Provides shared helpers for database backends. CellToVariant and VariantToCell translate between
 * tagged RowStore cells (null, int, real, money, text, blob) and Variants, with the field type
 * choosing the form. FieldTypeFromDecl maps declared column types to field types, and
 * PlainSelectInsertPos decides whether a statement is a single-table select that can carry row
 * identities. ComparedColumns picks the columns an update or delete checks against what was read,
 * and ChangedRowOf names a refused row. The CheckStorable functions raise EDatabaseError before a
 * value that cannot be kept is written.
 */
#include "platform/data/backend.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

#include "platform/data/jet.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"

namespace {

// The text is tried as an integer first, then as a double, and is otherwise kept as text. "12"
// gives Int64 12, "1.5" gives 1.5, and "12a" stays text.
Variant numberFromText(const QString& s) {
  bool ok = false;
  qlonglong i = s.toLongLong(&ok);
  if (ok) return Variant(int64_t(i));
  double d = s.toDouble(&ok);
  if (ok) return Variant(d);
  return Variant(s);
}

Variant intVariant(int64_t v) {
  // The value is narrowed to int when it fits: 7 becomes int, while 3000000000 stays int64.
  if (v >= INT32_MIN && v <= INT32_MAX) return Variant(int(v));
  return Variant(v);
}

QString NulMessage(const QString& fieldName) {
  // The message quotes the field name when one is given, and otherwise uses a generic word.
  const QString what = fieldName.isEmpty() ? QString::fromUtf8("文本") : QString::fromUtf8("“%1”").arg(fieldName);
  return QString::fromUtf8("%1中含有空字符（NUL），不能保存。请删除该字符后再保存。").arg(what);
}

}  // namespace

bool WritesNewBaseColumn(const RowStore& store, const std::vector<int>& taken, int column,
                         Qt::CaseSensitivity identifiers) {
  const ColumnInfo& ci = store.columns[size_t(column)];
  if (!ci.updatable) return false;
  for (int t : taken)
    if (store.columns[size_t(t)].baseColumn.compare(ci.baseColumn, identifiers) == 0) return false;
  return true;
}

std::vector<int> ComparedColumns(const RowStore& store, Qt::CaseSensitivity identifiers) {
  std::vector<int> columns;
  for (int c = 0; c < store.columnCount(); ++c)
    if (WritesNewBaseColumn(store, columns, c, identifiers)) columns.push_back(c);
  return columns;
}

void CheckStorableText(const QString& text, const QString& fieldName) {
  if (text.contains(QChar(0))) throw EDatabaseError(NulMessage(fieldName));
}

void CheckStorableText(const char* utf8, uint32_t size, const QString& fieldName) {
  // A zero size returns before memchr, so an empty buffer is never scanned.
  if (size && std::memchr(utf8, 0, size)) throw EDatabaseError(NulMessage(fieldName));
}

void CheckStorableMoney(int64_t units) {
  if (!WithinMoneyLimit(Money::fromUnits(units))) throw EDatabaseError(MoneyLimitRefusal(Money::fromUnits(units)));
}

QString DbBackend::ChangedRowOf(const RowStore& store, const std::vector<Cell>& original) {
  // The named column is looked up by result name, case-insensitively. A column that is not in the
  // result, or is past the end of `original`, gives Null.
  return ChangedRowName(store.updateTable, [&](const QString& column) {
    for (size_t i = 0; i < store.columns.size() && i < original.size(); ++i)
      if (store.columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
        return CellToVariant(store, original[i], store.columns[i].type);
    return Variant::null();
  });
}

namespace {
// A number stored in a money column as the field holds it: as money where the money type takes
// it, else (a number past what the type holds, another tool's) as the number it is, so that a
// reading never fails on it and the one reader of stored amounts reads it as no amount.
Variant MoneyCellVariant(const Variant& number) {
  // Money that the Money type cannot hold comes back as the plain number instead of raising
  // EOverflow.
  try {
    return Variant(number.toMoney());
  } catch (const EOverflow&) {
    return number;
  }
}
}  // namespace

Variant CellToVariant(const RowStore& store, Cell c, TFieldType type) {
  // The cell's tag is examined first, and then the field type decides the Variant form.
  switch (c.tag) {
    case ctNull:
      return Variant::null();
    case ctInt:
      switch (type) {
        case ftString: case ftMemo: return Variant(QString::number(c.asInt()));
        case ftFloat: return Variant(double(c.asInt()));
        case ftCurrency: case ftBCD: return MoneyCellVariant(Variant(c.asInt()));
        case ftBoolean: return Variant(c.asInt() != 0);
        // An integer in a date column is taken as the date-time number itself.
        case ftDate: case ftTime: case ftDateTime: return Variant::dateTime(double(c.asInt()));
        case ftLargeint: return Variant(c.asInt());
        default: return intVariant(c.asInt());
      }
    case ctReal:
      switch (type) {
        case ftString: case ftMemo: return Variant(Variant(c.asReal()).toString());
        case ftCurrency: case ftBCD: return MoneyCellVariant(Variant(c.asReal()));
        case ftBoolean: return Variant(c.asReal() != 0);
        case ftDate: case ftTime: case ftDateTime: return Variant::dateTime(c.asReal());
        default: return Variant(c.asReal());
      }
    case ctMoney: {
      // A money cell stores whole units; Money::fromUnits rebuilds the amount from them.
      Money m = Money::fromUnits(c.asInt());
      switch (type) {
        case ftString: case ftMemo: return Variant(m.toString());
        case ftFloat: return Variant(m.toDouble());
        case ftBoolean: return Variant(m.units() != 0);
        default: return Variant(m);
      }
    }
    case ctText: {
      QString s = store.text(c);
      switch (type) {
        case ftString: case ftMemo: case ftUnknown: return Variant(s);
        case ftDate: case ftTime: case ftDateTime: {
          // Empty text in a date column reads as Null. Text that ParseJetDate rejects is handed on
          // as text rather than failing.
          if (s.isEmpty()) return Variant::null();
          if (auto d = ParseJetDate(s)) return Variant::dateTime(*d);
          return Variant(s);
        }
        case ftBoolean: {
          QString l = s.trimmed().toLower();
          // Only t, true, 1, f, false and 0 (case and spaces ignored) become booleans; any other
          // text passes through unchanged.
          if (l == QLatin1String("t") || l == QLatin1String("true") || l == QLatin1String("1")) return Variant(true);
          if (l == QLatin1String("f") || l == QLatin1String("false") || l == QLatin1String("0")) return Variant(false);
          return Variant(s);
        }
        // A text in a money column (another tool's '100', '100元') is handed on as the text
        // it is: the one reader of stored amounts decides what it is, as the statements do.
        case ftCurrency: case ftBCD: return Variant(s);
        case ftBlob: case ftGraphic: return Variant(s);
        default: {
          // Numeric text becomes a number: " 42 " gives int 42 and "4.5" gives 4.5. Other text
          // returns untrimmed.
          Variant v = numberFromText(s.trimmed());
          if (v.type() == Variant::Int64) return intVariant(v.toInt64());
          return v.isText() ? Variant(s) : v;
        }
      }
    }
    case ctBlob:
      // Each blob byte becomes one Latin-1 character, the inverse of the toLatin1 used when a blob
      // is written.
      return Variant(QString::fromLatin1(store.byteArray(c)));
  }
  return Variant::null();
}

Cell VariantToCell(RowStore& store, const Variant& v, TFieldType type) {
  // A null or empty value is always a null cell, whatever the field type.
  if (v.isNullOrEmpty()) return Cell{};
  switch (type) {
    case ftString: case ftMemo:
      if (v.type() == Variant::DateTime) return store.makeText(JetDateText(v.toDateTime()));
      return store.makeText(v.toString());
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
      // Text is trimmed and parsed, so " 12 " stores 12. Text that is not a number, such as "abc",
      // raises EConvertError.
      if (v.isText()) {
        Variant n = numberFromText(v.toString().trimmed());
        if (n.isText()) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return Cell::fromInt(n.toInt64());
      }
      return Cell::fromInt(v.toInt64());
    case ftFloat:
      return Cell::fromReal(v.toDouble());
    case ftCurrency: case ftBCD:
      return Cell::fromMoney(v.toMoney().units());
    case ftBoolean:
      return Cell::fromInt(v.toBool() ? 1 : 0);
    case ftDate: case ftTime: case ftDateTime: {
      // A text is the moment its conversion gives (Variant::toDateTime), else the clerk's refusal.
      if (v.isText()) {
        const QString s = v.toString();
        // Blank text stores Null. A conversion failure is raised again with TypedDateRefusal's
        // message for the operator.
        if (s.trimmed().isEmpty()) return Cell{};
        try {
          return store.makeText(JetDateText(v.toDateTime()));
        } catch (const EConvertError&) {
          throw EConvertError(TypedDateRefusal(s));
        }
      }
      return store.makeText(JetDateText(v.toDateTime()));
    }
    case ftBlob: case ftGraphic: {
      QByteArray b = v.toString().toLatin1();
      return store.makeBytes(b.constData(), size_t(b.size()), ctBlob);
    }
    case ftUnknown:
      break;
  }
  // Only ftUnknown reaches this point; the cell form then follows the value's own type.
  switch (v.type()) {
    case Variant::Bool: return Cell::fromInt(v.toBool() ? 1 : 0);
    case Variant::Byte: case Variant::Int: case Variant::Int64: return Cell::fromInt(v.toInt64());
    case Variant::Double: return Cell::fromReal(v.toDouble());
    case Variant::Currency: return Cell::fromMoney(v.toMoney().units());
    case Variant::DateTime: return store.makeText(JetDateText(v.toDateTime()));
    default: return store.makeText(v.toString());
  }
}

TFieldType FieldTypeFromDecl(const QString& declIn, int& size) {
  QString decl = declIn.trimmed().toUpper();
  size = 0;
  if (decl.isEmpty()) return ftUnknown;
  static const QRegularExpression lenRe(QStringLiteral("\\(\\s*(\\d+)"));
  // The order of the tests decides overlapping names. MONEY is tested before INT,
  // DATETIME/TIMESTAMP before DATE/TIME, LONGTEXT before TEXT, and BIGINT before INT.
  if (decl.contains(QLatin1String("MONEY")) || decl.contains(QLatin1String("CURRENCY"))) return ftCurrency;
  if (decl.startsWith(QLatin1String("DECIMAL")) || decl.startsWith(QLatin1String("NUMERIC"))) return ftBCD;
  if (decl.startsWith(QLatin1String("BOOL")) || decl == QLatin1String("BIT") || decl.startsWith(QLatin1String("YESNO"))) return ftBoolean;
  if (decl.startsWith(QLatin1String("DATETIME")) || decl.startsWith(QLatin1String("TIMESTAMP"))) return ftDateTime;
  if (decl.startsWith(QLatin1String("DATE"))) return ftDate;
  if (decl.startsWith(QLatin1String("TIME"))) return ftTime;
  if (decl.contains(QLatin1String("LONGTEXT")) || decl.startsWith(QLatin1String("MEMO")) || decl.contains(QLatin1String("CLOB"))) return ftMemo;
  if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("TEXT"))) {
    auto m = lenRe.match(decl);
    // The size is the first number in parentheses: "VARCHAR(40)" gives 40, while a bare "TEXT"
    // gives 255.
    size = m.hasMatch() ? m.captured(1).toInt() : 255;
    return ftString;
  }
  if (decl.startsWith(QLatin1String("IMAGE")) || decl.startsWith(QLatin1String("OLE")) || decl.startsWith(QLatin1String("GRAPHIC"))) return ftGraphic;
  if (decl.contains(QLatin1String("BLOB")) || decl.contains(QLatin1String("BINARY")) || decl == QLatin1String("BYTEA")) return ftBlob;
  if (decl.startsWith(QLatin1String("COUNTER")) || decl.startsWith(QLatin1String("AUTOINC"))) return ftAutoInc;
  if (decl.startsWith(QLatin1String("SMALLINT")) || decl.startsWith(QLatin1String("TINYINT")) || decl == QLatin1String("BYTE")) return ftSmallint;
  if (decl.startsWith(QLatin1String("BIGINT"))) return ftLargeint;
  // Any remaining type containing INT, such as INTEGER or MEDIUMINT, becomes ftInteger.
  if (decl.contains(QLatin1String("INT"))) return ftInteger;
  if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) || decl.contains(QLatin1String("DOUB"))) return ftFloat;
  return ftUnknown;
}

int PlainSelectInsertPos(const QString& sql) {
  // Top-level keywords only (outside quotes, brackets and parentheses).
  const QString upper = SqlQuote::TopLevel(sql);
  static const QRegularExpression startRe(QStringLiteral("^\\s*SELECT\\s"));
  auto m = startRe.match(upper);
  if (!m.hasMatch()) return -1;
  static const QRegularExpression badRe(QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT|DISTINCTROW|TOP|HAVING)\\b"));
  // Any of these keywords at top level make the result one whose rows cannot be written back by
  // identity.
  if (badRe.match(upper).hasMatch()) return -1;
  // This is where the match ends, including the whitespace after SELECT. For example, text
  // beginning "SELECT a" gives 7.
  return int(m.capturedEnd());
}
