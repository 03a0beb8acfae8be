// A payment from the deposit is dated with its 缴费时间, and the deposit balance counts only the
// movements dated from 2000-1-1 0:0:0 to 2050-1-1 23:59:59: every path that writes an offset
// refuses a date outside, so one deposit is never spent twice and the house's 押金 stays what
// its ledger says. A clean-up keeps each payment's link to its offset row, which the payment's
// reversal gives back.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_fast.h"
#include "grid/DBGridEh.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "shell/maintenance.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/db_values.h"
#include "tests/support/scripted_ui.h"

namespace {

// Why an offset dated `day` is refused.
QString outsideTheBalance(const char* day) {
  return u8("缴费时间 ") + u8(day) +
         u8(" 不在押金余额计算的日期范围（2000-01-01 至 2050-01-01）内，押金余额不计这笔押金，不能冲抵押金！");
}

// H1 holds a deposit of 100.00 (one receipt of 2005) and owes 物业费 of 100.00 for 2005/1 and
// 2005/2; the bill window lists its rows.
class DepositDatesTest : public WithWindow<BillingTest, TForm_jiaofeidan_duoyue> {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"));
    addFixedItems({{"物业费", "100"}}, {"H1"});
    billMonths({billHouse("H1")}, 2005, 1, 2005, 2);
    exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values "
            "('0001', '2005-01-01 00:00:00', 'H1', '收取', ccur(100))"));
    exec(u8("update 房屋资料 set 押金=ccur(100) where 房屋代码='H1'"));
    form_ = std::make_unique<TForm_jiaofeidan_duoyue>();
    SeekHouses(*form_, "H1");
  }
  void mark(const char* month) {
    TADOQuery* t = form_->t_jiaofeidan;
    form_->DBGridEh2->MarkedRows()->ClearList();
    for (t->First(); !t->Eof(); t->Next())
      if (t->FieldByName(u8("月份"))->AsString() == u8(month)) form_->DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
  }
  // 正常缴费 of the month from the deposit, 100.00 received, 缴费时间 `paidAt`.
  void payFromDeposit(ScriptedUi& ui, const char* month, TDateTime paidAt) {
    mark(month);
    ui.onWindow<TForm_jiaofeidan_jiaofei>([&ui, paidAt](TForm_jiaofeidan_jiaofei* dialog) {
      TADOQuery* row = Dm1->q_sfhzb;
      row->FieldByName(u8("缴费时间"))->SetAsDateTime(paidAt);
      row->FieldByName(u8("缴费方式"))->SetAsString(u8(kDepositMethod));
      row->FieldByName(u8("现金"))->SetAsMoney(money("100"));
      ui.answerMessage(mrYes);
      dialog->PostPayment();
      if (dialog->isVisible()) dialog->BitBtn2Click();
    });
    form_->PreparePayment();
  }
  Money held() { return storedMoney(u8("select 押金 from 房屋资料 where 房屋代码='H1'")); }
  // 押金 is the ledger's balance and never below zero.
  void expectDepositKept() {
    EXPECT_EQ(held(), DepositBalanceOf(db(), u8("0001"), u8("H1")));
    EXPECT_GE(held(), Money());
  }
  QString offsets() {
    return stored(u8("select group_concat(日期 || ' ' || 金额, ',') from (select * from 押金明细表 where "
                     "操作类型='冲抵费用' order by rowid)"));
  }
  // What an older release left of a 物业费 payment of 2005/1 (the payments and offsets before
  // cleared): its 收费汇总表 row, paid by `method` at `paidAt`, and the month marked paid from the
  // deposit, linked to the row when `linked`. Returns the row's rowid.
  QString postedByAnOlderRelease(const QString& method, const char* paidAt, bool linked = false) {
    exec(u8("delete from 收费汇总表"));
    exec(u8("delete from 押金明细表 where 操作类型='冲抵费用'"));
    exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null, 缴费编号=null"));
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 收费金额, 实收金额, 缴费方式, 缴费时间) values "
            "('0001', 'H1', '物业费', '2005年1月;', ccur(100), ccur(100), ") +
         SqlQuote::Text(method) + u8(", '") + u8(paidAt) + u8("')"));
    const QString payment = stored(u8("select max(rowid) from 收费汇总表"));
    exec(u8("update 收费明细表 set 缴费状态='冲抵押金', 缴费时间='") + u8(paidAt) + u8("', 缴费编号=") +
         (linked ? payment : u8("null")) + u8(" where 月份='1'"));
    return payment;
  }
  // 收费查询's reversal of the payment whose 收费汇总表 rowid is `payment`.
  void reverse(const QString& payment) {
    TADOQuery journal;
    journal.SetConnection(db());
    journal.SQL.Add(u8("select * from 收费汇总表 where rowid=") + payment);
    journal.Open();
    ASSERT_FALSE(journal.IsEmpty());
    ReverseJournalPayment(db(), &journal);
  }
};

