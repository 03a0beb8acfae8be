// The payment statistics over a small estate: exact totals, filters with hostile text, empty
// results, refusals that leave the previous result, and the scratch table refilled per run.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <functional>

#include "grid/DBCtrlsEh.h"
#include "platform/format.h"
#include "stats/paymentstats.h"
#include "tests/stats/stats_fixture.h"

namespace {

class PaymentStatsTest : public StatsTest {
 protected:
  void seed() {
    building("01", "一栋");
    building("11", "十一栋");
    item("物业费");
    item("水费");
    item("电费");
    house("A-101", "一栋", "张三", "111", "甲公司", "工行", "6222");
    house("A-102", "一栋", "李四");
    house("B-201", "十一栋", "王五", "", "乙公司");
    house("C-301", "一栋", "赵六");
    // 0.1 + 0.2 and 0.7 + 0.1 are not 0.3 and 0.8 as binary doubles.
    bill("A-101", "一栋", "物业费", 2004, 11, "0.1");
    bill("A-101", "一栋", "水费", 2004, 11, "0.2");
    bill("A-101", "一栋", "物业费", 2005, 1, "33.33");
    bill("A-101", "一栋", "水费", 2005, 1, "0.2", "现金", "2005-01-20 09:00:00");
    bill("A-101", "一栋", "物业费", 2005, 3, "5");
    bill("A-101", "一栋", "电费", 2005, 4, "0");
    bill("B-201", "十一栋", "物业费", 2004, 12, "0.7", "未缴费", nullptr, "二单元");
    bill("B-201", "十一栋", "物业费", 2005, 2, "0.1", "未缴费", nullptr, "二单元");
    bill("C-301", "一栋", "物业费", 2004, 11, "100", "现金", "2004-12-05 10:00:00");
  }
};

const QStringList kArrearFields{"texte", "textc", "textd", "textf", "texta", "textb",
                                "moneya", "moneyb", "textj", "moneyc", "textg"};

const QStringList kArrearsAll{
    u8("一栋|A-101|张三|111|2004年|11月|0.3|0.3|6222||"),
    u8("||||2005年|1月|33.33|33.63|||"),
    u8("|||||||||0|"),
    u8("十一栋|B-201|王五||2004年|12月|0.7|0.7|||"),
    u8("||||2005年|2月|0.1|0.8|||"),
    u8("|||||||||0|"),
    u8("|||||合   计||34.43|2户||"),
};

}  // namespace

TEST_F(PaymentStatsTest, ArrearsListHousesWithRunningTotalsSeparatorsAndExactGrandTotal) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_arrear>();
  EXPECT_EQ(w->bitbtn_delete, nullptr);
  EXPECT_EQ(w->ComboBox1->count(), 3);
  EXPECT_EQ(w->ComboBox2->count(), 2);
  period(w.get(), 2004, 11, 2005, 2);
  w->SpeedButton1->click();
  EXPECT_EQ(scratch(kArrearFields), kArrearsAll);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(Dm1->q_tongyong->ControlsDisabled());

  // A second run replaces the lines instead of adding to them.
  w->SpeedButton1->click();
  EXPECT_EQ(scratch(kArrearFields), kArrearsAll);
}

TEST_F(PaymentStatsTest, ArrearsFiltersMatchLiterallyAndLeaveHostileTextHarmless) {
  ScriptedUi ui;
  seed();
  struct Case {
    const char* house;
    const char* buildingName;
    const char* assoc;
    const char* item;
    QStringList expected;
  };
  const Case cases[] = {
      {"A-101", "", "", "", {kArrearsAll[0], kArrearsAll[1], kArrearsAll[2], u8("|||||合   计||33.63|1户||")}},
      // Containment: 一栋 is also part of 十一栋; a wildcard typed is an ordinary character.
      {"", "一栋", "", "", kArrearsAll},
      {"", "%", "", "", {}},
      {"", "十一", "", "", {kArrearsAll[3], kArrearsAll[4], kArrearsAll[5], u8("|||||合   计||0.8|1户||")}},
      // The associated unit is trimmed.
      {"", "", "  乙公司 ", "", {kArrearsAll[3], kArrearsAll[4], kArrearsAll[5], u8("|||||合   计||0.8|1户||")}},
      // The item filter matches by containment and is repeated on each month line.
      {"", "", "", "物业",
       {u8("一栋|A-101|张三|111|2004年|11月|0.1|0.1|6222||物业"), u8("||||2005年|1月|33.33|33.43|||物业"),
        u8("|||||||||0|"), u8("十一栋|B-201|王五||2004年|12月|0.7|0.7|||物业"), u8("||||2005年|2月|0.1|0.8|||物业"),
        u8("|||||||||0|"), u8("|||||合   计||34.23|2户||")}},
      // Blanks only do not filter.
      {"   ", "  ", " ", "  ", kArrearsAll},
  };
  auto w = open<TForm_statistics_arrear>();
  period(w.get(), 2004, 11, 2005, 2);
  for (const Case& c : cases) {
    w->Edit1->setText(u8(c.house));
    w->ComboBox2->setEditText(u8(c.buildingName));
    w->ComboBox4->setEditText(u8(c.assoc));
    w->ComboBox1->setEditText(u8(c.item));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch(kArrearFields), c.expected) << c.house << " " << c.buildingName << " " << c.item;
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8("\n")).toStdString();
  // Equality on the house code: a quote cannot widen it. No house keeps such a code: it is
  // told, and the lines shown stay.
  w->Edit1->setText(u8("A-101' or '1'='1"));
  w->ComboBox2->setEditText(QString());
  w->ComboBox4->setEditText(QString());
  w->ComboBox1->setEditText(QString());
  w->SpeedButton1->click();
  EXPECT_EQ(ui.messageTexts(), QStringList{u8("房屋代码“A-101' or '1'='1”不存在,请重新输入!")});
  EXPECT_EQ(scratch(kArrearFields), kArrearsAll);
}

