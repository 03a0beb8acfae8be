// Paying and then reversing the payments gives the office back exactly as it was. Offices are
// generated from a seed: two estates keeping the same house codes, building and item names, bill
// rows written with the estate code in the other letter case or without an estate, houses
// keeping no change (零头 empty), none, some or a debt to four decimals, with and without a
// deposit. Their bills are paid through every way a cashier pays (the bill window's payment
// dialog with and without the kept change, keeping the balance or not, by each method including
// the deposit; the multi-month window's; the quick payment of one row and of marked runs; the
// single-month window's payment of an item or of the whole month, "未缴费" saves among them and
// payments taking up again a month saved "未缴费" before), a house paying twice on one day to one
// cashier, a month saved "未缴费" as a whole and by item before it is paid; houses keeping a
// deposit in the ledger with or without a deposit total (押金 empty).
// Then the payments are taken back, the latest first (and, in a second run, the oldest first),
// each by the journal's reversal or by the bill window's 取消收费 of one of its rows, and every
// table must hold what it held before, value for value and type for type. After each reversal
// the bill rows hold no trace of that payment's voucher, and every other voucher as often as
// before: a save or payment made in the same second by the same cashier (odd seeds do) is still
// another one.
//
// The seed is printed; ESTATE_TEST_SEED repeats a run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <random>

#include "billing/deposits.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/jiaofeiguanli_month.h"
#include "billing/jiaofeiguanli_single.h"
#include "billing/shownrows.h"
#include "grid/DBGridEh.h"
#include "platform/data/upgrade.h"
#include "platform/data/sqlitebackend.h"
#include "platform/datetime.h"
#include "shell/estatehouse.h"
#include "shell/windowparts.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/db_values.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tool_run.h"
#include "tests/support/upgrade_steps.h"
#include "tests/support/test_seed.h"

