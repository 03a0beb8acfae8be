/*
 * Implements datasets that read and write through a connection's backend. TCustomADODataSet opens
 * by taking the statement text and bound values from its subclass and handing them to the backend:
 * queryGrowing when OpenGrowing left a writer for this open, otherwise queryFirst. It keeps the
 * unread rest as pending rows, and Post/Delete go to the backend's row writes. TADOQuery supplies
 * its line list as the text. TADOTable builds a select of one table, optionally limited to a
 * master dataset's current row. A data link rereads that table when the values in lastParams_, set
 * at open, stop matching the master's.
 */
#include "platform/data/ado.h"

#include <cstring>

#include "platform/data/backend.h"
#include "platform/data/keyrefusal.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"

// ---------------------------------------------------------------- TCustomADODataSet

TCustomADODataSet::TCustomADODataSet(QObject* parent) : TDataSet(parent) {}

TCustomADODataSet::~TCustomADODataSet() {
  // Detaching keeps the connection from holding a pointer to a dataset that no longer exists.
  if (connection_) connection_->detach_(this);
}

void TCustomADODataSet::SetConnection(TADOConnection* c) {
  if (c == connection_) return;
  // An open result is closed before the switch, so it is never left reading through the old
  // connection's backend.
  if (Active()) Close();
  if (connection_) connection_->detach_(this);
  connection_ = c;
  if (connection_) connection_->attach_(this);
}

void TCustomADODataSet::checkConnection() const {
  if (!connection_) throw EDatabaseError(QStringLiteral("%1: Missing Connection or ConnectionString").arg(objectName()));
}

void TCustomADODataSet::InternalOpen() {
  checkConnection();
  if (!connection_->Connected()) connection_->Open();
  QString sql = selectText();
  if (sql.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("%1: CommandText does not return a result set").arg(objectName()));
  // The writer and its callback are moved out and cleared before the query runs, so they serve
  // this one open; a later Open reads the statement as it stands.
  if (growing_) {
    std::function<bool()> writeMore = std::move(growing_);
    std::function<void(const QStringList&)> changed = std::move(growingChanged_);
    growing_ = nullptr;
    growingChanged_ = nullptr;
    SetPendingRows(connection_->backend_()->queryGrowing(sql, selectParams(), store_, RowsToReadFirst(), std::move(writeMore),
                                                         std::move(changed)));
  } else {
    SetPendingRows(connection_->backend_()->queryFirst(sql, selectParams(), store_, RowsToReadFirst()));
  }
  // A statement that produces no columns, such as an update, is not a result set. The store is
  // emptied before the refusal, so no half-built result remains.
  if (store_.columnCount() == 0) {
    store_.reset(0);
    throw EDatabaseError(QStringLiteral("%1: CommandText does not return a result set").arg(objectName()));
  }
}

void TCustomADODataSet::OpenGrowing(std::function<bool()> writeMore, std::function<void(const QStringList&)> changed) {
  if (Active()) Close();
  growing_ = std::move(writeMore);
  growingChanged_ = std::move(changed);
  try {
    Open();
  } catch (...) {
    // A failed open drops the writer, so it cannot be picked up by the next Open.
    growing_ = nullptr;
    growingChanged_ = nullptr;
    throw;
  }
  // These are cleared on the success path too, so no writer outlives this call.
  growing_ = nullptr;
  growingChanged_ = nullptr;
}

void TCustomADODataSet::InternalClose() {}

// Only the backend sets updateTable, for a plain select of one table; every other result stays
// read-only.
bool TCustomADODataSet::InternalCanModify() const { return !store_.updateTable.isEmpty(); }

// A row refused by a unique key (another seat wrote the same code first) is told in the
// office's words, with the values this row holds.
void TCustomADODataSet::InternalWrite(WriteKind kind, uint32_t row, const std::vector<Cell>& original) try {
  checkConnection();
  DbBackend* be = connection_->backend_();
  switch (kind) {
    case wkInsert:
      be->insertRow(store_, row);
      break;
    case wkUpdate: {
      // Only cells that differ from what was read are passed as changed. For example, if four
      // columns are read and only column 2 is edited, the result is {2}. `original` must hold a
      // cell for every column.
      std::vector<int> changed;
      for (int c = 0; c < store_.columnCount(); ++c)
        if (!store_.same(store_.get(row, c), original[size_t(c)])) changed.push_back(c);
      be->updateRow(store_, row, changed, original);
      break;
    }
    case wkDelete:
      be->deleteRow(store_, row, original);
      break;
  }
} catch (const EDatabaseError& e) {
  // A key of no schema of the program keeps the database's words (the operator reads them
  // without the key's name).
  bool known = false;
  // The callback maps a column named in the database's message to this row's value, matching
  // either the base column or the result name case-insensitively. It returns an empty text when no
  // column of the result matches.
  const QString refusal = UniqueKeyRefusal(e.message(), [&](const QString& column) {
    for (int c = 0; c < store_.columnCount(); ++c) {
      const ColumnInfo& info = store_.columns[size_t(c)];
      if (info.baseColumn.compare(column, Qt::CaseInsensitive) == 0 || info.name.compare(column, Qt::CaseInsensitive) == 0)
        return CellToVariant(store_, store_.get(row, c), info.type).toString();
    }
    return QString();
  }, &known);
  // A refusal that is not a recognised unique key is rethrown unchanged.
  if (!known) throw;
  throw EDatabaseError(refusal);
}

