// The settlement of a house leaving its premises: deposits, paid and due sums, the result line.
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <tuple>
#include <vector>

#include "shell/estatehouse.h"
#include "shell/maintenance.h"
#include "stats/tuipudan.h"
#include "tests/stats/stats_fixture.h"

namespace {

class SettlementTest : public StatsTest {
 protected:
  void seed() {
    item("物业费");
    item("水费");
    house("A-101", "一栋", "张三");
    deposit("2005-11-25 10:00:00", "A-101", "收取", "物管费保证金", "1000.1");
    deposit("2005-12-01 00:00:00", "A-101", "冲抵费用", "物管费保证金", "0.2");
    // A category naming both keys counts on both lines; the last day counts whole.
    deposit("2006-02-03 15:00:00", "A-101", "退还", "物管宣传推广保证金", "0.3");
    deposit("2005-12-12 00:00:00", "A-101", "收取", "公摊水电费押金", "500");
    deposit("2006-02-04 00:00:00", "A-101", "收取", "公摊水电费押金", "7");  // after the period
    bill("A-101", "一栋", "物业费", 2005, 11, "10", "现金", "2005-11-30 00:00:00");
    bill("A-101", "一栋", "物业费", 2005, 12, "10");
    bill("A-101", "一栋", "物业费", 2006, 2, "0.1");
    bill("A-101", "一栋", "物业费", 2006, 3, "99");
    bill("A-101", "一栋", "水费", 2006, 1, "0.2", "现金", "2006-01-05 00:00:00");
  }
  void run(TForm_tj_tuipudan* w, const char* houseCode, QDate from, QDate to) {
    w->Edit1->setText(u8(houseCode));
    w->DateTimePicker1->SetDate(from);
    w->DateTimePicker2->SetDate(to);
    w->SpeedButton1->click();
  }
};

const QStringList kFields{"numbera", "texta", "moneya", "moneyb"};
Money amount(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// The clean-ups of the office's history a settlement must stand through, in every order: of the
// ledger and of the journal of `houses` over the months `start` … `end`, and the journal emptied
// by an initialisation.
struct CleanUpOrder {
  const char* name;
  std::vector<std::function<void()>> steps;
};
std::vector<CleanUpOrder> CleanUpOrders(TDateTime start, TDateTime end, const QStringList& houses) {
  const auto cleanUp = [=](bool journal, bool ledger) {
    return [=] {
      for (const QString& h : houses)
        RunStatementsInOneTransaction(ArrangeStatements(u8("0001"), h, start, end, {false, journal, false, ledger}));
    };
  };
  const std::function<void()> ledger = cleanUp(false, true), journal = cleanUp(true, false);
  const std::function<void()> emptyTheJournal = [] {
    RunStatementsInOneTransaction(QStringList{u8("delete from 收费汇总表")} + DanglingPaymentLinks(u8("(1=1)")));
  };
  return {{"no clean-up", {}},
          {"the ledger", {ledger}},
          {"the journal", {journal}},
          {"the journal and the ledger at once", {cleanUp(true, true)}},
          {"the journal, then the ledger", {journal, ledger}},
          {"the ledger, then the journal", {ledger, journal}},
          {"the ledger, then the journal emptied", {ledger, emptyTheJournal}}};
}

}  // namespace

TEST_F(SettlementTest, ListsDepositsPaidAndDueSumsAndTheAmountToRefund) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "A-101", {2005, 11, 20}, {2006, 2, 3});
  EXPECT_EQ(scratch(kFields), (QStringList{
                                  u8("1|已收物管费保证金||999.6"),
                                  u8("2|已收公摊水电费保证金||500"),
                                  u8("3|已收宣传推广费保证金||-0.3"),
                                  u8("4|已收物业费|1|10"),
                                  u8("5|已收水费|1|0.2"),
                                  u8("6|--**已收合计**--||1509.5"),
                                  u8("7|应收物业费|1|20.1"),
                                  u8("8|应收水费|1|0.2"),
                                  u8("9|--**应收合计**--||20.3"),
                                  u8("10|--**应退金额**--||1489.2"),
                              }));
  EXPECT_TRUE(ui.messages().isEmpty());
}

// The house's estate keeps its own 物业费 beside the one kept without an estate, and another
// estate keeps a 水费 too: each item name is one line, priced by the estate's own item, and its
// bills count once.
TEST_F(SettlementTest, AnItemNameKeptTwiceCountsOnce) {
  ScriptedUi ui;
  seed();
  exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('0001', '物业费', ccur(2), '直接输入金额'), "
          "('0002', '水费', ccur(3), '直接输入金额')"));
  auto w = open<TForm_tj_tuipudan>();
  const QStringList expected{u8("1|已收物管费保证金||999.6"), u8("2|已收公摊水电费保证金||500"), u8("3|已收宣传推广费保证金||-0.3"),
                             u8("4|已收物业费|2|10"),        u8("5|已收水费|1|0.2"),           u8("6|--**已收合计**--||1509.5"),
                             u8("7|应收物业费|2|20.1"),      u8("8|应收水费|1|0.2"),           u8("9|--**应收合计**--||20.3"),
                             u8("10|--**应退金额**--||1489.2")};
  run(w.get(), "A-101", {2005, 11, 20}, {2006, 2, 3});
  EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(), expected.join(u8(" ")).toStdString());
  // A house no longer in the register takes the items of every estate: still once each.
  exec(u8("delete from 房屋资料 where 房屋代码='A-101'"));
  run(w.get(), "A-101", {2005, 11, 20}, {2006, 2, 3});
  const QStringList shown = scratch(kFields);
  EXPECT_EQ(shown.filter(u8("已收物业费")).size(), 1) << shown.join(u8(" ")).toStdString();
  EXPECT_EQ(shown.filter(u8("应收水费")).size(), 1) << shown.join(u8(" ")).toStdString();
  EXPECT_TRUE(shown.contains(u8("9|--**应收合计**--||20.3"))) << shown.join(u8(" ")).toStdString();
}

