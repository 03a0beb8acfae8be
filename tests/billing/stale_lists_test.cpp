// A cashier's list left open while another seat (a second process on the same data folder)
// pays, reverses, deletes or changes the rows it shows. Every command decides on what the
// database holds when it runs: a row changed since the list read it refuses the command with
// a text naming house, item and month; nothing is written and no receipt number is drawn.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeimingxi.h"
#include "billing/shoukuan_window.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlitebackend.h"
#include "platform/format.h"
#include "tests/billing/fee_windows.h"
#include "tests/support/first_rows.h"
#include "tests/support/seats.h"

namespace {

constexpr const char* kStaleSeatFolder = "STALE_SEAT_DIR";

// The other seat's work, run by the program's own code in its own process. Actions (fields
// separated by "|"):
//   amount|estate|house|item|month|value  the bill row's 收费金额 changed (as an editor posts it)
//   pay|estate|house|item|month           the bill row paid (当前记录缴费 of the fast window)
//   delete|estate|house|item|month        the bill row deleted
//   bill|estate|house|item|month|value    a bill row added for that month
//   rebill|estate|house|item|month|value  the bill row deleted and billed again (a new row)
//   reverse-pay|payment|estate|house|item|month  the payment row reversed, then the bill row paid
//   deposit|house|value                   the house's deposit receipt changed to `value`
//   edit-offset|value                     the deposit window's 修改 of the offset row to `value`
//   sql|statement                         a statement of the seat's own (a column no list check compares)
// What the seat was told goes into "result-other".
TEST(StaleListsSeat, Writes) {
  const QString folder = EnvText(kStaleSeatFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by StaleListsTest";
  ASSERT_TRUE(QDir::setCurrent(folder));
  const QStringList a = EnvText("STALE_SEAT_ACTION").split(u8("|"));
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = u8("乙");
  for (const char* right : {"编辑权", "删除权", "查找权"}) RightFlags.set(u8(right), true);
  TADOConnection* db = Dm1->ADO_system;
  auto billRow = [db](TADOQuery& q, const QStringList& key) {
    q.SetConnection(db);
    q.SQL.Add(u8("select * from 收费明细表 where 小区代码=") + SqlQuote::Text(key[0]) + u8(" and 房屋代码=") +
              SqlQuote::Text(key[1]) + u8(" and 收费名称=") + SqlQuote::Text(key[2]) +
              u8(" and 年度='2005' and 月份=") + SqlQuote::Text(key[3]));
    q.Open();
  };
  auto pay = [&](const QStringList& key) {
    TADOQuery q;
    billRow(q, key);
    QuickPayCurrentRow(db, &q, {u8("现金"), QString(), true, CurrentOperatorName, Now()});
  };
  QStringList said;
  {
    ScriptedUi ui;
    const QString action = a.value(0);
    if (action == u8("amount")) {
      TADOQuery q;
      billRow(q, a.mid(1, 4));
      q.Edit();
      q.FieldByName(u8("收费金额"))->SetAsMoney(*Money::parse(a[5]));
      q.Post();
    } else if (action == u8("pay")) {
      pay(a.mid(1, 4));
    } else if (action == u8("delete")) {
      TADOQuery q;
      billRow(q, a.mid(1, 4));
      q.Delete();
    } else if (action == u8("bill") || action == u8("rebill")) {
      if (action == u8("rebill")) {
        TADOQuery q;
        billRow(q, a.mid(1, 4));
        q.Delete();
      }
      db->Execute(u8("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, "
                     "单价, 收费金额, 年度, 月份, 开始日期, 结束日期, 缴费状态) select 小区代码, 小区名称, 楼宇代码, 楼宇名称, "
                     "楼宇单元, 房屋代码, 业主名称, ") +
                  SqlQuote::Text(a[3]) + u8(", ") + SqlQuote::Money(*Money::parse(a[5])) + u8(", ") +
                  SqlQuote::Money(*Money::parse(a[5])) + u8(", '2005', ") + SqlQuote::Text(a[4]) +
                  u8(", '2005-") + a[4].rightJustified(2, QLatin1Char('0')) + u8("-01 00:00:00', '2005-") +
                  a[4].rightJustified(2, QLatin1Char('0')) + u8("-28 00:00:00', '未缴费' from 房屋资料 where 小区代码=") +
                  SqlQuote::Text(a[1]) + u8(" and 房屋代码=") + SqlQuote::Text(a[2]));
    } else if (action == u8("reverse-pay")) {
      TADOQuery journal;
      journal.SetConnection(db);
      journal.SQL.Add(u8("select * from 收费汇总表 where rowid=") + a[1]);
      journal.Open();
      ReverseJournalPayment(db, &journal);
      pay(a.mid(2, 4));
    } else if (action == u8("deposit")) {
      WithWriteTransaction(db, [&] {
        TADOQuery q;
        q.SetConnection(db);
        q.SQL.Add(u8("select * from 押金明细表 where 操作类型='收取' and 房屋代码=") + SqlQuote::Text(a[1]));
        q.Open();
        const Money was = q.FieldByName(u8("金额"))->AsMoney(), now = *Money::parse(a[2]);
        const QString estate = q.FieldByName(u8("小区代码"))->AsString();
        q.Edit();
        q.FieldByName(u8("金额"))->SetAsMoney(now);
        q.Post();
        db->Execute(u8("update 房屋资料 set 押金=coalesce(押金,0)+") + SqlQuote::Money(now - was) +
                    u8(" where 小区代码=") + SqlQuote::Text(estate) + u8(" and 房屋代码=") + SqlQuote::Text(a[1]));
      });
    } else if (action == u8("sql")) {
      db->Execute(a.mid(1).join(u8("|")));
    } else if (action == u8("edit-offset")) {
      TForm_yajin w;
      w.q_yajin->SQL.Add(u8("select * from 押金明细表 order by 日期"));
      w.q_yajin->Open();
      ASSERT_TRUE(w.q_yajin->Locate(u8("操作类型"), Variant(u8("冲抵费用"))));
      w.bitbtn_editClick();
      if (w.q_yajin->State() == dsEdit) {
        w.q_yajin->FieldByName(u8("金额"))->SetAsMoney(*Money::parse(a[1]));
        w.bitbtn_saveClick();
      }
    } else {
      ADD_FAILURE() << "no such action " << action.toStdString();
    }
    said = ui.messageTexts();
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, u8("other"), said);
}

// The program with the fee commands, over two estates that share the house code H1, building
// A (A栋) and the item names: 物业费 100.00 and 卫生费 10.00 a month for H1 and H2 of the
// first estate and H1 of the second.
class StaleListsTest : public FeeWindowsTest {
 protected:
  void SetUp() override {
    FeeWindowsTest::SetUp();
    addFixedItems({{"卫生费", "10"}}, {"H1", "H2"});
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, "
            "零头) values ('0002', '第二小区', 'A', 'A栋', '1单元', 'H1', '王五', 90, 80, 0)"));
    AssignChargeItems(db(), {EstateHouseKey{u8("0002"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  }
  // H1 of the first estate, or of the second.
  static BillHouse second() {
    return BillHouse{u8("H1"), u8("0002"), u8("第二小区"), u8("A"), u8("A栋"), u8("1单元"), u8("王五"), QString()};
  }
  // Runs the other seat's `action` to its end; what it was told.
  QStringList otherSeat(const QString& action) {
    QFile::remove(work_->file(u8("result-other")));
    auto seat = StartSeat(u8("StaleListsSeat.*"), {{u8(kStaleSeatFolder), work_->path()}, {u8("STALE_SEAT_ACTION"), action}});
    return SeatResult(*seat, work_->path(), u8("other"));
  }
  // The bill row of the first estate's H1: "state/amount", or "-" when there is none.
  QString billOf(const char* item, int month, const char* estate = "0001") {
    const QString v = stored(u8("select 缴费状态 || '/' || 收费金额 from 收费明细表 where 小区代码=") + SqlQuote::Text(u8(estate)) +
                             u8(" and 房屋代码='H1' and 收费名称=") + SqlQuote::Text(u8(item)) +
                             u8(" and 年度='2005' and 月份=") + SqlQuote::Text(QString::number(month)));
    return v == u8("<none>") ? u8("-") : v;
  }
  // Positions a list on the first estate's H1 row of `item` and `month`.
  static void goTo(TADOQuery* q, const char* item, int month) {
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName(u8("小区代码"))->AsString() == u8("0001") && q->FieldByName(u8("房屋代码"))->AsString() == u8("H1") &&
          q->FieldByName(u8("收费名称"))->AsString() == u8(item) &&
          q->FieldByName(u8("月份"))->AsString() == QString::number(month))
        return;
    ADD_FAILURE() << "no row " << item << " " << month;
  }
  static QString action(const char* verb, const char* item, int month, const char* more = nullptr) {
    QString a = u8(verb) + u8("|0001|H1|") + u8(item) + u8("|") + QString::number(month);
    if (more) a += u8("|") + u8(more);
    return a;
  }
  // Ctrl+click on the list's current row, as the cashier marks it.
  static void markCurrent(TDBGridEh* grid) { grid->MarkedRows()->SetCurrentRowMarked(true); }
  // Every payment path, each on its own month: it lists the month's 物业费 row of the first
  // estate's H1, lets `meanwhile(month)` happen (the other seat's write), and pays the row.
  struct PaymentPath {
    const char* name;
    int month;
    std::function<void(int month)> pay;
  };
  std::vector<PaymentPath> paymentPaths(const std::function<void(int month)>& meanwhile) {
    auto payDialog = [this](auto* dialog, QWidget* method, QWidget* cash, QAbstractButton* ok) {
      typeInto(method, u8("现金"));
      typeInto(cash, u8("100"));
      ui->answerMessage(mrYes);
      click(ok);
      (void)dialog;
    };
    return std::vector<PaymentPath>{
        {"单笔缴费 of the single-month payment window", 1,
         [=, this](int month) {
           menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
             w->DateTimePicker1->setDate(QDate(2005, month, 1));
             clickRow(w->DBGridEh1, 0);
             goTo(w->q_jiaofeidan, "物业费", month);
             meanwhile(month);
             ui->onWindow<TForm_jiaofeiguanli_edit>([&](TForm_jiaofeiguanli_edit* d) {
               click(d->SpeedButton3);
               click(d->SpeedButton4);
               click(d->SpeedButton5);
               payDialog(d, d->DBComboBoxEh1, d->DBNumberEditEh2, d->SpeedButton1);
             });
             click(w->SpeedButton3);
           });
         }},
        {"当前记录缴费 of the fast window", 2,
         [=, this](int month) {
           menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
             typeInto(w->DBComboBoxEh1, u8("现金"));
             goTo(w->q_jiaofeidan, "物业费", month);
             meanwhile(month);
             ui->answerMessage(mrYes);
             w->PopupMenu1->findChild<QAction*>(u8("N1"))->trigger();
           });
         }},
        {"选中记录缴费 of the fast window", 3,
         [=, this](int month) {
           menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
             typeInto(w->DBComboBoxEh1, u8("现金"));
             goTo(w->q_jiaofeidan, "物业费", month);
             markCurrent(w->DBGridEh1);
             meanwhile(month);
             ui->answerMessage(mrYes);
             w->PopupMenu1->findChild<QAction*>(u8("N3"))->trigger();
           });
         }},
        {"业主缴费 of the bill window", 4,
         [=, this](int month) {
           menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
             findHouse(w, "H1");
             goTo(w->t_jiaofeidan, "物业费", month);
             markCurrent(w->DBGridEh2);
             meanwhile(month);
             ui->onWindow<TForm_jiaofeidan_jiaofei>(
                 [&](TForm_jiaofeidan_jiaofei* d) { payDialog(d, d->DBComboBoxEh1, d->DBEdit1, d->BitBtn1); });
             click(w->bitbtn_jiaofei);
           });
         }},
        {"缴费 of the multi-month window", 5,
         [=, this](int month) {
           menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
             goTo(w->q_jiaofeidan, "物业费", month);
             markCurrent(w->DBGridEh1);
             meanwhile(month);
             ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>(
                 [&](TForm_jiaofeiguanli_duoyue_edit* d) { payDialog(d, d->DBComboBoxEh1, d->DBEdit1, d->BitBtn1); });
             click(w->bitbtn_add);
           });
         }},
    };
  }
};

