#include "billing/jiaofeiguanli.h"
#include "shell/storedcode.h"
#include "shell/billstatus.h"
#include "billing/jiaofei.h"

#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include "billing/billprogress.h"
#include "billing/estatescope.h"
#include "billing/shoukuan.h"
#include "billing/shownrows.h"
#include "billing/shoukuan_taoda.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "billing/yajin.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "shell/bz.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "platform/enterkey.h"
#include "shell/depositrange.h"

TForm_shoufeimingxibiao* Form_shoufeimingxibiao = nullptr;

namespace {
// Fills a combo box with the first column of a statement, read through Dm1.q_search.
void fillList(QComboBox* box, const QStringList& sql) {
  box->clear();
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  for (const QString& line : sql) s->SQL.Add(line);
  s->Open();
  // Each name once: several estates may keep a building or a unit of the same name.
  for (s->First(); !s->Eof(); s->Next()) AddNameOnce(box, s->Fields()[0]->AsString());
  s->Close();
}

}  // namespace

QStringList PaidMonthEntries(const QString& list) {
  QStringList entries;
  QString rest = list;
  while (!rest.isEmpty()) {
    const int at = rest.indexOf(QLatin1Char(';'));
    if (at < 0) {
      entries << rest;
      break;
    }
    entries << rest.left(at + 1);
    rest = rest.mid(at + 1);
  }
  return entries;
}

bool PaidMonthOf(const QString& entry, PaidMonth* month) {
  // 2005年3月; — four digits of year, then 年, the month digits, 月.
  if (entry.size() < 7 || entry.at(4) != u("年").at(0)) return false;
  const int end = entry.indexOf(u("月"), 5);
  if (end <= 5) return false;
  // Read as a bill's stored year and month are: a payment of an earlier release names a month
  // as its bill then held it ("03"), which the start has since written as the program does.
  const std::optional<QString> year = StoredPeriodText(StoredForm::Year, entry.left(4));
  const std::optional<QString> m = StoredPeriodText(StoredForm::Month, entry.mid(5, end - 5));
  if (!year || !m) return false;
  if (month) *month = {*year, *m};
  return true;
}

QList<PaidMonth> PaidMonthsOf(const QString& list) {
  QList<PaidMonth> months;
  for (const QString& entry : PaidMonthEntries(list)) {
    PaidMonth m;
    if (PaidMonthOf(entry, &m)) months << m;
  }
  return months;
}

namespace {

// A row's earlier states: its 缴费前值 holds what the row held before the last payment or save
// that took it, whose own 缴费前值 holds the state before that, and so on. `layer` is one such
// state (JSON text); the value of `column` in it.
QString KeptIn(const QString& layer, const QString& column) {
  return u("json_extract(") + layer + u(",") + SqlQuote::Text(u("$.\"") + column + u("\"")) + u(")");
}

// The value of `column` a payment kept in the row's 缴费前值 (JSON by column name, as it was
// stored: text, whole number, real number or null).
QString KeptBeforePayment(const QString& column) { return KeptIn(u("缴费前值"), column); }

// The row's 缴费前值 with the state `depth` steps down (1: the 缴费前值 itself) left out: the
// state above it then keeps what that state kept. As text, so that an outer state keeps it as
// text, as the payment wrote it.
QString WithoutKeptState(const QString& layer, int depth) {
  const QString below = KeptIn(layer, u("缴费前值"));
  if (depth <= 1) return below;
  return u("(json_set(") + layer + u(",'$.\"缴费前值\"',") + WithoutKeptState(below, depth - 1) + u(")||'')");
}

// Takes the states a "未缴费" save left out of the rows of `rows` (a condition over 收费明细表)
// that later payments or saves took since, however many: `isSave` tells, over the columns of a
// kept state (given the term of one), whether the save left it. Each row loses the nearest such
// state; the one above it then keeps what the save found, for the later ones' reversals to give
// back.
void TakeSaveOutOfKeptStates(TADOConnection* db, const QString& rows,
                             const std::function<QString(const std::function<QString(const QString&)>&)>& isSave) {
  const QString chain = u("with recursive chain(id, depth, layer) as (select rowid, 1, 缴费前值 from 收费明细表 where ") + rows +
                        u("and(缴费前值 is not null) union all select id, depth + 1, ") + KeptIn(u("layer"), u("缴费前值")) +
                        u(" from chain where ") + KeptIn(u("layer"), u("缴费前值")) + u(" is not null) ");
  const QString found = chain + u("select id, min(depth) from chain where ") +
                        isSave([](const QString& c) { return KeptIn(u("layer"), c); }) + u(" group by id");
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(found);
  q.Open();
  QList<std::pair<int64_t, int>> taken;
  for (q.First(); !q.Eof(); q.Next()) taken << std::pair{q.Fields()[0]->AsLargeInt(), int(q.Fields()[1]->AsInteger())};
  q.Close();
  for (const auto& [row, depth] : taken)
    db->Execute(u("update 收费明细表 set 缴费前值=") + WithoutKeptState(u("缴费前值"), depth) + u(" where rowid=") +
                QString::number(row));
}

// The first column of every row of `sql`.
QStringList FieldsOf(TADOConnection* db, const QString& sql) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(sql);
  q.Open();
  QStringList out;
  for (q.First(); !q.Eof(); q.Next()) out << q.Fields()[0]->AsString();
  q.Close();
  return out;
}

// What a payment that wrote the house's 零头 left there (零头, moved since by the reversals of
// earlier payments of the house, 零头移动) and what it found there: kept with the payment
// (改写零头; none stays none), or for a payment that did not keep it, its 上次零头 (empty as 0).
// Read by the one reader of stored amounts: one that reads as no amount refuses the reversal.
struct PaymentChange {
  bool kept = false;
  Money left, moved;
  std::optional<Money> found;
};
PaymentChange PaymentChangeOf(TDataSet* row) {
  auto f = [row](const char* name) { return row->FieldByName(u(name)); };
  auto amount = [row](const char* column) { return WrittenAmount(u("收费汇总表"), row, column, u("撤销")); };
  PaymentChange c;
  c.kept = f("改写零头")->AsBoolean();
  if (!f("零头移动")->IsNull()) c.moved = amount("零头移动");
  c.left = amount("零头") + c.moved;
  if (!c.kept) c.found = amount("上次零头");
  else if (!f("原零头")->IsNull()) c.found = amount("原零头");
  return c;
}

