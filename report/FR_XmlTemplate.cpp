// The XML template (".fr3"): the writer and the reader.
//
// Every element carries the attributes other programs read (names, positions relative to the
// page's printable edge, millimetre page sizes, the merged script text, ...). Those alone lose
// what this engine keeps: exact pixel sizes, page records, each object's own script, the full
// flag words, record sources, the dictionary's field and source titles. So every element also
// carries the engine's stored values under names beginning with "Stored."; the reader takes the
// template from them, and a template written here and read back is the same template.
#include <QLocale>
#include <QBuffer>
#include <QFileInfo>
#include "platform/wholefile.h"
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <map>

#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/gbk.h"
#include "platform/ui.h"
#include "report/FR_Class.h"
#include "report/FR_FileStream.h"
#include "report/FR_Utils.h"

namespace {

// The stored printer name for an empty name, for this same text, or for the name LocaleText(55007)
// gives. The reader turns it back into that name, so the stored text is the same whatever
// LocaleText returns.
const QString kVirtualPrinter = QStringLiteral("\001");
// Prefix of every engine attribute. The reader looks values up only under it; of the visible
// attributes, only an object's Name is read back.
const QString kStored = QStringLiteral("Stored.");

// Attribute text of a stored value: the writer's escapes, and tab, carriage return and line feed
// as numeric references too, so that any XML reader gives the text back unchanged.
QString storedEscape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const ushort u = c.unicode();
    // Tab, carriage return and line feed are given as references because an XML reader replaces
    // them with spaces in attribute values when they are literal; a tab between a and b is stored
    // as a&#9;b.
    if (u == 9 || u == 10 || u == 13 || u == '"' || u == '<' || u == '>' || u == '&' || u == '\'')
      out += QStringLiteral("&#") + QString::number(u) + QLatin1Char(';');
    else
      out += c;
  }
  return out;
}

// XML cannot hold the other control characters, not even as references: a text with one is
// stored as the hexadecimal of its UTF-8 form, under the attribute's name followed by ".Hex".
bool xmlCannotHold(const QString& text) {
  // Tab, line feed and carriage return are left to storedEscape; any other code below 32 sends the
  // whole text to the .Hex form.
  for (QChar c : text)
    if (c.unicode() < 32 && c.unicode() != 9 && c.unicode() != 10 && c.unicode() != 13) return true;
  return false;
}

// A list of lines in one attribute: each line ends with a line feed; a backslash, carriage
// return or line feed inside a line is written as \\, \r or \n. An empty list is the empty text,
// one empty line a single line feed.
QString packLines(const QStringList& lines) {
  // For example the lines a\b and an empty line become a\\b, a line feed, and a second line feed;
  // StoredReader::lines reverses this.
  QString out;
  for (const QString& line : lines) {
    for (QChar c : line) {
      if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
      else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
      else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
      else out += c;
    }
    out += QLatin1Char('\n');
  }
  return out;
}

// Every kind of value becomes text and passes through text, which picks the plain or the .Hex form
// for it.
class StoredAttrs {
 public:
  explicit StoredAttrs(QString& out) : out_(out) {}
  void text(const char* name, const QString& value) {
    if (xmlCannotHold(value)) {
      out_ += QLatin1Char(' ') + kStored + QLatin1String(name) + QStringLiteral(".Hex=\"") +
              StreamToHex(value.toUtf8()) + QLatin1Char('"');
      return;
    }
    out_ += QLatin1Char(' ') + kStored + QLatin1String(name) + QStringLiteral("=\"") + storedEscape(value) +
            QLatin1Char('"');
  }
  void num(const char* name, long long value) { text(name, QString::number(value)); }
  // A length as the binary writer writes it: within the bound the reader keeps.
  void length(const char* name, double value) { num(name, BoundedLength(value)); }
  // Seventeen significant digits are enough for any double to read back as the same value.
  void real(const char* name, double value) { text(name, QString::number(value, 'g', 17)); }
  void lines(const char* name, const QStringList& value) { text(name, packLines(value)); }
  void hex(const char* name, const QByteArray& value) { text(name, StreamToHex(value)); }

 private:
  QString& out_;
};

