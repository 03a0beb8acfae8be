// One rule for a code everywhere: a code read from a box loses the blanks around it, and two
// codes are one when the tables take them for one (the letters a to z without regard to case,
// any other character as it is). Generated codes (seeded) go through the routines, the deposit
// totals and movement lists, and the names of estates, with two estates keeping the same house
// codes, an estate code written in the other letter case and movements written without an estate.
#include <gtest/gtest.h>

#include <set>

#include "billing/houseitem.h"
#include "billing/jiaofeidan.h"
#include "billing/shownrows.h"
#include "billing/yajinreport.h"
#include "platform/data/ado.h"
#include "platform/datetime.h"
#include "shell/estatehouse.h"
#include "shell/windowparts.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/code_forms.h"

namespace {

class CodeRuleTest : public BillingTest {
 protected:
  void TearDown() override {
    if (Dm1->q_tongyong) Dm1->q_tongyong->Close();
    BillingTest::TearDown();
  }
  void addEstate(const QString& code, const QString& name) {
    exec(u8("insert into 小区资料 (小区代码, 小区名称) values (") + SqlQuote::Text(code) + u8(", ") + SqlQuote::Text(name) +
         u8(")"));
  }
  void addHouseOf(const QString& estate, const QString& code) {
    exec(u8("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称) select 小区代码, 小区名称, '1', "
            "'1栋', ") +
         SqlQuote::Text(code) + u8(", '业主' from 小区资料 where 小区代码 = ") + SqlQuote::Text(estate) + u8(" collate binary"));
  }
  // A movement of `estate` (NULL when empty) on `house`.
  void move(const QString& estate, const QString& house, const char* type, const Money& amount, int day) {
    exec(u8("insert into 押金明细表 (小区代码, 日期, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 操作类型, 金额, 操作人员) values (") +
         (estate.isEmpty() ? u8("null") : SqlQuote::Text(estate)) + u8(", ") +
         SqlQuote::DateText(EncodeDate(2005, 3, day)) + u8(", '1', '1栋', ") + SqlQuote::Text(house) + u8(", '业主', '") +
         u8(type) + u8("', ") + SqlQuote::Money(amount) + u8(", '甲')"));
  }
};

// The routines against the database's own comparison, for every generated form: the code read
// from a box (TypedCode) is the kept one exactly when the tables say so; SameCode, the upper-case
// key and a list of distinct codes agree with it.
TEST_F(CodeRuleTest, TheRoutinesCompareAsTheTables) {
  const unsigned seed = codeforms::Seed(67067u);
  SCOPED_TRACE(testseed::Replay(seed));
  std::set<codeforms::Kind> made;
  for (const codeforms::Form& f : codeforms::Generate(seed, 60)) {
    SCOPED_TRACE(codeforms::Described(f));
    made.insert(f.kind);
    const QString read = TypedCode(f.typed);
    ASSERT_EQ(codeforms::SameInTables(db(), read, f.kept), f.same) << "the generator's claim against the database";
    EXPECT_EQ(SameCode(read, f.kept), f.same);
    EXPECT_EQ(SameEstateCode(read, f.kept), f.same);
    EXPECT_EQ(CodeInUpperCase(read) == CodeInUpperCase(f.kept), f.same);
    QStringList distinct{f.kept};
    AddCodeOnce(distinct, read);
    EXPECT_EQ(distinct.size(), f.same ? 1 : 2);
  }
  EXPECT_EQ(int(made.size()), codeforms::kKinds) << "every kind of form was made";
}

// 业主押金汇总表 and 业主押金明细表 over houses whose codes differ only by a letter beyond a to z
// in the other case or a full-width digit: each house totals and runs its own movements, in
// each of two estates keeping the same codes; a movement written under the estate code in the
// other letter case or without an estate counts for its estate by the estate rule.
TEST_F(CodeRuleTest, DepositReportsKeepHousesApartAsTheTablesDo) {
  const unsigned seed = codeforms::Seed(67067u);
  SCOPED_TRACE(testseed::Replay(seed));
  addEstate(u8("E01"), u8("东区"));
  addEstate(u8("W02"), u8("西区"));
  // (shown estate name, house code) -> the total received.
  QMap<QPair<QString, QString>, Money> expected;
  std::set<codeforms::Kind> made;
  int cents = 100;
  for (const codeforms::Form& f : codeforms::Generate(seed, 16)) {
    if (f.same) continue;
    made.insert(f.kind);
    for (const QString& code : {f.kept, f.typed}) {
      addHouseOf(u8("E01"), code);
      addHouseOf(u8("W02"), code);
      const Money east = Money::fromUnits(100 * ++cents), west = Money::fromUnits(100 * ++cents),
                  otherCase = Money::fromUnits(100 * ++cents), none = Money::fromUnits(100 * ++cents);
      move(u8("E01"), code, "收取", east, 1);
      move(u8("w02"), code, "收取", west, 2);
      move(u8("e01"), code, "收取", otherCase, 3);
      move(QString(), code, "收取", none, 4);  // the lowest estate keeping the code: E01
      expected[{u8("东区"), code}] = east + otherCase + none;
      expected[{u8("西区"), code}] = west;
    }
  }
  ASSERT_EQ(made, (std::set<codeforms::Kind>{codeforms::Kind::NonAsciiCase, codeforms::Kind::FullWidthDigit})) << "both kinds of other codes made";

  TotalDeposits(false, QString(), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 31));
  TADOQuery* s = Dm1->q_tongyong;
  QMap<QPair<QString, QString>, Money> totals;
  for (s->First(); !s->Eof(); s->Next())
    totals[{s->FieldByName(u8("textf"))->AsString(), s->FieldByName(u8("texta"))->AsString()}] =
        s->FieldByName(u8("moneya"))->AsMoney();
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    EXPECT_EQ(totals.value(it.key()).toString(), it.value().toString())
        << it.key().first.toStdString() << " " << codeforms::Shown(it.key().second);

