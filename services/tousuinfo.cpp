/*
 * Runs the owner complaint register: a record window over q_tousuinfo with an editor panel and a
 * list grid, a search dialog, and free functions that build and draw complaint numbers. Adding a
 * complaint stamps the date, the recorder and 未完成; in front-desk mode it also copies the front
 * desk's house into the row. Saving checks the required fields, then writeComplaint draws a number
 * and posts inside one write transaction, and retries when the number drawn turns out to be stored
 * already. The query dialog gathers its boxes into ComplaintQueryFields, ComplaintQueryCondition
 * turns them into condition text, and the search writes into the query of the register that
 * Form_tousuinfo points at.
 */
#include "services/tousuinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "grid/ToolCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "services/servicewindow.h"
#include "shell/bz.h"
#include "shell/choosehouse.h"
#include "shell/estatehouse.h"
#include "shell/choosestorey.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/houselease.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"
#include "shell/storedcode.h"
#include "shell/depositrange.h"

// Set by the constructor. The destructor clears it only while it still names that window. The
// query dialog's search passes a null query when no register is set.
TForm_tousuinfo* Form_tousuinfo = nullptr;

namespace {
// FrontDeskMode compares Label13's text with this marker, so front-desk mode depends on nothing
// but that hidden label.
const char* const kFrontDesk = "前台模式";

// The house's fields into the complaint, its codes as the house keeps them.
void copyFields(TDataSet* from, TDataSet* to, const QStringList& names) {
  // The source is searched with FindField, so a field the house row lacks passes a null value. The
  // target is looked up with FieldByName, so each listed name is written on the complaint row.
  for (const QString& name : names) {
    TField* source = from->FindField(name);
    CopyRecordValue(u("房屋资料"), name, source ? source->Value() : Variant::null(), to->FieldByName(name));
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Numbers and follow-ups

QString ComplaintMonthPrefix(TDateTime date) {
  // The year is padded to four digits and the month to two: 5 March 2024 gives "TSGL202403".
  const DateParts d = DecodeDate(date);
  return QStringLiteral("TSGL%1%2").arg(d.year, 4, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'));
}

QString ComplaintNumberFor(TDateTime date, const QString& maxSerial) {
  // The day's part of the number: for 5 March 2024, "TSGL20240305". The serial that follows runs
  // per month, so the 5th and the 6th of one month never share a serial.
  const QString day = ComplaintMonthPrefix(date) + QStringLiteral("%1").arg(DecodeDate(date).day, 2, 10, QLatin1Char('0'));
  const QString last = maxSerial.trimmed();
  // No complaint yet this month: the serial starts at 0001, as in "TSGL202403050001".
  if (last.isEmpty()) return day + QStringLiteral("0001");
  // The serial is read as an integer and padded back to four digits: a month maximum of "0042"
  // gives 43, written "0043".
  const int next = last.toInt() + 1;
  // Four digits hold 9999 complaints a month; a further one would repeat a number.
  if (next > 9999) return QString();
  return day + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

QString DrawComplaintNumber(TDateTime date) {
  TADOQuery* q = Dm1->q_change;
  q->Close();
  q->SQL.Clear();
  // The match is on the month prefix, not the day, so serials keep running through the month. The
  // maximum of the zero-padded four-character tails sorts the same as the numbers would.
  q->SQL.Add(u("select max(right(投诉单号,4)) as nnbbh from 业主投诉表 where 投诉单号 like ") +
             SqlQuote::Like(ComplaintMonthPrefix(date), false, true) + SqlQuote::LikeEscape());
  q->Open();
  // An empty result gives empty text, which ComplaintNumberFor turns into serial 0001.
  const QString last = q->IsEmpty() ? QString() : q->FieldByName(u("nnbbh"))->AsString();
  q->Close();
  // The number is only a candidate until writeComplaint posts the row inside the same write
  // transaction.
  return ComplaintNumberFor(date, last);
}

QString AppendFollowUp(const QString& old, const QString& entry) {
  // Entries build up separated by ";": "" plus "A" gives "A", then "A" plus "B" gives "A;B".
  return old.isEmpty() ? entry : old + u(";") + entry;
}

// ---------------------------------------------------------------------------------------
// The window

TForm_tousuinfo::TForm_tousuinfo(QWidget* parent) : TRecordForm(parent) {
  setObjectName(QStringLiteral("Form_tousuinfo"));
  setWindowTitle(u("业主投诉管理"));
  setWindowState(Qt::WindowMaximized);
  Form_tousuinfo = this;

  // The query is created without SQL. SetMainDataSet makes it the form's main data set for the
  // record toolbar.
  q_tousuinfo = NewQuery(this, "q_tousuinfo", Dm1->ADO_system);
  ds_tousuinfo = NewDataSource(this, "ds_tousuinfo", q_tousuinfo);
  SetMainDataSet(q_tousuinfo);

  using F = TForm_tousuinfo;
  const TToolBar tools =
      NewRecordToolBar<F>(this, {{&F::SpeedButton2, "SpeedButton2", "查找", &F::SpeedButton2Click}});
  RegisterStandardToolStates();
  QFrame* bar = tools.frame;
  QHBoxLayout* row = tools.row;
  CheckBox2 = new QCheckBox(u("业主投诉："), bar);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  // Both boxes start ticked, so by default saving asks for 房屋代码 and the pick button offers houses.
  CheckBox2->setChecked(true);
  CheckBox1 = new QCheckBox(u("房屋代码："), bar);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setChecked(true);
  row->addSpacing(12);
  row->addWidget(CheckBox2);
  row->addWidget(CheckBox1);
  // Never shown. This label and Label15 only carry what the opener writes, and FrontDeskMode and
  // bitbtn_addClick read them.
  Label13 = new QLabel(bar);
  Label13->setObjectName(QStringLiteral("Label13"));
  Label13->setVisible(false);
  Label15 = new QLabel(bar);
  Label15->setObjectName(QStringLiteral("Label15"));
  Label15->setVisible(false);
  row->addStretch(1);
  auto* hint = new QLabel(u("提示：以下默认显示的是没有处理完毕的投诉记录单！"), bar);
  hint->setStyleSheet(QStringLiteral("color: blue"));
  row->addWidget(hint);

  // The record panel.
  auto* panel = NewEditorPanel(this);
  TDataSource* ds = ds_tousuinfo;
  DBEdit1 = MakeDBEdit(panel, "DBEdit1", ds, u("投诉单号"));
  DBEdit2 = MakeDBEdit(panel, "DBEdit2", ds, u("楼宇名称"));
  DBEdit3 = MakeDBEdit(panel, "DBEdit3", ds, u("业主名称"));
  DBEdit4 = MakeDBEdit(panel, "DBEdit4", ds, u("联系电话"));
  DBComboBoxEh4 = MakeDBCombo(panel, "DBComboBoxEh4", ds, u("房屋代码"));
  // The number and the house, building, owner and phone fields are filled by the number draw, the
  // picker or the front-desk copy, so the operator cannot type into them.
  for (TCustomDBEditEh* e : {static_cast<TCustomDBEditEh*>(DBEdit1), static_cast<TCustomDBEditEh*>(DBEdit2),
                             static_cast<TCustomDBEditEh*>(DBEdit3), static_cast<TCustomDBEditEh*>(DBEdit4),
                             static_cast<TCustomDBEditEh*>(DBComboBoxEh4)}) {
    e->SetReadOnly(true);
    e->setStyleSheet(QStringLiteral("color: blue"));
  }
  // The pick button is how the operator sets the house or building outside front-desk mode.
  // DBComboBoxEh4EditButtons0Click refuses it in front-desk mode.
  AddPickButton(DBComboBoxEh4, [this] { DBComboBoxEh4EditButtons0Click(); });
  DBDateTimeEditEh1 = MakeDBDateEdit(panel, "DBDateTimeEditEh1", ds, u("投诉日期"));
  DBComboBoxEh1 = MakeDBCombo(panel, "DBComboBoxEh1", ds, u("投诉形式"));
  DBComboBoxEh1->SetItems({u("电话"), u("来访"), u("其它")});
  DBMemo1 = MakeDBMemo(panel, "DBMemo1", ds, u("投诉内容"));
  DBEdit5 = MakeDBEdit(panel, "DBEdit5", ds, u("记录人"));
  DBMemo2 = MakeDBMemo(panel, "DBMemo2", ds, u("备注"));
  DBComboBoxEh2 = MakeDBCombo(panel, "DBComboBoxEh2", ds, u("处理结果"));
  DBComboBoxEh2->SetItems({u("未完成"), u("完成")});
  DBDateTimeEditEh2 = MakeDBDateEdit(panel, "DBDateTimeEditEh2", ds, u("处理日期"));
  DBEdit6 = MakeDBEdit(panel, "DBEdit6", ds, u("处理人"));
  DBComboBoxEh3 = MakeDBCombo(panel, "DBComboBoxEh3", ds, u("处理形式"));
  DBComboBoxEh3->SetItems({u("传签单"), u("维修单"), u("家政报务单"), u("其它")});
  DBMemo3 = MakeDBMemo(panel, "DBMemo3", ds, u("回访情况"));
  // Created without a parent, then reparented to the panel, because it sits in the follow-up row
  // beside DBMemo3 rather than on the toolbar.
  SpeedButton6 = AddToolButton(nullptr, "SpeedButton6", u("<<"));
  SpeedButton6->setParent(panel);
  SpeedButton6->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SpeedButton6->setToolTip(u("回访人等于操作员+回访时间等于现在时间"));
  // Each memo is kept short in the panel. A double click opens a larger editor on the same field,
  // read-only when the memo is read-only.
  for (TDBMemo* m : {DBMemo1, DBMemo2, DBMemo3}) {
    m->setMaximumHeight(52);
    OnEditorDoubleClick(m, [this, m] { OpenMemoEditor(this, m->isReadOnly(), ds_tousuinfo, m->DataField()); });
  }

  auto* fields = new QGridLayout(panel);
  PlaceEditors(fields, panel,
               {{"投诉单号：", DBEdit1, 0, 0, 1},        {"投诉日期：", DBDateTimeEditEh1, 0, 1, 1},
                {"投诉形式：", DBComboBoxEh1, 0, 2, 1},  {"房屋代码：", DBComboBoxEh4, 1, 0, 1},
                {"楼宇名称：", DBEdit2, 1, 1, 1},        {"业主名称：", DBEdit3, 1, 2, 1},
                {"联系电话：", DBEdit4, 2, 0, 1},        {"记录人：", DBEdit5, 2, 1, 1},
                {"处理结果：", DBComboBoxEh2, 2, 2, 1},  {"处理日期：", DBDateTimeEditEh2, 3, 0, 1},
                {"处理人：", DBEdit6, 3, 1, 1},          {"处理形式：", DBComboBoxEh3, 3, 2, 1},
                {"投诉内容：", DBMemo1, 4, 0, 5},        {"备注：", DBMemo2, 5, 0, 5}});
  // The follow-up memo shares its row with the "<<" button and spans the same five columns after
  // the caption as the other memos.
  fields->addWidget(new QLabel(u("回访情况："), panel), 6, 0, Qt::AlignRight);
  auto* followRow = new QHBoxLayout;
  followRow->addWidget(DBMemo3, 1);
  followRow->addWidget(SpeedButton6);
  fields->addLayout(followRow, 6, 1, 1, 5);
  // Only the editors the operator types into are registered here. The read-only number and house
  // editors are left out.
  for (QWidget* w : {static_cast<QWidget*>(DBDateTimeEditEh1), static_cast<QWidget*>(DBComboBoxEh1),
                     static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBMemo2),
                     static_cast<QWidget*>(DBComboBoxEh2), static_cast<QWidget*>(DBDateTimeEditEh2),
                     static_cast<QWidget*>(DBEdit6), static_cast<QWidget*>(DBComboBoxEh3), static_cast<QWidget*>(DBMemo3)})
    AddTextEditor(w);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", ds_tousuinfo, 0);
  DBGridEh1->SetUseMultiTitle(true);
  const struct {
    const char* field;
    int width;
    bool sortable;
  } columns[] = {{"投诉单号", kCodeWidth, true}, {"投诉日期", 70, true},  {"楼宇名称", 69, false}, {"房屋代码", 59, true},
                 {"业主名称", 74, true},  {"投诉形式", 59, true},  {"投诉内容", 231, false}, {"记录人", 60, true},
                 {"处理形式", 58, true},  {"处理结果", 60, true},  {"处理日期", 60, false}, {"处理人", 60, false},
                 {"操作人员", 53, true},  {"操作日期", 67, true},  {"备注", 160, false},    {"回访情况", 80, false}};
  for (const auto& c : columns) AddGridColumn(DBGridEh1, u(c.field), QString(), c.sortable, c.width);
  // Two estates may keep the same house codes: the estate tells their complaints apart.
  AddEstateColumn(DBGridEh1, u("小区名称"));
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  StripeGridRows(DBGridEh1);
  PrintDBGridEh1 = SetupMainList(DBGridEh1, u("业主投诉明细表"));

  StackRows(this, {bar, panel, DBGridEh1});
  resize(980, 640);

  ConnectClicks(this, {{SpeedButton6, &TForm_tousuinfo::SpeedButton6Click}});

  // Enter moves through these editors in this order, and Enter on the last one saves the
  // complaint.
  auto* chain = new TEnterChain(this);
  chain->Chain({DBDateTimeEditEh1, DBComboBoxEh1, DBMemo1, DBEdit5, DBMemo2, DBComboBoxEh2, DBDateTimeEditEh2, DBEdit6,
                DBComboBoxEh3},
               [this] { bitbtn_saveClick(); });

  for (QWidget* w : {static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit6), static_cast<QWidget*>(DBComboBoxEh1),
                     static_cast<QWidget*>(DBMemo2), static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBMemo3),
                     static_cast<QWidget*>(DBComboBoxEh3)})
    SetImeName(w, CurrentOperatorIme);

  // The window opens in browse state; editing starts only through add or edit.
  SetBrowseState();
}

TForm_tousuinfo::~TForm_tousuinfo() {
  // The global is cleared only if it still names this window, so a newer register's pointer is
  // left in place.
  if (Form_tousuinfo == this) Form_tousuinfo = nullptr;
}

bool TForm_tousuinfo::FrontDeskMode() const { return Label13->text() == u(kFrontDesk); }

void TForm_tousuinfo::done(int result) {
  // Once the dialog is done the query is closed, so no open result set is left behind the window.
  TRecordForm::done(result);
  q_tousuinfo->Close();
}

void TForm_tousuinfo::bitbtn_addClick() {
  TADOQuery* q = q_tousuinfo;
  // When RecordAdd refuses, nothing is stamped and focus is not moved.
  if (!RecordAdd(q, DBDateTimeEditEh1, "编辑权")) return;
  // A new complaint starts dated now, with the current operator as recorder and 未完成 as its result.
  q->FieldByName(u("投诉日期"))->SetAsDateTime(Now());
  q->FieldByName(u("记录人"))->SetAsString(CurrentOperatorName);
  q->FieldByName(u("处理结果"))->SetAsString(u("未完成"));
  if (FrontDeskMode()) {
    TADOQuery* house = Dm1->q_houseinfo;
    house->Close();
    house->SQL.Clear();
    // Two estates may use the same house codes: the house is the front desk's, else the one
    // estate's keeping the code, else the estate's house the clerk chooses.
    const std::optional<QString> estate = !FrontDeskEstate.isNull()
                                              ? std::optional<QString>(FrontDeskEstate)
                                              : ChooseEstateOfHouse(Dm1->ADO_system, Label15->text(), std::nullopt, this);
    if (estate) {
      // The front desk's very house (or the one chosen), its estate as kept: a house kept
      // without an estate and since deleted is never another estate's house of its code.
      house->SQL.Add(u("select * from 房屋资料 where ") + StoredEstateHouse(*estate, Label15->text()));
      house->Open();
      // When no house matches, the complaint gets no house fields. With CheckBox1 ticked, saving
      // then stops on the missing 房屋代码.
      if (!house->IsEmpty()) {
        const QStringList copied{u("小区代码"), u("小区名称"), u("楼宇代码"), u("楼宇名称"),
                                 u("楼宇单元"), u("房屋代码"), u("业主名称"), u("联系电话")};
        // A code another tool kept with blanks is the house's own, unless trimming makes it another's.
        if (const QString refusal = StoredCodesRefusal(Dm1->ADO_system, u("房屋资料"), house, copied); !refusal.isEmpty()) {
          ShowNotice(refusal);
        } else {
          // All eight fields are copied together, so the row never holds one house's estate next
          // to another house's code.
          copyFields(house, q, copied);
          NotePickedCopy(q, u("房屋资料"), copied);
        }
      }
    }
  }
  DBDateTimeEditEh1->setFocus();
}

void TForm_tousuinfo::bitbtn_editClick() {
  // With no open query or no rows there is nothing to edit, so edit falls through to add.
  if (!q_tousuinfo->Active() || q_tousuinfo->IsEmpty()) {
    bitbtn_addClick();
    return;
  }
  RecordEdit(DBDateTimeEditEh1, "编辑权");
}

void TForm_tousuinfo::bitbtn_saveClick() {
  TADOQuery* q = q_tousuinfo;
  // A row without a change: nothing to save, the window stays as it is.
  if (!BeginChangedSave(q)) return;
  // The date is checked first because writeComplaint draws the month's number from it.
  if (q->FieldByName(u("投诉日期"))->IsNull()) {
    ShowNotice(u("投诉日期不能为空,请重新输入!"));
    DBDateTimeEditEh1->setFocus();
    return;
  }
  // CheckBox1 decides which field names the place. Ticked, the house code is required; unticked,
  // only the building name, which the building picker fills. Either way focus goes to
  // DBComboBoxEh4.
  if (CheckBox1->isChecked()) {
    if (!RequireField(q, u("房屋代码"), DBComboBoxEh4, u("房屋代码不能为空,请重新输入!"), true)) return;
  } else {
    if (!RequireField(q, u("楼宇名称"), DBComboBoxEh4, u("楼宇名称不能为空,请重新输入!"), true)) return;
  }
  if (!RequireFields(q, {{"投诉形式", DBComboBoxEh1, "投诉形式不能为空,请重新输入!"},
                         {"记录人", DBEdit5, "记录人不能为空,请重新输入!"},
                         {"投诉内容", DBMemo1, "投诉内容不能为空,请重新输入!"}}))
    return;
  // writeComplaint reports its own failures. Only a written complaint reaches browse state and the
  // confirmation.
  if (!writeComplaint()) return;
  SetBrowseState();
  ShowInformation(u("保存完毕！!"));
}

bool TForm_tousuinfo::writeComplaint() {
  TADOQuery* q = q_tousuinfo;
  // Read once before the loop: after a failed attempt, a retry must still treat the row as new.
  const bool adding = IsAdding();
  // The number is drawn and the complaint written under the write lock: another seat drawing
  // a number of the same month waits until this one is written, and then sees it, whatever
  // the day in either number. Should a writer outside this lock take the number all the same,
  // the number's unique index refuses the row and the next free number is drawn.
  TADOConnection* conn = Dm1->ADO_system;
  // Up to five draws. Each retry follows a drawn number found already stored.
  constexpr int kAttempts = 5;
  // Taken once before any attempt and handed to ReportRefusedSave if the save fails.
  const TTypedEntry entry(q);
  for (int attempt = 1;; ++attempt) {
    // Reset on each attempt and left empty on edits, so ComplaintNumberTaken gets empty text,
    // returns false and ends the retries.
    QString number;
    try {
      conn->BeginWriteTrans();
      // The house or building picked may have been deleted by another seat since.
      if (const QString gone = PickedRecordGone(conn, q); !gone.isEmpty()) {
        conn->RollbackTrans();
        ShowNotice(gone);
        return false;
      }
      if (adding) {
        // Drawn after the write lock is taken, so the maximum read here includes every complaint
        // committed before it.
        number = DrawComplaintNumber(q->FieldByName(u("投诉日期"))->AsDateTime());
        // Empty means the month's serials have passed 9999. The transaction is rolled back and
        // nothing is posted.
        if (number.isEmpty()) {
          conn->RollbackTrans();
          ShowNotice(u("本月的投诉单号已经用完,不能再增加投诉!"));
          return false;
        }
        q->FieldByName(u("投诉单号"))->SetAsString(number);
        // The hook runs between the draw and the post, while no stored row holds the number yet.
        if (ComplaintNumberDrawn) ComplaintNumberDrawn(number);
      }
      // Every save, add or edit, restamps the operator and the time just before posting.
      q->FieldByName(u("操作人员"))->SetAsString(CurrentOperatorName);
      q->FieldByName(u("操作日期"))->SetAsDateTime(Now());
      q->Post();
      conn->CommitTrans();
      return true;
    } catch (const Exception& e) {
      if (conn->InTransaction()) conn->RollbackTrans();
      // Retries only for a new complaint whose drawn number the table now holds. Since attempt
      // counts from 1, the fifth failure falls through to the report.
      if (adding && attempt < kAttempts && ComplaintNumberTaken(number)) continue;
      // The typed complaint stays in the editors, so the operator can correct it or retry.
      if (adding && IsEditingRow(q)) q->FieldByName(u("投诉单号"))->Clear();
      // When ReportRefusedSave returns false the window goes back to browse state; otherwise it
      // keeps its state.
      if (!ReportRefusedSave(entry, e)) SetBrowseState();
      return false;
    }
  }
}

bool ComplaintNumberTaken(const QString& number) {
  // Empty text, as on an edit or a failure before the draw, is never counted as taken.
  if (number.isEmpty()) return false;
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  // The whole number must match exactly, quoted as text.
  s->SQL.Add(u("select count(*) as n from 业主投诉表 where 投诉单号=") + SqlQuote::Text(number));
  s->Open();
  const bool taken = s->FieldByName(u("n"))->AsInteger() > 0;
  s->Close();
  return taken;
}

// Empty unless something assigns it. writeComplaint calls it only when it is set.
std::function<void(const QString&)> ComplaintNumberDrawn;

void TForm_tousuinfo::bitbtn_deleteClick() { RecordDelete(q_tousuinfo, "删除权", true); }

void TForm_tousuinfo::SpeedButton6Click() {
  // Does nothing in browse state. A dataset still in browse is put into edit first, and
  // UpdateRecord takes what the editors show, so typed follow-up text is kept before the entry is
  // appended.
  if (!IsEditing()) return;
  TADOQuery* q = q_tousuinfo;
  if (q->State() == dsBrowse) q->Edit();
  q->UpdateRecord();
  TField* f = q->FieldByName(u("回访情况"));
  // The entry is the current date-time text, then the operator's name, then 电话回访满意, with nothing
  // between them.
  const QString entry = DateTimeToStr(Now()) + CurrentOperatorName + u("电话回访满意");
  f->SetAsString(AppendFollowUp(f->AsString(), entry));
}

void TForm_tousuinfo::DBComboBoxEh4EditButtons0Click() {
  // Checked before the editing test, so in front-desk mode the refusal shows even in browse state.
  if (FrontDeskMode()) {
    ShowNotice(u("前台模式下不能进行选择！"));
    return;
  }
  if (!IsEditing()) return;
  if (CheckBox2->isChecked()) {
    // A house: the picker copies the chosen house into the complaint. An office working per
    // estate is offered its estate's houses and buildings only.
    RunHousePicker(this, u("tousuinfo"), q_tousuinfo, EstateScopedSelect(u("select * from 楼宇资料"), u("order by 楼宇名称")),
                   EstateScopedSelect(u("select * from 房屋资料 "), u("order by 房屋代码 ")));
  } else {
    // A building: its estate and building go into the complaint; house fields stay.
    auto* picker = new TForm_choosestorey(this);
    picker->SetCallerTag(u("tousuinfo"));
    picker->SetCallerDataSet(q_tousuinfo);
    ReopenQuery(picker->q_temp, EstateScopedSelect(u("select * from 楼宇资料"), u("order by 楼宇名称")));
    RunModal(picker);
    picker->q_temp->Close();
    delete picker;
  }
}

void TForm_tousuinfo::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, q_tousuinfo); }

