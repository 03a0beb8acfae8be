// Expiry reminders: rentals by lead days, unfinished complaints by age, the typed lead days
// against the stored settings, the order and columns of the lines, the start-up pass that shows
// the window only with rows, and the settings dialog's checks.
#include <gtest/gtest.h>
#include "platform/utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/loginstate.h"
#include "shell/mainform.h"
#include "shell/remind.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/login_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/data_module_test.h"

namespace {


// today_ is read once in SetUp, so the dates written by rental() and complaint() and the day
// passed to BuildReminderList all use the same day, even if the test runs past midnight.
class ReminderTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases(true);
    today_ = Today();
  }
  void settings(int rentalDays, bool rentals, int complaintDays, bool complaints, bool atStart = false) {
    // The update has no where clause, so every sysset row gets these values. Flags are written as
    // 0 or 1, and atStart goes to zdtx, the start-up switch.
    Dm1->db_local->Execute(u("update sysset set 租赁提前提醒天数=%1, 租赁自动提醒=%2, 投诉提前提醒天数=%3, "
                             "投诉自动提醒=%4, zdtx=%5")
                               .arg(rentalDays)
                               .arg(int(rentals))
                               .arg(complaintDays)
                               .arg(int(complaints))
                               .arg(int(atStart)));
  }
  // A rented house ending `days` from today (no end date when `noDate`).
  void rental(const char* code, int days, bool rented = true, bool noDate = false) {
    // The end date is today_ plus days, so -7 gives a date a week past; noDate writes SQL null
    // instead of a date.
    exec(u("insert into 房屋资料 (房屋代码, 业主名称, 小区名称, 租赁, 迁出日期) values ('%1', '业主%1', '默认小区', %2, %3)")
             .arg(u(code))
             .arg(int(rented))
             .arg(noDate ? u("null") : SqlQuote::DateText(today_ + days)));
  }
  void complaint(const char* number, const char* house, double daysAgo, const char* result, bool noDate = false) {
    // The complaint date is today_ minus daysAgo, so a fraction reaches into the day: 7.25 is
    // seven days and six hours back.
    exec(u("insert into 业主投诉表 (投诉单号, 房屋代码, 业主名称, 小区名称, 投诉内容, 处理结果, 投诉日期) "
           "values ('%1', '%2', '业主%2', '默认小区', '漏水%1', '%3', %4)")
             .arg(u(number), u(house), u(result))
             .arg(noDate ? u("null") : SqlQuote::DateText(today_ - daysAgo)));
  }
  // The lines of 通用 in their order as "texta:textb".
  QStringList lines() {
    // The query has no order clause, so the list comes back in the order BuildReminderList wrote
    // it.
    return RowsIn(Dm1->db_local, u("select * from 通用"), [](TDataSet& q) {
      return q.FieldByName(u("texta"))->AsString() + u(":") + q.FieldByName(u("textb"))->AsString();
    });
  }

  TDateTime today_ = 0;
};

}  // namespace

TEST_F(ReminderTest, RentalsAndComplaintsByTheirDays) {
  rental("H29", 29);
  rental("H30", 30);
  rental("H31", 31);
  rental("Hpast", -7);
  rental("Hnone", 0, true, true);
  rental("Hfree", 1, false);  // not rented
  complaint("T8", "H29", 8, "未完成");
  complaint("T7", "H30", 7, "未完成");  // exactly seven days ago: not yet
  complaint("T6h", "H31", 7.25, "未完成");  // seven days and a quarter ago
  complaint("Tdone", "H30", 30, "完成");
  complaint("Tnone", "H31", 0, "未完成", true);

  const struct {
    ReminderSettings settings;
    QStringList expected;
  } cases[] = {
      {{30, true, 7, false}, {"H29:房屋租赁即将到期提醒", "Hnone:房屋租赁即将到期提醒", "Hpast:房屋租赁即将到期提醒"}},
      {{0, true, 0, false}, {"Hnone:房屋租赁即将到期提醒", "Hpast:房屋租赁即将到期提醒"}},
      {{30, false, 7, true}, {"H29:漏水T8", "H31:漏水T6h", "H31:漏水Tnone"}},
      {{31, true, 8, true},
       {"H29:房屋租赁即将到期提醒", "H30:房屋租赁即将到期提醒", "Hnone:房屋租赁即将到期提醒",
        "Hpast:房屋租赁即将到期提醒", "H31:漏水Tnone"}},
      {{30, false, 7, false}, {}},
  };
  for (const auto& c : cases) {
    // The trace tells cases apart as rentalDays*100+complaintDays, for example 3007 for 30 and 7.
    SCOPED_TRACE(c.settings.rentalDays * 100 + c.settings.complaintDays);
    // The return value is the number of lines written.
    EXPECT_EQ(BuildReminderList(c.settings, today_), c.expected.size());
    EXPECT_EQ(lines(), c.expected);
  }
  // The columns of a rental line and of a complaint line.
  BuildReminderList({30, true, 7, true}, today_);
  TADOQuery* t = Dm1->q_tongyong;
  // The rental line holds the owner in textc, the estate in textd and the end date in datea.
  ASSERT_TRUE(t->Locate(u("texta"), Variant(u("Hpast"))));
  EXPECT_EQ(t->FieldByName(u("textc"))->AsString(), u("业主Hpast"));
  EXPECT_EQ(t->FieldByName(u("textd"))->AsString(), u("默认小区"));
  EXPECT_EQ(t->FieldByName(u("datea"))->AsDateTime(), today_ - 7);
  ASSERT_TRUE(t->Locate(u("textb"), Variant(u("漏水Tnone"))));
  // A complaint with no date leaves datea null.
  EXPECT_TRUE(t->FieldByName(u("datea"))->IsNull());
}

