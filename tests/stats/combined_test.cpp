// The combined reports: deposits, last year's arrears and their collection per house (report
// one); due and received sums of seven charge groups per month (reports two and three).
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "shell/dm.h"
#include "shell/windowparts.h"
#include "stats/combined.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/statements_run.h"

namespace {

class CombinedTest : public StatsTest {
 protected:
  void seed() {
    twoBuildingsWithAHouseEach();
    exec("update 房屋资料 set 房屋面积 = 50.5 where 房屋代码 = 'A-101'");
  }
};

}  // namespace

TEST_F(CombinedTest, ReportOneSumsDepositsArrearsAndCollectedArrearsOfTheYear) {
  ScriptedUi ui;
  seed();
  deposit("2006-01-01 00:00:00", "A-101", "收取", "行为保证金", "100.1");
  deposit("2006-12-31 23:00:00", "A-101", "退还", "物管费保证金", "0.2");  // any operation adds
  deposit("2005-12-31 12:00:00", "A-101", "收取", "物管费保证金", "999");
  deposit("2006-06-01 00:00:00", "A-101", "收取", "综合管理费保证金", "0.3");
  bill("A-101", "一栋", "综合管理费", 2005, 5, "0.1");
  bill("A-101", "一栋", "电费1", 2005, 5, "0.2");
  bill("A-101", "一栋", "物管费", 2005, 6, "10.1", "现金", "2006-03-01 10:00:00");
  bill("A-101", "一栋", "水费", 2005, 6, "7", "现金", "2005-12-20 10:00:00");
  bill("A-101", "一栋", "其它", 2005, 6, "99");
  bill("A-101", "一栋", "综合管理费", 2006, 5, "55");  // this year's bills are not arrears

  auto w = open<TForm_statistics_mafan1>();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入年度,请重新输入!"));
  setText(w->ComboBox4, u8("2006年"));
  w->SpeedButton1->click();
  const QStringList fields{"texta", "floata", "moneya", "moneyb", "moneyc", "money1", "money2",
                           "moneye", "moneyi", "moneyo", "money3", "moneyj", "moneyp"};
  EXPECT_EQ(scratch(fields), (QStringList{u8("A-101|50.5|100.1|0.2|0|0.3|0.1|0|0.2|0|0|10.1|0"),
                                          u8("B-201||0|0|0|0|0|0|0|0|0|0|0")}));
  struct Case {
    const char* house;
    const char* buildingName;
    QStringList codes;
  };
  const Case cases[] = {{"A-101", "", {u8("A-101")}},
                        {"", "十一", {u8("B-201")}},
                        {"A-101", "十一", {}},
                        {"' or 1=1 --", "", {}}};
  for (const Case& c : cases) {
    w->Edit1->setText(u8(c.house));
    w->ComboBox2->setEditText(u8(c.buildingName));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"texta"}), c.codes) << c.house << c.buildingName;
  }
}

// The year's deposits are read by the index of dates in parts of rowids, each a statement of its
// own that another seat's commit waits for at most (before, one grouped statement over the year
// held the office to its end). Whatever the parts' size (one row, a few, every row at once, no
// parts at all), each house's deposits per category are those of the test's own GROUP BY over
// the year's movements: a house's code kept in other letter case is the same house, movements of
// the day before and after the year and of other categories count nowhere.
TEST_F(CombinedTest, ReportOneReadsTheYearsDepositsInPartsWithTheSumsOfOneGroupedStatement) {
  seed();
  // 120 movements: three spellings of two houses, six categories (one not the report's), dates
  // on the year's first and last second and just outside it, amounts of four decimals.
  exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 119) "
       "insert into 押金明细表 (日期, 房屋代码, 操作类型, 押金类别, 金额) select "
       "case i % 4 when 0 then '2006-01-01 00:00:00' when 1 then '2006-12-31 23:59:59' "
       "when 2 then case when i % 8 = 2 then '2005-12-31 23:59:59' else '2007-01-01 00:00:00' end else '2006-06-15 12:00:00' end, "
       "case i % 3 when 0 then 'A-101' when 1 then 'a-101' else 'B-201' end, '收取', "
       "case i % 6 when 0 then '行为保证金' when 1 then '物管费保证金' when 2 then '公摊水电费押金' "
       "when 3 then '宣传推广费押金' when 4 then '综合管理费保证金' else '装修押金' end, "
       "(i * 37 % 1000) + 0.0001 * (i * 13 % 10000) from n");
  const char* const kinds[] = {"行为保证金", "物管费保证金", "公摊水电费押金", "宣传推广费押金", "综合管理费保证金"};
  const QStringList fields{"texta", "moneya", "moneyb", "moneyc", "moneyd", "money1"};
  QStringList expected;
  for (const char* code : {"A-101", "B-201"}) {
    QStringList line{u8(code)};
    for (const char* kind : kinds)
      line << RowsIn(Dm1->ADO_system,
                     u8("select coalesce(sum(金额), 0) from 押金明细表 where 日期 between '2006-01-01 00:00:00' and "
                        "'2006-12-31 23:59:59' and upper(房屋代码)='%1' and 押金类别='%2'")
                         .arg(u8(code), u8(kind)),
                     [](TDataSet& q) { return q.Fields()[0]->AsMoney().toString(); })
                  .value(0);
    expected << line.join(QLatin1Char('|'));
  }
  ASSERT_NE(expected[0], u8("A-101|0|0|0|0|0"));
  // The statements of the run that read the deposits' amounts (not the look-ups of the span's rowids).
  StatementsRun statements(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()));
  const int savedRows = TGroupedSums::RowsPerPart;
  const struct {
    int rowsPerPart;
    bool inParts;  // more than one statement reads the year's deposits
  } cases[] = {{1, true}, {7, true}, {savedRows, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowsPerPart);
    statements.clear();
    TGroupedSums::RowsPerPart = c.rowsPerPart;
    auto w = open<TForm_statistics_mafan1>();
    setText(w->ComboBox4, u8("2006年"));
    w->SpeedButton1->click();
    TGroupedSums::RowsPerPart = savedRows;
    EXPECT_EQ(scratch(fields), expected);
    const QStringList reads = statements.caught().filter(u8("from 押金明细表 where")).filter(u8("金额"));
    if (c.inParts) EXPECT_GT(reads.size(), 3) << "the year's deposits read in one statement:\n" << reads.join(u8("\n")).toStdString();
    else EXPECT_EQ(reads.size(), 1) << reads.join(u8("\n")).toStdString();
  }
}