TEST_F(SettlementTest, ACodeOfNoHouseOrAHostileCodeIsToldAndRefusalsKeepTheLines) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_tj_tuipudan>();
  // A code the office keeps nothing of is told, never printed as a statement of zeros; a quote
  // in it cannot widen the statement.
  for (const char* code : {"Z-1", "A-101' or '1'='1"}) {
    run(w.get(), code, {2005, 11, 20}, {2006, 2, 3});
    EXPECT_EQ(ui.lastMessage().text, u8("房屋代码“") + u8(code) + u8("”不存在,请重新输入!"));
    EXPECT_EQ(scratch(kFields), QStringList{}) << code;
  }
  run(w.get(), "A-101", {2005, 11, 20}, {2006, 2, 3});
  EXPECT_EQ(scratchCount(), 10);
  // Reversed days within one month are refused too: they would select no deposit movement.
  run(w.get(), "A-101", {2006, 3, 15}, {2006, 3, 1});
  EXPECT_EQ(ui.lastMessage().text, u8("缴费时间从不能大于缴费时间到,请重新输入!"));
  EXPECT_EQ(scratchCount(), 10);
  run(w.get(), "A-101", {2006, 3, 1}, {2006, 3, 1});
  EXPECT_EQ(scratch(kFields).value(6), u8("7|应收物业费|1|99"));

  run(w.get(), "  ", {2005, 11, 20}, {2006, 2, 3});
  EXPECT_EQ(ui.lastMessage().text, u8("请输入房屋代码!"));
  run(w.get(), "A-101", {2006, 4, 1}, {2006, 3, 31});
  EXPECT_EQ(ui.lastMessage().text, u8("缴费时间从不能大于缴费时间到,请重新输入!"));
  EXPECT_EQ(scratchCount(), 10);
}

// A bill paid from the deposit is written as a paid bill and an offset movement of category
// "冲抵费用": the money is counted once, on the deposit line.
TEST_F(SettlementTest, BillPaidFromTheDepositCountsOnce) {
  ScriptedUi ui;
  item("物业费");
  house("B-1", "一栋", "李四");
  deposit("2006-01-01 09:00:00", "B-1", "收取", "物管费保证金", "3000");
  deposit("2006-01-10 09:00:00", "B-1", "收取", "公摊水电费押金", "352");
  bill("B-1", "一栋", "物业费", 2006, 1, "64", "冲抵押金", "2006-01-20 00:00:00");
  deposit("2006-01-20 00:00:00", "B-1", "冲抵费用", "冲抵费用", "64");
  bill("B-1", "一栋", "物业费", 2006, 2, "64", "现金", "2006-02-20 00:00:00");
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "B-1", {2006, 1, 1}, {2006, 2, 28});
  const QStringList rows = scratch(kFields);
  ASSERT_EQ(rows.size(), 8);
  EXPECT_EQ(rows[3], u8("4|已收物业费|1|64"));
  EXPECT_EQ(rows[4], u8("5|--**已收合计**--||3416"));
  EXPECT_EQ(rows[5], u8("6|应收物业费|1|128"));
  EXPECT_EQ(rows[7], u8("8|--**应退金额**--||3288"));
}

// A bill's money counts once: on the deposit line when an offset movement of the house holds it
// (the movement of the bill's payment, or, where the movement was written without that link,
// the one dated at the bill's payment time) and no deposit line subtracts that movement, else as received,
// whatever the bill's 缴费状态 says and however another tool spelt it (with a trailing blank the
// start takes off). The statement equals the sums of this test's own reading of the rows, and a
// start bringing the statuses into their stored form changes none of its figures.
TEST_F(SettlementTest, ABillsMoneyCountsOnceWhereverTheDepositHoldsItBeforeAndAfterAStart) {
  ScriptedUi ui;
  writeAsAnotherTool();
  item("物业费");
  house("B-1", "一栋", "李四");
  deposit("2006-01-01 09:00:00", "B-1", "收取", "物管费保证金", "3000");
  // Held by an offset movement written without a link, at the bill's payment time.
  bill("B-1", "一栋", "物业费", 2006, 1, "64", "冲抵押金 ", "2006-01-20 00:00:00");
  deposit("2006-01-20 00:00:00", "B-1", "冲抵费用", "冲抵费用", "64");
  // No movement holds it: received.
  bill("B-1", "一栋", "物业费", 2006, 2, "50", "冲抵押金 ", "2006-02-20 00:00:00");
  // Held by the movement of its payment (both linked to it), dated otherwise.
  bill("B-1", "一栋", "物业费", 2006, 3, "30", "冲抵押金 ", "2006-03-20 00:00:00");
  deposit("2006-03-21 00:00:00", "B-1", "冲抵费用", "冲抵费用", "30");
  exec("update 收费明细表 set 缴费编号 = 7 where 月份 = '3'");
  exec("update 押金明细表 set 缴费编号 = 7 where 日期 = '2006-03-21 00:00:00'");
  // A movement the deposit line subtracts: the line no longer holds the money, so it is received.
  bill("B-1", "一栋", "物业费", 2006, 4, "20", "冲抵押金 ", "2006-04-20 00:00:00");
  deposit("2006-04-20 00:00:00", "B-1", "冲抵费用", "物管费保证金", "20");
  // Paid otherwise (its method with a blank too), and one still owed.
  bill("B-1", "一栋", "物业费", 2006, 5, "10", "现金 ", "2006-05-20 00:00:00");
  bill("B-1", "一栋", "物业费", 2006, 6, "5");

  // This test's own reading of the rows: the deposits less what the lines subtract, the bills
  // paid whose money no uncounted offset movement of their payment (or of their time) holds.
  const auto sum = [&](const char* sql) { return M(FirstValueIn(db(), u8(sql))); };
  const Money deposits = sum("select sum(case 操作类型 when '收取' then 金额 else -金额 end) from 押金明细表 where 押金类别 like '%物管%'");
  const Money received = sum(
      "select sum(b.收费金额) from 收费明细表 b where trim(b.缴费状态) <> '未缴费' and not exists (select 1 from 押金明细表 y "
      "where y.房屋代码 = b.房屋代码 and y.操作类型 = '冲抵费用' and y.押金类别 not like '%物管%' and y.押金类别 not like '%公摊水电费%' "
      "and y.押金类别 not like '%宣传推广%' and (y.缴费编号 = b.缴费编号 or (y.缴费编号 is null and y.日期 = b.缴费时间)))");
  const Money due = sum("select sum(收费金额) from 收费明细表");
  ASSERT_EQ(received, M("80"));
  const QStringList expected{
      u8("1|已收物管费保证金||") + deposits.toString(),
      u8("2|已收公摊水电费保证金||0"),
      u8("3|已收宣传推广费保证金||0"),
      u8("4|已收物业费|1|") + received.toString(),
      u8("5|--**已收合计**--||") + (deposits + received).toString(),
      u8("6|应收物业费|1|") + due.toString(),
      u8("7|--**应收合计**--||") + due.toString(),
      u8("8|--**应退金额**--||") + (deposits + received - due).toString(),
  };
  ASSERT_EQ(expected.last(), u8("8|--**应退金额**--||2881"));
  {
    auto w = open<TForm_tj_tuipudan>();
    run(w.get(), "B-1", {2006, 1, 1}, {2006, 6, 30});
    EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(), expected.join(u8(" ")).toStdString());
  }

  // The start takes the blanks off the statuses and puts the checks back; the figures stay.
  Dm1->ADO_system->Close();
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  Dm1->ADO_system->Open();
  ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  ASSERT_EQ(FirstValueIn(db(), u8("select group_concat(缴费状态, '|') from (select 缴费状态 from 收费明细表 order by 月份 + 0)")),
            u8("冲抵押金|冲抵押金|冲抵押金|冲抵押金|现金|未缴费"));
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "B-1", {2006, 1, 1}, {2006, 6, 30});
  EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(), expected.join(u8(" ")).toStdString());
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}

