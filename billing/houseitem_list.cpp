/*
 * The standards list 房屋收费项目明细表. The constructor builds the 单价/赋值 toolbar, the search row, the list
 * grid, the formula pages over the current row and the delete popup. Prepare fills the building
 * and item lists. 查找 reads 房屋收费项目 rows within the estate scope into q_houseitem, which stays empty
 * until then. 赋值 rewrites every listed row in one write transaction and reopens the list when that
 * work does not complete. 删除选中记录 and 删除全部记录 both pass their bookmarks to deleteRows. 保存 and 计算
 * hand the query to the shared SaveChargeStandard and RecalcStandardAmounts.
 */
#include "billing/houseitem_list.h"

#include <QMenu>
#include <QTabWidget>

#include "shell/storedcode.h"
#include "shell/windowparts.h"
#include "billing/billingwindow.h"
#include "billing/houseitem.h"
#include "billing/shownrows.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/houseitem.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/typednumber.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/estatehouse.h"

TForm_houseitem_list::TForm_houseitem_list(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_houseitem_list"));
  setWindowTitle(u("房屋收费项目明细表"));
  q_houseitem = NewQuery(this, "q_houseitem", Dm1->ADO_system);
  ds_houseitem = NewDataSource(this, nullptr, q_houseitem);
  SetMainDataSet(q_houseitem);

  using W = TForm_houseitem_list;
  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::bitbtn_delete, "bitbtn_delete", "删除项目", &W::DeleteCurrent},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  row->addWidget(new QLabel(u("单价："), bar));
  Edit_price = AddLineEdit(bar, "Edit_price");
  row->addWidget(Edit_price);
  bitbtn_assign = AddToolButton(row, "bitbtn_assign", u("赋值"));
  bitbtn_assign->setToolTip(u("将以下显示的记录中单价全部等于左边的值"));
  row->addStretch(1);

  auto* search = new QFrame(this);
  auto* srow = new QHBoxLayout(search);
  bitbtn_seek = AddSearchEditors(srow, search,
                                 {{"房屋代码：", "Edit1", &Edit1}, {"业主名称：", "Edit2", &Edit2},
                                  {"楼宇名称：", "ComboBox2", nullptr, &ComboBox2}, {"收费项目：", "ComboBox1", nullptr, &ComboBox1}});
  srow->addStretch(1);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_houseitem);
  // Multi-select lets the clerk mark several rows: DeleteMarked reads those marks, and 计算 gets
  // them so they are kept across its work.
  DBGridEh1->SetOptions(DBGridEh1->Options() | dgMultiSelect);
  // The list is empty until 查找: the widths are the columns' own, not the fields'.
  AddGridColumn(DBGridEh1, u("楼宇名称"), QString(), false, 90);
  AddGridColumn(DBGridEh1, u("房屋代码"), QString(), false, 80);
  AddEstateColumn(DBGridEh1, u("小区名称"));
  AddGridColumn(DBGridEh1, u("业主名称"), QString(), false, 90);
  SetFooterText(AddGridColumn(DBGridEh1, u("收费名称"), QString(), false, 100), u("记录数"));
  // The footer under 单价 counts the rows, beside the 记录数 caption in the footer of 收费名称.
  AddGridColumn(DBGridEh1, u("单价"), QString(), false, 70)->Footer()->SetValueType(fvtCount);
  AddGridColumn(DBGridEh1, u("计算公式"), QString(), false, 130);
  // The caption is 面积/数量/金额 because 预付金额 holds the basis of the formula: an area, a quantity, or 1
  // for a directly entered amount.
  AddGridColumn(DBGridEh1, u("预付金额"), u("面积/数量/金额"), false, kBasisColumnWidth);
  AddGridColumn(DBGridEh1, u("金额"), u(" 应缴费用"), false, 85);
  for (auto [f, width] : {std::pair<const char*, int>{"收费范围", 90}, {"收费周期", 70}, {"收费说明", 120},
                          {"收费类别", 120}, {"备注", 140}})
    AddGridColumn(DBGridEh1, u(f), QString(), false, width);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("房屋收费项目明细表"));

  // The pages are bound to the same data source as the grid. showFormulaPage picks the page from
  // 计算公式 when the tab changes or the current row moves.
  PageControl1 = AddFormulaPages(this, ds_houseitem, StandardFormulaPages(), "收费名称", "备注");
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { showFormulaPage(); });
  // The hook captures this. The destructor clears it, so no later scroll calls into a window that
  // is being destroyed.
  q_houseitem->AfterScroll = [this](TDataSet*) { showFormulaPage(); };
  auto* buttons = new QFrame(this);
  auto* brow = new QHBoxLayout(buttons);
  brow->setContentsMargins(0, 0, 0, 0);
  SpeedButton_save = AddToolButton(brow, "SpeedButton_save", u("保存"));
  SpeedButton_calc = AddToolButton(brow, "SpeedButton_calc", u("计算"));
  brow->addStretch(1);
  PopupMenu1 = AttachGridPopup(this, DBGridEh1, "PopupMenu1");
  AddPopupItem(PopupMenu1, "N1", u("删除当前记录"), [this] { DeleteCurrent(); });
  AddPopupItem(PopupMenu1, "N2", u("删除选中记录"), [this] { DeleteMarked(); });
  AddPopupItem(PopupMenu1, "N3", u("删除全部记录"), [this] { DeleteAll(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(search);
  column->addWidget(PageControl1);
  column->addWidget(buttons);
  column->addWidget(DBGridEh1, 1);
  setWindowState(Qt::WindowMaximized);

  ConnectClicks(this, {{bitbtn_seek, &W::bitbtn_seekClick}, {bitbtn_assign, &W::SetStandardPrice},
                       {SpeedButton_save, &W::SpeedButton_saveClick}, {SpeedButton_calc, &W::SpeedButton_calcClick}});
  auto* chain = new TEnterChain(this);
  chain->Link(Edit1, Edit2);
  chain->Link(Edit2, Edit1);
  SetImeName(Edit2, CurrentOperatorIme);
}

TForm_houseitem_list::~TForm_houseitem_list() { q_houseitem->AfterScroll = nullptr; }

void TForm_houseitem_list::showFormulaPage() {
  // A closed or empty list has no 计算公式 to read, so the pages stay as they are.
  if (!q_houseitem->Active() || q_houseitem->IsEmpty()) return;
  ShowFormulaPage(PageControl1, q_houseitem->FieldByName(u("计算公式"))->AsString());
}

void TForm_houseitem_list::SpeedButton_saveClick() { SaveChargeStandard(q_houseitem); }
// Recalculation works over every listed standard. The grid's marks are handed in so they survive
// the re-read of the list.
void TForm_houseitem_list::SpeedButton_calcClick() { RecalcStandardAmounts(q_houseitem, DBGridEh1->MarkedRows()); }

void TForm_houseitem_list::done(int result) {
  TRecordForm::done(result);
  // The base class finishes closing first; the query is closed after it.
  q_houseitem->Close();
}

void TForm_houseitem_list::Prepare() {
  // Only when the window is scoped to one estate: then the building list shows that estate's
  // buildings only, with the stored code quoted.
  const QString estate = GardenScoped ? u("where (小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(") ") : QString();
  ComboBox2->clear();
  // Each name once: several estates may keep a building of the same name.
  AddDistinctNames(ComboBox2, {u("select * from 楼宇资料 ") + estate + u("order by 楼宇名称 ")}, u("楼宇名称"));
  // No building is chosen at first, so the first 查找 is not narrowed by building.
  ComboBox2->setCurrentIndex(-1);
  // Only items still charged are offered; when scoped, only the current estate's items are offered
  // as well.
  QString items = u("where ") + ItemStillChargedCondition();
  if (GardenScoped) items += u("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  ComboBox1->clear();
  AddChargeItemNames(ComboBox1, items);
}

void TForm_houseitem_list::reopen() {
  // Close then Open re-runs the same SQL, so the list shows what the table holds now.
  q_houseitem->Close();
  q_houseitem->Open();
}

void TForm_houseitem_list::bitbtn_seekClick() {
  // House code, owner name, building and item narrow the search, and the estate scope is applied
  // to 房屋收费项目's own estate column.
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit2->text(), FilterValue(ComboBox2));
  where.Add(ChargeItemIs(u("收费名称"), FilterValue(ComboBox1))).EstateScope(u("房屋收费项目"));
  SearchRows(q_houseitem, u("select * from 房屋收费项目 "), where, u("order by 房屋代码"));
}

void TForm_houseitem_list::SetStandardPrice() {
  if (!q_houseitem->Active() || q_houseitem->IsEmpty()) return;
  if (!AskYesNo(u("确实要进行赋值操作吗？"))) return;
  QString refusal;
  // The price is read as every number box reads an amount ("12,5" is 125, as in a price cell).
  const std::optional<Money> price = TryReadNumberBoxAmount(Edit_price->text(), &refusal);
  // A text that reads as a number but not as an amount gets the refusal that the amount reader
  // gave. Any other text gets the plain request for a correct price.
  if (!price) {
    double number = 0;
    ShowNotice(TryReadNumberBoxText(Edit_price->text(), number) ? refusal : u("请输入正确的单价！"));
    Edit_price->setFocus();
    return;
  }
  // Every listed standard or none.
  TADOConnection* db = Dm1->ADO_system;
  // Grid updates are paused for the loop. The callback below turns them back on when the work does
  // not complete; the normal path turns them back on after the loop.
  q_houseitem->DisableControls();
  try {
    WithBillProgress(BillWork::SettingPrice, TStartWait::ProgressOnly, [&](const BillProgress& progress) {
      WithWriteTransaction(db, [&] {
        // Progress is reported before each row and once at the end. With 3 rows the window sees
        // 0/3, 1/3, 2/3, then 3/3.
        const int total = q_houseitem->RecordCount();
        int done = 0;
        for (q_houseitem->First(); !q_houseitem->Eof(); q_houseitem->Next()) {
          progress(done++, total);
          q_houseitem->Edit();
          q_houseitem->FieldByName(u("单价"))->SetAsMoney(*price);
          // As the one reader of stored amounts reads it: a basis that reads as no amount refuses
          // every standard (rolled back), naming the standard and the text.
          const Money basis = WrittenAmount(u("房屋收费项目"), q_houseitem, "预付金额", u("赋值"));
          // For example, a price of 2.50 on a basis of 120 (an area) gives a 金额 of 300.00. On a
          // basis of 1 (a direct amount) it gives 2.50.
          q_houseitem->FieldByName(u("金额"))->SetAsMoney(*price * basis);
          q_houseitem->Post();
        }
        progress(total, total);
      }, [&] {
        // An edit that was not posted is cancelled first, so the reopen does not carry the
        // half-changed row.
        if (q_houseitem->State() != dsBrowse) q_houseitem->Cancel();
        reopen();  // the list shows what the table holds
        q_houseitem->EnableControls();
      });
    });
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return;
  }
  // The loop leaves the cursor at Eof, so the list is brought back to its first row.
  q_houseitem->First();
  q_houseitem->EnableControls();
  ShowNotice(u("处理完毕！"));
}

// Deleting needs the 删除权 right.
void TForm_houseitem_list::DeleteCurrent() { RecordDelete(q_houseitem, "删除权", true); }

void TForm_houseitem_list::DeleteMarked() {
  if (!q_houseitem->Active() || q_houseitem->IsEmpty()) return;
  // Only marks that still reach a row count, and none at all stops the delete before the question
  // is asked.
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  if (!RequireMarkedRows(marks, u("删除"))) return;
  if (!AskYesNo(u("要删除当前选中的记录吗? "))) return;
  // The grid's position is recorded before any row goes.
  DBGridEh1->RememberPosition();
  QList<QByteArray> rows;
  // deleteRows takes bookmarks as bytes.
  for (const QString& mark : marks) rows << mark.toLatin1();
  deleteRows(rows);
}

void TForm_houseitem_list::DeleteAll() {
  if (!q_houseitem->Active() || q_houseitem->IsEmpty()) return;
  if (!AskYesNo(u("要删除当前显示的所有记录吗? "))) return;
  // Only the rows now listed are deleted, not the whole table.
  const QList<QByteArray> rows = ShownRowBookmarks(q_houseitem);
  deleteRows(rows);
}

void TForm_houseitem_list::deleteRows(const QList<QByteArray>& rows) {
  // The grid's marks are passed along with the rows. An empty answer means there is nothing to
  // tell the clerk.
  if (const QString told = DeleteListedRows(q_houseitem, rows, {}, DBGridEh1->MarkedRows(), StandardShownColumns());
      !told.isEmpty())
    ShowNotice(told);
}

void TForm_houseitem_list::bitbtn_outClick() {
  if (!q_houseitem->Active() || q_houseitem->IsEmpty()) return;
  // Export exports the rows shown in the grid and needs 导出权.
  ExportShownRows(DBGridEh1, u("房屋收费项目明细表"), "导出权", true);
}
void TForm_houseitem_list::bitbtn_printClick() {
  if (!q_houseitem->Active() || q_houseitem->IsEmpty()) return;
  // Printing prints the rows shown and needs 打印权.
  PrintShownRows(PrintDBGridEh1, "打印权", true);
}

void OpenHouseChargeListCommand(QWidget* owner) { RunPrepared<TForm_houseitem_list>(owner); }
