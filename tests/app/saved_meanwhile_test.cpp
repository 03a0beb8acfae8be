// A second seat (a program of its own) saves or pays a bill row while the clerk has it on a list
// of a payment window opened from the main window's menu; the clerk's command then acts on
// rows that are no longer what the list read. Each window refuses in the words of the
// single-month window, naming the row, and writes nothing:
// - 业主快速缴费管理: 当前记录缴费 and 选中记录缴费;
// - 业主缴费管理 (several months): the payment dialog's 确定;
// - 业主应缴费用管理: 正常缴费's dialog, 快速缴费, and 取消收费 of a row whose payment the other
//   seat took back (and paid the row again, or not);
// - 业主单月缴费管理: the dialog closes on the refusal and the lists are read again.
// The rows: a house of 翠湖花园 whose code 东湖苑 keeps too, a house whose rows hold its
// estate's code in the other letter case, a house kept without an estate.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <cstdio>

#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/jiaofeiguanli_single.h"
#include "billing/houseitem.h"
#include "billing/shownrows.h"
#include "shell/billstatus.h"
#include "platform/datafolder.h"
#include "tests/app/office_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/db_values.h"
#include "tests/support/seat_waits.h"
#include "tests/shell/other_seat.h"
#include "report/FR_Class.h"
#include "report/FR_Preview.h"
#include "billing/shoukuan.h"
#include "platform/sourcetree.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"
#include "billing/jiaofeidan_single.h"
#include "billing/shoukuan_window.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "shell/startwait.h"
#include <sqlite3.h>

using namespace office;

