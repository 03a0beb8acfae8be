// Bill generation: the rows appended for houses, items and a month range, their month windows
// across year ends and Februaries, no duplicates on a second run, paid rows left alone, a
// missing standard reported, and a failure half-way leaving nothing behind. Also the bill
// window's 新增项目 over marked houses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <tuple>
#include <optional>

#include <QDateEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_edit.h"
#include "tests/support/db_values.h"
#include "grid/DBGridEh.h"
#include "platform/datetime.h"
#include "platform/data/sqlitebackend.h"
#include "platform/textlength.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

class GenerationTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addHouse(u8("H1"), u8("张三"), 80.25);
    addHouse(u8("H2"), u8("李四"), 100);
    addHouse(u8("H'3"), u8("王五"), 60);
    addItem(u8("物业费"), ChargeFormula::Area, "1.5", "使用面积");
    addItem(u8("卫生费"), ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", "30");
    addItem(u8("电费"), ChargeFormula::Meter, "0.6");
    AssignChargeItems(db(), {{u8("0001"), u8("H1")}, {u8("0001"), u8("H2")}, {u8("0001"), u8("H'3")}}, kAllChargeItems, CurrentOperatorName);
  }
  BillHouse house(const char* code) {
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(u8("select * from 房屋资料 where 房屋代码=") + SqlQuote::Text(u8(code)));
    q.Open();
    auto h = [&q](const char* f) { return q.FieldByName(u8(f))->AsString(); };
    return {h("房屋代码"), h("小区代码"), h("小区名称"), h("楼宇代码"), h("楼宇名称"), h("楼宇单元"), h("业主名称"), h("关联单位")};
  }
  int bills(const QString& where = QString()) {
    return count(u8("select count(*) from 收费明细表") + (where.isEmpty() ? QString() : u8(" where ") + where));
  }
};

}  // namespace

TEST_F(GenerationTest, StandardsCarryTheFormulaBasisAndAmount) {
  struct Case {
    const char* house;
    const char* item;
    const char* price;
    const char* basis;
    const char* amount;
  };
  const Case cases[] = {{"H1", "物业费", "1.5", "80.25", "120.375"},
                        {"H2", "物业费", "1.5", "100", "150"},
                        {"H1", "卫生费", "30", "1", "30"},
                        {"H1", "电费", "0.6", "0", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.house) + " " + c.item);
    const QString where = u8(" from 房屋收费项目 where 房屋代码=") + SqlQuote::Text(u8(c.house)) + u8(" and 收费名称=") +
                          SqlQuote::Text(u8(c.item));
    EXPECT_EQ(storedMoney(u8("select 单价") + where), money(c.price));
    EXPECT_EQ(storedMoney(u8("select 预付金额") + where), money(c.basis));
    EXPECT_EQ(storedMoney(u8("select 金额") + where), money(c.amount));
  }
  // A second assignment keeps the existing standards (and their changed price).
  exec(u8("update 房屋收费项目 set 单价=ccur(2) where 房屋代码='H1' and 收费名称='物业费'"));
  EXPECT_EQ(AssignChargeItems(db(), {{u8("0001"), u8("H1")}, {u8("0001"), u8("H2")}}, kAllChargeItems, CurrentOperatorName), 0);
  EXPECT_EQ(storedMoney(u8("select 单价 from 房屋收费项目 where 房屋代码='H1' and 收费名称='物业费'")), money("2"));
  // A stopped item is not assigned.
  addItem(u8("停车费"), ChargeFormula::Quantity, "100", "", "是");
  EXPECT_EQ(AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, kAllChargeItems, CurrentOperatorName), 0);
}

TEST_F(GenerationTest, MonthRangeAcrossYearEndWithFebruaries) {
  const auto run = GenerateBills(db(), {house("H1")}, u8("物业费"), BillMonthsBetween(2005, 11, 2006, 2),
                                 CurrentOperatorName, Now());
  EXPECT_EQ(run.appended, 4);
  EXPECT_TRUE(run.missingStandards.isEmpty());
  struct Row {
    const char* year;
    const char* month;
    const char* first;
    const char* last;
  };
  const Row rows[] = {{"2005", "11", "2005-11-01", "2005-11-30"},
                      {"2005", "12", "2005-12-01", "2005-12-31"},
                      {"2006", "1", "2006-01-01", "2006-01-31"},
                      {"2006", "2", "2006-02-01", "2006-02-28"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.year) + "/" + r.month);
    const QString where = u8(" from 收费明细表 where 房屋代码='H1' and 年度='") + u8(r.year) + u8("' and 月份='") +
                          u8(r.month) + u8("'");
    EXPECT_EQ(stored(u8("select substr(开始日期,1,10)") + where), u8(r.first));
    EXPECT_EQ(stored(u8("select substr(结束日期,1,10)") + where), u8(r.last));
    EXPECT_EQ(stored(u8("select 缴费状态") + where), u8("未缴费"));
    EXPECT_EQ(storedMoney(u8("select 收费金额") + where), money("120.375"));
    EXPECT_EQ(storedMoney(u8("select 单价") + where), money("1.5"));
    EXPECT_EQ(stored(u8("select 面积或数量") + where), u8("80.25"));
    EXPECT_EQ(stored(u8("select 本月表数") + where), u8("0"));
    EXPECT_EQ(stored(u8("select 业主名称") + where), u8("张三"));
    EXPECT_EQ(stored(u8("select 楼宇名称") + where), u8("A栋"));
    EXPECT_EQ(stored(u8("select 操作人员") + where), u8("收银员甲"));
  }
  // A leap February ends on the 29th.
  GenerateBills(db(), {house("H1")}, u8("物业费"), BillMonthsBetween(2008, 1, 2008, 2), CurrentOperatorName, Now());
  EXPECT_EQ(stored(u8("select substr(结束日期,1,10) from 收费明细表 where 年度='2008' and 月份='2'")), u8("2008-02-29"));
  // Month texts are unpadded.
  EXPECT_EQ(bills(u8("月份 like '0%'")), 0);
}

