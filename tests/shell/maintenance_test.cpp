// Maintenance: backup then restore gives back the saved data on the live connection; failed or
// refused copies leave the live file alone; initialisation empties only the ticked tables; the
// clean-up deletes the marked houses' rows of the chosen months; and a clean-up or
// initialisation that fails half-way leaves every table unchanged.
#include <gtest/gtest.h>
#include "platform/utf8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QDir>
#include <QDateEdit>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>
#include <memory>
#include <sqlite3.h>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhFilter.h"
#include <QMouseEvent>
#include "tests/support/work_folder.h"
#include "tests/support/keys.h"
#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/loginstate.h"
#include "shell/mainform.h"
#include "shell/houseinfo.h"
#include "shell/maintenance.h"
#include "tests/shell/cleanup_window.h"
#include "tests/shell/other_seat.h"
#include "shell/seats.h"
#include "tests/support/child_process.h"
#include "tests/support/login_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/data_module_test.h"
#include "tests/support/db_values.h"

namespace {


class MaintenanceTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases();
    // Restore, initialisation and clean-up need the right of operator setup.
    RightFlags.set(u("操作员设置"), true);
  }
  // Every row's first value, joined with ",".
  QString stored(const QString& sql) { return ValuesIn(db(), sql); }
  int count(const char* table) { return stored(u("select count(*) from ") + u(table)).toInt(); }
  // The listed houses of codes `houses` marked (of the estate `estate` where one is given).
  static void markHouses(TForm_arrange& w, std::initializer_list<const char*> houses, const char* estate = nullptr) {
    for (const char* house : houses) {
      if (estate)
        ASSERT_TRUE(w.q_house->Locate(u("小区代码;房屋代码"), Variant::array({Variant(u(estate)), Variant(u(house))})));
      else
        ASSERT_TRUE(w.q_house->Locate(u("房屋代码"), Variant(u(house))));
      w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
    }
  }
};

}  // namespace

TEST(ArrangePeriodTest, MonthsToFirstAndLastMoment) {
  const struct {
    int fy, fm, ty, tm;
    bool ok;
    const char* start;
    const char* end;
  } cases[] = {
      {2004, 2, 2004, 2, true, "2004-02-01 00:00:00", "2004-02-29 23:59:59"},
      {2005, 2, 2005, 2, true, "2005-02-01 00:00:00", "2005-02-28 23:59:59"},
      {2004, 11, 2005, 1, true, "2004-11-01 00:00:00", "2005-01-31 23:59:59"},
      {2005, 4, 2005, 6, true, "2005-04-01 00:00:00", "2005-06-30 23:59:59"},
      {1900, 2, 1900, 2, true, "1900-02-01 00:00:00", "1900-02-28 23:59:59"},
      {2000, 2, 2000, 2, true, "2000-02-01 00:00:00", "2000-02-29 23:59:59"},
      {2005, 3, 2005, 1, false, "", ""},
      {2006, 1, 2005, 12, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fy) + "-" + std::to_string(c.fm));
    TDateTime start = 0, end = 0;
    ASSERT_EQ(ArrangePeriod(c.fy, c.fm, c.ty, c.tm, start, end), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(ToIsoText(start), u(c.start));
    EXPECT_EQ(ToIsoText(end), u(c.end));
  }
}

TEST_F(MaintenanceTest, BackupThenRestoreGivesBackTheSavedData) {
  ScriptedUi ui;
  exec(u("insert into 客户资料 (客户代码, 客户名称) values ('C01', '备份前')"));
  const QString backup = work_->file(u("backup/kelo_2005.db"));
  QDir().mkpath(work_->file(u("backup")));
  {
    QFile old(backup);  // an older backup of the same name is replaced
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old backup");
  }
  TForm_backup backupWindow;
  ui.answerSaveFile(backup);
  backupWindow.SpeedButton1->click();
  EXPECT_EQ(ui.fileRequests().last().title, u("备份数据库文件"));
  EXPECT_EQ(backupWindow.Edit1->text(), backup);
  backupWindow.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text, u("备份完毕！"));
  EXPECT_EQ(backupWindow.result(), int(QDialog::Accepted));
  EXPECT_TRUE(Dm1->ADO_system->Connected());

  // Changes after the backup.
  exec(u("delete from 客户资料"));
  exec(u("insert into 客户资料 (客户代码, 客户名称) values ('C02', '备份后')"));
  Dm1->q_guestinfo->SQL.Add(u("select * from 客户资料"));
  Dm1->q_guestinfo->Open();

  TForm_restore restoreWindow;
  ui.answerOpenFile(backup);
  restoreWindow.SpeedButton1->click();
  EXPECT_EQ(ui.fileRequests().last().title, u("恢复数据库文件"));
  ui.answerMessage(mrYes);
  restoreWindow.BitBtn1->click();
  EXPECT_EQ(ui.messages()[ui.messages().size() - 2].text, u("确实要恢复数据库吗? "));
  EXPECT_EQ(ui.lastMessage().text, u("恢复完毕！"));
  EXPECT_TRUE(Dm1->ADO_system->Connected());
  EXPECT_FALSE(Dm1->q_guestinfo->Active());  // datasets closed with the connection
  EXPECT_EQ(stored(u("select 客户名称 from 客户资料")), u("备份前"));
  // No helper files are left beside the database.
  EXPECT_FALSE(QFile::exists(work_->file(u("kelo.db.restore.db"))));
  EXPECT_FALSE(QFile::exists(work_->file(u("kelo.db.old"))));
  EXPECT_FALSE(QFile::exists(backup + u(".part")));
}

