// What the clerk types, pastes or commits through an input method into a bound box, a combo
// box or a grid cell reaches the row whole: a code keeps its last characters when typed with
// blanks around it (the office drops those blanks from a code, so they do not count against
// the column), a name keeps its blanks, and a character outside the basic plane ("𠮷", a
// character of family names) is stored whole or refused whole, never as half of it. Every case
// reads the stored row back from the SQLite file.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhInplace.h"
#include "platform/data/ado.h"
#include "platform/textlength.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/scratch_db.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_seed.h"

// Named apart: the sources of a folder are compiled in batches.
namespace kepttext {

QString kt(const char* s) { return QString::fromUtf8(s); }

// Columns of eight characters: `code` holds codes, `name` names; the row holds older texts.
constexpr int kKeptLimit = 8;
const char* const kOldCode = "OLD1";
const char* const kOldName = "原来的名";

struct KeptTextDb {
  QTemporaryDir dir;
  TADOConnection conn;
  TADOQuery query;
  TDataSource source;
  KeptTextDb() {
    OpenScratchDatabase(conn, dir.path(), QStringLiteral("kept.mdb"));
    conn.Execute(QStringLiteral("create table t (id integer primary key, code varchar(8), name varchar(8), "
                                "qty integer, day datetime)"));
    conn.Execute(kt("insert into t values (1, 'OLD1', '原来的名', 5, '2026-01-02 00:00:00')"));
    query.CodeFields << QStringLiteral("code");
    ReadThrough(query, conn, QStringLiteral("select * from t"), source);
    query.Open();
  }
  // The column's value as the file holds it, read by a query of its own.
  Variant stored(const QString& column) {
    return ReadAlone(conn, QStringLiteral("select %1 from t where id = 1").arg(column));
  }
  void postPending() {
    if (query.State() == dsEdit || query.State() == dsInsert) query.Post();
  }
};

// How a text enters the box.
enum class Entry { KeyPerCharacter, OneKey, Paste, Commit };
const char* EntryName(Entry e) {
  switch (e) {
    case Entry::KeyPerCharacter: return "a key per character";
    case Entry::OneKey: return "one key with the whole text";
    case Entry::Paste: return "paste";
    case Entry::Commit: return "input-method commit";
  }
  return "";
}
constexpr Entry kEntries[] = {Entry::KeyPerCharacter, Entry::OneKey, Entry::Paste, Entry::Commit};

// The box it enters.
enum class Box { Edit, Combo, GridCell };
const char* BoxName(Box b) {
  switch (b) {
    case Box::Edit: return "bound edit";
    case Box::Combo: return "combo box";
    case Box::GridCell: return "grid cell";
  }
  return "";
}
constexpr Box kBoxes[] = {Box::Edit, Box::Combo, Box::GridCell};

// One key press (and its release) carrying `text`, as X delivers a key an input method or a
// tool types: a character beyond the basic plane comes as its two code units in one event.
void SendKeyText(QWidget* w, const QString& text) {
  const int key = text.size() == 1 ? testkeys::keyOfChar(text[0]) : int(Qt::Key_unknown);
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

// The whole characters of a text, each one or two code units.
QStringList WholeCharacters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    out << text.mid(i, n);
    i += n;
  }
  return out;
}

// Whether the text holds half of a character: a surrogate without its other half.
bool HasHalfCharacter(const QString& text) {
  for (const QString& c : WholeCharacters(text))
    if (c.size() == 1 && c[0].isSurrogate()) return true;
  return false;
}

// `first` gets the first key (a grid opens its cell editor with it), `rest` the keys after it.
void Enter(Entry how, QWidget* first, const std::function<QWidget*()>& rest, const QString& text) {
  switch (how) {
    case Entry::KeyPerCharacter: {
      bool atFirst = true;
      for (const QString& c : WholeCharacters(text)) {
        SendKeyText(atFirst ? first : rest(), c);
        atFirst = false;
      }
      break;
    }
    case Entry::OneKey: SendKeyText(first, text); break;
    case Entry::Paste:
      QApplication::clipboard()->setText(text);
      testkeys::press(rest(), Qt::Key_V, Qt::ControlModifier);
      break;
    case Entry::Commit: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(first, &commit);
      break;
    }
  }
}

