// The filter expression reader and writer, and SQL conditions built from expressions.
#include "grid/DbUtilsEh.h"

#include <cmath>

#include "platform/data/field.h"
#include "platform/data/sqlquote.h"
#include "platform/typednumber.h"

namespace {

// Indexed by the TSTFilterOperatorEh value (0..14), so the order must follow the enum. Both foNull
// and foNotNull show as "Null" because ComparisonText writes those two itself as "=Null" and
// "<>Null".
const char* const kDisplayTexts[] = {"", "=", "<>", ">", "<", ">=", "<=", "~", "!~", "In", "!In",
                                     "Null", "Null", "AND", "OR"};
// Indexed like kDisplayTexts. The LIKE pair and the IN pair are the only ones that need more than
// one word in SQL.
const char* const kSqlTexts[] = {"", "=", "<>", ">", "<", ">=", "<=", "LIKE", "NOT LIKE", "IN", "NOT IN",
                                 "IS NULL", "IS NOT NULL", "AND", "OR"};

// One reading of a filter text.
class FilterReader {
 public:
  // `typed`: `text` as the clerk typed it, character for character (see ParseFilterExpression).
  FilterReader(const QString& text, const QString& typed, TSTFilterValueKindEh kind, const FormatSettings& settings)
      : text_(text), typed_(typed.size() == text.size() ? typed : text), kind_(kind), settings_(settings) {}

  // The message ends with typed_, so the error shows the text as the clerk typed it, not its
  // narrowed form.
  [[noreturn]] void Fail(const char* reason) const {
    throw EFilterExpressionError(QString::fromLatin1(reason) + typed_);
  }

