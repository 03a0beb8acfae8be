#include "billing/meter.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "shell/windowparts.h"
#include "shell/storedcode.h"
#include "billing/billingwindow.h"
#include "billing/billmonths.h"
#include "billing/estateitems.h"
#include "billing/estatescope.h"
#include "billing/jiaofeidan.h"
#include "billing/shownrows.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/depositrange.h"

namespace {

// The rows whose date column `field` lies in a billing month (StoredDateWithin).
QString monthCondition(const char* field, int year, int month) {
  return StoredDateWithin(u(field), SqlQuote::DateText(FirstDayOfMonth(year, month)),
                          SqlQuote::DateText(EndOfDay(LastDayOfMonth(year, month))));
}

}  // namespace

const MeterKind& ElectricityMeter() {
  static const MeterKind kind{u("楼宇电表分摊"), u("电费"), false};
  return kind;
}
const MeterKind& WaterMeter() {
  static const MeterKind kind{u("楼宇水表分摊"), u("水费"), true};
  return kind;
}

int DivideHalfEven(int numerator, int denominator) {
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  // Floor division, then the remainder decides: above half up, half to the even neighbour.
  int q = numerator / denominator;
  int r = numerator % denominator;
  if (r < 0) r += denominator, --q;
  const int twice = 2 * r;
  if (twice > denominator || (twice == denominator && (q % 2 != 0))) ++q;
  return q;
}

int WholeHalfEven(double value) { return int(std::nearbyint(value)); }

QVector<int> SplitConsumption(int total, int parts) {
  QVector<int> split;
  if (parts <= 0 || total < 0) return split;
  const int base = total / parts;
  const int extra = total % parts;
  split.reserve(parts);
  for (int i = 0; i < parts; ++i) split.append(base + (i < extra ? 1 : 0));
  return split;
}

OwnersMetered OwnersMeteredUse(TADOConnection* connection, const MeterKind& kind, const QString& estate,
                               const QString& buildingCode, int year, int month) {
  TADOQuery q;
  q.SetConnection(connection);
  q.SQL.Add(u("select count(*) as cc,sum(面积或数量) as shuliang from 收费明细表 "));
  q.SQL.Add(u("where ") + EstateBuilding(estate, buildingCode) + u("and") + KeptCodeIs(u("收费名称"), kind.meteredItem) +
            u("and") + monthCondition("开始日期", year, month));
  q.Open();
  OwnersMetered m;
  m.count = q.FieldByName(u("cc"))->AsInteger();
  m.consumption = WholeHalfEven(q.FieldByName(u("shuliang"))->AsFloat());
  return m;
}

std::optional<int> PreviousClosingReading(TADOConnection* connection, const MeterKind& kind, const QString& estate,
                                          const QString& buildingCode, int year, int month) {
  if (--month == 0) month = 12, --year;
  TADOQuery q;
  q.SetConnection(connection);
  q.SQL.Add(u("select 本月止码 from ") + kind.table + u(" "));
  q.SQL.Add(u("where ") + monthCondition("收费日期", year, month) + u("and") + EstateBuilding(estate, buildingCode));
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.Fields()[0]->AsInteger();
}

MeterFigures ComputeMeterFigures(const MeterFigures& typed, const OwnersMetered& metered,
                                 std::optional<int> previous) {
  MeterFigures f = typed;
  if (metered.count > 0) {
    f.owners = metered.count;
    f.ownersUse = metered.consumption;
  }
  if (previous && *previous > 0) f.previousReading = *previous;
  f.buildingUse = f.currentReading - f.previousReading;
  f.common = f.buildingUse - f.ownersUse;
  if (f.owners > 0) f.share = DivideHalfEven(f.common, f.owners);
  return f;
}

