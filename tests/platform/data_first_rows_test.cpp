// A long result is shown from its first rows while the rest is read: Open returns after the
// first rows, the event loop reads the rest, and whatever needs a row not read yet reads on
// first. The connection's own writes have the rest read first; another seat's write is not held
// by the rest (read in short parts), and a list shown in a window says when one landed between
// its parts. Every write compares with what was read.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlitebackend.h"
#include "platform/exception.h"
#include "tests/support/modal_watchdog.h"
#include "tests/platform/data_util.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/seats.h"

// Named, so that the helpers hide those of the other files the unity build joins to this one.
namespace first_rows_test {

QString zh(const char* s) { return QString::fromUtf8(s); }

constexpr int kRows = 3000;

// What a list shown in a window asks when another seat saved between its parts.
const QString kChangedWhileRead = QString::fromUtf8(
    "读取本列表期间，其他电脑保存了数据：列表中的行不是同一时刻的数据，合计、打印和导出可能与现在的数据不符。\n是否刷新列表？");
constexpr int kFirst = 100;

// Open reads `kFirst` rows first while a case runs.
struct FirstRowsScope {
  int was = TDataSet::FirstRows;
  explicit FirstRowsScope(int rows) { TDataSet::FirstRows = rows; }
  ~FirstRowsScope() { TDataSet::FirstRows = was; }
};

// The table 行 of kRows rows (号 1.., 名 "r号", 金额 号), and the list over it in the order the
// rows were written (号): the statement walks the table itself, with no sorted copy between.
struct LongList {
  SqliteFixtureDb db{zh("长表")};
  std::unique_ptr<TADOQuery> list;
  LongList() {
    db.conn.Execute(zh("create table 行 (号 INTEGER, 名 TEXT COLLATE NOCASE, 金额 MONEY)"));
    db.conn.Execute(zh("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                       "insert into 行 select i, 'r' || i, i from k")
                        .arg(kRows));
    list = db.query(zh("select * from 行"));
  }
  QString file() const { return db.dir.path() + zh("/长表.mdb"); }
  int number() const { return list->FieldByName(zh("号"))->AsInteger(); }
  // The list's rows as 号:金额, in the list's order, read to the end.
  QStringList rows() {
    QStringList out;
    for (list->First(); !list->Eof(); list->Next())
      out << QString::number(number()) + zh(":") + list->FieldByName(zh("金额"))->AsString();
    return out;
  }
};

// The list shown through a data link whose window holds 20 records, as a grid's does.
struct ShownLongList : LongList {
  TDataSource source;
  RecordingLink link;
  ShownLongList() {
    source.SetDataSet(list.get());
    link.SetDataSource(&source);
    link.SetBufferCount(20);
  }
};

// The event loop runs until `ds` has read every row (at most five seconds on an idle machine, as
// its load goes) and once more, so that what it tells from the event loop has been told.
bool RunUntilAllRead(TDataSet& ds) {
  HandleEventsUntil([&ds] { return ds.AllRead(); }, 5000);
  QCoreApplication::processEvents();
  return ds.AllRead();
}

QString Expected(int from, int to, int changed = 0, const QString& changedAmount = QString()) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i) + zh(":") + (i == changed ? changedAmount : QString::number(i));
  return out.join(zh(","));
}

TEST(FirstRows, OpenShowsTheFirstRowsAndTheEventLoopReadsTheRest) {
  FirstRowsScope first(kFirst);
  ShownLongList t;
  int announced = 0;
  t.list->AfterReadAll = [&](TDataSet*) { ++announced; };
  t.list->Open();
  EXPECT_FALSE(t.list->AllRead());
  EXPECT_EQ(t.list->ReadRecordCount(), kFirst);
  EXPECT_EQ(t.number(), 1);
  EXPECT_EQ(t.link.RecordCount(), 20);
  t.link.take();

  ASSERT_TRUE(RunUntilAllRead(*t.list));
  EXPECT_EQ(t.list->ReadRecordCount(), kRows);
  EXPECT_EQ(announced, 1);
  // The link learns from the event loop that the rows are in, and nothing else: the rows it
  // shows and the current record are where they were.
  EXPECT_EQ(t.link.take(), (Log{"AllRead"}));
  EXPECT_EQ(t.number(), 1);
  EXPECT_EQ(t.rows().join(zh(",")), Expected(1, kRows));
}

