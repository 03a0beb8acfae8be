#include "billing/shownrows.h"
#include "shell/billstatus.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>

#include "billing/billingwindow.h"
#include "billing/billprogress.h"
#include "billing/estatescope.h"
#include "shell/estatehouse.h"
#include "billing/paidrows.h"
#include "grid/DBGridEhBookmarks.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/format.h"
#include "shell/windowparts.h"

namespace {

// The value a field had when the row was read.
Variant readValue(TDataSet* rows, const char* name) {
  TField* f = rows->FieldByName(u(name));
  return rows->State() == dsEdit ? f->OldValue() : f->Value();
}
QString readText(TDataSet* rows, const char* name) {
  const Variant v = readValue(rows, name);
  return v.isNullOrEmpty() ? QString() : v.toString();
}

// An amount as the list and the database hold it, read by the one reader of stored amounts
// (null is nothing owed); nothing for a value another tool left that no amount is read from
// ("100元", a number beyond the money type): such a value is compared as the text it is, so
// that the clerk can mend its row.
std::optional<Money> readAmount(const Variant& v) {
  if (v.isNullOrEmpty()) return Money();
  return StoredAmount(v);
}

// A stored value as the refusals name it: the text another tool wrote, a number as it is.
QString storedText(const Variant& v) { return v.type() == Variant::Currency ? v.toMoney().toString() : v.toString(); }

// Whether two amounts are the same: as amounts, or, where one is no amount, as texts.
bool sameAmount(const Variant& a, const Variant& b) {
  const std::optional<Money> x = readAmount(a), y = readAmount(b);
  if (x && y) return *x == *y;
  return !x && !y && a.toString() == b.toString();
}

// The refusal of a bill the list showed.
QString billRefusal(const ShownBill& b, const QString& what) {
  return ShownRowRefusal(u("收费明细表"), [&b](const QString& column) {
    const QString text = column == u("小区代码")   ? b.estate
                         : column == u("小区名称") ? b.estateName
                         : column == u("房屋代码") ? b.house
                         : column == u("收费名称") ? b.item
                         : column == u("年度")     ? b.year
                         : column == u("月份")     ? b.month
                                                   : QString();
    return text.isEmpty() ? Variant::null() : Variant(text);
  }, what);
}

// As the tables compare texts: the letters a to z without regard to case, every other
// character as it is (é and É, Ж and ж are two codes).
bool sameText(const QString& a, const QString& b) { return SameCode(a, b); }

// Opens `q` on the rows of `table` that `where` finds.
void readStored(TADOQuery& q, TADOConnection* db, const QString& table, const QString& where) {
  q.SetConnection(db);
  q.SQL.Add(u("select * from ") + table + u(" where ") + where);
  q.Open();
}

// Whether the stored row holds what the list read in `columns` (texts compared as the
// database compares them, ignoring case; null and empty alike).
bool sameColumns(TDataSet* shown, TADOQuery& stored, std::span<const char* const> columns) {
  for (const char* column : columns) {
    TField* s = stored.FindField(u(column));
    if (!s || !shown->FindField(u(column))) continue;
    const Variant was = readValue(shown, column);
    const Variant now = s->Value();
    if (was.isNullOrEmpty() || now.isNullOrEmpty()) {
      const QString a = was.isNullOrEmpty() ? QString() : was.toString();
      const QString b = now.isNullOrEmpty() ? QString() : now.toString();
      if (a != b) return false;
      continue;
    }
    if (s->DataType() == ftCurrency || s->DataType() == ftBCD) {
      if (!sameAmount(was, now)) return false;
    } else if (!sameText(was.toString(), now.toString())) {
      return false;
    }
  }
  return true;
}

}  // namespace

ShownBill ShownBillOf(TDataSet* bills) {
  ShownBill b;
  b.rowId = bills->RowId();
  b.estate = readText(bills, "小区代码");
  if (bills->FindField(u("小区名称"))) b.estateName = readText(bills, "小区名称");
  b.house = readText(bills, "房屋代码");
  b.item = readText(bills, "收费名称");
  b.year = readText(bills, "年度");
  b.month = readText(bills, "月份");
  b.state = readText(bills, "缴费状态");
  const Variant amount = readValue(bills, "收费金额");
  const std::optional<Money> read = readAmount(amount);
  b.amountRead = read.has_value();
  b.amount = read.value_or(Money());
  if (!b.amountRead) b.storedAmount = storedText(amount);
  b.save = SavedStamps(bills);
  return b;
}

