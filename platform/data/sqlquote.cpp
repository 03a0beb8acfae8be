#include "platform/data/sqlquote.h"

#include <QStringList>

#include "platform/data/backend.h"
#include "platform/data/jet.h"

namespace SqlQuote {

static QString clean(QString s) {
  s.remove(QChar(0));
  return s;
}

QString Text(const QString& value) {
  QString s = clean(value);
  s.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString Text(const QByteArray& utf8) {
  // fromUtf8 replaces every invalid sequence with U+FFFD.
  return Text(QString::fromUtf8(utf8));
}

QString Stored(const QString& value) {
  if (!value.contains(QChar(0))) return Text(value);
  QStringList parts;
  for (QString part : value.split(QChar(0))) {
    part.replace(QLatin1Char('\''), QLatin1String("''"));
    parts << QLatin1Char('\'') + part + QLatin1Char('\'');
  }
  // Compared by the whole text: a column's NOCASE would stop reading at the byte.
  return QStringLiteral("((") + parts.join(QLatin1String("||char(0)||")) + QStringLiteral(") collate ") +
         QLatin1String(kWholeNoCase) + QLatin1Char(')');
}

QString StoredIs(const QString& term, const QString& value) {
  if (!value.contains(QChar(0))) return QLatin1Char('(') + term + QStringLiteral(" collate nocase=") + Text(value) + QLatin1Char(')');
  return QLatin1Char('(') + term + QLatin1Char('=') + Stored(value) + QLatin1Char(')');
}

QString StoredKey(const QString& term) {
  return QLatin1Char('(') + term + QStringLiteral(" collate ") + QLatin1String(kWholeNoCase) + QLatin1Char(')');
}

QString StoredForServer(const QString& value) {
  if (value.contains(QChar(0))) return QStringLiteral("NULL");
  return Text(value);
}

QString DateText(TDateTime value) { return QLatin1Char('\'') + JetDateText(value) + QLatin1Char('\''); }

QString Date(TDateTime value) { return QStringLiteral("cdate(") + DateText(value) + QLatin1Char(')'); }

QString MoneyNumber(::Money value) {
  int64_t u = value.units();
  bool neg = u < 0;
  uint64_t a = neg ? uint64_t(0) - uint64_t(u) : uint64_t(u);
  QString s = QString::number(a / 10000) + QLatin1Char('.') + QString::number(a % 10000).rightJustified(4, QLatin1Char('0'));
  return neg ? QLatin1Char('-') + s : s;
}

QString Money(::Money value) {
  CheckStorableMoney(value.units());  // SQLite keeps what ccur() gives as a double
  return QStringLiteral("ccur(") + MoneyNumber(value) + QLatin1Char(')');
}

QString Like(const QString& value, bool anyBefore, bool anyAfter) {
  QString s = clean(value);
  QString out;
  out.reserve(s.size() + 4);
  for (QChar c : s) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
    out += c;
  }
  if (anyBefore) out.prepend(QLatin1Char('%'));
  if (anyAfter) out += QLatin1Char('%');
  out.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString LikeEscape() { return QStringLiteral(" ESCAPE '\\'"); }

// Values shorter than this are searched by the LIKE alone: the trigram index holds pieces of
// three characters, and a shorter text holds in so many values that the LIKE over the table
// in its stored order is the faster read.
constexpr int kNarrowedLength = 3;

QString ContainsIndexed(const QString& field, const QString& value, const QString& index) {
  const QString like = field + QStringLiteral(" like ") + Like(value, true, true) + LikeEscape();
  const QString text = clean(value);
  if (index.isEmpty() || text.toUcs4().size() < kNarrowedLength) return QStringLiteral("(") + like + QStringLiteral(")");
  // One phrase of the index's query language: inside "…" every character stands for itself
  // but the quote, which is doubled.
  QString phrase = text;
  phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
  const QString match = QStringLiteral("{") + field + QStringLiteral("} : \"") + phrase + QStringLiteral("\"");
  return QStringLiteral("(rowid in (select rowid from ") + index + QStringLiteral(" where ") + index + QStringLiteral(" match ") +
         Text(match) + QStringLiteral(") and ") + like + QStringLiteral(")");
}

QString ContainsByValues(const QString& field, const QString& value, const QString& table) {
  const QString pattern = Like(value, true, true) + LikeEscape();
  const QString like = field + QStringLiteral(" like ") + pattern;
  if (table.isEmpty() || clean(value).toUcs4().size() < kNarrowedLength) return QStringLiteral("(") + like + QStringLiteral(")");
  // The walk over the distinct values: the least value, then the least above the last one,
  // each one seek of the index; NULL ends it (no value is left, and NULL holds no text).
  const QString walk = QStringLiteral("with recursive 取值(v) as (select min(%1) from %2 union all select (select min(%1) from %2 where %1 > v) from 取值 where v is not null) select v from 取值 where v like ")
                           .arg(field, table);
  return QStringLiteral("(") + field + QStringLiteral(" in (") + walk + pattern + QStringLiteral(") and ") + like + QStringLiteral(")");
}

QString TopLevel(const QString& sql) {
  QString top;
  top.reserve(sql.size());
  int depth = 0;
  QChar quote;
  for (const QChar ch : sql) {
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
      top += QLatin1Char(' ');
      continue;
    }
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('[') || ch == QLatin1Char('`')) {
      quote = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
      top += QLatin1Char(' ');
      continue;
    }
    if (ch == QLatin1Char('(')) ++depth;
    if (ch == QLatin1Char(')')) --depth;
    top += depth > 0 || ch == QLatin1Char(')') ? QLatin1Char(' ') : (ch.isSpace() ? QLatin1Char(' ') : ch.toUpper());
  }
  return top;
}

QString Identifier(const QString& name) {
  QString s = name;
  s.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString NoCaseKey(const QString& text) {
  QString key = text;
  for (QChar& c : key)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(char16_t(c.unicode() + 0x20));
  return key;
}

}  // namespace SqlQuote
