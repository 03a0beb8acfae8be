#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <limits>

#include "grid/DBCtrlsEh.h"
#include "platform/data/field.h"
#include "tests/grid/dbgrid_fixture.h"
#include "platform/typednumber.h"
#include "platform/exception.h"
#include "tests/grid/editors_keys.h"
#include "tests/grid/number_box_entry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/window_active.h"

namespace {

// Chooses 粘贴 in the box's context menu; false when the menu shows no such entry.
bool PasteFromMenu(QWidget* box) {
  bool pasted = false;
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box, &menuEvent);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(w);
    if (!menu || !menu->isVisible()) continue;
    for (QAction* a : menu->actions())
      if (a->text().endsWith(QStringLiteral("\tCtrl+V")) && a->isEnabled()) {
        a->trigger();
        pasted = true;
      }
    menu->close();
  }
  return pasted;
}

// A text pasted over the whole of a number box: every thousands separator is dropped and the
// rest is read as a number ("12,5" is 125, as typing 1, 2, 5 makes it), full-width characters
// as the ASCII ones, rounded to the box's decimals. A text that is no number leaves the box as it
// was (its value too, Null included) and tells the clerk which text was refused.
TEST(TypedNumberEditors, PasteTable) {
  struct Case {
    const char* before;  // typed before the paste, then selected; "" for an empty box
    const char* clip;
    bool taken;
    double value;        // after the paste; for a refused paste the value typed before
  };
  const Case cases[] = {
      {"12.5", "12,5", true, 125},
      {"", "12,5", true, 125},
      {"12.5", "1,234.5", true, 1234.5},
      {"12.5", "1,2,3", true, 123},
      {"12.5", "1234,567", true, 1234567},
      {"12.5", "1.234,5", true, 1.2345},
      {"12.5", "１，２３４．５", true, 1234.5},
      {"12.5", "１２，５", true, 125},
      {"12.5", "－８", true, -8},
      {"12.5", "+7", true, 7},
      {"12.5", " 0.25 ", true, 0.25},
      {"12.5", "1.5E3", true, 1500},
      {"12.5", "0.123456", true, 0.1235},
      {"12.5", "abc", false, 12.5},
      {"12.5", "1x", false, 12.5},
      {"12.5", "12号3", false, 12.5},
      {"12.5", "1.2.3", false, 12.5},
      {"12.5", "1-2", false, 12.5},
      {"12.5", "1e400", false, 12.5},
      {"", "abc", false, 0},
      {"", "3栋2单元", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " <- " + c.clip);
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(4);
    edit.show();
    edit.DoEnter();
    testkeys::type(&edit, QString::fromUtf8(c.before));
    edit.selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    if (*c.before == 0 && !c.taken) {
      EXPECT_TRUE(edit.Value().isNullOrEmpty());
      EXPECT_EQ(edit.EditText(), QString());
    } else {
      EXPECT_FALSE(edit.Value().isNullOrEmpty());
      if (!edit.Value().isNullOrEmpty()) EXPECT_DOUBLE_EQ(edit.Value().toDouble(), c.value);
    }
    if (c.taken) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    } else {
      EXPECT_EQ(edit.EditText(), QString::fromUtf8(c.before));
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedNumberRefusal(QString::fromUtf8(c.clip))});
    }
  }
}

// A number too large for the box's field is refused with its reason; blanks alone paste
// nothing; a text given to the box whole reads as a paste does.
TEST(TypedNumberEditors, PasteBeyondTheBoxBlanksAndWholeText) {
  {
    GridDbFixture db(QStringLiteral("amount MONEY"));
    db.Exec(QStringLiteral("INSERT INTO t (amount) VALUES (0)"));
    db.query.Open();
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(4);
    edit.SetDataSource(&db.source);
    edit.SetDataField(QStringLiteral("amount"));
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    testkeys::type(&edit, QStringLiteral("12.5"));
    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("99999999999999999999"));
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_DOUBLE_EQ(edit.Value().toDouble(), 12.5);
    EXPECT_EQ(edit.EditText(), QStringLiteral("12.5"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8("超出范围"))) << ui.lastMessage().text.toStdString();
    QApplication::clipboard()->setText(QStringLiteral("   "));
    edit.selectAll();
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_DOUBLE_EQ(edit.Value().toDouble(), 12.5);
    EXPECT_EQ(ui.messages().size(), 1);
  }
  for (const char* text : {"12,5", "１２，５", "1,2,5"}) {
    SCOPED_TRACE(text);
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetText(QString::fromUtf8(text));
    EXPECT_DOUBLE_EQ(edit.Value().toDouble(), 125);
  }
}

}  // namespace

