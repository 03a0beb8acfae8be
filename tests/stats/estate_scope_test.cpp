// Two estates using the same house code: every per-house statistic gives each house the
// figures of its own estate only (and rows written without an estate to the house they name).
#include <QDate>
#include <algorithm>
#include <functional>

#include "grid/DBCtrlsEh.h"
#include "stats/combined.h"
#include "stats/complaintstats.h"
#include "stats/paymentstats.h"
#include "stats/tuipudan.h"
#include "shell/estatehouse.h"
#include <QPushButton>
#include <QTableWidget>
#include "tests/stats/stats_fixture.h"

namespace {

// Fixture whose seed() gives estates 0001 and 0002 the same building code 01, house code A-101,
// item 物管费, months and dates. Only the owners, telephones, unit prices, amounts and deposits
// differ. A statistic that mixes rows across estates therefore shows sums that match neither
// estate's expected line.
class StatisticsEstateScopeTest : public StatsTest {
 protected:
  // Estate 0001 and 0002 both have a house A-101; their ledgers differ in every figure.
  void seed() {
    exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '01', '一栋')");
    exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '01', '二栋')");
    exec("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称, 联系电话) values ('0001', 'A-101', '一栋', '张三', '111')");
    exec("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称, 联系电话) values ('0002', 'A-101', '二栋', '李四', '222')");
    exec("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('0001', '物管费', 1, '直接输入金额')");
    exec("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('0002', '物管费', 2, '直接输入金额')");
    // For each estate, `amount` is billed unpaid in 2005-6 and 2006-1, and `paid` is collected in
    // 2005-7 and 2006-2. For 0001 that is 1.1 and 5; for 0002 it is 20 and 300.
    for (const auto& [estate, amount, paid] : {std::tuple{"0001", "1.1", "5"}, {"0002", "20", "300"}}) {
      ledger(estate, "A-101", "物管费", 2005, 6, amount, "未缴费", nullptr);
      ledger(estate, "A-101", "物管费", 2005, 7, paid, "现金", "2006-03-01 10:00:00");
      ledger(estate, "A-101", "物管费", 2006, 1, amount, "未缴费", nullptr);
      ledger(estate, "A-101", "物管费", 2006, 2, paid, "现金", "2006-02-05 10:00:00");
      // Each estate also receives a 物管费保证金 deposit equal to its `paid` figure, dated 2006-01-02 (5
      // for 0001, 300 for 0002).
      exec(u8("insert into 押金明细表 (小区代码, 日期, 房屋代码, 操作类型, 押金类别, 金额) "
              "values ('%1', '2006-01-02 00:00:00', 'A-101', '收取', '物管费保证金', ccur(%2))")
               .arg(u8(estate), u8(paid)));
    }
    complaint("0001", "T1", "2008-02-10 08:00:00", "完成");
    complaint("0001", "T2", "2008-02-11 08:00:00", "未完成");
    complaint("0002", "T3", "2008-02-12 08:00:00", "未完成");
  }
  // Writes one bill row whose start and end date are both the first of the month. A null `paidAt`
  // is written as an unquoted SQL null; any other value is written as a quoted time.
  void ledger(const char* estate, const char* house, const char* item, int year, int month, const char* amount,
              const char* status, const char* paidAt) {
    exec(u8("insert into 收费明细表 (小区代码, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 房屋代码, 缴费状态, 缴费时间) "
            "values ('%1', '%2', ccur(%3), '%4', '%4', '%5', '%6', '%7', '%8', %9)")
             .arg(u8(estate), u8(item), u8(amount), QDate(year, month, 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                  QString::number(year), QString::number(month), u8(house), u8(status),
                  paidAt ? u8("'") + u8(paidAt) + u8("'") : u8("null")));
  }
  void complaint(const char* estate, const char* number, const char* date, const char* result) {
    exec(u8("insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 处理结果, 投诉内容) "
            "values ('%1', '%2', '%3', 'A-101', '%4', '漏水')")
             .arg(u8(estate), u8(number), u8(date), u8(result)));
  }
};