TEST_F(PaymentStatsTest, RefusedPeriodsAndFailedRunsKeepThePreviousResult) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_arrear>();
  period(w.get(), 2004, 11, 2005, 2);
  w->SpeedButton1->click();
  ASSERT_EQ(scratchCount(), 7);

  period(w.get(), 2005, 2, 2005, 1);
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("缴费时间从不能大于缴费时间到,请重新输入!"));
  EXPECT_EQ(ui.lastMessage().caption, u8("提示"));
  EXPECT_EQ(scratchCount(), 7);

  period(w.get(), 2004, 11, 2005, 2);
  w->DateTimePicker2->Clear();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入缴费时间,请重新输入!"));
  EXPECT_EQ(scratchCount(), 7);

  // A database error in the middle of a run: the whole refill is rolled back.
  period(w.get(), 2004, 11, 2005, 2);
  exec("alter table 收费明细表 rename to 收费明细表_旧");
  const int shown = ui.messages().size();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.messages().size(), shown + 1);
  EXPECT_EQ(scratch(kArrearFields), kArrearsAll);
  EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 7);
  EXPECT_FALSE(Dm1->q_tongyong->ControlsDisabled());
  EXPECT_FALSE(Dm1->db_local->InTransaction());
  EXPECT_TRUE(w->Animate1->isHidden());
}

TEST_F(PaymentStatsTest, NoHouseInArrearsLeavesTheTableEmptyWithoutTotalLine) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_arrear>();
  period(w.get(), 2006, 1, 2006, 12);
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 0);
  // The month lying between paid and zero rows only: C-301 paid, A-101 zero in 2005-4.
  period(w.get(), 2005, 4, 2005, 4);
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 0);
  // Print, export and delete on an empty result show nothing.
  w->bitbtn_print->click();
  w->bitbtn_out->click();
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(ui.dialogs().isEmpty());
}

TEST_F(PaymentStatsTest, MonthTotalsCountHousesAndSumExactly) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_money>();
  period(w.get(), 2004, 10, 2005, 6);
  w->SpeedButton1->click();
  const QStringList fields{"texta", "textb", "numbera", "moneya", "numberb", "moneyb", "numberc", "moneyc"};
  EXPECT_EQ(scratch(fields), (QStringList{
                                 u8("2004年|11月|2|100.3|1|100|1|0.3"),
                                 u8("2004年|12月|1|0.7|0|0|1|0.7"),
                                 u8("2005年|1月|1|33.53|1|0.2|1|33.33"),
                                 u8("2005年|2月|1|0.1|0|0|1|0.1"),
                                 u8("2005年|3月|1|5|0|0|1|5"),
                                 // Amounts of 0, but a house billed: the month is listed.
                                 u8("2005年|4月|1|0|0|0|1|0"),
                             }));
  EXPECT_EQ(scratchSum("moneya"), M("139.63"));
  EXPECT_EQ(scratchSum("moneyb") + scratchSum("moneyc"), M("139.63"));

  // The item filter is exact, the house filter text is repeated on every line.
  w->ComboBox1->setEditText(u8("物业"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 0);
  w->ComboBox1->setEditText(u8("水费"));
  w->Edit1->setText(u8("A-101"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratch({"texta", "textb", "moneya", "moneyb", "moneyc", "textc"}),
            (QStringList{u8("2004年|11月|0.2|0|0.2|A-101"), u8("2005年|1月|0.2|0.2|0|A-101")}));
}

// The totals of a period are those of its months, however long it is (a period of decades
// reads the table through and leaves out the months outside it, a month alone goes by the index
// of months): a row counts in the month its texts name exactly ("03" names no month), and a
// row without a house code adds its amount but no house.
TEST_F(PaymentStatsTest, MonthAndItemTotalsOfAnyPeriodAreThoseOfItsMonths) {
  ScriptedUi ui;
  seed();
  // A month the start left as stored ("03" beside a bill of the month the key refused to join).
  writeAsAnotherTool();
  exec(u8("insert into 收费明细表 (收费名称, 收费金额, 年度, 月份, 房屋代码, 缴费状态) values "
          "('物业费', 7, '2005', '03', 'A-101', '未缴费'), ('水费', 2, '2005', '3', null, '未缴费')"));
  const QStringList moneyFields{"texta", "textb", "numbera", "moneya", "numberb", "moneyb", "numberc", "moneyc"};
  const QStringList itemFields{"texta", "textb", "textc", "moneya", "moneyb", "moneyc"};
  const struct {
    const char* name;
    std::function<std::unique_ptr<TStatisticsWindow>()> open;
    QStringList fields;
  } windows[] = {
      {"month totals", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_money>()); }, moneyFields},
      {"item totals", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_item>()); }, itemFields},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    auto w = window.open();
    auto run = [&](int y1, int m1, int y2, int m2) {
      period(w.get(), y1, m1, y2, m2);
      w->SpeedButton1->click();
      return scratch(window.fields);
    };
    // Each month alone, then the year 2005's months alone.
    QStringList byMonth, of2005;
    for (const auto& [y, m] : {std::pair{2004, 11}, {2004, 12}, {2005, 1}, {2005, 2}, {2005, 3}, {2005, 4}}) {
      const QStringList lines = run(y, m, y, m);
      byMonth << lines;
      if (y == 2005) of2005 << lines;
    }
    EXPECT_EQ(run(2004, 11, 2005, 4), byMonth);
    EXPECT_EQ(run(1990, 1, 2060, 12), byMonth);
    EXPECT_EQ(run(2005, 1, 2060, 12), of2005);
    if (window.fields == moneyFields) EXPECT_EQ(byMonth.value(4), u8("2005年|3月|1|7|0|0|1|7"));
  }
}