namespace {

// The separators a grouping box puts into what the clerk typed are the box's own: a number pasted
// into such a text (digits added at the end, in the middle, over a selection) makes the number
// the digits make, as typing the same digits does; it is not refused for the box's own commas.
TEST(TypedNumberEditors, PasteIntoTheBoxsOwnGroupingReadsTheDigits) {
  struct Case {
    const char* typed;  // typed key by key: the box groups it as it goes
    int from, length;   // the selection the paste replaces, in the grouped text
    const char* clip;
    double value;
    const char* shown;  // the text after the paste, grouped again
  };
  const Case cases[] = {
      {"1234", 5, 0, "5", 12345, "12,345"},
      {"1234", 5, 0, "567.25", 1234567.25, "1,234,567.25"},
      {"1234", 0, 0, "9", 91234, "91,234"},
      {"1234567", 2, 3, "0", 10567, "10,567"},   // "1,[234],567": the digits 234 become 0
      {"1234567", 0, 9, "1,000", 1000, "1,000"},
      {"1234", 5, 0, "x", 1234, "1,234"},        // no number: the text before the paste
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " <- " + c.clip);
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(2);
    edit.SetDisplayFormat(QStringLiteral("#,##0.00"));
    edit.show();
    edit.DoEnter();
    testkeys::type(&edit, QString::fromLatin1(c.typed));
    edit.setSelection(c.from, c.length);
    QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_DOUBLE_EQ(edit.Value().toDouble(), c.value);
    EXPECT_EQ(edit.EditText(), QString::fromLatin1(c.shown));
  }
}

}  // namespace

namespace {

// An amount box (four decimals, as the office's amount boxes are) bound to a money field keeps
// what a grid cell or a paste into the field keeps for the same text: more decimals are rounded
// half to even on the digits typed, never on the nearest double.
TEST(TypedNumberEditors, PastedAmountRoundsAsTheFieldDoes) {
  const char* clips[] = {"1.00005", "2.00015", "1.00025", "12345.67895", "-3.00005", "0.00005", "0.00015"};
  GridDbFixture db(QStringLiteral("amount MONEY"));
  db.Exec(QStringLiteral("INSERT INTO t (amount) VALUES (0)"));
  db.query.Open();
  for (const char* clip : clips) {
    SCOPED_TRACE(clip);
    db.query.Edit();
    db.query.FieldByName("amount")->SetAsString(QString::fromLatin1(clip));
    const Money asField = db.query.FieldByName("amount")->AsMoney();
    db.query.Cancel();
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(4);
    edit.SetDataSource(&db.source);
    edit.SetDataField("amount");
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    edit.selectAll();
    QApplication::clipboard()->setText(QString::fromLatin1(clip));
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(Money::fromDouble(edit.Value().toDouble()), asField);
    db.query.Cancel();
  }
}

}  // namespace

