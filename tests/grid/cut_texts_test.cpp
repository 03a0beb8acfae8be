// Nothing the grid paints is cut without a sign: a text, code, date, title, footer or wrapped
// text too long for its cell ends in "..." and shows itself whole under the mouse; columns
// whose values have a known length open wide enough for the longest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <functional>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/datetime.h"
#include "platform/textlength.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/painted_texts.h"

namespace {

enum class Area { Title, Data, Footer };

// The texts painted in `cell` (viewport coordinates) of `painted`.
std::vector<PaintedText> TextsIn(const std::vector<PaintedText>& painted, const QRect& cell) {
  std::vector<PaintedText> in;
  for (const PaintedText& t : painted)
    if (cell.contains(t.box.center().toPoint()) || (t.clipped && cell.contains(t.clip.center().toPoint()))) in.push_back(t);
  return in;
}

// Every text the grid painted lies within its clip: none is cut by its cell's edge.
void ExpectNothingCutByItsClip(const std::vector<PaintedText>& painted) {
  for (const PaintedText& t : painted) {
    EXPECT_LE(t.hiddenWidth(), 1.0) << "\"" << t.text.toStdString() << "\" cut at its cell's edge";
    EXPECT_FALSE(t.hidden()) << "\"" << t.text.toStdString() << "\" drawn where its cell hides it";
  }
}

// The list read anew from the database, as 查找 or a refresh reads it, and laid out.
void ReadAgain(GridDbFixture& db) {
  db.query.Close();
  db.query.Open();
  QApplication::processEvents();
}

TEST(DBGridCutTexts, EveryKindOfCellTooNarrowEndsInDotsAndShowsItselfWhole) {
  const QString longName = QStringLiteral("东湖苑滨江国际花园城市综合体二期北区");
  const struct Case {
    const char* name;
    Area area;
    QString whole;  // what the cell holds
    std::function<void(TDBGridEh&, TColumnEh*)> setUp;
  } cases[] = {
      {"a document number", Area::Data, QStringLiteral("TSGL202204240008"),
       [](TDBGridEh&, TColumnEh* c) { c->SetFieldName(QStringLiteral("code")); }},
      {"a date and time", Area::Data, QStringLiteral("2022-4-24 9:05:00"),
       [](TDBGridEh&, TColumnEh* c) { c->SetFieldName(QStringLiteral("day")); }},
      {"a name", Area::Data, longName, [](TDBGridEh&, TColumnEh* c) { c->SetFieldName(QStringLiteral("name")); }},
      {"a name right-aligned", Area::Data, longName,
       [](TDBGridEh&, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("name"));
         c->SetAlignment(taRightJustify);
       }},
      {"a name centred", Area::Data, longName,
       [](TDBGridEh&, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("name"));
         c->SetAlignment(taCenter);
       }},
      {"wrapped words on two lines", Area::Data,
       QStringLiteral("Leaking pipe above the kitchen ceiling again"),
       [](TDBGridEh& g, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("remark"));
         g.SetRowLines(2);
       }},
      {"wrapped Chinese on two lines", Area::Data, longName + longName,
       [](TDBGridEh& g, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("twice"));
         g.SetRowLines(2);
       }},
      {"a title", Area::Title, QStringLiteral("投诉单号与处理日期"),
       [](TDBGridEh&, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("code"));
         c->Title()->SetCaption(QStringLiteral("投诉单号与处理日期"));
       }},
      {"a title with its sort marker", Area::Title, QStringLiteral("投诉单号与处理日期"),
       [](TDBGridEh&, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("code"));
         c->Title()->SetCaption(QStringLiteral("投诉单号与处理日期"));
         c->Title()->SetTitleButton(true);
         c->Title()->SetSortMarker(smDownEh);
       }},
      {"a title of two lines", Area::Title, QStringLiteral("处理结果与回访情况及处理人签名确认"),
       [](TDBGridEh& g, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("code"));
         g.SetTitleLines(2);
         c->Title()->SetCaption(QStringLiteral("处理结果与回访情况及处理人签名确认"));
       }},
      {"a footer's text", Area::Footer, QStringLiteral("本页合计二十条投诉记录"),
       [](TDBGridEh& g, TColumnEh* c) {
         c->SetFieldName(QStringLiteral("code"));
         g.SetFooterRowCount(1);
         c->Footer()->SetValueType(fvtStaticText);
         c->Footer()->SetValue(QStringLiteral("本页合计二十条投诉记录"));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GridDbFixture db{QStringLiteral("code VARCHAR(16), day DATETIME, name VARCHAR(40), remark VARCHAR(80), "
                                    "twice VARCHAR(80)")};
    db.Exec(QStringLiteral("INSERT INTO t (code, day, name, remark, twice) VALUES ('TSGL202204240008', "
                           "'2022-04-24 09:05:00', '%1', 'Leaking pipe above the kitchen ceiling again', '%1%1')")
                .arg(longName));
    ShownGrid g(400, 200);
    TColumnEh* c = g.Columns()->AppendColumn();
    k.setUp(g, c);
    g.SetDataSource(&db.source);
    db.query.Open();
    QApplication::processEvents();
    const int x = g.ColumnToGridIndex(c->Index());
    const int y = k.area == Area::Title ? 0 : k.area == Area::Data ? g.TitleRowCount() : g.RowCount() - 1;

    // Where the mouse meets the cell's text (a title of two levels: its lower level).
    auto under = [&](const QRect& cell) {
      return k.area == Area::Title ? QPoint(cell.center().x(), cell.bottom() - 4) : cell.center();
    };
    auto bare = [](QString t) { return t.remove(QLatin1Char(' ')); };

    // Wide enough: the text is drawn whole and offers no tool tip.
    c->SetWidth(390);
    QApplication::processEvents();
    {
      const QRect cell = g.CellRect(x, y);
      QString drawn;
      for (const PaintedText& t : TextsIn(PaintedTexts(g.viewport()), cell)) drawn += t.text;
      EXPECT_TRUE(bare(drawn).contains(bare(k.whole))) << "drawn: " << drawn.toStdString();
      EXPECT_FALSE(g.HintInfoAt(under(cell)).Show) << "a tool tip over a text shown whole";
    }

    // Too narrow: the cell's text lies within the cell and ends in "...", a part of the whole
    // value before it; the whole value shows under the mouse.
    c->SetWidth(64);
    QApplication::processEvents();
    const QRect cell = g.CellRect(x, y);
    const std::vector<PaintedText> painted = PaintedTexts(g.viewport());
    ExpectNothingCutByItsClip(painted);
    QStringList signs, drawn;
    for (const PaintedText& t : TextsIn(painted, cell)) {
      drawn << t.text;
      if (t.text.endsWith(QStringLiteral("..."))) signs << t.text;
    }
    ASSERT_EQ(signs.size(), 1) << "the cell shows " << drawn.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(bare(k.whole).contains(bare(signs[0].chopped(3)))) << signs[0].toStdString();
    const TGridHintInfo hint = g.HintInfoAt(under(cell));
    EXPECT_TRUE(hint.Show && hint.ToolTip) << "no tool tip over the cut text";
    EXPECT_EQ(hint.Text, k.whole);

    // Narrower than the sign itself: the cell shows as many of its dots as it holds whole
    // (none where not one fits), never the sign cut by its edge; the whole value shows under
    // the mouse.
    const TFontEh font = k.area == Area::Title ? c->Title()->Font() : k.area == Area::Footer ? c->Footer()->Font() : c->Font();
    const int sign = QFontMetrics(font.Font).horizontalAdvance(QStringLiteral("..."));
    for (int width : {sign - 1, sign / 2}) {
      SCOPED_TRACE(width);
      c->SetWidth(width);
      QApplication::processEvents();
      const QRect narrow = g.CellRect(x, y);
      const std::vector<PaintedText> inNarrow = PaintedTexts(g.viewport());
      ExpectNothingCutByItsClip(inNarrow);
      for (const PaintedText& t : TextsIn(inNarrow, narrow)) {
        EXPECT_TRUE(QString(t.text).remove(QLatin1Char('.')).trimmed().isEmpty() && t.text.size() < 3)
            << "the cell " << narrow.width() << " pixels wide shows \"" << t.text.toStdString() << "\"";
      }
      const TGridHintInfo narrowHint = g.HintInfoAt(under(narrow));
      EXPECT_TRUE(narrowHint.Show && narrowHint.ToolTip) << "no tool tip over the cut text";
      EXPECT_EQ(narrowHint.Text, k.whole);
    }
  }
}

