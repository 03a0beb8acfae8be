// The searches of the large tables by a typed piece of text: the bill rows (multi-month window,
// its 查询 dialog, the fast and the single-month payment windows, the meter lists), the
// takings by item (payments by building) and the deposit ledger. Each goes through an index
// (the distinct values of the bill rows' and payments' indexes, the ledger's text index; the
// single-month window and the meter lists take one month's rows by the months' index) and
// must give exactly the rows of the plain LIKE: letter case, % _ quotes and backslashes typed
// by the clerk, texts of one or two characters, Chinese text, two estates keeping the same
// codes and names; also after rows were added, changed and deleted, and after the upgrade of a
// file made before the indexes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

#include "billing/billingwindow.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/jiaofeiguanli_single.h"
#include "billing/meter.h"
#include "billing/meterlist.h"
#include "billing/shishou_item.h"
#include "billing/yajin.h"
#include "platform/data/upgrade.h"
#include "shell/loginstate.h"
#include "tests/billing/billing_fixture.h"
#include "tests/platform/data_util.h"
#include "tests/support/db_values.h"
#include "tests/support/first_rows.h"
#include "tests/support/statements_run.h"
#include "tests/support/upgrade_steps.h"

namespace large_table_search {

// What the clerk types: case, wildcards and quotes taken literally, short and Chinese texts.
const char* const kPatterns[] = {"3-12",  "03-1202", "ab-1",  "AB-1",  "äb-",   "Äb-",    "x%y",     "%",
                                 "_",     "y_1",     "q'z",   "'",     "张三",  "张三丰", "张",      "smith",
                                 "SMI",   "h j",     "O'B",   "100%",  "0%",    "a_b",    "1栋",     "栋",
                                 "10栋",  "a座",     "A座",   "甲公司", "公司",  "O'Neil &", " 0 ",   "\"",
                                 "\\",    "c\\d",    "Co",    "新业主", "改过的", "XY-9",   "押金",    "pz-"};

// Values two estates share (house codes, owners, buildings, units), one row of each estate per
// combination, with codes that differ only in letter case and texts holding the characters
// the patterns treat literally.
const char* const kHouses[] = {"ab-101", "AB-101", "Äb-103", "03-1202", "03-12021", "x%y_1", "q'z-7", "张-1", "c\\d-9"};
const char* const kOwners[] = {"Smith", "SMITH", "smith jr", "张三丰", "张三", "O'Brien", "100%满意", "a_b", "", nullptr};
const char* const kBuildings[] = {"1栋", "A座", "a座", "10栋", "B'栋", nullptr};
const char* const kUnits[] = {"", "甲公司", "O'Neil & Co", "乙公司", nullptr};

QString text(const char* value) { return value ? SqlQuote::Text(u8(value)) : u8("null"); }

class LargeTableSearchTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    exec(u8("insert into 小区资料 (小区代码, 小区名称) values ('0002', '第二小区')"));
    for (const char* estate : {"0001", "0002"})
      for (const char* item : {"电费", "水费"})
        exec(u8("insert into 收费项目 (小区代码, 收费名称, 计算公式, 停止收费) values (%1, %2, %3, '否')").arg(text(estate), text(item), SqlQuote::Text(ChargeFormula::Direct)));
    db()->BeginTrans();
    int n = 0;
    for (const char* estate : {"0001", "0002"})
      for (size_t h = 0; h < std::size(kHouses); ++h)
        for (int k = 0; k < 4; ++k, ++n) {
          // Codes that differ only in letter case are one key of the bill rows: their months
          // fall in different years.
          const char* house = kHouses[h];
          const char* owner = kOwners[(n + k) % std::size(kOwners)];
          const char* building = kBuildings[n % std::size(kBuildings)];
          const char* unit = kUnits[(n / 3) % std::size(kUnits)];
          addBill(estate, house, owner, building, unit, 2005 + int(h % 2), k + 1);
          addPayment(estate, house, owner, building, unit, n);
          addDeposit(estate, house, owner, building, n);
        }
    db()->CommitTrans();
  }
  void addBill(const char* estate, const char* house, const char* owner, const char* building, const char* unit, int year,
               int month) {
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 业主名称, 楼宇名称, 关联单位, 收费名称, 年度, 月份, 收费金额, 缴费状态, "
            "开始日期, 本月表数) values (%1, %2, %3, %4, %5, '电费', '%6', '%7', ccur(10), '未缴费', %8, 5)")
             .arg(text(estate), text(house), text(owner), text(building), text(unit), QString::number(year),
                  QString::number(month), SqlQuote::Date(EncodeDate(year, month, 1))));
  }
  void addPayment(const char* estate, const char* house, const char* owner, const char* building, const char* unit, int n) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 业主名称, 楼宇名称, 关联单位, 收费项目, 实收金额, 收费金额, 缴费时间) "
            "values (%1, %2, %3, %4, %5, %6, ccur(%7), ccur(%7), %8)")
             .arg(text(estate), text(house), text(owner), text(building), text(unit), text(n % 2 ? "电费" : "水费"),
                  QString::number(n + 1), SqlQuote::Date(EncodeDate(2008, 3, 1 + n % 28))));
  }
  void addDeposit(const char* estate, const char* house, const char* owner, const char* building, int n) {
    const char* const remarks[] = {"装修押金", "100% 退还", "c\\d_押金", "双\"引号\"", "", nullptr};
    const char* const vouchers[] = {"pz-0001", "PZ-0002", "7%", "q'z", nullptr};
    exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 楼宇名称, 操作类型, 金额, 单据号码, 备注) "
            "values (%1, %2, %3, %4, %5, '收取', ccur(100), %6, %7)")
             .arg(SqlQuote::Date(EncodeDate(2008, 4, 1 + n % 28)), text(estate), text(house), text(owner), text(building),
                  text(vouchers[n % std::size(vouchers)]), text(remarks[n % std::size(remarks)])));
  }

  // The rowids a condition gives on `table`, in rowid order.
  QStringList rowidsWhere(const char* table, const QString& condition) {
    return RowsIn(db(), u8("select rowid from ") + u8(table) + u8(" where ") + condition + u8(" order by rowid"),
                  [](TDataSet& q) { return q.Fields()[0]->AsString(); });
  }
  QString like(const char* field, const char* pattern) {
    return u8("(") + u8(field) + u8(" like ") + SqlQuote::Like(u8(pattern).trimmed(), true, true) + SqlQuote::LikeEscape() +
           u8(")");
  }
  // Whether SQLite reads every row of `table` for the condition.
  bool readsEveryRow(const char* table, const QString& condition) {
    auto* handle = static_cast<sqlite3*>(db()->sqliteHandle());
    sqlite3_stmt* st = nullptr;
    const QByteArray plan = (u8("explain query plan select * from ") + u8(table) + u8(" where ") + condition).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(handle, plan.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    bool all = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
      if (line.startsWith(u8("SCAN ") + u8(table)) && !line.contains(u8("VIRTUAL TABLE"))) all = true;
    }
    sqlite3_finalize(st);
    return all;
  }

  struct Search {
    const char* what;
    const char* table;
    const char* field;
    std::function<QString(const QString&)> condition;  // of the typed text
    bool indexed = true;  // a text of three characters or more is found without reading every row
  };
  static std::vector<Search> searches() {
    auto bills = [](QString BillRowQuery::*f) {
      return [f](const QString& t) {
        BillRowQuery q;
        q.*f = t;
        return BillRowQueryCondition(q);
      };
    };
    auto deposits = [](QString DepositQuery::*f) {
      return [f](const QString& t) {
        DepositQuery q;
        q.*f = t;
        return DepositQueryCondition(q);
      };
    };
    return {
        {"查询 dialog, house", "收费明细表", "房屋代码", bills(&BillRowQuery::house)},
        {"查询 dialog, owner", "收费明细表", "业主名称", bills(&BillRowQuery::owner)},
        {"查询 dialog, building", "收费明细表", "楼宇名称", bills(&BillRowQuery::building), false},
        {"查询 dialog, unit", "收费明细表", "关联单位", bills(&BillRowQuery::company)},
        {"bill list search, house", "收费明细表", "房屋代码",
         [](const QString& t) { return HouseSearchConditions(t, QString(), QString(), u8("收费明细表")).Text(); }},
        {"bill list search, owner", "收费明细表", "业主名称",
         [](const QString& t) { return HouseSearchConditions(QString(), t, QString(), u8("收费明细表")).Text(); }},
        {"deposit ledger, voucher", "押金明细表", "单据号码", deposits(&DepositQuery::voucher)},
        {"deposit ledger, building", "押金明细表", "楼宇名称", deposits(&DepositQuery::building)},
        {"deposit ledger, house", "押金明细表", "房屋代码", deposits(&DepositQuery::house)},
        {"deposit ledger, owner", "押金明细表", "业主名称", deposits(&DepositQuery::owner)},
        {"deposit ledger, remark", "押金明细表", "备注", deposits(&DepositQuery::remark)},
    };
  }

  // Every search with every pattern gives the LIKE's rows; a pattern of three characters or
  // more does not read every row (a building of the bill rows is read through the table).
  // Returns the rows found, so a caller sees the patterns hit.
  int expectLikeRows() {
    int found = 0, narrowed = 0;
    for (const Search& s : searches())
      for (const char* pattern : kPatterns) {
        SCOPED_TRACE(std::string(s.what) + " [" + pattern + "]");
        const QString condition = s.condition(u8(pattern));
        if (u8(pattern).trimmed().isEmpty()) continue;
        const QStringList expected = rowidsWhere(s.table, like(s.field, pattern));
        EXPECT_EQ(rowidsWhere(s.table, condition), expected);
        found += int(expected.size());
        const bool longEnough = s.indexed && u8(pattern).trimmed().toUcs4().size() >= 3;
        EXPECT_EQ(readsEveryRow(s.table, condition), !longEnough) << condition.toStdString();
        narrowed += longEnough ? 1 : 0;
      }
    EXPECT_GT(narrowed, 100);
    return found;
  }

  // The takings by item of payments whose building holds `pattern`, as "item:count:sum"
  // lines in order, beside the same totals of the LIKE.
  void expectTakingsLikeRows(const char* pattern) {
    SCOPED_TRACE(pattern);
    TakingsFilter f;
    f.building = u8(pattern);
    ListTakingsByItem(f);
    auto line = [](TDataSet& q) {
      return q.Fields()[0]->AsString() + u8(":") + q.Fields()[1]->AsString() + u8(":") + q.Fields()[2]->AsString();
    };
    QStringList listed = RowsIn(Dm1->db_local, u8("select textc, numbera, moneya from 通用"), line);
    QStringList expected = RowsIn(db(),
                                  u8("select 收费项目 as textc, count(*) as numbera, sum(实收金额) as moneya from 收费汇总表 where ") +
                                      like("楼宇名称", pattern) + u8(" group by 小区代码, 收费项目"),
                                  line);
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
  }

  // Rows added, changed (texts searched, and the keys) and deleted after the indexes were made.
  void changeRows() {
    exec(u8("update 收费明细表 set 业主名称='新业主', 楼宇名称='10栋' where 房屋代码='03-1202' and 小区代码='0002'"));
    exec(u8("update 收费明细表 set 房屋代码='XY-999' where 房屋代码='q''z-7' and 小区代码='0001'"));
    exec(u8("delete from 收费明细表 where 房屋代码='ab-101'"));
    exec(u8("update 押金明细表 set 备注='改过的备注', 业主名称='新业主' where 房屋代码='03-1202'"));
    exec(u8("update 押金明细表 set 房屋代码='XY-999', 单据号码='PZ-9' where 房屋代码='q''z-7' and 小区代码='0001'"));
    exec(u8("delete from 押金明细表 where 房屋代码='AB-101' and 小区代码='0002'"));
    exec(u8("update 收费汇总表 set 楼宇名称='新10栋' where 房屋代码='x%y_1'"));
    exec(u8("delete from 收费汇总表 where 楼宇名称='A座'"));
    addBill("0002", "AB-101", "张三丰", "a座", "甲公司", 2006, 1);
    addDeposit("0001", "ab-101", "Smith", "1栋", 7);
    addPayment("0002", "Äb-103", "O'Brien", "10栋", "", 9);
  }
};

