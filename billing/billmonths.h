#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <utility>

// The months a house's bills hold, as every bill generation judges them (the multi-month and
// all-month generation of the bill window, the single-month window, the building meters'
// apportionment). A bill's 年度 and 月份 are read as the program reads a stored year and month
// (ReadStoredYear, ReadStoredMonth): "03" or " 3" that the start left as stored is March. A
// bill whose year or month no reader reads ("3月", another tool's text the start kept and
// listed to the administrator) may be any month its readable part allows: a generation writes
// no bill beside it in such a month, and tells the clerk which house, item and stored text
// kept that month without a bill. A blank or null year or month names no month (as the start
// reads it), and such a bill holds none.

// A bill's year and month as stored.
struct StoredBillMonth {
  QString year, month;
};

enum class MonthHeld {
  No,     // no bill of the item can be that month
  Yes,    // a bill of the item reads as that month
  Maybe,  // none reads as it, but one whose year or month no reader reads may be it
};

// The names among `names` (the items a generation bills) that another of them reads as
// (NameKey) while kept otherwise, "水费" beside "水费 ": their NameKeys. Such twins are kept
// apart, each its own item.
QSet<QString> TwinNameKeys(const QStringList& names);
// The key of an item named `name` in a bill or a standard: the name as kept (letters a to z
// without regard to case) when it is of a twin pair, else the name in any spelling (NameKey).
QString BillItemKey(const QString& name, const QSet<QString>& twins);
// What the clerk reads of an item kept as `name` that no bill row may be written under: one kept
// with blanks around it beside a twin (`twins`, TwinNameKeys), as only another tool keeps it and
// the start leaves it, since trimmed it would be the twin. No row keeps a name with blanks around
// it, and without them its rows would be the twin's. Then `refused`, what was not done. Empty
// for any other name: its rows are written under it as it reads (TypedCode), "水费" beside
// "水费 " under "水费", a name kept with blanks and no twin without them.
QString TwinItemRefusal(const QString& name, const QSet<QString>& twins, const QString& refused);

class THeldBillMonths {
 public:
  THeldBillMonths() = default;
  // The items of `twins` (TwinNameKeys) are told apart by their names as kept.
  explicit THeldBillMonths(QSet<QString> twins) : twins_(std::move(twins)) {}
  // A bill of `item` with its year and month as stored. An item is one whatever spelling of
  // its name a bill keeps (BillItemKey).
  void Add(const QString& item, const QString& year, const QString& month);
  // A bill of `item` the generation writes for `year`/`month`.
  void AddWritten(const QString& item, int year, int month);
  // What the bills added hold of `item` in `year`/`month`; `kept` gets the stored year and
  // month of the bill that holds it or may hold it (the first added), when given.
  MonthHeld At(const QString& item, int year, int month, StoredBillMonth* kept = nullptr) const;

 private:
  struct Unread {
    int year = 0, month = 0;  // 0: not read
    StoredBillMonth stored;
  };
  QHash<QString, StoredBillMonth> read_;   // item key, year, month -> the first bill
  QHash<QString, QVector<Unread>> unread_;  // item key -> bills with a part no reader reads
  QSet<QString> twins_;
};

// A month of a house's item that a generation left without a bill, because a bill of the item
// with a year or month no reader reads may be that month; one entry per house, item and such
// bill, with every month it kept, in the order met.
struct DoubtfulBillMonths {
  QString house, item;
  StoredBillMonth stored;
  QVector<std::pair<int, int>> months;  // year, month
};
// Adds the month to the entry of its house, item and stored bill in `list`, or a new entry.
void AddDoubtfulMonth(QVector<DoubtfulBillMonths>& list, const QString& house, const QString& item,
                      const StoredBillMonth& stored, int year, int month);
// The clerk's message of such an entry, naming the house, the item, the stored year and month
// and the months left; `wholeRun`: the whole work was left (the apportionment of a building,
// whose shares must add up), not only those months.
QString DoubtfulBillMessage(const DoubtfulBillMonths& d, bool wholeRun = false);