// Takes back the change of payment `paymentId` of the house `houseCondition`, which wrote the
// house's 零头: `left` is what it left there, `found` what it found, and `current` what the
// house holds now. Returns what the house is to hold: what the payment found (none stays none)
// when no payment wrote the house since and it still holds what the payment left; else what it
// holds less the payment's change. The payments posted after it that wrote the house's 零头 are
// rebased on the house without it: each later payment's 零头移动 takes the move of the house,
// and what it found (原零头, or for one that did not keep it, 上次零头) moves with it, so that
// its own reversal finds the house as it left it and gives back what the house would have held;
// the first of them that found exactly what this payment left gets what this payment found
// (none stays none). A later payment that left the house's 零头 as it found it without keeping
// it (a payment that used no change) never wrote the house: it stays as it is.
// Which payments came later is read from when each was saved (操作日期, as stored). Payments of
// the house saved in the same second as this one (or, as an older release's rows, without that
// time) are ordered by what chains them, not by their rows' numbers, which rows another tool
// brought in may hold out of the order they were paid in: the orders of this payment and those
// in which each found what the one before it left (a payment of exactly what was due left what
// it found: it comes before one that found the same and left another change), or, when no order
// chains them, any order. Where the orders that may be the one give the house or these payments
// different changes, the reversal is refused (EPaymentRefused): the change given back would be
// guessed.
std::optional<Money> TakeBackChange(TADOConnection* db, const QString& houseCondition, int64_t paymentId,
                                    const QString& house, Money left, const std::optional<Money>& found,
                                    const std::optional<Money>& current) {
  const Money change = left - found.value_or(Money());
  // What the house is to hold, with or without later payments that wrote it.
  auto restoredWith = [&](bool laterWrote) -> std::optional<Money> {
    if (current == left && !laterWrote) return found;
    if (change == Money()) return current;
    return current.value_or(Money()) - change;
  };
  if (paymentId == 0) return restoredWith(false);
  const QString id = QString::number(paymentId);
  const QString savedAt = u("(select ifnull(操作日期,'') from 收费汇总表 where rowid=") + id + u(")");
  const QString wrote = u("and(ifnull(年度,'')='')and(零头 is not null)");
  // The payments of the same second that wrote the house, and those saved later, each with its
  // change.
  struct Later {
    int64_t row;
    PaymentChange change;
    QString months;
  };
  auto read = [&](const QString& sql) {
    QList<Later> rows;
    TADOQuery q;
    q.SetConnection(db);
    q.SQL.Add(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const PaymentChange c = PaymentChangeOf(&q);
      if (!c.kept && c.found == c.left) continue;
      rows << Later{q.RowId(), c, q.FieldByName(u("收费年月"))->AsString()};
    }
    q.Close();
    return rows;
  };
  const QList<Later> tied = read(u("select * from 收费汇总表 where ") + houseCondition + u("and(ifnull(操作日期,'')=") +
                                 savedAt + u(")and(rowid<>") + id + u(")") + wrote + u(" order by rowid"));
  const QList<Later> rest = read(u("select * from 收费汇总表 where ") + houseCondition + u("and(ifnull(操作日期,'')>") +
                                 savedAt + u(")") + wrote + u(" order by ifnull(操作日期,''), rowid"));
  auto refusal = [&](const QString& months) {
    return EPaymentRefused(u("房屋 ") + house + u(" 还有一笔与这笔缴费同时保存的缴费（") + months +
                           u("），无法确定这两笔缴费的先后，撤销后房屋的零头会不准确，不能撤销！"));
  };
  // What the reversal does, taking one order of this payment (index tied.size()) and those of
  // its second for the one they were paid in: what the house is to hold, what each payment of
  // the second and each later one then found and how far its change moved (in that order), and
  // the payments it writes, in their order.
  const qsizetype self = tied.size();
  using Changed = std::pair<std::optional<Money>, Money>;
  struct Outcome {
    std::optional<Money> restored;
    QList<Changed> payments;
    QList<qsizetype> written;
  };
  auto outcomeOf = [&](const std::vector<qsizetype>& order) {
    Outcome o;
    for (const Later& l : tied) o.payments << Changed{l.change.found, l.change.moved};
    for (const Later& l : rest) o.payments << Changed{l.change.found, l.change.moved};
    for (auto i = std::find(order.begin(), order.end(), self) + 1; i != order.end(); ++i) o.written << *i;
    for (qsizetype i = 0; i < rest.size(); ++i) o.written << tied.size() + i;
    o.restored = restoredWith(!o.written.isEmpty());
    const Money moved = o.restored.value_or(Money()) - current.value_or(Money());
    bool first = true;
    for (const qsizetype i : o.written) {
      const PaymentChange& c = i < tied.size() ? tied[i].change : rest[i - tied.size()].change;
      std::optional<Money> rebased = c.found.value_or(Money()) + moved;
      if (first && c.found == left) rebased = found;
      o.payments[i] = {rebased, c.moved + moved};
      first = false;
    }
    return o;
  };
  // The orders that may be the one: those that chain, found by following what each payment
  // left (however many payments of the second, as long as few orders chain them); when none
  // chains them, any order, tried for a few payments only (beyond them nothing is told).
  auto foundOf = [&](qsizetype i) { return i == self ? found : tied[i].change.found; };
  auto leftOf = [&](qsizetype i) { return i == self ? left : tied[i].change.left; };
  std::optional<Outcome> taken;
  auto consider = [&](const std::vector<qsizetype>& order) {
    Outcome o = outcomeOf(order);
    if (!taken) {
      taken = std::move(o);
      return;
    }
    if (o.restored == taken->restored && o.payments == taken->payments) return;
    for (qsizetype i = 0; i < tied.size(); ++i)
      if (o.payments[i] != taken->payments[i]) throw refusal(tied[i].months);
    throw refusal(tied.first().months);
  };
  constexpr int kMostSteps = 100000;
  int steps = 0;
  std::vector<qsizetype> path;
  std::vector<bool> used(size_t(tied.size() + 1), false);
  std::function<void()> extend = [&] {
    if (++steps > kMostSteps) throw refusal(tied.first().months);
    if (path.size() == used.size()) return consider(path);
    for (qsizetype i = 0; i <= tied.size(); ++i) {
      if (used[size_t(i)] || (!path.empty() && foundOf(i) != std::optional<Money>(leftOf(path.back())))) continue;
      used[size_t(i)] = true;
      path.push_back(i);
      extend();
      path.pop_back();
      used[size_t(i)] = false;
    }
  };
  extend();
  if (!taken) {
    constexpr qsizetype kMostUnchained = 7;
    if (tied.size() > kMostUnchained) throw refusal(tied.first().months);
    std::vector<qsizetype> order(size_t(tied.size() + 1));
    std::iota(order.begin(), order.end(), qsizetype(0));
    do consider(order);
    while (std::next_permutation(order.begin(), order.end()));
  }
  for (const qsizetype i : taken->written) {
    const auto& [rebased, shift] = taken->payments[i];
    const int64_t row = i < tied.size() ? tied[i].row : rest[i - tied.size()].row;
    db->Execute(u("update 收费汇总表 set 改写零头=1, 原零头=") + (rebased ? SqlQuote::Money(*rebased) : u("null")) +
                u(", 零头移动=") + (shift == Money() ? u("null") : SqlQuote::Money(shift)) + u(" where rowid=") +
                QString::number(row));
  }
  return taken->restored;
}

}  // namespace

