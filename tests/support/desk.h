#pragma once

// What the cases on a real X display share: they run only there (ctest gives them a virtual X
// server of their own through scripts/on-x-display), send the key and mouse events the window
// system delivers (through the X server's test extension, the words of an xdotool command:
// tests/support/x_input.h), and wait for what each event does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "tests/support/modal_watchdog.h"
#include "tests/support/queued_calls.h"
#include "tests/support/tool_run.h"
#include "tests/support/x_input.h"

// What the program did with the events around a click, while this lives: each button event it
// handled, each window or menu bar shown, hidden, moved, entered or left by the pointer, each
// window made active or not, in their order, with the milliseconds since this was made. For the
// failure that a click did nothing: whether its press came at all, whether a popup opened and
// closed again, whether the window moved under the pointer.
class EventTrail : public QObject {
 public:
  EventTrail() {
    clock_.start();
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~EventTrail() override { QCoreApplication::instance()->removeEventFilter(this); }
  EventTrail(const EventTrail&) = delete;
  EventTrail& operator=(const EventTrail&) = delete;
  std::string told() const { return lines_.isEmpty() ? std::string("nothing") : lines_.join(QStringLiteral("; ")).toStdString(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    const bool button = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                        type == QEvent::MouseButtonDblClick;
    const bool shown = (type == QEvent::Show || type == QEvent::Hide) &&
                       (w->isWindow() || w->inherits("QMenuBar"));
    const bool active = (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && w->isWindow();
    const bool placed = (type == QEvent::Move || type == QEvent::Resize) && w->isWindow();
    const bool pointer = (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::MouseMove) &&
                         (w->isWindow() || w->inherits("QMenuBar"));
    if (!button && !shown && !active && !placed && !pointer) return false;
    QString what;
    switch (type) {
      case QEvent::MouseButtonPress: what = QStringLiteral("press"); break;
      case QEvent::MouseButtonRelease: what = QStringLiteral("release"); break;
      case QEvent::MouseButtonDblClick: what = QStringLiteral("double click"); break;
      case QEvent::Show: what = QStringLiteral("shown"); break;
      case QEvent::Hide: what = QStringLiteral("hidden"); break;
      case QEvent::WindowActivate: what = QStringLiteral("active"); break;
      case QEvent::Move: what = QStringLiteral("moved to %1,%2").arg(w->x()).arg(w->y()); break;
      case QEvent::Resize: what = QStringLiteral("sized %1x%2").arg(w->width()).arg(w->height()); break;
      case QEvent::Enter: what = QStringLiteral("entered"); break;
      case QEvent::Leave: what = QStringLiteral("left"); break;
      case QEvent::MouseMove: what = QStringLiteral("pointer at %1,%2").arg(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint().x()).arg(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint().y()); break;
      default: what = QStringLiteral("not active"); break;
    }
    if (button) {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      what += QStringLiteral(" of %1 at %2,%3").arg(int(mouse->button()))
                  .arg(mouse->globalPosition().toPoint().x()).arg(mouse->globalPosition().toPoint().y());
    }
    const QWidget* popup = QApplication::activePopupWidget();
    lines_ << QStringLiteral("%1 ms %2 %3 %4 (popup %5)")
                  .arg(clock_.elapsed())
                  .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), what,
                       popup ? QString::fromLatin1(popup->metaObject()->className()) + QLatin1Char(' ') + popup->objectName()
                             : QStringLiteral("none"));
    return false;
  }

 private:
  QElapsedTimer clock_;
  QStringList lines_;
};

template <class Base>
class DeskCase : public Base {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display (scripts/desk-tests)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    Base::SetUp();
  }
  // Sends the events of one xdotool command line from this process; it returns once X has them
  // (a key typed with a delay after its last key). Words it cannot send fail the case.
  static void xdotool(const QStringList& args) {
    const QString problem = SendXInput(args);
    ASSERT_TRUE(problem.isEmpty()) << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << ": "
                                   << problem.toStdString();
  }
  // The pointer moved to `global`, then the xdotool commands `then` (a click, keys held around
  // one), in one call: its commands chain, and X takes one client's requests in their order.
  static void pointAndDo(const QPoint& global, const QStringList& then) {
    xdotool(QStringList{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())} + then);
  }
  // Events are handled until `done` holds; false when it does not within 20 s (on an idle
  // machine, counted as its load goes: HandleEventsUntil). Every caller names what it waited for
  // when this fails.
  static bool waitFor(const std::function<bool()>& done) { return HandleEventsUntil(done, 20000); }
  // Handles what the events handled so far left queued for later (a notice shown once a box is
  // left, a focus moved on at the next turn of the loop): a call queued now runs after every
  // call queued before it.
  static void handleQueued() { ASSERT_TRUE(HandleQueuedCalls()) << "the calls the program had queued did not run"; }
  // Two clicks on one spot within the system's double-click time are one double click: a click
  // sent through this near the spot of the last one comes no sooner than that time (and a little
  // more) after it. The events meanwhile are handled, the loop sleeping while there are none.
  static void apartFromTheLastClick(const QPoint& global) {
    static QElapsedTimer lastClick;
    static QPoint lastSpot;
    const int near = std::max(QGuiApplication::styleHints()->mouseDoubleClickDistance(),
                              QGuiApplication::styleHints()->startDragDistance());
    if (lastClick.isValid() && std::abs(global.x() - lastSpot.x()) <= near && std::abs(global.y() - lastSpot.y()) <= near) {
      const qint64 left = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100 - lastClick.elapsed();
      if (left > 0) HandleEventsFor(int(left));
    }
    lastClick.start();
    lastSpot = global;
  }
  // `w`'s window raised and made the active one, as the window manager makes it for a clerk.
  // Then the program knows where the window is: the window manager places a window it maps
  // (away from the others), and the program hears of that move later, at a loaded machine after
  // the window became active; a click aimed by where the program still thought it was went past
  // the box above it ("the click on QLineEdit MaskEdit3 at 679,480 never reached it", the window at
  // 639,511 by X).
  //
  // The window manager is asked only for a window that is not active yet, by the program and by
  // X's focus: it handles the request in its own time, after the click that follows at a loaded
  // machine, and a click X gets while it does went to no window of the program ("the click on
  // 【收费管理】 did not open its menu", the program having handled no press, only its window made
  // not active and active again just after the click).
  static void activate(QWidget* w) {
    bool focused = false;
    QString problem;
    const auto active = [w, &focused, &problem] {
      return !XFocusInWindow(w->window()->winId(), &focused, &problem) || (focused && w->isActiveWindow());
    };
    if (!active()) {
      w->raise();
      w->activateWindow();
    }
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // The program may take itself for active before X has the focus there (its own window closed,
    // the one below made active at once): X is asked where keys and clicks go now.
    ASSERT_TRUE(waitFor(active)) << "the window did not become active (by the program: " << w->isActiveWindow()
                                 << ", X's focus in it: " << focused << ")";
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(placedAsByX(w));
  }
  // Returns once the program knows where X has `w`'s window. X is asked anew at each look: the
  // manager may still be moving the window (its frame put around it) when it became active, and
  // the program hears of the last move only. The window may move after it became active too
  // (the same click at 679,480 went past the box again, the program agreeing with X at 639,511
  // when told): every click is aimed after this, not only the first after activate.
  static void placedAsByX(QWidget* w) {
    QPoint placed;
    ASSERT_TRUE(waitFor([w, &placed] {
      placed = placeByX(w);
      return w->window()->geometry().topLeft() == placed;
    }))
        << "the program never heard where the window manager put its window: " << placed.x() << "," << placed.y()
        << " by X, " << w->window()->geometry().x() << "," << w->window()->geometry().y() << " by the program";
  }
  // The point `at` of `w` on the screen, where X has the window now (placedAsByX; the case failed
  // when the program never heard where that is).
  static QPoint aimAt(QWidget* w, const QPoint& at) {
    [w] { ASSERT_NO_FATAL_FAILURE(placedAsByX(w)); }();
    return w->mapToGlobal(at);
  }
  // Where X has `w`'s top-level window: the upper-left corner of its inside, on the screen.
  static QPoint placeByX(QWidget* w) {
    QPoint placed;
    QString problem;
    EXPECT_TRUE(XWindowPlace(w->window()->winId(), &placed, &problem)) << problem.toStdString();
    return placed;
  }
  // A real click at `at` of `w` (its middle when not given); handled by the program when this
  // returns.
  static void realClick(QWidget* w, QPoint at = QPoint(-1, -1)) {
    if (at.x() < 0) at = QPoint(w->width() / 2, w->height() / 2);
    realClickAt(w, aimAt(w, at));
  }
  // The popup of the program X shows now (a menu, a drop-down list): the innermost one, once
  // X has it on the screen; nullptr while there is none.
  static QWidget* popupOnScreen() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible() && popup->windowHandle() && popup->windowHandle()->isExposed() ? popup : nullptr;
  }
  // A real click of `button` at `at` of `w` that opens a popup (a menu bar's title, a submenu's
  // entry, a right click's context menu, a drop-down list): the popup takes the button's release,
  // so the click is done once the popup shows. Returns that popup once X has it on the screen;
  // nullptr when none came, the case failed telling what the program did with the click.
  static QWidget* clickForPopup(QWidget* w, QPoint at, int button = 1) {
    const QPoint global = aimAt(w, at);
    QWidget* before = QApplication::activePopupWidget();
    const EventTrail trail;
    QWidget* popup = nullptr;
    apartFromTheLastClick(global);
    clickUntil(
        global,
        [&popup, before] {
          QWidget* shown = popupOnScreen();
          popup = shown && shown != before ? shown : nullptr;
          return popup != nullptr;
        },
        button);
    EXPECT_NE(popup, nullptr) << "the click at " << global.x() << "," << global.y() << " on "
                              << w->metaObject()->className() << " " << w->objectName().toStdString()
                              << " opened no popup; what the program handled: " << trail.told()
                              << whereTheClickWent(w, global);
    return popup;
  }
  // `clicks` clicks of `button` at `global`, with the key `modifier` (an xdotool name: "ctrl")
  // held around them when given, then the events handled until `done` holds; false when it did
  // not. The caller spaces the clicks from the last on that spot (apartFromTheLastClick) before
  // it watches for what they do: the pause handles events, a release of the last click among
  // them.
  //
  // The pointer moves a pixel aside after the clicks, in the same call, and on between two
  // pixels aside while the program has had neither a press nor that move: X delivers the
  // pointer's events in their order, so once the program has handled a move aside it has handled
  // the clicks too, if they came to it at all. Clicks the program never got are sent once more,
  // as a clerk whose click opened nothing clicks again: the desk's window manager, at work on the
  // focus, takes a click that comes meanwhile (and the moves with it, until it is done). Clicks
  // the program got are never sent again, whatever they did.
  static bool clickUntil(const QPoint& global, const std::function<bool()>& done, int button = 1, int clicks = 1,
                         const QString& modifier = QString()) {
    const QPoint aside[2] = {global - QPoint(1, 0), global - QPoint(2, 0)};
    const auto moveTo = [](const QPoint& p) {
      return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    };
    QStringList words = moveTo(global);
    if (!modifier.isEmpty()) words << QStringLiteral("keydown") << modifier;
    words << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(clicks) << QString::number(button);
    if (!modifier.isEmpty()) words << QStringLiteral("keyup") << modifier;
    words << moveTo(aside[0]);
    for (int round = 1; round <= 2; ++round) {
      // (A click again needs no pause: the program never had the first.)
      const PointerSeen seen({aside[0], aside[1]});
      QString problem = SendXInput(words);
      int moves = 0;
      if (problem.isEmpty() && !waitFor([&] {
            if (done() || (seen.moved() && !seen.pressed())) return true;
            if (!seen.moved() && !seen.pressed() && problem.isEmpty()) problem = SendXInput(moveTo(aside[++moves % 2]));
            return !problem.isEmpty();
          }))
        return false;
      EXPECT_TRUE(problem.isEmpty()) << "the click at " << global.x() << "," << global.y() << ": " << problem.toStdString();
      if (!problem.isEmpty()) return false;
      if (done()) return true;
      // A move aside came with no press before it: the clicks never reached the program.
      std::cerr << "the click at " << global.x() << "," << global.y() << " never reached the program: clicked again\n";
    }
    return false;
  }
  // Whether the program has handled a press of a mouse button, and a move of the pointer to one
  // of `to`, on any of its windows since this was made. Watched where the program first gets
  // them (its windows, before any widget), so a move over a widget that does not follow the
  // pointer counts too.
  class PointerSeen : public QObject {
   public:
    explicit PointerSeen(const QList<QPoint>& to) : to_(to) { QCoreApplication::instance()->installEventFilter(this); }
    ~PointerSeen() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool pressed() const { return pressed_; }
    bool moved() const { return moved_; }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (!watched->isWindowType()) return false;
      if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) pressed_ = true;
      if (event->type() == QEvent::MouseMove &&
          to_.contains(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint()))
        moved_ = true;
      return false;
    }

   private:
    QList<QPoint> to_;
    bool pressed_ = false, moved_ = false;
  };
  // What the window system and the program say of the place a click went, for a click that never
  // reached its widget.
  static std::string whereTheClickWent(QWidget* receiver, const QPoint& global) {
    QString out;
    QWidget* top = receiver->window();
    out += QStringLiteral("; the program: its window %1 at %2,%3 %4x%5 (frame %6,%7), widget there: %8, grabber: %9, popup: %10, modal: %11, active: %12")
               .arg(top->metaObject()->className())
               .arg(top->geometry().x()).arg(top->geometry().y()).arg(top->width()).arg(top->height())
               .arg(top->frameGeometry().x()).arg(top->frameGeometry().y())
               .arg(QApplication::widgetAt(global) ? QString::fromLatin1(QApplication::widgetAt(global)->metaObject()->className()) + QLatin1Char(' ') + QApplication::widgetAt(global)->objectName() : QStringLiteral("none"))
               .arg(QWidget::mouseGrabber() ? QString::fromLatin1(QWidget::mouseGrabber()->metaObject()->className()) : QStringLiteral("none"))
               .arg(QApplication::activePopupWidget() ? QString::fromLatin1(QApplication::activePopupWidget()->metaObject()->className()) : QStringLiteral("none"))
               .arg(QApplication::activeModalWidget() ? QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className()) : QStringLiteral("none"))
               .arg(QApplication::activeWindow() ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className()) : QStringLiteral("none"));
    out += QStringLiteral("; its X window %1, the program's others:").arg(top->winId());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != top && w->isVisible()) out += QStringLiteral(" %1 %2").arg(QString::fromLatin1(w->metaObject()->className())).arg(w->winId());
    out += QStringLiteral("; the pointer: ") + ToolOutput(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}, 10000).simplified();
    out += QStringLiteral("; the window by X: ") + ToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(top->winId())}, 10000).simplified();
    return out.toStdString();
  }
  // A real click of the left button at `global` (apart from the last click on that spot), once
  // the pointer is there; returns when the program has handled the button's release on
  // `receiver` (or one of its children).
  static void realClickAt(QWidget* receiver, const QPoint& global, int clicks = 1) {
    apartFromTheLastClick(global);
    const Seen released(receiver, QEvent::MouseButtonRelease);
    const EventTrail trail;
    ASSERT_TRUE(clickUntil(global, [&released] { return released(); }, 1, clicks))
        << "the click on " << receiver->metaObject()->className() << " " << receiver->objectName().toStdString()
        << " at " << global.x() << "," << global.y() << " never reached it" << whereTheClickWent(receiver, global)
        << "; what the program handled: " << trail.told();
  }
  // Real key presses (xdotool key or type `args`), then a Shift that changes nothing: returns when
  // the program has handled that Shift, so every key before it was handled (X delivers them in
  // the order sent), whatever they did (moved the focus); or once `gone` holds (the keys closed
  // the window, and the Shift may go to no window of the program).
  static void realKeys(const QStringList& args, const std::function<bool()>& gone = {}) {
    bool shiftSeen = false;
    struct ShiftWatch : QObject {
      bool* seen;
      explicit ShiftWatch(bool* s) : seen(s) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Shift) *seen = true;
        return false;
      }
    } watch(&shiftSeen);
    QCoreApplication::instance()->installEventFilter(&watch);
    // Keys chain with the Shift in one call; a text typed takes every word after it as text.
    if (args.value(0) == QLatin1String("key")) {
      xdotool(args + QStringList{QStringLiteral("key"), QStringLiteral("shift")});
    } else {
      xdotool(args);
      xdotool({QStringLiteral("key"), QStringLiteral("shift")});
    }
    const bool handled = waitFor([&shiftSeen, &gone] { return shiftSeen || (gone && gone()); });
    QCoreApplication::instance()->removeEventFilter(&watch);
    ASSERT_TRUE(handled) << "the keys of xdotool " << args.join(QLatin1Char(' ')).toStdString()
                         << " were not all handled";
  }
  // Whether the program has handled an event of `type` (a key press of `key`, when given) sent
  // to `receiver` since this was made. X and the program are separate processes: a key or click
  // xdotool has sent is handled some time later, and the state it brings may be there already or
  // be brought by an event before it; a wait for what an event does waits for the event too.
  class Seen : public QObject {
   public:
    Seen(QObject* receiver, QEvent::Type type, int key = 0) : receiver_(receiver), type_(type), key_(key) {
      QCoreApplication::instance()->installEventFilter(this);
    }
    ~Seen() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool operator()() const { return seen_; }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      // A key reaches the widget the focus is on: a box's own line of text, or the box itself.
      const bool here = watched == receiver_ || (watched->isWidgetType() && receiver_->isWidgetType() &&
                                                 static_cast<QWidget*>(watched)->isAncestorOf(static_cast<QWidget*>(receiver_)));
      if (here && event->type() == type_ &&
          (key_ == 0 || static_cast<const QKeyEvent*>(event)->key() == key_))
        seen_ = true;
      return false;
    }

   private:
    QObject* receiver_;
    QEvent::Type type_;
    int key_;
    bool seen_ = false;
  };
};

