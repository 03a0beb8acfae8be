#pragma once

#include <QDate>
#include <QDateEdit>
#include <QPushButton>

#include "shell/maintenance.h"

// 数据整理's houses listed (查找) for the months of `from` to `to`, by whatever the window's other
// boxes already hold.
inline void ListCleanUpHouses(TForm_arrange& w, QDate from, QDate to) {
  w.DateTimePicker1->setDate(from);
  w.DateTimePicker2->setDate(to);
  w.SpeedButton1->click();
}