namespace {

unsigned ReversalSeed() { return testseed::Seed("payments and reversals"); }

// Seeds that once found a fault, run before the drawn one: 1 — a later payment of the house that
// left its change as it found it took the place of the one that found what the reversed payment
// left (an empty change came back as 0); 1968311631 — a payment over a month saved "未缴费" after
// the payments began gives that save back, itself a payment to take back; 2074018873 — a month
// saved "未缴费" as a whole, its item saved again and then paid, the first save taken back first:
// the row kept that save's stamps.
constexpr unsigned kSeedsThatFoundFaults[] = {1, 1968311631, 2005466189, 2074018873};

// Every row of every table of a database, each value quoted with its stored type, by rowid.
// Left out: 数据变动, the change counts every write bumps (a reversal as well: it tells the other
// seats to read again, and is meant to move on), 编号计数, the counters of numbers drawn (a
// reversal never gives a number back), and the tables of the text search indexes
// (收费汇总表_查找, 押金明细表_查找 and the tables SQLite keeps them in): the triggers keep them
// from the rows compared here, and an insert and its delete leave their pages laid out
// otherwise; that they still match their rows is checked on its own.
QMap<QString, QStringList> Snapshot(TADOConnection* db) {
  QMap<QString, QStringList> tables;
  // Every table with its columns in their order, in one statement.
  for (const QString& line :
       FieldsIn(db, u8("select name || char(1) || group_concat(column, char(1)) from (select m.name, p.name as column from sqlite_master m, "
                       "pragma_table_info(m.name) p where m.type='table' and m.name not like 'sqlite_%' order by m.name, p.cid) "
                       "group by name order by name"))) {
    QStringList columns = line.split(QChar(1));
    const QString table = columns.takeFirst();
    if (table == u8("数据变动") || table == u8("编号计数") || table.contains(u8("_查找"))) continue;
    QStringList values;
    for (const QString& column : columns)
      values << SqlQuote::Text(column + u8("=")) + u8(" || quote(") + SqlQuote::Identifier(column) + u8(")");
    tables.insert(table, FieldsIn(db, u8("select rowid || ': ' || ") + values.join(u8(" || ' | ' || ")) + u8(" from ") +
                                          SqlQuote::Identifier(table) + u8(" order by rowid")));
  }
  return tables;
}

// The rows of `after` that differ from `before`, table by table ("-" gone, "+" come), but for
// rows holding `otherSeat` (a column's value as Snapshot shows it, e.g. 小区代码='C3').
QStringList Differences(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after,
                        const QString& otherSeat = QString()) {
  QStringList out;
  QSet<QString> names;
  for (const QString& t : before.keys()) names.insert(t);
  for (const QString& t : after.keys()) names.insert(t);
  for (const QString& t : names) {
    QStringList b = before.value(t), a = after.value(t);
    if (!otherSeat.isEmpty()) {
      b.removeIf([&](const QString& row) { return row.contains(otherSeat); });
      a.removeIf([&](const QString& row) { return row.contains(otherSeat); });
    }
    if (a == b) continue;
    out << t + u8(":");
    for (const QString& row : b)
      if (!a.contains(row)) out << u8("  - ") + row;
    for (const QString& row : a)
      if (!b.contains(row)) out << u8("  + ") + row;
  }
  return out;
}

// A generated house: its estate ("" for one kept without an estate) and code.
struct House {
  QString estate, code, owner;
  bool deposit = false;
};

// The other seat of the office: a program of its own (a child) paying the bills of estate C3's
// houses, which the seat under test never pays, through the bill window's payment dialog,
// keeping the change: each time its parent says "p", the oldest unpaid bill, a little more
// than is due, paid on 2005-05-01 (before the payments the tests take back). It tells "d" when
// it paid, "n" when nothing is left to pay and "f" when the payment failed; anything else its
// parent says ends it.
const ChildWork kOtherSeat("a seat paying estate C3's houses", [](const QStringList&) {
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = u8("乙");
  for (const char* right : {"编辑权", "查找权"}) RightFlags.set(u8(right), true);
  for (QByteArray said = HearFromParent(1); said == "p"; said = HearFromParent(1)) {
    const QStringList next =
        FieldsIn(Dm1->ADO_system, u8("select rowid, 房屋代码 from 收费明细表 where 小区代码='C3' and 缴费状态='未缴费' "
                                     "order by 开始日期, 房屋代码, 收费名称 limit 1"));
    if (next.isEmpty()) {
      TellParent("n");
      continue;
    }
    const qint64 bill = next.first().section(u8("|"), 0, 0).toLongLong();
    const QString code = next.first().section(u8("|"), 1);
    ScriptedUi ui;
    {
      TForm_jiaofeidan_duoyue form;
      SeekHouses(form, code.toUtf8().constData());
      TADOQuery* houses = form.q_houseinfo;
      for (houses->First(); !houses->Eof(); houses->Next())
        if (houses->FieldByName(u8("小区代码"))->AsString() == u8("C3")) break;
      TADOQuery* bills = form.t_jiaofeidan;
      for (bills->First(); !bills->Eof(); bills->Next())
        if (bills->RowId() == bill) {
          form.DBGridEh2->MarkedRows()->SetCurrentRowMarked(true);
          break;
        }
      ui.onWindow<TForm_jiaofeidan_jiaofei>([&](TForm_jiaofeidan_jiaofei* dialog) {
        auto f = [](const char* name) { return Dm1->q_sfhzb->FieldByName(u8(name)); };
        f("缴费方式")->SetAsString(u8("现金"));
        f("现金")->SetAsMoney(f("收费金额")->AsMoney() + *Money::parse(u8("0.5")));
        f("缴费时间")->SetAsDateTime(EncodeDate(2005, 5, 1) + 10.0 / 24);
        f("缴费人")->SetAsString(u8("C3业主"));
        f("收款人")->SetAsString(CurrentOperatorName);
        dialog->CheckBox1->setChecked(false);
        dialog->CheckBox2->setChecked(true);
        ui.answerMessage(mrYes);
        dialog->PostPayment();
        if (dialog->isVisible()) dialog->BitBtn2Click();
      });
      if (form.DBGridEh2->MarkedRows()->BookmarkCount() == 1) form.PreparePayment();
    }
    TellParent(ui.messageTexts().contains(u8("保存完毕！")) ? "d" : "f");
  }
  delete Dm1;
  Dm1 = nullptr;
});

// A seat of its own (a child) in the single-month window: house A1/101, January 2005, the row
// of 水费, its 保存 with the payment dialog filled in as args say (the cashier, the method, the
// voucher; paid by 业主101 on 2005-06-15 10:00). It tells "r" once the window has read the month
// and its dialog is open, saves when its parent says "s", and tells "d" when the window said
// nothing, "x" when it refused because another seat saved or paid the month meanwhile, "p" when
// it refused because another seat paid the row meanwhile, "?" for anything else it said. With
// args[3] "at once" it saves as soon as its dialog is open and tells nothing.
const ChildWork kMonthSavingSeat("a seat saving a month in the single-month window", [](const QStringList& args) {
  ResetLoginState();
  Dm1 = new TDm1();
  Dm1->ADO_system->Open();
  CurrentOperatorName = args.at(0);
  const bool atOnce = args.value(3) == u8("at once");
  for (const char* right : {"编辑权", "查找权"}) RightFlags.set(u8(right), true);
  QStringList said;
  {
    TForm_jiaofeiguanli w;
    w.PrepareForHouse(u8("A1"), u8("101"), QDate(2005, 1, 1));
    if (!w.q_jiaofeidan->Locate(u8("收费名称"), Variant(u8("水费")), 0)) throw Exception(u8("no row of 水费"));
    ScriptedUi ui;
    ui.onModal([&](QDialog* d) {
      auto* dialog = static_cast<TForm_jiaofeiguanli_edit*>(d);
      auto f = [](const char* name) { return Dm1->q_sfhzb->FieldByName(u8(name)); };
      f("缴费方式")->SetAsString(args.at(1));
      f("缴费时间")->SetAsDateTime(EncodeDate(2005, 6, 15) + 10.0 / 24);
      f("缴费人")->SetAsString(u8("业主101"));
      f("收款人")->SetAsString(args.at(0));
      f("单据号码")->SetAsString(args.at(2));
      f("现金")->SetAsMoney(f("收费金额")->AsMoney());
      dialog->CheckBox1->setChecked(false);
      if (!atOnce) {
        TellParent("r");
        if (HearFromParent(1) != "s") return dialog->SpeedButton2Click();
      }
      dialog->SpeedButton1Click();
      if (dialog->isVisible()) dialog->SpeedButton2Click();
    });
    ui.answerMessage(mrYes);
    w.SpeedButton3Click();
    said = ui.messageTexts();
    said.removeIf([](const QString& text) { return text.startsWith(u8("确认当前操作")); });
  }
  const QString refused = u8("小区 东区 房屋 101 水费 2005年1月的费用已经由其他收款员保存或缴费，请刷新后重新选择！");
  const QString paid = u8("小区 东区 房屋 101 水费 2005年1月的费用已经由其他收款员缴纳，请刷新后重新选择！");
  if (!atOnce) TellParent(said.isEmpty() ? "d" : said == QStringList{refused} ? "x" : said == QStringList{paid} ? "p" : "?");
  if (!said.isEmpty()) std::fprintf(stderr, "said: %s\n", said.join(u8("\n")).toUtf8().constData());
  delete Dm1;
  Dm1 = nullptr;
});

class PaymentReversalTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    if (!Dm1->db_local->Connected()) OpenNewDatabase(Dm1->db_local);
  }

  int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // An amount of up to `whole` yuan with four decimals, its sign as asked.
  Money amount(int whole, bool negative = false) {
    const Money m = Money::fromUnits(std::uniform_int_distribution<int64_t>(1, int64_t(whole) * 10000)(random_));
    return negative ? -m : m;
  }
  QString otherCase(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
  }
  static QString estateName(const QString& estate) {
    return estate.isEmpty() ? QString() : estate.compare(u8("a1"), Qt::CaseInsensitive) == 0 ? u8("东区") : u8("西区");
  }

  // Two estates ("A1", "b2") keeping houses of the codes 101 and 102 (each a house of either or
  // both), a house of code 103 or 101 kept without an estate, building A and the items 物业费
  // and 水费 in each; four months of bills for every house.
  void generateOffice() {
    houses_.clear();
    const QString estates[] = {u8("A1"), u8("b2")};
    for (const char* code : {"101", "102"}) {
      const int which = 1 + upTo(3);  // 1: A1, 2: b2, 3: both
      for (int e = 0; e < 2; ++e)
        if (which & (1 << e)) houses_ << House{estates[e], u8(code), u8("业主") + u8(code) + estates[e], false};
    }
    houses_ << House{QString(), upTo(2) ? u8("103") : u8("101"), u8("无小区业主"), false};
    for (House& h : houses_) {
      h.deposit = upTo(2) == 0 || &h == &houses_.first();
      const int kind = upTo(5);
      const QString change = kind == 0 ? u8("null")
                             : kind == 1 ? u8("0")
                                         : SqlQuote::Money(amount(50, kind == 4));
      QString deposit = upTo(2) ? u8("null") : u8("0");
      if (h.deposit) {
        // Enough for any payment of the house; the total kept with the house or, as an older
        // office may, none (押金 empty) while the ledger holds the deposit.
        const Money held = amount(400) + Money::fromInt(700);
        deposit = upTo(3) == 0 ? u8("null") : SqlQuote::Money(held);
        exec(u8("insert into 押金明细表 (日期, 小区代码, 房屋代码, 业主名称, 操作类型, 金额, 押金类别) values "
                "('2005-01-01 00:00:00', ") +
             (h.estate.isEmpty() ? u8("null") : SqlQuote::Text(h.estate)) + u8(", ") + SqlQuote::Text(h.code) + u8(", ") +
             SqlQuote::Text(h.owner) + u8(", '收取', ") + SqlQuote::Money(held) + u8(", '押金')"));
      }
      exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头, "
              "押金) values (") +
           (h.estate.isEmpty() ? u8("null") : SqlQuote::Text(h.estate)) + u8(", ") + SqlQuote::Text(estateName(h.estate)) +
           u8(", 'A', 'A栋', '1单元', ") + SqlQuote::Text(h.code) + u8(", ") + SqlQuote::Text(h.owner) + u8(", 90, 80, ") +
           change + u8(", ") + deposit + u8(")"));
    }
    for (const QString& e : estates)
      for (const char* item : {"物业费", "水费"})
        exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费, 收费类别, 金额) values (") + SqlQuote::Text(e) +
             u8(", ") + SqlQuote::Text(u8(item)) + u8(", 0, ") + SqlQuote::Text(ChargeFormula::Direct) + u8(", '否', '业主收费金额不同', 0)"));
    for (const House& h : houses_) {
      // Rows without an estate belong to the house of the lowest estate keeping the code (a
      // house kept without an estate first).
      QString owner = h.estate;
      for (const House& o : houses_)
        if (o.code == h.code && o.estate.compare(owner, Qt::CaseInsensitive) < 0) owner = o.estate;
      for (const char* item : {"物业费", "水费"})
        for (int month = 1; month <= 4; ++month) {
          QString estate = h.estate;
          const int spelling = upTo(3);
          if (spelling == 1) estate = otherCase(h.estate);
          if (spelling == 2 && owner.compare(h.estate, Qt::CaseInsensitive) == 0) estate.clear();
          const QString day = u8("2005-0") + QString::number(month);
          exec(u8("insert into 收费明细表 (收费名称, 单价, 收费金额, 计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, 小区代码, "
                  "小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态, 操作人员, 操作日期) values (") +
               SqlQuote::Text(u8(item)) + u8(", 0, ") + SqlQuote::Money(amount(150)) + u8(", ") + SqlQuote::Text(ChargeFormula::Direct) + u8(", 1, '") + day +
               u8("-01 00:00:00', '") + day + u8("-28 00:00:00', '2005', ") + SqlQuote::Text(QString::number(month)) + u8(", ") +
               (estate.isEmpty() ? u8("null") : SqlQuote::Text(estate)) + u8(", ") +
               SqlQuote::Text(estateName(h.estate)) + u8(", 'A', 'A栋', '1单元', ") + SqlQuote::Text(h.code) + u8(", ") +
               SqlQuote::Text(h.owner) + u8(", '未缴费', '生成', '2005-01-01 00:00:00')"));
        }
    }
  }

  // How often each voucher "NO.n" stands in the bill rows, in a row or in a state kept in one:
  // the traces of the payments and saves that wrote them.
  QMap<QString, int> voucherTraces() {
    QMap<QString, int> held;
    static const QRegularExpression number(u8R"(NO\.\d+)");
    for (const QString& text : FieldsIn(db(), u8("select ifnull(单据号码,'') || ' ' || ifnull(缴费前值,'') from 收费明细表")))
      for (auto m = number.globalMatch(text); m.hasNext();) ++held[m.next().captured()];
    return held;
  }
  static std::string listed(const QMap<QString, int>& held) {
    QStringList out;
    for (auto i = held.begin(); i != held.end(); ++i) out << i.key() + u8("×") + QString::number(i.value());
    return out.join(u8(" ")).toStdString();
  }

  // The save of payment row `row` as an earlier release left it: no number with the save, its
  // rows or the states kept of them (bill rows and payment rows alike).
  void forgetSaveNumber(qint64 row) {
    const QString number = stored(u8("select ifnull(保存编号,'') from 收费汇总表 where rowid=") + QString::number(row));
    if (number.isEmpty()) return;
    // The key as a kept state writes it, at any depth of states kept as text inside each other.
    const QRegularExpression key(u8(R"re(,(\\*)"保存编号\1":)re") + number + u8(R"((?!\d))"));
    for (const char* table : {"收费明细表", "收费汇总表"}) {
      exec(u8("update ") + u8(table) + u8(" set 保存编号=null where 保存编号=") + number);
      for (const QString& kept : FieldsIn(db(), u8("select rowid || '|' || 缴费前值 from ") + u8(table) + u8(" where 缴费前值 is not null"))) {
        const QString id = kept.section(u8("|"), 0, 0), json = kept.section(u8("|"), 1);
        QString without = json;
        without.remove(key);
        if (without != json)
          exec(u8("update ") + u8(table) + u8(" set 缴费前值=") + SqlQuote::Text(without) + u8(" where rowid=") + id);
      }
    }
    ASSERT_EQ(count(u8("select count(*) from 收费明细表 where 缴费前值 like '%保存编号%:") + number + u8("}%'")), 0);
  }

  // An office of the one house `h` (estate A1, 101) with the items 物业费 and 水费 and one month
  // of bills of each, the only house; the row of 水费.
  qint64 oneHouseOneMonth(const House& h) {
    houses_ = {h};
    for (const char* table : {"收费汇总表", "收费明细表", "押金明细表", "房屋资料", "收费项目"}) exec(u8("delete from ") + u8(table));
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头) values "
            "('A1', '东区', 'A', 'A栋', '1单元', '101', '业主101', null)"));
    for (const char* item : {"物业费", "水费"}) {
      exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费, 收费类别, 金额) values ('A1', ") +
           SqlQuote::Text(u8(item)) + u8(", 0, ") + SqlQuote::Text(ChargeFormula::Direct) + u8(", '否', '业主收费金额不同', 0)"));
      exec(u8("insert into 收费明细表 (收费名称, 单价, 收费金额, 计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, 小区代码, "
              "小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态) values (") +
           SqlQuote::Text(u8(item)) + u8(", 0, 12.5, ") + SqlQuote::Text(ChargeFormula::Direct) +
           u8(", 1, '2005-01-01 00:00:00', '2005-01-28 00:00:00', '2005', '1', 'A1', '东区', 'A', 'A栋', '1单元', '101', "
              "'业主101', '未缴费')"));
    }
    return stored(u8("select rowid from 收费明细表 where 收费名称='水费'")).toLongLong();
  }

  // The sqlite3 shell (a program of its own) running `sql` on the office's file.
  void byTheShell(const QString& sql) {
    const ToolRun tool = RunTool(u8("sqlite3"), {TADOConnection::DatabaseFileFor(db()->ConnectionString), sql}, 60000);
    ASSERT_TRUE(tool.ended) << "the sqlite3 shell did not end";
    ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
  }

  QString houseOf(const House& h) { return EstateHouse(h.estate, h.code); }
  // The house's unpaid rows of one item, oldest first, as rowids.
  QList<qint64> unpaidRows(const House& h, const QString& item) {
    QList<qint64> rows;
    for (const QString& id : FieldsIn(db(), u8("select rowid from 收费明细表 where 缴费状态='未缴费' and (收费名称=") + SqlQuote::Text(item) +
                                                u8(")and") + houseOf(h) + u8(" order by 开始日期")))
      rows << id.toLongLong();
    return rows;
  }
  Money sumOf(const QList<qint64>& rows) {
    Money sum;
    for (qint64 id : rows) sum += storedMoney(u8("select 收费金额 from 收费明细表 where rowid=") + QString::number(id));
    return sum;
  }
  // The payments of the houses of the office under test (another seat pays estate C3's).
  int payments() { return count(u8("select count(*) from 收费汇总表 where ifnull(小区代码,'')<>'C3'")); }
  // Every payment row's time, method and voucher: a payment either adds a row or takes one up
  // again (its voucher its own, also when it comes in the same second as the one it takes up).
  QString paymentsAt() {
    return FieldsIn(db(), u8("select rowid || ' ' || quote(缴费时间) || ' ' || quote(缴费方式) || ' ' || quote(单据号码) from 收费汇总表 "
                             "where ifnull(小区代码,'')<>'C3' order by rowid"))
        .join(u8(";"));
  }
  // The next payment's time, a minute after the one before; with `sameSecond_`, the time of the
  // one before again (its voucher number still its own).
  TDateTime paidAt() {
    ++paid_;
    if (!sameSecond_ || minute_ == 0) minute_ = paid_;
    return EncodeDate(2005, 6, 15) + double(minute_) / (24 * 60);
  }
  bool depositCovers(const House& h, Money amount) {
    return h.deposit && DepositBalanceOf(db(), h.estate, h.code) >= amount;
  }

  // Marks `rows` in `grid` over `bills` and makes the last of them current.
  void markRows(TDBGridEh* grid, TADOQuery* bills, const QList<qint64>& rows) {
    int marked = 0;
    QByteArray last;
    for (bills->First(); !bills->Eof(); bills->Next())
      if (rows.contains(bills->RowId())) {
        grid->MarkedRows()->SetCurrentRowMarked(true);
        last = bills->GetBookmark();
        ++marked;
      }
    ASSERT_EQ(marked, rows.size()) << "the window lists every row to pay";
    bills->GotoBookmark(last);
  }

  // Runs `open` (the window's 缴费) with its payment dialog answered: `method`, an amount
  // received about the amount due of `rows`, the payer, the cashier and the time filled in,
  // 四舍五入 off and 保留余额 as `keep`.
  void payThroughDialog(const House& h, const QList<qint64>& rows, bool keep, QString method,
                        const std::function<void()>& open) {
    const Money due = sumOf(rows);
    Money received = due;
    switch (overpayNext_ ? 0 : upTo(4)) {
      case 0: received = due + amount(20); break;
      case 1: received = due - amount(std::max(1, int(due.units() / 10000))); break;
      default: break;
    }
    overpayNext_ = false;
    if (received < Money()) received = Money();
    if (method == u8(kDepositMethod) && !depositCovers(h, received)) method = u8("现金");
    const QString owner = h.owner;
    ScriptedUi ui;
    ui.onWindow<TPaymentDialog>([&, owner](TPaymentDialog* dialog) {
      TADOQuery* row = Dm1->q_sfhzb;
      auto f = [row](const char* name) { return row->FieldByName(u8(name)); };
      f("缴费方式")->SetAsString(method);
      if (method == u8("现金+银行转帐")) {
        const Money part = Money::fromUnits(received.units() / 3);
        f("现金")->SetAsMoney(part);
        f("其它金额")->SetAsMoney(received - part);
      } else {
        f("现金")->SetAsMoney(received);
      }
      f("缴费时间")->SetAsDateTime(paidAt());
      f("缴费人")->SetAsString(owner);
      f("收款人")->SetAsString(CurrentOperatorName);
      f("单据号码")->SetAsString(u8("NO.") + QString::number(paid_));
      dialog->CheckBox1->setChecked(false);
      dialog->CheckBox2->setChecked(keep);
      ui.answerMessage(mrYes);
      dialog->PostPayment();
      if (dialog->isVisible()) dialog->BitBtn2Click();
    });
    const int before = payments();
    open();
    ASSERT_EQ(payments(), before + 1) << ui.messageTexts().join(u8("\n")).toStdString();
  }

  // 缴费 (the kept change taken) or 缴费 without it in the bill window, over the marked rows.
  void payInBillWindow(const House& h, const QList<qint64>& rows, bool taken, bool keep, const QString& method) {
    TForm_jiaofeidan_duoyue form;
    SeekHouses(form, h.code.toUtf8().constData());
    // The house in the list of houses; the bill list shows its rows.
    TADOQuery* houses = form.q_houseinfo;
    bool found = false;
    for (houses->First(); !houses->Eof(); houses->Next()) {
      found = houses->FieldByName(u8("房屋代码"))->AsString() == h.code &&
              houses->FieldByName(u8("小区代码"))->AsString().compare(h.estate, Qt::CaseInsensitive) == 0;
      if (found) break;
    }
    ASSERT_TRUE(found) << h.code.toStdString();
    markRows(form.DBGridEh2, form.t_jiaofeidan, rows);
    if (HasFailure()) return;
    payThroughDialog(h, rows, keep, method, [&] { taken ? form.PreparePayment() : form.N2Click(); });
  }

  // 缴费 of the marked rows in the multi-month window, which lists every unpaid row.
  void payInMultiMonthWindow(const House& h, const QList<qint64>& rows, bool keep, QString method) {
    if (method == u8("其它")) method = u8("银行转帐");  // not offered there
    TForm_jiaofeiguanli_duoyue form;
    form.Prepare();
    markRows(form.DBGridEh1, form.q_jiaofeidan, rows);
    if (HasFailure()) return;
    payThroughDialog(h, rows, keep, method, [&] { form.PreparePayment(); });
  }

  // 快速缴费 of the first row alone or of the rows, as the quick payment window pays them.
  void payQuickly(const House& h, const QList<qint64>& rows, QString method) {
    if (method == u8(kDepositMethod) && !depositCovers(h, sumOf(rows))) method = u8("现金");
    TADOQuery bills;
    bills.SetConnection(db());
    bills.SQL.Add(u8("select * from 收费明细表 where ") + houseOf(h) + u8(" order by 收费名称, 开始日期"));
    bills.Open();
    QList<QByteArray> marks;
    for (bills.First(); !bills.Eof(); bills.Next())
      if (rows.contains(bills.RowId())) marks << bills.GetBookmark();
    ASSERT_EQ(marks.size(), rows.size());
    const QuickPayTerms terms{method, QString(), true, CurrentOperatorName, paidAt()};
    const int before = payments();
    if (marks.size() == 1) {
      bills.GotoBookmark(marks.first());
      QuickPayCurrentRow(db(), &bills, terms);
    } else {
      QuickPayRows(db(), &bills, marks, terms);
    }
    ASSERT_EQ(payments(), before + 1);
  }

  // The single-month window's payment of the item of one month's row (or, `wholeMonth`, of the
  // house's whole month), received in part or whole: a payment saved "未缴费" in the month
  // before is taken up again, as the window takes it up.
  void payOneMonth(const House& h, qint64 rowId, const QString& method, bool wholeMonth) {
    TADOQuery bill;
    bill.SetConnection(db());
    bill.SQL.Add(u8("select * from 收费明细表 where rowid=") + QString::number(rowId));
    bill.Open();
    const int month = bill.FieldByName(u8("月份"))->AsString().toInt();
    TForm_jiaofeiguanli w;
    w.PrepareForHouse(h.estate, h.code, QDate(2005, month, 1));
    ASSERT_EQ(w.q_houseinfo->RecordCount(), 1) << h.code.toStdString() << " " << month;
    ASSERT_TRUE(w.q_jiaofeidan->Locate(u8("收费名称"), Variant(bill.FieldByName(u8("收费名称"))->AsString()), 0));
    const QString owner = h.owner;
    const TDateTime at = paidAt();
    const int number = paid_;
    const bool part = upTo(2) == 0;
    ScriptedUi ui;
    ui.onModal([&, owner](QDialog* d) {
      auto* dialog = static_cast<TForm_jiaofeiguanli_edit*>(d);
      TADOQuery* p = Dm1->q_sfhzb;
      auto f = [p](const char* name) { return p->FieldByName(u8(name)); };
      const Money due = f("收费金额")->AsMoney();
      f("缴费方式")->SetAsString(method);
      f("缴费时间")->SetAsDateTime(at);
      f("缴费人")->SetAsString(owner);
      f("收款人")->SetAsString(CurrentOperatorName);
      f("单据号码")->SetAsString(u8("NO.") + QString::number(number));
      f("现金")->SetAsMoney(part ? due - Money::fromUnits(due.units() / 7) : due);
      dialog->CheckBox1->setChecked(false);
      dialog->SpeedButton1Click();
    });
    ui.answerMessage(mrYes);
    const QString before = paymentsAt();
    wholeMonth ? w.bitbtn_addClick() : w.SpeedButton3Click();
    ASSERT_NE(paymentsAt(), before) << ui.messageTexts().join(u8("\n")).toStdString();
  }

  // One payment of house `h` by a way, a method and an item drawn from the seed (`way` < 0,
  // `method` or `item` empty: drawn; `keep`: whether the ways that may keep the balance keep it,
  // drawn when empty).
  void pay(const House& h, int way = -1, std::optional<bool> keep = std::nullopt, QString method = QString(),
           QString item = QString()) {
    if (item.isEmpty()) item = upTo(2) ? u8("物业费") : u8("水费");
    QList<qint64> rows = unpaidRows(h, item);
    if (rows.isEmpty()) return;
    rows = rows.mid(0, 1 + upTo(int(rows.size())));
    const QStringList methods = PaymentMethods();
    if (method.isEmpty()) method = methods.at(upTo(int(methods.size())));
    if (way < 0) way = upTo(7);
    SCOPED_TRACE("way " + std::to_string(way) + " " + method.toStdString() + " house " + h.estate.toStdString() + "/" +
                 h.code.toStdString());
    switch (way) {
      case 0: payInBillWindow(h, rows, true, keep.value_or(true), method); break;
      case 1: payInBillWindow(h, rows, false, keep.value_or(upTo(2) == 0), method); break;
      case 2: payQuickly(h, rows.mid(0, 1), method == u8("其它") ? u8("现金") : method); break;
      case 3: payQuickly(h, rows, method == u8("其它") ? u8("现金") : method); break;
      case 4: payInMultiMonthWindow(h, rows, keep.value_or(upTo(3) != 0), method); break;
      default: {
        // The window offers no deposit and no "其它"; now and then the month is saved "未缴费".
        const QString monthly = upTo(4) == 0 ? u8(kUnpaid)
                                : method == u8(kDepositMethod) || method == u8("其它") ? u8("银行转帐")
                                                                                         : method;
        payOneMonth(h, rows.first(), monthly, way == 6);
        break;
      }
    }
  }

  // Months saved "未缴费" in the single-month window before the office is looked at: its rows
  // keep the save's stamps, and a later payment of the month takes the saved payment up again.
  void saveMonthsUnpaid(int n) {
    for (; n > 0; --n) {
      const House& h = houses_.at(upTo(int(houses_.size())));
      const QList<qint64> rows = unpaidRows(h, upTo(2) ? u8("物业费") : u8("水费"));
      if (!rows.isEmpty()) payOneMonth(h, rows.at(upTo(int(rows.size()))), u8(kUnpaid), upTo(2) == 0);
    }
  }

  // Takes back every payment made since the payment time `since`, the latest first or the
  // oldest, each through the journal's reversal or, now and then (`byBillWindow` for the first),
  // through the bill window's 取消收费 of one of its rows. A payment that took up a month saved
  // "未缴费" gives that save back, with its time: it leaves the payments taken back, or, saved
  // since, stays among them and is taken back in its turn.
  // `order`: the latest first, the oldest first, or each time one drawn from those left.
  enum class Order { LatestFirst, OldestFirst, Drawn };
  void reverseAll(Order order, TDateTime since, bool byBillWindow) {
    const QString payments = u8("select * from 收费汇总表 where 缴费时间>") + SqlQuote::Date(since) + u8(" order by 缴费时间 ") +
                             (order == Order::LatestFirst ? u8("desc") : u8("asc"));
    for (int left = count(u8("select count(*) from (") + payments + u8(")")); left > 0;
         left = count(u8("select count(*) from (") + payments + u8(")"))) {
      TADOQuery journal;
      journal.SetConnection(db());
      journal.SQL.Add(payments);
      journal.Open();
      if (order == Order::Drawn) journal.MoveBy(upTo(left));
      const qint64 id = journal.RowId();
      auto rowOf = [this](qint64 id) {
        return FieldsIn(db(), u8("select quote(收费项目) || ' ' || quote(收费年月) || ' ' || quote(年度) || ' ' || quote(月份) || "
                                 "' ' || quote(缴费方式) || ' ' || quote(缴费前值) from 收费汇总表 where rowid=") +
                                  QString::number(id))
            .value(0);
      };
      const QString row = rowOf(id);
      SCOPED_TRACE("payment " + std::to_string(id) + ": " + row.toStdString());
      // What stands of every other payment and save in the bill rows stays; this one's goes.
      QMap<QString, int> standing = voucherTraces();
      standing.remove(stored(u8("select ifnull(单据号码,'') from 收费汇总表 where rowid=") + QString::number(id)));
      const QStringList bills = FieldsIn(db(), u8("select rowid from 收费明细表 where 缴费编号=") + QString::number(id));
      if (!bills.isEmpty() && (byBillWindow || upTo(3) == 0)) {
        byBillWindow = false;
        journal.Close();
        beside_([&] { cancelInBillWindow(id, bills.first().toLongLong()); });
      } else {
        SCOPED_TRACE("journal " + std::to_string(id));
        beside_([&] { ReverseJournalPayment(db(), &journal); });
      }
      if (HasFailure()) return;
      EXPECT_EQ(listed(voucherTraces()), listed(standing));
      // The payment is gone, or it was posted over a month saved "未缴费" since: that save is
      // back, to be taken back in its turn.
      const int now = count(u8("select count(*) from (") + payments + u8(")"));
      const QString back = rowOf(id);
      ASSERT_TRUE(now == left - 1 || (now == left && !back.isEmpty() && back != row && back.contains(u8("'未缴费'"))))
          << now << " of " << left << ": " << back.toStdString();
    }
  }

  // 取消收费 of the bill row `bill` of payment `id` in the bill window: the payment goes back.
  void cancelInBillWindow(qint64 id, qint64 bill) {
    SCOPED_TRACE("bill window " + std::to_string(id));
    // The house the bill row belongs to by the estate rule.
    const House* house = nullptr;
    for (const House& h : houses_)
      if (count(u8("select count(*) from 收费明细表 where rowid=") + QString::number(bill) + u8(" and ") + houseOf(h)) == 1) house = &h;
    ASSERT_NE(house, nullptr);
    const QString code = house->code;
    TForm_jiaofeidan_duoyue form;
    SeekHouses(form, code.toUtf8().constData());
    TADOQuery* houses = form.q_houseinfo;
    bool found = false;
    for (houses->First(); !houses->Eof(); houses->Next()) {
      found = houses->FieldByName(u8("房屋代码"))->AsString() == code &&
              houses->FieldByName(u8("小区代码"))->AsString().compare(house->estate, Qt::CaseInsensitive) == 0;
      if (found) break;
    }
    ASSERT_TRUE(found);
    markRows(form.DBGridEh2, form.t_jiaofeidan, {bill});
    if (HasFailure()) return;
    ScriptedUi ui;
    ui.answerMessage(mrYes);
    form.N3Click();
    EXPECT_TRUE(ui.messageTexts().filter(u8("失败")).isEmpty()) << ui.messageTexts().join(u8("\n")).toStdString();
  }

  // The payment rows above `after` take each other's rowids (drawn), as rows brought in by
  // another tool in another order may: the links of the bill rows and the deposit ledger follow.
  void shufflePaymentRows(qint64 after) {
    QList<qint64> ids;
    for (const QString& id : FieldsIn(db(), u8("select rowid from 收费汇总表 where rowid>") + QString::number(after) + u8(" order by rowid")))
      ids << id.toLongLong();
    QList<qint64> to = ids;
    std::shuffle(to.begin(), to.end(), random_);
    if (ids.size() > 1 && to == ids) std::swap(to.first(), to.last());
    QString map = u8("case 缴费编号");
    for (int i = 0; i < ids.size(); ++i) map += u8(" when ") + QString::number(ids[i]) + u8(" then ") + QString::number(to[i]);
    map += u8(" else 缴费编号 end");
    const QString columns =
        FieldsIn(db(), u8("select group_concat('\"' || name || '\"', ', ') from pragma_table_info('收费汇总表')")).value(0);
    exec(u8("begin"));
    // Each row keeps the time it was saved, as rows another tool brings in do: here its
    // payment's time, a minute apart in the order they were paid.
    exec(u8("update 收费汇总表 set 操作日期=缴费时间 where rowid>") + QString::number(after));
    exec(u8("create temp table moved as select rowid as old, * from 收费汇总表 where rowid>") + QString::number(after));
    exec(u8("delete from 收费汇总表 where rowid>") + QString::number(after));
    QString newId = u8("case old");
    for (int i = 0; i < ids.size(); ++i) newId += u8(" when ") + QString::number(ids[i]) + u8(" then ") + QString::number(to[i]);
    newId += u8(" end");
    exec(u8("insert into 收费汇总表 (rowid, ") + columns + u8(") select ") + newId + u8(", ") + columns + u8(" from temp.moved"));
    exec(u8("drop table temp.moved"));
    for (const char* table : {"收费明细表", "押金明细表"})
      exec(u8("update ") + u8(table) + u8(" set 缴费编号=") + map + u8(" where 缴费编号>") + QString::number(after));
    exec(u8("commit"));
  }

  struct Run {
    Order order;
    // The program starts again before the payments are taken back.
    bool restart = false;
    // The payments' rows come in another order than they were paid in.
    bool shuffled = false;
  };
  void payAndReverseOffices(Run run);
  // Adds the houses, bills and items another seat pays to each generated office: their rows are
  // left out of the comparison.
  std::function<void()> otherSeatHouses_;
  void payOffices(Run run);

  // Runs each payment and reversal: at once, or beside another seat's work.
  std::function<void(const std::function<void()>&)> beside_ = [](const std::function<void()>& work) { work(); };
  // The next payment through a dialog receives more than is due: it changes the house's 零头.
  bool overpayNext_ = false;
  std::mt19937 random_;
  QList<House> houses_;
  int paid_ = 0;
  int minute_ = 0;
  bool sameSecond_ = false;
  unsigned seed_ = 0;
};

