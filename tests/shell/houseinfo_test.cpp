// The house window: adding into the selected building, the save checks in their order, the
// generated code, the lease date rule, uniqueness within the estate, the rename cascade
// limited to the house's estate and done as one unit, the delete guard and the tree editor's
// pick buttons.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/textlength.h"
#include "platform/ui.h"
#include "shell/TreeEditBase.h"
#include "shell/estatehouse.h"
#include "shell/houseinfo.h"
#include "shell/housesearch.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/db_values.h"
#include "tests/support/scripted_ui.h"

using namespace estate_test;

namespace {

class HouseWindowTest : public WithWindow<EstateRecordsTest, TForm_houseinfo_input> {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    addEastAndNorthEstates();
    exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values "
           "('AAAA', '东苑', 'A', 'A栋'), ('BBBB', '北苑', 'A', '北A栋')"));
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号) values "
           "('AAAA', '东苑', 'A', 'A栋', 'A-1-101', '1', '101'), ('BBBB', '北苑', 'A', '北A栋', 'A-1-101', '1', '101')"));
    openWindow();
  }
  // A new window over the buildings, shown.
  void openWindow() {
    form_ = std::make_unique<TForm_houseinfo_input>();
    ReopenQuery(form_->q_storeyinfo, HouseWindowBuildings());
    form_->t_houseinfo->Open();
    form_->show();
  }
  TADOTable* t() { return form_->t_houseinfo; }
  void atBuilding(const char* estate) {
    ASSERT_TRUE(form_->q_storeyinfo->Locate(u("小区代码"), Variant(u(estate))));
  }
  void setField(const char* field, const QString& value) { t()->FieldByName(u(field))->SetAsString(value); }
  // The clerk gives the current house another owner and saves it.
  void mendOwner(ScriptedUi& ui, const char* house, const QString& owner) {
    form_->bitbtn_editClick();
    t()->Edit();
    setField("业主名称", owner);
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
    EXPECT_EQ(stored(u("select 业主名称 from 房屋资料 where 房屋代码='%1'").arg(u(house))), owner);
  }
  bool browse() const {
    return form_->bitbtn_add->isEnabled() && !form_->bitbtn_save->isEnabled() && form_->DBEdit2->ReadOnly() &&
           form_->DBGridEh1->isEnabled() && form_->DBGridEh2->isEnabled();
  }
};

}  // namespace

TEST_F(HouseWindowTest, AddChecksInOrderAndGeneratesTheCode) {
  ScriptedUi ui;
  atBuilding("AAAA");
  form_->CheckBox1->setChecked(true);
  form_->bitbtn_addClick();
  EXPECT_EQ(t()->State(), dsInsert);
  EXPECT_FALSE(form_->DBGridEh2->isEnabled());
  EXPECT_EQ(t()->FieldByName(u("楼宇名称"))->AsString(), u("A栋"));
  struct Step {
    const char* entrance;
    const char* number;
    bool let;
    const char* message;
  };
  const Step steps[] = {
      {"", "301", false, "所属单元不能为空,请重新输入!"},
      {"2", "", false, "房号不能为空,请重新输入!"},
      {"2", "301", true, "房屋在租赁时，到期日期不能为空,请重新输入!"},
      {"1", "101", false, "房屋代码重复,请重新输入!"},  // A-1-101 is taken in this estate
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    setField("楼宇单元", u(s.entrance));
    setField("房号", u(s.number));
    t()->FieldByName(u("租赁"))->SetAsBoolean(s.let);
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u(s.message));
    EXPECT_EQ(t()->State(), dsInsert);
  }
  setField("楼宇单元", u("2"));
  setField("房号", u("301"));
  t()->FieldByName(u("租赁"))->SetAsBoolean(false);
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Exclamation);
  EXPECT_TRUE(browse());
  EXPECT_EQ(stored(u("select 楼宇名称 || '/' || 小区名称 || '/' || 操作人员 from 房屋资料 where 房屋代码='A-2-301'")),
            u("A栋/东苑/管理员甲"));

  // Without the box the code is required.
  form_->CheckBox1->setChecked(false);
  form_->bitbtn_addClick();
  setField("业主名称", u("王五"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("房屋代码不能为空,请重新输入!"));
  form_->bitbtn_cancelClick();
  EXPECT_TRUE(browse());
}

