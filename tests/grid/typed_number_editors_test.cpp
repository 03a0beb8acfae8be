#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "grid/DBCtrlsEh.h"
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
