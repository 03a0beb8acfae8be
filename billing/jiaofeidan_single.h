#pragma once

#include "billing/billingwindow.h"
#include "shell/recordwindow.h"

class QDate;
class QDateEdit;
class QLabel;
class QTabWidget;

// 业主应缴费用管理 for one month: the house list, the chosen month's bill rows of the current
// house and a formula panel over the current bill row; generates the month's rows from the
// house's standards, recomputes and saves them, deletes a row, prints and exports.
class TForm_jiaofeidan : public TRecordForm, public HouseBillParts, public HouseSearchParts {
  Q_OBJECT
 public:
  explicit TForm_jiaofeidan(QWidget* parent = nullptr);
  ~TForm_jiaofeidan() override;

  QDateEdit* DateTimePicker1 = nullptr;
  QLabel* Label23 = nullptr;  // "未缴费"
  QLabel* Label24 = nullptr;  // "已缴费"
  QToolButton* SpeedButton2 = nullptr;  // 计算
  QToolButton* SpeedButton3 = nullptr;  // 保存
  QToolButton* SpeedButton5 = nullptr;  // 取消
  QToolButton* SpeedButton6 = nullptr;  // 初始界面 (hidden)
  QTabWidget* PageControl1 = nullptr;
  TDBGridEh* DBGridEh2 = nullptr;

  // The opener's preparation: building list, today's month, every house (estate-scoped when
  // that mode holds).
  void Prepare();
  // The front desk's opening: building list, the month of `month`, the one house.
  void PrepareForHouse(const QString& estate, const QString& house, const QDate& month);
  // The bills of the current house in the chosen month.
  void ReloadBills();

 public slots:
  void bitbtn_addClick();     // 新增项目
  void bitbtn_deleteClick();  // 删除项目
  void bitbtn_outClick();
  void bitbtn_printClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton5Click();
  void DBGridEh1SortMarkingChanged();

 protected:
  void done(int result) override;

 private:
  void showRowState();
  TLayoutReset layoutReset_;
};

// N24: opens the window modally and frees it.
void OpenMonthBillWindowCommand(QWidget* owner);
