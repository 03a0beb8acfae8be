// What a clerk types into the statistics windows' month and date boxes, sent as real X key and
// mouse events (xdotool) to the window shown on an X display. ctest runs them on a virtual X
// server of their own (scripts/on-x-display); scripts/desk-tests on a desktop already shown.
// Offscreen they are skipped. Each step waits for what its events do (the click chooses a
// section, the Tab moves on) rather than for a fixed time: on a loaded machine events come late.
#include "stats/complaintstats.h"
#include "grid/DBCtrlsEh.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "stats/paymentstats.h"
#include "tests/stats/stats_fixture.h"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QLineEdit>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QDir>
#include <QStandardPaths>
#include <functional>

#include "tests/support/desk.h"

namespace {

class DeskTypingTest : public DeskCase<StatsTest> {
 protected:
  // Events are handled for `ms` milliseconds: the pause between two looks at what another
  // process does (xkbcomp putting a keyboard map back), which tells the program nothing.
  static void pause(int ms) {
    HandleEventsFor(ms);
  }
  // The window shown, raised and active, as the clerk finds it after opening it.
  static void showActive(QWidget* w) {
    w->show();
    activate(w);
  }
  // A child killed, once it has ended, and the keys and mouse buttons it held down let go: a child
  // killed between a press and its release leaves that key or button down on the display, and
  // the next press of it is then no press at all (a "32" typed into a day arrived as "3").
  static void killAndLetGo(QProcess& run) {
    run.kill();
    ASSERT_TRUE(EndsWithin(run, 10000)) << "the killed child did not end";
    QStringList held;
    QString problem;
    ASSERT_TRUE(LetGoOfHeldInput(&held, &problem)) << problem.toStdString();
  }
  // The section of the box's text that holds the character `at` is the one chosen.
  static bool chosen(const QLineEdit* line, int at) {
    return line->hasFocus() && line->selectionStart() <= at && at < line->selectionEnd();
  }
  // A real click on the character `at` of the box's text, then `typed` as real key presses,
  // then a Tab (the box completes what was typed when the section or the box is left). Each
  // wait holds until the program has handled its event: a separator typed moves on from the
  // section before the Tab comes, and a box may show the chosen section before the click does.
  // X delivers the events in the order sent: once the Tab was handled, every key before it was.
  static void clickAndType(TDateTimePicker* box, int at, bool doubleClick, const QString& typed) {
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    clickAndType(line, at, doubleClick, typed);
  }
  // Before a click: the box's window is the active one again and no modal window stands (a
  // message box just answered may still be on the screen, taking the click, until the window
  // manager has given the activation back).
  static void readyForClick(QLineEdit* line) {
    auto other = [line]() -> QWidget* {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != line->window() && w->isVisible() && w->isWindow() && (w->isModal() || qobject_cast<QDialog*>(w))) return w;
      return nullptr;
    };
    ASSERT_TRUE(waitFor([line, &other] { return line->window()->isActiveWindow() && !other(); }))
        << "the box's window did not become active again"
        << (other() ? ": " + std::string(other()->metaObject()->className()) + " stands over it" : std::string());
  }
  // The same on a line of text (a bound date editor); `at` past the last character clicks
  // right after it.
  static void clickAndType(QLineEdit* line, int at, bool doubleClick, const QString& typed) {
    ASSERT_NO_FATAL_FAILURE(chooseByClick(line, at, doubleClick));
    const Seen tab(line, QEvent::KeyPress, Qt::Key_Tab);
    xdotoolInto(line, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), typed});
    xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("Tab")});
    ASSERT_TRUE(waitFor([&tab, line, at] { return tab() && !chosen(line, at); }))
        << "the Tab did not move on from the section, the box shows " << line->text().toStdString();
  }
  // A real click (or double-click) on the character `at` of a picker's text, once the program
  // has chosen the section under the mouse.
  static void chooseByClick(QLineEdit* line, int at, bool doubleClick) {
    ASSERT_NO_FATAL_FAILURE(readyForClick(line));
    const QFontMetrics metrics(line->font());
    const QString shown = line->text();
    const int x = line->contentsRect().left() + 2 + metrics.horizontalAdvance(shown.left(at)) +
                  (at < shown.size() ? metrics.horizontalAdvance(shown.at(at)) / 2 : 2);
    const QPoint global = aimAt(line, QPoint(x, line->height() / 2));
    apartFromTheLastClick(global);
    const Seen released(line, QEvent::MouseButtonRelease);
    clickUntil(global, [&released] { return released(); }, 1, doubleClick ? 2 : 1);
    // The focus alone may already select a section (with the caret after it); the click's own
    // choice puts the caret at the start of the section under the mouse. A clerk's first key
    // comes later than xdotool's would.
    ASSERT_TRUE(waitFor([&released, line, at] {
      return released() && chosen(line, at) && line->cursorPosition() == line->selectionStart();
    }))
        << "the click did not choose the section under the mouse: the box shows " << line->text().toStdString()
        << (line->hasFocus() ? " with" : " without") << " the focus, chosen " << line->selectionStart() << ".."
        << line->selectionEnd() << ", caret at " << line->cursorPosition()
        << (line->window()->isActiveWindow() ? "" : ", the window not active")
        << (released() ? "" : "; the release never reached it" + whereTheClickWent(line, global));
  }
  // A real click on the character `at` of a bound editor's text (which places the caret there
  // rather than choosing a section), then `typed` as real key presses and a Tab away: once the
  // box has lost the focus every key before the Tab was handled.
  static void clickAndTypeAway(QLineEdit* line, int at, const QString& typed) {
    ASSERT_NO_FATAL_FAILURE(readyForClick(line));
    const QFontMetrics metrics(line->font());
    const QString shown = line->text();
    const int x = line->contentsRect().left() + 2 + metrics.horizontalAdvance(shown.left(at)) +
                  (at < shown.size() ? metrics.horizontalAdvance(shown.at(at)) / 2 : 2);
    const QPoint global = aimAt(line, QPoint(x, line->height() / 2));
    apartFromTheLastClick(global);
    const Seen released(line, QEvent::MouseButtonRelease);
    clickUntil(global, [&released] { return released(); });
    const int caret = std::min(at, int(shown.size()));
    ASSERT_TRUE(waitFor([&released, line, caret] {
      return released() && line->hasFocus() && std::abs(line->cursorPosition() - caret) <= 1;
    }))
        << "the click did not put the caret at " << caret << " of " << shown.toStdString();
    const Seen tab(line, QEvent::KeyPress, Qt::Key_Tab);
    xdotoolInto(line, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), typed});
    xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("Tab")});
    ASSERT_TRUE(waitFor([&tab, line] { return tab() && !line->hasFocus(); }))
        << "the Tab did not move on from the box, which shows " << line->text().toStdString();
  }
};

}  // namespace