ReversalOutcome ReverseJournalPayment(TADOConnection* db, TADOQuery* journal, const QList<ShownBill>& shown) {
  bool restoredRow = false;
  auto f = [journal](const char* name) { return journal->FieldByName(u(name)); };
  const QString house = f("房屋代码")->AsString(), estate = f("小区代码")->AsString();
  const QString item = f("收费项目")->AsString();
  const QString monthList = f("收费年月")->AsString();
  // Only the single-month payment window writes 年度 and 月份: its 零头 is the waived
  // remainder, and it never touched the house's balance.
  const bool singleMonth = !f("年度")->AsString().isEmpty();
  const bool balanceSet = !singleMonth && !f("零头")->IsNull();
  // The method as the payment windows and the bills it paid read it (blanks around it aside):
  // the deposit window sends the clerk here for the offset of a bill its 缴费状态 says the
  // deposit paid, so that payment gives the deposit back.
  const QString method = TypedPaymentMethod(f("缴费方式")->AsString());
  const bool fromDeposit = method == u(kDepositMethod);
  // The amounts the reversal gives back, as the one reader of stored amounts reads them: one
  // that reads as no amount refuses the reversal before anything is written.
  auto amount = [journal](const char* column) { return WrittenAmount(u("收费汇总表"), journal, column, u("撤销")); };
  const Money received = fromDeposit ? amount("实收金额") : Money();
  const QString ledgerRemark = item + monthList;
  const int64_t paymentId = journal->RowId();

  const QString houseCondition = EstateHouse(estate, house);
  // The rows go back to what they were before the payment took them: what the payment kept
  // of a row that held more (缴费前值, BillBeforePaymentTerm), else unpaid and unstamped.
  QStringList restores;
  for (const QString& c : BillColumnsKeptByPayment()) {
    const QString kept = KeptBeforePayment(c);
    restores << SqlQuote::Identifier(c) + u("=") +
                (c == u("缴费状态") ? u("(case when 缴费前值 is null then ") + SqlQuote::Text(u(kUnpaid)) + u(" else ") + kept + u(" end)")
                                    : kept);
  }
  const QString release = u("update 收费明细表 set ") + restores.join(u(",")) + u(" where ");
  // The bill rows this payment took carry its row in 缴费编号.
  const QString linked = release + u("(缴费编号=") + QString::number(paymentId) + u(")and") + houseCondition;
  // A payment posted before bill rows were linked, whose rows could not be told apart when
  // the database was upgraded: its paid rows that no payment is linked to, found as they
  // were found before.
  QStringList unlinked;
  // A payment saved as "未缴费" (the single-month window) left its rows unpaid and unlinked,
  // with its stamps.
  const bool savedUnpaid = method == u(kUnpaid);
  // Such a row, or a state of it a later payment kept (`column` gives the term of a column):
  // no payment linked, and unpaid for a save, else paid (as UnpaidBillTerm and PaidBillTerm judge).
  auto leftUnlinked = [savedUnpaid](const std::function<QString(const QString&)>& column) {
    return u("(") + column(u("缴费编号")) + u(" is null)and") +
           (savedUnpaid ? UnpaidStateTerm(column(u("缴费状态"))) : PaidStateTerm(column(u("缴费状态"))));
  };
  const QString unlinkedCondition = u("and") + leftUnlinked([](const QString& c) { return c; });
  // A save's rows later payments or later "未缴费" saves took since keep the save's stamps among
  // their earlier states (TakeSaveOutOfKeptStates).
  QString savedMonth;
  std::function<QString(const std::function<QString(const QString&)>&)> savedBySave;
  if (singleMonth) {
    QString month = houseCondition + u("and(年度=") + SqlQuote::Stored(f("年度")->AsString()) + u(")and(月份=") +
                    SqlQuote::Stored(f("月份")->AsString()) + u(")");
    if (item != u("按单缴费")) month += u("and(收费名称=") + SqlQuote::Stored(item) + u(")");
    // The save's own number and its stamps, in the row or as a later payment kept it (another
    // tool may have written one save's number over another's); a save of an earlier release,
    // without a number: its stamps, on rows holding no number.
    const QString number = savedUnpaid ? f("保存编号")->AsString() : QString();
    auto stamps = [&f, number](const std::function<QString(const QString&)>& column) {
      QString sql = u("and(") + column(u("保存编号")) +
                    (number.isEmpty() ? u(" is null)") : u("=") + QString::number(number.toLongLong()) + u(")"));
      if (!f("缴费时间")->IsNull()) sql += u("and(") + column(u("缴费时间")) + u("=") + SqlQuote::Date(f("缴费时间")->AsDateTime()) + u(")");
      return sql + u("and(ifnull(") + column(u("缴费人")) + u(",'')=") + SqlQuote::Stored(f("缴费人")->AsString()) +
             u(")and(ifnull(") + column(u("收款人")) + u(",'')=") + SqlQuote::Stored(f("收款人")->AsString()) + u(")");
    };
    // What the payment left, in the row or as a state a later one kept: with its stamps.
    auto leftBy = [stamps, leftUnlinked](const std::function<QString(const QString&)>& column) {
      return leftUnlinked(column) + stamps(column);
    };
    unlinked << release + month + u("and") + leftBy([](const QString& c) { return c; });
    if (savedUnpaid) {
      savedMonth = month;
      savedBySave = leftBy;
    }
  } else {
    for (const PaidMonth& m : PaidMonthsOf(monthList))
      unlinked << release + houseCondition + u("and(收费名称=") + SqlQuote::Stored(item) + u(")and(年度=") +
                      SqlQuote::Stored(m.year) + u(")and(月份=") + SqlQuote::Stored(m.month) + u(")") + unlinkedCondition;
  }
  WithWriteTransaction(db, [&] {
    CheckPaymentAsShown(db, journal);
    CheckBillsAsShown(db, shown);
    if (paymentId == 0 || db->Execute(linked) == 0)
      for (const QString& sql : unlinked) db->Execute(sql);
    if (savedBySave) TakeSaveOutOfKeptStates(db, savedMonth, savedBySave);
    // The payment's change as stored now, under the write lock: a reversal of an earlier
    // payment of the house may have moved it since the list was read.
    TADOQuery stored;
    stored.SetConnection(db);
    TDataSet* row = journal;
    if (paymentId != 0) {
      stored.SQL.Add(u("select * from 收费汇总表 where rowid=") + QString::number(paymentId));
      stored.Open();
      if (!stored.IsEmpty()) row = &stored;
    }
    const PaymentChange change = PaymentChangeOf(row);
    const bool replacedKept = balanceSet && change.kept;
    const Money left = change.left;
    const std::optional<Money> found = change.found;
    if (balanceSet && (replacedKept || left != found.value_or(Money()))) {
      // Untouched since the payment: exactly what it found. Changed since (a later payment of
      // the house): only this payment's change is taken back, and the later payments that
      // wrote the house's 零头 now stand on the house without this one.
      const std::optional<Money> current = HeldChangeOfHouse(db, houseCondition, HouseRowName(journal), u("撤销"));
      const std::optional<Money> restored = TakeBackChange(db, houseCondition, paymentId, house, left, found, current);
      if (restored != current)
        db->Execute(u("update 房屋资料 set 零头=") + (restored ? SqlQuote::Money(*restored) : u("null")) + u(" where ") +
                    houseCondition);
    }
    // A payment of the builds before 押金原空 that found the house without a deposit total
    // marked itself: the house's total counts from its offset row (one not linked to it: from
    // after every movement), and is empty again once nothing after it is left and it reads 0.
    if (fromDeposit && row->FieldByName(u("原押金空"))->AsBoolean()) {
      const QString offset = FieldsOf(db, u("select ifnull(min(rowid),0) from 押金明细表 where (缴费编号=") +
                                              QString::number(paymentId) + u(")and(操作类型=") + SqlQuote::Text(u(kDepositOffset)) +
                                              u(")and") + houseCondition)
                                 .value(0);
      MarkDepositTotalFoundEmpty(db, estate, house, paymentId != 0 ? offset.toLongLong() : 0);
    }
    // The offset rows the posting wrote carry the payment's row; a payment posted before they
    // did: the row of the same house, type, remark and amount, dated with the payment's time
    // (without such a row, the latest of the others), among the rows no payment is linked to.
    if (fromDeposit && RemovePaymentOffsets(db, paymentId, estate, house) == Money()) {
      TADOQuery y;
      y.SetConnection(db);
      y.SQL.Add(u("select rowid, ") + DepositAmountTerm() + u(", 日期 from 押金明细表 where ") + houseCondition +
                u("and(操作类型='冲抵费用')and(缴费编号 is null)and(备注=") + SqlQuote::Stored(ledgerRemark) + u(")") +
                u(" order by 日期 desc, rowid desc"));
      y.Open();
      const QString paidAt = f("缴费时间")->IsNull() ? QString() : SqlQuote::Date(f("缴费时间")->AsDateTime());
      QString rowid, sameTime;
      bool counted = true, sameTimeCounted = true;
      for (y.First(); !y.Eof(); y.Next()) {
        if (y.Fields()[1]->IsNull() || y.Fields()[1]->AsMoney() != received) continue;
        if (rowid.isEmpty()) {
          rowid = y.Fields()[0]->AsString();
          counted = DepositRowCounts(y.Fields()[2]->Value());
        }
        // The row's date as the balance reads it: one no dataset reads is no payment's time.
        const std::optional<TDateTime> at = DepositRowDate(y.Fields()[2]->Value());
        if (sameTime.isEmpty() && !paidAt.isEmpty() && at && SqlQuote::Date(*at) == paidAt) {
          sameTime = y.Fields()[0]->AsString();
          sameTimeCounted = DepositRowCounts(y.Fields()[2]->Value());
        }
      }
      y.Close();
      if (!sameTime.isEmpty()) {
        rowid = sameTime;
        counted = sameTimeCounted;
      }
      if (!rowid.isEmpty()) {
        db->Execute(u("delete from 押金明细表 where rowid=") + QString::number(rowid.toLongLong()));
        ReturnRemovedDeposit(db, estate, house, received, counted);
      } else {
        // A clean-up of an earlier release summed the offset into its period's carried row.
        ReturnOffsetFromCarriedRow(db, estate, house, received,
                                   f("缴费时间")->IsNull() ? std::nullopt : std::optional<TDateTime>(f("缴费时间")->AsDateTime()));
      }
    }
    // A payment posted over a row saved before gives that row back as it was; any other
    // payment row goes.
    const Variant before = row->FieldByName(u("缴费前值"))->Value();
    if (before.isNull()) {
      // By its rowid, as checked above: the list's copy of the row may hold what an earlier
      // reversal of the house wrote into it since (零头移动, 原零头), which no clerk sees.
      if (paymentId == 0) journal->Delete();
      else db->Execute(u("delete from 收费汇总表 where rowid=") + QString::number(paymentId));
      return;
    }
    QStringList columns;
    for (const QString& c : FieldsOf(db, u("select name from pragma_table_info('收费汇总表')")))
      columns << SqlQuote::Identifier(c) + u("=") + KeptBeforePayment(c);
    db->Execute(u("update 收费汇总表 set ") + columns.join(u(",")) + u(" where rowid=") + QString::number(paymentId));
    restoredRow = true;
  });
  return restoredRow ? ReversalOutcome::RowRestored : ReversalOutcome::RowDeleted;
}

