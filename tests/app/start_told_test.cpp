// A start killed at each of its steps on an office another tool wrote in its own forms: its
// journal judged, the file's objects checked and put back, the upgrade's last step run again, the
// values brought into their stored forms, the administrator told what was changed and what was
// left as stored. Every start is a program of its own (a child), killed at its writes. The next
// start finishes the work: the file holds what one uninterrupted start leaves, and the
// administrator has read, over the two starts, exactly what the uninterrupted start tells.
// Two seats starting at the same moment leave the same file and tell it between them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "platform/datafolder.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/seats.h"
#include "tests/support/child_process.h"
#include "tests/support/mounted_disk.h"
#include "tests/support/preloads.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/upgrade_steps.h"
#include "tests/support/work_folder.h"
#include "tests/shell/checks_of_release_before.h"
#include "tests/support/test_seed.h"

namespace {

// What the administrator read: every message box of the start is written to `file` as it is
// answered (each text ending in a record separator), so that what a killed program showed is
// known. With `dieAtBox` the program is killed as the first box comes up, before anyone read it.
class ToldNotices : public ScriptedUi {
 public:
  ToldNotices(QString file, bool dieAtBox) : file_(std::move(file)), dieAtBox_(dieAtBox) {}
  int messageBox(const MessageRequest& request) override {
    if (dieAtBox_) ::kill(::getpid(), SIGKILL);
    QFile f(file_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write((request.text + u("\x1e")).toUtf8());
    f.close();
    return ScriptedUi::messageBox(request);
  }

 private:
  QString file_;
  bool dieAtBox_;
};

// A start of the program on the data folder args[0], as the program starts: the databases
// checked and mended, then every notice shown (written to args[0]/told-args[1]). With args[2]
// "die at the box" it is killed as its first notice comes up; with args[4] "one inode" it sees
// the folder as a network folder may show it: every file under one inode number, none with a
// birth time (a file made anew is then the file it replaced, to whoever compares identities).
const ChildWork kStartTelling("start telling the administrator", [](const QStringList& args) {
  ASSERT_TRUE(QDir::setCurrent(args.value(0)));
  SetDataFolder(args.value(0));
  if (args.value(4) == u("one inode"))
    SetSqliteIdentitySeen([](const SqliteFileIdentity& here) {
      SqliteFileIdentity shown = here;
      shown.inode = 1;
      shown.bornSeconds = 0;
      shown.bornNanoseconds = 0;
      return shown;
    });
  if (args.value(3) == u("wait")) HearFromParent(1);
  ToldNotices ui(QDir(args.value(0)).filePath(u("told-") + args.value(1)), args.value(2) == u("die at the box"));
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  ASSERT_FALSE(check.cancelled);
  TDm1::ShowStartNotices(check);
});

// Another tool (SQLite alone) runs `sql` on `file`.
void runAsTool(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  const QString said = QString::fromUtf8(error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << said.toStdString();
}

// Every object and every row of every table of `file`, with its version: equal when the two
// files hold the same. Read as another tool reads it, once no journal is left beside it.
QString fileState(const QString& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return u("<cannot open>");
  }
  QStringList lines;
  auto each = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
      lines << u("<cannot read> ") + sql;
      return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  };
  auto text = [](sqlite3_stmt* st, int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
  each(u("PRAGMA user_version"), [&](sqlite3_stmt* st) { lines << u("version ") + text(st, 0); });
  QStringList tables;
  each(u("select type || ' ' || name || ' ' || ifnull(sql, '') from sqlite_master order by type, name"), [&](sqlite3_stmt* st) {
    lines << text(st, 0);
  });
  each(u("select name from sqlite_master where type = 'table' and sql not like 'CREATE VIRTUAL TABLE%' order by name"),
       [&](sqlite3_stmt* st) { tables << text(st, 0); });
  for (const QString& table : tables) {
    QStringList columns;
    each(u("select name from pragma_table_info('%1')").arg(table), [&](sqlite3_stmt* st) { columns << u("quote(\"") + text(st, 0) + u("\")"); });
    each(u("select rowid || ': ' || %1 from \"%2\" order by rowid").arg(columns.join(u(" || '|' || ")), table),
         [&](sqlite3_stmt* st) { lines << table + u(" ") + text(st, 0); });
  }
  sqlite3_close(db);
  return lines.join(u("\n"));
}

QStringList toldIn(const QString& folder, const QString& tag) {
  QFile f(QDir(folder).filePath(u("told-") + tag));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList told = QString::fromUtf8(f.readAll()).split(u("\x1e"));
  told.removeAll(QString());
  return told;
}

class StartToldTest : public ::testing::Test {
 protected:
  // A generated office (its seed printed) whose rows another tool wrote in forms of its own,
  // with the checks of the forms taken off for it and left off, an index dropped and the file's
  // version one step back, as a tool that also rebuilt the file would leave it.
  void SetUp() override {
    work_ = std::make_unique<WorkFolder>();
    const unsigned seed = testseed::Seed("the office");
    QRandomGenerator random(seed);
    {
      const TDm1::StartCheck made = TDm1::PrepareDatabases();
      ASSERT_TRUE(made.problem.isEmpty()) << made.problem.toStdString();
    }
    const QString main = work_->file(u("kelo.db"));
    QString sql = u("begin;");
    for (const char* table : {"收费明细表", "押金明细表", "房屋资料"})
      for (const char* deed : {"增", "改"}) sql += u("drop trigger if exists %1_形式_%2;").arg(u(table), u(deed));
    const QStringList dates{u("'2015-%1-01 00:00:00'"), u("'2015/%1/1'"), u("'2015-%1-1'"), u("'2015年%1月1日'"),
                            u("'2015-%1-01T00:00:00'")};
    const QStringList amounts{u("100"), u("'100'"), u("'100元'"), u("' 100 '"), u("'１００'")};
    for (const char* estate : {"0001", "0002"}) {
      sql += u("insert or ignore into 小区资料 (小区代码, 小区名称) values ('%1', '小区%1');").arg(u(estate));
      for (int h = 1; h <= 12; ++h) {
        // A code kept with a blank after it where no other house of the estate holds it.
        const QString house = u("H%1").arg(h, 3, 10, QChar(u'0'));
        const QString stored = h == 7 ? house + u(" ") : house;
        sql += u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values "
                 "('%1', '小区%1', '01', '一栋', '%2', '业主%3');")
                   .arg(u(estate), stored, house);
        for (int month = 1; month <= 4; ++month) {
          const QString date = dates[int(random.bounded(dates.size()))].arg(month, int(random.bounded(2)) + 1, 10, QChar(u'0'));
          const QString monthText = random.bounded(4) == 0 ? u("0%1").arg(month) : QString::number(month);
          sql += u("insert into 收费明细表 (收费名称, 单价, 收费金额, 面积或数量, 开始日期, 年度, 月份, 小区代码, 小区名称, 楼宇代码, "
                   "楼宇名称, 房屋代码, 业主名称, 缴费状态) values ('物业费', 1, %1, 100, %2, '2015', '%3', '%4', '小区%4', '01', "
                   "'一栋', '%5', '业主%5', '%6');")
                     .arg(amounts[int(random.bounded(amounts.size()))], date, monthText, u(estate), house,
                          random.bounded(5) == 0 ? u("未缴费 ") : u("未缴费"));
        }
        if (random.bounded(3) == 0)
          sql += u("insert into 押金明细表 (日期, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 操作类型, 金额) values "
                   "(%1, '%2', '小区%2', '01', '一栋', '%3', '业主%3', '收取', %4);")
                     .arg(dates[int(random.bounded(dates.size()))].arg(5), u(estate), house, amounts[int(random.bounded(amounts.size()))]);
      }
    }
    sql += u("drop index 收费明细表_楼宇名称; drop table if exists 待告知;") + laterTool(main) + u("commit;");
    ASSERT_NO_FATAL_FAILURE(runAsTool(main, sql));
    ASSERT_NO_FATAL_FAILURE(runAsTool(main, u("PRAGMA user_version = %1").arg(VersionBefore(MainStep::untoldNotices))));
    // The office as the tool left it, and what one start that is not interrupted makes of it.
    ASSERT_TRUE(office_.isValid());
    ASSERT_NO_FATAL_FAILURE(copyOffice(work_->path(), office_.path()));
    const QString reference = runFolder(u("reference"));
    Child start(kStartTelling, {reference, u("1")});
    ASSERT_EQ(start.Wait("the end of an uninterrupted start"), 0);
    told_ = toldIn(reference, u("1"));
    state_ = fileState(QDir(reference).filePath(u("kelo.db")));
    // The office holds every kind of change the start tells.
    ASSERT_TRUE(std::any_of(told_.begin(), told_.end(), [](const QString& t) { return t.startsWith(u("主数据库缺少本系统的数据库对象")); }))
        << told_.join(u("\n")).toStdString();
    ASSERT_TRUE(std::any_of(told_.begin(), told_.end(), [](const QString& t) { return t.contains(u("已改写为本系统保存的形式")); }));
    ASSERT_TRUE(std::any_of(told_.begin(), told_.end(), [](const QString& t) { return t.contains(u("已原样保留")); }));
  }
  void TearDown() override {
    LeaveSeats();
    work_.reset();
  }
  // What another tool did to the file of `main` after writing its rows (SQL, inside the rows'
  // transaction): nothing more here.
  virtual QString laterTool(const QString& main) { return QString(); }
  // The start killed at writes spread over its work and once its write was over (the file mended,
  // nothing shown yet); then the next start on what it left.
  void expectEveryKilledStartFinishedByTheNext() {
    const QString counting = runFolder(u("counting"));
    const int writes = childWrites(kStartTelling, {counting, u("1")});
    std::vector<QString> folders;
    const KillCounts counts = KillAtWrites(
        kStartTelling, 6, 73, writes,
        [&](int run) {
          folders.resize(size_t(std::max<int>(int(folders.size()), run + 1)));
          folders[size_t(run)] = runFolder(u("run-%1").arg(run));
          return QStringList{folders[size_t(run)], u("1")};
        },
        [&](int run) {
          // A journal left beside the file: the mend's write did not land.
          const QString main = QDir(folders[size_t(run)]).filePath(u("kelo.db"));
          if (QFileInfo(main + u("-journal")).size() > 0) return KillOutcome::Before;
          return fileState(main).contains(u("index 收费明细表_楼宇名称 ")) ? KillOutcome::After : KillOutcome::Before;
        },
        [&](int run) { return QStringList{folders[size_t(run)], u("2")}; },
        [&](int run) {
          SCOPED_TRACE(testing::Message() << "run " << run);
          expectToldOnce(folders[size_t(run)], toldIn(folders[size_t(run)], u("1")), toldIn(folders[size_t(run)], u("2")));
        });
    ExpectBothStates(counts, "the start");
  }
  static void copyOffice(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(QDir(to).filePath(u("data"))));
    for (const char* name : {"kelo.db", "tongyong.db", "data/data.db"}) {
      QFile::remove(QDir(to).filePath(u(name)));
      ASSERT_TRUE(QFile::copy(QDir(from).filePath(u(name)), QDir(to).filePath(u(name)))) << name;
    }
  }
  // A data folder of its own holding the office as the tool left it.
  QString runFolder(const QString& name) {
    const QString folder = QDir(runs_.path()).filePath(name);
    copyOffice(office_.path(), folder);
    return folder;
  }
  // What the two starts on `folder` told (the first killed), against the uninterrupted start's.
  void expectToldOnce(const QString& folder, const QStringList& first, const QStringList& next) {
    const QSet<QString> all(told_.begin(), told_.end());
    const QSet<QString> firstSet(first.begin(), first.end()), nextSet(next.begin(), next.end());
    EXPECT_EQ(QSet<QString>(firstSet).unite(nextSet), all)
        << "the killed start told:\n" << first.join(u("\n")).toStdString() << "\nthe next start told:\n"
        << next.join(u("\n")).toStdString();
    EXPECT_EQ(nextSet.size(), next.size()) << "the next start told a notice twice";
    EXPECT_EQ(fileState(QDir(folder).filePath(u("kelo.db"))), state_) << "not what an uninterrupted start leaves";
  }
  std::unique_ptr<WorkFolder> work_;
  QTemporaryDir office_, runs_;
  QStringList told_;
  QString state_;
};