ApportionOutcome ApportionBuildingMeter(TADOConnection* connection, const MeterKind& kind,
                                        const MeterApportionment& a, const BillProgress& progress) {
  ApportionOutcome outcome;
  // The item chosen: a name as kept, or as typed (ChargeItemIs). The rows are written under the
  // name of the item that prices them as it reads (TwinItemRefusal), and the rows of that item
  // already there are found by it: "水费 " kept beside "水费" is another item, which no row may be
  // written under. Without such an item, under the typed name as it reads.
  QString item = TypedCode(a.item);
  const QString chosen = item.isEmpty() ? QString() : a.item;
  const TDateTime first = FirstDayOfMonth(a.year, a.month), last = LastDayOfMonth(a.year, a.month);
  const QString unpaid = u("未缴费");
  const QString year = QString::number(a.year), month = QString::number(a.month);
  // Read under the write lock, so what is written follows what the file holds now.
  const int level = connection->TransactionLevel() + 1;
  try {
    connection->BeginWriteTrans();
    {
      TADOQuery q;
      q.SetConnection(connection);
      q.SQL.Add(u("select 单价, 收费名称, 小区代码 from 收费项目 "));
      // The price is the building's own estate's item of that name (two estates may keep the
      // same item at different prices); an item kept without an estate serves every estate.
      q.SQL.Add(u("where ") + (chosen.isEmpty() ? u("(1=0)") : ChargeItemIs(u("收费名称"), chosen)) + AndItemsOfEstate(a.gardenCode) +
                GardenCondition());
      q.SQL.Add(OwnItemsFirst(a.gardenCode));
      q.Open();
      // As the one reader of stored amounts reads it: a price that reads as no amount refuses
      // the apportionment (rolled back), naming the item and the text.
      if (!q.IsEmpty()) {
        outcome.price = WrittenAmount(u("收费项目"), &q, "单价", u("分摊"));
        item = q.FieldByName(u("收费名称"))->AsString();
      }
    }
    if (const QString refusal = TwinItemRefusal(item, TwinItemKeysOfEstate(connection, a.gardenCode), u("这次没有分摊。"));
        !refusal.isEmpty())
      throw EPaymentRefused(refusal);
    item = TypedCode(item);
    const auto rowsOfItem = [&](const QString& field) {
      return item.isEmpty() ? KeptCodeIs(field, item) : ChargeItemIs(field, item);
    };
    // The building's houses with the month's row of the item each already has, in one read:
    // a house's row is found by the bill rows' key (house, year, month, item, estate).
    TADOQuery houses;
    houses.SetConnection(connection);
    houses.SQL.Add(u("select h.房屋代码, h.小区代码, h.小区名称, h.楼宇代码, h.楼宇名称, h.楼宇单元, h.业主名称, h.rowid as house, "
                     "b.rowid as bill, b.缴费状态 as state, "));
    // Of a house without the month's row, the years and months of its rows of the item that are
    // not in the stored form (another tool's, left as stored by the start): one may be the month.
    houses.SQL.Add(u("case when b.rowid is null then (select group_concat(coalesce(k.年度,'') || char(31) || coalesce(k.月份,''), "
                     "char(30)) from 收费明细表 k where k.房屋代码=h.房屋代码 and ") + rowsOfItem(u("k.收费名称")) +
                   u(" and ") + RowEstateTerm(u("k")) + u("=coalesce(h.小区代码,'') and not (") +
                   StoredFormCondition(StoredForm::Year, u("k.年度"), CheckWords::AnyFile) + u(" and ") +
                   StoredFormCondition(StoredForm::Month, u("k.月份"), CheckWords::AnyFile) +
                   u(")) end as kept from 房屋资料 h left join 收费明细表 b "));
    // The house's row of the month by the estate rule: the one written with its estate (in any
    // letter case), else one written without an estate that the house owns.
    houses.SQL.Add(u("on b.rowid=(select x.rowid from 收费明细表 x where x.房屋代码=h.房屋代码 and x.年度=") + SqlQuote::Text(year) +
                   u(" and x.月份=") + SqlQuote::Text(month) + u(" and ") + rowsOfItem(u("x.收费名称")) + u(" and ") +
                   RowEstateTerm(u("x")) + u("=coalesce(h.小区代码,'') order by coalesce(x.小区代码,'')='' limit 1)"));
    houses.SQL.Add(u("where (h.小区代码=") + SqlQuote::Stored(a.gardenCode) + u(")and(h.楼宇代码=") +
                   SqlQuote::Stored(a.buildingCode) + u(")"));
    houses.SQL.Add(u("order by h.房屋代码"));
    houses.Open();
    // A paid row keeps what was paid: the whole run is refused rather than leaving one house
    // with an old share and the total no longer adding up.
    TField* bill = houses.FieldByName(u("bill"));
    TField* state = houses.FieldByName(u("state"));
    TField* kept = houses.FieldByName(u("kept"));
    // The columns every row gets; the house's own follow in this order.
    static const char* const houseColumns[] = {"房屋代码", "小区代码", "小区名称", "楼宇代码", "楼宇名称", "楼宇单元", "业主名称"};
    for (houses.First(); !houses.Eof(); houses.Next()) {
      // A house whose code or name another tool kept with a nought byte would have it copied
      // into its bill row: the run is refused, naming the house's row, before anything is written.
      for (const char* column : houseColumns)
        RefuseNoughtByte(u("房屋资料"), houses.FieldByName(u("house"))->AsLargeInt(), u(column), houses.FieldByName(u(column))->AsString(),
                         u("分摊"));
      if (!bill->IsNull() && state->AsString() != unpaid) {
        connection->RollbackTrans();
        outcome.paidHouse = houses.FieldByName(u("房屋代码"))->AsString();
        return outcome;
      }
      // A house whose row of the month would be appended beside a row of the item that may be
      // that month: the run is refused, as for a paid row, and the house named.
      if (bill->IsNull() && !kept->IsNull()) {
        THeldBillMonths held;
        for (const QString& row : kept->AsString().split(QChar(30)))
          held.Add(item, row.section(QChar(31), 0, 0), row.section(QChar(31), 1));
        StoredBillMonth stored;
        if (held.At(item, a.year, a.month, &stored) != MonthHeld::No)
          AddDoubtfulMonth(outcome.doubtful, houses.FieldByName(u("房屋代码"))->AsString(), item, stored, a.year, a.month);
      }
    }
    if (!outcome.doubtful.isEmpty()) {
      connection->RollbackTrans();
      return outcome;
    }
    const QVector<int> parts = SplitConsumption(a.common, houses.RecordCount());
    const QString columns = u("收费名称, 单价, 收费金额, 计算公式, 本月表数, 上月表数, 面积或数量, 开始日期, 结束日期, 年度, 月份, "
                              "缴费状态, 房屋代码, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称");
    const QString insert = u("insert into 收费明细表 (") + columns + u(") values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QString update = u("update 收费明细表 set 收费名称=?, 单价=?, 收费金额=?, 计算公式=?, 本月表数=?, 上月表数=?, "
                             "面积或数量=?, 开始日期=?, 结束日期=?, 年度=?, 月份=?, 缴费状态=?, 房屋代码=?, 小区代码=?, "
                             "小区名称=?, 楼宇代码=?, 楼宇名称=?, 楼宇单元=?, 业主名称=? where rowid=?");
    std::vector<TField*> houseFields;
    for (const char* f : houseColumns) houseFields.push_back(houses.FieldByName(u(f)));
    int index = 0;
    const int total = int(parts.size());
    for (houses.First(); !houses.Eof(); houses.Next(), ++index) {
      if (progress) progress(index, total);
      const int quantity = parts[index];
      const Money amount = outcome.price * Money::fromInt(quantity);
      std::vector<Variant> values{Variant(item),       Variant(outcome.price),    Variant(amount),
                                  Variant(u("单价*数量")), Variant(0.0),              Variant(0.0),
                                  Variant(double(quantity)), Variant::dateTime(first), Variant::dateTime(last),
                                  Variant(year),         Variant(month),            Variant(unpaid)};
      for (TField* f : houseFields) values.push_back(f->Value());
      if (bill->IsNull()) {
        connection->Execute(insert, values);
      } else {
        values.push_back(Variant(bill->AsLargeInt()));
        connection->Execute(update, values);
      }
      outcome.total += amount;
      ++outcome.houses;
    }
    if (progress) progress(total, total);
    connection->CommitTrans();
  } catch (...) {
    RollbackFrom(connection, level);
    throw;
  }
  return outcome;
}

