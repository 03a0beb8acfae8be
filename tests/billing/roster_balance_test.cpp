// The owner roster: clearing the balance of marked houses (all or none), and the query
// dialog's checks and condition.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>

#include "billing/roster.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "shell/windowparts.h"
#include <QFile>
#include <QLabel>
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

// Fixture of the roster tests: four houses whose stored balances are 12.5, -3, 0 and 7.25, so a
// clear shows a positive, a negative, a zero and a fractional balance each going to zero, and a
// roster window whose query holds them.
class RosterTest : public WithWindow<BillingTest, TForm_housecharge> {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("王一"), 80, "12.5");
    addHouse(u8("H2"), u8("李二"), 80, "-3");
    addHouse(u8("H3"), u8("王三"), 80, "0");
    addHouse(u8("H4"), u8("赵四"), 80, "7.25");
    form_ = std::make_unique<TForm_housecharge>();
    // The roster rows come in house-code order H1 to H4, which the navigation below relies on: a
    // Next from H1 reaches H2.
    OpenOrdered(form_->q_houseinfo, u8("select * from 房屋资料 "), u8("order by 房屋代码"));
  }
  // Marks each named house by first making it the current row, so the roster's cursor ends on the
  // last house of the list.
  void mark(std::initializer_list<const char*> houses) {
    TADOQuery* q = form_->q_houseinfo;
    for (const char* h : houses) {
      ASSERT_TRUE(q->Locate(u8("房屋代码"), Variant(u8(h))));
      form_->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
    }
  }
  // Reads the balances from the database itself rather than from the window's query, so only what
  // was stored counts; e.g. "H1=12.5 H2=-3 H3=0 H4=7.25".
  QString balances() {
    return RowsIn(db(), u8("select 房屋代码, 零头 from 房屋资料 order by 房屋代码"), [](TDataSet& q) {
             return q.Fields()[0]->AsString() + u8("=") + q.Fields()[1]->AsMoney().toString();
           })
        .join(u8(" "));
  }
};

// H1 to H3 are marked while the cursor sits on unmarked H4, so a clear that followed the current
// row instead of the marks would show at once.
TEST_F(RosterTest, ClearingZeroesMarkedHousesOnly) {
  ScriptedUi ui;
  mark({"H1", "H2", "H3"});
  ASSERT_TRUE(form_->q_houseinfo->Locate(u8("房屋代码"), Variant(u8("H4"))));  // current, unmarked
  // Answering no to the question must leave all four balances as they were.
  ui.answerMessage(mrNo);
  form_->N1Click();
  EXPECT_EQ(ui.lastMessage().text, u8("确实要清除选中记录的余额吗? "));
  EXPECT_EQ(balances(), u8("H1=12.5 H2=-3 H3=0 H4=7.25"));
  ui.answerMessage(mrYes);
  form_->N1Click();
  // Only the marked rows reach zero; H4 keeps 7.25.
  EXPECT_EQ(balances(), u8("H1=0 H2=0 H3=0 H4=7.25"));
  // After the clear the roster stays on the row it was on, showing that row's balance as stored.
  EXPECT_EQ(form_->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), u8("H4"));
  EXPECT_EQ(form_->q_houseinfo->FieldByName(u8("零头"))->AsMoney(), money("7.25"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0) << "no payment row is written";
}

// The trigger refuses H2's update, so H1 is cleared before the failure and H4 never reached; all
// three must still show their old balances.
TEST_F(RosterTest, ClearingIsAllOrNothing) {
  exec(u8("create trigger refuse before update of 零头 on 房屋资料 when old.房屋代码='H2' "
          "begin select raise(abort, 'refused'); end"));
  EXPECT_ANY_THROW(ClearHouseBalances(db(), {{u8("0001"), u8("H1")}, {u8("0001"), u8("H2")}, {u8("0001"), u8("H4")}}));
  EXPECT_EQ(balances(), u8("H1=12.5 H2=-3 H3=0 H4=7.25"));
  // The failed clear leaves no transaction open on the connection.
  EXPECT_FALSE(db()->InTransaction());
}

