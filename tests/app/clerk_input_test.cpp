// What the clerk types and meets, each window opened through the main window's menu:
// - 房屋业主资料管理 → 房型's tree on an older office's codes with blanks around them;
// - 操作员设置 → 权限设置 saved while another seat changed the same operator's rights;
// - 业主投诉 saved naming a house that is not in the register;
// - 业主押金管理's money editor, its calculator given full-width digits by the input method;
// - 业主投诉 exported with complaints far longer than a spreadsheet cell, as XLS and CSV.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "platform/gbk.h"
#include "services/tousuinfo.h"
#include "shell/bz.h"
#include "shell/houseinfo.h"
#include "shell/houselease.h"
#include "shell/qxb.h"
#include "shell/qxb_qxsz.h"
#include "tests/app/office_fixture.h"
#include "tests/shell/other_seat.h"
#include "tests/support/csv_rows.h"
#include "tests/support/queued_calls.h"
#include "tests/support/shots.h"
#include "tests/support/tool_run.h"
#include "tests/support/db_values.h"

using namespace office;

namespace {

class ClerkInputTest : public StartedOfficeTest {};

}  // namespace

// 房型's tree of an older office whose codes carry blanks ("002 ", " 003"): 删除 of 两房一厅
// deletes it (it has no children), 新增 draws the code after the spaced ones, and 三房两厅
// chosen writes its code as the entry keeps it into the house (no other entry reads as 003, so
// " 003" names that entry alone and the house's rows name it as its own row does).
TEST_F(ClerkInputTest, TheTypeTreeTakesCodesWithBlanksAsItShowsThem) {
  // Another tool, without the file's form checks, kept codes with blanks.
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 房型信息 (代码, 名称) values ('001', '一房一厅')"));
  WriteAsAnotherTool(db(), u("insert into 房型信息 (代码, 名称) values ('002 ', '两房一厅'), (' 003', '三房两厅')"));
  ScriptedUi ui;
  const bool treeSeen = inHouseTypeTree(
      ui,
      [&](TfrmTreeEditBase* tree) {
        QTreeWidgetItem* shown = tree->FindNode(u("002"));
        ASSERT_NE(shown, nullptr);
        ClickAt(tree->tvType->viewport(), tree->tvType->visualItemRect(shown).center());
        ui.answerMessage(mrYes);
        ClickAt(tree->btnDel);
        settle(10);
        EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
        EXPECT_EQ(tree->FindNode(u("002")), nullptr);

        ClickAt(tree->tvType->viewport(), tree->tvType->visualItemRect(tree->RootNode()).center());
        ui.onWindow<TfrmTypeEdit>([&](TfrmTypeEdit* name) {
          EXPECT_EQ(name->edtCode->Text(), u("004"));
          name->edtName->setFocus();
          TypeText(name->edtName, u("商铺"));
          ClickAt(name->btnOK);
        });
        ClickAt(tree->btnAddNew);
        settle(10);
        ChooseTreeEntry(tree, u("三房两厅"));
      },
      [](TForm_houseinfo_input* w) {
        EXPECT_EQ(w->t_houseinfo->FieldByName(u("房型代码"))->AsString(), u(" 003"));
        EXPECT_EQ(w->t_houseinfo->FieldByName(u("房型"))->AsString(), u("三房两厅"));
      });
  EXPECT_TRUE(treeSeen);
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system,
                         u("select group_concat('['||代码||']='||名称, ';') from (select * from 房型信息 order by trim(代码))")),
            u("[001]=一房一厅;[ 003]=三房两厅;[004]=商铺"));
}

