// Two cashiers on the same files: two processes pay the same bills, or spend one deposit, at
// the same moment through the bill window's payment dialog. One payment lands, the other is
// refused with a Chinese message, and nothing is taken twice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QThread>

#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_month.h"
#include "grid/DBGridEh.h"
#include "platform/datetime.h"
#include "tests/support/modal_watchdog.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/seats.h"

namespace {

constexpr const char* kFolder = "TWO_SEATS_DIR";

QString env(const char* name) { return EnvText(name); }

// Waits until both seats have their dialog filled in, so the two postings overlap.
void waitForTheOtherSeat(const QString& folder, const QString& seat) {
  LeaveMark(folder, u8("ready-") + seat);
  // The other seat's mark is a file it leaves: looked for every few milliseconds.
  TestDeadline waited(20000);
  PollUntil([&folder] { return QDir(folder).entryList({u8("ready-*")}).size() >= 2; }, waited, 5000);
  EXPECT_EQ(QDir(folder).entryList({u8("ready-*")}).size(), 2)
      << "seat " << seat.toStdString() << ": the other seat did not fill its dialog in within " << WaitLasted(waited);
}

// The seat's program opens the office's files as the cashier `seat`.
void seatOpens(const QString& seat) {
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = seat;
}

// One seat: opens the bill window on H1, marks the rows of the item and months, and posts the
// payment through the dialog. What the dialog said goes into "result-<seat>".
TEST(TwoSeatsChild, PaysThroughTheBillWindow) {
  const QString folder = env(kFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by TwoSeatsTest";
  ASSERT_TRUE(QDir::setCurrent(folder));
  const QString seat = env("TWO_SEATS_SEAT");
  const QString item = env("TWO_SEATS_ITEM");
  const QStringList months = env("TWO_SEATS_MONTHS").split(u8(","));
  const QString method = env("TWO_SEATS_METHOD");
  const Money cash = *Money::parse(env("TWO_SEATS_CASH"));

  seatOpens(seat);
  for (const char* right : {"编辑权", "查找权"}) RightFlags.set(u8(right), true);
  QStringList shown;
  {
    ScriptedUi ui;
    TForm_jiaofeidan_duoyue form;
    SeekHouses(form, "H1");
    TADOQuery* t = form.t_jiaofeidan;
    QByteArray clicked;  // the row clicked last stays current, as after Ctrl+clicks
    for (t->First(); !t->Eof(); t->Next())
      if (t->FieldByName(u8("收费名称"))->AsString() == item && months.contains(t->FieldByName(u8("月份"))->AsString())) {
        form.DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
        clicked = t->GetBookmark();
      }
    t->GotoBookmark(clicked);
    ui.onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) {
      TADOQuery* row = Dm1->q_sfhzb;
      row->FieldByName(u8("缴费方式"))->SetAsString(method);
      row->FieldByName(u8("现金"))->SetAsMoney(cash);
      dialog->CheckBox1->setChecked(true);
      waitForTheOtherSeat(folder, seat);
      ui.answerMessage(mrYes);
      dialog->PostPayment();
      if (dialog->isVisible()) dialog->BitBtn2Click();
    });
    form.PreparePayment();
    shown = ui.messageTexts();
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, seat, shown);
}