// Pays in five generated offices of each seed and takes every payment back in the order given.
void PaymentReversalTest::payAndReverseOffices(Run run) {
  std::vector<unsigned> seeds(std::begin(kSeedsThatFoundFaults), std::end(kSeedsThatFoundFaults));
  if (testseed::Given()) seeds.clear();
  seeds.push_back(ReversalSeed());
  for (const unsigned seed : seeds) {
    random_.seed(seed);
    seed_ = seed;
    // Each seed from the same start: its payments' times and numbers as when it was drawn alone.
    paid_ = 0;
    minute_ = 0;
    overpayNext_ = false;
    SCOPED_TRACE(testseed::Replay(seed));
    payOffices(run);
    if (HasFailure()) return;
  }
}

void PaymentReversalTest::payOffices(Run run) {
  for (int office = 0; office < 5; ++office) {
    SCOPED_TRACE("office " + std::to_string(office));
    // The office is written as one transaction: its rows are the same, and the disk is synced
    // once rather than at each of its rows.
    exec(u8("begin"));
    for (const char* table : {"收费汇总表", "收费明细表", "押金明细表", "房屋资料", "收费项目"}) exec(u8("delete from ") + u8(table));
    generateOffice();
    exec(u8("commit"));
    if (otherSeatHouses_) otherSeatHouses_();
    // Months saved "未缴费" before: part of the office as it stands.
    saveMonthsUnpaid(upTo(3));
    const House& first = houses_.first();
    // The first house of the first office keeps no change and its deposit in the ledger only
    // (押金 empty), and has a month of 物业费 saved "未缴费".
    if (office == 0) {
      exec(u8("update 房屋资料 set 零头=null, 押金=null where ") + houseOf(first));
      payOneMonth(first, unpaidRows(first, u8("物业费")).last(), u8(kUnpaid), false);
    }
    const TDateTime since = paidAt();
    QMap<QString, QStringList> before = Snapshot(db());
    const qint64 lastBefore = stored(u8("select ifnull(max(rowid), 0) from 收费汇总表")).toLongLong();
    const QMap<QString, QStringList> localBefore = Snapshot(Dm1->db_local);
    // The first house pays twice on the day through the bill window keeping its balance, in the
    // first office after the month saved "未缴费" is paid, the first time from the deposit and the
    // second time the other item, paying more than is due; in the last office its oldest month of
    // 水费 saved "未缴费" as a whole, then by item, then the item paid (each save kept inside the
    // state the next one took); then a few more payments of any house.
    if (office == 0) {
      payOneMonth(first, unpaidRows(first, u8("物业费")).last(), u8("现金"), false);
      pay(first, 0, true, u8(kDepositMethod), u8("物业费"));
      overpayNext_ = true;
      pay(first, 0, true, QString(), u8("水费"));
    } else if (office == 4) {
      const qint64 water = unpaidRows(first, u8("水费")).first();
      payOneMonth(first, water, u8(kUnpaid), true);
      // Odd seeds: the item's save and its payment in the same second as the whole month's
      // save, by the same cashier for the same payer.
      sameSecond_ = seed_ % 2 == 1;
      payOneMonth(first, water, u8(kUnpaid), false);
      pay(first, -1, std::nullopt, QString(), u8("水费"));
      sameSecond_ = false;
    } else {
      pay(first, 0, true);
      pay(first);
    }
    for (int n = 2 + upTo(5); n > 0; --n) {
      const House& h = houses_.at(upTo(int(houses_.size())));
      beside_([&] { pay(h); });
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(payments(), 0);
    if (run.shuffled) shufflePaymentRows(lastBefore);
    if (run.restart) {
      Dm1->ADO_system->Close();
      Dm1->ADO_system->Open();
    }
    reverseAll(run.order, since, office == 0);
    ASSERT_FALSE(HasFailure());
    QMap<QString, QStringList> after = Snapshot(db());
    const QStringList changed = Differences(before, after, otherSeatHouses_ ? u8("小区代码='C3'") : QString());
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u8("\n")).toStdString();
    const QStringList localChanged = Differences(localBefore, Snapshot(Dm1->db_local));
    EXPECT_TRUE(localChanged.isEmpty()) << localChanged.join(u8("\n")).toStdString();
    // The text indexes still match the rows they index.
    for (const char* index : {"收费汇总表_查找", "押金明细表_查找"})
      EXPECT_NO_THROW(exec(u8("insert into ") + u8(index) + u8(" (") + u8(index) + u8(") values ('integrity-check')"))) << index;
    if (HasFailure()) break;
  }
}