TEST_F(MaintenanceTest, RefusedOrFailedCopiesLeaveTheLiveFileAlone) {
  ScriptedUi ui;
  exec(u("insert into 客户资料 (客户代码, 客户名称) values ('C01', '现在的')"));
  const QString junk = work_->file(u("junk.db"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  }
  struct Case {
    const char* what;
    QString file;
    int answer;  // the restore question; 0: backup window
    const char* messageStart;
  };
  const Case cases[] = {
      {"backup onto the live file", work_->file(u("kelo.db")), 0, "备份失败："},
      {"backup into a missing folder", work_->file(u("none/x.db")), 0, "备份失败："},
      {"restore answered No", junk, mrNo, "确实要恢复数据库吗? "},
      {"restore of a file that is no database", junk, mrYes, "恢复失败："},
      {"restore of a missing file", work_->file(u("missing.db")), mrYes, "恢复失败："},
      // Restoring the live file onto itself is refused; nothing changes.
      {"restore of the live file itself", work_->file(u("kelo.db")), mrYes, "恢复失败："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.answer == 0) {
      TForm_backup w;
      w.Edit1->setText(c.file);
      w.BitBtn1->click();
      EXPECT_NE(w.result(), int(QDialog::Accepted));
    } else {
      TForm_restore w;
      w.Edit1->setText(c.file);
      ui.answerMessage(c.answer);
      w.BitBtn1->click();
    }
    EXPECT_TRUE(ui.lastMessage().text.startsWith(u(c.messageStart))) << ui.lastMessage().text.toStdString();
    EXPECT_TRUE(Dm1->ADO_system->Connected());
    EXPECT_EQ(stored(u("select 客户名称 from 客户资料")), u("现在的"));
  }
}

// What another tool added to the live file: a backup that says 备份完毕 is one 数据恢复 takes.
// Objects of names of their own are left out of the copy and named; a change to the program's
// own objects (a key defined otherwise, a column added) makes no backup and says why at once.
TEST_F(MaintenanceTest, ABackupSaysDoneOnlyForACopyTheRestoreTakes) {
  const struct {
    const char* what;
    QStringList added;  // statements of the other tool
    const char* told;   // the backup's message
    const char* leftIn;  // a statement over the restored file and its value; null: no backup made
  } cases[] = {
      {"a table with its index, a view and a trigger of their own names",
       {u("create table 临时 (房屋代码 text, 金额 integer)"), u("create index 临时_房屋 on 临时 (房屋代码)"),
        u("create view 临时视图 as select * from 临时"),
        u("create trigger 临时记录 after insert on 客户资料 begin insert into 临时 values (new.客户代码, 1); end")},
       "备份完毕！\n数据库中有别的程序加上的、本系统不建立的数据库对象，没有备份进去（数据恢复不接受它们）："
       "触发器 临时记录、视图 临时视图、索引 临时_房屋、表 临时",
       "select count(*) from sqlite_master where name like '临时%'"},
      {"a key of the program defined otherwise",
       {u("drop index 房屋资料_房屋代码"), u("create index 房屋资料_房屋代码 on 房屋资料 (房屋代码, 业主名称)")},
       "备份失败：备份文件含有本系统不建立的数据库对象，为安全起见不能恢复：索引 房屋资料_房屋代码 的定义不是本系统的。\n"
       "这样的备份不能用于数据恢复，没有写入备份文件。请与软件公司联系。",
       nullptr},
      {"a column added to a table of the program",
       {u("alter table 客户资料 add column 微信 text")},
       "备份失败：备份文件含有本系统不建立的数据库对象，为安全起见不能恢复：多出的字段 客户资料.微信。\n"
       "这样的备份不能用于数据恢复，没有写入备份文件。请与软件公司联系。",
       nullptr},
  };
  // Each case on a live file as the program made it.
  const QString fresh = work_->file(u("fresh.db"));
  {
    QString error;
    ASSERT_TRUE(BackupMainDatabase(fresh, &error)) << error.toStdString();
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QString kept, error;
      ASSERT_TRUE(RestoreMainDatabase(fresh, &kept, &error)) << error.toStdString();
      Dm1->ADO_system->Open();
    }
    exec(u("delete from 客户资料"));
    exec(u("insert into 客户资料 (客户代码, 客户名称) values ('C01', '备份前')"));
    for (const QString& sql : c.added) exec(sql);
    ScriptedUi ui;
    const QString backup = work_->file(u("backup.db"));
    QFile::remove(backup);
    TForm_backup backupWindow;
    backupWindow.Edit1->setText(backup);
    backupWindow.BitBtn1->click();
    EXPECT_EQ(ui.lastMessage().text, u(c.told));
    if (!c.leftIn) {
      EXPECT_FALSE(QFile::exists(backup));
      EXPECT_NE(backupWindow.result(), int(QDialog::Accepted));
      continue;
    }
    EXPECT_EQ(backupWindow.result(), int(QDialog::Accepted));
    exec(u("delete from 客户资料"));
    TForm_restore restoreWindow;
    restoreWindow.Edit1->setText(backup);
    ui.answerMessage(mrYes);
    restoreWindow.BitBtn1->click();
    EXPECT_EQ(ui.lastMessage().text, u("恢复完毕！"));
    EXPECT_EQ(stored(u("select 客户名称 from 客户资料")), u("备份前"));
    EXPECT_EQ(stored(u(c.leftIn)), u("0"));
  }
}

// A start on a main database another tool added to tells the administrator what was found and
// what a backup does with it.
TEST_F(MaintenanceTest, TheStartTellsOfObjectsTheProgramDoesNotMake) {
  const struct {
    const char* what;
    const char* added;
    const char* told;  // what the start says after the file's name; null: nothing
  } cases[] = {
      {"nothing added", nullptr, nullptr},
      {"a table of its own", "create table 临时 (x)",
       " 中有本系统不建立的数据库对象（可能是别的程序加上的）：多出的表 临时。\n【数据备份】不会把它们备份进去，恢复备份后它们就没有了。"},
      {"a column added", "alter table 客户资料 add column 微信 text",
       " 中有本系统不建立的数据库对象（可能是别的程序加上的）：多出的字段 客户资料.微信。\n"
       "这样的数据库做的备份不能用于【数据恢复】，【数据备份】会拒绝备份。请与软件公司联系。"},
  };
  const QString file = work_->file(u("kelo.db"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.added) exec(u(c.added));
    Dm1->ADO_system->Close();
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    Dm1->ADO_system->Open();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QString expected = c.told ? u("主数据库 ") + QDir::toNativeSeparators(file) + u(c.told) : QString();
    QString found;
    for (const QString& n : check.notices)
      if (n.startsWith(u("主数据库 ")) && n.contains(u("本系统不建立的数据库对象"))) found = n;
    EXPECT_EQ(found, expected);
    if (c.added) exec(u("drop table if exists 临时"));
  }
}