// A code the clerk types into the register is kept so that the same text typed again, in a
// search, a statistic or a statement, names that house: letters are kept in the case the tables
// compare without (a to z), every other character as typed.
TEST_F(HouseWindowTest, ACodeSavedIsTheHouseWhenTypedAgain) {
  const struct {
    QString typed;
    QString kept;
  } cases[] = {
      {u(" a-2-301\t"), u("A-2-301")},
      {QString(QChar(0x3000)) + u("b-2-302"), u("B-2-302")},
      {u("ａ-2-303"), u("ａ-2-303")},  // full-width letters are other characters
      {u("straße-305"), u("STRAßE-305")},
      {u("ä-2-304"), u("ä-2-304")},
  };
  ScriptedUi ui;
  atBuilding("AAAA");
  form_->CheckBox1->setChecked(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    form_->bitbtn_addClick();
    setField("楼宇单元", u("2"));
    setField("房号", u("3"));
    setField("房屋代码", c.typed);
    form_->bitbtn_saveClick();
    ASSERT_EQ(ui.lastMessage().text, u("保存完毕！"));
    EXPECT_EQ(stored(u("select 房屋代码 from 房屋资料 where rowid=(select max(rowid) from 房屋资料)")), c.kept);
    // Typed again into a box, the code is read as the boxes read it.
    EXPECT_EQ(HousesOfCode(db(), TypedCode(c.typed)).size(), 1);
    EXPECT_TRUE(HouseCodeKept(db(), TypedCode(c.typed)));
  }
  // An older release kept "Ä-2-304" beside it: the tables tell the two apart, and so does the
  // check of a renamed code.
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码) values ('AAAA', '东苑', 'A', 'A栋', 'Ä-2-304')"));
  ASSERT_EQ(t()->FieldByName(u("房屋代码"))->AsString(), u("ä-2-304"));
  form_->bitbtn_editClick();
  t()->Edit();
  setField("房屋代码", u("Ä-2-304"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("房屋代码重复,请重新输入!"));
  form_->bitbtn_cancelClick();
}

// The house of a row, as the tables tell codes apart: only a to z compare without case, so
// "ä-9" of one estate and "Ä-9" of the other are two houses, each owning its rows written
// without an estate.
TEST_F(HouseWindowTest, RowsOfCodesTheTablesTellApartAreOfTwoHouses) {
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码) values "
         "('AAAA', '东苑', 'A', 'A栋', 'ä-9'), ('BBBB', '北苑', 'A', '北A栋', 'Ä-9')"));
  const struct {
    const char *estateA, *codeA, *estateB, *codeB;
    bool same;
  } cases[] = {
      {"", "ä-9", "", "Ä-9", false},
      {"AAAA", "ä-9", "AAAA", "Ä-9", false},
      {"", "Ä-9", "bbbb", "Ä-9", true},
      {"", "a-1-101", "aaaa", "A-1-101", true},
      {"", "a-1-101", "BBBB", "A-1-101", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.estateA) + "/" + c.codeA + " " + c.estateB + "/" + c.codeB);
    TRowHouses houses(db());
    EXPECT_EQ(houses.EstateOf(QString(), u("ä-9")), u("AAAA"));
    EXPECT_EQ(houses.Same(u(c.estateA), u(c.codeA), u(c.estateB), u(c.codeB)), c.same);
    EXPECT_EQ(houses.EstateOf(QString(), u("Ä-9")), u("BBBB"));
  }
}