namespace {

// A box bound to a number field gives, for any text pasted into it, the answer a grid cell of the
// field gives (the field given the text): the same amount to the ten-thousandth or the same
// refusal, whatever places the box shows; and the amount it takes is stored and read back as it
// is. An amount's places and limit are the money type's; a number of a REAL column is not held
// to the money type's reach.
TEST(TypedNumberEditors, ABoundBoxTakesWhatTheFieldTakes) {
  const struct {
    const char* column;  // "amount" (MONEY) or "n" (REAL)
    int places;          // the box's DecimalPlaces
    const char* clip;
  } cases[] = {
      {"amount", 2, "99999999999.9999"},
      {"amount", 4, "99999999999.9999"},
      {"amount", 2, "-99999999999.9999"},
      {"amount", 2, "99,999,999,999.99994"},
      {"amount", 2, "99999999999.99995"},   // the half goes up to the limit: refused
      {"amount", 2, "100,000,000,000"},
      {"amount", 0, "1e11"},
      {"amount", 2, "0.00005"},
      {"amount", 2, "12.345"},
      {"amount", 2, "１２．３４５６"},
      {"n", 4, "1e15"},
      {"n", 4, "930000000000000"},
      {"n", 2, "-123456789012345678"},
      {"n", 4, "1e300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.places) + " <- " + c.clip);
    GridDbFixture db(QStringLiteral("amount MONEY, n REAL"));
    db.Exec(QStringLiteral("INSERT INTO t (amount, n) VALUES (7, 7)"));
    db.query.Open();
    TField* field = db.query.FieldByName(QString::fromLatin1(c.column));
    const QString clip = QString::fromUtf8(c.clip);
    // The cell's answer.
    db.query.Edit();
    QString refused;
    Variant cell;
    try {
      field->SetAsString(clip);
      cell = field->Value();
    } catch (const EConvertError& e) {
      refused = e.message();
    }
    db.query.Cancel();

    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(c.places);
    edit.SetDataSource(&db.source);
    edit.SetDataField(QString::fromLatin1(c.column));
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    edit.selectAll();
    QApplication::clipboard()->setText(clip);
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    if (!refused.isEmpty()) {
      EXPECT_EQ(ui.messageTexts(), QStringList{refused});
      EXPECT_EQ(edit.Value().toDouble(), 7);
      db.query.Cancel();
      continue;
    }
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    if (cell.type() == Variant::Currency) {
      EXPECT_EQ(edit.Value().toMoney().toString().toStdString(), cell.toMoney().toString().toStdString());
    } else {
      EXPECT_EQ(edit.Value().toDouble(), cell.toDouble());
    }
    edit.DoExit();
    ASSERT_NO_THROW(db.query.Post());
    db.query.Close();
    db.query.Open();
    field = db.query.FieldByName(QString::fromLatin1(c.column));
    if (cell.type() == Variant::Currency) EXPECT_EQ(field->AsMoney().toString().toStdString(), cell.toMoney().toString().toStdString());
    else EXPECT_EQ(field->AsFloat(), cell.toDouble());
  }
}

// A box of no field showing no decimals (a count of days) holds whole numbers as a whole-number
// field's box does: a fraction pasted is refused with its reason, never rounded or cut; a whole
// number in any form the boxes read is taken.
TEST(TypedNumberEditors, AWholeNumberBoxOfNoFieldRefusesAFraction) {
  const struct {
    const char* clip;
    double value;  // taken; 0 for refused
  } cases[] = {
      {"2.5", 0}, {"0.4", 0}, {"２．５", 0}, {"12,5", 125}, {"1e1", 10}, {"３０", 30}, {"7.0", 7}, {"-0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(0);
    edit.SetMaxValue(1000);
    edit.show();
    edit.DoEnter();
    testkeys::type(&edit, QStringLiteral("3"));
    edit.selectAll();
    const QString clip = QString::fromUtf8(c.clip);
    QApplication::clipboard()->setText(clip);
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    const bool taken = c.value != 0 || QString::fromUtf8(c.clip) == QStringLiteral("-0");
    if (taken) {
      EXPECT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
      EXPECT_EQ(edit.Value().toDouble(), c.value);
    } else {
      ASSERT_EQ(ui.messages().size(), 1);
      EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8("不是整数，请输入整数"))) << ui.lastMessage().text.toStdString();
      EXPECT_EQ(edit.Value().toDouble(), 3);
      EXPECT_EQ(edit.EditText(), QStringLiteral("3"));
    }
  }
}

}  // namespace

