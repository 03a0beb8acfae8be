#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/data/rowstore.h"
#include "platform/variant.h"

// The rows of a result that are not read yet. A database that hands a result over row by row
// lets a list show its first rows while the rest is read. SQLite reads the rest in parts, each
// a short reading of its own that continues after the last row read, so that no other seat's
// commit waits for a list the clerk has open: the parts come from one state of the office unless
// another connection committed in between, which the result tells its owner (changedWhileRead).
class PendingRows {
 public:
  virtual ~PendingRows() = default;
  // Reads up to `rows` more rows (every row left when `rows` < 0) into the store the result is
  // read into. False when the result has no more rows. Raises EDatabaseError when the reading
  // fails; nothing more can be read then.
  virtual bool readMore(int rows) = 0;
  // Whether a statement of the connection is being stepped now (the program runs inside one
  // of its callbacks, a progress window's event loop): no row may be read then.
  virtual bool connectionBusy() const = 0;
  // How many rows to ask for at a time when nothing needs a given row (the reading in idle
  // moments): a result read in parts reads a part in about the same time whatever its rows
  // up to a point, so it asks for whole parts.
  virtual int rowsAtATime() const { return 2048; }
  // Set by the owner of the store: reads the rest into it. The connection calls it before it
  // writes, begins or ends a transaction, so that no write waits for an unfinished reading
  // (a write made while a statement is open is not committed until the statement ends).
  std::function<void()> readRestNow;
  // The same, asked by another connection of the program before its own statement (a result
  // written in parts holds what it reads until its end). A failure of the reading is the owner's
  // to show and ends the result; it never refuses the other connection's statement.
  std::function<void()> readRestForAnother;
  // Set by the owner: called once (outside any reading) when a part of the rest found another
  // connection's commit since the first rows were read, so the rows are not of one moment.
  std::function<void()> changedWhileRead;
  // The kinds of data (收费, 押金, 投诉, 资料) that commit changed, as far as they can be told.
  virtual QStringList changedKinds() const { return {}; }
  // Ends the result where it stands, its rows thrown away next: nothing more is read, nor
  // written for a result written while it is read.
  virtual void abandon() {}
  // Whether rows are still to be written (a result written while it is read, queryGrowing).
  virtual bool writing() const { return false; }
};

// What a connection does for its datasets, once per database kind.
class DbBackend {
 public:
  virtual ~DbBackend() = default;

  // Runs a statement without a result; returns the rows it changed.
  virtual int execute(const QString& sql, const std::vector<Variant>& params) = 0;
  // Runs a query and fills store (columns, rows; rowIds and updateTable when the result is
  // a plain select of one table).
  virtual void query(const QString& sql, const std::vector<Variant>& params, RowStore& store) = 0;
  // As query, but when the result holds more than `firstRows` rows (and `firstRows` > 0), only
  // the first `firstRows` are read where the database allows it (SQLite outside a transaction,
  // a result whose columns all have a declared type); the rest is then read through the
  // returned object, which must go before `store` does. Null when every row was read.
  virtual std::unique_ptr<PendingRows> queryFirst(const QString& sql, const std::vector<Variant>& params, RowStore& store,
                                                  int firstRows) {
    (void)firstRows;
    query(sql, params, store);
    return nullptr;
  }
  // A result written while it is read: `sql` selects rows of one table of this connection in
  // the order of their rowids, its last parameter `?` standing for the rowid after which to
  // read; `writeMore` adds the next part of the rows to that table (appended, so after every
  // rowid read) and returns false when there was nothing left to add. The first `firstRows`
  // rows are read, writing parts as needed, and the rest through the returned object: each time
  // the rows written are all read it writes the next part, never while a statement of its own
  // is open. Before another statement of the connection runs, the rest is written and read (a
  // reading of the table then finds every row); a result let go before its end writes the
  // rest without reading it. Where rows cannot be read in part every part is written first.
  // SQLite writes each part in a short transaction of its own (every part in the one open
  // before, if any), so that a reading holds the databases it reads for one part only; a part
  // that finds another connection's commit to one of them since the first part calls `changed`
  // (once, outside the part's transaction) with the kinds of data it changed (收费, 押金, 投诉,
  // 资料; none when they cannot be told): the rows then come from more than one state. What the
  // parts read is what the statements `writeMore` runs read; a commit to anything else is none.
  virtual std::unique_ptr<PendingRows> queryGrowing(const QString& sql, const std::vector<Variant>& params, RowStore& store,
                                                    int firstRows, std::function<bool()> writeMore,
                                                    std::function<void(const QStringList&)> changed = {}) {
    (void)firstRows;
    (void)changed;
    while (writeMore()) {
    }
    std::vector<Variant> all = params;
    all.push_back(Variant(std::numeric_limits<int64_t>::min()));
    query(sql, all, store);
    return nullptr;
  }
  // Writes one row of store back to store.updateTable; a new row gets its rowId and is
  // reread (defaults, numbering).
  virtual void insertRow(RowStore& store, uint32_t row) = 0;
  // update/remove find the row by store.rowIds[row] and change it only while it still holds
  // `original` (the cells as the dataset read them) in every column of the table that the
  // result reads (ComparedColumns), compared exactly and with Null equal to Null. A row
  // changed or deleted meanwhile changes nothing and raises ERowChanged. After an update the
  // row in store holds what the database keeps (read back where triggers or computed columns
  // write more than the update), so that the next write compares with what the row holds.
  virtual void updateRow(RowStore& store, uint32_t row, const std::vector<int>& changedColumns,
                         const std::vector<Cell>& original) = 0;
  virtual void deleteRow(RowStore& store, uint32_t row, const std::vector<Cell>& original) = 0;

