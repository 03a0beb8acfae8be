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

// A dataset posts every text whole, however long against its column's declared size and however
// it is made up (letters, Chinese, characters outside the basic plane): the office's files keep
// any length, and what the program copies into a narrower column (an owner's name as the payer)
// must not make the whole write fail. The boxes stop what the clerk types at the size.
TEST(TextLength, PostStoresEveryTextWhole) {
  const uint64_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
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

}  // namespace
