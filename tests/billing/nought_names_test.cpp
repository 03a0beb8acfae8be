// Names another tool wrote with a nought byte (U+0000) in them: the work that would copy such a
// name into other rows leaves that name out and tells the clerk which table and row hold it; the
// rest of the work is done.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "billing/houseitem.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_month.h"
#include "grid/DBGridEh.h"
#include "platform/data/upgrade.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

// Houses H1 and H2 with the items 物业费 and 水费 (100.00 a month each); another tool then wrote
// the name of 水费 with a nought byte after it, in the item and in both houses' standards, and
// the start left the name as stored (listed to the administrator).
class NoughtNamesTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"), 80, "0");
    addHouse(u8("H2"), u8("李四"), 60, "0");
    addFixedItems({{"物业费", "100"}, {"水费", "100"}}, {"H1", "H2"});
    writtenByAnotherTool(u8("update 收费项目 set 收费名称 = '水费' || char(0) where 收费名称 = '水费';"
                            "update 房屋收费项目 set 收费名称 = '水费' || char(0) where 收费名称 = '水费';"));
  }
  int count(const QString& sql) { return FirstValueIn(db(), sql).toInt(); }
  qint64 rowOf(const QString& sql) { return FirstValueIn(db(), sql).toLongLong(); }
  const QString kLeftOut = u8("这个收费项目没有生成收费记录，其他项目照常生成。");
};

TEST_F(NoughtNamesTest, TheNameStaysAsStoredAndIsReadWhole) {
  EXPECT_EQ(count(u8("select count(*) from 收费项目 where 收费名称 = '水费' || char(0)")), 1);
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 收费名称 = '水费' || char(0)")), 2);
  EXPECT_TRUE(HoldsNoughtByte(FirstValueIn(db(), u8("select 收费名称 from 收费项目 where instr(收费名称, x'00') > 0"))));
  EXPECT_EQ(ShownWithNoughtBytes(u8("水费") + QChar(0)), u8("水费\\0"));
  EXPECT_FALSE(HoldsNoughtByte(u8("水费 ")));
}

// Every generation of bills: the other item's rows are written, the item with the nought byte
// gets none, and the clerk reads the table and the row that hold its name.
TEST_F(NoughtNamesTest, BillGenerationLeavesTheNameOutNamingItsRow) {
  const qint64 item = rowOf(u8("select rowid from 收费项目 where instr(收费名称, x'00') > 0"));
  const BillGeneration run =
      GenerateBills(db(), {billHouse("H1", "张三"), billHouse("H2", "李四")}, QString(), BillMonthsBetween(2015, 1, 2015, 2),
                    CurrentOperatorName, Now());
  EXPECT_EQ(run.appended, 4);
  EXPECT_EQ(run.refusedItems, QStringList{NoughtByteRefusal(u8("收费项目"), item, u8("收费名称"), u8("水费") + QChar(0), kLeftOut)});
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 收费名称 = '物业费'")), 4);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 收费名称 <> '物业费'")), 0);

  // The single month of one house, from the house's standards.
  TADOQuery houses;
  houses.SetConnection(db());
  houses.SQL.Add(u8("select * from 房屋资料 where 房屋代码 = 'H1'"));
  houses.Open();
  const qint64 standard = rowOf(u8("select rowid from 房屋收费项目 where 房屋代码 = 'H1' and instr(收费名称, x'00') > 0"));
  const MonthBillsResult month = GenerateHouseMonthBills(&houses, 2015, 3);
  EXPECT_EQ(month.appended, 1);
  EXPECT_EQ(month.refusedItems,
            QStringList{NoughtByteRefusal(u8("房屋收费项目"), standard, u8("收费名称"), u8("水费") + QChar(0), kLeftOut)});
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码 = 'H1' and 月份 = '3'")), 1);
  EXPECT_EQ(NoughtByteRefusal(u8("收费项目"), 7, u8("收费名称"), u8("水费") + QChar(0), kLeftOut),
            u8("收费项目 第 7 行的收费名称“水费\\0”含有零字节（U+0000，是别的程序写入的），这个收费项目没有生成收费记录，其他项目照常生成。"
               "请系统管理员先在这一行改正它（启动时已列出）。"));
}