// A column of a list opens as wide as the longest value its field can hold where that length
// is known: a date and time in the form it shows, a document number of its field's length;
// a text of no known length keeps the width it was given, and so does a column whose width the
// clerk changed after it opened.
TEST(DBGridCutTexts, ColumnsOpenAsWideAsTheirValuesKnownLength) {
  const struct Case {
    const char* field;
    bool codes;
    bool widened;
    QString longest;  // a value of the longest form
  } cases[] = {
      {"day", false, true, QStringLiteral("2022-12-28 23:58:58")},
      {"dayonly", false, true, QStringLiteral("2022-12-28")},
      {"code", true, true, QStringLiteral("TSGL202212280008")},
      {"code", false, false, QString()},
      {"name", false, false, QString()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.field) + (k.codes ? " as codes" : ""));
    GridDbFixture db{QStringLiteral("code VARCHAR(16), day DATETIME, dayonly DATE, name VARCHAR(40)")};
    db.Exec(QStringLiteral("INSERT INTO t (code, day, dayonly, name) VALUES ('TSGL202212280008', '2022-12-28 23:58:58', "
                           "'2022-12-28', '东湖苑滨江国际花园城市综合体二期北区')"));
    ShownGrid g(600, 200);
    TColumnEh* c = g.Columns()->AppendColumn();
    c->SetFieldName(QString::fromLatin1(k.field));
    c->SetWidth(40);
    c->OpensAtKnownLength = true;
    c->HoldsCodes = k.codes;
    g.SetDataSource(&db.source);
    db.query.Open();
    QApplication::processEvents();
    if (!k.widened) {
      EXPECT_EQ(c->Width(), 40);
      continue;
    }
    const QRect cell = g.CellRect(g.ColumnToGridIndex(c->Index()), g.TitleRowCount());
    EXPECT_GE(c->Width(), QFontMetrics(c->Font().Font).horizontalAdvance(k.longest) + 3);
    for (const PaintedText& t : TextsIn(PaintedTexts(g.viewport()), cell)) EXPECT_EQ(t.text, k.longest);
    EXPECT_FALSE(g.HintInfoAt(cell.center()).Show);
    // Narrowed by the clerk, it stays so when the list is read again.
    c->SetWidth(40);
    ReadAgain(db);
    EXPECT_EQ(c->Width(), 40);
  }
}

