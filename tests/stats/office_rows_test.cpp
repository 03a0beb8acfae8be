// The statistics on an office's own rows: two estates QA and QB sharing the house code A-101
// and the building code 02 (named 3栋 in QA, 2栋 in QB), bill rows carrying the estate code in
// the other letter case, and bill rows written without an estate. Every figure equals a query
// written here, independently of the program, with the rule: estate codes compare without
// regard to case; a row without an estate belongs to the house (and building) of the lowest
// estate code keeping its house code.
#include <QCheckBox>
#include <QCoreApplication>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <set>

#include "grid/DBGridEh.h"
#include "platform/data/sqlquote.h"
#include "platform/dates.h"
#include "shell/estatehouse.h"
#include "shell/recordwindow.h"
#include "shell/storeyinfo.h"
#include "shell/windowparts.h"
#include "stats/combined.h"
#include "stats/complaintstats.h"
#include "stats/paymentstats.h"
#include "stats/tuipudan.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/db_values.h"
#include "tests/support/two_estate_ledger.h"
#include "tests/support/shots.h"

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
    // QB's buildings and houses were entered first; a building of QA carries its estate in the other case.
    exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('QB', '02', '2栋'), ('QB', '03', '3栋'), "
         "('QA', '01', '1栋'), ('qa', '02', '3栋')");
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
                        {"QA", "C-301", "02", "3栋", "物管费"},    {"", "C-301", "02", "3栋", "物管费"},
                        // House codes in the other letter case too.
                        {nullptr, "a-101", "01", "1栋", "垃圾费"}, {"QB", "b-201", "02", "2栋", "垃圾费"}};
    int n = 0;
    for (int year : {2005, 2010}) {
      for (int month : {1, 2, 3, 12}) {
        for (const Row& r : rows) {
          ++n;
          const bool paid = n % 3 == 0;
          exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, "
                  "缴费状态, 缴费时间, 楼宇单元, 业主名称, 单据号码) values (%1, '%2', '%3', '%4', '%5', ccur(%6), '%7', '%7', "
                  "'%8', '%9', '%10', %11, %12)")
                   .arg(r.estate ? u8("'") + u8(r.estate) + u8("'") : u8("null"), u8(r.house), u8(r.buildingCode),
                        u8(r.building), u8(r.item), QStringLiteral("%1.%2").arg(n * 7 % 50 + 1).arg(n % 10),
                        QDate(year, month, 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), QString::number(year),
                        QString::number(month))
                   .arg(paid ? u8("现金") : u8("未缴费"), paid ? u8("'2011-01-05 10:00:00'") : u8("null"),
                        u8(n % 2 ? "'一单元', '业主%1', 'R%1'" : "'二单元', '业主%1', 'R%1'").arg(n)));
        }
      }
    }
  }
  // Deposit movements and complaints of the same houses, written likewise: the estate in the
  // other letter case, without one, or empty.
  void seedDepositsAndComplaints() {
    exec("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额) values "
         "('2006-02-10 09:00:00', 'qa', 'A-101', '收取', '物管费保证金', ccur(100)), "
         "('2006-02-20 09:00:00', null, 'A-101', '收取', '物管费保证金', ccur(40.5)), "
         "('2011-03-01 09:00:00', null, 'A-101', '冲抵费用', '物管费保证金', ccur(15)), "
         "('2006-02-11 09:00:00', 'QB', 'A-101', '收取', '行为保证金', ccur(70)), "
         "('2006-03-01 09:00:00', null, 'B-201', '收取', '公摊水电费押金', ccur(33)), "
         "('2011-12-01 09:00:00', '', 'C-301', '收取', '宣传推广费押金', ccur(21.25)), "
         "('2011-12-02 09:00:00', 'qb', 'B-201', '退还', '公摊水电费押金', ccur(3)), "
         "('2006-02-21 09:00:00', null, 'a-101', '收取', '物管费保证金', ccur(5)), "
         "('2006-02-22 09:00:00', 'qb', 'b-201', '收取', '公摊水电费押金', ccur(7))");
    exec("insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 房屋代码, 楼宇名称, 处理结果) values "
         "('T1', '2005-02-03 10:00:00', 'qa', 'A-101', '1栋', '未完成'), "
         "('T2', '2005-02-04 10:00:00', null, 'A-101', '1栋', '完成'), "
         "('T3', '2005-02-05 10:00:00', 'QB', 'A-101', '3栋', '未完成'), "
         "('T4', '2005-03-06 10:00:00', null, 'B-201', '2栋', '完成'), "
         "('T5', '2010-12-07 10:00:00', '', 'C-301', '3栋', '未完成'), "
         "('T6', '2010-12-08 10:00:00', 'qb', 'B-201', '2栋', '未完成'), "
         "('T7', '2005-02-09 10:00:00', null, 'a-101', '1栋', '完成')");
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
      const QString house = filtered ? u8("and upper(房屋代码)='A-101' and re='QA' ") : QString();
      const QString paid = u8("缴费状态<>'未缴费'");
      const QStringList expected = rowsOf(
          u8(kRuled) + u8("select 年度||'年', 月份||'月', count(distinct upper(房屋代码)||'|'||re), "
                          "count(distinct case when %1 then upper(房屋代码)||'|'||re end), "
                          "count(distinct case when not %1 then upper(房屋代码)||'|'||re end), "
                          "sum(收费金额), sum(case when %1 then 收费金额 end), sum(case when not %1 then 收费金额 end) from r where ")
                  .arg(paid) +
              months(p) + house + u8(" group by 年度, 月份 order by cast(年度 as integer), cast(月份 as integer)"),
          5);
      EXPECT_EQ(scratch({"texta", "textb", "numbera", "numberb", "numberc", "moneya", "moneyb", "moneyc"}), expected);
      EXPECT_FALSE(expected.isEmpty());
    }
  }
}

// An item another tool kept with blanks around its name beside the same name kept without them,
// in the register and on some bill rows: the item box offers each name as kept, and the month
// totals of the one chosen take exactly the rows keeping it so, never those of the other: the
// figures of a query here comparing the names as kept.
TEST_F(OfficeRowsTest, AnItemKeptWithBlanksIsOfferedAsKeptAndTotalsOnlyItsOwnRows) {
  seed();
  writeAsAnotherTool();
  exec("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('QA', ' 垃圾费　', 1, '直接输入金额')");
  exec("update 收费明细表 set 收费名称=' 垃圾费　' where rowid in (select min(rowid) from 收费明细表 where 收费名称='垃圾费')");
  ASSERT_EQ(FieldsIn(db(), u8("select 1 from 收费明细表 where 收费名称<>'垃圾费' and trim(收费名称, ' '||char(12288))='垃圾费'")).size(), 1);
  const Period p{"long", 2005, 1, 2010, 12};
  ScriptedUi ui;
  auto w = open<TForm_statistics_money>();
  QStringList items;
  for (int i = 0; i < w->ComboBox1->count(); ++i) items << w->ComboBox1->itemText(i);
  EXPECT_EQ(items.count(u8("垃圾费")), 1) << items.join(u8(",")).toStdString();
  EXPECT_EQ(items.count(u8(" 垃圾费　")), 1) << items.join(u8(",")).toStdString();
  EXPECT_EQ(items.filter(u8("垃圾费")).size(), 2) << items.join(u8(",")).toStdString();
  period(w.get(), p.y1, p.m1, p.y2, p.m2);
  const QString paid = u8("缴费状态<>'未缴费'");
  for (const char* name : {"垃圾费", " 垃圾费　"}) {
    SCOPED_TRACE(std::string("[") + name + "]");
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(u8(name)));
    w->SpeedButton1->click();
    const QStringList expected = rowsOf(
        u8(kRuled) + u8("select 年度||'年', 月份||'月', sum(收费金额), sum(case when %1 then 收费金额 end), "
                        "sum(case when not %1 then 收费金额 end) from r where ")
                .arg(paid) +
            months(p) + u8(" and 收费名称 = '%1' group by 年度, 月份 order by cast(年度 as integer), cast(月份 as integer)").arg(u8(name)),
        2);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(scratch({"texta", "textb", "moneya", "moneyb", "moneyc"}), expected);
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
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

// The three bill-row lists (the one with 银行帐号 goes to the bank) name each row's estate beside
// its house code: the estate by the rule (written in the other letter case, or without one: the
// lowest estate keeping the code), so that QA's and QB's A-101 are told apart.
TEST_F(OfficeRowsTest, BillRowListsNameEachRowsEstate) {
  seed();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TStatisticsWindow>()> open;
    const char* rows;  // the rows the list takes
    const char* amount;  // its amount column
  };
  const Case cases[] = {
      {"业主缴费全况表", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_quankuang>().release()); },
       "1=1", "moneya"},
      {"业主已缴费项目明细表", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_yijiao>().release()); },
       "缴费状态<>'未缴费'", "moneyb"},
      {"业主未缴费项目明细表", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_weijiao>().release()); },
       "缴费状态='未缴费'", "moneyb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    auto w = c.open();
    period(w.get(), 2005, 1, 2010, 12);
    w->SpeedButton1->click();
    w->resize(1280, 900);
    SaveShot(w->grab(), QCoreApplication::applicationDirPath() + u8("/estate_list_") + u8(c.name) + u8(".png"));
    const QStringList shown = scratch({"texta", "textn", c.amount});
    const QStringList expected =
        rowsOf(u8(kRuled) + u8("select r.房屋代码, e.小区名称, r.收费金额 from r join 小区资料 e on upper(e.小区代码)=r.re "
                               "where %1")
                                .arg(u8(c.rows)),
               2);
    std::multiset<QString> a(shown.begin(), shown.end()), b(expected.begin(), expected.end());
    EXPECT_EQ(a, b);
    EXPECT_FALSE(expected.isEmpty());
    // The column 小区 stands beside 房屋代码.
    TColumnsEhList& columns = w->DBGridEh1->VisibleColumns();
    int code = -1, estate = -1;
    for (int i = 0; i < columns.Count(); ++i) {
      if (columns[i]->Title()->Caption() == u8("房屋代码")) code = i;
      if (columns[i]->Title()->Caption() == u8("小区")) estate = i;
    }
    EXPECT_EQ(estate, code + 1);
    EXPECT_GE(code, 0);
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

