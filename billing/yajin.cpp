#include "billing/yajin.h"

#include <QEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "shell/windowparts.h"
#include "billing/estatescope.h"
#include "billing/billingwindow.h"
#include "billing/shownrows.h"
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "shell/TreeEditBase.h"
#include "shell/choosehouse.h"
#include "shell/bz.h"
#include "shell/dm.h"
#include "shell/depositrange.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/storedcode.h"
#include "platform/enterkey.h"

namespace {
// A row's 金额 as the balance counts it (DepositRowAmount): a text that is no amount is 0.
Money storedAmount(const Variant& amount) { return DepositRowAmount(amount).value_or(Money()); }
}  // namespace

QStringList DepositOperations() { return {u("收取"), u("退还"), u("冲抵费用")}; }
bool IsDepositOperation(const QString& type) { return DepositOperations().contains(type); }

Money DepositAvailable(Money storedBalance, const DepositMovement& replaced) {
  return storedBalance - DepositSignedAmount(replaced.type, replaced.amount);
}

Money DepositTotalChange(const DepositMovement& replaced, const DepositMovement& saved) {
  return DepositSignedAmount(saved.type, saved.amount) - DepositSignedAmount(replaced.type, replaced.amount);
}

DepositMovement CountedMovement(const DepositRowState& stored) {
  if (stored.house.isEmpty() || !stored.date || !DepositDateCounts(*stored.date)) return {};
  return stored.movement;
}

QString DepositSaveRefusal(TADOConnection* db, const DepositRowState& before, const DepositRowState& after) {
  if (after.date)
    if (const QString why = DepositDateRefusal(u("日期"), *after.date, u("保存")); !why.isEmpty()) return why;
  const DepositMovement replaced = CountedMovement(before);
  // Another house by the estate rule (an estate in another letter case, or none where the
  // house owns such rows, is the same house). A row no balance counted leaves none.
  const bool moved = !replaced.type.isEmpty() && !TRowHouses(db).Same(before.estate, before.house, after.estate, after.house);
  const Money stored = DepositBalanceOf(db, after.estate, after.house);
  // What the row's house holds without this row, and after the save.
  const Money available = moved ? stored : DepositAvailable(stored, replaced);
  if (available + DepositSignedAmount(after.movement.type, after.movement.amount) < Money()) {
    if (after.movement.type != u("收取")) return u("该业主押金余额不足,到目前为止押金余额是：") + available.toString();
    return u("该业主的押金已经冲抵或退还，修改后押金余额为负数，不能保存！");
  }
  if (moved) {
    const Money left = DepositBalanceOf(db, before.estate, before.house) - DepositSignedAmount(replaced.type, replaced.amount);
    if (left < Money())
      return u("房屋 ") + before.house + u(" 的押金已经冲抵或退还，这笔押金不能移到其它房屋（移走后该房屋押金余额为 ") +
             left.toString() + u("）！");
  }
  return QString();
}

QString DepositQueryDateError(const DepositQuery& q) {
  if (q.from.isNull() != q.to.isNull()) return u("日期输入错误,请重新输入!");
  if (!q.from.isNull() && q.to < q.from) return u("日期从大于日期到,请重新输入!");
  return QString();
}

QString DepositQueryCondition(const DepositQuery& q) {
  QStringList terms;
  // The ledger's texts are searched through its text index (schema: 押金明细表_查找).
  auto like = [&terms](const char* field, const QString& text) {
    if (const QString typed = TypedCode(text); !typed.isEmpty())
      terms << SqlQuote::ContainsIndexed(u(field), typed, u("押金明细表_查找"));
  };
  auto equals = [&terms](const char* field, const QString& text) {
    if (const QString typed = TypedCode(text); !typed.isEmpty()) terms << u("(") + u(field) + u(" = ") + SqlQuote::Text(typed) + u(")");
  };
  like("单据号码", q.voucher);
  equals("操作类型", q.type);
  like("楼宇名称", q.building);
  like("房屋代码", q.house);
  equals("押金类别", q.category);
  like("业主名称", q.owner);
  like("备注", q.remark);
  if (!q.from.isNull() && !q.to.isNull())
    terms << DepositDatedWithinTerm(FromQDate(q.from), EndOfDay(FromQDate(q.to)));
  if (terms.isEmpty()) return QString();
  QString condition = terms.join(u("and"));
  condition += GardenCondition(u("押金明细表"));
  return condition;
}

