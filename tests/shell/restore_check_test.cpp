// What restore takes and what starts and backups leave: a backup of an older release is
// brought to today's shape on the copy as start-up brings the live file; a file with schema
// objects the program never makes (triggers, views, indexes, tables, columns, keys of the
// program's names made plain) is refused and the live file stays; a backup in log mode or with
// a killed writer's journal beside it is recovered on the copy, never changed itself; backups killed at any moment leave no hidden copy once the next backup
// or start has run; a damaged or empty local database is rebuilt with its settings row and the
// operator is told.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>

#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/sourcetree.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/maintenance.h"
#include "tests/shell/checks_of_release_before.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/shell/office_jobs.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/small_disk.h"
#include "tests/support/upgrade_steps.h"
#include "tests/support/db_values.h"
#include "tests/support/power_cut.h"
#include "tests/support/plain_writer.h"
#include "tests/support/work_folder.h"

namespace {

// Runs statements straight through SQLite, so that nothing of the program's opening runs.
void raw(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql.toStdString();
  sqlite3_free(err);
  sqlite3_close_v2(db);
}


QByteArray bytesOf(const QString& file) {
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QStringList hiddenIn(const QString& folder, const QString& pattern) {
  return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden);
}

// A main database as the first release made it, with `rows` written into it.
void makeFirstReleaseFile(const QString& file, const QStringList& rows) {
  QFile f(SourceTreeDir() + QStringLiteral("/tests/shell/oldfiles/main_first.sql"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  raw(file, QString::fromUtf8(f.readAll()) + u(";\n") + rows.join(u(";\n")));
}

// A seat of the program's killed in the middle of its change to `file` (`first` opens it): it
// had written changed pages into the file itself (its cache was full); only its journal holds
// what the file held before.
// A writer (args: the file, what it runs first in its transaction) that ends in the middle of its
// change, its cache so small that changed pages reached the file.
const ChildWork kWriterEndingMidChange("writer ending mid change", [](const QStringList& args) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) _exit(3);
  const QByteArray change = "PRAGMA cache_size=2; BEGIN; " + args.value(1).toUtf8() + "update 客户资料 set 客户名称='半截的'";
  sqlite3_exec(db, change.constData(), nullptr, nullptr, nullptr);
  for (int i = 0; i < 400; ++i)
    sqlite3_exec(db, "insert into 收费明细表 (房屋代码, 收费名称, 备注) values ('H', '物业费', hex(randomblob(300)))", nullptr, nullptr,
                 nullptr);
  _exit(0);
});

// Another program (args: the file) that ends in the middle of its change in place, its cache so
// small that changed pages reached the file.
const ChildWork kOtherProgramEndingMidChange("other program ending mid change", [](const QStringList& args) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(3);
  sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; update 收费明细表 set 月份=月份", nullptr, nullptr, nullptr);
  _exit(0);
});

void killWriterMidChange(const QString& file, const char* first = "") {
  const int code = runChild(kWriterEndingMidChange, {file, QString::fromUtf8(first)}, -1);
  ASSERT_EQ(code, 0);
  ASSERT_GT(QFileInfo(file + u("-journal")).size(), 0);
}

class RestoreCheckTest : public estate_test::EstateRecordsTest {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    RightFlags.set(u("操作员设置"), true);
    exec(u("insert into 客户资料 (客户代码, 客户名称) values ('M', '现在的')"));
  }
  QString live(const QString& sql) { return ValuesInFile(work_->file(u("kelo.db")), sql); }
  // Backs the live database up into good.db; its path in `good`.
  void backUpGood(QString* good) {
    *good = work_->file(u("good.db"));
    QString error;
    ASSERT_TRUE(BackupMainDatabase(*good, &error)) << error.toStdString();
  }
  // A change made to a copy of a good backup, and what the refusal of the copy names.
  struct Alteration {
    const char* what;
    const char* sql;
    const char* names;
  };
  // Restores `file` through the window; what it said after its question.
  QStringList restore(const QString& file) {
    ScriptedUi ui;
    TForm_restore w;
    w.Edit1->setText(file);
    ui.answerMessage(mrYes);
    w.BitBtn1->click();
    EXPECT_TRUE(Dm1->ADO_system->Connected());
    QStringList said = ui.messageTexts();
    EXPECT_EQ(said.value(0), u("确实要恢复数据库吗? "));
    return said.mid(1);
  }
  // Restores a copy `name` of the file `good` altered by `sql`: refused with one message that
  // holds each of `words`, the live file left as it was.
  void expectAlteredCopyRefused(const QString& good, const QString& name, const char* sql, const QStringList& words) {
    const QString crafted = work_->file(name);
    ASSERT_TRUE(QFile::copy(good, crafted));
    raw(crafted, u(sql));
    const QByteArray liveBefore = bytesOf(work_->file(u("kelo.db")));
    const QStringList said = restore(crafted);
    ASSERT_EQ(said.size(), 1);
    bool named = said.first().startsWith(u("恢复失败："));
    for (const QString& word : words) named = named && said.first().contains(word);
    EXPECT_TRUE(named) << said.first().toStdString();
    EXPECT_EQ(bytesOf(work_->file(u("kelo.db"))), liveBefore);
  }
};

}  // namespace

TEST_F(RestoreCheckTest, ABackupOfAnOlderReleaseIsUpgradedOnTheCopyAsAStartUpgradesIt) {
  struct Case {
    const char* what;
    QStringList rows;
    const char* notice;  // a text the administrator is told as the restored file opens, or none
  };
  const Case cases[] = {
      {"payments without receipt numbers",
       {u("insert into 客户资料 (客户代码, 客户名称) values ('M', '旧版的')"),
        u("insert into 收费汇总表 (小区代码, 房屋代码, 缴费时间, 收费金额) values ('0001', 'H1', '2004-01-15 00:00:00', 120.5)")},
       nullptr},
      {"doubled bill rows the unique key waits for",
       {u("insert into 客户资料 (客户代码, 客户名称) values ('M', '旧版的')"),
        u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '物业费', '2004', '1')"),
        u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '物业费', '2004', '1')")},
       "重复"},
      {"doubled type codes whose unique key waits",
       {u("insert into 客户资料 (客户代码, 客户名称) values ('M', '旧版的')"),
        u("insert into 押金类别 (代码, 名称) values ('001', '装修押金'), ('001', '钥匙押金')")},
       "重复"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString old = work_->file(QStringLiteral("old%1.db").arg(++n));
    makeFirstReleaseFile(old, c.rows);
    const QByteArray before = bytesOf(old);
    const QStringList said = restore(old);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last(), u("恢复完毕！")) << said.join(u(" / ")).toStdString();
    if (c.notice) EXPECT_TRUE(said.size() == 2 && said.first().contains(u(c.notice))) << said.join(u(" / ")).toStdString();
    else EXPECT_EQ(said.size(), 1) << said.join(u(" / ")).toStdString();
    // The live file is the old one in today's shape, with every row; the chosen file is as it was.
    EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("旧版的"));
    EXPECT_TRUE(SqliteMissingSchema(work_->file(u("kelo.db")), TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty());
    EXPECT_EQ(live(u("select count(*) from 收费汇总表 where 收据号码 is null")), c.notice ? u("0") : u("1"));
    EXPECT_EQ(bytesOf(old), before);
    // A start finds nothing left to do.
    EXPECT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  }
}

// A backup of the release before the searches' indexes: they are made on the copy, with the
// rows it holds.
TEST_F(RestoreCheckTest, ABackupWithoutTheSearchIndexesGetsThem) {
  const int kBeforeSearchIndexes = VersionBefore(MainStep::searchIndexes);
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  const QString older = work_->file(u("before-search.db"));
  ASSERT_TRUE(QFile::copy(good, older));
  raw(older, u("DROP TRIGGER 押金明细表_查找_增; DROP TRIGGER 押金明细表_查找_删; DROP TRIGGER 押金明细表_查找_改; "
               "DROP TABLE 押金明细表_查找; DROP INDEX 收费明细表_业主名称; "
               "DROP INDEX 收费明细表_关联单位; DROP INDEX 收费汇总表_楼宇名称; "
               "INSERT INTO 押金明细表 (日期, 房屋代码, 业主名称, 操作类型, 金额) VALUES ('2005-03-01 00:00:00', 'H7', '旧业主', '收取', 100); "
               "PRAGMA user_version=%1").arg(kBeforeSearchIndexes));
  EXPECT_EQ(restore(older), QStringList{u("恢复完毕！")});
  EXPECT_EQ(live(u("select count(*) from 押金明细表_查找 where 押金明细表_查找 match '{业主名称} : \"旧业主\"'")), u("1"));
  EXPECT_EQ(live(u("select count(*) from sqlite_master where name in ('收费明细表_业主名称', "
                   "'收费明细表_关联单位', '收费汇总表_楼宇名称', '押金明细表_查找_增', '押金明细表_查找_删', '押金明细表_查找_改')")),
            u("6"));
}

// A backup whose text search indexes disagree with their rows (rows written or changed while
// the index's triggers were away, the triggers then made again as the program defines them):
// the indexes are made again from the rows on the copy, so that the journal's and the deposit
// ledger's searches find what the rows hold.
TEST_F(RestoreCheckTest, ABackupWhoseSearchIndexesDisagreeWithTheirRowsGetsThemRebuilt) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  const QString stale = work_->file(u("stale-index.db"));
  ASSERT_TRUE(QFile::copy(good, stale));
  QStringList sql;
  for (const char* table : {"收费汇总表", "押金明细表"}) {
    const QString triggers = live(u("select group_concat(sql, ';' || char(10)) from sqlite_master where type='trigger' and tbl_name='%1' "
                                    "and name like '%\\_查找\\_%' escape '\\'")
                                      .arg(u(table)));
    ASSERT_FALSE(triggers.isEmpty()) << table;
    for (const char* suffix : {"增", "删", "改"}) sql << u("DROP TRIGGER %1_查找_%2").arg(u(table), u(suffix));
    if (QString::fromUtf8(table) == u("收费汇总表"))
      sql << u("INSERT INTO 收费汇总表 (缴费时间, 房屋代码, 业主名称) VALUES ('2005-03-01 09:00:00', 'H8', '暗中业主')");
    else
      sql << u("INSERT INTO 押金明细表 (日期, 房屋代码, 业主名称, 操作类型, 金额) VALUES ('2005-03-01 00:00:00', 'H7', '暗中业主', '收取', 100)");
    sql << triggers;
  }
  raw(stale, sql.join(u(";\n")));
  EXPECT_EQ(restore(stale), QStringList{u("恢复完毕！")});
  for (const char* table : {"收费汇总表", "押金明细表"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(live(u("select count(*) from %1 where rowid in (select rowid from %1_查找 where %1_查找 match '{业主名称} : \"暗中业主\"')")
                       .arg(u(table))),
              u("1"));
  }
}

