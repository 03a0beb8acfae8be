// The front desk: exact totals owed, paid and in arrears, the house search with hostile text,
// the bill rows in the order of their text months, and the complaint window reached for the
// current house through the shell's hook.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "billing/deskcommands.h"
#include "billing/frontdesk.h"
#include "shell/commandregistry.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"
#include "shell/windowparts.h"

namespace {

// Every test starts with four houses of estate 0001, each owned by 业主 followed by its code. The
// helpers write bills, payments and complaints for that estate with `exec`. Houses that contain
// "01" are 0101, 0102 and 0201, but not A-1.
class FrontDeskTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    for (const char* h : {"0101", "0102", "0201", "A-1"}) addHouse(u8(h), u8("业主") + u8(h));
  }
  void TearDown() override {
    // Clears the complaint hook so that a hook capturing a finished test's locals is not left
    // behind for the next test.
    RegisterWindowHook(QStringLiteral("complaintForHouse"), {});
    BillingTest::TearDown();
  }
  // Year and month are written as texts from `QString::number`, so months go in unpadded, for
  // example "1" or "12". The amount goes through `money` and `SqlQuote::Money`; the state defaults
  // to 未缴费.
  void bill(const char* house, int month, const char* amount, const char* state = "未缴费", int year = 2008) {
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values ('0001', ") +
         SqlQuote::Text(u8(house)) + u8(", '物业费', '") + QString::number(year) + u8("', '") + QString::number(month) + u8("', ") +
         SqlQuote::Money(money(amount)) + u8(", ") + SqlQuote::Text(u8(state)) + u8(")"));
  }
  // Each call adds one 收费汇总表 row of the paid amount for 物业费, and a house's paid total is the sum
  // of these rows.
  void pay(const char* house, const char* amount) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 实收金额) values ('0001', ") + SqlQuote::Text(u8(house)) +
         u8(", '物业费', ") + SqlQuote::Money(money(amount)) + u8(")"));
  }
  void complaint(const char* number, const char* house) {
    exec(u8("insert into 业主投诉表 (小区代码, 投诉单号, 房屋代码, 处理结果) values ('0001', ") + SqlQuote::Text(u8(number)) + u8(", ") +
         SqlQuote::Text(u8(house)) + u8(", '未完成')"));
  }
  // Joins the owed, paid and arrears labels with single spaces, matching the expected strings of
  // the tests.
  static QString totals(TForm_frontdesk& w) {
    return w.Label1->text() + u8(" ") + w.Label2->text() + u8(" ") + w.Label3->text();
  }
  // Both editors are set on every call, so a name typed for one search never lingers into the
  // next.
  static void search(TForm_frontdesk& w, const char* house, const char* name = "") {
    w.Edit1->setText(u8(house));
    w.Edit2->setText(u8(name));
    w.SpeedButton1Click();
  }
};

TEST_F(FrontDeskTest, TotalsAreExactPerHouse) {
  bill("0101", 1, "100.00", "现金");
  bill("0101", 2, "50.00");
  pay("0101", "100.00");
  bill("0102", 1, "100.00", "现金");
  pay("0102", "120.00");
  // All 1000 inserts run inside one transaction.
  db()->BeginTrans();
  // One row per month: the database holds one bill row per item, house and month.
  for (int i = 0; i < 1000; ++i) bill("A-1", 1 + i % 12, "0.01", "未缴费", 2008 + i / 12);
  db()->CommitTrans();
  // Four decimals: the expected arrears of 0.0001 show the totals keep them without rounding.
  pay("A-1", "9.9999");
  const struct {
    const char* house;
    const char* expected;
  } cases[] = {{"0101", "应缴费用：150 实缴费用：100 欠缴费用：50"},
               {"0102", "应缴费用：100 实缴费用：120 欠缴费用：-20"},
               {"0201", "应缴费用：0 实缴费用：0 欠缴费用：0"},
               {"A-1", "应缴费用：10 实缴费用：9.9999 欠缴费用：0.0001"}};
  // One window serves all four searches, so each search must replace the labels of the one before.
  TForm_frontdesk w;
  for (const auto& c : cases) {
    search(w, c.house);
    ASSERT_EQ(w.q_houseinfo->RecordCount(), 1) << c.house;
    EXPECT_EQ(totals(w), u8(c.expected)) << c.house;
  }
}

