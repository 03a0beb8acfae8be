#include "billing/houseitem.h"

#include "platform/data/upgrade.h"

#include "shell/storedcode.h"
#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include <QTabWidget>
#include <optional>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/deposits.h"
#include "billing/estateitems.h"
#include "billing/estatescope.h"
#include "billing/iteminfo.h"
#include "billing/shownrows.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/estatehouse.h"

namespace {

// Reads the whole result of a statement.
TADOQuery* openQuery(TADOQuery& q, TADOConnection* c, const QString& sql) {
  q.SetConnection(c);
  q.SQL.Clear();
  q.SQL.Add(sql);
  q.Open();
  return &q;
}

double houseArea(TDataSet* house, const QString& areaName) {
  static const QStringList known = {u("房屋面积"), u("使用面积"), u("其它面积一"), u("其它面积二"), u("其它面积三"),
                                    u("其它面积四")};
  if (!known.contains(areaName)) return 0;
  TField* f = house->FindField(areaName);
  return f ? f->AsFloat() : 0;
}
}  // namespace

QString ItemStillChargedCondition() { return QStringLiteral("(停止收费 IS NOT '是')"); }

const char* const kHouseGoneNoItems = " 已被其他电脑删除，没有增加收费项目！房屋列表已经刷新，请核对后再试。";
const char* const kNoughtByteNoItems = "没有增加收费项目，没有写入任何数据。";

