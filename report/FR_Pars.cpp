/*
 * Turns report expressions into a postfix "coded" string and evaluates that string on a fixed-size
 * value stack. ToCodedForm runs an operator-precedence pass: each operand is written followed by a
 * blank, each operator becomes one code character, and function calls and bracket blocks are
 * copied as text. EvaluateCoded walks the coded string with the same readers (ReadName,
 * ReadQuoted, ReadBracketBlock, SplitArguments) and passes names, bracket blocks and unknown
 * functions to the parser's resolver callbacks. A thread-local depth guard bounds re-entrant
 * evaluation. The file also holds a case-insensitive name/value list, a splitter that collects
 * listed function calls from an expression, and the process-wide parser, variable and constant
 * instances.
 */
#include "report/FR_Pars.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <pthread.h>

#include "platform/format.h"
#include "report/FR_Utils.h"
#include "report/FR_ValueRules.h"

namespace {

using namespace frop;

// Characters that end a name in ReadName; 13 is the carriage return. Tab, line feed, ',', ';' and
// ']' are not among them, so they stay inside a name unless a caller cuts it.
bool isStopChar(QChar c) {
  switch (c.unicode()) {
    case 13: case ' ': case '(': case ')': case '*': case '+': case '-': case '/':
    case '<': case '=': case '>': case '[':
      return true;
    default:
      return false;
  }
}

bool isOperatorChar(QChar c) {
  switch (c.unicode()) {
    case '+': case '-': case '*': case '/': case '<': case '=': case '>': return true;
    default: return false;
  }
}

bool isNumberStart(QChar c) { return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','); }

// Lower numbers bind tighter, because ToCodedForm pops stacked operators while the incoming number
// is greater or equal: in "2 * 3 + 1" Add (2) pops Mul (1), so Mul is written first. '(' has 5,
// above every operator, so no operator ever pops it; only ')' removes it.
int priority(ushort code) {
  switch (code) {
    case GreaterEq: case LessEq: case NotEq: case Less: case Eq: case Greater: return 3;
    case Or: case And: case Not: case Mod: case Mul: case Div: return 1;
    case Int: case Frac: case Str: case Round: return 0;
    case Neg: case Plus: case Add: case Sub: return 2;
    case '(': return 5;
    default: return 4;
  }
}

// Codes that EvaluateCoded applies to the two topmost stack values.
bool isBinary(ushort code) {
  switch (code) {
    case GreaterEq: case LessEq: case NotEq: case Or: case And: case Mod:
    case Mul: case Add: case Sub: case Div: case Less: case Eq: case Greater:
      return true;
    default:
      return false;
  }
}

// Operators that stand before their one operand.
bool isPrefix(ushort code) {
  switch (code) {
    case Int: case Frac: case Neg: case Plus: case Str: case Not: case Round: return true;
    default: return false;
  }
}

// Matched on the upper-cased name, so "and", "And" and "AND" are one operator; 0 means the name is
// an ordinary operand.
int operatorWord(const QString& upper) {
  if (upper == QLatin1String("INT")) return Int;
  if (upper == QLatin1String("FRAC")) return Frac;
  if (upper == QLatin1String("ROUND")) return Round;
  if (upper == QLatin1String("STR")) return Str;
  if (upper == QLatin1String("OR")) return Or;
  if (upper == QLatin1String("AND")) return And;
  if (upper == QLatin1String("NOT")) return Not;
  if (upper == QLatin1String("MOD")) return Mod;
  return 0;
}

// Goes through the value's text, so the number 12 and the string " 12 " both give 12, while "1.5"
// or an empty text throw EConvertError.
int toInteger(const Variant& v) {
  QString s = frv::ValueText(v).trimmed();
  bool ok = false;
  int n = s.toInt(&ok, 10);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
  return n;
}

