// A start after a crash and beside a busy seat. A program killed in the middle of a write
// (bill generation, a payment, an estate's rename cascade, a settings save) leaves its journal
// beside the file: the next start lets SQLite roll it back and goes on with the data as they
// were before the interrupted write, settings kept. A file another seat keeps locked is waited
// for with a window (取消 ends the start) and is never called damaged nor renamed. A truly
// damaged local or chart database is set aside together with its journal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include <dlfcn.h>
#include <malloc.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli_fast.h"
#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/datafolder.h"
#include "platform/exception.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/loginstate.h"
#include "shell/mainform.h"
#include "shell/maintenance.h"
#include "shell/seats.h"
#include "shell/startwait.h"
#include "tests/app/program_start.h"
#include "tests/support/child_process.h"
#include "tests/support/db_values.h"
#include "tests/support/login_answer.h"
#include "tests/support/made_once.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/progress_watch.h"
#include "tests/support/preloads.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/small_disk.h"
#include "tests/support/work_folder.h"
#include "tests/support/plain_writer.h"
#include "tests/support/seats.h"
#include "tests/support/sqlite_watch.h"
#include "tests/support/tool_run.h"

namespace {

// Every row of every table of a database file, in rowid order: the whole state to compare.
QString dump(const QString& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return u("<cannot open>");
  }
  QStringList tables;
  sqlite3_stmt* st = nullptr;
  // The counts of changed rows (数据变动) grow with every write, one put back included; the notices
  // a start keeps until they are shown (待告知) are what it tells, which each test reads itself.
  sqlite3_prepare_v2(db, "select name from sqlite_master where type='table' and name not in ('数据变动', '待告知') order by name", -1,
                     &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  // Gathered as the bytes SQLite gives and made a text once (a text a cell made a whole case's
  // dumps the longest part of its time).
  QByteArray out;
  for (const QString& table : tables) {
    out += "[" + table.toUtf8() + "]\n";
    const QByteArray sql = (u("select * from \"") + table + u("\" order by rowid")).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) continue;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        if (t) out.append(t, sqlite3_column_bytes(st, i));
        else out += "∅";
        out += '|';
      }
      out += '\n';
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return QString::fromUtf8(out);
}

// Through `layer` (SqliteOwnVfs: as the program writes), else as another program writes.
void execIn(const QString& file, const QString& sql, const char* layer = nullptr) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, layer), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The process dies the moment SQLite first writes into a database file: once the journal
// holds what the file had and is synced (a commit, or a large write spilling its pages), so
// the journal is hot. Every connection opened afterwards goes through this.
sqlite3_vfs* realVfs = nullptr;
sqlite3_io_methods dyingMethods;
int (*realWrite)(sqlite3_file*, const void*, int, sqlite3_int64) = nullptr;
int writesBeforeDying = 0;  // writes into a database file let through before the process dies
int dyingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (writesBeforeDying-- > 0) return realWrite(file, data, amount, offset);
  ::kill(::getpid(), SIGKILL);
  return SQLITE_IOERR_WRITE;
}
int dyingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = realVfs->xOpen(realVfs, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
    dyingMethods = *file->pMethods;
    realWrite = file->pMethods->xWrite;
    dyingMethods.xWrite = dyingWrite;
    file->pMethods = &dyingMethods;
  }
  return rc;
}
void dieAtTheFirstWriteIntoADatabase() {
  realVfs = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs dying = *realVfs;
  dying.zName = "dying";
  dying.xOpen = dyingOpen;
  sqlite3_vfs_register(&dying, 1);
}

// A program that dies at its `writes`+1-th write into a database file (args: the file, its
// statements, "own" for the program's layer (SqliteOwnVfs) or empty for another program's, the
// writes let through, its cache in pages (0: SQLite's)). Its exit code: 0 when its statements ran
// before it died, 3 when it could not open the file, 4 when a statement failed.
const ChildWork kDyingWriter("dying writer", [](const QStringList& args) {
  dieAtTheFirstWriteIntoADatabase();
  writesBeforeDying = args.value(3).toInt();
  sqlite3* db = nullptr;
  const char* layer = args.value(2) == QLatin1String("own") ? SqliteOwnVfs() : nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, layer) != SQLITE_OK) _exit(3);
  if (const int cache = args.value(4).toInt())
    sqlite3_exec(db, ("PRAGMA cache_size=" + std::to_string(cache)).c_str(), nullptr, nullptr, nullptr);
  _exit(sqlite3_exec(db, args.value(1).toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
});

// Runs `sql` on `file` in a program that dies at its `writes`+1-th write into a database file,
// through `layer` (SqliteOwnVfs: the program's; null: another program's): the child's exit code,
// -1 when it died.
int runDyingWriter(const QString& file, const QByteArray& sql, const char* layer, int writes = 0, int cache = 0) {
  return runChild(kDyingWriter,
                  {file, QString::fromUtf8(sql), QLatin1String(layer ? "own" : ""), QString::number(writes), QString::number(cache)}, -1);
}

// A database file left by a killed writer: the journal beside it holds what the file had.
bool hotJournalBeside(const QString& file) { return QFileInfo(file + u("-journal")).size() > 0; }

// What a read-only connection meets on the file: SQLite's result of reading its schema.
int readOnlyRead(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_extended_result_codes(db, 1);
  const int rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

// Houses of two estates that share their codes, an item with every house's standard.
void writeOffice(const QString& mainFile, int housesPerEstate) {
  QString sql = u("begin;");
  for (const char* estate : {"0001", "0002"}) {
    sql += u("insert or ignore into 小区资料 (小区代码, 小区名称) values ('%1', '小区%1');").arg(u(estate));
    for (int h = 0; h < housesPerEstate; ++h) {
      const QString code = u("H%1").arg(h, 4, 10, QChar(u'0'));
      sql += u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) values "
               "('%1', '小区%1', '01', '一栋', '%2', '业主%2');")
                 .arg(u(estate), code);
      sql += u("insert into 房屋收费项目 (小区代码, 小区名称, 房屋代码, 收费名称, 单价, 计算公式, 预付金额, 金额) values "
               "('%1', '小区%1', '%2', '物业费', 1.5, '单价*数量', 80, 120);")
                 .arg(u(estate), code);
    }
  }
  sql += u("insert into 收费项目 (收费名称, 计算公式) values ('物业费', '单价*数量'); commit;");
  execIn(mainFile, sql);
}

QVector<BillHouse> housesOf(TADOConnection* db) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select * from 房屋资料 order by 小区代码, 房屋代码"));
  q.Open();
  QVector<BillHouse> houses;
  for (q.First(); !q.Eof(); q.Next())
    houses.push_back({q.FieldByName(u("房屋代码"))->AsString(), q.FieldByName(u("小区代码"))->AsString(),
                      q.FieldByName(u("小区名称"))->AsString(), q.FieldByName(u("楼宇代码"))->AsString(),
                      q.FieldByName(u("楼宇名称"))->AsString(), QString(), q.FieldByName(u("业主名称"))->AsString(), QString()});
  return houses;
}

void generateYear(TADOConnection* db, int year) {
  GenerateBills(db, housesOf(db), u("物业费"), BillMonthsBetween(year, 1, year, 12), u("收款员"), 45000);
}

// A seat that starts the program's databases once its parent says go: its exit code 0 when it
// started, 1 when it was refused or cancelled (its problem on standard error).
const ChildWork kStartingSeat("starting seat", [](const QStringList&) {
  if (HearFromParent(1).isEmpty()) _exit(3);
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  if (!check.problem.isEmpty()) std::cerr << check.problem.toStdString() << std::endl;
  if (!check.problem.isEmpty() || check.cancelled) _exit(1);
});

// `count` seats (programs of their own) start the program's databases at the same moment; each
// one's exit status (0 started, 1 refused or cancelled, its problem on standard error), -1 for a
// seat that did not end by itself.
std::vector<int> StartSeatsAtOnce(int count) {
  std::vector<std::unique_ptr<Child>> seats;
  for (int i = 0; i < count; ++i) seats.push_back(std::make_unique<Child>(kStartingSeat));
  bool started = true;
  for (auto& seat : seats) started = seat->Started() && started;
  // All seats go at once, each held until then at the start of its work.
  for (auto& seat : seats) seat->Say("g");
  std::vector<int> statuses;
  for (auto& seat : seats) {
    const int status = seat->Wait("the end of its start");
    statuses.push_back(started ? status : -1);
  }
  return statuses;
}

class StartAfterCrashTest : public ::testing::Test {
 protected:
  // Every case starts on the same office, just started: two estates' houses and a year of bills
  // (so that a payment has something to pay). The first process of the run that needs it makes
  // it and keeps its three database files aside (MadeOnceARun); every case starts on copies of
  // them (files of their own, as a made office's are), since making it is most of a short case's
  // time. The process that made it goes on with its files as made.
  void SetUp() override {
    work_ = std::make_unique<WorkFolder>();
    static QString kept;
    const QDir data(DataFolder());
    if (kept.isEmpty()) {
      kept = MadeOnceARun("start-after-crash-office", "two estates of 150 houses each, the bills of 2024", [&](const QString& aside) {
        const TDm1::StartCheck first = TDm1::PrepareDatabases();
        ASSERT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
        writeOffice(file("kelo.db"), 150);
        {
          TDm1 dm;
          dm.ADO_system->Open();
          generateYear(dm.ADO_system, 2024);
        }
        for (const QString& db : TDm1::ProgramDatabaseFiles()) {
          const QString copy = QDir(aside).filePath(data.relativeFilePath(db));
          ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
          ASSERT_TRUE(QFile::copy(db, copy)) << db.toStdString();
        }
      });
      ASSERT_FALSE(kept.isEmpty());
    }
    for (const QString& db : TDm1::ProgramDatabaseFiles()) {
      if (QFileInfo::exists(db)) continue;  // made here just now
      ASSERT_TRUE(QDir().mkpath(QFileInfo(db).path()));
      ASSERT_TRUE(QFile::copy(QDir(kept).filePath(data.relativeFilePath(db)), db)) << db.toStdString();
    }
    const TDm1::StartCheck start = TDm1::PrepareDatabases();
    ASSERT_TRUE(start.problem.isEmpty()) << start.problem.toStdString();
  }
  void TearDown() override {
    LeaveSeats();
    work_.reset();
  }
  QString file(const char* name) const { return work_->file(u(name)); }
  // The three databases as they are now, kept aside; PutBackTheDatabases() puts them back (and
  // removes whatever a case left beside them), so that each case of a table starts alike.
  void KeepTheDatabases() {
    for (const QString& db : TDm1::ProgramDatabaseFiles()) {
      QFile::remove(db + u(".kept"));
      ASSERT_TRUE(QFile::copy(db, db + u(".kept")));
    }
  }
  void PutBackTheDatabases() {
    for (const QString& db : TDm1::ProgramDatabaseFiles()) {
      const QFileInfo fi(db);
      for (const QString& left :
           fi.absoluteDir().entryList({fi.fileName() + u("*"), fi.completeBaseName() + u("-日志前-*")}, QDir::Files))
        if (left != fi.fileName() + u(".kept")) QFile::remove(fi.absoluteDir().filePath(left));
      ASSERT_TRUE(QFile::copy(db + u(".kept"), db));
    }
  }

  // The kills at every write of a tool's or a start's log mode, for the database file `name`.
  void toolKilledAtAnyStepOfItsLogMode(const char* name);
  void startKilledAtAnyStepOfSettingBackFromLogMode(const char* name);
  void startWaitingOnAToolInLogModeThatIsKilled(bool atTheSwitch);

  std::unique_ptr<WorkFolder> work_;
};

// The works of a killed seat, by name, on its data module; `arg` is what the work names (a year,
// a statement, a file).
void seatWork(const QString& work, const QString& arg, TDm1& dm) {
  if (work == u("generate")) {
    generateYear(dm.ADO_system, arg.toInt());
  } else if (work == u("pay H0007")) {
    TADOQuery q;
    q.SetConnection(dm.ADO_system);
    q.SQL.Add(u("select * from 收费明细表 where 房屋代码='H0007' order by 小区代码, 开始日期"));
    q.Open();
    QList<QByteArray> rows;
    for (q.First(); !q.Eof(); q.Next()) rows << q.GetBookmark();
    QuickPayRows(dm.ADO_system, &q, rows, {u("现金"), QString(), true, u("收款员"), 45100});
  } else if (work == u("rename estate 0002")) {
    TADOQuery q;
    q.SetConnection(dm.ADO_system);
    q.SQL.Add(u("select * from 小区资料 where 小区代码='0002'"));
    q.Open();
    q.Edit();
    q.FieldByName(u("小区代码"))->SetAsString(u("0009"));
    PostWithRenameCascade(&q, u("操作人员"), EstateRenameStatements(u("0002"), u("0009"), u("小区0002")));
  } else if (work == u("save settings")) {
    TADOQuery* q = dm.q_tongyong;
    q->SQL.Add(u("select * from sysset"));
    q->Open();
    q->Edit();
    q->FieldByName(u("租赁提前提醒天数"))->SetAsInteger(45);
    q->FieldByName(u("dtwzyn"))->SetAsBoolean(true);
    q->Post();
  } else if (work == u("main")) {
    dm.ADO_system->Execute(arg);
  } else if (work == u("local")) {
    dm.db_local->Execute(arg);
  } else if (work == u("chart")) {
    TADOConnection chart;
    chart.ConnectionString = QString::fromLatin1(TDm1::kChartConnectionString);
    chart.Open();
    chart.Execute(arg);
  } else if (work == u("main, one transaction")) {
    dm.ADO_system->Execute(u("PRAGMA cache_size=2"));
    dm.ADO_system->BeginTrans();
    dm.ADO_system->Execute(arg);
    dm.ADO_system->CommitTrans();
  } else if (work == u("large change kept in memory")) {
    dm.ADO_system->Execute(u("PRAGMA cache_size=2"));
    dm.ADO_system->BeginTrans();
    for (int i = 0; i < 300; ++i)
      dm.ADO_system->Execute(u("insert into 客户资料 (客户代码, 客户名称) values (?, hex(randomblob(300)))"), {Variant(u("K%1").arg(i))});
    dm.ADO_system->Execute(u("update 收费明细表 set 月份=月份"));
    dm.ADO_system->CommitTrans();
  } else if (work == u("another program's spilled change")) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(TDm1::ProgramDatabaseFiles().first().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; update 收费明细表 set 月份=月份", nullptr, nullptr, nullptr);
  } else {
    ADD_FAILURE() << "no seat work " << work.toStdString();
  }
}

// The seat runs its work (args: the work, what it names) on its own data module as the program
// does (its seat announced) and dies when its write reaches a database file.
const ChildWork kKilledSeat("killed seat", [](const QStringList& args) {
  JoinSeats(TDm1::ProgramDatabaseFiles().first());
  dieAtTheFirstWriteIntoADatabase();
  TDm1 dm;
  dm.ADO_system->Open();
  dm.db_local->Open();
  seatWork(args.value(0), args.value(1), dm);
});

// A seat running `work` (seatWork) is killed when its write reaches a database file.
void runKilledSeat(const char* work, const QString& arg = QString()) {
  const int code = runChild(kKilledSeat, {u(work), arg}, -1);
  ASSERT_EQ(code, -1) << "the seat ended by itself";
}

}  // namespace

TEST_F(StartAfterCrashTest, AWriteKilledAtItsCommitIsRolledBackByTheNextStart) {
  struct Case {
    const char* name;
    const char* file;  // the database the write goes to
    const char* work;  // the seat's (seatWork)
    const char* arg;
  };
  const Case cases[] = {
      {"bill generation", "kelo.db", "generate", "2025"},
      {"payment", "kelo.db", "pay H0007", ""},
      {"estate rename cascade", "kelo.db", "rename estate 0002", ""},
      {"settings save", "tongyong.db", "save settings", ""},
  };
  // Settings of the office's own that a rebuilt local database would lose.
  execIn(file("tongyong.db"), u("update sysset set 租赁提前提醒天数=12, 投诉提前提醒天数=3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = file(c.file);
    const QString mainBefore = dump(file("kelo.db"));
    const QString localBefore = dump(file("tongyong.db"));
    runKilledSeat(c.work, u(c.arg));
    ASSERT_TRUE(hotJournalBeside(target)) << "the kill left no journal";
    // A connection that may not write cannot roll the journal back, so it cannot read.
    EXPECT_EQ(readOnlyRead(target), SQLITE_READONLY_ROLLBACK);

    // The next start: the seat's run was unclean, so the whole file is checked as well.
    ASSERT_TRUE(JoinSeats(TDm1::ProgramDatabaseFiles().first()).problem.isEmpty());
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_FALSE(check.cancelled);
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    EXPECT_TRUE(check.checkedWhole);
    EXPECT_FALSE(hotJournalBeside(target)) << QFileInfo(target + u("-journal")).size();
    EXPECT_TRUE(QDir(work_->path()).entryList({u("*损坏*")}, QDir::Files).isEmpty());
    EXPECT_EQ(dump(file("kelo.db")), mainBefore);
    EXPECT_EQ(dump(file("tongyong.db")), localBefore);
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty());
    LeaveSeats();
  }
}

// A power cut while the commit wrote the file's first page can leave that page torn (its first
// sector unwritten); the journal beside holds the page as it was, so SQLite's rollback makes
// the file whole again. Such a file is no damaged one.
TEST_F(StartAfterCrashTest, AFirstPageTornAtTheCommitIsRolledBackByTheNextStart) {
  struct Case {
    const char* file;
    const char* work;  // the seat's (seatWork)
    const char* sql;
  };
  const Case cases[] = {
      {"kelo.db", "main", "update 房屋资料 set 业主名称='新业主' where 房屋代码='H0003'"},
      {"tongyong.db", "local", "update sysset set 租赁提前提醒天数=45"},
  };
  execIn(file("tongyong.db"), u("update sysset set 租赁提前提醒天数=12"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString target = file(c.file);
    const QString before = dump(target);
    runKilledSeat(c.work, u(c.sql));
    ASSERT_TRUE(hotJournalBeside(target));
    {
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.write(QByteArray(512, '\0'));
    }
    ASSERT_TRUE(JoinSeats(TDm1::ProgramDatabaseFiles().first()).problem.isEmpty());
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    EXPECT_TRUE(QDir(work_->path()).entryList({u("*损坏*")}, QDir::Files).isEmpty());
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_EQ(dump(target), before);
    LeaveSeats();
  }
}

namespace {

// A seat generating the bills of 2026 (args: "seat" when it announces itself first, as the
// program does; "timed" for the run that times the work alone).
const ChildWork kGeneratingSeat("generating seat", [](const QStringList& args) {
  if (args.value(0) == u("seat")) JoinSeats(TDm1::ProgramDatabaseFiles().first());
  TDm1 dm;
  dm.ADO_system->Open();
  generateYear(dm.ADO_system, 2026);
  _exit(0);
});

}  // namespace

TEST_F(StartAfterCrashTest, AGenerationKilledAtAnyMomentLeavesTheFileAsBefore) {
  const QString before = dump(file("kelo.db"));
  const int duration = childDuration(kGeneratingSeat, {u("timed")});
  // The generation itself must not be kept: the file is put back after the timing run.
  execIn(file("kelo.db"), u("delete from 收费明细表 where 年度='2026'"));
  const QString base = dump(file("kelo.db"));
  EXPECT_EQ(base, before);
  int withJournal = 0;
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE(step);
    runChild(kGeneratingSeat, {u("seat")}, duration * step / 7);
    if (hotJournalBeside(file("kelo.db"))) ++withJournal;
    ASSERT_TRUE(JoinSeats(TDm1::ProgramDatabaseFiles().first()).problem.isEmpty());
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(SqliteIntegrityProblem(file("kelo.db")).isEmpty());
    // All of the generation or none of it.
    const QString after = dump(file("kelo.db"));
    if (after != base) {
      TDm1 dm;
      dm.ADO_system->Open();
      TADOQuery q;
      q.SetConnection(dm.ADO_system);
      q.SQL.Add(u("select count(*) as n from 收费明细表 where 年度='2026'"));
      q.Open();
      EXPECT_EQ(q.FieldByName(u("n"))->AsInteger(), 2 * 150 * 12);
      dm.ADO_system->Execute(u("delete from 收费明细表 where 年度='2026'"));
    }
    LeaveSeats();
  }
  std::cout << "generation killed " << 6 << " times, " << withJournal << " with a journal left\n";
}

TEST_F(StartAfterCrashTest, ATrulyDamagedLocalOrChartDatabaseIsSetAsideAndNoJournalReachesTheNewFile) {
  for (const char* name : {"tongyong.db", "data/data.db"}) {
    SCOPED_TRACE(name);
    const QString target = file(name);
    // Pages the killed write below does not touch (so its journal does not hold them).
    execIn(target, u("create table 旁表 (x); "
                     "insert into 旁表 (x) with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                     "select printf('第%05d行', i) from n"));
    // A journal that a killed writer left, then the file damaged beyond it.
    if (QString(u(name)) == u("tongyong.db"))
      runKilledSeat("local", u("update sysset set 租赁提前提醒天数=99"));
    else
      runKilledSeat("chart", u("delete from 旁表 where rowid = 1"));
    ASSERT_TRUE(hotJournalBeside(target));
    {
      // The header the journal mends, and the last page, which it does not hold.
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.write(QByteArray(200, 'x'));
      f.seek(f.size() - 1024);
      f.write(QByteArray(1024, 'x'));
    }
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    // The journal's proof names this very file: it is played (SQLite mends the header), and the
    // file, still damaged past it, is set aside and named.
    ASSERT_EQ(check.notices.size(), 1) << check.notices.join(u(" / ")).toStdString();
    EXPECT_TRUE(check.notices[0].contains(u("文件已损坏"))) << check.notices[0].toStdString();
    // The damaged file went aside (its journal kept beside it or set aside: nothing of it
    // reaches the new file); the new one is sound and has no journal.
    const QFileInfo fi(target);
    const QStringList kept = fi.absoluteDir().entryList({fi.completeBaseName() + u("-损坏-*")}, QDir::Files);
    EXPECT_EQ(kept.filter(QRegularExpression(u("\\.db$"))).size(), 1) << kept.join(u(" ")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + u("-journal")));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty());
    const TDm1::StartCheck next = TDm1::PrepareDatabases();
    EXPECT_TRUE(next.problem.isEmpty() && next.notices.isEmpty()) << next.notices.join(u(" / ")).toStdString();
  }
}

TEST_F(StartAfterCrashTest, AJunkChartDatabaseIsToldKeptAsideAndRebuilt) {
  const QString chart = file("data/data.db");
  QFile::remove(chart);
  {
    QFile f(chart);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("这不是数据库文件");
  }
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty());
  ASSERT_EQ(check.notices.size(), 1);
  EXPECT_TRUE(check.notices.first().startsWith(u("图形数据库"))) << check.notices.first().toStdString();
  EXPECT_TRUE(SqliteIntegrityProblem(chart).isEmpty());
  EXPECT_EQ(QDir(work_->path() + u("/data")).entryList({u("data-损坏-*")}, QDir::Files).size(), 1);
}

// ---------------------------------------------------------------------------------------
// Busy is not damaged

namespace {

// Another seat's long write: a connection of its own holding the file's write lock.
class LongWrite {
 public:
  explicit LongWrite(const QString& file) {
    sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE; create table 正在写入 (x);", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~LongWrite() { end(); }
  void end() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Watches for the start's wait window while the start runs: when it shows, `act` is called
// with it once; `seenAfter` is how long after the watch began it was first seen, and `seenSoon`
// whether that was within `soonMs` on an idle machine (counted as the machine's load went).
class WaitWindowWatch {
 public:
  // `saying`: the wait is seen only once the window says so (the start's window may already
  // stand for its checks on a slow machine).
  explicit WaitWindowWatch(std::function<void(QProgressDialog*)> act, QString saying = QString(), int soonMs = 3000)
      : act_(std::move(act)), saying_(std::move(saying)), soon_(soonMs) {
    started_.start();
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (seenAfter >= 0 || gaveUp) return;
      const bool soon = !soon_.Passed();
      QProgressDialog* shown = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == u("StartWait") && d->isVisible()) {
          shown = d;
          if (!d->labelText().contains(saying_)) continue;
          seenAfter = started_.elapsed();
          seenSoon = soon;
          text = d->labelText();
          QPushButton* cancel = d->findChild<QPushButton*>();
          cancelCaption = cancel ? cancel->text() : QString();
          act_(d);
          return;
        }
      // The window never said so: the case fails naming what it waited for, and the start's
      // wait is given up rather than left waiting for ever.
      if (bound_.Passed()) {
        gaveUp = true;
        ADD_FAILURE() << "no start window said \"" << saying_.toStdString() << "\" within " << WaitLasted(bound_) << "; "
                      << (shown ? "it said \"" + shown->labelText().toStdString() + "\"" : std::string("no window shown"));
        if (shown) shown->cancel();
      }
    });
    timer_.start();
  }
  qint64 seenAfter = -1;
  bool seenSoon = false;
  QString text, cancelCaption;
  bool gaveUp = false;
  static constexpr int kBoundMs = 120000;

 private:
  std::function<void(QProgressDialog*)> act_;
  QString saying_;
  QElapsedTimer started_;
  TestDeadline soon_, bound_{kBoundMs};
  QTimer timer_;
};

}  // namespace

