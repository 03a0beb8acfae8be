// The script compiler (coded lines, error messages and positions) and the interpreter.
#include <gtest/gtest.h>

#include <QMap>

#include "report/FR_Intrp.h"
#include "report/FR_ValueRules.h"

namespace {

// An interpreter over a plain table of variables; calls are recorded.
class TableInterpreter : public TfrInterpretator {
 public:
  // Keys are always upper-cased by ReadVariable and WriteVariable, so a script's names match
  // whatever case it uses; code reading this map directly must use upper-case keys such as "A" or
  // "ARR_2".
  QMap<QString, Variant> vars;
  // Each call is recorded as "NAME|p1|p2|p3" with the parameter texts untouched, so blanks after
  // commas stay visible, e.g. "SETARRAY|Arr| 2|  5".
  QStringList calls;
  // Unlike vars, this keeps assignment targets in the case the script wrote them, and in the order
  // they ran, so tests can tell which statements executed.
  QStringList writes;
  // A name never written reads as a default-constructed Variant.
  void ReadVariable(const QString& name, Variant& value) override { value = vars.value(name.toUpper()); }
  void WriteVariable(const QString& name, const Variant& value) override {
    writes << name;
    vars[name.toUpper()] = value;
  }
  void CallFunction(const QString& name, const QString& p1, const QString& p2, const QString& p3,
                    Variant& result) override {
    calls << name + QLatin1Char('|') + p1 + QLatin1Char('|') + p2 + QLatin1Char('|') + p3;
    // An array assignment arrives as a SETARRAY call: the index text is trimmed into the key and
    // the value text is evaluated, so SETARRAY(Arr, 2,  5) stores 5 under "ARR_2".
    if (name == QLatin1String("SETARRAY")) vars[QStringLiteral("ARR_") + p2.trimmed()] = Parser().Evaluate(p3);
  }

  // The text is split on '\n' only, so line numbers in errors count those lines; the errors are
  // kept in lastErrors for the test to inspect.
  QStringList compile(const QString& text) {
    QStringList coded, errors;
    CompileScript(text.split(QLatin1Char('\n')), coded, errors);
    lastErrors = errors;
    return coded;
  }
  // The coded lines run whatever errors the compile reported; callers check lastErrors themselves.
  QStringList run(const QString& text) {
    QStringList coded = compile(text);
    RunScript(coded);
    return coded;
  }
  // Looks up the exact key, so callers pass the upper-cased name.
  double num(const char* name) { return frv::ToDouble(vars.value(QString::fromLatin1(name))); }
  QStringList lastErrors;
};

// Line kinds: 'C' conditional jump to n, 'J' jump to n, 'E' expression, 'A' assignment to a name.
QString describe(const QString& line) {
  // The first character of a coded line gives its kind: 1 and 2 carry a jump target (an index into
  // the coded list), 3 is an expression, anything else is an assignment whose first
  // space-separated word is the target.
  if (line.isEmpty()) return QStringLiteral("?");
  ushort c = line[0].unicode();
  if (c == 1) return QStringLiteral("C%1").arg(TfrInterpretator::JumpTarget(line));
  if (c == 2) return QStringLiteral("J%1").arg(TfrInterpretator::JumpTarget(line));
  if (c == 3) return QStringLiteral("E");
  return QStringLiteral("A:") + line.section(QLatin1Char(' '), 0, 0);
}

QStringList describeAll(const QStringList& coded) {
  QStringList out;
  for (const QString& l : coded) out << describe(l);
  return out;
}

}  // namespace

