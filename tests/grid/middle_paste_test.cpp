// The middle button pastes the X selection into a box as Ctrl+V pastes the clipboard: through
// the box's own paste, read by its reader, never put into the line unread. Each box kind that
// reads what is pasted (the number editor, the bound date editor, a text box with an edit mask,
// the combo box, the windows' date picker) is given each text both ways, from an empty box with
// the caret at its start, and shows the same text, holds the same value and tells the same.
// Only an X display has a selection: the suite runs on a virtual X server of its own (its name
// begins with Desk); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "grid/DBCtrlsEh.h"
#include "platform/dates.h"
#include "platform/inputchars.h"
#include "platform/typednumber.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/scripted_ui.h"

namespace {

class DeskMiddlePaste : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QApplication::clipboard()->supportsSelection()) GTEST_SKIP() << "no X selection on this platform";
  }
};

enum class How { CtrlV, MiddleButton };

// What a box shows after a paste: its text, its value as text, and what the clerk was told.
struct Outcome {
  QString text, value;
  QStringList told;
  bool operator==(const Outcome& o) const { return text == o.text && value == o.value && told == o.told; }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "text \"" << o.text.toStdString() << "\", value \"" << o.value.toStdString() << "\", told \""
            << o.told.join(QLatin1Char('|')).toStdString() << "\"";
}

// One kind of box: made empty and shown, the line edit the paste goes to, and what it holds.
struct BoxKind {
  const char* name;
  std::function<QWidget*(QWidget* parent)> make;
  std::function<QLineEdit*(QWidget* box)> line;
  std::function<QString(QWidget* box)> value;
};

QLineEdit* Itself(QWidget* box) { return qobject_cast<QLineEdit*>(box); }

Outcome PasteInto(const BoxKind& kind, const QString& text, How how) {
  ScriptedUi ui;
  QWidget window;
  QWidget* box = kind.make(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  box->setFocus();
  QApplication::processEvents();
  QLineEdit* line = kind.line(box);
  line->deselect();
  line->setCursorPosition(0);
  QApplication::clipboard()->clear(QClipboard::Clipboard);
  QApplication::clipboard()->clear(QClipboard::Selection);
  if (how == How::CtrlV) {
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    testkeys::press(line, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  } else {
    QApplication::clipboard()->setText(text, QClipboard::Selection);
    // At the line's left edge: the caret stays at the start, where the keys' paste goes.
    QTest::mouseClick(line, Qt::MiddleButton, Qt::NoModifier, QPoint(1, line->height() / 2));
  }
  QApplication::processEvents();
  Outcome o{line->text(), kind.value(box), ui.messageTexts()};
  return o;
}

}  // namespace

TEST_F(DeskMiddlePaste, EveryBoxReadsTheSelectionAsItReadsTheClipboard) {
  const BoxKind kinds[] = {
      {"number editor",
       [](QWidget* parent) {
         auto* e = new TDBNumberEditEh(parent);
         e->SetDecimalPlaces(4);
         e->DoEnter();
         return e;
       },
       Itself, [](QWidget* box) { return static_cast<TDBNumberEditEh*>(box)->Value().toString(); }},
      {"bound date editor",
       [](QWidget* parent) {
         auto* e = new TDBDateTimeEditEh(parent);
         e->DoEnter();
         return e;
       },
       Itself,
       [](QWidget* box) {
         auto* e = static_cast<TDBDateTimeEditEh*>(box);
         QString v;
         try {
           e->ValidateEdit();
           v = e->Value().toString();
         } catch (const Exception& ex) {
           v = QStringLiteral("refused: ") + ex.message();
         }
         return v;
       }},
      {"masked text box",
       [](QWidget* parent) {
         auto* e = new TDBEditEh(parent);
         e->SetEditMaskExplicit(QStringLiteral("000-0000;0;_"));
         return e;
       },
       Itself, [](QWidget* box) { return static_cast<TDBEditEh*>(box)->Text(); }},
      {"combo box",
       [](QWidget* parent) {
         auto* e = new TDBComboBoxEh(parent);
         e->SetMaxLength(6);
         return e;
       },
       Itself, [](QWidget* box) { return static_cast<TDBComboBoxEh*>(box)->Text(); }},
      {"date picker",
       [](QWidget* parent) {
         auto* p = new TDateEdit(QDate(2001, 1, 1), parent);
         p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
         return p;
       },
       [](QWidget* box) { return static_cast<TDateEdit*>(box)->findChild<QLineEdit*>(); },
       [](QWidget* box) { return static_cast<TDateEdit*>(box)->date().toString(Qt::ISODate); }},
  };
  const char* const texts[] = {
      "12,5",       "１，２３４．５", "abc",       "2025-2-30", "2025年5月6日", "12号3", "3点2",
      "3栋2单元5室", "0026-3-4",       "15-5-8",    "1234567",   "12-34",        "甲乙丙丁戊己庚",
  };
  for (const BoxKind& kind : kinds) {
    for (const char* t : texts) {
      const QString text = QString::fromUtf8(t);
      SCOPED_TRACE(std::string(kind.name) + ": " + t);
      const Outcome byKeys = PasteInto(kind, text, How::CtrlV);
      const Outcome byMiddle = PasteInto(kind, text, How::MiddleButton);
      EXPECT_EQ(byMiddle, byKeys);
    }
  }
}

// What the readers make of a few of them, so that the comparison above compares the readers'
// answers: a number box reads "12,5" as 125, a date box refuses "12号3" and tells the clerk, the
// masked box keeps the mask.
TEST_F(DeskMiddlePaste, TheSelectionPastedIsReadByTheBoxsReader) {
  const BoxKind number{"number editor",
                       [](QWidget* parent) {
                         auto* e = new TDBNumberEditEh(parent);
                         e->DoEnter();
                         return e;
                       },
                       Itself, [](QWidget* box) { return static_cast<TDBNumberEditEh*>(box)->Value().toString(); }};
  Outcome o = PasteInto(number, QStringLiteral("12,5"), How::MiddleButton);
  EXPECT_EQ(o.value, QStringLiteral("125"));
  EXPECT_TRUE(o.told.isEmpty());
  o = PasteInto(number, QStringLiteral("abc"), How::MiddleButton);
  EXPECT_EQ(o.text, QString());
  EXPECT_EQ(o.told, QStringList{TypedNumberRefusal(QStringLiteral("abc"))});

  const BoxKind date{"bound date editor",
                     [](QWidget* parent) {
                       auto* e = new TDBDateTimeEditEh(parent);
                       e->DoEnter();
                       return e;
                     },
                     Itself, [](QWidget*) { return QString(); }};
  o = PasteInto(date, QString::fromUtf8("12号3"), How::MiddleButton);
  EXPECT_EQ(o.told, QStringList{TypedDateRefusal(QString::fromUtf8("12号3"))});

  const BoxKind masked{"masked text box",
                       [](QWidget* parent) {
                         auto* e = new TDBEditEh(parent);
                         e->SetEditMaskExplicit(QStringLiteral("000-0000;0;_"));
                         return e;
                       },
                       Itself, [](QWidget* box) { return static_cast<TDBEditEh*>(box)->Text(); }};
  o = PasteInto(masked, QStringLiteral("1234567"), How::MiddleButton);
  EXPECT_EQ(o.text, QStringLiteral("123-4567"));
}