// Each side of both bounds of the balance, through the bill window's payment dialog: a date
// outside is refused with its reason and writes nothing; a date inside spends the deposit.
TEST_F(DepositDatesTest, BillWindowDialogRefusesAnOffsetTheBalanceDoesNotCount) {
  const struct {
    TDateTime paidAt;
    QString message;
  } cases[] = {
      {EncodeDateTime(2051, 3, 5, 10, 0, 0), outsideTheBalance("2051-03-05")},
      {EncodeDateTime(1999, 12, 31, 23, 59, 59), outsideTheBalance("1999-12-31")},
      {EncodeDateTime(2050, 1, 2, 0, 0, 0), outsideTheBalance("2050-01-02")},
      {EncodeDateTime(2050, 1, 1, 23, 59, 59), u8("保存完毕！")},
      {EncodeDateTime(2000, 1, 1, 0, 0, 0), u8("保存完毕！")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToIsoText(c.paidAt).toStdString());
    exec(u8("delete from 收费汇总表"));
    exec(u8("delete from 押金明细表 where 操作类型='冲抵费用'"));
    exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null, 缴费人=null, 缴费编号=null"));
    exec(u8("update 房屋资料 set 押金=ccur(100)"));
    form_->bitbtn_seekClick();
    ScriptedUi ui;
    payFromDeposit(ui, "1", c.paidAt);
    EXPECT_EQ(ui.lastMessage().text, c.message);
    const bool posted = c.message == u8("保存完毕！");
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), posted ? 1 : 0);
    EXPECT_EQ(offsets(), posted ? ToIsoText(c.paidAt) + u8(" 100") : QString());
    EXPECT_EQ(held(), posted ? Money() : money("100"));
    expectDepositKept();
  }
}

// An office whose house holds 100.00, two bills of 100.00. Dated 2051 or 1999 the offsets would
// never lower the balance, so the second bill would be paid from a deposit already spent.
TEST_F(DepositDatesTest, TwoBillsFromOneDepositWhateverTheTypedDates) {
  const struct {
    const char* month;
    TDateTime paidAt;
    QString message;
  } steps[] = {
      {"1", EncodeDateTime(2051, 3, 5, 10, 0, 0), outsideTheBalance("2051-03-05")},
      {"1", EncodeDateTime(2015, 3, 5, 10, 0, 0), u8("保存完毕！")},
      {"2", EncodeDateTime(1999, 12, 31, 10, 0, 0), outsideTheBalance("1999-12-31")},
      {"2", EncodeDateTime(2051, 3, 5, 10, 0, 0), outsideTheBalance("2051-03-05")},
      {"2", EncodeDateTime(2015, 3, 5, 10, 0, 0), u8("该业主的押金不足，请确认！")},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(ToIsoText(s.paidAt).toStdString());
    ScriptedUi ui;
    payFromDeposit(ui, s.month, s.paidAt);
    EXPECT_EQ(ui.lastMessage().text, s.message);
    expectDepositKept();
  }
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 1);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='冲抵押金'")), 1);
  EXPECT_EQ(offsets(), u8("2015-03-05 10:00:00 100"));
}

