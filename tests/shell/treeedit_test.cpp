// The tree editor of the coded type tables: levels of codes by pattern, the next code under a
// node, the tree built from the table, adding, renaming, deleting and choosing entries, and the
// callers' drop-down that copies the chosen entry into their row.
#include <gtest/gtest.h>
#include "platform/utf8.h"

#include <QApplication>
#include <QTreeWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "shell/TreeEditBase.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/data_module_test.h"
#include "tests/support/db_values.h"
#include "tests/shell/other_seat.h"

namespace {


class TreeEditTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases();
  }
  void TearDown() override {
    editor_.reset();
    CloseDatabases();
  }
  void fill(const QStringList& codes, const QString& table = u("楼层信息")) {
    for (const QString& code : codes)
      exec(u("insert into ") + table + u(" (代码, 名称) values ('") + code + u("', '名") + code + u("')"));
  }
  // "code=name;..." of the table in code order.
  QString rows(const QString& table = u("楼层信息")) {
    return FieldsIn(db(), u("select 代码, 名称 from ") + table + u(" order by 代码"), u("=")).join(u(";"));
  }
  TfrmTreeEditBase* open(const QString& pattern = u("3"), const QString& table = u("楼层信息")) {
    editor_ = std::make_unique<TfrmTreeEditBase>();
    editor_->TypeTable = table;
    editor_->CodeField = u("代码");
    editor_->NameField = u("名称");
    editor_->LevelPattern = pattern;
    editor_->RootCaption = u("楼层设置");
    editor_->InitTree();
    return editor_.get();
  }
  // The tree as "text(code)" lines, children indented by their level.
  static QString tree(TfrmTreeEditBase* e) {
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
      out << QString(depth, QLatin1Char(' ')) + item->text(0) + u("(") + TfrmTreeEditBase::NodeCode(item) + u(")");
      for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    walk(e->RootNode(), 0);
    return out.join(u("|"));
  }
  // Answers the next name dialog: types `name` and confirms, or cancels when `name` is null.
  static void answerName(ScriptedUi& ui, const QString& name, QString* shownCode = nullptr) {
    ui.onWindow<TfrmTypeEdit>([name, shownCode](TfrmTypeEdit* dialog) {
      EXPECT_EQ(dialog->windowTitle(), u("编辑"));
      EXPECT_FALSE(dialog->edtCode->isEnabled());
      if (shownCode) *shownCode = dialog->edtCode->Text();
      if (name.isNull()) {
        dialog->btnCancel->click();
        return;
      }
      dialog->edtName->SetText(name);
      dialog->btnOK->click();
    });
  }

  // The tree of 房型信息 showing 001 一房一厅 and 002 两房一厅, 002 selected; then another seat
  // deletes 两房一厅 and adds 商铺, which draws 002 again.
  TfrmTreeEditBase* openWithEntryReplaced() {
    exec(u("insert into 房型信息 (代码, 名称) values ('001', '一房一厅')"));
    exec(u("insert into 房型信息 (代码, 名称) values ('002', '两房一厅')"));
    TfrmTreeEditBase* e = open(u("3"), u("房型信息"));
    e->tvType->setCurrentItem(e->FindNode(u("002")));
    EXPECT_EQ(RunOtherSeat(work_->path(), {u("delete from 房型信息 where 代码='002'"),
                                           u("insert into 房型信息 (代码, 名称) values ('002', '商铺')")}),
              (QStringList{u("1"), u("1")}));
    return e;
  }

  std::unique_ptr<TfrmTreeEditBase> editor_;
};

}  // namespace

TEST(TreeEditCodes, LevelOfACodeUnderAPattern) {
  const struct {
    const char* pattern;
    const char* code;
    int level;
  } cases[] = {
      {"3", "001", 1},    {"3", "01", -1},     {"3", "0011", -1},  {"32", "00101", 2}, {"32", "0010", -1},
      {"222", "01", 1},   {"222", "0102", 2},  {"222", "010203", 3}, {"", "001", -1},  {"3", "", -1},
      {"123", "0", 1},    {"123", "000", 2},   {"123", "000000", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.code);
    EXPECT_EQ(TfrmTreeEditBase::CodeLevel(u(c.pattern), u(c.code)), c.level);
  }
}

TEST_F(TreeEditTest, NextCodeUnderANode) {
  const struct {
    const char* pattern;
    QStringList existing;
    const char* node;  // code of the node asked; "" the root
    const char* code;  // expected; "" none
    const char* message;
  } cases[] = {
      {"3", {}, "", "001", nullptr},
      {"3", {"001", "002", "005"}, "", "006", nullptr},  // maximum plus one, gaps stay
      {"3", {"001", "999"}, "", "", "该结点下的子结点数将超过最大数！不能再增加结点 "},
      {"3", {"001"}, "001", "", "分类级数已超过最大数！ "},
      {"32", {"001", "00101", "00103", "002", "00299"}, "001", "00104", nullptr},
      {"32", {"001", "002", "00299"}, "002", "", "该结点下的子结点数将超过最大数！不能再增加结点 "},
      {"32", {"001", "002"}, "002", "00201", nullptr},
      {"32", {"001", "00101"}, "00101", "", "分类级数已超过最大数！ "},
      // Entries another tool coded with letters take no number: the next follows the numeric ones.
      {"3", {"001", "A02"}, "", "002", nullptr},
      {"3", {"A02", "b01"}, "", "001", nullptr},
      {"3", {"999", "Z01"}, "", "", "该结点下的子结点数将超过最大数！不能再增加结点 "},
      {"32", {"001", "00101", "001A9", "0010x"}, "001", "00102", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " node " + c.node + " -> " + c.code);
    exec(u("delete from 楼层信息"));
    fill(c.existing);
    ScriptedUi ui;
    TfrmTreeEditBase* e = open(u(c.pattern));
    QTreeWidgetItem* node = e->FindNode(u(c.node));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(e->NewChildCode(node), u(c.code));
    if (c.message) {
      ASSERT_EQ(ui.messages().size(), 1);
      EXPECT_EQ(ui.lastMessage().text, u(c.message));
      EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Information);
      EXPECT_EQ(ui.lastMessage().caption, u("提示"));
    } else {
      EXPECT_TRUE(ui.messages().isEmpty());
    }
  }
}

