#pragma once

// A text entered into a number box over what it shows, as the clerk enters it.
#include <QApplication>
#include <QClipboard>
#include <QString>

#include "grid/DBCtrlsEh.h"
#include "tests/grid/editors_keys.h"

// `edit` (bound to its field or not) shown, focused and entered, its whole text chosen, then
// `text` pasted over it (Ctrl+V) or, with `paste` false, the text deleted and `text` typed key by
// key. The box is not left: the caller leaves it (DoExit) or reads it as it is.
inline void EnterOverNumberBox(TDBNumberEditEh& edit, const QString& text, bool paste) {
  edit.show();
  QApplication::setActiveWindow(&edit);
  edit.setFocus();
  edit.DoEnter();
  edit.selectAll();
  if (paste) {
    QApplication::clipboard()->setText(text);
    testkeys::press(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  } else {
    testkeys::press(&edit, Qt::Key_Delete);
    testkeys::type(&edit, text);
  }
}
