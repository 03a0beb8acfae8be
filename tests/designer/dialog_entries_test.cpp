// What the designer's page options and template dialogs do with what the operator types or
// leaves: entries typed with the keyboard into the page options, OK pressed with the mouse;
// Cancel in every one of them leaves the design as it was.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <random>

#include "designer/FR_Dialogs.h"
#include "platform/utf8.h"
#include "report/FR_Prntr.h"
#include "tests/designer/window_fixture.h"
#include "tests/support/scripted_ui.h"
#include "platform/format.h"

namespace {

class DialogEntriesTest : public designtest::DesignerWindowFixture {
 protected:
  // Replaces the text of `edit` as the operator does: select all, type.
  static void type(QDialog* d, const char* name, const QString& text) {
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(e, nullptr) << name;
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    typeInto(e, text);
  }
  // Latin text key by key, Chinese committed by the input method.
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
  static void press(QDialog* d, const char* button) {
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static void chooseCustomPaper(QDialog* d) {
    auto* f = qobject_cast<TfrPgoptForm*>(d);
    const int custom = int(f->PaperCodes.indexOf(256));
    ASSERT_GE(custom, 0);
    f->ComB1->setCurrentIndex(custom);
  }
  struct PageState {
    int size, width, height, left, top, right, bottom, gap, columns, orientation;
    bool operator==(const PageState&) const = default;
  };
  static PageState state(const TfrPage& p) {
    return {p.pgSize, p.pgWidth, p.pgHeight, p.LeftMargin, p.TopMargin, p.RightMargin, p.BottomMargin,
            p.ColumnGap, p.Columns, p.pgOr};
  }
};


// Each row types its entries into a page of margins 36 (10 mm), gap 18 (5 mm), 1 column and
// A4 paper, then presses OK. A custom size that does not read gives A4; margins or gap that do
// not read give 0 for all five; only a column count that is no whole number from 0 up stops
// the dialog, with a message, and then nothing is applied.
TEST_F(DialogEntriesTest, PageOptionsTypedEntries) {
  const TPaperInfo* a4 = FindPaper(9);
  ASSERT_NE(a4, nullptr);
  struct Case {
    const char* what;
    bool custom;
    std::vector<std::pair<const char*, const char*>> typed;
    bool closes;
    const char* message;   // shown when the dialog stays
    int size, width, height, left, top, right, bottom, gap, columns;
  } cases[] = {
      {"custom size in mm, comma decimal", true, {{"E1", "215,5"}, {"E2", "300"}}, true, "",
       256, 2155, 3000, 36, 36, 36, 36, 18, 1},
      {"custom width not a number", true, {{"E1", "abc"}, {"E2", "300"}}, true, "",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"custom height left empty", true, {{"E1", "200"}, {"E2", ""}}, true, "",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"custom width zero", true, {{"E1", "0"}, {"E2", "300"}}, true, "",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"custom width past any paper", true, {{"E1", "1000000000000000"}, {"E2", "300"}}, false,
       "纸张宽度“1000000000000000”超出范围：应在 0 到 100000 毫米之间", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"custom height at the bound", true, {{"E1", "200"}, {"E2", "100000"}}, true, "",
       256, 2000, 1000000, 36, 36, 36, 36, 18, 1},
      {"custom height just past the bound", true, {{"E1", "200"}, {"E2", "100000.01"}}, false,
       "纸张高度“100000.01”超出范围：应在 0 到 100000 毫米之间", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"custom height below a tenth of a mm", true, {{"E1", "200"}, {"E2", "0,01"}}, true, "",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"margin past any paper", false, {{"E3", "12.5"}, {"E6", "1000000000000000"}}, false,
       "下边距“1000000000000000”超出范围：应在 0 到 277777.78 毫米之间", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"margin at the bound", false, {{"E4", "277777.77"}}, true, "", 9, a4->width, a4->height, 36, 1000000, 36, 36, 18, 1},
      {"gap at the bound as shown", false, {{"E7", "277777.78"}}, true, "", 9, a4->width, a4->height, 36, 36, 36, 36, 1000000, 1},
      {"gap just past the bound", false, {{"E7", "277777.79"}}, false, "栏间隔“277777.79”超出范围：应在 0 到 277777.78 毫米之间",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"margin 12.5 mm", false, {{"E3", "12.5"}}, true, "", 9, a4->width, a4->height, 45, 36, 36, 36, 18, 1},
      {"margin in full-width digits, comma decimal", false, {{"E3", "１２，５"}}, true, "",
       9, a4->width, a4->height, 45, 36, 36, 36, 18, 1},
      {"top margin in Chinese", false, {{"E3", "12.5"}, {"E4", "十"}}, true, "",
       9, a4->width, a4->height, 0, 0, 0, 0, 0, 1},
      {"gap negative", false, {{"E7", "-1"}}, true, "", 9, a4->width, a4->height, 0, 0, 0, 0, 0, 1},
      {"gap empty", false, {{"E7", ""}}, true, "", 9, a4->width, a4->height, 0, 0, 0, 0, 0, 1},
      {"no columns", false, {{"Edit1", "0"}}, true, "", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 0},
      {"three columns", false, {{"Edit1", "3"}, {"E7", "2,5"}}, true, "",
       9, a4->width, a4->height, 36, 36, 36, 36, 9, 3},
      {"columns not whole", false, {{"E3", "20"}, {"Edit1", "2.5"}}, false, "“2.5”不是整数，请输入整数。",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"columns negative", false, {{"Edit1", "-2"}}, false, "“-2”超出范围，请输入 0 到 2147483647 之间的整数。",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"columns in Chinese", true, {{"E1", "abc"}, {"Edit1", "两"}}, false, "“两”不是有效的整数，请输入整数，例如 1234。",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      // The count is read as every whole-number box reads a typed text.
      {"columns in full-width digits", false, {{"Edit1", "３"}}, true, "", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 3},
      {"columns with blanks", false, {{"Edit1", " 2 "}}, true, "", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 2},
      {"columns with a decimal comma", false, {{"Edit1", "2,5"}}, false, "“2,5”不是整数，请输入整数。",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"columns in full-width, not whole", false, {{"Edit1", "２．５"}}, false, "“２．５”不是整数，请输入整数。",
       9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
      {"columns past what a count keeps", false, {{"Edit1", "3000000000"}}, false,
       "“3000000000”超出范围，请输入 0 到 2147483647 之间的整数。", 9, a4->width, a4->height, 36, 36, 36, 36, 18, 1},
  };
  TfrPage* p = report->Pages[0].get();
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->pgSize = 9;
    p->pgWidth = a4->width;
    p->pgHeight = a4->height;
    p->LeftMargin = p->TopMargin = p->RightMargin = p->BottomMargin = 36;
    p->ColumnGap = 18;
    p->Columns = 1;
    p->pgOr = 0;
    ScriptedUi ui;
    bool closed = false;
    ui.onModal([&](QDialog* d) {
      if (c.custom) chooseCustomPaper(d);
      for (const auto& [edit, text] : c.typed) type(d, edit, u(text));
      press(d, "OKButton");
      closed = !d->isVisible() && d->result() == QDialog::Accepted;
      if (!closed) d->reject();
    });
    form->action("N25")->trigger();
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(ui.messageTexts().join("|"), u(c.message));
    EXPECT_EQ(p->pgSize, c.size);
    EXPECT_EQ(p->pgWidth, c.width);
    EXPECT_EQ(p->pgHeight, c.height);
    EXPECT_EQ((std::vector<int>{p->LeftMargin, p->TopMargin, p->RightMargin, p->BottomMargin, p->ColumnGap}),
              (std::vector<int>{c.left, c.top, c.right, c.bottom, c.gap}));
    EXPECT_EQ(p->Columns, c.columns);
  }
}

// The arrows beside the column count step the count the operator typed, read as every
// whole-number box reads it; a count that is no whole number is named and left as typed, never
// stepped from 0.
TEST_F(DialogEntriesTest, ColumnArrowsStepTheTypedCount) {
  struct Case {
    const char* typed;
    const char* arrow;  // "SB1" up, "SB2" down
    const char* shown;  // the count afterwards
    const char* message;
  } cases[] = {
      {"3", "SB1", "4", ""},
      {"３", "SB1", "4", ""},
      {" ２ ", "SB2", "1", ""},
      {"0", "SB2", "0", ""},
      {"", "SB1", "1", ""},
      {"两", "SB1", "两", "“两”不是有效的整数，请输入整数，例如 1234。"},
      {"2.5", "SB2", "2.5", "“2.5”不是整数，请输入整数。"},
      {"12号", "SB1", "12号", "“12号”不是有效的整数，请输入整数，例如 1234。"},
      {"-3", "SB1", "-3", "“-3”超出范围，请输入 0 到 2147483647 之间的整数。"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedUi ui;
    QString shown;
    ui.onModal([&](QDialog* d) {
      type(d, "Edit1", u(c.typed));
      auto* arrow = d->findChild<QToolButton*>(QString::fromLatin1(c.arrow));
      ASSERT_NE(arrow, nullptr);
      QTest::mouseClick(arrow, Qt::LeftButton);
      shown = d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
      d->reject();
    });
    form->action("N25")->trigger();
    EXPECT_EQ(shown, u(c.shown));
    EXPECT_EQ(ui.messageTexts().join("|"), u(c.message));
  }
}

// The page options confirmed as they open keep the page: its lengths at the bounds a template
// keeps, lengths the dialog shows rounded to four digits, and a paper the printer's list lacks.
TEST_F(DialogEntriesTest, PageOptionsConfirmedUnchangedKeepThePage) {
  const TPaperInfo* a4 = FindPaper(9);
  ASSERT_NE(a4, nullptr);
  struct Case {
    const char* what;
    int size, width, height, margin, gap;
  } cases[] = {
      {"nothing", 256, 1, 1, 0, 0},
      {"A4, margins of 10 mm", 9, a4->width, a4->height, 36, 18},
      {"lengths shown rounded", 256, 12345, 23457, 12345, 12347},
      {"at the bound", 256, kMaxLength, kMaxLength, kMaxLength, kMaxLength},
      {"A4 at the bound", 9, a4->width, a4->height, kMaxLength, kMaxLength},
      {"a paper the list lacks", 300, 1234, 5678, 37, 19},
  };
  TfrPage* p = report->Pages[0].get();
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->pgSize = c.size;
    p->pgWidth = c.width;
    p->pgHeight = c.height;
    p->LeftMargin = p->TopMargin = p->RightMargin = p->BottomMargin = c.margin;
    p->ColumnGap = c.gap;
    p->Columns = 2;
    const PageState before = state(*p);
    ScriptedUi ui;
    bool closed = false;
    ui.onModal([&](QDialog* d) {
      auto* options = qobject_cast<TfrPgoptForm*>(d);
      ASSERT_NE(options, nullptr);
      if (c.size == 300) ASSERT_FALSE(options->PaperCodes.contains(300));
      press(d, "OKButton");
      closed = !d->isVisible() && d->result() == QDialog::Accepted;
      if (!closed) d->reject();
    });
    form->action("N25")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui.messageTexts().join("|"), QString());
    EXPECT_TRUE(state(*p) == before);
  }
}

// Cancel after changing every page of the page options, after choosing a template, and after
// describing a new template: the design, its file and its changed flag stay as they were and
// no file is written.
TEST_F(DialogEntriesTest, CancelInThePageAndTemplateDialogsChangesNothing) {
  ScriptedUi ui;
  TfrPage* p = report->Pages[0].get();
  open();
  const PageState before = state(*p);
  const bool unlimited = form->Model().Settings.UnlimitedHeight;
  ui.onModal([&](QDialog* d) {
    chooseCustomPaper(d);
    type(d, "E1", "100");
    type(d, "E2", u("一百"));
    type(d, "E3", "1");
    type(d, "Edit1", "4");
    d->findChild<QRadioButton*>("RB2")->click();
    QTest::mouseClick(d->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
  });
  form->action("N25")->trigger();
  EXPECT_TRUE(state(*p) == before);
  EXPECT_EQ(form->Model().Settings.UnlimitedHeight, unlimited);
  EXPECT_FALSE(form->IsModified());

  // A template folder with one described template, chosen and then cancelled.
  const QString folder = work.file("templates");
  QDir().mkpath(folder);
  {
    TfrReport other(&owner);
    TfrPage* op = other.AppendPage();
    op->Name = "Page1";
    addText(op, "Other", 10, 10);
    other.WriteDescribedTemplate(QDir(folder).filePath(u("别的.frt")), {u("别的模板")}, QImage());
  }
  TfrDesigner designer(&owner);
  designer.TemplateDir = folder;
  bool listed = false;
  ui.onModal([&](QDialog* d) {
    auto* list = d->findChild<QListWidget*>("LB1");
    listed = list && list->count() == 1;
    if (listed) QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(d->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
  });
  form->action("N23")->trigger();
  EXPECT_TRUE(listed);
  EXPECT_NE(obj("Memo1"), nullptr);
  EXPECT_EQ(obj("Other"), nullptr);
  EXPECT_EQ(report->FileName, path);
  EXPECT_FALSE(form->IsModified());

  // Save as a described template, cancelled in the description window.
  const QString templ = QDir(folder).filePath(u("收据模版.frt"));
  ui.answerSaveFile(templ);
  ui.onModal([&](QDialog* d) {
    auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
    typeInto(memo, u("收据 receipt"));
    QTest::keyClick(d, Qt::Key_Escape);
  });
  form->action("N17")->trigger();
  EXPECT_FALSE(QFileInfo::exists(templ));
  EXPECT_EQ(report->FileName, path);
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(ui.pendingAnswers(), 0);
}

}  // namespace

// Page lengths typed at, inside and past the bound the template readers keep: the page options
// take a length exactly when it is within it, and a template holding what they took reopens as
// saved, binary and XML; a refused one names its range and leaves the page. Seeded; the seed is
// printed.
TEST_F(DialogEntriesTest, PageLengthsTakenReopenAsSavedAndOnlyThose) {
  const unsigned seed = 6406;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  struct Entry {
    const char* edit;
    double perMillimetre;
    int TfrPage::*stored;
  };
  const Entry entries[] = {{"E1", 10, &TfrPage::pgWidth},         {"E2", 10, &TfrPage::pgHeight},
                           {"E3", 3.6, &TfrPage::LeftMargin},     {"E4", 3.6, &TfrPage::TopMargin},
                           {"E5", 3.6, &TfrPage::RightMargin},    {"E6", 3.6, &TfrPage::BottomMargin},
                           {"E7", 3.6, &TfrPage::ColumnGap}};
  enum Kind { kAtBound, kWithin, kJustPast, kFarPast, kKinds };
  const char* const kindNames[kKinds] = {"at the bound", "within", "just past", "far past"};
  int made[kKinds] = {};
  TfrPage* p = report->Pages[0].get();
  open();
  for (int round = 0; round < 28; ++round) {
    const Entry& e = entries[rng() % 7];
    const Kind kind = Kind(round < kKinds ? round : int(rng() % kKinds));
    ++made[kind];
    const double most = std::round(kMaxLength / e.perMillimetre * 100) / 100;
    double mm = most;
    if (kind == kWithin) mm = std::round(most * (rng() % 1000) / 10) / 100 + 1;
    if (kind == kJustPast) mm = most + 0.01;
    if (kind == kFarPast) mm = most * (2 + rng() % 1000);
    const QString typed = QString::number(mm, 'f', 2);
    const std::string label = "round " + std::to_string(round) + ": " + e.edit + " " + typed.toStdString() + " (" +
                              kindNames[kind] + ")";
    SCOPED_TRACE(label);
    p->pgSize = 256;
    p->pgWidth = 2100;
    p->pgHeight = 2970;
    p->LeftMargin = p->TopMargin = p->RightMargin = p->BottomMargin = 36;
    p->ColumnGap = 18;
    const PageState before = state(*p);
    ScriptedUi ui;
    ui.onModal([&](QDialog* d) {
      type(d, e.edit, typed);
      press(d, "OKButton");
      if (d->isVisible()) d->reject();
    });
    form->action("N25")->trigger();
    const bool within = kind == kAtBound || kind == kWithin;
    if (!within) {
      EXPECT_EQ(state(*p), before);
      EXPECT_TRUE(ui.messageTexts().join("|").contains(u("超出范围：应在 0 到 ") + FloatToStr(most) + u(" 毫米之间")))
          << ui.messageTexts().join("|").toStdString();
      continue;
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(p->*e.stored, int(std::round(mm * e.perMillimetre)));
    for (const bool xml : {false, true}) {
      SCOPED_TRACE(xml ? "XML" : "binary");
      TfrReport back;
      ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(xml, back));
      EXPECT_EQ(state(*back.Pages[0]), state(*p));
    }
    if (HasFailure()) {
      std::fprintf(stderr, "failed at %s\n", label.c_str());
      break;
    }
  }
  for (int k = 0; k < kKinds; ++k) EXPECT_GT(made[k], 0) << "no length " << kindNames[k];
}
