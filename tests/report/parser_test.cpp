// The expression parser: coded form, evaluation, token readers, variables and the call finder.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QMap>

#include <map>
#include <random>

#include "platform/datetime.h"
#include "report/FR_Pars.h"
#include "report/FR_ValueRules.h"
#include "platform/exception.h"
#include "tests/support/typed_dates.h"

namespace {

// An expression and the value it must evaluate to, checked for both type and value.
struct Case {
  const char* expr;
  Variant expected;
};

// A parser whose names come from a small table and whose unknown calls are recorded.
struct Fixture {
  TfrParser parser;
  QMap<QString, Variant> names;
  QStringList resolvedNames;
  QStringList calls;
  Fixture() {
    // Every name the parser asks for is logged in order. v is set only for names in the table, so
    // an unknown name keeps whatever v already held.
    parser.ValueResolver = [this](const QString& n, Variant& v) {
      resolvedNames << n;
      if (names.contains(n)) v = names.value(n);
    };
    // Each unknown call is logged as its name and three argument texts joined by '|', with empty
    // slots kept, and it answers the text fn.
    parser.FunctionResolver = [this](const QString& n, const QString& a, const QString& b, const QString& c,
                                     Variant& r) {
      calls << n + QLatin1Char('|') + a + QLatin1Char('|') + b + QLatin1Char('|') + c;
      r = Variant(QStringLiteral("fn"));
    };
  }
};

// The type is compared apart from the value, so an integer result where a double or a byte is
// expected fails even when the numbers agree.
void expectSame(const Variant& got, const Variant& want, const char* expr) {
  EXPECT_EQ(got.type(), want.type()) << expr << " gave " << got.toString().toStdString();
  EXPECT_TRUE(frv::Equals(got, want)) << expr << " gave " << got.toString().toStdString() << ", want "
                                      << want.toString().toStdString();
}

}  // namespace

TEST(ReportParser, EvaluatesWithThePrioritiesAndTypesOfTheLanguage) {
  // Arithmetic gives doubles; MOD and ROUND give integers; comparisons, NOT and division by zero
  // give a byte. AND and OR act bitwise on numbers, so 1 OR 2 is 3, and they bind tighter than =.
  // In 1 = 1 AND 2 = 2, 1 AND 2 is 0, then 1 = 0 is 0, then 0 = 2 is 0. ROUND takes halves to the
  // even neighbour, and ';' ends the expression.
  const Case cases[] = {
      {"2 + 3 * 4", Variant(14.0)},
      {"(2 + 3) * 4", Variant(20.0)},
      {"10 - 4 - 3", Variant(3.0)},
      {"7 MOD 3", Variant(1)},
      {"7 / 0", Variant::byte(0)},
      {"7 / 2", Variant(3.5)},
      {"1 < 2", Variant::byte(1)},
      {"NOT (1 < 2)", Variant::byte(0)},
      {"NOT 0", Variant::byte(1)},
      {"(1 = 1) AND (2 = 2)", Variant(1)},
      {"1 = 1 AND 2 = 2", Variant::byte(0)},   // (1 = (1 AND 2)) = 2
      {"-2 + 3", Variant(1.0)},
      {"-(2 * 3)", Variant(-6.0)},
      {"3 * (-2)", Variant(-6.0)},
      {"2 * -3", Variant(-6.0)},               // a sign right after a binary operator
      {"3 - -2", Variant(5.0)},
      {"1 AND NOT 0", Variant(1.0)},
      {"NOT -1", Variant::byte(0)},
      {"INT(2.9999999999999)", Variant(3.0)},
      {"INT(-2.5)", Variant(-2.0)},
      {"FRAC(3.25)", Variant(0.25)},
      {"FRAC(2.99999999999999)", Variant(0.0)},
      {"ROUND(2.5)", Variant(2)},
      {"ROUND(3.5)", Variant(4)},
      {"ROUND(-2.5)", Variant(-2)},
      {"int(2.5)", Variant(2.0)},
      {"COPY('abcdef', 2, 3)", Variant("bcd")},
      {"COPY('abcdef', 5, 10)", Variant("ef")},
      {"COPY('abcdef', 0, 2)", Variant("ab")},
      {"IF(1 > 2, 'yes', 'no')", Variant("no")},
      {"IF(2 > 1, 'yes', 'no')", Variant("yes")},
      {"IF(TRUE, 'yes', 'no')", Variant("yes")},   // a boolean condition is accepted
      {"IF(FALSE, 'yes', 'no')", Variant("no")},
      {"IF(0.5, 'yes', 'no')", Variant("no")},
      {"'It''s'", Variant("It's")},
      {"''''''", Variant("'")},
      {"'a' + 'b'", Variant("ab")},
      {"STR(12) + 'x'", Variant("12x")},
      {"1,5", Variant(1.5)},
      {"1.5", Variant(1.5)},
      {"true", Variant(true)},
      {"FALSE", Variant(false)},
      {"1 + 1; 5", Variant(2.0)},
      {"", Variant::byte(0)},
      {"   ", Variant::byte(0)},
      {"'abc' = 'abc'", Variant::byte(1)},
      {"'abc' < 'abd'", Variant::byte(1)},
      {"2 >= 2", Variant::byte(1)},
      {"2 <= 1", Variant::byte(0)},
      {"2 <> 1", Variant::byte(1)},
      {"1 OR 2", Variant(3)},
      {"TRUE OR FALSE", Variant(true)},
  };
  for (const Case& c : cases) {
    // A fresh Fixture for each case, so no names or logged calls carry over.
    Fixture f;
    expectSame(f.parser.Evaluate(QString::fromUtf8(c.expr)), c.expected, c.expr);
  }
}

