/*
 * Posting a house's payment: the amount arithmetic, reading the house's kept change, linking bill
 * rows to their payment row, recording what each row held before for the reversal, choosing each
 * payment's save time, and the deposit offset row. PostPaymentFromDialog ties these together. It
 * checks the row Dm1->q_sfhzb holds, then in one write transaction re-reads the house's change,
 * posts the payment row, takes its rowid into a PaymentStamp, writes that stamp into the marked
 * bills and appends the deposit offset. TPaymentDialog builds the editors over Dm1->ds_sfhzb and
 * turns the outcome into accept, reject or staying open. Each subclass names the list whose marked
 * rows a payment settles.
 */
#include "billing/jiaofei.h"
#include "shell/billstatus.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/windowparts.h"
#include "billing/estatescope.h"
#include "shell/estatehouse.h"
#include "billing/billingwindow.h"
#include "billing/jiaofeidan.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/format.h"
#include "platform/textlength.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/bz.h"
#include "shell/gardeninfo.h"
#include "shell/recordwindow.h"
#include "shell/storedcode.h"
#include "platform/enterkey.h"

Money ReceivedAmount(Money cash, Money cheque, Money other) { return cash + cheque + other; }

// Both bounds are inclusive. With due 100.40, received 99.40 or 101.40 passes, and 101.41 fails.
bool WithinRoundingTolerance(Money due, Money received) {
  const Money one = Money::fromInt(1);
  return due - one <= received && received <= due + one;
}

// Example: previous 3.00, received 100.00, due 102.50 gives 0.50. A negative result is kept as it
// stands, so an underpayment carries forward as a debt.
Money NewCarriedBalance(Money previous, Money received, Money due) { return previous + received - due; }

// Only the first row the condition finds is read. An empty result and a null 零头 both give nothing,
// which is how callers tell "keeps none" apart from a stored 0.
std::optional<Money> HeldChangeOfHouse(TADOConnection* connection, const QString& ofHouse, const QString& row,
                                       const QString& deed) {
  TADOQuery q;
  q.SetConnection(connection);
  q.SQL.Add(u("select 零头 from 房屋资料 where ") + ofHouse);
  q.Open();
  // Checked before WrittenAmount, so a house without change is never refused for an unreadable
  // amount.
  if (q.IsEmpty() || q.Fields()[0]->IsNull()) return std::nullopt;
  return WrittenAmount(q.Fields()[0]->Value(), row, u("零头"), deed);
}

// Drops the none/0 distinction that HeldChangeOfHouse keeps, for readers that only need an amount.
Money KeptChangeOfHouse(TADOConnection* connection, const QString& ofHouse, const QString& row, const QString& deed) {
  return HeldChangeOfHouse(connection, ofHouse, row, deed).value_or(Money());
}

void ShowPaymentFailure(const Exception& e) {
  // The dynamic_cast separates a refusal (a plain notice) from every other Exception (a data error
  // titled 缴费失败).
  if (dynamic_cast<const EPaymentRefused*>(&e)) ShowNotice(e.message());
  else ShowDataError(u("缴费失败"), e.message());
}

// The multi-month dialog removes "其它" from this list, so the order here is the order both dialogs
// show.
QStringList PaymentMethods() { return {u("现金"), u("银行转帐"), u("现金+银行转帐"), u(kDepositMethod), u("其它")}; }

QString TypedPaymentMethod(const QString& typed) { return TypedCode(typed); }

BillRef BillRefOf(TDataSet* bills) {
  auto f = [bills](const char* name) { return bills->FieldByName(u(name))->AsString(); };
  // Builds the key in BillRef's field order: row number, estate as the row reads it, then house,
  // item, year and month as text.
  return {bills->RowId(), RowEstate(bills), f("房屋代码"), f("收费名称"), f("年度"), f("月份")};
}

void LinkBillsToPayment(TADOConnection* db, const QList<BillRef>& bills, int64_t paymentId) {
  // Wraps the single payment so both paths share the batching and the zero-payment check.
  LinkBillsToPayments(db, {{paymentId, bills}});
}

