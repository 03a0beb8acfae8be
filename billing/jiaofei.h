#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "billing/shownrows.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/money.h"
#include "shell/estatehouse.h"

class QCheckBox;
class QWidget;
class QPushButton;
class TADOConnection;
class TADOQuery;
class TDataSet;
class TDBGridEh;
class TDataSource;
class TDBComboBoxEh;
class TDBDateTimeEditEh;
class TDBEditEh;
class TDBMemo;
class TDBNumberEditEh;

// The amounts of a payment.
// 实收金额 = 现金 + 支票 + 其它金额 (an empty amount counts as 0).
Money ReceivedAmount(Money cash, Money cheque, Money other);
// With 四舍五入 the amount received must lie within the amount due ± 1.00, both included.
bool WithinRoundingTolerance(Money due, Money received);
// The carried balance after a payment: 上次零头 + 实收金额 − 收费金额.
Money NewCarriedBalance(Money previous, Money received, Money due);
// The change the house `ofHouse` (an EstateHouse condition) kept from its last payment, as every
// payment row takes it into 上次零头 (the bill window's and the multi-month window's alike, when
// the payment is prepared and again under the write lock when it is posted), the reversal
// giving it back and the payment notice print it: its 零头 as an
// amount, 0 when the house keeps none or has no row; one the one reader of amounts does not
// read refuses `deed` naming `row` (EPaymentRefused, WrittenAmount). Readers of 上次零头 take an
// empty one (the single-month window's payments, those written before) as 0 too.
Money KeptChangeOfHouse(TADOConnection* connection, const QString& ofHouse, const QString& row, const QString& deed);
// The house's 零头 as it stands, read as KeptChangeOfHouse reads it: none when the house keeps
// none (an empty 零头) or has no row. What a payment that writes the house's 零头 keeps in
// 原零头 (with 改写零头 set), and what its reversal compares and puts back.
std::optional<Money> HeldChangeOfHouse(TADOConnection* connection, const QString& ofHouse, const QString& row,
                                       const QString& deed);
// Tells the operator why a payment was not posted: a refusal as a notice, a database failure
// with the database's message.
void ShowPaymentFailure(const Exception& e);

// The payment methods the bill window's dialog offers.
QStringList PaymentMethods();
// The payment method a clerk chose or typed into a method box, as the payment writes it into
// the bills' state and compares it: without the blanks around it (none when only blanks).
QString TypedPaymentMethod(const QString& typed);

// Who paid, when and how: what a payment writes into its bill rows and deposit row.
struct PaymentStamp {
  QString method;
  TDateTime paidAt = 0;
  QString payer;
  QString receiver;
  QString voucher;
  int64_t paymentId = 0;  // the payment row (rowid of 收费汇总表) the bill rows are linked to
};

// A bill row a payment takes: its database row (0 when not known) and its key.
struct BillRef {
  int64_t rowId = 0;
  QString estate, house, item, year, month;
};
// The current row of a dataset over 收费明细表.
BillRef BillRefOf(TDataSet* bills);
// Writes the payment row `paymentId` into 缴费编号 of the bill rows, inside the caller's
// transaction, so that its reversal releases exactly them.
void LinkBillsToPayment(TADOConnection* db, const QList<BillRef>& bills, int64_t paymentId);
// The same for the bill rows of many payments (payment, its rows), a statement for a part of the
// rows: what a run writing many payments links once they are all written.
void LinkBillsToPayments(TADOConnection* db, const QList<std::pair<int64_t, QList<BillRef>>>& payments);
// Writes `stamp` into the current row of `bills` (a list over 收费明细表) through the list and
// posts it, inside the caller's transaction: what the row held (`before`, BillBeforePayment or
// BillsBeforePayment, read in that transaction) goes into 缴费前值 for the reversal, and the row
// holds no save's number, as LinkBillsToPayment leaves a paid row. The list's copy is then what
// the file holds in every stamp the commands judge a row by (SavedStamps), so the clerk's next
// command on the row (取消收费, a receipt) is not refused as if another seat had saved it.
// Returns the row for its link to the payment.
BillRef PostBillPaid(TADOQuery* bills, const PaymentStamp& stamp, const Variant& before);
// What a payment that takes a bill row keeps for its reversal to give back, written into the
// row's 缴费前值 as the payment takes it: the row's 缴费状态, 缴费时间, 缴费人, 收款人, 单据号码,
// 缴费编号 and 缴费前值 as they stand, JSON by column name; none (null) for a row holding only
// "未缴费" (what the reversal's release gives back). The SQL term over the row's columns, for a
// statement that writes the payment into rows, and its value for row `rowId`, for a dataset
// that does.
QString BillBeforePaymentTerm();
Variant BillBeforePayment(TADOConnection* db, int64_t rowId);
// BillBeforePayment of each of `rowIds` (0 and rows not found left out), by row number: a
// statement a part of them.
QHash<int64_t, Variant> BillsBeforePayment(TADOConnection* db, const QList<int64_t>& rowIds);
// The first column of the first row of `sql` (null without a row).
Variant FirstValue(TADOConnection* db, const QString& sql);