// A charge standard whose 计算公式 or 收费面积 another tool wrote with a nought byte: each
// generation leaves that house's item out naming the standard's row and column, never failing
// the whole run on a text the file cannot take; the other house and items are billed.
TEST_F(NoughtNamesTest, BillGenerationLeavesAStandardsTextOutNamingItsRow) {
  for (const char* column : {"计算公式", "收费面积"}) {
    SCOPED_TRACE(column);
    exec(u8("delete from 收费明细表"));
    const QString held = u8("单价*") + QChar(0) + u8("面积");
    writtenByAnotherTool(u8("update 房屋收费项目 set 计算公式 = null, 收费面积 = null;"
                            "update 房屋收费项目 set ") + u8(column) + u8(" = '单价*' || char(0) || '面积' "
                            "where 房屋代码 = 'H1' and 收费名称 = '物业费';"));
    const qint64 standard = rowOf(u8("select rowid from 房屋收费项目 where 房屋代码 = 'H1' and 收费名称 = '物业费'"));
    const QString told = NoughtByteRefusal(u8("房屋收费项目"), standard, u8(column), held, kLeftOut);
    const BillGeneration run = GenerateBills(db(), {billHouse("H1", "张三"), billHouse("H2", "李四")}, u8("物业费"),
                                             BillMonthsBetween(2015, 1, 2015, 2), CurrentOperatorName, Now());
    EXPECT_EQ(run.appended, 2);
    EXPECT_EQ(run.refusedItems, QStringList{told});
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码 = 'H2' and 收费名称 = '物业费'")), 2);
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码 = 'H1'")), 0);

    TADOQuery houses;
    houses.SetConnection(db());
    houses.SQL.Add(u8("select * from 房屋资料 where 房屋代码 = 'H1'"));
    houses.Open();
    const MonthBillsResult month = GenerateHouseMonthBills(&houses, 2015, 3);
    EXPECT_EQ(month.appended, 0);
    EXPECT_TRUE(month.refusedItems.contains(told)) << month.refusedItems.join(u8(" / ")).toStdString();
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码 = 'H1'")), 0);
  }
}

// 新增项目 of the house items would copy every item's name into the houses' standards: refused
// whole, naming the item's row, nothing written.
TEST_F(NoughtNamesTest, GivingHousesTheItemsIsRefusedNamingTheItemsRow) {
  addHouse(u8("H3"), u8("王五"), 70, "0");
  const qint64 item = rowOf(u8("select rowid from 收费项目 where instr(收费名称, x'00') > 0"));
  QString refused;
  try {
    AssignChargeItems(db(), {EstateHouseKey{u8("0001"), u8("H3")}}, kAllChargeItems, CurrentOperatorName);
  } catch (const Exception& e) {
    refused = e.message();
  }
  EXPECT_EQ(refused, NoughtByteRefusal(u8("收费项目"), item, u8("收费名称"), u8("水费") + QChar(0), u8("没有增加收费项目，没有写入任何数据。")));
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 房屋代码 = 'H3'")), 0);
}

