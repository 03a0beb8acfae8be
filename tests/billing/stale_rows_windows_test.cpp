// A list left open while another seat pays: the commands that act on the list's rows (the fast
// window's bill-row editor and 删除, the bill window's 删除项目, the single-month bill window's
// 计算 and 删除项目) run in a second process after this process paid the row the list shows
// unpaid. Each is refused with the operator's text (naming the row where the command checks
// the list's rows first), and the paid row keeps its amount beside the payment that took it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "billing/jiaofeidan_edit.h"
#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli_fast.h"
#include "platform/data/rowchanged.h"
#include "tests/billing/fee_windows.h"
#include "tests/support/seats.h"

namespace {

constexpr const char* kStaleRowsFolder = "STALE_ROWS_DIR";

// Puts `bills` on H1's 物业费 row of January 2005.
bool onJanuary(TDataSet* bills) {
  return bills->Locate(u8("房屋代码;收费名称;月份"), Variant::array({Variant(u8("H1")), Variant(u8("物业费")), Variant(u8("1"))}));
}

// One seat: opens the window of its command, reads the list, says so and waits until the other
// seat has paid; then gives the command. What it was told goes into "result-seat".
TEST(StaleRowsWindowsChild, ActsOnTheRowsItRead) {
  const QString folder = EnvText(kStaleRowsFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by StaleRowsWindowsTest";
  ASSERT_TRUE(QDir::setCurrent(folder));
  const QString command = EnvText("STALE_ROWS_COMMAND");
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = u8("乙");
  for (const char* right : {"编辑权", "查找权", "删除权"}) RightFlags.set(u8(right), true);
  auto readThenWait = [&] {
    LeaveMark(folder, u8("read"));
    ASSERT_TRUE(WaitForMark(folder, u8("paid"), 30000));
  };
  QStringList said;
  {
    ScriptedUi ui;
    if (command == u8("fast-edit") || command == u8("fast-delete")) {
      TForm_jiaofeiguanli_fast form;
      form.Prepare();
      ASSERT_TRUE(onJanuary(form.q_jiaofeidan));
      readThenWait();
      if (command == u8("fast-edit")) {
        ui.onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
          form.q_jiaofeidan->Edit();
          form.q_jiaofeidan->FieldByName(u8("单价"))->SetAsMoney(money("150"));
          click(editor->BitBtn_save);
          click(editor->BitBtn_back);
        });
        click(form.bitbtn_edit);
      } else {
        ui.answerMessage(mrYes);
        click(form.bitbtn_delete);
      }
    } else if (command == u8("bill-delete")) {
      TForm_jiaofeidan_duoyue form;
      SeekHouses(form, "H1");
      ASSERT_TRUE(onJanuary(form.t_jiaofeidan));
      form.DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
      readThenWait();
      ui.answerMessage(mrYes);
      click(form.bitbtn_delete);
    } else {
      TForm_jiaofeidan form;
      form.Prepare();
      SetDateQuietly(form.DateTimePicker1, QDate(2005, 1, 1));
      form.ReloadBills();
      ASSERT_TRUE(onJanuary(form.q_jiaofeidan));
      if (command == u8("month-compute")) {
        // The clerk types a new price into the panel while the other seat takes the payment.
        form.q_jiaofeidan->Edit();
        form.q_jiaofeidan->FieldByName(u8("单价"))->SetAsMoney(money("120"));
        readThenWait();
        click(form.SpeedButton2);
      } else {
        readThenWait();
        ui.answerMessage(mrYes);
        click(form.bitbtn_delete);
      }
    }
    said = ui.messageTexts();
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, u8("seat"), said);
}

// H1 with 物业费 (100.00 a month, 单价 100 × 1) for January to March 2005.
class StaleRowsWindowsTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"), 80, "0");
    addFixedItems({{"物业费", "100"}}, {"H1"});
    exec(u8("update 房屋收费项目 set 单价=100, 预付金额=1"));
  }
  // This seat's payment of H1's January row, as the fast window's 当前记录缴费 makes it.
  void payJanuary() {
    TADOQuery bills;
    bills.SetConnection(db());
    bills.SQL.Add(u8("select * from 收费明细表 order by 月份"));
    bills.Open();
    ASSERT_TRUE(onJanuary(&bills));
    QuickPayCurrentRow(db(), &bills, {u8("现金"), QString(), true, u8("甲"), Now()});
  }
};