namespace {

// The moment of every payment of these tests: the clerk's and the other seat's alike (one
// house, one day, one time, one cashier), so that only what the payment is tells them apart.
TDateTime paidAt() { return EncodeDate(2025, 12, 20) + 10.0 / 24; }

// What follows the row's name in every refusal of these tests but the data layer's.
const QString kSavedWords = QStringLiteral("的费用已经由其他收款员保存或缴费，请刷新后重新选择！");

// The other seat: on the data folder args[0], December 2025's row args[3] of the house args[2]
// of the estate args[1] ("" for none) in the single-month window (单笔缴费), posted with the
// method args[4] by the cashier args[5] under the voucher args[6], paid by the owner at
// paidAt(), the amount due in cash. With args[7] "again" the row's payment or save is taken back
// first through the journal's reversal; with "back" it is only taken back. Tells "d" when nothing
// was said but the question, "?" else.
const ChildWork kOtherSeatPaying("another seat saving or paying a month", [](const QStringList& args) {
  QDir::setCurrent(args.value(0));
  SetDataFolder(args.value(0));
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = args.value(5);
  for (const char* right : {"编辑权", "查找权"}) RightFlags.set(u(right), true);
  const QString estate = args.value(1), house = args.value(2), item = args.value(3);
  QStringList said;
  if (args.value(7) == u("again") || args.value(7) == u("back")) {
    // The payment linked to the row, else the save whose number the row holds.
    const QString row = u(" from 收费明细表 where 房屋代码=") + SqlQuote::Text(house) + u(" and 收费名称=") + SqlQuote::Text(item) +
                        u(" and 年度='2025' and 月份='12'");
    TADOQuery journal;
    journal.SetConnection(Dm1->ADO_system);
    journal.SQL.Add(u("select * from 收费汇总表 where rowid=(select 缴费编号") + row + u(") or 保存编号=(select 保存编号") + row + u(")"));
    journal.Open();
    if (journal.RecordCount() != 1) said << u("no one payment to take back");
    else ReverseJournalPayment(Dm1->ADO_system, &journal);
  }
  if (args.value(7) != u("back")) {
    TForm_jiaofeiguanli w;
    w.PrepareForHouse(estate, house, QDate(2025, 12, 1));
    ScriptedUi ui;
    if (w.q_jiaofeidan->Active() && w.q_jiaofeidan->Locate(u("收费名称"), Variant(item), 0)) {
      ui.onModal([&args](QDialog* d) {
        auto* dialog = static_cast<TForm_jiaofeiguanli_edit*>(d);
        auto f = [](const char* name) { return Dm1->q_sfhzb->FieldByName(u(name)); };
        f("缴费方式")->SetAsString(args.value(4));
        f("缴费时间")->SetAsDateTime(paidAt());
        f("缴费人")->SetAsString(f("业主名称")->AsString());
        f("收款人")->SetAsString(args.value(5));
        f("单据号码")->SetAsString(args.value(6));
        f("现金")->SetAsMoney(f("收费金额")->AsMoney());
        dialog->CheckBox1->setChecked(false);
        dialog->SpeedButton1Click();
        if (dialog->isVisible()) dialog->SpeedButton2Click();
      });
      ui.answerMessage(mrYes);
      w.SpeedButton3Click();
    } else {
      said << u("no row of ") + item;
    }
    said << ui.messageTexts();
    said.removeIf([](const QString& text) { return text.startsWith(u("确认当前操作")); });
  }
  TellParent(said.isEmpty() ? "d" : "?");
  if (!said.isEmpty()) std::fprintf(stderr, "said: %s\n", said.join(u("\n")).toUtf8().constData());
  delete Dm1;
  Dm1 = nullptr;
});

// The other seat holding the main file's write lock (args[0], the file) from its "h" until the
// parent says anything or ends its side; then it lets the lock go and ends.
const ChildWork kOtherSeatHoldingLock("another seat holding the write lock", [](const QStringList& args) {
  sqlite3* seat = nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &seat, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(seat, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK) {
    TellParent("?");
    sqlite3_close(seat);
    return;
  }
  TellParent("h");
  HearFromParent(1);
  sqlite3_exec(seat, "rollback", nullptr, nullptr, nullptr);
  sqlite3_close(seat);
});

// A bill row of December 2025 by its house: the estate code its row holds (null for none),
// the house's code, the name the refusal gives it.
struct Row {
  const char* estate;  // as the row holds it; nullptr: none
  const char* house;
  const char* named;   // the row as the refusal names it
};
const Row kShared{"0001", "A-101", "小区 翠湖花园 房屋 A-101 物业管理费 2025年12月"};
const Row kOtherCase{"hX", "H-1", "小区 湖西 房屋 H-1 物业管理费 2025年12月"};
const Row kNoEstate{nullptr, "N-1", "房屋 N-1 物业管理费 2025年12月"};

class SavedMeanwhileTest : public StartedOfficeTest {
 protected:
  void SetUp() override {
    StartedOfficeTest::SetUp();
    // 东湖苑 keeps a house A-101 too; 湖西's house H-1 has its rows written with the estate's
    // code in the other letter case; N-1 is kept without an estate. Each has December's 物业管理费.
    exec(u("insert into 小区资料 (小区代码, 小区名称) values ('Hx', '湖西')"));
    const char* const houses[][5] = {{"'0002'", "东湖苑", "C", "东一栋", "A-101"},
                                     {"'Hx'", "湖西", "H", "湖西一栋", "H-1"},
                                     {"null", "", "N", "无区楼", "N-1"}};
    const char* const rowEstates[] = {"'0002'", "'hX'", "null"};
    for (int i = 0; i < 3; ++i) {
      const auto& h = houses[i];
      exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) values "
             "(%1, '%2', '%3', '%4', '1', '%5', '业主%5', 0, 0, 0)")
               .arg(u(h[0]), u(h[1]), u(h[2]), u(h[3]), u(h[4])));
      exec(u("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, "
             "计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, 缴费状态, 操作人员, 操作日期) values (%1, '%2', '%3', '%4', '1', "
             "'%5', '业主%5', '物业管理费', 100, 100, '直接输入金额', 1, '2025-12-01 00:00:00', '2025-12-31 00:00:00', '2025', "
             "'12', '未缴费', '系统管理员', '2025-01-01 00:00:00')")
               .arg(u(rowEstates[i]), u(h[1]), u(h[2]), u(h[3]), u(h[4])));
    }
  }

  // The row's key as a condition: its estate code as the row holds it, the house, December's
  // 物业管理费.
  static QString rowOf(const Row& r) {
    return (r.estate ? u("小区代码=") + SqlQuote::Text(u(r.estate)) : u("小区代码 is null")) + u(" and 房屋代码=") +
           SqlQuote::Text(u(r.house)) + u(" and 收费名称='物业管理费' and 年度='2025' and 月份='12'");
  }
  qint64 rowIdOf(const Row& r) { return stored(u("select rowid from 收费明细表 where ") + rowOf(r)).toLongLong(); }
  // Everything a payment or a save writes: the journal and every bill row's state and stamps.
  QString written() {
    return stored(u("select (select count(*) || '/' || ifnull(sum(实收金额),0) from 收费汇总表) || '|' || (select group_concat("
                    "rowid || ':' || 缴费状态 || ':' || ifnull(保存编号,'-') || ':' || ifnull(收款人,'-') || ':' || "
                    "ifnull(单据号码,'-') || ':' || ifnull(缴费编号,'-'), ',') from 收费明细表 where 年度='2025' and 月份='12')"));
  }

  // The other seat's work on `r`'s row of `item` (see kOtherSeatPaying; `first`: "again", "back"
  // or ""), waited for to its end.
  void otherSeat(const Row& r, const char* method, const char* voucher, const char* first = "",
                 const char* item = "物业管理费") {
    Child seat(kOtherSeatPaying, {folder(), r.estate ? u(r.estate) : QString(), u(r.house), u(item), u(method),
                                  u("系统管理员"), u(voucher), u(first)});
    ASSERT_TRUE(seat.Started());
    EXPECT_EQ(seat.Hear(1, "the other seat's payment"), QByteArray("d")) << seat.Rest().toStdString();
    EXPECT_EQ(seat.Wait("the other seat's end"), 0);
  }

  // Runs `command` while another seat (a program of its own) holds the main file's write lock
  // longer than this seat waits: its waits are given up at once (beside a start seen stopped).
  void whileLockHeld(const std::function<void()>& command) {
    Child seat(kOtherSeatHoldingLock, {QDir(folder()).filePath(u("kelo.db"))});
    ASSERT_TRUE(seat.Started());
    ASSERT_EQ(seat.Hear(1, "the other seat's lock"), QByteArray("h"));
    {
      const SeatWaitsGiveUp givingUp;
      command();
    }
    seat.Say("r");
    EXPECT_EQ(seat.Wait("the other seat's end"), 0);
  }

  // Runs `save` while another seat (a program of its own) holds the main file's write lock. Once
  // the save's wait shows in its window, as the clerk meets it, 取消 is pressed there (`cancel`)
  // or the other seat is told to let go. The window must have shown with its words, and be gone
  // after the save.
  void whileSaveWaits(bool cancel, const std::function<void()>& save) {
    Child seat(kOtherSeatHoldingLock, {QDir(folder()).filePath(u("kelo.db"))});
    ASSERT_TRUE(seat.Started());
    ASSERT_EQ(seat.Hear(1, "the other seat's lock"), QByteArray("h"));
    QTimer watcher;
    QString shownText;
    bool acted = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QProgressDialog*>(top);
        if (!window || window->objectName() != u("WriteWait") || !window->isVisible() || acted) continue;
        acted = true;
        shownText = window->labelText();
        if (!cancel) {
          seat.Say("r");
          continue;
        }
        auto* button = window->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), u("取消"));
        QTest::mouseClick(button, Qt::LeftButton);
      }
    });
    QElapsedTimer took;
    took.start();
    watcher.start(20);
    save();
    watcher.stop();
    if (!acted || cancel) seat.Say("r");
    EXPECT_EQ(seat.Wait("the other seat's end"), 0);
    EXPECT_TRUE(acted) << "the save waited " << took.elapsed() << " ms without showing its wait";
    EXPECT_TRUE(shownText.startsWith(TStartWait::WriteWaitText())) << shownText.toStdString();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == u("WriteWait")) EXPECT_FALSE(top->isVisible()) << "the wait's window stays after the wait";
  }

  // Makes `rows`' row of `rowId` current and marks it in `grid`.
  static bool markRow(TDBGridEh* grid, TDataSet* rows, qint64 rowId) {
    for (rows->First(); !rows->Eof(); rows->Next())
      if (rows->RowId() == rowId) {
        grid->MarkedRows()->SetCurrentRowMarked(true);
        return true;
      }
    return false;
  }

  // The payment dialog of the multi-month and bill windows filled in as the clerk fills it: in
  // cash, the amount due, at paidAt(), by the owner to the clerk (the same cashier as the other
  // seat's), under `voucher`; then 确定 answered 是.
  static void payInDialog(ScriptedUi& ui, TPaymentDialog* dialog, const char* voucher) {
    auto f = [](const char* name) { return Dm1->q_sfhzb->FieldByName(u(name)); };
    f("缴费方式")->SetAsString(u("现金"));
    f("现金")->SetAsMoney(f("收费金额")->AsMoney());
    f("缴费时间")->SetAsDateTime(paidAt());
    f("缴费人")->SetAsString(f("业主名称")->AsString());
    f("收款人")->SetAsString(CurrentOperatorName);
    f("单据号码")->SetAsString(u(voucher));
    dialog->CheckBox1->setChecked(false);
    ui.answerMessage(mrYes);
    dialog->PostPayment();
  }

  // The single-month window's payment dialog filled in as the clerk fills it: in cash, the
  // amount due, at paidAt(), by 张伟 to the clerk, under `voucher`.
  static void fillMonthDialog(TForm_jiaofeiguanli_edit* dialog, const char* voucher) {
    auto f = [](const char* name) { return Dm1->q_sfhzb->FieldByName(u(name)); };
    f("缴费方式")->SetAsString(u("现金"));
    f("缴费时间")->SetAsDateTime(paidAt());
    f("缴费人")->SetAsString(u("张伟"));
    f("收款人")->SetAsString(CurrentOperatorName);
    f("单据号码")->SetAsString(u(voucher));
    f("现金")->SetAsMoney(f("收费金额")->AsMoney());
    dialog->CheckBox1->setChecked(false);
  }

  // 业主单月缴费管理 `w` on December's 物业管理费 of 翠湖花园's A-101: the payment dialog the window's
  // 缴费 (SpeedButton3Click) opens next is filled in (fillMonthDialog, voucher A-1), then `pay`.
  static void payA101InDialog(ScriptedUi& ui, TForm_jiaofeiguanli* w, const std::function<void(TForm_jiaofeiguanli_edit*)>& pay) {
    w->PrepareForHouse(u("0001"), u("A-101"), QDate(2025, 12, 1));
    settleLists();
    ASSERT_TRUE(w->q_jiaofeidan->Active() && w->q_jiaofeidan->Locate(u("收费名称"), Variant(u("物业管理费")), 0));
    ui.onWindow<TForm_jiaofeiguanli_edit>([pay](TForm_jiaofeiguanli_edit* dialog) {
      fillMonthDialog(dialog, "A-1");
      pay(dialog);
    });
  }

  // 现金 chosen in `method`, the other seat's save of `r` meanwhile, then `command` (its
  // question answered 是): what the window said last.
  QString quickPay(ScriptedUi& ui, const Row& r, QComboBox* method, const std::function<void()>& command) {
    method->setCurrentText(u("现金"));
    otherSeat(r, "未缴费", "B-1");
    ui.answerMessage(mrYes);
    command();
    return ui.lastMessage().text;
  }
  // 业主快速缴费管理 with the row of `r` marked: quickPay through `command`.
  QString fastPay(ScriptedUi& ui, const Row& r, void (TForm_jiaofeiguanli_fast::*command)()) {
    QString said;
    inWindow<TForm_jiaofeiguanli_fast>(ui, "N108", [&](TForm_jiaofeiguanli_fast* w) {
      ASSERT_TRUE(markRow(w->DBGridEh1, w->q_jiaofeidan, rowIdOf(r)));
      said = quickPay(ui, r, w->DBComboBoxEh1, [w, command] { (w->*command)(); });
    });
    return said;
  }
  // The payment dialog `D` that `prepare` opens, the other seat's save of `r` made while it is
  // open, then paid (payInDialog): what it said last. The refusal closes it.
  template <class D>
  QString dialogPay(ScriptedUi& ui, const Row& r, const std::function<void()>& prepare) {
    QString said;
    ui.onWindow<D>([&](D* dialog) {
      otherSeat(r, "未缴费", "B-1");
      payInDialog(ui, dialog, "A-1");
      said = ui.lastMessage().text;
      EXPECT_FALSE(dialog->isVisible()) << "the dialog stays open after the refusal";
      if (dialog->isVisible()) dialog->BitBtn2Click();
    });
    prepare();
    return said;
  }

  // Opens 业主应缴费用管理 on the house of `r` and runs `act` with its row marked.
  void inBillWindow(ScriptedUi& ui, const Row& r, const std::function<void(TForm_jiaofeidan_duoyue*)>& act) {
    const qint64 id = rowIdOf(r);
    inWindow<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
      w->Edit1->setText(u(r.house));
      w->bitbtn_seekClick();
      settleLists();
      bool found = false;
      for (w->q_houseinfo->First(); !found && !w->q_houseinfo->Eof(); w->q_houseinfo->Next()) {
        settleLists();
        for (w->t_jiaofeidan->First(); !found && !w->t_jiaofeidan->Eof(); w->t_jiaofeidan->Next())
          found = w->t_jiaofeidan->RowId() == id;
        if (found) break;
      }
      ASSERT_TRUE(found) << "the bill window lists no row " << id;
      ASSERT_TRUE(markRow(w->DBGridEh2, w->t_jiaofeidan, id));
      act(w);
    });
  }
};

}  // namespace