TEST_F(TreeEditTest, TreeShowsRowsByLevelAndLeavesOutCodesOfNoLevel) {
  fill({"002", "001", "00102", "00101", "01", "0010", "003"});
  TfrmTreeEditBase* e = open(u("32"));
  EXPECT_EQ(tree(e), u("楼层设置()| 名001(001)|  名00101(00101)|  名00102(00102)| 名002(002)| 名003(003)"));
  EXPECT_TRUE(e->RootNode()->isExpanded());
  EXPECT_EQ(e->FindNode(u("01")), nullptr);
  e->show();
  EXPECT_EQ(e->windowTitle(), u("楼层设置"));
}

TEST_F(TreeEditTest, AddAsksTheNameAndStoresOnlyConfirmedNames) {
  TfrmTreeEditBase* e = open();
  EXPECT_EQ(tree(e), u("楼层设置()"));
  ScriptedUi ui;
  e->tvType->setCurrentItem(e->RootNode());
  QString shown;
  answerName(ui, u("一楼"), &shown);
  e->btnAddNew->click();
  EXPECT_EQ(shown, u("001"));
  EXPECT_EQ(rows(), u("001=一楼"));

  // Cancelled, or confirmed empty: nothing stored, no node.
  answerName(ui, QString());
  e->btnAddNew->click();
  answerName(ui, u(""));
  e->btnAddNew->click();
  EXPECT_EQ(rows(), u("001=一楼"));

  answerName(ui, u("二楼"), &shown);
  e->btnAddNew->click();
  EXPECT_EQ(shown, u("002"));
  EXPECT_EQ(rows(), u("001=一楼;002=二楼"));
  EXPECT_EQ(tree(e), u("楼层设置()| 二楼(002)| 一楼(001)"));

  // An entry under an entry is refused with the one-level pattern.
  e->tvType->setCurrentItem(e->FindNode(u("001")));
  e->btnAddNew->click();
  EXPECT_EQ(ui.lastMessage().text, u("分类级数已超过最大数！ "));
  EXPECT_EQ(rows(), u("001=一楼;002=二楼"));
  EXPECT_EQ(ui.modalWindows().size(), 4);
}

TEST_F(TreeEditTest, RenameCancelledThenDeleteStoresOnlyTheDeletion) {
  fill({"001", "002", "003"});
  TfrmTreeEditBase* e = open();
  ScriptedUi ui;
  e->tvType->setCurrentItem(e->FindNode(u("002")));
  answerName(ui, QString());
  e->btnEdit->click();
  e->tvType->setCurrentItem(e->FindNode(u("003")));
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
  EXPECT_EQ(ui.lastMessage().caption, u("提示"));
  EXPECT_EQ(ui.lastMessage().defaultButton, int(mrYes));
  EXPECT_EQ(rows(), u("001=名001;002=名002"));
  EXPECT_EQ(e->FindNode(u("003")), nullptr);

  // A confirmed rename changes the row and the node.
  e->tvType->setCurrentItem(e->FindNode(u("001")));
  answerName(ui, u("地下室"));
  e->btnEdit->click();
  EXPECT_EQ(rows(), u("001=地下室;002=名002"));
  EXPECT_EQ(e->FindNode(u("001"))->text(0), u("地下室"));

  // No keeps the entry; the root is never deleted or renamed.
  e->tvType->setCurrentItem(e->FindNode(u("002")));
  ui.answerMessage(mrNo);
  e->btnDel->click();
  e->tvType->setCurrentItem(e->RootNode());
  e->btnDel->click();
  e->btnEdit->click();
  EXPECT_EQ(rows(), u("001=地下室;002=名002"));
}

TEST_F(TreeEditTest, NodeWithChildrenIsNotDeleted) {
  fill({"001", "00101"});
  TfrmTreeEditBase* e = open(u("32"));
  ScriptedUi ui;
  e->tvType->setCurrentItem(e->FindNode(u("001")));
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("该结点包含下级子结点,不能删除！ "));
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Information);
  EXPECT_EQ(rows(), u("001=名001;00101=名00101"));
}

// The tree may be minutes old when an entry is added or deleted: the code written is drawn
// when it is written, an entry another seat deleted gets no child, and an entry another seat
// gave a child is not deleted. Each time the tree is read again.
TEST_F(TreeEditTest, AddAndDeleteDecideOnWhatTheTableHoldsWhenTheyWrite) {
  fill({"001", "002"});
  TfrmTreeEditBase* e = open(u("32"));
  ScriptedUi ui;

  // Another seat adds 003 while the name is typed: this entry gets 004, and the tree shows both.
  e->tvType->setCurrentItem(e->RootNode());
  QString shown;
  ui.onWindow<TfrmTypeEdit>([&](TfrmTypeEdit* dialog) {
    shown = dialog->edtCode->Text();
    exec(u("insert into 楼层信息 (代码, 名称) values ('003', '他人')"));
    dialog->edtName->SetText(u("三楼"));
    dialog->btnOK->click();
  });
  e->btnAddNew->click();
  EXPECT_EQ(shown, u("003"));
  EXPECT_EQ(rows(), u("001=名001;002=名002;003=他人;004=三楼"));
  EXPECT_EQ(e->tvType->currentItem(), e->RootNode());
  ASSERT_NE(e->FindNode(u("003")), nullptr);
  EXPECT_EQ(e->FindNode(u("003"))->text(0), u("他人"));
  ASSERT_NE(e->FindNode(u("004")), nullptr);
  EXPECT_EQ(e->FindNode(u("004"))->text(0), u("三楼"));

  // Another seat gives 001 a child: 001 is not deleted, and the tree shows the child.
  exec(u("insert into 楼层信息 (代码, 名称) values ('00101', '夹层')"));
  e->tvType->setCurrentItem(e->FindNode(u("001")));
  ASSERT_EQ(e->tvType->currentItem()->childCount(), 0);
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("该结点包含下级子结点,不能删除！ "));
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 代码 like '001%'")), 2);
  ASSERT_NE(e->FindNode(u("00101")), nullptr);

  // Another seat deletes 002: nothing is added under it.
  exec(u("delete from 楼层信息 where 代码='002'"));
  e->tvType->setCurrentItem(e->FindNode(u("002")));
  answerName(ui, u("二楼夹层"));
  e->btnAddNew->click();
  EXPECT_EQ(ui.lastMessage().text, u("代码 002 名002 已被其他电脑删除，不能在其下增加！请重新打开后再试。"));
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 代码 like '002%'")), 0);
  EXPECT_EQ(e->FindNode(u("002")), nullptr);
}