TEST_F(StartToldTest, AStartKilledAtAnyStepIsFinishedByTheNextAndToldOnce) { expectEveryKilledStartFinishedByTheNext(); }

// The same office in a file the last release made (its checks of the forms, as it wrote them),
// which another tool then stripped of a counting trigger, a unique key and count rows: the start
// replaces the checks, puts back what is missing and brings the values into their forms in one
// transaction, however it is killed.
class LastReleaseStartToldTest : public StartToldTest {
 protected:
  QString laterTool(const QString& main) override {
    QString sql;
    const QString checks = u("select sql from sqlite_master where type = 'trigger' and name like '%\\_形式\\_%' escape '\\'");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, checks.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
          const QString today = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
          // Those the office's rows were written without (dropped above) come back too.
          sql += u("drop trigger if exists %1; %2;").arg(today.section(QLatin1Char(' '), 2, 2), CheckOfLastRelease(today));
        }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return sql + u("drop trigger 收费明细表_变动_增; drop index 客户资料_客户代码; delete from 数据变动 where 数据 = '收费';");
  }
};

TEST_F(LastReleaseStartToldTest, AStartKilledPuttingBackTheLastReleasesChecksIsFinishedByTheNext) {
  ASSERT_TRUE(std::any_of(told_.begin(), told_.end(), [](const QString& t) { return t.contains(u("已经换成本版本的：触发器 ")); }))
      << told_.join(u("\n")).toStdString();
  ASSERT_TRUE(std::any_of(told_.begin(), told_.end(), [](const QString& t) { return t.contains(u("数据变动 的行 收费")); }))
      << told_.join(u("\n")).toStdString();
  expectEveryKilledStartFinishedByTheNext();
}