// The value stack of one evaluation.
class ValueStack {
 public:
  // Slot 0 starts as byte 0, so an expression that pushes nothing (empty or only blanks) evaluates
  // to byte 0.
  ValueStack() { slots_[0] = Variant::byte(0); }
  // Clears and returns the next slot without counting it; the caller fills it in place (resolvers
  // write straight into it) and then commits it with pushNextFree. Throws once kStackSize values
  // are on the stack.
  Variant& nextFree() {
    if (count_ >= TfrParser::kStackSize) throw EParserError(QStringLiteral("Expression too complex"));
    slots_[count_] = Variant();
    return slots_[count_];
  }
  void pushNextFree() { ++count_; }
  void push(const Variant& v) {
    nextFree() = v;
    ++count_;
  }
  // Checked before every operator, so a missing operand raises EParserError instead of reading
  // below slot 0.
  void need(int n) const {
    if (count_ < n) throw EParserError(QStringLiteral("Missing operand"));
  }
  Variant& top() { return slots_[count_ - 1]; }
  Variant& below() { return slots_[count_ - 2]; }
  void drop() { --count_; }
  // The bottom slot, not the top: in a complete expression the operators fold every value down
  // into slot 0.
  const Variant& result() const { return slots_[0]; }

 private:
  Variant slots_[TfrParser::kStackSize];
  int count_ = 0;
};

}  // namespace

// Returns the text between the '[' at start and its matching ']', keeping nested brackets and
// ignoring brackets inside single- or double-quoted text. Example: in "[a[1]]x" from 0 the depth
// runs 1, 2, 1, 0 and stops at index 5, so end is 5 and the result is "a[1]". When start is not on
// '[' it returns an empty string and end equals start.
QString ReadBracketBlock(const QString& text, int start, int& end) {
  end = start;
  if (start < 0 || start >= text.size() || text[start] != QLatin1Char('[')) return QString();
  int depth = 0;
  bool single = false, dbl = false;
  int i = start;
  for (; i < text.size(); ++i) {
    QChar c = text[i];
    if (c == QLatin1Char('"') && !single) dbl = !dbl;
    else if (c == QLatin1Char('\'') && !dbl) single = !single;
    else if (!single && !dbl) {
      if (c == QLatin1Char('[')) ++depth;
      else if (c == QLatin1Char(']')) {
        --depth;
        if (depth == 0) break;
      }
    }
  }
  end = i;   // the matching "]", or the text's length when the block is not closed
  return text.mid(start + 1, end - start - 1);
}

// Skips control characters and blanks, then reads up to a stop character; a double quote
// switches the stop characters off until the next double quote (so Source."Field name" is one
// name). The position ends on the stop character.
QString TfrParser::ReadName(const QString& text, int& pos) {
  while (pos < text.size() && text[pos].unicode() <= 32) ++pos;
  // Example: at "a;b+1" the name read is "a;b", because ';' is not a stop character; ToCodedForm
  // cuts such names itself.
  int start = pos;
  bool quoted = false;
  while (pos < text.size()) {
    QChar c = text[pos];
    if (c == QLatin1Char('"')) quoted = !quoted;
    else if (!quoted && isStopChar(c)) break;
    ++pos;
  }
  return text.mid(start, pos - start);
}

// From the opening single quote to the quote that closes it (a doubled quote stands for one);
// the result keeps both enclosing quotes. An unterminated literal runs to the end of the text.
QString TfrParser::ReadQuoted(const QString& text, int& pos) {
  // Example: at "'it''s' + 1" it returns "'it''s'" and leaves pos on the blank after the closing
  // quote.
  int start = pos;
  ++pos;
  while (pos < text.size()) {
    if (text[pos] == QLatin1Char('\'')) {
      if (pos + 1 < text.size() && text[pos + 1] == QLatin1Char('\'')) {
        pos += 2;
        continue;
      }
      ++pos;
      return text.mid(start, pos - start);
    }
    ++pos;
  }
  return text.mid(start);
}