// The rights of 张三 ticked and saved while another seat saved his rights: nothing is written,
// and the refusal names the operator.
TEST_F(ClerkInputTest, RightsSavedBesideAnotherSeatsChangeNameTheOperator) {
  exec(u("insert into 权限表 (代码, 姓名) values ('002', '张三')"));
  ScriptedUi ui;
  bool rightsSeen = false;
  inWindow<TForm_qxb>(ui, "N2", [&](TForm_qxb* w) {
    ASSERT_TRUE(w->q_qxb->Locate(u("代码"), Variant(u("002"))));
    ui.onWindow<TForm_qxb_qxsz>([&](TForm_qxb_qxsz* rights) {
      rightsSeen = true;
      settleLists();
      ClickAt(rights->CheckBoxFor(u("编辑权")));
      EXPECT_EQ(RunOtherSeat(folder(), {u("update 权限表 set 打印权='True' where 代码='002'")}), QStringList{u("1")});
      ClickAt(rights->bitbtn_save);
      settle(10);
      EXPECT_EQ(ui.lastMessage().text,
                u("操作员 002 张三 的权限已被其他电脑修改或删除，没有保存！请返回后重新打开权限编辑。"));
      ClickAt(rights->bitbtn_return);
    });
    ClickAt(w->bitbtn_qxsz);
    settle(10);
  });
  EXPECT_TRUE(rightsSeen);
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select ifnull(编辑权,'')||'|'||打印权 from 权限表 where 代码='002'")),
            u("0|True"));
}

// A complaint of 翠湖花园 A-101 whose building is then picked in 东湖苑: the house it names is
// in no register (东湖苑 has no A-101), nothing was deleted, and the refusal says so.
TEST_F(ClerkInputTest, AComplaintOfAHouseNotInTheRegisterSaysSo) {
  ScriptedUi ui;
  inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
    ClickAt(w->bitbtn_add);
    settle(10);
    ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) { PickHouse(picker, u("A-101"), u("翠湖花园")); });
    ClickAt(PickButtonOf(w->DBComboBoxEh4));
    settle(10);
    EXPECT_EQ(w->q_tousuinfo->FieldByName(u("房屋代码"))->AsString(), u("A-101"));
    ClickAt(w->CheckBox2);  // the picker now chooses a building
    ui.onWindow<TForm_choosestorey>([&](TForm_choosestorey* picker) {
      settleLists();
      ASSERT_TRUE(picker->q_temp->Locate(u("楼宇代码"), Variant(u("C"))));
      ClickAt(picker->bitbtn_select);
    });
    ClickAt(PickButtonOf(w->DBComboBoxEh4));
    settle(10);
    EXPECT_EQ(w->q_tousuinfo->FieldByName(u("小区名称"))->AsString(), u("东湖苑"));
    w->DBComboBoxEh1->setFocus();
    TypeText(w->DBComboBoxEh1, u("电话"));
    w->DBMemo1->setFocus();
    TypeText(w->DBMemo1, u("楼道灯不亮"));
    ClickAt(w->bitbtn_save);
    settle(10);
    EXPECT_EQ(ui.lastMessage().text, u("房屋 东湖苑 A-101 不在房屋资料中，不能保存！请重新选择房屋。"));
    ClickAt(w->bitbtn_cancel);
  });
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 业主投诉表")), u("1"));
}

// 业主押金管理's 金额: the calculator opened from the editor's button takes the input method's
// full-width digits and operators; Enter computes and the next Enter writes the result.
TEST_F(ClerkInputTest, TheMoneyCalculatorTakesTheInputMethodsFullWidthDigits) {
  ScriptedUi ui;
  inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
    ClickAt(w->bitbtn_add);
    settle(10);
    w->DBEdit4->setFocus();
    ASSERT_FALSE(w->DBEdit4->ButtonControls().empty());
    ClickAt(w->DBEdit4->ButtonControls().front().control);
    settle(10);
    ASSERT_TRUE(w->DBEdit4->CalcShown());
    QInputMethodEvent commit;
    commit.setCommitString(u("５１２＋８"));
    QApplication::sendEvent(w->DBEdit4, &commit);
    PressKey(w->DBEdit4, Qt::Key_Return);
    PressKey(w->DBEdit4, Qt::Key_Return);
    settle(10);
    EXPECT_FALSE(w->DBEdit4->CalcShown());
    EXPECT_DOUBLE_EQ(w->DBEdit4->Value().toDouble(), 520);
    // The row as 存盘 reads it from its editors.
    w->q_yajin->UpdateRecord();
    EXPECT_DOUBLE_EQ(w->q_yajin->FieldByName(u("金额"))->AsFloat(), 520);
    ClickAt(w->bitbtn_cancel);
  });
}