TEST_F(ReminderTest, TypedDaysOverrideTheSettingsAndZeroFallsBack) {
  settings(30, false, 7, false);
  rental("H5", 5);
  rental("H20", 20);
  complaint("T12", "H5", 12, "未完成");
  const struct {
    Variant typed;
    bool hidden;
    QStringList expected;
  } cases[] = {
      {Variant(10), false, {"H5:房屋租赁即将到期提醒", "H5:漏水T12"}},
      {Variant(0), false, {}},
      {Variant::null(), false, {}},
      {Variant(10), true, {}},  // the start-up window has no editor: the settings hold
  };
  for (const auto& c : cases) {
    // A fresh window each time, so each typed value starts from an empty list.
    TForm_txgn window;
    window.ts->SetValue(c.typed);
    window.ts->setHidden(c.hidden);
    window.bitbtn_editClick();
    EXPECT_EQ(lines(), c.expected);
  }
  // Rentals on at 30 days. The box is left empty, so the stored 30 applies and T12 stays out
  // because complaints are off.
  settings(30, true, 7, false);
  TForm_txgn window;
  window.bitbtn_editClick();
  // In house code order.
  EXPECT_EQ(lines(), (QStringList{u("H20:房屋租赁即将到期提醒"), u("H5:房屋租赁即将到期提醒")}));
}

TEST_F(ReminderTest, StartUpShowsTheWindowOnlyWithRows) {
  settings(30, true, 7, true, true);
  {
    ScriptedUi ui;
    EXPECT_FALSE(ShowStartupReminders(nullptr));
    EXPECT_TRUE(ui.modalWindows().isEmpty());
    // With no rows the start-up pass opens nothing, returns false and leaves the list query
    // closed.
    EXPECT_FALSE(Dm1->q_tongyong->Active());
  }
  rental("H1", 3);
  {
    ScriptedUi ui;
    ui.onWindow<TForm_txgn>([](TForm_txgn* w) {
      // The start-up window hides the days editor and its label, so only the stored settings
      // apply.
      EXPECT_TRUE(w->ts->isHidden());
      EXPECT_TRUE(w->Label1->isHidden());
      EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 1);
      w->SpeedButton4->click();
    });
    EXPECT_TRUE(ShowStartupReminders(nullptr));
    EXPECT_EQ(ui.modalWindows(), QStringList{u("Form_txgn")});
    // The list query is closed again after the window is dismissed.
    EXPECT_FALSE(Dm1->q_tongyong->Active());
  }
}

TEST_F(ReminderTest, PrintAndExportDoNothingWithoutRows) {
  ScriptedUi ui;
  TForm_txgn window;
  // The list is opened but left empty, so neither button has anything to act on.
  Dm1->q_tongyong->SQL.Add(u("select * from 通用"));
  Dm1->q_tongyong->Open();
  window.SpeedButton2->click();
  window.SpeedButton3->click();
  EXPECT_TRUE(ui.dialogs().isEmpty());
}

