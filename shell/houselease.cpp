/*
 * The lease window (caption 客户迁入迁出管理) over Dm1->q_houselease has a toolbar with customer and house
 * pickers, a search row, read-only customer fields, lease editors and a list grid. Saving first
 * checks the typed fields. It then opens one write transaction, checks that the picked house,
 * customer and customer type still exist, and stamps the operator and date. Inside that
 * transaction it posts the lease and runs the statements LeaseSaveStatements builds from it. Those
 * statements write the tenant into the house row or clear it, and link the customer to the house
 * or unlink it. Only a lease already moved out may be deleted, and the delete marks the customer
 * unused in the same transaction.
 */
#include "shell/houselease.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "shell/TreeEditBase.h"
#include "shell/choosehouse.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"
#include "shell/xzyz.h"

namespace {
// The field's text quoted by SqlQuote::Stored as an SQL literal, ready to be spliced straight into
// the statements built below.
QString text(TDataSet* ds, const char* field) { return SqlQuote::Stored(ds->FieldByName(u(field))->AsString()); }


// A null or disabled widget is skipped, so a notice can point at an editor that is currently
// locked without failing.
void focus(QWidget* w) {
  if (w && w->isEnabled()) w->setFocus();
}
}  // namespace

namespace {
// Empties the tenant fields of a house of an estate when no lease of it is active any more.
QString vacateStatement(const QString& estate, const QString& house) {
  // The condition is used twice: once to pick the house rows and once inside the not-exists
  // subquery. A house still held by any lease with 已经迁出=0 therefore keeps its tenant fields.
  const QString where = HouseRowsCondition(estate, house);
  return u("update 房屋资料 set 租赁=0,迁入日期=null,迁出日期=null,客户名称='',商户类型='',"
           "客户身份证号='',客户工作单位='',客户联系地址='',客户联系电话='',使用状况='空置'") +
         u(" where ") + where + u("and(not exists (select 1 from 房屋租赁表 where ") + where + u("and(已经迁出=0)))");
}

// The value the field had before the current edit. A Null or empty old value gives an empty
// string, which the move check below reads as "no former house".
QString oldText(TDataSet* ds, const char* field) {
  const Variant v = ds->FieldByName(u(field))->OldValue();
  return v.isNull() || v.isEmpty() ? QString() : v.toString();
}
}  // namespace

