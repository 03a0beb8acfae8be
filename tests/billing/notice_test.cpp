/*
 * Tests printing notices for house H1. Bills are inserted into 收费明细表 and opened in rowid order to
 * get their bookmarks, then passed to PrintPaymentNotice or PrintCustomerNotice. These copy rows
 * into the tables read by localValue (收费明细表, 表2, 澄川交费通知单) and draw a number from 收据号码. The tests
 * cover marked and unmarked selections, the amount written in words, the customer notice's fixed
 * columns, and refusals for mixed months or unreadable amounts. A refused notice fills no table
 * and draws no number.
 */
#include <gtest/gtest.h>

#include <functional>

#include "billing/notice.h"
#include "billing/shoukuan.h"
#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/db_values.h"
#include "tests/support/scripted_ui.h"

namespace {

class NoticeTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // H1 carries a balance of 12.34, which marked rows take as 余额.
    addHouse(u8("H1"), u8("张三"), 80, "12.34");
  }
  // By default a bill is unpaid, for month 5 of 2005, with meter readings 0, quantity 1 and price
  // 0. Texts and money are quoted, while the readings and quantity go into the SQL unquoted.
  void addBill(const char* item, const char* amount, const char* month = "5", const char* status = "未缴费",
               const char* before = "0", const char* after = "0", const char* qty = "1", const char* price = "0") {
    exec(u8("insert into 收费明细表 (小区代码, 收费名称, 单价, 收费金额, 上月表数, 本月表数, 面积或数量, 年度, 月份, 房屋代码, 业主名称, 缴费状态) values ('0001', ") +
         SqlQuote::Text(u8(item)) + u8(", ") + SqlQuote::Money(money(price)) + u8(", ") + SqlQuote::Money(money(amount)) +
         u8(", ") + u8(before) + u8(", ") + u8(after) + u8(", ") + u8(qty) + u8(", '2005', ") + SqlQuote::Text(u8(month)) +
         u8(", 'H1', '张三', ") + SqlQuote::Text(u8(status)) + u8(")"));
  }
  QStringList openAll() {
    // Bills are opened in rowid order, so all[i] is the i-th bill added. The cursor then goes back
    // to the first row.
    const QStringList marks = PrintTest::openAll(u8("select * from 收费明细表 where 房屋代码='H1' order by rowid"));
    rows->First();
    return marks;
  }
  // With `ui` the shipped template is shown and its preview closed; without, it is missing.
  NoticeOutcome notice(const QStringList& marks, ScriptedUi* ui = nullptr) {
    if (ui) AnswerPreview(*ui);
    // Without `ui`, the template path names a file that does not exist in the work folder.
    return PrintPaymentNotice(rows.get(), marks, db(), Dm1->db_local, sources->report,
                              ui ? ShippedTemplate("缴费通知单.frf") : work_->path() + u8("/无.frf"), u8("2005"),
                              u8("收银员甲"), sources->queries());
  }
  // The customer notice's tables (no report: nothing is shown).
  NoticeOutcome customer(const QStringList& marks) {
    // A null report and an empty template path fill the tables without showing anything. 2005-6-1
    // is the date that reaches 计费日.
    return PrintCustomerNotice(rows.get(), marks, db(), Dm1->db_local, nullptr, QString(), u8("2005"), u8("2005-6-1"),
                               sources->queries());
  }
  TfrReport report;
};

// Unmarked, both rows are copied, including the paid 房费, each with a null 余额. The total is 60 +
// 800 = 860, in words 捌佰陆拾元整, followed by the operator name. The first number is the year followed
// by 00001.
TEST_F(NoticeTest, UnmarkedCopiesEveryRowWithoutBalance) {
  addBill("水费", "60");
  addBill("房费", "800", "5", "现金");
  openAll();
  ScriptedUi ui;
  const NoticeOutcome out = notice({}, &ui);
  EXPECT_EQ(out.rows, 2);
  EXPECT_EQ(localValue(u8("select count(*) from 收费明细表 where 余额 is null")), u8("2"));
  EXPECT_EQ(localValue(u8("select 小写金额 from 表2")), u8("860"));
  EXPECT_EQ(localValue(u8("select 大写金额 || c1 from 表2")), u8("捌佰陆拾元整收银员甲"));
  EXPECT_EQ(out.number, u8("200500001"));
  EXPECT_EQ(ui.messageTexts(), QStringList());
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态='未缴费'")), 1);
  // A missing template stays silent and burns no number; bill rows are untouched.
  const NoticeOutcome missing = notice({});
  EXPECT_FALSE(missing.printed);
  EXPECT_EQ(ui.messageTexts(), QStringList());
  EXPECT_EQ(stored(u8("select 收据号码 from 收据号码")), u8("200500001"));
}

// Marked rows 1 and 0 (电费 −60 and 水费 60) each carry 余额 12.34. Their total is 0, so 表2 stays empty,
// yet a number is still drawn.
TEST_F(NoticeTest, MarkedRowsCarryTheBalanceAndZeroTotalStillDraws) {
  addBill("水费", "60");
  addBill("电费", "-60");
  addBill("房费", "800");
  const QStringList all = openAll();
  ScriptedUi ui;
  const NoticeOutcome out = notice({all[1], all[0]}, &ui);
  EXPECT_EQ(out.rows, 2);
  EXPECT_EQ(localValue(u8("select group_concat(收费名称 || ':' || 余额, ',') from 收费明细表")), u8("电费:12.34,水费:12.34"));
  EXPECT_EQ(localValue(u8("select count(*) from 表2")), u8("0"));
  EXPECT_EQ(out.number, u8("200500001"));
}

