#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/money.h"
#include "platform/typednumber.h"
#include "tests/platform/data_util.h"

namespace {

QString tnText(const char* s) { return QString::fromUtf8(s); }

// Full-width forms of the ASCII digits, signs, separators and point, as an input method gives.
QString tnWiden(const QString& ascii) {
  QString out;
  for (QChar c : ascii) out += (c.unicode() > 0x20 && c.unicode() < 0x7f) ? QChar(c.unicode() - 0x21 + 0xFF01) : c;
  return out;
}

TEST(TypedNumber, ReadsAmountsByOneRule) {
  struct Case {
    const char* text;
    const char* amount;  // Money::toString of the amount, or nullptr when refused
    bool overLimit;      // the refusal names the money limit
  };
  const Case cases[] = {
      {"1234.5", "1234.5", false},
      {"  -1,234,567.25 ", "-1234567.25", false},
      {"+7", "7", false},
      {".5", "0.5", false},
      {"12.", "12", false},
      {"１，２３４．５", "1234.5", false},
      {"－８", "-8", false},
      {"0.00015", "0.0002", false},      // half to even at the fourth decimal
      {"0.00025", "0.0002", false},
      {"1.23456789", "1.2346", false},
      {"1.5E3", "1500", false},
      {"99,999,999,999.9999", "99999999999.9999", false},
      {"-99999999999.9999", "-99999999999.9999", false},
      {"100000000000", nullptr, true},
      {"-100,000,000,000", nullptr, true},
      {"1E40", nullptr, true},
      {"12,34", nullptr, false},
      {"1,23", nullptr, false},
      {"1234,567", nullptr, false},
      {",123", nullptr, false},
      {"1,,234", nullptr, false},
      {"1.234,5", nullptr, false},
      {"1 234", nullptr, false},
      {"abc", nullptr, false},
      {"-", nullptr, false},
      {"", nullptr, false},
      {"1e", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString refusal;
    const std::optional<Money> got = TryReadTypedAmount(tnText(c.text), &refusal);
    if (c.amount) {
      ASSERT_TRUE(got.has_value()) << refusal.toStdString();
      EXPECT_EQ(got->toString(), tnText(c.amount));
    } else {
      EXPECT_FALSE(got.has_value()) << got->toString().toStdString();
      EXPECT_EQ(refusal.contains(tnText("100,000,000,000")), c.overLimit) << refusal.toStdString();
      EXPECT_THROW(ReadTypedAmount(tnText(c.text)), EConvertError);
    }
  }
}

TEST(TypedNumber, IntegersAndNumbersShareTheSyntax) {
  int64_t i = 0;
  EXPECT_TRUE(TryReadTypedInteger(tnText("１，２００"), i));
  EXPECT_EQ(i, 1200);
  EXPECT_TRUE(TryReadTypedInteger(tnText("-3.000"), i));
  EXPECT_EQ(i, -3);
  EXPECT_TRUE(TryReadTypedInteger(tnText("12E2"), i));
  EXPECT_EQ(i, 1200);
  EXPECT_FALSE(TryReadTypedInteger(tnText("1.5"), i));
  EXPECT_FALSE(TryReadTypedInteger(tnText("12,34"), i));
  EXPECT_FALSE(TryReadTypedInteger(tnText("99999999999999999999"), i));
  try {
    ReadTypedInteger(tnText("1.5"));
    ADD_FAILURE() << "1.5 taken as an integer";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.message(), tnText("“1.5”不是整数，请输入整数。"));
  }
  double d = 0;
  EXPECT_TRUE(TryReadTypedNumber(tnText("２，５００．２５"), d));
  EXPECT_EQ(d, 2500.25);
  EXPECT_FALSE(TryReadTypedNumber(tnText("2,5"), d));
  EXPECT_FALSE(TryReadTypedNumber(tnText("1E999"), d));
}

// Texts of the kinds a clerk types or pastes, each with the amount it stands for (when it
// stands for one).
struct TnGenerated {
  enum Kind { kPlain, kGrouped, kFullWidth, kManyDecimals, kAtLimit, kPastLimit, kBadGroups, kKinds };
  Kind kind;
  QString text;
  std::optional<int64_t> units;  // ten-thousandths; nothing when the text must be refused
};

QString tnGroup(const QString& digits) {
  QString out = digits;
  for (qsizetype i = out.size() - 3; i > 0; i -= 3) out.insert(i, QLatin1Char(','));
  return out;
}

TnGenerated tnGenerate(std::mt19937_64& rng) {
  const auto kind = TnGenerated::Kind(rng() % TnGenerated::kKinds);
  const bool negative = rng() % 3 == 0;
  const QString sign = negative ? QStringLiteral("-") : (rng() % 4 == 0 ? QStringLiteral("+") : QString());
  int64_t units = int64_t(rng() % (uint64_t(1) << (rng() % 50 + 1)));
  if (kind == TnGenerated::kAtLimit) units = kMoneyLimitUnits - 1 - int64_t(rng() % 3);
  if (kind == TnGenerated::kPastLimit) units = kMoneyLimitUnits + int64_t(rng() % 100000000);
  units %= (kind == TnGenerated::kPastLimit ? INT64_MAX : kMoneyLimitUnits);
  const QString whole = QString::number(units / 10000);
  const QString frac = QStringLiteral("%1").arg(units % 10000, 4, 10, QLatin1Char('0'));
  const int64_t signedUnits = negative ? -units : units;
  switch (kind) {
    case TnGenerated::kPlain:
      return {kind, sign + whole + QLatin1Char('.') + frac, signedUnits};
    case TnGenerated::kGrouped:
    case TnGenerated::kAtLimit:
      return {kind, sign + tnGroup(whole) + QLatin1Char('.') + frac, signedUnits};
    case TnGenerated::kFullWidth:
      return {kind, tnWiden(sign + tnGroup(whole) + QLatin1Char('.') + frac), signedUnits};
    case TnGenerated::kManyDecimals: {
      // Extra decimals below half a ten-thousandth leave the amount as it is.
      return {kind, sign + whole + QLatin1Char('.') + frac + QStringLiteral("0000") + QString::number(rng() % 4000 + 1000),
              signedUnits};
    }
    case TnGenerated::kPastLimit:
      return {kind, sign + tnGroup(whole) + QLatin1Char('.') + frac, std::nullopt};
    default: {
      QString digits = whole + QStringLiteral("1234");
      digits.insert(digits.size() - 2, QLatin1Char(','));  // a group of two digits
      return {TnGenerated::kBadGroups, sign + digits, std::nullopt};
    }
  }
}

// Every path that reads a typed amount into the office's data: the reader itself, a money field
// and a number field of a dataset (a grid cell, a pasted or imported cell), the value written.
TEST(TypedNumber, EveryPathReadsGeneratedAmountsAlike) {
  const uint64_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 rng(seed);
  SqliteFixtureDb db;
  db.query(tnText("CREATE TABLE t (id INTEGER PRIMARY KEY, 金额 MONEY, 面积 DOUBLE)"))->ExecSQL();
  db.query(tnText("INSERT INTO t (id) VALUES (1)"))->ExecSQL();
  auto q = db.query(tnText("SELECT * FROM t"));
  q->Open();
  std::map<int, int> made;
  for (int n = 0; n < 400; ++n) {
    const TnGenerated g = tnGenerate(rng);
    ++made[g.kind];
    SCOPED_TRACE(g.text.toStdString());
    const std::optional<Money> read = TryReadTypedAmount(g.text);
    ASSERT_EQ(read.has_value(), g.units.has_value());
    if (read) EXPECT_EQ(read->units(), *g.units);

    q->Edit();
    bool fieldTook = true;
    try {
      q->FieldByName(tnText("金额"))->SetAsString(g.text);
    } catch (const Exception&) {
      fieldTook = false;
    }
    ASSERT_EQ(fieldTook, read.has_value());
    double number = 0;
    const bool isNumber = TryReadTypedNumber(g.text, number);
    bool floatTook = true;
    try {
      q->FieldByName(tnText("面积"))->SetAsString(g.text);
    } catch (const Exception&) {
      floatTook = false;
    }
    ASSERT_EQ(floatTook, isNumber);
    EXPECT_EQ(isNumber, g.kind != TnGenerated::kBadGroups);
    if (floatTook) EXPECT_EQ(q->FieldByName(tnText("面积"))->AsFloat(), number);
    if (!read) {
      q->Cancel();
      continue;
    }
    q->Post();
    EXPECT_EQ(db.scalar(tnText("SELECT 金额 FROM t")).toMoney(), *read);
  }
  for (int k = 0; k < TnGenerated::kKinds; ++k) EXPECT_GT(made[k], 0) << "kind " << k << " never made";
}

}  // namespace
