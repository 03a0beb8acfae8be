// A main database of the release before bill rows were linked to their payments: the upgrade
// adds the link and fills it where exactly one payment row matches a paid bill row, and the
// reversal of a payment it could not link still finds that payment's rows.
#include <gtest/gtest.h>

#include <QFile>

#include "billing/jiaofeiguanli.h"
#include "shell/maintenance.h"
#include "platform/data/upgrade.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/upgrade_steps.h"

namespace {

class PaymentLinkUpgradeTest : public BillingTest {
 protected:
  // A payment of several months names no year and month (null, as the windows leave them).
  static QString orNull(const char* text) { return *text ? SqlQuote::Text(u8(text)) : u8("null"); }
  // A payment row and the bill rows it stamped, as the older release wrote them.
  void payment(const char* estate, const char* item, const char* months, const char* year, const char* month,
               const char* paidAt) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 业主名称, 收费项目, 收费年月, 年度, 月份, 收费金额, 实收金额, "
            "缴费方式, 缴费时间, 缴费人, 收款人) values (") +
         SqlQuote::Text(u8(estate)) + u8(", 'H1', '业主', ") + SqlQuote::Text(u8(item)) + u8(", ") +
         SqlQuote::Text(u8(months)) + u8(", ") + orNull(year) + u8(", ") + orNull(month) +
         u8(", ccur(1), ccur(1), '现金', '") + u8(paidAt) + u8("', '业主', '甲')"));
  }
  void bill(const char* estate, const char* item, const char* month, const char* paidAt) {
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 业主名称, 收费名称, 年度, 月份, 收费金额, 缴费状态, 缴费时间, "
            "缴费人, 收款人) values (") +
         SqlQuote::Text(u8(estate)) + u8(", 'H1', '业主', ") + SqlQuote::Text(u8(item)) + u8(", '2005', ") +
         SqlQuote::Text(u8(month)) + u8(", ccur(1), ") +
         (*paidAt ? u8("'现金', '") + u8(paidAt) + u8("', '业主', '甲')") : u8("'未缴费', null, null, null)")));
  }
  // Takes the link away again, as the older release's file has no such column, and brings
  // the file back to the version given.
  void makeOlder(int version) {
    exec(u8("drop index 收费明细表_缴费编号"));
    exec(u8("alter table 收费明细表 drop column 缴费编号"));
    exec(u8("PRAGMA user_version=") + QString::number(version));
    db()->Close();
  }
  QString links() {
    return stored(u8("select group_concat(小区代码 || '/' || 收费名称 || '/' || 月份 || '=' || "
                     "ifnull((select 收费项目 || ifnull(月份, '') from 收费汇总表 p where p.rowid=b.缴费编号), '-'), ', ') "
                     "from (select * from 收费明细表 order by 小区代码, 收费名称, 月份) b"));
  }
};

TEST_F(PaymentLinkUpgradeTest, OlderFileGetsTheLinkWhereOnePaymentMatches) {
  const char* t1 = "2005-04-01 09:00:00";
  const char* t2 = "2005-04-01 10:00:00";
  // Two estates keep the house code H1; one cashier took all of it at the same times.
  payment("0001", "物业费", "2005年1月;2005年2月;", "", "", t1);
  payment("0002", "物业费", "2005年1月;", "", "", t1);
  payment("0001", "按单缴费", "按单缴费", "2005", "3", t2);  // the single-month window's whole month
  payment("0001", "水费", "", "2005", "3", t2);              // and its one item of the same month
  bill("0001", "物业费", "1", t1);
  bill("0001", "物业费", "2", t1);
  bill("0001", "物业费", "4", t1);  // stamped like the first payment, but not one of its months
  bill("0002", "物业费", "1", t1);
  bill("0001", "物业费", "3", t2);
  bill("0001", "水费", "3", t2);  // either of the two payments of March could have taken it
  bill("0001", "水费", "4", "");
  makeOlder(VersionBefore(MainStep::paymentLink));
  const QString file = TDm1::ProgramDatabaseFiles().first();
  const SchemaUpgrade upgrade = UpgradeDatabaseFile(file);
  EXPECT_TRUE(upgrade.notices.isEmpty()) << upgrade.notices.join(u8("\n")).toStdString();
  EXPECT_EQ(upgrade.toVersion, CurrentSchemaVersion(u8("kelo")));
  db()->Open();
  EXPECT_EQ(links(), u8("0001/水费/3=-, 0001/水费/4=-, 0001/物业费/1=物业费, 0001/物业费/2=物业费, 0001/物业费/3=按单缴费3, "
                        "0001/物业费/4=-, 0002/物业费/1=物业费"));
  // The second estate's payment took its own row, not the first estate's.
  EXPECT_EQ(stored(u8("select p.小区代码 from 收费明细表 b join 收费汇总表 p on p.rowid=b.缴费编号 where b.小区代码='0002'")),
            u8("0002"));

  // Reversing the 水费 payment, whose row stayed unlinked, releases that row as before, and
  // nothing of the whole month's payment.
  TADOQuery journal;
  journal.SetConnection(db());
  journal.SQL.Add(u8("select * from 收费汇总表 where 收费项目='水费'"));
  journal.Open();
  ReverseJournalPayment(db(), &journal);
  EXPECT_EQ(stored(u8("select group_concat(收费名称 || 月份 || 缴费状态, ',') from (select * from 收费明细表 "
                      "where 小区代码='0001' and 月份='3' order by 收费名称)")),
            u8("水费3未缴费,物业费3现金"));
}

