#include "billing/deposits.h"

#include "billing/estatescope.h"
#include "billing/shownrows.h"
#include "shell/billstatus.h"
#include "shell/depositrange.h"
#include "shell/estatehouse.h"
#include "platform/data/ado.h"
#include "platform/data/backend.h"
#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/variant.h"

Money DepositSignedAmount(const QString& type, Money amount) {
  if (type == u("收取")) return amount;
  if (type == u("退还") || type == u(kDepositOffset)) return -amount;
  return Money();
}

QString DepositCountedTerm(const QString& column) {
  return DepositDatedWithinTerm(DepositRangeStart(), DepositRangeEnd(), column);
}

std::optional<TDateTime> DepositRowDate(const Variant& date) {
  if (date.isNullOrEmpty()) return std::nullopt;
  if (date.isText()) return ParseJetDate(date.toString());
  // A day number as cdate reads it: none beyond the years a date is written in.
  const TDateTime value = date.toDateTime();
  if (!IsJetDayNumber(value)) return std::nullopt;
  return value;
}

std::optional<Money> DepositRowAmount(const Variant& amount) { return StoredAmount(amount); }

QString DepositAmountTerm(const QString& column) { return StoredAmountTerm(column); }

bool DepositRowCounts(const Variant& date) {
  const std::optional<TDateTime> read = DepositRowDate(date);
  return read && DepositDateCounts(*read);
}

Money DepositBalanceOf(TADOConnection* connection, const QString& estate, const QString& houseCode) {
  TADOQuery q;
  q.SetConnection(connection);
  const QString amount = DepositAmountTerm();
  q.SQL.Add(u("select sum(case when 操作类型='收取' then ") + amount + u(" end), sum(case when 操作类型<>'收取' then ") + amount +
                u(" end) from 押金明细表 where ") +
            DepositCountedTerm() + u("and") + EstateHouse(estate, houseCode) + u("and(操作类型 in ('收取', '退还', ") +
            SqlQuote::Text(u(kDepositOffset)) + u("))"));
  q.Open();
  const Money in = q.IsEmpty() ? Money() : q.Fields()[0]->AsMoney();
  const Money out = q.IsEmpty() ? Money() : q.Fields()[1]->AsMoney();
  q.Close();
  return in - out;
}

namespace {

// Every house row of the house by the estate rule, with the deposit total it holds, read by the
// one reader of stored amounts. `added`: the change is added to it, so a 押金 another tool left
// reading as no amount refuses the change naming the house and the text (EPaymentRefused),
// before anything is written; else (押金 set to the balance whatever it held) it counts as 0.
QList<Money> HeldDeposits(TADOConnection* connection, const QString& estate, const QString& houseCode, bool added) {
  TADOQuery q;
  q.SetConnection(connection);
  q.SQL.Add(u("select 小区代码, 小区名称, 房屋代码, 押金 from 房屋资料 where ") +
            HouseRowsTerm(SqlQuote::Stored(estate), SqlQuote::Stored(houseCode)));
  q.Open();
  QList<Money> held;
  for (q.First(); !q.Eof(); q.Next()) {
    const Variant stored = q.FieldByName(u("押金"))->Value();
    held << (added ? WrittenAmount(stored, HouseRowName(&q), u("押金"), u("进行押金操作")) : StoredAmount(stored).value_or(Money()));
  }
  q.Close();
  return held;
}

}  // namespace

QString DepositFigureRefusal(const QString& houseCode, const QString& what, Money before, Money after) {
  const auto magnitude = [](Money m) { return m.units() < 0 ? -(__int128)m.units() : (__int128)m.units(); };
  if (magnitude(after) < kMaxStoredMoneyUnits || magnitude(after) <= magnitude(before)) return QString();
  return u("房屋 ") + houseCode + u(" 的") + what + u("将为 ") + after.toString() +
         u(" 元，超出押金可保存的范围（绝对值必须小于 100,000,000,000 元），不能进行这笔押金操作！");
}

