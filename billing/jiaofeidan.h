#pragma once

#include "billing/billprogress.h"

#include <functional>

#include <optional>

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/datetime.h"
#include "platform/money.h"
#include "billing/billingwindow.h"
#include "billing/billmonths.h"
#include "shell/recordwindow.h"

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QLineEdit;
class TADOConnection;
class TADOQuery;
class TDataSource;
class TDBGridEh;

// A billing month: year and month, kept in bill rows as unpadded text.
struct BillMonth {
  int year = 0;
  int month = 0;
  bool operator==(const BillMonth&) const = default;
};

// The month's window: its first day and its last day (31, 30, or 29/28 for February by
// leap year), both at midnight.
struct MonthSpan {
  TDateTime first = 0;
  TDateTime last = 0;
};
MonthSpan MonthWindow(int year, int month);

// The months from (y1, m1) to (y2, m2), both included, in calendar order; empty when the
// start lies after the end.
QVector<BillMonth> BillMonthsBetween(int y1, int m1, int y2, int m2);

// The house fields a bill row copies.
struct BillHouse {
  QString code, gardenCode, gardenName, buildingCode, buildingName, unit, owner, company;
};

// The house `shown` (a list's row, read perhaps minutes ago) as 房屋资料 holds it now, found by
// its own estate and code (letter case aside; a house shown without an estate is only the house
// kept without one): the codes, names, building, unit, owner and company every bill generation
// copies into the house's new rows. Called inside the generation's write transaction, so a bill never
// carries an owner or a building name another seat changed since the list was read. None when the
// house is no longer kept (another seat deleted it or changed its code or its estate).
std::optional<BillHouse> HouseAsStored(TADOConnection* connection, const BillHouse& shown);
// What the clerk reads of such a house: it got no rows, the others went on.
QString GoneHouseMessage(const BillHouse& shown);
// The twin names (TwinNameKeys) among the items serving `estate` (its own and those kept
// without an estate), with `more` besides: each of such a pair is billed as its own item.
QSet<QString> TwinItemKeysOfEstate(TADOConnection* connection, const QString& estate, QStringList more = {});

// The result of a generation run.
struct BillGeneration {
  int appended = 0;
  // The clerk cancelled in the progress window: nothing was written.
  bool cancelled = false;
  // "house code" + '\t' + "item" of every house and item without a charge standard, in the
  // order met (one message per house and item).
  QStringList missingStandards;
  // The same for every house and item whose standard holds a price or a quantity the program
  // cannot read (another tool's form the start left as stored): skipped, the others go on.
  QStringList unreadableStandards;
  // The months left without a bill because a bill of the house's item kept with a year or month
  // no reader reads may be that month (THeldBillMonths): one entry per house, item and such bill.
  QVector<DoubtfulBillMonths> doubtfulMonths;
  // What the clerk reads of every item whose name, and every house a value of which its rows
  // copy (NoughtByteHouseRefusal), holds a nought byte (HoldsNoughtByte, another tool's): it
  // gets no rows (the rows could hold no such value), the others go on.
  QStringList refusedItems;
  // What the clerk reads of every house the list showed that 房屋资料 no longer keeps
  // (GoneHouseMessage): no rows for it, the others go on.
  QStringList goneHouses;
};

// What the clerk reads when a value of `house` that its bill rows would copy (its estate,
// building and house codes, their names, the unit, the owner, the company) holds a nought byte
// (HoldsNoughtByte): that house's row of 房屋资料, the column and the value (NoughtByteRefusal);
// empty when none does. Every generation of bill rows asks this before it writes a house's rows,
// and leaves such a house without rows while the others go on.
QString NoughtByteHouseRefusal(TADOConnection* connection, const BillHouse& house);
// The same for a charge standard (房屋收费项目 row `row`) whose 计算公式 or 收费面积, texts every
// bill row of it copies, holds a nought byte: that house's item gets no rows, the others go on.
QString NoughtByteStandardRefusal(qint64 row, const QString& formula, const QString& area);

// Appends the missing bill rows of 收费明细表 for every house (in order), every charge item
// of 收费项目 (only `item` when it is not empty; 停止收费 is not consulted) and every month of
// the range: "未缴费", 单价/计算公式/收费面积 and 收费金额 = 金额 from the house's standard,
// 面积或数量 = its 预付金额, both readings 0, the month's window. A row that exists for the
// item, house and month (paid or not) is never touched or duplicated, nor is a month a bill of
// the item may hold whose year or month no reader reads (see THeldBillMonths: the month is left
// and named in doubtfulMonths). A house without a
// standard for an item is skipped for that item and reported in missingStandards.
// All of it runs in ONE transaction: on any failure nothing is written and the error is
// raised again. The rows go in by statements of up to kBillRowsPerStatement rows.
constexpr int kBillRowsPerStatement = 400;