namespace {
// The reversal's steps: `checks` checks (check(i) for each), then `count` reversals, each told to
// the window before it runs, in one write transaction.
PaymentsReversal reverseAfterChecks(TADOConnection* db, int checks, const std::function<void(int)>& check, int count,
                                    const std::function<void(int)>& reverse) {
  PaymentsReversal out;
  const int total = checks + count;
  try {
    const bool ended = WithCancellableBillProgress(BillWork::Reversing, [&](const BillProgress& progress) {
      WithWriteTransaction(db, [&] {
        for (int i = 0; i < checks; ++i) {
          TellOrStop(progress, i, total);
          check(i);
        }
        for (int i = 0; i < count; ++i) {
          TellOrStop(progress, checks + i, total);
          try {
            reverse(i);
          } catch (const ERowChanged&) {
            // A row found changed meanwhile: the transaction cannot commit, nothing goes back.
            throw;
          } catch (const Exception& e) {
            out.failures << e.message();
          }
        }
        TellOrStop(progress, total, total);
      });
    });
    if (!ended) {
      out.cancelled = true;
      out.refused = u(BillWorkGivenUp::Reversing);
    }
  } catch (const EPaymentRefused& e) {
    out.refused = e.message();
  } catch (const ERowChanged& e) {
    out.refused = e.message();
  }
  if (!out.refused.isEmpty()) out.failures = QStringList{out.refused};
  return out;
}
}  // namespace

PaymentsReversal ReversePaymentsAsShown(TADOConnection* db, const std::function<void()>& check, int count,
                                        const std::function<void(int)>& reverse) {
  return reverseAfterChecks(db, 1, [&](int) { check(); }, count, reverse);
}