// Builds up to three statements for the lease row as it stands: house, customer and, for an edit
// that moved the lease, freed. It reads State and the fields' old values, so it must be called
// before Post, which is what the save does.
LeaseStatements LeaseSaveStatements(TDataSet* lease) {
  LeaseStatements s;
  const QString houseCode = lease->FieldByName(u("房屋代码"))->AsString();
  const QString estate = lease->FieldByName(u("小区代码"))->AsString();
  const QString house = SqlQuote::Stored(houseCode);
  const QString customer = text(lease, "客户名称");
  // An edited lease that now names another house (or estate) leaves its former house.
  if (lease->State() == dsEdit) {
    const QString oldHouse = oldText(lease, "房屋代码"), oldEstate = oldText(lease, "小区代码");
    // Example: a lease edited from house A1 to A2 in the same estate has oldHouse "A1", which is
    // not empty, and SameCode gives false, so freed vacates A1. A new lease is not in dsEdit and
    // never sets freed.
    const bool moved = !oldHouse.isEmpty() && (!SameCode(oldHouse, houseCode) || !SameCode(oldEstate, estate));
    if (moved) s.freed = vacateStatement(oldEstate, oldHouse);
  }
  // A moved-out lease vacates its house, unless another active lease holds it. It clears the
  // customer's house code only where that code still names this house, so a customer who already
  // rents another house keeps that one.
  if (lease->FieldByName(u("已经迁出"))->AsBoolean()) {
    s.house = vacateStatement(estate, houseCode);
    s.customer = u("update 客户资料 set 房屋代码=''") + u(" where (客户名称=") + customer + u(")") +
                 u("and(房屋代码=") + house + u(")");
    return s;
  }
  // An active lease copies the customer's details into the house row. 使用状况 becomes 入住 once 已经迁入 is
  // checked, and 预定 before that.
  s.house = u("update 房屋资料 set 租赁=1,迁入日期=") +
            SqlQuote::Date(lease->FieldByName(u("迁入日期"))->AsDateTime()) + u(",客户名称=") + customer +
            u(",商户类型=") + text(lease, "客户类型名称") + u(",客户身份证号=") + text(lease, "身份证号") +
            u(",客户工作单位=") + text(lease, "工作单位") + u(",客户联系地址=") + text(lease, "联系地址") +
            u(",客户联系电话=") + text(lease, "联系电话") +
            (lease->FieldByName(u("已经迁入"))->AsBoolean() ? u(",使用状况='入住'") : u(",使用状况='预定'"));
  // 迁出日期 is written only when an expected move-out date is given; otherwise the column keeps
  // whatever it held.
  if (!lease->FieldByName(u("预计迁出日期"))->IsNull())
    s.house += u(",迁出日期=") + SqlQuote::Date(lease->FieldByName(u("预计迁出日期"))->AsDateTime());
  s.house += u(" where ") + HouseRowsCondition(estate, houseCode);
  // The customer row is matched by name alone, so every customer row with that name gets this
  // house code.
  s.customer = u("update 客户资料 set 房屋代码=") + house + u(" where (客户名称=") + customer + u(")");
  return s;
}

