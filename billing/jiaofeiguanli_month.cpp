#include "billing/jiaofeiguanli_month.h"
#include "shell/billstatus.h"

#include <QStringList>

#include "billing/estatescope.h"
#include "billing/jiaofei.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/textlength.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

namespace {

// Rounds a count of ten-thousandths to a multiple of `step`, halves to the even multiple.
int64_t roundHalfEven(int64_t units, int64_t step) {
  int64_t q = units / step, r = units % step;
  if (r < 0) {
    r += step;
    --q;
  }
  if (2 * r > step || (2 * r == step && (q % 2 != 0))) ++q;
  return q * step;
}
}  // namespace

Money RoundAmount(Money amount, AmountRounding rounding) {
  switch (rounding) {
    case AmountRounding::Yuan: return Money::fromUnits(roundHalfEven(amount.units(), 10000));
    case AmountRounding::Jiao: return Money::fromUnits(roundHalfEven(amount.units(), 1000));
    case AmountRounding::None: break;
  }
  return amount;
}

QString SavedMonthPaymentTerm(const std::function<QString(const char* column)>& value) {
  auto is = [&value](const char* column) { return u("(") + u(column) + u("=") + SqlQuote::Stored(value(column)) + u(")"); };
  return is("年度") + u("and") + is("月份") + u("and") + is("楼宇名称") + u("and") +
         EstateHouse(value("小区代码"), value("房屋代码")) + u("and") + is("业主名称") + u("and") + is("收费项目") + u("and") +
         KeptCodeIs(u("缴费方式"), u(kUnpaidBillState));
}

int64_t DrawSaveNumber(TADOConnection* db) {
  // A counter row another tool removed starts again above the numbers the file holds.
  db->Execute(u("insert into 编号计数 (名称, 已用) select '保存编号', 0 where not exists (select 1 from 编号计数 where 名称='保存编号')"));
  // Above every number the file's saves and bill rows hold, taken at every draw: whatever another
  // tool wrote into the counter or the rows since, no number is drawn twice. Each table's highest
  // is the end of its index of numbers, so the write lock is held as briefly on a million bill
  // rows as on ten. A counter another tool left holding no number (a text) counts from that
  // floor alone.
  db->Execute(u("update 编号计数 set 已用=max(case when typeof(已用) in ('integer', 'real') then cast(已用 as integer) else 0 end, ") +
              StoredSaveNumbersFloor() + u(")+1 where 名称='保存编号'"));
  return FirstValue(db, u("select max(已用) from 编号计数 where 名称='保存编号'")).toInt64();
}

QStringList MonthPaymentMethods() { return {u("现金"), u("银行转帐"), u("现金+银行转帐"), u("未缴费")}; }

QString MonthPaymentRefusal(Money due, const MonthPaymentInput& in) {
  if (!MonthPaymentMethods().contains(in.method)) return u("缴费方式不正确，请重新选择！");
  if (!in.paidAt) return u("请输入缴费时间！");
  if (in.payer.trimmed().isEmpty()) return u("请输入缴费人！");
  if (in.receiver.trimmed().isEmpty()) return u("请输入收款人！");
  const Money received = ReceivedAmount(in.cash, in.cheque, in.other);
  if (in.rounding && !WithinRoundingTolerance(due, received))
    return u("实缴金额应该等于应缴金额的四舍五入，请重新输入！");
  if (received <= Money()) return u("实缴金额输入不正确！");
  return QString();
}