TEST_F(PaymentReversalTest, ReversingEveryPaymentGivesBackTheWholeOffice) { payAndReverseOffices({Order::LatestFirst}); }

// The older of two payments of a house taken back first, and so on: the house's change is what
// it was, with every bill, the deposit ledger and the deposit.
TEST_F(PaymentReversalTest, ReversingTheOldestPaymentFirstGivesBackTheWholeOffice) { payAndReverseOffices({Order::OldestFirst}); }

// Payments taken back in any order after a new start.
TEST_F(PaymentReversalTest, ReversingInAnyOrderAfterANewStartGivesBackTheWholeOffice) {
  payAndReverseOffices({Order::Drawn, true});
}

// The same with the payments' rows numbered in another order than they were paid in (rows another
// tool brought in, each with the time it was saved): every bill, link, deposit and payment row
// comes back, and each house's change as it was, a house that kept none (empty) too.
TEST_F(PaymentReversalTest, ReversingRowsNumberedOutOfOrderGivesBackTheWholeOffice) {
  payAndReverseOffices({Order::Drawn, true, true});
}

// A month saved "未缴费" as a whole and by item, one save over the other, then paid: each row
// keeps the states before it one inside the other. Taken back in every order, a save found
// under one or more later saves and payments is taken out of the row wherever it lies, and the
// rows end as they were before the first save. The saves and payments come a minute apart or,
// by one cashier for one payer, all in the same second (stamps alike but for the voucher): each
// reversal takes back its own operation alone, its voucher gone from every bill row and every
// state kept in one, each other voucher left as often as it stood.
TEST_F(PaymentReversalTest, SavesUnderLaterSavesAndPaymentsAreTakenBackInAnyOrder) {
  enum Step { WholeMonthSaved, ItemSaved, ItemPaidQuickly, OtherItemPaidInBillWindow };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"whole month saved, the item saved, the item paid", {WholeMonthSaved, ItemSaved, ItemPaidQuickly}},
      {"the item saved, whole month saved, the item paid", {ItemSaved, WholeMonthSaved, ItemPaidQuickly}},
      {"the item saved, whole month saved, the other item paid", {ItemSaved, WholeMonthSaved, OtherItemPaidInBillWindow}},
      {"whole month saved, the item saved", {WholeMonthSaved, ItemSaved}},
      {"whole month saved, the item paid", {WholeMonthSaved, ItemPaidQuickly}},
      {"whole month saved, the other item paid, the item saved, the item paid",
       {WholeMonthSaved, OtherItemPaidInBillWindow, ItemSaved, ItemPaidQuickly}},
  };
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  // How the operations come: a minute apart; in one second; a minute apart with the first made
  // by an earlier release (a save then kept no number, neither did the states kept of its rows).
  enum class Made { MinuteApart, InOneSecond, FirstByEarlierRelease };
  for (const Made made : {Made::MinuteApart, Made::InOneSecond, Made::FirstByEarlierRelease})
    for (const auto& c : cases) {
      if (HasFailure()) break;
      std::vector<int> order(c.steps.size());
      std::iota(order.begin(), order.end(), 0);
      do {
        std::string orderText;
        for (int i : order) orderText += std::to_string(i) + " ";
        SCOPED_TRACE(std::string(c.name) +
                     (made == Made::InOneSecond ? ", in one second" : made == Made::FirstByEarlierRelease ? ", the first by an earlier release" : "") +
                     ", taken back in the order " + orderText);
        random_.seed(7);
        paid_ = minute_ = 0;
        sameSecond_ = made == Made::InOneSecond;
        const qint64 water = oneHouseOneMonth(h);
        const QMap<QString, QStringList> before = Snapshot(db());
        // Each step's payment row and its voucher (a quick payment's names its method: no trace).
        QList<qint64> rows;
        QStringList stepVouchers;
        for (const Step step : c.steps) {
          switch (step) {
            case WholeMonthSaved: payOneMonth(h, water, u8(kUnpaid), true); break;
            case ItemSaved: payOneMonth(h, water, u8(kUnpaid), false); break;
            case ItemPaidQuickly: payQuickly(h, {water}, u8("现金")); break;
            case OtherItemPaidInBillWindow: payInBillWindow(h, unpaidRows(h, u8("物业费")), false, false, u8("现金")); break;
          }
          ASSERT_FALSE(HasFailure());
          rows << stored(u8("select max(rowid) from 收费汇总表")).toLongLong();
          stepVouchers << stored(u8("select 单据号码 from 收费汇总表 where rowid=") + QString::number(rows.last()));
        }
        ASSERT_EQ(payments(), int(c.steps.size()));
        if (made == Made::FirstByEarlierRelease) forgetSaveNumber(rows.first());
        QMap<QString, int> standing = voucherTraces();
        for (const int i : order) {
          TADOQuery journal;
          journal.SetConnection(db());
          journal.SQL.Add(u8("select * from 收费汇总表 where rowid=") + QString::number(rows.at(i)));
          journal.Open();
          ASSERT_FALSE(journal.IsEmpty()) << "payment " << i;
          ReverseJournalPayment(db(), &journal);
          standing.remove(stepVouchers.at(i));
          EXPECT_EQ(listed(voucherTraces()), listed(standing)) << "after taking back payment " << i << " (" << stepVouchers.at(i).toStdString() << ")";
        }
        const QStringList changed = Differences(before, Snapshot(db()));
        EXPECT_TRUE(changed.isEmpty()) << changed.join(u8("\n")).toStdString();
      } while (!HasFailure() && std::next_permutation(order.begin(), order.end()));
    }
  sameSecond_ = false;
}

