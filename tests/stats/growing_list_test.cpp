// The bill-row lists over a long period write their lines a few houses at a time while the list
// reads them: the window shows its first page before every line is written, the lines come in
// the list's order (rows without a house code first, then by house code with letter case
// aside, start date and the order written), and whatever else reads the scratch table, or a
// list let go early, still finds every line.
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>

#include <functional>
#include <vector>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhFilter.h"
#include "platform/data/sqlitebackend.h"
#include "shell/recordwindow.h"
#include "stats/paymentstats.h"
#include "tests/support/modal_watchdog.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/seats.h"
#include "tests/support/sqlite_watch.h"

namespace {

struct ListCase {
  const char* name;
  std::function<std::unique_ptr<TStatisticsWindow>()> open;
  const char* status;  // the rows it lists
  const char *year, *month, *item, *amount;
};

class GrowingListTest : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    savedFirstRows_ = TDataSet::FirstRows;
    // A page of three rows: the fixture's lines are many pages.
    TDataSet::FirstRows = 3;
    building("01", "一栋");
    item("物管费");
    item("水费");
    exec("insert into 小区资料 (小区代码, 小区名称) values ('0002', '二区')");
    const char* codes[] = {"H-09", "a-01", "H-03", "B-12", "b-05", "C-07", "D-02", "E-11", "F-04", "G-08", "Z-10", "M-06"};
    Dm1->ADO_system->BeginTrans();
    int n = 0;
    for (const char* code : codes) {
      house(code, "一栋", "业主");
      for (int y = 2007; y <= 2008; ++y)
        for (int m = 1; m <= 12; m += 5) bill(code, "一栋", (n + m) % 2 ? "物管费" : "水费", y, m, "10.25", (n + m) % 3 ? "现金" : "未缴费");
      ++n;
    }
    // Another estate's house of a code in the other case, written in between; rows without a
    // house code; a row of a code no house holds.
    exec("insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 房屋代码, 缴费状态) values "
         "('0002', '物管费', 7, '2008-02-01 00:00:00', '2008', '2', '一栋', 'A-01', '现金'), "
         "('0002', '物管费', 8, '2007-03-01 00:00:00', '2007', '3', '一栋', 'A-01', '未缴费'), "
         "(null, '水费', 3, '2008-04-01 00:00:00', '2008', '4', '一栋', null, '未缴费'), "
         "(null, '水费', 4, '2007-04-01 00:00:00', '2007', '4', '一栋', null, '现金'), "
         "('0001', '水费', 5, '2008-05-01 00:00:00', '2008', '5', '一栋', 'Q-99', '现金')");
    Dm1->ADO_system->CommitTrans();
  }
  void TearDown() override {
    TDataSet::FirstRows = savedFirstRows_;
    StatsTest::TearDown();
  }

  // Lines of 通用 counted by a statement of its own on the connection's handle (asking no list
  // for its rest).
  static int linesWritten() {
    auto* db = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select count(*) from 通用", -1, &st, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }

  // The list's lines as the dataset reads them: house code, year, month, item, amount.
  static QStringList listed(const char* year, const char* month, const char* itemField, const char* amount) {
    TADOQuery* q = Dm1->q_tongyong;
    QStringList lines;
    for (q->First(); !q->Eof(); q->Next())
      lines << QStringList{q->FieldByName(u8("texta"))->AsString(), q->FieldByName(u8(year))->AsString(),
                           q->FieldByName(u8(month))->AsString(), q->FieldByName(u8(itemField))->AsString(),
                           q->FieldByName(u8(amount))->AsMoney().toString()}
                   .join(u8("|"));
    return lines;
  }

  // A line of a reading of house code, year, month, item and amount, as `listed` gives it.
  static QString lineOf(TDataSet& q) {
    return QStringList{q.Fields()[0]->AsString(), q.Fields()[1]->AsString(), q.Fields()[2]->AsString(),
                       q.Fields()[3]->AsString(), q.Fields()[4]->AsMoney().toString()}
        .join(u8("|"));
  }

  // The same from the bill table, in the list's order: the rows starting from `first` to the
  // first day of the month `last` (by default the period the tests list, 2007 to 2008).
  QStringList expected(const QString& status, const char* first = "2007-01-01", const char* last = "2008-12-01") {
    return RowsIn(Dm1->ADO_system,
                  u8("select coalesce(房屋代码,'') as c, 年度, 月份, 收费名称, 收费金额 from 收费明细表 where 开始日期 between "
                     "'%1' and '%2 23:59:59'")
                          .arg(u8(first), u8(last)) +
                      status + u8(" order by 房屋代码 collate nocase, 开始日期, rowid"),
                  lineOf);
  }

  // The three lists of bill rows: the window, the rows each lists and the fields it shows them in.
  std::vector<ListCase> lists() {
    return {
        {"full status", [this]() -> std::unique_ptr<TStatisticsWindow> { return open<TForm_statistics_quankuang>(); }, "",
         "textf", "textg", "textc", "moneya"},
        {"paid", [this]() -> std::unique_ptr<TStatisticsWindow> { return open<TForm_statistics_yijiao>(); },
         " and 缴费状态<>'未缴费'", "texte", "textf", "textd", "moneyb"},
        {"unpaid", [this]() -> std::unique_ptr<TStatisticsWindow> { return open<TForm_statistics_weijiao>(); },
         " and 缴费状态='未缴费'", "texte", "textf", "textd", "moneyb"},
    };
  }

  // Runs list `c` over 2007 to 2008 with the filters `setFilters` gives its window: no message,
  // and its lines are `want`.
  void expectListedOverTwoYears(const ListCase& c, const QStringList& want,
                                const std::function<void(TStatisticsWindow*)>& setFilters) {
    ScriptedUi ui;
    auto w = c.open();
    period(w.get(), 2007, 1, 2008, 12);
    setFilters(w.get());
    w->SpeedButton1->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    ASSERT_TRUE(Dm1->q_tongyong->Active());
    EXPECT_EQ(listed(c.year, c.month, c.item, c.amount), want);
    w.reset();
    CloseStatisticsList();
  }

  int savedFirstRows_ = 0;
  // The program (a child on the fixture's folder) writing the whole list of two years: it dies
  // once the list is being written (exit code 3 when it was not).
  static inline const ChildWork kKilledWhileWritingAList{"killed while writing a list", [](const QStringList&) {
    TDataSet::FirstRows = 3;
    LogIn(u8("管理员甲"));
    Dm1 = new TDm1();
    Dm1->ADO_system->Open();
    Dm1->db_local->Open();
    auto w = std::make_unique<TForm_statistics_quankuang>();
    w->FillFilterLists();
    EmptyScratchForOpening();
    period(w.get(), 2007, 1, 2008, 12);
    w->SpeedButton1->click();
    if (!Dm1->q_tongyong->StillWritten() || linesWritten() <= 0) ::_exit(3);
    ::kill(::getpid(), SIGKILL);
  }};
};