TEST_F(RestoreCheckTest, AFileWithSchemaObjectsTheProgramDoesNotMakeIsRefused) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  const Alteration cases[] = {
      {"a trigger that empties the deposits at the next payment",
       "CREATE TRIGGER 收费汇总表_押金 AFTER INSERT ON 收费汇总表 BEGIN DELETE FROM 押金明细表; END", "触发器"},
      {"the program's trigger defined otherwise",
       "DROP TRIGGER 收费项目_空小区代码; CREATE TRIGGER 收费项目_空小区代码 AFTER INSERT ON 收费项目 BEGIN DELETE FROM 房屋资料; END",
       "触发器"},
      {"a view", "CREATE VIEW 欠费 AS SELECT * FROM 收费明细表", "视图"},
      {"a foreign index refusing a second payment of a house",
       "CREATE UNIQUE INDEX 收费汇总表_一户一笔 ON 收费汇总表 (房屋代码)", "索引"},
      {"the program's index defined otherwise",
       "DROP INDEX 收费汇总表_缴费时间; CREATE UNIQUE INDEX 收费汇总表_缴费时间 ON 收费汇总表 (缴费时间)", "索引"},
      {"a table", "CREATE TABLE 外来表 (x TEXT)", "表"},
      {"a column with a default of its own", "ALTER TABLE 客户资料 ADD COLUMN 外来字段 TEXT DEFAULT 'x'", "字段"},
      // Names and texts that only look like SQLite's own or like harmless text.
      {"a trigger whose name begins like SQLite's own",
       "CREATE TRIGGER sqlite1押金 AFTER INSERT ON 收费汇总表 BEGIN DELETE FROM 押金明细表; END", "触发器"},
      {"a trigger written into the schema under SQLite's reserved prefix",
       "PRAGMA writable_schema=ON; INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('trigger', "
       "'sqlite_押金', '收费汇总表', 0, 'CREATE TRIGGER sqlite_押金 AFTER INSERT ON 收费汇总表 BEGIN DELETE FROM 押金明细表; END')",
       "触发器"},
      {"a view under SQLite's reserved prefix",
       "PRAGMA writable_schema=ON; INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('view', "
       "'sqlite_stat9', 'sqlite_stat9', 0, 'CREATE VIEW sqlite_stat9 AS SELECT 1')",
       "视图"},
      {"a rule on a table's rows hidden between quotes in comments",
       "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = rtrim(rtrim(sql), ')') || "
       "', /* '' */ CHECK (length(客户名称) < 3) /* '' */)' WHERE type = 'table' AND name = '客户资料'",
       "约束"},
      {"codes told apart by letter case", "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
       "replace(sql, 'COLLATE NOCASE', '') WHERE type = 'table' AND name = '客户资料'", "字段"},
      // A key made plain under its own name lets doubled houses, estates and receipt counters in.
      {"the houses' key made plain",
       "DROP INDEX 房屋资料_小区代码_房屋代码; CREATE INDEX 房屋资料_小区代码_房屋代码 ON 房屋资料 (小区代码, 房屋代码)",
       "房屋资料_小区代码_房屋代码"},
      {"the houses' key made plain over its own expressions",
       "DROP INDEX 房屋资料_小区代码_房屋代码; "
       "CREATE INDEX 房屋资料_小区代码_房屋代码 ON 房屋资料 (ifnull(小区代码, '') COLLATE NOCASE, 房屋代码)",
       "房屋资料_小区代码_房屋代码"},
      {"the estates' key made plain",
       "DROP INDEX 小区资料_小区代码; CREATE INDEX 小区资料_小区代码 ON 小区资料 (小区代码)", "小区资料_小区代码"},
      {"the receipt counters' key made plain", "DROP INDEX 收据号码_年度; CREATE INDEX 收据号码_年度 ON 收据号码 (年度)",
       "收据号码_年度"},
      {"a key kept unique over a part of its rows only",
       "DROP INDEX 客户资料_客户代码; CREATE UNIQUE INDEX 客户资料_客户代码 ON 客户资料 (客户代码) WHERE 客户代码 > 'Z'",
       "客户资料_客户代码"},
      {"the deposit ledger's text index kept by a trigger defined otherwise",
       "DROP TRIGGER 押金明细表_查找_增; CREATE TRIGGER 押金明细表_查找_增 AFTER INSERT ON 押金明细表 BEGIN DELETE FROM 收费汇总表; END",
       "触发器"},
      {"the bill key as the first release made it, in a file of today",
       "DROP INDEX 收费明细表_房屋_月份; CREATE INDEX 收费明细表_房屋_月份 ON 收费明细表 (房屋代码, 年度, 月份, 收费名称)",
       "收费明细表_房屋_月份"},
  };
  int n = 0;
  for (const Alteration& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(expectAlteredCopyRefused(good, QStringLiteral("crafted%1.db").arg(++n), c.sql,
                                                     {u("本系统不建立"), u(c.names)}));
    EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("现在的"));
    EXPECT_TRUE(hiddenIn(work_->path(), u(".kelo.db.restore-*")).isEmpty());
    EXPECT_TRUE(QDir(work_->path()).entryList({u("kelo-恢复前-*")}).isEmpty());
  }
  // The program's own file goes in, with the statistics SQLite keeps for its planner too.
  const QString analysed = work_->file(u("analysed.db"));
  ASSERT_TRUE(QFile::copy(good, analysed));
  raw(analysed, u("ANALYZE"));
  ASSERT_EQ(ValuesInFile(analysed, u("select count(*) from sqlite_master where name = 'sqlite_stat1'")), u("1"));
  EXPECT_EQ(restore(analysed), QStringList{u("恢复完毕！")});
  EXPECT_EQ(restore(good), QStringList{u("恢复完毕！")});
}

namespace {

// The files of the two cases below are dealt to this many cases, every fourth file to one: each
// file is restored, started and started again, and all of one case's took the longest entry of
// the run.
constexpr int kLackingParts = 4;

// A case of the files lacking their own objects: its parameter is the part of the files it
// holds (every kLackingParts-th from it).
class LackingObjectsTest : public RestoreCheckTest, public testing::WithParamInterface<int> {};

}  // namespace

