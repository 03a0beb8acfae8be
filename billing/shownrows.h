#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "billing/deposits.h"
#include "platform/data/rowchanged.h"
#include "platform/money.h"

class TADOConnection;
class TADOQuery;
class TBMListEh;
class TDataSet;

// A command that acts on the rows a list shows (pay, delete, compute, print, reverse, deposit
// changes) decides on what the database holds now: under the write lock it reads those rows
// again and compares them with what the list read. A row another seat deleted, paid, reversed
// or changed since is refused before anything is written or a number drawn, naming the row as
// every refusal of a row changed meanwhile names it (ShownRowRefusal: its estate and house, a
// bill's item and month, a payment's months, time and amount, a deposit movement's date, kind
// and amount). Rows are found by their row number and compared by what the
// list read, so a row that took a freed row number is never taken for the one shown.

// What a list read of one bill row (收费明细表).
struct ShownBill {
  int64_t rowId = 0;  // 0: found by its key (estate, house, item, year, month)
  QString estate, estateName, house, item, year, month;
  QString state;  // 缴费状态
  Money amount;   // 收费金额 (nothing where it reads as no amount)
  // Whether 收费金额 reads as an amount; where another tool left a text no amount is read from
  // ("八十元"), `storedAmount` keeps that text.
  bool amountRead = true;
  QString storedAmount;
  // The "未缴费" save the row held as the list read it: its number and stamps (SavedStamps).
  QString save;
};
// The current row of `bills` as the list read it (an edit in progress has not changed it). A
// 收费金额 that reads as no amount is kept as its text, so the row can still be shown, edited
// and mended; it is never added up or paid (PayableAmount).
ShownBill ShownBillOf(TDataSet* bills);
// The amount of a bill about to be paid, printed or computed (`deed`: "缴费", "打印", "计算"): a
// 收费金额 that reads as no amount refuses it with EPaymentRefused naming the house, the item, the
// month and the text stored, before anything is written. A payment or a print of a bill whose
// estate code, house code or item name holds a nought byte (HoldsNoughtByte) is refused too,
// naming the bill's row (NoughtByteRefusal): it would copy the value into other rows. Every payment, print and
// recomputation of bill rows reads their amounts through here.
Money PayableAmount(const ShownBill& bill, const QString& deed);
// The same for the current row of `bills` (as the list read it).
Money PayableAmount(TDataSet* bills, const QString& deed);
// Every other stored amount a payment, a recomputation, a reversal or a print is about to write
// or print (`deed`: "缴费", "计算", "打印", …), read by the one reader of stored amounts
// (StoredAmount): null is nothing (0); a value that reads as no amount (a text another tool
// left, '', full-width digits, a number beyond the money type) refuses with EPaymentRefused
// naming the row (`row`, as ChangedRowName names it), the column and the text stored, before
// anything is written or a number drawn (UnreadAmountRefusal).
Money WrittenAmount(const Variant& value, const QString& row, const QString& column, const QString& deed);
// The same for `column` of the current row of `rows`, a list over `table`.
Money WrittenAmount(const QString& table, TDataSet* rows, const char* column, const QString& deed);
// The one refusal of work that would copy a stored code or name holding a nought byte
// (HoldsNoughtByte) into other rows or print it: EPaymentRefused with NoughtByteRefusal naming
// `table`'s row `row`, the column and the value, then "本次<deed>没有完成，没有写入任何数据。";
// nothing when `value` holds none. Raised before anything is written or a number drawn.
void RefuseNoughtByte(const QString& table, qint64 row, const QString& column, const QString& value, const QString& deed);
// The same for each of `columns` of the current row of `rows`, a list over `table`, as it read
// them (a receipt printed from payment rows refuses so, naming the payment's row).
void RefuseNoughtBytes(const QString& table, TDataSet* rows, std::span<const char* const> columns, const QString& deed);
// The house of the current row of `rows` (any list holding 小区代码/小区名称 and 房屋代码) as
// the refusals name a row of 房屋资料.
QString HouseRowName(TDataSet* rows);
// "<row>的<column>“<text>”不能读作金额，请先改正后再<deed>！"
QString UnreadAmountRefusal(const QString& row, const QString& column, const QString& text, const QString& deed);
// PayableAmount of each of `bills`: refuses them all at the first amount that reads as none.
void RefuseUnreadAmounts(const QList<ShownBill>& bills, const QString& deed);
// Inside a write transaction: raises EPaymentRefused unless every row still exists and holds
// the estate, house, item, month, state and amount the list read (an amount that reads as
// none compared as the text it is), and the save it was read with: none saved it, saved it
// again or took its save back since (SameSave; refused with kSavedMeanwhile). Every command
// writing bill rows or a payment of them from a list judges them through here.
void CheckBillsAsShown(TADOConnection* db, const QList<ShownBill>& bills);
// What a bill row saved, paid or reversed by another seat since it was read is refused with,
// after the row's name.
inline const QString kSavedMeanwhile = QStringLiteral("的费用已经由其他收款员保存或缴费，请刷新后重新选择！");
// The save a bill row holds (保存编号, 缴费时间, 缴费人, 收款人, 单据号码) as one text, the
// current row of `bills` as it was read; a column the list does not hold is marked unread.
QString SavedStamps(TDataSet* bills);
// Whether two SavedStamps texts are one save (a stamp either side did not read is passed over).
bool SameSave(const QString& shown, const QString& stored);