TEST_F(StartAfterCrashTest, AStartBesideALongWriteWaitsWithAWindowAndNeverRenames) {
  struct Case {
    const char* file;
    bool cancel;  // the operator gives up instead of waiting
  };
  for (const Case c : {Case{"kelo.db", false}, Case{"kelo.db", true}, Case{"tongyong.db", false}, Case{"tongyong.db", true},
                       Case{"data/data.db", false}}) {
    SCOPED_TRACE(std::string(c.file) + (c.cancel ? " cancelled" : " waited"));
    const QString before = dump(file(c.file));
    auto write = std::make_unique<LongWrite>(file(c.file));
    WaitWindowWatch watch([&](QProgressDialog* window) {
      if (c.cancel) {
        if (QPushButton* b = window->findChild<QPushButton*>()) b->click();
      } else {
        write->end();
      }
    }, u("正在保存数据"));
    QElapsedTimer took;
    took.start();
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    write.reset();
    EXPECT_GE(watch.seenAfter, 400);
    EXPECT_TRUE(watch.seenSoon) << "the window came after " << watch.seenAfter << " ms";
    EXPECT_TRUE(watch.text.contains(u("另一台电脑（或窗口）正在保存数据"))) << watch.text.toStdString();
    EXPECT_EQ(watch.cancelCaption, u("取消"));
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    EXPECT_EQ(check.cancelled, c.cancel);
    EXPECT_TRUE(QDir(work_->path()).entryList({u("*损坏*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(work_->path() + u("/data")).entryList({u("*损坏*")}, QDir::Files).isEmpty());
    EXPECT_EQ(dump(file(c.file)), before);
  }
}

// Another seat's write so large that its changed pages went into the file before its commit:
// its journal beside the file is live (the seat holds it), not a stray one. The start waits
// for it with its window and never judges that journal, calls the file unusable or renames
// anything; the write ended (rolled back), the file is as before.
namespace {

// Another seat's large change (args: the file, the change) with a small cache, so that it spills
// into the file before its commit: it tells whether it did ('s', else 'f'), holds its
// transaction until told to end, then rolls it back.
const ChildWork kSpillingWriter("spilling writer", [](const QStringList& args) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  const bool spilled = sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_exec(db, args.value(1).toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  TellParent(spilled ? "s" : "f");
  HearFromParent(1);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
});

}  // namespace

TEST_F(StartAfterCrashTest, AStartBesideAWriteThatSpilledIntoTheFileWaitsAndJudgesNoJournal) {
  struct Case {
    const char* file;
    const char* change;
  };
  execIn(file("tongyong.db"), u("create table 旁表 (x); "
                                "insert into 旁表 (x) with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                "select printf('第%05d行', i) from n"));
  for (const Case c : {Case{"kelo.db", "update 收费明细表 set 月份=月份, 收款人='另一台电脑'"},
                       Case{"tongyong.db", "update 旁表 set x = x || '改'"}}) {
    SCOPED_TRACE(c.file);
    const QString target = file(c.file);
    const QString before = dump(target);
    // The writer is another process: locks SQLite takes belong to the process, and any
    // descriptor of the file this process closes would drop them.
    Child writer(kSpillingWriter, {target, u(c.change)});
    ASSERT_EQ(writer.Hear(1, "whether its change spilled"), QByteArray("s"));
    ASSERT_TRUE(hotJournalBeside(target));
    bool ended = false;
    auto endWrite = [&] {
      if (ended) return;
      ended = true;
      writer.Say("e");
      EXPECT_EQ(writer.Wait("the end of its rolled back write"), 0);
    };
    WaitWindowWatch watch([&](QProgressDialog*) { endWrite(); }, u("正在保存数据"));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    endWrite();
    EXPECT_GE(watch.seenAfter, 0) << "the start did not wait";
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_FALSE(check.cancelled);
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    const QFileInfo fi(target);
    EXPECT_TRUE(fi.absoluteDir().entryList({fi.fileName() + u("-journal-*"), u("*损坏*")}, QDir::Files).isEmpty());
    EXPECT_EQ(dump(target), before);
  }
}

namespace {

// Another seat starts its long write on `file` the moment this process opens it for the
// `nth` time (so between two reads of one start's check): `take` when given, else a LongWrite.
struct LockAtOpen {
  static inline sqlite3_vfs* plain = nullptr;
  static inline QString file;
  static inline int nth = 0, opens = 0;
  static inline std::unique_ptr<LongWrite> write;
  static inline std::function<void()> take;
  // SQLite keeps its file layers in a list linked through the layers themselves: the shim
  // leaves that list before it is used again, or a second copy would link the list into a
  // ring that every later registration walks forever.
  static inline sqlite3_vfs shim{};
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    const int rc = plain->xOpen(plain, name, f, flags, outFlags);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && name && QFileInfo(QString::fromUtf8(name)) == QFileInfo(file) &&
        ++opens == nth) {
      if (take) take();
      else write = std::make_unique<LongWrite>(file);
    }
    return rc;
  }
  LockAtOpen(const QString& target, int at, std::function<void()> taking = {}) {
    plain = sqlite3_vfs_find(nullptr);
    file = target;
    nth = at;
    take = std::move(taking);
    opens = 0;
    shim = *plain;
    shim.zName = "lockatopen";
    shim.xOpen = open;
    sqlite3_vfs_register(&shim, 1);
  }
  ~LockAtOpen() {
    write.reset();
    take = nullptr;
    sqlite3_vfs_unregister(&shim);
    sqlite3_vfs_register(plain, 1);
  }
};

}  // namespace

// The operator gives the wait up while the start reads what the local or chart database
// holds (after the file was found sound): the start ends, and the other seat's file stays
// where it is, under its name.
TEST_F(StartAfterCrashTest, AWaitGivenUpWhileTheOwnDatabasesSchemaIsReadEndsTheStartAndRenamesNothing) {
  for (const char* name : {"tongyong.db", "data/data.db"}) {
    SCOPED_TRACE(name);
    const QString target = file(name);
    const QString before = dump(target);
    TDm1::StartCheck check;
    {
      // The first opening is the file's check, the second the read of its tables.
      const LockAtOpen lock(target, 2);
      WaitWindowWatch watch(
          [](QProgressDialog* window) {
            if (QPushButton* b = window->findChild<QPushButton*>()) b->click();
          },
          u("另一台电脑（或窗口）正在保存数据"));
      check = TDm1::PrepareDatabases();
      EXPECT_GE(watch.seenAfter, 0) << "the start did not wait";
    }
    EXPECT_TRUE(check.cancelled);
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    const QFileInfo fi(target);
    EXPECT_TRUE(fi.absoluteDir().entryList({u("*损坏*")}, QDir::Files).isEmpty());
    EXPECT_EQ(dump(target), before);
  }
}

namespace {

// Calls `call` once, the `nth` time this process asks for the lock `level` of `file` (SQLite's
// reserved lock is the write lock, its shared lock begins each reading): as it asks, before the
// lock is taken (`once` kAsked), or once it holds it (kTaken). The work that asked goes on once
// `call` returns.
struct AtLock {
  enum When { kAsked, kTaken };
  static inline sqlite3_vfs* plain = nullptr;
  static inline QString file;
  static inline int wanted = 0;
  static inline int nth = 1, asked = 0;
  static inline When when = kAsked;
  static inline std::function<void()> call;
  static inline sqlite3_io_methods methods{};
  static inline int (*realLock)(sqlite3_file*, int) = nullptr;
  static inline sqlite3_vfs shim{};  // (left before it is used again, as LockAtOpen's)
  static void callOnce() {
    const std::function<void()> now = std::move(call);
    call = nullptr;
    now();
  }
  static int lock(sqlite3_file* f, int level) {
    const bool counted = level == wanted && call && ++asked >= nth;
    if (when == kAsked && counted) callOnce();
    const int rc = realLock(f, level);
    if (when == kTaken && rc == SQLITE_OK && counted) callOnce();
    return rc;
  }
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    const int rc = plain->xOpen(plain, name, f, flags, outFlags);
    if (rc == SQLITE_OK && f->pMethods && (flags & SQLITE_OPEN_MAIN_DB) && name && QFileInfo(QString::fromUtf8(name)) == QFileInfo(file)) {
      methods = *f->pMethods;
      realLock = f->pMethods->xLock;
      methods.xLock = lock;
      f->pMethods = &methods;
    }
    return rc;
  }
  AtLock(const QString& target, int level, When once, std::function<void()> calling, int at = 1) {
    plain = sqlite3_vfs_find(nullptr);
    file = target;
    wanted = level;
    nth = at;
    asked = 0;
    when = once;
    call = std::move(calling);
    shim = *plain;
    shim.zName = "atlock";
    shim.xOpen = open;
    sqlite3_vfs_register(&shim, 1);
  }
  ~AtLock() {
    call = nullptr;
    sqlite3_vfs_unregister(&shim);
    sqlite3_vfs_register(plain, 1);
  }
};


// Another seat's write transaction (args: the file): a process of its own holding the file's
// write lock as a commit holds it, so that no other seat reads meanwhile. It tells 'h' once it
// holds it ('f' when it could not take it), holds it until the parent says anything, then rolls
// it back.
const ChildWork kHeldWrite("held write", [](const QStringList& args) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  WaitForLocksAsTheLoadGoes(db, 30000);
  const bool held = sqlite3_exec(db, "BEGIN EXCLUSIVE; create table 正在写入 (x);", nullptr, nullptr, nullptr) == SQLITE_OK;
  TellParent(held ? "h" : "f");
  HearFromParent(1);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
});

// The reading of the main database (its shared lock asked), at a start on a sound file, at which
// the check of its own objects (and the upgrade) begins: the one before it is the check of the
// file itself.
constexpr int kOwnObjectsCheckRead = 2;

}  // namespace

// Another seat's transaction taken just as the start checks the main database's own objects,
// and held for twice as long as a statement waits: the start waits for it with its window and
// starts once it ended, with nothing to say. Where no window shows the wait (the check run
// alone), a seat holding the file beyond the whole-file work's bound is refused with the busy
// message, and the file is left as it was.
TEST_F(StartAfterCrashTest, TheCheckOfTheFilesOwnObjectsWaitsForAnotherSeatsWrite) {
  const QString mainFile = file("kelo.db");
  const QString before = dump(mainFile);
  std::unique_ptr<Child> seat;
  QElapsedTimer held;
  auto takeIt = [&] {
    seat = std::make_unique<Child>(kHeldWrite, QStringList{mainFile});
    EXPECT_EQ(seat->Hear(1, "that it holds the write lock"), QByteArray("h"));
    held.start();
  };
  {
    SCOPED_TRACE("the start, its window showing the wait");
    TDm1::StartCheck check;
    qint64 endedAfter = -1;
    {
      const AtLock lock(mainFile, SQLITE_LOCK_SHARED, AtLock::kAsked, takeIt, kOwnObjectsCheckRead);
      // The seat ends its transaction once the start has waited past a statement's wait twice
      // over with its window up (still waiting).
      QTimer ending;
      ending.setInterval(20);
      QObject::connect(&ending, &QTimer::timeout, [&] {
        if (!seat || endedAfter >= 0 || !held.isValid() || held.elapsed() < 2 * kSqliteStatementWaitMs) return;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QProgressDialog*>(w);
              d && d->objectName() == u("StartWait") && d->isVisible() && d->labelText().contains(u("正在保存数据"))) {
            endedAfter = held.elapsed();
            seat->Say("e");
            return;
          }
      });
      ending.start();
      WaitWindowWatch watch([](QProgressDialog*) {}, u("另一台电脑（或窗口）正在保存数据"));
      check = TDm1::PrepareDatabases();
      EXPECT_GE(watch.seenAfter, 0) << "the start did not show its wait";
    }
    ASSERT_TRUE(seat) << "the start did not read the main database " << kOwnObjectsCheckRead << " times";
    if (endedAfter < 0) seat->Say("e");
    EXPECT_GE(endedAfter, 2 * kSqliteStatementWaitMs) << "the start ended before the seat's transaction did";
    EXPECT_EQ(seat->Wait("the end of its rolled back write"), 0);
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_FALSE(check.cancelled);
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    EXPECT_EQ(dump(mainFile), before);
    seat.reset();
  }
  {
    SCOPED_TRACE("the check alone, without a window");
    takeIt();
    QElapsedTimer took;
    took.start();
    QStringList notices;
    const QString why = TDm1::UpgradeMainDatabase(mainFile, &notices);
    const qint64 ms = took.elapsed();
    seat->Say("e");
    EXPECT_EQ(seat->Wait("the end of its rolled back write"), 0);
    EXPECT_TRUE(why.contains(u("数据库正被其他工作站使用，请稍后再试"))) << why.toStdString();
    EXPECT_GE(ms, kSqliteWholeFileWaitMs);
    EXPECT_EQ(dump(mainFile), before);
  }
}

// A start on a sound office checks the main database, its own objects and what other programs
// added on one connection: SQLite opens (and parses the schema of) the file once, not once a check.
TEST_F(StartAfterCrashTest, AStartOnASoundOfficeOpensItsMainDatabaseOnceForAllItsChecks) {
  const QString mainFile = file("kelo.db");
  TDm1::StartCheck check;
  {
    const LockAtOpen counting(mainFile, std::numeric_limits<int>::max(), [] {});
    check = TDm1::PrepareDatabases();
  }
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_FALSE(check.cancelled);
  EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
  EXPECT_EQ(LockAtOpen::opens, 1);
}

namespace {

// A clerk's save at another seat (no args; the office of the data folder): once its parent says
// so, it adds a row in a transaction of its own through the program's connection. It tells 'w'
// the first time it meets another seat's lock, then 'c' once its row is committed or 'f' once
// it was refused, and leaves the mark "saved" beside the office with its outcome.
const ChildWork kSavingSeat("saving seat", [](const QStringList&) {
  WatchSqliteFiles();
  std::atomic<bool> met{false};
  OnLockWait([&met](const std::string& path) {
    if (QString::fromStdString(path).endsWith(u("kelo.db")) && !met.exchange(true)) TellParent("w");
  });
  TADOConnection db;
  db.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
  db.Open();
  if (HearFromParent(1).isEmpty()) _exit(3);
  QByteArray outcome = "c";
  try {
    db.BeginTrans();
    db.Execute(u("insert into 客户资料 (客户代码, 客户名称) values ('K-另一台', '存盘的客户')"));
    db.CommitTrans();
  } catch (const Exception& e) {
    std::cerr << "the save was refused: " << e.message().toStdString() << std::endl;
    outcome = "f";
  }
  OnLockWait({});
  LeaveMark(DataFolder(), u("saved"));
  TellParent(outcome);
});

}  // namespace

// A clerk saves at another seat while this seat holds the main database's write lock past the
// save's own wait for a lock (a write's, kSqliteWriteWaitMs: the save's first write). Held by a start (here
// bringing the values into their forms after another tool changed the file's schema, which a
// start slowed by a large office or a busy computer holds for long), the save waits for the start
// to end and is committed; held as long by work that is no start, the save is refused as ever.
TEST_F(StartAfterCrashTest, ASaveAtAnotherSeatWaitsForAStartHoldingTheFileAndNotForOtherWork) {
  const QString mainFile = file("kelo.db");
  struct Case {
    const char* what;
    bool start;        // the write lock is held by a start, else by a plain write
    QByteArray saved;  // the save's outcome: 'c' committed, 'f' refused
  };
  const Case cases[] = {{"held by a start", true, "c"}, {"held by a plain write", false, "f"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(work_->file(u("saved")));
    execIn(mainFile, u("create table if not exists 另一工具的表 (x)"));
    execIn(mainFile, u("delete from 客户资料 where 客户代码='K-另一台'"));
    Child seat(kSavingSeat);
    ASSERT_TRUE(seat.Started());
    bool held = false;
    bool doneWhileHeld = false;
    // Once the lock is taken the save goes; it is held until the save met it and then past the
    // save's own wait, or until the save ended. That wait is of real time (the seat's clock), begun
    // before the seat told it met the lock: it is over once as much went by since. What the seat
    // does after it (giving up, leaving its mark) is counted as the machine's load goes.
    const AtLock hold(mainFile, SQLITE_LOCK_RESERVED, AtLock::kTaken, [&] {
      held = true;
      seat.Say("g");
      if (seat.Hear(1, "that it met the lock") != QByteArray("w")) return;
      QElapsedTimer met;
      met.start();
      const auto saved = [&] { return QFileInfo::exists(work_->file(u("saved"))); };
      while (!saved() && met.elapsed() < kSqliteWriteWaitMs) ::usleep(20000);
      TestDeadline after(3000);
      doneWhileHeld = saved() || PollUntil(saved, after, 20000);
    });
    if (c.start) {
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_FALSE(check.cancelled);
    } else {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(mainFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; update 客户资料 set 客户名称=客户名称; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    ASSERT_TRUE(held) << "the write lock was never taken";
    EXPECT_EQ(doneWhileHeld, !c.start) << "the save ended while the lock was held";
    EXPECT_EQ(seat.Hear(1, "its outcome"), c.saved);
    EXPECT_EQ(seat.Wait("its end"), 0);
    EXPECT_EQ(ValuesInFile(mainFile, u("select count(*) from 客户资料 where 客户代码='K-另一台'")), c.saved == "c" ? u("1") : u("0"));
  }
}

namespace {

// A seat in its start that holds the main database's write lock and then stops, as a program
// stopped or a computer gone to sleep does (args: none): it tells 'h' once it holds the lock.
const ChildWork kStoppedStart("stopped start", [](const QStringList&) {
  const QString mainFile = TDm1::ProgramDatabaseFiles().first();
  const TStartingSeat starting(mainFile);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(mainFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "BEGIN IMMEDIATE; update 客户资料 set 客户名称=客户名称", nullptr, nullptr, nullptr) != SQLITE_OK)
    _exit(3);
  TellParent("h");
  ::raise(SIGSTOP);
  _exit(0);
});

// A seat saves while another, stopped in its start, holds the main database's write lock. Killed
// once the save waits, the stopped seat's locks are dropped and the save is committed ('c');
// left stopped, the save is refused once its wait is over ('f') and nothing is written.
void SaveWaitingForAStoppedStart(const QString& mainFile, bool killTheStart) {
  Child start(kStoppedStart);
  ASSERT_TRUE(start.Started());
  ASSERT_EQ(start.Hear(1, "that it holds the write lock"), QByteArray("h"));
  Child seat(kSavingSeat);
  ASSERT_TRUE(seat.Started());
  seat.Say("g");
  ASSERT_EQ(seat.Hear(1, "that it met the lock"), QByteArray("w"));
  if (killTheStart) {
    start.Kill();
    EXPECT_EQ(start.Wait("its end once killed"), -1);
  }
  EXPECT_EQ(seat.Hear(1, "its outcome"), QByteArray(killTheStart ? "c" : "f"));
  EXPECT_EQ(seat.Wait("its end"), 0);
  if (!killTheStart) {
    start.Kill();
    start.Wait("its end once killed");
  }
  EXPECT_EQ(ValuesInFile(mainFile, u("select count(*) from 客户资料 where 客户代码='K-另一台'")),
            u(killTheStart ? "1" : "0"));
}

}  // namespace

// A seat killed in its start: the system drops its locks, the seats file's as SQLite's, and a
// clerk's save at another seat that waited for it is committed. A seat stopped in its start (its
// program stopped, its computer asleep) holds its locks but is at no work: the save waits for it
// as for other work, and is refused once its wait is over, never waiting without end.
TEST_F(StartAfterCrashTest, ASaveWaitingForAStartKilledMidwayIsCommitted) {
  SaveWaitingForAStoppedStart(file("kelo.db"), true);
}

TEST_F(StartAfterCrashTest, ASaveWaitingForAStartThatStoppedIsRefusedOnceItsWaitIsOver) {
  SaveWaitingForAStoppedStart(file("kelo.db"), false);
}

TEST_F(StartAfterCrashTest, TheProgramWaitsForAnotherSeatsRestoreWithAWindowThatCancels) {
  // Another seat has the data to itself (as a restore does); the program started now waits.
  const TExclusiveUse restore(TDm1::ProgramDatabaseFiles().first());
  ASSERT_TRUE(restore.granted());
  ScriptedUi ui;
  WaitWindowWatch watch(
      [](QProgressDialog* window) {
        if (QPushButton* b = window->findChild<QPushButton*>()) b->click();
      },
      u("正在恢复、初始化或整理数据"));
  app::prepareApplication(*qApp);
  const int code = app::runProgram(*qApp);
  EXPECT_EQ(code, 1);
  EXPECT_GE(watch.seenAfter, 400);
  EXPECT_TRUE(watch.seenSoon) << "the window came after " << watch.seenAfter << " ms";
  EXPECT_TRUE(watch.text.contains(u("正在恢复、初始化或整理数据"))) << watch.text.toStdString();
  // Given up by the operator: nothing more to say.
  EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u(" / ")).toStdString();
}

TEST_F(StartAfterCrashTest, AWholeFileCheckCanBeGivenUpAndAStoppedCheckIsNoDamage) {
  SqliteFileWatch watch;
  int calls = 0;
  watch.working = [&calls](qint64) {
    ++calls;
    return false;
  };
  const SqliteFileCheck found = SqliteCheckFile(file("kelo.db"), true, {}, watch);
  EXPECT_EQ(found.kind, SqliteFileCheck::Stopped);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(SqliteCheckFile(file("kelo.db"), true, {}).sound());
}

// ---------------------------------------------------------------------------------------
// A folder without file locks

// A seat that announces itself and ends without its clean end, as a killed program (args: the
// main database).
static const ChildWork kSeatWithoutItsEnd("seat without its end", [](const QStringList& args) { JoinSeats(args.value(0)); });

// The program started on NOLOCKS_DIR in a process whose file locks all fail (the parent loads
// a library that refuses them); what it showed goes into "shown" there, after its exit code.
// After a run that did not end cleanly, the start checks the whole main database (here some
// 600 MB): its window shows (from a fifth of a second on), with 取消, and its bar moves with the
// bytes the checks of the three files have read; the window paints and takes 取消 all along (no
// pass over the file runs without turning the event loop). How soon it showed is printed, not
// judged: a loaded machine delays it. A picture of it is left in the test's build folder.
TEST_F(StartAfterCrashTest, TheWholeFileCheckShowsItsWindowWhichMovesAndNeverFreezes) {
  execIn(file("kelo.db"), u("with recursive n(i) as (select 1 union all select i + 1 from n where i < 150000) "
                            "insert into 收费明细表 (房屋代码, 收费名称, 备注) select i, '物业费', hex(randomblob(2000)) from n"));
  const QString mainFile = TDm1::ProgramDatabaseFiles().first();
  ASSERT_EQ(runChild(kSeatWithoutItsEnd, {mainFile}, -1), 0);  // a run without its clean end
  ASSERT_TRUE(JoinSeats(mainFile).problem.isEmpty());
  ProgressWindowWatch watch(u("StartWait"), QDir(QCoreApplication::applicationDirPath()).filePath(u("progress-wholecheck.png")));
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_TRUE(check.checkedWhole);
  EXPECT_GE(watch.seenAfter, 0) << "no window";
  const qint64 fileBytes = QFileInfo(mainFile).size();
  std::cout << "window after " << watch.seenAfter << " ms; at most " << (watch.mostReadFrozen >> 20)
            << " MB read while it could not paint (file " << (fileBytes >> 20) << " MB)\n";
  EXPECT_LT(watch.mostReadFrozen, fileBytes / 2);
  EXPECT_EQ(watch.cancelCaption, u("取消"));
  // The whole check's words, and those of the check of the file's own objects while it reads the
  // rows another program wrote (its bar moving too).
  const QString objectsChecked = u("正在检查并补上数据库中本系统的数据库对象，数据多时需要一些时间，请稍候……");
  ASSERT_FALSE(watch.texts.isEmpty());
  EXPECT_EQ(watch.texts.first(), TStartWait::WholeCheckText());
  for (const QString& text : watch.texts)
    EXPECT_TRUE(text == TStartWait::WholeCheckText() || text == objectsChecked) << text.toStdString();
  EXPECT_TRUE(watch.moved()) << watch.valuesText();
  EXPECT_TRUE(watch.pictureSaved);
}

// The first start on an office another program wrote last (here its bill rows, some 50 MB):
// the check of the file's own objects reads every stored value into its form, which on a large
// office takes a while. The start's window shows it, and its bar moves with the bytes read.
TEST_F(StartAfterCrashTest, TheObjectCheckOfAnotherProgramsOfficeMovesTheStartsBar) {
  execIn(file("kelo.db"), u("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
                            "insert into 收费明细表 (房屋代码, 收费名称, 备注) select i % 2000, '物业费', hex(randomblob(100)) from n"));
  ProgressWindowWatch watch(u("StartWait"));
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_FALSE(check.checkedWhole);
  EXPECT_GE(watch.seenAfter, 0) << "no window";
  EXPECT_TRUE(watch.texts.contains(TStartWait::CheckText())) << watch.texts.join(u(" / ")).toStdString();
  EXPECT_TRUE(watch.moved()) << watch.valuesText();
}

TEST(NoLocksChild, RunsTheProgram) {
  const QString folder = QString::fromUtf8(qgetenv("NOLOCKS_DIR"));
  if (folder.isEmpty()) GTEST_SKIP() << "started by StartAfterCrashTest";
  SetDataFolder(folder);
  ScriptedUi ui;
  app::prepareApplication(*qApp);
  const int code = app::runProgram(*qApp);
  QFile shown(folder + u("/shown"));
  ASSERT_TRUE(shown.open(QIODevice::WriteOnly));
  shown.write((QString::number(code) + u("\n") + ui.messageTexts().join(u("\n"))).toUtf8());
}

TEST_F(StartAfterCrashTest, AFolderWithoutFileLocksIsNamedAsSuch) {
  QProcess child;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(u("NOLOCKS_DIR"), work_->path());
  e.insert(u("LD_PRELOAD"), PreloadFirst(NoLocksPreloadLibrary()));
  child.setProcessEnvironment(e);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {u("--gtest_filter=NoLocksChild.*")});
  ASSERT_TRUE(EndsWithin(child, 60000)) << "the program on the folder without locks did not end; it was killed";
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  QFile shown(file("shown"));
  ASSERT_TRUE(shown.open(QIODevice::ReadOnly)) << child.readAll().toStdString();
  const QStringList said = QString::fromUtf8(shown.readAll()).split(u("\n"));
  EXPECT_EQ(said.value(0), u("1"));
  EXPECT_TRUE(said.value(1).contains(u("不支持文件锁"))) << said.join(u(" / ")).toStdString();
  EXPECT_TRUE(said.value(1).contains(QDir::toNativeSeparators(work_->path()))) << said.value(1).toStdString();
}

// ---------------------------------------------------------------------------------------
// A journal goes with its own file only

namespace {

// The journals a start set aside beside `file` (dated names).
QStringList setAsideJournals(const QString& file) {
  const QFileInfo fi(file);
  return fi.absoluteDir().entryList({fi.fileName() + u("-journal-*")}, QDir::Files);
}

// The file as found before a log was played into it, kept beside it (full paths).
QStringList keptBeforeLog(const QString& file) {
  const QFileInfo fi(file);
  QStringList kept;
  for (const QString& name : fi.absoluteDir().entryList({fi.completeBaseName() + u("-日志前-*.") + fi.suffix()}, QDir::Files))
    kept << fi.absoluteDir().filePath(name);
  return kept;
}

// A write on `name` that the kill interrupts: each database's own.
void killedWriteOn(const char* name) {
  const QString which = u(name);
  if (which == u("kelo.db"))
    runKilledSeat("main", u("update 房屋资料 set 业主名称='半截的' where 房屋代码='H0003'"));
  else if (which == u("tongyong.db"))
    runKilledSeat("local", u("update sysset set 租赁提前提醒天数=99"));
  else
    runKilledSeat("chart", u("create table 半截 (x)"));
}

}  // namespace

// After a crash a hot journal lies beside the file. The clerk moves the file away (to keep it),
// empties it, or copies a backup over it by hand: the journal is not the file's now there, and
// SQLite would play it into whatever bears the name (or, beside an empty file, delete it). The
// start sets it aside under a dated name and says so; the new or copied file stays as it is, and
// the journal, put back beside its own file, still rolls that file back. The office may also
// have been running on a backup put in place (by restore or by hand) when its first write was
// killed, and the clerk then copies another backup of the same office over it: the two backups
// differ by a row, not by their size. Each case runs to its end whatever an earlier one found.
TEST_F(StartAfterCrashTest, AJournalBesideAMissingOrAnotherFileIsSetAsideAndNeverPlayed) {
  enum Replaced { MovedAway, Emptied, BackupCopiedOver, BackupOverAnotherBackup };
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db", "data/data.db"}) {
    for (const Replaced replaced : {MovedAway, Emptied, BackupCopiedOver, BackupOverAnotherBackup}) [&] {
      SCOPED_TRACE(std::string(name) + (replaced == MovedAway           ? " file moved away"
                                        : replaced == Emptied           ? " file emptied"
                                        : replaced == BackupCopiedOver  ? " backup copied over"
                                                                        : " backup copied over another backup in place"));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name);
      const bool mainFile = QFileInfo(target).fileName() == u("kelo.db");
      // A backup taken earlier; the office wrote on since, on the pages the killed write then
      // changes, so the journal holds pages the backup has otherwise.
      const QString backup = work_->file(u("backup-%1.db").arg(QFileInfo(target).completeBaseName()));
      QFile::remove(backup);
      QString error;
      ASSERT_TRUE(SqliteBackupFile(target, backup, &error)) << error.toStdString();
      execIn(target, mainFile ? u("update 房屋资料 set 业主名称='备份之后' where 房屋代码='H0003'")
                     : QFileInfo(target).fileName() == u("tongyong.db") ? u("update sysset set 租赁提前提醒天数=55")
                                                                      : u("create table 备份之后 (x)"));
      if (replaced == BackupOverAnotherBackup) {
        const QString inPlace = work_->file(u("in-place-%1.db").arg(QFileInfo(target).completeBaseName()));
        QFile::remove(inPlace);
        ASSERT_TRUE(SqliteBackupFile(target, inPlace, &error)) << error.toStdString();
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(QFile::copy(inPlace, target));
      }
      const QString before = dump(target);
      killedWriteOn(name);
      ASSERT_TRUE(hotJournalBeside(target)) << "the kill left no journal";
      const QString moved = target + u(".clerk");
      QFile::remove(moved);
      ASSERT_TRUE(QFile::rename(target, moved));
      if (replaced == BackupCopiedOver || replaced == BackupOverAnotherBackup) ASSERT_TRUE(QFile::copy(backup, target));
      if (replaced == Emptied) ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
      const QString backupDump = dump(backup);

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      const QStringList aside = setAsideJournals(target);
      EXPECT_EQ(aside.size(), 1) << aside.join(u(" ")).toStdString();
      const QString keptJournal = QFileInfo(target).absoluteDir().filePath(aside.value(0, u("none")));
      const QString notices = check.notices.join(u("\n"));
      EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(keptJournal))) << notices.toStdString();
      EXPECT_TRUE(notices.contains(QFileInfo(target).fileName() + u("-journal"))) << notices.toStdString();
      switch (replaced) {
        case BackupCopiedOver:
        case BackupOverAnotherBackup:
          EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
          EXPECT_EQ(check.notices.size(), 1) << notices.toStdString();
          EXPECT_TRUE(notices.contains(u("不是这个数据库文件的"))) << notices.toStdString();
          EXPECT_TRUE(notices.contains(u("数据库文件保持原样"))) << notices.toStdString();
          EXPECT_EQ(dump(target), backupDump);
          EXPECT_TRUE(check.created.isEmpty());
          break;
        case MovedAway:
          EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
          // The journal set aside, then the file made anew.
          ASSERT_EQ(check.notices.size(), 2) << notices.toStdString();
          EXPECT_TRUE(check.notices[1].contains(u("中建立新的数据库：") + QDir(check.folder).relativeFilePath(target)))
              << notices.toStdString();
          EXPECT_TRUE(notices.contains(u("上次没有写完的日志文件"))) << notices.toStdString();
          EXPECT_TRUE(notices.contains(u("数据库文件不存在"))) << notices.toStdString();
          EXPECT_EQ(check.created, QStringList{target});
          break;
        case Emptied:
          // An empty main database is the office's to mend and stops the start; an empty local
          // or chart database is made anew.
          EXPECT_TRUE(notices.contains(u("数据库文件是空的"))) << notices.toStdString();
          if (mainFile) EXPECT_TRUE(check.problem.contains(u("文件是空的"))) << check.problem.toStdString();
          else EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
          break;
      }
      EXPECT_FALSE(QFileInfo::exists(target + u("-journal")));
      if (!(mainFile && replaced == Emptied))
        EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      // Nothing of the old pages was used up: the file and its journal together are the
      // state before the killed write.
      ASSERT_EQ(aside.size(), 1);
      ASSERT_TRUE(QFile::rename(keptJournal, moved + u("-journal")));
      EXPECT_TRUE(SqliteCheckFile(moved, true, {}).sound());
      EXPECT_EQ(dump(moved), before);
      // The office's file back in place: the next start has nothing to say.
      QFile::remove(target);
      ASSERT_TRUE(QFile::rename(moved, target));
      const TDm1::StartCheck next = TDm1::PrepareDatabases();
      EXPECT_TRUE(next.problem.isEmpty() && next.notices.isEmpty()) << next.notices.join(u(" / ")).toStdString();
    }();
  }
}

