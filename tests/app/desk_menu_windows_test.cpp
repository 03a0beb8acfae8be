// The charging and statistics windows as the office uses them: each opened from the main
// window's menu by real X mouse clicks (the menu's title, then its item), and worked there with
// real X key and mouse events (xdotool); the characters of Chinese words come as an input
// method's keyboard gives them (DeskKeyboard). Message boxes, print dialogs and report previews
// are answered by the test's script; the database rows and the printed PDF's text are read back.
// ctest runs them on a virtual X server of their own (scripts/on-x-display); offscreen they are
// skipped. DESK_SHOTS=FOLDER keeps the pictures of the windows and pages in FOLDER.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <QScreen>
#include <QStyleHints>
#include <QToolButton>
#include <QWindow>

#include "billing/houseitem.h"
#include "billing/houseitem_list.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_edit.h"
#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/jiaofeiguanli_single.h"
#include "billing/jiaofeimingxi.h"
#include "billing/shishou_item.h"
#include "billing/shoukuan.h"
#include "billing/yajinreport.h"
#include "designer/FR_Desgn.h"
#include "grid/DBGridEh.h"
#include "grid/PrvFrmEh.h"
#include "grid/PrViewEh.h"
#include "platform/dates.h"
#include "platform/datafolder.h"
#include "shell/loginstate.h"
#include "platform/typednumber.h"
#include "platform/sourcetree.h"
#include "report/FR_Class.h"
#include "report/FR_Preview.h"
#include "report/FR_Prntr.h"
#include "stats/paymentstats.h"
#include "tests/app/office_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/db_values.h"
#include "tests/support/pdf_read.h"
#include "tests/support/tool_run.h"

using namespace office;

#include "tests/support/desk.h"
#include "tests/support/shots.h"

namespace {

class DeskMenuWindows : public DeskCase<OfficeTest> {
 protected:
  void SetUp() override {
    DeskCase<OfficeTest>::SetUp();
    if (IsSkipped()) return;
    fillOffice();
    ScriptedUi login;
    startProgram(login);
  }

  QString folder() const { return work_->path(); }
  // The folder the pictures go to: DESK_SHOTS when set, else the case's own folder.
  QString shotFile(const QString& name) const {
    const QString dir = qEnvironmentVariable("DESK_SHOTS");
    if (dir.isEmpty()) return shotPath(name);
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
  }
  void shot(QWidget* w, const QString& name) { SaveShot(w->grab(), shotFile(name + QStringLiteral(".png"))); }
  // The first page of `pdf` as a picture beside the window pictures.
  void pageShot(const QString& pdf, const QString& name) {
    SavePdfPages(pdf, shotFile(name), 100, 1, 1, true);
  }
  QString stored(const QString& sql) {
    const QStringList rows = FieldsIn(Dm1->ADO_system, sql);
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u("/"));
  }
  QString local(const QString& sql) {
    if (!Dm1->db_local->Connected()) OpenNewDatabase(Dm1->db_local);
    const QStringList rows = FieldsIn(Dm1->db_local, sql);
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u("/"));
  }
  // The shipped template where the windows look for it.
  static void installTemplate(const QString& name) {
    const QString target = ProgramTemplatePath(name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(SourceTreeDir() + u("/templates/") + name, target)) << target.toStdString();
  }

  // A real click of `button` (2 the middle, 3 the right) at `at` of `w`, with `modifier` (an
  // xdotool key name such as "ctrl") held; handled when this returns.
  static void realButton(QWidget* w, QPoint at, int button, const QString& modifier = QString()) {
    const QPoint global = aimAt(w, at);
    apartFromTheLastClick(global);
    const Seen released(w, QEvent::MouseButtonRelease);
    ASSERT_TRUE(clickUntil(global, [&released] { return released(); }, button, 1, modifier))
        << "the click on " << w->objectName().toStdString() << " never reached it";
  }
  // A real click that opens a menu (a title on a menu bar, a right click for a context menu):
  // the menu once X shows it.
  static QMenu* clickForMenu(QWidget* w, QPoint at, int button) { return qobject_cast<QMenu*>(clickForPopup(w, at, button)); }
  // A real click on `box`, everything in it chosen with ctrl+a, `typed` as real key presses and
  // a Tab away; handled when this returns.
  static void clickAndType(QLineEdit* box, const QString& typed) {
    realClick(box);
    ASSERT_TRUE(box->hasFocus()) << "the click did not give " << box->objectName().toStdString() << " the keys";
    const Seen tab(box, QEvent::KeyPress, Qt::Key_Tab);
    xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotoolInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), typed});
    xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
    ASSERT_TRUE(waitFor([&tab] { return tab(); })) << "the Tab after the typing was not handled";
  }
  // The point of the grid's cell of the data row `row` (as shown) in its first column.
  static QPoint rowPoint(TDBGridEh* grid, int row) {
    return grid->CellRect(grid->ColumnToGridIndex(0), grid->DataRowOffset() + row).center();
  }
  // The point of the grid's cell of its current record in the first column (the grid shows it).
  static QPoint currentRowPoint(TDBGridEh* grid) {
    return grid->CellRect(grid->ColumnToGridIndex(0), grid->Row()).center();
  }
  // A month window of December 2025 (业主单月应缴费用管理, 业主单月缴费管理) with house `typed` found
  // by its typed code (查找 clicked for real) and then clicked in the window's list of houses.
  template <class W>
  static void findHouseOfDecember(W* w, const char* typed) {
    w->DateTimePicker1->setDate(QDate(2025, 12, 1));
    clickAndType(w->Edit1, u(typed));
    realClick(w->SpeedButton1);
    ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active() && w->q_houseinfo->RecordCount() == 1; }))
        << "查找 did not find " << typed;
    realClick(w->DBGridEh1->viewport(), rowPoint(w->DBGridEh1, 0));
  }
  // A real click on the item of the shown `menu` whose text is `text`.
  static void chooseInMenu(QMenu* menu, const QString& text) {
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
      if (a->isVisible() && (a->text() == text || a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == text))
        chosen = a;
    ASSERT_NE(chosen, nullptr) << "the menu has no " << text.toStdString();
    ASSERT_TRUE(chosen->isEnabled()) << text.toStdString() << " is not enabled";
    realClick(menu, menu->actionGeometry(chosen).center());
  }

  // Opens the main window's menu item `item` by real clicks, its menu's title on the menu bar
  // and then the item, and runs `act` on the window it shows; the window is closed afterwards.
  template <class W>
  void fromMenu(ScriptedUi& ui, const char* item, std::function<void(W*)> act) {
    QAction* action = menuItem(item);
    ASSERT_NE(action, nullptr) << "no menu item " << item;
    auto seen = std::make_shared<bool>(false);
    ui.onModal([this, seen, item, act](QDialog* d) {
      *seen = true;
      auto* w = qobject_cast<W*>(d);
      if (!w) {
        ADD_FAILURE() << item << " opened " << d->metaObject()->className();
      } else {
        activate(w);
        act(w);
      }
      if (d->isVisible()) d->close();
    });
    if (action->isVisible()) {
      QMenu* menu = nullptr;
      for (QMenu* m : form_->MainMenu1->findChildren<QMenu*>())
        if (m->actions().contains(action)) menu = m;
      ASSERT_NE(menu, nullptr);
      activate(form_.get());
      ASSERT_EQ(clickForMenu(form_->MainMenu1, form_->MainMenu1->actionGeometry(menu->menuAction()).center(), 1), menu)
          << "the click on " << menu->title().toStdString() << " did not open its menu";
      shot(form_.get(), QStringLiteral("desk_menu_%1").arg(QString::fromLatin1(item)));
      realClick(menu, menu->actionGeometry(action).center());
    } else {
      // An item the menu keeps hidden (the office reaches the window from another window whose
      // entry is hidden too): its command as the menu runs it.
      action->trigger();
    }
    settle(10);
    EXPECT_TRUE(*seen) << item << " opened no window";
  }

  // Answers the next report preview: a picture of it, then its print button clicked for real,
  // the print dialog answered into `pdf`, and the preview closed.
  void answerPreview(ScriptedUi& ui, const QString& pdf, const QString& name) {
    ReportPrinter().OutputFileName = pdf;
    QFile::remove(pdf);
    ui.onWindow<TfrPreviewForm>([this, &ui, pdf, name](TfrPreviewForm* preview) {
      activate(preview);
      shot(preview, name + u("_preview"));
      ui.answerPrint();
      realClick(preview->PrintBtn);
      EXPECT_TRUE(QFileInfo::exists(pdf)) << "the print button wrote no " << pdf.toStdString();
      preview->ExitBtn->click();
    });
  }
};

// ---------------------------------------------------------------------------------------
// Clicks

