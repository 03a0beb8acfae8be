/*
 * Provides two config-driven record windows, one for upkeep items and one for their log.
 * TUpkeepItemsForm edits an item table with code and name editors, up to five extra editors, an
 * optional check field and read-only last and next dates. Saving requires and de-duplicates both
 * code and name, stamps the current estate, and moves the item's log rows in the same transaction
 * when the code or name changes. TUpkeepLogForm lists items on the left and a log table tied to
 * the item list through the code field on the right. Adding an entry copies the item's estate,
 * code and name. Saving writes the entry and, for a new one, the item's dates together under the
 * write lock, and refuses when the item no longer matches.
 */
#include "services/upkeepwindow.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/textlength.h"
#include "platform/datetime.h"
#include "platform/ui.h"
#include "services/servicewindow.h"
#include "shell/bz.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"
#include "shell/storedcode.h"

namespace {
// Columns as wide as what they hold: a stamp with its time, remarks, a check box.
int UpkeepColumnWidth(const char* field) {
  const QString f = QString::fromUtf8(field);
  // Width by field name: 操作日期 130; 备注 or any name ending in 情况 or 内容 160; 报废 50; everything else
  // 90. For example, 保养内容 gets 160.
  if (f == QStringLiteral("操作日期")) return 130;
  if (f == QStringLiteral("备注") || f.endsWith(QStringLiteral("情况")) || f.endsWith(QStringLiteral("内容"))) return 160;
  if (f == QStringLiteral("报废")) return 50;
  return 90;
}


}  // namespace

// ---------------------------------------------------------------------------------------
// Register

