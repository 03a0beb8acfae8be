#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include "shell/enter.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/scripted_ui.h"

// Answers the next log-in dialog: chooses the operator `name`, types `password` and confirms,
// `attempts` times over.
inline void AnswerLogIn(ScriptedUi& ui, const QString& name = QString::fromUtf8("系统管理员"),
                        const QString& password = QString(), int attempts = 1) {
  ui.onWindow<TForm_Enter>([name, password, attempts](TForm_Enter* enter) {
    const int index = enter->DBLookupComboBox1->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    enter->DBLookupComboBox1->setCurrentIndex(index);
    for (int i = 0; i < attempts; ++i) {
      enter->Edit1->setText(password);
      enter->BitBtn_OKClick();
    }
  });
}

// Handles events until the main window `form`, just shown, has finished its start (the log-in
// and what follows it); fails naming it when that takes longer than a start ever does (counted
// as the machine's load goes, TestDeadline).
template <class MainWindow>
void WaitForStartup(MainWindow* form) {
  TestDeadline deadline(30000);
  HandleEventsUntil([form] { return form->startupCompleted(); }, deadline, 10);
  ASSERT_TRUE(form->startupCompleted()) << "the main window did not finish its start (log-in and first windows) within "
                                        << deadline.WaitedMs() << " ms (30000 ms on an idle machine, as its load went)";
}
