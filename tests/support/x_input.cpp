/*
 * Sends xdotool-style word lists as X test-extension events and answers questions about window
 * place, focus and held input, all over one kept connection. Each entry point first gets the
 * extension's four calls, which are loaded once per process, then the connection, which is
 * reopened only when DISPLAY changes. SendXInput parses the words in order and hands each event to
 * a Sender. The Sender reads the keyboard map once, turns symbols into key codes, sends presses
 * and releases with their pauses, and records the first problem. No command is handled after that
 * problem.
 */
#include "tests/support/x_input.h"

#include <QByteArray>
#include <QHash>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace {

// The test extension's client library is loaded only by a program that sends events, at its first
// (every test process, and every child a test starts, would load it otherwise, and the X library
// it needs besides the one Qt brings). Its four calls, with the types its header gives them.
struct XTestCalls {
  // These stay null until loading succeeds, and the struct is handed out only when all four are
  // set.
  decltype(&XTestQueryExtension) query = nullptr;
  decltype(&XTestFakeKeyEvent) key = nullptr;
  decltype(&XTestFakeButtonEvent) button = nullptr;
  decltype(&XTestFakeMotionEvent) motion = nullptr;
};

// Loading is tried once per process: after a failure `tried` stays true, so every later call
// reports the same problem without retrying. The library is never closed, so the pointers stay
// valid.
const XTestCalls* LoadXTest(QString* problem) {
  static XTestCalls calls;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (void* library = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL)) {
      calls.query = reinterpret_cast<decltype(calls.query)>(::dlsym(library, "XTestQueryExtension"));
      calls.key = reinterpret_cast<decltype(calls.key)>(::dlsym(library, "XTestFakeKeyEvent"));
      calls.button = reinterpret_cast<decltype(calls.button)>(::dlsym(library, "XTestFakeButtonEvent"));
      calls.motion = reinterpret_cast<decltype(calls.motion)>(::dlsym(library, "XTestFakeMotionEvent"));
    }
  }
  // A library that lacks any one of the four symbols counts as not loaded.
  if (calls.query && calls.key && calls.button && calls.motion) return &calls;
  *problem = QStringLiteral("the X test extension's library (libXtst.so.6) could not be loaded");
  return nullptr;
}