// ---------------------------------------------------------------------------------------
// The window

TForm_storeyammeter::TForm_storeyammeter(const MeterKind& kind, QWidget* parent) : TRecordForm(parent), kind_(kind) {
  setObjectName(kind.water ? QStringLiteral("Form_storeywatermeter") : QStringLiteral("Form_storeyammeter"));
  setWindowTitle(kind.water ? u("楼宇水表分摊管理(按使用量)") : u("楼宇电表分摊管理"));
  setWindowState(Qt::WindowMaximized);

  q_storeyinfo = NewQuery(this, "q_storeyinfo", Dm1->ADO_system);
  ds_storeyinfo = NewDataSource(this, "ds_storeyinfo", q_storeyinfo);
  t_storeyammeter = new TADOTable(this);
  t_storeyammeter->setObjectName(QStringLiteral("t_storeyammeter"));
  t_storeyammeter->SetConnection(Dm1->ADO_system);
  t_storeyammeter->TableName = kind.table;
  t_storeyammeter->MasterFields = u("小区代码;楼宇代码");
  t_storeyammeter->IndexFieldNames = u("小区代码;楼宇代码");
  // A line without an estate lists the readings kept without one (RowsOfBuildingLine).
  t_storeyammeter->MasterCondition = RowsOfBuildingLine;
  t_storeyammeter->SetMasterSource(ds_storeyinfo);
  ds_storeyammeter = NewDataSource(this, "ds_storeyammeter", t_storeyammeter);
  SetMainDataSet(t_storeyammeter);

  using W = TForm_storeyammeter;
  const auto [bar, row] = NewToolBar<W>(this, kFeeRecordBar,
                                        {{&W::bitbtn_add, "bitbtn_add", "增加", &W::bitbtn_addClick},
                                         {&W::bitbtn_edit, "bitbtn_edit", "编辑", &W::bitbtn_editClick},
                                         {&W::bitbtn_delete, "bitbtn_delete", "删除", &W::bitbtn_deleteClick},
                                         {&W::bitbtn_save, "bitbtn_save", "存盘", &W::bitbtn_saveClick},
                                         {&W::bitbtn_cancel, "bitbtn_cancel", "取消", &W::bitbtn_cancelClick},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::SpeedButton3, "SpeedButton3", "分摊", &W::SpeedButton3Click},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  auto* hints = new QLabel(u("提示：先把以下内容填正确，保存以后，按分摊即可！\n"
                             "每户分摊数量=（（楼宇本月止码-上月止码）-业主本月表数）/楼宇业主数"),
                           bar);
  hints->setStyleSheet(QStringLiteral("color: blue;"));
  row->addSpacing(16);
  row->addWidget(hints);
  row->addStretch(1);
  RegisterStandardToolStates();

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  DBEdit9 = NewBoundEditor<TDBEditEh>(panel, "DBEdit9", ds_storeyammeter, "楼宇代码");
  DBEdit4 = NewBoundEditor<TDBEditEh>(panel, "DBEdit4", ds_storeyammeter, "楼宇名称");
  DBDateTimeEditEh1 = NewBoundEditor<TDBDateTimeEditEh>(panel, "DBDateTimeEditEh1", ds_storeyammeter, "收费日期");
  DBEdit2 = NewBoundEditor<TDBEditEh>(panel, "DBEdit2", ds_storeyammeter, "上月止码");
  DBEdit3 = NewBoundEditor<TDBEditEh>(panel, "DBEdit3", ds_storeyammeter, "本月止码");
  DBEdit6 = NewBoundEditor<TDBEditEh>(panel, "DBEdit6", ds_storeyammeter, "本月表数");
  DBCheckBox1 = NewBoundEditor<TDBCheckBoxEh>(panel, "DBCheckBox1", ds_storeyammeter, "是否分摊");
  DBCheckBox1->Caption = u("分摊完毕：");
  DBEdit10 = NewBoundEditor<TDBEditEh>(panel, "DBEdit10", ds_storeyammeter, "业主本月表数");
  DBEdit11 = NewBoundEditor<TDBEditEh>(panel, "DBEdit11", ds_storeyammeter, "分摊数量");
  DBEdit7 = NewBoundEditor<TDBEditEh>(panel, "DBEdit7", ds_storeyammeter, "楼宇业主数");
  DBEdit8 = NewBoundEditor<TDBEditEh>(panel, "DBEdit8", ds_storeyammeter, "业主分摊数量");
  DBComboBox1 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBox1", ds_storeyammeter, "收费名称");
  DBEdit1 = NewBoundEditor<TDBEditEh>(panel, "DBEdit1", ds_storeyammeter, "备注");
  for (TDBEditEh* e : {DBEdit9, DBEdit4, DBEdit6, DBEdit11}) e->setStyleSheet(QStringLiteral("color: blue;"));
  DBEdit9->SetReadOnly(true);
  DBEdit4->SetReadOnly(true);
  auto* grid = new QGridLayout(panel);
  const struct {
    const char* caption;
    QWidget* editor;
    int row, col;
  } placed[] = {{"楼宇代码：", DBEdit9, 0, 0},        {"楼宇名称：", DBEdit4, 0, 1},
                {"收费日期：", DBDateTimeEditEh1, 1, 0}, {"上月止码：", DBEdit2, 1, 1},
                {"本月止码：", DBEdit3, 2, 0},        {"本月表数：", DBEdit6, 2, 1},
                {"业主本月表数：", DBEdit10, 3, 0},   {"分摊数量：", DBEdit11, 3, 1},
                {"楼宇业主数：", DBEdit7, 4, 0},      {"业主分摊数量：", DBEdit8, 4, 1},
                {"分摊收费项目：", DBComboBox1, 5, 0}, {"备注：", DBEdit1, 5, 1}};
  for (const auto& p : placed) {
    grid->addWidget(new QLabel(u(p.caption), panel), p.row, p.col * 2, Qt::AlignRight);
    grid->addWidget(p.editor, p.row, p.col * 2 + 1);
  }
  // The check box has no size of its own: room for the box and its caption.
  DBCheckBox1->setMinimumSize(DBCheckBox1->fontMetrics().horizontalAdvance(DBCheckBox1->Caption) + 28, 20);
  grid->addWidget(DBCheckBox1, 6, 1);
  // The electricity window computes 本月表数 and 分摊数量 only; the water window lets them be
  // typed (its save replaces them anyway).
  for (TDBEditEh* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit7, DBEdit8, DBEdit10}) AddTextEditor(e);
  if (kind.water) {
    AddTextEditor(DBEdit6);
    AddTextEditor(DBEdit11);
  }
  AddTextEditor(DBCheckBox1);
  AddListEditor(DBDateTimeEditEh1);
  AddListEditor(DBComboBox1);
  DBEdit6->SetReadOnly(true);
  DBEdit11->SetReadOnly(true);

  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_storeyinfo);
  for (auto [f, width] : {std::pair<const char*, int>{"楼宇名称", 90}, {"楼宇代码", 70}, {"房屋数量", 60}})
    AddGridColumn(DBGridEh2, u(f), QString(), false, width);
  // Two estates may keep buildings of one code and name: the estate stands beside the code.
  AddEstateColumn(DBGridEh2, u("小区名称"))->Title()->SetTitleButton(false);  // the list is not sorted
  // The building list is locked while a row is added or edited: choosing another building
  // would drop the pending row.
  AddStateGrid(DBGridEh2);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_storeyammeter);
  AddGridColumn(DBGridEh1, u("楼宇代码"), QString(), false, 70)->Footer()->SetValueType(fvtCount);
  AddGridColumn(DBGridEh1, u("楼宇名称"), QString(), false, 90);
  // Two estates keep the same building codes and item names: the estate beside the code.
  AddEstateColumn(DBGridEh1, u("小区名称"));
  AddGridColumn(DBGridEh1, u("收费日期"), QString(), false, 80);
  for (const char* f : {"上月止码", "本月止码", "本月表数", "业主本月表数"}) AddGridColumn(DBGridEh1, u(f));
  AddGridColumn(DBGridEh1, u("分摊数量"))->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("楼宇业主数"));
  AddGridColumn(DBGridEh1, u("业主分摊数量"))->Footer()->SetValueType(fvtSum);
  AddGridColumn(DBGridEh1, u("收费名称"), QString(), false, 90);
  AddGridColumn(DBGridEh1, u("备注"), QString(), false, 140);
  AddGridColumn(DBGridEh1, u("操作人员"), QString(), false, 70);
  AddGridColumn(DBGridEh1, u("操作日期"), QString(), false, 135);
  if (!kind.water) StripeGridRows(DBGridEh1);
  PrintDBGridEh1 = SetupMainList(DBGridEh1, listTitle(), "导出权", "打印权", true,
                                 kind_.water ? u("楼宇水表数明细表") : u("楼宇电表数明细表"));

  QSplitter* splitter = NewListSplitter(this, nullptr, DBGridEh2, NewColumn(this, {panel, DBGridEh1}), 1);
  // The building list shows its four columns whole; the meters take the rest.
  splitter->setSizes({340, 900});
  StackRows(this, {bar, splitter}, -1);
  resize(1000, 640);


  // Enter: 收费日期 → 上月止码 → 本月止码 → 业主本月表数 → 分摊数量 → 楼宇业主数 → 业主分摊数量 →
  // 收费名称 → 备注 → 楼宇名称; never saves.
  auto* chain = new TEnterChain(this);
  chain->Link(DBEdit9, DBEdit4);
  chain->Link(DBEdit4, DBDateTimeEditEh1);
  chain->Link(DBDateTimeEditEh1, DBEdit2);
  chain->Link(DBEdit2, DBEdit3);
  chain->Link(DBEdit3, DBEdit10);
  chain->Link(DBEdit10, DBEdit11);
  chain->Link(DBEdit11, DBEdit7);
  chain->Link(DBEdit7, DBEdit8);
  chain->Link(DBEdit8, DBComboBox1);
  chain->Link(DBComboBox1, DBEdit1);
  chain->Link(DBEdit1, DBEdit4);
  SetImeName(DBEdit1, CurrentOperatorIme);
  DBEdit1->installEventFilter(this);

  SetBrowseState();
}

