// Codes, the day's entry and deletes with two seats, each a process of its own on the same
// files: two seats adding under one node of a type tree get codes of their own; two seats
// adding the day's work-log entry write one; a building or an estate deleted while another
// seat adds under it leaves no orphan, whichever goes first; a delete whose rule another seat
// breaks while its question stands keeps the row; a log entry added in a log opened before
// another seat changed its item's code is not stored under the old code.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "grid/DBCtrlsEh.h"
#include "platform/data/sqlquote.h"
#include "platform/datafolder.h"
#include "platform/datetime.h"
#include "services/clean.h"
#include "services/equipment.h"
#include "services/upkeepwindow.h"
#include "services/worklog.h"
#include "shell/TreeEditBase.h"
#include "shell/gardeninfo.h"
#include "shell/houseinfo.h"
#include "shell/storeyinfo.h"
#include "tests/services/services_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/seats.h"

namespace {

constexpr const char* kCodesFolder = "CODES_SEATS_DIR";
constexpr int kWait = 20000;

QString codesEnv(const char* name) { return EnvText(name); }

// A seat of its own on the shared folder: an operator with the rights the windows here ask
// for, working on estate 01.
struct CodesSeat : ServiceChildSeat {
  CodesSeat(const QString& folder, const QString& seat)
      : ServiceChildSeat(folder, seat, {"编辑权", "删除权", "查找权", "楼宇资料设置", "业主资料设置"}) {
    CurrentOperatorCode = seat == u8("甲") ? u8("001") : u8("002");
    CurrentGardenCode = u8("01");
    CurrentGardenName = u8("澄川小区");
  }
};

// The seat this process was started as, when it was started for `work`: `act` runs as that
// seat (the folder, the seat, the other seat, what the seat says), and what it said is written
// for the test that started it.
template <class Act>
void asSeat(const char* work, Act&& act) {
  const QString folder = codesEnv(kCodesFolder);
  if (folder.isEmpty() || codesEnv("CODES_SEAT_WORK") != u8(work)) GTEST_SKIP() << "started by CodesSeatsTest";
  const QString seat = codesEnv("CODES_SEAT"), other = codesEnv("CODES_OTHER_SEAT");
  QStringList said;
  {
    CodesSeat child(folder, seat);
    act(folder, seat, other, said);
  }
  WriteSeatResult(folder, seat, said);
}

// Both seats reach `step`, then go on together.
void meet(const QString& folder, const QString& seat, const QString& other, const QString& step) {
  LeaveMark(folder, step + u8("-") + seat);
  WaitForMark(folder, step + u8("-") + other, kWait);
}

QString lastText(const ScriptedUi& ui) { return ui.messages().isEmpty() ? u8("<nothing>") : ui.lastMessage().text; }

const TypeTableKind kTypeKinds[] = {TypeTableKind::Floor, TypeTableKind::HouseType, TypeTableKind::Ownership,
                                    TypeTableKind::CustomerType, TypeTableKind::DepositCategory};

// Each type table in turn: the seat adds an entry under the root, both seats having read the
// tree and typed the name before either confirms. The seat reports the code its tree selects.
TEST(CodesSeatChild, AddsATypeEntryUnderTheRoot) {
  asSeat("type", [&](const QString& folder, const QString& seat, const QString& other, QStringList& said) {
    ScriptedUi ui;
    for (TypeTableKind kind : kTypeKinds) {
      const TypeTableCall& call = TypeTableCallOf(kind);
      TfrmTreeEditBase editor;
      editor.TypeTable = u8(call.table);
      editor.CodeField = u8("代码");
      editor.NameField = u8("名称");
      editor.LevelPattern = u8("3");
      editor.RootCaption = u8(call.rootCaption);
      editor.InitTree();
      editor.show();
      editor.tvType->setCurrentItem(editor.RootNode());
      ui.onWindow<TfrmTypeEdit>([&](TfrmTypeEdit* dialog) {
        dialog->edtName->SetText(seat + u8(call.table));
        meet(folder, seat, other, u8("named-") + u8(call.table));
        dialog->btnOK->click();
      });
      editor.btnAddNew->click();
      // The code written, and the tree showing it.
      const QString code = FirstValueIn(Dm1->ADO_system, u8("select group_concat(代码) from ") + u8(call.table) +
                                                             u8(" where 名称=") + SqlQuote::Text(seat + u8(call.table)));
      const QTreeWidgetItem* node = editor.FindNode(code);
      EXPECT_TRUE(node && node->text(0) == seat + u8(call.table)) << call.table;
      said << code;
    }
  });
}

// The seat lists 2006-05-03 of estate 01 (no entry yet), adds the day's entry and types it;
// both seats press 保存 together.
TEST(CodesSeatChild, AddsTheDaysWorkLogEntry) {
  asSeat("worklog", [&](const QString& folder, const QString& seat, const QString& other, QStringList& said) {
    ScriptedUi ui;
    TForm_worklog form;
    form.DBDateTimeEditEh1->SetValue(Variant::dateTime(EncodeDate(2006, 5, 3)));
    form.BitBtn1Click();
    EXPECT_TRUE(form.q_worklog->IsEmpty());
    TForm_worklog_edit dialog(&form);
    dialog.b_appendClick();
    form.q_worklog->FieldByName(u8("当日工作"))->SetAsString(seat + u8("的工作"));
    meet(folder, seat, other, u8("typed"));
    dialog.b_saveClick();
    said << lastText(ui);
  });
}

// An owner and what is added under it: a building and a house, or an estate and a building.
struct OwnerKind {
  const char* name;
  const char* refusal;    // the delete's in-use refusal
  const char* ownerGone;  // the add's refusal once the owner is gone
};
const OwnerKind kBuilding{"building", "抱歉，该楼宇还有房屋资料，不能删除！",
                          "该房屋所属的楼宇（小区 南坪小区 楼宇 L9 L9栋）已被其他电脑删除或改了代码，不能保存！请取消后重新打开房屋资料。"};
const OwnerKind kEstate{"estate", "抱歉，该小区还有楼宇资料，不能删除！",
                        "该楼宇所属的小区（小区 南坪小区）已被其他电脑删除或改了代码，不能保存！请取消后重新打开楼宇资料。"};

// The deleting seat: its list shows the owner (building L9 of estate 02, or estate 02) without
// anything under it once the other seat has started adding. With order "question" the other
// seat saves while the delete's question stands; with "first" the delete goes through before
// the other seat saves.
TEST(CodesSeatChild, DeletesAnOwner) {
  const bool building = codesEnv("CODES_OWNER") == u8("building");
  const bool duringQuestion = codesEnv("CODES_ORDER") == u8("question");
  asSeat("delete", [&](const QString& folder, const QString& seat, const QString& other, QStringList& said) {
    ScriptedUi ui;
    auto press = [&](auto* window) {
      ASSERT_TRUE(WaitForMark(folder, u8("appended"), kWait));
      ui.whileAsked = [&] {
        if (!duringQuestion) return;
        LeaveMark(folder, u8("asking"));
        WaitForMark(folder, u8("saved"), kWait);
      };
      ui.answerMessage(mrYes);
      window->bitbtn_deleteClick();
      said << lastText(ui);
      LeaveMark(folder, u8("deleted"));
      window->reject();
    };
    if (building) {
      ui.onWindow<TForm_storeyinfo>([&](TForm_storeyinfo* w) {
        ASSERT_TRUE(w->q_gardeninfo->Locate(u8("小区代码"), Variant(u8("02"))));
        ASSERT_TRUE(w->t_storeyinfo->Locate(u8("楼宇代码"), Variant(u8("L9"))));
        press(w);
      });
      OpenStoreyInfoWindow(nullptr);
    } else {
      ui.onWindow<TForm_gardeninfo>([&](TForm_gardeninfo* w) {
        ASSERT_TRUE(w->q_gardeninfo->Locate(u8("小区代码"), Variant(u8("02"))));
        press(w);
      });
      OpenGardenInfoWindow(nullptr);
    }
  });
}

// The adding seat: house L9-101 into building L9 of estate 02, or building M1 into estate 02.
TEST(CodesSeatChild, AddsUnderTheOwner) {
  const bool building = codesEnv("CODES_OWNER") == u8("building");
  const bool duringQuestion = codesEnv("CODES_ORDER") == u8("question");
  asSeat("add", [&](const QString& folder, const QString& seat, const QString& other, QStringList& said) {
    ScriptedUi ui;
    auto save = [&](auto* window) {
      LeaveMark(folder, u8("appended"));
      ASSERT_TRUE(WaitForMark(folder, duringQuestion ? u8("asking") : u8("deleted"), kWait));
      window->bitbtn_saveClick();
      said << lastText(ui);
      LeaveMark(folder, u8("saved"));
      window->bitbtn_cancelClick();
      window->reject();
    };
    if (building) {
      ui.onWindow<TForm_houseinfo_input>([&](TForm_houseinfo_input* w) {
        ASSERT_TRUE(w->q_storeyinfo->Locate(u8("小区代码"), Variant(u8("02"))));
        w->CheckBox1->setChecked(false);
        w->bitbtn_addClick();
        w->t_houseinfo->FieldByName(u8("房屋代码"))->SetAsString(u8("L9-101"));
        save(w);
      });
      OpenHouseInfoWindow(nullptr);
    } else {
      ui.onWindow<TForm_storeyinfo>([&](TForm_storeyinfo* w) {
        ASSERT_TRUE(w->q_gardeninfo->Locate(u8("小区代码"), Variant(u8("02"))));
        w->bitbtn_addClick();
        w->t_storeyinfo->FieldByName(u8("楼宇代码"))->SetAsString(u8("M1"));
        w->t_storeyinfo->FieldByName(u8("楼宇名称"))->SetAsString(u8("M栋"));
        save(w);
      });
      OpenStoreyInfoWindow(nullptr);
    }
  });
}

// The upkeep log of a kind ("clean" or "equipment") open on item LD; an entry added and typed,
// `meanwhile` (another seat's change), then 存盘.
template <class Log>
void typeLogEntry(const char* items, const char* codeField, const char* worker, const std::function<void()>& meanwhile,
                  QStringList& said, bool edit = false) {
  ScriptedUi ui;
  Log log;
  log.ItemQuery()->SQL.Add(u8("select * from ") + u8(items));
  log.ItemQuery()->SQL.Add(u8("order by ") + u8(codeField));
  log.ItemQuery()->Open();
  log.show();
  ASSERT_TRUE(log.ItemQuery()->Locate(u8(codeField), Variant(u8("LD"))));
  if (edit) log.bitbtn_editClick();
  else log.bitbtn_addClick();
  TADOTable* t = log.LogTable();
  t->FieldByName(u8(worker))->SetAsString(u8("赵六"));
  t->FieldByName(log.DBDateTimeEditEh1->DataField())->SetAsDateTime(EncodeDate(2006, 5, 2));
  t->FieldByName(log.DBDateTimeEditEh2->DataField())->SetAsDateTime(EncodeDate(2006, 6, 2));
  meanwhile();
  log.bitbtn_saveClick();
  said << lastText(ui);
}

// The log entry typed before the other seat gives LD another code.
template <class Log>
void addLogEntry(const QString& folder, const char* items, const char* codeField, const char* worker, QStringList& said) {
  typeLogEntry<Log>(items, codeField, worker, [&] {
    LeaveMark(folder, u8("appended"));
    ASSERT_TRUE(WaitForMark(folder, u8("renamed"), kWait));
  }, said);
}

TEST(CodesSeatChild, AddsALogEntryOfAnItemRenamedMeanwhile) {
  asSeat("log", [&](const QString& folder, const QString& seat, const QString& other, QStringList& said) {
    if (codesEnv("CODES_LOG") == u8("clean")) addLogEntry<TForm_cleanmx>(folder, "保洁项目", "保洁代码", "保洁人员", said);
    else addLogEntry<TForm_equipmentmx>(folder, "设备表", "设备代码", "维护人员", said);
  });
}

// A seat that writes one statement (CODES_SQL) and ends.
TEST(CodesSeatChild, WritesARow) {
  asSeat("write", [&](const QString& folder, const QString& seat, const QString& other, QStringList& said) {
    said << QString::number(Dm1->ADO_system->Execute(codesEnv("CODES_SQL")));
  });
}

class CodesSeatsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('01', '澄川小区'), ('02', '南坪小区')"));
  }
  std::unique_ptr<QProcess> start(const char* work, const char* seat, const char* other,
                                  const QList<QPair<QString, QString>>& more = {}) {
    QList<QPair<QString, QString>> values{{u8(kCodesFolder), work_->path()},
                                          {u8("CODES_SEAT_WORK"), u8(work)},
                                          {u8("CODES_SEAT"), u8(seat)},
                                          {u8("CODES_OTHER_SEAT"), u8(other)}};
    values += more;
    return StartSeat(u8("CodesSeatChild.*"), values);
  }
  QStringList finish(QProcess& p, const char* seat) { return SeatResult(p, work_->path(), u8(seat)); }
  // 删除 of item LD of the register.
  template <class Register>
  void deleteInRegister(const char* items, const char* codeField) {
    Register reg;
    reg.ItemQuery()->SQL.Add(u8("select * from ") + u8(items));
    reg.ItemQuery()->Open();
    reg.show();
    ASSERT_TRUE(reg.ItemQuery()->Locate(u8(codeField), Variant(u8("LD"))));
    reg.bitbtn_deleteClick();
  }
  // Item LD of the register gets the code LDX through 编辑 and 存盘.
  template <class Register>
  void renameInRegister(const char* items, const char* codeField) {
    Register reg;
    reg.ItemQuery()->SQL.Add(u8("select * from ") + u8(items));
    reg.ItemQuery()->Open();
    reg.show();
    ASSERT_TRUE(reg.ItemQuery()->Locate(u8(codeField), Variant(u8("LD"))));
    reg.bitbtn_editClick();
    if (reg.ItemQuery()->State() == dsBrowse) reg.ItemQuery()->Edit();
    reg.ItemQuery()->FieldByName(u8(codeField))->SetAsString(u8("LDX"));
    reg.bitbtn_saveClick();
  }
};

