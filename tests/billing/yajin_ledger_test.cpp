// The deposit ledger: the balance rule, the refusals of refunds and offsets beyond the
// balance, and the house's 押金 total kept equal to what the ledger says.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <random>

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "billing/jiaofei.h"
#include "billing/jiaofeiguanli.h"
#include "billing/yajin.h"
#include "shell/TreeEditBase.h"
#include "shell/depositrange.h"
#include "shell/maintenance.h"
#include "shell/estatehouse.h"
#include "grid/DBCtrlsEh.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/db_values.h"
#include "tests/support/test_seed.h"

namespace {

TEST(DepositRules, SignedAmountsAndTotalChanges) {
  const struct {
    const char* type;
    const char* amount;
    const char* signedAmount;
  } signs[] = {{"收取", "500", "500"}, {"退还", "200", "-200"}, {"冲抵费用", "80.05", "-80.05"}, {"", "9", "0"},
               {"收取 ", "9", "0"}};
  for (const auto& s : signs)
    EXPECT_EQ(DepositSignedAmount(u8(s.type), money(s.amount)), money(s.signedAmount)) << s.type;

  const struct {
    DepositMovement before, after;
    const char* change;
  } changes[] = {
      {{QString(), Money()}, {u8("收取"), money("500")}, "500"},
      {{u8("收取"), money("500")}, {u8("收取"), money("450")}, "-50"},
      {{QString(), Money()}, {u8("冲抵费用"), money("80")}, "-80"},
      {{u8("退还"), money("100")}, {u8("退还"), money("120")}, "-20"},
      // A changed type is accounted by both signs, not by the new type alone.
      {{u8("收取"), money("100")}, {u8("退还"), money("100")}, "-200"},
      {{u8("退还"), money("30")}, {u8("收取"), money("30")}, "60"},
  };
  for (const auto& c : changes) EXPECT_EQ(DepositTotalChange(c.before, c.after), money(c.change));
  // An edited refund of 100 with 50 left after it may grow to 150.
  EXPECT_EQ(DepositAvailable(money("50"), {u8("退还"), money("100")}), money("150"));
  EXPECT_EQ(DepositAvailable(money("50"), {}), money("50"));
}

class DepositTest : public WithWindow<BillingTest, TForm_yajin> {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"));
    addHouse(u8("H2"), u8("李四"));
    exec(u8("update 房屋资料 set 押金=0"));
    form_ = std::make_unique<TForm_yajin>();
    form_->q_yajin->SQL.Add(u8("select * from 押金明细表 order by 日期"));
    form_->q_yajin->Open();
  }
  TADOQuery* q() { return form_->q_yajin; }
  void type(const char* house, const char* kind, const char* amount, TDateTime date = EncodeDate(2005, 3, 1)) {
    if (house) PickDepositHouse(form_.get(), u8(house));
    q()->FieldByName(u8("操作类型"))->SetAsString(u8(kind));
    q()->FieldByName(u8("金额"))->SetAsMoney(money(amount));
    q()->FieldByName(u8("日期"))->SetAsDateTime(date);
  }
  // 增加 and 存盘 of one movement.
  void add(ScriptedUi&, const char* house, const char* kind, const char* amount, TDateTime date = EncodeDate(2005, 3, 1)) {
    form_->bitbtn_addClick();
    type(house, kind, amount, date);
    form_->bitbtn_saveClick();
  }
  Money total(const char* house) {
    return storedMoney(u8("select 押金 from 房屋资料 where 房屋代码='") + u8(house) + u8("'"));
  }
  void expectTotalsMatchLedger() {
    for (const char* h : {"H1", "H2"}) EXPECT_EQ(total(h), DepositBalanceOf(db(), u8("0001"), u8(h))) << h;
  }
  void locate(const char* kind, const char* amount) {
    for (q()->First(); !q()->Eof(); q()->Next())
      if (q()->FieldByName(u8("操作类型"))->AsString() == u8(kind) && q()->FieldByName(u8("金额"))->AsMoney() == money(amount))
        return;
    FAIL() << "no movement " << kind << " " << amount;
  }
};

// Rows whose 金额 another tool wrote as text no money reader reads ('', '100元', full-width
// digits): the window opens and lists them, its total counts them as the balance does (as
// nothing), and beside them a decimal text counts as its amount.
TEST_F(DepositTest, RowsWhoseAmountIsNoAmountAreListedAndTotalledAsTheBalanceCounts) {
  // Another tool, without the file's form checks, wrote the amounts.
  TakeOffFormChecks(db());
  exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values "
          "('0001', '2005-03-01 00:00:00', 'H1', '收取', 500), ('0001', '2005-03-02 00:00:00', 'H1', '收取', '100元'), "
          "('0001', '2005-03-03 00:00:00', 'H1', '收取', ''), ('0001', '2005-03-04 00:00:00', 'H1', '退还', '１００'), "
          "('0001', '2005-03-05 00:00:00', 'H1', '收取', ' 25.5 ')"));
  q()->Close();
  q()->Open();
  // Shown and painted, each row in turn the current one.
  form_->show();
  for (q()->First(); !q()->Eof(); q()->Next()) form_->grab();
  form_->DBGridEh1->CountFootersNow();
  EXPECT_EQ(q()->RecordCount(), 5);
  QString shown;
  for (int i = 0; i < form_->DBGridEh1->Columns()->Count(); ++i)
    if (form_->DBGridEh1->Columns()->Items(i)->FieldName() == u8("金额"))
      shown = form_->DBGridEh1->FooterCellText(0, form_->DBGridEh1->Columns()->Items(i));
  EXPECT_EQ(shown, u8("525.5"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("525.5"));
  // Each row is there to mend: the one of '100元' is found and shown as stored.
  bool found = false;
  for (q()->First(); !q()->Eof(); q()->Next()) found = found || q()->FieldByName(u8("金额"))->AsString() == u8("100元");
  EXPECT_TRUE(found);
}

TEST_F(DepositTest, RefundsAndOffsetsAreLimitedToTheBalance) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "500");
  add(ui, "H1", "退还", "200");
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  add(ui, "H1", "退还", "300.01");
  EXPECT_EQ(ui.lastMessage().text, u8("该业主押金余额不足,到目前为止押金余额是：300"));
  EXPECT_TRUE(form_->IsEditing());
  form_->bitbtn_cancelClick();
  add(ui, "H1", "冲抵费用", "300");  // equal to the balance: accepted
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), Money());
  add(ui, "H2", "退还", "0.01");  // another house's money does not count
  EXPECT_EQ(ui.lastMessage().text, u8("该业主押金余额不足,到目前为止押金余额是：0"));
  form_->bitbtn_cancelClick();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 3);
  expectTotalsMatchLedger();
}

