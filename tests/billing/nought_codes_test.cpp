// Codes another tool wrote with a nought byte (U+0000): house 'A\0B' of estate 01 beside house
// 'AB' of estates 01 and 02. A statement naming the stored code 'A\0B' meets that house's rows
// only, never those of 'AB' (the text without the byte); work that would copy or print such a
// code refuses, naming the row, before it writes anything.
#include <gtest/gtest.h>

#include <functional>

#include "billing/deposits.h"
#include "billing/estatescope.h"
#include "billing/houseitem.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_month.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/meter.h"
#include "billing/roster.h"
#include "billing/shoukuan.h"
#include "billing/shoukuan_taoda.h"
#include "billing/shownrows.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "shell/estatehouse.h"
#include "shell/choosestorey.h"
#include "shell/houseinfo.h"
#include "shell/loginstate.h"
#include "shell/maintenance.h"
#include "shell/password.h"
#include "shell/windowparts.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/command_cases.h"
#include "tests/support/scripted_ui.h"

namespace {

const QString kNul = u8("A") + QChar(0) + u8("B");
constexpr std::initializer_list<const char*> kHouseTables = {"房屋资料", "房屋收费项目", "收费明细表", "收费汇总表", "押金明细表"};

class NoughtCodesTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    addItem(u8("物业费"), ChargeFormula::Direct, "0", "", "否", "业主收费金额相同", "100");
    for (const char* estate : {"01", "02"}) {
      const QString e = u8(estate), name = e == u8("01") ? u8("西区") : u8("东区");
      exec(u8("insert into 小区资料 (小区代码, 小区名称) values (") + SqlQuote::Text(e) + u8(", ") + SqlQuote::Text(name) + u8(")"));
      exec(u8("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values (") + SqlQuote::Text(e) + u8(", ") +
           SqlQuote::Text(name) + u8(", 'A', 'A栋')"));
    }
    // 'AQB' becomes 'A\0B' below; its deposit and its amounts differ from those of the 'AB's.
    for (const auto& [estate, house, deposit] : {std::tuple{"01", "AB", "50"}, {"01", "AQB", "30"}, {"02", "AB", "70"}})
      addHouseOf(estate, house, deposit);
    AssignChargeItems(db(), {{u8("01"), u8("AB")}, {u8("01"), u8("AQB")}, {u8("02"), u8("AB")}}, u8("物业费"),
                      CurrentOperatorName);
    GenerateBills(db(), {billHouseOf("01", "AB"), billHouseOf("01", "AQB"), billHouseOf("02", "AB")}, QString(),
                  BillMonthsBetween(2005, 1, 2005, 3), CurrentOperatorName, Now());
    exec(u8("update 收费明细表 set 收费金额=ccur(80) where 房屋代码='AQB'"));
    // January paid by every house, one payment each.
    auto bills = open(u8("select * from 收费明细表 where 月份='1' order by 小区代码, 房屋代码"));
    QList<QByteArray> rows;
    for (bills->First(); !bills->Eof(); bills->Next()) rows << bills->GetBookmark();
    QuickPayTerms terms;
    terms.method = u8("现金");
    terms.operatorName = CurrentOperatorName;
    terms.now = EncodeDateTime(2005, 1, 20, 9, 0, 0);
    ASSERT_EQ(QuickPayRows(db(), bills.get(), rows, terms).payments, 3);
    QString toNul;
    for (const char* table : kHouseTables)
      toNul += u8("update ") + u8(table) + u8(" set 房屋代码='A'||char(0)||'B' where 房屋代码='AQB';");
    writtenByAnotherTool(toNul);
    nulHouseRow = rowOf(u8("select rowid from 房屋资料 where 房屋代码='A'||char(0)||'B'"));
  }

  void addHouseOf(const char* estate, const char* house, const char* deposit) {
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, "
            "关联单位, 零头, 押金) values (") +
         SqlQuote::Text(u8(estate)) + u8(", '', 'A', 'A栋', '1单元', ") + SqlQuote::Text(u8(house)) + u8(", '业主', 90, 80, '', 0, ") +
         SqlQuote::Money(money(deposit)) + u8(")"));
    exec(u8("insert into 押金明细表 (小区代码, 房屋代码, 日期, 操作类型, 金额) values (") + SqlQuote::Text(u8(estate)) + u8(", ") +
         SqlQuote::Text(u8(house)) + u8(", '2005-01-01 00:00:00', '收取', ") + SqlQuote::Money(money(deposit)) + u8(")"));
  }
  static BillHouse billHouseOf(const char* estate, const char* house) {
    return {u8(house), u8(estate), QString(), u8("A"), u8("A栋"), u8("1单元"), u8("业主"), QString()};
  }
  std::unique_ptr<TADOQuery> open(const QString& sql) { return OpenedQuery(db(), sql); }
  // The rows of the nought-byte house in `table` (a list over it, opened).
  std::unique_ptr<TADOQuery> nulRows(const char* table, const QString& more = QString()) {
    return open(u8("select * from ") + u8(table) + u8(" where 房屋代码='A'||char(0)||'B' collate binary") + more + u8(" order by rowid"));
  }
  int count(const QString& sql) { return FirstValueIn(db(), sql).toInt(); }
  qint64 rowOf(const QString& sql) { return FirstValueIn(db(), sql).toLongLong(); }
  // Every row of houses 'AB' (both estates) in every table, every column as text.
  QString rowsOfAB() { return RowsOfTables(db(), kHouseTables, u8("房屋代码='AB' collate binary")); }
  qint64 nulHouseRow = 0;
};

