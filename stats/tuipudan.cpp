#include "stats/tuipudan.h"
#include "shell/depositrange.h"
#include "shell/billstatus.h"

#include <QLineEdit>
#include <QHash>
#include <QVector>
#include <optional>

#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/datetime.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatelines.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"

namespace {

// The sum of 金额 of the house's deposit movements of one operation in the categories whose
// name contains `key`, with the movement dates from the first day to the end of the last.
Money DepositSum(const QString& dates, const QString& house, const char* operation, const char* key) {
  // `house` is the condition naming the house and its estate.
  TADOQuery* q = Dm1->q_search;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select sum(") + StoredAmountTerm(u("金额")) + u(") as ssum from 押金明细表"));
  q->SQL.Add(u(" where "));
  q->SQL.Add(dates + u("and") + house + u("and(") + EqualTo(u("操作类型"), u(operation)) +
             u(")and(") + Containing(u("押金类别"), u(key)) + u(")"));
  q->Open();
  return q->IsEmpty() ? Money() : q->FieldByName(u("ssum"))->AsMoney();
}

// The deposit lines of the statement: the categories each sums (by a key of their names).
struct DepositLine {
  const char* key;
  const char* text;
};
const DepositLine kDepositLines[] = {
    {"物管", "已收物管费保证金"}, {"公摊水电费", "已收公摊水电费保证金"}, {"宣传推广", "已收宣传推广费保证金"}};

// The bill rows (of 收费明细表) whose money the deposit lines hold: an offset movement
// ("冲抵费用") of the house paid them from the deposit, and no deposit line subtracts it (its
// category is none a line sums), so the line's receipt still counts that money. The movement
// is the one of the bill's payment (OffsetPaidBillTerm: both linked to it; a movement without
// the link, the house's one dated at the payment time of a bill the deposit paid by its own
// 缴费状态, which a clean-up of the ledger keeps). A bill whose own 缴费状态 names another way
// (cash, a transfer, another tool's word, none) is received, at that same moment too.
QString HeldByTheDepositTerm(const QString& house) {
  QString uncounted;
  for (const DepositLine& d : kDepositLines)
    uncounted += u("and not coalesce(") + Containing(u("y.押金类别"), u(d.key)) + u(", 0)");
  return u("exists (select 1 from 押金明细表 y where (y.操作类型='冲抵费用')and") + house + uncounted + u("and") +
         OffsetPaidBillTerm(u("y"), u("收费明细表")) + u(")");
}

}  // namespace

TForm_tj_tuipudan::TForm_tj_tuipudan(QWidget* parent)
    : TStatisticsWindow(parent, QStringLiteral("Form_tj_tuipudan"), u("业主退谱单管理"), u("业主退谱单管理"),
                        Options{false, false, false, QString()}) {
  AddEdit("Edit1", "房屋代码：");
  AddPicker("DateTimePicker1", "缴费时间从：", QStringLiteral("yyyy-MM-dd"));
  AddPicker("DateTimePicker2", "到：", QStringLiteral("yyyy-MM-dd"));
  FinishFilterPanel();
  ChainFilters({Edit1, DateTimePicker1, DateTimePicker2}, true);
  Column("numbera", "序号", 50, false)->SetAlignment(taCenter);
  Column("texta", "内容", 200, false);
  Column("floata", "面积", 70, false);
  Column("moneya", "单价", 80, false);
  Column("textb", "所属时间", 120, false);
  Column("numberb", "天数", 50, false);
  Column("moneyb", "金额", 100, false);
}

