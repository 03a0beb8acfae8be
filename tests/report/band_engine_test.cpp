// The band engine over a SQLite table: a receipt-like page, groups with footers and sums, the
// aggregate functions, page breaks with page numbers, and stopping a build.
#include "tests/report/band_fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "report/FR_Report.h"
#include "report/FR_Utils.h"
#include "tests/support/load_alarm.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/scripted_ui.h"

using namespace bandtest;

namespace {
class BandEngine : public BillFixture {
 protected:
  // A virtual source `name` of `count` records.
  TzoDuraDataset* counted(const char* name, int count) {
    auto* ds = new TzoDuraDataset(&owner);
    ds->setObjectName(name);
    ds->RangeEnd = reCount;
    ds->RangeEndCount = count;
    return ds;
  }
  // The sources "Masters", one record per entry of `perMaster`, and "Details", which holds
  // perMaster[i] records under the master record i.
  std::pair<TzoDuraDataset*, TzoDuraDataset*> mastersAndDetails(const std::vector<int>& perMaster) {
    TzoDuraDataset* masters = counted("Masters", int(perMaster.size()));
    auto* details = new TzoDuraDataset(&owner);
    details->setObjectName("Details");
    details->OnCheckEOF = [perMaster, masters](TfrDataset* d, bool& eof) {
      eof = d->RecNo() >= perMaster[size_t(masters->RecNo())];
    };
    return {masters, details};
  }
};
}  // namespace

TEST_F(BandEngine, ReceiptOverRecordSource) {
  insert({{1, "A", "水费", "12.5"}, {2, "A", "电费", "30"}, {3, "A", "物业费", "100"}});
  TfrPage* p = newPage();
  band(p, btReportTitle, "Title", 20, 30);
  text(p, "Caption", 200, 24, QString::fromUtf8("收款收据"));
  band(p, btMasterData, "Data", 60, 20, "frDBDataSet1");
  text(p, "Item", 40, 61, QString::fromUtf8("[LINE#] ") + kItem);
  text(p, "Amount", 400, 61, kAmount);
  band(p, btMasterFooter, "Footer", 90, 20);
  text(p, "Total", 400, 91, QString::fromUtf8("合计: [SUM(") + kAmount + ")]");
  ASSERT_TRUE(report->BuildReport());
  ASSERT_EQ(report->EMFPages().Count(), 1);
  EXPECT_EQ(allTexts(), QStringList({"收款收据", "1 水费", "12.5", "2 电费", "30", "3 物业费", "100",
                                     "合计: 142.5"}));
  // Rows are written one below the other, in the band's place.
  TfrPage* built = report->EMFPages().ObjectsToPage(0);
  ASSERT_EQ(built->Objects.size(), 8u);
  EXPECT_EQ(built->Objects[1]->Top, 36 + 30 + 1);
  EXPECT_EQ(built->Objects[3]->Top, 36 + 30 + 20 + 1);
  EXPECT_EQ(built->Objects[7]->Top, 36 + 30 + 60 + 1);
  // The template is left as it was.
  EXPECT_EQ(report->FindObject("Item")->Top, 61);
  EXPECT_EQ(report->FindObject("Total")->Memo.join(""), QString::fromUtf8("合计: [SUM(") + kAmount + ")]");
}

TEST_F(BandEngine, GroupsWithFootersAndSums) {
  insert({{1, "A", "水费", "10"}, {2, "A", "电费", "20"}, {3, "B", "水费", "5"}, {4, "C", "电费", "7"},
          {5, "C", "物业费", "1"}});
  TfrPage* p = newPage();
  auto* g = band(p, btGroupHeader, "GroupHeader", 20, 20, kBuilding);
  (void)g;
  text(p, "Head", 10, 21, QString::fromUtf8("楼 ") + kBuilding);
  band(p, btMasterData, "Data", 50, 20, "frDBDataSet1");
  text(p, "Item", 40, 51, kItem + " [LINE#]");
  band(p, btGroupFooter, "GroupFooter", 80, 20);
  text(p, "Sub", 40, 81, QString::fromUtf8("小计 [SUM(") + kAmount + QString::fromUtf8(")] 笔数 [COUNT(Data)]"));
  band(p, btMasterFooter, "Footer", 110, 20);
  text(p, "Total", 40, 111, QString::fromUtf8("总计 [SUM(") + kAmount + ")]");
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(allTexts(), QStringList({"楼 A", "水费 1", "电费 2", "小计 30 笔数 2", "楼 B", "水费 1",
                                     "小计 5 笔数 1", "楼 C", "电费 1", "物业费 2", "小计 8 笔数 2",
                                     "总计 43"}));
}

TEST_F(BandEngine, NestedGroupsCloseInnerFirst) {
  insert({{1, "A", "水费", "1"}, {2, "A", "电费", "2"}, {3, "B", "电费", "4"}});
  TfrPage* p = newPage();
  auto* outer = band(p, btGroupHeader, "Outer", 20, 20, kBuilding);
  text(p, "O", 10, 21, QString::fromUtf8("楼 ") + kBuilding);
  auto* inner = band(p, btGroupHeader, "Inner", 42, 20, kItem);
  text(p, "I", 20, 43, QString::fromUtf8("项 ") + kItem);
  band(p, btMasterData, "Data", 64, 20, "frDBDataSet1");
  text(p, "D", 30, 65, kAmount);
  band(p, btGroupFooter, "InnerFooter", 86, 20);
  text(p, "IF", 20, 87, QString::fromUtf8("项计 [SUM(") + kAmount + ")]");
  band(p, btGroupFooter, "OuterFooter", 108, 20);
  text(p, "OF", 10, 109, QString::fromUtf8("楼计 [SUM(") + kAmount + ")]");
  (void)outer;
  (void)inner;
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(allTexts(), QStringList({"楼 A", "项 水费", "1", "项计 1", "项 电费", "2", "项计 2", "楼计 3", "楼 B",
                                     "项 电费", "4", "项计 4", "楼计 4"}));
}

// The summary of three bills, once with positive and once with negative amounts: every
// aggregate, a band name, and texts holding " #" in quotes (not a format suffix).
TEST_F(BandEngine, AggregateFunctions) {
  struct Case {
    QString call;
    QString expected;
  };
  struct RowSet {
    QList<Row> rows;
    QList<Case> cases;
  };
  const QList<RowSet> sets = {
      {{{1, "A", "x", "2"}, {2, "A", "y", "4"}, {3, "A", "z", "9"}},
       {{"SUM(" + kAmount + ")", "15"}, {"AVG(" + kAmount + ")", "5"}, {"MIN(" + kAmount + ")", "2"},
        {"MAX(" + kAmount + ")", "9"}, {"COUNT(Data)", "3"}, {"SUM(" + kAmount + ", Data)", "15"},
        {"SUM(" + kAmount + ", Other)", "0"}}},   // names no data band: registers and reads nothing
      {{{1, "A", "x", "-2"}, {2, "A", "y", "-4"}, {3, "A", "z", "-9"}},
       {{"MAX(" + kAmount + ")", "-2"}, {"MIN(" + kAmount + ")", "-9"}, {"SUM(" + kAmount + ")", "-15"},
        {"AVG(" + kAmount + ")", "-5"}, {"'No #1'", "No #1"}, {"'付款 #' + '2'", "付款 #2"}}},
  };
  for (const RowSet& set : sets) {
    query.Close();
    conn.Execute(QString::fromUtf8("delete from 表1"));
    insert(set.rows);
    report->ClearTemplate();
    TfrPage* p = newPage();
    band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
    band(p, btReportSummary, "Summary", 50, 20 * int(set.cases.size()));
    for (int i = 0; i < set.cases.size(); ++i)
      text(p, QString("S%1").arg(i), 10, 51 + 20 * i, "[" + set.cases[i].call + "]");
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    const QStringList texts = allTexts();
    ASSERT_EQ(texts.size(), set.cases.size());
    for (int i = 0; i < set.cases.size(); ++i)
      EXPECT_EQ(texts[i], set.cases[i].expected) << set.cases[i].call.toStdString();
  }
}

