// Clean-up (数据整理) removes history, not money: after it every house's 押金 and 零头 are
// what the office still holds, its deposit ledger adds up to 押金 and never runs below zero,
// and the houses of another estate with the same code are untouched. The house list tells
// two estates' houses of one code apart.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <map>

#include "grid/DBGridEh.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "shell/dm.h"
#include "shell/maintenance.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {


class CleanUpBalancesTest : public estate_test::EstateRecordsTest {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    RightFlags.set(u("操作员设置"), true);
  }
  // In ten-thousandths, so that sums are compared exactly.
  int64_t units(const QString& sql) {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(sql);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields()[0]->AsMoney().units();
  }
  QString where(const QString& estate, const QString& house) {
    return u("(小区代码=") + SqlQuote::Text(estate) + u(")and(房屋代码=") + SqlQuote::Text(house) + u(")");
  }
  // The deposit ledger of a house, in date order (receipts first within a moment): the running
  // balance's lowest point and the final balance.
  std::pair<int64_t, int64_t> ledger(const QString& estate, const QString& house) {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(u("select 操作类型, 金额 from 押金明细表 where ") + where(estate, house) + u(" order by 日期, _rowid_"));
    q.Open();
    int64_t balance = 0, lowest = 0;
    for (q.First(); !q.Eof(); q.Next()) {
      const int64_t amount = q.FieldByName(u("金额"))->AsMoney().units();
      balance += q.FieldByName(u("操作类型"))->AsString() == u("收取") ? amount : -amount;
      lowest = std::min(lowest, balance);
    }
    return {lowest, balance};
  }
  // 数据整理 of house H1's deposit ledger (estate 0001) over January to June 2004.
  void cleanUpDepositsOfFirstHalf2004() {
    TDateTime start = 0, end = 0;
    ASSERT_TRUE(ArrangePeriod(2004, 1, 2004, 6, start, end));
    RunStatementsInOneTransaction(ArrangeStatements(u("0001"), u("H1"), start, end, {false, false, false, true}));
  }
  // The start's upgrade of the main database over rows another tool wrote: it must succeed;
  // `told` gets its notices, a line each.
  void upgradeAtStart(QString& told) {
    QStringList notices;
    ASSERT_EQ(TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true), QString());
    told = notices.join(u("\n"));
  }
  // Every row of a house in the four tables, as text.
  QString dump(const QString& estate, const QString& house) {
    QString out;
    for (const char* table : {"收费明细表", "收费汇总表", "业主投诉表", "押金明细表"})
      for (const QString& row : FieldsIn(db(), u("select * from ") + u(table) + u(" where ") + where(estate, house) +
                                                   u(" order by _rowid_")))
        out += row + u("|");
    return out + stored(u("select 押金||'/'||零头 from 房屋资料 where ") + where(estate, house));
  }

  // Two years of deposits and payments for H1 and H2 in estates 0001 and 0002: receipts of two
  // kinds, refunds and fee offsets that never exceed the balance, payments carrying 零头.
  void fill(QRandomGenerator& random) {
    for (const char* estate : {"0001", "0002"}) {
      for (const char* house : {"H1", "H2"}) {
        exec(u("insert into 房屋资料 (小区代码, 小区名称, 房屋代码, 楼宇名称, 押金, 零头) values ('%1', '%2', '%3', '一栋', 0, 0)")
                 .arg(u(estate), u(estate) == u("0001") ? u("澄川小区") : u("临江小区"), u(house)));
        int64_t balance = 0, carried = 0;
        for (int month = 1; month <= 24; ++month) {
          const QString day = QStringLiteral("%1-%2-%3 10:00:00").arg(2004 + (month - 1) / 12).arg((month - 1) % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(int(random.bounded(1, 29)), 2, 10, QLatin1Char('0'));
          for (int k = int(random.bounded(3)); k > 0; --k) {
            const int kind = int(random.bounded(4));
            const int64_t amount = kind == 0 || balance == 0 ? int64_t(random.bounded(1, 5000000)) : int64_t(random.bounded(qint64(balance))) + 1;
            const char* type = kind == 0 || balance == 0 ? "收取" : (kind == 1 ? "退还" : "冲抵费用");
            balance += u(type) == u("收取") ? amount : -amount;
            Dm1->ADO_system->Execute(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额, 押金类别) values (?, ?, ?, '张三', ?, ?, ?)"),
                                     {Variant(day), Variant(u(estate)), Variant(u(house)), Variant(u(type)),
                                      Variant(Money::fromUnits(amount)), Variant(random.bounded(2) ? u("装修押金") : u("水电押金"))});
          }
          const int64_t next = int64_t(random.bounded(10000));
          Dm1->ADO_system->Execute(u("insert into 收费汇总表 (小区代码, 房屋代码, 缴费时间, 上次零头, 零头, 实收金额) values (?, ?, ?, ?, ?, 100)"),
                                   {Variant(u(estate)), Variant(u(house)), Variant(day), Variant(Money::fromUnits(carried)),
                                    Variant(Money::fromUnits(next))});
          carried = next;
        }
        Dm1->ADO_system->Execute(u("update 房屋资料 set 押金=?, 零头=? where ") + where(u(estate), u(house)),
                                 {Variant(Money::fromUnits(balance)), Variant(Money::fromUnits(carried))});
      }
    }
  }
};

