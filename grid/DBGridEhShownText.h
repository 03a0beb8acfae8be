#pragma once

#include <QString>

class TColumnEh;

// The cell's text as the grid draws, prints and measures it: CellDisplayText with each NUL
// character written as the two characters \0. No font draws a NUL: a screen shows an empty box
// for it and a PDF nothing, so that a code A<NUL>B would print as another code, AB.
QString CellShownText(TColumnEh* column);