TEST_F(GenerationTest, SecondRunAppendsNothingAndLeavesPaidRowsAlone) {
  const QVector<BillHouse> houses = {house("H1"), house("H2")};
  const auto months = BillMonthsBetween(2005, 11, 2006, 2);
  EXPECT_EQ(GenerateBills(db(), houses, QString(), months, CurrentOperatorName, Now()).appended, 2 * 3 * 4);
  exec(u8("update 收费明细表 set 缴费状态='现金', 收费金额=ccur(99) where 房屋代码='H1' and 收费名称='物业费' "
          "and 年度='2005' and 月份='12'"));
  exec(u8("delete from 收费明细表 where 房屋代码='H2' and 收费名称='电费' and 年度='2006' and 月份='1'"));
  // Only the deleted month comes back; the paid row keeps its status and amount.
  EXPECT_EQ(GenerateBills(db(), houses, QString(), months, CurrentOperatorName, Now()).appended, 1);
  EXPECT_EQ(bills(), 24);
  EXPECT_EQ(count(u8("select count(*) from (select 1 from 收费明细表 group by 房屋代码, 收费名称, 年度, 月份 "
                     "having count(*) > 1)")),
            0);
  EXPECT_EQ(stored(u8("select 缴费状态 from 收费明细表 where 房屋代码='H1' and 收费名称='物业费' and 月份='12'")),
            u8("现金"));
  EXPECT_EQ(storedMoney(u8("select 收费金额 from 收费明细表 where 房屋代码='H1' and 收费名称='物业费' and 月份='12'")),
            money("99"));
  // An overlapping wider range adds only the new months.
  EXPECT_EQ(GenerateBills(db(), houses, u8("卫生费"), BillMonthsBetween(2006, 1, 2006, 4), CurrentOperatorName, Now())
                .appended,
            2 * 2);
}

// A large run writes its rows by statements of many rows: each statement keeps a copy of the
// pages it changes (the checks of the forms may abort it while the counting trigger writes a
// second table), which one row a statement made most of a large generation's time. Every
// statement holds kBillRowsPerStatement rows but the last; a house met again finds the rows
// written for it before (none doubled, none refused by the bills' unique month).
// Another tool kept bills' years and months in other forms and a state with a blank: the start
// writes them as the program does, leaves a month whose rewriting would make two bills one (and
// lists it), and the generation then finds every month the house holds: no second bill.
TEST_F(GenerationTest, MonthsAnotherToolKeptInOtherFormsAreBilledOnceAfterTheStart) {
  GenerateBills(db(), {house("H1")}, u8("物业费"), BillMonthsBetween(2015, 3, 2015, 5), CurrentOperatorName, Now());
  writeAsAnotherTool();
  const char* bill = "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 缴费状态) values ('0001', ";
  struct Written {
    const char* house;
    const char* year;
    const char* month;
    const char* state;
    const char* yearAfter;   // as the start leaves it
    const char* monthAfter;
    const char* stateAfter;
  };
  const Written written[] = {
      {"H1", "2015", "03", "未缴费", "2015", "03", "未缴费"},      // H1 holds '3': two bills would be one, left as stored
      {"H2", "2015", "03", "未缴费 ", "2015", "3", "未缴费"},
      {"H2", " 2015", " 4", "现金", "2015", "4", "现金"},
      {"H2", "2015 ", "5 ", "\t未缴费", "2015", "5", "未缴费"},
      {"H'3", "２０１５", "０３", "未缴费", "2015", "3", "未缴费"},
  };
  std::vector<qint64> rows;
  for (const Written& w : written) {
    exec(QString::fromUtf8(bill) + SqlQuote::Text(u8(w.house)) + u8(", '物业费', ") + SqlQuote::Text(u8(w.year)) + u8(", ") +
         SqlQuote::Text(u8(w.month)) + u8(", ") + SqlQuote::Text(u8(w.state)) + u8(")"));
    rows.push_back(count(u8("select max(rowid) from 收费明细表")));
  }
  exec(u8("insert into 收费汇总表 (房屋代码, 年度, 月份) values ('H2', ' 2015', '04')"));
  exec(u8("insert into 收费汇总表 (房屋代码, 年度, 月份) values ('H1', '', ' ')"));  // several months: no month named
  exec(u8("insert into 收据号码 (年度, 收据号码) values ('2016 ', '201600001')"));
  QStringList notices;
  const QString problem = TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true);
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  const QString told = notices.join(u8("\n"));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Written& w = written[i];
    SCOPED_TRACE(std::string(w.house) + " " + w.month);
    const QString where = u8(" from 收费明细表 where rowid=") + QString::number(rows[i]);
    EXPECT_EQ(stored(u8("select 年度") + where), u8(w.yearAfter));
    EXPECT_EQ(stored(u8("select 月份") + where), u8(w.monthAfter));
    EXPECT_EQ(stored(u8("select 缴费状态") + where), u8(w.stateAfter));
  }
  // Only the doubled month is listed, with its row.
  EXPECT_TRUE(told.contains(u8("表 收费明细表  第 %1 行  月份：“03”（改写后与另一条记录重复）").arg(rows[0]))) << told.toStdString();
  EXPECT_EQ(told.count(u8("（改写后与另一条记录重复）")), 1) << told.toStdString();
  EXPECT_EQ(stored(u8("select 年度 || '/' || 月份 from 收费汇总表 where 房屋代码='H2'")), u8("2015/4"));
  EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 房屋代码='H1' and 年度 is null and 月份 is null")), 1);
  EXPECT_EQ(stored(u8("select 年度 from 收据号码 where 收据号码='201600001'")), u8("2016"));
  // The generation writes no second bill of a month any house holds, in whatever form it was left.
  const auto run = GenerateBills(db(), {house("H1"), house("H2"), house("H'3")}, u8("物业费"), BillMonthsBetween(2015, 3, 2015, 5),
                                 CurrentOperatorName, Now());
  EXPECT_EQ(run.appended, 2);  // H'3's April and May
  EXPECT_EQ(bills(u8("房屋代码='H1'")), 4);
  EXPECT_EQ(bills(u8("房屋代码='H2'")), 3);
  EXPECT_EQ(bills(u8("房屋代码='H''3'")), 3);
  EXPECT_EQ(bills(u8("房屋代码='H2' and 缴费状态='未缴费'")), 2);
}