// Objects another tool puts on and beside the program's tables: an index and a trigger on its
// tables, a view over them, a text index of the tool's own, a name with a quote, a virtual
// table of a module this program does not load (written as that tool's extension writes it).
// What the start tells the administrator is what the backup then does: the object is left out,
// the copy is one 数据恢复 takes, and the live file is not touched by either.
TEST_F(MaintenanceTest, ObjectsOfAnotherToolAreLeftOutAsTheStartSaysAndTheLiveFileStays) {
  const struct {
    const char* what;
    QStringList added;  // statements of the other tool, on its own connection
    const char* name;   // the object the messages name
  } cases[] = {
      {"an index on a program table", {u("create index 外索引 on 客户资料 (客户名称)")}, "外索引"},
      {"a trigger on a program table",
       {u("create trigger 外触发 after update on 客户资料 begin select raise(ignore); end")}, "外触发"},
      {"a view over program tables", {u("create view 外视图 as select 客户名称 from 客户资料")}, "外视图"},
      {"a text index of its own", {u("create virtual table 外查找 using fts5(内容)")}, "外查找"},
      {"a name with a quote", {u("create table \"外\"\"表\" (x)")}, "外\"表"},
      {"a virtual table of a module not loaded",
       {u("pragma writable_schema=on"),
        u("insert into sqlite_master values ('table', '外模块', '外模块', 0, 'CREATE VIRTUAL TABLE 外模块 USING 外扩展(x)')"),
        u("pragma writable_schema=off")},
       "外模块"},
  };
  const QString live = work_->file(u("kelo.db"));
  const QString fresh = work_->file(u("fresh.db"));
  {
    QString error;
    ASSERT_TRUE(BackupMainDatabase(fresh, &error)) << error.toStdString();
  }
  auto digest = [](const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QString kept, error;
      ASSERT_TRUE(RestoreMainDatabase(fresh, &kept, &error)) << error.toStdString();
    }
    Dm1->ADO_system->Close();
    {
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open_v2(live.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      for (const QString& sql : c.added) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
      }
      sqlite3_close(other);
    }
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    Dm1->ADO_system->Open();
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    QString started;
    for (const QString& n : check.notices)
      if (n.contains(u("本系统不建立的数据库对象"))) started = n;
    EXPECT_TRUE(started.contains(u(c.name))) << started.toStdString();
    EXPECT_TRUE(started.endsWith(u("【数据备份】不会把它们备份进去，恢复备份后它们就没有了。"))) << started.toStdString();
    exec(u("delete from 客户资料"));
    exec(u("insert into 客户资料 (客户代码, 客户名称) values ('C01', '备份前')"));
    const QByteArray before = digest(live);
    ScriptedUi ui;
    const QString backup = work_->file(u("backup.db"));
    QFile::remove(backup);
    TForm_backup backupWindow;
    backupWindow.Edit1->setText(backup);
    backupWindow.BitBtn1->click();
    EXPECT_EQ(digest(live), before) << "the backup changed the live file";
    EXPECT_TRUE(ui.lastMessage().text.startsWith(u("备份完毕！\n数据库中有别的程序加上的"))) << ui.lastMessage().text.toStdString();
    EXPECT_TRUE(ui.lastMessage().text.contains(u(c.name))) << ui.lastMessage().text.toStdString();
    if (!QFile::exists(backup)) continue;
    exec(u("delete from 客户资料"));
    TForm_restore restoreWindow;
    restoreWindow.Edit1->setText(backup);
    ui.answerMessage(mrYes);
    restoreWindow.BitBtn1->click();
    EXPECT_EQ(ui.lastMessage().text, u("恢复完毕！"));
    EXPECT_EQ(stored(u("select 客户名称 from 客户资料")), u("备份前"));
    EXPECT_EQ(stored(u("select count(*) from sqlite_master where name like '外%'")), u("0"));
  }
}

TEST_F(MaintenanceTest, InitialisationEmptiesOnlyTickedTablesAllOrNothing) {
  exec(u("insert into 房屋资料 (房屋代码) values ('A1')"));
  exec(u("insert into 收费明细表 (房屋代码, 开始日期) values ('A1', '2005-01-01 00:00:00')"));
  exec(u("insert into 押金明细表 (房屋代码, 日期, 操作类型, 金额) values ('A1', '2005-01-01 00:00:00', '收取', 10)"));
  exec(u("insert into 客户资料 (客户代码, 客户名称) values ('C1', '客户')"));
  // The counting triggers are taken off for a whole table's emptying and put back as they were,
  // in its transaction; the counts they keep are raised all the same.
  const QString triggersBefore = stored(u("select group_concat(name || ':' || sql, '|') from (select name, sql from "
                                          "sqlite_master where type='trigger' order by name)"));
  ASSERT_TRUE(triggersBefore.contains(u("收费明细表_变动_删")));
  const auto counted = [&](const char* kind) {
    return stored(u("select 次数 from 数据变动 where 数据='") + u(kind) + u("'")).toLongLong();
  };
  ScriptedUi ui;
  TForm_initialize w;

  // No: nothing happens.
  w.CheckBox[1]->setChecked(true);
  ui.answerMessage(mrNo);
  w.BitBtn3->click();
  EXPECT_EQ(count("房屋资料"), 1);

  // Only 业主资料: the houses go, bills and deposits stay.
  ui.answerMessage(mrYes);
  w.BitBtn3->click();
  EXPECT_EQ(ui.lastMessage().text, u("初始化完毕！"));
  EXPECT_EQ(count("房屋资料"), 0);
  EXPECT_EQ(count("收费明细表"), 1);
  EXPECT_EQ(count("押金明细表"), 1);

  // Everything ticked, but the deposit table refuses: the bills emptied before it come back.
  exec(u("insert into 房屋资料 (房屋代码) values ('A1')"));
  exec(u("create trigger keep_deposits before delete on 押金明细表 begin select raise(abort, '押金不能删除'); end"));
  w.BitBtn1->click();
  for (QCheckBox* c : w.CheckBox) EXPECT_TRUE(c->isChecked());
  ui.answerMessage(mrYes);
  w.BitBtn3->click();
  EXPECT_TRUE(ui.lastMessage().text.contains(u("押金不能删除")));
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Error);
  EXPECT_EQ(count("房屋资料"), 1);
  EXPECT_EQ(count("收费明细表"), 1);
  EXPECT_EQ(count("押金明细表"), 1);
  EXPECT_EQ(count("客户资料"), 1);  // never touched
  EXPECT_EQ(stored(u("select group_concat(name || ':' || sql, '|') from (select name, sql from sqlite_master "
                     "where type='trigger' and name <> 'keep_deposits' order by name)")),
            triggersBefore);

  // Everything emptied: the triggers stand as they were and the bills' count went up.
  exec(u("drop trigger keep_deposits"));
  const qint64 billsCounted = counted("收费");
  ui.answerMessage(mrYes);
  w.BitBtn3->click();
  EXPECT_EQ(ui.lastMessage().text, u("初始化完毕！"));
  EXPECT_EQ(count("收费明细表"), 0);
  EXPECT_EQ(count("押金明细表"), 0);
  EXPECT_EQ(stored(u("select group_concat(name || ':' || sql, '|') from (select name, sql from sqlite_master where type='trigger' "
                     "order by name)")),
            triggersBefore);
  EXPECT_GT(counted("收费"), billsCounted);
  w.BitBtn2->click();
  for (QCheckBox* c : w.CheckBox) EXPECT_FALSE(c->isChecked());
}

