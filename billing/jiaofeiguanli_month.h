#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "billing/shownrows.h"

#include "platform/datetime.h"
#include "platform/money.h"

class TADOQuery;

// Payments for one month: the amount rounding of the single-month payment window and the
// posting of its payment dialog.

// "到元" rounds to a whole yuan, "到角" to a whole jiao, halves to the even neighbour.
enum class AmountRounding { None, Yuan, Jiao };
Money RoundAmount(Money amount, AmountRounding rounding);

// The methods the dialog accepts ("未缴费" saves the payment and leaves the bills unpaid).
QStringList MonthPaymentMethods();

// The payment of a month saved "未缴费" in the single-month window, which a later save or payment
// of the month takes up again: the row of 收费汇总表 whose 缴费方式 is "未缴费" of the house (小区代码,
// 房屋代码), 楼宇名称, 业主名称, 年度, 月份 and 收费项目 ("按单缴费" for the whole month) that `value`
// gives. The window looks it up by this condition and the posting checks it by the same.
QString SavedMonthPaymentTerm(const std::function<QString(const char* column)>& value);

// What the operator put into the payment dialog.
struct MonthPaymentInput {
  QString method;
  std::optional<TDateTime> paidAt;
  QString payer, receiver, receipt;
  Money cash, cheque, other;
  bool rounding = true;  // 四舍五入: the amount received must lie within the amount due ± 1.00
};

// The first refusal of the dialog's checks, in their order ("缴费方式不正确，请重新选择！",
// "请输入缴费时间！", "请输入缴费人！", "请输入收款人！", the rounding tolerance and a positive
// amount received); empty when the payment may be posted.
QString MonthPaymentRefusal(Money due, const MonthPaymentInput& input);

// Posts the payment row in `payment` (appended or found, in insert or browse state) with the
// input, 实收金额 and 零头 = 收费金额 − 实收金额, and writes method, date, payer, receiver and
// receipt number into the bill rows it pays, linked to the payment row — in ONE transaction,
// every text as a quoted literal. The rows it pays are `bills`, the rows the window's amount
// due was added up from: exactly those, and only while each still holds what the window read
// (CheckBillsAsShown); without `bills`, every unpaid bill row of the house and month (of the
// item, unless the payment is "按单缴费") as the database holds them. The month's save as the
// window found it must still stand: none saved meanwhile by another seat (for a new row), or
// the row taken up still as read; else EPaymentRefused. A "未缴费" save gets its own number
// (保存编号), written into the rows it stamps; a payment leaves its rows none. Throws (nothing
// written) on a refusal or a database error.
void PostMonthPayment(TADOQuery* payment, const MonthPaymentInput& input,
                      const std::optional<QList<ShownBill>>& bills = std::nullopt);
// Inside a write transaction: the number of a new "未缴费" save, drawn from the file's counter
// (编号计数), which never goes back and stays above every number the journal holds: a number
// is never drawn twice, not after a reversal took its save back, and two seats saving at once
// get their own.
int64_t DrawSaveNumber(TADOConnection* db);