// The amount of a bill changes (a reading entered: 100 → 125) while a payment window shows
// it: every payment path refuses, naming the bill, and writes no payment.
TEST_F(StaleListsTest, AnAmountChangedMeanwhileRefusesEveryPaymentPath) {
  billH1(1, 5);
  const QString changed = u8("125");
  for (const PaymentPath& p : paymentPaths([this](int month) { otherSeat(action("amount", "物业费", month, "125")); })) {
    SCOPED_TRACE(p.name);
    p.pay(p.month);
    const QString said = ui->lastMessage().text;
    EXPECT_TRUE(said.startsWith(u8("小区 默认小区 房屋 H1 物业费 2005年") + QString::number(p.month) + u8("月的收费金额已经由 100")))
        << said.toStdString();
    EXPECT_EQ(billOf("物业费", p.month), u8("未缴费/") + changed);
  }
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")), 0);
}

// The bill a payment window shows is deleted and billed again by another seat, at the same
// amount: the row the cashier saw is gone, so every payment path refuses it by name and the
// new row stays unpaid (a check by house, item and month alone would pay a row never shown).
TEST_F(StaleListsTest, ABillDeletedAndBilledAgainMeanwhileRefusesEveryPaymentPath) {
  billH1(1, 5);
  for (const PaymentPath& p : paymentPaths([this](int month) { otherSeat(action("rebill", "物业费", month, "100")); })) {
    SCOPED_TRACE(p.name);
    p.pay(p.month);
    EXPECT_EQ(ui->lastMessage().text, u8("小区 默认小区 房屋 H1 物业费 2005年") + QString::number(p.month) + u8("月的费用已被删除，请刷新后重新选择！"));
    EXPECT_EQ(billOf("物业费", p.month), u8("未缴费/100"));
  }
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 0);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")), 0);
}