// Every list box whose value comes only from a picker keeps the keys when the clerk enters it (by
// Tab or a click), but for those the window hands on to another box (the deposit's house and
// category to 备注, the house's floor and type to 房号); while its row is added or edited, Alt+Down
// in it opens its picker; a picker with a search opens with the keys in its search text, where
// the clerk types, not on the choice of how to search.
TEST_F(ClerkInputTest, APickOnlyBoxKeepsTheKeysAndItsKeyOpensItsPicker) {
  const struct {
    const char* item;
    const char* start;  // the tool button that puts the row into editing
    const char* box;
    const char* picker;       // the class of the window its key opens
    const char* searchText;   // the control that picker opens on (nullptr: no search)
    const char* handsOnTo;    // the box entering it moves the keys to (nullptr: it keeps them)
  } cases[] = {
      {"N43", "bitbtn_add", "DBComboBoxEh4", "TForm_choosehouse", "Edit1", "DBMemo1"},
      {"N43", "bitbtn_add", "DBComboBoxEh3", "TfrmTreeEditBase", nullptr, "DBMemo1"},
      {"N60", "bitbtn_add", "DBComboBoxEh4", "TForm_choosehouse", "Edit1", nullptr},
      {"N100", "bitbtn_edit", "DBComboBoxEh2", "TfrmTreeEditBase", nullptr, nullptr},
      {"N13", "bitbtn_edit", "dbcomboboxeh1", "TfrmTreeEditBase", nullptr, "DBEdit3"},
      {"N13", "bitbtn_edit", "DBComboBoxEh2", "TfrmTreeEditBase", nullptr, "DBEdit3"},
  };
  // (The house window's 产权状况 is such a box too, kept hidden.)
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.box);
    ScriptedUi ui;
    inWindow<QDialog>(ui, c.item, [&](QDialog* w) {
      w->activateWindow();
      settle(10);
      auto* start = w->findChild<QToolButton*>(QString::fromLatin1(c.start));
      auto* box = w->findChild<TCustomDBComboBoxEh*>(QString::fromLatin1(c.box));
      ASSERT_NE(start, nullptr);
      ASSERT_NE(box, nullptr);
      ClickAt(start);
      settle(10);
      box->setFocus(Qt::TabFocusReason);
      settle(10);
      ASSERT_TRUE(HandleQueuedCalls());
      QWidget* focus = QApplication::focusWidget();
      if (c.handsOnTo)
        EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromLatin1(c.handsOnTo));
      else
        EXPECT_EQ(focus, box) << "the keys went on to " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
      QString opened, openedOn;
      ui.onModal([&](QDialog* picker) {
        opened = QString::fromLatin1(picker->metaObject()->className());
        picker->activateWindow();
        settle(10);
        if (QWidget* f = QApplication::focusWidget(); f && f->window() == picker) openedOn = f->objectName();
        picker->reject();
      });
      PressKey(box, Qt::Key_Down, Qt::AltModifier);
      settle(10);
      EXPECT_EQ(opened, QString::fromLatin1(c.picker));
      if (c.searchText) EXPECT_EQ(openedOn, QString::fromLatin1(c.searchText));
      if (w->findChild<QToolButton*>(QStringLiteral("bitbtn_cancel"))) ClickAt(w->findChild<QToolButton*>(QStringLiteral("bitbtn_cancel")));
      settle(10);
    });
  }
}