// A bill paid from the deposit keeps its money on the deposit line through every clean-up of the
// office's history: of the ledger (which sums a period's movements), of the journal (which takes
// the payment and so the link from its bill and its offset movement) and of both, in either
// order or at once, and an initialisation emptying the journal. The offset movement still holds
// the money (its category is none a deposit line subtracts), so the bill is never received too;
// the bill paid in cash always is, and the ledger's balance stays what it was.
TEST_F(SettlementTest, ABillPaidFromTheDepositStaysOnTheDepositThroughEveryCleanUp) {
  TDateTime start = 0, end = 0;
  ASSERT_TRUE(ArrangePeriod(2006, 3, 2006, 4, start, end));
  for (const auto& c : CleanUpOrders(start, end, {u8("B-1")})) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    for (const char* table : {"收费项目", "房屋资料", "收费明细表", "收费汇总表", "押金明细表"}) exec(u8("delete from ") + u8(table));
    item("物业费");
    house("B-1", "一栋", "李四");
    deposit("2006-01-01 09:00:00", "B-1", "收取", "物管费保证金", "3000");
    // March's bill paid from the deposit, linked to its payment as the payment writes them; a
    // receipt in the period as well; April's bill paid in cash.
    deposit("2006-03-02 09:00:00", "B-1", "收取", "公摊水电费押金", "10");
    for (const auto& [month, method, paidAt, amount] :
         {std::tuple{3, "冲抵押金", "2006-03-20 10:00:00", "64"}, std::tuple{4, "现金", "2006-04-20 10:00:00", "50"}}) {
      exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 缴费方式, 缴费时间, 实收金额) values "
              "('0001', 'B-1', '物业费', '2006年%1月;', '%2', '%3', %4)")
               .arg(month).arg(u8(method), u8(paidAt), u8(amount)));
      bill("B-1", "一栋", "物业费", 2006, month, amount, method, paidAt);
      exec(u8("update 收费明细表 set 缴费编号=(select max(rowid) from 收费汇总表) where 月份='%1'").arg(month));
    }
    exec(u8("insert into 押金明细表 (日期, 房屋代码, 操作类型, 押金类别, 金额, 备注, 缴费编号) values ('2006-03-20 10:00:00', "
            "'B-1', '冲抵费用', '冲抵费用', 64, '物业费2006年3月;', (select min(rowid) from 收费汇总表))"));
    const QString balance = u8("select sum(case 操作类型 when '收取' then 金额 else -金额 end) from 押金明细表");
    ASSERT_EQ(stored(balance), u8("2946"));

    for (const auto& step : c.steps) step();

    EXPECT_EQ(stored(balance), u8("2946"));
    auto w = open<TForm_tj_tuipudan>();
    run(w.get(), "B-1", {2006, 1, 1}, {2006, 12, 31});
    EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(),
              QStringList({u8("1|已收物管费保证金||3000"), u8("2|已收公摊水电费保证金||10"), u8("3|已收宣传推广费保证金||0"),
                           u8("4|已收物业费|1|50"), u8("5|--**已收合计**--||3060"), u8("6|应收物业费|1|114"),
                           u8("7|--**应收合计**--||114"), u8("8|--**应退金额**--||2946")})
                  .join(u8(" "))
                  .toStdString());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
  }
}

