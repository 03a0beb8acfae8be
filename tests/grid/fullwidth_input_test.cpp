// Full-width digits, signs and date separators, typed as keys or committed by an input method,
// in the places of the grid library that read numbers and dates from what the clerk types: the
// money editor's calculator drop-down, the grid's filter row and the print setup's margins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhFilter.h"
#include "grid/DBGridEhInplace.h"
#include "grid/PrnDbgeh.h"
#include "grid/PrnDgDlg.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/keys.h"
#include "tests/support/scratch_db.h"
#include "tests/support/scripted_ui.h"

namespace {

// How the characters reach the widget: one key press each, or one input method commit.
enum class Input { Keys, InputMethod };

void deliver(QWidget* w, Input how, const QString& text) {
  if (how == Input::Keys) {
    testkeys::type(w, text);
    return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(w, &commit);
}

const char* nameOf(Input how) { return how == Input::Keys ? "keys" : "input method"; }

// A money column in a table of one row (1), shown by a data-aware number editor.
struct MoneyEditor {
  QTemporaryDir dir;
  TADOConnection conn;
  TADOQuery query;
  TDataSource source;
  TDBNumberEditEh edit;
  MoneyEditor() {
    OpenScratchDatabase(conn, dir.path(), QStringLiteral("money.db"));
    conn.Execute(QStringLiteral("create table t (id integer primary key, amount money)"));
    conn.Execute(QStringLiteral("insert into t values (1, 1)"));
    ReadThrough(query, conn, QStringLiteral("select * from t"), source);
    query.Open();
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("amount"));
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.DoEnter();
  }
};

}  // namespace

// The calculator drop-down of the money editor takes what it is given as the editor does:
// full-width digits, point and operators, as keys and as an input method's text; Enter
// computes, the next Enter takes the result, which the field holds once the editor is left.
TEST(FullWidthInput, TheCalculatorDropDownTakesFullWidthKeysAndInputMethodText) {
  const struct {
    const char* typed;
    const char* display;  // the calculator's display before Enter
    double written;
  } cases[] = {
      {"５１２", "512", 512},
      {"１２．５", "12.5", 12.5},
      {"１００＋２３", "23", 123},
      {"６＊７", "7", 42},
      {"９０／４", "4", 22.5},
      {"５０－８", "8", 42},
      {"３。２５", "3.25", 3.25},  // the ideographic full stop as the point
  };
  for (Input how : {Input::Keys, Input::InputMethod}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(how)) + " " + c.typed);
      MoneyEditor m;
      m.edit.OpenDropDown();
      ASSERT_TRUE(m.edit.CalcShown());
      deliver(&m.edit, how, QString::fromUtf8(c.typed));
      EXPECT_EQ(m.edit.PopupCalculator()->DisplayText(), QString::fromUtf8(c.display));
      EXPECT_TRUE(m.edit.CalcShown());
      testkeys::press(&m.edit, Qt::Key_Return);  // computes
      testkeys::press(&m.edit, Qt::Key_Return);  // takes the result
      EXPECT_FALSE(m.edit.CalcShown());
      m.edit.DoExit();
      EXPECT_DOUBLE_EQ(m.query.FieldByName(QStringLiteral("amount"))->AsFloat(), c.written);
    }
  }
}

// The calculator itself, focused, takes the same characters.
TEST(FullWidthInput, TheCalculatorTakesFullWidthCharactersWhenFocused) {
  for (Input how : {Input::Keys, Input::InputMethod}) {
    SCOPED_TRACE(nameOf(how));
    TCalculatorEh calc;
    calc.show();
    deliver(&calc, how, QString::fromUtf8("１２＋３０＝"));
    EXPECT_EQ(calc.DisplayText(), QStringLiteral("42"));
  }
}