// The start and the restore check a file's own objects with one routine and answer alike: what
// the upgrade's steps and the schema put back (keys, triggers, count rows) is put back and told,
// a key over doubled rows is held back and told, a file without a table or a column another
// release had too is refused naming it.
TEST_P(LackingObjectsTest, AFileLackingItsOwnObjectsIsMendedOrRefusedAlikeByTheStartAndTheRestore) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  struct Case {
    const char* what;
    const char* sql;
    const char* names;
    bool mended;
  };
  // A file an earlier release made: its checks of the forms as that release wrote them.
  const QStringList todays = ValuesInFile(good, u("select group_concat(sql, char(1)) from sqlite_master where type = 'trigger' and "
                                                   "name like '%_形式_%'"))
                                .split(QChar(1));
  std::string earlier, earlierRespaced;
  for (const QString& sql : UpgradeEarlierFormChecks()) {
    earlier += ("DROP TRIGGER " + sql.section(QLatin1Char(' '), 2, 2) + "; " + sql + ";\n").toStdString();
    // The same checks as a tool that lays SQL out anew writes them: other blanks between the
    // same words (those still today's stay as they are: the program takes today's checks in any
    // layout and keeps them).
    if (todays.contains(sql)) continue;
    earlierRespaced += ("DROP TRIGGER " + sql.section(QLatin1Char(' '), 2, 2) + "; " +
                        QString(sql).replace(u("\n    "), u("\n\t")).replace(u(" BEGIN"), u("\nBEGIN")) + ";\n")
                           .toStdString();
  }
  // A file the last release made: its checks of the forms run before the row. A file the release
  // before made: its checks as that release wrote them; and such a file whose bills' check
  // another hand then altered.
  std::string itemWordsTaken, itemsCheckTakingWords, namesTaken, noughtBytesAsBlanks, noughtBytesTaken, lastRelease, releaseBefore, releaseBeforeAltered;
  for (const QString& sql : todays) {
    const QString name = sql.section(QLatin1Char(' '), 2, 2), last = CheckOfLastRelease(sql), previous = CheckOfReleaseBefore(sql);
    ASSERT_NE(last, sql) << name.toStdString();
    // The checks that took an item's words and a payment's item with blanks around them.
    if (const QString taking = ChecksTakingBlankItemWords(sql); taking != sql) {
      itemWordsTaken += ("DROP TRIGGER " + name + "; " + taking + ";\n").toStdString();
      if (name == u("收费项目_形式_增")) itemsCheckTakingWords = taking.toStdString();
    }
    // The checks that took a nought byte in a name a unique key compares.
    if (const QString taking = ChecksOfLastRelease(sql); taking != sql)
      namesTaken += ("DROP TRIGGER " + name + "; " + taking + ";\n").toStdString();
    // The checks that refused a nought byte in a code with the words of blanks around it.
    if (const QString asBlanks = NoughtBytesRefusedAsBlanks(sql); asBlanks != sql)
      noughtBytesAsBlanks += ("DROP TRIGGER " + name + "; " + asBlanks + ";\n").toStdString();
    // The checks before they refused a nought byte in a code, a year or a month.
    if (const QString taking = ChecksTakingNoughtBytes(sql); taking != sql)
      noughtBytesTaken += ("DROP TRIGGER " + name + "; " + taking + ";\n").toStdString();
    lastRelease += ("DROP TRIGGER " + name + "; " + last + ";\n").toStdString();
    if (previous == last) continue;
    releaseBefore += ("DROP TRIGGER " + name + "; " + previous + ";\n").toStdString();
    if (name != u("收费明细表_形式_增")) continue;
    const QString altered = QString(previous).replace(u("<> '0000'"), u("<> '0001'"));
    ASSERT_NE(altered, previous);
    releaseBeforeAltered = releaseBefore + ("DROP TRIGGER " + name + "; " + altered + ";\n").toStdString();
  }
  ASSERT_FALSE(releaseBeforeAltered.empty());
  EXPECT_FALSE(itemsCheckTakingWords.empty());
  // Such a file holding an item stopped as '否 ' and, beside its twin, an item kept as '水费 ' (by a
  // tool that took the items' check off for it) with its payment: the words trimmed, the payment's
  // item left as its item and listed.
  const std::string itemWordsWithBlanks =
      itemWordsTaken +
      "DROP TRIGGER 收费项目_形式_增; insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values "
      "('0001', '水费', '单价*数量', '否 '), ('0001', '水费 ', ' 单价*数量', '否'); " +
      itemsCheckTakingWords + "; insert into 收费汇总表 (小区代码, 房屋代码, 收费项目) values ('0001', 'H9', '水费 ');";
  ASSERT_FALSE(noughtBytesTaken.empty());
  ASSERT_FALSE(namesTaken.empty());
  ASSERT_FALSE(noughtBytesAsBlanks.empty());
  // A tool that takes the bills' check off for its rows and puts it back as it was: the file
  // lacks nothing, but holds values the check never saw.
  const std::string checkOffForRows =
      ("DROP TRIGGER 收费明细表_形式_增; insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额) "
       "values ('0001', 'H1', '物业费', '2004', '03', '2004-3-1', '八十元'); " +
       ValuesInFile(good, u("select sql from sqlite_master where name = '收费明细表_形式_增'")))
          .toStdString();
  // The last release's file another tool then stripped of what it does not know: counting
  // triggers, a unique key, the count rows; and such a file holding besides, under a check's own
  // name, a trigger of other text.
  const std::string lastReleaseStripped =
      lastRelease +
      "DROP TRIGGER 收费明细表_变动_增; DROP TRIGGER 押金明细表_变动_改; DROP INDEX 客户资料_客户代码; "
      "DROP INDEX 收费明细表_房屋_月份; DELETE FROM 数据变动 WHERE 数据 IN ('押金', '收费');";
  const std::string lastReleaseStrippedOtherCheck =
      lastReleaseStripped +
      "DROP TRIGGER 押金明细表_形式_增; CREATE TRIGGER 押金明细表_形式_增 BEFORE INSERT ON 押金明细表 BEGIN SELECT 1; END;";
  const Case cases[] = {
      {"the last release's file stripped of counting triggers, keys and count rows", lastReleaseStripped.c_str(),
       "已经换成本版本的：触发器 ", true},
      {"the same naming a check's trigger of other text", lastReleaseStrippedOtherCheck.c_str(),
       "触发器 押金明细表_形式_增 的定义不是本系统的", false},
      {"rows written while the bills' check was off, the check put back as it was", checkOffForRows.c_str(),
       "收费金额：“八十元”（不能读作金额）", true},
      {"the last release's file holding an item's words and a payment's item with blanks", itemWordsWithBlanks.c_str(),
       "收费项目：“水费 ”（它所指的记录的代码原样保留）", true},
      {"no unique complaint numbers", "DROP INDEX 业主投诉表_投诉单号", "索引 业主投诉表_投诉单号", true},
      {"no unique customer codes", "DROP INDEX 客户资料_客户代码", "索引 客户资料_客户代码", true},
      {"no unique bill rows", "DROP INDEX 收费明细表_房屋_月份", "索引 收费明细表_房屋_月份", true},
      {"no unique bill rows over doubled bills",
       "DROP INDEX 收费明细表_房屋_月份; "
       "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '物业费', '2004', '1'); "
       "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '物业费', '2004', '1')",
       "重复的收费记录", true},
      {"no index of the statistics", "DROP INDEX 收费明细表_年度_月份", "索引 收费明细表_年度_月份", true},
      {"no index of the journal's order", "DROP INDEX 收费汇总表_缴费时间_房屋", "索引 收费汇总表_缴费时间_房屋", true},
      {"no trigger filling an item's estate", "DROP TRIGGER 收费项目_空小区代码", "触发器 收费项目_空小区代码", true},
      {"no counting of the bill rows", "DROP TRIGGER 收费明细表_变动_增", "触发器 收费明细表_变动_增", true},
      {"no check of the bills' forms", "DROP TRIGGER 收费明细表_形式_增", "触发器 收费明细表_形式_增", true},
      // An earlier release's checks are the program's own: replaced by today's, and told.
      {"an earlier release's checks of the forms", earlier.c_str(), "已经换成本版本的：触发器 ", true},
      {"an earlier release's checks of the forms laid out with other blanks", earlierRespaced.c_str(), "已经换成本版本的：触发器 ", true},
      {"the checks of the forms taking a nought byte", noughtBytesTaken.c_str(), "已经换成本版本的：触发器 ", true},
      {"the checks of the forms taking a nought byte in a name", namesTaken.c_str(), "已经换成本版本的：触发器 ", true},
      {"the checks of the forms refusing a nought byte as blanks", noughtBytesAsBlanks.c_str(), "已经换成本版本的：触发器 ", true},
      {"the last release's checks of the forms", lastRelease.c_str(), "已经换成本版本的：触发器 ", true},
      {"the release before's checks of the forms", releaseBefore.c_str(), "已经换成本版本的：触发器 ", true},
      {"the release before's checks, the bills' altered by another hand", releaseBeforeAltered.c_str(),
       "触发器 收费明细表_形式_增 的定义不是本系统的", false},
      // Another tool's trigger under a check's name checks nothing: the name alone is not the
      // check. The restore refuses it as defined otherwise; the start too.
      {"the bills' form check emptied under its name",
       "DROP TRIGGER 收费明细表_形式_增; CREATE TRIGGER 收费明细表_形式_增 BEFORE INSERT ON 收费明细表 BEGIN SELECT 1; END",
       "触发器 收费明细表_形式_增 的定义不是本系统的", false},
      {"the deposits' form check on updates loosened under its name",
       "DROP TRIGGER 押金明细表_形式_改; CREATE TRIGGER 押金明细表_形式_改 BEFORE UPDATE OF 日期 ON 押金明细表 BEGIN "
       "SELECT CASE WHEN new.日期 = 'x' THEN RAISE(ABORT, 'x') END; END",
       "触发器 押金明细表_形式_改 的定义不是本系统的", false},
      // A key or a counting trigger under its own name but with other SQL is no more the
      // program's than a check of the forms so made: both refuse it alike.
      {"the bill key unique over fewer columns under its name",
       "DROP INDEX 收费明细表_房屋_月份; CREATE UNIQUE INDEX 收费明细表_房屋_月份 ON 收费明细表 (房屋代码, 年度, 月份)",
       "索引 收费明细表_房屋_月份 的定义不是本系统的", false},
      {"the houses' key made plain under its name",
       "DROP INDEX 房屋资料_小区代码_房屋代码; CREATE INDEX 房屋资料_小区代码_房屋代码 ON 房屋资料 (小区代码, 房屋代码)",
       "索引 房屋资料_小区代码_房屋代码 的定义不是本系统的", false},
      {"a counting trigger that counts nothing",
       "DROP TRIGGER 收费汇总表_变动_增; CREATE TRIGGER 收费汇总表_变动_增 AFTER INSERT ON 收费汇总表 BEGIN SELECT 1; END",
       "触发器 收费汇总表_变动_增 的定义不是本系统的", false},
      {"an older release's file whose counting trigger counts another kind",
       "PRAGMA user_version = 3; DROP TRIGGER 押金明细表_变动_增; CREATE TRIGGER 押金明细表_变动_增 AFTER INSERT ON 押金明细表 "
       "BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '投诉'; END",
       "触发器 押金明细表_变动_增 的定义不是本系统的", false},
      {"no trigger keeping the journal's search",
       "DROP TRIGGER 收费汇总表_查找_增; insert into 收费汇总表 (房屋代码, 业主名称) values ('H9', '没进索引的')",
       "触发器 收费汇总表_查找_增", true},
      // A text index whose table of its own another tool dropped cannot be read: the table is
      // made again as the script makes it (the settings a new file has) and the index rebuilt.
      {"the journal search's settings gone",
       "insert into 收费汇总表 (房屋代码, 业主名称) values ('H9', '没进索引的'); DROP TABLE 收费汇总表_查找_config",
       "表 收费汇总表_查找_config", true},
      {"the journal search's terms gone",
       "insert into 收费汇总表 (房屋代码, 业主名称) values ('H9', '没进索引的'); DROP TABLE 收费汇总表_查找_idx",
       "表 收费汇总表_查找_idx", true},
      {"the deposit search's sizes gone", "DROP TABLE 押金明细表_查找_docsize", "表 押金明细表_查找_docsize", true},
      {"the deposit search's data gone", "DROP TABLE 押金明细表_查找_data", "表 押金明细表_查找_data", true},
      {"a count row gone", "DELETE FROM 数据变动 WHERE 数据 = '押金'", "数据变动 的行 押金", true},
      {"every count row gone", "DELETE FROM 数据变动", "数据变动 的行 收费", true},
      {"the counts' table gone", "DROP TABLE 数据变动", "表 数据变动", true},
      {"a column gone", "ALTER TABLE 收费明细表 DROP COLUMN 备注", "收费明细表.备注", false},
      {"a table gone", "DROP TABLE 部门表", "部门表", false},
  };
  const QString mainFile = work_->file(u("kelo.db"));
  int n = 0;
  for (const Case& c : cases) {
    if (n++ % kLackingParts != GetParam()) continue;
    SCOPED_TRACE(c.what);
    const QString crafted = work_->file(QStringLiteral("lacking%1.db").arg(n));
    ASSERT_TRUE(QFile::copy(good, crafted));
    raw(crafted, u(c.sql));
    // The restore.
    const QStringList said = restore(crafted);
    ASSERT_FALSE(said.isEmpty());
    const bool restored = said.last() == u("恢复完毕！");
    const QString restoreSaid = said.join(u("\n"));
    // The start, on the same file put in place of the live one by hand.
    Dm1->ADO_system->Close();
    const QByteArray liveBytes = bytesOf(mainFile);
    ASSERT_TRUE(QFile::remove(mainFile));
    ASSERT_TRUE(QFile::copy(crafted, mainFile));
    const QByteArray placed = bytesOf(mainFile);
    const TDm1::StartCheck start = TDm1::PrepareDatabases();
    const bool started = start.problem.isEmpty();
    const QString startSaid = started ? start.notices.join(u("\n")) : start.problem;
    if (started && !startSaid.contains(u("重复的"))) {
      // Put back once: the next start finds nothing to put back, tells nothing, changes nothing
      // (a key held back over doubled rows is tried, and told, at every start).
      UntoldNoticesShown(mainFile, start.untoldRows);
      const QByteArray mended = bytesOf(mainFile);
      const TDm1::StartCheck again = TDm1::PrepareDatabases();
      EXPECT_TRUE(again.problem.isEmpty()) << again.problem.toStdString();
      EXPECT_TRUE(again.notices.isEmpty()) << again.notices.join(u("\n")).toStdString();
      EXPECT_EQ(bytesOf(mainFile), mended);
    } else if (!started) {
      // A refusal leaves the file as it was.
      EXPECT_EQ(bytesOf(mainFile), placed);
    }
    if (!started) {
      QFile::remove(mainFile);
      QFile f(mainFile);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(liveBytes);
    }
    Dm1->ADO_system->Open();
    // One answer, naming what the file lacked.
    EXPECT_EQ(restored, c.mended) << restoreSaid.toStdString();
    EXPECT_EQ(started, c.mended) << startSaid.toStdString();
    EXPECT_TRUE(restoreSaid.contains(u(c.names))) << restoreSaid.toStdString();
    EXPECT_TRUE(startSaid.contains(u(c.names))) << startSaid.toStdString();
    if (!c.mended) {
      EXPECT_TRUE(said.size() == 1 && said.first().startsWith(u("恢复失败：")) &&
                  (said.first().contains(u("缺少")) || said.first().contains(u("的定义不是本系统的"))))
          << restoreSaid.toStdString();
      continue;
    }
    // The file started on holds what was put back; only a key over doubled rows still waits.
    QStringList gone = SqliteMissingObjects(mainFile, TADOConnection::SchemaScriptFor(u("kelo")));
    EXPECT_TRUE(gone.isEmpty() || gone == QStringList{u("索引 收费明细表_房屋_月份")}) << gone.join(u("、")).toStdString();
    const QString counts = u("select group_concat(数据, ',') from (select 数据 from 数据变动 order by 数据)");
    EXPECT_EQ(live(counts), ValuesInFile(good, counts));
    // Every check of the stored forms is the program's own again, word for word.
    const QString formChecks = u("select group_concat(name || ':' || sql, '|') from (select name, sql from sqlite_master "
                                 "where type = 'trigger' and name like '%_形式_%' order by name)");
    EXPECT_EQ(live(formChecks), ValuesInFile(good, formChecks));
    EXPECT_EQ(live(u("select count(*) from 收费汇总表_查找 where 收费汇总表_查找 match '没进索引'")),
              u(QString::fromUtf8(c.sql).contains(u("没进索引")) ? "1" : "0"));
    // Every table is there again, and both searches read and take rows.
    const QString tables = u("select group_concat(name, ',') from (select name from sqlite_master where type = 'table' order by name)");
    EXPECT_EQ(live(tables), ValuesInFile(good, tables));
    raw(mainFile, u("insert into 押金明细表 (日期, 房屋代码, 操作类型, 金额, 备注) values ('2015-01-01 00:00:00', 'H9', '收取', 1, '找得到的'); "
                    "insert into 收费汇总表 (房屋代码, 备注) values ('H9', '找得到的')"));
    EXPECT_EQ(live(u("select count(*) from 押金明细表_查找 where 押金明细表_查找 match '找得到'")), u("1"));
    EXPECT_EQ(live(u("select count(*) from 收费汇总表_查找 where 收费汇总表_查找 match '找得到'")), u("1"));
  }
}

