/*
 * Builds SQL conditions that name houses, buildings and estate-scoped rows by estate and code, and
 * reads single house values from 房屋资料 through them. HouseValue and HouseAmount run a one-column
 * select under EstateHouse's condition. EstateHouseKey carries an estate and house pair between a
 * dataset row and Locate on another dataset.
 */
#include "billing/estatescope.h"

#include "platform/data/ado.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/sqlquote.h"
#include "platform/textlength.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"

namespace {
QString estateAnd(const QString& estate, const char* column, const QString& code) {
  // Estate codes compare by the office's letter rule over the whole text (KeptEstateIs).
  return KeptEstateIs(estate) + QStringLiteral("and(") + QString::fromUtf8(column) + QStringLiteral("=") +
         SqlQuote::Stored(code) + QStringLiteral(")");
}
}  // namespace

QString EstateHouse(const QString& estate, const QString& house) { return HouseRowsCondition(estate, house); }

QString GardenCondition(const QString& table) {
  // Outside estate scoping every row counts, so the caller's statement gets nothing appended.
  if (!GardenScoped) return QString();
  // A named table gets the estate rule, which also takes in rows written without an estate.
  // Without one, only an exact 小区代码 match is appended.
  if (!table.isEmpty()) return QStringLiteral("and") + EstateRowsCondition(table, CurrentGardenCode);
  return QStringLiteral("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + QStringLiteral(")");
}

QString EstateBuilding(const QString& estate, const QString& building) {
  return estateAnd(estate, "楼宇代码", building);
}

QString RowEstate(TDataSet* row) {
  // A missing, closed or empty dataset yields empty text, so callers treat it as the empty estate.
  if (!row || !row->Active() || row->IsEmpty()) return QString();
  TField* f = row->FindField(QStringLiteral("小区代码"));
  return f ? f->AsString() : QString();
}

QStringList EstatesOfHouse(TADOConnection* main, const QString& house) {
  TADOQuery q;
  q.SetConnection(main);
  // Distinct over coalesce folds null and '' into one empty entry, so a house kept both ways under
  // no estate is listed once.
  q.SQL.Add(QStringLiteral("select distinct coalesce(小区代码,'') from 房屋资料 where (房屋代码=") + SqlQuote::Stored(house) +
            QStringLiteral(") order by 1"));
  q.Open();
  QStringList estates;
  for (q.First(); !q.Eof(); q.Next()) estates << q.Fields()[0]->AsString();
  return estates;
}

QString AmbiguousHouseMessage() { return QStringLiteral("该房屋代码在多个小区中使用，无法确定是哪个小区的房屋!"); }

Variant HouseValue(TADOConnection* main, const char* column, const QString& estate, const QString& house) {
  TADOQuery q;
  q.SetConnection(main);
  q.SQL.Add(QStringLiteral("select ") + QString::fromUtf8(column) + QStringLiteral(" from 房屋资料"));
  q.SQL.Add(QStringLiteral("where ") + EstateHouse(estate, house));
  q.Open();
  // Only the first row is read. With no row the caller gets null rather than an error.
  return q.IsEmpty() ? Variant::null() : q.Fields()[0]->Value();
}

Money HouseAmount(TADOConnection* main, const char* column, const QString& estate, const QString& house) {
  const Variant v = HouseValue(main, column, estate, house);
  // Null or empty text reads as a zero Money. Any other value goes through toMoney.
  return v.isNullOrEmpty() ? Money() : v.toMoney();
}

EstateHouseKey EstateHouseKey::Of(TDataSet* row) {
  TField* house = row->FindField(QStringLiteral("房屋代码"));
  return {RowEstate(row), house ? house->AsString() : QString()};
}

bool EstateHouseKey::Locate(TDataSet* rows) const {
  const QString fields = QStringLiteral("小区代码;房屋代码");
  // A named estate is matched case-insensitively on both columns in one Locate.
  if (!estate.isEmpty()) return rows->Locate(fields, Variant::array({Variant(estate), Variant(house)}), loCaseInsensitive);
  // The empty estate is a row whose 小区代码 is null or empty text.
  return rows->Locate(fields, Variant::array({Variant::null(), Variant(house)}), loCaseInsensitive) ||
         rows->Locate(fields, Variant::array({Variant(QString()), Variant(house)}), loCaseInsensitive);
}