// One seat: opens the window of one house's month rows on H1 and generates the month named, at
// the moment the other seat does. What the window said goes into "result-<seat>".
TEST(TwoSeatsChild, GeneratesTheMonthOfOneHouse) {
  const QString folder = env(kFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by TwoSeatsTest";
  ASSERT_TRUE(QDir::setCurrent(folder));
  const QString seat = env("TWO_SEATS_SEAT");
  seatOpens(seat);
  for (const char* right : {"编辑权", "查找权", "删除权"}) RightFlags.set(u8(right), true);
  QStringList shown;
  {
    ScriptedUi ui;
    TForm_jiaofeidan w;
    w.Prepare();
    w.DateTimePicker1->setDate(QDate::fromString(env("TWO_SEATS_MONTHS"), u8("yyyy-M-d")));
    if (w.q_houseinfo->FieldByName(u8("房屋代码"))->AsString() != u8("H1")) shown << u8("not on H1");
    waitForTheOtherSeat(folder, seat);
    w.bitbtn_add->click();
    shown << ui.messageTexts();
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, seat, shown);
}

// One seat: saves ("未缴费") the months 1 to 12 of 2005 of the item TWO_SEATS_ITEM of H1, one
// save after the other, from the moment the other seat is ready too. Each save's outcome ("d", or
// what refused it) goes into "result-<seat>".
TEST(TwoSeatsChild, SavesTheMonthsOfAnItem) {
  const QString folder = env(kFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by TwoSeatsTest";
  ASSERT_TRUE(QDir::setCurrent(folder));
  const QString seat = env("TWO_SEATS_SEAT");
  seatOpens(seat);
  QStringList outcomes;
  waitForTheOtherSeat(folder, seat);
  for (int month = 1; month <= 12; ++month) {
    TADOQuery* q = NewPaymentRow();
    const std::pair<const char*, QString> typed[] = {{"小区代码", u8("0001")},      {"房屋代码", u8("H1")},
                                                     {"年度", u8("2005")},          {"月份", QString::number(month)},
                                                     {"收费项目", env("TWO_SEATS_ITEM")}, {"业主名称", u8("张三")}};
    for (const auto& [field, value] : typed) q->FieldByName(u8(field))->SetAsString(value);
    q->FieldByName(u8("收费金额"))->SetAsMoney(*Money::parse(u8("100")));
    MonthPaymentInput in;
    in.method = u8("未缴费");
    in.paidAt = EncodeDate(2005, 6, 1);
    in.payer = u8("张三");
    in.receiver = seat;
    in.cash = *Money::parse(u8("100"));
    try {
      PostMonthPayment(q, in);
      outcomes << u8("d");
    } catch (const Exception& e) {
      outcomes << e.message();
    }
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, seat, outcomes);
}

// H1 with three months of 物业费 and 卫生费 (100.00 each) and a deposit of 150.00.
class TwoSeatsTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"), 80, "0");
    addFixedItems({{"物业费", "100"}, {"卫生费", "100"}}, {"H1"});
    billMonths({billHouse("H1")}, 2005, 1, 2005, 3);
    exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 业主名称, 操作类型, 金额) values "
            "('0001', '2005-01-01 00:00:00', 'H1', '张三', '收取', ccur(150))"));
    exec(u8("update 房屋资料 set 押金=ccur(150)"));
  }

  struct Seat {
    const char* name;
    const char* item;
    const char* months;
    const char* method;
    const char* cash;
    const char* zone = nullptr;  // the seat's time zone (TZ), when its clock reads another time
  };
  // Runs both seats at once and returns what each dialog said last.
  QStringList runSeats(const Seat& a, const Seat& b) {
    for (const QString& f : QDir(work_->path()).entryList({u8("ready-*"), u8("result-*")})) QFile::remove(work_->file(f));
    std::vector<std::unique_ptr<QProcess>> seats;
    for (const Seat& s : {a, b}) {
      QList<QPair<QString, QString>> values{{u8(kFolder), work_->path()},   {u8("TWO_SEATS_SEAT"), u8(s.name)},
                                            {u8("TWO_SEATS_ITEM"), u8(s.item)}, {u8("TWO_SEATS_MONTHS"), u8(s.months)},
                                            {u8("TWO_SEATS_METHOD"), u8(s.method)}, {u8("TWO_SEATS_CASH"), u8(s.cash)}};
      if (s.zone) values.append({u8("TZ"), u8(s.zone)});
      seats.push_back(StartSeat(u8("TwoSeatsChild.PaysThroughTheBillWindow"), values));
    }
    QStringList said;
    // What each seat's dialog said last.
    for (size_t i = 0; i < seats.size(); ++i)
      said << SeatResult(*seats[i], work_->path(), u8(i == 0 ? a.name : b.name)).last();
    return said;
  }
};