TEST_F(DepositTest, TotalFollowsAddEditAndDelete) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "500");
  EXPECT_EQ(total("H1"), money("500"));
  locate("收取", "500");
  form_->bitbtn_editClick();
  EXPECT_EQ(form_->PreviousDepositAmount(), money("500"));
  q()->Edit();
  q()->FieldByName(u8("金额"))->SetAsMoney(money("450"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(total("H1"), money("450"));
  add(ui, "H1", "冲抵费用", "80");
  EXPECT_EQ(total("H1"), money("370"));
  // Editing a refund is not counted against itself: 370 left, the offset of 80 may grow to 450.
  locate("冲抵费用", "80");
  form_->bitbtn_editClick();
  q()->Edit();  // what typing into an editor does
  q()->FieldByName(u8("金额"))->SetAsMoney(money("450"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  EXPECT_EQ(total("H1"), Money());
  // A changed type moves the total by both signs.
  locate("冲抵费用", "450");
  form_->bitbtn_editClick();
  q()->Edit();  // what typing into an editor does
  q()->FieldByName(u8("操作类型"))->SetAsString(u8("收取"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(total("H1"), money("900"));
  expectTotalsMatchLedger();
  // Moving a movement to another house moves its effect too.
  locate("收取", "450");
  form_->bitbtn_editClick();
  q()->Edit();  // what typing into an editor does
  PickDepositHouse(form_.get(), u8("H2"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(stored(u8("select count(*) from 押金明细表 where 房屋代码='H2' and 业主名称='李四'")), u8("1"));
  expectTotalsMatchLedger();
  // Deleting takes the movement's effect back.
  ui.answerMessage(mrYes);
  locate("收取", "450");
  form_->bitbtn_deleteClick();
  expectTotalsMatchLedger();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 1);
}

// The kind signs the amount in every balance: typed with blanks around it (a space, the input
// method's full-width blank, a tab), the movement is saved with the kind it reads as and counted.
TEST_F(DepositTest, AKindTypedWithBlanksAroundItIsSavedWithoutThemAndCounted) {
  ScriptedUi ui;
  for (const char* typed : {" 收取", "收取\u3000", "\t收取 "}) {
    SCOPED_TRACE(typed);
    form_->bitbtn_addClick();
    type("H1", typed, "5");
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
    EXPECT_EQ(stored(u8("select 操作类型 from 押金明细表 where rowid=(select max(rowid) from 押金明细表)")), u8("收取"));
  }
  EXPECT_EQ(total("H1"), money("15"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("15"));
}

// A method the clerk typed with blanks around it (a space, the input method's full-width blank, a
// tab) is the method it reads as, as every payment window reads one: the movement is saved with
// the method without them, when added and when edited; a blank inside stays.
TEST_F(DepositTest, AMethodTypedWithBlanksAroundItIsSavedWithoutThem) {
  ScriptedUi ui;
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{" 现金", "现金"}, {"银行转帐　", "银行转帐"}, {"\t支票 ", "支票"}, {"现 金", "现 金"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form_->bitbtn_addClick();
    type("H1", "收取", "5");
    q()->FieldByName(u8("缴费方式"))->SetAsString(u8(c.typed));
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
    EXPECT_EQ(stored(u8("select ifnull(max(缴费方式), '-') from 押金明细表 where rowid=(select max(rowid) from 押金明细表)")),
              u8(c.kept));
  }
  EXPECT_EQ(total("H1"), money("20"));
  // Edited: the method typed again with blanks around it.
  q()->First();
  form_->bitbtn_editClick();
  q()->Edit();  // what typing into an editor does
  q()->FieldByName(u8("缴费方式"))->SetAsString(u8("　银行转帐 "));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  if (form_->IsEditing()) form_->bitbtn_cancelClick();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 缴费方式='银行转帐'")), 2);
  expectTotalsMatchLedger();
}

// A house that kept no deposit total (押金 empty, as a house added without one) gets one from
// its first movement; when the movements that stood on the empty total are all gone again (the
// first deleted first or last, edited, moved to another house), it keeps none again. A total
// of 0 stays 0.
TEST_F(DepositTest, AnEmptyTotalIsEmptyAgainWhenItsMovementsAreGone) {
  ScriptedUi ui;
  auto totalText = [this](const char* house) {
    return stored(u8("select quote(押金) from 房屋资料 where 房屋代码='") + u8(house) + u8("'"));
  };
  auto remove = [&](const char* kind, const char* amount) {
    locate(kind, amount);
    ui.answerMessage(mrYes);
    form_->bitbtn_deleteClick();
  };
  auto edit = [&](const char* kind, const char* amount, const std::function<void()>& change) {
    locate(kind, amount);
    form_->bitbtn_editClick();
    q()->Edit();
    change();
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  };
  const struct {
    const char* name;
    const char* start;  // H1's and H2's 押金
    std::function<void()> steps;
    const char* h1;
    const char* h2;
  } cases[] = {
      {"added and deleted", "null", [&] { add(ui, "H1", "收取", "500"); remove("收取", "500"); }, "NULL", "NULL"},
      {"the first of two deleted first", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         add(ui, "H1", "收取", "200");
         remove("收取", "500");
         remove("收取", "200");
       },
       "NULL", "NULL"},
      {"the first of two deleted last", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         add(ui, "H1", "退还", "200");
         remove("退还", "200");
         remove("收取", "500");
       },
       "NULL", "NULL"},
      {"edited, then deleted", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         edit("收取", "500", [&] { q()->FieldByName(u8("金额"))->SetAsMoney(money("450")); });
         EXPECT_EQ(total("H1"), money("450"));
         remove("收取", "450");
       },
       "NULL", "NULL"},
      {"moved to another house without a total", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         edit("收取", "500", [&] { PickDepositHouse(form_.get(), u8("H2")); });
         EXPECT_EQ(total("H2"), money("500"));
         remove("收取", "500");
       },
       "NULL", "NULL"},
      {"a total of 0", "0", [&] { add(ui, "H1", "收取", "500"); remove("收取", "500"); }, "0", "0"},
      // A receipt refunded whole leaves a total of 0 that stands on them: a receipt added since
      // and deleted again leaves 0, not an empty total; deleting them all empties it.
      {"emptied by a refund, a receipt added and deleted", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         add(ui, "H1", "退还", "500");
         EXPECT_EQ(totalText("H1"), u8("0"));
         add(ui, "H1", "收取", "30");
         remove("收取", "30");
       },
       "0", "NULL"},
      {"emptied by a refund, then every movement deleted", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         add(ui, "H1", "退还", "500");
         add(ui, "H1", "收取", "30");
         remove("收取", "30");
         remove("退还", "500");
         remove("收取", "500");
       },
       "NULL", "NULL"},
      {"moved onto a total of 0 that stands on a refund, and back", "null",
       [&] {
         add(ui, "H2", "收取", "100");
         add(ui, "H2", "退还", "100");
         add(ui, "H1", "收取", "40");
         edit("收取", "40", [&] { PickDepositHouse(form_.get(), u8("H2")); });
         EXPECT_EQ(totalText("H1"), u8("NULL"));
         edit("收取", "40", [&] { PickDepositHouse(form_.get(), u8("H1")); });
       },
       "40", "0"},
      {"one left standing", "null",
       [&] {
         add(ui, "H1", "收取", "500");
         add(ui, "H1", "收取", "200");
         remove("收取", "500");
       },
       "200", "NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("delete from 押金明细表"));
    exec(u8("update 房屋资料 set 押金原空=0, 押金起点=null, 押金=") + u8(c.start));
    q()->Close();
    q()->Open();
    c.steps();
    EXPECT_EQ(totalText("H1"), u8(c.h1));
    EXPECT_EQ(totalText("H2"), u8(c.h2));
  }
}

// Movements drawn from a seed over three houses whose 押金 starts empty, at 0 or at 200, each
// with older ledger rows the sequence leaves alone: receipts and refunds added, deleted or
// moved to another house in 业主押金管理, payments from the deposit posted and reversed. After
// every step each house's 押金 is what replaying the sequence's movements still standing, in
// the order they were written, from the house's start gives: empty only while a house that
// started empty has none. Only steps that keep every balance at or above 0 are drawn. The seed
// is printed; DEPOSIT_REPLAY_SEED repeats a run.
TEST_F(DepositTest, TotalIsWhatReplayingTheStandingMovementsGives) {
  ScriptedUi ui;
  // Seeds that found a fault, run before the drawn one: 2 — a total back at 0 by a refund came
  // back empty when a movement moved in and out again; 1 — a movement moved to another house
  // when the list of movements had no room left for the one it became (the step read the moved
  // movement where the list had held it before it grew).
  std::vector<unsigned> seeds{2, 1};
  if (testseed::Given()) seeds.clear();
  seeds.push_back(testseed::Seed("deposit movements"));
  addHouse(u8("H3"), u8("王五"));
  const QStringList houses{u8("H1"), u8("H2"), u8("H3")};
  struct Movement {
    int64_t row = 0;
    int house = 0;
    Money amount;  // signed as the movement counts
    int64_t payment = 0;  // the payment whose offset it is
    bool standing = true;
  };
  std::mt19937 random;
  auto upTo = [&](int n) { return int(random() % unsigned(n)); };
  for (const unsigned seed : seeds) {
    random.seed(seed);
    for (int run = 0; run < 6 && !HasFailure(); ++run) {
      SCOPED_TRACE(testseed::Replay(seed) + " run " + std::to_string(run));
      exec(u8("delete from 押金明细表"));
      exec(u8("delete from 收费汇总表"));
      // Each house's start, drawn: empty, 0 or 200; older rows of the house add up to 300.
      std::optional<Money> start[3];
      Money older[3];
      for (int h = 0; h < 3; ++h) {
        const int kind = upTo(3);
        start[h] = kind == 0 ? std::nullopt : std::optional<Money>(kind == 1 ? Money() : money("200"));
        exec(u8("update 房屋资料 set 押金原空=0, 押金起点=null, 押金=") + (start[h] ? SqlQuote::Money(*start[h]) : u8("null")) +
             u8(" where 房屋代码=") + SqlQuote::Text(houses[h]));
        older[h] = money("300");
        for (const char* row : {"'收取', 500", "'退还', 200"})
          exec(u8("insert into 押金明细表 (日期, 小区代码, 小区名称, 房屋代码, 操作类型, 金额) values ('2004-06-01 00:00:00', "
                  "'0001', '默认小区', ") + SqlQuote::Text(houses[h]) + u8(", ") + u8(row) + u8(")"));
      }
      q()->Close();
      q()->Open();
      std::vector<Movement> moves;
      auto balance = [&](int h) {
        Money b = older[h];
        for (const Movement& m : moves)
          if (m.standing && m.house == h) b += m.amount;
        return b;
      };
      auto lastRow = [&] { return stored(u8("select max(rowid) from 押金明细表")).toLongLong(); };
      auto gotoRow = [&](int64_t row) {
        for (q()->First(); !q()->Eof(); q()->Next())
          if (q()->RowId() == row) return true;
        ADD_FAILURE() << "row " << row << " not listed";
        return false;
      };
      QStringList steps;
      for (int step = 0; step < 20 && !HasFailure(); ++step) {
        std::vector<size_t> standing;
        for (size_t i = 0; i < moves.size(); ++i)
          if (moves[i].standing) standing.push_back(i);
        // Steps keep to one house and take back its latest movements more often than not, as a
        // clerk correcting what was just entered does.
        const int what = upTo(4);
        const int h = moves.empty() || upTo(2) == 0 ? upTo(3) : moves.back().house;
        Money amount = Money::fromInt(10 * (1 + upTo(30)));
        if (what == 0 || standing.empty()) {
          // A receipt, or a refund the balance covers; every other one brings the house's 押金
          // back where it started (what the sequence's movements left the house, taken back).
          Money own;
          for (const Movement& m : moves)
            if (m.standing && m.house == h) own += m.amount;
          bool refund = upTo(2) == 0 && balance(h) >= amount;
          if (own != Money() && upTo(2) == 0) {
            refund = own > Money();
            amount = refund ? own : -own;
          }
          add(ui, houses[h].toUtf8().constData(), refund ? "退还" : "收取", amount.toString().toUtf8().constData());
          EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
          moves.push_back({lastRow(), h, refund ? -amount : amount});
          steps << houses[h] + (refund ? u8(" 退还 ") : u8(" 收取 ")) + amount.toString();
        } else if (what == 1) {
          // A payment from the deposit the balance covers, its offset written as the dialogs do.
          if (balance(h) < amount) continue;
          exec(u8("insert into 收费汇总表 (小区代码, 小区名称, 房屋代码, 收费项目, 收费年月, 收费金额, 实收金额, 缴费时间, 缴费方式, 收款人) "
                  "values ('0001', '默认小区', ") + SqlQuote::Text(houses[h]) + u8(", '物业费', '按单缴费', ") + SqlQuote::Money(amount) +
               u8(", ") + SqlQuote::Money(amount) + u8(", '2005-03-02 10:00:00', '冲抵押金', '收银员甲')"));
          PaymentStamp stamp;
          stamp.method = u8(kDepositMethod);
          stamp.paidAt = EncodeDate(2005, 3, 2);
          stamp.paymentId = stored(u8("select max(rowid) from 收费汇总表")).toLongLong();
          const DepositHouseFields house{{u8("小区代码"), u8("0001")}, {u8("房屋代码"), houses[h]}};
          WithWriteTransaction(db(), [&] { InsertDepositOffset(db(), house, amount, stamp, u8("物业费按单缴费")); });
          moves.push_back({lastRow(), h, -amount, stamp.paymentId});
          steps << houses[h] + u8(" 冲抵 ") + amount.toString();
        } else {
          Movement& m = moves[upTo(2) == 0 ? standing.back() : standing[size_t(upTo(int(standing.size())))]];
          if (m.payment != 0) {
            // The payment reversed in the journal.
            TADOQuery journal;
            journal.SetConnection(db());
            journal.SQL.Add(u8("select * from 收费汇总表 where rowid=") + QString::number(m.payment));
            journal.Open();
            ReverseJournalPayment(db(), &journal);
            m.standing = false;
            steps << houses[m.house] + u8(" 撤销冲抵 ") + (-m.amount).toString();
          } else if (what == 2 || upTo(2) == 0) {
            // Deleted, when what stays of the balance covers it.
            if (balance(m.house) < m.amount) continue;
            q()->Close();
            q()->Open();
            if (!gotoRow(m.row)) break;
            ui.answerMessage(mrYes);
            form_->bitbtn_deleteClick();
            m.standing = false;
            steps << houses[m.house] + u8(" 删除 ") + m.amount.toString();
          } else {
            // Moved to another house, when both balances stay covered.
            const int to = (m.house + 1 + upTo(2)) % 3;
            if (balance(m.house) < m.amount || balance(to) + m.amount < Money()) continue;
            q()->Close();
            q()->Open();
            if (!gotoRow(m.row)) break;
            form_->bitbtn_editClick();
            q()->Edit();
            PickDepositHouse(form_.get(), houses[to]);
            form_->bitbtn_saveClick();
            EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
            // The movement leaves the one house and is written into the other. `m` is read
            // before the list grows: a growing list moves its movements elsewhere.
            m.standing = false;
            steps << houses[m.house] + u8(" 移至 ") + houses[to] + u8(" ") + m.amount.toString();
            moves.push_back({m.row, to, m.amount});
          }
        }
        for (int house = 0; house < 3; ++house) {
          // The replay: the house's start, then its standing movements in the order written.
          std::optional<Money> replayed = start[house];
          for (const Movement& m : moves)
            if (m.standing && m.house == house) replayed = replayed.value_or(Money()) + m.amount;
          const QString total = stored(u8("select ifnull(quote(押金),'') from 房屋资料 where 房屋代码=") + SqlQuote::Text(houses[house]));
          const QString want = replayed ? SqlQuote::Money(*replayed) : u8("NULL");
          const QString got = total == u8("NULL") ? total : SqlQuote::Money(storedMoney(u8("select 押金 from 房屋资料 where 房屋代码=") +
                                                                                         SqlQuote::Text(houses[house])));
          EXPECT_EQ(got, want) << houses[house].toStdString() << " after " << steps.join(u8(", ")).toStdString();
        }
      }
    }
  }
}

// A movement an older release or a hand edit left without a house belongs to no house's
// balance or 押金. Given a house in 业主押金管理, its whole movement becomes that house's, in
// the ledger's balance and in 押金 alike (it was not taken back from a house it never had).
TEST_F(DepositTest, GivingAHouselessMovementAHouseAddsItWhole) {
  const struct {
    const char* house;  // the stored 房屋代码, as SQL
    const char* kind;
    const char* amount;
    const char* typedAmount;
  } cases[] = {
      {"''", "收取", "100", "100"},
      {"''", "收取", "100", "120"},
      {"' '", "收取", "100", "100"},
      {"''", "退还", "100", "100"},
      {"''", "冲抵费用", "40", "30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.house) + " " + c.kind);
    exec(u8("delete from 押金明细表"));
    exec(u8("update 房屋资料 set 押金=0"));
    ScriptedUi ui;
    add(ui, "H1", "收取", "500");
    ASSERT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    writtenByAnotherTool(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values ('', '2005-02-01 00:00:00', ") +
                         u8(c.house) + u8(", '") + u8(c.kind) + u8("', ccur(") + u8(c.amount) + u8("))"));
    q()->Close();
    q()->Open();
    locate(c.kind, c.amount);
    form_->bitbtn_editClick();
    q()->Edit();  // what typing into an editor does
    PickDepositHouse(form_.get(), u8("H1"));
    q()->FieldByName(u8("金额"))->SetAsMoney(money(c.typedAmount));
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 房屋代码='H1'")), 2);
    expectTotalsMatchLedger();
  }
}

// A receipt the house has spent cannot be deleted: the balance would go below 0. Once the
// offset is gone the receipt may go too.
TEST_F(DepositTest, DeletingASpentReceiptIsRefused) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "100");
  add(ui, "H1", "冲抵费用", "60");
  ui.answerMessage(mrYes);
  locate("收取", "100");
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u8("该业主的押金已经冲抵或退还，删除后押金余额为负数，不能删除！"));
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 2);
  EXPECT_EQ(total("H1"), money("40"));
  expectTotalsMatchLedger();
  ui.answerMessage(mrYes);
  locate("冲抵费用", "60");
  form_->bitbtn_deleteClick();
  ui.answerMessage(mrYes);
  locate("收取", "100");
  form_->bitbtn_deleteClick();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 0);
  EXPECT_EQ(total("H1"), Money());
}