// The bill columns BillBeforePaymentTerm keeps, in order.
QStringList BillColumnsKeptByPayment();
// The payment row `rowId` as stored (every column of 收费汇总表, JSON by column name): what a
// payment posted over a row saved before keeps in the row's 缴费前值 for its reversal.
Variant PaymentRowBefore(TADOConnection* db, int64_t rowId);
// The rowid of the row the connection inserted last.
int64_t LastInsertedRowId(TADOConnection* db);
// The rowid of the payment row `payment` has just posted.
int64_t PostedPaymentId(TADOConnection* db, TDataSet* payment);
// When a payment of the house `houseCondition` (a condition over 收费汇总表) is saved, its
// 操作日期: now as the file keeps it (to the second), or a second after the house's latest
// payment when that is not earlier (a payment in the same second, or saved by a seat whose
// clock is ahead). The reversal orders a house's payments by that time, so each payment the
// program saves is later than the house's payments before it. Under the write lock.
TDateTime PaymentSaveTime(TADOConnection* db, const QString& houseCondition);
// PaymentSaveTime for the payments of one run over many houses, under the same write lock: each
// house's latest payment read from the file at its first payment of the run, then the run's own
// payments kept in memory. A house is its estate by the estate rule and its code (TRowHouses):
// every condition naming it finds the same rows.
class TPaymentSaveTimes {
 public:
  explicit TPaymentSaveTimes(TADOConnection* db) : db_(db), houses_(db) {}
  // The 操作日期 of the next payment of the house of estate `estate` (as a row keeps it, empty
  // when without one) and code `house`, as PaymentSaveTime gives it.
  TDateTime Next(const QString& estate, const QString& house);

 private:
  TADOConnection* db_;
  TRowHouses houses_;
  QHash<QString, TDateTime> latest_;  // house -> the time of its latest payment
};
// Writes the payment into the marked bill rows of `grid` that are unpaid and carry an amount
// as the list read them (paid and zero rows are passed over) and links them to
// `stamp.paymentId`. Runs inside the caller's transaction, where it first checks that each of
// those rows still holds what the list read (CheckBillsAsShown: EPaymentRefused, nothing
// written).
void WritePaymentIntoMarkedBills(TDBGridEh* grid, TADOQuery* bills, const PaymentStamp& stamp);
// Appends the "冲抵费用" row of a payment from the deposit to `ledger` (copying the house's
// fields from the payment row, linked to `stamp.paymentId`) and lowers the house's 押金 by the
// same amount, inside the caller's transaction, so the total stays equal to the ledger;
// refuses first (EPaymentRefused, CheckDepositCovers) a date the balance does not count or an
// amount the balance does not cover.
void PostDepositOffset(TADOConnection* db, TADOQuery* ledger, TDataSet* payment, Money amount,
                       const PaymentStamp& stamp);

// The house fields a deposit ledger row copies (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元,
// 业主名称, 房屋代码), by field name.
using DepositHouseFields = QMap<QString, QString>;
// Inserts the "冲抵费用" row of a payment from the deposit into 押金明细表 (linked to
// `stamp.paymentId`) and lowers the house's 押金 by `amount`, inside the caller's transaction;
// refuses (EPaymentRefused, CheckDepositCovers) a date the balance does not count or an amount
// the house's deposit balance does not cover.
void InsertDepositOffset(TADOConnection* db, const DepositHouseFields& house, Money amount, const PaymentStamp& stamp,
                         const QString& remark);

// Shows a house's deposit balance ("该业主到目前为止押金余额是：…") and returns it.
Money ShowDepositBalance(const QString& estate, const QString& houseCode);