TEST_F(CombinedTest, ReportTwoFillsTwelveMonthsOfFourteenGroupsAndHidesColumnsFromTheRight) {
  ScriptedUi ui;
  seed();
  bill("A-101", "一栋", "物管费", 2006, 1, "1.1");
  bill("A-101", "一栋", "水费", 2006, 1, "0.2", "现金", "2006-01-05 00:00:00");
  bill("A-101", "一栋", "经营管理费", 2006, 3, "5", "现金", "2006-03-05 00:00:00");
  bill("A-101", "一栋", "自用水费", 2006, 12, "0.3");
  TForm_statistics_mafan2 w;
  w.FillFilterLists();
  EmptyTroubleTableForOpening();
  w.SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入统计年度,重新输入！"));
  setText(w.ComboBox4, u8("2006年"));
  w.Edit1->setText(u8("A-101"));
  w.SpeedButton1->click();
  EXPECT_EQ(scratch({"textb", "money1", "money7", "money14", "money32", "money39", "money36", "money161", "money168"},
                    "麻烦"),
            QStringList{u8("A-101|1.1|0.2|0.2|5|5|0|0.3|0")});
  TDBGridColumnsEh* columns = w.DBGridEh1->Columns();
  ASSERT_EQ(columns->Count(), 5 + 168);
  EXPECT_EQ(columns->Items(5)->Title()->Caption(), u8("2006年1月应收|基本物管费"));
  EXPECT_EQ(columns->Items(5)->FieldName(), QStringLiteral("money1"));
  EXPECT_EQ(columns->Items(172)->Title()->Caption(), u8("2006年12月实收|自用水费"));
  EXPECT_EQ(columns->Items(172)->FieldName(), QStringLiteral("money168"));

  // A second run rebuilds the columns and the rows instead of adding to them.
  w.SpeedButton1->click();
  EXPECT_EQ(columns->Count(), 5 + 168);
  EXPECT_EQ(scratch({"textb"}, "麻烦").size(), 1);

  EXPECT_FALSE(w.ToolButton1->isEnabled());
  w.ToolButton2Click();
  w.ToolButton2Click();
  EXPECT_FALSE(columns->Items(172)->Visible());
  EXPECT_FALSE(columns->Items(171)->Visible());
  ASSERT_EQ(w.PopupMenu1->actions().size(), 2);
  EXPECT_EQ(w.PopupMenu1->actions().at(0)->text(), u8("2006年12月实收\t自用电费"));
  EXPECT_EQ(w.PopupMenu1->actions().at(1)->text(), u8("2006年12月实收\t自用水费"));
  EXPECT_TRUE(w.ToolButton1->isEnabled());
  // Restoring the older entry moves its column to the end of the visible ones.
  w.RestoreHiddenColumn(w.PopupMenu1->actions().at(1));
  QApplication::processEvents();
  EXPECT_TRUE(columns->Items(171)->Visible());
  EXPECT_EQ(columns->Items(171)->FieldName(), QStringLiteral("money168"));
  w.ToolButton1Click();
  EXPECT_EQ(w.DBGridEh1->ShownColumns().Count(), 172);
  EXPECT_FALSE(w.ToolButton1->isEnabled());
  // The house's columns (its estate's too, hidden in an office of one estate) and four amount
  // columns always stay.
  for (int i = 0; i < 200; ++i) w.ToolButton2Click();
  EXPECT_EQ(w.DBGridEh1->ShownColumns().Count(), 8);
  EXPECT_EQ(w.PopupMenu1->actions().size(), 164);
}

