#pragma once

// Where the clerk's keys go when a window opens.
class QWidget;

// The control a window opening now takes the keys in: the control named by OpenOn; else the
// control the window chose itself (it put the focus on it before opening, as a dialog on its
// first field does) unless that is a button or a page tab; else the first box the clerk types
// into in the window's tab order (a search, condition or period box, an editable field); else
// the window's first list; else (a window of ticks only) its first tick. Never a button, which
// a key would press (缴费, 删除, 增加), nor a page tab. Null when the window has none of these.
QWidget* OpeningFocus(QWidget* window);

// Names `control` as the one `window` opens on (a statistics window's first period box, which
// its panel shows after other boxes). The first control named stays.
void OpenOn(QWidget* window, QWidget* control);

// Puts the keys of `window` on OpeningFocus(window) each time it is shown. Every window opened
// through RunModal gets it.
void FocusOnOpening(QWidget* window);