  // The movements of one code: each estate's balance runs on its own rows only.
  for (const auto& [key, total] : expected.asKeyValueRange()) {
    if (key.first != u8("东区")) continue;
    SCOPED_TRACE(codeforms::Shown(key.second));
    ASSERT_EQ(ListDepositMovements(key.second, QString(), EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 31)), 4);
    QMap<QString, Money> last;
    for (s->First(); !s->Eof(); s->Next()) {
      EXPECT_EQ(s->FieldByName(u8("texta"))->AsString(), key.second) << "only the code itself";
      last[s->FieldByName(u8("textf"))->AsString()] = s->FieldByName(u8("moneyd"))->AsMoney();
    }
    EXPECT_EQ(last.value(u8("东区")).toString(), total.toString());
    EXPECT_EQ(last.value(u8("西区")).toString(), expected.value({u8("西区"), key.second}).toString());
  }
}

// Two estates whose codes differ only by a letter beyond a to z in the other case are two
// estates: each keeps its name and its own running balances; a building name typed with blanks
// is the building.
TEST_F(CodeRuleTest, EstatesApartByALetterBeyondAToZ) {
  const struct {
    const char* first;
    const char* second;
  } pairs[] = {{"ЖA", "жA"}, {"éA", "ÉA"}, {"ßA", "SSA"}, {"ＡA", "ａA"}};
  int day = 1;
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.first);
    addEstate(u8(p.first), u8("甲") + u8(p.first));
    addEstate(u8(p.second), u8("乙") + u8(p.second));
    addHouseOf(u8(p.first), u8("H-") + u8(p.first));
    addHouseOf(u8(p.second), u8("H-") + u8(p.first));
    move(u8(p.first), u8("H-") + u8(p.first), "收取", Money::fromUnits(10000), day);
    move(u8(p.second), u8("H-") + u8(p.first), "收取", Money::fromUnits(20000), day + 1);
    day += 2;
  }
  const TEstateNames names(db());
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.first);
    EXPECT_EQ(names.Of(u8(p.first)), u8("甲") + u8(p.first));
    EXPECT_EQ(names.Of(u8(p.second)), u8("乙") + u8(p.second));
    EXPECT_EQ(names.Of(u8(p.first).replace(QLatin1Char('A'), QLatin1Char('a'))), u8("甲") + u8(p.first)) << "a to z in any case";
    for (const QString& building : {u8("1栋"), u8(" \t1栋") + QChar(0x3000)}) {
      SCOPED_TRACE(codeforms::Shown(building));
      ASSERT_EQ(ListDepositMovements(u8("H-") + u8(p.first), building, EncodeDate(2005, 3, 1), EncodeDate(2005, 3, 31)), 2);
      TADOQuery* s = Dm1->q_tongyong;
      QStringList balances;
      for (s->First(); !s->Eof(); s->Next())
        balances << s->FieldByName(u8("textf"))->AsString() + u8("=") + s->FieldByName(u8("moneyd"))->AsMoney().toString();
      QStringList expected{u8("甲") + u8(p.first) + u8("=") + Money::fromUnits(10000).toString(),
                           u8("乙") + u8(p.second) + u8("=") + Money::fromUnits(20000).toString()};
      balances.sort();
      expected.sort();
      EXPECT_EQ(balances, expected);
    }
  }
}