TEST_F(HouseWindowTest, LeaseEndIsClearedWhenNotLetAndUnchangedSaveSaysNothing) {
  ScriptedUi ui;
  atBuilding("AAAA");
  exec(u("update 房屋资料 set 迁出日期='2025-06-30 00:00:00'"));
  t()->Close();
  t()->Open();
  form_->bitbtn_editClick();
  form_->bitbtn_saveClick();
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(form_->bitbtn_save->isEnabled());
  TypeText(form_->DBEdit4, u("赵"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_EQ(stored(u("select ifnull(迁出日期, 'null') from 房屋资料 where 小区代码='AAAA'")), u("null"));
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 小区代码='BBBB' and 迁出日期 is not null")), 1);
}

// A building kept without an estate lists the houses kept without one (Null or empty), which
// the clerk mends there; the estates' houses of the building code stay under their own.
TEST_F(HouseWindowTest, HousesKeptWithoutAnEstateAreListedUnderTheirBuilding) {
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'A', '无小区A栋')"));
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号, 业主名称) values "
         "(null, null, 'A', '无小区A栋', 'A-1-102', '1', '102', '甲'), ('', null, 'A', '无小区A栋', 'A-1-103', '1', '103', '乙')"));
  openWindow();
  const auto listed = [this] {
    QStringList codes;
    for (t()->First(); !t()->Eof(); t()->Next()) codes << t()->FieldByName(u("房屋代码"))->AsString();
    std::sort(codes.begin(), codes.end());
    return codes.join(u(","));
  };
  const struct {
    const char* estate;  // the building's; "" for the one kept without an estate
    const char* houses;
  } buildings[] = {{"", "A-1-102,A-1-103"}, {"AAAA", "A-1-101"}, {"BBBB", "A-1-101"}};
  for (const auto& b : buildings) {
    SCOPED_TRACE(b.estate);
    form_->q_storeyinfo->First();
    while (!form_->q_storeyinfo->Eof() && form_->q_storeyinfo->FieldByName(u("小区代码"))->AsString() != u(b.estate))
      form_->q_storeyinfo->Next();
    ASSERT_FALSE(form_->q_storeyinfo->Eof());
    EXPECT_EQ(listed(), u(b.houses));
  }
  // The clerk mends the owner of a house kept without an estate.
  form_->q_storeyinfo->First();
  ASSERT_TRUE(form_->q_storeyinfo->FieldByName(u("小区代码"))->AsString().isEmpty());
  ASSERT_TRUE(t()->Locate(u("房屋代码"), Variant(u("A-1-103"))));
  ScriptedUi ui;
  mendOwner(ui, "A-1-103", u("丙"));
}

// A house kept without an estate whose building stands only under estates (or nowhere) has a
// building line of its own, without an estate: the clerk mends or removes it there, and adds
// no house to it.
TEST_F(HouseWindowTest, HousesKeptWithoutAnEstateAreReachableWhereNoBuildingWithoutOneStands) {
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号, 业主名称) values "
         "(null, null, 'A', 'A栋', 'A-9-901', '9', '901', '甲'), ('', null, 'a', 'A栋', 'A-9-902', '9', '902', '乙'), "
         "('', null, 'C', 'C栋', 'C-1-101', '1', '101', '丙')"));
  openWindow();
  const auto lines = [this] {
    QStringList out;
    for (form_->q_storeyinfo->First(); !form_->q_storeyinfo->Eof(); form_->q_storeyinfo->Next()) {
      QStringList codes;
      for (t()->First(); !t()->Eof(); t()->Next()) codes << t()->FieldByName(u("房屋代码"))->AsString();
      std::sort(codes.begin(), codes.end());
      out << form_->q_storeyinfo->FieldByName(u("小区代码"))->AsString() + u("/") +
                 form_->q_storeyinfo->FieldByName(u("楼宇名称"))->AsString() + u(":") + codes.join(u(","));
    }
    return out.join(u(" "));
  };
  EXPECT_EQ(lines(), u("/A栋:A-9-901,A-9-902 /C栋:C-1-101 AAAA/A栋:A-1-101 BBBB/北A栋:A-1-101"));

  const auto atLineOf = [this](const char* house) {
    for (form_->q_storeyinfo->First(); !form_->q_storeyinfo->Eof(); form_->q_storeyinfo->Next())
      if (t()->Locate(u("房屋代码"), Variant(u(house)))) return true;
    return false;
  };
  ScriptedUi ui;
  ASSERT_TRUE(atLineOf("A-9-902"));
  mendOwner(ui, "A-9-902", u("丁"));

  ASSERT_TRUE(atLineOf("C-1-101"));
  form_->bitbtn_addClick();
  EXPECT_EQ(ui.lastMessage().text, u("这些房屋没有所属小区，只能修改或删除！增加房屋请先选择小区的楼宇。"));
  EXPECT_EQ(t()->State(), dsBrowse);
  ASSERT_TRUE(atLineOf("C-1-101"));
  ui.answerMessage(mrYes);
  form_->bitbtn_deleteClick();
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 房屋代码='C-1-101'")), 0);
}