// A column of codes opens as wide as the longest code the list shows, never wider than a code
// of its field's length needs, and follows the rows read anew while it keeps that width; the
// columns naming the row (its code and the estate beside it) stay in the list's view however
// long the codes before them: those give way, ending in "..." and whole under the mouse. A
// column after them opens as wide as its codes, the list scrolling sideways to it, and so do
// they where the list is too narrow for them at the widths they were given.
TEST(DBGridCutTexts, ACodeColumnOpensAsWideAsItsLongestCodeAndKeepsTheRowsNamesInView) {
  const QString full = QStringLiteral("A-01-0203-1501-28-99");  // twenty characters, as the field keeps
  const struct Case {
    const char* name;
    QStringList codes;  // the rows' codes
    int gridWidth;
    bool kept;          // the code and the estate column name the row
    QString widest;     // the code the column shows whole; empty: none fits, the codes end in "..."
  } cases[] = {
      {"short codes", {QStringLiteral("A-1"), QStringLiteral("B-22")}, 600, true, QStringLiteral("B-22")},
      {"codes at full length in a wide list", {QStringLiteral("A-1"), full}, 600, true, full},
      {"codes at full length in a narrow list", {QStringLiteral("A-1"), full}, 160, true, QString()},
      {"codes at full length, nothing named kept", {QStringLiteral("A-1"), full}, 160, false, full},
      {"codes at full length, the named ones beyond the list's room", {QStringLiteral("A-1"), full}, 80, true, full},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GridDbFixture db{QStringLiteral("code VARCHAR(20), estate VARCHAR(40), other VARCHAR(20)")};
    for (const QString& code : k.codes)
      db.Exec(QStringLiteral("INSERT INTO t (code, estate, other) VALUES ('%1', '东湖苑', '%2')").arg(code, full));
    ShownGrid g(k.gridWidth, 200);
    TColumnEh* code = g.Columns()->AppendColumn();
    TColumnEh* estate = g.Columns()->AppendColumn();
    TColumnEh* other = g.Columns()->AppendColumn();
    for (auto [c, field] : {std::pair{code, "code"}, {estate, "estate"}, {other, "other"}}) {
      c->SetFieldName(QString::fromLatin1(field));
      c->SetWidth(30);
      c->OpensAtKnownLength = true;
      c->HoldsCodes = c != estate;
      c->KeepInView = k.kept && c != other;
    }
    estate->SetWidth(60);
    g.SetDataSource(&db.source);
    db.query.Open();
    QApplication::processEvents();
    const QFontMetrics fm(code->Font().Font);
    const int fullNeed = KnownValueWidth(code->BoundField(), code->Font().Font, true) + 5;
    const QRect estateCell = g.CellRect(g.ColumnToGridIndex(estate->Index()), g.TitleRowCount());
    if (k.kept && k.gridWidth > 100) {
      EXPECT_FALSE(estateCell.isEmpty());
      EXPECT_LE(estateCell.right(), g.viewport()->width()) << "the estate column pushed out of view";
    }
    // The column after them opens wide enough for its codes, wherever it lies.
    EXPECT_GE(other->Width(), fm.horizontalAdvance(full) + 3);
    const QRect cell = g.CellRect(g.ColumnToGridIndex(code->Index()), g.TitleRowCount() + 1);
    const std::vector<PaintedText> texts = TextsIn(PaintedTexts(g.viewport()), cell);
    ASSERT_EQ(texts.size(), 1u);
    // A cell the list's edge cuts shows the rest as the list scrolls.
    if (cell.width() >= g.ColWidths(g.ColumnToGridIndex(code->Index()))) ExpectNothingCutByItsClip(texts);
    if (k.widest.isEmpty()) {
      EXPECT_TRUE(texts[0].text.endsWith(QStringLiteral("..."))) << texts[0].text.toStdString();
      EXPECT_EQ(g.HintInfoAt(cell.center()).Text, full);
      continue;
    }
    EXPECT_GE(code->Width(), fm.horizontalAdvance(k.widest) + 3);
    EXPECT_LE(code->Width(), std::max(30, fm.horizontalAdvance(k.widest) + 8)) << "wider than its longest code";
    EXPECT_LE(code->Width(), fullNeed);
    // Read anew with a longer code, it follows; sized by the clerk, it keeps that width.
    if (k.widest != full) {
      db.Exec(QStringLiteral("UPDATE t SET code = 'B-22-0304' WHERE code = 'B-22'"));
      ReadAgain(db);
      EXPECT_GE(code->Width(), fm.horizontalAdvance(QStringLiteral("B-22-0304")) + 3);
      code->SetWidth(35);
      db.Exec(QStringLiteral("UPDATE t SET code = '%1' WHERE code = 'B-22-0304'").arg(full));
      ReadAgain(db);
      EXPECT_EQ(code->Width(), 35);
    }
  }
}