// A marked house is that house alone: one kept without an estate and deleted at another seat
// since the list was read is passed over, never taken for the house another estate keeps under
// its code (which owns the rows without an estate once it is gone); the others are cleared.
TEST_F(RosterTest, ClearingPassesOverAHouseWithoutAnEstateDeletedMeanwhile) {
  // Two houses share the code H5: one with no estate and balance 5, one of estate 0002 with
  // balance 9.
  exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头) "
          "values (null, 'A', 'A栋', '1单元', 'H5', '孙五', 5), ('0002', 'A', 'A栋', '1单元', 'H5', '钱八', 9)"));
  const QString second = u8("select 零头 from 房屋资料 where 房屋代码='H5' and 小区代码='0002'");
  const QString gone = u8("delete from 房屋资料 where 房屋代码='H5' and 小区代码 is null");
  {
    SCOPED_TRACE("清除余额 of the roster");
    // Reopened so the roster also holds both H5 rows.
    OpenOrdered(form_->q_houseinfo, u8("select * from 房屋资料 "), u8("order by 房屋代码"));
    TADOQuery* q = form_->q_houseinfo;
    mark({"H1"});
    // Locate by code alone could land on either H5 row, so the walk stops at the one whose estate
    // is empty.
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName(u8("房屋代码"))->AsString() == u8("H5") && q->FieldByName(u8("小区代码"))->AsString().isEmpty()) break;
    ASSERT_FALSE(q->Eof());
    form_->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
    // The marked row is deleted only after it was read and marked, as another seat would.
    exec(gone);
    ScriptedUi ui;
    ui.answerMessage(mrYes);
    EXPECT_NO_THROW(form_->N1Click());
    // Estate 0002's H5 must keep its 9 though it now holds the only row with that code.
    EXPECT_EQ(storedMoney(second), money("9"));
    EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料 where 房屋代码='H1'")), Money());
  }
  SCOPED_TRACE("ClearHouseBalances");
  // With no estate given, the call clears no row at all, returning 0.
  EXPECT_EQ(ClearHouseBalances(db(), {{QString(), u8("H5")}}), 0);
  EXPECT_EQ(storedMoney(second), money("9"));
}

TEST_F(RosterTest, OwnerDetailShowsTheCurrentHousesRowsAndTotals) {
  auto bill = [this](const char* house, const char* month, const char* amount, const char* state) {
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values ('0001', '") + u8(house) +
         u8("', '物业费', '2005', '") + u8(month) + u8("', ") + SqlQuote::Money(money(amount)) + u8(", '") + u8(state) +
         u8("')"));
  };
  auto pay = [this](const char* house, const char* amount) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 实收金额) values ('0001', '") + u8(house) + u8("', '物业费', ") +
         SqlQuote::Money(money(amount)) + u8(")"));
  };
  // H1 owes 100 + 50 = 150 over both its rows, paid or not, and paid 100, so 50 remain; H2 owes
  // 100 and paid 120, giving -20.
  bill("H1", "1", "100", "现金");
  bill("H1", "2", "50", "未缴费");
  bill("H2", "1", "100", "现金");
  pay("H1", "100");
  pay("H2", "120");
  // H3's payment of 30 stands without bills, so its totals must still read 0.
  pay("H3", "30");  // no bill rows at all
  const struct {
    const char* house;
    int rows;
    const char* owed;
    const char* paid;
    const char* arrears;
  } cases[] = {{"H1", 2, "150", "100", "50"}, {"H2", 1, "100", "120", "-20"},
               // 计算 totals the house of the current bill row: without one there is none, and
               // a house's payments without bill rows count nothing.
               {"H3", 0, "0", "0", "0"}, {"H4", 0, "0", "0", "0"}};
  // The detail is built on the roster window, and its two lists are opened by hand before any
  // check.
  TForm_housecharge_edit detail(form_.get());
  detail.t_jiaofeidan->Open();
  detail.t_tousu->Open();
  auto shown = [&detail] {
    return QStringList{detail.Label_owed->text(), detail.Label_paid->text(), detail.Label_arrears->text()};
  };
  // Before the first 计算 the labels show their captions only.
  EXPECT_EQ(shown(), (QStringList{u8("应缴费用："), u8("实缴费用："), u8("欠缴费用：")}));
  for (const auto& c : cases) {
    ASSERT_TRUE(form_->q_houseinfo->Locate(u8("房屋代码"), Variant(u8(c.house))));
    // The bill list follows the roster's current house: two rows for H1, one for H2, none for H3
    // and H4.
    EXPECT_EQ(detail.t_jiaofeidan->RecordCount(), c.rows) << c.house;
    detail.BitBtn_calc->click();
    EXPECT_EQ(shown(), (QStringList{u8("应缴费用：") + u8(c.owed), u8("实缴费用：") + u8(c.paid),
                                    u8("欠缴费用：") + u8(c.arrears)}))
        << c.house;
  }
  // The totals stay while the clerk moves to another house, until 计算 is pressed again.
  ASSERT_TRUE(form_->q_houseinfo->Locate(u8("房屋代码"), Variant(u8("H1"))));
  detail.BitBtn_calc->click();
  // The detail's navigator moves the roster itself, from H1 to H2.
  detail.DBNavigator1->Next->click();
  EXPECT_EQ(form_->q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), u8("H2"));
  // The labels still hold H1's totals though the current house is H2.
  EXPECT_EQ(shown(), (QStringList{u8("应缴费用：150"), u8("实缴费用：100"), u8("欠缴费用：50")}));
}

