#include "tests/support/db_values.h"

#include <QStringList>

#include "platform/data/ado.h"
#include "platform/data/field.h"

QStringList RowsIn(TADOConnection* db, const QString& sql, const std::function<QString(TDataSet&)>& row) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(sql);
  q.Open();
  QStringList rows;
  for (q.First(); !q.Eof(); q.Next()) rows << row(q);
  return rows;
}

QStringList FieldsIn(TADOConnection* db, const QString& sql, const QString& separator) {
  return RowsIn(db, sql, [&](TDataSet& q) {
    QStringList cells;
    for (TField* f : q.Fields()) cells << f->AsString();
    return cells.join(separator);
  });
}

QString FirstValueIn(TADOConnection* db, const QString& sql) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(sql);
  q.Open();
  return q.Eof() ? QStringLiteral("<none>") : q.Fields()[0]->AsString();
}

QString ValuesIn(TADOConnection* db, const QString& sql) {
  return RowsIn(db, sql, [](TDataSet& q) { return q.Fields()[0]->AsString(); }).join(QLatin1Char(','));
}

QString ValuesInFile(const QString& file, const QString& sql) {
  TADOConnection c;
  c.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"") + file + QStringLiteral("\"");
  c.Open();
  return ValuesIn(&c, sql);
}

QStringList ValuesShown(TDataSet* set, const QString& field) {
  QStringList values;
  for (set->First(); !set->Eof(); set->Next()) values << set->FieldByName(field)->AsString();
  set->First();
  return values;
}