void LinkBillsToPayments(TADOConnection* db, const QList<std::pair<int64_t, QList<BillRef>>>& payments) {
  // The rows known by their number, a statement for a part of them.
  QList<std::pair<int64_t, int64_t>> byRow;  // bill row, payment
  for (const auto& [paymentId, bills] : payments) {
    // Thrown on reaching that entry. Keyed updates already executed for earlier entries stay
    // inside the caller's transaction.
    if (paymentId == 0) throw EDatabaseError(u("不能确定缴费记录，缴费没有保存！"));
    for (const BillRef& b : bills) {
      // A row with a known number is deferred to the batched statement below. A row without one is
      // updated at once by its full key.
      if (b.rowId != 0) {
        byRow.append({b.rowId, paymentId});
        continue;
      }
      // A paid row holds no save's number: the payment is known by its row.
      db->Execute(u("update 收费明细表 set 缴费编号=") + QString::number(paymentId) + u(", 保存编号=null where ") +
                  StoredEstateHouse(b.estate, b.house) + u("and(收费名称=") + SqlQuote::Stored(b.item) + u(")and(年度=") +
                  SqlQuote::Stored(b.year) + u(")and(月份=") + SqlQuote::Stored(b.month) + u(")"));
    }
  }
  // Keeps each statement's id list and case list bounded. For example, 1200 rows give statements
  // of 500, 500 and 200 rows.
  constexpr qsizetype kPart = 500;
  for (qsizetype from = 0; from < byRow.size(); from += kPart) {
    QStringList ids, cases;
    for (qsizetype i = from; i < std::min(byRow.size(), from + kPart); ++i) {
      ids << QString::number(byRow[i].first);
      // Reuses the id just appended, giving for example "when 17 then 42" for bill row 17 and
      // payment 42.
      cases << u("when ") + ids.last() + u(" then ") + QString::number(byRow[i].second);
    }
    // One statement gives each row its own payment through the case on rowid. 保存编号 is cleared in
    // the same write, as for the keyed rows.
    db->Execute(u("update 收费明细表 set 缴费编号=(case rowid ") + cases.join(u(" ")) + u(" end), 保存编号=null where rowid in (") +
                ids.join(u(",")) + u(")"));
  }
}

BillRef PostBillPaid(TADOQuery* bills, const PaymentStamp& stamp, const Variant& before) {
  // Written through the list, not by SQL, so the list's buffered copy matches the file once Post
  // returns.
  bills->Edit();
  auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
  f("缴费前值")->SetValue(before);
  f("缴费状态")->SetAsString(stamp.method);
  f("缴费时间")->SetAsDateTime(stamp.paidAt);
  f("缴费人")->SetAsString(stamp.payer);
  f("收款人")->SetAsString(stamp.receiver);
  f("单据号码")->SetAsString(stamp.voucher);
  // Cleared as LinkBillsToPayment also clears it, so the list's copy and the file agree on this
  // column.
  f("保存编号")->Clear();
  bills->Post();
  // Read after Post, so the reference carries the row's number as posted.
  return BillRefOf(bills);
}

QStringList BillColumnsKeptByPayment() {
  return {u("缴费状态"), u("缴费时间"), u("缴费人"), u("收款人"), u("单据号码"), u("缴费编号"), u("缴费前值"), u("保存编号")};
}

QString BillBeforePaymentTerm() {
  QStringList pairs;
  // Each pair becomes 'column',"column" inside json_object, so the JSON keys are the column names
  // in BillColumnsKeptByPayment's order.
  for (const QString& c : BillColumnsKeptByPayment()) pairs << SqlQuote::Text(c) + u(",") + SqlQuote::Identifier(c);
  // A row holding nothing but "未缴费" keeps none: every other kept column null.
  QStringList bare{u("缴费状态=") + SqlQuote::Text(QString::fromUtf8(kUnpaidBillState)) + u(" collate binary")};
  for (const QString& c : BillColumnsKeptByPayment())
    if (c != u("缴费状态")) bare << SqlQuote::Identifier(c) + u(" is null");
  // The case yields null for a bare unpaid row and a JSON object otherwise, all evaluated in one
  // statement per row set.
  return u("(case when ") + bare.join(u(" and ")) + u(" then null else json_object(") + pairs.join(u(",")) + u(") end)");
}

Variant FirstValue(TADOConnection* db, const QString& sql) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(sql);
  q.Open();
  // Only the first row's first column is read. The query is closed before returning so no cursor
  // stays open on the connection.
  const Variant v = q.IsEmpty() ? Variant::null() : q.Fields()[0]->Value();
  q.Close();
  return v;
}

Variant BillBeforePayment(TADOConnection* db, int64_t rowId) {
  // Row 0 means "not known" and yields null without a query.
  if (rowId == 0) return Variant::null();
  return FirstValue(db, u("select ") + BillBeforePaymentTerm() + u(" from 收费明细表 where rowid=") + QString::number(rowId));
}