// A bill row whose building its estate does not keep is on a line of both building windows all
// the same: on its house's building, else on its estate's building of its name, else on a line
// of its own; so the lines add up to the bills. Each case adds one row of 80.00 in April
// 2005 and names the line that takes it (estate name, building name).
TEST_F(OfficeRowsTest, BuildingWindowsPutEveryRowOnALine) {
  seed();
  const struct {
    const char* name;
    const char* estate;  // null: written without an estate
    const char* house;
    const char* code;
    const char* building;
    const char* line;
  } cases[] = {
      {"no estate, QB's building code: the owner QA's house's building", nullptr, "A-101", "03", "3栋", "澄川|1栋"},
      {"empty estate, a code no estate keeps", "", "C-301", "09", "9栋", "澄川|3栋"},
      {"neither code nor name", "qb", "B-201", "", "", "临江|2栋"},
      {"QA's unknown code, a house QA does not keep, a name QA keeps", "QA", "B-201", "07", "3栋", "澄川|3栋"},
      {"nothing known: a line of its own", "QB", "Z-9", "08", "8栋", "临江|8栋"},
  };
  // Per line "estate|building", the sum of `amount` over the scratch lines.
  const auto perLine = [this](const char* estateField, const char* amount) {
    QMap<QString, Money> total;
    for (const QString& line : scratch({estateField, "texta", amount})) {
      const int cut = line.lastIndexOf(QLatin1Char('|'));
      total[line.left(cut)] += M(line.mid(cut + 1));
    }
    return total;
  };
  const auto bills = [this](const char* where) {
    return Money::parse(rowsOf(u8("select sum(收费金额) from 收费明细表 where ") + u8(where), 0).value(0)).value_or(Money());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    const auto runStorey = [&] {
      auto w = open<TForm_statistics_storey>();
      period(w.get(), 2005, 1, 2005, 12);
      w->SpeedButton1->click();
      return std::pair{perLine("texte", "moneya"), perLine("texte", "moneyd")};
    };
    const auto runMonths = [&] {
      auto w = open<TForm_statistics_month_storey>();
      setText(w->ComboBox1, u8("2005"));
      w->SpeedButton1->click();
      return perLine("textd", "moneym");
    };
    const auto storeyBefore = runStorey();
    const QMap<QString, Money> monthsBefore = runMonths();
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
            "values (%1, '%2', '%3', '%4', '物管费', ccur(80), '2005-04-01 00:00:00', '2005-04-01 00:00:00', '2005', '4', '未缴费')")
             .arg(c.estate ? u8("'") + u8(c.estate) + u8("'") : u8("null"), u8(c.house), u8(c.code), u8(c.building)));
    const auto storeyAfter = runStorey();
    const QMap<QString, Money> monthsAfter = runMonths();
    const QString line = u8(c.line);
    // Amounts as text, so that a failure shows them.
    const auto grew = [&line](const QMap<QString, Money>& before, const QMap<QString, Money>& after) {
      return (after.value(line) - before.value(line)).toString().toStdString();
    };
    EXPECT_EQ(grew(storeyBefore.first, storeyAfter.first), "80") << "building totals, period";
    EXPECT_EQ(grew(storeyBefore.second, storeyAfter.second), "80") << "building totals, all time";
    EXPECT_EQ(grew(monthsBefore, monthsAfter), "80") << "building month totals";
    Money inPeriod, allTime, year;
    for (const Money& m : storeyAfter.first) inPeriod += m;
    for (const Money& m : storeyAfter.second) allTime += m;
    for (const Money& m : monthsAfter) year += m;
    EXPECT_EQ(inPeriod.toString().toStdString(), bills("年度='2005'").toString().toStdString());
    EXPECT_EQ(allTime.toString().toStdString(), bills("1=1").toString().toStdString());
    EXPECT_EQ(year.toString().toStdString(), bills("年度='2005'").toString().toStdString());
    exec(u8("delete from 收费明细表 where 收费金额=ccur(80)"));
  }
}

// Rows of one building written in two letter cases (its code, or its name where it has no
// code) are one building: where their estate keeps no such building, both spellings go to the
// same line, and the lines still add up to the bills. Each case adds a row of 10.00 and one of
// 20.00 in April 2005, the same house, the building spelt as given, and names the line.
TEST_F(OfficeRowsTest, BuildingWindowsTakeRowsOfABuildingSpeltInEitherCase) {
  seed();
  const struct {
    const char* name;
    const char* estate;  // null: written without an estate
    const char* house;
    const char* codes[2];
    const char* buildings[2];
    const char* line;
  } cases[] = {
      {"no code, a name QA does not keep: the house's building", "QA", "A-101", {"", ""}, {"B座", "b座"}, "澄川|1栋"},
      {"no code, a name nobody keeps, no such house: a line of its own", "QB", "Z-9", {"", ""}, {"Kx栋", "kX栋"}, "临江|Kx栋"},
      {"no estate, null code, the owner's house's building", nullptr, "A-101", {nullptr, nullptr}, {"Mn", "mN"}, "澄川|1栋"},
      {"a code nobody keeps: the house's building", "qb", "B-201", {"X9", "x9"}, {"9栋", "9栋"}, "临江|2栋"},
      {"no estate, no such house, a code nobody keeps: a line of its own", nullptr, "Z-9", {"Y7", "y7"}, {"7栋", "7栋"}, "|7栋"},
      {"empty estate, no such house, no code: a line of its own", "", "z-9", {"", nullptr}, {"Pq栋", "pQ栋"}, "|Pq栋"},
  };
  const auto perLine = [this](const char* estateField, const char* amount) {
    QMap<QString, Money> total;
    for (const QString& line : scratch({estateField, "texta", amount})) {
      const int cut = line.lastIndexOf(QLatin1Char('|'));
      total[line.left(cut)] += M(line.mid(cut + 1));
    }
    return total;
  };
  const auto bills = [this](const char* where) {
    return Money::parse(rowsOf(u8("select sum(收费金额) from 收费明细表 where ") + u8(where), 0).value(0)).value_or(Money());
  };
  const auto added = [](const QMap<QString, Money>& before, const QMap<QString, Money>& after) {
    QStringList grew;
    for (auto it = after.begin(); it != after.end(); ++it)
      if (it.value() != before.value(it.key())) grew << it.key() + u8("+") + (it.value() - before.value(it.key())).toString();
    return grew.join(u8(" ")).toStdString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    const auto runStorey = [&] {
      auto w = open<TForm_statistics_storey>();
      period(w.get(), 2005, 1, 2005, 12);
      w->SpeedButton1->click();
      return std::pair{perLine("texte", "moneya"), perLine("texte", "moneyd")};
    };
    const auto runMonths = [&] {
      auto w = open<TForm_statistics_month_storey>();
      setText(w->ComboBox1, u8("2005"));
      w->SpeedButton1->click();
      return perLine("textd", "moneym");
    };
    const auto storeyBefore = runStorey();
    const QMap<QString, Money> monthsBefore = runMonths();
    for (int k = 0; k < 2; ++k)
      exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
              "values (%1, '%2', %3, '%4', '%5', ccur(%6), '2005-04-01 00:00:00', '2005-04-01 00:00:00', '2005', '4', '未缴费')")
               .arg(c.estate ? u8("'") + u8(c.estate) + u8("'") : u8("null"), u8(c.house),
                    c.codes[k] ? u8("'") + u8(c.codes[k]) + u8("'") : u8("null"), u8(c.buildings[k]),
                    k ? u8("物管费") : u8("垃圾费"), k ? u8("20") : u8("10")));
    const auto storeyAfter = runStorey();
    const QMap<QString, Money> monthsAfter = runMonths();
    const std::string expected = std::string(c.line) + "+30";
    EXPECT_EQ(added(storeyBefore.first, storeyAfter.first), expected) << "building totals, period";
    EXPECT_EQ(added(storeyBefore.second, storeyAfter.second), expected) << "building totals, all time";
    EXPECT_EQ(added(monthsBefore, monthsAfter), expected) << "building month totals";
    Money inPeriod, year;
    for (const Money& m : storeyAfter.first) inPeriod += m;
    for (const Money& m : monthsAfter) year += m;
    EXPECT_EQ(inPeriod.toString().toStdString(), bills("年度='2005'").toString().toStdString());
    EXPECT_EQ(year.toString().toStdString(), bills("年度='2005'").toString().toStdString());
    exec(u8("delete from 收费明细表 where 收费金额 in (ccur(10), ccur(20)) and 月份='4' and 年度='2005'"));
  }
}