// A file whose bills' unique key waits for the administrator (doubled bills of another house
// hold it back) has no key to refuse a month rewritten as a bill the house already holds: the
// start still leaves such a month as stored and lists it, and makes no second bill of the month.
TEST_F(GenerationTest, MonthLeftAsStoredWhileTheBillsKeyIsHeldBack) {
  GenerateBills(db(), {house("H1")}, u8("物业费"), BillMonthsBetween(2015, 3, 2015, 3), CurrentOperatorName, Now());
  writeAsAnotherTool();
  exec(u8("drop index 收费明细表_房屋_月份"));
  const char* bill = "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 缴费状态) values ('0001', ";
  for (const char* row : {"'H2', '物业费', '2015', '1', '未缴费')", "'H2', '物业费', '2015', '1', '未缴费')",
                          "'H1', '物业费', '2015', '03', '未缴费')", "'H1', '物业费', '2015', '04', '未缴费')"})
    exec(QString::fromUtf8(bill) + u8(row));
  const qint64 padded = count(u8("select rowid from 收费明细表 where 月份='03'"));
  QStringList notices;
  const QString problem = TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true);
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  const QString told = notices.join(u8("\n"));
  EXPECT_EQ(stored(u8("select group_concat(月份, ' ') from (select 月份 from 收费明细表 where 房屋代码='H1' order by rowid)")),
            u8("3 03 4"));
  EXPECT_TRUE(told.contains(u8("表 收费明细表  第 %1 行  月份：“03”（改写后与另一条记录重复）").arg(padded))) << told.toStdString();
  EXPECT_EQ(count(u8("select count(*) from (select 1 from 收费明细表 where 房屋代码='H1' group by 年度, 月份 having count(*) > 1)")), 0);
}

// A bill another tool kept with a year or month no reader reads ("3月", "一五年", "13"; the start
// left it as stored and listed it) may be any month its readable part allows: the generation
// writes no bill of the house's item beside it in such a month, names the house, the item and
// the stored text for the clerk, and bills every other month, item and house. A month that
// reads ("03", brought to "3" by the start) is that month alone.
TEST_F(GenerationTest, AMonthNoReaderReadsKeepsItsPossibleMonthsWithoutASecondBill) {
  const struct {
    const char* year;
    const char* month;
    std::vector<int> doubtful;  // months of 2015 left and named
  } cases[] = {
      {"2015", "3月", {2, 3, 4}},
      {"2015", "13", {2, 3, 4}},
      {"一五年", "3", {3}},
      {"2015年", "三月", {2, 3, 4}},
      {"2016", "3月", {}},
      {"2015", "03", {}},  // read as March: that month is held, nothing to tell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.month);
    exec(u8("delete from 收费明细表"));
    writtenByAnotherTool(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 缴费状态) values ('0001', 'H1', '物业费', ") +
                         SqlQuote::Text(u8(c.year)) + u8(", ") + SqlQuote::Text(u8(c.month)) + u8(", '未缴费')"));
    const bool readable = std::string(c.month) == "03";
    BillGeneration run;
    ASSERT_NO_THROW(run = GenerateBills(db(), {house("H1"), house("H2")}, QString(), BillMonthsBetween(2015, 2, 2015, 4),
                                        CurrentOperatorName, Now()));
    const int held = readable ? 1 : int(c.doubtful.size());
    EXPECT_EQ(run.appended, 2 * 3 * 3 - held);
    EXPECT_EQ(bills(u8("房屋代码='H1' and 收费名称='物业费'")), 1 + 3 - held);
    EXPECT_EQ(bills(u8("房屋代码='H2'")), 3 * 3);
    // No month of the house's item holds two bills as the program reads them.
    EXPECT_EQ(count(u8("select count(*) from (select 1 from 收费明细表 where 房屋代码='H1' group by 收费名称, 年度, "
                       "cast(月份 as integer) having count(*) > 1)")),
              0);
    if (c.doubtful.empty()) {
      EXPECT_TRUE(run.doubtfulMonths.isEmpty());
      continue;
    }
    ASSERT_EQ(run.doubtfulMonths.size(), 1);
    const DoubtfulBillMonths& d = run.doubtfulMonths.front();
    EXPECT_EQ(d.house, u8("H1"));
    EXPECT_EQ(d.item, u8("物业费"));
    EXPECT_EQ(d.stored.year, u8(c.year));
    EXPECT_EQ(d.stored.month, u8(c.month));
    QVector<std::pair<int, int>> months;
    for (int m : c.doubtful) months.append({2015, m});
    EXPECT_EQ(d.months, months);
    const QString told = DoubtfulBillMessage(d);
    for (const QString& named : {u8("H1"), u8("物业费"), u8("“") + u8(c.year) + u8("”、“") + u8(c.month) + u8("”"), u8("2015年3月")})
      EXPECT_TRUE(told.contains(named)) << told.toStdString();
  }
}

