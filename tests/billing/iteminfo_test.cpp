// The charge-item window: the save checks in their order, what the save normalises, the
// add question, the delete guard, and the main window's charging commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "billing/chargecommands.h"
#include "billing/houseitem.h"
#include "billing/houseitem_list.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "grid/DBCtrlsEh.h"
#include "shell/mainform.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

// Fixture for the charge-item window, opened on 收费项目 ordered by name; the base SetUp runs first so
// the database exists before the window's query opens.
class ItemWindowTest : public WithWindow<BillingTest, TForm_iteminfo> {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    form_ = std::make_unique<TForm_iteminfo>();
    OpenOrdered(form_->q_iteminfo, u8("select * from 收费项目"), u8("order by 收费名称"));
  }
  struct Fields {
    const char* name;
    const char* formula;
    const char* area;
    const char* kind;
    const char* amount;  // "" for none
  };
  // Writes one new item into the current row of q_iteminfo, so the row must already be in add or
  // edit mode. The price is always 1.5. An empty amount clears 金额 to Null rather than writing 0,
  // so the "same amount empty" case checks Null and the "0" case checks a zero amount.
  void fill(const Fields& f) {
    TADOQuery* q = form_->q_iteminfo;
    q->FieldByName(u8("收费名称"))->SetAsString(u8(f.name));
    q->FieldByName(u8("单价"))->SetAsMoney(money("1.5"));
    q->FieldByName(u8("计算公式"))->SetAsString(u8(f.formula));
    q->FieldByName(u8("收费面积"))->SetAsString(u8(f.area));
    q->FieldByName(u8("收费类别"))->SetAsString(u8(f.kind));
    if (*f.amount) q->FieldByName(u8("金额"))->SetAsMoney(money(f.amount));
    else q->FieldByName(u8("金额"))->Clear();
  }
};

}  // namespace

