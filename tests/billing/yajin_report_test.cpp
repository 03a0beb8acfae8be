// Deposit reports and the meter charge lists: what lands in the scratch list, the running
// balance and its recomputation, totals per house and building, and the filters.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <functional>

#include "grid/DBCtrlsEh.h"

#include "billing/deposits.h"
#include "billing/meterlist.h"
#include "billing/yajinreport.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "shell/windowparts.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/db_values.h"
#include "tests/support/keys.h"
#include "tests/support/scripted_ui.h"

namespace {

// The entries a list box offers, in order.
QStringList items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

class ScratchReportTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    OpenNewDatabase(Dm1->db_local);
    for (const char* b : {"1", "11", "21"})
      exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '") + u8(b) + u8("', '") + u8(b) +
           u8("栋')"));
    for (auto [house, building] : {std::pair{"H1", "1"}, {"H2", "1"}, {"K1", "11"}, {"Z1", "21"}})
      exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values ('0001', '") + u8(building) +
           u8("', '") + u8(building) + u8("栋', '") + u8(house) + u8("', '业主") + u8(house) + u8("')"));
  }
  void TearDown() override {
    Dm1->q_tongyong->Close();
    BillingTest::TearDown();
  }
  void move(const char* house, const char* building, const char* type, const char* amount, TDateTime date) {
    exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 操作类型, 金额, 操作人员) values ('0001', ") +
         SqlQuote::DateText(date) + u8(", '") + u8(building) + u8("', '") + u8(building) + u8("栋', '") + u8(house) +
         u8("', '业主") + u8(house) + u8("', '") + u8(type) + u8("', ") + SqlQuote::Money(money(amount)) + u8(", '甲')"));
  }
  // "texta:moneya/moneyb/moneyc=moneyd" of every scratch row in the shown order.
  QString rows() {
    TADOQuery* s = Dm1->q_tongyong;
    QStringList out;
    auto m = [s](const char* f) { return s->FieldByName(u8(f))->IsNull() ? u8("-") : s->FieldByName(u8(f))->AsMoney().toString(); };
    for (s->First(); !s->Eof(); s->Next())
      out << s->FieldByName(u8("texta"))->AsString() + u8(":") + m("moneya") + u8("/") + m("moneyb") + u8("/") +
                 m("moneyc") + u8("=") + m("moneyd");
    s->First();
    return out.join(u8(" "));
  }
};

TEST_F(ScratchReportTest, MovementsCarryARunningBalanceFromTheRangeStart) {
  move("H1", "1", "收取", "1000", EncodeDate(2005, 3, 1));
  move("H1", "1", "冲抵费用", "300", EncodeDate(2005, 3, 2));
  move("H1", "1", "退还", "200", EncodeDateTime(2005, 3, 3, 23, 59, 59));
  move("H1", "1", "收取", "7", EncodeDate(2005, 3, 4));     // after the range
  move("H1", "1", "收取", "50", EncodeDate(2005, 2, 28));   // before: not part of the balance
  move("H2", "1", "收取", "9", EncodeDate(2005, 3, 1));     // another house
  EXPECT_EQ(ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 3)), 3);
  EXPECT_EQ(rows(), u8("H1:1000/-/-=1000 H1:-/-/300=700 H1:-/200/-=500"));
  EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("textd"))->AsString(), u8("甲"));
  // A building name that is not the movements' gives nothing.
  EXPECT_EQ(ListDepositMovements(u8("H1"), u8("11栋"), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 3)), 0);
  EXPECT_EQ(ListDepositMovements(u8("H1"), u8(" "), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 3)), 3);

  // After a deleted line, 整理 recomputes down what is shown.
  ScriptedUi ui;
  Dm1->q_tongyong->Next();
  ui.answerMessage(mrYes);
  DeleteScratchRow(Dm1->q_tongyong);
  RecomputeRunningBalance();
  EXPECT_EQ(rows(), u8("H1:1000/-/-=1000 H1:-/200/-=800"));
}