// Every index, every trigger and every count row of a new file taken away by another tool (each
// unique key, each kind of trigger and each count row alone in turn, each kind of object at once,
// then all of them): the start and the restore give the one
// answer, both put every one back as the program makes it and name it (count them all) in their
// notice, and a second start then finds nothing to do.
TEST_P(LackingObjectsTest, EveryOwnObjectTakenAwayIsPutBackAlikeByTheStartAndTheRestore) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  const QString objects = u("select group_concat(type || ' ' || name || ': ' || sql, char(10)) from (select type, name, sql from "
                            "sqlite_master where type in ('index', 'trigger') and sql is not null order by type, name)");
  const QString counts = u("select group_concat(数据, ',') from (select 数据 from 数据变动 order by 数据)");
  const QString heldObjects = ValuesInFile(good, objects), heldCounts = ValuesInFile(good, counts);
  // What takes away each kind, and how many it takes.
  const auto dropping = [&](const char* type) {
    const QStringList names =
        ValuesInFile(good, u("select group_concat(name, char(1)) from sqlite_master where type = '%1' and sql is not null").arg(u(type)))
            .split(QChar(1));
    QString sql;
    for (const QString& name : names) sql += u("DROP ") + u(type).toUpper() + u(" ") + name + u(";\n");
    return std::pair{sql, int(names.size())};
  };
  const auto [indexes, indexCount] = dropping("index");
  const auto [triggers, triggerCount] = dropping("trigger");
  const int rowCount = int(heldCounts.split(u(",")).size());
  ASSERT_GT(indexCount, 40);
  ASSERT_GT(triggerCount, 100);
  ASSERT_EQ(rowCount, 4);
  struct Case {
    QString what;
    QString sql;
    int taken;
    QString named;  // what the notice names, where one object alone is taken
  };
  std::vector<Case> cases = {
      {u("every index"), indexes, indexCount, {}},
      {u("every trigger"), triggers, triggerCount, {}},
      {u("every count row"), u("DELETE FROM 数据变动"), rowCount, {}},
      {u("all of them"), indexes + triggers + u("DELETE FROM 数据变动"), indexCount + triggerCount + rowCount, {}},
  };
  // And each of them alone, in turn: every unique key, the first check of the forms and counting
  // trigger of each kind (the part of its name after its table's: 形式_增, 变动_删 …) and every
  // count row.
  for (const QString& name : ValuesInFile(good, u("select group_concat(name, char(1)) from sqlite_master where type = 'index' "
                                                   "and sql like 'CREATE UNIQUE%'"))
                                 .split(QChar(1)))
    cases.push_back({u("index ") + name, u("DROP INDEX ") + name, 1, u("索引 ") + name});
  QSet<QString> kinds;
  for (const QString& name : ValuesInFile(good, u("select group_concat(name, char(1)) from (select m.name from sqlite_master m "
                                                   "where m.type = 'trigger' order by m.name)"))
                                 .split(QChar(1))) {
    const QString table = ValuesInFile(good, u("select tbl_name from sqlite_master where name = '%1'").arg(name));
    if (!name.startsWith(table + u("_")) || kinds.contains(name.mid(table.size())) ||
        !(name.contains(u("_形式_")) || name.contains(u("_变动_"))))
      continue;
    kinds.insert(name.mid(table.size()));
    cases.push_back({u("trigger ") + name, u("DROP TRIGGER ") + name, 1, u("触发器 ") + name});
  }
  EXPECT_GE(kinds.size(), 4u);
  for (const QString& row : heldCounts.split(u(",")))
    cases.push_back({u("count row ") + row, u("DELETE FROM 数据变动 WHERE 数据 = '%1'").arg(row), 1, u("数据变动 的行 ") + row});
  const QString mainFile = work_->file(u("kelo.db"));
  int n = 0;
  for (const Case& c : cases) {
    if (n++ % kLackingParts != GetParam()) continue;
    SCOPED_TRACE(c.what.toStdString());
    const QString crafted = work_->file(QStringLiteral("taken%1.db").arg(n));
    ASSERT_TRUE(QFile::copy(good, crafted));
    raw(crafted, c.sql);
    const QString told = u("已经补上：") + c.named;
    const QString counted = c.taken > 10 ? u(" 等 %1 项。").arg(c.taken) : QString();
    const QStringList said = restore(crafted);
    const QString restoreSaid = said.join(u("\n"));
    EXPECT_EQ(said.value(said.size() - 1), u("恢复完毕！")) << restoreSaid.toStdString();
    EXPECT_TRUE(restoreSaid.contains(told) && restoreSaid.contains(counted)) << restoreSaid.toStdString();
    EXPECT_EQ(live(objects), heldObjects);
    EXPECT_EQ(live(counts), heldCounts);
    // The same file put in place of the live one by hand, then started.
    Dm1->ADO_system->Close();
    ASSERT_TRUE(QFile::remove(mainFile));
    ASSERT_TRUE(QFile::copy(crafted, mainFile));
    const TDm1::StartCheck start = TDm1::PrepareDatabases();
    const QString startSaid = start.problem.isEmpty() ? start.notices.join(u("\n")) : start.problem;
    EXPECT_TRUE(start.problem.isEmpty()) << startSaid.toStdString();
    EXPECT_TRUE(startSaid.contains(told) && startSaid.contains(counted)) << startSaid.toStdString();
    EXPECT_EQ(live(objects), heldObjects);
    EXPECT_EQ(live(counts), heldCounts);
    UntoldNoticesShown(mainFile, start.untoldRows);
    const QByteArray mended = bytesOf(mainFile);
    const TDm1::StartCheck again = TDm1::PrepareDatabases();
    EXPECT_TRUE(again.problem.isEmpty() && again.notices.isEmpty()) << (again.problem + again.notices.join(u("\n"))).toStdString();
    EXPECT_EQ(bytesOf(mainFile), mended);
    Dm1->ADO_system->Open();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFourthFile, LackingObjectsTest, testing::Range(0, kLackingParts));

TEST_F(RestoreCheckTest, TheFirstReleasesBillIndexStaysAcceptedOnlyAsThatReleaseMadeIt) {
  // Doubled bill rows hold the unique key back: the file keeps the index it came with.
  const QStringList doubled = {
      u("insert into 客户资料 (客户代码, 客户名称) values ('M', '旧版的')"),
      u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '物业费', '2004', '1')"),
      u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份) values ('0001', 'H1', '物业费', '2004', '1')")};
  struct Case {
    const char* what;
    const char* index;  // the bill index the old file has instead of the first release's, or none
    bool accepted;
  };
  const Case cases[] = {
      {"as the first release made it", nullptr, true},
      {"written with other spacing and quotes",
       "CREATE INDEX \"收费明细表_房屋_月份\" ON 收费明细表(房屋代码,年度,月份,收费名称) -- 旧版", true},
      {"over other columns", "CREATE INDEX 收费明细表_房屋_月份 ON 收费明细表 (房屋代码, 年度)", false},
      {"with a condition", "CREATE INDEX 收费明细表_房屋_月份 ON 收费明细表 (房屋代码, 年度, 月份, 收费名称) WHERE 年度 > '2000'",
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString old = work_->file(QStringLiteral("first%1.db").arg(++n));
    QStringList rows = doubled;
    if (c.index) rows << u("DROP INDEX 收费明细表_房屋_月份") << u(c.index);
    makeFirstReleaseFile(old, rows);
    const QByteArray liveBefore = bytesOf(work_->file(u("kelo.db")));
    const QStringList said = restore(old);
    ASSERT_FALSE(said.isEmpty());
    if (c.accepted) {
      EXPECT_EQ(said.last(), u("恢复完毕！")) << said.join(u(" / ")).toStdString();
      EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("旧版的"));
    } else {
      EXPECT_TRUE(said.size() == 1 && said.first().startsWith(u("恢复失败：")) && said.first().contains(u("收费明细表_房屋_月份")))
          << said.join(u(" / ")).toStdString();
      EXPECT_EQ(bytesOf(work_->file(u("kelo.db"))), liveBefore);
    }
  }
}

// The copy is made from the chosen file's bytes, with what a writer left beside it played on the
// copy by SQLite: the chosen file and what lies beside it never change, the live file keeps
// the rollback journal (seats on several computers share it through that only), and what the
// restored file holds is the last committed state of the backup.
TEST(ShellPlainWriterChild, Writes) { RunPlainWriter(); }

TEST_F(RestoreCheckTest, ABackupInLogModeOrWithAJournalBesideItIsRecoveredOnTheCopy) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  raw(good, u("update 客户资料 set 客户名称='备份里的'"));
  struct Case {
    const char* what;
    // Makes `file` (a copy of the good backup) as the case has it; what the restored file then
    // holds as the customer's name.
    std::function<void(const QString& file)> make;
    const char* holds;
  };
  const Case cases[] = {
      {"switched to the write-ahead log", [](const QString& f) { raw(f, u("PRAGMA journal_mode=WAL")); }, "备份里的"},
      {"in log mode with committed rows still in the log beside it",
       [](const QString& f) {
         // A seat still has the file open: its last change lies in NAME-wal only when the file
         // and the log are copied.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open_v2(f.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; update 客户资料 set 客户名称='日志里的'", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         const QString copy = f + u(".copy");
         ASSERT_TRUE(QFile::copy(f, copy));
         ASSERT_TRUE(QFile::copy(f + u("-wal"), copy + u("-wal")));
         sqlite3_close_v2(db);
         QFile::remove(f);
         QFile::remove(f + u("-wal"));
         QFile::remove(f + u("-shm"));
         ASSERT_TRUE(QFile::rename(copy, f));
         ASSERT_TRUE(QFile::rename(copy + u("-wal"), f + u("-wal")));
       },
       "日志里的"},
      {"with the journal of a writer killed in the middle of its change",
       [](const QString& f) { killWriterMidChange(f); },
       "备份里的"},
      {"with the journal of another program killed in the middle of its change",
       [](const QString& f) {
         // Written without the program's proof, as an administrator's tool writes: its committed
         // state is the backup's.
         ASSERT_TRUE(KillPlainWriter(f,
                                     u("BEGIN; update 客户资料 set 客户名称='半截的'; insert into 收费明细表 (房屋代码, 收费名称, 备注) "
                                       "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                                       "select 'H', '物业费', hex(randomblob(300)) from n; COMMIT"),
                                     6, 2));
         ASSERT_GT(QFileInfo(f + u("-journal")).size(), 0);
       },
       "备份里的"},
      {"with the journal of another program killed in its commit over it and another file",
       [](const QString& f) {
         // One transaction over the backup and a file attached to it: the journal names the
         // write's common journal beside the backup, which SQLite finds before it plays it.
         const QString other = f + u(".other.db");
         raw(other, u("create table 别的 (x); insert into 别的 values ('别的')"));
         ASSERT_TRUE(KillPlainWriter(f,
                                     u("attach '%1' as 别的库; BEGIN; update 客户资料 set 客户名称='半截的'; "
                                       "insert into 收费明细表 (房屋代码, 收费名称, 备注) with recursive n(i) as (select 1 union all "
                                       "select i + 1 from n where i < 400) select 'H', '物业费', hex(randomblob(300)) from n; "
                                       "update 别的库.别的 set x = '改了'; COMMIT")
                                         .arg(other),
                                     3, 0));
         ASSERT_GT(QFileInfo(f + u("-journal")).size(), 0);
         ASSERT_EQ(QFileInfo(f).absoluteDir().entryList({QFileInfo(f).fileName() + u("-mj*")}, QDir::Files).size(), 1)
             << "no common journal: not the case under test";
       },
       "备份里的"},
      {"with the journal of a writer cut off while its commit wrote the first page",
       [](const QString& f) {
         // The change reaches the first page (a table made), which the journal then holds; a
         // power cut left the page's first sector unwritten.
         ASSERT_NO_FATAL_FAILURE(killWriterMidChange(f, "create table 半截 (x); "));
         QFile torn(f);
         ASSERT_TRUE(torn.open(QIODevice::ReadWrite));
         torn.write(QByteArray(512, '\0'));
       },
       "备份里的"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = work_->file(QStringLiteral("side%1.db").arg(++n));
    ASSERT_TRUE(QFile::copy(good, file));
    ASSERT_NO_FATAL_FAILURE(c.make(file));
    QHash<QString, QByteArray> before;
    for (const QString& side : {QString(), u("-journal"), u("-wal")})
      if (QFile::exists(file + side)) before.insert(side, bytesOf(file + side));
    const QStringList said = restore(file);
    EXPECT_EQ(said, QStringList{u("恢复完毕！")});
    EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u(c.holds));
    EXPECT_EQ(live(u("select count(*) from 收费明细表 where 房屋代码='H'")), u("0"));
    EXPECT_TRUE(SqliteIntegrityProblem(work_->file(u("kelo.db"))).isEmpty());
    // The live file keeps the rollback journal, also after the program opened it again.
    EXPECT_EQ(SqliteHeaderJournalMode(work_->file(u("kelo.db"))), u("rollback"));
    EXPECT_EQ(live(u("PRAGMA journal_mode")), u("delete"));
    for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(QFile::exists(work_->file(u("kelo.db")) + u(side))) << side;
    // What was chosen lies there as it was, with what lay beside it.
    for (const QString& side : {QString(), u("-journal"), u("-wal")}) {
      EXPECT_EQ(QFile::exists(file + side), before.contains(side)) << side.toStdString();
      if (before.contains(side)) EXPECT_EQ(bytesOf(file + side), before.value(side)) << side.toStdString();
    }
    EXPECT_TRUE(hiddenIn(work_->path(), u(".kelo.db.restore-*")).isEmpty());
  }
}