// The fast paths date their offsets with the clock: a clock the balance does not count is
// refused like a typed date, for a run of rows and for the current row, and nothing is written.
TEST_F(DepositDatesTest, FastPathsRefuseAClockTheBalanceDoesNotCount) {
  TADOQuery bills;
  bills.SetConnection(db());
  bills.SQL.Add(u8("select * from 收费明细表 where 房屋代码='H1' order by 月份"));
  bills.Open();
  QList<QByteArray> rows;
  for (bills.First(); !bills.Eof(); bills.Next()) rows << bills.GetBookmark();
  ASSERT_EQ(rows.size(), 2);
  const struct {
    const char* path;
    TDateTime clock;
    QString refusal;  // empty: paid
  } cases[] = {
      {"run", EncodeDateTime(2051, 3, 5, 9, 0, 0), outsideTheBalance("2051-03-05")},
      {"current row", EncodeDateTime(1999, 12, 31, 9, 0, 0), outsideTheBalance("1999-12-31")},
      {"current row", EncodeDateTime(2015, 3, 5, 9, 0, 0), QString()},
      {"run", EncodeDateTime(2050, 1, 2, 9, 0, 0), outsideTheBalance("2050-01-02")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + ToIsoText(c.clock).toStdString());
    const QuickPayTerms terms{u8(kDepositMethod), QString(), true, CurrentOperatorName, c.clock};
    QString refusal;
    try {
      if (u8(c.path) == u8("run")) {
        QuickPayRows(db(), &bills, {rows.last()}, terms);
      } else {
        bills.GotoBookmark(rows.first());
        QuickPayCurrentRow(db(), &bills, terms);
      }
    } catch (const EPaymentRefused& e) {
      refusal = e.message();
    }
    EXPECT_EQ(refusal, c.refusal);
    expectDepositKept();
  }
  EXPECT_EQ(offsets(), u8("2015-03-05 09:00:00 100"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 1);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='未缴费'")), 1);
}

// A clock or typed time within a second of a bound is stored to the whole second, rounded: the
// date the balance sees is the stored one. 2050-01-01 23:59:59.6 is stored 2050-01-02 00:00:00,
// which the balance never counts, so it is refused; 1999-12-31 23:59:59.6 is stored 2000-01-01
// 00:00:00, which it counts, so the payment is taken. Through the fast path and the dialog.
TEST_F(DepositDatesTest, ATimeIsJudgedAsItIsStored) {
  const struct {
    bool dialog;
    TDateTime paidAt;
    QString refusal;      // empty: paid
    const char* stored;   // the offset row's date when paid
  } cases[] = {
      {false, EncodeDateTime(2050, 1, 1, 23, 59, 59, 600), outsideTheBalance("2050-01-02"), nullptr},
      {true, EncodeDateTime(2050, 1, 1, 23, 59, 59, 500), outsideTheBalance("2050-01-02"), nullptr},
      {false, EncodeDateTime(1999, 12, 31, 23, 59, 59, 600), QString(), "2000-01-01 00:00:00"},
      {true, EncodeDateTime(1999, 12, 31, 23, 59, 59, 700), QString(), "2000-01-01 00:00:00"},
      {false, EncodeDateTime(2050, 1, 1, 23, 59, 59, 400), QString(), "2050-01-01 23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialog ? "dialog " : "fast path ") + ToIsoText(c.paidAt).toStdString());
    exec(u8("delete from 收费汇总表"));
    exec(u8("delete from 押金明细表 where 操作类型='冲抵费用'"));
    exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null, 缴费人=null, 缴费编号=null"));
    exec(u8("update 房屋资料 set 押金=ccur(100)"));
    QString refusal;
    if (c.dialog) {
      form_->bitbtn_seekClick();
      ScriptedUi ui;
      payFromDeposit(ui, "1", c.paidAt);
      if (ui.lastMessage().text != u8("保存完毕！")) refusal = ui.lastMessage().text;
    } else {
      TADOQuery bills;
      bills.SetConnection(db());
      bills.SQL.Add(u8("select * from 收费明细表 where 房屋代码='H1' and 月份='1'"));
      bills.Open();
      try {
        QuickPayCurrentRow(db(), &bills, {u8(kDepositMethod), QString(), true, CurrentOperatorName, c.paidAt});
      } catch (const EPaymentRefused& e) {
        refusal = e.message();
      }
    }
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(offsets(), c.stored ? u8(c.stored) + u8(" 100") : QString());
    expectDepositKept();
  }
}

// An office an older release left with a payment from the deposit dated 2051: its offset row
// never lowered the balance, and 押金 may or may not have counted it. The payment's reversal
// removes that row (linked to the payment, found by its remark, or taken out of a clean-up's
// carried row of 2051), and 押金 is then the balance whatever it held before; no path writes
// such a row.
TEST_F(DepositDatesTest, ReversingAnOffsetDatedOutsideTheBalanceMakesTheTotalTheBalanceAgain) {
  enum Found { Linked, ByRemark, Carried };
  const struct {
    Found found;        // how the reversal finds the offset
    const char* held;   // 押金 the older release left
    const char* left;   // the offsets after the reversal
  } cases[] = {{Linked, "0", ""},   {Linked, "100", ""},   {ByRemark, "0", ""},
               {ByRemark, "100", ""}, {Carried, "0", "2051-03-31 23:59:59 50"}, {Carried, "100", "2051-03-31 23:59:59 50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.found)) + ", " + c.held);
    const bool linked = c.found == Linked;
    const QString payment = postedByAnOlderRelease(u8(kDepositMethod), "2051-03-05 10:00:00", linked);
    if (c.found == Carried)
      exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额, 备注) values "
              "('0001', '2051-03-31 23:59:59', 'H1', '冲抵费用', ccur(150), '数据整理结转')"));
    else
      exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额, 备注, 缴费编号) values "
              "('0001', '2051-03-05 10:00:00', 'H1', '冲抵费用', ccur(100), '物业费2005年1月;', ") +
           (linked ? payment : u8("null")) + u8(")"));
    exec(u8("update 房屋资料 set 押金=ccur(") + u8(c.held) + u8(") where 房屋代码='H1'"));
    ASSERT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("100"));
    ASSERT_NO_FATAL_FAILURE(reverse(payment));
    EXPECT_EQ(offsets(), u8(c.left));
    EXPECT_EQ(held(), money("100"));
    expectDepositKept();
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='未缴费'")), 2);
  }
}

