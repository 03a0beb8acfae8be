// A save the database refuses (a check of the file, here one another tool could have left, raising
// its own Chinese message): the clerk reads the refusal, nothing is written, and the record stays
// in the window being added or edited with every value typed, so the one field is mended and the
// record saved again, in every record window. A row another seat changed since it was read cannot
// be saved as typed: that entry is still dropped.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "billing/iteminfo.h"
#include "billing/meter.h"
#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "services/clean.h"
#include "services/equipment.h"
#include "services/tousuinfo.h"
#include "shell/choosehouse.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/guestinfo.h"
#include "shell/houseinfo.h"
#include "shell/qxb.h"
#include "shell/relatedunit.h"
#include "shell/storeyinfo.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"

#include <QDir>
#include <sqlite3.h>
#include "tests/app/office_fixture.h"
#include "tests/support/seat_waits.h"

using namespace office;

namespace {

class RefusedSavesTest : public StartedOfficeTest {
 protected:
  int count(const QString& sql) {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(sql);
    q.Open();
    return q.Fields()[0]->AsInteger();
  }
  // The file refuses a row of `table` when `when` holds of it (new.<column>), added or changed,
  // with `message`, as a check of the file's own does.
  void refuse(const QString& table, const QString& when, const QString& message) {
    for (const char* event : {"insert", "update"})
      exec(u("create temp trigger 拒绝_%1 before %1 on main.%2 when %3 begin select raise(abort, %4); end")
               .arg(u(event), table, when, SqlQuote::Text(message)));
  }
  void allowAgain() {
    for (const char* event : {"insert", "update"}) exec(u("drop trigger temp.拒绝_") + u(event));
  }
  // Opens the window of `item` as the clerk does: a click on the title of its menu, then Down
  // until the item is lit and Enter, and runs `act` on it while it is shown.
  template <class W>
  void inWindowByKeys(ScriptedUi& ui, const char* item, std::function<void(W*)> act) {
    QAction* action = menuItem(item);
    ASSERT_NE(action, nullptr) << item;
    QMenu* menu = nullptr;
    for (QMenu* m : form_->MainMenu1->findChildren<QMenu*>())
      if (m->actions().contains(action)) menu = m;
    ASSERT_NE(menu, nullptr) << item;
    auto seen = std::make_shared<bool>(false);
    ui.onModal([seen, item, act](QDialog* d) {
      *seen = true;
      settleLists();
      if (auto* w = qobject_cast<W*>(d)) act(w);
      else ADD_FAILURE() << item << " opened " << d->metaObject()->className();
      if (d->isVisible()) d->close();
    });
    ClickAt(form_->MainMenu1, form_->MainMenu1->actionGeometry(menu->menuAction()).center());
    settle(10);
    ASSERT_TRUE(menu->isVisible()) << item;
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != action; ++i) PressKey(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), action) << item;
    PressKey(menu, Qt::Key_Return);
    settle(10);
    EXPECT_TRUE(*seen) << item << " opened no window";
  }
};

// What the clerk reads last.
QString said(ScriptedUi& ui, qsizetype before) {
  return ui.messages().size() > before ? ui.messages().last().text : QString();
}

// The values a row holds, but the stamps the save writes.
QStringList typedValues(TDataSet* rows) {
  QStringList out;
  for (TField* f : rows->Fields()) {
    const QString name = f->FieldName();
    if (name == u("操作人员") || name == u("操作员") || name == u("操作日期") || f->IsNull()) continue;
    out << name + u("=") + f->AsString();
  }
  return out;
}

// Every value of `typed` the row still holds (a save may add what it fills in itself).
void ExpectKept(TDataSet* rows, const QStringList& typed) {
  const QStringList now = typedValues(rows);
  for (const QString& value : typed) EXPECT_TRUE(now.contains(value)) << value.toStdString();
}

