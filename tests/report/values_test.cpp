// Report values: the name lookup order, the report and standard functions, display formats and
// the assignment targets of report scripts.
#include <gtest/gtest.h>

#include "platform/dates.h"
#include "platform/datetime.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>
#include "platform/exception.h"
#include "platform/money.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "report/FR_Intrp.h"
#include "report/FR_Utils.h"
#include "report/FR_Values.h"
#include "tests/support/scratch_db.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/typed_dates.h"

namespace {

class ReportValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReportVariables().RemoveAll();
    report.Bind();
    report.DateSnapshot = EncodeDate(2024, 1, 5);
    report.PageNo = 2;
  }
  void TearDown() override {
    report.Unbind();
    ReportVariables().RemoveAll();
  }
  QString block(const QString& text, const TfrDisplayFormat& f = {}, bool hideZeros = false) {
    return report.EvaluateBlock(text, f, hideZeros);
  }
  Variant eval(const QString& text) { return ReportParser().Evaluate(text); }
  TfrReportValues report;
};

}  // namespace

TEST_F(ReportValuesTest, LooksNamesUpInTheFixedOrder) {
  // Special names.
  EXPECT_EQ(block(QStringLiteral("PAGE#")), QStringLiteral("3"));
  EXPECT_EQ(block(QStringLiteral("Page# + 1")), QStringLiteral("4"));
  EXPECT_EQ(eval(QStringLiteral("[DATE]")).type(), Variant::DateTime);
  // A name as an expression, constants.
  EXPECT_EQ(block(QStringLiteral("1 + 2")), QStringLiteral("3"));
  EXPECT_EQ(eval(QStringLiteral("clRed")).toInt(), 0xFF);
  EXPECT_EQ(eval(QStringLiteral("[fsBold] + mrOk")).toInt(), 3);
  EXPECT_TRUE(eval(QStringLiteral("[Null]")).isNull());
  EXPECT_EQ(eval(QStringLiteral("[CRLF]")).toString(), QStringLiteral("\r\n"));

  // Run-time variables come before constants, special names before run-time variables.
  ReportVariables().PutValue(QStringLiteral("clRed"), Variant(7));
  ReportVariables().PutValue(QStringLiteral("PAGE#"), Variant(99));
  EXPECT_EQ(eval(QStringLiteral("clRed")).toInt(), 7);
  EXPECT_EQ(eval(QStringLiteral("[PAGE#]")).toInt(), 3);

  // The dictionary comes before special names, the report's event before everything.
  ReportVariables().RemoveAll();
  report.Dictionary.Variables.PutValue(QStringLiteral("PAGE#"), Variant(QStringLiteral("40 + 2")));
  EXPECT_EQ(eval(QStringLiteral("[PAGE#]")).toDouble(), 42);
  report.OnGetValue = [](const QString& name, Variant& v) {
    if (name.compare(QLatin1String("PAGE#"), Qt::CaseInsensitive) == 0) v = Variant(QStringLiteral("event"));
  };
  EXPECT_EQ(eval(QStringLiteral("[PAGE#]")).toString(), QStringLiteral("event"));

  // Layout values and object properties.
  report.CurY = 100;
  report.CurBottom = 1000;
  EXPECT_EQ(eval(QStringLiteral("FREESPACE")).toInt(), 900);
  report.PropRead = [](const QString& name, Variant& v) {
    if (name != QLatin1String("MEMO1.LEFT")) return false;
    v = Variant(12);
    return true;
  };
  EXPECT_EQ(eval(QStringLiteral("Memo1.Left * 2")).toDouble(), 24);
}

