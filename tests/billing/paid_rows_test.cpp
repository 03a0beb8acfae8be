// A paid bill row changes by no path of one seat: the fast window's bill-row editor moved onto
// it (首记录/前记录/后记录/尾记录, and 向后记录 by itself after a save), the single-month bill
// window's formula panel with 计算 and 保存, and a post of any bill list of those windows. The
// windows are opened from the main window's menu; keys are typed and buttons clicked.
#include "billing/jiaofeidan_single.h"
#include "tests/billing/fee_windows.h"

namespace {

QString paidMessage(const char* month) {
  return u8("房屋 H1 的 物业费（2005年") + u8(month) + u8("月）已经缴费，不能修改或删除！");
}

// H1's rows of 物业费 as "month:state/amount/price", by month.
class PaidRowsTest : public FeeWindowsTest {
 protected:
  QString rows() {
    return stored(u8("select group_concat(月份 || ':' || 缴费状态 || '/' || 收费金额 || '/' || 单价, ',') from "
                     "(select * from 收费明细表 where 房屋代码='H1' order by 月份)"));
  }
  static TCustomDBEditEh* priceEditor(QTabWidget* pages) {
    return pages->findChild<TCustomDBEditEh*>(u8("DBNumberEdit_3_单价"));
  }
};

TEST_F(PaidRowsTest, TheFastWindowsBillRowEditorLeavesAPaidRowAlone) {
  billH1(1, 3);
  exec(u8("update 收费明细表 set 单价=100, 面积或数量=1"));
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    TADOQuery* bills = w->q_jiaofeidan;
    ASSERT_EQ(bills->RecordCount(), 3);
    // February is paid by this window: the list still shows it.
    w->DBComboBoxEh1->setCurrentText(u8("现金"));
    clickRow(w->DBGridEh1, 1);
    ui->answerMessage(mrYes);
    w->N1Click();
    ASSERT_EQ(ui->lastMessage().text, u8("缴费完毕！"));
    clickRow(w->DBGridEh1, 0);
    ui->onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
      TCustomDBEditEh* price = priceEditor(editor->PageControl1);
      ASSERT_NE(price, nullptr);
      struct Step {
        const char* name;
        std::function<void()> act;  // moves the editor
        const char* month;          // where it stands then
        bool paid;
      };
      const Step steps[] = {
          {"后记录 onto the paid row", [&] { click(editor->BitBtn_next); }, "2", true},
          {"尾记录", [&] { click(editor->BitBtn_last); }, "3", false},
          {"前记录 onto the paid row", [&] { click(editor->BitBtn_prior); }, "2", true},
          {"首记录", [&] { click(editor->BitBtn_first); }, "1", false},
          {"向后记录 after a save moves onto the paid row by itself",
           [&] {
             editor->CheckBox2->setChecked(true);
             click(editor->BitBtn_save);
           },
           "2", true},
      };
      for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        ASSERT_EQ(bills->FieldByName(u8("月份"))->AsString(), u8(s.month));
        if (s.paid) {
          typeInto(price, u8("150"));
          EXPECT_EQ(bills->State(), dsBrowse) << "no typing on a paid row";
          click(editor->BitBtn_save);
          EXPECT_EQ(ui->lastMessage().text, paidMessage(s.month));
          // Enter in the last input saves too: refused the same way.
          pressEnter(price);
          EXPECT_EQ(ui->lastMessage().text, paidMessage(s.month));
        }
        CancelPendingChange(bills);
        EXPECT_EQ(rows(), u8("1:未缴费/100/100,2:现金/100/100,3:未缴费/100/100"));
      }
      click(editor->BitBtn_back);
    });
    click(w->bitbtn_edit);
  });
  EXPECT_EQ(rows(), u8("1:未缴费/100/100,2:现金/100/100,3:未缴费/100/100"));
  EXPECT_EQ(storedMoney(u8("select sum(实收金额) from 收费汇总表")), money("100"));
}

TEST_F(PaidRowsTest, TheSingleMonthBillWindowLeavesAPaidRowAlone) {
  billH1(1, 2);
  exec(u8("update 收费明细表 set 单价=100, 面积或数量=1"));
  exec(u8("update 收费明细表 set 缴费状态='银行转帐' where 月份='1'"));
  menuWindow<TForm_jiaofeidan>("N24", [&](TForm_jiaofeidan* w) {
    w->DateTimePicker1->setDate(QDate(2005, 1, 1));
    TADOQuery* bills = w->q_jiaofeidan;
    ASSERT_EQ(bills->RecordCount(), 1);
    ASSERT_EQ(bills->FieldByName(u8("房屋代码"))->AsString(), u8("H1"));
    TCustomDBEditEh* price = priceEditor(w->PageControl1);
    ASSERT_NE(price, nullptr);
    // Typed into the panel: nothing reaches the row, and 计算 and 保存 write nothing.
    typeInto(price, u8("150"));
    EXPECT_EQ(bills->State(), dsBrowse);
    click(w->SpeedButton2);
    EXPECT_EQ(rows(), u8("1:银行转帐/100/100,2:未缴费/100/100"));
    click(w->SpeedButton3);
    EXPECT_EQ(rows(), u8("1:银行转帐/100/100,2:未缴费/100/100"));
    // Any other post of the list's paid row is refused, naming the row, and changes nothing.
    try {
      bills->Edit();
      bills->FieldByName(u8("单价"))->SetAsMoney(money("150"));
      bills->Post();
      ADD_FAILURE() << "the paid row was posted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.message(), paidMessage("1"));
    }
    EXPECT_EQ(bills->State(), dsBrowse);
    EXPECT_EQ(rows(), u8("1:银行转帐/100/100,2:未缴费/100/100"));
    // February, unpaid, still takes a typed price through 计算.
    w->DateTimePicker1->setDate(QDate(2005, 2, 1));
    ASSERT_EQ(bills->FieldByName(u8("月份"))->AsString(), u8("2"));
    bills->Edit();
    bills->FieldByName(u8("单价"))->SetAsMoney(money("120"));
    click(w->SpeedButton2);
    EXPECT_EQ(ui->lastMessage().text, u8("计算完毕！"));
  });
  EXPECT_EQ(rows(), u8("1:银行转帐/100/100,2:未缴费/120/120"));
}

}  // namespace
