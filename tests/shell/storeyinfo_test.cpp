// The building window: estates with their buildings, adding into the selected estate, the
// save checks, uniqueness within the estate, the rename cascade limited to the building's
// estate and done as one unit, the delete guard and "<<".
#include <QToolButton>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/ui.h"
#include "shell/houseinfo.h"
#include "shell/storeyinfo.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/scripted_ui.h"

using namespace estate_test;

namespace {

class BuildingWindowTest : public WithWindow<EstateRecordsTest, TForm_storeyinfo> {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    addEastAndNorthEstates();
    exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values "
           "('AAAA', '东苑', 'B1', '一号楼'), ('AAAA', '东苑', 'B2', '二号楼'), ('BBBB', '北苑', 'B1', '北一楼')"));
    openWindow();
  }
  // A new window over the estates, shown.
  void openWindow() {
    form_ = std::make_unique<TForm_storeyinfo>();
    OpenOrdered(form_->q_gardeninfo, u("select * from 小区资料"), u("order by 小区名称"));
    form_->t_storeyinfo->Open();
    form_->show();
  }
  TADOTable* t() { return form_->t_storeyinfo; }
  void atEstate(const char* code) { ASSERT_TRUE(form_->q_gardeninfo->Locate(u("小区代码"), Variant(u(code)))); }
  void atBuilding(const char* code) { ASSERT_TRUE(t()->Locate(u("楼宇代码"), Variant(u(code)))); }
  void setField(const char* field, const QString& value) { t()->FieldByName(u(field))->SetAsString(value); }
  // 编辑 on the current building, its code and name typed over, 存盘.
  void retypeAndSave(const QString& code, const QString& name) {
    form_->bitbtn_editClick();
    form_->DBEdit2->selectAll();
    TypeText(form_->DBEdit2, code);
    form_->DBEdit3->selectAll();
    TypeText(form_->DBEdit3, name);
    form_->bitbtn_saveClick();
  }
  bool browse() const {
    return form_->bitbtn_add->isEnabled() && !form_->bitbtn_save->isEnabled() && form_->DBEdit2->ReadOnly() &&
           form_->DBGridEh1->isEnabled() && !form_->DBDateTimeEditEh1->isEnabled();
  }
};

}  // namespace