// Days pasted into either window's days box are whole numbers or refused, never rounded: the
// list's box and the settings' boxes answer a text alike, and what they took is what counts.
TEST_F(ReminderTest, PastedDaysAreWholeOrRefusedInEveryBox) {
  settings(30, false, 30, false);
  rental("H5", 5);
  rental("H2", 2);
  complaint("T12", "H5", 12, "未完成");
  TADOQuery* q = Dm1->q_tongyong;
  const struct {
    const char* clip;
    int days;  // the days the box holds after the paste over "10"; 10 when refused
  } cases[] = {{"2.5", 10}, {"２．５", 10}, {"0.4", 10}, {"2.0", 2}, {"３", 3}, {"1,5", 15}, {"1e1", 10}};
  // Each paste first types "10" into the focused box, then selects everything and pastes over it.
  // QChar(22) is the control character that Ctrl+V produces.
  const auto paste = [](TDBNumberEditEh* box, const char* clip) {
    box->show();
    box->setFocus();
    box->DoEnter();
    box->selectAll();
    testkeys::type(box, u("10"));
    box->selectAll();
    QApplication::clipboard()->setText(u(clip));
    testkeys::press(box, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    // A result of 10 means refused, except for "1e1", which really gives ten and shows no message.
    const bool refused = c.days == 10 && QByteArray(c.clip) != "1e1";
    {
      ScriptedUi ui;
      TForm_txgn window;
      paste(window.ts, c.clip);
      window.bitbtn_editClick();
      QStringList expected;
      if (c.days > 2) expected << u("H2:房屋租赁即将到期提醒");
      if (c.days > 5) expected << u("H5:房屋租赁即将到期提醒");
      // Worked case: 3 days lists H2 (2 < 3) and, since 12 is over 3, T12; 15 days lists H2 and H5
      // and drops T12.
      if (c.days < 12) expected << u("H5:漏水T12");
      EXPECT_EQ(lines(), expected);
      EXPECT_EQ(ui.messages().size(), refused ? 1 : 0);
      if (refused) EXPECT_TRUE(ui.lastMessage().text.contains(u("不是整数"))) << ui.lastMessage().text.toStdString();
    }
    for (const char* box : {"DBNumberEditEh1", "DBNumberEditEh2"}) {
      SCOPED_TRACE(box);
      ScriptedUi ui;
      // The dialog edits the sysset row through this query, so the query is reopened on sysset
      // before each dialog.
      q->Close();
      q->SQL.Clear();
      q->SQL.Add(u("select * from sysset"));
      q->Open();
      TForm_txcsb dialog;
      paste(dialog.findChild<TDBNumberEditEh*>(u(box)), c.clip);
      EXPECT_EQ(ui.messages().size(), refused ? 1 : 0);
      if (refused) EXPECT_TRUE(ui.lastMessage().text.contains(u("不是整数"))) << ui.lastMessage().text.toStdString();
      dialog.bitbtn_save->click();
      const ReminderSettings stored = ReadReminderSettings();
      // DBNumberEditEh1 holds complaint days and DBNumberEditEh2 holds rental days. The settings
      // go back to 30 after each box so the next case starts the same way.
      EXPECT_EQ(QByteArray(box) == "DBNumberEditEh1" ? stored.complaintDays : stored.rentalDays, c.days);
      settings(30, false, 30, false);
    }
  }
}

// The settings dialog shown at its own size: each caption once (a check box's caption is its
// label), each check box as wide as its box and caption, nothing of it past the dialog's edge.
TEST_F(ReminderTest, SettingsDialogShowsEachCaptionOnceAndWhole) {
  TADOQuery* q = Dm1->q_tongyong;
  q->SQL.Add(u("select * from sysset"));
  q->Open();
  TForm_txcsb dialog;
  dialog.show();
  QStringList captions;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->isVisible()) captions << label->text();
  for (TDBCheckBoxEh* box : {dialog.DBCheckBoxEh1, dialog.DBCheckBoxEh2}) {
    captions << box->Caption;
    // Being at least as wide as the size hint keeps the caption from being cut, and the mapped
    // right edge must stay inside the dialog.
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->Caption.toStdString();
    EXPECT_LE(box->mapTo(&dialog, QPoint(box->width(), 0)).x(), dialog.width()) << box->Caption.toStdString();
  }
  for (const char* caption : {"投诉后未处理提醒天数：", "投诉自动提醒：", "租赁到期提前提醒天数：", "房屋租赁到期自动提醒："})
    EXPECT_EQ(captions.count(u(caption)), 1) << caption << " in " << captions.join(u(",")).toStdString();
}