// A running balance the money type cannot hold (receipts up to the limit, one of them dated past
// the balance's range, which never counted it) refuses the list, and so does 整理 recomputing it
// down another order: nothing of the refused list stays pending in the scratch list, and the next
// list (or the next window reading it) is made as if nothing had been refused.
TEST_F(ScratchReportTest, ABalanceBeyondTheMoneyTypeRefusesTheListAndLeavesNothingPending) {
  move("H1", "1", "收取", "99999999999", EncodeDate(2005, 3, 1));
  move("H1", "1", "退还", "99999999999", EncodeDate(2005, 3, 2));
  move("H1", "1", "收取", "99999999999", EncodeDate(2055, 3, 1));
  move("H1", "1", "收取", "1", EncodeDate(2055, 3, 2));
  move("H2", "1", "收取", "9", EncodeDate(2005, 3, 1));
  TADOQuery* s = Dm1->q_tongyong;
  const auto refused = [&](const std::function<void()>& work) {
    try {
      work();
    } catch (const Exception& e) {
      return e.message();
    }
    return QString();
  };
  EXPECT_TRUE(refused([] { ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 3, 1), EncodeDate(2055, 3, 2)); })
                  .startsWith(u8("金额超出范围")));
  EXPECT_FALSE(IsEditingRow(s));
  EXPECT_TRUE(refused([&] { s->First(); }).isEmpty());
  EXPECT_EQ(ListDepositMovements(u8("H2"), QString(), EncodeDate(2005, 3, 1), EncodeDate(2055, 3, 2)), 1);
  EXPECT_EQ(rows(), u8("H2:9/-/-=9"));

  // Without the last receipt the balance stays within the type; the refund's line gone, 整理
  // would run it past the limit.
  EXPECT_EQ(ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 3, 1), EncodeDate(2055, 3, 1)), 3);
  EXPECT_EQ(rows(), u8("H1:99999999999/-/-=99999999999 H1:-/99999999999/-=0 H1:99999999999/-/-=99999999999"));
  ScriptedUi ui;
  s->First();
  s->Next();
  ui.answerMessage(mrYes);
  DeleteScratchRow(s);
  EXPECT_TRUE(refused([] { RecomputeRunningBalance(); }).startsWith(u8("金额超出范围")));
  EXPECT_FALSE(IsEditingRow(s));
  EXPECT_TRUE(refused([&] { s->First(); }).isEmpty());
  // The list as it was before 整理.
  EXPECT_EQ(rows(), u8("H1:99999999999/-/-=99999999999 H1:99999999999/-/-=99999999999"));
}

// Movements whose 金额 another tool left as no amount (a text, a number beyond the money type)
// are listed (without an amount) and count nothing, as every statistic reads a stored amount
// (StoredAmountTerm): the running balance's last line, the house's balance, the totals report
// and the 退铺单's sums agree.
TEST_F(ScratchReportTest, MovementsWhoseAmountIsNoAmountAreListedAndTheBalanceRunsOn) {
  // Another tool, without the file's form checks, wrote the amounts.
  TakeOffFormChecks(db());
  move("H1", "1", "收取", "1000", EncodeDate(2005, 3, 1));
  for (const char* amount : {"'100元'", "''", "'１００'", "' 50 '", "200000000000.0"})
    exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇名称, 房屋代码, 操作类型, 金额) values ('0001', '2005-03-02 00:00:00', "
            "'1栋', 'H1', '收取', ") + u8(amount) + u8(")"));
  exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇名称, 房屋代码, 操作类型, 金额) values ('0001', '2005-03-03 00:00:00', "
          "'1栋', 'H1', '退还', '30元')"));
  ASSERT_NO_THROW(ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 3)));
  EXPECT_EQ(ListDepositMovements(u8("H1"), QString(), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 3)), 7);
  // ' 50 ' the column's own affinity stored as the number 50.
  EXPECT_EQ(rows().count(u8("=1000")), 4) << rows().toStdString();
  EXPECT_EQ(rows().count(u8("=1050")), 3) << rows().toStdString();
  // Each line whose amount reads as none says what it holds; the rest say nothing.
  QStringList remarks;
  for (Dm1->q_tongyong->First(); !Dm1->q_tongyong->Eof(); Dm1->q_tongyong->Next())
    remarks << Dm1->q_tongyong->FieldByName(u8("textg"))->AsString();
  remarks.sort();
  EXPECT_EQ(remarks, (QStringList{QString(), QString(), QString(),
                                  u8("金额“100元”不能读作金额，未计入余额"), u8("金额“200000000000”不能读作金额，未计入余额"),
                                  u8("金额“30元”不能读作金额，未计入余额"), u8("金额“１００”不能读作金额，未计入余额")}));
  Dm1->q_tongyong->Last();
  EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("moneyd"))->AsMoney(), DepositBalanceOf(db(), u8("0001"), u8("H1")));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("1050"));
  RecomputeRunningBalance();
  Dm1->q_tongyong->Last();
  EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("moneyd"))->AsMoney(), money("1050"));
  // The totals report says the same of the house.
  ASSERT_NO_THROW(TotalDeposits(false, QString(), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 3)));
  TADOQuery* s = Dm1->q_tongyong;
  ASSERT_TRUE(s->Locate(u8("texta"), Variant(u8("H1"))));
  EXPECT_EQ(s->FieldByName(u8("moneya"))->AsMoney().toString() + u8("/") + s->FieldByName(u8("moneyc"))->AsMoney().toString() +
                u8("/") + s->FieldByName(u8("moneyd"))->AsMoney().toString(),
            u8("1050/0/1050"));
}