// ---------------------------------------------------------------------------------------
// The window

TForm_yajin::TForm_yajin(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_yajin"));
  setWindowTitle(u("业主押金管理"));

  q_yajin = NewQuery(this, "q_yajin", Dm1->ADO_system);
  ds_yajin = NewDataSource(this, "ds_yajin", q_yajin);
  SetMainDataSet(q_yajin);

  using W = TForm_yajin;
  const auto [bar, row] = NewToolBarFrame(this, kFeeRecordBar);
  AddStandardToolButtons(row);
  AddToolActions<W>(this, bar, row,
                    {{&W::bitbtn_seek, "bitbtn_seek", "查找", &W::bitbtn_seekClick},
                     {&W::SpeedButton2, "SpeedButton2", "余额", &W::SpeedButton2Click}});
  AddBrowseButton(bitbtn_seek);
  row->addStretch(1);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  DBDateTimeEditEh1 = NewBoundEditor<TDBDateTimeEditEh>(panel, "DBDateTimeEditEh1", ds_yajin, "日期");
  DBComboBoxEh1 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBoxEh1", ds_yajin, "操作类型");
  DBComboBoxEh1->SetItems(DepositOperations());
  DBEdit4 = NewBoundEditor<TDBNumberEditEh>(panel, "DBEdit4", ds_yajin, "金额");
  SetupAmountEditor(DBEdit4);
  DBComboBoxEh2 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBoxEh2", ds_yajin, "缴费方式");
  DBComboBoxEh2->SetItems({u("现金"), u("银行转帐")});
  DBEdit2 = NewBoundEditor<TDBEditEh>(panel, "DBEdit2", ds_yajin, "单据号码");
  DBMemo1 = new TDBMemo(panel);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  DBMemo1->SetDataSource(ds_yajin);
  DBMemo1->SetDataField(u("备注"));
  DBComboBoxEh4 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBoxEh4", ds_yajin, "房屋代码");
  AddPickButton(DBComboBoxEh4, [this] { DBComboBoxEh4EditButtonsClick(); });
  DBComboBoxEh3 = NewBoundEditor<TDBComboBoxEh>(panel, "DBComboBoxEh3", ds_yajin, "押金类别");
  AddPickButton(DBComboBoxEh3, [this] { DBComboBoxEh3EditButtonsClick(); });
  DBEdit3 = NewBoundEditor<TDBEditEh>(panel, "DBEdit3", ds_yajin, "业主名称");
  DBEdit3->SetReadOnly(true);
  DBEdit5 = NewBoundEditor<TDBEditEh>(panel, "DBEdit5", ds_yajin, "小区名称");
  DBEdit5->SetReadOnly(true);
  auto* grid = new QGridLayout(panel);
  const struct {
    const char* caption;
    QWidget* editor;
    int row, col;
  } placed[] = {{"日期：", DBDateTimeEditEh1, 0, 0}, {"房屋代码：", DBComboBoxEh4, 0, 1},
                {"操作类型：", DBComboBoxEh1, 1, 0},   {"业主名称：", DBEdit3, 1, 1},
                {"金额：", DBEdit4, 2, 0},             {"押金类别：", DBComboBoxEh3, 2, 1},
                {"缴费方式：", DBComboBoxEh2, 3, 0},   {"单据号码：", DBEdit2, 3, 1},
                {"备注：", DBMemo1, 4, 0},             {"小区：", DBEdit5, 4, 1}};
  for (const auto& p : placed) {
    grid->addWidget(new QLabel(u(p.caption), panel), p.row, p.col * 2, Qt::AlignRight);
    grid->addWidget(p.editor, p.row, p.col * 2 + 1);
  }
  // Tab goes through the boxes as they are shown, line by line: 日期, 房屋代码, 操作类型, 业主名称 ...
  for (size_t i = 1; i < std::size(placed); ++i) QWidget::setTabOrder(placed[i - 1].editor, placed[i].editor);
  for (QWidget* w : {static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBMemo1)})
    AddTextEditor(w);
  for (QWidget* w : {static_cast<QWidget*>(DBDateTimeEditEh1), static_cast<QWidget*>(DBComboBoxEh1),
                     static_cast<QWidget*>(DBComboBoxEh2)})
    AddListEditor(w);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_yajin);
  AddGridColumn(DBGridEh1, u("日期"), QString(), true);
  for (const char* f : {"楼宇名称", "房屋代码", "业主名称", "操作类型"}) AddGridColumn(DBGridEh1, u(f), QString(), true);
  AddEstateColumn(DBGridEh1, u("小区名称"));
  AddGridColumn(DBGridEh1, u("金额"), QString(), true)->Footer()->SetValueType(fvtSum);
  for (const char* f : {"缴费方式", "单据号码", "押金类别", "操作人员", "操作日期", "备注"})
    AddGridColumn(DBGridEh1, u(f), QString(), true);
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  StripeGridRows(DBGridEh1);
  PrintDBGridEh1 = SetupMainList(DBGridEh1, u("业主押金管理"));

  auto* column = new QVBoxLayout(this);
  column->addWidget(bar);
  column->addWidget(panel);
  column->addWidget(DBGridEh1, 1);
  resize(1000, 640);

  ConnectStandardClicks(this);

  // Enter: 日期 → 操作类型 → 金额 → 缴费方式 → 单据号码 → 备注 → 日期 (a ring; never saves).
  auto* chain = new TEnterChain(this);
  chain->Link(DBDateTimeEditEh1, DBComboBoxEh1);
  chain->Link(DBComboBoxEh1, DBEdit4);
  chain->Link(DBEdit4, DBComboBoxEh2);
  chain->Link(DBComboBoxEh2, DBEdit2);
  chain->Link(DBEdit2, DBMemo1);
  chain->Link(DBMemo1, DBDateTimeEditEh1);
  for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBComboBoxEh1),
                     static_cast<QWidget*>(DBComboBoxEh2), static_cast<QWidget*>(DBMemo1)})
    SetImeName(w, CurrentOperatorIme);
  DBMemo1->viewport()->installEventFilter(this);
  // The house and the category are set through their buttons only: entering either box moves
  // on to the remark.
  DBComboBoxEh3->installEventFilter(this);
  DBComboBoxEh4->installEventFilter(this);

  SetBrowseState();
}