// 数据初始化 takes the triggers watching the tables it empties off and puts them back as they
// were: whichever tables it empties, the file then holds exactly the objects a new file holds
// (every name and text), and the next start finds nothing to bring or tell; an amount another
// tool wrote that the start left as stored is told by the start that found it, never again.
TEST_F(MaintenanceTest, AfterInitialisationTheNextStartFindsWhatItMakesAndSaysNothing) {
  const QString objects = u("select group_concat(type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, ''), char(10)) "
                            "from (select * from sqlite_master order by type, name)");
  const QString fresh = stored(objects);
  const auto start = [&] {
    Dm1->ADO_system->Close();
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    Dm1->ADO_system->Open();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    return NoticesBesidesCreation(check.notices).join(u("\n"));
  };
  ASSERT_EQ(start(), QString());
  TakeOffFormChecks(db());
  exec(u("insert into 收费明细表 (房屋代码, 开始日期, 收费金额) values ('A1', '2005-01-01 00:00:00', '100元')"));
  exec(u("insert into 押金明细表 (房屋代码, 日期, 操作类型, 金额) values ('A1', '2005-01-01 00:00:00', '收取', 10)"));
  ASSERT_TRUE(start().contains(u("100元")));
  ASSERT_EQ(start(), QString());
  ASSERT_EQ(stored(objects), fresh);

  const struct {
    const char* what;
    std::vector<int> boxes;
  } cases[] = {
      {"收费项目", {0}}, {"业主资料", {1}}, {"客户资料", {2}}, {"房屋收费项目", {3}}, {"业主投诉表", {4}},
      {"收费汇总表", {6}}, {"押金明细表", {7}}, {"everything but the bills", {0, 1, 2, 3, 4, 6, 7}},
      {"everything", {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  ScriptedUi ui;
  TForm_initialize w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (QCheckBox* box : w.CheckBox) box->setChecked(false);
    for (int box : c.boxes) w.CheckBox[size_t(box)]->setChecked(true);
    ui.answerMessage(mrYes);
    w.BitBtn3->click();
    ASSERT_EQ(ui.lastMessage().text, u("初始化完毕！"));
    EXPECT_EQ(stored(objects), fresh);
    EXPECT_EQ(start(), QString());
    EXPECT_EQ(stored(objects), fresh);
  }
  EXPECT_EQ(count("收费明细表"), 0);
}

// A whole table emptied by 数据初始化 goes at once: no trigger program runs for its rows (a
// trigger on each row would make a large ledger go row by row), the count of changes of its
// kind rises by exactly one, the other kinds' counts staying as they were, and its search
// index, if it has one, is emptied with it.
TEST_F(MaintenanceTest, InitialisationEmptiesATableAtOnceAndCountsItOnce) {
  const struct {
    int box;
    const char* table;
    const char* kind;
    const char* rows;
  } cases[] = {
      {0, "收费项目", "资料", "insert into 收费项目 (收费名称, 计算公式) values ('水费', '单价*数量'), ('电费', '单价*数量'), ('物业费', '单价*面积')"},
      {3, "房屋收费项目", "资料", "insert into 房屋收费项目 (房屋代码, 收费名称) values ('A1', '水费'), ('A2', '水费'), ('A3', '电费')"},
      {4, "业主投诉表", "投诉", "insert into 业主投诉表 (投诉单号, 房屋代码) values ('T1', 'A1'), ('T2', 'A2'), ('T3', 'A3')"},
      {5, "收费明细表", "收费",
       "insert into 收费明细表 (房屋代码, 开始日期) values ('A1', '2005-01-01 00:00:00'), ('A2', '2005-01-01 00:00:00'), "
       "('A3', '2005-02-01 00:00:00')"},
      {6, "收费汇总表", "收费",
       "insert into 收费汇总表 (房屋代码, 缴费方式, 缴费时间) values ('A1', '现金', '2005-01-02 00:00:00'), "
       "('A2', '现金', '2005-01-02 00:00:00'), ('A3', '转帐', '2005-01-03 00:00:00')"},
      {7, "押金明细表", "押金",
       "insert into 押金明细表 (房屋代码, 日期, 操作类型, 金额) values ('A1', '2005-01-01 00:00:00', '收取', 10), "
       "('A2', '2005-01-01 00:00:00', '收取', 20), ('A3', '2005-01-01 00:00:00', '收取', 30)"},
  };
  const auto counts = [&] { return stored(u("select group_concat(数据 || '=' || 次数) from (select * from 数据变动 order by 数据)")); };
  const auto countOf = [&](const char* kind) {
    return stored(u("select 次数 from 数据变动 where 数据='") + u(kind) + u("'")).toLongLong();
  };
  ScriptedUi ui;
  TForm_initialize w;
  auto* handle = static_cast<sqlite3*>(db()->sqliteHandle());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    exec(u(c.rows));
    ASSERT_EQ(count(c.table), 3);
    const qint64 before = countOf(c.kind);
    const QString othersBefore = stored(u("select group_concat(数据 || '=' || 次数) from (select * from 数据变动 where 数据<>'") +
                                        u(c.kind) + u("' order by 数据)"));
    for (QCheckBox* box : w.CheckBox) box->setChecked(false);
    w.CheckBox[c.box]->setChecked(true);
    // Every trigger program the emptying runs, by its trigger's name.
    QStringList fired;
    {
      const SqliteStatementWatch watch(handle, [&fired](sqlite3_stmt*, const char* text) {
        const QString sql = QString::fromUtf8(text);
        if (sql.startsWith(u("-- TRIGGER"))) fired.append(sql.mid(11));
      });
      ui.answerMessage(mrYes);
      w.BitBtn3->click();
    }
    EXPECT_EQ(ui.lastMessage().text, u("初始化完毕！"));
    EXPECT_EQ(count(c.table), 0);
    EXPECT_EQ(fired.join(u(",")), QString());
    EXPECT_EQ(countOf(c.kind), before + 1) << counts().toStdString();
    EXPECT_EQ(stored(u("select group_concat(数据 || '=' || 次数) from (select * from 数据变动 where 数据<>'") + u(c.kind) +
                     u("' order by 数据)")),
              othersBefore);
    // The search index keeps no entry of the rows gone (one size row per entry).
    const QString index = u(c.table) + u("_查找");
    if (stored(u("select count(*) from sqlite_master where name='") + index + u("'")) == u("1"))
      EXPECT_EQ(stored(u("select count(*) from \"") + index + u("_docsize\"")), u("0"));
  }
  // The tables with a search index were among the cases.
  EXPECT_EQ(stored(u("select group_concat(name) from (select name from sqlite_master where name in "
                     "('收费汇总表_查找', '押金明细表_查找') order by name)")),
            u("押金明细表_查找,收费汇总表_查找"));
}

// The search indexes of the journal and the deposit ledger agree with their rows after an
// initialisation, whether it lands or a table emptied later refuses half-way: the search finds
// the rows written afterwards and none of those emptied, the triggers stand as they were, and a
// backup of the file is taken back by the restore.
TEST_F(MaintenanceTest, InitialisationLeavesTheSearchIndexesAgreeingWithTheRows) {
  const struct {
    const char* what;
    const char* refusal;  // a trigger on a table emptied after the ledgers, or none
  } cases[] = {
      {"refused half-way", "create trigger keep_items before delete on 收费项目 begin select raise(abort, '项目不能删除'); end"},
      {"lands", nullptr},
  };
  const QString triggers = u("select group_concat(name || ':' || sql, '|') from (select name, sql from sqlite_master "
                             "where type='trigger' and name not like 'keep%' order by name)");
  // The rows of `table` its search index gives for `text` (a piece of three characters or more).
  const auto found = [&](const char* table, const char* text) {
    return stored(u("select group_concat(房屋代码) from (select 房屋代码 from ") + u(table) + u(" where rowid in (select rowid from ") +
                  u(table) + u("_查找 where ") + u(table) + u("_查找 match '\"") + u(text) + u("\"') order by 房屋代码)"));
  };
  const auto agree = [&](const char* index) {
    exec(u("insert into ") + u(index) + u(" (") + u(index) + u(", rank) values ('integrity-check', 1)"));
  };
  ScriptedUi ui;
  TForm_initialize w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u("insert or ignore into 收费项目 (收费名称, 计算公式) values ('水费', '单价*数量')"));
    exec(u("insert into 收费汇总表 (房屋代码, 业主名称, 缴费方式, 缴费时间) values ('OLD1', '旧业主甲', '现金', '2005-01-02 00:00:00'), "
           "('OLD2', '旧业主乙', '现金', '2005-01-03 00:00:00')"));
    exec(u("insert into 押金明细表 (房屋代码, 业主名称, 日期, 操作类型, 金额) values ('OLD1', '旧业主甲', '2005-01-01 00:00:00', '收取', 10)"));
    const QString triggersBefore = stored(triggers);
    if (c.refusal) exec(u(c.refusal));
    w.BitBtn1->click();
    ui.answerMessage(mrYes);
    w.BitBtn3->click();
    if (c.refusal) {
      EXPECT_TRUE(ui.lastMessage().text.contains(u("项目不能删除"))) << ui.lastMessage().text.toStdString();
      exec(u("drop trigger keep_items"));
      EXPECT_EQ(found("收费汇总表", "旧业主"), u("OLD1,OLD2"));
      EXPECT_EQ(found("押金明细表", "旧业主"), u("OLD1"));
    } else {
      EXPECT_EQ(ui.lastMessage().text, u("初始化完毕！"));
      EXPECT_EQ(count("收费汇总表"), 0);
    }
    EXPECT_EQ(stored(triggers), triggersBefore);
    EXPECT_NO_THROW(agree("收费汇总表_查找"));
    EXPECT_NO_THROW(agree("押金明细表_查找"));
    // Rows written afterwards are found; the emptied ones are not.
    exec(u("insert into 收费汇总表 (房屋代码, 业主名称, 缴费方式, 缴费时间) values ('NEW1', '新业主丙', '现金', '2006-01-02 00:00:00')"));
    exec(u("insert into 押金明细表 (房屋代码, 业主名称, 日期, 操作类型, 金额) values ('NEW1', '新业主丙', '2006-01-01 00:00:00', '收取', 10)"));
    EXPECT_EQ(found("收费汇总表", "新业主"), u("NEW1"));
    EXPECT_EQ(found("押金明细表", "新业主"), u("NEW1"));
    EXPECT_EQ(found("收费汇总表", "旧业主"), c.refusal ? u("OLD1,OLD2") : QString());
    EXPECT_EQ(found("押金明细表", "旧业主"), c.refusal ? u("OLD1") : QString());
    EXPECT_NO_THROW(agree("收费汇总表_查找"));
    EXPECT_NO_THROW(agree("押金明细表_查找"));
  }
  // A backup of the initialised file is taken back by the restore, its search still sound.
  const QString backup = work_->file(u("initialised.db"));
  TForm_backup backupWindow;
  ui.answerSaveFile(backup);
  backupWindow.SpeedButton1->click();
  backupWindow.BitBtn1->click();
  ASSERT_EQ(ui.lastMessage().text, u("备份完毕！"));
  exec(u("insert into 收费汇总表 (房屋代码, 业主名称, 缴费方式, 缴费时间) values ('NEW2', '新业主丁', '现金', '2006-01-03 00:00:00')"));
  TForm_restore restoreWindow;
  ui.answerOpenFile(backup);
  restoreWindow.SpeedButton1->click();
  ui.answerMessage(mrYes);
  restoreWindow.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text, u("恢复完毕！"));
  EXPECT_EQ(found("收费汇总表", "新业主"), u("NEW1"));
  EXPECT_NO_THROW(agree("收费汇总表_查找"));
}