// In a list that fits its columns to its width, a column of codes gets at least the room its
// longest code needs, however the rows come: read before or after the list shows, or a row the
// clerk adds and saves in it (a log whose item's code is at its field's full length). Read anew
// with short codes only, the column gives that room back to its share of the list.
TEST(DBGridCutTexts, AFittedListGivesItsCodeColumnTheRoomOfItsLongestCode) {
  const QString full = QStringLiteral("0123456789ABCDEF");  // sixteen characters, as the field keeps
  enum How { ReadThenShown, ShownThenRead, AddedAndSaved };
  const struct Case {
    const char* name;
    How how;
  } cases[] = {
      {"rows read before the list is given them", ReadThenShown},
      {"rows read after the list shows", ShownThenRead},
      {"a row added and saved in the list", AddedAndSaved},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GridDbFixture db{QStringLiteral("day DATE, worker VARCHAR(20), remark VARCHAR(200), code VARCHAR(16), "
                                    "name VARCHAR(40)")};
    const QString row = QStringLiteral("INSERT INTO t (day, worker, remark, code, name) VALUES ('2024-12-28', '王五', "
                                       "'整理', '%1', '电梯')");
    db.Exec(row.arg(QStringLiteral("Q1")));
    if (k.how != AddedAndSaved) db.Exec(row.arg(full));
    ShownGrid g(520, 240);
    for (auto [field, width] : {std::pair{"day", 90}, {"worker", 90}, {"remark", 160}, {"code", 90}, {"name", 90}}) {
      TColumnEh* c = g.Columns()->AppendColumn();
      c->SetFieldName(QString::fromLatin1(field));
      c->SetWidth(width);
      c->OpensAtKnownLength = true;
      c->HoldsCodes = QLatin1String(field) == QLatin1String("code");
    }
    g.SetAutoFitColWidths(true);
    TColumnEh* code = g.Columns()->Items(3);
    if (k.how == ReadThenShown) db.query.Open();
    g.SetDataSource(&db.source);
    QApplication::processEvents();
    if (k.how == ShownThenRead) {
      db.query.Open();
    } else if (k.how == AddedAndSaved) {
      db.query.Open();
      QApplication::processEvents();
      db.query.Append();
      db.query.FieldByName(QStringLiteral("day"))->SetAsString(QStringLiteral("2024-12-28"));
      db.query.FieldByName(QStringLiteral("code"))->SetAsString(full);
      db.query.Post();
    }
    QApplication::processEvents();
    const int need = QFontMetrics(code->Font().Font).horizontalAdvance(full) + 3;
    EXPECT_GE(code->Width(), need);
    bool seen = false;
    for (int r = g.TitleRowCount(); r < g.TitleRowCount() + 2; ++r) {
      const QRect cell = g.CellRect(g.ColumnToGridIndex(code->Index()), r);
      for (const PaintedText& t : TextsIn(PaintedTexts(g.viewport()), cell)) {
        EXPECT_TRUE(t.text == full || t.text == QStringLiteral("Q1")) << t.text.toStdString();
        seen = seen || t.text == full;
      }
    }
    EXPECT_TRUE(seen) << "the full code not painted";
    // Read anew with short codes only, the column is its share of the list again.
    db.Exec(QStringLiteral("DELETE FROM t WHERE code <> 'Q1'"));
    ReadAgain(db);
    EXPECT_LT(code->Width(), need);
  }
}