TEST_F(TwoSeatsTest, OnePaymentLandsAndTheOtherIsRefused) {
  struct Case {
    const char* name;
    Seat a, b;
    const char* refusal;  // what the refused seat is told (its text starts so)
  };
  const Case cases[] = {
      {"the same bills",
       {"甲", "物业费", "1,2", "现金", "200"},
       {"乙", "物业费", "1,2", "银行转帐", "200"},
       "小区 默认小区 房屋 H1 物业费 2005年"},
      {"one deposit for two bills",
       {"甲", "物业费", "3", "冲抵押金", "100"},
       {"乙", "卫生费", "3", "冲抵押金", "100"},
       "该业主的押金不足，请确认！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int paymentsBefore = count(u8("select count(*) from 收费汇总表"));
    const QStringList said = runSeats(c.a, c.b);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said.count(u8("保存完毕！")), 1) << said.join(u8(" / ")).toStdString();
    const QString refused = said[0] == u8("保存完毕！") ? said[1] : said[0];
    EXPECT_TRUE(refused.startsWith(u8(c.refusal))) << refused.toStdString();
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), paymentsBefore + 1);
  }
  // Each bill was paid once, by the payment that holds it; the deposit never went below 0 and
  // the house's total follows the ledger.
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")), 3);
  EXPECT_EQ(storedMoney(u8("select sum(收费金额) from 收费汇总表")), money("300"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("50"));
  EXPECT_EQ(storedMoney(u8("select 押金 from 房屋资料")), money("50"));
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 操作类型='冲抵费用'")), 1);
}

// Two seats pay two items of one house at once, each keeping the change (a little more than is
// due), their clocks alike or one of them two hours behind or ahead (set to another time zone).
// Whichever lands second found the change the first left and is saved after it; taken back in
// either order, each payment takes back its own change and the house keeps what it kept before.
TEST_F(TwoSeatsTest, TwoSeatsPayingOneHouseAtOnceAreReversedInTheOrderTheyLanded) {
  const struct {
    const char* name;
    const char* zone;  // 乙's
  } clocks[] = {{"clocks alike", nullptr}, {"乙 two hours behind", "UTC+2"}, {"乙 two hours ahead", "UTC-2"}};
  const QString house = u8(" where 房屋代码='H1'");
  for (const auto& clock : clocks)
    for (const bool landedLastFirst : {true, false}) {
      SCOPED_TRACE(std::string(clock.name) + (landedLastFirst ? ", the later taken back first" : ", the earlier taken back first"));
      const QStringList said = runSeats({"甲", "物业费", "1", "现金", "100.5", clock.zone ? "UTC" : nullptr},
                                        {"乙", "卫生费", "1", "现金", "100.75", clock.zone});
      ASSERT_EQ(said, QStringList({u8("保存完毕！"), u8("保存完毕！")}));
      // The two payments in the order they landed: the second found what the first left.
      const QStringList landed = FieldsIn(db(), u8("select b.rowid, b.操作日期 > a.操作日期 from 收费汇总表 a, 收费汇总表 b "
                                                   "where b.上次零头 = a.零头 and b.rowid <> a.rowid"));
      ASSERT_EQ(landed.size(), 1) << FieldsIn(db(), u8("select quote(上次零头) || ' ' || quote(零头) || ' ' || 操作日期 from 收费汇总表"))
                                         .join(u8("; "))
                                         .toStdString();
      EXPECT_EQ(landed.first().section(u8("|"), 1), u8("1")) << "the payment that landed second is saved after the first";
      EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料") + house), money("1.25"));
      // The dialogs gave each payment its seat's time: two hours apart when the clocks differ.
      EXPECT_EQ(count(u8("select abs(julianday(max(缴费时间)) - julianday(min(缴费时间))) * 24 > 1.5 from 收费汇总表")),
                clock.zone ? 1 : 0);
      const qint64 second = landed.first().section(u8("|"), 0, 0).toLongLong();
      const qint64 first = stored(u8("select rowid from 收费汇总表 where rowid<>%1").arg(second)).toLongLong();
      const Money secondChange = storedMoney(u8("select 零头 from 收费汇总表 where rowid=%1").arg(second)) -
                                 storedMoney(u8("select 上次零头 from 收费汇总表 where rowid=%1").arg(second));
      for (const qint64 row : landedLastFirst ? QList<qint64>{second, first} : QList<qint64>{first, second}) {
        TADOQuery journal;
        journal.SetConnection(db());
        journal.SQL.Add(u8("select * from 收费汇总表 where rowid=%1").arg(row));
        journal.Open();
        ReverseJournalPayment(db(), &journal);
        if (count(u8("select count(*) from 收费汇总表")) == 1)
          EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料") + house),
                    landedLastFirst ? money("1.25") - secondChange : secondChange);
      }
      EXPECT_EQ(storedMoney(u8("select 零头 from 房屋资料") + house), money("0"));
      EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
      EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")), 0);
      if (HasFailure()) return;
    }
}

