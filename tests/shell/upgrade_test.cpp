// Files of an older release: the main and local databases made by the first release's schema
// (kept beside this test as it was) are brought to today's shape when the program opens them,
// once, with every row kept; doubled bill rows hold back the unique bill key, are reported to
// the administrator and stay as they are; a process killed during the upgrade leaves the old
// or the new file, never a mixture.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "platform/sourcetree.h"
#include "shell/dm.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/upgrade_steps.h"
#include "tests/support/work_folder.h"

namespace {

QString oldScript(const char* name) {
  QFile f(SourceTreeDir() + QStringLiteral("/tests/shell/oldfiles/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(f.readAll());
}

// A database file as the first release made it, with `rows` (statements) written into it.
void makeOldFile(const QString& file, const char* script, const QStringList& rows = {}) {
  SqliteBackend be(file, true);
  be.begin();
  be.executeScript(oldScript(script));
  for (const QString& sql : rows) be.execute(sql, {});
  be.commit();
}

// Reads a file straight through SQLite, so that nothing of the program's opening runs: the
// rows of `sql` as "a|b|c" texts.
QStringList raw(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  const QByteArray path = file.toUtf8();
  QStringList out;
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file.toStdString();
    sqlite3_close_v2(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
  } else {
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList cells;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        cells << (t ? QString::fromUtf8(t) : u("<null>"));
      }
      out << cells.join(u("|"));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return out;
}

int version(const QString& file) { return raw(file, u("PRAGMA user_version")).value(0).toInt(); }

QString indexSql(const QString& file, const QString& name) {
  return raw(file, u("select sql from sqlite_master where type='index' and name='%1'").arg(name)).value(0);
}

bool hasColumn(const QString& file, const QString& table, const QString& column) {
  return raw(file, u("select name from pragma_table_info('%1')").arg(table)).contains(column);
}

QByteArray fileHash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The size the data layer gives a field of `sql` on `conn`.
int fieldSize(TADOConnection* conn, const QString& sql) {
  TADOQuery q;
  q.SetConnection(conn);
  q.SQL.Add(sql);
  q.Open();
  return q.Fields()[0]->Size();
}

QString bill(const char* estate, const char* house, const char* item, const char* year, const char* month, const char* amount) {
  return u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) values ('%1','%2','%3','%4','%5',%6,'未缴费')")
      .arg(u(estate), u(house), u(item), u(year), u(month), u(amount));
}

const QString kBillKey = u("收费明细表_房屋_月份");
const QString kStatisticsIndex = u("收费明细表_年度_月份");
const QString kBills = u("select 小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态 from 收费明细表 order by rowid");

}  // namespace

TEST(UpgradeTest, OlderFilesGetTodaysShapeOnceAndKeepEveryRow) {
  WorkFolder work;
  const QString mainFile = work.file(u("kelo.db")), localFile = work.file(u("tongyong.db"));
  // Equal house codes in two estates are two houses, not doubled rows.
  makeOldFile(mainFile, "main_first.sql",
              {bill("0001", "A101", "物业费", "2005", "3", "120.5"), bill("0002", "A101", "物业费", "2005", "3", "99.25"),
               bill("0001", "A101", "水费", "2005", "3", "12"), bill("0001", "A101", "物业费", "2005", "4", "120.5"),
               bill("0001", "B202", "物业费", "2005", "3", "88"),
               u("insert into 收费汇总表 (房屋代码, 收费金额, 实收金额) values ('A101', 252.75, 252.75)"),
               u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额, 备注) "
                 "values ('2005-03-01 00:00:00', '0002', 'A101', '张三丰', '收取', 500, '装修押金')")});
  makeOldFile(localFile, "local_first.sql");
  ASSERT_EQ(version(mainFile), 0);
  ASSERT_FALSE(indexSql(mainFile, kBillKey).contains(u("UNIQUE")));
  ASSERT_FALSE(hasColumn(mainFile, u("收费汇总表"), u("收据号码")));
  const QStringList billsBefore = raw(mainFile, kBills);
  const QStringList paymentsBefore = raw(mainFile, u("select 房屋代码, 收费金额, 实收金额 from 收费汇总表"));

  ScriptedUi ui;
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_TRUE(NoticesBesidesCreation(check.notices).isEmpty()) << check.notices.join(u("\n")).toStdString();
  EXPECT_TRUE(check.created.size() == 1 && check.created.first().endsWith(u("data.db"))) << check.created.join(u(",")).toStdString();

  EXPECT_EQ(version(mainFile), CurrentSchemaVersion(u("kelo")));
  EXPECT_GT(version(mainFile), 0);
  EXPECT_TRUE(indexSql(mainFile, kBillKey).startsWith(u("CREATE UNIQUE INDEX")));
  EXPECT_FALSE(indexSql(mainFile, kStatisticsIndex).isEmpty());
  for (const char* key : {"楼层信息_代码", "房型信息_代码", "产权状况_代码", "客户类型_代码", "押金类别_代码", "员工工作日志_日期_小区"})
    EXPECT_TRUE(indexSql(mainFile, u(key)).startsWith(u("CREATE UNIQUE INDEX"))) << key;
  EXPECT_TRUE(hasColumn(mainFile, u("收费汇总表"), u("收据号码")));
  EXPECT_EQ(raw(mainFile, kBills), billsBefore);
  EXPECT_EQ(raw(mainFile, u("select 房屋代码, 收费金额, 实收金额 from 收费汇总表")), paymentsBefore);
  EXPECT_EQ(raw(mainFile, u("PRAGMA integrity_check")), QStringList{u("ok")});
  // The journal's search index holds the payments written before it, and the file is what a
  // restore accepts: nothing missing, nothing foreign beside the schema script's own shape.
  EXPECT_EQ(raw(mainFile, u("select rowid from 收费汇总表_查找 where 收费汇总表_查找 match '{房屋代码} : \"a10\"'")),
            raw(mainFile, u("select rowid from 收费汇总表 where 房屋代码 like '%a10%'")));
  EXPECT_EQ(raw(mainFile, u("select count(*) from 收费汇总表_查找 where 收费汇总表_查找 match '{房屋代码} : \"a10\"'")),
            QStringList{u("1")});
  // So does the deposit ledger's, and the bill rows and payments have the indexes their
  // searches walk.
  EXPECT_EQ(raw(mainFile, u("select rowid from 押金明细表_查找 where 押金明细表_查找 match '{备注} : \"修押金\"'")),
            raw(mainFile, u("select rowid from 押金明细表 where 备注 like '%修押金%'")));
  EXPECT_EQ(raw(mainFile, u("select count(*) from 押金明细表_查找 where 押金明细表_查找 match '{业主名称} : \"张三丰\"'")),
            QStringList{u("1")});
  for (const char* index : {"收费明细表_业主名称", "收费明细表_关联单位", "收费汇总表_楼宇名称"})
    EXPECT_TRUE(indexSql(mainFile, u(index)).startsWith(u("CREATE INDEX"))) << index;
  EXPECT_TRUE(SqliteMissingObjects(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty());
  EXPECT_TRUE(SqliteForeignSchema(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty())
      << SqliteForeignSchema(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).join(u("; ")).toStdString();

  {
    TDm1 dm;
    // The text lengths of today's schema reach the fields (editors and column widths).
    EXPECT_EQ(fieldSize(dm.ADO_system, u("select 房屋代码 from 收费明细表")), 20);
    EXPECT_EQ(fieldSize(dm.ADO_system, u("select 收据号码 from 收费汇总表")), 16);
    EXPECT_EQ(fieldSize(dm.db_local, u("select texta from 通用")), 40);
    EXPECT_EQ(version(localFile), CurrentSchemaVersion(u("tongyong")));
    // The key now refuses a second row of a house, item and month.
    EXPECT_THROW(dm.ADO_system->Execute(bill("0001", "A101", "物业费", "2005", "3", "1")), EDatabaseError);
    EXPECT_EQ(dm.ADO_system->Execute(bill("0001", "A101", "物业费", "2005", "5", "120.5")), 1);
  }

  // Opening the upgraded files again changes nothing in them.
  const QByteArray mainHash = fileHash(mainFile), localHash = fileHash(localFile);
  EXPECT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  {
    TDm1 dm;
    EXPECT_EQ(fieldSize(dm.ADO_system, u("select 房屋代码 from 收费明细表")), 20);
    EXPECT_EQ(fieldSize(dm.db_local, u("select texta from 通用")), 40);
  }
  EXPECT_EQ(fileHash(mainFile), mainHash);
  EXPECT_EQ(fileHash(localFile), localHash);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(UpgradeTest, NewFilesAreUpToDateFromTheirCreation) {
  WorkFolder work;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  EXPECT_EQ(version(work.file(u("kelo.db"))), CurrentSchemaVersion(u("kelo")));
  EXPECT_EQ(version(work.file(u("tongyong.db"))), CurrentSchemaVersion(u("tongyong")));
  EXPECT_TRUE(indexSql(work.file(u("kelo.db")), kBillKey).startsWith(u("CREATE UNIQUE INDEX")));
}

TEST(UpgradeTest, DoubledBillRowsAreReportedKeptAndTheKeyFollowsOnceCleared) {
  WorkFolder work;
  const QString mainFile = work.file(u("kelo.db"));
  makeOldFile(mainFile, "main_first.sql",
              {bill("0001", "A101", "物业费", "2005", "3", "100"), bill("0001", "A101", "物业费", "2005", "3", "80"),
               bill("0001", "a101", "物业费", "2005", "4", "100"), bill("0001", "A101", "物业费", "2005", "4", "100"),
               bill("0002", "A101", "物业费", "2005", "3", "100"), bill("0001", "B202", "水费", "2005", "3", "7.5")});
  const QStringList billsBefore = raw(mainFile, kBills);

  ScriptedUi ui;
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  ASSERT_EQ(NoticesBesidesCreation(check.notices).size(), 1);
  const QString notice = NoticesBesidesCreation(check.notices).first();
  // Both doubled months are named, letter case of the house code ignored as the key does;
  // the estate 0002 row and B202 are not.
  for (const char* part : {"小区 0001  房屋 A101  物业费  2005年3月：2 条", "小区 0001  房屋 a101  物业费  2005年4月：2 条", "系统管理员"})
    EXPECT_TRUE(notice.contains(u(part))) << part << "\n" << notice.toStdString();
  EXPECT_FALSE(notice.contains(u("0002"))) << notice.toStdString();
  EXPECT_FALSE(notice.contains(u("B202"))) << notice.toStdString();

  // Nothing merged or dropped; the steps before the key landed, the key waits.
  EXPECT_EQ(raw(mainFile, kBills), billsBefore);
  EXPECT_FALSE(indexSql(mainFile, kBillKey).contains(u("UNIQUE")));
  EXPECT_FALSE(indexSql(mainFile, kStatisticsIndex).isEmpty());
  EXPECT_TRUE(hasColumn(mainFile, u("收费汇总表"), u("收据号码")));
  // The version stays at the key's step, so the next opening tries it again; the steps after
  // it (the bills' payment link) landed all the same.
  EXPECT_EQ(version(mainFile), VersionBefore(MainStep::uniqueBillKey));
  EXPECT_TRUE(hasColumn(mainFile, u("收费明细表"), u("缴费编号")));

  {
    // The program works on the file: the box is not shown twice for the same file, and
    // payments with receipt numbers are written.
    TDm1 dm;
    dm.ADO_system->Open();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u("\n")).toStdString();
    EXPECT_EQ(dm.ADO_system->Execute(u("insert into 收费汇总表 (房屋代码, 收费金额, 收据号码) values ('A101', 180, '0000001')")), 1);
    EXPECT_EQ(dm.ADO_system->Execute(u("delete from 收费明细表 where 收费金额=80")), 1);
  }
  {
    // One doubled month is left: the next opening tells it, once.
    TADOConnection c;
    c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
    c.Open();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastMessage().text.contains(u("2005年4月"))) << ui.lastMessage().text.toStdString();
    EXPECT_FALSE(ui.lastMessage().text.contains(u("2005年3月"))) << ui.lastMessage().text.toStdString();
    c.Close();
    c.Open();
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(c.Execute(u("delete from 收费明细表 where rowid=(select max(rowid) from 收费明细表 where 月份='4')")), 1);
  }
  {
    TADOConnection c;
    c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
    c.Open();
  }
  EXPECT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(version(mainFile), CurrentSchemaVersion(u("kelo")));
  EXPECT_TRUE(indexSql(mainFile, kBillKey).startsWith(u("CREATE UNIQUE INDEX")));
  EXPECT_EQ(raw(mainFile, u("select count(*), sum(收费金额) from 收费明细表")), QStringList{u("4|307.5")});
}