TEST_F(NoughtCodesTest, EveryCommandOnTheNoughtByteHouseTouchesOnlyItsRowsOrRefuses) {
  const QString notDone = u8("本次%1没有完成，没有写入任何数据。");
  const CommandCase cases[] = {
      {"list",
       [] {},
       [&] {
         const OwedPaid t = OwedPaidTotals(db(), u8("01"), kNul);
         EXPECT_EQ(t.owed, money("240"));
         EXPECT_EQ(t.paid, money("80"));
         EXPECT_EQ(DepositBalanceOf(db(), u8("01"), kNul), money("30"));
         EXPECT_EQ(HouseAmount(db(), "押金", u8("01"), kNul), money("30"));
         auto rows = open(u8("select * from 收费明细表 where ") + EstateHouse(u8("01"), kNul));
         EXPECT_EQ(rows->RecordCount(), 3);
       }},
      {"deposit",
       [&] {
         WithWriteTransaction(db(), [&] { ChangeHouseDeposit(db(), u8("01"), kNul, money("5"), 0); });
       },
       [&] { EXPECT_EQ(HouseAmount(db(), "押金", u8("01"), kNul), money("35")); }},
      {"pay",
       [&] {
         auto bills = nulRows("收费明细表", u8(" and 月份='2'"));
         const qint64 bill = bills->RowId();
         QuickPayTerms terms;
         terms.method = u8("现金");
         terms.operatorName = CurrentOperatorName;
         terms.now = EncodeDateTime(2005, 2, 20, 9, 0, 0);
         QString refused;
         try {
           QuickPayRows(db(), bills.get(), {bills->GetBookmark()}, terms);
         } catch (const EPaymentRefused& e) {
           refused = e.message();
         }
         EXPECT_EQ(refused, NoughtByteRefusal(u8("收费明细表"), bill, u8("房屋代码"), kNul, notDone.arg(u8("缴费"))));
       },
       [&] {
         EXPECT_EQ(count(u8("select count(*) from 收费汇总表")), 3);
         EXPECT_EQ(nulRows("收费明细表", u8(" and 缴费状态<>'未缴费'"))->RecordCount(), 1);
       }},
      {"print",
       [&] {
         auto payments = nulRows("收费汇总表");
         const QString refusal =
             NoughtByteRefusal(u8("收费汇总表"), payments->RowId(), u8("房屋代码"), kNul, notDone.arg(u8("打印")));
         {
           ScriptedUi ui;
           PrintReceipt(payments.get(), {payments->Bookmark()}, db(), Dm1->db_local, {}, nullptr, QString(), u8("2005"));
           EXPECT_EQ(ui.messageTexts(), QStringList{refusal});
         }
         {
           ScriptedUi ui;
           PrintPrePrintedReceipt(payments.get(), {payments->Bookmark()}, db(), Dm1->db_local, nullptr, QString(),
                                  u8("收银员甲"), nullptr, nullptr);
           EXPECT_EQ(ui.messageTexts(), QStringList{refusal});
         }
       },
       [&] {
         EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印<>0")), 0);
         EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
       }},
      {"delete",
       [&] {
         auto bills = nulRows("收费明细表", u8(" and 月份='3'"));
         EXPECT_EQ(DeleteShownUnpaidBills(bills.get(), {bills->GetBookmark()}, nullptr), QString());
       },
       [&] { EXPECT_EQ(nulRows("收费明细表")->RecordCount(), 2); }},
      {"reverse",
       [&] {
         auto journal = nulRows("收费汇总表");
         ReverseJournalPayment(db(), journal.get());
       },
       [&] {
         EXPECT_EQ(nulRows("收费汇总表")->RecordCount(), 0);
         EXPECT_EQ(nulRows("收费明细表", u8(" and 缴费状态='未缴费'"))->RecordCount(), 2);
       }},
      {"rename",
       [&] {
         WithWriteTransaction(db(), [&] {
           for (const QString& sql : HouseRenameStatements(u8("01"), kNul, u8("AC"))) db()->Execute(sql);
           db()->Execute(u8("update 房屋资料 set 房屋代码='AC' where rowid=") + QString::number(nulHouseRow));
         });
       },
       [&] {
         for (const char* table : kHouseTables) {
           EXPECT_EQ(count(u8("select count(*) from ") + u8(table) + u8(" where instr(房屋代码, x'00')>0")), 0) << table;
         }
         EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 房屋代码='AC'")), 2);
         EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 房屋代码='AC'")), 1);
       }},
  };
  RunCommandCases(cases, [&] { return rowsOfAB(); }, "the rows of house AB");
}