// The water readings go from 100 to 130, giving 30 units at 2 = 60. The total is 800 + 60 = 860,
// while 其它费 and 电表金额 read 0.
TEST_F(NoticeTest, CustomerNoticeFillsFixedColumns) {
  addBill("房费", "800");
  addBill("水费", "60", "5", "未缴费", "100", "130", "30", "2");
  addBill("物业费", "50");
  addBill("其它费", "5");
  const QStringList all = openAll();
  ScriptedUi ui;
  const NoticeOutcome out = customer(all);
  EXPECT_TRUE(out.printed);
  EXPECT_EQ(localValue(u8("select 房费 || '/' || 水表上期数 || '/' || 水表本期数 || '/' || 水表度数 || '/' || 水表单价 || '/' || 水表金额 from 澄川交费通知单")),
            u8("800/100/130/30/2/60"));
  EXPECT_EQ(localValue(u8("select 合计金额 || '/' || 其它费 || '/' || 电表金额 from 澄川交费通知单")), u8("860/0/0"));
  EXPECT_EQ(localValue(u8("select 编号 || '/' || 年 || '/' || 月 || '/' || 业主姓名 || '/' || 计费日 from 澄川交费通知单")),
            u8("200500001/2005/5/张三/2005-6-1"));
}

// Months 5 and 6 are refused before any table is filled or any number is drawn.
TEST_F(NoticeTest, CustomerNoticeRefusesMixedMonths) {
  addBill("房费", "800", "5");
  addBill("房费", "800", "6");
  const QStringList all = openAll();
  ScriptedUi ui;
  const NoticeOutcome out = customer(all);
  EXPECT_FALSE(out.printed);
  EXPECT_EQ(ui.lastMessage().text, u8("一次只能打印同一个月份的收据，请重新选择！"));
  EXPECT_EQ(localValue(u8("select count(*) from 澄川交费通知单")), u8("0"));
  EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
}

// A bill whose 收费金额 another tool left as a text no reader reads: a notice adds the amounts
// into its total, so each notice is refused naming the house, the item, the month and the text
// (as paying it is), no table filled and no number drawn; never a conversion error. A price
// left so is shown as stored beside an amount that reads.
TEST_F(NoticeTest, ANoticeOfABillWhoseAmountReadsAsNoneIsRefusedNamingIt) {
  addBill("房费", "800");
  addBill("水费", "60", "5", "未缴费", "100", "130", "30", "2");
  // 收费金额 is left as text that no reader reads as an amount.
  WriteAsAnotherTool(db(), u8("update 收费明细表 set 收费金额 = '八十元' where 收费名称 = '房费'"));
  const QStringList all = openAll();
  const struct {
    const char* name;
    std::function<NoticeOutcome()> print;
  } cases[] = {
      {"打印收费单 of every row", [&] { return notice({}); }},
      {"打印收费单 of the marked rows", [&] { return notice({all[1], all[0]}); }},
      {"打印澄川交费通知单 of the marked rows", [&] { return customer(all); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    NoticeOutcome out;
    // Each way of printing must refuse with a message, never by throwing.
    ASSERT_NO_THROW(out = c.print());
    EXPECT_FALSE(out.printed);
    EXPECT_TRUE(out.number.isEmpty());
    const QString said = ui.messageTexts().join(u8(" | "));
    EXPECT_TRUE(said.contains(u8("H1")) && said.contains(u8("房费")) && said.contains(u8("2005年5月")) &&
                said.contains(u8("的收费金额“八十元”不能读作金额，请先改正后再打印！")))
        << said.toStdString();
    EXPECT_EQ(out.refusal, ui.lastMessage().text);
    // The counts of all three tables are added, so any row in any of them fails.
    EXPECT_EQ(localValue(u8("select (select count(*) from 收费明细表) + (select count(*) from 表2) + (select count(*) from 澄川交费通知单)")),
              u8("0"));
    EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
  }
  // Mended, the amount prints; a price left as a text shows as stored on the customer notice.
  exec(u8("update 收费明细表 set 收费金额 = 800 where 收费名称 = '房费'"));
  // Once the amount is mended, a 单价 left as text is shown as stored, and the total stays 800 + 60
  // = 860.
  WriteAsAnotherTool(db(), u8("update 收费明细表 set 单价 = '两元' where 收费名称 = '水费'"));
  const QStringList again = openAll();
  ScriptedUi ui;
  EXPECT_TRUE(customer(again).printed) << ui.messageTexts().join(u8(" | ")).toStdString();
  EXPECT_EQ(localValue(u8("select 房费 || '/' || 水表单价 || '/' || 水表金额 || '/' || 合计金额 from 澄川交费通知单")), u8("800/两元/60/860"));
}

// A single month-7 bill given no marks fills the notice with 月 7 and both 房费 and 合计金额 as 0.
TEST_F(NoticeTest, CustomerNoticeUnmarkedTakesCurrentMonthWithZeros) {
  addBill("房费", "800", "7");
  openAll();
  ScriptedUi ui;
  customer({});
  EXPECT_EQ(localValue(u8("select 月 || '/' || 房费 || '/' || 合计金额 from 澄川交费通知单")), u8("7/0/0"));
}

}  // namespace
