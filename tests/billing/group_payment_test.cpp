// The group payment (选中记录缴费, 全部记录缴费, the bill window's 快速缴费) checks and reads the marked
// rows a part at a time: over generated offices of two estates sharing house codes (bills written
// with the estate in the other letter case or without one, a house kept without an estate), with
// paid rows and rows of amount 0 among the marked ones, it leaves every table as the run of the
// builds before (each row checked and read by a statement of its own, kept in bench/support)
// leaves it, and the list shows what the file holds; the statements it runs do not grow with the
// rows it pays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QMap>
#include <algorithm>
#include <random>

#include "bench/support/quickpay_per_row.h"
#include "billing/jiaofeiguanli_fast.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/db_snapshot.h"
#include "tests/support/test_seed.h"

namespace {

// Another seat of the office: a program of its own (a child) working on the bill table as its
// parent says: "r" reads it as a list does, "c" reads it and gives the wait up by 取消 once the
// program's wait window shows, "u" writes a bill row. It tells "w" when the wait window shows
// while the work waits for a lock, then "d" once the work ended, or "f" when it was refused, and
// last "o" when a wait window is still up after the work, else "n".
const ChildWork kReadingSeat("a seat reading the bills while another writes", [](const QStringList&) {
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  auto waitWindow = []() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == u8("WriteWait")) return w;
    return nullptr;
  };
  for (QByteArray said = HearFromParent(1); said == "r" || said == "c" || said == "u"; said = HearFromParent(1)) {
    bool shown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      QWidget* w = waitWindow();
      if (shown || !w) return;
      shown = true;
      TellParent("w");
      if (said == "c")
        if (auto* dialog = qobject_cast<QProgressDialog*>(w)) dialog->cancel();
    });
    look.start(20);
    try {
      if (said == "u")
        Dm1->ADO_system->Execute(u8("update 收费明细表 set 备注='改' where rowid=(select min(rowid) from 收费明细表)"));
      else
        FieldsIn(Dm1->ADO_system, u8("select count(*), sum(length(备注)) from 收费明细表 where 缴费状态='未缴费'"));
      TellParent("d");
    } catch (const Exception& e) {
      std::fprintf(stderr, "the work was refused: %s\n", e.message().toUtf8().constData());
      TellParent("f");
    }
    look.stop();
    TellParent(waitWindow() ? "o" : "n");
  }
  delete Dm1;
  Dm1 = nullptr;
});

class GroupPaymentTest : public BillingTest {
 protected:
  sqlite3* handle() { return static_cast<sqlite3*>(db()->sqliteHandle()); }

  struct House {
    const char* estate;  // as kept; empty: kept without one
    const char* code;
  };
  // Both estates keep H1 to H3; AB02 alone keeps K1; a house kept without an estate keeps H3 too
  // (the rows without an estate of H3 are its).
  static constexpr House kHouses[] = {{"0001", "H1"}, {"0001", "H2"}, {"0001", "H3"}, {"AB02", "H1"},
                                      {"AB02", "H2"}, {"AB02", "H3"}, {"AB02", "K1"}, {"", "H3"}};