// Each window, the clerk's row read and its command ready; the other seat saves that row
// ("未缴费") meanwhile, the clerk's command comes after. Refused naming the row; the journal and
// the bill rows hold what the other seat wrote, nothing of the clerk's.
TEST_F(SavedMeanwhileTest, APaymentOfARowAnotherSeatSavedMeanwhileIsRefused) {
  const struct {
    const char* window;
    const Row* row;
    std::function<QString(ScriptedUi&, const Row&)> pay;  // what the window said last
  } cases[] = {
      {"业主快速缴费管理 当前记录缴费", &kShared,
       [this](ScriptedUi& ui, const Row& r) { return fastPay(ui, r, &TForm_jiaofeiguanli_fast::N1Click); }},
      {"业主快速缴费管理 选中记录缴费", &kOtherCase,
       [this](ScriptedUi& ui, const Row& r) { return fastPay(ui, r, &TForm_jiaofeiguanli_fast::N3Click); }},
      {"业主缴费管理 确定", &kNoEstate,
       [this](ScriptedUi& ui, const Row& r) {
         QString said;
         inWindow<TForm_jiaofeiguanli_duoyue>(ui, "N76", [&](TForm_jiaofeiguanli_duoyue* w) {
           ASSERT_TRUE(markRow(w->DBGridEh1, w->q_jiaofeidan, rowIdOf(r)));
           said = dialogPay<TForm_jiaofeiguanli_duoyue_edit>(ui, r, [w] { w->PreparePayment(); });
         });
         return said;
       }},
      {"业主应缴费用管理 正常缴费", &kShared,
       [this](ScriptedUi& ui, const Row& r) {
         QString said;
         inBillWindow(ui, r, [&](TForm_jiaofeidan_duoyue* w) {
           said = dialogPay<TForm_jiaofeidan_jiaofei>(ui, r, [w] { w->PreparePayment(); });
         });
         return said;
       }},
      {"业主应缴费用管理 快速缴费", &kOtherCase,
       [this](ScriptedUi& ui, const Row& r) {
         QString said;
         inBillWindow(ui, r, [&](TForm_jiaofeidan_duoyue* w) {
           said = quickPay(ui, r, w->DBComboBoxEh1, [w] { w->bitbtn_fastClick(); });
         });
         return said;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ScriptedUi ui;
    const QString said = c.pay(ui, *c.row);
    EXPECT_EQ(said, u(c.row->named) + kSavedWords);
    // The other seat's save stands alone: its payment row, and the row holding its save.
    EXPECT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码 in ('A-1', '现金')")), u("0"));
    EXPECT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码='B-1'")), u("1"));
    EXPECT_EQ(stored(u("select 缴费状态 || '/' || 单据号码 from 收费明细表 where ") + rowOf(*c.row)), u("未缴费/B-1"));
    // Back to unsaved for the next window: the save taken back through the journal.
    TADOQuery journal;
    journal.SetConnection(Dm1->ADO_system);
    journal.SQL.Add(u("select * from 收费汇总表 where 单据号码='B-1'"));
    journal.Open();
    ASSERT_FALSE(journal.IsEmpty());
    ReverseJournalPayment(Dm1->ADO_system, &journal);
    ASSERT_EQ(stored(u("select ifnull(保存编号,'-') || '/' || ifnull(单据号码,'-') from 收费明细表 where ") + rowOf(*c.row)), u("-/-"));
  }
}

// The same house code kept by 东湖苑: the other seat's save of 东湖苑's A-101 is no change of
// 翠湖花园's A-101, whose payment goes through.
TEST_F(SavedMeanwhileTest, ASaveOfTheSameCodeInAnotherEstateLeavesThePaymentAlone) {
  const Row twin{"0002", "A-101", ""};
  ScriptedUi ui;
  QStringList said;
  inWindow<TForm_jiaofeiguanli_fast>(ui, "N108", [&](TForm_jiaofeiguanli_fast* w) {
    ASSERT_TRUE(markRow(w->DBGridEh1, w->q_jiaofeidan, rowIdOf(kShared)));
    w->DBComboBoxEh1->setCurrentText(u("现金"));
    otherSeat(twin, "未缴费", "B-1");
    ui.answerMessage(mrYes);
    w->N1Click();
    said = ui.messageTexts();
  });
  EXPECT_EQ(said.value(said.size() - 1), u("缴费完毕！")) << said.join(u(" | ")).toStdString();
  EXPECT_EQ(stored(u("select 缴费状态 from 收费明细表 where ") + rowOf(kShared)), u("现金"));
  EXPECT_EQ(stored(u("select 缴费状态 || '/' || 单据号码 from 收费明细表 where ") + rowOf(twin)), u("未缴费/B-1"));
}

// 取消收费 in 业主应缴费用管理 of a row marked as paid by one payment: meanwhile the other seat
// took that payment back and paid the row again (at the same time, by the same cashier), or only
// took it back, the list still showing it paid. The clerk's cancel is refused naming the row,
// and the database holds what the other seat left, nothing of the clerk's.
TEST_F(SavedMeanwhileTest, ACancelOfARowAnotherSeatTookBackMeanwhileIsRefused) {
  const struct {
    const char* name;
    const Row* row;
    const char* meanwhile;  // the other seat's work on the row: "again" or "back"
    const char* left;       // the row's state and voucher after it
  } cases[] = {
      {"paid again, a code two estates keep", &kShared, "again", "现金/P-2"},
      {"only taken back, a code two estates keep", &kShared, "back", "未缴费/-"},
      {"only taken back, the estate's code in the other case", &kOtherCase, "back", "未缴费/-"},
      {"only taken back, a house without an estate", &kNoEstate, "back", "未缴费/-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Row& r = *c.row;
    otherSeat(r, "现金", "P-1");
    ASSERT_EQ(stored(u("select 缴费状态 || '/' || 单据号码 from 收费明细表 where ") + rowOf(r)), u("现金/P-1"));
    ScriptedUi ui;
    QString said, meanwhile;
    inBillWindow(ui, r, [&](TForm_jiaofeidan_duoyue* w) {
      otherSeat(r, "现金", "P-2", c.meanwhile);
      meanwhile = DatabaseDump(Dm1->ADO_system);
      ui.answerMessage(mrYes);
      w->N3Click();
      said = ui.messageTexts().join(u("\n"));
    });
    EXPECT_TRUE(said.contains(u(r.named) + kSavedWords)) << said.toStdString();
    EXPECT_EQ(DatabaseDump(Dm1->ADO_system), meanwhile) << "the cancel wrote";
    EXPECT_EQ(stored(u("select 缴费状态 || '/' || ifnull(单据号码,'-') from 收费明细表 where ") + rowOf(r)), u(c.left));
    // Back to unpaid for the next case: the payment standing taken back.
    TADOQuery journal;
    journal.SetConnection(Dm1->ADO_system);
    journal.SQL.Add(u("select * from 收费汇总表 where 单据号码 in ('P-1', 'P-2')"));
    journal.Open();
    if (!journal.IsEmpty()) ReverseJournalPayment(Dm1->ADO_system, &journal);
    ASSERT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码 in ('P-1', 'P-2')")), u("0"));
    ASSERT_EQ(stored(u("select 缴费状态 from 收费明细表 where ") + rowOf(r)), u("未缴费"));
  }
}

// 业主单月缴费管理's dialog (单笔缴费) open on a row, filled in; meanwhile the other seat saves
// the row, changes the remark of the save the dialog takes up (as the journal's 修改 does), or
// takes that save back and saves the row again alike.
// 确定 is refused naming what changed; the dialog closes and the window reads its lists again,
// so that the clerk chooses again from what the file holds (a second 确定 on an emptied dialog
// is never asked for). Nothing of the clerk's is written.
TEST_F(SavedMeanwhileTest, TheSingleMonthDialogClosesOnARefusalAndTheListIsReadAgain) {
  const struct {
    const char* name;
    bool savedBefore;  // the other seat saved the row before the clerk's dialog opened
    std::function<void()> meanwhile;
    QString refused;  // how the refusal starts
  } cases[] = {
      {"the row saved", false, [this] { otherSeat(kShared, "未缴费", "B-1"); },
       u(kShared.named) + kSavedWords},
      {"the save taken up given another remark", true,
       [this] {
         EXPECT_EQ(RunOtherSeat(folder(), {u("update 收费汇总表 set 备注='改过' where 单据号码='B-1'")}), QStringList{u("1")});
       },
       u(kRowChangedMessage)},
      // Another save with the very stamps of the one taken up, in the journal row it freed: only
      // its number tells it from the save the dialog read.
      {"the save taken up taken back and made again alike", true, [this] { otherSeat(kShared, "未缴费", "B-1", "again"); },
       u(kShared.named) + kSavedWords},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.savedBefore) otherSeat(kShared, "未缴费", "B-1");
    ScriptedUi ui;
    bool open = true, reread = false;
    QString said;
    inWindow<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
      payA101InDialog(ui, w, [&](TForm_jiaofeiguanli_edit* dialog) {
        c.meanwhile();
        ui.answerMessage(mrYes);
        dialog->SpeedButton1Click();
        said = ui.lastMessage().text;
        open = dialog->isVisible();
        if (open) {
          // What the clerk then sees: a second 确定 on the dialog as the refusal left it.
          ui.answerMessage(mrYes);
          dialog->SpeedButton1Click();
          said += u(" | ") + ui.lastMessage().text;
          if (dialog->isVisible()) dialog->SpeedButton2Click();
        }
      });
      w->SpeedButton3Click();
      // Read again: the list shows the row with the other seat's save.
      settleLists();
      reread = w->q_jiaofeidan->Active() && w->q_jiaofeidan->Locate(u("收费名称"), Variant(u("物业管理费")), 0) &&
               w->q_jiaofeidan->FieldByName(u("单据号码"))->AsString() == u("B-1");
    });
    EXPECT_TRUE(said.startsWith(c.refused) && !said.contains(u(" | "))) << said.toStdString();
    EXPECT_FALSE(open) << "the dialog stays open after the refusal";
    EXPECT_TRUE(reread) << "the list was not read again";
    EXPECT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码='A-1'")), u("0"));
    EXPECT_EQ(stored(u("select 缴费状态 || '/' || 单据号码 from 收费明细表 where ") + rowOf(kShared)), u("未缴费/B-1"));
    // Back to unsaved for the next case.
    TADOQuery journal;
    journal.SetConnection(Dm1->ADO_system);
    journal.SQL.Add(u("select * from 收费汇总表 where 单据号码='B-1'"));
    journal.Open();
    ASSERT_FALSE(journal.IsEmpty());
    ReverseJournalPayment(Dm1->ADO_system, &journal);
  }
}

