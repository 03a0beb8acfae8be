// The object inspector: rows follow the selection, values typed into the grid reach the
// objects (in the designer's unit) and are undone like any other change.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>

#include "designer/FR_DesignModel.h"
#include "designer/FR_Insp.h"
#include "tests/designer/window_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/shots.h"

namespace designtest {
namespace {

TEST(InspectorRowTest, ValueTextsAreNormalisedAndReadBackByKind) {
  struct Case {
    uint16_t kind;
    Variant stored;
    const char* shown;
  } cases[] = {
      {pkFloat, 12.5, "12.50"},
      {pkFloat, 123.456, "123.50"},
      {pkBoolean, Variant("yes"), "True"},
      {pkBoolean, false, "False"},
      {pkColor, int(0x00FF00), "clLime"},
      {pkColor, int(0x123456), "$00123456"},
  };
  for (const Case& c : cases) {
    TProp p;
    p.PropKind = c.kind;
    p.StoreValue(c.stored);
    EXPECT_EQ(p.ValueText, QString::fromUtf8(c.shown)) << c.shown;
  }
  TProp big;
  big.PropKind = pkFloat;
  big.StoreValue(12345.6);
  EXPECT_TRUE(big.ValueText.contains('E')) << big.ValueText.toStdString();

  TProp color;
  color.PropKind = pkColor;
  color.ValueText = "$00FF00";
  EXPECT_EQ(color.ReadValue().toInt(), 0x00FF00);
  color.ValueText = "clred";
  EXPECT_EQ(color.ReadValue().toInt(), 0x0000FF);
  color.ValueText = "rot";
  EXPECT_THROW(color.ReadValue(), EConvertError);

  TProp number;
  number.PropKind = pkInteger;
  number.ValueText = "12a";
  EXPECT_THROW(number.ReadValue(), EConvertError);
  // A whole number past what the property keeps is refused naming the range, a fraction as no
  // whole number, as every whole-number box refuses them.
  for (const auto& [typed, told] : {std::pair{"3000000000", "“3000000000”超出范围，请输入 -2147483648 到 2147483647 之间的整数。"},
                                    std::pair{"2,5", "“2,5”不是整数，请输入整数。"}}) {
    number.ValueText = QString::fromUtf8(typed);
    try {
      number.ReadValue();
      ADD_FAILURE() << typed << " taken";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(told));
    }
  }
  number.ValueText = QString::fromUtf8("２１４７４８３６４７");
  EXPECT_EQ(number.ReadValue().toInt(), 2147483647);
  number.PropKind = pkFloat;
  number.ValueText = "1,5";
  EXPECT_DOUBLE_EQ(number.ReadValue().toDouble(), 1.5);