// A house kept by another tool as 'H1 ' beside H1: the picker lists both houses, and the one
// picked is the house the movement goes to, never the other one of the code it reads as. The
// file keeps no code with blanks around it, and trimmed it would be H1's: picking that house is
// refused, naming it, the row is given no house and nothing lands on H1; picking H1 is H1.
TEST_F(DepositTest, TheHousePickedAsKeptIsTheHouseSaved) {
  writtenByAnotherTool(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 押金) "
                          "values ('0001', '默认小区', 'A', 'A栋', '1单元', 'H1 ', '王五', 0)"));
  ScriptedUi ui;
  form_->bitbtn_addClick();
  type("H1 ", "收取", "100");
  EXPECT_EQ(ui.lastMessage().text, u8("房屋资料中的房屋代码“H1 ”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“H1”相同，"
                                      "保存后分不清是哪一个，不能保存！请系统管理员先改正其中一个房屋代码。"));
  EXPECT_EQ(q()->FieldByName(u8("业主名称"))->AsString(), QString()) << "王五 is not the row's owner";
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u8("房屋代码不能为空,请重新输入!"));
  form_->bitbtn_cancelClick();
  EXPECT_EQ(FirstValueIn(db(), u8("select count(*) from 押金明细表")), u8("0")) << "nothing on H1";
  EXPECT_EQ(total("H1"), Money());
  add(ui, "H1", "收取", "100");
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  EXPECT_EQ(FirstValueIn(db(), u8("select group_concat(房屋代码||'|'||业主名称) from 押金明细表")), u8("H1|张三"));
}

