// Every date box of the windows the main window's menu opens, worked as a clerk works it: the
// window opened by real X clicks on the menu's title and item, a real click inside the box's
// year, a text typed as real key presses (an input method's characters as its keyboard gives
// them, DeskKeyboard) and a Tab away. Each text is one answer in every box: the date it writes,
// a year of two digits in the same hundred years everywhere, or the clerk's refusal with the box
// keeping its date. ctest runs them on a virtual X server of their own (scripts/on-x-display);
// offscreen they are skipped. DESK_SHOTS=FOLDER keeps the pictures of the windows in FOLDER.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleHints>
#include <QToolButton>
#include <QWindow>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/datetime.h"
#include "platform/dates.h"
#include "billing/houseitem.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/yajin.h"
#include "shell/choosehouse.h"
#include "platform/typednumber.h"
#include "services/upkeepwindow.h"
#include "shell/remind.h"
#include "stats/statisticswindow.h"
#include "tests/app/office_fixture.h"
#include "tests/support/db_values.h"

using namespace office;

#include "tests/support/desk.h"
#include "tests/support/shots.h"

namespace {

// The year a year of two digits means, counted as a clerk counts it: the hundred years that
// begin sixty years before this year.
int Windowed(int twoDigits) {
  const int first = QDate::currentDate().year() - 60;
  const int year = first / 100 * 100 + twoDigits;
  return year < first ? year + 100 : year;
}

struct TypedDate {
  QString typed;
  QDate wanted;  // invalid: refused, the box keeping its date
};

// The texts every box meets: dates written the ways a clerk writes them, years of two digits at
// both ends of the hundred years and at this year, days no calendar holds, and texts of digits
// that are no date.
std::vector<TypedDate> EveryBoxTexts() {
  const int thisYear = QDate::currentDate().year() % 100;
  std::vector<TypedDate> texts = {
      {QStringLiteral("2025-5-6"), QDate(2025, 5, 6)},
      {QStringLiteral(" 2025-5-7 "), QDate(2025, 5, 7)},
      {QString::fromUtf8("2025、5、8"), QDate(2025, 5, 8)},
      {QString::fromUtf8("2025，5，9"), QDate(2025, 5, 9)},
      {QString::fromUtf8("2025．6．6"), QDate(2025, 6, 6)},
      {QString::fromUtf8("２０２５－５－６"), QDate(2025, 5, 6)},
      {QString::fromUtf8("２０２５年５月６日"), QDate(2025, 5, 6)},
      {QStringLiteral("2025-2-30"), QDate()},
      {QStringLiteral("2025-4-31"), QDate()},
      {QStringLiteral("2025-13-5"), QDate()},
      {QString::fromUtf8("12号3"), QDate()},
      {QString::fromUtf8("3点2"), QDate()},
  };
  for (int yy : {0, 1, thisYear, (thisYear + 39) % 100, (thisYear + 40) % 100, (thisYear + 41) % 100, 99})
    texts.push_back({QStringLiteral("%1-3-4").arg(yy, 2, 10, QLatin1Char('0')), QDate(Windowed(yy), 3, 4)});
  return texts;
}

// The characters of those texts no key of the desk's keyboard gives.
const char32_t kInputMethodKeys[] = U"、，．０１２５６－年月日号点现金";

class DeskDateBoxes : public DeskCase<OfficeTest> {
 public:
  using DeskCase<OfficeTest>::realKeys;
  using DeskCase<OfficeTest>::waitFor;
  using DeskCase<OfficeTest>::handleQueued;

  void SetUp() override {
    DeskCase<OfficeTest>::SetUp();
    if (IsSkipped()) return;
    fillOffice();
    ScriptedUi login;
    startProgram(login);
  }

  void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("DESK_SHOTS");
    if (!dir.isEmpty()) QDir().mkpath(dir);
    SaveShot(w->grab(), dir.isEmpty() ? shotPath(name + u(".png")) : QDir(dir).filePath(name + u(".png")));
  }
  QString stored(const QString& sql) {
    const QStringList rows = FieldsIn(Dm1->ADO_system, sql);
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(u("/"));
  }
  // A real click on `box`, then `text` typed and a Tab.
  static void TypeReally(QWidget* box, const QString& text) {
    realClick(box);
    realKeysInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
  }
  static QPoint charPoint(const QLineEdit* line, int at) {
    const QFontMetrics metrics(line->font());
    const QString shown = line->text();
    const int x = line->contentsRect().left() + 2 + metrics.horizontalAdvance(shown.left(at)) +
                  (at < shown.size() ? metrics.horizontalAdvance(shown.at(at)) / 2 : 2);
    return QPoint(x, line->height() / 2);
  }

 public:
  using DeskCase<OfficeTest>::realClick;

  // Opens the main window's menu item `item` by real clicks (its menu's title, then the item)
  // and runs `act` on the window it shows; the window is closed afterwards.
  void fromMenu(ScriptedUi& ui, const char* item, const std::function<void(QDialog*)>& act) {
    QAction* action = menuItem(item);
    ASSERT_NE(action, nullptr) << "no menu item " << item;
    auto seen = std::make_shared<bool>(false);
    ui.onModal([seen, act](QDialog* d) {
      *seen = true;
      activate(d);
      settleLists();
      act(d);
      if (d->isVisible()) d->close();
    });
    QMenu* menu = nullptr;
    for (QMenu* m : form_->MainMenu1->findChildren<QMenu*>())
      if (m->actions().contains(action)) menu = m;
    ASSERT_NE(menu, nullptr);
    if (!action->isVisible() || !menu->menuAction()->isVisible()) {
      // An item the menu keeps hidden, or one of a menu the bar keeps hidden (the office reaches
      // its window another way): its command as the menu runs it.
      action->trigger();
    } else {
      activate(form_.get());
      ASSERT_EQ(clickForPopup(form_->MainMenu1, form_->MainMenu1->actionGeometry(menu->menuAction()).center()), menu)
          << "the click on " << menu->title().toStdString() << " did not open its menu";
      realClick(menu, menu->actionGeometry(action).center());
    }
    settle(10);
    EXPECT_TRUE(*seen) << item << " opened no window";
  }