// Another seat was killed in the middle of a write while this one ran: its journal lies beside
// the live file though no other seat is open any more. The restore rolls it back into the
// file it keeps (so it is never played into the restored one) and goes on.
TEST_F(RestoreCheckTest, AJournalAKilledSeatLeftBesideTheLiveFileIsRolledBackIntoTheKeptFile) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  raw(good, u("update 客户资料 set 客户名称='备份里的'"));
  const QString mainFile = work_->file(u("kelo.db"));
  ASSERT_NO_FATAL_FAILURE(killWriterMidChange(mainFile));
  EXPECT_EQ(restore(good), QStringList{u("恢复完毕！")});
  EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("备份里的"));
  EXPECT_EQ(live(u("select count(*) from 收费明细表 where 房屋代码='H'")), u("0"));
  EXPECT_TRUE(SqliteIntegrityProblem(mainFile).isEmpty());
  // The file set aside holds what it held before the killed write.
  const QStringList kept = QDir(work_->path()).entryList({u("kelo-恢复前-*.db")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  const QString keptFile = work_->file(kept.first());
  EXPECT_TRUE(SqliteIntegrityProblem(keptFile).isEmpty());
  EXPECT_EQ(ValuesInFile(keptFile, u("select 客户名称 from 客户资料")), u("现在的"));
}

// Another program was cut off in its write to the live file: its journal lies beside it. The
// restore plays it into the file it keeps only once that file as found is kept beside it; where
// the disk has no room for that copy it is refused before it changes anything: the journal stays
// where it is (set aside, it would leave the cut write in the file the restore keeps), the live
// file as found. With room again the restore is done, the file as found and the file it kept
// both named. (A small memory file system stands for the full disk.)
TEST_F(RestoreCheckTest, AnotherProgramsCutWriteBesideTheLiveFileOnAFullDiskRefusesTheRestoreChangingNothing) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  raw(good, u("update 客户资料 set 客户名称='备份里的'"));
  const QString mainFile = work_->file(u("kelo.db")), journal = mainFile + u("-journal");
  raw(mainFile, u("create table 旁表 (x); insert into 旁表 (x) with recursive n(i) as (select 1 union all select i + 1 "
                  "from n where i < 4000) select hex(randomblob(600)) from n"));
  const QString before = ValuesInFile(mainFile, u("select group_concat(x, '') from 旁表"));
  ASSERT_TRUE(KillPlainWriter(mainFile, u("begin; update 旁表 set x = lower(x); commit"), 15, 8));
  ASSERT_GT(QFileInfo(journal).size(), 0);
  Dm1->ADO_system->Close();
  {
    SmallDiskOver disk(work_->path());
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    // Room for the copy of the chosen backup, none for a copy of the live file.
    ASSERT_TRUE(disk.LeaveFree(QFileInfo(good).size() + 512 * 1024)) << std::strerror(errno);
    ASSERT_GT(QFileInfo(mainFile).size(), QFileInfo(good).size() + 1024 * 1024) << "the live file fits in the room left";
    const QByteArray found = bytesOf(mainFile), journalFound = bytesOf(journal), chosenFound = bytesOf(good);
    // What lies in the folder, but for the seats' own file.
    const auto beside = [this] { return QDir(work_->path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(u("^(?!.*-seats$)"))); };
    const QStringList besideFound = beside();

    // The connection opened again on the live file meets the journal too, and plays nothing.
    const QStringList said = restore(good);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith(u("恢复失败：")) && said.last().contains(u("原样保留")) && said.last().contains(u("磁盘空间")) &&
                said.last().contains(u("没有改动")))
        << said.join(u(" / ")).toStdString();
    static const QRegularExpression english(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));
    for (const QString& text : said.mid(0, said.size() - 1))
      EXPECT_TRUE(text.contains(u("kelo.db-journal")) && !text.contains(english)) << text.toStdString();
    EXPECT_TRUE(bytesOf(journal) == journalFound) << "the journal was set aside or changed: the cut write stays in the file";
    EXPECT_TRUE(bytesOf(mainFile) == found) << "the live file changed";
    EXPECT_TRUE(bytesOf(good) == chosenFound) << "the chosen file changed";
    EXPECT_EQ(beside(), besideFound);

    ASSERT_TRUE(disk.Widen()) << std::strerror(errno);
    Dm1->ADO_system->Close();
    const QStringList again = restore(good);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(again.last(), u("恢复完毕！"));
    EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("备份里的"));
    const QStringList asFound = QDir(work_->path()).entryList({u("kelo-日志前-*.db")}, QDir::Files);
    const QStringList kept = QDir(work_->path()).entryList({u("kelo-恢复前-*.db")}, QDir::Files);
    ASSERT_EQ(asFound.size(), 1);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(work_->file(asFound.first())) == found) << "the live file as found was not kept";
    EXPECT_EQ(ValuesInFile(work_->file(kept.first()), u("select group_concat(x, '') from 旁表")), before) << "the cut write stays in the kept file";
    EXPECT_TRUE(again.join(u("\n")).contains(asFound.first())) << again.join(u(" / ")).toStdString();
    // Closed before the small disk goes: below it the folder holds the files as they were.
    Dm1->ADO_system->Close();
  }
}

// ---------------------------------------------------------------------------------------
// Killed backups

// A killed backup leaves the old backup file whole (or the new one, when the kill came after
// its rename); its copy goes with the next backup or start, by what its note proves, while the
// clerk's own files of a copy's shape beside the target, an hour old, stay.
TEST(BackupKillTest, KilledBackupsLeaveNoHiddenCopyAfterTheNextBackupOrStart) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  {
    TDm1 dm;
    dm.ADO_system->BeginTrans();
    for (int i = 0; i < 20000; ++i)
      dm.ADO_system->Execute(u("insert into 收费明细表 (房屋代码, 收费名称, 备注) values (?, '物业费', ?)"),
                             {Variant(QString::number(i)), Variant(QString(200, QChar(u'备')))});
    dm.ADO_system->CommitTrans();
  }
  const QString folder = data.file(u("备份"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + u("/b.db");
  // The clerk's files that look like a backup's copies, an hour old.
  const QStringList clerks = {u(".b.db.part-abcdef"), u(".x.part-abcdef")};
  for (const QString& name : clerks) {
    QFile f(folder + u("/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the clerk's");
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  {
    TDm1 dm;
    dm.ADO_system->Open();
    QString error;
    ASSERT_TRUE(BackupMainDatabase(target, &error)) << error.toStdString();
  }
  const int duration = childDuration(kOfficeJob, {u("backup"), target});
  QRandomGenerator random(27);
  int leftBehind = 0;
  const int runs = killRuns(12);
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE(run);
    const QByteArray old = bytesOf(target);
    runChild(kOfficeJob, {u("backup"), target}, killDelay(random, run, runs, duration));
    const QByteArray found = bytesOf(target);
    EXPECT_TRUE(found == old || SqliteIntegrityProblem(target).isEmpty()) << "the backup file cut: " << found.size() << " bytes";
    if (hiddenIn(folder, u(".*")).size() > clerks.size()) ++leftBehind;
    if (run % 2 == 0) {
      // The next start finds what the killed backup noted.
      EXPECT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    } else {
      TDm1 dm;
      dm.ADO_system->Open();
      QString error;
      EXPECT_TRUE(BackupMainDatabase(target, &error)) << error.toStdString();
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty());
    }
    EXPECT_EQ(hiddenIn(folder, u(".*")), clerks);
    for (const QString& name : clerks) EXPECT_EQ(bytesOf(folder + u("/") + name), QByteArray("the clerk's")) << name.toStdString();
    EXPECT_EQ(hiddenIn(data.path(), u(".*")), QStringList());
  }
  std::cout << "backups killed with a copy left behind: " << leftBehind << " of " << runs << "\n";
  EXPECT_GT(leftBehind, 0);
}

// ---------------------------------------------------------------------------------------
// A power cut at every step of the work on the office's files

namespace {

enum class CutLeft { Before, After, Other };
// A failed verdict prints "CutLeft::Before", not the enum's bytes.
using ::operator<<;

// The office writes on after the work, as a clerk does.
void theOfficeWritesOn() {
  TDm1 dm;
  dm.ADO_system->Open();
  dm.ADO_system->Execute(u("insert into 收费项目 (收费名称, 计算公式) values ('之后', '单价*数量')"));
}

// The office's job with the power cut (args: the operation it is cut at (CutThePowerAt, 0 for
// none), a file for the count of its operations and their kinds (empty: none), "on" when the office
// writes on after the job, the count of folders taken as on the disk, those folders, the job,
// what it names).
const ChildWork kCutJob("job with the power cut", [](const QStringList& args) {
  const int folderCount = args.value(3).toInt();
  std::vector<std::string> folders;
  for (int i = 0; i < folderCount; ++i) folders.push_back(args.value(4 + i).toStdString());
  CutThePowerAt(args.value(0).toInt(), folders);
  RunOfficeJob(args.value(4 + folderCount), args.mid(5 + folderCount));
  const int done = PowerCutOperations();
  if (args.value(2) == u("on")) theOfficeWritesOn();
  if (!args.value(1).isEmpty()) {
    QFile f(args.value(1));
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(done) + " " + QByteArray::fromStdString(PowerCutOperationKinds()));
  }
});

// Runs `job` with the power cut at operation `cut` (0: not at all), the office writing on after
// it when `goOn`; the count of its operations and their kinds go to `countFile` when one is named.
int runCutJob(int cut, const QString& countFile, bool goOn, const std::vector<std::string>& folders, const QString& job,
              const QStringList& jobArgs) {
  QStringList args{QString::number(cut), countFile, goOn ? u("on") : QString(), QString::number(int(folders.size()))};
  for (const std::string& folder : folders) args << QString::fromStdString(folder);
  args << job << jobArgs;
  return runChild(kCutJob, args, -1);
}

// The cuts of a work are dealt to this many cases, every third cut to one (each case holds cuts
// from the work's start to its end), so that no case holds a whole work's cuts: at a load of 70
// one work's cuts took longer than a ctest entry may run.
constexpr int kCutParts = 3;

// Runs the office's `job` in a child, then the office writes on (as a clerk does), with the power cut at every
// operation that is not one of SQLite's writes (each sync of a file or a folder, rename,
// deletion and truncation), at twenty of the writes spread over the rest, and once not at all;
// of those cuts, in order, every kCutParts-th from the `part`-th (0 first).
// `reset` puts the files back before each run; `judge` says what a cut left. Once the work has
// returned (the clerk was told it is done) only its new state may be there; before, the old or
// the new, whole. Both are reached by the part's cuts, and nothing else. The folders given are
// taken as on the disk from the start.
void cutAtEveryStep(const char* what, int part, const std::vector<std::string>& folders, const QString& job, const QStringList& jobArgs,
                    const std::function<void()>& reset, const std::function<CutLeft(bool workDone)>& judge) {
  QTemporaryFile counted;
  ASSERT_TRUE(counted.open());
  const QString countFile = counted.fileName();
  reset();
  ASSERT_EQ(runCutJob(0, countFile, true, folders, job, jobArgs), 0);
  QFile f(countFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> parts = f.readAll().split(' ');
  ASSERT_EQ(parts.size(), 2);
  const int done = parts[0].toInt();
  const QByteArray kinds = parts[1];
  const int operations = int(kinds.size());
  QList<int> cuts, writes;
  for (int k = 1; k <= operations; ++k) (kinds[k - 1] == 'w' ? writes : cuts) << k;
  for (int i = 0; i < 20 && !writes.isEmpty(); ++i) cuts << writes[int(qint64(writes.size() - 1) * i / 19)];
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const int allCuts = int(cuts.size());
  QList<int> partCuts;
  for (int i = part; i < allCuts; i += kCutParts) partCuts << cuts[i];
  cuts = partCuts;
  int before = 0, after = 0;
  for (const int cut : cuts) {
    SCOPED_TRACE(testing::Message() << what << ": the power cut before operation " << cut << " ('" << kinds[cut - 1] << "') of "
                                    << operations << (cut > done ? ", after the work was done" : ""));
    reset();
    ASSERT_EQ(runCutJob(cut, QString(), true, folders, job, jobArgs), -1)
        << "the work made other operations than when counted";
    const CutLeft left = judge(cut > done);
    if (left == CutLeft::Before) ++before;
    if (left == CutLeft::After) ++after;
    if (cut > done) EXPECT_EQ(left, CutLeft::After) << "the work was done, and its result lost";
  }
  {
    SCOPED_TRACE(testing::Message() << what << ": the power on to the end");
    reset();
    ASSERT_EQ(runCutJob(operations + 1, QString(), true, folders, job, jobArgs), 0);
    EXPECT_EQ(judge(true), CutLeft::After);
  }
  std::cout << what << ": " << cuts.size() << " cuts (part " << part + 1 << " of " << kCutParts << " of " << allCuts << ") of " << operations << " operations (" << kinds.count('r') << " renames, "
            << kinds.count('d') << " folder syncs, " << kinds.count('s') << " file syncs, " << kinds.count('u') << " deletions), "
            << before << " left the old state, " << after << " the new\n";
  EXPECT_GT(before, 0) << what;
  EXPECT_GT(after, 0) << what;
}

// A change counter of its own in both places of the header (a backup's), not SQLite's 1 of a
// fresh copy.
bool hasOwnChangeCounter(const QString& file) {
  const QByteArray head = bytesOf(file).left(100);
  return head.size() == 100 && head.mid(24, 4) == head.mid(92, 4) && head.mid(24, 4) != QByteArray("\0\0\0\1", 4);
}

// A case of the cuts of a work: its parameter is the part of the cuts it holds (cutAtEveryStep).
class PowerCutTest : public testing::TestWithParam<int> {};

}  // namespace

// The power goes while a backup writes its copy, puts it in place, or after: the backup file is
// the one before (here an older backup) or the new one, whole and with its own change counter,
// and the new one from the moment the backup said it was done; the live file is whole and the
// next start and backup clean up.
TEST_P(PowerCutTest, ABackupCutAtEveryStepLeavesTheOlderBackupOrTheNewOne) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString folder = data.file(u("备份"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + u("/b.db");
  const QString older = data.file(u("older.db"));
  ASSERT_NO_FATAL_FAILURE(estate_test::MakeABackupAndALargerLiveFile(older, "旧", "新", 2000, 100));
  const QString live = data.file(u("kelo.db")), liveKept = data.file(u("live.kept"));
  ASSERT_TRUE(QFile::copy(live, liveKept));
  cutAtEveryStep(
      "backup", GetParam(), {data.path().toStdString(), folder.toStdString()}, u("backup"), {target},
      [&] {
        for (const QString& hidden : hiddenIn(folder, u(".*"))) QFile::remove(folder + u("/") + hidden);
        for (const QString& hidden : hiddenIn(data.path(), u(".kelo.db.*"))) QFile::remove(data.file(hidden));
        for (const QString& f : {target, live, live + u("-journal")}) QFile::remove(f);
        ASSERT_TRUE(QFile::copy(older, target));
        ASSERT_TRUE(QFile::copy(liveKept, live));
      },
      [&](bool) {
        const TDm1::StartCheck check = TDm1::PrepareDatabases();
        EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
        EXPECT_TRUE(SqliteIntegrityProblem(live).isEmpty()) << SqliteIntegrityProblem(live).toStdString();
        EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
        const QString state = ValuesInFile(target, u("select (select 客户名称 from 客户资料) || (select count(*) from 收费明细表)"));
        CutLeft left = CutLeft::Other;
        if (state == u("旧0")) left = CutLeft::Before;
        else if (state == u("新2000") && hasOwnChangeCounter(target)) left = CutLeft::After;
        else ADD_FAILURE() << state.toStdString() << (hasOwnChangeCounter(target) ? "" : ", without a change counter of its own");
        // What the cut backup left goes with the next backup.
        QString error;
        TDm1 dm;
        dm.ADO_system->Open();
        EXPECT_TRUE(BackupMainDatabase(target, &error)) << error.toStdString();
        EXPECT_EQ(hiddenIn(folder, u(".*")), QStringList());
        return left;
      });
}

// The power goes while a restore brings an older release's backup to today's shape on its copy,
// puts it in place, or while the office writes its first row into the restored file: the live
// file is the one before or the backup, whole, and the backup from the moment the restore said
// it was done; the chosen backup never changes.
TEST_P(PowerCutTest, ARestoreCutAtEveryStepLeavesTheFileBeforeOrTheBackup) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = data.file(u("kelo.db"));
  const QString chosen = data.file(u("first-release.db"));
  ASSERT_NO_FATAL_FAILURE(makeFirstReleaseFile(
      chosen, {u("insert into 客户资料 (客户代码, 客户名称) values ('M', '新')"),
               u("insert into 收费汇总表 (小区代码, 房屋代码, 缴费时间, 收费金额) values ('0001', 'H1', '2004-01-15 00:00:00', 120.5)")}));
  const QByteArray chosenBefore = bytesOf(chosen);
  {
    TDm1 dm;
    dm.ADO_system->Execute(u("insert into 客户资料 (客户代码, 客户名称) values ('M', '旧')"));
  }
  const QString original = data.file(u("original.db"));
  ASSERT_TRUE(QFile::copy(file, original));
  cutAtEveryStep(
      "restore", GetParam(), {data.path().toStdString()}, u("restore"), {chosen},
      [&] {
        for (const QString& left : QDir(data.path()).entryList({u("kelo-恢复前-*"), u("kelo.db-*")}, QDir::Files))
          QFile::remove(data.file(left));
        for (const QString& hidden : hiddenIn(data.path(), u(".kelo.db.*"))) QFile::remove(data.file(hidden));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(original, file));
      },
      [&](bool) {
        const TDm1::StartCheck check = TDm1::PrepareDatabases();
        EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
        EXPECT_TRUE(SqliteIntegrityProblem(file).isEmpty()) << SqliteIntegrityProblem(file).toStdString();
        EXPECT_EQ(bytesOf(chosen), chosenBefore);
        const QString state = ValuesInFile(file, u("select 客户名称 from 客户资料"));
        if (state == u("旧")) return CutLeft::Before;
        if (state == u("新")) {
          EXPECT_TRUE(SqliteMissingSchema(file, TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty());
          EXPECT_EQ(ValuesInFile(file, u("select count(*) from 收费汇总表 where 收据号码 is null")), u("1"));
          return CutLeft::After;
        }
        ADD_FAILURE() << state.toStdString();
        return CutLeft::Other;
      });
}

namespace {

// A live file and a backup of another state to restore over it ("新" over "旧"), each run in a
// child; reset() puts the live file back and removes what a cut-short run left.
struct RestoreUnderTest {
  RestoreUnderTest() {
    EXPECT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    estate_test::MakeABackupAndALargerLiveFile(backup);
    EXPECT_TRUE(QFile::copy(file, original));
  }
  // The restore's job (RunOfficeJob), run in a child.
  QStringList restore() const { return {u("restore"), backup}; }
  void reset() const {
    for (const QString& left : QDir(data.path()).entryList({u("kelo-恢复前-*"), u("kelo.db-*")}, QDir::Files))
      QFile::remove(data.file(left));
    for (const QString& hidden : hiddenIn(data.path(), u(".kelo.db.*"))) QFile::remove(data.file(hidden));
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(original, file));
  }
  WorkFolder data;
  const QString file = data.file(u("kelo.db"));
  const QString backup = data.file(u("backup.db"));
  const QString original = data.file(u("original.db"));
};

}  // namespace

