/*
 * Supplies the report engine's name resolution, function calls and display formatting on top of
 * the value rules in frv. Bind stores the report in a file-level pointer and installs its
 * ResolveValue and CallFunction as the shared parser's resolvers, so only one report answers names
 * at a time and Unbind clears that link. EvaluateBlock splits a text block into an expression and
 * an optional " #" format suffix, which ParseFormatSuffix turns into a format word. It then
 * resolves the expression and hands the value and format to FormatValue. Function names are looked
 * up in the registered libraries first, then in the report's own built-ins.
 */
#include "report/FR_Values.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/exception.h"
#include "platform/format.h"
#include "platform/maskedit.h"
#include "platform/ui.h"
#include "report/FR_Intrp.h"
#include "report/FR_Utils.h"
#include "report/FR_ValueRules.h"

namespace {

// Collects the locale texts for the ids first to last inclusive, so 55170..55173 gives four
// entries at indices 0 to 3.
QStringList textRange(int first, int last) {
  QStringList l;
  for (int id = first; id <= last; ++id) l << LocaleText(id);
  return l;
}

// A value as a date-time: date-times and numbers as days, a text by the engine's one reading of
// a text as a date (frv::DateOfText), a blank one too: it is no date, never day 0.
TDateTime toDateTime(const Variant& v) {
  if (v.type() == Variant::DateTime) return v.toDateTime();
  if (v.isText()) return frv::DateOfText(v.toString());
  return frv::Numeric(v).toDouble();
}

bool isDigitChar(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// A number written with a number pattern, rounded once: a stored amount from its exact
// decimal digits, any other number from its 15 significant digits (2.675 is 2.68, not the
// 2.67 its binary expansion 2.67499999… would give), so an amount shows the same cents in
// every format and function.
QString numberText(const QString& pattern, const Variant& n) {
  // A Currency value is formatted from its exact Money amount, with no detour through double.
  if (n.type() == Variant::Currency) return FormatFloat(pattern, n.toMoney());
  const double x = n.toDouble();
  if (std::isfinite(x)) {
    // The 15 significant digits of the number; when they end within four decimals they are an
    // amount exactly, and the pattern rounds that amount. Further decimals are beyond any
    // half a pattern of up to three decimals can meet, and the binary value rounds the same.
    char buf[40];
    // For 2.675 this writes "2.675": no exponent and three decimals, so Money::parse reads it as
    // an exact amount and the pattern rounds that amount.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    const std::string_view digits(buf, size_t(res.ptr - buf));
    const size_t point = digits.find('.');
    // The amount path is taken only without an exponent and with at most four decimals. 1e20
    // prints as "1e+20" and 0.123456 has six decimals, so both are formatted from the binary
    // double.
    if (res.ec == std::errc() && digits.find('e') == std::string_view::npos &&
        (point == std::string_view::npos || digits.size() - point - 1 <= 4))
      if (const std::optional<Money> amount = Money::parse(QString::fromLatin1(digits.data(), qsizetype(digits.size()))))
        return FormatFloat(pattern, *amount);
  }
  return FormatFloat(pattern, x);
}

}  // namespace

// Format kinds 0 to 3 index these lists; kind 4 uses the object's own pattern text instead.
const QStringList& BooleanFormats() {
  static const QStringList l = textRange(55170, 55173);
  return l;
}

const QStringList& DateFormats() {
  static const QStringList l = textRange(55175, 55178);
  return l;
}

const QStringList& TimeFormats() {
  static const QStringList l = textRange(55179, 55182);
  return l;
}

QString LongDateText(TDateTime value) { return FormatDateTime(DefaultFormatSettings().longDateFormat, value); }

// Fills format from a suffix and returns true for N, B, D or T (any case), false for an empty or
// unknown suffix. A bare digit implies N. "2,2" becomes "N2,2": fixed kind 1 with two decimals and
// ',' as decimal separator. "N#,##0.00" starts with no digit, so it becomes kind 4 with the
// pattern "#,##0.00".
bool ParseFormatSuffix(const QString& suffix0, TfrDisplayFormat& format) {
  if (suffix0.isEmpty()) return false;
  QString suffix = suffix0;
  if (isDigitChar(suffix[0])) suffix.prepend(QLatin1Char('N'));
  QChar first = suffix[0].toUpper();
  if (first == QLatin1Char('N')) {
    bool digits = suffix.size() > 1 && isDigitChar(suffix[1]);
    int sepAt = -1;
    // The last ',', '-' or '.' after the letter is taken as the decimal separator, and it is
    // rewritten to '.' in the stored pattern text.
    for (int i = suffix.size() - 1; i >= 1; --i) {
      QChar c = suffix[i];
      if (c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
        sepAt = i;
        break;
      }
    }
    // Without a separator character the point is used and there are no decimals.
    int sep = sepAt >= 0 ? suffix[sepAt].unicode() : '.';
    QString text = suffix;
    if (sepAt >= 0) text[sepAt] = QLatin1Char('.');
    text = text.mid(1);
    int decimals = 0;
    // Decimals are counted only in the digit form, from the digits that follow the separator; a
    // pattern form keeps its decimals inside its text.
    if (digits && sepAt >= 0) {
      QString d;
      for (int i = sepAt + 1; i < suffix.size() && isDigitChar(suffix[i]); ++i) d += suffix[i];
      decimals = d.toInt();
    }
    // The digit form gives kind 1, fixed decimals, with no pattern text; any other text after N
    // gives kind 4, with the text used as the pattern.
    format.word = MakeFormatWord(fcNumber, digits ? 1 : 4, decimals, sep);
    format.text = digits ? QString() : text;
    return true;
  }
  if (first == QLatin1Char('B')) {
    format.word = MakeFormatWord(fcBoolean, 4);
    format.text = suffix.mid(1);
    return true;
  }
  if (first == QLatin1Char('D') || first == QLatin1Char('T')) {
    format.word = MakeFormatWord(fcDate, 4);
    format.text = suffix.mid(1);
    return true;
  }
  return false;
}

// ---- function libraries

bool TfrFunctionLibrary::TryFunction(const QString& name, const QString& p1, const QString& p2, const QString& p3,
                                     Variant& result) {
  // Names match without regard to case, and the index of the first match selects the function, so
  // List order must match the RunFunctionAt cases.
  for (int i = 0; i < List.size(); ++i)
    if (List[i].compare(name, Qt::CaseInsensitive) == 0) {
      RunFunctionAt(i, p1, p2, p3, result);
      return true;
    }
  return false;
}

TfrStdFunctionLibrary::TfrStdFunctionLibrary() {
  // The position of each name here is its case number in RunFunctionAt. Inserting or reordering a
  // name shifts every case after it.
  List << "AVG" << "COUNT" << "DAYOF" << "FORMATDATETIME" << "FORMATFLOAT" << "FORMATTEXT" << "INPUT" << "LENGTH"
       << "LOWERCASE" << "MAX" << "MAXNUM" << "MESSAGEBOX" << "MIN" << "MINNUM" << "MONTHOF" << "NAMECASE" << "POS"
       << "SUM" << "TRIM" << "UPPERCASE" << "YEAROF";
}

// Holds a single process-wide handler for the aggregates. While it is unset, AVG, COUNT, MAX, MIN
// and SUM leave their result at the text "0".
std::function<void(int, const QString&, const QString&, const QString&, Variant&)>&
TfrStdFunctionLibrary::AggregateHook() {
  static std::function<void(int, const QString&, const QString&, const QString&, Variant&)> hook;
  return hook;
}

void TfrStdFunctionLibrary::RunFunctionAt(int index, const QString& p1, const QString& p2, const QString& p3,
                                          Variant& result) {
  // Each call starts from the text "0", which is the answer whenever a case sets nothing.
  result = Variant(QStringLiteral("0"));
  TfrParser& parser = ReportParser();
  auto eval = [&](const QString& t) { return parser.Evaluate(t); };
  auto text = [&](const QString& t) { return frv::ValueText(parser.Evaluate(t)); };
  // Passes the aggregate's kind code and all three raw parameter texts to the hook, which writes
  // the result itself.
  auto aggregate = [&](int kind) {
    if (AggregateHook()) AggregateHook()(kind, p1, p2, p3, result);
  };
  switch (index) {
    case 0: aggregate(14); break;   // AVG
    case 1: aggregate(15); break;   // COUNT
    case 2: result = Variant(DecodeDate(toDateTime(eval(p1))).day); break;
    case 3: result = Variant(FormatDateTime(text(p1), toDateTime(eval(p2)))); break;
    case 4: {
      Variant v = eval(p2);
      QString fmt = text(p1);
      result = Variant(numberText(fmt, v.type() == Variant::Currency ? v : Variant(frv::ToDouble(v))));
      break;
    }
    case 5: result = Variant(FormatMaskText(text(p1) + QStringLiteral(";0; "), text(p2))); break;
    case 6: {
      // A blank default parameter is not evaluated. When the dialog is cancelled, the default is
      // returned instead of whatever was typed.
      QString value = p2.trimmed().isEmpty() ? QString() : text(p2);
      QString entered = value;
      if (!InputQuery(QString(), text(p1), entered)) entered = value;
      result = Variant(entered);
      break;
    }
    case 7: result = Variant(CharLength(text(p1))); break;
    case 8: result = Variant(text(p1).toLower()); break;
    case 9: aggregate(13); break;   // MAX
    case 10: {
      Variant a = eval(p1), b = eval(p2);
      // MAXNUM returns b when the two compare equal. MINNUM below does the same, so a tie always
      // yields the second argument.
      result = frv::Compare(a, b) > 0 ? a : b;
      break;
    }
    case 11: {
      QString flags = p3.trimmed();
      // Flags default to 0 when the third parameter is blank; otherwise its value is truncated to
      // int.
      result = Variant(MessageBoxFlags(text(p1), text(p2), flags.isEmpty() ? 0 : int(frv::ToDouble(eval(p3)))));
      break;
    }
    case 12: aggregate(12); break;   // MIN
    case 13: {
      Variant a = eval(p1), b = eval(p2);
      result = frv::Compare(a, b) < 0 ? a : b;
      break;
    }
    case 14: result = Variant(DecodeDate(toDateTime(eval(p1))).month); break;
    case 15: {
      QString s = text(p1).toLower();
      // NAMECASE lowercases the whole text, then uppercases only the first character: "jOHN smith"
      // becomes "John smith".
      if (!s.isEmpty()) s[0] = s[0].toUpper();
      result = Variant(s);
      break;
    }
    case 16: result = Variant(CharPos(text(p1), text(p2))); break;
    case 17: aggregate(11); break;   // SUM
    case 18: {
      QString s = text(p1);
      // TRIM strips from both ends every character with a code of 32 or less, which includes
      // control characters as well as spaces.
      int a = 0, b = s.size();
      while (a < b && s[a].unicode() <= 32) ++a;
      while (b > a && s[b - 1].unicode() <= 32) --b;
      result = Variant(s.mid(a, b - a));
      break;
    }
    case 19: result = Variant(text(p1).toUpper()); break;
    case 20: result = Variant(DecodeDate(toDateTime(eval(p1))).year); break;
    default: break;
  }
}

TDatabaseFunctionLibrary::TDatabaseFunctionLibrary() { List << "FIELDISNULL"; }

void TDatabaseFunctionLibrary::RunFunctionAt(int index, const QString& p1, const QString&, const QString&,
                                             Variant& result) {
  result = Variant(0);
  if (index != 0) return;
  QString ref = frv::ValueText(ReportParser().Evaluate(p1));
  result = Variant(FieldIsNull(ReportDictionaryOwner(), ref, ReportDefaultDataset()));
}

namespace {
// Built once on first use, holding the standard library and then the database library.
// CallFunction searches libraries in this order, so a registered library is tried only after these
// two.
std::vector<std::unique_ptr<TfrFunctionLibrary>>& libraries() {
  static std::vector<std::unique_ptr<TfrFunctionLibrary>>* libs = [] {
    auto* v = new std::vector<std::unique_ptr<TfrFunctionLibrary>>;
    v->push_back(std::make_unique<TfrStdFunctionLibrary>());
    v->push_back(std::make_unique<TDatabaseFunctionLibrary>());
    return v;
  }();
  return *libs;
}

// The report whose resolvers ReportParser uses.
TfrReportValues*& boundReport() {
  static TfrReportValues* r = nullptr;
  return r;
}
}  // namespace

// Both accessors give null while no report is bound.
QObject* ReportDictionaryOwner() { return boundReport() ? boundReport()->Dictionary.Owner : nullptr; }

TfrDBDataSet* ReportDefaultDataset() {
  TfrReportValues* r = boundReport();
  return r && r->Dictionary.DefaultDataset ? r->Dictionary.DefaultDataset() : nullptr;
}

QList<TfrFunctionLibrary*> FunctionLibraries() {
  QList<TfrFunctionLibrary*> l;
  for (auto& p : libraries()) l << p.get();
  return l;
}

// A library whose ClassName is already present is ignored, and the passed object is destroyed when
// its unique_ptr leaves scope.
void RegisterFunctionLibrary(std::unique_ptr<TfrFunctionLibrary> library) {
  if (!library) return;
  for (auto& p : libraries())
    if (p->ClassName() == library->ClassName()) return;
  libraries().push_back(std::move(library));
}

// Removes only the first library with that class name; an unknown name does nothing.
void UnregisterFunctionLibrary(const QString& className) {
  auto& v = libraries();
  for (auto it = v.begin(); it != v.end(); ++it)
    if ((*it)->ClassName() == className) {
      v.erase(it);
      return;
    }
}

// ---- TfrReportValues

TfrReportValues::TfrReportValues() = default;

// Unbinding here keeps the parser and interpreter from calling into a destroyed report.
TfrReportValues::~TfrReportValues() { Unbind(); }

// Points the shared parser and interpreter at this report, replacing any report bound before.
void TfrReportValues::Bind() {
  boundReport() = this;
  ReportParser().ValueResolver = [this](const QString& name, Variant& value) { ResolveValue(name, value); };
  ReportParser().FunctionResolver = [this](const QString& name, const QString& p1, const QString& p2,
                                           const QString& p3, Variant& value) { CallFunction(name, p1, p2, p3, value); };
  ReportInterpreter().Report = this;
}

void TfrReportValues::Unbind() {
  // A report that is not the bound one leaves the current binding untouched.
  if (boundReport() != this) return;
  boundReport() = nullptr;
  ReportParser().ValueResolver = nullptr;
  ReportParser().FunctionResolver = nullptr;
  ReportInterpreter().Report = nullptr;
}

void TfrReportValues::ResolveValue(const QString& name, Variant& value) {
  // 1. The report's event.
  value = Variant();
  // The event answers a name only by leaving a non-empty value; an untouched Empty falls through
  // to the dictionary.
  if (OnGetValue) {
    OnGetValue(name, value);
    if (!value.isEmpty()) return;
  }
  // 2. The dictionary: variables and fields.
  value = Variant(0);
  // Dictionary variables and fields win over every special name below, so a variable called PAGE#
  // hides the page number.
  if (Dictionary.IsVariable(name)) {
    value = Dictionary.ValueOf(name);
    return;
  }
  // 3. Special names.
  const QString u = name.toUpper();
  if (u == QLatin1String("VALUE")) { value = CurrentValue; return; }
  // PageNo counts from 0, so the first page reports 1.
  if (u == QLatin1String("PAGE#")) { value = Variant(PageNo + 1); return; }
  if (u == QLatin1String("DATE")) { value = Variant::dateTime(DateSnapshot); return; }
  if (u == QLatin1String("TIME")) { value = Variant::dateTime(TimeSnapshot); return; }
  if (u == QLatin1String("LINE#")) { value = Variant(LineNo); return; }
  if (u == QLatin1String("LINETHROUGH#")) { value = Variant(LineThrough); return; }
  if (u == QLatin1String("COLUMN#")) { value = Variant(ColumnNo); return; }
  if (u == QLatin1String("CURRENT#")) { value = Variant(CurrentNo); return; }
  if (u == QLatin1String("TOTALPAGES")) { value = Variant(TotalPages); return; }
  if (u == QLatin1String("REPORTCOMMENT")) { value = Variant(ReportComment); return; }
  if (u == QLatin1String("REPORTNAME")) { value = Variant(ReportName); return; }
  if (u == QLatin1String("REPORTAUTOR")) { value = Variant(ReportAutor); return; }
  if (u == QLatin1String("VMAJOR")) { value = Variant(VMajor); return; }
  if (u == QLatin1String("VMINOR")) { value = Variant(VMinor); return; }
  if (u == QLatin1String("VRELEASE")) { value = Variant(VRelease); return; }
  if (u == QLatin1String("VBUILD")) { value = Variant(VBuild); return; }
  if (u == QLatin1String("REPORTDATE")) { value = Variant::dateTime(ReportDate); return; }
  if (u == QLatin1String("REPORTLASTCHANGE")) { value = Variant::dateTime(ReportLastChange); return; }
  // Without a CalcWidth callback this gives 0.
  if (u == QLatin1String("CALCWIDTH")) { value = CalcWidth ? CalcWidth() : Variant(0); return; }
  // 4. Script variables.
  if (ReportVariables().Contains(name)) {
    value = ReportVariables().ValueOf(name);
    return;
  }
  // 5. Layout values, object properties, constants.
  value = Variant();
  // A dotted name is offered to PropRead and returns at once when that succeeds. Names matched
  // nowhere here leave value Empty, which leads on to step 6.
  if (u == QLatin1String("CURY")) value = Variant(CurY);
  else if (u == QLatin1String("FREESPACE")) value = Variant(CurBottom - CurY);
  else if (u == QLatin1String("FINALPASS")) value = Variant(FinalPass);
  else if (u == QLatin1String("PAGEHEIGHT")) value = Variant(CurBottom);
  else if (u == QLatin1String("PAGEWIDTH")) value = Variant(PageRight);
  else if (name.contains(QLatin1Char('.')) && PropRead && PropRead(name, value)) return;
  else if (ReportConstants().Contains(name)) value = ReportConstants().ValueOf(name);
  // A layout value, property or constant that came out Empty is treated as not found.
  if (!value.isEmpty()) return;
  // 6. The name as an expression; a name met again while it is being evaluated is undefined.
  if (guard_.compare(name, Qt::CaseInsensitive) != 0) {
    // guard_ holds the name currently being evaluated as an expression. An unknown "X" evaluates
    // "X", which calls back here with guard_ equal to "X" and reaches the error below instead of
    // recursing forever.
    QString outer = guard_;
    guard_ = name;
    // guard_ is restored on both the normal and the exception path, so a failed evaluation cannot
    // leave a stale guard that would refuse the name later.
    try {
      value = ReportParser().Evaluate(name);
    } catch (...) {
      guard_ = outer;
      throw;
    }
    guard_ = outer;
    return;
  }
  // While aggregates are being collected, an unresolvable name silently stays Empty instead of
  // raising.
  if (!CollectingAggregates) throw EParserError(LocaleText(55439) + QStringLiteral(" \"") + name + QLatin1Char('"'));
}

void TfrReportValues::CallFunction(const QString& name0, const QString& p1, const QString& p2, const QString& p3,
                                   Variant& value) {
  // Starts from the text "0", like the standard library.
  value = Variant(QStringLiteral("0"));
  // A library that knows the name ends the call here, before the built-ins and before
  // OnUserFunction.
  for (TfrFunctionLibrary* lib : FunctionLibraries())
    if (lib->TryFunction(name0, p1, p2, p3, value)) return;

  const QString name = name0.toUpper();
  TfrParser& parser = ReportParser();
  if (name == QLatin1String("STOPREPORT")) {
    Terminated = true;
  } else if (name == QLatin1String("NEWPAGE")) {
    ++NewPageRequests;
  } else if (name == QLatin1String("NEWCOLUMN")) {
    ++NewColumnRequests;
  } else if (name == QLatin1String("SHOWBAND")) {
    if (ShowBand) ShowBand(p1.trimmed());
  } else if (name == QLatin1String("INC") || name == QLatin1String("DEC")) {
    // INC and DEC read the current value through the full resolution order, then add or subtract 1
    // by the frv rules. Under those rules Empty counts as 0 and Null stays Null. The result is
    // written back through the interpreter.
    const QString target = p1.trimmed();
    Variant v;
    ResolveValue(target, v);
    v = name == QLatin1String("INC") ? frv::Add(v, Variant(1)) : frv::Subtract(v, Variant(1));
    ReportInterpreter().WriteVariable(target, v);
  } else if (name == QLatin1String("SETARRAY") || name == QLatin1String("GETARRAY")) {
    const QString array = p1.trimmed();
    Variant index = parser.Evaluate(p2);
    // A dotted array name addresses an indexed property; its last segment is uppercased, so
    // "Memo1.lines" becomes "Memo1.LINES".
    if (array.contains(QLatin1Char('.'))) {
      int dot = array.lastIndexOf(QLatin1Char('.'));
      QString target = array.left(dot) + QLatin1Char('.') + array.mid(dot + 1).toUpper();
      if (name == QLatin1String("SETARRAY")) {
        if (SetIndexProperty) SetIndexProperty(target, index, parser.Evaluate(p3));
      } else if (GetIndexProperty) {
        GetIndexProperty(target, index, value);
      }
    } else {
      // Plain arrays are script variables named Arr_<array>_<index>, so SETARRAY(A, 3, x) writes
      // "Arr_A_3". A text index is used as written, and any other index is converted to an int64
      // first.
      QString indexText = index.isText() ? index.toString() : QString::number(frv::Numeric(index).toInt64());
      const QString key = QStringLiteral("Arr_") + array + QLatin1Char('_') + indexText;
      if (name == QLatin1String("SETARRAY")) ReportVariables().PutValue(key, parser.Evaluate(p3));
      else value = ReportVariables().ValueOf(key);
    }
  } else if (name.contains(QLatin1Char('.'))) {
    if (InvokeMethod) InvokeMethod(name0, p1, p2, p3, value);
  }
  // OnUserFunction runs after the built-ins too, whether or not one of them matched, and may
  // overwrite value.
  if (OnUserFunction) OnUserFunction(name0, p1, p2, p3, value);
}

// Returns the formatted text of one block. CurrentExpression and CurrentValue are reset first so
// nothing from the previous block leaks in.
QString TfrReportValues::EvaluateBlock(const QString& block, const TfrDisplayFormat& objectFormat, bool hideZeros) {
  CurrentExpression.clear();
  TfrDisplayFormat format = objectFormat;
  QString expr = block;
  // The format suffix starts at the first " #" outside quotes: ['No #1'] is a text.
  int at = -1;
  QChar quote;
  // Quote tracking stops a " #" inside '…' or "…" from starting the suffix; for "Price #N2,2" the
  // expression is "Price" and the suffix is "N2,2".
  for (int i = 0; i + 1 < block.size(); ++i) {
    const QChar c = block.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char(' ') && block.at(i + 1) == QLatin1Char('#')) {
      at = i;
      break;
    }
  }
  if (at >= 0) {
    expr = block.left(at);
    ParseFormatSuffix(block.mid(at + 2), format);
  }
  CurrentExpression = expr;
  CurrentValue = Variant(0);
  Variant value;
  ResolveValue(expr, value);
  // Hiding zeros turns any non-text value that compares equal to 0 into the empty text. Values the
  // comparison rejects are left as they are.
  if (hideZeros && !value.isText()) {
    try {
      if (!value.isNull() && frv::Compare(value, Variant(0)) == 0) value = Variant(QString());
    } catch (const Exception&) {
    }
  }
  // During aggregate collection the value is resolved for its side effects only, and no text is
  // produced.
  if (CollectingAggregates) return QString();
  return FormatValue(value, format.word, format.text);
}

