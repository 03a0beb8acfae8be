/*
 * Per-row payment assembled from three parts. PaymentRow gathers quoted column/value pairs and
 * inserts them as one 收费汇总表 row. HouseFields carries the payer's estate, building and owner fields
 * copied off a bill row. postBillPaid stamps one bill row through the list. QuickPayRowsPerRow
 * makes two passes over the bookmarks inside one write transaction: it first checks every payable
 * row, then collects consecutive payable rows of one house and item into groups, each written as a
 * payment row, its bill links and, for deposit payments, a deposit offset.
 */
#pragma once

// The group payment (选中记录缴费, 全部记录缴费, the bill window's 快速缴费) as the builds before the
// set-based payment ran it: each visited bill row checked with a statement of its own, then
// paid through the list (its state before read with a statement, the row posted, read back),
// one payment row inserted and linked per run of rows of one house and item. The group payment
// bench times it as its baseline, and the payment's test compares the set-based run's rows with
// what it leaves.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "billing/jiaofei.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/billingwindow.h"
#include "billing/estatescope.h"
#include "billing/shownrows.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/utf8.h"
#include "shell/billstatus.h"
#include "shell/depositrange.h"
#include "shell/estatehouse.h"
#include "shell/storedcode.h"

namespace per_row {

// Columns and values sit in two parallel lists in call order, and insert joins them into a single
// statement and returns the new row's id; setting a column twice adds it twice.
class PaymentRow {
 public:
  void text(const char* column, const QString& value) { add(column, SqlQuote::Stored(value)); }
  void amount(const char* column, Money value) { add(column, SqlQuote::Money(value)); }
  void number(const char* column, double value) { add(column, QString::number(value, 'g', 17)); }
  void date(const char* column, TDateTime value) { add(column, SqlQuote::Date(value)); }
  int64_t insert(TADOConnection* db) const {
    db->Execute(u("insert into 收费汇总表 (") + columns_.join(u(", ")) + u(") values (") + values_.join(u(", ")) +
                u(")"));
    return LastInsertedRowId(db);
  }