// One record window: the menu item opening it, the table it writes, the value of one field the
// file refuses (the trigger's condition), what the clerk types instead, and the rest of the row.
struct RecordWindow {
  const char* what;
  const char* menu;
  const char* table;
  const char* field;
  const char* refused;
  const char* when;
  const char* mended;
  std::function<TDataSet*(TRecordForm*)> rows;  // the window made ready for a new row
  std::function<void(TDataSet*)> type;          // what the clerk types besides the field
};

const RecordWindow kWindows[] = {
    {"houses", "N13", "房屋资料", "房屋代码", "A-901", "new.房屋代码 = 'A-901'", "A-902",
     [](TRecordForm* d) -> TDataSet* {
       auto* w = qobject_cast<TForm_houseinfo_input*>(d);
       w->CheckBox1->setChecked(false);
       w->q_storeyinfo->Locate(u("楼宇代码"), Variant(u("A")));
       return w->t_houseinfo;
     },
     [](TDataSet* t) {
       t->FieldByName(u("业主名称"))->SetAsString(u("新业主"));
       t->FieldByName(u("联系电话"))->SetAsString(u("13900000000"));
     }},
    {"buildings", "N54", "楼宇资料", "楼宇名称", "九栋", "new.楼宇名称 = '九栋'", "十栋",
     [](TRecordForm* d) -> TDataSet* {
       auto* w = qobject_cast<TForm_storeyinfo*>(d);
       w->q_gardeninfo->Locate(u("小区代码"), Variant(u("0001")));
       return w->t_storeyinfo;
     },
     [](TDataSet* t) { t->FieldByName(u("楼宇代码"))->SetAsString(u("J")); }},
    {"estates", "N77", "小区资料", "小区名称", "新苑", "new.小区名称 = '新苑'", "南苑",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_gardeninfo*>(d)->q_gardeninfo; },
     [](TDataSet* t) {
       t->FieldByName(u("小区代码"))->SetAsString(u("0009"));
       t->FieldByName(u("小区地址"))->SetAsString(u("南湖路1号"));
     }},
    {"charge items", "N12", "收费项目", "单价", "7.5", "new.单价 = 7.5", "8",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_iteminfo*>(d)->q_iteminfo; },
     [](TDataSet* t) {
       t->FieldByName(u("收费名称"))->SetAsString(u("燃气费"));
       t->FieldByName(u("计算公式"))->SetAsString(u("单价*数量"));
     }},
    {"customers", "N99", "客户资料", "客户名称", "周杰", "new.客户名称 = '周杰'", "周洁",
     [](TRecordForm*) -> TDataSet* { return Dm1->q_guestinfo; },
     [](TDataSet* t) {
       t->FieldByName(u("客户代码"))->SetAsString(u("K009"));
       t->FieldByName(u("联系电话"))->SetAsString(u("13800000000"));
     }},
    {"operators", "N2", "权限表", "姓名", "孙八", "new.姓名 = '孙八'", "孙九",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_qxb*>(d)->q_qxb; },
     [](TDataSet* t) { t->FieldByName(u("代码"))->SetAsString(u("019")); }},
    {"associated units", "N79", "关联单位", "关联单位", "保安公司", "new.关联单位 = '保安公司'", "保洁公司",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_housecompany*>(d)->Q_temp; },
     [](TDataSet* t) {
       t->FieldByName(u("小区代码"))->SetAsString(u("0001"));
       t->FieldByName(u("小区名称"))->SetAsString(u("翠湖花园"));
     }},
    {"clean items", "N92", "保洁项目", "保洁名称", "外墙", "new.保洁名称 = '外墙'", "楼梯",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_clean*>(d)->ItemQuery(); },
     [](TDataSet* t) { t->FieldByName(u("保洁代码"))->SetAsString(u("BJ7")); }},
    {"equipment", "N95", "设备表", "设备名称", "水泵", "new.设备名称 = '水泵'", "电梯",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_equipment*>(d)->ItemQuery(); },
     [](TDataSet* t) { t->FieldByName(u("设备代码"))->SetAsString(u("SB7")); }},
    {"complaints", "N60", "业主投诉表", "投诉内容", "楼道灯不亮", "new.投诉内容 = '楼道灯不亮'", "楼道灯坏了",
     [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_tousuinfo*>(d)->q_tousuinfo; },
     [](TDataSet* t) {
       t->FieldByName(u("投诉日期"))->SetAsDateTime(EncodeDate(2025, 9, 2));
       t->FieldByName(u("房屋代码"))->SetAsString(u("A-101"));
       t->FieldByName(u("楼宇名称"))->SetAsString(u("一栋"));
       t->FieldByName(u("投诉形式"))->SetAsString(u("电话"));
       t->FieldByName(u("记录人"))->SetAsString(u("王五"));
     }},
    {"building meters", "N81", "楼宇电表分摊", "本月止码", "1057", "new.本月止码 = 1057", "1058",
     [](TRecordForm* d) -> TDataSet* {
       auto* w = qobject_cast<TForm_storeyammeter*>(d);
       w->q_storeyinfo->Locate(u("楼宇代码"), Variant(u("A")));
       return w->t_storeyammeter;
     },
     [](TDataSet* t) {
       t->FieldByName(u("收费日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
       t->FieldByName(u("收费名称"))->SetAsString(u("垃圾清运费"));
     }},
};

// Added, then edited: the refusal shown, nothing written, the row still being added or edited
// with what was typed; mended, it is saved.
TEST_F(RefusedSavesTest, ARefusedSaveKeepsTheEntryToMendInEveryRecordWindow) {
  const QString refusal = u("这一行被文件的检查拒绝：%1 不能是 %2");
  for (const RecordWindow& c : kWindows) {
    SCOPED_TRACE(c.what);
    const QString table = u(c.table), field = u(c.field);
    refuse(table, u(c.when), refusal.arg(field, u(c.refused)));
    const auto rowsWith = [&](const char* value) {
      return count(u("select count(*) from %1 where %2 = %3").arg(table, field, SqlQuote::Text(u(value))));
    };
    const int before = count(u("select count(*) from ") + table);
    ScriptedUi ui;
    // The item window asks before a new item is saved.
    const auto asked = [&] {
      if (QString::fromUtf8(c.menu) == u("N12")) ui.answerMessage(mrYes);
    };
    // Three of them are opened as the clerk opens them, with the keys in the menu.
    const QString menu = u(c.menu);
    const bool byKeys = menu == u("N13") || menu == u("N60") || menu == u("N81");
    const std::function<void(TRecordForm*)> tryIt = [&](TRecordForm* w) {
      TDataSet* rows = c.rows(w);
      w->bitbtn_addClick();
      ASSERT_EQ(rows->State(), dsInsert);
      c.type(rows);
      rows->FieldByName(field)->SetAsString(u(c.refused));
      const QStringList typed = typedValues(rows);
      qsizetype told = ui.messages().size();
      asked();
      w->bitbtn_saveClick();
      EXPECT_TRUE(said(ui, told).contains(refusal.arg(field, u(c.refused)))) << said(ui, told).toStdString();
      EXPECT_EQ(count(u("select count(*) from ") + table), before) << "nothing written";
      EXPECT_EQ(rows->State(), dsInsert);
      EXPECT_TRUE(w->IsEditing()) << "the save button is there for the mended row";
      ExpectKept(rows, typed);
      // Mended, saved once.
      rows->FieldByName(field)->SetAsString(u(c.mended));
      asked();
      w->bitbtn_saveClick();
      EXPECT_EQ(rows->State(), dsBrowse) << said(ui, told).toStdString();
      EXPECT_EQ(rowsWith(c.mended), 1);
      EXPECT_EQ(count(u("select count(*) from ") + table), before + 1);
      // The saved row edited into the refused value: refused, the row still being edited.
      w->bitbtn_editClick();
      ASSERT_TRUE(EditShownRow(rows));  // as typing into its editor does
      rows->FieldByName(field)->SetAsString(u(c.refused));
      told = ui.messages().size();
      w->bitbtn_saveClick();
      EXPECT_TRUE(said(ui, told).contains(refusal.arg(field, u(c.refused)))) << said(ui, told).toStdString();
      EXPECT_EQ(rows->State(), dsEdit);
      EXPECT_EQ(rows->FieldByName(field)->AsString(), QString::fromUtf8(c.refused));
      EXPECT_EQ(rowsWith(c.refused), 0);
      EXPECT_EQ(rowsWith(c.mended), 1);
      // The clerk gives up: the row is the one saved.
      w->bitbtn_cancelClick();
      EXPECT_EQ(rows->State(), dsBrowse);
      EXPECT_EQ(rows->FieldByName(field)->AsString(), QString::fromUtf8(c.mended));
    };
    if (byKeys) inWindowByKeys<TRecordForm>(ui, c.menu, tryIt);
    else inWindow<TRecordForm>(ui, c.menu, tryIt);
    allowAgain();
  }
}

// Another program holds the file's write lock while the clerk saves a new row, and the seats'
// waits give up at once (beside a start that stopped): the save is refused as every refused save
// is, "存盘失败：" and why, nothing written, the row still being added as typed; the lock let go,
// the same entry is saved.
TEST_F(RefusedSavesTest, ASaveRefusedForAHeldLockKeepsTheEntryInEveryRecordWindow) {
  const SeatWaitsGiveUp givingUp;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QDir(folder()).filePath(u("kelo.db")).toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  for (const RecordWindow& c : kWindows) {
    SCOPED_TRACE(c.what);
    const QString table = u(c.table), field = u(c.field);
    const int before = count(u("select count(*) from ") + table);
    ScriptedUi ui;
    inWindow<TRecordForm>(ui, c.menu, [&](TRecordForm* w) {
      TDataSet* rows = c.rows(w);
      w->bitbtn_addClick();
      ASSERT_EQ(rows->State(), dsInsert);
      c.type(rows);
      rows->FieldByName(field)->SetAsString(u(c.mended));
      const QStringList typed = typedValues(rows);
      const qsizetype told = ui.messages().size();
      if (QString::fromUtf8(c.menu) == u("N12")) ui.answerMessage(mrYes);
      ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
      try {
        w->bitbtn_saveClick();
      } catch (const Exception& e) {
        ADD_FAILURE() << "the save's refusal left the window: " << e.message().toStdString();
      }
      ASSERT_EQ(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
      EXPECT_EQ(said(ui, told), u("存盘失败：") + SqliteBesideStartText(true));
      EXPECT_EQ(count(u("select count(*) from ") + table), before) << "nothing written";
      EXPECT_EQ(rows->State(), dsInsert);
      EXPECT_TRUE(w->IsEditing()) << "the save button is there for the entry";
      ExpectKept(rows, typed);
      if (QString::fromUtf8(c.menu) == u("N12")) ui.answerMessage(mrYes);
      w->bitbtn_saveClick();
      EXPECT_EQ(rows->State(), dsBrowse) << said(ui, told).toStdString();
      EXPECT_EQ(count(u("select count(*) from ") + table), before + 1);
    });
  }
  sqlite3_close(other);
}

// A deposit movement whose house the file refuses to give the new total (a later step of the
// save, after the movement itself was written): nothing of the save is kept, and the movement is
// back in the window being added, as typed, over the list as the file holds it; once the house
// takes it, the same entry is saved.
TEST_F(RefusedSavesTest, ADepositRefusedAfterItsRowWasWrittenIsPutBackAsTyped) {
  const QString refusal = u("房屋 A-101 的押金正在核对，暂时不能改动");
  exec(u("create temp trigger 拒绝_押金 before update of 押金 on main.房屋资料 when new.房屋代码 = 'A-101' "
         "begin select raise(abort, %1); end").arg(SqlQuote::Text(refusal)));
  const int movements = count(u("select count(*) from 押金明细表"));
  const QString deposit = u("select 押金 from 房屋资料 where 房屋代码='A-101'");
  const int total = count(deposit);
  ScriptedUi ui;
  inWindowByKeys<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
    w->bitbtn_addClick();
    TADOQuery* q = w->q_yajin;
    ASSERT_EQ(q->State(), dsInsert);
    q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
    q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
    q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
    q->FieldByName(u("备注"))->SetAsString(u("装修押金"));
    ui.onWindow<TForm_choosehouse>([](TForm_choosehouse* picker) {
      TDataSet* houses = picker->DBGridEh1->DataSource()->DataSet();
      ASSERT_TRUE(houses->Locate(u("房屋代码"), Variant(u("A-101"))));
      picker->bitbtn_selectClick();
    });
    ClickAt(PickButtonOf(w->DBComboBoxEh4));
    ASSERT_EQ(q->FieldByName(u("房屋代码"))->AsString(), u("A-101"));
    const QStringList typed = typedValues(q);
    const qsizetype told = ui.messages().size();
    w->bitbtn_saveClick();
    EXPECT_TRUE(said(ui, told).contains(refusal)) << said(ui, told).toStdString();
    EXPECT_EQ(count(u("select count(*) from 押金明细表")), movements) << "the movement was taken back";
    EXPECT_EQ(count(deposit), total);
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_TRUE(w->IsEditing());
    ExpectKept(q, typed);
    exec(u("drop trigger temp.拒绝_押金"));
    w->bitbtn_saveClick();
    EXPECT_EQ(said(ui, told), u("保存完毕！"));
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(count(u("select count(*) from 押金明细表 where 房屋代码='A-101' and 备注='装修押金' and 金额=80")), 1);
    EXPECT_EQ(count(deposit), total + 80);
  });
}