// The connection to the display DISPLAY names, opened at the first events and kept.
Display* TestDisplay(const XTestCalls& xtest, QString* problem) {
  // The connection and the DISPLAY value it was opened for. A test that changes DISPLAY between
  // calls gets the old connection closed and a new one opened.
  static Display* display = nullptr;
  static QByteArray opened;
  const QByteArray name = qgetenv("DISPLAY");
  if (display && name == opened) return display;
  if (display) XCloseDisplay(display);
  display = XOpenDisplay(name.constData());
  opened = name;
  if (!display) {
    *problem = QStringLiteral("the X display \"%1\" could not be opened").arg(QString::fromLocal8Bit(name));
    return nullptr;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  // Without the extension the connection is closed and forgotten, so the next call tries to open
  // it again.
  if (!xtest.query(display, &event, &error, &major, &minor)) {
    XCloseDisplay(display);
    display = nullptr;
    *problem = QStringLiteral("the X display \"%1\" has no test extension").arg(QString::fromLocal8Bit(name));
  }
  return display;
}

// The keyboard map as the server has it now (a case may have loaded another): each key's
// symbols, unshifted and shifted first.
struct Keymap {
  // `min` and `max` are the lowest and highest key codes; `perKey` is the number of symbols the
  // server gives each code.
  int min = 0, max = 0, perKey = 0;
  std::vector<KeySym> symbols;
  KeySym at(int code, int index) const {
    // The code must lie between `min` and `max`; an index past `perKey` gives NoSymbol. For
    // example, with min 8 and perKey 4, code 10 at index 1 reads symbols[(10 - 8) * 4 + 1], which
    // is symbols[9].
    return index < perKey ? symbols[std::size_t((code - min) * perKey + index)] : NoSymbol;
  }
};

Keymap ReadKeymap(Display* display) {
  Keymap map;
  XDisplayKeycodes(display, &map.min, &map.max);
  // The count covers every code from min through max inclusive.
  KeySym* read = XGetKeyboardMapping(display, KeyCode(map.min), map.max - map.min + 1, &map.perKey);
  if (read) {
    map.symbols.assign(read, read + std::size_t((map.max - map.min + 1) * map.perKey));
    XFree(read);
  } else {
    // With no map, `at` gives NoSymbol everywhere: KeyFor then finds no key, and spareKey takes
    // every code as empty.
    map.perKey = 0;
  }
  return map;
}

// A key to press for a symbol: its code, and whether Shift goes with it.
struct Key {
  int code = 0;
  bool shifted = false;
};

// The first key with the symbol unshifted, else the first with it shifted (as the X library finds
// a key for a symbol); code 0 when none has it.
Key KeyFor(const Keymap& map, KeySym symbol) {
  // All keys are searched at index 0 before any at index 1, so a key that holds the symbol
  // unshifted wins over an earlier key that holds it shifted.
  for (int index = 0; index < 2; ++index)
    for (int code = map.min; code <= map.max; ++code)
      if (map.at(code, index) == symbol) return {code, index == 1};
  return {};
}

// xdotool's short names of the modifier keys; any other name is the symbol's own.
KeySym SymbolNamed(const QString& name) {
  static const QHash<QString, const char*> shortNames = {
      {QStringLiteral("ctrl"), "Control_L"}, {QStringLiteral("control"), "Control_L"},
      {QStringLiteral("shift"), "Shift_L"},  {QStringLiteral("alt"), "Alt_L"},
      {QStringLiteral("meta"), "Meta_L"},    {QStringLiteral("super"), "Super_L"}};
  // Only the short names ignore case; any other name goes to XStringToKeysym as written, so "Tab"
  // has to keep its capital.
  const auto it = shortNames.find(name.toLower());
  if (it != shortNames.end()) return XStringToKeysym(it.value());
  return XStringToKeysym(name.toLatin1().constData());
}

// The symbol of a typed character: Latin-1's printable ones are their own code, a line end and a
// tab their keys, anything else its Unicode symbol.
KeySym SymbolOfCharacter(char32_t c) {
  if (c == U'\n') return XK_Return;
  if (c == U'\t') return XK_Tab;
  // For example, 'a' (0x61) is keysym 0x61 and 'é' (0xe9) is keysym 0xe9.
  if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff)) return KeySym(c);
  // Every other code point is 0x01000000 plus the code point, as X's Unicode keysyms are: U+20AC
  // gives 0x010020AC.
  return KeySym(0x01000000 | c);
}

class Sender {
 public:
  // The map is read only here. type() puts every borrowed key back to NoSymbol, so `map_` stays
  // true to the server.
  Sender(Display* display, const XTestCalls& xtest) : display_(display), xtest_(xtest), map_(ReadKeymap(display)) {}

  // The text of the most recent failure; empty while everything has been sent.
  QString problem;

  bool sendKey(const Key& key, bool press, int pauseMs) {
    const Key shift = KeyFor(map_, XK_Shift_L);
    if (key.shifted && shift.code == 0) return fail(QStringLiteral("the keyboard map has no Shift key"));
    // On a press, Shift goes down before the key; on a release, the key comes up before Shift. The
    // key therefore never arrives without its level.
    if (press && key.shifted) xtest_.key(display_, unsigned(shift.code), True, CurrentTime);
    xtest_.key(display_, unsigned(key.code), press ? True : False, CurrentTime);
    if (!press && key.shifted) xtest_.key(display_, unsigned(shift.code), False, CurrentTime);
    pause(pauseMs);
    return true;
  }