TEST_F(TreeEditTest, ChoosingGivesCodeAndNameAndTheRootGivesNothing) {
  fill({"001", "002"});
  const struct {
    const char* node;
    const char* button;  // btnOK, btnClose or "dbl"
    const char* code;
    const char* name;
  } cases[] = {{"002", "btnOK", "002", "名002"},
               {"001", "dbl", "001", "名001"},
               {"", "btnOK", "", ""},
               {"001", "btnClose", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.node) + " " + c.button);
    TfrmTreeEditBase* e = open();
    e->SelectedCode = u("x");
    e->SelectedName = u("x");
    e->tvType->setCurrentItem(e->FindNode(u(c.node)));
    if (QString::fromLatin1(c.button) == QLatin1String("dbl")) e->tvTypeDblClick();
    else e->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    EXPECT_EQ(e->SelectedCode, u(c.code));
    EXPECT_EQ(e->SelectedName, u(c.name));
  }
}

TEST_F(TreeEditTest, CallersDropDownWritesTheChosenEntryOnlyWhileEditing) {
  fill({"001", "002"}, u("客户类型"));
  exec(u("insert into 房屋租赁表 (房屋代码, 客户名称, 客户类型代码, 客户类型名称, 迁入日期) "
         "values ('A1', '张三', '009', '旧类型', '2005-01-01 00:00:00')"));
  TADOQuery lease;
  lease.SetConnection(Dm1->ADO_system);
  lease.SQL.Add(u("select * from 房屋租赁表"));
  lease.Open();
  ScriptedUi ui;

  // Browsing: nothing opens.
  EXPECT_FALSE(ChooseTypeEntry(nullptr, TypeTableKind::CustomerType, false, &lease));
  EXPECT_TRUE(ui.modalWindows().isEmpty());

  // The root chosen: the row keeps its type.
  ui.onWindow<TfrmTreeEditBase>([](TfrmTreeEditBase* e) {
    EXPECT_EQ(e->TypeTable, u("客户类型"));
    EXPECT_EQ(e->LevelPattern, u("3"));
    EXPECT_EQ(e->RootNode()->text(0), u("客户类型设置"));
    e->tvType->setCurrentItem(e->RootNode());
    e->btnOK->click();
  });
  EXPECT_FALSE(ChooseTypeEntry(nullptr, TypeTableKind::CustomerType, true, &lease));
  EXPECT_EQ(lease.FieldByName(u("客户类型代码"))->AsString(), u("009"));

  ui.onModal([](QDialog* d) {
    auto* e = qobject_cast<TfrmTreeEditBase*>(d);
    e->tvType->setCurrentItem(e->FindNode(u("002")));
    e->btnOK->click();
  });
  EXPECT_TRUE(ChooseTypeEntry(nullptr, TypeTableKind::CustomerType, true, &lease));
  EXPECT_EQ(lease.State(), dsEdit);
  EXPECT_EQ(lease.FieldByName(u("客户类型代码"))->AsString(), u("002"));
  EXPECT_EQ(lease.FieldByName(u("客户类型名称"))->AsString(), u("名002"));

  // The house window's three type fields: each opens its own table under its caption and
  // fills its own pair of fields.
  fill({"001"}, u("楼层信息"));
  fill({"001", "002"}, u("房型信息"));
  fill({"001", "002", "003"}, u("产权状况"));
  exec(u("insert into 房屋资料 (房屋代码) values ('B1')"));
  TADOQuery house;
  house.SetConnection(Dm1->ADO_system);
  house.SQL.Add(u("select * from 房屋资料"));
  house.Open();
  const struct {
    TypeTableKind kind;
    const char* caption;
    const char* chosen;
    const char* code;
    const char* name;
  } calls[] = {{TypeTableKind::Floor, "楼层设置", "001", "楼层代码", "楼层"},
               {TypeTableKind::HouseType, "房型设置", "002", "房型代码", "房型"},
               {TypeTableKind::Ownership, "产权状况设置", "003", "产权状况代码", "产权状况"}};
  for (const auto& c : calls) {
    SCOPED_TRACE(c.caption);
    ui.onModal([&c](QDialog* d) {
      auto* e = qobject_cast<TfrmTreeEditBase*>(d);
      EXPECT_EQ(e->windowTitle(), u(c.caption));
      e->tvType->setCurrentItem(e->FindNode(u(c.chosen)));
      e->btnOK->click();
    });
    EXPECT_TRUE(ChooseTypeEntry(nullptr, c.kind, true, &house));
    EXPECT_EQ(house.FieldByName(u(c.code))->AsString(), u(c.chosen));
    EXPECT_EQ(house.FieldByName(u(c.name))->AsString(), u("名") + u(c.chosen));
  }
  house.Post();
  EXPECT_EQ(house.FieldByName(u("楼层"))->AsString(), u("名001"));
}