// Saves of one month numbered as another tool left them: a payment row of another house whose
// save number the sqlite3 shell wrote as a text or a fraction before the saves, or the first
// save's number written by the shell over the second's (row and bill rows). The whole month is
// saved "未缴费", then its item over it, a minute apart; taken back in both orders, each reversal
// takes back its own save alone (its voucher gone from every bill row, the other's left), and
// the office ends as it was.
TEST_F(PaymentReversalTest, SavesNumberedByAnotherToolAreEachTakenBackAlone) {
  // The file now refuses a number in another form from any tool; an older release's file may
  // still hold one. The statement runs with the file's check of the number taken out around it
  // and put back word for word in the same run of the shell.
  auto pastTheNumbersCheck = [&](const QString& sql) {
    const QString which = u8("from sqlite_master where type='trigger' and tbl_name='收费汇总表' and sql like '%保存编号 只能保存整数%'");
    const QStringList names = FieldsIn(db(), u8("select name ") + which + u8(" order by name"));
    const QStringList checks = FieldsIn(db(), u8("select sql ") + which + u8(" order by name"));
    ASSERT_FALSE(names.isEmpty()) << "the file holds no check of the save's number";
    QString script;
    for (const QString& name : names) script += u8("drop trigger \"") + name + u8("\";");
    script += sql + u8(";");
    for (const QString& check : checks) script += check + u8(";");
    byTheShell(script);
  };
  const struct {
    const char* name;
    const char* before;  // run before the saves, as an older release's tool wrote it
    const char* after;   // run after them
  } cases[] = {
      {"a text number beside", "update 收费汇总表 set 保存编号='编号' where 房屋代码='102'", nullptr},
      {"a fraction beside", "update 收费汇总表 set 保存编号=2.5 where 房屋代码='102'", nullptr},
      {"the first save's number over the second's", nullptr,
       "update 收费汇总表 set 保存编号=(select min(保存编号) from 收费汇总表) where 保存编号=(select max(保存编号) from 收费汇总表);"
       "update 收费明细表 set 保存编号=(select min(保存编号) from 收费汇总表) where 保存编号 is not null"},
  };
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  for (const auto& c : cases)
    for (const bool wholeMonthFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (wholeMonthFirst ? ", the whole month's save taken back first" : ", the item's first"));
      random_.seed(7);
      paid_ = minute_ = 0;
      const qint64 water = oneHouseOneMonth(h);
      exec(u8("insert into 收费汇总表 (收费项目, 年度, 月份, 收费金额, 实收金额, 缴费时间, 缴费方式, 小区代码, 房屋代码) values "
              "('水费', '2005', '1', 3, 3, '2005-02-01 00:00:00', '现金', 'A1', '102')"));
      if (c.before) ASSERT_NO_FATAL_FAILURE(pastTheNumbersCheck(u8(c.before)));
      const QMap<QString, QStringList> before = Snapshot(db());
      ASSERT_NO_FATAL_FAILURE(payOneMonth(h, water, u8(kUnpaid), true));
      ASSERT_NO_FATAL_FAILURE(payOneMonth(h, water, u8(kUnpaid), false));
      if (c.after) ASSERT_NO_FATAL_FAILURE(byTheShell(u8(c.after)));
      const QStringList saves = FieldsIn(db(), u8("select rowid || '|' || 单据号码 from 收费汇总表 where 缴费方式='未缴费' order by 缴费时间"));
      ASSERT_EQ(saves.size(), 2);
      QMap<QString, int> standing = voucherTraces();
      for (int i : wholeMonthFirst ? std::vector<int>{0, 1} : std::vector<int>{1, 0}) {
        TADOQuery journal;
        journal.SetConnection(db());
        journal.SQL.Add(u8("select * from 收费汇总表 where rowid=") + saves.at(i).section(u8("|"), 0, 0));
        journal.Open();
        ReverseJournalPayment(db(), &journal);
        standing.remove(saves.at(i).section(u8("|"), 1));
        EXPECT_EQ(listed(voucherTraces()), listed(standing)) << "after taking back " << saves.at(i).toStdString();
      }
      const QStringList changed = Differences(before, Snapshot(db()));
      EXPECT_TRUE(changed.isEmpty()) << changed.join(u8("\n")).toStdString();
    }
}