void TForm_tousuinfo::SpeedButton2Click() {
  // Both combos start with no selection, so a box the operator leaves untouched adds no condition.
  auto* dialog = new TForm_tousuinfo_query(this);
  // Each code and name once: two estates may keep the same house codes and building names.
  FillComboFromQuery(dialog->ComboBox2, Dm1->q_search, {u("select * from 房屋资料"), u("order by 房屋代码")}, u("房屋代码"));
  dialog->ComboBox4->addItems(
      NamesOnce(FieldValues(Dm1->q_search, {u("select * from 楼宇资料"), u("order by 楼宇代码")}, u("楼宇名称"), false)));
  dialog->ComboBox2->setCurrentIndex(-1);
  dialog->ComboBox4->setCurrentIndex(-1);
  RunModal(dialog);
  delete dialog;
}

// ---------------------------------------------------------------------------------------
// The query dialog

QString ComplaintQueryCondition(const ComplaintQueryFields& f) {
  // Each field is added only when it trims to non-empty, so an all-blank dialog returns empty
  // text.
  QString where;
  auto contains = [&where](const char* field, const QString& value) {
    if (!value.trimmed().isEmpty()) AddCondition(where, ContainsCondition(u(field), value));
  };
  contains("投诉单号", f.number);
  contains("投诉形式", f.form);
  contains("楼宇名称", f.building);
  // Only the house code passes through TypedCode before matching; the other text fields match as
  // typed.
  contains("房屋代码", TypedCode(f.house));
  // 处理结果 must equal the chosen value, not contain it: a contains match on 完成 would also find 未完成.
  if (!f.result.trimmed().isEmpty()) AddCondition(where, EqualsCondition(u("处理结果"), f.result));
  contains("业主名称", f.owner);
  contains("记录人", f.recorder);
  contains("备注", f.remark);
  contains("回访情况", f.followUp);
  contains("投诉内容", f.content);
  // A range runs from the start of its first day to the end of its last: from and to both 5 March
  // covers all of 5 March.
  auto between = [&where](const char* field, TDateTime from, TDateTime to) {
    AddCondition(where, StoredDateWithin(u(field), SqlQuote::DateText(DateOf(from)), SqlQuote::DateText(EndOfDay(to))));
  };
  // A date range joins the condition only when bitbtn_seekClick found both of its boxes filled.
  if (f.complaintDates) between("投诉日期", f.complaintFrom, f.complaintTo);
  if (f.handledDates) between("处理日期", f.handledFrom, f.handledTo);
  return where;
}

