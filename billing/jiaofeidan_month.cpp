#include "billing/jiaofeidan_month.h"

#include "platform/data/upgrade.h"
#include "shell/billstatus.h"

#include <QHash>
#include <cmath>

#include "billing/billmonths.h"
#include "billing/estatescope.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "billing/shownrows.h"
#include "billing/paidrows.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/money.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

namespace {
double to4(double v) { return std::round(v * 10000.0) / 10000.0; }
}  // namespace

MonthBillsResult GenerateHouseMonthBills(TADOQuery* houses, int year, int month) {
  if (!houses->Active() || houses->IsEmpty()) return {MonthBillsOutcome::NoHouse, 0, {}, {}, {}};
  auto listed = [houses](const char* f) { return houses->FieldByName(u(f))->AsString(); };
  const BillHouse shown{listed("房屋代码"), listed("小区代码"), listed("小区名称"), listed("楼宇代码"),
                        listed("楼宇名称"), listed("楼宇单元"), listed("业主名称"), listed("关联单位")};
  TADOConnection* db = Dm1->ADO_system;
  // Everything the rows copy is read under the write lock, as the file holds it now: the house
  // (another seat may have changed its owner or names, or deleted it, since the list was read)
  // and its standards.
  const int level = db->TransactionLevel() + 1;
  BillHouse stored;
  TADOQuery standards;
  standards.SetConnection(db);
  QString ofHouse;
  try {
    db->BeginWriteTrans();
    const std::optional<BillHouse> now = HouseAsStored(db, shown);
    QString refused = now ? NoughtByteHouseRefusal(db, *now) : GoneHouseMessage(shown);
    // A house whose value its bill rows would copy holds a nought byte: told, naming its row,
    // and nothing written; so is a house no longer kept.
    if (!refused.isEmpty()) {
      db->RollbackTrans();
      return {MonthBillsOutcome::Done, 0, {}, {}, {refused}};
    }
    stored = *now;
    ofHouse = EstateHouse(stored.gardenCode, stored.code);
    standards.SQL.Add(u("select *, rowid as 行号, ") + UnreadStandardTerm() + u(" as 读不出 from 房屋收费项目 where ") + ofHouse);
    standards.Open();
  } catch (...) {
    RollbackFrom(db, level);
    throw;
  }
  if (standards.IsEmpty()) {
    db->RollbackTrans();
    return {MonthBillsOutcome::NoStandards, 0, {}, {}, {}};
  }
  const QHash<QString, QString> house{{u("房屋代码"), stored.code},        {u("小区代码"), stored.gardenCode},
                                      {u("小区名称"), stored.gardenName},  {u("楼宇代码"), stored.buildingCode},
                                      {u("楼宇名称"), stored.buildingName}, {u("楼宇单元"), stored.unit},
                                      {u("业主名称"), stored.owner},       {u("关联单位"), stored.company}};

  const int prevYear = month == 1 ? year - 1 : year, prevMonth = month == 1 ? 12 : month - 1;
  const MonthSpan span = MonthWindow(year, month);
  TADOQuery look, bills;
  look.SetConnection(db);
  bills.SetConnection(db);
  bills.SQL.Add(u("select * from 收费明细表 where 1=0"));
  int appended = 0;
  QStringList unreadable, refused;
  QVector<DoubtfulBillMonths> doubtful;
  try {
    bills.Open();
    // The months the house's bills hold, read as every generation reads them; an item's twin
    // a blank apart (TwinNameKeys of the register) is another item, with its own months.
    const QSet<QString> twins = TwinItemKeysOfEstate(db, stored.gardenCode);
    THeldBillMonths held(twins);
    {
      TADOQuery q;
      q.SetConnection(db);
      q.SQL.Add(u("select 收费名称, 年度, 月份 from 收费明细表 where ") + ofHouse);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) held.Add(q.Fields()[0]->AsString(), q.Fields()[1]->AsString(), q.Fields()[2]->AsString());
    }
    for (standards.First(); !standards.Eof(); standards.Next()) {
      auto s = [&standards](const char* f) { return standards.FieldByName(u(f)); };
      // A name no bill row may hold is told, naming the standard's row; the others go on. Every
      // other is written as it reads (TwinItemRefusal).
      const QString name = s("收费名称")->AsString();
      static const QString notGenerated = u("这个收费项目没有生成收费记录，其他项目照常生成。");
      if (HoldsNoughtByte(name)) {
        refused << NoughtByteRefusal(u("房屋收费项目"), s("行号")->AsInteger(), u("收费名称"), name, notGenerated);
        continue;
      }
      if (const QString refusal = TwinItemRefusal(name, twins, notGenerated); !refusal.isEmpty()) {
        refused << refusal;
        continue;
      }
      const QString written = TypedCode(name);
      const QString item = SqlQuote::Stored(written);
      auto lookUp = [&](const char* columns, int y, int m) {
        look.Close();
        look.SQL.Clear();
        look.SQL.Add(u("select ") + u(columns) + u(" from 收费明细表 where (收费名称=") + item + u(")and") + ofHouse +
                     u("and(年度=") + SqlQuote::Text(QString::number(y)) + u(")and(月份=") +
                     SqlQuote::Text(QString::number(m)) + u(")"));
        look.Open();
      };
      double previous = 0;
      if (s("计算公式")->AsString() == ChargeFormula::Meter) {
        lookUp("本月表数", prevYear, prevMonth);
        if (!look.IsEmpty()) previous = to4(look.Fields()[0]->AsFloat());
      }
      StoredBillMonth kept;
      const MonthHeld there = held.At(written, year, month, &kept);
      if (there == MonthHeld::Yes) continue;
      if (there == MonthHeld::Maybe) {
        AddDoubtfulMonth(doubtful, stored.code, written, kept, year, month);
        continue;
      }
      if (s("读不出")->AsInteger() != 0) {
        unreadable << written;
        continue;
      }
      if (const QString told = NoughtByteStandardRefusal(s("行号")->AsLargeInt(), s("计算公式")->AsString(), s("收费面积")->AsString());
          !told.isEmpty()) {
        refused << told;
        continue;
      }
      bills.Append();
      auto set = [&bills](const char* f) { return bills.FieldByName(u(f)); };
      set("收费名称")->SetAsString(written);
      for (const char* f : {"计算公式", "收费面积"}) set(f)->SetAsString(s(f)->AsString());
      set("单价")->SetAsMoney(s("单价")->AsMoney());
      set("收费金额")->SetAsMoney(s("金额")->AsMoney());
      set("面积或数量")->SetAsFloat(s("预付金额")->AsFloat());
      set("本月表数")->SetAsFloat(0);
      set("上月表数")->SetAsFloat(previous);
      set("开始日期")->SetAsDateTime(span.first);
      set("结束日期")->SetAsDateTime(span.last);
      set("年度")->SetAsString(QString::number(year));
      set("月份")->SetAsString(QString::number(month));
      for (const char* f : {"关联单位", "房屋代码", "小区代码", "小区名称", "楼宇代码", "业主名称", "楼宇名称", "楼宇单元"})
        set(f)->SetAsString(house.value(u(f)));
      set("操作人员")->SetAsString(CurrentOperatorName);
      set("操作日期")->SetAsDateTime(Now());
      set("缴费状态")->SetAsString(u("未缴费"));
      bills.Post();
      held.AddWritten(written, year, month);
      ++appended;
    }
    db->CommitTrans();
  } catch (...) {
    if (bills.Active() && bills.State() != dsBrowse) bills.Cancel();
    db->RollbackTrans();
    throw;
  }
  return {MonthBillsOutcome::Done, appended, unreadable, doubtful, refused};
}