TEST_F(BuildingWindowTest, ShowsTheSelectedEstatesBuildingsAndAddsIntoIt) {
  ScriptedUi ui;
  atEstate("AAAA");
  EXPECT_EQ(t()->RecordCount(), 2);
  EXPECT_EQ(form_->DBGridEh1->FooterCellText(0, form_->DBGridEh1->Columns()->Items(0)), u("2"));
  atEstate("BBBB");
  EXPECT_EQ(t()->RecordCount(), 1);

  form_->bitbtn_addClick();
  EXPECT_EQ(t()->State(), dsInsert);
  EXPECT_FALSE(form_->bitbtn_add->isEnabled());
  EXPECT_TRUE(form_->DBDateTimeEditEh1->isEnabled());
  EXPECT_FALSE(form_->DBGridEh1->isEnabled());
  // 存盘 with nothing typed but the estate: the code is asked for first.
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("楼宇代码不能为空,请重新输入!"));
  TypeText(form_->DBEdit2, u("b1"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("楼宇名称不能为空,请重新输入!"));
  // B1 is taken in this estate only by 北一楼.
  TypeText(form_->DBEdit3, u("北二楼"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("该楼盘名称中的楼宇代码重复,请重新输入!"));
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Information);
  EXPECT_EQ(t()->State(), dsInsert);
  form_->DBEdit2->selectAll();
  TypeText(form_->DBEdit2, u("b2"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_TRUE(browse());
  EXPECT_EQ(stored(u("select 小区名称 || '/' || 楼宇名称 || '/' || 操作人员 from 楼宇资料 where 小区代码='BBBB' and "
                     "楼宇代码='B2'")),
            u("北苑/北二楼/管理员甲"));

  // 编辑 then 存盘 without a change does nothing and says nothing.
  const int shown = ui.messages().size();
  form_->bitbtn_editClick();
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.messages().size(), shown);
  EXPECT_TRUE(form_->bitbtn_save->isEnabled());
  form_->bitbtn_cancelClick();
  EXPECT_TRUE(browse());
}

TEST_F(BuildingWindowTest, AddWithoutAnyEstateIsRefused) {
  ScriptedUi ui;
  exec(u("delete from 小区资料"));
  form_->q_gardeninfo->Close();
  form_->q_gardeninfo->Open();
  form_->bitbtn_addClick();
  EXPECT_EQ(ui.lastMessage().text, u("楼盘资料中没有记录,请先增加小区资料!"));
  EXPECT_TRUE(browse());
  EXPECT_EQ(count(u("select count(*) from 楼宇资料")), 3);
}

TEST_F(BuildingWindowTest, ChangedCodeReachesTheCopiesOfItsOwnEstateOnly) {
  ScriptedUi ui;
  seedCopies(u("AAAA"), u("东苑"), u("B1"), u("一号楼"), u("H1"), u("1"), {u("楼宇资料")});
  seedCopies(u("BBBB"), u("北苑"), u("B1"), u("北一楼"), u("H1"), u("2"), {u("楼宇资料")});
  atEstate("AAAA");
  atBuilding("B1");
  retypeAndSave(u("b'9"), u("九号楼"));
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  for (const CopyTable& c : CopyTables()) {
    if (!c.building || QString::fromUtf8(c.table) == u("楼宇资料")) continue;
    SCOPED_TRACE(c.table);
    const QString table = u(c.table);
    EXPECT_EQ(count(u("select count(*) from ") + table + u(" where 小区代码='AAAA' and 楼宇代码='B''9' and 楼宇名称='九号楼'")), 1);
    EXPECT_EQ(count(u("select count(*) from ") + table + u(" where 小区代码='BBBB' and 楼宇代码='B1' and 楼宇名称='北一楼'")), 1);
  }
  // A changed name alone runs no cascade.
  atBuilding("B'9");
  form_->bitbtn_editClick();
  TypeText(form_->DBEdit3, u("甲"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 楼宇名称='九号楼'")), 1);
}

TEST_F(BuildingWindowTest, FailedCascadeLeavesTheBuildingAndItsCopiesUnchanged) {
  ScriptedUi ui;
  seedCopies(u("AAAA"), u("东苑"), u("B1"), u("一号楼"), u("H1"), u("1"), {u("楼宇资料")});
  exec(u("create trigger refuse before update on 业主投诉表 begin select raise(abort, '投诉表忙'); end"));
  atEstate("AAAA");
  atBuilding("B1");
  form_->bitbtn_editClick();
  form_->DBEdit2->selectAll();
  TypeText(form_->DBEdit2, u("B7"));
  form_->bitbtn_saveClick();
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_TRUE(ui.lastMessage().text.contains(u("投诉表忙")));
  // The new code stays typed, to be mended or cancelled.
  EXPECT_FALSE(browse());
  EXPECT_EQ(t()->FieldByName(u("楼宇代码"))->AsString(), u("B7"));
  EXPECT_FALSE(Dm1->ADO_system->InTransaction());
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 楼宇代码='B7'")), 0);
  for (const CopyTable& c : CopyTables()) {
    if (!c.building) continue;
    EXPECT_EQ(count(u("select count(*) from ") + u(c.table) + u(" where 小区代码='AAAA' and 楼宇代码='B1'")), 1)
        << c.table;
  }
  form_->bitbtn_cancelClick();
  EXPECT_TRUE(browse());
  EXPECT_EQ(t()->FieldByName(u("楼宇代码"))->AsString(), u("B1"));
}

TEST_F(BuildingWindowTest, DeleteIsRefusedWhileTheBuildingHasHousesOfItsEstate) {
  ScriptedUi ui;
  // A house of the other estate's B1 does not hold this estate's B1.
  exec(u("insert into 房屋资料 (小区代码, 楼宇代码, 房屋代码) values ('BBBB', 'B1', 'H1'), ('AAAA', 'B2', 'H2')"));
  RightFlags.set(u("删除权"), false);
  atEstate("AAAA");
  atBuilding("B2");
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u("抱歉，该楼宇还有房屋资料，不能删除！"));
  atBuilding("B1");
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u("您没有删除权限，不能进行操作！"));
  RightFlags.set(u("删除权"), true);
  ui.answerMessage(mrYes);
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u("要删除当前记录吗? "));
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 楼宇代码='B1'")), 1);  // 北苑's stays
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 小区代码='AAAA'")), 1);
}