// A source with neither a record count nor an end condition prints once instead of for ever.
TEST_F(BandEngine, SourceWithoutAnEndPrintsOnce) {
  auto* endless = new TzoDuraDataset(&owner);
  endless->setObjectName("Endless");
  TfrPage* p = newPage();
  band(p, btMasterData, "Data", 20, 20, "Endless");
  text(p, "D", 10, 21, "row [LINE#]");
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(allTexts(), QStringList({"row 1"}));
}

TEST_F(BandEngine, EmptySourceAndPrintIfEmpty) {
  TfrPage* p = newPage();
  band(p, btReportTitle, "Title", 20, 20);
  text(p, "T", 10, 21, "title");
  band(p, btMasterData, "Data", 50, 20, "frDBDataSet1");
  text(p, "D", 10, 51, kItem);
  band(p, btMasterFooter, "Footer", 80, 20);
  text(p, "F", 10, 81,
       "[MIN(" + kAmount + ")]|[MAX(" + kAmount + ")]|[AVG(" + kAmount + ")]|[SUM(" + kAmount + ")]|[COUNT(Data)]");
  ASSERT_TRUE(report->BuildReport());
  // No records: MIN, MAX and AVG have no value; SUM and COUNT are 0.
  EXPECT_EQ(allTexts(), QStringList({"title", "|||0|0"}));
  EXPECT_EQ(report->EMFPages().Count(), 1);
  report->PrintIfEmpty = false;
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(report->EMFPages().Count(), 0);
}

// Sixty rows on a short page: page header and footer on every page, PAGE# and TOTALPAGES from
// the first pass, every row once, the page sum of each page.
TEST_F(BandEngine, PageBreaksWithPageNumbers) {
  insertNumbered(60);
  TfrPage* p = newPage(1000);   // 100 mm: about 361 report pixels
  band(p, btPageHeader, "Header", 20, 20);
  text(p, "H", 10, 21, "header");
  band(p, btMasterData, "Data", 50, 20, "frDBDataSet1");
  text(p, "D", 10, 51, "row [LINE#]");
  band(p, btPageFooter, "PageFooter", 200, 20);
  text(p, "F", 10, 201, QString::fromUtf8("第 [PAGE#] 页 共 [TOTALPAGES] 页 [SUM(") + kAmount + ")]");
  report->DoublePassReport = true;
  ASSERT_TRUE(report->BuildReport());
  const QList<QStringList> pages = builtTexts();
  const int count = int(pages.size());
  ASSERT_GT(count, 3);
  int expectedRow = 1;
  for (int i = 0; i < count; ++i) {
    const QStringList& t = pages[i];
    ASSERT_GE(t.size(), 3) << i;
    EXPECT_EQ(t.first(), "header") << "page " << i + 1;
    int pageSum = 0;
    for (int k = 1; k < t.size() - 1; ++k) {
      EXPECT_EQ(t[k], QString("row %1").arg(expectedRow)) << "page " << i + 1;
      pageSum += expectedRow++;
    }
    EXPECT_EQ(t.last(), QString::fromUtf8("第 %1 页 共 %2 页 %3").arg(i + 1).arg(count).arg(pageSum));
  }
  EXPECT_EQ(expectedRow, 61);
  // The footer sits at the bottom edge: page height minus bottom margin minus its height.
  TfrPage* built = report->EMFPages().ObjectsToPage(0);
  EXPECT_EQ(built->Objects.back()->Top, TenthsMmToPixels(1000) - 36 - 20 + 1);
}

TEST_F(BandEngine, FormNewPageAndPrintToPreviousPage) {
  insert({{1, "A", "a", "1"}, {2, "B", "b", "2"}, {3, "B", "c", "3"}});
  TfrPage* p = newPage();
  auto* g = band(p, btGroupHeader, "G", 20, 20, kBuilding);
  g->Flags |= bfFormNewPage;
  text(p, "GH", 10, 21, kBuilding);
  band(p, btMasterData, "Data", 50, 20, "frDBDataSet1");
  text(p, "D", 10, 51, kItem);
  // A second template page continues on the last built page of the first.
  TfrPage* p2 = newPage();
  p2->PrintToPrevPage = true;
  band(p2, btReportTitle, "Tail", 20, 20);
  text(p2, "Tail", 10, 21, "tail");
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(builtTexts(), QList<QStringList>({{"A", "a"}, {"B", "b", "c", "tail"}}));
}

TEST_F(BandEngine, BuildErrorShownOnceAndPagesDiscarded) {
  insertNumbered(5);
  TfrPage* p = newPage();
  band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
  text(p, "Bad", 10, 21, "[1 +]");
  ScriptedUi ui;
  // The pages were discarded: the build failed, also without a progress window.
  EXPECT_FALSE(report->BuildReport());
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.lastMessage().caption, QString::fromUtf8("错误"));
  EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Error);
  EXPECT_TRUE(ui.lastMessage().text.contains("Bad")) << ui.lastMessage().text.toStdString();
  EXPECT_TRUE(ui.lastMessage().text.contains("frReport1"));
  EXPECT_EQ(report->EMFPages().Count(), 0);
}