// Payments of the office's houses made at one typed moment, some from the deposit (the bill, its
// payment and its offset movement linked as a payment writes them) and some in cash. Whatever
// clean-up took the payments and their links, or the ledger's rows, and in whatever order, a
// bill counts on the deposit only when the deposit paid it, and a bill paid otherwise at the
// same moment is received. An older release's rows (no link anywhere, the method with a blank
// around it) count the same. The figures are this test's own sums of the payments it made.
TEST_F(SettlementTest, PaymentsAtOneMomentCountByHowEachWasPaidThroughEveryCleanUp) {
  TDateTime start = 0, end = 0;
  ASSERT_TRUE(ArrangePeriod(2006, 3, 2006, 3, start, end));
  const char* const kHouses[] = {"B-1", "B-2"};
  struct Payment {
    const char* house;
    int month;
    const char* method;  // as the bill's 缴费状态 and the journal's 缴费方式 keep it
    int amount;
  };
  const char* const kDeposit = "冲抵押金";
  const struct {
    const char* name;
    std::vector<Payment> payments;
    bool linked;  // as this release's payments write them; else as an older release left them
  } cases[] = {
      {"deposit and cash", {{"B-1", 3, kDeposit, 64}, {"B-1", 4, "现金", 50}}, true},
      {"cash and deposit", {{"B-1", 3, "现金", 50}, {"B-1", 4, kDeposit, 64}}, true},
      {"deposit and deposit", {{"B-1", 3, kDeposit, 64}, {"B-1", 4, kDeposit, 50}}, true},
      {"cash and cash", {{"B-1", 3, "现金", 64}, {"B-1", 4, "银行转帐", 50}}, true},
      {"two houses",
       {{"B-1", 3, kDeposit, 64}, {"B-2", 3, "现金", 40}, {"B-2", 4, kDeposit, 30}, {"B-1", 4, "现金+银行转帐", 20}},
       true},
      {"an older release's deposit and cash", {{"B-1", 3, "冲抵押金 ", 64}, {"B-1", 4, "现金", 50}}, false},
  };
  const QString moment = u8("2006-03-20 10:00:00");
  for (const auto& c : cases) {
    for (const auto& order : CleanUpOrders(start, end, {u8(kHouses[0]), u8(kHouses[1])})) {
      SCOPED_TRACE(std::string(c.name) + ", " + order.name);
      ScriptedUi ui;
      if (!c.linked) writeAsAnotherTool();
      for (const char* table : {"收费项目", "房屋资料", "收费明细表", "收费汇总表", "押金明细表"}) exec(u8("delete from ") + u8(table));
      item("物业费");
      house("B-1", "一栋", "李四");
      house("B-2", "一栋", "王五");
      deposit("2006-01-01 09:00:00", "B-1", "收取", "物管费保证金", "3000");
      deposit("2006-01-01 09:00:00", "B-2", "收取", "物管费保证金", "1000");
      for (const Payment& p : c.payments) {
        exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 缴费方式, 缴费时间, 实收金额) values "
                "('0001', '%1', '物业费', '2006年%2月;', '%3', '%4', %5)")
                 .arg(u8(p.house)).arg(p.month).arg(u8(p.method), moment).arg(p.amount));
        const QString payment = c.linked ? stored(u8("select max(rowid) from 收费汇总表")) : u8("null");
        bill(p.house, "一栋", "物业费", 2006, p.month, QByteArray::number(p.amount).constData(), p.method,
             moment.toUtf8().constData());
        exec(u8("update 收费明细表 set 缴费编号=%1 where 房屋代码='%2' and 月份='%3'").arg(payment, u8(p.house)).arg(p.month));
        if (u8(p.method).trimmed() == u8(kDeposit))
          exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额, 备注, 缴费编号) values ('%1', '0001', "
                  "'%2', '冲抵费用', '冲抵费用', %3, '物业费2006年%4月;', %5)")
                   .arg(moment, u8(p.house)).arg(p.amount).arg(p.month).arg(payment));
      }
      const QString balance = u8("select sum(case 操作类型 when '收取' then 金额 else -金额 end) from 押金明细表 where 房屋代码='%1'");
      const QString before[] = {stored(balance.arg(u8("B-1"))), stored(balance.arg(u8("B-2")))};

      for (const auto& step : order.steps) step();

      for (int h = 0; h < 2; ++h) {
        const QString code = u8(kHouses[h]);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(stored(balance.arg(code)), before[h]);
        // This test's own reading of what it paid: the receipt, what was paid otherwise than
        // from the deposit, and every bill.
        int deposits = h == 0 ? 3000 : 1000, received = 0, due = 0;
        for (const Payment& p : c.payments) {
          if (u8(p.house) != code) continue;
          due += p.amount;
          if (u8(p.method).trimmed() != u8(kDeposit)) received += p.amount;
        }
        const auto n = [](int v) { return QString::number(v); };
        const QStringList expected{
            u8("1|已收物管费保证金||") + n(deposits), u8("2|已收公摊水电费保证金||0"), u8("3|已收宣传推广费保证金||0"),
            u8("4|已收物业费|1|") + n(received),      u8("5|--**已收合计**--||") + n(deposits + received),
            u8("6|应收物业费|1|") + n(due),           u8("7|--**应收合计**--||") + n(due),
            u8("8|--**应退金额**--||") + n(deposits + received - due)};
        auto w = open<TForm_tj_tuipudan>();
        run(w.get(), kHouses[h], {2006, 1, 1}, {2006, 12, 31});
        EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(), expected.join(u8(" ")).toStdString());
      }
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
    }
  }
}