TEST_F(FrontDeskTest, SearchFindsByPartOfTheCodeAndTakesHostileTextLiterally) {
  bill("0101", 1, "1");
  TForm_frontdesk w;
  ScriptedUi ui;
  const struct {
    const char* house;
    const char* name;
    int found;
  } cases[] = {{"01", "", 3},          {"", "业主02", 1},   {"01", "0201", 1}, {"%", "", 0},
               {"_1", "", 0},          {"' or '1'='1", "", 0}, {"", "x') or (1=1", 0}};
  int refused = 0;
  for (const auto& c : cases) {
    search(w, c.house, c.name);
    EXPECT_EQ(w.q_houseinfo->RecordCount(), c.found) << c.house << c.name;
    if (c.found == 0) {
      ++refused;
      // After a failed search the bill table is closed, and the labels keep their captions with no
      // figures.
      EXPECT_FALSE(w.t_jiaofeidan->Active());
      EXPECT_EQ(totals(w), u8("应缴费用： 实缴费用： 欠缴费用："));
    }
  }
  EXPECT_EQ(ui.messageTexts().size(), refused);
  EXPECT_EQ(ui.lastMessage().text, u8("没有发现该房屋代码，请重新输入！"));
  // Both editors empty: the previous result stays.
  search(w, "0101");
  // Two spaces count as an empty code here, so this search leaves the 0101 result in place.
  search(w, "  ", "");
  EXPECT_EQ(w.q_houseinfo->RecordCount(), 1);
  EXPECT_EQ(w.ownerFields.value(u8("业主名称"))->text(), u8("业主0101"));
}

TEST_F(FrontDeskTest, TheMoveButtonsWalkTheHousesFound) {
  TForm_frontdesk w;
  // The windows' one navigator, over the houses found.
  auto* nav = w.findChild<TDBNavigatorBar*>(QStringLiteral("DBNavigator1"));
  ASSERT_NE(nav, nullptr);
  // Before a search the list is closed: a press moves nothing and fails nothing.
  nav->Next->click();
  EXPECT_FALSE(w.q_houseinfo->Active());
  search(w, "01");
  ASSERT_EQ(w.q_houseinfo->RecordCount(), 3);
  QStringList found;
  // Records the order the houses come in, because the expected rows below are indexes into this
  // list rather than fixed codes.
  for (w.q_houseinfo->First(); !w.q_houseinfo->Eof(); w.q_houseinfo->Next())
    found << w.q_houseinfo->FieldByName(u8("房屋代码"))->AsString();
  // Returns to the first house so that the first Next press lands on row 1.
  w.q_houseinfo->First();
  const struct {
    QToolButton* button;
    int row;  // the house of `found` current after the press
  } presses[] = {{nav->Next, 1},  {nav->Next, 2},  {nav->Next, 2},
                 {nav->Prior, 1}, {nav->First, 0}, {nav->Prior, 0},
                 {nav->Last, 2}};
  for (const auto& p : presses) {
    p.button->click();
    EXPECT_EQ(w.q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), found.value(p.row)) << p.button->objectName().toStdString();
  }
}

TEST_F(FrontDeskTest, BillRowsListInTheTextOrderOfTheirMonths) {
  for (int m = 1; m <= 12; ++m) bill("0201", m, "1");
  TForm_frontdesk w;
  search(w, "0201");
  QStringList months;
  for (w.t_jiaofeidan->First(); !w.t_jiaofeidan->Eof(); w.t_jiaofeidan->Next())
    months << w.t_jiaofeidan->FieldByName(u8("月份"))->AsString();
  // The months are texts, so "10", "11" and "12" sort before "2".
  EXPECT_EQ(months.join(u8(",")), u8("1,10,11,12,2,3,4,5,6,7,8,9"));
}