TEST_F(CleanUpBalancesTest, BalancesStayWhatTheOfficeHoldsForAnyPeriod) {
  QRandomGenerator random(274);
  fill(random);
  const QStringList houses{u("H1"), u("H2")};
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    // A random period of months and one of the four houses; the others are the control.
    const int from = int(random.bounded(1, 25)), to = from + int(random.bounded(0, 25 - from));
    const QString estate = random.bounded(2) ? u("0001") : u("0002"), house = houses[int(random.bounded(2))];
    std::map<QString, QString> others;
    for (const char* e : {"0001", "0002"})
      for (const QString& h : houses)
        if (u(e) != estate || h != house) others[u(e) + h] = dump(u(e), h);
    const QString held = stored(u("select 押金||'/'||零头 from 房屋资料 where ") + where(estate, house));
    std::map<QString, int64_t> perType;
    for (const char* type : {"收取", "退还", "冲抵费用"})
      perType[u(type)] = units(u("select sum(金额) from 押金明细表 where 操作类型='%1' and ").arg(u(type)) + where(estate, house));

    TDateTime start = 0, end = 0;
    ASSERT_TRUE(ArrangePeriod(2004 + (from - 1) / 12, (from - 1) % 12 + 1, 2004 + (to - 1) / 12, (to - 1) % 12 + 1, start, end));
    RunStatementsInOneTransaction(ArrangeStatements(estate, house, start, end, {true, true, true, true}));

    // What the office holds is unchanged, and the ledger still explains it.
    EXPECT_EQ(stored(u("select 押金||'/'||零头 from 房屋资料 where ") + where(estate, house)), held);
    const auto [lowest, balance] = ledger(estate, house);
    EXPECT_GE(lowest, 0);
    EXPECT_EQ(balance, units(u("select 押金 from 房屋资料 where ") + where(estate, house)));
    for (const auto& [type, total] : perType)
      EXPECT_EQ(units(u("select sum(金额) from 押金明细表 where 操作类型='%1' and ").arg(type) + where(estate, house)), total) << type.toStdString();
    // Only the carried rows are left in the period, one per movement type and kind.
    const QString inPeriod = u("(日期 between ") + SqlQuote::Date(start) + u(" and ") + SqlQuote::Date(end) + u(")and");
    EXPECT_EQ(count(u("select count(*) from 押金明细表 where ") + inPeriod + where(estate, house) + u("and(备注 is not '数据整理结转')")), 0);
    EXPECT_EQ(count(u("select count(*) from 押金明细表 where ") + inPeriod + where(estate, house) + u("and(日期<>") + SqlQuote::Date(end) + u(")")), 0);
    EXPECT_EQ(count(u("select count(*) from (select 1 from 押金明细表 where ") + inPeriod + where(estate, house) +
                    u("group by 操作类型, 押金类别 having count(*) > 1)")), 0);
    EXPECT_EQ(count(u("select count(*) from 收费汇总表 where (缴费时间 between ") + SqlQuote::Date(start) + u(" and ") +
                    SqlQuote::Date(end) + u(")and") + where(estate, house)), 0);
    // The other houses, the other estate's house of the same code among them, are untouched.
    for (const auto& [key, rows] : others) EXPECT_EQ(dump(key.left(4), key.mid(4)), rows) << key.toStdString();
  }
}