QHash<int64_t, Variant> BillsBeforePayment(TADOConnection* db, const QList<int64_t>& rowIds) {
  QHash<int64_t, Variant> out;
  constexpr qsizetype kPart = 500;
  // Chunks of 500 as in LinkBillsToPayments. Zeros are dropped inside a chunk, and a chunk holding
  // only zeros runs no statement.
  for (qsizetype from = 0; from < rowIds.size(); from += kPart) {
    QStringList ids;
    for (qsizetype i = from; i < std::min(rowIds.size(), from + kPart); ++i)
      if (rowIds[i] != 0) ids << QString::number(rowIds[i]);
    if (ids.isEmpty()) continue;
    TADOQuery q;
    q.SetConnection(db);
    q.SQL.Add(u("select rowid, ") + BillBeforePaymentTerm() + u(" from 收费明细表 where rowid in (") + ids.join(u(",")) + u(")"));
    q.Open();
    // Rows the statement does not find are absent from the hash, so callers take null for them
    // through value(..., null).
    for (q.First(); !q.Eof(); q.Next()) out.insert(q.Fields()[0]->AsLargeInt(), q.Fields()[1]->Value());
  }
  return out;
}

Variant PaymentRowBefore(TADOConnection* db, int64_t rowId) {
  if (rowId == 0) return Variant::null();
  QStringList pairs;
  TADOQuery columns;
  columns.SetConnection(db);
  // The column list is read from the table's schema at call time, so the JSON covers every column
  // 收费汇总表 then has.
  columns.SQL.Add(u("select name from pragma_table_info('收费汇总表')"));
  columns.Open();
  for (columns.First(); !columns.Eof(); columns.Next()) {
    const QString c = columns.Fields()[0]->AsString();
    pairs << SqlQuote::Text(c) + u(",") + SqlQuote::Identifier(c);
  }
  columns.Close();
  return FirstValue(db, u("select json_object(") + pairs.join(u(",")) + u(") from 收费汇总表 where rowid=") +
                            QString::number(rowId));
}

int64_t LastInsertedRowId(TADOConnection* db) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select last_insert_rowid()"));
  q.Open();
  // 0 when the query returns nothing. That is also the "unknown" value the link and offset code
  // treat as no row.
  const int64_t id = q.IsEmpty() ? 0 : q.Fields()[0]->AsLargeInt();
  q.Close();
  return id;
}

int64_t PostedPaymentId(TADOConnection* db, TDataSet* payment) {
  // Prefers the number the dataset knows after posting, falling back to the connection's last
  // insert.
  const int64_t id = payment->RowId();
  return id != 0 ? id : LastInsertedRowId(db);
}

namespace {
// Now as the file keeps a moment (to the second).
TDateTime savedNow() { return ReadStoredDate(StoredDateText(Now())).value_or(Now()); }
// The first moment the house may save a payment at, its latest payment saved at `latest`.
TDateTime saveTimeAfter(TDateTime latest) {
  // savedNow is rounded through the stored text form, so the comparison runs at the file's
  // precision of a second. Example: latest 10:00:05 and now 10:00:05 give 10:00:06, and now
  // 10:00:07 stays 10:00:07.
  const TDateTime at = savedNow();
  return at <= latest ? latest + 1.0 / 86400 : at;
}
}  // namespace

TDateTime PaymentSaveTime(TADOConnection* db, const QString& houseCondition) {
  TADOQuery q;
  q.SetConnection(db);
  // The concatenation reads the maximum as text however it is stored. When no payment's date reads
  // back, now as the file keeps it is used.
  q.SQL.Add(u("select ''||max(操作日期) from 收费汇总表 where ") + houseCondition);
  q.Open();
  const QString latestText = q.Fields()[0]->AsString();
  q.Close();
  const std::optional<TDateTime> latest = ReadStoredDate(latestText);
  return latest ? saveTimeAfter(*latest) : savedNow();
}

TDateTime TPaymentSaveTimes::Next(const QString& estate, const QString& house) {
  // The estate comes from TRowHouses, so different spellings of one house share a key. The 0x1f
  // character separates estate and code.
  const QString key = CodeKey(houses_.EstateOf(estate, house)) + QChar(0x1f) + CodeKey(house);
  auto it = latest_.find(key);
  // The file is read once per house in a run; later payments of that house follow the time kept in
  // memory.
  const TDateTime at = it == latest_.end() ? PaymentSaveTime(db_, EstateHouse(estate, house)) : saveTimeAfter(*it);
  // Kept as the file keeps it, as the next payment would read it back.
  latest_.insert(key, ReadStoredDate(StoredDateText(at)).value_or(at));
  return at;
}