TEST_F(CodesSeatsTest, TwoSeatsAddingUnderOneTypeNodeGetCodesOfTheirOwn) {
  auto a = start("type", "甲", "乙");
  auto b = start("type", "乙", "甲");
  const QStringList saidA = finish(*a, "甲"), saidB = finish(*b, "乙");
  ASSERT_EQ(saidA.size(), 5);
  ASSERT_EQ(saidB.size(), 5);
  for (int i = 0; i < 5; ++i) {
    const QString table = u8(TypeTableCallOf(kTypeKinds[i]).table);
    // Each seat wrote its entry under a code of its own.
    QStringList codes{saidA[i], saidB[i]};
    codes.sort();
    EXPECT_EQ(codes, (QStringList{u8("001"), u8("002")})) << table.toStdString();
    EXPECT_EQ(count(u8("select count(*) from ") + table), 2) << table.toStdString();
    EXPECT_EQ(stored(u8("select group_concat(名称) from ") + table + u8(" where 代码=") + SqlQuote::Text(saidA[i])),
              u8("甲") + table);
    EXPECT_EQ(stored(u8("select group_concat(名称) from ") + table + u8(" where 代码=") + SqlQuote::Text(saidB[i])),
              u8("乙") + table);
  }
}

TEST_F(CodesSeatsTest, TwoSeatsAddingTheDaysWorkLogEntryWriteOne) {
  auto a = start("worklog", "甲", "乙");
  auto b = start("worklog", "乙", "甲");
  QStringList said = finish(*a, "甲") + finish(*b, "乙");
  said.sort();
  EXPECT_EQ(said, (QStringList{u8("保存完毕!"), u8(kWorklogDayTaken)}));
  EXPECT_EQ(count(u8("select count(*) from 员工工作日志 where 日期 like '2006-05-03%' and 小区代码='01'")), 1);
  // The entry kept is the one of the seat that was told "保存完毕!".
  EXPECT_EQ(stored(u8("select 当日工作 from 员工工作日志")), stored(u8("select 姓名 from 员工工作日志")) + u8("的工作"));
}

