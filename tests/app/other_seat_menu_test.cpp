// Another seat changes what a window shows while the clerk works in it, the window opened through
// the main window's menu and worked with the mouse and the keys:
// - 房屋业主资料管理 → 房型's tree: the other seat deletes 002 两房一厅 and adds 商铺, which draws
//   002 again; 删除 of 两房一厅 is refused and the tree shows 商铺; 商铺 stays.
// - 客户迁入迁出管理: the house picked is deleted by the other seat before 存盘; the save is
//   refused naming the house and writes nothing.
// - 楼宇电表分摊管理, on two seats: both type the same building's month and press 存盘 at once;
//   one row is stored, the other seat is told.
// - 楼宇电表分摊管理's lines of readings kept without an estate: each goes with its last reading,
//   one the other seat added since the list was read holding it.
// - A type entry picked from its tree (floor, house type, customer type, deposit category) and
//   deleted or twinned by the other seat before 存盘: the save is refused, nothing written.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <atomic>
#include <functional>
#include <thread>

#include <sqlite3.h>

#include "billing/meter.h"
#include "grid/DBCtrlsEh.h"
#include "platform/datafolder.h"
#include "services/DM2.h"
#include "services/tousuinfo.h"
#include "billing/yajin.h"
#include "shell/TreeEditBase.h"
#include "shell/bz.h"
#include "shell/choosehouse.h"
#include "shell/houseinfo.h"
#include "shell/houselease.h"
#include "shell/xzyz.h"
#include "tests/app/office_fixture.h"
#include "tests/shell/other_seat.h"
#include "tests/support/keys.h"
#include "tests/support/lines_and_rows.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/sqlite_watch.h"
#include "tests/support/seats.h"
#include "tests/support/db_values.h"

using namespace office;

namespace {

constexpr const char* kMeterSeatFolder = "METER_SEAT_DIR";

// Types today's date into a date editor, as the clerk types it, and leaves the editor.
void typeToday(TCustomDBEditEh* dateEditor, QWidget* next) {
  dateEditor->setFocus();
  dateEditor->selectAll();
  TypeText(dateEditor, QDate::currentDate().toString(QStringLiteral("yyyy-M-d")));
  next->setFocus();
  settle(5);
}

class OtherSeatMenuTest : public StartedOfficeTest {
 protected:
  void SetUp() override {
    // Before any connection opens: the meter test waits until this seat waits for the lock.
    WatchSqliteFiles();
    StartedOfficeTest::SetUp();
  }
};

}  // namespace

// The other seat of these tests: statements on the main database (tests/shell/other_seat.h).
TEST(AppOtherSeatChild, RunsItsStatements) { RunOtherSeatStatements(); }

// 删除 in the tree deletes the entry the tree shows: the other seat deleted 002 两房一厅 and
// added 商铺 under the same code meanwhile; the clerk's 删除 of 两房一厅 is refused in Chinese,
// 商铺 stays and the tree shows it.
TEST_F(OtherSeatMenuTest, TheTreeDeletesOnlyTheEntryItShows) {
  exec(u("insert into 房型信息 (代码, 名称) values ('001', '一房一厅')"));
  exec(u("insert into 房型信息 (代码, 名称) values ('002', '两房一厅')"));
  ScriptedUi ui;
  const bool treeSeen = inHouseTypeTree(ui, [&](TfrmTreeEditBase* tree) {
    QTreeWidgetItem* shown = tree->FindNode(u("002"));
    ASSERT_NE(shown, nullptr);
    ClickAt(tree->tvType->viewport(), tree->tvType->visualItemRect(shown).center());
    ASSERT_EQ(tree->tvType->currentItem(), shown);
    EXPECT_EQ(RunOtherSeat(folder(), {u("delete from 房型信息 where 代码='002'"),
                                      u("insert into 房型信息 (代码, 名称) values ('002', '商铺')")}),
              (QStringList{u("1"), u("1")}));
    ui.answerMessage(mrYes);
    ClickAt(tree->btnDel);
    settle(10);
    EXPECT_EQ(ui.lastMessage().text, u("代码 002 两房一厅 已被其他电脑修改或删除，没有删除！类别已重新读取，请核对后再试。"));
    ASSERT_NE(tree->FindNode(u("002")), nullptr);
    EXPECT_EQ(tree->FindNode(u("002"))->text(0), u("商铺"));
    ClickAt(tree->btnClose);
  });
  EXPECT_TRUE(treeSeen);
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select group_concat(代码||'='||名称, ';') from (select * from 房型信息 order by 代码)")),
            u("001=一房一厅;002=商铺"));
}

