#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/money.h"
#include "platform/variant.h"

class TADOConnection;
class TDataSet;

// House, building and charge-standard codes are unique only within an estate: two estates may
// both keep a house "A101". Every statement that names such a code names its estate beside it.

// The rows of house `house` of estate `estate` in a table whose rows carry both codes, by the
// office's one rule (HouseRowsCondition of shell/estatehouse.h): the estate code compared
// without regard to letter case, rows written without an estate on the house of the lowest
// estate code keeping their house code, an empty `estate` naming that house. On 房屋资料, the
// house. Where a statement names one row by what it holds, StoredEstateHouse is its key.
QString EstateHouse(const QString& estate, const QString& house);
// A building's rows of a table without house codes (the meters):
// the estate by KeptEstateIs (the letter rule over the whole text), "and(楼宇代码='B')".
QString EstateBuilding(const QString& estate, const QString& building);
// "and(小区代码='E')" when the operator works on one estate only (GardenScoped, estate E), else
// empty: appended to the conditions of statements over rows that carry their estate. Over a
// ledger `table` (its name or alias in the statement; rows that belong to houses) the estate's
// rows by the estate rule, those written without an estate it owns included.
QString GardenCondition(const QString& table = QString());
// The 小区代码 of a dataset's current row; empty when the row has none.
QString RowEstate(TDataSet* row);

// The estates that keep a house of code `house` in 房屋资料 (empty text for a house without
// an estate), in code order.
QStringList EstatesOfHouse(TADOConnection* main, const QString& house);
// "该房屋代码在多个小区中使用，无法确定是哪个小区的房屋!": what a window says when a typed house
// code is kept by several estates and it has no way to tell which house is meant.
QString AmbiguousHouseMessage();

// An amount column (零头, 房屋面积, …) of house `house` of estate `estate` in 房屋资料; zero when
// no such house is kept.
Money HouseAmount(TADOConnection* main, const char* column, const QString& estate, const QString& house);
// The value of `column` of that house as stored; null when no such house is kept.
Variant HouseValue(TADOConnection* main, const char* column, const QString& estate, const QString& house);

// A house named by its estate and its code, as the lists that mark several houses keep them.
struct EstateHouseKey {
  QString estate, house;
  // The house of a dataset's current row (小区代码 and 房屋代码).
  static EstateHouseKey Of(TDataSet* row);
  // Moves the dataset to the row of this house; false when it holds none.
  bool Locate(TDataSet* rows) const;
};