// A click on a menu's title that another program's window took (a pixel of it over the title,
// gone once the program has the pointer's move on from there) never reached the program: it is
// clicked again, once, and the menu opens; the program gets one press, the second click's.
TEST_F(DeskMenuWindows, AMenuClickAnotherWindowTookIsClickedAgain) {
  QMenu* menu = nullptr;
  for (QAction* a : form_->MainMenu1->actions())
    if (!menu && a->menu() && a->isVisible() && a->isEnabled()) menu = a->menu();
  ASSERT_NE(menu, nullptr);
  activate(form_.get());
  const QPoint title = form_->MainMenu1->actionGeometry(menu->menuAction()).center();
  QString problem;
  struct CoverWatch : QObject {
    unsigned long cover = 0;
    QPoint over;
    bool onCover = false;  // the pointer left the program's window for the cover
    int presses = 0;
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (!watched->isWindowType()) return false;
      if (e->type() == QEvent::MouseButtonPress) ++presses;
      if (e->type() == QEvent::Leave) onCover = true;
      if (e->type() == QEvent::MouseMove && cover && onCover && static_cast<QMouseEvent*>(e)->globalPosition().toPoint() != over) {
        XRemoveCover(cover);
        cover = 0;
      }
      return false;
    }
  } watch;
  watch.over = form_->MainMenu1->mapToGlobal(title);
  watch.cover = XCoverPixel(watch.over, &problem);
  ASSERT_NE(watch.cover, 0UL) << problem.toStdString();
  QApplication::instance()->installEventFilter(&watch);
  QWidget* shown = clickForPopup(form_->MainMenu1, title);
  QApplication::instance()->removeEventFilter(&watch);
  XRemoveCover(watch.cover);
  EXPECT_EQ(shown, menu) << "the second click did not open " << menu->title().toStdString();
  EXPECT_EQ(watch.cover, 0UL) << "the pointer's move on from the title never reached the program";
  EXPECT_EQ(watch.presses, 1);
  menu->close();
}

// ---------------------------------------------------------------------------------------
// Notices

// 业主应缴费用管理 (N22): the house found by its typed code, three December bills marked by
// Ctrl+click; 打印收费单 prints the payment notice of them, the context menu's 打印澄川交费通知单
// the customer notice; each draws the next receipt number and prints the house, its owner, its
// items and the total in capitals.
TEST_F(DeskMenuWindows, TheBillWindowPrintsBothNoticesOfTheMarkedBills) {
  installTemplate(u("缴费通知单.frf"));
  installTemplate(u("澄川收款收据.frf"));
  const QString year = QString::number(QDate::currentDate().year());
  const QString notice = QDir(folder()).filePath(u("notice.pdf"));
  const QString customer = QDir(folder()).filePath(u("customer.pdf"));
  ScriptedUi ui;
  fromMenu<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
    w->frReport1->ShowProgress = false;
    clickAndType(w->Edit1, u("a-101"));
    realClick(w->bitbtn_seek);
    ASSERT_TRUE(waitFor([w] { return w->t_jiaofeidan->Active() && w->t_jiaofeidan->RecordCount() == 36; }))
        << "查找 did not list A-101's 36 bills";
    for (int row = 0; row < 3; ++row) realButton(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, row), 1, u("ctrl"));
    ASSERT_EQ(w->DBGridEh2->MarkedRows()->ReachableBookmarks().size(), 3) << "Ctrl+click did not mark three bills";
    shot(w, u("desk_notice_bills"));
    answerPreview(ui, notice, u("desk_notice"));
    realClick(w->bitbtn_print);
    handleQueued();
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(local(u("select count(*) || '/' || group_concat(收费名称, ',') from (select * from 收费明细表 order by 收费名称)")),
              u("3/垃圾清运费,水费,物业管理费"));
    EXPECT_EQ(local(u("select 小写金额 || '/' || 大写金额 from 表2")), u("145.95/壹佰肆拾伍元玖角伍分"));

    // The customer notice of the same three bills, from the list's context menu.
    answerPreview(ui, customer, u("desk_customer_notice"));
    QMenu* menu = clickForMenu(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, 1), 3);
    ASSERT_EQ(menu, w->PopupMenu1) << "the right click showed no context menu";
    SaveShot(QApplication::primaryScreen()->grabWindow(0), shotFile(u("desk_notice_context_menu.png")));
    chooseInMenu(menu, u("打印澄川交费通知单"));
    handleQueued();
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(w->windowTitle(), year + u("00002"));
  });
  EXPECT_EQ(ui.pendingAnswers(), 0);
  EXPECT_EQ(stored(u("select 收据号码 from 收据号码")), year + u("00002"));
  EXPECT_EQ(local(u("select 编号 || '/' || 月 || '/' || 业主姓名 || '/' || 合计金额 from 澄川交费通知单")),
            year + u("00002/12/张伟/3.2"));
  const QString text = PdfText(notice);
  for (const QString& shown : {u("翠湖花园"), u("张伟"), u("A-101"), u("物业管理费"), u("垃圾清运费"), u("132.75"),
                               u("145.95"), u("壹佰肆拾伍元玖角伍分")})
    EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in the notice:\n" << text.toStdString();
  const QString customerText = PdfText(customer);
  // Of the three bills only the water has a column of its own on this notice, and its total.
  for (const QString& shown : {u("张伟"), u("A-101"), year + u("00002"), u("2025年12月"), u("3.20")})
    EXPECT_TRUE(customerText.contains(shown)) << shown.toStdString() << " not in the customer notice:\n"
                                              << customerText.toStdString();
  pageShot(notice, u("desk_notice_page"));
  pageShot(customer, u("desk_customer_notice_page"));
}

// A bill whose 收费金额 another tool left as a text no amount reads: every notice of it is
// refused in Chinese naming the house, the item, the month and the text, before a receipt
// number is drawn; the other windows' notices of the house print as before.
TEST_F(DeskMenuWindows, ANoticeOfABillWhoseAmountIsATextIsRefusedBeforeANumberIsDrawn) {
  installTemplate(u("缴费通知单.frf"));
  installTemplate(u("澄川收款收据.frf"));
  installTemplate(u("缴费通知单一.frf"));
  // The water bill: both notices add its amount (the customer notice in its column of the water).
  WriteAsAnotherTool(Dm1->ADO_system, u("update 收费明细表 set 收费金额='八十元' where 房屋代码='A-102' and "
                                        "收费名称='水费' and 月份='12'"));
  const QString refusal = u("的收费金额“八十元”不能读作金额，请先改正后再打印！");
  auto refused = [&](const ScriptedUi& ui) {
    const QString said = ui.messageTexts().join(u(" | "));
    return said.contains(u("A-102")) && said.contains(u("水费")) && said.contains(u("2025年12月")) && said.contains(refusal);
  };
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
      w->frReport1->ShowProgress = false;
      clickAndType(w->Edit1, u("a-102"));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->t_jiaofeidan->Active() && w->t_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-102's 36 bills";
      for (int row = 0; row < 3; ++row) realButton(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, row), 1, u("ctrl"));
      realClick(w->bitbtn_print);
      handleQueued();
      EXPECT_TRUE(refused(ui)) << ui.messageTexts().join(u(" | ")).toStdString();
      shot(w, u("desk_notice_refused"));
      const int told = ui.messages().size();
      QMenu* menu = clickForMenu(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, 1), 3);
      ASSERT_NE(menu, nullptr) << "the right click showed no context menu";
      chooseInMenu(menu, u("打印澄川交费通知单"));
      handleQueued();
      EXPECT_EQ(ui.messages().size(), told + 1);
      EXPECT_TRUE(refused(ui)) << ui.messageTexts().join(u(" | ")).toStdString();
    });
  }
  EXPECT_EQ(stored(u("select count(*) from 收据号码")), u("0"));
  EXPECT_EQ(local(u("select (select count(*) from 收费明细表) + (select count(*) from 表2) + (select count(*) from 澄川交费通知单)")),
            u("0"));

  // 业主单月缴费管理's 打印 of December: refused for A-102; A-101's notice prints.
  for (const char* house : {"A-102", "A-101"}) {
    SCOPED_TRACE(house);
    ScriptedUi ui;
    const QString pdf = QDir(folder()).filePath(u("single_%1.pdf").arg(u(house)));
    fromMenu<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
      w->frReport1->ShowProgress = false;
      w->DateTimePicker1->setDate(QDate(2025, 12, 1));
      clickAndType(w->Edit1, u(house).toLower());
      realClick(w->SpeedButton1);
      ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active() && w->q_houseinfo->RecordCount() == 1; }))
          << "查找 did not find the house";
      realClick(w->DBGridEh1->viewport(), rowPoint(w->DBGridEh1, 0));
      // The house list names the house's estate, as every house list of the office does.
      TField* estate = w->q_houseinfo->FindField(u("小区名称"));
      EXPECT_TRUE(estate && estate->DisplayText() == u("翠湖花园"))
          << "the list's 小区 shows " << (estate ? estate->DisplayText().toStdString() : std::string("no field"));
      if (QString::fromUtf8(house) == u("A-101")) answerPreview(ui, pdf, u("desk_single_notice"));
      realClick(w->bitbtn_print);
      handleQueued();
      shot(w, u("desk_single_%1").arg(u(house)));
    });
    if (QString::fromUtf8(house) == u("A-102")) {
      EXPECT_TRUE(refused(ui)) << ui.messageTexts().join(u(" | ")).toStdString();
      EXPECT_EQ(stored(u("select count(*) from 收据号码")), u("0"));
    } else {
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u(" | ")).toStdString();
      const QString text = PdfText(pdf);
      for (const char* shown : {"翠湖花园", "A-101", "张伟", "物业管理费", "未缴费"})
        EXPECT_TRUE(text.contains(u(shown))) << shown << " not in the notice:\n" << text.toStdString();
      pageShot(pdf, u("desk_single_notice_page"));
    }
  }
}

// The single-month window's payment dialog filled in for a "未缴费" save by `cashier` under
// voucher `voucher`, paid by 张伟 on 2025-12-20 at `hour` o'clock, the amount due in cash, 四舍五入 off.
void fillSaveOfDecember(TForm_jiaofeiguanli_edit* dialog, const QString& cashier, const QString& voucher, int hour) {
  auto f = [](const char* name) { return Dm1->q_sfhzb->FieldByName(u(name)); };
  f("缴费方式")->SetAsString(u("未缴费"));
  f("缴费时间")->SetAsDateTime(EncodeDate(2025, 12, 20) + hour / 24.0);
  f("缴费人")->SetAsString(u("张伟"));
  f("收款人")->SetAsString(cashier);
  f("单据号码")->SetAsString(voucher);
  f("现金")->SetAsMoney(f("收费金额")->AsMoney());
  dialog->CheckBox1->setChecked(false);
}