// A click (or double-click) on the year or the month of a month box and digits typed: the box
// takes them ("2026年12月" stayed as it was whatever was typed).
TEST_F(DeskTypingTest, ATypedYearOrMonthChangesTheMonthBox) {
  const struct {
    int at;
    bool doubleClick;
    const char* typed;
    int year, month;
  } cases[] = {
      {1, false, "2021", 2021, 12}, {2, true, "2019", 2019, 12}, {6, false, "03", 2026, 3}, {5, true, "7", 2026, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + (c.doubleClick ? " double " : " ") + c.typed);
    auto w = open<TForm_statistics_arrear>();
    showActive(w.get());
    w->DateTimePicker1->SetDate(QDate(2026, 12, 1));
    clickAndType(w->DateTimePicker1, c.at, c.doubleClick, QString::fromLatin1(c.typed));
    EXPECT_EQ(w->DateTimePicker1->Month().year, c.year) << w->DateTimePicker1->text().toStdString();
    EXPECT_EQ(w->DateTimePicker1->Month().month, c.month) << w->DateTimePicker1->text().toStdString();
    w->hide();
  }
}

// The same in a date box of the complaint statistics ("yyyy-MM-dd").
TEST_F(DeskTypingTest, ATypedYearOrDayChangesTheDateBox) {
  auto w = open<TForm_z_tousuinfo_house>();
  showActive(w.get());
  w->DateTimePicker1->SetDate(QDate(2026, 12, 13));
  clickAndType(w->DateTimePicker1, 2, false, QStringLiteral("2008"));
  EXPECT_EQ(w->DateTimePicker1->date(), QDate(2008, 12, 13)) << w->DateTimePicker1->text().toStdString();
  clickAndType(w->DateTimePicker1, 9, false, QStringLiteral("05"));
  EXPECT_EQ(w->DateTimePicker1->date(), QDate(2008, 12, 5)) << w->DateTimePicker1->text().toStdString();
  w->hide();
}