TEST(ReportScript, CompilesStatementsIntoTheirCodedLines) {
  struct Case {
    const char* script;
    QStringList shape;
  };
  // Jump targets index the coded list, and the list's size means "past the end". For "if x > 1
  // then y := 1 else y := 2", C3 skips to the else branch at 3, and J4 jumps past the last line.
  // The for loop's C5 leaves the loop and J1 returns to its test.
  const Case cases[] = {
      {"begin a := 1; b := a + 1 end", {"A:a", "A:b"}},
      {"begin end", {}},
      {"begin a := 1; end", {"A:a"}},
      {"if x > 1 then y := 1 else y := 2", {"C3", "A:y", "J4", "A:y"}},
      {"if (x = 1) or (y = 2) then z := 1", {"C2", "A:z"}},
      {"for i := 1 to 3 do n := n + 1", {"A:i", "C5", "A:n", "A:i", "J1"}},
      {"while i < 3 do i := i + 1", {"C3", "A:i", "J0"}},
      {"repeat i := i + 1 until i >= 5", {"A:i", "C0"}},
      {"begin 10: i := i + 1; if i < 5 then goto 10 end", {"A:i", "C3", "J0"}},
      {"Memo1.Hide;", {"E"}},
      {"ShowBand(Band1)", {"E"}},
      {"Arr[2] := 5", {"E"}},
      {"begin exit; a := 1 end", {"E", "A:a"}},
      {"begin\n  a := 1; { a comment; with := and end }\n  // another comment\n  b := 2\nend", {"A:a", "A:b"}},
  };
  for (const Case& c : cases) {
    TableInterpreter in;
    QStringList coded = in.compile(QString::fromUtf8(c.script));
    EXPECT_EQ(describeAll(coded), c.shape) << c.script;
    EXPECT_TRUE(in.lastErrors.isEmpty()) << c.script << ": " << in.lastErrors.join(QLatin1Char(';')).toStdString();
  }
}

// A call without arguments is coded with "(0)", and the interpreter receives the call's name
// upper-cased while the arguments keep their blanks.
TEST(ReportScript, CallsAndArrayTargetsBecomeExpressionLines) {
  TableInterpreter in;
  QStringList coded = in.compile(QStringLiteral("begin Memo1.Hide; Arr[2] := 5 end"));
  ASSERT_EQ(coded.size(), 2);
  EXPECT_EQ(coded[0], QChar(3) + QStringLiteral("Memo1.Hide(0)"));
  EXPECT_EQ(coded[1], QChar(3) + QStringLiteral("SETARRAY(Arr, 2,  5)"));
  in.RunScript(coded);
  EXPECT_EQ(in.calls, (QStringList{"MEMO1.HIDE|0||", "SETARRAY|Arr| 2|  5"}));
  EXPECT_EQ(in.num("ARR_2"), 5);
}

TEST(ReportScript, ReportsTheTenMessagesWithLineAndColumn) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Columns are 1-based and count every character, comments included. In "begin x := 1 y := 2 end"
  // the y is at column 14. A tab counts as one column, which puts b at 2/9 in the last case.
  const Case cases[] = {
      {"begin x := 1 y := 2 end", "Line 1/14: Need \";\" or \"end\" here"},
      {"if x = 1 or y = 2 then z := 1", "Line 1/15: Need \"then\" here"},   // at the second "="
      {"repeat i := 1 x := 2", "Line 1/15: Need \";\" or \"until\" here"},
      {"while i < 3 i := 1", "Line 1/13: Need \"do\" here"},
      {"for i := 1 do x := 1", "Line 1/12: Need \"to\" here"},
      {"for i := 1 to 3 x := 1", "Line 1/17: Need \"do\" here"},
      {"goto abc", "Line 1/6: \"goto\" label must be a number"},
      {"exit", "Line 1/5: Need \":=\" here"},
      {"x := (1 + 2", "Line 1/12: Need \")\" here"},
      {"x := [abc", "Line 1/6: Need \"]\" here"},
      {"x := F(1 2)", "Line 1/10: Need \",\" or \")\" here"},
      {"begin\n  a := 1; {skip\n this} b := 2\n  c := 3\nend", "Line 4/3: Need \";\" or \"end\" here"},
      {"begin // note\n\ta := 1 b := 2 end", "Line 2/9: Need \";\" or \"end\" here"},
  };
  for (const Case& c : cases) {
    TableInterpreter in;
    in.compile(QString::fromUtf8(c.script));
    EXPECT_EQ(in.lastErrors, QStringList{QString::fromUtf8(c.error)})
        << c.script << " gave " << in.lastErrors.join(QLatin1Char('|')).toStdString();
  }
}