// Bill generation: a house one of whose codes its rows copy holds a nought byte gets no rows and
// is named by its row of 房屋资料; the other houses are billed as ever.
TEST_F(NoughtCodesTest, BillGenerationLeavesTheHouseOutNamingItsRow) {
  const QString leftOut = u8("这个房屋没有生成收费记录，其他房屋照常生成。");
  for (const char* code : {"G1", "G2", "G3"}) addHouseOf("01", code, "0");
  AssignChargeItems(db(), {{u8("01"), u8("G1")}, {u8("01"), u8("G2")}, {u8("01"), u8("G3")}}, u8("物业费"), CurrentOperatorName);
  writtenByAnotherTool(u8("update 房屋资料 set 楼宇代码='A'||char(0)||'C' where 房屋代码='G2';"
                          "update 房屋资料 set 小区代码='0'||char(0)||'1' where 房屋代码='G3';"));
  // The houses as the bill window hands them over, read from the register.
  QVector<BillHouse> houses;
  QStringList expected;
  auto list = open(u8("select rowid as 行, * from 房屋资料 order by rowid"));
  for (list->First(); !list->Eof(); list->Next()) {
    auto h = [&](const char* f) { return list->FieldByName(u8(f))->AsString(); };
    houses.append({h("房屋代码"), h("小区代码"), h("小区名称"), h("楼宇代码"), h("楼宇名称"), h("楼宇单元"), h("业主名称"), h("关联单位")});
    for (const char* column : {"小区代码", "楼宇代码", "房屋代码"})
      if (HoldsNoughtByte(h(column))) {
        expected << NoughtByteRefusal(u8("房屋资料"), list->FieldByName(u8("行"))->AsLargeInt(), u8(column), h(column), leftOut);
        break;
      }
  }
  ASSERT_EQ(expected.size(), 3);
  const BillGeneration run = GenerateBills(db(), houses, QString(), BillMonthsBetween(2005, 4, 2005, 4), CurrentOperatorName, Now());
  EXPECT_EQ(run.refusedItems, expected);
  EXPECT_EQ(run.appended, 3);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 月份='4' and 房屋代码 in ('AB', 'G1')")), 3);
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 月份='4' and instr(房屋代码||小区代码||楼宇代码, x'00')>0")), 0);

  // The single month of the nought-byte house: told, no row.
  auto house = open(u8("select * from 房屋资料 where rowid=") + QString::number(nulHouseRow));
  const MonthBillsResult month = GenerateHouseMonthBills(house.get(), 2005, 5);
  EXPECT_EQ(month.appended, 0);
  EXPECT_EQ(month.refusedItems, QStringList{NoughtByteRefusal(u8("房屋资料"), nulHouseRow, u8("房屋代码"), kNul, leftOut)});
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 月份='5'")), 0);
}