TEST_F(ReportValuesTest, UndefinedAndSelfReferringNamesAreErrors) {
  try {
    block(QStringLiteral("Nothing"));
    FAIL() << "no error";
  } catch (const EParserError& e) {
    EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("符号没定义 \""))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QLatin1String("NOTHING"), Qt::CaseInsensitive));
  }
  // A dictionary variable that refers to itself, directly or through another, ends with the
  // same error instead of recursing.
  report.Dictionary.Variables.PutValue(QStringLiteral("Loop"), Variant(QStringLiteral("[Loop] + 1")));
  EXPECT_THROW(block(QStringLiteral("Loop")), EParserError);
  report.Dictionary.Variables.PutValue(QStringLiteral("A1"), Variant(QStringLiteral("[B1]")));
  report.Dictionary.Variables.PutValue(QStringLiteral("B1"), Variant(QStringLiteral("[A1] * 2")));
  EXPECT_THROW(block(QStringLiteral("A1")), EParserError);
  // While aggregates are collected an undefined name gives nothing instead.
  report.CollectingAggregates = true;
  EXPECT_EQ(block(QStringLiteral("Nothing")), QString());
}

TEST_F(ReportValuesTest, DictionaryVariablesEvaluateAndScriptsOverwriteThem) {
  report.Dictionary.Variables.PutValue(QStringLiteral("Six"), Variant(QStringLiteral("2*3")));
  EXPECT_EQ(block(QStringLiteral("Six")), QStringLiteral("6"));
  QStringList coded, errors;
  ReportInterpreter().CompileScript({QStringLiteral("Six := 5")}, coded, errors);
  ReportInterpreter().RunScript(coded);
  EXPECT_EQ(block(QStringLiteral("Six")), QStringLiteral("5"));
  EXPECT_FALSE(ReportVariables().Contains(QStringLiteral("Six")));
}

TEST_F(ReportValuesTest, ScriptAssignmentsGoToTheFirstTargetThatTakesThem) {
  QStringList progress;
  QStringList props;
  report.Progress = [&](const QString& t) { progress << t; };
  report.PropWrite = [&](const QString& name, const Variant& v) {
    if (!name.startsWith(QLatin1String("Memo1."))) return false;
    props << name + QLatin1Char('=') + v.toString();
    return true;
  };
  QStringList coded, errors;
  ReportInterpreter().CompileScript(
      {QStringLiteral("begin CurY := 150; Progress := 'half'; Memo1.Visible := 0; Total := 5; Total := Total + 1 end")},
      coded, errors);
  ASSERT_TRUE(errors.isEmpty());
  ReportInterpreter().RunScript(coded);
  EXPECT_EQ(report.CurY, 150);
  EXPECT_EQ(progress, QStringList{QStringLiteral("half")});
  EXPECT_EQ(props, QStringList{QStringLiteral("Memo1.Visible=0")});
  EXPECT_EQ(ReportVariables().ValueOf(QStringLiteral("Total")).toDouble(), 6);
}

TEST_F(ReportValuesTest, ReportFunctions) {
  eval(QStringLiteral("SETARRAY(A, 1, 5)"));
  EXPECT_EQ(eval(QStringLiteral("GETARRAY(A, 1)")).toDouble(), 5);
  EXPECT_EQ(eval(QStringLiteral("A[1] + 1")).toDouble(), 6);
  EXPECT_TRUE(ReportVariables().Contains(QStringLiteral("Arr_A_1")));
  eval(QStringLiteral("SETARRAY(A, 'k', 'v')"));
  EXPECT_EQ(eval(QStringLiteral("A['k']")).toString(), QStringLiteral("v"));

  ReportVariables().PutValue(QStringLiteral("Counter"), Variant(1));
  eval(QStringLiteral("INC(Counter)"));
  eval(QStringLiteral("INC(Counter)"));
  eval(QStringLiteral("DEC(Counter)"));
  EXPECT_EQ(ReportVariables().ValueOf(QStringLiteral("Counter")).toInt(), 2);

  // A bare name is not a call: NEWPAGE alone is an undefined symbol.
  EXPECT_THROW(eval(QStringLiteral("NEWPAGE")), EParserError);
  EXPECT_EQ(report.NewPageRequests, 0);
  QStringList coded, errors;
  ReportInterpreter().CompileScript({QStringLiteral("begin NewPage; NewColumn; StopReport end")}, coded, errors);
  ReportInterpreter().RunScript(coded);
  EXPECT_EQ(report.NewPageRequests, 1);
  EXPECT_EQ(report.NewColumnRequests, 1);
  EXPECT_TRUE(report.Terminated);

  QString shown;
  report.ShowBand = [&](const QString& b) { shown = b; };
  eval(QStringLiteral("SHOWBAND(Band3)"));
  EXPECT_EQ(shown, QStringLiteral("Band3"));

  QStringList user;
  report.OnUserFunction = [&](const QString& n, const QString& a, const QString&, const QString&, Variant& v) {
    user << n + QLatin1Char(':') + a;
    v = Variant(QStringLiteral("user"));
  };
  EXPECT_EQ(eval(QStringLiteral("MYFUNC(1)")).toString(), QStringLiteral("user"));
  EXPECT_EQ(user, QStringList{QStringLiteral("MYFUNC:1")});
}