void WritePaymentIntoMarkedBills(TDBGridEh* grid, TADOQuery* bills, const PaymentStamp& stamp) {
  // Only the marked bills the list shows: a mark of a bill deleted or filtered away since is
  // passed over, never paid.
  const QStringList marks = grid->MarkedRows()->ReachableBookmarks();
  grid->RememberPosition();
  QStringList paid;
  QList<ShownBill> shown;
  for (const QString& mark : marks) {
    bills->SetBookmark(mark);
    const ShownBill b = ShownBillOf(bills);
    // Rows already paid, and rows with no positive amount to pay, are left out of both the check
    // and the write.
    if (BillStateIsPaid(b.state) || PayableAmount(b, u("缴费")) <= Money()) continue;
    paid << mark;
    shown << b;
  }
  // The rows hold what the dialog's amount was added up from, or nothing is written.
  CheckBillsAsShown(bills->Connection(), shown);
  // What the rows held, for the payment's reversal, as checked above to be what the list read.
  QList<int64_t> ids;
  for (const ShownBill& b : shown) ids << b.rowId;
  // Read in one batch before the first PostBillPaid. Reading after writing would record the paid
  // state as the row's earlier state.
  const QHash<int64_t, Variant> before = BillsBeforePayment(bills->Connection(), ids);
  QList<BillRef> taken;
  for (const QString& mark : paid) {
    bills->SetBookmark(mark);
    // A row missing from the batch gets a null 缴费前值.
    taken << PostBillPaid(bills, stamp, before.value(bills->RowId(), Variant::null()));
  }
  // Linking runs only when at least one row was paid.
  if (!taken.isEmpty()) LinkBillsToPayment(bills->Connection(), taken, stamp.paymentId);
}

void PostDepositOffset(TADOConnection* db, TADOQuery* ledger, TDataSet* payment, Money amount,
                       const PaymentStamp& stamp) {
  auto f = [payment](const char* name) { return payment->FieldByName(u(name)); };
  auto y = [ledger](const char* name) { return ledger->FieldByName(u(name)); };
  // Under the write lock: another seat may have spent the deposit since the dialog's check.
  CheckDepositCovers(db, f("小区代码")->AsString(), f("房屋代码")->AsString(), amount, stamp.paidAt);
  // The ledger query is opened only when needed. Its rows are appended through the dataset, so the
  // offset row's number comes from ledger->RowId.
  if (!ledger->Active()) ledger->Open();
  ledger->Append();
  y("日期")->SetAsDateTime(stamp.paidAt);
  for (const char* copied : {"小区代码", "小区名称", "楼宇代码", "楼宇名称", "楼宇单元", "业主名称", "房屋代码"})
    CopyRecordValue(u("收费汇总表"), u(copied), f(copied)->Value(), y(copied));
  y("操作类型")->SetAsString(u(kDepositOffset));
  y("押金类别")->SetAsString(u(kDepositOffset));
  // With no payment number the column is left unset, not written as 0.
  if (stamp.paymentId != 0) y("缴费编号")->SetValue(Variant(int64_t(stamp.paymentId)));
  y("金额")->SetAsMoney(amount);
  y("缴费方式")->SetAsString(u("现金"));
  y("单据号码")->SetAsString(stamp.voucher);
  // The remark joins the payment's item and its months, for example the item text followed by the
  // month list.
  y("备注")->SetAsString(f("收费项目")->AsString() + f("收费年月")->AsString());
  y("操作人员")->SetAsString(CurrentOperatorName);
  y("操作日期")->SetAsDateTime(Now());
  ledger->Post();
  // The deposit is lowered by the same amount and tied to the ledger row just posted, so the
  // house's 押金 and the ledger move together.
  ChangeHouseDeposit(db, f("小区代码")->AsString(), f("房屋代码")->AsString(), -amount, ledger->RowId());
}