  // The date boxes of `w` a clerk can type into now: pickers and bound date editors shown,
  // enabled and not read-only, in the order of the focus chain.
  static QList<QWidget*> dateBoxes(QWidget* w) {
    QList<QWidget*> boxes;
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
      if (!c->isVisibleTo(w) || !c->isEnabled() || boxes.contains(c)) continue;
      if (auto* p = qobject_cast<QDateEdit*>(c); p && !p->isReadOnly()) boxes << c;
      if (auto* e = qobject_cast<TCustomDBDateTimeEditEh*>(c); e && !e->ReadOnly()) boxes << c;
    }
    return boxes;
  }

  // The date `box` holds.
  static QDate dateOf(QWidget* box) {
    if (auto* p = qobject_cast<QDateEdit*>(box)) return p->date();
    auto* e = static_cast<TCustomDBDateTimeEditEh*>(box);
    return e->Value().type() == Variant::DateTime ? ToQDateTime(e->Value().toDateTime()).date() : QDate();
  }
  static void setDate(QWidget* box, const QDate& date) {
    if (auto* p = qobject_cast<QDateEdit*>(box))
      p->setDate(date);
    else
      static_cast<TCustomDBDateTimeEditEh*>(box)->SetValue(Variant::dateTime(EncodeDate(date.year(), date.month(), date.day())));
  }
  // Whether a box shows only the year and the month (the statistics' months).
  static bool monthsOnly(QWidget* box) {
    auto* p = qobject_cast<QDateEdit*>(box);
    return p && !p->displayFormat().contains(QLatin1Char('d'));
  }
  // The format the refusals of `box` name their form by: a picker's display format (the bound
  // editors here take whole dates).
  static QString formatOf(QWidget* box) {
    auto* p = qobject_cast<QDateEdit*>(box);
    return p ? p->displayFormat() : QString();
  }
  static QLineEdit* lineOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line;
    return box->findChild<QLineEdit*>();
  }

  // One text typed into `box` after a real click on the third character of its year (and, with
  // `overWhole`, a real Ctrl+A choosing the whole date), then Tab: one answer, the date wanted or
  // the refusal quoting the text as typed, with the date kept.
 public:
  static void typeInto(QWidget* box, const TypedDate& t, const QDate& before, bool overWhole = false) {
    ScriptedUi ui;
    setDate(box, before);
    handleQueued();
    QLineEdit* line = lineOf(box);
    ASSERT_NE(line, nullptr);
    const QString shown = line->text();
    const Seen released(line, QEvent::MouseButtonRelease);
    realClick(line, charPoint(line, 2));
    // A picker chooses the year under the mouse; a bound editor leaves the caret inside it.
    const bool picker = qobject_cast<QDateEdit*>(box) != nullptr;
    ASSERT_TRUE(waitFor([&] {
      return released() && line->hasFocus() &&
             (picker ? line->hasSelectedText() && line->selectionStart() == 0 : line->cursorPosition() <= 4);
    })) << "the click did not put the caret into the year of " << shown.toStdString();
    if (overWhole) {
      xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
      ASSERT_TRUE(waitFor([line] { return line->hasSelectedText() && line->selectedText() == line->text(); }))
          << "Ctrl+A did not choose the whole date " << line->text().toStdString();
    }
    const Seen tab(line, QEvent::KeyPress, Qt::Key_Tab);
    xdotoolInto(line, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), t.typed});
    xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("Tab")});
    ASSERT_TRUE(waitFor([&] { return tab() && (!line->hasFocus() || !ui.messageTexts().isEmpty()); }))
        << "the Tab did nothing, the box shows " << line->text().toStdString() << " chosen "
        << line->selectedText().toStdString() << " caret " << line->cursorPosition();
    handleQueued();
    const QDate got = dateOf(box);
    if (t.wanted.isValid()) {
      const QDate wanted = monthsOnly(box) ? QDate(t.wanted.year(), t.wanted.month(), got.day()) : t.wanted;
      EXPECT_EQ(got, wanted) << "the box shows " << line->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList());
    } else {
      EXPECT_EQ(got, before) << "the box shows " << line->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(t.typed, formatOf(box))});
    }
    // The clerk goes on to the next box: the date shown stays. (A Tab after a refusal may have
    // moved on to the picker's next section instead.)
    if (line->hasFocus()) {
      QWidget* next = box->nextInFocusChain();
      while (next != box && (next == line || box->isAncestorOf(next))) next = next->nextInFocusChain();
      next->setFocus();
      ASSERT_TRUE(waitFor([line] { return !line->hasFocus(); })) << "the box kept the focus";
    }
    handleQueued();
    EXPECT_EQ(dateOf(box), got) << "leaving the box changed its date";
    EXPECT_EQ(ui.messageTexts().size(), t.wanted.isValid() ? 0 : 1) << ui.messageTexts().join(u(" | ")).toStdString();
  }

  // Every text of `texts` into every date box of the window of `item`.
  // `prepare` runs before (a row added, a box enabled), `after` once every box took every text.
  void walk(const char* item, const std::vector<TypedDate>& texts, const std::function<void(QDialog*)>& prepare = {},
            const std::function<void(QDialog*)>& after = {}) {
    ScriptedUi ui;
    int boxesWalked = 0;
    fromMenu(ui, item, [&](QDialog* w) {
      if (prepare) prepare(w);
      const QList<QWidget*> boxes = dateBoxes(w);
      for (QWidget* box : boxes) {
        SCOPED_TRACE(std::string(item) + " " + box->objectName().toStdString());
        ++boxesWalked;
        const QDate before = monthsOnly(box) ? QDate(2026, 12, 1) : QDate(2026, 12, 13);
        for (const TypedDate& t : texts) {
          SCOPED_TRACE(t.typed.toStdString());
          ASSERT_NO_FATAL_FAILURE(typeInto(box, t, before));
        }
        shot(w, u("desk_date_boxes_%1_%2").arg(QString::fromLatin1(item), box->objectName()));
      }
      if (after) after(w);
    });
    EXPECT_GT(boxesWalked, 0) << item << " showed no date box";
  }

  // `use` given a picker (业主押金明细表's 日期从) and a bound editor (实收金额汇总表's 缴费时间从), the
  // first date box of each window, the window open from the menu.
  void inPickerAndBoundEditor(const std::function<void(QWidget* box)>& use) {
    for (const char* item : {"N45", "N33"}) {
      SCOPED_TRACE(item);
      ScriptedUi ui;
      fromMenu(ui, item, [&](QDialog* w) {
        const QList<QWidget*> boxes = dateBoxes(w);
        ASSERT_FALSE(boxes.isEmpty());
        use(boxes.front());
      });
    }
  }
  // Every text of `texts` into the picker and the bound editor above, each holding 2026-12-13,
  // typed into the year clicked or (`overWhole`) over the whole date chosen.
  void intoPickerAndBoundEditor(const std::vector<TypedDate>& texts, bool overWhole = false) {
    inPickerAndBoundEditor([&](QWidget* box) {
      for (const TypedDate& t : texts) {
        SCOPED_TRACE(t.typed.toStdString());
        ASSERT_NO_FATAL_FAILURE(typeInto(box, t, QDate(2026, 12, 13), overWhole));
      }
    });
  }
};