TUpkeepItemsForm::TUpkeepItemsForm(const UpkeepItemsConfig& config, QWidget* parent)
    : TRecordForm(parent), config_(config) {
  // The config supplies the object names, the caption and the table and field roles, so one class
  // serves each upkeep item kind.
  SetupDialog(this, config.objectName, u(config.caption));
  if (config.maximised) setWindowState(Qt::WindowMaximized);
  query_ = NewQuery(this, config.kind.queryName, Dm1->ADO_system);
  source_ = NewDataSource(this, config.kind.sourceName, query_);
  SetMainDataSet(query_);

  using F = TUpkeepItemsForm;
  const TToolBar bar = NewRecordToolBar<F>(this);
  bar.row->addStretch(1);
  RegisterStandardToolStates();

  auto* panel = NewEditorPanel(this);
  auto* fields = new QGridLayout(panel);
  DBEdit1 = MakeDBEdit(panel, "DBEdit1", source_, u(config.kind.codeField));
  MarkCodeField(query_, u(config.kind.codeField));  // kept trimmed and in upper case on saving
  SpeedButton1 = AddToolButton(nullptr, "SpeedButton1", u("<<"));
  SpeedButton1->setParent(panel);
  SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  PlaceCodeEditor(fields, panel, u(config.kind.codeField) + u("："), DBEdit1, SpeedButton1);
  AddTextEditor(DBEdit1);
  // Pointers to members let the loop store the nth configured editor in DBEdit(n+1). The assert
  // limits the config to five extra editors.
  TDBEditEh* TUpkeepItemsForm::*const named[] = {&F::DBEdit2, &F::DBEdit3, &F::DBEdit4, &F::DBEdit5, &F::DBEdit6};
  Q_ASSERT(config.editors.size() <= int(std::size(named)));
  int r = 1;
  for (const UpkeepEditorSpec& editor : config.editors) {
    // The name follows the row: row 1 gives DBEdit2 and row 5 gives DBEdit6, matching named[r -
    // 1].
    const QByteArray name = "DBEdit" + QByteArray::number(r + 1);
    TDBEditEh* e = MakeDBEdit(panel, name.constData(), source_, u(editor.field));
    if (editor.ime) SetImeName(e, CurrentOperatorIme);
    fields->addWidget(new QLabel(u(editor.field) + u("："), panel), r, 0, Qt::AlignRight);
    fields->addWidget(e, r, 1);
    AddTextEditor(e);
    editors_.append(e);
    this->*named[r - 1] = e;
    ++r;
  }
  // The optional yes/no field takes the row after the extra editors; without it, the two dates
  // move up one row.
  if (config.checkField) {
    DBCheckBox1 = MakeDBCheck(panel, "DBCheckBox1", source_, u(config.checkField), u(config.checkField) + u("："));
    // The check box carries its caption itself, written before the box where the other
    // editors have their labels.
    DBCheckBox1->setLayoutDirection(Qt::RightToLeft);
    fields->addWidget(DBCheckBox1, r, 0, Qt::AlignRight);
    AddTextEditor(DBCheckBox1);
    ++r;
  }
  DBDateTimeEditEh1 = MakeDBDateEdit(panel, "DBDateTimeEditEh1", source_, u(config.kind.lastDateField));
  DBDateTimeEditEh2 = MakeDBDateEdit(panel, "DBDateTimeEditEh2", source_, u(config.kind.nextDateField));
  fields->addWidget(new QLabel(u(config.kind.lastDateField) + u("："), panel), r, 0, Qt::AlignRight);
  fields->addWidget(DBDateTimeEditEh1, r, 1);
  fields->addWidget(new QLabel(u(config.kind.nextDateField) + u("："), panel), r + 1, 0, Qt::AlignRight);
  fields->addWidget(DBDateTimeEditEh2, r + 1, 1);
  // The dates come from the log only.
  DBDateTimeEditEh1->SetReadOnly(true);
  DBDateTimeEditEh2->SetReadOnly(true);

  DBGridEh1 = NewListGrid(this, "DBGridEh1", source_);
  bool first = true;
  for (const char* field : config.gridColumns) {
    TColumnEh* c = AddGridColumn(DBGridEh1, u(field), QString(), true, UpkeepColumnWidth(field));
    // Only the first column's footer counts the rows.
    if (first) c->Footer()->SetValueType(fvtCount);
    // The yes/no field shows as a check box, not as a word.
    if (config.checkField && qstrcmp(field, config.checkField) == 0) c->SetCheckboxes(true);
    first = false;
  }
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  PrintDBGridEh1 = SetupMainList(DBGridEh1, u(config.printTitle), nullptr, nullptr, true, u(config.exportName));

  StackRows(this, {bar.frame, panel, DBGridEh1});
  resize(760, 560);

  ConnectClicks(this, {{SpeedButton1, &TUpkeepItemsForm::SpeedButton1Click}});

  // Enter runs from the code through the extra editors and saves from the last one. The check box
  // and the read-only dates are not in the chain.
  QList<QWidget*> chainList{DBEdit1};
  for (TDBEditEh* e : editors_) chainList.append(e);
  auto* chain = new TEnterChain(this);
  chain->Chain(chainList, [this] { bitbtn_saveClick(); });
  SetBrowseState();
}

void TUpkeepItemsForm::done(int result) {
  TRecordForm::done(result);
  query_->Close();
}

void TUpkeepItemsForm::bitbtn_addClick() { RecordAdd(query_, DBEdit1, nullptr); }

void TUpkeepItemsForm::bitbtn_editClick() {
  // With no rows there is nothing to edit, so edit falls through to add.
  if (!HasRows(query_)) {
    bitbtn_addClick();
    return;
  }
  RecordEdit(DBEdit1, nullptr);
}