// 增加 in 客户迁入迁出管理 and a lease typed as the clerk does: `house` (C-302) of the estate named
// `estate` (东湖苑, or none: a house kept without an estate) from 选择房屋, 孙丽 from 选择客户 (a
// customer of type 个人 stored for it), 个人 from the type tree, today's date.
void typeLeaseOf(ScriptedUi& ui, TForm_houselease* w, const QString& estate = u("东湖苑"), const QString& house = u("C-302")) {
  ClickAt(w->bitbtn_add);
  settle(10);
  ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) { PickHouse(picker, house, estate); });
  ClickAt(w->xzhouse);
  ui.onWindow<TForm_xzyz>([&](TForm_xzyz* picker) {
    SearchInPicker(picker, u("孙丽"));
    ClickAt(picker->bitbtn_select);
  });
  ClickAt(w->xzyz);
  ui.onWindow<TfrmTreeEditBase>([&](TfrmTreeEditBase* tree) { ChooseTreeEntry(tree, u("个人")); });
  ClickAt(PickButtonOf(w->DBComboBoxEh2));
  typeToday(w->DBDateTimeEditEh1, w->DBDateTimeEditEh2);
}

// A lease needs its house: the clerk picks 东湖苑 C-302 and the customer, the other seat deletes
// the house, and 存盘 is refused naming it; no lease, no tenant, the customer unused.
TEST_F(OtherSeatMenuTest, ALeaseOfAHouseAnotherSeatDeletedIsRefused) {
  exec(u("insert into 客户类型 (代码, 名称) values ('001', '个人')"));
  exec(u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values ('K002', '孙丽', 0, '否')"));
  ScriptedUi ui;
  inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
    typeLeaseOf(ui, w);
    EXPECT_EQ(RunOtherSeat(folder(), {u("delete from 房屋资料 where 小区代码='0002' and 房屋代码='C-302'")}),
              QStringList{u("1")});
    ClickAt(w->bitbtn_save);
    settle(10);
    EXPECT_EQ(ui.lastMessage().text, u("房屋 东湖苑 C-302 已被其他电脑删除，不能保存！请重新选择房屋。"));
    ClickAt(w->bitbtn_cancel);
  });
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 房屋租赁表 where 房屋代码='C-302'")), u("0"));
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select ifnull(房屋代码,'')||'|'||是否使用 from 客户资料 where 客户代码='K002'")),
            u("|否"));
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 房屋资料 where 房屋代码='C-302'")), u("0"));
}

// A lease needs its customer as well: the other seat deletes the customer picked, and 存盘 is
// refused naming the customer; no lease, the house keeps no tenant.
TEST_F(OtherSeatMenuTest, ALeaseOfACustomerAnotherSeatDeletedIsRefused) {
  exec(u("insert into 客户类型 (代码, 名称) values ('001', '个人')"));
  exec(u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values ('K002', '孙丽', 0, '否')"));
  ScriptedUi ui;
  inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
    typeLeaseOf(ui, w);
    EXPECT_EQ(RunOtherSeat(folder(), {u("delete from 客户资料 where 客户代码='K002'")}), QStringList{u("1")});
    ClickAt(w->bitbtn_save);
    settle(10);
    EXPECT_EQ(ui.lastMessage().text, u("客户 孙丽 已被其他电脑删除，不能保存！请重新选择客户。"));
    EXPECT_TRUE(w->bitbtn_save->isEnabled());
    ClickAt(w->bitbtn_cancel);
  });
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 房屋租赁表 where 房屋代码='C-302'")), u("0"));
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system,
                         u("select ifnull(客户名称,'') from 房屋资料 where 小区代码='0002' and 房屋代码='C-302'")),
            u(""));
}

// 增加 in 业主投诉 and a complaint typed as the clerk does: `house` (C-302) of the estate named
// `estate` (none: the house kept without an estate) from 选择房屋, whose owner the row then shows,
// 电话 and its text.
void typeComplaintOf(ScriptedUi& ui, TForm_tousuinfo* w, const QString& estate, const QString& owner,
                     const QString& house = u("C-302")) {
  ClickAt(w->bitbtn_add);
  settle(10);
  ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) { PickHouse(picker, house, estate); });
  ClickAt(PickButtonOf(w->DBComboBoxEh4));
  settle(10);
  ASSERT_EQ(w->q_tousuinfo->FieldByName(u("业主名称"))->AsString(), owner);
  w->DBComboBoxEh1->setFocus();
  TypeText(w->DBComboBoxEh1, u("电话"));
  w->DBMemo1->setFocus();
  TypeText(w->DBMemo1, u("楼道灯不亮"));
}