// A script is one statement: what follows it is refused where it starts, never dropped unseen;
// semicolons, blanks and comments after the statement are no statement.
TEST(ReportScript, TextAfterTheOneStatementIsRefusedWhereItStarts) {
  // The expected messages below are built from this text, so it is checked first.
  const QString refused = QString::fromUtf8("这里的语句不会执行：脚本只有一条语句，多条语句须写在 begin 和 end 之间");
  EXPECT_EQ(TfrInterpretator::OneStatementText(), refused);
  struct Case {
    const char* script;
    const char* error;   // empty: compiles clean
  };
  // The position is where the text after the statement starts: in "a := 1;; b := 2" the extra
  // semicolon is skipped and b at column 10 is named. An empty error means trailing semicolons,
  // comments and blank lines are accepted.
  const Case cases[] = {
      {"a := 1; b := 2", "Line 1/9"},
      {"a := 1\nb := 2", "Line 2/1"},
      {"Item.Visible := 0;\nAmount.Visible := 0;", "Line 2/1"},
      {"a := 1 b := 2", "Line 1/8"},
      {"a := 1;; b := 2", "Line 1/10"},
      {"if a > 1 then b := 1; c := 2", "Line 1/23"},
      {"begin a := 1 end\nb := 2", "Line 2/1"},
      {"begin a := 1 end; b := 2", "Line 1/19"},
      {"a := 1 { note } b := 2", "Line 1/17"},
      {"Memo1.Hide; Memo2.Hide", "Line 1/13"},
      {"a := 1;", ""},
      {"a := 1;;\n;", ""},
      {"Memo1.Hide;", ""},
      {"begin a := 1; b := 2 end;", ""},
      {"a := 1 // the rest of the line\n{ and a comment }\n", ""},
      {"begin a := 1 end\n\n   \n", ""},
  };
  for (const Case& c : cases) {
    TableInterpreter in;
    in.compile(QString::fromUtf8(c.script));
    if (*c.error == 0) {
      EXPECT_TRUE(in.lastErrors.isEmpty()) << c.script << ": " << in.lastErrors.join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_EQ(in.lastErrors, QStringList{QString::fromUtf8(c.error) + QStringLiteral(": ") + refused})
          << c.script << " gave " << in.lastErrors.join(QLatin1Char('|')).toStdString();
    }
  }
  // The statement before the refused text is compiled as before; the refusal is what changes.
  TableInterpreter in;
  // Only the first statement reaches the coded lines; b := 2 is left out.
  EXPECT_EQ(describeAll(in.compile(QStringLiteral("a := 1; b := 2"))), QStringList{"A:a"});
}