// A year of two digits, every one from 00 to 99, typed into a picker (业主押金明细表's 日期从) and a
// bound editor (实收金额汇总表's 缴费时间从): the same year in both, the one of the hundred years
// that begin sixty years before this year. Two cases of fifty years each: every typing waits for
// the double-click time since the last click on the same spot, so the hundred years take the two
// boxes 200 such waits, and each half runs on a desk of its own beside the other.
void TwoDigitYearsFromTo(DeskDateBoxes& desk, int first, int last) {
  std::vector<TypedDate> years;
  for (int yy = first; yy <= last; ++yy)
    years.push_back({QStringLiteral("%1-3-4").arg(yy, 2, 10, QLatin1Char('0')), QDate(Windowed(yy), 3, 4)});
  desk.intoPickerAndBoundEditor(years);
}
TEST_F(DeskDateBoxes, EveryTwoDigitYearFrom00To49IsTheSameYearInThePickerAndTheBoundEditor) { TwoDigitYearsFromTo(*this, 0, 49); }
TEST_F(DeskDateBoxes, EveryTwoDigitYearFrom50To99IsTheSameYearInThePickerAndTheBoundEditor) { TwoDigitYearsFromTo(*this, 50, 99); }

// A date written as eight digits or as a month and a day, typed into a picker (业主押金明细表's
// 日期从) and a bound editor (实收金额汇总表's 缴费时间从) by real keys: the date every box reads,
// this year's for a month and a day, or refused in both with the box keeping its date.
TEST_F(DeskDateBoxes, EightDigitsAndAMonthWithItsDayAreOneDateInThePickerAndTheBoundEditor) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(kInputMethodKeys);
  ASSERT_TRUE(keys.loaded());
  const int thisYear = QDate::currentDate().year();
  const std::vector<TypedDate> texts = {
      {QStringLiteral("20250506"), QDate(2025, 5, 6)},
      {QString::fromUtf8("２０２５０５０６"), QDate(2025, 5, 6)},
      {QStringLiteral("20250230"), QDate()},
      {QStringLiteral("5-6"), QDate(thisYear, 5, 6)},
      {QString::fromUtf8("5月6日"), QDate(thisYear, 5, 6)},
      {QString::fromUtf8("12月31号"), QDate(thisYear, 12, 31)},
      {QString::fromUtf8("2月30日"), QDate()},
      {QString::fromUtf8("5月6号3"), QDate()},
  };
  intoPickerAndBoundEditor(texts);
}

// A time typed by real keys after a real click inside the year of a picker (业主押金明细表's 日期从)
// and a bound editor (实收金额汇总表's 缴费时间从) names no day: refused in both with the date kept,
// never the year 2008 of "8:30"; a time after a date is that date's, before it no date.
TEST_F(DeskDateBoxes, ATimeAloneIsNoDateInThePickerAndTheBoundEditor) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(kInputMethodKeys);
  ASSERT_TRUE(keys.loaded());
  const std::vector<TypedDate> texts = {
      {QStringLiteral("8:30"), QDate()},
      {QStringLiteral("08:30:15"), QDate()},
      {QString::fromUtf8("8点30"), QDate()},
      {QStringLiteral("2025-3-1 8:30"), QDate(2025, 3, 1)},
      {QStringLiteral("8:30 2025-3-1"), QDate()},
  };
  intoPickerAndBoundEditor(texts);
}

// Digits typed by real keys over the whole date chosen (a real click, Ctrl+A) in a picker
// (业主押金明细表's 日期从) and a bound editor (实收金额汇总表's 缴费时间从) are a whole date, read or
// refused as the reader has them: "4500", seven digits, a year with four digits after its mark
// and nine digits are none, refused in both with the date kept and the text quoted as typed,
// never a date of the elements they happen to fill.
TEST_F(DeskDateBoxes, DigitsTypedOverTheWholeDateAreAWholeDateInThePickerAndTheBoundEditor) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(kInputMethodKeys);
  ASSERT_TRUE(keys.loaded());
  const std::vector<TypedDate> texts = {
      {QStringLiteral("4500"), QDate()},
      {QStringLiteral("2025056"), QDate()},
      {QStringLiteral("2025-0506"), QDate()},
      {QStringLiteral("202505061"), QDate()},
      {QString::fromUtf8("２０２５０５０６１"), QDate()},
      {QStringLiteral("20250506"), QDate(2025, 5, 6)},
      {QStringLiteral("2025-5-6"), QDate(2025, 5, 6)},
  };
  intoPickerAndBoundEditor(texts, true);
}