// Entries another tool kept with blanks around their codes, in each of the five type tables: an
// entry kept so alone gives the caller's row its code as kept (so the row names that entry); one
// beside an entry reading the same without the blanks is refused, naming both, and the row is
// left as it was; the entry kept without blanks is taken as it is.
TEST_F(TreeEditTest, AnEntryKeptWithBlanksIsTheEntryChosenOrRefusedBesideItsTwin) {
  // Another tool, without the file's form checks, kept the codes.
  TakeOffFormChecks(db());
  const struct {
    TypeTableKind kind;
    const char* table;
    const char* rows;  // the caller's table
  } kinds[] = {{TypeTableKind::Floor, "楼层信息", "房屋资料"},
               {TypeTableKind::HouseType, "房型信息", "房屋资料"},
               {TypeTableKind::Ownership, "产权状况", "房屋资料"},
               {TypeTableKind::CustomerType, "客户类型", "房屋租赁表"},
               {TypeTableKind::DepositCategory, "押金类别", "押金明细表"}};
  const struct {
    const char* name;
    const char* code;  // what the row keeps; null: refused
  } choices[] = {{"甲", "001 "}, {"乙", nullptr}, {"丙", "002"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.table);
    exec(u("insert into %1 (代码, 名称) values ('001 ', '甲'), ('\t002', '乙'), ('002', '丙')").arg(u(k.table)));
    const TypeTableCall& call = TypeTableCallOf(k.kind);
    TADOQuery row;
    row.SetConnection(db());
    row.SQL.Add(u("select * from ") + u(k.rows) + u(" where 0"));
    row.Open();
    row.Append();
    row.FieldByName(u(call.codeTarget))->SetAsString(u("009"));
    for (const auto& c : choices) {
      SCOPED_TRACE(c.name);
      ScriptedUi ui;
      ui.onWindow<TfrmTreeEditBase>([&c](TfrmTreeEditBase* e) {
        const QList<QTreeWidgetItem*> found = e->tvType->findItems(u(c.name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        e->tvType->setCurrentItem(found[0]);
        e->btnOK->click();
      });
      const bool changed = ChooseTypeEntry(nullptr, k.kind, true, &row);
      if (c.code) {
        EXPECT_TRUE(changed);
        EXPECT_EQ(row.FieldByName(u(call.codeTarget))->AsString(), u(c.code));
        EXPECT_EQ(row.FieldByName(u(call.nameTarget))->AsString(), u(c.name));
        continue;
      }
      EXPECT_FALSE(changed);
      EXPECT_EQ(ui.lastMessage().text, u("%1中的代码“\t002”前后有空格（是别的程序写入的），去掉空格后与另一条记录的“002”相同，"
                                         "保存后分不清是哪一个，不能保存！请系统管理员先改正其中一个代码。")
                                           .arg(u(k.table)));
      EXPECT_EQ(row.FieldByName(u(call.codeTarget))->AsString(), u("001 ")) << "left as it was";
    }
    row.Cancel();
  }
}

TEST_F(TreeEditTest, RefusedWriteLeavesTreeAndTableAsTheyWere) {
  fill({"001"});
  exec(u("create trigger refuse_floor before insert on 楼层信息 begin select raise(abort, '楼层信息只读'); end"));
  TfrmTreeEditBase* e = open();
  ScriptedUi ui;
  e->tvType->setCurrentItem(e->RootNode());
  answerName(ui, u("二楼"));
  e->btnAddNew->click();
  EXPECT_TRUE(ui.lastMessage().text.contains(u("楼层信息只读")));
  EXPECT_EQ(tree(e), u("楼层设置()| 名001(001)"));
  EXPECT_EQ(e->qryTmp->PendingUpdateCount(), 0);
  // The next action starts clean: a rename goes out alone.
  exec(u("drop trigger refuse_floor"));
  e->tvType->setCurrentItem(e->FindNode(u("001")));
  answerName(ui, u("一楼"));
  e->btnEdit->click();
  EXPECT_EQ(rows(), u("001=一楼"));
}

// The tree deletes the entry it shows, by the row it read and the name it showed. Another seat
// deletes 002 两房一厅 and adds 商铺, which draws 002 again: this seat's 删除 of 两房一厅 is refused
// in Chinese, 商铺 stays, and the tree shows what the table holds now.
TEST_F(TreeEditTest, DeleteTakesOnlyTheRowTheTreeShows) {
  TfrmTreeEditBase* e = openWithEntryReplaced();
  ScriptedUi ui;
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("代码 002 两房一厅 已被其他电脑修改或删除，没有删除！类别已重新读取，请核对后再试。"));
  EXPECT_EQ(rows(u("房型信息")), u("001=一房一厅;002=商铺"));
  ASSERT_NE(e->FindNode(u("002")), nullptr);
  EXPECT_EQ(e->FindNode(u("002"))->text(0), u("商铺"));

  // The entry as the tree shows it now is deleted.
  e->tvType->setCurrentItem(e->FindNode(u("002")));
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(rows(u("房型信息")), u("001=一房一厅"));
  EXPECT_EQ(e->FindNode(u("002")), nullptr);
}

// An entry another seat changed meanwhile is told as changed before its children are: the
// tree shows 001 一楼 (with or without 00101 夹层 below it); the other seat renames it, replaces
// it, or adds a child under it as well. 删除 says the entry changed, deletes nothing and the tree
// shows the table as it is now.
TEST_F(TreeEditTest, DeletingAnEntryAnotherSeatChangedTellsTheChangeBeforeItsChildren) {
  const struct {
    const char* what;
    bool childShown;  // the tree shows 00101 夹层 under 001
    QStringList otherSeat;
    const char* after;  // the table afterwards
    const char* shownName;  // 001's name in the reloaded tree
  } cases[] = {
      {"renamed, child shown", true, {u("update 楼层信息 set 名称='地面层' where 代码='001'")}, "001=地面层;00101=夹层", "地面层"},
      {"replaced, child shown", true,
       {u("delete from 楼层信息 where 代码='001'"), u("insert into 楼层信息 (代码, 名称) values ('001', '底商')")},
       "001=底商;00101=夹层", "底商"},
      {"renamed, child added meanwhile", false,
       {u("update 楼层信息 set 名称='地面层' where 代码='001'"), u("insert into 楼层信息 (代码, 名称) values ('00101', '夹层')")},
       "001=地面层;00101=夹层", "地面层"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u("delete from 楼层信息"));
    exec(u("insert into 楼层信息 (代码, 名称) values ('001', '一楼')"));
    if (c.childShown) exec(u("insert into 楼层信息 (代码, 名称) values ('00101', '夹层')"));
    TfrmTreeEditBase* e = open(u("32"));
    ASSERT_NE(e->FindNode(u("001")), nullptr);
    e->tvType->setCurrentItem(e->FindNode(u("001")));
    QStringList done;
    for (int i = 0; i < c.otherSeat.size(); ++i) done << u("1");
    ASSERT_EQ(RunOtherSeat(work_->path(), c.otherSeat), done);
    ScriptedUi ui;
    if (!c.childShown) ui.answerMessage(mrYes);  // an entry shown with children is not asked about
    e->btnDel->click();
    EXPECT_EQ(ui.lastMessage().text, u("代码 001 一楼 已被其他电脑修改或删除，没有删除！类别已重新读取，请核对后再试。"));
    EXPECT_EQ(rows(), u(c.after));
    ASSERT_NE(e->FindNode(u("001")), nullptr);
    EXPECT_EQ(e->FindNode(u("001"))->text(0), u(c.shownName));
    EXPECT_NE(e->FindNode(u("00101")), nullptr);
  }
}

// 新增 under an entry another seat renamed or replaced meanwhile (its code kept): the child is
// not written under the entry that now holds the code; the clerk is told, and the tree shows
// the table as it is now.
TEST_F(TreeEditTest, AddingUnderAnEntryAnotherSeatChangedIsRefused) {
  const struct {
    const char* what;
    QStringList otherSeat;
    const char* after;
  } cases[] = {
      {"renamed", {u("update 楼层信息 set 名称='地面层' where 代码='001'")}, "001=地面层"},
      {"replaced", {u("delete from 楼层信息 where 代码='001'"), u("insert into 楼层信息 (代码, 名称) values ('001', '底商')")}, "001=底商"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u("delete from 楼层信息"));
    exec(u("insert into 楼层信息 (代码, 名称) values ('001', '一楼')"));
    TfrmTreeEditBase* e = open(u("32"));
    e->tvType->setCurrentItem(e->FindNode(u("001")));
    QStringList done;
    for (int i = 0; i < c.otherSeat.size(); ++i) done << u("1");
    ASSERT_EQ(RunOtherSeat(work_->path(), c.otherSeat), done);
    ScriptedUi ui;
    answerName(ui, u("夹层"));
    e->btnAddNew->click();
    EXPECT_EQ(ui.lastMessage().text, u("代码 001 一楼 已被其他电脑修改，不能在其下增加！类别已重新读取，请核对后再试。"));
    EXPECT_EQ(rows(), u(c.after));
    EXPECT_EQ(e->FindNode(u("00101")), nullptr);
  }
}

// 确定 gives back the entry the tree shows only while the table still holds it: another seat
// deleted 002 两房一厅 and drew 002 again for 商铺. Choosing 两房一厅 is refused in Chinese, nothing
// is given back, the tree stays open and shows 商铺, which is then chosen.
TEST_F(TreeEditTest, ChoosingTakesOnlyTheEntryTheTreeShows) {
  TfrmTreeEditBase* e = openWithEntryReplaced();
  ScriptedUi ui;
  e->btnOK->click();
  EXPECT_EQ(ui.lastMessage().text, u("代码 002 两房一厅 已被其他电脑修改或删除！类别已重新读取，请重新选择。"));
  EXPECT_EQ(e->result(), int(QDialog::Rejected));
  EXPECT_TRUE(e->SelectedCode.isEmpty());
  ASSERT_NE(e->FindNode(u("002")), nullptr);
  EXPECT_EQ(e->FindNode(u("002"))->text(0), u("商铺"));

  e->tvType->setCurrentItem(e->FindNode(u("002")));
  e->tvTypeDblClick();
  EXPECT_EQ(e->result(), int(QDialog::Accepted));
  EXPECT_EQ(e->SelectedCode, u("002"));
  EXPECT_EQ(e->SelectedName, u("商铺"));
}

// An older table holding a code twice (the upgrade asks the administrator to clear one): each
// entry is renamed and deleted alone, and the children under the code keep their parent.
TEST_F(TreeEditTest, OneOfTwoEntriesSharingACodeIsRenamedAndDeletedAlone) {
  exec(u("drop index if exists 楼层信息_代码"));
  exec(u("insert into 楼层信息 (代码, 名称) values ('001', '甲')"));
  exec(u("insert into 楼层信息 (代码, 名称) values ('001', '乙')"));
  exec(u("insert into 楼层信息 (代码, 名称) values ('00101', '夹层')"));
  TfrmTreeEditBase* e = open(u("32"));
  ScriptedUi ui;
  auto nodeNamed = [e](const QString& name) -> QTreeWidgetItem* {
    QTreeWidgetItem* root = e->RootNode();
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->text(0) == name) return root->child(i);
    return nullptr;
  };
  ASSERT_NE(nodeNamed(u("甲")), nullptr);
  ASSERT_NE(nodeNamed(u("乙")), nullptr);

  // 修改 of 甲 renames 甲 only.
  QTreeWidgetItem* first = nodeNamed(u("甲"))->childCount() == 0 ? nodeNamed(u("甲")) : nodeNamed(u("乙"));
  const QString firstName = first->text(0);
  const QString otherName = firstName == u("甲") ? u("乙") : u("甲");
  e->tvType->setCurrentItem(first);
  answerName(ui, u("丙"));
  e->btnEdit->click();
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 代码='001' and 名称='丙'")), 1);
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 代码='001' and 名称='") + otherName + u("'")), 1);

  // 删除 of the entry without children deletes it alone; the other keeps the child.
  e->tvType->setCurrentItem(nodeNamed(u("丙")));
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(rows(), u("001=") + otherName + u(";00101=夹层"));
}

