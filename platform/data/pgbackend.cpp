/*
 * Connects to PostgreSQL through libpq and serves the backend calls: statements with "?"
 * placeholders, result sets loaded into a RowStore, and write-back of edited rows by ctid. A query
 * first prepares its text to learn whether every table column comes from one table; if so, it
 * tries the query again with the row's ctid as an extra first column, which makes the result
 * editable. Params turns Variants and store Cells into libpq text or binary parameters, and
 * readValue turns text results back into Cells. Updates and deletes match the row by ctid plus its
 * values as read; a miss raises ERowChanged and marks the transaction so that commit is refused
 * until rollback.
 */
#include "platform/data/pgbackend.h"

#include <libpq-fe.h>

#include <QCryptographicHash>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/data/jet.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/loadedlibraries.h"

namespace {

// Three index-aligned vectors that become libpq's value, null and format arrays; format 0 is text
// and 1 is binary, and only blobs are sent as binary.
struct Params {
  std::vector<QByteArray> values;
  std::vector<bool> isNull;
  std::vector<int> formats;
  void addNull() { values.emplace_back(); isNull.push_back(true); formats.push_back(0); }
  void addText(const QByteArray& b) { values.push_back(b); isNull.push_back(false); formats.push_back(0); }
  void addBinary(const QByteArray& b) { values.push_back(b); isNull.push_back(false); formats.push_back(1); }
  void add(const Variant& v) {
    switch (v.type()) {
      case Variant::Empty: case Variant::Null: addNull(); break;
      case Variant::Bool: addText(v.toBool() ? "true" : "false"); break;
      case Variant::Currency: addText(v.toMoney().toString().toUtf8()); break;
      // 17 significant digits let any double be read back to the same bits.
      case Variant::Double: addText(QByteArray::number(v.toDouble(), 'g', 17)); break;
      case Variant::DateTime: addText(JetDateText(v.toDateTime()).toUtf8()); break;
      default: {
        const QByteArray text = v.toString().toUtf8();
        CheckStorableText(text.constData(), uint32_t(text.size()));
        addText(text);
        break;
      }
    }
  }
  void add(const RowStore& store, Cell c) {
    switch (c.tag) {
      case ctNull: addNull(); break;
      case ctInt: addText(QByteArray::number(qlonglong(c.asInt()))); break;
      case ctReal: addText(QByteArray::number(c.asReal(), 'g', 17)); break;
      case ctMoney: addText(Money::fromUnits(c.asInt()).toString().toUtf8()); break;
      case ctText: {
        const QByteArray text = store.byteArray(c);
        CheckStorableText(text.constData(), uint32_t(text.size()));
        addText(text);
        break;
      }
      case ctBlob: addBinary(store.byteArray(c)); break;
    }
  }
};

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// Packs a ctid into one integer as page<<16 | item, e.g. "(3,7)" gives 3*65536+7 = 196615;
// anything not starting with '(' gives 0.
int64_t parseCtid(const char* s) {
  // "(page,item)"
  long long page = 0, item = 0;
  if (s && *s == '(') {
    char* end = nullptr;
    page = std::strtoll(s + 1, &end, 10);
    if (end && *end == ',') item = std::strtoll(end + 1, nullptr, 10);
  }
  return (int64_t(page) << 16) | int64_t(item);
}

// Inverse of parseCtid: 196615 gives "(3,7)".
QByteArray ctidText(int64_t id) {
  return QByteArray("(") + QByteArray::number(qlonglong(id >> 16)) + ',' + QByteArray::number(qlonglong(id & 0xffff)) + ')';
}

// Maps a column's type oid to a field type and sets `size` for strings; an oid the switch does not
// list becomes a 255-character string.
TFieldType typeOfOid(Oid oid, int mod, int& size) {
  size = 0;
  switch (oid) {
    case 16: return ftBoolean;
    case 20: return ftLargeint;
    case 21: return ftSmallint;
    case 23: case 26: return ftInteger;
    case 700: case 701: return ftFloat;
    case 790: return ftCurrency;
    case 1700: return ftBCD;
    case 1082: return ftDate;
    case 1083: return ftTime;
    case 1114: case 1184: return ftDateTime;
    case 17: return ftBlob;
    // The type modifier of a declared length carries 4 extra, so a modifier of 24 gives size 20; 4
    // or less (no declared length) gives 255.
    case 1042: case 1043: size = mod > 4 ? mod - 4 : 255; return ftString;
    case 25: return ftMemo;
    default: size = 255; return ftString;
  }
}

// Converts one text-format result value to a Cell; text and blob bytes are copied into the store's
// pool.
Cell readValue(PGresult* r, int row, int col, TFieldType type, RowStore& store) {
  if (PQgetisnull(r, row, col)) return Cell{};
  const char* v = PQgetvalue(r, row, col);
  int len = PQgetlength(r, row, col);
  switch (type) {
    case ftBoolean: return Cell::fromInt(v[0] == 't' ? 1 : 0);
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc: return Cell::fromInt(std::strtoll(v, nullptr, 10));
    case ftFloat: return Cell::fromReal(std::strtod(v, nullptr));
    case ftBCD: case ftCurrency: {
      QString t = QString::fromLatin1(v, len);
      t.remove(QLatin1Char('$'));
      // Dollar signs are removed before parsing; a value Money::parse refuses but strtod reads as
      // finite raises an error, and only the rest is kept as a double.
      if (auto m = Money::parse(t)) return Cell::fromMoney(m->units());
      // A number the money type cannot hold (a sum too large) is refused, never rounded.
      if (len > 0 && std::isfinite(std::strtod(v, nullptr))) throw EDatabaseError(QString::fromUtf8("金额超出范围"));
      return Cell::fromReal(std::strtod(v, nullptr));
    }
    case ftDateTime: case ftDate: case ftTime: {
      // "2004-02-01 00:00:00[.frac][+tz]" → the stored ISO form.
      QString t = QString::fromLatin1(v, len);
      // Only the first 19 characters are parsed, so fractions of a second and a time zone are
      // dropped; text that does not parse is kept as it came.
      if (auto d = ParseJetDate(t.left(19))) return store.makeText(JetDateText(*d));
      return store.makeBytes(v, size_t(len), ctText);
    }
    case ftBlob: case ftGraphic: {
      size_t n = 0;
      unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
      Cell c = store.makeBytes(reinterpret_cast<const char*>(b), n, ctBlob);
      PQfreemem(b);
      return c;
    }
    default:
      return store.makeBytes(v, size_t(len), ctText);
  }
}

}  // namespace

