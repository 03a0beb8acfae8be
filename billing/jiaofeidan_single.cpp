/*
 * The window for one house's bill rows in one chosen month: a house list beside a formula panel
 * bound to the current bill row and the month's bill list. ReloadBills reads the current house's
 * rows for the picker's month; it is handed to InstallHouseRowsQueries and runs on every month
 * change. Each scroll or post of the bill list, and each change of formula page, runs
 * showRowState, which shows the row's formula page and paid words and locks the editors on a paid
 * row. 新增项目 writes the month's missing rows through GenerateHouseMonthBills and then reads the
 * list again. 计算 and 保存 both run RecomputeMonthBills; only 保存 stamps the first row.
 */
#include "billing/jiaofeidan_single.h"
#include "shell/billstatus.h"

#include "shell/windowparts.h"
#include "billing/billingwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/estatescope.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeidan_month.h"
#include "billing/shownrows.h"
#include "billing/paidrows.h"
#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

TForm_jiaofeidan::TForm_jiaofeidan(QWidget* parent)
    : TRecordForm(parent), layoutReset_(QStringLiteral("jiaofeidan.ini")) {
  setObjectName(QStringLiteral("Form_jiaofeidan"));
  setWindowTitle(u("业主应缴费用管理"));
  setWindowState(Qt::WindowMaximized);

  using W = TForm_jiaofeidan;
  InstallHouseRowsQueries(this, &W::q_jiaofeidan, &W::ds_jiaofeidan, "q_jiaofeidan", &W::ReloadBills);
  SetMainDataSet(q_jiaofeidan);
  // Running after both scroll and post keeps the formula page, the paid words and the read-only
  // lock matched to the row that is now current.
  q_jiaofeidan->AfterScroll = [this](TDataSet*) { showRowState(); };
  q_jiaofeidan->AfterPost = [this](TDataSet*) { showRowState(); };
  GuardPaidBillRows(ds_jiaofeidan);

  const auto [bar, row] = NewToolBar<W>(this, kPlainToolBar,
                                        {{&W::bitbtn_add, "bitbtn_add", "新增项目", &W::bitbtn_addClick},
                                         {&W::bitbtn_delete, "bitbtn_delete", "删除项目", &W::bitbtn_deleteClick},
                                         {&W::bitbtn_out, "bitbtn_out", "导出", &W::bitbtn_outClick},
                                         {&W::bitbtn_print, "bitbtn_print", "打印", &W::bitbtn_printClick},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click},
                                         {&W::SpeedButton6, "SpeedButton6", "初始界面"}});
  SpeedButton6->setVisible(false);
  row->addStretch(1);
  Label23 = new QLabel(u("未缴费"), bar);
  Label23->setObjectName(QStringLiteral("Label23"));
  Label24 = new QLabel(u("已缴费"), bar);
  Label24->setObjectName(QStringLiteral("Label24"));
  for (QLabel* l : {Label23, Label24}) {
    l->setStyleSheet(QStringLiteral("color: red; font-size: 18pt; font-weight: bold;"));
    l->setVisible(false);
    row->addWidget(l);
  }
  // The picker shows only year and month; its date picks the month whose rows are listed,
  // generated and recomputed.
  DateTimePicker1 = AddPaymentDatePicker(row, bar, u("yyyy年MM月"));

  QFrame* search = InstallHouseSearchRow(this);
  DBGridEh1 = AddHouseListGrid(this, ds_houseinfo, HouseListSort::CodeAndOwner, false,
                               [this] { DBGridEh1SortMarkingChanged(); });

  // The formula panel: one page per formula, editors bound to the current bill row.
  PageControl1 = AddFormulaPages(this, ds_jiaofeidan, BillFormulaPages());
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { showRowState(); });
  const TToolBar buttons = NewToolBar<W>(this, kPlainToolBar,
                                         {{&W::SpeedButton2, "SpeedButton2", "计算", &W::SpeedButton2Click},
                                          {&W::SpeedButton3, "SpeedButton3", "保存", &W::SpeedButton3Click},
                                          {&W::SpeedButton5, "SpeedButton5", "取消", &W::SpeedButton5Click}});
  buttons.row->addStretch(1);

  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_jiaofeidan);
  AddMonthBillColumns(DBGridEh2, false);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh2, u("业主应缴费用明细表"));
  PlaceHousesBeside(this, {bar, search}, DBGridEh1, {PageControl1, buttons.frame, DBGridEh2});

  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}});
  // The hidden 初始界面 button still resets the saved layout when clicked.
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { layoutReset_.Click(); });
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, Guarded([this] { ReloadBills(); }));
  auto* chain = new TEnterChain(this);
  // Enter moves from the house code to the owner and back again.
  chain->Link(Edit1, Edit3);
  chain->Link(Edit3, Edit1);
  Edit1->setFocus();  // the first input is the house code
}

