#include "stats/paymentstats.h"

#include "shell/storedcode.h"

#include "platform/data/upgrade.h"
#include "shell/billstatus.h"

#include <sqlite3.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QHash>
#include <QVector>
#include <QSet>
#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <cmath>
#include <memory>
#include <optional>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/estatelines.h"
#include "shell/loginstate.h"
#include "shell/password.h"
#include "shell/windowparts.h"
#include "shell/depositrange.h"

namespace {
QString num(int n) { return QString::number(n); }

const QString kUnpaid = UnpaidBillTerm();
const QString kPaid = PaidBillTerm();


QString text(const QComboBox* box) { return box->currentText(); }

// The buildings of 楼宇资料 as the lines of a building statistic, in the order `order` reads
// them. Buildings are told apart by estate and code (two estates may both keep a "1栋" under
// one code); a line is found by its code ("#" code) and by its name ("@" name, for bill rows
// written without a building code). Every building is a line, so that a bill row goes to the
// same building with any filter; the name box only chooses which lines are shown.
struct TBuildingLines {
  TEstateLines lines;
  QStringList names;
  QVector<bool> shown;
  QString nameFilter;  // the name box's text as TypedCode reads it, when it holds more than blanks
  // The line of a grouped bill row (its estate by the rule, building code and name), -1 if none.
  int LineOf(const QString& estate, const QString& code, const QString& name) const {
    return lines.LineOf(estate, code.isEmpty() ? u("@") + name : u("#") + code);
  }
  // The line of bill rows of house `house` whose building (code `code`, name `name`) no line of
  // their estate names: the building of their house, else their estate's building of that
  // name, else a line of their own, so that every row counts on a line.
  int LineOfRows(const QString& estate, const QString& code, const QString& name, const QString& house) {
    const std::pair<QString, QString> own = houseBuilding(estate, house);
    for (int line : {own.first.isEmpty() && own.second.isEmpty() ? -1 : LineOf(estate, own.first, own.second),
                     own.second.isEmpty() ? -1 : lines.LineOf(estate, u("@") + own.second),
                     name.isEmpty() ? -1 : lines.LineOf(estate, u("@") + name)})
      if (line >= 0) return line;
    const int line = lines.Add(estate, code.isEmpty() ? u("@") + name : u("#") + code);
    if (line < names.size()) return line;
    const QString shownName = name.isEmpty() ? code : name;
    lines.AddName(line, u("@") + name);
    names << shownName;
    // As Containing finds the register's buildings: a to z without regard to case, nothing else.
    shown << (nameFilter.isEmpty() || CodeKey(shownName).contains(CodeKey(nameFilter)));
    return line;
  }

 private:
  // The building code and name of the house `house` of `estate` (estate codes compared
  // without regard to case), empty when the register holds no such house.
  std::pair<QString, QString> houseBuilding(const QString& estate, const QString& house) {
    const QString key = GroupKey({estate, house});
    const auto found = houses_.constFind(key);
    if (found != houses_.constEnd()) return *found;
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(u("select coalesce(楼宇代码,'') as bc, coalesce(楼宇名称,'') as bn from 房屋资料 where (房屋代码=") +
              SqlQuote::Stored(house) + u(")and") + KeptEstateIs(estate) + u(" order by rowid"));
    q.Open();
    std::pair<QString, QString> building;
    if (!q.IsEmpty()) building = {q.FieldByName(u("bc"))->AsString(), q.FieldByName(u("bn"))->AsString()};
    return *houses_.insert(key, building);
  }
  QHash<QString, std::pair<QString, QString>> houses_;
};
TBuildingLines ReadBuildingLines(const QString& nameFilter, const QString& order) {
  TBuildingLines b;
  if (IsFilled(nameFilter)) b.nameFilter = TypedCode(nameFilter);
  TADOQuery* q = Dm1->q_storeyinfo;
  const QString shown = IsFilled(nameFilter) ? u("(") + Containing(u("楼宇名称"), nameFilter) + u(")") : u("1");
  OpenLines(q, {u("select 小区代码, 楼宇代码, 楼宇名称, ") + shown + u(" as shown from 楼宇资料 ") + order});
  for (q->First(); !q->Eof(); q->Next()) {
    const QString name = q->FieldByName(u("楼宇名称"))->AsString();
    const int line = b.lines.Add(q->FieldByName(u("小区代码"))->AsString(), u("#") + q->FieldByName(u("楼宇代码"))->AsString());
    if (line < b.names.size()) continue;
    b.lines.AddName(line, u("@") + name);
    b.names << name;
    b.shown << (q->FieldByName(u("shown"))->AsInteger() != 0);
  }
  q->Close();
  return b;
}

// A group of bill rows of a building statistic on its building line: the statistic's own keys
// and the sums of its amounts.
struct TBuildingGroup {
  QStringList keys;
  int line = -1;
  std::vector<Money> sums;
};
// The bill rows of `fromWhere` ("from 收费明细表 … where …", a condition a further one may follow
// with "and") grouped by `keys` and by building, each group on its line of `buildings`
// (TGroupedSums gives the groups and sums). A row goes to the line of its estate's building of
// its code (of its name when it has no code); the rows no such line takes are read again per
// house and go to their house's building (see TBuildingLines::LineOfRows), so that the lines
// add up to the rows. `changed` is told when another seat committed while the rows were read.
std::vector<TBuildingGroup> BuildingGroups(TBuildingLines& buildings, const QStringList& keys, const QStringList& amounts,
                                           const QString& fromWhere, const TChangedWhileRead& changed) {
  const QString estate = EstateTerm("收费明细表");
  const qsizetype n = keys.size();
  std::vector<TBuildingGroup> out;
  QStringList unplaced;
  // The two readings' lines go together: a commit between them is told as one in either.
  TReadingsOfOneMoment readings(changed);
  const TGroupedSums first(keys + QStringList{estate, u("coalesce(楼宇代码,'')"), u("case when coalesce(楼宇代码,'')='' then 楼宇名称 end")},
                           amounts, fromWhere, readings.Tell());
  for (const TGroupedSums::Group& g : first.Groups()) {
    const int line = buildings.LineOf(g.keys[n], g.keys[n + 1], g.keys[n + 2]);
    if (line >= 0) {
      out.push_back({g.keys.mid(0, n), line, g.sums});
      continue;
    }
    // A group gathers a building's spellings in either letter case (its code's column compares
    // so; its name, read through coalesce, must be told to), and every spelling is read again.
    const QString rows = g.keys[n + 1].isEmpty()
                             ? u("coalesce(楼宇代码,'')=''and") + SqlQuote::StoredIs(u("coalesce(楼宇名称,'')"), g.keys[n + 2])
                             : u("楼宇代码=") + SqlQuote::Stored(g.keys[n + 1]);
    const QString condition = u("(") + estate + u("=") + SqlQuote::Stored(g.keys[n]) + u(" and ") + rows + u(")");
    if (!unplaced.contains(condition)) unplaced << condition;
  }
  if (!unplaced.isEmpty()) {
    const TGroupedSums byHouse(keys + QStringList{estate, u("coalesce(楼宇代码,'')"), u("coalesce(楼宇名称,'')"), u("房屋代码")},
                               amounts, fromWhere + u(" and (") + unplaced.join(u(" or ")) + u(")"), readings.Tell());
    // Rows of a known estate first: their lines are their estates' own. Then the rows whose
    // estate no house tells, which go on the lowest estate's line of their building (a line made
    // for them, kept without an estate, would take the rows of every estate read after it).
    for (const bool known : {true, false})
      for (const TGroupedSums::Group& g : byHouse.Groups())
        if (g.keys[n].isEmpty() != known)
          out.push_back({g.keys.mid(0, n), buildings.LineOfRows(g.keys[n], g.keys[n + 1], g.keys[n + 2], g.keys[n + 3]), g.sums});
  }
  readings.Finish();
  return out;
}

// The names of every line a building statistic can list, each once (letter case aside) in the
// order of names: the buildings of 楼宇资料 and those the bill rows alone name, read as the
// statistics read them (BuildingGroups), so that an office keeping no register offers the
// buildings of its bills.
QStringList BuildingLineNames() {
  TBuildingLines buildings = ReadBuildingLines(QString(), QString());
  BuildingGroups(buildings, {}, {u("收费金额")}, u("from 收费明细表 not indexed where 1"), {});
  return OrderedNames(buildings.names);
}
}  // namespace