namespace {
// A stamp the list did not read (a list without the column): compared with nothing.
const QChar kStampNotRead(0x1e);
}  // namespace

QString SavedStamps(TDataSet* bills) {
  QStringList stamps;
  for (const char* column : {"保存编号", "缴费时间", "缴费人", "收款人", "单据号码"})
    stamps << (bills->FindField(u(column)) ? readText(bills, column) : QString(kStampNotRead));
  return stamps.join(QChar(0x1f));
}

bool SameSave(const QString& shown, const QString& stored) {
  const QStringList was = shown.split(QChar(0x1f)), now = stored.split(QChar(0x1f));
  if (was.size() != now.size()) return false;
  for (qsizetype i = 0; i < was.size(); ++i)
    if (was[i] != QString(kStampNotRead) && now[i] != QString(kStampNotRead) && was[i] != now[i]) return false;
  return true;
}

QString UnreadAmountRefusal(const QString& row, const QString& column, const QString& text, const QString& deed) {
  return (row.isEmpty() ? u("该记录") : row) + u("的") + column + u("“") + text + u("”不能读作金额，请先改正后再") + deed + u("！");
}

Money PayableAmount(const ShownBill& bill, const QString& deed) {
  // A payment and a print copy the bill's estate, house and item into other rows (the
  // payment's, the print's): a code or name no such row may hold is refused, naming the bill row,
  // before anything is written.
  if (deed != u("计算"))
    for (const auto& [column, value] : {std::pair{"小区代码", &bill.estate}, {"房屋代码", &bill.house}, {"收费名称", &bill.item}})
      RefuseNoughtByte(u("收费明细表"), bill.rowId, u(column), *value, deed);
  if (bill.amountRead) return bill.amount;
  throw EPaymentRefused(UnreadAmountRefusal(billRefusal(bill, QString()), u("收费金额"), bill.storedAmount, deed));
}

namespace {
QString notDone(const QString& deed) { return u("本次") + deed + u("没有完成，没有写入任何数据。"); }
}  // namespace

void RefuseNoughtByte(const QString& table, qint64 row, const QString& column, const QString& value, const QString& deed) {
  if (HoldsNoughtByte(value)) throw EPaymentRefused(NoughtByteRefusal(table, row, column, value, notDone(deed)));
}

void RefuseNoughtBytes(const QString& table, TDataSet* rows, std::span<const char* const> columns, const QString& deed) {
  if (const QString refused = NoughtByteRefusalOfRow(table, rows, columns, notDone(deed)); !refused.isEmpty())
    throw EPaymentRefused(refused);
}

Money WrittenAmount(const Variant& value, const QString& row, const QString& column, const QString& deed) {
  if (value.isNullOrEmpty()) return Money();
  if (const std::optional<Money> amount = StoredAmount(value)) return *amount;
  throw EPaymentRefused(UnreadAmountRefusal(row, column, storedText(value), deed));
}

QString HouseRowName(TDataSet* rows) {
  return ChangedRowName(u("房屋资料"), [rows](const QString& name) {
    if (name != u("小区代码") && name != u("小区名称") && name != u("房屋代码")) return Variant::null();
    TField* f = rows->FindField(name);
    if (!f) return Variant::null();
    return rows->State() == dsEdit ? f->OldValue() : f->Value();
  });
}

Money WrittenAmount(const QString& table, TDataSet* rows, const char* column, const QString& deed) {
  return WrittenAmount(rows->FieldByName(u(column))->Value(), ChangedRowName(table, [rows](const QString& name) {
                         TField* f = rows->FindField(name);
                         if (!f) return Variant::null();
                         return rows->State() == dsEdit ? f->OldValue() : f->Value();
                       }), u(column), deed);
}

Money PayableAmount(TDataSet* bills, const QString& deed) { return PayableAmount(ShownBillOf(bills), deed); }

void RefuseUnreadAmounts(const QList<ShownBill>& bills, const QString& deed) {
  for (const ShownBill& b : bills) PayableAmount(b, deed);
}