// Tab in a memo of a record window (备注, 装修情况, 投诉内容 ...) moves on to the window's next box, as
// from every other box, and types nothing into it: the clerk leaves a memo by keyboard.
TEST_F(ClerkInputTest, TabLeavesEveryMemoOfTheRecordWindows) {
  const struct {
    const char* item;
    const char* start;  // the tool button that puts a row into editing
    int memos;
  } windows[] = {{"N43", "bitbtn_add", 1}, {"N60", "bitbtn_add", 3}, {"N13", "bitbtn_edit", 2}, {"N99", "bitbtn_edit", 1}};
  for (const auto& c : windows) {
    SCOPED_TRACE(c.item);
    ScriptedUi ui;
    int seen = 0;
    inWindow<QDialog>(ui, c.item, [&](QDialog* w) {
      w->activateWindow();
      settle(10);
      ClickAt(w->findChild<QToolButton*>(QString::fromLatin1(c.start)));
      settle(10);
      for (TDBMemo* memo : w->findChildren<TDBMemo*>()) {
        if (!memo->isVisible() || !memo->isEnabled() || memo->isReadOnly()) continue;
        ++seen;
        SCOPED_TRACE(memo->objectName().toStdString());
        const QString before = memo->toPlainText();
        memo->setFocus(Qt::TabFocusReason);
        settle(10);
        ASSERT_EQ(QApplication::focusWidget(), memo);
        PressKey(memo, Qt::Key_Tab);
        settle(10);
        EXPECT_NE(QApplication::focusWidget(), memo);
        EXPECT_EQ(memo->toPlainText(), before);
      }
      if (auto* cancel = w->findChild<QToolButton*>(QStringLiteral("bitbtn_cancel"))) ClickAt(cancel);
      settle(10);
    });
    EXPECT_EQ(seen, c.memos);
  }
}

namespace {

// What a list box that only opens a picker shows right of its text: its visible buttons, and
// whether the strip one button wide left of its "…" is drawn in one colour (no arrow, no button
// face).
struct PickBoxLook {
  QList<TEditButtonStyleEh> visible;  // the styles of the shown buttons, left to right
  bool rightEdge = false;             // the last shown button ends at the box's right edge
  bool plainBeforeEllipsis = false;   // the strip before the "…" is one colour
};

PickBoxLook LookOf(TCustomDBEditEh* box, const QString& picture) {
  PickBoxLook look;
  int left = 0;
  for (const auto& entry : box->ButtonControls()) {
    if (!entry.control->isVisibleTo(box) || entry.control->width() == 0) continue;
    look.visible << entry.control->Style();
    if (entry.control->Style() == ebsEllipsisEh) left = entry.control->x();
    look.rightEdge = entry.control->geometry().right() == box->width() - 1;
  }
  const QImage shown = box->grab().toImage();
  SaveShot(shown, picture);
  const int strip = GetSystemMetrics(SM_CXVSCROLL);
  QSet<QRgb> colours;
  for (int x = qMax(0, left - 2 - strip); x < left - 2; ++x)
    for (int y = 4; y < shown.height() - 4; ++y) colours.insert(shown.pixel(x, y));
  look.plainBeforeEllipsis = colours.size() == 1;
  return look;
}

}  // namespace

// Every list box of the record windows whose value comes only from a picker (房屋代码 and 押金类别
// of 业主押金管理, 房屋代码 of 业主投诉, 客户类型 of 客户迁入迁出管理, 楼层, 房型 and 产权状况 of
// the house window) has no list: its "…" is its only button, at the box's right edge, with
// nothing drawn between the text and it.
TEST_F(ClerkInputTest, APickOnlyBoxShowsItsEllipsisAlone) {
  const struct {
    const char* item;
    int boxes;  // the window's boxes with a "…"
  } windows[] = {{"N43", 2}, {"N60", 1}, {"N100", 1}, {"N13", 3}};
  for (const auto& c : windows) {
    SCOPED_TRACE(c.item);
    ScriptedUi ui;
    int seen = 0;
    inWindow<QDialog>(ui, c.item, [&](QDialog* w) {
      for (auto* box : w->findChildren<TCustomDBComboBoxEh*>()) {
        bool picks = false;
        for (int i = 0; i < box->EditButtons()->Count(); ++i)
          picks = picks || box->EditButtons()->Items(i)->Style() == ebsEllipsisEh;
        if (!picks) continue;
        ++seen;
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->Items().isEmpty());
        const PickBoxLook look =
            LookOf(box, shotPath(u("pick_box_%1_%2.png").arg(u(c.item), box->objectName())));
        EXPECT_EQ(look.visible, QList<TEditButtonStyleEh>{ebsEllipsisEh});
        EXPECT_TRUE(look.rightEdge);
        EXPECT_TRUE(look.plainBeforeEllipsis);
      }
    });
    EXPECT_EQ(seen, c.boxes);
  }
}

