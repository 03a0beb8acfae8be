// A main database another tool made in UTF-16 (SQLite keeps the encoding a file was made with):
// the office goes on using it as before, and its checks of the stored forms take and refuse each
// value as those of a file of UTF-8 do, in any tool.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <string>
#include <vector>

#include "platform/data/upgrade.h"
#include "shell/dm.h"
#include "shell/maintenance.h"
#include "tests/shell/checks_of_release_before.h"
#include "tests/support/tool_run.h"
#include "tests/support/work_folder.h"

namespace {

QString u8s(const char* s) { return QString::fromUtf8(s); }

ToolRun sqliteShell(const QString& file, const QString& script) {
  const ToolRun shell = RunTool(QStringLiteral("sqlite3"), {file}, 120000, script.toUtf8());
  EXPECT_TRUE(shell.ended) << "the sqlite3 shell did not run";
  return shell;
}

// The office's file `file` copied by the sqlite3 shell into a new file of `encoding` (set before
// its first table), its version with it, in its place.
void CopyIntoEncoding(const QString& file, const char* encoding) {
  const ToolRun dump = RunTool(QStringLiteral("sqlite3"), {file, QStringLiteral(".dump")}, 120000);
  ASSERT_TRUE(dump.ended && dump.exitCode == 0) << dump.err.toStdString();
  const ToolRun version = RunTool(QStringLiteral("sqlite3"), {file, QStringLiteral("pragma user_version")}, 120000);
  ASSERT_TRUE(version.ended && version.exitCode == 0) << version.err.toStdString();
  ASSERT_TRUE(QFile::remove(file));
  const ToolRun made = sqliteShell(file, u8s("PRAGMA encoding = '%1';\n").arg(u8s(encoding)) + QString::fromUtf8(dump.out) +
                                             u8s("PRAGMA user_version = %1;\n").arg(QString::fromUtf8(version.out).trimmed()));
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  ASSERT_EQ(QString::fromUtf8(RunTool(QStringLiteral("sqlite3"), {file, QStringLiteral("pragma encoding")}).out).trimmed(), u8s(encoding));
}

// The checks of the forms of `file` written again as `as` gives each (`changed` of them differing).
void WriteChecksAs(const QString& file, QString (*as)(const QString&), int changed) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  std::vector<std::pair<QString, QString>> checks;
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "select name, sql from sqlite_master where type = 'trigger' and name like '%形式%'", -1, &st, nullptr), SQLITE_OK);
  while (sqlite3_step(st) == SQLITE_ROW)
    checks.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
  sqlite3_finalize(st);
  int differing = 0;
  for (const auto& [name, sql] : checks) {
    const QString before = as(sql);
    differing += before != sql;
    const QByteArray swap = (u8s("drop trigger ") + name + u8s(";\n") + before).toUtf8();
    EXPECT_EQ(sqlite3_exec(db, swap.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  sqlite3_close_v2(db);
  EXPECT_EQ(differing, changed);
}

// The last release's checks in the words it gave a file of UTF-16 it started (CheckedSqlIn).
QString LastReleasesChecksInOtherWords(const QString& today) {
  return CheckedSqlIn(ChecksSeekingNoughtAsText(today), CheckWords::AnyFile);
}

// Each statement the sqlite3 shell is given, and the refusal it meets (none: taken).
struct Written {
  const char* sql;
  const char* refusal;
};
const Written kWritten[] = {
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B1', 'B1栋')", nullptr},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '一号楼', '一号楼')", nullptr},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'Ā2', 'Ā2栋')", nullptr},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B 3', 'B3栋')", nullptr},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', ' B4', 'B4栋')", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B5' || char(8232), 'B5栋')", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', char(8232) || 'B6', 'B6栋')", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B7' || char(133), 'B7栋')", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B8' || char(8288), 'B8栋')", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'B9' || char(0), 'B9栋')", "楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称"},
    {"insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', x'4231', 'B1栋')", "楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称"},
    {"insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '水费', '2015', '3')", nullptr},
    {"insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H2', '水费', '2015' || char(0), '3')", "收费明细表.年度 只能保存四位数字的年份"},
    {"insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H3', '水费', '2015', '03')", "收费明细表.月份 只能保存不补零的月份数字 1 到 12"},
    {"insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期) values ('0001', 'H4', '水费', '2015', '4', '2015-3-1')",
     "收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期"},
    {"insert into 客户资料 (客户代码, 客户名称) values ('C1', '张三')", nullptr},
    {"insert into 客户资料 (客户代码, 客户名称) values ('C2', '李' || char(0) || '四')", "客户资料.客户名称 只能保存不含零字节（U+0000）的名称"},
    {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0001', '电费', '单价*数量', '是')", nullptr},
    {"insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values ('0001', '气费', '单价*数量', '暂停')", "收费项目.停止收费 只能保存“是”、“否”或空值"},
};

// A file of UTF-16le or UTF-16be, copied by another tool from a file the program made (its checks
// as the last release or the release before it wrote them, in the words of a file of UTF-8: the
// last's refuse every code there, the earlier's take one ending in a blank), or one the last release
// started and gave the words of such a file, where that tool wrote two building codes past the
// checks: the start takes it, brings the code kept with a blank to its trim
// and leaves the one holding a nought byte as stored, naming it whole; it gives the file checks
// that judge every value of the table as a file of UTF-8 does (a code with a blank at an end
// refused whatever the blank's bytes, a nought byte named apart, every other code taken); the
// next start has nothing to put back, and 数据备份 finds nothing in it the program does not make.
TEST(FileEncodingTest, AFileOfUtf16IsTakenAndItsChecksJudgeAsInAFileOfUtf8) {
  enum class Checks { Todays, BeforeCheaper, LastInOtherWords };
  for (const Checks checks : {Checks::Todays, Checks::BeforeCheaper, Checks::LastInOtherWords})
  for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
    SCOPED_TRACE(testing::Message() << encoding
                                    << (checks == Checks::BeforeCheaper      ? ", the checks before the cheaper ones"
                                        : checks == Checks::LastInOtherWords ? ", the last release's checks in a file of UTF-16's words (a file of UTF-8: a tool's copy of one)"
                                                                             : ", today's checks"));
    WorkFolder work;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = work.file(u8s("kelo.db"));
    if (checks == Checks::BeforeCheaper) ASSERT_NO_FATAL_FAILURE(WriteChecksAs(file, ChecksBeforeCheaperTests, 54));
    ASSERT_NO_FATAL_FAILURE(CopyIntoEncoding(file, encoding));
    if (checks == Checks::LastInOtherWords) ASSERT_NO_FATAL_FAILURE(WriteChecksAs(file, LastReleasesChecksInOtherWords, 54));
    const QString written = u8s("drop trigger 楼宇资料_形式_增;\n"
                                "insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', 'K2 ', 'K2栋'), ('0001', 'K3' || char(0) || 'x', 'K3栋');\n");
    EXPECT_EQ(QString::fromUtf8(sqliteShell(file, written).err), QString());
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QString told = check.notices.join(u8s("\n"));
    EXPECT_TRUE(told.contains(u8s("楼宇代码：“K3\\0x”"))) << told.toStdString();
    EXPECT_EQ(QString::fromUtf8(RunTool(QStringLiteral("sqlite3"), {file, u8s("select 楼宇名称 || ':' || (cast(楼宇代码 as blob) = cast('K2' as blob)) || "
                                                                              "':' || instr(楼宇代码, char(0)) from 楼宇资料 where 楼宇名称 like 'K%' order by 1")})
                                    .out),
              u8s("K2栋:1:0\nK3栋:0:3\n"));
    const TDm1::StartCheck again = TDm1::PrepareDatabases();
    EXPECT_TRUE(again.problem.isEmpty()) << again.problem.toStdString();
    EXPECT_FALSE(again.notices.join(u8s("\n")).contains(u8s("触发器"))) << again.notices.join(u8s("\n")).toStdString();
    EXPECT_EQ(ForeignObjectsOf(file), QStringList());
    // The statements in turn through one shell, each answered on its own.
    QStringList statements;
    for (const Written& w : kWritten) statements << u8s(w.sql);
    const QStringList answers = SqliteShellAnswers(file, statements);
    for (size_t i = 0; i < std::size(kWritten); ++i) {
      const Written& w = kWritten[i];
      const QString said = answers.value(qsizetype(i));
      if (!w.refusal) EXPECT_EQ(said, QString()) << w.sql;
      else EXPECT_TRUE(said.contains(u8s(w.refusal))) << w.sql << ": " << said.toStdString();
    }
  }
}

}  // namespace