TForm_houselease::TForm_houselease(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_houselease"));
  setWindowTitle(u("客户迁入迁出管理"));
  SetMainDataSet(Dm1->q_houselease);

  using F = TForm_houselease;
  const TToolBar tools = NewRecordToolBar<F>(this);
  AddToolActions<F>(this, tools.frame, tools.row,
                    {{&F::xzyz, "xzyz", "选择客户", &F::xzyzClick}, {&F::xzhouse, "xzhouse", "选择房屋", &F::xzhouseClick}});
  tools.row->addStretch(1);
  RegisterStandardToolStates();
  AddEditButton(xzyz);
  AddEditButton(xzhouse);

  Edit1 = NewLineEdit(this, "Edit1");
  Edit2 = NewLineEdit(this, "Edit2");
  SpeedButton2 = AddToolButton(nullptr, "SpeedButton2", u("查找"));
  QFrame* search = NewSearchRow(this, "Panel3", {{"房屋代码：", Edit1}, {"客户名称：", Edit2}}, SpeedButton2);
  AddBrowseButton(SpeedButton2);

  auto* customer = new QGroupBox(u("客户资料"), this);
  customer->setObjectName(QStringLiteral("GroupBox1"));
  DBEdit2 = NewBoundEditor<TDBEditEh>(customer, "DBEdit2", Dm1->ds_houselease, "客户名称");
  DBEdit3 = NewBoundEditor<TDBEditEh>(customer, "DBEdit3", Dm1->ds_houselease, "身份证号");
  DBEdit4 = NewBoundEditor<TDBEditEh>(customer, "DBEdit4", Dm1->ds_houselease, "联系电话");
  DBEdit5 = NewBoundEditor<TDBEditEh>(customer, "DBEdit5", Dm1->ds_houselease, "房屋代码");
  DBEdit6 = NewBoundEditor<TDBEditEh>(customer, "DBEdit6", Dm1->ds_houselease, "小区名称");
  auto* customerGrid = new QGridLayout(customer);
  const struct {
    const char* caption;
    TDBEditEh* editor;
  } customerEditors[] = {{"客户名称：", DBEdit2}, {"身份证号：", DBEdit3}, {"联系电话：", DBEdit4},
                         {"房屋代码：", DBEdit5}, {"小区：", DBEdit6}};
  // Two estates' houses of one code look alike: the estate stands beside the house when the
  // office keeps more than one.
  const bool severalEstates = OfficeHasSeveralEstates(Dm1->ADO_system);
  // Two editors per grid row: row i/2, label in column (i%2)*2 and editor just right of it. For
  // example, i=3 (房屋代码) goes to row 1, with its label in column 2 and its editor in column 3.
  int i = 0;
  for (const auto& c : customerEditors) {
    c.editor->SetReadOnly(true);
    auto* label = new QLabel(u(c.caption), customer);
    customerGrid->addWidget(label, i / 2, (i % 2) * 2, Qt::AlignRight);
    customerGrid->addWidget(c.editor, i / 2, (i % 2) * 2 + 1);
    if (c.editor == DBEdit6 && !severalEstates) {
      label->hide();
      c.editor->hide();
    }
    ++i;
  }

  auto* panel = NewEditorPanel(this);
  DBDateTimeEditEh1 = NewBoundEditor<TDBDateTimeEditEh>(panel, "DBDateTimeEditEh1", Dm1->ds_houselease, "迁入日期");
  DBDateTimeEditEh2 = NewBoundEditor<TDBDateTimeEditEh>(panel, "DBDateTimeEditEh2", Dm1->ds_houselease, "预计迁出日期");
  DBDateTimeEditEh3 = NewBoundEditor<TDBDateTimeEditEh>(panel, "DBDateTimeEditEh3", Dm1->ds_houselease, "实际迁出日期");
  DBComboBoxEh1 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBoxEh1", Dm1->ds_houselease, "租售情况");
  DBComboBoxEh1->SetItems({u("租房")});
  DBComboBoxEh2 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBoxEh2", Dm1->ds_houselease, "客户类型名称");
  AddPickButton(DBComboBoxEh2, [this] { DBComboBoxEh2EditButtons0Click(); });
  DBCheckBoxEh1 = NewBoundEditor<TDBCheckBoxEh>(panel, "DBCheckBoxEh1", Dm1->ds_houselease, "已经迁入");
  DBCheckBoxEh1->Caption = u("已经租房：");
  DBCheckBoxEh2 = NewBoundEditor<TDBCheckBoxEh>(panel, "DBCheckBoxEh2", Dm1->ds_houselease, "已经迁出");
  DBCheckBoxEh2->Caption = u("已经迁出：");
  for (TDBCheckBoxEh* c : {DBCheckBoxEh1, DBCheckBoxEh2}) c->setMinimumSize(80, 20);
  DBEdit1 = NewBoundEditor<TDBEditEh>(panel, "DBEdit1", Dm1->ds_houselease, "备注");
  OnEditorDoubleClick(DBEdit1, [this] { DBEdit1DblClick(); });
  auto* fields = new QGridLayout(panel);
  const struct {
    const char* caption;
    QWidget* editor;
    int row, col;
  } placed[] = {{"租房日期：", DBDateTimeEditEh1, 0, 0}, {"预计迁出日期：", DBDateTimeEditEh2, 0, 1},
                {"实际迁出日期：", DBDateTimeEditEh3, 0, 2}, {"租房情况：", DBComboBoxEh1, 1, 0},
                {"客户类型：", DBComboBoxEh2, 1, 1}, {"", DBCheckBoxEh1, 2, 0},
                {"", DBCheckBoxEh2, 2, 1}, {"备注：", DBEdit1, 3, 0}};
  for (const auto& p : placed) {
    // The check boxes carry their captions themselves.
    if (*p.caption) fields->addWidget(new QLabel(u(p.caption), panel), p.row, p.col * 2, Qt::AlignRight);
    // The remark editor spans five columns, covering the width of the three editor pairs above it.
    fields->addWidget(p.editor, p.row, p.col * 2 + 1, 1, p.editor == DBEdit1 ? 5 : 1);
  }
  auto* hint = new QLabel(u("如果该客户已经租房了,请选中已经租房;同样该客户已经迁出房屋,请选中已经迁出！"), panel);
  hint->setObjectName(QStringLiteral("Label10"));
  hint->setStyleSheet(QStringLiteral("color: red;"));
  fields->addWidget(hint, 4, 0, 1, 6);
  AddTextEditor(DBEdit1);
  // The check boxes change a lease only through 存盘: they are locked while browsing.
  for (QWidget* w : {static_cast<QWidget*>(DBDateTimeEditEh1), static_cast<QWidget*>(DBDateTimeEditEh2),
                     static_cast<QWidget*>(DBDateTimeEditEh3), static_cast<QWidget*>(DBComboBoxEh1),
                     static_cast<QWidget*>(DBCheckBoxEh1), static_cast<QWidget*>(DBCheckBoxEh2)})
    AddListEditor(w);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", Dm1->ds_houselease);
  TColumnEh* first = AddGridColumn(DBGridEh1, u("房屋代码"), QString(), true, 80);
  first->Footer()->SetValueType(fvtStaticText);
  first->Footer()->SetValue(u("记录数"));
  // The footer of this column counts the listed leases, next to the static caption 记录数 under the
  // first column.
  AddGridColumn(DBGridEh1, u("客户类型名称"), QString(), true, 90)->Footer()->SetValueType(fvtCount);
  for (const char* field : {"客户名称", "联系电话", "迁入日期", "已经迁入", "预计迁出日期", "实际迁出日期", "商户类型",
                            "已经迁出", "身份证号", "工作单位", "操作人员", "操作日期", "备注"})
    AddGridColumn(DBGridEh1, u(field), QString(), true, 90);
  // Two estates may keep the same house codes: the estate tells their leases apart.
  AddEstateColumn(DBGridEh1, u("小区名称"));
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  AddStateGrid(DBGridEh1);
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("房屋租售管理"));
  // The lease list prints under the delete right.
  SetListOutput({DBGridEh1, u("房屋租售管理"), PrintDBGridEh1, "导出权", "删除权", false});

  StatusBar1 = new QLabel(u("提示：开始显示的记录是没有迁出的业主！"), this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFrameShape(QFrame::Panel);
  StatusBar1->setFrameShadow(QFrame::Sunken);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(tools.frame);
  column->addWidget(search);
  column->addWidget(customer);
  column->addWidget(panel);
  column->addWidget(DBGridEh1, 1);
  column->addWidget(StatusBar1);
  resize(860, 620);

  ConnectClicks(this, {{SpeedButton2, &TForm_houselease::SpeedButton2Click}});

  // Enter walks through the date editors and the lease kind. Enter in 备注 returns to the move-in
  // date, and Enter in the last search box runs the search.
  auto* chain = new TEnterChain(this);
  chain->Chain({DBDateTimeEditEh1, DBDateTimeEditEh2, DBDateTimeEditEh3, DBComboBoxEh1});
  chain->Link(DBEdit1, DBDateTimeEditEh1);
  chain->Chain({Edit1, Edit2}, [this] { SpeedButton2Click(); });

  for (QWidget* w : {static_cast<QWidget*>(DBComboBoxEh1), static_cast<QWidget*>(DBEdit1),
                     static_cast<QWidget*>(Edit2)})
    SetImeName(w, CurrentOperatorIme);

  SetBrowseState();
}