namespace {

QByteArray bytesOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A seat at work beside the starting ones (args: its connection string): it commits one row at a
// time into its file (a table of its own) through the program's connection until told to stop,
// then tells how many it committed; it ends with 1 at the first write refused.
const ChildWork kWritingSeat("writing seat", [](const QStringList& args) {
  int written = 0;
  const char* step = "opening";
  TADOConnection db;
  try {
    db.ConnectionString = args.value(0);
    db.Open();
    db.Execute(u("create table if not exists 同时写入 (n integer)"));
    TellParent("r");
    while (!ParentSaidOrEnded()) {
      step = "begin";
      db.BeginTrans();
      step = "insert";
      db.Execute(u("insert into 同时写入 (n) values (%1)").arg(written + 1));
      step = "commit";
      db.CommitTrans();
      ++written;
      // A clerk's seat writes often, not without a pause: others get to read in between.
      ::usleep(2000);
    }
  } catch (const Exception& e) {
    // What SQLite itself said, so that a refusal names its cause beyond the clerk's text.
    auto* h = static_cast<sqlite3*>(db.Connected() ? db.sqliteHandle() : nullptr);
    std::cerr << "the writing seat was refused at its " << step << " after " << written << " commits: "
              << e.message().toStdString();
    if (h) std::cerr << " (SQLite " << sqlite3_extended_errcode(h) << ": " << sqlite3_errmsg(h) << ")";
    std::cerr << std::endl;
    ::_exit(1);
  }
  TellParent(QByteArray(reinterpret_cast<const char*>(&written), sizeof written));
});

class WritingSeat {
 public:
  explicit WritingSeat(const char* connection) : seat_(kWritingSeat, {QString::fromLatin1(connection)}) {
    EXPECT_EQ(seat_.Hear(1, "that it is at work"), QByteArray("r")) << "the writing seat did not start";
  }
  // Stops it; the rows it committed, or -1 when it was refused.
  int stop() {
    seat_.EndSaying();
    const QByteArray told = seat_.Hear(sizeof(int), "how many rows it committed");
    int written = -1;
    if (told.size() == sizeof written) std::memcpy(&written, told.constData(), sizeof written);
    return seat_.Wait("its end after it was told to stop") == 0 ? written : -1;
  }

 private:
  Child seat_;
};

}  // namespace

namespace {

// A seat reading a file (args: the file) through the program's layer. It prepares its statement
// (the schema read) and waits until its parent has left a journal beside the file; its read then
// stops right after its read lock is taken, before SQLite asks whether the journal is hot, until
// the parent says go: the parent holds the start meanwhile at the moment it judges the journal.
// It tells what its read found: SQLite's result code and the sum of 旁读.x.
struct ReaderFound {
  int rc = -1;
  qint64 sum = 0;
};
sqlite3_io_methods heldMethods;
int (*realCheckReserved)(sqlite3_file*, int*) = nullptr;
bool holdAtLock = false;
int checkReservedAfterParent(sqlite3_file* file, int* out) {
  if (holdAtLock) {
    holdAtLock = false;
    TellParent("s");
    if (HearFromParent(1) != "g") ::_exit(2);
  }
  return realCheckReserved(file, out);
}
sqlite3_vfs* ownLayer = nullptr;
int heldOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = ownLayer->xOpen(ownLayer, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
    heldMethods = *file->pMethods;
    realCheckReserved = file->pMethods->xCheckReservedLock;
    heldMethods.xCheckReservedLock = checkReservedAfterParent;
    file->pMethods = &heldMethods;
  }
  return rc;
}
const ChildWork kReaderHeldAtItsLock("reader held at its lock", [](const QStringList& args) {
  ownLayer = sqlite3_vfs_find(SqliteOwnVfs());
  static sqlite3_vfs held = *ownLayer;
  held.zName = "held-at-its-lock";
  held.xOpen = heldOpen;
  sqlite3_vfs_register(&held, 0);
  sqlite3* db = nullptr;
  ReaderFound found;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, held.zName) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 60000);
    sqlite3_stmt* st = nullptr;
    found.rc = sqlite3_prepare_v2(db, "select sum(x) from 旁读", -1, &st, nullptr);
    TellParent("p");
    if (HearFromParent(1) != "k") ::_exit(2);
    holdAtLock = true;
    if (found.rc == SQLITE_OK) {
      found.rc = sqlite3_step(st);
      if (found.rc == SQLITE_ROW) found.sum = sqlite3_column_int64(st, 0);
    }
    if (found.rc != SQLITE_ROW) std::cerr << "the reader was told " << sqlite3_extended_errcode(db) << ": " << sqlite3_errmsg(db) << std::endl;
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  TellParent(QByteArray(reinterpret_cast<const char*>(&found), sizeof found));
});

}  // namespace

// A writer killed half-way through its commit leaves its journal and a file whose pages are
// partly the write's. A seat that took its read lock just before a start judges that journal
// never reads those pages: the start waits for it to leave before it takes the writer's lock,
// the seat finds the journal hot and waits while it is played, and reads the file as it was
// before the write (never "数据库文件已损坏", never rows half-changed).
TEST_F(StartAfterCrashTest, ASeatReadingBesideAJournalTheStartJudgesNeverReadsTheCutWrite) {
  const QString target = work_->file(u("旁读.db"));
  {
    QFile empty(target);  // (SQLite makes a database of an empty file)
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  }
  execIn(target, u("create table 旁读 (x integer, pad text);"
                   "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                   "insert into 旁读 select i, hex(randomblob(60)) from n"),
         SqliteOwnVfs());
  const QString before = ValuesInFile(target, u("select sum(x) from 旁读"));
  Child reader(kReaderHeldAtItsLock, {target});
  ASSERT_EQ(reader.Hear(1, "that it prepared its read"), QByteArray("p"));
  // Killed at its fourth page written into the file: pages of the write and pages from before.
  ASSERT_EQ(runDyingWriter(target, "update 旁读 set x = x + 1000", SqliteOwnVfs(), 3), -1);
  ASSERT_TRUE(hotJournalBeside(target));
  reader.Say("k");
  ASSERT_EQ(reader.Hear(1, "that it took its read lock"), QByteArray("s"));
  // The first the start tells of its work (judging the journal, or waiting for the reader):
  // the reader goes on from its lock and reads, and the start waits for what it found.
  // While the start holds the writer's byte (SQLite's reserved lock) the reader reads at once
  // and its finding is heard there; otherwise once the start is done.
  const int lockFd = ::open(target.toUtf8().constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(lockFd, 0);
  auto reservedHeld = [lockFd] {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteLockBytes + 1;
    lock.l_len = 1;
    return ::fcntl(lockFd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  };
  ReaderFound found;
  bool told = false, heard = false;
  auto hear = [&] {
    heard = true;
    const QByteArray said = reader.Hear(int(sizeof found), "what its read found");
    if (said.size() == int(sizeof found)) std::memcpy(&found, said.constData(), sizeof found);
  };
  auto letItRead = [&](qint64) {
    if (!told) {
      told = true;
      reader.Say("g");
      if (reservedHeld()) hear();
    }
    return true;
  };
  SqliteFileWatch watch;
  watch.working = letItRead;
  watch.waiting = letItRead;
  const SqliteFileWatchScope scope(&watch);
  const SqliteFileCheck check = SqliteCheckFile(target, true, {}, watch);
  ::close(lockFd);  // (the check's connection is closed: no lock of this process is dropped)
  ASSERT_TRUE(told) << "the start neither judged the journal nor waited for the reader";
  if (!heard) hear();
  EXPECT_EQ(reader.Wait("its end"), 0);
  EXPECT_EQ(found.rc, SQLITE_ROW) << "the reader was refused";
  EXPECT_EQ(QString::number(found.sum), before) << "the reader read the cut write's pages";
  EXPECT_TRUE(check.sound()) << check.detail.toStdString();
  EXPECT_FALSE(hotJournalBeside(target));
  EXPECT_EQ(ValuesInFile(target, u("select sum(x) from 旁读")), before);
}

// Seats start at the same moment on a folder where a file must be set aside: the main database
// was moved away from its journal, or the local or the chart database is damaged. One sets it
// aside, the others find it done (what lies under a name is judged and changed by one seat at a
// time); all start, and what was set aside is kept exactly once and whole: the journal byte for
// byte (its pages may still be played into the moved file), the damaged file as it was. A seat
// already at work writing beside them loses nothing and is never refused, and its live journal
// is never taken for a stray one.
TEST_F(StartAfterCrashTest, SeatsStartingTogetherOnAFileToSetAsideAllStart) {
  const QString mainFile = file("kelo.db"), local = file("tongyong.db"), chart = file("data/data.db");
  killedWriteOn("kelo.db");
  ASSERT_TRUE(hotJournalBeside(mainFile));
  const QByteArray journalBytes = bytesOf(mainFile + u("-journal"));
  ASSERT_FALSE(journalBytes.isEmpty());
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QByteArray damagedBytes(8192, 'x');
  auto keptBeside = [](const QString& file, const QString& pattern) {
    QStringList kept;
    const QDir dir = QFileInfo(file).absoluteDir();
    for (const QString& name : dir.entryList({pattern}, QDir::Files)) kept << dir.filePath(name);
    return kept;
  };
  auto damage = [&](const QString& file, const QString& pattern) {
    for (const QString& aside : keptBeside(file, pattern)) QFile::remove(aside);
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(damagedBytes);
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<QStringList()> kept;  // what was set aside (full paths)
    QByteArray keptBytes;               // what it must hold
    const char* writerOn;               // the connection of the seat at work, on another file
  };
  const Case cases[] = {
      {"a journal beside the moved main database",
       [&] {
         QFile::remove(mainFile);
         for (const QString& aside : keptBeside(mainFile, u("kelo.db-journal-*"))) QFile::remove(aside);
         QFile put(mainFile + u("-journal"));
         ASSERT_TRUE(put.open(QIODevice::WriteOnly));
         put.write(journalBytes);
       },
       [&] { return keptBeside(mainFile, u("kelo.db-journal-*")); }, journalBytes, TDm1::kLocalConnectionString},
      {"a damaged local database", [&] { damage(local, u("tongyong-损坏-*")); },
       [&] { return keptBeside(local, u("tongyong-损坏-*")); }, damagedBytes, TDm1::kSystemConnectionString},
      {"a damaged chart database", [&] { damage(chart, u("data-损坏-*")); },
       [&] { return keptBeside(chart, u("data-损坏-*")); }, damagedBytes, TDm1::kSystemConnectionString},
  };
  struct Race {
    int seats;
    bool writer;  // a seat already at work writes meanwhile
  };
  const Race races[] = {{2, false}, {3, false}, {2, true}};
  constexpr int kRounds = 8;
  for (const Case& c : cases) {
    for (const Race& race : races) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(race.seats) + " seats" + (race.writer ? ", one writing" : ""));
      int refused = 0;
      for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        const QString writtenFile = TADOConnection::DatabaseFileFor(QString::fromLatin1(c.writerOn));
        const QStringList journalsAsideBefore = keptBeside(writtenFile, QFileInfo(writtenFile).fileName() + u("-journal-*"));
        std::unique_ptr<WritingSeat> writer = race.writer ? std::make_unique<WritingSeat>(c.writerOn) : nullptr;
        for (const int status : StartSeatsAtOnce(race.seats)) {
          ASSERT_GE(status, 0);
          if (status != 0) ++refused;
        }
        if (writer) {
          const int written = writer->stop();
          EXPECT_GT(written, 0) << "the writing seat was refused or wrote nothing";
          EXPECT_EQ(ValuesInFile(writtenFile, u("select count(*) from 同时写入")), QString::number(written));
          // Its live journal was never taken for a stray one.
          EXPECT_EQ(keptBeside(writtenFile, QFileInfo(writtenFile).fileName() + u("-journal-*")), journalsAsideBefore);
          execIn(writtenFile, u("drop table 同时写入"));
        }
        const QStringList kept = c.kept();
        ASSERT_EQ(kept.size(), 1) << kept.join(u(" ")).toStdString();
        EXPECT_EQ(bytesOf(kept.first()), c.keptBytes);
        for (const QString& db : {mainFile, local, chart}) {
          EXPECT_FALSE(QFileInfo::exists(db + u("-journal"))) << db.toStdString();
          EXPECT_TRUE(SqliteIntegrityProblem(db).isEmpty()) << db.toStdString();
        }
      }
      EXPECT_EQ(refused, 0);
    }
  }
}

// Another seat holds the name of the local database while it judges or makes it. While that
// seat lives, a start waits for it with its window (and may give up); once it is killed the
// name is free at once: the lock went with the process, and the start runs through without
// waiting.
namespace {

// A seat holding the name of a database (args: the seats' lock file, the database) until it is
// killed: it tells whether it holds it ('h', else 'n').
const ChildWork kNameHolder("name holder", [](const QStringList& args) {
  SetSqliteNameLockFile(args.value(0));
  const SqliteNameLock name(args.value(1));
  TellParent(name.held() ? "h" : "n");
  for (;;) ::pause();
});

}  // namespace

TEST_F(StartAfterCrashTest, ANameHeldByAKilledSeatIsFreeAndByALiveSeatIsWaitedFor) {
  const QString local = file("tongyong.db");
  const QString seats = SeatsFileFor(file("kelo.db"));
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "the holder killed" : "the holder alive");
    Child holder(kNameHolder, {seats, local});
    EXPECT_EQ(holder.Hear(1, "whether it holds the name"), QByteArray("h"));
    if (killed) {
      holder.Kill();
      EXPECT_EQ(holder.Wait("its end once killed"), -1);
    }
    // The window of a wait for another seat; on a loaded machine the start's own checks may show
    // theirs too, which is no wait.
    WaitWindowWatch watch(
        [](QProgressDialog* window) {
          if (QPushButton* b = window->findChild<QPushButton*>()) b->click();
        },
        u("另一台电脑（或窗口）正在"));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    if (!killed) {
      holder.Kill();
      EXPECT_EQ(holder.Wait("its end once killed"), -1);
    }
    EXPECT_EQ(check.cancelled, !killed);
    EXPECT_EQ(watch.seenAfter >= 0, !killed) << watch.text.toStdString();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(QDir(work_->path()).entryList({u("*损坏*")}, QDir::Files).isEmpty());
  }
}


// The first start of a new office by several seats at once: every seat starts, and the folder
// ends with one main, one local and one chart database, each sound and each with its first
// rows once (the operators of a new office), and no work file of a creation is left beside them.
TEST_F(StartAfterCrashTest, SeatsStartingANewOfficeTogetherEndWithOneOffice) {
  const QStringList databases = TDm1::ProgramDatabaseFiles();
  for (const int seatCount : {2, 3}) {
    SCOPED_TRACE(std::to_string(seatCount) + " seats");
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(round);
      for (const QString& db : databases)
        for (const char* side : {"", "-journal"}) QFile::remove(db + u(side));
      for (const int status : StartSeatsAtOnce(seatCount)) EXPECT_EQ(status, 0);
      for (const QString& db : databases) {
        SCOPED_TRACE(db.toStdString());
        EXPECT_TRUE(SqliteIntegrityProblem(db).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(db + u("-journal")));
        const QFileInfo fi(db);
        QStringList beside = fi.absoluteDir().entryList({u("*") + fi.completeBaseName() + u("*")}, QDir::Files | QDir::Hidden);
        beside.removeAll(fi.fileName() + u("-seats"));
        EXPECT_EQ(beside, QStringList{fi.fileName()});
      }
      EXPECT_EQ(ValuesInFile(databases.first(), u("select count(*) from 权限表")),
                ValuesInFile(databases.first(), u("select count(distinct 代码) from 权限表")));
    }
  }
}
// A large change of rows in place (more pages than the connection keeps in memory) is killed,
// and the clerk copies over the file a backup of the same size taken before the office changed
// some of those rows: the journal of the change is not the backup's and is never played into it.
// (A journal is matched to its file by its copy of page 1; the program's writes keep every
// changed page in memory until their commit, which always puts page 1 in the journal.)
TEST_F(StartAfterCrashTest, AJournalOfALargeChangeIsNotPlayedIntoABackupOfTheSameSize) {
  const QString target = file("kelo.db");
  const QString backup = work_->file(u("backup-large.db"));
  QString error;
  ASSERT_TRUE(SqliteBackupFile(target, backup, &error)) << error.toStdString();
  // In place: the file keeps its size.
  execIn(target, u("update 收费明细表 set 年度='2099' where rowid < 50"));
  ASSERT_EQ(QFileInfo(target).size(), QFileInfo(backup).size());
  const QString before = dump(target);
  runKilledSeat("main, one transaction", u("update 收费明细表 set 月份=月份"));
  ASSERT_TRUE(hotJournalBeside(target));
  const QString moved = target + u(".clerk");
  ASSERT_TRUE(QFile::rename(target, moved));
  ASSERT_TRUE(QFile::copy(backup, target));
  const QString backupDump = dump(backup);

  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_TRUE(check.notices.join(u("\n")).contains(u("不是这个数据库文件的"))) << check.notices.join(u(" / ")).toStdString();
  EXPECT_EQ(dump(target), backupDump);
  EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
  EXPECT_EQ(ValuesInFile(target, u("select count(*) from 收费明细表 where 年度='2099'")), u("0"));
  // The journal, back beside its own file, still rolls that file back.
  const QStringList aside = setAsideJournals(target);
  ASSERT_EQ(aside.size(), 1);
  ASSERT_TRUE(QFile::rename(QFileInfo(target).absoluteDir().filePath(aside.first()), moved + u("-journal")));
  EXPECT_TRUE(SqliteCheckFile(moved, true, {}).sound());
  EXPECT_EQ(dump(moved), before);
}

namespace {

// Another program changes the bills in place with a small cache: it writes changed pages into
// the file before its commit, and its journal holds them without page 1. It is killed there.
// With `layer` the program's own (SqliteOwnVfs), the write is the program's and its journal
// carries the proof of the file.
void anotherProgramKilledInItsChange(const QString& file,
                                     const char* change = "update 收费明细表 set 月份=月份, 收款人='另一个程序'",
                                     const char* layer = nullptr) {
  const int code = runDyingWriter(file, QByteArray("PRAGMA cache_size=2; BEGIN; ") + change, layer, 6);
  ASSERT_EQ(code, -1) << "the other program ended by itself";
}

}  // namespace

// The office makes a backup (by hand, or with 数据备份), then takes a payment; another program
// rewriting bills in place is killed, its journal without page 1 (the page that tells files
// apart). The clerk copies the backup over the file and starts: the journal, played into the
// backup, would put the paid bills' pages into a file that never had the payment. It is proved
// on a copy first, found to make no sound database there, and set aside; the backup stays as
// it was. The journal, back beside its own file, still rolls that file back.
TEST_F(StartAfterCrashTest, AJournalWithoutPage1IsNotPlayedIntoABackupCopiedOverTheFile) {
  const QString target = file("kelo.db");
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const bool programsBackup : {false, true}) [&] {
    SCOPED_TRACE(programsBackup ? "the program's own backup" : "a copy by hand");
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    // Free pages, as an office's file has after rows were deleted.
    execIn(target, u("create table 空地 (x); insert into 空地 (x) with recursive n(i) as (select 1 union all select i + 1 from n "
                     "where i < 300) select randomblob(1000) from n; drop table 空地"));
    const QString backup = work_->file(u("备份.db"));
    QFile::remove(backup);
    if (programsBackup) {
      TDm1 dm;
      dm.ADO_system->Open();
      QString error;
      ASSERT_TRUE(BackupMainDatabase(backup, &error)) << error.toStdString();
    } else {
      ASSERT_TRUE(QFile::copy(target, backup));
    }
    // A payment a moment after the backup: the bills of a house are marked paid. It takes its
    // pages from the free ones, so the file keeps its size and the backup's header gives the
    // page count the journal below notes.
    {
      TDm1 dm;
      dm.ADO_system->Open();
      TADOQuery q;
      q.SetConnection(dm.ADO_system);
      q.SQL.Add(u("select * from 收费明细表 where 房屋代码='H0007' order by 小区代码, 开始日期"));
      q.Open();
      QList<QByteArray> rows;
      for (q.First(); !q.Eof(); q.Next()) rows << q.GetBookmark();
      QuickPayRows(dm.ADO_system, &q, rows, {u("现金"), QString(), true, u("收款员"), 45100});
    }
    ASSERT_EQ(QFileInfo(target).size(), QFileInfo(backup).size()) << "the payment grew the file: not the case under test";
    const QString paidBefore = ValuesInFile(target, u("select count(*) from 收费明细表 where 缴费时间 is not null"));
    const QString before = dump(target);
    ASSERT_NO_FATAL_FAILURE(anotherProgramKilledInItsChange(target, "update 收费明细表 set 月份=月份, 收款人='另一个程序'", SqliteOwnVfs()));
    ASSERT_TRUE(hotJournalBeside(target));
    const QSet<quint32> journaled = PagesInJournal(target + u("-journal"));
    ASSERT_FALSE(journaled.isEmpty());
    ASSERT_FALSE(journaled.contains(1)) << "the journal holds page 1: not the case under test";
    const QString moved = target + u(".clerk");
    QFile::remove(moved);
    ASSERT_TRUE(QFile::rename(target, moved));
    ASSERT_TRUE(QFile::copy(backup, target));
    const QString backupDump = dump(backup);

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QString notices = check.notices.join(u("\n"));
    EXPECT_EQ(check.notices.size(), 1) << notices.toStdString();
    EXPECT_TRUE(notices.contains(u("不是这个数据库文件的")) && notices.contains(u("数据库文件保持原样"))) << notices.toStdString();
    const QStringList aside = setAsideJournals(target);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(target + u("-journal")));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    EXPECT_EQ(dump(target), backupDump);
    EXPECT_EQ(ValuesInFile(target, u("select count(*) from 收费明细表 where 收款人='另一个程序'")), u("0"));
    // The journal belongs to the file the clerk moved away: there it is played.
    ASSERT_TRUE(QFile::rename(QFileInfo(target).absoluteDir().filePath(aside.first()), moved + u("-journal")));
    EXPECT_TRUE(SqliteJournalMismatch(moved, moved + u("-journal")).isEmpty());
    EXPECT_TRUE(SqliteCheckFile(moved, true, {}).sound());
    EXPECT_EQ(dump(moved), before);
    EXPECT_EQ(ValuesInFile(moved, u("select count(*) from 收费明细表 where 缴费时间 is not null")), paidBefore);
  }();
}

// The same, when what the file took since the backup changed an indexed column (bills marked
// paid: the index of unpaid bills changed with them) and the cut write only unindexed ones: the
// journal's pages of the bills, played into the backup, would leave its index naming bills its
// rows no longer hold. Its trial on a copy finds the index and the rows apart; the journal is set
// aside, the backup stays as it was and is checked whole.
TEST_F(StartAfterCrashTest, AJournalWithoutPage1IntoABackupWhoseIndexesItWouldBelieIsSetAside) {
  const QString target = file("kelo.db");
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 收费金额, 缴费状态, 备注) "
                                           "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3600) "
                                           "select '0001', 'Y' || (i % 300), '2023', (i - 1) / 300 + 1, '物业费', 85.5, '未缴费', '' from n")));
  const QString backup = work_->file(u("备份.db"));
  QFile::remove(backup);
  ASSERT_TRUE(QFile::copy(target, backup));
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 收费明细表 set 缴费状态='已缴费' where rowid in (select rowid from 收费明细表 "
                                           "where 年度='2023' order by rowid limit 40)")));
  ASSERT_EQ(QFileInfo(target).size(), QFileInfo(backup).size()) << "the change grew the file: not the case under test";
  // The cut write changes the rows marked paid first (in place: their pages reach the file).
  ASSERT_NO_FATAL_FAILURE(anotherProgramKilledInItsChange(target, "update 收费明细表 set 单价=ifnull(单价, 0) where 年度='2023'"));
  ASSERT_TRUE(hotJournalBeside(target));
  ASSERT_FALSE(PagesInJournal(target + u("-journal")).contains(1)) << "the journal holds page 1: not the case under test";
  const QString moved = target + u(".clerk");
  QFile::remove(moved);
  ASSERT_TRUE(QFile::rename(target, moved));
  ASSERT_TRUE(QFile::copy(backup, target));
  const QString backupDump = dump(backup);
  // Played into a copy of the backup, the journal would leave its rows and its index apart.
  {
    const QString played = work_->file(u("played.db"));
    for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
    ASSERT_TRUE(QFile::copy(backup, played));
    ASSERT_TRUE(QFile::copy(target + u("-journal"), played + u("-journal")));
    sqlite3* db = nullptr;  // SQLite alone plays it, as another program would
    ASSERT_EQ(sqlite3_open_v2(played.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    const bool sound = sqlite3_step(st) == SQLITE_ROW && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_FALSE(hotJournalBeside(played)) << "SQLite did not play the journal";
    ASSERT_FALSE(sound) << "the journal leaves the backup sound: not the case under test";
  }
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_EQ(setAsideJournals(target).size(), 1);
  EXPECT_TRUE(keptBeforeLog(target).isEmpty());
  EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
  EXPECT_TRUE(dump(target) == backupDump) << "the backup took the other file's rows";
}

// The same, when what the file took since the backup changed no indexed column: a bill's amount
// corrected, a meter reading entered. Playing the journal into the backup gives a sound
// database, yet the backup would take the corrected rows of the other file's pages, and only
// those. The journal, another program's, carries no proof of the file it was written for, and
// nothing tells the backup from the file it was: it is played as that program would play it,
// but only once the backup as found is kept beside it, and both are named. Nothing is lost.
TEST_F(StartAfterCrashTest, AJournalWithoutPage1IntoABackupThatDiffersOnlyInUnindexedValuesIsPlayedOnlyOnceTheBackupIsKept) {
  const QString target = file("kelo.db");
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  struct Case {
    const char* what;
    const char* since;  // what the file took after the backup
  };
  const Case cases[] = {
      {"an amount corrected", "update 收费明细表 set 收费金额=收费金额+1000 where rowid in (select rowid from 收费明细表 where 年度='2023' order by rowid limit 3)"},
      {"a meter reading", "update 收费明细表 set 本月表数=ifnull(本月表数, 0)+1 where rowid in (select rowid from 收费明细表 where 年度='2023' order by rowid limit 2)"},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    // A year of bills of 300 houses.
    ASSERT_NO_FATAL_FAILURE(execIn(target, u("insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 收费金额, 备注) with recursive "
                                             "n(i) as (select 1 union all select i + 1 from n where i < 3600) select '0001', 'Y' || (i % 300), "
                                             "'2023', (i - 1) / 300 + 1, '物业费', 85.5, '' from n")));
    const QString backup = work_->file(u("备份.db"));
    QFile::remove(backup);
    ASSERT_TRUE(QFile::copy(target, backup));
    ASSERT_NO_FATAL_FAILURE(execIn(target, QString::fromUtf8(c.since)));
    ASSERT_EQ(QFileInfo(target).size(), QFileInfo(backup).size()) << "the change grew the file: not the case under test";
    ASSERT_NE(dump(target), dump(backup));
    ASSERT_NO_FATAL_FAILURE(anotherProgramKilledInItsChange(target, "update 收费明细表 set 单价=ifnull(单价, 0)"));
    ASSERT_TRUE(hotJournalBeside(target));
    const QSet<quint32> journaled = PagesInJournal(target + u("-journal"));
    ASSERT_FALSE(journaled.isEmpty());
    ASSERT_FALSE(journaled.contains(1)) << "the journal holds page 1: not the case under test";
    const QString moved = target + u(".clerk");
    QFile::remove(moved);
    ASSERT_TRUE(QFile::rename(target, moved));
    ASSERT_TRUE(QFile::copy(backup, target));
    const QString backupDump = dump(backup);

    const QByteArray backupFound = bytesOf(target);
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(kept.first()) == backupFound) << "the backup as found was not kept";
    EXPECT_EQ(ValuesInFile(kept.first(), u("select count(*) from 收费明细表 where 年度='2023' and (收费金额 > 1000 or 本月表数 is not null)")), u("0"));
    EXPECT_TRUE(dump(kept.first()) == backupDump) << "the backup kept took rows it never had";
    const QString notices = check.notices.join(u("\n"));
    EXPECT_TRUE(notices.contains(u("kelo.db-journal")) && notices.contains(QDir::toNativeSeparators(kept.first()))) << notices.toStdString();
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    for (const QString& f : kept) QFile::remove(f);
    for (const QString& aside : setAsideJournals(target)) QFile::remove(QFileInfo(target).absoluteDir().filePath(aside));
    QFile::remove(target + u("-journal"));
  }();
}

// The judge's finding on a journal is kept only while neither file changed. The file is
// rewritten in place between two askings, each time with its size and its modification time
// put back (as a copy keeping times does): the second asking judges the file it finds.
namespace {

// A program that runs its statements and ends in the middle of them, as a killed one (args: the
// file, "own" for the program's layer (SqliteOwnVfs) or empty for another program's, the
// statements, "die" to die by SIGKILL rather than end): exit code 3 when it could not open the file, 4 when a
// statement failed.
const ChildWork kLeavingItsChange("leaving its change", [](const QStringList& args) {
  sqlite3* db = nullptr;
  const char* layer = args.value(1) == QLatin1String("own") ? SqliteOwnVfs() : nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, layer) != SQLITE_OK) _exit(3);
  const bool ran = sqlite3_exec(db, args.value(2).toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ran && args.value(3) == QLatin1String("die")) _exit(4);
  if (args.value(3) == QLatin1String("die")) ::kill(::getpid(), SIGKILL);
  _exit(0);
});

}  // namespace