TEST_F(ReminderTest, SettingsDialogChecksDaysAndSaves) {
  settings(30, true, 7, false);
  TADOQuery* q = Dm1->q_tongyong;
  q->SQL.Add(u("select * from sysset"));
  q->Open();
  ScriptedUi ui;
  const struct {
    Variant complaintDays, rentalDays;
    const char* message;
  } refused[] = {
      {Variant::null(), Variant(5), "投诉提前提醒天数必须大于等于零，请重新输入！"},
      {Variant(-1), Variant(5), "投诉提前提醒天数必须大于等于零，请重新输入！"},
      {Variant(3), Variant::null(), "租赁提前提醒天数必须大于等于零，请重新输入！"},
      {Variant(3), Variant(-2), "租赁提前提醒天数必须大于等于零，请重新输入！"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    TForm_txcsb dialog;
    q->Edit();
    q->FieldByName(u("投诉提前提醒天数"))->SetValue(c.complaintDays);
    q->FieldByName(u("租赁提前提醒天数"))->SetValue(c.rentalDays);
    dialog.bitbtn_save->click();
    EXPECT_EQ(ui.lastMessage().text, u(c.message));
    EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Exclamation);
    dialog.bitbtn_close->click();  // cancels the change
    // Closing drops the edit, so the stored rental days stay at 30 after every refusal.
    EXPECT_EQ(ReadReminderSettings().rentalDays, 30);
  }
  TForm_txcsb dialog;
  q->Edit();
  // Zero passes the check: the rule is at least zero.
  q->FieldByName(u("投诉提前提醒天数"))->SetAsInteger(0);
  q->FieldByName(u("租赁提前提醒天数"))->SetAsInteger(45);
  q->FieldByName(u("投诉自动提醒"))->SetAsBoolean(true);
  dialog.bitbtn_save->click();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  const ReminderSettings stored = ReadReminderSettings();
  EXPECT_EQ(stored.rentalDays, 45);
  EXPECT_EQ(stored.complaintDays, 0);
  // Rentals stays on from settings(); only the complaint flag is changed here.
  EXPECT_TRUE(stored.rentals);
  EXPECT_TRUE(stored.complaints);
}

TEST_F(ReminderTest, MainWindowShowsTheListAfterLogInAndOpensBothCommands) {
  // Without this, closing the main window between the two log-ins would end the application.
  QApplication::setQuitOnLastWindowClosed(false);
  TForm_main::setProgramFolder(work_->path());
  settings(30, true, 7, false, true);
  auto startMain = [](TForm_main& form) {
    form.resize(1024, 700);
    form.show();
    // Several event rounds let the start-up work queued after show() run, including the log-in and
    // the reminder pass.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  {
    // Nothing due: the log-in only.
    ScriptedUi ui;
    AnswerLogIn(ui);
    TForm_main form;
    startMain(form);
    ASSERT_TRUE(form.startupCompleted());
    EXPECT_EQ(ui.modalWindows(), QStringList{u("Form_Enter")});
    form.close();
  }
  rental("H1", 3);
  {
    ScriptedUi ui;
    AnswerLogIn(ui);
    ui.onModal([](QDialog* d) {
      EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 1);
      // Rejecting the dialog ends the start-up window while it still holds the one due rental.
      d->reject();
    });
    TForm_main form;
    startMain(form);
    EXPECT_EQ(ui.modalWindows(), (QStringList{u("Form_Enter"), u("Form_txgn")}));
    EXPECT_FALSE(Dm1->q_tongyong->Active());

    // 到期报警 starts with an empty list; 提醒 fills it.
    ui.onWindow<TForm_txgn>([](TForm_txgn* w) {
      EXPECT_EQ(Dm1->q_tongyong->SQL, (QStringList{u("select * from 通用"), u("order by texta")}));
      EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 0);
      EXPECT_FALSE(w->ts->isHidden());
      w->bitbtn_edit->click();
      // The box is empty, so the stored 30 days apply and H1 (3 days) is listed.
      EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 1);
      w->SpeedButton4->click();
    });
    form.MainMenu1->findChild<QAction*>(u("N52"))->trigger();

    // 到期报警设置 edits the settings row.
    ui.onWindow<TForm_txcsb>([](TForm_txcsb* w) {
      EXPECT_EQ(Dm1->q_tongyong->FieldByName(u("租赁提前提醒天数"))->AsInteger(), 30);
      Dm1->q_tongyong->Edit();
      Dm1->q_tongyong->FieldByName(u("租赁提前提醒天数"))->SetAsInteger(2);
      w->bitbtn_save->click();
    });
    form.MainMenu1->findChild<QAction*>(u("N51"))->trigger();
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
    // Saving the settings closes the shared query again.
    EXPECT_FALSE(Dm1->q_tongyong->Active());
    EXPECT_EQ(ReadReminderSettings().rentalDays, 2);
    form.close();
  }
  // The program folder is reset so later tests do not use this test's folder.
  TForm_main::setProgramFolder(QString());
}