TForm_storeyammeter::~TForm_storeyammeter() = default;

QString TForm_storeyammeter::duplicateMessage() const {
  return kind_.water ? u("该楼宇的当月水表数重复,请重新输入!") : u("该楼宇的当月电表数重复,请重新输入!");
}
QString TForm_storeyammeter::listTitle() const { return kind_.water ? u("小区楼宇水表数明细表") : u("小区楼宇电表数明细表"); }

void TForm_storeyammeter::Prepare() {
  // The items as kept (ChargeItemNames): the share is priced with the building's own estate's
  // item of the name chosen and written under it.
  DBComboBox1->SetItems(ChargeItemNames(GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")") : QString()));
  q_storeyinfo->Close();
  q_storeyinfo->SQL.Clear();
  q_storeyinfo->SQL.Add(u("select * from 楼宇资料"));
  if (GardenScoped) q_storeyinfo->SQL.Add(u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")"));
  // Readings kept without an estate of a building code no building kept without one holds are
  // listed under a line of their own, as the house window lists such houses.
  else q_storeyinfo->SQL.Add(u("union all ") + BuildingLinesWithoutEstate(kind_.table));
  q_storeyinfo->SQL.Add(u("order by 小区代码,楼宇代码"));
  q_storeyinfo->Open();
  t_storeyammeter->Open();
}