TForm_tousuinfo_query::TForm_tousuinfo_query(QWidget* parent) : TServiceQueryDialog(parent, "Form_tousuinfo_query") {
  auto line = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    SignCutText(e);
    return e;
  };
  auto combo = [this](const char* name, const QStringList& items, bool editable) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(items);
    // Every combo starts with nothing chosen, even those with fixed items, so it gives no
    // condition until the operator picks.
    c->setCurrentIndex(-1);
    return c;
  };
  Edit1 = line("Edit1");
  ComboBox4 = combo("ComboBox4", {}, true);
  Edit2 = line("Edit2");
  ComboBox2 = combo("ComboBox2", {}, true);
  // Editable, so typed text is still possible; it is compared for equality, not containment.
  ComboBox1 = combo("ComboBox1", {u("完成"), u("未完成")}, true);
  ComboBox3 = combo("ComboBox3", {u("电话"), u("来访"), u("其它")}, true);
  Edit4 = line("Edit4");
  Edit3 = line("Edit3");
  Edit5 = line("Edit5");
  Edit6 = line("Edit6");
  DBDateTimeEditEh1 = MakeDateBox(this, "DBDateTimeEditEh1");
  DBDateTimeEditEh2 = MakeDateBox(this, "DBDateTimeEditEh2");
  DBDateTimeEditEh3 = MakeDateBox(this, "DBDateTimeEditEh3");
  DBDateTimeEditEh4 = MakeDateBox(this, "DBDateTimeEditEh4");

  auto* grid = new QGridLayout(this);
  // The ten captioned boxes come first. r comes back as the first free row, where the two date
  // ranges go.
  int r = PlaceCaptionedRows(grid, this, 0,
                             {{"投诉单号：", Edit1}, {"楼宇名称：", ComboBox4}, {"业主名称：", Edit2},
                              {"房屋代码：", ComboBox2}, {"处理结果：", ComboBox1}, {"投诉形式：", ComboBox3},
                              {"记录人：", Edit4}, {"投诉内容：", Edit3}, {"备注：", Edit5},
                              {"回访情况：", Edit6}},
                             3);
  grid->addWidget(new QLabel(u("投诉日期 从："), this), r, 0, Qt::AlignRight);
  grid->addWidget(DBDateTimeEditEh1, r, 1);
  grid->addWidget(new QLabel(u("到："), this), r, 2, Qt::AlignRight);
  grid->addWidget(DBDateTimeEditEh2, r, 3);
  ++r;
  grid->addWidget(new QLabel(u("处理日期 从："), this), r, 0, Qt::AlignRight);
  grid->addWidget(DBDateTimeEditEh3, r, 1);
  grid->addWidget(new QLabel(u("到："), this), r, 2, Qt::AlignRight);
  grid->addWidget(DBDateTimeEditEh4, r, 3);
  ++r;
  AddSearchButtons(grid, r,
                   {Edit1, ComboBox4, Edit2, ComboBox2, ComboBox1, ComboBox3, Edit4, Edit3, Edit5, Edit6,
                    DBDateTimeEditEh1, DBDateTimeEditEh2, DBDateTimeEditEh3, DBDateTimeEditEh4});
  for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4),
                     static_cast<QWidget*>(Edit5), static_cast<QWidget*>(ComboBox3)})
    SetImeName(w, CurrentOperatorIme);
}