// A payment removed with its period took a bill of a later month, which stays: the bill (and
// the payment's deposit offset row) keep no link to the removed payment, so a later payment
// given its row number owns neither. The other estate's house of the same code keeps its link.
TEST_F(CleanUpBalancesTest, BillsKeepNoLinkToRemovedPayments) {
  for (const char* estate : {"0002", "0001"}) {
    exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('%1', 'H1', 0, 0)").arg(u(estate)));
    exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 缴费方式, 缴费时间, 实收金额) values "
           "('%1', 'H1', '物业费', '2005年1月;', '现金', '2004-12-20 10:00:00', 100)").arg(u(estate)));
    exec(u("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期, 收费金额, 缴费状态, 缴费时间, 缴费编号) "
           "values ('%1', 'H1', '物业费', '2005', '1', '2005-01-01 00:00:00', 100, '现金', '2004-12-20 10:00:00', "
           "(select max(rowid) from 收费汇总表))").arg(u(estate)));
    // A deposit offset row of the payment, in a month the clean-up leaves.
    exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 缴费编号) values ('2005-01-05 00:00:00', '%1', "
           "'H1', '冲抵费用', 100, (select max(rowid) from 收费汇总表))").arg(u(estate)));
  }
  const QString removed = stored(u("select 缴费编号 from 收费明细表 where 小区代码='0001'"));
  const QString kept = stored(u("select 缴费编号 from 收费明细表 where 小区代码='0002'"));
  TDateTime start = 0, end = 0;
  ASSERT_TRUE(ArrangePeriod(2004, 12, 2004, 12, start, end));
  RunStatementsInOneTransaction(ArrangeStatements(u("0001"), u("H1"), start, end, {true, true, false, false}));
  exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 缴费方式, 缴费时间, 实收金额) values "
         "('0001', 'H1', '水费', '2005年2月;', '现金', '2005-02-20 10:00:00', 30)"));
  ASSERT_EQ(stored(u("select max(rowid) from 收费汇总表")), removed);  // the row number is given again
  EXPECT_EQ(count(u("select count(*) from 收费明细表 where 缴费编号=") + removed), 0);
  EXPECT_EQ(count(u("select count(*) from 押金明细表 where 缴费编号=") + removed), 0);
  EXPECT_EQ(stored(u("select 缴费编号 from 收费明细表 where 小区代码='0002'")), kept);
  EXPECT_EQ(stored(u("select 缴费编号 from 押金明细表 where 小区代码='0002'")), kept);
  EXPECT_EQ(stored(u("select 缴费状态 from 收费明细表 where 小区代码='0001'")), u("现金"));
}

// A deposit row written with an empty date (day zero, 1899-12-30, as older releases wrote it)
// lies before every period: a clean-up leaves it as it is, and moves nothing else of the house
// into the period.
TEST_F(CleanUpBalancesTest, ARowOfDayZeroStaysOutsideTheCleanedPeriod) {
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('0001', 'H1', 80, 0)"));
  exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 押金类别) values "
         "('1899-12-30 00:00:00', '0001', 'H1', '收取', 30, '装修押金'), "
         "('2004-03-05 10:00:00', '0001', 'H1', '收取', 50, '装修押金'), "
         "('2004-08-05 10:00:00', '0001', 'H1', '退还', 20, '装修押金')"));
  ASSERT_NO_FATAL_FAILURE(cleanUpDepositsOfFirstHalf2004());
  EXPECT_EQ(FieldsIn(db(), u("select 日期||'', 操作类型, cast(金额 as integer), ifnull(备注, '') from 押金明细表 order by 日期, rowid"))
                .join(u("\n"))
                .toStdString(),
            u("1899-12-30 00:00:00|收取|30|\n2004-06-30 23:59:59|收取|50|数据整理结转\n2004-08-05 10:00:00|退还|20|").toStdString());
}