// The house's names a record copies are those the register holds when it is saved: the clerk
// picks 东湖苑 C-302 (and, for a lease, the customer 孙丽), the other seat renames the house's
// owner and building and changes the customer's telephone, and 存盘 writes the names as they are
// now, never those the pick read.
TEST_F(OtherSeatMenuTest, ASaveCopiesThePickedHouseAsTheRegisterHoldsItNow) {
  exec(u("insert into 客户类型 (代码, 名称) values ('001', '个人')"));
  exec(u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用, 联系电话) values ('K002', '孙丽', 0, '否', '13700000000')"));
  const QStringList meanwhile{
      u("update 房屋资料 set 业主名称='杨新', 楼宇名称='东一栋(新)' where 小区代码='0002' and 房屋代码='C-302'"),
      u("update 客户资料 set 联系电话='13911112222' where 客户代码='K002'")};
  const struct {
    const char* name;
    std::function<void(ScriptedUi&)> save;
    const char* stored;  // the saved row's copied names
    const char* expected;
  } windows[] = {
      {"业主投诉",
       [&](ScriptedUi& ui) {
         inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
           typeComplaintOf(ui, w, u("东湖苑"), u("杨磊"));
           EXPECT_EQ(RunOtherSeat(folder(), meanwhile), (QStringList{u("1"), u("1")}));
           ClickAt(w->bitbtn_save);
           settle(10);
           EXPECT_EQ(ui.lastMessage().text, u("保存完毕！!"));
         });
       },
       "select 业主名称||'|'||楼宇名称 from 业主投诉表 where 房屋代码='C-302'", "杨新|东一栋(新)"},
      {"客户迁入迁出管理",
       [&](ScriptedUi& ui) {
         inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
           typeLeaseOf(ui, w);
           EXPECT_EQ(RunOtherSeat(folder(), meanwhile), (QStringList{u("1"), u("1")}));
           ClickAt(w->bitbtn_save);
           settle(10);
           EXPECT_EQ(ui.lastMessage().text, u("保存完毕!"));
         });
       },
       "select 楼宇名称||'|'||联系电话 from 房屋租赁表 where 房屋代码='C-302'", "东一栋(新)|13911112222"},
      {"业主押金管理",
       [&](ScriptedUi& ui) {
         inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
           ClickAt(w->bitbtn_add);
           settle(10);
           TADOQuery* q = w->q_yajin;
           q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
           q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
           q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
           ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) { PickHouse(picker, u("C-302"), u("东湖苑")); });
           ClickAt(PickButtonOf(w->DBComboBoxEh4));
           settle(10);
           ASSERT_EQ(q->FieldByName(u("业主名称"))->AsString(), u("杨磊"));
           EXPECT_EQ(RunOtherSeat(folder(), meanwhile), (QStringList{u("1"), u("1")}));
           ClickAt(w->bitbtn_save);
           settle(10);
           EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
         });
       },
       "select 业主名称||'|'||楼宇名称 from 押金明细表 where 房屋代码='C-302'", "杨新|东一栋(新)"},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    exec(u("update 房屋资料 set 业主名称='杨磊', 楼宇名称='东一栋' where 小区代码='0002' and 房屋代码='C-302'"));
    exec(u("update 客户资料 set 联系电话='13700000000' where 客户代码='K002'"));
    ScriptedUi ui;
    window.save(ui);
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u(window.stored)), u(window.expected));
  }
}

// A house kept without an estate beside 东湖苑's house of the same code: the clerk picks the one
// without an estate, the other seat deletes it, and 存盘 is refused naming it, as for any house
// deleted meanwhile. The house of the code that is left (which owns the rows written without an
// estate once the other is gone) is never taken for it: no complaint, no lease, and 杨磊's house
// keeps no tenant.
TEST_F(OtherSeatMenuTest, APickedHouseWithoutAnEstateDeletedMeanwhileIsNeverAnotherEstatesHouse) {
  exec(u("insert into 客户类型 (代码, 名称) values ('001', '个人')"));
  exec(u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values ('K002', '孙丽', 0, '否')"));
  const QString refused = u("房屋 C-302 已被其他电脑删除，不能保存！请重新选择房屋。");
  const QStringList deleteIt{u("delete from 房屋资料 where 房屋代码='C-302' and 小区代码 is null")};
  const struct {
    const char* name;
    std::function<void(ScriptedUi&)> save;
  } windows[] = {
      {"业主投诉",
       [&](ScriptedUi& ui) {
         inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
           typeComplaintOf(ui, w, QString(), u("赵七"));
           EXPECT_EQ(RunOtherSeat(folder(), deleteIt), QStringList{u("1")});
           ClickAt(w->bitbtn_save);
           settle(10);
           EXPECT_EQ(ui.lastMessage().text, refused);
           ClickAt(w->bitbtn_cancel);
         });
       }},
      {"客户迁入迁出管理",
       [&](ScriptedUi& ui) {
         inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
           typeLeaseOf(ui, w, QString());
           ASSERT_EQ(Dm1->q_houselease->FieldByName(u("小区代码"))->AsString() + u("|") +
                         Dm1->q_houselease->FieldByName(u("房屋代码"))->AsString(),
                     u("|C-302"));
           EXPECT_EQ(RunOtherSeat(folder(), deleteIt), QStringList{u("1")});
           ClickAt(w->bitbtn_save);
           settle(10);
           EXPECT_EQ(ui.lastMessage().text, refused);
           ClickAt(w->bitbtn_cancel);
         });
       }},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁) "
           "values (null, null, 'C', '东一栋', '1', 'C-302', '赵七', 0, 0)"));
    ScriptedUi ui;
    window.save(ui);
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select (select count(*) from 业主投诉表 where 房屋代码='C-302') || '|' || "
                                              "(select count(*) from 房屋租赁表 where 房屋代码='C-302')")),
              u("0|0"));
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select group_concat(ifnull(小区代码,'-')||'|'||业主名称||'|'||租赁||'|'||ifnull(客户名称,''), ';') "
                                              "from 房屋资料 where 房屋代码='C-302'")),
              u("0002|杨磊|0|"));
  }
}