// pos must be on the opening '(', which is why depth starts at 1. Commas split only at depth 1 and
// outside single quotes: "(a,(b,c))" gives a1 "a" and a2 "(b,c)". A third comma throws, so there
// are at most three arguments; unused ones stay empty, and "()" gives an empty a1. On success pos
// ends just past the closing ')'.
void TfrParser::SplitArguments(const QString& text, int& pos, QString& a1, QString& a2, QString& a3) {
  a1.clear();
  a2.clear();
  a3.clear();
  int depth = 1;
  bool quoted = false;
  int argStart = pos + 1, argNo = 0;
  int i = pos + 1;
  for (; i < text.size(); ++i) {
    QChar c = text[i];
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (quoted) continue;
    if (c == QLatin1Char('(')) ++depth;
    else if (c == QLatin1Char(')')) {
      if (--depth == 0) break;
    } else if (c == QLatin1Char(',') && depth == 1) {
      QString arg = text.mid(argStart, i - argStart);
      if (argNo == 0) a1 = arg;
      else if (argNo == 1) a2 = arg;
      else throw EParserError(QStringLiteral("Too many arguments"));
      ++argNo;
      argStart = i + 1;
    }
  }
  // The loop reaches the text's end only when no ')' brought the depth back to 0.
  if (i >= text.size()) throw EParserError(QStringLiteral("Need \")\" here"));
  QString last = text.mid(argStart, i - argStart);
  if (argNo == 0) a1 = last;
  else if (argNo == 1) a2 = last;
  else a3 = last;
  pos = i + 1;
}

// Drops the first and last characters (the enclosing quotes), then removes one quote of the first
// adjacent pair, searching again from the start until no two quotes stand side by side.
QString TfrParser::UnquoteLiteral(const QString& literal) {
  QString s = literal.mid(1, literal.size() - 2);
  int at;
  while ((at = s.indexOf(QLatin1String("''"))) >= 0) s.remove(at, 1);
  return s;
}