// The single-month window's 按单缴费 shows 110.00 due (物业费 100 + 卫生费 10). Another seat pays
// the 物业费 row (before 按单缴费 is clicked, or while its dialog is open): refused, nothing more
// is paid. Another seat bills 25.00 of 水费 while the dialog is open: the payment of 110 takes
// exactly the two rows it was added up from.
TEST_F(StaleListsTest, TheWholeMonthPaymentTakesExactlyTheRowsItsDueWasAddedUpFrom) {
  billH1(1, 3);
  const struct {
    int month;
    const char* meanwhile;
    bool inDialog;      // the other seat writes while the dialog is open (else before the click)
    const char* said;   // what 确定 said ("" when it saved)
    const char* bills;  // 物业费, 卫生费, 水费 afterwards
    int payments;       // payments that took rows of the month afterwards
  } cases[] = {
      {1, "pay|0001|H1|物业费|1", false, "小区 默认小区 房屋 H1 物业费 2005年1月的费用已经由其他收款员缴纳，请刷新后重新选择！",
       "现金/100 未缴费/10 -", 1},
      {2, "pay|0001|H1|物业费|2", true, "小区 默认小区 房屋 H1 物业费 2005年2月的费用已经由其他收款员缴纳，请刷新后重新选择！",
       "现金/100 未缴费/10 -", 1},
      {3, "bill|0001|H1|水费|3|25", true, "", "现金/100 现金/10 未缴费/25", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    const int before = ui->messages().size();
    menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
      w->DateTimePicker1->setDate(QDate(2005, c.month, 1));
      clickRow(w->DBGridEh1, 0);
      ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 2);
      if (!c.inDialog) otherSeat(u8(c.meanwhile));
      ui->onWindow<TForm_jiaofeiguanli_edit>([&](TForm_jiaofeiguanli_edit* d) {
        EXPECT_EQ(d->DBEdit1->Text(), u8("110.00"));
        click(d->SpeedButton3);
        click(d->SpeedButton4);
        click(d->SpeedButton5);
        typeInto(d->DBComboBoxEh1, u8("现金"));
        typeInto(d->DBNumberEditEh2, u8("110"));
        if (c.inDialog) otherSeat(u8(c.meanwhile));
        ui->answerMessage(mrYes);
        click(d->SpeedButton1);
      });
      click(w->bitbtn_add);
    });
    if (*c.said) {
      ASSERT_GT(ui->messages().size(), before);
      EXPECT_EQ(ui->lastMessage().text, u8(c.said));
    }
    EXPECT_EQ(billOf("物业费", c.month) + u8(" ") + billOf("卫生费", c.month) + u8(" ") + billOf("水费", c.month), u8(c.bills));
    EXPECT_EQ(count(u8("select count(distinct 缴费编号) from 收费明细表 where 月份=") + SqlQuote::Text(QString::number(c.month))),
              c.payments);
  }
  // The journal's amounts are the rows each payment took.
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 p where abs(p.收费金额 - (select coalesce(sum(收费金额), 0) from "
                     "收费明细表 b where b.缴费编号=p.rowid)) > 0.00005")),
            0);
}

// A row another seat paid or deleted while a list shows it: the list's delete and 计算 refuse,
// and a notice printed from it draws no receipt number.
// The bill window's 增加 and the single-month bill window's 增加 write the rows of the house the
// list shows as the file holds it when they write: an owner another seat changed since the list
// was read is the owner the new rows copy; a house another seat deleted gets no rows and the clerk
// reads so, naming it.
TEST_F(StaleListsTest, BillsAddedFromAListCopyTheHouseAsTheFileHoldsItNow) {
  const struct {
    const char* name;
    std::function<void(const std::function<void()>& meanwhile)> add;
  } windows[] = {
      {"增加 of the bill window",
       [&](const std::function<void()>& meanwhile) {
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, "H2");
           ASSERT_EQ(w->q_houseinfo->RecordCount(), 1);
           ctrlClickRow(w->DBGridEh1, 0, 1);
           w->DateTimePicker1->setDate(QDate(2006, 1, 1));
           w->DateTimePicker2->setDate(QDate(2006, 2, 1));
           w->ComboBox1->setCurrentText(u8("物业费"));
           meanwhile();
           click(w->bitbtn_additem);
         });
       }},
      {"增加 of the single-month bill window",
       [&](const std::function<void()>& meanwhile) {
         menuWindow<TForm_jiaofeidan>("N24", [&](TForm_jiaofeidan* w) {
           w->DateTimePicker1->setDate(QDate(2006, 1, 1));
           ASSERT_TRUE(w->q_houseinfo->Locate(u8("小区代码;房屋代码"), Variant::array({Variant(u8("0001")), Variant(u8("H2"))})));
           meanwhile();
           click(w->bitbtn_add);
         });
       }},
  };
  const char* gone = "房屋 小区 默认小区 H2 已被其他电脑删除或改了代码，没有生成收费记录，其他房屋照常生成。";
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    // The owner changed at another seat while the list shows the house.
    exec(u8("delete from 收费明细表 where 年度='2006'"));
    window.add([&] { otherSeat(u8("sql|update 房屋资料 set 业主名称='周六' where 小区代码='0001' and 房屋代码='H2'")); });
    EXPECT_EQ(ui->lastMessage().text, u8("增加完毕！"));
    EXPECT_EQ(stored(u8("select group_concat(distinct 业主名称) from 收费明细表 where 房屋代码='H2' and 年度='2006'")), u8("周六"));
    exec(u8("update 房屋资料 set 业主名称='李四' where 房屋代码='H2'"));
  }
  // The house deleted at another seat (its standards first, as the house window requires).
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    exec(u8("delete from 收费明细表 where 年度='2006'"));
    exec(u8("delete from 房屋收费项目 where 房屋代码='H2'"));
    exec(u8("delete from 房屋资料 where 房屋代码='H2'"));
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
            "values ('0001', '默认小区', 'A', 'A栋', '1单元', 'H2', '李四', 70, 60, 0)"));
    AssignChargeItems(db(), {EstateHouseKey{u8("0001"), u8("H2")}}, kAllChargeItems, CurrentOperatorName);
    const int shown = int(ui->messageTexts().size());
    window.add([&] {
      otherSeat(u8("sql|delete from 房屋收费项目 where 小区代码='0001' and 房屋代码='H2'"));
      otherSeat(u8("sql|delete from 房屋资料 where 小区代码='0001' and 房屋代码='H2'"));
    });
    EXPECT_TRUE(ui->messageTexts().mid(shown).contains(u8(gone))) << ui->messageTexts().mid(shown).join(u8(" / ")).toStdString();
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码='H2' and 年度='2006'")), 0);
  }
}

// The house the list shows is that house alone, its codes as the file keeps them when the rows
// are written: a house kept without an estate is never taken for the house another estate keeps
// under its code (which owns the rows written without an estate once the first is gone), and a
// code another seat changed to other letters gives the rows the code as changed.
TEST_F(StaleListsTest, BillsAddedFromAListAreThoseOfTheShownHouseItself) {
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
          "values (null, null, 'A', 'A栋', '1单元', 'H3', '赵七', 50, 40, 0), "
          "('0002', '第二小区', 'A', 'A栋', '1单元', 'H3', '钱八', 50, 40, 0)"));
  AssignChargeItems(db(), {EstateHouseKey{u8("0002"), u8("H3")}}, kAllChargeItems, CurrentOperatorName);
  // Positions a house list on the house of `code` kept in `estate` (empty: without one); its row.
  const auto onHouse = [](TADOQuery* list, const char* code, const char* estate) {
    int row = 0;
    for (list->First(); !list->Eof(); list->Next(), ++row)
      if (list->FieldByName(u8("房屋代码"))->AsString() == u8(code) && list->FieldByName(u8("小区代码"))->AsString() == u8(estate))
        return row;
    ADD_FAILURE() << "the list shows no house " << estate << "/" << code;
    return -1;
  };
  const struct {
    const char* name;
    std::function<void(const char* code, const char* estate, const std::function<void()>& meanwhile)> add;
  } windows[] = {
      {"增加 of the bill window",
       [&](const char* code, const char* estate, const std::function<void()>& meanwhile) {
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, code);
           const int row = onHouse(w->q_houseinfo, code, estate);
           ASSERT_GE(row, 0);
           ctrlClickRow(w->DBGridEh1, row, 1);
           w->DateTimePicker1->setDate(QDate(2006, 1, 1));
           w->DateTimePicker2->setDate(QDate(2006, 2, 1));
           w->ComboBox1->setCurrentText(u8("物业费"));
           meanwhile();
           click(w->bitbtn_additem);
         });
       }},
      {"增加 of the single-month bill window",
       [&](const char* code, const char* estate, const std::function<void()>& meanwhile) {
         menuWindow<TForm_jiaofeidan>("N24", [&](TForm_jiaofeidan* w) {
           w->DateTimePicker1->setDate(QDate(2006, 1, 1));
           ASSERT_GE(onHouse(w->q_houseinfo, code, estate), 0);
           meanwhile();
           click(w->bitbtn_add);
         });
       }},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    // H3 without an estate, deleted at another seat: the second estate's H3 gets nothing.
    const int shown = int(ui->messageTexts().size());
    window.add("H3", "", [&] { otherSeat(u8("sql|delete from 房屋资料 where 房屋代码='H3' and 小区代码 is null")); });
    const QStringList said = ui->messageTexts().mid(shown);
    EXPECT_TRUE(said.filter(u8("H3 已被其他电脑删除或改了代码")).size() == 1) << said.join(u8(" / ")).toStdString();
    EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码='H3'")), 0);
    exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
            "values (null, 'A', 'A栋', '1单元', 'H3', '赵七', 50, 40, 0)"));

    // H2's code changed to other letters at another seat: the rows carry the code as kept now.
    exec(u8("delete from 收费明细表 where 年度='2006'"));
    window.add("H2", "0001", [&] { otherSeat(u8("sql|update 房屋资料 set 房屋代码='h2' where 小区代码='0001' and 房屋代码='H2'")); });
    EXPECT_EQ(stored(u8("select group_concat(distinct 房屋代码 || '/' || 小区代码) from 收费明细表 where 年度='2006'")), u8("h2/0001"));
    exec(u8("update 房屋资料 set 房屋代码='H2' where 房屋代码='H2'"));
  }
}