TForm_jiaofeidan::~TForm_jiaofeidan() {
  StopRowsFollowing(q_houseinfo);
  // The list's handlers are cleared here so that no later scroll or post of the dataset calls
  // showRowState on a window that is gone.
  q_jiaofeidan->AfterScroll = nullptr;
  q_jiaofeidan->AfterPost = nullptr;
}

void TForm_jiaofeidan::Prepare() {
  FillBuildingList(DBComboBoxEh3);
  SetDateQuietly(DateTimePicker1, QDate::currentDate());
  ReopenQuery(q_houseinfo, EstateScopedSelect(u("select * from 房屋资料 "), u("order by 房屋代码")));
}

void TForm_jiaofeidan::PrepareForHouse(const QString& estate, const QString& house, const QDate& month) {
  Prepare();
  // The month is set after Prepare has set today's month and before the list of the one house is
  // opened.
  SetDateQuietly(DateTimePicker1, month);
  ReopenQuery(q_houseinfo, {u("select * from 房屋资料 "), u("where ") + EstateHouse(estate, house), u("order by 房屋代码")});
}

void TForm_jiaofeidan::ReloadBills() {
  // With no house listed there are no bills to open, but the paid words and the lock are still
  // refreshed.
  if (!q_houseinfo->Active() || q_houseinfo->IsEmpty()) {
    showRowState();
    return;
  }
  OpenHouseMonthBills(q_jiaofeidan, q_houseinfo, DateTimePicker1->date(), QString());
  showRowState();
}

void TForm_jiaofeidan::showRowState() {
  if (q_jiaofeidan->Active() && !q_jiaofeidan->IsEmpty())
    ShowFormulaPage(PageControl1, q_jiaofeidan->FieldByName(u("计算公式"))->AsString());
  ShowPaidStateWords(Label23, Label24, q_jiaofeidan);
  // A paid row's values belong to its payment: the panel shows them and takes no typing, so
  // no move of the list can post a change of them.
  const bool paid = q_jiaofeidan->Active() && !q_jiaofeidan->IsEmpty() &&
                    BillStateIsPaid(q_jiaofeidan->FieldByName(u("缴费状态"))->AsString());
  // Every data-aware editor on every page is switched, including those on pages that are not
  // showing.
  for (TCustomDBEditEh* editor : PageControl1->findChildren<TCustomDBEditEh*>()) editor->SetReadOnly(paid);
}

void TForm_jiaofeidan::bitbtn_addClick() {
  if (!CheckActionRight("删除权")) return;
  // An unposted edit is dropped first, so the list holds no typed change while the generation
  // writes and the list is read again.
  if (q_jiaofeidan->Active() && q_jiaofeidan->State() != dsBrowse) q_jiaofeidan->Cancel();
  const QDate d = DateTimePicker1->date();
  const MonthBillsResult r = GenerateHouseMonthBills(q_houseinfo, d.year(), d.month());
  if (r.outcome == MonthBillsOutcome::NoHouse) {
    ShowNotice(u("没有指定房屋代码！"));
    return;
  }
  if (r.outcome == MonthBillsOutcome::NoStandards) {
    ShowNotice(u("没有指定收费项目,请到房屋收费项目中增加！"));
    return;
  }
  // Each standard that could not be read is told separately, naming the current house code.
  for (const QString& item : r.unreadableStandards)
    ShowMessage(UnreadStandardMessage(q_houseinfo->FieldByName(u("房屋代码"))->AsString(), item));
  for (const QString& refused : r.refusedItems) ShowMessage(refused);
  for (const DoubtfulBillMonths& doubtful : r.doubtfulMonths) ShowMessage(DoubtfulBillMessage(doubtful));
  // The list is read again so that the new rows show; when nothing was written it still shows what
  // the database holds.
  ReloadBills();
  ShowNotice(u("增加完毕！"));
}