// The power goes at any step of a restore from its first rename on (its note was written long
// before), the swap's own rename included: the live file is the one before or the backup, and
// the next start says which.
TEST(RestoreCutNoticeTest, ARestoreCutAtAnyStepIsToldAtTheNextStart) {
  const RestoreUnderTest r;
  ASSERT_FALSE(testing::Test::HasFailure());
  const WorkFolder& data = r.data;
  const QString& file = r.file;
  const std::vector<std::string> folders{data.path().toStdString()};
  auto reset = [&] { r.reset(); };
  QTemporaryFile counted;
  ASSERT_TRUE(counted.open());
  const QString countFile = counted.fileName();
  reset();
  ASSERT_EQ(runCutJob(0, countFile, false, folders, u("restore"), {r.backup}), 0);
  QFile f(countFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray kinds = f.readAll().split(' ').value(1);
  const qsizetype firstRename = kinds.indexOf('r'), swap = kinds.lastIndexOf('r');
  ASSERT_GE(firstRename, 0) << kinds.toStdString();
  int before = 0, after = 0;
  for (qsizetype at = firstRename; at < kinds.size(); ++at) {
    if (kinds[at] == 'w') continue;
    const int cut = int(at + 1);
    SCOPED_TRACE(testing::Message() << "the power cut before operation " << cut << " ('" << kinds[at] << "') of " << kinds.size()
                                    << (at == swap ? ", the swap" : ""));
    reset();
    ASSERT_EQ(runCutJob(cut, QString(), false, folders, u("restore"), {r.backup}), -1);
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QString notices = check.notices.join(u("\n"));
    const QString state = ValuesInFile(file, u("select 客户名称 from 客户资料"));
    if (state == u("旧")) {
      ++before;
      EXPECT_TRUE(notices.contains(u("上次的数据恢复没有完成，数据仍是恢复前的状态"))) << notices.toStdString();
      EXPECT_TRUE(QDir(data.path()).entryList({u("kelo-恢复前-*")}, QDir::Files).isEmpty());
    } else if (state == u("新")) {
      ++after;
      EXPECT_TRUE(notices.contains(u("恢复已经完成"))) << notices.toStdString();
    } else {
      ADD_FAILURE() << state.toStdString();
    }
    EXPECT_TRUE(TDm1::PrepareDatabases().notices.isEmpty());
  }
  std::cout << "restores cut from their first rename on: " << before << " left the file before, " << after << " the backup\n";
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

// The power goes while the first start makes the three databases: each is missing or whole
// (its tables and first rows), all three once the start is done.
TEST_P(PowerCutTest, AFirstCreationCutAtEveryStepLeavesNoFileOrAWholeOne) {
  WorkFolder data;
  const QStringList files = TDm1::ProgramDatabaseFiles();
  const QStringList schemas = {u("kelo"), u("tongyong"), u("data")};
  ASSERT_TRUE(QDir().mkpath(QFileInfo(files[2]).absolutePath()));
  cutAtEveryStep(
      "first creation", GetParam(), {data.path().toStdString(), QFileInfo(files[2]).absolutePath().toStdString()}, u("first creation"), {},
      [&] {
        for (const QString& f : files) {
          const QFileInfo fi(f);
          for (const QString& left : fi.absoluteDir().entryList({fi.fileName() + u("*"), u(".") + fi.fileName() + u("*")},
                                                                QDir::Files | QDir::Hidden))
            QFile::remove(fi.absoluteDir().filePath(left));
        }
      },
      [&](bool workDone) {
        QList<bool> made;
        for (const QString& f : files) made << QFileInfo::exists(f);
        // The next start works on whatever was left (rolling back what a cut write left).
        const TDm1::StartCheck next = TDm1::PrepareDatabases();
        EXPECT_TRUE(next.problem.isEmpty()) << next.problem.toStdString();
        // At most the creation, told once (by this start, or kept by the cut one).
        EXPECT_LE(next.notices.size(), 1) << next.notices.join(u(" / ")).toStdString();
        for (const QString& notice : next.notices) EXPECT_TRUE(notice.contains(u("中建立新的数据库"))) << notice.toStdString();
        for (int i = 0; i < files.size(); ++i) {
          if (!made[i]) continue;
          EXPECT_TRUE(SqliteIntegrityProblem(files[i]).isEmpty()) << files[i].toStdString() << ": " << SqliteIntegrityProblem(files[i]).toStdString();
          EXPECT_TRUE(SqliteMissingSchema(files[i], TADOConnection::SchemaScriptFor(schemas[i])).isEmpty()) << files[i].toStdString();
        }
        if (made[0]) EXPECT_EQ(ValuesInFile(files[0], u("select 姓名 from 权限表")), u("系统管理员"));
        if (made[1]) EXPECT_EQ(ValuesInFile(files[1], u("select count(*) from sysset")), u("1"));
        // Each file is missing or whole on its own (the main database is made first); once the
        // start is done, all three are there.
        if (workDone) EXPECT_TRUE(made[0] && made[1] && made[2]);
        return made[0] ? CutLeft::After : CutLeft::Before;
      });
}

// The power goes while the clean-up of half a year (数据整理) or the initialisation (数据初始化)
// works: all of it is done, or nothing.
TEST_P(PowerCutTest, ACleanUpOrAnInitialisationCutAtEveryStepDoesAllOrNothing) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString file = data.file(u("kelo.db"));
  QStringList houses;
  ASSERT_NO_FATAL_FAILURE(estate_test::WriteHousesWithAYear(&houses));
  const QString original = data.file(u("original.db"));
  ASSERT_TRUE(QFile::copy(file, original));
  const QString counts = u("select (select count(*) from 收费明细表)||'/'||(select count(*) from 押金明细表)||'/'||"
                           "(select count(*) from 房屋资料)||'/'||ifnull((select cast(sum(金额) as integer) from 押金明细表), 0)");
  struct Case {
    const char* what;  // the office's job (RunOfficeJob)
    QStringList args;
    const char* after;
  };
  const Case cases[] = {
      {"clean-up", houses, "1800/2100/300/9000"},
      {"initialisation", {}, "0/0/0/0"},
  };
  for (const Case& c : cases) {
    cutAtEveryStep(
        c.what, GetParam(), {data.path().toStdString()}, u(c.what), c.args,
        [&] {
          for (const QString& f : {file, file + u("-journal")}) QFile::remove(f);
          ASSERT_TRUE(QFile::copy(original, file));
        },
        [&](bool) {
          EXPECT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
          EXPECT_TRUE(SqliteIntegrityProblem(file).isEmpty()) << SqliteIntegrityProblem(file).toStdString();
          const QString found = ValuesInFile(file, counts);
          if (found == u("3600/3600/300/9000")) return CutLeft::Before;
          if (found == u(c.after)) return CutLeft::After;
          ADD_FAILURE() << "[" << found.toStdString() << "]";
          return CutLeft::Other;
        });
  }
}

INSTANTIATE_TEST_SUITE_P(EveryThirdCut, PowerCutTest, testing::Range(0, kCutParts));

// ---------------------------------------------------------------------------------------
// The local database

TEST(LocalDatabaseTest, DamagedOrEmptyLocalDatabaseIsRebuiltWithItsSettingsRowAndTheOperatorTold) {
  struct Case {
    const char* what;
    std::function<void(const QString& file)> spoil;
    bool kept;  // the spoilt file is kept beside the new one
  };
  const Case cases[] = {
      {"empty file", estate_test::EmptyTheFile, false},
      {"not a database", estate_test::OverwriteWithNoDatabase, true},
      {"damaged pages", estate_test::DamageThePagesAfterTheFirst, true},
      {"a database without the local tables",
       [](const QString& f) {
         QFile::remove(f);
         raw(f, u("create table 别的 (x TEXT)"));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder data;
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    const QString file = data.file(u("tongyong.db"));
    const QString settings = ValuesInFile(file, u("select zdtx||dtwzyn||租赁提前提醒天数||租赁自动提醒||投诉提前提醒天数||投诉自动提醒 from sysset"));
    c.spoil(file);
    const QByteArray spoilt = bytesOf(file);
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    ASSERT_EQ(check.notices.size(), 1);
    EXPECT_TRUE(check.notices.first().startsWith(u("本地数据库 ") + QDir::toNativeSeparators(file))) << check.notices.first().toStdString();
    EXPECT_TRUE(check.notices.first().contains(u("重新建立")));
    // The new file has every table and the settings row a new office gets.
    EXPECT_TRUE(SqliteIntegrityProblem(file).isEmpty());
    EXPECT_TRUE(SqliteMissingSchema(file, TADOConnection::SchemaScriptFor(u("tongyong"))).isEmpty());
    EXPECT_EQ(ValuesInFile(file, u("select zdtx||dtwzyn||租赁提前提醒天数||租赁自动提醒||投诉提前提醒天数||投诉自动提醒 from sysset")), settings);
    const QStringList kept = QDir(data.path()).entryList({u("tongyong-损坏-*.db")}, QDir::Files);
    if (c.kept) {
      ASSERT_EQ(kept.size(), 1);
      EXPECT_EQ(bytesOf(data.file(kept.first())), spoilt);
      EXPECT_TRUE(check.notices.first().contains(kept.first()));
    } else {
      EXPECT_TRUE(kept.isEmpty());
    }
    // The program reads its settings through it, and the next start has nothing to say.
    {
      TDm1 dm;
      dm.db_local->Open();
      dm.q_local->SQL.Add(u("select * from sysset "));
      dm.q_local->Open();
      EXPECT_EQ(dm.q_local->RecordCount(), 1);
      dm.q_local->Close();
    }
    EXPECT_TRUE(TDm1::PrepareDatabases().notices.isEmpty());
  }
}

// What another program left beside the live file is never played into the restored one, and
// what holds nothing to play does not stop the restore: a log of another copy is set aside (the
// clerk told), an empty log goes.
TEST_F(RestoreCheckTest, ALogLeftBesideTheLiveFileIsSetAsideOrRemovedBeforeTheSwap) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  raw(good, u("update 客户资料 set 客户名称='备份里的'"));
  const QString mainFile = work_->file(u("kelo.db"));
  for (const bool empty : {true, false}) [&] {
    SCOPED_TRACE(empty ? "an empty log" : "the log of another copy");
    if (empty) {
      QFile log(mainFile + u("-wal"));
      ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    } else {
      const QString other = work_->file(u("other.db"));
      ASSERT_TRUE(QFile::copy(good, other));
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(other.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; update 客户资料 set 客户名称='日志里的'", nullptr, nullptr, nullptr), SQLITE_OK);
      QFile::remove(mainFile + u("-wal"));
      ASSERT_TRUE(QFile::copy(other + u("-wal"), mainFile + u("-wal")));
      sqlite3_close_v2(db);
    }
    const QStringList said = restore(good);
    EXPECT_EQ(said.last(), u("恢复完毕！")) << said.join(u(" / ")).toStdString();
    if (empty) {
      EXPECT_EQ(said.size(), 1) << said.join(u(" / ")).toStdString();
    } else {
      ASSERT_EQ(said.size(), 2) << said.join(u(" / ")).toStdString();
      EXPECT_TRUE(said.first().contains(u("预写日志文件不是它的"))) << said.first().toStdString();
      EXPECT_EQ(QDir(work_->path()).entryList({u("kelo.db-wal-*")}, QDir::Files).size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(mainFile + u("-wal")));
    EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("备份里的"));
    EXPECT_TRUE(SqliteIntegrityProblem(mainFile).isEmpty());
  }();
}

// A journal or a log lies beside the chosen backup under its name but was written for another
// file (one that bore the name before, or a copy of it another tool kept in log mode): it is
// not played into what is restored. The backup's own data are restored, the clerk is told, and
// the chosen file and what lies beside it stay as they were.
TEST_F(RestoreCheckTest, AJournalOrLogBesideTheBackupThatIsNotItsOwnIsLeftUnused) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  raw(good, u("update 客户资料 set 客户名称='备份里的'"));
  struct Case {
    const char* what;
    const char* side;
    // Leaves in `other` (a copy of the good backup changed since) its companion, as the case has it.
    std::function<void(const QString& other)> make;
  };
  const Case cases[] = {
      {"the journal of a writer killed on another copy", "-journal",
       [](const QString& other) { killWriterMidChange(other); }},
      {"the log of a copy kept in log mode", "-wal",
       [](const QString& other) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open_v2(other.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; update 客户资料 set 客户名称='日志里的'", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         const QString log = other + u(".log");
         ASSERT_TRUE(QFile::copy(other + u("-wal"), log));
         sqlite3_close_v2(db);
         ASSERT_TRUE(QFile::rename(log, other + u("-wal")));
       }},
  };
  int n = 0;
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.what);
    const QString chosen = work_->file(QStringLiteral("chosen%1.db").arg(++n));
    const QString other = work_->file(QStringLiteral("other%1.db").arg(n));
    ASSERT_TRUE(QFile::copy(good, chosen));
    ASSERT_TRUE(QFile::copy(good, other));
    raw(other, u("update 客户资料 set 客户名称='别的文件'; create table 别的 (x)"));
    ASSERT_NO_FATAL_FAILURE(c.make(other));
    ASSERT_TRUE(QFile::rename(other + u(c.side), chosen + u(c.side)));
    const QByteArray chosenBefore = bytesOf(chosen), sideBefore = bytesOf(chosen + u(c.side));
    const QStringList said = restore(chosen);
    EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("备份里的"));
    EXPECT_EQ(live(u("select count(*) from sqlite_master where name='别的'")), u("0"));
    EXPECT_TRUE(SqliteIntegrityProblem(work_->file(u("kelo.db"))).isEmpty());
    EXPECT_EQ(bytesOf(chosen), chosenBefore);
    EXPECT_EQ(bytesOf(chosen + u(c.side)), sideBefore);
    ASSERT_EQ(said.size(), 2) << said.join(u(" / ")).toStdString();
    EXPECT_TRUE(said.first().contains(QFileInfo(chosen).fileName() + u(c.side)) && said.first().contains(u("不是它的")))
        << said.first().toStdString();
    EXPECT_EQ(said.last(), u("恢复完毕！"));
  }();
}