// A ledger row the start left as stored is counted by no balance: the clean-up leaves it as it is
// (neither sums it into the period's rows nor removes it), sums the rows beside it as ever, and
// the balance stays what the house holds.
TEST_F(CleanUpBalancesTest, ARowLeftAsStoredStaysOutOfTheSumsAndTheBalanceStays) {
  const struct {
    const char* what;
    int deposit;          // the house's 押金, the ledger's balance
    const char* columns;  // of the rows below
    const char* rows;     // written by another tool, past the file's checks
    const char* told;     // why the start says it left rows as stored; null: it says nothing of them
    QStringList after;    // the ledger after the clean-up, in date order (a nought byte shown as "~")
  } cases[] = {
      // A date no dataset reads; a row another tool dated in its own form (no seconds, a T, a day
      // number) is brought into the stored form by the start and summed as the balance counts it.
      {"a date", 81, "日期, 操作类型, 金额, 押金类别",
       "('2004-03-05 10:00:00', '收取', 50, '装修押金'), ('2004-03-05 junk', '收取', 30, '装修押金'), "
       "('2004-03-05T09:00:00', '收取', 9, '装修押金'), ('2004-3-6 9:00', '收取', 7, '装修押金'), "
       "(38054.5, '收取', 15, '装修押金')",  // 2004-03-08 12:00
       nullptr,
       {u("2004-03-05 junk||装修押金|收取|30"), u("2004-06-30 23:59:59||装修押金|收取|81")}},
      // An amount that is a text the start cannot read, or a number beyond the money type on
      // either side.
      {"an amount", 70, "日期, 操作类型, 金额, 押金类别",
       "('2004-03-05 10:00:00', '收取', 50, '装修押金'), ('2004-03-06 10:00:00', '收取', '一百元', '装修押金'), "
       "('2004-03-07 10:00:00', '收取', 1000000000000, '装修押金'), ('2004-03-08 10:00:00', '退还', -100000000000, '装修押金'), "
       "('2004-03-09 10:00:00', '收取', 99999999999.99997, '装修押金'), ('2004-04-01 10:00:00', '收取', 30, '装修押金'), "
       "('2004-05-01 10:00:00', '退还', 10, '装修押金')",
       "（不能读作金额）",
       {u("2004-03-06 10:00:00||装修押金|收取|一百元"), u("2004-03-07 10:00:00||装修押金|收取|1000000000000"),
        u("2004-03-08 10:00:00||装修押金|退还|-100000000000"), u("2004-03-09 10:00:00||装修押金|收取|99999999999.99997"),
        u("2004-06-30 23:59:59||装修押金|收取|80"), u("2004-06-30 23:59:59||装修押金|退还|10")}},
      // A 押金类别代码 holding a nought byte, which the file's checks would refuse if written again.
      // Two kinds whose names differ after a nought byte are two kinds, each summed on its own.
      {"a code", 130, "日期, 操作类型, 金额, 押金类别代码, 押金类别",
       "('2004-03-05 10:00:00', '收取', 50, 'K1', '装修押金'), ('2004-03-06 10:00:00', '收取', 20, 'K'||char(0)||'a', '装修押金'), "
       "('2004-03-07 10:00:00', '收取', 30, 'K2', 'X'||char(0)||'甲'), ('2004-03-08 10:00:00', '收取', 40, 'K2', 'X'||char(0)||'乙'), "
       "('2004-04-01 10:00:00', '退还', 10, 'K1', '装修押金')",
       "（不能读作代码（含有零字节））",
       {u("2004-03-06 10:00:00|K~a|装修押金|收取|20"), u("2004-06-30 23:59:59|K1|装修押金|收取|50"),
        u("2004-06-30 23:59:59|K2|X~乙|收取|40"), u("2004-06-30 23:59:59|K2|X~甲|收取|30"),
        u("2004-06-30 23:59:59|K1|装修押金|退还|10")}},
  };
  // The balance as the ledger's readers count it: the amounts as the one reader of amounts reads
  // them, the rows dated within the balance's range.
  const QString balance = u("select sum(case 操作类型 when '收取' then %1 else -%1 end) from 押金明细表 where 小区代码='0001' and 房屋代码='H1' "
                            "and (case when isdate(日期) then cdate(日期) end between '2000-01-01 00:00:00' and '2050-01-01 23:59:59')")
                              .arg(StoredAmountTerm(u("金额")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u("delete from 押金明细表"));
    exec(u("delete from 房屋资料"));
    exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('0001', 'H1', %1, 0)").arg(c.deposit));
    WriteAsAnotherTool(db(), u("insert into 押金明细表 (小区代码, 房屋代码, %1) select '0001', 'H1', * from (values %2)").arg(u(c.columns), u(c.rows)));
    QString told;
    ASSERT_NO_FATAL_FAILURE(upgradeAtStart(told));
    if (c.told) ASSERT_TRUE(told.contains(u(c.told))) << told.toStdString();
    ASSERT_EQ(units(balance), c.deposit * 10000);
    EXPECT_NO_THROW(cleanUpDepositsOfFirstHalf2004());
    EXPECT_EQ(units(balance), c.deposit * 10000);
    // A real amount to five places: one left as stored shows it was not rounded to the money type.
    EXPECT_EQ(FieldsIn(db(), u("select 日期||'', ifnull(押金类别代码, ''), 押金类别, 操作类型, "
                               "case typeof(金额) when 'real' then printf('%.5f', 金额) else 金额||'' end from 押金明细表 order by 日期, rowid"))
                  .replaceInStrings(QString(QChar(0)), u("~")),
              c.after);
  }
}