// A link whose window holds more records than the first rows (set before the list opened, as a
// grid's is) sees its window full at Open: the rows it shows are read first.
TEST(FirstRows, EveryLinksWindowIsFullAtOpen) {
  FirstRowsScope first(5);
  ShownLongList t;
  t.list->Open();
  EXPECT_FALSE(t.list->AllRead());
  EXPECT_EQ(t.link.RecordCount(), 20);
  // And after a move to the last record of the window, the next window's.
  t.list->MoveBy(19);
  t.list->MoveBy(1);
  EXPECT_EQ(t.link.RecordCount(), 20);
  EXPECT_EQ(t.link.ActiveRecord(), 19);
}

// The order of a dataset's rows and the index of their positions, as the reading of its rest
// grows them.
struct OrderOf : TDataSet {
  static const std::vector<uint32_t>& Of(const TDataSet& ds) { return ds.*(&OrderOf::order_); }
  static const std::vector<int32_t>& PositionsOf(const TDataSet& ds) { return ds.*(&OrderOf::posOfRow_); }
};

// A long list is read a part at a time (in idle moments, or as far as a move needs): the rows
// read before are not copied again for every part, or the list of a million rows read in parts
// of a few thousand copies hundreds of millions of row numbers, far more than reading it whole.
// Parts of kFirst rows, stepped through as a clerk's moves read them, each followed by the
// position of its last row asked (as a grid measuring its columns asks after every part): the
// row numbers the growing order and the index of positions move from place to place stay within
// twice the rows (they grow by doubling), and every position is right.
TEST(FirstRows, TheRestReadInPartsIsNotCopiedAgainForEveryPart) {
  FirstRowsScope first(kFirst);
  LongList t;
  t.list->Open();
  ASSERT_FALSE(t.list->AllRead());
  const std::vector<uint32_t>& order = OrderOf::Of(*t.list);
  const std::vector<int32_t>& positions = OrderOf::PositionsOf(*t.list);
  size_t moved = 0, indexed = 0, parts = 0;
  for (int recNo = kFirst + 1; !t.list->AllRead(); recNo = std::min(recNo + kFirst, kRows)) {
    const uint32_t* before = order.data();
    const int32_t* indexBefore = positions.data();
    const size_t rows = order.size();
    t.list->SetRecNo(recNo);
    ASSERT_EQ(t.number(), recNo);
    const uint32_t last = t.list->StoreRowCount() - 1;
    ASSERT_EQ(t.list->ShownPositionOfRow(last), int(last));
    ++parts;
    if (order.data() != before) moved += rows;
    if (positions.data() != indexBefore) indexed += rows;
  }
  EXPECT_GE(parts, size_t(kRows / kFirst - 1));
  EXPECT_EQ(order.size(), size_t(kRows));
  EXPECT_LE(moved, size_t(2 * kRows)) << "row numbers copied over " << parts << " parts";
  EXPECT_LE(indexed, size_t(2 * kRows)) << "positions indexed again over " << parts << " parts";
  for (uint32_t row = 0; row < uint32_t(kRows); ++row) ASSERT_EQ(t.list->ShownPositionOfRow(row), int(row));
  EXPECT_EQ(t.rows().join(zh(",")), Expected(1, kRows));
}