// Receipts printed from payment rows: a name of the row holding a nought byte refuses the
// receipt, naming the payment's row and the column, before a number is drawn or a row flagged.
TEST_F(NoughtCodesTest, AReceiptOfAPaymentRowHoldingANoughtByteIsRefusedNamingTheRow) {
  const char* const columns[] = {"业主名称", "收费项目", "备注", "小区名称", "楼宇名称"};
  for (const char* column : columns) {
    SCOPED_TRACE(column);
    const qint64 row = rowOf(u8("select rowid from 收费汇总表 where 房屋代码='AB' and 小区代码='02'"));
    const QString kept = stored(u8("select quote(") + u8(column) + u8(") from 收费汇总表 where rowid=") + QString::number(row));
    const QString value = u8("X") + QChar(0) + u8("Y");
    writtenByAnotherTool(u8("update 收费汇总表 set ") + u8(column) + u8("='X'||char(0)||'Y' where rowid=") + QString::number(row));
    auto payments = open(u8("select * from 收费汇总表 where rowid=") + QString::number(row));
    const QString refusal = NoughtByteRefusal(u8("收费汇总表"), row, u8(column), value, u8("本次打印没有完成，没有写入任何数据。"));
    {
      ScriptedUi ui;
      const ReceiptOutcome out =
          PrintReceipt(payments.get(), {payments->Bookmark()}, db(), Dm1->db_local, {}, nullptr, QString(), u8("2005"));
      EXPECT_FALSE(out.printed);
      EXPECT_EQ(ui.messageTexts(), QStringList{refusal});
    }
    {
      ScriptedUi ui;
      PrintPrePrintedReceipt(payments.get(), {payments->Bookmark()}, db(), Dm1->db_local, nullptr, QString(), u8("收银员甲"),
                             nullptr, nullptr);
      EXPECT_EQ(ui.messageTexts(), QStringList{refusal});
    }
    EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 打印<>0")), 0);
    EXPECT_EQ(count(u8("select count(*) from 收据号码")), 0);
    exec(u8("update 收费汇总表 set ") + u8(column) + u8("=") + kept + u8(" where rowid=") + QString::number(row));
  }
}

// A value read from the file finds its own record, never the one of the text without the byte:
// the check that an estate's code is taken reads the stored estate and the stored code whole.
TEST_F(NoughtCodesTest, AStoredEstateOrCodeFindsItsOwnRecord) {
  const QString nulEstate = u8("0") + QChar(0) + u8("2");
  writtenByAnotherTool(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, "
                          "关联单位, 零头, 押金) values ('0'||char(0)||'2', '', 'A', 'A栋', '1单元', 'AB', '业主', 90, 80, '', 0, 0)"));
  const qint64 nulEstateRow = rowOf(u8("select rowid from 房屋资料 where instr(小区代码, x'00')>0"));
  const struct {
    QString estate, code;
    qint64 row;
  } cases[] = {{u8("01"), kNul, nulHouseRow},
               {nulEstate, u8("AB"), nulEstateRow},
               {u8("02"), u8(" ab "), rowOf(u8("select rowid from 房屋资料 where 小区代码='02'"))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownWithNoughtBytes(c.estate + u8("/") + c.code).toStdString());
    auto found = open(EstateKeySql(u8("房屋资料"), c.estate, u8("房屋代码"), c.code).join(u8(" ")));
    ASSERT_EQ(found->RecordCount(), 1);
    EXPECT_EQ(found->RowId(), c.row);
  }
  // The houses of a code chosen from a list of the codes as stored.
  const QVector<HouseOfCode> houses = HousesOfCode(db(), kNul);
  ASSERT_EQ(houses.size(), 1);
  EXPECT_EQ(houses.front().code, kNul);
}