// Another program changed bills in place on another copy of the backup and was killed there:
// its journal holds no page 1 and notes the same page count as the chosen backup, which it lies
// beside. It is proved on a copy of the backup, gives no sound database there, and is left
// unused: the backup's own data are restored.
TEST_F(RestoreCheckTest, AJournalWithoutPage1BesideTheBackupOfTheSameSizeIsLeftUnused) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  // Bills to change, and free pages (rows deleted once) that later changes take their pages from.
  raw(good, u("insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 备注) with recursive n(i) as (select 1 union all "
              "select i + 1 from n where i < 3000) select '0001', 'H' || i, '2024', i % 12 + 1, '物业费', "
              "hex(randomblob(150)) from n; create table 空地 (x); insert into 空地 (x) with recursive n(i) as (select 1 union all "
              "select i + 1 from n where i < 300) select randomblob(1000) from n; drop table 空地"));
  const QString chosen = work_->file(u("chosen.db")), other = work_->file(u("other.db"));
  ASSERT_TRUE(QFile::copy(good, chosen));
  ASSERT_TRUE(QFile::copy(good, other));
  // The other copy's bills were paid since: indexed columns changed, the size kept.
  raw(other, u("update 收费明细表 set 缴费状态='已缴费', 缴费时间='2024-05-01 09:00:00' where rowid % 3 = 0"));
  ASSERT_EQ(QFileInfo(other).size(), QFileInfo(chosen).size()) << "the payment grew the copy: not the case under test";
  const int code = runChild(kOtherProgramEndingMidChange, {other}, -1);
  ASSERT_EQ(code, 0);
  ASSERT_GT(QFileInfo(other + u("-journal")).size(), 0);
  const QSet<quint32> journaled = PagesInJournal(other + u("-journal"));
  ASSERT_FALSE(journaled.isEmpty());
  ASSERT_FALSE(journaled.contains(1)) << "the journal holds page 1: not the case under test";
  ASSERT_TRUE(QFile::rename(other + u("-journal"), chosen + u("-journal")));
  const QByteArray chosenBefore = bytesOf(chosen), journalBefore = bytesOf(chosen + u("-journal"));
  const QString paidInChosen = ValuesInFile(good, u("select count(*) from 收费明细表 where 缴费时间 is not null"));
  const QStringList said = restore(chosen);
  EXPECT_EQ(live(u("select count(*) from 收费明细表 where 缴费时间 is not null")), paidInChosen);
  EXPECT_TRUE(SqliteIntegrityProblem(work_->file(u("kelo.db"))).isEmpty()) << SqliteIntegrityProblem(work_->file(u("kelo.db"))).toStdString();
  EXPECT_EQ(bytesOf(chosen), chosenBefore);
  EXPECT_EQ(bytesOf(chosen + u("-journal")), journalBefore);
  ASSERT_EQ(said.size(), 2) << said.join(u(" / ")).toStdString();
  EXPECT_TRUE(said.first().contains(u("chosen.db-journal")) && said.first().contains(u("不是它的")) &&
              said.first().contains(u("在副本上回滚")))
      << said.first().toStdString();
  EXPECT_EQ(said.last(), u("恢复完毕！"));
}