// Two estates share the house code S-1 (QB's written in the other letter case); 物业费 is kept by
// both at their own prices, 垃圾费 by QA only, 停车费 without an estate. Every item of 收费项目 is
// a line of either house's statement, whichever estate keeps it, so every bill of the house in
// the period counts: QB's three 垃圾费 bills too, priced by the only item of the name.
TEST_F(SettlementTest, EveryItemCountsWhicheverEstateKeepsIt) {
  exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('QA', '澄川'), ('QB', '临江')"));
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 房屋代码, 楼宇名称, 业主名称) values ('QA', '澄川', 'S-1', '一栋', '张三'), "
          "('qb', '临江', 'S-1', '一栋', '李四')"));
  exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('QA', '物业费', ccur(2), '直接输入金额'), "
          "('QB', '物业费', ccur(3), '直接输入金额'), ('QA', '垃圾费', ccur(30), '直接输入金额'), "
          "(null, '停车费', ccur(5), '直接输入金额')"));
  const struct {
    const char* estate;  // null: written without an estate (QA's house, the lowest code)
    const char* item;
    int month;
    const char* amount;
    const char* status;
  } bills[] = {{"QB", "物业费", 1, "100", "现金"},    {"QB", "垃圾费", 1, "30", "未缴费"}, {"qb", "垃圾费", 2, "30", "未缴费"},
               {"QB", "垃圾费", 3, "30", "未缴费"},   {"QB", "停车费", 2, "5", "未缴费"},  {"QA", "物业费", 1, "7", "未缴费"},
               {nullptr, "垃圾费", 2, "11", "未缴费"}, {"QB", "垃圾费", 4, "30", "未缴费"}};  // April: after the period
  for (const auto& b : bills)
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) values "
            "(%1, 'S-1', '%2', ccur(%3), '2006-0%4-01 00:00:00', '2006-0%4-28 00:00:00', '2006', '%4', '%5')")
             .arg(b.estate ? u8("'") + u8(b.estate) + u8("'") : u8("null"), u8(b.item), u8(b.amount))
             .arg(b.month)
             .arg(u8(b.status)));
  const struct {
    const char* estateName;
    QStringList lines;
  } cases[] = {
      {"临江",
       {u8("1|已收物管费保证金||0"), u8("2|已收公摊水电费保证金||0"), u8("3|已收宣传推广费保证金||0"), u8("4|已收物业费|3|100"),
        u8("5|已收垃圾费|30|0"), u8("6|已收停车费|5|0"), u8("7|--**已收合计**--||100"), u8("8|应收物业费|3|100"),
        u8("9|应收垃圾费|30|90"), u8("10|应收停车费|5|5"), u8("11|--**应收合计**--||195"), u8("12|--**应补金额**--||95")}},
      {"澄川",
       {u8("1|已收物管费保证金||0"), u8("2|已收公摊水电费保证金||0"), u8("3|已收宣传推广费保证金||0"), u8("4|已收物业费|2|0"),
        u8("5|已收垃圾费|30|0"), u8("6|已收停车费|5|0"), u8("7|--**已收合计**--||0"), u8("8|应收物业费|2|7"),
        u8("9|应收垃圾费|30|11"), u8("10|应收停车费|5|0"), u8("11|--**应收合计**--||18"), u8("12|--**应补金额**--||18")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.estateName);
    ScriptedUi ui;
    ui.onWindow<TForm_choose_estate_house>([&c](TForm_choose_estate_house* choice) {
      for (int r = 0; r < choice->ListHouses->rowCount(); ++r)
        if (choice->ListHouses->item(r, 0)->text() == u8(c.estateName)) choice->ListHouses->setCurrentCell(r, 0);
      choice->bitbtn_select->click();
    });
    auto w = open<TForm_tj_tuipudan>();
    run(w.get(), "S-1", {2006, 1, 1}, {2006, 3, 31});
    EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(), c.lines.join(u8(" ")).toStdString());
  }
}

// Items whose names differ only by blanks another tool kept around them: each is a line of its
// own, and every bill row is on the line of exactly its name (the due and paid totals hold each
// row once).
TEST_F(SettlementTest, ItemNamesABlankApartAreEachALineOfTheirOwnBills) {
  ScriptedUi ui;
  writeAsAnotherTool();
  house("A-101", "一栋", "张三");
  const struct {
    const char* name;
    const char* due;   // billed in January
    const char* paid;  // billed and paid in February
  } items[] = {{"水费", "1", "2"}, {"水费 ", "10", "20"}, {" 水费", "100", "200"}, {"水费\u3000", "1000", "2000"}, {"水 费", "0.5", "0.25"}};
  for (const auto& i : items) {
    item(i.name);
    bill("A-101", "一栋", i.name, 2006, 1, i.due);
    bill("A-101", "一栋", i.name, 2006, 2, i.paid, "现金", "2006-02-05 00:00:00");
  }
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "A-101", {2006, 1, 1}, {2006, 2, 28});
  const QStringList shown = scratch({"texta", "moneyb"});
  Money due, paid;
  for (const auto& i : items) {
    SCOPED_TRACE(std::string("[") + i.name + "]");
    EXPECT_EQ(shown.count(u8("应收") + u8(i.name) + u8("|") + (amount(i.due) + amount(i.paid)).toString()), 1) << shown.join(u8(" / ")).toStdString();
    EXPECT_EQ(shown.count(u8("已收") + u8(i.name) + u8("|") + amount(i.paid).toString()), 1) << shown.join(u8(" / ")).toStdString();
    due += amount(i.due) + amount(i.paid);
    paid += amount(i.paid);
  }
  EXPECT_EQ(shown.count(u8("--**应收合计**--|") + due.toString()), 1) << shown.join(u8(" / ")).toStdString();
  EXPECT_EQ(shown.count(u8("--**已收合计**--|") + paid.toString()), 1) << shown.join(u8(" / ")).toStdString();
}

// Every bill of the period is on exactly one line, whatever its item name holds: a name no item
// keeps (another tool's, an item since deleted) is a line of its own, no name at all (null or an
// empty text) one line, each without a price, and the totals hold them.
TEST_F(SettlementTest, EveryBillIsOnOneLineWhateverItsNameHolds) {
  ScriptedUi ui;
  writeAsAnotherTool();
  item("水费");
  house("A-101", "一栋", "张三");
  bill("A-101", "一栋", "水费", 2006, 1, "1");
  bill("A-101", "一栋", "电费", 2006, 1, "10");
  bill("A-101", "一栋", "电费", 2006, 2, "20", "现金", "2006-02-05 00:00:00");
  bill("A-101", "一栋", "水费 ", 2006, 2, "3", "现金", "2006-02-05 00:00:00");
  bill("A-101", "一栋", "无名", 2006, 1, "100");
  exec("update 收费明细表 set 收费名称 = null where 收费名称 = '无名'");
  // An empty name is no name either: on the same line as the bill without one.
  bill("A-101", "一栋", "空名", 2006, 2, "7");
  exec("update 收费明细表 set 收费名称 = '' where 收费名称 = '空名'");
  deposit("2006-01-10 00:00:00", "A-101", "收取", "物管费保证金", "50");
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "A-101", {2006, 1, 1}, {2006, 3, 31});
  EXPECT_EQ(scratch({"texta", "moneya", "moneyb"}), (QStringList{
                                                       u8("已收物管费保证金||50"),
                                                       u8("已收公摊水电费保证金||0"),
                                                       u8("已收宣传推广费保证金||0"),
                                                       u8("已收水费|1|0"),
                                                       u8("已收电费||20"),
                                                       u8("已收水费 ||3"),
                                                       u8("已收（无收费项目）||0"),
                                                       u8("--**已收合计**--||73"),
                                                       u8("应收水费|1|1"),
                                                       u8("应收电费||30"),
                                                       u8("应收水费 ||3"),
                                                       u8("应收（无收费项目）||107"),
                                                       u8("--**应收合计**--||141"),
                                                       u8("--**应补金额**--||68"),
                                                   }))
      << ui.messageTexts().join(u8(" / ")).toStdString();
}