TEST_F(StartAfterCrashTest, AJudgedJournalIsJudgedAgainOnceTheFileWasRewrittenWithItsSizeAndTime) {
  const QString target = file("kelo.db"), other = work_->file(u("other.db"));
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 备注) with recursive n(i) as "
                                           "(select 1 union all select i + 1 from n where i < 3000) select '0001', 'H' || i, '2024', "
                                           "i % 12 + 1, '物业费', hex(randomblob(150)) from n; create table 空地 (x); insert into 空地 (x) "
                                           "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) select "
                                           "randomblob(1000) from n; drop table 空地")));
  QFile::remove(other);
  ASSERT_TRUE(QFile::copy(target, other));
  // The other copy's bills were paid since: indexed columns changed, the size kept.
  ASSERT_NO_FATAL_FAILURE(execIn(other, u("update 收费明细表 set 缴费状态='已缴费', 缴费时间='2024-05-01 09:00:00' where rowid % 3 = 0"), SqliteOwnVfs()));
  ASSERT_EQ(QFileInfo(other).size(), QFileInfo(target).size()) << "the payment grew the copy: not the case under test";
  const int code = runChild(kLeavingItsChange, {other, u("own"), u("PRAGMA cache_size=2; BEGIN; update 收费明细表 set 月份=月份")}, -1);
  ASSERT_EQ(code, 0);
  const QString journal = other + u("-journal");
  ASSERT_FALSE(PagesInJournal(journal).contains(1)) << "the journal holds page 1: not the case under test";
  const QByteArray otherBytes = bytesOf(other), targetBytes = bytesOf(target);
  // Each file in turn written over the journal's, in place (its inode kept), its size and times
  // kept.
  auto rewrite = [&](const QByteArray& bytes) {
    struct stat st {};
    ASSERT_EQ(::stat(other.toUtf8().constData(), &st), 0);
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, other.toUtf8().constData(), times, 0), 0);
  };
  struct Step {
    const char* what;
    const QByteArray* bytes;
    bool own;
  };
  const Step steps[] = {{"a copy the journal is not of", &targetBytes, false},
                        {"the journal's own file", &otherBytes, true},
                        {"the copy again", &targetBytes, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(rewrite(*step.bytes));
    const QString why = SqliteJournalMismatch(other, journal);
    EXPECT_EQ(why.isEmpty(), step.own) << why.toStdString();
  }
  QFile::remove(journal);
}

namespace {

// Two copies of one office that parted: the target's bills written, `other` copied from it, then
// one change in place on each (the other copy's bills moved to another year, an indexed column;
// the target's prices set).
void partCopies(const QString& target, const QString& other) {
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 收费金额) with recursive "
                                           "n(i) as (select 1 union all select i + 1 from n where i < 1500) select '0001', 'Y' || (i % 300), "
                                           "'2023', (i - 1) / 300 + 1, '物业费', 85.5 from n")));
  QFile::remove(other);
  ASSERT_TRUE(QFile::copy(target, other));
  ASSERT_NO_FATAL_FAILURE(execIn(other, u("update 收费明细表 set 年度='2022' where 年度='2023'")));
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 收费明细表 set 单价=0 where 年度='2023' and 单价 is null")));
}

// A write on `other` killed at its commit leaves a journal holding its first page. Put beside
// `target` it is another file's: the start plays none of it, and the target stays sound and as
// it was.
void expectJournalOfOtherNotPlayed(const QString& target, const QString& other) {
  const QString targetDump = dump(target);
  const int code = runDyingWriter(other, "BEGIN; update 收费明细表 set 收费金额=收费金额+1; COMMIT", nullptr);
  ASSERT_EQ(code, -1);
  ASSERT_TRUE(PagesInJournal(other + u("-journal")).contains(1));
  QFile::remove(target + u("-journal"));
  ASSERT_TRUE(QFile::rename(other + u("-journal"), target + u("-journal")));
  EXPECT_FALSE(SqliteJournalMismatch(target, target + u("-journal")).isEmpty());
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
  EXPECT_TRUE(dump(target) == targetDump) << "the file took the other copy's rows";
}

}  // namespace

// Two copies of the file took one change each since they parted, so their first pages are the
// same (the same count of changes, the same schema). A write on one is killed at its commit,
// its journal holding that first page; beside the other copy the journal is no less another
// file's: its pages would put one copy's rows beside the other's indexes.
TEST_F(StartAfterCrashTest, AJournalWithTheSameFirstPageFromACopyThatPartedIsNotPlayed) {
  const QString target = file("kelo.db"), other = work_->file(u("other.db"));
  ASSERT_NO_FATAL_FAILURE(partCopies(target, other));
  ASSERT_EQ(QFileInfo(other).size(), QFileInfo(target).size());
  ASSERT_EQ(bytesOf(other).left(4096), bytesOf(target).left(4096)) << "the first pages differ: not the case under test";
  ASSERT_NO_FATAL_FAILURE(expectJournalOfOtherNotPlayed(target, other));
}

// The same when the file took one change more than the copy the journal was written on: its
// first page has the journal's count of changes plus one, as the interrupted commit would have
// written it.
TEST_F(StartAfterCrashTest, AJournalFromACopyOneChangeBehindTheFileIsNotPlayed) {
  const QString target = file("kelo.db"), other = work_->file(u("other.db"));
  ASSERT_NO_FATAL_FAILURE(partCopies(target, other));
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 收费明细表 set 单价=1 where 年度='2023'")));
  auto changes = [](const QString& f) { return bytesOf(f).mid(24, 4).toHex().toUInt(nullptr, 16); };
  ASSERT_EQ(changes(target), changes(other) + 1) << "not one change ahead: not the case under test";
  ASSERT_NO_FATAL_FAILURE(expectJournalOfOtherNotPlayed(target, other));
}

// A copy parted from the file, and the program committed one change to the file since (a value
// no index holds, so that the file's tree keeps its shape): the file's stamp is no longer the one
// the copy's first page carries. Another program's write on the copy, killed at its commit, is
// another state's journal beside the file, though its header counts one change fewer, as a cut
// commit's would, and playing it on a copy of the file gives a sound database: played, it would
// take back the program's commit. It is set aside for its stamp.
TEST_F(StartAfterCrashTest, AJournalOfACopyPartedBeforeTheProgramsLastCommitIsNotPlayed) {
  const QString target = file("kelo.db"), other = work_->file(u("other.db"));
  QFile::remove(other);
  ASSERT_TRUE(QFile::copy(target, other));
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 收费明细表 set 备注='本系统的修改' where rowid = 3"), SqliteOwnVfs()));
  const auto changes = [](const QString& f) { return bytesOf(f).mid(24, 4).toHex().toUInt(nullptr, 16); };
  ASSERT_EQ(changes(target), changes(other) + 1) << "not one change ahead: not the case under test";
  ASSERT_NE(bytesOf(target).mid(72, 8), bytesOf(other).mid(72, 8)) << "the program's commit gave no new stamp";
  ASSERT_NO_FATAL_FAILURE(expectJournalOfOtherNotPlayed(target, other));
}

// A schema change (as an upgrade step makes) is cut by a power failure while its commit writes
// the first page: the disk took some of the page's eight sectors and not others, in any order.
// Whatever reached the disk, the journal is the file's own and the start rolls it back; neither
// the journal nor the file is set aside, and the file is as before the change. The other pages
// the commit wrote reached the disk before the first page, or not yet.
TEST_F(StartAfterCrashTest, AFirstPageTornAtAnySectorsByASchemaChangeIsRolledBack) {
  const QString target = file("kelo.db");
  // An upgrade step that adds a column, an index and tables: the schema table grows by pages,
  // and its root (page 1) takes new entries beyond its first sector.
  QByteArray change = "begin; alter table 房屋资料 add column 新栏 TEXT; create index 新索引 on 收费明细表 (收款人);";
  for (int t = 0; t < 40; ++t) {
    change += QByteArray("create table 升级新表") + QByteArray::number(t) + " (";
    for (int c = 0; c < 6; ++c) change += QByteArray("说明文字的第") + QByteArray::number(c) + "栏 TEXT, ";
    change += "最后一栏 TEXT);";
  }
  change += "commit";
  const QString before = dump(target);
  const QByteArray oldFile = bytesOf(target);
  // The file as the finished change left it.
  const QString done = work_->file(u("done.db"));
  ASSERT_TRUE(QFile::copy(target, done));
  execIn(done, QString::fromUtf8(change));
  const QByteArray newFile = bytesOf(done);
  // Killed at its commit's first write into the file (page 1: SQLite writes in page order).
  const int code = runDyingWriter(target, change, SqliteOwnVfs());
  ASSERT_EQ(code, -1);
  ASSERT_TRUE(hotJournalBeside(target));
  ASSERT_EQ(bytesOf(target), oldFile);
  const QByteArray journal = bytesOf(target + u("-journal"));
  ASSERT_TRUE(PagesInJournal(target + u("-journal")).contains(1));
  constexpr int kPage = 4096, kSector = 512;
  ASSERT_EQ(ValuesInFile(done, u("PRAGMA page_size")), u("4096"));
  // The change wrote page 1 beyond its first sector (else no tear could part header and page).
  ASSERT_NE(oldFile.mid(kSector, kPage - kSector), newFile.mid(kSector, kPage - kSector));
  auto put = [](const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  QSet<QByteArray> tried;
  for (const bool restWritten : {false, true}) {
    for (int sectors = 0; sectors < 256; ++sectors) {
      SCOPED_TRACE(testing::Message() << (restWritten ? "the other pages written, " : "the other pages not yet, ")
                                      << "sectors written (bit n: sector n+1): " << sectors);
      QByteArray torn = restWritten ? newFile : oldFile;
      if (torn.size() < kPage) torn.resize(kPage);
      for (int s = 0; s < kPage / kSector; ++s) {
        const QByteArray& from = (sectors >> s) & 1 ? newFile : oldFile;
        torn.replace(s * kSector, kSector, from.mid(s * kSector, kSector));
      }
      // Sectors the change left alike give the same page: judged once.
      if (tried.contains(torn.left(kPage) + char(restWritten))) continue;
      tried.insert(torn.left(kPage) + char(restWritten));
      ASSERT_NO_FATAL_FAILURE(put(target, torn));
      ASSERT_NO_FATAL_FAILURE(put(target + u("-journal"), journal));
      const QString why = SqliteJournalMismatch(target, target + u("-journal"));
      EXPECT_TRUE(why.isEmpty()) << why.toStdString();
      if (!why.isEmpty()) continue;
      const SqliteFileCheck check = SqliteCheckFile(target, false, {});
      EXPECT_TRUE(check.sound()) << check.detail.toStdString();
      EXPECT_FALSE(hotJournalBeside(target));
      EXPECT_EQ(dump(target), before);
    }
  }
  std::cout << "first pages torn differently: " << tried.size() << "\n";
  // The start itself, with sectors 2 to 8 written and sector 1 not.
  QByteArray torn = oldFile;
  torn.replace(kSector, kPage - kSector, newFile.mid(kSector, kPage - kSector));
  ASSERT_NO_FATAL_FAILURE(put(target, torn));
  ASSERT_NO_FATAL_FAILURE(put(target + u("-journal"), journal));
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
  EXPECT_TRUE(setAsideJournals(target).isEmpty());
  EXPECT_EQ(dump(target), before);
}

// Another program's journal without page 1 beside a large file is tried on a copy before it is
// judged: the start's window shows meanwhile, moves and stays painted. Carrying no proof of the
// file, a journal that would change it and plays soundly on the copy is played only once the
// file as found is kept beside it; both are named. Through the trial, the keeping of the file
// and the rollback the window turns while less than a quarter of the file was read.
TEST_F(StartAfterCrashTest, AJournalProvedOnACopyOfALargeFileShowsTheStartsWindow) {
  const QString mainFile = file("kelo.db");
  execIn(mainFile, u("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
                     "insert into 收费明细表 (房屋代码, 收费名称, 备注) select i, '物业费', hex(randomblob(2000)) from n"));
  // In place: the file keeps its size, and page 1 stays out of the journal.
  ASSERT_NO_FATAL_FAILURE(anotherProgramKilledInItsChange(mainFile, "update 收费明细表 set 备注=lower(备注)"));
  ASSERT_TRUE(hotJournalBeside(mainFile));
  ASSERT_FALSE(PagesInJournal(mainFile + u("-journal")).contains(1));
  const QByteArray found = bytesOf(mainFile);
  ProgressWindowWatch watch(u("StartWait"), QDir(QCoreApplication::applicationDirPath()).filePath(u("progress-journalproof.png")));
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  ASSERT_EQ(check.notices.size(), 1) << check.notices.join(u(" / ")).toStdString();
  const QStringList kept = keptBeforeLog(mainFile);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(check.notices[0].contains(u("没有本系统写下的证明")) && check.notices[0].contains(QDir::toNativeSeparators(kept.first())))
      << check.notices[0].toStdString();
  EXPECT_TRUE(setAsideJournals(mainFile).isEmpty());
  EXPECT_FALSE(hotJournalBeside(mainFile));
  EXPECT_GE(watch.seenAfter, 0) << "no window";
  const qint64 fileBytes = QFileInfo(mainFile).size();
  std::cout << "window after " << watch.seenAfter << " ms; at most " << (watch.mostReadFrozen >> 20)
            << " MB read while it could not paint (file " << (fileBytes >> 20) << " MB)\n";
  EXPECT_LT(watch.mostReadFrozen, fileBytes / 4);
  EXPECT_EQ(watch.cancelCaption, u("取消"));
  EXPECT_TRUE(watch.moved()) << watch.valuesText();
  EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file as found was not kept";
}

namespace {

// This process's resident memory now and at its peak since the peak was last reset, in bytes.
struct MemoryFigures {
  qint64 now = 0, peak = 0;
};
MemoryFigures memoryFigures() {
  MemoryFigures m;
  QFile status(u("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return m;
  for (const QByteArray& line : status.readAll().split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 2) continue;
    if (words[0] == "VmRSS:") m.now = words[1].toLongLong() * 1024;
    if (words[0] == "VmHWM:") m.peak = words[1].toLongLong() * 1024;
  }
  return m;
}
// Makes the peak the memory of this moment.
bool resetMemoryPeak() {
  QFile clear(u("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray digestOf(const QString& path) {
  QFile f(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
  return hash.result();
}

}  // namespace

// A journal of some 240 MB without page 1 (another program's change in place, killed) beside a
// file as large: the judge reads it, then rolls it back into a copy apart before it plays it.
// Its window is asked from the start on, not only once the copy is checked: at the first
// asking, little of the journal has been read or played; and the rollback's pages beyond a bound go to
// a work file, so that the memory of the whole proof stays within 200 MB above what it was.
// Given up at the first asking, the judge stops at once; the file and the journal are byte for
// byte as found, and nothing is left beside them. Played to its end, the journal is the file's.
TEST_F(StartAfterCrashTest, AJournalProvedOnACopyAsksItsWindowDuringTheRollbackAndKeepsItsMemoryBounded) {
  const QString mainFile = file("kelo.db");
  execIn(mainFile, u("with recursive n(i) as (select 1 union all select i + 1 from n where i < 125000) "
                     "insert into 收费明细表 (房屋代码, 收费名称, 备注) select i, '物业费', hex(randomblob(1000)) from n"));
  const auto killTheChange = [&] {
    // Each row changed also raises the count of changed bills (a write more now and then with so
    // small a cache). Rows of the same length (no page is added, page 1 stays out), nothing
    // synced (the kill leaves the journal hot all the same).
    const int code = runDyingWriter(mainFile, "PRAGMA cache_size=2; PRAGMA synchronous=OFF; BEGIN; update 收费明细表 set 备注=lower(备注)",
                                    nullptr, 110000);
    ASSERT_EQ(code, -1) << "the other program ended by itself";
  };
  ASSERT_NO_FATAL_FAILURE(killTheChange());
  const QString journal = mainFile + u("-journal");
  ASSERT_TRUE(hotJournalBeside(mainFile));
  ASSERT_FALSE(PagesInJournal(journal).contains(1));
  const qint64 journalBytes = QFileInfo(journal).size();
  ASSERT_GT(journalBytes, qint64(200) << 20);
  const QByteArray fileFound = digestOf(mainFile), journalFound = digestOf(journal);
  const QStringList besideFound = QDir(work_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const struct {
    const char* what;
    bool giveUp;
  } cases[] = {{"given up at the first asking", true}, {"played to its end", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // What an earlier case freed goes back to the system, so that it does not hide this one's.
    ::malloc_trim(0);
    ASSERT_TRUE(resetMemoryPeak());
    const MemoryFigures before = memoryFigures();
    qint64 grownAtFirstAsking = -1, readAtFirstAsking = -1;
    const qint64 readBefore = SqliteBytesReadSoFar();
    int asked = 0;
    SqliteFileWatch watch;
    watch.working = [&](qint64) {
      if (asked++ == 0) {
        grownAtFirstAsking = memoryFigures().now - before.now;
        readAtFirstAsking = SqliteBytesReadSoFar() - readBefore;
      }
      return !c.giveUp;
    };
    bool stopped = false, keepFirst = false;
    QString why;
    {
      const SqliteFileWatchScope scope(&watch);
      why = SqliteJournalMismatch(mainFile, journal, &stopped, QString(), &keepFirst);
    }
    const MemoryFigures after = memoryFigures();
    std::cout << c.what << ": journal " << (journalBytes >> 20) << " MB; memory grown by " << (grownAtFirstAsking >> 20)
              << " MB at the first asking (" << (readAtFirstAsking >> 20) << " MB read), by " << ((after.peak - before.now) >> 20)
              << " MB at the most; asked " << asked
              << " times\n";
    ASSERT_GT(asked, 0);
    EXPECT_LT(grownAtFirstAsking, journalBytes / 4) << "the window was first asked after the rollback";
    EXPECT_LT(readAtFirstAsking, journalBytes / 4) << "the window was first asked after the journal was read";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in its quarantine (256 MB by default) before reusing it.
    EXPECT_LT(after.peak - before.now, qint64(200 + 256) << 20);
#else
    EXPECT_LT(after.peak - before.now, qint64(200) << 20);
#endif
    EXPECT_EQ(stopped, c.giveUp);
    if (c.giveUp) EXPECT_EQ(asked, 1);
    // Another program's journal (no proof) of this file that would change it: tried on the
    // copy, then played once the file as found is kept.
    else EXPECT_TRUE(why.isEmpty() && keepFirst) << why.toStdString();
    EXPECT_EQ(digestOf(mainFile), fileFound);
    EXPECT_EQ(digestOf(journal), journalFound);
    EXPECT_EQ(QDir(work_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), besideFound);
  }
}

// A journal that is the file's own is always played, whatever the write it interrupted: the
// judge of journals never sets aside a journal of a commit (page 1 in it) or of a change cut off
// before its commit (the pages changed, without page 1).
TEST_F(StartAfterCrashTest, AJournalOfTheFileItselfIsAlwaysPlayed) {
  struct Case {
    const char* what;
    const char* work;  // the seat's (seatWork)
    const char* arg;
  };
  const Case cases[] = {
      {"a commit", "main", "update 房屋资料 set 业主名称='新' where 房屋代码='H0001'"},
      {"a large change of the program, kept in memory until its commit", "large change kept in memory", ""},
      // Another program writes changed pages into the file before its commit once its cache is
      // full: its journal may lack page 1 (rows changed in place).
      {"another program's large change spilled before its commit", "another program's spilled change", ""},
      {"a generation", "generate", "2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = file("kelo.db");
    const QString before = dump(target);
    runKilledSeat(c.work, u(c.arg));
    ASSERT_TRUE(hotJournalBeside(target));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    EXPECT_TRUE(setAsideJournals(target).isEmpty());
    EXPECT_EQ(dump(target), before);
  }
}

// A large write killed before each of its writes into the file: the journal, with page 1 or
// without, is the file's own and the start plays it; the file is as before the write, or as
// after it once it was done. Nothing is set aside, nothing told.
namespace {

// A program's connection (args: the file, what it runs first, the write, the writes let through)
// runs its first statements to their end, then its write, dying at its `writes`+1-th write into
// the file. Its exit code: 0 when the write was done before, 3 to 5 when the connection or a
// statement failed.
const ChildWork kWriterDyingOnItsConnection("writer dying on its connection", [](const QStringList& args) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) _exit(3);
  if (sqlite3_exec(db, args.value(1).toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
  dieAtTheFirstWriteIntoADatabase();
  // The connection's file is open already: its writes die from here.
  sqlite3_file* f = nullptr;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f);
  dyingMethods = *f->pMethods;
  realWrite = f->pMethods->xWrite;
  dyingMethods.xWrite = dyingWrite;
  f->pMethods = &dyingMethods;
  writesBeforeDying = args.value(3).toInt();
  _exit(sqlite3_exec(db, args.value(2).toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 5);
});

}  // namespace

TEST_F(StartAfterCrashTest, ALargeWriteKilledBeforeAnyOfItsWritesIntoTheFileIsRolledBack) {
  const QString target = file("kelo.db");
  ASSERT_NO_FATAL_FAILURE(execIn(target, u("insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 收费金额) with recursive "
                                           "n(i) as (select 1 union all select i + 1 from n where i < 1500) select '0001', 'Y' || (i % 300), "
                                           "'2023', (i - 1) / 300 + 1, '物业费', 85.5 from n")));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  struct Case {
    const char* what;
    const char* before;  // run to its end first, on the same connection
    const char* write;   // killed
  };
  const Case cases[] = {
      {"rows changed in place, pages spilled", "PRAGMA cache_size=2", "BEGIN; update 收费明细表 set 单价=ifnull(单价, 0)+1; COMMIT"},
      {"rows changed in place, all at the commit", "", "BEGIN; update 收费明细表 set 单价=ifnull(单价, 0)+1; COMMIT"},
      {"rows added, the file growing, pages spilled", "PRAGMA cache_size=2",
       "BEGIN; insert into 收费明细表 (小区代码, 房屋代码, 年度, 月份, 收费名称, 收费金额) select 小区代码, 房屋代码, '2024', 月份, 收费名称, "
       "收费金额 from 收费明细表 where 年度='2023'; COMMIT"},
      {"rows deleted, pages freed", "PRAGMA cache_size=2", "BEGIN; delete from 收费明细表 where 年度='2023' and 月份 in ('3', '4', '5'); COMMIT"},
      {"a second write of a connection holding the file alone",
       "PRAGMA locking_mode=EXCLUSIVE; update 收费明细表 set 收费金额=收费金额 + 1 where rowid=1",
       "BEGIN; update 收费明细表 set 单价=ifnull(单价, 0)+1; COMMIT"},
      {"a second write of a connection holding the file alone, pages spilled",
       "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=2; update 收费明细表 set 收费金额=收费金额 + 1 where rowid=1",
       "BEGIN; update 收费明细表 set 单价=ifnull(单价, 0)+1; COMMIT"},
      {"a journal kept at a size limit", "PRAGMA journal_mode=PERSIST; PRAGMA journal_size_limit=8192; PRAGMA cache_size=2",
       "BEGIN; update 收费明细表 set 单价=ifnull(单价, 0)+1; COMMIT"},
  };
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(c.what);
    // The file as the write finds it: after what runs before it (the same before every kill).
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString expected = target + u(".expected");
    QFile::remove(expected);
    ASSERT_TRUE(QFile::copy(target, expected));
    ASSERT_NO_FATAL_FAILURE(execIn(expected, QString::fromUtf8(c.before)));
    const QString before = dump(expected);
    QFile::remove(expected);
    int killedRuns = 0;
    for (int writes = 0;; writes = writes < 2 ? writes + 1 : writes * 2) {
      SCOPED_TRACE(writes);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const int code = runChild(kWriterDyingOnItsConnection, {target, u(c.before), u(c.write), QString::number(writes)}, -1);
      if (code == 0) break;  // the write was done before the kill
      ASSERT_EQ(code, -1);
      ++killedRuns;
      if (!hotJournalBeside(target)) {
        EXPECT_TRUE(dump(target) == before);
        continue;
      }
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
      EXPECT_TRUE(setAsideJournals(target).isEmpty());
      EXPECT_TRUE(dump(target) == before) << "the file is not as before the write";
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(killedRuns, 1);
  }();
}

// Page sizes: a file of another page size copied in after the crash (a backup another tool
// rebuilt) does not get the journal; a journal of the file itself whose write changed the page
// size (another tool's VACUUM, cut off once the new first page was written) is played.
TEST_F(StartAfterCrashTest, AJournalIsJudgedByItsPageSizeAndThePageSizeItsWriteSet) {
  const QString target = file("kelo.db");
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  [&] {
    SCOPED_TRACE("a backup of another page size copied over");
    const QString backup = work_->file(u("backup-8k.db"));
    QString error;
    ASSERT_TRUE(SqliteBackupFile(target, backup, &error)) << error.toStdString();
    execIn(backup, u("PRAGMA page_size=8192; VACUUM"));
    const QString backupDump = dump(backup);
    killedWriteOn("kelo.db");
    ASSERT_TRUE(hotJournalBeside(target));
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(backup, target));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QString notices = check.notices.join(u("\n"));
    EXPECT_TRUE(notices.contains(u("不是这个数据库文件的")) && notices.contains(u("日志是为另一个文件写的"))) << notices.toStdString();
    EXPECT_EQ(setAsideJournals(target).size(), 1);
    EXPECT_EQ(dump(target), backupDump);
  }();
  [&] {
    SCOPED_TRACE("the file's own write changing its page size");
    // Killed at later and later writes until the file's header names the new size.
    QString before;
    bool newSize = false;
    for (int writes = 0; writes < 256 && !newSize; writes += 4) {
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      before = dump(target);
      const int code = runDyingWriter(target, "PRAGMA page_size=8192; VACUUM", SqliteOwnVfs(), writes);
      ASSERT_EQ(code, -1) << "the write ended by itself";
      ASSERT_TRUE(hotJournalBeside(target));
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      newSize = f.read(18).mid(16, 2) == QByteArray("\x20\x00", 2);
    }
    ASSERT_TRUE(newSize) << "the first page was never written with the new size";
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
    EXPECT_TRUE(setAsideJournals(target).isEmpty());
    EXPECT_EQ(dump(target), before);
    EXPECT_EQ(ValuesInFile(target, u("PRAGMA page_size")), u("4096"));
  }();
}

// A writer is killed in the middle of its commit, and another seat keeps trying to read the file
// through a read-only connection (which cannot roll a journal back and is refused while the
// journal is there). The start judges the journal the file's own, rolls it back, and the reader
// then reads the rows as they were: never the half-written ones, never an error of damage.
namespace {

// Another seat reading a house's owner (args: the file, the owner as it was) through a read-only
// connection, again and again, telling each outcome: 'r' refused, 'o' the owner as it was, 'w'
// another value, 'e' any other error. It reads until it has read the rows as they were (or
// gives up after a long while on a loaded machine), so the outcome never depends on how soon
// the start runs.
const ChildWork kRetryingReader("retrying reader", [](const QStringList& args) {
  const QString& target = args.value(0);
  const QString owner = args.value(1);
  TestDeadline tried(60000);
  bool read = false;
  while (!read && !tried.Passed()) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    char outcome = 'e';  // any other error
    if (sqlite3_prepare_v2(db, "select group_concat(业主名称) from 房屋资料 where 房屋代码='H0003'", -1, &st, nullptr) == SQLITE_OK) {
      const int rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        outcome = text && owner == QString::fromUtf8(text) ? 'o' : 'w';
      } else if ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_BUSY) {
        outcome = 'r';  // refused while the journal waits for a writer to roll it back
      }
    } else if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_READONLY || (sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY) {
      outcome = 'r';
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    TellParent(QByteArray(1, outcome));
    read = outcome != 'r';
    ::usleep(5000);
  }
});

}  // namespace

TEST_F(StartAfterCrashTest, AHotJournalWhileAnotherSeatTriesToReadIsPlayedByTheStart) {
  const QString target = file("kelo.db");
  const QString before = dump(target);
  const QString owner = ValuesInFile(target, u("select group_concat(业主名称) from 房屋资料 where 房屋代码='H0003'"));
  killedWriteOn("kelo.db");
  ASSERT_TRUE(hotJournalBeside(target));
  Child reader(kRetryingReader, {target, owner});
  // The start begins only once the reader has tried the file with its journal still hot.
  QByteArray outcomes = reader.Hear(1, "its first reading");
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_EQ(reader.Wait("the end of its readings"), 0);
  outcomes += reader.Rest();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_TRUE(check.notices.isEmpty()) << check.notices.join(u(" / ")).toStdString();
  EXPECT_TRUE(setAsideJournals(target).isEmpty());
  EXPECT_FALSE(hotJournalBeside(target));
  EXPECT_EQ(dump(target), before);
  // The reader was refused, then read the rows as they were; nothing else.
  EXPECT_FALSE(outcomes.contains('w') || outcomes.contains('e')) << outcomes.toStdString();
  EXPECT_TRUE(outcomes.startsWith('r')) << outcomes.toStdString();
  EXPECT_TRUE(outcomes.endsWith('o')) << outcomes.toStdString();
}

// ---------------------------------------------------------------------------------------
// The live files never run in log mode

namespace {

// Puts `file` in write-ahead-log mode with its last change still in the log beside it (as a
// file and log copied while a program had them open).
void intoLogModeWithTheLastChangeInTheLog(const QString& file, const QString& change) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, (u("PRAGMA journal_mode=WAL; ") + change).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  const QString copy = file + u(".copy");
  QFile::remove(copy);
  QFile::remove(copy + u("-wal"));
  ASSERT_TRUE(QFile::copy(file, copy));
  ASSERT_TRUE(QFile::copy(file + u("-wal"), copy + u("-wal")));
  sqlite3_close_v2(db);
  for (const char* side : {"", "-wal", "-shm"}) QFile::remove(file + u(side));
  ASSERT_TRUE(QFile::rename(copy, file));
  ASSERT_TRUE(QFile::rename(copy + u("-wal"), file + u("-wal")));
}

// A change left in the log of each database, and what reads it; %1 makes each run's change
// its own (SQLite writes nothing for a value that stays as it was).
struct LoggedChange {
  const char* file;
  const char* change;
  const char* read;
  const char* holds;
  QString changeNo(int n) const { return numbered(change, n); }
  QString readNo(int n) const { return numbered(read, n); }
  QString holdsNo(int n) const { return numbered(holds, n); }
  static QString numbered(const char* text, int n) { return u(text).contains(u("%1")) ? u(text).arg(n) : u(text); }
};
const LoggedChange kLoggedChanges[] = {
    {"kelo.db", "update 房屋资料 set 业主名称='日志里的%1' where 房屋代码='H0002'",
     "select group_concat(业主名称) from 房屋资料 where 房屋代码='H0002'", "日志里的%1,日志里的%1"},
    {"tongyong.db", "update sysset set 租赁提前提醒天数=7%1", "select 租赁提前提醒天数 from sysset", "7%1"},
    {"data/data.db", "create table 日志里的%1 (x)", "select count(*) from sqlite_master where name='日志里的%1'", "1"},
};

}  // namespace

// The log may hold the change alone, or the change already copied into the file by a
// checkpoint (the file's first page then is the log's last), or several changes after one. A
// log that changes the file carries no proof that it is the file's: the file as found is kept
// beside it first, and both are named; one a checkpoint already copied changes nothing.
TEST_F(StartAfterCrashTest, AFileInLogModeIsSetBackToTheRollbackJournalWithNothingOfTheLogLost) {
  std::vector<std::pair<LoggedChange, bool>> cases;
  for (const LoggedChange& c : kLoggedChanges) cases.emplace_back(c, true);
  cases.push_back({{"kelo.db", "create table 检查点之前 (x); PRAGMA wal_checkpoint(PASSIVE)",
                    "select count(*) from sqlite_master where name='检查点之前'", "1"},
                   false});
  cases.push_back({{"kelo.db",
                    "create table 检查点之后 (x); PRAGMA wal_checkpoint(PASSIVE); insert into 检查点之后 values (1); "
                    "update 房屋资料 set 业主名称='又一次' where 房屋代码='H0005'; insert into 检查点之后 values (2)",
                    "select (select group_concat(x) from 检查点之后) || (select group_concat(业主名称) from 房屋资料 where 房屋代码='H0005')",
                    "1,2又一次,又一次"},
                   true});
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const auto& [c, changes] : cases) [&] {
    SCOPED_TRACE(testing::Message() << c.file << ": " << c.change);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(c.file);
    ASSERT_NO_FATAL_FAILURE(intoLogModeWithTheLastChangeInTheLog(target, c.changeNo(0)));
    ASSERT_EQ(SqliteHeaderJournalMode(target), u("wal"));
    const QByteArray found = bytesOf(target);
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    // A table the logged change made in the main database is another tool's: the start tells
    // of it too, beside the log.
    const bool tableMade = u(c.file) == u("kelo.db") && c.changeNo(0).startsWith(u("create table"));
    QStringList told = check.notices;
    const QStringList foreign = told.filter(u("本系统不建立的数据库对象"));
    for (const QString& f : foreign) told.removeAll(f);
    EXPECT_EQ(foreign.size(), tableMade ? 1 : 0) << foreign.join(u(" / ")).toStdString();
    const QString notices = told.join(u(" / "));
    ASSERT_EQ(told.size(), changes ? 2 : 1) << notices.toStdString();
    EXPECT_TRUE(told.last().contains(u("已改回多台电脑共用时所需的回滚日志方式"))) << notices.toStdString();
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), changes ? 1 : 0) << kept.join(u(" ")).toStdString();
    if (changes) {
      EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file as found was not kept";
      EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(kept.first())) && notices.contains(QFileInfo(target).fileName() + u("-wal")))
          << notices.toStdString();
    }
    EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    for (const char* side : {"-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(target + u(side))) << side;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, c.readNo(0).toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), c.holdsNo(0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(TDm1::PrepareDatabases().notices, foreign);
  }();
}

// Another program has the file open in log mode: the start waits with its window until it
// closes (then sets the file back), or ends when the operator gives up; the file stays as it is.
TEST_F(StartAfterCrashTest, AStartWaitsWhileAnotherProgramHasTheFileOpenInLogMode) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "given up" : "waited");
    const QString target = file("kelo.db");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; update 房屋资料 set 业主名称='另一个程序' where 房屋代码='H0004'; "
                                  "select count(*) from 房屋资料",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    WaitWindowWatch watch([&](QProgressDialog* window) {
      if (cancel) {
        if (QPushButton* b = window->findChild<QPushButton*>()) b->click();
      } else {
        sqlite3_close_v2(other);
        other = nullptr;
      }
    }, u("预写日志"));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    if (other) sqlite3_close_v2(other);
    EXPECT_GE(watch.seenAfter, 400);
    EXPECT_TRUE(watch.text.contains(u("预写日志"))) << watch.text.toStdString();
    EXPECT_EQ(check.cancelled, cancel);
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_EQ(SqliteHeaderJournalMode(target), cancel ? u("wal") : u("rollback"));
    if (cancel) {
      ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    }
    EXPECT_EQ(ValuesInFile(target, u("select group_concat(业主名称) from 房屋资料 where 房屋代码='H0004'")), u("另一个程序,另一个程序"));
  }
}