// One key press may carry several characters (an input method or a tool typing a whole
// text as one key): the editor types each of them, and so does its calculator, shown or focused.
TEST(FullWidthInput, TheCalculatorTakesEveryCharacterOfOneKey) {
  const struct {
    const char* typed;
    const char* display;
  } cases[] = {
      {"512", "512"},
      {"１２．５", "12.5"},
      {"100+23=", "123"},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    SCOPED_TRACE(c.typed);
    auto oneKey = [&typed](QWidget* w) {
      QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
      QApplication::sendEvent(w, &down);
    };
    MoneyEditor m;
    m.edit.OpenDropDown();
    ASSERT_TRUE(m.edit.CalcShown());
    oneKey(&m.edit);
    EXPECT_EQ(m.edit.PopupCalculator()->DisplayText(), QString::fromUtf8(c.display)) << "shown";
    TCalculatorEh calc;
    calc.show();
    oneKey(&calc);
    EXPECT_EQ(calc.DisplayText(), QString::fromUtf8(c.display)) << "focused";
  }
}

namespace {

// A grid with its filter row over names, amounts and days.
struct FilterGrid {
  GridDbFixture db{QStringLiteral("name VARCHAR(20), amount FLOAT, day DATETIME")};
  TDBGridEh g;
  FilterGrid() {
    const char* rows[] = {"'甲', 50, '2025-05-06 00:00:00'", "'乙', 100, '2025-05-07 00:00:00'",
                          "'丙', 150, '2025-05-06 00:00:00'", "'１００号', 7, '2025-06-01 00:00:00'"};
    for (const char* r : rows) db.Exec(QStringLiteral("INSERT INTO t (name, amount, day) VALUES (%1)").arg(QString::fromUtf8(r)));
    g.resize(460, 300);
    ShowWithFilterRow(g, db);
  }
  int columnOf(const char* field) {
    for (int i = 0; i < g.Columns()->Count(); ++i)
      if (g.Columns()->Items(i)->FieldName() == QLatin1String(field)) return i;
    return -1;
  }
  // Clicks the column's filter cell, gives it `text` over what it shows, then Enter.
  void filter(const char* field, Input how, const QString& text) {
    TInplaceFilterEditEh* e = ClearedFilterCell(g, columnOf(field));
    ASSERT_TRUE(e);
    deliver(e, how, text);
    testkeys::press(e, Qt::Key_Return);
  }
  QStringList names() {
    QStringList out;
    for (db.query.First(); !db.query.Eof(); db.query.Next()) out << db.query.FieldByName(QStringLiteral("name"))->AsString();
    return out;
  }
};

}  // namespace

// The filter row reads a number or a date typed in full-width characters as the ASCII one;
// a text column keeps the characters as typed.
TEST(FullWidthInput, TheFilterRowReadsFullWidthNumbersAndDates) {
  const struct {
    const char* field;
    const char* typed;
    const char* names;
    const char* cellText;  // what the filter cell shows afterwards
  } cases[] = {
      {"amount", "１００", "乙", "100"},
      {"amount", "＞１００", "丙", ">100"},
      {"amount", "＞＝５０　ＡＮＤ　＜１５０", "甲|乙", ">=50 AND <150"},
      {"amount", "Ｉｎ　（５０，１５０）", "甲|丙", "In (50,150)"},
      {"day", "２０２５－０５－０６", "甲|丙", "2025-05-06"},
      {"day", "＞２０２５－５－６", "乙|１００号", ">2025-5-6"},
      {"name", "１００", "１００号", "１００"},
      {"amount", "＞－５", "甲|乙|丙|１００号", ">-5"},
      {"amount", "＜７．５", "１００号", "<7.5"},
      {"amount", "＜７。５", "１００号", "<7.5"},
      {"amount", "1０0", "乙", "100"},
      {"amount", "＜＞１００", "甲|丙|１００号", "<>100"},
      {"day", "２０２５／５／６", "甲|丙", "2025/5/6"},
      {"day", "＜＝２０２５／０５／０６", "甲|丙", "<=2025/05/06"},
      {"name", "＞＝１００", "", "＞＝１００"},
  };
  for (Input how : {Input::Keys, Input::InputMethod}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(how)) + " " + c.field + " " + c.typed);
      ScriptedUi ui;
      FilterGrid f;
      f.filter(c.field, how, QString::fromUtf8(c.typed));
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
      EXPECT_EQ(f.names().join(QLatin1Char('|')), QString::fromUtf8(c.names));
      EXPECT_EQ(f.g.ColumnFilterText(f.columnOf(c.field)), QString::fromUtf8(c.cellText));
    }
  }
}