// The bookmarks of every row `rows` shows, in its order (the rest of a long result read first),
// taken without moving the list: no control learns of it and nothing its window does on reaching
// a row runs. Every command over all the shown rows gathers them through here.
QList<QByteArray> ShownRowBookmarks(TDataSet* rows);

// While a walk over a list's rows lasts (a command visiting many marked or shown rows): its
// controls learn of the rows once, when it ends, and what the window does on reaching a row
// (AfterScroll) waits; a grid told of every row the walk reaches measures its columns again each
// time, which took minutes over thousands of rows. Every such walk keeps its list quiet here.
class QuietWalk {
 public:
  explicit QuietWalk(TDataSet* rows);
  ~QuietWalk();
  // What the window does on reaching a row, once, for the row the walk left the list on.
  static void reached(TDataSet* rows);
  QuietWalk(const QuietWalk&) = delete;
  QuietWalk& operator=(const QuietWalk&) = delete;

 private:
  TDataSet* rows_;
  std::function<void(TDataSet*)> afterScroll_;
};

// Deletes the rows of the list `rows` at `bookmarks` (those it still lists), from the last to the
// first so that a deletion never moves a row still to be visited, in ONE write transaction under
// the progress window of billing work (BillWork::Deleting, with 取消). The window stands before
// the rows are placed in that order; while the walk lasts the list's controls and its AfterScroll
// rest (told once, at the row it ends on), so no row costs a refresh. `checks` run first in that
// transaction, a step of the window each: one raising EPaymentRefused refuses the whole delete.
// Each row goes in a transaction of its own within it: a row the data layer finds changed since
// the list read it (ERowChanged) refuses the whole delete; a row the database will not let go
// otherwise (a failing statement) stays and the walk goes on. Refused or given up, nothing goes
// and the list is read again at the same row (RereadAtSameRow). `marks`, the clerk's marks on the
// list's rows (null: the list keeps none), are kept across all of it (KeepAcrossWork, a mark going
// by the list's `markedBy` columns): refused or given up, every mark stays as it was; once the
// rows went, the marks of the rows deleted go and the others stay. Returns what the clerk is
// told: the refusal, BillWorkGivenUp::Deleting, what the database said of the first row it kept,
// or empty when every row went. Every command deleting many listed rows deletes them through here.
QString DeleteListedRows(TADOQuery* rows, const QList<QByteArray>& bookmarks, const QList<std::function<void()>>& checks,
                         TBMListEh* marks, const QStringList& markedBy);
// Deletes the rows of `bills` (a list over 收费明细表) among `rows` (its bookmarks) that are
// unpaid as read (BillRowPaid; each read where it stands, the list not moved, once the window
// stands, a step of it each), as DeleteListedRows deletes them, whose checks are CheckBillsAsShown of
// each: a row another seat paid, changed or deleted since the list read it refuses the whole
// delete and nothing goes. Paid rows and bookmarks no longer listed are passed over. Returns
// what DeleteListedRows tells. `marks` (null: the list keeps none) are kept as DeleteListedRows
// keeps them, going by BillShownColumns into a new reading.
QString DeleteShownUnpaidBills(TADOQuery* bills, const QList<QByteArray>& rows, TBMListEh* marks);
// The columns of a bill row a list's mark goes by into a new reading: the row's key, state
// and amount, what CheckBillsAsShown compares.
QStringList BillShownColumns();
// The same for a row of 房屋资料 (its estate and code) and of 房屋收费项目 (its house and item).
QStringList HouseShownColumns();
QStringList StandardShownColumns();

// Whether the current row of `rows` (a list over `table`) is still stored under its row
// number holding what the list read in `columns` (texts ignoring case, amounts exactly); a
// list without row numbers (nothing to compare) passes.
bool StoredAsShown(TADOConnection* db, const QString& table, TDataSet* rows, std::initializer_list<const char*> columns);

// Inside a write transaction: raises EPaymentRefused unless the current payment row of
// `payments` (a list over 收费汇总表) is still stored under its row number as the list read it
// (house, item, months, method, time, payer, receiver, amounts, voucher and the time it was
// saved: a payment made again meanwhile under the freed row number is another); with `printFlags` its
// 打印 and 收据号码 are compared too (a receipt printed meanwhile elsewhere).
void CheckPaymentAsShown(TADOConnection* db, TDataSet* payments, bool printFlags = false);
// The columns of a payment row that CheckPaymentAsShown compares: what tells the clerk which
// payment a row is. A list of payments read again keeps a mark only on a row still holding them.
QStringList PaymentShownColumns();
// The same with the print flags (打印, 收据号码), for the marks of payments to print: a payment
// another seat printed meanwhile loses its mark.
QStringList PrintedPaymentShownColumns();

// Inside a write transaction: raises EPaymentRefused unless the current row of `ledger` (a
// list over 押金明细表) is still stored under its row number as the list read it (house, date,
// movement, amount and its payment link).
void CheckDepositRowAsShown(TADOConnection* db, TDataSet* ledger);