// The unique keys of drawn codes (type trees, the day's work-log entry): doubled rows of an
// older file are named to the administrator and kept, their key waits, the others are added;
// once the rows are cleared the key follows.
TEST(UpgradeTest, DoubledCodesAreReportedKeptAndTheirKeysFollowOnceCleared) {
  WorkFolder work;
  const QString mainFile = work.file(u("kelo.db"));
  makeOldFile(mainFile, "main_first.sql",
              {u("insert into 房型信息 (代码, 名称) values ('001', '一室'), ('001', '两室'), ('002', '三室')"),
               u("insert into 楼层信息 (代码, 名称) values ('001', '一楼'), ('002', '二楼')"),
               u("insert into 员工工作日志 (姓名, 小区代码, 日期, 当日工作) values "
                 "('甲', '01', '2006-05-03 00:00:00', '巡查'), ('乙', '01', '2006-05-03 00:00:00', '收费'), "
                 "('甲', '02', '2006-05-03 00:00:00', '维修'), ('甲', '01', '2006-05-04 00:00:00', '保洁')")});
  const QString kinds = u("select 代码, 名称 from 房型信息 order by rowid");
  const QString days = u("select 姓名, 小区代码, 日期, 当日工作 from 员工工作日志 order by rowid");
  const QStringList kindsBefore = raw(mainFile, kinds), daysBefore = raw(mainFile, days);

  ScriptedUi ui;
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  ASSERT_EQ(NoticesBesidesCreation(check.notices).size(), 2) << check.notices.join(u("\n")).toStdString();
  const QString notice = NoticesBesidesCreation(check.notices).join(u("\n"));
  for (const char* part : {"房型设置（房型信息）", "代码 001：2 条（一室、两室）", "员工工作日志（员工工作日志）",
                           "日期 2006-05-03 00:00:00  小区 01：2 条（甲、乙）", "系统管理员"})
    EXPECT_TRUE(notice.contains(u(part))) << part << "\n" << notice.toStdString();
  for (const char* absent : {"三室", "楼层", "小区 02", "2006-05-04"})
    EXPECT_FALSE(notice.contains(u(absent))) << absent << "\n" << notice.toStdString();
  EXPECT_EQ(raw(mainFile, kinds), kindsBefore);
  EXPECT_EQ(raw(mainFile, days), daysBefore);
  EXPECT_TRUE(indexSql(mainFile, u("楼层信息_代码")).startsWith(u("CREATE UNIQUE INDEX")));
  for (const char* table : {"产权状况", "客户类型", "押金类别"})
    EXPECT_TRUE(indexSql(mainFile, u(table) + u("_代码")).startsWith(u("CREATE UNIQUE INDEX"))) << table;
  EXPECT_TRUE(indexSql(mainFile, u("房型信息_代码")).isEmpty());
  EXPECT_TRUE(indexSql(mainFile, u("员工工作日志_日期_小区")).isEmpty());
  EXPECT_LT(version(mainFile), CurrentSchemaVersion(u("kelo")));

  {
    TADOConnection c;
    c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
    c.Open();
    EXPECT_EQ(c.Execute(u("update 房型信息 set 代码='003' where 名称='两室'")), 1);
    EXPECT_EQ(c.Execute(u("update 员工工作日志 set 日期='2006-05-05 00:00:00' where 姓名='乙'")), 1);
  }
  {
    TADOConnection c;
    c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
    c.Open();
    // The keys now refuse a second 001 and a second entry of a day and estate.
    EXPECT_THROW(c.Execute(u("insert into 房型信息 (代码, 名称) values ('001', '另一个')")), EDatabaseError);
    EXPECT_THROW(c.Execute(u("insert into 员工工作日志 (姓名, 小区代码, 日期, 当日工作) values ('丙', '01', '2006-05-04 00:00:00', 'x')")),
                 EDatabaseError);
  }
  EXPECT_EQ(version(mainFile), CurrentSchemaVersion(u("kelo")));
  EXPECT_TRUE(indexSql(mainFile, u("房型信息_代码")).startsWith(u("CREATE UNIQUE INDEX")));
  EXPECT_TRUE(indexSql(mainFile, u("员工工作日志_日期_小区")).startsWith(u("CREATE UNIQUE INDEX")));
  EXPECT_EQ(raw(mainFile, u("select count(*) from 房型信息")), QStringList{u("3")});
  EXPECT_EQ(raw(mainFile, u("select count(*) from 员工工作日志")), QStringList{u("4")});
}