// A log left beside a file by another program in log mode goes with that file only. The clerk
// moves the file away, or copies a backup over it (one in rollback mode, or one another tool
// put in log mode): SQLite would play the log into whatever bears the name. The start sets it
// aside under a dated name and says so; the new or copied file stays as it is, and the log, put
// back beside its own file, still brings its change. Each case runs to its end whatever an
// earlier one found.
TEST_F(StartAfterCrashTest, ALogBesideAMissingOrAnotherFileIsSetAsideAndNeverPlayed) {
  enum Replaced { MovedAway, RollbackBackup, LogModeBackup, LogModeBackupOfAnotherPageSize };
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const LoggedChange& c : kLoggedChanges) {
    for (const Replaced replaced : {MovedAway, RollbackBackup, LogModeBackup, LogModeBackupOfAnotherPageSize}) [&] {
      const int n = int(replaced) + 1;
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      SCOPED_TRACE(std::string(c.file) + (replaced == MovedAway        ? " moved away"
                                          : replaced == RollbackBackup ? " backup copied over"
                                          : replaced == LogModeBackup  ? " log-mode backup copied over"
                                                                       : " log-mode backup of 8192-byte pages copied over"));
      const QString target = file(c.file);
      const QString backup = work_->file(u("backup-%1.db").arg(QFileInfo(target).completeBaseName()));
      QFile::remove(backup);
      QString error;
      ASSERT_TRUE(SqliteBackupFile(target, backup, &error)) << error.toStdString();
      if (replaced == LogModeBackup) execIn(backup, u("PRAGMA journal_mode=WAL"));
      if (replaced == LogModeBackupOfAnotherPageSize) execIn(backup, u("PRAGMA page_size=8192; VACUUM; PRAGMA journal_mode=WAL"));
      // The office wrote on since the backup, so the backup is another state of another size.
      execIn(target, u("create table 备份之后%1 (x); insert into 备份之后%1 values (randomblob(20000))").arg(n));
      ASSERT_NO_FATAL_FAILURE(intoLogModeWithTheLastChangeInTheLog(target, c.changeNo(n)));
      const QString moved = target + u(".clerk");
      for (const char* side : {"", "-wal", "-shm", "-journal"}) QFile::remove(moved + u(side));
      ASSERT_TRUE(QFile::rename(target, moved));
      if (replaced != MovedAway) ASSERT_TRUE(QFile::copy(backup, target));
      const QString backupDump = dump(backup);

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      const QFileInfo fi(target);
      const QStringList aside = fi.absoluteDir().entryList({fi.fileName() + u("-wal-*")}, QDir::Files);
      EXPECT_EQ(aside.size(), 1) << aside.join(u(" ")).toStdString();
      const QString keptLog = fi.absoluteDir().filePath(aside.value(0, u("none")));
      const QString notices = check.notices.join(u("\n"));
      EXPECT_TRUE(notices.contains(u("预写日志文件 ") + fi.fileName() + u("-wal"))) << notices.toStdString();
      EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(keptLog))) << notices.toStdString();
      if (replaced == MovedAway) {
        EXPECT_TRUE(notices.contains(u("数据库文件不存在"))) << notices.toStdString();
        EXPECT_EQ(check.created, QStringList{target});
      } else {
        EXPECT_TRUE(notices.contains(u("不是这个数据库文件的"))) << notices.toStdString();
        EXPECT_TRUE(notices.contains(u("数据库文件保持原样"))) << notices.toStdString();
        if (replaced == LogModeBackupOfAnotherPageSize) EXPECT_TRUE(notices.contains(u("8192 字节"))) << notices.toStdString();
        EXPECT_EQ(dump(target), backupDump);
        EXPECT_NE(ValuesInFile(target, c.readNo(n)), c.holdsNo(n));
      }
      EXPECT_FALSE(QFileInfo::exists(target + u("-wal")));
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      // The log, back beside its own file, is still its own: the office's file as it was left.
      ASSERT_EQ(aside.size(), 1);
      ASSERT_TRUE(QFile::rename(keptLog, moved + u("-wal")));
      QFile::remove(target);
      QFile::remove(target + u("-shm"));
      ASSERT_TRUE(QFile::rename(moved, target));
      ASSERT_TRUE(QFile::rename(moved + u("-wal"), target + u("-wal")));
      const TDm1::StartCheck next = TDm1::PrepareDatabases();
      EXPECT_TRUE(next.problem.isEmpty()) << next.problem.toStdString();
      EXPECT_TRUE(fi.absoluteDir().entryList({fi.fileName() + u("-wal-*")}, QDir::Files).isEmpty());
      EXPECT_EQ(ValuesInFile(target, c.readNo(n)), c.holdsNo(n));
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    }();
  }
}


namespace {

// A write through `layer` (SqliteOwnVfs: the program's; null: another program's), killed at its
// `writes`+1-th write into the database file. False when it ended by itself first.
bool killedInItsWrite(const QString& file, const char* sql, const char* layer, int writes, int cache = 0) {
  const int code = runDyingWriter(file, sql, layer, writes, cache);
  EXPECT_TRUE(code == -1 || code == 0) << "the write failed: " << code;
  return code == -1;
}

// The side table is another tool's object in the main database: every start tells of it, apart
// from what it says of a journal.
QStringList journalNotices(const QStringList& notices) {
  QStringList told;
  for (const QString& n : notices)
    if (!n.contains(u("多出的表 旁表"))) told << n;
  return told;
}

// Rows the killed writes below change, in a table of their own in each database.
void addSideTable(const QString& file) {
  execIn(file, u("create table 旁表 (x); insert into 旁表 (x) with recursive n(i) as (select 1 union all select i + 1 "
                 "from n where i < 3000) select printf('第%05d行', i) from n"),
         SqliteOwnVfs());
}

// Writes `bytes` over `file` in place: its inode and birth kept.
void overwriteInPlace(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_EQ(f.write(bytes), bytes.size());
  ASSERT_TRUE(f.resize(bytes.size()));
}

// Copies `from` over `to` as the README tells: cp to a new file beside, then mv over.
void copyThenMove(const QString& from, const QString& to) {
  const QString beside = to + u(".new");
  QFile::remove(beside);
  ASSERT_TRUE(QFile::copy(from, beside));
  ASSERT_EQ(::rename(beside.toUtf8().constData(), to.toUtf8().constData()), 0);
}

}  // namespace

// Copies of a file put in its place beside the file's own journal, left by the program killed in
// its write: a copy that parted from the file and took as many commits since, a copy one commit
// ahead and one commit behind, with the journal holding page 1 (killed at its commit) or not
// (killed while the write spilled pages, before page 1 was journaled). Each copy is put by cp
// then mv (another file) and in place (the same file, another state). The journal's proof names
// the file and the state it was written for: it is set aside and named, and the copy stays as
// it was. The same journal beside its own file is played.
TEST_F(StartAfterCrashTest, AJournalIsPlayedOnlyIntoTheFileAndTheStateItsProofNames) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  enum Copy { Parted, Ahead, Behind };
  struct Case {
    const char* what;
    Copy copy;
    bool page1;
    bool inPlace;
  };
  const Case cases[] = {
      {"parted after as many commits, journal with page 1, cp and mv", Parted, true, false},
      {"parted after as many commits, journal with page 1, in place", Parted, true, true},
      {"parted after as many commits, journal without page 1, in place", Parted, false, true},
      {"one commit ahead, journal with page 1", Ahead, true, true},
      {"one commit ahead, journal without page 1", Ahead, false, true},
      {"one commit behind, journal with page 1", Behind, true, true},
      {"one commit behind, journal without page 1", Behind, false, true},
      {"one commit behind, journal without page 1, cp and mv", Behind, false, false},
  };
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    for (const Case& c : cases) [&] {
      SCOPED_TRACE(testing::Message() << name << ": " << c.what);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name);
      auto commit = [&](const QString& f, const QString& value) {
        execIn(f, u("update 旁表 set x='%1' where rowid in (3, 1500, 2999)").arg(value), SqliteOwnVfs());
      };
      const QString behind = work_->file(u("behind.db")), parted = work_->file(u("parted.db")), ahead = work_->file(u("ahead.db"));
      for (const QString& f : {behind, parted, ahead}) QFile::remove(f);
      ASSERT_NO_FATAL_FAILURE(commit(target, u("一")));
      ASSERT_TRUE(QFile::copy(target, behind));
      ASSERT_TRUE(QFile::copy(target, parted));
      ASSERT_NO_FATAL_FAILURE(commit(target, u("二")));
      ASSERT_NO_FATAL_FAILURE(commit(parted, u("另二")));
      ASSERT_TRUE(QFile::copy(target, ahead));
      ASSERT_NO_FATAL_FAILURE(commit(ahead, u("三")));
      const QString before = dump(target);
      // The program's own write, killed.
      if (c.page1) {
        ASSERT_TRUE(killedInItsWrite(target, "update 旁表 set x=x||'断' where rowid % 2 = 0", SqliteOwnVfs(), 0));
      } else {
        // Rows rewritten at their size: no page allocated, page 1 untouched until the commit.
        ASSERT_TRUE(killedInItsWrite(target, "begin; update 旁表 set x=replace(x, '第', '弟'); commit", SqliteOwnVfs(), 3, 2));
      }
      ASSERT_TRUE(hotJournalBeside(target));
      ASSERT_EQ(PagesInJournal(target + u("-journal")).contains(1), c.page1) << "not the case under test";
      const QString copy = c.copy == Parted ? parted : c.copy == Ahead ? ahead : behind;
      const QString copyDump = dump(copy);
      ASSERT_NE(copyDump, before);
      // The file as the write left it, kept with its journal to play it back afterwards.
      const QString own = target + u(".own");
      QFile::remove(own);
      QFile::remove(own + u("-journal"));
      ASSERT_TRUE(QFile::copy(target, own));
      ASSERT_TRUE(QFile::copy(target + u("-journal"), own + u("-journal")));
      if (c.inPlace) {
        ASSERT_NO_FATAL_FAILURE(overwriteInPlace(target, bytesOf(copy)));
      } else {
        ASSERT_NO_FATAL_FAILURE(copyThenMove(copy, target));
      }

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      const QString notices = journalNotices(check.notices).join(u("\n"));
      EXPECT_EQ(journalNotices(check.notices).size(), 1) << notices.toStdString();
      EXPECT_TRUE(notices.contains(u("不是这个数据库文件的")) && notices.contains(QFileInfo(target).fileName() + u("-journal")))
          << notices.toStdString();
      EXPECT_EQ(setAsideJournals(target).size(), 1);
      EXPECT_FALSE(QFileInfo::exists(target + u("-journal")));
      EXPECT_TRUE(dump(target) == copyDump) << "the copy took pages of the journal";
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      // Put back over the file it was written for (the copy of it above is another file: in
      // place), the journal is played.
      if (c.inPlace) {
        ASSERT_NO_FATAL_FAILURE(overwriteInPlace(target, bytesOf(own)));
        QFile::remove(target + u("-journal"));
        ASSERT_TRUE(QFile::copy(own + u("-journal"), target + u("-journal")));
        const TDm1::StartCheck again = TDm1::PrepareDatabases();
        EXPECT_TRUE(again.problem.isEmpty() && journalNotices(again.notices).isEmpty())
            << again.problem.toStdString() << journalNotices(again.notices).join(u(" / ")).toStdString();
        EXPECT_FALSE(hotJournalBeside(target));
        EXPECT_TRUE(dump(target) == before) << "the file's own journal was not played";
      }
    }();
  }
}

// The program killed in eight kinds of write, each at several points of it, on the main and the
// local database: the journal is always the file's own and always played, the file as before
// the write, no notice.
TEST_F(StartAfterCrashTest, TheFilesOwnJournalOfAnyWriteKilledAnywhereIsPlayed) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  const char* writes[] = {
      "begin; insert into 旁表 (x) select x || '新' from 旁表 where rowid % 7 = 0; commit",
      "begin; update 旁表 set x = x || '改'; commit",
      "begin; delete from 旁表 where rowid % 3 = 0; commit",
      "begin; create table 新表 (a, b); insert into 新表 select rowid, x from 旁表; commit",
      "create index 旁表索引 on 旁表 (x)",
      "drop table 旁表",
      "begin; alter table 旁表 add column y TEXT default '默认'; update 旁表 set y = x; commit",
      "VACUUM",
      "PRAGMA page_size=8192; VACUUM",
  };
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    int killed = 0;
    for (const char* sql : writes) {
      for (const int at : {0, 2, 7}) [&] {
        SCOPED_TRACE(testing::Message() << name << ": " << sql << ", killed at write " << at + 1);
        ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
        const QString target = file(name);
        const QString mainBefore = dump(file("kelo.db")), localBefore = dump(file("tongyong.db"));
        if (!killedInItsWrite(target, sql, SqliteOwnVfs(), at, 4)) return;
        ++killed;
        ASSERT_TRUE(hotJournalBeside(target));
        const TDm1::StartCheck check = TDm1::PrepareDatabases();
        EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
        EXPECT_TRUE(journalNotices(check.notices).isEmpty()) << journalNotices(check.notices).join(u(" / ")).toStdString();
        EXPECT_TRUE(setAsideJournals(target).isEmpty());
        EXPECT_FALSE(hotJournalBeside(target));
        EXPECT_TRUE(dump(file("kelo.db")) == mainBefore && dump(file("tongyong.db")) == localBefore) << "not as before the write";
      }();
    }
    EXPECT_GE(killed, 16) << name << ": too few writes were killed";
  }
}

// Another office's journal (another program's, of another page size), whose page 1 carries this
// file's change counter less one, as a write that changes the page size leaves it: it carries no
// proof, would change the file, and is set aside; the file stays whole and as it was.
TEST_F(StartAfterCrashTest, AnotherOfficesJournalOfAnotherPageSizeIsSetAsideUnplayed) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), other = work_->file(u("其他办公室.db"));
    QFile::remove(other);
    QFile::remove(other + u("-journal"));
    ASSERT_TRUE(QFile::copy(target, other));
    execIn(other, u("PRAGMA page_size=8192; VACUUM"));
    ASSERT_EQ(ValuesInFile(other, u("PRAGMA page_size")), u("8192"));
    // The other office's counter one below this file's.
    const QByteArray head = bytesOf(target).left(100);
    const quint32 counter = (quint32(quint8(head[24])) << 24) | (quint32(quint8(head[25])) << 16) | (quint32(quint8(head[26])) << 8) | quint8(head[27]);
    {
      QFile f(other);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      QByteArray c(4, '\0');
      for (int i = 0; i < 4; ++i) c[i] = char(((counter - 1) >> (24 - 8 * i)) & 0xff);
      for (const qint64 at : {24, 92}) {
        f.seek(at);
        f.write(c);
      }
    }
    ASSERT_TRUE(killedInItsWrite(other, "update 旁表 set x=x||'他'", nullptr, 0));
    ASSERT_TRUE(PagesInJournal(other + u("-journal")).contains(1));
    const QString before = dump(target);
    QFile::remove(target + u("-journal"));
    ASSERT_TRUE(QFile::rename(other + u("-journal"), target + u("-journal")));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QString notices = journalNotices(check.notices).join(u("\n"));
    EXPECT_EQ(journalNotices(check.notices).size(), 1) << notices.toStdString();
    EXPECT_TRUE(notices.contains(QFileInfo(target).fileName() + u("-journal")) && notices.contains(u("数据库文件保持原样")))
        << notices.toStdString();
    EXPECT_EQ(setAsideJournals(target).size(), 1);
    EXPECT_TRUE(dump(target) == before) << "the file took the other office's pages";
    EXPECT_EQ(ValuesInFile(target, u("PRAGMA page_size")), u("4096"));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
  }();
}

// The program killed in its write, page 1 and some pages already in the file (the file torn),
// then the file and its journal copied together to new files, as an office moving its data
// folder to another disk or machine does (new inodes, new birth times): the journal is still
// the file's own, in the state it names (the file's stamp is its after stamp), and it is the only
// way to mend the file. It is played, not set aside with the file left torn.
TEST_F(StartAfterCrashTest, AFileCopiedTogetherWithItsOwnJournalHasTheJournalPlayed) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    for (const int at : {0, 2, 5}) [&] {
      SCOPED_TRACE(testing::Message() << name << ", killed at write " << at + 1);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name);
      const QString before = dump(target);
      ASSERT_TRUE(killedInItsWrite(target, "begin; update 旁表 set x = x || '改'; commit", SqliteOwnVfs(), at));
      ASSERT_TRUE(hotJournalBeside(target));
      // Both moved to new files, then back under their names (cp, then mv).
      const QString moved = work_->file(u("moved.db"));
      for (const QString& f : {moved, moved + u("-journal")}) QFile::remove(f);
      ASSERT_TRUE(QFile::copy(target, moved));
      ASSERT_TRUE(QFile::copy(target + u("-journal"), moved + u("-journal")));
      ASSERT_TRUE(QFile::remove(target) && QFile::remove(target + u("-journal")));
      ASSERT_EQ(::rename(moved.toUtf8().constData(), target.toUtf8().constData()), 0);
      ASSERT_EQ(::rename((moved + u("-journal")).toUtf8().constData(), (target + u("-journal")).toUtf8().constData()), 0);

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_TRUE(journalNotices(check.notices).isEmpty()) << journalNotices(check.notices).join(u(" / ")).toStdString();
      EXPECT_TRUE(setAsideJournals(target).isEmpty());
      EXPECT_FALSE(hotJournalBeside(target));
      EXPECT_TRUE(dump(target) == before) << "the file was left as the killed write left it";
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    }();
  }
}

// A hand copy of the file in the state the program's killed write started from, then changed by
// another program (which leaves the stamp as it was), put in place by cp and mv beside the
// journal left where it was written: the stamp agrees, but the journal belongs to the file it
// was written beside, not to this copy; it is set aside and the copy keeps the other program's
// change. So too where the disk gave the copy the inode number the file had (its birth time is
// the copy's own), and where the folder shows no birth times (a share: the inode decides).
TEST_F(StartAfterCrashTest, AJournalLeftInPlaceIsNotPlayedIntoACopyWithTheSameStampPutOverItsFile) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  enum Seen { AsItIs, UnderTheFilesInode, WithoutBirthTimes };
  for (const Seen seen : {AsItIs, UnderTheFilesInode, WithoutBirthTimes}) {
    for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
      SCOPED_TRACE(testing::Message() << name
                                      << (seen == UnderTheFilesInode  ? ", the copy under the file's inode number"
                                          : seen == WithoutBirthTimes ? ", seen without birth times"
                                                                      : ""));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name), hand = work_->file(u("hand.db"));
      QFile::remove(hand);
      ASSERT_TRUE(QFile::copy(target, hand));
      execIn(hand, u("update 旁表 set x='他改' where rowid in (6, 2000)"));
      ASSERT_EQ(SqliteFileStamp(bytesOf(hand).left(100)), SqliteFileStamp(bytesOf(target).left(100)));
      ASSERT_TRUE(killedInItsWrite(target, "update 旁表 set x=x||'断' where rowid % 2 = 0", SqliteOwnVfs(), 0));
      ASSERT_TRUE(hotJournalBeside(target));
      const QString handDump = dump(hand);
      static SqliteFileIdentity original, copy;
      original = SqliteIdentityOf(target);
      ASSERT_NO_FATAL_FAILURE(copyThenMove(hand, target));
      copy = SqliteIdentityOf(target);
      if (seen == UnderTheFilesInode) {
        ASSERT_TRUE(SqliteReadJournalProof(target + u("-journal")).file.bornSeconds != 0 && copy.bornSeconds != 0)
            << "no birth times on this disk";
        ASSERT_TRUE(copy.bornSeconds != original.bornSeconds || copy.bornNanoseconds != original.bornNanoseconds);
        SetSqliteIdentitySeen([](const SqliteFileIdentity& here) {
          SqliteFileIdentity shown = here;
          if (here.device == copy.device && here.inode == copy.inode) shown.inode = original.inode;
          return shown;
        });
      } else if (seen == WithoutBirthTimes) {
        SetSqliteIdentitySeen([](const SqliteFileIdentity& here) {
          SqliteFileIdentity shown = here;
          shown.bornSeconds = 0;
          shown.bornNanoseconds = 0;
          return shown;
        });
      }
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      SetSqliteIdentitySeen(nullptr);
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_EQ(journalNotices(check.notices).size(), 1) << journalNotices(check.notices).join(u(" / ")).toStdString();
      EXPECT_EQ(setAsideJournals(target).size(), 1);
      EXPECT_TRUE(dump(target) == handDump) << "the copy took pages of the journal";
    }();
  }
}

// The program's write is killed, and its journal is copied together with a hand copy of the
// file (in the state the write started from, then another program deleted rows from it and
// wrote rows of another table into the pages they freed, which leaves the stamp as it was) into
// the data folder, as when a folder is moved to another disk: both are files of other inodes,
// the stamp the one the journal names. Played into that copy the journal would write the pages
// of rows it no longer has over pages the other table took: tried on a copy first, it is set
// aside, and the hand copy stays as it was.
TEST_F(StartAfterCrashTest, AJournalMovedTogetherWithACopyItWouldBreakIsSetAside) {
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    addSideTable(file(name));
    execIn(file(name), u("create table 旁表二 (y)"), SqliteOwnVfs());
  }
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), hand = work_->file(u("hand.db")), journal = target + u("-journal");
    QFile::remove(hand);
    ASSERT_TRUE(QFile::copy(target, hand));
    ASSERT_NO_FATAL_FAILURE(execIn(hand, u("delete from 旁表 where rowid > 1000; insert into 旁表二 (y) select hex(randomblob(30)) from 旁表")));
    ASSERT_EQ(SqliteFileStamp(bytesOf(hand).left(100)), SqliteFileStamp(bytesOf(target).left(100)));
    ASSERT_TRUE(killedInItsWrite(target, "update 旁表 set x=x||'断' where rowid % 2 = 0", SqliteOwnVfs(), 0));
    ASSERT_TRUE(hotJournalBeside(target));
    // SQLite alone plays the journal into a copy of the hand copy: not a sound database.
    {
      const QString played = work_->file(u("played.db"));
      for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
      ASSERT_TRUE(QFile::copy(hand, played) && QFile::copy(journal, played + u("-journal")));
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(played.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      sqlite3_stmt* st = nullptr;
      QString said;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        said = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      sqlite3_finalize(st);
      sqlite3_close(db);
      ASSERT_FALSE(hotJournalBeside(played)) << "SQLite did not play the journal";
      ASSERT_NE(said, u("ok")) << "the journal leaves the copy sound: not the case under test";
      for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
    }
    const QString handDump = dump(hand);
    // Both copied to new files under their names.
    ASSERT_NO_FATAL_FAILURE(copyThenMove(journal, journal));
    ASSERT_NO_FATAL_FAILURE(copyThenMove(hand, target));

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_EQ(setAsideJournals(target).size(), 1);
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    EXPECT_TRUE(dump(target) == handDump) << "the copy took pages of the journal";
  }();
}

// A copy parted from the file, and the program committed one change to the file since that
// leaves every page but one as it was (a value rewritten at its length): the file's stamp is no
// longer the one the copy's first page carries. Another program rewrites every row of the copy
// and is killed at its commit; its journal, put beside the file, counts one change fewer than
// the file, as a cut commit's would, and SQLite alone plays it into the file soundly, taking the
// program's commit back. Only the stamp tells it from the file's own: it is set aside, and the
// file keeps the program's commit.
TEST_F(StartAfterCrashTest, AJournalOfACopyPartedBeforeTheProgramsLastCommitIsToldByTheStampAlone) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), other = work_->file(u("other.db")), journal = target + u("-journal");
    for (const QString& f : {other, other + u("-journal")}) QFile::remove(f);
    ASSERT_TRUE(QFile::copy(target, other));
    ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 旁表 set x='第99999行' where rowid = 3"), SqliteOwnVfs()));
    const auto changes = [](const QString& f) { return bytesOf(f).mid(24, 4).toHex().toUInt(nullptr, 16); };
    ASSERT_EQ(changes(target), changes(other) + 1) << "not one change ahead: not the case under test";
    ASSERT_NE(SqliteFileStamp(bytesOf(target).left(100)), SqliteFileStamp(bytesOf(other).left(100)));
    ASSERT_EQ(runDyingWriter(other, "BEGIN; update 旁表 set x=replace(x, '第', '弟'); COMMIT", nullptr), -1);
    ASSERT_TRUE(PagesInJournal(other + u("-journal")).contains(1));
    const QString found = dump(target);
    ASSERT_TRUE(QFile::rename(other + u("-journal"), journal));
    // SQLite alone plays it into a copy of the file: a sound database without the program's commit.
    {
      const QString played = work_->file(u("played.db"));
      for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
      ASSERT_TRUE(QFile::copy(target, played) && QFile::copy(journal, played + u("-journal")));
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(played.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      QStringList said;
      for (const char* sql : {"select x from 旁表 where rowid = 3", "PRAGMA integrity_check"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
          said << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
      }
      sqlite3_close(db);
      ASSERT_FALSE(hotJournalBeside(played)) << "SQLite did not play the journal";
      ASSERT_EQ(said, QStringList({u("第00003行"), u("ok")})) << "the journal does not play soundly: not the case under test";
      for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
    }

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_EQ(setAsideJournals(target).size(), 1);
    EXPECT_TRUE(keptBeforeLog(target).isEmpty());
    EXPECT_EQ(ValuesInFile(target, u("select x from 旁表 where rowid = 3")), u("第99999行"));
    EXPECT_TRUE(dump(target) == found) << "the file took the other copy's pages";
  }();
}