// Digits typed by real keys after a real click inside the month or the day of a bound editor
// (实收金额汇总表's 缴费时间从, holding 2026-02-10) are that element: a month 13 or a day 30 of
// February is refused, the box keeping its date, never the year 1326 or the 28th.
TEST_F(DeskDateBoxes, DigitsTypedIntoAnElementOfTheBoundEditorAreThatElement) {
  const struct {
    int clickAt;  // the character of "2026-02-10" clicked
    const char* typed;
    QDate wanted;  // invalid: refused
  } cases[] = {
      {6, "13", QDate()}, {9, "30", QDate()}, {6, "12", QDate(2026, 12, 10)}, {9, "28", QDate(2026, 2, 28)},
  };
  ScriptedUi ui;
  fromMenu(ui, "N33", [&](QDialog* w) {
    const QList<QWidget*> boxes = dateBoxes(w);
    ASSERT_FALSE(boxes.isEmpty());
    auto* box = qobject_cast<TCustomDBDateTimeEditEh*>(boxes.front());
    ASSERT_NE(box, nullptr);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " after a click on character " + std::to_string(c.clickAt));
      ScriptedUi told;
      const QDate before(2026, 2, 10);
      setDate(box, before);
      handleQueued();
      const Seen released(box, QEvent::MouseButtonRelease);
      realClick(box, charPoint(box, c.clickAt));
      ASSERT_TRUE(waitFor([&] { return released() && box->hasFocus(); })) << "the click did not reach the box";
      const Seen tab(box, QEvent::KeyPress, Qt::Key_Tab);
      xdotoolInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QString::fromUtf8(c.typed)});
      xdotoolInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
      ASSERT_TRUE(waitFor([&] { return tab() && (!box->hasFocus() || !told.messageTexts().isEmpty()); })) << "the Tab did nothing";
      handleQueued();
      if (c.wanted.isValid()) {
        EXPECT_EQ(dateOf(box), c.wanted) << box->text().toStdString();
        EXPECT_EQ(told.messageTexts(), QStringList());
      } else {
        EXPECT_EQ(dateOf(box), before) << box->text().toStdString();
        EXPECT_EQ(told.messageTexts(), QStringList{TypedDateRefusal(QString::fromUtf8(c.typed))});
      }
      if (box->hasFocus()) {
        box->nextInFocusChain()->setFocus();
        ASSERT_TRUE(waitFor([box] { return !box->hasFocus(); }));
      }
      handleQueued();
    }
  });
}

// Backspace and Delete by real keys in a picker (业主押金明细表's 日期从) and a bound editor
// (实收金额汇总表's 缴费时间从), both holding 2026-12-13: the element they erase is written by the
// digits typed next, the same date in both; a click on the picker's month, Backspace and a digit
// write the month.
TEST_F(DeskDateBoxes, BackspaceAndDeleteEraseAnElementTheDigitsTypedNextWriteInThePickerAndTheBoundEditor) {
  const struct {
    const char* what;
    int clickAt;  // the character of "2026-12-13" clicked; -1: End pressed after the click
    QStringList keys;
    QDate wanted;
    bool pickerOnly = false;
    bool editorOnly = false;  // the caret put by keys, which move it within the editor's text only
  } cases[] = {
      {"End, Backspace twice, 15", -1, {"BackSpace", "BackSpace", "1", "5"}, QDate(2026, 12, 15)},
      {"End, Backspace twice, 0, 5", -1, {"BackSpace", "BackSpace", "0", "5"}, QDate(2026, 12, 5)},
      {"the day clicked, Delete, 2, 8", 9, {"Delete", "2", "8"}, QDate(2026, 12, 28), true},
      {"the month clicked, Backspace, 5", 6, {"BackSpace", "5"}, QDate(2026, 5, 13), true},
      // The caret after the year's mark: Backspace erases the whole year, never a digit of it
      // (0205 of "202" and "5"); Delete before the day erases the whole day.
      {"End, Left five times, Backspace twice, 5", -1,
       {"Left", "Left", "Left", "Left", "Left", "BackSpace", "BackSpace", "5"}, QDate(2005, 12, 13), false, true},
      {"End, Left twice, Delete, 2, 8", -1, {"Left", "Left", "Delete", "2", "8"}, QDate(2026, 12, 28), false, true},
  };
  inPickerAndBoundEditor([&](QWidget* box) {
    const bool picker = qobject_cast<QDateEdit*>(box) != nullptr;
    QLineEdit* line = lineOf(box);
    ASSERT_NE(line, nullptr);
    for (const auto& c : cases) {
      if ((c.pickerOnly && !picker) || (c.editorOnly && picker)) continue;
      SCOPED_TRACE(c.what);
      ScriptedUi told;
      setDate(box, QDate(2026, 12, 13));
      handleQueued();
      const Seen released(line, QEvent::MouseButtonRelease);
      realClick(line, charPoint(line, c.clickAt < 0 ? 2 : c.clickAt));
      ASSERT_TRUE(waitFor([&] { return released() && line->hasFocus(); })) << "the click did not reach the box";
      handleQueued();
      if (c.clickAt < 0) xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("End")});
      for (const QString& key : c.keys) xdotoolInto(line, {QStringLiteral("key"), key});
      const Seen tab(line, QEvent::KeyPress, Qt::Key_Tab);
      xdotoolInto(line, {QStringLiteral("key"), QStringLiteral("Tab")});
      ASSERT_TRUE(waitFor([&] { return tab() && (!line->hasFocus() || !told.messageTexts().isEmpty()); }))
          << "the Tab did nothing, the box shows " << line->text().toStdString();
      handleQueued();
      EXPECT_EQ(dateOf(box), c.wanted) << "the box shows " << line->text().toStdString();
      EXPECT_EQ(told.messageTexts(), QStringList());
      if (line->hasFocus()) {
        box->nextInFocusChain()->setFocus();
        ASSERT_TRUE(waitFor([line] { return !line->hasFocus(); }));
      }
      handleQueued();
    }
  });
}