void TForm_jiaofeidan::bitbtn_deleteClick() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  if (!CheckActionRight("删除权")) return;
  // A paid bill row belongs to a payment: it goes only through the payment's reversal.
  if (BillRowPaid(q_jiaofeidan)) {
    ShowNotice(u("抱歉，该记录已经交费了，不能删除！"));
    return;
  }
  if (!AskYesNo(u("要删除当前记录吗? "))) return;
  // The current row and the grid's marked rows are passed; a non-empty return says what was not
  // deleted.
  const QString refused = DeleteShownUnpaidBills(q_jiaofeidan, {q_jiaofeidan->GetBookmark()}, DBGridEh2->MarkedRows());
  // The current row may have changed after the deletion, so the formula page and lock are
  // refreshed.
  showRowState();
  if (!refused.isEmpty()) ShowNotice(refused);
}

void TForm_jiaofeidan::bitbtn_outClick() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  ExportShownRows(DBGridEh2, u("业主应缴费用明细表"), "导出权", false);
}
void TForm_jiaofeidan::bitbtn_printClick() {
  if (!q_jiaofeidan->Active() || q_jiaofeidan->IsEmpty()) return;
  PrintShownRows(PrintDBGridEh1, "打印权", false);
}

void TForm_jiaofeidan::SpeedButton1Click() {
  if (!CheckActionRight("删除权")) return;
  TSearchConditions where = HouseSearchConditions(Edit1->text(), Edit3->text(), FilterValue(DBComboBoxEh3));
  SearchRows(q_houseinfo, u("select * from 房屋资料 "), where.EstateScope(), u("order by 房屋代码"));
}

namespace {
// 计算 and 保存: the recomputation, or why another seat's change refused it.
void recompute(TADOQuery* bills, bool stamp, const QString& done) {
  if (!CheckActionRight("编辑权")) return;
  if (!bills->Active() || bills->IsEmpty()) return;
  try {
    // The progress shows only while the recomputation runs; any exception other than
    // EPaymentRefused reaches the caller and skips the 完毕 notice.
    WithBillProgress(BillWork::Computing, TStartWait::ProgressOnly,
                     [&](const BillProgress& progress) { RecomputeMonthBills(bills, stamp, progress); });
  } catch (const EPaymentRefused& e) {
    ShowNotice(e.message());
    return;
  }
  ShowNotice(done);
}
}  // namespace

// 计算 recomputes without stamping the operator and date.
void TForm_jiaofeidan::SpeedButton2Click() { recompute(q_jiaofeidan, false, u("计算完毕！")); }

// 保存 is the same recomputation, with the first row stamped with the operator and the time.
void TForm_jiaofeidan::SpeedButton3Click() { recompute(q_jiaofeidan, true, u("存盘完毕！")); }

void TForm_jiaofeidan::SpeedButton5Click() {
  // Only a typed change that has not been posted is dropped; rows already written stay as they
  // are.
  if (q_jiaofeidan->Active() && !q_jiaofeidan->IsEmpty() && q_jiaofeidan->State() != dsBrowse) q_jiaofeidan->Cancel();
}

void TForm_jiaofeidan::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_houseinfo); }

void TForm_jiaofeidan::done(int result) {
  TRecordForm::done(result);
  // After the base close, the house list stops driving the bill list, and both queries drop any
  // unposted edit and close before the layout is recorded.
  StopRowsFollowing(q_houseinfo);
  CancelAndClose({q_houseinfo, q_jiaofeidan});
  layoutReset_.WindowClosed();
}

void OpenMonthBillWindowCommand(QWidget* owner) { RunPrepared<TForm_jiaofeidan>(owner); }
