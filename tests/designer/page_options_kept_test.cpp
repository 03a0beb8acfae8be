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