// COPY counts characters, not UTF-16 units. A character outside the basic plane is one position,
// so COPY(S, 2, 1) returns it whole and position 3 is b.
TEST(ReportParser, CopyCountsCharactersAndNeverSplitsOne) {
  Fixture f;
  EXPECT_EQ(f.parser.Evaluate(QString::fromUtf8("COPY('物业管理处', 3, 2)")).toString(), QString::fromUtf8("管理"));
  // A character outside the basic plane is one character.
  QString s = QString::fromUtf8("a\U00020000b");
  f.names.insert(QStringLiteral("S"), Variant(s));
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("COPY(S, 2, 1)")).toString(), QString::fromUtf8("\U00020000"));
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("COPY(S, 3, 1)")).toString(), QStringLiteral("b"));
}

// A bare name reaches ValueResolver upper-cased, and a bracketed one as written. Total resolves
// through TOTAL to 5 and [Total] through Total to 7, giving 6 and 8.
TEST(ReportParser, NamesReachTheValueHookUpperCasedButBracketsAsWritten) {
  Fixture f;
  f.names.insert(QStringLiteral("TOTAL"), Variant(5));
  f.names.insert(QStringLiteral("Total"), Variant(7));
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("Total + 1")).toDouble(), 6);
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("[Total] + 1")).toDouble(), 8);
  EXPECT_EQ(f.resolvedNames, (QStringList{"TOTAL", "Total"}));
  f.names.insert(QStringLiteral("A"), Variant(-1));
  // A bracketed name is a complete operand, so the minus after = is a sign on the literal and the
  // comparison gives 1.
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("[A] = -1")).toInt(), 1);
  // A field reference with a quoted field name is one operand.
  f.names.insert(QString::fromUtf8("frDS.\"收费 金额\""), Variant(12));
  EXPECT_EQ(f.parser.Evaluate(QString::fromUtf8("[frDS.\"收费 金额\"] * 2")).toDouble(), 24);
}