// Entries an older table or a hand edit left as this program never writes them: one without a
// name, one whose code has spaces around it. Each node deletes its own row like any other.
TEST_F(TreeEditTest, EntriesWithoutANameOrWithSpacedCodesAreDeleted) {
  exec(u("insert into 楼层信息 (代码, 名称) values ('001', '一楼')"));
  exec(u("insert into 楼层信息 (代码, 名称) values ('002', null)"));
  WriteAsAnotherTool(db(), u("insert into 楼层信息 (代码, 名称) values (' 003 ', '三楼')"));
  TfrmTreeEditBase* e = open();
  ScriptedUi ui;
  for (const QString& code : {u("002"), u("003")}) {
    SCOPED_TRACE(code.toStdString());
    ASSERT_NE(e->FindNode(code), nullptr);
    e->tvType->setCurrentItem(e->FindNode(code));
    ui.answerMessage(mrYes);
    e->btnDel->click();
    EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
    EXPECT_EQ(e->FindNode(code), nullptr);
  }
  EXPECT_EQ(rows(), u("001=一楼"));
}

// Two entries alike in code and name (an older table, before its code was held unique): each
// node deletes and renames its own row only, the other entry stays as it was.
TEST_F(TreeEditTest, TwoEntriesAlikeInCodeAndNameAreTakenOneByOne) {
  exec(u("drop index if exists 楼层信息_代码"));
  exec(u("insert into 楼层信息 (代码, 名称) values ('001', '甲')"));
  exec(u("insert into 楼层信息 (代码, 名称) values ('001', '甲')"));
  TfrmTreeEditBase* e = open();
  ScriptedUi ui;
  ASSERT_EQ(e->RootNode()->childCount(), 2);

  e->tvType->setCurrentItem(e->RootNode()->child(1));
  answerName(ui, u("乙"));
  e->btnEdit->click();
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 名称='甲'")), 1);
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 名称='乙'")), 1);

  QTreeWidgetItem* root = e->RootNode();
  QTreeWidgetItem* twin = root->child(0)->text(0) == u("甲") ? root->child(0) : root->child(1);
  e->tvType->setCurrentItem(twin);
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(rows(), u("001=乙"));
  ASSERT_EQ(e->RootNode()->childCount(), 1);
  EXPECT_EQ(e->RootNode()->child(0)->text(0), u("乙"));
}