void TForm_storeyammeter::done(int result) {
  TRecordForm::done(result);
  t_storeyammeter->Close();
}

void TForm_storeyammeter::bitbtn_addClick() {
  if (!CheckActionRight("编辑权")) return;
  if (!q_storeyinfo->Active() || q_storeyinfo->IsEmpty()) {
    ShowNotice(u("楼宇资料中没有记录,请先增加楼宇资料!"));
    return;
  }
  // The readings kept without an estate are there to be mended or removed; none is added to them.
  if (q_storeyinfo->FieldByName(u("小区代码"))->AsString().isEmpty()) {
    ShowNotice(u("这些抄表记录没有所属小区，只能修改或删除！增加抄表记录请先选择小区的楼宇。"));
    return;
  }
  // The new reading takes the building's codes as kept (the link's): refused where another
  // building's code reads the same without the blanks another tool kept around it.
  if (const QString refusal = StoredCodesRefusal(Dm1->ADO_system, u("楼宇资料"), q_storeyinfo, {u("小区代码"), u("楼宇代码")});
      !refusal.isEmpty()) {
    ShowNotice(refusal);
    return;
  }
  if (!RecordAdd(t_storeyammeter, DBDateTimeEditEh1, nullptr)) return;
  t_storeyammeter->FieldByName(u("楼宇名称"))->SetValue(q_storeyinfo->FieldByName(u("楼宇名称"))->Value());
  t_storeyammeter->FieldByName(u("小区名称"))->SetValue(q_storeyinfo->FieldByName(u("小区名称"))->Value());
  // The names as the building list read them: the save copies them again as the register holds
  // them then (PickedRecordGone).
  NotePickedCopy(t_storeyammeter, u("楼宇资料"), {u("小区代码"), u("楼宇代码"), u("楼宇名称"), u("小区名称")});
}