// =======================================================================================
// 业主欠费总表

TForm_statistics_arrear::TForm_statistics_arrear(QWidget* parent)
    : TStatisticsWindow(parent, QStringLiteral("Form_statistics_arrear"), u("业主欠费总表"), u("业主欠费总表"),
                        Options{false, false, true, QStringLiteral("statistics_arrear")}) {
  AddPicker("DateTimePicker1", "缴费时间从：");
  AddPicker("DateTimePicker2", "到：");
  AddEdit("Edit1", "房屋代码：");
  AddCombo("ComboBox2", "楼宇名称：");
  AddCombo("ComboBox4", "关联单位：");
  AddCombo("ComboBox1", "收费项目：");
  FinishFilterPanel();
  ChainFilters({DateTimePicker1, DateTimePicker2, Edit1}, false);
  LinkFilter(ComboBox2, DateTimePicker1);
  LinkFilter(ComboBox1, DateTimePicker1);

  Column("texte", "楼宇名称", 90, true, CountFooter);
  Column("textc", "房屋代码", 85, true);
  EstateColumn("texth");
  Column("textd", "业主名称", 65, true);
  Column("textf", "联系电话", 111, false);
  Column("texta", "年度", 66, true);
  Column("textb", "月份", 54, true);
  Column("moneya", "未缴费金额", 100, true, SumFooter);
  Column("moneyb", "累计金额", 100, true);
  Column("textj", "银行帐号", 128, false);
  Column("textk", "开户银行", 107, false);
  Column("textg", "收费项目", 84, false);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  auto* op = new QLabel(u("操作员：") + CurrentOperatorName, StatusBar1);
  op->setObjectName(QStringLiteral("StatusPanel0"));
  op->setFixedWidth(130);
  op->setAlignment(Qt::AlignCenter);
  auto* blank = new QLabel(StatusBar1);
  blank->setFixedWidth(540);
  auto* title = new QLabel(u("业主欠费总表"), StatusBar1);
  title->setObjectName(QStringLiteral("StatusPanel2"));
  title->setAlignment(Qt::AlignCenter);
  StatusBar1->addWidget(op);
  StatusBar1->addWidget(blank);
  StatusBar1->addWidget(title, 1);
  static_cast<QVBoxLayout*>(layout())->addWidget(StatusBar1);
}

void TForm_statistics_arrear::FillFilterLists() {
  FillChargeItems(ComboBox1);
  FillBuildings(ComboBox2, BuildingRows::Houses);
  FillAssociatedUnits(ComboBox4);
}

void TForm_statistics_arrear::RunStatistics() {
  YearMonth from, to;
  if (!ReadPeriod(from, to)) return;
  HouseFilter houseFilter;
  if (!ReadHouseFilter(houseFilter)) return;
  StartAnimation();

  TConditionText houses;
  houses.AddWhenFilled(houseFilter.houses, houseFilter.houses);
  houses.AddWhenFilled(text(ComboBox2), Containing(u("楼宇名称"), text(ComboBox2)));
  houses.AddWhenFilled(text(ComboBox4), Containing(u("关联单位"), text(ComboBox4).trimmed()));
  const QString item = text(ComboBox1);
  const bool itemFilter = IsFilled(item);
  const QList<YearMonth> months = MonthsBetween(from, to);

  // The unpaid sums of every house and month of the period, grouped while the unpaid rows of
  // each month are sought by the index of months (its state too), in parts as short on the
  // clock as any reading's: another seat's payment waits for one part at most.
  TConditionText bills;
  if (itemFilter) bills.Add(Containing(u("收费名称"), item));
  if (!houses.IsEmpty()) bills.Add(u("房屋代码 in (select 房屋代码 from 房屋资料 where ") + houses.Text() + u(")"));
  const TPeriodBills period(months);
  const TGroupedSums grouped({u("年度"), u("月份"), EstateTerm("收费明细表"), u("房屋代码")}, {u("收费金额")},
                             period.FromWherePerMonth(bills.Text(), kUnpaid), ListChangedWhileRead());
  // Per house, the unpaid sum of each month of the period (in the period's order).
  QHash<QString, QVector<Money>> unpaid;  // per estate and house
  for (const TGroupedSums::Group& g : grouped.Groups()) {
    const int i = period.IndexOf(g.keys[0], g.keys[1]);
    if (i < 0) continue;
    QVector<Money>& sums = unpaid[GroupKey({g.keys[2], g.keys[3]})];
    if (sums.isEmpty()) sums.resize(months.size());
    sums[i] += g.sums[0];
  }

  TScratchFill fill;
  TADOQuery* h = Dm1->q_houseinfo;
  QStringList lines{u("select 小区代码, 小区名称, 楼宇名称, 房屋代码, 业主名称, 银行帐号, 开户银行, 联系电话 from 房屋资料")};
  if (!houses.IsEmpty()) lines << u("where ") + houses.Text();
  lines << u(" order by 房屋代码");
  OpenLines(h, lines);

  // The year and month texts of the lines, made once.
  QStringList yearTexts, monthTexts;
  for (const YearMonth& ym : months) yearTexts << num(ym.year) + u("年"), monthTexts << num(ym.month) + u("月");
  Money grand;
  int housesInArrears = 0;
  // The house of the previous line, by estate and code.
  QString previous;
  const TEstateKeysOnce estateKeys;
  TField* estateField = h->FieldByName(u("小区代码"));
  TField* codeField = h->FieldByName(u("房屋代码"));
  // The columns of a house's first line and the fields they are read from.
  std::vector<std::pair<const char*, TField*>> houseColumns;
  for (const auto& [target, source] : {std::pair{"texte", "楼宇名称"}, {"textc", "房屋代码"}, {"textd", "业主名称"},
                                       {"textj", "银行帐号"}, {"textk", "开户银行"}, {"textf", "联系电话"}})
    houseColumns.push_back({target, h->FieldByName(u(source))});
  // The estate's name by the rule: a house kept without it still names its estate.
  TRowEstateNames estates(Dm1->ADO_system);
  for (h->First(); !h->Eof(); h->Next()) {
    const QString code = codeField->AsString();
    const QString houseEstate = estateField->AsString();
    const QString houseKey = GroupKey({houseEstate, code});
    QVector<Money> houseSums;
    // Rows written without an estate count on one house of their code only: two estates'
    // houses of that code never both take them.
    for (const QString& estate : estateKeys.Of(houseEstate, code)) {
      const QString key = GroupKey({estate, code});
      const auto found = unpaid.constFind(key);
      if (found == unpaid.constEnd()) continue;
      if (houseSums.isEmpty()) houseSums.resize(months.size());
      for (int i = 0; i < months.size(); ++i) houseSums[i] += found.value()[i];
    }
    if (houseSums.isEmpty()) continue;  // nothing unpaid: no line, no count
    Money running;
    for (int i = 0; i < months.size(); ++i) {
      const Money sum = houseSums[i];
      if (!(sum > Money())) continue;
      running += sum;
      if (fill.Count() > 0 && previous != houseKey) fill.Append({{"moneyc", Money()}});
      TScratchFill::Line line;
      if (fill.Count() == 0 || previous != houseKey) {
        for (const auto& [target, field] : houseColumns) line.push_back({target, field->AsString()});
        line.push_back({"texth", estates.ShownOf(h)});
      }
      if (itemFilter) line.push_back({"textg", item});
      line.push_back({"texta", yearTexts[i]});
      line.push_back({"textb", monthTexts[i]});
      line.push_back({"moneya", sum});
      line.push_back({"moneyb", running});
      fill.Append(line);
      previous = houseKey;
    }
    if (running > Money()) ++housesInArrears;
    grand += running;
  }
  h->Close();
  if (fill.Count() > 0) {
    fill.Append({{"moneyc", Money()}});
    fill.Append({{"textb", u("合   计")}, {"moneyb", grand}, {"textj", num(housesInArrears) + u("户")}});
  }
  fill.Commit();
}