  // Only a plain space counts as a blank here; a tab is kept as part of a value.
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == QLatin1Char(' ')) ++pos_;
  }
  // Skipping blanks is a side effect, so after a true result pos_ sits at the end of the text.
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Returns a null QChar past the end, so look-ahead such as At(pos_ + 1) needs no bounds check of
  // its own.
  QChar At(int i) const { return i < text_.size() ? text_[i] : QChar(); }

  // Commas separate list items unless numbers use the comma as their decimal separator.
  bool DefaultCommaLists() const {
    // Only bare lists depend on this; after In, commas always separate items. Example: with a
    // number kind and ',' as the decimal separator, "1,5" stays one value. With '.' it becomes the
    // list [1, 5] and reads as In.
    return !(kind_ == fvkNumberEh && settings_.decimalSeparator == QLatin1Char(','));
  }

  // Control characters and the listed punctuation end a word, so "Null)" yields the word "Null".
  static bool IsWordDelimiter(QChar c) {
    if (c.unicode() < 32) return true;
    static const QString kDelims = QStringLiteral(" !\"&'()+,-.<=>|~");
    return kDelims.contains(c);
  }

  // Empty when the character at `at` is a delimiter or `at` is at the end.
  QString WordAt(int at) const {
    int end = at;
    while (end < text_.size() && !IsWordDelimiter(text_[end])) ++end;
    return text_.mid(at, end - at);
  }

  // The operator a keyword stands for; foValue when it is no keyword. The NOT prefix is -1.
  static int KeywordOperator(const QString& word) {
    // Keywords match in any letter case ("like", "Like", "LIKE"). -1 is no enum value, so callers
    // must test for it before casting.
    const QString w = word.toUpper();
    if (w == QLatin1String("NOT")) return -1;
    if (w == QLatin1String("AND")) return foAND;
    if (w == QLatin1String("OR")) return foOR;
    if (w == QLatin1String("LIKE")) return foLike;
    if (w == QLatin1String("IN")) return foIn;
    if (w == QLatin1String("NULL")) return foNull;
    return foValue;
  }

  // Whether an operator starts at a position (a value stops at a blank before one).
  bool OperatorAt(int at) const {
    const QChar c = At(at);
    if (c.isNull()) return false;
    if (QStringLiteral("!&|<=>~").contains(c)) return true;
    if (IsWordDelimiter(c)) return false;
    return KeywordOperator(WordAt(at)) != foValue;
  }

  // One value: quoted, or up to a parenthesis, a list comma, or a blank before an operator.
  Variant ReadValue(bool commaLists) {
    // The closing quote is simply the next quote character; the text between is taken as it
    // stands. The slice comes from typed_ at the same positions, which the constructor keeps the
    // same length as text_.
    if (At(pos_) == QLatin1Char('\'')) {
      const int close = int(text_.indexOf(QLatin1Char('\''), pos_ + 1));
      if (close < 0) Fail("Quote is absent: ");
      const QString v = typed_.mid(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return Variant(v);
    }
    const int start = pos_;
    while (pos_ < text_.size()) {
      const QChar c = text_[pos_];
      if (c == QLatin1Char('(') || c == QLatin1Char(')')) break;
      if (commaLists && c == QLatin1Char(',')) break;
      if (c == QLatin1Char(' ')) {
        int k = pos_;
        while (At(k) == QLatin1Char(' ')) ++k;
        if (OperatorAt(k)) break;
      }
      ++pos_;
    }
    // A value as typed: its reader reads it as the text read here, and quotes it refusing it.
    const QString v = typed_.mid(start, pos_ - start);
    // An empty slice, for example at ')' or ',', gives null, which NextLexeme reports as foNon.
    if (v.isEmpty()) return Variant::null();
    return Variant(v);
  }

  // A single value is returned as it is, and two or more form an array. Example: "1,2,3" gives an
  // array of three. In "1,,2" the empty second item is null and ends the loop, leaving ",2"
  // unread.
  Variant ReadValues(bool commaLists) {
    QVector<Variant> items;
    items.append(ReadValue(commaLists));
    while (!items.last().isNull() && commaLists && At(pos_) == QLatin1Char(',')) {
      ++pos_;
      items.append(ReadValue(commaLists));
    }
    if (items.size() == 1) return items.first();
    return Variant::array(items);
  }

  // Reads one lexeme: an operator, a value (foValue, into `value`) or nothing usable (foNon).
  TSTFilterOperatorEh NextLexeme(Variant& value, bool commaLists) {
    // Reset so that every result except foValue leaves `value` null.
    value = Variant::null();
    SkipBlanks();
    if (pos_ >= text_.size()) return foNon;
    const QChar c = text_[pos_];
    const QChar n = At(pos_ + 1);
    // Moves past the operator's characters, then lets AfterOperator take In's parenthesis.
    auto op = [&](TSTFilterOperatorEh o, int used) {
      pos_ += used;
      return AfterOperator(o);
    };
    switch (c.unicode()) {
      // A lone '!' is a NOT prefix: "!~abc" gives foNotLike, "!In (" gives foNotIn and "!Null"
      // gives foNotNull.
      case '!':
        if (n == QLatin1Char('=')) return op(foNotEqual, 2);
        ++pos_;
        return NotPrefix(commaLists);
      case '&': return op(foAND, 1);
      case '|': return op(foOR, 1);
      case '\'':
        value = ReadValues(commaLists);
        return foValue;
      // Not consumed: an opening parenthesis is only valid right after In, where AfterOperator
      // takes it.
      case '(': return foNon;
      case '<':
        if (n == QLatin1Char('=')) return op(foLessOrEqual, 2);
        // "<>" is the second spelling of not-equal, besides "!=".
        if (n == QLatin1Char('>')) return op(foNotEqual, 2);
        return op(foLessThan, 1);
      case '=': return op(foEqual, 1);
      case '>':
        if (n == QLatin1Char('=')) return op(foGreaterOrEqual, 2);
        return op(foGreaterThan, 1);
      case '~': return op(foLike, 1);
      default: break;
    }
    // A word such as "Null" or "or" becomes its operator instead of a value.
    if (!IsWordDelimiter(c)) {
      const QString word = WordAt(pos_);
      const int k = KeywordOperator(word);
      if (k != foValue) {
        pos_ += int(word.size());
        if (k == -1) return NotPrefix(commaLists);
        return AfterOperator(TSTFilterOperatorEh(k));
      }
    }
    value = ReadValues(commaLists);
    return value.isNull() ? foNon : foValue;
  }

  // Reads the lexeme after NOT. Any lexeme other than Like, In or Null gives foNon, the same
  // result as unreadable text.
  TSTFilterOperatorEh NotPrefix(bool commaLists) {
    Variant ignored;
    const TSTFilterOperatorEh next = NextLexeme(ignored, commaLists);
    if (next == foLike) return foNotLike;
    if (next == foIn) return foNotIn;  // its "(" has been used already
    if (next == foNull) return foNotNull;
    return foNon;
  }

  // In must be followed by '(' (blanks allowed between), which is consumed here. The matching ')'
  // is checked by ReadComparison or Parse.
  TSTFilterOperatorEh AfterOperator(TSTFilterOperatorEh o) {
    SkipBlanks();
    if (o == foIn) {
      if (At(pos_) != QLatin1Char('(')) Fail("'(' expected: ");
      ++pos_;
    }
    return o;
  }

  // Steps 2 and 3 for one comparison starting with lexeme `first`.
  void ReadComparison(TSTFilterOperatorEh first, const Variant& firstValue, TSTFilterOperatorEh& op,
                      Variant& operand, bool closeList) {
    // A bare value picks its operator. An array means In, the text kind means Like (contains), and
    // anything else means equal. Example: "abc" in a text column reads as ~ 'abc'.
    if (first == foValue) {
      op = firstValue.isArray() ? foIn : (kind_ == fvkTextEh ? foLike : foEqual);
      operand = firstValue;
      return;
    }
    // Raised, for example, for text that starts with '(' or a NOT not followed by Like, In or
    // Null.
    if (first == foNon) Fail("Error in expression: ");
    const bool list = first == foIn || first == foNotIn;
    Variant value;
    // After In or NotIn, commas always separate items, whatever the decimal separator.
    const TSTFilterOperatorEh second = NextLexeme(value, list || DefaultCommaLists());
    op = first;
    // "=Null" becomes foNull and "<>Null" becomes foNotNull. Any other operator before Null is
    // refused.
    if (second == foNull) {
      if (first == foEqual) op = foNull;
      else if (first == foNotEqual) op = foNotNull;
      else Fail("Unexpected expression before Null: ");
      operand = Variant::null();
    } else if (second != foValue) {
      Fail("Unexpected expression after operator: ");
    } else {
      operand = value;
    }
    // The first comparison's list must be closed here. For the second comparison, Parse accepts
    // the ')' but does not require it.
    if (list && closeList) {
      SkipBlanks();
      if (At(pos_) != QLatin1Char(')')) Fail("')' expected: ");
      ++pos_;
    }
  }

  // Only foEqual..foNotIn carry an operand; this relies on the enum order. For Null, NotNull and
  // Non the operand becomes null.
  Variant Convert(TSTFilterOperatorEh op, const Variant& operand) const {
    if (op < foEqual || op > foNotIn) return Variant::null();
    if (operand.isArray()) {
      QVector<Variant> items;
      for (const Variant& v : operand.items()) items.append(ConvertOne(v));
      return Variant::array(items);
    }
    return ConvertOne(operand);
  }

  Variant ConvertOne(const Variant& v) const {
    if (v.isNull()) return v;
    // A number is read as the number editor reads what is typed or pasted into it ("12,5" within
    // quotes is 125): one rule for every box that takes a number.
    if (kind_ == fvkNumberEh) return Variant(ReadNumberBoxText(v.toString(), settings_));
    // Text and Boolean kinds keep the operand as the text that was read.
    if (kind_ == fvkDateTimeEh) return Variant::dateTime(ReadTypedDate(v.toString()));
    return v;
  }

  // Reads comparison [AND|OR comparison] and returns true only when a second comparison was read.
  // Empty text returns false and leaves the expression as the caller cleared it. Operands are
  // converted last, so syntax errors are raised before conversion errors.
  bool Parse(TSTFilterExpressionEh& e) {
    if (text_.isEmpty()) return false;
    Variant value;
    TSTFilterOperatorEh lex = NextLexeme(value, DefaultCommaLists());
    ReadComparison(lex, value, e.FirstOperator, e.FirstOperand, true);
    lex = NextLexeme(value, DefaultCommaLists());
    bool second = false;
    // After a lone comparison only blanks may follow. For example, "=5 )" fails because ')' reads
    // as foNon short of the end.
    if (lex == foNon) {
      if (!AtEnd()) Fail("Incorrect expression: ");
    } else {
      // Anything but a junction after the first comparison fails, for example "=5 =6".
      if (lex != foAND && lex != foOR) Fail("Unexpected AND or OR: ");
      e.Junction = lex;
      lex = NextLexeme(value, DefaultCommaLists());
      // "=5 AND" is accepted: Junction stays set with SecondOperator foNon, which
      // FilterExpressionMatches and FilterExpressionSQL treat as a single comparison.
      if (lex == foNon) {
        if (!AtEnd()) Fail("Incorrect expression: ");
      } else {
        ReadComparison(lex, value, e.SecondOperator, e.SecondOperand, false);
        // Nothing may follow the second comparison but a list's closing parenthesis.
        SkipBlanks();
        if ((e.SecondOperator == foIn || e.SecondOperator == foNotIn) && At(pos_) == QLatin1Char(')')) ++pos_;
        if (!AtEnd()) Fail("Incorrect expression: ");
        second = true;
      }
    }
    e.FirstOperand = Convert(e.FirstOperator, e.FirstOperand);
    e.SecondOperand = Convert(e.SecondOperator, e.SecondOperand);
    return second;
  }

 private:
  QString text_;
  QString typed_;
  int pos_ = 0;
  TSTFilterValueKindEh kind_;
  const FormatSettings& settings_;
};