TEST_F(GrowingListTest, FirstPageBeforeEveryLineThenEveryLineInTheListsOrder) {
  // What reads the list or its table once the window shows its first page, and the lines it
  // finds in the table (-1: none asked).
  const struct {
    const char* name;
    std::function<int()> then;
  } readers[] = {
      {"the list read to its end", [] { return -1; }},
      {"the table read by another statement", [this] { return scratchCount(); }},
      {"the list closed at once",
       [] {
         Dm1->q_tongyong->Close();
         return linesWritten();
       }},
  };
  for (const ListCase& c : lists())
    for (const auto& reader : readers) {
      SCOPED_TRACE(std::string(c.name) + ", " + reader.name);
      const QStringList want = expected(u8(c.status));
      ASSERT_GT(want.size(), 3 * TDataSet::FirstRows);
      auto w = c.open();
      period(w.get(), 2007, 1, 2008, 12);
      w->SpeedButton1->click();
      // The first page is shown while lines are still to be written.
      ASSERT_TRUE(Dm1->q_tongyong->Active());
      EXPECT_FALSE(Dm1->q_tongyong->AllRead());
      EXPECT_LT(linesWritten(), want.size());
      const int seen = reader.then();
      if (seen >= 0) EXPECT_EQ(seen, want.size());
      if (!Dm1->q_tongyong->Active()) {
        Dm1->q_tongyong->SQL.Clear();
        Dm1->q_tongyong->SQL.Add(u8("select * from 通用 order by rowid"));
        Dm1->q_tongyong->Open();
      }
      EXPECT_EQ(listed(c.year, c.month, c.item, c.amount), want);
      EXPECT_EQ(linesWritten(), want.size());
    }
}

}  // namespace

namespace {

// Keys the program does not write itself (a crafted or imported file): empty house codes beside
// missing ones, codes that are prefixes of others or differ in letter case or a trailing space,
// rows on the period's first and last day and just outside it. The lines written a few houses at
// a time are those of the list's one reading of the bill table, in its order.
TEST_F(GrowingListTest, KeysTheProgramDoesNotWriteComeInTheListsOrder) {
  Dm1->ADO_system->BeginTrans();
  WriteAsAnotherTool(db(), QString::fromUtf8("insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 房屋代码, 缴费状态) values "
       "('0001', '水费', 1, '2008-06-01 00:00:00', '2008', '6', '一栋', '', '现金'), "
       "(null, '水费', 2, '2007-06-01 00:00:00', '2007', '6', '一栋', '', '未缴费'), "
       "('0001', '水费', 3, '2007-01-01 00:00:00', '2007', '1', '一栋', 'H-0', '现金'), "
       "('0001', '水费', 4, '2008-12-01 00:00:00', '2008', '12', '一栋', 'h-030', '现金'), "
       "('0001', '物管费', 5, '2008-12-01 00:00:00', '2008', '12', '一栋', 'H-03 ', '未缴费'), "
       "('0001', '物管费', 6, '2006-12-01 00:00:00', '2006', '12', '一栋', 'H-03', '现金'), "
       "('0001', '物管费', 7, '2009-01-01 00:00:00', '2009', '1', '一栋', 'H-03', '现金'), "
       "('0002', '物管费', 8, '2007-02-01 00:00:00', '2007', '2', '一栋', 'h-09', '现金'), "
       "('0001', '电费', 9, '2007-02-01 00:00:00', '2007', '2', '一栋', 'H-09', '未缴费')"));
  Dm1->ADO_system->CommitTrans();
  const QStringList want = expected(QString());
  ASSERT_GT(want.size(), 3 * TDataSet::FirstRows);
  auto w = open<TForm_statistics_quankuang>();
  period(w.get(), 2007, 1, 2008, 12);
  w->SpeedButton1->click();
  ASSERT_TRUE(Dm1->q_tongyong->Active());
  EXPECT_FALSE(Dm1->q_tongyong->AllRead());
  EXPECT_EQ(listed("textf", "textg", "textc", "moneya"), want);
  EXPECT_EQ(linesWritten(), want.size());
}

// The parts of lines written after the first page (by their statements, whether straight into
// the scratch table or through the parts' table in memory) while `letGo` runs; only those of a
// list whose statements hold `of` when given.
int PartsWrittenWhile(const std::function<void()>& letGo, const char* of = nullptr) {
  struct Count {
    int parts = 0;
    QString of;
  } count{0, of ? u8(of) : QString()};
  auto* db = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  {
    const SqliteStatementWatch watch(db, [&count](sqlite3_stmt*, const char* sql) {
      const QString text = QString::fromUtf8(sql);
      if (text.startsWith(u8("insert into ")) && text.contains(u8("b.房屋代码 >=")) && (count.of.isEmpty() || text.contains(count.of)))
        ++count.parts;
    });
    letGo();
  }
  return count.parts;
}

// The window closed before its list's lines are all written: the parts left are not written
// (on a large office, seconds of writing lines nobody reads before the main window answers);
// the next window empties the table.
TEST_F(GrowingListTest, AListWhoseWindowClosesWritesNoMoreOfItsLines) {
  auto w = open<TForm_statistics_quankuang>();
  period(w.get(), 2007, 1, 2008, 12);
  w->SpeedButton1->click();
  ASSERT_FALSE(Dm1->q_tongyong->AllRead());
  w.reset();
  EXPECT_EQ(PartsWrittenWhile([] { CloseStatisticsList(); }), 0);
  EXPECT_FALSE(Dm1->q_tongyong->Active());
}

// Another run while the list's lines are still being written (the clerk chose another period):
// the list it replaces writes no more of its lines (seconds on a large office), and neither the
// table nor the list ever holds part of them: a run that ends lists its own period; one stopped
// (in the middle of its first page) or failed holds none of the earlier lines, which would show
// as if they were the earlier result (at most lines of its own period written before the stop).
// Each of the three lists.
TEST_F(GrowingListTest, AnotherRunWritesNoMoreOfTheListItReplaces) {
  // A house of many bills in the new period: the run's statement takes long enough to be stopped.
  house("0-01", "一栋", "业主");
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
       "insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 房屋代码, 缴费状态) "
       "select '0001', '杂费' || i, 1, '2008-02-01 00:00:00', '2008', '2', '一栋', '0-01', "
       "case when i % 2 then '现金' else '未缴费' end from n");
  auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  int stops = 0;
  const struct {
    const char* name;
    std::function<void()> arrange;  // before the new run
    std::function<void()> undo;
    bool ends;     // the new run lists its whole period
    bool stopped;  // by the clerk
    bool told;     // the clerk is told of the failure
  } endings[] = {
      {"the run ends", [] {}, [] {}, true, false, false},
      {"the run is stopped",
       [&stops] {
         TStatisticsProgress::OnTick = [&stops](TStatisticsProgress& p) {
           ++stops;
           p.Stop();
         };
       },
       [] { TStatisticsProgress::OnTick = nullptr; }, false, true, false},
      {"the run fails",
       [local] {
         sqlite3_exec(local, "create temp trigger line_refused before insert on 通用 "
                             "begin select raise(abort, 'database or disk is full'); end",
                      nullptr, nullptr, nullptr);
       },
       [local] { sqlite3_exec(local, "drop trigger line_refused", nullptr, nullptr, nullptr); }, false, false, true},
  };
  for (const ListCase& c : lists())
    for (const auto& ending : endings) {
      SCOPED_TRACE(std::string(c.name) + ", " + ending.name);
      ScriptedUi ui;
      auto w = c.open();
      period(w.get(), 2007, 1, 2008, 12);
      w->SpeedButton1->click();
      ASSERT_TRUE(Dm1->q_tongyong->StillWritten());
      ASSERT_GT(linesWritten(), 0);
      // A month: its lines written in one statement within the run's transaction.
      period(w.get(), 2008, 2, 2008, 2);
      stops = 0;
      ending.arrange();
      const int parts = PartsWrittenWhile([&] { w->SpeedButton1->click(); }, "2007-");
      ending.undo();
      EXPECT_EQ(parts, 0) << "the list replaced was written on";
      if (ending.stopped) ASSERT_GT(stops, 0) << "the run was not stopped";
      const QStringList own = expected(u8(c.status), "2008-02-01", "2008-02-01");
      // What the list shows (nothing when closed) and what the table holds, in the list's fields.
      const QStringList shown =
          Dm1->q_tongyong->Active() ? listed(c.year, c.month, c.item, c.amount) : QStringList();
      const QStringList held = RowsIn(Dm1->db_local, u8("select texta, %1, %2, %3, %4 from 通用 order by rowid").arg(
                                                         u8(c.year), u8(c.month), u8(c.item), u8(c.amount)),
                                      lineOf);
      if (ending.ends) {
        EXPECT_EQ(shown, own);
        EXPECT_EQ(held, own);
      } else {
        for (const QString& line : shown + held) EXPECT_TRUE(own.contains(line)) << "an earlier line: " << line.toStdString();
      }
      EXPECT_EQ(ui.messages().size(), ending.told ? 1 : 0);
      w.reset();
      CloseStatisticsList();
    }
}