// A whole date typed into the paid-list's bound date editors after a click anywhere in them,
// ASCII or full-width (an input method's digits reach the program as real key events of their
// own codes): the editor holds that date ("2024.10.09" after a click inside the year was kept
// as 2202-12-10).
TEST_F(DeskTypingTest, AWholeDateTypedAfterAClickAnywhereInTheBoundEditorIsThatDate) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  // The full-width digits and the separators an input method's full-width keyboard gives.
  std::u32string fullWidth = U"\uFF0E\uFF0D\uFF0F";
  for (char32_t digit = 0xFF10; digit <= 0xFF19; ++digit) fullWidth += digit;
  const DeskKeyboard keys(fullWidth);
  ASSERT_TRUE(keys.loaded());
  auto w = open<TForm_statistics_yijiao>();
  showActive(w.get());
  for (const char* typed : {"2024.10.09", "２０２４／１０／０９", "２０２４－１０－０９", "２０２４．１０．０９", "2024-10-09", "20241009"}) {
    for (int at : {0, 1, 2, 3, 5, 6, 8, 9, 10}) {
      SCOPED_TRACE(std::string(typed) + " after a click at " + std::to_string(at));
      TDBDateTimeEditEh* box = w->DBDateTimeEditEh1;
      box->SetValue(Variant::dateTime(EncodeDate(2001, 1, 1)));
      clickAndTypeAway(box, at, QString::fromUtf8(typed));
      ASSERT_EQ(box->Value().type(), Variant::DateTime) << box->EditText().toStdString();
      EXPECT_EQ(ToQDateTime(box->Value().toDateTime()).date(), QDate(2024, 10, 9)) << box->EditText().toStdString();
    }
  }
  w->hide();
}

// The typing case changes the desk's keyboard map while it runs: the desk has its own map back
// even when the case ends early, killed halfway (a run stopped by its time limit or by hand).
TEST_F(DeskTypingTest, TheKeyboardMapIsPutBackWhenTheTypingCaseIsKilled) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  if (qEnvironmentVariableIsSet("DESK_TYPING_CHILD")) GTEST_SKIP() << "the killed run itself";
  const QString display = qEnvironmentVariable("DISPLAY");
  QTemporaryDir dir;
  const QString saved = dir.filePath(QStringLiteral("before.xkb"));
  ASSERT_EQ(RunTool(QStringLiteral("xkbcomp"), {QStringLiteral("-xkb"), display, saved}).exitCode, 0);
  // What each key types (a map read back and loaded again differs in names and defaults only).
  auto keyboardMap = [&] {
    const ToolRun read = RunTool(QStringLiteral("xkbcomp"), {QStringLiteral("-xkb"), display, QStringLiteral("-")}, 10000);
    EXPECT_TRUE(read.ended);
    const QString map = QString::fromUtf8(read.out);
    QStringList keys;
    for (const QString& line : map.mid(map.indexOf(QLatin1String("xkb_symbols"))).split(QLatin1Char('\n')))
      if (line.trimmed().startsWith(QLatin1String("key <"))) keys << line.simplified();
    return keys;
  };
  const QStringList before = keyboardMap();
  ASSERT_FALSE(before.isEmpty());
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DESK_TYPING_CHILD"), QStringLiteral("1"));
  run.setProcessEnvironment(env);
  run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=DeskTypingTest.AWholeDateTypedAfterAClickAnywhereInTheBoundEditorIsThatDate")});
  ASSERT_TRUE(StartsWithin(run, 10000)) << "the typing case did not start";
  // Killed at work, once the map is the changed one. (The map is read by a tool: looked at
  // every 200 ms.)
  TestDeadline changing(60000);
  WaitInSteps(
      changing,
      [&](int stepMs) {
        if (run.state() != QProcess::Running || keyboardMap() != before) return true;
        pause(stepMs);
        return false;
      },
      200);
  EXPECT_NE(keyboardMap(), before) << "the case never changed the map ("
                                   << (run.state() == QProcess::Running ? "still running" : "it ended") << " after "
                                   << changing.WaitedMs() << " ms)";
  ASSERT_NO_FATAL_FAILURE(killAndLetGo(run));
  // The map comes back from a watcher outside the case, which tells no one when it is done.
  TestDeadline back(15000);
  WaitInSteps(
      back,
      [&](int stepMs) {
        if (keyboardMap() == before) return true;
        pause(stepMs);
        return false;
      },
      200);
  EXPECT_EQ(keyboardMap(), before) << "the desk kept the case's keyboard map " << back.WaitedMs() << " ms after the kill";
  // This case leaves the desk as it found it whatever the other did.
  if (keyboardMap() != before)
    RunTool(QStringLiteral("xkbcomp"), {QStringLiteral("-w"), QStringLiteral("0"), saved, display});
}

