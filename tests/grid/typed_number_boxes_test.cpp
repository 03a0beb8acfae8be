// One answer for each number a clerk types or pastes, in every box of the grid library that takes
// one: the number box reader, a number field given the text, a number cell's editor pasted into
// and posted, the grid's paste of a block of text, the filter row of a number column and the
// number editor. A number cell reads "12,5" as the number editor and the filter row read it (125,
// as typing the digits 1, 2, 5 makes it); whole numbers and amounts are read by the same rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include <cmath>
#include <string>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhClipboard.h"
#include "grid/DBGridEhInplace.h"
#include "grid/DbUtilsEh.h"
#include "platform/data/field.h"
#include "platform/exception.h"
#include "platform/typednumber.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/number_box_entry.h"
#include "tests/support/scripted_ui.h"

namespace typed_number_boxes {

const std::string kRefused = "refused";

std::string NumberText(double v) { return QString::number(v, 'g', 15).toStdString(); }

// A column of one kind: its declared type in the table.
enum class Kind { Number, Amount, Whole };
const char* DeclaredType(Kind k) { return k == Kind::Number ? "FLOAT" : k == Kind::Amount ? "MONEY" : "INTEGER"; }

// The number box reader of the column's kind.
std::string ReaderAnswer(Kind k, const QString& text) {
  if (k == Kind::Amount) {
    const std::optional<Money> m = TryReadNumberBoxAmount(text);
    return m ? NumberText(m->toDouble()) : kRefused;
  }
  if (k == Kind::Whole) {
    int64_t v = 0;
    return TryReadNumberBoxInteger(text, v) ? NumberText(double(v)) : kRefused;
  }
  double v = 0;
  return TryReadNumberBoxText(text, v) ? NumberText(v) : kRefused;
}

// A table of one row (v = 1) over a grid whose id column is hidden; the grid edits.
struct OneCell : GridOverTable {
  explicit OneCell(Kind k)
      : GridOverTable(QStringLiteral("v %1").arg(QLatin1String(DeclaredType(k))), QStringLiteral("v"), {QStringLiteral("1")}) {
    g.Columns()->Items(0)->SetVisible(false);
    g.SetOptions(g.Options() | dgEditing);
  }
  std::string Stored() {
    ds().Close();
    ds().Open();
    TField* f = ds().FieldByName("v");
    return f->IsNull() ? std::string("null") : NumberText(f->AsFloat());
  }
};

std::string FieldAnswer(Kind k, const QString& text) {
  OneCell c(k);
  c.ds().Edit();
  try {
    c.ds().FieldByName("v")->SetAsString(text);
    c.ds().Post();
  } catch (const Exception&) {
    c.ds().Cancel();
    return kRefused;
  }
  return c.Stored();
}

// The text pasted into the cell's editor over its whole text, then Enter.
std::string CellAnswer(Kind k, const QString& text) {
  ScriptedUi ui;
  OneCell c(k);
  c.g.setFocus();
  c.g.SelectColumnIndex(1);
  c.g.ShowEditor();
  auto* ed = qobject_cast<TDBGridInplaceEdit*>(c.g.InplaceEditor());
  if (!ed) return "no editor";
  ed->selectAll();
  QApplication::clipboard()->setText(text);
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  QApplication::sendEvent(ed, &paste);
  try {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ed, &enter);
    if (c.ds().State() != dsBrowse) c.ds().Post();
  } catch (const Exception&) {
    c.ds().Cancel();
    return kRefused;
  }
  if (!ui.messages().isEmpty()) return kRefused;
  return c.Stored();
}

// The text pasted into the grid as a block of one cell; a refused value asks whether to go on
// (the question is answered No when `refusalAsked`; asked otherwise, it fails the test).
std::string GridPasteAnswer(Kind k, const QString& text, bool refusalAsked) {
  ScriptedUi ui;
  if (refusalAsked) ui.answerMessage(mrNo);
  OneCell c(k);
  c.ds().First();
  c.g.SelectColumnIndex(1);
  auto* m = new QMimeData;
  m->setText(text);
  QApplication::clipboard()->setMimeData(m);
  PasteGridSelection(&c.g, false);
  if (c.ds().State() != dsBrowse) c.ds().Post();
  if (!ui.messages().isEmpty()) return kRefused;
  return c.Stored();
}

std::string FilterAnswer(const QString& text) {
  TSTFilterExpressionEh e;
  e.ValueKind = fvkNumberEh;
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  try {
    ParseFilterExpression(QStringLiteral("='%1'").arg(quoted), e);
  } catch (const Exception&) {
    return kRefused;
  }
  return e.FirstOperand.isNumeric() ? NumberText(e.FirstOperand.toDouble()) : kRefused;
}

// The number editor with four decimals: the text pasted over what it shows.
std::string EditorAnswer(const QString& text) {
  ScriptedUi ui;
  TDBNumberEditEh edit;
  edit.SetDecimalPlaces(4);
  EnterOverNumberBox(edit, text, true);
  if (!ui.messages().isEmpty() || edit.Value().isNullOrEmpty()) return kRefused;
  return NumberText(edit.Value().toDouble());
}