namespace {

// The key a bill row was read with: the estate it was written with (a house may hold a row of an
// item and month both with its estate and without one), its house, item and month.
QString billKey(const ShownBill& b) {
  return StoredEstateHouse(b.estate, b.house) + u("and(收费名称=") + SqlQuote::Stored(b.item) + u(")and(年度=") +
         SqlQuote::Stored(b.year) + u(")and(月份=") + SqlQuote::Stored(b.month) + u(")");
}

// Compares a bill as the list read it with its stored row, the current row of `stored`.
void checkBillAsStored(const ShownBill& b, TDataSet* stored) {
  const QString state = stored->FieldByName(u("缴费状态"))->AsString();
  if (!sameText(state, b.state)) {
    if (!BillStateIsPaid(b.state))
      throw EPaymentRefused(billRefusal(b, u("的费用已经由其他收款员缴纳，请刷新后重新选择！")));
    // Paid as read, its payment taken back since: as any row another seat's payment work
    // changed meanwhile.
    if (!BillStateIsPaid(state)) throw EPaymentRefused(billRefusal(b, kSavedMeanwhile));
    throw EPaymentRefused(billRefusal(b, u("的缴费状态已经改为“") + state + u("”，请刷新后重新选择！")));
  }
  const Variant storedAmount = stored->FieldByName(u("收费金额"))->Value();
  const Variant shown = b.amountRead ? Variant(b.amount) : Variant(b.storedAmount);
  if (!sameAmount(storedAmount, shown)) {
    const std::optional<Money> now = readAmount(storedAmount);
    throw EPaymentRefused(billRefusal(b, u("的收费金额已经由 ") + (b.amountRead ? b.amount.toString() : b.storedAmount) +
                                             u(" 改为 ") + (now ? now->toString() : storedAmount.toString()) +
                                             u("，请刷新后重新选择！")));
  }
  // Still unpaid (or paid) as read, but saved, saved again or its save taken back since: the
  // rows of another seat's save are that save's to pay.
  if (!SameSave(b.save, SavedStamps(stored))) throw EPaymentRefused(billRefusal(b, kSavedMeanwhile));
}

// Rows read again by one statement: a command over tens of thousands of rows holds the write
// lock for a statement a part, not a statement a row.
constexpr qsizetype kBillsReadAtOnce = 500;

}  // namespace

void CheckBillsAsShown(TADOConnection* db, const QList<ShownBill>& bills) {
  for (qsizetype from = 0; from < bills.size(); from += kBillsReadAtOnce) {
    const qsizetype to = std::min(bills.size(), from + kBillsReadAtOnce);
    // The part's rows by their row numbers, each with whether it still holds the key it was read
    // with; a row read without a number is found by its key alone.
    QStringList ids, keys;
    for (qsizetype i = from; i < to; ++i) {
      if (bills[i].rowId == 0) continue;
      ids << QString::number(bills[i].rowId);
      keys << u("when ") + ids.last() + u(" then (") + billKey(bills[i]) + u(")");
    }
    TADOQuery part;
    QHash<int64_t, int> found;  // row number -> its place in `part`
    if (!ids.isEmpty()) {
      part.SetConnection(db);
      part.SQL.Add(u("select rowid as 行号_, (case rowid ") + keys.join(u(" ")) + u(" else 0 end) as 键_, * from 收费明细表 ") +
                   u("where rowid in (") + ids.join(u(",")) + u(")"));
      part.Open();
      for (part.First(); !part.Eof(); part.Next())
        if (part.Fields()[1]->AsInteger() != 0) found.insert(part.Fields()[0]->AsLargeInt(), part.RecNo());
    }
    for (qsizetype i = from; i < to; ++i) {
      const ShownBill& b = bills[i];
      const QString deleted = u("的费用已被删除，请刷新后重新选择！");
      if (b.rowId != 0) {
        const auto at = found.constFind(b.rowId);
        if (at == found.constEnd()) throw EPaymentRefused(billRefusal(b, deleted));
        part.SetRecNo(*at);
        checkBillAsStored(b, &part);
        continue;
      }
      TADOQuery q;
      readStored(q, db, u("收费明细表"), billKey(b));
      if (q.IsEmpty()) throw EPaymentRefused(billRefusal(b, deleted));
      checkBillAsStored(b, &q);
    }
  }
}

QStringList BillShownColumns() {
  QStringList out;
  for (const char* c : {"小区代码", "房屋代码", "收费名称", "年度", "月份", "缴费状态", "收费金额"}) out << u(c);
  return out;
}

QStringList HouseShownColumns() { return {u("小区代码"), u("房屋代码")}; }
QStringList StandardShownColumns() { return {u("小区代码"), u("房屋代码"), u("收费名称")}; }

