// The rename of a house, a building or an estate over the office's own rows: two estates QA
// and QB that both keep the house code A-101, ledger rows written with the estate in either
// letter case and without one. Every row stays with the house (and building) it belonged to by
// the rule before the rename: letter case aside, a row without an estate belongs to the house
// of the lowest estate code keeping its house code.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/houseinfo.h"
#include "shell/storeyinfo.h"
#include "tests/support/data_module_test.h"
#include "tests/support/db_values.h"

namespace {

// The tables whose rows belong to a house by 小区代码 and 房屋代码.
const QStringList kLedgers{u("收费汇总表"), u("收费明细表"), u("押金明细表"), u("房屋收费项目"), u("业主投诉表"), u("房屋租赁表")};

class RenameCascadeRowsTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases();
    LogIn(u("管理员甲"));
  }
  // The office afresh: whatever a rename changed is emptied first.
  void seed() {
    for (const QString& table : kLedgers + QStringList{u("房屋资料"), u("楼宇资料")}) exec(u("delete from ") + table);
    exec(u("delete from 小区资料 where 小区代码<>'0001'"));
    exec(u("insert into 小区资料 (小区代码, 小区名称) values ('QA', '澄川'), ('QB', '临江')"));
    exec(u("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('QA', '01', '1栋'), ('QA', '02', '3栋'), "
           "('QB', '02', '2栋'), ('QB', '03', '3栋')"));
    exec(u("insert into 房屋资料 (小区代码, 房屋代码, 楼宇代码, 楼宇名称) values ('QA', 'A-101', '01', '1栋'), "
           "('QB', 'A-101', '03', '3栋'), ('qa', 'C-301', '02', '3栋'), ('QB', 'B-201', '02', '2栋')"));
    // Each ledger's rows of each house: with the estate, in the other case, without one.
    const struct {
      const char* estate;  // null: written without an estate
      const char* house;
      const char* building;
    } rows[] = {{"QA", "A-101", "01"}, {"qa", "A-101", "01"}, {nullptr, "A-101", "01"}, {"QB", "A-101", "03"},
                {"qa", "C-301", "02"}, {"", "C-301", "02"},    {"QB", "B-201", "02"},    {nullptr, "B-201", "02"}};
    const char* const inserts[] = {
        "insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 收费名称, 年度, 月份) values (%1, '%2', '%3', '物管费', '2005', '%4')",
        "insert into 收费汇总表 (小区代码, 房屋代码, 楼宇代码, 收费项目) values (%1, '%2', '%3', '物管费%4')",
        "insert into 押金明细表 (日期, 小区代码, 房屋代码, 楼宇代码, 操作类型, 金额) values ('2005-01-01 00:00:00', %1, '%2', '%3', "
        "'收取', %4)",
        "insert into 房屋收费项目 (小区代码, 房屋代码, 楼宇代码, 收费名称) values (%1, '%2', '%3', '项%4')",
        "insert into 业主投诉表 (投诉单号, 小区代码, 房屋代码, 楼宇代码) values ('T%4', %1, '%2', '%3')",
        "insert into 房屋租赁表 (小区代码, 房屋代码, 楼宇代码, 客户名称, 客户类型名称, 迁入日期) values (%1, '%2', '%3', '客%4', '个人', "
        "'2005-01-01 00:00:00')"};
    int n = 0;
    for (const char* insert : inserts)
      for (const auto& r : rows)
        exec(u(insert).arg(r.estate ? SqlQuote::Text(u(r.estate)) : u("null"), u(r.house), u(r.building), QString::number(++n)));
  }

  // Each ledger row: its table and row, the estate and house it belongs to by the rule (written
  // here without the program) and its building code.
  QStringList rowsByTheRule() {
    QStringList out;
    for (const QString& table : kLedgers)
      out << FieldsIn(db(), u("select '") + table + u("', rowid, upper(case when coalesce(b.小区代码,'')<>'' then b.小区代码 else "
                                                     "coalesce((select min(upper(coalesce(h.小区代码,''))) from 房屋资料 h where "
                                                     "upper(h.房屋代码)=upper(b.房屋代码)),'') end), upper(房屋代码), 楼宇代码 from ") +
                                   table + u(" b"));
    out.sort();
    return out;
  }


 public:
  // Edits the one row `select` finds (its `field` to `value`) and saves it with `statements`
  // as the windows save a renamed key.
  void rename(const QString& select, const char* field, const char* value, const QStringList& statements) {
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(select);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    q.FieldByName(u(field))->SetAsString(u(value));
    ASSERT_TRUE(PostWithRenameCascade(&q, u("操作人员"), statements));
  }
};