// The print setup's margins take full-width digits and the full-width point.
TEST(FullWidthInput, ThePrintSetupMarginsTakeFullWidthDigits) {
  for (Input how : {Input::Keys, Input::InputMethod}) {
    SCOPED_TRACE(nameOf(how));
    ScriptedUi ui;
    TPrintDBGridEh component;
    TfPrnDBGridEhSetupDialog dialog;
    dialog.LoadFrom(&component);
    QLineEdit* margin = dialog.seLeftMargin;
    margin->selectAll();
    margin->del();
    deliver(margin, how, QString::fromUtf8("２．５"));
    dialog.accept();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    dialog.StoreTo(&component);
    EXPECT_EQ(component.Page.LeftMargin, Money::fromDouble(2.5));
  }
}

// A paste of full-width digits into a number or date, in a data-aware editor and in a grid
// cell, is taken as the ASCII text; a text field keeps what was pasted.
TEST(FullWidthInput, PastedFullWidthNumbersAndDatesAreTakenAsTyped) {
  {
    MoneyEditor m;
    m.edit.selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8("５１２．５"));
    PressKey(&m.edit, Qt::Key_V, Qt::ControlModifier);
    m.edit.DoExit();
    EXPECT_DOUBLE_EQ(m.query.FieldByName(QStringLiteral("amount"))->AsFloat(), 512.5);
  }
  const struct {
    int column;  // 1 name, 2 amount, 3 day
    const char* pasted;
    const char* cellText;
  } cases[] = {
      {2, "５１２．５", "512.5"},
      {3, "２０２５－０５－０６", "2025-05-06"},
      {1, "１００号", "１００号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    GridOverTable f(QStringLiteral("name VARCHAR(20), amount FLOAT, day DATETIME"), QStringLiteral("name, amount, day"),
                    {QStringLiteral("'甲', 1, '2020-01-02 00:00:00'")});
    f.g.SelectColumnIndex(c.column);
    f.g.ShowEditor();
    auto* ed = qobject_cast<TDBGridInplaceEdit*>(f.g.InplaceEditor());
    ASSERT_NE(ed, nullptr);
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    ed->selectAll();
    PressKey(ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed->Text(), QString::fromUtf8(c.cellText));
  }
}

// Editors bound to no field (the date ranges and amounts of search windows) take a pasted
// full-width number or date as they take it typed.
TEST(FullWidthInput, UnboundEditorsTakePastedFullWidthAsTyped) {
  const struct {
    const char* pasted;
    const char* typedAs;  // the same given as keys
  } dates[] = {{"２０２５－０５－０６", "2025-05-06"}, {"２０２５－０５－０６　", "2025-05-06"}};
  for (const auto& c : dates) {
    SCOPED_TRACE(c.pasted);
    ScriptedUi ui;
    TDBDateTimeEditEh typed, pasted;
    for (TDBDateTimeEditEh* e : {&typed, &pasted}) {
      e->show();
      QApplication::setActiveWindow(e);
      e->setFocus();
      e->selectAll();
    }
    testkeys::type(&typed, QString::fromUtf8(c.typedAs));
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    PressKey(&pasted, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted.Text(), typed.Text());
    EXPECT_EQ(pasted.Value().toString(), typed.Value().toString());
    EXPECT_FALSE(pasted.Value().isNullOrEmpty());
  }
  const struct {
    const char* pasted;
    double value;
  } numbers[] = {{"５１２．５", 512.5}, {"－１２", -12}, {"1２3", 123}, {"　５１２　", 512}, {"１，２００", 1200}};
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.pasted);
    ScriptedUi ui;
    TDBNumberEditEh e;
    e.show();
    QApplication::setActiveWindow(&e);
    e.setFocus();
    e.selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    PressKey(&e, Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(e.Value().isNullOrEmpty());
    EXPECT_DOUBLE_EQ(e.Value().toDouble(), c.value);
  }
}

