/*
 * Builds the reminder list in the local table 通用, shows it, and edits the settings behind it.
 * BuildReminderList empties and refills 通用 under one transaction of Dm1->db_local. It adds a line
 * for each rental house ending before the lead limit and each unfinished complaint older than the
 * complaint days. TForm_txgn lists 通用 through Dm1->q_tongyong and rebuilds it from the typed day
 * count or from the sysset settings. ShowStartupReminders builds the list once and opens the
 * window only when lines were found. TForm_txcsb edits the four settings through editors bound to
 * Dm1->ds_tongyong.
 */
#include "shell/remind.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"

namespace {

// One reminder line appended to 通用.
void appendLine(TADOQuery* t, TDataSet* source, const QString& content, const char* dateField, TRowEstateNames& estates) {
  // Both sources must carry 房屋代码 and 业主名称. A null date leaves datea empty, and each line is posted
  // at once, so the next Append starts a fresh row.
  t->Append();
  t->FieldByName(u("texta"))->SetAsString(source->FieldByName(u("房屋代码"))->AsString());
  t->FieldByName(u("textb"))->SetAsString(content);
  t->FieldByName(u("textc"))->SetAsString(source->FieldByName(u("业主名称"))->AsString());
  t->FieldByName(u("textd"))->SetAsString(estates.ShownOf(source));
  TField* date = source->FieldByName(u(dateField));
  if (!date->IsNull()) t->FieldByName(u("datea"))->SetAsDateTime(date->AsDateTime());
  t->Post();
}

// `ledger`: the table of `select` when its rows belong to houses (the estate rule then takes
// its rows written without an estate).
void openSource(TADOQuery* s, const QString& select, const QString& ledger = QString()) {
  s->Close();
  s->SQL.Clear();
  s->SQL.Add(select);
  // The scope condition is joined with "and", so `select` must already end in a where clause, as
  // both callers' selects do. The order clause comes last so that it follows that condition.
  if (GardenScoped) s->SQL.Add(u("and") + EstateScopeCondition(ledger));
  s->SQL.Add(u("order by 房屋代码"));
  s->Open();
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Building the list

ReminderSettings ReadReminderSettings() {
  // Only the first row of sysset is read, and an empty table leaves r at ReminderSettings' own
  // values. The shared q_local is closed again before returning.
  ReminderSettings r;
  TADOQuery* q = Dm1->q_local;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select * from sysset"));
  q->Open();
  if (!q->IsEmpty()) {
    r.rentalDays = q->FieldByName(u("租赁提前提醒天数"))->AsInteger();
    r.rentals = q->FieldByName(u("租赁自动提醒"))->AsBoolean();
    r.complaintDays = q->FieldByName(u("投诉提前提醒天数"))->AsInteger();
    r.complaints = q->FieldByName(u("投诉自动提醒"))->AsBoolean();
  }
  q->Close();
  return r;
}

int BuildReminderList(const ReminderSettings& settings, TDateTime today) {
  TADOQuery* t = Dm1->q_tongyong;
  TADOQuery* s = Dm1->q_search;
  TADOConnection* local = Dm1->db_local;
  // DateOf drops the time of day, so both limits fall at the start of a day. Example: today the
  // 10th with 7 rental days gives a limit of the 17th; an end on the 16th is listed, one on the
  // 17th is not.
  const TDateTime day = DateOf(today);
  int lines = 0;
  // Each line's estate by the rule: a row kept without its estate's name still names it.
  TRowEstateNames estates(Dm1->ADO_system);
  // t is closed first, so the delete runs with no open cursor on 通用. The reopened select then
  // returns the now empty table for the appends.
  t->Close();
  local->BeginTrans();
  try {
    t->SQL.Clear();
    t->SQL.Add(u("delete from 通用"));
    t->ExecSQL();
    t->SQL.Clear();
    t->SQL.Add(u("select * from "));
    t->SQL.Add(u("通用"));
    t->Open();
    if (settings.rentals) {
      // A rental ending before today plus the lead days, also one already ended or without
      // an end date.
      const TDateTime limit = day + settings.rentalDays;
      openSource(s, u("select * from 房屋资料 where (租赁=1)"));
      for (s->First(); !s->Eof(); s->Next()) {
        TField* end = s->FieldByName(u("迁出日期"));
        if (end->IsNull() || end->AsDateTime() < limit) {
          appendLine(t, s, u("房屋租赁即将到期提醒"), "迁出日期", estates);
          ++lines;
        }
      }
    }
    if (settings.complaints) {
      // An unfinished complaint filed before today less the complaint days.
      const TDateTime limit = day - settings.complaintDays;
      // Only complaints name a ledger table for the estate condition; the rental select passes
      // none.
      openSource(s, u("select * from 业主投诉表 where (处理结果='未完成')"), u("业主投诉表"));
      for (s->First(); !s->Eof(); s->Next()) {
        TField* filed = s->FieldByName(u("投诉日期"));
        if (filed->IsNull() || filed->AsDateTime() < limit) {
          // Rental lines carry a fixed text, and complaint lines carry the complaint's own 投诉内容.
          appendLine(t, s, s->FieldByName(u("投诉内容"))->AsString(), "投诉日期", estates);
          ++lines;
        }
      }
    }
    s->Close();
    local->CommitTrans();
  } catch (...) {
    // Every failure rolls back first, then closes s, reopens t and rethrows, so no count is
    // returned.
    local->RollbackTrans();
    s->Close();
    // The list shows what the table holds after the rollback.
    t->Close();
    t->Open();
    throw;
  }
  // bitbtn_editClick ignores this count; ShowStartupReminders tests the rows of q_tongyong
  // instead.
  return lines;
}

// ---------------------------------------------------------------------------------------
// TForm_txgn

TForm_txgn::TForm_txgn(QWidget* parent) : QDialog(parent) {
  SetupDialog(this, "Form_txgn", u("提醒功能"));

  using W = TForm_txgn;
  constexpr TToolBarLook kReminderBar{"Panel1", true, 2, -1};
  const auto [bar, row] = NewToolBar<W>(this, kReminderBar,
                                        {{&W::bitbtn_edit, "bitbtn_edit", "提醒", &W::bitbtn_editClick},
                                         {&W::SpeedButton3, "SpeedButton3", "打印", &W::SpeedButton3Click},
                                         {&W::SpeedButton2, "SpeedButton2", "导出", &W::SpeedButton2Click},
                                         {&W::SpeedButton4, "SpeedButton4", "返回", &W::SpeedButton4Click}});
  Label1 = new QLabel(u("提前提醒天数："), bar);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Whole days from 0 to 100. In bitbtn_editClick, 0 or an empty box falls back to the stored
  // settings.
  ts = new TDBNumberEditEh(bar);
  ts->setObjectName(QStringLiteral("ts"));
  ts->SetDecimalPlaces(0);
  ts->SetMinValue(0);
  ts->SetMaxValue(100);
  ts->setMaximumWidth(80);
  row->addSpacing(16);
  row->addWidget(Label1);
  row->addWidget(ts);
  row->addStretch(1);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", Dm1->ds_tongyong);
  AddGridColumn(DBGridEh1, u("textd"), u("小区名称"), false, 110);
  AddGridColumn(DBGridEh1, u("texta"), u("房屋代码"), false, 90);
  AddGridColumn(DBGridEh1, u("textc"), u("业主名称"), false, 90);
  // textb holds the fixed rental text as well as complaint text, and datea holds the end date or
  // the filing date, hence the shared caption.
  AddGridColumn(DBGridEh1, u("textb"), u("投诉内容"), false, 260);
  AddGridColumn(DBGridEh1, u("datea"), u("投诉日期/到期日期"), false, 130);
  StripeGridRows(DBGridEh1);
  OnGridDoubleClick(DBGridEh1, [this] { bitbtn_editClick(); });
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("提醒功能清单"));

  StackRows(this, {bar, DBGridEh1});
  resize(720, 460);
}

void TForm_txgn::bitbtn_editClick() {
  WaitCursor wait;
  ReminderSettings settings;
  const Variant typed = ts->Value();
  const int days = typed.isNullOrEmpty() ? 0 : int(typed.toDouble());
  // A hidden box (the startup path) or a count of 0 uses the stored settings, which may switch
  // either kind off.
  if (!ts->isHidden() && days > 0) {
    // A number typed here lists both kinds with it, whatever the settings say.
    settings = {days, true, days, true};
  } else {
    settings = ReadReminderSettings();
  }
  // Controls are enabled again on both paths, but only a successful build moves to the first line.
  Dm1->q_tongyong->DisableControls();
  try {
    BuildReminderList(settings, Today());
  } catch (...) {
    Dm1->q_tongyong->EnableControls();
    throw;
  }
  Dm1->q_tongyong->First();
  Dm1->q_tongyong->EnableControls();
}

void TForm_txgn::SpeedButton3Click() { PrintShownRows(PrintDBGridEh1, nullptr, true); }

void TForm_txgn::SpeedButton2Click() { ExportShownRows(DBGridEh1, u("提醒功能清单"), nullptr, true); }

void TForm_txgn::SpeedButton4Click() { close(); }

bool ShowStartupReminders(QWidget* parent) {
  auto* window = new TForm_txgn(parent);
  bool shown = false;
  try {
    // The day box is hidden before the build, so the startup list always follows sysset.
    window->Label1->hide();
    window->ts->hide();
    window->bitbtn_editClick();
    // The window opens only when the build left rows in q_tongyong. Either way, and on any
    // exception, the window is freed and q_tongyong closed; the result tells whether it was shown.
    if (HasRows(Dm1->q_tongyong)) {
      shown = true;
      RunModal(window);
    }
  } catch (...) {
    delete window;
    Dm1->q_tongyong->Close();
    throw;
  }
  delete window;
  Dm1->q_tongyong->Close();
  return shown;
}

// ---------------------------------------------------------------------------------------
// TForm_txcsb

TForm_txcsb::TForm_txcsb(QWidget* parent) : QDialog(parent) {
  SetupDialog(this, "Form_txcsb", u("到期报警设置"));

  // Only a maximum is set, so an empty or negative day count can be typed; bitbtn_saveClick
  // refuses both.
  auto makeNumber = [this](const char* name, const char* field) {
    auto* e = new TDBNumberEditEh(this);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimalPlaces(0);
    e->SetMaxValue(500);
    e->SetDataSource(Dm1->ds_tongyong);
    e->SetDataField(u(field));
    return e;
  };
  auto makeCheck = [this](const char* name, const char* field, const char* caption) {
    auto* c = new TDBCheckBoxEh(this);
    c->setObjectName(QString::fromLatin1(name));
    c->SetDataSource(Dm1->ds_tongyong);
    c->SetDataField(u(field));
    c->Caption = u(caption);
    c->Alignment = taLeftJustify;
    return c;
  };
  DBNumberEditEh1 = makeNumber("DBNumberEditEh1", "投诉提前提醒天数");
  DBNumberEditEh2 = makeNumber("DBNumberEditEh2", "租赁提前提醒天数");
  DBCheckBoxEh1 = makeCheck("DBCheckBoxEh1", "投诉自动提醒", "投诉自动提醒：");
  DBCheckBoxEh2 = makeCheck("DBCheckBoxEh2", "租赁自动提醒", "房屋租赁到期自动提醒：");
  using D = TForm_txcsb;
  AddDialogButtons<D>(this, {{&D::bitbtn_save, "bitbtn_save", "存盘 (&S)", &D::bitbtn_saveClick},
                            {&D::bitbtn_close, "bitbtn_close", "返回 (&R)", &D::bitbtn_closeClick}});

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(u("投诉后未处理提醒天数："), this), 0, 0, Qt::AlignRight);
  grid->addWidget(DBNumberEditEh1, 0, 1);
  // A check box's caption is its label: it stands in the labels' column, the box after it.
  grid->addWidget(DBCheckBoxEh1, 1, 0, Qt::AlignRight);
  grid->addWidget(new QLabel(u("租赁到期提前提醒天数："), this), 2, 0, Qt::AlignRight);
  grid->addWidget(DBNumberEditEh2, 2, 1);
  grid->addWidget(DBCheckBoxEh2, 3, 0, Qt::AlignRight);
  auto* buttons = NewButtonRow({bitbtn_save, bitbtn_close});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Settings typed and not yet saved stay through an Escape; 存盘 or 返回 decide.
  KeepRecordOnEscape(this, {Dm1->q_tongyong});
}