// Another run whose dropping of the earlier list's lines fails (the local file locked a moment):
// the run is refused with its message, and the earlier list's lines written so far still leave
// the table before the next run. That run stopped by the clerk shows none of them as if they
// were the earlier result, nor does the table keep them.
TEST_F(GrowingListTest, LinesOfADropThatFailedLeaveAtTheNextRun) {
  house("0-01", "一栋", "业主");
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
       "insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 房屋代码, 缴费状态) "
       "select '0001', '杂费' || i, 1, '2008-02-01 00:00:00', '2008', '2', '一栋', '0-01', '现金' from n");
  auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  ScriptedUi ui;
  auto w = open<TForm_statistics_quankuang>();
  period(w.get(), 2007, 1, 2008, 12);
  w->SpeedButton1->click();
  ASSERT_TRUE(Dm1->q_tongyong->StillWritten());
  ASSERT_GT(linesWritten(), 0);
  period(w.get(), 2008, 2, 2008, 2);
  ASSERT_EQ(sqlite3_exec(local,
                         "create temp trigger drop_refused before delete on 通用 "
                         "begin select raise(abort, 'database is locked'); end",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  w->SpeedButton1->click();
  sqlite3_exec(local, "drop trigger drop_refused", nullptr, nullptr, nullptr);
  EXPECT_EQ(ui.messages().size(), 1) << "the failure was shown nowhere";
  int stops = 0;
  TStatisticsProgress::OnTick = [&stops](TStatisticsProgress& p) {
    ++stops;
    p.Stop();
  };
  w->SpeedButton1->click();
  TStatisticsProgress::OnTick = nullptr;
  ASSERT_GT(stops, 0) << "the run was not stopped";
  const QStringList own = expected(QString(), "2008-02-01", "2008-02-01");
  const QStringList shown = Dm1->q_tongyong->Active() ? listed("textf", "textg", "textc", "moneya") : QStringList();
  const QStringList held =
      RowsIn(Dm1->db_local, u8("select texta, textf, textg, textc, moneya from 通用 order by rowid"), lineOf);
  for (const QString& line : shown + held) EXPECT_TRUE(own.contains(line)) << "an earlier line: " << line.toStdString();
  w.reset();
  CloseStatisticsList();
}

// The lines of a list whose writing stopped before its end (its drop by another run refused,
// the local file locked or full; a part of it refused before or while the clerk reads it)
// stay in the table until a run empties it. Whatever reads the list's table again afterwards
// shows none of them as if they were a list: a title click, 打印, 导出, the grid's filter, the
// grid's last record (Ctrl+End), another run stopped by the clerk. Where the clerk asked for
// the list (its order, a print, an export) he is told in Chinese that it cannot be given. A
// run that ends then lists its own period, and the table holds it alone.
TEST_F(GrowingListTest, NoReadingShowsTheLinesOfAListNotWrittenWhole) {
  house("0-01", "一栋", "业主");
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
       "insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 房屋代码, 缴费状态) "
       "select '0001', '杂费' || i, 1, '2008-02-01 00:00:00', '2008', '2', '一栋', '0-01', '现金' from n");
  auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  const auto refuse = [local](const char* on, const char* why) {
    const QByteArray sql = QStringLiteral("create temp trigger refused before %1 on 通用 begin select raise(abort, '%2'); end")
                               .arg(QString::fromLatin1(on), QString::fromLatin1(why))
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(local, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  };
  const auto allow = [local] { sqlite3_exec(local, "drop trigger if exists refused", nullptr, nullptr, nullptr); };
  const struct {
    const char* name;
    // The failure, the list of 2007-2008 still being written and the window set to February
    // 2008; `during` leaves the refusal in place for the command (undone after it).
    std::function<void(TStatisticsWindow*)> fail;
    bool during;
  } failures[] = {
      {"another run's drop refused, locked",
       [&](TStatisticsWindow* w) {
         refuse("delete", "database is locked");
         w->SpeedButton1->click();
         allow();
       },
       false},
      {"another run's drop refused, disk full",
       [&](TStatisticsWindow* w) {
         refuse("delete", "database or disk is full");
         w->SpeedButton1->click();
         allow();
       },
       false},
      {"a part refused as the clerk reads on, disk full",
       [&](TStatisticsWindow*) {
         refuse("insert", "database or disk is full");
         Guard([] { Dm1->q_tongyong->ReadRest(); });
         allow();
       },
       false},
      {"a part refused while the command reads, locked", [&](TStatisticsWindow*) { refuse("insert", "database is locked"); },
       true},
  };
  const QString exportFile = work_->file(u8("清单.csv"));
  int stops = 0;
  const struct {
    const char* name;
    std::function<void(TStatisticsWindow*, ScriptedUi&, QStringList& given)> run;
    bool tells;  // the clerk asked for the list itself: told when it cannot be given
  } commands[] = {
      {"a title click",
       [](TStatisticsWindow* w, ScriptedUi&, QStringList&) {
         w->DBGridEh1->Columns()->Items(0)->Title()->SetSortMarker(smUpEh);
         w->DBGridEh1->OnSortMarkingChanged(w->DBGridEh1);
       },
       true},
      {"打印",
       [](TStatisticsWindow* w, ScriptedUi&, QStringList& given) {
         // The pages take every line of the list; a print whose reading fails has no page.
         const TGridPrintPreview previous = SetGridPrintPreview([&given](TPrintDBGridEh*) {
           given = listed("textf", "textg", "textc", "moneya");
         });
         w->bitbtn_print->click();
         SetGridPrintPreview(previous);
       },
       true},
      {"导出",
       [&exportFile](TStatisticsWindow* w, ScriptedUi& ui, QStringList& given) {
         QFile::remove(exportFile);
         // The file is asked for only while the list shows lines.
         if (Dm1->q_tongyong->Active() && !Dm1->q_tongyong->IsEmpty()) ui.answerSaveFile(exportFile);
         w->bitbtn_out->click();
         if (QFile::exists(exportFile)) given << u8("a file written");
       },
       true},
      {"the grid's filter",
       [](TStatisticsWindow* w, ScriptedUi&, QStringList&) {
         for (int i = 0; i < w->DBGridEh1->Columns()->Count(); ++i)
           if (w->DBGridEh1->Columns()->Items(i)->FieldName() == u8("textf"))
             w->DBGridEh1->Columns()->Items(i)->STFilter()->AssignFilterText(u8("2007"));
         Guard([w] { w->DBGridEh1->ApplyFilter(); });
       },
       false},
      {"the last record",
       [](TStatisticsWindow* w, ScriptedUi&, QStringList&) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
         QCoreApplication::sendEvent(w->DBGridEh1, &key);
       },
       false},
      {"another run stopped",
       [&stops](TStatisticsWindow* w, ScriptedUi&, QStringList&) {
         TStatisticsProgress::OnTick = [&stops](TStatisticsProgress& p) {
           ++stops;
           p.Stop();
         };
         w->SpeedButton1->click();
         TStatisticsProgress::OnTick = nullptr;
       },
       false},
  };
  const QStringList own = expected(QString(), "2008-02-01", "2008-02-01");
  const auto sorted = [](QStringList lines) {
    lines.sort();
    return lines;
  };
  for (const auto& failure : failures)
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(failure.name) + ", " + command.name);
      ScriptedUi ui;
      auto w = open<TForm_statistics_quankuang>();
      period(w.get(), 2007, 1, 2008, 12);
      w->SpeedButton1->click();
      ASSERT_TRUE(Dm1->q_tongyong->StillWritten());
      ASSERT_GT(linesWritten(), 0);
      period(w.get(), 2008, 2, 2008, 2);
      failure.fail(w.get());
      if (!failure.during) ASSERT_EQ(ui.messages().size(), 1) << "the failure was shown nowhere";
      const int before = ui.messages().size();
      QStringList given;
      stops = 0;
      command.run(w.get(), ui, given);
      allow();
      // What the grid shows, and what the command gave (the lines printed, a file exported).
      TDataSet* grid = w->DBGridEh1->DataSet();
      const QStringList shown = grid && grid->Active() ? listed("textf", "textg", "textc", "moneya") : QStringList();
      for (const QString& line : shown + given) EXPECT_TRUE(own.contains(line)) << "shown or given: " << line.toStdString();
      // Every message is the program's own, in Chinese; where the clerk asked for the list,
      // he is told it cannot be given.
      for (const auto& message : ui.messages())
        EXPECT_TRUE(message.text.contains(QRegularExpression(u8("[\\x{4e00}-\\x{9fff}]")))) << message.text.toStdString();
      if (command.tells && given.isEmpty() && shown.isEmpty()) {
        EXPECT_GT(ui.messages().size(), before) << "the clerk was not told";
        if (ui.messages().size() > before)
          EXPECT_TRUE(ui.lastMessage().text.contains(ListNotWholeMessage())) << ui.lastMessage().text.toStdString();
      }
      // The table: what a reading through the program finds, whatever SQLite still holds.
      QStringList read;
      Guard([&] {
        read = RowsIn(Dm1->db_local, u8("select texta, textf, textg, textc, moneya from 通用 order by rowid"), lineOf);
      });
      for (const QString& line : read) EXPECT_TRUE(own.contains(line)) << "read from the table: " << line.toStdString();
      // A run that ends lists its period, the table holding it alone.
      // The filter given up (it stays with the shared list otherwise).
      w->DBGridEh1->ClearAllFilters();
      Dm1->q_tongyong->SetFiltered(false);
      Dm1->q_tongyong->SetFilter(QString());
      w->SpeedButton1->click();
      EXPECT_EQ(sorted(listed("textf", "textg", "textc", "moneya")), sorted(own));
      EXPECT_EQ(sorted(RowsIn(Dm1->db_local, u8("select texta, textf, textg, textc, moneya from 通用"), lineOf)), sorted(own));
      w.reset();
      CloseStatisticsList();
    }
}