// Bill rows whose year is an odd text (a year of one digit, a year written in words, an empty
// one: rows this program did not write) name no month of any period and change no total,
// though as texts they sort after or before every year of the table.
TEST_F(PaymentStatsTest, RowsWithAnOddYearTextLeaveEveryPeriodsTotalsAlone) {
  ScriptedUi ui;
  seed();
  const QStringList moneyFields{"texta", "textb", "numbera", "moneya", "numberb", "moneyb", "numberc", "moneyc"};
  const QStringList itemFields{"texta", "textb", "textc", "moneya", "moneyb", "moneyc"};
  const struct {
    const char* name;
    std::function<std::unique_ptr<TStatisticsWindow>()> open;
    QStringList fields;
  } windows[] = {
      {"month totals", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_money>()); }, moneyFields},
      {"item totals", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_item>()); }, itemFields},
  };
  const struct {
    int y1, m1, y2, m2;
  } periods[] = {{2005, 1, 2005, 1}, {2004, 11, 2005, 4}, {1990, 1, 2060, 12}};
  std::vector<QStringList> before;
  for (const auto& window : windows) {
    auto w = window.open();
    for (const auto& p : periods) {
      period(w.get(), p.y1, p.m1, p.y2, p.m2);
      w->SpeedButton1->click();
      before.push_back(scratch(window.fields));
      EXPECT_FALSE(before.back().isEmpty());
    }
  }
  writeAsAnotherTool();  // rows the start could not read and left as stored
  exec(u8("insert into 收费明细表 (收费名称, 收费金额, 年度, 月份, 房屋代码, 缴费状态) values "
          "('物业费', 7, '9', '1', 'A-101', '未缴费'), ('物业费', 8, '二〇〇五', '1', 'A-101', '未缴费'), "
          "('水费', 9, '', '1', 'A-101', '未缴费'), ('水费', 9, '0999', '1', 'A-101', '未缴费')"));
  size_t i = 0;
  for (const auto& window : windows) {
    auto w = window.open();
    for (const auto& p : periods) {
      SCOPED_TRACE(QStringLiteral("%1 %2-%3 to %4-%5").arg(QString::fromUtf8(window.name)).arg(p.y1).arg(p.m1).arg(p.y2).arg(p.m2).toStdString());
      period(w.get(), p.y1, p.m1, p.y2, p.m2);
      w->SpeedButton1->click();
      EXPECT_EQ(scratch(window.fields), before[i++]);
    }
  }
}

TEST_F(PaymentStatsTest, ItemTotalsPerMonthAndItemInItemOrder) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_item>();
  EXPECT_EQ(w->ComboBox1, nullptr);
  period(w.get(), 2004, 11, 2005, 1);
  w->SpeedButton1->click();
  const QStringList fields{"texta", "textb", "textc", "moneya", "moneyb", "moneyc"};
  const QStringList expected{
      u8("2004年|11月|物业费|100.1|100|0.1"), u8("2004年|11月|水费|0.2|0|0.2"), u8("2004年|12月|物业费|0.7|0|0.7"),
      u8("2005年|1月|物业费|33.33|0|33.33"), u8("2005年|1月|水费|0.2|0.2|0")};
  EXPECT_EQ(scratch(fields), expected);

  // Zero amounts are skipped here.
  period(w.get(), 2005, 4, 2005, 4);
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 0);

  // An office keeping no charge item still lists its bills, each item name on a line of its
  // own (in the order the bills' names are met).
  exec("delete from 收费项目");
  period(w.get(), 2004, 11, 2005, 1);
  w->SpeedButton1->click();
  QStringList lines = scratch(fields), sortedExpected = expected;
  lines.sort();
  sortedExpected.sort();
  EXPECT_EQ(lines, sortedExpected);
}

TEST_F(PaymentStatsTest, FullStatusShowsEveryRowOnceAndItsFootersAddUp) {
  ScriptedUi ui;
  seed();
  // A bill of a house missing from the house table is listed with empty contact columns.
  bill("Z-999", "一栋", "物业费", 2004, 12, "1.1");
  auto w = open<TForm_statistics_quankuang>();
  EXPECT_EQ(w->ComboBox1->count(), 12);
  period(w.get(), 2004, 11, 2005, 1);
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 7);
  EXPECT_EQ(scratchSum("moneya"), M("135.63"));
  EXPECT_EQ(scratchSum("moneyb"), M("100.2"));
  EXPECT_EQ(scratchSum("moneyc"), M("35.43"));
  const QStringList rows = scratch({"texta", "textf", "textg", "textc", "textd", "texte", "textl", "textj"});
  EXPECT_TRUE(rows.contains(u8("C-301|2004|11|物业费|物业费|||")));
  EXPECT_TRUE(rows.contains(u8("Z-999|2004|12|物业费||物业费||")));
  EXPECT_EQ(rows.first().section(QLatin1Char('|'), 0, 0), u8("A-101"));
  EXPECT_EQ(rows.last().section(QLatin1Char('|'), 0, 0), u8("Z-999"));
  EXPECT_EQ(rows.first().section(QLatin1Char('|'), 6, 7), u8("111|6222"));

  // The footers count the lines of the run, not the empty list the window opened with.
  EXPECT_EQ(M(footerText(w->DBGridEh1, "moneya")), M("135.63"));
  EXPECT_EQ(M(footerText(w->DBGridEh1, "moneyc")), M("35.43"));

  // The unit filter is exact; the footers follow each run.
  struct Case {
    const char* unit;
    int rows;
  };
  for (const Case& c : {Case{"一单", 0}, Case{"二单元", 1}, Case{"一单元", 6}}) {
    w->ComboBox1->setEditText(u8(c.unit));
    w->SpeedButton1->click();
    EXPECT_EQ(scratchCount(), c.rows) << c.unit;
    EXPECT_EQ(M(footerText(w->DBGridEh1, "moneya")), scratchSum("moneya")) << c.unit;
  }
}

TEST_F(PaymentStatsTest, SingleBillingMonthSelectsOnlyItsRows) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_weijiao>();
  period(w.get(), 2004, 11, 2004, 11);
  w->SpeedButton1->click();
  EXPECT_EQ(scratchSum("moneyb"), M("0.3"));
  EXPECT_EQ(scratchCount(), 2);
  const QStringList rows = scratch({"texta", "texte", "textf", "textd"});
  EXPECT_TRUE(rows.contains(u8("A-101|2004|11|物业费")));
  EXPECT_TRUE(rows.contains(u8("A-101|2004|11|水费")));
}