// Work that binds a stored code: the password an operator's code kept with a nought byte logs in
// with is kept as a hash in that operator's row; a building meter apportioned over a house whose
// code holds one, and a picker choosing such a house, refuse naming the house's row.
TEST_F(NoughtCodesTest, WorkBindingAStoredCodeDoesItOrRefusesNamingTheRow) {
  writtenByAnotherTool(u8("insert into 权限表 (代码, 姓名, 操作口令) values ('AB', '甲', 'X'), ('A'||char(0)||'B', '乙', 'Y')"));
  EXPECT_TRUE(UpgradeStoredPassword(db(), kNul, u8("Y"), u8("Y")));
  EXPECT_TRUE(PasswordMatches(stored(u8("select 操作口令 from 权限表 where instr(代码, x'00')>0")), u8("Y")));
  EXPECT_EQ(stored(u8("select 操作口令 from 权限表 where 代码='AB'")), u8("X"));

  MeterApportionment a;
  a.gardenCode = u8("01");
  a.buildingCode = u8("A");
  a.item = u8("物业费");
  a.year = 2005;
  a.month = 4;
  a.common = 10;
  QString refused;
  try {
    ApportionBuildingMeter(db(), ElectricityMeter(), a);
  } catch (const EPaymentRefused& e) {
    refused = e.message();
  }
  EXPECT_EQ(refused, NoughtByteRefusal(u8("房屋资料"), nulHouseRow, u8("房屋代码"), kNul, u8("本次分摊没有完成，没有写入任何数据。")));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表 where 月份='4'")), 0);

  auto picked = open(u8("select * from 房屋资料 where rowid=") + QString::number(nulHouseRow));
  auto target = open(u8("select * from 房屋资料 where 小区代码='02'"));
  ScriptedUi ui;
  EXPECT_FALSE(CopyPickedFields(u8("房屋资料"), picked.get(), target.get(), {u8("小区代码"), u8("房屋代码")}));
  EXPECT_EQ(ui.messageTexts(), QStringList{NoughtByteRefusal(u8("房屋资料"), nulHouseRow, u8("房屋代码"), kNul, u8("没有选入，"))});
  EXPECT_EQ(target->State(), dsBrowse);
  EXPECT_EQ(target->FieldByName(u8("房屋代码"))->AsString(), u8("AB"));
}

// The operator's name is a value the file keeps (权限表's 姓名, read at log-in), and another tool
// may have left a nought byte in it. No statement stamps rows with the name without its byte (the
// name of another operator): the work is refused naming the operator's row, and nothing is
// written — a payment's deposit offset, a clean-up's carried deposit rows.
TEST_F(NoughtCodesTest, WorkStampingAnOperatorsNameHoldingANoughtByteIsRefusedNamingTheRow) {
  writtenByAnotherTool(u8("insert into 权限表 (代码, 姓名, 操作口令) values ('009', '收'||char(0)||'银', 'X')"));
  const qint64 operatorRow = rowOf(u8("select rowid from 权限表 where 代码='009'"));
  CurrentOperatorCode = u8("009");
  CurrentOperatorName = u8("收") + QChar(0) + u8("银");
  const QString refusal = NoughtByteRefusal(u8("权限表"), operatorRow, u8("姓名"), CurrentOperatorName, u8("没有写入任何数据。"));
  const QString deposits = u8("select count(*) || '/' || total(金额) from 押金明细表");
  const QString before = stored(deposits);
  const struct {
    const char* name;
    std::function<void()> work;
  } cases[] = {
      {"a payment's deposit offset",
       [&] {
         PaymentStamp stamp;
         stamp.method = u8(kDepositMethod);
         stamp.paidAt = EncodeDate(2005, 2, 2);
         const DepositHouseFields house{{u8("小区代码"), u8("01")}, {u8("房屋代码"), u8("AB")}};
         WithWriteTransaction(db(), [&] { InsertDepositOffset(db(), house, money("10"), stamp, u8("物业费按单缴费")); });
       }},
      {"a clean-up's carried deposit rows",
       [&] {
         TDateTime start = 0, end = 0;
         ASSERT_TRUE(ArrangePeriod(2005, 1, 2005, 1, start, end));
         RunStatementsInOneTransaction(ArrangeStatements(u8("02"), u8("AB"), start, end, {false, false, false, true}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString told;
    try {
      c.work();
    } catch (const Exception& e) {
      told = e.message();
    }
    EXPECT_EQ(told, refusal);
    EXPECT_EQ(stored(deposits), before);
  }
}

}  // namespace