// The paste of the box's context menu is the paste of its keys: "12,5" is 125, and a text that is
// no number puts the text and value back and tells the clerk, never staying in the box.
TEST(TypedNumberEditors, PasteFromTheMenuReadsAsThePasteOfTheKeys) {
  const struct {
    const char* clip;
    bool taken;
    double value;
    const char* shown;
  } cases[] = {
      {"12,5", true, 125, "125"},
      {"1,234.5", true, 1234.5, "1234.5"},
      {"abc", false, 12.5, "12.5"},
      {"12号3", false, 12.5, "12.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(4);
    edit.show();
    edit.DoEnter();
    testkeys::type(&edit, QStringLiteral("12.5"));
    edit.selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
    ASSERT_TRUE(PasteFromMenu(&edit));
    EXPECT_EQ(edit.EditText(), QString::fromUtf8(c.shown));
    ASSERT_FALSE(edit.Value().isNullOrEmpty());
    EXPECT_DOUBLE_EQ(edit.Value().toDouble(), c.value);
    EXPECT_EQ(ui.messageTexts(), c.taken ? QStringList() : QStringList{TypedNumberRefusal(QString::fromUtf8(c.clip))});
  }
}


// A number typed into the filter row of a number column is read as the number editor reads the
// same text pasted into it: one answer for each text, the number or a refusal. (A text holding
// commas is written in quotes in the filter row, where bare commas separate a list's values.)
TEST(TypedNumberEditors, TheNumberFilterReadsAValueAsTheNumberEditorDoes) {
  const char* const texts[] = {
      "12,5",   "1,234.5", "1,2,3", "1234,567", "１，２３４．５", "１２，５", "－８", "+7", " 0.25 ",
      "1.5E3",  "1,000",   "1,000,000", "12,34", "0,5",  "abc",          "1x",   "1.2.3", "1-2",
      "1e400",  "12号3",
  };
  GridOverTable f(QStringLiteral("name VARCHAR(20), amount FLOAT"), QStringLiteral("name, amount"), {"'a', 5"});
  TSTColumnFilterEh* filter = f.g.Columns()->Items(2)->STFilter();
  for (const char* t : texts) {
    const QString text = QString::fromUtf8(t);
    SCOPED_TRACE(t);
    std::string byEditor;
    {
      ScriptedUi ui;
      TDBNumberEditEh edit;
      edit.show();
      edit.DoEnter();
      QApplication::clipboard()->setText(text);
      testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
      byEditor = ui.messages().isEmpty() && !edit.Value().isNullOrEmpty() ? edit.Value().toString().toStdString()
                                                                           : "refused";
    }
    std::string byFilter;
    try {
      filter->AssignFilterText(QStringLiteral("='%1'").arg(text));
      byFilter = filter->Expression.FirstOperand.type() == Variant::Double
                     ? filter->Expression.FirstOperand.toString().toStdString()
                     : "not a number";
    } catch (const Exception&) {
      byFilter = "refused";
    }
    EXPECT_EQ(byFilter, byEditor);
    double read = 0;
    EXPECT_EQ(byEditor, TryReadNumberBoxText(text, read) ? Variant(read).toString().toStdString() : "refused");
  }
}

namespace {

// The edit box bound to a money field, the text typed key by key or pasted over the whole box,
// then the box left and the record posted: the stored amount read back ("" when Null) and the
// messages the clerk saw.
struct AmountBoxAnswer {
  QString stored;
  QStringList told;
};
AmountBoxAnswer TypeOrPasteIntoAnAmountBox(const QString& text, bool paste) {
  GridDbFixture db(QStringLiteral("amount MONEY"));
  db.Exec(QStringLiteral("INSERT INTO t (amount) VALUES (7)"));
  db.query.Open();
  ScriptedUi ui;
  TDBNumberEditEh edit;
  edit.SetDecimalPlaces(4);
  edit.SetDisplayFormat(QStringLiteral("0.00##"));
  edit.SetDataSource(&db.source);
  edit.SetDataField(QStringLiteral("amount"));
  EnterOverNumberBox(edit, text, paste);
  edit.DoExit();
  EXPECT_NO_THROW(db.query.Post());
  db.query.Close();
  db.query.Open();
  TField* f = db.query.FieldByName(QStringLiteral("amount"));
  return {f->IsNull() ? QString() : f->AsMoney().toString(), ui.messageTexts()};
}

// The text typed or pasted into the amount box stores `stored`; `told` is part of the one message
// the clerk saw, "" when none was shown.
void ExpectAmountBoxStores(const char* text, bool paste, const char* stored, const char* told) {
  const AmountBoxAnswer a = TypeOrPasteIntoAnAmountBox(QString::fromUtf8(text), paste);
  EXPECT_EQ(a.stored, QString::fromUtf8(stored));
  if (*told) {
    ASSERT_EQ(a.told.size(), 1);
    EXPECT_TRUE(a.told[0].contains(QString::fromUtf8(told))) << a.told[0].toStdString();
  } else {
    EXPECT_TRUE(a.told.isEmpty()) << a.told.join(QStringLiteral(" / ")).toStdString();
  }
}

// Edge values typed key by key into an amount box bound to a money field (as the payment and
// deposit windows set theirs up), then the box left and the record posted: what is stored is the
// amount typed, exactly; a key that would take the amount past what the money type keeps is
// refused and the clerk is told why, in Chinese; nothing typed leaves the field as it was.
TEST(TypedNumberEditors, EdgeAmountsTypedKeyByKeyAreStoredAsTyped) {
  const struct {
    const char* typed;
    const char* stored;  // the stored amount read back ("" when Null)
    bool told;           // a key refused with the money limit's message
  } cases[] = {
      {"-0", "0", false},
      {"0.0001", "0.0001", false},
      {"99999999999.9999", "99999999999.9999", false},
      {"-99999999999.9999", "-99999999999.9999", false},
      {"100000000000", "10000000000", true},
      {"99999999999.99999", "99999999999.9999", false},  // a fifth decimal key refused, as every box does
      {"12,5", "12.5", false},  // the comma key types the decimal point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ExpectAmountBoxStores(c.typed, false, c.stored, c.told ? "金额超出范围" : "");
  }
}

// The amount forms a clerk meets, typed key by key and pasted: the amount stored is the one the
// text reads as, or nothing changes and the clerk is told; never another amount, never Null for a
// text that held one.
TEST(TypedNumberEditors, AmountFormsTypedAndPastedAreStoredAsTheyRead) {
  const struct {
    const char* text;
    bool paste;
    const char* stored;
    const char* told;  // part of the one message shown; "" for none
  } cases[] = {
      {"99999999999.9999", true, "99999999999.9999", ""},
      {"100000000000", true, "7", "金额超出范围"},
      {"-100000000000", true, "7", "金额超出范围"},
      {"-100000000000", false, "-10000000000", "金额超出范围"},
      {"12,5", true, "125", ""},  // pasted, "," is the thousands mark as in every box
      {"1e3", true, "1000", ""},
      {"1e3", false, "1000", ""},
      {"1e11", true, "7", "金额超出范围"},
      {"１２３．５", true, "123.5", ""},
      {"１２３．５", false, "123.5", ""},
      {"－０", true, "0", ""},
      {"-0", true, "0", ""},
      {" 12.5 ", true, "12.5", ""},
      {"   ", true, "7", ""},  // blanks alone paste nothing
      {"12 5", true, "7", "不是有效的数字"},
      {"1e", true, "7", "不是有效的数字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paste ? "pasted " : "typed ") + c.text);
    ExpectAmountBoxStores(c.text, c.paste, c.stored, c.told);
  }
}

// A whole number past what its box keeps is refused naming the range, whichever way it comes: the
// field given the text (a grid cell), a paste over the bound box, the key that takes the typed
// number past it; a fraction is still no whole number. What the box held is kept.
TEST(TypedNumberEditors, AWholeNumberPastItsBoxIsRefusedNamingTheRange) {
  const struct {
    const char* column;  // "i" INTEGER, "b" BIGINT: both keep 64 bits
    const char* text;
    const char* taken;   // the value kept, "" when refused
    const char* lo;      // the range told; "" for the fraction's refusal
    const char* hi;
    const char* typedKept;  // typed key by key: the value the box keeps ("" as when pasted)
  } cases[] = {
      {"i", "１２，５", "125", "", "", ""},
      {"i", "100000000000", "100000000000", "", "", ""},
      {"i", "1.5", "", "", "", ""},
      {"i", "99999999999999999999.5", "", "", "", ""},
      {"i", "9223372036854775807", "9223372036854775807", "", "", ""},
      {"i", "9223372036854775808", "", "-9223372036854775808", "9223372036854775807", "922337203685477580"},
      {"i", "-9223372036854775809", "", "-9223372036854775808", "9223372036854775807", "-922337203685477580"},
      {"i", "1e19", "", "-9223372036854775808", "9223372036854775807", ""},
      {"b", "-9223372036854775808", "-9223372036854775808", "", "", ""},
      {"b", "9007199254740993", "9007199254740993", "", "", ""},
      {"b", "99999999999999999999999", "", "-9223372036854775808", "9223372036854775807", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " <- " + c.text);
    const QString text = QString::fromUtf8(c.text);
    const QString wanted = !*c.taken ? (*c.lo ? WholeNumberRangeRefusal(text, QString::fromLatin1(c.lo).toLongLong(),
                                                                        QString::fromLatin1(c.hi).toLongLong())
                                              : TypedIntegerRefusal(text))
                                     : QString();
    GridDbFixture db(QStringLiteral("i INTEGER, b BIGINT"));
    db.Exec(QStringLiteral("INSERT INTO t (i, b) VALUES (7, 7)"));
    db.query.Open();
    TField* field = db.query.FieldByName(QString::fromLatin1(c.column));
    // The cell.
    db.query.Edit();
    QString refused;
    try {
      field->SetAsString(text);
      EXPECT_EQ(field->AsString(), QString::fromLatin1(c.taken));
    } catch (const EConvertError& e) {
      refused = e.message();
    }
    db.query.Cancel();
    EXPECT_EQ(refused, wanted);
    // The bound box, pasted into and typed into.
    for (const bool paste : {true, false}) {
      SCOPED_TRACE(paste ? "pasted" : "typed");
      if (!paste && !*c.typedKept) continue;
      ScriptedUi ui;
      TDBNumberEditEh edit;
      edit.SetDataSource(&db.source);
      edit.SetDataField(QString::fromLatin1(c.column));
      EnterOverNumberBox(edit, text, paste);
      EXPECT_EQ(ui.messageTexts(), wanted.isEmpty() ? QStringList() : QStringList{wanted});
      const QString kept = paste ? (*c.taken ? QString::fromLatin1(c.taken) : QStringLiteral("7"))
                                 : QString::fromLatin1(c.typedKept);
      edit.DoExit();
      EXPECT_NO_THROW(db.query.Post());
      db.query.Close();
      db.query.Open();
      EXPECT_EQ(db.query.FieldByName(QString::fromLatin1(c.column))->AsString(), kept);
      db.Exec(QStringLiteral("UPDATE t SET i = 7, b = 7"));
      db.query.Close();
      db.query.Open();
    }
  }
}

}  // namespace

namespace {

// A number box in a window of its own, shown, active and focused, as a window's box is when the
// clerk works in it.
struct BoxInWindow {
  QWidget window;
  TDBNumberEditEh* edit = new TDBNumberEditEh(&window);
  BoxInWindow() {
    window.resize(240, 60);
    edit->setGeometry(10, 10, 200, 26);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(WindowActiveWithin(&window));
    edit->setFocus();
  }
  QWindow* handle() { return window.windowHandle(); }
};

// Pastes the clipboard into the focused box of `box` as the clerk does: Ctrl+V on the keyboard,
// or a right click on the box and a click on 粘贴 in the menu it opens (each through the window
// system's queue, as the window gets them from the X server). False when no menu with 粘贴 came.
bool PasteAsTheClerk(BoxInWindow& box, bool byMenu) {
  if (!byMenu) {
    QTest::keyClick(box.handle(), Qt::Key_V, Qt::ControlModifier);
    return true;
  }
  const QPoint at = box.edit->geometry().center();
  QTest::mouseClick(box.handle(), Qt::RightButton, Qt::NoModifier, at);
  QMenu* menu = nullptr;
  if (!HandleEventsUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) && menu->isVisible(); }, 5000))
    return false;
  QAction* paste = StandardMenuAction(menu, QKeySequence::Paste);
  if (!paste || !paste->isEnabled() || !paste->text().startsWith(QString::fromUtf8("粘贴"))) {
    menu->close();
    return false;
  }
  QPointer<QMenu> open(menu);
  QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
  return HandleEventsUntil([&] { return !open || !open->isVisible(); }, 5000);
}

}  // namespace

