/*
 * Checks the filter-expression reader and its three consumers. ParseFilterExpression turns a typed
 * text into a first operator, an optional junction and second operator, and operands converted by
 * the value kind. FilterExpressionText writes the expression back in a normalized form. Malformed
 * texts throw exceptions whose message names the fault and repeats the whole text.
 * FilterExpressionSQL yields a WHERE condition that is run against a scratch table.
 * FilterExpressionMatches must agree with that condition when it tests values in memory.
 */
#include <gtest/gtest.h>

#include "grid/DbUtilsEh.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "tests/grid/dbgrid_fixture.h"

namespace {

// The value kind is set before parsing because it decides how operands are converted. The parser's
// bool result is passed out through second when a pointer is given. Settings default to
// DefaultFormatSettings, and only the comma test passes its own.
TSTFilterExpressionEh Parse(const QString& text, TSTFilterValueKindEh kind, bool* second = nullptr,
                            const FormatSettings& settings = DefaultFormatSettings()) {
  TSTFilterExpressionEh e;
  e.ValueKind = kind;
  const bool s = ParseFilterExpression(text, e, settings);
  if (second) *second = s;
  return e;
}

// A text that parses without throwing yields "(none)". Such a text then shows up as a mismatch
// against the expected message, not as an uncaught exception.
QString ErrorOf(const QString& text, TSTFilterValueKindEh kind) {
  try {
    Parse(text, kind);
  } catch (const Exception& e) {
    return e.message();
  }
  return QStringLiteral("(none)");
}

}  // namespace

// A bare text reads as foLike for text and foEqual for numbers. The written form puts a space
// after each operator, quotes text operands and spells "|" and "&" as OR and AND. For example,
// "!=7" is written back as "<> 7".
TEST(FilterExpression, TextsAreReadAndWrittenBack) {
  struct Case {
    QString text;
    TSTFilterValueKindEh kind;
    TSTFilterOperatorEh first;
    TSTFilterOperatorEh junction;
    TSTFilterOperatorEh second;
    QString written;
  } cases[] = {
      {"5", fvkNumberEh, foEqual, foNon, foNon, "= 5"},
      {"abc", fvkTextEh, foLike, foNon, foNon, "~ 'abc'"},
      {">=10 AND <20", fvkNumberEh, foGreaterOrEqual, foAND, foLessThan, ">= 10 AND < 20"},
      {"In (1,2,3)", fvkNumberEh, foIn, foNon, foNon, "In (1,2,3)"},
      {"!In (a,b)", fvkTextEh, foNotIn, foNon, foNon, "!In ('a','b')"},
      {"not in (a)", fvkTextEh, foNotIn, foNon, foNon, "!In ('a')"},
      {"=Null", fvkTextEh, foNull, foNon, foNon, "=Null"},
      {"<>Null", fvkNumberEh, foNotNull, foNon, foNon, "<>Null"},
      {"!~x | =y", fvkTextEh, foNotLike, foOR, foEqual, "!~ 'x' OR = 'y'"},
      {"'a b' or 'c'", fvkTextEh, foLike, foOR, foLike, "~ 'a b' OR ~ 'c'"},
      {"=a b & <>c", fvkTextEh, foEqual, foAND, foNotEqual, "= 'a b' AND <> 'c'"},
      {"!=7", fvkNumberEh, foNotEqual, foNon, foNon, "<> 7"},
      {"  >  2.5  ", fvkNumberEh, foGreaterThan, foNon, foNon, "> 2.5"},
      {"", fvkTextEh, foNon, foNon, foNon, ""},
      {">=2020-1-2", fvkDateTimeEh, foGreaterOrEqual, foNon, foNon, ">= 2020-1-2"},
      {"x OR", fvkTextEh, foLike, foOR, foNon, "~ 'x' OR  "},
  };
  for (const Case& c : cases) {
    bool second = false;
    const TSTFilterExpressionEh e = Parse(c.text, c.kind, &second);
    EXPECT_EQ(e.FirstOperator, c.first) << c.text.toStdString();
    EXPECT_EQ(e.Junction, c.junction) << c.text.toStdString();
    EXPECT_EQ(e.SecondOperator, c.second) << c.text.toStdString();
    // The parser reports true exactly when a second operator was read. So "x OR" gives false even
    // though its junction is foOR, and its written form ends in "OR" followed by two spaces.
    EXPECT_EQ(second, c.second != foNon) << c.text.toStdString();
    EXPECT_EQ(FilterExpressionText(e), c.written) << c.text.toStdString();
  }
}