// The controls of a payment dialog over Dm1.q_sfhzb that its checks read or focus.
struct PaymentDialogControls {
  QWidget* method = nullptr;
  QWidget* time = nullptr;
  QWidget* payer = nullptr;
  QWidget* receiver = nullptr;
  QWidget* cash = nullptr;
  QCheckBox* rounding = nullptr;     // 四舍五入: the amount must round to the amount due
  QCheckBox* keepBalance = nullptr;  // 保留余额: the new carried balance goes to the house
  TADOQuery* ledger = nullptr;       // the deposit ledger the offset row is appended to
};
enum class PaymentOutcome { Refused, Posted, Failed };
// 确定 of a payment dialog: asks, checks method, time, payer, receiver, the rounding tolerance
// and the deposit balance in that order (a refusal says why and focuses the control), then in
// ONE transaction keeps the carried balance, posts the payment row, writes the payment into the
// marked bill rows of `grid`/`bills` (may be null) and, from the deposit, the offset row. On a
// database failure nothing is written, the caller's list is read again and the reason shown.
PaymentOutcome PostPaymentFromDialog(const PaymentDialogControls& controls, TDBGridEh* grid, TADOQuery* bills,
                                     Money& depositBalance);

// The two payment dialogs over the new payment row in Dm1.q_sfhzb: 业主缴费 of the bill window
// and 缴费 of the multi-month window. They share their editors and checks; they differ in the
// caption, the label of the receiver, the methods offered (the multi-month one lacks "其它"),
// the Enter steps of 其它金额 and 本次余额, and the list whose marked rows a payment settles.
// 确定 (PostPayment) checks method, time, payer and receiver, computes the amount received,
// checks the rounding tolerance and, for "冲抵押金", the deposit balance, computes the new
// carried balance, and then in ONE transaction updates the house's 零头 (with 保留余额),
// posts the payment row, writes the method into the caller's marked unpaid bill rows and, for
// "冲抵押金", appends the "冲抵费用" row of 押金明细表: all of it lands or none.
enum class PaymentDialogKind { BillWindow, MultiMonth };
class TPaymentDialog : public QDialog {
  Q_OBJECT
 public:
  TPaymentDialog(QWidget* parent, PaymentDialogKind kind);
  ~TPaymentDialog() override;

  TADOQuery* q_yajin = nullptr;  // the house's deposit movements
  TDataSource* ds_yajin = nullptr;

  TDBEditEh* DBText2 = nullptr;                       // 收费项目
  TDBMemo* DBMemo2 = nullptr;                         // 收费年月 (read-only)
  TDBNumberEditEh* DBText1 = nullptr;                 // 收费金额 (read-only)
  TDBDateTimeEditEh* DBDateTimeEditEh1 = nullptr;     // 缴费时间
  TDBComboBoxEh* DBComboBoxEh1 = nullptr;             // 缴费方式
  TDBNumberEditEh* DBEdit1 = nullptr;                 // 现金
  TDBNumberEditEh* DBEdit6 = nullptr;                 // 其它金额
  TDBNumberEditEh* DBEdit7 = nullptr;                 // 实收金额 (read-only)
  TDBNumberEditEh* DBEdit8 = nullptr;                 // 上次零头 (read-only)
  TDBNumberEditEh* DBEdit5 = nullptr;                 // 零头 (read-only)
  TDBEditEh* DBEdit2 = nullptr;                       // 单据号码, upper case
  TDBEditEh* DBEdit3 = nullptr;                       // 缴费人, upper case
  TDBEditEh* DBEdit4 = nullptr;                       // 收款人, upper case
  TDBMemo* DBMemo1 = nullptr;                         // 备注
  QCheckBox* CheckBox1 = nullptr;                     // 四舍五入
  QCheckBox* CheckBox2 = nullptr;                     // 保留余额
  QPushButton* BitBtn1 = nullptr;                     // 确定
  QPushButton* BitBtn2 = nullptr;                     // 返回
  QPushButton* BitBtn3 = nullptr;                     // 押金余额

  // The balance the last DepositBalance found.
  Money LastDepositBalance() const { return depositBalance_; }

 public slots:
  void PostPayment();
  void DepositBalance();
  void BitBtn2Click();

 protected:
  // The list whose marked rows the payment settles (either may be null).
  virtual TDBGridEh* CallerGrid() const = 0;
  virtual TADOQuery* CallerBills() const = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Money depositBalance_;
};

// 业主缴费 of the bill window: settles the marked rows of Form_jiaofeidan_duoyue.DBGridEh2.
class TForm_jiaofeidan_jiaofei : public TPaymentDialog {
  Q_OBJECT
 public:
  explicit TForm_jiaofeidan_jiaofei(QWidget* parent = nullptr);

 protected:
  TDBGridEh* CallerGrid() const override;
  TADOQuery* CallerBills() const override;
};
