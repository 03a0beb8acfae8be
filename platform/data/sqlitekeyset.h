#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How the rest of a plain select of one table is read again from where it stopped: its rows in
// the order of its ORDER BY columns with the row's identity last, each part a statement of its
// own over the rows after the last row read (a list that holds no statement open between its
// parts holds no reading of the file either).
//
// `sql` is the select with the row's identity as its first result column, named "_rowid_";
// `columns` the names of the result's other columns, `origins` the names of the table's columns
// they show (empty for an expression). A key after the table's name names the table's column,
// whatever result column bears that name: it is continued only by a result column showing that
// column under its own name. A result can be continued when every term
// of its ORDER BY (if any) names one of its columns (or the row's identity), plainly, ascending
// or descending, and nothing follows the ORDER BY (no LIMIT).
struct SqliteKeysetOrder;
std::optional<SqliteKeysetOrder> SqliteKeysetOrderOf(const QString& sql, const QStringList& columns, const QStringList& origins);

struct SqliteKeysetOrder {
  struct Key {
    int column = 0;  // in the result, the row's identity being 0
    bool descending = false;
  };
  // The select without its ORDER BY.
  QString select;
  // The order's keys, the row's identity last (added when the order does not end with it, in
  // the direction of the last key).
  std::vector<Key> keys;
  // The select of every row in that order (`select` ordered by the keys).
  QString First() const;
  // The select of the rows after a row whose keys hold values NULL where `nulls` says so:
  // its parameters are numbered from `firstParameter` on, one per key in the keys' order (a
  // key whose value is NULL too), after the select's own. `limit` > 0: at most that many rows.
  // Where the first key is descending and the row's first key is not NULL, the rows whose first
  // key is NULL (the last of the order) are left out, so that an index of the first key is read
  // from the row on: NullsOfFirstKey reads them once these rows are done. Where the row holds a
  // value in every key and the keys go one way (or one descending key and the identity), its
  // keys are compared as one row value, so that an index of the whole order is entered at the
  // row itself.
  QString After(const std::vector<bool>& nulls, int firstParameter, int limit) const;
  // The select of the rows whose first key is NULL, in the order.
  QString NullsOfFirstKey(int limit) const;

 private:
  friend std::optional<SqliteKeysetOrder> SqliteKeysetOrderOf(const QString&, const QStringList&, const QStringList&);
  QStringList columns_;
};

std::optional<SqliteKeysetOrder> SqliteKeysetOrderOf(const QString& sql, const QStringList& columns, const QStringList& origins);