// Whichever goes first, nothing is left under a deleted owner: a delete whose question stood
// while the other seat saved is refused; a save after the delete is refused.
TEST_F(CodesSeatsTest, AnOwnerDeletedWhileAnotherSeatAddsUnderItLeavesNoOrphan) {
  const struct {
    const OwnerKind& owner;
    const char* order;
    bool deleted;  // the owner went; otherwise the addition was saved
  } cases[] = {{kBuilding, "question", false}, {kBuilding, "first", true}, {kEstate, "question", false}, {kEstate, "first", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.owner.name) + " " + c.order);
    for (const QString& mark : QDir(work_->path()).entryList({u8("appended"), u8("asking"), u8("saved"), u8("deleted"), u8("result-*")}))
      QFile::remove(work_->path() + u8("/") + mark);
    exec(u8("delete from 房屋资料"));
    exec(u8("delete from 楼宇资料"));
    exec(u8("insert or ignore into 小区资料 (小区代码, 小区名称) values ('02', '南坪小区')"));
    if (&c.owner == &kBuilding)
      exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('02', '南坪小区', 'L9', 'L9栋')"));
    const QList<QPair<QString, QString>> more{{u8("CODES_OWNER"), u8(c.owner.name)}, {u8("CODES_ORDER"), u8(c.order)}};
    auto adder = start("add", "甲", "乙", more);
    auto deleter = start("delete", "乙", "甲", more);
    const QStringList added = finish(*adder, "甲"), deleted = finish(*deleter, "乙");
    if (c.deleted) {
      EXPECT_EQ(deleted, QStringList{u8("要删除当前记录吗? ")});
      EXPECT_EQ(added, QStringList{u8(c.owner.ownerGone)});
    } else {
      EXPECT_EQ(deleted, QStringList{u8(c.owner.refusal)});
      EXPECT_EQ(added, QStringList{u8("保存完毕！")});
    }
    EXPECT_EQ(count(u8("select count(*) from 房屋资料 h where not exists (select 1 from 楼宇资料 b where b.楼宇代码=h.楼宇代码 "
                       "and b.小区代码=h.小区代码)")),
              0);
    EXPECT_EQ(count(u8("select count(*) from 楼宇资料 b where not exists (select 1 from 小区资料 e where e.小区代码=b.小区代码)")), 0);
    const int under = &c.owner == &kBuilding ? count(u8("select count(*) from 房屋资料 where 房屋代码='L9-101'"))
                                             : count(u8("select count(*) from 楼宇资料 where 楼宇代码='M1'"));
    EXPECT_EQ(under, c.deleted ? 0 : 1);
  }
}