namespace {

// The upgrade of a file (args: the file) in a child.
const ChildWork kUpgrade("upgrade", [](const QStringList& args) { UpgradeDatabaseFile(args.value(0)); });

}  // namespace

TEST(UpgradeTest, AKilledUpgradeLeavesTheOldOrTheNewFile) {
  WorkFolder work;
  const QString mainFile = work.file(u("kelo.db")), original = work.file(u("original.db"));
  {
    QStringList rows;
    rows << u("insert into 收费汇总表 (房屋代码, 收费金额) values ('H0001', 10)");
    makeOldFile(original, "main_first.sql", rows);
    SqliteBackend be(original, false);
    be.begin();
    for (int h = 0; h < 1500; ++h)
      for (int m = 1; m <= 12; ++m)
        be.execute(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额) values ('0001', ?, '物业费', '2004', ?, ?)"),
                   {Variant(u("H%1").arg(h, 4, 10, QLatin1Char('0'))), Variant(QString::number(m)), Variant(h)});
    be.commit();
  }
  const QStringList billsBefore = raw(original, u("select count(*), sum(收费金额) from 收费明细表"));
  ASSERT_EQ(billsBefore, QStringList{u("18000|") + QString::number(12 * (1499 * 1500 / 2))});
  ASSERT_TRUE(QFile::copy(original, mainFile));
  const int duration = childDuration(kUpgrade, {mainFile});
  ASSERT_EQ(version(mainFile), CurrentSchemaVersion(u("kelo")));

  const KillCounts counts = KillUntilBothStates(
      kUpgrade, {mainFile}, 10, 2026, duration,
      [&] {
        QFile::remove(mainFile);
        QFile::remove(mainFile + u("-journal"));
        ASSERT_TRUE(QFile::copy(original, mainFile));
      },
      [&](int run) {
        // The first read-write opening rolls back what a killed transaction left in its journal.
        const int v = version(mainFile);
        const bool key = indexSql(mainFile, kBillKey).contains(u("UNIQUE"));
        const bool statistics = !indexSql(mainFile, kStatisticsIndex).isEmpty();
        const bool receipt = hasColumn(mainFile, u("收费汇总表"), u("收据号码"));
        KillOutcome outcome = KillOutcome::Other;
        if (v == 0 && !key && !statistics && !receipt) outcome = KillOutcome::Before;
        else if (v == CurrentSchemaVersion(u("kelo")) && key && statistics && receipt) outcome = KillOutcome::After;
        else ADD_FAILURE() << "run " << run << ": version " << v << " key " << key << " statistics " << statistics << " receipt " << receipt;
        EXPECT_EQ(raw(mainFile, u("select count(*), sum(收费金额) from 收费明细表")), billsBefore) << run;
        EXPECT_EQ(raw(mainFile, u("PRAGMA integrity_check")), QStringList{u("ok")}) << run;
        return outcome;
      });
  ExpectBothStates(counts, "upgrade");
}