int AssignChargeItems(TADOConnection* connection, const QList<EstateHouseKey>& houses, const QString& item,
                      const QString& operatorName, const QStringList& goneRefusals, const BillProgress& progress) {
  // Every item, stopped or not: a stopped item of the house's own keeps the others of its name
  // from the house (below).
  QString sql = u("select *, rowid as 行号, ") + ItemStillChargedCondition() + u(" as 仍收费 from 收费项目 where (1=1)");
  if (GardenScoped) sql += u("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  // The item chosen: a name as kept, or as typed (ChargeItemIs).
  if (item != kAllChargeItems) {
    const QString chosen = ChargeItemIs(u("收费名称"), item);
    sql += u("and") + (chosen.isEmpty() ? u("(1=0)") : chosen);  // blanks alone name no item
  }

  static const char* const kInsert =
      "insert into 房屋收费项目 (操作人员, 操作日期, 收费名称, 单价, 计算公式, 收费面积, 收费范围, 收费说明, "
      "收费周期, 收费类别, 楼宇名称, 楼宇单元, 房屋代码, 小区代码, 小区名称, 楼宇代码, 房屋面积, 使用面积, "
      "其它面积一, 业主名称, 预付金额, 金额) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  const TDateTime now = Now();
  int appended = 0;
  WithWriteTransaction(connection, [&] {
    const int total = int(houses.size());
    for (int i = 0; i < total; ++i) {
      if (progress) progress(i, total);
      const EstateHouseKey& key = houses[i];
      const QString ofHouse = EstateHouse(key.estate, key.house);
      TADOQuery house;
      // The very house the list showed (HouseAsStored): one kept without an estate is never the
      // house another estate keeps under its code.
      openQuery(house, connection, u("select * from 房屋资料 where ") + StoredEstateHouse(key.estate, key.house));
      if (house.IsEmpty()) {
        if (i < goneRefusals.size()) throw EPaymentRefused(goneRefusals[i]);
        throw EPaymentRefused(ShownRowRefusal(u("房屋资料"), [&key](const QString& column) {
          if (column == u("小区代码")) return Variant(key.estate);
          if (column == u("房屋代码")) return Variant(key.house);
          return Variant::null();
        }, u(kHouseGoneNoItems)));
      }
      // So does a value of the house every standard copies.
      static const char* const kHouseCopied[] = {"楼宇名称", "楼宇单元", "房屋代码", "小区代码", "小区名称", "楼宇代码", "业主名称"};
      if (const QString refused = NoughtByteRefusalOfRow(u("房屋资料"), &house, kHouseCopied, u(kNoughtByteNoItems)); !refused.isEmpty())
        throw EPaymentRefused(refused);
      // The standards name the house by its codes as kept: refused where trimming would make it another's.
      if (const QString refused = StoredCodesRefusal(connection, u("房屋资料"), &house, {u("房屋代码"), u("楼宇代码"), u("小区代码")});
          !refused.isEmpty())
        throw EPaymentRefused(refused);
      TADOQuery existing;
      openQuery(existing, connection, u("select 收费名称 from 房屋收费项目 where ") + ofHouse);
      QSet<QString> has;
      for (existing.First(); !existing.Eof(); existing.Next())
        has.insert(NameKey(existing.Fields()[0]->AsString()));
      auto h = [&house](const char* f) { return house.FieldByName(u(f))->Value(); };
      // The house's own estate's items (two estates may keep an item of the same name at
      // different prices); an item kept without an estate serves every estate, after the
      // estate's own.
      TADOQuery items;
      openQuery(items, connection, sql + AndItemsOfEstate(key.estate) + OwnItemsFirst(key.estate));
      // The names the house's own items keep (its estate's; for a house kept without an estate,
      // those kept without one), stopped or not: they come first, and the item of such a name
      // is the house's own alone. Stopped, it is not given at all, never another row's price.
      QSet<QString> ownNames;
      for (items.First(); !items.Eof(); items.Next()) {
        auto it = [&items](const char* f) { return items.FieldByName(u(f)); };
        const QString nameKey = NameKey(it("收费名称")->AsString());
        bool another = false;  // a row of a name the house's own items keep
        if (it("小区代码")->AsString().isEmpty() == key.estate.isEmpty()) ownNames.insert(nameKey);
        else another = ownNames.contains(nameKey);
        if (!it("仍收费")->AsBoolean()) continue;
        // A text no standard may hold (its name, or another the standard copies) refuses the
        // whole assignment, naming the item's row, as an amount no reader reads does: nothing
        // is written.
        static const char* const kItemCopied[] = {"收费名称", "计算公式", "收费面积", "收费范围", "收费说明", "收费周期", "收费类别"};
        if (const QString refused = NoughtByteRefusalOfRow(u("收费项目"), &items, kItemCopied, u(kNoughtByteNoItems)); !refused.isEmpty())
          throw EPaymentRefused(refused);
        // An item kept with blanks beside another of its estate reading as it without them is
        // refused, nothing written: its standard would be the other's.
        const TStoredCodeChoice chosen =
            StoredCodeChoice(connection, u("收费项目"), u("收费名称"), it("小区代码")->AsString(), it("收费名称")->AsString());
        if (!chosen.refusal.isEmpty()) throw EPaymentRefused(chosen.refusal);
        if (another) continue;
        // An item the house holds in any spelling is not given again; the standard is written
        // with the name as it reads (one item kept in two estates' spellings gives one standard).
        const QString name = TypedCode(chosen.code);
        if (has.contains(NameKey(name))) continue;
        const QString formula = it("计算公式")->AsString();
        // The item's figures as the one reader of stored amounts reads them: one another tool
        // left that reads as no amount refuses the whole assignment (nothing is written).
        const char* figure = SameAmountForEveryOwner(it("收费类别")->AsString()) ? "金额" : "单价";
        const Money price = WrittenAmount(u("收费项目"), &items, figure, u("增加项目"));
        const Money basis = StandardBasis(formula, houseArea(&house, it("收费面积")->AsString()));
        connection->Execute(u(kInsert),
                            {Variant(operatorName), Variant::dateTime(now), Variant(name), Variant(price),
                             Variant(formula), it("收费面积")->Value(), it("收费范围")->Value(), it("收费说明")->Value(),
                             it("收费周期")->Value(), it("收费类别")->Value(), h("楼宇名称"), h("楼宇单元"), h("房屋代码"),
                             h("小区代码"), h("小区名称"), h("楼宇代码"), h("房屋面积"), h("使用面积"), h("其它面积一"),
                             h("业主名称"), Variant(basis), Variant(price * basis)});
        has.insert(NameKey(name));
        ++appended;
      }
    }
    if (progress) progress(total, total);
  });
  return appended;
}

// ---------------------------------------------------------------------------------------

TForm_houseitem::TForm_houseitem(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_houseitem"));
  setWindowTitle(u("房屋收费项目管理"));

  using W = TForm_houseitem;
  InstallHouseRowsQueries(this, &W::t_houseitem, &W::ds_houseitem, "t_houseitem", &W::reloadStandards);
  SetMainDataSet(t_houseitem);
  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::bitbtn_additem, "bitbtn_additem", "新增项目", &W::bitbtn_additemClick},
                                         {&W::bitbtn_deleteitem, "bitbtn_deleteitem", "删除项目", &W::bitbtn_deleteitemClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  row->addWidget(new QLabel(u("收费项目："), bar));
  ComboBox1 = new QComboBox(bar);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  row->addWidget(ComboBox1);
  FitSearchList(ComboBox1, SearchListKind::Name);
  AddColouredHint(row, bar, u("提示：可以选择多个业主增加收费项目！\n按Ctrl键+鼠标左键选择相应的业主！"), "#c00000");
  row->addStretch(1);

  // The search fields and 查找, the flow hint under them where it has the panel's width.
  auto* search = new QFrame(this);
  auto* slines = new QVBoxLayout(search);
  auto* srow = new QHBoxLayout();
  slines->addLayout(srow);
  bitbtn_seek = AddSearchEditors(srow, search,
                                 {{"房屋代码：", "Edit1", &Edit1}, {"业主名称：", "Edit2", &Edit2},
                                  {"楼宇名称：", "ComboBox2", nullptr, &ComboBox2}, {"房屋类型：", "ComboBox3", nullptr, &ComboBox3}});
  srow->addStretch(1);
  AddColouredHint(slines, search, u("操作流程：选择业主 --> 选择收费项目 --> 新增项目 --> 修改收费单价 --> 存盘"), "blue");

  DBGridEh1 = AddHouseListGrid(this, ds_houseinfo, HouseListSort::AllColumns, true,
                               [this] { DBGridEh1SortMarkingChanged(); });
  FitGridWidthToColumns(DBGridEh1);

  // One formula page per formula, always the page of the current standard's formula.
  PageControl1 = AddFormulaPages(this, ds_houseitem, StandardFormulaPages(), "收费名称", "备注");
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { showFormulaPage(); });
  t_houseitem->AfterScroll = [this](TDataSet*) { showFormulaPage(); };
  // 保存 and 计算, the hint under them where it has the panel's width.
  auto* editors = new QFrame(this);
  auto* elines = new QVBoxLayout(editors);
  elines->setContentsMargins(0, 0, 0, 0);
  auto* erow = new QHBoxLayout();
  elines->addLayout(erow);
  SpeedButton_save = AddToolButton(erow, "SpeedButton_save", u("保存"));
  SpeedButton_calc = AddToolButton(erow, "SpeedButton_calc", u("计算"));
  erow->addStretch(1);
  AddColouredHint(elines, editors,
                  u("提示：如果某个收费项目中面积/数量/金额每个月都一样，就可以输入\n"
                    "面积/数量/金额，在每月业主应缴费用管理中系统会自动取数！"),
                  "#c00000");

  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_houseitem);
  SetFooterText(AddGridColumn(DBGridEh2, u("收费名称"), QString(), false, 100), u("记录数"));
  AddGridColumn(DBGridEh2, u("单价"), QString(), false, 70)->Footer()->SetValueType(fvtCount);
  AddGridColumn(DBGridEh2, u("计算公式"), QString(), false, 140);
  AddGridColumn(DBGridEh2, u("预付金额"), u("面积/数量/金额"), false, kBasisColumnWidth);
  // Each column at a width of its own: a text column's field width would make it wider than
  // the grid.
  const std::pair<const char*, int> texts[] = {{"收费范围", 80}, {"收费周期", 80}, {"收费说明", 140}, {"收费类别", 110},
                                               {"房屋代码", 80}, {"房屋名称", 90},  {"业主名称", 80}};
  for (const auto& [f, width] : texts) AddGridColumn(DBGridEh2, u(f), QString(), false, width);
  AddEstateColumn(DBGridEh2, u("小区名称"));
  AddGridColumn(DBGridEh2, u("金额"), u(" 应缴费用"), false, 85);
  AddGridColumn(DBGridEh2, u("备注"), QString(), false, 140);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh2, u("房屋收费项目明细表"));
  SetListOutput({DBGridEh2, u("房屋收费项目明细表"), PrintDBGridEh1});

  PlaceHousesBeside(this, {bar, search}, DBGridEh1, {PageControl1, editors, DBGridEh2});
  setWindowState(Qt::WindowMaximized);

  ConnectClicks(this, {{bitbtn_seek, &W::bitbtn_seekClick}, {SpeedButton_save, &W::SaveChargeStandard},
                       {SpeedButton_calc, &W::RecalcStandardAmounts}});
  auto* chain = new TEnterChain(this);
  chain->Link(Edit1, Edit2);
  chain->Link(Edit2, Edit1);
  SetImeName(Edit2, CurrentOperatorIme);
}