PaymentsReversal ReversePaymentsCheckedOneByOne(TADOConnection* db, int count, const std::function<void(int)>& checkOne,
                                                const std::function<void(int)>& reverse) {
  return reverseAfterChecks(db, count, checkOne, count, reverse);
}

int64_t PaymentOfBillRow(TADOConnection* db, TDataSet* bills) {
  auto b = [bills](const char* name) { return bills->FieldByName(u(name)); };
  if (!b("缴费编号")->IsNull()) return b("缴费编号")->AsLargeInt();
  if (b("缴费时间")->IsNull()) return 0;
  const QString item = b("收费名称")->AsString();
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select * from 收费汇总表 where ") + EstateHouse(RowEstate(bills), b("房屋代码")->AsString()) +
            u("and(缴费时间=") + SqlQuote::Date(b("缴费时间")->AsDateTime()) + u(")and(收费项目 in (") + SqlQuote::Stored(item) +
            u(", '按单缴费')) order by rowid"));
  q.Open();
  const PaidMonth month{b("年度")->AsString(), b("月份")->AsString()};
  for (q.First(); !q.Eof(); q.Next()) {
    auto f = [&q](const char* name) { return q.FieldByName(u(name))->AsString(); };
    const bool singleMonth = !f("年度").isEmpty();
    if (singleMonth ? f("年度") == month.year && f("月份") == month.month
                    : f("收费项目") == item && PaidMonthsOf(f("收费年月")).contains(month))
      return q.RowId();
  }
  return 0;
}

void SaveJournalVoucher(TADOConnection* db, TADOQuery* journal) {
  WithWriteTransaction(db, [&] {
    CheckPaymentAsShown(db, journal);
    if (journal->State() == dsBrowse) journal->Edit();
    journal->UpdateRecord();
    journal->Post();
    auto f = [journal](const char* name) { return journal->FieldByName(u(name)); };
    const QString house = EstateHouse(f("小区代码")->AsString(), f("房屋代码")->AsString());
    const QString set = u("update 收费明细表 set 单据号码=") + SqlQuote::Text(f("单据号码")->AsString()) + u(",备注=") +
                        SqlQuote::Text(f("备注")->AsString()) + u(" where ");
    // The bill rows the payment took; a payment the upgrade could not link: its months' paid
    // rows that no payment is linked to. Rows another payment took keep that payment's voucher.
    const int64_t paymentId = journal->RowId();
    if (paymentId == 0 || db->Execute(set + u("(缴费编号=") + QString::number(paymentId) + u(")and") + house) == 0) {
      const QString condition = house + u("and(缴费编号 is null)and") + PaidBillTerm() + u("and(收费名称=") +
                                SqlQuote::Stored(f("收费项目")->AsString()) + u(")");
      for (const PaidMonth& m : PaidMonthsOf(f("收费年月")->AsString()))
        db->Execute(set + condition + u("and(年度=") + SqlQuote::Stored(m.year) + u(")and(月份=") + SqlQuote::Stored(m.month) +
                    u(")"));
    }
  }, [journal] { RereadAtSameRow(journal); });
}

// ---------------------------------------------------------------------------------------

TForm_shoufeimingxibiao::TForm_shoufeimingxibiao(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_shoufeimingxibiao"));
  setWindowTitle(u("实收费用明细表"));
  Form_shoufeimingxibiao = this;
  q_sfhzb = NewQuery(this, "q_sfhzb", Dm1->ADO_system);
  ds_sfhzb = NewDataSource(this, "ds_sfhzb", q_sfhzb);
  SetMainDataSet(q_sfhzb);

  using W = TForm_shoufeimingxibiao;
  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::SpeedButton5, "SpeedButton5", "刷新", &W::SpeedButton5Click},
                                         {&W::bitbtn_delete, "bitbtn_delete", "删除", &W::bitbtn_deleteClick},
                                         {&W::SpeedButton3, "SpeedButton3", "查找", &W::SpeedButton3Click},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印清单", &W::bitbtn_printClick},
                                         {&W::SpeedButton1, "SpeedButton1", "套打收据", &W::SpeedButton1Click},
                                         {&W::SpeedButton6, "SpeedButton6", "设计收据", &W::SpeedButton6Click},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  AddColouredHint(row, bar, u("提示：可以选择多条记录进行删除！"), "#c00000");
  row->addStretch(1);

  // The search panel in two lines: the house and the dates, then the item, the remark and 查找.
  auto* search = new QFrame(this);
  auto* lines = new QVBoxLayout(search);
  auto* srow = new QHBoxLayout();
  auto* srow2 = new QHBoxLayout();
  lines->addLayout(srow);
  lines->addLayout(srow2);
  auto line = [search](const char* name) {
    auto* e = new QLineEdit(search);
    e->setObjectName(QString::fromLatin1(name));
    SignCutText(e);
    return e;
  };
  auto combo = [search](const char* name) {
    auto* c = new QComboBox(search);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    return c;
  };
  DBComboBoxEh3 = combo("DBComboBoxEh3");
  Edit1 = line("Edit1");
  Edit3 = line("Edit3");
  DBComboBoxEh1 = combo("DBComboBoxEh1");
  Edit2 = line("Edit2");
  CheckBox2 = new QCheckBox(u("其它："), search);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  AddCaptionedEditors(srow, search, {{"楼宇名称：", DBComboBoxEh3}, {"房屋代码：", Edit1}, {"业主：", Edit3}});
  DBDateTimeEditEh1 = AddSearchDateEditor(search, "DBDateTimeEditEh1");
  DBDateTimeEditEh2 = AddSearchDateEditor(search, "DBDateTimeEditEh2");
  AddCaptionedEditors(srow, search, {{"缴费时间从：", DBDateTimeEditEh1}, {"到：", DBDateTimeEditEh2}});
  srow->addStretch(1);
  AddCaptionedEditors(srow2, search, {{"收费项目：", DBComboBoxEh1}, {"备注：", Edit2}});
  srow2->addWidget(CheckBox2);
  SpeedButton2 = AddToolButton(srow2, "SpeedButton2", u("查找"));
  srow2->addStretch(1);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_sfhzb, 1);
  DBGridEh1->SetOptions(DBGridEh1->Options() | dgMultiSelect);
  // The payments are marked to be printed or reversed. The current row takes the colour of the
  // current row whether it is marked or not, so a marked payment is also written in bold: its
  // mark shows on the current row too.
  DBGridEh1->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    if (q_sfhzb->Active() && !q_sfhzb->IsEmpty() && DBGridEh1->MarkedRows()->CurrentRowMarked()) font.Font.setBold(true);
  };
  {
    struct Column {
      const char* field;
      const char* title;
      bool sortable;
      int width;
    };
    const Column columns[] = {
        {"缴费时间", "", true, 135}, {"房屋代码", "", true, 80},  {"业主名称", "", true, 80},
        {"收费项目", "", true, 90},  {"收费年月", "", true, 160}, {"上次零头", "", true, 75},
        {"收费金额", "应收金额", true, 85}, {"实收金额", "", true, 85}, {"现金", "", true, 80},
        {"其它金额", "", false, 75}, {"零头", "", true, 70},      {"缴费方式", "", true, 90},
        {"单据号码", "", true, kCodeWidth},  {"缴费人", "", true, 70},    {"收款人", "开票人", true, 70},
        {"打印", "", false, 40},     {"操作人员", "", true, 70},  {"操作日期", "", true, 135},
        {"备注", "", false, 140},    {"楼宇名称", "", false, 90},
    };
    for (const Column& c : columns) {
      TColumnEh* added = AddGridColumn(DBGridEh1, u(c.field), u(c.title), c.sortable, c.width);
      const QString field = u(c.field);
      if (field == u("缴费时间")) added->Footer()->SetValueType(fvtCount);
      if (field == u("打印")) {
        TFontEh font = added->Font();
        font.Color = clBlue;
        added->SetFont(font);
      }
      for (const char* sum : {"上次零头", "收费金额", "实收金额", "现金", "其它金额", "零头"})
        if (field == u(sum)) added->Footer()->SetValueType(fvtSum);
    }
  }
  // Two estates may keep the same house codes: the estate tells their payments apart.
  AddEstateColumn(DBGridEh1, u("小区名称"));
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  OnGridDoubleClick(DBGridEh1, [this] { DBGridEh1DblClick(); });
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("实收费用明细表"));
  SetListOutput({DBGridEh1, u("实收费用明细表"), PrintDBGridEh1});

  Panel_detail = AddDetailPanel(this, ds_sfhzb,
                                {{"缴费时间：", "缴费时间"}, {"房屋代码：", "房屋代码"}, {"业主名称：", "业主名称"},
                                 {"收费年月：", "收费年月"}, {"应收金额：", "收费金额"}, {"实收金额：", "实收金额"},
                                 {"现金：", "现金"}, {"支票：", "支票"}, {"零头：", "零头"}, {"缴费方式：", "缴费方式"},
                                 {"缴费人：", "缴费人"}, {"开票人：", "收款人"}, {"单据号码：", "单据号码"},
                                 {"备注：", "备注"}},
                                5, "打印", "打印：");

  q_biao1 = NewQuery(this, "q_biao1", Dm1->db_local);
  q_biao2 = NewQuery(this, "q_biao2", Dm1->db_local);
  // They read the print tables from the start, as a print leaves them: the receipt's preview
  // in the designer shows what the last print wrote (or nothing) before anything is printed.
  q_biao1->SQL.Add(u("select * from 表1 order by xh"));
  q_biao2->SQL.Add(u("select * from 表2 order by xh"));
  frDS_HT = new TfrDBDataSet(this);
  frDS_HT->setObjectName(QStringLiteral("frDS_HT"));
  frDS_HT->SetDataSet(q_biao1);
  frDS_biao2 = new TfrDBDataSet(this);
  frDS_biao2->setObjectName(QStringLiteral("frDS_biao2"));
  frDS_biao2->SetDataSet(q_biao2);
  frReport1 = AddWindowReport(this, frDS_HT);

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(search);
  column->addWidget(DBGridEh1, 1);
  column->addWidget(Panel_detail);
  setWindowState(Qt::WindowMaximized);

  ConnectClicks(this, {{SpeedButton2, &W::SpeedButton2Click}});
}

