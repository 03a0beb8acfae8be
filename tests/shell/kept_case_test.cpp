// Codes an older release or another tool kept in the other letter case: a list held in memory finds
// a record by its code as the tables compare codes (letters a to z without regard to case, every
// other character as it is), so a record found by a statement is found in the window's lists too,
// and two codes the tables tell apart stay two records there.
#include <QLineEdit>
#include <memory>

#include "platform/data/ado.h"
#include "platform/ui.h"
#include "shell/houseinfo.h"
#include "shell/housesearch.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/data_module_test.h"
#include "tests/support/scripted_ui.h"

using namespace estate_test;

namespace {

class KeptCaseTest : public WithWindow<EstateRecordsTest, TForm_houseinfo_input> {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    addEastAndNorthEstates();
    exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values "
           "('AAAA', '东苑', 'A', 'A栋'), ('BBBB', '北苑', 'A', '北A栋'), ('AAAA', '东苑', 'Ä', 'Ä栋')"));
    // Houses an older release wrote with the estate and the building in the other case.
    exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码) values "
           "('BBBB', '北苑', 'A', '北A栋', 'B-1'), ('aaaa', '东苑', 'a', 'A栋', 'H-7'), ('AAAA', '东苑', 'A', 'A栋', 'H-1'), "
           "('AAAA', '东苑', 'Ä', 'Ä栋', 'ä-9')"));
    form_ = std::make_unique<TForm_houseinfo_input>();
    OpenOrdered(form_->q_storeyinfo, u("select * from 楼宇资料"), u("order by 小区代码,楼宇代码"));
    form_->t_houseinfo->Open();
    form_->show();
  }
  QString at(TDataSet* d, const char* field) { return d->FieldByName(u(field))->AsString(); }
};

}  // namespace

// The search finds a house; the window shows it in its building's list, whatever case its estate,
// building and code were kept in.
TEST_F(KeptCaseTest, TheHouseSearchShowsTheHouseItFoundWhateverCaseItsCodesWereKeptIn) {
  const struct {
    const char* typed;
    const char* estate;
    const char* building;
    const char* house;
  } cases[] = {
      {"H-7", "AAAA", "A", "H-7"},
      {"h-7", "AAAA", "A", "H-7"},
      {"ä-9", "AAAA", "Ä", "ä-9"},
      {"B-1", "BBBB", "A", "B-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedUi ui;
    // From a building the house is not in.
    ASSERT_TRUE(form_->q_storeyinfo->Locate(u("小区代码;楼宇代码"), Variant::array({Variant(u("BBBB")), Variant(u("A"))})));
    if (QString::fromUtf8(c.house) == u("B-1"))
      ASSERT_TRUE(form_->q_storeyinfo->Locate(u("小区代码;楼宇代码"), Variant::array({Variant(u("AAAA")), Variant(u("A"))})));
    ui.onWindow<TForm_houseinfo_query>([&](TForm_houseinfo_query* d) {
      d->Edit1->setText(u(c.typed));
      d->BitBtn1Click();
    });
    form_->bitbtn_seekClick();
    EXPECT_EQ(at(form_->q_storeyinfo, "小区代码"), u(c.estate));
    EXPECT_EQ(at(form_->q_storeyinfo, "楼宇代码"), u(c.building));
    EXPECT_EQ(at(form_->t_houseinfo, "房屋代码"), u(c.house));
  }
}

// Locating by a code in a list held in memory, against the statement over the same rows: the same
// records, for codes a to z apart in case, and for letters beyond them (full-width, accented) that
// the tables tell apart.
TEST_F(KeptCaseTest, ALocatedCodeIsTheRecordTheStatementFinds) {
  exec(u("create table 代码表 (代码 TEXT COLLATE NOCASE, 名称 TEXT)"));
  exec(u("insert into 代码表 values ('ab01', '甲'), ('Ａ1', '乙'), ('ａ1', '丙'), ('É1', '丁'), ('é1', '戊'), ('x-1', '己')"));
  TADOQuery list;
  list.SetConnection(db());
  list.SQL.Add(u("select * from 代码表 order by rowid"));
  list.Open();
  for (const char* code : {"ab01", "AB01", "Ab01", "Ａ1", "ａ1", "É1", "é1", "X-1", "x-1", "ａ", "b01"}) {
    SCOPED_TRACE(code);
    const QString byStatement = stored(u("select ifnull((select 名称 from 代码表 where 代码 = '%1'), '<none>')").arg(u(code)));
    list.First();
    const bool found = list.Locate(u("代码"), Variant(u(code)), loCaseInsensitive);
    EXPECT_EQ(found ? list.FieldByName(u("名称"))->AsString() : u("<none>"), byStatement);
  }
}