TEST_F(PaymentStatsTest, PaidListWithPaymentDatesAndItsChecks) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_yijiao>();
  period(w.get(), 2004, 11, 2005, 1);
  w->SpeedButton1->click();
  EXPECT_EQ(scratch({"texta", "textd", "moneyb", "textm"}).size(), 2);
  EXPECT_EQ(scratchSum("moneyb"), M("100.2"));

  struct Case {
    const char* from;
    const char* to;
    const char* message;  // nullptr: runs
    int rows;
  };
  const Case cases[] = {
      {"2004-12-1", nullptr, "实缴时间输入错误,请重新输入", 2},
      {"2004-12-31", "2004-12-1", "实缴时间从不能大于实缴时间到,请重新输入", 2},
      {"2004-12-1", "2004-12-31", nullptr, 1},
      {"2006-1-1", "2006-12-31", nullptr, 0},
      {"2005-1-20", "2005-1-20", nullptr, 1},
  };
  for (const Case& c : cases) {
    w->DBDateTimeEditEh1->SetValue(Variant::dateTime(StrToDate(u8(c.from))));
    if (c.to) w->DBDateTimeEditEh2->SetValue(Variant::dateTime(StrToDate(u8(c.to))));
    else w->DBDateTimeEditEh2->SetValue(Variant::null());
    const int shown = ui.messages().size();
    w->SpeedButton1->click();
    if (c.message) {
      ASSERT_EQ(ui.messages().size(), shown + 1) << c.from;
      EXPECT_EQ(ui.lastMessage().text, u8(c.message));
      EXPECT_EQ(ui.lastMessage().icon, MsgIcon::Information);
    } else {
      EXPECT_EQ(ui.messages().size(), shown) << c.from;
    }
    EXPECT_EQ(scratchCount(), c.rows) << c.from;
  }
  EXPECT_EQ(scratch({"texta", "textd", "moneyb"}), QStringList{u8("A-101|水费|0.2")});

  // The paid list names its own missing-date message.
  w->DateTimePicker1->Clear();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入应缴日期,请重新输入!"));
}

TEST_F(PaymentStatsTest, BuildingTotalsPerItemAndBuildingForPeriodAndAllTime) {
  ScriptedUi ui;
  seed();
  exec("delete from 收费明细表");
  bill("A-101", "一栋", "物业费", 2008, 2, "10.1");
  bill("B-201", "十一栋", "物业费", 2008, 2, "0.2", "现金", "2008-02-03 00:00:00");
  bill("A-101", "一栋", "水费", 2006, 1, "3");
  auto w = open<TForm_statistics_storey>();
  period(w.get(), 2008, 2, 2008, 2);
  w->SpeedButton1->click();
  const QStringList fields{"textb", "texta", "moneya", "moneyb", "moneyc", "moneyd", "moneye", "moneyf", "textc", "textd"};
  EXPECT_EQ(scratch(fields), (QStringList{
                                 u8("物业费|一栋|10.1|0|10.1|10.1|0|10.1|2008-2-1 0:0:0|2008-2-29 23:59:59"),
                                 u8("物业费|十一栋|0.2|0.2|0|0.2|0.2|0|2008-2-1 0:0:0|2008-2-29 23:59:59"),
                                 u8("水费|一栋|0|0|0|3|0|3|2008-2-1 0:0:0|2008-2-29 23:59:59"),
                             }));
  period(w.get(), 2007, 2, 2007, 2);
  w->SpeedButton1->click();
  EXPECT_EQ(scratch({"textd"}).value(0), u8("2007-2-28 23:59:59"));

  // The building filter chooses buildings by containment; each sums its own rows exactly.
  period(w.get(), 2008, 2, 2008, 2);
  w->ComboBox2->setEditText(u8("十一"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratch({"texta", "moneya"}), QStringList{u8("十一栋|0.2")});
  w->ComboBox2->setEditText(u8("'; drop table 收费明细表; --"));
  w->SpeedButton1->click();
  EXPECT_EQ(scratchCount(), 1);  // no building: the previous result stays
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(PaymentStatsTest, BuildingMonthTotalsListEveryBuildingWithItsOwnRows) {
  ScriptedUi ui;
  seed();
  exec("delete from 收费明细表");
  building("02", "二栋");
  bill("A-101", "一栋", "物业费", 2008, 2, "10.1");
  bill("A-101", "一栋", "物业费", 2008, 12, "0.2");
  bill("B-201", "十一栋", "物业费", 2008, 2, "0.2", "现金", "2008-02-03 00:00:00");
  bill("B-201", "十一栋", "水费", 2008, 3, "0.1");
  auto w = open<TForm_statistics_month_storey>();
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("没有输入缴费年度,重新输入"));
  EXPECT_EQ(scratchCount(), 0);

  w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(QStringLiteral("2008")));
  w->SpeedButton1->click();
  const QStringList fields{"texta", "textb", "textc", "moneyb", "moneyc", "moneyl", "moneym", "moneya"};
  EXPECT_EQ(scratch(fields), (QStringList{
                                 u8("一栋|2008年所有收费项目|应缴|10.1|0|0.2|10.3|0"),
                                 u8("二栋|2008年所有收费项目|应缴|0|0|0|0|0"),
                                 u8("十一栋|2008年所有收费项目|应缴|0.2|0.1|0|0.3|0"),
                             }));
  struct Case {
    const char* status;
    const char* itemName;
    QStringList expected;
  };
  const Case cases[] = {
      {"实缴", nullptr, {u8("一栋|0|0"), u8("二栋|0|0"), u8("十一栋|0.2|0.2")}},
      {"未缴", nullptr, {u8("一栋|10.1|10.3"), u8("二栋|0|0"), u8("十一栋|0|0.1")}},
      {"未缴", "水费", {u8("一栋|0|0"), u8("二栋|0|0"), u8("十一栋|0|0.1")}},
  };
  for (const Case& c : cases) {
    setText(w->ComboBox4, u8(c.status));
    if (c.itemName) setText(w->ComboBox3, u8(c.itemName));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"texta", "moneyb", "moneym"}), c.expected) << c.status;
    EXPECT_EQ(scratch({"textc"}).value(0), u8(c.status));
  }
  EXPECT_EQ(scratch({"textb"}).value(0), u8("2008年水费"));
}

TEST_F(PaymentStatsTest, TitleClicksReorderTheWholeResultAndDoNothingWhenEmpty) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_item>();
  TColumnEh* itemColumn = w->DBGridEh1->Columns()->Items(2);
  ASSERT_EQ(itemColumn->FieldName(), QStringLiteral("textc"));
  // Empty: the order line stays as the opener set it.
  itemColumn->Title()->SetSortMarker(smDownEh);
  w->DBGridEh1SortMarkingChanged();
  EXPECT_EQ(Dm1->q_tongyong->SQL.last(), QStringLiteral("order by texta"));
  itemColumn->Title()->SetSortMarker(smNoneEh);

  period(w.get(), 2004, 11, 2005, 1);
  w->SpeedButton1->click();
  EXPECT_EQ(Dm1->q_tongyong->SQL.last(), QStringLiteral(" order by texta,textb"));
  itemColumn->Title()->SetSortMarker(smUpEh);  // upward: descending
  w->DBGridEh1SortMarkingChanged();
  EXPECT_EQ(Dm1->q_tongyong->SQL.last(), QStringLiteral(" ORDER BY textc DESC "));
  QStringList order;
  TADOQuery* q = Dm1->q_tongyong;
  for (q->First(); !q->Eof(); q->Next()) order << q->FieldByName(QStringLiteral("textc"))->AsString();
  QStringList sorted = order;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  EXPECT_EQ(order, sorted);
  EXPECT_EQ(order.size(), 5);
}