// The bill window tells the clerk of each such bill once, after the months it left, and bills
// the rest.
TEST_F(GenerationTest, WindowNamesTheBillNoReaderReadsAndGoesOn) {
  ScriptedUi ui;
  writtenByAnotherTool(u8("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 缴费状态) values "
                          "('0001', 'H2', '电费', '2006', '1月', '未缴费')"));
  TForm_jiaofeidan_duoyue form;
  SeekHouses(form, "H");
  for (form.q_houseinfo->First(); !form.q_houseinfo->Eof(); form.q_houseinfo->Next())
    form.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  form.DateTimePicker1->setDate(QDate(2006, 1, 1));
  form.DateTimePicker2->setDate(QDate(2006, 2, 1));
  form.ComboBox1->setCurrentIndex(0);  // every item
  form.GenerateBillRows();
  EXPECT_EQ(ui.messageTexts(),
            (QStringList{u8("房屋代码H2的收费项目“电费”有一条收费记录的年度、月份保存为“2006”、“1月”（别的程序写入的，不是本程序保存的形式），"
                            "可能就是2006年1月、2006年2月的收费记录：为了不重复收费，没有生成这个项目这些月份的收费记录。"
                            "请先在收费记录中改正这条记录的年度和月份！"),
                         u8("增加完毕！")}));
  EXPECT_EQ(bills(), 1 + 3 * 3 * 2 - 2);
  EXPECT_EQ(bills(u8("房屋代码='H2' and 收费名称='电费'")), 1);
}

TEST_F(GenerationTest, RowsGoInByStatementsOfManyRows) {
  auto* handle = static_cast<sqlite3*>(db()->sqliteHandle());
  std::vector<int> rowsPerInsert;
  const auto trace = [&rowsPerInsert](sqlite3_stmt* statement, const char* text) {
    const QString sql = QString::fromUtf8(text);
    if (sql.startsWith(u8("insert")) && sql.contains(u8(" into 收费明细表 ")))
      rowsPerInsert.push_back(sqlite3_bind_parameter_count(statement) / 23);
  };
  std::optional<SqliteStatementWatch> watch(std::in_place, handle, trace);
  // 3 houses x 3 items x 48 months = 432 rows; H1 is met again after its rows were queued.
  const int months = 48;
  ASSERT_GT(3 * 3 * months, kBillRowsPerStatement);
  BillGeneration run;
  EXPECT_NO_THROW(run = GenerateBills(db(), {house("H1"), house("H2"), house("H'3"), house("H1")}, QString(),
                                      BillMonthsBetween(2005, 1, 2008, 12), CurrentOperatorName, Now()));
  watch.reset();
  EXPECT_EQ(run.appended, 3 * 3 * months);
  EXPECT_EQ(bills(), 3 * 3 * months);
  EXPECT_EQ(bills(u8("房屋代码='H1'")), 3 * months);
  EXPECT_EQ(rowsPerInsert, (std::vector<int>{kBillRowsPerStatement, 3 * 3 * months - kBillRowsPerStatement}));

  // A house met again while its rows wait: they are written before it reads what it has.
  exec(u8("delete from 收费明细表"));
  rowsPerInsert.clear();
  watch.emplace(handle, trace);
  EXPECT_NO_THROW(run = GenerateBills(db(), {house("H1"), house("H2"), house("H1")}, QString(),
                                      BillMonthsBetween(2005, 1, 2005, 12), CurrentOperatorName, Now()));
  watch.reset();
  EXPECT_EQ(run.appended, 2 * 3 * 12);
  EXPECT_EQ(bills(u8("房屋代码='H1'")), 3 * 12);
  EXPECT_EQ(rowsPerInsert, (std::vector<int>{2 * 3 * 12}));
}

// A month given twice in the list (by a caller, not the window's range) is billed once, for a
// house without bills and beside the months a house holds, and a house given twice too.
TEST_F(GenerationTest, AMonthGivenTwiceIsBilledOnce) {
  QVector<BillMonth> months = BillMonthsBetween(2015, 3, 2015, 4);
  months << BillMonth{2015, 3} << BillMonth{2015, 5} << BillMonth{2015, 4};
  BillGeneration run;
  ASSERT_NO_THROW(run = GenerateBills(db(), {house("H1"), house("H2"), house("H1")}, QString(), months, CurrentOperatorName, Now()));
  EXPECT_EQ(run.appended, 2 * 3 * 3);
  EXPECT_EQ(bills(), 2 * 3 * 3);
  EXPECT_EQ(bills(u8("房屋代码='H1' and 收费名称='物业费' and 年度='2015' and 月份='3'")), 1);
  // Beside the months held: only the new month, once.
  months << BillMonth{2015, 6} << BillMonth{2015, 6};
  ASSERT_NO_THROW(run = GenerateBills(db(), {house("H1")}, u8("物业费"), months, CurrentOperatorName, Now()));
  EXPECT_EQ(run.appended, 1);
  EXPECT_EQ(bills(u8("房屋代码='H1' and 收费名称='物业费'")), 4);
}

TEST_F(GenerationTest, MissingStandardIsReportedAndOtherItemsStillGenerated) {
  exec(u8("delete from 房屋收费项目 where 房屋代码='H2' and 收费名称='卫生费'"));
  // A stopped item is still generated for a house that has its standard.
  exec(u8("update 收费项目 set 停止收费='是' where 收费名称='电费'"));
  const auto run = GenerateBills(db(), {house("H1"), house("H2")}, QString(), BillMonthsBetween(2006, 1, 2006, 1),
                                 CurrentOperatorName, Now());
  EXPECT_EQ(run.missingStandards, QStringList{u8("H2\t卫生费")});
  EXPECT_EQ(run.appended, 3 + 2);
  EXPECT_EQ(bills(u8("收费名称='电费'")), 2);
}

TEST_F(GenerationTest, FailureHalfWayWritesNothing) {
  // The third house's rows are refused by the database after the first two houses' rows.
  exec(u8("create trigger refuse before insert on 收费明细表 when new.房屋代码='H''3' "
          "begin select raise(abort, 'refused'); end"));
  EXPECT_THROW(GenerateBills(db(), {house("H1"), house("H2"), house("H'3")}, QString(),
                             BillMonthsBetween(2005, 1, 2005, 12), CurrentOperatorName, Now()),
               EDatabaseError);
  EXPECT_EQ(bills(), 0);
  EXPECT_FALSE(db()->InTransaction());
  // The connection is usable and the same run succeeds without the third house.
  EXPECT_EQ(GenerateBills(db(), {house("H1"), house("H2")}, QString(), BillMonthsBetween(2005, 1, 2005, 12),
                          CurrentOperatorName, Now())
                .appended,
            2 * 3 * 12);
}