// Defaults a new lease to not moved in, not moved out and kind 租房. When RecordAdd refuses, nothing
// is defaulted.
void TForm_houselease::bitbtn_addClick() {
  TADOQuery* q = Dm1->q_houselease;
  if (!RecordAdd(q, DBDateTimeEditEh1, "编辑权")) return;
  q->FieldByName(u("已经迁出"))->SetAsBoolean(false);
  q->FieldByName(u("已经迁入"))->SetAsBoolean(false);
  q->FieldByName(u("租售情况"))->SetAsString(u("租房"));
}

void TForm_houselease::bitbtn_editClick() {
  if (!CheckActionRight("编辑权")) return;
  // An empty house code in the read-only editor means there is no current lease to edit.
  if (DBEdit5->Text().isEmpty()) {
    ShowNotice(u("请先增加记录!"));
    return;
  }
  RecordEdit(DBDateTimeEditEh1, nullptr);
}

void TForm_houselease::bitbtn_saveClick() {
  TADOQuery* q = Dm1->q_houselease;
  BeginSave(q);
  if (!RequireFields(q,
                     {{"房屋代码", xzhouse, "房屋代码不能为空,请重新输入!"},
                      {"客户名称", xzyz, "客户名称不能为空,请重新输入!"},
                      {"客户类型名称", DBComboBoxEh2, "客户类型名称不能为空,请重新输入!"}},
                     false))
    return;
  if (q->FieldByName(u("迁入日期"))->IsNull()) {
    ShowNotice(u("迁入日期不能为空,请重新输入!"));
    focus(DBDateTimeEditEh1);
    return;
  }
  const QString kind = q->FieldByName(u("租售情况"))->AsString();
  // Any text other than 租房 or 售房 is refused before anything is written.
  if (kind != u("租房") && kind != u("售房")) {
    ShowNotice(u("租售情况应该是租房或售房,请重新输入!"));
    focus(DBComboBoxEh1);
    return;
  }
  // A lease marked as moved out needs its actual move-out date.
  if (q->FieldByName(u("已经迁出"))->AsBoolean() && q->FieldByName(u("实际迁出日期"))->IsNull()) {
    ShowNotice(u("实际迁出日期不能为空,请重新输入!"));
    focus(DBDateTimeEditEh3);
    return;
  }

  // The lease row, the house row and the customer row land together or not at all, under the
  // write lock: the house or customer picked may have been deleted by another seat since.
  TADOConnection* conn = Dm1->ADO_system;
  // Keeps the lease as typed, so ReportRefusedSave can put it back if the save is refused.
  const TTypedEntry entry(q);
  // The nesting level this save's transaction will have, handed to RollbackFrom on failure.
  const int level = conn->TransactionLevel() + 1;
  try {
    conn->BeginWriteTrans();
    // The house and the customer picked must still be there: an active lease writes its tenant
    // into both.
    const bool active = !q->FieldByName(u("已经迁出"))->AsBoolean();
    // The checks run in order: house, then customer, then customer type. repick follows the first
    // check that reports a missing record, so focus lands on the picker that must be used again.
    QString gone = PickedRecordGone(conn, q, active);
    QWidget* repick = xzhouse;
    if (gone.isEmpty()) {
      gone = PickedCustomerGone(conn, q, active);
      repick = xzyz;
    }
    if (gone.isEmpty()) {
      gone = PickedTypesGone(conn, q);
      repick = DBComboBoxEh2;
    }
    if (!gone.isEmpty()) {
      conn->RollbackTrans();
      ShowNotice(gone);
      focus(repick);
      return;
    }
    q->FieldByName(u("操作人员"))->SetAsString(CurrentOperatorName);
    q->FieldByName(u("操作日期"))->SetAsDateTime(Now());
    // Built before Post, because Post ends the edit state and the old values that the move check
    // reads.
    const LeaseStatements statements = LeaseSaveStatements(q);
    // Post comes before the house statements, so their not-exists guards see this lease's new
    // house and 已经迁出 flag. A lease just moved out, or moved off its former house, then no longer
    // keeps that house occupied.
    q->Post();
    conn->Execute(statements.house);
    conn->Execute(statements.customer);
    if (!statements.freed.isEmpty()) conn->Execute(statements.freed);
    conn->CommitTrans();
  } catch (const Exception& e) {
    RollbackFrom(conn, level);
    // The lease stays as typed (put back over what the table holds when the house or customer
    // row refused it after the lease was posted).
    if (ReportRefusedSave(entry, e)) return;
    // When the refusal is not reported with the lease kept, reopening the query drops the unsaved
    // row and shows what the table holds.
    q->Close();
    q->Open();
    SetBrowseState();
    return;
  }
  SetBrowseState();
  ShowNotice(u("保存完毕!"));
}