TEST_F(HouseWindowTest, ChangedEntranceRenamesTheCopiesOfThisEstateOnly) {
  ScriptedUi ui;
  seedCopies(u("AAAA"), u("东苑"), u("A"), u("A栋"), u("A-1-101"), u("1"), {u("楼宇资料"), u("房屋资料")});
  seedCopies(u("BBBB"), u("北苑"), u("A"), u("北A栋"), u("A-1-101"), u("2"), {u("楼宇资料"), u("房屋资料")});
  exec(u("insert into 客户资料 (客户代码, 客户名称, 房屋代码) values ('K1', '租客甲', 'A-1-101')"));
  exec(u("update 房屋租赁表 set 客户代码='K1' where 小区代码='AAAA'"));
  atBuilding("AAAA");
  form_->CheckBox1->setChecked(true);
  form_->bitbtn_editClick();
  t()->Edit();
  setField("楼宇单元", u("3"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 小区代码='AAAA' and 房屋代码='A-3-101'")), 1);
  for (const char* table : {"收费汇总表", "收费明细表", "押金明细表", "房屋收费项目", "业主投诉表", "房屋租赁表"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(count(u("select count(*) from ") + u(table) + u(" where 小区代码='AAAA' and 房屋代码='A-3-101'")), 1);
    EXPECT_EQ(count(u("select count(*) from ") + u(table) + u(" where 小区代码='BBBB' and 房屋代码='A-1-101'")), 1);
  }
  EXPECT_EQ(stored(u("select 房屋代码 from 客户资料 where 客户代码='K1'")), u("A-3-101"));
}

// Typed key by key into the window's boxes as an input method or X delivers the keys: one key
// event per whole character, a character beyond the basic plane as its two code units. A house
// code of the column's full length typed with blanks around it keeps its last characters; the
// owner's name keeps "𠮷" whole and its blanks as typed.
TEST_F(HouseWindowTest, AFullLengthCodeWithBlanksAndARareCharacterOfANameAreSavedWhole) {
  const auto typeWhole = [](QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
      QApplication::sendEvent(box, &press);
      i += n;
    }
  };
  const QString code = u("abcdefghij-123456789");  // 20 characters, the column's length
  const QString name = u(" ") + QString::fromUcs4(U"\U00020BB7") + u("田 ");
  ScriptedUi ui;
  atBuilding("AAAA");
  form_->bitbtn_editClick();
  form_->DBEdit2->selectAll();
  typeWhole(form_->DBEdit2, QString(QChar(0x3000)) + code + u(" "));
  form_->DBEdit4->selectAll();
  typeWhole(form_->DBEdit4, name);
  form_->bitbtn_saveClick();
  EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  EXPECT_EQ(stored(u("select 房屋代码 from 房屋资料 where 小区代码='AAAA'")), u("ABCDEFGHIJ-123456789"));
  EXPECT_EQ(stored(u("select 业主名称 from 房屋资料 where 小区代码='AAAA'")), name);
}

// The associated unit is a code: one typed or chosen with blanks around it (a space, the input
// method's full-width blank) is saved as the unit it names, without them; a blank inside stays.
TEST_F(HouseWindowTest, AnAssociatedUnitTypedWithBlanksAroundItIsSavedWithoutThem) {
  ScriptedUi ui;
  atBuilding("AAAA");
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{" 物业公司", "物业公司"}, {"保安公司　", "保安公司"}, {"物业 公司", "物业 公司"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form_->bitbtn_editClick();
    t()->Edit();  // what typing into an editor does
    setField("关联单位", u(c.typed));
    form_->bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
    if (form_->IsEditing()) form_->bitbtn_cancelClick();
    EXPECT_EQ(stored(u("select ifnull(关联单位, '-') from 房屋资料 where 小区代码='AAAA'")), u(c.kept));
  }
}

TEST_F(HouseWindowTest, FailedCascadeKeepsTheOldCodeEverywhere) {
  ScriptedUi ui;
  seedCopies(u("AAAA"), u("东苑"), u("A"), u("A栋"), u("A-1-101"), u("1"), {u("楼宇资料"), u("房屋资料")});
  exec(u("create trigger refuse before update on 房屋收费项目 begin select raise(abort, '标准锁定'); end"));
  atBuilding("AAAA");
  form_->bitbtn_editClick();
  form_->DBEdit2->selectAll();
  TypeText(form_->DBEdit2, u("x9"));
  form_->bitbtn_saveClick();
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_TRUE(ui.lastMessage().text.contains(u("标准锁定")));
  // The renamed code stays typed in the editor, to be mended or cancelled.
  EXPECT_FALSE(browse());
  EXPECT_EQ(t()->State(), dsEdit);
  EXPECT_EQ(t()->FieldByName(u("房屋代码"))->AsString(), u("X9"));
  EXPECT_FALSE(Dm1->ADO_system->InTransaction());
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 房屋代码='X9'")), 0);
  for (const char* table : {"收费汇总表", "收费明细表", "押金明细表", "房屋收费项目"})
    EXPECT_EQ(count(u("select count(*) from ") + u(table) + u(" where 房屋代码='A-1-101'")), 1) << table;
  form_->bitbtn_cancelClick();
  EXPECT_TRUE(browse());
  EXPECT_EQ(t()->FieldByName(u("房屋代码"))->AsString(), u("A-1-101"));
}

TEST_F(HouseWindowTest, DeleteRefusedOnlyByAChargeStandardOfTheSameEstate) {
  ScriptedUi ui;
  // Bills do not hold a house; the other estate's standard for the same code does not either.
  exec(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称) values ('AAAA', 'A-1-101', '物业费')"));
  exec(u("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称) values ('BBBB', 'A-1-101', '物业费')"));
  atBuilding("AAAA");
  ui.answerMessage(mrYes);
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u("要删除当前记录吗? "));
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 小区代码='AAAA'")), 0);
  EXPECT_EQ(count(u("select count(*) from 收费明细表")), 1);

  atBuilding("BBBB");
  RightFlags.set(u("删除权"), false);  // the standard is checked before the right
  form_->bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u("抱歉，该房屋代码已经开始使用了，不能删除！"));
  EXPECT_EQ(count(u("select count(*) from 房屋资料 where 小区代码='BBBB'")), 1);
}