void TUpkeepItemsForm::bitbtn_saveClick() {
  TADOQuery* q = query_;
  if (!q->Active()) return;
  BeginSave(q);
  const QString codeField = u(config_.kind.codeField), nameField = u(config_.kind.nameField);
  // Codes are kept in upper case.
  TField* code = q->FieldByName(codeField);
  KeepTrimmedUpper(code);
  if (!RequireField(q, codeField, DBEdit1, codeField + u("不能为空,请重新输入!"), true)) return;
  // The name is required on the first extra editor, or on the code editor when the config has no
  // extra editors.
  TDBEditEh* nameEditor = editors_.isEmpty() ? DBEdit1 : editors_.first();
  if (!RequireField(q, nameField, nameEditor, nameField + u("不能为空,请重新输入!"), true)) return;
  // Code and name must each be unique in the item table; a duplicate of either stops the save with
  // focus on its editor.
  if (!CheckUniqueKey(q, u(config_.kind.itemTable), codeField, code->AsString(), DBEdit1, codeField + u("重复,请重新输入!")))
    return;
  if (!CheckUniqueKey(q, u(config_.kind.itemTable), nameField, q->FieldByName(nameField)->AsString(), nameEditor,
                      nameField + u("重复,请重新输入!")))
    return;
  // Every saved item is stamped with the current estate's code and name, on edits as well as adds.
  CopyRecordValue(u("小区资料"), u("小区代码"), Variant(CurrentGardenCode), q->FieldByName(u("小区代码")));
  q->FieldByName(u("小区名称"))->SetAsString(CurrentGardenName);
  // The log names its item by code (and shows its name): a renamed item takes its log entries
  // along, in the same transaction as the item itself, so none is left orphaned.
  const bool adding = IsAdding() || q->State() == dsInsert;
  // Old values are read only for an existing row, since a new row has no stored code to move log
  // entries from.
  const QString oldCode = adding ? QString() : code->OldValue().toString();
  const QString oldName = adding ? QString() : q->FieldByName(nameField)->OldValue().toString();
  const QString newName = q->FieldByName(nameField)->AsString();
  // A rename is a changed code or name on an existing row. For example, code A1 changed to A2 with
  // the same name moves every log row from A1 to A2 and rewrites their names too.
  const bool renamed = !adding && !oldCode.isEmpty() && (oldCode != code->AsString() || oldName != newName);
  TADOConnection* conn = Dm1->ADO_system;
  bool saved = false;
  try {
    conn->BeginWriteTrans();
    // The log rows are updated before the item is posted, inside the same transaction, so a
    // rollback undoes both.
    if (renamed)
      conn->Execute(u("update ") + u(config_.kind.logTable) + u(" set ") + codeField + u("=") +
                    SqlQuote::Text(code->AsString()) + u(", ") + nameField + u("=") + SqlQuote::Text(newName) +
                    u(" where ") + codeField + u("=") + SqlQuote::Stored(oldCode));
    saved = StampAndPost(q, u("操作员"));
    // A refused post also rolls back the log update.
    if (saved) conn->CommitTrans();
    else conn->RollbackTrans();
  } catch (const Exception& e) {
    if (conn->InTransaction()) conn->RollbackTrans();
    ShowDataError(u("存盘失败"), e.message());
    return;
  }
  // A refused item stays as typed (StampAndPost told why).
  if (!saved && IsEditingRow(q)) return;
  // Reopening reloads the list, so it shows what the database kept after the post or the rollback.
  q->Close();
  q->Open();
  SetBrowseState();
}

void TUpkeepItemsForm::bitbtn_deleteClick() {
  if (!HasRows(query_)) return;
  const QString log = u(config_.kind.logTable);
  // The same select serves the early check and RecordDelete, so deletion is refused while any log
  // row holds the item's code.
  const QStringList used{u("select * from ") + log + u(" "),
                         u("where ") + u(config_.kind.codeField) + u("=") +
                             SqlQuote::Stored(query_->FieldByName(u(config_.kind.codeField))->AsString())};
  const QString refusal = u("在") + log + u("中还有记录,不能删除!");
  if (RefuseWhenInUse(used, refusal)) return;
  RecordDelete(query_, nullptr, true, used, refusal);
}

void TUpkeepItemsForm::SpeedButton1Click() {
  if (!IsEditing()) return;
  if (query_->State() == dsBrowse) query_->Edit();
  query_->UpdateRecord();
  // Copies the name into the code field. UpdateRecord first takes the typed name from the editor,
  // and saving later trims the code and upper-cases it.
  query_->FieldByName(u(config_.kind.codeField))->SetAsString(query_->FieldByName(u(config_.kind.nameField))->AsString());
}

void TUpkeepItemsForm::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, query_); }

// ---------------------------------------------------------------------------------------
// Log

const char* const kUpkeepItemGone = " 已被其他电脑修改或删除，记录没有保存！列表已经刷新，请重新选择项目后再增加。";