// A second seat of the office (a program of its own, on the data folder args[0]): saves
// December 2025's args[1] of A-101 "未缴费" in the single-month window (its question answered
// 是), then tells "d" when its window said nothing else, "?" when it said anything else.
const ChildWork kSecondSeatSavingAMonth("a second seat saving a month", [](const QStringList& args) {
  QDir::setCurrent(args.value(0));
  SetDataFolder(args.value(0));
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = u("乙");
  for (const char* right : {"编辑权", "查找权"}) RightFlags.set(u(right), true);
  QStringList said;
  {
    const QString estate = FieldsIn(Dm1->ADO_system, u("select 小区代码 from 房屋资料 where 房屋代码='A-101'")).value(0);
    TForm_jiaofeiguanli w;
    w.PrepareForHouse(estate, u("A-101"), QDate(2025, 12, 1));
    ScriptedUi ui;
    if (w.q_jiaofeidan->Active() && w.q_jiaofeidan->Locate(u("收费名称"), Variant(args.value(1)), 0)) {
      ui.onModal([](QDialog* d) {
        auto* dialog = static_cast<TForm_jiaofeiguanli_edit*>(d);
        fillSaveOfDecember(dialog, u("乙"), u("B-1"), 9);
        dialog->SpeedButton1Click();
        if (dialog->isVisible()) dialog->SpeedButton2Click();
      });
      ui.answerMessage(mrYes);
      w.SpeedButton3Click();
    } else {
      said << u("no row of ") + args.value(1);
    }
    said << ui.messageTexts();
    said.removeIf([](const QString& text) { return text.startsWith(u("确认当前操作")); });
  }
  TellParent(said.isEmpty() ? "d" : "?");
  if (!said.isEmpty()) std::fprintf(stderr, "said: %s\n", said.join(u("\n")).toUtf8().constData());
  delete Dm1;
  Dm1 = nullptr;
});

// 业主单月缴费管理 (N38, a command the menu keeps hidden): A-101 found by its typed code, its
// first bill of December clicked and 缴费 clicked for real; while the payment dialog is open,
// filled in for a "未缴费" save, a second seat (a program of its own) saves that month's item.
// The real click on 保存 is refused in the program's own message box, shown on the desk: the
// whole refusal in Chinese, every line of it inside the box, which lies on the screen; nothing
// is written. DESK_SHOTS keeps the picture of the desk with the box.
TEST_F(DeskMenuWindows, ASaveAfterAnotherSeatSavedTheMonthIsRefusedInAWholeMessage) {
  ScriptedUi ui;
  QString refusal, written, item;
  fromMenu<TForm_jiaofeiguanli>(ui, "N38", [&](TForm_jiaofeiguanli* w) {
    ASSERT_NO_FATAL_FAILURE(findHouseOfDecember(w, "a-101"));
    ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && !w->q_jiaofeidan->IsEmpty(); })) << "no bills listed";
    realClick(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, 0));
    item = w->q_jiaofeidan->FieldByName(u("收费名称"))->AsString();
    const QString house = u("select group_concat(ifnull(保存编号,'-') || ifnull(单据号码,'-'), ',') from 收费明细表 where 房屋代码='A-101' "
                            "and 年度='2025' and 月份='12'");
    ui.onModal([&](QDialog* d) {
      auto* dialog = qobject_cast<TForm_jiaofeiguanli_edit*>(d);
      ASSERT_NE(dialog, nullptr) << d->metaObject()->className();
      activate(dialog);
      fillSaveOfDecember(dialog, u("系统管理员"), u("A-1"), 10);
      {
        Child seat(kSecondSeatSavingAMonth, {folder(), item});
        ASSERT_TRUE(seat.Started());
        EXPECT_EQ(seat.Hear(1, "the second seat's save"), QByteArray("d")) << seat.Rest().toStdString();
        EXPECT_EQ(seat.Wait("the second seat's end"), 0);
      }
      written = stored(house);
      // The program's own boxes while 保存 is clicked, on the desk: its question answered 是 by a
      // real click; then the refusal, its picture, and its button clicked for real.
      UiBackend* scripted = SetUiBackend(nullptr);
      bool seen = false;
      QMessageBox* asked = nullptr;
      QTimer look;
      look.setInterval(50);
      QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<QMessageBox*>(top);
          if (seen || !box || box == asked || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            continue;
          if (box->text().startsWith(u("确认当前操作"))) {
            asked = box;
            for (QAbstractButton* b : box->buttons())
              if (box->buttonRole(b) == QMessageBox::AcceptRole) return realClick(b);
          }
          seen = true;
          settle(5);
          refusal = box->text();
          const QRect screen = box->screen()->geometry();
          EXPECT_TRUE(screen.contains(box->frameGeometry())) << "the box leaves the screen";
          auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
          ASSERT_NE(label, nullptr);
          const QRect fits = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
          EXPECT_LE(fits.height(), label->height()) << "the box cuts its text";
          EXPECT_TRUE(box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size()))) << "the text lies outside the box";
          // The whole screen as the X server holds it (the root window), frames and all.
          const QPixmap desk = box->screen()->grabWindow(0);
          EXPECT_FALSE(desk.isNull()) << "no picture of the desk";
          SaveShot(desk, shotFile(u("desk_single_refused_by_other_seat.png")));
          SaveShot(box->grab(), shotFile(u("desk_single_refused_box.png")));
          look.stop();
          realClick(box->buttons().value(0));
        }
      });
      look.start();
      realClick(dialog->SpeedButton1);
      ASSERT_TRUE(waitFor([&seen] { return seen; })) << "no message box came";
      SetUiBackend(scripted);
      if (dialog->isVisible()) realClick(dialog->SpeedButton2);
    });
    realClick(w->SpeedButton3);
    handleQueued();
    EXPECT_EQ(stored(house), written) << "the refused save wrote";
  });
  EXPECT_EQ(refusal, u("小区 翠湖花园 房屋 A-101 ") + item + u(" 2025年12月的费用已经由其他收款员保存或缴费，请刷新后重新选择！"));
  EXPECT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码='A-1'")), u("0"));
  EXPECT_EQ(stored(u("select count(*) from 收费汇总表 where 单据号码='B-1'")), u("1"));
}

// ---------------------------------------------------------------------------------------
// Takings and statistics by item

// Bills and payments whose item name no item keeps, or none at all: the takings by item (N33),
// the statistics by item (N39) and by item and building (N97) list each on a line of its own,
// "（无收费项目）" for none, after 统计 clicked for real; the list prints them.
TEST_F(DeskMenuWindows, ItemNamesNoItemKeepsHaveLinesOfTheirOwn) {
  for (const char* item : {"旧停车费", ""}) {
    exec(u("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, "
           "面积或数量, 开始日期, 结束日期, 年度, 月份, 缴费状态, 缴费时间, 收款人, 单据号码) values ('0001', '翠湖花园', 'A', '一栋', "
           "'1', 'A-101', '张伟', '%1', 50, 50, 1, '2025-03-01 00:00:00', '2025-03-01 00:00:00', '2025', '3', '现金', "
           "'2025-03-20 10:00:00', '系统管理员', 'P-%1')")
             .arg(u(item)));
    exec(u("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费项目, 收费年月, 年度, "
           "月份, 收费金额, 现金, 实收金额, 上次零头, 零头, 缴费时间, 缴费方式, 缴费人, 收款人, 单据号码, 打印, 操作人员, 操作日期) "
           "values ('0001', '翠湖花园', 'A', '一栋', '1', 'A-101', '张伟', '%1', '2025年3月;', '2025', '3', 50, 50, 50, 0, 0, "
           "'2025-03-20 10:00:00', '现金', '张伟', '系统管理员', 'P-%1', 0, '系统管理员', '2025-03-20 10:00:00')")
             .arg(u(item)));
  }
  // The item names of the lines listed, from the column the window shows them in.
  auto lines = [](const char* field) {
    QStringList names;
    TDataSet* q = Dm1->q_tongyong;
    for (q->First(); !q->Eof(); q->Next()) names << q->FieldByName(u(field))->AsString();
    return names;
  };
  const struct {
    const char* item;
    const char* title;
    const char* field;  // of the item's name
  } windows[] = {{"N33", "desk_takings_by_item", "textc"},
                 {"N39", "desk_stats_by_item", "textc"},
                 {"N97", "desk_stats_by_item_building", "textb"}};
  for (const auto& c : windows) {
    SCOPED_TRACE(c.item);
    ScriptedUi ui;
    const QString pdf = QDir(folder()).filePath(u("%1.pdf").arg(u(c.title)));
    QFile::remove(pdf);
    auto run = [&](QWidget* w, QToolButton* statistic, QToolButton* print) {
      realClick(statistic);
      handleQueued();
      ASSERT_TRUE(waitFor([] { return Dm1->q_tongyong->Active() && !Dm1->q_tongyong->IsEmpty(); })) << "统计 listed nothing";
      const QStringList names = lines(c.field);
      EXPECT_EQ(names.count(u("旧停车费")), 1) << names.join(u(",")).toStdString();
      EXPECT_EQ(names.count(u("（无收费项目）")), 1) << names.join(u(",")).toStdString();
      shot(w, u(c.title));
      TPreviewFormEh* preview = SharedPreviewForm();
      realClick(print);
      ASSERT_TRUE(waitFor([preview] { return preview->isVisible(); })) << "打印 showed no preview";
      activate(preview);
      shot(preview, u(c.title) + u("_preview"));
      ui.answerPrint([&](PrintDialogRequest& r) { ChoosePdfFile(r, pdf); });
      realClick(preview->tbtPrint);
      handleQueued();
      preview->hide();
    };
    if (QString::fromLatin1(c.item) == u("N33")) {
      fromMenu<TForm_shishou_item>(ui, c.item, [&](TForm_shishou_item* w) {
        w->DBDateTimeEditEh1->SetValue(Variant::dateTime(EncodeDate(2025, 1, 1)));
        w->DBDateTimeEditEh2->SetValue(Variant::dateTime(EncodeDate(2025, 12, 31)));
        run(w, w->SpeedButton1, w->findChild<QToolButton*>(u("bitbtn_print")));
      });
    } else {
      fromMenu<TStatisticsWindow>(ui, c.item, [&](TStatisticsWindow* w) {
        w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
        w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
        run(w, w->SpeedButton1, w->bitbtn_print);
      });
    }
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "no PDF written";
    const QString text = PdfText(pdf);
    // pdftotext gives the full-width brackets as ASCII ones; a long name may wrap in its cell.
    for (const char* shown : {"旧停车费", "无收费项", "物业管理费"})
      EXPECT_TRUE(text.contains(u(shown))) << shown << " not in the printed list:\n" << text.toStdString();
    pageShot(pdf, u(c.title) + u("_page"));
  }
}