TEST_F(ScratchReportTest, TotalsListEveryHouseAndOnlyTheChosenBuilding) {
  move("H1", "1", "收取", "1000", EncodeDate(2005, 3, 1));
  move("H1", "1", "冲抵费用", "300", EncodeDate(2005, 3, 2));
  move("H1", "1", "退还", "200", EncodeDate(2005, 3, 3));
  move("H1", "1", "收取", "0.0001", EncodeDate(2005, 3, 3));
  move("K1", "11", "收取", "5", EncodeDate(2005, 3, 3));
  move("K1", "11", "收取", "99", EncodeDate(2005, 1, 3));  // before the range
  const TDateTime from = EncodeDate(2005, 3, 1), to = EncodeDate(2005, 3, 31);
  EXPECT_EQ(TotalDeposits(false, QString(), from, to), 4);
  EXPECT_EQ(rows(), u8("H1:1000.0001/300/200=500.0001 H2:0/0/0=0 K1:5/0/0=5 Z1:0/0/0=0"));
  EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("datea"))->AsDateTime(), from);
  EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("dateb"))->AsDateTime(), to);
  // Building 1 is building 1 only, not 11 or 21.
  EXPECT_EQ(TotalDeposits(false, u8("1"), from, to), 2);
  EXPECT_EQ(TotalDeposits(true, QString(), from, to), 3);
  TADOQuery* s = Dm1->q_tongyong;
  QStringList perBuilding;
  for (s->First(); !s->Eof(); s->Next())
    perBuilding << s->FieldByName(u8("textc"))->AsString() + u8("=") + s->FieldByName(u8("moneyd"))->AsMoney().toString();
  EXPECT_EQ(perBuilding.join(u8(" ")), u8("1栋=500.0001 11栋=5 21栋=0"));
  EXPECT_EQ(TotalDeposits(true, u8("11"), from, to), 1);
}

