// The statistics on an office's own rows: two estates QA and QB sharing the house code A-101
// and the building code 02 (named 3栋 in QA, 2栋 in QB), bill rows carrying the estate code in
// the other letter case, and bill rows written without an estate. Every figure equals a query
// written here, independently of the program, with the rule: estate codes compare without
// regard to case; a row without an estate belongs to the house (and building) of the lowest
// estate code keeping its house code.
#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <set>

#include "grid/DBGridEh.h"
#include "shell/estatehouse.h"
#include "shell/recordwindow.h"
#include "stats/combined.h"
#include "stats/paymentstats.h"
#include "stats/tuipudan.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/db_values.h"

namespace {

// The bill rows with the estate each belongs to (re, upper case), written without the program.
const char* const kRuled =
    "with r as (select b.*, upper(case when coalesce(b.小区代码,'')<>'' then b.小区代码 else "
    "coalesce((select min(upper(coalesce(h.小区代码,''))) from 房屋资料 h where upper(h.房屋代码)=upper(b.房屋代码)),'') "
    "end) as re from 收费明细表 b) ";

class OfficeRowsTest : public StatsTest {
 protected:
  void seed() {
    exec("insert into 小区资料 (小区代码, 小区名称) values ('QA', '澄川'), ('QB', '临江')");
    // QB's buildings and houses were entered first.
    exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('QB', '02', '2栋'), ('QB', '03', '3栋'), "
         "('QA', '01', '1栋'), ('QA', '02', '3栋')");
    exec("insert into 房屋资料 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 业主名称, 联系电话, 开户银行, 银行帐号) values "
         "('QB', 'A-101', '03', '3栋', '李四', '222', '乙行', '2222'), "
         "('QB', 'B-201', '02', '2栋', '王五', '333', '丙行', '3333'), "
         "('QA', 'A-101', '01', '1栋', '张三', '111', '甲行', '1111'), "
         "('qa', 'C-301', '02', '3栋', '赵六', '444', '丁行', '4444')");
    exec("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('QA', '物管费', 1, '直接输入金额'), "
         "('QB', '物管费', 1, '直接输入金额'), ('QB', '垃圾费', 1, '直接输入金额')");
    struct Row {
      const char* estate;  // null: written without an estate
      const char* house;
      const char* buildingCode;
      const char* building;
      const char* item;
    };
    const Row rows[] = {{"qa", "A-101", "01", "1栋", "物管费"},  {"QA", "A-101", "01", "1栋", "垃圾费"},
                        {nullptr, "A-101", "01", "1栋", "物管费"}, {"QB", "A-101", "03", "3栋", "物管费"},
                        {nullptr, "B-201", "02", "2栋", "垃圾费"}, {"qb", "B-201", "02", "2栋", "物管费"},
                        {"QA", "C-301", "02", "3栋", "物管费"},    {"", "C-301", "02", "3栋", "物管费"}};
    int n = 0;
    for (int year : {2005, 2010}) {
      for (int month : {1, 2, 3, 12}) {
        for (const Row& r : rows) {
          ++n;
          const bool paid = n % 3 == 0;
          exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, "
                  "缴费状态, 缴费时间) values (%1, '%2', '%3', '%4', '%5', ccur(%6), '%7', '%7', '%8', '%9', '%10', %11)")
                   .arg(r.estate ? u8("'") + u8(r.estate) + u8("'") : u8("null"), u8(r.house), u8(r.buildingCode),
                        u8(r.building), u8(r.item), QStringLiteral("%1.%2").arg(n * 7 % 50 + 1).arg(n % 10),
                        QDate(year, month, 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), QString::number(year),
                        QString::number(month))
                   .arg(paid ? u8("现金") : u8("未缴费"), paid ? u8("'2011-01-05 10:00:00'") : u8("null")));
        }
      }
    }
  }
  // The rows of a query, each a text of its columns joined by "|" (amounts as money).
  QStringList rowsOf(const QString& sql, int moneyFrom = 1000) {
    return RowsIn(db(), sql, [&](TDataSet& q) {
      QStringList cells;
      for (int i = 0; i < q.FieldCount(); ++i)
        cells << (i >= moneyFrom ? q.Fields()[i]->AsMoney().toString() : q.Fields()[i]->AsString());
      return cells.join(QLatin1Char('|'));
    });
  }
  // Answers the choice of a house kept by both estates with QA's house.
  static void chooseQa(ScriptedUi& ui) {
    ui.onWindow<TForm_choose_estate_house>([](TForm_choose_estate_house* choice) {
      for (int r = 0; r < choice->ListHouses->rowCount(); ++r)
        if (choice->ListHouses->item(r, 0)->text().compare(u8("QA"), Qt::CaseInsensitive) == 0)
          choice->ListHouses->setCurrentCell(r, 0);
      choice->bitbtn_select->click();
    });
  }
  struct Period {
    const char* name;
    int y1, m1, y2, m2;
  };
  static std::vector<Period> periods() {
    return {{"short", 2005, 2, 2005, 2}, {"long", 2005, 1, 2010, 12}, {"all time", 2003, 1, QDate::currentDate().year(), 12}};
  }
  static QString months(const Period& p) {
    return u8("(cast(年度 as integer)*12+cast(月份 as integer) between %1 and %2)").arg(p.y1 * 12 + p.m1).arg(p.y2 * 12 + p.m2);
  }
};

}  // namespace

