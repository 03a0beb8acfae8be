#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/textlength.h"
#include "tests/platform/data_util.h"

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

// A dataset posts a text of its column's length whole and refuses a longer one whole, with the
// field's name and limit, however the text is made up (letters, Chinese, characters outside the
// basic plane); a longer text an older row holds stays as it was when another column changes.
TEST(TextLength, PostStoresWholeOrRefusesByCharacters) {
  const uint64_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 rng(seed);
  SqliteFixtureDb db;
  db.query(tlText("CREATE TABLE t (id INTEGER PRIMARY KEY, 名称 VARCHAR(6), 数量 INTEGER)"))->ExecSQL();
  db.query(tlText("INSERT INTO t VALUES (1, '这一行原来的名称很长', 0)"))->ExecSQL();
  auto q = db.query(tlText("SELECT * FROM t"));
  q->Open();
  q->FieldByName(tlText("名称"))->SetDisplayLabel(tlText("房屋名称"));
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
    const int length = 5 + int(rng() % 3);  // the limit - 1, the limit, the limit + 1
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
    if (length <= 6) {
      q->Post();
      EXPECT_EQ(db.scalar(tlText("SELECT 名称 FROM t")).toString(), text);
      continue;
    }
    try {
      q->Post();
      ADD_FAILURE() << "a text of " << length << " characters posted into 6";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.message(), TextLengthRefusal(tlText("房屋名称"), 6, 7));
    }
    q->Cancel();
    EXPECT_NE(db.scalar(tlText("SELECT 名称 FROM t")).toString(), text);
  }
  for (int made : madeOf) EXPECT_GT(made, 0);
}

// The text an older row holds, longer than its column, is kept when written back as it was: a box
// that was typed into and put back, a save that sets every field of the form again. Only a text
// the row did not hold is measured.
TEST(TextLength, LongerTextWrittenBackUnchangedStillPosts) {
  struct Case {
    const char* name;
    std::vector<const char*> writes;  // the texts set, in order, before the post
    bool posts;
  };
  const Case cases[] = {
      {"the same text set again", {"这一行原来的名称很长"}, true},
      {"another text, then the first again", {"短名称", "这一行原来的名称很长"}, true},
      {"another long text", {"这一行另外的名称也很长"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SqliteFixtureDb db;
    db.query(tlText("CREATE TABLE t (id INTEGER PRIMARY KEY, 名称 VARCHAR(6), 数量 INTEGER)"))->ExecSQL();
    db.query(tlText("INSERT INTO t VALUES (1, '这一行原来的名称很长', 0)"))->ExecSQL();
    auto q = db.query(tlText("SELECT * FROM t"));
    q->Open();
    q->Edit();
    q->FieldByName(tlText("数量"))->SetAsInteger(5);
    for (const char* w : c.writes) q->FieldByName(tlText("名称"))->SetAsString(tlText(w));
    if (c.posts) {
      EXPECT_NO_THROW(q->Post());
      EXPECT_EQ(db.scalar(tlText("SELECT 数量 FROM t")).toInt(), 5);
    } else {
      EXPECT_THROW(q->Post(), EDatabaseError);
      q->Cancel();
    }
    EXPECT_EQ(db.scalar(tlText("SELECT 名称 FROM t")).toString(), tlText("这一行原来的名称很长"));
  }
}

}  // namespace