// An office that keeps no 楼宇资料 (or no register at all) still has its bills on both building
// windows: each estate's building of a code (of a name, where a row has no code) is a line of
// its own, every row on exactly one, and the name box still only chooses lines. Each case
// empties the register's tables it names and compares the lines with a query of its own.
TEST_F(OfficeRowsTest, BuildingWindowsListBillsOfAnOfficeWithoutBuildings) {
  seed();
  // Rows of no code and no name, and rows whose name is only kept by the rows themselves.
  exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
          "values ('QB', 'Z-9', null, null, '物管费', ccur(3.5), '2005-05-01 00:00:00', '2005-05-01 00:00:00', '2005', '5', '未缴费'), "
          "('qa', 'Z-8', '', '5栋', '垃圾费', ccur(4.25), '2005-06-01 00:00:00', '2005-06-01 00:00:00', '2005', '6', '现金')"));
  const struct {
    const char* name;
    const char* emptied;  // the tables emptied before the windows run
    const char* filter;   // the building name box
  } cases[] = {
      {"no buildings", "楼宇资料", ""},
      {"no buildings, a name chosen", "楼宇资料", "3栋"},
      {"no buildings nor houses", "楼宇资料;房屋资料", ""},
  };
  // Per line "estate name|building name": the year 2005's due and all time's, of the rows of
  // each estate by the rule and each building code (name where the code is empty); rows whose
  // estate no house tells on the building of their name of the lowest estate keeping one, else
  // on one of their own.
  const QString perBuilding =
      u8(kRuled) + u8(", k as (select r.*, coalesce(nullif(r.楼宇代码,''),'@'||coalesce(r.楼宇名称,'')) as bk from r), "
                      "e as (select k.*, case when re<>'' then re else coalesce((select min(o.re) from k o where "
                      "o.re<>'' and coalesce(k.楼宇名称,'')<>'' and o.楼宇名称=k.楼宇名称),'') end as le from k), "
                      "f as (select e.*, case when re<>'' or le='' then bk else (select min(o.bk) from k o where o.re=e.le and "
                      "o.楼宇名称=e.楼宇名称) end as lk from e) "
                      "select coalesce(m.小区名称,'')||'|'||coalesce(max(case when f.re<>'' then f.楼宇名称 end),max(f.楼宇名称),"
                      "max(f.楼宇代码),''), sum(case when 年度='2005' then 收费金额 end), sum(收费金额) from f left join 小区资料 m on "
                      "upper(m.小区代码)=f.le group by f.le, f.lk having %1 order by 1");
  const auto sumOf = [](const QStringList& lines) {
    Money total;
    for (const QString& line : lines) total += M(line.section(QLatin1Char('|'), -1));
    return total.toString().toStdString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& table : u8(c.emptied).split(QLatin1Char(';'))) exec(u8("delete from ") + table);
    const QString chosen = *c.filter ? u8("max(f.楼宇名称) like '%") + u8(c.filter) + u8("%'") : u8("1=1");
    QStringList yearly, allTime;
    for (const QString& line : rowsOf(perBuilding.arg(chosen), 1)) {
      const QStringList cells = line.split(QLatin1Char('|'));
      if (M(cells[2]) != Money()) yearly << cells[0] + u8("|") + cells[1] + u8("|") + cells[2];
      allTime << cells[0] + u8("|") + cells[1] + u8("|") + cells[3];
    }
    yearly.sort();
    ASSERT_FALSE(allTime.isEmpty());
    ScriptedUi ui;
    auto storey = open<TForm_statistics_storey>();
    period(storey.get(), 2003, 1, QDate::currentDate().year(), 12);
    setText(storey->ComboBox2, u8(c.filter));
    storey->SpeedButton1->click();
    // The building totals list a line per item and building: its all-time due over the items.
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
    setText(months->ComboBox2, u8(c.filter));
    months->SpeedButton1->click();
    QStringList lines;
    for (const QString& line : scratch({"textd", "texta", "moneym"}))
      if (!line.endsWith(u8("|0"))) lines << line;
    lines.sort();
    EXPECT_EQ(lines, yearly);
    if (!*c.filter) {
      EXPECT_EQ(sumOf(shown), rowsOf(u8("select sum(收费金额) from 收费明细表"), 0).value(0).toStdString());
      EXPECT_EQ(sumOf(lines), rowsOf(u8("select sum(收费金额) from 收费明细表 where 年度='2005'"), 0).value(0).toStdString());
    }
  }
}

// The building name box of both building windows offers the buildings their runs list: those
// of the register and those only the bill rows name (the register emptied, or kept without
// them). Every name offered, chosen, brings at least its own line.
TEST_F(OfficeRowsTest, BuildingBoxesOfferTheBuildingsTheRunsList) {
  seed();
  exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
          "values ('qa', 'Z-8', '', '5栋', '垃圾费', ccur(4.25), '2005-06-01 00:00:00', '2005-06-01 00:00:00', '2005', '6', '现金'), "
          "('QB', 'Z-9', '07', null, '物管费', ccur(3.5), '2005-05-01 00:00:00', '2005-05-01 00:00:00', '2005', '5', '未缴费')"));
  const struct {
    const char* name;
    const char* emptied;  // the tables emptied before the windows open ("" none)
  } cases[] = {
      {"register kept, a building only the bills name", ""},
      {"no buildings", "楼宇资料"},
      {"no buildings nor houses", "楼宇资料;房屋资料"},
  };
  const auto items = [](QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    return names;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& table : u8(c.emptied).split(QLatin1Char(';'), Qt::SkipEmptyParts)) exec(u8("delete from ") + table);
    ScriptedUi ui;
    // Every line the month totals list without a name chosen, by its building's name.
    auto months = open<TForm_statistics_month_storey>();
    setText(months->ComboBox1, u8("2005"));
    months->SpeedButton1->click();
    std::set<QString> listed;
    for (const QString& name : scratch({"texta"})) listed.insert(name);
    ASSERT_FALSE(listed.empty());
    QStringList offered = items(months->ComboBox2);
    EXPECT_EQ(std::set<QString>(offered.begin(), offered.end()), listed);
    EXPECT_EQ(std::set<QString>(offered.begin(), offered.end()).size(), size_t(offered.size()));

    auto storey = open<TForm_statistics_storey>();
    EXPECT_EQ(items(storey->ComboBox2), offered);
    for (const QString& name : offered) {
      SCOPED_TRACE(name.toStdString());
      period(storey.get(), 2003, 1, QDate::currentDate().year(), 12);
      setText(storey->ComboBox2, name);
      storey->SpeedButton1->click();
      const QStringList lines = scratch({"texta"});
      EXPECT_TRUE(lines.contains(name)) << lines.join(u8(",")).toStdString();
    }
    // The other statistics filter the houses' or the bill rows' building names: their boxes offer
    // every name those rows hold.
    const auto offers = [&](QComboBox* box, const char* sql) {
      const QStringList names = items(box);
      for (const QString& name : rowsOf(u8(sql))) {
        bool found = false;
        for (const QString& n : names) found = found || n.compare(name, Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(found) << name.toStdString() << " not in " << names.join(u8(",")).toStdString();
      }
    };
    auto arrears = open<TForm_statistics_arrear>();
    offers(arrears->ComboBox2, "select distinct 楼宇名称 from 房屋资料 where trim(coalesce(楼宇名称,''))<>''");
    auto money = open<TForm_statistics_money>();
    offers(money->ComboBox2, "select distinct 楼宇名称 from 收费明细表 where trim(coalesce(楼宇名称,''))<>''");
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
  }
}

