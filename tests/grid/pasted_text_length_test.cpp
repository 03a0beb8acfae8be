#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhClipboard.h"
#include "platform/data/field.h"
#include "platform/textlength.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

QString ptlText(const char* s) { return QString::fromUtf8(s); }

// A grid over a table with an owner name of 20 characters, a house code of 8 (one of the
// dataset's codes, kept without the blanks typed around it) and a remark of long text; one
// record (1, `firstName`, 'C1', 'x') and a second one (2, 'r2', 'C2', 'y'). The visible columns
// are name, code, remark.
struct LengthPasteGrid : GridOverTable {
  explicit LengthPasteGrid(const QString& firstName = QStringLiteral("r1"))
      : GridOverTable(QStringLiteral("name VARCHAR(20), code VARCHAR(8), remark MEMO"), QStringLiteral("name, code, remark"),
                      {QStringLiteral("'%1', 'C1', 'x'").arg(firstName), QStringLiteral("'r2', 'C2', 'y'")}) {
    g.DrawMemoText = true;  // the remark cell takes text as the clerk's own grids let it
    g.AllowedOperations &= ~alopAppendEh;
    g.Columns()->Items(0)->SetVisible(false);
    ds().CodeFields << QStringLiteral("code");
    ds().FieldByName("name")->SetDisplayLabel(ptlText("业主名称"));
    ds().FieldByName("code")->SetDisplayLabel(ptlText("房屋编号"));
  }
  // What the table file holds in `column` of the record `id`.
  QString Stored(const char* column, int id) {
    return ReadAlone(db->conn, QStringLiteral("SELECT %1 FROM t WHERE id = %2").arg(QLatin1String(column)).arg(id))
        .toString();
  }
  // Pastes what the clipboard holds at the cell of `column` in the first record and posts it.
  void PasteAtFirstRecord(int column) {
    ds().First();
    g.SelectColumnIndex(column);
    PasteGridSelection(&g, false);
    if (ds().State() != dsBrowse) ds().Post();
  }
};

// Puts `texts` on the clipboard one cell a line: as plain text, or in the grid's own binary
// format as a grid of a wide text column copies them.
void PutCellsOnClipboard(const QStringList& texts, bool binary) {
  if (!binary) {
    auto* m = new QMimeData;
    m->setText(texts.join(QStringLiteral("\r\n")));
    QApplication::clipboard()->setMimeData(m);
    return;
  }
  QStringList rows;
  for (QString t : texts) rows << QStringLiteral("'%1'").arg(t.replace(QLatin1Char('\''), QStringLiteral("''")));
  GridOverTable from(QStringLiteral("v VARCHAR(200)"), QStringLiteral("v"), rows);
  from.g.Columns()->Items(0)->SetVisible(false);
  CopyGridSelection(&from.g, true);
  ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kKTWDBIFMime)));
}

QString Repeat(const char* s, int n) { return ptlText(s).repeated(n); }

const char* FormatName(bool binary) { return binary ? "binary" : "text"; }

}  // namespace

