// Stored estates and codes holding a nought byte, kept from before the file refused them: two of
// one length differ only after the byte ('E\0甲' beside 'E\0乙'), which a column's NOCASE reads as
// one. Every condition naming a stored estate or code by the letter rule finds that record's rows
// and never the other's.
#include <gtest/gtest.h>

#include "platform/textlength.h"
#include "platform/utf8.h"
#include "shell/estatehouse.h"
#include "tests/platform/data_util.h"

namespace {

TEST(NoughtEstatesTest, AStoredEstateOrCodeMeetsOnlyItsOwnRowsUnderTheLetterRule) {
  SqliteFixtureDb db;
  // As the main file declares them: codes compared without regard to letter case.
  db.conn.Execute(u("create table 房屋资料 (小区代码 TEXT COLLATE NOCASE, 房屋代码 TEXT COLLATE NOCASE, 业主名称 TEXT)"));
  db.conn.Execute(u("create table 收费明细表 (小区代码 TEXT COLLATE NOCASE, 房屋代码 TEXT COLLATE NOCASE, 收费名称 TEXT)"));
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
    const Variant met = db.scalar(u("select group_concat(%1, ',') from (select %1 from %2 where %3 order by %1)")
                                      .arg(column, u(c.table), c.condition));
    EXPECT_EQ(met.isNull() ? QString() : met.toString(), u(c.rows)) << c.condition.toStdString();
  }
}

}  // namespace