// A window of the menu with date boxes: its item, and what the clerk does before typing (a row
// added, a box enabled) and after (a row saved), with the rows the save must leave.
struct DateWindow {
  const char* item;
  std::function<void(QDialog*)> prepare;
  std::function<void(QDialog*)> after;
  const char* savedSql = nullptr;
  const char* saved = nullptr;
};
void PrintTo(const DateWindow& w, std::ostream* os) { *os << w.item; }

class DeskDateBoxesOf : public DeskDateBoxes, public testing::WithParamInterface<DateWindow> {};

// The statistics, deposit, bill, payment and upkeep windows: every date box takes every text as
// one answer.
TEST_P(DeskDateBoxesOf, EveryDateBoxGivesOneAnswer) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(kInputMethodKeys);
  ASSERT_TRUE(keys.loaded());
  // An item for the upkeep log's entries.
  exec(u("insert into 保洁项目 (保洁代码, 保洁名称, 小区代码, 小区名称) values ('B01', '大堂', '0001', '翠湖花园')"));
  const DateWindow& w = GetParam();
  walk(w.item, EveryBoxTexts(), w.prepare, w.after);
  if (w.savedSql) EXPECT_EQ(stored(u(w.savedSql)), u(w.saved));
}


INSTANTIATE_TEST_SUITE_P(
    DeskMenu, DeskDateBoxesOf,
    testing::Values(
        DateWindow{"N39"}, DateWindow{"N62"}, DateWindow{"N45"}, DateWindow{"N24"}, DateWindow{"N38"},
        DateWindow{"N33"}, DateWindow{"N53"}, DateWindow{"N34"},
        // 业主缴费明细查询: its date is enabled by 仅含.
        DateWindow{"N19",
                   [](QDialog* w) {
                     auto* only = w->findChild<QCheckBox*>(u("CheckBox1"));
                     ASSERT_NE(only, nullptr);
                     if (!only->isChecked()) DeskDateBoxes::realClick(only, QPoint(8, only->height() / 2));
                     ASSERT_TRUE(DeskDateBoxes::waitFor([only] { return only->isChecked(); })) << "仅含 was not checked";
                   }},
        // 保洁明细表: an entry added to an item; its two dates take every text, then a last date
        // typed into each and 存盘 keep the dates typed.
        DateWindow{"N93",
                   [](QDialog* w) {
                     auto* log = qobject_cast<TUpkeepLogForm*>(w);
                     ASSERT_NE(log, nullptr);
                     DeskDateBoxes::realClick(log->bitbtn_add);
                     ASSERT_TRUE(DeskDateBoxes::waitFor([log] { return log->IsAdding(); })) << "增加 added no entry";
                   },
                   [](QDialog* w) {
                     auto* log = static_cast<TUpkeepLogForm*>(w);
                     ASSERT_NO_FATAL_FAILURE(
                         DeskDateBoxes::typeInto(log->DBDateTimeEditEh1, {u("2025-5-6"), QDate(2025, 5, 6)}, QDate(2026, 12, 13)));
                     ASSERT_NO_FATAL_FAILURE(
                         DeskDateBoxes::typeInto(log->DBDateTimeEditEh2, {u("25-6-6"), QDate(2025, 6, 6)}, QDate(2026, 12, 13)));
                     ASSERT_NO_FATAL_FAILURE(DeskDateBoxes::TypeReally(log->DBEdit1, u("W1")));
                     ScriptedUi saved;
                     DeskDateBoxes::realClick(log->bitbtn_save);
                     DeskDateBoxes::handleQueued();
                     EXPECT_FALSE(log->IsEditing()) << saved.messageTexts().join(u(" | ")).toStdString();
                   },
                   "select 本次保洁日期 || '/' || 下次保洁日期 || '/' || 保洁人员 from 保洁明细表",
                   "2025-05-06 00:00:00/2025-06-06 00:00:00/W1"}),
    [](const testing::TestParamInfo<DateWindow>& info) { return std::string(info.param.item); });