TEST_F(BuildingWindowTest, CodeFromNameOnlyWhileEditing) {
  ScriptedUi ui;
  atEstate("AAAA");
  atBuilding("B1");
  form_->SpeedButton1Click();
  EXPECT_EQ(t()->State(), dsBrowse);
  EXPECT_EQ(t()->FieldByName(u("楼宇代码"))->AsString(), u("B1"));
  form_->bitbtn_editClick();
  form_->SpeedButton1Click();
  EXPECT_EQ(t()->FieldByName(u("楼宇代码"))->AsString(), u("一号楼"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 楼宇代码='一号楼' and 小区代码='AAAA'")), 1);
}

TEST_F(BuildingWindowTest, CommandOpensEstatesAndClosesEverything) {
  form_.reset();
  ScriptedUi ui;
  RightFlags.set(u("楼宇资料设置"), false);
  OpenStoreyInfoWindow(nullptr);
  EXPECT_EQ(ui.lastMessage().text, u("您没有楼宇资料设置的使用权限"));
  RightFlags.set(u("楼宇资料设置"), true);
  TADOTable* table = nullptr;
  ui.onWindow<TForm_storeyinfo>([&](TForm_storeyinfo* w) {
    // Every estate by name (not by code: 0001 默认小区, AAAA 东苑, BBBB 北苑).
    EXPECT_EQ(ValuesShown(w->q_gardeninfo, u("小区名称")), (QStringList{u("东苑"), u("北苑"), u("默认小区")}));
    EXPECT_TRUE(w->t_storeyinfo->Active());
    table = w->t_storeyinfo;
    w->SpeedButton4Click();
  });
  OpenStoreyInfoWindow(nullptr);
  EXPECT_NE(table, nullptr);
  EXPECT_EQ(ui.messages().size(), 1);
}

// Buildings kept without an estate (Null or empty) are listed under the empty line of the
// estates, where the clerk renames them; nothing is added under it. Without them there is no
// such line.
TEST_F(BuildingWindowTest, BuildingsKeptWithoutAnEstateAreListedUnderTheEmptyEstate) {
  form_.reset();
  const auto opened = [](const std::function<void(TForm_storeyinfo*)>& work) {
    ScriptedUi ui;
    ui.onWindow<TForm_storeyinfo>([&](TForm_storeyinfo* w) {
      work(w);
      w->SpeedButton4Click();
    });
    OpenStoreyInfoWindow(nullptr);
    return ui.messageTexts();
  };
  opened([](TForm_storeyinfo* w) { EXPECT_EQ(w->q_gardeninfo->RecordCount(), 3); });
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'B7', '七号楼'), ('', null, 'B8', '八号楼')"));
  const QStringList told = opened([&](TForm_storeyinfo* w) {
    TADOQuery* estates = w->q_gardeninfo;
    ASSERT_EQ(estates->RecordCount(), 4);
    estates->First();
    ASSERT_TRUE(estates->FieldByName(u("小区代码"))->AsString().isEmpty());
    EXPECT_EQ(ValuesShown(w->t_storeyinfo, u("楼宇代码")), (QStringList{u("B7"), u("B8")}));
    w->bitbtn_addClick();
    EXPECT_EQ(w->t_storeyinfo->State(), dsBrowse);
    ASSERT_TRUE(w->t_storeyinfo->Locate(u("楼宇代码"), Variant(u("B7"))));
    w->bitbtn_editClick();
    w->t_storeyinfo->Edit();
    w->t_storeyinfo->FieldByName(u("楼宇名称"))->SetAsString(u("七栋"));
    w->bitbtn_saveClick();
    ASSERT_TRUE(w->q_gardeninfo->Locate(u("小区代码"), Variant(u("AAAA"))));
    EXPECT_EQ(ValuesShown(w->t_storeyinfo, u("楼宇代码")), (QStringList{u("B1"), u("B2")}));
  });
  EXPECT_EQ(told, (QStringList{u("这些楼宇没有所属小区，只能修改或删除！增加楼宇请先选择小区。"), u("保存完毕！")}));
  EXPECT_EQ(stored(u("select 楼宇名称 from 楼宇资料 where 楼宇代码='B7'")), u("七栋"));
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where coalesce(小区代码,'')=''")), 2);
}

// Houses and meter rows kept without an estate belong to the building kept without one of their
// code, under which the house window lists them: an estate's building of that code renamed
// leaves them, their ledger rows too, with it. Without such a building they go with the estate's
// building renamed, as they always did.
TEST_F(BuildingWindowTest, ARenameLeavesTheRowsOfTheBuildingKeptWithoutAnEstateOfItsCode) {
  for (const bool keptWithoutEstate : {true, false}) {
    SCOPED_TRACE(keptWithoutEstate ? "a building B1 kept without an estate" : "no building B1 without an estate");
    form_.reset();
    for (const CopyTable& c : CopyTables())
      if (c.building) exec(u("delete from ") + u(c.table) + u(" where 小区代码 is null or 小区代码<>'BBBB' or 楼宇代码<>'B1'"));
    exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('AAAA', '东苑', 'B1', '一号楼')"));
    if (keptWithoutEstate)
      exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'B1', '无小区一号楼')"));
    const QString tag = keptWithoutEstate ? u("1") : u("2");  // the tables without a building keep both rounds' rows
    seedCopies(u("AAAA"), u("东苑"), u("B1"), u("一号楼"), u("H1"), tag + u("a"), {u("楼宇资料")});
    seedCopies(u(""), u(""), u("B1"), u("无小区一号楼"), u("H9"), tag + u("b"), {u("楼宇资料")});
    openWindow();
    ScriptedUi ui;
    atEstate("AAAA");
    atBuilding("B1");
    retypeAndSave(u("B9"), u("九号楼"));
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
    const QString without = keptWithoutEstate ? u("B1/无小区一号楼") : u("B9/九号楼");
    for (const CopyTable& c : CopyTables()) {
      if (!c.building || u(c.table) == u("楼宇资料")) continue;
      SCOPED_TRACE(c.table);
      EXPECT_EQ(stored(u("select 楼宇代码 || '/' || 楼宇名称 from ") + u(c.table) + u(" where 小区代码='AAAA'")), u("B9/九号楼"));
      EXPECT_EQ(stored(u("select 楼宇代码 || '/' || 楼宇名称 from ") + u(c.table) + u(" where 小区代码=''")), without);
    }
  }
}