void TForm_txcsb::bitbtn_saveClick() {
  TADOQuery* q = Dm1->q_tongyong;
  if (!q->Active() || q->IsEmpty()) return;
  if (q->State() == dsBrowse) q->Edit();
  // The editors' values are moved into the fields first, so the checks below see what was typed.
  q->UpdateRecord();
  const struct {
    const char* field;
    QWidget* editor;
    const char* message;
  } checks[] = {{"投诉提前提醒天数", DBNumberEditEh1, "投诉提前提醒天数必须大于等于零，请重新输入！"},
                {"租赁提前提醒天数", DBNumberEditEh2, "租赁提前提醒天数必须大于等于零，请重新输入！"}};
  // Checked in order: only the first failure is reported, with focus moved to its editor when that
  // editor is enabled.
  for (const auto& c : checks) {
    TField* f = q->FieldByName(u(c.field));
    if (f->IsNull() || f->AsInteger() < 0) {
      ShowNotice(u(c.message));
      if (c.editor->isEnabled()) c.editor->setFocus();
      return;
    }
  }
  if (!PostOrReport(q)) {
    // A refused setting stays as typed, to be mended; one that could not be kept closes.
    if (!IsEditingRow(q)) reject();
    return;
  }
  ShowNotice(u("保存完毕！"));
  accept();
}

void TForm_txcsb::bitbtn_closeClick() { reject(); }

// accept and reject both end here, so a change still pending on q_tongyong is cancelled whichever
// way the dialog closes.
void TForm_txcsb::done(int result) {
  TADOQuery* q = Dm1->q_tongyong;
  CancelPendingChange(q);
  QDialog::done(result);
}
