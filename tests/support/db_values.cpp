/*
 * Reads a database back as text for tests' expectations. Most readers open one of the program's
 * queries and pass each row to a callback (RowsIn), then join the results. DatabaseDump and
 * DatabaseHeld instead step statements on the connection's raw SQLite handle. PagesInJournal
 * parses a rollback journal file byte by byte. WriteAsAnotherTool drops the "_形式_" triggers, runs
 * the caller's writes, and recreates the triggers from their saved definitions whether or not the
 * writes throw.
 */
#include "tests/support/db_values.h"

#include <sqlite3.h>

#include <QFile>

#include <QStringList>
#include <stdexcept>

#include "platform/data/ado.h"
#include "platform/data/field.h"

// The query is local, so it is closed when this returns. A query with no rows gives an empty list.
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

// `where` is pasted verbatim after "where". For tables {"a","b"} each line is "a|…" or "b|…", with
// every row of a before any row of b.
QString RowsOfTables(TADOConnection* db, std::initializer_list<const char*> tables, const QString& where) {
  QStringList out;
  for (const char* table : tables) {
    const QString name = QString::fromUtf8(table);
    for (const QString& row :
         FieldsIn(db, QStringLiteral("select * from ") + name + QStringLiteral(" where ") + where + QStringLiteral(" order by rowid")))
      out << name + QLatin1Char('|') + row;
  }
  return out.join(QLatin1Char('\n'));
}

// The returned query stays open and belongs to the caller, who must keep `db` alive as long as the
// query.
std::unique_ptr<TADOQuery> OpenedQuery(TADOConnection* db, const QString& sql) {
  auto q = std::make_unique<TADOQuery>();
  q->SetConnection(db);
  q->SQL.Add(sql);
  q->Open();
  return q;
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
  // This connection lasts only for the call and closes when `c` goes out of scope.
  c.Open();
  return ValuesIn(&c, sql);
}

QSet<quint32> PagesInJournal(const QString& journal) {
  QSet<quint32> pages;
  QFile f(journal);
  // A journal that cannot be opened gives the same empty set as a journal with no pages.
  if (!f.open(QIODevice::ReadOnly)) return pages;
  const QByteArray j = f.readAll();
  auto be32 = [&j](qsizetype at) {
    return (quint32(quint8(j[at])) << 24) | (quint32(quint8(j[at + 1])) << 16) | (quint32(quint8(j[at + 2])) << 8) | quint8(j[at + 3]);
  };
  const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  // Each header is at least 28 bytes, and its counts are read big-endian. Reading stops at the
  // first header whose first 8 bytes differ from `magic`.
  for (qsizetype header = 0; header + 28 <= j.size() && j.mid(header, 8) == magic;) {
    const quint32 records = be32(header + 8), nonce = be32(header + 12), sector = be32(header + 20), pageSize = be32(header + 24);
    qsizetype at = header + sector;
    // Each record is a 4-byte page number, the page, then a 4-byte checksum. With pageSize 4096 a
    // record is 4104 bytes. The records start one sector after the header.
    for (quint32 r = 0; r < records && at + pageSize + 8 <= j.size(); ++r, at += pageSize + 8) {
      quint32 sum = nonce;
      // The sum is the nonce plus every 200th byte, counting down from pageSize−200. For 4096 that
      // is offsets 3896, 3696, … 96.
      for (int i = int(pageSize) - 200; i > 0; i -= 200) sum += quint8(j[at + 4 + i]);
      // The first bad checksum ends the whole read, including any later headers.
      if (sum != be32(at + 4 + pageSize)) return pages;
      pages << be32(at);
    }
    // The next header starts at the next sector boundary. With sector 512 and at 4616 that is
    // 5120; an `at` already on a boundary stays where it is.
    header = ((at - 1) / sector + 1) * sector;
  }
  return pages;
}

QStringList ValuesShown(TDataSet* set, const QString& field) {
  QStringList values;
  for (set->First(); !set->Eof(); set->Next()) values << set->FieldByName(field)->AsString();
  set->First();
  return values;
}

namespace {

// The rows of `sql` read on the connection's own SQLite handle, each as `row` writes it from the
// statement standing on that row. A dump reads every row of every table: through the program's
// datasets each table would be a list read in parts, a statement for each part.
QStringList StepRows(sqlite3* handle, const QString& sql, const std::function<QString(sqlite3_stmt*)>& row) {
  sqlite3_stmt* statement = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot read \"" + sql.toStdString() + "\": " + sqlite3_errmsg(handle));
  QStringList rows;
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) rows << row(statement);
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) throw std::runtime_error("cannot read \"" + sql.toStdString() + "\": " + sqlite3_errmsg(handle));
  return rows;
}

