// Codes as a clerk types them beside the codes the office keeps: a seeded generator of the forms
// a code takes (blanks around it, tabs, the full-width blank, the other letter case, and the
// characters that only look like another case or digit: ß, é, Ж, full-width letters and digits).
// Each form says whether the tables take it for the kept code.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/data/sqlquote.h"
#include "tests/support/db_values.h"
#include "tests/support/test_seed.h"

namespace codeforms {

enum class Kind { Blanks, Tab, IdeographicBlank, OtherCase, AllTogether, NonAsciiCase, FullWidthDigit };
constexpr int kKinds = 7;

inline const char* KindName(Kind k) {
  switch (k) {
    case Kind::Blanks: return "blanks";
    case Kind::Tab: return "tab";
    case Kind::IdeographicBlank: return "ideographic blank";
    case Kind::OtherCase: return "other case";
    case Kind::AllTogether: return "all together";
    case Kind::NonAsciiCase: return "non-ASCII letter in the other case";
    case Kind::FullWidthDigit: return "full-width digit";
  }
  return "";
}

struct Form {
  Kind kind;
  QString kept;   // the code the office keeps
  QString typed;  // what the clerk types
  bool same;      // whether the tables take `typed` (blanks dropped) for `kept`
};

// The seed of a run of code forms: the given one, else `fallback`, printed (testseed::Seed).
inline unsigned Seed(unsigned fallback) { return testseed::Seed("code forms", fallback); }

// `count` forms (at least one of each kind, the first kKinds in order). Kept codes are made of
// ASCII letters and digits with one of ß, é, Ж, Ａ (full-width A) and a digit in them, so every
// kind applies to every code; no two kept codes are the same code for the tables.
inline std::vector<Form> Generate(unsigned seed, int count) {
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return int(random() % unsigned(n)); };
  const QString letters = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ");
  const QList<QChar> others{QChar(0x00DF), QChar(0x00E9), QChar(0x00C9), QChar(0x0416), QChar(0x0436), QChar(0xFF21),
                            QChar(0xFF41)};
  const QStringList blanks{QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\t"), QString(QChar(0x3000)), QString()};
  auto flipAscii = [](const QString& code) {
    QString out = code;
    for (QChar& c : out)
      if (c.unicode() < 0x80 && c.isLetter()) c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
  };
  auto key = [](const QString& code) {
    QString upper = code;
    for (QChar& c : upper)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(char16_t(c.unicode() - 0x20));
    return upper;
  };
  std::vector<Form> out;
  QStringList keys;  // every code made, in upper case a to z, to keep them apart
  while (int(out.size()) < count) {
    const auto kind = Kind(int(out.size()) < kKinds ? int(out.size()) : pick(kKinds));
    QString kept;
    kept += letters[pick(letters.size())];
    kept += others[pick(others.size())];
    kept += QChar(u'0' + pick(10));
    kept += letters[pick(letters.size())];
    Form f{kind, kept, QString(), true};
    switch (kind) {
      case Kind::Blanks: f.typed = QStringLiteral(" ") + kept + QString(pick(3), QLatin1Char(' ')); break;
      case Kind::Tab: f.typed = QStringLiteral("\t") + kept + blanks[pick(blanks.size())]; break;
      case Kind::IdeographicBlank: f.typed = QString(QChar(0x3000)) + kept + QString(QChar(0x3000)); break;
      case Kind::OtherCase: f.typed = flipAscii(kept); break;
      case Kind::AllTogether:
        f.typed = blanks[pick(blanks.size())] + QStringLiteral("\t") + flipAscii(kept) + QString(QChar(0x3000));
        break;
      case Kind::NonAsciiCase: {
        // The letter beyond a to z in the other case as the locale writes it (ß as SS): another
        // code for the tables.
        const QChar c = kept[1];
        f.typed = kept.left(1) + (c.isUpper() ? QString(c).toLower() : QString(c).toUpper()) + kept.mid(2);
        f.same = false;
        break;
      }
      case Kind::FullWidthDigit:
        f.typed = kept.left(2) + QChar(char16_t(kept[2].unicode() + 0xFEE0)) + kept.mid(3);
        f.same = false;
        break;
    }
    // A code of another form for the tables is a code of its own: none of them meets another.
    const QStringList made = f.same ? QStringList{key(kept)} : QStringList{key(kept), key(f.typed)};
    if (std::any_of(made.begin(), made.end(), [&keys](const QString& k) { return keys.contains(k); })) continue;
    keys << made;
    out.push_back(f);
  }
  return out;
}

// Whether the database on `db` takes texts `a` and `b` for one code (as its code columns
// compare).
inline bool SameInTables(TADOConnection* db, const QString& a, const QString& b) {
  return FirstValueIn(db, QStringLiteral("select ") + SqlQuote::Text(a) + QStringLiteral(" = ") + SqlQuote::Text(b) +
                              QStringLiteral(" collate nocase")) == QStringLiteral("1");
}

// The text shown for a typed code in a failure: tabs and full-width blanks made visible.
inline std::string Shown(const QString& text) {
  QString out;
  for (QChar c : text)
    out += c == QLatin1Char('\t') ? QStringLiteral("\\t") : c == QChar(0x3000) ? QStringLiteral("[U+3000]") : QString(c);
  return out.toStdString();
}

// A form as a failure names it: its kind, what was typed and the code kept.
inline std::string Described(const Form& f) {
  return std::string(KindName(f.kind)) + " [" + Shown(f.typed) + "] kept [" + Shown(f.kept) + "]";
}

}  // namespace codeforms