namespace {

// A run that takes more than a second shows its progress; 停止 ends it without a message and
// the previous result stays.
TEST_F(PaymentStatsTest, LongRunShowsProgressAndStopKeepsThePreviousResult) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_money>();
  period(w.get(), 2004, 10, 2005, 6);
  w->SpeedButton1->click();
  const QStringList fields{"texta", "textb", "moneya"};
  const QStringList before = scratch(fields);
  ASSERT_EQ(before.size(), 6);

  int ticks = 0;
  QWidget* shown = nullptr;
  TStatisticsProgress::OnTick = [&](TStatisticsProgress& progress) {
    ++ticks;
    if (ticks == 1) QThread::msleep(1100);  // the run is slow from here on
    if (!shown && progress.Window() && progress.Window()->isVisible()) {
      shown = progress.Window();
      auto* stop = shown->findChild<QPushButton*>();
      ASSERT_NE(stop, nullptr);
      EXPECT_EQ(stop->text(), u8("停止"));
      stop->click();
    }
  };
  period(w.get(), 2004, 11, 2005, 1);
  w->SpeedButton1->click();
  TStatisticsProgress::OnTick = nullptr;
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(scratch(fields), before);
  EXPECT_EQ(Dm1->q_tongyong->RecordCount(), 6);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(TStatisticsProgress::Current(), nullptr);

  // The next run is not stopped.
  w->SpeedButton1->click();
  EXPECT_EQ(scratch(fields).size(), 3);
}

}  // namespace

namespace {

// The window shows the lines in the order the run wrote them (house by house, blank line,
// total last), not in the order of the query's order line.
TEST_F(PaymentStatsTest, ShownLinesKeepTheOrderTheyWereWritten) {
  ScriptedUi ui;
  seed();
  auto w = open<TForm_statistics_arrear>();
  period(w.get(), 2004, 10, 2005, 6);
  w->SpeedButton1->click();
  QStringList shown;
  TADOQuery* q = Dm1->q_tongyong;
  for (q->First(); !q->Eof(); q->Next())
    shown << q->FieldByName(u8("textc"))->AsString() + u8("|") + q->FieldByName(u8("textb"))->AsString();
  QStringList written = scratch({"textc", "textb"});
  EXPECT_EQ(shown, written);
  EXPECT_EQ(shown.value(0), u8("A-101|11月"));
  EXPECT_EQ(shown.last(), u8("|合   计"));
}

}  // namespace