// ---------------------------------------------------------------------------------------
// Text indexes by their definitions, refusals in Chinese

// A backup whose journal or deposit text index was made otherwise (another tokenizer, no
// content of its own, the rows of another table, other settings, a module SQLite does not
// know) would leave the searches finding nothing, or every reversal failing. It is refused,
// in Chinese, and the live file stays.
TEST_F(RestoreCheckTest, ABackupWhoseTextIndexIsDefinedOtherwiseIsRefusedInChinese) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  const Alteration cases[] = {
      {"another tokenizer",
       "DROP TABLE 收费汇总表_查找; CREATE VIRTUAL TABLE 收费汇总表_查找 USING fts5(房屋代码, 业主名称, 备注, 关联单位, "
       "content='收费汇总表', content_rowid='rowid', tokenize='unicode61'); INSERT INTO 收费汇总表_查找 (收费汇总表_查找) VALUES ('rebuild')",
       "收费汇总表_查找"},
      {"contentless",
       "DROP TABLE 押金明细表_查找; CREATE VIRTUAL TABLE 押金明细表_查找 USING fts5(单据号码, 楼宇名称, 房屋代码, 业主名称, 备注, "
       "content='', tokenize='trigram')",
       "押金明细表_查找"},
      {"the rows of another table",
       "DROP TABLE 押金明细表_查找; CREATE VIRTUAL TABLE 押金明细表_查找 USING fts5(单据号码, 楼宇名称, 房屋代码, 业主名称, 备注, "
       "content='收费汇总表', content_rowid='rowid', tokenize='trigram')",
       "押金明细表_查找"},
      {"a ranking of its own", "INSERT INTO 收费汇总表_查找 (收费汇总表_查找, rank) VALUES ('rank', 'bm25(10.0)')",
       "收费汇总表_查找_config"},
      {"a tokenizer SQLite does not know",
       "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, 'trigram', 'nosuchtokenizer') "
       "WHERE name = '收费汇总表_查找'",
       "收费汇总表_查找"},
      {"a format SQLite does not read", "UPDATE 收费汇总表_查找_config SET v = 99 WHERE k = 'version'", "收费汇总表_查找_config"},
      {"a virtual table of its own", "CREATE VIRTUAL TABLE 外来查找 USING fts5(x)", "外来查找"},
  };
  static const QRegularExpression english(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  int n = 0;
  for (const Alteration& c : cases) {
    SCOPED_TRACE(c.what);
    const QString crafted = work_->file(QStringLiteral("index%1.db").arg(++n));
    ASSERT_TRUE(QFile::copy(good, crafted));
    raw(crafted, u(c.sql));
    const QByteArray liveBefore = bytesOf(work_->file(u("kelo.db")));
    const QStringList said = restore(crafted);
    ASSERT_EQ(said.size(), 1) << said.join(u(" / ")).toStdString();
    EXPECT_TRUE(said.first().startsWith(u("恢复失败："))) << said.first().toStdString();
    EXPECT_TRUE(said.first().contains(u("本系统不建立"))) << said.first().toStdString();
    EXPECT_TRUE(said.first().contains(u(c.names))) << said.first().toStdString();
    EXPECT_FALSE(said.first().contains(english)) << said.first().toStdString();
    EXPECT_EQ(bytesOf(work_->file(u("kelo.db"))), liveBefore);
  }
  EXPECT_EQ(restore(good), QStringList{u("恢复完毕！")});
}

TEST(CreateDatabaseTest, ACreationThatFailsSaysWhyInChinese) {
  WorkFolder data;
  static const QRegularExpression english(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  {
    QFile notAFolder(data.file(u("文件")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  }
  TADOConnection::RegisterSchemaScript(u("broken"), u("create table 甲 (x); create table 甲 (y);"));
  const QString cases[] = {data.file(u("文件/sub/kelo.db")), data.file(u("broken.db"))};
  for (const QString& file : cases) {
    SCOPED_TRACE(file.toStdString());
    QString error;
    EXPECT_FALSE(TADOConnection::CreateDatabaseFile(file, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(english)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
  }
}

// A backup is never written onto one of the program's files or their companions: the
// journal, the log, its index and the seats' file beside each database, however the clerk's
// dialog spells the folder (through a link to the data folder too; SQLite would take a backup
// written as kelo.db-journal for a journal left by a writer, and delete it).
TEST(BackupCompanionTest, RefusesTheCompanionFilesOfTheProgramsDatabases) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  TDm1 dm;
  dm.ADO_system->Open();
  QTemporaryDir links;
  ASSERT_TRUE(links.isValid());
  const QString linked = links.filePath(u("数据"));
  ASSERT_TRUE(QFile::link(data.path(), linked));
  for (const QString& own : TDm1::ProgramDatabaseFiles()) {
    for (const char* side : {"", "-journal", "-wal", "-shm", "-seats"}) {
      const QString relative = QDir(data.path()).relativeFilePath(own) + u(side);
      for (const QString& spelled : {own + u(side), linked + u("/") + relative}) {
        SCOPED_TRACE(spelled.toStdString());
        const bool existed = QFileInfo::exists(own + u(side));
        QString error;
        EXPECT_FALSE(BackupMainDatabase(spelled, &error));
        EXPECT_EQ(error, u("不能备份到本系统自己的数据库文件上"));
        EXPECT_EQ(QFileInfo::exists(own + u(side)), existed);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// A restore cut short

// A restore killed at any moment leaves the live file as it was, or the backup in its place;
// a file kept as "恢复前" is a copy of its own, never a second name of the live file; the next
// start tells the administrator which it is.
TEST(RestoreKillNoticeTest, ARestoreKilledAtAnyMomentIsToldAtTheNextStart) {
  const RestoreUnderTest r;
  ASSERT_FALSE(testing::Test::HasFailure());
  const WorkFolder& data = r.data;
  const QString& file = r.file;
  const QString& original = r.original;
  const int duration = childDuration(kOfficeJob, r.restore());
  int told = 0;
  const KillCounts counts = KillUntilBothStates(
      kOfficeJob, r.restore(), 10, 46, duration,
      [&] {
        for (const QString& left : QDir(data.path()).entryList({u("kelo-恢复前-*")}, QDir::Files)) QFile::remove(data.file(left));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(original, file));
      },
      [&](int run) {
        SCOPED_TRACE(run);
        const QString state = ValuesInFile(file, u("select 客户名称 from 客户资料"));
        if (state != u("旧") && state != u("新")) {
          ADD_FAILURE() << state.toStdString();
          return KillOutcome::Other;
        }
        // What is kept is a file of its own: the live file's changes do not reach it.
        struct stat live {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &live), 0);
        for (const QString& kept : QDir(data.path()).entryList({u("kelo-恢复前-*")}, QDir::Files)) {
          struct stat k {};
          EXPECT_EQ(::stat(QFile::encodeName(data.file(kept)).constData(), &k), 0);
          EXPECT_NE(k.st_ino, live.st_ino) << kept.toStdString();
        }
        const TDm1::StartCheck check = TDm1::PrepareDatabases();
        EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
        const QString notices = check.notices.join(u("\n"));
        if (state == u("旧")) {
          // Killed before its swap: said so (unless killed before it began), and no "恢复前"
          // copy of the very data still live is left.
          if (!notices.isEmpty()) {
            ++told;
            EXPECT_TRUE(notices.contains(u("上次的数据恢复没有完成，数据仍是恢复前的状态"))) << notices.toStdString();
          }
          EXPECT_TRUE(QDir(data.path()).entryList({u("kelo-恢复前-*")}, QDir::Files).isEmpty());
        } else if (!notices.isEmpty()) {
          ++told;
          EXPECT_TRUE(notices.contains(u("恢复已经完成"))) << notices.toStdString();
        }
        EXPECT_TRUE(QDir(data.path()).entryList({u(".kelo.db.restoring-*")}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(TDm1::PrepareDatabases().notices.isEmpty());
        return state == u("旧") ? KillOutcome::Before : KillOutcome::After;
      },
      // The restore writes its files itself; its first is the note of its work.
      [&] { return !QDir(data.path()).entryList({u(".kelo.db.restoring-*")}, QDir::Files | QDir::Hidden).isEmpty(); });
  ExpectBothStates(counts, "restore");
  std::cout << "restores killed and told at the next start: " << told << " of " << counts.runs << "\n";
  EXPECT_GT(told, 0);
}

// Backup and restore tell their window how far they are, stage by stage; 取消 stops them
// with everything as it was.
TEST_F(RestoreCheckTest, BackupAndRestoreReportTheirProgressAndStopWhenCancelled) {
  QString good;
  ASSERT_NO_FATAL_FAILURE(backUpGood(&good));
  raw(good, u("update 客户资料 set 客户名称='备份里的'"));
  struct Seen {
    QStringList stages;
    qint64 lastDone = -1;
    bool monotone = true;
  };
  auto recorder = [](Seen& seen, const QString& cancelAt) {
    return [&seen, cancelAt](const QString& stage, qint64 done, qint64 total) {
      if (seen.stages.isEmpty() || seen.stages.last() != stage) {
        seen.stages << stage;
        seen.lastDone = -1;
      }
      seen.monotone = seen.monotone && done >= seen.lastDone && done <= total;
      seen.lastDone = done;
      return stage != cancelAt;
    };
  };
  {
    Seen seen;
    QString error;
    ASSERT_TRUE(BackupMainDatabase(work_->file(u("b.db")), &error, recorder(seen, QString()))) << error.toStdString();
    // The copy is checked as a restore checks the file it is given, its text indexes too.
    const QStringList backupStages{u("正在备份数据库……"), u("正在检查备份文件……"), u("正在检查备份文件的数据库对象……"),
                                   u("正在检查备份文件的查找索引……")};
    EXPECT_EQ(seen.stages, backupStages);
    EXPECT_TRUE(seen.monotone);
    for (const QString& cancelAt : backupStages) {
      SCOPED_TRACE(cancelAt.toStdString());
      Seen cancelled;
      EXPECT_FALSE(BackupMainDatabase(work_->file(u("c.db")), &error, recorder(cancelled, cancelAt)));
      EXPECT_EQ(error, u("已取消"));
      EXPECT_FALSE(QFileInfo::exists(work_->file(u("c.db"))));
      EXPECT_TRUE(hiddenIn(work_->path(), u(".c.db.part-*")).isEmpty());
    }
  }
  // The backup took another program's change (the update above): its values are read again on
  // the copy, which is then checked once more as rewritten.
  const QStringList stages = {u("正在复制所选的备份文件……"), u("正在检查所选的备份文件……"), u("正在检查所选备份的数据库对象……"),
                              u("正在检查所选备份的查找索引……"), u("正在检查改写后的副本……"), u("正在核对副本……"),
                              u("正在保留原来的数据库……")};
  for (const QString& cancelAt : stages) {
    SCOPED_TRACE(cancelAt.toStdString());
    const QByteArray liveBefore = bytesOf(work_->file(u("kelo.db")));
    Seen seen;
    QString kept, error;
    EXPECT_FALSE(RestoreMainDatabase(good, &kept, &error, nullptr, recorder(seen, cancelAt)));
    Dm1->ADO_system->Open();
    EXPECT_EQ(error, u("已取消"));
    EXPECT_EQ(seen.stages.last(), cancelAt);
    EXPECT_EQ(bytesOf(work_->file(u("kelo.db"))), liveBefore);
    EXPECT_TRUE(QDir(work_->path()).entryList({u("kelo-恢复前-*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(hiddenIn(work_->path(), u(".kelo.db.re*")).isEmpty());
    EXPECT_TRUE(hiddenIn(work_->path(), u(".kelo.db.keep-*")).isEmpty());
  }
  Seen seen;
  QString kept, error;
  EXPECT_TRUE(RestoreMainDatabase(good, &kept, &error, nullptr, recorder(seen, QString()))) << error.toStdString();
  Dm1->ADO_system->Open();
  EXPECT_EQ(seen.stages, stages);
  EXPECT_TRUE(seen.monotone);
  EXPECT_EQ(live(u("select 客户名称 from 客户资料")), u("备份里的"));
  EXPECT_EQ(ValuesInFile(kept, u("select 客户名称 from 客户资料")), u("现在的"));
}