// Operands go straight to the output, each followed by a blank. Operators wait on a stack kept as
// a string whose top is index 0, and whatever remains there is appended at the end. Example "1 + 2
// * 3": out gets "1 " and "2 "; Mul is pushed over Add because its priority 1 is below Add's 2;
// then "3 " is written, and the end appends Mul before Add, so evaluation multiplies first. Words
// such as AND or INT become the same single code characters.
QString TfrParser::ToCodedForm(const QString& expr) const {
  QString out;
  QString stack;   // operator stack, top first
  bool afterOperand = false;
  int i = 0;
  const int n = expr.size();

  // Sub or Add met where an operand is expected (at the start, after '(' or after another
  // operator) becomes the prefix Neg or Plus, so "-3" and "2 * -3" parse.
  auto handleOperator = [&](ushort code) {
    if (!afterOperand) {
      if (code == Sub) code = Neg;
      else if (code == Add) code = Plus;
    }
    bool prefix = isPrefix(code);
    afterOperand = false;
    // A prefix operator never pops: it waits for its operand, whatever stands on the stack
    // (so 2 * -3 and 1 AND NOT 0 keep the binary operator for after the operand).
    if (!stack.isEmpty() && !prefix && priority(code) >= priority(stack[0].unicode())) {
      while (!stack.isEmpty() && priority(code) >= priority(stack[0].unicode())) {
        out += stack[0];
        stack.remove(0, 1);
      }
    }
    stack.prepend(QChar(code));
  };

  while (i < n) {
    QChar c = expr[i];
    if (c == QLatin1Char(' ') || c.unicode() == 13) {
      ++i;
      continue;
    }
    if (c == QLatin1Char('(')) {
      stack.prepend(c);
      afterOperand = false;
      ++i;
      continue;
    }
    if (c == QLatin1Char(')')) {
      // Writes everything above the nearest '(' to the output and drops the '(' itself; a ')' with
      // no '(' on the stack is simply skipped.
      int open = stack.indexOf(QLatin1Char('('));
      if (open >= 0) {
        out += stack.left(open);
        stack.remove(0, open + 1);
      }
      ++i;
      continue;
    }
    // ';' ends the expression; nothing after it is read.
    if (c == QLatin1Char(';')) break;
    if (isOperatorChar(c)) {
      ushort code = c.unicode();
      QChar next = i + 1 < n ? expr[i + 1] : QChar();
      // Only "<>", ">=" and "<=" form two-character operators; a pair such as "==" gives two
      // operators.
      if (c == QLatin1Char('<') && next == QLatin1Char('>')) code = NotEq, ++i;
      else if (c == QLatin1Char('>') && next == QLatin1Char('=')) code = GreaterEq, ++i;
      else if (c == QLatin1Char('<') && next == QLatin1Char('=')) code = LessEq, ++i;
      ++i;
      handleOperator(code);
      continue;
    }

    // An operand.
    afterOperand = true;
    int opStart = i;
    QString prefixText;
    // A '%' takes the next character with it as a prefix of the operand; a prefixed operand is
    // never taken as an operator word.
    if (c == QLatin1Char('%')) {
      prefixText = expr.mid(i, 2);
      i += 2;
    }
    QString operand;
    bool isName = false;
    if (i < n && expr[i] == QLatin1Char('\'')) {
      operand = ReadQuoted(expr, i);
    } else if (i < n && expr[i] == QLatin1Char('[')) {
      int end;
      QString inner = ReadBracketBlock(expr, i, end);
      operand = QLatin1Char('[') + inner + QLatin1Char(']');
      i = end + 1;
    } else {
      int before = i;
      operand = ReadName(expr, i);
      isName = true;
      // ";" ends the expression even right after an operand ("1 + 1; 5").
      bool dq = false;
      for (int k = 0; k < operand.size(); ++k) {
        if (operand[k] == QLatin1Char('"')) dq = !dq;
        else if (!dq && operand[k] == QLatin1Char(';')) {
          i -= operand.size() - k;
          operand.truncate(k);
          break;
        }
      }
      if (operand.isEmpty() && i == before && i < n && expr[i] != QLatin1Char('(') && expr[i] != QLatin1Char('[')) {
        // A character no rule reads (a lone "]" or ","): taken as a one-character name.
        operand = expr.mid(i, 1);
        ++i;
      }
      // A name directly followed by a bracket block keeps it: "arr[1]" goes out as "arr[1] ",
      // which EvaluateCoded turns into a GETARRAY call.
      if (i < n && expr[i] == QLatin1Char('[')) {
        int end;
        QString inner = ReadBracketBlock(expr, i, end);
        operand += QLatin1Char('[') + inner + QLatin1Char(']');
        i = end + 1;
      }
    }
    operand = prefixText + operand;
    // Numbers start with a digit, '.' or ',', so ",5" and "1,5" are numbers; EvaluateCoded reads
    // the comma as a decimal point.
    if (!operand.isEmpty() && isNumberStart(operand[0])) {
      out += operand + QLatin1Char(' ');
      continue;
    }
    if (isName) {
      // Operator words are checked before the '(' test, so "INT(3.7)" becomes the prefix Int
      // applied to a parenthesised operand, not a function call.
      int word = prefixText.isEmpty() ? operatorWord(operand.toUpper()) : 0;
      if (word) {
        handleOperator(ushort(word));
        continue;
      }
    }
    // For a function call, the source text from the operand's start through the closing ')' is
    // copied unchanged, with no trailing blank, and its arguments are parsed again when
    // EvaluateCoded meets it. SplitArguments runs here too, so a missing ')' or a fourth argument
    // already fails at this stage.
    if (i < n && expr[i] == QLatin1Char('(')) {
      QString a1, a2, a3;
      SplitArguments(expr, i, a1, a2, a3);
      out += expr.mid(opStart, i - opStart);
      continue;
    }
    out += operand + QLatin1Char(' ');
  }
  // Operators still waiting, top first; an unmatched '(' is written as well, and EvaluateCoded
  // skips it as an unread character.
  out += stack;
  return out;
}