// The common fields come first, then the fields of the first class the object casts to, tried in
// the order memo, band, subreport, picture. An add-in's own bytes come last, and readStoredView
// reads the same names with the same split.
void writeStoredView(TfrView* o, QString& out) {
  StoredAttrs a(out);
  a.num("Typ", o->Typ);
  if (o->Typ == gtAddIn) a.text("Class", o->ClassName());
  a.num("VersionMinor", o->VersionMinor);
  a.length("Left", o->Left);
  a.length("Top", o->Top);
  a.length("Width", o->Width);
  a.length("Height", o->Height);
  a.num("Flags", o->Flags);
  a.num("FrameTyp", o->FrameTyp);
  a.real("FrameWidth", BoundedFractionalLength(o->FrameWidth));
  a.num("FrameColor", o->FrameColor);
  a.num("FrameStyle", o->FrameStyle);
  a.num("FillColor", o->FillColor);
  a.num("Format", o->Format);
  a.text("FormatStr", o->FormatStr);
  a.lines("Memo", o->Memo);
  a.lines("Script", o->Script);
  a.num("Visible", o->Visible ? 1 : 0);
  a.num("Restrictions", o->Restrictions);
  a.text("Tag", o->Tag);
  a.length("GapX", o->GapX);
  a.length("GapY", o->GapY);
  a.num("BandAlign", o->BandAlign);
  if (auto* m = dynamic_cast<TfrMemoView*>(o)) {
    a.text("Font.Name", m->Font.name());
    a.num("Font.Size", m->Font.size());
    a.num("Font.Style", FontStyleToStored(m->Font.style()));
    a.num("Font.Color", m->Font.color());
    // Only the low byte of the charset is kept, matching the reader's u8.
    a.num("Font.Charset", m->Font.charset() & 0xFF);
    a.num("Alignment", m->Alignment);
    a.num("Highlight.Style", m->HighlightStyle);
    a.num("Highlight.Color", m->HighlightColor);
    a.num("Highlight.Fill", m->HighlightFill);
    a.text("Highlight.Condition", m->HighlightCondition);
    a.length("LineSpacing", m->LineSpacing);
    a.length("CharSpacing", m->CharSpacing);
  } else if (auto* b = dynamic_cast<TfrBandView*>(o)) {
    a.text("ChildBand", b->ChildBand);
    a.num("Columns", b->Columns);
    a.length("ColumnWidth", b->ColumnWidth);
    a.length("ColumnGap", b->ColumnGap);
    a.num("NewColumnAfter", b->NewColumnAfter);
    a.text("Master", b->Master);
  } else if (auto* sr = dynamic_cast<TfrSubReportView*>(o)) {
    a.num("SubPage", sr->SubPage);
  } else if (auto* p = dynamic_cast<TfrPictureView*>(o)) {
    // An empty picture is stored as kind 0 with no Picture attribute; the reader loads the hex
    // only for a kind that is not zero.
    const int kind = p->Picture.isEmpty() ? 0 : p->Picture.kind();
    a.num("Picture.Kind", kind);
    a.num("BlobType", p->BlobType);
    if (kind != 0) a.hex("Picture", p->Picture.streamForm());
  }
  if (o->Typ == gtAddIn) {
    // An add-in class keeps its own part of the record (after the common part) as it stores it.
    QBuffer whole, common;
    whole.open(QIODevice::ReadWrite);
    common.open(QIODevice::ReadWrite);
    const uint8_t mode = o->StreamMode;
    // Both trial records are written with StreamMode 0, the mode the reader uses to rebuild the
    // record, and the object's mode is put back afterwards.
    o->StreamMode = 0;
    o->StoreRecord(whole);
    o->TfrView::StoreRecord(common);
    o->StreamMode = mode;
    // The own part is what the full record holds beyond the common part: a full record of 120
    // bytes after a common part of 80 leaves the last 40.
    a.hex("Own", whole.data().mid(common.data().size()));
  }
}

void writeStoredPage(const TfrPage* p, QString& out) {
  StoredAttrs a(out);
  a.text("Name", p->Name);
  a.num("PageType", p->PageType);
  a.num("PaperSize", p->pgSize);
  a.length("PaperWidth", p->pgWidth);
  a.length("PaperHeight", p->pgHeight);
  a.length("LeftMargin", p->LeftMargin);
  a.length("TopMargin", p->TopMargin);
  a.length("RightMargin", p->RightMargin);
  a.length("BottomMargin", p->BottomMargin);
  a.num("Orientation", p->pgOr);
  a.num("Bin", p->pgBin);
  a.num("PrintToPrevPage", p->PrintToPrevPage ? 1 : 0);
  a.num("UseMargins", p->UseMargins ? 1 : 0);
  a.num("Columns", p->Columns);
  a.length("ColumnGap", p->ColumnGap);
  a.num("BorderStyle", p->BorderStyle);
  a.text("Caption", p->Caption);
  a.num("Color", p->Color);
  a.length("Left", p->Left);
  a.length("Top", p->Top);
  a.length("Width", p->Width);
  a.length("Height", p->Height);
  a.num("Position", p->Position);
  a.lines("Script", p->Script);
}

// Each entry gives two lines, its name and then its value as text, so 3 entries give 6 lines;
// readDictionaryList refuses an odd count.
QStringList dictionaryLines(const TfrVariables& list) {
  QStringList lines;
  for (int i = 0; i < list.EntryCount(); ++i) lines << list.NameAt(i) << list.ValueAt(i).toString();
  return lines;
}

// The template file can hold every text of the report: a trial write of the body and the
// report information (raises EWriteError naming what cannot be held). The XML template holds the
// same designs as the template file, so that each can always be saved as the other.
void checkTemplateCanHold(TfrReport& r) {
  QBuffer scratch;
  scratch.open(QIODevice::ReadWrite);
  // The trial write goes to a scratch buffer under the current stream version, and the caller's
  // version is restored whether it succeeds or throws.
  const int version = StreamVersion();
  StreamVersion() = kCurrentStreamVersion;
  try {
    r.WriteBody(scratch);
    for (const QString* t : {&r.ReportComment, &r.ReportName, &r.ReportAutor, &r.VMajor, &r.VMinor, &r.VRelease, &r.VBuild})
      TemplateTextBytes(*t);
  } catch (...) {
    StreamVersion() = version;
    throw;
  }
  StreamVersion() = version;
}

// ---- reading

// A fault of the XML text or of a value in it: the line it was met on and what is wrong.
class EXmlTemplateError : public EReadError {
 public:
  EXmlTemplateError(int line, const QString& what)
      : EReadError(QStringLiteral("XML 模板第 %1 行有误：%2").arg(line).arg(what)) {}
};

// line is where the element's start tag began; attribute names are unique because the parser
// refuses repeats.
struct XmlElement {
  QString name;
  int line = 0;
  std::map<QString, QString> attrs;
  std::vector<XmlElement> children;
};

// The reader of the XML the writer makes: a declaration, then elements with attributes,
// nested at most three deep (report, page, object), and nothing else but blanks and comments.
// Anything else is refused with the line it stands on; nothing is guessed.
class XmlParser {
 public:
  // The parser keeps a reference to text, which must outlive the parse.
  explicit XmlParser(const QString& text) : s_(text) {}