// Month totals: each house once (its rows in either case and without an estate together), the
// house filter naming QA's A-101 takes its rows whatever case their estate is written in.
TEST_F(OfficeRowsTest, MonthTotalsCountEachHouseOnceAndFilterInEitherCase) {
  seed();
  for (const Period& p : periods()) {
    for (const bool filtered : {false, true}) {
      SCOPED_TRACE(std::string(p.name) + (filtered ? " A-101 of QA" : ""));
      ScriptedUi ui;
      if (filtered) chooseQa(ui);
      auto w = open<TForm_statistics_money>();
      period(w.get(), p.y1, p.m1, p.y2, p.m2);
      w->Edit1->setText(filtered ? u8("A-101") : QString());
      w->SpeedButton1->click();
      const QString house = filtered ? u8("and 房屋代码='A-101' and re='QA' ") : QString();
      const QString paid = u8("缴费状态<>'未缴费'");
      const QStringList expected = rowsOf(
          u8(kRuled) + u8("select 年度||'年', 月份||'月', count(distinct 房屋代码||'|'||re), "
                          "count(distinct case when %1 then 房屋代码||'|'||re end), "
                          "count(distinct case when not %1 then 房屋代码||'|'||re end), "
                          "sum(收费金额), sum(case when %1 then 收费金额 end), sum(case when not %1 then 收费金额 end) from r where ")
                  .arg(paid) +
              months(p) + house + u8(" group by 年度, 月份 order by cast(年度 as integer), cast(月份 as integer)"),
          5);
      EXPECT_EQ(scratch({"texta", "textb", "numbera", "numberb", "numberc", "moneya", "moneyb", "moneyc"}), expected);
      EXPECT_FALSE(expected.isEmpty());
    }
  }
}

// The bill-row lists give each row its own house's telephone and bank account: a row without
// an estate the house of QA (the lowest code), never QB's house of the same code.
TEST_F(OfficeRowsTest, BillRowListsJoinEachRowToTheHouseItBelongsTo) {
  seed();
  for (const Period& p : periods()) {
    SCOPED_TRACE(p.name);
    ScriptedUi ui;
    auto w = open<TForm_statistics_weijiao>();
    period(w.get(), p.y1, p.m1, p.y2, p.m2);
    w->SpeedButton1->click();
    QStringList shown = scratch({"texta", "textl", "textj", "textk", "moneyb"});
    const QStringList expected =
        rowsOf(u8(kRuled) + u8("select r.房屋代码, h.联系电话, h.银行帐号, h.开户银行, r.收费金额 from r join 房屋资料 h on "
                               "upper(h.房屋代码)=upper(r.房屋代码) and upper(coalesce(h.小区代码,''))=r.re where 缴费状态='未缴费' "
                               "and 开始日期 between '%1-%2-01' and '%3-%4-01 23:59:59'")
                       .arg(p.y1)
                       .arg(p.m1, 2, 10, QLatin1Char('0'))
                       .arg(p.y2)
                       .arg(p.m2, 2, 10, QLatin1Char('0')),
               4);
    std::multiset<QString> a(shown.begin(), shown.end()), b(expected.begin(), expected.end());
    EXPECT_EQ(a, b);
    EXPECT_FALSE(expected.isEmpty());
  }
}

