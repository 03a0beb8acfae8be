/*
 * Gives each ledger row a line of a per-estate list, keyed by estate and name compared as CodeKey
 * compares them. Add makes or finds a line in exact_ and offers it to lowest_, which keeps per
 * name the line of the lowest estate code. LineOf looks there, and LineTaking makes lines on
 * demand; the caller's `names` must stay one entry per line, in index order.
 */
#include "shell/estatelines.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "shell/windowparts.h"

// Codes and names compare and order as the database compares them.
QString TEstateLines::key(const QString& text) { return CodeKey(text); }

int TEstateLines::Add(const QString& estate, const QString& name) {
  // The separator keeps the estate key apart from the name key in one hash key.
  const QString exact = key(estate) + QChar(0x1f) + key(name);
  const auto found = exact_.constFind(exact);
  if (found != exact_.constEnd()) return found.value();
  const int line = int(estates_.size());
  estates_.append(estate);
  exact_.insert(exact, line);
  offerLowest(name, line);
  return line;
}

void TEstateLines::offerLowest(const QString& name, int line) {
  const auto found = lowest_.constFind(key(name));
  // Comparing estate keys makes the result independent of adding order: lines of "B" then "A" for
  // one name leave lowest_ at A's line.
  if (found == lowest_.constEnd() || key(estates_[line]) < key(estates_[found.value()])) lowest_.insert(key(name), line);
}

void TEstateLines::AddName(int line, const QString& name) {
  if (line < 0 || line >= estates_.size()) return;
  const QString exact = key(estates_[line]) + QChar(0x1f) + key(name);
  if (!exact_.contains(exact)) exact_.insert(exact, line);
  offerLowest(name, line);
}

int TEstateLines::LineOf(const QString& estate, const QString& name) const {
  const QString n = key(name);
  auto found = exact_.constFind(key(estate) + QChar(0x1f) + n);
  if (found != exact_.constEnd()) return found.value();
  // A row of unknown estate falls to the lowest estate's line.
  if (estate.isEmpty()) return lowest_.value(n, -1);
  found = exact_.constFind(QString() + QChar(0x1f) + n);
  return found != exact_.constEnd() ? found.value() : -1;
}

QStringList TEstateLines::AddRows(TDataSet* rows, const QString& nameField) {
  QStringList names;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const QString name = rows->FieldByName(nameField)->AsString();
    // Add returns names.size() only for a new line, so a repeated estate and name adds no second
    // name.
    if (Add(rows->FieldByName(QString::fromUtf8("小区代码"))->AsString(), name) == names.size()) names << name;
  }
  return names;
}

QString TEstateLines::NoName() { return QString::fromUtf8("（无收费项目）"); }

bool TEstateLines::IsNoName(const QString& name) { return name.isEmpty(); }

int TEstateLines::LineTaking(const QString& estate, const QString& name, QStringList& names) {
  // Rows without a name get one line per estate key, kept apart from named lines.
  if (IsNoName(name)) {
    const auto found = unnamed_.constFind(key(estate));
    if (found != unnamed_.constEnd()) return found.value();
    const int line = int(estates_.size());
    estates_.append(estate);
    unnamed_.insert(key(estate), line);
    names << NoName();
    return line;
  }
  if (const int line = LineOf(estate, name); line >= 0) return line;
  const int other = LineOf(QString(), name);
  const int line = Add(estate, name);
  // A new line takes the shown name of the lowest existing line of that name, so lines differing
  // only in letter case read alike.
  if (line == names.size()) names << (other >= 0 ? names.value(other) : name);
  return line;
}