// Doubled bill rows hold back the unique bill key, but not the link the program needs.
TEST_F(PaymentLinkUpgradeTest, DoubledBillRowsDoNotHoldBackTheLink) {
  exec(u8("drop index 收费明细表_房屋_月份"));
  bill("0001", "物业费", "1", "");
  bill("0001", "物业费", "1", "");
  makeOlder(3);
  const QString file = TDm1::ProgramDatabaseFiles().first();
  const SchemaUpgrade upgrade = UpgradeDatabaseFile(file);
  EXPECT_FALSE(upgrade.notices.isEmpty());
  EXPECT_EQ(upgrade.toVersion, 3);
  db()->Open();
  EXPECT_EQ(stored(u8("select count(*) from pragma_table_info('收费明细表') where name='缴费编号'")), u8("1"));
  EXPECT_EQ(stored(u8("select count(*) from sqlite_master where name='收费明细表_缴费编号'")), u8("1"));
  EXPECT_EQ(count(u8("select count(*) from 收费明细表")), 2);
}

// A main database of the release before deposit offset rows were linked to their payments:
// the upgrade adds the link where exactly one payment from the deposit matches an offset row
// (house and estate, the payment's time as its date, the amount received, item and months as
// its remark), the restore accepts such a file, and reversing a payment takes back its own
// offset row whatever the amounts of the others.
TEST_F(PaymentLinkUpgradeTest, OlderFileGetsTheDepositOffsetLinkWhereOnePaymentMatches) {
  auto pay = [this](const char* estate, const char* months, const char* amount, const char* at) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 收费金额, 实收金额, 缴费方式, 缴费时间) values (") +
         SqlQuote::Text(u8(estate)) + u8(", 'H1', '物业费', ") + SqlQuote::Text(u8(months)) + u8(", ccur(") + u8(amount) +
         u8("), ccur(") + u8(amount) + u8("), '冲抵押金', '") + u8(at) + u8("')"));
  };
  auto offset = [this](const char* estate, const char* months, const char* amount, const char* at) {
    exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 备注) values ('") + u8(at) + u8("', ") +
         SqlQuote::Text(u8(estate)) + u8(", 'H1', '冲抵费用', ccur(") + u8(amount) + u8("), ") +
         SqlQuote::Text(u8("物业费") + u8(months)) + u8(")"));
  };
  const char* t1 = "2005-04-01 09:00:00";
  const char* t2 = "2005-04-02 09:00:00";
  pay("0001", "2005年1月;", "100", t1);
  pay("0002", "2005年1月;", "100", t1);  // the other estate's H1, same month, amount and time
  pay("0001", "2005年2月;", "100", t2);
  pay("0001", "2005年3月;", "100", t2);
  offset("0001", "2005年1月;", "100", t1);
  offset("0002", "2005年1月;", "100", t1);
  offset("0001", "2005年2月;", "100", t2);
  offset("0001", "2005年2月;", "100", t2);  // two rows could be the February payment's
  offset("0001", "2005年3月;", "90", t2);   // changed by hand since: matches no payment
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values ('2005-01-01 00:00:00', '0001', 'H1', "
          "'收取', ccur(1000))"));
  exec(u8("drop index 押金明细表_缴费编号"));
  exec(u8("alter table 押金明细表 drop column 缴费编号"));
  exec(u8("PRAGMA user_version=") + QString::number(VersionBefore(MainStep::depositOffsetLink)));
  db()->Close();
  const QString file = TDm1::ProgramDatabaseFiles().first();
  const QString copy = work_->file(u8("older.db"));
  ASSERT_TRUE(QFile::copy(file, copy));
  EXPECT_EQ(RestoreSourceProblem(copy), QString());
  const SchemaUpgrade upgrade = UpgradeDatabaseFile(file);
  EXPECT_TRUE(upgrade.notices.isEmpty()) << upgrade.notices.join(u8("\n")).toStdString();
  EXPECT_EQ(upgrade.toVersion, CurrentSchemaVersion(u8("kelo")));
  db()->Open();
  EXPECT_EQ(stored(u8("select group_concat(小区代码 || '/' || 备注 || '/' || 金额 || '=' || ifnull((select p.小区代码 || p.收费年月 "
                      "from 收费汇总表 p where p.rowid=y.缴费编号), '-'), ', ') from (select * from 押金明细表 where "
                      "操作类型='冲抵费用' order by rowid) y")),
            u8("0001/物业费2005年1月;/100=00012005年1月;, 0002/物业费2005年1月;/100=00022005年1月;, 0001/物业费2005年2月;/100=-, "
               "0001/物业费2005年2月;/100=-, 0001/物业费2005年3月;/90=-"));
  EXPECT_EQ(stored(u8("select count(*) from sqlite_master where name='押金明细表_缴费编号'")), u8("1"));
  // The first estate's January payment reversed: its own row goes, the other estate's stays.
  TADOQuery journal;
  journal.SetConnection(db());
  journal.SQL.Add(u8("select * from 收费汇总表 where 小区代码='0001' and 收费年月='2005年1月;'"));
  journal.Open();
  ReverseJournalPayment(db(), &journal);
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 操作类型='冲抵费用' and 小区代码='0001' and 备注='物业费2005年1月;'")), 0);
  EXPECT_EQ(count(u8("select count(*) from 押金明细表 where 操作类型='冲抵费用' and 小区代码='0002'")), 1);
}