// `text` entered over the whole of `column`'s text in a box of the kind, the record posted;
// what the file then holds.
QString EnterAndStore(KeptTextDb& db, Box box, Entry how, const QString& column, const QString& text) {
  if (box == Box::GridCell) {
    TDBGridEh grid;
    grid.resize(420, 300);
    grid.show();
    grid.SetDataSource(&db.source);
    grid.SelectColumnIndex(column == QLatin1String("code") ? 1 : 2);
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    auto editor = [&grid]() -> QWidget* {
      if (!grid.EditorMode()) {
        grid.ShowEditor();
        if (auto* ed = qobject_cast<TDBGridInplaceEdit*>(grid.InplaceEditor())) ed->selectAll();
      }
      return grid.InplaceEditor();
    };
    // Keys and commits start on the grid, which opens the cell editor with them; a paste goes
    // to the editor the clerk opened.
    Enter(how, how == Entry::Paste ? editor() : &grid, editor, text);
    db.postPending();
  } else {
    std::unique_ptr<TCustomDBEditEh> edit;
    if (box == Box::Combo) edit = std::make_unique<TDBComboBoxEh>();
    else edit = std::make_unique<TDBEditEh>();
    edit->SetDataSource(&db.source);
    edit->SetDataField(column);
    edit->show();
    EXPECT_EQ(edit->MaxLength(), kKeptLimit);
    edit->DoEnter();
    edit->SelectAll();
    QWidget* w = edit.get();
    Enter(how, w, [w] { return w; }, text);
    edit->DoExit();
    db.postPending();
  }
  return db.stored(column).toString();
}

// What the office keeps of `text` in a column of kKeptLimit characters, worked out apart from
// the boxes: a code without the blanks around it, any other text as it is; its length counted
// in characters.
int KeptLength(const QString& text, bool code) { return int(WholeCharacters(code ? text.trimmed() : text).size()); }
QString Kept(const QString& text, bool code) { return code ? text.trimmed() : text; }

// What typing `text` character by character leaves: each character is typed while the text
// then kept fits the column; one that does not is not typed and typing goes on.
QString TypedModel(const QString& text, bool code) {
  QString shown;
  for (const QString& c : WholeCharacters(text))
    if (KeptLength(shown + c, code) <= kKeptLimit) shown += c;
  return Kept(shown, code);
}

struct Expected {
  QString stored;
  bool refused = false;  // the clerk is told the limit
};

// The model's outcome of `text` entered `how` into a column of codes or names.
Expected ExpectedOutcome(Entry how, const QString& text, bool code) {
  if (how == Entry::Paste || how == Entry::Commit) {
    if (KeptLength(text, code) > kKeptLimit) return {kt(code ? kOldCode : kOldName), true};
    return {Kept(text, code), false};
  }
  return {TypedModel(text, code), false};
}

// Runs one text through every box and way of entering, against the model.
void CheckEveryBoxAndEntry(const QString& text, bool code) {
  const QString column = code ? QStringLiteral("code") : QStringLiteral("name");
  for (Box box : kBoxes)
    for (Entry how : kEntries) {
      SCOPED_TRACE(std::string(BoxName(box)) + ", " + EntryName(how) + ", " + column.toStdString());
      KeptTextDb db;
      ScriptedUi ui;
      const Expected want = ExpectedOutcome(how, text, code);
      const QString stored = EnterAndStore(db, box, how, column, text);
      EXPECT_EQ(stored, want.stored);
      EXPECT_FALSE(HasHalfCharacter(stored)) << "half of a character stored";
      if (want.refused) {
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastMessage().text, TextLengthRefusal(column, kKeptLimit, KeptLength(text, code)));
      } else {
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
      }
    }
}

const QString kRare = QString::fromUcs4(U"\U00020BB7");    // 𠮷
const QString kRarer = QString::fromUcs4(U"\U0002000B");   // 𠀋
const QString kWideBlank = QString(QChar(0x3000));

// ---- the table ----