// ---------------------------------------------------------------------------------------
// Amounts another tool stored as texts

// A-101's December 物业管理费 whose 单价 another tool stored as '100元', worked as the clerk works
// it: 业主单月应缴费用管理's 计算, 业主缴费管理's 缴费 of the bill marked by Ctrl+click and the bill
// editor of 业主应缴费用管理 (a real double-click on the bill, then 保存) each refuse it in
// Chinese naming the bill and the text; nothing is written and no receipt number drawn. The
// price typed over it in the editor is saved with the amount it makes. The payment dialog
// refuses a kept change stored as a text the same way.
TEST_F(DeskMenuWindows, ABillWhosePriceIsATextIsRefusedUntilAPriceIsTyped) {
  const QString bill = u("房屋代码='A-101' and 收费名称='物业管理费' and 月份='12'");
  WriteAsAnotherTool(Dm1->ADO_system, u("update 收费明细表 set 单价='100元' where ") + bill);
  auto refusal = [](const char* deed) {
    return u("小区 翠湖花园 房屋 A-101 物业管理费 2025年12月的单价“100元”不能读作金额，请先改正后再%1！").arg(u(deed));
  };
  const QString everything = u("select (select group_concat(单价 || ':' || 收费金额 || ':' || 缴费状态, ',') from 收费明细表 "
                               "where 房屋代码='A-101'), (select count(*) from 收费汇总表), (select count(*) from 收据号码)");
  const QString before = stored(everything);
  ASSERT_TRUE(before.contains(u("100元:132.75:未缴费"))) << before.toStdString();

  // 业主单月应缴费用管理 (a command the menu keeps hidden): December of A-101, 计算.
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeidan>(ui, "N24", [&](TForm_jiaofeidan* w) {
      ASSERT_NO_FATAL_FAILURE(findHouseOfDecember(w, "a-101"));
      ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && w->q_jiaofeidan->RecordCount() == 3; }))
          << "A-101's three December bills were not listed";
      realClick(w->SpeedButton2);
      handleQueued();
      shot(w, u("desk_price_text_single"));
    });
    EXPECT_EQ(ui.messageTexts(), QStringList{refusal("计算")});
    EXPECT_EQ(stored(everything), before);
  }
  // 业主缴费管理: the bill marked by Ctrl+click, 缴费: refused before the payment dialog opens.
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeiguanli_duoyue>(ui, "N76", [&](TForm_jiaofeiguanli_duoyue* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->SpeedButton1);
      ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && w->q_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-101's 36 bills";
      TDataSet* q = w->q_jiaofeidan;
      for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(u("收费名称"))->AsString() == u("物业管理费") && q->FieldByName(u("月份"))->AsString() == u("12")) break;
      ASSERT_FALSE(q->Eof());
      auto* grid = w->findChild<TDBGridEh*>(u("DBGridEh1"));
      ASSERT_NE(grid, nullptr);
      handleQueued();
      realButton(grid->viewport(), currentRowPoint(grid), 1, u("ctrl"));
      ASSERT_EQ(grid->MarkedRows()->ReachableBookmarks().size(), 1);
      realClick(w->findChild<QToolButton*>(u("bitbtn_add")));
      handleQueued();
      shot(w, u("desk_price_text_payment"));
    });
    EXPECT_EQ(ui.modalWindows().size(), 1) << "the payment dialog opened: " << ui.modalWindows().join(u(",")).toStdString();
    EXPECT_EQ(ui.messageTexts(), QStringList{refusal("缴费")});
    EXPECT_EQ(stored(everything), before);
  }
  // 业主应缴费用管理: a real double-click on the bill opens its editor; 保存 is refused, the price
  // typed over the text is saved.
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->t_jiaofeidan->Active() && w->t_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-101's 36 bills";
      TDataSet* t = w->t_jiaofeidan;
      int row = 0;
      for (t->First(); !t->Eof(); t->Next(), ++row)
        if (t->FieldByName(u("收费名称"))->AsString() == u("物业管理费") && t->FieldByName(u("月份"))->AsString() == u("12")) break;
      ASSERT_LT(row, 3) << "December's bills come first";
      handleQueued();
      bool edited = false;
      ui.onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
        edited = true;
        activate(editor);
        auto* price = editor->PageControl1->currentWidget()->findChild<TCustomDBEditEh*>(u("DBNumberEdit_1_单价"));
        ASSERT_NE(price, nullptr) << "the editor did not show the page of 单价*面积";
        EXPECT_EQ(price->text(), u("100元")) << "the price box does not show the stored text";
        shot(editor, u("desk_price_text_editor"));
        realClick(editor->BitBtn_save);
        handleQueued();
        EXPECT_EQ(ui.messageTexts(), QStringList{refusal("计算")});
        EXPECT_EQ(stored(everything), before);
        clickAndType(price, u("1.5"));
        realClick(editor->BitBtn_save);
        handleQueued();
        EXPECT_EQ(ui.lastMessage().text, u("存盘完毕！"));
        shot(editor, u("desk_price_text_editor_saved"));
        realClick(editor->BitBtn_back);
      });
      realClickAt(w->DBGridEh2->viewport(), aimAt(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, row)), 2);
      handleQueued();
      EXPECT_TRUE(edited) << "the double-click opened no editor";
    });
  }
  EXPECT_EQ(stored(u("select 单价 || ':' || 收费金额 || ':' || 缴费状态 from 收费明细表 where ") + bill), u("1.5:132.75:未缴费"));
  EXPECT_EQ(stored(u("select (select count(*) from 收费汇总表), (select count(*) from 收据号码)")),
            before.section(u("|"), 1));

  // 业主缴费管理's payment dialog of December's 垃圾清运费, opened by 缴费: while the clerk
  // confirms, another tool stores the house's kept change as '5元'. 确定 is refused naming the
  // house and the text; no payment, no bill paid, no receipt number.
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"现金");
  ASSERT_TRUE(keys.loaded());
  const QString rubbish = u("房屋代码='A-101' and 收费名称='垃圾清运费' and 月份='12'");
  const QString paidBefore = stored(u("select group_concat(缴费状态, ',') from 收费明细表 where 房屋代码='A-101'"));
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeiguanli_duoyue>(ui, "N76", [&](TForm_jiaofeiguanli_duoyue* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->SpeedButton1);
      ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && w->q_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-101's 36 bills";
      TDataSet* q = w->q_jiaofeidan;
      for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(u("收费名称"))->AsString() == u("垃圾清运费") && q->FieldByName(u("月份"))->AsString() == u("12")) break;
      ASSERT_FALSE(q->Eof());
      auto* grid = w->findChild<TDBGridEh*>(u("DBGridEh1"));
      ASSERT_NE(grid, nullptr);
      handleQueued();
      realButton(grid->viewport(), currentRowPoint(grid), 1, u("ctrl"));
      ASSERT_EQ(grid->MarkedRows()->ReachableBookmarks().size(), 1);
      ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* pay) {
        activate(pay);
        if (pay->CheckBox1->isChecked()) realClick(pay->CheckBox1, QPoint(8, pay->CheckBox1->height() / 2));
        clickAndType(pay->DBComboBoxEh1, u("现金"));
        clickAndType(pay->DBEdit1, u("10"));
        ui.whileAsked = [&] {
          WriteAsAnotherTool(Dm1->ADO_system, u("update 房屋资料 set 零头='5元' where 房屋代码='A-101'"));
        };
        ui.answerMessage(mrYes);
        realClick(pay->BitBtn1);
        handleQueued();
        shot(w, u("desk_kept_change_text_payment"));
        if (pay->isVisible()) pay->reject();
      });
      realClick(w->findChild<QToolButton*>(u("bitbtn_add")));
      handleQueued();
    });
    const QString said = ui.messageTexts().join(u(" | "));
    EXPECT_TRUE(said.contains(u("A-101")) && said.contains(u("的零头“5元”不能读作金额，请先改正后再缴费！"))) << said.toStdString();
  }
  EXPECT_EQ(stored(u("select group_concat(缴费状态, ',') from 收费明细表 where 房屋代码='A-101'")), paidBefore);
  EXPECT_EQ(stored(u("select 缴费状态 from 收费明细表 where ") + rubbish), u("未缴费"));
  EXPECT_EQ(stored(u("select (select count(*) from 收费汇总表), (select count(*) from 收据号码)")),
            before.section(u("|"), 1));
}