// A bill row written without a 缴费状态 (by another tool, an import) is paid in every
// statistic, as the lists and the payment windows take it (they offer only "未缴费" rows):
// paid and unpaid add up to what is due, whichever statistic shows them.
TEST_F(PaymentStatsTest, ARowWithoutAStatusIsPaidInEveryStatistic) {
  ScriptedUi ui;
  seed();
  exec("delete from 收费明细表");
  bill("A-101", "一栋", "物业费", 2005, 1, "100");
  bill("A-101", "一栋", "水费", 2005, 1, "20", "现金", "2005-01-20 09:00:00");
  bill("B-201", "十一栋", "物业费", 2005, 1, "7");
  exec("update 收费明细表 set 缴费状态=null where 房屋代码='B-201'");
  const auto run = [this](auto w) {
    period(w.get(), 2005, 1, 2005, 1);
    w->SpeedButton1->click();
    return w;
  };
  const struct {
    const char* name;
    std::function<void()> open;
    const char* paidField;
    const char* paid;
    const char* unpaidField;
    const char* unpaid;
  } cases[] = {
      {"month totals", [&] { run(open<TForm_statistics_money>()); }, "moneyb", "27", "moneyc", "100"},
      {"item totals", [&] { run(open<TForm_statistics_item>()); }, "moneyb", "27", "moneyc", "100"},
      {"full status list", [&] { run(open<TForm_statistics_quankuang>()); }, "moneyb", "27", "moneyc", "100"},
      {"paid list", [&] { run(open<TForm_statistics_yijiao>()); }, "moneyb", "27", nullptr, nullptr},
      {"unpaid list", [&] { run(open<TForm_statistics_weijiao>()); }, nullptr, nullptr, "moneyb", "100"},
      {"building totals", [&] { run(open<TForm_statistics_storey>()); }, "moneyb", "27", "moneyc", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    if (c.paidField) EXPECT_EQ(scratchSum(c.paidField), M(c.paid));
    if (c.unpaidField) EXPECT_EQ(scratchSum(c.unpaidField), M(c.unpaid));
  }
  // The month totals count the house of the row without a status among the paid ones.
  run(open<TForm_statistics_money>());
  EXPECT_EQ(scratch({"numbera", "numberb", "numberc"}), QStringList{u8("2|2|1")});
}

// Item names another tool kept a blank apart ("水费", "水费 ", " 水费"): the item boxes offer each
// name as kept, and the one chosen counts exactly the rows keeping it so, never those of a name a
// blank apart, in every statistic with an item box; a name typed with blanks around it that no
// item keeps so reads as without them.
TEST_F(PaymentStatsTest, AnItemChosenFromTheBoxCountsExactlyTheRowsKeepingIt) {
  ScriptedUi ui;
  writeAsAnotherTool();
  building("01", "一栋");
  house("A-101", "一栋", "张三");
  const struct {
    const char* name;
    const char* amount;
  } items[] = {{"水费", "1"}, {"水费 ", "10"}, {" 水费", "100"}, {"电费", "1000"}};
  for (const auto& i : items) {
    item(i.name);
    bill("A-101", "一栋", i.name, 2005, 3, i.amount);
  }
  const auto check = [&](const char* what, TStatisticsWindow* w, QComboBox* box, const char* column) {
    SCOPED_TRACE(what);
    QStringList offered;
    for (int k = 0; k < box->count(); ++k) offered << box->itemText(k);
    QStringList water = offered.filter(QRegularExpression(u8("^\\s*水费\\s*$")));
    water.sort();
    EXPECT_EQ(water, (QStringList{u8(" 水费"), u8("水费"), u8("水费 ")}));
    for (const auto& i : items) {
      const char* name = i.name;
      const char* amount = i.amount;
      SCOPED_TRACE(std::string("[") + name + "]");
      const int at = box->findText(u8(name));
      ASSERT_GE(at, 0) << "the box lists the name";
      box->setCurrentIndex(at);
      w->SpeedButton1->click();
      EXPECT_EQ(scratchSum(column), *Money::parse(QString::fromLatin1(amount)));
    }
    // Typed with blanks no item name has: the name as typed.
    if (box->isEditable()) {
      box->setEditText(u8(" 电费  "));
      w->SpeedButton1->click();
      EXPECT_EQ(scratchSum(column), *Money::parse(QStringLiteral("1000")));
    }
  };
  {
    auto w = open<TForm_statistics_money>();
    period(w.get(), 2005, 3, 2005, 3);
    check("month totals", w.get(), w->ComboBox1, "moneya");
  }
  {
    auto w = open<TForm_statistics_quankuang>();
    period(w.get(), 2005, 3, 2005, 3);
    check("full status list", w.get(), w->ComboBox3, "moneya");
  }
  {
    auto w = open<TForm_statistics_storey>();
    period(w.get(), 2005, 3, 2005, 3);
    check("building totals", w.get(), w->ComboBox1, "moneya");
  }
  {
    auto w = open<TForm_statistics_month_storey>();
    for (int k = 0; k < w->ComboBox1->count(); ++k)
      if (w->ComboBox1->itemText(k).startsWith(QStringLiteral("2005"))) w->ComboBox1->setCurrentIndex(k);
    check("building month totals", w.get(), w->ComboBox3, "moneym");
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8("\n")).toStdString();
}

// Every bill of the period is on exactly one line of the item totals and the building totals,
// as on the settlement: a name no item keeps (another tool's, an item since deleted, one a
// blank apart from a kept one) and no name at all are lines of their own, a line adding up
// below zero shows, and the lines add up to all the bills.
TEST_F(PaymentStatsTest, EveryBillIsOnOneItemLineWhateverItsNameHolds) {
  ScriptedUi ui;
  writeAsAnotherTool();
  building("01", "一栋");
  house("A-101", "一栋", "张三");
  item("水费");
  bill("A-101", "一栋", "水费", 2006, 1, "1");
  bill("A-101", "一栋", "电费", 2006, 1, "10");
  bill("A-101", "一栋", "电费", 2006, 2, "20", "现金", "2006-02-05 00:00:00");
  bill("A-101", "一栋", "水费 ", 2006, 2, "3", "现金", "2006-02-05 00:00:00");
  bill("A-101", "一栋", "退款", 2006, 2, "-4");
  bill("A-101", "一栋", "无名", 2006, 1, "100");
  exec("update 收费明细表 set 收费名称 = null where 收费名称 = '无名'");
  {
    auto w = open<TForm_statistics_item>();
    period(w.get(), 2006, 1, 2006, 2);
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"texta", "textb", "textc", "moneya", "moneyb", "moneyc"}),
              (QStringList{u8("2006年|1月|水费|1|0|1"), u8("2006年|1月|电费|10|0|10"), u8("2006年|1月|（无收费项目）|100|0|100"),
                           u8("2006年|2月|电费|20|20|0"), u8("2006年|2月|水费 |3|3|0"), u8("2006年|2月|退款|-4|0|-4")}));
    EXPECT_EQ(scratchSum("moneya"), M("130"));
  }
  {
    auto w = open<TForm_statistics_storey>();
    period(w.get(), 2006, 2, 2006, 2);
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"textb", "texta", "moneya", "moneyb", "moneyd", "moneye"}),
              (QStringList{u8("水费|一栋|0|0|1|0"), u8("电费|一栋|20|20|30|20"), u8("水费 |一栋|3|3|3|3"),
                           u8("退款|一栋|-4|0|-4|0"), u8("（无收费项目）|一栋|0|0|100|0")}));
    EXPECT_EQ(scratchSum("moneyd"), M("130"));
    // An item chosen from the box: that name's bills alone.
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(u8("水费")));
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"textb", "moneyd"}), QStringList{u8("水费|1")});
  }
  // An office keeping no item at all: the same lines, each name on a line of its own.
  exec("delete from 收费项目");
  const auto sorted = [](QStringList l) {
    l.sort();
    return l;
  };
  {
    auto w = open<TForm_statistics_item>();
    period(w.get(), 2006, 1, 2006, 2);
    w->SpeedButton1->click();
    EXPECT_EQ(sorted(scratch({"texta", "textb", "textc", "moneya", "moneyb", "moneyc"})),
              sorted({u8("2006年|1月|水费|1|0|1"), u8("2006年|1月|电费|10|0|10"), u8("2006年|1月|（无收费项目）|100|0|100"),
                      u8("2006年|2月|电费|20|20|0"), u8("2006年|2月|水费 |3|3|0"), u8("2006年|2月|退款|-4|0|-4")}));
    EXPECT_EQ(scratchSum("moneya"), M("130"));
  }
  {
    auto w = open<TForm_statistics_storey>();
    period(w.get(), 2006, 2, 2006, 2);
    w->SpeedButton1->click();
    EXPECT_EQ(sorted(scratch({"textb", "texta", "moneya", "moneyb", "moneyd", "moneye"})),
              sorted({u8("水费|一栋|0|0|1|0"), u8("电费|一栋|20|20|30|20"), u8("水费 |一栋|3|3|3|3"), u8("退款|一栋|-4|0|-4|0"),
                      u8("（无收费项目）|一栋|0|0|100|0")}));
    EXPECT_EQ(scratchSum("moneyd"), M("130"));
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8("\n")).toStdString();
}

