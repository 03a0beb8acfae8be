/*
 * Edits the rows of table 关联单位 through the single query Q_temp, which feeds both the bound editors
 * and the list grid. OpenHouseCompanyWindow checks the right 业主资料设置, builds the window, reopens
 * Q_temp on the units ordered by name, runs the window modally, then closes the query and frees
 * the window. Adding seeds a row with the current estate. Saving normalises and checks the unit
 * name, requires an estate, and posts under a lock that first checks the picked estate still
 * exists. The estate fields are read-only and are filled from the picker behind ＋.
 */
#include "shell/relatedunit.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/bz.h"
#include "shell/choosegarden.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"
#include "shell/storedcode.h"

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so freeing an older window cannot null the pointer of a newer one.
TForm_housecompany* Form_housecompany = nullptr;

TForm_housecompany::TForm_housecompany(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_housecompany"));
  setWindowTitle(u("关联单位设置"));
  Form_housecompany = this;

  // Q_temp stays closed here; OpenHouseCompanyWindow opens it after construction.
  Q_temp = NewQuery(this, "Q_temp", Dm1->ADO_system);
  DS_temp = NewDataSource(this, "DS_temp", Q_temp);
  SetMainDataSet(Q_temp);

  const TToolBar tools = NewRecordToolBar<TForm_housecompany>(this, {}, false);
  tools.row->addStretch(1);
  RegisterStandardToolStates();

  auto* panel = NewEditorPanel(this);
  DBEdit1 = NewBoundEditor<TDBEditEh>(panel, "DBEdit1", DS_temp, "关联单位");
  SetCodeEditor(DBEdit1);
  DBEdit2 = NewBoundEditor<TDBEditEh>(panel, "DBEdit2", DS_temp, "小区代码");
  DBEdit3 = NewBoundEditor<TDBEditEh>(panel, "DBEdit3", DS_temp, "小区名称");
  // Read-only because the estate comes from the add or the picker. A missing code on save reopens
  // the picker instead of asking for typing.
  DBEdit2->SetReadOnly(true);
  DBEdit3->SetReadOnly(true);
  SpeedButton1 = new QToolButton(panel);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(u("＋"));
  // Hidden under GardenScoped, where the row keeps the current estate that bitbtn_addClick put in
  // it.
  SpeedButton1->setVisible(!GardenScoped);
  DBMemo1 = new TDBMemo(panel);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  DBMemo1->SetDataSource(DS_temp);
  DBMemo1->SetDataField(u("备注"));
  DBMemo1->setMaximumHeight(60);
  OnEditorDoubleClick(DBMemo1, [this] { DBMemo1DblClick(); });
  auto* fields = new QGridLayout(panel);
  fields->addWidget(new QLabel(u("关联单位："), panel), 0, 0, Qt::AlignRight);
  fields->addWidget(DBEdit1, 0, 1, 1, 3);
  fields->addWidget(new QLabel(u("楼盘代码："), panel), 1, 0, Qt::AlignRight);
  fields->addWidget(DBEdit2, 1, 1);
  fields->addWidget(new QLabel(u("楼盘名称："), panel), 1, 2, Qt::AlignRight);
  fields->addWidget(DBEdit3, 1, 3);
  fields->addWidget(SpeedButton1, 1, 4);
  fields->addWidget(new QLabel(u("备  注："), panel), 2, 0, Qt::AlignRight | Qt::AlignTop);
  fields->addWidget(DBMemo1, 2, 1, 1, 4);
  AddTextEditor(DBEdit1);
  AddTextEditor(DBMemo1);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", DS_temp, 0);
  AddGridColumn(DBGridEh1, u("小区代码"), u("楼盘代码"), true, 80);
  AddGridColumn(DBGridEh1, u("小区名称"), u("楼盘名称"), true, 120);
  AddGridColumn(DBGridEh1, u("关联单位"), QString(), true, 160);
  AddGridColumn(DBGridEh1, u("备注"), QString(), true, 160);
  StripeGridRows(DBGridEh1);
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  // Double-clicking the list edits the current row, or adds one when the list is empty or closed
  // (bitbtn_editClick's fallback).
  OnGridDoubleClick(DBGridEh1, [this] { bitbtn_editClick(); });
  AddStateGrid(DBGridEh1);

  StackRows(this, {tools.frame, panel, DBGridEh1});
  setFixedSize(560, 460);
  CentreOnScreen(this);

  ConnectClicks(this, {{SpeedButton1, &TForm_housecompany::SpeedButton1Click}});

  // Enter in any of the three single-line editors, the read-only ones included, jumps to the memo;
  // Enter in the memo saves.
  auto* chain = new TEnterChain(this);
  for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3)})
    chain->Link(w, DBMemo1);
  chain->Action(DBMemo1, [this] { bitbtn_saveClick(); });

  SetImeName(DBEdit1, CurrentOperatorIme);
  SetImeName(DBMemo1, CurrentOperatorIme);
  SetBrowseState();
}