// A list longer than the rows its window shows, and longer than its first reading: a code at
// its field's full length and a date of the longest form on the last row (below the rows shown,
// or read after the list showed) open the columns, or widen them as that row is read, to show
// them whole. Meanwhile the clerk's record, the rows in view and the first column shown stay as
// they were, and a width the clerk gave the code column before the row came stays.
TEST(DBGridCutTexts, AValueFarDownTheListWidensItsColumnWhenItIsRead) {
  const QString full = QStringLiteral("0123456789ABCDEF");  // sixteen characters, as the field keeps
  const QString longDay = QStringLiteral("2024-12-28");
  constexpr int kRows = 60;
  const struct Case {
    const char* name;
    int firstRows;  // rows the list reads as it opens; the rest come in idle moments
    bool fitted;    // the list fits its columns to its width
    bool sized;     // the clerk gives the code column a width before the last row is read
  } cases[] = {
      {"within the first reading, below the rows shown", 500, false, false},
      {"read after the list showed", 20, false, false},
      {"read after the list showed, in a list fitting its columns", 20, true, false},
      {"read after the clerk sized the column", 20, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int savedFirstRows = TDataSet::FirstRows;
    TDataSet::FirstRows = k.firstRows;
    struct Restore {
      int rows;
      ~Restore() { TDataSet::FirstRows = rows; }
    } restore{savedFirstRows};
    GridDbFixture db{QStringLiteral("code VARCHAR(16), day DATE, name VARCHAR(40)")};
    db.Exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO t (code, day, name) SELECT 'Q' || i, '2024-01-05', '王五' FROM k")
                .arg(kRows - 1));
    db.Exec(QStringLiteral("INSERT INTO t (code, day, name) VALUES ('%1', '%2', '王五')").arg(full, longDay));
    ShownGrid g(520, 200);
    for (auto [field, width] : {std::pair{"code", 40}, {"day", 40}, {"name", 90}}) {
      TColumnEh* c = g.Columns()->AppendColumn();
      c->SetFieldName(QString::fromLatin1(field));
      c->SetWidth(width);
      c->OpensAtKnownLength = true;
      c->HoldsCodes = QLatin1String(field) == QLatin1String("code");
    }
    if (k.fitted) g.SetAutoFitColWidths(true);
    TColumnEh* code = g.Columns()->Items(0);
    TColumnEh* day = g.Columns()->Items(1);
    g.SetDataSource(&db.source);
    db.query.Open();
    ASSERT_EQ(db.query.AllRead(), k.firstRows >= kRows);
    ASSERT_LT(g.DataLink()->RecordCount(), kRows / 2) << "the last row is shown as the list opens";

    // The clerk stands on the fourth record; the rows come.
    db.query.MoveBy(3);
    const int firstShown = db.query.RecNo() - g.DataLink()->ActiveRecord();
    const int leftCol = g.LeftCol();
    if (k.sized) code->SetWidth(35);
    ASSERT_TRUE(HandleEventsUntil([&] { return db.query.AllRead(); }));
    QApplication::processEvents();
    EXPECT_EQ(db.query.RecNo(), 4);
    EXPECT_EQ(db.query.RecNo() - g.DataLink()->ActiveRecord(), firstShown) << "the rows in view moved";
    EXPECT_EQ(g.LeftCol(), leftCol);

    const QFontMetrics fm(code->Font().Font);
    EXPECT_GE(day->Width(), fm.horizontalAdvance(longDay) + 3);
    if (k.sized) {
      EXPECT_EQ(code->Width(), 35) << "the clerk's width undone";
      continue;
    }
    EXPECT_GE(code->Width(), fm.horizontalAdvance(full) + 3);
    // Scrolled to it, the last row shows its code and its date whole.
    db.query.Last();
    QApplication::processEvents();
    const int lastRow = g.TitleRowCount() + g.DataLink()->ActiveRecord();
    for (auto [column, whole] : {std::pair{code, full}, {day, longDay}}) {
      const QRect cell = g.CellRect(g.ColumnToGridIndex(column->Index()), lastRow);
      const std::vector<PaintedText> texts = TextsIn(PaintedTexts(g.viewport()), cell);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, whole);
      EXPECT_FALSE(g.HintInfoAt(cell.center()).Show) << "a tool tip over " << whole.toStdString();
    }
  }
}