TEST(FilterExpression, OperandsAreConvertedByTheValueKind) {
  TSTFilterExpressionEh e = Parse("5", fvkNumberEh);
  EXPECT_EQ(e.FirstOperand.type(), Variant::Double);
  EXPECT_DOUBLE_EQ(e.FirstOperand.toDouble(), 5.0);
  e = Parse("In (1,2,3)", fvkNumberEh);
  ASSERT_TRUE(e.FirstOperand.isArray());
  ASSERT_EQ(e.FirstOperand.items().size(), 3);
  EXPECT_DOUBLE_EQ(e.FirstOperand.items()[2].toDouble(), 3.0);
  e = Parse("=Null", fvkNumberEh);
  EXPECT_TRUE(e.FirstOperand.isNull());
  // With the comma as decimal separator, 5,5 is one number outside a list but two items inside.
  FormatSettings comma = DefaultFormatSettings();
  // The thousand separator is moved to the dot so that it differs from the decimal comma.
  comma.decimalSeparator = QLatin1Char(',');
  comma.thousandSeparator = QLatin1Char('.');
  e = Parse("5,5", fvkNumberEh, nullptr, comma);
  EXPECT_EQ(e.FirstOperator, foEqual);
  EXPECT_DOUBLE_EQ(e.FirstOperand.toDouble(), 5.5);
  e = Parse("In (5,5)", fvkNumberEh, nullptr, comma);
  ASSERT_TRUE(e.FirstOperand.isArray());
  EXPECT_EQ(e.FirstOperand.items().size(), 2);
  // A number the reader refuses raises the conversion error.
  EXPECT_THROW(Parse("=abc", fvkNumberEh), EConvertError);
  // The invalid date (month 13, day 45) is only required to raise some Exception, not specifically
  // EConvertError.
  EXPECT_THROW(Parse(">=2020-13-45", fvkDateTimeEh), Exception);
}

// Every message is a fault description, a colon, then the whole text. The fault depends on where
// reading stops: "=1 =2" lacks a junction, while a third condition after OR and AND gives
// "Incorrect expression".
TEST(FilterExpression, MalformedTextsNameTheFaultAndTheWholeText) {
  struct Case {
    QString text;
    QString message;
  } cases[] = {
      {"'abc", "Quote is absent: 'abc"},
      {"In 1", "'(' expected: In 1"},
      {"In (1,2", "')' expected: In (1,2"},
      {">Null", "Unexpected expression before Null: >Null"},
      {"> AND", "Unexpected expression after operator: > AND"},
      {"(1)", "Error in expression: (1)"},
      {"=1 =2", "Unexpected AND or OR: =1 =2"},
      {"a = 1 OR b = 2 AND c", "Unexpected AND or OR: a = 1 OR b = 2 AND c"},
      {"=1 OR =2 AND =3", "Incorrect expression: =1 OR =2 AND =3"},
      {"=1 (", "Incorrect expression: =1 ("},
      {"not null", "Unexpected expression after operator: not null"},
      {"=x'); DROP TABLE t; --", "Incorrect expression: =x'); DROP TABLE t; --"},
  };
  // Every case is read as text, so only the syntax is being tested.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text, fvkTextEh), c.message) << c.text.toStdString();
}

TEST(FilterExpression, SqlConditionsQuoteEveryOperandAndSelectTheRightRows) {
  // Hostile texts stay literals: the condition selects by them and changes nothing else.
  GridDbFixture db(QStringLiteral("name VARCHAR(40), amount FLOAT"));
  // The names include a quote, the SQL wildcards % and _, and a statement-shaped text. Each is
  // checked as a literal in the cases below.
  const QStringList names = {"O'Brien", "100%", "a_b", "abc", "x'; DROP TABLE t; --", "plain"};
  for (int i = 0; i < names.size(); ++i) {
    TADOQuery ins;
    ins.SetConnection(&db.conn);
    // Single quotes are doubled so each name goes in unchanged. Amounts are i+1, so O'Brien is 1
    // and plain is 6; for example, ">=2 AND <4" picks 100% and a_b.
    db.Exec(QStringLiteral("INSERT INTO t (name, amount) VALUES ('%1', %2)")
                .arg(QString(names[i]).replace("'", "''"))
                .arg(i + 1));
  }
  // This null row makes "=Null" select exactly one record, and it stays out of every numeric
  // comparison.
  db.Exec("INSERT INTO t (name, amount) VALUES (NULL, NULL)");
  struct Case {
    QString column;
    TSTFilterValueKindEh kind;
    QString text;
    QStringList expected;  // names in id order ("~" for null)
  } cases[] = {
      {"name", fvkTextEh, "O'Brien", {"O'Brien"}},
      {"name", fvkTextEh, "=x'; DROP TABLE t; --", {"x'; DROP TABLE t; --"}},
      {"name", fvkTextEh, "=1 OR 1=1", {}},
      {"name", fvkTextEh, "%", {"100%"}},
      {"name", fvkTextEh, "_", {"a_b"}},
      {"name", fvkTextEh, "!~b", {"100%", "plain"}},  // letter case is ignored
      {"name", fvkTextEh, "In ('O'Brien',abc)", {}},  // the quote ends the first item early
      {"name", fvkTextEh, "In (abc,plain)", {"abc", "plain"}},
      {"name", fvkTextEh, "=Null", {"~"}},
      {"amount", fvkNumberEh, ">=2 AND <4", {"100%", "a_b"}},
      {"amount", fvkNumberEh, "!In (1,2,3,4,5)", {"plain"}},
      {"amount", fvkNumberEh, "<2 OR =Null", {"O'Brien", "~"}},
  };
  for (const Case& c : cases) {
    TSTFilterExpressionEh e;
    e.ValueKind = c.kind;
    // A parse exception is acceptable only where no rows are expected. Such a case skips the SQL
    // step.
    try {
      ParseFilterExpression(c.text, e);
    } catch (const Exception& ex) {
      EXPECT_TRUE(c.expected.isEmpty()) << c.text.toStdString() << ": " << ex.message().toStdString();
      continue;
    }
    // The condition is joined into the statement as it stands, so the quoting FilterExpressionSQL
    // applies is all that keeps operands literal. ORDER BY id keeps the rows in insert order to
    // match the expected lists.
    const QString where = FilterExpressionSQL(c.column, e);
    TADOQuery q;
    q.SetConnection(&db.conn);
    q.SQL.Add("SELECT name FROM t WHERE " + where + " ORDER BY id");
    q.Open();
    QStringList got;
    for (; !q.Eof(); q.Next()) got << (q.FieldByName("name")->IsNull() ? QStringLiteral("~") : q.FieldByName("name")->AsString());
    EXPECT_EQ(got, c.expected) << c.text.toStdString() << " -> " << where.toStdString();
  }
  // The table is whole.
  TADOQuery count;
  count.SetConnection(&db.conn);
  count.SQL.Add("SELECT COUNT(*) AS n FROM t");
  count.Open();
  // Seven rows means six names plus the null row, so no condition removed anything.
  EXPECT_EQ(count.FieldByName("n")->AsInteger(), 7);
}