// The one reading of a charge standard's figures (房屋收费项目: 单价, 金额, 预付金额) by every bill
// generation: each through the one reader of a stored amount (StoredAmountTerm, `StandardFigure`
// gives the term of one column), so a figure another tool left as stored (a text, a number
// beyond the money type) never reaches a bill row nor fails the read. `UnreadStandardTerm` is
// true where such a figure is held; that house's item gets no rows and is told to the clerk by
// `UnreadStandardMessage`, naming the house and the standard.
QString StandardFigure(const char* column);
QString UnreadStandardTerm();
QString UnreadStandardMessage(const QString& house, const QString& item);
// How far the generation got (BillProgress: a step a house); 取消 takes back every row of the
// run (the result then holds nothing but `cancelled`).
BillGeneration GenerateBills(TADOConnection* connection, const QVector<BillHouse>& houses, const QString& item,
                             const QVector<BillMonth>& months, const QString& operatorName, TDateTime now,
                             const BillProgress& progress = {});

// The bill window 业主多月应缴费用管理: search houses, mark some, generate their bill rows for
// one item or all over a month range, delete marked unpaid rows, and pay marked unpaid rows
// of one house and one item through the payment dialog.
class TForm_jiaofeidan_duoyue : public TRecordForm, public HouseListParts, public NoticePrintParts {
  Q_OBJECT
 public:
  explicit TForm_jiaofeidan_duoyue(QWidget* parent = nullptr);
  ~TForm_jiaofeidan_duoyue() override;

  // The current house's bill rows, newest month first (re-read whenever the house changes).
  TADOQuery* t_jiaofeidan = nullptr;
  TDataSource* ds_jiaofeidan = nullptr;

  QLineEdit* Edit1 = nullptr;            // 房屋代码
  QLineEdit* Edit3 = nullptr;            // 业主
  QComboBox* DBComboBoxEh3 = nullptr;    // 楼宇名称
  QComboBox* DBComboBoxEh2 = nullptr;    // 房屋类型
  QComboBox* ComboBox1 = nullptr;        // 收费项目
  QDateEdit* DateTimePicker1 = nullptr;  // 应缴时间从
  QDateEdit* DateTimePicker2 = nullptr;  // 到
  QToolButton* bitbtn_seek = nullptr;     // 查找
  QToolButton* bitbtn_additem = nullptr;  // 新增项目
  QToolButton* bitbtn_jiaofei = nullptr;  // 正常缴费
  QToolButton* bitbtn_fast = nullptr;     // 快速缴费
  QToolButton* bitbtn_shouju = nullptr;   // 打印实收收据
  QToolButton* bitbtn_design = nullptr;   // 设置收费单 (bitbtn_print: 打印收费单)
  QLineEdit* Edit2 = nullptr;             // 快速缴费: 单据号码
  QComboBox* DBComboBoxEh1 = nullptr;     // 快速缴费: 缴费方式
  QMenu* PopupMenu1 = nullptr;            // pop-up menu of the bill grid
  QAction* N1 = nullptr;                  // 缴纳同一项目费用(按选中的记录)
  QAction* N2 = nullptr;                  // 缴纳不同项目费用(按选中的记录), hidden
  QAction* N3 = nullptr;                  // 取消收费(按选中的记录), hidden
  QAction* N4 = nullptr;                  // 打印澄川交费通知单
  QAction* N5 = nullptr;                  // 设计澄川交费通知单

  // The notices print through the NoticePrintParts; the receipt number drawn for a notice:
  TADOQuery* q_shoujuhao = nullptr;

  // The main list DBGridEh1 shows the houses.
  TDBGridEh* DBGridEh2 = nullptr;  // bill rows

  // The opening command's preparation: the building, house-type and item lists, pickers
  // on today.
  void Prepare();

 public slots:
  void bitbtn_seekClick();
  void GenerateBillRows();        // 新增项目
  void bitbtn_deleteClick();      // 删除项目
  void PreparePayment();          // 正常缴费
  void bitbtn_fastClick();        // 快速缴费: QuickPay of the marked bill rows
  void bitbtn_shoujuClick();      // 打印实收收据: the receipt window of the current house
  void bitbtn_printClick();       // 打印收费单
  void bitbtn_designClick();      // 设置收费单
  void N2Click();                 // 缴纳不同项目费用(按选中的记录)
  void N3Click();                 // 取消收费(按选中的记录)
  void N4Click();                 // 打印澄川交费通知单
  void N5Click();                 // 设计澄川交费通知单
  void DBGridEh2DblClick();       // the bill-row editor on the current row
  void DBGridEh1SortMarkingChanged();

 protected:
  void done(int result) override;

 private:
  void reloadBills();
  void preparePayment(bool withBalance);
  // Runs a command over the marked bills keeping the clerk's marks across it (KeepAcrossWork).
  void keepingMarks(const std::function<void()>& work);
  void dropMarks();
  QStringList markedBills() const;
};

// The single instance while the window is open (the payment dialog reaches it).
extern TForm_jiaofeidan_duoyue* Form_jiaofeidan_duoyue;

// The main window's 业主应缴费用管理 (after its right check).
void OpenBillWindowCommand(QWidget* owner);