// Item names another tool kept a nought byte apart: each is a line of its own in the item and
// the building totals, listed whole, with its own bills' sums.
TEST_F(PaymentStatsTest, ItemNamesANoughtByteApartAreEachALineOfTheirOwn) {
  ScriptedUi ui;
  writeAsAnotherTool();
  building("01", "一栋");
  for (const char* h : {"A-101", "A-102", "A-103"}) house(h, "一栋", "张三");
  item("Y'||char(0)||'甲");
  // The bills' key reads a name only up to the nought byte: the names on houses of their own.
  bill("A-101", "一栋", "Y'||char(0)||'甲", 2006, 1, "1");
  bill("A-102", "一栋", "Y'||char(0)||'乙", 2006, 1, "10", "现金", "2006-01-05 00:00:00");
  bill("A-103", "一栋", "Y'||char(0)||'乙", 2006, 1, "100");
  const auto shown = [](QStringList lines) {
    for (QString& l : lines) l.replace(QChar(0), u8("\\0"));
    lines.sort();
    return lines;
  };
  {
    auto w = open<TForm_statistics_item>();
    period(w.get(), 2006, 1, 2006, 1);
    w->SpeedButton1->click();
    EXPECT_EQ(shown(scratch({"textc", "moneya", "moneyb", "moneyc"})), (QStringList{u8("Y\\0乙|110|10|100"), u8("Y\\0甲|1|0|1")}));
  }
  {
    auto w = open<TForm_statistics_storey>();
    period(w.get(), 2006, 1, 2006, 1);
    w->SpeedButton1->click();
    EXPECT_EQ(shown(scratch({"textb", "texta", "moneya", "moneyb", "moneyd"})),
              (QStringList{u8("Y\\0乙|一栋|110|10|110"), u8("Y\\0甲|一栋|1|0|1")}));
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8("\n")).toStdString();
}

#include <QRegularExpression>
#include <iostream>
#include <optional>
#include <random>
#include <set>

#include "platform/data/sqlquote.h"
#include "tests/support/test_seed.h"

