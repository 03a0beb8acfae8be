/*
 * A maximized window for looking up houses by code or owner name and reviewing one house at a
 * time. The search opens q_houseinfo over 房屋资料. Its AfterOpen and AfterScroll both call
 * houseMoved, which fills the read-only owner block, reopens the house's bill rows and complaints,
 * and recomputes the owed, paid and arrears totals. Context menus on the two detail grids open
 * complaint editing and the month bill or payment windows. Each of those reopens the affected rows
 * when it returns.
 */
#include "billing/frontdesk.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/windowparts.h"
#include "shell/searchrow.h"
#include "billing/billingwindow.h"
#include "billing/estatescope.h"
#include "billing/jiaofeidan_single.h"
#include "billing/jiaofeiguanli_single.h"
#include "billing/roster.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/commandregistry.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/estatehouse.h"

namespace {

// Pops the menu at the click point mapped to screen coordinates. The menu is the connection's
// context, so the connection goes when the menu does.
void attachMenu(QWidget* grid, QMenu* menu) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
}
}  // namespace

TForm_frontdesk::TForm_frontdesk(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_frontdesk"));
  setWindowTitle(u("前台模式"));
  setWindowState(Qt::WindowMaximized);

  // Every query runs on Dm1->ADO_system and gets a data source owned by this window, which is
  // handed back through `source`.
  auto makeQuery = [this](const char* name, TDataSource*& source) {
    auto* q = new TADOQuery(this);
    q->setObjectName(QString::fromLatin1(name));
    q->SetConnection(Dm1->ADO_system);
    source = NewDataSource(this, nullptr, q);
    return q;
  };
  q_houseinfo = makeQuery("q_houseinfo", ds_houseinfo);
  t_jiaofeidan = makeQuery("t_jiaofeidan", ds_jiaofeidan);
  t_tousu = makeQuery("t_tousu", ds_tousu);
  // Both hooks go through houseMoved, so a fresh search and a navigator move refresh the owner
  // block, details and totals alike.
  q_houseinfo->AfterScroll = [this](TDataSet*) { houseMoved(); };
  q_houseinfo->AfterOpen = [this](TDataSet*) { houseMoved(); };

  // Search bar.
  auto* bar = new QFrame(this);
  auto* row = new QHBoxLayout(bar);
  SpeedButton4 = AddToolButton(row, "SpeedButton4", u("返回"));
  Edit1 = AddLineEdit(bar, "Edit1");
  Edit2 = AddLineEdit(bar, "Edit2");
  row->addWidget(new QLabel(u("房屋代码："), bar));
  row->addWidget(Edit1);
  row->addWidget(new QLabel(u("姓名："), bar));
  row->addWidget(Edit2);
  FitSearchText(Edit1, SearchListKind::Code);
  FitSearchText(Edit2, SearchListKind::Name);
  SpeedButton1 = AddToolButton(row, "SpeedButton1", u("查找"));
  // The navigator moves the found houses: the owner's block, the bill rows and the complaints
  // follow the current one.
  DBNavigator1 = new TDBNavigatorBar(bar, ds_houseinfo);
  row->addWidget(DBNavigator1);
  row->addStretch(1);

  // Owner block beside the found houses.
  auto* owner = new QFrame(this);
  auto* orow = new QHBoxLayout(owner);
  DBGridEh3 = new TDBGridEh(owner);
  DBGridEh3->setObjectName(QStringLiteral("DBGridEh3"));
  SetupListGrid(DBGridEh3, ds_houseinfo, 0);
  for (const char* f : {"房屋代码", "业主名称", "楼宇名称"}) AddGridColumn(DBGridEh3, u(f), QString(), false, 90);
  AddEstateColumn(DBGridEh3, u("小区名称"));
  FitGridWidthToColumns(DBGridEh3);
  orow->addWidget(DBGridEh3, 1);
  auto* block = new QGridLayout();
  // Each pair is a label and the 房屋资料 column it shows. 入住日期 shows 迁入日期 and 到期日期 shows 迁出日期.
  const char* const fields[][2] = {
      {"房屋代码：", "房屋代码"}, {"房号：", "房屋位置"},       {"房型：", "房型"},         {"产权状况：", "产权状况"},
      {"房屋面积：", "房屋面积"}, {"使用面积：", "使用面积"},   {"关联单位：", "关联单位"}, {"车辆车位：", "车辆车位"},
      {"楼宇名称：", "楼宇名称"}, {"所属单元：", "楼宇单元"},   {"业主名称：", "业主名称"}, {"联系电话：", "联系电话"},
      {"身份证号：", "身份证号"}, {"工作单位：", "工作单位"},   {"联系地址：", "联系地址"}, {"开户银行：", "开户银行"},
      {"银行帐号：", "银行帐号"}, {"入伙日期：", "入伙日期"},   {"入住日期：", "迁入日期"}, {"到期日期：", "迁出日期"}};
  // Four label and field pairs per grid row, each pair taking two columns. For example, i = 5
  // lands on row 1 with its label in column 2 and its field in column 3.
  int i = 0;
  for (const auto& f : fields) {
    auto* e = new QLineEdit(owner);
    e->setReadOnly(true);
    SignCutText(e);
    e->setObjectName(QString::fromUtf8(f[1]));
    // Keyed by column name, which houseMoved uses to read each field from the current house row.
    ownerFields.insert(QString::fromUtf8(f[1]), e);
    block->addWidget(new QLabel(u(f[0]), owner), i / 4, (i % 4) * 2);
    block->addWidget(e, i / 4, (i % 4) * 2 + 1);
    ++i;
  }
  // 租赁 is a yes-or-no field: a check box the operator cannot change.
  DBCheckBox1 = new QCheckBox(u("租赁"), owner);
  DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
  DBCheckBox1->setAttribute(Qt::WA_TransparentForMouseEvents);
  DBCheckBox1->setFocusPolicy(Qt::NoFocus);
  // After the 20 fields i is 20, which places the check box at row 5, column 1, under the first
  // field.
  block->addWidget(DBCheckBox1, i / 4, (i % 4) * 2 + 1);
  ++i;
  DBMemo1 = new QPlainTextEdit(owner);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  DBMemo1->setReadOnly(true);
  DBMemo1->setMaximumHeight(48);
  // i is now 21, so the memo goes on row 6 and spans seven columns from column 1.
  block->addWidget(new QLabel(u("备注："), owner), i / 4 + 1, 0);
  block->addWidget(DBMemo1, i / 4 + 1, 1, 1, 7);
  orow->addLayout(block, 4);

  // Totals.
  auto* totals = new QFrame(this);
  auto* trow = new QHBoxLayout(totals);
  Label1 = new QLabel(totals);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(totals);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(totals);
  Label3->setObjectName(QStringLiteral("Label3"));
  for (QLabel* l : {Label1, Label2, Label3}) trow->addWidget(l);
  SpeedButton2 = AddToolButton(trow, "SpeedButton2", u("计算"));
  trow->addStretch(1);
  // Shows the captions without amounts until a house is current.
  resetTotals();

  // Bill rows.
  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_jiaofeidan);
  AddHouseBillColumns(DBGridEh1, u("面积/数量"));
  // Rows whose 缴费状态 reads 未缴费 are painted differently.
  DBGridEh1->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(t_jiaofeidan, u("缴费状态"), u("未缴费"), font);
  };
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("业主缴费明细表"));

  // Complaints.
  DBGridEh2 = NewListGrid(this, "DBGridEh2", ds_tousu);
  // The footer counts the listed complaints.
  AddGridColumn(DBGridEh2, u("投诉单号"), QString(), false, kCodeWidth)->Footer()->SetValueType(fvtCount);
  for (const char* f : {"投诉日期", "房屋代码", "业主名称", "投诉形式", "投诉内容", "记录人", "处理形式", "处理结果",
                        "处理日期", "处理人", "操作人员", "操作日期", "备注"})
    AddGridColumn(DBGridEh2, u(f));
  AddEstateColumn(DBGridEh2, u("小区名称"));
  DBGridEh2->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    PaintStatusRows(t_tousu, u("处理结果"), u("未完成"), font);
  };
  OnGridDoubleClick(DBGridEh2, [this] { EditCurrentComplaint(); });
  PrintDBGridEh2 = new TPrintDBGridEh(this);
  PrintDBGridEh2->setObjectName(QStringLiteral("PrintDBGridEh2"));
  SetupGridPrint(PrintDBGridEh2, DBGridEh2, u("业主投诉明细表"));

  auto* billMenu = new QMenu(this);
  billMenu->setObjectName(QStringLiteral("PopupMenu1"));
  auto* complaintMenu = new QMenu(this);
  complaintMenu->setObjectName(QStringLiteral("PopupMenu2"));
  // Connects a menu action to a member function of this window through Guarded.
  auto add = [this](QMenu* menu, const char* caption, void (TForm_frontdesk::*fn)()) {
    menu->addAction(u(caption), this, Guarded([this, fn] { (this->*fn)(); }));
  };
  // These two actions are added hidden, with hidden separators. They stay in the menu without
  // showing, ahead of the house-row items.
  for (auto [caption, fn] : {std::pair{"当前记录年月业主应缴费用", &TForm_frontdesk::OpenMonthBillsOfRow},
                             {"当前记录年月业主缴费管理", &TForm_frontdesk::OpenMonthPaymentOfRow}}) {
    // The structured binding is copied into the lambda by an init-capture.
    QAction* hidden = billMenu->addAction(u(caption), this, Guarded([this, fn = fn] { (this->*fn)(); }));
    hidden->setVisible(false);
    billMenu->addSeparator()->setVisible(false);
  }
  AddHouseRowsItems(billMenu, DBGridEh1, t_jiaofeidan, PrintDBGridEh1, u("业主缴费明细表"));
  add(complaintMenu, "编辑当前业主投诉记录", &TForm_frontdesk::EditCurrentComplaint);
  add(complaintMenu, "编辑所有的业主投诉记录", &TForm_frontdesk::EditAllComplaints);
  complaintMenu->addSeparator();
  AddHouseRowsItems(complaintMenu, DBGridEh2, t_tousu, PrintDBGridEh2, u("业主投诉明细表"));
  attachMenu(DBGridEh1, billMenu);
  attachMenu(DBGridEh2, complaintMenu);

  auto* billBox = new QFrame(this);
  auto* bcol = new QVBoxLayout(billBox);
  bcol->addWidget(new QLabel(u("业主缴费情况"), billBox));
  bcol->addWidget(DBGridEh1, 1);
  auto* complaintBox = new QFrame(this);
  auto* ccol = new QVBoxLayout(complaintBox);
  ccol->addWidget(new QLabel(u("业主投诉情况"), complaintBox));
  ccol->addWidget(DBGridEh2, 1);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->addWidget(billBox);
  splitter->addWidget(complaintBox);

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(new QLabel(u("业主基本信息"), this));
  column->addWidget(owner);
  column->addWidget(totals);
  column->addWidget(splitter, 1);
  resize(1100, 720);

  using W = TForm_frontdesk;
  ConnectClicks(this, {{SpeedButton1, &W::SpeedButton1Click}, {SpeedButton2, &W::SpeedButton2Click},
                       {SpeedButton4, &W::SpeedButton4Click}});
  // Enter in Edit1 moves to Edit2, and Enter in Edit2 runs the search.
  auto* chain = new TEnterChain(this);
  chain->Link(Edit1, Edit2);
  chain->Action(Edit2, [this] { SpeedButton1Click(); });
  SetImeName(Edit1, CurrentOperatorIme);
}