// A generation stopped half-way by the database leaves no row and no count of changes, however
// far the refused row's statement got: a month of the same item put in just before the row
// (the unique month), or a refusal after the row went in. A whole run raises the count once per
// row it appended.
TEST_F(GenerationTest, AGenerationStoppedHalfWayLeavesNoRowAndNoCount) {
  const struct {
    const char* trigger;
    const char* said;
  } refusals[] = {
      {"create trigger refuse before insert on 收费明细表 when new.房屋代码='H''3' and new.月份='6' and new.收费名称='物业费' "
       "begin insert into 收费明细表 (房屋代码, 小区代码, 收费名称, 年度, 月份, 开始日期) "
       "values (new.房屋代码, new.小区代码, new.收费名称, new.年度, new.月份, new.开始日期); end",
       "UNIQUE"},
      {"create trigger refuse after insert on 收费明细表 when new.房屋代码='H''3' and new.月份='6' "
       "begin select raise(fail, 'refused'); end",
       "refused"},
  };
  const auto counted = [&] { return stored(u8("select 次数 from 数据变动 where 数据='收费'")).toLongLong(); };
  const QVector<BillHouse> houses = {house("H1"), house("H2"), house("H'3")};
  const auto months = BillMonthsBetween(2005, 1, 2005, 12);
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.trigger);
    exec(u8(refusal.trigger));
    const qint64 before = counted();
    try {
      GenerateBills(db(), houses, QString(), months, CurrentOperatorName, Now());
      ADD_FAILURE() << "not refused";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.message().contains(u8(refusal.said))) << e.message().toStdString();
    }
    EXPECT_FALSE(db()->InTransaction());
    EXPECT_EQ(bills(), 0);
    EXPECT_EQ(counted(), before);
    exec(u8("drop trigger refuse"));
  }
  const qint64 before = counted();
  EXPECT_EQ(GenerateBills(db(), houses, QString(), months, CurrentOperatorName, Now()).appended, 3 * 3 * 12);
  EXPECT_EQ(bills(), 3 * 3 * 12);
  EXPECT_EQ(counted(), before + 3 * 3 * 12);
}

TEST_F(GenerationTest, WindowGeneratesForMarkedHousesOnly) {
  ScriptedUi ui;
  TForm_jiaofeidan_duoyue form;
  form.Prepare();
  EXPECT_EQ(Form_jiaofeidan_duoyue, &form);
  // 新增项目 before any search: no house listed.
  form.GenerateBillRows();
  EXPECT_EQ(ui.lastMessage().text, u8("没有指定房屋代码！"));

  form.Edit1->setText(u8("H"));
  form.bitbtn_seekClick();
  ASSERT_EQ(form.q_houseinfo->RecordCount(), 3);
  // Reversed range refused.
  form.DateTimePicker1->setDate(QDate(2006, 2, 1));
  form.DateTimePicker2->setDate(QDate(2005, 11, 1));
  form.GenerateBillRows();
  EXPECT_EQ(ui.lastMessage().text, u8("缴费时间从不能大于缴费时间到,请重新输入!"));
  EXPECT_EQ(bills(), 0);
  // No house marked: nothing, but the run still reports completion.
  form.DateTimePicker1->setDate(QDate(2005, 11, 15));
  form.DateTimePicker2->setDate(QDate(2006, 2, 3));
  form.GenerateBillRows();
  EXPECT_EQ(ui.lastMessage().text, u8("增加完毕！"));
  EXPECT_EQ(bills(), 0);

  // Mark H1 and H'3, choose one item.
  ASSERT_TRUE(form.q_houseinfo->Locate(u8("房屋代码"), Variant(u8("H1"))));
  form.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  ASSERT_TRUE(form.q_houseinfo->Locate(u8("房屋代码"), Variant(u8("H'3"))));
  form.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  form.ComboBox1->setCurrentText(u8("卫生费"));
  form.GenerateBillRows();
  EXPECT_EQ(ui.lastMessage().text, u8("增加完毕！"));
  EXPECT_EQ(bills(), 2 * 4);
  EXPECT_EQ(bills(u8("房屋代码='H2'")), 0);
  EXPECT_EQ(storedMoney(u8("select sum(收费金额) from 收费明细表")), money("240"));
  // The bill grid shows the current house's rows, newest month first.
  EXPECT_EQ(form.q_houseinfo->FieldByName(u8("房屋代码"))->AsString(), u8("H'3"));
  ASSERT_EQ(form.t_jiaofeidan->RecordCount(), 4);
  form.t_jiaofeidan->First();
  EXPECT_EQ(form.t_jiaofeidan->FieldByName(u8("年度"))->AsString() + form.t_jiaofeidan->FieldByName(u8("月份"))->AsString(),
            u8("20062"));
}

TEST_F(GenerationTest, WindowReportsAHouseWithoutTheStandardAndGoesOn) {
  ScriptedUi ui;
  exec(u8("delete from 房屋收费项目 where 房屋代码='H2' and 收费名称='电费'"));
  TForm_jiaofeidan_duoyue form;
  SeekHouses(form, "H");
  for (form.q_houseinfo->First(); !form.q_houseinfo->Eof(); form.q_houseinfo->Next())
    form.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  form.DateTimePicker1->setDate(QDate(2006, 1, 1));
  form.DateTimePicker2->setDate(QDate(2006, 1, 1));
  form.ComboBox1->setCurrentIndex(0);  // every item
  form.GenerateBillRows();
  EXPECT_EQ(ui.messageTexts(),
            (QStringList{u8("没有发现房屋代码H2的收费项目，请先设置业主的收费项目及标准！"), u8("增加完毕！")}));
  EXPECT_EQ(ui.messages().front().caption, ApplicationTitle());
  EXPECT_EQ(bills(), 3 * 3 - 1);
}