// Another tool writes a ledger date in its own form. The reports take a movement where the
// balance does, by its date value: the totals over one day and the movement list hold exactly
// the rows the balance counts of that day, and a date nothing reads is in neither.
TEST_F(ScratchReportTest, ReportsTakeAMovementByItsDateValueAsTheBalanceDoes) {
  const struct {
    const char* stored;  // an SQL value
    bool read;           // a date of 2005-03-01
  } cases[] = {
      {"'2005-03-01'", true},
      {"'2005-3-1 8:00'", true},
      {"'2005-03-01T08:00:00'", true},
      {"'2005-03-01 23:59:59.9'", true},
      {"' 2005-03-01 08:00:00 '", true},
      {"'2005/03/01 08:00:00'", true},
      {"38412.5", true},  // 2005-03-01 12:00 as a day number
      {"6611000", false},  // a day of the year 20000, no date
      {"1e15", false},
      {"'2005-03-01 08:00:00Z'", false},
      {"'2005-03-01 junk'", false},
      {"''", false},
  };
  const TDateTime day = EncodeDate(2005, 3, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    exec(u8("delete from 押金明细表"));
    writtenByAnotherTool(u8("insert into 押金明细表 (小区代码, 日期, 楼宇代码, 楼宇名称, 房屋代码, 操作类型, 金额) values "
                            "('0001', %1, '1', '1栋', 'H1', '收取', 100)").arg(u8(c.stored)));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money(c.read ? "100" : "0"));
    EXPECT_EQ(ListDepositMovements(u8("H1"), QString(), day, day), c.read ? 1 : 0);
    TotalDeposits(false, u8("1"), day, day);
    EXPECT_EQ(rows(), c.read ? u8("H1:100/0/0=100 H2:0/0/0=0") : u8("H1:0/0/0=0 H2:0/0/0=0"));
    // The balance's whole range.
    TotalDeposits(false, u8("1"), EncodeDate(2000, 1, 1), EncodeDate(2050, 1, 1));
    EXPECT_EQ(rows(), c.read ? u8("H1:100/0/0=100 H2:0/0/0=0") : u8("H1:0/0/0=0 H2:0/0/0=0"));
  }
}

TEST_F(ScratchReportTest, WindowsRefuseBadInput) {
  ScriptedUi ui;
  TForm_yajin_mingxi list;
  list.Prepare();
  EXPECT_EQ(list.ComboBox1->count(), 4);
  list.SpeedButton1Click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入房屋代码,请重新输入!"));
  list.ComboBox1->setCurrentText(u8("H1"));
  list.DateTimePicker1->setDate(QDate(2005, 3, 2));
  list.DateTimePicker2->setDate(QDate(2005, 3, 1));
  list.SpeedButton1Click();
  EXPECT_EQ(ui.lastMessage().text, u8("日期从不能大于日期到,请重新输入!"));

  move("K1", "11", "收取", "5", EncodeDate(2005, 3, 3));
  TForm_yajin_storey totals;
  totals.Prepare();
  totals.DateTimePicker1->setDate(QDate(2005, 3, 1));
  totals.DateTimePicker2->setDate(QDate(2005, 3, 31));
  totals.DBComboBoxEh1->setCurrentText(u8("11栋"));
  EXPECT_EQ(totals.ChosenBuildingCode(), u8("11"));
  totals.SpeedButton1Click();
  EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 1);
  EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("moneya"))->AsMoney(), money("5"));
}

// The 楼宇名称 box of both totals windows is the search rows' name box, as the movement list's:
// it offers the same names, opens as wide, takes a name typed into it (blanks around it aside)
// and, emptied again, totals every building.
TEST_F(ScratchReportTest, TheTotalsBuildingBoxTakesAndShowsANameAsTheMovementListsBoxDoes) {
  ScriptedUi ui;
  move("H1", "1", "收取", "5", EncodeDate(2005, 3, 3));
  move("K1", "11", "收取", "7", EncodeDate(2005, 3, 3));
  TForm_yajin_mingxi list;
  list.Prepare();
  for (bool perBuilding : {true, false}) {
    SCOPED_TRACE(perBuilding ? "per building" : "per house");
    std::unique_ptr<TForm_yajin_sum> w = perBuilding ? std::make_unique<TForm_yajin_storey>() : std::make_unique<TForm_yajin_sum>();
    w->Prepare();
    auto* box = w->findChild<QComboBox*>(QStringLiteral("DBComboBoxEh1"));
    ASSERT_NE(box, nullptr) << "the building box is no list box of the search rows";
    EXPECT_TRUE(box->isEditable());
    // The same names, each once (the totals list them in the order of their codes).
    QStringList names = items(box), listed = items(list.ComboBox2);
    names.sort();
    listed.sort();
    EXPECT_EQ(names, listed);
    EXPECT_EQ(box->maxVisibleItems(), list.ComboBox2->maxVisibleItems());
    EXPECT_GE(box->minimumWidth(), list.ComboBox2->minimumWidth());
    EXPECT_EQ(box->currentText(), QString()) << "the box opens empty";
    w->DateTimePicker1->setDate(QDate(2005, 3, 1));
    w->DateTimePicker2->setDate(QDate(2005, 3, 31));
    box->setFocus();
    TypeText(box->lineEdit(), u8(" 11栋 "));
    EXPECT_EQ(box->currentText(), u8(" 11栋 "));
    w->SpeedButton1Click();
    Money total;
    for (Dm1->q_tongyong->First(); !Dm1->q_tongyong->Eof(); Dm1->q_tongyong->Next())
      total = total + Dm1->q_tongyong->FieldByName(u8("moneya"))->AsMoney();
    EXPECT_EQ(total, money("7"));
    box->setCurrentText(QString());
    w->SpeedButton1Click();
    total = Money();
    for (Dm1->q_tongyong->First(); !Dm1->q_tongyong->Eof(); Dm1->q_tongyong->Next())
      total = total + Dm1->q_tongyong->FieldByName(u8("moneya"))->AsMoney();
    EXPECT_EQ(total, money("12"));
  }
}