TForm_houseitem::~TForm_houseitem() { t_houseitem->AfterScroll = nullptr; }

void TForm_houseitem::done(int result) {
  CancelPendingChange(q_houseinfo);
  TRecordForm::done(result);
}

void TForm_houseitem::Prepare() {
  const QString estate = GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(") ") : QString();
  q_houseinfo->Close();
  q_houseinfo->SQL.Clear();
  q_houseinfo->SQL.Add(u("select * from 房屋资料 "));
  if (GardenScoped) q_houseinfo->SQL.Add(estate);
  q_houseinfo->SQL.Add(u("order by 房屋代码"));
  q_houseinfo->Open();
  auto fill = [](QComboBox* box, const QString& sql, const char* field, const QStringList& first) {
    box->clear();
    box->addItems(first);
    // Each name once: several estates may keep a building or a type of the same name.
    AddDistinctNames(box, {sql}, u(field));
  };
  fill(ComboBox2, u("select * from 楼宇资料 ") + estate + u("order by 楼宇名称 "), "楼宇名称", {});
  fill(ComboBox3, u("select * from 房型信息 order by 名称 "), "名称", {});
  // The search lists start empty: a building or type shown there would narrow 查找.
  ComboBox2->setCurrentIndex(-1);
  ComboBox3->setCurrentIndex(-1);
  QString items = u("where ") + ItemStillChargedCondition();
  if (GardenScoped) items += u("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  ComboBox1->clear();
  ComboBox1->addItem(kAllChargeItems);
  AddChargeItemNames(ComboBox1, items);
  ComboBox1->setCurrentIndex(-1);
}

void TForm_houseitem::showFormulaPage() {
  if (!t_houseitem->Active() || t_houseitem->IsEmpty()) return;
  ShowFormulaPage(PageControl1, t_houseitem->FieldByName(u("计算公式"))->AsString());
}

void TForm_houseitem::reloadStandards() {
  CancelPendingChange(t_houseitem);
  t_houseitem->Close();
  t_houseitem->SQL.Clear();
  t_houseitem->SQL.Add(u("select * from 房屋收费项目 where ") + ListedHouseRows(q_houseinfo));
  t_houseitem->Open();
  showFormulaPage();
}

void TForm_houseitem::bitbtn_seekClick() {
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit2->text(), FilterValue(ComboBox2));
  where.Is(u("房型"), FilterValue(ComboBox3)).EstateScope();
  SearchRows(q_houseinfo, u("select * from 房屋资料 "), where, u("order by 房屋代码"));
}