// A child killed while it holds a key and a mouse button down (the typing case above may be
// killed between a press and its release) leaves neither down: the next click and key pressed
// reach the program as a press and a release.
TEST_F(DeskTypingTest, AKeyAndAButtonAKilledChildHeldAreLetGo) {
  QWidget window;
  auto* line = new QLineEdit(&window);
  line->setGeometry(10, 10, 200, 30);
  window.resize(240, 60);
  showActive(&window);
  line->setFocus();
  ASSERT_TRUE(waitFor([line] { return line->hasFocus(); })) << "the line of text never had the focus";
  const QPoint global = aimAt(line, QPoint(line->width() / 2, line->height() / 2));
  {
    const Seen pressed(line, QEvent::MouseButtonPress), typed(line, QEvent::KeyPress, Qt::Key_2);
    QProcess holding;
    holding.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                   QStringLiteral("keydown"), QStringLiteral("2"), QStringLiteral("mousedown"), QStringLiteral("1"),
                   QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(StartsWithin(holding, 10000)) << "xdotool did not start";
    ASSERT_TRUE(waitFor([&pressed, &typed] { return pressed() && typed(); }))
        << "the child's key and button never came down on the line of text";
    ASSERT_NO_FATAL_FAILURE(killAndLetGo(holding));
    // The button let go ends a click on the spot: the next comes apart from it.
    apartFromTheLastClick(global);
  }
  ASSERT_TRUE(waitFor([line] { return !line->text().isEmpty(); })) << "the child's key typed nothing";
  line->clear();
  const Seen pressedAgain(line, QEvent::MouseButtonPress);
  ASSERT_NO_FATAL_FAILURE(realClick(line));
  EXPECT_TRUE(pressedAgain()) << "the click reached the line of text as a release alone";
  ASSERT_NO_FATAL_FAILURE(realKeysInto(line, {QStringLiteral("type"), QStringLiteral("2")}));
  EXPECT_EQ(line->text(), QStringLiteral("2")) << "the key the killed child held was still down";
}

// Keys typed into a window just shown go to the window that has X's focus until the window
// manager moves it: the typing waits for the focus-in of the window it types into. The second
// window is shown without the focus, which it asks for only at the next turn of the event loop;
// keys sent at once would reach the first window's box. A window the focus never comes to fails
// the typing, naming that window.
TEST_F(DeskTypingTest, KeysWaitForTheFocusOfTheWindowTheyTypeInto) {
  QWidget first;
  first.setWindowTitle(QStringLiteral("first"));
  auto* firstLine = new QLineEdit(&first);
  firstLine->setGeometry(10, 10, 200, 30);
  first.resize(240, 60);
  showActive(&first);
  firstLine->setFocus();
  ASSERT_TRUE(waitFor([firstLine] { return firstLine->hasFocus(); })) << "the first window's box never had the focus";

  QWidget second;
  second.setWindowTitle(QStringLiteral("second"));
  second.setAttribute(Qt::WA_ShowWithoutActivating);
  auto* secondLine = new QLineEdit(&second);
  secondLine->setGeometry(10, 10, 200, 30);
  second.setGeometry(first.geometry().translated(0, 120));
  second.show();
  QTimer::singleShot(0, &second, [&second] {
    second.raise();
    second.activateWindow();
  });
  ASSERT_NO_FATAL_FAILURE(realKeysInto(secondLine, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                                    QStringLiteral("abc")}));
  EXPECT_EQ(secondLine->text(), QStringLiteral("abc"));
  EXPECT_EQ(firstLine->text(), QString()) << "keys meant for the second window went to the first";

  // A third window never given the focus: nothing is typed, and the failure names it.
  static QWidget* never = nullptr;
  QWidget third;
  third.setWindowTitle(QStringLiteral("never focused"));
  third.setObjectName(QStringLiteral("neverFocused"));
  third.setAttribute(Qt::WA_ShowWithoutActivating);
  third.setGeometry(first.geometry().translated(0, 240));
  third.show();
  never = &third;
  EXPECT_FATAL_FAILURE(keyFocusIn(never, 1500), "QWidget neverFocused \"never focused\"");
  never = nullptr;
  EXPECT_EQ(secondLine->text(), QStringLiteral("abc"));
}