// The numbers of "未缴费" saves. A save taken back leaves its number behind: a later save never
// draws it again (a list or a dialog that read the first would take the second, made with the
// same stamps, for it). A file of the release before the counter keeps its numbers as stored,
// one of them drawn twice there, and the next save draws above every number the journal and
// the bill rows hold; so does a counter the sqlite3 shell set back, removed or left holding a
// text between two saves, or bill rows it numbered above the counter, even with the index of
// the bill rows' numbers dropped (which the next start puts back).
TEST_F(PaymentReversalTest, ASaveNumberIsNeverDrawnTwice) {
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  const qint64 water = oneHouseOneMonth(h);
  const QString numbersHeld = u8("select group_concat(房屋代码 || ':' || 保存编号, ' ') from (select 房屋代码, 保存编号 from 收费汇总表 "
                                 "where 保存编号 is not null union all select 房屋代码, 保存编号 from 收费明细表 where 保存编号 is not "
                                 "null order by 1, 2)");
  // The month saved: the number it drew.
  auto save = [&]() -> QString {
    payOneMonth(h, water, u8(kUnpaid), false);
    return stored(u8("select 保存编号 from 收费明细表 where rowid=") + QString::number(water));
  };
  // The save of `number` taken back through the journal.
  auto takeBack = [&](const QString& number) {
    TADOQuery journal;
    journal.SetConnection(db());
    journal.SQL.Add(u8("select * from 收费汇总表 where 房屋代码='101' and 保存编号=") + number);
    journal.Open();
    ASSERT_FALSE(journal.IsEmpty()) << number.toStdString();
    ReverseJournalPayment(db(), &journal);
  };
  for (const char* drawn : {"1", "2"}) {
    const QString number = save();
    EXPECT_EQ(number, u8(drawn));
    takeBack(number);
  }

  const struct {
    const char* name;
    const char* older;  // what the file holds, as another tool or the release before left it
    bool olderRelease;  // the file as the release before kept it: no counter (else the shell wrote it)
    const char* drawn;
  } cases[] = {
      {"the release before, a number drawn twice", "update 收费明细表 set 保存编号=7 where 房屋代码='102'", true, "8"},
      {"the release before, the journal's number above", "update 收费汇总表 set 保存编号=9 where 房屋代码='102'", true, "10"},
      {"the counter set back by another tool", "update 编号计数 set 已用=0", false, "3"},
      {"the counter's row removed by another tool", "delete from 编号计数", false, "3"},
      {"the counter holding a text another tool wrote", "update 编号计数 set 已用=''", false, "3"},
      {"the counter holding a full-width digit another tool wrote", "update 编号计数 set 已用='７'", false, "3"},
      {"a bill row numbered above the counter by another tool", "update 收费明细表 set 保存编号=7 where 房屋代码='102'", false, "8"},
      {"the counter set back and a bill row numbered above it by another tool",
       "update 编号计数 set 已用=0; update 收费明细表 set 保存编号=7 where 房屋代码='102'", false, "8"},
      {"a bill row numbered above the counter by another tool that dropped the numbers' index",
       "drop index 收费明细表_保存编号; update 收费明细表 set 保存编号=11 where 房屋代码='102'", false, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(u8("delete from 收费汇总表 where 房屋代码='102'"));
    exec(u8("delete from 收费明细表 where 房屋代码='102'"));
    exec(u8("update 编号计数 set 已用=2"));
    // A month of house 102 saved twice under number 2 by the release before: its journal row and
    // its bill row, as stored.
    exec(u8("insert into 收费汇总表 (收费项目, 年度, 月份, 收费金额, 实收金额, 缴费时间, 缴费方式, 小区代码, 房屋代码, 保存编号) values "
            "('水费', '2005', '1', 3, 0, '2005-02-01 00:00:00', '未缴费', 'A1', '102', 2)"));
    exec(u8("insert into 收费明细表 (收费名称, 收费金额, 年度, 月份, 小区代码, 房屋代码, 缴费状态, 保存编号) values "
            "('水费', 3, '2005', '1', 'A1', '102', '未缴费', 2)"));
    if (!c.olderRelease) ASSERT_NO_FATAL_FAILURE(byTheShell(u8(c.older)));
    if (c.olderRelease) {
      exec(u8(c.older));
      exec(u8("drop table 编号计数"));
      exec(u8("drop index 收费明细表_保存编号"));
      exec(u8("pragma user_version=") + QString::number(VersionBefore(MainStep::saveNumberCounter)));
      QStringList notices;
      const QString problem = TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices, true);
      ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
      EXPECT_TRUE(notices.isEmpty()) << notices.join(u8("\n")).toStdString();
    }
    const QString held = stored(numbersHeld);
    const QString number = save();
    EXPECT_EQ(number, u8(c.drawn));
    // What the file held stays as stored; the save's number is on its journal row and its bill row.
    EXPECT_EQ(stored(numbersHeld), u8("101:%1 101:%1 ").arg(number) + held);
    takeBack(number);
    if (stored(u8("select count(*) from sqlite_master where name='收费明细表_保存编号'")) == u8("0")) {
      QStringList notices;
      const QString problem = TDm1::UpgradeMainDatabase(TDm1::ProgramDatabaseFiles().value(0), &notices);
      ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
      ASSERT_EQ(stored(u8("select count(*) from sqlite_master where name='收费明细表_保存编号'")), u8("1"))
          << "the start did not put the index back: " << notices.join(u8("\n")).toStdString();
    }
  }
}