  TProp choice;
  choice.PropKind = pkChoice;
  choice.ChoiceNames = {"psSolid", "psDash"};
  choice.ChoiceValues = Variant::array({0, 1});
  choice.StoreValue(7);   // not among the values: the number stays
  EXPECT_EQ(choice.ValueText, "7");
  choice.StoreValue(1);
  EXPECT_EQ(choice.ValueText, "psDash");
  EXPECT_EQ(choice.ReadValue().toInt(), 1);
}

class InspectorTest : public DesignerWindowFixture {
 protected:
  TfrInspForm* insp() { return form->Inspector; }
  // Clicks the value cell of the row and types `text` + Enter into the editor.
  void type(const QString& row, const QString& text) {
    clickInspectorRow(row);
    if (HasFatalFailure()) return;
    QLineEdit* e = insp()->Edit1;
    e->setFocus();
    e->selectAll();
    for (QChar ch : text) {
      if (ch.unicode() < 128) QTest::keyClick(e, ch.toLatin1());
      else QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(e, Qt::Key_Return);
  }
  QString shown(const QString& row) {
    const int i = insp()->FindRow(row);
    return i < 0 ? QStringLiteral("<none>") : insp()->Row(i)->ValueText;
  }
};

TEST_F(InspectorTest, TypedValuesChangeTheSelectedObjectAndAreUndone) {
  ScriptedUi ui;
  open();
  TfrView* memo = obj("Memo1");
  clickObject(memo);
  QTest::keyClick(form->DesignSurface, Qt::Key_F11);
  ASSERT_TRUE(insp()->isVisible());
  EXPECT_EQ(insp()->CB1->currentText(), "Memo1");
  EXPECT_EQ(shown("Left"), "40");
  EXPECT_EQ(shown("Font"), "(Font)");

  type("Left", "100");
  EXPECT_EQ(memo->Left, 100);
  EXPECT_EQ(shown("Left"), "100");
  type("Memo", QString::fromUtf8("合计"));
  EXPECT_EQ(memo->Memo, QStringList{QString::fromUtf8("合计")});

  // Millimetres: the text is converted to pixels and shown back in millimetres.
  form->SetUnits(1);
  form->RefreshInspector();
  EXPECT_EQ(shown("Width"), QString::number(PixelsToUnits(96, 1), 'f', 2));
  type("Width", "50");
  EXPECT_EQ(memo->Width, int(std::lround(UnitsToPixels(50, 1))));
  EXPECT_EQ(shown("Width"), QString::number(PixelsToUnits(memo->Width, 1), 'f', 2));

  // Font: Enter on the row opens the font dialog; only what changed there is applied.
  TFont f = static_cast<TfrMemoView*>(memo)->Font;
  f.setSize(16);
  f.setStyle(fsBold);
  ui.answerFont(f);
  const QString name = static_cast<TfrMemoView*>(memo)->Font.name();
  type("Font", "");
  EXPECT_EQ(static_cast<TfrMemoView*>(memo)->Font.size(), 16);
  EXPECT_EQ(static_cast<TfrMemoView*>(memo)->Font.name(), name);

  // Each commit was one undo step.
  form->Undo();
  EXPECT_NE(static_cast<TfrMemoView*>(memo = obj("Memo1"))->Font.size(), 16);
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Width, 96);
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Memo, QStringList{"Memo1"});
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Left, 40);
}