// A house, building or customer another tool kept with blanks around its code, alone when the
// clerk picks it: the other seat keeps the same code without the blanks before 存盘. The save is
// refused with the words a pick of the code beside its twin gets, naming both codes, and nothing
// is written: no row of the window, no tenant, no customer in use.
TEST_F(OtherSeatMenuTest, ATwinAnotherSeatKeepsBetweenPickAndSaveIsRefusedAsAtThePick) {
  // Another tool, without the file's form checks, kept the codes with blanks.
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 客户类型 (代码, 名称) values ('001', '个人')"));
  const char* const kept[] = {
      "insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) values "
      "('0001', '翠湖花园', 'A', '一栋', '1', 'A-109 ', '吴某', 0, 0, 0)",
      "insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '翠湖花园', 'D ', '四栋')",
      "insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values ('K009 ', '孙丽', 0, '否')"};
  for (const char* sql : kept) exec(u(sql));
  const QString houseTwin = u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头, 租赁, 押金) "
                              "values ('0001', '翠湖花园', 'A', '一栋', '1', 'A-109', '郑某', 0, 0, 0)");
  const QString buildingTwin = u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('0001', '翠湖花园', 'D', '四栋新')");
  const QString customerTwin = u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values ('K009', '孙丽丽', 0, '否')");
  auto refusal = [](const char* table, const char* column, const char* code) {
    return u("%1中的%2“%3 ”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“%3”相同，保存后分不清是哪一个，"
             "不能保存！请系统管理员先改正其中一个%2。")
        .arg(u(table), u(column), u(code));
  };
  // 客户迁入迁出管理: a lease of `house` of `estate` and 孙丽, the row's `field` given as `kept`.
  auto leaseOf = [&](const QString& estate, const QString& house, const char* field, const QString& kept) {
    return [&, estate, house, field, kept](ScriptedUi& ui, const std::function<void()>& meanwhile) {
      QString said;
      inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
        typeLeaseOf(ui, w, estate, house);
        ASSERT_EQ(Dm1->q_houselease->FieldByName(u(field))->AsString(), kept);
        meanwhile();
        ClickAt(w->bitbtn_save);
        settle(10);
        said = ui.lastMessage().text;
        ClickAt(w->bitbtn_cancel);
      });
      return said;
    };
  };
  // Each window: the pick, the other seat's twin (`twin`), then 存盘; what it said.
  const struct {
    const char* name;
    QString twin;
    QString refused;
    const char* written;  // the rows the window writes
    std::function<QString(ScriptedUi&, const std::function<void()>&)> save;
  } windows[] = {
      {"客户迁入迁出管理: the house", houseTwin, refusal("房屋资料", "房屋代码", "A-109"), "房屋租赁表",
       leaseOf(u("翠湖花园"), u("A-109"), "房屋代码", u("A-109 "))},
      {"客户迁入迁出管理: the customer", customerTwin, refusal("客户资料", "客户代码", "K009"), "房屋租赁表",
       leaseOf(u("东湖苑"), u("C-302"), "客户代码", u("K009 "))},
      {"业主投诉", houseTwin, refusal("房屋资料", "房屋代码", "A-109"), "业主投诉表",
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         QString said;
         inWindow<TForm_tousuinfo>(ui, "N60", [&](TForm_tousuinfo* w) {
           typeComplaintOf(ui, w, u("翠湖花园"), u("吴某"), u("A-109"));
           meanwhile();
           ClickAt(w->bitbtn_save);
           settle(10);
           said = ui.lastMessage().text;
           ClickAt(w->bitbtn_cancel);
         });
         return said;
       }},
      {"业主押金管理", houseTwin, refusal("房屋资料", "房屋代码", "A-109"), "押金明细表",
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         QString said;
         inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
           ClickAt(w->bitbtn_add);
           settle(10);
           TADOQuery* q = w->q_yajin;
           q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
           q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
           q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
           PickDepositHouse(ui, w, u("A-109 "), "0001");
           meanwhile();
           ClickAt(w->bitbtn_save);
           settle(10);
           said = ui.lastMessage().text;
           ClickAt(w->bitbtn_cancel);
         });
         return said;
       }},
      {"楼宇电表分摊管理", buildingTwin, refusal("楼宇资料", "楼宇代码", "D"), "楼宇电表分摊",
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         QString said;
         inWindow<TForm_storeyammeter>(ui, "N81", [&](TForm_storeyammeter* w) {
           TDataSet* buildings = w->q_storeyinfo;
           ASSERT_TRUE(buildings->Locate(u("楼宇代码"), Variant(u("D "))));
           ClickAt(w->bitbtn_add);
           settle(10);
           ASSERT_TRUE(w->IsEditing());
           TADOTable* t = w->t_storeyammeter;
           ASSERT_EQ(t->FieldByName(u("楼宇代码"))->AsString(), u("D "));
           t->FieldByName(u("收费日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
           t->FieldByName(u("本月止码"))->SetAsFloat(1057);
           t->FieldByName(u("收费名称"))->SetAsString(u("垃圾清运费"));
           meanwhile();
           ClickAt(w->bitbtn_save);
           settle(10);
           said = ui.lastMessage().text;
           ClickAt(w->bitbtn_cancel);
         });
         return said;
       }},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    const QString before = u("select (select count(*) from %1) || '|' || (select count(*) from 房屋资料 where 客户名称 is not null "
                             "and 客户名称 <> '') || '|' || (select group_concat(是否使用) from 客户资料 where 客户代码 <> 'K009')")
                               .arg(u(window.written));
    const QString was = FirstValueIn(Dm1->ADO_system, before);
    ScriptedUi ui;
    const QString said = window.save(ui, [&] { EXPECT_EQ(RunOtherSeat(folder(), {window.twin}), QStringList{u("1")}); });
    EXPECT_EQ(said, window.refused);
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, before), was) << "nothing written";
    // The twin goes again for the next window; the kept record stays as kept.
    exec(u("delete from 房屋资料 where 房屋代码='A-109'"));
    exec(u("delete from 楼宇资料 where 楼宇代码='D'"));
    exec(u("delete from 客户资料 where 客户代码='K009'"));
  }
}