TEST_F(HouseWindowTest, PickButtonsWriteTheChosenEntryOnlyWhileEditing) {
  ScriptedUi ui;
  exec(u("insert into 楼层信息 (代码, 名称) values ('001', '一层'), ('002', '二层')"));
  atBuilding("AAAA");
  form_->dbcomboboxeh1EditButtons0Click();  // browsing: nothing opens
  EXPECT_TRUE(ui.modalWindows().isEmpty());
  form_->bitbtn_editClick();
  ui.onWindow<TfrmTreeEditBase>([](TfrmTreeEditBase* tree) {
    EXPECT_EQ(tree->TypeTable, u("楼层信息"));
    EXPECT_EQ(tree->RootCaption, u("楼层设置"));
    QTreeWidgetItem* node = tree->FindNode(u("002"));
    ASSERT_NE(node, nullptr);
    tree->tvType->setCurrentItem(node);
    tree->btnOKClick();
  });
  form_->dbcomboboxeh1EditButtons0Click();
  EXPECT_EQ(t()->FieldByName(u("楼层代码"))->AsString(), u("002"));
  EXPECT_EQ(t()->FieldByName(u("楼层"))->AsString(), u("二层"));
  form_->bitbtn_saveClick();
  EXPECT_EQ(stored(u("select 楼层 from 房屋资料 where 小区代码='AAAA'")), u("二层"));
}

TEST_F(HouseWindowTest, CommandFillsTheUnitsAndListsEveryBuilding) {
  form_.reset();
  exec(u("insert into 关联单位 (关联单位) values ('甲公司'), ('乙公司')"));
  // A building written last that goes between the others by estate and building code (by name
  // it would come first, as written last).
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('AAAA', '东苑', 'B', '0栋')"));
  ScriptedUi ui;
  RightFlags.set(u("业主资料设置"), false);
  OpenHouseInfoWindow(nullptr);
  EXPECT_EQ(ui.lastMessage().text, u("您没有业主资料设置的使用权限"));
  RightFlags.set(u("业主资料设置"), true);
  ui.onWindow<TForm_houseinfo_input>([&](TForm_houseinfo_input* w) {
    EXPECT_EQ(w->DBComboBoxEh5->Items(), (QStringList{u("甲公司"), u("乙公司")}));
    EXPECT_EQ(ValuesShown(w->q_storeyinfo, u("楼宇名称")), (QStringList{u("A栋"), u("0栋"), u("北A栋")}));
    EXPECT_EQ(w->t_houseinfo->RecordCount(), 1);
    EXPECT_FALSE(w->CheckBox1->isChecked());
    EXPECT_FALSE(w->bitbtn_seek->isVisibleTo(w));
    w->SpeedButton4Click();
    EXPECT_FALSE(w->t_houseinfo->Active());
  });
  OpenHouseInfoWindow(nullptr);
  EXPECT_EQ(ui.messages().size(), 1);
}