void CheckDepositBalanceInRange(TADOConnection* connection, const QString& estate, const QString& houseCode,
                                Money change) {
  const Money balance = DepositBalanceOf(connection, estate, houseCode);
  if (const QString why = DepositFigureRefusal(houseCode, u("押金余额"), balance - change, balance); !why.isEmpty())
    throw EPaymentRefused(why);
}

namespace {

// The SQL term of the ledger's next row: after every movement it holds (a row written later is
// numbered after them all).
const QString& afterEveryMovement() {
  static const QString term = u("(select ifnull(max(rowid),0)+1 from 押金明细表)");
  return term;
}

// The house of a statement over 房屋资料 or the ledger by the estate rule (HouseRowsTerm): over
// the parameters `estateParam` and `houseParam`, bound to the codes, so that one text serves
// every house and the connection keeps it prepared; over the codes' literals (SqlQuote::Stored),
// nothing bound to those parameters, where a stored code holds a nought byte (HoldsNoughtByte),
// which no parameter takes: the statement still meets that house alone.
struct HouseTerms {
  QString rows;
  Variant estate, house;
};
HouseTerms houseTerms(const QString& estate, const QString& house, const char* estateParam, const char* houseParam) {
  if (HoldsNoughtByte(estate) || HoldsNoughtByte(house))
    return {HouseRowsTerm(SqlQuote::Stored(estate), SqlQuote::Stored(house)), Variant(), Variant()};
  return {HouseRowsTerm(u(estateParam), u(houseParam)), Variant(estate), Variant(house)};
}

// Adds `change` to the house's 押金; `movement`: the ledger row of the movement added (0: a
// movement taken back, whose row is gone).
void addToHouseDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change,
                       int64_t movement) {
  // Neither the house's 押金 nor its balance (the ledger's row is written before) may leave
  // the range an amount is kept in.
  for (const Money held : HeldDeposits(connection, estate, houseCode, true))
    if (const QString why = DepositFigureRefusal(houseCode, u("押金"), held, held + change); !why.isEmpty())
      throw EPaymentRefused(why);
  CheckDepositBalanceInRange(connection, estate, houseCode, change);
  // One text for every house: the connection keeps the statement prepared. The house by the
  // estate rule: an estate in any letter case, an empty one (a row written without an estate)
  // naming the house that owns such rows. The sum of two doubles is not always an amount of
  // whole ten-thousandths (99999999876.5499 + 123.45 is not): ccur keeps it one, as the file
  // stores amounts. An empty total counts from the movement (a movement taken back: from the
  // ledger's next row); a movement numbered before the point moves it back.
  static const QString statement =
      u("update 房屋资料 set 押金起点=(case when 押金 is null then ifnull(?4,") + afterEveryMovement() +
      u(") when 押金起点>?4 then ?4 else 押金起点 end), 押金原空=(押金 is null or 押金起点 is not null), "
        "押金=ccur(coalesce(押金,0)+ccur(?1)) where ");
  const HouseTerms house = houseTerms(estate, houseCode, "?2", "?3");
  connection->Execute(statement + house.rows, {Variant(change), house.estate, house.house,
                                               movement != 0 ? Variant(movement) : Variant()});
}

}  // namespace

void ChangeHouseDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change,
                        int64_t movement) {
  addToHouseDeposit(connection, estate, houseCode, change, movement);
}

void MarkDepositTotalFoundEmpty(TADOConnection* connection, const QString& estate, const QString& houseCode,
                                int64_t movement) {
  const QString point = u("ifnull(?3,") + afterEveryMovement() + u(")");
  const HouseTerms house = houseTerms(estate, houseCode, "?1", "?2");
  connection->Execute(u("update 房屋资料 set 押金原空=1, 押金起点=min(ifnull(押金起点,") + point + u("),") + point + u(") where ") +
                          house.rows,
                      {house.estate, house.house, movement != 0 ? Variant(movement) : Variant()});
}