// An operator of one estate empties its houses only: the bill rows written without an estate
// that belonged to its house stay its estate's, never passing to the other estate's house of
// the same code.
TEST_F(MaintenanceTest, InitialisingOneEstatesHousesLeavesItsRowsWithoutAnEstateToIt) {
  exec(u("insert into 小区资料 (小区代码, 小区名称) values ('QA', '澄川'), ('QB', '临江')"));
  exec(u("insert into 房屋资料 (小区代码, 房屋代码) values ('QA', 'A1'), ('QB', 'A1')"));
  exec(u("insert into 收费明细表 (小区代码, 房屋代码, 开始日期) values (null, 'A1', '2005-01-01 00:00:00'), "
         "('QB', 'A1', '2005-01-01 00:00:00')"));
  GardenScoped = true;
  CurrentGardenCode = u("QA");
  ScriptedUi ui;
  TForm_initialize w;
  w.CheckBox[1]->setChecked(true);
  ui.answerMessage(mrYes);
  w.BitBtn3->click();
  EXPECT_EQ(ui.lastMessage().text, u("初始化完毕！"));
  EXPECT_EQ(stored(u("select group_concat(小区代码) from 房屋资料")), u("QB"));
  // Each bill row's estate by the rule: its own, else the lowest estate keeping its house.
  EXPECT_EQ(stored(u("select group_concat(case when coalesce(b.小区代码,'')<>'' then b.小区代码 else coalesce((select "
                     "min(h.小区代码) from 房屋资料 h where h.房屋代码=b.房屋代码), '') end) from (select * from 收费明细表 "
                     "order by rowid) b")),
            u("QA,QB"));
}