// A row another tool left out of the file's forms is judged by what the clean-up writes of it:
// a summed row gives only its codes and names to the sum (its 操作日期 is not written again), so
// it is summed; a payment's linked offset is written again whole, so one whose 金额 the checks
// would refuse stays as it is, and the clean-up is not refused.
TEST_F(CleanUpBalancesTest, ARowIsJudgedByTheValuesTheCleanUpWritesOfIt) {
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('0001', 'H1', 70, 0)"));
  exec(u("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费金额, 实收金额, 缴费方式, 缴费时间) values "
         "('0001', 'H1', '物业费', 10, 10, '冲抵押金', '2004-03-07 10:00:00')"));
  const QString payment = stored(u("select max(rowid) from 收费汇总表"));
  WriteAsAnotherTool(db(), u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 操作日期, 缴费编号) values "
                             "('2004-03-05 10:00:00', '0001', 'H1', '收取', 50, '2004/03/05', null), "
                             "('2004-03-06 10:00:00', '0001', 'H1', '收取', 30, '2004-03-06 10:00:00', null), "
                             "('2004-03-07 10:00:00', '0001', 'H1', '冲抵费用', 10.00004, '2004-03-07 10:00:00', ") +
                             payment + u(")"));
  const QString balance = u("select sum(case 操作类型 when '收取' then 金额 else -金额 end) from 押金明细表 where 小区代码='0001' and 房屋代码='H1'");
  EXPECT_NO_THROW(cleanUpDepositsOfFirstHalf2004());
  EXPECT_EQ(FieldsIn(db(), u("select 日期||'', 操作类型, quote(金额), ifnull(缴费编号, '') from 押金明细表 order by 日期, rowid")),
            (QStringList{u("2004-03-07 10:00:00|冲抵费用|10.00004|") + payment, u("2004-06-30 23:59:59|收取|80|")}));
  EXPECT_EQ(count(u("select count(*) from 押金明细表 where 操作日期='2004/03/05'")), 0);
  EXPECT_EQ(units(balance), 700000);
}

// The deposit balance counts the movements dated 2000-01-01 0:0:0 to 2050-01-01 23:59:59, and a
// clean-up dates its summed rows at the period's last moment: a period reaching past the range
// would put the summed rows where the balance no longer sees them (2051-12-31: 380 becomes 0
// while 押金 reads 380), one starting before it would sum rows it never counted into one it
// does (a 1999 receipt of 30: 380 becomes 410). Such a period is refused with its reason and
// changes nothing; a period inside keeps the balance and the balance at its end.
TEST_F(CleanUpBalancesTest, APeriodTheDepositBalanceCannotKeepIsRefused) {
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 押金, 零头) values ('0001', 'H1', 380, 0)"));
  exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 押金类别) values "
         "('1999-06-01 10:00:00', '0001', 'H1', '收取', 30, '装修押金'), "
         "('2008-03-05 10:00:00', '0001', 'H1', '收取', 400, '装修押金'), "
         "('2008-05-05 10:00:00', '0001', 'H1', '退还', 20, '装修押金')"));
  // The balance as the deposit ledger counts it, up to `upTo`.
  auto balance = [this](const char* upTo) {
    return units(u("select sum(case 操作类型 when '收取' then 金额 else -金额 end) from 押金明细表 where "
                   "(日期 between '2000-01-01 00:00:00' and '2050-01-01 23:59:59')and(日期<='") + u(upTo) + u("')"));
  };
  const auto refusal = [](const char* from, const char* to) {
    return u("押金明细表只能整理押金余额计算范围（2000-01-01 至 2050-01-01）内的整月，即 2000年01月 至 2049年12月；整理 ") +
           u(from) + u(" 至 ") + u(to) + u(" 会改变押金余额，不能整理，请重新选择日期！");
  };
  const struct {
    int fromYear, fromMonth, toYear, toMonth;
    QString refused;  // empty: the clean-up runs
  } cases[] = {
      {2008, 1, 2051, 12, refusal("2008年01月", "2051年12月")},
      {1999, 1, 2008, 12, refusal("1999年01月", "2008年12月")},
      {2049, 12, 2050, 1, refusal("2049年12月", "2050年01月")},
      {1999, 12, 1999, 12, refusal("1999年12月", "1999年12月")},
      {2008, 1, 2008, 4, QString()},
      {2000, 1, 2049, 12, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1-%2 %3-%4").arg(c.fromYear).arg(c.fromMonth).arg(c.toYear).arg(c.toMonth).toStdString());
    const QString before = dump(u("0001"), u("H1"));
    const int64_t total = balance("9999-12-31 23:59:59");
    TDateTime start = 0, end = 0;
    ASSERT_TRUE(ArrangePeriod(c.fromYear, c.fromMonth, c.toYear, c.toMonth, start, end));
    const QByteArray endText = ToIsoText(end).toUtf8();
    const int64_t atEnd = balance(endText.constData());
    QString thrown;
    try {
      RunStatementsInOneTransaction(ArrangeStatements(u("0001"), u("H1"), start, end, {false, false, false, true}));
    } catch (const Exception& e) {
      thrown = e.message();
    }
    EXPECT_EQ(thrown.toStdString(), c.refused.toStdString());
    if (!c.refused.isEmpty()) EXPECT_EQ(dump(u("0001"), u("H1")).toStdString(), before.toStdString());
    EXPECT_EQ(balance("9999-12-31 23:59:59"), total);
    EXPECT_EQ(balance(endText.constData()), atEnd);
    EXPECT_EQ(units(u("select 押金 from 房屋资料 where ") + where(u("0001"), u("H1"))), total);
  }
  EXPECT_EQ(count(u("select count(*) from 押金明细表 where 日期='1999-06-01 10:00:00'")), 1);
}