// The program killed while a list's lines are being written, then started again on the folder:
// none of the half list is there to show, neither in the new list nor in any file of the folder
// (the list's tables are each program's own and go with it).
TEST_F(GrowingListTest, AListKilledWhileWrittenIsNowhereAfterTheNextStart) {
  // The lines of the list in the period's order, as the killed program would have shown them.
  const QStringList whole = expected(QString());
  // The program's databases closed before the child takes the folder, opened anew after.
  delete Dm1;
  Dm1 = nullptr;
  const int code = runChild(kKilledWhileWritingAList, {}, -1);
  ASSERT_EQ(code, -1) << "the program was not killed while its list was written (" << code << ")";
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  Dm1->db_local->Open();
  ScriptedUi ui;
  auto w = open<TForm_statistics_quankuang>();
  EXPECT_EQ(linesWritten(), 0);
  EXPECT_TRUE(listed("textf", "textg", "textc", "moneya").isEmpty());
  w->DBGridEh1->Columns()->Items(0)->Title()->SetSortMarker(smUpEh);
  w->DBGridEh1->OnSortMarkingChanged(w->DBGridEh1);
  EXPECT_TRUE(!Dm1->q_tongyong->Active() || listed("textf", "textg", "textc", "moneya").isEmpty());
  // No table of any database in the folder holds a line of the list.
  QDirIterator files(QDir::currentPath(), QDir::Files, QDirIterator::Subdirectories);
  int databases = 0;
  while (files.hasNext()) {
    const QString file = files.next();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      continue;
    }
    ++databases;
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type='table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables) {
      const QByteArray sql = (u8("select count(*) from \"") + table + u8("\" where textf is not null")).toUtf8();
      if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) continue;
      EXPECT_FALSE(sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0)
          << "lines of the killed list in " << table.toStdString() << " of " << file.toStdString();
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
  }
  EXPECT_GE(databases, 2) << "the folder's databases were not found";
  // The list run again is whole.
  period(w.get(), 2007, 1, 2008, 12);
  w->SpeedButton1->click();
  EXPECT_EQ(listed("textf", "textg", "textc", "moneya"), whole);
  w.reset();
  CloseStatisticsList();
}

