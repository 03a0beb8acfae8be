// The house charge standards window: assigning items to the marked houses, keeping existing
// standards, and saving one standard's basis and amount by its formula.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>

#include "billing/houseitem.h"
#include "billing/houseitem_list.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeimingxi.h"
#include "grid/DBGridEh.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

class StandardsWindowTest : public WithWindow<BillingTest, TForm_houseitem> {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    for (const char* h : {"H1", "H2", "H3"}) addHouse(u8(h), u8("业主") + u8(h));
    addItem(u8("卫生费"), ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", "30");
    addItem(u8("物业费"), ChargeFormula::Area, "1.5", "使用面积");
    addItem(u8("电费"), ChargeFormula::Meter, "0.6");
    addItem(u8("旧费"), ChargeFormula::Quantity, "9", "", "是");
    form_ = std::make_unique<TForm_houseitem>();
    form_->Prepare();
  }
  void markAll() {
    for (form_->q_houseinfo->First(); !form_->q_houseinfo->Eof(); form_->q_houseinfo->Next())
      form_->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  }
};

}  // namespace

TEST_F(StandardsWindowTest, AssignsAllActiveItemsToMarkedHousesKeepingExistingOnes) {
  // The item list: "全部收费项目" first, stopped items left out.
  QStringList items;
  for (int i = 0; i < form_->ComboBox1->count(); ++i) items << form_->ComboBox1->itemText(i);
  EXPECT_EQ(items, (QStringList{kAllChargeItems, u8("卫生费"), u8("物业费"), u8("电费")}));

  AssignChargeItems(db(), {{u8("0001"), u8("H3")}}, u8("卫生费"), CurrentOperatorName);
  exec(u8("update 房屋收费项目 set 单价=ccur(25), 金额=ccur(25) where 房屋代码='H3'"));
  form_->q_houseinfo->Close();
  form_->q_houseinfo->Open();
  ScriptedUi ui;
  // Nothing marked: nothing added, still "增加完毕！".
  form_->ComboBox1->setCurrentIndex(0);
  form_->bitbtn_additemClick();
  EXPECT_EQ(ui.lastMessage().text, u8("增加完毕！"));
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目")), 1);

  markAll();
  form_->bitbtn_additemClick();
  EXPECT_EQ(ui.lastMessage().text, u8("增加完毕！"));
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目")), 9);
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 收费名称='旧费'")), 0);
  EXPECT_EQ(storedMoney(u8("select 单价 from 房屋收费项目 where 房屋代码='H3' and 收费名称='卫生费'")), money("25"));
  EXPECT_EQ(storedMoney(u8("select 单价 from 房屋收费项目 where 房屋代码='H1' and 收费名称='卫生费'")), money("30"));
  EXPECT_EQ(storedMoney(u8("select 金额 from 房屋收费项目 where 房屋代码='H1' and 收费名称='物业费'")), money("120.375"));
  EXPECT_EQ(stored(u8("select 业主名称 from 房屋收费项目 where 房屋代码='H2' and 收费名称='电费'")), u8("业主H2"));
  // The marks are cleared afterwards.
  EXPECT_EQ(form_->DBGridEh1->MarkedRows()->BookmarkCount(), 0);
}

TEST_F(StandardsWindowTest, RefusalsChangeNothing) {
  ScriptedUi ui;
  form_->ComboBox1->setCurrentIndex(-1);
  markAll();
  form_->bitbtn_additemClick();
  EXPECT_EQ(ui.lastMessage().text, u8("没有选择收费项目，请选择！"));
  RightFlags.set(u8("编辑权"), false);
  form_->ComboBox1->setCurrentIndex(0);
  form_->bitbtn_additemClick();
  EXPECT_EQ(ui.lastMessage().text, u8("您没有编辑权限，不能进行操作！"));
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目")), 0);
}

TEST_F(StandardsWindowTest, SavingAStandardAppliesItsFormula) {
  AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  form_->Edit1->setText(u8("H1"));
  form_->bitbtn_seekClick();
  TADOQuery* t = form_->t_houseitem;
  ASSERT_EQ(t->RecordCount(), 3);
  struct Case {
    const char* item;
    const char* price;
    const char* basis;
    const char* storedBasis;
    const char* amount;
  };
  const Case cases[] = {{"电费", "0.8", "55", "0", "0"},          // a meter standard keeps basis 0
                        {"卫生费", "35", "4", "1", "35"},           // direct input counts 1
                        {"物业费", "0.1", "0.2", "0.2", "0.02"}};  // exact product
  ScriptedUi ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(t->Locate(u8("收费名称"), Variant(u8(c.item))));
    t->Edit();
    t->FieldByName(u8("单价"))->SetAsMoney(money(c.price));
    t->FieldByName(u8("预付金额"))->SetAsMoney(money(c.basis));
    form_->SaveChargeStandard();
    EXPECT_EQ(ui.lastMessage().text, u8("存盘完毕！"));
    const QString where = u8(" from 房屋收费项目 where 房屋代码='H1' and 收费名称='") + u8(c.item) + u8("'");
    EXPECT_EQ(storedMoney(u8("select 预付金额") + where), money(c.storedBasis));
    EXPECT_EQ(storedMoney(u8("select 金额") + where), money(c.amount));
  }
}