// Also stops the following here, for a window destroyed without passing through done.
TForm_frontdesk::~TForm_frontdesk() { StopRowsFollowing(q_houseinfo); }

bool TForm_frontdesk::HouseCurrent() const { return q_houseinfo->Active() && !q_houseinfo->IsEmpty(); }

void TForm_frontdesk::resetTotals() {
  Label1->setText(u("应缴费用："));
  Label2->setText(u("实缴费用："));
  Label3->setText(u("欠缴费用："));
}

// Columns missing from the current row leave their fields empty. Without a current house every
// field is cleared and the totals reset, while the detail queries keep what they last held.
void TForm_frontdesk::houseMoved() {
  const bool current = HouseCurrent();
  for (auto it = ownerFields.constBegin(); it != ownerFields.constEnd(); ++it) {
    QString text;
    if (current) {
      if (TField* f = q_houseinfo->FindField(it.key())) text = f->AsString();
    }
    it.value()->setText(text);
  }
  TField* lease = current ? q_houseinfo->FindField(u("租赁")) : nullptr;
  DBCheckBox1->setChecked(lease && lease->AsBoolean());
  // FindField is checked first, so a result without 备注 shows empty text instead of raising.
  DBMemo1->setPlainText(current && q_houseinfo->FindField(u("备注")) ? q_houseinfo->FieldByName(u("备注"))->AsString()
                                                                     : QString());
  if (!current) {
    resetTotals();
    return;
  }
  // Details are reopened before the totals, which read the current house's estate and code.
  reopenDetails();
  SpeedButton2Click();
}

