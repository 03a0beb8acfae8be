#pragma once

#include <QString>

#include "platform/data/ado.h"

// A test's own small database: a new file in a temporary folder and the queries over it.

// Opens `conn` on a new database file `name` in `folder` (a name ending in .mdb is stored in the
// .db file beside it, as the program's own databases are).
inline void OpenScratchDatabase(TADOConnection& conn, const QString& folder, const QString& name) {
  conn.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/%2").arg(folder, name);
  conn.Open();
}

// `query` reads `sql` over `conn`; it is not opened.
inline void ReadOver(TADOQuery& query, TADOConnection& conn, const QString& sql) {
  query.SetConnection(&conn);
  query.SQL.Add(sql);
}

// The first value `sql` reads over `conn`, by a query of its own (what the file holds, whatever
// a test's other datasets hold); Null when it reads no row.
inline Variant ReadAlone(TADOConnection& conn, const QString& sql) {
  TADOQuery q;
  ReadOver(q, conn, sql);
  q.Open();
  return q.IsEmpty() ? Variant::null() : q.Fields()[0]->Value();
}

// The same, feeding `source`.
inline void ReadThrough(TADOQuery& query, TADOConnection& conn, const QString& sql, TDataSource& source) {
  ReadOver(query, conn, sql);
  source.SetDataSet(&query);
}
