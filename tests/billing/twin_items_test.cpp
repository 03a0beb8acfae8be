// Charge items another tool kept a blank apart within one estate ("水费" beside "水费 "), which the
// start leaves as stored (trimmed they would be one item), in a file holding its checks again: no
// bill row may keep a name with blanks around it. Every path writing bill rows (the generation
// over marked houses, the month of one house, the meter's share) bills the item kept without
// blanks at its own price, tells the clerk of its twin, and goes on with the other items; none
// stops on the file's check, none merges the twin's standard into the item.
#include <gtest/gtest.h>

#include <tuple>

#include "billing/deposits.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_month.h"
#include "billing/meter.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/db_values.h"

namespace {

class TwinItemsTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    // Two estates keeping house H1 and the item 水费; estate 0001 keeps it twice, a blank apart.
    // The twin's standard comes first, so that a path reading the standards in their order
    // meets it before the item's own.
    QString sql = u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 使用面积) values "
                     "('0001', '默认小区', 'A', 'A栋', '1单元', 'H1', '张三', 80), ('0002', '二区', 'A', 'A栋', '1单元', 'H1', '钱七', 90);"
                     "insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values ");
    // Each item and its standard of H1 at one price.
    QStringList items, standards;
    for (const auto& [estate, name, price] :
         {std::tuple{"0001", "水费 ", 20}, {"0001", "水费", 10}, {"0001", "卫生费", 5}, {"0002", "水费", 30}, {"0002", "卫生费", 6}}) {
      items << u8("('%1', '%2', %3, '直接输入金额', '', '否', '业主收费金额相同', %3)").arg(u8(estate), u8(name)).arg(price);
      standards << u8("('%1', 'H1', '%2', %3, 1, %3, '直接输入金额')").arg(u8(estate), u8(name)).arg(price);
    }
    writtenByAnotherTool(sql + items.join(u8(", ")) +
                         u8("; insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 单价, 预付金额, 金额, 计算公式) values ") +
                         standards.join(u8(", ")));
    // As the start left it: the twins as stored, the checks in place.
    EXPECT_EQ(count(u8("select count(*) from 收费项目 where 收费名称 = '水费 '")), 1);
    EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 收费名称 = '水费 '")), 1);
    EXPECT_GT(count(u8("select count(*) from sqlite_master where type = 'trigger' and name = '收费明细表_形式_增'")), 0);
  }
  BillHouse house(const char* estate) {
    return estate == std::string("0001") ? billHouse("H1")
                                         : BillHouse{u8("H1"), u8("0002"), u8("二区"), u8("A"), u8("A栋"), u8("1单元"), u8("钱七"), QString()};
  }
  // estate|[name]|months|amount of every bill row, by the test's own SQL.
  QStringList billed() {
    return FieldsIn(db(), u8("select 小区代码 || '|[' || 收费名称 || ']|' || count(*) || '|' || cast(sum(收费金额) as integer) "
                             "from 收费明细表 group by 小区代码, 收费名称 order by 1"));
  }
  static bool namesTheTwin(const QString& message) {
    return message.contains(u8("“水费 ”")) && message.contains(u8("前后有空格")) && message.contains(u8("其他项目照常生成"));
  }
};

TEST_F(TwinItemsTest, TheGenerationBillsTheItemAtItsOwnPriceAndTellsOfItsTwin) {
  const struct {
    const char* chosen;
    QStringList rows;
    int toldOfTwin;
  } cases[] = {
      {"", {u8("0001|[卫生费]|2|10"), u8("0001|[水费]|2|20"), u8("0002|[卫生费]|2|12"), u8("0002|[水费]|2|60")}, 1},
      {"水费", {u8("0001|[水费]|2|20"), u8("0002|[水费]|2|60")}, 0},
      {"水费 ", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    exec(u8("delete from 收费明细表"));
    for (int run = 0; run < 2; ++run) {
      BillGeneration g;
      ASSERT_NO_THROW(g = GenerateBills(db(), {house("0001"), house("0002")}, u8(c.chosen), BillMonthsBetween(2005, 1, 2005, 2),
                                        CurrentOperatorName, Now()));
      EXPECT_EQ(g.appended, run == 0 ? 2 * int(c.rows.size()) : 0);
      EXPECT_EQ(int(std::count_if(g.refusedItems.cbegin(), g.refusedItems.cend(), namesTheTwin)), c.toldOfTwin);
      EXPECT_EQ(g.refusedItems.size(), c.toldOfTwin) << g.refusedItems.join(u8("\n")).toStdString();
      EXPECT_TRUE(g.missingStandards.isEmpty()) << g.missingStandards.join(u8(",")).toStdString();
      EXPECT_EQ(billed(), c.rows);
    }
  }
}

TEST_F(TwinItemsTest, TheMonthOfOneHouseBillsTheItemAtItsOwnPriceAndTellsOfItsTwin) {
  TADOQuery houses;
  houses.SetConnection(db());
  houses.SQL.Add(u8("select * from 房屋资料 where 小区代码 = '0001'"));
  houses.Open();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    MonthBillsResult r;
    ASSERT_NO_THROW(r = GenerateHouseMonthBills(&houses, 2005, 3));
    EXPECT_EQ(r.appended, run == 0 ? 2 : 0);
    ASSERT_EQ(r.refusedItems.size(), 1);
    EXPECT_TRUE(namesTheTwin(r.refusedItems.front())) << r.refusedItems.front().toStdString();
    EXPECT_EQ(billed(), (QStringList{u8("0001|[卫生费]|1|5"), u8("0001|[水费]|1|10")}));
  }
}

TEST_F(TwinItemsTest, TheMeterSharesUnderTheItemAndRefusesItsTwinWritingNothing) {
  const MeterApportionment twin{u8("0001"), u8("A"), u8("水费 "), 2005, 3, 7};
  try {
    ApportionBuildingMeter(db(), ElectricityMeter(), twin);
    ADD_FAILURE() << "the twin was shared";
  } catch (const EPaymentRefused& e) {
    EXPECT_TRUE(e.message().contains(u8("“水费 ”"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(u8("没有分摊"))) << e.message().toStdString();
  }
  EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 0);
  ApportionOutcome o;
  ASSERT_NO_THROW(o = ApportionBuildingMeter(db(), ElectricityMeter(), {u8("0001"), u8("A"), u8("水费"), 2005, 3, 7}));
  EXPECT_EQ(o.houses, 1);
  EXPECT_EQ(billed(), QStringList{u8("0001|[水费]|1|70")});
}

}  // namespace
