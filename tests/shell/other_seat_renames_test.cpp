// Renames through the estate, building and house windows beside another seat. Between the list's
// read and 存盘 the other seat (another process) writes rows of the record being renamed into
// every table that copies its code, as another program would keep them: the estate code in the
// other letter case, the building code in lower case, the house's ledger rows without an estate.
// The rename takes every one of them (no row of the record is left under the old code, none is
// half renamed) and leaves the other estate's rows of the same codes as they were.
#include <QCheckBox>
#include <QToolButton>

#include "grid/DBCtrlsEh.h"
#include "shell/gardeninfo.h"
#include "shell/houseinfo.h"
#include "shell/storeyinfo.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/shell/other_seat.h"
#include "tests/support/scripted_ui.h"

using namespace estate_test;

namespace {

QString quoted(const QString& text) { return u("'") + QString(text).replace(u("'"), u("''")) + u("'"); }

// The statements that write one row into every copying table (CopyTables) but `skip`: estate
// `estate` (none when empty), building and house codes where the table has them.
QStringList copiesSql(const QString& estate, const QString& building, const QString& house, const QString& tag,
                      const QStringList& skip = {}) {
  QStringList out;
  for (const CopyTable& t : CopyTables()) {
    if (skip.contains(u(t.table))) continue;
    QStringList cols, vals;
    if (!estate.isEmpty()) {
      cols << u("小区代码");
      vals << quoted(estate);
    }
    if (t.building) {
      cols << u("楼宇代码");
      vals << quoted(building);
    }
    if (t.house) {
      cols << u("房屋代码");
      vals << quoted(house);
    }
    if (*t.columns) {
      cols << u(t.columns);
      // A house keeps one standard of an item, a building one meter reading a month: the item
      // and the month are the tag's.
      QString values = u(t.values).replace(u("%1"), tag);
      if (u(t.table) == u("房屋收费项目")) values = u("'物业费") + tag + u("'");
      if (u(t.table).startsWith(u("楼宇")) && u(t.table).endsWith(u("分摊"))) values.replace(u("2024-01"), u("2024-0") + tag);
      vals << values;
    }
    out << u("insert into ") + u(t.table) + u(" (") + cols.join(u(", ")) + u(") values (") + vals.join(u(", ")) + u(")");
  }
  return out;
}

// The rows of each copying table (with the column `column`) matching `where`, "table:count" each.
QStringList countsWhere(const std::function<int(const QString&)>& count, bool (*has)(const CopyTable&), const QString& where) {
  QStringList out;
  for (const CopyTable& t : CopyTables())
    if (has(t)) out << u(t.table) + u(":") + QString::number(count(u("select count(*) from ") + u(t.table) + u(" where ") + where));
  return out;
}

bool anyTable(const CopyTable&) { return true; }
bool buildingTable(const CopyTable& t) { return t.building; }
bool houseTable(const CopyTable& t) { return t.house; }

class OtherSeatRenamesTest : public EstateRecordsTest {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    addEastAndNorthEstates();
    // Both estates keep building B1 and house H1.
    seedCopies(u("AAAA"), u("东苑"), u("B1"), u("一号楼"), u("H1"), u("1"));
    seedCopies(u("BBBB"), u("北苑"), u("B1"), u("一号楼"), u("H1"), u("2"));
  }
  QStringList counts(bool (*has)(const CopyTable&), const QString& where) {
    return countsWhere([this](const QString& sql) { return count(sql); }, has, where);
  }
  // `n` rows in each table `has` takes, but the tables `fewer` names, which keep one row.
  QStringList all(bool (*has)(const CopyTable&), int n, const QStringList& fewer = {}) {
    QStringList out;
    for (const CopyTable& t : CopyTables())
      if (has(t)) out << u(t.table) + u(":") + QString::number(fewer.contains(u(t.table)) ? 1 : n);
    return out;
  }
  // 修改 on the record the window shows, `code` typed over its code in `box`, the other seat's
  // `meanwhile` run, then 存盘: told it is saved.
  template <class Form>
  void renameBesideOtherSeat(ScriptedUi& ui, Form& form, TDBEditEh* box, const QString& code,
                             const QStringList& meanwhile) {
    form.bitbtn_editClick();
    box->selectAll();
    TypeText(box, code);
    RunOtherSeat(work_->path(), meanwhile);
    form.bitbtn_saveClick();
    EXPECT_EQ(ui.lastMessage().text, u("保存完毕！"));
  }
};

}  // namespace