// Numbers each "?" outside single or double quotes in order, e.g. "a=? and b='?'" becomes "a=$1
// and b='?'"; a doubled quote closes and reopens the quote, so its contents stay untouched.
QString PgBackend::numberPlaceholders(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 8);
  QChar quote;
  int n = 0;
  for (QChar ch : sql) {
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
      out += ch;
      continue;
    }
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) quote = ch;
    if (ch == QLatin1Char('?')) out += QLatin1Char('$') + QString::number(++n);
    else out += ch;
  }
  return out;
}

// The key and value arrays point into `keywords`' buffers, which outlive the connect call; both
// end in a null entry as PQconnectdbParams needs.
PgBackend::PgBackend(const std::vector<std::pair<QByteArray, QByteArray>>& keywords) {
  std::vector<const char*> keys, vals;
  for (auto& kv : keywords) {
    keys.push_back(kv.first.constData());
    vals.push_back(kv.second.constData());
  }
  keys.push_back("client_encoding");
  vals.push_back("UTF8");
  keys.push_back("connect_timeout");
  vals.push_back("10");
  keys.push_back(nullptr);
  vals.push_back(nullptr);
  // Without the client library (or with one lacking a function) no connection is tried.
  if (const QString missing = LoadedLibraryProblem(LoadedLibrary::CompanyDatabase); !missing.isEmpty())
    throw ELibraryMissing(missing);
  conn_ = PQconnectdbParams(keys.data(), vals.data(), 0);
  // On failure the half-open connection is finished and conn_ left null, so the destructor does
  // not finish it again.
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    QString msg = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QStringLiteral("out of memory");
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    throw EDatabaseError(msg);
  }
  // Server notices (such as "does not exist, skipping") are not the operator's business.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  // Results of these settings are cleared unchecked; dates then come back as "YYYY-MM-DD ...",
  // which readValue parses.
  PQclear(PQexec(conn_, "SET standard_conforming_strings = on"));
  PQclear(PQexec(conn_, "SET DateStyle = 'ISO, YMD'"));
}

PgBackend::~PgBackend() {
  if (conn_) PQfinish(conn_);
}