QString ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before the byte count, so the length matches the converted text, and it
  // does not rely on a terminator.
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)), sqlite3_column_bytes(statement, column));
}

}  // namespace

QString DatabaseDump(TADOConnection* db) {
  auto* handle = static_cast<sqlite3*>(db->sqliteHandle());
  if (!handle) throw std::runtime_error("DatabaseDump: the connection has no open SQLite database");
  QStringList out;
  // A table is left out when it starts with a virtual table's name plus "_". For a virtual table
  // "docs", that excludes "docs_content".
  const QStringList tables = StepRows(
      handle,
      // The counts of changed rows (数据变动) grow with every write, one undone included.
      QStringLiteral("select t.name from sqlite_master t where t.type='table' and t.name not like 'sqlite_%' and t.name<>'数据变动' and not exists "
                     "(select 1 from sqlite_master v where v.type='table' and v.sql like 'CREATE VIRTUAL TABLE%' and "
                     "substr(t.name, 1, length(v.name)+1)=v.name||'_') order by t.name"),
      [](sqlite3_stmt* q) { return ColumnText(q, 0); });
  for (const QString& table : tables)
    out << StepRows(handle, QStringLiteral("select * from \"") + table + QStringLiteral("\" order by rowid"), [&](sqlite3_stmt* q) {
      // Each line reads "table|col=value|…". NULL is written as "<null>", so it differs from an
      // empty text.
      QStringList row{table};
      for (int c = 0, n = sqlite3_column_count(q); c < n; ++c)
        row << QString::fromUtf8(sqlite3_column_name(q, c)) + QStringLiteral("=") +
                   (sqlite3_column_type(q, c) == SQLITE_NULL ? QStringLiteral("<null>") : ColumnText(q, c));
      return row.join(QStringLiteral("|"));
    });
  return out.join(QStringLiteral("\n"));
}

QString DatabaseHeld(TADOConnection* db) {
  return DatabaseDump(db) + QLatin1Char('\n') +
         ValuesIn(db, QStringLiteral("select type || ' ' || name || ' ' || ifnull(sql, '') from sqlite_master order by type, name")) +
         QLatin1Char('\n') + FirstValueIn(db, QStringLiteral("pragma user_version"));
}

void WriteAsAnotherTool(TADOConnection* db, const QString& sql) {
  WriteAsAnotherTool(db, [&] { db->Execute(sql); });
}

namespace {

// `statements` run on `db` in one transaction (a savepoint inside the caller's).
void RunInOneTransaction(TADOConnection* db, const QStringList& statements) {
  // `level` lets RollbackFrom undo only this block, even inside the caller's transaction, before
  // the exception is rethrown.
  const int level = db->BeginTrans();
  try {
    for (const QString& s : statements) db->Execute(s);
  } catch (...) {
    RollbackFrom(db, level);
    throw;
  }
  db->CommitTrans();
}

}  // namespace

QStringList TakeOffFormChecks(TADOConnection* db) {
  // The escape makes each "_" match literally, so only names containing "_形式_" are selected.
  const QString named = QStringLiteral(" from sqlite_master where type = 'trigger' and name like '%\\_形式\\_%' escape '\\' order by name");
  const auto first = [](TDataSet& q) { return q.Fields()[0]->AsString(); };
  const QStringList checks = RowsIn(db, QStringLiteral("select name") + named, first);
  // The definitions are read in the same name order as the drops, so they pair up with them.
  const QStringList made = RowsIn(db, QStringLiteral("select sql") + named, first);
  QStringList drops;
  for (const QString& name : checks) drops << QStringLiteral("drop trigger \"%1\"").arg(name);
  // An empty list still begins and commits a transaction.
  RunInOneTransaction(db, drops);
  return made;
}

void WriteAsAnotherTool(TADOConnection* db, const std::function<void()>& writes) {
  // The triggers are recreated on both paths. On failure they are restored before the exception
  // goes on.
  const QStringList made = TakeOffFormChecks(db);
  try {
    writes();
  } catch (...) {
    RunInOneTransaction(db, made);
    throw;
  }
  RunInOneTransaction(db, made);
}