TForm_yajin::~TForm_yajin() = default;

void TForm_yajin::reopen() {
  q_yajin->Close();
  q_yajin->Open();
}

void TForm_yajin::bitbtn_addClick() {
  if (!CheckActionRight("编辑权")) return;
  previous_ = {};
  if (!q_yajin->Active()) return;
  if (!RecordAdd(q_yajin, DBDateTimeEditEh1, nullptr)) return;
  if (GardenScoped) {
    CopyRecordValue(u("小区资料"), u("小区代码"), Variant(CurrentGardenCode), q_yajin->FieldByName(u("小区代码")));
    q_yajin->FieldByName(u("小区名称"))->SetAsString(CurrentGardenName);
  }
}

void TForm_yajin::bitbtn_editClick() {
  if (!CheckActionRight("编辑权")) return;
  if (!q_yajin->Active() || q_yajin->IsEmpty()) return;
  // A payment's offset row goes with its payment: only the payment's reversal removes it.
  if (const QString refusal = PaymentOffsetRefusal(Dm1->ADO_system, q_yajin->RowId()); !refusal.isEmpty()) {
    ShowNotice(refusal);
    return;
  }
  previous_ = {q_yajin->FieldByName(u("操作类型"))->AsString(), storedAmount(q_yajin->FieldByName(u("金额"))->Value())};
  RecordEdit(DBDateTimeEditEh1, nullptr);
}