// The same for giving a house its charge items: a house without an estate another seat deleted
// since the list showed it is refused as gone, and the second estate's house of its code gets no
// standard.
TEST_F(StaleListsTest, ItemsGivenFromAListGoToTheShownHouseItself) {
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
          "values (null, null, 'A', 'A栋', '1单元', 'H3', '赵七', 50, 40, 0), "
          "('0002', '第二小区', 'A', 'A栋', '1单元', 'H3', '钱八', 50, 40, 0)"));
  otherSeat(u8("sql|delete from 房屋资料 where 房屋代码='H3' and 小区代码 is null"));
  QString refused;
  try {
    AssignChargeItems(db(), {EstateHouseKey{QString(), u8("H3")}}, kAllChargeItems, CurrentOperatorName);
  } catch (const Exception& e) {
    refused = e.message();
  }
  EXPECT_TRUE(refused.contains(u8("已被其他电脑删除，没有增加收费项目"))) << refused.toStdString();
  EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 房屋代码='H3'")), 0);
}

// The ledger a list shows beside its house is that house's alone: a house kept without an
// estate that another seat deleted since the list read it shows none of the rows of the house
// another estate keeps under its code (which owns the rows written without an estate once the
// first is gone), in every list, total and receipt list reading the ledger of a listed house.
TEST_F(StaleListsTest, TheLedgerOfAListedHouseWithoutAnEstateIsNeverAnotherEstatesHouse) {
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
          "values (null, null, 'A', 'A栋', '1单元', 'H3', '赵七', 50, 40, 0), "
          "('0002', '第二小区', 'A', 'A栋', '1单元', 'H3', '钱八', 50, 40, 0)"));
  AssignChargeItems(db(), {EstateHouseKey{QString(), u8("H3")}, EstateHouseKey{u8("0002"), u8("H3")}}, kAllChargeItems,
                    CurrentOperatorName);
  // Each house's January bill, unpaid, and a payment not yet printed.
  for (const auto& [estate, owner, amount] : {std::tuple{"null", "赵七", "11"}, std::tuple{"'0002'", "钱八", "22"}}) {
    exec(u8("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, 年度, 月份, "
            "开始日期, 结束日期, 缴费状态) values (") + u8(estate) + u8(", 'A', 'A栋', 'H3', '") + u8(owner) + u8("', '物业费', ") +
         u8(amount) + u8(", ") + u8(amount) + u8(", '2005', '1', '2005-01-01 00:00:00', '2005-01-31 00:00:00', '未缴费')"));
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 业主名称, 收费项目, 收费年月, 实收金额, 缴费时间, 打印) values (") +
         u8(estate) + u8(", 'H3', '") + u8(owner) + u8("', '卫生费', '2004年12月;', ") + u8(amount) +
         u8(", '2005-01-05 00:00:00', 0)"));
  }
  const auto deleteMeanwhile = [this] { otherSeat(u8("sql|delete from 房屋资料 where 房屋代码='H3' and 小区代码 is null")); };
  // The owners of the rows `rows` lists.
  const auto owners = [](TDataSet* rows) {
    QStringList out;
    if (!rows->Active()) return out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->FieldByName(u8("业主名称"))->AsString();
    out.removeDuplicates();
    return out;
  };
  // Positions `houses` on the house without an estate, where `rows` shows that house's own
  // (read again by `reread`, where the window reads them on a command of its own), lets the other
  // seat delete it, then moves the list off the house and back, as the clerk's clicks do.
  const auto onH3ThenBack = [&](TDataSet* houses, TDataSet* rows, const std::function<void()>& reread = {}) {
    houses->First();
    while (!houses->Eof() && !(houses->FieldByName(u8("房屋代码"))->AsString() == u8("H3") &&
                               houses->FieldByName(u8("小区代码"))->AsString().isEmpty()))
      houses->Next();
    ASSERT_FALSE(houses->Eof()) << "the list shows no H3 without an estate";
    if (reread) reread();
    ASSERT_EQ(owners(rows), QStringList{u8("赵七")});
    const QByteArray at = houses->GetBookmark();
    deleteMeanwhile();
    houses->First();
    if (houses->GetBookmark() == at) houses->Next();
    houses->GotoBookmark(at);
    ASSERT_EQ(houses->FieldByName(u8("房屋代码"))->AsString(), u8("H3"));
    if (reread) reread();
  };
  // The owners of the rows a fee window lists beside its houses: `item` opens the window, `list`
  // brings up its house list and gives it with the list of the current house's rows.
  const auto listedIn = [&](const char* item, const std::function<std::pair<TDataSet*, TDataSet*>(QDialog*)>& list) {
    QStringList shown;
    menu(item, [&](QDialog* d) {
      const auto [houses, rows] = list(d);
      onH3ThenBack(houses, rows);
      shown = owners(rows);
    });
    return shown;
  };
  const struct {
    const char* name;
    std::function<QStringList()> shown;  // the owners of the ledger rows shown after the delete
  } lists[] = {
      {"业主应缴费用管理", [&] {
         return listedIn("N22", [&](QDialog* d) {
           auto* w = qobject_cast<TForm_jiaofeidan_duoyue*>(d);
           findHouse(w, "H3");
           return std::pair<TDataSet*, TDataSet*>{w->q_houseinfo, w->t_jiaofeidan};
         });
       }},
      {"业主单月应缴费用管理", [&] {
         return listedIn("N24", [](QDialog* d) {
           auto* w = qobject_cast<TForm_jiaofeidan*>(d);
           w->DateTimePicker1->setDate(QDate(2005, 1, 1));
           return std::pair<TDataSet*, TDataSet*>{w->q_houseinfo, w->q_jiaofeidan};
         });
       }},
      {"业主单月缴费管理", [&] {
         return listedIn("N38", [](QDialog* d) {
           auto* w = qobject_cast<TForm_jiaofeiguanli*>(d);
           w->DateTimePicker1->setDate(QDate(2005, 1, 1));
           return std::pair<TDataSet*, TDataSet*>{w->q_houseinfo, w->q_jiaofeidan};
         });
       }},
      {"业主缴费明细查询",
       [&] {
         TForm_jiaofeimingxi w;
         w.Prepare();
         w.FormActivate();
         w.CheckBox1->setChecked(false);  // every month
         onH3ThenBack(w.q_houseinfo, w.q_jiaofeidan, [&w] { w.change(); });
         return owners(w.q_jiaofeidan);
       }},
      {"设置业主收费项目及标准", [&] {
         return listedIn("N11", [](QDialog* d) {
           auto* w = qobject_cast<TForm_houseitem*>(d);
           typeInto(w->Edit1, u8("H3"));
           click(w->bitbtn_seek);
           return std::pair<TDataSet*, TDataSet*>{w->q_houseinfo, w->t_houseitem};
         });
       }},
      {"前台管理模式: bills, complaints and totals",
       [&] {
         QStringList shown;
         exec(u8("insert into 业主投诉表 (小区代码, 房屋代码, 业主名称, 投诉单号) values ('0002', 'H3', '钱八', 'T1')"));
         menuWindow<TForm_frontdesk>("N58", [&](TForm_frontdesk* w) {
           typeInto(w->Edit1, u8("H3"));
           click(w->SpeedButton1);
           onH3ThenBack(w->q_houseinfo, w->t_jiaofeidan);
           shown = owners(w->t_jiaofeidan) + owners(w->t_tousu);
           if (w->Label1->text() != u8("应缴费用：") + Money().toString()) shown << w->Label1->text();
         });
         exec(u8("delete from 业主投诉表"));
         return shown;
       }},
      {"the receipts of the listed house",
       [&] {
         deleteMeanwhile();
         TForm_jiaofeidan_shouju receipts;
         receipts.OpenForHouse(QString(), u8("H3"));
         return owners(receipts.q_sfhzb);
       }},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    const QStringList shown = list.shown();
    EXPECT_FALSE(shown.contains(u8("钱八"))) << shown.join(u8(" / ")).toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u8(" / ")).toStdString();
    exec(u8("insert into 房屋资料 (小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
            "values (null, 'A', 'A栋', '1单元', 'H3', '赵七', 50, 40, 0)"));
  }
}

