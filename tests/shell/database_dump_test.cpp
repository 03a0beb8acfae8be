// DatabaseDump, which the "nothing was written" checks compare before and after a refused or
// undone command: every write to a row a clerk keeps must change it, and nothing else may.
#include <gtest/gtest.h>

#include <QString>

#include "platform/data/ado.h"
#include "shell/dm.h"
#include "tests/support/db_values.h"
#include "tests/support/new_database.h"
#include "tests/support/work_folder.h"

namespace {

// One write to check: the name becomes the test's suffix, the SQL runs once against the prepared
// row, and `changes` says whether the dump must differ afterwards.
struct DumpCase {
  const char* name;
  const char* sql;
  bool changes;
};

class DatabaseDumpTest : public testing::TestWithParam<DumpCase> {};

TEST_P(DatabaseDumpTest, ChangesWithEveryWriteToAKeptRowOnly) {
  WorkFolder work;
  TADOConnection c;
  c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
  OpenNewDatabase(&c);
  // The row holds a null 小区地址 and an empty 备注, so the NullBecomesEmpty and EmptyBecomesNull cases
  // only pass if the dump tells null apart from ''.
  c.Execute(QString::fromUtf8("insert into 小区资料 (小区代码, 小区名称, 小区地址, 备注) values ('0002', '东湖苑', null, '')"));
  const QString before = DatabaseDump(&c);
  // The dump must name the table and write null as <null>, or the null/empty cases below would
  // prove nothing.
  ASSERT_TRUE(before.contains(QString::fromUtf8("小区资料|")) && before.contains(QString::fromUtf8("小区地址=<null>"))) << before.toStdString();
  // If two dumps of unchanged data differed, every changes=true case would pass for no reason.
  EXPECT_EQ(DatabaseDump(&c), before) << "two dumps of the same database differ";
  c.Execute(QString::fromUtf8(GetParam().sql));
  if (GetParam().changes)
    EXPECT_NE(DatabaseDump(&c), before) << GetParam().sql;
  else
    EXPECT_EQ(DatabaseDump(&c), before) << GetParam().sql;
}

// Rewriting an equal value and bumping 数据变动's counts must both leave the dump unchanged.
INSTANTIATE_TEST_SUITE_P(
    Writes, DatabaseDumpTest,
    testing::Values(DumpCase{"NullBecomesEmpty", "update 小区资料 set 小区地址 = '' where 小区代码 = '0002'", true},
                    DumpCase{"EmptyBecomesNull", "update 小区资料 set 备注 = null where 小区代码 = '0002'", true},
                    DumpCase{"OneLetter", "update 小区资料 set 小区名称 = '东湖园' where 小区代码 = '0002'", true},
                    DumpCase{"NumberSet", "update 小区资料 set 楼宇数量 = 3 where 小区代码 = '0002'", true},
                    DumpCase{"RowAdded", "insert into 小区资料 (小区代码, 小区名称) values ('0003', '西山')", true},
                    DumpCase{"RowDeleted", "delete from 小区资料 where 小区代码 = '0002'", true},
                    DumpCase{"SameValueWrittenAgain", "update 小区资料 set 小区名称 = '东湖苑' where 小区代码 = '0002'", false},
                    DumpCase{"ChangeCountsOnly", "update 数据变动 set 次数 = 次数 + 1", false}),
    [](const testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.name); });

}  // namespace