// The program killed while its first notice is on the screen, before anyone read it.
TEST_F(StartToldTest, AStartKilledAtItsFirstNoticeLeavesItToTheNext) {
  const QString folder = runFolder(u("killed at the box"));
  Child killed(kStartTelling, {folder, u("1"), u("die at the box")});
  EXPECT_EQ(killed.Wait("the start killed at its first notice"), -1);
  EXPECT_TRUE(toldIn(folder, u("1")).isEmpty());
  Child next(kStartTelling, {folder, u("2")});
  EXPECT_EQ(next.Wait("the next start"), 0);
  expectToldOnce(folder, {}, toldIn(folder, u("2")));
  EXPECT_EQ(toldIn(folder, u("2")), told_);
}

// Two seats start at the same moment: one mends the file, the other waits for it. The file is
// what one start leaves, what was changed is told between them, and a third start tells nothing.
TEST_F(StartToldTest, TwoSeatsStartingAtOnceMendTheFileOnceAndTellIt) {
  const QString folder = runFolder(u("two seats"));
  Child first(kStartTelling, {folder, u("1"), QString(), u("wait")}), second(kStartTelling, {folder, u("2"), QString(), u("wait")});
  ASSERT_TRUE(first.Started() && second.Started());
  first.Say("g");
  second.Say("g");
  EXPECT_EQ(first.Wait("the first seat's start"), 0);
  EXPECT_EQ(second.Wait("the second seat's start"), 0);
  const QStringList one = toldIn(folder, u("1")), two = toldIn(folder, u("2"));
  const QSet<QString> all(told_.begin(), told_.end());
  EXPECT_EQ(QSet<QString>(one.begin(), one.end()).unite(QSet<QString>(two.begin(), two.end())), all);
  EXPECT_EQ(fileState(QDir(folder).filePath(u("kelo.db"))), state_);
  Child third(kStartTelling, {folder, u("3")});
  EXPECT_EQ(third.Wait("a later start"), 0);
  EXPECT_TRUE(toldIn(folder, u("3")).isEmpty()) << toldIn(folder, u("3")).join(u("\n")).toStdString();
}