// An input method composing in the money editor while its calculator is shown: the commit
// goes to the calculator and the composition shown in the editor ends with it, as it would
// in any editor.
TEST(FullWidthInput, TheCalculatorsCommitEndsTheEditorsComposition) {
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // the caret drawn alike in every picture
  const struct {
    const char* composing;
    const char* commit;
    const char* display;
  } cases[] = {{"ｗｕ", "５", "5"}, {"yibai", "１００", "100"}, {"ｓａｎ", "３。５", "3.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.composing);
    MoneyEditor m;
    m.edit.OpenDropDown();
    ASSERT_TRUE(m.edit.CalcShown());
    QInputMethodEvent composing(QString::fromUtf8(c.composing), {});
    QApplication::sendEvent(&m.edit, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(c.commit));
    QApplication::sendEvent(&m.edit, &commit);
    EXPECT_EQ(m.edit.PopupCalculator()->DisplayText(), QString::fromUtf8(c.display));
    const QImage after = m.edit.grab().toImage();
    QInputMethodEvent none;  // what the input method sends once nothing is composed
    QApplication::sendEvent(&m.edit, &none);
    EXPECT_EQ(after, m.edit.grab().toImage()) << "a composition is still shown in the editor";
    EXPECT_EQ(m.edit.PopupCalculator()->DisplayText(), QString::fromUtf8(c.display));
  }
  QApplication::setCursorFlashTime(flash);
}

// Every key of the calculator given in full width does what its ASCII key does: the percent,
// the sign change, the square root, the reciprocal and the clear keys among the digits and
// operators, in either letter case.
TEST(FullWidthInput, EveryCalculatorKeyInFullWidthActsAsItsAsciiKey) {
  const struct {
    const char* input;
    const char* display;
  } cases[] = {{"２００＊１０％", "20"}, {"５０－２０％＝", "40"}, {"１２ｃ３＋４＝", "7"}, {"１２Ｃ３", "3"},
               {"５ｉ", "-5"},        {"５Ｉ＋８＝", "3"},      {"９ｓ", "3"},          {"１６Ｓ＋１＝", "5"},
               {"４ｒ", "0.25"},      {"８Ｒ＊２＝", "0.25"},   {"７．５＋２。５＝", "10"}, {"１＋２＋３＝＝", "6"}};
  for (Input how : {Input::Keys, Input::InputMethod}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(how)) + " " + c.input);
      TCalculatorEh calc;
      calc.show();
      deliver(&calc, how, QString::fromUtf8(c.input));
      EXPECT_EQ(calc.DisplayText(), QString::fromUtf8(c.display));
    }
  }
}

namespace {

// How a refused text reaches a cell: typed as keys, committed by an input method, pasted, or
// typed with a slip mended (the character before the last typed wrong, erased and typed again),
// or typed without one character that is then put in at its place.
enum class Entry { Keys, InputMethod, Paste, SlipMended, MiddleLast };

const char* nameOf(Entry how) {
  switch (how) {
    case Entry::Keys: return "keys";
    case Entry::InputMethod: return "input method";
    case Entry::Paste: return "paste";
    case Entry::SlipMended: return "slip mended";
    case Entry::MiddleLast: return "middle typed last";
  }
  return "";
}

void enter(TCustomMaskEdit* e, Entry how, const QString& text) {
  switch (how) {
    case Entry::Keys: testkeys::type(e, text); return;
    case Entry::InputMethod: deliver(e, Input::InputMethod, text); return;
    case Entry::Paste:
      QApplication::clipboard()->setText(text);
      PressKey(e, Qt::Key_V, Qt::ControlModifier);
      return;
    case Entry::SlipMended:
      testkeys::type(e, text.chopped(1) + QStringLiteral("９"));
      testkeys::press(e, Qt::Key_Backspace);
      testkeys::type(e, text.right(1));
      return;
    case Entry::MiddleLast: {
      const qsizetype middle = text.size() / 2;
      testkeys::type(e, text.left(middle) + text.mid(middle + 1));
      for (qsizetype i = middle + 1; i < text.size(); ++i) testkeys::press(e, Qt::Key_Left);
      testkeys::type(e, text.mid(middle, 1));
      return;
    }
  }
}

// What the clerk is told: the boxes shown and a message raised to the event loop.
QString toldOf(const ScriptedUi& ui, const QStringList& raised = {}) {
  return (ui.messageTexts() + raised).join(QLatin1Char('|'));
}

// The text within the quotes of a refusal.
QString quoted(const QString& text) { return QStringLiteral("“%1”").arg(text); }

}  // namespace