// A house kept without an estate holds the building of its code kept without one, under which
// it is listed; only without such a building does it hold an estate's building of the code.
TEST_F(BuildingWindowTest, AHouseWithoutAnEstateHoldsTheBuildingItIsListedUnder) {
  exec(u("insert into 房屋资料 (小区代码, 楼宇代码, 房屋代码) values (null, 'B2', 'H9')"));
  for (const bool keptWithoutEstate : {false, true}) {
    SCOPED_TRACE(keptWithoutEstate ? "a building B2 kept without an estate" : "no building B2 without an estate");
    form_.reset();
    if (keptWithoutEstate) exec(u("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values (null, 'B2', '无小区二号楼')"));
    openWindow();
    ScriptedUi ui;
    if (keptWithoutEstate) ui.answerMessage(mrYes);
    atEstate("AAAA");
    atBuilding("B2");
    form_->bitbtn_deleteClick();
    EXPECT_EQ(ui.lastMessage().text, keptWithoutEstate ? u("要删除当前记录吗? ") : u("抱歉，该楼宇还有房屋资料，不能删除！"));
    EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 小区代码='AAAA' and 楼宇代码='B2'")), keptWithoutEstate ? 0 : 1);
  }
  // The building kept without an estate itself is held by it, on the estates' empty line.
  form_.reset();
  ScriptedUi ui;
  ui.onWindow<TForm_storeyinfo>([](TForm_storeyinfo* w) {
    w->q_gardeninfo->First();
    ASSERT_TRUE(w->q_gardeninfo->FieldByName(u("小区代码"))->AsString().isEmpty());
    ASSERT_TRUE(w->t_storeyinfo->Locate(u("楼宇代码"), Variant(u("B2"))));
    w->bitbtn_deleteClick();
    w->SpeedButton4Click();
  });
  OpenStoreyInfoWindow(nullptr);
  EXPECT_EQ(ui.lastMessage().text, u("抱歉，该楼宇还有房屋资料，不能删除！"));
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 楼宇代码='B2' and 小区代码 is null")), 1);
}

// Leaving the window in each state: a pending new or changed building is dropped, nothing is
// written, and taking the window down (its estates and their footer sums go first) touches no
// freed object.
TEST_F(BuildingWindowTest, LeavingInEveryStateDropsThePendingRow) {
  ScriptedUi ui;
  enum class Leave { Close, Destroy };
  for (const Leave leave : {Leave::Close, Leave::Destroy}) {
    for (const char* state : {"browse", "insert", "edit", "empty"}) {
      SCOPED_TRACE(std::string(state) + (leave == Leave::Close ? " close" : " destroy"));
      atEstate("AAAA");
      if (qstrcmp(state, "insert") == 0) {
        form_->bitbtn_addClick();
        TypeText(form_->DBEdit2, u("B9"));
      } else if (qstrcmp(state, "edit") == 0) {
        atBuilding("B1");
        form_->bitbtn_editClick();
        form_->DBEdit3->selectAll();
        TypeText(form_->DBEdit3, u("改名楼"));
      } else if (qstrcmp(state, "empty") == 0) {
        atEstate("BBBB");
        form_->q_gardeninfo->Close();
      }
      if (leave == Leave::Close) form_->close();
      form_.reset();
      EXPECT_EQ(count(u("select count(*) from 楼宇资料")), 3);
      EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 楼宇名称='一号楼'")), 1);
      openWindow();
    }
  }
}