// The older release's journal kept by another tool: a payment's method with blanks around it, its
// estate in the other letter case than its bills' and its offset row's. The reversal reads such a
// payment as the one that took those bills and wrote that offset (the method without its blanks,
// the estate by the letter rule), so the upgrade links them to it.
TEST_F(PaymentLinkUpgradeTest, APaymentKeptWithBlanksOrInTheOtherLetterCaseGetsItsLinks) {
  // A file of that release held no checks of the forms.
  for (const char* table : {"收费汇总表", "收费明细表", "押金明细表"})
    for (const char* kind : {"增", "改"}) exec(u8("drop trigger %1_形式_%2").arg(u8(table), u8(kind)));
  const char* t1 = "2005-04-01 09:00:00";
  const char* t2 = "2005-04-02 09:00:00";
  auto pay = [this](const char* estate, const char* method, const char* months, const char* at) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 业主名称, 收费项目, 收费年月, 收费金额, 实收金额, 缴费方式, 缴费时间, 缴费人, "
            "收款人) values (") + SqlQuote::Text(u8(estate)) + u8(", 'H1', '业主', '物业费', ") + SqlQuote::Text(u8(months)) +
         u8(", ccur(100), ccur(100), ") + SqlQuote::Text(u8(method)) + u8(", '") + u8(at) + u8("', '业主', '甲')"));
  };
  auto paidBill = [this](const char* estate, const char* month, const char* method, const char* at) {
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 业主名称, 收费名称, 年度, 月份, 收费金额, 缴费状态, 缴费时间, 缴费人, 收款人) "
            "values (") + SqlQuote::Text(u8(estate)) + u8(", 'H1', '业主', '物业费', '2005', ") + SqlQuote::Text(u8(month)) +
         u8(", ccur(100), ") + SqlQuote::Text(u8(method)) + u8(", '") + u8(at) + u8("', '业主', '甲')"));
  };
  pay("0001", "现金 ", "2005年1月;", t1);
  paidBill("0001", "1", "现金", t1);
  pay("ea", "　冲抵押金", "2005年2月;", t2);
  paidBill("EA", "2", "冲抵押金", t2);
  pay("Eb", "现金", "2005年3月;", t2);
  paidBill("eB", "3", "现金", t2);
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 备注) values ('") + u8(t2) +
       u8("', 'EA', 'H1', '冲抵费用', ccur(100), '物业费2005年2月;')"));
  exec(u8("drop index 押金明细表_缴费编号"));
  exec(u8("alter table 押金明细表 drop column 缴费编号"));
  makeOlder(VersionBefore(MainStep::paymentLink));
  const SchemaUpgrade upgrade = UpgradeDatabaseFile(TDm1::ProgramDatabaseFiles().first());
  // The two methods kept with blanks are brought into their form, and the administrator told so.
  EXPECT_TRUE(upgrade.notices.join(u8("\n")).contains(u8("表 收费汇总表  字段 缴费方式：2 处"))) << upgrade.notices.join(u8("\n")).toStdString();
  db()->Open();
  EXPECT_EQ(stored(u8("select group_concat(月份 || '=' || ifnull((select p.收费年月 from 收费汇总表 p where p.rowid=b.缴费编号), '-'), "
                      "', ') from (select * from 收费明细表 order by 月份) b")),
            u8("1=2005年1月;, 2=2005年2月;, 3=2005年3月;"));
  EXPECT_EQ(stored(u8("select ifnull((select p.收费年月 from 收费汇总表 p where p.rowid=y.缴费编号), '-') from 押金明细表 y")),
            u8("2005年2月;"));
}