TEST_F(InspectorTest, ChoicesBooleansRefusalsAndBadTexts) {
  ScriptedUi ui;
  open();
  TfrView* memo = obj("Memo1");
  clickObject(memo);
  form->ShowInspector();

  // The drop-down of a choice row.
  const int styleRow = insp()->FindRow("FrameStyle");
  insp()->SelectRow(styleRow);
  QTest::mouseClick(insp()->ComboBtn, Qt::LeftButton);
  ASSERT_TRUE(insp()->ChoiceList->isVisible());
  QListWidgetItem* dash = insp()->ChoiceList->findItems("psDash", Qt::MatchExactly).value(0);
  ASSERT_TRUE(dash);
  QTest::mouseClick(insp()->ChoiceList->viewport(), Qt::LeftButton, Qt::NoModifier,
                    insp()->ChoiceList->visualItemRect(dash).center());
  EXPECT_EQ(memo->FrameStyle, 1);
  EXPECT_EQ(shown("FrameStyle"), "psDash");

  // A double click cycles a boolean row.
  const int visRow = insp()->FindRow("Visible");
  insp()->Grid->scrollTo(insp()->Grid->model()->index(visRow, 0));
  const QRect cell = insp()->Grid->visualRect(insp()->Grid->model()->index(visRow, 0));
  QTest::mouseClick(insp()->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  ASSERT_EQ(insp()->RowIndex, visRow);
  QTest::mouseDClick(insp()->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  EXPECT_FALSE(memo->Visible);
  EXPECT_EQ(shown("Visible"), "False");

  // A name another object has, or an empty one, is not taken.
  type("Name", "Memo2");
  EXPECT_EQ(memo->Name, "Memo1");
  type("Name", "");
  EXPECT_EQ(memo->Name, "Memo1");
  type("Name", "Total");
  EXPECT_EQ(memo->Name, "Total");
  EXPECT_EQ(insp()->CB1->currentText(), "Total");

  // A restricted object keeps its place; letters in a number row are refused with a message.
  memo->Restrictions = frrfDontMove;
  type("Left", "300");
  EXPECT_EQ(memo->Left, 40);
  memo->Restrictions = 0;
  type("Top", "abc");
  EXPECT_EQ(memo->Top, 40);
  EXPECT_EQ(shown("Top"), "40");
  EXPECT_FALSE(ui.messages().isEmpty());

  // Sizes no page can hold are refused like letters, never wrapped into whole pixels.
  form->SetUnits(1);
  form->RefreshInspector();
  for (const char* huge : {"1e15", "-1e15", "inf", "nan"}) {
    SCOPED_TRACE(huge);
    const auto before = ui.messages().size();
    type("Left", huge);
    EXPECT_EQ(memo->Left, 40);
    EXPECT_EQ(ui.messages().size(), before + 1);
  }
}

// A font size no page can show is refused where the designer takes sizes: the size box says so
// and leaves the text as it was; sizes inside the bounds are taken. The font dialog's size is
// brought within them. (The inspector shows the font as one row whose editor is that dialog.)
TEST_F(InspectorTest, FontSizesOutsideTheBoundsAreRefusedInTheSizeBoxAndTheFontDialog) {
  ScriptedUi ui;
  open();
  auto* memo = static_cast<TfrMemoView*>(obj("Memo1"));
  clickObject(memo);
  form->ShowInspector();
  EXPECT_LT(insp()->FindRow("Font.Size"), 0);
  struct Case {
    const char* typed;
    int size;   // the size afterwards
    bool refused;
  };
  const Case cases[] = {{"14", 14, false}, {"5000", 14, true}, {"0", 14, true}, {"-3", 14, true},
                        {"1638", 1638, false}, {"1639", 1638, true}, {"15", 15, false},
                        // Read as every whole-number box reads a typed text: never dropped unsaid.
                        {"12.5", 15, true}, {"十", 15, true}, {"１６", 16, false}, {" 17 ", 17, false}};
  memo->Font.setSize(10);
  form->RefreshInspector();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const int start = memo->Font.size();
    auto before = ui.messages().size();
    form->C3->setFocus();
    form->C3->lineEdit()->selectAll();
    // Latin text key by key, the rest committed by the input method.
    for (QChar ch : QString::fromUtf8(c.typed)) {
      if (ch.unicode() < 128) {
        QTest::keyClick(form->C3->lineEdit(), char(ch.unicode()));
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(form->C3->lineEdit(), &commit);
      }
    }
    QTest::keyClick(form->C3->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(memo->Font.size(), c.refused ? start : c.size) << "size box";
    EXPECT_EQ(ui.messages().size(), before + (c.refused ? 1 : 0)) << "size box";
    if (c.refused) EXPECT_EQ(form->C3->currentText(), QString::number(start));
  }
  // The font dialog: a size beyond the bounds becomes the largest one.
  TFont chosen = memo->Font;
  chosen.setSize(4000);
  ui.answerFont(chosen);
  form->SelectByName("Memo1");
  EditorHooks().EditFont(memo);
  EXPECT_EQ(static_cast<TfrMemoView*>(obj("Memo1"))->Font.size(), kMaxFontSize);
}

TEST_F(InspectorTest, SeveralObjectsThePageAndTheObjectBox) {
  ScriptedUi ui;
  open();
  TfrView* m1 = obj("Memo1");
  TfrView* m2 = obj("Memo2");
  clickObject(m1);
  clickObject(m2, Qt::ShiftModifier);
  ASSERT_EQ(form->Model().SelectionCount(), 2);
  form->ShowInspector();
  EXPECT_EQ(shown("Name"), "<none>");   // one-object rows are left out
  EXPECT_EQ(shown("Top"), "");           // the two differ
  EXPECT_EQ(shown("Left"), "40");
  type("Top", "200");
  EXPECT_EQ(m1->Top, 200);
  EXPECT_EQ(m2->Top, 200);
  EXPECT_EQ(shown("Top"), "200");
  form->Undo();
  EXPECT_EQ(obj("Memo1")->Top, 40);
  EXPECT_EQ(obj("Memo2")->Top, 80);

  // Nothing selected: the page. Changing its type on a page with objects asks first.
  form->UnselectAll();
  EXPECT_EQ(insp()->CB1->currentText(), "Page1");
  ui.answerMessage(IDNO);
  type("Type", "ptDialog");
  EXPECT_EQ(form->Model().Page()->PageType, ptReport);
  EXPECT_EQ(form->Model().Page()->Objects.size(), 2u);

  // The object box selects another object.
  insp()->CB1->showPopup();
  insp()->CB1->hidePopup();
  const int i = insp()->CB1->findText("Memo2");
  ASSERT_GE(i, 0);
  EXPECT_GE(insp()->CB1->findText("Page1"), 0);
  insp()->CB1->setCurrentIndex(i);
  emit insp()->CB1->activated(i);
  ASSERT_EQ(form->Model().SelectionCount(), 1);
  EXPECT_EQ(form->Model().TopSelected()->Name, "Memo2");
  EXPECT_EQ(shown("Name"), "Memo2");
}

// Lengths typed into the inspector, in pixels and in millimetres, for an object and for the
// page: one within the bound the template readers keep is taken and a template holding it
// reopens as saved (binary and XML); one past it is refused naming the range in the shown unit.
TEST_F(InspectorTest, LengthsPastTheTemplateBoundAreRefusedWithTheirRange) {
  ScriptedUi ui;
  open();
  struct Case {
    int units;
    bool page;
    const char* row;
    const char* typed;
    int stored;          // afterwards; -1: refused, unchanged
    const char* range;   // in the message of a refusal
  };
  const Case cases[] = {
      {0, false, "Left", "1000000", 1000000, ""},
      {0, false, "Width", "1000001", -1, "应在 -1000000 到 1000000 之间"},
      {0, false, "Top", "-1000001", -1, "应在 -1000000 到 1000000 之间"},
      {1, false, "Height", "277777.77", 1000000, ""},
      {1, false, "Height", "277777.78", 1000000, ""},   // the bound as the inspector shows it
      {1, false, "Left", "277777.79", -1, "应在 -277777.78 到 277777.78 之间"},
      {1, false, "Left", "277778", -1, "应在 -277777.78 到 277777.78 之间"},
      {0, true, "ColumnGap", "1000000", 1000000, ""},
      {1, true, "ColumnGap", "300000", -1, "应在 -277777.78 到 277777.78 之间"},
      // Full-width digits and the decimal comma, as the page options and the frame width take them.
      {1, false, "Height", "１０，０", 36, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.typed + (c.units ? " mm" : " px"));
    TfrView* memo = obj("Memo1");
    TfrPage* page = form->Model().Page();
    if (c.page)
      form->UnselectAll();
    else
      clickObject(memo);
    form->ShowInspector();
    form->SetUnits(c.units);
    form->RefreshInspector();
    auto value = [&]() -> int {
      if (c.page) return page->ColumnGap;
      const QString n = QString::fromLatin1(c.row);
      return int(n == "Left" ? memo->Left : n == "Top" ? memo->Top : n == "Width" ? memo->Width : memo->Height);
    };
    const int before = value();
    const auto messages = ui.messages().size();
    type(QString::fromLatin1(c.row), QString::fromUtf8(c.typed));
    if (c.stored < 0) {
      EXPECT_EQ(value(), before);
      ASSERT_EQ(ui.messages().size(), messages + 1);
      EXPECT_TRUE(ui.lastMessage().text.contains(QString::fromUtf8(c.range))) << ui.lastMessage().text.toStdString();
      continue;
    }
    EXPECT_EQ(ui.messages().size(), messages) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(value(), c.stored);
    for (const bool xml : {false, true}) {
      SCOPED_TRACE(xml ? "XML" : "binary");
      TfrReport back;
      ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(xml, back));
      if (c.page) {
        EXPECT_EQ(back.Pages[0]->ColumnGap, c.stored);
      } else {
        TfrView* read = back.FindObject("Memo1");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->PropRead(QString::fromLatin1(c.row)).toInt(), c.stored);
      }
    }
  }
  form->SetUnits(0);
}