// A second estate keeps "1栋" under the code 11 and its own building coded 1 is "9栋": the
// building list shows "1栋" once, and choosing it totals both estates' 1栋 and their houses,
// never the other estate's building that shares the first one's code.
TEST_F(ScratchReportTest, ChoosingABuildingNameTotalsEachEstatesBuildingOfThatName) {
  exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '11', '1栋'), ('0002', '1', '9栋')"));
  exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values "
          "('0002', '11', '1栋', 'H9', '业主H9'), ('0002', '1', '9栋', 'Q1', '业主Q1')"));
  move("H1", "1", "收取", "5", EncodeDate(2005, 3, 3));
  exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 操作类型, 金额, 操作人员) values "
          "('0002', '2005-03-03 00:00:00', '11', '1栋', 'H9', '业主H9', '收取', 7, '甲'), "
          "('0002', '2005-03-03 00:00:00', '1', '9栋', 'Q1', '业主Q1', '收取', 3, '甲')"));
  auto shown = [] {
    TADOQuery* s = Dm1->q_tongyong;
    QStringList out;
    for (s->First(); !s->Eof(); s->Next())
      out << s->FieldByName(u8("textc"))->AsString() + s->FieldByName(u8("texta"))->AsString() + u8("=") +
                 s->FieldByName(u8("moneya"))->AsMoney().toString();
    out.sort();
    return out.join(u8(" "));
  };
  struct Case {
    bool perBuilding;
    const char* expected;
  };
  for (const Case& c : {Case{true, "1栋=5 1栋=7"}, Case{false, "1栋H1=5 1栋H2=0 1栋H9=7"}}) {
    SCOPED_TRACE(c.perBuilding ? "per building" : "per house");
    std::unique_ptr<TForm_yajin_sum> w = c.perBuilding ? std::make_unique<TForm_yajin_storey>() : std::make_unique<TForm_yajin_sum>();
    w->Prepare();
    EXPECT_EQ(items(w->DBComboBoxEh1).count(u8("1栋")), 1);
    w->DateTimePicker1->setDate(QDate(2005, 3, 1));
    w->DateTimePicker2->setDate(QDate(2005, 3, 31));
    w->DBComboBoxEh1->setCurrentText(u8("1栋"));
    w->SpeedButton1Click();
    EXPECT_EQ(shown(), u8(c.expected));
  }
}