// Nesting thousands deep ends the build with the engine's error message instead of overflowing
// the stack, in every path that nests: built-in calls and report functions in a text, a band whose
// script prints the band again, a script nested too deep, child bands that lead back.
TEST_F(BandEngine, DeepNestingEndsTheBuildWithItsErrorMessage) {
  const int n = 4000;
  auto nested = [n](const QString& open, const QString& inner, const QString& close) {
    return open.repeated(n) + inner + close.repeated(n);
  };
  struct Case {
    const char* what;
    QString text;         // of the object in the title band
    QStringList script;   // of the title band
    bool childLoop;
    QString error;
  };
  const QString tooDeep = EvaluationDepth::TooDeepText();
  const QList<Case> cases = {
      {"IF", "[" + nested("IF(1, ", "'x'", ", 0)") + "]", {}, false, tooDeep},
      {"COPY", "[" + nested("COPY(", "'abc'", ", 1, 3)") + "]", {}, false, tooDeep},
      {"a report function", "[" + nested("UPPERCASE(", "'a'", ")") + "]", {}, false, tooDeep},
      {"a band printing itself", "t", {"ShowBand(Title)"}, false, tooDeep},
      {"a script nested too deep", "t", {nested("begin ", "a := 1", " end")}, false, tooDeep},
      {"child bands leading back", "t", {}, true, QString::fromUtf8("子栏又回到了这一串子栏中")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    report->ClearTemplate();
    TfrPage* p = newPage();
    auto* title = band(p, btReportTitle, "Title", 20, 20);
    title->Script = c.script;
    text(p, "T", 10, 21, c.text);
    if (c.childLoop) {
      title->ChildBand = "Child1";
      band(p, btChild, "Child1", 50, 20)->ChildBand = "Child2";
      band(p, btChild, "Child2", 80, 20)->ChildBand = "Child1";
    }
    ScriptedUi ui;
    EXPECT_FALSE(report->BuildReport());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastMessage().text.startsWith(LocaleText(55200))) << ui.lastMessage().text.left(200).toStdString();
    EXPECT_TRUE(ui.lastMessage().text.contains(c.error)) << ui.lastMessage().text.right(200).toStdString();
    EXPECT_EQ(report->EMFPages().Count(), 0);
  }
  // The same report without the nesting builds afterwards.
  report->ClearTemplate();
  TfrPage* p = newPage();
  band(p, btReportTitle, "Title", 20, 20);
  text(p, "T", 10, 21, "[IF(1, IF(1, 'x', 0), 0)]");
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(allTexts(), QStringList{"x"});
}

// Cancel of the progress window stops a script that never ends and a band loop that never starts
// a page (where no page progress is reported), within a second; the build ends as a cancelled
// build does: false, and no error shown.
TEST_F(BandEngine, CancelStopsAnEndlessScriptAndAnEndlessBandLoop) {
  auto* endless = new TzoDuraDataset(&owner);
  endless->setObjectName("Endless");
  endless->OnCheckEOF = [](TfrDataset*, bool& eof) { eof = false; };
  struct Case {
    const char* what;
    bool script;
  };
  for (const Case& c : {Case{"a script that never ends", true}, Case{"a band loop that never starts a page", false}}) {
    SCOPED_TRACE(c.what);
    report->ClearTemplate();
    TfrPage* p = newPage();
    if (c.script) {
      band(p, btReportTitle, "Title", 20, 20)->Script = QStringList{"begin", "  n := 0;", "  while 1 = 1 do n := n + 1", "end"};
      text(p, "T", 10, 21, "t");
    } else {
      band(p, btMasterData, "Data", 20, 0, "Endless");
    }
    report->ShowProgress = true;
    // A build that ignores Cancel would never return: the watchdog ends the test program then.
    std::atomic<bool> done{false};
    std::thread watchdog([&done, what = c.what] {
      TestDeadline waited(30000);
      if (!PollUntil([&done] { return bool(done); }, waited, 100000)) {
        std::fprintf(stderr, "Cancel did not stop the build (%s) within %s\n", what, WaitLasted(waited).c_str());
        std::_Exit(1);
      }
    });
    QElapsedTimer sincePressed;
    // The build stops within a second of the press, on an idle machine.
    std::unique_ptr<TestDeadline> stopBound;
    ScriptedUi ui;
    ui.onModal([&sincePressed, &stopBound](QDialog* d) {
      QTimer::singleShot(300, d, [d, &sincePressed, &stopBound] {
        sincePressed.start();
        stopBound = std::make_unique<TestDeadline>(1000);
        QTest::mouseClick(static_cast<TfrProgressForm*>(d)->Button1, Qt::LeftButton);
      });
      HandleEventsUntil([d] { return !d->isVisible(); }, 30000);
    });
    const bool built = report->BuildReport();
    const qint64 stoppedAfter = sincePressed.isValid() ? sincePressed.elapsed() : -1;
    done = true;
    watchdog.join();
    EXPECT_FALSE(built);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("\n").toStdString();
    EXPECT_GE(stoppedAfter, 0);
    EXPECT_TRUE(stopBound && !stopBound->Passed()) << "the build stopped " << stoppedAfter << " ms after the press";
  }
}

