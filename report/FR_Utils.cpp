/*
 * Small helpers shared by the report engine and designer. They convert stored font styles, parse
 * numbers and split texts, and count characters so that a surrogate pair is one character. They
 * also look up widgets and write pieces of the XML template: escaped text, a binary property
 * block, the password form, millimetres and script text. Each function stands alone. The only
 * shared state is the constant tables inside FillReportConstants.
 */
#include "report/FR_Utils.h"

#include "platform/gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "platform/exception.h"
#include "platform/ui.h"
#include "report/FR_Pars.h"
#include "report/FR_ValueRules.h"

// Stored bits map as 1 to italic, 2 to bold, 4 to underline and 8 to strike-out. For example,
// stored 3 gives italic plus bold, and bits above 8 are ignored.
TFontStyles FontStyleFromStored(uint8_t stored) {
  TFontStyles s = 0;
  if (stored & 1) s |= fsItalic;
  if (stored & 2) s |= fsBold;
  if (stored & 4) s |= fsUnderline;
  if (stored & 8) s |= fsStrikeOut;
  return s;
}

// The exact inverse of FontStyleFromStored, so a stored byte of 0 to 15 round-trips unchanged.
uint8_t FontStyleToStored(TFontStyles styles) {
  uint8_t b = 0;
  if (styles & fsItalic) b |= 1;
  if (styles & fsBold) b |= 2;
  if (styles & fsUnderline) b |= 4;
  if (styles & fsStrikeOut) b |= 8;
  return b;
}

// Only commas are replaced before the C-locale parse, so "1,5" gives 1.5. Text that does not
// parse, or parses to infinity or NaN, throws EConvertError.
double TextToFloat(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  t = t.trimmed();
  bool ok = false;
  double d = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(d)) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
  return d;
}