// The house picked among the estates keeping its code is that house alone: one kept without an
// estate, deleted by another seat after the pick, is no house any more, never the house another
// estate keeps under its code (which owns the rows without an estate once it is gone).
TEST_F(DepositTest, TheHousePickedIsThatHouseEvenWhenDeletedMeanwhile) {
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 押金) "
          "values (null, null, 'A', 'A栋', '1单元', 'H3', '赵七', 0), ('0002', '第二小区', 'A', 'A栋', '1单元', 'H3', '钱八', 0)"));
  ScriptedUi ui;
  form_->bitbtn_addClick();
  PickDepositHouse(form_.get(), u8("H3"), QString());
  EXPECT_EQ(q()->FieldByName(u8("业主名称"))->AsString(), u8("赵七"));
  type(nullptr, "收取", "100");
  exec(u8("delete from 房屋资料 where 房屋代码='H3' and 小区代码 is null"));
  form_->bitbtn_saveClick();
  EXPECT_TRUE(ui.lastMessage().text.contains(u8("已被其他电脑删除"))) << ui.lastMessage().text.toStdString();
  EXPECT_EQ(FirstValueIn(db(), u8("select count(*) from 押金明细表")), u8("0"));
  EXPECT_EQ(total("H3"), Money()) << "nothing on the second estate's H3";
}

// The house picker changes the movement only by a pick while it is added or edited: browsing, the
// ellipsis opens nothing; 返回 in the picker copies nothing; 取消 after a pick leaves the ledger
// and the totals as they were. The picker's list is closed again whichever way it closed.
TEST_F(DepositTest, TheHousePickerChangesTheMovementOnlyByAPickWhileItIsAddedOrEdited) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "100");
  ASSERT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  const QString ledger = u8("select group_concat(房屋代码||'|'||业主名称||'|'||金额) from 押金明细表");
  const QString stored = FirstValueIn(db(), ledger);
  enum Step { Browse, Add, Edit };
  const struct {
    const char* name;
    Step step;
    const char* picked;     // the house picked, null: the picker closed by 返回
    const char* shown;      // 房屋代码|业主名称 of the row after the pick
    bool opens;
  } cases[] = {
      {"browsing", Browse, "H2", "H1|张三", false},
      {"adding, 返回", Add, nullptr, "|", true},
      {"editing, 返回", Edit, nullptr, "H1|张三", true},
      {"adding, H2 picked", Add, "H2", "H2|李四", true},
      {"editing, H2 picked", Edit, "H2", "H2|李四", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    q()->First();
    if (c.step == Add) form_->bitbtn_addClick();
    if (c.step == Edit) form_->bitbtn_editClick();
    // Browsing, no answer waits: a picker shown then fails the test.
    const qsizetype windows = ui.modalWindows().size();
    if (c.opens)
      ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
        EXPECT_TRUE(Dm1->q_houseinfo->Active());
        if (!c.picked) {
          picker->SpeedButton4->click();
          return;
        }
        ASSERT_TRUE(Dm1->q_houseinfo->Locate(u8("房屋代码"), Variant(u8(c.picked))));
        picker->bitbtn_selectClick();
      });
    form_->DBComboBoxEh4EditButtonsClick();
    EXPECT_EQ(ui.modalWindows().size() - windows, c.opens ? 1 : 0);
    EXPECT_EQ(ui.pendingAnswers(), 0);
    EXPECT_FALSE(Dm1->q_houseinfo->Active());
    EXPECT_EQ(q()->FieldByName(u8("房屋代码"))->AsString() + u8("|") + q()->FieldByName(u8("业主名称"))->AsString(), u8(c.shown));
    EXPECT_EQ(form_->IsEditing(), c.step != Browse);
    form_->bitbtn_cancelClick();
    EXPECT_EQ(FirstValueIn(db(), ledger), stored);
    EXPECT_EQ(total("H1"), money("100"));
    EXPECT_EQ(total("H2"), Money());
  }
}