// =======================================================================================
// 按月份统计缴费总金额

TForm_statistics_money::TForm_statistics_money(QWidget* parent)
    : TStatisticsWindow(parent, QStringLiteral("Form_statistics_money"), u("按月份统计缴费总金额"), u("按金额统计汇总表"),
                        Options{true, true, false, QStringLiteral("statistics_money")}) {
  AddPicker("DateTimePicker1", "缴费时间从：");
  AddPicker("DateTimePicker2", "到：");
  AddEdit("Edit1", "房屋代码：");
  AddCombo("ComboBox2", "楼宇名称：");
  AddCombo("ComboBox1", "收费项目：");
  AddCombo("ComboBox4", "关联单位：");
  FinishFilterPanel();
  Edit1->setValidator(new TUpperCaseValidator(Edit1));
  ChainFilters({DateTimePicker1, DateTimePicker2, Edit1, ComboBox2, ComboBox1}, true);

  Column("texta", "年度", 80, true, CountFooter)->Footer()->SetAlignment(taCenter);
  Column("textb", "月份", 60, true);
  Column("numbera", "应缴业主总数", 100, true);
  Column("moneya", "应缴总金额", 100, true, SumFooter);
  Column("numberb", "已缴业主数", 100, true);
  Column("moneyb", "已缴总金额", 100, true, SumFooter);
  Column("numberc", "未缴业主数", 100, true);
  Column("moneyc", "未缴总金额", 100, true, SumFooter);
  Column("textc", "房屋代码", 80, false);
  EstateColumn("texte");  // the estate of the house typed: two estates keep the same codes
  Column("textd", "楼宇名称", 80, false);
}

void TForm_statistics_money::FillFilterLists() {
  FillChargeItems(ComboBox1);
  FillBuildings(ComboBox2, BuildingRows::BillRows);
  FillAssociatedUnits(ComboBox4);
}

void TForm_statistics_money::RunStatistics() {
  YearMonth from, to;
  if (!ReadPeriod(from, to)) return;
  TConditionText filters;
  HouseFilter houseFilter;
  if (!ReadHouseFilter(houseFilter)) return;
  filters.AddWhenFilled(houseFilter.rows, houseFilter.rows);
  filters.AddWhenFilled(text(ComboBox2), Containing(u("楼宇名称"), text(ComboBox2)));
  filters.AddWhenFilled(text(ComboBox1), ChargeItemIs(u("收费名称"), FilterValue(ComboBox1)));
  filters.AddWhenFilled(text(ComboBox4), Containing(u("关联单位"), text(ComboBox4).trimmed()));
  const QList<YearMonth> months = MonthsBetween(from, to);
  const TPeriodBills period(months);

  // Every month's sums and houses in one grouped pass: a group per month and house (a house is
  // its code and estate, two estates may use the same codes; compared as the database compares
  // codes, without regard to the case of letters). A house counts in a month when it has a
  // row there, as paid or unpaid when it has such a row; a row without a code or an estate
  // counts no house.
  struct Totals {
    Money due, paid, unpaid;
    int houses = 0, paidHouses = 0, unpaidHouses = 0;
  };
  QVector<Totals> totals(months.size());
  const QString estate = EstateTerm("收费明细表");
  const QString counted = u("房屋代码 is not null and ") + estate + u(" is not null");
  const TGroupedSums grouped(
      {u("年度"), u("月份"), estate, u("房屋代码")},
      {u("收费金额"), u("case when ") + kPaid + u(" then 收费金额 end"), u("case when ") + kUnpaid + u(" then 收费金额 end"),
       u("case when ") + counted + u(" then 1 end"), u("case when ") + kPaid + u(" and ") + counted + u(" then 1 end"),
       u("case when ") + kUnpaid + u(" and ") + counted + u(" then 1 end")},
      period.FromWhere(filters.Text()), ListChangedWhileRead());
  for (const TGroupedSums::Group& g : grouped.Groups()) {
    const int i = period.IndexOf(g.keys[0], g.keys[1]);
    if (i < 0) continue;
    Totals& t = totals[i];
    t.due += g.sums[0];
    t.paid += g.sums[1];
    t.unpaid += g.sums[2];
    t.houses += g.sums[3] > Money() ? 1 : 0;
    t.paidHouses += g.sums[4] > Money() ? 1 : 0;
    t.unpaidHouses += g.sums[5] > Money() ? 1 : 0;
  }

  TScratchFill fill;
  for (int i = 0; i < months.size(); ++i) {
    const YearMonth& ym = months[i];
    const Totals& t = totals[i];
    if (t.due > Money() || t.houses > 0 || t.paid > Money() || t.paidHouses > 0 || t.unpaid > Money() || t.unpaidHouses > 0)
      fill.Append({{"texta", num(ym.year) + u("年")},
                   {"textb", num(ym.month) + u("月")},
                   {"numbera", t.houses},
                   {"moneya", t.due},
                   {"numberb", t.paidHouses},
                   {"moneyb", t.paid},
                   {"numberc", t.unpaidHouses},
                   {"moneyc", t.unpaid},
                   {"textc", houseFilter.code},
                   {"texte", houseFilter.estate.isEmpty() ? QString() : TEstateNames(Dm1->ADO_system).Of(houseFilter.estate)},
                   {"textd", text(ComboBox2)}});
  }
  fill.Commit();
}

// =======================================================================================
// 按收费项目统计缴费总金额