// An unknown call reaches FunctionResolver with its name upper-cased and its arguments as raw
// text. The text is split only at commas outside quotes and nested parentheses, keeping the blank
// after each comma. Arr[3] becomes a GETARRAY call, and no name is resolved as a value.
TEST(ReportParser, UnknownCallsReachTheFunctionHookWithUnevaluatedArguments) {
  Fixture f;
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("sum([Amount])")).toString(), QStringLiteral("fn"));
  EXPECT_EQ(f.parser.Evaluate(QStringLiteral("F(1 + 2, 'a,b', (3, 4))")).toString(), QStringLiteral("fn"));
  EXPECT_EQ(f.calls, (QStringList{"SUM|[Amount]||", "F|1 + 2| 'a,b'| (3, 4)"}));
  f.calls.clear();
  f.parser.Evaluate(QStringLiteral("Arr[3]"));
  EXPECT_EQ(f.calls, (QStringList{"GETARRAY|Arr| 3|"}));
  EXPECT_TRUE(f.resolvedNames.isEmpty());
}

TEST(ReportParser, IfEvaluatesOnlyTheChosenBranch) {
  Fixture f;
  // Only the branch the condition picks is evaluated, so A(1) never reaches the hook.
  f.parser.Evaluate(QStringLiteral("IF(1 > 2, A(1), B(2))"));
  EXPECT_EQ(f.calls, (QStringList{"B|2||"}));
}

TEST(ReportParser, MalformedExpressionsAreReportedErrors) {
  Fixture f;
  // A fourth argument is not silently merged into the others.
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("F(1, 2, 3, 4)")), EParserError);
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("COPY('abc', 1, 2, 3)")), EParserError);
  // An unclosed argument list, and an operator missing one of its operands, are parser errors too.
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("F(1, 2")), EParserError);
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("1 +")), EParserError);
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("* 2")), EParserError);
  // Deep nesting beyond the value stack is an error, not a write past its end.
  QString deep;
  // Forty levels of '1 + (' overrun the value stack and must throw. Twenty levels fit and add
  // twenty-one ones to 21.
  for (int i = 0; i < 40; ++i) deep += QStringLiteral("1 + (");
  deep += QStringLiteral("1") + QString(40, QLatin1Char(')'));
  EXPECT_THROW(f.parser.Evaluate(deep), EParserError);
  QString fits;
  for (int i = 0; i < 20; ++i) fits += QStringLiteral("1 + (");
  fits += QStringLiteral("1") + QString(20, QLatin1Char(')'));
  EXPECT_EQ(f.parser.Evaluate(fits).toDouble(), 21);
  // Conversion failures of the operands propagate.
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("'abc' * 2")), EConvertError);
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("COPY('abc', 'x', 1)")), EConvertError);
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("IF('yes', 1, 2)")), EConvertError);
  EXPECT_THROW(f.parser.Evaluate(QStringLiteral("STRTODATE('not a date')")), EConvertError);
}

// Expressions that evaluate expressions nest only so deep: thousands of nested IF, COPY or calls
// whose hook evaluates its argument raise the parser's error instead of overflowing the stack,
// while a nesting of a few dozen evaluates. Parentheses alone never nest an evaluation.
TEST(ReportParser, NestingIsBoundedInEveryPathThatEvaluatesAgain) {
  Fixture f;
  // The hook evaluates SAME's argument by calling Evaluate again on the same parser, a reentrant
  // path the depth bound must also cover.
  f.parser.FunctionResolver = [&f](const QString& name, const QString& a, const QString&, const QString&, Variant& r) {
    if (name == QLatin1String("SAME")) r = f.parser.Evaluate(a);
  };
  // Repeats open and close depth times around inner; depth 2 of the IF case gives IF(1, IF(1, 'x',
  // 0), 0).
  auto nested = [](const QString& open, const QString& inner, const QString& close, int depth) {
    return open.repeated(depth) + inner + close.repeated(depth);
  };
  struct Case {
    const char* what;
    QString open, inner, close;
    Variant value;
    bool bounded;
  };
  const QList<Case> cases = {
      {"IF", "IF(1, ", "'x'", ", 0)", Variant(QStringLiteral("x")), true},
      {"COPY", "COPY(", "'abc'", ", 1, 3)", Variant(QStringLiteral("abc")), true},
      {"a call whose hook evaluates", "SAME(", "7", ")", Variant(7.0), true},
      {"parentheses", "(", "7", ")", Variant(7.0), false},
  };
  // Each kind runs at 40 levels, which must evaluate, and at 4000, where bounded kinds must throw
  // the too-deep message. The run at kLimit - 1 right after the throw passes only if every level
  // released its share of the bound while unwinding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSame(f.parser.Evaluate(nested(c.open, c.inner, c.close, 40)), c.value, c.what);
    const QString deep = nested(c.open, c.inner, c.close, 4000);
    if (!c.bounded) {
      expectSame(f.parser.Evaluate(deep), c.value, c.what);
      continue;
    }
    try {
      f.parser.Evaluate(deep);
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.message(), EvaluationDepth::TooDeepText());
    }
    // The bound is released on the way out: the next evaluation starts from the top.
    expectSame(f.parser.Evaluate(nested(c.open, c.inner, c.close, EvaluationDepth::kLimit - 1)), c.value, c.what);
  }
}