QString TfrReportValues::FormatValue(const Variant& value, uint32_t word, const QString& formatText) {
  // Null, Empty and blank text always show as nothing, whatever the format.
  if (value.isNullOrEmpty()) return QString();
  if (value.isText() && value.toString().trimmed().isEmpty()) return QString();
  try {
    const int kind = FormatKind(word);
    switch (FormatCategory(word)) {
      case fcNumber: {
        int sepCode = FormatSeparator(word);
        QChar sep = sepCode ? QChar(ushort(sepCode)) : QLatin1Char('.');
        int d = FormatDecimals(word);
        // Numeric raises for a text that is no number; the catch below then shows the plain value
        // text.
        const Variant n = frv::Numeric(value);
        const double x = n.toDouble();
        // Every sub-format rounds the same way (see numberText): one amount, the same cents.
        const int fixed = std::min(d, 18);
        const QString decimals = fixed > 0 ? QLatin1Char('.') + QString(fixed, QLatin1Char('0')) : QString();
        QString s;
        switch (kind) {
          // Kinds 0 and 2 use optional '#' decimals, so trailing zeros disappear. Kinds 1 and 3
          // use fixed '0' decimals.
          case 0: s = numberText(QStringLiteral("##0.") + QString(d, QLatin1Char('#')), n); break;
          // Kinds 1 and 3 use the fixed-point form of FloatToStrF only for non-Currency values of
          // 1e15 or more in magnitude.
          case 1:
            // Beyond 15 integral digits there are no whole units to show: the general form.
            s = std::fabs(x) < 1e15 || n.type() == Variant::Currency ? numberText(QLatin1Char('0') + decimals, n)
                                                                     : FloatToStrF(x, ffFixed, 15, d);
            break;
          case 2: s = numberText(QStringLiteral("#,##0.") + QString(d, QLatin1Char('#')), n); break;
          case 3:
            s = std::fabs(x) < 1e15 || n.type() == Variant::Currency ? numberText(QStringLiteral("#,##0") + decimals, n)
                                                                     : FloatToStrF(x, ffNumber, 15, d);
            break;
          case 4: s = numberText(formatText, n); break;
          default: return frv::ValueText(value);
        }
        // The pattern output is assumed to use '.', and every '.' in it is replaced by the chosen
        // separator.
        if (sep != QLatin1Char('.')) s.replace(QLatin1Char('.'), sep);
        return s;
      }
      case fcDate: {
        TDateTime dt = toDateTime(value);
        // Kind 4 uses the custom pattern and kind 3 the locale's long date. Kinds 0 to 2 index
        // DateFormats, and anything beyond the list falls back to the plain value text.
        if (kind == 4) return FormatDateTime(formatText, dt);
        if (kind == 3) return LongDateText(dt);
        if (kind < DateFormats().size()) return FormatDateTime(DateFormats()[kind], dt);
        return frv::ValueText(value);
      }
      case fcTime: {
        TDateTime dt = toDateTime(value);
        if (kind == 4) return FormatDateTime(formatText, dt);
        if (kind < TimeFormats().size()) return FormatDateTime(TimeFormats()[kind], dt);
        return frv::ValueText(value);
      }
      case fcBoolean: {
        QString pattern = kind == 4 ? formatText : (kind < BooleanFormats().size() ? BooleanFormats()[kind] : QString());
        // A Bool decides by itself; any other value is nonzero by its integer part. With the
        // pattern "No;Yes", zero shows "No" and nonzero shows "Yes". A pattern without ';' shows
        // for zero only, and nonzero shows nothing.
        bool nonzero = value.type() == Variant::Bool ? value.toBool() : frv::Numeric(value).toInt64() != 0;
        int semi = pattern.indexOf(QLatin1Char(';'));
        if (semi < 0) return nonzero ? QString() : pattern;
        return nonzero ? pattern.mid(semi + 1) : pattern.left(semi);
      }
      default: return frv::ValueText(value);
    }
  } catch (const Exception&) {
    // Any engine exception while formatting degrades to the plain value text instead of failing
    // the block.
    return frv::ValueText(value);
  }
}

// Writes a name the interpreter treats specially and returns whether it was consumed. Dictionary
// variables come first, then MODALRESULT, CURY and PROGRESS, then PropWrite; false means nothing
// matched.
bool TfrReportValues::WriteSpecialVariable(const QString& name, const Variant& value) {
  if (Dictionary.Variables.Contains(name)) {
    Dictionary.Variables.PutValue(name, value);
    return true;
  }
  const QString u = name.toUpper();
  if (u == QLatin1String("MODALRESULT")) {
    if (SetModalResult) SetModalResult(int(frv::Numeric(value).toInt64()));
    return true;
  }
  if (u == QLatin1String("CURY")) {
    CurY = int(frv::Numeric(value).toInt64());
    if (CurYAssigned) CurYAssigned(CurY);
    return true;
  }
  if (u == QLatin1String("PROGRESS")) {
    if (Progress) Progress(frv::ValueText(value));
    return true;
  }
  if (PropWrite && PropWrite(name, value)) return true;
  return false;
}