// What a start does once and finds no more at the next start: the databases of a new data folder
// created, a restore cut short, a journal beside a missing local database set aside, the main
// database taken out of the log mode another tool left it in, a local or chart database that cannot
// be used rebuilt. Each is told in the notices naming it (`told`, one fragment a notice), and
// `make` leaves its cause in a data folder whose databases a start made (none: a new folder).
struct OnceCase {
  const char* found;
  QStringList told;
  bool newFolder;
  std::function<void(const QString& folder)> make;
};

std::vector<OnceCase> onceCases() {
  const auto writeFile = [](const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  const QByteArray junk = QByteArray("这不是数据库文件。").repeated(200);
  return {
      {"a new data folder", {u("中建立新的数据库：kelo.db、tongyong.db、data/data.db。")}, true, [](const QString&) {}},
      {"a restore cut short", {u("上次的数据恢复没有完成")}, false,
       [=](const QString& folder) {
         writeFile(QDir(folder).filePath(u(".kelo.db.restoring-Ab12Cd")), u("chosen=%1\n").arg(QDir(folder).filePath(u("备份.db"))).toUtf8());
       }},
      {"a journal beside a missing local database",
       {u("上次没有写完的日志文件 tongyong.db-journal"), u("中建立新的数据库：tongyong.db。")}, false,
       [=](const QString& folder) {
         ASSERT_TRUE(QFile::remove(QDir(folder).filePath(u("tongyong.db"))));
         writeFile(QDir(folder).filePath(u("tongyong.db-journal")), junk);
       }},
      {"the main database in log mode", {u("原来是预写日志（WAL）方式")}, false,
       [](const QString& folder) { runAsTool(QDir(folder).filePath(u("kelo.db")), u("PRAGMA journal_mode=WAL")); }},
      {"a local database that cannot be used", {u("系统已按初始设置重新建立。提醒天数")}, false,
       [=](const QString& folder) { writeFile(QDir(folder).filePath(u("tongyong.db")), junk); }},
      {"a chart database that cannot be used", {u("系统已按初始设置重新建立。图形的数据")}, false,
       [=](const QString& folder) { writeFile(QDir(folder).filePath(u("data/data.db")), junk); }},
  };
}

// The folder of `c`, made in `folder` (the current data folder).
void makeOnceCase(const OnceCase& c, const QString& folder) {
  if (!c.newFolder) {
    const TDm1::StartCheck made = TDm1::PrepareDatabases();
    ASSERT_TRUE(made.problem.isEmpty()) << made.problem.toStdString();
    // Its own notices (the databases created) taken as read.
    UntoldNoticesShown(QDir(folder).filePath(u("kelo.db")), made.untoldRows);
    LeaveSeats();
  }
  ASSERT_NO_FATAL_FAILURE(c.make(folder));
}

// Every file of `from` (hidden ones too, and those of its folders) into `to`.
void copyFolder(const QString& from, const QString& to) {
  ASSERT_TRUE(QDir().mkpath(to));
  for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString target = QDir(to).filePath(fi.fileName());
    if (fi.isDir())
      copyFolder(fi.absoluteFilePath(), target);
    else
      ASSERT_TRUE(QFile::copy(fi.absoluteFilePath(), target)) << fi.absoluteFilePath().toStdString();
  }
}

// Whether what was told, over one or more starts, is `c`'s notices, each once.
void expectToldOnce(const OnceCase& c, const QStringList& told) {
  EXPECT_EQ(told.size(), c.told.size()) << told.join(u("\n")).toStdString();
  for (const QString& fragment : c.told)
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [&](const QString& t) { return t.contains(fragment); }), 1)
        << fragment.toStdString() << " in:\n" << told.join(u("\n")).toStdString();
}

// The start killed as the first notice comes up, before anyone read it, leaves it to the next
// start, which tells it once; a later start tells nothing more.
TEST(StartOnceToldTest, AStartKilledBeforeTellingWhatItDidOnceLeavesItToTheNext) {
  for (const OnceCase& c : onceCases()) {
    SCOPED_TRACE(c.found);
    WorkFolder work;
    const QString folder = work.path();
    ASSERT_NO_FATAL_FAILURE(makeOnceCase(c, folder));
    Child killed(kStartTelling, {folder, u("1"), u("die at the box")});
    EXPECT_EQ(killed.Wait("the start killed at its first notice"), -1) << "the start told nothing";
    EXPECT_TRUE(toldIn(folder, u("1")).isEmpty());
    Child next(kStartTelling, {folder, u("2")});
    EXPECT_EQ(next.Wait("the next start"), 0);
    expectToldOnce(c, toldIn(folder, u("2")));
    Child later(kStartTelling, {folder, u("3")});
    EXPECT_EQ(later.Wait("a later start"), 0);
    EXPECT_TRUE(toldIn(folder, u("3")).isEmpty()) << toldIn(folder, u("3")).join(u("\n")).toStdString();
    LeaveSeats();
  }
}