// While a delete's question stands, another seat writes a row that uses the row asked about:
// the delete asks its rule again and keeps the row.
TEST_F(CodesSeatsTest, ADeleteAsksItsRuleAgainAfterTheQuestion) {
  exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('02', '南坪小区', 'L9', 'L9栋')"));
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码) values ('02', '南坪小区', 'L9', 'L9栋', 'L9-101')"));
  exec(u8("insert into 保洁项目 (保洁代码, 保洁名称) values ('LD', '楼道')"));
  exec(u8("insert into 设备表 (设备代码, 设备名称) values ('LD', '电梯')"));
  for (const char* right : {"编辑权", "删除权", "业主资料设置"}) RightFlags.set(u8(right), true);
  const struct {
    const char* what;
    const char* use;  // what the other seat writes meanwhile
    const char* refusal;
    const char* kept;  // counts the row asked about
  } cases[] = {
      {"house", "insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称) values ('02', 'L9-101', '物业费')",
       "抱歉，该房屋代码已经开始使用了，不能删除！", "select count(*) from 房屋资料 where 房屋代码='L9-101'"},
      {"cleaning item",
       "insert into 保洁明细表 (保洁代码, 保洁名称, 本次保洁日期, 下次保洁日期, 保洁人员) values ('LD', '楼道', '2006-05-02 00:00:00', '2006-06-02 00:00:00', '赵六')",
       "在保洁明细表中还有记录,不能删除!", "select count(*) from 保洁项目 where 保洁代码='LD'"},
      {"equipment",
       "insert into 设备维护明细表 (设备代码, 设备名称, 本次维护日期, 下次维护日期, 维护人员) values ('LD', '电梯', '2006-05-02 00:00:00', '2006-06-02 00:00:00', '钱七')",
       "在设备维护明细表中还有记录,不能删除!", "select count(*) from 设备表 where 设备代码='LD'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(work_->path() + u8("/result-乙"));
    ScriptedUi ui;
    ui.whileAsked = [&] {
      auto other = start("write", "乙", "甲", {{u8("CODES_SQL"), u8(c.use)}});
      EXPECT_EQ(finish(*other, "乙"), QStringList{u8("1")});
    };
    if (qstrcmp(c.what, "house") == 0) {
      ui.onWindow<TForm_houseinfo_input>([&](TForm_houseinfo_input* w) {
        ASSERT_TRUE(w->q_storeyinfo->Locate(u8("小区代码"), Variant(u8("02"))));
        ASSERT_TRUE(w->t_houseinfo->Locate(u8("房屋代码"), Variant(u8("L9-101"))));
        w->bitbtn_deleteClick();
        w->reject();
      });
      ui.answerMessage(mrYes);
      OpenHouseInfoWindow(nullptr);
    } else if (qstrcmp(c.what, "cleaning item") == 0) {
      ui.answerMessage(mrYes);
      deleteInRegister<TForm_clean>("保洁项目", "保洁代码");
    } else {
      ui.answerMessage(mrYes);
      deleteInRegister<TForm_equipment>("设备表", "设备代码");
    }
    EXPECT_EQ(ui.lastMessage().text, u8(c.refusal));
    EXPECT_EQ(count(u8(c.kept)), 1);
  }
}