namespace {
// The refusal of a log entry whose item changed since the log was read: the item is named as
// the entry carries it, since the list read again may no longer show it.
class EUpkeepItemGone : public Exception {
 public:
  EUpkeepItemGone(const QString& itemTable, TDataSet* entry)
      : Exception(ShownRowRefusal(itemTable, [entry](const QString& column) {
          TField* f = entry->FindField(column);
          return f ? f->Value() : Variant::null();
        }, u(kUpkeepItemGone))) {}
};
}  // namespace

TUpkeepLogForm::TUpkeepLogForm(const UpkeepLogConfig& config, QWidget* parent) : TRecordForm(parent), config_(config) {
  SetupDialog(this, config.objectName, u(config.caption));
  setWindowState(Qt::WindowMaximized);
  query_ = NewQuery(this, config.kind.queryName, Dm1->ADO_system);
  source_ = NewDataSource(this, config.kind.sourceName, query_);
  // The log table, not the item query, is the main data set: the toolbar adds, edits and deletes
  // log entries, while query_ only lists the items.
  table_ = NewTable(this, config.tableName, Dm1->ADO_system, u(config.kind.logTable), u(config.kind.codeField), source_);
  // The table is ordered by the item code, the field named when it was tied to source_.
  table_->IndexFieldNames = u(config.kind.codeField);
  logSource_ = NewDataSource(this, config.logSourceName, table_);
  SetMainDataSet(table_);

  const TToolBar bar = NewRecordToolBar<TUpkeepLogForm>(this);
  RegisterStandardToolStates();
  // SpeedButton4 from the record toolbar serves as bitbtn_close under its own object name.
  bitbtn_close = SpeedButton4;
  bitbtn_close->setObjectName(QStringLiteral("bitbtn_close"));
  bar.row->addStretch(1);

  DBGridEh2 = NewListGrid(this, "DBGridEh2", source_, 0);
  AddGridColumn(DBGridEh2, u(config.kind.nameField), QString(), true, 140);
  DBGridEh2->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh2SortMarkingChanged(); }); };
  AddStateGrid(DBGridEh2);

  auto* right = new QWidget(this);
  auto* panel = NewEditorPanel(right);
  DBDateTimeEditEh1 = MakeDBDateEdit(panel, "DBDateTimeEditEh1", logSource_, u(config.kind.lastDateField));
  DBDateTimeEditEh2 = MakeDBDateEdit(panel, "DBDateTimeEditEh2", logSource_, u(config.kind.nextDateField));
  DBEdit1 = MakeDBEdit(panel, "DBEdit1", logSource_, u(config.workerField));
  DBEdit3 = MakeDBEdit(panel, "DBEdit3", logSource_, u(config.doneField));
  DBEdit2 = MakeDBMemo(panel, "DBEdit2", logSource_, u("备注"));
  DBEdit2->setMaximumHeight(60);
  OnEditorDoubleClick(DBEdit2, [this] { OpenMemoEditor(this, DBEdit2->isReadOnly(), logSource_, u("备注")); });
  auto* fields = new QGridLayout(panel);
  const struct {
    QString caption;
    QWidget* w;
  } placed[] = {{u(config.kind.lastDateField) + u("："), DBDateTimeEditEh1},
                {u(config.kind.nextDateField) + u("："), DBDateTimeEditEh2},
                {u(config.workerField) + u("："), DBEdit1},
                {u(config.doneCaption), DBEdit3},
                {u("备注："), DBEdit2}};
  int r = 0;
  for (const auto& p : placed) {
    fields->addWidget(new QLabel(p.caption, panel), r, 0, Qt::AlignRight);
    fields->addWidget(p.w, r, 1);
    AddTextEditor(p.w);
    ++r;
  }

  DBGridEh1 = NewListGrid(right, "DBGridEh1", logSource_);
  // The first column stays in place while the others scroll.
  DBGridEh1->SetFrozenCols(1);
  bool first = true;
  for (const char* field : config.gridColumns) {
    QString title;
    for (const auto& t : config.gridTitles)
      if (qstrcmp(t.first, field) == 0) title = u(t.second);
    TColumnEh* c = AddGridColumn(DBGridEh1, u(field), title, false, UpkeepColumnWidth(field));
    if (first) c->Footer()->SetValueType(fvtCount);
    first = false;
  }
  KeepTitlesReadable(DBGridEh1);
  // Fitted to the window once the columns exist, so each keeps its width as its base.
  DBGridEh1->SetAutoFitColWidths(true);
  PrintDBGridEh1 = SetupMainList(DBGridEh1, u(config.printTitle), nullptr, nullptr, true, u(config.exportName));
  // The page header's left text moves to the right-hand side.
  PrintDBGridEh1->PageHeader.RightText = PrintDBGridEh1->PageHeader.LeftText;
  PrintDBGridEh1->PageHeader.LeftText.clear();

  StackRows(right, {panel, DBGridEh1}, 0);
  StackRows(this, {bar.frame, NewListSplitter(this, "Splitter1", DBGridEh2, right, 1)});
  // Both logs open maximised.
  OpenMaximised(this, QSize(900, 600));

  auto* chain = new TEnterChain(this);
  chain->Chain({DBDateTimeEditEh1, DBDateTimeEditEh2, DBEdit1, DBEdit3, DBEdit2}, [this] { bitbtn_saveClick(); });
  SetBrowseState();
}