TEST(KeptText, EveryBoxKeepsWhatWasTypedWhole) {
  struct Case {
    QString text;
    bool code;
  };
  const Case cases[] = {
      // A code of the full length with blanks around it keeps its last characters.
      {QStringLiteral(" AB12CD34 "), true},
      {QStringLiteral("  ab12cd34"), true},
      {kWideBlank + QStringLiteral("AB12CD34") + kWideBlank, true},
      // One character past the length is one too many, blanks or not.
      {QStringLiteral(" AB12CD345 "), true},
      // A name keeps its blanks, and they count.
      {kt(" 张三丰 "), false},
      {QStringLiteral(" AB12CD34 "), false},
      // Characters beyond the basic plane, at the length and one past it.
      {kRare + kt("田家"), false},
      {QString(kRare).repeated(8), false},
      {QString(kRarer).repeated(9), false},
      {QStringLiteral(" ") + kRare + QStringLiteral("AB12CD3 "), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    CheckEveryBoxAndEntry(c.text, c.code);
  }
}

TEST(KeptText, GeneratedTextsAreKeptWhole) {
  const unsigned seed = testseed::Seed("kept texts");
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return int(random() % unsigned(n)); };
  const QStringList letters{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("7"),
                            kt("楼"), kRare, kRarer};
  const QStringList blanks{QStringLiteral(" "), QStringLiteral("  "), kWideBlank, QString()};
  enum Made { BlanksAround, WideBlank, LowerCase, Rare, ShortByOne, AtLimit, OverByOne, kMadeKinds };
  int made[kMadeKinds] = {};
  auto everyKindMade = [&made] { return std::all_of(std::begin(made), std::end(made), [](int m) { return m > 0; }); };
  // Twelve texts, and more while some kind was not drawn yet: a run never passes for want of a
  // kind of text.
  for (int n = 0; n < 12 || (!everyKindMade() && n < 48); ++n) {
    const bool code = pick(2) == 0;
    const int length = kKeptLimit - 1 + pick(3);  // the limit - 1, the limit, the limit + 1
    QString body;
    for (int i = 0; i < length; ++i) body += letters[pick(letters.size())];
    // A name never begins or ends with a blank here: its blanks count, and a name of its full
    // length with them would only be another text past the limit.
    const QString before = code ? blanks[pick(blanks.size())] : QString();
    const QString after = code ? blanks[pick(blanks.size())] : QString();
    const QString text = before + body + after;
    if (!before.isEmpty() || !after.isEmpty()) ++made[BlanksAround];
    if (text.contains(kWideBlank)) ++made[WideBlank];
    if (text.contains(QLatin1Char('a')) || text.contains(QLatin1Char('z'))) ++made[LowerCase];
    if (text.contains(kRare) || text.contains(kRarer)) ++made[Rare];
    ++made[length < kKeptLimit ? ShortByOne : length == kKeptLimit ? AtLimit : OverByOne];
    SCOPED_TRACE(text.toStdString() + (code ? " (code)" : " (name)"));
    CheckEveryBoxAndEntry(text, code);
  }
  const char* names[] = {"blanks around", "full-width blank", "lower case", "beyond the basic plane",
                         "one short", "at the limit", "one over"};
  for (int k = 0; k < kMadeKinds; ++k) EXPECT_GT(made[k], 0) << "no text made " << names[k];
}

// ---- half of a character (a text cut between the two units of one) ----

// Another program may hand over a text cut inside a character beyond the basic plane. The half
// is no character: every box and way of entering leaves it out and keeps the rest, as the box
// shows it and as the file holds it.
TEST(KeptText, HalfOfACharacterIsLeftOutWhereverItComesFrom) {
  const QString high = QString(kRare[0]);
  const QString low = QString(kRare[1]);
  struct Case {
    QString text;
    bool code;
    QString kept;
  };
  const Case cases[] = {
      {kt("张") + high, false, kt("张")},
      {low + kt("张三"), false, kt("张三")},
      {kt("张") + high + kt("三") + low, false, kt("张三")},
      {QStringLiteral(" AB") + high + QStringLiteral("12 "), true, QStringLiteral("AB12")},
  };
  for (const Case& c : cases) {
    const QString column = c.code ? QStringLiteral("code") : QStringLiteral("name");
    for (Box box : kBoxes)
      for (Entry how : kEntries) {
        SCOPED_TRACE(std::string(BoxName(box)) + ", " + EntryName(how) + ", " + c.kept.toStdString());
        KeptTextDb db;
        ScriptedUi ui;
        const QString stored = EnterAndStore(db, box, how, column, c.text);
        EXPECT_EQ(stored, c.kept);
        EXPECT_FALSE(HasHalfCharacter(stored)) << "half of a character stored";
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
      }
  }
}