TForm_shoufeimingxibiao::~TForm_shoufeimingxibiao() {
  q_sfhzb->Close();
  if (Form_shoufeimingxibiao == this) Form_shoufeimingxibiao = nullptr;
}

void TForm_shoufeimingxibiao::Prepare() {
  const QString estate = u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  QStringList buildings{u("select 楼宇名称 from 楼宇资料 ")};
  if (GardenScoped) buildings << estate;
  buildings << u("order by 楼宇名称 ");
  fillList(DBComboBoxEh3, buildings);
  DBComboBoxEh1->clear();
  AddChargeItemNames(DBComboBoxEh1, GardenScoped ? estate : QString());
  DBComboBoxEh3->setCurrentText(QString());
  DBComboBoxEh1->setCurrentText(QString());
  const TDateTime today = Today();
  q_sfhzb->Close();
  q_sfhzb->SQL.Clear();
  q_sfhzb->SQL.Add(u("select * from 收费汇总表 where ") +
                   StoredDateWithin(u("缴费时间"), SqlQuote::DateText(today), SqlQuote::DateText(EndOfDay(today))));
  q_sfhzb->SQL.Add(u("order by 缴费时间,房屋代码,收费项目"));
  q_sfhzb->Open();
}

void TForm_shoufeimingxibiao::SpeedButton5Click() {
  // Back at the clerk's row; a list that showed none comes back at its last.
  if (q_sfhzb->Active() && q_sfhzb->RecNo() >= 1) {
    RereadAtSameRow(q_sfhzb);
    return;
  }
  q_sfhzb->Close();
  q_sfhzb->Open();
  if (!q_sfhzb->IsEmpty()) q_sfhzb->Last();
}

void TForm_shoufeimingxibiao::SpeedButton2Click() {
  if (!CheckActionRight("查找权")) return;
  JournalQuery query;
  query.house = Edit1->text();
  query.owner = Edit3->text();
  query.remark = Edit2->text();
  query.building = DBComboBoxEh3->currentText();
  query.item = FilterValue(DBComboBoxEh1);
  query.otherOnly = CheckBox2->isChecked();
  query.from = TypedDateText(DBDateTimeEditEh1);
  query.to = TypedDateText(DBDateTimeEditEh2);
  const QString error = JournalQueryError(query);
  if (!error.isEmpty()) {
    ShowInformation(error);
    DBDateTimeEditEh1->setFocus();
    return;
  }
  RunJournalQuery(q_sfhzb, JournalQueryCondition(query));
  if (q_sfhzb->IsEmpty()) ShowInformation(u("没有找到合适的记录！"));
}

void TForm_shoufeimingxibiao::SpeedButton1Click() {
  if (!CheckActionRight("打印权")) return;
  // As every print over marks: with none marked the clerk is told, and no blank form shows.
  const QStringList marked = DBGridEh1->MarkedRows()->ReachableBookmarks();
  if (!RequireMarkedRows(marked, u("打印"))) return;
  q_biao1->Close();
  q_biao2->Close();
  // A form refused because another seat took back or changed a marked payment reads the list
  // again: the marks stay on the payments still as the list showed them.
  PrePrintedOutcome out;
  DBGridEh1->MarkedRows()->KeepAcrossWork([&] {
    out = PrintPrePrintedReceipt(q_sfhzb, marked, Dm1->ADO_system, Dm1->db_local, frReport1,
                                 ProgramTemplatePath(u("收款收据.frf")), CurrentOperatorName, q_biao1, q_biao2);
  }, PrintedPaymentShownColumns());
  // The printed payments lose their marks; a mark a filter hid was not printed and stays.
  if (out.filled) DBGridEh1->MarkedRows()->Unmark(marked);
}