namespace {

// A complaint text of `n` Chinese characters, not repeating in short runs.
QString complaintText(int n, int seed) {
  static const QString pool = u("楼道电梯噪音漏水墙面开裂停车位绿化保洁门禁");
  QString out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out += pool[(i * 5 + i / 11 + seed) % pool.size()];
  return out;
}


}  // namespace

// 业主投诉's 导出 with a complaint of 40,000 characters and one of 1,036 (the 2,072 bytes an XLS
// cell holds): as XLS the shorter is written whole and the longer cut where the cell ends, the
// clerk told which cell; the spreadsheet reads both back cell by cell. As CSV both are whole.
TEST_F(ClerkInputTest, ExportedComplaintsKeepTheirWholeTexts) {
  const QString longest = complaintText(40000, 1), longer = complaintText(1036, 2);
  exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 投诉形式, "
         "投诉内容, 记录人, 处理结果) values ('T0002', '2025-07-01 00:00:00', '0002', '东湖苑', 'C', '东一栋', 'C-301', "
         "'陈静', '来访', '%1', '系统管理员', '未完成')").arg(longest));
  exec(u("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 投诉形式, "
         "投诉内容, 记录人, 处理结果) values ('T0003', '2025-06-20 00:00:00', '0001', '翠湖花园', 'B', '二栋', 'B-201', "
         "'李娜', '电话', '%1', '系统管理员', '未完成')").arg(longer));
  QTemporaryDir out;
  const QString xls = out.filePath(u("complaints.xls")), csv = out.filePath(u("complaints.csv"));
  ScriptedUi ui;
  inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
    ASSERT_EQ(w->q_tousuinfo->RecordCount(), 3);
    Dm1->SaveDialog1->FilterIndex = 5;  // XLS
    ui.answerSaveFile(xls);
    ClickAt(w->bitbtn_out);
    settle(10);
    EXPECT_TRUE(ui.lastMessage().text.contains(u("第2行“投诉内容”"))) << ui.lastMessage().text.toStdString();
    EXPECT_FALSE(ui.lastMessage().text.contains(u("第3行"))) << ui.lastMessage().text.toStdString();
    Dm1->SaveDialog1->FilterIndex = 2;  // CSV
    ui.answerSaveFile(csv);
    ClickAt(w->bitbtn_out);
    settle(10);
  });
  QFile written(csv);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString ours = DecodeGbk(written.readAll());
  EXPECT_TRUE(ours.contains(longest));
  EXPECT_TRUE(ours.contains(longer));

  ASSERT_FALSE(QStandardPaths::findExecutable(u("soffice")).isEmpty()) << "LibreOffice is not installed";
  QDir().mkpath(out.filePath(u("office")));
  const ToolRun office = RunTool(u("soffice"),
                                 {u("-env:UserInstallation=file://") + out.filePath(u("profile")), u("--headless"),
                                  u("--convert-to"), u("csv:Text - txt - csv (StarCalc):44,34,76"), u("--outdir"),
                                  out.filePath(u("office")), xls},
                                 120000);
  ASSERT_TRUE(office.ended);
  QFile read(out.filePath(u("office/complaints.csv")));
  ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << "LibreOffice did not convert the export";
  const std::vector<QStringList> rows = ReadCsvRows(QString::fromUtf8(read.readAll()));
  ASSERT_EQ(rows.size(), 4u);
  const int content = int(rows[0].indexOf(u("投诉内容")));
  const int number = int(rows[0].indexOf(u("投诉单号")));
  ASSERT_GE(content, 0);
  ASSERT_GE(number, 0);
  std::map<QString, QString> contents;
  for (size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
    contents[rows[r][number]] = rows[r][content];
  }
  EXPECT_EQ(FirstDifference(contents[u("T0002")], longest.left(1036)), "");
  EXPECT_EQ(FirstDifference(contents[u("T0003")], longer), "");
  EXPECT_EQ(contents[u("T0001")], u("电梯噪音"));
}