// A text pasted into a cell is bounded as a box bound to the field bounds it: characters (one
// beyond the basic plane counting once), a code without the blanks around it. What fits is
// stored whole; what does not is refused whole for that cell with the field's name and limit,
// through the paste's error question, and the record keeps its value.
TEST(PastedTextLength, EachCellFitsItsColumnOrIsRefusedWhole) {
  struct Case {
    const char* what;
    int column;        // 1 name, 2 code, 3 remark
    QString text;
    QString stored;    // what the record holds afterwards
    int refusedLength; // 0: taken
  };
  const QString rare = ptlText("𠀀");
  const Case cases[] = {
      {"name at the limit", 1, Repeat("东", 20), Repeat("东", 20), 0},
      {"name one over", 1, Repeat("东", 21), "r1", 21},
      {"name far over", 1, Repeat("a", 60), "r1", 60},
      {"rare character at the limit", 1, Repeat("东", 19) + rare, Repeat("东", 19) + rare, 0},
      {"rare character one over", 1, Repeat("东", 20) + rare, "r1", 21},
      {"code at the limit", 2, "AB123456", "AB123456", 0},
      {"blanks around a full code", 2, "  AB123456  ", "AB123456", 0},
      {"code one over", 2, "AB1234567", "C1", 9},
      {"code one over within blanks", 2, " AB1234567 ", "C1", 9},
      {"rare character ends a full code", 2, "AB12345" + rare, "AB12345" + rare, 0},
      {"long text has no bound", 3, Repeat("备", 60), Repeat("备", 60), 0},
  };
  const QString question = ptlText("在插入值的时候出现了错误:\n");
  const QString ending = ptlText("\n\n是否忽略该错误?");
  for (bool binary : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(FormatName(binary)) + ": " + c.what);
      LengthPasteGrid grid;
      PutCellsOnClipboard({c.text}, binary);
      ScriptedUi ui;
      if (c.refusedLength > 0) ui.answerMessage(mrYes);
      grid.PasteAtFirstRecord(c.column);
      const char* column = c.column == 1 ? "name" : c.column == 2 ? "code" : "remark";
      EXPECT_EQ(grid.Stored(column, 1), c.stored);
      EXPECT_EQ(grid.Stored(column, 2), ptlText(c.column == 1 ? "r2" : c.column == 2 ? "C2" : "y"));  // left alone
      if (c.refusedLength == 0) {
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
        continue;
      }
      EXPECT_EQ(ui.messages().size(), 1);
      if (ui.messages().isEmpty()) continue;
      const bool name = c.column == 1;
      EXPECT_EQ(ui.lastMessage().text,
                question + TextLengthRefusal(ptlText(name ? "业主名称" : "房屋编号"), name ? 20 : 8, c.refusedLength) + ending);
    }
  }
}

// A refused cell in a paste of several lines: Yes passes over it and writes the rest, No stops
// the paste with nothing after it written; the refused text is never written cut.
TEST(PastedTextLength, TheAnswerToARefusedCellDecidesTheRest) {
  struct Case {
    int answer;
    QStringList stored;  // the names of records 1 and 2 afterwards
  } cases[] = {
      {mrYes, {"r1", "乙"}},
      {mrNo, {"r1", "r2"}},
  };
  for (bool binary : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(FormatName(binary)) + (c.answer == mrYes ? " yes" : " no"));
      LengthPasteGrid grid;
      PutCellsOnClipboard({Repeat("甲", 21), ptlText("乙")}, binary);
      ScriptedUi ui;
      ui.answerMessage(c.answer);
      grid.PasteAtFirstRecord(1);
      EXPECT_EQ((QStringList{grid.Stored("name", 1), grid.Stored("name", 2)}), c.stored);
      EXPECT_EQ(ui.messages().size(), 1);
    }
  }
}

// Ctrl+' enters the text of the record above as the clerk's own: a text the column keeps from a
// clerk is copied, a longer one (a program path stores any text whole) is refused with the
// field's name and limit and the record keeps its value.
TEST(PastedTextLength, CopyFromTheRecordAboveIsBoundedAsAPaste) {
  struct Case {
    const char* what;
    QString above;
    QString stored;     // the second record's name afterwards
    int refusedLength;  // 0: copied
  };
  const Case cases[] = {
      {"at the limit", Repeat("东", 20), Repeat("东", 20), 0},
      {"rare character at the limit", Repeat("东", 19) + ptlText("𠀀"), Repeat("东", 19) + ptlText("𠀀"), 0},
      {"written longer by a program", Repeat("东", 25), "r2", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LengthPasteGrid grid(c.above);
    grid.ds().SetRecNo(2);
    grid.g.SelectColumnIndex(1);
    ASSERT_GT(grid.g.DataLink()->ActiveRecord(), 0);
    ScriptedUi ui;
    grid.g.CopyValueFromPriorRecord();
    if (grid.ds().State() != dsBrowse) grid.ds().Post();
    EXPECT_EQ(grid.Stored("name", 2), c.stored);
    EXPECT_EQ(grid.Stored("name", 1), c.above);
    if (c.refusedLength == 0) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
      continue;
    }
    EXPECT_EQ(ui.messages().size(), 1);
    if (ui.messages().isEmpty()) continue;
    EXPECT_EQ(ui.lastMessage().text, TextLengthRefusal(ptlText("业主名称"), 20, c.refusedLength));
    EXPECT_EQ(ui.lastMessage().caption, ptlText("提示"));
  }
}