void TForm_yajin::bitbtn_saveClick() {
  if (!IsEditing()) return;
  TADOQuery* q = q_yajin;
  BeginSave(q);
  // The house as the picker gave it (its estate the very row's), or as the row was stored.
  const QString house = q->FieldByName(u("房屋代码"))->AsString();
  if (TypedCode(house).isEmpty()) {
    ShowNotice(u("房屋代码不能为空,请重新输入!"));
    return;
  }
  if (q->FieldByName(u("日期"))->IsNull()) {
    ShowNotice(u("日期不能为空,请重新输入!"));
    DBDateTimeEditEh1->setFocus();
    return;
  }
  const QString type = q->FieldByName(u("操作类型"))->AsString();
  if (!IsDepositOperation(type)) {
    ShowNotice(u("操作类型应该为(收取、退还、冲抵费用),请重新输入!"));
    DBComboBoxEh1->setFocus();
    return;
  }
  // A movement's amount is positive; its direction is its type. A text another tool left that
  // is no amount is none: the clerk types one.
  const Money amount = storedAmount(q->FieldByName(u("金额"))->Value());
  if (amount <= Money()) {
    ShowNotice(u("金额必须大于零,请重新输入!"));
    DBEdit4->setFocus();
    return;
  }
  const QString estate = q->FieldByName(u("小区代码"))->AsString();
  const QString oldHouse = q->State() == dsEdit ? q->FieldByName(u("房屋代码"))->OldValue().toString() : QString();
  const QString oldEstate = q->State() == dsEdit ? q->FieldByName(u("小区代码"))->OldValue().toString() : QString();
  // The same house by the estate rule: letter case aside, a row written without an estate is
  // of the house that owns such rows.
  const bool sameHouse = oldHouse.isEmpty() || TRowHouses(Dm1->ADO_system).Same(oldEstate, oldHouse, estate, house);
  // The row as stored before this edit.
  DepositRowState before;
  if (q->State() == dsEdit) {
    // The stored date as the balance reads it: a row without one, or with one no dataset
    // reads, is one the balance never counted.
    before = {oldEstate, oldHouse,
              DepositMovement{q->FieldByName(u("操作类型"))->OldValue().toString(),
                              storedAmount(q->FieldByName(u("金额"))->OldValue())},
              DepositRowDate(q->FieldByName(u("日期"))->OldValue())};
  }
  // The movement the row held for its house's balance and total. A row stored without a house
  // or dated outside the balance's range (an older release's, a hand edit's) held it for none:
  // given a house and a date inside, its whole movement becomes that house's.
  const DepositMovement replaced = CountedMovement(before);
  const bool uncounted = q->State() == dsEdit && replaced.type.isEmpty() && !oldHouse.isEmpty();
  const DepositMovement saved{type, amount};
  // No house's deposit may go below zero: neither the row's house nor, when the row moves to
  // another house, the house it leaves.
  TADOConnection* db = Dm1->ADO_system;
  const TDateTime date = q->FieldByName(u("日期"))->AsDateTime();
  const QString refusal = DepositSaveRefusal(db, before, {estate, house, saved, date});
  if (!refusal.isEmpty()) {
    ShowNotice(refusal);
    if (!DepositDateCounts(date)) DBDateTimeEditEh1->setFocus();
    else DBEdit4->setFocus();
    return;
  }
  // The row and the house's total land together or not at all. The house of an edited row
  // may have changed: the old movement is taken back from its own house.
  bool refused = false;
  const TTypedEntry entry(q);
  const int level = db->TransactionLevel() + 1;
  try {
    db->BeginWriteTrans();
    // The house picked may have been deleted by another seat since; an edited row's house is
    // asked for even when the edit kept it.
    if (const QString gone = PickedRecordGone(db, q, true); !gone.isEmpty()) {
      refused = true;
      throw Exception(gone);
    }
    if (const QString gone = PickedTypesGone(db, q); !gone.isEmpty()) {
      refused = true;
      throw Exception(gone);
    }
    if (q->State() == dsEdit) {
      // The row as the list read it is what the save replaces: another seat may have changed
      // or deleted it, or it may be a payment's offset row.
      CheckDepositRowAsShown(db, q);
      if (const QString why = PaymentOffsetRefusal(db, q->RowId()); !why.isEmpty()) throw EPaymentRefused(why);
    }
    q->FieldByName(u("操作人员"))->SetAsString(CurrentOperatorName);
    q->FieldByName(u("操作日期"))->SetAsDateTime(Now());
    q->Post();
    if (uncounted) {
      // An older release's 押金 may or may not hold the row: both houses' 押金 is their balance.
      SetHouseDepositToBalance(db, estate, house);
      if (!sameHouse) {
        SetHouseDepositToBalance(db, oldEstate, oldHouse);
        ReturnEmptyDepositTotal(db, oldEstate, oldHouse);
      }
    } else if (!sameHouse) {
      // The movement leaves the old house as a deleted one does.
      ReturnRemovedDeposit(db, oldEstate, oldHouse, -DepositSignedAmount(replaced.type, replaced.amount), true);
      ChangeHouseDeposit(db, estate, house, DepositSignedAmount(type, amount), q->RowId());
    } else {
      ChangeHouseDeposit(db, estate, house, DepositTotalChange(replaced, saved), q->RowId());
    }
    // Another seat may have spent the deposit since the check above: the balances once more,
    // under the write lock.
    for (const auto& [e, h] : {std::pair{estate, house}, std::pair{oldEstate, oldHouse}})
      if (!h.isEmpty() && DepositBalanceOf(db, e, h) < Money()) {
        refused = true;
        throw Exception(u("房屋 ") + h + u(" 的押金已经冲抵或退还，保存后押金余额为负数，不能保存！"));
      }
    db->CommitTrans();
  } catch (const Exception& e) {
    RollbackFrom(db, level);
    // A payment's offset row is never saved from here: its change is dropped. Any other
    // refused movement stays as typed, to be mended (another house picked, the amount) and
    // saved again.
    if (dynamic_cast<const EPaymentRefused*>(&e)) {
      CancelPendingChange(q);
      ShowNotice(e.message());
    } else if (ReportRefusedSave(entry, e, [this] { reopen(); }, refused ? e.message() : QString())) {
      return;
    }
    reopen();
    SetBrowseState();
    return;
  }
  previous_ = {};
  SetBrowseState();
  ShowNotice(u("保存完毕！"));
}