// Arguments arrive as unparsed text and are evaluated only when a built-in needs them. handled is
// left false only when the name is none of the four built-ins, so the caller can fall back to its
// function resolver.
Variant TfrParser::callBuiltIn(const QString& name, const QString& a1, const QString& a2, const QString& a3,
                               bool& handled) const {
  handled = true;
  if (name == QLatin1String("COPY")) {
    QString s = frv::ValueText(Evaluate(a1));
    // Start and count go through toInteger, so COPY('abc', 1.5, 2) throws EConvertError.
    int from = toInteger(Evaluate(a2));
    int count = toInteger(Evaluate(a3));
    return Variant(CharCopy(s, from, count));
  }
  // Only the chosen branch is evaluated. Example: IF(0.7, 'a', 'b') truncates 0.7 to 0 and returns
  // 'b'; a null or empty condition also picks the third argument.
  if (name == QLatin1String("IF")) {
    Variant cond = Evaluate(a1);
    bool chosen;
    if (cond.isNullOrEmpty()) chosen = false;
    else if (cond.type() == Variant::Bool) chosen = cond.toBool();
    else chosen = std::trunc(frv::ToDouble(cond)) != 0;
    return Evaluate(chosen ? a2 : a3);
  }
  if (name == QLatin1String("STRTODATE")) {
    // The day of the text as every date function reads it.
    return Variant::dateTime(std::trunc(frv::DateOfText(frv::ValueText(Evaluate(a1)))));
  }
  if (name == QLatin1String("STRTOTIME"))
    return Variant::dateTime(StrToTime(frv::ValueText(Evaluate(a1))));
  handled = false;
  return Variant();
}

namespace {
// Levels of EvaluationDepth alive on this thread; each running EvaluateCoded holds one.
thread_local int evaluationDepth = 0;

// Room kept free on the stack for what runs below the last level (message boxes, painting).
constexpr uintptr_t kStackReserve = 512 * 1024;

// The lowest address of this thread's stack; 0 when the platform does not tell.
uintptr_t stackLowEnd() {
  // Computed once per thread with pthread_getattr_np, a GNU extension. When it fails, the 0 result
  // switches the stack-room check off and leaves only the level count.
  thread_local const uintptr_t low = [] {
    uintptr_t result = 0;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return result;
    void* addr = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0) result = reinterpret_cast<uintptr_t>(addr);
    pthread_attr_destroy(&attr);
    return result;
  }();
  return low;
}
}  // namespace

// One message for both the level limit and the stack-room check, with kLimit in its text.
QString EvaluationDepth::TooDeepText() {
  return QStringLiteral("表达式或脚本嵌套过深（超过 %1 层），无法计算").arg(kLimit);
}

EvaluationDepth::EvaluationDepth() {
  // The frame's own address: a local's may lie elsewhere (a sanitizer keeps the locals whose
  // address is taken on a stack of its own, in the heap).
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const uintptr_t low = stackLowEnd();
  // Room is measured up from the stack's low end, as for a stack that grows downward: the guard
  // throws when this frame lies within kStackReserve of it. The check runs before the counter is
  // raised, and a constructor that throws runs no destructor, so the count stays balanced.
  const bool stackShort = low != 0 && here < low + kStackReserve;
  if (evaluationDepth >= kLimit || stackShort) throw EParserError(TooDeepText());
  ++evaluationDepth;
}

EvaluationDepth::~EvaluationDepth() { --evaluationDepth; }