// The owner detail shows 租赁, a yes-or-no field, as a check box the clerk cannot change, ticked
// for a leased house; no box of the detail reads "True" or "False".
TEST_F(RosterTest, OwnerDetailShowsTheLeaseAsACheckBox) {
  exec(u8("update 房屋资料 set 租赁=1 where 房屋代码='H1'"));
  exec(u8("update 房屋资料 set 租赁=0 where 房屋代码='H2'"));
  OpenOrdered(form_->q_houseinfo, u8("select * from 房屋资料 "), u8("order by 房屋代码"));
  TForm_housecharge_edit detail(form_.get());
  detail.show();
  const struct {
    const char* house;
    TCheckBoxState shown;
  } cases[] = {{"H1", cbChecked}, {"H2", cbUnchecked}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.house);
    ASSERT_TRUE(form_->q_houseinfo->Locate(u8("房屋代码"), Variant(u8(c.house))));
    QStringList words;
    // Any edit whose text holds "True" or "False", in either case, would be a yes-or-no field
    // shown as a word.
    for (QLineEdit* e : detail.findChildren<QLineEdit*>())
      if (e->text().contains(u8("True"), Qt::CaseInsensitive) || e->text().contains(u8("False"), Qt::CaseInsensitive))
        words << e->text();
    EXPECT_EQ(words, QStringList());
    QList<TDBCheckBoxEh*> boxes = detail.findChildren<TDBCheckBoxEh*>();
    ASSERT_EQ(boxes.size(), 1) << "租赁 is not a check box";
    // Only whether the box is ticked is compared, for H1 ticked and for H2 not.
    EXPECT_EQ(boxes.front()->State() == cbChecked, c.shown == cbChecked);
    EXPECT_TRUE(boxes.front()->ReadOnly());
  }
}

// 业主资料's two lists each have the pop-up menu of the front desk's: 导出, 打印 (the list's
// own title), 第一条记录 and 最后一条记录; printing a list without rows shows nothing.
TEST_F(RosterTest, OwnerDetailListsPrintAndMoveFromTheirPopUpMenus) {
  // H1 gets three bill rows and two complaints; H2 has neither, which is the empty case of the
  // printing below.
  for (int month = 1; month <= 3; ++month)
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values ('0001', 'H1', '物业费', "
            "'2005', '") + QString::number(month) + u8("', 10, '未缴费')"));
  exec(u8("insert into 业主投诉表 (小区代码, 房屋代码, 投诉单号, 投诉内容) values ('0001', 'H1', 'T1', '漏水'), ('0001', 'H1', 'T2', '噪音')"));
  TForm_housecharge_edit detail(form_.get());
  detail.t_jiaofeidan->Open();
  detail.t_tousu->Open();
  const struct {
    const char* menu;
    TDBGridEh* grid;
    TDataSet* rows;
    const char* title;
  } lists[] = {{"PopupMenu1", detail.DBGridEh2, detail.t_jiaofeidan, "业主缴费明细表打印清单"},
               {"PopupMenu2", detail.DBGridEh1, detail.t_tousu, "业主投诉明细表打印清单"}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.menu);
    auto* menu = detail.findChild<QMenu*>(u8(l.menu));
    ASSERT_NE(menu, nullptr) << "the list has no pop-up menu";
    QStringList captions;
    // Separators are skipped, so only the order of the four captions is checked.
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{u8("导出"), u8("打印"), u8("第一条记录"), u8("最后一条记录")}));
    auto item = [menu](const char* caption) {
      for (QAction* a : menu->actions())
        if (a->text() == u8(caption)) return a;
      return static_cast<QAction*>(nullptr);
    };
    for (const char* house : {"H1", "H2"}) {
      ASSERT_TRUE(form_->q_houseinfo->Locate(u8("房屋代码"), Variant(u8(house))));
      QStringList printed;
      // The preview hook is swapped for one that records the printed grid's name and page title
      // instead of showing a preview; the previous hook is put back right after.
      const TGridPrintPreview previous = SetGridPrintPreview([&printed](TPrintDBGridEh* p) {
        printed << (p->DBGridEh() ? p->DBGridEh()->objectName() : QString()) + u8(" ") + p->PageHeader.CenterText.join(u8(" "));
      });
      item("打印")->trigger();
      SetGridPrintPreview(previous);
      // H1's lists have rows and are printed once with their own title; H2's are empty and print
      // nothing.
      if (u8(house) == u8("H1"))
        EXPECT_EQ(printed, QStringList{l.grid->objectName() + u8(" ") + u8(l.title)});
      else
        EXPECT_EQ(printed, QStringList()) << "a list without rows was printed";
    }
    ASSERT_TRUE(form_->q_houseinfo->Locate(u8("房屋代码"), Variant(u8("H1"))));
    item("最后一条记录")->trigger();
    // Either the dataset ran past its end or it stands on its last record, here record 3 of 3 or 2
    // of 2.
    EXPECT_TRUE(l.rows->Eof() || l.rows->RecNo() == l.rows->RecordCount());
    item("第一条记录")->trigger();
    EXPECT_EQ(l.rows->RecNo(), 1);
  }
}

