// A clerk's save that the database refuses because of another seat or another program: a file
// another seat holds, a start at another seat that runs and never ends, a file another program
// damaged, a disk filled up. Each seat is a process of its own (this test program started again).
// The clerk reads in Chinese why, nothing is written, and what was typed stays in the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitefailure.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/maintenance.h"
#include "shell/seats.h"
#include "tests/support/child_process.h"
#include "tests/support/db_values.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/small_disk.h"
#include "tests/support/work_folder.h"

namespace {

// A clerk at another seat (args: the file it leaves its outcome in; "alone" to save in a
// statement of its own, as a window's save, else in a transaction of its own; the bound of a wait
// beside a start in ms, or none for the program's own): a list of customers open, it tells 'r';
// once its parent says so it types a new customer and saves it, then tells 'c' (committed) or
// 'f' (refused) and leaves its outcome: what the data layer raised, what the clerk read, the
// state of the window's record and the values typed in it.
const ChildWork kClerkSaving("clerk saving a customer", [](const QStringList& args) {
  const bool alone = args.value(1) == u("alone");
  if (!args.value(2).isEmpty()) SetSqliteBesideStartMostMs(args.value(2).toInt());
  ScriptedUi ui;
  TADOConnection db;
  db.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
  db.Open();
  TADOQuery q;
  q.SetConnection(&db);
  q.SQL.Add(u("select * from 客户资料"));
  q.Open();
  TellParent("r");
  if (HearFromParent(1).isEmpty()) _exit(3);
  // The save begins now.
  TellParent("p");
  q.Append();
  q.FieldByName(u("客户代码"))->SetAsString(u("K-另一台"));
  q.FieldByName(u("客户名称"))->SetAsString(u("存盘的客户"));
  QString raised, shown;
  try {
    if (!alone) db.BeginTrans();
    q.Post();
    if (!alone) db.CommitTrans();
  } catch (const Exception& e) {
    if (db.InTransaction()) db.RollbackTrans();
    raised = e.message();
    ShowException(raised);
    shown = ui.lastMessage().text;
  }
  QFile out(args.value(0));
  if (!out.open(QIODevice::WriteOnly)) _exit(4);
  const QStringList lines{raised, shown, q.State() == dsInsert ? u("insert") : u("other"),
                          q.FieldByName(u("客户代码"))->AsString(), q.FieldByName(u("客户名称"))->AsString()};
  out.write(lines.join(QChar(0x1e)).toUtf8());
  out.close();
  TellParent(raised.isEmpty() ? "c" : "f");
});

// Another seat or program beside the clerk (args: what it does; for a start, the milliseconds it
// goes on moving once told, 'm'), telling 'h' once it is done and holding on until its parent
// says anything:
//   "write"  holds the main database's write lock, as a seat's long write does;
//   "start"  has joined the seats and is in its start (the seats file says so, its beat moves on)
//            and holds the main database to itself, but its work never moves on, as a start hung
//            or stuck on a tool that holds a file;
//   "moving" the same, its work moving on all the while; told 'm' it goes on so for the
//            milliseconds given, then ends its start, lets the file go and tells 'd';
//   "damage" writes over the first bytes of the customers' table, as a faulty program or disk
//            does, and tells the other seats the file changed (its change counter).
const ChildWork kBeside("beside the clerk", [](const QStringList& args) {
  const QString what = args.value(0);
  const QString mainFile = TDm1::ProgramDatabaseFiles().first();
  const bool start = what == u("start") || what == u("moving");
  std::unique_ptr<TStartingSeat> starting;
  if (start) {
    if (!JoinSeats(mainFile).problem.isEmpty()) _exit(6);
    starting = std::make_unique<TStartingSeat>(mainFile);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(mainFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(3);
  if (what == u("damage")) {
    const int page = ValuesInFile(mainFile, u("select rootpage from sqlite_master where name='客户资料'")).toInt();
    const int pageSize = ValuesInFile(mainFile, u("pragma page_size")).toInt();
    sqlite3_close(db);
    db = nullptr;
    QFile f(mainFile);
    if (page < 2 || !f.open(QIODevice::ReadWrite)) _exit(4);
    f.seek(qint64(page - 1) * pageSize);
    f.write(QByteArray(16, '\xff'));
    f.seek(24);
    const QByteArray counter = f.read(4);
    quint32 n = (quint32(quint8(counter[0])) << 24) | (quint32(quint8(counter[1])) << 16) | (quint32(quint8(counter[2])) << 8) |
                quint8(counter[3]);
    ++n;
    f.seek(24);
    const char next[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    f.write(next, 4);
    f.close();
  } else if (sqlite3_exec(db, start ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE; update 客户资料 set 客户名称=客户名称", nullptr, nullptr,
                          nullptr) != SQLITE_OK) {
    _exit(5);
  }
  TellParent("h");
  if (what == u("moving")) {
    // The work moves on (as a start's window is told of its steps) until the parent's word, and
    // then for the time given.
    while (!ParentSaidOrEnded()) {
      StartMoves();
      QThread::msleep(100);
    }
    // Any other word ends it as the others end.
    if (HearFromParent(1) == QByteArray("m")) {
      QElapsedTimer more;
      more.start();
      while (more.elapsed() < args.value(1).toInt()) {
        StartMoves();
        QThread::msleep(100);
      }
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      db = nullptr;
      starting.reset();
      TellParent("d");
      HearFromParent(1);
    }
  } else {
    HearFromParent(1);
  }
  if (db) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  starting.reset();
  if (start) LeaveSeats();
  _exit(0);
});

struct SaveOutcome {
  QString raised, shown, state, code, name;
};

SaveOutcome saveOutcome(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return {u("<no outcome>")};
  const QStringList l = QString::fromUtf8(in.readAll()).split(QChar(0x1e));
  return {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
}

class SeatRefusalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = std::make_unique<WorkFolder>();
    const TDm1::StartCheck first = TDm1::PrepareDatabases();
    ASSERT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
  }
  void TearDown() override {
    LeaveSeats();
    work_.reset();
  }
  // The clerk's save (kClerkSaving's args but the first) once its list is open and `beside` is
  // at work (kBeside's args; empty: nothing beside it): its outcome, 'c' or 'f' (outcome()
  // tells the rest). The one beside ends after the save.
  // A start moving on (kBeside "moving") is told, once the clerk's save has begun, to go on for
  // `movingMs` and then end.
  QByteArray saveBeside(const QString& beside, const QStringList& clerkArgs = {}, int movingMs = 0) {
    QFile::remove(outcomeFile());
    Child clerk(kClerkSaving, QStringList{outcomeFile()} + clerkArgs);
    if (clerk.Hear(1, "that its list is open") != QByteArray("r")) return "?";
    std::unique_ptr<Child> other;
    if (!beside.isEmpty()) {
      other = std::make_unique<Child>(kBeside, QStringList{beside, QString::number(movingMs)});
      if (other->Hear(1, "that it holds the file") != QByteArray("h")) return "?";
    }
    clerk.Say("g");
    if (clerk.Hear(1, "that its save begins") != QByteArray("p")) return "?";
    if (beside == u("moving")) {
      other->Say("m");
      if (other->Hear(1, "that its start ended", 60000 + movingMs) != QByteArray("d")) return "?";
    }
    const QByteArray outcome = clerk.Hear(1, "the outcome of its save", 60000);
    EXPECT_EQ(clerk.Wait("its end"), 0);
    if (other) {
      other->Say("e");
      EXPECT_EQ(other->Wait("its end"), 0);
    }
    return outcome;
  }
  // Outside the data folder: a full disk there takes no outcome.
  QString outcomeFile() const { return outcomes_.filePath(u("save-outcome")); }
  SaveOutcome outcome() const { return saveOutcome(outcomeFile()); }
  std::unique_ptr<WorkFolder> work_;
  QTemporaryDir outcomes_;
};

// What a message the clerk reads may not hold: SQLite's (or any) English words side by side.
const QRegularExpression kEnglish(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));

void expectRefusedInChinese(const SaveOutcome& o, const QString& expected) {
  EXPECT_EQ(o.raised, expected);
  EXPECT_EQ(o.shown, expected);
  EXPECT_FALSE(o.shown.contains(kEnglish)) << o.shown.toStdString();
  // The window keeps the new record as typed, to be saved again.
  EXPECT_EQ(o.state, u("insert"));
  EXPECT_EQ(o.code, u("K-另一台"));
  EXPECT_EQ(o.name, u("存盘的客户"));
}

}  // namespace

// The database refuses the clerk's save for what another seat or program did to the file: the
// data layer raises SQLite's refusal as one routine puts it in Chinese, for every path that saves,
// pays, deletes or posts, and the clerk reads that; nothing is written.
TEST_F(SeatRefusalsTest, ASaveTheDatabaseRefusesForAnotherSeatOrProgramIsToldInChinese) {
  const QString mainFile = work_->file(u("kelo.db"));
  struct Case {
    const char* what;
    const char* beside;
    const char* told;
  };
  const Case cases[] = {
      {"another seat holds the write lock", "write", "数据库正被其他工作站使用，请稍后再试"},
      {"another program damaged the customers' table", "damage", "数据库文件已损坏"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(saveBeside(u(c.beside)), QByteArray("f"));
    expectRefusedInChinese(outcome(), u(c.told));
    if (u(c.beside) != u("damage"))
      EXPECT_EQ(ValuesInFile(mainFile, u("select count(*) from 客户资料 where 客户代码='K-另一台'")), u("0"));
  }
}

// The disk of the data folder fills up (another program wrote a file as large as the room left):
// the save is refused, told in Chinese, and the file holds nothing of it.
TEST_F(SeatRefusalsTest, ASaveOnAFullDiskIsToldInChinese) {
  SmallDiskOver disk(work_->path());
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  ASSERT_TRUE(disk.LeaveFree(64 * 1024));
  {
    QFile filler(work_->file(u("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  EXPECT_EQ(saveBeside(QString()), QByteArray("f"));
  expectRefusedInChinese(outcome(), u("磁盘已满，数据未能保存"));
  QFile::remove(work_->file(u("filler")));
  EXPECT_EQ(ValuesInFile(work_->file(u("kelo.db")), u("select count(*) from 客户资料 where 客户代码='K-另一台'")), u("0"));
}

// A start at another seat whose work stopped moving on (hung, or stuck on a tool holding a file)
// holds the main database. A save waits beside a start however long the start takes, but not
// beside one that stopped: once the start's work has not moved on for the bound of a wait beside
// a start (shortened here for the test), the wait counts again and is refused in its time, told
// that another seat's start stopped and to try again; nothing is written and the typed record
// stays.
TEST_F(SeatRefusalsTest, ASaveBesideAStartThatStoppedMovingOnIsRefused) {
  const int bound = 2000;
  EXPECT_EQ(saveBeside(u("start"), {u("alone"), QString::number(bound)}), QByteArray("f"));
  const SaveOutcome o = outcome();
  EXPECT_EQ(o.raised, SqliteBesideStartText(true));
  EXPECT_EQ(o.shown, o.raised);
  EXPECT_EQ(o.state, u("insert"));
  EXPECT_EQ(o.code, u("K-另一台"));
  EXPECT_EQ(o.name, u("存盘的客户"));
  EXPECT_EQ(ValuesInFile(work_->file(u("kelo.db")), u("select count(*) from 客户资料 where 客户代码='K-另一台'")), u("0"));
}

// A start at another seat longer than the bound of a wait beside a start (a much larger office),
// its work moving on all the while: the clerk's save waits for it past that bound, whether saved
// alone or in a transaction, and goes in once the start is over.
TEST_F(SeatRefusalsTest, ASaveBesideAStartMovingOnWaitsPastTheBoundUntilItEnds) {
  const int bound = 1500;
  for (const QString& how : {u("alone"), u("in a transaction")}) {
    SCOPED_TRACE(how.toStdString());
    ASSERT_EQ(saveBeside(u("moving"), {how, QString::number(bound)}, 3 * bound), QByteArray("c")) << outcome().raised.toStdString();
    EXPECT_EQ(outcome().raised, QString());
    EXPECT_EQ(ValuesInFile(work_->file(u("kelo.db")), u("select count(*) from 客户资料 where 客户代码='K-另一台'")), u("1"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(work_->file(u("kelo.db")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "delete from 客户资料 where 客户代码='K-另一台'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
}

// 数据备份 and 数据恢复 beside another seat's start are told as every refusal beside a start is:
// the restore at once (it needs the files to itself), the backup once it gave its wait up beside a
// start that stopped; beside a start moving on the backup waits, its window saying so, and is made
// once the start is over. Beside a stopped start the bound is short, to be given up within the
// case; beside one moving on it is far longer than any pause a loaded machine gives the other
// seat's beat (which moves every 100 ms), so that only a start that stopped is taken for one.
TEST_F(SeatRefusalsTest, BackupAndRestoreBesideAStartAreToldAsAStart) {
  const int stoppedBound = 1500, movingBound = 60000, movingMs = 4500;
  struct Back {
    ~Back() { SetSqliteBesideStartMostMs(kSqliteBesideStartMostMs); }
  } back;
  TDm1 dataModule;
  const QString backup = outcomes_.filePath(u("backup.db"));
  ASSERT_TRUE(BackupMainDatabase(backup, nullptr));
  struct Case {
    const char* beside;
    bool restore;
    QString told;  // empty: done
  };
  const Case cases[] = {
      {"moving", true, SqliteBesideStartText(false)},
      {"start", true, SqliteBesideStartText(false)},
      {"start", false, u("复制数据库时出错：") + SqliteBesideStartText(true)},
      {"moving", false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.beside) + (c.restore ? " restore" : " backup"));
    SetSqliteBesideStartMostMs(u(c.beside) == u("moving") ? movingBound : stoppedBound);
    Child other(kBeside, {u(c.beside), QString::number(movingMs)});
    ASSERT_EQ(other.Hear(1, "that it holds the file"), QByteArray("h"));
    QString error;
    bool done = false;
    QStringList stages;
    if (c.restore) {
      done = RestoreMainDatabase(backup, nullptr, &error);
    } else {
      QFile::remove(work_->file(u("copy.db")));
      done = BackupMainDatabase(work_->file(u("copy.db")), &error, [&](const QString& stage, qint64, qint64) {
        if (stages.isEmpty() || stages.last() != stage) {
          stages << stage;
          // The window says the backup waits; the start then goes on for a while and ends.
          if (stage.contains(u("正在等它完成")) && u(c.beside) == u("moving")) other.Say("m");
        }
        return true;
      });
    }
    EXPECT_EQ(done, c.told.isEmpty()) << error.toStdString();
    EXPECT_EQ(error, c.told);
    if (u(c.beside) == u("moving") && !c.restore) {
      EXPECT_EQ(other.Hear(1, "that its start ended"), QByteArray("d"));
      EXPECT_TRUE(stages.value(0).contains(u("正在等它完成"))) << stages.join(u("|")).toStdString();
      EXPECT_EQ(ValuesInFile(work_->file(u("copy.db")), u("select count(*) from 客户资料")), ValuesInFile(work_->file(u("kelo.db")), u("select count(*) from 客户资料")));
    }
    other.Say("e");
    EXPECT_EQ(other.Wait("its end"), 0);
  }
}