// A method or a bill's state another hand kept with blanks around it, or in other letters, is the
// method the program reads: the upgrade links such bills and deposit offsets to their payments as
// it links those written without blanks, and leaves the methods and states trimmed.
TEST_F(PaymentLinkUpgradeTest, AMethodOrStateKeptWithBlanksLinksAsTheProgramReadsIt) {
  // A file of that release held no checks of the forms.
  for (const char* table : {"收费汇总表", "收费明细表", "押金明细表"})
    for (const char* kind : {"增", "改"}) exec(u8("drop trigger %1_形式_%2").arg(u8(table), u8(kind)));
  const char* at = "2005-04-01 09:00:00";
  const struct {
    const char* house;
    const char* method;  // 收费汇总表.缴费方式, as SQL
    const char* state;   // the bill's 缴费状态, as SQL
  } cases[] = {
      {"H1", "' 现金'", "'现金'"},
      {"H2", "'现金 '", "' 现金'"},
      {"H3", "'银行转帐' || char(12288)", "char(9) || '银行转帐'"},
      {"H4", "'现金'", "'现金' || char(10)"},
      {"H5", "'冲抵押金 '", "' 冲抵押金'"},  // from the deposit: its offset row links too
      {"H6", "'POS机 '", "'pos机'"},         // a method the clerk typed, its bill's state in other letters
  };
  for (const auto& c : cases) {
    exec(u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 收费年月, 收费金额, 实收金额, 缴费方式, 缴费时间, 缴费人, 收款人) "
            "values ('0001', %1, '物业费', '2005年1月;', ccur(100), ccur(100), %2, '%3', '业主', '甲')")
             .arg(SqlQuote::Text(u8(c.house)), u8(c.method), u8(at)));
    exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 业主名称, 收费名称, 年度, 月份, 收费金额, 缴费状态, 缴费时间, 缴费人, 收款人) "
            "values ('0001', %1, '业主', '物业费', '2005', '1', ccur(100), %2, '%3', '业主', '甲')")
             .arg(SqlQuote::Text(u8(c.house)), u8(c.state), u8(at)));
  }
  exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额, 备注) values ('%1', '0001', 'H5', '冲抵费用', ccur(100), "
          "'物业费2005年1月;')")
           .arg(u8(at)));
  exec(u8("drop index 押金明细表_缴费编号"));
  exec(u8("alter table 押金明细表 drop column 缴费编号"));
  makeOlder(VersionBefore(MainStep::paymentLink));
  const SchemaUpgrade upgrade = UpgradeDatabaseFile(TDm1::ProgramDatabaseFiles().first());
  EXPECT_EQ(upgrade.toVersion, CurrentSchemaVersion(u8("kelo")));
  EXPECT_TRUE(upgrade.left.empty());
  db()->Open();
  EXPECT_EQ(stored(u8("select group_concat(b.房屋代码 || '=' || ifnull(p.房屋代码, '-'), ', ') from (select * from 收费明细表 order by 房屋代码) b "
                      "left join 收费汇总表 p on p.rowid = b.缴费编号")),
            u8("H1=H1, H2=H2, H3=H3, H4=H4, H5=H5, H6=H6"));
  EXPECT_EQ(stored(u8("select ifnull((select p.房屋代码 from 收费汇总表 p where p.rowid = y.缴费编号), '-') from 押金明细表 y")), u8("H5"));
  EXPECT_EQ(stored(u8("select group_concat(p.缴费方式 || '/' || b.缴费状态, ', ') from (select * from 收费汇总表 order by 房屋代码) p "
                      "join 收费明细表 b on b.房屋代码 = p.房屋代码")),
            u8("现金/现金, 现金/现金, 银行转帐/银行转帐, 现金/现金, 冲抵押金/冲抵押金, POS机/pos机"));
}

}  // namespace

