// Two seats (two processes) work one office of two estates for many rounds: each reads a list,
// waits a moment while the other seat writes, and then pays, reverses, deletes, changes an
// amount, changes a price and computes, changes deposits or prints from that list, in an order
// drawn from a seed. Whatever the interleaving, the books stay whole: every paid bill row
// belongs to a payment that exists, each payment's amount is the sum of the rows it took, each
// house's deposit equals its ledger and is never negative, and no row refers to a missing one.
// A command may be refused only because the other seat changed its rows (the clerk is told to
// refresh) or because the deposit does not cover it; any other refusal is a fault.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <random>

#include "billing/jiaofei.h"
#include "billing/jiaofeidan_month.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/shownrows.h"
#include "billing/yajin.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/seats.h"

namespace {

constexpr const char* kOfficeSeatFolder = "OFFICE_SEAT_DIR";
const char* const kEstates[] = {"0001", "0002"};
const char* const kHouses[] = {"H1", "H2"};

// One seat's rounds. Each round reads its list, lets the other seat go on for a moment, then
// acts on what the list shows; a refusal is an answer like any other.
class SeatRounds {
 public:
  explicit SeatRounds(unsigned seed) : random_(seed) {}

  void run(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      const int op = std::uniform_int_distribution<int>(0, 99)(random_);
      try {
        if (op < 26) pay();
        else if (op < 38) reverse();
        else if (op < 45) remove();
        else if (op < 52) compute();
        else if (op < 60) editAmount();
        else if (op < 66) reprice();
        else if (op < 80) deposit();
        else if (op < 92) print();
        else generate();
      } catch (const Exception& e) {
        answered(e.message());
      }
    }
  }
  // Commands refused because the other seat had changed their rows.
  int collisions() const { return collisions_; }
  // Refusals of neither kind, each with its text.
  QStringList unexpected() const { return unexpected_; }