// What runs a script only whole (printing, the designer's script editor) hears of every part
// left out: the error lines when there are any, else the place where the compile stopped at a
// malformed part without one; a whole script gives nothing.
TEST(ReportScript, CompilingWholeSaysWhereAScriptStoppedWithoutAnErrorLine) {
  const QString stopped = QString::fromUtf8("脚本在这里无法读下去：从这里起的语句不会执行");
  EXPECT_EQ(TfrInterpretator::StoppedText(), stopped);
  struct Case {
    const char* script;
    QStringList whole;   // what CompileWhole gives
    QStringList run;     // what CompileToRun gives: text after the one statement left out
    const char* ignored = "";   // where that text starts ("Line L/C")
  };
  const QString one = TfrInterpretator::OneStatementText();
  // CompileWhole reports the compile's error lines, else a stop at a malformed part, else text
  // after the one statement. CompileToRun drops only the last kind, so that a first statement can
  // still run. A real error such as the missing ")" replaces the one-statement message.
  const Case cases[] = {
      {"begin a := 1;; b := 2 end", {"Line 1/14: " + stopped}, {"Line 1/14: " + stopped}},
      {"begin\n  a := 1;\n  b := 'unterminated\nend", {"Line 3/8: " + stopped}, {"Line 3/8: " + stopped}},
      {"x := 1.", {"Line 1/6: " + stopped}, {"Line 1/6: " + stopped}},
      {"begin { note } x := 1.; y := 2 end", {"Line 1/21: " + stopped}, {"Line 1/21: " + stopped}},
      {"for 1 := 2 to 3 do x := 1", {"Line 1/5: " + stopped}, {"Line 1/5: " + stopped}},
      {"begin a := 1; b := 2 end", {}, {}},
      {"begin x := 1 y := 2 end", {"Line 1/14: Need \";\" or \"end\" here"}, {"Line 1/14: Need \";\" or \"end\" here"}},
      {"a := 1; b := 2", {"Line 1/9: " + one}, {}, "Line 1/9"},
      {"a := 1\nb := (", {"Line 2/1: " + one}, {}, "Line 2/1"},
      {"begin a := 1 end; x := 1.", {"Line 1/19: " + one}, {}, "Line 1/19"},
      {"a := (1; b := 2", {"Line 1/8: Need \")\" here"}, {"Line 1/8: Need \")\" here"}},
  };
  // All four calls see the same source, so their outputs can be compared with one another and with
  // the plain compile.
  for (const Case& c : cases) {
    TableInterpreter in;
    const QStringList source = QString::fromUtf8(c.script).split(QLatin1Char('\n'));
    QStringList coded, codedWhole, codedRun, errors;
    in.CompileScript(source, coded, errors);
    EXPECT_EQ(in.CompileWhole(source, codedWhole), c.whole) << c.script;
    EXPECT_EQ(in.CompileToRun(source, codedRun), c.run) << c.script;
    EXPECT_EQ(in.IgnoredTextLine(source), *c.ignored ? QString::fromUtf8(c.ignored) + ": " + one : QString()) << c.script;
    // The coded lines are those of the compile itself.
    EXPECT_EQ(codedWhole, coded) << c.script;
    EXPECT_EQ(codedRun, coded) << c.script;
  }
  // Run, the first statement of a script with text after it does its work.
  {
    TableInterpreter in;
    QStringList coded;
    // CompileToRun gives no message here, so the run does a := 7, and b is never written.
    ASSERT_TRUE(in.CompileToRun({QStringLiteral("a := 7; b := 8")}, coded).isEmpty());
    in.RunScript(coded);
    EXPECT_EQ(in.vars.value("A").toInt(), 7);
    EXPECT_FALSE(in.vars.contains("B"));
  }
  // A stop is the last compile's only: a whole script after it gives nothing.
  TableInterpreter in;
  QStringList coded;
  // The stop belongs to one compile only: the next, whole script must report nothing.
  EXPECT_FALSE(in.CompileWhole({QStringLiteral("x := 1.")}, coded).isEmpty());
  EXPECT_TRUE(in.CompileWhole({QStringLiteral("x := 1")}, coded).isEmpty());
}

// A script of nothing but blanks, line ends, comments and semicolons (an emptied script editor
// gives one empty line; a script put out of use is commented out) has no part left out: it
// compiles whole, to nothing, and runs nothing.
TEST(ReportScript, ScriptsOfOnlyBlanksAndCommentsCompileWholeToNothing) {
  // These cases include an unclosed brace comment, which still counts as only a comment.
  const char* cases[] = {
      "", "\n\n   \n", "\r", "\t", "// Memo1.Visible := False", "{ Memo1.Visible := False }",
      "// a\n{ b }\n;\n", "{ a comment left open", ";", "  ;  ;\n",
  };
  for (const char* script : cases) {
    TableInterpreter in;
    // Pre-filled so the test shows that CompileWhole empties the coded list instead of appending
    // to it.
    QStringList coded{QStringLiteral("left from before")};
    EXPECT_EQ(in.CompileWhole(QString::fromUtf8(script).split(QLatin1Char('\n')), coded), QStringList{})
        << "[" << script << "]";
    EXPECT_EQ(coded, QStringList{}) << "[" << script << "]";
    // Running also proves that nothing was written or called.
    in.run(QString::fromUtf8(script));
    EXPECT_TRUE(in.writes.isEmpty() && in.calls.isEmpty()) << "[" << script << "]";
  }
  // Comments around a statement still leave the statement whole.
  TableInterpreter in;
  QStringList coded;
  EXPECT_EQ(in.CompileWhole({QStringLiteral("// first"), QStringLiteral("a := 1 { note }"), QStringLiteral("// last")}, coded),
            QStringList{});
  EXPECT_EQ(describeAll(coded), QStringList{"A:a"});
}