// Three houses of one code: kept without an estate, by the second estate, and by a third estate
// whose code the house keeps in the other letter case. The movement saved after each pick, and
// its balance, land on the very house picked, never on another house of its code.
TEST_F(DepositTest, AMovementLandsOnTheVeryHousePickedAmongHousesOfItsCode) {
  exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('0002', '第二小区'), ('E3', '第三小区')"));
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 押金) values "
          "(null, null, 'A', 'A栋', '1单元', 'H3', '赵七', 0), ('0002', '第二小区', 'A', 'A栋', '1单元', 'H3', '钱八', 0), "
          "('e3', '第三小区', 'A', 'A栋', '1单元', 'H3', '孙九', 0)"));
  ScriptedUi ui;
  const struct {
    const char* owner;  // names the house picked
    const char* amount;
  } picks[] = {{"钱八", "30"}, {"赵七", "10"}, {"孙九", "20"}};
  std::map<QString, const char*> expected{{u8("孙九"), "0"}, {u8("赵七"), "0"}, {u8("钱八"), "0"}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.owner);
    form_->bitbtn_addClick();
    ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
      ASSERT_TRUE(Dm1->q_houseinfo->Locate(u8("业主名称"), Variant(u8(p.owner))));
      picker->bitbtn_selectClick();
    });
    form_->DBComboBoxEh4EditButtonsClick();
    type(nullptr, "收取", p.amount);
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    expected[u8(p.owner)] = p.amount;
    for (const auto& [owner, amount] : expected)
      EXPECT_EQ(storedMoney(u8("select 押金 from 房屋资料 where 房屋代码='H3' and 业主名称='") + owner + u8("'")), money(amount))
          << owner.toStdString();
    form_->SpeedButton2Click();
    EXPECT_EQ(ui.lastMessage().text, u8("该业主到目前为止押金余额是：") + QString::fromLatin1(p.amount));
  }
}

// A pick given up with its movement (取消) leaves nothing behind: the next edit of the movement,
// made without a pick, keeps the owner the movement holds though another seat renamed the
// house's owner since; a pick made in an edit gives the owner as the register holds it at the save.
TEST_F(DepositTest, APickGivenUpWithItsMovementLeavesNothingForTheNextEdit) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "100");
  ASSERT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  const auto owner = [&] { return FirstValueIn(db(), u8("select group_concat(业主名称||'|'||金额) from 押金明细表")); };
  const auto editAmount = [&](const char* from, const char* to, bool pick) {
    locate("收取", from);
    form_->bitbtn_editClick();
    if (pick) PickDepositHouse(form_.get(), u8("H1"));
    else q()->Edit();  // what typing into an editor does
    q()->FieldByName(u8("金额"))->SetAsMoney(money(to));
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  };
  locate("收取", "100");
  form_->bitbtn_editClick();
  PickDepositHouse(form_.get(), u8("H1"));
  form_->bitbtn_cancelClick();
  exec(u8("update 房屋资料 set 业主名称='王五' where 房屋代码='H1'"));
  editAmount("100", "120", false);
  EXPECT_EQ(owner(), u8("张三|120"));
  editAmount("120", "130", true);
  EXPECT_EQ(owner(), u8("王五|130"));
}

TEST_F(DepositTest, InputRefusals) {
  ScriptedUi ui;
  const struct {
    const char* house;
    const char* kind;
    const char* amount;
    bool date;
    const char* message;
  } cases[] = {
      {nullptr, "收取", "5", true, "房屋代码不能为空,请重新输入!"},
      {"H1", "收取", "5", false, "日期不能为空,请重新输入!"},
      {"H1", "", "5", true, "操作类型应该为(收取、退还、冲抵费用),请重新输入!"},
      {"H1", "借出", "5", true, "操作类型应该为(收取、退还、冲抵费用),请重新输入!"},
      {"H1", "收取", "-5", true, "金额必须大于零,请重新输入!"},
  };
  for (const auto& c : cases) {
    form_->bitbtn_addClick();
    type(c.house, c.kind, c.amount);
    if (!c.date) q()->FieldByName(u8("日期"))->Clear();
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u8(c.message)) << c.message;
    EXPECT_TRUE(form_->IsEditing());
    form_->bitbtn_cancelClick();
  }
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 0);
  expectTotalsMatchLedger();
}

// The balance counts the movements dated 2000-1-1 0:0:0 to 2050-1-1 23:59:59; rows dated
// outside, as an older release or a hand edit left them, do not count. The window writes no
// such row: a movement dated outside is refused with its date and the range, on either side of
// each bound, and the house's 押金 stays what the balance says.
TEST_F(DepositTest, BalanceRuleCountsOnlyTheDateRange) {
  ScriptedUi ui;
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values "
          "('1999-12-31 00:00:00', '0001', 'H1', '收取', 100), ('2050-01-02 00:00:00', '0001', 'H1', '收取', 8)"));
  const auto outside = [](const char* day) {
    return u8("日期 ") + u8(day) + u8(" 不在押金余额计算的日期范围（2000-01-01 至 2050-01-01）内，押金余额不计这笔押金，不能保存！");
  };
  const struct {
    TDateTime date;
    const char* amount;
    QString message;
  } cases[] = {
      {EncodeDate(1999, 12, 31), "100", outside("1999-12-31")},
      {EncodeDateTime(1999, 12, 31, 23, 59, 59), "100", outside("1999-12-31")},
      {EncodeDateTime(2000, 1, 1, 0, 0, 0), "200", u8("保存完毕！")},
      {EncodeDateTime(2050, 1, 1, 23, 59, 59), "40", u8("保存完毕！")},
      {EncodeDate(2050, 1, 2), "8", outside("2050-01-02")},
      {EncodeDate(2051, 3, 5), "8", outside("2051-03-05")},
  };
  for (const auto& c : cases) {
    add(ui, "H1", "收取", c.amount, c.date);
    EXPECT_EQ(ui.lastMessage().text, c.message) << c.amount;
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
  }
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("240"));
  EXPECT_EQ(total("H1"), money("240"));
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 4);
  form_->SpeedButton2Click();
  EXPECT_EQ(ui.lastMessage().text, u8("该业主到目前为止押金余额是：240"));
}