void TForm_houseitem::bitbtn_additemClick() {
  if (!CheckActionRight("编辑权")) return;
  CancelPendingChange(t_houseitem);
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) {
    ShowNotice(u("没有指定房屋代码!"));
    return;
  }
  if (ComboBox1->currentText().isEmpty()) {
    ShowNotice(u("没有选择收费项目，请选择！"));
    ComboBox1->setFocus();
    return;
  }
  DBGridEh1->RememberPosition();
  QList<EstateHouseKey> houses;
  const QString here = q_houseinfo->Bookmark();
  // Only the marked houses the list shows: a mark of a house deleted or filtered away since
  // names no house to change.
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  // A marked house another seat deleted since the list read it refuses the whole, named as
  // the list shows it.
  QStringList gone;
  for (const QString& mark : marks) {
    q_houseinfo->SetBookmark(mark);
    houses << EstateHouseKey::Of(q_houseinfo);
    gone << ShownRowRefusal(u("房屋资料"), q_houseinfo, u(kHouseGoneNoItems));
  }
  if (!here.isEmpty()) q_houseinfo->SetBookmark(here);
  // Refused, the clerk sees the list as it stands now; the marks stay on the houses still
  // listed as they were (a house another seat deleted meanwhile loses its mark), to try again.
  QString refusal;
  DBGridEh1->MarkedRows()->KeepAcrossWork([&] {
    try {
      WithBillProgress(BillWork::AssigningItems, TStartWait::ProgressOnly, [&](const BillProgress& progress) {
        return AssignChargeItems(Dm1->ADO_system, houses, FilterValue(ComboBox1), CurrentOperatorName, gone, progress);
      });
    } catch (const EPaymentRefused& e) {
      refusal = e.message();
      RereadAtSameRow(q_houseinfo);
    }
  }, HouseShownColumns());
  reloadStandards();
  if (!refusal.isEmpty()) {
    ShowNotice(refusal);
    return;
  }
  // The houses given the item lose their marks; a mark a filter hid stays.
  DBGridEh1->MarkedRows()->Unmark(marks);
  ShowNotice(u("增加完毕！"));
}

void TForm_houseitem::bitbtn_deleteitemClick() { RecordDelete(t_houseitem, "删除权", true); }