// Leaving the window in each state: a pending new or changed house is dropped, nothing is
// written, and taking the window down (its buildings and their footer sums go first) touches
// no freed object.
TEST_F(HouseWindowTest, LeavingInEveryStateDropsThePendingRow) {
  ScriptedUi ui;
  for (const bool closeFirst : {true, false}) {
    for (const char* state : {"browse", "insert", "edit", "closed"}) {
      SCOPED_TRACE(std::string(state) + (closeFirst ? " close" : " destroy"));
      atBuilding("AAAA");
      if (qstrcmp(state, "insert") == 0) {
        form_->bitbtn_addClick();
        setField("楼宇单元", u("2"));
      } else if (qstrcmp(state, "edit") == 0) {
        form_->bitbtn_editClick();
        t()->Edit();
        setField("房号", u("909"));
      } else if (qstrcmp(state, "closed") == 0) {
        form_->q_storeyinfo->Close();
      }
      if (closeFirst) form_->close();
      form_.reset();
      EXPECT_EQ(count(u("select count(*) from 房屋资料")), 2);
      EXPECT_EQ(count(u("select count(*) from 房屋资料 where 房号='101'")), 2);
      openWindow();
    }
  }
}

// Rows written without an estate belong to the house of the lowest estate code keeping their
// house code (here AAAA's A-1-101, BBBB keeping the code too). A house that comes (added, or
// renamed to the code) in an estate of a lower code, or the owner's house going, leaves them
// with the house they belonged to: neither the newcomer nor the other estate's house of the
// same code takes over its bills, payments and deposits.
TEST_F(HouseWindowTest, RowsWithoutAnEstateStayWithTheirHouseWhenHousesComeAndGo) {
  const char* const ledgers[] = {"收费汇总表", "收费明细表", "押金明细表", "房屋收费项目", "业主投诉表", "房屋租赁表"};
  // Per ledger the estate each row of A-1-101 belongs to by the rule, written here.
  const auto owners = [&] {
    QStringList out;
    for (const char* table : ledgers)
      out << FieldsIn(db(), u("select '") + u(table) + u("', upper(case when coalesce(b.小区代码,'')<>'' then b.小区代码 else "
                                                         "coalesce((select min(upper(coalesce(h.小区代码,''))) from 房屋资料 h "
                                                         "where upper(h.房屋代码)=upper(b.房屋代码)),'') end) from ") +
                                 u(table) + u(" b where upper(房屋代码)='A-1-101' order by rowid"));
    return out;
  };
  const struct {
    const char* name;
    bool standards;  // the house keeps charge standards (a house with them is not deleted)
    std::function<void()> act;
  } cases[] = {
      {"a house of the code added in estate A000", true,
       [this] {
         atBuilding("A000");
         form_->bitbtn_addClick();
         setField("房屋代码", u("A-1-101"));
         form_->bitbtn_saveClick();
       }},
      {"A000's house renamed to the code", true,
       [this] {
         atBuilding("A000");
         ASSERT_TRUE(t()->Locate(u("房屋代码"), Variant(u("Z-9"))));
         form_->bitbtn_editClick();
         t()->Edit();
         setField("房屋代码", u("A-1-101"));
         form_->bitbtn_saveClick();
       }},
      {"AAAA's house deleted", false,
       [this] {
         atBuilding("AAAA");
         form_->bitbtn_deleteClick();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form_.reset();
    for (const char* table : ledgers) exec(u("delete from ") + u(table));
    exec(u("delete from 房屋资料 where 小区代码 not in ('AAAA', 'BBBB')"));
    if (count(u("select count(*) from 房屋资料 where 小区代码='AAAA'")) == 0)
      exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号) values "
             "('AAAA', '东苑', 'A', 'A栋', 'A-1-101', '1', '101')"));
    if (count(u("select count(*) from 小区资料 where 小区代码='A000'")) == 0) {
      exec(u("insert into 小区资料 (小区代码, 小区名称) values ('A000', '南苑')"));
      exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('A000', '南苑', 'A', '南A栋')"));
    }
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码) values ('A000', '南苑', 'A', '南A栋', 'Z-9')"));
    // Each ledger: a row of each estate's house (one in the other letter case) and two written
    // without an estate.
    int k = 0;
    for (const char* estate : {"'AAAA'", "'bbbb'", "null", "''"}) {
      const QString e = u(estate), n = QString::number(++k);
      exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目) values (%1, 'A-1-101', '物业费')").arg(e));
      exec(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values (%1, 'A-1-101', '物业费', '2005', '%2')").arg(e, n));
      exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values ('2005-01-01 00:00:00', %1, 'A-1-101', '收取', 10)")
               .arg(e));
      if (c.standards)
        exec(u("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称) values (%1, 'a-1-101', '物业费%2')").arg(e, n));
      exec(u("insert into 业主投诉表 (投诉单号, 小区代码, 房屋代码) values ('T%2', %1, 'A-1-101')").arg(e, n));
      exec(u("insert into 房屋租赁表 (小区代码, 房屋代码, 客户名称, 客户类型名称, 迁入日期) values (%1, 'A-1-101', '客', '个人', "
             "'2005-01-01 00:00:00')")
               .arg(e));
    }
    openWindow();
    const QStringList before = owners();
    ASSERT_TRUE(before.join(u(",")).contains(u("|AAAA")));
    ScriptedUi ui;
    if (!c.standards) ui.answerMessage(mrYes);  // the delete's question
    c.act();
    EXPECT_TRUE(ui.lastMessage().text == u("保存完毕！") || ui.lastMessage().text == u("要删除当前记录吗? "))
        << ui.lastMessage().text.toStdString();
    EXPECT_EQ(owners().join(u("\n")).toStdString(), before.join(u("\n")).toStdString());
  }
}