void TUpkeepLogForm::FormActivate() {
  // The log table is opened here only when it is still closed and the item query is already open.
  // Showing the window again leaves an open table as it is.
  if (!table_->Active() && query_->Active()) table_->Open();
  for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit2)})
    SetImeName(w, CurrentOperatorIme);
}

void TUpkeepLogForm::showEvent(QShowEvent* event) {
  TRecordForm::showEvent(event);
  Guard([this] { FormActivate(); });
}

void TUpkeepLogForm::done(int result) {
  TRecordForm::done(result);
  // The log table is closed before the item query whose source it was given.
  table_->Close();
  query_->Close();
}

bool TUpkeepLogForm::hasEntries() const { return HasRows(table_); }

void TUpkeepLogForm::enterEditing(bool adding) {
  SetAddEditState(adding);
  CancelPendingChange(table_);
}

void TUpkeepLogForm::bitbtn_addClick() {
  // An entry belongs to an item: without one there is nothing to log.
  if (!HasRows(query_) || !table_->Active()) return;
  enterEditing(true);
  table_->Append();
  // Estate, code and name come from the current item. bitbtn_saveClick later requires the item to
  // still hold exactly these.
  for (const char* name : {"小区代码", "小区名称"})
    table_->FieldByName(u(name))->SetValue(query_->FieldByName(u(name))->Value());
  table_->FieldByName(u(config_.kind.codeField))->SetValue(query_->FieldByName(u(config_.kind.codeField))->Value());
  table_->FieldByName(u(config_.kind.nameField))->SetValue(query_->FieldByName(u(config_.kind.nameField))->Value());
  DBDateTimeEditEh1->setFocus();
}

void TUpkeepLogForm::bitbtn_editClick() {
  if (!hasEntries()) {
    bitbtn_addClick();
    return;
  }
  enterEditing(false);
  table_->Edit();
  DBDateTimeEditEh1->setFocus();
}

