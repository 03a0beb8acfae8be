#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class TADOConnection;
class TCustomDBComboBoxEh;
class TDataSet;
class TField;
class Variant;

// Codes a clerk picks as the office keeps them.
//
// A list offering the records of a register (houses, buildings, estates, charge items,
// customers: CodeRegisters in platform/data/upgrade.h) offers each code as it is kept, and a
// picker copies the record's code from the record itself. The file keeps no code with blanks
// around it, but another tool may have kept one so ('H1 '), and the start leaves such a code as
// it is where trimming it would make two records one. The one judgement of such a code wherever
// a row takes it from a pick:
// - a code without blanks around it is kept as it is;
// - a code kept with blanks is that record's while no other record of its register (of its
//   estate, for a code unique within its estate) reads as the same code without them: the row
//   keeps it as stored, so that the record's rows stay one ledger;
// - where another record does ('H1 ' beside 'H1'), a row naming either could no longer be told
//   apart once trimmed: refused, naming both codes, and nothing is written.
struct TStoredCodeChoice {
  QString code;     // the code the row keeps; empty when refused
  QString refusal;  // the clerk's message when refused
};
// `stored`, the code of `column` of a record of `table`, of estate `estate` (its 小区代码 as
// kept), as a row may keep it. A column naming no register is kept as it is.
TStoredCodeChoice StoredCodeChoice(TADOConnection* db, const QString& table, const QString& column, const QString& estate,
                                   const QString& stored);
// The refusal StoredCodeChoice gives the first of `fields` of the current record of `record` (a
// list over `table`) that no row may keep; empty when a row may keep each of them.
QString StoredCodesRefusal(TADOConnection* db, const QString& table, TDataSet* record, const QStringList& fields);
// `value`, read from `column` of a record of `table`, written into `to`: a code naming a
// register's record as the record keeps it (TField::SetStoredValue), any other value as the
// field keeps a value (SetValue).
void CopyRecordValue(const QString& table, const QString& column, const Variant& value, TField* to);
// The code a bound box listing the codes as they are kept names: the item the clerk chose, or
// typed as listed, while the field holds what writing it left (WrittenItem: the field keeps the
// text without the blanks around it); else `text` as FilterValue reads a box's text.
QString ListedCodeOf(const TCustomDBComboBoxEh* box, const QString& text);

// The charge items a box offers to choose rows by (the bill rows, the payments, the standards,
// the statistics). An item's name is a stored value, never read as typed text: each is offered
// as 收费项目 keeps it, once whatever its letter case (two estates keeping 物管费 give one entry),
// blanks alone naming nothing, so that an item another tool kept as "水费 " beside "水费" is an
// entry of its own. `where` narrows the items (the operator's estate), empty for all; in the
// order of their names.
QStringList ChargeItemNames(const QString& where = QString());
// The same into `box` after what it holds; the box then shows no choice.
void AddChargeItemNames(QComboBox* box, const QString& where = QString());
// The condition "the row's `field` names the item `name`" of a box offering the items (`name` as
// FilterValue gives it: an entry as listed, else the typed text as TypedCode reads it). A name
// 收费项目 keeps as it is (whole, letters a to z without regard to case) is that stored name: the
// rows keeping it so, never trimmed; "水费" never selects the rows of "水费 ", nor these those of
// "水费". A name no item keeps so is what the clerk typed, read by the rule that reads codes
// (KeptCodeIs): the rows keeping it in any spelling. The file says which, in the statement
// itself. Empty when `name` is blanks alone (no item chosen).
QString ChargeItemIs(const QString& field, const QString& name);