void TForm_tj_tuipudan::RunStatistics() {
  if (!IsFilled(Edit1->text())) {
    ShowNotice(u("请输入房屋代码!"));
    return;
  }
  YearMonth from, to;
  if (!ReadPeriod(from, to)) return;
  const TDateTime d1 = FromQDate(*DateTimePicker1->Date()), d2 = FromQDate(*DateTimePicker2->Date());
  // The deposit movements are bounded by the whole dates: a reversed pair within one month
  // would select no movement at all and drop every deposit from the statement.
  if (d2 < d1) {
    ShowNotice(u("缴费时间从不能大于缴费时间到,请重新输入!"));
    DateTimePicker1->setFocus();
    return;
  }

  // Two estates may keep the code: the operator chooses the estate's house. Movements and
  // bills of a house no longer in the register still count, as before it was removed; a code
  // the office keeps nothing of is told, not printed as a statement of zeros.
  TypedHouse typed;
  if (!ReadTypedHouse(Edit1->text(), Edit1, typed)) return;
  const QString& code = typed.code;
  const std::optional<QString>& estate = typed.estate;
  // Rows written without an estate count for one house of their code only: an operator
  // working on an estate that keeps no house of the code sees none another estate's house owns.
  const QString house = estate        ? u("(") + HouseRowsCondition(*estate, code) + u(")")
                        : GardenScoped ? u("(") + HouseCodeRowsOfEstate(CurrentGardenCode, code) + u(")")
                                       : u("((") + EqualTo(u("房屋代码"), code) + u("))");
  // The statement's lines go together: a commit between two of its sums is told.
  TReadingsOfOneMoment readings(ListChangedWhileRead());
  TScratchFill fill;
  int number = 0;
  auto line = [&](const QString& text, const Variant& price, Money amount) {
    fill.Append({{"numbera", ++number}, {"texta", text}, {"moneya", price}, {"moneyb", amount}});
  };
  // Movement dates are compared as dates: the whole last day counts.
  const QString dates = DepositDatedWithinTerm(d1, EndOfDay(d2));
  Money received, due;
  for (const DepositLine& d : kDepositLines) {
    const Money net = DepositSum(dates, house, "收取", d.key) - DepositSum(dates, house, "冲抵费用", d.key) -
                      DepositSum(dates, house, "退还", d.key);
    line(u(d.text), Variant::null(), net);
    received += net;
  }

  // Every item of 收费项目, whichever estate keeps it: a house may hold bills of an item only
  // another estate keeps (or one its estate no longer keeps), and the statement counts every
  // bill of the house in the period.
  TADOQuery* items = Dm1->q_change;
  items->Close();
  items->SQL.Clear();
  items->SQL.Add(u("select 收费名称, 单价, coalesce(小区代码,'') as ec from 收费项目 "));
  items->SQL.Add(u("order by rowid"));
  OpenWhole(items);
  // Each item name once, in the table's order: the sums below take every bill row of the name,
  // so a second item of the name would count the same rows twice. Its price is the house's own
  // estate's item's, else that of the one kept without an estate, else the first of another.
  const QString itemEstate = estate ? *estate : GardenScoped ? CurrentGardenCode : QString();
  const auto rank = [&](const QString& keeper) {
    return !itemEstate.isEmpty() && SameEstateCode(keeper, itemEstate) ? 0 : keeper.isEmpty() ? 1 : 2;
  };
  // One line per name: its text, the condition of its bills and its price (null: no item keeps it).
  struct ItemLine {
    QString name;
    QString bills;
    Variant price;
  };
  QVector<ItemLine> itemList;
  QHash<QString, std::pair<int, int>> placed;  // name -> place in itemList, rank of its price
  for (items->First(); !items->Eof(); items->Next()) {
    const QString name = items->FieldByName(u("收费名称"))->AsString();
    // An item kept without a name: its bills are on the line of the bills without one.
    if (TEstateLines::IsNoName(name)) continue;
    const int r = rank(items->FieldByName(u("ec"))->AsString());
    // The price as the statistics read a stored amount: none where it reads as no amount.
    const std::optional<Money> read = StoredAmount(items->FieldByName(u("单价"))->Value());
    const Variant price = read ? Variant(*read) : Variant::null();
    const auto found = placed.find(NoCaseKey(name));
    if (found == placed.end()) {
      placed.insert(NoCaseKey(name), {int(itemList.size()), r});
      itemList.push_back({name, EqualTo(u("收费名称"), name), price});
    } else if (r < found->second) {
      found->second = r;
      itemList[found->first].price = price;
    }
  }
  // Every billing month from the first to the last month of the period, as dates.
  const QString months = DatedWithin(u("开始日期"), MonthStartText(from.year, from.month), MonthStartText(to.year, to.month)) +
                         u("and") + house;
  // Every bill of the period is on one line, whatever its item name holds: a name no item
  // keeps (another tool's, an item since deleted) or none at all is a line of its own, without
  // a price, after the items'.
  {
    TADOQuery* names = Dm1->q_search;
    names->Close();
    names->SQL.Clear();
    // Each name as its first bill writes it (the row of min(rowid) gives the group's 收费名称).
    names->SQL.Add(u("select 收费名称, min(rowid) as first from 收费明细表 where ") + months + u(" group by ") +
                   SqlQuote::StoredKey(u("收费名称")) + u(" order by first"));
    names->Open();
    bool unnamed = false;
    for (names->First(); !names->Eof(); names->Next()) {
      const QString name = names->FieldByName(u("收费名称"))->AsString();
      // Null and an empty text are both no name: one line for them.
      if (TEstateLines::IsNoName(name)) {
        if (!unnamed) itemList.push_back({TEstateLines::NoName(), u("coalesce(收费名称, '') = ''"), Variant::null()});
        unnamed = true;
        continue;
      }
      if (placed.contains(NoCaseKey(name))) continue;
      placed.insert(NoCaseKey(name), {int(itemList.size()), 3});
      itemList.push_back({name, EqualTo(u("收费名称"), name), Variant::null()});
    }
    names->Close();
  }
  // A paid bill's money counts once: on a deposit line when the deposit paid it and the line
  // still holds it (counting it again as received would refund it twice), else as received.
  const QString held = HeldByTheDepositTerm(house);
  for (const ItemLine& item : itemList) {
    const Money sum = BillSum(months + u("and") + PaidBillTerm() + u("and not ") + held + u("and(") + item.bills + u(")"));
    line(u("已收") + item.name, item.price, sum);
    received += sum;
  }
  line(u("--**已收合计**--"), Variant::null(), received);
  for (const ItemLine& item : itemList) {
    const Money sum = BillSum(months + u("and(") + item.bills + u(")"));
    line(u("应收") + item.name, item.price, sum);
    due += sum;
  }
  line(u("--**应收合计**--"), Variant::null(), due);
  if (due >= received) line(u("--**应补金额**--"), Variant::null(), due - received);
  else line(u("--**应退金额**--"), Variant::null(), received - due);
  items->Close();
  fill.Commit();
  Dm1->q_search->Close();
  readings.Finish();
}