// What a clerk types into the complaint statistics' date box after a click on its year: a whole
// date is that date; an address is no date and leaves the box's date as it was, never a date
// made of its digits.
TEST_F(DeskTypingTest, ADateOrAnAddressTypedIntoTheDateBox) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"年月日栋单元室");
  ASSERT_TRUE(keys.loaded());
  const struct {
    const char* typed;
    QDate kept;
  } cases[] = {
      {"2025-5-6", QDate(2025, 5, 6)},
      {"25/5/6", QDate(2025, 5, 6)},
      {"2025年5月6日", QDate(2025, 5, 6)},
      {"3栋2单元5室", QDate(2026, 12, 13)},
  };
  auto w = open<TForm_z_tousuinfo_house>();
  showActive(w.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedUi ui;
    w->DateTimePicker1->SetDate(QDate(2026, 12, 13));
    clickAndType(w->DateTimePicker1, 2, false, QString::fromUtf8(c.typed));
    handleQueued();
    EXPECT_EQ(w->DateTimePicker1->date(), c.kept) << w->DateTimePicker1->text().toStdString();
    const QStringList told = ui.messageTexts();
    if (c.kept == QDate(2025, 5, 6))
      EXPECT_TRUE(told.isEmpty()) << told.join(QStringLiteral(" / ")).toStdString();
    else
      EXPECT_EQ(told, QStringList{TypedDateRefusal(QString::fromUtf8(c.typed))});
  }
  w->hide();
}

// Typed texts through the date picker and the bound date editor with real X events: one answer
// each, as the typed-date reader gives it. A year of two digits is the year of the window (the
// hundred years beginning sixty years before today's); a date no calendar holds, an address or
// "12号3" is refused by the picker, which keeps its date and tells the clerk once; the bound
// editor completes a date past a month's end as it completes a partly typed date.
TEST_F(DeskTypingTest, ATypedTextIsOneAnswerInThePickerAndTheBoundEditor) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"年月日栋单元室号点、，．０２５－");
  ASSERT_TRUE(keys.loaded());
  const int first = QDate::currentDate().year() - 60;
  auto windowed = [first](int twoDigits) {
    const int y = first / 100 * 100 + twoDigits;
    return y < first ? y + 100 : y;
  };
  const struct {
    const char* typed;
    QDate wanted;     // invalid: refused, by the bound editor as by the picker
  } cases[] = {
      {"2025-5-6", QDate(2025, 5, 6)},
      {"2025、5、6", QDate(2025, 5, 6)},
      {"2025，5，6", QDate(2025, 5, 6)},
      {"2025．5．6", QDate(2025, 5, 6)},
      {"２０２５－５－５", QDate(2025, 5, 5)},
      {"15-5-8", QDate(windowed(15), 5, 8)},
      {"05-5-6", QDate(windowed(5), 5, 6)},
      {"70-5-6", QDate(windowed(70), 5, 6)},
      {"30年5月6日", QDate(windowed(30), 5, 6)},
      {"2025-2-30", QDate()},
      {"2025年2月30日", QDate()},
      {"2025-4-31", QDate()},
      {"2025-13-5", QDate()},
      {"12号3", QDate()},
      {"3点2", QDate()},
      {"3栋2单元5室", QDate()},
  };
  {
    auto w = open<TForm_z_tousuinfo_house>();
    showActive(w.get());
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("picker: ") + c.typed);
      ScriptedUi ui;
      w->DateTimePicker1->SetDate(QDate(2026, 12, 13));
      clickAndType(w->DateTimePicker1, 2, false, QString::fromUtf8(c.typed));
      if (!c.wanted.isValid()) ASSERT_TRUE(waitFor([&ui] { return !ui.messageTexts().isEmpty(); })) << "not told";
      handleQueued();
      EXPECT_EQ(w->DateTimePicker1->date(), c.wanted.isValid() ? c.wanted : QDate(2026, 12, 13))
          << w->DateTimePicker1->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), c.wanted.isValid() ? QStringList() : QStringList{TypedDateRefusal(QString::fromUtf8(c.typed))});
    }
    w->hide();
  }
  auto w = open<TForm_statistics_yijiao>();
  showActive(w.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("bound editor: ") + c.typed);
    ScriptedUi ui;
    TDBDateTimeEditEh* box = w->DBDateTimeEditEh1;
    box->SetValue(Variant::dateTime(EncodeDate(2001, 1, 1)));
    const QString shown = box->text();
    const QPoint global = aimAt(box, QPoint(box->contentsRect().left() + 2, box->height() / 2));
    apartFromTheLastClick(global);
    const Seen released(box, QEvent::MouseButtonRelease);
    clickUntil(global, [&released] { return released(); });
    // The focus the click gives may choose the whole text first; either way typing begins at
    // the start of the date.
    ASSERT_TRUE(waitFor([&released, box] {
      return released() && box->hasFocus() && (box->hasSelectedText() ? box->selectionStart() == 0 : box->cursorPosition() <= 1);
    })) << "the click did not put the caret at the start of the editor";
    const Seen tab(box, QEvent::KeyPress, Qt::Key_Tab);
    xdotoolInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QString::fromUtf8(c.typed)});
    xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
    // Left with a date, or refused (told, the editor keeping the focus and the date it had).
    ASSERT_TRUE(waitFor([&tab, box, &ui] { return tab() && (!box->hasFocus() || !ui.messageTexts().isEmpty()); }))
        << "the Tab did nothing, the editor shows " << box->EditText().toStdString();
    handleQueued();
    const QDate& byEditor = c.wanted;
    if (byEditor.isValid()) {
      ASSERT_EQ(box->Value().type(), Variant::DateTime) << box->EditText().toStdString();
      EXPECT_EQ(ToQDateTime(box->Value().toDateTime()).date(), byEditor) << box->EditText().toStdString();
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(QString::fromUtf8(c.typed))});
      EXPECT_EQ(box->EditText(), shown);
    }
    // The clerk goes on to the next box: the date the editor shows stays.
    if (box->hasFocus()) {
      box->nextInFocusChain()->setFocus();
      ASSERT_TRUE(waitFor([box] { return !box->hasFocus(); })) << "the editor kept the focus";
    }
    EXPECT_EQ(ui.messageTexts().size(), byEditor.isValid() ? 0 : 1) << "told more than once";
  }
  w->hide();
}