// Each case pairs a text, a value and the expected result. For example, ">=10 AND <20" passes 10
// but not 20, "=5" fails on null, "abc" finds "ABC" inside "xxABCxx", and an empty text passes
// anything.
TEST(FilterExpression, ValuesMatchInMemoryAsTheConditionSelects) {
  struct Case {
    QString text;
    TSTFilterValueKindEh kind;
    Variant value;
    bool matches;
  } cases[] = {
      {"abc", fvkTextEh, Variant("xxABCxx"), true},   {"abc", fvkTextEh, Variant("ab"), false},
      {"=Null", fvkTextEh, Variant::null(), true},     {"<>Null", fvkTextEh, Variant::null(), false},
      {">=10 AND <20", fvkNumberEh, Variant(10), true}, {">=10 AND <20", fvkNumberEh, Variant(20), false},
      {"<1 OR >5", fvkNumberEh, Variant(6.5), true},    {"In (1,2)", fvkNumberEh, Variant(2), true},
      {"!In (1,2)", fvkNumberEh, Variant(2), false},    {"=5", fvkNumberEh, Variant::null(), false},
      {"", fvkTextEh, Variant("any"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterExpressionMatches(Parse(c.text, c.kind), c.value), c.matches) << c.text.toStdString();
}

// The same expression in memory and as the condition on a code column of the office's tables
// (letter case aside for a to z only): a value passes in memory exactly when the condition
// selects it, for letters beyond a to z in the other case, full-width letters and the
// German sharp s, with every operator that compares text.
TEST(FilterExpression, TextsMatchInMemoryExactlyWhenTheConditionSelectsThemOnACodeColumn) {
  // The column compares with COLLATE NOCASE, the SQLite collation that folds letter case for A to
  // Z only.
  GridDbFixture db(QStringLiteral("name VARCHAR(40) COLLATE NOCASE"));
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"ж1", "Ж1"},      {"é", "xÉx"},      {"ａb", "Ａb"},    {"=Ж1", "ж1"},    {"=ab", "AB"},
      {"In (é,x)", "É"}, {"!In (é)", "É"}, {"<>é", "É"},      {"ss", "ß"},      {"Ab", "xaBx"},
  };
  // The table holds just the one value for each case, so the count is 0 or 1. The test fixes no
  // outcome for a case; it only requires the in-memory result to equal whether the condition
  // selected the row.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.value);
    db.Exec(QStringLiteral("DELETE FROM t"));
    db.Exec(QStringLiteral("INSERT INTO t (name) VALUES ('%1')").arg(QString::fromUtf8(c.value)));
    const TSTFilterExpressionEh e = Parse(QString::fromUtf8(c.text), fvkTextEh);
    TADOQuery q;
    q.SetConnection(&db.conn);
    q.SQL.Add("SELECT COUNT(*) AS n FROM t WHERE " + FilterExpressionSQL(QStringLiteral("name"), e));
    q.Open();
    EXPECT_EQ(FilterExpressionMatches(e, Variant(QString::fromUtf8(c.value))), q.FieldByName("n")->AsInteger() == 1);
  }
}