// Each operand pushes one value and each operator rewrites the one or two topmost values. Example
// "7 2 Sub": 7 and 2 are pushed, then Sub stores 7 − 2 = 5 in the lower slot and drops the top.
// The depth guard lives for the whole walk.
Variant TfrParser::EvaluateCoded(const QString& coded) const {
  const EvaluationDepth depth;
  ValueStack st;
  const int n = coded.size();
  int i = 0;
  while (i < n) {
    ushort c = coded[i].unicode();
    // Plus is the unary plus and needs no work; blanks only separate operands.
    if (c == ' ' || c == Plus) {
      ++i;
      continue;
    }
    if (isBinary(c)) {
      st.need(2);
      Variant& l = st.below();
      const Variant& r = st.top();
      switch (c) {
        case GreaterEq: l = frv::GreaterOrEqual(l, r); break;
        case LessEq: l = frv::LessOrEqual(l, r); break;
        case NotEq: l = frv::NotEqual(l, r); break;
        case Less: l = frv::Less(l, r); break;
        case Eq: l = frv::Equal(l, r); break;
        case Greater: l = frv::Greater(l, r); break;
        case Or: l = frv::Or(l, r); break;
        case And:
        case Mul: l = frv::Multiply(l, r); break;
        case Mod: l = frv::Modulo(l, r); break;
        case Add: l = frv::Add(l, r); break;
        case Sub: l = frv::Subtract(l, r); break;
        case Div: l = frv::Divide(l, r); break;
      }
      st.drop();
      ++i;
      continue;
    }
    if (c == Int || c == Frac || c == Neg || c == Str || c == Not || c == Round) {
      st.need(1);
      Variant& x = st.top();
      switch (c) {
        case Int: x = frv::IntPart(x); break;
        case Frac: x = frv::FracPart(x); break;
        case Neg: x = frv::Negate(x); break;
        case Str: x = Variant(frv::ValueText(x)); break;
        case Not: x = frv::Not(x); break;
        case Round: x = frv::RoundInt(x); break;
      }
      ++i;
      continue;
    }
    if (c == '[') {
      int end;
      QString inner = ReadBracketBlock(coded, i, end);
      Variant& slot = st.nextFree();
      // Without a ValueResolver the slot keeps the empty Variant that nextFree left in it.
      if (ValueResolver) ValueResolver(inner, slot);
      st.pushNextFree();
      i = end + 1;
      continue;
    }
    if (c == '\'') {
      QString lit = ReadQuoted(coded, i);
      st.push(Variant(UnquoteLiteral(lit)));
      ++i;   // the blank after the operand
      continue;
    }
    int before = i;
    QString name = ReadName(coded, i);
    // A comma is read as the decimal point and the text is parsed under the C locale, so "1,5"
    // pushes 1.5 while "1.2.3" throws EConvertError. The ++i skips the blank after the number.
    if (!name.isEmpty() && isNumberStart(name[0])) {
      QString t = name;
      t.replace(QLatin1Char(','), QLatin1Char('.'));
      bool ok = false;
      double d = QLocale::c().toDouble(t, &ok);
      if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(name));
      st.push(Variant(d));
      ++i;
      continue;
    }
    QString upper = name.toUpper();
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
      st.push(Variant(upper == QLatin1String("TRUE")));
      ++i;
      continue;
    }
    // A name with a bracket block is evaluated as GETARRAY(name, block), with the name in its
    // original case: "arr[i+1]" becomes GETARRAY(arr, i+1).
    if (i < n && coded[i] == QLatin1Char('[')) {
      int end;
      QString inner = ReadBracketBlock(coded, i, end);
      st.push(Evaluate(QStringLiteral("GETARRAY(") + name + QStringLiteral(", ") + inner + QLatin1Char(')')));
      i = end + 2;   // past "]" and the blank
      continue;
    }
    // No ++i after a call, because ToCodedForm writes a call with no blank after it and
    // SplitArguments already leaves i past the ')'. Built-ins take precedence over
    // FunctionResolver; with neither, the slot stays empty.
    if (i < n && coded[i] == QLatin1Char('(')) {
      QString a1, a2, a3;
      SplitArguments(coded, i, a1, a2, a3);
      bool handled;
      Variant v = callBuiltIn(upper, a1, a2, a3, handled);
      Variant& slot = st.nextFree();
      if (handled) slot = v;
      else if (FunctionResolver) FunctionResolver(upper, a1, a2, a3, slot);
      st.pushNextFree();
      continue;
    }
    if (name.isEmpty() && i == before) {
      ++i;   // a character no rule reads
      continue;
    }
    // Any other name goes to the ValueResolver upper-cased, and ++i skips the blank after it.
    Variant& slot = st.nextFree();
    if (ValueResolver) ValueResolver(upper, slot);
    st.pushNextFree();
    ++i;
  }
  return st.result();
}