namespace {

// A bill row another tool wrote: its month, its start date and amount in the forms that tool
// chose, its status, and what the program reads of them (none: left as stored, unread).
struct WrittenBill {
  QString house, building, item;
  int year, month;
  QString dateSql, amountSql, statusSql;
  std::optional<QDate> date;     // read; nullopt: null or unreadable
  bool dateLeft = false;         // unreadable, left as stored
  std::optional<Money> amount;   // read; nullopt: null or unreadable
  bool amountLeft = false;
  bool paid = false;
};

QString wideDigits(const QString& ascii) {
  QString out;
  for (QChar c : ascii) out += c.isDigit() ? QChar(char16_t(0xFF10 + c.digitValue())) : c;
  return out;
}

// Generated offices (seed printed): bill rows another tool wrote with dates in every form met
// (one-digit months, slashes, 'T', day numbers, 年月日, 、, full-width digits, blanks around),
// amounts as text, with a fifth decimal, beyond the type, and statuses empty or null; in any year
// from 1900 to 2099, in two estates keeping the same house codes (one estate's code spelt in
// either letter case by the rows) and without an estate, with a house code and an item name at
// their full lengths. After the start, every statistic of the bills equals the test's own sums
// over the values as the program reads them, and the administrator's list names exactly the
// values left as stored.
TEST_F(PaymentStatsTest, GeneratedOfficesAnotherToolWroteAddUpAsTheProgramReadsThem) {
  const unsigned first = testseed::Seed("generated offices, first", 7310u);
  const int runs = testseed::Given() ? 1 : 4;
  ScriptedUi ui;
  building("01", "一栋");
  building("11", "十一栋");
  // An item name of forty characters and a house code of twenty, as long as the fields are.
  const QByteArray longItem = QString(40, QChar(0x6C34)).toUtf8();  // 水…
  const char* items[] = {"物业费", "水费", "电费", longItem.constData()};
  for (const char* i : items) item(i);
  const char* houses[][2] = {{"A-101", "一栋"}, {"A-102", "一栋"}, {"B-201", "十一栋"}, {"B-202", "十一栋"},
                             {"C-123456789012345678", "十一栋"}};
  // The second estate keeps the same houses; its code has letters, which the rows spell in
  // either case (or leave out: such a row is the house's of the lowest estate code).
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('Ea', '01', '一栋')");
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('Ea', '11', '十一栋')");
  for (const auto& h : houses) {
    house(h[0], h[1], "业主");
    exec(u8("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称) values ('Ea', '%1', '%2', '乙业主')").arg(u8(h[0]), u8(h[1])));
  }
  const char* rowEstates[] = {"null", "''", "'0001'", "'Ea'", "'EA'", "'ea'"};
  for (unsigned seed = first; seed < first + unsigned(runs); ++seed) {
    testseed::Print("generated office", seed);
    SCOPED_TRACE(testseed::Replay(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // The office's year: any from 1901 to 2099 (its December before is in 1900 at the earliest).
    const int year = 1901 + pick(199);
    exec("delete from 收费明细表");
    writeAsAnotherTool();
    std::vector<WrittenBill> bills;
    for (const auto& h : houses)
      for (const char* i : items)
        for (int k = 0; k < 8; ++k) {
          WrittenBill b{u8(h[0]), u8(h[1]), u8(i), k == 0 ? year - 1 : year, k == 0 ? 12 : k, {}, {}, {}, {}, false, {}, false, false};
          const QDate d(b.year, b.month, 1 + pick(28));
          const QTime t = pick(2) ? QTime(0, 0) : QTime(pick(24), pick(60), pick(60));
          const QString iso = d.toString(u8("yyyy-MM-dd")) + u8(" ") + t.toString(u8("hh:mm:ss"));
          b.date = d;
          switch (pick(15)) {
            case 0: b.dateSql = SqlQuote::Text(iso); break;
            case 1: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy-M-d"))); break;
            case 2: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy/MM/dd")) + u8(" ") + t.toString(u8("hh:mm:ss"))); break;
            case 3: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy-MM-dd")) + u8("T") + t.toString(u8("hh:mm:ss"))); break;
            case 4: b.dateSql = QString::number(QDate(1899, 12, 30).daysTo(d)); break;
            case 5: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy年M月d日"))); break;
            case 6: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy、M、d"))); break;
            case 7: b.dateSql = SqlQuote::Text(wideDigits(iso)); break;
            case 8: b.dateSql = SqlQuote::Text(u8("  ") + iso + u8(" ")); break;
            case 9: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy.M.d"))); break;
            case 10: b.dateSql = u8("''"), b.date.reset(); break;
            case 11: b.dateSql = u8("null"), b.date.reset(); break;
            case 12: b.dateSql = SqlQuote::Text(d.toString(u8("M月d日"))), b.date.reset(), b.dateLeft = true; break;
            case 13: b.dateSql = u8("'不详'"), b.date.reset(), b.dateLeft = true; break;
            default: b.dateSql = SqlQuote::Text(d.toString(u8("yyyy-MM-dd")) + u8(" 00:00:00")); break;
          }
          const qint64 units = 1 + pick(9999999);
          const QString text = QString::number(double(units) / 10000.0, 'f', 4).remove(QRegularExpression(u8("\\.?0+$")));
          b.amount = Money::fromUnits(units);
          switch (pick(9)) {
            case 0: b.amountSql = QString::number(double(units) / 10000.0, 'g', 17); break;
            case 1: b.amountSql = SqlQuote::Text(wideDigits(text)); break;
            case 2: b.amountSql = SqlQuote::Text(text + u8("元")), b.amount.reset(), b.amountLeft = true; break;
            case 3: b.amountSql = u8("''"), b.amount.reset(), b.amountLeft = true; break;
            case 4: {
              // A fifth decimal, a half: rounded to the even fourth.
              b.amountSql = QString::number(double(units * 10 + 5) / 100000.0, 'g', 17);
              b.amount = Money::fromUnits(units % 2 == 0 ? units : units + 1);
              break;
            }
            case 5: b.amountSql = SqlQuote::Text(u8(" ") + text + u8(" ")); break;
            case 6: b.amountSql = u8("null"), b.amount.reset(); break;
            case 7: b.amountSql = QString::number(1e12 + double(units), 'g', 17), b.amount.reset(), b.amountLeft = true; break;
            default: b.amountSql = SqlQuote::Text(text); break;
          }
          static const char* states[] = {"'未缴费'", "'现金'", "''", "null"};
          const int s = pick(4);
          b.statusSql = u8(states[s]);
          b.paid = s != 0;
          exec(u8("insert into 收费明细表 (收费名称, 收费金额, 开始日期, 年度, 月份, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态, "
                  "小区代码) values (%1, %2, %3, '%4', '%5', %6, '一单元', %7, '业主', %8, %9)")
                   .arg(SqlQuote::Text(b.item), b.amountSql, b.dateSql, QString::number(b.year), QString::number(b.month),
                        SqlQuote::Text(b.building), SqlQuote::Text(b.house), b.statusSql)
                   .arg(u8(rowEstates[pick(6)])));
          bills.push_back(b);
        }
    // The start.
    QStringList notices;
    ASSERT_EQ(TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true), QString());
    Dm1->ADO_system->Close();
    Dm1->ADO_system->Open();

    // The administrator's list: exactly the values left as stored.
    std::multiset<QString> listed, left;
    static const QRegularExpression line(u8("^表 收费明细表  第 \\d+ 行  (\\S+)：“(.*)”（.*）$"));
    for (const QString& n : notices)
      if (n.startsWith(u8("主数据库中有别的程序或旧版本写入的数据")))
        for (const QString& l : n.split(u8("\n")).mid(1)) {
          const QRegularExpressionMatch m = line.match(l);
          EXPECT_TRUE(m.hasMatch()) << l.toStdString();
          listed.insert(m.captured(1) + u8("=") + m.captured(2));
        }
    auto unquoted = [](QString sql) { return sql.startsWith(QLatin1Char('\'')) ? sql.mid(1, sql.size() - 2) : sql; };
    for (const WrittenBill& b : bills) {
      if (b.dateLeft) left.insert(u8("开始日期=") + unquoted(b.dateSql));
      if (b.amountLeft) left.insert(u8("收费金额=") + unquoted(b.amountSql));
    }
    EXPECT_EQ(listed, left);

    // The test's own sums over what the program reads: by start date (the lists of bill rows end
    // on the first day of the period's last month, where the program's rows of that month
    // start), or by year and month.
    enum class By { Month, Date, ListDate };
    const QDate from(year, 1, 1), to(year, 6, 30), listTo(year, 6, 1);
    auto sum = [&](By by, std::optional<bool> paid) {
      Money total;
      for (const WrittenBill& b : bills) {
        const bool in = by == By::Month ? b.year == year && b.month >= 1 && b.month <= 6
                                        : b.date && *b.date >= from && *b.date <= (by == By::Date ? to : listTo);
        if (in && b.amount && (!paid || b.paid == *paid)) total = total + *b.amount;
      }
      return total;
    };
    const auto run = [this, year](auto w) {
      period(w.get(), year, 1, year, 6);
      w->SpeedButton1->click();
      return w;
    };
    const struct {
      const char* name;
      std::function<void()> open;
      By by;
      const char* paidField;
      const char* unpaidField;
    } cases[] = {
        {"month totals", [&] { run(open<TForm_statistics_money>()); }, By::Month, "moneyb", "moneyc"},
        {"item totals", [&] { run(open<TForm_statistics_item>()); }, By::Month, "moneyb", "moneyc"},
        {"full status list", [&] { run(open<TForm_statistics_quankuang>()); }, By::ListDate, "moneyb", "moneyc"},
        {"paid list", [&] { run(open<TForm_statistics_yijiao>()); }, By::ListDate, "moneyb", nullptr},
        {"unpaid list", [&] { run(open<TForm_statistics_weijiao>()); }, By::ListDate, nullptr, "moneyb"},
        {"building totals", [&] { run(open<TForm_statistics_storey>()); }, By::Date, "moneyb", "moneyc"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      c.open();
      if (c.paidField) EXPECT_EQ(scratchSum(c.paidField), sum(c.by, true));
      if (c.unpaidField) EXPECT_EQ(scratchSum(c.unpaidField), sum(c.by, false));
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8("\n")).toStdString();
  }
}

}  // namespace

// The buildings the bill rows name, for the boxes filtering them: two names the same up to a
// nought byte (kept from before the file refused one in a code) are one name to the index's
// NOCASE and two to the program, each offered in the order of its first row.
TEST_F(PaymentStatsTest, BillRowBuildingNamesTellNamesANoughtByteApart) {
  writeAsAnotherTool();
  bill("A-101", "Y'||char(0)||'乙", "物业费", 2008, 1, "10");
  bill("A-102", "一栋", "物业费", 2008, 1, "10");
  bill("A-103", "Y'||char(0)||'甲", "物业费", 2008, 1, "10");
  bill("A-104", "y'||char(0)||'乙", "物业费", 2008, 1, "10");  // the first name by the letter rule
  const QString nought(QChar(0));
  EXPECT_EQ(BillRowBuildingNames(), (QStringList{u8("Y") + nought + u8("乙"), u8("一栋"), u8("Y") + nought + u8("甲")}));
}