// The clerk's own 快速缴费 in 业主应缴费用管理 of a row saved before as "未缴费" (its save
// numbered), then, the row still marked on the same list, the next command on it: nobody else
// touched the row, so 取消收费 gives the row back to its save, and 打印收据 draws its number.
TEST_F(SavedMeanwhileTest, ACommandAfterTheClerksOwnQuickPaymentIsNotRefused) {
  const QString rowState =
      u("select 缴费状态 || '/' || ifnull(单据号码, '') || '/' || (保存编号 is not null) from 收费明细表 where ") + rowOf(kShared);
  const struct {
    const char* command;
    std::function<void(ScriptedUi&, TForm_jiaofeidan_duoyue*)> run;
    const char* after;  // the row's state, voucher and whether it holds a save's number
  } cases[] = {
      {"取消收费",
       [](ScriptedUi& ui, TForm_jiaofeidan_duoyue* w) {
         ui.answerMessage(mrYes);
         w->N3Click();
       },
       "未缴费/B-1/1"},
      {"打印收据",
       [](ScriptedUi& ui, TForm_jiaofeidan_duoyue* w) {
         ASSERT_TRUE(QFile::copy(SourceTreeDir() + u("/templates/澄川收款收据.frf"), ProgramTemplatePath(u("澄川收款收据.frf"))));
         w->frReport1->ShowProgress = false;
         ui.onWindow<TfrPreviewForm>([](TfrPreviewForm* preview) { preview->ExitBtn->click(); });
         // The window shows the months paid, then the receipt's number once it is drawn.
         const QString paidMonths = w->windowTitle();
         w->N4Click();
         EXPECT_NE(w->windowTitle(), paidMonths) << "no receipt number drawn";
       },
       "现金/现金/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    otherSeat(kShared, "未缴费", "B-1");
    ASSERT_EQ(stored(rowState), u("未缴费/B-1/1"));
    ScriptedUi ui;
    QString paid, said;
    inBillWindow(ui, kShared, [&](TForm_jiaofeidan_duoyue* w) {
      w->DBComboBoxEh1->setCurrentText(u("现金"));
      ui.answerMessage(mrYes);
      w->bitbtn_fastClick();
      paid = stored(u("select 缴费状态 from 收费明细表 where ") + rowOf(kShared));
      c.run(ui, w);
      said = ui.messageTexts().join(u("\n"));
    });
    EXPECT_EQ(paid, u("现金"));
    EXPECT_FALSE(said.contains(u("失败")) || said.contains(kSavedWords)) << said.toStdString();
    EXPECT_EQ(stored(rowState), u(c.after));
    // Back to unsaved and unpaid for the next command: every payment of the row taken back.
    for (int taken = 0; taken < 2 && stored(u("select count(*) from 收费汇总表")) != u("0"); ++taken) {
      TADOQuery journal;
      journal.SetConnection(Dm1->ADO_system);
      journal.SQL.Add(u("select * from 收费汇总表 order by rowid desc limit 1"));
      journal.Open();
      ReverseJournalPayment(Dm1->ADO_system, &journal);
    }
    ASSERT_EQ(stored(rowState), u("未缴费//0")) << "not back to unsaved";
  }
}

// Two payments of one house, day, time and cashier (物业管理费 by P-1, 卫生费 by P-2), both
// marked on a list; meanwhile the other seat took the second back and paid its row again
// (P-3). The command taking the marked payments back is refused naming what changed, and the
// first payment is not taken back either: the file is as before the command.
TEST_F(SavedMeanwhileTest, TakingBackSeveralPaymentsOneOfThemPaidAgainTakesNoneBack) {
  exec(u("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, "
         "计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, 缴费状态, 操作人员, 操作日期) select 小区代码, 小区名称, 楼宇代码, "
         "楼宇名称, 楼宇单元, 房屋代码, 业主名称, '卫生费', 20, 20, 计算公式, 1, 开始日期, 结束日期, 年度, 月份, 缴费状态, 操作人员, "
         "操作日期 from 收费明细表 where ") + rowOf(kShared));
  const QString cleaning = u("select rowid from 收费明细表 where ") + rowOf(kShared).replace(u("物业管理费"), u("卫生费"));
  auto paidAgainMeanwhile = [this] { otherSeat(kShared, "现金", "P-3", "again", "卫生费"); };
  const struct {
    const char* command;
    std::function<void(ScriptedUi&, const std::function<void()>& meanwhile)> run;
    QString refused;  // what the refusal holds
  } cases[] = {
      {"业主应缴费用管理 取消收费",
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         inBillWindow(ui, kShared, [&](TForm_jiaofeidan_duoyue* w) {
           ASSERT_TRUE(markRow(w->DBGridEh2, w->t_jiaofeidan, stored(cleaning).toLongLong()));
           meanwhile();
           ui.answerMessage(mrYes);
           w->N3Click();
         });
       },
       u("小区 翠湖花园 房屋 A-101 卫生费 2025年12月") + kSavedWords},
      {"实收费用明细表 删除",
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         inWindow<TForm_shoufeimingxibiao>(ui, "N53", [&](TForm_shoufeimingxibiao* w) {
           w->Edit1->setText(u("A-101"));
           w->SpeedButton2Click();
           settleLists();
           int marked = 0;
           for (w->q_sfhzb->First(); !w->q_sfhzb->Eof(); w->q_sfhzb->Next()) {
             const QString voucher = w->q_sfhzb->FieldByName(u("单据号码"))->AsString();
             if (voucher != u("P-1") && voucher != u("P-2")) continue;
             w->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
             ++marked;
           }
           ASSERT_EQ(marked, 2);
           meanwhile();
           ui.answerMessage(mrYes);
           w->bitbtn_deleteClick();
         });
       },
       u("的缴费记录已经被撤销或修改，请刷新后重新操作！")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    otherSeat(kShared, "现金", "P-1");
    otherSeat(kShared, "现金", "P-2", "", "卫生费");
    ASSERT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码 in ('P-1', 'P-2')")), u("2"));
    ScriptedUi ui;
    QString paidAgain;
    c.run(ui, [&] {
      paidAgainMeanwhile();
      paidAgain = written();
    });
    const QString said = ui.messageTexts().join(u("\n"));
    EXPECT_TRUE(said.contains(c.refused)) << said.toStdString();
    EXPECT_EQ(written(), paidAgain) << "a payment was taken back";
    EXPECT_EQ(stored(u("select 缴费状态 || '/' || 单据号码 from 收费明细表 where ") + rowOf(kShared)), u("现金/P-1"));
    // Both rows unpaid again for the next command (a payment the command took back is gone).
    for (const char* voucher : {"P-1", "P-3"}) {
      TADOQuery journal;
      journal.SetConnection(Dm1->ADO_system);
      journal.SQL.Add(u("select * from 收费汇总表 where 单据号码=") + SqlQuote::Text(u(voucher)));
      journal.Open();
      if (!journal.IsEmpty()) ReverseJournalPayment(Dm1->ADO_system, &journal);
    }
    ASSERT_EQ(stored(u("select count(*) from 收费明细表 where 房屋代码='A-101' and 年度='2025' and 月份='12' and ") + PaidBillTerm()),
              u("0"));
  }
}