// An input method replaces a range of the text around the caret (a reconversion, a correction).
// A range whose ends fall between the two units of a character beyond the basic plane takes
// the whole character: the other half is never left behind, in the box or in the file.
TEST(KeptText, InputMethodRangeTakesAWholeCharacter) {
  const QString before = kt("A") + kRare;  // the caret after it: units A, high, low
  struct Case {
    const char* what;
    int start;  // from the caret, in code units as the event gives them
    int length;
    QString commit;
    QString kept;
  };
  const Case cases[] = {
      {"starting on the second half", -1, 1, kt("B"), kt("AB")},
      {"ending on the first half", -2, 1, kt("B"), kt("AB")},
      {"around the letter and the first half", -3, 2, kt("B"), kt("B")},
      {"the second half replaced by nothing", -1, 1, QString(), kt("A")},
      {"the first half replaced by nothing", -2, 1, QString(), kt("A")},
      {"the whole character", -2, 2, kt("B"), kt("AB")},
  };
  for (const Case& c : cases)
    for (Box box : {Box::Edit, Box::GridCell}) {
      SCOPED_TRACE(std::string(BoxName(box)) + ", " + c.what);
      KeptTextDb db;
      db.conn.Execute(QStringLiteral("update t set name = ?"), {Variant(before)});
      db.query.Close();
      db.query.Open();
      ScriptedUi ui;
      QInputMethodEvent commit;
      commit.setCommitString(c.commit, c.start, c.length);
      TCustomMaskEdit* ed = nullptr;
      TDBGridEh grid;
      TDBEditEh edit;
      if (box == Box::GridCell) {
        grid.resize(420, 300);
        grid.show();
        grid.SetDataSource(&db.source);
        grid.SelectColumnIndex(2);
        grid.ShowEditor();
        ed = qobject_cast<TDBGridInplaceEdit*>(grid.InplaceEditor());
      } else {
        edit.SetDataSource(&db.source);
        edit.SetDataField(QStringLiteral("name"));
        edit.show();
        edit.DoEnter();
        ed = &edit;
      }
      ASSERT_TRUE(ed);
      ASSERT_EQ(ed->text(), before);
      ed->setCursorPosition(int(before.size()));
      QApplication::sendEvent(ed, &commit);
      EXPECT_FALSE(HasHalfCharacter(ed->text())) << "half of a character left in the box";
      EXPECT_EQ(ed->text(), c.kept);
      if (box == Box::Edit) edit.DoExit();
      else grid.HideEditor();
      db.postPending();
      const QString stored = db.stored(QStringLiteral("name")).toString();
      EXPECT_EQ(stored, c.kept);
      EXPECT_FALSE(HasHalfCharacter(stored)) << "half of a character stored";
    }
}

// ---- boxes of numbers, dates and masks refuse a character beyond the basic plane whole ----

TEST(KeptText, NumberDateAndMaskedBoxesRefuseARareCharacterWhole) {
  struct Case {
    const char* box;
    const char* column;
    QString typed;
    Variant stored;  // after typing each whole character over the field's text
  };
  const Case cases[] = {
      {"number", "qty", QStringLiteral("1") + kRare + QStringLiteral("2"), Variant(12)},
      {"date", "day", kRare, Variant()},
      {"masked", "name", QStringLiteral("A") + kRare + QStringLiteral("B"), Variant(QStringLiteral("AB  "))},
      {"number cell", "qty", QStringLiteral("1") + kRare + QStringLiteral("2"), Variant(12)},
      {"date cell", "day", kRare, Variant()},
  };
  for (const Case& c : cases)
    for (Entry how : {Entry::KeyPerCharacter, Entry::OneKey, Entry::Commit}) {
      SCOPED_TRACE(std::string(c.box) + ", " + EntryName(how));
      KeptTextDb db;
      ScriptedUi ui;
      const QString column = QString::fromLatin1(c.column);
      const Variant before = db.stored(column);
      const QByteArray box(c.box);
      if (box.endsWith("cell")) {
        TDBGridEh grid;
        grid.resize(420, 300);
        grid.show();
        grid.SetDataSource(&db.source);
        grid.SelectColumnIndex(column == QLatin1String("qty") ? 3 : 4);
        grid.ShowEditor();
        auto* ed = qobject_cast<TDBGridInplaceEdit*>(grid.InplaceEditor());
        ASSERT_TRUE(ed);
        ed->selectAll();
        Enter(how, ed, [ed] { return ed; }, c.typed);
        EXPECT_FALSE(HasHalfCharacter(ed->Text())) << "half of a character typed";
        EXPECT_FALSE(ed->Text().contains(kRare));
        // The cell shows the number typed (how a grid writes a cell is tried elsewhere).
        if (!c.stored.isNullOrEmpty()) {
          EXPECT_EQ(ed->Text(), c.stored.toString());
          continue;
        }
      } else {
        std::unique_ptr<TCustomDBEditEh> edit;
        if (box == "number") edit = std::make_unique<TDBNumberEditEh>();
        else if (box == "date") edit = std::make_unique<TDBDateTimeEditEh>();
        else edit = std::make_unique<TDBEditEh>();
        edit->SetDataSource(&db.source);
        edit->SetDataField(column);
        if (box == "masked") edit->SetEditMaskExplicit(QStringLiteral("cccc;1;_"));
        edit->show();
        edit->DoEnter();
        edit->SelectAll();
        QWidget* w = edit.get();
        Enter(how, w, [w] { return w; }, c.typed);
        EXPECT_FALSE(HasHalfCharacter(edit->EditText())) << "half of a character typed";
        EXPECT_FALSE(edit->EditText().contains(kRare));
        edit->DoExit();
      }
      db.postPending();
      const Variant stored = db.stored(column);
      EXPECT_FALSE(HasHalfCharacter(stored.toString()));
      if (c.stored.isNullOrEmpty()) EXPECT_EQ(stored.toString(), before.toString());  // as it was
      else EXPECT_EQ(stored.toString(), c.stored.toString());
    }
}

}  // namespace kepttext