TEST_F(FrontDeskTest, TheComplaintWindowOpensThroughTheHookForTheCurrentHouse) {
  complaint("T002", "0102");
  complaint("T001", "0102");
  complaint("T009", "0101");
  struct Call {
    QString house, number;
  };
  QList<Call> calls;
  // The hook stands in for the complaint window: it records what it was opened for and, like
  // an operator adding a complaint there, writes one for that house.
  RegisterWindowHook(QStringLiteral("complaintForHouse"), [&](QWidget*, const QString& estate, const QString& house,
                                                                const QString& number) {
    EXPECT_EQ(estate, u8("0001"));
    calls.append({house, number});
    // The new number is "T10" followed by the call count, giving T101 on the first call and T102
    // on the second, so each call adds a distinct complaint.
    complaint(QByteArray("T10").append(char('0' + calls.size())).constData(), house.toUtf8().constData());
  });
  TForm_frontdesk w;
  search(w, "0102");
  ASSERT_EQ(w.t_tousu->RecordCount(), 2);
  w.t_tousu->Last();
  w.EditCurrentComplaint();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].house, u8("0102"));
  EXPECT_EQ(calls[0].number, u8("T002"));
  // The complaint grid is reread after the window closes.
  EXPECT_EQ(w.t_tousu->RecordCount(), 3);

  // A house without complaints: the window opens with no complaint number.
  search(w, "0201");
  EXPECT_EQ(w.t_tousu->RecordCount(), 0);
  w.EditCurrentComplaint();
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[1].house, u8("0201"));
  // The complaint number is an empty `QString` when the house has no complaint rows.
  EXPECT_EQ(calls[1].number, QString());
  EXPECT_EQ(w.t_tousu->RecordCount(), 1);

  // Without a registered hook the operator is told the function is missing.
  RegisterWindowHook(QStringLiteral("complaintForHouse"), {});
  ScriptedUi ui;
  w.EditCurrentComplaint();
  EXPECT_EQ(ui.lastMessage().text, u8("该功能尚未提供。"));
  // The count stays at 2, so no hook ran.
  EXPECT_EQ(calls.size(), 2);
}

TEST_F(FrontDeskTest, DeskCommandsOpenTheirWindows) {
  Dm1->db_local->Open();
  const struct {
    const char* menu;
    const char* window;
  } cases[] = {{"N33", "Form_shishou_item"}, {"N19", "Form_jiaofeimingxi"}, {"N58", "Form_frontdesk"},
               {"N24", "Form_jiaofeidan"}, {"N38", "Form_jiaofeiguanli"}};
  RegisterDeskCommands();
  for (const auto& c : cases) {
    ScriptedUi ui;
    QString shown;
    // Records which dialog opened and rejects it, so that each command returns without waiting on
    // the window.
    ui.onModal([&](QDialog* d) {
      shown = d->objectName();
      d->reject();
    });
    EXPECT_TRUE(RunMainCommand(QString::fromLatin1(c.menu), nullptr)) << c.menu;
    EXPECT_EQ(shown, QString::fromLatin1(c.window)) << c.menu;
  }
  // After every command has run, the shared query `q_tongyong` is left closed.
  EXPECT_FALSE(Dm1->q_tongyong->Active());
  // Unregisters each menu command so that later tests find none of them.
  for (const auto& c : cases) RegisterMainCommand(QString::fromLatin1(c.menu), {});
}

}  // namespace

#include <QDateEdit>

#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli_single.h"

namespace {

TEST_F(FrontDeskTest, TheBillRowOpensTheSingleMonthWindowsOnItsHouseAndMonth) {
  bill("0101", 11, "10");
  // Both houses have a bill for November 2008, yet the bill window must count only 0101's row.
  bill("0102", 11, "20");
  TForm_frontdesk w;
  search(w, "0101");
  ScriptedUi ui;
  QString shown;
  QDate month;
  int houses = -1;
  ui.onModal([&](QDialog* d) {
    shown = d->objectName();
    if (auto* bills = qobject_cast<TForm_jiaofeidan*>(d)) {
      month = bills->DateTimePicker1->date();
      houses = bills->q_houseinfo->RecordCount();
      EXPECT_EQ(bills->q_jiaofeidan->RecordCount(), 1);
    }
    d->reject();
  });
  w.OpenMonthBillsOfRow();
  EXPECT_EQ(shown, u8("Form_jiaofeidan"));
  // The bill window is expected on the 28th of the row's month, and the payment window below on
  // the 20th.
  EXPECT_EQ(month, QDate(2008, 11, 28));
  EXPECT_EQ(houses, 1);
  ui.onModal([&](QDialog* d) {
    shown = d->objectName();
    if (auto* pay = qobject_cast<TForm_jiaofeiguanli*>(d)) {
      month = pay->DateTimePicker1->date();
      houses = pay->q_houseinfo->RecordCount();
      EXPECT_EQ(pay->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), u8("0101"));
    }
    d->reject();
  });
  w.OpenMonthPaymentOfRow();
  EXPECT_EQ(shown, u8("Form_jiaofeiguanli"));
  EXPECT_EQ(month, QDate(2008, 11, 20));
  EXPECT_EQ(houses, 1);
  // Opening both windows leaves the front desk's bill table open.
  EXPECT_TRUE(w.t_jiaofeidan->Active());
}

}  // namespace