TForm_statistics_item::TForm_statistics_item(QWidget* parent)
    : TStatisticsWindow(parent, QStringLiteral("Form_statistics_item"), u("按收费项目统计缴费总金额"), u("按金额统计汇总表"),
                        Options{true, true, true, QStringLiteral("statistics_item")}) {
  AddPicker("DateTimePicker1", "缴费时间从：");
  AddPicker("DateTimePicker2", "到：");
  AddEdit("Edit1", "房屋代码：");
  AddCombo("ComboBox2", "楼宇名称：");
  AddCombo("ComboBox4", "关联单位：");
  FinishFilterPanel();
  Edit1->setValidator(new TUpperCaseValidator(Edit1));
  SetImeName(ComboBox2, CurrentOperatorIme);
  ChainFilters({DateTimePicker1, DateTimePicker2, Edit1, ComboBox2}, true);

  Column("texta", "年度", 90, true, CountFooter)->Footer()->SetAlignment(taCenter);
  Column("textb", "月份", 80, true);
  Column("textc", "收费项目", 200, true);
  EstateColumn("textf");
  Column("moneya", "应缴总金额", 110, true, SumFooter);
  Column("moneyb", "已缴总金额", 110, true, SumFooter);
  Column("moneyc", "未缴总金额", 110, true, SumFooter);
  Column("textd", "房屋代码", 80, false);
  Column("texte", "楼宇名称", 80, false);
}

void TForm_statistics_item::FillFilterLists() {
  FillBuildings(ComboBox2, BuildingRows::BillRows);
  FillAssociatedUnits(ComboBox4);
}

void TForm_statistics_item::RunStatistics() {
  YearMonth from, to;
  if (!ReadPeriod(from, to)) return;
  TADOQuery* items = Dm1->q_iteminfo;
  OpenLines(items, {u("select * from 收费项目 ")});
  // One line per item an estate keeps: two estates keeping 物管费 each get their own line
  // with their own rows.
  TEstateLines lines;
  // An office keeping no items still has its bills' lines: each name on a line of its own.
  QStringList names = lines.AddRows(items, u("收费名称"));
  items->Close();

  TConditionText filters;
  HouseFilter houseFilter;
  if (!ReadHouseFilter(houseFilter)) return;
  filters.AddWhenFilled(houseFilter.rows, houseFilter.rows);
  filters.AddWhenFilled(text(ComboBox2), Containing(u("楼宇名称"), text(ComboBox2)));
  filters.AddWhenFilled(text(ComboBox4), Containing(u("关联单位"), text(ComboBox4).trimmed()));
  const QList<YearMonth> months = MonthsBetween(from, to);
  const TPeriodBills period(months);
  StartAnimation();

  // Every month's sums per estate and item in one grouped pass, each group given to its line.
  struct Sums {
    Money due, paid, unpaid;
  };
  QHash<QString, Sums> sums;  // per month and line
  const TGroupedSums grouped({u("年度"), u("月份"), EstateTerm("收费明细表"), u("收费名称")},
                             {u("收费金额"), u("case when ") + kPaid + u(" then 收费金额 end"),
                              u("case when ") + kUnpaid + u(" then 收费金额 end")},
                             period.FromWhere(filters.Text()), ListChangedWhileRead());
  for (const TGroupedSums::Group& g : grouped.Groups()) {
    const int month = period.IndexOf(g.keys[0], g.keys[1]);
    if (month < 0) continue;
    // Every row on one line, as the settlement lists them: an item another estate keeps, a
    // name no item keeps or none at all is a line of the row's estate.
    const int line = lines.LineTaking(g.keys[2], g.keys[3], names);
    Sums& t = sums[GroupKey({num(months[month].year), num(months[month].month), num(line)})];
    t.due += g.sums[0];
    t.paid += g.sums[1];
    t.unpaid += g.sums[2];
  }

  const TEstateNames estates(Dm1->ADO_system);
  TScratchFill fill;
  for (const YearMonth& ym : months) {
    for (int line = 0; line < names.size(); ++line) {
      const Sums t = sums.value(GroupKey({num(ym.year), num(ym.month), num(line)}));
      if (t.due != Money() || t.paid != Money() || t.unpaid != Money())
        fill.Append({{"texta", num(ym.year) + u("年")},
                     {"textb", num(ym.month) + u("月")},
                     {"textc", names[line]},
                     {"textf", estates.Of(lines.EstateOf(line))},
                     {"textd", houseFilter.code},
                     {"texte", text(ComboBox2)},
                     {"moneya", t.due},
                     {"moneyb", t.paid},
                     {"moneyc", t.unpaid}});
    }
  }
  fill.Commit();
}

// =======================================================================================
// 业主缴费全况表, 业主已缴费项目明细表, 业主未缴费项目明细表

namespace {
struct ListInfo {
  const char* object;
  const char* caption;
  const char* title;
  const char* module;
};
const ListInfo kLists[] = {
    {"Form_statistics_quankuang", "业主缴费全况表", "按金额统计汇总表", "statistics_quankuang"},
    {"Form_statistics_yijiao", "业主已缴费项目明细表", "业主已缴项目明细表", "statistics_yijiao"},
    {"Form_statistics_weijiao", "业主未缴费项目明细表", "业主未缴项目明细表", "statistics_weijiao"},
};

QStringList BuildingUnits() {
  QStringList units;
  const char* numbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
  for (const char* n : numbers) units << u(n) + u("单元");
  return units;
}

// An unbound date editor counts as empty when its text starts with a blank (the empty mask).
bool DateEditorEmpty(const TDBDateTimeEditEh* editor) {
  const QString t = editor->Text();
  return t.isEmpty() || t.at(0) == QLatin1Char(' ');
}
}  // namespace