void TForm_storeyammeter::bitbtn_editClick() {
  if (!CheckActionRight("编辑权")) return;
  if (DBEdit4->Text().isEmpty() || !t_storeyammeter->Active() || t_storeyammeter->IsEmpty()) {
    bitbtn_addClick();
    return;
  }
  RecordEdit(DBDateTimeEditEh1, nullptr);
}

void TForm_storeyammeter::bitbtn_saveClick() {
  if (!IsEditing()) return;
  TADOTable* t = t_storeyammeter;
  BeginSave(t);
  if (!t->Modified() && t->State() == dsEdit) return;
  if (t->FieldByName(u("收费日期"))->IsNull()) {
    ShowNotice(u("收费日期不能为空,请重新输入!"));
    DBDateTimeEditEh1->setFocus();
    return;
  }
  if (t->FieldByName(u("本月止码"))->IsNull()) {
    ShowNotice(u("本月止码不能为空,请重新输入!"));
    DBEdit3->setFocus();
    return;
  }
  if (t->FieldByName(u("收费名称"))->AsString().trimmed().isEmpty()) {
    ShowNotice(u("收费项目不能为空,请重新输入!"));
    DBComboBox1->setFocus();
    return;
  }
  const TDateTime date = t->FieldByName(u("收费日期"))->AsDateTime();
  const int year = YearOf(date), month = MonthOf(date);
  const QString building = t->FieldByName(u("楼宇代码"))->AsString();
  const QString estate = t->FieldByName(u("小区代码"))->AsString();

  // One row per building and month. The row being edited is itself found when it stays in
  // its month; only another row of the month is a duplicate. Asked before the figures and
  // again under the write lock with the post (another seat may save the building's month
  // meanwhile); the unique key of building and month holds it against any other writer.
  const bool adding = IsAdding();
  auto duplicateInMonth = [&] {
    TADOQuery s;
    s.SetConnection(Dm1->ADO_system);
    s.SQL.Add(u("select count(*) as cc from ") + kind_.table + u(" "));
    s.SQL.Add(u("where ") + monthCondition("收费日期", year, month) + u("and") + EstateBuilding(estate, building));
    s.Open();
    int found = s.FieldByName(u("cc"))->AsInteger();
    if (!adding) {
      const Variant old = t->FieldByName(u("收费日期"))->OldValue();
      const Variant oldBuilding = t->FieldByName(u("楼宇代码"))->OldValue();
      const Variant oldEstate = t->FieldByName(u("小区代码"))->OldValue();
      if (!old.isNull() && YearOf(old.toDateTime()) == year && MonthOf(old.toDateTime()) == month &&
          SameCode(oldBuilding.toString(), building) && SameCode(oldEstate.toString(), estate))
        --found;
    }
    return found > 0;
  };
  if (duplicateInMonth()) {
    ShowInformation(duplicateMessage());
    DBDateTimeEditEh1->setFocus();
    return;
  }
  const OwnersMetered metered = OwnersMeteredUse(Dm1->ADO_system, kind_, estate, building, year, month);
  const std::optional<int> previous = PreviousClosingReading(Dm1->ADO_system, kind_, estate, building, year, month);
  auto whole = [t](const char* f) { return t->FieldByName(u(f))->AsInteger(); };
  MeterFigures typed;
  typed.previousReading = whole("上月止码");
  typed.currentReading = whole("本月止码");
  typed.ownersUse = whole("业主本月表数");
  typed.owners = whole("楼宇业主数");
  typed.share = whole("业主分摊数量");
  const MeterFigures f = ComputeMeterFigures(typed, metered, previous);
  auto set = [t](const char* field, int v) { t->FieldByName(u(field))->SetAsInteger(v); };
  set("楼宇业主数", f.owners);
  set("业主本月表数", f.ownersUse);
  set("上月止码", f.previousReading);
  set("本月表数", f.buildingUse);
  set("分摊数量", f.common);
  set("业主分摊数量", f.share);
  // Under the write lock: the building shown may have been deleted by another seat, or its
  // month saved, since the checks above.
  StampAndPostUnderLock(t, u("操作人员"), [&] {
    if (const QString gone = PickedRecordGone(Dm1->ADO_system, t); !gone.isEmpty()) return gone;
    return duplicateInMonth() ? duplicateMessage() : QString();
  });
}