// The existing 卫生费 is what the "duplicate name" case collides with.
TEST_F(ItemWindowTest, SaveChecksAndNormalisation) {
  addItem(u8("卫生费"), ChargeFormula::Direct, "10");
  struct Case {
    const char* label;
    Fields fields;
    const char* message;  // the refusal; "" when saved
    const char* storedFormula = "";
    const char* storedArea = "";
    const char* storedKind = "";
  };
  // Each refusal case passes the checks before its own, e.g. "no formula" has a name, so its
  // message shows the order the save checks run in. Among saved rows, the kind 业主收费金额相同 replaces
  // the formula with 直接输入金额 and clears the area, and an empty kind is stored as 业主收费金额不同.
  const Case cases[] = {
      {"no name", {" ", "单价*数量", "", "", ""}, "收费名称不能为空,请重新输入!"},
      {"no formula", {"水费", "", "", "", ""}, "计算公式不能为空,请重新输入!"},
      {"area formula without area", {"水费", "单价*面积", "", "", ""}, "计算公式等于单价*面积时,请选择正确的收费面积!"},
      {"area formula with an unknown area", {"水费", "单价*面积", "车库面积", "", ""},
       "计算公式等于单价*面积时,请选择正确的收费面积!"},
      {"same amount with 0", {"水费", "单价*数量", "", "业主收费金额相同", "0"}, "收费类别等于业主收费金额相同时,请输入收费金额!"},
      {"same amount empty", {"水费", "单价*数量", "", "业主收费金额相同", ""}, "收费类别等于业主收费金额相同时,请输入收费金额!"},
      {"duplicate name", {"卫生费", "单价*数量", "", "", ""}, "收费名称重复,请重新输入!"},
      {"same amount forces direct input", {"物业费", "单价*面积", "房屋面积", "业主收费金额相同", "30"}, "", "直接输入金额",
       "", "业主收费金额相同"},
      {"defaults for stop and kind", {"电梯费", "单价*数量", "", "", ""}, "", "单价*数量", "", "业主收费金额不同"},
      {"second area name accepted", {"车位费", "单价*面积", "其它面积二", "业主收费金额不同", ""}, "", "单价*面积", "其它面积二",
       "业主收费金额不同"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedUi ui;
    form_->bitbtn_addClick();
    ASSERT_TRUE(form_->IsAdding());
    fill(c.fields);
    ui.answerMessage(mrYes);  // 记录保存后收费名称不能再修改
    form_->bitbtn_saveClick();
    // The add question comes first even for rows that are then refused, so the field checks run
    // only after the yes.
    EXPECT_EQ(ui.messages().front().text, u8("记录保存后收费名称不能再修改，确实要保存记录吗？"));
    // A refused row leaves the window adding; cancelling it lets the next case start with a fresh
    // add.
    if (*c.message) {
      EXPECT_EQ(ui.lastMessage().text, u8(c.message));
      EXPECT_TRUE(form_->IsAdding());
      form_->bitbtn_cancelClick();
      continue;
    }
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！!"));
    EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Information);
    EXPECT_FALSE(form_->IsEditing());
    const QString where = u8(" from 收费项目 where 收费名称=") + SqlQuote::Text(u8(c.fields.name));
    EXPECT_EQ(stored(u8("select 计算公式") + where), u8(c.storedFormula));
    EXPECT_EQ(stored(u8("select ifnull(收费面积,'')") + where), u8(c.storedArea));
    EXPECT_EQ(stored(u8("select 收费类别") + where), u8(c.storedKind));
    // The save fills in 停止收费 and 操作人员 although fill sets neither.
    EXPECT_EQ(stored(u8("select 停止收费") + where), u8("否"));
    EXPECT_EQ(stored(u8("select 操作人员") + where), u8("收银员甲"));
  }
  // No to the add question keeps the row being added.
  ScriptedUi ui;
  form_->bitbtn_addClick();
  fill({"排污费", "单价*数量", "", "", ""});
  // No stops the save before any check, so the row is still being added, and cancelling it writes
  // nothing.
  ui.answerMessage(mrNo);
  form_->bitbtn_saveClick();
  EXPECT_TRUE(form_->IsAdding());
  form_->bitbtn_cancelClick();
  EXPECT_EQ(count(u8("select count(*) from 收费项目 where 收费名称='排污费'")), 0);
}

// The kind another hand kept is read alike by the window (its 金额 shown) and by the standards
// given to houses (the 金额, else the 单价), and kept by a save as that reading.
TEST_F(ItemWindowTest, AKeptKindIsReadAlikeByTheWindowAndTheStandards) {
  // Only the exact spelling 业主收费金额相同 counts as one fixed amount. A copy with a trailing blank or a
  // full-width leading blank, or an empty kind, reads as 业主收费金额不同, so the house standard takes 单价
  // 3 instead of 金额 50.
  addHouse(u8("H1"), u8("张三"));
  const struct {
    const char* kind;
    bool sameAmount;
    const char* saved;  // the kind after the window's 修改 and 保存
  } cases[] = {
      {"业主收费金额相同", true, "业主收费金额相同"},
      {"业主收费金额相同 ", false, "业主收费金额不同"},
      {"\u3000业主收费金额相同", false, "业主收费金额不同"},
      {"业主收费金额不同", false, "业主收费金额不同"},
      {"", false, "业主收费金额不同"},
  };
  // The kinds with blanks are another tool's, past the file's checks (a start trims them).
  writeAsAnotherTool();
  // Numbers the item names so each case inserts a distinct name and never hits the duplicate
  // check.
  int n = 0;
  for (const auto& c : cases) {
    const QString kind = u8(c.kind);
    SCOPED_TRACE(kind.toStdString());
    const QString name = u8("项目") + QString::number(++n);
    exec(u8("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values (") + SqlQuote::Text(name) +
         u8(", 3, '直接输入金额', '', '否', ") + SqlQuote::Text(kind) + u8(", 50)"));
    AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, name, CurrentOperatorName);
    const Money standard = storedMoney(u8("select 单价 from 房屋收费项目 where 收费名称=") + SqlQuote::Text(name));
    EXPECT_EQ(standard, money(c.sameAmount ? "50" : "3"));
    // Reopens the query so the window sees the row inserted behind its back by exec.
    form_->q_iteminfo->Close();
    form_->q_iteminfo->Open();
    ASSERT_TRUE(form_->q_iteminfo->Locate(u8("收费名称"), Variant(name)));
    form_->UpdateAmountEditor();
    // The amount label shows exactly when the standard took the 50 amount, so the window and the
    // standards read the kind the same way.
    EXPECT_EQ(!form_->Label_amount->isHidden(), standard == money("50"));
    ScriptedUi ui;
    form_->bitbtn_editClick();
    ASSERT_TRUE(form_->IsEditing());
    EXPECT_EQ(!form_->Label_amount->isHidden(), standard == money("50"));
    // Changes 收费说明 so the save has something to write, since an unchanged save does nothing (see
    // the last test).
    form_->q_iteminfo->Edit();
    form_->q_iteminfo->FieldByName(u8("收费说明"))->SetAsString(u8("改"));
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！!"));
    EXPECT_EQ(stored(u8("select 收费类别 from 收费项目 where 收费名称=") + SqlQuote::Text(name)), u8(c.saved));
  }
}