TEST_F(BandEngine, TerminatedStopsTheBuild) {
  insertNumbered(40);
  TfrPage* p = newPage();
  band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
  text(p, "D", 10, 21, "[LINE#]");
  band(p, btMasterFooter, "Footer", 50, 20);
  text(p, "F", 10, 51, "end");
  int printed = 0;
  report->OnEndBand = [&](TfrBand* b) {
    if (b->Kind == btMasterData && ++printed == 7) report->Terminated = true;
  };
  report->BuildReport();
  EXPECT_EQ(allTexts(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(BandEngine, CancelInProgressWindowKeepsPagesBuilt) {
  insertNumbered(200);
  TfrPage* p = newPage(1000);
  band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
  text(p, "D", 10, 21, "[LINE#]");
  report->ShowProgress = true;
  report->OnEndPage = [&](int pageNo) {
    if (pageNo == 0 && ProgressWindow()) ProgressWindow()->Button1->click();
  };
  ScriptedUi ui;
  ui.onModal([](QDialog* d) { HandleEventsUntil([d] { return !d->isVisible(); }); });
  EXPECT_FALSE(report->BuildReport());
  // The page being started when Cancel was pressed is kept; nothing is written after it.
  EXPECT_EQ(report->EMFPages().Count(), 2);
  const QStringList first = builtTexts().value(0);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first.first(), "1");
  EXPECT_LE(builtTexts().value(1).size(), 1);
}

// Records side by side in band columns, then the footer below the last row; page columns fill
// column after column before a new page starts.
TEST_F(BandEngine, BandColumnsAndPageColumns) {
  insertNumbered(7);
  TfrPage* p = newPage();
  auto* data = band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
  data->Columns = 3;
  data->ColumnWidth = 150;
  data->ColumnGap = 10;
  text(p, "D", 10, 21, "[LINE#]", 100);
  band(p, btMasterFooter, "Footer", 50, 20);
  text(p, "F", 10, 51, "end", 100);
  ASSERT_TRUE(report->BuildReport());
  TfrPage* built = report->EMFPages().ObjectsToPage(0);
  ASSERT_EQ(built->Objects.size(), 8u);
  const int top = 36 + 1;
  const QList<QPoint> places = {{10, top},      {170, top},      {330, top}, {10, top + 20}, {170, top + 20},
                                {330, top + 20}, {10, top + 40}, {10, top + 60}};
  for (size_t i = 0; i < built->Objects.size(); ++i)
    EXPECT_EQ(QPoint(built->Objects[i]->Left, built->Objects[i]->Top), places[int(i)]) << i;

  // Three page columns on a short page: 14 rows a column (page of 361 pixels, 36 + 36 margins,
  // rows of 20: floor(289 / 20) = 14 rows).
  report->ClearTemplate();
  conn.Execute(QString::fromUtf8("delete from 表1"));
  insertNumbered(50);
  query.Close();   // the static cursor reads the new rows when opened again
  TfrPage* q = newPage(1000);
  q->Columns = 3;
  q->ColumnGap = 10;
  band(q, btMasterData, "Data", 20, 20, "frDBDataSet1");
  text(q, "D", 36, 21, "[LINE#]", 100);
  ASSERT_TRUE(report->BuildReport());
  ASSERT_EQ(report->EMFPages().Count(), 2);
  TfrPage* first = report->EMFPages().ObjectsToPage(0);
  ASSERT_EQ(first->Objects.size(), 42u);
  const int columnStep = (TenthsMmToPixels(2100) - 72 - 20) / 3 + 10;
  for (int i = 0; i < 42; ++i) {
    EXPECT_EQ(first->Objects[size_t(i)]->Left, 36 + (i / 14) * columnStep) << i;
    EXPECT_EQ(first->Objects[size_t(i)]->Top, 37 + (i % 14) * 20) << i;
  }
  EXPECT_EQ(report->EMFPages().PageTexts(1).first(), "43");
}

// A master record whose detail source has no records is dropped unless the master band prints
// when its subset is empty; a virtual detail source of two records prints twice per master.
TEST_F(BandEngine, MasterDetail) {
  insert({{1, "A", "水费", "1"}, {2, "B", "电费", "2"}});
  TADOQuery empty;
  empty.SetConnection(&conn);
  empty.SQL.Add(QString::fromUtf8("select * from 表1 where 号 < 0"));
  auto* detailSource = new TfrDBDataSet(&owner);
  detailSource->setObjectName("frDBDataSet2");
  detailSource->SetDataSet(&empty);
  struct Case {
    QString detail;
    bool printIfEmpty;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"frDBDataSet2", false, {}},
      {"frDBDataSet2", true, {"水费", "电费"}},
      {"2", false, {"水费", "d1", "d2", "电费", "d1", "d2"}},
  };
  for (const Case& c : cases) {
    report->ClearTemplate();
    TfrPage* p = newPage();
    auto* m = band(p, btMasterData, "Master", 20, 20, "frDBDataSet1");
    if (c.printIfEmpty) m->Flags |= bfPrintIfSubsetEmpty;
    text(p, "M", 10, 21, kItem);
    band(p, btDetailData, "Detail", 50, 20, c.detail);
    text(p, "D", 20, 51, "d[LINE#]");
    ASSERT_TRUE(report->BuildReport());
    EXPECT_EQ(allTexts(), c.expected) << c.detail.toStdString() << c.printIfEmpty;
  }
}

// A master record dropped because its subset is empty is neither numbered nor counted, whichever
// detail band found the subset empty: the numbers and the count follow what is printed (CURRENT#
// counts the printed records of every level).
TEST_F(BandEngine, DroppedMasterRecordsAreNeitherNumberedNorCounted) {
  // Details per master record (by the master's record number): 2, 0 and 1.
  const std::vector<int> perMaster = {2, 0, 1};
  mastersAndDetails(perMaster);
  counted("None", 0);
  counted("One", 1);
  struct Case {
    const char* what;
    QStringList detailSources;   // detail bands, one below the other
    bool detailHeader;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"2, 0 and 1 details", {"Details"}, false, {"M1/1/1", "d", "d", "M2/2/4", "d", "2"}},
      {"with a detail header", {"Details"}, true, {"M1/1/1", "H", "d", "d", "M2/2/4", "H", "d", "2"}},
      {"an empty detail band before a filled one",
       {"None", "One"},
       false,
       {"M1/1/1", "d", "M2/2/3", "d", "M3/3/5", "d", "3"}},
      {"every detail band empty", {"None", "None"}, false, {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    report->ClearTemplate();
    TfrPage* p = newPage();
    band(p, btMasterData, "Master", 20, 20, "Masters");
    text(p, "M", 10, 21, "M[LINE#]/[LINETHROUGH#]/[CURRENT#]");
    int y = 50;
    if (c.detailHeader) {
      band(p, btDetailHeader, "Head", y, 20);
      text(p, "H", 10, y + 1, "H");
      y += 30;
    }
    for (int i = 0; i < c.detailSources.size(); ++i, y += 30) {
      band(p, btDetailData, QString("Detail%1").arg(i), y, 20, c.detailSources[i]);
      text(p, QString("D%1").arg(i), 20, y + 1, "d");
    }
    band(p, btMasterFooter, "Footer", y, 20);
    text(p, "F", 10, y + 1, "[COUNT(Master)]");
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    EXPECT_EQ(allTexts(), c.expected);
  }
}

// STOPREPORT in a band's script stops the build after that band; a per-record report builds
// its page once for every record of the report's record source.
TEST_F(BandEngine, StopReportAndPerRecordReports) {
  insertNumbered(3);
  TfrPage* p = newPage();
  auto* data = band(p, btMasterData, "Data", 20, 20, "3");
  data->Script = QStringList{"if [LINE#] = 2 then STOPREPORT()"};
  text(p, "D", 10, 21, "v[LINE#]");
  {
    ScriptedUi ui;
    report->BuildReport();
    EXPECT_TRUE(ui.messages().isEmpty());
  }
  EXPECT_EQ(allTexts(), QStringList({"v1"}));

  report->ClearTemplate();
  TfrPage* q = newPage();
  band(q, btReportTitle, "Title", 20, 20);
  text(q, "T", 10, 21, QString::fromUtf8("收据 ") + kItem);
  report->Dataset = source;
  report->ReportType = TfrReport::rtMultiple;
  ASSERT_TRUE(report->BuildReport());
  EXPECT_EQ(builtTexts(), QList<QStringList>({{"收据 项1"}, {"收据 项2"}, {"收据 项3"}}));
}

// A breaked, stretched band whose text is longer than a page is split over pages line by line.
// A band higher than an empty page that is not
// breaked is split too instead of starting page after page.
TEST_F(BandEngine, BandSplitOverPages) {
  QStringList lines;
  for (int i = 1; i <= 40; ++i) lines << QString("line %1").arg(i);
  for (bool breaked : {true, false}) {
    report->ClearTemplate();
    TfrPage* p = newPage(1000);
    auto* b = band(p, btReportTitle, "Title", 20, 40);
    b->Flags |= bfStretched | (breaked ? bfBreaked : 0);
    auto* m = text(p, "Long", 10, 20, "x");
    m->Memo = lines;
    m->Flags |= flStretched;
    text(p, "After", 400, 40, "after")->Flags &= ~flStretched;
    ASSERT_TRUE(report->BuildReport());
    const int pages = report->EMFPages().Count();
    ASSERT_GE(pages, 2) << breaked;
    QStringList printed;
    for (int i = 0; i < pages; ++i) {
      TfrPage* built = report->EMFPages().ObjectsToPage(i);
      for (auto& o : built->Objects) {
        EXPECT_LE(o->Top + o->Height, TenthsMmToPixels(1000) - 36 + 2) << "page " << i + 1;
        if (o->Name == "Long")
          for (const QString& l : o->Memo) {
            QString t = l;
            t.remove(kParagraphMark);
            if (!t.isEmpty()) printed << t;
          }
      }
    }
    EXPECT_EQ(printed, lines) << breaked;
    // The object that fits on the first page is written there once; later pages hold only the
    // continued text, from their top edge.
    EXPECT_EQ(report->EMFPages().PageTexts(0).count("after"), 1);
    for (int i = 1; i < pages; ++i) {
      TfrPage* built = report->EMFPages().ObjectsToPage(i);
      for (auto& o : built->Objects) {
        EXPECT_EQ(o->Name, "Long") << "page " << i + 1;
        EXPECT_EQ(o->Top, 36) << "page " << i + 1;
      }
    }
  }
}

// A picture whose text names a binary field shows each record's picture.
TEST_F(BandEngine, PictureFromField) {
  conn.Execute(QString::fromUtf8("create table 图 (号 integer, 图片 blob)"));
  const QList<QSize> sizes = {{8, 8}, {16, 4}};
  for (int i = 0; i < sizes.size(); ++i) {
    QImage img(sizes[i], QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    conn.Execute(QString::fromUtf8("insert into 图 values (%1, X'%2')").arg(i + 1).arg(QString::fromLatin1(bytes.toHex())));
  }
  TADOQuery pictures;
  pictures.SetConnection(&conn);
  pictures.SQL.Add(QString::fromUtf8("select * from 图 order by 号"));
  auto* src = new TfrDBDataSet(&owner);
  src->setObjectName("frDBDataSet2");
  src->SetDataSet(&pictures);
  TfrPage* p = newPage();
  band(p, btMasterData, "Data", 20, 40, "frDBDataSet2");
  auto* pic = static_cast<TfrPictureView*>(p->Add(CreateViewByType(gtPicture)));
  pic->Name = "Pic";
  pic->SetBounds(10, 21, 30, 30);
  pic->Memo = QStringList{QString::fromUtf8("[frDBDataSet2.\"图片\"]")};
  ASSERT_TRUE(report->BuildReport());
  TfrPage* built = report->EMFPages().ObjectsToPage(0);
  ASSERT_EQ(built->Objects.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    auto* v = dynamic_cast<TfrPictureView*>(built->Objects[size_t(i)].get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(QSize(v->Picture.width(), v->Picture.height()), sizes[i]) << i;
  }
}

// A page whose printable height is smaller than its page header ends the build with a clear
// error instead of starting pages for ever.
TEST_F(BandEngine, PageTooSmallForItsHeaderEndsWithAnError) {
  insertNumbered(3);
  TfrPage* p = newPage(300);   // 30 mm: about 108 report pixels, 36 of them printable
  band(p, btPageHeader, "Header", 10, 60);
  text(p, "H", 10, 11, "header");
  band(p, btMasterData, "Data", 80, 20, "frDBDataSet1");
  text(p, "D", 10, 81, kItem);
  ScriptedUi ui;
  EXPECT_FALSE(report->BuildReport());
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8("放不下页眉"))) << ui.lastMessage().text.toStdString();
  EXPECT_EQ(report->EMFPages().Count(), 0);
}

// Masters with 3, 0, 12, 0, 1 and 0 details on short pages, so that one master's details run over
// two page breaks: every footer (detail, group, master, page, summary) counts, sums and averages
// exactly the rows printed where it stands, a footer may show aggregates of the master and of the
// detail band side by side, and every LINE# follows what is printed. The expected values are read
// off the printed rows, not written down.
TEST_F(BandEngine, EveryFooterCountsExactlyThePrintedRows) {
  const std::vector<int> perMaster = {3, 0, 12, 0, 1, 0};
  const auto [masters, details] = mastersAndDetails(perMaster);
  // A master's value is its record number from 1; a detail's the master's times 100 plus its own.
  report->OnGetValue = [&](const QString& name, Variant& v) {
    if (name == "MV") v = Variant(masters->RecNo() + 1);
    if (name == "DV") v = Variant((masters->RecNo() + 1) * 100 + details->RecNo() + 1);
  };
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "masters in groups" : "without groups");
    report->ClearTemplate();
    TfrPage* p = newPage(800);
    int y = 10;
    auto next = [&y](int h = 20) { return (y += h + 10) - h - 10; };
    if (grouped) {
      const int at = next();
      band(p, btGroupHeader, "Group", at, 20, "[MV] > 2");
      text(p, "G", 10, at + 1, "g");
    }
    int at = next();
    band(p, btMasterData, "Master", at, 20, "Masters");
    text(p, "M", 10, at + 1, "M [LINE#] [MV]");
    at = next();
    band(p, btDetailData, "Detail", at, 20, "Details");
    text(p, "D", 20, at + 1, "d [LINE#] [DV]");
    at = next();
    band(p, btDetailFooter, "DetailFooter", at, 20);
    text(p, "DF", 20, at + 1, "df [COUNT(Detail)] [SUM([DV])] [AVG([DV])] [MIN([DV])] [MAX([DV])]");
    if (grouped) {
      at = next();
      band(p, btGroupFooter, "GroupFooter", at, 20);
      text(p, "GF", 10, at + 1, "gf [COUNT(Master)] [SUM([MV])] [COUNT(Detail)] [SUM([DV], Detail)] [AVG([DV], Detail)]");
    }
    at = next();
    band(p, btMasterFooter, "MasterFooter", at, 20);
    text(p, "MF", 10, at + 1, "mf [COUNT(Master)] [SUM([MV])] [AVG([MV])] [COUNT(Detail)] [SUM([DV], Detail)]");
    at = next();
    band(p, btReportSummary, "Summary", at, 20);
    text(p, "RS", 10, at + 1, "rs [COUNT(Master)] [COUNT(Detail)] [SUM([DV], Detail)] [AVG([DV], Detail)]");
    at = next();
    band(p, btPageFooter, "PageFooter", at, 20);
    text(p, "PF", 10, at + 1, "pf [COUNT(Master)] [SUM([MV])] [COUNT(Detail)] [SUM([DV], Detail)] [AVG([DV], Detail)]");
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    const QList<QStringList> pages = builtTexts();
    ASSERT_GE(pages.size(), 3) << "the details should run over page breaks";

    // Running figures of what was printed, per footer: count, sum, min, max.
    struct Tally {
      int count = 0;
      double sum = 0, min = 0, max = 0;
      void add(double v) {
        min = count == 0 ? v : std::min(min, v);
        max = count == 0 ? v : std::max(max, v);
        ++count;
        sum += v;
      }
      QString avg() const { return count ? QString::number(sum / count, 'g', 15) : QString(); }
    };
    Tally detailsOfMaster, mastersOfGroup, detailsOfGroup, allMasters, allDetails;
    int masterLine = 0, detailLine = 0, mastersPrinted = 0;
    QStringList detailsShown;
    for (int pg = 0; pg < pages.size(); ++pg) {
      Tally mastersOnPage, detailsOnPage;
      for (const QString& line : pages[pg]) {
        const QStringList w = line.split(' ');
        if (w[0] == "M") {
          ++mastersPrinted;
          EXPECT_EQ(w[1].toInt(), ++masterLine) << line.toStdString();
          const double v = w[2].toDouble();
          EXPECT_GT(perMaster[size_t(v - 1)], 0) << "a master without details printed: " << line.toStdString();
          for (Tally* t : {&mastersOfGroup, &allMasters, &mastersOnPage}) t->add(v);
          detailsOfMaster = {};
          detailLine = 0;
        } else if (w[0] == "d") {
          EXPECT_EQ(w[1].toInt(), ++detailLine) << line.toStdString();
          detailsShown << w[2];
          for (Tally* t : {&detailsOfMaster, &detailsOfGroup, &allDetails, &detailsOnPage}) t->add(w[2].toDouble());
        } else if (w[0] == "df") {
          const Tally& t = detailsOfMaster;
          EXPECT_EQ(line.toStdString(), QString("df %1 %2 %3 %4 %5").arg(t.count).arg(t.sum).arg(t.avg()).arg(t.min).arg(t.max).toStdString());
        } else if (w[0] == "g") {
          mastersOfGroup = detailsOfGroup = {};
          masterLine = 0;
        } else if (w[0] == "gf") {
          EXPECT_EQ(line.toStdString(), QString("gf %1 %2 %3 %4 %5")
                              .arg(mastersOfGroup.count)
                              .arg(mastersOfGroup.sum)
                              .arg(detailsOfGroup.count)
                              .arg(detailsOfGroup.sum)
                              .arg(detailsOfGroup.avg()).toStdString());
        } else if (w[0] == "mf") {
          EXPECT_EQ(line.toStdString(), QString("mf %1 %2 %3 %4 %5")
                              .arg(allMasters.count)
                              .arg(allMasters.sum)
                              .arg(allMasters.avg())
                              .arg(allDetails.count)
                              .arg(allDetails.sum).toStdString());
        } else if (w[0] == "rs") {
          EXPECT_EQ(line.toStdString(), QString("rs %1 %2 %3 %4").arg(allMasters.count).arg(allDetails.count).arg(allDetails.sum).arg(allDetails.avg()).toStdString());
        } else if (w[0] == "pf") {
          EXPECT_EQ(line.toStdString(), QString("pf %1 %2 %3 %4 %5")
                              .arg(mastersOnPage.count)
                              .arg(mastersOnPage.sum)
                              .arg(detailsOnPage.count)
                              .arg(detailsOnPage.sum)
                              .arg(detailsOnPage.avg()).toStdString())
              << "page " << pg + 1;
        }
      }
    }
    EXPECT_EQ(mastersPrinted, 3);
    EXPECT_EQ(detailsShown.size(), 16);
  }
}