// A payment from the deposit an older release posted without a link, its offset row dated by
// another tool in its own form, which the start brought into the stored form where the date
// reader reads it (full-width digits too, as a typed date). The reversal finds the row by its
// remark, removes it, and gives back to 押金 what the balance counted of it; a date nothing
// reads (left as stored, the balance never counted the row) leaves 押金 the balance.
TEST_F(DepositDatesTest, ReversingAnUnlinkedOffsetTakesItsDateAsTheBalanceDoes) {
  const struct {
    const char* stored;  // the offset's date, an SQL value
    bool counted;
  } cases[] = {{"'2005-03-05T10:00:00'", true},    {"'2005-3-5 10:00'", true},      {"'2005-03-05'", true},
               {"38416.4166666667", true},         {"'2005-03-05 10:00:00Z'", false}, {"'2005-03-05 junk'", false},
               {"'２００５-03-05 10:00:00'", true}, {"''", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString payment = postedByAnOlderRelease(u8(kDepositMethod), "2005-03-05 10:00:00");
    writtenByAnotherTool(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额, 备注) values "
                            "('0001', %1, 'H1', '冲抵费用', ccur(100), '物业费2005年1月;')").arg(u8(c.stored)));
    const Money before = DepositBalanceOf(db(), u8("0001"), u8("H1"));
    exec(u8("update 房屋资料 set 押金=ccur(") + SqlQuote::Money(before) + u8(") where 房屋代码='H1'"));
    ASSERT_NO_FATAL_FAILURE(reverse(payment));
    EXPECT_EQ(offsets(), QString());
    EXPECT_EQ(held(), before + (c.counted ? money("100") : Money()));
    expectDepositKept();
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='未缴费'")), 2);
  }
}