TEST_F(StaleListsTest, DeleteComputeAndNoticeRefuseARowPaidOrDeletedMeanwhile) {
  billH1(1, 4);
  struct Case {
    const char* name;
    std::function<void()> command;
    const char* said;       // what the refusal ends with
    const char* item;
    int month;
    const char* after;      // the row afterwards
  };
  const Case cases[] = {
      {"删除当前记录 of the fast window after a payment",
       [&] {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           goTo(w->q_jiaofeidan, "物业费", 1);
           otherSeat(action("pay", "物业费", 1));
           ui->answerMessage(mrYes);
           click(w->bitbtn_delete);
         });
       },
       "的费用已经由其他收款员缴纳，请刷新后重新选择！", "物业费", 1, "现金/100"},
      {"删除项目 of the bill window after a payment",
       [&] {
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, "H1");
           goTo(w->t_jiaofeidan, "物业费", 2);
           markCurrent(w->DBGridEh2);
           otherSeat(action("pay", "物业费", 2));
           ui->answerMessage(mrYes);
           click(w->bitbtn_delete);
         });
       },
       "的费用已经由其他收款员缴纳，请刷新后重新选择！", "物业费", 2, "现金/100"},
      {"计算 of the single-month bill window after a payment",
       [&] {
         menuWindow<TForm_jiaofeidan>("N24", [&](TForm_jiaofeidan* w) {
           w->DateTimePicker1->setDate(QDate(2005, 3, 1));
           w->q_houseinfo->Locate(u8("小区代码;房屋代码"), Variant::array({Variant(u8("0001")), Variant(u8("H1"))}));
           w->ReloadBills();
           ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 2);
           otherSeat(action("pay", "物业费", 3));
           click(w->SpeedButton2);
         });
       },
       "的费用已经由其他收款员缴纳，请刷新后重新选择！", "物业费", 3, "现金/100"},
      {"打印收费单 of the bill window after a delete",
       [&] {
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, "H1");
           goTo(w->t_jiaofeidan, "卫生费", 4);
           markCurrent(w->DBGridEh2);
           otherSeat(action("delete", "卫生费", 4));
           click(w->bitbtn_print);
         });
       },
       "的费用已被删除，请刷新后重新选择！", "卫生费", 4, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.command();
    const QString said = ui->lastMessage().text;
    EXPECT_TRUE(said.startsWith(u8("小区 默认小区 房屋 H1 ") + u8(c.item) + u8(" 2005年") + QString::number(c.month) + u8("月")) &&
                said.endsWith(u8(c.said)))
        << said.toStdString();
    EXPECT_EQ(billOf(c.item, c.month), u8(c.after));
  }
  // Each payment still has its bill at its amount; no number was drawn.
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 p where abs(p.收费金额 - (select coalesce(sum(收费金额), 0) from "
                     "收费明细表 b where b.缴费编号=p.rowid)) > 0.00005")),
            0);
  EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
}