 private:
  TADOConnection* db() const { return Dm1->ADO_system; }
  // Sorts a refusal (or a message a window showed) by its kind.
  void answered(const QString& text) {
    if (text.contains(u8("请刷新"))) ++collisions_;
    else if (!text.contains(u8("押金不足")) && !text.contains(u8("押金余额为负数"))) unexpected_ << text;
  }
  int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  void pause() { QThread::msleep(unsigned(upTo(12))); }
  QString house() { return EstateHouse(u8(kEstates[upTo(2)]), u8(kHouses[upTo(2)])); }
  void open(TADOQuery& q, const QString& sql) {
    q.SetConnection(db());
    q.SQL.Add(sql);
    q.Open();
  }
  // Up to three unpaid months of one item of one house, paid in cash or from the deposit.
  void pay() {
    TADOQuery bills;
    open(bills, u8("select * from 收费明细表 where 缴费状态='未缴费' and ") + house() + u8(" order by 收费名称, 开始日期"));
    if (bills.IsEmpty()) return;
    const QString item = upTo(2) ? u8("物业费") : u8("卫生费");
    QList<QByteArray> rows;
    for (bills.First(); !bills.Eof() && rows.size() < 1 + upTo(3); bills.Next())
      if (bills.FieldByName(u8("收费名称"))->AsString() == item) rows << bills.GetBookmark();
    if (rows.isEmpty()) return;
    // What the cashier is shown and takes from the owner: each row's amount as listed.
    QMap<qint64, Money> shown;
    for (const QByteArray& row : rows) {
      bills.GotoBookmark(row);
      shown.insert(bills.RowId(), bills.FieldByName(u8("收费金额"))->AsMoney());
    }
    pause();
    const QuickPayTerms terms{upTo(3) ? u8("现金") : u8(kDepositMethod), QString(), true, CurrentOperatorName, Now()};
    // The payment and the look at what it wrote in one write transaction, so no other seat
    // comes between them.
    WithWriteTransaction(db(), [&] {
      if (rows.size() == 1 && upTo(2)) {
        bills.GotoBookmark(rows.first());
        QuickPayCurrentRow(db(), &bills, terms);
      } else {
        QuickPayRows(db(), &bills, rows, terms);
      }
      // A payment of another amount than the rows it took were shown at charged the owner
      // behind the cashier's back.
      QMap<qint64, Money> shownOf, paidOf;
      for (auto it = shown.begin(); it != shown.end(); ++it) {
        TADOQuery paid;
        open(paid, u8("select b.缴费编号, p.收费金额 from 收费明细表 b join 收费汇总表 p on p.rowid=b.缴费编号 where b.rowid=") +
                       QString::number(it.key()));
        if (paid.IsEmpty()) continue;
        const qint64 payment = paid.FieldByName(u8("缴费编号"))->AsLargeInt();
        shownOf[payment] += it.value();
        paidOf[payment] = paid.FieldByName(u8("收费金额"))->AsMoney();
      }
      for (auto it = paidOf.begin(); it != paidOf.end(); ++it)
        if (it.value() != shownOf.value(it.key()))
          unexpected_ << u8("a payment of ") + it.value().toString() + u8(" for rows shown at ") + shownOf.value(it.key()).toString();
    });
  }
  void reverse() {
    TADOQuery journal;
    open(journal, u8("select * from 收费汇总表 order by 缴费时间"));
    if (journal.IsEmpty()) return;
    journal.SetRecNo(1 + upTo(journal.RecordCount()));
    pause();
    ReverseJournalPayment(db(), &journal);
  }
  void remove() {
    TADOQuery bills;
    open(bills, u8("select * from 收费明细表 where ") + house() + u8(" order by 收费名称, 开始日期"));
    if (bills.IsEmpty()) return;
    bills.SetRecNo(1 + upTo(bills.RecordCount()));
    const QByteArray row = bills.GetBookmark();
    pause();
    const QString refusal = DeleteShownUnpaidBills(&bills, {row}, nullptr);
    if (!refusal.isEmpty()) throw EPaymentRefused(refusal);
  }
  void compute() {
    TADOQuery bills;
    open(bills, u8("select * from 收费明细表 where ") + house() + u8("and(年度='2005')and(月份=") +
                    SqlQuote::Text(QString::number(1 + upTo(6))) + u8(") order by 收费名称"));
    pause();
    RecomputeMonthBills(&bills, upTo(2) == 0);
  }
  // An unpaid row's amount typed anew in a list read a moment ago.
  void editAmount() {
    TADOQuery bills;
    open(bills, u8("select * from 收费明细表 where 缴费状态='未缴费' and ") + house() + u8(" order by 收费名称, 开始日期"));
    if (bills.IsEmpty()) return;
    bills.SetRecNo(1 + upTo(bills.RecordCount()));
    pause();
    bills.Edit();
    bills.FieldByName(u8("收费金额"))->SetValue(Variant(Money::fromInt(1 + upTo(200))));
    bills.Post();
  }
  // A month's price changed on one row of the list and the month computed again: the amount of
  // that row becomes the new price.
  void reprice() {
    TADOQuery bills;
    open(bills, u8("select * from 收费明细表 where ") + house() + u8("and(年度='2005')and(月份=") +
                    SqlQuote::Text(QString::number(1 + upTo(6))) + u8(")and(缴费状态='未缴费') order by 收费名称"));
    if (bills.IsEmpty()) return;
    pause();
    bills.Edit();
    bills.FieldByName(u8("单价"))->SetValue(Variant(Money::fromInt(5 * (1 + upTo(40)))));
    bills.Post();
    RecomputeMonthBills(&bills, upTo(2) == 0);
  }
  // A receipt taken, or a listed movement deleted through the deposit window.
  void deposit() {
    const QString estate = u8(kEstates[upTo(2)]), code = u8(kHouses[upTo(2)]);
    if (upTo(2)) {
      const Money amount = Money::fromInt(10 * (1 + upTo(10)));
      WithWriteTransaction(db(), [&] {
        db()->Execute(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values (") + SqlQuote::Date(Now()) +
                      u8(", ") + SqlQuote::Text(estate) + u8(", ") + SqlQuote::Text(code) + u8(", '收取', ") +
                      SqlQuote::Money(amount) + u8(")"));
        ChangeHouseDeposit(db(), estate, code, amount, LastInsertedRowId(db()));
      });
      return;
    }
    ScriptedUi ui;
    TForm_yajin window;
    TADOQuery* q = window.q_yajin;
    q->SQL.Add(u8("select * from 押金明细表 where 缴费编号 is null and ") + EstateHouse(estate, code));
    q->Open();
    if (q->IsEmpty()) return;
    q->SetRecNo(1 + upTo(q->RecordCount()));
    pause();
    ui.answerMessage(mrYes);
    window.bitbtn_deleteClick();
    for (const ScriptedUi::Message& m : ui.messages())
      if (m.buttons.size() < 2) answered(m.text);  // the question asked before is no answer
  }
  // A receipt of one or two listed unprinted payments of one house.
  void print() {
    TADOQuery payments;
    open(payments, u8("select * from 收费汇总表 where (打印=0)and") + house());
    if (payments.IsEmpty()) return;
    QStringList marked;
    for (payments.First(); !payments.Eof() && marked.size() < 2; payments.Next())
      if (upTo(2)) marked << payments.Bookmark();
    if (marked.isEmpty()) return;
    pause();
    ScriptedUi ui;
    PrintReceipt(&payments, marked, db(), Dm1->db_local, {}, nullptr, QString(), u8("2005"));
    for (const ScriptedUi::Message& m : ui.messages())
      if (m.buttons.size() < 2) answered(m.text);
  }
  // The months' missing rows of a house again (after deletes).
  void generate() {
    const int e = upTo(2);
    const BillHouse h{u8(kHouses[upTo(2)]), u8(kEstates[e]), e ? u8("第二小区") : u8("默认小区"), u8("A"), u8("A栋"),
                      u8("1单元"), u8("业主"), QString()};
    GenerateBills(db(), {h}, QString(), BillMonthsBetween(2005, 1, 2005, 6), CurrentOperatorName, Now());
  }

  std::mt19937 random_;
  int collisions_ = 0;
  QStringList unexpected_;
};

TEST(OfficeSeat, Rounds) {
  const QString folder = EnvText(kOfficeSeatFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by OfficeInvariantsTest";
  ASSERT_TRUE(QDir::setCurrent(folder));
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  Dm1->db_local->Open();
  const QString seat = EnvText("OFFICE_SEAT");
  CurrentOperatorName = seat;
  for (const char* right : {"编辑权", "删除权", "查找权", "打印权"}) RightFlags.set(u8(right), true);
  LeaveMark(folder, u8("ready-") + seat);
  WaitForMark(folder, u8("ready-") + (seat == u8("甲") ? u8("乙") : u8("甲")), 30000);
  SeatRounds rounds(EnvText("OFFICE_SEED").toUInt());
  rounds.run(EnvText("OFFICE_ROUNDS").toInt());
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, seat, QStringList{QString::number(rounds.collisions())} + rounds.unexpected());
}

// Two estates sharing the house codes H1 and H2, building A (A栋) and the item names 物业费
// (100.00) and 卫生费 (10.00); six months billed, 300.00 deposited for every house.
class OfficeInvariantsTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"));
    addHouse(u8("H2"), u8("李四"));
    for (const char* h : kHouses)
      exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, "
              "零头) values ('0002', '第二小区', 'A', 'A栋', '1单元', ") +
           SqlQuote::Text(u8(h)) + u8(", '王五', 90, 80, 0)"));
    addFixedItems({{"物业费", "100"}, {"卫生费", "10"}}, {"H1", "H2"});
    AssignChargeItems(db(), {EstateHouseKey{u8("0002"), u8("H1")}, EstateHouseKey{u8("0002"), u8("H2")}}, kAllChargeItems,
                      CurrentOperatorName);
    QVector<BillHouse> houses;
    for (const char* e : kEstates)
      for (const char* h : kHouses)
        houses << BillHouse{u8(h), u8(e), u8(e) == u8("0001") ? u8("默认小区") : u8("第二小区"), u8("A"), u8("A栋"),
                            u8("1单元"), u8("业主"), QString()};
    billMonths(houses, 2005, 1, 2005, 6);
    exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) select '2005-01-01 00:00:00', 小区代码, 房屋代码, "
            "'收取', ccur(300) from 房屋资料"));
    exec(u8("update 房屋资料 set 押金=ccur(300)"));
  }

  // What breaks the books, one line per fault; empty when they are whole.
  QStringList faults() {
    QStringList out;
    const struct {
      const char* fault;
      const char* sql;  // counts the rows that show it
    } checks[] = {
        {"a paid bill row without its payment",
         "select count(*) from 收费明细表 b where 缴费状态<>'未缴费' and not exists (select 1 from 收费汇总表 p where "
         "p.rowid=b.缴费编号)"},
        {"an unpaid bill row linked to a payment", "select count(*) from 收费明细表 where 缴费状态='未缴费' and 缴费编号 is not null"},
        {"a bill row stamped with another method than its payment's",
         "select count(*) from 收费明细表 b join 收费汇总表 p on p.rowid=b.缴费编号 where b.缴费状态<>p.缴费方式"},
        {"a payment whose amount is not the sum of the rows it took",
         "select count(*) from 收费汇总表 p where abs(p.收费金额 - (select coalesce(sum(收费金额), 0) from 收费明细表 b where "
         "b.缴费编号=p.rowid)) > 0.00005"},
        {"a payment of another house's rows",
         "select count(*) from 收费明细表 b join 收费汇总表 p on p.rowid=b.缴费编号 where b.房屋代码<>p.房屋代码 or "
         "b.小区代码<>p.小区代码"},
        {"an offset row of a missing payment",
         "select count(*) from 押金明细表 y where 缴费编号 is not null and not exists (select 1 from 收费汇总表 p where "
         "p.rowid=y.缴费编号 and p.缴费方式='冲抵押金' and p.房屋代码=y.房屋代码 and p.小区代码=y.小区代码)"},
        {"a payment from the deposit without its offset of the amount received",
         "select count(*) from 收费汇总表 p where 缴费方式='冲抵押金' and abs(实收金额 - (select coalesce(sum(金额), 0) from "
         "押金明细表 y where y.缴费编号=p.rowid)) > 0.00005"},
    };
    for (const auto& c : checks)
      if (const int n = count(u8(c.sql)); n != 0) out << u8(c.fault) + u8(": ") + QString::number(n);
    for (const char* e : kEstates)
      for (const char* h : kHouses) {
        const Money ledger = DepositBalanceOf(db(), u8(e), u8(h));
        const Money total = storedMoney(u8("select 押金 from 房屋资料 where ") + EstateHouse(u8(e), u8(h)));
        if (ledger != total || ledger < Money())
          out << u8(e) + u8("/") + u8(h) + u8(" 押金 ") + total.toString() + u8(", ledger ") + ledger.toString();
      }
    return out;
  }
};