// A type entry the clerk picked from its tree (a floor, a house type, a customer type, a deposit
// category) that the other seat deletes before 存盘, or, kept by another tool with blanks around
// its code, whose twin the other seat keeps then: the save is refused, the deleted entry named,
// the twin in the words of the pick, and nothing is written.
TEST_F(OtherSeatMenuTest, ATypeDeletedOrTwinnedByAnotherSeatBetweenPickAndSaveIsRefused) {
  // Another tool, without the file's form checks, may keep the codes with blanks.
  TakeOffFormChecks(Dm1->ADO_system);
  exec(u("insert into 客户资料 (客户代码, 客户名称, 停用, 是否使用) values ('K002', '孙丽', 0, '否')"));
  const auto gone = [](const char* table, const char* code, const char* what) {
    return u("%1中已经没有代码为“%2”的%3（已被其他电脑删除或改了代码），不能保存！请重新选择%3。").arg(u(table), u(code), u(what));
  };
  // The house window: 修改 of A-101, the entry `name` picked through `box`'s drop-down.
  const auto houseWith = [&](const char* name, TDBComboBoxEh* TForm_houseinfo_input::*box) {
    return [&, name, box](ScriptedUi& ui, const std::function<void()>& meanwhile) {
      QString said;
      inWindow<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
        ASSERT_TRUE(w->t_houseinfo->Locate(u("房屋代码"), Variant(u("A-101"))));
        ClickAt(w->bitbtn_edit);
        settle(10);
        ui.onWindow<TfrmTreeEditBase>([&](TfrmTreeEditBase* tree) { ChooseTreeEntry(tree, u(name)); });
        ClickAt(PickButtonOf(w->*box));
        settle(10);
        meanwhile();
        ClickAt(w->bitbtn_save);
        settle(10);
        said = ui.lastMessage().text;
        ClickAt(w->bitbtn_cancel);
      });
      return said;
    };
  };
  const struct {
    const char* name;
    const char* kept;   // the entry as kept
    QString meanwhile;  // the other seat's statement
    QString refused;
    std::function<QString(ScriptedUi&, const std::function<void()>&)> save;
  } cases[] = {
      {"房屋业主资料管理: a floor deleted", "insert into 楼层信息 (代码, 名称) values ('009', '九楼')",
       u("delete from 楼层信息 where 代码='009'"), gone("楼层信息", "009", "楼层"), houseWith("九楼", &TForm_houseinfo_input::dbcomboboxeh1)},
      {"房屋业主资料管理: a house type's twin", "insert into 房型信息 (代码, 名称) values ('007 ', '七型')",
       u("insert into 房型信息 (代码, 名称) values ('007', '七型新')"),
       u("房型信息中的代码“007 ”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“007”相同，保存后分不清是哪一个，"
         "不能保存！请系统管理员先改正其中一个代码。"),
       houseWith("七型", &TForm_houseinfo_input::DBComboBoxEh2)},
      {"客户迁入迁出管理: a customer type deleted", "insert into 客户类型 (代码, 名称) values ('001', '个人')",
       u("delete from 客户类型 where 代码='001'"), gone("客户类型", "001", "客户类型"),
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         QString said;
         inWindow<TForm_houselease>(ui, "N100", [&](TForm_houselease* w) {
           typeLeaseOf(ui, w);
           ASSERT_EQ(Dm1->q_houselease->FieldByName(u("客户类型代码"))->AsString(), u("001"));
           meanwhile();
           ClickAt(w->bitbtn_save);
           settle(10);
           said = ui.lastMessage().text;
           ClickAt(w->bitbtn_cancel);
         });
         return said;
       }},
      {"业主押金管理: a deposit category deleted", "insert into 押金类别 (代码, 名称) values ('008', '装修押金')",
       u("delete from 押金类别 where 代码='008'"), gone("押金类别", "008", "押金类别"),
       [&](ScriptedUi& ui, const std::function<void()>& meanwhile) {
         QString said;
         inWindow<TForm_yajin>(ui, "N43", [&](TForm_yajin* w) {
           ClickAt(w->bitbtn_add);
           settle(10);
           TADOQuery* q = w->q_yajin;
           q->FieldByName(u("日期"))->SetAsDateTime(EncodeDate(2025, 9, 1));
           q->FieldByName(u("操作类型"))->SetAsString(u("收取"));
           q->FieldByName(u("金额"))->SetAsMoney(Money::fromInt(80));
           PickDepositHouse(ui, w, u("A-101"), "0001");
           ui.onWindow<TfrmTreeEditBase>([&](TfrmTreeEditBase* tree) { ChooseTreeEntry(tree, u("装修押金")); });
           w->DBComboBoxEh3EditButtonsClick();
           settle(10);
           EXPECT_EQ(q->FieldByName(u("押金类别代码"))->AsString(), u("008"));
           meanwhile();
           ClickAt(w->bitbtn_save);
           settle(10);
           said = ui.lastMessage().text;
           ClickAt(w->bitbtn_cancel);
         });
         return said;
       }},
  };
  const QString written = u("select (select count(*) from 房屋租赁表) || '|' || (select count(*) from 押金明细表) || '|' || "
                            "(select ifnull(楼层代码,'') || ifnull(房型代码,'') || ifnull(押金,'') || ifnull(客户名称,'') from 房屋资料 "
                            "where 房屋代码='A-101') || '|' || (select group_concat(是否使用) from 客户资料)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u(c.kept));
    const QString was = FirstValueIn(Dm1->ADO_system, written);
    ScriptedUi ui;
    const QString said = c.save(ui, [&] { EXPECT_EQ(RunOtherSeat(folder(), {c.meanwhile}), QStringList{u("1")}); });
    EXPECT_EQ(said, c.refused);
    EXPECT_EQ(FirstValueIn(Dm1->ADO_system, written), was) << "nothing written";
    for (const char* table : {"楼层信息", "房型信息", "客户类型", "押金类别"})
      exec(u("delete from %1 where 代码 in ('009', '007', '007 ', '001', '008')").arg(u(table)));
  }
}