// One deposit is spent once, whatever date is typed: a house holding 100 has two refunds of
// 100 dated 2051 refused, one dated 2008 accepted and the next refused for the balance. A row
// of the range edited to a date outside it is refused too (it would change 押金 but not the
// balance); a row dated outside edited into the range counts from then on. After every step
// 押金 is the ledger's balance and never below zero.
TEST_F(DepositTest, ADepositIsSpentOnceWhateverDateIsTyped) {
  ScriptedUi ui;
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values "
          "('1999-06-01 00:00:00', '0001', 'H2', '收取', 30)"));
  q()->Close();
  q()->Open();
  add(ui, "H1", "收取", "100", EncodeDate(2005, 3, 1));
  const QString range = u8(" 不在押金余额计算的日期范围（2000-01-01 至 2050-01-01）内，押金余额不计这笔押金，");
  const struct {
    const char* step;
    std::function<void()> act;
    QString message;
  } steps[] = {
      {"refund dated 2051", [&] { add(ui, "H1", "退还", "100", EncodeDate(2051, 3, 5)); },
       u8("日期 2051-03-05") + range + u8("不能保存！")},
      {"second refund dated 2051", [&] { add(ui, "H1", "退还", "100", EncodeDate(2051, 3, 6)); },
       u8("日期 2051-03-06") + range + u8("不能保存！")},
      {"offset dated 1999", [&] { add(ui, "H1", "冲抵费用", "100", EncodeDate(1999, 12, 31)); },
       u8("日期 1999-12-31") + range + u8("不能保存！")},
      {"refund dated 2008", [&] { add(ui, "H1", "退还", "100", EncodeDate(2008, 3, 5)); }, u8("保存完毕！")},
      {"second refund dated 2008", [&] { add(ui, "H1", "退还", "100", EncodeDate(2008, 3, 6)); },
       u8("该业主押金余额不足,到目前为止押金余额是：0")},
      {"the refund moved to 2051",
       [&] {
         locate("退还", "100");
         form_->bitbtn_editClick();
         q()->Edit();
         q()->FieldByName(u8("日期"))->SetAsDateTime(EncodeDate(2051, 3, 5));
         form_->bitbtn_saveClick();
       },
       u8("日期 2051-03-05") + range + u8("不能保存！")},
      {"the receipt of 1999 moved to 1998",
       [&] {
         locate("收取", "30");
         form_->bitbtn_editClick();
         q()->Edit();
         q()->FieldByName(u8("日期"))->SetAsDateTime(EncodeDate(1998, 6, 1));
         form_->bitbtn_saveClick();
       },
       u8("日期 1998-06-01") + range + u8("不能保存！")},
      {"the receipt of 1999 edited into the range",
       [&] {
         locate("收取", "30");
         form_->bitbtn_editClick();
         q()->Edit();
         q()->FieldByName(u8("日期"))->SetAsDateTime(EncodeDate(2005, 6, 1));
         form_->bitbtn_saveClick();
       },
       u8("保存完毕！")},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    EXPECT_EQ(ui.lastMessage().text, s.message);
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
    for (const char* h : {"H1", "H2"}) EXPECT_GE(total(h), Money()) << h;
    expectTotalsMatchLedger();
  }
  EXPECT_EQ(stored(u8("select group_concat(房屋代码 || ' ' || 日期 || ' ' || 操作类型 || ' ' || 金额, ',') from "
                      "(select * from 押金明细表 order by rowid)")),
            u8("H2 2005-06-01 00:00:00 收取 30,H1 2005-03-01 00:00:00 收取 100,H1 2008-03-05 00:00:00 退还 100"));
  EXPECT_EQ(total("H2"), money("30"));
}

// A row an older release dated outside the balance's range counts in no balance; that release may or may not have counted it in the house's 押金. The clerk
// deletes such a row, or edits it into the range, where it then counts as a new movement; an
// edit that keeps it outside is refused and changes nothing. After each, 押金 is the balance.
TEST_F(DepositTest, ARowDatedOutsideTheRangeIsDeletedOrEditedIntoIt) {
  const QString range = u8(" 不在押金余额计算的日期范围（2000-01-01 至 2050-01-01）内，押金余额不计这笔押金，不能保存！");
  enum Act { Delete, EditDate, EditDateAndHouse };
  const struct {
    const char* name;
    const char* kind;
    const char* amount;
    const char* date;     // as stored
    bool heldInTotal;     // the older release counted it in 押金
    Act act;
    TDateTime newDate;
    QString message;
    const char* h1, *h2;  // 押金 and balance after
    int rows;
  } cases[] = {
      {"receipt of 1999 deleted", "收取", "30", "1999-06-01 00:00:00", false, Delete, 0, u8("要删除当前记录吗? "), "100", "0", 1},
      {"receipt of 1999 held in 押金, deleted", "收取", "30", "1999-06-01 00:00:00", true, Delete, 0, u8("要删除当前记录吗? "), "100", "0", 1},
      {"refund of 2051 held in 押金, deleted", "退还", "30", "2051-03-05 00:00:00", true, Delete, 0, u8("要删除当前记录吗? "), "100", "0", 1},
      {"receipt of day zero deleted", "收取", "30", "1899-12-30 00:00:00", true, Delete, 0, u8("要删除当前记录吗? "), "100", "0", 1},
      {"receipt of 1999 into 2005", "收取", "30", "1999-06-01 00:00:00", false, EditDate, EncodeDate(2005, 6, 1), u8("保存完毕！"), "130",
       "0", 2},
      {"receipt of 1999 held in 押金, into 2005", "收取", "30", "1999-06-01 00:00:00", true, EditDate, EncodeDate(2005, 6, 1),
       u8("保存完毕！"), "130", "0", 2},
      {"refund of 2051 into 2049", "退还", "30", "2051-03-05 00:00:00", false, EditDate, EncodeDate(2049, 3, 5), u8("保存完毕！"), "70", "0",
       2},
      {"refund of 2051 into the range's last second", "退还", "30", "2051-03-05 00:00:00", true, EditDate,
       EncodeDateTime(2050, 1, 1, 23, 59, 59), u8("保存完毕！"), "70", "0", 2},
      {"receipt of 1999 into H2 of 2005", "收取", "30", "1999-06-01 00:00:00", true, EditDateAndHouse, EncodeDate(2005, 6, 1),
       u8("保存完毕！"), "100", "30", 2},
      {"receipt of 1999 into 1998", "收取", "30", "1999-06-01 00:00:00", false, EditDate, EncodeDate(1998, 6, 1),
       u8("日期 1998-06-01") + range, "100", "0", 2},
      {"refund of 2051 into 2050-01-02", "退还", "30", "2051-03-05 00:00:00", false, EditDate, EncodeDate(2050, 1, 2),
       u8("日期 2050-01-02") + range, "100", "0", 2},
      // Dates another tool wrote that no dataset reads, and a day number of no year: no balance
      // counted the row; brought into the range it counts as a new movement.
      {"receipt of an unreadable date into 2005", "收取", "30", "2005-06-01 08:00:00Z", false, EditDate, EncodeDate(2005, 6, 1),
       u8("保存完毕！"), "130", "0", 2},
      {"receipt of a date of no day into 2005", "收取", "30", "2005-06-01 junk", false, EditDate, EncodeDate(2005, 6, 1),
       u8("保存完毕！"), "130", "0", 2},
      {"receipt of the year 20000 into 2005", "收取", "30", "6611000", false, EditDate, EncodeDate(2005, 6, 1), u8("保存完毕！"),
       "130", "0", 2},
      {"refund of the year 20000 deleted", "退还", "30", "6611000", true, Delete, 0, u8("要删除当前记录吗? "), "100", "0", 1},
      // The balance is 100: a refund of 130 brought into the range is more than it holds.
      {"refund of 130 of 2051 into 2049", "退还", "130", "2051-03-05 00:00:00", false, EditDate, EncodeDate(2049, 3, 5),
       u8("该业主押金余额不足,到目前为止押金余额是：100"), "100", "0", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    exec(u8("delete from 押金明细表"));
    const Money amount = money(c.amount);
    writtenByAnotherTool(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values "
                            "('2005-03-01 00:00:00', '0001', 'H1', '收取', 100), (%1, '0001', 'H1', '%2', %3)")
                             .arg(QString::fromUtf8(c.date).contains(u8("-")) ? u8("'") + u8(c.date) + u8("'") : u8(c.date),  // a day number as a number
                                  u8(c.kind), amount.toString()));
    const Money held = money("100") + (c.heldInTotal ? DepositSignedAmount(u8(c.kind), amount) : Money());
    exec(u8("update 房屋资料 set 押金=%1 where 房屋代码='H1'").arg(held.toString()));
    exec(u8("update 房屋资料 set 押金=0 where 房屋代码='H2'"));
    q()->Close();
    q()->Open();
    locate(c.kind, c.amount);
    if (c.act == Delete) {
      ui.answerMessage(mrYes);
      form_->bitbtn_deleteClick();
    } else {
      form_->bitbtn_editClick();
      q()->Edit();
      q()->FieldByName(u8("日期"))->SetAsDateTime(c.newDate);
      if (c.act == EditDateAndHouse) PickDepositHouse(form_.get(), u8("H2"));
      form_->bitbtn_saveClick();
    }
    EXPECT_EQ(ui.lastMessage().text, c.message);
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
    EXPECT_EQ(count(u8("select count(*) from 押金明细表")), c.rows);
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money(c.h1));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H2")), money(c.h2));
    // A refused edit leaves 押金 as it found it; every save and delete leaves it the balance.
    if (c.message == u8("保存完毕！") || c.act == Delete) expectTotalsMatchLedger();
    else EXPECT_EQ(total("H1"), held);
  }
}