QList<QByteArray> ShownRowBookmarks(TDataSet* rows) {
  QList<QByteArray> out;
  if (!rows->Active()) return out;
  const int count = rows->RecordCount();  // reads the rest first
  out.reserve(count);
  for (int pos = 0; pos < count; ++pos) {
    const TDataSet::RecordReadAt at(rows, pos);
    out << rows->GetBookmark();
  }
  return out;
}

namespace {

// The bookmarks among `bookmarks` the list still shows, from its last row back (so a deletion
// never moves a row still to be visited): each placed once by its shown position, none of them
// visited.
QList<QByteArray> lastRowFirst(TDataSet* rows, const QList<QByteArray>& bookmarks) {
  QList<std::pair<int, QByteArray>> placed;
  placed.reserve(bookmarks.size());
  for (const QByteArray& bookmark : bookmarks)
    if (rows->BookmarkValid(bookmark)) placed.append({rows->ShownPositionNear(bookmark, true), bookmark});
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QList<QByteArray> out;
  out.reserve(placed.size());
  for (const auto& [pos, bookmark] : placed) out << bookmark;
  return out;
}

}  // namespace

QuietWalk::QuietWalk(TDataSet* rows) : rows_(rows), afterScroll_(rows->AfterScroll) {
  rows_->AfterScroll = nullptr;
  rows_->DisableControls();
}

QuietWalk::~QuietWalk() {
  rows_->AfterScroll = afterScroll_;
  rows_->EnableControls();
}

void QuietWalk::reached(TDataSet* rows) {
  if (rows->AfterScroll && rows->Active()) rows->AfterScroll(rows);
}

namespace {

// The rows a delete takes and the checks run before them.
struct RowsToDelete {
  QList<QByteArray> rows;
  QList<std::function<void()>> checks;
};

// DeleteListedRows with the rows and checks gathered by `gather` once its window stands, told to
// the window as `gathering` steps of its own (steps 0 to gathering - 1, through TellOrStop); the
// window is first told `expected` steps in all.
QString deleteGathered(TADOQuery* rows, int gathering, int expected,
                       const std::function<RowsToDelete(const BillProgress&)>& gather, TBMListEh* marks,
                       const QStringList& markedBy) {
  TADOConnection* db = rows->Connection();
  QString kept;  // what the database said of the first row it kept
  RowsToDelete taken;
  QList<QByteArray> bookmarks;
  auto deleteAll = [&](const BillProgress& progress) {
    // The steps of the progress window: the gathering, each check, then each deletion.
    const int total = int(gathering + taken.checks.size() + bookmarks.size());
    int done = gathering;
    for (const std::function<void()>& check : taken.checks) {
      TellOrStop(progress, done++, total);
      check();
    }
    for (const QByteArray& bookmark : bookmarks) {
      TellOrStop(progress, done++, total);
      if (!rows->BookmarkValid(bookmark)) continue;
      rows->GotoBookmark(bookmark);
      db->BeginTrans();
      try {
        rows->Delete();
        db->CommitTrans();
      } catch (const ERowChanged&) {
        // Changed since the list read it in a column the checks do not compare: the transaction
        // cannot commit.
        db->RollbackTrans();
        if (rows->State() != dsBrowse) rows->Cancel();
        throw;
      } catch (const Exception& e) {
        // A row the database will not let go (a failing statement) stays and the walk goes on.
        db->RollbackTrans();
        if (rows->State() != dsBrowse) rows->Cancel();
        if (kept.isEmpty()) kept = e.message();
      }
    }
    TellOrStop(progress, total, total);
  };
  QString told;
  const auto run = [&] {
    try {
      const bool ended = WithCancellableBillProgress(BillWork::Deleting, [&](const BillProgress& progress) {
        // The window shows before the rows are gathered and placed; the list's controls and what
        // its window does on each row it reaches wait until the walk is over.
        TellOrStop(progress, 0, expected);
        const QuietWalk quiet(rows);
        taken = gather(progress);
        if (taken.rows.isEmpty() && taken.checks.isEmpty()) return;
        bookmarks = lastRowFirst(rows, taken.rows);
        WithWriteTransaction(db, [&] { deleteAll(progress); }, [rows] { RereadAtSameRow(rows); });
      });
      told = ended ? kept : u(BillWorkGivenUp::Deleting);
    } catch (const EPaymentRefused& e) {
      told = e.message();
    } catch (const ERowChanged& e) {
      told = e.message();
    }
    QuietWalk::reached(rows);
  };
  if (marks) marks->KeepAcrossWork(run, markedBy);
  else run();
  return told;
}

}  // namespace