// The paste of the box's menu, chosen with the mouse, is the paste of Ctrl+V: the same text is
// read the same way (the paste table: "12,5" is 125, full-width as narrow, a text that is no
// number refused with the clerk's message and the box as it was, never Null), and the box keeps
// the text as it came, which a later refusal quotes. Real clicks and keys through the window.
TEST(TypedNumberEditors, TheMenusPasteIsThePasteOfTheKeys) {
  const struct {
    const char* before;  // typed before the paste, then chosen whole; "" for an empty box
    const char* clip;
    const char* shown;   // after the paste
    const char* typed;   // TypedText() after it
    bool refused;
  } cases[] = {
      {"7", "12,5", "125", "125", false},
      {"", "12,5", "125", "125", false},
      {"7", "１２，５", "125", "１２５", false},
      {"7", "１２３４", "1,234", "１２３４", false},
      {"7", "1,234.5", "1,234.5", "1,234.5", false},
      {"7", "－８", "-8", "－８", false},
      {"7", "abc", "7", "7", true},
      {"7", "12号3", "7", "7", true},
      {"", "3栋2单元", "", "", true},
  };
  for (const auto& c : cases) {
    for (const bool byMenu : {false, true}) {
      SCOPED_TRACE(std::string(byMenu ? "menu: " : "Ctrl+V: ") + c.before + " <- " + c.clip);
      ScriptedUi ui;
      BoxInWindow box;
      box.edit->SetDisplayFormat(QStringLiteral(",0.####"));
      box.edit->SetDecimalPlaces(4);
      box.edit->DoEnter();
      testkeys::type(box.edit, QString::fromUtf8(c.before));
      box.edit->selectAll();
      QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
      ASSERT_TRUE(PasteAsTheClerk(box, byMenu));
      EXPECT_EQ(box.edit->EditText(), QString::fromUtf8(c.shown));
      EXPECT_EQ(box.edit->TypedText(), QString::fromUtf8(c.typed));
      if (*c.shown) EXPECT_EQ(box.edit->Value().toDouble(), ReadNumberBoxText(QString::fromUtf8(c.shown)));
      else EXPECT_TRUE(box.edit->Value().isNullOrEmpty());
      EXPECT_EQ(ui.messageTexts(),
                c.refused ? QStringList{TypedNumberRefusal(QString::fromUtf8(c.clip))} : QStringList());
    }
  }
}