  // The office of `seed`: bills of three items for 2008-01 to 2008-06 of every house, some paid,
  // some of amount 0; each house with a deposit that covers its bills.
  void generate(unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('AB02', '西区')"));
    for (const House& h : kHouses) {
      const QString estate = u8(h.estate), code = u8(h.code);
      // The owner of rows without an estate writes bills without one.
      const bool owner = estate.isEmpty() || (estate == u8("0001") && code != u8("H3"));
      db()->Execute(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 关联单位, 押金, 零头) "
                       "values (?, ?, 'A', 'A栋', '1单元', ?, ?, ?, 0, 0)"),
                    {estate.isEmpty() ? Variant() : Variant(estate), Variant(estate == u8("AB02") ? u8("西区") : u8("东区")),
                     Variant(code), Variant(u8("业主") + code), Variant(pick(3) == 0 ? u8("甲公司") : QString())});
      db()->Execute(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额) values ('2007-12-01 00:00:00', ?, ?, ?, '收取', 100000)"),
                    {estate.isEmpty() ? Variant() : Variant(estate), Variant(code), Variant(u8("业主") + code)});
      db()->Execute(u8("update 房屋资料 set 押金=100000 where coalesce(小区代码,'')=? and 房屋代码=?"), {Variant(estate), Variant(code)});
      for (const char* item : {"电费", "水费", "物业费"})
        for (int month = 1; month <= 6; ++month) {
          // The estate a bill is written with: as kept, in the other letter case, or none.
          const int k = pick(100);
          const Variant rowEstate = estate.isEmpty() || (owner && k < 20) ? (k % 2 ? Variant() : Variant(QString()))
                                                                          : Variant(k < 45 ? estate.toLower() : estate);
          const int state = pick(100);
          const double previous = pick(500), current = state < 30 ? 0 : previous + pick(80);
          db()->Execute(
              u8("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 关联单位, 收费名称, 年度, 月份, "
                 "开始日期, 收费金额, 单价, 面积或数量, 上月表数, 本月表数, 缴费状态) "
                 "values (?, ?, 'A', 'A栋', '1单元', ?, ?, ?, ?, '2008', ?, ?, ?, 1.5, ?, ?, ?, ?)"),
              {rowEstate, Variant(estate == u8("AB02") ? u8("西区") : u8("东区")), Variant(code),
               Variant(u8("业主") + code + (pick(10) == 0 ? u8("乙") : QString())), Variant(pick(4) == 0 ? u8("甲公司") : QString()),
               Variant(u8(item)), Variant(QString::number(month)),
               Variant(QStringLiteral("2008-%1-01 00:00:00").arg(month, 2, 10, QLatin1Char('0'))),
               Variant(state < 10 ? Money() : Money::fromUnits(qint64(1 + pick(2000000)))), Variant(double(pick(120)) + 0.25),
               Variant(previous), Variant(current), Variant(state >= 90 ? u8("现金") : u8("未缴费"))});
        }
    }
  }

  // Every table the payment writes, each row with every column but the moments a run takes
  // from the clock (when it saved a payment or a deposit row).
  QString tables() {
    QString out;
    for (const char* table : {"收费汇总表", "收费明细表", "押金明细表", "房屋资料"}) {
      TADOQuery q;
      q.SetConnection(db());
      q.SQL.Add(u8("select rowid as 行号_, * from ") + u8(table) + u8(" order by rowid"));
      q.Open();
      out += u8(table) + u8(":\n");
      for (q.First(); !q.Eof(); q.Next()) {
        for (TField* f : q.Fields())
          if (f->FieldName() != u8("操作日期")) out += f->FieldName() + u8("=") + f->AsString() + u8("|");
        out += u8("\n");
      }
    }
    return out;
  }
  // Each house's payment rows (by row number) in the order of their save times (操作日期), the
  // moment a run draws for each; within a run a house's times strictly increase with the rows it
  // wrote. A house here is its estate as written, in either letter case, and its code.
  QMap<QString, QList<qint64>> paymentsBySaveTime() {
    QMap<QString, QList<std::pair<TDateTime, qint64>>> times;
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(u8("select rowid as 行号_, upper(coalesce(小区代码, '')) || '/' || 房屋代码 as 房屋_, 操作日期 from 收费汇总表 order by rowid"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      auto& house = times[q.FieldByName(u8("房屋_"))->AsString()];
      const TDateTime at = q.FieldByName(u8("操作日期"))->AsDateTime();
      if (!house.isEmpty())
        EXPECT_LT(house.last().first, at) << "payment row " << q.FieldByName(u8("行号_"))->AsString().toStdString()
                                          << " saved no later than the house's payment before it";
      house.append({at, q.FieldByName(u8("行号_"))->AsInteger()});
    }
    QMap<QString, QList<qint64>> out;
    for (auto it = times.begin(); it != times.end(); ++it) {
      std::sort(it->begin(), it->end());
      for (const auto& [at, row] : *it) out[it.key()] << row;
    }
    return out;
  }
  // The list as it shows its rows: state, stamps and the payment they are linked to.
  static QString shown(TADOQuery* list) {
    QString out;
    for (list->First(); !list->Eof(); list->Next())
      for (const char* c : {"缴费状态", "缴费人", "收款人", "单据号码", "缴费编号", "保存编号"})
        out += list->FieldByName(u8(c))->AsString() + u8("|");
    return out;
  }
  // The fast payment window's list of every bill row, in its order.
  void openList(TADOQuery& list) {
    list.SetConnection(db());
    OpenOrdered(&list, u8("select * from 收费明细表"), u8("order by 房屋代码,收费名称,开始日期"));
  }
  // The bookmarks of the rows at `positions` of the list.
  static QList<QByteArray> marksAt(TADOQuery& list, const QList<int>& positions) {
    QList<QByteArray> out;
    for (int pos : positions) {
      list.SetRecNo(pos + 1);
      out << list.GetBookmark();
    }
    return out;
  }
};