// A payment whose method another tool kept with blanks around "冲抵押金" (a full-width one too)
// is a payment from the deposit, as the bill rows it paid name it once the start trims their
// 缴费状态: the deposit window refuses its offset row at the payment's moment and sends the clerk
// to the journal, and the settlement counts the bill on the deposit. Its reversal then gives
// that deposit back, the offset found by its months and amount or a clean-up's carried row;
// any other method gives none.
TEST_F(DepositDatesTest, AMethodKeptWithBlanksGivesTheDepositBackAsTheWindowTakesIt) {
  enum Found { ByRemark, Carried };
  const struct {
    const char* method;
    Found found;
    const char* left;  // the offsets after the reversal
  } cases[] = {{"冲抵押金", ByRemark, ""},
               {"冲抵押金 ", ByRemark, ""},
               {" 冲抵押金", ByRemark, ""},
               {"冲抵押金\u3000", ByRemark, ""},
               {"冲抵押金", Carried, ""},
               {"冲抵押金 ", Carried, ""},
               {"冲抵押金\t", Carried, ""},
               {"现金", Carried, "2005-03-31 23:59:59 100"},
               {"冲抵押金;", Carried, "2005-03-31 23:59:59 100"}};
  // The methods with blanks are what another tool kept: the file's checks refuse them to the
  // program, and no start runs between the write and the reversal to trim them.
  writeAsAnotherTool();
  for (const auto& c : cases) {
    const QString method = u8(c.method);
    SCOPED_TRACE("'" + method.toStdString() + "', " + (c.found == Carried ? "carried" : "by remark"));
    const QString payment = postedByAnOlderRelease(method, "2005-03-05 10:00:00");
    if (c.found == Carried)
      exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额, 备注) values "
              "('0001', '2005-03-31 23:59:59', 'H1', '冲抵费用', ccur(100), '数据整理结转')"));
    else
      exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额, 备注) values "
              "('0001', '2005-03-05 10:00:00', 'H1', '冲抵费用', ccur(100), '物业费2005年1月;')"));
    const qint64 offset = stored(u8("select max(rowid) from 押金明细表")).toLongLong();
    const bool fromDeposit = QString::fromUtf8(c.left).isEmpty();
    // The window sends the clerk to the journal for the row at the payment's moment only where
    // the reversal then gives it back.
    if (c.found == ByRemark) EXPECT_EQ(PaymentOffsetRefusal(db(), offset).isEmpty(), !fromDeposit);
    const Money before = DepositBalanceOf(db(), u8("0001"), u8("H1"));
    exec(u8("update 房屋资料 set 押金=ccur(") + SqlQuote::Money(before) + u8(") where 房屋代码='H1'"));
    ASSERT_NO_FATAL_FAILURE(reverse(payment));
    EXPECT_EQ(offsets(), u8(c.left));
    EXPECT_EQ(held(), before + (fromDeposit ? money("100") : Money()));
    expectDepositKept();
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='未缴费'")), 2);
  }
}