// The charge standards of A-101 whose 物业管理费 单价 another tool stored as '100元', and an item
// 电梯费 whose 单价 it stored as '8元': 设置业主收费项目及标准's 保存 and 计算 of the standards, and
// its 新增项目 of 电梯费 for the house marked by Ctrl+click, and 业主收费项目及标准明细表's 保存 and
// 计算, each refuse in Chinese naming the row and the text, nothing written; the price typed over
// the text is saved.
TEST_F(DeskMenuWindows, AChargeStandardWhosePriceIsATextIsRefusedUntilAPriceIsTyped) {
  const QString standard = u("房屋代码='A-101' and 收费名称='物业管理费'");
  WriteAsAnotherTool(Dm1->ADO_system, u("update 房屋收费项目 set 单价='100元' where ") + standard);
  WriteAsAnotherTool(Dm1->ADO_system, u("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 收费面积, 收费范围, 停止收费, "
                                        "收费周期, 收费类别, 金额, 小区名称) values ('0001', '电梯费', '8元', '单价*面积', '房屋面积', "
                                        "'全部用户', '否', '每月收取', '业主收费金额不同', 0, '翠湖花园')"));
  auto refusal = [](const char* deed) {
    return u("小区 翠湖花园 房屋 A-101 收费项目 物业管理费的单价“100元”不能读作金额，请先改正后再%1！").arg(u(deed));
  };
  const QString everything = u("select group_concat(收费名称 || ':' || 单价 || ':' || 金额, ',') from 房屋收费项目 where 房屋代码='A-101'");
  const QString before = stored(everything);
  ASSERT_TRUE(before.contains(u("物业管理费:100元:132.75"))) << before.toStdString();
  // The standard of 物业管理费 made current by a click in the standards' list.
  auto chooseStandard = [&](TDBGridEh* grid, TDataSet* standards) {
    ASSERT_TRUE(waitFor([standards] { return standards->Active() && standards->RecordCount() >= 3; }))
        << "the standards were not listed";
    int row = 0;
    for (standards->First(); !standards->Eof(); standards->Next(), ++row)
      if (standards->FieldByName(u("房屋代码"))->AsString() == u("A-101") &&
          standards->FieldByName(u("收费名称"))->AsString() == u("物业管理费"))
        break;
    ASSERT_FALSE(standards->Eof());
    standards->First();
    handleQueued();
    realClick(grid->viewport(), rowPoint(grid, row));
    ASSERT_EQ(standards->FieldByName(u("收费名称"))->AsString(), u("物业管理费"));
  };
  // 保存 and 计算 refused, then the price typed and 保存.
  auto refuseThenType = [&](ScriptedUi& ui, QWidget* w, QTabWidget* pages, QToolButton* save, QToolButton* calc,
                            const QString& name) {
    realClick(save);
    handleQueued();
    realClick(calc);
    handleQueued();
    EXPECT_EQ(ui.messageTexts(), (QStringList{refusal("存盘"), refusal("计算")}));
    EXPECT_EQ(stored(everything), before);
    shot(w, name);
    auto* price = pages->currentWidget()->findChild<TCustomDBEditEh*>(u("DBNumberEdit_1_单价"));
    ASSERT_NE(price, nullptr) << "the standard's page of 单价*面积 is not shown";
    EXPECT_EQ(price->text(), u("100元")) << "the price box does not show the stored text";
    clickAndType(price, u("1.5"));
    realClick(save);
    handleQueued();
    EXPECT_EQ(ui.lastMessage().text, u("存盘完毕！"));
  };
  {
    ScriptedUi ui;
    fromMenu<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
      // The window opens maximised: the desk's window manager gives it the whole screen.
      ASSERT_TRUE(waitFor([w] { return w->isMaximized() && w->frameGeometry() == w->screen()->availableGeometry(); }))
          << "the maximised window has " << w->frameGeometry().width() << "x" << w->frameGeometry().height()
          << " of the screen's " << w->screen()->availableGeometry().width() << "x"
          << w->screen()->availableGeometry().height();
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active() && w->q_houseinfo->RecordCount() == 1; }))
          << "查找 did not find A-101";
      // 新增项目 of 电梯费 for the house marked by Ctrl+click.
      realButton(w->DBGridEh1->viewport(), rowPoint(w->DBGridEh1, 0), 1, u("ctrl"));
      ASSERT_EQ(w->DBGridEh1->MarkedRows()->ReachableBookmarks().size(), 1);
      const int item = w->ComboBox1->findText(u("电梯费"));
      ASSERT_GE(item, 0) << "电梯费 is not in the item list";
      // The press opens the list, which takes the release.
      ASSERT_EQ(clickForPopup(w->ComboBox1, w->ComboBox1->rect().center()), w->ComboBox1->view()->window())
          << "the item list did not open";
      QAbstractItemView* list = w->ComboBox1->view();
      realClick(list->viewport(), list->visualRect(list->model()->index(item, 0)).center());
      ASSERT_EQ(w->ComboBox1->currentText(), u("电梯费"));
      realClick(w->bitbtn_additem);
      handleQueued();
      EXPECT_EQ(ui.messageTexts(), QStringList{u("小区 翠湖花园 收费项目 电梯费的单价“8元”不能读作金额，请先改正后再增加项目！")});
      EXPECT_EQ(stored(everything), before);
      shot(w, u("desk_standard_text_add"));
    });
  }
  {
    ScriptedUi ui;
    fromMenu<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active() && w->q_houseinfo->RecordCount() == 1; }))
          << "查找 did not find A-101";
      chooseStandard(w->DBGridEh2, w->t_houseitem);
      refuseThenType(ui, w, w->PageControl1, w->SpeedButton_save, w->SpeedButton_calc, u("desk_standard_text"));
    });
  }
  EXPECT_TRUE(stored(everything).contains(u("物业管理费:1.5:132.75"))) << stored(everything).toStdString();
  WriteAsAnotherTool(Dm1->ADO_system, u("update 房屋收费项目 set 单价='100元' where ") + standard);
  {
    ScriptedUi ui;
    fromMenu<TForm_houseitem_list>(ui, "N115", [&](TForm_houseitem_list* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->bitbtn_seek);
      auto* grid = w->findChild<TDBGridEh*>(u("DBGridEh1"));
      ASSERT_NE(grid, nullptr);
      chooseStandard(grid, w->q_houseitem);
      refuseThenType(ui, w, w->PageControl1, w->SpeedButton_save, w->SpeedButton_calc, u("desk_standard_list_text"));
    });
  }
  EXPECT_TRUE(stored(everything).contains(u("物业管理费:1.5:132.75"))) << stored(everything).toStdString();
}

// ---------------------------------------------------------------------------------------
// The designer's frame width box

// 业主应缴费用管理's 设置收费单 opens the notice's template in the designer. A text object chosen
// by a real click, widths typed into the frame bar's width box (框线宽) with real keys and
// confirmed with Enter: a width the template keeps is taken and shown whole in the box as its
// items are written ("0,5" chosen among them, "2,25"); one it does not keep is refused naming the widths it
// keeps, the object keeping its own. The last width is the object's once saved (保存, the
// binary template) and saved as XML (另存为), both read back.
TEST_F(DeskMenuWindows, FrameWidthsTypedIntoTheDesignersBoxAreKeptOrRefused) {
  installTemplate(u("缴费通知单.frf"));
  const QString binary = ProgramTemplatePath(u("缴费通知单.frf"));
  const QString xml = QDir(folder()).filePath(u("notice.fr3"));
  const struct {
    const char* typed;
    double width;        // < 0: refused
    const char* shown;   // the box afterwards
  } cases[] = {{"0,5", 0.5, "0,5"}, {"0.005", -1, nullptr}, {"1000001", -1, nullptr},
               {"2.25", 2.25, "2,25"}, {"1,5", 1.5, "1,5"}};
  QString name;
  ScriptedUi ui;
  fromMenu<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
    ui.onWindow<TfrDesignerForm>([&](TfrDesignerForm* form) {
      activate(form);
      // The first text object of the page the surface shows whole.
      TfrView* object = nullptr;
      for (const auto& v : form->Model().Page()->Objects) {
        const QRect rect(QPoint(int(v->Left) + 2, int(v->Top) + 2), QSize(4, 4));
        if (v->Typ == gtMemo && v->Width > 10 && v->Height > 10 &&
            form->DesignSurface->visibleRegion().contains(rect)) {
          object = v.get();
          break;
        }
      }
      ASSERT_NE(object, nullptr) << "the surface shows no text object";
      name = object->Name;
      realClick(form->DesignSurface, QPoint(int(object->Left) + 5, int(object->Top) + 5));
      ASSERT_EQ(form->Model().Selection(), QList<TfrView*>{object}) << "the click did not choose " << name.toStdString();
      QLineEdit* box = form->C4->lineEdit();
      for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const double before = object->FrameWidth;
        const int told = ui.messages().size();
        realClick(box);
        ASSERT_TRUE(box->hasFocus()) << "the click did not give the width box the keys";
        realKeysInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
        realKeysInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), u(c.typed)});
        realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Return")});
        handleQueued();
        if (c.width < 0) {
          EXPECT_EQ(object->FrameWidth, before);
          EXPECT_EQ(ui.messageTexts().mid(told), QStringList{FrameWidthRangeText(u(c.typed))});
          EXPECT_TRUE(ui.messageTexts().join(u("")).contains(u("0.011 到 1000000")));
          continue;
        }
        EXPECT_EQ(ui.messages().size(), told) << ui.messageTexts().join(u(" | ")).toStdString();
        EXPECT_EQ(object->FrameWidth, c.width);
        EXPECT_EQ(form->C4->currentText(), u(c.shown));
        const int item = form->C4->findText(u(c.shown));
        if (item >= 0) EXPECT_EQ(form->C4->currentIndex(), item) << "the box shows an item it has not chosen";
        shot(form, u("desk_frame_width_%1").arg(int(&c - cases)));
      }
      // The font size box beside it takes Enter the same way: a size of its list and one typed.
      auto* memo = static_cast<TfrMemoView*>(object);
      for (const char* size : {"14", "13"}) {
        SCOPED_TRACE(size);
        QLineEdit* sizeBox = form->C3->lineEdit();
        realClick(sizeBox);
        ASSERT_TRUE(sizeBox->hasFocus()) << "the click did not give the font size box the keys";
        realKeysInto(sizeBox, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
        realKeysInto(sizeBox, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), u(size)});
        realKeysInto(sizeBox, {QStringLiteral("key"), QStringLiteral("Return")});
        handleQueued();
        EXPECT_EQ(memo->Font.size(), u(size).toInt());
      }
      // 保存 writes the binary template; 另存为 (the file menu) an XML one.
      auto* save = form->findChild<QWidget*>(u("FileBtn3"));
      ASSERT_NE(save, nullptr);
      realClick(save);
      handleQueued();
      QAction* saveAs = form->findChild<QAction*>(u("N17"));
      ASSERT_NE(saveAs, nullptr);
      QMenu* file = nullptr;
      for (QMenu* m : form->MainMenu1->findChildren<QMenu*>())
        if (m->actions().contains(saveAs)) file = m;
      ASSERT_NE(file, nullptr);
      ui.answerSaveFile(xml);
      ASSERT_EQ(clickForMenu(form->MainMenu1, form->MainMenu1->actionGeometry(file->menuAction()).center(), 1), file)
          << "the click on the file menu did not open it";
      realClick(file, file->actionGeometry(saveAs).center());
      handleQueued();
      EXPECT_FALSE(form->IsModified());
      form->close();
    });
    realClick(w->bitbtn_design);
    handleQueued();
  });
  EXPECT_TRUE(ui.messageTexts().size() == 2) << ui.messageTexts().join(u(" | ")).toStdString();
  ASSERT_FALSE(name.isEmpty());
  for (const QString& file : {binary, xml}) {
    SCOPED_TRACE(file.toStdString());
    TfrReport back;
    ASSERT_TRUE(back.LoadFromFile(file));
    ASSERT_FALSE(back.Pages.empty());
    TfrView* object = back.Pages.front()->FindObject(name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->FrameWidth, 1.5);
  }
}