// The number editor bound to the column: the text pasted over what it shows, then the row posted.
std::string BoundEditorAnswer(Kind k, const QString& text) {
  ScriptedUi ui;
  OneCell c(k);
  TDBNumberEditEh edit;
  edit.SetDecimalPlaces(4);
  edit.SetDataSource(&c.db->source);
  edit.SetDataField(QStringLiteral("v"));
  EnterOverNumberBox(edit, text, true);
  try {
    if (c.ds().State() == dsBrowse) c.ds().Edit();
    edit.CommitEdit();
    c.ds().Post();
  } catch (const Exception&) {
    c.ds().Cancel();
    return kRefused;
  }
  if (!ui.messages().isEmpty()) return kRefused;
  return c.Stored();
}


TEST(TypedNumberBoxes, EveryNumberBoxGivesATypedTextOneAnswer) {
  const struct {
    const char* text;
    const char* number;  // what a number column makes of it; "refused"
    const char* amount;  // a money column
    const char* whole;   // an integer column
  } cases[] = {
      {"12,5", "125", "125", "125"},
      {"１２，５", "125", "125", "125"},
      {"1,2,3", "123", "123", "123"},
      {"1234,567", "1234567", "1234567", "1234567"},
      {"1,234.5", "1234.5", "1234.5", "refused"},
      {"１，２３４．５", "1234.5", "1234.5", "refused"},
      {"1.234,5", "1.2345", "1.2345", "refused"},
      {"12.5", "12.5", "12.5", "refused"},
      {" 7 ", "7", "7", "7"},
      {"－８", "-8", "-8", "-8"},
      {"1.5E3", "1500", "1500", "1500"},
      {"abc", "refused", "refused", "refused"},
      {"12号3", "refused", "refused", "refused"},
      {"3点2", "refused", "refused", "refused"},
      {"1-2", "refused", "refused", "refused"},
      {"1.2.3", "refused", "refused", "refused"},
      {"2025-5-6", "refused", "refused", "refused"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    for (const auto& [kind, name, wanted] : {std::tuple{Kind::Number, "number", c.number},
                                             std::tuple{Kind::Amount, "amount", c.amount},
                                             std::tuple{Kind::Whole, "whole number", c.whole}}) {
      SCOPED_TRACE(std::string(c.text) + " in a " + name + " column");
      EXPECT_EQ(ReaderAnswer(kind, text), wanted) << "number box reader";
      EXPECT_EQ(FieldAnswer(kind, text), wanted) << "field given the text";
      EXPECT_EQ(CellAnswer(kind, text), wanted) << "cell's editor, pasted into";
      EXPECT_EQ(GridPasteAnswer(kind, text, wanted == kRefused), wanted) << "grid paste";
      EXPECT_EQ(BoundEditorAnswer(kind, text), wanted) << "bound number editor";
    }
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FilterAnswer(text), c.number) << "filter row";
    EXPECT_EQ(EditorAnswer(text), c.number) << "number editor";
  }
}

// The texts at the edges of the rule: signs, a point or a mark with nothing on one side, digits
// other than ASCII and full-width ones, blanks inside, and amounts at the money type's limit and
// one step beyond it. Every box, the bound number editor among them, gives a text one answer
// for its column's kind: the same number or the same refusal, never Null or 0 in place of it.
TEST(TypedNumberBoxes, TextsAtTheEdgesOfTheRuleGetOneAnswerInEveryBox) {
  const struct {
    const char* text;
    const char* number;
    const char* amount;
    const char* whole;
  } cases[] = {
      {"-0", "0", "0", "0"},
      {"+5", "5", "5", "5"},
      {"１２", "12", "12", "12"},
      {"1e3", "1000", "1000", "1000"},
      {" 12 ", "12", "12", "12"},
      {"12.", "12", "12", "12"},
      {".5", "0.5", "0.5", "refused"},
      {",5", "5", "5", "5"},
      {"١٢", "refused", "refused", "refused"},
      {"12 345", "refused", "refused", "refused"},
      {"+", "refused", "refused", "refused"},
      {"-", "refused", "refused", "refused"},
      {"99999999999.9999", "99999999999.9999", "99999999999.9999", "refused"},
      {"99,999,999,999.9999", "99999999999.9999", "99999999999.9999", "refused"},
      {"-99999999999.9999", "-99999999999.9999", "-99999999999.9999", "refused"},
      {"100000000000", "100000000000", "refused", "100000000000"},
      {"-100000000000", "-100000000000", "refused", "-100000000000"},
      // Rounded to the ten-thousandth, the amount is at the limit (a number has it to 15 digits).
      {"99999999999.99995", "100000000000", "refused", "refused"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    for (const auto& [kind, name, wanted] : {std::tuple{Kind::Number, "number", c.number},
                                             std::tuple{Kind::Amount, "amount", c.amount},
                                             std::tuple{Kind::Whole, "whole number", c.whole}}) {
      SCOPED_TRACE(std::string(c.text) + " in a " + name + " column");
      EXPECT_EQ(ReaderAnswer(kind, text), wanted) << "number box reader";
      EXPECT_EQ(FieldAnswer(kind, text), wanted) << "field given the text";
      EXPECT_EQ(CellAnswer(kind, text), wanted) << "cell's editor, pasted into";
      EXPECT_EQ(GridPasteAnswer(kind, text, wanted == kRefused), wanted) << "grid paste";
      EXPECT_EQ(BoundEditorAnswer(kind, text), wanted) << "bound number editor";
    }
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FilterAnswer(text), c.number) << "filter row";
    EXPECT_EQ(EditorAnswer(text), c.number) << "number editor";
  }
}

