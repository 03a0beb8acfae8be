#include "platform/data/sqlitekeyset.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/data/sqlquote.h"

namespace {

// The column an ORDER BY term names: a plain or quoted name, perhaps after its table's
// (`qualified`).
QString NamedColumn(QString term, bool& qualified) {
  static const QRegularExpression plain(QStringLiteral("^(?:[^\\s.\"\\[\\]`'()]+\\.)?([^\\s.\"\\[\\]`'(),+*/|<>=!-]+)$"));
  static const QRegularExpression quoted(
      QStringLiteral("^(?:(?:[^\\s.\"\\[\\]`'()]+|\"[^\"]+\"|\\[[^\\]]+\\])\\.)?(?:\"([^\"]+)\"|\\[([^\\]]+)\\]|`([^`]+)`)$"));
  term = term.trimmed();
  auto m = plain.match(term);
  qualified = false;
  if (m.hasMatch()) {
    qualified = m.capturedStart(1) > 0;
    const QString name = m.captured(1);
    // A number stands for a result column by its place, which is not a name.
    bool number = false;
    name.toLongLong(&number);
    return number ? QString() : name;
  }
  m = quoted.match(term);
  if (!m.hasMatch()) return {};
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) > 0) qualified = true;
  for (int i = 1; i <= 3; ++i)
    if (!m.captured(i).isEmpty()) return m.captured(i);
  return {};
}

bool IsRowIdName(const QString& name) {
  return name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0;
}

QString Column(const SqliteKeysetOrder::Key& key, const QStringList& names) {
  return SqlQuote::Identifier(key.column == 0 ? QStringLiteral("_rowid_") : names.at(key.column - 1));
}

}  // namespace

std::optional<SqliteKeysetOrder> SqliteKeysetOrderOf(const QString& sql, const QStringList& columns, const QStringList& origins) {
  QString text = sql.trimmed();
  while (text.endsWith(QLatin1Char(';'))) text = text.chopped(1).trimmed();
  const QString top = SqlQuote::TopLevel(text);
  static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"));
  QRegularExpressionMatch last;
  for (auto it = orderBy.globalMatch(top); it.hasNext();) last = it.next();
  SqliteKeysetOrder order;
  order.select = last.hasMatch() ? text.left(last.capturedStart()) : text;
  order.select = order.select.trimmed();
  const QString after = last.hasMatch() ? text.mid(last.capturedEnd()) : QString();
  const QString afterTop = last.hasMatch() ? top.mid(last.capturedEnd()) : QString();
  static const QRegularExpression trailing(QStringLiteral("\\b(LIMIT|OFFSET|UNION|INTERSECT|EXCEPT|COLLATE|NULLS)\\b"));
  if (trailing.match(afterTop).hasMatch() || trailing.match(SqlQuote::TopLevel(order.select)).hasMatch()) return std::nullopt;
  const auto find = [&](const QString& name, bool qualified) -> int {
    if (IsRowIdName(name)) return 0;
    int found = -1;
    for (int i = 0; i < columns.size(); ++i) {
      if (columns[i].compare(name, Qt::CaseInsensitive) != 0) continue;
      if (found >= 0) return -1;  // two columns of that name
      found = i + 1;
    }
    // The table's column: the result column of its name must show it.
    if (found > 0 && qualified && origins.value(found - 1).compare(name, Qt::CaseInsensitive) != 0) return -1;
    return found;
  };
  if (last.hasMatch()) {
    int from = 0;
    for (int i = 0; i <= after.size(); ++i) {
      if (i < after.size() && afterTop[i] != QLatin1Char(',')) continue;
      int begin = from, end = i;
      while (begin < end && after[begin].isSpace()) ++begin;
      while (end > begin && after[end - 1].isSpace()) --end;
      QString term = after.mid(begin, end - begin);
      from = i + 1;
      SqliteKeysetOrder::Key key;
      static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
      const auto d = direction.match(term);
      if (d.hasMatch()) {
        key.descending = d.captured(1).toUpper() == QLatin1String("DESC");
        term = term.left(d.capturedStart()).trimmed();
      }
      bool qualified = false;
      const QString name = NamedColumn(term, qualified);
      if (name.isEmpty()) return std::nullopt;
      key.column = find(name, qualified);
      if (key.column < 0) return std::nullopt;
      // A later key after the row's identity orders nothing.
      if (!order.keys.empty() && order.keys.back().column == 0) continue;
      order.keys.push_back(key);
    }
  }
  // Rows equal in every key follow their identities, the way the last key goes (a descending
  // order read from an index backwards gives them so).
  if (order.keys.empty() || order.keys.back().column != 0)
    order.keys.push_back({0, !order.keys.empty() && order.keys.back().descending});
  // Only names the outer select can tell apart.
  for (const auto& key : order.keys)
    if (key.column > 0 && IsRowIdName(columns.at(key.column - 1))) return std::nullopt;
  order.columns_ = columns;
  return order;
}