// Other estates' "1栋" kept by another tool with blanks around it:
// the deposit windows offer the name once, as it reads, and the name chosen lists and totals the
// movements, buildings and houses of every spelling.
TEST_F(ScratchReportTest, ABuildingNameKeptInSeveralSpellingsIsOfferedOnceAndChoosesEveryOne) {
  writeAsAnotherTool();
  exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '11', ' 1栋　'), ('0003', '1', '1栋 ')"));
  exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values "
          "('0002', '11', ' 1栋　', 'H9', '业主H9')"));
  move("H1", "1", "收取", "5", EncodeDate(2005, 3, 3));
  exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 操作类型, 金额, 操作人员) values "
          "('0002', '2005-03-03 00:00:00', '11', ' 1栋　', 'H9', '业主H9', '收取', 7, '甲')"));
  TForm_yajin_mingxi list;
  list.Prepare();
  EXPECT_EQ(items(list.ComboBox2), (QStringList{u8("1栋"), u8("11栋"), u8("21栋")}));
  EXPECT_EQ(ListDepositMovements(u8("H9"), u8("1栋"), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 31)), 1);
  for (bool perBuilding : {true, false}) {
    SCOPED_TRACE(perBuilding ? "per building" : "per house");
    std::unique_ptr<TForm_yajin_sum> w = perBuilding ? std::make_unique<TForm_yajin_storey>() : std::make_unique<TForm_yajin_sum>();
    w->Prepare();
    EXPECT_EQ(items(w->DBComboBoxEh1).filter(u8("1栋")), (QStringList{u8("1栋"), u8("11栋"), u8("21栋")}));
    w->DateTimePicker1->setDate(QDate(2005, 3, 1));
    w->DateTimePicker2->setDate(QDate(2005, 3, 31));
    w->DBComboBoxEh1->setCurrentText(u8("1栋"));
    w->SpeedButton1Click();
    Money total;
    for (Dm1->q_tongyong->First(); !Dm1->q_tongyong->Eof(); Dm1->q_tongyong->Next())
      total = total + Dm1->q_tongyong->FieldByName(u8("moneya"))->AsMoney();
    EXPECT_EQ(total, money("12"));
  }
}

// Another tool kept house 'H1 ' beside H1 and bill rows of building '1栋 ' beside those of 1栋.
// The movement list's house box offers both codes as kept: the one chosen lists its own house's
// movements, never those of the code it reads as; a code typed with blanks around it is H1.
// The meter list's building box offers 1栋 once, and the name chosen lists the rows of both
// spellings.
TEST_F(ScratchReportTest, AValueChosenFromABoxOfStoredValuesFindsTheRowsItNames) {
  writeAsAnotherTool();
  exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values ('0001', '1', '1栋', 'H1 ', '业主H1 ')"));
  move("H1", "1", "收取", "5", EncodeDate(2005, 3, 3));
  move("H1 ", "1", "收取", "7", EncodeDate(2005, 3, 4));
  ScriptedUi ui;
  TForm_yajin_mingxi list;
  list.Prepare();
  ASSERT_TRUE(items(list.ComboBox1).contains(u8("H1 ")));
  list.DateTimePicker1->setDate(QDate(2005, 3, 1));
  list.DateTimePicker2->setDate(QDate(2005, 3, 31));
  const auto line = [](const char* house, const char* amount) {
    return u8(house) + u8(":") + money(amount).toString() + u8("/-/-=") + money(amount).toString();
  };
  const struct {
    const char* chosen;
    QString listed;
  } houses[] = {{"H1 ", line("H1 ", "7")}, {"H1", line("H1", "5")}, {"\tH1 \t", line("H1", "5")}};
  for (const auto& h : houses) {
    SCOPED_TRACE(h.chosen);
    list.ComboBox1->setCurrentText(u8(h.chosen));
    list.SpeedButton1Click();
    EXPECT_EQ(rows(), h.listed);
  }

  for (const auto& [house, building] : {std::pair{"H2", "1栋"}, {"K1", "1栋 "}})
    exec(u8("insert into 收费明细表 (收费名称, 房屋代码, 楼宇代码, 楼宇名称, 年度, 月份, 上月表数, 本月表数, 单价, 收费金额) values "
            "('电费', ") + SqlQuote::Text(u8(house)) + u8(", '1', ") + SqlQuote::Text(u8(building)) + u8(", '2008', '2', 1, 2, 1, 1)"));
  exec(u8("update 楼宇资料 set 楼宇名称='1栋 ' where 楼宇代码='11'"));
  TForm_z_dianfei meters;
  meters.Prepare();
  meters.DateTimePicker1->setDate(QDate(2008, 2, 1));
  EXPECT_EQ(items(meters.ComboBox2).count(u8("1栋")), 1);
  EXPECT_FALSE(items(meters.ComboBox2).contains(u8("1栋 ")));
  meters.ComboBox2->setCurrentText(u8("1栋"));
  meters.SpeedButton1Click();
  EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 2);
}

