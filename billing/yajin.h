#pragma once

#include <optional>

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include "billing/deposits.h"
#include "platform/money.h"
#include "shell/recordwindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TADOConnection;
class TADOQuery;
class TDataSource;
class TDBComboBoxEh;
class TDBDateTimeEditEh;
class TDBEditEh;
class TDBNumberEditEh;
class TDBMemo;

// The three movements of the deposit ledger, in the order the lists offer them.
QStringList DepositOperations();  // 收取, 退还, 冲抵费用
bool IsDepositOperation(const QString& type);

// A movement as saved, and the one it replaces (empty type when it is new).
struct DepositMovement {
  QString type;
  Money amount;
};
// The amount a "退还" or "冲抵费用" may take from the house: the balance of the stored rows
// with the replaced movement's own effect taken back out, so an edited row is not counted
// against itself.
Money DepositAvailable(Money storedBalance, const DepositMovement& replaced);
// The change of the house's 押金 total when `replaced` becomes `saved` (both signed by their
// own type, so a changed type is accounted exactly).
Money DepositTotalChange(const DepositMovement& replaced, const DepositMovement& saved);
// A ledger row's house, movement and date, before or after an edit (no house while adding).
struct DepositRowState {
  QString estate, house;
  DepositMovement movement;
  std::optional<TDateTime> date;
};
// The movement a stored row counts in its house's balance: none for a row being added, one
// without a house, without a date (or one no dataset reads) or dated outside the balance's
// range.
DepositMovement CountedMovement(const DepositRowState& stored);
// Why saving a ledger row that held `before` and now holds `after` is refused, in the
// operator's words: a new date the deposit balance does not count (the row would change 押金
// but not the balance), or a house's deposit balance left below zero (the row's house, or the
// house it leaves when it moves); empty when the save may go ahead. A stored row the balance
// does not count may be edited into the range: it then counts as a new one.
QString DepositSaveRefusal(TADOConnection* db, const DepositRowState& before, const DepositRowState& after);

// The search of the deposit ledger: texts as typed (trimmed here), a null date is an empty
// date editor.
struct DepositQuery {
  QString voucher, type, building, house, category, owner, remark;
  QDate from, to;
};
// The check of the dates: the message of the first fault, or empty.
QString DepositQueryDateError(const DepositQuery& query);
// The condition of the filled fields in their fixed order, joined by "and"; texts enter as
// quoted literals (LIKE terms escaped). Empty when nothing is filled.
QString DepositQueryCondition(const DepositQuery& query);

// The deposit ledger window 业主押金管理 over its own q_yajin (the opener sets its SQL).
class TForm_yajin : public TRecordForm {
  Q_OBJECT
 public:
  explicit TForm_yajin(QWidget* parent = nullptr);
  ~TForm_yajin() override;

  TADOQuery* q_yajin = nullptr;
  TDataSource* ds_yajin = nullptr;

  TDBDateTimeEditEh* DBDateTimeEditEh1 = nullptr;  // 日期
  TDBComboBoxEh* DBComboBoxEh1 = nullptr;          // 操作类型
  TDBNumberEditEh* DBEdit4 = nullptr;              // 金额
  TDBComboBoxEh* DBComboBoxEh2 = nullptr;          // 缴费方式
  TDBEditEh* DBEdit2 = nullptr;                    // 单据号码
  TDBMemo* DBMemo1 = nullptr;                      // 备注
  TDBComboBoxEh* DBComboBoxEh4 = nullptr;          // 房屋代码 (set through its ellipsis only)
  TDBComboBoxEh* DBComboBoxEh3 = nullptr;          // 押金类别 (set through its ellipsis only)
  TDBEditEh* DBEdit3 = nullptr;                    // 业主名称
  TDBEditEh* DBEdit5 = nullptr;                    // 小区名称 (shown only)
  QToolButton* SpeedButton2 = nullptr;             // 余额
  QToolButton* bitbtn_seek = nullptr;              // 查找


  // The movement as it was before the current edit (0 and no type while adding).
  Money PreviousDepositAmount() const { return previous_.amount; }

 public slots:
  void bitbtn_addClick();
  void bitbtn_editClick();
  void bitbtn_saveClick();
  void bitbtn_deleteClick();
  void SpeedButton2Click();  // 余额
  void DBGridEh1SortMarkingChanged();
  void DBMemo1DblClick();  // the memo editor on 备注 while writable
  void bitbtn_seekClick();  // 查找
  // The tree editor of 押金类别 (only while adding or editing); sets 押金类别代码 and 押金类别.
  void DBComboBoxEh3EditButtonsClick();
  // The house picker (only while adding or editing): copies the house's estate, building, unit,
  // owner and code into the row at once.
  void DBComboBoxEh4EditButtonsClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void reopen();
  DepositMovement previous_;
};

// The search dialog of the deposit window (查找): rewrites the window's q_yajin.
class TForm_yajin_query : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_yajin_query(TForm_yajin* ledger, QWidget* parent = nullptr);
  ~TForm_yajin_query() override;

  QLineEdit* Edit1 = nullptr;      // 单据号码
  QComboBox* ComboBox3 = nullptr;  // 操作类型
  QComboBox* ComboBox4 = nullptr;  // 楼宇名称
  QComboBox* ComboBox2 = nullptr;  // 房屋代码
  QComboBox* ComboBox1 = nullptr;  // 押金类别
  QLineEdit* Edit2 = nullptr;      // 业主名称
  QLineEdit* Edit5 = nullptr;      // 备注
  QLineEdit* DateEdit1 = nullptr;  // 日期从 (yyyy-M-d or empty)
  QLineEdit* DateEdit2 = nullptr;  // 到
  QPushButton* bitbtn_seek = nullptr;   // 查询
  QPushButton* bitbtn_close = nullptr;  // 返回

  DepositQuery Query() const;

 public slots:
  void bitbtn_seekClick();

 private:
  TForm_yajin* ledger_;
};

// The main window's 业主押金管理 (after its right check).
void OpenDepositLedgerCommand(QWidget* owner);