void TForm_shoufeimingxibiao::SpeedButton6Click() { DesignPrintTemplate(frReport1, "打印权", u("收款收据.frf")); }

void TForm_shoufeimingxibiao::bitbtn_deleteClick() {
  if (!q_sfhzb->Active() || q_sfhzb->IsEmpty()) return;
  if (!CheckActionRight("删除权")) return;
  // The marked payments are reversed: with none marked there is nothing to ask about.
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  if (!RequireMarkedRows(marks, u("删除"))) return;
  if (!AskYesNo(u("在删除当前记录同时,系统会自动释放对应收费管理中的记录，确认操作吗? "))) return;
  QList<QByteArray> rows;
  for (const QString& mark : marks) rows << mark.toLatin1();
  // From the last marked row back; the changes of separate payments add up the same in any
  // order. The list keeps its rows until it is read again below.
  std::sort(rows.begin(), rows.end(),
            [this](const QByteArray& a, const QByteArray& b) { return q_sfhzb->CompareBookmarks(a, b) > 0; });
  // Every marked payment as the list read it, before any goes back. The list is read again
  // after: the reversed payments are gone, a payment row saved before came back as it was, and
  // the later payments of a house hold what the reversals moved. A mark goes with its payment
  // into the new reading while the payment holds what it held: the marks of the reversed
  // payments go, and a command given up or refused leaves every mark as it was.
  // The list's controls learn of the walk once it is over (QuietWalk).
  PaymentsReversal done;
  DBGridEh1->MarkedRows()->KeepAcrossWork(
      [&] {
        std::optional<QuietWalk> quiet(std::in_place, q_sfhzb);
        done = ReversePaymentsCheckedOneByOne(
            Dm1->ADO_system, int(rows.size()),
            [&](int i) {
              q_sfhzb->GotoBookmark(rows[i]);
              CheckPaymentAsShown(Dm1->ADO_system, q_sfhzb);
            },
            [&](int i) {
              q_sfhzb->GotoBookmark(rows[i]);
              ReverseJournalPayment(Dm1->ADO_system, q_sfhzb);
            });
        quiet.reset();
        SpeedButton5Click();
      },
      PaymentShownColumns());
  const QStringList& failures = done.failures;
  if (done.cancelled) ShowNotice(done.refused);
  else if (!failures.isEmpty()) ShowDataError(u("撤销缴费失败"), failures.join(u("\n")));
}


void TForm_shoufeimingxibiao::DBGridEh1DblClick() {
  // The dialog edits the current payment; with no payment listed there is nothing to edit.
  if (!q_sfhzb->Active() || q_sfhzb->IsEmpty()) return;
  auto* dialog = new TForm_shoufeimingxibiao_edit(this);
  RunModal(dialog);
  delete dialog;
}

TForm_shoufeimingxibiao_edit::TForm_shoufeimingxibiao_edit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_shoufeimingxibiao_edit"));
  setWindowTitle(u("编辑"));
  // No buttons in the title bar: the dialog closes through 返回.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(u("保存后，系统会替换应缴费明细表中对应的记录1"), this));
  DBEdit7 = new TDBEditEh(this);
  DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
  DBMemo1 = new TDBMemo(this);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  TDataSource* source = Form_shoufeimingxibiao ? Form_shoufeimingxibiao->ds_sfhzb : nullptr;
  KeepRecordOnEscape(this, {source ? source->DataSet() : nullptr});
  DBEdit7->SetDataSource(source);
  DBEdit7->SetDataField(u("单据号码"));
  DBMemo1->SetDataSource(source);
  DBMemo1->SetDataField(u("备注"));
  SetImeName(DBMemo1, CurrentOperatorIme);
  column->addWidget(new QLabel(u("收据号码："), this));
  column->addWidget(DBEdit7);
  column->addWidget(new QLabel(u("备注："), this));
  column->addWidget(DBMemo1);
  auto* buttons = new QHBoxLayout();
  bitbtn2 = new QPushButton(u("保存 (&S)"), this);
  bitbtn2->setObjectName(QStringLiteral("bitbtn2"));
  SpeedButton1 = new QPushButton(u("取消 (&C)"), this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2 = new QPushButton(u("返回 (&R)"), this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  buttons->addWidget(bitbtn2);
  buttons->addWidget(SpeedButton1);
  buttons->addWidget(SpeedButton2);
  column->addLayout(buttons);
  KeepEnterForBoxes(this);
  connect(bitbtn2, &QPushButton::clicked, this, Guarded([this] { bitbtn2Click(); }));
  connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { reject(); });
  auto* chain = new TEnterChain(this);
  chain->Link(DBEdit7, DBMemo1);
  DBEdit7->setFocus();
}

void TForm_shoufeimingxibiao_edit::bitbtn2Click() {
  if (!Form_shoufeimingxibiao) return;
  // A save that fails reads the list again: the marks of the payments still listed go with
  // them into the new reading, as after a reversal.
  QString failure;
  Form_shoufeimingxibiao->DBGridEh1->MarkedRows()->KeepAcrossReading([&] {
    try {
      SaveJournalVoucher(Dm1->ADO_system, Form_shoufeimingxibiao->q_sfhzb);
    } catch (const Exception& e) {
      failure = e.message();
    }
  }, PaymentShownColumns());
  if (!failure.isEmpty()) {
    ShowDataError(u("保存失败"), failure);
    return;
  }
  ShowNotice(u("保存完毕!"));
}

void TForm_shoufeimingxibiao_edit::SpeedButton1Click() {
  TADOQuery* q = Form_shoufeimingxibiao ? Form_shoufeimingxibiao->q_sfhzb : nullptr;
  if (q && (q->State() == dsEdit || q->State() == dsInsert)) q->Cancel();
}

void TForm_shoufeimingxibiao::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_sfhzb); }


void TForm_shoufeimingxibiao::SpeedButton3Click() {
  if (!CheckActionRight("查找权")) return;
  auto* dialog = new TForm_shoufeimingxibiao_query(this);
  dialog->Prepare();
  RunModal(dialog);
  delete dialog;
}

// ---------------------------------------------------------------------------------------

namespace {
// A typed date, or false when the text is no date.
bool journalDate(const QString& text, TDateTime* value) {
  TDateTime d;
  if (!TryReadTypedDate(text, d)) return false;
  *value = d;
  return true;
}
}  // namespace

