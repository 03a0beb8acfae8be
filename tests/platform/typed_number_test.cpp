#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>

#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/money.h"
#include "platform/typednumber.h"
#include "tests/platform/data_util.h"
#include "tests/support/test_seed.h"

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

// A whole number is read from the value the text writes, whatever its exponent: zero with a
// large exponent is the whole number 0 as it is the number 0; a value past the 64-bit range or
// with a fraction is none.
TEST(TypedNumber, AWholeNumberIsTheValueWrittenWhateverTheExponent) {
  const struct {
    const char* text;
    bool whole;
    int64_t value;
  } cases[] = {
      {"0e50", true, 0},        {"-0.000E45", true, 0}, {"0e99999", true, 0},
      {"5e18", true, 5000000000000000000}, {"1e50", false, 0}, {"1e-1", false, 0},
      {"100e-2", true, 1},      {"0.5e1", true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t v = -1;
    EXPECT_EQ(TryReadTypedInteger(tnText(c.text), v), c.whole);
    if (c.whole) EXPECT_EQ(v, c.value);
    double d = 0;
    ASSERT_TRUE(TryReadTypedNumber(tnText(c.text), d)) << "the number it writes";
  }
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
  const unsigned seed = testseed::Seed("TypedNumber.EveryPathReadsGeneratedAmountsAlike");
  SCOPED_TRACE(testseed::Replay(seed));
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
    const std::optional<Money> strict = TryReadTypedAmount(g.text);
    ASSERT_EQ(strict.has_value(), g.units.has_value());
    if (strict) EXPECT_EQ(strict->units(), *g.units);
    // A number box (and a cell) reads every text the strict reader reads as that amount, and a
    // text grouped otherwise as its digits ("5123,34" is 512334), as typing them makes it.
    const std::optional<Money> read = TryReadNumberBoxAmount(g.text);
    if (g.kind == TnGenerated::kBadGroups) {
      QString digits = g.text;
      digits.remove(QLatin1Char(','));
      const std::optional<Money> asDigits = TryReadTypedAmount(digits);
      ASSERT_EQ(read.has_value(), asDigits.has_value());
      if (read) EXPECT_EQ(read->units(), asDigits->units());
    } else {
      ASSERT_EQ(read.has_value(), strict.has_value());
      if (read) EXPECT_EQ(read->units(), strict->units());
    }

    q->Edit();
    bool fieldTook = true;
    try {
      q->FieldByName(tnText("金额"))->SetAsString(g.text);
    } catch (const Exception&) {
      fieldTook = false;
    }
    ASSERT_EQ(fieldTook, read.has_value());
    double number = 0;
    const bool isNumber = TryReadNumberBoxText(g.text, number);
    bool floatTook = true;
    try {
      q->FieldByName(tnText("面积"))->SetAsString(g.text);
    } catch (const Exception&) {
      floatTook = false;
    }
    ASSERT_EQ(floatTook, isNumber);
    double strictNumber = 0;
    EXPECT_EQ(TryReadTypedNumber(g.text, strictNumber), g.kind != TnGenerated::kBadGroups);
    EXPECT_TRUE(isNumber);
    if (g.kind != TnGenerated::kBadGroups) EXPECT_EQ(number, strictNumber);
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

namespace {

// A number box reads by its own separators, through the one reader: the office's boxes take ","
// as the thousands mark (dropped wherever it stands), a box taking the decimal comma takes "," and
// "." alike before the decimals and has no thousands mark.
TEST(TypedNumber, NumberBoxesReadByTheirSeparators) {
  const struct {
    const char* text;
    const char* office;        // the number, or "" for a refusal
    const char* decimalComma;
  } cases[] = {
      {"12,5", "125", "12.5"},        {"12.5", "12.5", "12.5"},     {"１２，５", "125", "12.5"},
      {" 3,5 ", "35", "3.5"},         {"-0,5", "-5", "-0.5"},       {"1,234.5", "1234.5", ""},
      {"1.234,5", "1.2345", ""},      {"3,5,1", "351", ""},         {"1e3", "1000", "1000"},
      {"abc", "", ""},                {"12号3", "", ""},            {"", "", ""},
      {"1.2.3", "", ""},              {",", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = tnText(c.text);
    for (const auto& [settings, wanted] : {std::pair{&DefaultFormatSettings(), c.office},
                                           std::pair{&DecimalCommaBoxSettings(), c.decimalComma}}) {
      double v = 0;
      const bool read = TryReadNumberBoxText(text, v, *settings);
      EXPECT_EQ(read ? QString::number(v, 'g', 15) : QString(), tnText(wanted))
          << (settings == &DefaultFormatSettings() ? "office" : "decimal comma");
    }
  }
}

// Amounts and whole numbers typed into a number box follow the same rule, and a refusal names the
// text as it was typed.
TEST(TypedNumber, AmountsAndWholeNumbersOfANumberBox) {
  EXPECT_EQ(ReadNumberBoxAmount(tnText("12,5")).units(), 1250000);
  EXPECT_EQ(ReadNumberBoxAmount(tnText("１，２３４．５６７８９")).units(), 12345679);
  EXPECT_EQ(ReadNumberBoxInteger(tnText("1,2,3")), 123);
  EXPECT_EQ(ReadNumberBoxInteger(tnText("－１２，５")), -125);
  const struct {
    const char* text;
    bool amount;          // an integer box refuses every one of them
    const char* amountTold;  // part of the amount's refusal
    bool wholeIsNumber;   // the integer box's refusal says it is no whole number, else no number
  } cases[] = {
      {"12.5", true, "", true},
      {"12,5x", false, "不是有效的数字", false},
      {"1,000,000,000,000.5", false, "超出范围", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = tnText(c.text);
    QString refusal;
    EXPECT_EQ(TryReadNumberBoxAmount(text, &refusal).has_value(), c.amount);
    if (!c.amount) EXPECT_TRUE(refusal.contains(tnText(c.amountTold))) << refusal.toStdString();
    if (!c.amount) EXPECT_TRUE(refusal.contains(text) || refusal.contains(tnText("1000000000000.5"))) << refusal.toStdString();
    try {
      ReadNumberBoxInteger(text);
      ADD_FAILURE() << "taken";
    } catch (const EConvertError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), c.wholeIsNumber ? TypedIntegerRefusal(text) : TypedWholeNumberRefusal(text));
    }
  }
}

}  // namespace

namespace {
// One reading for every whole-number box, whatever its reach: a whole number within it is taken
// in every form a number box reads; past it (by one, or by any number of digits, in any form) it
// is refused naming the reach; a fraction is no whole number however large; a text that is no
// number is told as such.
TEST(TypedNumber, AWholeNumberPastItsBoxIsRefusedNamingTheReach) {
  const int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
  const struct {
    const char* text;
    int64_t lo, hi;
    std::optional<int64_t> taken;
    char told;  // 'r' the reach, 'w' no whole number, 'n' no number
  } cases[] = {
      {"32767", -32768, 32767, 32767, 0},
      {"32768", -32768, 32767, {}, 'r'},
      {"-32769", -32768, 32767, {}, 'r'},
      {"３２，７６８", -32768, 32767, {}, 'r'},
      {"3.2768e4", -32768, 32767, {}, 'r'},
      {"1e5", 1, 12, {}, 'r'},
      {"0", 1, 12, {}, 'r'},
      {"-0", 0, 12, 0, 0},
      {"12", 1, 12, 12, 0},
      {"9223372036854775807", kMin, kMax, kMax, 0},
      {"-9223372036854775808", kMin, kMax, kMin, 0},
      {"9223372036854775808", kMin, kMax, {}, 'r'},
      {"-9223372036854775809", kMin, kMax, {}, 'r'},
      {"99999999999999999999999999999999999999999999", kMin, kMax, {}, 'r'},
      {"1e400", kMin, kMax, {}, 'r'},
      {"99999999999999999999.5", kMin, kMax, {}, 'w'},
      {"1.5", kMin, kMax, {}, 'w'},
      {"1e-400", kMin, kMax, {}, 'w'},
      {"12x", kMin, kMax, {}, 'n'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = tnText(c.text);
    QString refusal;
    EXPECT_EQ(TryReadNumberBoxWhole(text, c.lo, c.hi, &refusal), c.taken);
    const QString wanted = c.told == 'r'   ? WholeNumberRangeRefusal(text, c.lo, c.hi)
                           : c.told == 'w' ? TypedIntegerRefusal(text)
                           : c.told == 'n' ? TypedWholeNumberRefusal(text)
                                           : QString();
    if (c.told) EXPECT_EQ(refusal, wanted);
    // The reach is named with its bounds.
    if (c.told == 'r') EXPECT_TRUE(refusal.contains(QString::number(c.hi)) && refusal.contains(QString::fromUtf8("超出范围")));
    // The 64-bit readers tell the same.
    if (c.lo == kMin && c.hi == kMax && c.told) {
      for (const auto& read : {std::function<void()>([&] { ReadNumberBoxInteger(text); }),
                               std::function<void()>([&] { ReadTypedInteger(text); })}) {
        try {
          read();
          ADD_FAILURE() << "taken";
        } catch (const EConvertError& e) {
          EXPECT_EQ(e.message(), wanted);
        }
      }
    }
  }
  // A whole-number box's example is an integer, written as the box reads one (a box taking the
  // decimal comma has no thousands mark).
  const struct {
    const FormatSettings* settings;
    const char* told;
  } examples[] = {{&DefaultFormatSettings(), "“abc”不是有效的整数，请输入整数，例如 1234 或 1,234。"},
                  {&DecimalCommaBoxSettings(), "“abc”不是有效的整数，请输入整数，例如 1234。"}};
  for (const auto& e : examples) {
    QString refusal;
    EXPECT_FALSE(TryReadNumberBoxWhole(QStringLiteral(" abc "), 0, 10, &refusal, *e.settings));
    EXPECT_EQ(refusal, QString::fromUtf8(e.told));
  }
  EXPECT_EQ(WholeNumberRangeRefusal(tnText(" 40000 "), -32768, 32767),
            tnText("“40000”超出范围，请输入 -32768 到 32767 之间的整数。"));
}
}  // namespace

namespace {
// A box holding an int (a count, a size, a year) reads as the integer form of the number box
// reader and refuses a whole number past the int range.
TEST(TypedNumber, IntBoxesReadTheWholeNumberForm) {
  const struct {
    const char* text;
    bool taken;
    int value;
  } cases[] = {
      {"12", true, 12},          {" 3 ", true, 3},        {"１２", true, 12},      {"－３", true, -3},
      {"1,200", true, 1200},     {"12.0", true, 12},      {"12.5", false, 0},      {"12,5x", false, 0},
      {"", false, 0},            {"十", false, 0},        {"2147483647", true, 2147483647},
      {"2147483648", false, 0},  {"-2147483648", true, -2147483647 - 1},       {"-2147483649", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int v = -99;
    EXPECT_EQ(TryReadNumberBoxInt(tnText(c.text), v), c.taken);
    if (c.taken) EXPECT_EQ(v, c.value);
  }
}
}  // namespace