// ---------------------------------------------------------------------------------------
// The middle button

// Another program on the desk holding `args[0]` as the X selection (the text a clerk chose
// there), from its start until its parent ends its side; it answers the requests for the
// selection meanwhile.
const ChildWork kSelectionHolder("desk selection holder", [](const QStringList& args) {
  QClipboard* clipboard = QApplication::clipboard();
  ASSERT_TRUE(clipboard->supportsSelection());
  clipboard->setText(args.value(0), QClipboard::Selection);
  ASSERT_TRUE(clipboard->ownsSelection());
  TellParent("1");
  while (!ParentSaidOrEnded()) HandleEventsWaiting(20);
});

// Texts chosen in another program, pasted by a real press of the middle button into a date box
// (缴费时间从 of 实收金额汇总表(按收费项目)) and a number box (the 单价 of a standard of
// 设置业主收费项目及标准), each emptied first by real keys and clicked in its middle: a date or
// number the box reads is its value after Tab, one it does not read is refused with the clerk's
// message and the box stays empty.
TEST_F(DeskMenuWindows, TheMiddleButtonPastesWhatAnotherProgramChose) {
  const struct {
    const char* text;
    Variant value;  // null: refused
  } dates[] = {{"2025年5月6日", Variant::dateTime(EncodeDate(2025, 5, 6))},
               {"２０２５－５－６", Variant::dateTime(EncodeDate(2025, 5, 6))},
               {"12号3", Variant::null()}},
    numbers[] = {{"1,234.5", Variant(1234.5)}, {"２.５", Variant(2.5)}, {"12号3", Variant::null()}};
  // One text pasted into `box` by the middle button; what the clerk was told.
  auto paste = [&](TCustomDBEditEh* box, const QString& text) {
    realClick(box);
    ASSERT_TRUE(box->hasFocus()) << "the click did not give " << box->objectName().toStdString() << " the keys";
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    Child holder(kSelectionHolder, {text});
    ASSERT_TRUE(holder.Started());
    ASSERT_EQ(holder.Hear(1, "the selection taken"), QByteArray("1"));
    ASSERT_TRUE(waitFor([&text] { return QApplication::clipboard()->text(QClipboard::Selection) == text; }))
        << "the other program's selection was not seen here";
    realButton(box, QPoint(box->width() / 2, box->height() / 2), 2);
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
    handleQueued();
    holder.EndSaying();
    EXPECT_EQ(holder.Wait("its end"), 0);
  };
  auto check = [&](TCustomDBEditEh* box, const auto& cases, const std::function<QString(const QString&)>& refusal,
                   const QString& name) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      ScriptedUi ui;
      ASSERT_NO_FATAL_FAILURE(paste(box, u(c.text)));
      if (c.value.isNull()) {
        EXPECT_EQ(ui.messageTexts(), QStringList{refusal(u(c.text))});
        EXPECT_TRUE(box->Value().isNullOrEmpty()) << "the emptied box holds " << box->text().toStdString();
      } else {
        EXPECT_EQ(ui.messageTexts(), QStringList());
        ASSERT_FALSE(box->Value().isNullOrEmpty()) << box->text().toStdString();
        EXPECT_DOUBLE_EQ(box->Value().toDouble(), c.value.toDouble()) << box->text().toStdString();
      }
      shot(box->window(), u("%1_%2").arg(name).arg(int(&c - cases)));
    }
  };
  {
    ScriptedUi ui;
    fromMenu<TForm_shishou_item>(ui, "N33", [&](TForm_shishou_item* w) {
      check(w->DBDateTimeEditEh1, dates, [](const QString& text) { return TypedDateRefusal(text); }, u("desk_middle_date"));
    });
  }
  {
    ScriptedUi ui;
    fromMenu<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active() && w->q_houseinfo->RecordCount() == 1; }))
          << "查找 did not find A-101";
      ASSERT_TRUE(waitFor([w] { return w->t_houseitem->Active() && w->t_houseitem->RecordCount() == 3; }))
          << "A-101's standards were not listed";
      TDataSet* t = w->t_houseitem;
      for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName(u("收费名称"))->AsString() == u("物业管理费")) break;
      ASSERT_FALSE(t->Eof());
      handleQueued();
      auto* price = w->PageControl1->currentWidget()->findChild<TCustomDBEditEh*>(u("DBNumberEdit_1_单价"));
      ASSERT_NE(price, nullptr) << "the standard's page of 单价*面积 is not shown";
      check(price, numbers, TypedNumberRefusal, u("desk_middle_number"));
      CancelPendingChange(t);
    });
  }
}

// ---------------------------------------------------------------------------------------
// Date pickers

// How a text reaches a date picker: typed, or pasted with Ctrl+V, Shift+Insert, the context
// menu's 粘贴 or the middle button (the text chosen elsewhere).
enum class DeskEntry { Typed, CtrlV, ShiftInsert, Menu, Middle };
const char* DeskEntryName(DeskEntry e) {
  switch (e) {
    case DeskEntry::Typed: return "typed";
    case DeskEntry::CtrlV: return "Ctrl+V";
    case DeskEntry::ShiftInsert: return "Shift+Insert";
    case DeskEntry::Menu: return "menu 粘贴";
    case DeskEntry::Middle: return "middle button";
  }
  return "?";
}