// The number editor bound to the column, the text typed key by key (or pasted) over what it
// shows, and the box left: the number stored, or kRefused when the clerk was told and the column
// kept its 1.
std::string BoundEditorAnswer(Kind k, const QString& text, bool paste) {
  ScriptedUi ui;
  OneCell c(k);
  TDBNumberEditEh edit;
  edit.SetDataSource(&c.db->source);
  edit.SetDataField(QStringLiteral("v"));
  EnterOverNumberBox(edit, text, paste);
  try {
    edit.DoExit();
    if (c.ds().State() != dsBrowse) c.ds().Post();
  } catch (const EConvertError& e) {
    c.ds().Cancel();
    if (c.Stored() != "1") return "refused, but the column holds " + c.Stored();
    if (k == Kind::Whole && e.message() != TypedIntegerRefusal(text) && e.message() != TypedNumberRefusal(text))
      return "refused with " + e.message().toStdString();
    return kRefused;
  }
  if (!ui.messages().isEmpty()) return kRefused;
  return c.Stored();
}

// A whole-number column's editor takes a text as the column's cell takes it: a number with a
// fraction is refused, never rounded by the column; a whole number in any writing is that number.
TEST(TypedNumberBoxes, AWholeNumberEditorTakesWhatItsCellTakes) {
  const struct {
    const char* text;
    const char* whole;   // an integer column: the number, or "refused"
    const char* number;  // a number column, for the contrast
  } cases[] = {
      {"12.5", "refused", "12.5"},
      {"-0.5", "refused", "-0.5"},
      {"12.05", "refused", "12.05"},
      {"12", "12", "12"},
      {"12.00", "12", "12"},
      {"1,200", "1200", "1200"},
      {"１２", "12", "12"},
      {"－３", "-3", "-3"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CellAnswer(Kind::Whole, text), c.whole) << "cell's editor";
    // (A comma typed with the keyboard is the editor's decimal point: "1,200" is pasted only. A
    // fraction's digits typed are keys the box does not take, as a money box takes no digit
    // beyond its places: typed, such a text is never more than its whole part.)
    if (!text.contains(QLatin1Char(',')) && std::string(c.whole) != "refused")
      EXPECT_EQ(BoundEditorAnswer(Kind::Whole, text, false), c.whole) << "bound editor, typed";
    EXPECT_EQ(BoundEditorAnswer(Kind::Whole, text, true), c.whole) << "bound editor, pasted";
    EXPECT_EQ(BoundEditorAnswer(Kind::Number, text, true), c.number) << "bound editor over a number column";
  }
}

// What a number cell shows, given back to it unchanged, is the number it holds: its display
// format's thousands separators and the amount's currency form included.
TEST(TypedNumberBoxes, ACellTakesBackTheTextItShows) {
  const struct {
    Kind kind;
    const char* format;  // the field's display format; "" for none
    double value;
  } cases[] = {
      {Kind::Number, "", 1234567.25},
      {Kind::Number, "#,##0.00", 1234567.25},
      {Kind::Number, "#,##0.00", -0.5},
      {Kind::Amount, "", 1234567.1234},
      {Kind::Amount, "#,##0.00", 1234567.25},
      {Kind::Whole, "#,##0", 1234567},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(DeclaredType(c.kind)) + " " + c.format + " " + NumberText(c.value));
    OneCell cell(c.kind);
    TField* f = cell.ds().FieldByName("v");
    f->DisplayFormat = QString::fromUtf8(c.format);
    cell.ds().Edit();
    f->SetAsFloat(c.value);
    cell.ds().Post();
    for (const QString& shown : {f->DisplayText(), f->Text()}) {
      SCOPED_TRACE(shown.toStdString());
      cell.ds().Edit();
      try {
        f->SetText(shown);
      } catch (const Exception& e) {
        ADD_FAILURE() << e.what();
      }
      EXPECT_EQ(NumberText(f->AsFloat()), NumberText(c.value));
      cell.ds().Cancel();
    }
  }
}

}  // namespace typed_number_boxes