// 业主缴费管理: a bill marked by a real Ctrl+click, 缴费; the payment dialog's 缴费时间 takes every
// text as one answer, then a last date typed, the method and the cash typed and 确定 post the
// payment on the day typed.
TEST_F(DeskDateBoxes, ThePaymentTimeTakesEveryTextAndThePaymentIsPostedOnTheDayTyped) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(kInputMethodKeys);
  ASSERT_TRUE(keys.loaded());
  const std::vector<TypedDate> texts = EveryBoxTexts();
  bool paid = false;
  ScriptedUi ui;
  fromMenu(ui, "N76", [&](QDialog* d) {
    auto* w = qobject_cast<TForm_jiaofeiguanli_duoyue*>(d);
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeReally(w->Edit1, u("a-101")));
    realClick(w->SpeedButton1);
    ASSERT_TRUE(waitFor([w] { return w->q_jiaofeidan->Active() && w->q_jiaofeidan->RecordCount() == 36; }))
        << "查找 did not list A-101's 36 bills";
    TDataSet* q = w->q_jiaofeidan;
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName(u("收费名称"))->AsString() == u("物业管理费") && q->FieldByName(u("月份"))->AsString() == u("12")) break;
    ASSERT_FALSE(q->Eof());
    auto* grid = w->findChild<TDBGridEh*>(u("DBGridEh1"));
    ASSERT_NE(grid, nullptr);
    handleQueued();
    const QPoint at = grid->CellRect(grid->ColumnToGridIndex(0), grid->Row()).center();
    const QPoint global = aimAt(grid->viewport(), at);
    apartFromTheLastClick(global);
    const Seen released(grid->viewport(), QEvent::MouseButtonRelease);
    ASSERT_TRUE(clickUntil(global, [&released] { return released(); }, 1, 1, QStringLiteral("ctrl")))
        << "the Ctrl+click never reached the list";
    ASSERT_EQ(grid->MarkedRows()->ReachableBookmarks().size(), 1);
    ui.onWindow<TForm_jiaofeiguanli_duoyue_edit>([&](TForm_jiaofeiguanli_duoyue_edit* pay) {
      activate(pay);
      TDBDateTimeEditEh* time = pay->DBDateTimeEditEh1;
      ASSERT_EQ(dateBoxes(pay), QList<QWidget*>{time});
      for (const TypedDate& t : texts) {
        SCOPED_TRACE(t.typed.toStdString());
        ASSERT_NO_FATAL_FAILURE(typeInto(time, t, QDate(2026, 12, 13)));
      }
      ASSERT_NO_FATAL_FAILURE(typeInto(time, {u("25-12-20"), QDate(2025, 12, 20)}, QDate(2026, 12, 13)));
      if (pay->CheckBox1->isChecked()) realClick(pay->CheckBox1, QPoint(8, pay->CheckBox1->height() / 2));
      ASSERT_FALSE(pay->CheckBox1->isChecked());
      ASSERT_NO_FATAL_FAILURE(TypeReally(pay->DBComboBoxEh1, u("现金")));
      ASSERT_NO_FATAL_FAILURE(TypeReally(pay->DBEdit1, u("132.75")));
      shot(pay, u("desk_date_boxes_payment"));
      ui.answerMessage(mrYes);
      realClick(pay->BitBtn1);
      handleQueued();
      paid = !pay->isVisible();
      if (pay->isVisible()) pay->reject();
    });
    realClick(w->findChild<QToolButton*>(u("bitbtn_add")));
    handleQueued();
  });
  EXPECT_TRUE(paid) << ui.messageTexts().join(u(" | ")).toStdString();
  EXPECT_EQ(stored(u("select substr(缴费时间, 1, 10) || '/' || 收费金额 || '/' || 缴费方式 from 收费汇总表 where 缴费时间 >= '2025-12-20' "
                     "and 缴费时间 < '2025-12-21'")),
            u("2025-12-20/132.75/现金"));
  EXPECT_EQ(stored(u("select 缴费状态 || '/' || substr(缴费时间, 1, 10) from 收费明细表 where 房屋代码='A-101' and "
                     "收费名称='物业管理费' and 月份='12'")),
            u("现金/2025-12-20"));
}

// ---------------------------------------------------------------------------------------
// Number boxes

class DeskNumberBoxes : public DeskDateBoxes {
 protected:
  // `text` into `box` after a real click and everything in it chosen: typed as real key
  // presses, or pasted with a real Ctrl+V from the clipboard; then Tab.
  static void enterNumber(TCustomDBEditEh* box, const QString& text, bool pasted) {
    realClick(box);
    ASSERT_TRUE(waitFor([box] { return box->hasFocus(); })) << "the click did not give " << box->objectName().toStdString() << " the keys";
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    if (pasted) {
      QApplication::clipboard()->setText(text);
      realKeysInto(box, {QStringLiteral("key"), QStringLiteral("ctrl+v")});
    } else {
      realKeysInto(box, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    realKeysInto(box, {QStringLiteral("key"), QStringLiteral("Tab")});
    handleQueued();
  }
  // 业主押金管理 opened from the menu by real clicks and a row added by a real click on 增加;
  // `act` runs on the window with that row.
  void withDepositAdded(ScriptedUi& ui, const std::function<void(TForm_yajin*)>& act) {
    fromMenu(ui, "N43", [&](QDialog* d) {
      auto* w = qobject_cast<TForm_yajin*>(d);
      ASSERT_NE(w, nullptr);
      realClick(w->bitbtn_add);
      ASSERT_TRUE(waitFor([w] { return w->IsAdding(); })) << "增加 did not add a row";
      act(w);
    });
  }
};

struct NumberCase {
  const char* text;
  bool pasted;
  const char* stored;  // nullptr: refused, the box keeping what it held
};

// 业主押金管理: a receipt added by real keys, its date typed into the bound date editor and its
// amount typed or pasted into the money box, then 存盘: the row keeps the amount the box read
// (a comma typed is the decimal point, a comma pasted groups thousands), or the clerk is told.
TEST_F(DeskNumberBoxes, TheDepositAmountBoxKeepsWhatItRead) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"收取１２．５，");
  ASSERT_TRUE(keys.loaded());
  const NumberCase cases[] = {
      {"12,5", false, "12.5"},          {"12,5", true, "125"},          {"2.5", false, "2.5"},
      {"１２．５", false, "12.5"},      {"１２．５", true, "12.5"},      {"1,234.5", true, "1234.5"},
      {"12.34567", false, "12.3456"},   {"99999999.9999", false, "99999999.9999"},
      {"12,34", true, "1234"},
      // Past the box's limit: the limit, shown in the box as the clerk leaves it.
      {"99999999999.9999", false, "100000000"},
  };
  int n = 0;
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
    const QString voucher = u("Y-%1").arg(++n);
    ScriptedUi ui;
    withDepositAdded(ui, [&](TForm_yajin* w) {
      // The house through the ellipsis of 房屋代码 and the picker.
      ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) { PickHouse(picker, u("A-101"), u("翠湖花园")); });
      realClick(PickButtonOf(w->DBComboBoxEh4));
      ASSERT_TRUE(waitFor([w] { return w->DBComboBoxEh4->Text() == u("A-101"); })) << "the house was not picked";
      ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBComboBoxEh1, u("收取"), false));
      ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBEdit2, voucher, false));
      ASSERT_NO_FATAL_FAILURE(typeInto(w->DBDateTimeEditEh1, {u("2025-5-6"), QDate(2025, 5, 6)}, QDate(2026, 12, 13)));
      const int told = ui.messages().size();
      ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBEdit4, u(c.text), c.pasted));
      if (!c.stored) {
        EXPECT_EQ(ui.messageTexts().mid(told), QStringList{TypedNumberRefusal(u(c.text))});
        EXPECT_TRUE(w->DBEdit4->Value().isNullOrEmpty()) << w->DBEdit4->text().toStdString();
      }
      shot(w, u("desk_deposit_amount_%1").arg(n));
      realClick(w->bitbtn_save);
      handleQueued();
      if (w->IsEditing()) realClick(w->bitbtn_cancel);
      handleQueued();
    });
    const QString row = stored(u("select 金额 || '/' || 日期 from 押金明细表 where 单据号码='%1'").arg(voucher));
    if (c.stored)
      EXPECT_EQ(row, u("%1/2025-05-06 00:00:00").arg(u(c.stored))) << ui.messageTexts().join(u(" | ")).toStdString();
    else
      EXPECT_EQ(row, u("<no row>"));
  }
}