// Another seat holds the file's write lock while the clerk saves a payment (业主单月缴费管理 确定):
// after a second the save shows its wait in a window of its own, as a clerk must see that the
// program waits rather than hangs. 取消 there gives the save up: the clerk is told why, nothing
// is written. Left alone, the save goes on as soon as the other seat lets its lock go.
TEST_F(SavedMeanwhileTest, ASaveWaitingForAnotherSeatsWriteShowsTheWaitAndItsCancelWritesNothing) {
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "取消 in the wait's window" : "the other seat lets go");
    const QString before = written();
    ScriptedUi ui;
    QElapsedTimer took;
    whileSaveWaits(cancel, [&] {
      inWindow<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
        payA101InDialog(ui, w, [&](TForm_jiaofeiguanli_edit* dialog) {
          ui.answerMessage(mrYes);
          took.start();
          dialog->SpeedButton1Click();
          if (dialog->isVisible()) dialog->SpeedButton2Click();
        });
        w->SpeedButton3Click();
      });
    });
    if (cancel) {
      EXPECT_EQ(ui.lastMessage().text, u("缴费失败：数据库正被其他工作站使用，请稍后再试")) << ui.messageTexts().join(u(" | ")).toStdString();
      EXPECT_EQ(written(), before) << "written though the clerk gave the save up";
      EXPECT_LT(took.elapsed(), kSqliteWriteWaitMs) << "取消 did not end the wait";
    } else {
      EXPECT_NE(written(), before) << "the save did not go on once the other seat let go";
      EXPECT_EQ(stored(u("select 缴费状态 || '/' || 单据号码 from 收费明细表 where ") + rowOf(kShared)), u("现金/A-1"));
    }
  }
}