QString JournalQueryError(const JournalQuery& query) {
  const QString from = query.from.trimmed(), to = query.to.trimmed();
  if (from.isEmpty() && to.isEmpty()) return QString();
  TDateTime a, b;
  if (from.isEmpty() || to.isEmpty() || !journalDate(from, &a) || !journalDate(to, &b))
    return u("缴费时间输入错误,请重新输入");
  if (b < a) return u("缴费时间从不能大于缴费时间到,请重新输入");
  return QString();
}

QString JournalQueryCondition(const JournalQuery& query) {
  QStringList parts;
  // The journal's texts are searched through its text index (schema: 收费汇总表_查找).
  auto like = [&parts](const char* field, const QString& text) {
    if (!text.trimmed().isEmpty()) parts << SqlQuote::ContainsIndexed(u(field), text.trimmed(), u("收费汇总表_查找"));
  };
  like("房屋代码", TypedCode(query.house));
  like("业主名称", query.owner);
  like("备注", query.remark);
  // A building name the box offers once selects its rows however it is kept (AddNameOnce); an
  // item as kept selects exactly its own rows.
  if (!TypedCode(query.building).isEmpty()) parts << KeptCodeIs(u("楼宇名称"), query.building);
  if (const QString item = ChargeItemIs(u("收费项目"), query.item); !item.isEmpty()) parts << item;
  like("关联单位", query.company);
  // The method as the payment windows and the reversal read it (TypedPaymentMethod).
  if (query.otherOnly) parts << KeptCodeIs(u("缴费方式"), u("其它"));
  if (GardenScoped) parts << EstateScopeCondition(u("收费汇总表"));
  TDateTime from, to;
  if (journalDate(query.from, &from) && journalDate(query.to, &to)) {
    // Whole days: from the start of the first to the last second of the second; payment times
    // are stored as dates, so the bounds go in as dates too.
    const TDateTime first = DateOf(from), last = EndOfDay(to);
    parts << StoredDateWithin(u("缴费时间"), SqlQuote::DateText(first), SqlQuote::DateText(last));
  }
  return parts.join(u("and"));
}

void RunJournalQuery(TADOQuery* journal, const QString& condition) {
  journal->Close();
  journal->SQL.Clear();
  journal->SQL.Add(u("select * from 收费汇总表 "));
  if (!condition.isEmpty()) journal->SQL.Add(u(" where ") + condition);
  journal->SQL.Add(u("order by 缴费时间,房屋代码,收费项目"));
  journal->Open();
}

TForm_shoufeimingxibiao_query::TForm_shoufeimingxibiao_query(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_shoufeimingxibiao_query"));
  setWindowTitle(u("实收费用明细表"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  auto place = [&](QWidget* w, const char* name, const char* caption) {
    w->setObjectName(QString::fromLatin1(name));
    if (auto* line = qobject_cast<QLineEdit*>(w)) SignCutText(line);
    grid->addWidget(new QLabel(u(caption), this), row, 0);
    grid->addWidget(w, row++, 1);
  };
  auto combo = [this] {
    auto* c = new QComboBox(this);
    c->setEditable(true);
    return c;
  };
  place(DBComboBoxEh3 = combo(), "DBComboBoxEh3", "楼宇名称：");
  place(Edit1 = new QLineEdit(this), "Edit1", "房屋代码：");
  place(Edit3 = new QLineEdit(this), "Edit3", "业主：");
  place(DBDateTimeEditEh1 = AddSearchDateEditor(this, "DBDateTimeEditEh1"), "DBDateTimeEditEh1", "缴费时间从：");
  place(DBDateTimeEditEh2 = AddSearchDateEditor(this, "DBDateTimeEditEh2"), "DBDateTimeEditEh2", "到：");
  place(DBComboBoxEh1 = combo(), "DBComboBoxEh1", "收费项目：");
  place(Edit2 = new QLineEdit(this), "Edit2", "备注：");
  place(ComboBox4 = combo(), "ComboBox4", "关联单位：");
  CheckBox2 = new QCheckBox(u("其它："), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  grid->addWidget(CheckBox2, row++, 1);
  SpeedButton2 = new QPushButton(u("查找"), this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton1 = new QPushButton(u("返回"), this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  grid->addWidget(SpeedButton2, row, 0);
  grid->addWidget(SpeedButton1, row, 1);
  connect(SpeedButton2, &QPushButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { reject(); });
  auto* chain = new TEnterChain(this);
  chain->Chain({DBComboBoxEh3, Edit1, Edit3, DBDateTimeEditEh1});
  chain->Chain({DBComboBoxEh1, Edit2, ComboBox4}, [this] { Guard([this] { SpeedButton2Click(); }); });
}

void TForm_shoufeimingxibiao_query::Prepare() {
  const QString estate = u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  QStringList companies{u("select 关联单位 from 关联单位 ")};
  QStringList buildings{u("select 楼宇名称 from 楼宇资料 ")};
  if (GardenScoped) {
    companies << estate;
    buildings << estate;
  }
  buildings << u("order by 楼宇名称 ");
  fillList(ComboBox4, companies);
  fillList(DBComboBoxEh3, buildings);
  DBComboBoxEh1->clear();
  AddChargeItemNames(DBComboBoxEh1, GardenScoped ? estate : QString());
  for (QComboBox* c : {ComboBox4, DBComboBoxEh3, DBComboBoxEh1}) c->setCurrentText(QString());
}

JournalQuery TForm_shoufeimingxibiao_query::Query() const {
  JournalQuery q;
  q.house = Edit1->text();
  q.owner = Edit3->text();
  q.remark = Edit2->text();
  q.building = DBComboBoxEh3->currentText();
  q.item = FilterValue(DBComboBoxEh1);
  q.company = ComboBox4->currentText();
  q.otherOnly = CheckBox2->isChecked();
  q.from = TypedDateText(DBDateTimeEditEh1);
  q.to = TypedDateText(DBDateTimeEditEh2);
  return q;
}

void TForm_shoufeimingxibiao_query::SpeedButton2Click() {
  if (!CheckActionRight("查找权")) return;
  if (!Form_shoufeimingxibiao) return;
  const JournalQuery query = Query();
  const QString error = JournalQueryError(query);
  if (!error.isEmpty()) {
    ShowInformation(error);
    DBDateTimeEditEh1->setFocus();
    return;
  }
  TADOQuery* journal = Form_shoufeimingxibiao->q_sfhzb;
  RunJournalQuery(journal, JournalQueryCondition(query));
  if (journal->IsEmpty()) ShowInformation(u("没有找到合适的记录！"));
  accept();
}

void OpenPaymentJournalCommand(QWidget* owner) {
  auto* window = new TForm_shoufeimingxibiao(owner);
  window->Prepare();
  RunModal(window);
  delete window;
}