// ---------------------------------------------------------------------------------------------

int TfrVariables::lowerBound(const QString& name) const {
  // Binary search for the first entry whose name is not below name, ignoring case; it gives a
  // meaningful position only while sorted_ keeps entries_ in order.
  int lo = 0, hi = int(entries_.size());
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (QString::compare(entries_[mid].name, name, Qt::CaseInsensitive) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Sorted mode uses lowerBound; otherwise a linear scan returns the first case-insensitive match.
// Returns -1 when the name is absent.
int TfrVariables::FindName(const QString& name) const {
  if (sorted_) {
    int at = lowerBound(name);
    if (at < int(entries_.size()) && QString::compare(entries_[at].name, name, Qt::CaseInsensitive) == 0) return at;
    return -1;
  }
  for (int i = 0; i < int(entries_.size()); ++i)
    if (QString::compare(entries_[i].name, name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// An existing name, in any case, keeps its position and spelling and only takes the new value; a
// new name goes to its sorted place or to the end. Each value sits on the heap behind a
// unique_ptr, so moving entries inside the vector never moves the Variant itself.
void TfrVariables::PutValue(const QString& name, const Variant& value) {
  int at = FindName(name);
  if (at >= 0) {
    *entries_[at].value = value;
    return;
  }
  Entry e{name, std::make_unique<Variant>(value)};
  if (sorted_) entries_.insert(entries_.begin() + lowerBound(name), std::move(e));
  else entries_.push_back(std::move(e));
}

// A missing name gives a null Variant, whereas ValueAt out of range gives byte 0.
Variant TfrVariables::ValueOf(const QString& name) const {
  int at = FindName(name);
  return at >= 0 ? *entries_[at].value : Variant::null();
}

void TfrVariables::PutValueAt(int index, const Variant& value) {
  if (index >= 0 && index < EntryCount()) *entries_[index].value = value;
}

Variant TfrVariables::ValueAt(int index) const {
  if (index >= 0 && index < EntryCount()) return *entries_[index].value;
  return Variant::byte(0);
}

// The name is created with value 0 only when absent; an existing value is kept. The target index
// is clamped to the list: index 10 in a list of 3 becomes 2, and the entry is then moved there.
void TfrVariables::InsertNameAt(const QString& name, int index) {
  PutValue(name, Variant(0));
  int at = FindName(name);
  if (index < 0) index = 0;
  if (index >= EntryCount()) index = EntryCount() - 1;
  if (at == index) return;
  Entry e = std::move(entries_[at]);
  entries_.erase(entries_.begin() + at);
  entries_.insert(entries_.begin() + index, std::move(e));
}

// Out-of-range indexes are ignored. In sorted mode the list is re-sorted after the rename, so the
// entry's index can change, and an entry whose name now equals another's may be dropped.
void TfrVariables::RenameAt(int index, const QString& name) {
  if (index < 0 || index >= EntryCount()) return;
  entries_[index].name = name;
  if (sorted_) SetSortedMode(true);
}

QString TfrVariables::NameAt(int index) const {
  if (index >= 0 && index < EntryCount()) return entries_[index].name;
  return QString();
}

void TfrVariables::RemoveAt(int index) {
  if (index >= 0 && index < EntryCount()) entries_.erase(entries_.begin() + index);
}

void TfrVariables::RemoveAll() {
  while (!entries_.empty()) entries_.erase(entries_.begin());
}

// The self-check matters because RemoveAll would otherwise empty the source before anything is
// copied. Entries go through PutValue, so this list's own sort mode sets their order, and names
// equal ignoring case merge into one entry.
void TfrVariables::CopyFrom(const TfrVariables& other) {
  if (&other == this) return;
  RemoveAll();
  for (int i = 0; i < other.EntryCount(); ++i) PutValue(other.NameAt(i), other.ValueAt(i));
}

// Switching off keeps the current order. Switching on sorts by name ignoring case, stably, so
// equal names keep their earlier relative order.
void TfrVariables::SetSortedMode(bool sorted) {
  sorted_ = sorted;
  if (!sorted) return;
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
  });
  // Names that became equal neighbours (after a rename): the first one stays.
  for (int i = int(entries_.size()) - 1; i > 0; --i)
    if (QString::compare(entries_[i].name, entries_[i - 1].name, Qt::CaseInsensitive) == 0)
      entries_.erase(entries_.begin() + i);
}

QStringList TfrVariables::Names() const {
  QStringList l;
  for (const Entry& e : entries_) l << e.name;
  return l;
}

// ---------------------------------------------------------------------------------------------

bool TfrFunctionSplitter::isListed(const QString& name) const {
  // With no name list set, nothing is listed. Names are compared trimmed and ignoring case.
  if (!names_) return false;
  QString t = name.trimmed();
  for (const QString& n : *names_)
    if (QString::compare(n, t, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void TfrFunctionSplitter::Split(const QString& text0) {
  // Variables that refer to each other would expand forever; deep nesting stops here.
  if (depth_ > 64) return;
  // Raises the depth for this call and lowers it on every return, including the early ones below.
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  } guard(depth_);

  QString s = text0.trimmed();
  // Text that starts with a single quote is a string literal and yields nothing.
  if (s.isEmpty() || s[0] == QLatin1Char('\'')) return;
  int p = 0;
  // Bracket blocks and names of known variables are replaced by what they hold and split in turn.
  // A name followed by '(' has its arguments split first and is then appended as the whole call
  // text if listed, so inner calls come before outer ones: "SUM(AVG(x))" with both listed appends
  // "AVG(x)" and then "SUM(AVG(x))".
  while (p < s.size()) {
    if (s[p] == QLatin1Char('[')) {
      int end;
      QString inner = ReadBracketBlock(s, p, end);
      if (variables_ && variables_->Contains(inner)) Split(frv::ValueText(variables_->ValueOf(inner)));
      else Split(inner);
      p = end + 1;
      continue;
    }
    int start = p;
    QString name = TfrParser::ReadName(s, p);
    if (p < s.size() && s[p] == QLatin1Char('(')) {
      QString a1, a2, a3;
      TfrParser::SplitArguments(s, p, a1, a2, a3);
      Split(a1);
      Split(a2);
      Split(a3);
      if (isListed(name) && result_) result_->append(s.mid(start, p - start));
      continue;
    }
    if (!name.isEmpty() && variables_ && variables_->Contains(name)) {
      Split(frv::ValueText(variables_->ValueOf(name)));
      continue;
    }
    // Operator characters and blanks between names are stepped over; any other stop character,
    // such as ')', ends the walk once ReadName returns nothing there.
    if (p < s.size()) {
      QChar c = s[p];
      if (c.unicode() == 13 || c == QLatin1Char(' ') || c == QLatin1Char('*') || c == QLatin1Char('+') ||
          c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
          c == QLatin1Char('>')) {
        ++p;
        continue;
      }
    }
    if (name.isEmpty()) break;
  }
}

// ---------------------------------------------------------------------------------------------

TfrParser& ReportParser() {
  // One parser for the process, built on first use.
  static TfrParser parser;
  return parser;
}

TfrVariables& ReportVariables() {
  // Allocated on first use and never deleted, so no destructor runs for it at exit; it starts in
  // sorted mode.
  static TfrVariables* vars = [] {
    auto* v = new TfrVariables;
    v->SetSortedMode(true);
    return v;
  }();
  return *vars;
}

// Built the same way as the variables and filled by FillReportConstants once, before the first
// return.
TfrVariables& ReportConstants() {
  static TfrVariables* consts = [] {
    auto* v = new TfrVariables;
    v->SetSortedMode(true);
    FillReportConstants(*v);
    return v;
  }();
  return *consts;
}