TEST_F(RosterTest, CertificateWithoutItsTemplate) {
  ScriptedUi ui;
  ASSERT_FALSE(QFile::exists(TForm_housecharge::CertificateTemplate()));
  // Without the template file the certificate button shows no message at all.
  form_->bitbtn_certificateClick();
  EXPECT_TRUE(ui.messages().isEmpty()) << "printing stays silent";
  form_->bitbtn_designClick();
  EXPECT_EQ(ui.lastMessage().text, u8("打印文件被破坏，请与程序员联系！"));
  // With printing rights taken away the same button now speaks, with the rights refusal.
  RightFlags.set(u8("打印权"), false);
  form_->bitbtn_certificateClick();
  EXPECT_EQ(ui.lastMessage().text, u8("您没有打印权限，不能进行操作！"));
}

TEST(RosterQuery, DatesAndConditionTerms) {
  HouseQuery q;
  // An empty query gives an empty condition.
  EXPECT_EQ(HouseQueryCondition(q), QString());
  q.moveInFrom = QDate(2005, 3, 1);
  // A move-in date from without a date to is refused; a from after the to, 2005-3-1 after
  // 2005-2-1, gets its own refusal; equal dates pass.
  EXPECT_EQ(HouseQueryDateError(q), u8("入住日期输入错误,请重新输入!"));
  q.moveInTo = QDate(2005, 2, 1);
  EXPECT_EQ(HouseQueryDateError(q), u8("入住日期从大于入住日期到,请重新输入!"));
  q.moveInTo = QDate(2005, 3, 1);
  EXPECT_EQ(HouseQueryDateError(q), QString());
  q.leaseEndTo = QDate(2006, 1, 1);
  // The lease-end check runs once the move-in dates pass, refusing a date to without a from.
  EXPECT_EQ(HouseQueryDateError(q), u8("租赁到期日期输入错误,请重新输入!"));

  HouseQuery t;
  t.owner = u8(" 王 ");
  t.leased = u8("是");
  // The owner is trimmed of blanks and matched anywhere in the name, and the lease term comes
  // first.
  EXPECT_EQ(HouseQueryCondition(t), u8("(租赁 = 1)and(业主名称 like '%王%' ESCAPE '\\')"));
  t.owner = u8("O'Neil_1");
  // The quote is doubled and the underscore escaped with a backslash, so it matches itself and no
  // single character.
  EXPECT_EQ(HouseQueryCondition(t), u8("(租赁 = 1)and(业主名称 like '%O''Neil\\_1%' ESCAPE '\\')"));
}

TEST_F(RosterTest, QueryDialogNarrowsTheRoster) {
  ScriptedUi ui;
  TForm_housecharge_query dialog(form_.get());
  // With nothing typed the dialog refuses.
  dialog.BitBtn1Click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入查询条件,请重新输入!"));
  dialog.DateEdit1->setText(u8("2005-3-1"));
  dialog.BitBtn1Click();
  EXPECT_EQ(ui.lastMessage().text, u8("入住日期输入错误,请重新输入!"));
  dialog.DateEdit1->clear();
  dialog.Edit3->setText(u8("王"));
  dialog.BitBtn1Click();
  // The owners 王一 and 王三 both contain 王, leaving two houses.
  EXPECT_EQ(form_->q_houseinfo->RecordCount(), 2);
  dialog.Edit3->setText(u8("没有这个人"));
  ui.answerMessage(mrNo);
  dialog.BitBtn1Click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有找到合适的记录,是否重新查找!!"));
  // Answering no to searching again leaves the roster empty rather than restoring it.
  EXPECT_TRUE(form_->q_houseinfo->IsEmpty());
}

}  // namespace