// Frame widths typed into the inspector, in pixels, millimetres and inches: a width the template
// keeps is taken with its decimals (from another unit to the thousandth of a pixel) and reopens
// as saved; any other is refused naming the widths kept. A row confirmed as shown keeps what
// the object has, whatever the shown text rounds.
TEST_F(InspectorTest, FrameWidthsTypedKeepTheirDecimals) {
  ScriptedUi ui;
  open();
  struct Case {
    int units;
    const char* typed;
    double width;   // afterwards; -1: refused, unchanged
  };
  const Case cases[] = {
      {0, "1.5", 1.5},      {0, "0.011", 0.011},   {0, "0,25", 0.25},        {0, "7", 7},
      // "," is the decimal point here, never a thousands separator.
      {0, "1,000", 1},      {0, "1000000,5", -1},     {0, "０，２５", 0.25},
      {0, "0.01", -1},      {0, "1.2346", -1},     {0, "1000000", 1000000},  {0, "1000000.5", -1},
      {1, "0.5", 1.8},      {1, "10", 36},         {2, "0.1", 9.144},        {1, "0.002", -1},
      {0, "-3", -1},        {0, "-0", 0},          {1, "-1", -1},            {0, "-1000000", -1},
  };
  TfrView* memo = obj("Memo1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in unit " + std::to_string(c.units));
    memo->FrameWidth = 2;
    clickObject(memo);
    form->ShowInspector();
    form->SetUnits(c.units);
    form->RefreshInspector();
    const auto messages = ui.messages().size();
    type("FrameWidth", QString::fromUtf8(c.typed));
    if (c.width < 0) {
      EXPECT_EQ(memo->FrameWidth, 2);
      EXPECT_EQ(ui.messages().size(), messages + 1);
      if (ui.messages().size() > messages)
        EXPECT_EQ(ui.lastMessage().text, FrameWidthRangeText(QString::fromUtf8(c.typed)));
      continue;
    }
    EXPECT_EQ(ui.messages().size(), messages) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(memo->FrameWidth, c.width);
    for (const bool xml : {false, true}) {
      SCOPED_TRACE(xml ? "XML" : "binary");
      TfrReport back;
      ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(xml, back));
      ASSERT_NE(back.FindObject("Memo1"), nullptr);
      EXPECT_EQ(back.FindObject("Memo1")->FrameWidth, c.width);
    }
  }
  // Confirmed as shown: a width only an XML template holds, shown as it is in pixels and
  // rounded to the hundredth in millimetres and inches.
  for (const int units : {0, 1, 2}) {
    SCOPED_TRACE(units);
    clickObject(memo);
    memo->FrameWidth = 0.0105;
    form->SetUnits(units);
    form->RefreshInspector();
    const auto messages = ui.messages().size();
    type("FrameWidth", shown("FrameWidth"));
    EXPECT_EQ(ui.messages().size(), messages) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(memo->FrameWidth, 0.0105);
  }
  form->SetUnits(0);
}

}  // namespace
}  // namespace designtest