namespace {

// Types a new row of the current building's month into the meter window: 增加, today's date
// from the calendar, the reading, the item.
void typeMeterRow(TForm_storeyammeter* w) {
  ClickAt(w->bitbtn_add);
  settle(10);
  typeToday(w->DBDateTimeEditEh1, w->DBEdit3);
  TypeText(w->DBEdit3, u("1057"));
  PressKey(w->DBEdit3, Qt::Key_Tab);
  w->DBComboBox1->setFocus();
  TypeText(w->DBComboBox1, u("垃圾清运费"));
  PressKey(w->DBComboBox1, Qt::Key_Tab);
  settle(5);
}

// Holds the write lock of a database file from another connection, as a seat in the middle of
// its save does, until released.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const QString& file) {
    sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    WaitForLocksAsTheLoadGoes(db_, 10000);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLockHolder() {
    if (releaser_.joinable()) releaser_.join();
    release();
    sqlite3_close(db_);
  }
  bool held() const { return held_; }
  // Lets the lock go once `ready` holds (asked every few milliseconds, whatever this thread does
  // meanwhile), or after `most` milliseconds on an idle machine (counted as its load goes);
  // `*came` tells whether `ready` held.
  void releaseWhen(std::function<bool()> ready, int most, bool* came) {
    releaser_ = std::thread([this, ready = std::move(ready), most, came] {
      PollUntil(ready, most, 2000);
      *came = ready();
      release();
    });
  }