void InsertDepositOffset(TADOConnection* db, const DepositHouseFields& house, Money amount, const PaymentStamp& stamp,
                         const QString& remark) {
  const QString houseCode = house.value(u("房屋代码")), estate = house.value(u("小区代码"));
  CheckDepositCovers(db, estate, houseCode, amount, stamp.paidAt);
  QStringList columns, values;
  // Appending column and value together keeps the two lists aligned position by position for the
  // insert below.
  auto add = [&](const char* column, const QString& value) {
    columns << u(column);
    values << value;
  };
  add("日期", SqlQuote::Date(stamp.paidAt));
  for (const char* copied : {"小区代码", "小区名称", "楼宇代码", "楼宇名称", "楼宇单元", "业主名称", "房屋代码"})
    add(copied, SqlQuote::Stored(house.value(u(copied))));
  add("操作类型", SqlQuote::Text(u(kDepositOffset)));
  add("押金类别", SqlQuote::Text(u(kDepositOffset)));
  // A zero payment number is written as SQL null.
  add("缴费编号", stamp.paymentId != 0 ? QString::number(stamp.paymentId) : u("null"));
  add("金额", SqlQuote::Money(amount));
  add("缴费方式", SqlQuote::Text(u("现金")));
  add("单据号码", SqlQuote::Text(stamp.voucher));
  add("备注", SqlQuote::Text(remark));
  add("操作人员", OperatorNameLiteral());
  add("操作日期", SqlQuote::Date(Now()));
  db->Execute(u("insert into 押金明细表 (") + columns.join(u(", ")) + u(") values (") + values.join(u(", ")) + u(")"));
  // LastInsertedRowId is read right after the insert, before ChangeHouseDeposit runs any statement
  // of its own.
  ChangeHouseDeposit(db, estate, houseCode, -amount, LastInsertedRowId(db));
}

Money ShowDepositBalance(const QString& estate, const QString& houseCode) {
  const Money balance = DepositBalanceOf(Dm1->ADO_system, estate, houseCode);
  // The balance is shown as currency with two decimals and returned for the caller's comparison.
  ShowNotice(u("该业主到目前为止押金余额是：") + CurrToStrF(balance, ffCurrency, 2));
  return balance;
}