TEST_F(OtherSeatRenamesTest, AnEstateRenamedTakesTheRowsAnotherSeatWroteMeanwhile) {
  ScriptedUi ui;
  TForm_gardeninfo form;
  OpenOrdered(form.q_gardeninfo, u("select * from 小区资料"), u("order by 小区名称"));
  form.show();
  ASSERT_TRUE(form.q_gardeninfo->Locate(u("小区代码"), Variant(u("AAAA"))));
  // The other seat writes the estate's rows with its code in lower case.
  renameBesideOtherSeat(ui, form, form.DBEdit1, u("cccc"),
                        copiesSql(u("aaaa"), u("B2"), u("H2"), u("3"), {u("楼宇资料"), u("房屋资料")}));
  EXPECT_EQ(counts(anyTable, u("小区代码='AAAA'")), all(anyTable, 0));
  EXPECT_EQ(counts(anyTable, u("小区代码='BBBB' and 小区名称='北苑'")), all(anyTable, 1));
  EXPECT_EQ(counts(anyTable, u("小区代码='CCCC' and 小区名称='东苑'")), all(anyTable, 2, {u("楼宇资料"), u("房屋资料")}));
}

TEST_F(OtherSeatRenamesTest, ABuildingRenamedTakesTheRowsAnotherSeatWroteMeanwhile) {
  ScriptedUi ui;
  TForm_storeyinfo form;
  OpenOrdered(form.q_gardeninfo, u("select * from 小区资料"), u("order by 小区名称"));
  form.t_storeyinfo->Open();
  form.show();
  ASSERT_TRUE(form.q_gardeninfo->Locate(u("小区代码"), Variant(u("AAAA"))));
  ASSERT_TRUE(form.t_storeyinfo->Locate(u("楼宇代码"), Variant(u("B1"))));
  // The other seat writes rows of the building, its code in lower case and the estate's in
  // the other case.
  renameBesideOtherSeat(ui, form, form.DBEdit2, u("B9"), copiesSql(u("aaaa"), u("b1"), u("H2"), u("3"), {u("楼宇资料")}));
  EXPECT_EQ(counts(buildingTable, u("小区代码='AAAA' and 楼宇代码='B1'")), all(buildingTable, 0));
  EXPECT_EQ(counts(buildingTable, u("小区代码='BBBB' and 楼宇代码='B1'")), all(buildingTable, 1));
  EXPECT_EQ(counts(buildingTable, u("小区代码='AAAA' and 楼宇代码='B9'")), all(buildingTable, 2, {u("楼宇资料")}));
}

TEST_F(OtherSeatRenamesTest, AHouseRenamedTakesTheRowsAnotherSeatWroteMeanwhile) {
  ScriptedUi ui;
  TForm_houseinfo_input form;
  OpenOrdered(form.q_storeyinfo, u("select * from 楼宇资料"), u("order by 小区代码,楼宇代码"));
  form.t_houseinfo->Open();
  form.show();
  ASSERT_TRUE(form.q_storeyinfo->Locate(u("小区代码"), Variant(u("AAAA"))));
  ASSERT_TRUE(form.t_houseinfo->Locate(u("房屋代码"), Variant(u("H1"))));
  form.CheckBox1->setChecked(false);
  // The other seat writes the house's ledger rows: with the estate code in the other case, and
  // without an estate (东苑 AAAA is the lowest estate keeping H1: they are its house's).
  QStringList other = copiesSql(u("aaaa"), u("B1"), u("H1"), u("3"), {u("楼宇资料"), u("房屋资料")});
  other += copiesSql(QString(), u("B1"), u("H1"), u("4"), {u("楼宇资料"), u("房屋资料")});
  renameBesideOtherSeat(ui, form, form.DBEdit2, u("H9"), other);
  const QString ofEast = u("(小区代码='AAAA' or coalesce(小区代码,'')='')");
  EXPECT_EQ(counts(houseTable, ofEast + u(" and 房屋代码='H1'")), all(houseTable, 0));
  EXPECT_EQ(counts(houseTable, u("小区代码='BBBB' and 房屋代码='H1'")), all(houseTable, 1));
  EXPECT_EQ(counts(houseTable, ofEast + u(" and 房屋代码='H9'")), all(houseTable, 3, {u("房屋资料")}));
}