// A number or date the cell, the filter row or the number editor refuses is quoted as the clerk
// typed, committed or pasted it ("２０２５－１３－０６"), never as the box shows it narrowed.
TEST(FullWidthInput, ARefusedNumberOrDateIsQuotedAsTyped) {
  const struct {
    const char* field;
    const char* text;
  } cells[] = {
      {"day", "２０２５－１３－０６"},
      {"day", "2０25-2-30"},
      {"day", "１２号３"},
      {"amount", "１２．３．４"},
      {"amount", "1２.3.4"},
      {"amount", "－"},
  };
  for (Entry how : {Entry::Keys, Entry::InputMethod, Entry::Paste, Entry::SlipMended, Entry::MiddleLast}) {
    for (const auto& c : cells) {
      const QString text = QString::fromUtf8(c.text);
      SCOPED_TRACE(std::string(nameOf(how)) + " " + c.field + " " + c.text);
      ScriptedUi ui;
      GridOverTable f(QStringLiteral("name VARCHAR(20), amount FLOAT, day DATETIME"),
                      QStringLiteral("name, amount, day"), {QStringLiteral("'甲', 1, '2020-01-02 00:00:00'")});
      f.g.SelectColumnIndex(QLatin1String(c.field) == QLatin1String("day") ? 3 : 2);
      f.g.ShowEditor();
      auto* ed = qobject_cast<TDBGridInplaceEdit*>(f.g.InplaceEditor());
      ASSERT_NE(ed, nullptr);
      f.ds().Edit();  // as the first key the clerk types does
      ed->clear();
      enter(ed, how, text);
      ASSERT_EQ(ed->Text(), NarrowInputText(text)) << "the cell shows the text narrowed";
      EXPECT_EQ(ed->TypedText(), text);
      QStringList raised;
      try {
        testkeys::press(ed, Qt::Key_Return);
        if (f.ds().State() != dsBrowse) f.ds().Post();
      } catch (const Exception& e) {
        raised << e.message();
      }
      const QString told = toldOf(ui, raised);
      EXPECT_TRUE(told.contains(quoted(text))) << told.toStdString();
      if (text != NarrowInputText(text)) EXPECT_FALSE(told.contains(quoted(NarrowInputText(text)))) << told.toStdString();
    }
  }
  const struct {
    const char* field;
    const char* typed;
    const char* operand;  // the value the filter refuses, as typed
  } filters[] = {
      {"day", "２０２５－１３－０６", "２０２５－１３－０６"},
      {"day", "＞＝２０２５－２－３０", "２０２５－２－３０"},
      {"amount", "＜１２．３．４", "１２．３．４"},
      {"amount", "Ｉｎ　（５０，１。２。３）", "１。２。３"},
  };
  for (Input how : {Input::Keys, Input::InputMethod}) {
    for (const auto& c : filters) {
      SCOPED_TRACE(std::string(nameOf(how)) + " filter " + c.typed);
      ScriptedUi ui;
      FilterGrid f;
      QStringList raised;
      try {
        f.filter(c.field, how, QString::fromUtf8(c.typed));
      } catch (const Exception& e) {
        raised << e.message();
      }
      const QString told = toldOf(ui, raised);
      const QString operand = QString::fromUtf8(c.operand);
      EXPECT_TRUE(told.contains(quoted(operand))) << told.toStdString();
      EXPECT_FALSE(told.contains(quoted(NarrowInputText(operand)))) << told.toStdString();
    }
  }
  // The number editor refusing a paste quotes the clipboard's text.
  for (const char* pasted : {"１２．３．４", "１，２３４．５．６"}) {
    SCOPED_TRACE(pasted);
    ScriptedUi ui;
    MoneyEditor m;
    m.edit.selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(pasted));
    PressKey(&m.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(toldOf(ui).count(quoted(QString::fromUtf8(pasted))), 1) << toldOf(ui).toStdString();
  }
}