TBillRowList::TBillRowList(QWidget* parent, Kind kind)
    : TStatisticsWindow(parent, QString::fromLatin1(kLists[kind].object), u(kLists[kind].caption), u(kLists[kind].title),
                        Options{true, true, true, QString::fromLatin1(kLists[kind].module)}),
      kind_(kind) {
  AddEdit("Edit1", "房屋代码：");
  AddCombo("ComboBox2", "楼宇名称：");
  AddCombo("ComboBox1", "楼宇单元：", true, BuildingUnits());
  AddCombo("ComboBox3", "收费名称：");
  AddCombo("ComboBox4", "关联单位：");
  // The period goes on a second line: nine filters do not fit one line of a desktop.
  NewFilterRow();
  AddPicker("DateTimePicker1", kind == Paid ? "应缴日期从：" : "缴费时间从：");
  AddPicker("DateTimePicker2", "到：");
  if (kind == Paid) {
    auto makeEditor = [&](const char* name, const char* label) {
      auto* e = new TDBDateTimeEditEh(Panel7);
      e->setObjectName(QString::fromLatin1(name));
      AddFilterWidget(label, e);
      return e;
    };
    DBDateTimeEditEh1 = makeEditor("DBDateTimeEditEh1", "实缴时间从：");
    DBDateTimeEditEh2 = makeEditor("DBDateTimeEditEh2", "到：");
  }
  FinishFilterPanel();
  if (kind != FullStatus) {
    auto* label = new QLabel(kind == Paid ? u("已 缴 费") : u("未 缴 费"), Panel2);
    label->setObjectName(QStringLiteral("Label_kind"));
    Panel2->layout()->addWidget(label);
    if (kind == Paid) {
      auto* hint = new QLabel(u("查找举例说明：以下条件可以查找2005年预收2006年的金额！"), Panel2);
      hint->setObjectName(QStringLiteral("Label_hint"));
      Panel2->layout()->addWidget(hint);
    }
  }
  ChainFilters({DateTimePicker1, DateTimePicker2, Edit1, ComboBox2, ComboBox1, ComboBox3}, false);
  LinkFilter(ComboBox3, DateTimePicker1);
  LinkFilter(ComboBox4, DateTimePicker1);

  if (kind == FullStatus) {
    SetFitColumns(false);
    Column("texth", "楼宇名称", 74, false, CountFooter);
    Column("texta", "房屋代码", 80, true);
    Column("textb", "业主名称", 78, true);
    Column("textl", "联系电话", 100, false);
    Column("textf", "年度", 46, true);
    Column("textg", "月份", 34, true);
    Column("textc", "应  缴|项  目", 96, true);
    Column("moneya", "应  缴|金额", 61, true, SumFooter);
    Column("textd", "已  缴|项  目", 94, true);
    Column("moneyb", "已  缴|金额", 62, true, SumFooter);
    Column("texte", "未  缴|项  目", 95, true);
    Column("moneyc", "未  缴|金额", 60, true, SumFooter);
    Column("textj", "银行帐号", 115, false);
    Column("textk", "开户银行", 120, false);
    Column("texti", "楼宇单元", 60, false);
    Column("textm", "单据号码", 80, false);
  } else if (kind == Paid) {
    // Three dates and times beside the codes and names: the columns keep their widths and the
    // list scrolls, rather than squeezing the estate and names to fit the window.
    SetFitColumns(false);
    Column("texth", "楼宇名称", 60, false, CountFooter);
    Column("texta", "房屋代码", 80, true);
    Column("textb", "业主名称", 80, true);
    Column("textl", "联系电话", 100, false);
    Column("texte", "年度", 60, true);
    Column("textf", "月份", 40, true);
    Column("dateb", "开始日期", 80, true);
    Column("datec", "结束日期", 80, true);
    Column("textd", "项  目", 114, true);
    Column("moneyb", "金 额", 74, true, SumFooter);
    Column("datea", "缴费日期", 97, true);
    Column("textj", "银行帐号", 121, false);
    Column("textk", "开户银行", 86, false);
    Column("texti", "楼宇单元", 0, false);
    Column("textm", "单据号码", 80, false);
  } else {
    Column("texth", "楼宇名称", 60, false, CountFooter);
    Column("texta", "房屋代码", 85, true);
    Column("textb", "业主名称", 90, true);
    Column("textl", "联系电话", 100, false);
    Column("texte", "年度", 60, true);
    Column("textf", "月份", 40, true);
    Column("dateb", "开始日期", 80, true);
    Column("datec", "结束日期", 80, true);
    Column("textd", "项  目", 150, true);
    Column("moneyb", "金 额", 100, true, SumFooter);
    Column("textj", "银行帐号", 122, false);
    Column("textk", "开户银行", 93, false);
    Column("texti", "楼宇单元", 60, false);
  }
  // Two estates keep the same house codes: each line's estate beside its code, on the screen,
  // in print and in the list that goes to the bank.
  EstateColumn("textn");
}

// The writer of a bill-row list's lines over a long period, part by part in the list's order
// (TScratchFill::Grow): the rows without a house code (first in that order), then a few house
// codes at a time, each part's rows sought by the index of house codes and sorted alone.
// `insertSelect` is "insert into 通用 (…) select …", `fromWhere` gives the rest of the statement
// with a further condition on the rows (" and …") added to its WHERE. Each part runs in a short
// transaction of the local connection of its own (DbBackend::queryGrowing), so that another
// seat's payment waits for one part at most; the main database is kept attached by the writer
// until the list ends.
// A part of a bill-row list holds as many houses as the one rule of every reading in parts gives
// (SqlitePartRows, counted in houses: from two, one at the fewest, kMostHousesPerPart at most).
constexpr int kMostHousesPerPart = 32;
// The index of the unpaid rows holds a few of each house's rows: a part walking it takes more
// houses (the fewer parts, the less each part's own work counts in the list's time).
constexpr int kMostUnpaidHousesPerPart = 256;
// A part's rows are first written into a table of a database in memory (bills_part) within the
// part's own transaction, which then ends: its commit writes nothing to a file, and lets the
// main database go at once. The rows then go into the scratch table in a transaction that reads
// nothing of the main database, so that another seat's payment does not wait for the scratch
// table's pages being written out on a busy disk too. Without that database, or inside a
// transaction begun before, the part writes the scratch table straight away.
// `byHouse` names the index of house codes the parts walk and `rowsOf` the condition of the rows
// that index holds (empty for one of every row): the list of unpaid rows walks the index of the
// unpaid rows alone, and a part then reads none of its houses' paid rows.
static std::function<bool()> BillRowParts(const QStringList& targets, const QString& sources,
                                          std::function<QString(const QString&)> fromWhere,
                                          std::shared_ptr<TMainDatabaseOnLocal> mainDatabase,
                                          const QString& byHouse, const QString& rowsOf) {
  const QString columns = targets.join(u(", "));
  // A table of the list's columns (a table is not dropped while the list reads its lines).
  const QString part = u("bills_part.\"通用_%1\"").arg(qHash(columns), 0, 16);
  // Writes the rows of `range`; returns the milliseconds from `held`'s start until the part let
  // the office go (the copy into the scratch table after the part's commit holds none of it).
  const auto writeRows = [=](const QString& range, const QElapsedTimer& held) -> qint64 {
    TADOConnection* local = Dm1->db_local;
    auto* db = static_cast<sqlite3*>(local->sqliteHandle());
    const bool ownPart = !local->InTransaction() && !sqlite3_get_autocommit(db) && sqlite3_db_filename(db, "bills_part");
    if (!ownPart) {
      local->Execute(u("insert into 通用 (") + columns + u(") select ") + sources + fromWhere(range));
      return held.elapsed();
    }
    local->Execute(u("create table if not exists ") + part + u(" as select ") + columns + u(" from temp.通用 where 0"));
    local->Execute(u("delete from ") + part);
    local->Execute(u("insert into ") + part + u(" (") + columns + u(") select ") + sources + fromWhere(range));
    local->Execute(u("commit"));
    const qint64 ms = held.elapsed();
    local->Execute(u("begin"));
    local->Execute(u("insert into temp.通用 (") + columns + u(") select ") + columns + u(" from ") + part + u(" order by _rowid_"));
    local->Execute(u("delete from ") + part);
    return ms;
  };
  struct State {
    int part = 0;
    bool done = false;
    QString low;  // the first house code of the next part
    SqlitePartRows houses;  // the houses of the next part
  };
  auto state = std::make_shared<State>(State{0, false, QString(),
                                             SqlitePartRows(2, 1, rowsOf.isEmpty() ? kMostHousesPerPart : kMostUnpaidHousesPerPart)});
  return [=]() -> bool {
    if (state->done) return false;
    if (!mainDatabase->Attached()) throw EDatabaseError(u("统计数据读取中断，请重新统计。"));
    const int part = state->part++;
    if (part == 0) {
      QElapsedTimer held;
      held.start();
      writeRows(u(" and b.房屋代码 is null"), held);
      return true;
    }
    // A few houses first (the first page), then more at a time while a part stays short, fewer
    // when one took long (a loaded machine): each part holds the office from the other seats'
    // commits while it is written, and keeps the window waiting.
    const int houses = state->houses.rows();
    // The part holds the office from its first reading (the next part's first code) to the
    // commit of its rows into memory.
    QElapsedTimer held;
    held.start();
    // The first house code of the part after this one: codes compared as the table compares
    // them (letter case aside), as the list's order does.
    TADOQuery next;
    next.SetConnection(Dm1->db_local);
    next.SQL.Add(u("select 房屋代码 from kelo.收费明细表 indexed by %1 where %2房屋代码 >= %3 "
                   "group by 房屋代码 order by 房屋代码 limit 1 offset %4")
                     .arg(byHouse, rowsOf.isEmpty() ? QString() : rowsOf + u(" and "), SqlQuote::Stored(state->low))
                     .arg(houses));
    next.Open();
    const bool last = next.IsEmpty();
    const QString high = last ? QString() : next.Fields()[0]->AsString();
    next.Close();
    QString range = u(" and b.房屋代码 >= %1").arg(SqlQuote::Stored(state->low));
    if (!last) range += u(" and b.房屋代码 < %1").arg(SqlQuote::Stored(high));
    const qint64 ms = writeRows(range, held);
    state->houses.took(houses, ms);
    state->low = high;
    state->done = last;
    return true;
  };
}

