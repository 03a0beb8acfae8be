// Generated offices, not chosen examples: a seeded generator builds an office of two estates
// (dates from 1990 to 2060, estate codes written in either letter case or not at all, items
// only one estate keeps, houses whose building differs between the estates, deposit movements
// of every kind) and drives a random sequence of payments from the deposit and in cash,
// refunds and receipts in 业主押金管理, its rows deleted or redated (those an older release dated
// outside the balance's range too), clean-ups (数据整理) of random periods and reversals
// through the program's own routines. After every step: each house's 押金 equals its ledger
// balance and is never negative; a refused command changed nothing; a payment reversed at once
// gave back the database it found; and a statistic (each in turn) shows the total the test's
// own query over the bills gives.
//
// The office also holds what other tools write: ledger dates in their own forms (no time,
// one-digit months, fractions of a second, each bound of the balance's range and the second
// beside it), house codes with blanks, tabs, U+3000 and full-width letters and digits, amounts
// of 0, negative, with four decimals, and bills without a 缴费状态; deposits are taken up to the
// money limit and past it. Each kind is generated in every run, and the run says so.
//
// That tool writes without the file's form checks (it dropped them), as an older release or an
// import did: bills dated '2015-3-1', '2015/03/01', with a 'T', as a day number, in 年月日, with
// 、, in full-width digits or with blanks around, and on a day no calendar has; ledger rows dated
// so and amounts written as '100元', '' or with a fifth decimal. Then the program starts on the
// file: what it reads is brought into the one stored form, the rest is left as stored, and every
// statistic, list and balance (the ledger's 查找 by date and 业主押金明细表's order and running
// balance among them) equals the test's own reading of the stored values (a date counts only in
// the stored form; an amount that is no number counts as nothing).
//
// Every run takes the fixed seeds and one fresh seed, printed; the failing seed is printed;
// ESTATE_TEST_SEED replays one seed, ESTATE_PROPERTY_STEPS sets the number of steps of
// each seed.
#include <QDate>
#include <QRegularExpression>
#include <QDateEdit>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <map>
#include <set>
#include <type_traits>
#include <iostream>
#include <optional>

#include "billing/deposits.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_fast.h"
#include "billing/yajin.h"
#include "billing/yajinreport.h"
#include "shell/choosehouse.h"
#include "grid/DBGridEh.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/data/backend.h"
#include "platform/data/jet.h"
#include "platform/exception.h"
#include "shell/depositrange.h"
#include "shell/estatehouse.h"
#include "shell/maintenance.h"
#include "stats/combined.h"
#include "stats/paymentstats.h"
#include "stats/tuipudan.h"
#include "tests/shell/cleanup_window.h"
#include "tests/support/data_module_test.h"
#include "tests/support/db_values.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_seed.h"