void PostMonthPayment(TADOQuery* payment, const MonthPaymentInput& in, const std::optional<QList<ShownBill>>& bills) {
  auto f = [payment](const char* name) { return payment->FieldByName(u(name)); };
  const Money due = f("收费金额")->AsMoney();
  const QString refusal = MonthPaymentRefusal(due, in);
  if (!refusal.isEmpty()) throw Exception(refusal);
  if (bills) RefuseUnreadAmounts(*bills, u("缴费"));
  const Money received = ReceivedAmount(in.cash, in.cheque, in.other);
  TADOConnection* db = Dm1->ADO_system;
  const QString item = f("收费项目")->AsString();
  // The month's bills named as the window names them: the house, the item (unless the payment
  // takes the whole month) and the month.
  auto monthRefusal = [&](const QString& what) {
    return EPaymentRefused(ShownRowRefusal(u("收费明细表"), [&](const QString& column) {
      TField* field = payment->FindField(column == u("收费名称") ? u("收费项目") : column);
      if (!field || (column == u("收费名称") && item == u("按单缴费"))) return Variant::null();
      return field->Value();
    }, what));
  };
  const bool save = in.method == u(kUnpaidBillState);
  const int level = db->TransactionLevel() + 1;
  try {
    db->BeginWriteTrans();
    // The rows as the list read them, their saves too: another seat may have saved the rows
    // taken here by another save of the month (the whole month, or the item), or taken a save
    // of them back.
    if (bills) CheckBillsAsShown(db, *bills);
    // The month's save as the window found it, under the write lock: another seat may have
    // saved the month, or saved again or paid the save taken up here, since.
    const int64_t takenUp = payment->RowId();
    const QString others = u("select count(*) from 收费汇总表 where ") +
                           SavedMonthPaymentTerm([payment](const char* c) { return payment->FieldByName(u(c))->AsString(); }) +
                           (takenUp != 0 ? u("and(rowid<>") + QString::number(takenUp) + u(")") : QString());
    if (FirstValue(db, others).toString() != u("0") ||
        (takenUp != 0 && !StoredAsShown(db, u("收费汇总表"), payment,
                                        {"缴费方式", "缴费时间", "缴费人", "收款人", "单据号码", "收费金额", "实收金额", "保存编号"})))
      throw monthRefusal(kSavedMeanwhile);
    // A save's own number, never drawn before (a payment taking a save up again keeps the
    // save's number).
    const QString number = save ? QString::number(DrawSaveNumber(db)) : QString();
    if (payment->State() == dsBrowse) payment->Edit();
    f("缴费方式")->SetAsString(in.method);
    f("缴费时间")->SetAsDateTime(*in.paidAt);
    f("缴费人")->SetAsString(in.payer);
    f("收款人")->SetAsString(in.receiver);
    f("单据号码")->SetAsString(in.receipt);
    f("现金")->SetAsMoney(in.cash);
    f("支票")->SetAsMoney(in.cheque);
    f("其它金额")->SetAsMoney(in.other);
    f("实收金额")->SetAsMoney(received);
    f("零头")->SetAsMoney(due - received);
    // A payment saved before (as "未缴费") and taken up again keeps what it was, for the
    // reversal to put back.
    if (payment->State() == dsEdit && payment->RowId() != 0)
      f("缴费前值")->SetValue(PaymentRowBefore(db, payment->RowId()));
    if (save) f("保存编号")->SetAsString(number);
    payment->Post();
    // "未缴费" saves the payment and leaves the bills unpaid: they stay without a payment.
    const QString link = in.method == u("未缴费") ? u("null") : QString::number(PostedPaymentId(db, payment));
    QString sql = u("update 收费明细表 set 缴费状态=") + SqlQuote::Text(in.method) + u(",缴费时间=") +
                  SqlQuote::Date(*in.paidAt) + u(", 缴费人=") + SqlQuote::Text(in.payer) + u(", 收款人=") +
                  SqlQuote::Text(in.receiver) + u(",单据号码=") + SqlQuote::Text(in.receipt) + u(",缴费编号=") + link +
                  u(",缴费前值=") + BillBeforePaymentTerm() + u(",保存编号=") + (save ? number : u("null")) +
                  u(" where ") +
                  EstateHouse(f("小区代码")->AsString(), f("房屋代码")->AsString()) + u("and(年度=") + SqlQuote::Stored(f("年度")->AsString()) +
                  u(")and(月份=") + SqlQuote::Stored(f("月份")->AsString()) + u(")");
    if (item != u("按单缴费")) sql += u("and(收费名称=") + SqlQuote::Stored(item) + u(")");
    // Rows another payment took already keep that payment's method and voucher.
    sql += u("and") + UnpaidBillTerm();
    if (bills) {
      // Exactly the rows the amount due was added up from (checked above).
      QStringList rowIds;
      for (const ShownBill& b : *bills)
        if (b.rowId != 0) rowIds << QString::number(b.rowId);
      for (const ShownBill& b : *bills)
        if (b.rowId == 0) db->Execute(sql + u("and(收费名称=") + SqlQuote::Stored(b.item) + u(")"));
      if (!rowIds.isEmpty()) db->Execute(sql + u("and rowid in (") + rowIds.join(u(",")) + u(")"));
    } else if (db->Execute(sql) == 0 && !save) {
      throw monthRefusal(u("的费用已经由其他收款员缴纳，请刷新后重新选择！"));
    }
    db->CommitTrans();
  } catch (...) {
    if (payment->State() != dsBrowse) payment->Cancel();
    RollbackFrom(db, level);
    throw;
  }
}