void TBillRowList::FillFilterLists() {
  FillBuildings(ComboBox2, BuildingRows::BillRows);
  FillChargeItems(ComboBox3);
  FillAssociatedUnits(ComboBox4);
}

void TBillRowList::RunStatistics() {
  YearMonth from, to;
  bool paymentDates = false;
  TDateTime paidFrom = 0, paidTo = 0;
  if (kind_ == Paid) {
    if (!DateTimePicker1->Date() || !DateTimePicker2->Date()) {
      ShowNotice(u("没有输入应缴日期,请重新输入!"));
      DateTimePicker1->setFocus();
      return;
    }
    const bool empty1 = DateEditorEmpty(DBDateTimeEditEh1), empty2 = DateEditorEmpty(DBDateTimeEditEh2);
    if (empty1 != empty2) {
      ShowInformation(u("实缴时间输入错误,请重新输入"));
      DBDateTimeEditEh1->setFocus();
      return;
    }
    if (!empty1) {
      // Unreadable dates raise the platform's conversion error before anything is computed.
      paidFrom = ReadTypedDate(DBDateTimeEditEh1->Text());
      paidTo = ReadTypedDate(DBDateTimeEditEh2->Text());
      if (paidTo < paidFrom) {
        ShowInformation(u("实缴时间从不能大于实缴时间到,请重新输入"));
        DBDateTimeEditEh1->setFocus();
        return;
      }
      paymentDates = true;
    }
  }
  if (!ReadPeriod(from, to, u(kind_ == Paid ? "没有输入应缴日期,请重新输入!" : "没有输入缴费时间,请重新输入!"))) return;

  TConditionText c;
  if (kind_ == Unpaid) c.Add(kUnpaid);
  if (kind_ == Paid) c.Add(kPaid);
  HouseFilter houseFilter;
  if (!ReadHouseFilter(houseFilter)) return;
  c.AddWhenFilled(houseFilter.rows, houseFilter.rows);
  c.AddWhenFilled(text(ComboBox2), Containing(u("楼宇名称"), text(ComboBox2)));
  c.AddWhenFilled(text(ComboBox1), KeptCodeIs(u("楼宇单元"), FilterValue(ComboBox1)));
  c.AddWhenFilled(text(ComboBox3), ChargeItemIs(u("收费名称"), FilterValue(ComboBox3)));
  c.AddWhenFilled(text(ComboBox4), Containing(u("关联单位"), text(ComboBox4).trimmed()));
  c.Add(DatedWithin(u("开始日期"), MonthStartText(from.year, from.month),
                    QStringLiteral("%1-%2-1 23:59:59").arg(to.year).arg(to.month)));
  if (paymentDates)
    c.Add(StoredDateWithin(u("缴费时间"), SqlQuote::DateText(DateOf(paidFrom)),
                           SqlQuote::DateText(EndOfDay(paidTo))));

  StartAnimation();
  // The lines: one per bill row, the scratch table's column and what it shows. A text shows
  // as empty where the row holds none, a date as nothing, an amount as 0.
  const QString paid = PaidBillTerm(u("b"));
  const auto shown = [](const QString& e) { return u("coalesce(") + e + u(",'')"); };
  const auto date = [](const QString& e) { return u("nullif(") + e + u(",'')"); };
  const auto house = [&](const char* field) { return shown(u("h.") + u(field)); };
  std::vector<std::pair<const char*, QString>> columns{
      {"texth", shown(u("b.楼宇名称"))}, {"texti", shown(u("b.楼宇单元"))}, {"texta", shown(u("b.房屋代码"))},
      {"textb", shown(u("b.业主名称"))}, {"textl", house("联系电话")},        {"textj", house("银行帐号")},
      {"textk", house("开户银行")},        {"textn", u("coalesce(e.name, b.小区名称, '')")}};
  if (kind_ == FullStatus) {
    columns.insert(columns.end(), {{"textf", shown(u("b.年度"))},
                                   {"textg", shown(u("b.月份"))},
                                   {"textc", shown(u("b.收费名称"))},
                                   {"moneya", u("coalesce(") + StoredAmountTerm(u("b.收费金额")) + u(",0)")},
                                   {"textd", u("case when %1 then %2 end").arg(paid, shown(u("b.收费名称")))},
                                   {"textm", u("case when %1 then %2 end").arg(paid, shown(u("b.单据号码")))},
                                   {"moneyb", u("case when %1 then coalesce(%2,0) end").arg(paid, StoredAmountTerm(u("b.收费金额")))},
                                   {"texte", u("case when not %1 then %2 end").arg(paid, shown(u("b.收费名称")))},
                                   {"moneyc", u("case when not %1 then coalesce(%2,0) end").arg(paid, StoredAmountTerm(u("b.收费金额")))}});
  } else {
    columns.insert(columns.end(), {{"texte", shown(u("b.年度"))},
                                   {"textf", shown(u("b.月份"))},
                                   {"dateb", date(u("b.开始日期"))},
                                   {"datec", date(u("b.结束日期"))},
                                   {"textd", shown(u("b.收费名称"))},
                                   {"moneyb", u("coalesce(") + StoredAmountTerm(u("b.收费金额")) + u(",0)")}});
    if (kind_ == Paid) columns.insert(columns.end(), {{"textm", shown(u("b.单据号码"))}, {"datea", date(u("b.缴费时间"))}});
  }
  // The bill rows with their house's telephone and bank details and their estate's name, in one
  // query: the house and the estate of the bill's estate by the one rule (two estates may use
  // the same house codes; estate codes compared without regard to case; a bill written without
  // an estate belongs to the house of the lowest estate code keeping its code).
  // Rows of a house and start date keep the order they were written in.
  const int months = int(MonthsBetween(from, to).size());
  // `table`: the bill table as the statement reads it; `range`: a further condition.
  const auto fromClause = [=](const QString& schema, const QString& table, const QString& range) {
    return u(" from ") + schema + table +
           u(" left join (select coalesce(小区代码,'') as ec, 房屋代码 as hc, 银行帐号, 开户银行, 联系电话 from ") + schema +
           u("房屋资料 group by ") + SqlQuote::StoredKey(u("coalesce(小区代码,'')")) + u(", ") + SqlQuote::StoredKey(u("房屋代码")) + u(") h on h.hc = b.房屋代码 and h.ec = ") +
           RowEstateTerm(u("b"), schema) + u(" left join (select 小区代码 as code, min(小区名称) as name from ") + schema +
           u("小区资料 group by ") + SqlQuote::StoredKey(u("小区代码")) + u(") e on e.code = ") + RowEstateTerm(u("b"), schema) + u(" where ") + c.Text() + range +
           u(" order by b.房屋代码, b.开始日期, b.rowid");
  };
  // A short period goes by the index of dates (not by a walk of the whole table in the order of
  // the list's house codes).
  const QString billTable = BillTableFor(months, u("b"), u("indexed by 收费明细表_开始日期"));
  QStringList targets, sources;
  for (const auto& [target, source] : columns) targets << u(target), sources << source;
  auto mainDatabase = std::make_shared<TMainDatabaseOnLocal>();
  if (mainDatabase->Attached() && ReadsMostBills(months)) {
    // The database in memory the parts pass through, attached once (never inside a transaction).
    auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
    if (!sqlite3_db_filename(local, "bills_part") && sqlite3_get_autocommit(local))
      Dm1->db_local->Execute(u("attach database ':memory:' as bills_part"));
    // A long period holds up to every bill row: the lines are written a few houses at a time,
    // in the list's order, while the list reads them (the houses by the index of house codes,
    // each part's rows sorted alone), so that the first page shows after a few houses instead
    // of after every row is written and sorted. Each part holds the main database only while
    // it is written; when another seat commits between parts the clerk is told and may run
    // the list again. The writer holds the attachment (its detach here would ask the list for
    // its rest) and lets it go when the list ends.
    // The unpaid rows have an index of their own (a few of every house's rows). A file whose
    // index of that name another tool dropped, or built over other rows, lists them by the
    // index of every house's rows: the parts' statements are those the index serves.
    bool byUnpaid = false;
    if (kind_ == Unpaid) {
      auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
      const QByteArray probe =
          (u("select 1") + fromClause(u("kelo."), u("收费明细表 b indexed by 收费明细表_未缴费"), u(" and b.房屋代码 >= ''")))
              .toUtf8();
      sqlite3_stmt* st = nullptr;
      byUnpaid = sqlite3_prepare_v2(local, probe.constData(), int(probe.size()), &st, nullptr) == SQLITE_OK;
      sqlite3_finalize(st);
    }
    const QString byHouse = byUnpaid ? u("收费明细表_未缴费") : u("收费明细表_房屋_月份");
    linesSelect_ = u("select ") + sources.join(u(", ")) + fromClause(u("kelo."), u("收费明细表 b indexed by ") + byHouse, QString());
    TScratchFill fill;
    fill.Grow(BillRowParts(targets, sources.join(u(", ")),
                           [=](const QString& range) {
                             return fromClause(u("kelo."), u("收费明细表 b indexed by ") + byHouse, range);
                           },
                           std::move(mainDatabase), byHouse, byUnpaid ? kUnpaid : QString()),
              targets, ListChangedWhileRead());
    fill.Commit();
    return;
  }
  linesSelect_ = u("select ") + sources.join(u(", ")) + fromClause(mainDatabase->Attached() ? u("kelo.") : QString(), billTable, QString());
  if (mainDatabase->Attached()) {
    // The database writes the lines itself; the list reads them once.
    TScratchFill fill;
    fill.InsertSelect(u("insert into 通用 (") + targets.join(u(", ")) + u(") select ") + sources.join(u(", ")) +
                          fromClause(u("kelo."), billTable, QString()),
                      {}, targets);
    fill.Commit();
    return;
  }
  QStringList named;
  for (const auto& [target, source] : columns) named << source + u(" as ") + u(target);
  TADOQuery* rows = Dm1->q_search;
  OpenLines(rows, {u("select ") + named.join(u(", ")) + fromClause(QString(), billTable, QString())});
  TScratchFill fill;
  std::vector<TField*> fields;
  for (const auto& column : columns) fields.push_back(rows->FieldByName(u(column.first)));
  TScratchFill::Line line;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    line.clear();
    for (size_t i = 0; i < columns.size(); ++i) line.push_back({columns[i].first, fields[i]->Value()});
    fill.Append(line);
  }
  fill.Commit();
  rows->Close();
}