void TForm_yajin::bitbtn_deleteClick() {
  if (!CheckActionRight("删除权")) return;
  if (!q_yajin->Active() || q_yajin->IsEmpty()) return;
  TADOConnection* db = Dm1->ADO_system;
  if (const QString refusal = PaymentOffsetRefusal(db, q_yajin->RowId()); !refusal.isEmpty()) {
    ShowNotice(refusal);
    return;
  }
  if (!AskYesNo(u("要删除当前记录吗? "))) return;
  const QString house = q_yajin->FieldByName(u("房屋代码"))->AsString();
  const QString estate = q_yajin->FieldByName(u("小区代码"))->AsString();
  const Variant date = q_yajin->FieldByName(u("日期"))->Value();
  // A row the balance never counted (dated outside its range, or without a date) takes nothing
  // back from it.
  const bool counted = DepositRowCounts(date);
  const Money signedAmount =
      DepositSignedAmount(q_yajin->FieldByName(u("操作类型"))->AsString(), storedAmount(q_yajin->FieldByName(u("金额"))->Value()));
  const int level = db->TransactionLevel() + 1;
  bool refused = false;
  try {
    db->BeginWriteTrans();
    // The amount taken back is the one the list shows: only while the row still holds it.
    CheckDepositRowAsShown(db, q_yajin);
    if (const QString why = PaymentOffsetRefusal(db, q_yajin->RowId()); !why.isEmpty()) throw EPaymentRefused(why);
    q_yajin->Delete();
    // An older release's 押金 may or may not hold a row the balance never counted: 押金 is
    // the balance once it is gone.
    ReturnRemovedDeposit(db, estate, house, -signedAmount, counted);
    // Taking back a receipt the house has already spent or been refunded would leave a
    // negative deposit; the balance is read under the write lock.
    if (counted && signedAmount > Money() && DepositBalanceOf(db, estate, house) < Money()) {
      refused = true;
      throw Exception(u("该业主的押金已经冲抵或退还，删除后押金余额为负数，不能删除！"));
    }
    db->CommitTrans();
  } catch (const Exception& e) {
    RollbackFrom(db, level);
    reopen();
    if (refused || dynamic_cast<const EPaymentRefused*>(&e)) ShowNotice(e.message());
    else ShowDataError(u("删除"), e.message());
  }
}