// The start killed right after each of its writes: after the deed and before its notice was kept,
// while it was kept, once it was, and after it was shown. Over the killed start and the next the
// administrator reads what was done once, each notice once (again only where the killed start had
// shown it and was killed before it could forget it); a later start tells nothing.
TEST(StartOnceToldTest, AStartKilledBetweenWhatItDidOnceAndItsNoticeLeavesItToTheNext) {
  for (const OnceCase& c : onceCases()) {
    SCOPED_TRACE(c.found);
    QTemporaryDir runs;
    const QString made = QDir(runs.path()).filePath(u("made"));
    {
      WorkFolder work;
      ASSERT_NO_FATAL_FAILURE(makeOnceCase(c, work.path()));
      ASSERT_NO_FATAL_FAILURE(copyFolder(work.path(), made));
    }
    const auto runFolder = [&](const QString& name) {
      const QString folder = QDir(runs.path()).filePath(name);
      copyFolder(made, folder);
      return folder;
    };
    const QString whole = runFolder(u("whole"));
    const int writes = childWrites(kStartTelling, {whole, u("1")});
    expectToldOnce(c, toldIn(whole, u("1")));
    const auto folderOf = [&](int run) { return QDir(runs.path()).filePath(u("run-%1").arg(run)); };
    const KillCounts counts = KillAtWrites(
        kStartTelling, 2, 73, writes, [&](int run) { return QStringList{runFolder(u("run-%1").arg(run)), u("1")}; },
        [&](int run) {
          // The notices kept (or already shown) once the start's keeping of them landed.
          if (!toldIn(folderOf(run), u("1")).isEmpty()) return KillOutcome::After;
          const QString main = QDir(folderOf(run)).filePath(u("kelo.db"));
          if (QFileInfo(main + u("-journal")).size() > 0) return KillOutcome::Before;
          sqlite3* db = nullptr;
          bool kept = false;
          if (sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "select count(*) from 待告知", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
              kept = sqlite3_column_int(st, 0) >= int(c.told.size());
            sqlite3_finalize(st);
          }
          sqlite3_close(db);
          return kept ? KillOutcome::After : KillOutcome::Before;
        },
        [&](int run) { return QStringList{folderOf(run), u("2")}; },
        [&](int run) {
          SCOPED_TRACE(testing::Message() << "run " << run);
          // Killed once it showed them, before it could forget them: the next start tells them again.
          const QStringList shown = toldIn(folderOf(run), u("1")), next = toldIn(folderOf(run), u("2"));
          if (shown.isEmpty()) {
            expectToldOnce(c, next);
          } else {
            EXPECT_EQ(QSet<QString>(next.begin(), next.end()).size(), next.size()) << next.join(u("\n")).toStdString();
            for (const QString& fragment : c.told)
              EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return t.contains(fragment); }) ||
                          std::any_of(next.begin(), next.end(), [&](const QString& t) { return t.contains(fragment); }))
                  << fragment.toStdString();
          }
          Child later(kStartTelling, {folderOf(run), u("3")});
          EXPECT_EQ(later.Wait("a later start"), 0);
          EXPECT_TRUE(toldIn(folderOf(run), u("3")).isEmpty()) << toldIn(folderOf(run), u("3")).join(u("\n")).toStdString();
        });
    // Kills landed before its notices were kept (after the deed, as the first write follows it).
    EXPECT_GE(counts.before, 1);
    EXPECT_GE(counts.killedMidWork, 1);
  }
}

// The same file made unusable twice: emptied, rebuilt by a start killed as its notice came up
// (kept, not read), emptied again and rebuilt by the next start. Two mends in the same words:
// the next start tells both, a later one nothing.
TEST(StartOnceToldTest, EachRebuildOfAFileIsToldThoughItsWordsAreTheSame) {
  const struct {
    const char* file;
    const char* told;
  } files[] = {{"tongyong.db", "本地数据库"}, {"data/data.db", "图形数据库"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    WorkFolder work;
    const QString folder = work.path();
    ASSERT_NO_FATAL_FAILURE(makeOnceCase({"databases made", {}, false, [](const QString&) {}}, folder));
    const QString file = QDir(folder).filePath(u(f.file));
    const QString rebuilt = u(f.told) + u(" ") + QDir::toNativeSeparators(file) + u(" 不能使用（文件是空的（0 字节））");
    ASSERT_TRUE(QFile(file).resize(0));
    Child killed(kStartTelling, {folder, u("1"), u("die at the box")});
    EXPECT_EQ(killed.Wait("the start killed at its first notice"), -1) << "the start told nothing";
    ASSERT_GT(QFileInfo(file).size(), 0) << "not rebuilt";
    ASSERT_TRUE(QFile(file).resize(0));
    Child next(kStartTelling, {folder, u("2")});
    EXPECT_EQ(next.Wait("the next start"), 0);
    const QStringList told = toldIn(folder, u("2"));
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [&](const QString& t) { return t.startsWith(rebuilt); }), 2)
        << told.join(u("\n")).toStdString();
    EXPECT_EQ(told.size(), 2) << told.join(u("\n")).toStdString();
    Child later(kStartTelling, {folder, u("3")});
    EXPECT_EQ(later.Wait("a later start"), 0);
    EXPECT_TRUE(toldIn(folder, u("3")).isEmpty()) << toldIn(folder, u("3")).join(u("\n")).toStdString();
    LeaveSeats();
  }
}