// =======================================================================================
// 统计缴费情况(按收费项目+楼宇)

TForm_statistics_storey::TForm_statistics_storey(QWidget* parent)
    : TStatisticsWindow(parent, QStringLiteral("Form_statistics_storey"), u("统计缴费情况(按收费项目+楼宇)"),
                        u("统计缴费情况(按楼宇+收费项目)"), Options{true, true, true, QString()}) {
  AddPicker("DateTimePicker1", "缴费时间从：");
  AddPicker("DateTimePicker2", "到：");
  AddCombo("ComboBox1", "收费项目：", false);
  AddCombo("ComboBox2", "楼宇名称：");
  FinishFilterPanel();
  ChainFilters({DateTimePicker1, DateTimePicker2, ComboBox1, ComboBox2}, true);

  Column("textb", "收费项目", 100, false, CountFooter);
  Column("texta", "楼宇名称", 100, true)->Footer()->SetAlignment(taCenter);
  EstateColumn("texte");
  Column("moneya", "本期应缴", 90, true, SumFooter);
  Column("moneyb", "本期已缴", 90, true, SumFooter);
  Column("moneyc", "本期未缴", 90, true, SumFooter);
  Column("moneyd", "累计应缴", 90, false, SumFooter);
  Column("moneye", "累计已缴", 90, false, SumFooter);
  Column("moneyf", "累计未缴", 90, false, SumFooter);
  // The period's first and last moments ("2025-12-31 23:59:59") show whole.
  const int moment = QFontMetrics(DBGridEh1->font()).horizontalAdvance(u("0000-00-00 00:00:00")) + 8;
  Column("textc", "统计时间从", moment, false);
  Column("textd", "统计时间到", moment, false);
}

void TForm_statistics_storey::FillFilterLists() {
  FillChargeItems(ComboBox1);
  FillNames(ComboBox2, BuildingLineNames());
}