namespace {

// A file of the release before 房屋资料.押金起点: houses it marked as having kept no deposit
// total (押金原空) get the point their total counts from, the earliest ledger row from which
// their movements add up to the total; where none does, the ledger's next row. A house not
// marked gets none, and a second upgrade changes nothing.
TEST_F(PaymentLinkUpgradeTest, MarkedDepositTotalsGetThePointTheyCountFrom) {
  const struct {
    const char* house;
    std::vector<std::pair<const char*, const char*>> rows;  // 操作类型, 金额
    const char* total;
    bool marked;
    int point;  // the index of the row the total counts from; -1: the ledger's next row; -2: none
  } cases[] = {
      // Received and refunded whole, the total 0: the receipt is where it counts from.
      {"H1", {{"收取", "500"}, {"退还", "500"}}, "0", true, 0},
      // An older receipt the total never held, then a payment's offset on the empty total.
      {"H2", {{"收取", "200"}, {"冲抵费用", "50"}}, "-50", true, 1},
      // A total no run of movements adds up to.
      {"H3", {{"收取", "100"}}, "999", true, -1},
      {"H4", {{"收取", "100"}}, "100", false, -2},
  };
  QMap<QString, QList<qint64>> rows;
  for (const auto& c : cases) {
    exec(u8("insert into 房屋资料 (小区代码, 房屋代码, 业主名称, 押金, 押金原空) values ('0001', %1, '业主', %2, %3)")
             .arg(SqlQuote::Text(u8(c.house)), c.total)
             .arg(c.marked ? 1 : 0));
    for (const auto& [type, amount] : c.rows) {
      exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 金额) values ('2005-03-01 00:00:00', '0001', %1, %2, %3)")
               .arg(SqlQuote::Text(u8(c.house)), SqlQuote::Text(u8(type)), u8(amount)));
      rows[u8(c.house)] << stored(u8("select max(rowid) from 押金明细表")).toLongLong();
    }
  }
  const qint64 next = stored(u8("select max(rowid) from 押金明细表")).toLongLong() + 1;
  exec(u8("alter table 房屋资料 drop column 押金起点"));
  // The release before the step adding the point.
  const int kBeforeDepositPoint = VersionBefore(MainStep::depositStartPoint);
  exec(u8("PRAGMA user_version=") + QString::number(kBeforeDepositPoint));
  db()->Close();
  const QString file = TDm1::ProgramDatabaseFiles().first();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "upgraded" : "upgraded again");
    if (run == 1) {
      exec(u8("PRAGMA user_version=") + QString::number(kBeforeDepositPoint));
      db()->Close();
    }
    const SchemaUpgrade upgrade = UpgradeDatabaseFile(file);
    EXPECT_EQ(upgrade.toVersion, CurrentSchemaVersion(u8("kelo")));
    db()->Open();
    for (const auto& c : cases) {
      const QString point = stored(u8("select ifnull(押金起点, 'none') from 房屋资料 where 房屋代码=") + SqlQuote::Text(u8(c.house)));
      const QString want = c.point == -2   ? u8("none")
                           : c.point == -1 ? QString::number(next)
                                           : QString::number(rows[u8(c.house)][c.point]);
      EXPECT_EQ(point, want) << c.house;
    }
  }
}

}  // namespace