// A bound edit box outside the grid, not focused, shows a text too long for it as a cell does:
// ending in "...", nothing cut at the box's edge, and whole as a tool tip; a text that fits is
// shown whole with no tool tip; focused, the text is the editor's own (it scrolls under the
// caret).
TEST(BoundEditCutTexts, ATextTooLongForTheBoxEndsInDotsAndShowsItselfWhole) {
  const struct Case {
    const char* name;
    TAlignment alignment;
    QString whole;
    bool cut;
  } cases[] = {
      {"a document number", taLeftJustify, QStringLiteral("TSGL202204240008"), true},
      {"a date and time", taLeftJustify, QStringLiteral("2022-4-24 9:05:00"), true},
      {"a name right-aligned", taRightJustify, QStringLiteral("东湖苑滨江国际花园城市综合体"), true},
      {"a name centred", taCenter, QStringLiteral("东湖苑滨江国际花园城市综合体"), true},
      {"a short code", taLeftJustify, QStringLiteral("A01"), false},
      {"a short code right-aligned", taRightJustify, QStringLiteral("A01"), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TDBEditEh edit;
    edit.SetAlignment(k.alignment);
    edit.resize(80, 21);
    edit.SetText(k.whole);
    QString drawn;
    for (const PaintedText& t : PaintedTexts(&edit)) {
      drawn += t.text;
      EXPECT_LE(t.hiddenWidth(), 1.0) << "\"" << t.text.toStdString() << "\" cut at the box's edge";
    }
    if (k.cut) {
      EXPECT_TRUE(drawn.endsWith(QStringLiteral("..."))) << drawn.toStdString();
      EXPECT_TRUE(k.whole.startsWith(drawn.chopped(3))) << drawn.toStdString();
    } else {
      EXPECT_EQ(drawn, k.whole);
    }
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &help);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), k.cut ? k.whole : QString());
    QToolTip::hideText();
  }
}