// An amount the start left as stored (a number beyond the money type, one that reads as the
// limit, a text) adds nothing, in the bills and the deposits alike, as in every other
// statistic: the statement still opens and holds the rest.
TEST_F(SettlementTest, AnAmountTheStartLeftAsStoredAddsNothing) {
  ScriptedUi ui;
  writeAsAnotherTool();
  item("水费");
  house("A-101", "一栋", "张三");
  bill("A-101", "一栋", "水费", 2006, 1, "1");
  bill("A-101", "一栋", "水费", 2006, 2, "1");
  exec("update 收费明细表 set 收费金额 = 200000000000 where 收费名称 = '水费' and 月份 = '2'");
  bill("A-101", "一栋", "水费", 2006, 3, "1", "现金", "2006-03-05 00:00:00");
  exec("update 收费明细表 set 收费金额 = 99999999999.99998 where 收费名称 = '水费' and 月份 = '3'");
  bill("A-101", "一栋", "水费", 2006, 4, "1");
  exec("update 收费明细表 set 收费金额 = '100元' where 收费名称 = '水费' and 月份 = '4'");
  bill("A-101", "一栋", "水费", 2006, 5, "2", "现金", "2006-05-05 00:00:00");
  deposit("2006-01-10 00:00:00", "A-101", "收取", "物管费保证金", "50");
  deposit("2006-01-11 00:00:00", "A-101", "收取", "物管费保证金", "1");
  exec("update 押金明细表 set 金额 = 300000000000 where 日期 = '2006-01-11 00:00:00'");
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "A-101", {2006, 1, 1}, {2006, 5, 31});
  EXPECT_EQ(scratch({"texta", "moneya", "moneyb"}), (QStringList{
                                                       u8("已收物管费保证金||50"),
                                                       u8("已收公摊水电费保证金||0"),
                                                       u8("已收宣传推广费保证金||0"),
                                                       u8("已收水费|1|2"),
                                                       u8("--**已收合计**--||52"),
                                                       u8("应收水费|1|3"),
                                                       u8("--**应收合计**--||3"),
                                                       u8("--**应退金额**--||49"),
                                                   }))
      << ui.messageTexts().join(u8(" / ")).toStdString();
}

// An offset movement linked to a payment holds that payment's bills only (two bills of one
// payment alike); the date stands in for the link only where the movement has none. A bill
// paid in cash at the moment a payment from the deposit took another bill (another tool's
// payment, or one without a link) is received, not refunded again as a deposit.
TEST_F(SettlementTest, AMovementLinkedToAPaymentHoldsThatPaymentsBillsOnly) {
  ScriptedUi ui;
  item("物业费");
  item("水费");
  house("B-1", "一栋", "李四");
  deposit("2006-01-01 09:00:00", "B-1", "收取", "物管费保证金", "3000");
  struct PaidBill {
    const char* item;
    int month;
    const char* amount;
    const char* method;
    const char* at;
    int payment;  // 0: written without a link
    bool held;
  };
  const PaidBill bills[] = {
      {"物业费", 1, "64", "冲抵押金", "2006-01-20 00:00:00", 7, true},
      {"水费", 1, "40", "现金", "2006-01-20 00:00:00", 0, false},
      {"水费", 2, "25", "现金", "2006-02-20 00:00:00", 8, false},
      {"物业费", 2, "64", "冲抵押金", "2006-02-20 00:00:00", 9, true},
      {"物业费", 3, "64", "冲抵押金", "2006-03-20 00:00:00", 10, true},
      {"物业费", 4, "64", "冲抵押金", "2006-03-20 00:00:00", 10, true},
      // A movement without a link holds the bill of its moment, linked or not.
      {"水费", 5, "12", "冲抵押金", "2006-05-20 00:00:00", 11, true},
      {"水费", 6, "13", "冲抵押金", "2006-06-20 00:00:00", 0, true},
  };
  Money received[2];
  for (const PaidBill& b : bills) {
    bill("B-1", "一栋", b.item, 2006, b.month, b.amount, b.method, b.at);
    if (b.payment)
      exec(u8("update 收费明细表 set 缴费编号 = %1 where 收费名称 = '%2' and 月份 = '%3'")
               .arg(b.payment)
               .arg(u8(b.item))
               .arg(b.month));
    if (!b.held) received[QByteArray(b.item) == "水费"] += M(b.amount);
  }
  // The movements: of payments 7, 9 and 10 (the last for two bills), and two without a link.
  for (const auto& [at, amount, payment] : {std::tuple{"2006-01-20 00:00:00", "64", 7},
                                            std::tuple{"2006-02-20 00:00:00", "64", 9},
                                            std::tuple{"2006-03-20 00:00:00", "128", 10},
                                            std::tuple{"2006-05-20 00:00:00", "12", 0},
                                            std::tuple{"2006-06-20 00:00:00", "13", 0}}) {
    deposit(at, "B-1", "冲抵费用", "冲抵费用", amount);
    if (payment) exec(u8("update 押金明细表 set 缴费编号 = %1 where 日期 = '%2'").arg(payment).arg(u8(at)));
  }
  ASSERT_EQ(received[0], M("0"));
  ASSERT_EQ(received[1], M("65"));
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "B-1", {2006, 1, 1}, {2006, 6, 30});
  const QStringList rows = scratch({"texta", "moneyb"});
  ASSERT_EQ(rows.size(), 10) << rows.join(u8(" / ")).toStdString();
  EXPECT_EQ(rows[3], u8("已收物业费|0"));
  EXPECT_EQ(rows[4], u8("已收水费|65"));
  EXPECT_EQ(rows[5], u8("--**已收合计**--|3065"));
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}