TEST_F(LargeTableSearchTest, EverySearchGivesExactlyTheLikeRowsAlsoAfterChanges) {
  EXPECT_GT(expectLikeRows(), 500);
  for (const char* pattern : {"10栋", "1栋", "栋", "a座", "B'栋", "%", "_"}) expectTakingsLikeRows(pattern);
  changeRows();
  EXPECT_GT(expectLikeRows(), 500);
  for (const char* pattern : {"10栋", "新10栋", "A座", "%"}) expectTakingsLikeRows(pattern);
}

// The windows' own searches list the LIKE's rows of both estates.
TEST_F(LargeTableSearchTest, PaymentWindowsListTheLikeRowsOfBothEstates) {
  auto keys = [](TDataSet* q) {
    QStringList out;
    for (q->First(); !q->Eof(); q->Next())
      out << q->FieldByName(u8("小区代码"))->AsString() + u8("|") + q->FieldByName(u8("房屋代码"))->AsString() + u8("|") +
                 q->FieldByName(u8("年度"))->AsString() + u8("|") + q->FieldByName(u8("月份"))->AsString();
    out.sort();
    return out;
  };
  auto expected = [&](const QString& condition) {
    QStringList out = RowsIn(db(), u8("select 小区代码, 房屋代码, 年度, 月份 from 收费明细表 where ") + condition, [](TDataSet& q) {
      return q.Fields()[0]->AsString() + u8("|") + q.Fields()[1]->AsString() + u8("|") + q.Fields()[2]->AsString() + u8("|") +
             q.Fields()[3]->AsString();
    });
    out.sort();
    return out;
  };
  ScriptedUi ui;
  struct Case {
    const char* house;
    const char* owner;
  };
  const Case cases[] = {{"ab-1", ""}, {"03-1202", "张三"}, {"", "SMI"}, {"x%y", ""}, {"", "100%满"}, {"q'z", ""}};
  TForm_jiaofeiguanli_duoyue multi;
  TForm_jiaofeiguanli_fast fast;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.house) + "/" + c.owner);
    QStringList terms{u8("1=1")};
    if (*c.house) terms << like("房屋代码", c.house);
    if (*c.owner) terms << like("业主名称", c.owner);
    const QStringList want = expected(terms.join(u8(" and ")));
    ASSERT_FALSE(want.isEmpty());
    EXPECT_FALSE(want.filter(u8("0001|")).isEmpty());  // both estates' rows
    EXPECT_FALSE(want.filter(u8("0002|")).isEmpty());
    multi.Edit1->setText(u8(c.house));
    multi.Edit3->setText(u8(c.owner));
    multi.SpeedButton1Click();
    EXPECT_EQ(keys(multi.q_jiaofeidan), want);
    fast.Edit1->setText(u8(c.house));
    fast.Edit3->setText(u8(c.owner));
    fast.SpeedButton1Click();
    EXPECT_EQ(keys(fast.q_jiaofeidan), want);
    // The single-month window lists the houses of one month's unpaid rows.
    TForm_jiaofeiguanli single;
    single.DateTimePicker1->setDate(QDate(2005, 2, 1));
    single.Edit1->setText(u8(c.house));
    single.Edit3->setText(u8(c.owner));
    single.SpeedButton1Click();
    QStringList houses;
    for (single.q_houseinfo->First(); !single.q_houseinfo->Eof(); single.q_houseinfo->Next())
      houses << single.q_houseinfo->FieldByName(u8("小区代码"))->AsString() + u8("|") +
                    single.q_houseinfo->FieldByName(u8("房屋代码"))->AsString() + u8("|2005|2");
    houses.sort();
    EXPECT_EQ(houses, want.filter(QRegularExpression(u8("\\|2005\\|2$"))));
  }
  // The meter list by associated unit.
  for (const char* unit : {"甲公司", "O'Neil &", "公司"}) {
    SCOPED_TRACE(unit);
    const int listed = ListMeterCharges(ElectricityMeter(), 2005, 3, QString(), u8(unit));
    EXPECT_EQ(listed, expected(u8("年度='2005' and 月份='3' and ") + like("关联单位", unit)).size());
  }
}