// A row another seat changed since the window read it cannot be saved as typed: the refusal says
// so and the entry is dropped, as before, in the windows saving through the shared routines and
// in those with a save of their own.
TEST_F(RefusedSavesTest, ARowAnotherSeatChangedIsStillDropped) {
  const struct {
    const char* what;
    const char* menu;
    const char* table;
    const char* field;
    std::function<TDataSet*(TRecordForm*)> rows;
  } windows[] = {
      {"customers", "N99", "客户资料", "联系电话", [](TRecordForm*) -> TDataSet* { return Dm1->q_guestinfo; }},
      {"complaints", "N60", "业主投诉表", "投诉内容",
       [](TRecordForm* d) -> TDataSet* { return qobject_cast<TForm_tousuinfo*>(d)->q_tousuinfo; }},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.what);
    ScriptedUi ui;
    inWindow<TRecordForm>(ui, c.menu, [&](TRecordForm* w) {
      TDataSet* rows = c.rows(w);
      ASSERT_TRUE(HasRows(rows));
      const int64_t row = rows->RowId();
      w->bitbtn_editClick();
      ASSERT_TRUE(EditShownRow(rows));
      rows->FieldByName(u(c.field))->SetAsString(u("本座位写的"));
      exec(u("update %1 set %2 = '另一座位写的' where rowid = %3").arg(u(c.table), u(c.field)).arg(row));
      const qsizetype told = ui.messages().size();
      w->bitbtn_saveClick();
      EXPECT_TRUE(said(ui, told).contains(u(kRowChangedMessage))) << said(ui, told).toStdString();
      EXPECT_EQ(rows->State(), dsBrowse);
      EXPECT_FALSE(w->IsEditing());
      EXPECT_EQ(count(u("select count(*) from %1 where %2 = '本座位写的'").arg(u(c.table), u(c.field))), 0);
    });
  }
}

}  // namespace