QString SqliteKeysetOrder::First() const {
  QString sql = QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") ORDER BY ");
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) sql += QStringLiteral(", ");
    sql += Column(keys[i], columns_) + (keys[i].descending ? QStringLiteral(" DESC") : QString());
  }
  return sql;
}

QString SqliteKeysetOrder::After(const std::vector<bool>& nulls, int firstParameter, int limit) const {
  QString sql = First();
  const int at = sql.lastIndexOf(QStringLiteral(" ORDER BY "));
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  // Where every key of the row holds a value and the keys all go one way, the rows after it are
  // those whose keys, taken as one row, come after its keys: an index of the keys (every index
  // ends with the row's identity) is entered at the row itself, so that a part reads only the
  // rows it returns however many rows share its first keys. In ascending order a NULL comes
  // first: a row whose later key is NULL after equal earlier keys lies before, and the
  // comparison, NULL there, leaves it out. In descending order it comes last, so only the
  // order of one key and the identity, whose value is never NULL, is compared so (the rows whose
  // first key is NULL come after, through NullsOfFirstKey).
  const bool noNull = std::none_of(nulls.begin(), nulls.end(), [](bool n) { return n; });
  const bool ascending = std::none_of(keys.begin(), keys.end(), [](const Key& k) { return k.descending; });
  const bool descendingOneKey = keys.size() == 2 && keys[0].descending && keys[1].descending && keys[1].column == 0;
  if (noNull && (ascending || descendingOneKey)) {
    QStringList names, values;
    for (size_t n = 0; n < keys.size(); ++n) {
      names << Column(keys[n], columns_);
      values << QStringLiteral("?%1").arg(firstParameter + int(n));
    }
    sql.insert(at, QStringLiteral(" WHERE (%1) %2 (%3)")
                       .arg(names.join(QStringLiteral(", ")), ascending ? QStringLiteral(">") : QStringLiteral("<"),
                            values.join(QStringLiteral(", "))));
    return sql;
  }
  // From the last key outwards: the rows after the row in the keys from i on, given the keys
  // before i equal the row's. In ascending order NULL comes first, in descending order last.
  QString rest;
  for (size_t n = keys.size(); n-- > 0;) {
    const QString k = Column(keys[n], columns_);
    const QString v = QStringLiteral("?%1").arg(firstParameter + int(n));
    const bool null = nulls.at(n);
    QString past;
    QString same = null ? k + QStringLiteral(" IS NULL") : k + QStringLiteral(" = ") + v;
    if (!keys[n].descending) past = null ? k + QStringLiteral(" IS NOT NULL") : k + QStringLiteral(" > ") + v;
    else if (!null && n == 0) past = k + QStringLiteral(" < ") + v;
    else if (!null) past = k + QStringLiteral(" < ") + v + QStringLiteral(" OR ") + k + QStringLiteral(" IS NULL");
    QStringList either;
    if (!past.isEmpty()) either << past;
    if (!rest.isEmpty()) either << same + QStringLiteral(" AND ") + rest;
    rest = either.isEmpty() ? QStringLiteral("0") : QStringLiteral("(") + either.join(QStringLiteral(" OR ")) + QStringLiteral(")");
  }
  // The first key's bound on its own, so that an index of it starts the reading there.
  QString bound;
  const QString k0 = Column(keys[0], columns_);
  const QString v0 = QStringLiteral("?%1").arg(firstParameter);
  if (!keys[0].descending && !nulls[0]) bound = k0 + QStringLiteral(" >= ") + v0 + QStringLiteral(" AND ");
  else if (keys[0].descending && nulls[0]) bound = k0 + QStringLiteral(" IS NULL AND ");
  else if (keys[0].descending) bound = k0 + QStringLiteral(" <= ") + v0 + QStringLiteral(" AND ");
  sql.insert(at, QStringLiteral(" WHERE ") + bound + rest);
  return sql;
}

QString SqliteKeysetOrder::NullsOfFirstKey(int limit) const {
  QString sql = First();
  sql.insert(sql.lastIndexOf(QStringLiteral(" ORDER BY ")), QStringLiteral(" WHERE ") + Column(keys[0], columns_) + QStringLiteral(" IS NULL"));
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  return sql;
}