void TForm_tousuinfo_query::bitbtn_seekClick() {
  // Each range is checked before anything is read: bad input, or a from after its to, stops the
  // search with its message.
  if (!AcceptDateRange(DBDateTimeEditEh1, DBDateTimeEditEh2, u("投诉日期输入错误,请重新输入!"),
                       u("投诉日期从大于投诉日期到,请重新输入!")))
    return;
  if (!AcceptDateRange(DBDateTimeEditEh3, DBDateTimeEditEh4, u("处理日期输入错误,请重新输入!"),
                       u("处理日期从大于处理日期到,请重新输入!")))
    return;
  ComplaintQueryFields f;
  f.number = Edit1->text();
  f.building = ComboBox4->currentText();
  f.owner = Edit2->text();
  f.house = ComboBox2->currentText();
  f.result = ComboBox1->currentText();
  f.form = ComboBox3->currentText();
  f.recorder = Edit4->text();
  f.content = Edit3->text();
  f.remark = Edit5->text();
  f.followUp = Edit6->text();
  // Only a range with both ends filled becomes a condition; any other state of CheckDateRange
  // leaves the flag false.
  if (CheckDateRange(DBDateTimeEditEh1, DBDateTimeEditEh2) == DateRangeState::Filled) {
    f.complaintDates = true;
    f.complaintFrom = DateBoxDay(DBDateTimeEditEh1);
    f.complaintTo = DateBoxDay(DBDateTimeEditEh2);
  }
  if (CheckDateRange(DBDateTimeEditEh3, DBDateTimeEditEh4) == DateRangeState::Filled) {
    f.handledDates = true;
    f.handledFrom = DateBoxDay(DBDateTimeEditEh3);
    f.handledTo = DateBoxDay(DBDateTimeEditEh4);
  }
  // With no register set, the query passed is null. The dialog closes only when SearchFromDialog
  // reports success; otherwise it stays open for another try.
  if (SearchFromDialog(Form_tousuinfo ? Form_tousuinfo->q_tousuinfo : nullptr, u("select * from 业主投诉表"),
                       ComplaintQueryCondition(f), u("order by 投诉日期 desc"), Edit1))
    accept();
}