// Two seats generate one house's month at once, from standards another tool wrote and the start
// brought into form: each is told it is done, and the month holds each item once.
TEST_F(TwoSeatsTest, TwoSeatsGeneratingOneHousesMonthWriteEachItemOnce) {
  writtenByAnotherTool(u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 计算公式, 单价, 预付金额, 金额) values "
                          "('0001', 'H1 ', '水费 ', '直接输入金额', '２.５', 1, ' 30.00005 ')"));
  for (const char* month : {"2005-4-1", "2005-5-1"}) {
    SCOPED_TRACE(month);
    for (const QString& f : QDir(work_->path()).entryList({u8("ready-*"), u8("result-*")})) QFile::remove(work_->file(f));
    std::vector<std::unique_ptr<QProcess>> seats;
    for (const char* name : {"甲", "乙"})
      seats.push_back(StartSeat(u8("TwoSeatsChild.GeneratesTheMonthOfOneHouse"),
                                {{u8(kFolder), work_->path()}, {u8("TWO_SEATS_SEAT"), u8(name)}, {u8("TWO_SEATS_MONTHS"), u8(month)}}));
    QStringList said;
    for (size_t i = 0; i < seats.size(); ++i) said << SeatResult(*seats[i], work_->path(), u8(i == 0 ? "甲" : "乙")).join(u8(" / "));
    EXPECT_EQ(said, QStringList({u8("增加完毕！"), u8("增加完毕！")}));
    const QString m = QString::number(QDate::fromString(u8(month), u8("yyyy-M-d")).month());
    EXPECT_EQ(stored(u8("select group_concat(收费名称 || ':' || 收费金额 || ':' || 开始日期, ' ') from (select * from 收费明细表 "
                        "where 房屋代码 = 'H1' and 年度 = '2005' and 月份 = '%1' order by 收费名称)").arg(m)),
              u8("卫生费:100:2005-0%1-01 00:00:00 水费:30:2005-0%1-01 00:00:00 物业费:100:2005-0%1-01 00:00:00").arg(m));
  }
}

// Two seats save a year of months at once, each its own item of one house: every save draws its
// number from the one counter in the file at the same moments as the other seat's. Every save
// lands, no number is drawn twice, the counter stands at the last number drawn, and the bill
// rows of each month hold the number of their own save.
TEST_F(TwoSeatsTest, TwoSeatsSavingAtOnceDrawEachNumberOnce) {
  for (const QString& f : QDir(work_->path()).entryList({u8("ready-*"), u8("result-*")})) QFile::remove(work_->file(f));
  std::vector<std::unique_ptr<QProcess>> seats;
  const char* const items[][2] = {{"甲", "物业费"}, {"乙", "卫生费"}};
  for (const auto& [name, item] : items)
    seats.push_back(StartSeat(u8("TwoSeatsChild.SavesTheMonthsOfAnItem"),
                              {{u8(kFolder), work_->path()}, {u8("TWO_SEATS_SEAT"), u8(name)}, {u8("TWO_SEATS_ITEM"), u8(item)}}));
  for (size_t i = 0; i < seats.size(); ++i)
    EXPECT_EQ(SeatResult(*seats[i], work_->path(), u8(items[i][0])), QStringList(12, u8("d"))) << items[i][0];
  EXPECT_EQ(stored(u8("select count(*) || '/' || count(distinct 保存编号) || '/' || min(保存编号) || '/' || max(保存编号) "
                      "from 收费汇总表 where 缴费方式='未缴费'")),
            u8("24/24/1/24"));
  EXPECT_EQ(stored(u8("select 已用 from 编号计数 where 名称='保存编号'")), u8("24"));
  // Each seat's numbers rise with its months: a seat never got a number drawn before its last.
  for (const auto& [name, item] : items)
    EXPECT_EQ(stored(u8("select count(*) from 收费汇总表 a join 收费汇总表 b on a.收款人=b.收款人 and "
                        "cast(a.月份 as integer) < cast(b.月份 as integer) where a.收款人='%1' and a.保存编号 >= b.保存编号").arg(u8(name))),
              u8("0"))
        << name;
  // The billed months (1 to 3 of both items): each row holds its own save's number.
  EXPECT_EQ(stored(u8("select count(*) from 收费明细表 m join 收费汇总表 s on s.房屋代码=m.房屋代码 and s.收费项目=m.收费名称 and "
                      "s.年度=m.年度 and s.月份=m.月份 where m.保存编号=s.保存编号")),
            u8("6"));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 保存编号 is not null")), 6);
}

}  // namespace
