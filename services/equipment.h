#pragma once

#include "services/upkeepwindow.h"

// The equipment register (caption "设备资料设置") over Q_equipment on 设备表. The opener sets
// Q_equipment to "select * from 设备表" / "order by 设备代码 desc" and opens it.
class TForm_equipment : public TUpkeepItemsForm {
  Q_OBJECT
 public:
  explicit TForm_equipment(QWidget* parent = nullptr);
  TADOQuery* Q_equipment = nullptr;
  TDataSource* DS_equipment = nullptr;
};

// The maintenance log (caption "设备保养明细表"): the equipment on the left, its entries of
// 设备维护明细表 on the right (T_equipmentmx, detail of DS_equipment by 设备代码).
class TForm_equipmentmx : public TUpkeepLogForm {
  Q_OBJECT
 public:
  explicit TForm_equipmentmx(QWidget* parent = nullptr);
  TADOQuery* Q_equipment = nullptr;
  TDataSource* DS_equipment = nullptr;
  TADOTable* T_equipmentmx = nullptr;
  TDataSource* DS_equipmentmx = nullptr;
};