// A house kept without an estate owns the rows written without one of its code while it is
// there; once deleted they would belong to another estate's house of the code (the lowest code
// keeping it), whose owner would then be billed and credited with them. Such a house is not
// deleted while those rows are left; one whose code no other house keeps, or whose ledgers hold
// no such row, is.
TEST_F(HouseWindowTest, AHouseWithoutAnEstateNeverHandsItsRowsToAnotherEstatesHouse) {
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'A', '无小区A栋')"));
  const struct {
    const char* what;
    const char* row;          // one row written without an estate (empty: none)
    bool codeKeptElsewhere;   // AAAA's and BBBB's houses of the code stay
    bool deleted;
  } cases[] = {
      {"a bill", "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values (null, 'A-1-101', '物业费', '2005', '1')",
       true, false},
      {"a payment", "insert into 收费汇总表 (小区代码, 房屋代码, 收费项目) values ('', 'A-1-101', '物业费')", true, false},
      {"a deposit movement",
       "insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values ('2005-01-01 00:00:00', null, 'A-1-101', '收取', 10)",
       true, false},
      {"a complaint", "insert into 业主投诉表 (投诉单号, 小区代码, 房屋代码) values ('T1', null, 'A-1-101')", true, false},
      {"a lease",
       "insert into 房屋租赁表 (小区代码, 房屋代码, 客户名称, 客户类型名称, 迁入日期) values (null, 'A-1-101', '客', '个人', "
       "'2005-01-01 00:00:00')",
       true, false},
      {"no row without an estate", "", true, true},
      {"a bill, no other house of the code",
       "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values (null, 'A-1-101', '物业费', '2005', '1')", false,
       true},
  };
  const char* const ledgers[] = {"收费汇总表", "收费明细表", "押金明细表", "业主投诉表", "房屋租赁表"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form_.reset();
    for (const char* table : ledgers) exec(u("delete from ") + u(table));
    exec(u("delete from 房屋资料"));
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号, 业主名称) values "
           "(null, null, 'A', '无小区A栋', 'A-1-101', '1', '101', '甲')"));
    if (c.codeKeptElsewhere)
      exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号) values "
             "('AAAA', '东苑', 'A', 'A栋', 'A-1-101', '1', '101'), ('BBBB', '北苑', 'A', '北A栋', 'A-1-101', '1', '101')"));
    if (*c.row) exec(u(c.row));
    openWindow();
    ASSERT_TRUE(form_->q_storeyinfo->Locate(u("楼宇名称"), Variant(u("无小区A栋"))));
    ASSERT_EQ(t()->FieldByName(u("业主名称"))->AsString(), u("甲"));
    ScriptedUi ui;
    if (c.deleted) ui.answerMessage(mrYes);  // refused, it asks nothing
    form_->bitbtn_deleteClick();
    EXPECT_EQ(count(u("select count(*) from 房屋资料 where coalesce(小区代码,'')=''")), c.deleted ? 0 : 1);
    EXPECT_EQ(ui.lastMessage().text, c.deleted ? u("要删除当前记录吗? ") : u("抱歉，该房屋代码已经开始使用了，不能删除！"));
    // The estates' houses keep their own ledgers only: AAAA's house, owning the rows without an
    // estate by the rule once the house without one is gone, shows none it did not have.
    for (const char* table : ledgers)
      EXPECT_EQ(count(u("select count(*) from ") + u(table) + u(" where ") + ListedHouseRows(u("AAAA"), u("A-1-101"))), 0)
          << table;
  }
}