  virtual void begin() = 0;
  // Begins a transaction that holds the write lock from its start, so reads inside it see
  // what no other seat can change before the commit. Waits while another seat holds the lock;
  // still busy after the wait, it raises EDatabaseError with a message for the operator.
  virtual void beginWrite() { begin(); }
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual void savepoint(int level) = 0;
  virtual void releaseSavepoint(int level) = 0;
  virtual void rollbackToSavepoint(int level) = 0;
  // Runs a whole script (several statements) as it stands.
  virtual void executeScript(const QString& sql) = 0;
  virtual void* handle() const = 0;

 protected:
  // An update or delete of the present transaction was refused (ERowChanged): commit() raises
  // ERowChanged instead of committing, so that nothing of the transaction is kept even when
  // its caller went on after the refusal; rollback() ends that.
  bool rowChangedInTransaction_ = false;
  // The row the refused write found changed, named for the operator; commit() names it too.
  QString changedRow_;
  // The name of row `row` of `store` as it was read (`original`), for the refusal.
  static QString ChangedRowOf(const RowStore& store, const std::vector<Cell>& original);
};

// Whether result column `column` of store is written back: it is updatable and reads a table
// column none of `taken` writes (two result columns may read the same table column; it is
// written once). Base column names compare as the database compares identifiers.
bool WritesNewBaseColumn(const RowStore& store, const std::vector<int>& taken, int column,
                         Qt::CaseSensitivity identifiers);
// The result columns an update or a delete compares with what was read: every updatable
// column, each table column once. Expression columns and columns of other tables do not count.
std::vector<int> ComparedColumns(const RowStore& store, Qt::CaseSensitivity identifiers);

// Values a database cannot keep as given are refused before anything is written, with a
// message for the operator (EDatabaseError):
// - a text holding a NUL character: SQLite keeps it (and the row is no longer found by the
//   same text), PostgreSQL cuts the text there;
// - in the SQLite files, an amount of kMaxStoredMoney or more (either sign): money is kept
//   there as a double, exact to the ten-thousandth only below that size.
inline constexpr int64_t kMaxStoredMoneyUnits = kMoneyLimitUnits;  // 100,000,000,000.0000
void CheckStorableText(const QString& text, const QString& fieldName = QString());
void CheckStorableText(const char* utf8, uint32_t size, const QString& fieldName = QString());
void CheckStorableMoney(int64_t units);

// Converting between stored cells and values by field type.
Variant CellToVariant(const RowStore& store, Cell c, TFieldType type);
Cell VariantToCell(RowStore& store, const Variant& v, TFieldType type);
// The field type a declared column type names (SQLite declared types, see connection.h).
TFieldType FieldTypeFromDecl(const QString& decl, int& size);
// Whether a statement is a plain select that can carry row identities (no GROUP BY,
// DISTINCT, UNION, ... outside quotes); returns the position right after the leading SELECT.
int PlainSelectInsertPos(const QString& sql);