TEST_F(StaleRowsWindowsTest, ACommandOnARowPaidSinceTheListWasReadIsRefused) {
  // The deletes and 计算 check the list's rows under the write lock before they write and name
  // the row; the editor's 保存 checks the row under the lock the same way.
  const char* paidMeanwhile = "小区 默认小区 房屋 H1 物业费 2005年1月的费用已经由其他收款员缴纳，请刷新后重新选择！";
  struct Case {
    const char* command;
    const char* said;
  };
  const Case cases[] = {{"fast-edit", paidMeanwhile},
                        {"fast-delete", paidMeanwhile},
                        {"bill-delete", paidMeanwhile},
                        {"month-compute", paidMeanwhile},
                        {"month-delete", paidMeanwhile}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    exec(u8("delete from 收费汇总表"));
    exec(u8("delete from 收费明细表"));
    billMonths({billHouse("H1")}, 2005, 1, 2005, 3);
    for (const QString& f : QDir(work_->path()).entryList({u8("read"), u8("paid"), u8("result-*")})) QFile::remove(work_->file(f));
    auto seat = StartSeat(u8("StaleRowsWindowsChild.*"), {{u8(kStaleRowsFolder), work_->path()}, {u8("STALE_ROWS_COMMAND"), u8(c.command)}});
    ASSERT_TRUE(WaitForMark(work_->path(), u8("read"), 60000));
    payJanuary();
    LeaveMark(work_->path(), u8("paid"));
    const QStringList said = SeatResult(*seat, work_->path(), u8("seat"));
    EXPECT_TRUE(said.contains(u8(c.said))) << said.join(u8(" / ")).toStdString();
    // The January row is still there, paid, at the amount the payment took.
    EXPECT_EQ(stored(u8("select 缴费状态 || '/' || 收费金额 || '/' || 单价 from 收费明细表 where 月份='1'")), u8("现金/100/100"));
    EXPECT_EQ(storedMoney(u8("select sum(实收金额) from 收费汇总表")), money("100"));
    EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 3);
  }
}

// A delete of a list's rows: a row changed since the list read it only where the check of the
// list's rows does not look (its 单价, the amount as read) still refuses the whole delete with
// the data layer's text; a row the database itself will not let go stays, the other rows go,
// and the operator reads what the database said.
TEST_F(StaleRowsWindowsTest, ADeleteOfListedRowsIsWholeUnlessTheDatabaseKeepsARow) {
  const struct {
    const char* name;
    const char* meanwhile;  // what happens after the list was read
    const char* said;       // what the refusal contains
    const char* left;       // the months left afterwards
  } cases[] = {
      {"price changed", "update 收费明细表 set 单价=50, 面积或数量=2 where 月份='3'", kRowChangedMessage, "1,2,3"},
      {"row kept", "create trigger keep before delete on 收费明细表 when old.月份='2' begin select raise(abort, 'kept'); end",
       "kept", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("drop trigger if exists keep"));
    exec(u8("delete from 收费明细表"));
    billMonths({billHouse("H1")}, 2005, 1, 2005, 3);
    TADOQuery bills;
    bills.SetConnection(db());
    bills.SQL.Add(u8("select * from 收费明细表 order by 月份"));
    bills.Open();
    QList<QByteArray> rows;
    for (bills.First(); !bills.Eof(); bills.Next()) rows << bills.GetBookmark();
    exec(u8(c.meanwhile));
    const QString said = DeleteShownUnpaidBills(&bills, rows, nullptr);
    EXPECT_TRUE(said.contains(u8(c.said))) << said.toStdString();
    EXPECT_EQ(stored(u8("select group_concat(月份, ',') from (select 月份 from 收费明细表 order by 月份)")), u8(c.left));
    EXPECT_FALSE(db()->InTransaction());
  }
}

}  // namespace