// A column of a key list takes its keys as the clerk picks them from its list, whatever the
// length of its field (its cell has no bound): the key a pasted line or the record above holds
// is stored as the cell's choice of it stores it, never refused for its length.
TEST(PastedTextLength, AKeyListColumnTakesItsKeysWhateverTheirLength) {
  const struct {
    const char* what;
    std::function<void(GridOverTable&)> enter;  // at the second record's key cell
  } ways[] = {
      {"the key's name pasted as text",
       [](GridOverTable& grid) {
         PutCellsOnClipboard({ptlText("乙")}, false);
         PasteGridSelection(&grid.g, false);
       }},
      {"the key pasted in the grid's own format",
       [](GridOverTable& grid) {
         PutCellsOnClipboard({ptlText("ABC")}, true);
         PasteGridSelection(&grid.g, false);
       }},
      {"the key of the record above", [](GridOverTable& grid) { grid.g.CopyValueFromPriorRecord(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    // A key longer than its field, as a program wrote it above.
    GridOverTable grid(QStringLiteral("kind VARCHAR(2)"), QStringLiteral("kind"), {QStringLiteral("'ABC'"), QStringLiteral("'A'")});
    grid.g.AllowedOperations &= ~alopAppendEh;
    grid.g.Columns()->Items(0)->SetVisible(false);
    TColumnEh* kind = grid.g.Columns()->Items(1);
    kind->KeyList = QStringList{QStringLiteral("A"), QStringLiteral("ABC")};
    kind->PickList = QStringList{ptlText("甲"), ptlText("乙")};
    grid.ds().SetRecNo(2);
    grid.g.SelectColumnIndex(1);
    ScriptedUi ui;
    way.enter(grid);
    if (grid.ds().State() != dsBrowse) grid.ds().Post();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    EXPECT_EQ(ReadAlone(grid.db->conn, QStringLiteral("SELECT kind FROM t WHERE id = 2")).toString(), QStringLiteral("ABC"));
  }
}

// A number copied from a grid in its own format and pasted into a text column becomes that
// column's text: it is bounded as the same digits pasted as text are.
TEST(PastedTextLength, ANumberPastedIntoATextColumnIsBoundedAsItsDigits) {
  const struct {
    const char* what;
    const char* type;   // of the column copied
    const char* value;  // copied
    QString stored;     // the code of the first record afterwards
    int refusedLength;  // 0: taken
  } cases[] = {
      {"whole number that fits", "INTEGER", "1234", "1234", 0},
      {"whole number one over", "INTEGER", "123456789", "C1", 9},
      {"fraction that fits", "FLOAT", "12345.5", "12345.5", 0},
      {"fraction one over", "FLOAT", "123456.25", "C1", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LengthPasteGrid grid;
    {
      GridOverTable from(QStringLiteral("v %1").arg(QLatin1String(c.type)), QStringLiteral("v"), {QLatin1String(c.value)});
      from.g.Columns()->Items(0)->SetVisible(false);
      CopyGridSelection(&from.g, true);
    }
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kKTWDBIFMime)));
    ScriptedUi ui;
    if (c.refusedLength > 0) ui.answerMessage(mrYes);
    grid.PasteAtFirstRecord(2);
    EXPECT_EQ(grid.Stored("code", 1), c.stored);
    EXPECT_EQ(ui.messages().size(), c.refusedLength > 0 ? 1 : 0);
    if (c.refusedLength > 0 && !ui.messages().isEmpty())
      EXPECT_TRUE(ui.lastMessage().text.contains(TextLengthRefusal(ptlText("房屋编号"), 8, c.refusedLength)))
          << ui.lastMessage().text.toStdString();
  }
}

// Every line of a paste refused: All passes over this one and every later refusal without
// asking again, Yes asks at each; no refused text is written, cut or whole.
TEST(PastedTextLength, AllPassesOverEveryLaterRefusalWithoutAsking) {
  const struct {
    const char* what;
    std::vector<int> answers;
  } cases[] = {
      {"all", {mrAll}},
      {"yes to each", {mrYes, mrYes}},
  };
  for (bool binary : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(FormatName(binary)) + ": " + c.what);
      LengthPasteGrid grid;
      PutCellsOnClipboard({Repeat("甲", 21), Repeat("丙", 22)}, binary);
      ScriptedUi ui;
      for (int answer : c.answers) ui.answerMessage(answer);
      grid.PasteAtFirstRecord(1);
      EXPECT_EQ((QStringList{grid.Stored("name", 1), grid.Stored("name", 2)}), (QStringList{"r1", "r2"}));
      EXPECT_EQ(ui.messages().size(), c.answers.size());
    }
  }
}