// One meter row per building and month: an older file holding two rows of one building and
// month (two seats saving at once could store them) keeps both, the administrator is told
// which, and the key follows once they are cleared. A building of the same code in another
// estate, or in the other letter case of its estate, is told apart as the key tells it.
TEST(UpgradeTest, DoubledMeterMonthsAreReportedKeptAndTheKeyFollowsOnceCleared) {
  WorkFolder work;
  const QString mainFile = work.file(u("kelo.db"));
  auto meter = [](const char* table, const char* estate, const char* building, const char* date, int reading) {
    return u("insert into %1 (小区代码, 楼宇代码, 楼宇名称, 收费日期, 本月止码, 收费名称) values ('%2', '%3', '%3栋', '%4', %5, '电费')")
        .arg(u(table), u(estate), u(building), u(date))
        .arg(reading);
  };
  makeOldFile(mainFile, "main_first.sql",
              {meter("楼宇电表分摊", "AAAA", "A", "2006-05-03 00:00:00", 100),
               meter("楼宇电表分摊", "aaaa", "A", "2006-05-20 00:00:00", 120),
               meter("楼宇电表分摊", "BBBB", "A", "2006-05-03 00:00:00", 90),
               meter("楼宇电表分摊", "AAAA", "A", "2006-06-03 00:00:00", 150),
               meter("楼宇水表分摊", "AAAA", "A", "2006-05-03 00:00:00", 10)});
  const QString rows = u("select 小区代码, 楼宇代码, 收费日期, 本月止码 from 楼宇电表分摊 order by rowid");
  const QStringList before = raw(mainFile, rows);

  ScriptedUi ui;
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  ASSERT_EQ(NoticesBesidesCreation(check.notices).size(), 1) << check.notices.join(u("\n")).toStdString();
  const QString notice = NoticesBesidesCreation(check.notices).first();
  for (const char* part : {"楼宇电表分摊管理（楼宇电表分摊）", "月份 2006-05  小区 ", "楼宇 A：2 条", "系统管理员"})
    EXPECT_TRUE(notice.contains(u(part))) << part << "\n" << notice.toStdString();
  for (const char* absent : {"BBBB", "2006-06", "楼宇水表分摊"})
    EXPECT_FALSE(notice.contains(u(absent))) << absent << "\n" << notice.toStdString();
  EXPECT_EQ(raw(mainFile, rows), before);
  EXPECT_TRUE(indexSql(mainFile, u("楼宇电表分摊_楼宇_月份")).isEmpty());
  EXPECT_TRUE(indexSql(mainFile, u("楼宇水表分摊_楼宇_月份")).startsWith(u("CREATE UNIQUE INDEX")));
  EXPECT_LT(version(mainFile), CurrentSchemaVersion(u("kelo")));

  {
    TADOConnection c;
    c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
    c.Open();
    EXPECT_EQ(c.Execute(u("delete from 楼宇电表分摊 where 本月止码=120")), 1);
  }
  {
    TADOConnection c;
    c.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
    c.Open();
    // The key refuses a second row of the building's month, whatever the day or the letter
    // case of the estate; another estate's building of the same code has its own month.
    EXPECT_THROW(c.Execute(meter("楼宇电表分摊", "aaaa", "A", "2006-05-28 00:00:00", 130)), EDatabaseError);
    EXPECT_THROW(c.Execute(meter("楼宇水表分摊", "AAAA", "A", "2006-05-09 00:00:00", 11)), EDatabaseError);
    EXPECT_EQ(c.Execute(meter("楼宇电表分摊", "CCCC", "A", "2006-05-03 00:00:00", 1)), 1);
  }
  EXPECT_EQ(version(mainFile), CurrentSchemaVersion(u("kelo")));
  EXPECT_TRUE(indexSql(mainFile, u("楼宇电表分摊_楼宇_月份")).startsWith(u("CREATE UNIQUE INDEX")));
}