// What a date box shows: its date, or nothing when it holds none, never the separators of its
// mask (" - -", "  -  -     :  :  "), whether the clerk is in it or not; the separators come with
// the first digit typed, and a date typed and then cleared leaves the box showing nothing again.
TEST(DateBoxShownTexts, ABoxWithoutADateShowsNothingUntilTheClerkIsInIt) {
  const TDateTime day = EncodeDate(2004, 6, 1) + EncodeTime(9, 5, 0, 0);
  const struct Case {
    const char* name;
    TDateTimeKindEh kind;
    bool dated;
    bool readOnly;
    QString shown;  // unfocused
  } cases[] = {
      {"a date box without a date", dtkDateEh, false, false, QString()},
      {"a date-and-time box without one", dtkDateTimeEh, false, false, QString()},
      {"a read-only date box without a date", dtkDateEh, false, true, QString()},
      {"a date box with a date", dtkDateEh, true, false, QStringLiteral("2004-06-01")},
      {"a date-and-time box with one", dtkDateTimeEh, true, false, QStringLiteral("2004-06-01 09:05:00")},
  };
  auto drawn = [](QWidget* w) {
    QString out;
    for (const PaintedText& t : PaintedTexts(w)) out += t.text;
    return out;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TDBDateTimeEditEh box;
    box.SetKind(k.kind);
    box.resize(160, 21);
    box.SetValue(k.dated ? Variant::dateTime(day) : Variant::null());
    box.SetReadOnly(k.readOnly);
    EXPECT_EQ(drawn(&box).trimmed(), k.shown);
    // Entered (not chosen: a chosen text is drawn twice).
    box.DoEnter();
    box.deselect();
    EXPECT_EQ(drawn(&box).trimmed(), k.shown);
    box.DoExit();
    EXPECT_EQ(drawn(&box).trimmed(), k.shown);
  }
  // Typed, then cleared.
  TDBDateTimeEditEh box;
  box.resize(160, 21);
  box.DoEnter();
  box.SetSel(0, 0);
  testkeys::type(&box, QStringLiteral("2"));
  EXPECT_EQ(drawn(&box), QStringLiteral("2   -  -  "));
  testkeys::type(&box, QStringLiteral("0250506"));
  box.DoExit();
  EXPECT_EQ(drawn(&box), QStringLiteral("2025-05-06"));
  box.DoEnter();
  box.SelectAll();
  testkeys::press(&box, Qt::Key_Delete);
  box.DoExit();
  EXPECT_TRUE(box.Value().isNull());
  EXPECT_EQ(drawn(&box), QString());
}

}  // namespace

