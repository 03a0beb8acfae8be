// Enter as the clerk presses it: real X key events (xdotool) sent to the windows the main window
// opens from its menus, shown on an X display. ctest runs them on a virtual X server of their own
// (scripts/on-x-display); offscreen they are skipped. The key goes where the window system sends
// it, to the window that is active and there to the box with the keys, and from a box that leaves
// it unused on to the window itself: a window with a default button would press that button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <functional>

#include "tests/app/office_fixture.h"

using namespace office;

#include "tests/support/desk.h"
#include "tests/support/shots.h"

namespace {

class DeskEnterKeys : public DeskCase<OfficeTest> {
 protected:
};

// One box of a window of the menu: what is typed into it, and the control that has the keys after
// Enter (the next box of the window's chain, or the box itself where Enter is left unused).
struct EnterCase {
  const char* item;
  const char* box;
  const char* typed;
  const char* keysAfter;
};

}  // namespace

TEST_F(DeskEnterKeys, EnterInABoxMovesOnOrStaysAndPressesNoButton) {
  const EnterCase cases[] = {
      // 业主缴费管理: the house code and the owner lead to each other; the month box of the tool
      // bar has no Enter of its own, and its window names no default button (not 打印).
      {"N38", "Edit1", "A-1", "Edit3"},
      {"N38", "Edit3", "", "Edit1"},
      {"N38", "DateTimePicker1", "", "DateTimePicker1"},
      // The building month totals open on their year box; Enter moves on to the building.
      {"N98", "ComboBox1", "", "ComboBox2"},
      {"N98", "ComboBox3", "", "ComboBox4"},
  };
  fillOffice();
  {
    ScriptedUi login;
    startProgram(login);
  }
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.box);
    ScriptedUi ui;
    bool seen = false;
    ui.onModal([&](QDialog* d) {
      seen = true;
      d->raise();
      d->activateWindow();
      ASSERT_TRUE(waitFor([d] { return d->isActiveWindow(); })) << "the window did not become active";
      auto* box = d->findChild<QWidget*>(QString::fromLatin1(c.box));
      ASSERT_NE(box, nullptr);
      QStringList clicked;
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, d, [&clicked, b] { clicked << b->text(); });
      box->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(waitFor([box] { return box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()); }))
          << c.box << " did not take the keys";
      // Every key handled, Enter included, once the Shift sent after them was (or the window
      // is gone: Enter closed it).
      if (*c.typed) realKeysInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QString::fromLatin1(c.typed)});
      realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Return")}, [d] { return !d->isVisible(); });
      handleQueued();
      SaveShot(d->grab(), shotPath(QStringLiteral("desk_enter_%1_%2.png").arg(QString::fromLatin1(c.item), QString::fromLatin1(c.box))));
      EXPECT_TRUE(d->isVisible()) << "Enter closed the window";
      EXPECT_TRUE(clicked.isEmpty()) << "Enter pressed " << clicked.join(u("、")).toStdString();
      QWidget* focus = QApplication::focusWidget();
      auto* expected = d->findChild<QWidget*>(QString::fromLatin1(c.keysAfter));
      ASSERT_NE(expected, nullptr);
      EXPECT_TRUE(focus && (focus == expected || expected->isAncestorOf(focus)))
          << "the keys are in " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
      if (d->isVisible()) d->close();
    });
    menuItem(c.item)->trigger();
    EXPECT_TRUE(seen) << c.item << " opened no window";
  }
}