// 数据整理 from the window: 押金明细表 ticked over 2008-01 … 2051-12 is refused before anything is
// asked or written, naming the months the deposit ledger can be tidied in.
TEST_F(CleanUpBalancesTest, TheWindowRefusesADepositPeriodOutsideTheBalance) {
  exec(u("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称, 押金, 零头) values ('0001', 'H1', '一栋', '张三', 380, 0)"));
  exec(u("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values "
         "('2008-03-05 10:00:00', '0001', 'H1', '收取', 400), ('2008-05-05 10:00:00', '0001', 'H1', '退还', 20)"));
  const QString before = dump(u("0001"), u("H1"));
  ScriptedUi ui;
  TForm_arrange w;
  w.show();
  w.DateTimePicker1->setDate(QDate(2008, 1, 1));
  w.DateTimePicker2->setDate(QDate(2051, 12, 1));
  w.CheckBox[3]->setChecked(true);
  w.Edit1->setText(u("H1"));
  w.SpeedButton1->click();
  ASSERT_EQ(w.q_house->RecordCount(), 1);
  w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  w.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text.toStdString(),
            u("押金明细表只能整理押金余额计算范围（2000-01-01 至 2050-01-01）内的整月，即 2000年01月 至 2049年12月；整理 "
              "2008年01月 至 2051年12月 会改变押金余额，不能整理，请重新选择日期！")
                .toStdString());
  EXPECT_EQ(dump(u("0001"), u("H1")).toStdString(), before.toStdString());
  // The same months without the deposit ledger clean the other tables as before.
  w.CheckBox[3]->setChecked(false);
  w.CheckBox[2]->setChecked(true);
  ui.answerMessage(mrYes);
  w.BitBtn1->click();
  EXPECT_EQ(ui.lastMessage().text.toStdString(), u("整理完毕！").toStdString());
  EXPECT_EQ(dump(u("0001"), u("H1")).toStdString(), before.toStdString());
}

TEST_F(CleanUpBalancesTest, TheHouseListShowsTheEstate) {
  QRandomGenerator random(9);
  fill(random);
  ScriptedUi ui;
  TForm_arrange w;
  w.show();
  w.Edit1->setText(u("H1"));
  w.SpeedButton1->click();
  ASSERT_EQ(w.q_house->RecordCount(), 2);
  TColumnEh* estate = nullptr;
  for (int i = 0; i < w.DBGridEh1->Columns()->Count(); ++i)
    if (w.DBGridEh1->Columns()->Items(i)->FieldName() == u("小区名称")) estate = w.DBGridEh1->Columns()->Items(i);
  ASSERT_NE(estate, nullptr);
  EXPECT_EQ(estate->Title()->Caption(), u("小区"));
  EXPECT_TRUE(estate->Visible());
  QStringList shown;
  for (w.q_house->First(); !w.q_house->Eof(); w.q_house->Next())
    shown << w.q_house->FieldByName(u("小区名称"))->DisplayText() + u(" ") + w.q_house->FieldByName(u("房屋代码"))->DisplayText();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{u("临江小区 H1"), u("澄川小区 H1")}));
}

}  // namespace