// The search lists of buildings and house types open empty, so 查找 with nothing typed lists
// every house; a building chosen in the list narrows it.
TEST_F(StandardsWindowTest, SearchListsOpenEmpty) {
  exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '默认小区', 'A', 'A栋'), "
          "('0001', '默认小区', 'B', 'B栋')"));
  exec(u8("insert into 房型信息 (代码, 名称) values ('001', '两室一厅')"));
  exec(u8("update 房屋资料 set 楼宇代码='B', 楼宇名称='B栋' where 房屋代码='H3'"));
  form_->Prepare();
  EXPECT_EQ(form_->ComboBox2->count(), 2);
  EXPECT_EQ(form_->ComboBox3->count(), 1);
  EXPECT_EQ(form_->ComboBox2->currentText(), QString());
  EXPECT_EQ(form_->ComboBox3->currentText(), QString());
  ScriptedUi ui;
  form_->bitbtn_seekClick();
  EXPECT_EQ(form_->q_houseinfo->RecordCount(), 3);
  form_->ComboBox2->setCurrentIndex(1);
  form_->bitbtn_seekClick();
  EXPECT_EQ(form_->q_houseinfo->RecordCount(), 1);
  EXPECT_TRUE(ui.messages().isEmpty());
}

namespace {

// A building name and a house type kept in several spellings (another tool's blanks around them,
// the other letter case, a second estate) are offered once each, as they read, by every search box
// of a list of houses; chosen, the name finds the houses of every spelling: those a query here
// counts, comparing the names as they read.
TEST_F(StandardsWindowTest, ANameKeptInSeveralSpellingsIsOfferedOnceAndFindsEveryHouse) {
  writeAsAnotherTool();
  exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('0002', '西区')"));
  exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '默认小区', 'A', 'A栋'), "
          "('0001', '默认小区', 'A2', ' A栋　'), ('0002', '西区', 'A', 'a栋'), ('0001', '默认小区', 'B', 'B栋')"));
  exec(u8("insert into 房型信息 (代码, 名称) values ('001', '两室一厅'), ('002', ' 两室一厅')"));
  exec(u8("update 房屋资料 set 楼宇名称=' A栋　', 房型=' 两室一厅' where 房屋代码='H2'"));
  exec(u8("update 房屋资料 set 楼宇代码='B', 楼宇名称='B栋' where 房屋代码='H3'"));
  exec(u8("update 房屋资料 set 房型='两室一厅' where 房屋代码='H1'"));
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 房型) values "
          "('0002', '西区', 'A', 'a栋', 'H4', '业主H4', '两室一厅 ')"));
  const auto housesKeeping = [&](const char* field, const char* name) {
    return FieldsIn(db(), u8("select 房屋代码 from 房屋资料 where trim(%1, ' '||char(12288)) = '%2' collate nocase")
                              .arg(u8(field), u8(name)))
        .size();
  };
  ASSERT_EQ(housesKeeping("楼宇名称", "A栋"), 3);
  ASSERT_EQ(housesKeeping("房型", "两室一厅"), 3);
  const auto offered = [](QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
      if (!box->itemText(i).isEmpty()) items << box->itemText(i);
    return items;
  };
  ScriptedUi ui;
  {
    SCOPED_TRACE("charge standards");
    form_->Prepare();
    EXPECT_EQ(offered(form_->ComboBox2), (QStringList{u8("A栋"), u8("B栋")}));
    EXPECT_EQ(offered(form_->ComboBox3), QStringList{u8("两室一厅")});
    form_->ComboBox2->setCurrentText(u8("A栋"));
    form_->bitbtn_seekClick();
    EXPECT_EQ(form_->q_houseinfo->RecordCount(), housesKeeping("楼宇名称", "A栋"));
    form_->ComboBox2->setCurrentText(QString());
    form_->ComboBox3->setCurrentText(u8("两室一厅"));
    form_->bitbtn_seekClick();
    EXPECT_EQ(form_->q_houseinfo->RecordCount(), housesKeeping("房型", "两室一厅"));
  }
  {
    SCOPED_TRACE("bill details");
    TForm_jiaofeimingxi w;
    w.Prepare();
    w.FormActivate();
    EXPECT_EQ(offered(w.DBComboBoxEh3), (QStringList{u8("A栋"), u8("B栋")}));
    w.DBComboBoxEh3->setCurrentText(u8("A栋"));
    w.SpeedButton1Click();
    EXPECT_EQ(w.q_houseinfo->RecordCount(), housesKeeping("楼宇名称", "A栋"));
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}

}  // namespace