namespace {

QString t(const char* utf8) { return QString::fromUtf8(utf8); }

// The estates, their names, and what each keeps.
const char* const kEstates[] = {"QA", "QB"};
const char* const kEstateNames[] = {"澄川", "临江"};
// Buildings: both estates keep the code 02 under other names, and the name 1栋 under other codes;
// QB's C3 (C座) has letters, which bill rows write in either case.
const char* const kBuildings[2][2][2] = {{{"01", "1栋"}, {"02", "2栋"}}, {{"02", "1栋"}, {"C3", "C座"}}};
// Items: 物管费 kept by both at their own prices, 公摊水电费 and 水费 by QA only, 电费 and 停车费
// by QB only, 综合管理费 kept without an estate.
struct Item {
  const char* estate;  // empty: kept without an estate
  const char* name;
};
const Item kItems[] = {{"QA", "物管费"}, {"QB", "物管费"}, {"QA", "公摊水电费"}, {"QA", "水费"},
                       {"QB", "电费"},   {"QB", "停车费"}, {"", "综合管理费"}};
const char* const kItemNames[] = {"物管费", "公摊水电费", "水费", "电费", "停车费", "综合管理费"};
// Names bill rows carry that no estate keeps: a charge group's item, and names that differ from
// one only by a blank or a full-width digit (no group takes these).
const char* const kUnkeptNames[] = {"电费1", "自用水费", "水费 ", "电费１", " 物管费"};
// House codes as other tools write them: blanks before, after, a tab, an ideographic space,
// full-width letters and digits. None is a house of the register.
const char* const kWrittenCodes[][2] = {{"code with a blank before", " %1"}, {"code with a blank after", "%1 "},
                                        {"code with a tab", "%1\t"},       {"code with U+3000", "%1\u3000"},
                                        {"full-width code", "Ｈ%2"},         {"full-width digit", "H%2"}};
// Ledger dates as other tools write them: the kind, and the text (%1 a year of the range).
const char* const kWrittenDates[][2] = {
    {"date without a time", "%1-03-07"},          {"one-digit month and day", "%1-3-7 9:05:00"},
    {"2000-01-01 0:00", "2000-01-01 0:00"},      {"2049-12-31 23:59:59.9", "2049-12-31 23:59:59.9"},
    {"2050-01-01 exactly", "2050-01-01"},         {"range start less 1 s", "1999-12-31 23:59:59"},
    {"range start", "2000-01-01 00:00:00"},       {"range end", "2050-01-01 23:59:59"},
    {"range end plus 1 s", "2050-01-02 00:00:00"}, {"one-digit month at the range end", "2050-1-1 12:00:00"},
    {"slashes", "%1/3/7 10:00:00"},               {"年月日", "%1年3月7日"},
    {"、", "%1、3、7"},                            {"full-width digits", "２０３１－０３－０７"},
    {"blanks around", " %1-03-07 08:00:00 "},     {"a day no calendar has", "%1-02-30 00:00:00"}};
// Bill dates (开始日期) as other tools write them: %1 the year, %2 the month, %3 the month with two
// digits; %4 the day number of the month's first day.
const char* const kWrittenBillDates[][2] = {
    {"bill dated with a one-digit month", "%1-%2-1"},      {"bill dated with slashes", "%1/%3/01"},
    {"bill dated with a T", "%1-%3-01T00:00:00"},          {"bill dated by a day number", "%4"},
    {"bill dated in 年月日", "%1年%2月1日"},                 {"bill dated with 、", "%1、%2、1"},
    {"bill dated in full-width digits", "<wide>%1-%3-01"}, {"bill dated with blanks around", "  %1-%3-01 00:00:00 "},
    {"bill dated on a day no calendar has", "%1-02-30 00:00:00"}};
// Amounts of ledger rows as other tools write them.
const char* const kWrittenAmounts[][2] = {
    {"amount written as 100元", "'100元'"}, {"amount written empty", "''"}, {"amount with a fifth decimal", "500.00015"}};
// The deposit categories: the settlement's and report one's, and one neither counts.
const char* const kCategories[] = {"物管费保证金", "公摊水电费押金", "宣传推广费押金", "行为保证金", "综合管理费保证金", "装修保证金"};
// The item names of report one's to three's charge groups.
const char* const kGroupItems = "('物管费','公摊水电费','宣传推广费','经营管理费','综合管理费','自用电费','电费','电费1','自用水费','水费')";

// The bill rows with the estate each belongs to by the office's rule (re, upper case): a row
// without an estate is the house's of the lowest estate code keeping its house code; and the
// date each is of (sd): its stored 开始日期 when that is a day of the calendar written as the
// program writes dates, else none.
const char* const kRuledBills =
    "with r as (select b.*, upper(case when coalesce(b.小区代码,'')<>'' then b.小区代码 else "
    "coalesce((select min(upper(coalesce(h.小区代码,''))) from 房屋资料 h where upper(h.房屋代码)=upper(b.房屋代码)),'') "
    "end) as re, case when b.开始日期 = strftime('%Y-%m-%d %H:%M:%S', b.开始日期, '+0 days') then b.开始日期 end as sd "
    "from 收费明细表 b) ";
// The deposit statistics take a movement by its date value, as the balance does (a date
// another tool wrote as "2031-3-7" or "2031/3/7" is of that day; one nothing reads of none).
const char* const kRuledDeposits =
    "with r as (select d.*, upper(case when coalesce(d.小区代码,'')<>'' then d.小区代码 else "
    "coalesce((select min(upper(coalesce(h.小区代码,''))) from 房屋资料 h where upper(h.房屋代码)=upper(d.房屋代码)),'') "
    "end) as re from 押金明细表 d) ";

// Rows (of kRuledBills or kRuledDeposits) of a house of the register: the combined reports
// list the register's houses.
const char* const kRegistered = " and exists (select 1 from 房屋资料 h where upper(coalesce(h.小区代码,''))=r.re and upper(h.房屋代码)=upper(r.房屋代码))";

struct House {
  QString estate, code;
};

class GeneratedOfficesTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases(true);
    LogIn(t("管理员甲"), {"编辑权", "删除权", "打印权", "导出权", "查找权", "操作员设置"});
  }
  void TearDown() override {
    window_.reset();
    CloseDatabases();
  }

  // --- the generator ----------------------------------------------------------------------

  int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(*draw_); }
  bool chance(int percent) { return upTo(100) < percent; }
  // An amount of 0.01 to 500.00.
  Money amount() { return Money::fromUnits(qint64(1 + upTo(50000)) * 100); }
  // An estate code as a row may carry it: as kept, in the other letter case, empty or null
  // (only where `withoutEstate` allows: a row without an estate is the house's of the lowest
  // estate code keeping its code).
  QString writtenEstate(const QString& estate, bool withoutEstate = true) {
    switch (upTo(withoutEstate ? 6 : 4)) {
      case 0: return estate.toLower();
      case 4: return QString();     // empty
      case 5: return t("<null>");  // no value
      default: return estate;
    }
  }
  static QString estateValue(const QString& written) {
    return written == t("<null>") ? t("null") : SqlQuote::Text(written);
  }
  // A bill's amount: mostly 0.01 to 500.00, and each kind other tools write: 0, negative, four
  // decimals. The kinds come in turn, so that every office has each. A negative amount only
  // for an item no estate keeps, even once the start has trimmed its name (`kept` false): the
  // statistics by item and building list a line only where a figure is above 0, and such items
  // are in none of their lines.
  Money billAmount(bool kept = true) {
    if (!kept && negatives_++ % 2 == 0) {
      ++made_["negative bill"];
      return -amount();
    }
    switch (billAmounts_++ % 10) {
      case 0: ++made_["bill of 0"]; return Money();
      case 2: ++made_["bill of four decimals"]; return Money::fromUnits(1 + qint64(upTo(5000000)));
      default: return amount();
    }
  }
  // Whether an item name is one an estate keeps once its blanks around are trimmed (as the
  // program's start trims them).
  static bool keptOnceTrimmed(const QString& item) {
    return std::any_of(std::begin(kItemNames), std::end(kItemNames), [&](const char* n) { return t(n) == item.trimmed(); });
  }
  // A moment from 1990 to 2060.
  TDateTime anyMoment() {
    const int year = 1990 + upTo(71), month = 1 + upTo(12), day = 1 + upTo(QDate(year, month, 1).daysInMonth());
    return EncodeDateTime(year, month, day, upTo(24), upTo(60), upTo(60));
  }

  // The office as older releases and other tools left it, the stored forms' checks aside (the
  // names, codes, dates and amounts below are what those hands wrote).
  void generate() {
    // The other tool writes without the file's form checks.
    TakeOffFormChecks(db());
    exec(t("insert into 小区资料 (小区代码, 小区名称) values ('QA', '澄川'), ('QB', '临江')"));
    for (int e = 0; e < 2; ++e)
      for (const auto& b : kBuildings[e])
        exec(t("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('%1', '%2', '%3', '%4')")
                 .arg(t(kEstates[e]), t(kEstateNames[e]), t(b[0]), t(b[1])));
    for (const Item& i : kItems)
      exec(t("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values (%1, '%2', %3, '直接输入金额')")
               .arg(*i.estate ? SqlQuote::Text(t(i.estate)) : t("null"), t(i.name), SqlQuote::Money(amount())));
    // Houses H1 to H4: each in one estate or both, in a building of its own estate.
    for (int n = 1; n <= 4; ++n) {
      const QString code = t("H%1").arg(n);
      const int where = upTo(3);  // 0: QA, 1: QB, 2: both
      for (int e = 0; e < 2; ++e) {
        if (where != 2 && where != e) continue;
        const auto& b = kBuildings[e][upTo(2)];
        exec(t("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, 零头, 押金) "
               "values ('%1', '%2', '%3', '%4', '一单元', '%5', '%6', 80, 0, 0)")
                 .arg(t(kEstates[e]), t(kEstateNames[e]), t(b[0]), t(b[1]), code, t(kEstateNames[e]) + code));
        houses_.push_back({t(kEstates[e]), code});
      }
    }
    // Bills: months from 1990 to 2060 of any item, the other estate's too; the building as the
    // house keeps it, another estate's code, another estate's name without a code, no code, or a
    // code nobody keeps; now and then its code and name in the other letter case.
    std::set<QString> written;
    for (const House& h : houses_) {
      const int e = h.estate == t("QA") ? 0 : 1;
      for (int k = 8 + upTo(10); k > 0; --k) {
        const int year = 1990 + upTo(71), month = 1 + upTo(12);
        const bool kept = !chance(15);
        const QString item = kept ? t(kItemNames[upTo(6)]) : t(kUnkeptNames[upTo(5)]);
        const QString estate = writtenEstate(h.estate);
        const QString key = h.code + item + QString::number(year * 100 + month) + (estate == t("<null>") ? QString() : estate.toUpper());
        if (!written.insert(key).second) continue;
        QString code, name;
        const QString own = stored(t("select 楼宇代码||'|'||楼宇名称 from 房屋资料 where 小区代码='%1' and 房屋代码='%2'").arg(h.estate, h.code));
        switch (upTo(9)) {
          case 0: code = t(kBuildings[1 - e][upTo(2)][0]), name = t(kBuildings[1 - e][upTo(2)][1]); break;
          case 1: name = own.section(QLatin1Char('|'), 1); break;
          case 2: code = t("09"), name = t("9栋"); break;
          case 3: name = t(kBuildings[1 - e][upTo(2)][1]); break;
          default: code = own.section(QLatin1Char('|'), 0, 0), name = own.section(QLatin1Char('|'), 1); break;
        }
        if (chance(30)) code = code.toLower(), name = name.toLower();
        // A building no estate keeps, named in either letter case without a code: the rows are
        // placed by their house, whatever case each is written in.
        if (++unkeptNames_ % 11 == 0) {
          code.clear();
          name = unkeptNames_ % 22 == 0 ? t("D座") : t("d座");
          ++made_[name == t("D座") ? "unkept building name" : "unkept building name in lower case"];
        }
        const bool withoutStatus = ++statuses_ % 13 == 0;
        const QDate first(year, month, 1);
        exec(t("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, 开始日期, "
               "结束日期, 年度, 月份, 缴费状态) values (%1, %2, %3, '一单元', '%4', '业主', '%5', 0, %6, '%7', '%8', '%9', '%10', %11)")
                 .arg(estateValue(estate), code.isEmpty() ? t("null") : SqlQuote::Text(code), SqlQuote::Text(name), chance(20) ? h.code.toLower() : h.code, item,
                      SqlQuote::Money(billAmount(keptOnceTrimmed(item))), first.toString(t("yyyy-MM-dd 00:00:00")),
                      first.addMonths(1).addDays(-1).toString(t("yyyy-MM-dd 00:00:00")), QString::number(year))
                 .arg(month)
                 .arg(withoutStatus ? t("null") : t("'未缴费'")));
        if (withoutStatus) ++made_["bill without a status"];
      }
      // Deposits: receipts on any date; refunds and offsets within the balance's dates, never
      // more than what the house holds there. A movement without an estate only where it is the
      // house's.
      const bool owner = h.estate == t("QA") || std::none_of(houses_.begin(), houses_.end(), [&](const House& o) {
                           return o.estate == t("QA") && o.code == h.code;
                         });
      Money held;
      for (int k = 1 + upTo(4); k > 0; --k) {
        const bool out = held > Money() && chance(40);
        const TDateTime when = out ? EncodeDateTime(2000 + upTo(50), 1 + upTo(12), 1 + upTo(28), 9, 0, 0) : anyMoment();
        const Money sum = out ? Money::fromUnits(1 + qint64(upTo(int(std::min<qint64>(held.units(), 2000000000))))) : amount();
        const char* type = out ? (chance(50) ? "退还" : "冲抵费用") : "收取";
        exec(t("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额) values (%1, %2, '%3', '%4', '%5', %6)")
                 .arg(SqlQuote::Date(when), estateValue(writtenEstate(h.estate, owner)), chance(20) ? h.code.toLower() : h.code, t(type), t(kCategories[upTo(6)]),
                      SqlQuote::Money(sum)));
        const int year = int(ToQDateTime(when).date().year());
        if (out) held -= sum;
        else if (year >= 2000 && year < 2050) held += sum;
      }
      // A movement an older release dated outside the balance's range: a refund or an offset
      // too, which the balance never counted either. One for every house, so that a run finds
      // such rows to delete as well as to redate whatever its seed.
      {
        const TDateTime when = chance(50) ? EncodeDateTime(1990 + upTo(10), 1 + upTo(12), 1 + upTo(28), 9, 0, 0)
                                          : EncodeDateTime(2051 + upTo(10), 1 + upTo(12), 1 + upTo(28), 9, 0, 0);
        const char* type = chance(60) ? "收取" : chance(50) ? "退还" : "冲抵费用";
        exec(t("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额) values (%1, %2, '%3', '%4', '%5', %6)")
                 .arg(SqlQuote::Date(when), estateValue(writtenEstate(h.estate, owner)), h.code, t(type), t(kCategories[upTo(6)]),
                      SqlQuote::Money(amount())));
      }
    }
    // Every office has a negative bill, though its draws may give no bill of an item no estate
    // keeps (a negative amount is only for such a bill): one is added then, of a house, on its
    // own building, in a month no bill of that name of the house holds. The other bills' draws
    // are as they were, and so is an office that has one.
    if (made_["negative bill"] == 0) {
      const House& h = houses_[size_t(upTo(int(houses_.size())))];
      std::vector<QString> unkept;
      for (const char* name : kUnkeptNames)
        if (!keptOnceTrimmed(t(name))) unkept.push_back(t(name));
      int year = 0, month = 0;
      QString item;
      do {
        year = 1990 + upTo(71), month = 1 + upTo(12);
        item = unkept[size_t(upTo(int(unkept.size())))];
      } while (!written.insert(h.code + item + QString::number(year * 100 + month) + h.estate).second);
      const QString own = stored(t("select 楼宇代码||'|'||楼宇名称 from 房屋资料 where 小区代码='%1' and 房屋代码='%2'").arg(h.estate, h.code));
      const QDate first(year, month, 1);
      exec(t("insert into 收费明细表 (小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, 开始日期, "
             "结束日期, 年度, 月份, 缴费状态) values ('%1', %2, %3, '一单元', '%4', '业主', '%5', 0, %6, '%7', '%8', '%9', '%10', '未缴费')")
               .arg(h.estate, SqlQuote::Text(own.section(QLatin1Char('|'), 0, 0)), SqlQuote::Text(own.section(QLatin1Char('|'), 1)), h.code,
                    item, SqlQuote::Money(billAmount(false)), first.toString(t("yyyy-MM-dd 00:00:00")),
                    first.addMonths(1).addDays(-1).toString(t("yyyy-MM-dd 00:00:00")), QString::number(year))
               .arg(month));
    }
    // Bills and deposit movements of codes written with blanks or full-width characters: each
    // form once, of a house's code, for the estate the house is in.
    for (const auto& form : kWrittenCodes) {
      const House& h = houses_[size_t(upTo(int(houses_.size())))];
      const QString code = t(form[1]).replace(t("%1"), h.code).replace(t("%2"), QString(QChar(0xFF10 + h.code.mid(1).toInt())));
      const int year = 2000 + upTo(50), month = 1 + upTo(12);
      const QDate first(year, month, 1);
      exec(t("insert into 收费明细表 (小区代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, 开始日期, 结束日期, 年度, "
             "月份, 缴费状态) values ('%1', '1栋', '一单元', %2, '业主', '%3', 0, %4, '%5', '%6', '%7', '%8', '未缴费')")
               .arg(h.estate, SqlQuote::Text(code), t(kItemNames[upTo(6)]), SqlQuote::Money(billAmount()),
                    first.toString(t("yyyy-MM-dd 00:00:00")), first.addMonths(1).addDays(-1).toString(t("yyyy-MM-dd 00:00:00")))
               .arg(year)
               .arg(month));
      exec(t("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额) values (%1, '%2', %3, '收取', '%4', %5)")
               .arg(SqlQuote::Date(EncodeDateTime(2000 + upTo(50), 1 + upTo(12), 1 + upTo(28), 9, 0, 0)), h.estate,
                    SqlQuote::Text(code), t(kCategories[upTo(6)]), SqlQuote::Money(amount())));
      ++made_[form[0]];
    }
    // Receipts dated as other tools write dates: each form once, for a house of its estate.
    for (const auto& form : kWrittenDates) {
      const House& h = houses_[size_t(upTo(int(houses_.size())))];
      exec(t("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额) values ('%1', '%2', '%3', '收取', '%4', %5)")
               .arg(t(form[1]).replace(t("%1"), QString::number(2000 + upTo(50))), h.estate, h.code, t(kCategories[upTo(6)]), SqlQuote::Money(amount())));
      ++made_[form[0]];
    }
    // Bills dated as other tools write dates: each form once, of a house's code, for the estate
    // the house is in, in a month of 2000 to 2049; 年度 and 月份 as the month's.
    for (const auto& form : kWrittenBillDates) {
      const House& h = houses_[size_t(upTo(int(houses_.size())))];
      // A month and item of the house no bill holds yet.
      int year = 0, month = 0;
      QString item;
      do {
        year = 2000 + upTo(50), month = form[1] == std::string("%1-02-30 00:00:00") ? 2 : 1 + upTo(12);
        item = t(kItemNames[upTo(6)]);
      } while (!written.insert(h.code + item + QString::number(year * 100 + month) + h.estate).second);
      QString date = t(form[1]).replace(t("%1"), QString::number(year)).replace(t("%2"), QString::number(month))
                         .replace(t("%3"), QString::number(month).rightJustified(2, QLatin1Char('0')))
                         .replace(t("%4"), QString::number(qint64(EncodeDate(year, month, 1))));
      if (date.startsWith(t("<wide>"))) {
        date = date.mid(6);
        for (QChar& c : date)
          if (c.isDigit()) c = QChar(char16_t(0xFF10 + c.digitValue()));
      }
      const bool number = t(form[1]) == t("%4");
      exec(t("insert into 收费明细表 (小区代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 收费名称, 单价, 收费金额, 开始日期, 年度, 月份, 缴费状态) "
             "values ('%1', '1栋', '一单元', '%2', '业主', '%3', 0, %4, %5, '%6', '%7', '未缴费')")
               .arg(h.estate, h.code, item, SqlQuote::Money(billAmount()), number ? date + t(".0") : SqlQuote::Text(date))
               .arg(year)
               .arg(month));
      ++made_[form[0]];
    }
    // Ledger amounts as other tools write them: each once, a receipt of a house.
    for (const auto& form : kWrittenAmounts) {
      const House& h = houses_[size_t(upTo(int(houses_.size())))];
      exec(t("insert into 押金明细表 (日期, 小区代码, 房屋代码, 操作类型, 押金类别, 金额) values (%1, '%2', '%3', '收取', '%4', %5)")
               .arg(SqlQuote::DateText(EncodeDateTime(2000 + upTo(50), 1 + upTo(12), 1 + upTo(28), 9, 0, 0)), h.estate, h.code,
                    t(kCategories[upTo(6)]), t(form[1])));
      ++made_[form[0]];
    }
    // The program starts on the file: its checks are put back and what it reads is brought into
    // the one stored form.
    startOnTheFile();
    // Each house's 押金 as its ledger says.
    for (const House& h : houses_)
      exec(t("update 房屋资料 set 押金=%1 where 小区代码='%2' and 房屋代码='%3'")
               .arg(SqlQuote::Money(DepositBalanceOf(db(), h.estate, h.code)), h.estate, h.code));
  }

  // The program's start on the data folder: the main database's own objects checked and mended,
  // the values brought into their stored forms; then the connections open again.
  void startOnTheFile() {
    Dm1->ADO_system->Close();
    Dm1->db_local->Close();
    const TDm1::StartCheck check = TDm1::PrepareDatabases();
    EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
    Dm1->ADO_system->Open();
    Dm1->db_local->Open();
    expectLeftListed(check.notices);
  }

  // The administrator's list of values left as stored names exactly the values the file still
  // holds in another form after the start, by the test's own reading: a date column's value
  // that is not the text SQLite writes for the moment it reads (a day past its month's end read
  // as the next month's), a money column's that is no number of at most four decimals, a
  // code's with blanks around it.
  void expectLeftListed(const QStringList& notices) {
    QStringList own;
    for (const QString& table : FieldsIn(db(), t("select name from sqlite_master where type='table' and name not like 'sqlite%'"))) {
      for (const QString& column : FieldsIn(db(), t("select name || '|' || upper(type) from pragma_table_info('%1')").arg(table))) {
        const QString name = column.section(QLatin1Char('|'), 0, 0), type = column.section(QLatin1Char('|'), 1);
        const QString x = SqlQuote::Identifier(name);
        QString off;
        if (type.startsWith(t("DATETIME"))) off = t("%1 is not strftime('%Y-%m-%d %H:%M:%S', %1, '+0 days')").arg(x);
        else if (type.startsWith(t("MONEY"))) off = t("typeof(%1) not in ('integer', 'real') or round(%1, 4) <> %1").arg(x);
        if (type.startsWith(t("TEXT")) && (name.endsWith(t("代码")) || name == t("收费名称") || name == t("关联单位") || name == t("投诉单号"))) {
          // Blanks as a clerk's typing loses them: a tab and U+3000 as well as a space (SQLite's
          // trim() takes spaces alone).
          const QString separator(QChar(0x1F));
          for (const QString& r : FieldsIn(db(), t("select rowid, %2 from %1 where %2 is not null").arg(SqlQuote::Identifier(table), x), separator))
            if (const QString code = r.section(separator, 1); code != code.trimmed()) own << table + t("|") + r.section(separator, 0, 0) + t("|") + name;
          continue;
        }
        if (off.isEmpty()) continue;
        for (const QString& row : FieldsIn(db(), t("select rowid from %1 where %2 is not null and (%3)").arg(SqlQuote::Identifier(table), x, off)))
          own << table + t("|") + row + t("|") + name;
      }
    }
    QStringList listed;
    bool cut = false;
    static const QRegularExpression line(t("^表 (\\S+)  第 (\\d+) 行  (.+?)：“"));
    for (const QString& notice : notices)
      for (const QString& l : notice.split(QLatin1Char('\n'))) {
        if (l.startsWith(t("…… 共"))) cut = true;
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch()) listed << m.captured(1) + t("|") + m.captured(2) + t("|") + m.captured(3);
      }
    own.sort();
    listed.sort();
    made_["value left as stored"] += int(own.size());
    if (cut) EXPECT_LE(listed.size(), own.size());
    else EXPECT_EQ(listed.join(t("\n")).toStdString(), own.join(t("\n")).toStdString());
  }

  // --- what is checked ----------------------------------------------------------------------

  // The whole main database, every row and column (DatabaseDump).
  QString dump() { return DatabaseDump(db()); }
  Money sumOf(TADOConnection* on, const QString& sql) {
    TADOQuery q;
    q.SetConnection(on);
    q.SQL.Add(sql);
    q.Open();
    return q.IsEmpty() || q.Fields()[0]->IsNull() ? Money() : q.Fields()[0]->AsMoney();
  }
  Money bills(const QString& where) { return sumOf(db(), t(kRuledBills) + t("select sum(收费金额) from r where ") + where); }
  Money scratch(const char* sql) { return sumOf(Dm1->db_local, t(sql)); }

  // Whether the balance counts a ledger row whose date is stored as `text`, read as the test
  // reads dates: year, month and day separated by "-" or "/", an optional time of hours and
  // minutes with optional seconds and fraction (dropped); from 2000-01-01 0:00:00 to
  // 2050-01-01 23:59:59. Anything else is no date, and not counted.
  static bool ownDateCounts(const QString& text) {
    const QStringList parts = text.trimmed().split(QRegularExpression(t("[ T]+")));
    const QStringList day = parts.value(0).split(QRegularExpression(t("[-/]")));
    if (day.size() != 3 || parts.size() > 2) return false;
    const QDate date(day[0].toInt(), day[1].toInt(), day[2].toInt());
    if (!date.isValid()) return false;
    QTime time(0, 0);
    if (parts.size() == 2) {
      const QStringList hms = parts[1].section(QLatin1Char('.'), 0, 0).split(QLatin1Char(':'));
      if (hms.size() < 2) return false;
      time = QTime(hms[0].toInt(), hms[1].toInt(), hms.value(2).toInt());
      if (!time.isValid()) return false;
    }
    const QDateTime moment(date, time);
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0)) <= moment && moment <= QDateTime(QDate(2050, 1, 1), QTime(23, 59, 59));
  }
  // An amount as the test reads a stored 金额: a number, or a decimal text (rounded to four
  // decimals); any other text is no amount.
  static Money ownAmount(const Variant& stored) {
    if (!stored.isText()) return stored.toMoney();
    bool ok = false;
    const double d = stored.toString().trimmed().toDouble(&ok);
    return ok ? Money::fromDouble(d) : Money();
  }
  // The balance of house `h` by the test's own reading of the ledger: the house's movements by
  // the estate rule that ownDateCounts counts, receipts less refunds and offsets.
  Money ownBalance(const House& h) {
    TADOQuery q;
    q.SetConnection(db());
    q.SQL.Add(t(kRuledDeposits) + t("select cast(日期 as text) as d, case when 操作类型='收取' then 金额 when 操作类型 in ('退还','冲抵费用') "
                                    "then -金额 end as m from r where re='%1' and upper(房屋代码)='%2'")
                                      .arg(h.estate.toUpper(), h.code.toUpper()));
    q.Open();
    Money sum;
    for (q.First(); !q.Eof(); q.Next())
      if (!q.Fields()[1]->IsNull() && ownDateCounts(q.Fields()[0]->AsString())) sum += ownAmount(q.Fields()[1]->Value());
    return sum;
  }

  // Each house's 押金 equals its ledger's balance and is not negative, nor beyond the money
  // limit; the balance as the program reads it and as the test reads the ledger (ownBalance).
  QStringList depositFaults() {
    QStringList out;
    for (const House& h : houses_) {
      const Money ledger = DepositBalanceOf(db(), h.estate, h.code);
      const Money total = sumOf(db(), t("select 押金 from 房屋资料 where 小区代码='%1' and 房屋代码='%2'").arg(h.estate, h.code));
      const Money own = ownBalance(h);
      if (total != ledger || ledger < Money() || own != ledger || total.units() >= kMaxStoredMoneyUnits)
        out << h.estate + t("/") + h.code + t(": 押金 ") + total.toString() + t(", ledger balance ") + ledger.toString() +
                   t(", the ledger's rows ") + own.toString();
    }
    return out;
  }

  // The window of a statistic, made as its opener makes it. One at a time, as the program
  // shows them: the windows share the scratch table and its grid's footers.
  template <class W>
  W* window() {
    window_.reset();
    auto* w = new W();
    w->FillFilterLists();
    if constexpr (std::is_base_of_v<TMonthlyCombinedReport, W>) EmptyTroubleTableForOpening();
    else EmptyScratchForOpening();
    window_.reset(w);
    return w;
  }
  static void setPeriod(TStatisticsWindow* w, QDate from, QDate to) {
    w->DateTimePicker1->SetDate(from);
    w->DateTimePicker2->SetDate(to);
  }
  // Chooses the year `year` in a year box when it lists it, else one it lists; the year chosen.
  int chooseYear(QComboBox* box, int year) {
    int i = -1;
    for (int k = 0; k < box->count() && i < 0; ++k)
      if (box->itemText(k).left(4).toInt() == year) i = k;
    if (i < 0) i = upTo(box->count());
    box->setCurrentIndex(i);
    return box->itemText(i).left(4).toInt();
  }
  // A period of months from 1990 to 2060, and the same as a condition on 年度 and 月份.
  std::pair<QDate, QDate> anyPeriod() {
    QDate a(1990 + upTo(71), 1 + upTo(12), 1 + upTo(28)), b(1990 + upTo(71), 1 + upTo(12), 1 + upTo(28));
    if (chance(30)) a = QDate(1990, 1, 1), b = QDate(2060, 12, 28);
    if (b < a) std::swap(a, b);
    return {a, b};
  }
  static QString monthsOf(QDate a, QDate b) {
    return t("(cast(年度 as integer)*12+cast(月份 as integer) between %1 and %2)").arg(a.year() * 12 + a.month()).arg(b.year() * 12 + b.month());
  }
  static QString firstDays(QDate a, QDate b) {
    return t("(sd between '%1' and '%2 23:59:59')").arg(QDate(a.year(), a.month(), 1).toString(t("yyyy-MM-dd")),
                                                           QDate(b.year(), b.month(), 1).toString(t("yyyy-MM-dd")));
  }

  struct Figure {
    QString name;
    Money shown, expected;
  };
  // Runs statistic `which` (0 to 13) over a random period; the figures it shows and the test's
  // own totals of them.
  std::vector<Figure> statistic(int which) {
    // The ledger's lists draw from their own sequence: the office and its steps stay those of the seed.
    struct Drawing {
      GeneratedOfficesTest* test;
      std::mt19937* was;
      ~Drawing() { test->draw_ = was; }
    } drawing{this, draw_};
    if (which >= 12) draw_ = &ledgerRandom_;
    const auto [a, b] = anyPeriod();
    const QString period = a.toString(t("yyyy-MM")) + t("..") + b.toString(t("yyyy-MM"));
    std::vector<Figure> out;
    ScriptedUi ui;
    auto figure = [&](const char* name, Money shown, Money expected) { out.push_back({t(name) + t(" ") + period, shown, expected}); };
    switch (which) {
      case 0: {
        auto* w = window<TForm_statistics_money>();
        setPeriod(w, a, b);
        w->SpeedButton1->click();
        figure("month totals, due", scratch("select sum(moneya) from 通用"), bills(monthsOf(a, b)));
        figure("month totals, paid", scratch("select sum(moneyb) from 通用"), bills(monthsOf(a, b) + t("and 缴费状态 is not '未缴费'")));
        figure("month totals, unpaid", scratch("select sum(moneyc) from 通用"), bills(monthsOf(a, b) + t("and 缴费状态='未缴费'")));
        break;
      }
      case 1: {
        auto* w = window<TForm_statistics_item>();
        setPeriod(w, a, b);
        w->SpeedButton1->click();
        // Every bill of the period, whatever its item name holds (one no item keeps, or none).
        figure("item totals, due", scratch("select sum(moneya) from 通用"), bills(monthsOf(a, b)));
        figure("item totals, paid", scratch("select sum(moneyb) from 通用"), bills(monthsOf(a, b) + t("and 缴费状态 is not '未缴费'")));
        figure("item totals, unpaid", scratch("select sum(moneyc) from 通用"), bills(monthsOf(a, b) + t("and 缴费状态='未缴费'")));
        break;
      }
      case 2: {
        auto* w = window<TForm_statistics_arrear>();
        setPeriod(w, a, b);
        w->SpeedButton1->click();
        // The houses of the register, each month it owes more than 0.
        figure("arrears, grand total", scratch("select sum(moneyb) from 通用 where textb='合   计'"),
               sumOf(db(), t(kRuledBills) + t("select sum(s) from (select sum(收费金额) as s from r where %1 and 缴费状态='未缴费' and "
                                              "exists (select 1 from 房屋资料 h where upper(coalesce(h.小区代码,''))=r.re and "
                                              "h.房屋代码=r.房屋代码) group by re, upper(房屋代码), 年度, 月份) where s > 0")
                                               .arg(monthsOf(a, b))));
        break;
      }
      case 3: case 4: case 5: {
        TStatisticsWindow* w = which == 3 ? static_cast<TStatisticsWindow*>(window<TForm_statistics_quankuang>())
                               : which == 4 ? static_cast<TStatisticsWindow*>(window<TForm_statistics_yijiao>())
                                            : static_cast<TStatisticsWindow*>(window<TForm_statistics_weijiao>());
        setPeriod(w, a, b);
        w->SpeedButton1->click();
        if (which == 3) figure("full status list", scratch("select sum(moneya) from 通用"), bills(firstDays(a, b)));
        if (which == 4) figure("paid list", scratch("select sum(moneyb) from 通用"), bills(firstDays(a, b) + t("and 缴费状态 is not '未缴费'")));
        if (which == 5) figure("unpaid list", scratch("select sum(moneyb) from 通用"), bills(firstDays(a, b) + t("and 缴费状态='未缴费'")));
        break;
      }
      case 6: {
        auto* w = window<TForm_statistics_storey>();
        setPeriod(w, a, b);
        w->SpeedButton1->click();
        const QString end = QDate(b.year(), b.month(), 1).addMonths(1).addDays(-1).toString(t("yyyy-MM-dd"));
        figure("building totals, period", scratch("select sum(moneya) from 通用"),
               bills(t("(sd between '%1' and '%2 23:59:59')").arg(QDate(a.year(), a.month(), 1).toString(t("yyyy-MM-dd")), end)));
        figure("building totals, all time", scratch("select sum(moneyd) from 通用"), bills(t("(sd between '2000-01-01' and '2050-01-01 23:59:59')")));
        // Each building's line: a row is on its estate's building of its code (of its name when
        // it has no code), both in either letter case; else on its house's building; else on a
        // line of its own name (or code).
        std::map<QString, std::pair<Money, Money>> lines;  // estate name|BUILDING -> shown, expected
        {
          TADOQuery q;
          q.SetConnection(Dm1->db_local);
          q.SQL.Add(t("select texte || '|' || upper(texta), sum(moneyd) from 通用 group by texte || '|' || upper(texta)"));
          q.Open();
          for (q.First(); !q.Eof(); q.Next()) lines[q.Fields()[0]->AsString()].first = q.Fields()[1]->AsMoney();
        }
        {
          TADOQuery q;
          q.SetConnection(db());
          q.SQL.Add(t(kRuledBills) + t(", placed as (select r.*, coalesce(case when coalesce(r.楼宇代码,'')<>'' then "
                                       "(select k.楼宇名称 from 楼宇资料 k where upper(k.小区代码)=r.re and upper(k.楼宇代码)=upper(r.楼宇代码)) else "
                                       "(select k.楼宇名称 from 楼宇资料 k where upper(k.小区代码)=r.re and upper(k.楼宇名称)=upper(r.楼宇名称)) end, "
                                       "(select k.楼宇名称 from 房屋资料 h join 楼宇资料 k on upper(k.小区代码)=upper(h.小区代码) and "
                                       "upper(k.楼宇代码)=upper(h.楼宇代码) where upper(h.小区代码)=r.re and upper(h.房屋代码)=upper(r.房屋代码) "
                                       "order by h.rowid limit 1), case when coalesce(r.楼宇名称,'')<>'' then r.楼宇名称 else r.楼宇代码 end) as line "
                                       "from r where (sd between '2000-01-01' and '2050-01-01 23:59:59')") +
                    t(") select coalesce((select 小区名称 from 小区资料 e where upper(e.小区代码)=re),'') || '|' || upper(line), "
                                   "sum(收费金额) from placed group by 1"));
          q.Open();
          for (q.First(); !q.Eof(); q.Next()) lines[q.Fields()[0]->AsString()].second = q.Fields()[1]->AsMoney();
        }
        for (const auto& [line, sums] : lines)
          out.push_back({t("building totals, all time, ") + line + t(" ") + period, sums.first, sums.second});
        break;
      }
      case 7: {
        auto* w = window<TForm_statistics_month_storey>();
        const QString year = QString::number(chooseYear(w->ComboBox1, a.year()));
        w->SpeedButton1->click();
        figure("building month totals", scratch("select sum(moneym) from 通用"), bills(t("substr(sd,1,4)='") + year + t("'")));
        break;
      }
      case 8: {
        const House h = houses_[size_t(upTo(int(houses_.size())))];
        if (HousesOfCode(db(), h.code).size() > 1) chooseEstate(ui, h.estate);
        auto* w = window<TForm_tj_tuipudan>();
        w->Edit1->setText(h.code);
        setPeriod(w, a, b);
        w->SpeedButton1->click();
        const QString house = t("(upper(房屋代码)='%1' and re='%2')").arg(h.code.toUpper(), h.estate.toUpper());
        const QString months = t("(sd between '%1' and '%2 00:00:00')and").arg(QDate(a.year(), a.month(), 1).toString(t("yyyy-MM-dd")),
                                                                           QDate(b.year(), b.month(), 1).toString(t("yyyy-MM-dd")));
        // Every bill of the period, whatever its item name holds (one no item keeps, or none).
        figure("settlement, due", scratch("select moneyb from 通用 where texta='--**应收合计**--'"), bills(months + house));
        Money deposits;
        for (const char* key : {"物管", "公摊水电费", "宣传推广"})
          deposits += sumOf(db(), t(kRuledDeposits) + t("select sum(case when 操作类型='收取' then 金额 when 操作类型 in ('退还','冲抵费用') "
                                                        "then -金额 end) from r where (case when isdate(日期) then cdate(日期) end between '%1 00:00:00' and '%2 23:59:59')"
                                                        "and%3and(押金类别 like '%%4%')")
                                                         .arg(a.toString(t("yyyy-MM-dd")), b.toString(t("yyyy-MM-dd")), house, t(key)));
        figure("settlement, received", scratch("select moneyb from 通用 where texta='--**已收合计**--'"),
               deposits + bills(months + house + t("and coalesce(缴费状态,'') not in ('未缴费','冲抵押金')")));
        // Each item's price: the house's own estate's item, else the one kept without an estate,
        // else another estate's.
        TADOQuery lines;
        lines.SetConnection(Dm1->db_local);
        lines.SQL.Add(t("select substr(texta, 3) as item, moneya from 通用 where texta like '应收%'"));
        lines.Open();
        for (lines.First(); !lines.Eof(); lines.Next()) {
          const QString item = lines.Fields()[0]->AsString();
          out.push_back({t("settlement, price of ") + item + t(" ") + period, lines.Fields()[1]->AsMoney(),
                         sumOf(db(), t("select 单价 from 收费项目 where 收费名称=%1 order by case when upper(coalesce(小区代码,''))='%2' then 0 "
                                       "when coalesce(小区代码,'')='' then 1 else 2 end, rowid limit 1")
                                         .arg(SqlQuote::Text(item), h.estate.toUpper()))});
        }
        break;
      }
      case 9: {
        auto* w = window<TForm_statistics_mafan1>();
        const int y = chooseYear(w->ComboBox4, a.year());
        w->SpeedButton1->click();
        QStringList all;
        for (const char* f : {"moneya", "moneyb", "moneyc", "moneyd", "money1", "money2", "moneye", "moneyf", "moneyg", "moneyh",
                              "moneyi", "moneyo", "money3", "moneyj", "moneyk", "moneyl", "moneym", "moneyn", "moneyp"})
          all << t("coalesce(sum(%1),0)").arg(t(f));
        Money expected = sumOf(db(), t(kRuledDeposits) + t("select sum(金额) from r where (case when isdate(日期) then cdate(日期) end between '%1-01-01 00:00:00' and '%1-12-31 23:59:59') "
                                                           "and 押金类别 in ('行为保证金','物管费保证金','公摊水电费押金','宣传推广费押金','综合管理费保证金')")
                                                            .arg(y) + t(kRegistered));
        expected += bills(t("年度='%1' and 收费名称 in %2 and (缴费状态='未缴费' or 缴费时间 between '%3-01-01' and '%3-12-31 23:59:59')")
                              .arg(y - 1)
                              .arg(t(kGroupItems))
                              .arg(y) + t(kRegistered));
        figure("report one", sumOf(Dm1->db_local, t("select ") + all.join(t("+")) + t(" from 通用")), expected);
        break;
      }
      case 10: case 11: {
        TMonthlyCombinedReport* w = which == 10 ? static_cast<TMonthlyCombinedReport*>(window<TForm_statistics_mafan2>())
                                                : static_cast<TMonthlyCombinedReport*>(window<TForm_statistics_mafan3>());
        const int y = chooseYear(w->ComboBox4, a.year());
        QString months = t("1=1");
        if (which == 11) {
          w->ComboBox3->setCurrentIndex(a.month() - 1);
          months = t("月份='%1'").arg(a.month());
        }
        w->SpeedButton1->click();
        QStringList all;
        for (int n = 1; n <= (which == 10 ? 168 : 14); ++n) all << t("coalesce(sum(money%1),0)").arg(n);
        const QString rows = t("年度='%1' and %2 and 收费名称 in %3").arg(y).arg(months, t(kGroupItems)) + t(kRegistered);
        figure(which == 10 ? "report two" : "report three", sumOf(Dm1->db_local, t("select ") + all.join(t("+")) + t(" from 麻烦")),
               bills(rows) + bills(rows + t(" and 缴费状态 is not '未缴费'")));
        break;
      }
      case 12: {
        // 业主押金管理's 查找 by date: the rows dated within the days, every day whole, a date
        // counting only in the stored form.
        const QDate from = std::min(a, b), to = std::max(a, b);
        DepositQuery query;
        query.from = from;
        query.to = to;
        const QString found = DepositQueryCondition(query);
        const QString own = t("日期 = strftime('%Y-%m-%d %H:%M:%S', 日期, '+0 days') and 日期 between '%1 00:00:00' and '%2 23:59:59'")
                                .arg(from.toString(t("yyyy-MM-dd")), to.toString(t("yyyy-MM-dd")));
        for (const auto& [what, term] : {std::pair{"ledger search by date, rows", "count(*)"}, std::pair{"ledger search by date, rowids", "sum(rowid)"}})
          figure(what, sumOf(db(), t("select %1 from 押金明细表 where %2").arg(t(term), found)),
                 sumOf(db(), t("select %1 from 押金明细表 where %2").arg(t(term), own)));
        break;
      }
      case 13: {
        // 业主押金明细表 of one house: its movements in the order of their dates, each house of the
        // code (one an estate) running its balance down them; at the end of each day the balance
        // is what the test's own sum of that house's movements up to then gives. A balance the
        // money type cannot hold (movements dated outside the balance's range, which it never
        // counted, beside receipts up to the limit) refuses the list.
        const House h = houses_[size_t(upTo(int(houses_.size())))];
        const QDate from = std::min(a, b), to = std::max(a, b);
        bool refused = false;
        try {
          ListDepositMovements(h.code, QString(), FromQDate(from), FromQDate(to));
        } catch (const Exception& e) {
          refused = e.message().startsWith(t("金额超出范围"));
          if (!refused) throw;
        }
        std::map<QString, Money> shownAt;  // "ESTATE|date" -> the balance on the day's last line
        QStringList order;
        int lines = 0, outOfOrder = 0;
        {
          TADOQuery q;
          q.SetConnection(Dm1->db_local);
          q.SQL.Add(t("select texte, datea, moneyd from 通用 order by rowid"));
          q.Open();
          QString last;
          for (q.First(); !q.Eof(); q.Next(), ++lines) {
            const QString day = JetDateText(q.Fields()[1]->AsDateTime());
            if (day < last) ++outOfOrder;
            last = day;
            shownAt[q.Fields()[0]->AsString().toUpper() + t("|") + day] = q.Fields()[2]->AsMoney();
          }
        }
        std::map<QString, Money> ownAt;
        int ownLines = 0;
        bool ownRefused = false;
        {
          TADOQuery q;
          q.SetConnection(db());
          q.SQL.Add(t(kRuledDeposits) + t("select re, 日期, 操作类型, 金额 from r where upper(房屋代码)=upper(%1) and ").arg(SqlQuote::Text(h.code)) +
                    t("日期 = strftime('%Y-%m-%d %H:%M:%S', 日期, '+0 days') and 日期 between '%1 00:00:00' and '%2 23:59:59' order by 日期")
                        .arg(from.toString(t("yyyy-MM-dd")), to.toString(t("yyyy-MM-dd"))));
          q.Open();
          std::map<QString, Money> balance;
          try {
            for (q.First(); !q.Eof(); q.Next(), ++ownLines) {
              const QString type = q.Fields()[2]->AsString();
              const Money m = ownAmount(q.Fields()[3]->Value());
              Money& b = balance[q.Fields()[0]->AsString()];
              b = type == t("收取") ? b + m : type == t("退还") || type == t("冲抵费用") ? b - m : b;
              ownAt[q.Fields()[0]->AsString() + t("|") + JetDateText(q.Fields()[1]->AsDateTime())] = b;
              ownRefused = ownRefused || !WithinMoneyLimit(b);
            }
          } catch (const EOverflow&) {
            ownRefused = true;
          }
        }
        const QString list = t("movement list of ") + h.code + t(", ");
        figure((list + t("refused beyond the money type")).toUtf8().constData(), Money::fromInt(refused), Money::fromInt(ownRefused));
        if (refused || ownRefused) break;
        figure((list + t("lines")).toUtf8().constData(), Money::fromInt(lines), Money::fromInt(ownLines));
        figure((list + t("lines out of date order")).toUtf8().constData(), Money::fromInt(outOfOrder), Money());
        for (const auto& [day, own] : ownAt)
          out.push_back({list + t("balance at the end of ") + day + t(" ") + period, shownAt.count(day) ? shownAt[day] : Money::fromInt(-1), own});
        break;
      }
    }
    return out;
  }
  // The house `h` picked for the deposit row being added: the ellipsis of 房屋代码, then 选中 on
  // the picker's row of that estate and code.
  static void pickDepositHouse(ScriptedUi& ui, TForm_yajin& w, const House& h) {
    ui.onWindow<TForm_choosehouse>([&h](TForm_choosehouse* picker) {
      TDataSet* houses = Dm1->q_houseinfo;
      for (houses->First(); !houses->Eof(); houses->Next())
        if (houses->FieldByName(t("房屋代码"))->AsString() == h.code && houses->FieldByName(t("小区代码"))->AsString() == h.estate)
          break;
      ASSERT_FALSE(houses->Eof()) << "no house " << h.code.toStdString() << " of " << h.estate.toStdString();
      picker->bitbtn_selectClick();
    });
    w.DBComboBoxEh4EditButtonsClick();
  }

  static void chooseEstate(ScriptedUi& ui, const QString& estate) {
    const QString name = estate == t("QA") ? t("澄川") : t("临江");
    ui.onWindow<TForm_choose_estate_house>([name](TForm_choose_estate_house* choice) {
      for (int r = 0; r < choice->ListHouses->rowCount(); ++r)
        if (choice->ListHouses->item(r, 0)->text() == name) choice->ListHouses->setCurrentCell(r, 0);
      choice->bitbtn_select->click();
    });
  }

  // --- the steps ----------------------------------------------------------------------------

  // What a step did, for the report of a failure.
  QString did_;
  // How often each kind of step went through: a run that never paid from the deposit or never
  // cleaned up proves nothing of them.
  std::map<std::string, int> done_;
  // How often each kind of value other tools write was generated, and the turns of those that
  // come in turn.
  std::map<std::string, int> made_;
  int billAmounts_ = 0, negatives_ = 0, unkeptNames_ = 0, statuses_ = 0, typedAmounts_ = 0, typedMoments_ = 0;
  // Faults found by a step itself (a refusal that changed something, a reversal that did not
  // give back the database).
  QStringList stepFaults_;

  House anyHouse() { return houses_[size_t(upTo(int(houses_.size())))]; }
  // The house and the moment of the last payment: now and then the clerk pays more of that
  // house at the very moment typed for it (one from the deposit, one in cash), which only the
  // payments' own rows tell apart once a clean-up of the journal took them.
  std::optional<std::pair<House, TDateTime>> lastPayment_;

  // Pays one to three unpaid bills of one item of a house, dated any moment from 1990 to 2060
  // (the time a clerk types) or the moment of the house's last payment; from the deposit or in
  // cash. Half of the payments are reversed at once, which must give back the database the
  // payment found.
  void pay(bool fromDeposit, bool reverseAtOnce = false) {
    const bool again = lastPayment_ && chance(30);
    const House h = again ? lastPayment_->first : anyHouse();
    TADOQuery bills;
    bills.SetConnection(db());
    bills.SQL.Add(t("select * from 收费明细表 where (缴费状态='未缴费')and(收费金额>0)and") + HouseRowsCondition(h.estate, h.code) +
                  t(" order by 收费名称, 开始日期"));
    bills.Open();
    if (bills.IsEmpty()) return;
    bills.SetRecNo(1 + upTo(bills.RecordCount()));
    const QString item = bills.FieldByName(t("收费名称"))->AsString();
    QList<QByteArray> rows;
    const int wanted = 1 + upTo(3);
    for (; !bills.Eof() && rows.size() < wanted; bills.Next())
      if (bills.FieldByName(t("收费名称"))->AsString() == item) rows << bills.GetBookmark();
    const TDateTime when = again ? lastPayment_->second : anyMoment();
    const QuickPayTerms terms{fromDeposit ? t(kDepositMethod) : t("现金"), QString(), true, CurrentOperatorName, when};
    did_ = t("%1 pays %2 bill(s) of %3 %4 %5 dated %6").arg(fromDeposit ? t("the deposit") : t("cash")).arg(rows.size())
               .arg(h.estate, h.code, item, ToQDateTime(when).toString(t("yyyy-MM-dd hh:mm")));
    const QString before = dump();
    try {
      if (rows.size() == 1 && chance(50)) {
        bills.GotoBookmark(rows.first());
        QuickPayCurrentRow(db(), &bills, terms);
      } else {
        QuickPayRows(db(), &bills, rows, terms);
      }
    } catch (const Exception& e) {
      refused(e.message(), before);
      return;
    }
    ++done_[fromDeposit ? "payments from the deposit" : "payments in cash"];
    if (again) ++made_["payment at the moment of the house's last"];
    lastPayment_ = {h, when};
    if (!reverseAtOnce && !chance(50)) return;
    did_ += t(", reversed at once");
    TADOQuery journal;
    journal.SetConnection(db());
    journal.SQL.Add(t("select * from 收费汇总表 where rowid=(select max(rowid) from 收费汇总表)"));
    journal.Open();
    try {
      ReverseJournalPayment(db(), &journal);
    } catch (const Exception& e) {
      stepFaults_ << t("the reversal was refused: ") + e.message();
      return;
    }
    if (dump() != before) stepFaults_ << t("the payment and its reversal did not leave the database as it was");
    ++done_["payments reversed at once"];
  }
  // A refusal is an answer; it leaves the database as it was.
  void refused(const QString& why, const QString& before) {
    did_ += t(", refused: ") + why;
    ++done_["refusals"];
    if (dump() != before) stepFaults_ << t("a refused command changed the database");
  }

  // A moment a clerk types: from 1990 to 2060, and now and then a bound of the balance's range
  // or the second beside it (the office's first typed moment always, so every seed tries one).
  TDateTime typedMoment() {
    if (typedMoments_++ > 0 && !chance(25)) return anyMoment();
    ++made_["typed date at a bound of the range"];
    const TDateTime bounds[] = {EncodeDateTime(1999, 12, 31, 23, 59, 59), EncodeDateTime(2000, 1, 1, 0, 0, 0),
                                EncodeDateTime(2050, 1, 1, 23, 59, 59), EncodeDateTime(2050, 1, 2, 0, 0, 0)};
    return bounds[upTo(4)];
  }

  // A receipt or a refund typed in 业主押金管理, dated any moment from 1990 to 2060. A date is
  // refused exactly when the balance would not count it (the test's own reading).
  void depositWindow(bool refund) {
    // Now and then an amount the window refuses, 0 or negative: for a house no estate is asked
    // for (the refusal comes first).
    const int typed = typedAmounts_++ % 7;
    const House h = typed < 2 ? houseOfItsOwnCode() : anyHouse();
    const bool refusedAmount = typed < 2 && HousesOfCode(db(), h.code).size() == 1;
    const Money held = DepositBalanceOf(db(), h.estate, h.code);
    Money sum = refund && held > Money() && chance(80) ? Money::fromUnits(1 + qint64(upTo(int(std::min<qint64>(held.units(), 2000000000)))))
                                                        : amount();
    const TDateTime when = typedMoment();
    if (refusedAmount && typed == 0) sum = Money(), ++made_["typed amount of 0"];
    if (refusedAmount && typed == 1) sum = -sum, ++made_["typed negative amount"];
    did_ = t("%1 of %2 for %3 %4 dated %5").arg(refund ? t("a refund") : t("a receipt"), sum.toString(), h.estate, h.code,
                                                ToQDateTime(when).toString(t("yyyy-MM-dd hh:mm:ss")));
    const bool inside = ownDateCounts(ToQDateTime(when).toString(t("yyyy-MM-dd hh:mm:ss")));
    const QString before = dump();
    ScriptedUi ui;
    TForm_yajin w;
    w.q_yajin->SQL.Add(t("select * from 押金明细表 order by 日期"));
    w.q_yajin->Open();
    w.bitbtn_addClick();
    pickDepositHouse(ui, w, h);
    w.q_yajin->FieldByName(t("操作类型"))->SetAsString(refund ? t("退还") : t("收取"));
    w.q_yajin->FieldByName(t("押金类别"))->SetAsString(t(kCategories[upTo(6)]));
    w.q_yajin->FieldByName(t("金额"))->SetAsMoney(sum);
    w.q_yajin->FieldByName(t("日期"))->SetAsDateTime(when);
    w.bitbtn_saveClick();
    const QString said = ui.messages().isEmpty() ? QString() : ui.lastMessage().text;
    if (said.contains(t("不在押金余额计算的日期范围")) == inside && sum > Money() && sum.units() < kMaxStoredMoneyUnits)
      stepFaults_ << (inside ? t("a date the balance counts was refused: ") : t("a date the balance does not count was not refused: ")) + said;
    if (w.IsEditing()) {
      w.bitbtn_cancelClick();
      refused(said, before);
    } else {
      ++done_[refund ? "refunds" : "receipts"];
    }
  }

  // A receipt typed in 业主押金管理 that takes a house's deposit to the money limit exactly, then
  // one of 0.0001 past it (refused, naming the house and the limit), then the refund of the
  // first: the office goes on with ordinary amounts.
  void depositToTheLimit() {
    const House h = houseOfItsOwnCode();
    const Money held = DepositBalanceOf(db(), h.estate, h.code);
    const Money edge = Money::fromUnits(kMaxStoredMoneyUnits - 1) - held;
    did_ = t("the deposit of %1 %2 taken to the limit").arg(h.estate, h.code);
    const auto type = [&](const char* kind, Money sum) {
      ScriptedUi ui;
      TForm_yajin w;
      w.q_yajin->SQL.Add(t("select * from 押金明细表 order by 日期"));
      w.q_yajin->Open();
      w.bitbtn_addClick();
      pickDepositHouse(ui, w, h);
      w.q_yajin->FieldByName(t("操作类型"))->SetAsString(t(kind));
      w.q_yajin->FieldByName(t("金额"))->SetAsMoney(sum);
      w.q_yajin->FieldByName(t("日期"))->SetAsDateTime(EncodeDateTime(2000 + upTo(50), 1 + upTo(12), 1 + upTo(28), 10, 0, 0));
      w.bitbtn_saveClick();
      const QString said = ui.messages().isEmpty() ? QString() : ui.lastMessage().text;
      if (w.IsEditing()) w.bitbtn_cancelClick();
      return said;
    };
    if (const QString said = type("收取", edge); said != t("保存完毕！")) {
      stepFaults_ << t("a receipt up to the limit was refused: ") + said;
      return;
    }
    const QString before = dump();
    const QString past = type("收取", Money::fromUnits(1));
    if (!past.startsWith(t("房屋 ") + h.code + t(" 的押金")) || !past.contains(t("100,000,000,000")))
      stepFaults_ << t("a receipt past the limit was not refused with the house and the limit: ") + past;
    if (dump() != before) stepFaults_ << t("a receipt past the limit changed the database");
    if (const QString said = type("退还", edge); said != t("保存完毕！"))
      stepFaults_ << t("the refund from the limit was refused: ") + said;
    ++done_["deposits taken to the limit"];
  }

  // A ledger row in 业主押金管理, now and then one the balance does not count (an older
  // release dated it outside the range), deleted or given another moment from 1990 to 2060.
  enum class Pick { Any, UncountedDeleted, UncountedEdited };
  void ledgerRow(Pick pick = Pick::Any) {
    ScriptedUi ui;
    TForm_yajin w;
    w.q_yajin->SQL.Add(t("select * from 押金明细表 order by 日期"));
    w.q_yajin->Open();
    if (w.q_yajin->IsEmpty()) return;
    // The rows of a house code as the register keeps it (a code written with blanks or
    // full-width characters is read by the house-code rule of the windows, not judged here).
    std::vector<int> ordinary, outside;
    for (w.q_yajin->First(); !w.q_yajin->Eof(); w.q_yajin->Next()) {
      const QString code = w.q_yajin->FieldByName(t("房屋代码"))->AsString();
      if (code != code.trimmed() || code.toLatin1() != code.toUtf8() || code.contains(QChar(0x3000))) continue;
      ordinary.push_back(w.q_yajin->RecNo());
      if (!DepositRowCounts(w.q_yajin->FieldByName(t("日期"))->Value())) outside.push_back(w.q_yajin->RecNo());
    }
    if (ordinary.empty() || (pick != Pick::Any && outside.empty())) return;
    w.q_yajin->SetRecNo(!outside.empty() && (pick != Pick::Any || chance(80)) ? outside[size_t(upTo(int(outside.size())))]
                                                                              : ordinary[size_t(upTo(int(ordinary.size())))]);
    const QString house = w.q_yajin->FieldByName(t("小区代码"))->AsString() + t("/") + w.q_yajin->FieldByName(t("房屋代码"))->AsString();
    const QString row = t("%1 %2 of %3 dated %4").arg(w.q_yajin->FieldByName(t("操作类型"))->AsString(),
                                                      w.q_yajin->FieldByName(t("金额"))->AsString(), house,
                                                      w.q_yajin->FieldByName(t("日期"))->AsString());
    const bool counted = DepositRowCounts(w.q_yajin->FieldByName(t("日期"))->Value());
    const QString before = dump();
    const int rows = w.q_yajin->RecordCount();
    if (pick == Pick::UncountedDeleted || (pick == Pick::Any && chance(counted ? 50 : 35))) {
      did_ = t("the ledger row ") + row + t(" deleted");
      // A payment's offset is refused before the question is asked: one linked to its payment,
      // or without the link one dated at the payment time of a bill of its house paid from the
      // deposit (a bill paid in cash at that moment ties no movement).
      const auto estateOf = [](const char* x) {
        return t("upper(case when coalesce(%1.小区代码,'')<>'' then %1.小区代码 else coalesce((select min(upper(coalesce(h.小区代码,''))) "
                 "from 房屋资料 h where upper(h.房屋代码)=upper(%1.房屋代码)),'') end)")
            .arg(t(x));
      };
      const bool paying = count(t("select count(*) from 押金明细表 y, 收费明细表 b where y.rowid=%1 and y.操作类型='冲抵费用' and "
                                  "upper(b.房屋代码)=upper(y.房屋代码) and %2=%3 and b.缴费状态='冲抵押金' and b.缴费时间=y.日期")
                                    .arg(w.q_yajin->RowId())
                                    .arg(estateOf("b"), estateOf("y"))) > 0;
      if (w.q_yajin->FieldByName(t("缴费编号"))->IsNull() && !paying) ui.answerMessage(mrYes);
      w.bitbtn_deleteClick();
      if (count(t("select count(*) from 押金明细表")) == rows) refused(ui.lastMessage().text, before);
      else ++done_[counted ? "ledger rows deleted" : "uncounted ledger rows deleted"];
      return;
    }
    // A row the balance does not count is mostly brought into the range.
    const TDateTime when = !counted && chance(60) ? EncodeDateTime(2000 + upTo(50), 1 + upTo(12), 1 + upTo(28), upTo(24), upTo(60), 0)
                                                  : anyMoment();
    did_ = t("the ledger row ") + row + t(" dated ") + ToQDateTime(when).toString(t("yyyy-MM-dd hh:mm"));
    w.bitbtn_editClick();
    if (!w.IsEditing()) {
      refused(ui.lastMessage().text, before);
      return;
    }
    w.q_yajin->Edit();
    w.q_yajin->FieldByName(t("日期"))->SetAsDateTime(when);
    w.bitbtn_saveClick();
    if (w.IsEditing()) {
      w.bitbtn_cancelClick();
      refused(ui.messages().isEmpty() ? QString() : ui.lastMessage().text, before);
    } else {
      ++done_[counted ? "ledger rows edited" : "uncounted ledger rows edited"];
    }
  }

  // 数据整理 of a random period of some houses' deposit movements (now and then their bills
  // and payments too; now and then the journal of the month of the last payment, its house
  // among the marked).
  void cleanUp(bool withinTheRange = false) {
    auto [a, b] = anyPeriod();
    // Half of them over whole months the balance counts, which the clean-up takes.
    if (withinTheRange || chance(50)) {
      a = QDate(2000 + upTo(50), 1 + upTo(12), 1);
      b = std::min(a.addMonths(upTo(36)), QDate(2049, 12, 28));
    }
    const std::optional<House> lastPaid = lastPayment_ && chance(25) ? std::optional(lastPayment_->first) : std::nullopt;
    if (lastPaid) {
      const QDate d = ToQDateTime(lastPayment_->second).date();
      a = b = QDate(d.year(), d.month(), 1);
    }
    ScriptedUi ui;
    TForm_arrange w;
    w.show();
    ListCleanUpHouses(w, a, b);
    QStringList marked;
    for (w.q_house->First(); !w.q_house->Eof(); w.q_house->Next())
      if (chance(60) || (lastPaid && w.q_house->FieldByName(t("小区代码"))->AsString().toUpper() == lastPaid->estate.toUpper() &&
                         w.q_house->FieldByName(t("房屋代码"))->AsString().toUpper() == lastPaid->code.toUpper())) {
        w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
        marked << w.q_house->FieldByName(t("小区代码"))->AsString() + t("/") + w.q_house->FieldByName(t("房屋代码"))->AsString();
      }
    const bool billsToo = chance(15), paymentsToo = chance(10) || lastPaid;
    w.CheckBox[0]->setChecked(billsToo);
    w.CheckBox[1]->setChecked(paymentsToo);
    w.CheckBox[3]->setChecked(true);
    did_ = t("clean-up of %1 to %2 of %3%4").arg(a.toString(t("yyyy-MM")), b.toString(t("yyyy-MM")), marked.join(t(",")),
                                                billsToo || paymentsToo ? t(" with bills or payments") : QString());
    if (marked.isEmpty()) return;
    const QString before = dump();
    // The question comes only for a period the deposit ledger can be cleaned up over; another
    // is refused first, with its reason.
    TDateTime start = 0, end = 0;
    if (ArrangePeriod(a.year(), a.month(), b.year(), b.month(), start, end) && DepositCleanUpRefusal(start, end).isEmpty())
      ui.answerMessage(mrYes);
    w.BitBtn1->click();
    if (ui.lastMessage().text != t("整理完毕！")) refused(ui.lastMessage().text, before);
    else ++done_["clean-ups"];
  }

  // A payment of the journal reversed.
  void reverse() {
    TADOQuery journal;
    journal.SetConnection(db());
    journal.SQL.Add(t("select * from 收费汇总表 order by rowid"));
    journal.Open();
    if (journal.IsEmpty()) return;
    journal.SetRecNo(1 + upTo(journal.RecordCount()));
    did_ = t("reversal of payment %1 (%2)").arg(journal.RowId()).arg(journal.FieldByName(t("缴费方式"))->AsString());
    const QString before = dump();
    try {
      ReverseJournalPayment(db(), &journal);
      ++done_["reversals from the journal"];
    } catch (const Exception& e) {
      refused(e.message(), before);
    }
  }

  // A house whose code no other estate keeps (no estate is asked for), else any.
  House houseOfItsOwnCode() {
    std::vector<House> own;
    for (const House& h : houses_)
      if (HousesOfCode(db(), h.code).size() == 1) own.push_back(h);
    return own.empty() ? anyHouse() : own[size_t(upTo(int(own.size())))];
  }

  // The kinds of work every run does; a step now and then does the first one not done yet.
  static constexpr const char* kWork[] = {"payments from the deposit", "payments in cash", "payments reversed at once", "refunds",
                                          "receipts", "clean-ups", "reversals from the journal", "uncounted ledger rows deleted",
                                          "uncounted ledger rows edited", "deposits taken to the limit"};
  void stepFor(const std::string& kind) {
    if (kind == "payments from the deposit") pay(true);
    else if (kind == "payments in cash") pay(false);
    else if (kind == "payments reversed at once") pay(chance(50), true);
    else if (kind == "refunds" || kind == "receipts") depositWindow(kind == "refunds");
    else if (kind == "clean-ups") cleanUp(true);
    else if (kind == "reversals from the journal") reverse();
    else if (kind == "uncounted ledger rows deleted") ledgerRow(Pick::UncountedDeleted);
    else if (kind == "uncounted ledger rows edited") ledgerRow(Pick::UncountedEdited);
    else depositToTheLimit();
  }

  void step(int i) {
    did_.clear();
    stepFaults_.clear();
    if (i % 30 == 7) return depositToTheLimit();
    if (i % 4 == 3)
      for (const char* kind : kWork)
        if (done_[kind] == 0) return stepFor(kind);
    const int op = upTo(100);
    if (op < 30) pay(true);
    else if (op < 45) pay(false);
    else if (op < 60) depositWindow(true);
    else if (op < 70) depositWindow(false);
    else if (op < 80) cleanUp();
    else if (op < 92) ledgerRow();
    else reverse();
  }

  // Runs `steps` steps of seed `seed`; the faults of the first step that shows any, each with
  // the step and what it did.
  QStringList run(unsigned seed, int steps) {
    random_.seed(seed);
    ledgerRandom_.seed(seed ^ 0x9e3779b9u);
    houses_.clear();
    generate();
    QStringList faults = depositFaults();
    if (!faults.isEmpty()) return QStringList{t("the generated office: ") + faults.join(t("; "))};
    for (int i = 1; i <= steps; ++i) {
      step(i);
      faults = stepFaults_ + depositFaults();
      // A check inside the step failed (a dialog nobody expected): the step is named.
      if (HasFailure()) faults << t("a check of the step failed");
      // Each statistic in turn, and all of them every forty steps and after the last; report
      // two (168 columns built anew at every run) only then.
      std::vector<int> which;
      if (i % 12 != 10) which.push_back(i % 12);
      if (i % 40 == 0 || i == steps)
        for (int k = 0; k < 12; ++k) which.push_back(k);
      // The ledger's 查找 by date and 业主押金明细表 at every step.
      which.push_back(12);
      which.push_back(13);
      for (int k : which)
        for (const Figure& f : statistic(k))
          if (f.shown != f.expected) faults << f.name + t(": shown ") + f.shown.toString() + t(", the bills hold ") + f.expected.toString();
      if (!faults.isEmpty()) {
        for (QString& f : faults) f = t("step %1 (%2): ").arg(i).arg(did_) + f;
        return faults;
      }
    }
    return {};
  }

  std::mt19937 random_;
  std::mt19937 ledgerRandom_;           // the periods and houses of the ledger's lists
  std::mt19937* draw_ = &random_;  // the sequence upTo draws from
  std::vector<House> houses_;
  std::unique_ptr<TStatisticsWindow> window_;
};