// A key that would take the box's number past what its field keeps is refused, and the clerk's
// message quotes the number as the clerk typed it (full-width digits, an exponent, what a paste
// put in before it, by the menu or the keys), never the number the box read of it.
TEST(TypedNumberEditors, AKeyRefusedForTheReachQuotesWhatWasTyped) {
  const QString wholeRange = WholeNumberRangeRefusal(QString::fromUtf8("９２２３３７２０３６８５４７７５８０８"),
                                                     std::numeric_limits<int64_t>::min(),
                                                     std::numeric_limits<int64_t>::max());
  const auto amountRange = [](const char* quoted) {
    return QString::fromUtf8("金额超出范围：金额 %1 超出可保存的范围，金额的绝对值必须小于 100,000,000,000。")
        .arg(QString::fromUtf8(quoted));
  };
  const struct {
    const char* column;  // "amount" MONEY, "i" INTEGER
    const char* pasted;  // pasted over the box first ("" none)
    bool byMenu;         // the paste by the menu, else Ctrl+V
    const char* typed;   // then typed key by key; its last key is the one refused
    QString told;
  } cases[] = {
      {"amount", "", false, "９９９９９９９９９９９９", amountRange("９９９９９９９９９９９９")},
      {"amount", "", false, "－１０００００００００００", amountRange("－１０００００００００００")},
      {"amount", "", false, "1e11", amountRange("1e11")},
      {"amount", "９９，９９９，９９９，９９９", true, "９", amountRange("９９９９９９９９９９９９")},
      {"amount", "９９，９９９，９９９，９９９", false, "９", amountRange("９９９９９９９９９９９９")},
      {"i", "", false, "９２２３３７２０３６８５４７７５８０８", wholeRange},
      {"i", "９２２，３３７，２０３，６８５，４７７，５８０", true, "８", wholeRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + ": " + c.pasted + (c.byMenu ? " (menu) " : " ") + c.typed);
    GridDbFixture db(QStringLiteral("amount MONEY, i INTEGER"));
    db.Exec(QStringLiteral("INSERT INTO t (amount, i) VALUES (7, 7)"));
    db.query.Open();
    ScriptedUi ui;
    BoxInWindow box;
    box.edit->SetDecimalPlaces(4);
    box.edit->SetDataSource(&db.source);
    box.edit->SetDataField(QString::fromLatin1(c.column));
    box.edit->DoEnter();
    box.edit->selectAll();
    if (*c.pasted) {
      QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
      ASSERT_TRUE(PasteAsTheClerk(box, c.byMenu));
    } else {
      testkeys::press(box.edit, Qt::Key_Delete);
    }
    const QString typed = QString::fromUtf8(c.typed);
    testkeys::type(box.edit, typed.left(typed.size() - 1));
    const QString before = box.edit->EditText();
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    testkeys::type(box.edit, typed.right(1));
    EXPECT_EQ(ui.messageTexts(), QStringList{c.told});
    EXPECT_EQ(box.edit->EditText(), before);
  }
}