  XmlElement parse() {
    // A leading byte order mark is skipped. Blanks may come before the declaration, but nothing
    // else may.
    if (s_.startsWith(QChar(0xFEFF))) ++i_;
    skipBlanks();
    if (!s_.mid(i_).startsWith(QLatin1String("<?xml"))) fail(QStringLiteral("文件不是以 XML 声明开头"));
    const int end = s_.indexOf(QLatin1String("?>"), i_);
    if (end < 0) failAtEnd(QStringLiteral("XML 声明没有结束"));
    advanceTo(end + 2);
    skipMisc();
    if (atEnd()) fail(QStringLiteral("文件中没有 TfrReport 元素"));
    // The root is parsed at depth 1, so pages are at depth 2 and objects at depth 3.
    XmlElement root = element(1);
    skipMisc();
    if (!atEnd()) fail(QStringLiteral("TfrReport 元素之后还有内容"));
    return root;
  }

  // True once parse() failed because the text ended before the document did (a cut file).
  bool ranOut() const { return ranOut_; }

 private:
  [[noreturn]] void fail(const QString& what) {
    // A failure met at the end of the text marks the document as cut, which IsWholeXmlTemplate
    // uses to tell a cut file from a malformed one.
    ranOut_ = atEnd();
    throw EXmlTemplateError(line_, what);
  }
  // A failure found by looking for an end mark through the rest of the text.
  [[noreturn]] void failAtEnd(const QString& what) {
    ranOut_ = true;
    throw EXmlTemplateError(line_, what);
  }
  bool atEnd() const { return i_ >= s_.size(); }
  QChar peek() const { return atEnd() ? QChar() : s_[i_]; }
  void advance() {
    // Only line feeds count lines, so a carriage return and line feed pair counts once.
    if (s_[i_] == QLatin1Char('\n')) ++line_;
    ++i_;
  }
  void advanceTo(qsizetype to) {
    while (i_ < to) advance();
  }
  static bool blank(QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void skipBlanks() {
    while (!atEnd() && blank(peek())) advance();
  }
  // Blanks and comments between elements.
  void skipMisc() {
    for (;;) {
      skipBlanks();
      // Comments are skipped whole; a comment that never ends counts as a cut document.
      if (!s_.mid(i_, 4).startsWith(QLatin1String("<!--"))) return;
      const int end = s_.indexOf(QLatin1String("-->"), i_ + 4);
      if (end < 0) failAtEnd(QStringLiteral("注释没有结束"));
      advanceTo(end + 3);
    }
  }
  void expect(QChar c, const QString& what) {
    if (atEnd()) fail(QStringLiteral("文件意外结束（缺少 %1）").arg(what));
    if (peek() != c) fail(QStringLiteral("这里应是 %1，却是“%2”").arg(what, QString(peek())));
    advance();
  }
  QString name() {
    const qsizetype start = i_;
    while (!atEnd()) {
      const QChar c = peek();
      // Names may hold dots, as in Stored.Font.Name and Frame.Typ.
      if (!(c.isLetterOrNumber() || c == '_' || c == '.' || c == '-' || c == ':')) break;
      advance();
    }
    if (i_ == start) {
      if (atEnd()) fail(QStringLiteral("文件意外结束"));
      fail(QStringLiteral("这里应是名称，却是“%1”").arg(peek()));
    }
    return s_.mid(start, i_ - start);
  }
  QString value() {
    if (atEnd()) fail(QStringLiteral("文件意外结束（缺少属性值）"));
    const QChar quote = peek();
    // Either quote opens a value, and only the same quote ends it; literal tabs and line breaks
    // inside are kept as they are.
    if (quote != '"' && quote != '\'') fail(QStringLiteral("属性值没有加引号"));
    advance();
    QString out;
    for (;;) {
      if (atEnd()) fail(QStringLiteral("属性值没有结束"));
      const QChar c = peek();
      if (c == quote) {
        advance();
        return out;
      }
      if (c == '<') fail(QStringLiteral("属性值中有未转义的“<”"));
      if (c == '&') {
        out += reference();
        continue;
      }
      out += c;
      advance();
    }
  }
  QString reference() {
    // The reference must end with a semicolon within 12 characters of the ampersand; when no
    // semicolon follows anywhere, the text counts as having run out.
    const int end = s_.indexOf(QLatin1Char(';'), i_);
    if (end < 0) failAtEnd(QStringLiteral("“&”之后不是字符引用"));
    if (end - i_ > 12) fail(QStringLiteral("“&”之后不是字符引用"));
    const QString ref = s_.mid(i_ + 1, end - i_ - 1);
    QString out;
    if (ref.startsWith(QLatin1Char('#'))) {
      bool ok = false;
      // Decimal and #x hexadecimal forms are read, so &#38; gives an ampersand; zero, values above
      // 0x10FFFF and surrogate codes are refused.
      const uint code = ref.startsWith(QLatin1String("#x")) ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
      if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        fail(QStringLiteral("无效的字符引用“&%1;”").arg(ref));
      const char32_t c = code;
      out = QString::fromUcs4(&c, 1);
    } else {
      // Only the five entities XML predefines are known; any other name is an error.
      static const std::map<QString, QString> named = {
          {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
      const auto it = named.find(ref);
      if (it == named.end()) fail(QStringLiteral("未知的实体“&%1;”").arg(ref));
      out = it->second;
    }
    advanceTo(end + 1);
    return out;
  }
  XmlElement element(int depth) {
    if (depth > 3) fail(QStringLiteral("元素嵌套超过三层"));
    XmlElement e;
    e.line = line_;
    expect(QLatin1Char('<'), QStringLiteral("“<”"));
    e.name = name();
    for (;;) {
      // Whether a blank followed the name or the last value is noted before the blanks are
      // skipped, because each attribute must be set off from what comes before it.
      const bool spaced = !atEnd() && blank(peek());
      skipBlanks();
      if (atEnd()) fail(QStringLiteral("元素 %1 的开始标记没有结束").arg(e.name));
      if (peek() == '/') {
        advance();
        // An empty-element tag ends here with no children.
        expect(QLatin1Char('>'), QStringLiteral("“>”"));
        return e;
      }
      if (peek() == '>') {
        advance();
        break;
      }
      if (!spaced) fail(QStringLiteral("属性之间缺少空白"));
      const QString attr = name();
      skipBlanks();
      expect(QLatin1Char('='), QStringLiteral("“=”"));
      skipBlanks();
      // A repeated attribute name is refused, so neither value is silently dropped.
      if (!e.attrs.emplace(attr, value()).second) fail(QStringLiteral("属性 %1 重复").arg(attr));
    }
    for (;;) {
      skipMisc();
      if (atEnd()) fail(QStringLiteral("元素 %1 没有结束标记").arg(e.name));
      // Text between child elements is refused; only elements, blanks and comments may appear.
      if (peek() != '<') fail(QStringLiteral("元素 %1 中有多余的文字").arg(e.name));
      if (s_.mid(i_, 2) == QLatin1String("</")) {
        advanceTo(i_ + 2);
        const QString closing = name();
        skipBlanks();
        expect(QLatin1Char('>'), QStringLiteral("“>”"));
        if (closing != e.name) fail(QStringLiteral("结束标记 %1 与元素 %2 不配对").arg(closing, e.name));
        return e;
      }
      e.children.push_back(element(depth + 1));
    }
  }

  const QString& s_;
  qsizetype i_ = 0;
  int line_ = 1;
  bool ranOut_ = false;
};

// The stored values of one element, read with their checks.
class StoredReader {
 public:
  // Each failure throws EXmlTemplateError at the element's line, for a value that is missing,
  // malformed or out of range.
  explicit StoredReader(const XmlElement& e) : e_(e) {}
  bool has(const char* name) const { return e_.attrs.count(kStored + QLatin1String(name)) != 0; }
  QString text(const char* name) const {
    const auto it = e_.attrs.find(kStored + QLatin1String(name));
    // The plain attribute wins when both forms are present.
    if (it != e_.attrs.end()) return held(name, it->second);
    const auto hex = e_.attrs.find(kStored + QLatin1String(name) + QStringLiteral(".Hex"));
    if (hex == e_.attrs.end()) fail(QStringLiteral("元素 %1 缺少属性 %2%3").arg(e_.name, kStored, QLatin1String(name)));
    const QString& t = hex->second;
    // The hex form must be an even count of hex digits and decode as valid UTF-8; the decode runs
    // first, and either fault then gives the same error.
    bool digits = t.size() % 2 == 0;
    for (QChar c : t) digits = digits && isxdigit(c.toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString value = utf8.decode(QByteArray::fromHex(t.toLatin1()));
    if (!digits || utf8.hasError())
      fail(QStringLiteral("属性 %1%2.Hex 的十六进制数据无效").arg(kStored, QLatin1String(name)));
    return held(name, value);
  }
  // A text the template file cannot hold is refused where it stands.
  QString held(const char* name, const QString& value) const {
    // When the whole text fails, the first character that fails on its own is named by its code. A
    // text whose characters each pass alone gets the general message.
    if (!IsGbkText(value)) {
      for (QChar c : value)
        if (!IsGbkText(QString(c)))
          fail(QStringLiteral("属性 %1%2 中的字符 U+%3 无法存入模板")
                   .arg(kStored, QLatin1String(name), QString::number(c.unicode(), 16).toUpper()));
      fail(QStringLiteral("属性 %1%2 中有无法存入模板的字符").arg(kStored, QLatin1String(name)));
    }
    return value;
  }
  long long num(const char* name, long long lo, long long hi) const {
    const QString t = text(name);
    bool ok = false;
    // The text must be a whole decimal number from lo to hi; the message shows at most its first
    // 40 characters.
    const long long v = t.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
      fail(QStringLiteral("属性 %1%2 的值“%3”无效").arg(kStored, QLatin1String(name), t.left(40)));
    return v;
  }
  int i32(const char* name) const { return int(num(name, INT32_MIN, INT32_MAX)); }
  // Lengths are held within plus or minus kMaxLength, the bound the writer's length keeps.
  int length(const char* name) const { return int(num(name, -kMaxLength, kMaxLength)); }
  uint32_t u32(const char* name) const { return uint32_t(num(name, 0, UINT32_MAX)); }
  uint16_t u16(const char* name) const { return uint16_t(num(name, 0, 0xFFFF)); }
  uint8_t u8(const char* name) const { return uint8_t(num(name, 0, 0xFF)); }
  // Flags accept exactly 0 or 1.
  bool flag(const char* name) const { return num(name, 0, 1) != 0; }
  double real(const char* name) const {
    const QString t = text(name);
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Infinity and NaN are refused.
    if (!ok || !std::isfinite(v)) fail(QStringLiteral("属性 %1%2 的值“%3”无效").arg(kStored, QLatin1String(name), t.left(40)));
    return v;
  }
  QStringList lines(const char* name) const {
    const QString t = text(name);
    QStringList out;
    // An empty text is an empty list; any other text must end with a line feed, as packLines ends
    // every line.
    if (t.isEmpty()) return out;
    if (!t.endsWith(QLatin1Char('\n'))) fail(QStringLiteral("属性 %1%2 的行没有结束").arg(kStored, QLatin1String(name)));
    QString line;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const QChar c = t[i];
      if (c == '\n') {
        out << line;
        line.clear();
      } else if (c == '\\') {
        // Only \\, \r and \n are valid escapes. A backslash at the end of a line also fails, since
        // the character after it is then the line feed.
        const QChar n = i + 1 < t.size() ? t[i + 1] : QChar();
        if (n == '\\') line += QLatin1Char('\\');
        else if (n == 'r') line += QLatin1Char('\r');
        else if (n == 'n') line += QLatin1Char('\n');
        else fail(QStringLiteral("属性 %1%2 中有无效的“\\”").arg(kStored, QLatin1String(name)));
        ++i;
      } else {
        line += c;
      }
    }
    return out;
  }
  // Unlike the .Hex form inside text, this hex decodes to raw bytes with no UTF-8 check.
  QByteArray hex(const char* name) const {
    const QString t = text(name);
    if (t.size() % 2 != 0) fail(QStringLiteral("属性 %1%2 的十六进制数据不完整").arg(kStored, QLatin1String(name)));
    for (QChar c : t)
      if (!isxdigit(c.toLatin1())) fail(QStringLiteral("属性 %1%2 的十六进制数据无效").arg(kStored, QLatin1String(name)));
    return QByteArray::fromHex(t.toLatin1());
  }
  [[noreturn]] void fail(const QString& what) const { throw EXmlTemplateError(e_.line, what); }

 private:
  const XmlElement& e_;
};

// Each value written by writeStoredPage is read back within the range its field holds; PageType
// accepts only 0 or 1.
void readStoredPage(const StoredReader& a, TfrPage* p) {
  p->Name = a.text("Name");
  p->PageType = a.num("PageType", 0, 1);
  p->pgSize = a.i32("PaperSize");
  p->pgWidth = a.length("PaperWidth");
  p->pgHeight = a.length("PaperHeight");
  p->LeftMargin = a.length("LeftMargin");
  p->TopMargin = a.length("TopMargin");
  p->RightMargin = a.length("RightMargin");
  p->BottomMargin = a.length("BottomMargin");
  p->pgOr = a.u8("Orientation");
  p->pgBin = a.i32("Bin");
  p->PrintToPrevPage = a.flag("PrintToPrevPage");
  p->UseMargins = a.flag("UseMargins");
  p->Columns = a.i32("Columns");
  p->ColumnGap = a.length("ColumnGap");
  p->BorderStyle = a.u8("BorderStyle");
  p->Caption = a.text("Caption");
  p->Color = a.i32("Color");
  p->Left = a.length("Left");
  p->Top = a.length("Top");
  p->Width = a.length("Width");
  p->Height = a.length("Height");
  p->Position = a.u8("Position");
  p->Script = a.lines("Script");
}

// Typ is not read here, because ReadXmlTemplate used it to create the object. The class-specific
// fields follow the object's actual class, in the writer's order.
void readStoredView(const StoredReader& a, TfrView* o) {
  o->VersionMinor = a.u8("VersionMinor");
  o->Left = a.length("Left");
  o->Top = a.length("Top");
  o->Width = a.length("Width");
  o->Height = a.length("Height");
  o->Flags = a.u16("Flags");
  o->FrameTyp = a.u16("FrameTyp");
  // Only a width the template file holds as it is: saved in either format, the template is the same.
  o->FrameWidth = a.real("FrameWidth");
  if (!FrameWidthHeldByRecord(o->FrameWidth)) a.fail(FrameWidthRangeText(QString::number(o->FrameWidth, 'f', QLocale::FloatingPointShortest)));
  o->FrameColor = a.i32("FrameColor");
  o->FrameStyle = a.u16("FrameStyle");
  o->FillColor = a.i32("FillColor");
  o->Format = a.u32("Format");
  o->FormatStr = a.text("FormatStr");
  o->Memo = a.lines("Memo");
  o->Script = a.lines("Script");
  o->Visible = a.flag("Visible");
  o->Restrictions = a.u16("Restrictions");
  o->Tag = a.text("Tag");
  o->GapX = a.length("GapX");
  o->GapY = a.length("GapY");
  o->BandAlign = a.u8("BandAlign");
  // The record the binary template would hold for it is of the current layout.
  o->VersionMajor = 2;
  if (auto* m = dynamic_cast<TfrMemoView*>(o)) {
    m->Font.setName(a.text("Font.Name"));
    // Font sizes outside kMinFontSize to kMaxFontSize are refused.
    m->Font.setSize(int(a.num("Font.Size", kMinFontSize, kMaxFontSize)));
    m->Font.setStyle(FontStyleFromStored(uint8_t(a.u16("Font.Style"))));
    m->Font.setColor(a.i32("Font.Color"));
    m->Font.setCharset(a.u8("Font.Charset"));
    m->Alignment = a.i32("Alignment");
    m->HighlightStyle = a.u16("Highlight.Style");
    m->HighlightColor = a.i32("Highlight.Color");
    m->HighlightFill = a.i32("Highlight.Fill");
    m->HighlightCondition = a.text("Highlight.Condition");
    m->LineSpacing = a.length("LineSpacing");
    m->CharSpacing = a.length("CharSpacing");
  } else if (auto* b = dynamic_cast<TfrBandView*>(o)) {
    b->ChildBand = a.text("ChildBand");
    b->Columns = a.i32("Columns");
    b->ColumnWidth = a.length("ColumnWidth");
    b->ColumnGap = a.length("ColumnGap");
    b->NewColumnAfter = a.i32("NewColumnAfter");
    b->Master = a.text("Master");
  } else if (auto* sr = dynamic_cast<TfrSubReportView*>(o)) {
    sr->SubPage = a.i32("SubPage");
  } else if (auto* p = dynamic_cast<TfrPictureView*>(o)) {
    // Picture kinds 0 to 4 are accepted; 0 leaves the picture cleared and reads no Picture
    // attribute.
    const int kind = int(a.num("Picture.Kind", 0, 4));
    p->BlobType = a.u8("BlobType");
    p->Picture.clear();
    if (kind != 0) p->Picture.load(TfrPicture::Kind(kind), a.hex("Picture"));
  }
  if (o->Typ == gtAddIn) {
    // The common part as the fields now hold it, followed by the class's own part, read by the
    // class itself.
    QBuffer record;
    record.open(QIODevice::ReadWrite);
    // The common part is written from the fields just read, in StreamMode 0 as in the writer.
    // LoadRecord then reads it again, followed by the class's own bytes.
    o->StreamMode = 0;
    o->TfrView::StoreRecord(record);
    record.write(a.hex("Own"));
    record.seek(0);
    const int version = StreamVersion();
    StreamVersion() = kCurrentStreamVersion;
    try {
      o->LoadRecord(record);
    } catch (...) {
      StreamVersion() = version;
      throw;
    }
    StreamVersion() = version;
    // LoadRecord must use up the record exactly; leftover bytes mean the own part does not fit the
    // class.
    if (record.pos() != record.size()) a.fail(QStringLiteral("对象 %1 的数据与类 %2 不符").arg(o->Name, o->ClassName()));
  }
}

void readDictionaryList(const StoredReader& a, const char* name, TfrVariables& list) {
  const QStringList lines = a.lines(name);
  if (lines.size() % 2 != 0) a.fail(QStringLiteral("属性 %1%2 的条目不完整").arg(kStored, QLatin1String(name)));
  for (int i = 0; i < lines.size(); i += 2) list.PutValue(lines[i], lines[i + 1]);
}

}  // namespace

// ---- writing
void TfrReport::WriteXmlTemplate(QIODevice& s) {
  // CurrentReport is set first because the picture WriteXmlAttrs finds data sources through it.
  CurrentReport() = this;
  // The check runs before any text is built, so a report the template file cannot hold writes
  // nothing to s.
  checkTemplateCanHold(*this);
  QString out;
  // Report and page attributes are escaped by this helper; the object helpers escape their own
  // texts.
  auto attr = [&out](const QString& name, const QString& value) {
    out += QLatin1Char(' ') + name + QStringLiteral("=\"") + XmlEscape(value) + QLatin1Char('"');
  };
  out += QStringLiteral("<?xml version=\"1.0\"?>\r\n");
  // Script owners are listed page by page, first the page as PageN and then each of its objects,
  // for the merged script text.
  QList<XmlScriptOwner> owners;
  for (size_t i = 0; i < Pages.size(); ++i) {
    owners.append({QStringLiteral("Page") + QString::number(i + 1), Pages[i]->Script});
    for (const auto& o : Pages[i]->Objects) owners.append({o->Name, o->Script});
  }
  out += QStringLiteral("<TfrReport");
  attr(QStringLiteral("ScriptLanguage"), QStringLiteral("Pascal"));
  attr(QStringLiteral("ScriptText.text"), XmlScriptText(owners));
  attr(QStringLiteral("Propdata"), StreamToHex(XmlPropDataBlock(Dictionary.Variables)));
  attr(QStringLiteral("ReportOptions.Name"), ReportName);
  attr(QStringLiteral("ReportOptions.Author"), ReportAutor);
  attr(QStringLiteral("ReportOptions.Description.text"), ReportComment);
  attr(QStringLiteral("ReportOptions.CreateDate"), DateTimeToStr(ReportDate));
  attr(QStringLiteral("ReportOptions.LastChange"), DateTimeToStr(ReportLastChange));
  attr(QStringLiteral("ReportOptions.VersionMajor"), VMajor);
  attr(QStringLiteral("ReportOptions.VersionMinor"), VMinor);
  attr(QStringLiteral("ReportOptions.VersionRelease"), VRelease);
  attr(QStringLiteral("ReportOptions.VersionBuild"), VBuild);
  attr(QStringLiteral("ReportOptions.Password"), XmlPassword(QString::fromLatin1(Password)));
  {
    StoredAttrs a(out);
    a.num("PrintToDefault", PrintToDefault ? 1 : 0);
    a.num("DoublePassReport", DoublePassReport ? 1 : 0);
    const bool virtualPrinter =
        PrinterName.isEmpty() || PrinterName == kVirtualPrinter || PrinterName == LocaleText(55007);
    a.text("PrinterName", virtualPrinter ? kVirtualPrinter : PrinterName);
    a.text("Comment", ReportComment);
    a.text("Name", ReportName);
    a.text("Author", ReportAutor);
    a.text("VersionMajor", VMajor);
    a.text("VersionMinor", VMinor);
    a.text("VersionRelease", VRelease);
    a.text("VersionBuild", VBuild);
    // The password's raw bytes are stored as hex, beside the visible attribute XmlPassword makes.
    a.hex("Password", Password);
    a.num("Protected", Protected ? 1 : 0);
    a.num("GeneratorVersion", GeneratorVersion);
    a.real("CreateDate", ReportDate);
    a.real("LastChange", ReportLastChange);
    a.lines("Variables", dictionaryLines(Dictionary.Variables));
    a.lines("FieldTitles", dictionaryLines(Dictionary.FieldTitles));
    a.lines("SourceTitles", dictionaryLines(Dictionary.SourceTitles));
  }
  out += QStringLiteral(">\r\n");
  for (size_t i = 0; i < Pages.size(); ++i) {
    TfrPage* p = Pages[i].get();
    const QString name = QStringLiteral("Page") + QString::number(i + 1);
    const bool dialog = p->PageType == ptDialog;
    const QString element = dialog ? QStringLiteral("TfrDialogPage") : QStringLiteral("TfrReportPage");
    out += QLatin1Char('<') + element;
    attr(QStringLiteral("Name"), name);
    if (dialog) {
      // Dialog pages write their geometry as the stored numbers; report pages below write paper
      // size and margins in millimetres.
      for (const auto& [n, v] : {std::pair{"Height", p->Height}, std::pair{"Left", p->Left}, std::pair{"Top", p->Top},
                                 std::pair{"Width", p->Width}, std::pair{"BorderStyle", int(p->BorderStyle)}})
        attr(QString::fromLatin1(n), QString::number(v));
      attr(QStringLiteral("Caption"), p->Caption);
      attr(QStringLiteral("Color"), QString::number(p->Color));
      attr(QStringLiteral("Position"), QString::number(p->Position));
      if (!p->Script.isEmpty()) attr(QStringLiteral("OnActivate"), name + QStringLiteral("OnBeforePrint"));
    } else {
      const int w = p->PageWidthPixels(), h = p->PageHeightPixels();
      attr(QStringLiteral("Orientation"), p->pgOr == 1 ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait"));
      attr(QStringLiteral("PaperWidth"), QString::number(XmlMillimetres(w)));
      attr(QStringLiteral("PaperHeight"), QString::number(XmlMillimetres(h)));
      attr(QStringLiteral("PaperSize"), QString::number(p->pgSize));
      attr(QStringLiteral("LeftMargin"), QString::number(XmlMillimetres(p->LeftMargin)));
      attr(QStringLiteral("RightMargin"), QString::number(XmlMillimetres(p->RightMargin)));
      attr(QStringLiteral("TopMargin"), QString::number(XmlMillimetres(p->TopMargin)));
      attr(QStringLiteral("BottomMargin"), QString::number(XmlMillimetres(p->BottomMargin)));
      attr(QStringLiteral("Columns"), QString::number(p->Columns));
      // ColumnWidth is the printable width shared among the columns, and 0 for a single column: a
      // width of 2000 with margins of 100 and 100 over 3 columns gives 600 before conversion.
      attr(QStringLiteral("ColumnWidth"),
           QString::number(XmlMillimetres(p->Columns > 1 ? double(w - p->LeftMargin - p->RightMargin) / p->Columns : 0)));
      if (p->PrintToPrevPage) attr(QStringLiteral("PrintOnPreviousPage"), QStringLiteral("True"));
      if (!p->Script.isEmpty()) attr(QStringLiteral("OnBeforePrint"), name + QStringLiteral("OnBeforePrint"));
    }
    writeStoredPage(p, out);
    if (p->Objects.empty()) {
      out += QStringLiteral("/>\r\n");
      continue;
    }
    out += QStringLiteral(">\r\n");
    for (const auto& o : p->Objects) {
      const int left = o->Left;
      // Left is made relative to the left margin only for the visible attributes, then restored
      // before writeStoredView, so Stored.Left keeps the absolute position.
      if (!dialog) o->Left -= p->LeftMargin;
      QString objectElement;
      o->WriteXmlAttrs(objectElement);
      o->Left = left;
      // The band kinds other programs have no element for are kept under the engine's own
      // class name, so that the template loses no band.
      if (objectElement.isEmpty())
        objectElement = QLatin1Char('<') + o->ClassName() + QStringLiteral(" Name=\"") + XmlEscape(o->Name) + QLatin1Char('"');
      // The stored attributes follow the visible ones in the same start tag, and every object
      // element is self-closing.
      writeStoredView(o.get(), objectElement);
      out += objectElement + QStringLiteral("/>\r\n");
    }
    out += QStringLiteral("</") + element + QStringLiteral(">\r\n");
  }
  out += QStringLiteral("</TfrReport>\r\n");
  const QByteArray bytes = out.toUtf8();
  // The whole document is written in one call; a short write raises EWriteError.
  if (s.write(bytes) != bytes.size()) throw EWriteError(QStringLiteral("无法写入XML模板"));
}

bool TfrReport::ExportXmlTemplate(const QString& path) {
  QFileInfo info(path);
  // The target is always beside path, with only the last suffix replaced by .fr3: /a/report.frf
  // gives /a/report.fr3.
  const QString target = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".fr3");
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  // XmlExport is true only during the SaveTemplate call, and is cleared when that call throws as
  // well.
  XmlExport = true;
  try {
    SaveTemplate(buf);
  } catch (...) {
    XmlExport = false;
    throw;
  }
  XmlExport = false;
  // The file is noted only once it has been written whole.
  if (!WriteTemplateFileWhole(target, buf.data())) return false;
  NoteKnownFile(target);
  return true;
}

// ---- reading
bool IsXmlTemplate(const QByteArray& head) {
  // Only the first byte after an optional UTF-8 byte order mark is tested; an empty head is not
  // XML.
  const int i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  return i < head.size() && head[i] == '<';
}

bool IsTemplateFileHead(const QByteArray& head) {
  if (IsXmlTemplate(head)) {
    const int i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // An XML head passes only if it starts with the declaration and holds the root's start tag
    // somewhere in the bytes given.
    return head.mid(i).startsWith("<?xml") && head.contains("<TfrReport");
  }
  // Version, two 16-bit settings of 0 or 1, the printer's name counted in 16 bits and ended by
  // a zero byte, then the first page's mark 255.
  if (head.size() < 7) return false;
  const auto byte = [&head](int i) { return uchar(head[i]); };
  // The version byte must be from 21 to the current version. Each 16-bit setting is little-endian,
  // with a high byte of 0 and a low byte of 0 or 1.
  if (byte(0) < 21 || byte(0) > kCurrentStreamVersion) return false;
  for (int at : {1, 3})
    if (byte(at + 1) != 0 || byte(at) > 1) return false;
  // With a name length of 3, the zero byte is at 10 and the page mark at 11; a head too short to
  // reach them passes those tests.
  const int nameLength = byte(5) | (byte(6) << 8);
  if (7 + nameLength < head.size() && byte(7 + nameLength) != 0) return false;
  if (8 + nameLength < head.size() && byte(8 + nameLength) != 255) return false;
  return true;
}

bool IsWholeXmlTemplate(const QByteArray& bytes) {
  // Decoded leniently: a cut through a character leaves the document open anyway.
  const QString text = QString::fromUtf8(bytes);
  XmlParser parser(text);
  try {
    parser.parse();
  } catch (const Exception&) {
    // Only a document that ends before its close is cut.
    return !parser.ranOut();
  }
  return true;
}

bool WriteTemplateFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
  if (!WriteFileWhole(path, bytes, error)) return false;
  // After a whole write, RemoveOlderSaveLeftovers gets the path together with the two template
  // tests.
  RemoveOlderSaveLeftovers(path, IsTemplateFileHead, IsWholeTemplateFile);
  return true;
}

void TfrReport::ReadXmlTemplate(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  // Reading is strict: any invalid UTF-8 refuses the file, unlike the lenient decode in
  // IsWholeXmlTemplate.
  if (utf8.hasError()) throw EXmlTemplateError(1, QStringLiteral("文件不是 UTF-8 文本"));
  const XmlElement root = XmlParser(text).parse();
  if (root.name != QLatin1String("TfrReport"))
    throw EXmlTemplateError(root.line, QStringLiteral("根元素是 %1，应是 TfrReport").arg(root.name));
  const StoredReader report(root);
  // Stored.PrintToDefault marks a template this engine wrote. Without it the read stops before
  // ClearTemplate, so the current template stays.
  if (!report.has("PrintToDefault"))
    report.fail(QStringLiteral("缺少本系统保存的模板数据（Stored. 属性），无法读入"));

  // From here on the current template is replaced; the error flag and text are reset so that only
  // this read's missing classes are reported.
  ClearTemplate();
  ErrorFlag() = false;
  ErrorText().clear();
  PrintToDefault = report.flag("PrintToDefault");
  DoublePassReport = report.flag("DoublePassReport");
  const QString printer = report.text("PrinterName");
  // The virtual-printer mark comes back as LocaleText(55007), a name the writer also stores as the
  // mark.
  PrinterName = printer == kVirtualPrinter ? LocaleText(55007) : printer;
  ReportComment = report.text("Comment");
  ReportName = report.text("Name");
  ReportAutor = report.text("Author");
  VMajor = report.text("VersionMajor");
  VMinor = report.text("VersionMinor");
  VRelease = report.text("VersionRelease");
  VBuild = report.text("VersionBuild");
  Password = report.hex("Password");
  Protected = report.flag("Protected");
  GeneratorVersion = report.u8("GeneratorVersion");
  ReportDate = report.real("CreateDate");
  ReportLastChange = report.real("LastChange");
  readDictionaryList(report, "Variables", Dictionary.Variables);
  readDictionaryList(report, "FieldTitles", Dictionary.FieldTitles);
  readDictionaryList(report, "SourceTitles", Dictionary.SourceTitles);

  // More than 256 pages are refused.
  if (root.children.size() > 256) report.fail(QStringLiteral("页数 %1 过多").arg(root.children.size()));
  for (const XmlElement& pageElement : root.children) {
    if (pageElement.name != QLatin1String("TfrReportPage") && pageElement.name != QLatin1String("TfrDialogPage"))
      throw EXmlTemplateError(pageElement.line, QStringLiteral("元素 %1 不是页").arg(pageElement.name));
    TfrPage* page = AppendPage();
    readStoredPage(StoredReader(pageElement), page);
    // CurrentPage points at this page while its objects are created and added.
    CurrentPage() = page;
    for (const XmlElement& objectElement : pageElement.children) {
      if (!objectElement.children.empty())
        throw EXmlTemplateError(objectElement.children.front().line, QStringLiteral("对象元素中不能再有元素"));
      const StoredReader a(objectElement);
      // Types above gtLine are refused unless they are gtAddIn, whose class name comes from
      // Stored.Class.
      const int type = int(a.num("Typ", 0, 255));
      if (type > gtLine && type != gtAddIn) a.fail(QStringLiteral("对象类型 %1 无效").arg(type));
      const auto nameIt = objectElement.attrs.find(QStringLiteral("Name"));
      // The object's name comes from the visible Name attribute, the only visible attribute read
      // back.
      if (nameIt == objectElement.attrs.end()) a.fail(QStringLiteral("对象没有名称"));
      TfrView* view = nullptr;
      try {
        view = CreateViewByType(type, type == gtAddIn ? a.text("Class") : QString());
      } catch (const EClassNotFound&) {
        continue;   // collected in ErrorText, reported when the template is read
      }
      if (!view) a.fail(QStringLiteral("对象类型 %1 无效").arg(type));
      page->Add(view);
      // Name is set before the stored values and written again through PropWrite after them.
      view->Name = nameIt->second;
      readStoredView(a, view);
      view->PropWrite("Name", view->Name);
    }
  }
  // Missing classes are raised together after every page is read, so the message lists all of
  // them.
  if (ErrorFlag()) throw EClassNotFound(ErrorText());
  try {
    // The finished template is checked as the writer checks it, so a template read here can be
    // saved again; any fault is raised as a template error at the root's line.
    checkTemplateCanHold(*this);
  } catch (const Exception& e) {
    throw EXmlTemplateError(root.line, QStringLiteral("模板无法容纳其中的内容：") + e.message());
  }
  // AfterTemplateLoad runs only after every object has been read and every check has passed.
  for (const auto& p : Pages)
    for (const auto& o : p->Objects) o->AfterTemplateLoad();
}