TEST_F(GenerationTest, AmountIsPriceTimesBasisOfTheStandard) {
  // A standard whose amount was left behind a changed price: the bill follows 单价 × 预付金额.
  exec(u8("update 房屋收费项目 set 单价=ccur(0.1), 金额=ccur(1) where 房屋代码='H2' and 收费名称='物业费'"));
  exec(u8("update 房屋收费项目 set 预付金额=ccur(0.2) where 房屋代码='H2' and 收费名称='物业费'"));
  GenerateBills(db(), {house("H2")}, u8("物业费"), BillMonthsBetween(2006, 1, 2006, 1), CurrentOperatorName, Now());
  EXPECT_EQ(storedMoney(u8("select 收费金额 from 收费明细表 where 房屋代码='H2'")), money("0.02"));
  EXPECT_EQ(stored(u8("select 面积或数量 from 收费明细表 where 房屋代码='H2'")), u8("0.2"));
}

TEST_F(GenerationTest, BillRowEditorRecomputesFromThePreviousReading) {
  GenerateBills(db(), {house("H1")}, QString(), BillMonthsBetween(2005, 1, 2005, 3), CurrentOperatorName, Now());
  exec(u8("update 收费明细表 set 本月表数=100, 上月表数=90 where 收费名称='电费' and 月份='2'"));
  exec(u8("update 收费明细表 set 上月表数=7 where 收费名称='电费' and 月份='1'"));
  exec(u8("update 收费明细表 set 缴费状态='现金' where 收费名称='物业费' and 月份='1'"));
  ScriptedUi ui;
  TForm_jiaofeidan_duoyue form;
  SeekHouses(form, "H1");
  TADOQuery* t = form.t_jiaofeidan;
  auto at = [t](const char* item, const char* month) {
    return t->Locate(u8("收费名称;月份"), Variant::array({Variant(u8(item)), Variant(u8(month))}));
  };
  struct Case {
    const char* label;
    const char* item;
    const char* month;
    double reading;
    double typedLast;
    bool meterChanged;
    const char* message;
    const char* last;
    const char* basis;
    const char* amount;
  };
  const Case cases[] = {
      {"after a month read 100", "电费", "3", 120.5, 0, false, "存盘完毕！", "100", "20.5", "12.3"},
      {"equal readings accepted", "电费", "3", 100, 0, false, "存盘完毕！", "100", "0", "0"},
      {"below the previous refused", "电费", "3", 99.9999, 0, false, "本期数应该大于上期数，请重新输入！", "", "", ""},
      {"earliest row keeps its own last reading", "电费", "1", 10, 0, false, "存盘完毕！", "7", "3", "1.8"},
      {"meter changed keeps the typed reading", "电费", "3", 5, 2, true, "存盘完毕！", "2", "3", "1.8"},
      {"direct input counts 1", "卫生费", "2", 0, 0, false, "存盘完毕！", "0", "1", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(at(c.item, c.month));
    ui.onWindow<TForm_jiaofeidan_duoyue_edit>([&](TForm_jiaofeidan_duoyue_edit* editor) {
      t->Edit();
      t->FieldByName(u8("本月表数"))->SetAsFloat(c.reading);
      if (c.meterChanged) t->FieldByName(u8("上月表数"))->SetAsFloat(c.typedLast);
      editor->CheckBox1->setChecked(c.meterChanged);
      editor->RecomputeBillRow();
      editor->BitBtn_backClick();
    });
    form.DBGridEh2DblClick();
    EXPECT_EQ(ui.lastMessage().text, u8(c.message));
    if (*c.last) {
      const QString where = u8(" from 收费明细表 where 房屋代码='H1' and 收费名称='") + u8(c.item) + u8("' and 月份='") +
                            u8(c.month) + u8("'");
      EXPECT_EQ(stored(u8("select 上月表数") + where), u8(c.last));
      EXPECT_EQ(stored(u8("select 面积或数量") + where), u8(c.basis));
      EXPECT_EQ(storedMoney(u8("select 收费金额") + where), money(c.amount));
    }
  }
  // A paid row is not opened.
  ASSERT_TRUE(at("物业费", "1"));
  form.DBGridEh2DblClick();
  EXPECT_EQ(ui.lastMessage().text, u8("抱歉，该收费项目已经缴费了，不能进行修改！"));
}

TEST_F(GenerationTest, DeletingMarkedRowsPassesOverPaidOnes) {
  GenerateBills(db(), {house("H1")}, u8("物业费"), BillMonthsBetween(2005, 1, 2005, 3), CurrentOperatorName, Now());
  exec(u8("update 收费明细表 set 缴费状态='现金' where 月份='2'"));
  ScriptedUi ui;
  TForm_jiaofeidan_duoyue form;
  SeekHouses(form, "H1");
  TADOQuery* t = form.t_jiaofeidan;
  for (t->First(); !t->Eof(); t->Next()) form.DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
  // A paid current row refuses the command.
  ASSERT_TRUE(t->Locate(u8("月份"), Variant(u8("2"))));
  form.bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u8("抱歉，该记录已经交费了，不能删除！"));
  EXPECT_EQ(bills(), 3);
  ASSERT_TRUE(t->Locate(u8("月份"), Variant(u8("3"))));
  ui.answerMessage(mrYes);
  form.bitbtn_deleteClick();
  EXPECT_EQ(ui.lastMessage().text, u8("要删除当前记录吗? "));
  EXPECT_EQ(bills(), 1);
  EXPECT_EQ(stored(u8("select 月份 from 收费明细表")), u8("2"));
}