// STRTODATE gives a DateTime-typed value equal to EncodeDate of the day. Adding 1 keeps that type
// and moves to the next day.
TEST(ReportParser, StrToDateAndStrToTimeGiveDateTimes) {
  Fixture f;
  Variant d = f.parser.Evaluate(QStringLiteral("STRTODATE('2004-6-1')"));
  EXPECT_EQ(d.type(), Variant::DateTime);
  EXPECT_DOUBLE_EQ(d.toDouble(), EncodeDate(2004, 6, 1));
  Variant t = f.parser.Evaluate(QStringLiteral("STRTOTIME('12:30')"));
  EXPECT_DOUBLE_EQ(t.toDouble(), EncodeTime(12, 30, 0));
  // Date plus a number stays a date.
  Variant next = f.parser.Evaluate(QStringLiteral("STRTODATE('2004-6-1') + 1"));
  EXPECT_EQ(next.type(), Variant::DateTime);
  EXPECT_DOUBLE_EQ(next.toDouble(), EncodeDate(2004, 6, 2));
}

// Each operand ends in a blank, and each operator follows its operands as a single character. A
// call is copied as written with no blank after it, and text after ';' is dropped.
TEST(ReportParser, CodedFormIsPostfixWithOneCharacterOperators) {
  TfrParser p;
  const QChar add(43), mul(42), neg(9), lt(60), andOp(5);
  EXPECT_EQ(p.ToCodedForm(QStringLiteral("2 + 3 * 4")), QStringLiteral("2 3 4 ") + mul + add);
  EXPECT_EQ(p.ToCodedForm(QStringLiteral("-x")), QStringLiteral("x ") + neg);
  EXPECT_EQ(p.ToCodedForm(QStringLiteral("(a < b) and c")), QStringLiteral("a b ") + lt + QStringLiteral("c ") + andOp);
  // Calls are copied verbatim without a blank after them.
  EXPECT_EQ(p.ToCodedForm(QStringLiteral("SUM([A], Band1) + 1")), QStringLiteral("SUM([A], Band1)1 ") + add);
  EXPECT_EQ(p.ToCodedForm(QStringLiteral("'a b' + [x y]")), QStringLiteral("'a b' [x y] ") + add);
  EXPECT_EQ(p.ToCodedForm(QStringLiteral("1 ; 2")), QStringLiteral("1 "));
}