// Emptying the payments keeps the bills, but not their links to the payments that are gone:
// the next payment is given the first row number again.
TEST_F(MaintenanceTest, InitialisedPaymentsLeaveNoLinkOnTheBills) {
  exec(u("insert into 收费汇总表 (房屋代码, 缴费方式, 缴费时间) values ('A1', '现金', '2005-01-02 00:00:00')"));
  exec(u("insert into 收费明细表 (房屋代码, 开始日期, 缴费状态, 缴费编号) values ('A1', '2005-01-01 00:00:00', '现金', "
         "(select max(rowid) from 收费汇总表))"));
  ScriptedUi ui;
  TForm_initialize w;
  w.CheckBox[6]->setChecked(true);
  ui.answerMessage(mrYes);
  w.BitBtn3->click();
  EXPECT_EQ(ui.lastMessage().text, u("初始化完毕！"));
  EXPECT_EQ(count("收费汇总表"), 0);
  EXPECT_EQ(count("收费明细表"), 1);
  EXPECT_EQ(stored(u("select ifnull(缴费编号, '<null>') from 收费明细表")), u("<null>"));
}

namespace {
// Houses A1, A2, B1 with bills, payments, complaints and deposits in Jan..Mar 2004.
void fillArrangeData(const std::function<void(const QString&)>& exec) {
  for (const char* house : {"A1", "A2", "B1"}) {
    const QString h = u(house);
    exec(u("insert into 房屋资料 (房屋代码, 楼宇名称) values ('%1', '%2')").arg(h, h.left(1) + u("栋")));
    for (const char* day : {"2004-01-31 23:59:59", "2004-02-01 00:00:00", "2004-02-29 23:59:59", "2004-03-01 00:00:00"}) {
      const QString d = u(day);
      exec(u("insert into 收费明细表 (房屋代码, 开始日期) values ('%1', '%2')").arg(h, d));
      exec(u("insert into 收费汇总表 (房屋代码, 缴费时间) values ('%1', '%2')").arg(h, d));
      exec(u("insert into 业主投诉表 (投诉单号, 房屋代码, 投诉日期) values ('%1', '%2', '%3')").arg(h + d, h, d));
      exec(u("insert into 押金明细表 (房屋代码, 日期, 操作类型, 金额) values ('%1', '%2', '收取', 1)").arg(h, d));
    }
  }
}
}  // namespace

TEST_F(MaintenanceTest, CleanUpDeletesMarkedHousesRowsOfTheMonths) {
  fillArrangeData([this](const QString& sql) { exec(sql); });
  ScriptedUi ui;
  TForm_arrange w;
  w.show();
  const QDate today = QDate::currentDate();
  EXPECT_EQ(w.DateTimePicker1->date(), today);
  EXPECT_EQ(w.DateTimePicker1->displayFormat(), u("yyyy年MM月"));

  // Checks before anything is deleted.
  w.DateTimePicker1->setDate(QDate(2005, 3, 1));
  w.DateTimePicker2->setDate(QDate(2005, 1, 1));
  w.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text, u("缴费时间从不能大于缴费时间到,请重新输入!"));
  w.DateTimePicker1->setDate(QDate(2004, 2, 10));
  w.DateTimePicker2->setDate(QDate(2004, 2, 10));
  w.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text, u("请先选择业主！"));

  w.Edit1->setText(u("A"));
  w.SpeedButton1->click();
  ASSERT_EQ(w.q_house->RecordCount(), 2);
  w.Edit1->setText(u("Z"));
  w.SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u("没有找到合适的记录！"));
  w.Edit1->clear();
  w.SpeedButton1->click();
  ASSERT_EQ(w.q_house->RecordCount(), 3);
  ASSERT_NO_FATAL_FAILURE(markHouses(w, {"A1", "B1"}));
  w.CheckBox[0]->setChecked(true);  // bills
  w.CheckBox[3]->setChecked(true);  // deposits
  ui.answerMessage(mrNo);
  w.BitBtn1->click();
  EXPECT_EQ(count("收费明细表"), 12);
  ui.answerMessage(mrYes);
  w.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text, u("整理完毕！"));
  // February's rows of A1 and B1 are gone from bills and deposits; payments and complaints stay.
  EXPECT_EQ(stored(u("select 房屋代码||substr(开始日期,1,10) from 收费明细表 order by 房屋代码, 开始日期")),
            u("A12004-01-31,A12004-03-01,A22004-01-31,A22004-02-01,A22004-02-29,A22004-03-01,B12004-01-31,B12004-03-01"));
  // February's deposits of each house are carried in one row dated the month's last moment.
  EXPECT_EQ(count("押金明细表"), 10);
  EXPECT_EQ(count("收费汇总表"), 12);
  EXPECT_EQ(count("业主投诉表"), 12);
}