// A receipt list shows the first estate's payment; another seat reverses it and pays the
// second estate's H1, whose payment takes the freed row number. The receipt and the
// pre-printed receipt refuse: the other estate's payment is not flagged and no number is drawn.
TEST_F(StaleListsTest, ReceiptsOfAReversedPaymentNeverReachThePaymentThatTookItsRowNumber) {
  billH1(1, 1);
  billMonths({second()}, 2005, 1, 2005, 1);
  const auto payFirst = [&] {
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(u8("select * from 收费明细表 where 小区代码='0001' and 房屋代码='H1' and 收费名称='物业费' and 月份='1'"));
    q.Open();
    QuickPayCurrentRow(db(), &q, {u8("现金"), QString(), true, CurrentOperatorName, Now()});
    return stored(u8("select rowid from 收费汇总表 where 小区代码='0001'"));
  };
  struct Case {
    const char* name;
    std::function<void(const QString& meanwhile)> print;
  };
  const Case cases[] = {
      {"打印实收收据 of the bill window",
       [&](const QString& meanwhile) {
         menuWindow<TForm_jiaofeidan_duoyue>("N22", [&](TForm_jiaofeidan_duoyue* w) {
           findHouse(w, "H1");
           w->q_houseinfo->Locate(u8("小区代码"), Variant(u8("0001")));
           ui->onWindow<TForm_jiaofeidan_shouju>([&](TForm_jiaofeidan_shouju* r) {
             ASSERT_EQ(r->q_sfhzb->RecordCount(), 1);
             markCurrent(r->DBGridEh1);
             otherSeat(meanwhile);
             click(r->bitbtn_shouju);
             r->reject();
           });
           click(w->bitbtn_shouju);
         });
       }},
      {"套打收据 of the payment journal",
       [&](const QString& meanwhile) {
         menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
           ASSERT_EQ(w->q_sfhzb->RecordCount(), 1);
           markCurrent(w->DBGridEh1);
           otherSeat(meanwhile);
           click(w->SpeedButton1);
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费编号=null, 缴费时间=null, 缴费人=null, 收款人=null, 单据号码=null"));
    exec(u8("delete from 收费汇总表"));
    const QString id = payFirst();
    c.print(u8("reverse-pay|") + id + u8("|0002|H1|物业费|1"));
    ASSERT_EQ(stored(u8("select 小区代码 || '/' || rowid from 收费汇总表")), u8("0002/") + id);
    // Named as the list showed it: the first estate's payment, not the one that took its number.
    EXPECT_TRUE(ui->lastMessage().text.startsWith(u8("小区 默认小区 房屋 H1 物业费 2005年")) &&
                ui->lastMessage().text.endsWith(u8("的缴费记录已经被撤销或修改，请刷新后重新操作！")))
        << ui->lastMessage().text.toStdString();
    EXPECT_EQ(stored(u8("select 打印 || '/' || ifnull(收据号码, '') from 收费汇总表")), u8("0/"));
    EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
  }
}

// The journal lists a payment; another seat changes it only where no list check compares (its
// remark). The pre-printed receipt and the voucher editor's 保存 write nothing and name the
// payment: its estate, house, item, months, the day it was taken and the amount.
TEST_F(StaleListsTest, AJournalWriteOnAPaymentChangedMeanwhileNamesThePayment) {
  billH1(1, 1);
  billMonths({second()}, 2005, 1, 2005, 1);
  struct Case {
    const char* name;
    std::function<void()> write;  // lists the payments, lets the other seat change the remark, writes
  };
  const QString meanwhile = u8("sql|update 收费汇总表 set 备注='另一收款员' where 小区代码='0001'");
  const Case cases[] = {
      {"套打收据",
       [&] {
         menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
           ASSERT_TRUE(w->q_sfhzb->Locate(u8("小区代码"), Variant(u8("0001"))));
           markCurrent(w->DBGridEh1);
           otherSeat(meanwhile);
           click(w->SpeedButton1);
         });
       }},
      {"单据号码 of the voucher editor",
       [&] {
         menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
           ASSERT_TRUE(w->q_sfhzb->Locate(u8("小区代码"), Variant(u8("0001"))));
           ui->onWindow<TForm_shoufeimingxibiao_edit>([&](TForm_shoufeimingxibiao_edit* dialog) {
             otherSeat(meanwhile);
             typeInto(dialog->DBEdit7, u8("P9"));
             click(dialog->bitbtn2);
             click(dialog->SpeedButton2);
           });
           w->DBGridEh1DblClick();
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费编号=null, 缴费时间=null, 缴费人=null, 收款人=null, 单据号码=null"));
    exec(u8("delete from 收费汇总表"));
    for (const char* estate : {"0001", "0002"}) {
      TADOQuery q;
      q.SetConnection(db());
      q.SQL.Add(u8("select * from 收费明细表 where 小区代码=") + SqlQuote::Text(u8(estate)) +
                u8(" and 房屋代码='H1' and 收费名称='物业费' and 月份='1'"));
      q.Open();
      QuickPayCurrentRow(db(), &q, {u8("现金"), QString(), true, CurrentOperatorName, Now()});
    }
    const QString months = stored(u8("select 收费年月 from 收费汇总表 where 小区代码='0001'"));
    const QString estate = stored(u8("select 小区名称 from 收费汇总表 where 小区代码='0001'"));
    c.write();
    const QString said = ui->lastMessage().text;
    // The editor's 保存 says "保存失败：" before the refusal.
    EXPECT_TRUE(said.contains(RowChangedMessage(u8("小区 ") + estate + u8(" 房屋 H1 物业费 ") + months + u8(" ") +
                                                  DateToStr(Now()))
                                    .chopped(1)))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(u8(" 缴费 实收 100.00 元）"))) << said.toStdString();
    // Nothing written: both payments stay unprinted, without a receipt number, with the voucher
    // the quick payment gave them (its method, 现金).
    EXPECT_EQ(stored(u8("select group_concat(小区代码 || ':' || 打印 || ':' || ifnull(收据号码, '') || ':' || "
                        "ifnull(单据号码, ''), ',') from (select * from 收费汇总表 order by 小区代码)")),
              u8("0001:0::现金,0002:0::现金"));
    EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
  }
}

// The deposit window lists the house's receipt of 500.00; another seat changes it to 100.00.
// Deleting the listed row is refused: the house keeps 100.00, never −400.00.
TEST_F(StaleListsTest, AStaleDepositDeleteTakesNothing) {
  exec(u8("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额) "
          "values ('2005-01-01 00:00:00', '0001', '默认小区', 'A', 'A栋', '1单元', 'H1', '张三', '收取', ccur(500))"));
  exec(u8("update 房屋资料 set 押金=ccur(500) where 小区代码='0001' and 房屋代码='H1'"));
  menuWindow<TForm_yajin>("N43", [&](TForm_yajin* w) {
    ASSERT_EQ(w->q_yajin->RecordCount(), 1);
    otherSeat(u8("deposit|H1|100"));
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
  });
  EXPECT_EQ(ui->lastMessage().text, u8("小区 默认小区 房屋 H1 2005-1-1 收取 金额 500.00 元的押金记录已经被其他操作员修改或删除，请刷新后重新操作！"));
  EXPECT_EQ(storedMoney(u8("select 押金 from 房屋资料 where 小区代码='0001' and 房屋代码='H1'")), money("100"));
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("100"));
}

// Deposit 500.00, 物业费 100.00 paid from it; another seat's deposit window tries to change the
// payment's offset row to 90.00 and is refused; the reversal then gives the house its 500.00.
TEST_F(StaleListsTest, AnOffsetRowGoesOnlyWithItsPayment) {
  billH1(1, 1);
  exec(u8("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额) "
          "values ('2005-01-01 00:00:00', '0001', '默认小区', 'A', 'A栋', '1单元', 'H1', '张三', '收取', ccur(500))"));
  exec(u8("update 房屋资料 set 押金=ccur(500) where 小区代码='0001' and 房屋代码='H1'"));
  menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
    typeInto(w->DBComboBoxEh1, u8("冲抵押金"));
    goTo(w->q_jiaofeidan, "物业费", 1);
    ui->answerMessage(mrYes);
    w->PopupMenu1->findChild<QAction*>(u8("N1"))->trigger();
  });
  ASSERT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("400"));
  const QStringList said = otherSeat(u8("edit-offset|90"));
  EXPECT_EQ(said.value(0), u8("这笔押金冲抵是缴费时自动生成的，不能单独修改或删除；如需更改，请在实收费用明细表中撤销对应的缴费！"));
  menuWindow<TForm_shoufeimingxibiao>("N53", [&](TForm_shoufeimingxibiao* w) {
    ASSERT_EQ(w->q_sfhzb->RecordCount(), 1);
    markCurrent(w->DBGridEh1);
    ui->answerMessage(mrYes);
    click(w->bitbtn_delete);
  });
  EXPECT_EQ(DepositBalanceOf(db(), u8("0001"), u8("H1")), money("500"));
  EXPECT_EQ(storedMoney(u8("select 押金 from 房屋资料 where 小区代码='0001' and 房屋代码='H1'")), money("500"));
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 操作类型='冲抵费用'")), 0);
  EXPECT_EQ(billOf("物业费", 1), u8("未缴费/100"));
}

}  // namespace