TEST_F(GroupPaymentTest, PaysTheMarkedRowsAsEachRowInTurnPaidThem) {
  const unsigned seed = testseed::Seed("GroupPaymentTest offices", std::random_device()());
  generate(seed);
  std::mt19937 random(seed ^ 0x9e3779b9u);
  struct Case {
    const char* what;
    const char* method;
    const char* voucher;
    bool withCompany;
  };
  const Case cases[] = {{"选中记录缴费 in cash", "现金", "", true},
                        {"全部记录缴费 by transfer, no company", "银行转帐", "", false},
                        {"快速缴费 with a voucher", "现金+银行转帐", "PZ-7", true},
                        {"from the deposit", "冲抵押金", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DbSnapshot office(handle());
    TADOQuery list;
    openList(list);
    // A random choice of rows, in the list's order (every row once for the whole list).
    QList<int> positions;
    for (int pos = 0; pos < list.RecordCount(); ++pos)
      if (!c.withCompany || random() % 3 != 0) positions << pos;
    const QuickPayTerms terms{u8(c.method), u8(c.voucher), c.withCompany, CurrentOperatorName, Now()};

    const QuickPayRun run = QuickPayRows(db(), &list, marksAt(list, positions), terms);
    const QString atOnce = tables();
    const QMap<QString, QList<qint64>> savedAtOnce = paymentsBySaveTime();
    const QString listedAtOnce = shown(&list);
    list.Close();

    office.putBack();
    TADOQuery before;
    openList(before);
    const QuickPayRun eachRow = per_row::QuickPayRowsPerRow(db(), &before, marksAt(before, positions), terms);
    EXPECT_EQ(run.payments, eachRow.payments);
    EXPECT_EQ(run.billsPaid, eachRow.billsPaid);
    EXPECT_EQ(run.lastMonths, eachRow.lastMonths);
    EXPECT_GT(run.payments, 0);
    EXPECT_EQ(atOnce, tables());
    EXPECT_EQ(savedAtOnce, paymentsBySaveTime());
    EXPECT_EQ(listedAtOnce, shown(&before));
    before.Close();
    office.putBack();
  }
}

}  // namespace

