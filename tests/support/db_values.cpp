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

QString DatabaseDump(TADOConnection* db) {
  QStringList out;
  const QStringList tables = RowsIn(
      db,
      QStringLiteral("select t.name from sqlite_master t where t.type='table' and t.name not like 'sqlite_%' and not exists "
                     "(select 1 from sqlite_master v where v.type='table' and v.sql like 'CREATE VIRTUAL TABLE%' and "
                     "substr(t.name, 1, length(v.name)+1)=v.name||'_') order by t.name"),
      [](TDataSet& q) { return q.Fields()[0]->AsString(); });
  for (const QString& table : tables)
    out << RowsIn(db, QStringLiteral("select * from ") + table + QStringLiteral(" order by rowid"), [&](TDataSet& q) {
      QStringList row{table};
      for (TField* f : q.Fields())
        row << f->FieldName() + QStringLiteral("=") + (f->IsNull() ? QStringLiteral("<null>") : f->AsString());
      return row.join(QStringLiteral("|"));
    });
  return out.join(QStringLiteral("\n"));
}