// Runs one statement with numbered placeholders; parameter types are left to the server and
// results come back as text. Returns a result the caller must clear, or throws after clearing it.
static PGresult* run(PGconn* conn, const QString& sql, const Params& p) {
  QByteArray u = PgBackend::numberPlaceholders(sql).toUtf8();
  std::vector<const char*> vals;
  std::vector<int> lens;
  for (size_t i = 0; i < p.values.size(); ++i) {
    vals.push_back(p.isNull[i] ? nullptr : p.values[i].constData());
    lens.push_back(int(p.values[i].size()));
  }
  PGresult* r = PQexecParams(conn, u.constData(), int(vals.size()), nullptr, vals.data(), lens.data(),
                             p.formats.data(), 0);
  // A null result reports a fatal status, so it takes the error path with the connection's
  // message.
  ExecStatusType s = PQresultStatus(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
    QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    PQclear(r);
    throw EDatabaseError(msg);
  }
  return r;
}

int PgBackend::execute(const QString& sql, const std::vector<Variant>& params) {
  Params p;
  for (const Variant& v : params) p.add(v);
  Result r(run(conn_, sql, p), PQclear);
  // PQcmdTuples gives an empty string for a command without a row count, which atoi turns into 0.
  return std::atoi(PQcmdTuples(r.get()));
}

// PQexec runs several statements separated by semicolons in one call, which rollbackToSavepoint
// relies on.
void PgBackend::executeScript(const QString& sql) {
  QByteArray u = sql.toUtf8();
  Result r(PQexec(conn_, u.constData()), PQclear);
  ExecStatusType s = PQresultStatus(r.get());
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
    throw EDatabaseError(QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed());
}

void PgBackend::query(const QString& sql, const std::vector<Variant>& params, RowStore& store) {
  Params p;
  for (const Variant& v : params) p.add(v);
  // Describe first: which table do the columns come from?
  QByteArray u = numberPlaceholders(sql).toUtf8();
  Oid table = 0;
  bool single = true;
  {
    // The unnamed prepared statement is only described, never run; it learns the columns' source
    // tables without fetching rows.
    Result prep(PQprepare(conn_, "", u.constData(), 0, nullptr), PQclear);
    if (PQresultStatus(prep.get()) != PGRES_COMMAND_OK)
      throw EDatabaseError(QString::fromUtf8(PQresultErrorMessage(prep.get())).trimmed());
    Result d(PQdescribePrepared(conn_, ""), PQclear);
    for (int i = 0; i < PQnfields(d.get()); ++i) {
      Oid t = PQftable(d.get(), i);
      // Columns that are expressions have no source table and do not count against `single`.
      if (t == InvalidOid) continue;
      if (table == 0) table = t;
      else if (t != table) single = false;
    }
  }
  QString tableName;
  bool withRowId = false;
  Result r(nullptr, PQclear);
  if (single && table != 0) {
    int pos = PlainSelectInsertPos(sql);
    if (pos >= 0) {
      Params tp;
      tp.addText(QByteArray::number(table));
      // relkind 'r' limits the lookup to ordinary tables; anything else gives no row and the
      // result stays read-only.
      Result tn(run(conn_, QStringLiteral("select quote_ident(n.nspname)||'.'||quote_ident(c.relname) from pg_class c "
                                          "join pg_namespace n on n.oid=c.relnamespace where c.oid=?::oid and c.relkind='r'"), tp),
                PQclear);
      if (PQntuples(tn.get()) == 1) {
        tableName = QString::fromUtf8(PQgetvalue(tn.get(), 0, 0));
        QString injected = sql.left(pos) + QStringLiteral(" ctid AS \"_rowid_\", ") + sql.mid(pos);
        bool inTx = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
        // Inside a transaction a failed statement would abort the whole transaction, so the ctid
        // probe runs under a savepoint that is rolled back on error; outside one, the failure just
        // falls through to the plain query.
        if (inTx) executeScript(QStringLiteral("SAVEPOINT rowid_probe"));
        try {
          r.reset(run(conn_, injected, p));
          withRowId = true;
          if (inTx) executeScript(QStringLiteral("RELEASE rowid_probe"));
        } catch (const EDatabaseError&) {
          if (inTx) executeScript(QStringLiteral("ROLLBACK TO rowid_probe; RELEASE rowid_probe"));
        }
      }
    }
  }
  if (!withRowId) r.reset(run(conn_, sql, p));
  PGresult* res = r.get();
  // When the ctid was added it is result column 0, so every data column sits one further on.
  int off = withRowId ? 1 : 0;
  int n = PQnfields(res) - off;
  store.reset(n);
  store.columns.clear();
  store.updateTable = withRowId ? tableName : QString();
  // Base column names of the table.
  std::vector<QString> attnames;
  if (withRowId) {
    Params ap;
    ap.addText(QByteArray::number(table));
    Result a(run(conn_, QStringLiteral("select attnum, attname from pg_attribute where attrelid=?::oid and attnum>0"), ap), PQclear);
    for (int i = 0; i < PQntuples(a.get()); ++i) {
      int num = std::atoi(PQgetvalue(a.get(), i, 0));
      // The names are indexed by column number, which PQftablecol reports for each result column.
      if (num >= int(attnames.size())) attnames.resize(size_t(num) + 1);
      attnames[size_t(num)] = QString::fromUtf8(PQgetvalue(a.get(), i, 1));
    }
  }
  for (int i = 0; i < n; ++i) {
    ColumnInfo ci;
    ci.name = QString::fromUtf8(PQfname(res, i + off));
    ci.type = typeOfOid(PQftype(res, i + off), PQfmod(res, i + off), ci.size);
    int tc = PQftablecol(res, i + off);
    // Only columns read straight from the edited table get a base column and may be written back.
    if (withRowId && PQftable(res, i + off) == table && tc > 0 && tc < int(attnames.size())) {
      ci.baseColumn = attnames[size_t(tc)];
      ci.updatable = true;
    }
    store.columns.push_back(ci);
  }
  int rows = PQntuples(res);
  for (int r2 = 0; r2 < rows; ++r2) {
    uint32_t row = store.addRow();
    if (withRowId) store.rowIds.push_back(parseCtid(PQgetvalue(res, r2, 0)));
    for (int i = 0; i < n; ++i) {
      // Nulls are skipped because addRow already leaves each cell Null.
      if (PQgetisnull(res, r2, i + off)) continue;
      store.set(row, i, readValue(res, r2, i + off, store.columns[size_t(i)].type, store));
    }
  }
}