TEST_F(ScratchReportTest, MeterChargeListShowsReadRowsOfEveryMatchingItem) {
  auto bill = [this](const char* house, const char* item, const char* building, double last, double current,
                     const char* unit = "") {
    exec(u8("insert into 收费明细表 (收费名称, 房屋代码, 楼宇代码, 楼宇名称, 业主名称, 关联单位, 年度, 月份, 上月表数, 本月表数, "
            "面积或数量, 单价, 收费金额) values ('") +
         u8(item) + u8("', '") + u8(house) + u8("', '") + u8(building) + u8("', '") + u8(building) + u8("栋', '主', '") +
         u8(unit) + u8("', '2008', '2', ") + QString::number(last) + u8(", ") + QString::number(current) + u8(", ") +
         QString::number(current - last) + u8(", 0.6, ") + SqlQuote::Money(money("0.6") * Money::fromDouble(current - last)) +
         u8(")"));
  };
  bill("H1", "电费", "1", 100, 130, "甲公司");
  bill("H2", "商铺电费", "1", 10, 12.5);
  bill("K1", "电费", "11", 0, 0);        // not read yet: not listed
  bill("Z1", "公共电费", "21", 0, 0);    // an apportioned share row: not listed
  bill("Z1", "水费", "21", 5, 9);
  EXPECT_EQ(ListMeterCharges(ElectricityMeter(), 2008, 2, QString(), QString()), 2);
  TADOQuery* s = Dm1->q_tongyong;
  s->First();
  EXPECT_EQ(s->FieldByName(u8("texta"))->AsString(), u8("2008年"));
  EXPECT_EQ(s->FieldByName(u8("textb"))->AsString(), u8("2月"));
  EXPECT_EQ(ListMeterCharges(ElectricityMeter(), 2008, 2, u8("1栋"), u8("甲")), 1);
  EXPECT_EQ(s->FieldByName(u8("moneyb"))->AsMoney(), money("18"));
  EXPECT_EQ(ListMeterCharges(ElectricityMeter(), 2008, 2, u8(" 1栋"), QString()), 2) << "typed with blanks around it: 1栋";
  EXPECT_EQ(ListMeterCharges(ElectricityMeter(), 2008, 2, u8("   "), QString()), 2) << "blanks mean no building";
  EXPECT_EQ(ListMeterCharges(WaterMeter(), 2008, 2, QString(), QString()), 1);
  EXPECT_EQ(ListMeterCharges(ElectricityMeter(), 2008, 3, QString(), QString()), 0);
  // A unit text with a wildcard character matches it literally.
  EXPECT_EQ(ListMeterCharges(ElectricityMeter(), 2008, 2, QString(), u8("%")), 0);
  // A price or an amount another tool left as no amount (a text, a number beyond the money
  // type): the row is listed without that figure, as the statistics list it.
  WriteAsAnotherTool(db(), u8("update 收费明细表 set 收费金额 = '十八元', 单价 = 200000000000.0 where 房屋代码 = 'H1'"));
  ASSERT_NO_THROW(ListMeterCharges(ElectricityMeter(), 2008, 2, u8("1栋"), u8("甲")));
  EXPECT_EQ(s->RecordCount(), 1);
  EXPECT_EQ(s->FieldByName(u8("textd"))->AsString(), u8("H1"));
  EXPECT_TRUE(s->FieldByName(u8("moneya"))->IsNull());
  EXPECT_TRUE(s->FieldByName(u8("moneyb"))->IsNull());
  EXPECT_EQ(s->FieldByName(u8("floatb"))->AsFloat(), 130);
}

}  // namespace