// Two payments of 100.00 from the deposit of one house, on one day, by one cashier, and a
// clean-up of their month: each offset row keeps its link to its own payment (summed away, the
// reversal could only guess which one it gives back). Each reversal then removes its own row.
TEST_F(DepositDatesTest, CleanUpKeepsEachPaymentsOffsetLink) {
  exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values "
          "('0001', '2005-06-02 09:00:00', 'H1', '收取', ccur(400))"));
  exec(u8("update 房屋资料 set 押金=ccur(500) where 房屋代码='H1'"));
  const TDateTime day = EncodeDateTime(2005, 6, 10, 10, 0, 0);
  for (const char* month : {"1", "2"}) {
    ScriptedUi ui;
    payFromDeposit(ui, month, day);
    ASSERT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  }
  const QStringList payments = FieldsIn(db(), u8("select rowid from 收费汇总表 order by rowid"));
  ASSERT_EQ(payments.size(), 2);
  EXPECT_EQ(count(u8("select count(distinct 收款人 || 缴费时间 || 实收金额) from 收费汇总表")), 1);
  auto links = [this] {
    return FieldsIn(db(), u8("select 缴费编号 || ' ' || 日期 || ' ' || 金额 from 押金明细表 where 操作类型='冲抵费用' "
                             "order by 缴费编号"));
  };

  TDateTime start = 0, end = 0;
  ASSERT_TRUE(ArrangePeriod(2005, 6, 2005, 6, start, end));
  RunStatementsInOneTransaction(ArrangeStatements(u8("0001"), u8("H1"), start, end, {false, false, false, true}));
  EXPECT_EQ(links(), (QStringList{payments[0] + u8(" 2005-06-30 23:59:59 100"), payments[1] + u8(" 2005-06-30 23:59:59 100")}));
  EXPECT_EQ(held(), money("300"));
  expectDepositKept();

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NO_FATAL_FAILURE(reverse(payments[i]));
    EXPECT_EQ(links(), i == 0 ? QStringList{payments[1] + u8(" 2005-06-30 23:59:59 100")} : QStringList());
    EXPECT_EQ(held(), i == 0 ? money("400") : money("500"));
    expectDepositKept();
  }
  // The receipts summed by the clean-up are left as they were.
  EXPECT_EQ(stored(u8("select group_concat(日期 || ' ' || 金额 || ' ' || ifnull(备注, ''), ',') from 押金明细表")),
            u8("2005-01-01 00:00:00 100 ,2005-06-30 23:59:59 400 数据整理结转"));
}

}  // namespace

// Ledger rows another tool wrote with a day number for a date, on each side of the years a
// date is written in (1 to 9999): the balance's statement counts exactly the rows the program's
// own rule counts, once the start has brought each into the stored form or left it as stored.
// A day of the year 20000 would be written "20000-…", a text that sorts inside the balance's
// range, so a statement taking any day number would count it.
TEST_F(DepositDatesTest, TheBalanceCountsADayNumberAsTheProgramReadsIt) {
  const struct {
    const char* stored;  // the date as the tool wrote it (SQL)
    bool counted;
  } rows[] = {
      {"36526", true},                // 2000-01-01 00:00:00
      {"36526.75", true},             // 2000-01-01 18:00:00
      {"54789.9999", true},           // 2050-01-01 23:59:51
      {"54790.5", false},             // 2050-01-02 12:00:00
      {"2958465.99998", false},       // the last second of 9999
      {"2958466", false},             // 10000-01-01
      {"6611043", false},             // 20000-06-01
      {"6611043.5", false},           // 20000-06-01 12:00:00
      {"6793512", false},             // 20499-12-31
      {"-693594", false},             // before the year 1
      {"1e15", false},
      {"'20000-06-01 00:00:00'", false},
  };
  // Each row alone in the ledger: the program's rule on the row as a dataset reads it, then the
  // balance's statement.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    exec(u8("delete from 押金明细表"));
    writtenByAnotherTool(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values ('0001', ") + u8(r.stored) +
                         u8(", 'H1', '收取', 100)"));
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(u8("select 日期 from 押金明细表"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(DepositRowCounts(q.Fields()[0]->Value()), r.counted);
    q.Close();
    Money balance;
    try {
      balance = DepositBalanceOf(db(), u8("0001"), u8("H1"));
    } catch (const Exception& e) {
      ADD_FAILURE() << "the balance's statement failed: " << e.message().toStdString();
      continue;
    }
    EXPECT_EQ(balance, r.counted ? money("100") : Money());
  }
}
