// The designer's number boxes typed as the operator types them: key by key (an input method
// committing what the keyboard has no key for), then Enter or OK. Each text is taken as the
// number it reads, exactly, or refused with a message and nothing changed; whatever a box took
// is kept by a saved template, binary and text form, read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "designer/FR_Desgn.h"
#include "designer/FR_Dialogs.h"
#include "designer/FR_Insp.h"
#include "report/FR_Class.h"
#include "report/FR_Report.h"
#include "tests/designer/window_fixture.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/window_active.h"

namespace {

constexpr double kBoxRefuses = -1;

class TypedBoxesTest : public designtest::DesignerWindowFixture {
 protected:
  // Latin text key by key; anything else committed by the input method.
  static void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
      if (c.unicode() < 128) {
        QTest::keyClick(w, char(c.unicode()));
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(w, &commit);
      }
    }
  }
  // Empties `edit` with the keys and types `text` into it.
  static void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    typeInto(edit, text);
  }
  TfrMemoView* memo() { return static_cast<TfrMemoView*>(obj("Memo1")); }
  void select() {
    form->UnselectAll();
    clickObject(obj("Memo1"));
  }
};

// Each row: the text, and what the frame width box, the font size box, the inspector's Left
// (pixels) and the page options' column count take from it (kBoxRefuses: refused). The designer's
// boxes read "," as the decimal point as "." (no thousands mark), full-width digits as the
// ASCII ones; a whole-number box refuses a fraction. The font size box refuses with the message
// of every whole-number box (what is not a whole number, or the sizes a text object takes).
TEST_F(TypedBoxesTest, EachBoxTakesTheNumberTypedOrRefusesIt) {
  const struct {
    const char* typed;
    double frame;
    double size;
    double left;
    double columns;
    const char* sizeRefusal;  // the font size box's message
  } cases[] = {
      {"0,01", kBoxRefuses, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“0,01”不是整数，请输入整数。"},   // a frame width no template keeps
      {"0.005", kBoxRefuses, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“0.005”不是整数，请输入整数。"},
      {"1,000,000", kBoxRefuses, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“1,000,000”不是有效的整数，请输入整数，例如 1234。"},
      {"12,5", 12.5, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“12,5”不是整数，请输入整数。"},
      {"1e3", 1000, 1000, 1000, 1000, nullptr},
      {"-0", 0, kBoxRefuses, 0, 0, "“-0”超出范围，请输入 1 到 1638 之间的整数。"},
      {"１２", 12, 12, 12, 12, nullptr},
      {"、", kBoxRefuses, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“、”不是有效的整数，请输入整数，例如 1234。"},
      {"abc", kBoxRefuses, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“abc”不是有效的整数，请输入整数，例如 1234。"},
      {"2", 2, 2, 2, 2, nullptr},
      {"3", 3, 3, 3, 3, nullptr},
      {"1639", 1639, kBoxRefuses, 1639, 1639, "“1639”超出范围，请输入 1 到 1638 之间的整数。"},
      {"１，５", 1.5, kBoxRefuses, kBoxRefuses, kBoxRefuses, "“１，５”不是整数，请输入整数。"},
  };
  // A whole-number box (font size, Left, column count) refusing a text shows an integer as its
  // example, never a number with decimals.
  auto wholeNumberMessage = [](const ScriptedUi& ui, const char* box) {
    for (const QString& text : ui.messageTexts())
      EXPECT_FALSE(text.contains(QStringLiteral("1234.5"))) << box << ": " << text.toStdString();
  };
  report->ShowProgress = false;
  open();
  form->activateWindow();
  ASSERT_TRUE(WindowActiveWithin(form.get()));
  form->SetUnits(0);
  TfrPage* page = report->Pages[0].get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromUtf8(c.typed);
    memo()->FrameWidth = 1;
    memo()->Font.setSize(10);
    memo()->Left = 40;
    page->Columns = 1;
    // The keys go where the focus is: the window is the active one again after the dialog.
    form->activateWindow();
    ASSERT_TRUE(WindowActiveWithin(form.get()));

    // The frame width box, Enter.
    select();
    {
      ScriptedUi ui;
      retype(form->C4->lineEdit(), typed);
      QTest::keyClick(form->C4->lineEdit(), Qt::Key_Return);
      EXPECT_EQ(memo()->FrameWidth, c.frame == kBoxRefuses ? 1 : c.frame) << "frame width";
      EXPECT_EQ(ui.messages().size(), c.frame == kBoxRefuses ? 1 : 0) << ui.messageTexts().join("|").toStdString();
      if (c.frame == kBoxRefuses && !ui.messages().isEmpty())
        EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8("框线宽"))) << ui.lastMessage().text.toStdString();
    }
    // The font size box, Enter.
    select();
    {
      ScriptedUi ui;
      retype(form->C3->lineEdit(), typed);
      QTest::keyClick(form->C3->lineEdit(), Qt::Key_Return);
      EXPECT_EQ(memo()->Font.size(), c.size == kBoxRefuses ? 10 : int(c.size)) << "font size";
      EXPECT_EQ(ui.messages().size(), c.size == kBoxRefuses ? 1 : 0) << ui.messageTexts().join("|").toStdString();
      if (c.size == kBoxRefuses && ui.messages().size() == 1)
        EXPECT_EQ(ui.lastMessage().text, QString::fromUtf8(c.sizeRefusal));
      wholeNumberMessage(ui, "font size");
      // The box offers its sizes and no more: what was typed is not added to them.
      const QStringList listed{"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36"};
      EXPECT_EQ(form->C3->findText(typed), listed.indexOf(typed));
    }
    // The inspector's Left, Enter.
    select();
    form->ShowInspector();
    {
      ScriptedUi ui;
      clickInspectorRow("Left");
      retype(form->Inspector->Edit1, typed);
      QTest::keyClick(form->Inspector->Edit1, Qt::Key_Return);
      EXPECT_EQ(memo()->Left, c.left == kBoxRefuses ? 40 : int(c.left)) << "inspector";
      EXPECT_EQ(ui.messages().size(), c.left == kBoxRefuses ? 1 : 0) << ui.messageTexts().join("|").toStdString();
      if (c.left == kBoxRefuses && ui.messages().size() == 1)
        EXPECT_TRUE(ui.lastMessage().text.contains(typed.trimmed())) << ui.lastMessage().text.toStdString();
      wholeNumberMessage(ui, "inspector");
    }
    // The page options' column count, OK.
    {
      ScriptedUi ui;
      ui.onModal([&](QDialog* d) {
        retype(d->findChild<QLineEdit*>(QStringLiteral("Edit1")), typed);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        if (d->isVisible()) d->reject();
      });
      form->action("N25")->trigger();
      EXPECT_EQ(page->Columns, c.columns == kBoxRefuses ? 1 : int(c.columns)) << "columns";
      EXPECT_EQ(ui.messages().size(), c.columns == kBoxRefuses ? 1 : 0) << ui.messageTexts().join("|").toStdString();
      wholeNumberMessage(ui, "columns");
    }
    // What the boxes took is what the template keeps.
    for (const bool xml : {false, true}) {
      SCOPED_TRACE(xml ? "text form" : "binary");
      TfrReport back;
      ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(xml, back));
      auto* read = static_cast<TfrMemoView*>(back.FindObject("Memo1"));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->FrameWidth, memo()->FrameWidth);
      EXPECT_EQ(read->Font.size(), memo()->Font.size());
      EXPECT_EQ(read->Left, memo()->Left);
      EXPECT_EQ(back.Pages[0]->Columns, page->Columns);
    }
  }
}

}  // namespace