// The desk's keyboard map with a key of its own for each of `characters` while it lives, as an
// input method's keyboard gives them (its full-width digits, say): typing them then reaches the
// program as real key events carrying those characters. Typed without such keys, SendXInput
// borrows a spare key for each character and gives it back at once, before the program has
// learned what it meant.
class DeskKeyboard {
 public:
  explicit DeskKeyboard(const std::u32string& characters) {
    const QString display = qEnvironmentVariable("DISPLAY");
    original_ = dir_.filePath(QStringLiteral("original.xkb"));
    if (!run({QStringLiteral("-xkb"), display, original_})) return;
    QFile in(original_);
    if (!in.open(QIODevice::ReadOnly)) return;
    QString map = QString::fromUtf8(in.readAll());
    // Keys no clerk's keyboard uses here: the launch keys, then spare codes; each given its
    // character after the map's own symbols.
    static const char* const spare[] = {"FK13", "FK14", "FK15", "FK16", "FK17", "FK18", "FK20", "FK21",
                                        "FK22", "FK23", "I120", "I149", "I154", "I159", "I160", "I171"};
    if (characters.size() > std::size(spare)) return;
    QString keys;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const QString name = QString::fromLatin1(spare[i]);
      map.remove(QRegularExpression(QStringLiteral("key <%1> \\{[^}]*\\};").arg(name)));
      const QString code = QString::number(uint(characters[i]), 16).toUpper().rightJustified(4, QLatin1Char('0'));
      keys += QStringLiteral("    key <%1> { [ U%2 ] };\n").arg(name, code);
    }
    const int symbols = map.indexOf(QLatin1String("xkb_symbols"));
    const int end = map.indexOf(QLatin1String("\n};"), symbols);
    if (symbols < 0 || end < 0) return;
    map.insert(end + 1, keys);
    const QString changed = dir_.filePath(QStringLiteral("changed.xkb"));
    QFile out(changed);
    if (!out.open(QIODevice::WriteOnly) || out.write(map.toUtf8()) < 0) return;
    out.close();
    // The desk gets its map back when this run ends however it ends (killed halfway, a crash):
    // a watcher outside it loads a copy of the original once the run is gone, unless the copy
    // was already put back (and removed) here. It waits in one process that looks for the run
    // each second (tail --pid), not in a new `sleep` every half second (two programs started a
    // second for as long as a desk suite runs: 7 % of a share's processor time).
    QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("desk-keyboard-XXXXXX.xkb")));
    copy.setAutoRemove(false);
    if (!copy.open() || !QFile::exists(original_)) return;
    copy.close();
    QFile::remove(copy.fileName());
    if (!QFile::copy(original_, copy.fileName())) return;
    watchedCopy_ = copy.fileName();
    const QString watch = QStringLiteral(
        "tail --pid=\"$1\" -f /dev/null; "
        "if [ -f \"$2\" ]; then xkbcomp -w 0 \"$2\" \"$3\" >/dev/null 2>&1; rm -f \"$2\"; fi");
    if (!QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), watch, QStringLiteral("sh"),
                                                        QString::number(QCoreApplication::applicationPid()),
                                                        watchedCopy_, display}))
      return;
    loaded_ = run({QStringLiteral("-w"), QStringLiteral("0"), changed, display});
  }
  ~DeskKeyboard() {
    if (!watchedCopy_.isEmpty()) {
      run({QStringLiteral("-w"), QStringLiteral("0"), original_, qEnvironmentVariable("DISPLAY")});
      QFile::remove(watchedCopy_);
    }
  }
  DeskKeyboard(const DeskKeyboard&) = delete;
  DeskKeyboard& operator=(const DeskKeyboard&) = delete;
  bool loaded() const { return loaded_; }

 private:
  static bool run(const QStringList& args) {
    return RunTool(QStringLiteral("xkbcomp"), args, 10000).exitCode == 0;
  }
  QTemporaryDir dir_;
  QString original_;
  QString watchedCopy_;  // the original for the watcher; removed once put back here
  bool loaded_ = false;
};