// The record windows' 保存 of a row the clerk changed meets another seat's write lock: the save
// waits with its window as a payment does, and goes in once the other seat lets go, told as
// saved. Each of these tables has triggers of its own, so that the row's update and its reading
// back form one transaction.
TEST_F(SavedMeanwhileTest, ARecordWindowsSaveWaitsForAnotherSeatsWriteWithItsWindow) {
  struct Case {
    const char* what;
    std::function<void(ScriptedUi&)> save;
    const char* told;    // the clerk's last message
    const char* stored;  // the statement reading what the save wrote (%1: the row saved)
    const char* value;
  };
  qint64 house = 0;  // the row of the house saved
  const Case cases[] = {
      {"设置业主收费项目及标准 保存",
       [&](ScriptedUi& ui) {
         inWindow<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
           TypeText(w->Edit1, u("A-102"));
           ClickAt(w->bitbtn_seek);
           settleLists();
           ASSERT_TRUE(w->t_houseitem->Locate(u("收费名称"), Variant(u("物业管理费")), 0));
           settle(10);
           auto* price = w->PageControl1->currentWidget()->findChild<TCustomDBEditEh*>(u("DBNumberEdit_1_单价"));
           ASSERT_NE(price, nullptr) << "the page of 单价*面积 is not shown";
           ClickAt(price);
           PressKey(price, Qt::Key_A, Qt::ControlModifier);
           TypeText(price, u("2"));
           ClickAt(w->SpeedButton_save);
           settle(10);
         });
       },
       "存盘完毕！", "select 单价 || '/' || 金额 from 房屋收费项目 where 房屋代码='A-102' and 收费名称='物业管理费'", "2/240.5"},
      {"业主房屋资料设置 保存",
       [&](ScriptedUi& ui) {
         inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
           TDataSet* houses = w->ds_houseinfo->DataSet();
           ASSERT_FALSE(houses->IsEmpty()) << "the window lists no house";
           house = houses->RowId();
           ClickAt(w->bitbtn_edit);
           settle(10);
           ClickAt(w->DBEdit4);
           PressKey(w->DBEdit4, Qt::Key_A, Qt::ControlModifier);
           TypeText(w->DBEdit4, u("张小伟"));
           ClickAt(w->bitbtn_save);
           settle(10);
         });
       },
       "保存完毕！", "select 业主名称 from 房屋资料 where rowid=%1", "张小伟"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedUi ui;
    whileSaveWaits(false, [&] { c.save(ui); });
    EXPECT_EQ(ui.lastMessage().text, u(c.told)) << ui.messageTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(stored(u(c.stored).arg(house)), u(c.value));
  }
}