TEST_F(MaintenanceTest, CleanUpThatFailsHalfWayLeavesNothingChanged) {
  fillArrangeData([this](const QString& sql) { exec(sql); });
  exec(u("create trigger keep_b1 before delete on 押金明细表 when old.房屋代码='B1' "
         "begin select raise(abort, '押金明细不能删除'); end"));
  ScriptedUi ui;
  TForm_arrange w;
  w.show();
  ListCleanUpHouses(w, QDate(2004, 1, 1), QDate(2004, 3, 1));
  ASSERT_NO_FATAL_FAILURE(markHouses(w, {"A1", "B1"}));
  for (QCheckBox* c : w.CheckBox) c->setChecked(true);
  ui.answerMessage(mrYes);
  w.BitBtn1->click();
  EXPECT_TRUE(ui.lastMessage().text.contains(u("押金明细不能删除")));
  EXPECT_NE(ui.lastMessage().text, u("整理完毕！"));
  for (const char* table : {"收费明细表", "收费汇总表", "业主投诉表", "押金明细表"}) EXPECT_EQ(count(table), 12) << table;
}

// The marked houses hidden by a filter typed into the list's filter row: the clean-up asks for
// a house to be marked and deletes nothing; with the filter removed the marks are there again.
TEST_F(MaintenanceTest, CleanUpOfMarksAFilterHidesAsksForAHouse) {
  fillArrangeData([this](const QString& sql) { exec(sql); });
  ScriptedUi ui;
  TForm_arrange w;
  w.resize(900, 600);
  w.show();
  QApplication::processEvents();
  ListCleanUpHouses(w, QDate(2004, 2, 1), QDate(2004, 2, 1));
  ASSERT_EQ(w.q_house->RecordCount(), 3);
  TDBGridEh* g = w.DBGridEh1;
  // The house code's column, wherever the list places it among the others.
  int codeColumn = -1;
  for (int i = 0; i < g->Columns()->Count(); ++i)
    if (g->Columns()->Items(i)->FieldName() == u("房屋代码")) codeColumn = i;
  ASSERT_GE(codeColumn, 0);
  auto click = [&](int col, int row, Qt::KeyboardModifiers mods) {
    const QPoint at = g->CellRect(g->ColumnToGridIndex(col), row).center();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::LeftButton,
                     Qt::LeftButton, mods);
    QApplication::sendEvent(g->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::LeftButton,
                   Qt::NoButton, mods);
    QApplication::sendEvent(g->viewport(), &up);
  };
  auto filter = [&](const QString& text) {
    g->STFilter()->SetVisible(true);
    QApplication::processEvents();
    click(codeColumn, g->TitleRowCount(), Qt::NoModifier);  // the 代码 column's filter cell
    TInplaceFilterEditEh* e = g->FilterEditor();
    ASSERT_TRUE(e && e->isVisible());
    PressKey(e, Qt::Key_A, Qt::ControlModifier);
    PressKey(e, Qt::Key_Delete);
    TypeText(e, text);
    PressKey(e, Qt::Key_Return);
    g->setFocus();
  };
  // A1, A2, B1: A1 and B1 marked with Ctrl+click, then only A2 shown.
  for (int row : {0, 2}) click(codeColumn, g->DataRowOffset() + row, Qt::ControlModifier);
  ASSERT_EQ(g->MarkedRows()->BookmarkCount(), 2);
  filter(u("A2"));
  ASSERT_EQ(w.q_house->RecordCount(), 1);
  w.CheckBox[0]->setChecked(true);
  w.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text, u("请先选中要清理的房屋！"));
  EXPECT_EQ(count("收费明细表"), 12);
  filter(QString());
  ASSERT_EQ(w.q_house->RecordCount(), 3);
  EXPECT_EQ(g->MarkedRows()->ReachableBookmarks().size(), 2);
}

// The clean-up acts on the houses its list showed. Another seat renamed (its rows following it
// under the new code) or deleted the marked house since the list was read: nothing is cleaned,
// not even the other marked houses, and the clerk is told which house to look for again. A
// change that leaves the house where it was (its owner) cleans as ever. Two estates keep the
// house code H1; a bill written without an estate belongs to 东苑's H1.
TEST_F(MaintenanceTest, CleanUpOfAHouseAnotherSeatRenamedOrDeletedCleansNothing) {
  exec(u("insert into 小区资料 (小区代码, 小区名称) values ('0002', '西苑')"));
  exec(u("update 小区资料 set 小区名称='东苑' where 小区代码='0001'"));
  const char* const bills[][2] = {{"0001", "H1"}, {"", "H1"}, {"0002", "H1"}, {"0001", "H2"}};
  const struct {
    const char* what;
    QStringList otherSeat;
    const char* left;  // the bills left, estate and house
    bool cleaned;
  } cases[] = {
      {"renamed", HouseRenameStatements(u("0001"), u("H1"), u("H9")) +
                      QStringList{u("update 房屋资料 set 房屋代码='H9' where 小区代码='0001' and 房屋代码='H1'")},
       "0001H2,0001H9,0002H1,H9", false},
      {"deleted", {u("delete from 房屋资料 where 小区代码='0001' and 房屋代码='H1'")}, "0001H1,0001H2,0002H1,H1", false},
      {"owner changed", {u("update 房屋资料 set 业主名称='新业主' where 小区代码='0001' and 房屋代码='H1'")}, "0002H1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"房屋资料", "收费明细表"}) exec(u("delete from ") + u(table));
    for (const auto& [estate, house] : {std::pair{"0001", "H1"}, {"0001", "H2"}, {"0002", "H1"}})
      exec(u("insert into 房屋资料 (小区代码, 小区名称, 房屋代码, 业主名称) values ('%1', (select 小区名称 from 小区资料 where "
             "小区代码='%1'), '%2', '张一')").arg(u(estate), u(house)));
    for (const auto& b : bills)
      exec(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 缴费状态) values (nullif('%1', ''), '%2', "
             "'水费', '2004', '2', '2004-02-01 00:00:00', '未缴费')").arg(u(b[0]), u(b[1])));
    ScriptedUi ui;
    TForm_arrange w;
    w.show();
    ListCleanUpHouses(w, QDate(2004, 2, 1), QDate(2004, 2, 1));
    // 东苑's two houses are marked.
    ASSERT_NO_FATAL_FAILURE(markHouses(w, {"H1", "H2"}, "0001"));
    w.CheckBox[0]->setChecked(true);
    RunOtherSeat(work_->path(), c.otherSeat);
    ui.answerMessage(mrYes);
    w.BitBtn1->click();
    EXPECT_EQ(stored(u("select group_concat(e, ',') from (select coalesce(小区代码, '')||房屋代码 as e from 收费明细表 order by e)")),
              u(c.left));
    if (c.cleaned)
      EXPECT_EQ(ui.lastMessage().text, u("整理完毕！"));
    else
      EXPECT_EQ(ui.lastMessage().text,
                u("小区 东苑 房屋 H1 张一 已被其他电脑删除或改了代码，没有清理任何资料！请重新查找房屋后再操作。"));
  }
}