// A file of the release before the searches' indexes (its journal index made; the step making
// them was followed by the ones adding the meter rows' key and the unpaid rows' index) gets them with the rows it holds,
// and the searches give the LIKE's rows.
TEST_F(LargeTableSearchTest, AnOlderFileGetsTheIndexesWithItsRows) {
  for (const char* sql : {"drop trigger 押金明细表_查找_增", "drop trigger 押金明细表_查找_删", "drop trigger 押金明细表_查找_改",
                          "drop table 押金明细表_查找", "drop index 收费明细表_业主名称", "drop index 收费明细表_关联单位",
                          "drop index 收费汇总表_楼宇名称"})
    exec(u8(sql));
  // The version before the step of the search indexes.
  exec(u8("PRAGMA user_version=") + QString::number(VersionBefore(MainStep::searchIndexes)));
  // Rows written by the older release, without the triggers.
  addDeposit("0002", "03-1202", "张三丰", "10栋", 3);
  exec(u8("update 押金明细表 set 备注='改过的备注' where 房屋代码='Äb-103'"));
  const SchemaUpgrade upgrade = UpgradeSqliteSchema(static_cast<sqlite3*>(db()->sqliteHandle()), u8("kelo"));
  EXPECT_EQ(upgrade.toVersion, CurrentSchemaVersion(u8("kelo")));
  EXPECT_TRUE(upgrade.notices.isEmpty()) << upgrade.notices.join(u8("\n")).toStdString();
  EXPECT_GT(expectLikeRows(), 500);
  // The triggers keep the new index from now on.
  changeRows();
  EXPECT_GT(expectLikeRows(), 500);
}