// 计算 of 设置业主收费项目及标准 writes every listed standard's 金额 or none: another seat changed
// the last standard the list shows after the clerk listed them, so 计算 is refused on it, and the
// standards before it keep the amounts they held (no half-done recomputation).
TEST_F(SavedMeanwhileTest, ARecomputationOfStandardsRefusedOnTheLastWritesNoneOfThem) {
  exec(u("update 房屋收费项目 set 金额=0 where 房屋代码='A-101'"));
  const QString amounts = u("select group_concat(收费名称 || '=' || 金额, ';') from (select * from 房屋收费项目 "
                            "where 房屋代码='A-101' and 小区代码='0001' order by 收费名称)");
  const QString before = stored(amounts);
  ScriptedUi ui;
  inWindow<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
    TypeText(w->Edit1, u("A-101"));
    ClickAt(w->bitbtn_seek);
    settleLists();
    ASSERT_TRUE(w->q_houseinfo->Locate(u("小区代码"), Variant(u("0001"))));
    settleLists();
    TDataSet* standards = w->t_houseitem;
    ASSERT_EQ(standards->RecordCount(), 3);
    standards->Last();
    const QString last = standards->FieldByName(u("收费名称"))->AsString();
    standards->First();
    EXPECT_EQ(RunOtherSeat(folder(), {u("update 房屋收费项目 set 备注='另一台电脑' where 房屋代码='A-101' and 小区代码='0001' "
                                         "and 收费名称=") + SqlQuote::Text(last)}),
              QStringList{u("1")});
    ClickAt(w->SpeedButton_calc);
    settle(10);
  });
  EXPECT_FALSE(ui.messageTexts().contains(u("计算完毕！"))) << ui.messageTexts().join(u(" | ")).toStdString();
  EXPECT_EQ(stored(amounts), before) << "a refused recomputation wrote the standards before the refused one";
}