// Item names are keys as codes are: names that differ only by a letter beyond a to z in the
// other case or by a full-width digit are two items, and a house holding one is given the
// other; an item the house holds in the other letter case (a to z) is not given twice.
TEST_F(CodeRuleTest, AHouseIsGivenEachItemItDoesNotHoldByTheTablesRule) {
  const unsigned seed = codeforms::Seed(67067u);
  SCOPED_TRACE(testseed::Replay(seed));
  addHouse(u8("H1"), u8("业主"));
  std::vector<codeforms::Form> forms;
  for (const codeforms::Form& f : codeforms::Generate(seed, 24))
    if (f.kind == codeforms::Kind::OtherCase || !f.same) forms.push_back(f);
  std::set<codeforms::Kind> made;
  for (const codeforms::Form& f : forms) {
    made.insert(f.kind);
    addItem(f.kept, ChargeFormula::Area, "1");
    exec(u8("insert into 房屋收费项目 (小区代码, 房屋代码, 收费名称, 单价, 预付金额, 金额) values ('0001', 'H1', ") +
         SqlQuote::Text(f.typed) + u8(", ") + SqlQuote::Money(money("7.77")) + u8(", 1, ") + SqlQuote::Money(money("7.77")) +
         u8(")"));
  }
  ASSERT_EQ(made, (std::set<codeforms::Kind>{codeforms::Kind::OtherCase, codeforms::Kind::NonAsciiCase,
                                             codeforms::Kind::FullWidthDigit}));
  AssignChargeItems(db(), {{u8("0001"), u8("H1")}}, kAllChargeItems, CurrentOperatorName);
  for (const codeforms::Form& f : forms) {
    SCOPED_TRACE(codeforms::Described(f));
    EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 房屋代码 = 'H1' and 收费名称 = ") + SqlQuote::Text(f.kept)), 1);
    EXPECT_EQ(count(u8("select count(*) from 房屋收费项目 where 房屋代码 = 'H1' and 收费名称 = ") + SqlQuote::Text(f.typed)), 1);
  }
  // Each item billed at the house's own standard of that item.
  const BillHouse house{u8("H1"), u8("0001"), u8("默认小区"), u8("A"), u8("A栋"), u8("1单元"), u8("业主"), QString()};
  GenerateBills(db(), {house}, QString(), BillMonthsBetween(2008, 1, 2008, 1), CurrentOperatorName, Now());
  for (const codeforms::Form& f : forms) {
    SCOPED_TRACE(codeforms::Described(f));
    const QString item = SqlQuote::Text(f.kept);
    EXPECT_EQ(stored(u8("select group_concat(收费金额) from 收费明细表 where 房屋代码 = 'H1' and 收费名称 = ") + item),
              stored(u8("select 金额 from 房屋收费项目 where 房屋代码 = 'H1' and 收费名称 = ") + item + u8(" order by rowid limit 1")));
  }
}

// A deposit movement a list shows, whose house code another seat rewrites before the command: the
// command goes on when the tables take the new code for the one shown (the other letter case a
// to z) and is refused when they keep them apart (é against É, Ж against ж, full-width letters
// and digits against their like), whatever a comparison of wider letter case would say.
TEST_F(CodeRuleTest, ARowWhoseCodeAnotherSeatRewroteIsJudgedAsTheTablesCompare) {
  const unsigned seed = codeforms::Seed(67167u);
  SCOPED_TRACE(testseed::Replay(seed));
  std::set<codeforms::Kind> made;
  for (const codeforms::Form& f : codeforms::Generate(seed, 20)) {
    SCOPED_TRACE(codeforms::Described(f));
    made.insert(f.kind);
    exec(u8("delete from 押金明细表"));
    move(u8("0001"), f.kept, "收取", money("100"), 1);
    TADOQuery shown;
    shown.SetConnection(db());
    shown.SQL.Add(u8("select * from 押金明细表"));
    shown.Open();
    ASSERT_EQ(shown.RecordCount(), 1);
    const QString rewritten = TypedCode(f.typed);
    {
      TADOConnection other;
      other.ConnectionString = QString::fromLatin1(TDm1::kSystemConnectionString);
      other.Open();
      other.Execute(u8("update 押金明细表 set 房屋代码=") + SqlQuote::Text(rewritten));
    }
    const bool refused = [&] {
      try {
        CheckDepositRowAsShown(db(), &shown);
      } catch (const EPaymentRefused&) {
        return true;
      }
      return false;
    }();
    EXPECT_EQ(refused, !codeforms::SameInTables(db(), rewritten, f.kept)) << codeforms::Shown(rewritten);
  }
  EXPECT_EQ(int(made.size()), codeforms::kKinds) << "every kind of form was made";
}

}  // namespace