  // The keys of a chord ("ctrl+a"); false, with the problem told, for a name of no key.
  bool keysOf(const QString& chord, std::vector<Key>* keys) {
    for (const QString& name : chord.split(QLatin1Char('+'))) {
      const KeySym symbol = SymbolNamed(name);
      // NoSymbol is zero, the same value as an empty slot, so KeyFor would find some empty key for
      // it. An unknown name is therefore turned into code 0 directly.
      const Key key = symbol == NoSymbol ? Key{} : KeyFor(map_, symbol);
      if (key.code == 0) return fail(QStringLiteral("no key of the keyboard map is \"%1\"").arg(name));
      keys->push_back(key);
    }
    return true;
  }

  // With the default delay of 12, each event is followed by 6 ms, so "ctrl+a" takes four events
  // and 24 ms: ctrl down, a down, ctrl up, a up.
  bool chord(const QString& chord, int delayMs) {
    std::vector<Key> keys;
    if (!keysOf(chord, &keys)) return false;
    for (const Key& key : keys)
      if (!sendKey(key, true, delayMs / 2)) return false;
    for (const Key& key : keys)
      if (!sendKey(key, false, delayMs / 2)) return false;
    return true;
  }

  bool type(const QString& text, int delayMs) {
    // toUcs4 gives a character outside the basic plane as one code point, not as two halves.
    for (const char32_t c : text.toUcs4()) {
      const KeySym symbol = SymbolOfCharacter(c);
      Key key = KeyFor(map_, symbol);
      const bool borrowed = key.code == 0;
      // The character is put on both levels of one spare code, so it is typed with no Shift. XSync
      // makes the server apply the new mapping before the press reaches it.
      if (borrowed) {
        key = {spareKey(), false};
        if (key.code == 0) return fail(QStringLiteral("no spare key for \"%1\"").arg(QString::fromUcs4(&c, 1)));
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(display_, key.code, 2, both, 1);
        XSync(display_, False);
      }
      if (!sendKey(key, true, delayMs / 2) || !sendKey(key, false, delayMs / 2)) return false;
      if (borrowed) {
        // Giving the key back leaves it spare for the next character and keeps it matching `map_`,
        // which still shows it empty.
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display_, key.code, 2, none, 1);
        XSync(display_, False);
      }
    }
    return true;
  }

  // Buttons and motion are flushed at once but take no pause; the caller adds any pause.
  void button(int number, bool press) {
    xtest_.button(display_, unsigned(number), press ? True : False, CurrentTime);
    XFlush(display_);
  }

  void move(int x, int y) {
    // A screen of -1 moves the pointer on the screen it is on now.
    xtest_.motion(display_, -1, x, y, CurrentTime);
    XFlush(display_);
  }

  void pause(int ms) {
    XFlush(display_);
    // usleep counts microseconds, so 12 ms becomes 12000.
    if (ms > 0) ::usleep(useconds_t(ms) * 1000);
  }

  // Returns false so that a caller can end with `return fail(...)`; a later failure replaces an
  // earlier text.
  bool fail(const QString& what) {
    problem = what;
    return false;
  }

 private:
  // A key with no symbol on any level (the last such), 0 when there is none.
  int spareKey() const {
    // The search runs from the highest code down, so the last empty key is taken.
    for (int code = map_.max; code >= map_.min; --code) {
      bool empty = true;
      for (int index = 0; index < map_.perKey && empty; ++index) empty = map_.at(code, index) == NoSymbol;
      if (empty) return code;
    }
    return 0;
  }

  Display* display_;
  const XTestCalls& xtest_;
  Keymap map_;
};

// These names end the key list of a key, keydown or keyup command.
bool IsCommand(const QString& word) {
  static const QStringList commands = {QStringLiteral("mousemove"), QStringLiteral("click"),  QStringLiteral("mousedown"),
                                       QStringLiteral("mouseup"),   QStringLiteral("keydown"), QStringLiteral("keyup"),
                                       QStringLiteral("key"),       QStringLiteral("type")};
  return commands.contains(word);
}

}  // namespace