namespace {

// The office's own rows for two estates that share the house code S-1, the building code B1
// and its name and the item names: EA's house, and EB's written with its estate in the other
// letter case ("eb"); bills and movements written with either estate in either case or without
// an estate (which belong to EA's house: "ea" is the lower code). Bills paid from the deposit
// in either estate, their offset movements linked to the payment or dated at its time, and a
// movement of one estate at the moment of a payment of the other.
void WriteTwoEstatesSharingCodes(const std::function<void(const QString&)>& exec) {
  exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('EA', '澄川'), ('EB', '临江')"));
  exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('EA', 'B1', '一栋'), ('eb', 'B1', '一栋')"));
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 房屋代码, 楼宇名称, 业主名称) values "
          "('EA', '澄川', 'B1', 'S-1', '一栋', '张三'), ('eb', '临江', 'B1', 'S-1', '一栋', '李四')"));
  exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('EA', '物业费', ccur(2), '直接输入金额'), "
          "('eb', '物业费', ccur(3), '直接输入金额'), ('EB', '水费', ccur(1.5), '直接输入金额'), "
          "(null, '停车费', ccur(5), '直接输入金额')"));
  const struct {
    const char* estate;  // nullptr: written without an estate
    const char* item;
    int month;
    const char* amount;
    const char* state;
    const char* paidAt;  // nullptr: unpaid
    int payment;         // 缴费编号, 0: none
  } bills[] = {
      {"EA", "物业费", 1, "100", "现金", "2006-01-10 09:00:00", 1},
      {"ea", "物业费", 2, "100.5", "冲抵押金", "2006-02-10 09:00:00", 2},  // held: linked movement
      {nullptr, "物业费", 3, "100.25", "冲抵押金", "2006-03-10 09:00:00", 0},  // held: movement at its time
      {"EA", "水费", 1, "12.3", "未缴费", nullptr, 0},
      {nullptr, "停车费", 2, "5", "银行转帐", "2006-02-11 10:00:00", 3},
      {"EA", "物业费", 4, "99", "未缴费", nullptr, 0},  // after the period
      {"EB", "物业费", 1, "300", "冲抵押金", "2006-01-10 09:00:00", 4},  // held: linked movement
      {"eb", "物业费", 2, "300.75", "现金", "2006-02-10 09:00:00", 5},  // EA's movement at its time: received
      {"eB", "水费", 2, "7.7", "冲抵押金", "2006-02-12 08:00:00", 0},  // held: EB's movement at its time
      {"Eb", "水费", 3, "8.8", "未缴费", nullptr, 0},
      {"EB", "停车费", 3, "5", "冲抵押金", "2006-03-10 09:00:00", 0},  // EA's movement at its time only: received
      {"EB", "物业费", 12, "1", "现金", "2005-12-10 09:00:00", 6},  // before the period
  };
  for (const auto& b : bills) {
    const int year = b.month == 12 ? 2005 : 2006;
    exec(u8("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, "
            "缴费状态, 缴费时间, 缴费编号) values (%1, 'B1', '一栋', 'S-1', '%2', ccur(%3), '%4-%5-01 00:00:00', "
            "'%4-%5-28 00:00:00', '%4', '%6', '%7', %8, %9)")
             .arg(b.estate ? u8("'") + u8(b.estate) + u8("'") : u8("null"), u8(b.item), u8(b.amount))
             .arg(year)
             .arg(b.month, 2, 10, QLatin1Char('0'))
             .arg(b.month)
             .arg(u8(b.state), b.paidAt ? u8("'") + u8(b.paidAt) + u8("'") : u8("null"),
                  b.payment ? QString::number(b.payment) : u8("null")));
  }
  const struct {
    const char* estate;
    const char* date;
    const char* operation;
    const char* category;
    const char* amount;
    int payment;
  } movements[] = {
      {"EA", "2006-01-01 08:00:00", "收取", "物管费保证金", "1000", 0},
      {"ea", "2006-01-02 08:00:00", "收取", "公摊水电费保证金", "200.5", 0},
      {nullptr, "2006-01-03 08:00:00", "退还", "物管费保证金", "10.1", 0},
      {"EA", "2006-02-10 09:00:00", "冲抵费用", "冲抵费用", "100.5", 2},
      {nullptr, "2006-03-10 09:00:00", "冲抵费用", "冲抵费用", "100.25", 0},
      {"EA", "2006-03-05 08:00:00", "收取", "宣传推广保证金", "66", 0},
      {"EA", "2006-04-01 08:00:00", "收取", "物管费保证金", "5", 0},  // after the period
      {"EB", "2006-01-01 08:00:00", "收取", "物管费保证金", "2000", 0},
      {"eb", "2006-01-10 09:00:00", "冲抵费用", "冲抵费用", "300", 4},
      {"eB", "2006-02-12 08:00:00", "冲抵费用", "冲抵费用", "7.7", 0},
      {"EB", "2006-02-20 08:00:00", "冲抵费用", "物管费保证金", "40", 0},
      {"Eb", "2006-03-01 08:00:00", "收取", "公摊水电费宣传推广保证金", "30.3", 0},
  };
  for (const auto& m : movements)
    exec(u8("insert into 押金明细表 (小区代码, 房屋代码, 日期, 操作类型, 押金类别, 金额, 缴费编号) values "
            "(%1, 'S-1', '%2', '%3', '%4', ccur(%5), %6)")
             .arg(m.estate ? u8("'") + u8(m.estate) + u8("'") : u8("null"), u8(m.date), u8(m.operation), u8(m.category),
                  u8(m.amount), m.payment ? QString::number(m.payment) : u8("null")));
}

}  // namespace