TEST_F(CombinedTest, ReportThreeFillsOneMonth) {
  ScriptedUi ui;
  seed();
  exec("update 房屋资料 set 房型 = '商铺' where 房屋代码 = 'B-201'");
  bill("A-101", "一栋", "自用水费", 2006, 12, "0.3");
  bill("A-101", "一栋", "电费", 2006, 12, "0.1", "现金", "2006-12-05 00:00:00");
  bill("A-101", "一栋", "电费1", 2006, 12, "0.2", "现金", "2006-12-05 00:00:00");
  TForm_statistics_mafan3 w;
  w.FillFilterLists();
  EmptyTroubleTableForOpening();
  setText(w.ComboBox4, u8("2006年"));
  w.SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入统计月份,重新输入！"));
  setText(w.ComboBox3, u8("十二月"));
  w.SpeedButton1->click();
  EXPECT_EQ(scratch({"textb", "money6", "money7", "money13", "money14"}, "麻烦"),
            (QStringList{u8("A-101|0.3|0.3|0.3|0"), u8("B-201|0|0|0|0")}));
  EXPECT_EQ(w.DBGridEh1->Columns()->Count(), 19);
  EXPECT_EQ(w.DBGridEh1->Columns()->Items(18)->Title()->Caption(), u8("2006年12月实收|自用水费"));
  w.DBComboBoxEh2->SetText(u8("商铺"));
  w.SpeedButton1->click();
  EXPECT_EQ(scratch({"textb"}, "麻烦"), QStringList{u8("B-201")});
}

// The whole-year report's navigator is the windows' one: it moves the list the grid shows, and
// a row being changed is not left by it.
TEST_F(CombinedTest, TheNavigatorOfTheYearReportMovesItsListAndKeepsARowBeingChanged) {
  ScriptedUi ui;
  seed();
  bill("A-101", "一栋", "物管费", 2006, 1, "1.1");
  bill("B-201", "十一", "物管费", 2006, 1, "2.2");
  TForm_statistics_mafan2 w;
  w.FillFilterLists();
  EmptyTroubleTableForOpening();
  setText(w.ComboBox4, u8("2006年"));
  w.SpeedButton1->click();
  TADOQuery* list = Dm1->q_tongyong;
  ASSERT_EQ(scratch({"textb"}, "麻烦"), (QStringList{u8("A-101"), u8("B-201")}));
  auto* nav = w.findChild<TDBNavigatorBar*>(QStringLiteral("DBNavigator1"));
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->First->toolTip(), u8("首记录"));
  EXPECT_EQ(nav->Last->toolTip(), u8("尾记录"));
  list->First();
  const struct {
    QToolButton* button;
    const char* house;
  } presses[] = {{nav->Next, "B-201"}, {nav->Next, "B-201"}, {nav->Prior, "A-101"}, {nav->Last, "B-201"},
                 {nav->First, "A-101"}};
  for (const auto& p : presses) {
    p.button->click();
    EXPECT_EQ(list->FieldByName(QStringLiteral("textb"))->AsString(), u8(p.house)) << p.button->objectName().toStdString();
  }
  list->Edit();
  nav->Last->click();
  EXPECT_EQ(list->State(), dsEdit);
  EXPECT_EQ(list->FieldByName(QStringLiteral("textb"))->AsString(), u8("A-101"));
  list->Cancel();
}

// House types another tool kept with blanks around them and in another letter case: the type box
// offers each once, as it reads, and the type chosen selects the houses of every spelling.
TEST_F(CombinedTest, AHouseTypeKeptInSeveralSpellingsIsOfferedOnceAndChoosesEveryHouse) {
  ScriptedUi ui;
  seed();
  writeAsAnotherTool();
  exec("insert into 房型信息 (代码, 名称) values ('001', 'Shop'), ('002', ' shop　'), ('003', '住宅'), ('004', '住宅 ')");
  exec("update 房屋资料 set 房型 = ' SHOP' where 房屋代码 = 'B-201'");
  exec("update 房屋资料 set 房型 = '住宅' where 房屋代码 = 'A-101'");
  TForm_statistics_mafan3 w;
  w.FillFilterLists();
  // Each name in the first spelling read (the list is in the order of the names as kept).
  EXPECT_EQ(w.DBComboBoxEh2->Items(), (QStringList{u8("shop"), u8("住宅")}));
  EmptyTroubleTableForOpening();
  setText(w.ComboBox4, u8("2006年"));
  setText(w.ComboBox3, u8("十二月"));
  w.DBComboBoxEh2->SetText(u8("shop"));
  w.SpeedButton1->click();
  EXPECT_EQ(scratch({"textb"}, "麻烦"), QStringList{u8("B-201")});
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}