// Whether an item is still charged, by the one rule every list of items reads: only "是" stops it.
// An item another tool kept with nothing chosen (Null, empty) or another word is charged, as the
// item window shows and saves it ("否"): the standards window's item box, the standards list's and
// the assignment of 全部收费项目 offer the same items, each with it.
TEST_F(StandardsWindowTest, EveryListOffersTheItemsStillChargedByOneRule) {
  addItem(u8("空费"), ChargeFormula::Quantity, "2");
  exec(u8("update 收费项目 set 停止收费 = null where 收费名称 = '空费'"));
  // The file's check takes only the program's words (or Null): the other two came from a tool
  // that knew nothing of it, before the start that brings them into form.
  WriteAsAnotherTool(db(), [&] {
    addItem(u8("白费"), ChargeFormula::Quantity, "3", "", "");
    addItem(u8("暂费"), ChargeFormula::Quantity, "4", "", "暂停");
  });
  const QStringList charged{u8("卫生费"), u8("物业费"), u8("电费"), u8("空费"), u8("白费"), u8("暂费")};
  // Which items a box offers, in the order of the names (the boxes list items by name), after
  // the entries of its own it starts with.
  const auto itemsOf = [](const QComboBox* box, int ownEntries) {
    QStringList items;
    for (int i = ownEntries; i < box->count(); ++i) items << box->itemText(i);
    return items;
  };
  QStringList byName = charged;
  std::sort(byName.begin(), byName.end());
  TForm_houseitem window;
  window.Prepare();
  ASSERT_GT(window.ComboBox1->count(), 0);
  EXPECT_EQ(window.ComboBox1->itemText(0), kAllChargeItems);
  EXPECT_EQ(itemsOf(window.ComboBox1, 1), byName);
  TForm_houseitem_list list;
  list.Prepare();
  EXPECT_EQ(itemsOf(list.ComboBox1, 0), byName);
  EXPECT_EQ(AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, kAllChargeItems, CurrentOperatorName), int(charged.size()));
  QStringList assigned;
  for (const QString& item : charged)
    if (count(u8("select count(*) from 房屋收费项目 where 房屋代码 = 'H1' and 收费名称 = ") + SqlQuote::Text(item)) == 1) assigned << item;
  EXPECT_EQ(assigned, charged);
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 收费名称 = '旧费'")), 0);
}

// An estate's own item prices its houses before an item of the same name kept without an
// estate, and a house kept without an estate is priced by the items kept without one first:
// when that first item of the name is stopped, the house is not given the item at all, never
// the other row's price in its place. By every form of 停止收费 the office meets.
TEST_F(StandardsWindowTest, AStoppedItemOfTheHousesOwnIsNotReplacedByAnotherOfItsName) {
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 使用面积) values "
          "('0002', '二区', 'A', 'A栋', 'H1', '钱七', 80), ('', '', 'A', 'A栋', 'H9', '孙八', 80)"));
  const struct {
    const char* estate;     // of the house H1 or H9 ('' for H9, kept without an estate)
    const char* own;        // 停止收费 of the estate's own 水费 ('-': the estate keeps none), SQL
    const char* elsewhere;  // 停止收费 of the other 水费: kept without an estate, or 0001's for H9
    const char* price;      // of the standard given, or "" for none
  } cases[] = {
      {"0001", "'是'", "'否'", ""},      {"0001", "'否'", "'是'", "10"}, {"0001", "null", "'是'", "10"},
      {"0001", "''", "'否'", "10"},      {"0002", "-", "'否'", "20"},     {"0002", "-", "'是'", ""},
      {"", "'是'", "'否'", ""},          {"", "'否'", "'是'", "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.estate) + " " + c.own + " " + c.elsewhere);
    exec(u8("delete from 房屋收费项目; delete from 收费项目 where 收费名称 = '水费'"));
    // H9's own items are those kept without an estate: its other 水费 is 0001's.
    const bool none = c.estate[0] == 0;
    const QString ownEstate = none ? u8("''") : u8("'") + u8(c.estate) + u8("'");
    const QString otherEstate = none ? u8("'0001'") : u8("''");
    // '' as another tool leaves it, past the file's check.
    WriteAsAnotherTool(db(), [&] {
      if (std::string(c.own) != "-")
        exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费) values (%1, '水费', 10, '单价*数量', %2)")
                 .arg(ownEstate, u8(c.own)));
      exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费) values (%1, '水费', 20, '单价*数量', %2)")
               .arg(otherEstate, u8(c.elsewhere)));
    });
    const EstateHouseKey house{u8(c.estate), none ? u8("H9") : u8("H1")};
    for (const QString& chosen : {QString(kAllChargeItems), u8("水费")}) {
      exec(u8("delete from 房屋收费项目"));
      AssignChargeItems(db(), {house}, chosen, CurrentOperatorName);
      EXPECT_EQ(stored(u8("select group_concat(单价) from 房屋收费项目 where 收费名称 = '水费'")), u8(c.price)) << chosen.toStdString();
    }
  }
}