QString DeleteListedRows(TADOQuery* rows, const QList<QByteArray>& listed, const QList<std::function<void()>>& checks,
                         TBMListEh* marks, const QStringList& markedBy) {
  return deleteGathered(
      rows, 0, int(checks.size() + listed.size()), [&](const BillProgress&) { return RowsToDelete{listed, checks}; },
      marks, markedBy);
}

QString DeleteShownUnpaidBills(TADOQuery* bills, const QList<QByteArray>& rows, TBMListEh* marks) {
  TADOConnection* db = bills->Connection();
  // Each row read where it stands (an edit in progress saved first), the list not moved: a step
  // of the window each, read once it stands. Until then it may take each row for one check and
  // one deletion.
  if (bills->Active()) bills->CheckBrowseMode();
  const int gathering = int(rows.size());
  const auto unpaidOnes = [&](const BillProgress& progress) {
    RowsToDelete unpaid;
    int done = 0;
    for (const QByteArray& bookmark : rows) {
      TellOrStop(progress, done++, 3 * gathering);
      if (!bills->BookmarkValid(bookmark)) continue;
      const TDataSet::RecordReadAt at(bills, bills->ShownPositionNear(bookmark, true));
      if (BillRowPaid(bills)) continue;
      unpaid.rows << bookmark;
      unpaid.checks << [db, bill = ShownBillOf(bills)] { CheckBillsAsShown(db, {bill}); };
    }
    return unpaid;
  };
  return deleteGathered(bills, gathering, 3 * gathering, unpaidOnes, marks, BillShownColumns());
}

namespace {

bool storedAsShown(TADOConnection* db, const QString& table, TDataSet* rows, std::span<const char* const> columns) {
  const int64_t id = rows->RowId();
  if (id == 0) return true;
  TADOQuery q;
  readStored(q, db, table, u("rowid=") + QString::number(id));
  return !q.IsEmpty() && sameColumns(rows, q, columns);
}

// 保存编号: a "未缴费" save made again meanwhile with the same stamps is another save. 单据号码
// and 操作日期 (when it was saved): a payment another seat took back and made again meanwhile,
// for the same house, item, months, time, cashier and amounts, may take the row number the one
// shown freed; it is another payment, never to be taken back in its stead.
constexpr std::array<const char*, 17> kPaymentShownColumns{
    "小区代码", "房屋代码", "收费项目", "收费年月", "年度",     "月份",     "缴费方式", "缴费时间", "缴费人",
    "收款人",   "收费金额", "实收金额", "零头",     "上次零头", "保存编号", "单据号码", "操作日期"};

}  // namespace

bool StoredAsShown(TADOConnection* db, const QString& table, TDataSet* rows, std::initializer_list<const char*> columns) {
  return storedAsShown(db, table, rows, std::span<const char* const>(columns.begin(), columns.size()));
}

QStringList PaymentShownColumns() {
  QStringList out;
  for (const char* c : kPaymentShownColumns) out << u(c);
  return out;
}

namespace {
constexpr std::array<const char*, 2> kPrintFlagColumns{"打印", "收据号码"};
}  // namespace

QStringList PrintedPaymentShownColumns() {
  QStringList out = PaymentShownColumns();
  for (const char* c : kPrintFlagColumns) out << u(c);
  return out;
}

void CheckPaymentAsShown(TADOConnection* db, TDataSet* payments, bool printFlags) {
  const QString table = u("收费汇总表");
  if (!storedAsShown(db, table, payments, kPaymentShownColumns))
    throw EPaymentRefused(ShownRowRefusal(table, payments, u("的缴费记录已经被撤销或修改，请刷新后重新操作！")));
  if (printFlags && !storedAsShown(db, table, payments, kPrintFlagColumns))
    throw EPaymentRefused(ShownRowRefusal(table, payments, u("的收据已经由其他收款员打印，请刷新后重新选择！")));
}

void CheckDepositRowAsShown(TADOConnection* db, TDataSet* ledger) {
  const QString table = u("押金明细表");
  if (!StoredAsShown(db, table, ledger, {"小区代码", "房屋代码", "日期", "操作类型", "金额", "缴费编号"}))
    throw EPaymentRefused(ShownRowRefusal(table, ledger, u("的押金记录已经被其他操作员修改或删除，请刷新后重新操作！")));
}