// Other tools write the ledger's dates in their own forms. The balance counts a row by its date
// value as the list reads it, the same decision 删除 takes: deleting the row takes from 押金
// what it took from the balance, and a refund of the balance then leaves 押金 at zero.
TEST_F(DepositTest, ADateAnotherToolWroteIsJudgedByItsValueEverywhere) {
  const struct {
    const char* date;  // as stored
    bool counted;
  } cases[] = {
      {"2000-01-01", true},
      {"2000-1-1 0:00", true},
      {"2000-01-01 00:00:00", true},
      {"1999-12-31 23:59:59", false},
      {"2049-12-31 23:59:59.9", true},
      {"2050-01-01", true},
      {"2050-1-1 12:00:00", true},
      {"2050/1/1 23:59:59", true},
      {"2050-01-01 23:59:59.9", true},
      {"2050-01-02", false},
      {"2050-1-2 0:00:00", false},
      {" 2005-6-7", true},
  };
  // A text that is no date is counted by neither.
  for (const char* text : {"不是日期", "2005-13-01", ""}) {
    EXPECT_FALSE(DepositRowCounts(Variant(u8(text)))) << text;
    EXPECT_EQ(count(u8("select count(*) from (select %1 as 日期) where ").arg(SqlQuote::Text(u8(text))) + DepositCountedTerm()), 0)
        << text;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    ScriptedUi ui;
    exec(u8("delete from 押金明细表"));
    writtenByAnotherTool(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values "
                            "('2005-03-01 00:00:00', '0001', 'H1', '收取', 400), ('%1', '0001', 'H1', '收取', 100)")
                             .arg(u8(c.date)));
    // The other tool counted its row in 押金.
    exec(u8("update 房屋资料 set 押金=500 where 房屋代码='H1'"));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money(c.counted ? "500" : "400"));
    q()->Close();
    q()->Open();
    locate("收取", "100");
    const bool bySql = count(u8("select count(*) from 押金明细表 where rowid=%1 and ").arg(q()->RowId()) +
                             DepositCountedTerm()) == 1;
    EXPECT_EQ(DepositRowCounts(q()->FieldByName(u8("日期"))->Value()), bySql);
    EXPECT_EQ(bySql, c.counted);
    ui.answerMessage(mrYes);
    form_->bitbtn_deleteClick();
    EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 1);
    EXPECT_EQ(total("H1"), money("400"));
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("400"));
    add(ui, "H1", "退还", "400");
    EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
    EXPECT_EQ(total("H1"), Money());
    EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), Money());
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
  }
}

// 押金 and the balance stay below 100,000,000,000 as every amount does: a movement that would
// take either out of that range is refused whole, naming the house and the limit, whether it
// is saved, edited or deleted; a movement bringing a figure back towards the range passes.
TEST_F(DepositTest, NoMovementTakesTheDepositPastTheMoneyLimit) {
  ScriptedUi ui;
  const QString beyond = u8(" 元，超出押金可保存的范围（绝对值必须小于 100,000,000,000 元），不能进行这笔押金操作！");
  add(ui, "H1", "收取", "99999999999.9999");
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  add(ui, "H1", "收取", "99999999999.9999");
  EXPECT_EQ(ui.lastMessage().text, u8("房屋 H1 的押金将为 199999999999.9998") + beyond);
  if (form_->IsEditing()) form_->bitbtn_cancelClick();
  add(ui, "H1", "收取", "0.0001");
  EXPECT_EQ(ui.lastMessage().text, u8("房屋 H1 的押金将为 100000000000") + beyond);
  if (form_->IsEditing()) form_->bitbtn_cancelClick();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 1);
  expectTotalsMatchLedger();

  // A refund of 1, then its deletion would give the 1 back: the balance returns to the edge,
  // which is inside. Edited to a receipt of 1 it is refused.
  add(ui, "H1", "退还", "1");
  EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
  locate("退还", "1");
  form_->bitbtn_editClick();
  q()->Edit();
  q()->FieldByName(u8("操作类型"))->SetAsString(u8("收取"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u8("房屋 H1 的押金将为 100000000000.9999") + beyond);
  if (form_->IsEditing()) form_->bitbtn_cancelClick();
  expectTotalsMatchLedger();
  // 押金 written beyond the range by another tool: a refund bringing it back is taken, a
  // receipt is not; deleting the refund again is refused.
  exec(u8("update 房屋资料 set 押金=ccur(99999999999.9999) where 房屋代码='H2'"));
  writtenByAnotherTool(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values ('2005-03-01', '0001', 'H2', '退还', 5)"));
  q()->Close();
  q()->Open();
  locate("退还", "5");
  ui.answerMessage(mrYes);
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u8("房屋 H2 的押金将为 100000000004.9999") + beyond);
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 房屋代码='H2'")), 1);
  EXPECT_EQ(total("H2"), money("99999999999.9999"));
  EXPECT_FALSE(db()->InTransaction());
}

TEST_F(DepositTest, FailedTotalUpdateLeavesNoRow) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "100");
  exec(u8("create trigger refuse before update of 押金 on 房屋资料 begin select raise(abort, 'refused'); end"));
  add(ui, "H1", "收取", "50");
  // The movement written before the house refused its total was taken back; it is being added
  // again as typed, and given up here.
  EXPECT_TRUE(form_->IsEditing());
  EXPECT_EQ(q()->FieldByName(u8("金额"))->AsMoney(), money("50"));
  form_->bitbtn_cancelClick();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 1);
  EXPECT_EQ(total("H1"), money("100"));
  ui.answerMessage(mrYes);
  form_->bitbtn_deleteClick();
  EXPECT_EQ(count(u8("select count(*) from 押金明细表")), 1) << "the delete must be undone with the total";
  EXPECT_FALSE(db()->InTransaction());
}