// A text far longer than its cell (a complaint of 40,000 characters, a line of characters beyond
// the basic plane) on one line and wrapped: the cell shows the longest beginning that fits, then
// "...", cut on a whole character, and on one line a beginning one character longer would not fit.
TEST(DBGridCutTexts, ATextOfManyThousandCharactersIsCutToTheLongestBeginningThatFits) {
  QString complaint, rare;
  const QString pool = QStringLiteral("楼道电梯噪音漏水墙面开裂停车位绿化保洁门禁ab");
  for (int i = 0; i < 40000; ++i) complaint += pool[(i * 5 + i / 11) % pool.size()];
  const char32_t points[] = {0x20000, 0x20001, U'x', 0x1F600};
  for (int i = 0; i < 300; ++i) rare += QString::fromUcs4(&points[i % 4], 1);
  const QFont font = QApplication::font();
  const QFontMetrics fm(font);
  const struct Case {
    const char* name;
    QString text;
    int width, lines;
    bool wrap;
  } cases[] = {
      {"long complaint, one line", complaint, 180, 1, false},
      {"long complaint, wrapped in three lines", complaint, 180, 3, true},
      {"rare characters, one line", rare, 97, 1, false},
      {"rare characters, one line, narrower", rare, 90, 1, false},
      {"rare characters, wrapped in two lines", rare, 61, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect cell(0, 0, c.width, c.lines * fm.height() + 4);
    const TCellTextFit fit = FitCellText(font, cell, 2, 2, c.wrap, taLeftJustify, c.text, 2, 2);
    ASSERT_TRUE(fit.Cut);
    ASSERT_TRUE(fit.Shown.endsWith(QStringLiteral("...")));
    EXPECT_EQ(WithoutHalfCharacters(fit.Shown), fit.Shown) << "half a character shown";
    const QStringList lines = fit.Shown.split(QLatin1Char('\n'));
    EXPECT_LE(lines.size(), c.lines);
    const QString shown = lines.join(QString()).chopped(3);
    ASSERT_TRUE(c.text.startsWith(shown)) << "the cell shows no beginning of the text";
    const int room = c.width - 2 - 2;  // the cell's width less its margin and the text's indent
    EXPECT_LE(fm.horizontalAdvance(lines.last()), room);
    if (c.wrap) continue;
    const QString last = lines.last().chopped(3);
    const QString longer = last + c.text.mid(shown.size(), CharUnitsAt(c.text, shown.size())) + QStringLiteral("...");
    EXPECT_GT(fm.horizontalAdvance(longer), room) << "a longer beginning fits: " << longer.toStdString();
  }
}

// A title turned on its side (titles of several levels) in a column narrower than a line of its
// font: no turned line shows whole there, so it is laid across as a title of one line, ending in
// "..." inside the cell and whole under the mouse; in a column as wide as a line it stands
// turned and whole, with no tool tip.
TEST(DBGridCutTexts, ATitleTurnedOnItsSideInAColumnNarrowerThanALineEndsInDots) {
  const QString caption = QStringLiteral("联系电话与业主名称");
  GridDbFixture db{QStringLiteral("code VARCHAR(16), blank VARCHAR(8)")};
  db.Exec(QStringLiteral("INSERT INTO t (code, blank) VALUES ('A1', '')"));
  ShownGrid g(400, 300);
  g.SetUseMultiTitle(true);
  TColumnEh* code = g.Columns()->AppendColumn();
  code->SetFieldName(QStringLiteral("code"));
  TColumnEh* c = g.Columns()->AppendColumn();
  c->SetFieldName(QStringLiteral("blank"));
  c->Title()->SetCaption(caption);
  c->Title()->SetOrientation(tohVertical);
  g.SetDataSource(&db.source);
  db.query.Open();
  const QFontMetrics fm(c->Title()->Font().Font);
  const int line = fm.height();
  ASSERT_LT(fm.horizontalAdvance(QStringLiteral("...")) + 3, line - 1) << "the sign is as wide as a line";
  const int x = g.ColumnToGridIndex(c->Index());
  const struct Case {
    int width;
    bool sign;
  } cases[] = {{line - 1, true}, {line + 8, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.width);
    c->SetWidth(k.width);
    QApplication::processEvents();
    const QRect cell = g.CellRect(x, 0);
    const std::vector<PaintedText> painted = PaintedTexts(g.viewport());
    ExpectNothingCutByItsClip(painted);
    QStringList drawn;
    for (const PaintedText& t : TextsIn(painted, cell)) drawn << t.text;
    ASSERT_EQ(drawn.size(), 1) << drawn.join(QStringLiteral(" | ")).toStdString();
    const TGridHintInfo hint = g.HintInfoAt(QPoint(cell.center().x(), cell.bottom() - 4));
    if (k.sign) {
      EXPECT_TRUE(drawn[0].endsWith(QStringLiteral("...")) && caption.startsWith(drawn[0].chopped(3))) << drawn[0].toStdString();
      EXPECT_TRUE(hint.Show && hint.ToolTip) << "no tool tip over the cut title";
      EXPECT_EQ(hint.Text, caption);
    } else {
      EXPECT_EQ(drawn[0], caption);
      EXPECT_FALSE(hint.Show) << "a tool tip over a title shown whole";
    }
  }
}