// A click on the month or the day of a picker and a value no calendar has there typed with real
// keys ("13", "00", "32"), then a Tab: refused, the date kept and the clerk told once; never a
// year of those digits (the complaint statistics showed 2013-12-13 for a month "13").
TEST_F(DeskTypingTest, AMonthOrADayNoCalendarHoldsIsRefusedByThePicker) {
  const struct {
    int at;
    const char* typed;
  } dateCases[] = {{6, "13"}, {6, "00"}, {9, "32"}, {9, "00"}}, monthCases[] = {{6, "13"}, {6, "00"}};
  auto tryBox = [](QWidget* window, TDateTimePicker* box, const auto& cases, bool hasDay) {
    showActive(window);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(hasDay ? "date box " : "month box ") + std::to_string(c.at) + ": " + c.typed);
      ScriptedUi ui;
      box->SetDate(QDate(2026, 12, 13));
      auto* line = box->findChild<QLineEdit*>();
      ASSERT_NO_FATAL_FAILURE(chooseByClick(line, c.at, false));
      const Seen tab(line, QEvent::KeyPress, Qt::Key_Tab);
      xdotoolInto(line, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QString::fromLatin1(c.typed)});
      xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("Tab")});
      ASSERT_TRUE(waitFor([&tab, &ui] { return tab() && !ui.messageTexts().isEmpty(); }))
          << "not told, the box shows " << box->text().toStdString();
      handleQueued();
      EXPECT_EQ(box->date().year(), 2026) << box->text().toStdString();
      EXPECT_EQ(box->date().month(), 12) << box->text().toStdString();
      if (hasDay) EXPECT_EQ(box->date().day(), 13) << box->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(QString::fromLatin1(c.typed), box->displayFormat())});
    }
    window->hide();
  };
  auto dates = open<TForm_z_tousuinfo_house>();
  tryBox(dates.get(), dates->DateTimePicker1, dateCases, true);
  auto months = open<TForm_statistics_arrear>();
  tryBox(months.get(), months->DateTimePicker1, monthCases, false);
}