// Codes an older office stored with a blank before or after them, in every coded table the
// callers open the tree on: each guard finds the entry by the code the tree shows. A new
// entry draws the code after the spaced one, a spaced leaf is deleted (not refused as having
// children), a spaced parent takes a child and keeps it, and its child stops its deletion.
TEST_F(TreeEditTest, CodesWithBlanksAroundAreTakenAsTheTreeShowsThem) {
  const TypeTableKind kinds[] = {TypeTableKind::Floor, TypeTableKind::HouseType, TypeTableKind::Ownership,
                                 TypeTableKind::CustomerType, TypeTableKind::DepositCategory};
  const char* const spaced[] = {"002 ", " 002"};
  for (TypeTableKind kind : kinds) {
    const QString table = u(TypeTableCallOf(kind).table);
    for (const char* code : spaced) {
      SCOPED_TRACE((table + u(" '") + u(code) + u("'")).toStdString());
      exec(u("delete from ") + table);
      exec(u("insert into ") + table + u(" (代码, 名称) values ('001', '名1')"));
      WriteAsAnotherTool(db(), u("insert into ") + table + u(" (代码, 名称) values ('") + u(code) + u("', '名2')"));
      TfrmTreeEditBase* e = open(u("3"), table);
      EXPECT_EQ(tree(e), u("楼层设置()| 名1(001)| 名2(002)"));
      ScriptedUi ui;

      // 新增 at the root draws the code after the spaced one, never the spaced one again.
      QString shown;
      e->tvType->setCurrentItem(e->RootNode());
      answerName(ui, u("名3"), &shown);
      e->btnAddNew->click();
      EXPECT_EQ(shown, u("003"));
      EXPECT_EQ(count(u("select count(*) from ") + table + u(" where trim(代码)='003' and 名称='名3'")), 1);
      EXPECT_EQ(count(u("select count(*) from ") + table + u(" where trim(代码)='002'")), 1);

      // 修改 renames the spaced entry; 删除 deletes it.
      ASSERT_NE(e->FindNode(u("002")), nullptr);
      e->tvType->setCurrentItem(e->FindNode(u("002")));
      answerName(ui, u("名4"));
      e->btnEdit->click();
      EXPECT_EQ(count(u("select count(*) from ") + table + u(" where 名称='名4'")), 1);
      e->tvType->setCurrentItem(e->FindNode(u("002")));
      ui.answerMessage(mrYes);
      e->btnDel->click();
      EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
      EXPECT_EQ(e->FindNode(u("002")), nullptr);
      EXPECT_EQ(rows(table), u("001=名1;003=名3"));

      // Two levels: a child under the spaced parent, and the parent kept while it has one.
      exec(u("delete from ") + table);
      WriteAsAnotherTool(db(), u("insert into ") + table + u(" (代码, 名称) values ('") + u(code) + u("', '名2')"));
      e = open(u("32"), table);
      ASSERT_NE(e->FindNode(u("002")), nullptr);
      e->tvType->setCurrentItem(e->FindNode(u("002")));
      answerName(ui, u("名21"), &shown);
      e->btnAddNew->click();
      EXPECT_EQ(shown, u("00201"));
      EXPECT_EQ(tree(e), u("楼层设置()| 名2(002)|  名21(00201)"));
      WriteAsAnotherTool(db(), u("update ") + table + u(" set 代码='") + u(code).replace(u("002"), u("00201")) + u("' where 代码='00201'"));
      e = open(u("32"), table);
      EXPECT_EQ(tree(e), u("楼层设置()| 名2(002)|  名21(00201)"));
      e->tvType->setCurrentItem(e->FindNode(u("002")));
      e->btnDel->click();
      EXPECT_EQ(ui.lastMessage().text, u("该结点包含下级子结点,不能删除！ "));
      // The tree read before the child was added: the child is found when the delete writes.
      exec(u("delete from ") + table + u(" where trim(代码)='00201'"));
      e = open(u("32"), table);
      WriteAsAnotherTool(db(), u("insert into ") + table + u(" (代码, 名称) values ('") + u(code).replace(u("002"), u("00201")) +
           u("', '名21')"));
      e->tvType->setCurrentItem(e->FindNode(u("002")));
      ui.answerMessage(mrYes);
      e->btnDel->click();
      EXPECT_EQ(ui.lastMessage().text, u("该结点包含下级子结点,不能删除！ "));
      EXPECT_EQ(count(u("select count(*) from ") + table), 2);
    }
  }
}