// Masters in groups, some dropped for want of details: a group whose first master is dropped
// prints its header once, above its first printed master; a group all of whose masters are
// dropped prints nothing, not even a page of its own when every group starts a new page.
TEST_F(BandEngine, ADroppedFirstMasterPrintsItsGroupOnce) {
  // Details per master: group A holds masters 1 to 3, group B masters 4 and 5, group C master 6.
  const std::vector<int> perMaster = {0, 1, 2, 0, 0, 1};
  const auto [masters, details] = mastersAndDetails(perMaster);
  report->OnGetValue = [masters = masters](const QString& name, Variant& v) {
    if (name == "MV") v = Variant(masters->RecNo() + 1);
    if (name == "MG") v = Variant(QString(masters->RecNo() < 3 ? "A" : masters->RecNo() < 5 ? "B" : "C"));
  };
  for (const bool newPage : {false, true}) {
    SCOPED_TRACE(newPage ? "a new page per group" : "groups one after the other");
    report->ClearTemplate();
    TfrPage* p = this->newPage();
    auto* g = band(p, btGroupHeader, "Group", 20, 20, "[MG]");
    if (newPage) g->Flags |= bfFormNewPage;
    text(p, "G", 10, 21, "G [MG]");
    band(p, btMasterData, "Master", 50, 20, "Masters");
    text(p, "M", 10, 51, "M [MV]");
    band(p, btDetailData, "Detail", 80, 20, "Details");
    text(p, "D", 20, 81, "d");
    band(p, btGroupFooter, "GroupFooter", 110, 20);
    text(p, "F", 10, 111, "F [MG] [COUNT(Master)]");
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    const QStringList groupA = {"G A", "M 2", "d", "M 3", "d", "d", "F A 2"};
    const QStringList groupC = {"G C", "M 6", "d", "F C 1"};
    if (newPage) EXPECT_EQ(builtTexts(), QList<QStringList>({groupA, groupC}));
    else EXPECT_EQ(allTexts(), groupA + groupC);
  }
}