PaymentOutcome PostPaymentFromDialog(const PaymentDialogControls& controls, TDBGridEh* grid, TADOQuery* bills,
                                     Money& depositBalance) {
  TADOQuery* pay = Dm1->q_sfhzb;
  // A browsed, non-empty row is put into edit mode. UpdateRecord then carries the editors' pending
  // text into the fields before any check reads them.
  if (pay->State() == dsBrowse && !pay->IsEmpty()) pay->Edit();
  pay->UpdateRecord();
  // The confirmation comes before any check, so a declined question never shows a validation
  // message.
  if (!AskYesNo(u("确实要进行缴费操作吗? "))) return PaymentOutcome::Refused;
  auto f = [pay](const char* name) { return pay->FieldByName(u(name)); };
  const QString method = TypedPaymentMethod(f("缴费方式")->AsString());
  // The trimmed method is written back only when it differs from what the field holds.
  if (method != f("缴费方式")->AsString()) f("缴费方式")->SetAsString(method);
  if (method.isEmpty()) {
    ShowNotice(u("请选择缴费方式！"));
    controls.method->setFocus();
    return PaymentOutcome::Refused;
  }
  // "未缴费" as a method refuses the payment without a message.
  if (method == u("未缴费")) return PaymentOutcome::Refused;
  if (f("缴费时间")->IsNull()) {
    ShowNotice(u("请输入缴费时间！"));
    controls.time->setFocus();
    return PaymentOutcome::Refused;
  }
  if (f("缴费人")->AsString().trimmed().isEmpty()) {
    ShowNotice(u("请输入缴费人！"));
    controls.payer->setFocus();
    return PaymentOutcome::Refused;
  }
  if (f("收款人")->AsString().trimmed().isEmpty()) {
    ShowNotice(u("请输入收款人！"));
    controls.receiver->setFocus();
    return PaymentOutcome::Refused;
  }
  // Put into edit mode here as well, since the checks above may have run on a browsed row.
  if (pay->State() == dsBrowse) pay->Edit();
  // The payment's amounts as the one reader of stored amounts reads them: one that reads as no
  // amount refuses the payment before anything is written.
  Money due, received, carried;
  try {
    auto amount = [pay](const char* column) { return WrittenAmount(u("收费汇总表"), pay, column, u("缴费")); };
    due = amount("收费金额");
    received = ReceivedAmount(amount("现金"), amount("支票"), amount("其它金额"));
    carried = amount("上次零头");
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return PaymentOutcome::Refused;
  }
  // Written before the tolerance check, so the dialog shows the sum even when the check refuses
  // it.
  f("实收金额")->SetAsMoney(received);
  // Only enforced while 四舍五入 is ticked. Unticked, any amount received is accepted.
  if (controls.rounding->isChecked() && !WithinRoundingTolerance(due, received)) {
    ShowNotice(u("实缴金额应该等于应缴金额的四舍五入，请重新输入！"));
    controls.cash->setFocus();
    return PaymentOutcome::Refused;
  }
  if (method == u(kDepositMethod)) {
    // The offset is dated with the payment's time: a time the balance does not count would
    // spend the deposit without lowering its balance.
    if (const QString why = DepositPaymentDateRefusal(f("缴费时间")->AsDateTime()); !why.isEmpty()) {
      ShowNotice(why);
      controls.time->setFocus();
      return PaymentOutcome::Refused;
    }
    // The balance is also returned through depositBalance, which the dialog keeps for
    // LastDepositBalance.
    depositBalance = ShowDepositBalance(f("小区代码")->AsString(), f("房屋代码")->AsString());
    // Compared outside the transaction. PostDepositOffset compares again under the write lock.
    if (depositBalance < received) {
      ShowNotice(u("该业主的押金不足，请确认！"));
      controls.method->setFocus();
      return PaymentOutcome::Refused;
    }
  }
  // A first figure from the dialog's 上次零头. It is replaced below when the house's change is
  // re-read.
  Money balance = NewCarriedBalance(carried, received, due);
  const bool keep = controls.keepBalance->isChecked();
  const QString house = f("房屋代码")->AsString(), estate = f("小区代码")->AsString();
  const TDateTime paidAt = f("缴费时间")->AsDateTime();
  const QString payer = f("缴费人")->AsString();
  const QString receiver = f("收款人")->AsString();
  const QString voucher = f("单据号码")->AsString();

  // Everything the payment writes lands together or not at all.
  TADOConnection* db = Dm1->ADO_system;
  // The level this call's transaction will have, handed to RollbackFrom so the failure path rolls
  // back to it.
  const int level = db->TransactionLevel() + 1;
  try {
    db->BeginWriteTrans();
    // The house's change as it stands under the write lock: another seat may have posted a
    // payment of this house since the dialog opened.
    const bool carry = !f("上次零头")->IsNull();
    std::optional<Money> held;
    // Read once, and only when the payment needs it. Example: held 2.00, received 100.00, due
    // 101.50 gives a balance of 0.50.
    if (carry || keep) held = HeldChangeOfHouse(db, EstateHouse(estate, house), HouseRowName(pay), u("缴费"));
    if (carry) {
      const Money current = held.value_or(Money());
      f("上次零头")->SetAsMoney(current);
      balance = NewCarriedBalance(current, received, due);
    }
    if (keep) {
      // The house's 零头 is written before the payment row is posted. Both are inside the
      // transaction, so a later failure undoes both.
      db->Execute(u("update 房屋资料 set 零头=") + SqlQuote::Money(balance) + u(" where ") + EstateHouse(estate, house));
      f("零头")->SetAsMoney(balance);
      // What the house kept before, exactly (none stays none), for the reversal to put back.
      f("改写零头")->SetAsBoolean(true);
      // A house with no change gets a null 原零头, not 0, so the reversal restores "none".
      f("原零头")->SetValue(held ? Variant(*held) : Variant::null());
    }
    f("操作人员")->SetAsString(CurrentOperatorName);
    // Taken under the write lock, so it is later than every payment of this house already in the
    // file.
    f("操作日期")->SetAsDateTime(PaymentSaveTime(db, EstateHouse(estate, house)));
    pay->Post();
    // Built after Post, so the stamp carries the payment row's number.
    const PaymentStamp stamp{method, paidAt, payer, receiver, voucher, PostedPaymentId(db, pay)};
    // Bills are written only when both the grid and an open list are given. Otherwise only the
    // payment row and the deposit side are written.
    if (grid && bills && bills->Active()) WritePaymentIntoMarkedBills(grid, bills, stamp);
    // Appended after the payment row is posted, so the offset row carries the payment's number.
    if (method == u(kDepositMethod)) PostDepositOffset(db, controls.ledger, pay, received, stamp);
    db->CommitTrans();
  } catch (const Exception& e) {
    // Pending edits of the payment row and the ledger are cancelled after the rollback, so neither
    // dataset keeps values the file no longer holds.
    RollbackFrom(db, level);
    CancelPendingChange(pay);
    TADOQuery* ledger = controls.ledger;
    CancelPendingChange(ledger);
    if (bills && bills->Active()) {
      // The list may show values that were rolled back: read it again.
      if (bills->State() != dsBrowse) bills->Cancel();
      bills->Close();
      bills->Open();
    }
    // The payment row is closed, and PostPayment rejects the dialog on Failed.
    pay->Close();
    ShowPaymentFailure(e);
    return PaymentOutcome::Failed;
  }
  ShowNotice(u("保存完毕！"));
  return PaymentOutcome::Posted;
}

// ---------------------------------------------------------------------------------------

