#pragma once

// What a search row and its hints keep, beside FitSearchList (shell/windowparts.h): the width of
// a text box of a code or a name, and hints that give way to the boxes.

#include "shell/windowparts.h"

class QColor;
class QLabel;
class QLineEdit;
class QWidget;

// A search row's text box (房屋代码, 业主名称, 姓名, …) keeps the width a value of its kind
// needs, however long the hint beside it: a code of kSearchCodeChars characters or a name of
// kSearchNameChars Chinese characters, as a search row's drop-down of its kind opens. A longer
// value scrolls inside the box as it is typed.
void FitSearchText(QLineEdit* box, SearchListKind kind);
// The width a search row's text box of `kind` keeps (FitSearchText).
int SearchTextWidth(const QLineEdit* box, SearchListKind kind);
// Every editor of a search row sized by its caption: an editable list by FitSearchList, a text
// box by FitSearchText; other editors (dates, lists to choose from) keep their own width.
void FitSearchEditor(QWidget* editor, const QString& caption);

// A hint of a window's row (its text of one or more lines in `colour`, in bold when `bold`; a
// colour that is none, as a name no colour has, is refused) that gives way to the
// row's boxes: squeezed, each line too long ends in "…" and the whole hint is its tool tip;
// given its width again it shows whole. It never holds a box below the width it needs. The
// tool bars' hints (AddToolBarHint) are such hints.
QLabel* NewHintLabel(QWidget* parent, const QString& text, const QColor& colour, bool bold = false);