void TForm_frontdesk::reopenDetails() {
  // The condition naming the current house's rows follows "where" in both detail queries.
  const QString house = ListedHouseRows(q_houseinfo);
  // The rows of the current house in the order of their index: year and month as text.
  const struct {
    TADOQuery* query;
    const char* select;
    const char* order;
  } details[] = {{t_jiaofeidan, "select * from 收费明细表 where ", "order by 房屋代码,年度,月份"},
                 {t_tousu, "select * from 业主投诉表 where ", "order by 房屋代码,投诉单号"}};
  for (const auto& d : details) {
    // SQL is cleared before the new text, so repeated moves don't pile statements onto each other.
    d.query->Close();
    d.query->SQL.Clear();
    d.query->SQL.Add(u(d.select) + house);
    d.query->SQL.Add(u(d.order));
    d.query->Open();
  }
}

void TForm_frontdesk::SpeedButton1Click() {
  const QString house = TypedCode(Edit1->text()), name = Edit2->text().trimmed();
  // With both boxes empty the search does nothing, and the previous result stays listed.
  if (house.isEmpty() && name.isEmpty()) return;
  QStringList terms;
  if (!house.isEmpty())
    terms << u("(房屋代码 like ") + SqlQuote::Like(house, true, true) + SqlQuote::LikeEscape() + u(")");
  if (!name.isEmpty())
    terms << u("(业主名称 like ") + SqlQuote::Like(name, true, true) + SqlQuote::LikeEscape() + u(")");
  q_houseinfo->Close();
  q_houseinfo->SQL.Clear();
  q_houseinfo->SQL.Add(u("select * from 房屋资料"));
  // Present terms are joined with "and". With only a code typed the statement is "where (房屋代码 like
  // …)", followed by the estate condition when the operator is scoped to one estate.
  q_houseinfo->SQL.Add(u(" where ") + terms.join(u("and")) + GardenCondition());
  q_houseinfo->Open();
  // AfterOpen has already run houseMoved on the empty result, clearing the owner block and totals.
  // This step also closes the detail grids.
  if (q_houseinfo->IsEmpty()) {
    t_tousu->Close();
    t_jiaofeidan->Close();
    ShowInformation(u("没有发现该房屋代码，请重新输入！"));
    Edit1->setFocus();
  }
}