void TForm_statistics_storey::RunStatistics() {
  YearMonth from, to;
  if (!ReadPeriod(from, to)) return;
  const QString start = MonthStartText(from.year, from.month);
  const QString end = MonthEndText(to.year, to.month);
  // All time: the table is read through (not indexed), never walked by the index of dates.
  const std::pair<QString, QString> allTime{u("2000-1-1 0:0:0"), u("2050-1-1 23:59:59")};

  TADOQuery* items = Dm1->q_iteminfo;
  QStringList itemLines{u("select * from 收费项目 ")};
  const bool oneItem = ComboBox1->currentIndex() >= 0 && IsFilled(text(ComboBox1));
  if (oneItem) itemLines << u("where (") + ChargeItemIs(u("收费名称"), FilterValue(ComboBox1)) + u(")");
  OpenLines(items, itemLines);
  // An item kept by several estates is listed once; each building takes its own estate's rows.
  QStringList itemNames;  // a null name: the rows without one
  QSet<QString> seenItems;
  const auto itemKey = [](const QString& name) {
    return TEstateLines::IsNoName(name) ? QStringLiteral("-") : u("+") + NoCaseKey(name);
  };
  for (items->First(); !items->Eof(); items->Next()) {
    const QString name = items->FieldByName(u("收费名称"))->AsString();
    if (!seenItems.contains(itemKey(name))) {
      seenItems.insert(itemKey(name));
      itemNames << name;
    }
  }
  // Without an item chosen, an office keeping no items still lists its bills by their names.
  if (oneItem && itemNames.isEmpty()) return;
  // An office keeping no building in 楼宇资料 (or none of the name chosen) still has its bills'
  // buildings: they are lines of their own (BuildingGroups). Only when no line of either is
  // chosen does the run end with the list as it was.
  TBuildingLines buildings = ReadBuildingLines(text(ComboBox2), QString());

  StartAnimation();
  // Six sums of every item and building in one pass over the rows of all time and of the
  // period, in the order they are stored: a period may reach before or beyond all time. Each
  // row's two dates are tested once, as keys of its group, and its date's form once, as it is
  // taken; its amount goes to the period's sums, all time's or both.
  const QString inPeriod = DateOfTakenRowWithin(u("开始日期"), start, end);
  const QString inAllTime = DateOfTakenRowWithin(u("开始日期"), allTime.first, allTime.second);
  QHash<QString, std::array<Money, 6>> sums;  // per item and building line
  for (const TBuildingGroup& group :
       BuildingGroups(buildings, {u("收费名称"), u("(") + inPeriod + u(")"), u("(") + inAllTime + u(")")},
                      {u("收费金额"), u("case when ") + kPaid + u(" then 收费金额 end"), u("case when ") + kUnpaid + u(" then 收费金额 end")},
                      u("from 收费明细表 not indexed where ") + DatedWithinAny(u("开始日期"), {allTime, {start, end}}),
                      ListChangedWhileRead())) {
    // Without an item chosen every row is on one line, as the settlement lists them: a name
    // no item keeps, or none at all, is a line of its own after the items'.
    const QString& name = group.keys[0];
    if (!oneItem && !seenItems.contains(itemKey(name))) {
      seenItems.insert(itemKey(name));
      itemNames << name;
    }
    std::array<Money, 6>& six = sums[GroupKey({itemKey(name), num(group.line)})];
    for (int to : {group.keys[1] == u("1") ? 0 : -1, group.keys[2] == u("1") ? 3 : -1})
      if (to >= 0)
        for (size_t k = 0; k < 3; ++k) six[size_t(to) + k] += group.sums[k];
  }
  if (!buildings.shown.contains(true)) return;

  const TEstateNames estates(Dm1->ADO_system);
  TScratchFill fill(u(" order by texta"));
  for (const QString& item : itemNames) {
    for (int b = 0; b < buildings.names.size(); ++b) {
      if (!buildings.shown[b]) continue;
      const std::array<Money, 6> six = sums.value(GroupKey({itemKey(item), num(b)}));
      bool any = false;
      for (Money v : six) any = any || v != Money();
      if (!any) continue;
      fill.Append({{"texta", buildings.names[b]},
                   {"texte", estates.Of(buildings.lines.EstateOf(b))},
                   {"textb", TEstateLines::IsNoName(item) ? TEstateLines::NoName() : item},
                   {"textc", start},
                   {"textd", end},
                   {"moneya", six[0]},
                   {"moneyb", six[1]},
                   {"moneyc", six[2]},
                   {"moneyd", six[3]},
                   {"moneye", six[4]},
                   {"moneyf", six[5]}});
    }
  }
  fill.Commit();
  items->Close();
}

// =======================================================================================
// 统计缴费情况(按月份+楼宇)

TForm_statistics_month_storey::TForm_statistics_month_storey(QWidget* parent)
    : TStatisticsWindow(parent, QStringLiteral("Form_statistics_month_storey"), u("统计缴费情况(按月份+楼宇)"),
                        u("统计缴费情况(按月份+楼宇)"), Options{true, true, true, QStringLiteral("statistics_month_storey")}) {
  AddCombo("ComboBox1", "缴费年度：", false, YearsFrom(2003, LatestBillYear()));
  AddCombo("ComboBox2", "楼宇名称：");
  AddCombo("ComboBox3", "收费项目：", false);
  AddCombo("ComboBox4", "缴费状态：", false, {u("应缴"), u("实缴"), u("未缴")});
  FinishFilterPanel();
  ChainFilters({ComboBox1, ComboBox2, ComboBox3, ComboBox4}, true);

  Column("texta", "楼宇名称", 70, true, CountFooter)->Footer()->SetAlignment(taCenter);
  EstateColumn("textd");
  Column("textb", "收费名称", 100, false);
  Column("textc", "状态", 35, false);
  const char* months[] = {"一月份", "二月份", "三月份", "四月份", "五月份", "六月份",
                          "七月份", "八月份", "九月份", "十月份", "十一月份", "十二月份"};
  for (int k = 0; k < 12; ++k) {
    const QByteArray field = QByteArray("money") + char('a' + k);
    TColumnEh* c = Column("", months[k], 58, k < 3, SumFooter);
    c->SetFieldName(QString::fromLatin1(field));
  }
  Column("moneym", "合计", 65, false, SumFooter);
}

void TForm_statistics_month_storey::FillFilterLists() {
  FillNames(ComboBox2, BuildingLineNames());
  FillChargeItems(ComboBox3);
}

void TForm_statistics_month_storey::RunStatistics() {
  const QString year = text(ComboBox1).trimmed();
  if (year.isEmpty()) {
    ShowMessage(u("没有输入缴费年度,重新输入"));
    ComboBox1->setFocus();
    return;
  }
  const int y = year.toInt();
  // The building box chooses the buildings listed, as in the building totals.
  // Lines of their own join those of 楼宇资料, even when it keeps none; without a line of either
  // the run ends with the list as it was.
  TBuildingLines buildings = ReadBuildingLines(text(ComboBox2), u("order by 楼宇代码, 小区代码"));

  const QString item = ComboBox3->currentIndex() >= 0 ? FilterValue(ComboBox3) : QString();
  const QString status = ComboBox4->currentIndex() >= 0 ? text(ComboBox4) : QString();

  StartAnimation();
  // Each building's twelve monthly sums in one grouped pass over the year's rows.
  TConditionText rows;
  if (IsFilled(item)) rows.Add(ChargeItemIs(u("收费名称"), item));
  if (status == u("实缴")) rows.Add(kPaid);
  else if (status == u("未缴")) rows.Add(kUnpaid);
  rows.Add(BillsDatedWithin(12, u("开始日期"), MonthStartText(y, 1), MonthEndText(y, 12)));
  QVector<std::array<Money, 12>> monthly;
  for (const TBuildingGroup& group : BuildingGroups(buildings, {u("cast(substr(开始日期, 6, 2) as integer)")}, {u("收费金额")},
                                                    u("from ") + BillTableFor(12) + u(" where ") + rows.Text(),
                                                    ListChangedWhileRead())) {
    const int k = group.keys[0].toInt();
    if (k < 1 || k > 12) continue;
    if (monthly.size() <= group.line) monthly.resize(group.line + 1);
    monthly[group.line][size_t(k - 1)] += group.sums[0];
  }
  // Lines of their own may have joined those of 楼宇资料.
  monthly.resize(buildings.names.size());
  if (!buildings.shown.contains(true)) return;

  const TEstateNames estates(Dm1->ADO_system);
  TScratchFill fill;
  for (int b = 0; b < buildings.names.size(); ++b) {
    if (!buildings.shown[b]) continue;
    Money total;
    for (const Money& m : monthly[b]) total += m;
    TScratchFill::Line line{{"texta", buildings.names[b]},
                            {"textd", estates.Of(buildings.lines.EstateOf(b))},
                            {"textb", IsFilled(item) ? year + u("年") + item : year + u("年所有收费项目")},
                            {"textc", status.isEmpty() ? u("应缴") : status},
                            {"moneym", total}};
    static const char* fields[] = {"moneya", "moneyb", "moneyc", "moneyd", "moneye", "moneyf",
                                   "moneyg", "moneyh", "moneyi", "moneyj", "moneyk", "moneyl"};
    for (int k = 0; k < 12; ++k) line.push_back({fields[k], monthly[b][size_t(k)]});
    fill.Append(line);
  }
  fill.Commit();
}