// Both building windows put a row on the building of its estate by the rule, whatever order
// the buildings were entered in; the name filter only chooses lines, never their figures.
TEST_F(OfficeRowsTest, BuildingWindowsAgreeAndAFilterOnlyChoosesLines) {
  seed();
  // Per building (estate name, building name): the year 2005's due total and the all-time one.
  const QString perBuilding =
      u8(kRuled) + u8("select m.小区名称||'|'||g.楼宇名称, sum(case when 年度='2005' then 收费金额 end), sum(收费金额) from r "
                      "join 楼宇资料 g on upper(g.小区代码)=r.re and g.楼宇代码=r.楼宇代码 join 小区资料 m on "
                      "upper(m.小区代码)=upper(g.小区代码) where %1 group by g.rowid order by 1");
  for (const QString& filter : {QString(), u8("3栋")}) {
    SCOPED_TRACE(filter.toStdString());
    const QString chosen = filter.isEmpty() ? u8("1=1") : u8("g.楼宇名称 like '%3栋%'");
    QStringList yearly, allTime;
    for (const QString& line : rowsOf(perBuilding.arg(chosen), 1)) {
      const QStringList cells = line.split(QLatin1Char('|'));
      yearly << cells[0] + u8("|") + cells[1] + u8("|") + cells[2];
      allTime << cells[0] + u8("|") + cells[1] + u8("|") + cells[3];
    }
    ScriptedUi ui;
    auto storey = open<TForm_statistics_storey>();
    period(storey.get(), 2003, 1, QDate::currentDate().year(), 12);
    setText(storey->ComboBox2, filter);
    storey->SpeedButton1->click();
    // One line per item and building: the building's all-time due, over its items.
    QMap<QString, Money> total;
    for (const QString& line : scratch({"texte", "texta", "moneyd"})) {
      const int cut = line.lastIndexOf(QLatin1Char('|'));
      total[line.left(cut)] += M(line.mid(cut + 1));
    }
    QStringList shown;
    for (auto it = total.begin(); it != total.end(); ++it) shown << it.key() + u8("|") + it.value().toString();
    EXPECT_EQ(shown, allTime);

    auto months = open<TForm_statistics_month_storey>();
    setText(months->ComboBox1, u8("2005"));
    setText(months->ComboBox2, filter);
    months->SpeedButton1->click();
    QStringList lines;
    for (const QString& line : scratch({"textd", "texta", "moneym"}))
      if (!line.endsWith(u8("|0"))) lines << line;
    lines.sort();
    EXPECT_EQ(lines, yearly);
  }
}

// The settlement of QA's A-101 takes its bill rows in either case and without an estate.
TEST_F(OfficeRowsTest, SettlementTakesTheHousesRowsInEitherCase) {
  seed();
  ScriptedUi ui;
  chooseQa(ui);
  auto w = open<TForm_tj_tuipudan>();
  w->Edit1->setText(u8("A-101"));
  w->DateTimePicker1->SetDate(QDate(2005, 1, 1));
  w->DateTimePicker2->SetDate(QDate(2010, 12, 31));
  w->SpeedButton1->click();
  const QString due = rowsOf(u8(kRuled) + u8("select sum(收费金额) from r where 房屋代码='A-101' and re='QA' and "
                                             "收费名称='物管费'"),
                             0)
                          .value(0);
  QString shown;
  for (const QString& line : scratch({"texta", "moneyb"}))
    if (line.startsWith(u8("应收物管费|"))) shown = line.mid(line.indexOf(QLatin1Char('|')) + 1);
  EXPECT_EQ(shown, due);
  EXPECT_NE(due, u8("0"));
}

// Report two prints without its stripes and shows them again after the print, even when the
// operator had cleared 区分列表 before.
TEST_F(OfficeRowsTest, ReportTwoTicksItsStripesAfterPrinting) {
  seed();
  ScriptedUi ui;
  auto w = std::make_unique<TForm_statistics_mafan2>();
  w->FillFilterLists();
  EmptyTroubleTableForOpening();
  setText(w->ComboBox4, u8("2005年"));
  w->SpeedButton1->click();
  w->cbDichromatic->click();
  ASSERT_FALSE(w->cbDichromatic->isChecked());
  RightFlags.set(u8("打印权"), true);
  int previews = 0;
  bool stripedWhilePrinting = true;
  const TGridPrintPreview previous = SetGridPrintPreview([&](TPrintDBGridEh*) {
    ++previews;
    stripedWhilePrinting = w->cbDichromatic->isChecked();
  });
  w->bitbtn_print->click();
  SetGridPrintPreview(previous);
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(stripedWhilePrinting);
  EXPECT_TRUE(w->cbDichromatic->isChecked());
}