// A list reread after a payment or a refresh comes back at the clerk's row, or at its last
// when it now holds fewer, and reads no further than that row before it is shown: the rest
// still follows in the event loop.
TEST(RereadAtSameRow, ComesBackAtTheRowReadingOnlyUpToIt) {
  const FirstRowsScope firstRows(100);
  SqliteFixtureDb db(u8("重读"));
  db.conn.Execute(u8("create table 行 (号 INTEGER)"));
  db.conn.Execute(u8("with recursive k(i) as (select 1 union all select i + 1 from k where i < 3000) insert into 行 select i from k"));
  struct Case {
    int at;        // the clerk's row before the reread
    int rowsLeft;  // rows the list holds when reread
    int expected;  // the row it comes back at
    bool allRead;  // every row read before it is shown
  };
  const Case cases[] = {{1, 3000, 1, false}, {250, 3000, 250, false}, {2000, 3000, 2000, false},
                        {2500, 2000, 2000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    db.conn.Execute(u8("delete from 行"));
    db.conn.Execute(u8("with recursive k(i) as (select 1 union all select i + 1 from k where i < 3000) insert into 行 select i from k"));
    auto rows = db.query(u8("select * from 行"));
    rows->Open();
    rows->SetRecNo(c.at);
    db.conn.Execute(u8("delete from 行 where 号 > %1").arg(c.rowsLeft));
    RereadAtSameRow(rows.get());
    EXPECT_EQ(rows->FieldByName(u8("号"))->AsInteger(), c.expected);
    EXPECT_EQ(rows->AllRead(), c.allRead);
    EXPECT_EQ(rows->RecordCount(), c.rowsLeft);
    EXPECT_EQ(rows->RecNo(), c.expected);
  }
}

}  // namespace large_table_search