namespace {

// A second seat reads the bills while this seat writes: during a long payment (its pages more
// than SQLite's own cache would keep) it reads at once, the file never taken from it before the
// payment's commit; while a write holds the whole file (a commit of a long write) its reading
// waits with the program's wait window up, and reads once the file is free.
TEST_F(GroupPaymentTest, ASeatReadingBesideALongWriteIsNeverFrozenWithoutAWindow) {
  addHouse(u8("H1"), u8("张三"));
  // 3,000 unpaid rows of one house, each holding a remark of a thousand characters: a payment of
  // them changes more than SQLite's default cache of 2 MB.
  exec(u8("with recursive k(n) as (select 0 union all select n + 1 from k where n < 2999) "
          "insert into 收费明细表 (小区代码, 房屋代码, 业主名称, 收费名称, 年度, 月份, 开始日期, 收费金额, 缴费状态, 备注) "
          "select '0001', 'H1', '张三', '电费' || (n / 120), cast(1000 + n / 12 % 10 as text), cast(n % 12 + 1 as text), "
          "printf('%04d-%02d-01 00:00:00', 1000 + n / 12 % 10, n % 12 + 1), 1.5, '未缴费', printf('%.1000c', '备') from k"));
  Child seat(kReadingSeat);
  ASSERT_TRUE(seat.Started());

  // During the payment, once half of its rows are written.
  TADOQuery list;
  list.SetConnection(db());
  OpenOrdered(&list, u8("select * from 收费明细表"), u8("order by 房屋代码,收费名称,开始日期"));
  QList<QByteArray> rows;
  for (list.First(); !list.Eof(); list.Next()) rows << list.GetBookmark();
  QByteArray toldDuringPayment;
  const QuickPayRun run = QuickPayRows(db(), &list, rows, {u8("现金"), QString(), true, CurrentOperatorName, Now()},
                                       [&](int done, int total) {
                                         if (toldDuringPayment.isEmpty() && done >= total * 3 / 4) {
                                           seat.Say("r");
                                           toldDuringPayment = seat.Hear(1, "the reading during the payment");
                                           EXPECT_EQ(seat.Hear(1, "the window after the reading"), "n");
                                         }
                                         return true;
                                       });
  EXPECT_EQ(run.billsPaid, 3000);
  EXPECT_EQ(toldDuringPayment, "d") << "the reading waited for the payment (w: a wait shown, f: refused)";

  // While another program holds the whole file.
  sqlite3* other = nullptr;
  const QByteArray file = TADOConnection::DatabaseFileFor(db()->ConnectionString).toUtf8();
  ASSERT_EQ(sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  seat.Say("r");
  const QByteArray waited = seat.Hear(1, "the wait's window");
  sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
  EXPECT_EQ(waited, "w") << "the reading waited without a window (f: refused, d: it did not wait)";
  if (waited == "w") EXPECT_EQ(seat.Hear(1, "the reading's end"), "d");
  EXPECT_EQ(seat.Hear(1, "the window after the reading"), "n") << "the reading's wait window stayed up after it";

  // A reading's wait given up by 取消 is refused, its window goes, and the next wait (a write's)
  // is waited and shown again, not refused at once as given up.
  ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  seat.Say("c");
  EXPECT_EQ(seat.Hear(1, "the cancelled reading's window"), "w");
  EXPECT_EQ(seat.Hear(1, "the cancelled reading's end"), "f");
  EXPECT_EQ(seat.Hear(1, "the window after the cancelled reading"), "n") << "the wait window stayed up after its 取消";
  seat.Say("u");
  const QByteArray writeWaited = seat.Hear(1, "the write's wait window");
  sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(writeWaited, "w") << "the write after a reading's 取消 did not wait with its window (f: refused at once)";
  if (writeWaited == "w") EXPECT_EQ(seat.Hear(1, "the write's end"), "d") << "the write after a reading's 取消 was refused";
  EXPECT_EQ(seat.Hear(1, "the window after the write"), "n");
  seat.EndSaying();
  EXPECT_EQ(seat.Wait("the seat's end"), 0);
}

}  // namespace

namespace {

// The statements a run of one house's item over 240 months begins: each paid row's own post
// through the list, and a few for each part of the rows and for the payment; the rows are not
// each checked and read again by statements of their own.
TEST_F(GroupPaymentTest, TheStatementsOfARunGrowOnlyByEachRowsOwnPost) {
  addHouse(u8("H1"), u8("张三"));
  constexpr int kRows = 240;
  exec(u8("with recursive k(n) as (select 0 union all select n + 1 from k where n < 239) "
          "insert into 收费明细表 (小区代码, 房屋代码, 业主名称, 收费名称, 年度, 月份, 开始日期, 收费金额, 缴费状态) "
          "select '0001', 'H1', '张三', '电费', cast(1990 + n / 12 as text), cast(n % 12 + 1 as text), "
          "printf('%04d-%02d-01 00:00:00', 1990 + n / 12, n % 12 + 1), 2.5, '未缴费' from k"));
  TADOQuery list;
  list.SetConnection(db());
  OpenOrdered(&list, u8("select * from 收费明细表"), u8("order by 房屋代码,收费名称,开始日期"));
  QList<QByteArray> rows;
  for (list.First(); !list.Eof(); list.Next()) rows << list.GetBookmark();
  // What one row's post through the list begins, its trigger's work aside: the second row's, the
  // first having read the list's rest.
  int perPost = 0;
  db()->BeginWriteTrans();
  for (int row = 0; row < 2; ++row) {
    list.SetRecNo(row + 1);
    SqliteStatementWatch watch(handle(), [&](sqlite3_stmt*, const char* text) { perPost = row * (perPost + (qstrncmp(text, "--", 2) != 0)); });
    list.Edit();
    list.FieldByName(u8("备注"))->SetAsString(u8("试"));
    list.Post();
  }
  db()->RollbackTrans();
  OpenOrdered(&list, u8("select * from 收费明细表"), u8("order by 房屋代码,收费名称,开始日期"));
  rows.clear();
  for (list.First(); !list.Eof(); list.Next()) rows << list.GetBookmark();
  int statements = 0;
  QuickPayRun run;
  {
    SqliteStatementWatch watch(handle(), [&](sqlite3_stmt*, const char* text) { statements += qstrncmp(text, "--", 2) != 0; });
    run = QuickPayRows(db(), &list, rows, {u8("现金"), QString(), true, CurrentOperatorName, Now()});
  }
  EXPECT_EQ(run.payments, 1);
  EXPECT_EQ(run.billsPaid, kRows);
  EXPECT_LE(statements, perPost * kRows + 40) << "each post begins " << perPost << ", the run " << statements;
}

}  // namespace

namespace {

// A bill row another tool wrote with a nought byte in a text the payment copies into its payment
// row (the house's names, building, unit, company, owner): the group payment and the payment of
// the current row refuse it, naming the row and the column, and write nothing; the row before it
// in the list is not paid either.
TEST_F(GroupPaymentTest, ANoughtByteInACopiedTextRefusesThePaymentNamingItsRow) {
  addHouse(u8("H1"), u8("张三"));
  exec(u8("insert into 收费明细表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 关联单位, 收费名称, 年度, "
          "月份, 开始日期, 收费金额, 缴费状态) select '0001', '东区', 'A', 'A栋', '1单元', 'H1', '张三', '甲公司', '电费', '2008', "
          "m, '2008-0' || m || '-01 00:00:00', 10, '未缴费' from (select '1' as m union all select '2')"));
  const QString refused = u8("本次缴费没有完成，没有写入任何数据。");
  for (const char* column : {"小区名称", "楼宇代码", "楼宇名称", "楼宇单元", "关联单位", "业主名称"}) {
    for (const bool currentRow : {false, true}) {
      SCOPED_TRACE(std::string(column) + (currentRow ? " (the current row)" : " (the marked rows)"));
      DbSnapshot office(handle());
      writtenByAnotherTool(u8("update 收费明细表 set ") + u8(column) + u8("=") + u8(column) + u8("||char(0)||'x' where 月份='2'"));
      TADOQuery list;
      list.SetConnection(db());
      OpenOrdered(&list, u8("select * from 收费明细表"), u8("order by 房屋代码,收费名称,开始日期"));
      QList<QByteArray> rows;
      for (list.First(); !list.Eof(); list.Next()) rows << list.GetBookmark();
      list.Last();
      const qint64 row = list.RowId();
      const QString value = list.FieldByName(u8(column))->AsString();
      ASSERT_TRUE(value.contains(QChar(0)));
      const QuickPayTerms terms{u8("现金"), QString(), true, CurrentOperatorName, Now()};
      QString told;
      try {
        if (currentRow)
          QuickPayCurrentRow(db(), &list, terms);
        else
          QuickPayRows(db(), &list, rows, terms);
      } catch (const Exception& e) {
        told = e.message();
      }
      EXPECT_EQ(told, NoughtByteRefusal(u8("收费明细表"), row, u8(column), value, refused));
      EXPECT_EQ(FirstValueIn(db(), u8("select count(*) from 收费汇总表")).toInt(), 0);
      EXPECT_EQ(FirstValueIn(db(), u8("select count(*) from 收费明细表 where 缴费状态<>'未缴费'")).toInt(), 0);
      list.Close();
      office.putBack();
    }
  }
}

}  // namespace
