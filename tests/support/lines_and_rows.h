#pragma once
// A window's list of lines and the rows listed under the line it stands at, worked as the clerk
// works them: a line and a row clicked with the mouse, a button clicked and its question answered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "grid/DBGridEh.h"
#include "platform/data/dataset.h"
#include "tests/support/keys.h"
#include "tests/support/scripted_ui.h"

// A click of the left mouse button on the `index`-th data line shown in `grid`.
inline void ClickGridLine(TCustomDBGridEh* grid, int index) {
  const QRect cell = grid->CellRect(grid->IndicatorOffset(), grid->TopRow() + index);
  ASSERT_FALSE(cell.isEmpty()) << "line " << index << " is not shown";
  const QPointF at(cell.center()), global(grid->viewport()->mapToGlobal(cell.center()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &release);
}

// A window's list of lines (`lines`, shown in `linesGrid`, each named by `lineName`) and the rows
// of the line it stands at (`rows`, shown in `rowsGrid`, each named by its field `rowField`).
struct LinesAndRows {
  TDataSet* lines;
  TCustomDBGridEh* linesGrid;
  std::function<QString()> lineName;
  TDataSet* rows;
  TCustomDBGridEh* rowsGrid;
  QString rowField;

  // Every line with its rows, "line:row,row line:…"; the list then stands at its end.
  QString shown() const {
    QStringList out;
    for (lines->First(); !lines->Eof(); lines->Next()) {
      QStringList names;
      for (rows->First(); !rows->Eof(); rows->Next()) names << rows->FieldByName(rowField)->AsString();
      out << lineName() + QStringLiteral(":") + names.join(QStringLiteral(","));
    }
    return out.join(QStringLiteral(" "));
  }
  // The clerk clicks the line `line`, then its row `row`, then `deleteButton`, and confirms;
  // `meanwhile` runs between the clicks and the delete (another seat writing, say).
  void deleteClicked(ScriptedUi& ui, const QString& line, const QString& row, QWidget* deleteButton,
                     const std::function<void()>& meanwhile = {}) const {
    int at = 0;
    for (lines->First(); !lines->Eof() && lineName() != line; lines->Next()) ++at;
    ASSERT_FALSE(lines->Eof()) << line.toStdString();
    lines->First();
    ClickGridLine(linesGrid, at);
    ASSERT_EQ(lineName(), line);
    at = 0;
    for (rows->First(); !rows->Eof() && rows->FieldByName(rowField)->AsString() != row; rows->Next()) ++at;
    ASSERT_FALSE(rows->Eof()) << row.toStdString();
    rows->First();
    ClickGridLine(rowsGrid, at);
    ASSERT_EQ(rows->FieldByName(rowField)->AsString(), row);
    if (meanwhile) meanwhile();
    ui.answerMessage(mrYes);
    ClickAt(deleteButton);
    EXPECT_EQ(ui.lastMessage().text, QString::fromUtf8("要删除当前记录吗? "));
  }
};