namespace large_table_search {

// The list of every unpaid row the multi-month and the fast payment windows open with (in
// the order of house, item and start date), also of one estate, goes through the unpaid rows'
// index in its own order: no walk of every bill row, no sorting after. A payment reads such a
// list to its end before it writes, so its cost is the payment's wait.
TEST_F(LargeTableSearchTest, TheUnpaidListsGoByTheUnpaidRowsInTheirOrder) {
  auto* handle = static_cast<sqlite3*>(db()->sqliteHandle());
  const auto listsOf = [&](const std::function<void()>& open) {
    const StatementsRun run(handle);
    open();
    return run.caught().filter(u8("缴费状态='未缴费'"));
  };
  const auto planOf = [&](const QString& sql) {
    QStringList lines;
    sqlite3_stmt* st = nullptr;
    const QByteArray text = (u8("explain query plan ") + sql).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(handle, text.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    while (sqlite3_step(st) == SQLITE_ROW) lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines.join(u8(" / "));
  };
  ScriptedUi ui;
  struct Case {
    const char* window;
    bool oneEstate;
    std::function<void()> open;
  };
  TForm_jiaofeiguanli_duoyue multi;
  TForm_jiaofeiguanli_fast fast;
  const Case cases[] = {
      {"业主缴费管理", false, [&] { multi.Prepare(); }},
      {"业主缴费管理", true, [&] { multi.Prepare(); }},
      {"快速缴费", false, [&] { fast.Prepare(); }},
      {"快速缴费", true, [&] { fast.Prepare(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.oneEstate ? ", one estate" : ", every estate"));
    const bool wasScoped = GardenScoped;
    const QString wasCode = CurrentGardenCode;
    GardenScoped = c.oneEstate;
    CurrentGardenCode = u8("0002");
    const QStringList lists = listsOf(c.open);
    GardenScoped = wasScoped;
    CurrentGardenCode = wasCode;
    ASSERT_FALSE(lists.isEmpty());
    for (const QString& sql : lists) {
      const QString plan = planOf(sql);
      EXPECT_TRUE(plan.contains(u8("USING INDEX 收费明细表_未缴费"))) << plan.toStdString() << "\n" << sql.toStdString();
      EXPECT_FALSE(plan.contains(u8("TEMP B-TREE"))) << plan.toStdString() << "\n" << sql.toStdString();
    }
  }
}

}  // namespace large_table_search