// The two upkeep logs: their item and entry tables and fields.
const struct {
  const char* log;
  const char* items;
  const char* entries;
  const char* codeField;
  const char* nameField;
  const char* worker;
  const char* named;  // item LD 楼道 as a refusal names it
} kUpkeepLogKinds[] = {{"clean", "保洁项目", "保洁明细表", "保洁代码", "保洁名称", "保洁人员", "保洁项目 LD 楼道"},
                       {"equipment", "设备表", "设备维护明细表", "设备代码", "设备名称", "维护人员", "设备 LD 楼道"}};

TEST_F(CodesSeatsTest, ALogEntryIsNotStoredUnderAnItemCodeChangedMeanwhile) {
  for (const auto& k : kUpkeepLogKinds) {
    SCOPED_TRACE(k.log);
    for (const QString& mark : QDir(work_->path()).entryList({u8("appended"), u8("renamed"), u8("result-*")}))
      QFile::remove(work_->path() + u8("/") + mark);
    exec(u8("insert into %1 (%2, %3, 小区代码) values ('LD', '楼道', '01')").arg(u8(k.items), u8(k.codeField), u8(k.nameField)));
    auto log = start("log", "甲", "乙", {{u8("CODES_LOG"), u8(k.log)}});
    ASSERT_TRUE(WaitForMark(work_->path(), u8("appended"), kWait));
    // This seat gives the item another code in its register window.
    {
      ScriptedUi ui;
      if (qstrcmp(k.log, "clean") == 0) renameInRegister<TForm_clean>(k.items, k.codeField);
      else renameInRegister<TForm_equipment>(k.items, k.codeField);
      EXPECT_EQ(count(u8("select count(*) from %1 where %2='LDX'").arg(u8(k.items), u8(k.codeField))), 1);
    }
    LeaveMark(work_->path(), u8("renamed"));
    // The item is named as the entry carried it: the list read again shows it no more.
    const QStringList said = finish(*log, "甲");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].endsWith(u8(k.named) + u8(kUpkeepItemGone))) << said[0].toStdString();
    EXPECT_EQ(count(u8("select count(*) from %1").arg(u8(k.entries))), 0);
    EXPECT_EQ(count(u8("select count(*) from %1 e where not exists (select 1 from %2 i where i.%3=e.%3)")
                        .arg(u8(k.entries), u8(k.items), u8(k.codeField))),
              0);
  }
}