namespace {

// The formula panel's editor of `field` on the page `pages` shows.
TCustomDBEditEh* panelEditor(QTabWidget* pages, const char* field) {
  auto* e = pages->currentWidget()->findChild<TCustomDBEditEh*>(
      QStringLiteral("DBNumberEdit_%1_").arg(pages->currentIndex() + 1) + u8(field));
  EXPECT_NE(e, nullptr) << field;
  return e;
}

// A paid row keeps what it was paid with through every editor: the fast window's bill-row
// editor walked onto it (后记录) or left open while another seat pays the row it shows, and the
// single-month bill window's panel with an amount typed on a paid row before 计算 or 保存.
TEST_F(StaleListsTest, APaidRowIsChangedByNoEditor) {
  billH1(1, 4);
  otherSeat(action("pay", "物业费", 2));
  struct Case {
    const char* name;
    std::function<void()> edit;
    const char* said;  // the notice, or how it ends
    int month;
  };
  const Case cases[] = {
      {"保存 of the fast window's editor moved onto a paid row",
       [&] {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           // The panel's search lists the house's paid rows too.
           typeInto(w->Edit1, u8("H1"));
           w->DBComboBoxEh2->setCurrentText(u8("物业费"));
           click(w->SpeedButton1);
           goTo(w->q_jiaofeidan, "物业费", 1);
           ui->onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
             click(editor->BitBtn_next);
             ASSERT_EQ(w->q_jiaofeidan->FieldByName(u8("月份"))->AsString(), u8("2"));
             typeInto(panelEditor(editor->PageControl1, "单价"), u8("150"));
             click(editor->BitBtn_save);
             click(editor->BitBtn_back);
           });
           click(w->bitbtn_edit);
         });
       },
       "已经缴费，不能修改或删除！", 2},
      {"保存 of the fast window's editor after another seat paid its row",
       [&] {
         menuWindow<TForm_jiaofeiguanli_fast>("N108", [&](TForm_jiaofeiguanli_fast* w) {
           goTo(w->q_jiaofeidan, "物业费", 3);
           ui->onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
             otherSeat(action("pay", "物业费", 3));
             typeInto(panelEditor(editor->PageControl1, "单价"), u8("150"));
             click(editor->BitBtn_save);
             click(editor->BitBtn_back);
           });
           click(w->bitbtn_edit);
         });
       },
       "的费用已经由其他收款员缴纳，请刷新后重新选择！", 3},
      {"计算 of the single-month bill window with an amount typed on a paid row",
       [&] {
         menuWindow<TForm_jiaofeidan>("N24", [&](TForm_jiaofeidan* w) {
           w->DateTimePicker1->setDate(QDate(2005, 2, 1));
           w->q_houseinfo->Locate(u8("小区代码;房屋代码"), Variant::array({Variant(u8("0001")), Variant(u8("H1"))}));
           w->ReloadBills();
           goTo(w->q_jiaofeidan, "物业费", 2);
           typeInto(panelEditor(w->PageControl1, "收费金额"), u8("150"));
           click(w->SpeedButton2);
         });
       },
       "计算完毕！", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    EXPECT_TRUE(ui->lastMessage().text.endsWith(u8(c.said))) << ui->lastMessage().text.toStdString();
    EXPECT_EQ(billOf("物业费", c.month), u8("现金/100"));
    EXPECT_EQ(storedMoney(u8("select 单价 from 收费明细表 where 小区代码='0001' and 房屋代码='H1' and 收费名称='物业费' and "
                             "月份=") + SqlQuote::Text(QString::number(c.month))),
              money("100"));
  }
  // Every payment's amount is still the rows it took.
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 p where abs(p.收费金额 - (select coalesce(sum(收费金额), 0) from "
                     "收费明细表 b where b.缴费编号=p.rowid)) > 0.00005")),
            0);
}

}  // namespace

namespace {

// 按单缴费 saved as "未缴费" keeps a payment row of 110.00; another seat then bills 25.00 of 水费
// for the month. The next 按单缴费 takes that payment row up again: it is due the 135.00 the
// list shows, and the payment's amount is the rows it takes.
TEST_F(StaleListsTest, AWholeMonthPaymentSavedUnpaidIsDueWhatTheListShowsWhenTakenUp) {
  billH1(4, 4);
  auto payMonth = [&](const char* method, int rows, QString* due) {
    menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
      w->DateTimePicker1->setDate(QDate(2005, 4, 1));
      clickRow(w->DBGridEh1, 0);
      ASSERT_EQ(w->q_jiaofeidan->RecordCount(), rows);
      ui->onWindow<TForm_jiaofeiguanli_edit>([&](TForm_jiaofeiguanli_edit* d) {
        *due = d->DBEdit1->Text();
        click(d->SpeedButton3);
        click(d->SpeedButton4);
        click(d->SpeedButton5);
        typeInto(d->DBComboBoxEh1, u8(method));
        typeInto(d->DBNumberEditEh2, *due);
        ui->answerMessage(mrYes);
        click(d->SpeedButton1);
      });
      click(w->bitbtn_add);
    });
  };
  QString due;
  payMonth("未缴费", 2, &due);
  EXPECT_EQ(due, u8("110.00"));
  EXPECT_EQ(billOf("物业费", 4) + u8(" ") + billOf("卫生费", 4), u8("未缴费/100 未缴费/10"));
  otherSeat(u8("bill|0001|H1|水费|4|25"));
  payMonth("现金", 3, &due);
  EXPECT_EQ(due, u8("135.00"));
  EXPECT_EQ(billOf("物业费", 4) + u8(" ") + billOf("卫生费", 4) + u8(" ") + billOf("水费", 4),
            u8("现金/100 现金/10 现金/25"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 1);
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 p where abs(p.收费金额 - (select coalesce(sum(收费金额), 0) from "
                     "收费明细表 b where b.缴费编号=p.rowid)) > 0.00005")),
            0);
}

}  // namespace

namespace {

// The single-month payment window's 打印 (the payment notice) of a month whose 物业费 another
// seat paid, or whose 卫生费 it changed, since the list read it: the notice is refused, naming
// the bill, and no notice asks for the money again.
TEST_F(StaleListsTest, TheMonthNoticeRefusesARowPaidOrChangedMeanwhile) {
  billH1(5, 6);
  const struct {
    int month;
    const char* meanwhile;
    const char* said;
  } cases[] = {
      {5, "pay|0001|H1|物业费|5", "小区 默认小区 房屋 H1 物业费 2005年5月的费用已经由其他收款员缴纳，请刷新后重新选择！"},
      {6, "amount|0001|H1|卫生费|6|12", "小区 默认小区 房屋 H1 卫生费 2005年6月的收费金额已经由 10 改为 12，请刷新后重新选择！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    menuWindow<TForm_jiaofeiguanli>("N38", [&](TForm_jiaofeiguanli* w) {
      w->DateTimePicker1->setDate(QDate(2005, c.month, 1));
      clickRow(w->DBGridEh1, 0);
      ASSERT_EQ(w->q_jiaofeidan->RecordCount(), 2);
      otherSeat(u8(c.meanwhile));
      click(w->bitbtn_print);
    });
    EXPECT_EQ(ui->lastMessage().text, u8(c.said));
  }
}

}  // namespace

namespace {

// The single-month bill window on a paid row: its formula panel takes no typing, so a move of
// the list (a click on another row) has nothing to post; on an unpaid row it takes it.
TEST_F(StaleListsTest, TheMonthBillPanelTakesNoTypingOnAPaidRow) {
  billH1(7, 7);
  otherSeat(action("pay", "物业费", 7));
  menuWindow<TForm_jiaofeidan>("N24", [&](TForm_jiaofeidan* w) {
    w->DateTimePicker1->setDate(QDate(2005, 7, 1));
    w->q_houseinfo->Locate(u8("小区代码;房屋代码"), Variant::array({Variant(u8("0001")), Variant(u8("H1"))}));
    w->ReloadBills();
    for (const char* item : {"物业费", "卫生费"}) {
      SCOPED_TRACE(item);
      goTo(w->q_jiaofeidan, item, 7);
      typeInto(panelEditor(w->PageControl1, "收费金额"), u8("150"));
      w->q_jiaofeidan->First();
      w->q_jiaofeidan->Last();
    }
  });
  EXPECT_EQ(billOf("物业费", 7), u8("现金/100"));
  // The unpaid row took what was typed after its 10.
  EXPECT_EQ(billOf("卫生费", 7), u8("未缴费/10150"));
}

}  // namespace