namespace {
// A standard's 金额: 单价 × 预付金额, each read by the one reader of stored amounts (null is 0);
// raises EPaymentRefused naming the standard where one reads as no amount.
Money standardAmount(TDataSet* standards, const QString& deed) {
  return WrittenAmount(u("房屋收费项目"), standards, "单价", deed) * WrittenAmount(u("房屋收费项目"), standards, "预付金额", deed);
}
}  // namespace

void SaveChargeStandard(TADOQuery* standards) {
  if (!CheckActionRight("编辑权")) return;
  if (!standards->Active() || standards->IsEmpty()) return;
  if (standards->State() == dsBrowse) standards->Edit();
  standards->UpdateRecord();
  auto f = [standards](const char* name) { return standards->FieldByName(u(name)); };
  const QString formula = f("计算公式")->AsString();
  if (formula == ChargeFormula::Meter) f("预付金额")->SetAsMoney(Money());
  if (formula == ChargeFormula::Direct) f("预付金额")->SetAsMoney(Money::fromInt(1));
  // As typed, else as stored, read by the one reader of stored amounts: a figure that reads as
  // no amount is refused and stays in the editor for the clerk to type over.
  Money amount;
  try {
    amount = standardAmount(standards, u("存盘"));
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return;
  }
  f("金额")->SetAsMoney(amount);
  f("操作人员")->SetAsString(CurrentOperatorName);
  f("操作日期")->SetAsDateTime(Now());
  const TTypedEntry entry(standards);
  try {
    standards->Post();
  } catch (const Exception& e) {
    ReportRefusedSave(entry, e);
    return;
  }
  ShowNotice(u("存盘完毕！"));
}

void RecalcStandardAmounts(TADOQuery* standards, TBMListEh* marks) {
  if (!CheckActionRight("编辑权")) return;
  if (!standards->Active() || standards->IsEmpty()) return;
  // What the editors hold goes into the row first; a list in browse mode has nothing typed.
  if (standards->State() != dsBrowse) standards->UpdateRecord();
  standards->CheckBrowseMode();
  // Every standard's amount lands or none, under the window of billing work with 取消, which
  // stands before the list is walked: the standards are read first (a step each), then written
  // (a step each). One whose figures read as no amount refuses the whole recomputation, on its
  // row, before any row is written. A standard refused (another seat changed it, a wait given
  // up) or the work given up takes back those written before, and the list shows what the table
  // holds, the clerk's marks kept. The list's controls learn of the walk once it is over.
  bool ended = false;
  QString refused;
  const auto run = [&] {
    std::optional<QuietWalk> quiet(std::in_place, standards);
    const auto walked = [&] {
      quiet.reset();
      QuietWalk::reached(standards);
    };
    try {
      ended = WithCancellableBillProgress(BillWork::Computing, [&](const BillProgress& progress) {
        const int total = 2 * standards->RecordCount();
        int done = 0;
        for (standards->First(); !standards->Eof(); standards->Next()) {
          TellOrStop(progress, done++, total);
          try {
            standardAmount(standards, u("计算"));
          } catch (const EPaymentRefused& e) {
            refused = e.message();
            return;
          }
        }
        WithWriteTransaction(standards->Connection(), [&] {
          for (standards->First(); !standards->Eof(); standards->Next()) {
            TellOrStop(progress, done++, total);
            const Money amount = standardAmount(standards, u("计算"));
            standards->Edit();
            standards->FieldByName(u("金额"))->SetAsMoney(amount);
            standards->Post();
          }
          TellOrStop(progress, total, total);
        }, [&] {
          if (standards->State() != dsBrowse) standards->Cancel();
          RereadAtSameRow(standards);
        });
      });
      if (ended && refused.isEmpty()) standards->First();
    } catch (...) {
      walked();
      throw;
    }
    walked();
  };
  if (marks) marks->KeepAcrossWork(run, StandardShownColumns());
  else run();
  if (!refused.isEmpty()) ShowNotice(refused);
  else ShowNotice(ended ? u("计算完毕！") : u(BillWorkGivenUp::Computing));
}

void TForm_houseitem::SaveChargeStandard() { ::SaveChargeStandard(t_houseitem); }
void TForm_houseitem::RecalcStandardAmounts() { ::RecalcStandardAmounts(t_houseitem, DBGridEh2->MarkedRows()); }

void TForm_houseitem::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_houseinfo); }

void OpenHouseChargeStandardsCommand(QWidget* owner) {
  auto* window = new TForm_houseitem(owner);
  window->Prepare();
  RunModal(window);
  window->q_houseinfo->Close();
  window->t_houseitem->Close();
  delete window;
  Dm1->q_houseitem->Close();
}