 private:
  void release() {
    if (held_.exchange(false)) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3* db_ = nullptr;
  std::atomic<bool> held_{false};
  std::thread releaser_;
};

}  // namespace

// The other seat of the meter test: the program on METER_SEAT_DIR, logged in as the
// administrator; it opens 楼宇电表分摊管理 through the menu, types the first building's month,
// says "typed", waits for "press", says "pressing" and presses 存盘, and says "waiting" once
// its save waits for the write lock. What it was told and
// whether its window still holds the row go into "result-meter".
TEST(MeterSeatChild, SavesTheBuildingsMonth) {
  const QString folder = EnvText(kMeterSeatFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by OtherSeatMenuTest";
  QDir::setCurrent(folder);
  SetDataFolder(folder);
  // The seat says when its 存盘 waits for the write lock the other holds.
  WatchSqliteFiles();
  OnLockWait([folder, said = false](const std::string& path) mutable {
    if (said || !QString::fromStdString(path).endsWith(u("/kelo.db"))) return;
    said = true;
    LeaveMark(folder, u("waiting"));
  });
  QApplication::setQuitOnLastWindowClosed(false);
  ResetLoginState();
  Dm1 = new TDm1();
  QStringList result;
  {
    auto dm2 = std::make_unique<Tform_Dm2>();
    app::registerCommands();
    auto form = std::make_unique<TForm_main>();
    ScriptedUi ui;
    AnswerLogIn(ui);
    form->showMaximized();
    WaitForStartup(form.get());
    ui.onWindow<TForm_storeyammeter>([&](TForm_storeyammeter* w) {
      settleLists();
      typeMeterRow(w);
      LeaveMark(folder, u("typed"));
      if (!WaitForMark(folder, u("press"), 30000)) result << u("没有等到存盘");
      LeaveMark(folder, u("pressing"));
      ClickAt(w->bitbtn_save);
      settle(10);
      result << (w->IsEditing() ? u("仍在编辑") : u("已存盘"));
      if (w->IsEditing()) ClickAt(w->bitbtn_cancel);
      w->close();
    });
    form->MainMenu1->findChild<QAction*>(QStringLiteral("N81"))->trigger();
    settle(10);
    result << ui.messageTexts();
    form->close();
    form.reset();
  }
  delete Dm1;
  Dm1 = nullptr;
  WriteSeatResult(folder, u("meter"), result);
}

// One meter row per building and month, on two seats: each types the first building's month in
// 楼宇电表分摊管理 and both press 存盘 while a third writer holds the lock, so each has looked for
// the month before either wrote. One row is stored; the seat that came second is told and keeps
// its row typed. The lock goes once both seats wait for it, as their lock layers tell.
TEST_F(OtherSeatMenuTest, TwoSeatsSavingOneBuildingsMonthStoreOneRow) {
  ScriptedUi ui;
  QStringList other;
  bool mineSaved = false;
  bool bothWaited = false;
  inWindow<TForm_storeyammeter>(ui, "N81", [&](TForm_storeyammeter* w) {
    typeMeterRow(w);
    auto seat = StartSeat(QStringLiteral("MeterSeatChild.*"), {{QString::fromLatin1(kMeterSeatFolder), folder()}});
    ASSERT_TRUE(WaitForMark(folder(), u("typed"), 60000)) << seat->readAll().toStdString();
    WriteLockHolder lock(QDir(folder()).filePath(u("kelo.db")));
    ASSERT_TRUE(lock.held());
    LeaveMark(folder(), u("press"));
    ASSERT_TRUE(WaitForMark(folder(), u("pressing"), 30000));
    // The other seat has looked for the month and waits to write.
    ASSERT_TRUE(WaitForMark(folder(), u("waiting"), 30000)) << seat->readAll().toStdString();
    const int waitsBefore = LockWaitsOn("/kelo.db");
    lock.releaseWhen([waitsBefore] { return LockWaitsOn("/kelo.db") > waitsBefore; }, 30000, &bothWaited);
    ClickAt(w->bitbtn_save);
    settle(10);
    mineSaved = !w->IsEditing();
    if (w->IsEditing()) ClickAt(w->bitbtn_cancel);
    other = SeatResult(*seat, folder(), u("meter"));
  });
  EXPECT_TRUE(bothWaited) << "this seat's 存盘 never waited for the lock";
  const QString duplicate = u("该楼宇的当月电表数重复,请重新输入!");
  const bool otherSaved = other.value(0) == u("已存盘");
  EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 楼宇电表分摊 where 小区代码='0001' and 楼宇代码='A'")),
            u("1"));
  EXPECT_NE(mineSaved, otherSaved) << "this seat: " << ui.messageTexts().join(u(" | ")).toStdString()
                                   << "; the other: " << other.join(u(" | ")).toStdString();
  if (mineSaved) EXPECT_TRUE(other.contains(duplicate)) << other.join(u(" | ")).toStdString();
  if (otherSaved) EXPECT_TRUE(ui.messageTexts().contains(duplicate)) << ui.messageTexts().join(u(" | ")).toStdString();
}