// An office of the release before the counts of changed rows has none: the upgrade adds the table
// and its triggers, as a new office has them, and from then on every write counts for its kind
// of data only (a payment for 收费, a complaint for 投诉), whoever writes it.
TEST(UpgradeTest, ThePreviousReleasesOfficeGetsTheCountsOfChangedRows) {
  WorkFolder work;
  const QString mainFile = work.file(u("kelo.db"));
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QStringList triggers = raw(mainFile, u("select name from sqlite_master where type='trigger' and name like '%\\_变动\\_%' escape '\\' order by name"));
  ASSERT_FALSE(triggers.isEmpty());
  {
    QStringList older;
    for (const QString& t : triggers) older << u("drop trigger \"%1\"").arg(t);
    older << u("drop table 数据变动") << u("PRAGMA user_version = %1").arg(VersionBefore(MainStep::changeCounts));
    SqliteBackend be(mainFile, false);
    for (const QString& sql : older) be.execute(sql, {});
  }
  ASSERT_TRUE(raw(mainFile, u("select name from sqlite_master where name like '%变动%'")).isEmpty());
  ASSERT_FALSE(SqliteMissingSchema(mainFile, TADOConnection::SchemaScriptFor(u("kelo")))
                   .isEmpty());  // the older file lacks the table

  ScriptedUi ui;
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_EQ(version(mainFile), CurrentSchemaVersion(u("kelo")));
  EXPECT_EQ(raw(mainFile, u("select name from sqlite_master where type='trigger' and name like '%\\_变动\\_%' escape '\\' order by name")),
            triggers);
  EXPECT_TRUE(SqliteMissingSchema(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty());
  EXPECT_TRUE(SqliteMissingObjects(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty());
  EXPECT_TRUE(SqliteForeignSchema(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).isEmpty())
      << SqliteForeignSchema(mainFile, TADOConnection::SchemaScriptFor(u("kelo"))).join(u("; ")).toStdString();
  const QString counts = u("select 数据 || '=' || 次数 from 数据变动 order by 数据");
  const QStringList before = raw(mainFile, counts);
  EXPECT_EQ(before, (QStringList{u("投诉=0"), u("押金=0"), u("收费=0"), u("资料=0")}));
  // Another tool's writes count too: a bill and its payment, then a complaint.
  raw(mainFile, bill("0001", "A101", "物业费", "2005", "3", "120.5"));
  raw(mainFile, u("update 收费明细表 set 缴费状态='现金' where 房屋代码='A101'"));
  raw(mainFile, u("insert into 业主投诉表 (投诉单号, 房屋代码) values ('T-1', 'A101')"));
  EXPECT_EQ(raw(mainFile, counts), (QStringList{u("投诉=1"), u("押金=0"), u("收费=2"), u("资料=0")}));
}
