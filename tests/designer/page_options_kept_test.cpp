// 页面设置 confirmed as it opens keeps the page whatever the template holds: a column count below 0
// or lengths below 0 that an older template (or another tool) wrote and the readers take.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <string>

#include "designer/FR_Dialogs.h"
#include "report/FR_Class.h"
#include "tests/designer/window_fixture.h"
#include "tests/support/scripted_ui.h"

namespace {

class PageOptionsKeptTest : public designtest::DesignerWindowFixture {};

struct PageFigures {
  int columns, left, top, right, bottom, gap;
  bool operator==(const PageFigures&) const = default;
};

PageFigures FiguresOf(const TfrPage& p) {
  return {p.Columns, p.LeftMargin, p.TopMargin, p.RightMargin, p.BottomMargin, p.ColumnGap};
}

}  // namespace

TEST_F(PageOptionsKeptTest, ConfirmedUnchangedTheDialogKeepsEveryFigureATemplateHolds) {
  const struct {
    const char* what;
    PageFigures page;
  } cases[] = {
      {"one column", {1, 36, 36, 36, 36, 18}},
      {"no column count", {0, 36, 36, 36, 36, 18}},
      {"a column count below 0", {-1, 36, 36, 36, 36, 18}},
      {"the least column count", {INT_MIN, 36, 36, 36, 36, 18}},
      {"the most column count", {INT_MAX, 36, 36, 36, 36, 18}},
      {"lengths below 0", {2, -36, -1, -37, -5, -18}},
      {"lengths at the lower bound", {2, -kMaxLength, -kMaxLength, -kMaxLength, -kMaxLength, -kMaxLength}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TfrPage* p = report->Pages[0].get();
    p->Columns = c.page.columns;
    p->LeftMargin = c.page.left;
    p->TopMargin = c.page.top;
    p->RightMargin = c.page.right;
    p->BottomMargin = c.page.bottom;
    p->ColumnGap = c.page.gap;
    // A template holds the figures: saved and read back, they are the same.
    {
      TfrReport back;
      ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(false, back));
      ASSERT_FALSE(back.Pages.empty());
      EXPECT_TRUE(FiguresOf(*back.Pages[0]) == c.page) << "the template file";
    }
    open();
    ScriptedUi ui;
    bool closed = false;
    ui.onModal([&](QDialog* d) {
      ASSERT_NE(qobject_cast<TfrPgoptForm*>(d), nullptr);
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
      closed = !d->isVisible() && d->result() == QDialog::Accepted;
      if (!closed) d->reject();
    });
    form->action("N25")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui.messageTexts().join("|"), QString());
    EXPECT_TRUE(FiguresOf(*form->Model().Page()) == c.page)
        << "columns " << form->Model().Page()->Columns << ", left " << form->Model().Page()->LeftMargin;
    form.reset();
  }
}

// The column count's arrows step from the count the page holds: one below 0 steps to 0, and
// the most count steps no further up.
TEST_F(PageOptionsKeptTest, TheColumnArrowsStepFromThePagesOwnCount) {
  const struct {
    int columns;
    const char* arrow;
    const char* shown;
  } cases[] = {{-1, "SB1", "0"}, {-1, "SB2", "0"}, {INT_MIN, "SB2", "0"}, {INT_MAX, "SB1", "2147483647"}, {3, "SB2", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " " + c.arrow);
    report->Pages[0]->Columns = c.columns;
    open();
    ScriptedUi ui;
    QString shown;
    ui.onModal([&](QDialog* d) {
      QTest::mouseClick(d->findChild<QToolButton*>(QString::fromLatin1(c.arrow)), Qt::LeftButton);
      shown = d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
      d->reject();
    });
    form->action("N25")->trigger();
    EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    EXPECT_EQ(ui.messageTexts().join("|"), QString());
    form.reset();
  }
}

namespace {

struct PageAtBound {
  const char* what;
  int size, width, height;  // paper code, and its width and height in tenths of a millimetre
  int left, top, right, bottom, gap;
  int columns;
};

struct WholePage {
  int size, width, height, left, top, right, bottom, gap, columns, orientation, bin;
  bool operator==(const WholePage&) const = default;
};

WholePage WholePageOf(const TfrPage& p) {
  return {p.pgSize, p.pgWidth, p.pgHeight, p.LeftMargin, p.TopMargin, p.RightMargin, p.BottomMargin, p.ColumnGap,
          p.Columns, p.pgOr, p.pgBin};
}

std::string Described(const WholePage& p) {
  return QStringLiteral("paper %1 %2 x %3, margins %4 %5 %6 %7, gap %8, columns %9")
      .arg(p.size).arg(p.width).arg(p.height).arg(p.left).arg(p.top).arg(p.right).arg(p.bottom).arg(p.gap)
      .arg(p.columns)
      .toStdString();
}

}  // namespace