// CompileScript itself gives no error line for a stop: the ";;" leaves an E line after A:a, and
// only CompileWhole or CompileToRun name the place.
TEST(ReportScript, MalformedFactorsStopTheCompileWithoutAnErrorLine) {
  TableInterpreter in;
  QStringList coded = in.compile(QStringLiteral("begin a := 1;; b := 2 end"));
  EXPECT_EQ(describeAll(coded), (QStringList{"A:a", "E"}));
  EXPECT_TRUE(in.lastErrors.isEmpty());
  in.compile(QStringLiteral("x := 'unterminated"));
  EXPECT_TRUE(in.lastErrors.isEmpty());
  in.compile(QStringLiteral("x := 1."));
  EXPECT_TRUE(in.lastErrors.isEmpty());
}

TEST(ReportScript, GotoToAnUndefinedLabelIsAnErrorAndNeverJumpsAnywhere) {
  TableInterpreter in;
  // The error names column 20, where the label "20" starts.
  QStringList coded = in.compile(QStringLiteral("begin a := 1; goto 20; a := 2 end"));
  EXPECT_EQ(in.lastErrors, QStringList{QStringLiteral("Line 1/20: Label \"20\" is not defined")});
  // The run ends at the jump, so a := 2 never runs and A stays 1.
  in.RunScript(coded);   // the bad jump ends the script
  EXPECT_EQ(in.num("A"), 1);
}

TEST(ReportScript, TooManyArgumentsIsAnErrorLine) {
  TableInterpreter in;
  in.compile(QStringLiteral("begin a := 1;\n b := F(1, 2, 3, 4) end"));
  EXPECT_EQ(in.lastErrors, QStringList{QStringLiteral("Line 2/2: Too many arguments")});
}

// Statements and expressions nested thousands deep are a compile error line instead of a stack
// overflow; a long flat sum is no nesting and compiles and runs.
TEST(ReportScript, DeepNestingIsAnErrorLineAndLongSumsAreNot) {
  // At 5000 levels, each nested form must give exactly one error line ending in
  // EvaluationDepth::TooDeepText().
  const int n = 5000;
  const QList<std::pair<const char*, QString>> deep = {
      {"blocks", QStringLiteral("begin ").repeated(n) + "a := 1" + QStringLiteral(" end").repeated(n)},
      {"if statements", QStringLiteral("if 1 then ").repeated(n) + "a := 1"},
      {"while statements", QStringLiteral("while 0 do ").repeated(n) + "a := 1"},
      {"parentheses", "a := " + QStringLiteral("(").repeated(n) + "1" + QStringLiteral(")").repeated(n)},
      {"signs", "a := " + QStringLiteral("- ").repeated(n) + "1"},
      {"call arguments", "a := " + QStringLiteral("F(").repeated(n) + "1" + QStringLiteral(")").repeated(n)},
  };
  for (const auto& [what, text] : deep) {
    SCOPED_TRACE(what);
    TableInterpreter t;
    t.compile(text);
    ASSERT_EQ(t.lastErrors.size(), 1) << t.lastErrors.join(" | ").toStdString();
    EXPECT_TRUE(t.lastErrors.first().startsWith("Line 1/")) << t.lastErrors.first().toStdString();
    EXPECT_TRUE(t.lastErrors.first().endsWith(EvaluationDepth::TooDeepText())) << t.lastErrors.first().toStdString();
  }
  TableInterpreter t;
  // A sum that is long but flat is no nesting: 1 plus 20000 ones is 20001, less 2*3 times 20000
  // ones (6), giving 19995.
  t.run("a := 1" + QStringLiteral(" + 1").repeated(20000) + " - 2 * 3 * 1" + QStringLiteral(" * 1").repeated(20000));
  EXPECT_TRUE(t.lastErrors.isEmpty()) << t.lastErrors.join(" | ").toStdString();
  EXPECT_EQ(t.num("A"), 20001 - 6);
}