// Another seat holds the file's write lock longer than the clerk waits while a payment command
// takes it. The clerk is told why in Chinese; nothing of the command is written (the journal,
// the bill rows, the printed flags and receipt numbers), no line of a receipt not printed stays
// in the print tables or on show, and the window goes on: the same command, the lock let go,
// does its work.
TEST_F(SavedMeanwhileTest, APaymentCommandMeetingAHeldWriteLockWritesNothingAndTheWindowGoesOn) {
  for (const char* name : {"缴费收据.frf", "收款收据.frf"})
    if (!QFile::exists(ProgramTemplatePath(u(name))))
      ASSERT_TRUE(QFile::copy(SourceTreeDir() + u("/templates/") + u(name), ProgramTemplatePath(u(name))));
  const QString refused = SqliteBesideStartText(true);
  const QString paymentFailed = u("缴费失败：") + refused;
  // What a command may write: the journal and bill rows, the flags and numbers of receipts, and
  // the receipt's print tables.
  auto state = [this] {
    return written() + u("|") + stored(u("select count(*) from 收费汇总表 where 打印=1")) + u("|") +
           stored(u("select sum(收费金额) from 收费明细表")) + u("|") +
           stored(u("select count(*) || ':' || ifnull(group_concat(收据号码), '') from 收据号码"));
  };
  // The lines a receipt leaves in its print tables: none of one refused.
  auto linesLeft = [](bool held, QString& usable) {
    if (held && FieldsIn(Dm1->db_local, u("select count(*) from 表1 union all select count(*) from 表2")) != QStringList{u("0"), u("0")})
      usable += u("the print tables hold a receipt not printed; ");
  };
  using Command = std::function<void()>;
  // `at` runs the window's command (with the lock held: `held`, or not); `usable` tells what is
  // amiss with the window after the refusal (empty: nothing).
  using At = std::function<void(const Command&)>;
  struct Case {
    const char* command;
    std::function<void(ScriptedUi&, const At& at, bool held, QString& usable)> run;
    QString told;       // what the clerk is told on the refusal
    const char* done;   // what the command says once it does its work ("" for nothing)
  };
  const Case cases[] = {
      {"业主单月缴费管理 确定",
       [this](ScriptedUi& ui, const At& at, bool held, QString& usable) {
         inWindow<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
           payA101InDialog(ui, w, [&](TForm_jiaofeiguanli_edit* dialog) {
             ui.answerMessage(mrYes);
             at([dialog] { dialog->SpeedButton1Click(); });
             if (dialog->isVisible()) {
               usable = u("the dialog stays open on its entry let go");
               dialog->SpeedButton2Click();
             }
           });
           w->SpeedButton3Click();
         });
       },
       paymentFailed, ""},
      {"业主应缴费用管理 正常缴费",
       [this](ScriptedUi& ui, const At& at, bool held, QString& usable) {
         inBillWindow(ui, kOtherCase, [&](TForm_jiaofeidan_duoyue* w) {
           ui.onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) {
             at([&] { payInDialog(ui, dialog, "A-2"); });
             if (Dm1->q_sfhzb->Active() && Dm1->q_sfhzb->State() != dsBrowse) usable = u("the payment row is left being added");
             if (dialog->isVisible()) dialog->BitBtn2Click();
           });
           w->PreparePayment();
         });
       },
       paymentFailed, "保存完毕！"},
      {"收据 打印收据",
       [&](ScriptedUi& ui, const At& at, bool held, QString& usable) {
         TForm_jiaofeidan_shouju receipts;
         receipts.frReport1->ShowProgress = false;
         receipts.OpenForHouse(u("0001"), u("A-101"));
         ASSERT_FALSE(receipts.q_sfhzb->IsEmpty());
         receipts.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
         if (!held) ui.onWindow<TfrPreviewForm>([](TfrPreviewForm* preview) { preview->ExitBtn->click(); });
         at([&] { receipts.bitbtn_shouju->click(); });
         if (held && (receipts.q_biao1->Active() || receipts.q_biao2->Active())) usable = u("the receipt's lines are shown unprinted; ");
         linesLeft(held, usable);
       },
       refused, ""},
      {"实收费用明细表 套打收据",
       [&, this](ScriptedUi& ui, const At& at, bool held, QString& usable) {
         inWindow<TForm_shoufeimingxibiao>(ui, "N53", [&](TForm_shoufeimingxibiao* w) {
           w->frReport1->ShowProgress = false;
           w->Edit1->setText(u("H-1"));
           w->SpeedButton2Click();
           settleLists();
           ASSERT_FALSE(w->q_sfhzb->IsEmpty());
           w->DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
           if (!held) ui.onWindow<TfrPreviewForm>([](TfrPreviewForm* preview) { preview->ExitBtn->click(); });
           at([&] { w->SpeedButton1->click(); });
           if (held && (w->q_biao1->Active() || w->q_biao2->Active())) usable = u("the receipt's lines are shown unprinted; ");
           linesLeft(held, usable);
         });
       },
       refused, ""},
      {"业主单月应缴费用管理 计算",
       [this](ScriptedUi& ui, const At& at, bool held, QString& usable) {
         inWindow<TForm_jiaofeidan>(ui, "N24", [&](TForm_jiaofeidan* w) {
           w->DateTimePicker1->setDate(QDate(2025, 12, 1));
           w->Edit1->setText(u("N-1"));
           w->SpeedButton1Click();
           settleLists();
           ASSERT_TRUE(w->q_houseinfo->Locate(u("房屋代码"), Variant(u("N-1"))));
           settleLists();
           ASSERT_FALSE(w->q_jiaofeidan->IsEmpty());
           // A new price typed on the row, computed by 计算.
           w->q_jiaofeidan->Edit();
           w->q_jiaofeidan->FieldByName(u("单价"))->SetAsMoney(Money::fromUnits(1200000));
           at([&] { w->SpeedButton2->click(); });
           if (w->q_jiaofeidan->State() != dsBrowse) usable = u("the list is left in an edit");
         });
       },
       refused, "计算完毕！"},
  };
  // The receipts print the payments the first two commands make.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const QString before = state();
    {
      ScriptedUi ui;
      QString usable;
      c.run(ui, [this](const Command& command) { whileLockHeld([&] { Guard(command); }); }, true, usable);
      EXPECT_EQ(ui.lastMessage().text, c.told) << ui.messageTexts().join(u(" | ")).toStdString();
      EXPECT_EQ(state(), before) << "written while another seat held the file";
      EXPECT_EQ(usable, QString());
    }
    ScriptedUi ui;
    QString usable;
    c.run(ui, [](const Command& command) { Guard(command); }, false, usable);
    const QStringList said = ui.messageTexts();
    EXPECT_EQ(said.value(said.size() - 1).startsWith(u("确认")) ? QString() : said.value(said.size() - 1), u(c.done))
        << said.join(u(" | ")).toStdString();
    EXPECT_NE(state(), before) << "the command did nothing once the lock was let go";
  }
}