// Numbers use FloatToStr and dates use the short date format of the default settings. Null and
// empty give an empty text. Anything else is put in quotes, which the reader takes back as a
// quoted value.
QString ValueText(const Variant& v) {
  switch (v.type()) {
    case Variant::Double:
    case Variant::Int:
    case Variant::Int64:
    case Variant::Currency:
      return FloatToStr(v.toDouble());
    case Variant::DateTime:
      return FormatDateTime(DefaultFormatSettings().shortDateFormat, v.toDateTime());
    case Variant::Null:
    case Variant::Empty:
      return QString();
    default:
      return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
  }
}

// Example: foIn with [1, 2] gives "In (1,2)", and foGreaterThan with 5 gives "> 5".
QString ComparisonText(TSTFilterOperatorEh op, const Variant& operand) {
  if (op == foNull) return QStringLiteral("=Null");
  if (op == foNotNull) return QStringLiteral("<>Null");
  if (op == foIn || op == foNotIn) {
    QStringList parts;
    if (operand.isArray())
      for (const Variant& v : operand.items()) parts << ValueText(v);
    else
      parts << ValueText(operand);
    return STFilterOperatorText(op) + QStringLiteral(" (") + parts.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  return STFilterOperatorText(op) + QLatin1Char(' ') + ValueText(operand);
}

// A literal of an operand value.
QString SqlLiteral(const Variant& v) {
  // Numbers are written with 17 significant digits, so the literal reads back as the same double;
  // 12.5 gives "12.5". Booleans become 1 or 0. Other types go through SqlQuote::Text.
  switch (v.type()) {
    case Variant::Double:
    case Variant::Int:
    case Variant::Int64:
    case Variant::Currency:
    case Variant::Byte: {
      const double d = v.toDouble();
      // Infinity and NaN have no SQL literal, so they raise EConvertError.
      if (!std::isfinite(d)) throw EConvertError(QStringLiteral("Invalid number in a filter"));
      // Plain digits with a full stop, whatever the display settings.
      return QString::number(d, 'g', 17);
    }
    case Variant::DateTime:
      return SqlQuote::Date(v.toDateTime());
    case Variant::Bool:
      return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
      return SqlQuote::Text(v.toString());
  }
}

// Operators that are not comparisons give an empty text, which FilterExpressionSQL treats as no
// condition.
QString ComparisonSQL(const QString& column, TSTFilterOperatorEh op, const Variant& operand) {
  switch (op) {
    case foNon:
    case foAND:
    case foOR:
    case foValue:
      return QString();
    case foNull:
      return column + QStringLiteral(" IS NULL");
    case foNotNull:
      return column + QStringLiteral(" IS NOT NULL");
    case foLike:
    case foNotLike:
      return column + QLatin1Char(' ') + STFilterOperatorSQLText(op) + QLatin1Char(' ') +
             SqlQuote::Like(operand.toString(), true, true) + SqlQuote::LikeEscape();
    case foIn:
    case foNotIn: {
      QStringList parts;
      if (operand.isArray())
        for (const Variant& v : operand.items()) parts << SqlLiteral(v);
      else
        parts << SqlLiteral(operand);
      return column + QLatin1Char(' ') + STFilterOperatorSQLText(op) + QStringLiteral(" (") +
             parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    default:
      // A comparison without an operand gives no condition rather than comparing with NULL.
      if (operand.isNull()) return QString();
      return column + QLatin1Char(' ') + STFilterOperatorSQLText(op) + QLatin1Char(' ') + SqlLiteral(operand);
  }
}

namespace {
// Two values compared as the condition compares them: texts by their keys in the tables'
// case-insensitive comparison (a to z only), anything else as values compare.
int compareAsTables(const Variant& value, const Variant& operand) {
  if (value.isText() && operand.isText()) {
    const QString a = SqlQuote::NoCaseKey(value.toString()), b = SqlQuote::NoCaseKey(operand.toString());
    return a < b ? -1 : a == b ? 0 : 1;
  }
  return Variant::compare(value, operand, true);
}
}  // namespace

// Mirrors SQL's handling of NULL. A null or empty value passes only foNull. foNon passes
// everything. Any other comparison with a null value or operand is false.
bool ComparisonMatches(TSTFilterOperatorEh op, const Variant& operand, const Variant& value) {
  const bool null = value.isNullOrEmpty();
  switch (op) {
    case foNull: return null;
    case foNotNull: return !null;
    case foNon: return true;
    default: break;
  }
  // Example: a null value with "<> 5" fails, and so does one with "!~ x".
  if (null || operand.isNull()) return false;
  switch (op) {
    case foLike:
    case foNotLike: {
      // Like is a case-insensitive containment test: the operand "AB" matches "xaby".
      const bool has = SqlQuote::NoCaseKey(value.toString()).contains(SqlQuote::NoCaseKey(operand.toString()));
      return op == foLike ? has : !has;
    }
    case foIn:
    case foNotIn: {
      bool found = false;
      // A single operand is treated as a one-item list. The value passes In when any item compares
      // equal.
      const QVector<Variant> items = operand.isArray() ? operand.items() : QVector<Variant>{operand};
      for (const Variant& v : items)
        if (compareAsTables(value, v) == 0) found = true;
      return op == foIn ? found : !found;
    }
    default: break;
  }
  const int c = compareAsTables(value, operand);
  switch (op) {
    case foEqual: return c == 0;
    case foNotEqual: return c != 0;
    case foGreaterThan: return c > 0;
    case foLessThan: return c < 0;
    case foGreaterOrEqual: return c >= 0;
    case foLessOrEqual: return c <= 0;
    default: return false;
  }
}

}  // namespace

// The test against foOR keeps foValue, the only later value, out of the table, so foValue gives an
// empty text.
QString STFilterOperatorText(TSTFilterOperatorEh op) {
  return op <= foOR ? QString::fromLatin1(kDisplayTexts[op]) : QString();
}

QString STFilterOperatorSQLText(TSTFilterOperatorEh op) {
  return op <= foOR ? QString::fromLatin1(kSqlTexts[op]) : QString();
}

// Resets everything except ValueKind, which the reader needs for converting operands.
void ClearFilterExpression(TSTFilterExpressionEh& e) {
  e.FirstOperator = foNon;
  e.FirstOperand = Variant::null();
  e.Junction = foNon;
  e.SecondOperator = foNon;
  e.SecondOperand = Variant::null();
}

// Starts from a cleared expression. When reading throws, fields set before the failure stay set.
// Both texts are trimmed, and the reader uses `typed` only when its trimmed length equals that of
// `text`.
bool ParseFilterExpression(const QString& text, TSTFilterExpressionEh& expression, const FormatSettings& settings,
                           const QString& typed) {
  ClearFilterExpression(expression);
  FilterReader reader(text.trimmed(), typed.isNull() ? text.trimmed() : typed.trimmed(), expression.ValueKind, settings);
  return reader.Parse(expression);
}

// Empty when the kind is none or there is no first comparison. With a list source, a single
// operand is written unquoted and a list is written as quoted items joined by commas.
QString FilterExpressionText(const TSTFilterExpressionEh& e, bool hasListSource) {
  if (e.ValueKind == fvkNoneEh || e.FirstOperator == foNon) return QString();
  if (hasListSource) {
    if (!e.FirstOperand.isArray()) return e.FirstOperand.toString();
    QStringList parts;
    for (const Variant& v : e.FirstOperand.items()) parts << QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    return parts.join(QLatin1Char(','));
  }
  QString text = ComparisonText(e.FirstOperator, e.FirstOperand);
  if (e.Junction != foNon)
    text += QLatin1Char(' ') + STFilterOperatorText(e.Junction) + QLatin1Char(' ') +
            ComparisonText(e.SecondOperator, e.SecondOperand);
  return text;
}

// Field types not listed give fvkNoneEh, for which FilterExpressionText writes nothing.
TSTFilterValueKindEh FilterValueKindOf(int fieldType) {
  switch (fieldType) {
    case ftString: case ftMemo: return fvkTextEh;
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc: case ftFloat: case ftCurrency: case ftBCD:
      return fvkNumberEh;
    case ftDate: case ftTime: case ftDateTime: return fvkDateTimeEh;
    case ftBoolean: return fvkBooleanEh;
    default: return fvkNoneEh;
  }
}

// Example: column Price with ">=10 AND <20" gives "(Price >= 10 AND Price < 20)". When the second
// comparison gives no SQL, only the first is written.
QString FilterExpressionSQL(const QString& column, const TSTFilterExpressionEh& e) {
  const QString first = ComparisonSQL(column, e.FirstOperator, e.FirstOperand);
  if (first.isEmpty()) return QString();
  const QString second =
      e.Junction != foNon ? ComparisonSQL(column, e.SecondOperator, e.SecondOperand) : QString();
  if (second.isEmpty()) return QLatin1Char('(') + first + QLatin1Char(')');
  return QLatin1Char('(') + first + QLatin1Char(' ') + STFilterOperatorSQLText(e.Junction) + QLatin1Char(' ') +
         second + QLatin1Char(')');
}

// An expression without a first comparison passes every value. A missing second comparison leaves
// the first one's result.
bool FilterExpressionMatches(const TSTFilterExpressionEh& e, const Variant& value) {
  if (e.FirstOperator == foNon) return true;
  const bool first = ComparisonMatches(e.FirstOperator, e.FirstOperand, value);
  if (e.Junction == foNon || e.SecondOperator == foNon) return first;
  const bool second = ComparisonMatches(e.SecondOperator, e.SecondOperand, value);
  return e.Junction == foAND ? first && second : first || second;
}