// Another program's write on the file is cut at its commit, and its journal (holding the file's
// first page as the write found it) is moved away; the file then takes two commits of another
// program (which leave the program's stamp as it was), each rewriting a value at its length.
// Put back, the journal agrees with the file in its stamp and its fixed header, and plays into
// it soundly, but the file's header counts two changes more than the page the journal holds: no
// cut commit writes that. It is set aside; the file keeps both commits.
TEST_F(StartAfterCrashTest, AJournalOlderThanTheChangesTheFilesHeaderCountsIsSetAside) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), journal = target + u("-journal"), away = work_->file(u("away-journal"));
    const auto changes = [](const QString& f) { return bytesOf(f).mid(24, 4).toHex().toUInt(nullptr, 16); };
    const quint32 before = changes(target);
    ASSERT_EQ(runDyingWriter(target, "BEGIN; update 旁表 set x=replace(x, '第', '弟'); COMMIT", nullptr), -1);
    ASSERT_TRUE(PagesInJournal(journal).contains(1));
    QFile::remove(away);
    ASSERT_TRUE(QFile::rename(journal, away));
    for (const char* sql : {"update 旁表 set x='丙00003行' where rowid = 3", "update 旁表 set x='丁00004行' where rowid = 4"})
      ASSERT_NO_FATAL_FAILURE(execIn(target, QString::fromUtf8(sql)));
    ASSERT_EQ(changes(target), before + 2);
    const QString found = dump(target);
    ASSERT_TRUE(QFile::rename(away, journal));

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_EQ(setAsideJournals(target).size(), 1);
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(keptBeforeLog(target).isEmpty());
    EXPECT_TRUE(dump(target) == found) << "the file lost the commits it took since the journal";
  }();
}

// The program killed in its write (the file torn), then the start that rolls the journal back
// killed in turn at several points of its rollback, then a third start: the journal, half
// played, still names the file in its state and is played to the end.
TEST_F(StartAfterCrashTest, ARollbackCutByASecondKillIsFinishedByTheNextStart) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    for (const int at : {0, 1, 3}) [&] {
      SCOPED_TRACE(testing::Message() << name << ", the rollback killed at write " << at + 1);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name);
      const QString before = dump(target);
      ASSERT_TRUE(killedInItsWrite(target, "begin; update 旁表 set x = x || '改'; commit", SqliteOwnVfs(), 3));
      ASSERT_TRUE(hotJournalBeside(target));
      // Reading the file rolls the journal back: the process dies inside that rollback.
      ASSERT_TRUE(killedInItsWrite(target, "select count(*) from 旁表", SqliteOwnVfs(), at));
      ASSERT_TRUE(hotJournalBeside(target));

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_TRUE(journalNotices(check.notices).isEmpty()) << journalNotices(check.notices).join(u(" / ")).toStdString();
      EXPECT_TRUE(setAsideJournals(target).isEmpty());
      EXPECT_FALSE(hotJournalBeside(target));
      EXPECT_TRUE(dump(target) == before) << "not as before the write";
    }();
  }
}

// Two seats on one folder, each with its connection open: one is killed in its commit (the file
// torn); the other goes on working, rolls the journal back inside its own write and commits;
// then a third seat is killed in its commit. The next start plays that last journal: the file
// has the surviving seat's change and nothing of either killed write.
TEST_F(StartAfterCrashTest, ASeatThatWorksOnAfterAnotherWasKilledKeepsTheProofOfItsFile) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name);
    sqlite3* seat = nullptr;
    ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &seat, SQLITE_OPEN_READWRITE, SqliteOwnVfs()), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(seat, "select count(*) from 旁表", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(killedInItsWrite(target, "begin; update 旁表 set x = x || '甲'; commit", SqliteOwnVfs(), 3));
    ASSERT_TRUE(hotJournalBeside(target));
    EXPECT_EQ(sqlite3_exec(seat, "begin immediate; insert into 旁表 (x) values ('乙座'); commit", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(seat);
    EXPECT_FALSE(hotJournalBeside(target));
    const QString before = dump(target);
    EXPECT_TRUE(before.contains(u("乙座")) && !before.contains(u("甲")));
    ASSERT_TRUE(killedInItsWrite(target, "begin; update 旁表 set x = x || '丙'; commit", SqliteOwnVfs(), 3));
    sqlite3_close(seat);

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(journalNotices(check.notices).isEmpty()) << journalNotices(check.notices).join(u(" / ")).toStdString();
    EXPECT_TRUE(setAsideJournals(target).isEmpty());
    EXPECT_TRUE(dump(target) == before) << "not as the surviving seat left it";
  }();
}

// A seat whose process still has a connection open on the file as it was before it was replaced
// (cp and mv) opens another on the file now in place and is killed in its commit there: the
// journal names the file the writing connection had open, not the one the old connection holds,
// and the next start plays it.
namespace {

// A seat (args: the file, its replacement) keeps a connection open on the file, puts the
// replacement in its place (cp and mv), opens another connection there and dies at its fourth
// write into the file. Its exit code: 0 when it did not die, 3 to 6 when a step failed.
const ChildWork kWriterBesideAnOldConnection("writer beside an old connection", [](const QStringList& args) {
  const QString target = args.value(0), replacement = args.value(1);
  dieAtTheFirstWriteIntoADatabase();
  sqlite3* old = nullptr;
  if (sqlite3_open_v2(target.toUtf8().constData(), &old, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) _exit(3);
  if (sqlite3_exec(old, "select count(*) from 旁表", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
  const QString beside = target + u(".new");
  if (!QFile::copy(replacement, beside) || ::rename(beside.toUtf8().constData(), target.toUtf8().constData()) != 0) _exit(5);
  writesBeforeDying = 3;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) _exit(6);
  sqlite3_exec(db, "begin; update 旁表 set x = x || '改'; commit", nullptr, nullptr, nullptr);
  _exit(0);
});

}  // namespace

TEST_F(StartAfterCrashTest, AWriteKilledBesideAnOldConnectionToAReplacedFileIsPlayed) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name);
    const QString replacement = work_->file(u("replacement.db"));
    QFile::remove(replacement);
    ASSERT_TRUE(QFile::copy(target, replacement));
    execIn(replacement, u("update 旁表 set x='换' where rowid=9"), SqliteOwnVfs());
    const QString before = dump(replacement);
    const int code = runChild(kWriterBesideAnOldConnection, {target, replacement}, -1);
    ASSERT_EQ(code, -1) << "the write was not killed";
    ASSERT_TRUE(hotJournalBeside(target));

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_TRUE(journalNotices(check.notices).isEmpty()) << journalNotices(check.notices).join(u(" / ")).toStdString();
    EXPECT_TRUE(setAsideJournals(target).isEmpty());
    EXPECT_TRUE(dump(target) == before) << "the file was left as the killed write left it";
  }();
}

namespace {

// The pages a write-ahead log holds frames of.
QSet<quint32> pagesInLog(const QString& wal) {
  const QByteArray log = bytesOf(wal);
  QSet<quint32> pages;
  if (log.size() < 32) return pages;
  auto big = [&log](qint64 at) {
    return (quint32(quint8(log[at])) << 24) | (quint32(quint8(log[at + 1])) << 16) | (quint32(quint8(log[at + 2])) << 8) | quint8(log[at + 3]);
  };
  const quint32 pageSize = big(8);
  for (qint64 at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize) pages << big(at);
  return pages;
}

}  // namespace

// Another tool switched the file to log mode and was killed after its commit, its log (without
// page 1) left beside the file. Beside the file itself the log plays cleanly but changes the
// file: the file as found is kept beside it under a dated name first, then the log is played, and
// both are named. Beside a hand copy put in its place that took a deletion of its own, playing it
// would break the copy (pages the copy freed written over): it is set aside under a dated name,
// the copy stays as found, and the administrator is told.
TEST_F(StartAfterCrashTest, ALogWithoutProofIsPlayedOnlyAfterTheFileAsFoundIsKeptAndNeverIntoACopyItWouldBreak) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    for (const bool handCopy : {false, true}) [&] {
      SCOPED_TRACE(testing::Message() << name << (handCopy ? ": a hand copy that deleted rows put in place" : ": the file itself"));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name), copy = work_->file(u("手抄.db"));
      const QFileInfo fi(target);
      execIn(target, u("PRAGMA journal_mode=WAL"));
      QFile::remove(copy);
      ASSERT_TRUE(QFile::copy(target, copy));
      execIn(copy, u("delete from 旁表 where rowid > 1000"));
      // The other tool rewrites every row at its size (page 1 untouched) and dies after its commit.
      const int code = runChild(kLeavingItsChange, {target, QString(), u("update 旁表 set x=replace(x, '第', '弟')"), u("die")}, -1);
      ASSERT_EQ(code, -1) << "the other tool ended by itself";
      ASSERT_GT(QFileInfo(target + u("-wal")).size(), 0);
      ASSERT_FALSE(pagesInLog(target + u("-wal")).contains(1)) << "not the case under test";
      // Read before it is put in place: beside the log SQLite would play the log into it.
      const QString foundDump = dump(copy);
      if (handCopy) ASSERT_NO_FATAL_FAILURE(copyThenMove(copy, target));
      const QByteArray found = bytesOf(target);

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      const QString notices = journalNotices(check.notices).join(u("\n"));
      const QStringList aside = fi.absoluteDir().entryList({fi.fileName() + u("-wal-*")}, QDir::Files);
      const QStringList kept = keptBeforeLog(target);
      EXPECT_TRUE(notices.contains(u("预写日志文件 ") + fi.fileName() + u("-wal"))) << notices.toStdString();
      for (const char* side : {"-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(target + u(side))) << side;
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      if (handCopy) {
        ASSERT_EQ(aside.size(), 1) << "the log was not set aside";
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(fi.absoluteDir().filePath(aside.first()))) &&
                    notices.contains(u("数据库文件保持原样")))
            << notices.toStdString();
        EXPECT_TRUE(dump(target) == foundDump) << "the copy took the log's pages";
        EXPECT_EQ(ValuesInFile(target, u("select count(*) from 旁表")), u("1000"));
        // Byte for byte as found, but for what setting it back to the rollback journal writes
        // into the header: the mode (18, 19), the change counter (24–27), the program's stamp
        // (72–79) and the version that wrote it (92–99).
        const QByteArray now = bytesOf(target);
        EXPECT_EQ(now.size(), found.size());
        EXPECT_TRUE(now.left(18) == found.left(18) && now.mid(20, 4) == found.mid(20, 4) && now.mid(28, 44) == found.mid(28, 44) &&
                    now.mid(80, 12) == found.mid(80, 12) && now.mid(100) == found.mid(100))
            << "the file was changed";
      } else {
        EXPECT_TRUE(aside.isEmpty()) << aside.join(u(" ")).toStdString();
        ASSERT_EQ(kept.size(), 1) << "the file as found was not kept";
        EXPECT_TRUE(bytesOf(kept.first()) == found) << "the kept file is not the file as found";
        EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(kept.first()))) << notices.toStdString();
        EXPECT_EQ(ValuesInFile(target, u("select count(*) from 旁表 where x like '弟%'")), u("3000"));
      }
      QFile::remove(copy);
    }();
  }
}

// Another tool's log was played by a start, which set the file back to the rollback journal;
// the office worked on (a value rewritten at its length, so that the file keeps its pages and
// its size). A copy of that log, kept somewhere, is put back beside the file: SQLite alone would
// read the file through it, putting back pages older than the file's, and nothing but the
// file's header (rollback mode: the file left log mode after its log was played) tells it from
// the file's own. It is set aside; the file keeps what it took since.
TEST_F(StartAfterCrashTest, AnOldLogPutBackBesideAFileThatLeftLogModeIsSetAside) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), old = work_->file(u("old-wal"));
    execIn(target, u("PRAGMA journal_mode=WAL"));
    ASSERT_EQ(runChild(kLeavingItsChange, {target, QString(), u("update 旁表 set x=replace(x, '第', '弟')"), u("die")}, -1), -1)
        << "the other tool ended by itself";
    ASSERT_FALSE(pagesInLog(target + u("-wal")).contains(1)) << "not the case under test";
    QFile::remove(old);
    ASSERT_TRUE(QFile::copy(target + u("-wal"), old));
    const TDm1::StartCheck first = TDm1::PrepareDatabases();
    ASSERT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
    ASSERT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    ASSERT_FALSE(QFileInfo::exists(target + u("-wal")));
    for (const QString& kept : keptBeforeLog(target)) ASSERT_TRUE(QFile::remove(kept));
    const qint64 size = QFileInfo(target).size();
    ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 旁表 set x='弟99999行' where rowid = 3"), SqliteOwnVfs()));
    ASSERT_EQ(QFileInfo(target).size(), size) << "the file grew: not the case under test";
    const QString found = dump(target);
    // SQLite alone reads a copy of the file through the old log: sound, and without what the
    // office took since.
    {
      const QString copy = work_->file(u("copy.db"));
      for (const char* side : {"", "-wal", "-shm"}) QFile::remove(copy + u(side));
      ASSERT_TRUE(QFile::copy(target, copy) && QFile::copy(old, copy + u("-wal")));
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      QStringList said;
      for (const char* sql : {"select x from 旁表 where rowid = 3", "PRAGMA integrity_check"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
          said << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
      }
      sqlite3_close(db);
      ASSERT_EQ(said, QStringList({u("弟00003行"), u("ok")})) << "SQLite does not read the file through the log: not the case under test";
      for (const char* side : {"", "-wal", "-shm"}) QFile::remove(copy + u(side));
    }
    ASSERT_TRUE(QFile::rename(old, target + u("-wal")));

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    const QFileInfo fi(target);
    EXPECT_EQ(fi.absoluteDir().entryList({fi.fileName() + u("-wal-*")}, QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(target + u("-wal")));
    EXPECT_TRUE(keptBeforeLog(target).isEmpty());
    EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    EXPECT_TRUE(dump(target) == found) << "the file took the old log's pages";
  }();
}

// ---------------------------------------------------------------------------------------
// The program itself killed in a payment, started again through its own entry

namespace {

// The bills of house H0007 paid, in both estates, and what the payments' rows add up to.
struct PaymentState {
  QString paidRows, billedRows, ledger, paidBills;
};
PaymentState paymentState(const QString& mainFile) {
  return {ValuesInFile(mainFile, u("select count(*) from 收费明细表 where 房屋代码='H0007' and 缴费时间 is not null")),
          ValuesInFile(mainFile, u("select count(*) from 收费明细表 where 房屋代码='H0007' and 收费金额<>0")),
          ValuesInFile(mainFile, u("select printf('%.2f', ifnull(sum(实收金额), 0)) from 收费汇总表 where 房屋代码='H0007'")),
          ValuesInFile(mainFile, u("select printf('%.2f', ifnull(sum(收费金额), 0)) from 收费明细表 "
                                   "where 房屋代码='H0007' and 缴费时间 is not null"))};
}

}  // namespace

// The program as the office runs it, on KILLED_PAYMENT_DIR: once its main window is up it pays
// the bills of house H0007 (as 业主快速缴费管理 does) and is killed at write number
// KILLED_PAYMENT_WRITE into a database file, or ends when the payment had fewer writes.
TEST(KilledPaymentChild, RunsTheProgram) {
  const QString folder = QString::fromUtf8(qgetenv("KILLED_PAYMENT_DIR"));
  if (folder.isEmpty()) GTEST_SKIP() << "started by StartAfterCrashTest";
  SetDataFolder(folder);
  dieAtTheFirstWriteIntoADatabase();
  writesBeforeDying = std::numeric_limits<int>::max();
  const int killAt = qEnvironmentVariableIntValue("KILLED_PAYMENT_WRITE");
  ScriptedUi ui;
  AnswerLogIn(ui);
  WhenProgramStarted([killAt](TForm_main*) {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(u("select * from 收费明细表 where 房屋代码='H0007' order by 小区代码, 开始日期"));
    q.Open();
    QList<QByteArray> rows;
    for (q.First(); !q.Eof(); q.Next()) rows << q.GetBookmark();
    writesBeforeDying = killAt;
    QuickPayRows(Dm1->ADO_system, &q, rows, {u("现金"), QString(), true, u("收款员"), 45100});
    writesBeforeDying = std::numeric_limits<int>::max();
  });
  app::prepareApplication(*qApp);
  EXPECT_EQ(app::runProgram(*qApp), 0);
}

// The program is killed in the middle of a payment (at several of its writes into the file,
// and once after its end), alone or beside another seat that keeps writing; it is then started
// the way the office starts it. The start rolls the killed write back: the payment is there
// whole or not at all, the payments' rows add up to the bills they paid, nothing was set aside
// (the journal was the file's own and was played), and the other seat lost none of its rows.
TEST_F(StartAfterCrashTest, TheProgramKilledInAPaymentStartsAgainThroughItsOwnEntry) {
  const QString mainFile = file("kelo.db");
  const PaymentState unpaid = paymentState(mainFile);
  ASSERT_EQ(unpaid.paidRows, u("0"));
  ASSERT_NE(unpaid.billedRows, u("0"));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  struct Case {
    int killAt;          // the write into a database file the program dies at
    bool otherWriting;   // another seat writes all along
  };
  const Case cases[] = {{0, false}, {2, false}, {6, false}, {1000000, false}, {0, true}, {3, true}, {1000000, true}};
  int whole = 0, absent = 0, killed = 0, leftJournal = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("killed at write " + std::to_string(c.killAt) + (c.otherWriting ? ", another seat writing" : ""));
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    std::unique_ptr<WritingSeat> other = c.otherWriting ? std::make_unique<WritingSeat>(TDm1::kSystemConnectionString) : nullptr;
    QProcess program;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(u("KILLED_PAYMENT_DIR"), work_->path());
    e.insert(u("KILLED_PAYMENT_WRITE"), QString::number(c.killAt));
    program.setProcessEnvironment(e);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {u("--gtest_filter=KilledPaymentChild.*")});
    ASSERT_TRUE(EndsWithin(program, 180000)) << "the program paying until killed did not end; it was killed";
    const bool wasKilled = program.exitStatus() == QProcess::CrashExit;
    if (!wasKilled) EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    killed += wasKilled;
    if (!other) leftJournal += hotJournalBeside(mainFile);  // (a seat at work has a live one)

    ScriptedUi ui;
    AnswerLogIn(ui);
    bool started = false;
    WhenProgramStarted([&started](TForm_main*) { started = true; });
    EXPECT_EQ(app::runProgram(*qApp), 0);
    EXPECT_TRUE(started);
    for (const QString& said : ui.messageTexts())
      EXPECT_FALSE(said.contains(u("保留")) || said.contains(u("不能"))) << said.toStdString();
    if (other) {
      const int written = other->stop();
      EXPECT_GT(written, 0) << "the other seat was refused or wrote nothing";
      EXPECT_EQ(ValuesInFile(mainFile, u("select count(*) from 同时写入")), QString::number(written));
    }
    EXPECT_FALSE(hotJournalBeside(mainFile));
    EXPECT_TRUE(SqliteIntegrityProblem(mainFile).isEmpty()) << SqliteIntegrityProblem(mainFile).toStdString();
    const QStringList aside = QDir(work_->path()).entryList({u("*-journal-*"), u("*损坏*"), u("*日志前*")}, QDir::Files);
    EXPECT_TRUE(aside.isEmpty()) << aside.join(u(" ")).toStdString();
    const PaymentState now = paymentState(mainFile);
    EXPECT_TRUE(now.paidRows == u("0") || now.paidRows == unpaid.billedRows) << now.paidRows.toStdString();
    EXPECT_EQ(now.ledger, now.paidBills);
    (now.paidRows == u("0") ? absent : whole) += 1;
  }
  // The kills reached both sides of the payment's commit, and at least one left the payment's
  // journal for the start to play.
  std::cout << "payment whole " << whole << ", absent " << absent << ", killed " << killed << ", journal left " << leftJournal << "\n";
  EXPECT_GT(whole, 0);
  EXPECT_GT(absent, 0);
  EXPECT_GT(killed, 0);
  EXPECT_GT(leftJournal, 0);
}

// ---------------------------------------------------------------------------------------
// Another program's write cut off inside its transaction, met by a start and by an open seat

TEST(AppPlainWriterChild, Writes) { RunPlainWriter(); }

namespace {

// A seat of the program with a list open on OPEN_SEAT_FILE (kelo.db or tongyong.db) of
// OPEN_SEAT_DIR: once the test says so it reads the list again, and writes whether it could
// ("read") or what it was told ("refused" and the message).
constexpr const char* kOpenSeatResult = "open-seat";

}  // namespace

TEST(OpenSeatChild, ReadsItsListAgain) {
  const QString folder = EnvText("OPEN_SEAT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "started by StartAfterCrashTest";
  SetDataFolder(folder);
  TDm1 dm;
  dm.ADO_system->Open();
  dm.db_local->Open();
  TADOConnection* on = EnvText("OPEN_SEAT_FILE") == u("tongyong.db") ? dm.db_local : dm.ADO_system;
  TADOQuery list;
  list.SetConnection(on);
  list.SQL.Add(u("select * from 旁表 where rowid <= 5"));
  list.Open();
  ASSERT_EQ(list.RecordCount(), 5);
  LeaveMark(folder, u("seat-open"));
  ASSERT_TRUE(WaitForMark(folder, u("seat-go"), 120000));
  QStringList result;
  try {
    list.Close();
    list.Open();
    result << u("read") << QString::number(list.RecordCount());
  } catch (const Exception& e) {
    result << u("refused") << e.message();
  }
  WriteSeatResult(folder, u(kOpenSeatResult), result);
}

namespace {

// The open seat: started, its list open, until meet() lets it read again.
class OpenSeat {
 public:
  OpenSeat(const QString& folder, const QString& fileName) : folder_(folder) {
    for (const QString& left : {u("seat-open"), u("seat-go"), u("result-") + u(kOpenSeatResult)}) QFile::remove(folder + u("/") + left);
    seat_ = StartSeat(u("OpenSeatChild.ReadsItsListAgain"), {{u("OPEN_SEAT_DIR"), folder}, {u("OPEN_SEAT_FILE"), fileName}});
    open_ = WaitForMark(folder, u("seat-open"), 120000);
    EXPECT_TRUE(open_) << "the seat did not open its list";
  }
  ~OpenSeat() {
    if (seat_->state() != QProcess::NotRunning) {
      seat_->kill();
      EndsWithin(*seat_, 10000);
    }
  }
  QStringList meet() {
    if (!open_) return {u("<not open>")};
    LeaveMark(folder_, u("seat-go"));
    return SeatResult(*seat_, folder_, u(kOpenSeatResult));
  }

 private:
  QString folder_;
  std::unique_ptr<QProcess> seat_;
  bool open_ = false;
};

// What a refusal told the clerk: in Chinese, naming the journal, to close and start again.
void expectToldInChinese(const QStringList& said, const QString& journalName) {
  ASSERT_EQ(said.value(0), u("refused")) << said.join(u(" / ")).toStdString();
  const QString text = said.mid(1).join(u("\n"));
  EXPECT_TRUE(text.contains(journalName) && text.contains(u("重新启动"))) << text.toStdString();
  static const QRegularExpression english(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  EXPECT_FALSE(text.contains(english)) << text.toStdString();
}

// Writes `stamp` into the file's header where the program keeps its stamp, in place.
void stampInPlace(const QString& file, quint64 stamp) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = char((stamp >> (56 - 8 * i)) & 0xff);
  ASSERT_TRUE(f.seek(72));
  ASSERT_EQ(f.write(bytes), 8);
}

}  // namespace

// Another program (an administrator's tool, a script, or an older release of this one, writing
// without proof) is killed inside its transaction on the main or the local database: an update
// of many rows, a delete of half the rows, a schema change, at several of its writes, with a
// page cache so small that changed pages reach the file before the commit. A seat of the
// program with a list open then reads again: a journal that changes the file is not played
// there (the seat is told in Chinese to start again, the file and the journal stay byte for
// byte); the start then keeps the file as found beside it, plays the journal and names both.
// The data are as before the cut write, never the half write. A journal that changes nothing is
// played wherever it is met, silently.
TEST_F(StartAfterCrashTest, AnotherProgramsCutWriteIsRolledBackByTheStartAndNeverPlayedUnkeptByAnOpenSeat) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  struct Write {
    const char* file;
    const char* what;
    const char* sql;
    bool olderRelease;  // the file as an older release left it: no stamp
  };
  const Write writes[] = {
      {"kelo.db", "bills marked paid, amounts negated",
       "begin; update 收费明细表 set 缴费状态='已缴费', 收费金额=-ifnull(收费金额, 1); commit", false},
      {"kelo.db", "half the bills deleted", "begin; delete from 收费明细表 where rowid % 2 = 0; commit", false},
      {"kelo.db", "a column added and filled",
       "begin; alter table 收费明细表 add column 旁注 TEXT default '半'; update 收费明细表 set 旁注 = 房屋代码 || 收费名称; commit", false},
      {"kelo.db", "bills marked paid in a file of an older release", "begin; update 收费明细表 set 缴费状态='已缴费'; commit", true},
      {"tongyong.db", "rows rewritten", "begin; update 旁表 set x = x || '改了'; commit", false},
      {"tongyong.db", "half the rows deleted", "begin; delete from 旁表 where rowid % 2 = 0; commit", false},
      {"tongyong.db", "a table made and another changed",
       "begin; create table 新表 as select * from 旁表; alter table 旁表 add column y TEXT; update 旁表 set y = x; commit", false},
  };
  int cut = 0;
  for (const Write& w : writes) {
    for (const int at : {0, 4, 15}) [&] {
      SCOPED_TRACE(testing::Message() << w.file << ": " << w.what << ", killed at write " << at + 1);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(w.file), journal = target + u("-journal");
      if (w.olderRelease) ASSERT_NO_FATAL_FAILURE(stampInPlace(target, 0));
      const QString before = dump(target);
      const QByteArray untouched = bytesOf(target);
      OpenSeat seat(work_->path(), u(w.file));
      if (!KillPlainWriter(target, u(w.sql), at, 8)) return;
      ASSERT_TRUE(hotJournalBeside(target));
      const QByteArray found = bytesOf(target), journalFound = bytesOf(journal);
      const bool changes = found != untouched;
      cut += changes;

      const QStringList said = seat.meet();
      if (changes) {
        ASSERT_NO_FATAL_FAILURE(expectToldInChinese(said, QFileInfo(journal).fileName()));
        EXPECT_TRUE(bytesOf(target) == found) << "the seat changed the file";
        EXPECT_TRUE(bytesOf(journal) == journalFound) << "the seat changed the journal";
      } else {
        EXPECT_EQ(said, (QStringList{u("read"), u("5")}));
      }

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      const QStringList told = journalNotices(check.notices);
      EXPECT_FALSE(hotJournalBeside(target));
      EXPECT_TRUE(setAsideJournals(target).isEmpty());
      EXPECT_TRUE(dump(target) == before) << "not as before the cut write";
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      const QStringList kept = keptBeforeLog(target);
      if (!changes) {
        EXPECT_TRUE(told.isEmpty()) << told.join(u(" / ")).toStdString();
        EXPECT_TRUE(kept.isEmpty());
        return;
      }
      ASSERT_EQ(kept.size(), 1);
      EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
      ASSERT_EQ(told.size(), 1) << told.join(u(" / ")).toStdString();
      EXPECT_TRUE(told.first().contains(QFileInfo(journal).fileName()) && told.first().contains(QDir::toNativeSeparators(kept.first())))
          << told.first().toStdString();
    }();
  }
  EXPECT_GE(cut, 10) << "too few writes were cut after changing the file";
}