// An entry is saved only under its item of its own estate: another seat moving the item to
// another estate refuses the entry; another seat's change elsewhere does not.
TEST_F(CodesSeatsTest, ALogEntryIsNotStoredUnderAnItemOfAnotherEstate) {
  const struct {
    const char* estate;  // LD's estate as the log reads it
    const char* other;   // the other seat's statement (%1 the item table, %2 its code field, %3 its name field)
    bool refused;
    bool edit;  // an entry of LD stored before, edited; else a new one
  } cases[] = {{"01", "update %1 set 小区代码='02' where %2='LD'", true, false},
               {"01", "update %1 set 小区代码='02', 小区名称='南坪小区' where %2='LD'", true, false},
               {"01", "update %1 set 小区代码='02' where %2='LD'", true, true},
               {"01", "insert into %1 (%2, %3, 小区代码) values ('LE', '楼梯', '02')", false, false},
               {"01", "insert into %1 (%2, %3, 小区代码) values ('LE', '楼梯', '02')", false, true}};
  for (const auto& k : kUpkeepLogKinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.log) + " " + c.other + (c.edit ? " (edit)" : ""));
      exec(u8("delete from %1").arg(u8(k.items)));
      exec(u8("delete from %1").arg(u8(k.entries)));
      exec(u8("insert into %1 (%2, %3, 小区代码) values ('LD', '楼道', '%4')")
               .arg(u8(k.items), u8(k.codeField), u8(k.nameField), u8(c.estate)));
      if (c.edit) {
        const QString dates = qstrcmp(k.log, "clean") == 0 ? u8("本次保洁日期, 下次保洁日期") : u8("本次维护日期, 下次维护日期");
        exec(u8("insert into %1 (%2, %3, 小区代码, %4, %5) values ('LD', '楼道', '%6', '2006-04-02 00:00:00', '2006-05-02 00:00:00', '钱七')")
                 .arg(u8(k.entries), u8(k.codeField), u8(k.nameField), dates, u8(k.worker), u8(c.estate)));
      }
      QStringList said;
      const auto meanwhile = [&] {
        auto other = start("write", "乙", "甲", {{u8("CODES_SQL"), u8(c.other).arg(u8(k.items), u8(k.codeField), u8(k.nameField))}});
        EXPECT_EQ(finish(*other, "乙"), QStringList{u8("1")});
      };
      if (qstrcmp(k.log, "clean") == 0) typeLogEntry<TForm_cleanmx>(k.items, k.codeField, k.worker, meanwhile, said, c.edit);
      else typeLogEntry<TForm_equipmentmx>(k.items, k.codeField, k.worker, meanwhile, said, c.edit);
      ASSERT_EQ(said.size(), 1);
      const QString stored = u8("select count(*) from %1 where %2='赵六'").arg(u8(k.entries), u8(k.worker));
      if (c.refused) {
        EXPECT_TRUE(said[0].endsWith(u8(kUpkeepItemGone))) << said[0].toStdString();
        EXPECT_EQ(count(stored), 0);
      } else {
        EXPECT_EQ(said[0], u8("保存完毕！"));
        EXPECT_EQ(count(stored), 1);
      }
      EXPECT_EQ(count(u8("select count(*) from %1").arg(u8(k.entries))), c.edit ? 1 : int(!c.refused));
    }
  }
}

}  // namespace
