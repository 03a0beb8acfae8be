#pragma once

#include <QApplication>
#include <QLatin1String>
#include <QString>

#include "grid/DBCtrlsEh.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/support/scripted_ui.h"

// The bound date editor on the field "d" of `db`, shown, focused and editing.
inline void OpenBoundEditor(TDBDateTimeEditEh& edit, GridDbFixture& db) {
  edit.SetDataSource(&db.source);
  edit.SetDataField("d");
  edit.show();
  edit.setFocus();
  edit.DoEnter();
}

// A date editor of kind `kind` bound to a date-and-time column holding `stored`, its messages
// answered by a script, shown, focused and entered as the clerk's click leaves it (`width`: that
// wide and the active window, as a box the clerk clicks into with the mouse). Its row's edit is
// cancelled at the end.
struct BoundDateEditor {
  BoundDateEditor(const char* stored, TDateTimeKindEh kind, int width = 0) : db(QStringLiteral("d DATETIME")) {
    db.Exec(QStringLiteral("INSERT INTO t (d) VALUES ('%1')").arg(QLatin1String(stored)));
    db.query.Open();
    edit.SetKind(kind);
    edit.SetDataSource(&db.source);
    edit.SetDataField("d");
    if (width > 0) edit.resize(width, 24);
    edit.show();
    if (width > 0) QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.DoEnter();
  }
  ~BoundDateEditor() { db.query.Cancel(); }
  BoundDateEditor(const BoundDateEditor&) = delete;
  BoundDateEditor& operator=(const BoundDateEditor&) = delete;

  GridDbFixture db;
  ScriptedUi ui;
  TDBDateTimeEditEh edit;
};