// Inserts the row into updateTable. Columns holding Null are left out so the table's defaults
// apply, and all written columns come back through RETURNING so those defaults and trigger results
// fill the Null cells.
void PgBackend::insertRow(RowStore& store, uint32_t row) {
  QString cols, marks, ret;
  Params p;
  std::vector<int> all;
  for (int i = 0; i < store.columnCount(); ++i) {
    if (!WritesNewBaseColumn(store, all, i, Qt::CaseSensitive)) continue;
    const ColumnInfo& ci = store.columns[size_t(i)];
    all.push_back(i);
    ret += QLatin1Char(',') + SqlQuote::Identifier(ci.baseColumn);
    Cell c = store.get(row, i);
    if (c.tag == ctNull) continue;
    if (!cols.isEmpty()) { cols += QLatin1Char(','); marks += QLatin1Char(','); }
    cols += SqlQuote::Identifier(ci.baseColumn);
    marks += QLatin1Char('?');
    p.add(store, c);
  }
  QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING ctid%2").arg(store.updateTable, ret)
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ctid%4").arg(store.updateTable, cols, marks, ret);
  Result r(run(conn_, sql, p), PQclear);
  // Rows added after the query have no ctid slot yet.
  if (store.rowIds.size() < store.rowCount()) store.rowIds.resize(store.rowCount(), 0);
  if (PQntuples(r.get()) == 1) {
    store.rowIds[row] = parseCtid(PQgetvalue(r.get(), 0, 0));
    for (size_t k = 0; k < all.size(); ++k)
      if (store.get(row, all[k]).tag == ctNull)
        store.set(row, all[k], readValue(r.get(), 0, int(k) + 1, store.columns[size_t(all[k])].type, store));
  }
}

namespace {

// The condition that finds a row by its ctid while it still holds what was read, and its
// values: `IS NOT DISTINCT FROM` is true for equal values and for two Nulls. Each value goes in
// the text the column's own type reads exactly (money with its four decimals, floats with 17
// digits, texts and their letter case as they are). Date-times were read to the second, so
// they compare to the second; a picture compares by the digest of its bytes, which need not
// travel back to the server.
QString rowCondition(const RowStore& store, uint32_t row, const std::vector<int>& compared,
                     const std::vector<Cell>& original, Params& p) {
  // The ctid parameter comes first because "ctid=?::tid" is the first placeholder in the
  // condition.
  p.addText(ctidText(store.rowIds[row]));
  QString where = QStringLiteral("ctid=?::tid");
  for (int c : compared) {
    const ColumnInfo& ci = store.columns[size_t(c)];
    const QString column = SqlQuote::Identifier(ci.baseColumn);
    const Cell cell = original[size_t(c)];
    where += QStringLiteral(" AND ");
    if (ci.type == ftDateTime) {
      where += QStringLiteral("date_trunc('second',") + column + QStringLiteral(") IS NOT DISTINCT FROM ?::timestamp");
      p.add(store, cell);
    } else if (cell.tag == ctBlob) {
      where += QStringLiteral("md5(") + column + QStringLiteral(") IS NOT DISTINCT FROM ?");
      p.addText(QCryptographicHash::hash(store.byteArray(cell), QCryptographicHash::Md5).toHex());
    } else if (cell.tag == ctReal && ci.type == ftBCD) {
      // An exact number beyond four decimals was read as the nearest double.
      where += column + QStringLiteral("::float8 IS NOT DISTINCT FROM ?::float8");
      p.add(store, cell);
    } else {
      where += column + QStringLiteral(" IS NOT DISTINCT FROM ?");
      p.add(store, cell);
    }
  }
  return where;
}

}  // namespace