// Every length 页面设置 shows is taken back as the page held it when the dialog is confirmed, as
// opened or with each box's shown text typed into it again, at each bound the template's readers
// keep: margins and the column gap from -1,000,000 to 1,000,000 pixels, a paper of the clerk's own
// size from the least to the longest length, and a paper of the list with its own size. Saved
// and read back, the template holds the same page.
TEST_F(PageOptionsKeptTest, EveryLengthTheDialogShowsIsTakenBackAtEachBound) {
  const PageAtBound cases[] = {
      {"margins and gap at 0", 9, 2100, 2970, 0, 0, 0, 0, 0, 1},
      {"margins and gap at one pixel", 9, 2100, 2970, 1, 1, 1, 1, 1, 1},
      {"margins and gap at the most", 9, 2100, 2970, kMaxLength, kMaxLength, kMaxLength, kMaxLength, kMaxLength, 2},
      {"margins and gap one below the most", 9, 2100, 2970, kMaxLength - 1, kMaxLength - 1, kMaxLength - 1,
       kMaxLength - 1, kMaxLength - 1, 2},
      {"margins and gap at the least", 9, 2100, 2970, -kMaxLength, -kMaxLength, -kMaxLength, -kMaxLength, -kMaxLength, 2},
      {"the clerk's paper at a tenth of a millimetre", 256, 1, 1, 36, 36, 36, 36, 18, 1},
      {"the clerk's paper at the longest", 256, kMaxLength, kMaxLength, 36, 36, 36, 36, 18, 1},
      {"the clerk's paper one below the longest", 256, kMaxLength - 1, kMaxLength - 1, 36, 36, 36, 36, 18, 1},
      {"the clerk's paper of no width", 256, 0, 2970, 36, 36, 36, 36, 18, 1},
      {"the clerk's paper of lengths below 0", 256, -1, -kMaxLength, 36, 36, 36, 36, 18, 1},
      {"a listed paper with its own size", 9, 2100, 2970, 36, 36, 36, 36, 18, 1},
      {"everything at the most", 256, kMaxLength, kMaxLength, kMaxLength, kMaxLength, kMaxLength, kMaxLength,
       kMaxLength, 1},
  };
  const char* const boxes[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "Edit1"};
  for (const PageAtBound& c : cases) {
    for (bool typedAgain : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (typedAgain ? ", every shown text typed again" : ", confirmed as opened"));
      TfrPage* p = report->Pages[0].get();
      p->pgSize = c.size;
      p->pgWidth = c.width;
      p->pgHeight = c.height;
      p->LeftMargin = c.left;
      p->TopMargin = c.top;
      p->RightMargin = c.right;
      p->BottomMargin = c.bottom;
      p->ColumnGap = c.gap;
      p->Columns = c.columns;
      const WholePage before = WholePageOf(*p);
      open();
      ScriptedUi ui;
      bool closed = false;
      QStringList shown;
      ui.onModal([&](QDialog* d) {
        for (const char* name : boxes) {
          auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(name));
          ASSERT_NE(box, nullptr) << name;
          shown << box->text();
          if (!typedAgain || !box->isEnabled()) continue;
          const QString text = box->text();
          box->setFocus();
          box->selectAll();
          QTest::keyClick(box, Qt::Key_Delete);
          QTest::keyClicks(box, text);
          EXPECT_EQ(box->text(), text) << name;
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        closed = !d->isVisible() && d->result() == QDialog::Accepted;
        if (!closed) d->reject();
      });
      form->action("N25")->trigger();
      EXPECT_TRUE(closed) << shown.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(ui.messageTexts().join("|"), QString());
      const WholePage after = WholePageOf(*form->Model().Page());
      EXPECT_TRUE(after == before) << Described(after) << " for " << Described(before) << "; the dialog showed "
                                   << shown.join(QLatin1Char('|')).toStdString();
      form.reset();
      TfrReport back;
      ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(false, back));
      ASSERT_FALSE(back.Pages.empty());
      EXPECT_TRUE(WholePageOf(*back.Pages[0]) == before) << "the template file: " << Described(WholePageOf(*back.Pages[0]));
    }
  }
}
