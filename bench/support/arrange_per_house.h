#pragma once

// 数据整理's statements as the builds before the set-based clean-up made them: for each house in
// turn about twelve statements, its own condition in each (a table of the connection made and
// dropped for its deposit ledger). The clean-up bench times them as its baseline, and the
// clean-up's test compares the set-based statements' result with theirs, table by table.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/utf8.h"
#include "shell/billstatus.h"
#include "shell/depositrange.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/maintenance.h"

inline QStringList ArrangeStatementsPerHouse(const QString& estate, const QString& house, TDateTime start, TDateTime end,
                                             const std::array<bool, 4>& tables) {
  static const char* const names[4][2] = {
      {"收费明细表", "开始日期"}, {"收费汇总表", "缴费时间"}, {"业主投诉表", "投诉日期"}, {"押金明细表", "日期"}};
  // Summed rows dated where the balance does not count them, or rows it does not count summed
  // into ones it does, would move the house's balance.
  if (tables[3])
    if (const QString why = DepositCleanUpRefusal(start, end); !why.isEmpty()) throw Exception(why);
  const QString houseRows = HouseRowsCondition(estate, house);
  auto period = [&](int i) {
    // A ledger row by its date value, as the balance takes it: one whose date no dataset reads
    // is never summed into a row the balance counts.
    if (i == 3) return DepositDatedWithinTerm(start, end);
    return StoredDateWithin(u(names[i][1]), SqlQuote::DateText(start), SqlQuote::DateText(end));
  };
  QStringList out;
  for (int i = 0; i < 4; ++i) {
    if (!tables[size_t(i)]) continue;
    if (i == 3) {
      // The office still holds the deposits, so their history is summed, not dropped: the
      // period's movements of each kind become one row dated the period's last moment. The
      // house's total and every balance after the period stay as they were, and the ledger
      // never runs below zero (receipts come before the outgoings of that moment).
      // An offset row of a payment still in the journal is not summed: it keeps its link, so
      // that the payment's reversal gives its deposit back. It moves to the same moment, after
      // the summed rows (written again, so that it follows the receipts).
      // The rows to write are gathered aside first (a table of this connection only), so that
      // the delete of the period takes only the rows that were there, whatever their dates
      // outside it.
      const QString linked = u("((操作类型='冲抵费用')and(缴费编号 is not null)and exists (select 1 from 收费汇总表 p "
                               "where p.rowid=押金明细表.缴费编号))");
      // The amounts are summed as the balance reads them (StoredAmountTerm); a row whose 金额
      // another tool left reading as no amount counts for nothing there and stays as it is
      // (neither summed nor removed), for the clerk to see and mend.
      // An offset row without a link that paid a bill of the house still paid is tied to that
      // bill by its moment alone (OffsetPaidBillTerm; the settlement counts the bill's money on
      // the deposit by it): it is neither summed nor moved, but stays as it is.
      const QString paying = u("((操作类型='冲抵费用')and(缴费编号 is null)and exists (select 1 from 收费明细表 b where ") + houseRows +
                             u("and") + PaidBillTerm(u("b")) + u("and") + OffsetPaidBillTerm(u("押金明细表"), u("b")) + u("))");
      const QString columns = u("小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, 缴费方式, "
                                "单据号码, 押金类别代码, 押金类别, 备注, 操作人员, 操作日期, 缴费编号");
      // A row the start left as stored (a 押金类别代码 holding a nought byte, a code whose trim
      // would make two records one) is no row the file's checks take again: written anew, it
      // would refuse the whole clean-up. It stays as it is, for the administrator to mend, and
      // the balance counts it where it is. A summed row is judged by the values its sum writes
      // (its 金额 is read as the balance reads it, and written as the sum); a linked row, written
      // again whole, by all of them.
      const QString summedColumns = u("小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 押金类别代码, 押金类别");
      const QString rewritable = u("(") + StoredFormsTerm(u("押金明细表"), summedColumns.split(u(", "))) + u("and(not ") + linked + u("or") +
                                 StoredFormsTerm(u("押金明细表"), columns.split(u(", "))) + u("))");
      const QString rows = u(" from 押金明细表 where ") + period(i) + u("and") + houseRows + u("and not ") + UnreadAmountTerm(u("金额")) +
                           u("and not ") + paying + u("and") + rewritable;
      const QString summed = u("stored_money(sum(") + StoredAmountTerm(u("金额")) + u("))");
      const QString aside = u("temp.押金整理结转");
      out << u("create temp table 押金整理结转 (") + columns + u(")");
      out << u("insert into ") + aside + u(" (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, "
                                           "押金类别代码, 押金类别, 备注, 操作人员, 操作日期) "
                                           "select 小区代码, max(小区名称), max(楼宇代码), max(楼宇名称), max(楼宇单元), 房屋代码, "
                                           "max(业主名称), 操作类型, ") + summed + u(", 押金类别代码, 押金类别, ") +
                 SqlQuote::Text(u("数据整理结转")) + u(", ") + OperatorNameLiteral() + u(", ") +
                 SqlQuote::Date(Now()) + rows + u("and not ") + linked +
                 u("group by 小区代码, 房屋代码, 操作类型, 押金类别代码, ") + SqlQuote::StoredKey(u("押金类别")) + u(" having ") + summed +
                 u("<>0 order by case 操作类型 when '收取' then 0 else 1 end, 操作类型, 押金类别代码, ") + SqlQuote::StoredKey(u("押金类别"));
      out << u("insert into ") + aside + u(" (") + columns + u(") select ") + columns + rows + u("and") + linked +
                 u(" order by 日期, rowid");
      out << u("delete") + rows;
      out << u("insert into 押金明细表 (日期, ") + columns + u(") select ") + SqlQuote::Date(end) + u(", ") + columns +
                 u(" from ") + aside + u(" order by rowid");
      out << u("drop table ") + aside;
      continue;
    }
    // A payment's carried balance (零头) stays with the house: the office still holds it.
    out << u("delete from ") + u(names[i][0]) + u(" where ") + period(i) + u("and") + houseRows;
    // The house's bills the removed payments took keep no link to them: a later payment may
    // be given a removed payment's row number.
    if (i == 1) out << DanglingPaymentLinks(houseRows);
  }
  return out;
}