// Each needs rows beyond the first ones and reads them first; the answer is the whole
// result's.
TEST(FirstRows, WhatNeedsARowNotReadYetReadsItFirst) {
  FirstRowsScope first(kFirst);
  struct Case {
    const char* name;
    std::function<QString(LongList&)> act;
    QString expected;
    bool allRead;  // the whole result is read afterwards
  };
  const Case cases[] = {
      {"Last", [](LongList& t) { t.list->Last(); return QString::number(t.number()); }, zh("3000"), true},
      {"RecordCount", [](LongList& t) { return QString::number(t.list->RecordCount()); }, zh("3000"), true},
      {"a move past the rows read",
       [](LongList& t) {
         const int moved = t.list->MoveBy(1500);
         return QString::number(moved) + zh("/") + QString::number(t.number());
       },
       zh("1500/1501"), false},
      {"a move past the end",
       [](LongList& t) {
         const int moved = t.list->MoveBy(kRows + 10);
         return QString::number(moved) + zh("/") + QString::number(t.number()) + (t.list->Eof() ? zh("/eof") : zh(""));
       },
       zh("2999/3000/eof"), true},
      {"SetRecNo", [](LongList& t) { t.list->SetRecNo(2500); return QString::number(t.number()); }, zh("2500"), false},
      {"Next to the end",
       [](LongList& t) {
         int n = 0;
         for (t.list->First(); !t.list->Eof(); t.list->Next()) ++n;
         return QString::number(n);
       },
       zh("3000"), true},
      {"Locate",
       [](LongList& t) {
         return t.list->Locate(zh("名"), Variant(zh("R2999")), loCaseInsensitive) ? QString::number(t.number()) : zh("none");
       },
       zh("2999"), true},
      {"Lookup", [](LongList& t) { return t.list->Lookup(zh("号"), Variant(2998), zh("名")).toString(); }, zh("r2998"), true},
      {"a filter",
       [](LongList& t) {
         t.list->SetFilter(zh("号 > 2990"));
         t.list->SetFiltered(true);
         return QString::number(t.list->RecordCount()) + zh("/") + QString::number(t.number());
       },
       zh("10/2991"), true},
      {"an edit",
       [](LongList& t) {
         t.list->Edit();
         t.list->Cancel();
         return QString::number(t.number());
       },
       zh("1"), true},
      {"an append",
       [](LongList& t) {
         t.list->Append();
         t.list->FieldByName(zh("号"))->SetAsInteger(kRows + 1);
         t.list->Post();
         return QString::number(t.list->RecordCount()) + zh("/") + QString::number(t.number());
       },
       zh("3001/3001"), true},
      {"a delete", [](LongList& t) { t.list->Delete(); return QString::number(t.list->RecordCount()); }, zh("2999"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList t;
    t.list->Open();
    ASSERT_FALSE(t.list->AllRead());
    EXPECT_EQ(c.act(t), c.expected);
    EXPECT_EQ(t.list->AllRead(), c.allRead);
    // Whatever was read on demand, the rest follows in order.
    if (t.list->Filtered()) t.list->SetFiltered(false);
    t.list->ReadRest();
    const QStringList rows = t.rows();
    EXPECT_EQ(rows.size(), t.list->RecordCount());
    EXPECT_EQ(rows.value(1), QString::fromUtf8(c.name) == QLatin1String("a delete") ? zh("3:3") : zh("2:2"));
  }
}

// Where the rest could not be read later, or would be read for nothing, Open reads every row.
TEST(FirstRows, OpenReadsEveryRowWhereTheRestCannotWait) {
  FirstRowsScope first(kFirst);
  struct Case {
    const char* name;
    std::function<void(LongList&)> before;
    const char* sql;
  };
  const Case cases[] = {
      // A statement left open would hold the transaction's reading beyond its end.
      {"inside a transaction", [](LongList& t) { t.db.conn.BeginTrans(); }, "select * from 行 order by 号"},
      {"filtered at Open",
       [](LongList& t) {
         t.list->SetFilter(zh("号 <= 2000"));
         t.list->SetFiltered(true);
       },
       "select * from 行 order by 号"},
      // A column without a declared type takes its kind from every row.
      {"a computed column", [](LongList&) {}, "select 号, 金额 * 2 as 双倍 from 行 order by 号"},
      {"fewer rows than the first ones", [](LongList&) {}, "select * from 行 where 号 <= 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList t;
    t.list->SQL.SetText(zh(c.sql));
    c.before(t);
    t.list->Open();
    EXPECT_TRUE(t.list->AllRead());
    EXPECT_EQ(t.list->ReadRecordCount(), t.list->RecordCount());
    if (t.db.conn.InTransaction()) t.db.conn.RollbackTrans();
  }
}

// The connection's own writes, by any path, come after the rest is read: the rest holds the
// rows as they were at Open, every one of them once, and the write is committed at once.
TEST(FirstRows, TheConnectionReadsTheRestBeforeItWrites) {
  FirstRowsScope first(kFirst);
  struct Case {
    const char* name;
    std::function<void(LongList&)> write;
  };
  const Case cases[] = {
      {"a post of another list",
       [](LongList& t) {
         auto other = t.db.query(zh("select * from 行 where 号 = 2500"));
         other->Open();
         other->Edit();
         other->FieldByName(zh("金额"))->SetAsMoney(Money::fromInt(7));
         other->Post();
       }},
      {"a delete of another list",
       [](LongList& t) {
         auto other = t.db.query(zh("select * from 行 where 号 = 2500"));
         other->Open();
         other->Delete();
       }},
      {"a statement", [](LongList& t) { t.db.conn.Execute(zh("update 行 set 金额 = 7 where 号 = 2500")); }},
      {"rows added", [](LongList& t) { t.db.conn.Execute(zh("insert into 行 values (0, 'r0', 0), (3001, 'r3001', 3001)")); }},
      {"a transaction",
       [](LongList& t) {
         t.db.conn.BeginWriteTrans();
         t.db.conn.Execute(zh("delete from 行 where 号 = 2500"));
         t.db.conn.CommitTrans();
       }},
  };
  const QString totals = zh("select count(*) || '/' || sum(号) || '/' || sum(金额 = 号) from 行");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList t;
    t.list->Open();
    ASSERT_FALSE(t.list->AllRead());
    const QString before = t.db.scalar(totals).toString();
    c.write(t);
    EXPECT_TRUE(t.list->AllRead());
    EXPECT_EQ(t.rows().join(zh(",")), Expected(1, kRows));
    // Committed: a second connection sees the write.
    TADOConnection seat;
    seat.ConnectionString = t.db.conn.ConnectionString;
    seat.Open();
    TADOQuery q;
    q.SetConnection(&seat);
    q.SQL.Add(totals);
    q.Open();
    EXPECT_NE(q.Fields()[0]->AsString(), before);
  }
}

// The other seat of the next tests: it changes the rows 号 = 50 (among the list's first rows)
// and 号 = 2500 (in the rest) to 99 while the list has read its first rows only, in one
// transaction or in one single write, as the program's writes do (waiting for other seats'
// readings), and ends.
TEST(FirstRowsSeat, ChangesRowsWhileTheListReads) {
  const QString folder = EnvText("FIRST_ROWS_FOLDER");
  if (folder.isEmpty()) GTEST_SKIP() << "started by FirstRows.AnotherSeatsWriteIsNotHeldByTheRest";
  TADOConnection db;
  db.ConnectionString = EnvText("FIRST_ROWS_CONNECTION");
  db.Open();
  QString result = zh("committed");
  try {
    if (EnvText("FIRST_ROWS_WRITE") == zh("transaction")) {
      db.BeginWriteTrans();
      db.Execute(zh("update 行 set 金额 = 99 where 号 = 50"));
      db.Execute(zh("update 行 set 金额 = 99 where 号 = 2500"));
      db.CommitTrans();
    } else {
      db.Execute(zh("update 行 set 金额 = 99 where 号 in (50, 2500)"));
    }
  } catch (const Exception& e) {
    result = e.message();
  }
  WriteSeatResult(folder, zh("other"), {result});
}

// Runs the other seat (`write`: "transaction" or "single") and returns what it answered. The
// list reads nothing meanwhile: a list that held the file while its rest waited would keep the
// seat's commit waiting until the seat gave up.
QStringList ChangeRowsAtAnotherSeat(LongList& t, const char* write) {
  auto seat = StartSeat(zh("FirstRowsSeat.*"), {{zh("FIRST_ROWS_FOLDER"), t.db.dir.path()},
                                                {zh("FIRST_ROWS_CONNECTION"), t.db.conn.ConnectionString},
                                                {zh("FIRST_ROWS_WRITE"), zh(write)}});
  return SeatResult(*seat, t.db.dir.path(), zh("other"));
}

// Another seat writes rows of the list, one among the first rows and one of the rest, while the
// list shown in a window has read its first rows only: its commit lands at once (the rest is
// read in parts that hold nothing between them), the rest shows what the file holds when it is
// read, the list asks the clerk whether to read it again, and the list's own write of the row
// it read before the other seat changed it is refused, leaving the other seat's value. A list
// read while nobody writes asks nothing (ScriptedUi fails on a question not expected).
TEST(FirstRows, AnotherSeatsWriteIsNotHeldByTheRest) {
  const struct {
    const char* name;
    const char* write;  // none: nobody writes
  } cases[] = {{"a transaction", "transaction"}, {"a single write", "single"}, {"nobody writes", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FirstRowsScope first(kFirst);
    ShownLongList t;
    ScriptedUi ui;
    t.list->Open();
    ASSERT_FALSE(t.list->AllRead());
    if (c.write) {
      EXPECT_EQ(ChangeRowsAtAnotherSeat(t, c.write), QStringList{zh("committed")});
      EXPECT_FALSE(t.list->AllRead());
      ui.answerMessage(mrNo);
    }
    ASSERT_TRUE(RunUntilAllRead(*t.list));
    if (!c.write) {
      EXPECT_EQ(t.rows().join(zh(",")), Expected(1, kRows));
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1) << "the list did not say another seat wrote while it was read";
    EXPECT_EQ(ui.lastMessage().text, kChangedWhileRead);
    // Every row once, in the list's order: the first rows as read at Open, the rest as read later.
    EXPECT_EQ(t.rows().join(zh(",")), Expected(1, 2499) + zh(",2500:99,") + Expected(2501, kRows));
    EXPECT_EQ(t.db.scalar(zh("select 金额 from 行 where 号 = 50")).toMoney(), Money::fromInt(99));

    // The list's write of the row it read before the change compares with what it read.
    ASSERT_TRUE(t.list->Locate(zh("号"), Variant(50)));
    t.list->Edit();
    t.list->FieldByName(zh("金额"))->SetAsMoney(Money::fromInt(5));
    try {
      t.list->Post();
      ADD_FAILURE() << "the write of a row another seat changed was not refused";
    } catch (const ERowChanged&) {
      t.list->Cancel();
    }
    EXPECT_EQ(t.db.scalar(zh("select 金额 from 行 where 号 = 50")).toMoney(), Money::fromInt(99));
    // A row nobody changed is written.
    ASSERT_TRUE(t.list->Locate(zh("号"), Variant(5)));
    t.list->Edit();
    t.list->FieldByName(zh("金额"))->SetAsMoney(Money::fromInt(6));
    t.list->Post();
    EXPECT_EQ(t.db.scalar(zh("select 金额 from 行 where 号 = 5")).toMoney(), Money::fromInt(6));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.messages().size(), 1);
  }
}

// Yes to the question reads the list again: every row as the file holds it now, the clerk
// on the row he stood on, even one beyond the first rows.
TEST(FirstRows, YesToTheQuestionReadsTheListAgainWhereTheClerkStood) {
  FirstRowsScope first(kFirst);
  ShownLongList t;
  ScriptedUi ui;
  t.list->Open();
  t.list->MoveBy(149);
  ASSERT_EQ(t.number(), 150);
  ASSERT_FALSE(t.list->AllRead());
  EXPECT_EQ(ChangeRowsAtAnotherSeat(t, "single"), QStringList{zh("committed")});
  ui.answerMessage(mrYes);
  HandleEventsUntil([&ui] { return !ui.messages().isEmpty(); }, 5000, 1);
  ASSERT_EQ(ui.messages().size(), 1);
  // Read again: on the same row, and row 50 as the other seat left it.
  EXPECT_EQ(t.number(), 150);
  ASSERT_TRUE(RunUntilAllRead(*t.list));
  EXPECT_EQ(t.rows().join(zh(",")), Expected(1, 49) + zh(",50:99,") + Expected(51, 2499) + zh(",2500:99,") + Expected(2501, kRows));
  EXPECT_EQ(ui.messages().size(), 1);
}

// The question waits for another window shown over the list's (a payment, a dialog the
// list's window opened): it is asked once that window closes, not in the middle of it. A list
// in the window shown modally itself asks at once.
TEST(FirstRows, TheQuestionWaitsForAWindowOverTheList) {
  const struct {
    const char* name;
    bool listInTheModalWindow;
  } cases[] = {{"a window over the list's", false}, {"the list's own window", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FirstRowsScope first(kFirst);
    QDialog listWindow, over;
    listWindow.setObjectName(zh("列表窗口"));
    over.setObjectName(zh("缴费窗口"));
    ShownLongList t;
    t.list->setParent(c.listInTheModalWindow ? &over : &listWindow);
    ScriptedUi ui;
    t.list->Open();
    ASSERT_FALSE(t.list->AllRead());
    int askedWhileOpen = -1;
    ui.onModal([&](QDialog* d) {
      EXPECT_EQ(ChangeRowsAtAnotherSeat(t, "single"), QStringList{zh("committed")});
      EXPECT_TRUE(RunUntilAllRead(*t.list));
      HandleEventsFor(300);
      askedWhileOpen = int(ui.messages().size());
      d->accept();
    });
    ui.answerMessage(mrNo);
    RunModal(&over);
    EXPECT_EQ(askedWhileOpen, c.listInTheModalWindow ? 1 : 0);
    HandleEventsUntil([&ui] { return !ui.messages().isEmpty(); }, 5000, 1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastMessage().text, kChangedWhileRead);
    t.list->setParent(nullptr);
  }
}


// The one rule of a reading's parts: twice the size after a whole part quicker than 50 ms, half
// after one longer than 100 ms, between the fewest and the most; counted in rows (a list's rest,
// a statistic) or in houses (a bill-row list's lines). A last part short of its size grows nothing.
TEST(FirstRows, EveryReadingInPartsSizesItsPartsByTheClock) {
  struct Part {
    int asked;  // 0: the size the rule gives
    qint64 ms;
    int next;   // the size given after it
  };
  const struct {
    const char* name;
    SqlitePartRows rule;
    int first;
    std::vector<Part> parts;
  } cases[] = {
      {"rows", SqlitePartRows(1 << 20), 2000,
       {{0, 10, 4000}, {0, 49, 8000}, {0, 50, 8000}, {0, 100, 8000}, {0, 101, 4000}, {100, 1, 4000}}},
      {"rows, down to the fewest", SqlitePartRows(1 << 20), 2000,
       {{0, 500, 1000}, {0, 500, 500}, {0, 500, 250}, {0, 500, 200}, {0, 500, 200}}},
      {"rows, at most", SqlitePartRows(3000), 2000, {{0, 1, 3000}, {0, 1, 3000}}},
      {"houses", SqlitePartRows(2, 1, 32), 2,
       {{0, 20, 4}, {0, 20, 8}, {0, 20, 16}, {0, 20, 32}, {0, 20, 32}, {0, 300, 16}, {0, 300, 8}}},
      {"houses, down to one", SqlitePartRows(2, 1, 32), 2, {{0, 300, 1}, {0, 300, 1}, {0, 60, 1}, {0, 40, 2}}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rule.rows(), c.first);
    for (size_t i = 0; i < c.parts.size(); ++i) {
      const Part& p = c.parts[i];
      c.rule.took(p.asked ? p.asked : c.rule.rows(), p.ms);
      EXPECT_EQ(c.rule.rows(), p.next) << "after part " << i + 1;
    }
  }
}

}  // namespace first_rows_test
