#include "platform/textlength.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "platform/data/sqlquote.h"

int TextLength(QStringView text) {
  int n = 0;
  for (qsizetype i = 0; i < text.size(); i += CharUnitsAt(text, i)) ++n;
  return n;
}

int CharUnitsAt(QStringView text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

bool IsSurrogatePair(QStringView text) { return text.size() == 2 && CharUnitsAt(text, 0) == 2; }

bool BetweenHalves(QStringView text, qsizetype at) {
  return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

QString CutWithDots(const QString& text, qsizetype most, const std::function<bool(const QString&)>& fits) {
  static const QString dots = QStringLiteral("...");
  // The places a beginning may end: the edges of the characters a reader sees (a letter with its
  // marks, a flag, joined pictures, a line end of two codes), up to `most` code units.
  const qsizetype limit = std::clamp<qsizetype>(most, 0, text.size());
  std::vector<qsizetype> edges{0};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= limit; at = finder.toNextBoundary()) edges.push_back(at);
  // The longest beginning that fits ends at one of edges[lo..hi]; the empty one stands in when
  // none does.
  size_t lo = 0, hi = edges.size() - 1;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(text.left(edges[mid]) + dots)) lo = mid;
    else hi = mid - 1;
  }
  if (lo > 0 || fits(dots)) return text.left(edges[lo]) + dots;
  // A place narrower than the sign itself: as many of its dots as it holds whole, none where
  // not even one fits (a dot cut by the edge reads as no sign at all).
  for (qsizetype n = dots.size() - 1; n > 0; --n)
    if (fits(dots.left(n))) return dots.left(n);
  return QString();
}

QString WithoutHalfCharacters(const QString& text) {
  QString whole;
  whole.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); i += CharUnitsAt(text, i)) {
    const int units = CharUnitsAt(text, i);
    if (units == 1 && text[i].isSurrogate()) continue;
    whole += text.mid(i, units);
  }
  return whole;
}

bool IsCodeBlank(char32_t c) {
  // No blank lies beyond the basic plane; QChar::isSpace would take a code point there for a
  // character of the basic plane.
  if (c > 0xFFFF) return false;
  return QChar::isSpace(c) || c == 0x200B || c == 0x2060 || c == 0xFEFF;
}

const QList<char16_t>& CodeBlanks() {
  static const QList<char16_t> blanks = [] {
    QList<char16_t> out;
    for (char32_t c = 1; c <= 0xFFFF; ++c)
      if (IsCodeBlank(c)) out << char16_t(c);
    return out;
  }();
  return blanks;
}

QString TypedCode(const QString& text) {
  // A blank is one code unit, so neither end can cut a character beyond the basic plane.
  qsizetype from = 0, to = text.size();
  while (from < to && IsCodeBlank(text[from].unicode())) ++from;
  while (to > from && IsCodeBlank(text[to - 1].unicode())) --to;
  return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

QString TypedCodeTerm(const QString& expr) {
  static const QString blanks = [] {
    QStringList codes;
    for (const char16_t c : CodeBlanks()) codes << QString::number(uint(c));
    return QStringLiteral("char(") + codes.join(QStringLiteral(", ")) + QStringLiteral(")");
  }();
  return QStringLiteral("trim(") + expr + QStringLiteral(", ") + blanks + QStringLiteral(")");
}

QString KeptCodeKey(const QString& field) { return SqlQuote::StoredKey(TypedCodeTerm(field)); }

QString KeptCodeIs(const QString& field, const QString& code) {
  // The code may be one a box offers as another hand stored it: quoted whole (SqlQuote::Stored),
  // so that a nought byte in it still names that code and never the text without the byte.
  return SqlQuote::StoredIs(TypedCodeTerm(field), TypedCode(code));
}

QString KeptEstateKey() { return SqlQuote::StoredKey(QString::fromUtf8("coalesce(小区代码,'')")); }

QString KeptEstateIs(const QString& estate) {
  // The estate is a stored one (the operator's, a row's): quoted whole (SqlQuote::Stored).
  return SqlQuote::StoredIs(QString::fromUtf8("coalesce(小区代码,'')"), estate);
}

int KeptTextLength(const QString& text, bool code) { return TextLength(code ? TypedCode(text) : text); }

bool FitsTextLimit(const QString& text, int limit, bool code) {
  return limit <= 0 || KeptTextLength(text, code) <= limit;
}

int Utf8TextLength(const char* utf8, uint32_t size) {
  int n = 0;
  for (uint32_t i = 0; i < size; ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
  return n;
}

QString TextLengthRefusal(const QString& name, int limit, int length) {
  const QString what = name.isEmpty() ? QString::fromUtf8("文本") : QString::fromUtf8("“%1”").arg(name);
  return QString::fromUtf8("%1最多能保存 %2 个字符，输入的内容有 %3 个字符，请删减后再保存。").arg(what).arg(limit).arg(length);
}