// Another seat renames a house while the list's lines are still being written. The rename is not
// held by the list (each part holds the office only while it is written), so the parts before it
// and after it read two states: a house already listed renamed to a code still to come is listed
// twice (its bills twice in the footers), one renamed from a code still to come to one already
// listed not at all. The list says so and offers to run again, which lists every house once. A
// rename made by this seat itself (on its own connection to the office) ends the list first:
// its parts are written by the same thread.
TEST_F(GrowingListTest, AHouseRenamedBetweenPartsIsListedOnce) {
  struct Rename {
    const char* name;
    const char* from;
    const char* to;
    bool thisSeat;
  };
  const Rename renames[] = {
      {"listed house to a code still to come", "a-01", "ZZ-01", false},
      {"house still to come to a code already listed", "Z-10", "A-00", false},
      {"this seat renames a listed house", "a-01", "ZZ-01", true},
  };
  // Another seat: its own connection to the office's file, waiting little for a lock.
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  sqlite3_busy_timeout(seat, 100);
  const auto rename = [&](const char* from, const char* to) {
    const QByteArray sql = QStringLiteral("update 收费明细表 set 房屋代码='%1' where 房屋代码='%2'").arg(u8(to), u8(from)).toUtf8();
    return sqlite3_exec(seat, sql.constData(), nullptr, nullptr, nullptr);
  };
  for (const Rename& r : renames) {
    SCOPED_TRACE(r.name);
    const QStringList before = expected(QString());
    auto w = open<TForm_statistics_quankuang>();
    period(w.get(), 2007, 1, 2008, 12);
    w->SpeedButton1->click();
    ASSERT_FALSE(Dm1->q_tongyong->AllRead());
    if (r.thisSeat) {
      EXPECT_NO_THROW(Dm1->ADO_system->Execute(
          QStringLiteral("update 收费明细表 set 房屋代码='%1' where 房屋代码='%2'").arg(u8(r.to), u8(r.from))));
      EXPECT_TRUE(Dm1->q_tongyong->AllRead());
      EXPECT_EQ(listed("textf", "textg", "textc", "moneya"), before);
      w.reset();
      CloseStatisticsList();
      ASSERT_EQ(rename(r.to, r.from), SQLITE_OK);
      continue;
    }
    ScriptedUi ui;
    EXPECT_EQ(rename(r.from, r.to), SQLITE_OK) << "the rename waited for the list";
    ASSERT_FALSE(Dm1->q_tongyong->AllRead());
    const QStringList lines = listed("textf", "textg", "textc", "moneya");
    if (lines != expected(QString())) {
      // Told, and run again on the answer.
      ui.answerMessage(mrYes);
      QCoreApplication::processEvents();
      ASSERT_EQ(ui.messages().size(), 1) << lines.size() << " lines, " << before.size() << " in the office, not told";
      EXPECT_TRUE(ui.lastMessage().text.contains(u8("不是同一时刻的数据"))) << ui.lastMessage().text.toStdString();
      EXPECT_EQ(listed("textf", "textg", "textc", "moneya"), expected(QString()));
    }
    w.reset();
    CloseStatisticsList();
    ASSERT_EQ(rename(r.to, r.from), SQLITE_OK);
  }
  sqlite3_close(seat);
}

// Another seat renames a house while the list's lines are still being written, and the list is
// let go before its end: the rest of its lines is still written (a later reading of the table
// finds every line), so the table holds lines of two states of the office whichever way it is
// read next. Reordered by a title click, the list read again from the table shows those lines:
// the clerk is told, as when the list had read on; run again on the answer, it lists the office
// as it is now. A window closed meanwhile asks nothing (ScriptedUi fails on a question not
// expected).
TEST_F(GrowingListTest, AListLetGoBeforeItsEndStillTellsAChangeFoundWritingItsRest) {
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  sqlite3_busy_timeout(seat, 100);
  const auto rename = [&](const char* from, const char* to) {
    const QByteArray sql = QStringLiteral("update 收费明细表 set 房屋代码='%1' where 房屋代码='%2'").arg(u8(to), u8(from)).toUtf8();
    return sqlite3_exec(seat, sql.constData(), nullptr, nullptr, nullptr);
  };
  const struct {
    const char* name;
    std::function<void(TStatisticsWindow*)> letGo;
    bool told;
  } ways[] = {
      {"reordered by a title",
       [](TStatisticsWindow* w) {
         w->DBGridEh1->Columns()->Items(0)->Title()->SetSortMarker(smUpEh);
         w->DBGridEh1SortMarkingChanged();
       },
       true},
      {"the list closed", [](TStatisticsWindow*) { Dm1->q_tongyong->Close(); }, true},
      {"the window closed", [](TStatisticsWindow*) {}, false},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ScriptedUi ui;
    auto w = open<TForm_statistics_quankuang>();
    period(w.get(), 2007, 1, 2008, 12);
    w->SpeedButton1->click();
    ASSERT_FALSE(Dm1->q_tongyong->AllRead());
    ASSERT_EQ(rename("a-01", "ZZ-01"), SQLITE_OK) << "the rename waited for the list";
    if (way.told) {
      way.letGo(w.get());
      ui.answerMessage(mrYes);
      QCoreApplication::processEvents();
      ASSERT_EQ(ui.messages().size(), 1) << "the lines of two states were shown without a word";
      EXPECT_TRUE(ui.lastMessage().text.contains(u8("不是同一时刻的数据"))) << ui.lastMessage().text.toStdString();
      Dm1->q_tongyong->ReadRest();
      QCoreApplication::processEvents();
      QStringList lines = listed("textf", "textg", "textc", "moneya"), want = expected(QString());
      lines.sort();
      want.sort();
      EXPECT_EQ(lines, want);
    }
    w.reset();
    CloseStatisticsList();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.messages().size(), way.told ? 1 : 0);
    ASSERT_EQ(rename("ZZ-01", "a-01"), SQLITE_OK);
  }
  sqlite3_close(seat);
}

