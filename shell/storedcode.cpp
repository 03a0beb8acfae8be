#include "shell/storedcode.h"

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/textlength.h"
#include "platform/utf8.h"
#include "shell/windowparts.h"

TStoredCodeChoice StoredCodeChoice(TADOConnection* db, const QString& table, const QString& column, const QString& estate,
                                   const QString& stored) {
  const CodeRegister* reg = CodeRegisterNamedBy(table, column);
  const QString read = TypedCode(stored);
  if (!reg || read == stored) return {stored, QString()};
  const QString key = u(reg->column);
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select ") + key + u(" from ") + u(reg->table) + u(" where ") + KeptCodeIs(key, read) + u(" and not (") + key +
            u(" = ") + SqlQuote::Stored(stored) + u(" collate binary)"));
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