TEST_F(RenameCascadeRowsTest, EveryRowStaysWithItsHouseAndBuilding) {
  using Row = std::tuple<QString, QString, QString>;  // estate, house, building by the rule
  // Each rename: the row renamed (its select, key field and new value), the statements that
  // carry the new key into the copies, and where a row of the house is after it.
  const struct {
    const char* name;
    const char* select;
    const char* field;
    const char* value;
    QStringList statements;
    std::function<Row(const Row&)> after;
  } cases[] = {
      {"QB renames its A-101 to A-109 (QA owns the rows without an estate)",
       "select * from 房屋资料 where 小区代码='QB' and 房屋代码='A-101'", "房屋代码", "A-109",
       HouseRenameStatements(u("QB"), u("A-101"), u("A-109")),
       [](const Row& r) { return std::get<0>(r) == u("QB") && std::get<1>(r) == u("A-101") ? Row{u("QB"), u("A-109"), std::get<2>(r)} : r; }},
      {"QA renames its A-101 to A-102", "select * from 房屋资料 where 小区代码='QA' and 房屋代码='A-101'", "房屋代码", "A-102",
       HouseRenameStatements(u("QA"), u("A-101"), u("A-102")),
       [](const Row& r) { return std::get<0>(r) == u("QA") && std::get<1>(r) == u("A-101") ? Row{u("QA"), u("A-102"), std::get<2>(r)} : r; }},
      {"QA becomes QZ (no longer the lowest code keeping A-101)", "select * from 小区资料 where 小区代码='QA'", "小区代码", "QZ",
       EstateRenameStatements(u("QA"), u("QZ"), u("澄川")),
       [](const Row& r) { return std::get<0>(r) == u("QA") ? Row{u("QZ"), std::get<1>(r), std::get<2>(r)} : r; }},
      {"QB becomes PB (now the lowest code keeping A-101, whose rows without an estate stay QA's)",
       "select * from 小区资料 where 小区代码='QB'", "小区代码", "PB", EstateRenameStatements(u("QB"), u("PB"), u("临江")),
       [](const Row& r) { return std::get<0>(r) == u("QB") ? Row{u("PB"), std::get<1>(r), std::get<2>(r)} : r; }},
      {"QA renames its C-301 to B-201 (QA is lower than QB, which owns B-201's rows without an estate)",
       "select * from 房屋资料 where 小区代码='QA' and 房屋代码='C-301'", "房屋代码", "B-201",
       HouseRenameStatements(u("QA"), u("C-301"), u("B-201")),
       [](const Row& r) { return std::get<0>(r) == u("QA") && std::get<1>(r) == u("C-301") ? Row{u("QA"), u("B-201"), std::get<2>(r)} : r; }},
      {"QB renames its building 02 to 09 (QA also keeps a building 02)",
       "select * from 楼宇资料 where 小区代码='QB' and 楼宇代码='02'", "楼宇代码", "09",
       BuildingRenameStatements(u("QB"), u("02"), u("09"), u("2栋")),
       [](const Row& r) { return std::get<0>(r) == u("QB") && std::get<2>(r) == u("02") ? Row{u("QB"), std::get<1>(r), u("09")} : r; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seed();
    const QStringList found = rowsByTheRule();
    QStringList expected;
    for (const QString& line : found) {
      const QStringList cells = line.split(QLatin1Char('|'));
      const auto [e, h, b] = c.after(Row{cells[2], cells[3], cells[4]});
      expected << QStringList{cells[0], cells[1], e, h, b}.join(QLatin1Char('|'));
    }
    expected.sort();
    rename(u(c.select), c.field, c.value, c.statements);
    EXPECT_EQ(rowsByTheRule().join(u("\n")).toStdString(), expected.join(u("\n")).toStdString());
  }
}

}  // namespace