// ReadName skips leading blanks and takes a dotted name with a quoted part, leaving pos at 11.
// ReadQuoted keeps doubled quotes and, with no closing quote, returns the rest of the text.
TEST(ReportParser, TokenReaders) {
  int pos = 0;
  QString t = QStringLiteral("  abc.\"x y\"+1");
  EXPECT_EQ(TfrParser::ReadName(t, pos), QStringLiteral("abc.\"x y\""));
  EXPECT_EQ(pos, 11);

  t = QStringLiteral("'it''s' rest");
  pos = 0;
  EXPECT_EQ(TfrParser::ReadQuoted(t, pos), QStringLiteral("'it''s'"));
  EXPECT_EQ(pos, 7);
  pos = 0;
  EXPECT_EQ(TfrParser::ReadQuoted(QStringLiteral("'open"), pos), QStringLiteral("'open"));

  // ReadBracketBlock returns the text inside the outer brackets, passing over nested brackets and
  // brackets inside either kind of quote. It sets end to the closing bracket, 12. When the start
  // position is not '[', it gives empty text and end 0.
  int end;
  t = QStringLiteral("[a[b]']'\"]\"c] tail");
  EXPECT_EQ(ReadBracketBlock(t, 0, end), QStringLiteral("a[b]']'\"]\"c"));
  EXPECT_EQ(end, 12);
  EXPECT_EQ(ReadBracketBlock(QStringLiteral("x[1]"), 0, end), QString());
  EXPECT_EQ(end, 0);

  // SplitArguments splits only at top-level commas, keeps leading blanks, and leaves pos just past
  // the closing parenthesis, at 18.
  QString a1, a2, a3;
  t = QStringLiteral("(a, (b, c), 'x,y')+");
  pos = 0;
  TfrParser::SplitArguments(t, pos, a1, a2, a3);
  EXPECT_EQ(a1, QStringLiteral("a"));
  EXPECT_EQ(a2, QStringLiteral(" (b, c)"));
  EXPECT_EQ(a3, QStringLiteral(" 'x,y'"));
  EXPECT_EQ(pos, 18);
}

// Names match in any case: putting BETA replaces Beta's value but keeps the first spelling. Reads
// past the end give a Byte value or an empty name, and a write past the end is ignored.
TEST(ReportVariables, ListOperations) {
  TfrVariables v;
  v.PutValue(QStringLiteral("Beta"), Variant(2));
  v.PutValue(QStringLiteral("alpha"), Variant(1));
  v.PutValue(QStringLiteral("BETA"), Variant(3));   // same name, other case: replaced
  EXPECT_EQ(v.EntryCount(), 2);
  EXPECT_EQ(v.ValueOf(QStringLiteral("beta")).toInt(), 3);
  EXPECT_TRUE(v.ValueOf(QStringLiteral("gamma")).isNull());
  EXPECT_EQ(v.ValueAt(5).type(), Variant::Byte);
  EXPECT_EQ(v.NameAt(-1), QString());
  v.PutValueAt(9, Variant(1));   // ignored
  v.SetSortedMode(true);
  EXPECT_EQ(v.NameAt(0), QStringLiteral("alpha"));
  v.PutValue(QStringLiteral("Aardvark"), Variant(0));
  EXPECT_EQ(v.Names(), (QStringList{"Aardvark", "alpha", "Beta"}));
  EXPECT_EQ(v.FindName(QStringLiteral("ALPHA")), 1);
  v.SetSortedMode(false);
  // Inserting an existing name at 0 moves it there, and it then reads 0 instead of 3. After
  // renaming it and removing Aardvark at 1, Gamma and alpha remain.
  v.InsertNameAt(QStringLiteral("Beta"), 0);
  EXPECT_EQ(v.NameAt(0), QStringLiteral("Beta"));
  EXPECT_EQ(v.ValueAt(0).toInt(), 0);
  v.RenameAt(0, QStringLiteral("Gamma"));
  v.RemoveAt(1);
  EXPECT_EQ(v.Names(), (QStringList{"Gamma", "alpha"}));
  TfrVariables copy;
  copy.PutValue(QStringLiteral("old"), Variant(1));
  // CopyFrom replaces the existing entries, so old is gone afterwards.
  copy.CopyFrom(v);
  EXPECT_EQ(copy.Names(), v.Names());
  copy.RemoveAll();
  EXPECT_EQ(copy.EntryCount(), 0);
}