 private:
  void add(const char* column, const QString& value) {
    columns_ << u(column);
    values_ << value;
  }
  QStringList columns_, values_;
};

// An empty voucher falls back to the payment method, so 单据号码 is never written empty unless the
// method is.
inline QString voucherOf(const QuickPayTerms& terms) { return terms.voucher.isEmpty() ? terms.method : terms.voucher; }

struct HouseFields {
  QString owner, gardenCode, gardenName, buildingCode, buildingName, unit;
  void offsetDeposit(TADOConnection* db, const QString& houseCode, Money amount, const QuickPayTerms& terms,
                     const QString& remark, int64_t paymentId) const {
    // Any method other than kDepositMethod returns here, so only deposit payments take money back
    // out of the house's deposit.
    if (terms.method != u(kDepositMethod)) return;
    const DepositHouseFields fields{{u("小区代码"), gardenCode}, {u("小区名称"), gardenName},
                                    {u("楼宇代码"), buildingCode}, {u("楼宇名称"), buildingName},
                                    {u("楼宇单元"), unit},         {u("业主名称"), owner},
                                    {u("房屋代码"), houseCode}};
    InsertDepositOffset(db, fields, amount,
                        PaymentStamp{terms.method, terms.now, owner, terms.operatorName, voucherOf(terms), paymentId},
                        remark);
  }
  void writePayer(PaymentRow& p, const QString& houseCode, const std::optional<QString>& company, Money amount,
                  const QuickPayTerms& terms) const {
    p.text("小区名称", gardenName);
    p.text("小区代码", gardenCode);
    p.text("楼宇代码", buildingCode);
    p.text("楼宇名称", buildingName);
    p.text("楼宇单元", unit);
    p.text("房屋代码", houseCode);
    // 关联单位 is written only when a company is passed; the caller passes one only when
    // terms.withCompany is set.
    if (company) p.text("关联单位", *company);
    p.text("业主名称", owner);
    p.date("缴费时间", terms.now);
    p.text("缴费方式", terms.method);
    p.amount("现金", amount);
    p.amount("实收金额", amount);
    p.text("缴费人", owner);
    p.text("收款人", terms.operatorName);
    // The whole sum goes to both 现金 and 实收金额, with no odd change.
    p.amount("零头", Money());
    p.text("单据号码", voucherOf(terms));
  }
  void readFrom(TADOQuery* q) {
    owner = q->FieldByName(u("业主名称"))->AsString();
    gardenCode = q->FieldByName(u("小区代码"))->AsString();
    gardenName = q->FieldByName(u("小区名称"))->AsString();
    buildingCode = q->FieldByName(u("楼宇代码"))->AsString();
    buildingName = q->FieldByName(u("楼宇名称"))->AsString();
    unit = q->FieldByName(u("楼宇单元"))->AsString();
  }
};

// The bill row paid through the list, what it held read by a statement of its own.
inline BillRef postBillPaid(TADOQuery* bills, const PaymentStamp& stamp) {
  // The prior state is read by its own statement before Edit, so it reflects the stored row rather
  // than the edit buffer.
  const Variant before = BillBeforePayment(bills->Connection(), bills->RowId());
  bills->Edit();
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  f("缴费前值")->SetValue(before);
  f("缴费状态")->SetAsString(stamp.method);
  f("缴费时间")->SetAsDateTime(stamp.paidAt);
  f("缴费人")->SetAsString(stamp.payer);
  f("收款人")->SetAsString(stamp.receiver);
  f("单据号码")->SetAsString(stamp.voucher);
  f("保存编号")->Clear();
  bills->Post();
  return BillRefOf(bills);
}

// The run over `rows` (bookmarks of `bills`) in one write transaction; on a failure nothing is
// written, the list is read again and the error raised again.
inline QuickPayRun QuickPayRowsPerRow(TADOConnection* db, TADOQuery* bills, const QList<QByteArray>& rows,
                                      const QuickPayTerms& terms) {
  QuickPayRun run;
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  // Kept in an optional so walked() can end the quiet walk before QuietWalk::reached; walked runs
  // on both the success and the failure path.
  std::optional<QuietWalk> quiet(std::in_place, bills);
  const auto walked = [&] {
    quiet.reset();
    QuietWalk::reached(bills);
  };
  try {
    WithWriteTransaction(db, [&] {
      // First pass: only unpaid rows with a nonzero payable amount are checked, and every check
      // happens before any row is written.
      for (const QByteArray& bookmark : rows) {
        bills->GotoBookmark(bookmark);
        const ShownBill b = ShownBillOf(bills);
        if (!BillStateIsPaid(b.state) && PayableAmount(b, u("缴费")) != Money()) CheckBillsAsShown(db, {b});
      }
      Money sum;
      bool collecting = false;
      bool first = true;
      QString months;
      QList<BillRef> taken;
      struct Key {
        QString house, estate, item, company;
      };
      Key group, row;
      TRowHouses rowHouses(db);
      HouseFields house;
      double area = 0, previous = 0, current = 0;
      auto writeGroup = [&] {
        PaymentRow p;
        p.amount("收费金额", sum);
        p.text("收费年月", months);
        p.text("收费项目", group.item);
        house.writePayer(p, group.house, terms.withCompany ? std::optional<QString>(group.company) : std::nullopt, sum,
                         terms);
        p.text("操作人员", terms.operatorName);
        p.date("操作日期", PaymentSaveTime(db, EstateHouse(house.gardenCode, group.house)));
        // Meter readings go on the payment row only when some paid row gave a positive 本月表数.
        if (current > 0) {
          p.number("上期表数", previous);
          p.number("本期表数", current);
        }
        p.number("行度面积", area);
        const int64_t paymentId = p.insert(db);
        LinkBillsToPayment(db, taken, paymentId);
        taken.clear();
        house.offsetDeposit(db, group.house, sum, terms, group.item + months, paymentId);
        ++run.payments;
        run.lastMonths = months;
      };
      for (const QByteArray& bookmark : rows) {
        bills->GotoBookmark(bookmark);
        const bool unpaid = !BillStateIsPaid(f("缴费状态")->AsString());
        if (unpaid) {
          row = {f("房屋代码")->AsString(), f("小区代码")->AsString(), f("收费名称")->AsString(),
                 f("关联单位")->AsString()};
          // The group is seeded only when the very first visited row is unpaid; first is cleared
          // after that row either way.
          if (first) {
            group = row;
            house.readFrom(bills);
            area = f("面积或数量")->AsFloat();
            // previous and current both start at the first row's 上月表数, and each paid row then
            // replaces current with its 本月表数. The meter span therefore runs from the group's first
            // reading to its last paid row's.
            previous = current = f("上月表数")->AsFloat();
          }
        }
        first = false;
        // row is reassigned only for unpaid rows, so a paid row between two rows of one house and
        // item leaves row unchanged and does not split the group.
        if (collecting && (!rowHouses.Same(row.estate, row.house, group.estate, group.house) ||
                           !SameCode(row.item, group.item))) {
          writeGroup();
          sum = Money();
          collecting = false;
          months.clear();
          group = row;
          // The new group's previous reading and area come from the row that opened it.
          previous = f("上月表数")->AsFloat();
          area = f("面积或数量")->AsFloat();
        }
        // Example: unpaid rows A-Jan 100, A-Feb 50, then B-Jan 80 with the same item. The first
        // two sum to 150 with months "2021年1月;2021年2月;". At B-Jan, A's payment is written, and B's
        // 80 is written after the loop.
        const Money amount = unpaid ? PayableAmount(bills, u("缴费")) : Money();
        if (amount != Money() && unpaid) {
          group = row;
          house.readFrom(bills);
          current = f("本月表数")->AsFloat();
          sum += amount;
          collecting = true;
          months += f("年度")->AsString() + u("年") + f("月份")->AsString() + u("月;");
          taken << postBillPaid(bills, {terms.method, terms.now, f("业主名称")->AsString(), terms.operatorName,
                                        voucherOf(terms)});
          ++run.billsPaid;
        }
      }
      // The last group is written here, because no following row triggers it.
      if (collecting) writeGroup();
    }, [bills] { RereadAtSameRow(bills); });
  } catch (...) {
    // The quiet walk is ended before the transaction's error is rethrown, so the list leaves quiet
    // mode on failure too.
    walked();
    throw;
  }
  walked();
  return run;
}

}  // namespace per_row
