#include "billing/deposits.h"

#include "billing/estatescope.h"
#include "shell/depositrange.h"
#include "shell/estatehouse.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/variant.h"

Money DepositSignedAmount(const QString& type, Money amount) {
  if (type == u("收取")) return amount;
  if (type == u("退还") || type == u(kDepositOffset)) return -amount;
  return Money();
}

Money DepositBalanceOf(TADOConnection* connection, const QString& estate, const QString& houseCode) {
  auto sum = [&](const char* kind) {
    TADOQuery q;
    q.SetConnection(connection);
    QString sql = u("select sum(金额) as ssum from 押金明细表 where (日期 between ") +
                  SqlQuote::Date(DepositRangeStart()) + u(" and ") + SqlQuote::Date(DepositRangeEnd()) +
                  u(")");
    sql += u("and") + EstateHouse(estate, houseCode) + u("and(操作类型=") + SqlQuote::Text(u(kind)) + u(")");
    q.SQL.Add(sql);
    q.Open();
    const Money m = q.IsEmpty() ? Money() : q.Fields()[0]->AsMoney();
    q.Close();
    return m;
  };
  return sum("收取") - sum(kDepositOffset) - sum("退还");
}

void ChangeHouseDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change) {
  // One text for every house: the connection keeps the statement prepared. The house by the
  // estate rule: an estate in any letter case, an empty one (a row written without an estate)
  // naming the house that owns such rows.
  static const QString statement =
      u("update 房屋资料 set 押金=coalesce(押金,0)+ccur(?1) where ") + HouseRowsTerm(u("?2"), u("?3"));
  connection->Execute(statement, {Variant(change), Variant(estate), Variant(houseCode)});
}

void SetHouseDepositToBalance(TADOConnection* connection, const QString& estate, const QString& houseCode) {
  if (houseCode.isEmpty()) return;
  connection->Execute(u("update 房屋资料 set 押金=ccur(?1) where ") + HouseRowsTerm(u("?2"), u("?3")),
                      {Variant(DepositBalanceOf(connection, estate, houseCode)), Variant(estate), Variant(houseCode)});
}

void ReturnRemovedDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change,
                          bool counted) {
  if (counted) ChangeHouseDeposit(connection, estate, houseCode, change);
  else SetHouseDepositToBalance(connection, estate, houseCode);
}

bool DepositRowCounts(const Variant& date) { return !date.isNullOrEmpty() && DepositDateCounts(date.toDateTime()); }

QString DepositPaymentDateRefusal(TDateTime paidAt) { return DepositDateRefusal(u("缴费时间"), paidAt, u("冲抵押金")); }

void CheckDepositCovers(TADOConnection* db, const QString& estate, const QString& house, Money amount,
                        TDateTime paidAt) {
  if (const QString why = DepositPaymentDateRefusal(paidAt); !why.isEmpty()) throw EPaymentRefused(why);
  if (DepositBalanceOf(db, estate, house) < amount) throw EPaymentRefused(u("该业主的押金不足，请确认！"));
}

Money RemovePaymentOffsets(TADOConnection* db, int64_t paymentId, const QString& estate, const QString& house) {
  if (paymentId == 0) return Money();
  const QString rows = u(" from 押金明细表 where (缴费编号=") + QString::number(paymentId) + u(")and(操作类型=") +
                       SqlQuote::Text(u(kDepositOffset)) + u(")and") + EstateHouse(estate, house);
  TADOQuery q;
  q.SetConnection(db);
  // Also how many of them the balance never counted (an older release dated them outside).
  q.SQL.Add(u("select sum(金额), sum(case when 日期 between ") + SqlQuote::Date(DepositRangeStart()) + u(" and ") +
            SqlQuote::Date(DepositRangeEnd()) + u(" then 0 else 1 end)") + rows);
  q.Open();
  const Money amount = q.IsEmpty() || q.Fields()[0]->IsNull() ? Money() : q.Fields()[0]->AsMoney();
  const bool counted = q.IsEmpty() || q.Fields()[1]->AsInteger() == 0;
  q.Close();
  if (db->Execute(u("delete") + rows) > 0) ReturnRemovedDeposit(db, estate, house, amount, counted);
  return amount;
}

QString PaymentOffsetRefusal(TADOConnection* db, int64_t rowId) {
  if (rowId == 0) return QString();
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select 缴费编号 from 押金明细表 where rowid=") + QString::number(rowId));
  q.Open();
  const bool linked = !q.IsEmpty() && !q.Fields()[0]->IsNull();
  q.Close();
  if (!linked) return QString();
  return u("这笔押金冲抵是缴费时自动生成的，不能单独修改或删除；如需更改，请在实收费用明细表中撤销对应的缴费！");
}

bool ReturnOffsetFromCarriedRow(TADOConnection* db, const QString& estate, const QString& house, Money amount,
                                const std::optional<TDateTime>& paidAt) {
  if (!(amount > Money())) return false;
  // The carried row of the period that held the payment: the earliest one dated at or after
  // the payment (a clean-up dates its rows the period's last moment) that holds the amount.
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select rowid, 金额, 日期 from 押金明细表 where ") + EstateHouse(estate, house) + u("and(操作类型=") +
            SqlQuote::Text(u(kDepositOffset)) + u(")and(备注=") + SqlQuote::Text(u(kCarriedRemark)) + u(")") +
            (paidAt ? u("and(日期>=") + SqlQuote::Date(*paidAt) + u(")") : QString()) + u(" order by 日期, rowid"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const Money held = q.Fields()[1]->AsMoney();
    if (held < amount) continue;
    const QString row = QString::number(q.Fields()[0]->AsString().toLongLong());
    const bool counted = DepositRowCounts(q.Fields()[2]->Value());
    q.Close();
    if (held == amount) db->Execute(u("delete from 押金明细表 where rowid=") + row);
    else db->Execute(u("update 押金明细表 set 金额=ccur(?) where rowid=") + row, {Variant(held - amount)});
    ReturnRemovedDeposit(db, estate, house, amount, counted);
    return true;
  }
  return false;
}