namespace {

// Rows enough for a list to be still reading its rest after Open and an idle moment: bills and
// deposit movements of the first estate's house H9 (after H1 and H2 in the lists' order).
void LongListsOfH9(TADOConnection* db) {
  // More than one idle moment reads (a few hundredths of a second).
  const QString months = u8("with recursive k(i) as (select 0 union all select i + 1 from k where i < 39999) ");
  db->Execute(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态, 开始日期) ") + months +
              u8("select '0001', 'H9', '物业费', cast(2006 + i / 12 as text), cast(1 + i % 12 as text), 10, '未缴费', "
                 "date('2006-01-01', '+' || i || ' months') || ' 00:00:00' from k"));
  db->Execute(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) ") + months +
              u8("select '0001', date('2006-01-01', '+' || i || ' days') || ' 00:00:00', 'H9', '收取押金', 1 from k"));
}

}  // namespace

// Another seat pays a bill while a list of this seat read from the office's file (业主缴费管理's
// unpaid bills, 业主押金管理's ledger) is still reading its rest: the payment
// commits at once (before, it waited for the list's reading, which went on only when this seat
// read on: the other seat gave up), the list says when it has read on that other seats saved
// meanwhile, naming what they changed, and offers to read it again, and 缴费 of a row the list
// read before the payment is refused by name. A write that changed nothing the list read (a
// complaint beside the bills, a payment beside the deposit ledger) asks nothing.
TEST_F(StaleListsTest, AListReadingItsRestHoldsNoOtherSeatsPayment) {
  // The rows below are another tool's, written without the file's form checks.
  writeAsAnotherTool();
  const auto question = [](const char* data) {
    return u8("读取本列表期间，其他电脑保存了") + u8(data) +
           u8("：列表中的行不是同一时刻的数据，合计、打印和导出可能与现在的数据不符。\n是否刷新列表？");
  };
  const QString complaint = u8("sql|insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 房屋代码, 投诉内容) "
                               "values ('T-1', '2005-02-20 10:00:00', '0001', 'H1', '楼道灯坏了')");
  const QString deposit = u8("sql|insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) "
                             "values ('0001', '2005-02-20 00:00:00', 'H2', '收取押金', 5)");
  billH1(1, 5);
  LongListsOfH9(db());
  FirstRowsScope first(5);
  // Parts of a hundred rows: an idle moment reads a few thousand rows at most.
  const MostPartRowsScope parts(100);
  // The other seat writes (`asked` the question then asked, none: nothing is asked).
  const auto otherSeatWritesWhileReading = [&](TDataSet* list, const QString& write, const QString& asked) {
    ASSERT_TRUE(list->Active());
    ASSERT_FALSE(list->AllRead()) << "the list was read whole at Open";
    const size_t before = ui->messages().size();
    EXPECT_EQ(otherSeat(write).join(QString()), QString());
    EXPECT_FALSE(list->AllRead());
    if (!asked.isEmpty()) ui->answerMessage(mrNo);
    list->ReadRest();
    QCoreApplication::processEvents();
    if (asked.isEmpty()) EXPECT_EQ(ui->messages().size(), before) << "asked: " << ui->lastMessage().text.toStdString();
    else EXPECT_EQ(ui->lastMessage().text, asked);
  };
  const auto otherSeatPaysWhileReading = [&](TDataSet* list, int month, const QString& asked) {
    otherSeatWritesWhileReading(list, action("pay", "物业费", month), asked);
    EXPECT_TRUE(billOf("物业费", month).startsWith(u8("现金/"))) << billOf("物业费", month).toStdString();
  };
  const struct {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"业主缴费管理",
       [&] {
         menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
           otherSeatPaysWhileReading(w->q_jiaofeidan, 1, question("收费数据"));
           goTo(w->q_jiaofeidan, "物业费", 1);
           markCurrent(w->DBGridEh1);
           ui->onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* d) {
             typeInto(d->DBComboBoxEh1, u8("现金"));
             typeInto(d->DBEdit1, u8("100"));
             ui->answerMessage(mrYes);
             click(d->BitBtn1);
           });
           click(w->bitbtn_add);
           EXPECT_EQ(ui->lastMessage().text, u8("小区 默认小区 房屋 H1 物业费 2005年1月的费用已经由其他收款员缴纳，请刷新后重新选择！"));
         });
       }},
      {"业主缴费管理, a complaint",
       [&] {
         menuWindow<TForm_jiaofeiguanli_duoyue>("N76", [&](TForm_jiaofeiguanli_duoyue* w) {
           otherSeatWritesWhileReading(w->q_jiaofeidan, complaint, QString());
         });
       }},
      {"业主押金管理, a payment",
       [&] { menuWindow<TForm_yajin>("N43", [&](TForm_yajin* w) { otherSeatPaysWhileReading(w->q_yajin, 2, QString()); }); }},
      {"业主押金管理, a deposit",
       [&] {
         menuWindow<TForm_yajin>("N43", [&](TForm_yajin* w) { otherSeatWritesWhileReading(w->q_yajin, deposit, question("押金数据")); });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
  // One payment of the other seat's for each, none of this seat's.
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码='H1' and 缴费状态<>'未缴费'")), 2);
}

// The deposit ledger's list read in parts learns, by name, of a deposit another connection saved
// between its first rows and its rest; a bill paid or a complaint written meanwhile (kinds the
// ledger does not read) asks nothing. The same rule as above without a window or a second
// program: nothing here waits for anything.
TEST_F(StaleListsTest, TheDepositLedgerReadInPartsNamesOnlyADepositSavedMeanwhile) {
  billH1(1, 5);
  LongListsOfH9(db());
  FirstRowsScope first(5);
  const MostPartRowsScope parts(100);
  const struct {
    const char* what;
    const char* write;
    bool asked;
  } cases[] = {
      {"a deposit", "insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 金额) values ('0001', '2005-02-20 00:00:00', 'H2', '收取押金', 5)",
       true},
      {"a bill paid", "update 收费明细表 set 缴费状态='现金', 缴费时间='2005-02-20 00:00:00' where 房屋代码='H1' and 月份='1'", false},
      {"a complaint",
       "insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 房屋代码, 投诉内容) values ('T-2', '2005-02-20 10:00:00', '0001', 'H1', '电梯')",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TForm_yajin w;
    TADOQuery* list = w.q_yajin;
    list->Close();
    list->SQL.Clear();
    list->SQL.Add(u8("select * from 押金明细表 order by 日期"));
    list->Open();
    ASSERT_FALSE(list->AllRead()) << "the list was read whole at Open";
    const size_t before = ui->messages().size();
    {
      // Another connection on the file, as another seat writes.
      TADOConnection other;
      other.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
      other.Open();
      other.Execute(u8(c.write));
    }
    if (c.asked) ui->answerMessage(mrNo);
    list->ReadRest();
    QCoreApplication::processEvents();
    if (c.asked)
      EXPECT_EQ(ui->lastMessage().text, u8("读取本列表期间，其他电脑保存了押金数据：列表中的行不是同一时刻的数据，合计、打印和导出可能与现在的数据不符。\n是否刷新列表？"));
    else
      EXPECT_EQ(ui->messages().size(), before) << "asked: " << ui->lastMessage().text.toStdString();
    list->Close();
  }
}