// Another program writes the main and the local database in one transaction (the local one
// attached), and is killed inside its commit: each file's journal then names the write's common
// journal (kelo.db-mj…) beside them, which SQLite needs to find before it plays either. Killed
// in the main database's pages, once they were all written, or in the local database's: an open
// seat plays neither journal (told in Chinese, nothing changed), and the start rolls back what
// reached each file, both as before the write. With the common journal gone (taken away by
// hand), SQLite would take the write as finished and delete the journals unplayed: they are set
// aside, and the file is checked whole before anyone logs in.
TEST_F(StartAfterCrashTest, AnotherProgramsWriteOverTwoFilesCutInItsCommitIsRolledBackInBoth) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  const QString mainFile = file("kelo.db"), localFile = file("tongyong.db");
  const QString write = u("attach '%1' as 本地; begin; update main.旁表 set x = x || '甲'; update 本地.旁表 set x = x || '乙'; commit")
                            .arg(localFile);
  int cutInMain = 0, reachedLocal = 0;
  for (const bool commonGone : {false, true}) {
    for (const int at : {0, 3, 10, 16, 22, 30}) [&] {
      SCOPED_TRACE(testing::Message() << "killed at write " << at + 1 << (commonGone ? ", the common journal taken away" : ""));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString mainBefore = dump(mainFile), localBefore = dump(localFile);
      const QByteArray mainUntouched = bytesOf(mainFile), localUntouched = bytesOf(localFile);
      std::unique_ptr<OpenSeat> seat;
      if (!commonGone) seat = std::make_unique<OpenSeat>(work_->path(), u("kelo.db"));
      if (!KillPlainWriter(mainFile, write, at, 0)) return;
      const QStringList common = QDir(work_->path()).entryList({u("kelo.db-mj*")}, QDir::Files);
      ASSERT_EQ(common.size(), 1) << "no write over several files: not the case under test";
      ASSERT_TRUE(hotJournalBeside(mainFile));
      const QByteArray mainFound = bytesOf(mainFile), localFound = bytesOf(localFile), journalFound = bytesOf(mainFile + u("-journal"));
      const bool mainChanged = mainFound != mainUntouched, localChanged = localFound != localUntouched;
      if (commonGone) {
        ASSERT_TRUE(QFile::remove(work_->file(common.first())));
        const TDm1::StartCheck check = TDm1::PrepareDatabases();
        ASSERT_EQ(setAsideJournals(mainFile).size(), 1) << "the journal was not set aside";
        EXPECT_TRUE(bytesOf(work_->file(setAsideJournals(mainFile).first())) == journalFound);
        // Each file beside a journal set aside is as found and checked whole: the first torn one
        // is refused naming its journal; whole ones are opened.
        bool refused = false;
        for (const auto& [f, found] : {std::pair{mainFile, mainFound}, std::pair{localFile, localFound}}) {
          const QStringList aside = setAsideJournals(f);
          if (aside.isEmpty()) continue;
          EXPECT_TRUE(bytesOf(f) == found) << f.toStdString() << " changed";
          if (refused || SqliteIntegrityProblem(f).isEmpty()) continue;
          refused = true;
          EXPECT_TRUE(check.problem.contains(QDir::toNativeSeparators(work_->file(aside.first())))) << check.problem.toStdString();
        }
        if (!refused) EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
        return;
      }
      cutInMain += mainChanged && !localChanged;
      reachedLocal += localChanged;

      const QStringList said = seat->meet();
      if (mainChanged) {
        ASSERT_NO_FATAL_FAILURE(expectToldInChinese(said, u("kelo.db-journal")));
        EXPECT_TRUE(bytesOf(mainFile) == mainFound) << "the seat changed the file";
        EXPECT_TRUE(bytesOf(mainFile + u("-journal")) == journalFound) << "the seat changed the journal";
      } else {
        EXPECT_EQ(said, (QStringList{u("read"), u("5")}));
      }

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      for (const QString& f : {mainFile, localFile}) {
        EXPECT_TRUE(setAsideJournals(f).isEmpty()) << f.toStdString();
        EXPECT_TRUE(SqliteIntegrityProblem(f).isEmpty()) << SqliteIntegrityProblem(f).toStdString();
      }
      EXPECT_TRUE(dump(mainFile) == mainBefore) << "the main database is not as before the cut write";
      EXPECT_TRUE(dump(localFile) == localBefore) << "the local database is not as before the cut write";
      if (mainChanged) EXPECT_EQ(keptBeforeLog(mainFile).size(), 1);
      if (localChanged) EXPECT_EQ(keptBeforeLog(localFile).size(), 1);
    }();
  }
  EXPECT_GT(cutInMain, 0) << "no write cut in the main database's pages";
  EXPECT_GT(reachedLocal, 0) << "no write cut once it reached the local database";
}

// A start that keeps the file as found before it plays another program's journal, killed at the
// first asking of its window after a copy appeared beside the file.
const ChildWork kKeepingStart("start keeping the file as found", [](const QStringList& args) {
  const QString target = args.value(0);
  const QFileInfo fi(target);
  const QStringList copies{fi.completeBaseName() + u("-日志前-*"), u(".") + fi.fileName() + u(".keep-*")};
  SqliteFileWatch watch;
  watch.working = [&](qint64) {
    if (!fi.absoluteDir().entryList(copies, QDir::Files | QDir::Hidden).isEmpty()) ::kill(::getpid(), SIGKILL);
    return true;
  };
  const SqliteFileWatchScope scope(&watch);
  SqliteSetAsideStrayCompanions(target);
});

// A start killed while it keeps the file as found, before it rolls another program's cut write
// back: no part of a copy ever lies under the kept name (the name the administrator is told to
// put back), the file and its journal stay as found, and the next start removes the work copy,
// keeps the whole file and rolls the write back. The file spans several blocks of the copy, and
// the kill falls at the first asking of the window after a copy appeared beside it.
TEST_F(StartAfterCrashTest, AStartKilledWhileKeepingTheFileAsFoundLeavesNoPartOfItUnderTheKeptName) {
  for (const char* name : {"kelo.db", "tongyong.db"})
    execIn(file(name),
           u("create table 旁表 (x); insert into 旁表 (x) with recursive n(i) as (select 1 union all select i + 1 "
             "from n where i < 4000) select hex(randomblob(600)) from n"),
           SqliteOwnVfs());
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), journal = target + u("-journal");
    const QFileInfo fi(target);
    const QString before = dump(target);
    const QByteArray untouched = bytesOf(target);
    ASSERT_TRUE(KillPlainWriter(target, u("begin; update 旁表 set x = lower(x); commit"), 15, 8));
    ASSERT_TRUE(hotJournalBeside(target));
    const QByteArray found = bytesOf(target), journalFound = bytesOf(journal);
    ASSERT_FALSE(found == untouched) << "the cut write changed nothing";
    ASSERT_GT(found.size(), 3 << 20);
    const QStringList copies{fi.completeBaseName() + u("-日志前-*"), u(".") + fi.fileName() + u(".keep-*")};
    const int code = runChild(kKeepingStart, {target}, -1);
    ASSERT_EQ(code, -1) << "the start was not killed while it kept the file";
    for (const QString& kept : keptBeforeLog(target))
      EXPECT_TRUE(bytesOf(kept) == found) << "a part of the file lies under the kept name " << kept.toStdString();
    EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
    EXPECT_TRUE(bytesOf(journal) == journalFound) << "the journal changed";

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(dump(target) == before) << "not as before the cut write";
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1) << kept.join(u(" / ")).toStdString();
    EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
    EXPECT_TRUE(fi.absoluteDir().entryList({copies[1]}, QDir::Files | QDir::Hidden).isEmpty()) << "the killed start's copy was left";
  }
}

namespace {

// Another program reading the file (args: the file): it holds SQLite's shared lock, as a reader
// does, from when it tells 'l' until its parent ends saying. No connection can take the file
// for a rollback meanwhile.
const ChildWork kSharedReader("reader holding the shared lock", [](const QStringList& args) {
  const int fd = ::open(QFile::encodeName(args.value(0)).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSqliteLockBytes + 2;  // SQLite's shared bytes
  lock.l_len = 510;
  ASSERT_EQ(::fcntl(fd, F_SETLK, &lock), 0);
  TellParent("l");
  HearFromParent(1);
  ::close(fd);
});

// Another program's write on `target` (a side table of some megabytes) killed after it changed
// the file: its journal beside it, without proof. `before` is the file's rows before that write.
void anotherProgramsCutWriteOn(const QString& target, QString* before) {
  execIn(target,
         u("create table 旁表 (x); insert into 旁表 (x) with recursive n(i) as (select 1 union all select i + 1 "
           "from n where i < 4000) select hex(randomblob(600)) from n"),
         SqliteOwnVfs());
  *before = dump(target);
  const QByteArray untouched = bytesOf(target);
  ASSERT_TRUE(KillPlainWriter(target, u("begin; update 旁表 set x = lower(x); commit"), 15, 8));
  ASSERT_TRUE(hotJournalBeside(target));
  ASSERT_FALSE(bytesOf(target) == untouched) << "the cut write changed nothing";
}

// Whether a message to the administrator says something in each bracket and is Chinese to its end.
void expectWhole(const QString& text) {
  EXPECT_FALSE(text.contains(u("（）"))) << "an empty bracket: " << text.toStdString();
  static const QRegularExpression english(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  EXPECT_FALSE(text.contains(english)) << text.toStdString();
}

}  // namespace

// The start keeps the file as found before it plays another program's journal, and then cannot
// play it: another program holds the file for reading, and the operator gives the wait up. The
// start ends telling where the file as found was kept and what stopped the rollback, never that
// the journal is not the file's; the file and the journal stay as found beside the kept copy,
// and the next start, the reader gone, plays the journal.
TEST_F(StartAfterCrashTest, AJournalThatCannotBePlayedAfterTheFileWasKeptIsToldAsSuch) {
  const QString target = file("kelo.db"), journal = target + u("-journal");
  QString before;
  ASSERT_NO_FATAL_FAILURE(anotherProgramsCutWriteOn(target, &before));
  const QByteArray found = bytesOf(target), journalFound = bytesOf(journal);
  {
    Child reader(kSharedReader, {target});
    ASSERT_EQ(reader.Hear(1, "its shared lock"), QByteArray("l"));
    // Once the window says what it waits for, it keeps saying so (the rollback's connection
    // reads the journal again on every try at the lock): its words are read for a third of a
    // second, then 取消 is clicked.
    QStringList saidAfter;
    QTimer reading;
    reading.setInterval(10);
    QPointer<QProgressDialog> waitWindow;
    QElapsedTimer readFor;
    QObject::connect(&reading, &QTimer::timeout, [&] {
      if (!waitWindow) return;
      saidAfter << waitWindow->labelText().section(QLatin1Char('\n'), 0, 0);
      if (readFor.elapsed() < 330) return;
      reading.stop();
      if (QPushButton* b = waitWindow->findChild<QPushButton*>()) b->click();
    });
    WaitWindowWatch watch(
        [&](QProgressDialog* window) {
          waitWindow = window;
          readFor.start();
          reading.start();
        },
        u("另一台电脑（或窗口）正在"));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    saidAfter.removeDuplicates();
    EXPECT_EQ(saidAfter, QStringList{TStartWait::BusyText().section(QLatin1Char('\n'), 0, 0)}) << "the wait's window said by turns: " << saidAfter.join(u(" | ")).toStdString();
    reader.EndSaying();
    EXPECT_EQ(reader.Wait("its end"), 0);
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
    EXPECT_TRUE(check.problem.contains(QDir::toNativeSeparators(kept.first())) && check.problem.contains(u("kelo.db-journal")))
        << check.problem.toStdString();
    EXPECT_FALSE(check.problem.contains(u("不属于"))) << check.problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectWhole(check.problem));
    EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
    EXPECT_TRUE(bytesOf(journal) == journalFound) << "the journal changed";
  }
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_FALSE(hotJournalBeside(target));
  EXPECT_TRUE(dump(target) == before) << "not as before the cut write";
}

// The data folder takes no new file (a read-only share, a folder without write permission)
// when the start meets another program's cut write: the file as found cannot be kept, so the
// journal is not played, nor can it be set aside. The start ends telling so in Chinese (the
// journal is the file's, the folder takes no file, the file unchanged); the file and the
// journal stay byte for byte, nothing is left beside them. Writable again, the folder's next
// start keeps the file and plays the journal.
TEST_F(StartAfterCrashTest, AFolderTakingNoFileWhileTheFileShouldBeKeptChangesNothingAndSaysWhy) {
  const QString target = file("kelo.db"), journal = target + u("-journal");
  QString before;
  ASSERT_NO_FATAL_FAILURE(anotherProgramsCutWriteOn(target, &before));
  const QByteArray found = bytesOf(target), journalFound = bytesOf(journal);
  const QStringList beside = QDir(work_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  struct Writable {
    QString folder;
    ~Writable() { MakeFolderTakeNoFile(folder, false); }
  } writable{work_->path()};
  if (!MakeFolderTakeNoFile(work_->path(), true)) GTEST_SKIP() << "this process can write into any folder";
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  EXPECT_TRUE(check.problem.contains(u("kelo.db-journal")) && check.problem.contains(u("原样保留")) &&
              check.problem.contains(u("读写权限")) && check.problem.contains(u("没有改动")))
      << check.problem.toStdString();
  EXPECT_FALSE(check.problem.contains(u("不属于"))) << check.problem.toStdString();
  ASSERT_NO_FATAL_FAILURE(expectWhole(check.problem));
  EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
  EXPECT_TRUE(bytesOf(journal) == journalFound) << "the journal changed";
  EXPECT_EQ(QDir(work_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
  ASSERT_FALSE(MakeFolderTakeNoFile(work_->path(), false));
  const TDm1::StartCheck again = TDm1::PrepareDatabases();
  EXPECT_TRUE(again.problem.isEmpty()) << again.problem.toStdString();
  EXPECT_EQ(keptBeforeLog(target).size(), 1);
  EXPECT_TRUE(dump(target) == before) << "not as before the cut write";
}

// The disk holding the data folder has no room for a copy of the file when the start meets
// another program's cut write (a rollback journal) or a log without proof that would change
// the file: neither can be played (the file as found is kept first), and neither may be set
// aside, or the cut write would stay in the file for everyone to work on, sound to every check
// and rolled back by no program later (a log's commits would be lost from the file). The start
// ends telling so in Chinese; file and journal stay byte for byte. With room again, the next
// start keeps the file and plays the journal. (A small memory file system stands for the full
// disk.)
TEST_F(StartAfterCrashTest, ADiskWithoutRoomForTheKeptCopyLeavesTheJournalWhereItIsAndEndsTheStart) {
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const bool log : {false, true}) [&] {
    SCOPED_TRACE(log ? "a log without proof" : "another program's rollback journal");
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file("kelo.db"), companion = target + (log ? u("-wal") : u("-journal"));
    // What the file holds once the companion is played.
    QString played;
    if (log) {
      addSideTable(target);
      execIn(target, u("PRAGMA journal_mode=WAL"));
      // The other tool rewrites every row of its table and dies after its commit.
      ASSERT_EQ(runChild(kLeavingItsChange, {target, QString(), u("update 旁表 set x=replace(x, '第', '弟')"), u("die")}, -1), -1)
          << "the other tool ended by itself";
      ASSERT_GT(QFileInfo(companion).size(), 0);
    } else {
      ASSERT_NO_FATAL_FAILURE(anotherProgramsCutWriteOn(target, &played));
    }
    SmallDiskOver disk(work_->path());
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    ASSERT_TRUE(disk.LeaveFree(256 * 1024)) << std::strerror(errno);
    ASSERT_GT(QFileInfo(target).size(), 512 * 1024) << "the file fits in the room left: no full disk shown";
    const QByteArray found = bytesOf(target), companionFound = bytesOf(companion);

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.contains(QFileInfo(companion).fileName()) && check.problem.contains(u("原样保留")) &&
                check.problem.contains(u("磁盘空间")) && check.problem.contains(u("没有改动")))
        << check.problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectWhole(check.problem));
    EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
    EXPECT_TRUE(bytesOf(companion) == companionFound) << "the journal was set aside or changed: the cut write stays in the file";
    EXPECT_TRUE(keptBeforeLog(target).isEmpty()) << "a part of the file is left under the kept name";

    ASSERT_TRUE(disk.Widen()) << std::strerror(errno);
    const TDm1::StartCheck again = TDm1::PrepareDatabases();
    EXPECT_TRUE(again.problem.isEmpty()) << again.problem.toStdString();
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
    EXPECT_FALSE(QFileInfo::exists(companion));
    if (log) EXPECT_EQ(ValuesInFile(target, u("select count(*) from 旁表 where x like '弟%'")), u("3000"));
    else EXPECT_TRUE(dump(target) == played) << "not as before the cut write";
  }();
}

namespace {

// A seat that starts the program's databases once its parent says go, and tells its parent
// what the start told: its notices, then its problem, each ending in a record separator.
const ChildWork kTellingStart("start telling what it told", [](const QStringList&) {
  if (HearFromParent(1).isEmpty()) _exit(3);
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  TellParent((check.notices.join(u("\t")) + u("\x1e") + check.problem + u("\x1e")).toUtf8());
});

}  // namespace

// Two seats (programs of their own) start at the same moment over another program's cut write:
// one keeps the file as found and plays the journal, and tells so; the other waits for it and
// finds the file played, telling nothing of a journal. Whatever the order they come in, one
// copy is kept, whole, nothing is left half-written beside the file, and the data are as before
// the cut write.
TEST_F(StartAfterCrashTest, TwoSeatsStartingOverAnotherProgramsCutWriteKeepAndPlayItOnce) {
  const QString target = file("kelo.db"), journal = target + u("-journal");
  QString before;
  ASSERT_NO_FATAL_FAILURE(anotherProgramsCutWriteOn(target, &before));
  const QByteArray found = bytesOf(target), journalFound = bytesOf(journal);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // The cut write as found again, nothing beside it.
    for (const QString& kept : keptBeforeLog(target)) ASSERT_TRUE(QFile::remove(kept));
    for (const auto& [name, bytes] : {std::pair{target, found}, std::pair{journal, journalFound}}) {
      QFile f(name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(bytes), bytes.size());
    }
    Child first(kTellingStart), second(kTellingStart);
    ASSERT_TRUE(first.Started() && second.Started());
    first.Say("g");
    second.Say("g");
    int told = 0;
    for (Child* seat : {&first, &second}) {
      EXPECT_EQ(seat->Wait("the end of its start"), 0);
      const QStringList said = QString::fromUtf8(seat->Rest()).split(u("\x1e"));
      ASSERT_EQ(said.size(), 3) << said.join(u(" / ")).toStdString();
      EXPECT_TRUE(said[1].isEmpty()) << said[1].toStdString();
      told += said[0].contains(u("kelo.db-journal"));
    }
    EXPECT_EQ(told, 1) << "the journal's keeping told by " << told << " seats";
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1) << kept.join(u(" / ")).toStdString();
    EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
    EXPECT_TRUE(QDir(work_->path()).entryList({u(".kelo.db.keep-*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(setAsideJournals(target).isEmpty());
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(dump(target) == before) << "not as before the cut write";
  }
}

// Journals an open seat meets that are not the file's in its state: another office's journal
// (the program's own, with its proof, written for another file) put beside the file, and the
// program's own journal of the file after a hand copy one commit ahead was written over the file
// in place. The seat plays neither: its read fails, it is told in Chinese to start again, and
// the file and the journal stay byte for byte.
TEST_F(StartAfterCrashTest, AnOpenSeatPlaysNoJournalOfAnotherFileOrState) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  enum Kind { AnotherOffice, CopyAheadInPlace };
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    for (const Kind kind : {AnotherOffice, CopyAheadInPlace}) [&] {
      SCOPED_TRACE(testing::Message() << name << (kind == AnotherOffice ? ": another office's journal" : ": a copy one commit ahead in place"));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name), journal = target + u("-journal"), other = work_->file(u("other.db"));
      for (const QString& f : {other, other + u("-journal")}) QFile::remove(f);
      ASSERT_TRUE(QFile::copy(target, other));
      execIn(other, u("update 旁表 set x='另一个' where rowid in (5, 1500)"), SqliteOwnVfs());
      OpenSeat seat(work_->path(), u(name));
      const char* change = "begin; update 旁表 set x = x || '断'; commit";
      if (kind == AnotherOffice) {
        ASSERT_TRUE(KillPlainWriter(other, u(change), 4, 8, true));
        ASSERT_TRUE(QFile::rename(other + u("-journal"), journal));
      } else {
        ASSERT_TRUE(KillPlainWriter(target, u(change), 4, 8, true));
        ASSERT_NO_FATAL_FAILURE(overwriteInPlace(target, bytesOf(other)));
      }
      ASSERT_TRUE(hotJournalBeside(target));
      const QByteArray found = bytesOf(target), journalFound = bytesOf(journal);
      ASSERT_NO_FATAL_FAILURE(expectToldInChinese(seat.meet(), QFileInfo(journal).fileName()));
      EXPECT_TRUE(bytesOf(target) == found) << "the seat played the journal";
      EXPECT_TRUE(bytesOf(journal) == journalFound);
    }();
  }
}

// Logs an open seat meets beside its file (SQLite reads a log beside a file of any mode, and
// into every page it reads): another office's log (of a copy in log mode, its tool killed) put
// beside the file in rollback mode, and the log of another tool that switched the file itself to
// log mode and was killed after its commit. The seat reads neither in: its read fails, it is
// told in Chinese to start again, and the file and the log stay byte for byte. The start then
// sets the first aside (the data as before), and plays the second once it kept the file as found
// (the data as the other tool committed them).
TEST_F(StartAfterCrashTest, AnOpenSeatReadsInNoLogOfAnotherFileNorOneThatWouldChangeTheFileUnkept) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  enum Kind { AnotherOffice, SwitchedByAnotherTool };
  for (const char* name : {"kelo.db", "tongyong.db"}) {
    for (const Kind kind : {AnotherOffice, SwitchedByAnotherTool}) [&] {
      SCOPED_TRACE(testing::Message() << name << (kind == AnotherOffice ? ": another office's log" : ": the file switched to log mode by another tool"));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name), wal = target + u("-wal"), other = work_->file(u("other.db"));
      for (const char* side : {"", "-wal", "-shm"}) QFile::remove(other + u(side));
      const QString before = dump(target);
      OpenSeat seat(work_->path(), u(name));
      if (kind == AnotherOffice) {
        ASSERT_TRUE(QFile::copy(target, other));
        execIn(other, u("PRAGMA journal_mode=WAL; delete from 旁表 where rowid > 2000"));
        ASSERT_EQ(runChild(kLeavingItsChange, {other, QString(), u("update 旁表 set x = x || '外'"), u("die")}, -1), -1);
        ASSERT_TRUE(QFile::rename(other + u("-wal"), wal));
        QFile::remove(other + u("-shm"));
      } else {
        execIn(target, u("PRAGMA journal_mode=WAL"));
        ASSERT_EQ(runChild(kLeavingItsChange, {target, QString(), u("update 旁表 set x = x || '甲'; delete from 旁表 where rowid % 2 = 0"), u("die")}, -1),
                  -1);
      }
      ASSERT_GT(QFileInfo(wal).size(), 0);
      const QByteArray found = bytesOf(target), logFound = bytesOf(wal);
      ASSERT_NO_FATAL_FAILURE(expectToldInChinese(seat.meet(), QFileInfo(wal).fileName()));
      EXPECT_TRUE(bytesOf(target) == found) << "the seat changed the file";
      EXPECT_TRUE(bytesOf(wal) == logFound) << "the seat changed the log";

      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_FALSE(QFileInfo::exists(wal));
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      const QFileInfo fi(target);
      const QStringList aside = fi.absoluteDir().entryList({fi.fileName() + u("-wal-*")}, QDir::Files);
      if (kind == AnotherOffice) {
        EXPECT_EQ(aside.size(), 1);
        EXPECT_TRUE(dump(target) == before) << "the other office's log reached the file";
      } else {
        EXPECT_TRUE(aside.isEmpty());
        ASSERT_EQ(keptBeforeLog(target).size(), 1);
        EXPECT_TRUE(bytesOf(keptBeforeLog(target).first()) == found);
        EXPECT_EQ(ValuesInFile(target, u("select count(*) || ' ' || sum(x like '%甲') from 旁表")), u("1500 1500"));
      }
    }();
  }
}

// A tool switches the file to log mode while the seats are open and closes it again (its log
// written into the file and gone, the header left in log mode). A seat's connection then writes
// no log: a log of the office's would carry no proof, and every other seat (and the start) would
// refuse the office's own committed work as another program's. The write fails, told in
// Chinese, the file as found and no log beside it; the other open seat reads on; the start
// sets the file back to rollback mode, where the office writes again.
TEST_F(StartAfterCrashTest, AnOfficeConnectionWritesNoLogInAFileAToolSwitchedToLogMode) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), wal = target + u("-wal");
    OpenSeat seat(work_->path(), u(name));
    ASSERT_NO_FATAL_FAILURE(execIn(target, u("PRAGMA journal_mode=WAL")));
    ASSERT_FALSE(QFileInfo::exists(wal)) << "the tool left its log: not the case under test";
    ASSERT_EQ(SqliteHeaderJournalMode(target), u("wal"));
    const QByteArray found = bytesOf(target);
    // Another seat's connection (through the program's layer) would commit and die: its write fails.
    EXPECT_EQ(runChild(kLeavingItsChange, {target, u("own"), u("update 旁表 set x = x || '甲'"), u("die")}, -1), 4);
    EXPECT_LE(QFileInfo(wal).size(), 0) << "the office's connection wrote a log";
    EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()), SQLITE_OK);
      sqlite3_extended_result_codes(db, 1);
      EXPECT_NE(sqlite3_exec(db, "update 旁表 set x = x || '乙'", nullptr, nullptr, nullptr), SQLITE_OK);
      const QString told = SqliteRefusedJournalOf(db);
      sqlite3_close(db);
      ASSERT_NO_FATAL_FAILURE(expectToldInChinese({u("refused"), told}, QFileInfo(target).fileName()));
      EXPECT_TRUE(told.contains(u("预写日志")) && told.contains(u("没有改动"))) << told.toStdString();
    }
    EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
    EXPECT_EQ(seat.meet(), (QStringList{u("read"), u("5")})) << "the other seat stopped";

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 旁表 set x = x || '丙' where rowid <= 3"), SqliteOwnVfs()));
    EXPECT_EQ(ValuesInFile(target, u("select count(*) from 旁表 where x like '%丙'")), u("3"));
  }();
}

// Another program's journal set aside leaves a file its cut write may have torn: the whole file
// is checked before anyone logs in, and a file that fails is refused, the journal named before
// the backup (put back, it may mend the file). Here the journal names another state of the file
// (the file was stamped since), the file half deleted.
TEST_F(StartAfterCrashTest, AFileBesideASetAsideJournalIsCheckedWholeAndRefusedNamingTheJournalFirst) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name);
    execIn(target, u("create table 大表 (k integer primary key, v text); create index 大表值 on 大表 (v); insert into 大表 (v) "
                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) select hex(randomblob(30)) from n"));
    // A table made first: page 1 goes into the journal at once.
    ASSERT_TRUE(KillPlainWriter(target, u("begin; create table 冲 (x); delete from 大表 where k % 2 = 0; commit"), 30, 4));
    ASSERT_TRUE(PagesInJournal(target + u("-journal")).contains(1)) << "not the case under test";
    ASSERT_NO_FATAL_FAILURE(stampInPlace(target, 0x5eed5eed5eed5eedull));
    // The file as the cut write left it fails its whole check.
    const QString torn = work_->file(u("torn.db"));
    QFile::remove(torn);
    ASSERT_TRUE(QFile::copy(target, torn));
    ASSERT_FALSE(SqliteIntegrityProblem(torn).isEmpty()) << "the cut write left a sound file: not the case under test";
    const QByteArray found = bytesOf(target);

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    const QStringList aside = setAsideJournals(target);
    ASSERT_EQ(aside.size(), 1);
    const QString keptJournal = QDir::toNativeSeparators(QFileInfo(target).absoluteDir().filePath(aside.first()));
    ASSERT_FALSE(check.problem.isEmpty()) << "a half write was opened for work";
    EXPECT_TRUE(check.problem.contains(keptJournal)) << check.problem.toStdString();
    EXPECT_LT(check.problem.indexOf(keptJournal), check.problem.indexOf(u("备份"))) << check.problem.toStdString();
    EXPECT_TRUE(bytesOf(target) == found) << "the refused file was changed";
    EXPECT_TRUE(QDir(work_->path()).entryList({u("*损坏*")}, QDir::Files).isEmpty());
  }();
}

// Another program's journal that changes nothing it holds (killed before any page reached the
// file, page 1 not in it), kept aside while the file grew by later commits, then put back: its
// rollback would cut the file to the length it noted and lose what the file took since. It is
// set aside, and the file keeps every row.
TEST_F(StartAfterCrashTest, AnotherProgramsJournalIsNotPlayedIntoAFileThatGrewSinceItWasWritten) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), journal = target + u("-journal"), kept = work_->file(u("kept-journal"));
    execIn(target, u("create table 后来 (x)"));
    const QByteArray untouched = bytesOf(target);
    ASSERT_TRUE(KillPlainWriter(target, u("begin; update 旁表 set x = replace(x, '第', '弟'); commit"), 0, 4));
    ASSERT_TRUE(bytesOf(target) == untouched) << "pages reached the file: not the case under test";
    ASSERT_FALSE(PagesInJournal(journal).contains(1)) << "not the case under test";
    QFile::remove(kept);
    ASSERT_TRUE(QFile::rename(journal, kept));
    execIn(target, u("insert into 后来 (x) with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                     "select printf('后来的第%05d行', i) from n"));
    ASSERT_GT(QFileInfo(target).size(), untouched.size());
    const QString grown = dump(target);
    ASSERT_TRUE(QFile::rename(kept, journal));

    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_EQ(setAsideJournals(target).size(), 1);
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    EXPECT_TRUE(dump(target) == grown) << "the file lost what it took since the journal";
  }();
}