// Nested groups over masters some of which are dropped for want of details: a group none of
// whose masters printed is no group on the page at any level, whether the group around it
// changes or the data end; the footers of the groups that printed count what they printed.
TEST_F(BandEngine, NestedGroupsWithoutAPrintedMasterLeaveNoTrace) {
  struct Master {
    const char* groups;  // one letter per level, outermost first
    int details;
  };
  struct Case {
    const char* what;
    std::vector<Master> masters;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"two levels: the inner group before an outer change and at the end prints nothing",
       {{"ax", 1}, {"ay", 0}, {"ay", 0}, {"bx", 0}, {"cx", 2}, {"cz", 0}},
       {"G1 a", "G2 x", "M 1", "F2 x 1 1", "F1 a 1 1", "G1 c", "G2 x", "M 5", "F2 x 1 5", "F1 c 1 5"}},
      {"two levels: a whole outer group dropped between printed ones",
       {{"ax", 2}, {"bx", 0}, {"by", 0}, {"cy", 1}},
       {"G1 a", "G2 x", "M 1", "F2 x 1 1", "F1 a 1 1", "G1 c", "G2 y", "M 4", "F2 y 1 4", "F1 c 1 4"}},
      {"two levels: the first inner group dropped, the second printed",
       {{"ax", 0}, {"ay", 1}, {"by", 1}},
       {"G1 a", "G2 y", "M 2", "F2 y 1 2", "F1 a 1 2", "G1 b", "G2 y", "M 3", "F2 y 1 3", "F1 b 1 3"}},
      {"three levels: the innermost and the middle group dropped before outer changes",
       {{"apu", 1}, {"apv", 0}, {"aqu", 0}, {"bpu", 1}, {"bpv", 1}, {"bqu", 0}},
       {"G1 a", "G2 p", "G3 u", "M 1", "F3 u 1 1", "F2 p 1 1", "F1 a 1 1", "G1 b", "G2 p", "G3 u", "M 4",
        "F3 u 1 4", "G3 v", "M 5", "F3 v 1 5", "F2 p 2 9", "F1 b 2 9"}},
      {"three levels: nothing printed at all", {{"apu", 0}, {"bqv", 0}}, {}},
  };
  // On a tall page, and on one that breaks every few bands (groups then span pages).
  for (const int pageHeight : {1000, 450})
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(pageHeight);
    std::vector<int> perMaster;
    for (const Master& m : c.masters) perMaster.push_back(m.details);
    report->ClearTemplate();
    const auto [masters, details] = mastersAndDetails(perMaster);
    const std::vector<Master> rows = c.masters;
    report->OnGetValue = [masters = masters, rows](const QString& name, Variant& v) {
      if (name == "MV") v = Variant(masters->RecNo() + 1);
      // At the end of the data a counted source stands one past its last record (where a
      // database source stays on it): the footers printed there read the last record.
      const size_t row = std::min(size_t(masters->RecNo()), rows.size() - 1);
      for (int level = 1; level <= 3; ++level)
        if (name == QString("L%1").arg(level)) {
          const QString groups = QString::fromLatin1(rows[row].groups);
          v = Variant(groups.mid(level - 1, 1));
        }
    };
    const int levels = int(strlen(c.masters.front().groups));
    TfrPage* p = newPage(pageHeight);
    int y = 10;
    for (int level = 1; level <= levels; ++level, y += 30) {
      band(p, btGroupHeader, QString("Group%1").arg(level), y, 20, QString("[L%1]").arg(level));
      text(p, QString("G%1").arg(level), 10, y + 1, QString("G%1 [L%1]").arg(level));
    }
    band(p, btMasterData, "Master", y, 20, "Masters");
    text(p, "M", 10, y + 1, "M [MV]");
    y += 30;
    band(p, btDetailData, "Detail", y, 20, "Details");
    text(p, "D", 20, y + 1, "");
    y += 30;
    for (int level = levels; level >= 1; --level, y += 30) {
      band(p, btGroupFooter, QString("GroupFooter%1").arg(level), y, 20);
      text(p, QString("F%1").arg(level), 10, y + 1, QString("F%1 [L%1] [COUNT(Master)] [SUM([MV])]").arg(level));
    }
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    QStringList shown = allTexts();
    shown.removeAll(QString());
    EXPECT_EQ(shown, c.expected);
    if (pageHeight < 1000 && c.expected.size() > 8) EXPECT_GT(report->EMFPages().Count(), 2);
    // The next case makes its own sources under the same names.
    masters->setObjectName(QString());
    details->setObjectName(QString());
  }
}