// A house's standard another tool priced in a form the start could not read (left as stored and
// listed to the administrator) does not stop the office's generation: that house's item is told
// and left without rows, every other house and item gets its rows.
TEST_F(GenerationTest, AStandardLeftAsAnotherToolStoredItDoesNotStopTheGeneration) {
  // Each figure of the standard in each form the start leaves as stored: a text, a number
  // beyond the money type (which the amount's form check would refuse in the bill row), one a
  // dataset could not read at all.
  for (const char* figure : {"单价 = '1.5元'", "单价 = 200000000000.0", "预付金额 = 1e15", "金额 = '三十元'"}) {
    SCOPED_TRACE(figure);
    exec(u8("delete from 收费明细表"));
    const QString kept = stored(u8("select quote(单价)||','||quote(预付金额)||','||quote(金额) from 房屋收费项目 where 房屋代码 = 'H2' "
                                   "and 收费名称 = '物业费'"));
    WriteAsAnotherTool(db(), u8("update 房屋收费项目 set ") + u8(figure) + u8(" where 房屋代码 = 'H2' and 收费名称 = '物业费'"));
    BillGeneration r;
    ASSERT_NO_THROW(r = GenerateBills(db(), {house("H1"), house("H2"), house("H'3")}, QString(), BillMonthsBetween(2005, 1, 2005, 1),
                                      CurrentOperatorName, Now()));
    EXPECT_EQ(bills(), 3 * 3 - 1);
    EXPECT_EQ(r.appended, 3 * 3 - 1);
    EXPECT_EQ(r.unreadableStandards, QStringList{u8("H2\t物业费")});
    EXPECT_TRUE(r.missingStandards.isEmpty());
    EXPECT_EQ(bills(u8("房屋代码 = 'H2' and 收费名称 = '物业费'")), 0);
    const QStringList parts = kept.split(u8(","));
    WriteAsAnotherTool(db(), u8("update 房屋收费项目 set 单价 = %1, 预付金额 = %2, 金额 = %3 where 房屋代码 = 'H2' and 收费名称 = '物业费'")
                                 .arg(parts[0], parts[1], parts[2]));
  }
  // The clerk reads the house and the standard.
  EXPECT_EQ(UnreadStandardMessage(u8("H2"), u8("物业费")),
            u8("房屋代码H2的收费项目“物业费”的收费标准中有不能读出的数值（别的程序写入的），没有生成这个项目的收费记录，请先修改这个收费标准！"));
}

// An item another tool kept with blanks around its name (the register, a house's standard, a
// bill of the month already there). Kept in two spellings a blank apart (" 卫生费　", "卫生费 "),
// they are two items, and trimmed they would be one: neither may be written into a bill row,
// each is told (no house is said to lack its standard). Kept in one spelling alone, the item
// takes the house's standard of any spelling and finds a month billed under any spelling, and
// its rows carry its name as it reads. Chosen as typed or not chosen, alike.
TEST_F(GenerationTest, AnItemKeptWithBlanksIsBilledUnderItsNameAsItReadsUnlessATwinKeepsThat) {
  writeAsAnotherTool();
  exec(u8("update 收费项目 set 收费名称=' 卫生费　' where 收费名称='卫生费'"));
  exec(u8("insert into 收费项目 (收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values "
          "('卫生费 ', 0, '直接输入金额', '', '否', '业主收费金额相同', 30)"));
  exec(u8("update 房屋收费项目 set 收费名称='卫生费 ' where 房屋代码='H1' and 收费名称='卫生费'"));
  exec(u8("insert into 收费明细表 (小区代码, 收费名称, 房屋代码, 楼宇代码, 年度, 月份, 开始日期, 结束日期, 收费金额, 缴费状态) "
          "values ('0001', ' 卫生费', 'H2', 'A', '2005', '1', '2005-01-01 00:00:00', '2005-01-31 00:00:00', 30, '未缴费')"));
  const auto rowsOf = [&](const char* house) {
    return FieldsIn(db(), u8("select '[' || 收费名称 || ']' || 月份 from 收费明细表 where 房屋代码='%1' and "
                             "trim(收费名称, ' '||char(12288))='卫生费' order by 月份, 收费名称")
                              .arg(u8(house)));
  };
  const struct {
    const char* register_;  // the spellings the register keeps
    QStringList h1, h2;
    int told;      // the items named as no row may keep them
    const char* h1Sum;  // null: H1 has no such row
  } cases[] = {
      {"two spellings", {}, {u8("[ 卫生费]1")}, 2, nullptr},
      {"one spelling", {u8("[卫生费]1"), u8("[卫生费]2")}, {u8("[ 卫生费]1"), u8("[卫生费]2")}, 0, "60"},
  };
  for (const auto& c : cases) {
    if (QString::fromUtf8(c.register_) == u8("one spelling")) exec(u8("delete from 收费项目 where 收费名称='卫生费 '"));
    for (const char* chosen : {"卫生费", ""}) {
      SCOPED_TRACE(std::string(c.register_) + " / " + chosen);
      exec(u8("delete from 收费明细表 where rowid not in (select min(rowid) from 收费明细表)"));
      ASSERT_EQ(bills(), 1);
      const BillGeneration g =
          GenerateBills(db(), {house("H1"), house("H2")}, u8(chosen), BillMonthsBetween(2005, 1, 2005, 2), CurrentOperatorName, Now());
      EXPECT_TRUE(g.missingStandards.isEmpty()) << g.missingStandards.join(u8(",")).toStdString();
      EXPECT_EQ(g.refusedItems.size(), c.told);
      EXPECT_EQ(rowsOf("H1"), c.h1);
      EXPECT_EQ(rowsOf("H2"), c.h2);
      EXPECT_EQ(storedMoney(u8("select sum(收费金额) from 收费明细表 where 房屋代码='H1' and trim(收费名称, ' '||char(12288))='卫生费'")),
                c.h1Sum ? money(c.h1Sum) : Money::fromUnits(-1));
    }
  }
}