void TForm_storeyammeter::bitbtn_deleteClick() {
  if (!t_storeyammeter->Active()) return;
  const bool lineWithoutEstate =
      q_storeyinfo->Active() && !q_storeyinfo->IsEmpty() && q_storeyinfo->FieldByName(u("小区代码"))->AsString().isEmpty();
  if (RecordDelete(t_storeyammeter, "删除权", true) && lineWithoutEstate)
    // A line without an estate may stand only through its readings (BuildingLinesWithoutEstate):
    // with the last of them it goes; one another seat kept since holds it.
    RereadAtLine(q_storeyinfo, u("小区代码;楼宇代码"));
}


bool TForm_storeyammeter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBEdit1 && event->type() == QEvent::MouseButtonDblClick) {
    Guard([this] { DBEdit1DblClick(); });
    return true;
  }
  return TRecordForm::eventFilter(watched, event);
}

void TForm_storeyammeter::DBEdit1DblClick() { OpenMemoEditor(this, DBEdit1); }

void TForm_storeyammeter::SpeedButton3Click() {
  if (!CheckActionRight("编辑权")) return;
  TADOTable* t = t_storeyammeter;
  if (!t->Active() || t->IsEmpty()) {
    ShowNotice(u("记录为空，不能分摊！"));
    return;
  }
  // The share is written from a saved row only: a pending row has not had the save's checks
  // and computations.
  if (IsEditing()) {
    ShowNotice(u("请先存盘，然后再分摊！"));
    return;
  }
  const QString item = t->FieldByName(u("收费名称"))->AsString();
  if (kind_.water && item.trimmed().isEmpty()) {
    ShowNotice(u("请选择分摊收费项目！"));
    return;
  }
  const int common = t->FieldByName(u("分摊数量"))->AsInteger();
  if (t->FieldByName(u("业主分摊数量"))->AsInteger() <= 0 && common <= 0) {
    ShowNotice(u("没有分摊数量，不能分摊！"));
    return;
  }
  if (common <= 0) {
    ShowNotice(u("没有分摊数量，不能分摊！"));
    return;
  }
  // Sharing under the metered item itself would overwrite the owners' own metered rows.
  if (SameName(item, kind_.meteredItem)) {
    ShowNotice(u("分摊收费项目不能是") + kind_.meteredItem + u("，请重新选择！"));
    return;
  }
  if (t->FieldByName(u("是否分摊"))->AsBoolean() && !AskYesNo(u("已经分摊，是否要重新分摊吗? "))) return;

  const TDateTime date = t->FieldByName(u("收费日期"))->AsDateTime();
  MeterApportionment a;
  a.gardenCode = t->FieldByName(u("小区代码"))->AsString();
  a.buildingCode = t->FieldByName(u("楼宇代码"))->AsString();
  a.item = item;
  a.year = YearOf(date);
  a.month = MonthOf(date);
  a.common = common;
  TADOConnection* db = Dm1->ADO_system;
  ApportionOutcome outcome;
  // The bill rows and the row's flag land together or not at all.
  bool stale = false;
  try {
    WithBillProgress(BillWork::Apportioning, TStartWait::ProgressOnly, [&](const BillProgress& progress) {
      WithWriteTransaction(db, [&] {
        // The share is the one the list shows: another seat may have changed or removed the row.
        if (!StoredAsShown(db, kind_.table, t, {"小区代码", "楼宇代码", "收费日期", "收费名称", "分摊数量", "是否分摊"})) {
          stale = true;
          return;
        }
        // The meter row's estate, building and item go into every bill row it writes.
        static const char* const copied[] = {"小区代码", "楼宇代码", "收费名称"};
        RefuseNoughtBytes(kind_.table, t, copied, u("分摊"));
        outcome = ApportionBuildingMeter(db, kind_, a, progress);
        if (outcome.paidHouse.isEmpty() && outcome.doubtful.isEmpty()) {
          t->Edit();
          t->FieldByName(u("是否分摊"))->SetAsBoolean(true);
          t->Post();
        }
      }, [&] {
        if (t->State() == dsEdit) t->Cancel();
        t->Close();
        t->Open();
      });
    });
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return;
  }
  if (stale) {
    ShowNotice(ShownRowRefusal(kind_.table, t, u("的分摊记录已经被其他操作员修改或删除，请刷新后重新分摊！")));
    return;
  }
  if (!outcome.paidHouse.isEmpty()) {
    ShowNotice(u("房屋") + outcome.paidHouse + u("当月的") + item + u("已经缴费，不能分摊！"));
    return;
  }
  if (!outcome.doubtful.isEmpty()) {
    for (const DoubtfulBillMonths& doubtful : outcome.doubtful) ShowMessage(DoubtfulBillMessage(doubtful, true));
    return;
  }
  ShowNotice(u("分摊完毕！"));
}

void OpenElectricityMeterCommand(QWidget* owner) {
  auto* window = new TForm_storeyammeter(owner);
  window->Prepare();
  RunModal(window);
  window->q_storeyinfo->Close();
  delete window;
}

void OpenWaterMeterCommand(QWidget* owner) {
  auto* window = new TForm_storeywatermeter(owner);
  window->Prepare();
  RunModal(window);
  window->q_storeyinfo->Close();
  delete window;
}
