/*
 * Decides how a code picked from a register's list is written into a row, and builds the
 * charge-item lists and filters. StoredCodeChoice finds the register a table and column name
 * (CodeRegisterNamedBy). If the stored code differs from its typed reading, it asks the database
 * whether another record reads the same. StoredCodesRefusal runs that judgement over a record's
 * fields. ChargeItemNames and ChargeItemIs read 收费项目 and build SQL text over it.
 */
#include "shell/storedcode.h"

#include <QComboBox>
#include <algorithm>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/textlength.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/windowparts.h"

TStoredCodeChoice StoredCodeChoice(TADOConnection* db, const QString& table, const QString& column, const QString& estate,
                                   const QString& stored) {
  const CodeRegister* reg = CodeRegisterNamedBy(table, column);
  const QString read = TypedCode(stored);
  // No register, or a code that reads as it is stored (no blanks around it), is kept without any
  // query.
  if (!reg || read == stored) return {stored, QString()};
  const QString key = u(reg->column);
  TADOQuery q;
  q.SetConnection(db);
  // The other record reads as the same code but is not byte-equal to `stored` under binary
  // collation, so the record itself is excluded: 'H1 ' finds 'H1'.
  q.SQL.Add(u("select ") + key + u(" from ") + u(reg->table) + u(" where ") + KeptCodeIs(key, read) + u(" and not (") + key +
            u(" = ") + SqlQuote::Stored(stored) + u(" collate binary)"));
  // Codes unique within an estate only clash inside that estate.
  if (reg->perEstate) q.SQL.Add(u(" and ") + KeptEstateIs(estate));
  q.SQL.Add(u(" limit 1"));
  q.Open();
  if (q.IsEmpty()) return {stored, QString()};
  const QString other = q.Fields()[0]->AsString();
  return {QString(), u("%1中的%2“%3”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“%4”相同，保存后分不清是哪一个，"
                       "不能保存！请系统管理员先改正其中一个%2。")
                         .arg(u(reg->table), key, stored, other)};
}

QString StoredCodesRefusal(TADOConnection* db, const QString& table, TDataSet* record, const QStringList& fields) {
  TField* estateField = record->FindField(u("小区代码"));
  const QString estate = estateField ? estateField->AsString() : QString();
  // Null fields are skipped, and the first refusal ends the loop.
  for (const QString& name : fields)
    if (TField* f = record->FindField(name); f && !f->IsNull())
      if (const TStoredCodeChoice c = StoredCodeChoice(db, table, name, estate, f->AsString()); !c.refusal.isEmpty()) return c.refusal;
  return QString();
}

void CopyRecordValue(const QString& table, const QString& column, const Variant& value, TField* to) {
  if (CodeRegisterNamedBy(table, column)) to->SetStoredValue(value);
  else to->SetValue(value);
}

QString ListedCodeOf(const TCustomDBComboBoxEh* box, const QString& text) {
  if (const QString item = box->WrittenItem(); !item.isEmpty()) return item;
  return FilterValue(text, box->Items());
}

QStringList ChargeItemNames(const QString& where) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  // The binary tiebreak fixes the order among case variants, so the dedup below keeps the same
  // spelling on each run.
  q.SQL.Add(u("select 收费名称 from 收费项目 ") + where + u(" order by 收费名称, 收费名称 collate binary"));
  q.Open();
  QStringList names;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString name = q.Fields()[0]->AsString();
    if (TypedCode(name).isEmpty()) continue;
    // A name SameCode matches to one already listed is dropped.
    if (std::none_of(names.cbegin(), names.cend(), [&](const QString& n) { return SameCode(n, name); })) names << name;
  }
  return names;
}

void AddChargeItemNames(QComboBox* box, const QString& where) {
  box->addItems(ChargeItemNames(where));
  box->setCurrentIndex(-1);
}

QString ChargeItemIs(const QString& field, const QString& name) {
  if (TypedCode(name).isEmpty()) return QString();
  const QString kept = u("exists (select 1 from 收费项目 where ") + SqlQuote::StoredIs(u("收费名称"), name) + u(")");
  // The exists test runs inside the statement, so the database picks between the exact stored
  // match and the typed reading.
  return u("((") + kept + u(" and ") + SqlQuote::StoredIs(field, name) + u(") or (not ") + kept + u(" and ") + KeptCodeIs(field, name) +
         u("))");
}