// A save draws its number under the write lock, which every other seat waits for: it reads the
// highest numbers the journal and the bill rows hold from the ends of their indexes, never the
// bill rows one by one. An office of a few thousand bill rows, some of them numbered: no
// statement the save runs while it holds the lock walks a table through over as many rows, and
// the number drawn is still above the highest a bill row holds.
TEST_F(PaymentReversalTest, ASaveDrawsItsNumberWithoutReadingTheBillRowsThrough) {
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  const qint64 water = oneHouseOneMonth(h);
  constexpr int kOtherRows = 3000;
  exec(u8("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
          "insert into 收费明细表 (收费名称, 收费金额, 年度, 月份, 小区代码, 房屋代码, 缴费状态, 保存编号) "
          "select '水费', 3, '2005', '1', 'A1', 'B' || i, '未缴费', case when i % 100 = 0 then i / 10 end from n")
           .arg(kOtherRows));
  exec(u8("update 编号计数 set 已用=0"));
  auto* handle = static_cast<sqlite3*>(db()->sqliteHandle());
  // Each statement's rows stepped over by walking a table through (as SQLite counts them),
  // taken as it ends, kept for those that ended while the connection held the write lock.
  QStringList scans;
  for (sqlite3_stmt* st = sqlite3_next_stmt(handle, nullptr); st; st = sqlite3_next_stmt(handle, st))
    sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  {
    const SqliteStatementWatch watch(handle, [](sqlite3_stmt*, const char*) {}, [&](sqlite3_stmt* st) {
      const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
      if (steps >= kOtherRows && sqlite3_txn_state(handle, "main") == SQLITE_TXN_WRITE)
        scans << QString::number(steps) + u8(" rows: ") + QString::fromUtf8(sqlite3_sql(st));
    });
    payOneMonth(h, water, u8(kUnpaid), false);
  }
  EXPECT_TRUE(scans.isEmpty()) << scans.join(u8("\n")).toStdString();
  EXPECT_EQ(stored(u8("select 保存编号 from 收费明细表 where rowid=") + QString::number(water)), u8("301"));
}

// A seat saving a month "未缴费" killed anywhere in its save, from its number's drawing to the
// rows it stamps: the office holds either no save, or the save whole (its row numbered 1 and
// the bill row stamped with that number and its voucher), never the number without the rows.
TEST_F(PaymentReversalTest, ASaveKilledAnywhereLeavesNoSaveOrTheWholeSave) {
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  oneHouseOneMonth(h);
  const QMap<QString, QStringList> before = Snapshot(db());
  const QStringList saving{u8("甲"), u8(kUnpaid), u8("NO.1"), u8("at once")};
  const int duration = childDuration(kMonthSavingSeat, saving);
  const KillCounts counts = KillUntilBothStates(
      kMonthSavingSeat, saving, 10, 73, duration,
      [this] {
        exec(u8("delete from 收费汇总表"));
        exec(u8("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null, 缴费人=null, 收款人=null, 单据号码=null, 缴费前值=null, "
                "保存编号=null"));
        exec(u8("update 编号计数 set 已用=0"));
      },
      [&](int run) {
        if (Differences(before, Snapshot(db())).isEmpty()) return KillOutcome::Before;
        const QString saved = FieldsIn(db(), u8("select group_concat(quote(保存编号) || ' ' || 单据号码) from 收费汇总表")).value(0);
        const QString rows = FieldsIn(db(), u8("select group_concat(收费名称 || ' ' || quote(保存编号) || ' ' || ifnull(单据号码,'-')) "
                                               "from 收费明细表 where 保存编号 is not null")).value(0);
        if (saved == u8("1 NO.1") && rows == u8("水费 1 NO.1")) return KillOutcome::After;
        ADD_FAILURE() << "run " << run << ": the journal holds " << saved.toStdString() << ", the rows " << rows.toStdString();
        return KillOutcome::Other;
      });
  ExpectBothStates(counts, "a month's save");
}

// Two seats (programs of their own) open the single-month window on one month and item, both
// having seen no save of it, or both the same save made before; the first saves it "未缴费" (or
// saves it again), then the second saves or pays it. The second is refused, naming the month,
// and writes nothing: the month keeps its saves one inside the other, whose reversals give the
// office back as it was.
TEST_F(PaymentReversalTest, ASecondSeatSavingOrPayingAMonthSavedMeanwhileIsRefused) {
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  for (const bool savedBefore : {false, true})
  for (const char* second : {"未缴费", "现金"}) {
    SCOPED_TRACE(std::string("the second seat's method ") + second + (savedBefore ? ", the month saved before" : ""));
    const qint64 water = oneHouseOneMonth(h);
    const QMap<QString, QStringList> before = Snapshot(db());
    if (savedBefore) payOneMonth(h, water, u8(kUnpaid), false);
    ASSERT_FALSE(HasFailure());
    Child first(kMonthSavingSeat, {u8("甲"), u8(kUnpaid), u8("NO.1")});
    Child other(kMonthSavingSeat, {u8("乙"), u8(second), u8("NO.2")});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(other.Started());
    ASSERT_EQ(first.Hear(1, "the first seat's dialog open"), QByteArray("r"));
    ASSERT_EQ(other.Hear(1, "the second seat's dialog open"), QByteArray("r"));
    first.Say("s");
    EXPECT_EQ(first.Hear(1, "the first seat's save"), QByteArray("d"));
    const QMap<QString, QStringList> saved = Snapshot(db());
    other.Say("s");
    EXPECT_EQ(other.Hear(1, "the second seat's save"), QByteArray("x"));
    EXPECT_EQ(first.Wait("the first seat's end"), 0);
    EXPECT_EQ(other.Wait("the second seat's end"), 0);
    const QStringList written = Differences(saved, Snapshot(db()));
    EXPECT_TRUE(written.isEmpty()) << written.join(u8("\n")).toStdString();
    // The one payment row, holding the first seat's save over the one made before.
    for (int save = savedBefore ? 2 : 1; save > 0; --save) {
      TADOQuery journal;
      journal.SetConnection(db());
      journal.SQL.Add(u8("select * from 收费汇总表"));
      journal.Open();
      ASSERT_EQ(journal.RecordCount(), 1);
      EXPECT_EQ(ReverseJournalPayment(db(), &journal), save > 1 ? ReversalOutcome::RowRestored : ReversalOutcome::RowDeleted);
    }
    const QStringList changed = Differences(before, Snapshot(db()));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u8("\n")).toStdString();
    if (HasFailure()) break;
  }
}