// The batch's writes read the table's shape first: the write lock is taken before (a transaction
// holding a read cannot wait for another seat's write lock).
void TCustomADODataSet::InternalInTransaction(const std::function<void()>& fn) {
  checkConnection();
  // The body runs inside a write-locked transaction. Any exception rolls it back and is rethrown;
  // the commit happens only when fn returns normally.
  connection_->BeginWriteTrans();
  try {
    fn();
  } catch (...) {
    connection_->RollbackTrans();
    throw;
  }
  connection_->CommitTrans();
}

// ---------------------------------------------------------------- TADOQuery

TADOQuery::TADOQuery(QObject* parent) : TCustomADODataSet(parent) {}

int TADOQuery::ExecSQL() {
  checkConnection();
  // The connection is opened on demand, as InternalOpen does.
  if (!Connection()->Connected()) Connection()->Open();
  return Connection()->Execute(SQL.Text());
}

// ---------------------------------------------------------------- TADOTable

// Follows the master's moves: the detail is reread for the master's current link values.
class TADOTable::MasterLink : public TDataLink {
 public:
  explicit MasterLink(TADOTable* t) : table_(t) {}
 protected:
  void ActiveChanged() override { table_->masterChanged(); }
  void DataSetChanged() override { table_->masterChanged(); }
  void DataSetScrolled(int) override { table_->masterChanged(); }
  // Field changes are ignored here; rereads come only from activation, dataset change and scroll
  // notifications.
  void RecordChanged(TField* f) override {
    // A master field that the link uses changed: follow it after the master posts.
    (void)f;
  }
 private:
  TADOTable* table_;
};

TADOTable::TADOTable(QObject* parent) : TCustomADODataSet(parent), masterLink_(std::make_unique<MasterLink>(this)) {}

// The link is detached from its data source before the link itself is destroyed with this table.
TADOTable::~TADOTable() { masterLink_->SetDataSource(nullptr); }

void TADOTable::SetMasterSource(TDataSource* s) {
  masterSource_ = s;
  masterLink_->SetDataSource(s);
}

// Names are split on ';', and blank entries are dropped after trimming. For example, "a; ;b;"
// gives ["a","b"].
static QStringList splitList(const QString& s) {
  QStringList out;
  for (const QString& p : s.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty()) out << p.trimmed();
  return out;
}

QStringList TADOTable::detailFields() const {
  QStringList master = splitList(MasterFields);
  QStringList index = splitList(IndexFieldNames);
  // The result always has as many names as MasterFields has entries. For example, MasterFields
  // "Id" with IndexFieldNames "OwnerId;Date" gives ["OwnerId"]. When there are fewer index names
  // than master names, the master names themselves are used.
  if (index.size() >= master.size()) return index.mid(0, int(master.size()));
  return master;
}

bool TADOTable::linked() const {
  return masterSource_ && masterSource_->DataSet() && !splitList(MasterFields).isEmpty();
}

QString TADOTable::selectText() const {
  if (TableName.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("%1: Missing TableName").arg(objectName()));
  QString sql = QStringLiteral("select * from ") + SqlQuote::Identifier(TableName.trimmed());
  // MasterCondition takes precedence over field equality. A master that is closed or empty gives
  // "0=1", so no rows are shown.
  if (linked() && MasterCondition) {
    TDataSet* m = masterSource_->DataSet();
    sql += QStringLiteral(" where ") +
           (m->Active() && !m->IsEmpty() ? MasterCondition(m) : QStringLiteral("0=1"));
  } else if (linked()) {
    // This builds one `"field"=?` per detail field, joined by " and ". The placeholders match, in
    // order, the values selectParams takes from the same number of MasterFields.
    QStringList fields = detailFields();
    QString where;
    for (const QString& f : fields) {
      if (!where.isEmpty()) where += QStringLiteral(" and ");
      where += SqlQuote::Identifier(f) + QStringLiteral("=?");
    }
    sql += QStringLiteral(" where ") + where;
  }
  QStringList order = splitList(IndexFieldNames);
  if (!order.isEmpty()) {
    QStringList q;
    for (const QString& o : order) q << SqlQuote::Identifier(o);
    sql += QStringLiteral(" order by ") + q.join(QLatin1Char(','));
  }
  return sql;
}

std::vector<Variant> TADOTable::selectParams() const {
  std::vector<Variant> params;
  if (!linked()) return params;
  TDataSet* m = masterSource_->DataSet();
  for (const QString& f : splitList(MasterFields)) {
    // When the master is inactive or empty, each link value is Null. An `= NULL` comparison
    // matches no row.
    if (!m->Active() || m->IsEmpty()) params.push_back(Variant::null());
    else params.push_back(m->FieldByName(f)->Value());
  }
  return params;
}

void TADOTable::InternalInitRecord() {
  if (!linked()) return;
  TDataSet* m = masterSource_->DataSet();
  if (!m->Active() || m->IsEmpty()) return;
  QStringList master = splitList(MasterFields);
  QStringList detail = detailFields();
  // The master's key as it keeps it: a new row is the master's, whatever blanks its code has.
  for (int i = 0; i < master.size() && i < detail.size(); ++i)
    FieldByName(detail[i])->SetStoredValue(m->FieldByName(master[i])->Value());
}

void TADOTable::masterChanged() {
  if (!Active() || !linked()) return;
  // Reread only when the master's link values differ from those shown.
  std::vector<Variant> now = selectParams();
  // A different count of values always rereads the table; otherwise the values are compared one by
  // one.
  if (now.size() == lastParams_.size()) {
    bool same = true;
    for (size_t i = 0; i < now.size() && same; ++i) same = now[i] == lastParams_[i];
    if (same) return;
  }
  lastParams_ = now;
  Refill();
}

void TADOTable::InternalOpen() {
  // The values are recorded before opening, so the first master notification compares with what
  // this open actually used.
  lastParams_ = selectParams();
  TCustomADODataSet::InternalOpen();
}