// Readings kept without an estate stand under a building line of their own (the office's A in
// both letter cases, and Z, which no building holds): deleted one by one through the window (the
// line and the reading clicked, 删除 clicked and confirmed), a line stays while a reading of it is
// left and goes with the last, the list then at the line in its place. A reading the other seat
// added to Z after the clerk clicked Z's first holds the line when that first goes, and is shown.
TEST_F(OtherSeatMenuTest, AMeterLineOfReadingsWithoutAnEstateGoesWithItsLastReading) {
  exec(u("insert into 楼宇电表分摊 (小区代码, 楼宇代码, 楼宇名称, 收费日期, 本月止码, 收费名称) values "
         "(null, 'A', '一栋', '2005-03-31 00:00:00', 100, '公共电费'), ('', 'a', '一栋', '2005-04-30 00:00:00', 200, '公共电费'), "
         "(null, 'Z', 'Z栋', '2005-03-31 00:00:00', 300, '公共电费')"));
  const QString estateLines = u("0001/一栋: 0001/二栋: 0002/东一栋:");
  const struct {
    const char* line;       // the line clicked, "estate/building name"
    const char* reading;    // its reading (本月止码) clicked and deleted
    const char* otherSeat;  // what the other seat writes between the clicks and 删除
    const char* lines;      // the lines before the estates' own, each "estate/building name:its readings"
    const char* at;         // the line the list then stands at
  } deletes[] = {
      {"/一栋", "100", "", "/一栋:200 /Z栋:300 ", "/一栋"},
      {"/一栋", "200", "", "/Z栋:300 ", "/Z栋"},
      {"/Z栋", "300",
       "insert into 楼宇电表分摊 (小区代码, 楼宇代码, 楼宇名称, 收费日期, 本月止码, 收费名称) values "
       "(null, 'Z', 'Z栋', '2005-04-30 00:00:00', 400, '公共电费')",
       "/Z栋:400 ", "/Z栋"},
      {"/Z栋", "400", "", "", "0001/一栋"},
  };
  ScriptedUi ui;
  inWindow<TForm_storeyammeter>(ui, "N81", [&](TForm_storeyammeter* w) {
    const auto lineOf = [w] {
      return w->q_storeyinfo->FieldByName(u("小区代码"))->AsString() + u("/") + w->q_storeyinfo->FieldByName(u("楼宇名称"))->AsString();
    };
    const LinesAndRows list{w->q_storeyinfo, w->DBGridEh2, lineOf, w->t_storeyammeter, w->DBGridEh1, u("本月止码")};
    for (const auto& d : deletes) {
      SCOPED_TRACE(d.reading);
      const auto otherSeat = [&] {
        if (*d.otherSeat) EXPECT_EQ(RunOtherSeat(folder(), {u(d.otherSeat)}), QStringList{u("1")});
      };
      ASSERT_NO_FATAL_FAILURE(list.deleteClicked(ui, u(d.line), u(d.reading), w->bitbtn_delete, otherSeat));
      settle(10);
      EXPECT_EQ(FirstValueIn(Dm1->ADO_system, u("select count(*) from 楼宇电表分摊 where 本月止码=") + u(d.reading)), u("0"));
      EXPECT_EQ(lineOf(), u(d.at));
      EXPECT_EQ(list.shown(), u(d.lines) + estateLines);
    }
  });
}