// 物业费 is named by a house standard; 旧费用 only by an old bill row in 收费明细表, which does not count as
// use.
TEST_F(ItemWindowTest, DeleteRefusedWhileAHouseStandardNamesTheItem) {
  addHouse(u8("H1"), u8("张三"));
  addItem(u8("物业费"), ChargeFormula::Area, "1.5", "房屋面积");
  addItem(u8("旧费用"), ChargeFormula::Direct, "5");
  AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, u8("物业费"), CurrentOperatorName);
  exec(u8("insert into 收费明细表 (收费名称, 房屋代码, 年度, 月份, 缴费状态) values ('旧费用', 'H1', '2005', '1', '现金')"));
  form_->q_iteminfo->Close();
  form_->q_iteminfo->Open();
  {
    ScriptedUi ui;
    RightFlags.set(u8("删除权"), false);
    ASSERT_TRUE(form_->q_iteminfo->Locate(u8("收费名称"), Variant(u8("物业费"))));
    form_->bitbtn_deleteClick();
    // Without the right, the used item still gets only the "already used" refusal, so the usage
    // check runs before the right check.
    EXPECT_EQ(ui.messageTexts(), QStringList{u8("抱歉，该收费项目已经使用了，不能删除！")});
    // Without the right an unused item is refused by the right check.
    ASSERT_TRUE(form_->q_iteminfo->Locate(u8("收费名称"), Variant(u8("旧费用"))));
    form_->bitbtn_deleteClick();
    EXPECT_EQ(ui.lastMessage().text, u8("您没有删除权限，不能进行操作！"));
  }
  RightFlags.set(u8("删除权"), true);
  {
    // Another seat gives the item to a house while the question stands: the rule is asked
    // again with the delete, and the item stays.
    ScriptedUi ui;
    // Runs while the confirmation question is open: a separate connection gives 旧费用 to house H9,
    // so the check made before the question is stale and only a second check at delete time
    // refuses.
    ui.whileAsked = [] {
      TADOConnection other;
      other.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
      other.Open();
      other.Execute(u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称) values ('0001', 'H9', '旧费用')"));
    };
    ui.answerMessage(mrYes);
    form_->bitbtn_deleteClick();
    EXPECT_EQ(ui.lastMessage().text, u8("抱歉，该收费项目已经使用了，不能删除！"));
    EXPECT_EQ(count(u8("select count(*) from 收费项目")), 2);
    // Removes H9's standard so the final delete below finds 旧费用 unused.
    exec(u8("delete from 房屋收费项目 where 房屋代码='H9'"));
  }
  ScriptedUi ui;
  ui.answerMessage(mrYes);
  form_->bitbtn_deleteClick();  // only old bill rows name it
  // The last message is the question itself, so a successful delete adds no message of its own.
  EXPECT_EQ(ui.lastMessage().text, u8("要删除当前记录吗? "));
  EXPECT_EQ(count(u8("select count(*) from 收费项目")), 1);
}