// A box that groups the digits while the clerk types (a display format with ",") puts its
// separators between them on its own: a refusal quotes the number as the clerk typed it, without
// them, whatever the box's kind (an amount, a whole-number field, a fraction field, a box of no
// field) and wherever the refused key goes; so does the refusal of a number left begun.
TEST(TypedNumberEditors, ARefusalInABoxGroupingDigitsQuotesWhatWasTyped) {
  const auto amountRange = [](const char* quoted) {
    return QString::fromUtf8("金额超出范围：金额 %1 超出可保存的范围，金额的绝对值必须小于 100,000,000,000。")
        .arg(QString::fromUtf8(quoted));
  };
  const auto wholeRange = [](const char* quoted) {
    return WholeNumberRangeRefusal(QString::fromUtf8(quoted), std::numeric_limits<int64_t>::min(),
                                   std::numeric_limits<int64_t>::max());
  };
  const struct {
    const char* column;  // "amount" MONEY, "i" INTEGER, "x" REAL, "" a box of no field showing no decimals
    const char* typed;   // typed key by key (a "|" stands for the Home key)
    bool leave;          // then the box is left (else the last key is the one refused)
    QString told;
  } cases[] = {
      {"amount", "999999999999", false, amountRange("999999999999")},
      {"amount", "９９９９９９９９９９９９", false, amountRange("９９９９９９９９９９９９")},
      {"amount", "-100000000000", false, amountRange("-100000000000")},
      {"amount", "99999999999|9", false, amountRange("999999999999")},
      {"i", "9223372036854775808", false, wholeRange("9223372036854775808")},
      {"i", "９２２３３７２０３６８５４７７５８０|9", false, wholeRange("9９２２３３７２０３６８５４７７５８０")},
      {"", "9223372036854775808", false, wholeRange("9223372036854775808")},
      {"x", "1234567e", true, TypedNumberRefusal(QStringLiteral("1234567e"))},
      {"amount", "１２３４５e-", true, TypedNumberRefusal(QString::fromUtf8("１２３４５e-"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(*c.column ? c.column : "no field") + ": " + c.typed);
    GridDbFixture db(QStringLiteral("amount MONEY, i INTEGER, x REAL"));
    db.Exec(QStringLiteral("INSERT INTO t (amount, i, x) VALUES (7, 7, 7)"));
    db.query.Open();
    ScriptedUi ui;
    BoxInWindow box;
    box.edit->SetDisplayFormat(QStringLiteral(",0.00"));
    box.edit->SetDecimalPlaces(*c.column ? 4 : 0);
    if (*c.column) {
      box.edit->SetDataSource(&db.source);
      box.edit->SetDataField(QString::fromLatin1(c.column));
    }
    box.edit->DoEnter();
    box.edit->selectAll();
    testkeys::press(box.edit, Qt::Key_Delete);
    const QStringList parts = QString::fromUtf8(c.typed).split(QLatin1Char('|'));
    QString last = parts.back();
    if (!c.leave) last.chop(1);
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) testkeys::press(box.edit, Qt::Key_Home);
      testkeys::type(box.edit, i + 1 < parts.size() ? parts[i] : last);
    }
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.lastMessage().text.toStdString();
    // The box grouped what was typed: its separators are on the screen.
    ASSERT_TRUE(box.edit->EditText().contains(QLatin1Char(','))) << box.edit->EditText().toStdString();
    const QString before = box.edit->EditText();
    if (c.leave) {
      // Told by a message box or by the exception the window shows.
      QStringList told;
      try {
        box.edit->DoExit();
      } catch (const Exception& e) {
        told << e.message();
      }
      EXPECT_EQ(ui.messageTexts() + told, QStringList{c.told});
    } else {
      testkeys::type(box.edit, parts.back().right(1));
      EXPECT_EQ(ui.messageTexts(), QStringList{c.told});
    }
    EXPECT_EQ(box.edit->EditText(), before);
  }
}