TForm_housecompany::~TForm_housecompany() {
  if (Form_housecompany == this) Form_housecompany = nullptr;
}

void TForm_housecompany::bitbtn_addClick() {
  // A refused add stops here. Otherwise the new row starts with the current estate's code, given
  // to CopyRecordValue with 小区资料, and with its name; ＋ can replace both later.
  if (!RecordAdd(Q_temp, DBEdit1, "编辑权")) return;
  CopyRecordValue(u("小区资料"), u("小区代码"), Variant(CurrentGardenCode), Q_temp->FieldByName(u("小区代码")));
  Q_temp->FieldByName(u("小区名称"))->SetAsString(CurrentGardenName);
}

void TForm_housecompany::bitbtn_editClick() {
  if (!CheckActionRight("编辑权")) return;
  // With no row to edit, editing becomes an add, which is given the same 编辑权 right.
  if (!Q_temp->Active() || Q_temp->IsEmpty()) {
    bitbtn_addClick();
    return;
  }
  CancelPendingChange(Q_temp);
  Q_temp->Edit();
  RecordEdit(DBEdit1, nullptr);
}

void TForm_housecompany::bitbtn_saveClick() {
  BeginSave(Q_temp);
  if (!RequireField(Q_temp, u("小区代码"), DBEdit2, u("楼盘代码不能为空,请重新输入!"), true)) {
    // The estate is chosen, never typed: the picker opens for the operator.
    SpeedButton1Click();
    return;
  }
  TField* unit = Q_temp->FieldByName(u("关联单位"));
  // Normalising before the checks makes the emptiness and uniqueness tests see the value that will
  // be stored.
  KeepTrimmedUpper(unit);
  if (!RequireField(Q_temp, u("关联单位"), DBEdit1, u("关联单位不能为空,请重新输入!"), true)) return;
  if (!CheckUniqueKey(Q_temp, u("关联单位"), u("关联单位"), unit->AsString(), DBEdit1, u("关联单位不能重复,请重新输入!")))
    return;
  // The estate picked may have been deleted by another seat since.
  if (!StampAndPostUnderLock(Q_temp, u("操作人员"), [this] { return PickedRecordGone(Dm1->ADO_system, Q_temp); }))
    return;
  // Reached only when every check passed and the post went through; any failed step returns before
  // the notice and before q_search is closed.
  ShowNotice(u("保存完毕！"));
  Dm1->q_search->Close();
}

void TForm_housecompany::bitbtn_deleteClick() { RecordDelete(Q_temp, "删除权", true); }

void TForm_housecompany::SpeedButton1Click() {
  // Offered while a unit is added or edited, so the estate goes through the save's checks.
  if (!IsEditing()) return;
  // A new picker is made for each click and freed right after its modal run.
  auto* picker = new TForm_choosegarden(this);
  picker->SetCallerTag(u("housecompany"));
  picker->q_temp->Close();
  picker->q_temp->SQL.Clear();
  // The picker lists 小区资料 unfiltered; the button is only shown when GardenScoped is false.
  picker->q_temp->SQL.Add(u("select * from 小区资料 "));
  // A line of its own for the order the title clicks set.
  picker->q_temp->SQL.Add(QString());
  picker->q_temp->Open();
  RunModal(picker);
  delete picker;
}

void TForm_housecompany::DBMemo1DblClick() { EditMemoOfRow(this, DBMemo1, DS_temp, u("备注")); }

void TForm_housecompany::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Q_temp); }

void OpenHouseCompanyWindow(QWidget* owner) {
  if (!CheckActionRight("业主资料设置")) return;
  auto* window = new TForm_housecompany(owner);
  TADOQuery* q = window->Q_temp;
  ReopenQuery(q, EstateScopedSelect(u("select * from 关联单位"), u("order by 关联单位")));
  RunModal(window);
  // The query is closed before the delete, while the window it was made under still exists.
  q->Close();
  delete window;
}