// Codes an older office stored with other blanks around them (tabs, line ends, the full-width
// blank of an input method, the no-break space): the tree shows them trimmed, and every guard
// finds the entry by that code. A leaf is deleted, not refused as having children; the next
// code drawn is after it; a child is added under it, not refused as deleted by another seat.
TEST_F(TreeEditTest, CodesWithTabsAndFullWidthBlanksAreTakenAsTheTreeShowsThem) {
  const QString spaced[] = {u("002\t"), u("\t002"), u("002\u3000"), u("\u3000002"), u("002\r\n"), u("\u00a0002")};
  for (const QString& code : spaced) {
    SCOPED_TRACE(QString(code).replace(u("\t"), u("\\t")).toStdString());
    exec(u("delete from 楼层信息"));
    exec(u("insert into 楼层信息 (代码, 名称) values ('001', '名1')"));
    WriteAsAnotherTool(db(), [&] { db()->Execute(u("insert into 楼层信息 (代码, 名称) values (?, '名2')"), {Variant(code)}); });
    TfrmTreeEditBase* e = open(u("32"));
    EXPECT_EQ(tree(e), u("楼层设置()| 名1(001)| 名2(002)"));
    ScriptedUi ui;

    QString shown;
    e->tvType->setCurrentItem(e->RootNode());
    answerName(ui, u("名3"), &shown);
    e->btnAddNew->click();
    EXPECT_EQ(shown, u("003"));
    EXPECT_EQ(count(u("select count(*) from 楼层信息 where 代码='003' and 名称='名3'")), 1);

    ASSERT_NE(e->FindNode(u("002")), nullptr);
    e->tvType->setCurrentItem(e->FindNode(u("002")));
    answerName(ui, u("名21"), &shown);
    e->btnAddNew->click();
    EXPECT_EQ(shown, u("00201"));
    EXPECT_EQ(tree(e), u("楼层设置()| 名1(001)| 名2(002)|  名21(00201)| 名3(003)"));

    // The child deleted elsewhere, the spaced leaf is deleted as the tree shows it.
    exec(u("delete from 楼层信息 where 代码='00201'"));
    e = open(u("32"));
    e->tvType->setCurrentItem(e->FindNode(u("002")));
    ui.answerMessage(mrYes);
    e->btnDel->click();
    EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
    EXPECT_EQ(e->FindNode(u("002")), nullptr);
    EXPECT_EQ(rows(), u("001=名1;003=名3"));
  }
}