// One seat (a program of its own) reads January's 水费 of A1/101 in the single-month window and
// opens its dialog; this process, the second seat, then works on the office; then the first
// saves "未缴费" or pays. What the second did to that month (saved or paid it, took back the save
// the first had read) refuses the first, which writes nothing; what it did to another estate's
// house of the code does not. The rows are kept as other hands keep them: the estate in the
// other letter case or none (A1 owns them), no building or owner name. Taking back every
// payment and save afterwards gives the office back as it was.
TEST_F(PaymentReversalTest, WhatASecondSeatDidToTheMonthBetweenTheReadAndTheSaveDecidesIt) {
  enum class Rows { Kept, OtherCase, NoEstate, NoBuildingName, NoOwnerName };
  enum class Then { SavedIt, SavedItWhole, PaidTheRow, PaidTheMonth, TookBackTheSave, TookBackAndSavedAgain, SavedOtherEstates };
  const struct {
    const char* name;
    Rows rows;
    bool savedBefore;  // the month saved "未缴费" before both seats read it
    Then then;
    const char* method;   // what the first seat does
    const char* outcome;  // "x"/"p" refused, "d" done
  } cases[] = {
      {"the second saved it", Rows::Kept, false, Then::SavedIt, "未缴费", "x"},
      {"the second saved the whole month", Rows::Kept, false, Then::SavedItWhole, "未缴费", "x"},
      {"the second paid the row", Rows::Kept, false, Then::PaidTheRow, "未缴费", "p"},
      {"the second paid the row, the first pays", Rows::Kept, false, Then::PaidTheRow, "现金", "p"},
      {"the second paid the month in the window", Rows::Kept, false, Then::PaidTheMonth, "未缴费", "p"},
      {"the second took back the save both read", Rows::Kept, true, Then::TookBackTheSave, "未缴费", "x"},
      {"the second took back the save both read, the first pays", Rows::Kept, true, Then::TookBackTheSave, "现金", "x"},
      {"the second took back the save both read and saved the month again", Rows::Kept, true, Then::TookBackAndSavedAgain, "未缴费", "x"},
      {"the second saved the other estate's house of the code", Rows::Kept, false, Then::SavedOtherEstates, "未缴费", "d"},
      {"rows in the other letter case, the second saved it", Rows::OtherCase, false, Then::SavedIt, "未缴费", "x"},
      {"rows without an estate, the second saved it", Rows::NoEstate, false, Then::SavedIt, "未缴费", "x"},
      {"rows without an estate, the second saved the other estate's house", Rows::NoEstate, false, Then::SavedOtherEstates, "未缴费", "d"},
      {"rows without a building name, the second saved it", Rows::NoBuildingName, false, Then::SavedIt, "未缴费", "x"},
      {"rows without a building name, the first saves again", Rows::NoBuildingName, true, Then::SavedOtherEstates, "未缴费", "d"},
      {"rows without an owner name, the second saved it", Rows::NoOwnerName, false, Then::SavedIt, "未缴费", "x"},
  };
  const House h{u8("A1"), u8("101"), u8("业主101"), false};
  const House other{u8("b2"), u8("101"), u8("业主101"), false};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    oneHouseOneMonth(h);
    // Estate b2 keeps a house of the same code, building and owner, with bills of its own.
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 零头) values "
            "('b2', '西区', 'A', 'A栋', '1单元', '101', '业主101', null)"));
    exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费, 收费类别, 金额) values ('b2', '水费', 0, ") +
         SqlQuote::Text(ChargeFormula::Direct) + u8(", '否', '业主收费金额不同', 0)"));
    exec(u8("insert into 收费明细表 (收费名称, 单价, 收费金额, 计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, 小区代码, 小区名称, "
            "楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态) select 收费名称, 单价, 7.25, 计算公式, 面积或数量, 开始日期, "
            "结束日期, 年度, 月份, 'b2', '西区', 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态 from 收费明细表 "
            "where 收费名称='水费'"));
    const QString a1Rows = u8(" where 小区代码='A1'");
    switch (c.rows) {
      case Rows::Kept: break;
      case Rows::OtherCase: exec(u8("update 收费明细表 set 小区代码='a1'") + a1Rows); break;
      case Rows::NoEstate: exec(u8("update 收费明细表 set 小区代码=null") + a1Rows); break;
      case Rows::NoBuildingName:
        for (const char* table : {"房屋资料", "收费明细表"}) exec(u8("update ") + u8(table) + u8(" set 楼宇名称=null") + a1Rows);
        break;
      case Rows::NoOwnerName:
        for (const char* table : {"房屋资料", "收费明细表"}) exec(u8("update ") + u8(table) + u8(" set 业主名称=null") + a1Rows);
        break;
    }
    const qint64 water = stored(u8("select rowid from 收费明细表 where 收费名称='水费' and ifnull(小区代码,'')<>'b2'")).toLongLong();
    const qint64 otherWater = stored(u8("select rowid from 收费明细表 where 小区代码='b2'")).toLongLong();
    const QMap<QString, QStringList> before = Snapshot(db());
    if (c.savedBefore) ASSERT_NO_FATAL_FAILURE(payOneMonth(h, water, u8(kUnpaid), false));
    const qint64 saveBefore = stored(u8("select ifnull(max(rowid),0) from 收费汇总表")).toLongLong();
    Child first(kMonthSavingSeat, {u8("甲"), u8(c.method), u8("NO.100")});
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Hear(1, "the first seat's dialog open"), QByteArray("r"));
    auto takeBack = [this](qint64 row) {
      TADOQuery journal;
      journal.SetConnection(db());
      journal.SQL.Add(u8("select * from 收费汇总表 where rowid=") + QString::number(row));
      journal.Open();
      ASSERT_FALSE(journal.IsEmpty()) << "payment row " << row;
      ReverseJournalPayment(db(), &journal);
    };
    const auto second = [&] {
      switch (c.then) {
        case Then::SavedIt: return payOneMonth(h, water, u8(kUnpaid), false);
        case Then::SavedItWhole: return payOneMonth(h, water, u8(kUnpaid), true);
        case Then::PaidTheRow: return payQuickly(h, {water}, u8("现金"));
        case Then::PaidTheMonth: return payOneMonth(h, water, u8("现金"), true);
        case Then::TookBackTheSave: return takeBack(saveBefore);
        case Then::TookBackAndSavedAgain:
          ASSERT_NO_FATAL_FAILURE(takeBack(saveBefore));
          return payOneMonth(h, water, u8(kUnpaid), false);
        case Then::SavedOtherEstates: return payOneMonth(other, otherWater, u8(kUnpaid), false);
      }
    };
    ASSERT_NO_FATAL_FAILURE(second());
    const QMap<QString, QStringList> between = Snapshot(db());
    first.Say("s");
    const QByteArray said = first.Hear(1, "the first seat's save");
    EXPECT_EQ(first.Wait("the first seat's end"), 0);
    EXPECT_EQ(said, QByteArray(c.outcome)) << first.Rest().toStdString();
    if (QByteArray(c.outcome) != "d") {
      const QStringList written = Differences(between, Snapshot(db()));
      EXPECT_TRUE(written.isEmpty()) << written.join(u8("\n")).toStdString();
    } else {
      // The first seat's save took up the save it read (or made its own): one save of the month
      // of A1's house, whatever else stands.
      EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 缴费方式='未缴费' and ifnull(小区代码,'')<>'b2'")), 1);
      EXPECT_EQ(count(u8("select count(*) from 收费汇总表 where 单据号码='NO.100'")), 1);
    }
    // Every payment and save taken back, the latest first: the office as it was.
    for (int left = payments(), rounds = 0; left > 0 && rounds < 10; left = payments(), ++rounds)
      ASSERT_NO_FATAL_FAILURE(takeBack(stored(u8("select rowid from 收费汇总表 order by 缴费时间 desc, rowid desc limit 1")).toLongLong()));
    const QStringList changed = Differences(before, Snapshot(db()));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u8("\n")).toStdString();
  }
}

// Paying and taking back while another seat (a program of its own) pays the houses of another
// estate, C3, keeping the same house codes, building and item names: its payment starts with each
// payment and reversal here and runs beside it. Every table holds what it held before, but for
// what that seat wrote: its payments, its houses' bills and change.
TEST_F(PaymentReversalTest, ReversingBesideASeatPayingOtherHousesGivesBackTheWholeOffice) {
  random_.seed(ReversalSeed());
  Child seat(kOtherSeat);
  ASSERT_TRUE(seat.Started());
  int paidThere = 0;
  beside_ = [&](const std::function<void()>& work) {
    seat.Say("p");
    work();
    const QByteArray told = seat.Hear(1, "the other seat's payment");
    EXPECT_NE(told, QByteArray("f")) << "the other seat's payment failed";
    paidThere += told == "d";
  };
  // The other seat's houses: C3's 101 and 102 with a year of bills of both items.
  otherSeatHouses_ = [this] {
    for (const char* code : {"101", "102"}) {
      exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 使用面积, 零头) "
              "values ('C3', '南区', 'A', 'A栋', '1单元', ") + SqlQuote::Text(u8(code)) + u8(", 'C3业主', 90, 80, null)"));
      for (const char* item : {"物业费", "水费"})
        for (int month = 1; month <= 12; ++month)
          exec(u8("insert into 收费明细表 (收费名称, 单价, 收费金额, 计算公式, 面积或数量, 开始日期, 结束日期, 年度, 月份, 小区代码, "
                  "小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态) values (") +
               SqlQuote::Text(u8(item)) + u8(", 0, 66.6666, ") + SqlQuote::Text(ChargeFormula::Direct) + u8(", 1, ") +
               SqlQuote::Date(EncodeDate(2005, month, 1)) + u8(", ") + SqlQuote::Date(EncodeDate(2005, month, 28)) +
               u8(", '2005', ") + SqlQuote::Text(QString::number(month)) + u8(", 'C3', '南区', 'A', 'A栋', '1单元', ") +
               SqlQuote::Text(u8(code)) + u8(", 'C3业主', '未缴费')"));
    }
    for (const char* item : {"物业费", "水费"})
      exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费, 收费类别, 金额) values ('C3', ") +
           SqlQuote::Text(u8(item)) + u8(", 0, ") + SqlQuote::Text(ChargeFormula::Direct) + u8(", '否', '业主收费金额不同', 0)"));
  };
  payOffices({Order::Drawn});
  seat.Say("q");
  EXPECT_EQ(seat.Wait("the other seat's end"), 0);
  EXPECT_GT(paidThere, 0) << "the other seat paid nothing";
}

}  // namespace
