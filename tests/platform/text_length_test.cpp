#include <gtest/gtest.h>

#include <QTextBoundaryFinder>
#include <random>
#include <vector>

#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/textlength.h"
#include "tests/platform/data_util.h"
#include "tests/support/test_seed.h"

namespace {

QString tlText(const char* s) { return QString::fromUtf8(s); }

TEST(TextLength, CountsCharactersNotBytesOrUnits) {
  struct Case {
    const char* text;
    int length;
  };
  const Case cases[] = {{"", 0}, {"abcd", 4}, {"物业管理", 4}, {"A栋1单元", 5}, {"\xF0\x9F\x98\x80x", 2}, {"𠀀𠀁", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = tlText(c.text);
    EXPECT_EQ(TextLength(text), c.length);
    const QByteArray utf8 = text.toUtf8();
    EXPECT_EQ(Utf8TextLength(utf8.constData(), uint32_t(utf8.size())), c.length);
  }
  EXPECT_EQ(TextLengthRefusal(tlText("名称"), 4, 5), tlText("“名称”最多能保存 4 个字符，输入的内容有 5 个字符，请删减后再保存。"));
  EXPECT_EQ(TextLengthRefusal(QString(), 4, 5), tlText("文本最多能保存 4 个字符，输入的内容有 5 个字符，请删减后再保存。"));
}

// A dataset posts every text whole, however long against its column's declared size and however
// it is made up (letters, Chinese, characters outside the basic plane): the office's files keep
// any length, and what the program copies into a narrower column (an owner's name as the payer)
// must not make the whole write fail. The boxes stop what the clerk types at the size.
TEST(TextLength, PostStoresEveryTextWhole) {
  const unsigned seed = testseed::Seed("TextLength.PostStoresEveryTextWhole");
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937_64 rng(seed);
  SqliteFixtureDb db;
  db.query(tlText("CREATE TABLE t (id INTEGER PRIMARY KEY, 名称 VARCHAR(6), 数量 INTEGER)"))->ExecSQL();
  db.query(tlText("INSERT INTO t VALUES (1, '这一行原来的名称很长', 0)"))->ExecSQL();
  auto q = db.query(tlText("SELECT * FROM t"));
  q->Open();
  // The older row: another column changes, its long text stays.
  q->Edit();
  q->FieldByName(tlText("数量"))->SetAsInteger(5);
  q->Post();
  EXPECT_EQ(db.scalar(tlText("SELECT 名称 FROM t")).toString(), tlText("这一行原来的名称很长"));

  const QString alphabets[] = {tlText("abcXYZ019"), tlText("物业收费楼栋单元"), tlText("𠀀𠀁😀")};
  int madeOf[3] = {0, 0, 0};
  for (int n = 0; n < 60; ++n) {
    const int kind = int(rng() % 3);
    ++madeOf[kind];
    const int length = 5 + int(rng() % 30);  // from the size - 1 to five times the size
    QString text;
    const QString& letters = alphabets[kind];
    for (int i = 0; i < length; ++i) {
      qsizetype at = qsizetype(rng() % uint64_t(letters.size()));
      if (letters[at].isLowSurrogate()) --at;
      text += letters.mid(at, letters[at].isHighSurrogate() ? 2 : 1);
    }
    SCOPED_TRACE(text.toStdString());
    ASSERT_EQ(TextLength(text), length);
    q->Edit();
    q->FieldByName(tlText("名称"))->SetAsString(text);
    q->Post();
    EXPECT_EQ(db.scalar(tlText("SELECT 名称 FROM t")).toString(), text);
  }
  for (int made : madeOf) EXPECT_GT(made, 0);
}

// A code is kept without the blanks typed around it, so they take none of its column's length;
// a name or a remark keeps them, and they count. Characters beyond the basic plane count once.
TEST(TextLength, ACodeIsMeasuredAndKeptWithoutTheBlanksAroundIt) {
  const QString rare = QString::fromUcs4(U"\U00020BB7");
  const QString wide = QString(QChar(0x3000));
  struct Case {
    QString text;
    int asCode, asName;
  };
  const Case cases[] = {
      {tlText("AB12"), 4, 4},
      {tlText(" AB12 "), 4, 6},
      {wide + tlText("AB12") + wide, 4, 6},
      {tlText("\tAB 12\r\n"), 5, 8},  // a blank inside a code is part of it
      {tlText(" ") + rare + tlText("田 "), 2, 4},
      {tlText("   "), 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(KeptTextLength(c.text, true), c.asCode);
    EXPECT_EQ(KeptTextLength(c.text, false), c.asName);
  }

  // What a field of a dataset's codes keeps, written by any path; the other fields keep the
  // text as written.
  SqliteFixtureDb db;
  db.query(tlText("CREATE TABLE t (id INTEGER PRIMARY KEY, 代码 VARCHAR(6), 名称 VARCHAR(6))"))->ExecSQL();
  db.query(tlText("INSERT INTO t VALUES (1, ' OLD ', ' 旧名 ')"))->ExecSQL();
  auto q = db.query(tlText("SELECT * FROM t"));
  q->CodeFields << tlText("代码");
  q->Open();
  EXPECT_TRUE(q->FieldByName(tlText("代码"))->IsCode());
  EXPECT_FALSE(q->FieldByName(tlText("名称"))->IsCode());
  EXPECT_EQ(q->FieldByName(tlText("代码"))->AsString(), tlText(" OLD "));  // an older row reads as written
  q->Edit();
  q->FieldByName(tlText("代码"))->SetAsString(wide + tlText("ab") + rare + tlText("9 "));
  q->FieldByName(tlText("名称"))->SetValue(Variant(tlText(" 新") + rare + tlText(" ")));
  q->Post();
  EXPECT_EQ(db.scalar(tlText("SELECT 代码 FROM t")).toString(), tlText("ab") + rare + tlText("9"));
  EXPECT_EQ(db.scalar(tlText("SELECT 名称 FROM t")).toString(), tlText(" 新") + rare + tlText(" "));
}

}  // namespace

namespace {

// Whether `shown` ends a beginning of `text` on the edge of a character as it is read: a letter
// with its marks, a flag of two letters, a family joined by joiners, a line end of two codes.
bool EndsOnWholeCharacter(const QString& text, const QString& shown) {
  QString begin = shown;
  while (begin.endsWith(QLatin1Char('.')) && !text.startsWith(begin)) begin.chop(1);
  if (!text.startsWith(begin)) return false;
  QTextBoundaryFinder edges(QTextBoundaryFinder::Grapheme, text);
  edges.setPosition(begin.size());
  return edges.isAtBoundary();
}

}  // namespace

// A text cut to its place with "..." is cut between whole characters as a reader sees them: a
// letter keeps its marks, a flag its two letters, a family its joined members and a line end its
// two codes; a place holding no beginning shows the dots it holds, none where not even one fits.
// The place is measured in code units, so the longest beginning is known.
TEST(TextLength, ATextCutWithDotsEndsOnAWholeCharacter) {
  const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
  const QString flags = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3").repeated(3);
  const struct Case {
    const char* what;
    QString text;
    qsizetype most;  // -1: the whole text
    int room;        // code units
    QString wanted;
  } cases[] = {
      {"letters with a mark", QString::fromUtf8("e\xCC\x81").repeated(4), -1, 6, QString::fromUtf8("e\xCC\x81...")},
      {"letters with two marks", QString::fromUtf8("a\xCC\x88\xCC\x81").repeated(3), -1, 8,
       QString::fromUtf8("a\xCC\x88\xCC\x81...")},
      {"flags", flags, -1, 9, flags.left(4) + QStringLiteral("...")},
      {"a family joined", family + QStringLiteral("xyz"), -1, 10, QStringLiteral("...")},
      {"characters beyond the basic plane", QString::fromUtf8("\xF0\xA0\x80\x80").repeated(5), -1, 8,
       QString::fromUtf8("\xF0\xA0\x80\x80\xF0\xA0\x80\x80...")},
      {"a line end of two codes", QStringLiteral("ab\r\ncd"), -1, 6, QStringLiteral("ab...")},
      {"a tab", QStringLiteral("a\tbcdef"), -1, 5, QStringLiteral("a\t...")},
      {"right-to-left marks", QString::fromUtf8("\xE2\x80\x8F" "abc\xE2\x80\x8F" "def"), -1, 6,
       QString::fromUtf8("\xE2\x80\x8F" "ab...")},
      {"a limit inside a letter's marks", QString::fromUtf8("e\xCC\x81xyz"), 1, 100, QStringLiteral("...")},
      {"a place of two dots", QStringLiteral("abcdef"), -1, 2, QStringLiteral("..")},
      {"a place of one dot", QStringLiteral("abcdef"), -1, 1, QStringLiteral(".")},
      {"no place", QStringLiteral("abcdef"), -1, 0, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString cut = CutWithDots(c.text, c.most < 0 ? c.text.size() : c.most,
                                    [&](const QString& s) { return s.size() <= c.room; });
    EXPECT_EQ(cut, c.wanted);
    if (cut.size() > 3) EXPECT_TRUE(EndsOnWholeCharacter(c.text, cut)) << "cut inside a character";
  }
}