QString SendXInput(const QStringList& words) {
  QString problem;
  const XTestCalls* xtest = LoadXTest(&problem);
  Display* display = xtest ? TestDisplay(*xtest, &problem) : nullptr;
  if (!display) return problem;
  Sender send(display, *xtest);
  int at = 0;
  // Reads words[at] as a number and moves past it only on success. Past the end, value() gives an
  // empty word, so a missing number fails as not a number: "".
  auto number = [&](const QString& what, int* out) {
    bool ok = false;
    *out = words.value(at).toInt(&ok);
    if (!ok) return send.fail(QStringLiteral("%1 is not a number: \"%2\"").arg(what, words.value(at)));
    ++at;
    return true;
  };
  // The loop ends at the first problem; nothing after it is sent.
  while (at < words.size() && send.problem.isEmpty()) {
    const QString command = words[at++];
    // For click the delay is the time between repeats; for the other commands it is doubled time
    // after each event, split evenly.
    int delayMs = command == QLatin1String("click") ? 100 : 12;
    int repeat = 1;
    // Options are taken only right after their command, and --repeat only after click. An unknown
    // option records a problem, but the remaining "--" words are still consumed before the check
    // below.
    while (at < words.size() && words[at].startsWith(QLatin1String("--"))) {
      const QString option = words[at++];
      if (option == QLatin1String("--delay")) {
        if (!number(QStringLiteral("the delay"), &delayMs)) break;
      } else if (option == QLatin1String("--repeat") && command == QLatin1String("click")) {
        if (!number(QStringLiteral("the repeat"), &repeat)) break;
      } else {
        send.fail(QStringLiteral("%1 has no option %2 here").arg(command, option));
      }
    }
    if (!send.problem.isEmpty()) break;
    if (command == QLatin1String("mousemove")) {
      int x = 0, y = 0;
      if (number(QStringLiteral("the x"), &x) && number(QStringLiteral("the y"), &y)) send.move(x, y);
    } else if (command == QLatin1String("click") || command == QLatin1String("mousedown") || command == QLatin1String("mouseup")) {
      int button = 0;
      if (!number(QStringLiteral("the button"), &button)) break;
      if (command == QLatin1String("mousedown")) {
        send.button(button, true);
      } else if (command == QLatin1String("mouseup")) {
        send.button(button, false);
      } else {
        for (int i = 0; i < repeat; ++i) {
          // There is no pause before the first click. For example, "click --repeat 2 1" gives:
          // press, 12 ms, release, 100 ms, press, 12 ms, release.
          if (i > 0) send.pause(delayMs);
          send.button(button, true);
          send.pause(12);
          send.button(button, false);
        }
      }
    } else if (command == QLatin1String("key") || command == QLatin1String("keydown") || command == QLatin1String("keyup")) {
      // Remembers where the key words began, to tell when none followed.
      const int first = at;
      while (at < words.size() && !IsCommand(words[at]) && send.problem.isEmpty()) {
        const QString& chord = words[at++];
        if (command == QLatin1String("key")) {
          // A failed chord records its problem, and the loop condition then ends the list.
          send.chord(chord, delayMs);
          continue;
        }
        std::vector<Key> keys;
        if (!send.keysOf(chord, &keys)) break;
        // Each key of the chord is pressed, or released, in order; Shift comes with any key that
        // needs it.
        for (const Key& key : keys) send.sendKey(key, command == QLatin1String("keydown"), delayMs / 2);
      }
      // A key command followed directly by another command or by the end names no key and fails.
      if (at == first && send.problem.isEmpty()) send.fail(command + QStringLiteral(" names no key"));
    } else if (command == QLatin1String("type")) {
      while (at < words.size() && send.type(words[at], delayMs)) ++at;
    } else {
      send.fail(QStringLiteral("no such command: \"%1\"").arg(command));
    }
  }
  // XSync returns only after the server has handled every request, including those sent before a
  // failure.
  XSync(display, False);
  return send.problem;
}