// Codes that differ from their children only in letter case (the table's codes are compared
// without case): the child is shown under its parent, the parent is not deleted while it has
// it, and an entry whose code another entry holds in other letters keeps the children.
TEST_F(TreeEditTest, CodesDifferingInLetterCaseAreOneCode) {
  const struct {
    const char* parent;
    const char* child;
  } cases[] = {{"a01", "A01001"}, {"A01", "a01001"}, {"a01 ", "A01001"}, {" A01", "a01001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.parent + "' '" + c.child + "'");
    exec(u("delete from 楼层信息"));
    WriteAsAnotherTool(db(), u("insert into 楼层信息 (代码, 名称) values ('%1', '父'), ('%2', '子')").arg(u(c.parent), u(c.child)));
    TfrmTreeEditBase* e = open(u("33"));
    const QString parent = u(c.parent).trimmed();
    EXPECT_EQ(tree(e), u("楼层设置()| 父(%1)|  子(%2)").arg(parent, u(c.child)));
    ScriptedUi ui;
    ASSERT_NE(e->FindNode(parent), nullptr);
    e->tvType->setCurrentItem(e->FindNode(parent));
    e->btnDel->click();
    EXPECT_EQ(ui.lastMessage().text, u("该结点包含下级子结点,不能删除！ "));
    EXPECT_EQ(count(u("select count(*) from 楼层信息")), 2);
  }

  // "A01" and "a01 " both stored: the one the tree shows without the child is deleted, and the
  // child stays under the other.
  exec(u("delete from 楼层信息"));
  WriteAsAnotherTool(db(), u("insert into 楼层信息 (代码, 名称) values ('A01', '甲'), ('a01 ', '乙'), ('a01001', '子')"));
  TfrmTreeEditBase* e = open(u("33"));
  ASSERT_EQ(e->RootNode()->childCount(), 2);
  QTreeWidgetItem* childless = e->RootNode()->child(0)->childCount() == 0 ? e->RootNode()->child(0) : e->RootNode()->child(1);
  ASSERT_EQ(childless->childCount(), 0);
  const QString gone = childless->text(0), kept = gone == u("甲") ? u("乙") : u("甲");
  e->tvType->setCurrentItem(childless);
  ScriptedUi ui;
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 名称='%1'").arg(gone)), 0);
  EXPECT_EQ(tree(e), u("楼层设置()| %1(%2)|  子(a01001)").arg(kept, kept == u("甲") ? u("A01") : u("a01")));
}

// Codes another tool wrote with a nought byte inside, left as stored by the start: each is its
// own code ('A\01' and 'A\02' are two, where the table's NOCASE, LIKE and len stop reading at
// the byte), its children are its own, and no child is written under it (the code would hold the byte).
TEST_F(TreeEditTest, CodesHoldingANoughtByteAreTheirOwnCodes) {
  exec(u("drop index if exists 楼层信息_代码"));
  WriteAsAnotherTool(db(), u("insert into 楼层信息 (代码, 名称) values ('A'||char(0)||'1', '甲'), ('A'||char(0)||'2', '乙'), "
                             "('A'||char(0)||'1001', '子')"));
  const QChar nul(0);
  const QString one = u("A") + nul + u("1"), two = u("A") + nul + u("2");
  TfrmTreeEditBase* e = open(u("33"));
  ScriptedUi ui;
  ASSERT_NE(e->FindNode(one), nullptr);
  ASSERT_EQ(e->FindNode(one)->childCount(), 1);
  e->tvType->setCurrentItem(e->FindNode(one));
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("该结点包含下级子结点,不能删除！ "));
  EXPECT_EQ(count(u("select count(*) from 楼层信息")), 3);

  // The code is refused for its byte, not as an entry another seat deleted.
  e->tvType->setCurrentItem(e->FindNode(two));
  answerName(ui, u("夹层"));
  e->btnAddNew->click();
  EXPECT_TRUE(ui.lastMessage().text.contains(u("空字符（NUL）"))) << ui.lastMessage().text.toStdString();
  EXPECT_EQ(count(u("select count(*) from 楼层信息")), 3);

  // A second entry of the code holds the child: the first goes, the other entry of the
  // byte ('A\02') never counting as one of them.
  WriteAsAnotherTool(db(), u("insert into 楼层信息 (代码, 名称) values ('A'||char(0)||'1', '丙')"));
  e = open(u("33"));
  QTreeWidgetItem* root = e->RootNode();
  QTreeWidgetItem* childless = nullptr;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->text(0) == u("甲") || (root->child(i)->text(0) == u("丙") && root->child(i)->childCount() == 0))
      if (root->child(i)->childCount() == 0) childless = root->child(i);
  ASSERT_NE(childless, nullptr);
  const QString gone = childless->text(0);
  e->tvType->setCurrentItem(childless);
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 名称='%1'").arg(gone)), 0);
  EXPECT_EQ(count(u("select count(*) from 楼层信息")), 3);

  // With the child gone too, the last entry of the code has none; 乙 ('A\02') has never had one.
  e->tvType->setCurrentItem(e->FindNode(two));
  ui.answerMessage(mrYes);
  e->btnDel->click();
  EXPECT_EQ(ui.lastMessage().text, u("您真的要删除该类别吗？"));
  EXPECT_EQ(count(u("select count(*) from 楼层信息 where 名称='乙'")), 0);
}

// ---------------------------------------------------------------------------------------
// The tree orders the entries under one parent by their names in the Chinese order whatever the
// machine's language: Chinese characters by their reading (as an office's Chinese machines list
// them), before letters; a small letter before its capital; digits compared one by one ("10楼"
// before "9楼"), as the Chinese order compares them. The order is read in a child process of
// this program started under each language (the toolkit reads the language when the program
// starts), on a machine that need not have the Chinese language installed; the order of the
// characters' codes gave "A座 B1 a座 一楼 二楼 …" under every language.
#include "tests/support/machine_language.h"

namespace {
bool IsTreeOrderChild() { return qEnvironmentVariable("ESTATE_TREE_ORDER_CHILD") == QLatin1String("1"); }
const char* const kOrderPrefix = "tree order: ";
}  // namespace

TEST_F(TreeEditTest, NamesInTheSameOrderUnderEveryMachineLanguage) {
  if (IsTreeOrderChild()) GTEST_SKIP() << "the child prints the order";
  const MachineLanguage machines[] = {{"C"}, {"C.UTF-8"}, {"en_US.UTF-8", "en_US:en"}, {"zh_CN.UTF-8", "zh_CN:zh"}};
  for (const MachineLanguage& machine : machines) {
    SCOPED_TRACE(machine.language);
    const LanguageRun run = RunUnderLanguage(machine, QStringLiteral("TreeOrderChild.*"), "ESTATE_TREE_ORDER_CHILD");
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const int at = int(run.output.indexOf(QLatin1String(kOrderPrefix)));
    ASSERT_GE(at, 0) << run.output.toStdString();
    const QString order = run.output.mid(at + int(qstrlen(kOrderPrefix))).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(order, u("10楼 9楼 地下室 底商 二楼 屋顶 一楼 a座 A座 B1"));
  }
}

class TreeOrderChild : public TreeEditTest {};

TEST_F(TreeOrderChild, PrintsTheOrder) {
  if (!IsTreeOrderChild()) GTEST_SKIP() << "run under each language by TreeEditTest.NamesInTheSameOrderUnderEveryMachineLanguage";
  const char* const names[] = {"一楼", "二楼", "地下室", "屋顶", "底商", "B1", "a座", "A座", "10楼", "9楼"};
  int code = 1;
  for (const char* name : names)
    exec(u("insert into 楼层信息 (代码, 名称) values ('%1', '%2')").arg(code++, 3, 10, QLatin1Char('0')).arg(u(name)));
  TfrmTreeEditBase* e = open();
  QStringList order;
  for (int i = 0; i < e->RootNode()->childCount(); ++i) order << e->RootNode()->child(i)->text(0);
  std::printf("%s%s\n", kOrderPrefix, order.join(QLatin1Char(' ')).toUtf8().constData());
}