// The seeds every run takes.
constexpr unsigned kFixedSeeds[] = {20261u, 4711u, 9090u, 9u, 2242895121u};

// The seeds of a run: the given one alone when one is given. The fresh one, besides the fixed
// seeds, is drawn when the cases are listed, and printed only by the case that runs it (a run of
// other cases of this program, a seat started with its filter, says nothing of it).
std::vector<unsigned> seedsToRun() { return testseed::Seeds({std::begin(kFixedSeeds), std::end(kFixedSeeds)}); }

class GeneratedOffice : public GeneratedOfficesTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(GeneratedOffice, EveryStepKeepsTheBooksAndEveryStatisticEqualsTheBills) {
  const QString stepsText = qEnvironmentVariable("ESTATE_PROPERTY_STEPS");
  const int steps = stepsText.isEmpty() ? 80 : stepsText.toInt();
  const unsigned seed = GetParam();
  testseed::Print("GeneratedOffice", seed);
  const QStringList faults = run(seed, steps);
  EXPECT_TRUE(faults.isEmpty()) << testseed::Replay(seed) << ":\n"
                                << faults.join(t("\n")).toStdString();
  // The run did every kind of work (when it went to its end).
  if (faults.isEmpty() && steps >= 80)
    for (const char* kind : kWork) EXPECT_GT(done_[kind], 0) << "seed " << seed << " did no " << kind;
  // The office held every kind of value other tools write.
  std::vector<std::string> kinds{"bill of 0", "negative bill", "bill of four decimals", "bill without a status",
                                 "unkept building name", "unkept building name in lower case"};
  for (const auto& form : kWrittenCodes) kinds.push_back(form[0]);
  for (const auto& form : kWrittenDates) kinds.push_back(form[0]);
  for (const auto& form : kWrittenAmounts) kinds.push_back(form[0]);
  for (const auto& form : kWrittenBillDates) kinds.push_back(form[0]);
  kinds.push_back("value left as stored");
  kinds.push_back("payment at the moment of the house's last");
  if (faults.isEmpty() && steps >= 80)
    for (const char* typed : {"typed amount of 0", "typed negative amount", "typed date at a bound of the range"})
      // The refused amounts are typed for a house whose code no other estate keeps.
      if (std::any_of(houses_.begin(), houses_.end(), [&](const House& h) { return HousesOfCode(db(), h.code).size() == 1; }) ||
          std::string(typed).find("amount") == std::string::npos)
        kinds.push_back(typed);
  for (const std::string& kind : kinds) EXPECT_GT(made_[kind], 0) << "seed " << seed << " generated no " << kind;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedOffice, ::testing::ValuesIn(seedsToRun()));

}  // namespace