bool TForm_yajin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBMemo1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Guard([this] { DBMemo1DblClick(); });
    return true;
  }
  if ((watched == DBComboBoxEh3 || watched == DBComboBoxEh4) && event->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(DBMemo1, [this] { DBMemo1->setFocus(); }, Qt::QueuedConnection);
    return false;
  }
  return TRecordForm::eventFilter(watched, event);
}

void TForm_yajin::DBMemo1DblClick() { OpenMemoEditor(this, DBMemo1->isReadOnly(), ds_yajin, u("备注")); }
void TForm_yajin::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_yajin); }

void TForm_yajin::SpeedButton2Click() {
  if (!q_yajin->Active()) return;
  const QString house = q_yajin->FieldByName(u("房屋代码"))->AsString();
  if (TypedCode(house).isEmpty()) return;
  TADOConnection* db = Dm1->ADO_system;
  const QString estate = TRowHouses(db).EstateOf(q_yajin->FieldByName(u("小区代码"))->AsString(), house);
  ShowNotice(u("该业主到目前为止押金余额是：") + DepositBalanceOf(db, estate, house).toString());
}

void TForm_yajin::DBComboBoxEh3EditButtonsClick() {
  ChooseTypeEntry(this, TypeTableKind::DepositCategory, IsEditing(), q_yajin);
}

void TForm_yajin::DBComboBoxEh4EditButtonsClick() {
  if (!IsEditing()) return;
  RunHousePicker(this, u("yajin"), q_yajin, EstateScopedSelect(u("select * from 楼宇资料 "), u("order by 楼宇名称")),
                 EstateScopedSelect(u("select * from 房屋资料"), u("order by 房屋代码 ")));
}

void TForm_yajin::bitbtn_seekClick() {
  // The deposit window's search is guarded by the delete right.
  if (!CheckActionRight("删除权")) return;
  auto* dialog = new TForm_yajin_query(this, this);
  RunModal(dialog);
  delete dialog;
}

// ---------------------------------------------------------------------------------------
// The search dialog