// Builds one UPDATE of the changed base columns that matches the row as it was read and returns
// its new state.
void PgBackend::updateRow(RowStore& store, uint32_t row, const std::vector<int>& changed,
                          const std::vector<Cell>& original) {
  QString set;
  Params p;
  std::vector<int> done;
  // WritesNewBaseColumn decides which changed columns are written; a column is skipped when it
  // returns false, and `done` collects those kept.
  for (int c : changed) {
    if (!WritesNewBaseColumn(store, done, c, Qt::CaseSensitive)) continue;
    const ColumnInfo& ci = store.columns[size_t(c)];
    done.push_back(c);
    if (!set.isEmpty()) set += QLatin1Char(',');
    set += SqlQuote::Identifier(ci.baseColumn) + QStringLiteral("=?");
    p.add(store, store.get(row, c));
  }
  // With nothing to write no statement is sent and the row is not checked.
  if (done.empty()) return;
  const std::vector<int> compared = ComparedColumns(store, Qt::CaseSensitive);
  // The SET values were added to `p` first and the condition adds its own after them, matching the
  // order of the placeholders in "SET ... WHERE ...".
  const QString where = rowCondition(store, row, compared, original, p);
  // What the row holds now comes back with the update: the values as the database keeps them
  // and what its triggers made of them.
  QString back;
  for (int c : compared) back += QLatin1Char(',') + SqlQuote::Identifier(store.columns[size_t(c)].baseColumn);
  Result r(run(conn_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING ctid%4").arg(store.updateTable, set, where, back), p),
           PQclear);
  // rowChanged always throws, so the lines after it only run when exactly one row was updated.
  if (PQntuples(r.get()) != 1) rowChanged(ChangedRowOf(store, original));
  // An update gives the row a new ctid, which must replace the old one before the next edit of
  // this row.
  store.rowIds[row] = parseCtid(PQgetvalue(r.get(), 0, 0));
  for (size_t k = 0; k < compared.size(); ++k)
    store.set(row, compared[k], readValue(r.get(), 0, int(k) + 1, store.columns[size_t(compared[k])].type, store));
}

void PgBackend::deleteRow(RowStore& store, uint32_t row, const std::vector<Cell>& original) {
  Params p;
  const QString where = rowCondition(store, row, ComparedColumns(store, Qt::CaseSensitive), original, p);
  Result r(run(conn_, QStringLiteral("DELETE FROM %1 WHERE %2").arg(store.updateTable, where), p), PQclear);
  // Zero deleted rows means the ctid or a compared value no longer matches what was read.
  if (std::atoi(PQcmdTuples(r.get())) != 1) rowChanged(ChangedRowOf(store, original));
}

// Remembers the first changed row found inside a transaction so that a later commit is refused
// with it, then throws in every case.
void PgBackend::rowChanged(const QString& row) {
  if (PQtransactionStatus(conn_) == PQTRANS_INTRANS && !rowChangedInTransaction_) {
    rowChangedInTransaction_ = true;
    changedRow_ = row;
  }
  throw ERowChanged(row);
}

void PgBackend::begin() { executeScript(QStringLiteral("BEGIN")); }
void PgBackend::commit() {
  // A transaction that lost a row edit is never committed; only rollback clears the flag.
  if (rowChangedInTransaction_) throw ERowChanged(changedRow_);
  executeScript(QStringLiteral("COMMIT"));
}
void PgBackend::rollback() {
  rowChangedInTransaction_ = false;
  changedRow_.clear();
  executeScript(QStringLiteral("ROLLBACK"));
}
void PgBackend::savepoint(int level) { executeScript(QStringLiteral("SAVEPOINT sp%1").arg(level)); }
void PgBackend::releaseSavepoint(int level) { executeScript(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(level)); }
void PgBackend::rollbackToSavepoint(int level) {
  // Releasing after rolling back removes the savepoint so the same level can be opened again.
  executeScript(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1; RELEASE SAVEPOINT sp%1").arg(level));
}