// The date pickers of a statistics window (按收费项目统计, its months), the deposit movements
// (业主押金明细表) and the payment query (业主缴费明细查询): each text typed or pasted after a
// real click on the picker's year is one answer, a date no calendar holds refused with the
// clerk's message, the picker keeping the date it had.
TEST_F(DeskMenuWindows, ADateTypedOrPastedIntoThePickersOfTheMenuWindows) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"年月日０２５６－");
  ASSERT_TRUE(keys.loaded());
  const int first = QDate::currentDate().year() - 60;
  const int seventy = first / 100 * 100 + 70 < first ? first / 100 * 100 + 170 : first / 100 * 100 + 70;
  const struct {
    const char* text;
    QDate wanted;  // invalid: refused
  } texts[] = {
      {"2025-2-30", QDate()},
      {"70-5-6", QDate(seventy, 5, 6)},
      {"2025年5月6日", QDate(2025, 5, 6)},
      {"２０２５－５－６", QDate(2025, 5, 6)},
  };
  const DeskEntry entries[] = {DeskEntry::Typed, DeskEntry::CtrlV, DeskEntry::ShiftInsert, DeskEntry::Menu, DeskEntry::Middle};
  // One picker of a window: every text by every way, then a picture of the window.
  auto tryPicker = [&](QWidget* window, QDateEdit* picker, bool monthsOnly, const QString& name) {
    auto* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const QDate before(2026, 12, monthsOnly ? 1 : 13);
    for (const auto& t : texts) {
      for (DeskEntry e : entries) {
        SCOPED_TRACE(std::string(t.text) + " " + DeskEntryName(e));
        ScriptedUi ui;
        picker->setDate(before);
        handleQueued();
        // A click on the year chooses it; the keys go there (realClick sends it apart from the
        // last round's on the same spot).
        const QPoint at(line->contentsRect().left() + 2 + QFontMetrics(line->font()).horizontalAdvance(line->text().left(2)),
                        line->height() / 2);
        realClick(line, at);
        ASSERT_TRUE(waitFor([line] { return line->hasFocus() && line->selectionStart() == 0 && line->hasSelectedText(); }))
            << "the click did not choose the year of " << line->text().toStdString();
        const QString text = QString::fromUtf8(t.text);
        QApplication::clipboard()->setText(text);
        if (QApplication::clipboard()->supportsSelection()) QApplication::clipboard()->setText(text, QClipboard::Selection);
        switch (e) {
          case DeskEntry::Typed:
            xdotoolInto(line, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
            break;
          case DeskEntry::CtrlV:
            xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("ctrl+v")});
            break;
          case DeskEntry::ShiftInsert:
            xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("shift+Insert")});
            break;
          case DeskEntry::Menu: {
            // The picker's menu runs its own event loop: its 粘贴 is clicked from there.
            bool chosen = false;
            QTimer look;
            look.setInterval(20);
            QObject::connect(&look, &QTimer::timeout, [&] {
              for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed()) {
                  look.stop();
                  SaveShot(QApplication::primaryScreen()->grabWindow(0), shotFile(name + u("_menu.png")));
                  for (QAction* a : m->actions())
                    if (a->isVisible() && a->text().contains(u("粘贴"))) {
                      chosen = true;
                      realClick(m, m->actionGeometry(a).center());
                    }
                  if (!chosen) m->close();
                  return;
                }
            });
            look.start();
            const QPoint global = aimAt(line, at);
            apartFromTheLastClick(global);
            ASSERT_TRUE(clickUntil(global, [&] { return !look.isActive(); }, 3))
                << "the right click showed no menu";
            ASSERT_TRUE(chosen) << "the picker's menu has no 粘贴";
            break;
          }
          case DeskEntry::Middle:
            realButton(line, at, 2);
            break;
        }
        const Seen tab(line, QEvent::KeyPress, Qt::Key_Tab);
        xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("Tab")});
        ASSERT_TRUE(waitFor([&tab] { return tab(); })) << "the Tab was not handled";
        handleQueued();
        if (t.wanted.isValid()) {
          const QDate got = picker->date();
          EXPECT_EQ(monthsOnly ? QDate(got.year(), got.month(), 1) : got,
                    monthsOnly ? QDate(t.wanted.year(), t.wanted.month(), 1) : t.wanted)
              << line->text().toStdString();
          EXPECT_EQ(ui.messageTexts(), QStringList());
        } else {
          EXPECT_EQ(picker->date(), before) << line->text().toStdString();
          EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(text, picker->displayFormat())});
        }
        if (e == DeskEntry::Typed) shot(window, u("%1_%2").arg(name).arg(int(&t - texts)));
      }
    }
  };
  {
    ScriptedUi ui;
    fromMenu<TStatisticsWindow>(ui, "N39", [&](TStatisticsWindow* w) {
      tryPicker(w, w->DateTimePicker1, true, u("desk_picker_stats"));
    });
  }
  {
    ScriptedUi ui;
    fromMenu<TForm_yajin_mingxi>(ui, "N45", [&](TForm_yajin_mingxi* w) {
      tryPicker(w, w->DateTimePicker1, false, u("desk_picker_deposits"));
    });
  }
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeimingxi>(ui, "N19", [&](TForm_jiaofeimingxi* w) {
      if (!w->CheckBox1->isChecked()) realClick(w->CheckBox1, QPoint(8, w->CheckBox1->height() / 2));
      ASSERT_TRUE(waitFor([w] { return w->DateTimePicker1->isEnabled(); })) << "仅含 did not enable the date";
      tryPicker(w, w->DateTimePicker1, false, u("desk_picker_payments"));
    });
  }
}

// ---------------------------------------------------------------------------------------
// Payment methods

// A method typed by real keys with a blank after it ("现金 ") into the method box of 业主快速缴费管理,
// of 业主应缴费用管理's 快速缴费 and of the payment dialog of 业主缴费管理: the bill is paid by
// 现金, its state and the payment's method written without the blank.
TEST_F(DeskMenuWindows, AMethodTypedWithABlankPaysByTheMethod) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"现金");
  ASSERT_TRUE(keys.loaded());
  const QString typed = u("现金 ");
  // The bill of A-101's December 物业管理费 (132.75).
  const QString bill = u("房屋代码='A-101' and 收费名称='物业管理费' and 月份='12'");
  auto unpay = [&] {
    exec(u("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null, 收款人=null, 单据号码=null where ") + bill);
    exec(u("delete from 收费汇总表 where 缴费时间 >= '2026-01-01'"));
  };
  auto paid = [&] { return stored(u("select 缴费状态 from 收费明细表 where ") + bill); };
  auto method = [&] { return stored(u("select 缴费方式 from 收费汇总表 where 缴费时间 >= '2026-01-01'")); };

  // 业主快速缴费管理: the bill made the current row by a click, 当前记录缴费 from the context menu.
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeiguanli_fast>(ui, "N108", [&](TForm_jiaofeiguanli_fast* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->SpeedButton1);
      // The panel's search lists the house's bills, paid or not.
      ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && w->q_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-101's 36 bills";
      TDataSet* q = w->q_jiaofeidan;
      for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(u("收费名称"))->AsString() == u("物业管理费") && q->FieldByName(u("月份"))->AsString() == u("12")) break;
      ASSERT_FALSE(q->Eof());
      handleQueued();
      const QPoint at = currentRowPoint(w->DBGridEh1);
      realClick(w->DBGridEh1->viewport(), at);
      ASSERT_EQ(q->FieldByName(u("收费名称"))->AsString() + q->FieldByName(u("月份"))->AsString(), u("物业管理费12"));
      clickAndType(w->DBComboBoxEh1->lineEdit(), typed);
      shot(w, u("desk_method_fast"));
      ui.answerMessage(mrYes);
      QMenu* menu = clickForMenu(w->DBGridEh1->viewport(), at, 3);
      ASSERT_EQ(menu, w->PopupMenu1) << "the right click showed no context menu";
      chooseInMenu(menu, u("当前记录缴费"));
      handleQueued();
    });
    EXPECT_EQ(ui.lastMessage().text, u("缴费完毕！"));
    EXPECT_EQ(paid(), u("现金"));
    EXPECT_EQ(method(), u("现金"));
  }
  unpay();
  // 业主应缴费用管理: the bill marked by Ctrl+click, a voucher and the method typed, 快速缴费.
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeidan_duoyue>(ui, "N22", [&](TForm_jiaofeidan_duoyue* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->t_jiaofeidan->Active() && w->t_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-101's 36 bills";
      TDataSet* t = w->t_jiaofeidan;
      int row = 0;
      for (t->First(); !t->Eof(); t->Next(), ++row)
        if (t->FieldByName(u("收费名称"))->AsString() == u("物业管理费") && t->FieldByName(u("月份"))->AsString() == u("12")) break;
      ASSERT_LT(row, 3) << "December's bills come first";
      realButton(w->DBGridEh2->viewport(), rowPoint(w->DBGridEh2, row), 1, u("ctrl"));
      ASSERT_EQ(w->DBGridEh2->MarkedRows()->ReachableBookmarks().size(), 1);
      clickAndType(w->Edit2, u("Q-1"));
      clickAndType(w->DBComboBoxEh1->lineEdit(), typed);
      shot(w, u("desk_method_bills"));
      ui.answerMessage(mrYes);
      realClick(w->bitbtn_fast);
      handleQueued();
    });
    EXPECT_EQ(ui.lastMessage().text, u("缴费完毕！"));
    EXPECT_EQ(paid(), u("现金"));
    EXPECT_EQ(method(), u("现金"));
    EXPECT_EQ(stored(u("select 单据号码 from 收费明细表 where ") + bill), u("Q-1"));
  }
  unpay();
  // 业主缴费管理: the bill marked by Ctrl+click, 缴费, and in its dialog the method typed and the
  // amount in cash, then 确定.
  {
    ScriptedUi ui;
    fromMenu<TForm_jiaofeiguanli_duoyue>(ui, "N76", [&](TForm_jiaofeiguanli_duoyue* w) {
      clickAndType(w->Edit1, u("a-101"));
      realClick(w->SpeedButton1);
      ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && w->q_jiaofeidan->RecordCount() == 36; }))
          << "查找 did not list A-101's 36 bills";
      TDataSet* q = w->q_jiaofeidan;
      for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(u("收费名称"))->AsString() == u("物业管理费") && q->FieldByName(u("月份"))->AsString() == u("12")) break;
      ASSERT_FALSE(q->Eof());
      auto* grid = w->findChild<TDBGridEh*>(u("DBGridEh1"));
      ASSERT_NE(grid, nullptr);
      handleQueued();
      realButton(grid->viewport(), currentRowPoint(grid), 1, u("ctrl"));
      ASSERT_EQ(grid->MarkedRows()->ReachableBookmarks().size(), 1);
      ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* pay) {
        activate(pay);
        if (pay->CheckBox1->isChecked()) realClick(pay->CheckBox1, QPoint(8, pay->CheckBox1->height() / 2));
        ASSERT_FALSE(pay->CheckBox1->isChecked());
        clickAndType(pay->DBComboBoxEh1, typed);
        clickAndType(pay->DBEdit1, u("132.75"));
        shot(pay, u("desk_method_dialog"));
        ui.answerMessage(mrYes);
        realClick(pay->BitBtn1);
        handleQueued();
        if (pay->isVisible()) pay->reject();
      });
      realClick(w->findChild<QToolButton*>(u("bitbtn_add")));
      handleQueued();
    });
    EXPECT_TRUE(ui.messageTexts().contains(u("确实要进行缴费操作吗? "))) << ui.messageTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(paid(), u("现金")) << ui.messageTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(method(), u("现金"));
  }
}