TEST_F(ReportValuesTest, StandardFunctions) {
  struct Case {
    const char* expr;
    const char* text;
  };
  const Case cases[] = {
      {"LENGTH('物业')", "2"},   // characters, like COPY
      {"LENGTH('ab')", "2"},
      {"POS('b', 'abc')", "2"},
      {"POS('管理', '物业管理处')", "3"},
      {"POS('x', 'abc')", "0"},
      {"NAMECASE('hELLO wORLD')", "Hello world"},
      {"UPPERCASE('abc')", "ABC"},
      {"LOWERCASE('ABC')", "abc"},
      {"TRIM('  a b  ')", "a b"},
      {"MAXNUM(2, 5)", "5"},
      {"MINNUM(2, 5)", "2"},
      {"FORMATFLOAT('#,##0.00', 1234.5)", "1,234.50"},
      {"FORMATDATETIME('yyyy-mm-dd', STRTODATE('2024-1-5'))", "2024-01-05"},
      {"DAYOF(STRTODATE('2024-2-29'))", "29"},
      {"MONTHOF(STRTODATE('2024-2-29'))", "2"},
      {"YEAROF(STRTODATE('2024-2-29'))", "2024"},
      {"FIELDISNULL('noSource.noField')", "True"},
      {"FORMATTEXT('000-0000', '1234567')", "123-4567"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(block(QString::fromUtf8(c.expr)), QString::fromUtf8(c.text)) << c.expr;
  // MAXNUM of two equal values yields the second.
  EXPECT_EQ(eval(QStringLiteral("MAXNUM(2, '2')")).type(), Variant::String);
  // Aggregates without the band engine compute nothing.
  EXPECT_EQ(eval(QStringLiteral("SUM([x])")).toString(), QStringLiteral("0"));
}

// A text given as a date is one date, or one refusal, to every date function of the report
// (STRTODATE, FORMATDATETIME, YEAROF, MONTHOF, DAYOF), to a date display format and to a
// comparison with a date: the typed-date reader's day. A text that is no date is refused by all of
// them, never a number of days ("45000" beside a date is no day 45000) nor the day the time count
// starts from ("8:30"); a display format shows it as written. A year of two digits, every one from
// 00 to 99, is the one year of the window every box gives; a time no clock holds is no date-time.
// SQL's isdate, cdate and datevalue read the writings a file holds: a text they read is the
// same day, a text the report refuses they refuse too, but for a time alone, which a file keeps
// for a time column (the day the count starts from).
TEST_F(ReportValuesTest, EveryDateFunctionAndComparisonReadsATextAsStrToDateDoes) {
  struct Case {
    std::string text;
    QDate wanted;              // invalid: refused
    const char* sql = "same";  // "same" (the report's day), "refused", "time" or "fewer" (a writing
                               // only a clerk types: refused by SQL)
  };
  std::vector<Case> cases = {
      {"45000", QDate(), "refused"},
      {"45783", QDate(), "refused"},  // 2025-5-6 as a number of days
      {"3栋2单元5室", QDate(), "refused"},
      {"2025-2-30", QDate(), "refused"},
      {"12号3", QDate(), "refused"},
      {"1-1-1 25:00", QDate(), "refused"},
      {"2025-5-6 24:60", QDate(), "refused"},
      {"2025-5-6 12:61:00", QDate(), "refused"},
      {"8:30", QDate(), "time"},
      {"8:30:15", QDate(), "time"},
      {"下午3:30", QDate(), "refused"},
      // A time alone typed in full-width digits or marks, as an input method gives it.
      {"８：３０", QDate(), "refused"},
      {"8：30：15", QDate(), "refused"},
      {"下午３：３０", QDate(), "refused"},
      {"　８:３０　", QDate(), "refused"},
      {"2025-5-6", QDate(2025, 5, 6)},
      {"2025-5-10", QDate(2025, 5, 10)},
      {"2025-5-6 8:30", QDate(2025, 5, 6)},
      {"2025.5.6 20:15:30", QDate(2025, 5, 6)},
      {"２０２５年５月６日", QDate(2025, 5, 6), "fewer"},
      {"20250506", QDate(2025, 5, 6), "fewer"},
  };
  for (int yy = 0; yy < 100; ++yy)
    cases.push_back({QStringLiteral("%1-5-6").arg(yy, 2, 10, QLatin1Char('0')).toStdString(), QDate(WindowedTwoDigitYear(yy), 5, 6)});
  QTemporaryDir folder;
  TADOConnection db;
  OpenScratchDatabase(db, folder.path(), QStringLiteral("dates.mdb"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString typed = QString::fromStdString(c.text);
    const QString quoted = QLatin1Char('\'') + typed + QLatin1Char('\'');
    const QString wanted = c.wanted.isValid() ? c.wanted.toString(Qt::ISODate) : QStringLiteral("refused");
    auto answer = [&](const QString& expr, const std::function<QString(const Variant&)>& shown) {
      try {
        return shown(eval(expr));
      } catch (const EConvertError& e) {
        return QString::fromUtf8(e.what()) == TypedDateRefusal(typed) ? QStringLiteral("refused") : QString::fromUtf8(e.what());
      }
    };
    const auto day = [](const Variant& v) { return ToQDateTime(v.toDateTime()).date().toString(Qt::ISODate); };
    const auto text = [](const Variant& v) { return v.toString(); };
    EXPECT_EQ(answer(QStringLiteral("STRTODATE(%1)").arg(quoted), day), wanted) << "STRTODATE";
    EXPECT_EQ(answer(QStringLiteral("FORMATDATETIME('yyyy-mm-dd', %1)").arg(quoted), text), wanted) << "FORMATDATETIME";
    const QString parts = c.wanted.isValid() ? QStringLiteral("%1 %2 %3").arg(c.wanted.year()).arg(c.wanted.month()).arg(c.wanted.day())
                                             : QStringLiteral("refused refused refused");
    EXPECT_EQ(answer(QStringLiteral("YEAROF(%1)").arg(quoted), text) + QLatin1Char(' ') +
                  answer(QStringLiteral("MONTHOF(%1)").arg(quoted), text) + QLatin1Char(' ') +
                  answer(QStringLiteral("DAYOF(%1)").arg(quoted), text),
              parts)
        << "YEAROF MONTHOF DAYOF";
    // Compared with a date-time (the wanted day's start, else 2025-5-6): within that day.
    ReportVariables().PutValue(QStringLiteral("DayStart"),
                               Variant::dateTime(FromQDate(c.wanted.isValid() ? c.wanted : QDate(2025, 5, 6))));
    const QString within = answer(QStringLiteral("DayStart <= %1").arg(quoted), text) + QLatin1Char(' ') +
                           answer(QStringLiteral("%1 < DayStart + 1").arg(quoted), text);
    EXPECT_EQ(within, c.wanted.isValid() ? QStringLiteral("1 1") : QStringLiteral("refused refused")) << "compared with a date";
    TfrDisplayFormat dateFormat{MakeFormatWord(fcDate, 4), QStringLiteral("yyyy-mm-dd")};
    EXPECT_EQ(block(quoted, dateFormat), c.wanted.isValid() ? wanted : typed) << "date display format";

    // SQL's date functions.
    const QString sqlText = SqlQuote::Text(typed);
    const bool isDate = ReadAlone(db, QStringLiteral("select isdate(%1)").arg(sqlText)).toInt() == 1;
    auto sqlDay = [&](const char* function) {
      try {
        const Variant v = ReadAlone(db, QStringLiteral("select %1(%2)").arg(QLatin1String(function), sqlText));
        return ToQDateTime(v.type() == Variant::DateTime ? v.toDateTime() : *ReadStoredDate(v.toString())).date().toString(Qt::ISODate);
      } catch (const Exception&) {
        return QStringLiteral("refused");
      }
    };
    const QString bySql = c.sql == std::string("same")  ? wanted
                          : c.sql == std::string("time") ? QStringLiteral("1899-12-30")
                                                         : QStringLiteral("refused");
    EXPECT_EQ(isDate, bySql != QLatin1String("refused")) << "isdate";
    EXPECT_EQ(sqlDay("cdate"), bySql) << "cdate";
    EXPECT_EQ(sqlDay("datevalue"), bySql) << "datevalue";
  }
}

// A blank text is no date to any date function of the report, as to STRTODATE and the typed-date
// reader: each refuses it with the clerk's message, never the day the count of days starts from
// (1899-12-30, a year 1899). A display format shows it blank, as it shows a Null.
TEST_F(ReportValuesTest, ABlankTextIsNoDateToAnyDateFunction) {
  for (const char* blank : {"", " ", "　"}) {
    const QString typed = QString::fromUtf8(blank);
    SCOPED_TRACE("'" + typed.toStdString() + "'");
    ReportVariables().PutValue(QStringLiteral("Blank"), Variant(typed));
    for (const char* function : {"STRTODATE(Blank)", "FORMATDATETIME('yyyy-mm-dd', Blank)", "YEAROF(Blank)", "MONTHOF(Blank)",
                                 "DAYOF(Blank)"}) {
      QString got;
      try {
        got = eval(QString::fromLatin1(function)).toString();
      } catch (const EConvertError& e) {
        got = QString::fromUtf8(e.what()) == TypedDateRefusal(typed) ? QStringLiteral("refused") : QString::fromUtf8(e.what());
      }
      EXPECT_EQ(got, QStringLiteral("refused")) << function;
    }
    TfrDisplayFormat dateFormat{MakeFormatWord(fcDate, 4), QStringLiteral("yyyy-mm-dd")};
    EXPECT_EQ(block(QStringLiteral("Blank"), dateFormat), QString()) << "date display format";
  }
}

TEST_F(ReportValuesTest, FormatSuffixes) {
  ReportVariables().PutValue(QStringLiteral("Amount"), Variant(1234.5));
  ReportVariables().PutValue(QStringLiteral("Day"), Variant::dateTime(EncodeDateTime(2024, 1, 5, 8, 30, 0)));
  ReportVariables().PutValue(QStringLiteral("Yes"), Variant(true));
  ReportVariables().PutValue(QStringLiteral("No"), Variant(false));
  struct Case {
    const char* block;
    const char* text;
  };
  const Case cases[] = {
      {"Amount #N0,2", "1234,50"},
      {"Amount #0,2", "1234,50"},
      {"Amount #N0.1", "1234.5"},
      {"Amount #N0.0", "1235"},
      {"Amount #N#,##0.00", "1,234.50"},
      {"Amount #n# ##0,00", "1 234,50"},
      {"Day #Dyyyy-mm-dd", "2024-01-05"},
      {"Day #Tdd", "05"},
      {"Day #Thh:nn", "08:30"},
      {"Yes #B否;是", "是"},
      {"No #B否;是", "否"},
      {"1 #B否;是", "是"},
      {"Amount #Xsomething", "1234.5"},
      {"Amount", "1234.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(block(QString::fromUtf8(c.block)), QString::fromUtf8(c.text)) << c.block;
  // A text that does not fit the format is shown unformatted.
  EXPECT_EQ(block(QStringLiteral("'abc' #N0.2")), QStringLiteral("abc"));
}

TEST_F(ReportValuesTest, ObjectFormatsAndHiddenZeros) {
  TfrDisplayFormat money{MakeFormatWord(fcNumber, 2, 2, '.'), QString()};
  ReportVariables().PutValue(QStringLiteral("Amount"), Variant(1234567.891));
  EXPECT_EQ(block(QStringLiteral("Amount"), money), QStringLiteral("1,234,567.89"));
  TfrDisplayFormat fixed{MakeFormatWord(fcNumber, 1, 1, ','), QString()};
  EXPECT_EQ(block(QStringLiteral("Amount"), fixed), QStringLiteral("1234567,9"));
  TfrDisplayFormat date1{MakeFormatWord(fcDate, 1), QString()};
  EXPECT_EQ(block(QStringLiteral("[DATE]"), date1), QStringLiteral("2024.01.05"));
  TfrDisplayFormat longDate{MakeFormatWord(fcDate, 2), QString()};
  EXPECT_EQ(block(QStringLiteral("[DATE]"), longDate), QString::fromUtf8("2024年01月05日"));
  TfrDisplayFormat boolean{MakeFormatWord(fcBoolean, 3), QString()};
  EXPECT_EQ(block(QStringLiteral("1 = 1"), boolean), QString::fromUtf8("真"));
  // A suffix takes the place of the object's format.
  EXPECT_EQ(block(QStringLiteral("Amount #N0.1"), money), QStringLiteral("1234567.9"));

  EXPECT_EQ(block(QStringLiteral("0"), {}, true), QString());
  EXPECT_EQ(block(QStringLiteral("'0'"), {}, true), QStringLiteral("0"));
  EXPECT_EQ(block(QStringLiteral("5 - 5"), money, true), QString());
  EXPECT_EQ(block(QStringLiteral("[Null]")), QString());
  EXPECT_EQ(block(QStringLiteral("'  '"), money), QString());
}


// One amount shows the same cents whatever number format prints it: the fixed and thousands
// sub-formats, the pattern sub-formats, a "#N" suffix and FORMATFLOAT all round the number at
// its 15 significant digits (2.675 is 2.675, not the 2.67499999… of its binary value), and a
// stored amount at its own decimal digits.
TEST_F(ReportValuesTest, AnAmountShowsTheSameCentsInEveryFormat) {
  struct Amount {
    double value;
    const char* fixed;      // two decimals
    const char* grouped;    // two decimals with thousands separators
  };
  const Amount amounts[] = {
      {2.675, "2.68", "2.68"},           {1.005, "1.01", "1.01"},          {79.755, "79.76", "79.76"},
      {-2.675, "-2.68", "-2.68"},        {0.285, "0.29", "0.29"},          {1.115, "1.12", "1.12"},
      {1234.565, "1234.57", "1,234.57"}, {2.6749, "2.67", "2.67"},         {-0.004, "0.00", "0.00"},
      {1e-7, "0.00", "0.00"},            {100, "100.00", "100.00"},        {8.345, "8.35", "8.35"},
  };
  struct Format {
    const char* what;
    TfrDisplayFormat format;
    bool grouped;
    bool optionalDecimals;   // "##0.##": no trailing zeros
  };
  const Format formats[] = {
      {"sub-format 1 (fixed)", {MakeFormatWord(fcNumber, 1, 2, '.'), QString()}, false, false},
      {"sub-format 3 (thousands)", {MakeFormatWord(fcNumber, 3, 2, '.'), QString()}, true, false},
      {"sub-format 0 (##0.##)", {MakeFormatWord(fcNumber, 0, 2, '.'), QString()}, false, true},
      {"sub-format 2 (#,##0.##)", {MakeFormatWord(fcNumber, 2, 2, '.'), QString()}, true, true},
      {"pattern 0.00", {MakeFormatWord(fcNumber, 4, 0, '.'), QStringLiteral("0.00")}, false, false},
      {"pattern #,##0.00", {MakeFormatWord(fcNumber, 4, 0, '.'), QStringLiteral("#,##0.00")}, true, false},
  };
  // "##0.##" drops the zeros a fixed format shows.
  auto withoutZeros = [](QString t) {
    if (t.contains('.')) {
      while (t.endsWith('0')) t.chop(1);
      if (t.endsWith('.')) t.chop(1);
    }
    return t == "-0" ? QStringLiteral("0") : t;
  };
  for (const Amount& a : amounts) {
    SCOPED_TRACE(a.value);
    for (const bool stored : {false, true}) {
      // The same number as a double and as a stored amount (four decimals) of a money field.
      const Variant v = stored ? Variant(Money::fromDouble(a.value)) : Variant(a.value);
      ReportVariables().PutValue(QStringLiteral("Amount"), v);
      for (const Format& f : formats) {
        QString want = QString::fromUtf8(f.grouped ? a.grouped : a.fixed);
        if (f.optionalDecimals) want = withoutZeros(want);
        EXPECT_EQ(block(QStringLiteral("Amount"), f.format), want) << f.what << (stored ? ", stored" : "");
      }
      EXPECT_EQ(block(QStringLiteral("Amount #N0.2")), QString::fromUtf8(a.fixed)) << (stored ? "stored" : "");
      EXPECT_EQ(block(QStringLiteral("FORMATFLOAT('0.00', Amount)")), QString::fromUtf8(a.fixed))
          << (stored ? "stored" : "");
      EXPECT_EQ(block(QStringLiteral("FORMATFLOAT('#,##0.00', Amount)")), QString::fromUtf8(a.grouped))
          << (stored ? "stored" : "");
    }
  }
  // The number as computed: three times 26.585 is 79.75499999999999545… in binary.
  EXPECT_EQ(block(QStringLiteral("26.585 + 26.585 + 26.585"), formats[0].format), QStringLiteral("79.76"));
  // Beyond 15 integral digits there are no cents to show: the general form, as before.
  EXPECT_EQ(block(QStringLiteral("1e20"), formats[0].format), QStringLiteral("1E20"));
  // More decimals than a stored amount holds still come from the 15 digits.
  ReportVariables().PutValue(QStringLiteral("Amount"), Variant(0.1 + 0.2));
  EXPECT_EQ(block(QStringLiteral("Amount"), {MakeFormatWord(fcNumber, 1, 5, '.'), QString()}), QStringLiteral("0.30000"));
  ReportVariables().PutValue(QStringLiteral("Amount"), Variant(1.0 / 3));
  EXPECT_EQ(block(QStringLiteral("Amount"), {MakeFormatWord(fcNumber, 1, 3, ','), QString()}), QStringLiteral("0,333"));
}

TEST_F(ReportValuesTest, InputAndMessageBoxGoThroughThePlatformDialogs) {
  ScriptedUi ui;
  ui.answerInput(QStringLiteral("typed"));
  EXPECT_EQ(eval(QString::fromUtf8("INPUT('请输入', 'x')")).toString(), QStringLiteral("typed"));
  ui.cancel(ScriptedUi::Dialog::Input);
  EXPECT_EQ(eval(QString::fromUtf8("INPUT('请输入', 'def')")).toString(), QStringLiteral("def"));
  ui.answerMessage(mrYes);
  EXPECT_EQ(eval(QStringLiteral("MESSAGEBOX('Go on?', 'Title', mb_YesNo + mb_IconQuestion)")).toInt(), mrYes);
  EXPECT_EQ(ui.lastMessage().text, QStringLiteral("Go on?"));
  EXPECT_EQ(ui.lastMessage().caption, QStringLiteral("Title"));
}