TForm_yajin_query::TForm_yajin_query(TForm_yajin* ledger, QWidget* parent) : QDialog(parent), ledger_(ledger) {
  setObjectName(QStringLiteral("Form_yajin_query"));
  setWindowTitle(u("查询"));
  Edit1 = NewLineEdit(this, "Edit1");
  ComboBox3 = AddPickList(this, "ComboBox3", DepositOperations());
  ComboBox4 = AddPickList(this, "ComboBox4", NamesOnce(EstateFieldValues(u("楼宇资料"), u("楼宇名称"), u("楼宇代码"))));
  ComboBox2 = AddPickList(this, "ComboBox2", EstateFieldValues(u("房屋资料"), u("房屋代码"), u("房屋代码")));
  ComboBox1 = AddPickList(this, "ComboBox1", {});
  Edit2 = NewLineEdit(this, "Edit2");
  Edit5 = NewLineEdit(this, "Edit5");
  DateEdit1 = NewLineEdit(this, "DateEdit1");
  DateEdit2 = NewLineEdit(this, "DateEdit2");
  bitbtn_seek = new QPushButton(u("查询 (&F)"), this);
  bitbtn_seek->setObjectName(QStringLiteral("bitbtn_seek"));
  bitbtn_close = new QPushButton(u("返回 (&R)"), this);
  bitbtn_close->setObjectName(QStringLiteral("bitbtn_close"));
  auto* grid = new QGridLayout(this);
  const struct {
    const char* caption;
    QWidget* editor;
  } placed[] = {{"单据号码：", Edit1}, {"操作类型：", ComboBox3}, {"楼宇名称：", ComboBox4}, {"房屋代码：", ComboBox2},
                {"押金类别：", ComboBox1}, {"业主名称：", Edit2}, {"备注：", Edit5}, {"日期从：", DateEdit1},
                {"到：", DateEdit2}};
  int r = 0;
  for (const auto& p : placed) {
    grid->addWidget(new QLabel(u(p.caption), this), r, 0, Qt::AlignRight);
    grid->addWidget(p.editor, r, 1);
    ++r;
  }
  grid->addWidget(bitbtn_seek, r, 0);
  grid->addWidget(bitbtn_close, r, 1);
  connect(bitbtn_seek, &QPushButton::clicked, this, Guarded([this] { bitbtn_seekClick(); }));
  connect(bitbtn_close, &QPushButton::clicked, this, &QDialog::reject);
  auto* chain = new TEnterChain(this);
  chain->Chain({Edit1, ComboBox4, Edit2, ComboBox2, ComboBox3, ComboBox1, Edit5, DateEdit1, DateEdit2},
               [this] { bitbtn_seekClick(); });
  KeepEnterForBoxes(this);
  SetImeName(Edit2, CurrentOperatorIme);
  SetImeName(Edit5, CurrentOperatorIme);
}

TForm_yajin_query::~TForm_yajin_query() = default;

DepositQuery TForm_yajin_query::Query() const {
  auto date = [](const QLineEdit* e) { return TypedDateOf(e->text()); };
  return {Edit1->text(), ComboBox3->currentText(), ComboBox4->currentText(), ComboBox2->currentText(),
          ComboBox1->currentText(), Edit2->text(), Edit5->text(), date(DateEdit1), date(DateEdit2)};
}

void TForm_yajin_query::bitbtn_seekClick() {
  const DepositQuery query = Query();
  const QString error = DepositQueryDateError(query);
  if (!error.isEmpty()) {
    ShowNotice(error);
    DateEdit1->setFocus();
    return;
  }
  const QString condition = DepositQueryCondition(query);
  if (condition.isEmpty()) {
    ShowNotice(u("没有输入查询条件,请重新输入!"));
    Edit1->setFocus();
    return;
  }
  const QStringList found = {u("select * from 押金明细表"), u(" where ") + condition, u("order by 房屋代码,日期 desc")};
  if (ShowFoundRows(ledger_->q_yajin, found)) accept();
}

void OpenDepositLedgerCommand(QWidget* owner) {
  auto* window = new TForm_yajin(owner);
  TADOQuery* q = window->q_yajin;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select * from 押金明细表 "));
  if (GardenScoped) q->SQL.Add(u("where ") + EstateScopeCondition(u("押金明细表")));
  q->SQL.Add(u("order by 日期"));
  q->Open();
  RunModal(window);
  q->Close();
  delete window;
}