// ---------------------------------------------------------------------------------------
// Windows looked at as the office sees them

// Every cell `grid` shows, of each record of its list, holds its text whole.
static QStringList cutCells(TDBGridEh* grid) {
  QStringList cut;
  TDataSet* rows = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (!rows || !rows->Active()) return {u("the grid lists nothing")};
  const QFontMetrics fm(grid->font());
  TColumnsEhList& columns = grid->VisibleColumns();
  for (rows->First(); !rows->Eof(); rows->Next())
    for (int i = 0; i < columns.Count(); ++i) {
      if (!columns[i]->BoundField()) continue;
      const QString text = columns[i]->CellDisplayText();
      const int width = grid->ColWidths(i + grid->IndicatorOffset());
      if (fm.horizontalAdvance(text) + 4 > width)
        cut << u("%1 \"%2\" in %3 px").arg(columns[i]->Title()->Caption(), text).arg(width);
    }
  rows->First();
  return cut;
}

// An office keeping no building in 楼宇资料: the statistics by item and building (N97) and by
// month and building (N98) list the bills' buildings after 统计, every cell whole (the period's
// last moment too), and print them.
TEST_F(DeskMenuWindows, BuildingStatisticsOfAnOfficeWithoutBuildings) {
  exec(u("delete from 楼宇资料"));
  const struct {
    const char* item;
    const char* title;
  } windows[] = {{"N97", "desk_no_buildings_by_item"}, {"N98", "desk_no_buildings_by_month"}};
  for (const auto& c : windows) {
    SCOPED_TRACE(c.item);
    ScriptedUi ui;
    const QString pdf = QDir(folder()).filePath(u("%1.pdf").arg(u(c.title)));
    QFile::remove(pdf);
    fromMenu<TStatisticsWindow>(ui, c.item, [&](TStatisticsWindow* w) {
      if (QString::fromLatin1(c.item) == u("N97")) {
        w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
        w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
      } else {
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(u("2025")));
      }
      realClick(w->SpeedButton1);
      handleQueued();
      ASSERT_TRUE(waitFor([] { return Dm1->q_tongyong->Active() && !Dm1->q_tongyong->IsEmpty(); })) << "统计 listed nothing";
      QStringList buildings;
      TDataSet* q = Dm1->q_tongyong;
      for (q->First(); !q->Eof(); q->Next()) buildings << q->FieldByName(u("texta"))->AsString();
      for (const char* b : {"一栋", "二栋", "东一栋"}) EXPECT_TRUE(buildings.contains(u(b))) << b << " not listed";
      EXPECT_EQ(cutCells(w->DBGridEh1), QStringList());
      shot(w, u(c.title));
      TPreviewFormEh* preview = SharedPreviewForm();
      realClick(w->bitbtn_print);
      ASSERT_TRUE(waitFor([preview] { return preview->isVisible(); })) << "打印 showed no preview";
      activate(preview);
      shot(preview, u(c.title) + u("_preview"));
      ui.answerPrint([&](PrintDialogRequest& r) { ChoosePdfFile(r, pdf); });
      realClick(preview->tbtPrint);
      handleQueued();
      preview->hide();
    });
    EXPECT_EQ(ui.messageTexts(), QStringList());
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "no PDF written";
    const QString text = PdfText(pdf);
    for (const char* shown : {"一栋", "二栋", "东一栋"})
      EXPECT_TRUE(text.contains(u(shown))) << shown << " not in the printed list:\n" << text.toStdString();
    pageShot(pdf, u(c.title) + u("_page"));
  }
}

// A price typed with a decimal comma ("2,5") into the price box of 设置业主收费项目及标准 (N11)
// is 2.5, as every price box reads it: the box and the list show it, the amount follows it and
// 保存 keeps it.
TEST_F(DeskMenuWindows, APriceTypedWithADecimalCommaIntoTheStandardsPriceBox) {
  ScriptedUi ui;
  fromMenu<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
    clickAndType(w->Edit1, u("a-101"));
    realClick(w->bitbtn_seek);
    ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active() && w->q_houseinfo->RecordCount() == 1; }));
    ASSERT_TRUE(waitFor([w] { return w->t_houseitem->Active() && w->t_houseitem->RecordCount() >= 3; }));
    handleQueued();
    ASSERT_EQ(w->t_houseitem->FieldByName(u("收费名称"))->AsString(), u("物业管理费"));
    auto* price = w->PageControl1->currentWidget()->findChild<TCustomDBEditEh*>(u("DBNumberEdit_1_单价"));
    ASSERT_NE(price, nullptr) << "the standard's page of 单价*面积 is not shown";
    clickAndType(price, u("2,5"));
    handleQueued();
    EXPECT_EQ(price->text(), u("2.5"));
    realClick(w->SpeedButton_save);
    handleQueued();
    shot(w, u("desk_price_comma"));
  });
  EXPECT_EQ(ui.messageTexts(), QStringList{u("存盘完毕！")});
  EXPECT_EQ(stored(u("select 单价 || ':' || 金额 from 房屋收费项目 where 房屋代码='A-101' and 收费名称='物业管理费'")),
            u("2.5:221.25"));
}

// The full status list (N23), whose amounts stand under titles of two levels, printed: the upper
// titles (应  缴, 已  缴, 未  缴) and the lower ones are on the page.
TEST_F(DeskMenuWindows, TheFullStatusListPrintsItsTwoLevelTitles) {
  ScriptedUi ui;
  const QString pdf = QDir(folder()).filePath(u("desk_full_status.pdf"));
  QFile::remove(pdf);
  fromMenu<TStatisticsWindow>(ui, "N23", [&](TStatisticsWindow* w) {
    w->DateTimePicker1->SetDate(QDate(2025, 1, 1));
    w->DateTimePicker2->SetDate(QDate(2025, 12, 31));
    realClick(w->SpeedButton1);
    handleQueued();
    ASSERT_TRUE(waitFor([] { return Dm1->q_tongyong->Active() && !Dm1->q_tongyong->IsEmpty(); })) << "统计 listed nothing";
    shot(w, u("desk_full_status"));
    TPreviewFormEh* preview = SharedPreviewForm();
    realClick(w->bitbtn_print);
    ASSERT_TRUE(waitFor([preview] { return preview->isVisible(); })) << "打印 showed no preview";
    activate(preview);
    shot(preview, u("desk_full_status_preview"));
    ui.answerPrint([&](PrintDialogRequest& r) { ChoosePdfFile(r, pdf); });
    realClick(preview->tbtPrint);
    handleQueued();
    preview->hide();
  });
  ASSERT_TRUE(QFileInfo::exists(pdf)) << "no PDF written";
  const QString text = PdfText(pdf).remove(QLatin1Char(' '));
  for (const char* title : {"应缴", "已缴", "未缴", "项目", "金额"})
    EXPECT_TRUE(text.contains(u(title))) << title << " not on the printed page:\n" << text.left(600).toStdString();
  pageShot(pdf, u("desk_full_status_page"));
}

// 设置业主收费项目及标准 (N11) of an office where another tool kept the building 一栋 also as
// " 一栋 " (a house's) and "一栋　" (a register row of the other estate): the building box, opened by
// a real click, offers 一栋 once; chosen there by a real click, 查找 lists every house of it, the
// houses a query here counts comparing the names as they read.
TEST_F(DeskMenuWindows, ABuildingKeptInSeveralSpellingsIsOfferedOnceAndFindsEveryHouse) {
  WriteAsAnotherTool(Dm1->ADO_system, u("update 房屋资料 set 楼宇名称=' 一栋 ' where 房屋代码='A-102'"));
  WriteAsAnotherTool(Dm1->ADO_system, u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0002', '东湖苑', 'D', '一栋　')"));
  const QString houses = stored(u("select count(*) from 房屋资料 where trim(楼宇名称, ' '||char(12288))='一栋'"));
  ASSERT_EQ(houses, u("2"));
  ScriptedUi ui;
  fromMenu<TForm_houseitem>(ui, "N11", [&](TForm_houseitem* w) {
    QComboBox* box = w->ComboBox2;
    // The list opened by the press takes the release.
    QAbstractItemView* list = box->view();
    ASSERT_EQ(clickForPopup(box, QPoint(box->width() - 8, box->height() / 2)), list->window())
        << "the click did not open the building list";
    shot(list->window(), u("desk_building_list"));
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    EXPECT_EQ(offered, (QStringList{u("一栋"), u("东一栋"), u("二栋")})) << offered.join(u(",")).toStdString();
    const int row = box->findText(u("一栋"));
    ASSERT_GE(row, 0) << offered.join(u(",")).toStdString();
    realClick(list->viewport(), list->visualRect(box->model()->index(row, 0)).center());
    ASSERT_TRUE(waitFor([list] { return !list->isVisible(); })) << "the list stayed open";
    EXPECT_EQ(box->currentText(), u("一栋"));
    realClick(w->bitbtn_seek);
    ASSERT_TRUE(waitFor([w] { return w->q_houseinfo->Active(); }));
    EXPECT_EQ(QString::number(w->q_houseinfo->RecordCount()), houses);
    shot(w, u("desk_building_found"));
  });
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u(" / ")).toStdString();
}

}  // namespace