TPaymentDialog::TPaymentDialog(QWidget* parent, PaymentDialogKind kind) : QDialog(parent) {
  const bool billWindow = kind == PaymentDialogKind::BillWindow;
  // Each kind gets its own object name and caption. The labels and methods below differ the same
  // way.
  setObjectName(billWindow ? QStringLiteral("Form_jiaofeidan_jiaofei") : QStringLiteral("Form_jiaofeiguanli_duoyue_edit"));
  setWindowTitle(billWindow ? u("业主缴费") : u("缴费"));
  q_yajin = NewQuery(this, "q_yajin", Dm1->ADO_system);
  ds_yajin = NewDataSource(this, nullptr, q_yajin);
  // Escape keeps the payment row as edited, leaving the cancel to 返回.
  KeepRecordOnEscape(this, {Dm1->q_sfhzb});

  auto* grid = new QGridLayout();
  int row = 0;
  auto add = [&](auto* editor, const char* name, const char* field, const char* caption, bool readOnly) {
    editor->setObjectName(QString::fromLatin1(name));
    editor->SetDataSource(Dm1->ds_sfhzb);
    editor->SetDataField(u(field));
    if (readOnly) editor->SetReadOnly(true);
    grid->addWidget(new QLabel(u(caption), this), row / 2, (row % 2) * 2, Qt::AlignRight);
    grid->addWidget(editor, row / 2, (row % 2) * 2 + 1);
    ++row;
    return editor;
  };
  auto amount = [&](const char* name, const char* field, const char* caption, bool readOnly) {
    auto* editor = add(new TDBNumberEditEh(this), name, field, caption, readOnly);
    SetupAmountEditor(editor);
    return editor;
  };
  DBText2 = add(new TDBEditEh(this), "DBText2", "收费项目", "收费项目：", true);
  DBText1 = amount("DBText1", "收费金额", "应缴金额：", true);
  // The two read-only display fields take no focus, so Tab skips them.
  for (QWidget* shown : {static_cast<QWidget*>(DBText2), static_cast<QWidget*>(DBText1)})
    shown->setFocusPolicy(Qt::NoFocus);
  DBDateTimeEditEh1 = add(new TDBDateTimeEditEh(this), "DBDateTimeEditEh1", "缴费时间", "缴费时间：", false);
  DBDateTimeEditEh1->SetKind(dtkDateTimeEh);
  DBComboBoxEh1 = add(new TDBComboBoxEh(this), "DBComboBoxEh1", "缴费方式", "缴费方式：", false);
  QStringList methods = PaymentMethods();
  // The multi-month dialog offers every method except "其它".
  if (!billWindow) methods.removeAll(u("其它"));
  DBComboBoxEh1->SetItems(methods);
  DBEdit1 = amount("DBEdit1", "现金", "现金：", false);
  DBEdit6 = amount("DBEdit6", "其它金额", "其它金额：", false);
  DBEdit7 = amount("DBEdit7", "实收金额", "实缴金额：", true);
  DBEdit8 = amount("DBEdit8", "上次零头", "上次余额：", true);
  DBEdit5 = amount("DBEdit5", "零头", "本次余额：", true);
  DBEdit2 = add(new TDBEditEh(this), "DBEdit2", "单据号码", "单据号码：", false);
  DBEdit3 = add(new TDBEditEh(this), "DBEdit3", "缴费人", "缴费人：", false);
  DBEdit4 = add(new TDBEditEh(this), "DBEdit4", "收款人", billWindow ? "开票人：" : "收款人：", false);
  // After an odd number of editors the index is padded, so the first memo starts on a fresh line.
  if (row % 2) ++row;
  // The memos take a whole line each: the paid months above, the remark below.
  auto memo = [&](const char* name, const char* field, const char* caption, bool readOnly) {
    auto* m = AddBoundMemo(this, Dm1->ds_sfhzb, name, field, 3);
    m->setReadOnly(readOnly);
    m->viewport()->installEventFilter(this);
    grid->addWidget(new QLabel(u(caption), this), row / 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m, row / 2, 1, 1, 3);
    // Each memo spans columns 1 to 3 of one line, so the index moves on by a whole line.
    row += 2;
    return m;
  };
  DBMemo2 = memo("DBMemo2", "收费年月", "收费年月：", true);
  DBMemo1 = memo("DBMemo1", "备注", "备注：", false);
  CheckBox1 = new QCheckBox(u("四舍五入："), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setChecked(true);
  CheckBox2 = new QCheckBox(u("保留余额："), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setChecked(true);
  BitBtn1 = new QPushButton(u("确定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(u("返回"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn3 = new QPushButton(u("押金余额"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  KeepEnterForBoxes(this);
  // The voucher number, payer and receiver are typed in upper case.
  for (TDBEditEh* e : {DBEdit2, DBEdit3, DBEdit4}) SetUpperCaseTyping(e);
  SetImeName(DBEdit3, CurrentOperatorIme);
  SetImeName(DBEdit4, CurrentOperatorIme);
  SetImeName(DBMemo1, CurrentOperatorIme);

  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  auto* checks = new QHBoxLayout();
  checks->addWidget(CheckBox1);
  checks->addWidget(CheckBox2);
  checks->addStretch(1);
  checks->addWidget(BitBtn3);
  checks->addWidget(BitBtn1);
  checks->addWidget(BitBtn2);
  column->addLayout(checks);
  auto* hint = new QLabel(u(" 提示：实缴金额=现金+其他金额；本次余额=(实缴金额+上次余额)-应缴费用！"), this);
  hint->setStyleSheet(QStringLiteral("color: blue;"));
  column->addWidget(hint);
  auto* status = new QLabel(u("缴费时请确认操作！"), this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  status->setFrameShape(QFrame::Panel);
  status->setFrameShadow(QFrame::Sunken);
  column->addWidget(status);

  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { PostPayment(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
  connect(BitBtn3, &QPushButton::clicked, this, Guarded([this] { DepositBalance(); }));
  // Enter: 缴费时间 → 缴费方式 → 现金 → 本次余额 → 单据号码 → 缴费人, 收款人 → 备注 → 缴费方式; in
  // the bill window's dialog also 其它金额 → 单据号码 and 本次余额 → 单据号码.
  auto* chain = new TEnterChain(this);
  chain->Link(DBDateTimeEditEh1, DBComboBoxEh1);
  chain->Link(DBComboBoxEh1, DBEdit1);
  chain->Link(DBEdit1, DBEdit5);
  if (billWindow) {
    chain->Link(DBEdit5, DBEdit2);
    chain->Link(DBEdit6, DBEdit2);
  }
  chain->Link(DBEdit2, DBEdit3);
  chain->Link(DBEdit4, DBMemo1);
  chain->Link(DBMemo1, DBComboBoxEh1);
  DBDateTimeEditEh1->setFocus();
}

// Closes the deposit query this dialog opened on the shared connection.
TPaymentDialog::~TPaymentDialog() { q_yajin->Close(); }

bool TPaymentDialog::eventFilter(QObject* watched, QEvent* event) {
  // Double-clicking either memo opens the memo editor on the remark.
  if (event->type() == QEvent::MouseButtonDblClick &&
      (watched == DBMemo1->viewport() || watched == DBMemo2->viewport())) {
    Guard([this] { OpenMemoEditor(this, false, Dm1->ds_sfhzb, u("备注")); });
    // Returning true keeps the double-click from reaching the memo itself.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TPaymentDialog::DepositBalance() {
  // Reads the house of the current payment row and keeps the balance shown.
  depositBalance_ = ShowDepositBalance(Dm1->q_sfhzb->FieldByName(u("小区代码"))->AsString(),
                                       Dm1->q_sfhzb->FieldByName(u("房屋代码"))->AsString());
}

void TPaymentDialog::BitBtn2Click() {
  TADOQuery* row = Dm1->q_sfhzb;
  // The pending change of the payment row is dropped before the dialog closes, so no half-typed
  // values remain.
  CancelPendingChange(row);
  reject();
}

void TPaymentDialog::PostPayment() {
  const PaymentDialogControls controls{DBComboBoxEh1, DBDateTimeEditEh1, DBEdit3, DBEdit4, DBEdit1,
                                       CheckBox1, CheckBox2, q_yajin};
  // Refused leaves the dialog open for correction. Failed closes it, since the payment row was
  // closed on failure.
  switch (PostPaymentFromDialog(controls, CallerGrid(), CallerBills(), depositBalance_)) {
    case PaymentOutcome::Posted: accept(); break;
    case PaymentOutcome::Failed: reject(); break;
    case PaymentOutcome::Refused: break;
  }
}

TForm_jiaofeidan_jiaofei::TForm_jiaofeidan_jiaofei(QWidget* parent)
    : TPaymentDialog(parent, PaymentDialogKind::BillWindow) {}

TDBGridEh* TForm_jiaofeidan_jiaofei::CallerGrid() const {
  // Null when the multi-month bill window does not exist, in which case the payment writes no bill
  // rows.
  return Form_jiaofeidan_duoyue ? Form_jiaofeidan_duoyue->DBGridEh2 : nullptr;
}
TADOQuery* TForm_jiaofeidan_jiaofei::CallerBills() const {
  return Form_jiaofeidan_duoyue ? Form_jiaofeidan_duoyue->t_jiaofeidan : nullptr;
}