// Does nothing without a current house. Arrears come from OwedPaidTotals' owed and paid through
// arrears().
void TForm_frontdesk::SpeedButton2Click() {
  if (!HouseCurrent()) return;
  const OwedPaid t = OwedPaidTotals(Dm1->ADO_system, RowEstate(q_houseinfo),
                                     q_houseinfo->FieldByName(u("房屋代码"))->AsString());
  Label1->setText(u("应缴费用：") + t.owed.toString());
  Label2->setText(u("实缴费用：") + t.paid.toString());
  Label3->setText(u("欠缴费用：") + t.arrears().toString());
}


void TForm_frontdesk::EditCurrentComplaint() {
  if (!HouseCurrent()) return;
  // Empty when the house has no complaint rows listed.
  const QString number =
      t_tousu->Active() && !t_tousu->IsEmpty() ? t_tousu->FieldByName(u("投诉单号"))->AsString() : QString();
  // A false return shows the not-available message and leaves the complaints as they are.
  if (!RunWindowHook(QStringLiteral("complaintForHouse"), this, RowEstate(q_houseinfo),
                     q_houseinfo->FieldByName(u("房屋代码"))->AsString(), number)) {
    ShowInformation(u("该功能尚未提供。"));
    return;
  }
  // Reopened with the same SQL so edits made in the complaint window appear.
  t_tousu->Close();
  t_tousu->Open();
}

void TForm_frontdesk::EditAllComplaints() {
  if (!HouseCurrent()) return;
  // The complaint register's own command opens it on the unfinished complaints.
  if (!RunMainCommand(QStringLiteral("N60"), this)) ShowInformation(u("该功能尚未提供。"));
}

namespace {
// The month window `Window` over the house and the month of the current row of `bills` (read
// as a date on `day`; nothing for unreadable text), then the rows read again.
template <class Window>
void openMonthWindowOfRow(QWidget* owner, TADOQuery* bills, int day) {
  // Year and month are read as text. Unreadable text turns into 0, so 月份 "13" or an empty 年度 gives
  // an invalid date and no window opens.
  const QDate month(bills->FieldByName(u("年度"))->AsString().toInt(), bills->FieldByName(u("月份"))->AsString().toInt(), day);
  if (!month.isValid()) return;
  {
    Window window(owner);
    window.PrepareForHouse(RowEstate(bills), bills->FieldByName(u("房屋代码"))->AsString(), month);
    RunModal(&window);
  }
  // Read again so bills changed in the month window show here.
  bills->Close();
  bills->Open();
}
}  // namespace

void TForm_frontdesk::OpenMonthBillsOfRow() {
  // Needs both a current house and a current bill row. The menu item is otherwise a no-op.
  if (!HouseCurrent() || !t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  openMonthWindowOfRow<TForm_jiaofeidan>(this, t_jiaofeidan, 28);
}

void TForm_frontdesk::OpenMonthPaymentOfRow() {
  if (!HouseCurrent() || !t_jiaofeidan->Active() || t_jiaofeidan->IsEmpty()) return;
  openMonthWindowOfRow<TForm_jiaofeiguanli>(this, t_jiaofeidan, 20);
}

// After the base handling, the following stops and all three queries close, details before the
// house list.
void TForm_frontdesk::done(int result) {
  TRecordForm::done(result);
  StopRowsFollowing(q_houseinfo);
  t_tousu->Close();
  t_jiaofeidan->Close();
  q_houseinfo->Close();
}

// The window is shown modally and freed once it returns.
void OpenFrontDeskCommand(QWidget* owner) {
  auto* window = new TForm_frontdesk(owner);
  RunModal(window);
  delete window;
}