// On a folder that shows a file made anew as the file it replaced (one inode number, no birth
// time: as a disk that gives the new file the inode the old one left, on a network folder that
// shows no birth times), an empty local database is made anew. The start stopped right after
// the new file is in place, before its notice was kept, leaves the notice to the next start,
// which tells it once.
TEST(StartOnceToldTest, AFileMadeAnewInTheInodeItHadIsToldAfterAKill) {
  QTemporaryDir runs;
  const QString made = QDir(runs.path()).filePath(u("made"));
  {
    WorkFolder work;
    ASSERT_NO_FATAL_FAILURE(makeOnceCase({"databases made", {}, false, [](const QString&) {}}, work.path()));
    ASSERT_TRUE(QFile(QDir(work.path()).filePath(u("tongyong.db"))).resize(0));
    ASSERT_NO_FATAL_FAILURE(copyFolder(work.path(), made));
  }
  const auto runFolder = [&](const QString& name) {
    const QString folder = QDir(runs.path()).filePath(name);
    copyFolder(made, folder);
    return folder;
  };
  const auto args = [](const QString& folder, const char* tag) {
    return QStringList{folder, u(tag), QString(), QString(), u("one inode")};
  };
  const int writes = childWrites(kStartTelling, args(runFolder(u("whole")), "1"));
  ASSERT_GT(writes, 1);
  // The first write after the new file is in place (once there, it stays): found by halves.
  int stops = 0;
  const auto stoppedAt = [&](int write) {
    const QString folder = runFolder(u("stop-%1").arg(++stops));
    const QString file = QDir(folder).filePath(u("tongyong.db"));
    Child::Options options;
    options.stopAfterWrite = write;
    Child start(kStartTelling, args(folder, "1"), options);
    EXPECT_TRUE(start.Stopped("the start at its write"));
    start.Kill();
    start.Wait("the start killed at its write");
    return std::make_pair(folder, QFileInfo(file).size() > 0);
  };
  int low = 1, high = writes;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (stoppedAt(mid).second) high = mid;
    else low = mid + 1;
  }
  const auto [folder, madeAnew] = stoppedAt(low);
  ASSERT_TRUE(madeAnew) << "the local database was not made anew before the start's last write";
  EXPECT_TRUE(toldIn(folder, u("1")).isEmpty());
  EXPECT_TRUE(UntoldNotices(QDir(folder).filePath(u("kelo.db"))).isEmpty()) << "the notice was kept before the stop";
  Child next(kStartTelling, args(folder, "2"));
  EXPECT_EQ(next.Wait("the next start"), 0);
  const QStringList told = toldIn(folder, u("2"));
  ASSERT_EQ(told.size(), 1) << told.join(u("\n")).toStdString();
  EXPECT_TRUE(told.first().contains(u("不能使用（文件是空的（0 字节）），系统已按初始设置重新建立。提醒天数"))) << told.first().toStdString();
  Child later(kStartTelling, args(folder, "3"));
  EXPECT_EQ(later.Wait("a later start"), 0);
  EXPECT_TRUE(toldIn(folder, u("3")).isEmpty()) << toldIn(folder, u("3")).join(u("\n")).toStdString();
}

// Whether a note a start left beside the main database of `folder` writes down a notice holding
// `fragment` (each line: the notice's text in base64, then its proof).
bool notedIn(const QString& folder, const QString& fragment) {
  for (const QFileInfo& note : QDir(folder).entryInfoList({u(".kelo.db.told-*")}, QDir::Files | QDir::Hidden)) {
    QFile f(note.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : f.readAll().split('\n'))
      if (QString::fromUtf8(QByteArray::fromBase64(line.split('\t').value(0))).contains(fragment)) return true;
  }
  return false;
}

