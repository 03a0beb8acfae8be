#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "grid/DBCtrlsEh.h"
#include "platform/data/field.h"
#include "tests/grid/dbgrid_fixture.h"
#include "platform/typednumber.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/scripted_ui.h"

namespace {

// A number pasted into a number box is read as a grid cell, an import and a field read it:
// the box takes the value the one reader gives, and keeps its text for a text the reader
// refuses (separators out of place are no number, never the digits run together).
TEST(TypedNumberEditors, PastedNumberReadsAsEveryOtherPath) {
  const char* clips[] = {"1,234.5", "１，２３４．５", "－８", "1,2,3", "12,34", "1234,567", "1.234,5", "+7", "0.25"};
  for (const char* clip : clips) {
    SCOPED_TRACE(clip);
    ScriptedUi ui;
    TDBNumberEditEh edit;
    edit.SetDecimalPlaces(4);
    edit.show();
    edit.DoEnter();
    testkeys::type(&edit, QStringLiteral("12.5"));
    edit.selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(clip));
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    double expected = 12.5;  // the text before the paste
    TryReadTypedNumber(QString::fromUtf8(clip), expected);
    EXPECT_DOUBLE_EQ(edit.Value().toDouble(), expected);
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