// Only a moved-out lease may be deleted. The customer's 是否使用 is set to 否 by name in the same
// transaction, and a failure rolls back both and reloads the list.
void TForm_houselease::bitbtn_deleteClick() {
  TADOQuery* q = Dm1->q_houselease;
  if (!CheckActionRight("删除权")) return;
  // Nothing is done when the list is closed or empty.
  if (!q->Active() || q->IsEmpty()) return;
  if (!q->FieldByName(u("已经迁出"))->AsBoolean()) {
    ShowNotice(u("抱歉，房屋正在出租，不能进行操作！"));
    return;
  }
  if (!AskYesNo(u("要删除当前记录吗? "))) return;
  const QString name = q->FieldByName(u("客户名称"))->AsString();
  TADOConnection* conn = Dm1->ADO_system;
  conn->BeginWriteTrans();
  try {
    q->Delete();
    conn->Execute(u("update 客户资料 set 是否使用='否' where (客户名称=") + SqlQuote::Stored(name) + u(")"));
    conn->CommitTrans();
  } catch (const Exception& e) {
    conn->RollbackTrans();
    q->Close();
    q->Open();
    ShowDataError(u("删除失败"), e.message());
  }
}

void TForm_houselease::SpeedButton2Click() {
  // The condition is built from the house-code and customer-name boxes, and the list is reread
  // from 房屋租赁表 in house-code order.
  const QString where =
      TSearchConditions().Contains(u("房屋代码"), Edit1->text()).Contains(u("客户名称"), Edit2->text()).Text();
  SearchList(Dm1->q_houselease, u("select * from 房屋租赁表 "), where, u("order by 房屋代码"));
}