// 业主押金管理 on an office whose two estates both keep A-101: a receipt added by a real click,
// 房屋代码 shows its "…" alone, a real click on it opens the house picker, where the house is
// searched by real keys and 东湖苑's A-101 clicked and chosen for real; its owner and estate
// show before 存盘, and the row saved is that estate's.
TEST_F(DeskNumberBoxes, TheDepositHouseOfTheSecondEstateIsPickedThroughItsEllipsis) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"收取");
  ASSERT_TRUE(keys.loaded());
  exec(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 房号, 业主名称, 房屋面积, 使用状况) "
         "values ('0002', '东湖苑', 'C', '东一栋', '1', 'A-101', '101', '赵敏', 90, '入住')"));
  ScriptedUi ui;
  withDepositAdded(ui, [&](TForm_yajin* w) {
    QList<TEditButtonStyleEh> shown;
    for (const auto& entry : w->DBComboBoxEh4->ButtonControls())
      if (entry.control->isVisible()) shown << entry.control->Style();
    EXPECT_EQ(shown, QList<TEditButtonStyleEh>{ebsEllipsisEh});
    shot(w, u("desk_deposit_house_added"));
    bool picked = false;
    ui.onWindow<TForm_choosehouse>([&](TForm_choosehouse* picker) {
      activate(picker);
      settleLists();
      realClick(picker->Edit1);
      realKeysInto(picker->Edit1, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), u("A-101")});
      realKeysInto(picker->Edit1, {QStringLiteral("key"), QStringLiteral("Return")});
      handleQueued();
      settleLists();
      TDataSet* houses = picker->DBGridEh1->DataSource()->DataSet();
      ASSERT_TRUE(waitFor([houses] { return houses->Active() && houses->RecordCount() == 2; }))
          << "the search did not find both estates' A-101";
      int row = 0;
      for (houses->First(); !houses->Eof() && houses->FieldByName(u("小区名称"))->AsString() != u("东湖苑"); houses->Next())
        ++row;
      ASSERT_FALSE(houses->Eof());
      TDBGridEh* grid = picker->DBGridEh1;
      realClick(grid->viewport(), grid->CellRect(grid->ColumnToGridIndex(0), grid->DataRowOffset() + row).center());
      ASSERT_TRUE(waitFor([houses] { return houses->FieldByName(u("小区名称"))->AsString() == u("东湖苑"); }))
          << "the click did not choose 东湖苑's row";
      shot(picker, u("desk_deposit_house_picker"));
      realClick(picker->bitbtn_select);
      picked = true;
    });
    realClick(PickButtonOf(w->DBComboBoxEh4));
    ASSERT_TRUE(waitFor([w] { return w->DBComboBoxEh4->Text() == u("A-101"); })) << "the house was not picked";
    EXPECT_TRUE(picked);
    EXPECT_EQ(w->DBEdit3->Text(), u("赵敏"));
    EXPECT_EQ(w->DBEdit5->Text(), u("东湖苑"));
    ASSERT_NO_FATAL_FAILURE(typeInto(w->DBDateTimeEditEh1, {u("2025-5-6"), QDate(2025, 5, 6)}, QDate(2026, 12, 13)));
    ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBComboBoxEh1, u("收取"), false));
    ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBEdit4, u("300"), false));
    ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBEdit2, u("Y-EAST"), false));
    shot(w, u("desk_deposit_house_picked"));
    realClick(w->bitbtn_save);
    handleQueued();
    EXPECT_FALSE(w->IsEditing()) << ui.messageTexts().join(u(" | ")).toStdString();
    shot(w, u("desk_deposit_house_saved"));
  });
  EXPECT_EQ(stored(u("select 小区代码 || '/' || 房屋代码 || '/' || 业主名称 || '/' || 金额 from 押金明细表 where 单据号码='Y-EAST'")),
            u("0002/A-101/赵敏/300"));
}

// 到期报警设置: the days boxes take whole numbers; what they read is saved, a fraction pasted is
// refused naming the text.
TEST_F(DeskNumberBoxes, TheReminderDaysBoxesKeepWholeNumbers) {
  const NumberCase cases[] = {
      {"12,5", false, "12"}, {"12,5", true, "125"}, {"2,5", true, "25"}, {"2.5", false, "2"}, {"2.5", true, nullptr},
      {"7", false, "7"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
    ScriptedUi ui;
    fromMenu(ui, "N51", [&](QDialog* d) {
      auto* w = qobject_cast<TForm_txcsb*>(d);
      ASSERT_NE(w, nullptr);
      ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBNumberEditEh1, u("3"), false));
      const int told = ui.messages().size();
      ASSERT_NO_FATAL_FAILURE(enterNumber(w->DBNumberEditEh1, u(c.text), c.pasted));
      if (!c.stored) EXPECT_EQ(ui.messageTexts().mid(told), QStringList{TypedIntegerRefusal(u(c.text))});
      shot(w, u("desk_reminder_days_%1").arg(int(&c - cases)));
      realClick(w->bitbtn_save);
      handleQueued();
    });
    if (!Dm1->db_local->Connected()) OpenNewDatabase(Dm1->db_local);
    const QStringList row = FieldsIn(Dm1->db_local, u("select 投诉提前提醒天数 from sysset"));
    EXPECT_EQ(row, QStringList{u(c.stored ? c.stored : "3")}) << ui.messageTexts().join(u(" | ")).toStdString();
  }
}