// The buildings kept without an estate are listed to mend or remove what they hold: no house is
// added under one (it would be one more house kept without an estate), as the building window
// adds no building to them; under an estate's building the add goes on.
TEST_F(HouseWindowTest, NoHouseIsAddedUnderABuildingKeptWithoutAnEstate) {
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'A', '无小区A栋')"));
  openWindow();
  ScriptedUi ui;
  ASSERT_TRUE(form_->q_storeyinfo->Locate(u("楼宇名称"), Variant(u("无小区A栋"))));
  form_->bitbtn_addClick();
  EXPECT_EQ(ui.lastMessage().text, u("这些房屋没有所属小区，只能修改或删除！增加房屋请先选择小区的楼宇。"));
  EXPECT_TRUE(browse());
  EXPECT_EQ(t()->State(), dsBrowse);
  atBuilding("AAAA");
  form_->bitbtn_addClick();
  EXPECT_EQ(t()->State(), dsInsert);
  EXPECT_EQ(t()->FieldByName(u("小区代码"))->AsString(), u("AAAA"));
}

// A building line without an estate made of the houses kept without one stands only through
// them: deleted one by one through the window (chosen from the main menu, lines and houses
// clicked, 删除 clicked and confirmed), the line stays while a house is left and goes with the
// last, the list then at the line that took its place. A building kept without an estate and an
// estate's building stay without houses, as buildings do.
TEST_F(HouseWindowTest, ABuildingLineOfHousesWithoutAnEstateGoesWithItsLastHouse) {
  form_.reset();
  exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (null, null, 'D', '无小区D栋')"));
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 楼宇单元, 房号) values "
         "(null, null, 'C', 'C栋', 'C-1-101', '1', '101'), ('', null, 'c', 'C栋', 'C-1-102', '1', '102'), "
         "(null, null, 'D', '无小区D栋', 'D-1-101', '1', '101')"));
  const struct {
    const char* line;   // the building line clicked, "estate/building name"
    const char* house;  // the house clicked and deleted there
    const char* lines;  // the lines after the delete, each "estate/building name:its houses"
    const char* at;     // the line the list then stands at
  } deletes[] = {
      {"/C栋", "C-1-101", "/C栋:C-1-102 /无小区D栋:D-1-101 AAAA/A栋:A-1-101 BBBB/北A栋:A-1-101", "/C栋"},
      {"/C栋", "C-1-102", "/无小区D栋:D-1-101 AAAA/A栋:A-1-101 BBBB/北A栋:A-1-101", "/无小区D栋"},
      {"/无小区D栋", "D-1-101", "/无小区D栋: AAAA/A栋:A-1-101 BBBB/北A栋:A-1-101", "/无小区D栋"},
      {"BBBB/北A栋", "A-1-101", "/无小区D栋: AAAA/A栋:A-1-101 BBBB/北A栋:", "BBBB/北A栋"},
  };
  ScriptedUi ui;
  RunMenuCommand<TForm_houseinfo_input>(ui, "N13", [&](TForm_houseinfo_input* w) {
    const auto lineOf = [w] {
      return w->q_storeyinfo->FieldByName(u("小区代码"))->AsString() + u("/") + w->q_storeyinfo->FieldByName(u("楼宇名称"))->AsString();
    };
    const LinesAndRows list{w->q_storeyinfo, w->DBGridEh2, lineOf, w->t_houseinfo, w->DBGridEh1, u("房屋代码")};
    for (const auto& d : deletes) {
      SCOPED_TRACE(d.house);
      ASSERT_NO_FATAL_FAILURE(list.deleteClicked(ui, u(d.line), u(d.house), w->bitbtn_delete));
      EXPECT_EQ(count(u("select count(*) from 房屋资料")), 4 - int(&d - deletes));
      EXPECT_EQ(lineOf(), u(d.at));
      EXPECT_EQ(list.shown(), u(d.lines));
    }
  });
}