// A start killed once it wrote down that it makes a local database anew, as it puts the file it
// made in place; the administrator then puts a file of his own under the name (a backup copied
// there). The next start takes that file for what it is, not for the one the killed start made:
// it tells no creation or rebuilding of it and keeps it as it is; a later start tells nothing.
TEST(StartOnceToldTest, AFileAnotherHandPutUnderTheNameIsNotTakenForTheOneAKilledStartMade) {
  const struct {
    const char* found;
    const char* told;  // the notice the killed start wrote down
    std::function<void(const QString& file)> make;
  } cases[] = {
      {"a missing local database", "中建立新的数据库：tongyong.db。", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }},
      {"an empty local database", "不能使用（文件是空的（0 字节）），系统已按初始设置重新建立。",
       [](const QString& file) { ASSERT_TRUE(QFile(file).resize(0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.found);
    QTemporaryDir runs;
    const QString made = QDir(runs.path()).filePath(u("made"));
    const QString backup = QDir(runs.path()).filePath(u("备份.db"));
    {
      WorkFolder work;
      ASSERT_NO_FATAL_FAILURE(makeOnceCase({"databases made", {}, false, [](const QString&) {}}, work.path()));
      const QString file = QDir(work.path()).filePath(u("tongyong.db"));
      ASSERT_TRUE(QFile::copy(file, backup));
      ASSERT_NO_FATAL_FAILURE(c.make(file));
      ASSERT_NO_FATAL_FAILURE(copyFolder(work.path(), made));
    }
    // The start killed as it puts the new file in place: the notice is written down by then.
    const QString folder = QDir(runs.path()).filePath(u("killed"));
    ASSERT_NO_FATAL_FAILURE(copyFolder(made, folder));
    Child::Options killAt;
    killAt.environment = {{u("KILL_AT_RENAME_OF"), u(".tongyong.db.new-")}, {u("LD_PRELOAD"), PreloadFirst(KillAtRenamePreloadLibrary())}};
    {
      Child start(kStartTelling, {folder, u("1")}, killAt);
      EXPECT_EQ(start.Wait("the start killed as it put its new file in place"), -1);
      EXPECT_EQ(start.Signal(), SIGKILL);
    }
    const QString file = QDir(folder).filePath(u("tongyong.db"));
    ASSERT_TRUE(notedIn(folder, u(c.told))) << "the notice was not written down before the new file was in place";
    ASSERT_FALSE(QFileInfo::exists(file)) << "the file under the name before the stop";
    EXPECT_TRUE(toldIn(folder, u("1")).isEmpty());
    ASSERT_TRUE(QFile::copy(backup, file));
    const SqliteFileIdentity put = SqliteIdentityOf(file);
    ASSERT_TRUE(put.known);
    Child next(kStartTelling, {folder, u("2")});
    EXPECT_EQ(next.Wait("the next start"), 0);
    const QStringList told = toldIn(folder, u("2"));
    EXPECT_TRUE(told.filter(u("tongyong.db")).isEmpty()) << told.join(u("\n")).toStdString();
    const SqliteFileIdentity kept = SqliteIdentityOf(file);
    EXPECT_TRUE(kept.known && kept.device == put.device && kept.inode == put.inode) << "the file put there was replaced";
    Child later(kStartTelling, {folder, u("3")});
    EXPECT_EQ(later.Wait("a later start"), 0);
    EXPECT_TRUE(toldIn(folder, u("3")).isEmpty()) << toldIn(folder, u("3")).join(u("\n")).toStdString();
  }
}


class KilledCreationTest : public testing::TestWithParam<FolderKind> {};

// A first start on a new data folder killed while it made the main database, on each kind of
// folder: killed at the rename that puts its new file in place, then a backup copied under the
// name; killed once its file was in place (at the rename of the next file it made), then a backup
// copied over that file, as a copy over a file writes it (the file keeps its inode and birth
// time); or killed there and the folder left as it was (an image mounted again, as after the
// computer started anew: a FAT disk then gives its files other numbers); or killed there and the
// administrator's password then set by another tool (a row in the middle of the file, which keeps
// its size). The next start tells the main database made, "系统管理员目前没有口令", exactly for the
// file the killed start made as it made it, never for the backup or the file another tool wrote
// since, whose rows it keeps; the files it makes itself it tells; a later start tells nothing.
TEST_P(KilledCreationTest, TheNextStartTellsTheFileTheKilledStartMadeAndNoOther) {
  const FolderKind& kind = GetParam();
  QTemporaryDir runs;
  // A backup of another office: its own rows, made by a start of its own.
  const QString backup = QDir(runs.path()).filePath(u("备份.db"));
  {
    const QString office = QDir(runs.path()).filePath(u("office"));
    ASSERT_TRUE(QDir().mkpath(office));
    Child made(kStartTelling, {office, u("0")});
    ASSERT_EQ(made.Wait("the backup's office made"), 0);
    ASSERT_NO_FATAL_FAILURE(runAsTool(QDir(office).filePath(u("kelo.db")), u("insert into 客户资料 (客户代码, 客户名称) values ('B', '备份')")));
    ASSERT_TRUE(QFile::copy(QDir(office).filePath(u("kelo.db")), backup));
  }
  QFile backupFile(backup);
  ASSERT_TRUE(backupFile.open(QIODevice::ReadOnly));
  const QByteArray backupBytes = backupFile.readAll();
  const QString mainTold = u("系统管理员目前没有口令");
  enum class Then { BackupUnderTheName, BackupOverTheFile, FolderAsItWas, ChangedByAnotherTool };
  const struct {
    const char* what;
    const char* killedAt;  // the rename the first start is killed at (a part of the renamed file's name)
    Then then;
  } cases[] = {
      {"killed before its file was in place, a backup copied under the name", ".kelo.db.new-", Then::BackupUnderTheName},
      {"killed once its file was in place, a backup copied over it", ".tongyong.db.new-", Then::BackupOverTheFile},
      {"killed once its file was in place, the folder as it was", ".tongyong.db.new-", Then::FolderAsItWas},
      {"killed once its file was in place, the administrator's password then set by another tool", ".tongyong.db.new-",
       Then::ChangedByAnotherTool},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = QDir(runs.path()).filePath(u("data-%1").arg(int(c.then)));
    std::unique_ptr<MountedDisk> disk;
    if (kind.disk) {
      disk = std::make_unique<MountedDisk>(*kind.disk, folder);
      if (!disk->mounted()) GTEST_SKIP() << MountedDisk::Name(*kind.disk) << ": " << disk->why().toStdString();
    } else {
      ASSERT_TRUE(QDir().mkpath(folder));
    }
    const auto args = [&](const char* tag) { return QStringList{folder, u(tag), QString(), QString(), kind.oneInode ? u("one inode") : QString()}; };
    const QString file = QDir(folder).filePath(u("kelo.db"));
    Child::Options killAt;
    killAt.environment = {{u("KILL_AT_RENAME_OF"), u(c.killedAt)}, {u("LD_PRELOAD"), PreloadFirst(KillAtRenamePreloadLibrary())}};
    {
      Child killed(kStartTelling, args("1"), killAt);
      EXPECT_EQ(killed.Wait("the first start killed at its rename"), -1);
      EXPECT_EQ(killed.Signal(), SIGKILL);
    }
    ASSERT_TRUE(notedIn(folder, mainTold)) << "the creation was not written down before the kill";
    ASSERT_EQ(QFileInfo::exists(file), c.then != Then::BackupUnderTheName);
    ASSERT_FALSE(QFileInfo::exists(QDir(folder).filePath(u("tongyong.db"))));
    switch (c.then) {
      case Then::BackupUnderTheName: ASSERT_TRUE(QFile::copy(backup, file)); break;
      case Then::BackupOverTheFile: {
        QFile over(file);
        ASSERT_TRUE(over.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(over.write(backupBytes), backupBytes.size());
        break;
      }
      case Then::FolderAsItWas:
        if (disk && *kind.disk != MountedDisk::Memory) ASSERT_TRUE(disk->MountAgain());
        break;
      case Then::ChangedByAnotherTool: {
        // A row in the middle of the file: the file keeps its size.
        const qint64 size = QFileInfo(file).size();
        ASSERT_NO_FATAL_FAILURE(runAsTool(file, u("update 权限表 set 操作口令='tool' where 代码='001'")));
        ASSERT_EQ(QFileInfo(file).size(), size);
        break;
      }
    }
    Child next(kStartTelling, args("2"));
    EXPECT_EQ(next.Wait("the next start"), 0);
    const QStringList told = toldIn(folder, u("2"));
    const auto count = [&](const QString& fragment) {
      return std::count_if(told.begin(), told.end(), [&](const QString& t) { return t.contains(fragment); });
    };
    if (c.then == Then::FolderAsItWas) {
      EXPECT_EQ(count(mainTold), 1) << told.join(u("\n")).toStdString();
      EXPECT_EQ(count(u("中建立新的数据库：kelo.db、tongyong.db、data/data.db。")), 1) << told.join(u("\n")).toStdString();
      EXPECT_EQ(told.size(), 1) << told.join(u("\n")).toStdString();
    } else {
      EXPECT_EQ(count(mainTold), 0) << told.join(u("\n")).toStdString();
      EXPECT_EQ(count(u("kelo.db")), 0) << told.join(u("\n")).toStdString();
      EXPECT_EQ(count(u("中建立新的数据库：tongyong.db、data/data.db。")), 1) << told.join(u("\n")).toStdString();
      sqlite3* db = nullptr;
      QString kept;
      const char* sql = c.then == Then::ChangedByAnotherTool ? "select 操作口令 from 权限表 where 代码='001'" : "select 客户名称 from 客户资料";
      if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
          kept = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
      }
      sqlite3_close(db);
      EXPECT_EQ(kept, c.then == Then::ChangedByAnotherTool ? u("tool") : u("备份")) << "the file put or written there was not kept";
    }
    Child later(kStartTelling, args("3"));
    EXPECT_EQ(later.Wait("a later start"), 0);
    EXPECT_TRUE(toldIn(folder, u("3")).isEmpty()) << toldIn(folder, u("3")).join(u("\n")).toStdString();
    LeaveSeats();
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, KilledCreationTest, testing::ValuesIn(kFolderKinds),
                         [](const testing::TestParamInfo<FolderKind>& info) { return std::string(info.param.name); });

// Notes the last release's killed starts left (lines without a mark), each of a deed proved done
// (the file it names gone): every notice in them is told, once.
TEST(StartOnceToldTest, NotesOfTheLastReleaseAreToldEachOnce) {
  WorkFolder work;
  const QString folder = work.path();
  ASSERT_NO_FATAL_FAILURE(makeOnceCase({"databases made", {}, false, [](const QString&) {}}, folder));
  const auto line = [&](const QString& text, const char* gone) {
    const auto field = [](const QString& t) { return t.toUtf8().toBase64(); };
    return field(text) + '\t' + field(QDir(folder).filePath(u(gone))) + "\tid\t" + field(u("1:2:3.4")) + "\t\n";
  };
  const QStringList notices{u("本地数据库 tongyong.db 不能使用（文件已损坏），系统已按初始设置重新建立。"),
                            u("图形数据库 data.db 不能使用（文件已损坏），系统已按初始设置重新建立。")};
  for (const char* note : {".kelo.db.told-Ab12Cd", ".kelo.db.told-Ef34Gh"}) {
    QFile f(QDir(folder).filePath(u(note)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second note holds the first one's deed too, as two starts that wrote it down before one did it.
    f.write(line(notices[0], "旧-1.db") + (qstrcmp(note, ".kelo.db.told-Ef34Gh") == 0 ? line(notices[1], "旧-2.db") : QByteArray()));
  }
  Child start(kStartTelling, {folder, u("1")});
  EXPECT_EQ(start.Wait("the start"), 0);
  QStringList told = toldIn(folder, u("1"));
  std::sort(told.begin(), told.end());
  QStringList expected = notices;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(told, expected);
  Child later(kStartTelling, {folder, u("2")});
  EXPECT_EQ(later.Wait("a later start"), 0);
  EXPECT_TRUE(toldIn(folder, u("2")).isEmpty()) << toldIn(folder, u("2")).join(u("\n")).toStdString();
  LeaveSeats();
}

}  // namespace