// 到期报警设置: a text pasted into the days box from its own menu (a real right click, then a real
// click on 粘贴) is read as Ctrl+V reads it: "12,5" is 125, full-width as narrow and kept as it
// came, a fraction refused naming the text and the box keeping what it held.
TEST_F(DeskNumberBoxes, TheMenusPasteReadsAsTheKeysPaste) {
  const struct {
    const char* text;
    const char* typed;   // TypedText() after the paste
    const char* stored;  // nullptr: refused
  } cases[] = {{"12,5", "125", "125"}, {"１２，５", "１２５", "125"}, {"2.5", "3", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedUi ui;
    fromMenu(ui, "N51", [&](QDialog* d) {
      auto* w = qobject_cast<TForm_txcsb*>(d);
      ASSERT_NE(w, nullptr);
      TCustomDBEditEh* box = w->DBNumberEditEh1;
      ASSERT_NO_FATAL_FAILURE(enterNumber(box, u("3"), false));
      realClick(box);
      realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
      QApplication::clipboard()->setText(u(c.text));
      const int told = ui.messages().size();
      auto* menu = qobject_cast<QMenu*>(clickForPopup(box, QPoint(box->width() / 2, box->height() / 2), 3));
      ASSERT_NE(menu, nullptr);
      QAction* paste = StandardMenuAction(menu, QKeySequence::Paste);
      ASSERT_NE(paste, nullptr);
      EXPECT_TRUE(paste->text().startsWith(u("粘贴")));
      realClick(menu, menu->actionGeometry(paste).center());
      handleQueued();
      EXPECT_EQ(box->TypedText(), u(c.typed));
      if (!c.stored) EXPECT_EQ(ui.messageTexts().mid(told), QStringList{TypedIntegerRefusal(u(c.text))});
      else EXPECT_EQ(ui.messageTexts().mid(told), QStringList());
      shot(w, u("desk_reminder_menu_paste_%1").arg(int(&c - cases)));
      realClick(w->bitbtn_save);
      handleQueued();
    });
    if (!Dm1->db_local->Connected()) OpenNewDatabase(Dm1->db_local);
    const QStringList row = FieldsIn(Dm1->db_local, u("select 投诉提前提醒天数 from sysset"));
    EXPECT_EQ(row, QStringList{u(c.stored ? c.stored : "3")}) << ui.messageTexts().join(u(" | ")).toStdString();
  }
}

// 设置业主收费项目及标准: prices typed into the 单价 box of a standard of 单价*面积 (88.5 m²), then
// 保存: the standard keeps the price and the amount it makes, or, where the amount passes what
// money holds, the clerk is told and nothing is written.
TEST_F(DeskNumberBoxes, ThePriceBoxKeepsWhatItReadOrRefusesAnAmountPastMoney) {
  if (QStandardPaths::findExecutable(QStringLiteral("xkbcomp")).isEmpty()) GTEST_SKIP() << "needs xkbcomp";
  const DeskKeyboard keys(U"２．５，");
  ASSERT_TRUE(keys.loaded());
  const QString standard = u("select 单价 || ':' || 金额 from 房屋收费项目 where 房屋代码='A-101' and 收费名称='物业管理费'");
  const struct {
    const char* text;
    bool pasted;
    const char* stored;  // nullptr: refused, the row as it was
  } cases[] = {
      {"2,5", false, "2.5:221.25"}, {"2,5", true, "25:2212.5"}, {"２．５", false, "2.5:221.25"},
      {"99999999999.9999", false, nullptr}, {"99999999999.9999", true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
    const QString before = stored(standard);
    ScriptedUi ui;
    fromMenu(ui, "N11", [&](QDialog* d) {
      auto* w = qobject_cast<TForm_houseitem*>(d);
      ASSERT_NE(w, nullptr);
      ASSERT_NO_FATAL_FAILURE(TypeReally(w->Edit1, u("a-101")));
      realClick(w->bitbtn_seek);
      ASSERT_TRUE(waitFor([w] { return w->t_houseitem->Active() && w->t_houseitem->RecordCount() >= 3; }))
          << "A-101's standards were not listed";
      handleQueued();
      ASSERT_EQ(w->t_houseitem->FieldByName(u("收费名称"))->AsString(), u("物业管理费"));
      auto* price = w->PageControl1->currentWidget()->findChild<TCustomDBEditEh*>(u("DBNumberEdit_1_单价"));
      ASSERT_NE(price, nullptr) << "the standard's page of 单价*面积 is not shown";
      ASSERT_NO_FATAL_FAILURE(enterNumber(price, u(c.text), c.pasted));
      realClick(w->SpeedButton_save);
      handleQueued();
      shot(w, u("desk_price_%1").arg(int(&c - cases)));
      CancelPendingChange(w->t_houseitem);
    });
    if (c.stored) {
      EXPECT_EQ(stored(standard), u(c.stored)) << ui.messageTexts().join(u(" | ")).toStdString();
    } else {
      EXPECT_EQ(stored(standard), before);
      EXPECT_FALSE(ui.messageTexts().isEmpty()) << "not told";
    }
  }
}

}  // namespace