// The standards a house is given, with the register keeping an item in several spellings
// (blanks around, another letter case; the estate's own and one kept without an estate), as
// another tool left it: each item once a house,
// named as it reads, and an item the house already holds in another spelling is not given again.
TEST_F(GenerationTest, AnItemKeptInSeveralSpellingsIsAssignedOnceUnderTheNameAsItReads) {
  writeAsAnotherTool();
  struct Case {
    const char* name;
    const char* register_;   // the register's rows of the item, ';' between them
    const char* held;        // the spelling the new house already holds, or ""
    const char* chosen;      // the item chosen, or "" for every item
    int appended;            // the standards of the item written
  };
  const Case cases[] = {
      {"two spellings, all items", "水费;水费 ", "", "", 1},
      {"two spellings, chosen", " 水费;水费", "", "水费", 1},
      {"only a blank spelling, chosen as it reads", " 水费　", "", "水费", 1},
      {"letter case, all items", "Water;water", "", "", 1},
      {"letter case, chosen", "Water; WATER", "", "water", 1},
      {"held in another spelling", "水费", "水费 ", "", 0},
      {"held in another letter case", "Water", "WATER", "Water", 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("delete from 收费项目"));
    const QStringList spellings = u8(c.register_).split(QLatin1Char(';'));
    // The first spelling is the estate's own item, the others kept without an estate (an estate
    // keeps a name once in any letter case).
    for (const QString& s : spellings) {
      addItem(s, ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", "12");
      exec(u8("update 收费项目 set 小区代码='0001' where rowid=(select min(rowid) from 收费项目)"));
    }
    const QString code = u8("N%1").arg(++n);
    addHouse(code, u8("赵六"));
    const QString held = u8(c.held);
    if (!held.isEmpty())
      exec(u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 单价, 金额) values ('0001', ") + SqlQuote::Text(code) +
           u8(", ") + SqlQuote::Text(held) + u8(", 12, 12)"));
    const QString chosen = c.chosen[0] ? u8(c.chosen) : QString(kAllChargeItems);
    EXPECT_EQ(AssignChargeItems(db(), {{u8("0001"), code}}, chosen, CurrentOperatorName), c.appended);
    const QString typed = TypedCode(spellings.first());
    const QStringList expected = held.isEmpty() ? QStringList{typed} : QStringList{held};
    EXPECT_EQ(FieldsIn(db(), u8("select 收费名称 from 房屋收费项目 where 房屋代码=") + SqlQuote::Text(code) + u8(" order by rowid")),
              expected);
  }
}

// Two items whose names another tool kept a blank apart ("水费" and "水费 "), in two estates
// sharing the names, one of them kept without an estate: each is its own item. "水费" is billed
// at its own standard's price, never at its twin's; no row may keep "水费 " (the file's checks
// refuse it, and trimmed it is "水费"): it is told, once a row of the register, and the rest goes
// on. A second run finds each month billed.
TEST_F(GenerationTest, ItemsKeptABlankApartAreNeverMergedAndTheTwinWithBlanksIsTold) {
  writeAsAnotherTool();
  exec(u8("delete from 收费项目"));
  exec(u8("delete from 房屋收费项目"));
  exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 关联单位, 零头) "
          "values ('0002', '二区', 'A', 'A栋', '1单元', 'H1', '钱七', 90, 80, '', 0)"));
  // The register: estate 0001 keeps both names, 0002 keeps "水费" and takes "水费 " from the row
  // kept without an estate (0001's own "水费 " comes first for its houses).
  for (const auto& [estate, name] : {std::pair{"'0001'", "水费"}, {"'0001'", "水费 "}, {"'0002'", "水费"}, {"null", "水费 "}})
    exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别, 金额) values (%1, '%2', 0, "
            "'直接输入金额', '', '否', '业主收费金额相同', 1)")
             .arg(u8(estate), u8(name)));
  // Each house's standards: its own price for each spelling.
  for (const auto& [estate, name, price] :
       {std::tuple{"0001", "水费", 10}, {"0001", "水费 ", 20}, {"0002", "水费", 30}, {"0002", "水费 ", 40}})
    exec(u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 单价, 预付金额, 金额, 计算公式) values ('%1', 'H1', '%2', %3, 1, %3, "
            "'直接输入金额')")
             .arg(u8(estate), u8(name))
             .arg(price));
  const BillHouse first = billHouse("H1");
  BillHouse second = first;
  second.gardenCode = u8("0002");
  second.gardenName = u8("二区");
  const struct {
    const char* chosen;
    QStringList rows;  // estate|name|month count|amount, by the test's own SQL
    int told;          // the rows of "水费 " named to the clerk: 0001's and the one without an estate
  } cases[] = {
      {"水费", {u8("0001|[水费]|2|20"), u8("0002|[水费]|2|60")}, 0},
      {"水费 ", {}, 2},
      {"", {u8("0001|[水费]|2|20"), u8("0002|[水费]|2|60")}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    exec(u8("delete from 收费明细表"));
    const BillGeneration g =
        GenerateBills(db(), {first, second}, u8(c.chosen), BillMonthsBetween(2005, 1, 2005, 2), CurrentOperatorName, Now());
    EXPECT_TRUE(g.missingStandards.isEmpty()) << g.missingStandards.join(u8(",")).toStdString();
    EXPECT_EQ(g.appended, int(c.rows.size()) * 2);
    EXPECT_EQ(g.refusedItems.size(), c.told);
    for (const QString& told : g.refusedItems) EXPECT_TRUE(told.contains(u8("“水费 ”前后有空格"))) << told.toStdString();
    EXPECT_EQ(FieldsIn(db(), u8("select 小区代码 || '|[' || 收费名称 || ']|' || count(distinct 月份) || '|' || cast(sum(收费金额) as integer) "
                                "from 收费明细表 where 房屋代码='H1' group by 小区代码, 收费名称 order by 1")),
              c.rows);
    const BillGeneration again =
        GenerateBills(db(), {first, second}, u8(c.chosen), BillMonthsBetween(2005, 1, 2005, 2), CurrentOperatorName, Now());
    EXPECT_EQ(again.appended, 0);
    EXPECT_EQ(bills(u8("房屋代码='H1'")), int(c.rows.size()) * 2);
  }
}