// The estates' empty line stands only through the buildings kept without an estate: deleted one
// by one through the window (chosen from the main menu, lines clicked, 删除 clicked and
// confirmed), the line stays while a building is left and goes with the last, the list then at
// the estate that took its place. An estate stays without buildings.
TEST_F(BuildingWindowTest, TheEmptyEstateLineGoesWithItsLastBuilding) {
  form_.reset();
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'B7', '七号楼'), ('', null, 'B8', '八号楼')"));
  exec(u("delete from 楼宇资料 where 小区代码='BBBB'"));
  const struct {
    const char* estate;    // the estate line clicked (its name; empty: the empty line)
    const char* building;  // the building clicked and deleted there
    const char* lines;     // the estate lines after the delete, each "name:its buildings"
    const char* at;        // the estate line the list then stands at
  } deletes[] = {
      {"", "B7", ":B8 东苑:B1,B2 北苑: 默认小区:", ""},
      {"", "B8", "东苑:B1,B2 北苑: 默认小区:", "东苑"},
      {"东苑", "B2", "东苑:B1 北苑: 默认小区:", "东苑"},
  };
  ScriptedUi ui;
  RunMenuCommand<TForm_storeyinfo>(ui, "N54", [&](TForm_storeyinfo* w) {
    const auto estateOf = [w] { return w->q_gardeninfo->FieldByName(u("小区名称"))->AsString(); };
    const LinesAndRows list{w->q_gardeninfo, w->DBGridEh2, estateOf, w->t_storeyinfo, w->DBGridEh1, u("楼宇代码")};
    for (const auto& d : deletes) {
      SCOPED_TRACE(d.building);
      ASSERT_NO_FATAL_FAILURE(list.deleteClicked(ui, u(d.estate), u(d.building), w->bitbtn_delete));
      EXPECT_EQ(count(u("select count(*) from 楼宇资料 where 楼宇代码='%1'").arg(u(d.building))), 0);
      EXPECT_EQ(estateOf(), u(d.at));
      EXPECT_EQ(list.shown(), u(d.lines));
    }
  });
}

// The line of the estates standing for the buildings kept without an estate says so in Chinese,
// as do those buildings' estate cells, and the house window's building lines of houses kept
// without an estate: never a blank line. Only what is shown: nothing is written, the line is
// still the one without an estate code, and an estate's own lines show their names.
TEST_F(BuildingWindowTest, TheLineOfBuildingsWithoutAnEstateSaysSo) {
  form_.reset();
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'B7', '七号楼'), ('', '', 'B8', '八号楼')"));
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号) values "
         "(null, null, 'C', 'C栋', 'C-1-101', '1', '101')"));
  const auto shownNames = [](TDataSet* lines) {
    QStringList shown;
    for (lines->First(); !lines->Eof(); lines->Next())
      shown << lines->FieldByName(u("小区代码"))->AsString() + u(":") + lines->FieldByName(u("小区名称"))->DisplayText();
    return shown.join(u(" "));
  };
  ScriptedUi ui;
  RunMenuCommand<TForm_storeyinfo>(ui, "N54", [&](TForm_storeyinfo* w) {
    EXPECT_EQ(shownNames(w->q_gardeninfo), u(":（没有所属小区） AAAA:东苑 BBBB:北苑 0001:默认小区"));
    w->q_gardeninfo->First();
    EXPECT_EQ(shownNames(w->t_storeyinfo), u(":（没有所属小区） :（没有所属小区）"));
    ASSERT_TRUE(w->q_gardeninfo->Locate(u("小区代码"), Variant(u("AAAA"))));
    EXPECT_EQ(shownNames(w->t_storeyinfo), u("AAAA:东苑 AAAA:东苑"));
  });
  RunMenuCommand<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
    QStringList lines;
    for (const QString& line : shownNames(w->q_storeyinfo).split(u(" ")))
      if (line.startsWith(u(":"))) lines << line;
    EXPECT_EQ(lines, (QStringList{u(":（没有所属小区）"), u(":（没有所属小区）"), u(":（没有所属小区）")}));
  });
  EXPECT_EQ(count(u("select count(*) from 楼宇资料 where coalesce(小区名称,'')<>'' and coalesce(小区代码,'')=''")), 0);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
}