// Another seat renames a house while the list's lines are still being written, and the clerk
// prints the list before its end: the print reads the rest (the change found then) while its
// pages are drawn, running the message loop between rows. The clerk is asked whether to run
// again only after the print, not in the middle of its pages (where a yes ran the list again
// under the print drawing it).
TEST_F(GrowingListTest, AChangeFoundWhilePrintingIsAskedAfterThePrint) {
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  sqlite3_busy_timeout(seat, 100);
  RightFlags.set(u8("打印权"), true);
  ScriptedUi ui;
  auto w = open<TForm_statistics_quankuang>();
  period(w.get(), 2007, 1, 2008, 12);
  w->SpeedButton1->click();
  ASSERT_FALSE(Dm1->q_tongyong->AllRead());
  ASSERT_EQ(sqlite3_exec(seat, "update 收费明细表 set 房屋代码='ZZ-01' where 房屋代码='a-01'", nullptr, nullptr, nullptr), SQLITE_OK);
  ui.answerMessage(mrNo);
  int previews = 0;
  size_t askedWhilePrinting = 0;
  const TGridPrintPreview previous = SetGridPrintPreview([&](TPrintDBGridEh*) {
    ++previews;
    // The pages drawn: the list read to its end, the message loop run between rows.
    TADOQuery* q = Dm1->q_tongyong;
    for (q->First(); !q->Eof(); q->Next()) QCoreApplication::processEvents();
    askedWhilePrinting = ui.messages().size();
  });
  w->bitbtn_print->click();
  SetGridPrintPreview(previous);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(askedWhilePrinting, 0u) << "asked in the middle of the print";
  QCoreApplication::processEvents();
  EXPECT_EQ(ui.messages().size(), 1u) << "the list did not say the office changed while it was read";
  w.reset();
  CloseStatisticsList();
  ASSERT_EQ(sqlite3_exec(seat, "update 收费明细表 set 房屋代码='a-01' where 房屋代码='ZZ-01'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(seat);
}

// A part of the list fails (the local file full, a part's statement refused) while this seat
// writes to the office on its other connection, which first ends the list: the clerk's write is
// made all the same, the list's failure is shown as the list's own (the list empty rather than
// part of its lines), and no transaction of the list is left open on the local connection.
TEST_F(GrowingListTest, AListFailingWhileThisSeatWritesElsewhereLetsTheWriteThrough) {
  struct Write {
    const char* name;
    std::function<void()> run;
  };
  const Write writes[] = {
      {"a statement", [] { Dm1->ADO_system->Execute(u8("update 收费明细表 set 收费金额=11 where 房屋代码='H-09'")); }},
      {"a transaction",
       [] {
         Dm1->ADO_system->BeginTrans();
         Dm1->ADO_system->Execute(u8("update 收费明细表 set 收费金额=11 where 房屋代码='H-09'"));
         Dm1->ADO_system->CommitTrans();
       }},
  };
  auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  for (const Write& write : writes) {
    SCOPED_TRACE(write.name);
    exec("update 收费明细表 set 收费金额=10.25 where 房屋代码='H-09'");
    ScriptedUi ui;
    auto w = open<TForm_statistics_quankuang>();
    period(w.get(), 2007, 1, 2008, 12);
    w->SpeedButton1->click();
    ASSERT_FALSE(Dm1->q_tongyong->AllRead());
    // Every further line refused, as a full disk refuses it.
    ASSERT_EQ(sqlite3_exec(local,
                           "create temp trigger part_refused before insert on 通用 "
                           "begin select raise(abort, 'database or disk is full'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_NO_THROW(write.run());
    EXPECT_EQ(RowsIn(Dm1->ADO_system, u8("select count(*) from 收费明细表 where 房屋代码='H-09' and 收费金额<>11"),
                     [](TDataSet& q) { return q.Fields()[0]->AsString(); }),
              QStringList{u8("0")});
    EXPECT_TRUE(sqlite3_get_autocommit(local)) << "the list's transaction is still open";
    EXPECT_FALSE(Dm1->q_tongyong->Active() && !Dm1->q_tongyong->AllRead());
    EXPECT_FALSE(ui.messages().isEmpty()) << "the list's failure was shown nowhere";
    sqlite3_exec(local, "drop trigger part_refused", nullptr, nullptr, nullptr);
    w.reset();
    CloseStatisticsList();
  }
}

// The footers while the lines are written and once they are all in: never the total of part of
// the lines, and at the end every line's (the bill table's own sum over the period), each of the
// three lists.
TEST_F(GrowingListTest, FootersCountEveryLineOnceTheLastIsIn) {
  for (const ListCase& c : lists()) {
    SCOPED_TRACE(c.name);
    const QStringList total =
        RowsIn(Dm1->ADO_system,
               u8("select sum(收费金额) from 收费明细表 where 开始日期 between '2007-01-01' and '2008-12-01 23:59:59'") + u8(c.status),
               [](TDataSet& q) { return q.Fields()[0]->AsMoney().toString(); });
    ASSERT_EQ(total.size(), 1);
    auto w = c.open();
    period(w.get(), 2007, 1, 2008, 12);
    w->SpeedButton1->click();
    ASSERT_FALSE(Dm1->q_tongyong->AllRead());
    const QString early = footerText(w->DBGridEh1, c.amount);
    EXPECT_TRUE(early.isEmpty() || M(early) == M(total.first())) << early.toStdString();
    TestDeadline reading(10000);
    HandleEventsUntil([] { return Dm1->q_tongyong->AllRead(); }, reading);
    ASSERT_TRUE(Dm1->q_tongyong->AllRead()) << "the list did not read its rest within " << WaitLasted(reading);
    QCoreApplication::processEvents();
    EXPECT_EQ(M(footerText(w->DBGridEh1, c.amount)), M(total.first()));
  }
}

}  // namespace

namespace {

// The other seat of AnotherSeatsPaymentIsNotHeldByTheList: a second process paying the unpaid
// bills of a house on the office's file while the first reads its list, waiting for the first
// seat's reading as long as the program's writes wait (longer than any list of the fixture takes
// to end). What SQLite answered goes into "result-payer".
TEST(GrowingListSeat, PaysAHouse) {
  const QString file = EnvText("GROWING_LIST_OFFICE");
  if (file.isEmpty()) GTEST_SKIP() << "started by GrowingListTest";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  WaitForLocksAsTheLoadGoes(db, 20000);
  const QByteArray sql = u8("update 收费明细表 set 缴费状态='现金', 缴费时间='2008-12-31 10:00:00' "
                            "where 房屋代码='%1' and 缴费状态='未缴费'")
                             .arg(EnvText("GROWING_LIST_HOUSE"))
                             .toUtf8();
  const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
  const int paid = sqlite3_changes(db);
  sqlite3_close(db);
  WriteSeatResult(EnvText("GROWING_LIST_FOLDER"), u8("payer"), {QString::number(rc), QString::number(paid)});
}

// Another seat pays a house's bills while this seat's list over a long period is on its first
// page: the payment commits while the list is still unfinished (before, it waited for the list's
// end, which came only when this seat read on: the payer gave up). The list's later parts then
// read another state of the office than its first: it asks the clerk whether to run again, and
// run again it lists the office as it is now. A house already listed and one still to come; a
// list read while nobody writes asks nothing (ScriptedUi fails on a question not expected).
TEST_F(GrowingListTest, AnotherSeatsPaymentIsNotHeldByTheList) {
  const QString file =
      QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"));
  const struct {
    const char* name;
    const char* house;  // paid by the other seat; none: nobody writes
  } payments[] = {{"a house already listed", "a-01"}, {"a house still to come", "Z-10"}, {"nobody writes", nullptr}};
  for (const ListCase& c : lists())
    for (const auto& payment : payments) {
      SCOPED_TRACE(std::string(c.name) + ", " + payment.name);
      ScriptedUi ui;
      auto w = c.open();
      period(w.get(), 2007, 1, 2008, 12);
      w->SpeedButton1->click();
      ASSERT_FALSE(Dm1->q_tongyong->AllRead());
      if (payment.house) {
        QFile::remove(work_->file(u8("result-payer")));
        auto seat = StartSeat(u8("GrowingListSeat.*"), {{u8("GROWING_LIST_OFFICE"), file},
                                                         {u8("GROWING_LIST_HOUSE"), u8(payment.house)},
                                                         {u8("GROWING_LIST_FOLDER"), work_->path()}});
        const QStringList said = SeatResult(*seat, work_->path(), u8("payer"));
        ASSERT_EQ(said.value(0), u8("0")) << "the payment was held by the list (SQLite's answer " << said.value(0).toStdString()
                                          << ")";
        ASSERT_NE(said.value(1), u8("0")) << "the house had nothing unpaid";
        // Written while the list was still to be read on.
        EXPECT_FALSE(Dm1->q_tongyong->AllRead());
        ui.answerMessage(mrYes);
      }
      Dm1->q_tongyong->ReadRest();
      QCoreApplication::processEvents();
      if (payment.house) {
        ASSERT_EQ(ui.messages().size(), 1) << "the list did not say the office changed while it was read";
        EXPECT_TRUE(ui.lastMessage().text.contains(u8("不是同一时刻的数据"))) << ui.lastMessage().text.toStdString();
        EXPECT_EQ(ui.lastMessage().answer, mrYes);
      }
      EXPECT_EQ(listed(c.year, c.month, c.item, c.amount), expected(u8(c.status)));
      QCoreApplication::processEvents();
      EXPECT_LE(ui.messages().size(), payment.house ? 1 : 0);
      w.reset();
      CloseStatisticsList();
      if (payment.house)
        exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null where 缴费时间='2008-12-31 10:00:00'"));
    }
}

}  // namespace

namespace {

// The other seat of AnotherSeatsWriteIsAskedOnlyWhenTheListReadsIt: a second process running one
// statement on the office's file while the first writes its list. What SQLite answered goes
// into "result-writer".
TEST(GrowingListSeat, RunsAStatement) {
  const QString file = EnvText("GROWING_LIST_OFFICE");
  const QString sql = EnvText("GROWING_LIST_STATEMENT");
  if (file.isEmpty() || sql.isEmpty()) GTEST_SKIP() << "started by GrowingListTest";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  WaitForLocksAsTheLoadGoes(db, 20000);
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
  const int changed = sqlite3_changes(db);
  sqlite3_close(db);
  WriteSeatResult(EnvText("GROWING_LIST_FOLDER"), u8("writer"), {QString::number(rc), QString::number(changed)});
}

// Another seat writes while this seat's list over a long period still writes its lines: the
// list asks whether to run again only when the write changed a kind of data of a table its
// parts read (the bills, the houses, the estates), and names that kind; a complaint entered
// meanwhile asks nothing (ScriptedUi fails on a question not expected). Each of the three lists.
TEST_F(GrowingListTest, AnotherSeatsWriteIsAskedOnlyWhenTheListReadsIt) {
  const QString file =
      QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"));
  const struct {
    const char* name;
    const char* write;
    const char* undo;
    const char* named;  // the kind of data the question names; none: not asked
  } writes[] = {
      {"a complaint entered",
       "insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 楼宇名称, 房屋代码, 投诉内容) "
       "values ('T-1', '2008-12-31 10:00:00', '0001', '一栋', 'Z-10', '漏水')",
       "delete from 业主投诉表 where 投诉单号='T-1'", nullptr},
      {"a house still to come paid",
       "update 收费明细表 set 缴费状态='现金', 缴费时间='2008-12-31 10:00:00' where 房屋代码='Z-10' and 缴费状态='未缴费'",
       "update 收费明细表 set 缴费状态='未缴费', 缴费时间=null where 缴费时间='2008-12-31 10:00:00'", "收费数据"},
      {"a paid row of a house still to come made unpaid again",
       "update 收费明细表 set 缴费状态='未缴费', 缴费人='撤销' where 房屋代码='Z-10' and 缴费状态='现金'",
       "update 收费明细表 set 缴费状态='现金', 缴费人=null where 缴费人='撤销'", "收费数据"},
      {"an estate renamed", "update 小区资料 set 小区名称='二区东' where 小区代码='0002'",
       "update 小区资料 set 小区名称='二区' where 小区代码='0002'", "房屋、收费项目等资料"},
      {"a deposit taken",
       "insert into 押金明细表 (日期, 小区代码, 楼宇名称, 房屋代码, 操作类型, 金额, 单据号码) "
       "values ('2008-12-31 10:00:00', '0001', '一栋', 'Z-10', '收取', 100, 'Y-1')",
       "delete from 押金明细表 where 单据号码='Y-1'", nullptr},
      {"a house still to come given a telephone", "update 房屋资料 set 联系电话='555-0101' where 房屋代码='Z-10'",
       "update 房屋资料 set 联系电话=null where 房屋代码='Z-10'", "房屋、收费项目等资料"},
  };
  for (const ListCase& c : lists())
    for (const auto& write : writes) {
      SCOPED_TRACE(std::string(c.name) + ", " + write.name);
      ScriptedUi ui;
      auto w = c.open();
      period(w.get(), 2007, 1, 2008, 12);
      w->SpeedButton1->click();
      ASSERT_TRUE(Dm1->q_tongyong->StillWritten());
      QFile::remove(work_->file(u8("result-writer")));
      auto seat = StartSeat(u8("GrowingListSeat.RunsAStatement"), {{u8("GROWING_LIST_OFFICE"), file},
                                                                   {u8("GROWING_LIST_STATEMENT"), u8(write.write)},
                                                                   {u8("GROWING_LIST_FOLDER"), work_->path()}});
      const QStringList said = SeatResult(*seat, work_->path(), u8("writer"));
      ASSERT_EQ(said.value(0), u8("0")) << "the write was held by the list";
      ASSERT_NE(said.value(1), u8("0")) << "the write changed nothing";
      ASSERT_TRUE(Dm1->q_tongyong->StillWritten()) << "written after the list's last part";
      if (write.named) ui.answerMessage(mrNo);
      Dm1->q_tongyong->ReadRest();
      QCoreApplication::processEvents();
      ASSERT_EQ(ui.messages().size(), write.named ? 1 : 0);
      if (write.named) {
        const QString text = ui.lastMessage().text;
        EXPECT_TRUE(text.contains(u8("其他电脑保存了") + u8(write.named) + u8("："))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u8("是否重新统计？"))) << text.toStdString();
      }
      w.reset();
      CloseStatisticsList();
      exec(u8(write.undo));
    }
}

// Another seat writes to the bills once every line of the list is written, before the list has
// read the last of them: the lines are of one state of the office, and the list asks nothing
// (ScriptedUi fails on a question not expected). Each of the three lists.
TEST_F(GrowingListTest, AWriteAfterTheLastLineAsksNothing) {
  const QString file =
      QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"));
  for (const ListCase& c : lists()) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    const int lines = expected(u8(c.status)).size();
    auto w = c.open();
    period(w.get(), 2007, 1, 2008, 12);
    w->SpeedButton1->click();
    TADOQuery* q = Dm1->q_tongyong;
    // Read on until the last line is written, the list still short of its end.
    for (q->First(); !q->Eof() && linesWritten() < lines; q->Next()) {
    }
    ASSERT_EQ(linesWritten(), lines);
    ASSERT_TRUE(q->StillWritten()) << "the list ended with its last line";
    QFile::remove(work_->file(u8("result-writer")));
    auto seat = StartSeat(u8("GrowingListSeat.RunsAStatement"),
                          {{u8("GROWING_LIST_OFFICE"), file},
                           {u8("GROWING_LIST_STATEMENT"), u8("update 收费明细表 set 收费金额=收费金额+1 where 房屋代码='a-01'")},
                           {u8("GROWING_LIST_FOLDER"), work_->path()}});
    const QStringList said = SeatResult(*seat, work_->path(), u8("writer"));
    ASSERT_EQ(said.value(0), u8("0")) << "the write was held by the list";
    q->ReadRest();
    QCoreApplication::processEvents();
    for (const auto& message : ui.messages()) ADD_FAILURE() << "asked: " << message.text.toStdString();
    w.reset();
    CloseStatisticsList();
    exec("update 收费明细表 set 收费金额=收费金额-1 where 房屋代码='a-01'");
  }
}

}  // namespace

namespace {

// The three lists over a long period, whatever another tool left of the index of the unpaid
// rows, with keys and states the program does not write itself: a status with a blank after
// it or in other letters, a house whose unpaid rows all lie outside the period between two
// houses that have some in it, codes differing in letter case or a trailing blank, an empty code
// beside a missing one, a row without an estate. Each list's lines are those of its one reading
// of the bill table, in its order, and the clerk is asked nothing.
TEST_F(GrowingListTest, EachListIsItsOneReadingWhateverTheIndexOfUnpaidRows) {
  Dm1->ADO_system->BeginTrans();
  WriteAsAnotherTool(db(), QString::fromUtf8("insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 房屋代码, 缴费状态) values "
       "('0001', '水费', 11, '2008-03-01 00:00:00', '2008', '3', '一栋', 'C-07', '未缴费 '), "
       "('0001', '水费', 12, '2008-04-01 00:00:00', '2008', '4', '一栋', 'C-07', ' 未缴费'), "
       "('0001', '水费', 13, '2006-04-01 00:00:00', '2006', '4', '一栋', 'D-05', '未缴费'), "
       "('0001', '水费', 14, '2009-04-01 00:00:00', '2009', '4', '一栋', 'D-05', '未缴费'), "
       "('0001', '水费', 15, '2008-04-01 00:00:00', '2008', '4', '一栋', 'D-05', '现金'), "
       "('0001', '水费', 16, '2008-06-01 00:00:00', '2008', '6', '一栋', 'e-11', '未缴费'), "
       "('0001', '水费', 17, '2008-06-01 00:00:00', '2008', '6', '一栋', 'E-11 ', '未缴费'), "
       "(null, '水费', 18, '2007-07-01 00:00:00', '2007', '7', '一栋', '', '未缴费'), "
       "(null, '物管费', 19, '2007-08-01 00:00:00', '2007', '8', '一栋', 'G-08', '未缴费'), "
       "('0002', '物管费', 20, '2007-08-01 00:00:00', '2007', '8', '一栋', 'g-08', '未缴费')"));
  Dm1->ADO_system->CommitTrans();
  const struct {
    const char* name;
    const char* change;  // what another tool did to the index; none: as the program builds it
  } indexes[] = {
      {"as built", nullptr},
      {"dropped", "drop index if exists 收费明细表_未缴费"},
      {"rebuilt over every row", "drop index if exists 收费明细表_未缴费; create index 收费明细表_未缴费 on 收费明细表 (房屋代码)"},
      {"rebuilt over other rows",
       "drop index if exists 收费明细表_未缴费; "
       "create index 收费明细表_未缴费 on 收费明细表 (房屋代码, 开始日期) where 缴费状态 <> '现金'"},
  };
  for (const auto& index : indexes) {
    if (index.change)
      for (const QString& statement : u8(index.change).split(u8("; "))) exec(statement);
    for (const ListCase& c : lists()) {
      SCOPED_TRACE(std::string(index.name) + ", " + c.name);
      const QStringList want = expected(u8(c.status));
      ASSERT_GT(want.size(), 3 * TDataSet::FirstRows);
      expectListedOverTwoYears(c, want, [](TStatisticsWindow*) {});
    }
  }
}

}  // namespace

namespace {

// The window's filters over a long period, alone and together: each list's lines are those of
// its one reading of the bill table under the same conditions, in its order.
TEST_F(GrowingListTest, TheWindowsFiltersKeepEachListItsOneReading) {
  Dm1->ADO_system->BeginTrans();
  exec("update 收费明细表 set 楼宇单元='二单元' where 房屋代码 in ('B-12', 'C-07', 'Z-10') or 房屋代码 is null");
  exec("update 收费明细表 set 关联单位='东区物业' where 房屋代码 in ('a-01', 'C-07', 'G-08')");
  exec("update 收费明细表 set 楼宇名称='十一栋' where 房屋代码 in ('D-02', 'M-06')");
  Dm1->ADO_system->CommitTrans();
  const struct {
    const char *name, *house, *buildingName, *unit, *itemName, *assoc;
    const char* rows;  // the same rows of the bill table
  } filters[] = {
      {"building", "", "十一", "", "", "", " and 楼宇名称 like '%十一%'"},
      {"unit", "", "", "二单元", "", "", " and 楼宇单元='二单元'"},
      {"item", "", "", "", "水费", "", " and 收费名称='水费'"},
      {"associated unit", "", "", "", "", "物业", " and 关联单位 like '%物业%'"},
      {"house", "H-09", "", "", "", "", " and 房屋代码='H-09'"},
      {"unit, item and associated unit", "", "", "二单元", "物管费", "物业",
       " and 楼宇单元='二单元' and 收费名称='物管费' and 关联单位 like '%物业%'"},
  };
  for (const auto& f : filters)
    for (const ListCase& c : lists()) {
      SCOPED_TRACE(std::string(f.name) + ", " + c.name);
      expectListedOverTwoYears(c, expected(u8(c.status) + u8(f.rows)), [&f](TStatisticsWindow* w) {
        w->Edit1->setText(u8(f.house));
        w->ComboBox2->setEditText(u8(f.buildingName));
        w->ComboBox1->setEditText(u8(f.unit));
        w->ComboBox3->setEditText(u8(f.itemName));
        w->ComboBox4->setEditText(u8(f.assoc));
      });
    }
}

}  // namespace