namespace {
// A seat starting on the office (args: the main database): tells 'j' when it joined the seats
// within a short wait, 'w' when it was still kept waiting, then leaves as a program ends.
const ChildWork kStartingSeat("seat starting beside maintenance", [](const QStringList& args) {
  const SeatJoin join = JoinSeats(args.value(0), [](qint64 waitedMs) { return waitedMs < 300; });
  TellParent(join.problem.isEmpty() && !join.cancelled ? "j" : "w");
  LeaveSeats();
});
}  // namespace

// Clean-up and initialisation keep every other seat out while they work. Once the work is over,
// ended or refused, another seat starts at once, while the clerk still reads the box saying how
// it ended: a box left standing (the clerk away) keeps no seat of the office waiting.
TEST_F(MaintenanceTest, ASeatStartsWhileTheClerkReadsHowMaintenanceEnded) {
  const struct {
    const char* what;
    bool cleanUp;        // 数据整理, else 数据初始化
    bool houseDeleted;   // another seat deletes a marked house while the clerk is asked
    const char* told;    // what the box the clerk reads last says (a part of it)
  } cases[] = {
      {"clean-up run to its end", true, false, "整理完毕！"},
      {"clean-up refused for a house deleted meanwhile", true, true, "A1 已被其他电脑删除或改了代码，没有清理任何资料！"},
      {"initialisation run to its end", false, false, "初始化完毕！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"房屋资料", "收费明细表", "收费汇总表", "业主投诉表", "押金明细表"}) exec(u("delete from ") + u(table));
    fillArrangeData([this](const QString& sql) { exec(sql); });
    ScriptedUi ui;
    QByteArray seat;
    ui.whileAsked = [&] {
      if (c.houseDeleted) exec(u("delete from 房屋资料 where 房屋代码='A1'"));
    };
    ui.whileTold = [&](const QString& text) {
      if (!text.contains(u(c.told))) return;
      Child starting(kStartingSeat, {MainDatabaseFile()});
      ASSERT_TRUE(starting.Started());
      seat = starting.Hear(1, "whether it joined the seats");
      EXPECT_EQ(starting.Wait("its end"), 0);
    };
    ui.answerMessage(mrYes);
    if (c.cleanUp) {
      TForm_arrange w;
      w.show();
      ListCleanUpHouses(w, QDate(2004, 2, 1), QDate(2004, 2, 1));
      ASSERT_NO_FATAL_FAILURE(markHouses(w, {"A1", "B1"}));
      w.CheckBox[0]->setChecked(true);
      w.BitBtn1->click();
    } else {
      TForm_initialize w;
      w.CheckBox[5]->setChecked(true);
      w.BitBtn3->click();
    }
    EXPECT_TRUE(ui.lastMessage().text.contains(u(c.told))) << ui.lastMessage().text.toStdString();
    EXPECT_EQ(seat, QByteArray("j")) << "another seat was kept waiting while the clerk read the box";
  }
}

TEST_F(MaintenanceTest, MenuCommandsPrepareTheirWindows) {
  QApplication::setQuitOnLastWindowClosed(false);
  TForm_main::setProgramFolder(work_->path());
  exec(u("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '02', '乙栋')"));
  exec(u("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '01', '丙栋')"));
  // 张三 may set up operators (restore and clean-up need it) but not initialise.
  exec(u("insert into 权限表 (代码, 姓名, 操作口令, 操作员设置) values ('002', '张三', '', 1)"));
  ScriptedUi ui;
  AnswerLogIn(ui, u("张三"));
  TForm_main form;
  form.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(form.startupCompleted());
  auto command = [&form](const char* name) { form.MainMenu1->findChild<QAction*>(QString::fromLatin1(name))->trigger(); };

  // 数据整理 lists every building by name.
  ui.onWindow<TForm_arrange>([](TForm_arrange* w) {
    EXPECT_EQ(w->DBComboBoxEh3->Items(), (QStringList{u("丙栋"), u("乙栋")}));
    w->BitBtn2->click();
  });
  command("N10");
  // 数据初始化 needs its right.
  command("N44");
  EXPECT_EQ(ui.lastMessage().text, u("您没有数据初始化的使用权限"));
  // 数据恢复: the main database is connected again after the window, even when it closed it.
  ui.onModal([](QDialog* d) {
    ASSERT_NE(qobject_cast<TForm_restore*>(d), nullptr);
    Dm1->ADO_system->Close();
    d->reject();
  });
  command("N7");
  EXPECT_TRUE(Dm1->ADO_system->Connected());
  ui.onModal([](QDialog* d) {
    ASSERT_NE(qobject_cast<TForm_backup*>(d), nullptr);
    d->reject();
  });
  command("N16");
  EXPECT_EQ(ui.modalWindows(),
            (QStringList{u("Form_Enter"), u("Form_arrange"), u("Form_restore"), u("Form_backup")}));
  form.close();
  TForm_main::setProgramFolder(QString());
}