// A text of exactly two quote characters is returned unchanged, because the size must exceed 2.
QString Unquote(const QString& text) {
  if (text.size() > 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}

void SplitSemicolonList(const QString& text, QStringList& list) {
  list.clear();
  // Empty parts are kept, so "a;;b" gives three parts and an empty text gives one empty part.
  list = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

QString RepeatChar(QChar c, int count) { return count > 0 ? QString(count, c) : QString(); }

QString WindowsVersionName() { return QStringLiteral("NT"); }

// ---- character-counted text functions

namespace {
// UTF-16 index of the 1-based character `charPos` (the text's size when beyond it).
int unitIndex(const QString& s, int charPos) {
  // Steps one character at a time, taking two units for a high surrogate followed by a low one. In
  // "a" plus a pair plus "b", character 3 is at unit 3.
  int idx = 0, ch = 1;
  while (idx < s.size() && ch < charPos) {
    idx += (s[idx].isHighSurrogate() && idx + 1 < s.size() && s[idx + 1].isLowSurrogate()) ? 2 : 1;
    ++ch;
  }
  return idx;
}
}  // namespace

// A lone surrogate, one without its partner, counts as one character.
int CharLength(const QString& s) {
  int n = 0;
  for (int i = 0; i < s.size(); ++i, ++n)
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
  return n;
}

QString CharCopy(const QString& s, int from, int count) {
  if (count <= 0) return QString();
  if (from < 1) from = 1;
  // Walks count characters from the start unit, two units per pair. For "a" plus a pair plus "b",
  // from 2 with count 1 returns both units of the pair.
  int a = unitIndex(s, from);
  if (a >= s.size()) return QString();
  int b = a;
  for (int k = 0; k < count && b < s.size(); ++k)
    b += (s[b].isHighSurrogate() && b + 1 < s.size() && s[b + 1].isLowSurrogate()) ? 2 : 1;
  return s.mid(a, b - a);
}

int CharPos(const QString& sub, const QString& s) {
  if (sub.isEmpty()) return 0;
  int from = 0;
  while (true) {
    int at = s.indexOf(sub, from);
    if (at < 0) return 0;
    // A match must begin on a character boundary (not on the second half of a pair).
    if (at > 0 && s[at].isLowSurrogate() && s[at - 1].isHighSurrogate()) {
      // Resumes one unit later, so a match starting inside a pair is skipped and a later match can
      // still be found.
      from = at + 1;
      continue;
    }
    // Counts the characters before the match, so a match at unit 3 after "a" and one pair gives
    // position 3.
    return CharLength(s.left(at)) + 1;
  }
}

// ---- controls

void EnableControlGroup(const QList<QWidget*>& controls, bool enabled) {
  for (QWidget* w : controls) {
    // Null entries in the list are skipped.
    if (!w) continue;
    w->setEnabled(enabled);
    QPalette pal = w->palette();
    // Labels change their text colour. Other widgets change the Base background, using the Active
    // Button colour when disabled.
    if (qobject_cast<QLabel*>(w)) {
      QColor c = enabled ? pal.color(QPalette::Active, QPalette::WindowText)
                         : pal.color(QPalette::Disabled, QPalette::WindowText);
      pal.setColor(QPalette::WindowText, c);
    } else {
      QColor c = enabled ? pal.color(QPalette::Active, QPalette::Base) : pal.color(QPalette::Active, QPalette::Button);
      pal.setColor(QPalette::Base, c);
    }
    w->setPalette(pal);
  }
}

QWidget* ControlAtPoint(QWidget* parent, const QPoint& point) {
  if (!parent) return nullptr;
  const QObjectList& kids = parent->children();
  // Children are searched from last to first, so the widget added or raised last wins when
  // siblings overlap. Hidden widgets and top-level windows are passed over.
  for (int i = kids.size() - 1; i >= 0; --i) {
    auto* w = qobject_cast<QWidget*>(kids[i]);
    if (!w || !w->isVisible() || w->isWindow()) continue;
    if (!w->geometry().contains(point)) continue;
    // The point is shifted into the child's coordinates before the search continues inside it.
    // When nothing deeper matches, the child itself is the result.
    QWidget* inner = ControlAtPoint(w, point - w->pos());
    return inner ? inner : w;
  }
  return nullptr;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  int start = 0;
  const int n = int(text.size());
  // A CR directly followed by LF ends only one line. "a\r\nb\n" gives "a", "b" and a final empty
  // line, and an empty text gives one empty line.
  for (int i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  lines.append(text.mid(start));
  return lines;
}

// ---- XML helpers

QString XmlEscape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      // Each of these seven characters is written as its decimal code, so "<" becomes "&#60;" and
      // a line feed becomes "&#10;". All other characters are copied unchanged.
      case 13: case 10: case '"': case '<': case '>': case '&': case '\'':
        out += QStringLiteral("&#") + QString::number(c.unicode()) + QLatin1Char(';');
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString StreamToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

namespace {
// One length byte followed by the text. Texts longer than 255 bytes are cut to 255.
void writeShortString(QByteArray& b, const QByteArray& s) {
  b.append(char(std::min<int>(s.size(), 255)));
  b.append(s.left(255));
}

// Texts of up to 255 bytes get tag 6 and one length byte. Longer ones get tag 12 and a four-byte
// little-endian length; 300 bytes gives 12, 0x2C, 0x01, 0, 0.
void writeStringValue(QByteArray& b, const QByteArray& s) {
  if (s.size() <= 255) {
    b.append(char(6));
    b.append(char(s.size()));
  } else {
    b.append(char(12));
    uint32_t n = uint32_t(s.size());
    for (int i = 0; i < 4; ++i) b.append(char((n >> (8 * i)) & 0xFF));
  }
  b.append(s);
}
}  // namespace

// The block holds "Datasets" with byte 14 and a closing 0, then "Variables" with byte 14. Each
// entry follows, and a final 0 closes the list.
QByteArray XmlPropDataBlock(const TfrVariables& variables) {
  QByteArray b;
  writeShortString(b, "Datasets");
  b.append(char(14));
  b.append(char(0));
  writeShortString(b, "Variables");
  b.append(char(14));
  for (int i = 0; i < variables.EntryCount(); ++i) {
    // Each dictionary entry is a byte 1, then its Name and Value pairs as GBK strings, then a
    // closing 0. Values go through frv::ValueText, so Null and Empty are written as empty strings.
    b.append(char(1));
    writeShortString(b, "Name");
    writeStringValue(b, EncodeGbk(variables.NameAt(i)));
    writeShortString(b, "Value");
    writeStringValue(b, EncodeGbk(frv::ValueText(variables.ValueAt(i))));
    b.append(char(0));
  }
  b.append(char(0));
  return b;
}

QString XmlPassword(const QString& password) {
  QString out;
  // Each code is lowered by 10 and wrapped into 0 to 255, so "A" (65) becomes 55. A character with
  // code 300 becomes 34.
  for (QChar c : password) out += QChar(ushort((c.unicode() + 256 - 10) % 256));
  return out;
}

// For example, 100 pixels gives 100 / 3.77953 ≈ 26.458, times 812 / 775 ≈ 27.72, which rounds to
// 28.
int XmlMillimetres(double pixels) { return int(std::lround(pixels / 3.77953 * 812.0 / 775.0)); }

QString XmlScriptText(const QList<XmlScriptOwner>& owners) {
  QStringList lines;
  for (const XmlScriptOwner& o : owners) {
    const QStringList& s = o.script;
    // Owners with an empty script produce no procedure.
    if (s.isEmpty()) continue;
    lines << QStringLiteral("procedure ") + o.name + QStringLiteral("OnBeforePrint(Sender: TfrComponent);")
          << QStringLiteral("begin") << QStringLiteral("  with ") + o.name + QStringLiteral(", Engine do")
          << QStringLiteral("  begin");
    // If the script's own first line is "begin", it is dropped and the script's last line ends the
    // procedure with ";" added. Otherwise, the lines are wrapped in a generated begin and end.
    bool firstIsBegin = s.first().trimmed().compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0;
    if (!firstIsBegin) lines << s.first();
    for (int i = 1; i < s.size() - 1; ++i) lines << s[i];
    if (!firstIsBegin) {
      // A one-line script has already been written as its first line, so it is not written a
      // second time as its last line.
      if (s.size() > 1) lines << s.last();
      lines << QStringLiteral("  end") << QStringLiteral("end;");
    } else {
      lines << QStringLiteral("  end") << s.last() + QLatin1Char(';');
    }
    lines << QString();
  }
  // Every result ends with the empty main block, even when no owner has a script.
  lines << QStringLiteral("begin") << QString() << QStringLiteral("end.");
  return lines.join(QStringLiteral("\r\n"));
}

// ---- named constants

void FillReportConstants(TfrVariables& c) {
  struct NamedInt {
    const char* name;
    int64_t value;
  };
  static const NamedInt ints[] = {
      {"clWhite", 0xFFFFFF}, {"clBlack", 0}, {"clMaroon", 0x80}, {"clGreen", 0x8000}, {"clOlive", 0x8080},
      {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0}, {"clRed", 0xFF}, {"clLime", 0xFF00}, {"clYellow", 0xFFFF}, {"clBlue", 0xFF0000},
      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clTransparent", 0x1FFFFFFF},
      {"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrYes", 6}, {"mrNo", 7},
      {"fsBold", 2}, {"fsItalic", 1}, {"fsUnderline", 4}, {"fsStrikeOut", 8},
      {"frftNone", 0}, {"frftRight", 1}, {"frftBottom", 2}, {"frftLeft", 4}, {"frftTop", 8},
      {"frtaLeft", 0}, {"frtaRight", 1}, {"frtaCenter", 2}, {"frtaVertical", 4}, {"frtaMiddle", 8}, {"frtaDown", 16},
      {"baNone", 0}, {"baLeft", 1}, {"baRight", 2}, {"baCenter", 3}, {"baWidth", 4}, {"baBottom", 5}, {"baTop", 6},
      {"baRest", 7},
      {"psSolid", 0}, {"psDash", 1}, {"psDot", 2}, {"psDashDot", 3}, {"psDashDotDot", 4}, {"psDouble", 5},
      {"mb_Ok", 0}, {"mb_OkCancel", 1}, {"mb_YesNo", 4}, {"mb_YesNoCancel", 3}, {"mb_IconError", 16},
      {"mb_IconQuestion", 32}, {"mb_IconInformation", 64}, {"mb_IconWarning", 48},
  };
  static const char* systemColours[] = {
      "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow",
      "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder",
      "clAppWorkSpace", "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText",
      "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk"};
  for (const NamedInt& e : ints) {
    // Values that fit in 32 bits are stored as int, and any others as a 64-bit integer.
    Variant v = (e.value >= INT32_MIN && e.value <= INT32_MAX) ? Variant(int(e.value)) : Variant(e.value);
    c.PutValue(QString::fromLatin1(e.name), v);
  }
  // The 25 system colour names get 0x80000000 plus their index, read as a signed 32-bit value. So
  // clScrollBar is -2147483648 and clWindow (index 5) is -2147483643.
  for (int i = 0; i < 25; ++i)
    c.PutValue(QString::fromLatin1(systemColours[i]), Variant(int(int32_t(uint32_t(0x80000000u + uint32_t(i))))));  // colour properties are 32-bit
  c.PutValue(QStringLiteral("CRLF"), Variant(QStringLiteral("\r\n")));
  c.PutValue(QStringLiteral("Null"), Variant::null());
}

// ---- saving under a name of the program's own

bool MayReplaceFileNamedOtherwise(const QString& chosen, const QString& written) {
  // No question is asked when both names clean to the same file, or when the other file does not
  // exist yet. Otherwise, only a Yes answer to the yes/no question allows the write.
  if (QFileInfo(QDir::cleanPath(written)) == QFileInfo(QDir::cleanPath(chosen)) || !QFileInfo::exists(written))
    return true;
  return MessageBox(QString::fromUtf8("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(written)), LocaleText(55006),
                    MsgIcon::Question, MsgButtons::YesNo) == mrYes;
}