TEST_F(OfficeInvariantsTest, TwoSeatsInAnyOrderKeepTheBooksWhole) {
  ASSERT_TRUE(faults().isEmpty());
  const QString rounds = qEnvironmentVariableIsSet("OFFICE_ROUNDS") ? EnvText("OFFICE_ROUNDS") : u8("150");
  int collisions = 0;
  for (unsigned seed : {11u, 23u, 37u, 41u, 53u}) {
    SCOPED_TRACE(seed);
    for (const QString& f : QDir(work_->path()).entryList({u8("ready-*"), u8("result-*")})) QFile::remove(work_->file(f));
    std::vector<std::unique_ptr<QProcess>> seats;
    int i = 0;
    for (const char* seat : {"甲", "乙"})
      seats.push_back(StartSeat(u8("OfficeSeat.*"), {{u8(kOfficeSeatFolder), work_->path()},
                                                      {u8("OFFICE_SEAT"), u8(seat)},
                                                      {u8("OFFICE_SEED"), QString::number(seed * 2 + unsigned(i++))},
                                                      {u8("OFFICE_ROUNDS"), rounds}}));
    i = 0;
    for (const char* seat : {"甲", "乙"}) {
      const QStringList result = SeatResult(*seats[size_t(i++)], work_->path(), u8(seat));
      ASSERT_FALSE(result.isEmpty()) << seat;
      collisions += result.first().toInt();
      EXPECT_EQ(result.mid(1), QStringList()) << seat << ": " << result.mid(1).join(u8("\n")).toStdString();
    }
    const QStringList broken = faults();
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u8("\n")).toStdString();
    if (!broken.isEmpty()) break;
  }
  // The seats did collide: some commands found their rows changed.
  EXPECT_GT(collisions, 0);
  EXPECT_GT(count(u8("select count(*) from 收费汇总表")), 0);
}

}  // namespace