void TUpkeepLogForm::bitbtn_saveClick() {
  TADOTable* t = table_;
  // Nothing to save unless the table is inserting or editing.
  if (!t->Active() || t->State() == dsBrowse) return;
  t->UpdateRecord();
  // An entry without a change: nothing happens, the window keeps editing.
  if (!t->Modified()) return;
  if (!RequireField(t, u(config_.workerField), DBEdit1, u(config_.workerField) + u("不能为空,请重新输入!"), true))
    return;
  // Either an empty box or a null field refuses the save, with focus on the box.
  if (DateBoxEmpty(DBDateTimeEditEh1) || t->FieldByName(u(config_.kind.lastDateField))->IsNull()) {
    ShowNotice(u(config_.kind.lastDateField) + u("不能为空,请重新输入!"));
    DBDateTimeEditEh1->setFocus();
    return;
  }
  if (DateBoxEmpty(DBDateTimeEditEh2) || t->FieldByName(u(config_.kind.nextDateField))->IsNull()) {
    ShowNotice(u(config_.kind.nextDateField) + u("不能为空,请重新输入!"));
    DBDateTimeEditEh2->setFocus();
    return;
  }
  const bool added = IsAdding();
  // The dates are read before posting so they can be copied to the item once the entry is written.
  const Variant last = t->FieldByName(u(config_.kind.lastDateField))->Value();
  const Variant next = t->FieldByName(u(config_.kind.nextDateField))->Value();
  // The entry and the item's dates land together or not at all, under the write lock: the
  // log may have been opened minutes ago, and another seat may have given the item another
  // code or name (its log goes along), moved it to another estate or deleted it meanwhile. The
  // entry is written only while the item still holds the code, name and estate (letter case
  // aside) the entry carries.
  const QString codeField = u(config_.kind.codeField), nameField = u(config_.kind.nameField);
  // The item must still match the code, name and estate the entry carries; KeptEstateIs supplies
  // the estate part of the condition.
  const QStringList item{u("select * from ") + u(config_.kind.itemTable) + u(" where ") + codeField + u("=") +
                         SqlQuote::Stored(t->FieldByName(codeField)->AsString()) + u(" and ") + nameField + u("=") +
                         SqlQuote::Stored(t->FieldByName(nameField)->AsString()) + u(" and ") +
                         KeptEstateIs(t->FieldByName(u("小区代码"))->AsString())};
  TADOConnection* conn = Dm1->ADO_system;
  const TTypedEntry entry(t);
  // One level above the current one, which is the level this save opens; it is handed to
  // RollbackFrom on failure.
  const int level = conn->TransactionLevel() + 1;
  try {
    conn->BeginWriteTrans();
    // A missing item throws the dedicated exception, which the catch handles like a database
    // error.
    if (!SearchFindsRows(item)) throw EUpkeepItemGone(u(config_.kind.itemTable), t);
    t->FieldByName(u("操作员"))->SetAsString(CurrentOperatorName);
    t->FieldByName(u("操作日期"))->SetAsDateTime(Now());
    t->Post();
    // Only a new entry moves the item's last and next dates; saving an edited old entry leaves the
    // item as it is.
    if (added) {
      query_->Edit();
      query_->FieldByName(u(config_.kind.lastDateField))->SetValue(last);
      query_->FieldByName(u(config_.kind.nextDateField))->SetValue(next);
      query_->Post();
    }
    conn->CommitTrans();
  } catch (const Exception& e) {
    RollbackFrom(conn, level);
    // What the datasets show must be what the database kept.
    const auto reread = [this, t] {
      query_->Close();
      query_->Open();
      if (!t->Active()) t->Open();
    };
    // The item's pending date change is dropped on every failure, whatever happens to the entry.
    CancelPendingChange(query_);
    // An entry whose item another seat deleted has nothing to be saved under: it is dropped.
    // Any other refused entry stays as typed.
    if (dynamic_cast<const EUpkeepItemGone*>(&e)) {
      CancelPendingChange(t);
      ShowNotice(e.message());
    } else if (ReportRefusedSave(entry, e, reread)) {
      return;
    }
    // Every other failure reloads both data sets and returns to browse state.
    reread();
    SetBrowseState();
    return;
  }
  ShowInformation(u("保存完毕！"));
  SetBrowseState();
}

void TUpkeepLogForm::bitbtn_deleteClick() {
  if (!hasEntries()) return;
  if (!AskYesNo(u("确实要删除当前记录?"), u("提示"))) return;
  try {
    table_->Delete();
  } catch (const Exception& e) {
    // A failed delete cancels the table's pending change and shows the error; the row stays in the
    // list.
    CancelPendingChange(table_);
    ShowDataError(u("删除失败"), e.message());
  }
}

// Sorting the left grid reorders the item query, which the log table follows.
void TUpkeepLogForm::DBGridEh2SortMarkingChanged() { SortByTitleMarkers(DBGridEh2, query_); }