// The box of a statistic filtering the bill rows offers, beside the register's and the houses'
// names, each building name the bill rows write as the first of them (by rowid) writes it: two
// estates naming their buildings alike, names in the other letter case, with blanks around
// them, blank, null, kept as bytes, on rows without an estate. Compared with a query written
// here, as the office changes: the first row of a name deleted, the register emptied.
TEST_F(OfficeRowsTest, BuildingBoxesOfferEachBillRowsNameAsItsFirstRowWritesIt) {
  seed();
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('QB', '09', 'Hall')");
  int month = 0;
  const auto bill = [&](const char* estate, const char* name) {
    ++month;
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
            "values (%1, 'Z-1', '09', %2, '物管费', ccur(1), '2007-01-01 00:00:00', '2007-01-01 00:00:00', '%3', '%4', '未缴费')")
             .arg(u8(estate), u8(name), QString::number(1990 + month / 12), QString::number(month % 12 + 1)));
  };
  bill("'QA'", "'bldg D'");
  bill("'QB'", "'BLDG D'");
  bill("null", "' Bldg D'");
  bill("''", "'Bldg D '");
  bill("'qa'", "cast('bldg D' as blob)");
  bill("'QB'", "'HALL'");
  bill("null", "'3栋'");
  bill("'QA'", "'Kiosk'");
  bill("'QB'", "'KIOSK'");
  bill("'QA'", "null");
  bill("'QB'", "''");
  bill("null", "'   '");
  // Each name once as it reads (blanks around it aside, NOCASE), as its first source writes it:
  // the register and the houses before the bill rows, the bill rows by rowid; blank names left
  // out; in NOCASE order.
  const char* expected =
      "with cand(name, rank) as (select trim(楼宇名称), 0 from 楼宇资料 union all select trim(楼宇名称), 0 from 房屋资料 "
      "union all select trim(cast(楼宇名称 as text)), rowid from 收费明细表), "
      "kept(name, first) as (select name, min(rank) from cand where ifnull(name, '') <> '' group by name collate nocase) "
      "select name from kept order by name collate nocase, name";
  const auto items = [](QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    return names;
  };
  const struct {
    const char* name;
    const char* change;  // before the windows open ("" none)
  } cases[] = {
      {"as written", ""},
      {"the first row of a name deleted", "delete from 收费明细表 where 楼宇名称 = 'bldg D' collate binary"},
      {"the register emptied", "delete from 楼宇资料"},
      {"the houses emptied", "delete from 房屋资料"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.change) exec(c.change);
    const QStringList want = rowsOf(u8(expected));
    ASSERT_TRUE(want.contains(u8("Kiosk")) && !want.filter(u8("Bldg D"), Qt::CaseInsensitive).isEmpty());
    ScriptedUi ui;
    EXPECT_EQ(items(open<TForm_statistics_money>()->ComboBox2), want);
    EXPECT_EQ(items(open<TForm_statistics_item>()->ComboBox2), want);
    EXPECT_EQ(items(open<TForm_statistics_quankuang>()->ComboBox2), want);
    EXPECT_EQ(items(open<TForm_statistics_weijiao>()->ComboBox2), want);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
  }
}

// The register changed after billing: a building renamed, a house moved to another building.
// A row whose building its estate keeps (by code, else by name) stays on that line; a row whose
// building it does not keep goes on the building its house is in now, found by the house's
// building code even where the house still carries the building's old name. Each case changes
// the register, adds one row of 80.00 in April 2005 and names the line that takes it.
TEST_F(OfficeRowsTest, BuildingWindowsAfterTheRegisterChanged) {
  const struct {
    const char* name;
    const char* change;
    const char* estate;  // null: written without an estate
    const char* house;
    const char* code;    // null: no code
    const char* building;
    const char* line;
  } cases[] = {
      {"QA's 1栋 renamed: a row of its code", "update 楼宇资料 set 楼宇名称='一号楼' where 小区代码='QA' and 楼宇代码='01'", "QA",
       "A-101", "01", "1栋", "澄川|一号楼"},
      {"QA's 1栋 renamed: a row of its old name, no code, goes to its house's building by code",
       "update 楼宇资料 set 楼宇名称='一号楼' where 小区代码='QA' and 楼宇代码='01'", "QA", "A-101", nullptr, "1栋", "澄川|一号楼"},
      {"QA's 1栋 renamed: a row without an estate of an unknown code", "update 楼宇资料 set 楼宇名称='一号楼' where 楼宇代码='01'", nullptr,
       "a-101", "77", "7栋", "澄川|一号楼"},
      {"C-301 moved to 1栋: a row of its old building stays there", "update 房屋资料 set 楼宇代码='01', 楼宇名称='1栋' where 房屋代码='C-301'",
       "qa", "C-301", "02", "3栋", "澄川|3栋"},
      {"C-301 moved to 1栋: a row of an unknown code goes to its building now",
       "update 房屋资料 set 楼宇代码='01', 楼宇名称='1栋' where 房屋代码='C-301'", "", "C-301", "77", "7栋", "澄川|1栋"},
      {"B-201 moved to QB's 3栋 and the building renamed 三号楼 afterwards",
       "update 房屋资料 set 楼宇代码='03' where 房屋代码='B-201'; update 楼宇资料 set 楼宇名称='三号楼' where 小区代码='QB' and 楼宇代码='03'",
       "QB", "B-201", nullptr, "9栋", "临江|三号楼"},
  };
  const auto perLine = [this](const char* estateField, const char* amount) {
    QMap<QString, Money> total;
    for (const QString& line : scratch({estateField, "texta", amount})) {
      const int cut = line.lastIndexOf(QLatin1Char('|'));
      total[line.left(cut)] += M(line.mid(cut + 1));
    }
    return total;
  };
  const auto added = [](const QMap<QString, Money>& before, const QMap<QString, Money>& after) {
    QStringList grew;
    for (auto it = after.begin(); it != after.end(); ++it)
      if (it.value() != before.value(it.key())) grew << it.key() + u8("+") + (it.value() - before.value(it.key())).toString();
    return grew.join(u8(" ")).toStdString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("delete from 小区资料; delete from 楼宇资料; delete from 房屋资料; delete from 收费项目; delete from 收费明细表");
    seed();
    for (const QString& statement : u8(c.change).split(QLatin1Char(';'))) exec(statement);
    ScriptedUi ui;
    const auto runStorey = [&] {
      auto w = open<TForm_statistics_storey>();
      period(w.get(), 2005, 1, 2005, 12);
      w->SpeedButton1->click();
      return perLine("texte", "moneya");
    };
    const auto runMonths = [&] {
      auto w = open<TForm_statistics_month_storey>();
      setText(w->ComboBox1, u8("2005"));
      w->SpeedButton1->click();
      return perLine("textd", "moneym");
    };
    const QMap<QString, Money> storeyBefore = runStorey(), monthsBefore = runMonths();
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
            "values (%1, '%2', %3, '%4', '物管费', ccur(80), '2005-04-01 00:00:00', '2005-04-01 00:00:00', '2005', '4', '未缴费')")
             .arg(c.estate ? u8("'") + u8(c.estate) + u8("'") : u8("null"), u8(c.house),
                  c.code ? u8("'") + u8(c.code) + u8("'") : u8("null"), u8(c.building)));
    const std::string expected = std::string(c.line) + "+80";
    EXPECT_EQ(added(storeyBefore, runStorey()), expected) << "building totals";
    EXPECT_EQ(added(monthsBefore, runMonths()), expected) << "building month totals";
  }
}