// Every figure of either estate's statement equals this test's own reading of the rows: a row
// is the house's when its estate is the house's in any letter case, or it has none and the
// house's estate is the lowest keeping the code; the deposits of the period by category; a
// paid bill received unless an offset movement of the same house that no line subtracts holds it
// (the movement of its payment, or one without a link at its payment time); every bill due.
TEST_F(SettlementTest, TwoEstatesSharingCodesEachGetTheirOwnRowsFigures) {
  WriteTwoEstatesSharingCodes([this](const QString& sql) { exec(sql); });
  const auto sum = [&](const QString& sql) {
    const QString v = FirstValueIn(db(), sql);
    return v.isEmpty() ? Money() : M(v);
  };
  const struct {
    const char* estate;
    const char* estateName;
    const char* prices[3];  // 物业费, 水费, 停车费
  } cases[] = {{"EA", "澄川", {"2", "1.5", "5"}}, {"EB", "临江", {"3", "1.5", "5"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.estateName);
    const QString mine = [&](const QString& row) {
      return u8("(%1.房屋代码 = 'S-1' and (upper(coalesce(%1.小区代码, '')) = '%2' or (coalesce(%1.小区代码, '') = '' and '%2' = 'EA')))")
          .arg(row, u8(c.estate));
    }(u8("r"));
    const QString mineY = QString(mine).replace(u8("r."), u8("y."));
    const QString period = u8(" and r.开始日期 between '2006-01-01' and '2006-03-01 00:00:00'");
    QStringList lines;
    Money received, due;
    int n = 0;
    for (auto [key, text] : {std::pair{"物管", "已收物管费保证金"}, {"公摊水电费", "已收公摊水电费保证金"}, {"宣传推广", "已收宣传推广费保证金"}}) {
      const Money net = sum(u8("select sum(case r.操作类型 when '收取' then r.金额 else -r.金额 end) from 押金明细表 r where ") + mine +
                            u8(" and r.日期 between '2006-01-01' and '2006-03-31 23:59:59' and r.押金类别 like '%") + u8(key) + u8("%'"));
      lines << QString::number(++n) + u8("|") + u8(text) + u8("||") + net.toString();
      received += net;
    }
    const char* items[] = {"物业费", "水费", "停车费"};
    const QString held = u8(" and not exists (select 1 from 押金明细表 y where ") + mineY +
                         u8(" and y.操作类型 = '冲抵费用' and y.押金类别 not like '%物管%' and y.押金类别 not like '%公摊水电费%' "
                            "and y.押金类别 not like '%宣传推广%' and (y.缴费编号 = r.缴费编号 or (y.缴费编号 is null and y.日期 = r.缴费时间)))");
    for (int i = 0; i < 3; ++i) {
      const Money paid = sum(u8("select sum(r.收费金额) from 收费明细表 r where ") + mine + period + u8(" and r.缴费状态 <> '未缴费' and r.收费名称 = '") +
                             u8(items[i]) + u8("'") + held);
      lines << QString::number(++n) + u8("|已收") + u8(items[i]) + u8("|") + u8(c.prices[i]) + u8("|") + paid.toString();
      received += paid;
    }
    lines << QString::number(++n) + u8("|--**已收合计**--||") + received.toString();
    for (int i = 0; i < 3; ++i) {
      const Money owed =
          sum(u8("select sum(r.收费金额) from 收费明细表 r where ") + mine + period + u8(" and r.收费名称 = '") + u8(items[i]) + u8("'"));
      lines << QString::number(++n) + u8("|应收") + u8(items[i]) + u8("|") + u8(c.prices[i]) + u8("|") + owed.toString();
      due += owed;
    }
    lines << QString::number(++n) + u8("|--**应收合计**--||") + due.toString();
    lines << QString::number(++n) + (due >= received ? u8("|--**应补金额**--||") + (due - received).toString()
                                                      : u8("|--**应退金额**--||") + (received - due).toString());
    // The rows hold a figure of each kind for both houses: none of the sums above is empty.
    ASSERT_EQ(lines.filter(u8("||0")).size(), 0) << lines.join(u8(" ")).toStdString();
    // Chosen among the houses of the code, and by an operator working on the estate (its code
    // typed in the other letter case): the same statement.
    for (const bool scoped : {false, true}) {
      SCOPED_TRACE(scoped ? "working on the estate" : "chosen");
      GardenScoped = scoped;
      CurrentGardenCode = scoped ? u8(c.estate).toLower() : QString();
      ScriptedUi ui;
      if (!scoped)
        ui.onWindow<TForm_choose_estate_house>([&c](TForm_choose_estate_house* choice) {
          for (int r = 0; r < choice->ListHouses->rowCount(); ++r)
            if (choice->ListHouses->item(r, 0)->text() == u8(c.estateName)) choice->ListHouses->setCurrentCell(r, 0);
          choice->bitbtn_select->click();
        });
      auto w = open<TForm_tj_tuipudan>();
      run(w.get(), "S-1", {2006, 1, 1}, {2006, 3, 31});
      EXPECT_EQ(scratch(kFields).join(u8(" ")).toStdString(), lines.join(u8(" ")).toStdString());
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
    }
    GardenScoped = false;
    CurrentGardenCode.clear();
  }
}

// Item names another tool kept a nought byte apart (one of them an item's, the others only the
// bills'; one spelt in the other letter case): the statement opens, every bill is on the line of
// its whole name, each name listed whole once, and the totals hold them all.
TEST_F(SettlementTest, ItemNamesANoughtByteApartAreEachALineOfTheirOwnBills) {
  ScriptedUi ui;
  writeAsAnotherTool();
  house("A-101", "一栋", "张三");
  item("Y'||char(0)||'甲");
  // The bills' key reads a name only up to the nought byte: each name in months of its own.
  bill("A-101", "一栋", "Y'||char(0)||'甲", 2006, 1, "1");
  bill("A-101", "一栋", "Y'||char(0)||'甲", 2006, 2, "2", "现金", "2006-02-05 00:00:00");
  bill("A-101", "一栋", "Y'||char(0)||'乙", 2006, 3, "10");
  bill("A-101", "一栋", "Y'||char(0)||'乙", 2006, 4, "20", "现金", "2006-04-05 00:00:00");
  bill("A-101", "一栋", "y'||char(0)||'乙", 2006, 5, "100");
  auto w = open<TForm_tj_tuipudan>();
  run(w.get(), "A-101", {2006, 1, 1}, {2006, 5, 31});
  const QString nought(QChar(0));
  QStringList shown = scratch({"texta", "moneya", "moneyb"});
  for (QString& line : shown) line.replace(nought, u8("\\0"));
  EXPECT_EQ(shown, (QStringList{
                       u8("已收物管费保证金||0"),
                       u8("已收公摊水电费保证金||0"),
                       u8("已收宣传推广费保证金||0"),
                       u8("已收Y\\0甲|1|2"),
                       u8("已收Y\\0乙||20"),
                       u8("--**已收合计**--||22"),
                       u8("应收Y\\0甲|1|3"),
                       u8("应收Y\\0乙||130"),
                       u8("--**应收合计**--||133"),
                       u8("--**应补金额**--||111"),
                   }))
      << ui.messageTexts().join(u8(" / ")).toStdString();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}
