#pragma once

// What Enter does in a window's boxes.
//
// Enter belongs to the box that has the keys: the box's own handler takes it (an Enter chain
// moving to the next box, a search, a save the window gives that box). A box without such a
// handler leaves Enter unused: it never presses a button of the window (打印, 删除, 缴费, 确定,
// 返回), unless the window names that button its default button. Enter on a button that has the
// keys presses that button, and no other.
class QPushButton;
class QWidget;

// Makes `button` the default button its window names (an OK the dialog gives as its default):
// Enter in a box without a handler of its own presses it, and it is drawn so. With `isDefault`
// false the button is one Enter never presses.
void SetDefaultButton(QPushButton* button, bool isDefault = true);
bool IsNamedDefaultButton(const QPushButton* button);

// Keeps Enter to the rule above in `window`: its push buttons are made no default buttons but
// the one it names, now and at each showing (buttons made after this call included). Every
// window opened through RunModal gets it.
void KeepEnterForBoxes(QWidget* window);

// The key a caption marks with "&" ("区分大小写(&C)": Alt+C) taken for `widget`, which then gets
// a shortcut event with the id kept in `id` (0 while the caption marks none); the key taken for
// the caption before is given back.
class QString;
void TakeCaptionAccessKey(QWidget* widget, const QString& caption, int& id);