// The building totals' period columns take the period's rows whatever their dates, also those
// before or after all time (the first days from 2000-1-1 to 2050-1-1), which the all-time
// columns leave out.
TEST_F(OfficeRowsTest, BuildingTotalsOfAPeriodBeyondAllTime) {
  seed();
  const char* bill =
      "insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态, 缴费时间) "
      "values ('QA', 'A-101', '01', '1栋', '物管费', ccur(%1), '%2-%3-01 00:00:00', '%2-%3-01 00:00:00', '%2', '%4', '%5', %6)";
  exec(u8(bill).arg(u8("80"), u8("1999"), u8("07"), u8("7"), u8("未缴费"), u8("null")));
  exec(u8(bill).arg(u8("30"), u8("2051"), u8("03"), u8("3"), u8("现金"), u8("'2051-03-05 10:00:00'")));
  const auto bills = [this](const QString& where) {
    return rowsOf(u8("select coalesce(sum(收费金额),0) from 收费明细表 where ") + where, 0).value(0).toStdString();
  };
  const struct {
    int y1, m1, y2, m2;
  } periods[] = {{1999, 1, 1999, 12}, {2050, 2, 2051, 6}, {1999, 6, 2051, 6}, {2005, 1, 2005, 12}};
  for (const auto& p : periods) {
    SCOPED_TRACE(testing::Message() << p.y1 << "-" << p.m1 << " to " << p.y2 << "-" << p.m2);
    ScriptedUi ui;
    auto w = open<TForm_statistics_storey>();
    period(w.get(), p.y1, p.m1, p.y2, p.m2);
    w->SpeedButton1->click();
    const QString first = QDate(p.y1, p.m1, 1).toString(u8("yyyy-MM-dd")),
                  last = QDate(p.y2, p.m2, DaysInMonth(p.y2, p.m2)).toString(u8("yyyy-MM-dd 23:59:59"));
    const QString inPeriod = u8("开始日期 between '%1' and '%2'").arg(first, last);
    EXPECT_EQ(scratchSum("moneya").toString().toStdString(), bills(inPeriod));
    EXPECT_EQ(scratchSum("moneyb").toString().toStdString(), bills(inPeriod + u8(" and 缴费状态<>'未缴费'")));
    EXPECT_EQ(scratchSum("moneyc").toString().toStdString(), bills(inPeriod + u8(" and 缴费状态='未缴费'")));
    EXPECT_EQ(scratchSum("moneyd").toString().toStdString(), bills(u8("开始日期 between '2000-01-01' and '2050-01-01 23:59:59'")));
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
  const QString due = rowsOf(u8(kRuled) + u8("select sum(收费金额) from r where upper(房屋代码)='A-101' and re='QA' and "
                                             "收费名称='物管费'"),
                             0)
                          .value(0);
  QString shown;
  for (const QString& line : scratch({"texta", "moneyb"}))
    if (line.startsWith(u8("应收物管费|"))) shown = line.mid(line.indexOf(QLatin1Char('|')) + 1);
  EXPECT_EQ(shown, due);
  EXPECT_NE(due, u8("0"));
}

// The settlement's price of an item is its stored 单价 as the one reader of stored amounts
// reads it: one another tool left that reads as no amount is left out (no price shown), as the
// statistics leave it out of their sums; the item's bills are counted all the same.
TEST_F(OfficeRowsTest, SettlementShowsAnItemsPriceOnlyWhereItReadsAsAnAmount) {
  seed();
  const struct {
    const char* price;  // an SQL literal, as another tool wrote it
    const char* shown;  // the price on the statement, "" for none
  } cases[] = {
      {"2.5", "2.5"},   {"1.23456", "1.2346"}, {"'1,000'", ""}, {"'100元'", ""}, {"''", ""},
      {"'１００'", ""}, {"100000000000", ""},  {"-1e12", ""}, {"null", ""},
  };
  const QString due = rowsOf(u8(kRuled) + u8("select sum(收费金额) from r where upper(房屋代码)='A-101' and re='QA' and "
                                             "收费名称='物管费'"),
                             0)
                          .value(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    WriteAsAnotherTool(db(), u8("update 收费项目 set 单价=%1 where 小区代码='QA' and 收费名称='物管费'").arg(u8(c.price)));
    ScriptedUi ui;
    chooseQa(ui);
    auto w = open<TForm_tj_tuipudan>();
    w->Edit1->setText(u8("A-101"));
    w->DateTimePicker1->SetDate(QDate(2005, 1, 1));
    w->DateTimePicker2->SetDate(QDate(2010, 12, 31));
    w->SpeedButton1->click();
    QStringList lines;
    for (const QString& line : scratch({"texta", "moneya", "moneyb"}))
      if (line.startsWith(u8("应收物管费|"))) lines << line;
    EXPECT_EQ(lines, QStringList{u8("应收物管费|") + u8(c.shown) + u8("|") + due});
  }
}

// An operator working on estate QA asks for the settlement of B-201, a code QA does not keep:
// the rows written without an estate of that code are QB's house's (its only keeper), so none
// of them counts; nor does anything of QB's written in either case. QA keeps nothing of the
// code: the operator is told, and no statement of zeros is written.
TEST_F(OfficeRowsTest, SettlementOfAnotherEstatesCodeTakesNothingOfIt) {
  seed();
  seedDepositsAndComplaints();
  GardenScoped = true;
  CurrentGardenCode = u8("QA");
  ScriptedUi ui;
  auto w = open<TForm_tj_tuipudan>();
  w->Edit1->setText(u8("B-201"));
  w->DateTimePicker1->SetDate(QDate(2003, 1, 1));
  w->DateTimePicker2->SetDate(QDate(QDate::currentDate().year(), 12, 31));
  w->SpeedButton1->click();
  EXPECT_EQ(ui.lastMessage().text, u8("房屋代码“B-201”不存在,请重新输入!"));
  EXPECT_EQ(scratch({"texta", "moneyb"}), QStringList{});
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

namespace {

// A ledger's rows with the estate each belongs to by the rule (re, upper case), as a named
// common table, written without the program.
QString ruled(const char* name, const char* table) {
  return u8(name) + u8(" as (select b.*, upper(case when coalesce(b.小区代码,'')<>'' then b.小区代码 else "
                       "coalesce((select min(upper(coalesce(h.小区代码,''))) from 房屋资料 h where upper(h.房屋代码)=upper(b.房屋代码)),'') "
                       "end) as re from ") +
         u8(table) + u8(" b)");
}
// The house `h` of 房屋资料 that the ruled row `r` belongs to.
QString houseOf(const char* r, const char* h) {
  return u8("upper(%2.房屋代码)=upper(%1.房屋代码) and upper(coalesce(%2.小区代码,''))=%1.re").arg(u8(r), u8(h));
}

}  // namespace

// Every statistic window, footer and filter over the office's own rows equals a query written
// here with the rule (estate codes without regard to case; a row without an estate on the house
// and building of the lowest estate code keeping its house code), for a short period, a long
// one and all time. The filters: QA's A-101 (chosen among the two estates' houses of that
// code), the building name 3栋 (each estate keeps a building of that name), a building unit
// and an item.
TEST_F(OfficeRowsTest, EveryStatisticEqualsTheRuleOverTheOfficesRows) {
  seed();
  seedDepositsAndComplaints();
  struct Filter {
    const char* name;
    const char* house;     // typed into the house box (QA's house chosen)
    const char* building;  // typed into the building box
    const char* unit;
    const char* item;
  };
  const Filter none{"no filter", "", "", "", ""}, house{"QA's A-101", "A-101", "", "", ""},
      building{"building 3栋", "", "3栋", "", ""}, unit{"unit 一单元", "", "", "一单元", ""},
      item{"item 垃圾费", "", "", "", "垃圾费"};
  struct Case {
    std::string name;
    std::function<std::unique_ptr<TStatisticsWindow>()> run;
    std::function<QStringList()> shown;
    QString expected;  // on the main database, through rowsOf of two_estate_ledger.h
    std::vector<std::pair<const char*, int>> footers;  // a footer and the column of `expected` it totals
  };
  const auto scratchRows = [](const QString& sql) { return [sql] { return ::rowsOf(Dm1->db_local, sql); }; };
  // A window opened as its opener does, its filters set, run.
  const auto runWith = [this](auto make, const Filter& f, std::function<void(TStatisticsWindow*)> set) {
    return [this, make, f, set]() -> std::unique_ptr<TStatisticsWindow> {
      ScriptedUi ui;
      if (*f.house) chooseQa(ui);
      std::unique_ptr<TStatisticsWindow> w = make();
      set(w.get());
      if (w->Edit1) w->Edit1->setText(u8(f.house));
      if (*f.building) setText(w->ComboBox2, u8(f.building));
      w->SpeedButton1->click();
      return w;
    };
  };
  const QString paid = u8("r.缴费状态<>'未缴费'"), unpaid = u8("r.缴费状态='未缴费'");
  // The bill rows a filter takes (rows by their own building name, unit and item; the house
  // by the rule).
  const auto billRows = [](const Filter& f) {
    QString c;
    if (*f.house) c += u8(" and upper(r.房屋代码)='A-101' and r.re='QA'");
    if (*f.building) c += u8(" and r.楼宇名称 like '%") + u8(f.building) + u8("%'");
    if (*f.unit) c += u8(" and r.楼宇单元='") + u8(f.unit) + u8("'");
    if (*f.item) c += u8(" and r.收费名称='") + u8(f.item) + u8("'");
    return c;
  };
  // The houses a filter takes (by the house's own building name).
  const auto houseRows = [](const Filter& f) {
    QString c;
    if (*f.house) c += u8(" and upper(h.房屋代码)='A-101' and upper(h.小区代码)='QA'");
    if (*f.building) c += u8(" and h.楼宇名称 like '%") + u8(f.building) + u8("%'");
    return c;
  };
  const QString bills = u8("with ") + ruled("r", "收费明细表") + u8(" ");
  std::vector<Case> cases;
  for (const Period& p : periods()) {
    const std::string in = std::string(" over ") + p.name;
    const QString inPeriod = u8("(cast(r.年度 as integer)*12+cast(r.月份 as integer) between %1 and %2)")
                                 .arg(p.y1 * 12 + p.m1)
                                 .arg(p.y2 * 12 + p.m2);
    const auto setPeriod = [p](TStatisticsWindow* w) { period(w, p.y1, p.m1, p.y2, p.m2); };
    for (const Filter& f : {none, house, building, item}) {
      cases.push_back(
          {"month totals, " + std::string(f.name) + in,
           runWith([this] { return open<TForm_statistics_money>(); }, f,
                   [setPeriod, f](TStatisticsWindow* w) {
                     setPeriod(w);
                     if (*f.item) setText(w->ComboBox1, u8(f.item));
                   }),
           scratchRows(u8("select texta, textb, numbera, moneya, numberb, moneyb, numberc, moneyc from 通用")),
           bills + u8("select r.年度||'年', r.月份||'月', count(distinct upper(r.房屋代码)||'|'||r.re), sum(r.收费金额) as moneya, "
                      "count(distinct case when %1 then upper(r.房屋代码)||'|'||r.re end), sum(case when %1 then r.收费金额 end) as moneyb, "
                      "count(distinct case when %2 then upper(r.房屋代码)||'|'||r.re end), sum(case when %2 then r.收费金额 end) as moneyc "
                      "from r where %3%4 group by r.年度, r.月份")
                       .arg(paid, unpaid, inPeriod, billRows(f)),
           {{"moneya", 3}, {"moneyb", 5}, {"moneyc", 7}}});
    }
    for (const Filter& f : {none, house, building}) {
      cases.push_back(
          {"item totals, " + std::string(f.name) + in, runWith([this] { return open<TForm_statistics_item>(); }, f, setPeriod),
           scratchRows(u8("select texta, textb, textc, textf, moneya, moneyb, moneyc from 通用")),
           bills + u8("select r.年度||'年', r.月份||'月', r.收费名称, m.小区名称, sum(r.收费金额) as moneya, "
                      "sum(case when %1 then r.收费金额 end) as moneyb, sum(case when %2 then r.收费金额 end) as moneyc "
                      "from r join 小区资料 m on upper(m.小区代码)=r.re where %3%4 group by r.年度, r.月份, r.re, r.收费名称")
                       .arg(paid, unpaid, inPeriod, billRows(f)),
           {{"moneya", 4}, {"moneyb", 5}, {"moneyc", 6}}});
    }
    // The bill-row lists: each row with its own house's telephone and bank account.
    const QString startDates = u8("r.开始日期 between '%1-%2-01' and '%3-%4-01 23:59:59'")
                                   .arg(p.y1)
                                   .arg(p.m1, 2, 10, QLatin1Char('0'))
                                   .arg(p.y2)
                                   .arg(p.m2, 2, 10, QLatin1Char('0'));
    const QString listFrom = u8(" from r left join 房屋资料 h on ") + houseOf("r", "h") + u8(" where ") + startDates;
    for (const Filter& f : {none, house, building, unit, item}) {
      const auto listSet = [setPeriod, f](TStatisticsWindow* w) {
        setPeriod(w);
        if (*f.unit) setText(w->ComboBox1, u8(f.unit));
        if (*f.item) setText(w->ComboBox3, u8(f.item));
      };
      cases.push_back(
          {"full status list, " + std::string(f.name) + in, runWith([this] { return open<TForm_statistics_quankuang>(); }, f, listSet),
           scratchRows(u8("select texth, texti, texta, textb, textl, textj, textk, textf, textg, textc, moneya, textd, moneyb, "
                          "texte, moneyc, textm from 通用")),
           bills + u8("select r.楼宇名称, r.楼宇单元, r.房屋代码, r.业主名称, h.联系电话, h.银行帐号, h.开户银行, r.年度, r.月份, "
                      "r.收费名称, r.收费金额 as moneya, case when %1 then r.收费名称 end, case when %1 then r.收费金额 end as moneyb, "
                      "case when %2 then r.收费名称 end, case when %2 then r.收费金额 end as moneyc, case when %1 then r.单据号码 end")
                       .arg(paid, unpaid) +
               listFrom + billRows(f),
           {{"moneya", 10}, {"moneyb", 12}, {"moneyc", 14}}});
      // The paid and the unpaid list: the same columns, the paid one with its voucher.
      for (const bool paidList : {true, false}) {
        const QString voucher = paidList ? u8(", textm") : QString();
        cases.push_back(
            {std::string(paidList ? "paid list, " : "unpaid list, ") + f.name + in,
             runWith([this, paidList]() -> std::unique_ptr<TStatisticsWindow> {
               if (paidList) return open<TForm_statistics_yijiao>();
               return open<TForm_statistics_weijiao>();
             }, f, listSet),
             scratchRows(u8("select texth, texta, textb, textl, textj, textk, texte, textf, textd, moneyb") + voucher +
                         u8(" from 通用")),
             bills + u8("select r.楼宇名称, r.房屋代码, r.业主名称, h.联系电话, h.银行帐号, h.开户银行, r.年度, r.月份, r.收费名称, "
                        "r.收费金额 as moneyb") +
                 (paidList ? u8(", r.单据号码") : QString()) + listFrom + u8(" and ") + (paidList ? paid : unpaid) + billRows(f),
             {{"moneyb", 9}}});
      }
    }
    // The building totals: each row on the building of its estate by the rule; the name box
    // only chooses lines.
    for (const Filter& f : {none, building}) {
      const QString shownBuildings = *f.building ? u8(" and g.楼宇名称 like '%") + u8(f.building) + u8("%'") : QString();
      cases.push_back(
          {"building totals, " + std::string(f.name) + in, runWith([this] { return open<TForm_statistics_storey>(); }, f, setPeriod),
           scratchRows(u8("select textb, texta, texte, moneya, moneyb, moneyc, moneyd, moneye, moneyf from 通用")),
           bills + u8("select r.收费名称, g.楼宇名称, m.小区名称, sum(case when %3 then r.收费金额 end) as moneya, "
                      "sum(case when %3 and %1 then r.收费金额 end) as moneyb, sum(case when %3 and %2 then r.收费金额 end) as moneyc, "
                      "sum(r.收费金额) as moneyd, sum(case when %1 then r.收费金额 end) as moneye, "
                      "sum(case when %2 then r.收费金额 end) as moneyf from r join 楼宇资料 g on upper(coalesce(g.小区代码,''))=r.re "
                      "and g.楼宇代码=r.楼宇代码 join 小区资料 m on upper(m.小区代码)=upper(g.小区代码) "
                      "where r.开始日期 between '2000-01-01' and '2050-01-01 23:59:59'%4 group by g.rowid, r.收费名称")
                       .arg(paid, unpaid, inPeriod, shownBuildings),
           {{"moneya", 3}, {"moneyb", 4}, {"moneyc", 5}, {"moneyd", 6}, {"moneye", 7}, {"moneyf", 8}}});
    }
    // Arrears: per house of 房屋资料 (the filters choose houses) and month, the unpaid sum and
    // the house's running total; the total line.
    for (const Filter& f : {none, house, building, item}) {
      // The unpaid rows of the houses the filter takes, over ruled rows named `r`.
      const auto unpaidOf = [&](const char* r) {
        QString c = u8("%1.缴费状态='未缴费' and (cast(%1.年度 as integer)*12+cast(%1.月份 as integer) between %2 and %3)")
                        .arg(u8(r))
                        .arg(p.y1 * 12 + p.m1)
                        .arg(p.y2 * 12 + p.m2);
        if (*f.item) c += u8(" and %1.收费名称 like '%%2%'").arg(u8(r), u8(f.item));
        return c;
      };
      const QString arrears = u8("from 房屋资料 h join r on ") + houseOf("r", "h") + u8(" where ") + unpaidOf("r") + houseRows(f);
      const QString running = u8("(select sum(r2.收费金额) from r r2 where ") + houseOf("r2", "h") + u8(" and ") + unpaidOf("r2") +
                              u8(" and cast(r2.年度 as integer)*12+cast(r2.月份 as integer)<=cast(r.年度 as integer)*12+cast(r.月份 as integer))");
      cases.push_back(
          {"arrears, " + std::string(f.name) + in,
           runWith([this] { return open<TForm_statistics_arrear>(); }, f,
                   [setPeriod, f](TStatisticsWindow* w) {
                     setPeriod(w);
                     if (*f.item) setText(w->ComboBox1, u8(f.item));
                   }),
           [this] {
             // The month lines carry their house on the house's first line only.
             QStringList lines;
             QString code, owner;
             for (const QString& line : scratch({"textc", "textd", "texta", "textb", "moneya", "moneyb", "textj"})) {
               const QStringList c = line.split(QLatin1Char('|'));
               if (c[3] == u8("合   计")) {
                 lines << u8("~合计|") + c[6] + u8("|||0|") + c[5];
                 continue;
               }
               if (c[2].isEmpty()) continue;  // the line between two houses
               if (!c[0].isEmpty()) code = c[0], owner = c[1];
               lines << QStringList{code, owner, c[2], c[3], c[4], c[5]}.join(QLatin1Char('|'));
             }
             lines.sort();
             return lines;
           },
           bills + u8("select h.房屋代码, h.业主名称, r.年度||'年', r.月份||'月', sum(r.收费金额) as moneya, ") + running +
               u8(" as moneyb ") + arrears +
               u8(" group by h.rowid, r.年度, r.月份 union all select '~合计', count(distinct h.rowid)||'户', '', '', null, "
                  "sum(r.收费金额) ") +
               arrears + u8(" having count(*)>0"),
           {{"moneya", 4}}});
    }
    // Complaints per house over the dates, each on the house of its estate by the rule.
    for (const Filter& f : {none, building}) {
      const QString dates = u8("rc.投诉日期 between '%1' and '%2'")
                                .arg(QDate(p.y1, p.m1, 1).toString(Qt::ISODate),
                                     QDate(p.y2, p.m2, DaysInMonth(p.y2, p.m2)).toString(Qt::ISODate) + u8(" 23:59:59"));
      cases.push_back(
          {"complaints per house, " + std::string(f.name) + in,
           runWith([this] { return open<TForm_z_tousuinfo_house>(); }, f,
                   [p](TStatisticsWindow* w) {
                     w->DateTimePicker1->SetDate(QDate(p.y1, p.m1, 1));
                     w->DateTimePicker2->SetDate(QDate(p.y2, p.m2, DaysInMonth(p.y2, p.m2)));
                   }),
           scratchRows(u8("select texte, textc, textd, numbera, numberb, numberc from 通用")),
           u8("with ") + ruled("rc", "业主投诉表") + u8(" select h.楼宇名称, h.房屋代码, h.业主名称, count(*), "
                                                   "count(case when rc.处理结果='未完成' then 1 end), count(case when rc.处理结果='完成' then 1 end) "
                                                   "from 房屋资料 h join rc on ") +
               houseOf("rc", "h") + u8(" where ") + dates + (*f.building ? u8(" and h.楼宇名称='3栋'") : QString()) +
               u8(" group by h.rowid"),
           {{"numbera", 3}, {"numberb", 4}, {"numberc", 5}}});
    }
    // The settlement of a house: deposits by category, received and due per item of 收费项目,
    // whichever estate keeps it.
    for (const char* code : {"A-101", "B-201"}) {
      const QDate d1(p.y1, p.m1, 1), d2(p.y2, p.m2, DaysInMonth(p.y2, p.m2));
      cases.push_back(
          {std::string("settlement of ") + code + in,
           [this, code, d1, d2]() -> std::unique_ptr<TStatisticsWindow> {
             ScriptedUi ui;
             if (code == std::string("A-101")) chooseQa(ui);
             auto w = open<TForm_tj_tuipudan>();
             w->Edit1->setText(u8(code));
             w->DateTimePicker1->SetDate(d1);
             w->DateTimePicker2->SetDate(d2);
             w->SpeedButton1->click();
             return w;
           },
           scratchRows(u8("select texta, moneyb from 通用")),
           [&] {
             // The house (QA's where two estates keep the code) and every item name.
             const QString estate = code == std::string("A-101") ? u8("QA") : u8("QB");
             const QString own = u8("upper(房屋代码)=upper('%1') and re='%2'").arg(u8(code), estate);
             const QString depositDates =
                 u8("日期 between '%1' and '%2 23:59:59'").arg(d1.toString(Qt::ISODate), d2.toString(Qt::ISODate));
             const QString billMonths = u8("开始日期 between '%1' and '%2'")
                                            .arg(d1.toString(u8("yyyy-MM-01")), d2.toString(u8("yyyy-MM-01 23:59:59")));
             return u8("with ") + ruled("r", "收费明细表") + u8(", ") + ruled("rd", "押金明细表") +
                    u8(", kinds(line, k) as (values ('已收物管费保证金', '物管'), ('已收公摊水电费保证金', '公摊水电费'), "
                       "('已收宣传推广费保证金', '宣传推广')), "
                       "dep(line, v) as (select line, (select coalesce(sum(case 操作类型 when '收取' then 金额 when '冲抵费用' then -金额 "
                       "when '退还' then -金额 end), 0) from rd where %1 and %2 and 押金类别 like '%'||k||'%') from kinds), "
                       "items(name) as (select distinct 收费名称 from 收费项目), "
                       "got(line, v) as (select '已收'||name, (select coalesce(sum(收费金额), 0) from r where %1 and %3 and 收费名称=name "
                       "and 缴费状态<>'未缴费' and 缴费状态<>'冲抵押金') from items), "
                       "owe(line, v) as (select '应收'||name, (select coalesce(sum(收费金额), 0) from r where %1 and %3 and 收费名称=name) "
                       "from items), "
                       "rest(d) as (select sum(x) from (select v as x from owe union all select -v from dep union all select -v from got)) "
                       "select line, v as moneyb from dep union all select line, v from got union all select line, v from owe "
                       "union all select '--**已收合计**--', (select sum(v) from (select v from dep union all select v from got)) "
                       "union all select '--**应收合计**--', (select coalesce(sum(v), 0) from owe) "
                       "union all select case when d>=0 then '--**应补金额**--' else '--**应退金额**--' end, "
                       "case when d>=0 then d else -d end from rest")
                        .arg(own, depositDates, billMonths);
           }(),
           {}});
    }
  }
  // The statistics of a year: each year of the fixture, and one without a row.
  for (int year : {2005, 2006, 2010, 2011}) {
    const std::string in = " of " + std::to_string(year);
    const QString y = QString::number(year);
    for (const Filter& f : {none, building}) {
      const QString shownBuildings = *f.building ? u8(" where g.楼宇名称 like '%") + u8(f.building) + u8("%'") : QString();
      QString months;
      for (int k = 1; k <= 12; ++k) months += u8("sum(case when r.月份='%1' then r.收费金额 end) as money%2, ").arg(k).arg(QChar('a' + k - 1));
      cases.push_back(
          {"building month totals, " + std::string(f.name) + in,
           runWith([this] { return open<TForm_statistics_month_storey>(); }, f,
                   [y](TStatisticsWindow* w) { setText(w->ComboBox1, y); }),
           scratchRows(u8("select texta, textd, moneya, moneyb, moneyc, moneyd, moneye, moneyf, moneyg, moneyh, moneyi, moneyj, "
                          "moneyk, moneyl, moneym from 通用")),
           bills + u8("select g.楼宇名称, m.小区名称, ") + months +
               u8("sum(r.收费金额) as moneym from 楼宇资料 g join 小区资料 m on upper(m.小区代码)=upper(g.小区代码) left join r on "
                  "upper(coalesce(g.小区代码,''))=r.re and g.楼宇代码=r.楼宇代码 and r.年度='") +
               y + u8("'") + shownBuildings + u8(" group by g.rowid"),
           {{"moneya", 2}, {"moneyb", 3}, {"moneyc", 4}, {"moneyl", 13}, {"moneym", 14}}});
    }
    for (const Filter& f : {none, house, building}) {
      // Report one (its years begin with 2006): the year's deposits per category, the previous
      // year's arrears of 物管费 and what of them was collected within the year.
      if (year >= 2006) {
        const QString yearDates = u8("between '%1-01-01' and '%1-12-31 23:59:59'").arg(year);
        const auto deposit = [&](const char* kind, const char* field) {
          return u8("(select sum(金额) from rd where ") + houseOf("rd", "h") + u8(" and rd.押金类别='") + u8(kind) +
                 u8("' and rd.日期 ") + yearDates + u8(") as ") + u8(field);
        };
        const QString previous = u8("r.年度='%1' and r.收费名称='物管费' and ").arg(year - 1) + houseOf("r", "h");
        cases.push_back(
            {"combined report one, " + std::string(f.name) + in,
             runWith([this] { return open<TForm_statistics_mafan1>(); }, f,
                     [y](TStatisticsWindow* w) { setText(w->ComboBox4, y + u8("年")); }),
             scratchRows(u8("select texth, texta, textb, moneya, moneyb, moneyc, moneyd, money1, moneye, moneyj from 通用")),
             u8("with ") + ruled("r", "收费明细表") + u8(", ") + ruled("rd", "押金明细表") + u8(" select h.楼宇名称, h.房屋代码, h.业主名称, ") +
                 deposit("行为保证金", "moneya") + u8(", ") + deposit("物管费保证金", "moneyb") + u8(", ") +
                 deposit("公摊水电费押金", "moneyc") + u8(", ") + deposit("宣传推广费押金", "moneyd") + u8(", ") +
                 deposit("综合管理费保证金", "money1") + u8(", (select sum(收费金额) from r where ") + previous + u8(" and ") + unpaid +
                 u8(") as moneye, (select sum(收费金额) from r where ") + previous + u8(" and ") + paid + u8(" and r.缴费时间 ") +
                 yearDates + u8(") as moneyj from 房屋资料 h where 1=1") + houseRows(f),
             {}});
      }
      // Reports two (the year) and three (its February): per house and month the due and the
      // received 物管费 (the first of the seven groups: columns 1 and 8 of each month's fourteen).
      for (const bool wholeYear : {true, false}) {
        cases.push_back(
            {std::string(wholeYear ? "combined report two, " : "combined report three, ") + f.name + in,
             [this, f, y, wholeYear]() -> std::unique_ptr<TStatisticsWindow> {
               ScriptedUi ui;
               if (*f.house) chooseQa(ui);
               std::unique_ptr<TMonthlyCombinedReport> w;
               if (wholeYear) w = std::make_unique<TForm_statistics_mafan2>();
               else w = std::make_unique<TForm_statistics_mafan3>();
               w->FillFilterLists();
               EmptyTroubleTableForOpening();
               setText(w->ComboBox4, y + u8("年"));
               if (!wholeYear) setText(w->ComboBox3, u8("二月"));
               w->Edit1->setText(u8(f.house));
               if (*f.building) setText(w->ComboBox2, u8(f.building));
               w->SpeedButton1->click();
               return w;
             },
             [this, wholeYear] {
               QStringList fields{u8("textb"), u8("textc")};
               for (int m = 0; m < (wholeYear ? 12 : 1); ++m)
                 fields << u8("money%1").arg(14 * m + 1) << u8("money%1").arg(14 * m + 8);
               QStringList lines;
               for (const QString& line : scratch(fields, "麻烦")) {
                 const QStringList c = line.split(QLatin1Char('|'));
                 for (int m = 0; 2 + 2 * m + 1 < c.size(); ++m)
                   if (M(c[2 + 2 * m]) != Money() || M(c[3 + 2 * m]) != Money())
                     lines << QStringList{c[0], c[1], QString::number(wholeYear ? m + 1 : 2), M(c[2 + 2 * m]).toString(),
                                          M(c[3 + 2 * m]).toString()}
                                  .join(QLatin1Char('|'));
               }
               lines.sort();
               return lines;
             },
             bills + u8("select h.房屋代码, h.业主名称, cast(r.月份 as integer), sum(r.收费金额) as moneya, "
                        "sum(case when %1 then r.收费金额 end) as moneyb from 房屋资料 h join r on ")
                         .arg(paid) +
                 houseOf("r", "h") + u8(" where r.年度='") + y + u8("' and r.收费名称='物管费'") +
                 (wholeYear ? QString() : u8(" and r.月份='2'")) + houseRows(f) + u8(" group by h.rowid, r.月份"),
             {}});
      }
    }
    // Complaints of the year per month, and per month and house.
    for (const Filter& f : {none, building}) {
      if (year == 2006 || year == 2011) continue;
      cases.push_back(
          {"complaints per month, " + std::string(f.name) + in,
           runWith([this] { return open<TForm_z_tousuinfo_yue>(); }, f, [y](TStatisticsWindow* w) { setText(w->ComboBox1, y); }),
           scratchRows(u8("select texta, textb, numbera, numberb, numberc from 通用")),
           u8("select '") + y + u8("年', substr(投诉日期, 6, 2)||'月', count(*), count(case when 处理结果='未完成' then 1 end), "
                                 "count(case when 处理结果='完成' then 1 end) from 业主投诉表 where substr(投诉日期, 1, 4)='") +
               y + u8("'") + (*f.building ? u8(" and 楼宇名称='3栋'") : QString()) + u8(" group by substr(投诉日期, 6, 2)"),
           {{"numbera", 2}, {"numberb", 3}, {"numberc", 4}}});
      cases.push_back(
          {"complaints per month and house, " + std::string(f.name) + in,
           runWith([this] { return open<TForm_z_tousuinfo_yuehouse>(); }, f, [y](TStatisticsWindow* w) { setText(w->ComboBox1, y); }),
           scratchRows(u8("select textc, textd, texte, texta, textb, numbera, numberb, numberc from 通用")),
           u8("with ") + ruled("rc", "业主投诉表") + u8(" select h.楼宇名称, h.房屋代码, h.业主名称, '") + y +
               u8("年', substr(rc.投诉日期, 6, 2)||'月', count(*), count(case when rc.处理结果='未完成' then 1 end), "
                  "count(case when rc.处理结果='完成' then 1 end) from 房屋资料 h join rc on ") +
               houseOf("rc", "h") + u8(" where substr(rc.投诉日期, 1, 4)='") + y + u8("'") +
               (*f.building ? u8(" and h.楼宇名称='3栋'") : QString()) + u8(" group by h.rowid, substr(rc.投诉日期, 6, 2)"),
           {{"numbera", 5}, {"numberb", 6}, {"numberc", 7}}});
    }
  }

  int nonEmpty = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TStatisticsWindow> w = c.run();
    const QStringList expected = ::rowsOf(Dm1->ADO_system, c.expected);
    nonEmpty += expected.isEmpty() ? 0 : 1;
    EXPECT_EQ(c.shown(), expected);
    for (const auto& [field, column] : c.footers)
      EXPECT_EQ(M(footerText(w->DBGridEh1, field)), ColumnTotal(expected, column)) << field;
  }
  // The figures are more than empty lists agreeing.
  EXPECT_GT(nonEmpty, int(cases.size()) * 3 / 4);
}

// The name filter of both building windows judges a line of rows no building of the register
// names (a line of its own) as it judges the register's buildings: the typed name without the
// blanks around it, contained as the database's own `like` finds it (a to z without regard to
// case, every other letter as it is). A building of the register the filter chooses is there
// in every case.
TEST_F(OfficeRowsTest, TheNameFilterChoosesALineOfItsOwnAsItChoosesTheRegistersLines) {
  seed();
  const struct {
    const char* building;  // rows of QB's house Z-9 (no such house), no building code
    const char* filter;
  } cases[] = {{"8栋", " 8栋 "}, {"8栋", "\t8栋\u3000"}, {"Kx栋", "kX"}, {"Ж8栋", "ж8"}, {"É8栋", "é8"}, {"8栋", "9栋"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.building) + " / [" + c.filter + "]");
    exec(u8("delete from 收费明细表 where 房屋代码='Z-9'"));
    // A building of the register the filter chooses, so that the statistic runs.
    exec(u8("delete from 楼宇资料 where 楼宇代码='09'"));
    exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('QB', '09', %1)")
             .arg(SqlQuote::Text(TypedCode(u8(c.filter)) + u8("座"))));
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
            "values ('QB', 'Z-9', '', %1, '物管费', ccur(80), '2005-04-01 00:00:00', '2005-04-01 00:00:00', '2005', '4', '未缴费')")
             .arg(SqlQuote::Text(u8(c.building))));
    const QString filter = TypedCode(u8(c.filter));
    const bool chosen = rowsOf(u8("select ") + SqlQuote::Text(u8(c.building)) + u8(" like ") +
                                   SqlQuote::Like(filter, true, true) + SqlQuote::LikeEscape(),
                               0)
                            .value(0) == u8("1");
    const QString line = u8("临江|") + u8(c.building);
    ScriptedUi ui;
    auto storey = open<TForm_statistics_storey>();
    period(storey.get(), 2005, 1, 2005, 12);
    setText(storey->ComboBox2, u8(c.filter));
    storey->SpeedButton1->click();
    QSet<QString> storeyLines;
    for (const QString& l : scratch({"texte", "texta"})) storeyLines << l;
    EXPECT_EQ(storeyLines.contains(line), chosen) << "building totals";
    auto months = open<TForm_statistics_month_storey>();
    setText(months->ComboBox1, u8("2005"));
    setText(months->ComboBox2, u8(c.filter));
    months->SpeedButton1->click();
    QSet<QString> monthLines;
    for (const QString& l : scratch({"textd", "texta"})) monthLines << l;
    EXPECT_EQ(monthLines.contains(line), chosen) << "building month totals";
  }
}