// For each menu command, it first checks that a missing right gives exactly one refusal naming it.
// It then checks that with the right the command opens exactly one modal window, found by object
// name, which is rejected at once so the test goes on.
TEST_F(ItemWindowTest, MainWindowOpensTheChargingWindows) {
  RegisterChargingCommands();
  TForm_main main;
  struct Case {
    const char* command;
    const char* right;
    const char* window;
    const char* refusal;  // names the right and, where it is another's, the command
  };
  const Case cases[] = {
      {"N12", "收费项目设置", "Form_iteminfo", "您没有收费项目设置的使用权限"},
      {"N11", "房屋收费项目设置", "Form_houseitem", "您没有房屋收费项目设置的使用权限，不能使用设置业主收费项目及标准"},
      {"N115", "房屋收费项目设置", "Form_houseitem_list", "您没有房屋收费项目设置的使用权限，不能使用业主收费项目及标准明细表"},
      {"N22", "业主应缴费用管理", "Form_jiaofeidan_duoyue", "您没有业主应缴费用管理的使用权限"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    QAction* action = main.MainMenu1->findChild<QAction*>(QString::fromLatin1(c.command));
    ASSERT_NE(action, nullptr);
    {
      ScriptedUi ui;
      RightFlags.set(u8(c.right), false);
      action->trigger();
      EXPECT_EQ(ui.messageTexts(), QStringList{u8(c.refusal)});
    }
    ScriptedUi ui;
    RightFlags.set(u8(c.right), true);
    ui.onModal([](QDialog* d) { d->reject(); });
    action->trigger();
    EXPECT_EQ(ui.modalWindows(), QStringList{u8(c.window)});
  }
  // Once the 多月 bill window is closed, the global pointer to it is null again.
  EXPECT_EQ(Form_jiaofeidan_duoyue, nullptr);
}

TEST_F(ItemWindowTest, EditKeepsTheNameAndAnUnchangedSaveSaysNothing) {
  addItem(u8("物业费"), ChargeFormula::Area, "1.5", "房屋面积");
  form_->q_iteminfo->Close();
  form_->q_iteminfo->Open();
  ScriptedUi ui;
  form_->bitbtn_editClick();
  EXPECT_TRUE(form_->IsEditing());
  EXPECT_FALSE(form_->IsAdding());
  // The name field is read-only while editing, which keeps a saved name from changing.
  EXPECT_TRUE(form_->DBEdit1->ReadOnly());
  form_->bitbtn_saveClick();
  // An unchanged save shows no message and stays in edit mode.
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(form_->IsEditing());
  // A changed price saves without the add question and without a uniqueness refusal.
  form_->q_iteminfo->FieldByName(u8("单价"))->SetAsMoney(money("1.75"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.messageTexts(), QStringList{u8("保存完毕！!")});
  EXPECT_EQ(storedMoney(u8("select 单价 from 收费项目")), money("1.75"));
  // The 金额 editor shows only for items of one fixed amount.
  EXPECT_FALSE(form_->DBEdit3->Visible());
  form_->bitbtn_editClick();
  // Choosing the fixed-amount kind shows the amount editor at once, and cancelling hides it again.
  form_->DBComboBoxEh6->setText(u8("业主收费金额相同"));
  EXPECT_TRUE(form_->DBEdit3->Visible());
  EXPECT_FALSE(form_->DBEdit3->ReadOnly());
  form_->bitbtn_cancelClick();
  EXPECT_FALSE(form_->DBEdit3->Visible());
}
