// Stored estates and codes holding a nought byte, kept from before the file refused them: two of
// one length differ only after the byte ('E\0甲' beside 'E\0乙'), which a column's NOCASE reads as
// one. Every condition naming a stored estate or code by the letter rule finds that record's rows
// and never the other's.
#include <gtest/gtest.h>

#include "platform/data/sqlquote.h"
#include "platform/textlength.h"
#include "platform/utf8.h"
#include "shell/estatehouse.h"
#include "tests/platform/data_util.h"

namespace {

// Houses and bill rows, their codes declared as the main file declares them: compared without
// regard to letter case.
struct HousesAndBills : SqliteFixtureDb {
  HousesAndBills() {
    conn.Execute(u("create table 房屋资料 (小区代码 TEXT COLLATE NOCASE, 房屋代码 TEXT COLLATE NOCASE, 业主名称 TEXT)"));
    conn.Execute(u("create table 收费明细表 (小区代码 TEXT COLLATE NOCASE, 房屋代码 TEXT COLLATE NOCASE, 收费名称 TEXT)"));
  }
  // The labels (`column`) of the rows of `table` the condition meets, in order, comma-separated.
  QString met(const QString& table, const QString& column, const QString& condition) {
    const Variant v =
        scalar(u("select group_concat(%1, ',') from (select %1 from %2 where %3 order by %1)").arg(column, table, condition));
    return v.isNull() ? QString() : v.toString();
  }
};

TEST(NoughtEstatesTest, AStoredEstateOrCodeMeetsOnlyItsOwnRowsUnderTheLetterRule) {
  HousesAndBills db;
  db.conn.Execute(u("insert into 房屋资料 values ('E'||char(0)||'甲', 'H1', '甲'), ('E'||char(0)||'乙', 'H1', '乙'), "
                    "('e'||char(0)||'丙', 'H1', '丙'), ('01', 'H'||char(0)||'甲', '丁'), ('01', 'H'||char(0)||'乙', '戊')"));
  db.conn.Execute(u("insert into 收费明细表 values ('E'||char(0)||'甲', 'H1', '甲'), ('E'||char(0)||'乙', 'H1', '乙'), "
                    "('01', 'H'||char(0)||'甲', '丁'), ('01', 'H'||char(0)||'乙', '戊')"));
  const QChar nul(0);
  const QString estate = u("E") + nul + u("甲"), house = u("H") + nul + u("甲");
  const struct {
    const char* routine;
    const char* table;
    QString condition;
    const char* rows;  // 业主名称 or 收费名称 of the rows it meets
  } cases[] = {
      {"KeptEstateIs", "房屋资料", KeptEstateIs(estate), "甲"},
      {"KeptEstateIs, the other letter case", "房屋资料", KeptEstateIs(u("e") + nul + u("甲")), "甲"},
      {"KeptCodeIs", "房屋资料", KeptCodeIs(u("房屋代码"), house), "丁"},
      {"KeptCodeIs, kept with blanks", "房屋资料", KeptCodeIs(u("房屋代码"), u(" ") + house + u(" ")), "丁"},
      {"StoredEstateHouse", "收费明细表", StoredEstateHouse(estate, u("H1")), "甲"},
      {"HouseRowsCondition", "收费明细表", HouseRowsCondition(estate, u("H1")), "甲"},
      {"HouseCodeRowsOfEstate", "收费明细表", HouseCodeRowsOfEstate(estate, u("H1")), "甲"},
      // Values without a nought byte keep the letter rule.
      {"KeptEstateIs without a nought byte", "房屋资料", KeptEstateIs(u("01")), "丁,戊"},
      {"HouseRowsCondition without a nought byte", "收费明细表", HouseRowsCondition(u("01"), house), "丁"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    const QString column = QString::fromUtf8(c.table) == u("房屋资料") ? u("业主名称") : u("收费名称");
    EXPECT_EQ(db.met(u(c.table), column, c.condition), u(c.rows)) << c.condition.toStdString();
  }
}

// One rule for every stored form another hand may have left: the estate of a ledger row (its own,
// else the one owning its house code's rows without an estate) meets, groups and owns by the
// letter rule over the whole text. A nought byte is read through, blanks around a code keep it
// another code until the start trims them, the other letter case is one code, full-width letters
// are other letters.
TEST(NoughtEstatesTest, TheEstateOfALedgerRowIsReadByOneRuleInEveryStoredForm) {
  HousesAndBills db;
  // 'E\0甲' is kept before 'E\0乙', which is the lower code over the whole text: the rows of H1
  // without an estate are 乙's.
  db.conn.Execute(u("insert into 房屋资料 values ('E'||char(0)||'甲', 'H1', '甲'), ('E'||char(0)||'乙', 'H1', '乙'), "
                    "('E1', 'H2', '丙'), ('Ｅ1', 'H3', '丁'), ('E1 ', 'H4', '戊')"));
  db.conn.Execute(u("insert into 收费明细表 values ('E'||char(0)||'甲', 'H1', '甲'), ('E'||char(0)||'乙', 'H1', '乙'), "
                    "('', 'H1', '无'), (null, 'H1', '空'), ('E1', 'H2', '大写'), ('e1', 'H2', '小写'), "
                    "('E1 ', 'H2', '空格'), ('Ｅ1', 'H2', '全角'), ('', 'H3', '全角房')"));
  const QChar nul(0);
  const QString jia = u("E") + nul + u("甲"), yi = u("E") + nul + u("乙");
  const struct {
    const char* what;
    QString condition;
    QString rows;
  } cases[] = {
      {"the estate kept first, a nought byte inside", EstateRowsCondition(u("收费明细表"), jia), u("甲")},
      {"the lower estate owns the rows without one", EstateRowsCondition(u("收费明细表"), yi), u("乙,无,空")},
      {"the other letter case", EstateRowsCondition(u("收费明细表"), u("e1")), u("大写,小写")},
      {"blanks around", EstateRowsCondition(u("收费明细表"), u("E1 ")), u("空格")},
      {"full-width", EstateRowsCondition(u("收费明细表"), u("Ｅ1")), u("全角,全角房")},
      {"a listed house, a nought byte inside", ListedHouseRows(jia, u("H1")), u("甲")},
      {"a listed house owning the rows without an estate", ListedHouseRows(yi, u("H1")), u("乙,无,空")},
      {"a listed house, the other letter case", ListedHouseRows(u("e1"), u("H2")), u("大写,小写")},
      {"a listed house, full-width", ListedHouseRows(u("Ｅ1"), u("H2")), u("全角")},
      {"a house's rows", HouseRowsCondition(yi, u("H1")), u("乙,无,空")},
      {"a house's rows by terms", HouseRowsTerm(SqlQuote::Stored(yi), u("'H1'")), u("乙,无,空")},
      {"a house's rows by terms, without an estate", HouseRowsTerm(u("''"), u("'H1'")), u("乙,无,空")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(db.met(u("收费明细表"), u("收费名称"), c.condition), c.rows) << c.condition.toStdString();
  }

  // The owner of the rows without an estate, and the estates the rows group into.
  EXPECT_EQ(EstateOfRowsWithoutEstate(&db.conn, u("H1")), yi);
  auto owners = db.query(OwnerEstatesQuery());
  owners->Open();
  ASSERT_TRUE(owners->Locate(u("房屋代码"), Variant(u("H1"))));
  EXPECT_EQ(owners->Fields()[1]->AsString(), yi);
  const Variant groups = db.scalar(u("select group_concat(f||n, ',') from (select count(*) as n, min(收费名称) as f from 收费明细表 "
                                     "group by ") + RowEstateTerm(u("收费明细表")) + u(" order by f)"));
  EXPECT_EQ(groups.toString(), u("乙3,全角2,大写2,甲1,空格1"));
}

}  // namespace
