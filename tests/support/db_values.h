#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class TADOConnection;
class TADOQuery;
class TDataSet;

// Values read back from a database, for a test's expectations.

// The first column of the first row of `sql` on `db`, or "<none>" when it finds no row.
QString FirstValueIn(TADOConnection* db, const QString& sql);
// The first column of every row of `sql` on `db`, joined with ",".
QString ValuesIn(TADOConnection* db, const QString& sql);
// The same through a fresh connection to the database file `file`.
QString ValuesInFile(const QString& file, const QString& sql);
// Each row of `sql` on `db`, as `row` writes it from the query standing on that row.
QStringList RowsIn(TADOConnection* db, const QString& sql, const std::function<QString(TDataSet&)>& row);
// The values of `field` in the records of an open dataset, in the order the dataset holds them
// (as its list shows them); the dataset is left on its first record.
QStringList ValuesShown(TDataSet* set, const QString& field);
// Every field of each row of `sql` on `db` as text, joined with `separator`.
QStringList FieldsIn(TADOConnection* db, const QString& sql, const QString& separator = QStringLiteral("|"));
// Every row `where` takes of each table of `tables`, "table|field|field…" a line, the tables in
// the order given and each one's rows in the order of their rowids.
QString RowsOfTables(TADOConnection* db, std::initializer_list<const char*> tables, const QString& where);
// A query of `sql` on `db`, opened.
std::unique_ptr<TADOQuery> OpenedQuery(TADOConnection* db, const QString& sql);

// The pages a rollback journal holds (the records of each of its headers with sound checksums,
// up to the first that is not), as SQLite would play them.
QSet<quint32> PagesInJournal(const QString& journal);
// Every row of every table of the database, every column, nulls told from empty texts, one
// line per row in the order of the tables' names and rowids: two dumps are equal when the
// database holds the same. (The tables SQLite keeps a text index in, named after it, hold its
// own bookkeeping and are left out.)
QString DatabaseDump(TADOConnection* db);
// DatabaseDump, then every table, index, trigger and view with its text, then the file's version:
// two are equal when the files hold the same.
QString DatabaseHeld(TADOConnection* db);

// Runs `sql` on `db` as a tool that knows nothing of the file's stored forms writes it: the
// checks of the forms (the triggers …_形式_增/改) are taken off for the statement and put back
// as they were after it. The rows it writes stay as stored, like the values the start could not
// bring into the forms; every later write goes through the checks again.
void WriteAsAnotherTool(TADOConnection* db, const QString& sql);
// The same for every statement `writes` runs on `db`.
void WriteAsAnotherTool(TADOConnection* db, const std::function<void()>& writes);
// Takes the checks of the stored forms (the triggers …_形式_增/改) off `db`'s file, as a tool
// that knows nothing of them leaves it, in one transaction (or a savepoint of the caller's): a
// commit a trigger synced the file three times over. Returns their definitions, in name order.
QStringList TakeOffFormChecks(TADOConnection* db);