bool XWindowPlace(unsigned long id, QPoint* place, QString* problem) {
  const XTestCalls* xtest = LoadXTest(problem);
  Display* display = xtest ? TestDisplay(*xtest, problem) : nullptr;
  if (!display) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, Window(id), &attributes)) {
    *problem = QStringLiteral("X tells nothing of the window %1").arg(id);
    return false;
  }
  int x = 0, y = 0;
  Window child = 0;
  // The point one border width outside the window's origin is translated into root coordinates;
  // with a border of 0 this is the origin itself.
  if (!XTranslateCoordinates(display, Window(id), attributes.root, -attributes.border_width, -attributes.border_width, &x,
                             &y, &child)) {
    *problem = QStringLiteral("the window %1 is not on the screen's root").arg(id);
    return false;
  }
  *place = QPoint(x, y);
  return true;
}

bool XFocusInWindow(unsigned long id, bool* in, QString* problem) {
  *in = false;
  const XTestCalls* xtest = LoadXTest(problem);
  Display* display = xtest ? TestDisplay(*xtest, problem) : nullptr;
  if (!display) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // The focus window, then each window holding it up to the root.
  for (Window w = focus; w != 0 && w != PointerRoot && !*in;) {
    if (w == Window(id)) {
      *in = true;
      break;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) {
      *problem = QStringLiteral("X tells nothing of the window %1 holding the focus").arg(w);
      return false;
    }
    if (children) XFree(children);
    // The walk stops after the child of the root; the root itself never matches an application
    // window.
    w = parent == root ? 0 : parent;
  }
  return true;
}

unsigned long XCoverPixel(const QPoint& at, QString* problem) {
  const XTestCalls* xtest = LoadXTest(problem);
  Display* display = xtest ? TestDisplay(*xtest, problem) : nullptr;
  if (!display) return 0;
  XSetWindowAttributes attributes = {};
  attributes.override_redirect = True;
  // The cover selects button presses and releases, so clicks on its pixel are delivered to this
  // connection and reach no window below it. Override-redirect keeps the window manager from
  // framing or moving it.
  attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
  const Window cover = XCreateWindow(display, DefaultRootWindow(display), at.x(), at.y(), 1, 1, 0, CopyFromParent,
                                     InputOnly, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
  XMapRaised(display, cover);
  // The sync makes sure the cover exists and is mapped before the caller clicks on it.
  XSync(display, False);
  return cover;
}

void XRemoveCover(unsigned long id) {
  QString problem;
  const XTestCalls* xtest = LoadXTest(&problem);
  Display* display = xtest ? TestDisplay(*xtest, &problem) : nullptr;
  // Id 0, the failure value of XCoverPixel, is ignored.
  if (!display || id == 0) return;
  XDestroyWindow(display, Window(id));
  XSync(display, False);
}

bool LetGoOfHeldInput(QStringList* held, QString* problem) {
  held->clear();
  const XTestCalls* xtest = LoadXTest(problem);
  Display* display = xtest ? TestDisplay(*xtest, problem) : nullptr;
  if (!display) return false;
  // One bit per key code, 32 bytes for codes 0 to 255. Code 10, for example, is bit 2 of byte 1.
  // Codes below 8 are never real keys in X, so the scan starts at 8.
  char keys[32] = {};
  XQueryKeymap(display, keys);
  for (int code = 8; code < 256; ++code) {
    if (!(keys[code / 8] & (1 << (code % 8)))) continue;
    // A key is named by its symbol on level 0 of group 0, or by its number when it has none.
    const KeySym symbol = XkbKeycodeToKeysym(display, KeyCode(code), 0, 0);
    const char* name = symbol == NoSymbol ? nullptr : XKeysymToString(symbol);
    *held << QStringLiteral("key %1").arg(name ? QString::fromLatin1(name) : QString::number(code));
    xtest->key(display, unsigned(code), False, CurrentTime);
  }
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask)) {
    *problem = QStringLiteral("X tells nothing of the pointer");
    return false;
  }
  // Only buttons 1 to 5 appear in the pointer's mask, so only they can be found held.
  const unsigned int buttonMasks[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
  for (int button = 1; button <= 5; ++button) {
    if (!(mask & buttonMasks[button - 1])) continue;
    *held << QStringLiteral("button %1").arg(button);
    xtest->button(display, unsigned(button), False, CurrentTime);
  }
  // The sync makes every release take effect before the caller's next input.
  XSync(display, False);
  return true;
}