// QA's building 02 renamed (the register's cascade), a row of a building only the bills name, in
// the other letter case: every name the month and item totals offer, chosen, gives the sums of
// the bill rows whose 楼宇名称 holds it (letter case aside), as a query here sums them.
TEST_F(OfficeRowsTest, EveryBuildingTheTotalsOfferSumsItsOwnRows) {
  seed();
  for (const QString& sql : BuildingRenameStatements(u8("QA"), u8("02"), u8("02"), u8("九栋"))) exec(sql);
  exec(u8("update 楼宇资料 set 楼宇名称='九栋' where upper(小区代码)='QA' and 楼宇代码='02'"));
  exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
          "values ('qb', 'Z-9', '', 'b座', '垃圾费', ccur(4.25), '2005-06-01 00:00:00', '2005-06-30 00:00:00', '2005', '6', '现金'), "
          "(null, 'Z-9', '', 'B座', '垃圾费', ccur(1.5), '2005-07-01 00:00:00', '2005-07-31 00:00:00', '2005', '7', '未缴费')"));
  ScriptedUi ui;
  auto money = open<TForm_statistics_money>();
  auto item = open<TForm_statistics_item>();
  for (TStatisticsWindow* w : {static_cast<TStatisticsWindow*>(money.get()), static_cast<TStatisticsWindow*>(item.get())}) {
    SCOPED_TRACE(w->objectName().toStdString());
    QStringList offered;
    for (int i = 0; i < w->ComboBox2->count(); ++i) offered << w->ComboBox2->itemText(i);
    for (const char* name : {"九栋", "3栋", "B座"})
      EXPECT_EQ(offered.filter(QString::fromUtf8(name), Qt::CaseInsensitive).size(), 1) << name << " in "
                                                                                            << offered.join(u8(",")).toStdString();
    for (const QString& name : offered) {
      SCOPED_TRACE(name.toStdString());
      period(w, 2003, 1, QDate::currentDate().year(), 12);
      setText(w->ComboBox2, name);
      w->SpeedButton1->click();
      const QString like = u8(" from 收费明细表 where 楼宇名称 like '%") + name + u8("%'");
      EXPECT_EQ(scratchSum("moneya"), Money::fromDouble(rowsOf(u8("select coalesce(sum(收费金额),0)") + like, 0).value(0).toDouble()));
      EXPECT_EQ(scratchSum("moneyb"),
                Money::fromDouble(rowsOf(u8("select coalesce(sum(收费金额),0)") + like + u8(" and 缴费状态<>'未缴费'"), 0).value(0).toDouble()));
      EXPECT_EQ(scratchSum("moneyc"),
                Money::fromDouble(rowsOf(u8("select coalesce(sum(收费金额),0)") + like + u8(" and 缴费状态='未缴费'"), 0).value(0).toDouble()));
    }
  }
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join(u8(" / ")).toStdString();
}