void ReturnEmptyDepositTotal(TADOConnection* connection, const QString& estate, const QString& houseCode) {
  // A movement of the house at or after its point: one of the ledger's rows of the house by the
  // estate rule.
  const HouseTerms house = houseTerms(estate, houseCode, "?1", "?2");
  connection->Execute(u("update 房屋资料 set 押金=null, 押金原空=0, 押金起点=null where (押金起点 is not null)and(押金=0)and") +
                          house.rows + u("and not exists (select 1 from 押金明细表 where ") + house.rows +
                          u("and(押金明细表.rowid>=房屋资料.押金起点))"),
                      {house.estate, house.house});
}

void SetHouseDepositToBalance(TADOConnection* connection, const QString& estate, const QString& houseCode) {
  if (houseCode.isEmpty()) return;
  const Money balance = DepositBalanceOf(connection, estate, houseCode);
  for (const Money held : HeldDeposits(connection, estate, houseCode, false))
    if (const QString why = DepositFigureRefusal(houseCode, u("押金"), held, balance); !why.isEmpty())
      throw EPaymentRefused(why);
  const HouseTerms house = houseTerms(estate, houseCode, "?2", "?3");
  connection->Execute(u("update 房屋资料 set 押金起点=(case when 押金 is null then ") + afterEveryMovement() +
                          u(" else 押金起点 end), 押金原空=(押金 is null or 押金起点 is not null), 押金=ccur(?1) where ") +
                          house.rows,
                      {Variant(balance), house.estate, house.house});
}

void ReturnRemovedDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change,
                          bool counted) {
  if (counted) addToHouseDeposit(connection, estate, houseCode, change, 0);
  else SetHouseDepositToBalance(connection, estate, houseCode);
  ReturnEmptyDepositTotal(connection, estate, houseCode);
}

QString DepositPaymentDateRefusal(TDateTime paidAt) { return DepositDateRefusal(u("缴费时间"), paidAt, u(kDepositMethod)); }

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
  q.SQL.Add(u("select sum(") + DepositAmountTerm() + u("), sum(case when ") + DepositCountedTerm() + u(" then 0 else 1 end)") + rows);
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
  // Linked to its payment; or, without the link (an older release's row, or one whose payment
  // a clean-up of the journal removed), the offset that paid a bill of its house still paid, tied
  // to it by its moment and the bill's method (OffsetPaidBillTerm, as the settlement and the
  // ledger's clean-up tie it): one typed in at the moment of a bill paid otherwise is the window's.
  q.SQL.Add(u("select 1 from 押金明细表 y where (y.rowid=") + QString::number(rowId) +
            u(")and((y.缴费编号 is not null)or((y.操作类型='冲抵费用')and exists (select 1 from 收费明细表 b where "
              "(b.房屋代码=y.房屋代码)and(") +
            RowEstateTerm(u("b")) + u("=") + RowEstateTerm(u("y")) + u(")and") + PaidBillTerm(u("b")) + u("and") +
            OffsetPaidBillTerm(u("y"), u("b")) + u(")))"));
  q.Open();
  const bool paying = !q.IsEmpty();
  q.Close();
  if (!paying) return QString();
  return u("这笔押金冲抵是缴费时自动生成的，不能单独修改或删除；如需更改，请在实收费用明细表中撤销对应的缴费！");
}

bool ReturnOffsetFromCarriedRow(TADOConnection* db, const QString& estate, const QString& house, Money amount,
                                const std::optional<TDateTime>& paidAt) {
  if (!(amount > Money())) return false;
  // The carried row of the period that held the payment: the earliest one dated at or after
  // the payment (a clean-up dates its rows the period's last moment) that holds the amount.
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select rowid, ") + DepositAmountTerm() + u(", 日期 from 押金明细表 where ") + EstateHouse(estate, house) + u("and(操作类型=") +
            SqlQuote::Text(u(kDepositOffset)) + u(")and(备注=") + SqlQuote::Text(u(kCarriedRemark)) + u(")") +
            (paidAt ? u("and(日期>=") + SqlQuote::Date(*paidAt) + u(")") : QString()) + u(" order by 日期, rowid"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    if (q.Fields()[1]->IsNull()) continue;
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