TEST_F(DepositTest, CategoryComesFromTheTypeTableWhileEditingOnly) {
  ScriptedUi ui;
  exec(u8("insert into 押金类别 (代码, 名称) values ('001', '装修押金')"));
  form_->DBComboBoxEh3EditButtonsClick();  // browsing: no editor opens
  form_->bitbtn_addClick();
  type("H1", "收取", "100");
  ui.onWindow<TfrmTreeEditBase>([](TfrmTreeEditBase* e) {
    e->tvType->setCurrentItem(e->FindNode(u8("001")));
    e->btnOK->click();
  });
  form_->DBComboBoxEh3EditButtonsClick();
  form_->bitbtn_saveClick();
  EXPECT_EQ(stored(u8("select 押金类别代码 || '=' || 押金类别 from 押金明细表")), u8("001=装修押金"));
}

TEST(DepositSearch, DatesAndConditionTerms) {
  DepositQuery q;
  EXPECT_EQ(DepositQueryCondition(q), QString());
  q.to = QDate(2005, 3, 1);
  EXPECT_EQ(DepositQueryDateError(q), u8("日期输入错误,请重新输入!"));
  q.from = QDate(2005, 3, 2);
  EXPECT_EQ(DepositQueryDateError(q), u8("日期从大于日期到,请重新输入!"));
  q.from = QDate(2005, 3, 1);
  EXPECT_EQ(DepositQueryDateError(q), QString());
  q.owner = u8(" 王 ");
  q.type = u8("退还");
  q.voucher = u8("7%");
  EXPECT_EQ(DepositQueryCondition(q),
            u8("(单据号码 like '%7\\%%' ESCAPE '\\')and(操作类型 = '退还')and(业主名称 like '%王%' ESCAPE '\\')and") +
                DepositDatedWithinTerm(EncodeDate(2005, 3, 1), EncodeDateTime(2005, 3, 1, 23, 59, 59)));
}

TEST_F(DepositTest, SearchRewritesTheLedgerList) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "500", EncodeDate(2005, 3, 1));
  add(ui, "H2", "收取", "70", EncodeDate(2005, 3, 2));
  add(ui, "H1", "退还", "20", EncodeDate(2005, 3, 3));
  TForm_yajin_query dialog(form_.get());
  EXPECT_EQ(dialog.ComboBox2->count(), 2);
  dialog.bitbtn_seekClick();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入查询条件,请重新输入!"));
  dialog.ComboBox2->setCurrentText(u8("H1"));
  dialog.bitbtn_seekClick();
  ASSERT_EQ(q()->RecordCount(), 2);
  q()->First();
  EXPECT_EQ(q()->FieldByName(u8("操作类型"))->AsString(), u8("退还")) << "newest first";
  dialog.Edit2->setText(u8("nobody"));
  ui.answerMessage(mrNo);
  dialog.bitbtn_seekClick();
  EXPECT_EQ(ui.lastMessage().text, u8("没有找到合适的记录,是否重新查找!!"));
  EXPECT_TRUE(q()->IsEmpty());
}

}  // namespace

namespace {

// The offset row a payment wrote goes only with the payment: the deposit window refuses its
// 修改 and 删除 and changes nothing; so it does once a clean-up of the journal took the payment and
// the link (the row still pays its bill, tied to it by its moment, as the settlement and the
// ledger's clean-up take it); an offset row typed in by hand stays the window's own, at the
// moment of a bill still owed or of one paid in cash too.
TEST_F(DepositTest, APaymentsOffsetRowIsNeitherEditedNorDeletedByItself) {
  ScriptedUi ui;
  add(ui, "H1", "收取", "500");
  exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费金额, 实收金额, 缴费方式) values ('0001', 'H1', '物业费', "
          "ccur(100), ccur(100), '冲抵押金')"));
  const QString payment = stored(u8("select max(rowid) from 收费汇总表"));
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 缴费编号) values ('2005-03-02 00:00:00', '0001', "
          "'H1', '冲抵费用', ccur(100), ") + payment + u8(")"));
  // February's bill paid from the deposit, its payment and the link since taken by a clean-up
  // of the journal; March's still owed, at the moment of the row typed by hand.
  exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费金额, 实收金额, 缴费方式, 缴费时间) values ('0001', 'H1', "
          "'物业费', ccur(70), ccur(70), '冲抵押金', '2005-03-05 00:00:00')"));
  const QString cleaned = stored(u8("select max(rowid) from 收费汇总表"));
  exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态, 缴费时间, 缴费编号) "
          "values ('0001', 'H1', '物业费', ccur(70), '2005-02-01 00:00:00', '2005-02-28 00:00:00', '2005', '2', '冲抵押金', "
          "'2005-03-05 00:00:00', ") + cleaned + u8("), ('0001', 'H1', '物业费', ccur(30), '2005-03-01 00:00:00', "
          "'2005-03-31 00:00:00', '2005', '3', '未缴费', '2005-03-01 00:00:00', null)"));
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 缴费编号) values ('2005-03-05 00:00:00', '0001', "
          "'H1', '冲抵费用', ccur(70), ") + cleaned + u8(")"));
  RunStatementsInOneTransaction(QStringList{u8("delete from 收费汇总表 where rowid=") + cleaned} + DanglingPaymentLinks(u8("(1=1)")));
  ASSERT_EQ(count(u8("select count(*) from 押金明细表 where 缴费编号 is null and 金额=70")), 1);
  exec(u8("update 房屋资料 set 押金=ccur(330) where 房屋代码='H1'"));
  add(ui, "H1", "冲抵费用", "30");
  // April's bill paid in cash, its payment cleaned away too, at the moment of a row typed by hand.
  exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态, 缴费时间) "
          "values ('0001', 'H1', '物业费', ccur(25), '2005-04-01 00:00:00', '2005-04-30 00:00:00', '2005', '4', '现金', "
          "'2005-03-06 00:00:00')"));
  add(ui, "H1", "冲抵费用", "25", EncodeDate(2005, 3, 6));
  q()->Close();
  q()->Open();
  const QString refusal = u8("这笔押金冲抵是缴费时自动生成的，不能单独修改或删除；如需更改，请在实收费用明细表中撤销对应的缴费！");
  const struct {
    const char* command;
    const char* amount;  // the offset row it works on
    bool refused;
  } cases[] = {{"修改", "100", true}, {"删除", "100", true}, {"修改", "70", true},
               {"删除", "70", true},   {"修改", "30", false}, {"删除", "40", false},
               {"删除", "25", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.amount);
    locate("冲抵费用", c.amount);
    if (u8(c.command) == u8("修改")) {
      form_->bitbtn_editClick();
      if (!c.refused) {
        q()->Edit();
        q()->FieldByName(u8("金额"))->SetAsMoney(money("40"));
        form_->bitbtn_saveClick();
        EXPECT_EQ(ui.lastMessage().text, u8("保存完毕！"));
        q()->Close();
        q()->Open();
        locate("冲抵费用", "40");
      }
    } else {
      if (!c.refused) ui.answerMessage(mrYes);
      form_->bitbtn_deleteClick();
    }
    if (c.refused) {
      EXPECT_EQ(ui.lastMessage().text, refusal);
      EXPECT_FALSE(form_->IsEditing());
      EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 操作类型='冲抵费用' and 金额=") + u8(c.amount)), 1);
    }
    expectTotalsMatchLedger();
  }
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 操作类型='冲抵费用'")), 2);
  EXPECT_EQ(total("H1"), money("330"));
}

}  // namespace
