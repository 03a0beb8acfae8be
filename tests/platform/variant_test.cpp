/*
 * Checks the Variant value type through its public calls. It covers the type tag each constructor
 * and factory gives, the text each type renders, and conversions to numbers, money, truth values
 * and dates, with their rounding and errors. It also covers the result type of mixed arithmetic,
 * and ordering and equality across types. Each test builds values inline or in a case table and
 * names the failing row in its message, so a changed rule shows up as a specific case. No state is
 * shared between tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/exception.h"
#include "platform/variant.h"

namespace {

// Builds a Currency variant from decimal text; the parse result is dereferenced without a check,
// so only texts that parse may be passed.
Variant money(const char* text) { return Variant(*Money::parse(QString::fromUtf8(text))); }

TEST(VariantTest, TypesAndPredicates) {
  EXPECT_EQ(Variant().type(), Variant::Empty);
  EXPECT_EQ(Variant::null().type(), Variant::Null);
  EXPECT_EQ(Variant(true).type(), Variant::Bool);
  // Byte accepts 200, above the signed char range; 255 renders as "255" below.
  EXPECT_EQ(Variant::byte(200).type(), Variant::Byte);
  EXPECT_EQ(Variant(5).type(), Variant::Int);
  // The constructor picks Int or Int64 by argument type, not by value: 5 passed as int64_t stays
  // Int64.
  EXPECT_EQ(Variant(int64_t{5}).type(), Variant::Int64);
  EXPECT_EQ(Variant(1.5).type(), Variant::Double);
  EXPECT_EQ(Variant(Money::fromInt(1)).type(), Variant::Currency);
  EXPECT_EQ(Variant::dateTime(1).type(), Variant::DateTime);
  EXPECT_EQ(Variant("文字").type(), Variant::String);
  EXPECT_EQ(Variant::array({1, 2}).type(), Variant::Array);
  EXPECT_TRUE(Variant::byte(1).isNumeric());
  EXPECT_TRUE(Variant(Money()).isNumeric());
  // DateTime and numeric-looking text are not numeric, even though arithmetic below accepts both.
  EXPECT_FALSE(Variant::dateTime(1).isNumeric());
  EXPECT_FALSE(Variant("1").isNumeric());
  EXPECT_TRUE(Variant(true).isOrdinal());
  EXPECT_FALSE(Variant(1.0).isOrdinal());
  EXPECT_EQ(Variant::array({1, "a"}).items().size(), 2);
  // A non-array yields no items rather than a one-item list.
  EXPECT_TRUE(Variant(1).items().isEmpty());
}

TEST(VariantTest, ToString) {
  // Doubles render with at most 15 significant digits. So 0.1+0.2 shows as 0.3, 1/3 shows fifteen
  // threes, and the 15-digit 123456789012345 prints whole, while 1e15 needs a sixteenth digit and
  // switches to E notation. Dates drop leading zeros in month, day and hour but pad minutes and
  // seconds, and omit the time at midnight.
  const std::pair<Variant, const char*> cases[] = {
      {Variant(), ""},
      {Variant::null(), ""},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant::byte(255), "255"},
      {Variant(-42), "-42"},
      {Variant(int64_t{9000000000}), "9000000000"},
      {Variant(0.1 + 0.2), "0.3"},
      {Variant(1.0 / 3), "0.333333333333333"},
      {Variant(123456789012345.0), "123456789012345"},
      {Variant(1e15), "1E15"},
      {Variant(-2.5), "-2.5"},
      {money("12.5"), "12.5"},
      {money("-0.0001"), "-0.0001"},
      {Variant::dateTime(EncodeDate(2004, 6, 1)), "2004-6-1"},
      {Variant::dateTime(EncodeDateTime(2004, 6, 1, 8, 5, 3)), "2004-6-1 8:05:03"},
      {Variant("abc"), "abc"},
  };
  // The expected text is streamed as the failure message, so a failing row names itself.
  for (const auto& [v, text] : cases) EXPECT_EQ(v.toString(), QString::fromUtf8(text)) << text;
}

TEST(VariantTest, NumericConversions) {
  EXPECT_EQ(Variant().toInt(), 0);
  // True converts to -1, not 1.
  EXPECT_EQ(Variant(true).toInt(), -1);
  EXPECT_EQ(Variant(2.5).toInt(), 2);    // half to even
  EXPECT_EQ(Variant(3.5).toInt(), 4);
  EXPECT_EQ(Variant(-2.5).toInt(), -2);
  EXPECT_EQ(Variant(" 12 ").toInt(), 12);
  // Text goes through a number first: "12.5" becomes 12.5, which rounds to the even 12.
  EXPECT_EQ(Variant("12.5").toInt(), 12);
  EXPECT_EQ(money("2.5").toInt(), 2);
  // Currency rounds the same way: -3.5 goes to the even -4.
  EXPECT_EQ(money("-3.5").toInt(), -4);
  // 3000000000 exceeds the int maximum 2147483647, so narrowing throws instead of wrapping.
  EXPECT_THROW(Variant(int64_t{3000000000}).toInt(), EOverflow);
  EXPECT_THROW(Variant(1e10).toInt(), EOverflow);
  EXPECT_THROW(Variant(1e30).toInt64(), EOverflow);
  EXPECT_THROW(Variant("x").toInt(), EConvertError);
  // Null refuses conversion, unlike Empty, which gave 0 above.
  EXPECT_THROW(Variant::null().toInt(), EConvertError);
  EXPECT_THROW(Variant::null().toDouble(), EConvertError);
  EXPECT_DOUBLE_EQ(Variant("1.5e3").toDouble(), 1500);
  // A comma is not accepted as a decimal separator.
  EXPECT_THROW(Variant("1,5").toDouble(), EConvertError);
  // Units are ten-thousandths: 3.25 is 32500 units and 7 is 70000, while 0.00015 is 1.5 units and
  // comes out as 2.
  EXPECT_EQ(Variant(0.00015).toMoney().units(), 2);
  EXPECT_EQ(Variant("3.25").toMoney().units(), 32500);
  EXPECT_EQ(Variant(7).toMoney().units(), 70000);
  EXPECT_TRUE(Variant("true").toBool());
  EXPECT_FALSE(Variant("0").toBool());
  // A nonzero double such as 0.1 is true, while the text "0" above is false.
  EXPECT_TRUE(Variant(0.1).toBool());
  EXPECT_THROW(Variant("maybe").toBool(), EConvertError);
  EXPECT_THROW(Variant::null().toBool(), EConvertError);
  EXPECT_DOUBLE_EQ(Variant("2004-6-1").toDateTime(), EncodeDate(2004, 6, 1));
  // Noon adds half a day, so a DateTime is a day count with the time as its fraction.
  EXPECT_DOUBLE_EQ(Variant("2004-06-01 12:00:00").toDateTime(), EncodeDate(2004, 6, 1) + 0.5);
  EXPECT_THROW(Variant("not a date").toDateTime(), EConvertError);
  EXPECT_THROW(Variant::null().toDateTime(), EConvertError);
  // A text is read as a date box reads it: digits are no number of days, as typed they are none.
  for (const char* days : {"45000", "45000.5", " 45000 ", "-1"}) {
    // Tags each failure with the text tried.
    SCOPED_TRACE(days);
    EXPECT_THROW(Variant(days).toDateTime(), EConvertError);
  }
  // A number, unlike text, is taken as a day count as it stands.
  EXPECT_DOUBLE_EQ(Variant(45000).toDateTime(), 45000);
  // Eight digits are read as a packed year, month and day, not as a day count.
  EXPECT_DOUBLE_EQ(Variant("20250506").toDateTime(), EncodeDate(2025, 5, 6));
}

// Expected type and text of a result.
struct ArithCase {
  const char* name;
  // Computed while the table is built, so a throw here ends the whole test before any row is
  // checked.
  Variant result;
  Variant::Type type;
  const char* text;
};

TEST(VariantTest, Arithmetic) {
  const TDateTime june1 = EncodeDate(2004, 6, 1);
  // Text+text concatenates, but any other mix or operator parses the text to Double. Empty acts as
  // nothing, while Null wins over every operand, even a zero divisor. Int overflow widens to Int64
  // (2147483647+1), and Int64 overflow widens to Double. Currency stays Currency with integers and
  // with Currency, rounding 1.5*0.0001 = 0.00015 up to 0.0002. It becomes Double with a double or
  // on division. A number added to a DateTime keeps the DateTime, and subtracting 1.5 leaves a
  // 12:00 time.
  const ArithCase cases[] = {
      {"int+int", Variant(2) + Variant(3), Variant::Int, "5"},
      {"text+text concatenates", Variant("12") + Variant("3"), Variant::String, "123"},
      {"text+number computes", Variant("12") + Variant(3), Variant::Double, "15"},
      {"number+text computes", Variant(3) + Variant(" 1.5"), Variant::Double, "4.5"},
      {"text-text computes", Variant("12") - Variant("3"), Variant::Double, "9"},
      {"empty+text", Variant() + Variant("a"), Variant::String, "a"},
      {"text+empty", Variant("a") + Variant(), Variant::String, "a"},
      {"empty+int", Variant() + Variant(4), Variant::Int, "4"},
      {"null+int", Variant::null() + Variant(4), Variant::Null, ""},
      {"int*null", Variant(4) * Variant::null(), Variant::Null, ""},
      {"null+text", Variant::null() + Variant("a"), Variant::Null, ""},
      {"null/int", Variant::null() / Variant(0), Variant::Null, ""},
      {"bool counts -1", Variant(true) + Variant(1), Variant::Int, "0"},
      {"int overflow widens to int64", Variant(2147483647) + Variant(1), Variant::Int64, "2147483648"},
      {"int underflow widens", Variant(-2147483647 - 1) - Variant(1), Variant::Int64, "-2147483649"},
      {"int product widens", Variant(100000) * Variant(100000), Variant::Int64, "10000000000"},
      {"int64 overflow widens to double", Variant(std::numeric_limits<int64_t>::max()) + Variant(1), Variant::Double,
       "9.22337203685478E18"},
      {"int64+int", Variant(int64_t{5}) + Variant(1), Variant::Int64, "6"},
      {"byte+byte", Variant::byte(200) + Variant::byte(100), Variant::Int, "300"},
      {"double", Variant(0.5) * Variant(3), Variant::Double, "1.5"},
      {"money+int", money("1.25") + Variant(2), Variant::Currency, "3.25"},
      {"money*money rounds", money("1.5") * money("0.0001"), Variant::Currency, "0.0002"},
      {"money*int exact", money("0.3333") * Variant(3), Variant::Currency, "0.9999"},
      {"money+double", money("1.25") + Variant(0.5), Variant::Double, "1.75"},
      {"division is double", Variant(7) / Variant(2), Variant::Double, "3.5"},
      {"money/money is double", money("1") / money("4"), Variant::Double, "0.25"},
      {"date+number", Variant::dateTime(june1) + Variant(30), Variant::DateTime, "2004-7-1"},
      {"number+date", Variant(1) + Variant::dateTime(june1), Variant::DateTime, "2004-6-2"},
      {"date-number", Variant::dateTime(june1) - Variant(1.5), Variant::DateTime, "2004-5-30 12:00:00"},
      {"date-date", Variant::dateTime(june1) - Variant::dateTime(EncodeDate(2004, 5, 1)), Variant::Double, "31"},
      {"negate int min widens", -Variant(-2147483647 - 1), Variant::Int64, "2147483648"},
      {"negate text", -Variant("2.5"), Variant::Double, "-2.5"},
      {"negate null", -Variant::null(), Variant::Null, ""},
  };
  for (const auto& c : cases) {
    // Type and text are checked separately because, for example, 5 as Int and 5 as Double render
    // alike.
    EXPECT_EQ(c.result.type(), c.type) << c.name;
    EXPECT_EQ(c.result.toString(), QString::fromUtf8(c.text)) << c.name;
  }
}

TEST(VariantTest, ArithmeticErrors) {
  EXPECT_THROW(Variant("abc") + Variant(1), EConvertError);
  EXPECT_THROW(Variant(1) - Variant("x"), EConvertError);
  // Both integer and double division by zero throw rather than giving an infinity.
  EXPECT_THROW(Variant(1) / Variant(0), EZeroDivide);
  EXPECT_THROW(Variant(1.0) / Variant(0.0), EZeroDivide);
  EXPECT_THROW(Variant::array({1}) + Variant(1), EConvertError);
  // Each amount is 9e18 units of 0.0001, below the int64 maximum of about 9.22e18, but their sum
  // of 1.8e19 is not.
  EXPECT_THROW(money("900000000000000") + money("900000000000000"), EOverflow);
}

TEST(VariantTest, Compare) {
  struct Case { Variant a, b; int sign; bool ignoreCase; };
  // Empty sorts below Null, and Null below every other value, including "" and -100. Text compares
  // by code point unless case is ignored. Text that parses as a number compares numerically
  // against a number, and other text compares as text. Int64 compares exactly, where doubles would
  // tie 2^53+1 with 2^53. Arrays compare item by item, and a prefix comes first.
  const Case cases[] = {
      {Variant(1), Variant(2), -1, false},
      {Variant(2), Variant(2.0), 0, false},
      {Variant(int64_t{9007199254740993}), Variant(int64_t{9007199254740992}), 1, false},  // exact beyond 2^53
      {money("1.0001"), Variant(1), 1, false},
      {money("2"), Variant(2), 0, false},
      {money("0.5"), Variant(0.5), 0, false},
      {Variant::null(), Variant(-100), -1, false},
      {Variant(), Variant::null(), -1, false},
      {Variant::null(), Variant::null(), 0, false},
      {Variant(), Variant(), 0, false},
      {Variant::null(), Variant(""), -1, false},
      {Variant("abc"), Variant("ABD"), 1, false},     // code points: 'a' > 'A'
      {Variant("abc"), Variant("ABD"), -1, true},
      {Variant("abc"), Variant("ABC"), 0, true},
      {Variant("10"), Variant(9), 1, false},          // numeric text compares as a number
      {Variant(9), Variant("10"), -1, false},
      {Variant("abc"), Variant(5), 1, false},         // else as text: "abc" > "5"
      {Variant("2004-6-2"), Variant::dateTime(EncodeDate(2004, 6, 1)), 1, false},
      {Variant::dateTime(2), Variant(1), 1, false},
      {Variant(false), Variant(true), -1, false},
      {Variant::array({1, 2}), Variant::array({1, 3}), -1, false},
      {Variant::array({1, 2}), Variant::array({1, 2, 0}), -1, false},
      {Variant::array({"a"}), Variant::array({"A"}), 0, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    int r = Variant::compare(c.a, c.b, c.ignoreCase);
    // (r > 0) - (r < 0) folds any magnitude of the result to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << "case " << i;
    // Swapping the operands must flip the sign, so every row also checks antisymmetry.
    int back = Variant::compare(c.b, c.a, c.ignoreCase);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << "reversed case " << i;
  }
}

// Equality is stricter than compare: Empty and Null differ, a number never equals text, and true
// differs from -1 even though it converts to -1.
TEST(VariantTest, Equality) {
  EXPECT_EQ(Variant(1), Variant(1.0));
  EXPECT_EQ(Variant(2), money("2"));
  EXPECT_EQ(Variant::byte(7), Variant(int64_t{7}));
  EXPECT_NE(Variant(1), Variant("1"));      // different families
  EXPECT_NE(Variant(), Variant::null());
  EXPECT_EQ(Variant::null(), Variant::null());
  EXPECT_EQ(Variant(), Variant());
  EXPECT_NE(Variant(""), Variant());
  EXPECT_NE(Variant("a"), Variant("A"));
  // Arrays are equal item by item, with numeric items matched across Int and Double.
  EXPECT_EQ(Variant::array({1, "x"}), Variant::array({1.0, "x"}));
  EXPECT_NE(Variant::array({1}), Variant::array({1, 1}));
  EXPECT_NE(Variant(true), Variant(-1));
  EXPECT_EQ(Variant::dateTime(1), Variant::dateTime(1));
  // A DateTime is not equal to the same number, though compare orders the two numerically.
  EXPECT_NE(Variant::dateTime(1), Variant(1));
}

}  // namespace