TEST(ReportScript, RunsLoopsAndLeavesTheirVariablesAsTheLanguageDefines) {
  TableInterpreter in;
  in.vars[QStringLiteral("N")] = Variant(0);
  in.run(QStringLiteral("for i := 1 to 3 do n := n + 1"));
  EXPECT_EQ(in.num("N"), 3);
  EXPECT_EQ(in.num("I"), 4);

  in.vars[QStringLiteral("I")] = Variant(0);
  in.run(QStringLiteral("repeat i := i + 1 until i >= 5"));
  EXPECT_EQ(in.num("I"), 5);

  in.vars[QStringLiteral("I")] = Variant(0);
  in.run(QStringLiteral("begin 10: i := i + 1; if i < 5 then goto 10 end"));
  EXPECT_EQ(in.num("I"), 5);

  in.vars[QStringLiteral("I")] = Variant(0);
  in.vars[QStringLiteral("S")] = Variant(0);
  in.run(QStringLiteral("while i < 4 do begin i := i + 1; s := s + i end"));
  EXPECT_EQ(in.num("S"), 10);

  in.vars[QStringLiteral("X")] = Variant(5);
  in.run(QStringLiteral("if x > 1 then y := 1 else y := 2"));
  EXPECT_EQ(in.num("Y"), 1);
  in.vars[QStringLiteral("X")] = Variant(0);
  in.run(QStringLiteral("if x > 1 then y := 1 else y := 2"));
  EXPECT_EQ(in.num("Y"), 2);

  // The end value is evaluated again before every pass.
  in.vars[QStringLiteral("M")] = Variant(3);
  in.vars[QStringLiteral("N")] = Variant(0);
  // The first pass sets m to 2, and the end value is evaluated again before each pass, so only i =
  // 1 and 2 run and N ends at 2.
  in.run(QStringLiteral("for i := 1 to m do begin n := n + 1; m := 2 end"));
  EXPECT_EQ(in.num("N"), 2);
}

TEST(ReportScript, ExitStopsTheScript) {
  TableInterpreter in;
  in.run(QStringLiteral("begin b := 1; exit; a := 1 end"));
  // Only b was written: exit ends the script before a := 1.
  EXPECT_EQ(in.writes, QStringList{QStringLiteral("b")});
}

TEST(ReportScript, AssignmentTargetsKeepTheirWrittenNames) {
  TableInterpreter in;
  in.run(QStringLiteral("begin Memo1.Visible := 0; Total := 2 * 3 end"));
  EXPECT_EQ(in.writes, (QStringList{"Memo1.Visible", "Total"}));
  EXPECT_EQ(in.num("TOTAL"), 6);
}

TEST(ReportScript, SourceAndCodedMayBeTheSameList) {
  TableInterpreter in;
  QStringList lines{QStringLiteral("begin"), QStringLiteral("  a := 2"), QStringLiteral("end")};
  QStringList errors{QStringLiteral("old")};
  // The same list serves as source and coded output, and the errors list starts non-empty to show
  // that the compile clears it.
  in.CompileScript(lines, lines, errors);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(describeAll(lines), QStringList{QStringLiteral("A:a")});
  in.RunScript(lines);
  EXPECT_EQ(in.num("A"), 2);
}

TEST(ReportScript, SplitsTheExpressionsOfItsLines) {
  TableInterpreter in;
  QStringList coded = in.compile(QStringLiteral("begin if SUM([A]) > 0 then t := AVG([B]); Show(COUNT(Band1)) end"));
  QStringList found;
  // Collects, from the coded lines, the calls to the named functions in the order they appear. The
  // entries may carry surrounding blanks, hence the trimming below.
  in.SplitScriptExpressions(coded, QStringList{"SUM", "AVG", "COUNT"}, nullptr, found);
  for (QString& f : found) f = f.trimmed();
  EXPECT_EQ(found, (QStringList{"SUM([A])", "AVG([B])", "COUNT(Band1)"}));
}
