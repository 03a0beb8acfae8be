#pragma once

#include "billing/billprogress.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include "billing/billmonths.h"

class TADOQuery;

// The bill rows of one house and one month (the single-month bill window's work).

// What a generation found.
enum class MonthBillsOutcome { NoHouse, NoStandards, Done };
struct MonthBillsResult {
  MonthBillsOutcome outcome = MonthBillsOutcome::Done;
  int appended = 0;
  // The items whose standard holds a figure no reader reads (UnreadStandardTerm): left
  // without a row, the others go on.
  QStringList unreadableStandards;
  // The items left without a row because a bill of the item kept with a year or month no
  // reader reads may be that month (THeldBillMonths).
  QVector<DoubtfulBillMonths> doubtfulMonths;
  // What the clerk reads of every standard whose item name holds a nought byte (HoldsNoughtByte):
  // left without a row, the others go on. A house whose value its rows would copy holds one
  // (NoughtByteHouseRefusal): that refusal alone, and no row.
  QStringList refusedItems;
};

// Appends the month's missing bill rows of the current row of `houses` (a dataset over
// 房屋资料) from the house's charge standards in 房屋收费项目, in ONE transaction: one row per
// standard without a row of that item, house and month (nor a bill of the item whose year or month
// no reader reads and that may be that month: named in doubtfulMonths), "未缴费", 收费金额 = the standard's
// 金额, 面积或数量 = its 预付金额, 上月表数 = the previous month's 本月表数 of the item for
// meter formulas (0 without such a row). Returns NoHouse for an empty house list and
// NoStandards when the house has none; nothing is written then. A standard holding a figure
// another tool left as stored gets no row and is named in unreadableStandards.
MonthBillsResult GenerateHouseMonthBills(TADOQuery* houses, int year, int month);

// Recomputes every row of `bills` from its first, each row posted: meter rows get
// 面积或数量 = 本月表数 − 上月表数 (each to four decimals), "直接输入金额" rows 1, every row
// 收费金额 = 单价 × 面积或数量 (money, four decimals). With `stamp` the first row also gets
// 操作人员 and 操作日期. Paid rows (as read) are left as they are. The rows are written in ONE
// transaction; the list stands on its first row afterwards. Nothing happens for an empty list.
// Refused, with nothing written: a change typed on a paid row (PaidBillRowMessage,
// EDatabaseError); a row another seat paid, changed or deleted since the list read it
// (EPaymentRefused naming the row, checked before the row is written; kRowChangedMessage,
// ERowChanged, when only a column the check does not compare changed), and then the list is
// read again. `progress` is told a step a row (it offers no 取消).
void RecomputeMonthBills(TADOQuery* bills, bool stamp, const BillProgress& progress = {});