// Takes the list by value and returns it sorted, so a comparison ignores the order in which a
// statistic wrote its lines.
QStringList sorted(QStringList lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

// Each case builds its window, runs its statistic, and returns the chosen scratch columns joined
// by "|". The loop reseeds before every case, so each statistic sees both estates' ledgers and
// nothing left over from an earlier case.
TEST_F(StatisticsEstateScopeTest, EachHouseGetsOnlyTheFiguresOfItsOwnEstate) {
  struct Case {
    const char* name;
    std::function<QStringList()> run;
    QStringList expected;  // sorted lines
  };
  const Case cases[] = {
      {"complaints per house",
       [this] {
         auto w = open<TForm_z_tousuinfo_house>();
         w->DateTimePicker1->SetDate({2008, 2, 1});
         w->DateTimePicker2->SetDate({2008, 2, 29});
         w->SpeedButton1->click();
         return scratch({"textd", "numbera", "numberb", "numberc"});
       },
       {u8("张三|2|1|1"), u8("李四|1|1|0")}},
      {"complaints per month and house",
       [this] {
         auto w = open<TForm_z_tousuinfo_yuehouse>();
         setText(w->ComboBox1, QStringLiteral("2008"));
         w->SpeedButton1->click();
         return scratch({"textb", "texte", "numbera"});
       },
       {u8("02月|张三|2"), u8("02月|李四|1")}},
      {"combined report one",
       [this] {
         auto w = open<TForm_statistics_mafan1>();
         // For 2006年, 张三 shows the deposit 5, the January arrears 1.1 (the 2005 rows fall outside
         // the year) and 5 collected in February.
         setText(w->ComboBox4, u8("2006年"));
         w->SpeedButton1->click();
         // deposit of 物管费保证金, arrears and collected of 基本物管费
         return scratch({"textb", "moneyb", "moneye", "moneyj"});
       },
       {u8("张三|5|1.1|5"), u8("李四|300|20|300")}},
      {"combined report two",
       [this] {
         // This window is constructed directly rather than through open<>. Its filter lists are
         // filled and the 麻烦 table emptied before the year is set, and its lines are read from 麻烦
         // rather than the default scratch table.
         TForm_statistics_mafan2 w;
         w.FillFilterLists();
         EmptyTroubleTableForOpening();
         setText(w.ComboBox4, u8("2006年"));
         w.SpeedButton1->click();
         // January due, February due and received of 基本物管费
         return scratch({"textc", "money1", "money15", "money22"}, "麻烦");
       },
       {u8("张三|1.1|5|5"), u8("李四|20|300|300")}},
      {"combined report three",
       [this] {
         TForm_statistics_mafan3 w;
         w.FillFilterLists();
         EmptyTroubleTableForOpening();
         setText(w.ComboBox4, u8("2006年"));
         setText(w.ComboBox3, u8("二月"));
         w.SpeedButton1->click();
         // February due and received of 基本物管费
         return scratch({"textc", "money1", "money8"}, "麻烦");
       },
       {u8("张三|5|5"), u8("李四|300|300")}},
      {"arrears per house",
       [this] {
         auto w = open<TForm_statistics_arrear>();
         // June 2005 to January 2006 holds each estate's two unpaid rows. moneyb runs per house
         // (1.1 then 2.2; 20 then 40), each house ends with an empty line, and the total is 2.2 +
         // 40 = 42.2.
         period(w.get(), 2005, 6, 2006, 1);
         w->SpeedButton1->click();
         return scratch({"textd", "texta", "textb", "moneya", "moneyb"});
       },
       {u8("张三|2005年|6月|1.1|1.1"), u8("|2006年|1月|1.1|2.2"), u8("||||"), u8("李四|2005年|6月|20|20"),
        u8("|2006年|1月|20|40"), u8("||||"), u8("||合   计||42.2")}},
      {"bill rows with their house's telephone",
       [this] {
         auto w = open<TForm_statistics_quankuang>();
         // January 2006 holds one bill per estate, so each amount must carry the telephone of its
         // own estate's A-101: 111 with 1.1 and 222 with 20.
         period(w.get(), 2006, 1, 2006, 1);
         w->SpeedButton1->click();
         return scratch({"textl", "moneya"});
       },
       {u8("111|1.1"), u8("222|20")}},
      {"houses counted per month",
       [this] {
         auto w = open<TForm_statistics_money>();
         period(w.get(), 2006, 1, 2006, 2);
         w->SpeedButton1->click();
         // January has two unpaid houses and February two paid ones. The shared code A-101 is
         // counted once per estate.
         return scratch({"textb", "numbera", "numberb", "numberc"});
       },
       {u8("1月|2|0|2"), u8("2月|2|2|0")}},
  };
  // Each case gets its own ScriptedUi, so the check for no messages covers only that statistic.
  for (const Case& c : cases) {
    ScriptedUi ui;
    seed();
    EXPECT_EQ(sorted(c.run()), sorted(c.expected)) << c.name;
    EXPECT_TRUE(ui.messages().isEmpty()) << c.name;
    // All seeded tables are emptied so the next case's seed() does not duplicate rows.
    for (const char* table : {"楼宇资料", "房屋资料", "收费项目", "收费明细表", "押金明细表", "业主投诉表"})
      exec(u8("delete from %1").arg(u8(table)));
  }
}

// 退铺单 settlement for A-101 over 2006-1 to 2006-2. Paid total = deposit + collected; due = both
// months' bills; refund = paid − due. For 0001 that is 5 + 5 = 10 paid, 1.1 + 5 = 6.1 due, and 10
// − 6.1 = 3.9 refunded. The column after each item name is that estate's unit price (1 or 2).
TEST_F(StatisticsEstateScopeTest, SettlementTakesTheHouseOfTheLoggedInEstateOrTheChosenOne) {
  seed();
  struct Case {
    const char* estate;  // the log-in's estate; null: the office does not work per estate
    QStringList expected;
    const char* message;
    int chosen = 0;  // without a log-in estate: the line of the house chosen, -1 the choice closed
  };
  const Case cases[] = {
      {"0001",
       {u8("1|已收物管费保证金||5"), u8("2|已收公摊水电费保证金||0"), u8("3|已收宣传推广费保证金||0"),
        u8("4|已收物管费|1|5"), u8("5|--**已收合计**--||10"), u8("6|应收物管费|1|6.1"), u8("7|--**应收合计**--||6.1"),
        u8("8|--**应退金额**--||3.9")},
       nullptr},
      {"0002",
       {u8("1|已收物管费保证金||300"), u8("2|已收公摊水电费保证金||0"), u8("3|已收宣传推广费保证金||0"),
        u8("4|已收物管费|2|300"), u8("5|--**已收合计**--||600"), u8("6|应收物管费|2|320"), u8("7|--**应收合计**--||320"),
        u8("8|--**应退金额**--||280")},
       nullptr},
      // Without a log-in estate the clerk chooses the estate's house of the code; closing the
      // choice draws nothing.
      {nullptr, {}, nullptr, -1},
      {nullptr,
       {u8("1|已收物管费保证金||300"), u8("2|已收公摊水电费保证金||0"), u8("3|已收宣传推广费保证金||0"),
        u8("4|已收物管费|2|300"), u8("5|--**已收合计**--||600"), u8("6|应收物管费|2|320"), u8("7|--**应收合计**--||320"),
        u8("8|--**应退金额**--||280")},
       nullptr, 1},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    // The two globals are set for every case, so a case without an estate runs with GardenScoped
    // false and an empty code.
    GardenScoped = c.estate != nullptr;
    CurrentGardenCode = c.estate ? u8(c.estate) : QString();
    // The house-choice window is scripted only when no estate is logged in, because only then does
    // the settlement ask which A-101 is meant.
    if (!c.estate)
      ui.onWindow<TForm_choose_estate_house>([&c](TForm_choose_estate_house* choice) {
        if (c.chosen < 0) {
          choice->bitbtn_close->click();
          return;
        }
        choice->ListHouses->setCurrentCell(c.chosen, 0);
        choice->bitbtn_select->click();
      });
    auto w = open<TForm_tj_tuipudan>();
    w->Edit1->setText(u8("A-101"));
    w->DateTimePicker1->SetDate({2006, 1, 1});
    w->DateTimePicker2->SetDate({2006, 2, 28});
    w->SpeedButton1->click();
    EXPECT_EQ(scratch({"numbera", "texta", "moneya", "moneyb"}), c.expected) << (c.estate ? c.estate : "none");
    // No case here expects a message, so this branch always requires the message list to be empty.
    if (c.message) EXPECT_EQ(ui.lastMessage().text, u8(c.message));
    else EXPECT_TRUE(ui.messages().isEmpty()) << c.estate;
  }
}

TEST_F(StatisticsEstateScopeTest, BuildingTotalsKeepEqualBuildingsOfTwoEstatesApart) {
  // Both estates have a building 01 named 1栋 and an item 物管费; estate 0002 also a 2栋.
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0001', '01', '1栋')");
  // Building code 01 with name 1栋 exists in both estates, so grouping by code or by name alone
  // would merge them.
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '01', '1栋')");
  exec("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('0002', '02', '2栋')");
  exec("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('0001', '物管费', 1, '直接输入金额')");
  exec("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('0002', '物管费', 2, '直接输入金额')");
  struct Row {
    const char* estate;
    // A null code is written as unquoted SQL null, so the row can be matched only by name.
    const char* code;  // null: a row written without the building's code names it by name
    const char* name;
    int month;
    const char* amount;
    const char* status;
  };
  // 0001's 1栋 gets 10 + 1.5 = 11.5 unpaid, the second row found by name within its own estate.
  // 0002's 1栋 gets 200 paid in the period, and its July 0.25 raises only the all-time sum (200.25)
  // and all-time unpaid sum (0.25).
  const Row rows[] = {
      {"0001", "01", "1栋", 1, "10", "未缴费"},   {"0001", nullptr, "1栋", 2, "1.5", "未缴费"},
      {"0002", "01", "1栋", 1, "200", "现金"},    {"0002", "02", "2栋", 1, "3", "未缴费"},
      {"0002", "01", "1栋", 7, "0.25", "未缴费"},  // outside the period: in the all-time sums only
  };
  // The counter gives each row a distinct house code H1, H2 and so on, so every row belongs to a
  // separate house.
  int house = 0;
  for (const Row& r : rows)
    exec(u8("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 房屋代码, 缴费状态) "
            "values ('%1', %2, '%3', '物管费', ccur(%4), '%5', '%5', '2006', '%6', 'H%8', '%7')")
             .arg(u8(r.estate), r.code ? u8("'") + u8(r.code) + u8("'") : u8("null"), u8(r.name), u8(r.amount),
                  QDate(2006, r.month, 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), QString::number(r.month),
                  u8(r.status), QString::number(++house)));
  ScriptedUi ui;
  auto w = open<TForm_statistics_storey>();
  period(w.get(), 2006, 1, 2006, 2);
  w->SpeedButton1->click();
  EXPECT_EQ(sorted(scratch({"texta", "textb", "moneya", "moneyb", "moneyc", "moneyd", "moneyf"})),
            (QStringList{u8("1栋|物管费|11.5|0|11.5|11.5|11.5"), u8("1栋|物管费|200|200|0|200.25|0.25"),
                         u8("2栋|物管费|3|0|3|3|3")}));
  EXPECT_TRUE(ui.messages().isEmpty());
}
