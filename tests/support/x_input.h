#pragma once

// Key and mouse events put into the X display the program runs on (DISPLAY) through the X
// server's test extension, as a keyboard and a mouse make them, sent from inside the test program
// over a connection of its own kept open for the program's life. A desk case sends hundreds of
// them: a tool started for each (xdotool) cost far more than the events, most of it the X server's
// work for every new client.
//
// The words are those of an xdotool command line, with its timing, for the commands the desk
// cases use; several commands chain in one call, sent in their order:
//   mousemove X Y                      the pointer to X,Y of the screen
//   click [--repeat N] [--delay MS] B  button B pressed and let go (12 ms apart), N times MS apart
//                                      (100 ms when not given)
//   mousedown B, mouseup B
//   keydown KEY..., keyup KEY...       each KEY a key's name ("ctrl", "shift", "Tab", "a")
//   key [--delay MS] KEYS...           each KEYS a chord ("ctrl+a"): its keys pressed in their
//                                      order, then let go in the same order, MS / 2 after each
//                                      (12 ms when not given)
//   type [--delay MS] TEXT...          each character pressed and let go, MS / 2 after each, with
//                                      Shift where the keyboard map has it on the shifted level;
//                                      a character on no key borrows a key with no symbols for
//                                      its press and gives it back
// A word after key, keydown or keyup that is a command's name starts that command; type takes
// every word after it as text. The call returns once the X server has handled all of them: an
// empty text, else what could not be sent (nothing after it was).
#include <QPoint>
#include <QString>
#include <QStringList>

QString SendXInput(const QStringList& words);

// Where X has the window `id` (of this program): the upper-left corner of its inside on the
// screen, as the window manager placed it, asked over the same connection; false, with the problem
// told, when X cannot be asked.
bool XWindowPlace(unsigned long id, QPoint* place, QString* problem);

// Whether X's keyboard focus is on the window `id` or a window inside it, asked over the same
// connection; false, with the problem told, when X cannot be asked. The program hears of a
// focus the window manager gave it some time later, and the manager may still take it back
// (a focus request of its queue it handles after): X alone says where keys and clicks go now.
bool XFocusInWindow(unsigned long id, bool* in, QString* problem);

// A window of this connection over the one pixel `at` of the screen, above every other window
// and framed by no window manager, taking the clicks there: another program's window that a
// click meant for the program's goes to. Its id; 0, with the problem told, when X cannot make it.
// XRemoveCover takes it away.
unsigned long XCoverPixel(const QPoint& at, QString* problem);
void XRemoveCover(unsigned long id);

// Lets go of every key and mouse button the X server holds down, and names them ("key 2",
// "button 1"); an empty list when none was. The server keeps a key or a button down for as long
// as no release comes, whoever pressed it: a program killed between a press and its release
// leaves it held, and the next press of that key or button, by anyone, is then no press at all
// (the "2" of a typed "32" never arrives, a click reaches the window as a lone release). False,
// with the problem told, when X cannot be asked.
bool LetGoOfHeldInput(QStringList* held, QString* problem);