namespace designtest {
namespace {

TEST_F(InspectorTest, ABuiltPageIsEditedWithoutTheFileCommands) {
  ScriptedUi ui;
  bool modified = false;
  ui.onModal([&](QDialog* d) {
    auto* f = qobject_cast<TfrDesignerForm*>(d);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->FullMode);
    EXPECT_FALSE(f->action("N19")->isEnabled());   // no opening of files
    f->SelectByName("Memo2");
    f->ShowInspector();
    const int row = f->Inspector->FindRow("Left");
    ASSERT_GE(row, 0);
    f->Inspector->SelectRow(row);
    f->Inspector->Edit1->setText("120");
    QTest::keyClick(f->Inspector->Edit1, Qt::Key_Return);
    f->button("ExitB")->Click();
  });
  modified = DesignBuiltPage(report, report->Pages[0].get());
  EXPECT_TRUE(modified);
  EXPECT_EQ(report->Pages[0]->FindObject("Memo2")->Left, 120);
}

}  // namespace
}  // namespace designtest

namespace designtest {
namespace {

// With the designer option for localised names the rows are titled in Chinese; values still
// go to the property of the row.
TEST_F(InspectorTest, LocalisedTitlesFromTheDesignerOptions) {
  ScriptedUi ui;
  open();
  clickObject(obj("Memo1"));
  QTest::keyClick(form->DesignSurface, Qt::Key_F11);
  const int left = insp()->FindRow("Left");
  ASSERT_GE(left, 0);
  EXPECT_EQ(insp()->Grid->item(left, 0)->text(), "Left");
  ui.onModal([](QDialog* d) {
    auto* cb = d->findChild<QCheckBox*>("CB7");
    ASSERT_NE(cb, nullptr);
    cb->setChecked(true);
    d->accept();
  });
  form->action("N14")->trigger();
  clickObject(obj("Memo1"));
  struct Case {
    const char* name;
    const char* title;
  } cases[] = {{"Left", "左边"}, {"Width", "宽度"}, {"DisplayFormat", "显示格式"}, {"FrameTyp", "框线"},
               {"WordWrap", "自动折行"}, {"Name", "名称"}};
  for (const Case& c : cases) {
    const int row = insp()->FindRow(c.name);
    ASSERT_GE(row, 0) << c.name;
    EXPECT_EQ(insp()->Grid->item(row, 0)->text(), QString::fromUtf8(c.title)) << c.name;
  }
  // Every row of a text object has a Chinese title.
  for (int i = 0; i < insp()->RowCount(); ++i)
    EXPECT_NE(insp()->Grid->item(i, 0)->text(), insp()->RowName(i)) << insp()->RowName(i).toStdString();
  type("Left", "64");
  EXPECT_EQ(obj("Memo1")->Left, 64);
  QCoreApplication::processEvents();
  SaveShot(insp()->grab(), QCoreApplication::applicationDirPath() + "/designer_inspector_titles.png");
}

// The designer closed, or destroyed, while a value is being typed in the inspector (its editor
// open on a changed text, or the memo's editor of the object box): nothing reaches the window
// once it is going, and the object keeps its value or takes the typed one whole.
TEST_F(InspectorTest, TheDesignerClosedWithAnInspectorEditorOpen) {
  for (const bool closedFirst : {true, false}) {
    SCOPED_TRACE(closedFirst ? "closed, then destroyed" : "destroyed");
    ScriptedUi ui;
    open();
    TfrView* memo = obj("Memo1");
    clickObject(memo);
    QTest::keyClick(form->DesignSurface, Qt::Key_F11);
    ASSERT_TRUE(insp()->isVisible());
    clickInspectorRow("Left");
    QLineEdit* e = insp()->Edit1;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "123");
    if (closedFirst) form->close();
    form.reset();
    QCoreApplication::processEvents();
    const int left = report->Pages[0]->FindObject("Memo1")->Left;
    EXPECT_TRUE(left == 40 || left == 123) << left;
  }
}


// A value typed into a row and then typed back as the row first showed it is a change like any
// other: the object takes it, in pixels and in the other units, for whole and fractional rows.
TEST_F(InspectorTest, ARowTypedBackToItsFirstTextTakesIt) {
  ScriptedUi ui;
  open();
  TfrView* memo = obj("Memo1");
  struct Case {
    int units;
    const char* row;
    const char* other;
  };
  const Case cases[] = {
      {0, "Left", "7"}, {1, "Left", "3"}, {2, "Top", "0.5"}, {0, "FrameWidth", "3"}, {2, "Top", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " in unit " + std::to_string(c.units));
    memo->Left = 40;
    memo->Top = 20;
    memo->FrameWidth = 2;
    form->UnselectAll();
    clickObject(memo);
    form->ShowInspector();
    form->SetUnits(c.units);
    form->RefreshInspector();
    const QString first = shown(QString::fromLatin1(c.row));
    const double before = memo->PropRead(QString::fromLatin1(c.row)).toDouble();
    type(QString::fromLatin1(c.row), QString::fromLatin1(c.other));
    EXPECT_NE(memo->PropRead(QString::fromLatin1(c.row)).toDouble(), before);
    type(QString::fromLatin1(c.row), first);
    EXPECT_EQ(memo->PropRead(QString::fromLatin1(c.row)).toDouble(), before) << first.toStdString();
  }
  form->SetUnits(0);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
}

}  // namespace
}  // namespace designtest