// The splitter adds each call of a listed function in any case, as written with its leading blank,
// and inner calls come before the call that encloses them. A bracketed variable's value is
// searched, while calls inside quotes are skipped.
TEST(ReportParser, FunctionSplitterFindsCallsInTextArgumentsAndVariables) {
  QStringList names{"SUM", "AVG"};
  TfrVariables vars;
  vars.PutValue(QStringLiteral("Var1"), Variant(QStringLiteral("SUM([X])")));
  vars.PutValue(QStringLiteral("Loop"), Variant(QStringLiteral("[Loop] + 1")));
  QStringList found;
  TfrFunctionSplitter s(&names, &vars, &found);
  s.Split(QStringLiteral("SUM([A]) + AVG([B])"));
  EXPECT_EQ(found, (QStringList{"SUM([A])", " AVG([B])"}));
  found.clear();
  s.Split(QStringLiteral("[Var1]"));
  EXPECT_EQ(found, (QStringList{"SUM([X])"}));
  found.clear();
  s.Split(QStringLiteral("sum(avg([A]) * 2)"));
  EXPECT_EQ(found, (QStringList{"avg([A])", "sum(avg([A]) * 2)"}));
  found.clear();
  s.Split(QStringLiteral("'SUM([A])'"));
  EXPECT_TRUE(found.isEmpty());
  s.Split(QStringLiteral("[Loop]"));   // a variable naming itself ends, finding nothing
  EXPECT_TRUE(found.isEmpty());
}

// STRTODATE reads a text as a clerk types it: the day of the typed date, or the clerk's refusal.
TEST(ReportParser, StrToDateReadsGeneratedTypedDates) {
  // The seed is shown through SCOPED_TRACE, so a failing run can be replayed with the same 300
  // texts.
  const unsigned seed = TypedDatesSeed();
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 rng(seed);
  std::map<QString, int> kinds;
  for (int i = 0; i < 300; ++i) {
    const TypedDate t = MakeTypedDate(rng);
    CountTypedDateKinds(t, kinds);
    SCOPED_TRACE(t.text.toStdString() + " (" + t.kind.toStdString() + ")");
    Fixture f;
    f.names[QStringLiteral("TYPED")] = Variant(t.text);
    std::string got;
    try {
      const Variant v = f.parser.Evaluate(QStringLiteral("STRTODATE(TYPED)"));
      got = ToQDateTime(v.toDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    } catch (const EConvertError& e) {
      // Only an EConvertError whose message holds the refusal phrase counts as refused. Any other
      // conversion error keeps its own text and fails the comparison.
      got = QString::fromUtf8(e.what()).contains(QString::fromUtf8("不是有效的日期")) ? "refused" : e.what();
    }
    EXPECT_EQ(got, t.wanted ? t.wanted->toString(QStringLiteral("yyyy-MM-dd 00:00")).toStdString() : "refused");
  }
  // Every kind of generated text must occur at least once, so the run covered each separator and
  // each invalid form.
  for (const char* kind : {"-", "/", ".", "、", "，", "年月日", "blank", "wide", "ascii", "time", "month13", "daypast"})
    EXPECT_GT(kinds[QString::fromUtf8(kind)], 0) << "no case of kind " << kind;
}

// STRTODATE of a text that holds no date, only a time, is refused: never the day the time
// count starts from; a date with a time is that day.
TEST(ReportParser, StrToDateOfATimeAloneIsRefused) {
  const struct {
    const char* text;
    const char* wanted;  // "yyyy-MM-dd HH:mm" or "refused"
  } cases[] = {
      {"12:30", "refused"},
      {"下午3:30", "refused"},
      {"8:30:15", "refused"},
      {"2025-5-6 12:30", "2025-05-06 00:00"},
      {"2025.5.6 下午3:30", "2025-05-06 00:00"},
      {"2025-5-6", "2025-05-06 00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    // The text goes in through the name TYPED, so STRTODATE receives it as a value; a date with a
    // time gives that day at 00:00.
    f.names[QStringLiteral("TYPED")] = Variant(QString::fromUtf8(c.text));
    std::string got;
    try {
      const Variant v = f.parser.Evaluate(QStringLiteral("STRTODATE(TYPED)"));
      got = ToQDateTime(v.toDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    } catch (const EConvertError& e) {
      got = QString::fromUtf8(e.what()).contains(QString::fromUtf8("不是有效的日期")) ? "refused" : e.what();
    }
    EXPECT_EQ(got, c.wanted);
  }
}
