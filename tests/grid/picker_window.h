#pragma once

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <string>

#include "grid/DBCtrlsEh.h"
#include "platform/inputchars.h"
#include "tests/support/scripted_ui.h"

// A window holding one date picker showing `held` as `format` (with a line box below it for the
// focus to go to when `lineBoxAfter`), its messages answered by a script: shown, the active window,
// the picker focused.
struct PickerWindow {
  explicit PickerWindow(const QString& format = QStringLiteral("yyyy-MM-dd"), QDate held = QDate(2001, 1, 1),
                        bool lineBoxAfter = false)
      : held(held), picker(new TDateEdit(held, &window)) {
    picker->setDisplayFormat(format);
    if (lineBoxAfter) {
      next = new QLineEdit(&window);
      next->move(0, 40);
    }
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    picker->setFocus();
  }
  PickerWindow(const PickerWindow&) = delete;
  PickerWindow& operator=(const PickerWindow&) = delete;

  // Section `index` of the picker chosen, for what is typed next.
  void chooseSection(int index) {
    picker->setCurrentSectionIndex(index);
    picker->setSelectedSection(picker->sectionAt(index));
  }
  // The picker kept the day it held and told the clerk why.
  bool refused() const { return picker->date() == held && !ui.messageTexts().isEmpty(); }
  // The day the picker shows, as yyyy-MM-dd.
  std::string day() const { return picker->date().toString(Qt::ISODate).toStdString(); }

  ScriptedUi ui;
  QWidget window;
  const QDate held;
  TDateEdit* const picker;
  QLineEdit* next = nullptr;
};