void TForm_houselease::xzyzClick() {
  // The pickers act only while a lease is being added or edited.
  if (!IsEditing()) return;
  // The customer list is reloaded in name order for the picker. The picker is handed the lease
  // dataset and the caller tag, and the list is closed again once the picker is freed.
  TADOQuery* guests = Dm1->q_guestinfo;
  guests->Close();
  guests->SQL.Clear();
  guests->SQL.Add(u("select * from 客户资料"));
  guests->SQL.Add(u("order by 客户名称"));
  guests->Open();
  auto* picker = new TForm_xzyz(this);
  picker->SetCallerTag(u("houselease"));
  picker->SetCallerDataSet(Dm1->q_houselease);
  RunModal(picker);
  delete picker;
  guests->Close();
}

void TForm_houselease::xzhouseClick() {
  if (!IsEditing()) return;
  // No estate is chosen at log-in unless the office works per estate; a condition on the
  // empty estate would list no building at all.
  RunHousePicker(this, u("houselease"), Dm1->q_houselease,
                 EstateScopedSelect(u("select * from 楼宇资料"), u("order by 楼宇名称")),
                 {u("select * from 房屋资料 "), u("order by 房屋代码 ")});
}

void TForm_houselease::DBComboBoxEh2EditButtons0Click() {
  // Only a lease being added or edited takes a customer type.
  ChooseTypeEntry(this, TypeTableKind::CustomerType, IsEditing(), Dm1->q_houselease);
}

// Reorders the lease query to follow the sort markers clicked in the grid titles.
void TForm_houselease::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Dm1->q_houselease); }

// Double-clicking the remark opens it in a larger editor bound to the lease's 备注 field.
void TForm_houselease::DBEdit1DblClick() { EditMemoOfRow(this, DBEdit1, Dm1->ds_houselease, u("备注")); }