// Every other text a new standard copies, of the item or of the house, refuses the same way,
// naming its row and column, where the file's general word on a text it cannot take was all
// the clerk read.
TEST_F(NoughtNamesTest, GivingHousesTheItemsIsRefusedNamingAnyCopiedTextsRow) {
  const struct {
    const char* table;
    const char* column;
    const char* row;  // the row's condition
  } cases[] = {
      {"收费项目", "计算公式", "收费名称 = '物业费'"}, {"收费项目", "收费说明", "收费名称 = '物业费'"},
      {"收费项目", "收费类别", "收费名称 = '物业费'"}, {"房屋资料", "业主名称", "房屋代码 = 'H3'"},
      {"房屋资料", "楼宇单元", "房屋代码 = 'H3'"},
  };
  addHouse(u8("H3"), u8("王五"), 70, "0");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    const QString where = u8(" where ") + u8(c.row);
    const QString was = FirstValueIn(db(), u8("select ") + u8(c.column) + u8(" from ") + u8(c.table) + where);
    writtenByAnotherTool(u8("update ") + u8(c.table) + u8(" set ") + u8(c.column) + u8(" = '甲' || char(0) || '乙'") + where);
    const qint64 row = rowOf(u8("select rowid from ") + u8(c.table) + where);
    QString refused;
    try {
      AssignChargeItems(db(), {EstateHouseKey{u8("0001"), u8("H3")}}, u8("物业费"), CurrentOperatorName);
    } catch (const Exception& e) {
      refused = e.message();
    }
    EXPECT_EQ(refused, NoughtByteRefusal(u8(c.table), row, u8(c.column), u8("甲") + QChar(0) + u8("乙"),
                                         u8("没有增加收费项目，没有写入任何数据。")));
    EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 房屋代码 = 'H3'")), 0);
    exec(u8("update ") + u8(c.table) + u8(" set ") + u8(c.column) + u8(" = ") + SqlQuote::Text(was) + where);
  }
  // Nothing held: the item is given.
  EXPECT_EQ(AssignChargeItems(db(), {EstateHouseKey{u8("0001"), u8("H3")}}, u8("物业费"), CurrentOperatorName), 1);
}

// A bill row another tool renamed with a nought byte: the bill window lists it; its payment would
// copy the name into the payment's row and is refused, naming the bill's row, nothing written;
// the house's other months are paid as ever.
TEST_F(NoughtNamesTest, APaymentOfABillWhoseNameHoldsANoughtByteIsRefusedNamingTheRow) {
  billMonths({billHouse("H1", "张三")}, 2015, 1, 2015, 2, u8("物业费"));
  writtenByAnotherTool(u8("update 收费明细表 set 收费名称 = '物业费' || char(0) where 房屋代码 = 'H1' and 月份 = '2'"));
  const qint64 bill = rowOf(u8("select rowid from 收费明细表 where instr(收费名称, x'00') > 0"));
  const QString before = FirstValueIn(db(), u8("select group_concat(rowid || hex(收费名称) || 缴费状态, ',') from 收费明细表"));
  for (const char* month : {"2", "1"}) {
    SCOPED_TRACE(month);
    TForm_jiaofeidan_duoyue bills;
    SeekHouses(bills, "H1");
    TADOQuery* t = bills.t_jiaofeidan;
    ASSERT_EQ(t->RecordCount(), 2);
    for (t->First(); !t->Eof(); t->Next())
      if (t->FieldByName(u8("月份"))->AsString() == u8(month)) bills.DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
    ScriptedUi ui;
    bool paid = false;
    // The payment dialog opens only for the month that can be paid.
    if (std::string(month) == "1") ui.onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) {
      TADOQuery* row = Dm1->q_sfhzb;
      row->FieldByName(u8("缴费方式"))->SetAsString(u8("现金"));
      row->FieldByName(u8("现金"))->SetAsMoney(money("100"));
      dialog->CheckBox1->setChecked(false);
      ui.answerMessage(mrYes);
      dialog->PostPayment();
      paid = true;
    });
    bills.PreparePayment();
    if (std::string(month) == "2") {
      EXPECT_FALSE(paid);
      EXPECT_EQ(ui.messageTexts(), QStringList{NoughtByteRefusal(u8("收费明细表"), bill, u8("收费名称"), u8("物业费") + QChar(0),
                                                                   u8("本次缴费没有完成，没有写入任何数据。"))});
      EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
      EXPECT_EQ(FirstValueIn(db(), u8("select group_concat(rowid || hex(收费名称) || 缴费状态, ',') from 收费明细表")), before);
    } else {
      EXPECT_TRUE(paid);
      EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    }
    if (Dm1->q_sfhzb->Active() && Dm1->q_sfhzb->State() != dsBrowse) Dm1->q_sfhzb->Cancel();
  }
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 1);
}

}  // namespace