// Another program's commit is cut after it wrote the file's first page and the first pages of
// its table, and its journal is torn in the middle (a record's checksum fails: the writer did
// not sync, the disk kept some sectors and not others) before the record of page 1. SQLite
// would roll the pages before the torn record back, stop there, and leave the rest of the cut
// write in the file under the new first page, the journal gone. The journal is not played: it
// is set aside, the file stays as found and nothing is kept as if the write had been undone.
TEST_F(StartAfterCrashTest, AJournalTornBeforeItsFirstPageIsNotPlayed) {
  const QString target = file("kelo.db"), journal = target + u("-journal");
  addSideTable(target);
  ASSERT_TRUE(KillPlainWriter(target, u("begin; update 旁表 set x=replace(x, '第', '弟'); commit"), 4, 0));
  ASSERT_TRUE(hotJournalBeside(target));
  // The journal's records: page number and where each lies, in order.
  QByteArray bytes = bytesOf(journal);
  const auto be32 = [&bytes](qsizetype at) { return bytes.mid(at, 4).toHex().toUInt(nullptr, 16); };
  const quint32 sector = be32(20), pageSize = be32(24);
  QList<quint32> pages;
  for (qsizetype at = sector; at + pageSize + 8 <= bytes.size() && pages.size() < 8; at += pageSize + 8) pages << be32(at);
  ASSERT_GE(pages.size(), 4);
  ASSERT_FALSE(pages.mid(0, 3).contains(1)) << "page 1 among the first records: not the case under test";
  ASSERT_TRUE(PagesInJournal(journal).contains(1));
  // The third record torn: its checksum fails.
  const qsizetype sum = sector + 2 * (pageSize + 8) + 4 + pageSize;
  bytes[sum] = char(bytes[sum] ^ 0x5a);
  {
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  ASSERT_FALSE(PagesInJournal(journal).contains(1));
  // SQLite alone rolls a copy back up to the torn record and leaves the rest of the cut write.
  {
    const QString played = work_->file(u("played.db"));
    for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
    ASSERT_TRUE(QFile::copy(target, played) && QFile::copy(journal, played + u("-journal")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(played.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    int cut = 0;
    if (sqlite3_prepare_v2(db, "select count(*) from 旁表 where x like '弟%'", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      cut = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_FALSE(hotJournalBeside(played)) << "SQLite did not take the journal";
    ASSERT_GT(cut, 0) << "no part of the cut write left: not the case under test";
    for (const QString& f : {played, played + u("-journal")}) QFile::remove(f);
  }
  const QByteArray found = bytesOf(target);

  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  const QStringList aside = setAsideJournals(target);
  ASSERT_EQ(aside.size(), 1) << "the journal was played";
  EXPECT_TRUE(bytesOf(work_->file(aside.first())) == bytes);
  EXPECT_TRUE(keptBeforeLog(target).isEmpty());
  EXPECT_TRUE(bytesOf(target) == found) << "the file changed";
  EXPECT_TRUE((check.problem + check.notices.join(u("\n"))).contains(QDir::toNativeSeparators(work_->file(aside.first()))))
      << check.problem.toStdString() << check.notices.join(u(" / ")).toStdString();
}

// Seats on several computers share the data folder over the network: each sees the folder's
// files under a device number of its own, and under the server's inode numbers or numbers of
// its own (here: the layer's identity seen otherwise, as another computer's mount shows it,
// without birth times). The office's own journal, written by a seat killed on one computer, is
// played by a start on another.
TEST_F(StartAfterCrashTest, TheOfficesOwnJournalIsPlayedWhereTheFolderShowsOtherDeviceAndInodeNumbers) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  struct Mount {
    const char* what;
    quint64 inodeShift;
  };
  const Mount mounts[] = {{"another device, the server's inode numbers", 0}, {"another device, inode numbers of its own", 7000001}};
  for (const Mount& mount : mounts) {
    for (const char* name : {"kelo.db", "tongyong.db"}) {
      for (const int at : {0, 4, 15}) [&] {
        SCOPED_TRACE(testing::Message() << mount.what << ", " << name << ", killed at write " << at + 1);
        ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
        const QString target = file(name);
        const QString before = dump(target);
        ASSERT_TRUE(KillPlainWriter(target, u("begin; update 旁表 set x = x || '网'; delete from 旁表 where rowid % 5 = 0; commit"), at, 8, true));
        ASSERT_TRUE(hotJournalBeside(target));
        static quint64 inodeShift;
        inodeShift = mount.inodeShift;
        SetSqliteIdentitySeen([](const SqliteFileIdentity& here) {
          SqliteFileIdentity there = here;
          there.device = here.device ^ 0x2a0000;
          there.inode = here.inode + inodeShift;
          there.bornSeconds = 0;
          there.bornNanoseconds = 0;
          return there;
        });
        const TDm1::StartCheck check = TDm1::PrepareDatabases();
        SetSqliteIdentitySeen(nullptr);
        EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
        EXPECT_TRUE(journalNotices(check.notices).isEmpty()) << journalNotices(check.notices).join(u(" / ")).toStdString();
        EXPECT_TRUE(setAsideJournals(target).isEmpty());
        EXPECT_FALSE(hotJournalBeside(target));
        EXPECT_TRUE(dump(target) == before) << "the office's own journal was not played";
      }();
    }
  }
}

// ---------------------------------------------------------------------------------------
// A tool switching a file to log mode, killed at any step, beside open seats and a start

namespace {

// Every write of a process into a database file, its journal or its log, counted; the process
// dies by SIGKILL at the one after `anyWritesLeft`. Every connection opened afterwards goes through
// it (the program's own layer above it).
sqlite3_vfs* anyBelow = nullptr;
int anyWritesLeft = 0;
// SQLite's layer of the system gives a database file and its journal or log methods of their own
// (the journal and the log take no locks): each set is copied once, its write made to die.
struct DyingMethods {
  const sqlite3_io_methods* real;
  sqlite3_io_methods dying;
};
std::vector<std::unique_ptr<DyingMethods>> anyDying;
int anyDyingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (anyWritesLeft-- <= 0) ::kill(::getpid(), SIGKILL);
  for (const auto& m : anyDying)
    if (&m->dying == file->pMethods) return m->real->xWrite(file, data, amount, offset);
  return SQLITE_IOERR_WRITE;
}
int anyDyingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = anyBelow->xOpen(anyBelow, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) && file->pMethods) {
    DyingMethods* found = nullptr;
    for (const auto& m : anyDying)
      if (m->real == file->pMethods) found = m.get();
    if (!found) {
      anyDying.push_back(std::make_unique<DyingMethods>(DyingMethods{file->pMethods, *file->pMethods}));
      found = anyDying.back().get();
      found->dying.xWrite = anyDyingWrite;
    }
    file->pMethods = &found->dying;
  }
  return rc;
}
void dieAtAnyWrite(int writes) {
  anyBelow = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs layer = *anyBelow;
  layer.zName = "dying at any write";
  layer.xOpen = anyDyingOpen;
  sqlite3_vfs_register(&layer, 1);
  anyWritesLeft = writes;
}

// Another tool on SQLite alone (args: the file, its statements, the writes it makes before it
// dies): it runs them and closes the file (SQLite then writes the log into the file and
// removes it), dying at any write into the file, its journal or its log. Exit code 0 when it
// ended before its kill.
const ChildWork kToolDyingAtAnyWrite("tool dying at any write", [](const QStringList& args) {
  dieAtAnyWrite(args.value(2).toInt());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(3);
  const bool ran = sqlite3_exec(db, args.value(1).toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  _exit(ran ? 0 : 4);
});

// A start of the program (the data folder of the test) dying at any write into a database file,
// its journal or its log.
const ChildWork kStartDyingAtAnyWrite("start dying at any write", [](const QStringList& args) {
  dieAtAnyWrite(args.value(0).toInt());
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  _exit(check.problem.isEmpty() && !check.cancelled ? 0 : 5);
});

// The tool's work: into log mode, three commits of its own (a checkpoint between them), and the
// rows the office had committed before it are never touched. What a file may hold after any kill
// is one of the states between them.
const char* const kToolsWork =
    "PRAGMA journal_mode=WAL; update 旁表 set x = x || '甲' where rowid <= 3; "
    "update 旁表 set x = x || '乙' where rowid between 1000 and 1003; PRAGMA wal_checkpoint(PASSIVE); "
    "update 旁表 set x = x || '丙' where rowid >= 2998";
const QStringList kToolsStates{u("0 0 0 1"), u("3 0 0 1"), u("3 4 0 1"), u("3 4 3 1")};
QString toolsState(const QString& file) {
  return ValuesInFile(file, u("select sum(x like '%甲') || ' ' || sum(x like '%乙') || ' ' || sum(x like '%丙') || ' ' || "
                              "sum(x like '%办') from 旁表"));
}

}  // namespace

// A tool switches each database to log mode and writes in it while seats are open, and is killed
// at each of its writes (into the file, its journal or its log: the switch, each commit, the
// checkpoint, the end that writes the log into the file). An open seat then reads: it reads on
// or is told in Chinese (naming the log) that it must start again. A normal start follows: the
// file is in rollback mode, whole, and holds what the office committed before the tool and each
// commit of the tool up to one of them (never a half write); the office writes again.
// One case a file: each kills the tool at every write, which on a loaded machine takes long.
void StartAfterCrashTest::toolKilledAtAnyStepOfItsLogMode(const char* name) {
  for (const char* each : {"kelo.db", "tongyong.db", "data/data.db"}) {
    addSideTable(file(each));
    execIn(file(each), u("update 旁表 set x = x || '办' where rowid = 7"), SqliteOwnVfs());
  }
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  {
    const bool seatOn = u(name) != u("data/data.db");
    QSet<QString> seen;
    int refusedSeats = 0;
    bool ended = false;
    const bool everyWrite = u(name) == u("kelo.db");
    for (int at = 0; !ended && at < 120; at += everyWrite ? 1 : 2) [&] {
      SCOPED_TRACE(testing::Message() << name << ": the tool killed at its write " << at + 1);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name), wal = target + u("-wal");
      std::unique_ptr<OpenSeat> seat;
      if (seatOn) seat = std::make_unique<OpenSeat>(work_->path(), u(name));
      const int code = runChild(kToolDyingAtAnyWrite, {target, u(kToolsWork), QString::number(at)}, -1);
      ASSERT_TRUE(code == -1 || code == 0) << "the tool failed: " << code;
      ended = code == 0;
      if (seat) {
        const QStringList said = seat->meet();
        if (said.value(0) == u("refused")) {
          ++refusedSeats;
          // The log, or the journal of the tool's switch to log mode.
          ASSERT_NO_FATAL_FAILURE(expectToldInChinese(said, QFileInfo(hotJournalBeside(target) ? target + u("-journal") : wal).fileName()));
        } else {
          EXPECT_EQ(said, (QStringList{u("read"), u("5")}));
        }
      }
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_FALSE(check.cancelled);
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
      EXPECT_FALSE(QFileInfo::exists(wal));
      EXPECT_TRUE(setAsideJournals(target).isEmpty());
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      const QString state = toolsState(target);
      EXPECT_TRUE(kToolsStates.contains(state)) << "a half write: " << state.toStdString();
      seen << state;
      if (ended) EXPECT_EQ(state, kToolsStates.last());
      ASSERT_NO_FATAL_FAILURE(execIn(target, u("update 旁表 set x = x || '后' where rowid = 9"), SqliteOwnVfs()));
    }();
    EXPECT_TRUE(ended) << name << ": the tool never ended";
    EXPECT_GE(seen.size(), everyWrite ? kToolsStates.size() : kToolsStates.size() - 1) << name << ": too few states reached";
    if (seatOn) EXPECT_GT(refusedSeats, 0) << name << ": no seat met a log left by the tool";
  }
}
TEST_F(StartAfterCrashTest, AToolKilledAtAnyStepOfItsLogModeLeavesTheMainFileWholeAfterTheStart) {
  toolKilledAtAnyStepOfItsLogMode("kelo.db");
}
TEST_F(StartAfterCrashTest, AToolKilledAtAnyStepOfItsLogModeLeavesTheSettingsFileWholeAfterTheStart) {
  toolKilledAtAnyStepOfItsLogMode("tongyong.db");
}
TEST_F(StartAfterCrashTest, AToolKilledAtAnyStepOfItsLogModeLeavesTheChartsFileWholeAfterTheStart) {
  toolKilledAtAnyStepOfItsLogMode("data/data.db");
}

// The start itself is killed at each of its writes while it sets a file back from log mode
// (another tool left its commits in the log beside it, killed): writing the log into the file,
// removing it, writing the header in rollback mode. The next start finishes it: the file in
// rollback mode, whole, with every commit of the tool, no journal set aside.
// One case a file, as above.
void StartAfterCrashTest::startKilledAtAnyStepOfSettingBackFromLogMode(const char* name) {
  for (const char* each : {"kelo.db", "tongyong.db", "data/data.db"}) {
    addSideTable(file(each));
    execIn(file(each), u("update 旁表 set x = x || '办' where rowid = 7"), SqliteOwnVfs());
  }
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  {
    bool ended = false;
    int killed = 0;
    for (int at = 0; !ended && at < 200; ++at) [&] {
      SCOPED_TRACE(testing::Message() << name << ": the start killed at its write " << at + 1);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file(name), wal = target + u("-wal");
      ASSERT_EQ(runChild(kLeavingItsChange, {target, QString(), u(kToolsWork), u("die")}, -1), -1);
      ASSERT_GT(QFileInfo(wal).size(), 0);
      const int code = runChild(kStartDyingAtAnyWrite, {QString::number(at)}, -1);
      ASSERT_TRUE(code == -1 || code == 0) << "the start failed: " << code;
      ended = code == 0;
      killed += !ended;
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
      EXPECT_FALSE(QFileInfo::exists(wal));
      EXPECT_TRUE(setAsideJournals(target).isEmpty());
      EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
      EXPECT_EQ(toolsState(target), kToolsStates.last());
    }();
    EXPECT_TRUE(ended) << name << ": the start never ended";
    EXPECT_GT(killed, 2) << name;
  }
}
TEST_F(StartAfterCrashTest, AStartKilledAtAnyStepOfSettingTheMainFileBackFromLogModeIsFinishedByTheNext) {
  startKilledAtAnyStepOfSettingBackFromLogMode("kelo.db");
}
TEST_F(StartAfterCrashTest, AStartKilledAtAnyStepOfSettingTheSettingsFileBackFromLogModeIsFinishedByTheNext) {
  startKilledAtAnyStepOfSettingBackFromLogMode("tongyong.db");
}
TEST_F(StartAfterCrashTest, AStartKilledAtAnyStepOfSettingTheChartsFileBackFromLogModeIsFinishedByTheNext) {
  startKilledAtAnyStepOfSettingBackFromLogMode("data/data.db");
}

namespace {

// Another tool on SQLite alone (args: the file, its statements): it switches the file to log
// mode, commits the statements into the log (never into the file), tells 'o' and holds the file
// open until it is killed.
const ChildWork kToolHoldingItsLog("tool holding its log", [](const QStringList& args) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, args.value(1).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  TellParent("o");
  HearFromParent(1);
  ::kill(::getpid(), SIGKILL);
});

}  // namespace

// A start waits while another tool has a database open in log mode, its commits in the log, and
// the tool is killed meanwhile: the log it leaves was not judged when the start began (the tool
// was at work on it). The start judges it then, as at its beginning: the file as found is kept
// beside it, the log written into the file, the file set back to rollback mode and the start goes
// on, telling both; never a general message that the file cannot be used.
// With `atTheSwitch` the tool is killed at the moment a connection of the start, having found
// the file in log mode with the tool at work on it, asks for the file's exclusive lock (to write
// the log into the file as it closes or sets the file back): what a loaded machine may bring
// about between the start's looks at the file.
void StartAfterCrashTest::startWaitingOnAToolInLogModeThatIsKilled(bool atTheSwitch) {
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const LoggedChange& c : kLoggedChanges) [&] {
    SCOPED_TRACE(c.file);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(c.file), wal = target + u("-wal");
    Child tool(kToolHoldingItsLog, {target, c.changeNo(3)});
    ASSERT_EQ(tool.Hear(1, "the file in log mode"), QByteArray("o"));
    ASSERT_GT(QFileInfo(wal).size(), 0);
    QByteArray found;
    bool killed = false;
    const auto kill = [&] {
      if (killed) return;
      killed = true;
      found = bytesOf(target);
      tool.Kill();
      // At the switch the start goes on once the tool is gone (its locks with it).
      if (atTheSwitch) EXPECT_EQ(tool.Wait("its kill"), -1);
    };
    std::unique_ptr<AtLock> atSwitch;
    if (atTheSwitch) atSwitch = std::make_unique<AtLock>(target, SQLITE_LOCK_EXCLUSIVE, AtLock::kAsked, kill);
    WaitWindowWatch watch([&](QProgressDialog*) { kill(); }, u("预写日志"));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    atSwitch.reset();
    EXPECT_TRUE(killed);
    if (!atTheSwitch) EXPECT_GE(watch.seenAfter, 0);
    EXPECT_EQ(tool.Wait("its kill"), -1);
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_FALSE(check.cancelled);
    EXPECT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
    EXPECT_FALSE(QFileInfo::exists(wal));
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    EXPECT_EQ(ValuesInFile(target, c.readNo(3)), c.holdsNo(3));
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
    const QString notices = check.notices.join(u(" / "));
    EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(kept.first())) && notices.contains(QFileInfo(wal).fileName()))
        << notices.toStdString();
    EXPECT_TRUE(notices.contains(u("已改回多台电脑共用时所需的回滚日志方式"))) << notices.toStdString();
  }();
}
TEST_F(StartAfterCrashTest, AStartWaitingOnAToolInLogModeThatIsKilledJudgesTheLogItLeft) {
  startWaitingOnAToolInLogModeThatIsKilled(false);
}
TEST_F(StartAfterCrashTest, AToolInLogModeKilledJustAsTheStartSwitchesTheFileBackLeavesALogThatIsJudged) {
  startWaitingOnAToolInLogModeThatIsKilled(true);
}

// A seat of the program that has a file open as another tool switches it to log mode reads
// through the tool's index of the log, which nobody judged. Its saves are refused (a seat writes
// no log), and neither they, nor its end once the tool was killed, write the tool's log into the
// file, however long the log (past SQLite's 1,000 pages at which a commit writes it in): the file
// stays as it was found, the log beside it for the next start to judge.
TEST(ToolsLogBesideASeat, IsNeverWrittenIntoTheFileByASeatThatDidNotTakeItIn) {
  QTemporaryDir dir;
  const QString target = dir.filePath(u("seat.db")), wal = target + u("-wal");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "pragma page_size=4096; create table t (v blob); create table seat (n integer)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &seat, SQLITE_OPEN_READWRITE, SqliteOwnVfs()), SQLITE_OK);
  sqlite3_extended_result_codes(seat, 1);
  Child tool(kToolHoldingItsLog,
             {target, u("with recursive s(i) as (select 1 union all select i + 1 from s where i < 1500) "
                        "insert into t select randomblob(3000) from s")});
  ASSERT_EQ(tool.Hear(1, "the file in log mode"), QByteArray("o"));
  ASSERT_GT(QFileInfo(wal).size(), 1000 * 4096);
  const QByteArray found = bytesOf(target);
  const auto save = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(sqlite3_exec(seat, "insert into seat values (1)", nullptr, nullptr, nullptr), kSqliteRefusedByJudge);
    EXPECT_TRUE(bytesOf(target) == found) << "the log was written into the file";
  };
  save("the tool at work");
  tool.Kill();
  EXPECT_EQ(tool.Wait("its kill"), -1);
  save("the tool killed");
  sqlite3_close(seat);
  EXPECT_TRUE(bytesOf(target) == found) << "the log was written into the file as the seat closed";
  EXPECT_GT(QFileInfo(wal).size(), 1000 * 4096);
}

namespace {

// A failing disk under the program's layer: while `diskFails` says so, every read (1) of a
// database file past its header or every write (2) fails with SQLite's disk error, as a disk's
// own error does (the header is read as the file is opened).
std::atomic<int> diskFails{0};
sqlite3_vfs* diskBelow = nullptr;
sqlite3_io_methods failingDisk;
int (*diskRead)(sqlite3_file*, void*, int, sqlite3_int64) = nullptr;
int (*diskWrite)(sqlite3_file*, const void*, int, sqlite3_int64) = nullptr;
int failingRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return diskFails == 1 && at >= 512 ? SQLITE_IOERR_READ : diskRead(f, out, n, at);
}
int failingWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return diskFails == 2 ? SQLITE_IOERR_WRITE : diskWrite(f, in, n, at);
}
int failingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = diskBelow->xOpen(diskBelow, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
    failingDisk = *file->pMethods;
    diskRead = file->pMethods->xRead;
    diskWrite = file->pMethods->xWrite;
    failingDisk.xRead = failingRead;
    failingDisk.xWrite = failingWrite;
    file->pMethods = &failingDisk;
  }
  return rc;
}

// While it lives, connections opened through the program's layer have the failing disk below.
struct FailingDiskBelow {
  FailingDiskBelow() {
    diskBelow = sqlite3_vfs_find(nullptr);
    layer = *diskBelow;
    layer.zName = "failing disk";
    layer.xOpen = failingOpen;
    sqlite3_vfs_register(&layer, 1);
  }
  ~FailingDiskBelow() {
    diskFails = 0;
    sqlite3_vfs_register(diskBelow, 1);
    sqlite3_vfs_unregister(&layer);
  }
  sqlite3_vfs layer;
};

// The statements' result on `file` through the program's layer, and what the clerk is told of
// its failure as a refusal (SqliteRefusedJournalOf).
std::pair<int, QString> throughTheLayer(const QString& file, const char* sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) {
    sqlite3_close(db);
    return {-1, QString()};
  }
  sqlite3_extended_result_codes(db, 1);
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  const QString told = SqliteRefusedJournalOf(db);
  sqlite3_close(db);
  return {rc, told};
}

}  // namespace

// The program's layer refuses a statement (a write into a log of a file a tool switched to log
// mode, or the reading in of a log another tool left that would change the file unkept), and the
// clerk reads why. Later, on the same file, in the same program, a statement fails on a disk
// error of its own (a read or a write): the clerk is told of that error, never the refusal again.
// A refusal after it is told again.
TEST_F(StartAfterCrashTest, ARefusalIsToldOnlyForTheStatementItRefusedNeverForALaterDiskError) {
  addSideTable(file("kelo.db"));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  enum Refusal { LogWrite, LogReadIn };
  for (const Refusal refusal : {LogWrite, LogReadIn}) {
    for (const int disk : {1, 2}) [&] {
      SCOPED_TRACE(testing::Message() << (refusal == LogWrite ? "a log write refused" : "a log refused")
                                      << (disk == 1 ? ", then a read fails" : ", then a write fails"));
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString target = file("kelo.db");
      auto refuse = [&] {
        if (refusal == LogWrite) ASSERT_NO_FATAL_FAILURE(execIn(target, u("PRAGMA journal_mode=WAL")));
        else ASSERT_NO_FATAL_FAILURE(intoLogModeWithTheLastChangeInTheLog(target, u("update 旁表 set x = x || '外' where rowid < 9")));
        const auto [rc, told] = throughTheLayer(target, refusal == LogWrite ? "update 旁表 set x = x || '乙'" : "select count(*) from 旁表");
        ASSERT_NE(rc, SQLITE_OK);
        ASSERT_NO_FATAL_FAILURE(expectToldInChinese({u("refused"), told}, QFileInfo(target).fileName()));
        // The start sets it right (the file back in rollback mode, the log written in once kept).
        ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
        ASSERT_EQ(SqliteHeaderJournalMode(target), u("rollback"));
      };
      ASSERT_NO_FATAL_FAILURE(refuse());
      {
        FailingDiskBelow failing;
        diskFails = disk;
        const auto [rc, told] = throughTheLayer(target, disk == 1 ? "select count(*) from 旁表" : "update 旁表 set x = x || '丁'");
        diskFails = 0;
        EXPECT_EQ(rc & 0xff, SQLITE_IOERR);
        EXPECT_TRUE(told.isEmpty()) << "a disk error told as the refusal before it: " << told.toStdString();
      }
      ASSERT_NO_FATAL_FAILURE(refuse());
    }();
  }
}

// Another program writes the main and the local database in one transaction and is killed in
// its commit; the write's common journal, named by hand with an ending of a journal or a log
// (…-journal, …-wal), is put in its place and each file's journal names it. SQLite plays each
// journal while that common journal is there: the trial on a copy asks for it by its whole name,
// never taking it for the copy's own journal or log. Each file is rolled back as before the write.
TEST_F(StartAfterCrashTest, ACommonJournalNamedLikeAJournalOrALogIsFoundByItsWholeName) {
  for (const char* name : {"kelo.db", "tongyong.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  const QString mainFile = file("kelo.db"), localFile = file("tongyong.db");
  const QString write = u("attach '%1' as 本地; begin; update main.旁表 set x = x || '甲'; update 本地.旁表 set x = x || '乙'; commit")
                            .arg(localFile);
  int cutInMain = 0;
  for (const char* ending : {"-wal", "-journal"}) {
    for (const int at : {3, 16, 30}) [&] {
      SCOPED_TRACE(testing::Message() << "the common journal named …" << ending << ", killed at write " << at + 1);
      ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
      const QString mainBefore = dump(mainFile), localBefore = dump(localFile);
      const QByteArray mainUntouched = bytesOf(mainFile);
      if (!KillPlainWriter(mainFile, write, at, 0)) return;
      const QStringList common = QDir(work_->path()).entryList({u("kelo.db-mj*")}, QDir::Files);
      ASSERT_EQ(common.size(), 1) << "no write over several files: not the case under test";
      // Each journal the commit reached ends with the common journal's name (as SQLite names it):
      // its bytes, their length, their sum (as SQLite adds them) and the journal's magic.
      QByteArray old;
      int renamed = 0;
      for (const QString& f : {mainFile, localFile}) {
        QFile journal(f + u("-journal"));
        if (!journal.exists()) continue;
        ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
        QByteArray bytes = journal.readAll();
        if (bytes.size() < 16 || bytes.mid(bytes.size() - 8) != bytes.mid(0, 8)) continue;
        const int length = int(quint32(quint8(bytes[bytes.size() - 16])) << 24 | quint32(quint8(bytes[bytes.size() - 15])) << 16 |
                               quint32(quint8(bytes[bytes.size() - 14])) << 8 | quint8(bytes[bytes.size() - 13]));
        const QByteArray named = bytes.mid(bytes.size() - 16 - length, length);
        ASSERT_TRUE(named.endsWith(QFile::encodeName(common.first()))) << named.toStdString();
        ASSERT_TRUE(old.isEmpty() || old == named);
        old = named;
        const QByteArray now = named + ending;
        ++renamed;
        bytes.truncate(bytes.size() - 16 - length);
        quint32 sum = 0;
        for (const char ch : now) sum += quint32(qint32(static_cast<signed char>(ch)));
        QByteArray tail = now;
        for (const quint32 v : {quint32(now.size()), sum})
          for (int i = 3; i >= 0; --i) tail += char((v >> (8 * i)) & 0xff);
        tail += bytes.mid(0, 8);  // the magic, as the journal starts
        bytes += tail;
        ASSERT_TRUE(journal.resize(0));
        ASSERT_TRUE(journal.seek(0));
        ASSERT_EQ(journal.write(bytes), bytes.size());
      }
      ASSERT_GT(renamed, 0) << "no journal names the common journal: not the case under test";
      ASSERT_TRUE(QFile::rename(QFile::decodeName(old), QFile::decodeName(old + ending)));
      const bool mainChanged = bytesOf(mainFile) != mainUntouched;
      cutInMain += mainChanged;
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
      // (The local database's journal, where the commit had not reached it, was never hot: SQLite
      // leaves it as it is.)
      EXPECT_FALSE(hotJournalBeside(mainFile));
      for (const QString& f : {mainFile, localFile}) {
        EXPECT_TRUE(setAsideJournals(f).isEmpty()) << f.toStdString() << ": its journal was set aside";
        EXPECT_TRUE(SqliteIntegrityProblem(f).isEmpty()) << SqliteIntegrityProblem(f).toStdString();
      }
      EXPECT_TRUE(dump(mainFile) == mainBefore) << "the main database is not as before the cut write";
      EXPECT_TRUE(dump(localFile) == localBefore) << "the local database is not as before the cut write";
      if (mainChanged) EXPECT_EQ(keptBeforeLog(mainFile).size(), 1);
    }();
  }
  EXPECT_GT(cutInMain, 0) << "no write cut once it changed the main database";
}

namespace {

// Another tool on SQLite alone (args: the file, its statements): it runs them in a transaction it
// never ends, its page cache so small that changed pages reach the file, tells 'w' and holds the
// file until it is killed.
const ChildWork kToolHoldingItsWrite("tool holding its write", [](const QStringList& args) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=8", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, (u("begin; ") + args.value(1)).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  TellParent("w");
  HearFromParent(1);
  ::kill(::getpid(), SIGKILL);
});

}  // namespace

// A start waits for a database another tool holds while it writes (changed pages already in the
// file), and the tool is killed meanwhile: its journal was not judged when the start began (the
// tool was at work on it). The start judges it then, as at its beginning: the file as found is
// kept beside it, the cut write rolled back, both told, and the start goes on; never a message
// that the file cannot be opened.
TEST_F(StartAfterCrashTest, AStartWaitingOnAToolsWriteThatIsKilledRollsItBackAsAtItsBeginning) {
  for (const char* name : {"kelo.db", "tongyong.db", "data/data.db"}) addSideTable(file(name));
  ASSERT_NO_FATAL_FAILURE(KeepTheDatabases());
  for (const char* name : {"kelo.db", "tongyong.db", "data/data.db"}) [&] {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PutBackTheDatabases());
    const QString target = file(name), journal = target + u("-journal");
    const QString before = dump(target);
    const QByteArray untouched = bytesOf(target);
    Child tool(kToolHoldingItsWrite, {target, u("update 旁表 set x = x || '半'; delete from 旁表 where rowid % 3 = 0")});
    ASSERT_EQ(tool.Hear(1, "its write under way"), QByteArray("w"));
    ASSERT_FALSE(bytesOf(target) == untouched) << "no page reached the file: not the case under test";
    QByteArray found;
    WaitWindowWatch watch([&](QProgressDialog*) {
      found = bytesOf(target);
      tool.Kill();
    }, TStartWait::BusyText().left(12));
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_GE(watch.seenAfter, 0);
    EXPECT_EQ(tool.Wait("its kill"), -1);
    ASSERT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    EXPECT_FALSE(check.cancelled);
    EXPECT_FALSE(hotJournalBeside(target));
    EXPECT_TRUE(setAsideJournals(target).isEmpty());
    EXPECT_TRUE(SqliteIntegrityProblem(target).isEmpty()) << SqliteIntegrityProblem(target).toStdString();
    EXPECT_TRUE(dump(target) == before) << "not as before the cut write";
    const QStringList kept = keptBeforeLog(target);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(kept.first()) == found) << "the file kept is not the file as found";
    const QString notices = check.notices.join(u(" / "));
    EXPECT_TRUE(notices.contains(QDir::toNativeSeparators(kept.first())) && notices.contains(QFileInfo(journal).fileName()))
        << notices.toStdString();
  }();
}