void RecomputeMonthBills(TADOQuery* bills, bool stamp, const BillProgress& progress) {
  if (!bills->Active() || bills->IsEmpty()) return;
  if (bills->State() != dsBrowse) {
    bills->UpdateRecord();
    // What was typed on a paid row is never written.
    if (BillRowPaid(bills)) {
      const QString refused = PaidBillRowMessage(bills);
      bills->Cancel();
      throw EDatabaseError(refused);
    }
  }
  TADOConnection* db = Dm1->ADO_system;
  const int level = db->TransactionLevel() + 1;
  try {
    db->BeginWriteTrans();
    // Each row is written only while it still holds what the list read (the row being edited
    // as it was before the edit): a row another seat paid, changed or deleted refuses it all.
    auto checkShown = [&] {
      // An unpaid row whose amount reads as none refuses it all (rolled back below).
      const ShownBill shown = ShownBillOf(bills);
      if (BillStateIsPaid(shown.state)) return;
      PayableAmount(shown, u("计算"));
      // The price as the one reader of stored amounts reads it (as typed, else as stored).
      WrittenAmount(u("收费明细表"), bills, "单价", u("计算"));
      CheckBillsAsShown(db, {shown});
    };
    if (bills->State() == dsEdit) {
      // A change typed on a paid row is dropped: the walk below would post it on its first move.
      if (BillStateIsPaid(ShownBillOf(bills).state)) bills->Cancel();
      else checkShown();
    }
    bool first = true;
    const int total = bills->RecordCount();
    int done = 0;
    for (bills->First(); !bills->Eof(); bills->Next()) {
      if (progress) progress(done++, total);
      auto f = [bills](const char* name) { return bills->FieldByName(u(name)); };
      // A paid row keeps the amount it was paid with: recomputing it would change the
      // money of a payment already taken.
      if (BillRowPaid(bills)) {
        if (bills->State() != dsBrowse) bills->Cancel();
        continue;
      }
      checkShown();
      if (bills->State() == dsBrowse) bills->Edit();
      const QString formula = f("计算公式")->AsString();
      if (formula == ChargeFormula::Meter)
        f("面积或数量")->SetAsFloat(to4(to4(f("本月表数")->AsFloat()) - to4(f("上月表数")->AsFloat())));
      else if (formula == ChargeFormula::Direct)
        f("面积或数量")->SetAsFloat(1);
      // Exact in money when the basis has at most four decimals; otherwise the product of the
      // two numbers, rounded to four decimals.
      const double basis = f("面积或数量")->AsFloat();
      const Money price = WrittenAmount(u("收费明细表"), bills, "单价", u("计算"));
      f("收费金额")->SetAsMoney(to4(basis) == basis ? price * Money::fromDouble(basis)
                                                     : Money::fromDouble(price.toDouble() * basis));
      if (first && stamp) {
        f("操作人员")->SetAsString(CurrentOperatorName);
        f("操作日期")->SetAsDateTime(Now());
      }
      first = false;
      bills->Post();
    }
    if (progress) progress(total, total);
    db->CommitTrans();
  } catch (...) {
    if (bills->State() != dsBrowse) bills->Cancel();
    RollbackFrom(db, level);
    // The rows posted before the failure went back with the transaction: the list shows what
    // the database holds.
    bills->Close();
    bills->Open();
    throw;
  }
  bills->Close();
  bills->Open();
  bills->First();
}