// An invisible data band prints nothing, yet its records count where the footer asks for the
// invisible rows with the third argument 1: SUM, AVG, MIN, MAX and COUNT of the band's records
// then cover every record, and without it they cover none.
TEST_F(BandEngine, AnInvisibleBandAggregatesOnlyWhereAskedTo) {
  insert({{1, "A", "水费", "10"}, {2, "A", "电费", "20"}, {3, "B", "物业费", "60"}});
  struct Case {
    const char* call;
    const char* shown;
  };
  const Case cases[] = {
      {"[SUM(%1, Data, 1)]", "90"},   {"[AVG(%1, Data, 1)]", "30"}, {"[MIN(%1, Data, 1)]", "10"},
      {"[MAX(%1, Data, 1)]", "60"},   {"[COUNT(Data, 1)]", "3"},    {"[SUM(%1, Data)]", "0"},
      {"[COUNT(Data)]", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    report->ClearTemplate();
    TfrPage* p = newPage();
    auto* data = band(p, btMasterData, "Data", 20, 20, "frDBDataSet1");
    data->Visible = false;
    text(p, "Item", 10, 21, kItem);
    band(p, btMasterFooter, "Footer", 50, 20);
    text(p, "Total", 10, 51, QString::fromUtf8(c.call).arg(kAmount));
    ScriptedUi ui;
    ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    EXPECT_EQ(allTexts(), QStringList{QString::fromUtf8(c.shown)});
  }
}

// Groups at two data levels, each over records some of which are dropped for want of records
// below them: a detail group none of whose details printed, and the master groups none of whose
// masters printed (because none of their details did), are no groups on the page, before a
// change of the groups around them and at the end of the data.
TEST_F(BandEngine, GroupsAtTwoDataLevelsLeaveNoTraceOfWhatPrintedNothing) {
  struct Detail {
    char group;
    int subDetails;
  };
  struct Master {
    const char* groups;  // the two master-level groups, outermost first
    std::vector<Detail> details;
  };
  const std::vector<Master> ms = {
      {"ap", {{'x', 1}, {'x', 0}, {'y', 0}}},  // the detail group y printed nothing
      {"ap", {{'x', 0}}},                      // dropped within a group that printed
      {"aq", {{'y', 0}}},                      // the whole inner group q dropped, then a outer change
      {"bp", {{'x', 0}, {'y', 2}}},            // the first detail group dropped
      {"bp", {{'z', 0}}},                      // dropped at the end of the data
  };
  auto master = [ms](TfrDataset* m) -> const Master& { return ms[size_t(std::clamp(m->RecNo(), 0, int(ms.size()) - 1))]; };
  TzoDuraDataset* masters = counted("Masters", int(ms.size()));
  auto* details = new TzoDuraDataset(&owner);
  details->setObjectName("Details");
  details->OnCheckEOF = [=](TfrDataset* d, bool& eof) { eof = d->RecNo() >= int(master(masters).details.size()); };
  // A footer at the end of a source reads its last record.
  auto detail = [=]() -> const Detail& {
    const auto& list = master(masters).details;
    return list[size_t(std::clamp(details->RecNo(), 0, int(list.size()) - 1))];
  };
  auto* subDetails = new TzoDuraDataset(&owner);
  subDetails->setObjectName("SubDetails");
  subDetails->OnCheckEOF = [=](TfrDataset* d, bool& eof) { eof = d->RecNo() >= detail().subDetails; };
  report->OnGetValue = [=](const QString& name, Variant& v) {
    if (name == "MV") v = Variant(std::min(masters->RecNo(), int(ms.size()) - 1) + 1);
    if (name == "L1") v = Variant(QString(QChar(master(masters).groups[0])));
    if (name == "L2") v = Variant(QString(QChar(master(masters).groups[1])));
    if (name == "K") v = Variant(QString(QChar(detail().group)));
    if (name == "DV") v = Variant(10 * (std::min(masters->RecNo(), int(ms.size()) - 1) + 1) + details->RecNo() + 1);
  };
  TfrPage* p = newPage(2000);
  band(p, btGroupHeader, "Group1", 10, 20, "[L1]");
  text(p, "G1", 10, 11, "G1 [L1]");
  band(p, btGroupHeader, "Group2", 40, 20, "[L2]");
  text(p, "G2", 10, 41, "G2 [L2]");
  band(p, btMasterData, "Master", 70, 20, "Masters");
  text(p, "M", 10, 71, "M [MV]");
  band(p, btGroupHeader, "GroupK", 100, 20, "[K]")->Master = "Detail";
  text(p, "GK", 10, 101, "GK [K]");
  band(p, btDetailData, "Detail", 130, 20, "Details");
  text(p, "D", 10, 131, "D [DV]");
  band(p, btSubDetailData, "SubDetail", 160, 20, "SubDetails");
  text(p, "S", 10, 161, "S");
  band(p, btGroupFooter, "GroupKFooter", 190, 20);
  text(p, "FK", 10, 191, "FK [K] [COUNT(Detail)] [SUM([DV])]");
  band(p, btGroupFooter, "GroupFooter2", 220, 20);
  text(p, "F2", 10, 221, "F2 [L2] [COUNT(Master)] [SUM([MV])]");
  band(p, btGroupFooter, "GroupFooter1", 250, 20);
  text(p, "F1", 10, 251, "F1 [L1] [COUNT(Master)] [SUM([MV])]");
  ScriptedUi ui;
  ASSERT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
  QStringList shown = allTexts();
  shown.removeAll(QString());
  EXPECT_EQ(shown, QStringList({"G1 a", "G2 p", "M 1", "GK x", "D 11", "S", "FK x 1 11", "F2 p 1 1", "F1 a 1 1",
                                "G1 b", "G2 p", "M 4", "GK y", "D 42", "S", "S", "FK y 1 42", "F2 p 1 4", "F1 b 1 4"}));
}

// Nested groups and masters that start new pages, some of the masters dropped for want of
// details: the pages are those of the same report over the printed masters alone. A group or a
// master that printed nothing makes no page and breaks none, at the inner level and the outer,
// whether the group around it changes or the data end.
TEST_F(BandEngine, NestedGroupsOnNewPagesWithoutAPrintedMasterMakeNoPage) {
  struct Master {
    const char* groups;  // outer and inner group
    int details;
  };
  struct Case {
    const char* what;
    std::vector<Master> masters;
  };
  const Case cases[] = {
      {"an inner group dropped between printed ones", {{"ax", 1}, {"ay", 0}, {"az", 1}}},
      {"the last inner group dropped at an outer change and at the end", {{"ax", 1}, {"ay", 0}, {"bx", 1}, {"by", 0}}},
      {"the first inner group dropped", {{"ax", 0}, {"ay", 2}, {"bx", 0}, {"by", 1}}},
      {"a whole outer group dropped", {{"ax", 1}, {"bx", 0}, {"by", 0}, {"cx", 1}}},
      {"the first and the last outer group dropped", {{"ax", 0}, {"bx", 1}, {"by", 0}, {"cy", 1}, {"dy", 0}}},
      {"every other master dropped", {{"ax", 1}, {"ax", 0}, {"ay", 1}, {"ay", 0}, {"by", 1}, {"by", 0}}},
  };
  // The pages built over `rows`; each master shows its number in the case.
  auto build = [&](const std::vector<Master>& rows, const std::vector<int>& numbers, int newPages) {
    std::vector<int> perMaster;
    for (const Master& m : rows) perMaster.push_back(m.details);
    report->ClearTemplate();
    const auto [masters, details] = mastersAndDetails(perMaster);
    report->OnGetValue = [masters = masters, rows, numbers](const QString& name, Variant& v) {
      const size_t row = std::min(size_t(masters->RecNo()), rows.size() - 1);
      if (name == "MV") v = Variant(numbers[row]);
      if (name == "L1") v = Variant(QString(QChar(rows[row].groups[0])));
      if (name == "L2") v = Variant(QString(QChar(rows[row].groups[1])));
    };
    TfrPage* p = newPage(1000);
    auto* outer = band(p, btGroupHeader, "Group1", 10, 20, "[L1]");
    if (newPages & 1) outer->Flags |= bfFormNewPage;
    text(p, "G1", 10, 11, "G1 [L1]");
    auto* inner = band(p, btGroupHeader, "Group2", 40, 20, "[L2]");
    if (newPages & 2) inner->Flags |= bfFormNewPage;
    text(p, "G2", 10, 41, "G2 [L2]");
    auto* master = band(p, btMasterData, "Master", 70, 20, "Masters");
    if (newPages & 4) master->Flags |= bfFormNewPage;
    text(p, "M", 10, 71, "M [MV]");
    band(p, btDetailData, "Detail", 100, 20, "Details");
    text(p, "D", 20, 101, "");
    band(p, btGroupFooter, "GroupFooter2", 130, 20);
    text(p, "F2", 10, 131, "F2 [L2] [COUNT(Master)] [SUM([MV])]");
    band(p, btGroupFooter, "GroupFooter1", 160, 20);
    text(p, "F1", 10, 161, "F1 [L1] [COUNT(Master)] [SUM([MV])]");
    ScriptedUi ui;
    EXPECT_TRUE(report->BuildReport()) << ui.messageTexts().join("\n").toStdString();
    QStringList pages;
    for (QStringList page : builtTexts()) {
      page.removeAll(QString());
      pages << page.join(", ");
    }
    // The next build makes its own sources under the same names.
    masters->setObjectName(QString());
    details->setObjectName(QString());
    return pages.join(" / ").toStdString();
  };
  for (const Case& c : cases)
    for (const int newPages : {1, 2, 3, 4, 7}) {
      const char* const which[] = {"", "outer", "inner", "both groups", "each master", "", "", "groups and masters"};
      SCOPED_TRACE(QString("%1; new pages: %2").arg(c.what, which[newPages]).toStdString());
      std::vector<int> all, printedNumbers;
      std::vector<Master> printed;
      for (size_t i = 0; i < c.masters.size(); ++i) {
        all.push_back(int(i) + 1);
        if (c.masters[i].details == 0) continue;
        printed.push_back(c.masters[i]);
        printedNumbers.push_back(int(i) + 1);
      }
      EXPECT_EQ(build(c.masters, all, newPages), build(printed, printedNumbers, newPages));
    }
}

// Margins at and past the room of an A4 page (1069 report pixels high), with a data band of 20
// pixels and 5 records: every build ends, printing or saying why; none starts pages for ever.
// (A build that hangs ends the test program by its time cap, a minute on an idle machine.)
TEST_F(BandEngine, MarginsLeavingNoRoomEndTheBuild) {
  struct Case {
    const char* what;
    int top, bottom, left;
    int builds;   // 1 builds, 0 refused with a message, -1 either
  };
  const Case cases[] = {
      {"room for three bands", 36, 1069 - 36 - 60, 36, 1},
      {"room for half a band", 36, 1069 - 36 - 10, 36, -1},
      {"no room at all", 600, 600, 36, 0},
      {"top margin beyond the page", 1000000, 36, 36, 0},
      {"left margin beyond the page", 36, 36, 1000000, -1},
  };
  insertNumbered(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    report->Pages.clear();
    TfrPage* p = newPage();
    p->TopMargin = c.top;
    p->BottomMargin = c.bottom;
    p->LeftMargin = c.left;
    band(p, btMasterData, "Data", 80, 20, "frDBDataSet1");
    text(p, "D", 10, 81, kItem);
    ScriptedUi ui;
    LoadAlarm::Arm(60);
    const bool built = report->BuildReport();
    LoadAlarm::Arm(0);
    if (c.builds >= 0) EXPECT_EQ(built, c.builds == 1) << ui.messageTexts().join("|").toStdString();
    if (!built) EXPECT_FALSE(ui.messages().isEmpty());
    EXPECT_LE(report->EMFPages().Count(), 20);
  }
}
