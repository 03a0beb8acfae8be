#include "shell/recordwindow.h"

#include <QComboBox>
#include <QFile>
#include <algorithm>
#include <iterator>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProcessEnvironment>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/destruction.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/data/rowchanged.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "shell/TreeEditBase.h"
#include "shell/bz.h"
#include "shell/estatehouse.h"
#include "shell/dm.h"
#include "shell/gardeninfo.h"
#include "shell/windowparts.h"
#include "shell/searchrow.h"
#include "shell/storedcode.h"
#include "shell/loginstate.h"

namespace {

// A read-only switch that works for our editors and for plain widgets alike.
void setEditorReadOnly(QWidget* w, bool on) {
  if (auto* e = qobject_cast<TCustomDBEditEh*>(w)) {
    e->SetReadOnly(on);
  } else if (auto* c = qobject_cast<TCustomDBCheckBoxEh*>(w)) {
    c->SetReadOnly(on);
  } else if (auto* m = qobject_cast<TDBMemo*>(w)) {
    m->setReadOnly(on);
  } else if (w) {
    const int index = w->metaObject()->indexOfProperty("readOnly");
    if (index >= 0) w->setProperty("readOnly", on);
    else w->setEnabled(!on);
  }
}


void focus(QWidget* w) {
  if (w && w->isEnabled()) w->setFocus();
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Rights

namespace {
QString runningCommand;
}  // namespace

TRunningCommand::TRunningCommand(const QString& caption) : previous_(runningCommand) { runningCommand = caption; }
TRunningCommand::~TRunningCommand() { runningCommand = previous_; }
QString TRunningCommand::Caption() { return runningCommand; }

QString RightRefusal(const QString& right) {
  const QString command = TRunningCommand::Caption();
  // The action rights are named "…权": their refusal reads "…权限".
  if (right.endsWith(u("权"))) {
    if (command.isEmpty()) return u("您没有") + right + u("限，不能进行操作！");
    return u("您没有") + command + u("的") + right + u("限");
  }
  if (command.isEmpty() || command == right) return u("您没有") + right + u("的使用权限");
  return u("您没有") + right + u("的使用权限，不能使用") + command;
}

bool CheckActionRight(const char* right) {
  if (!right) return true;
  if (RightFlags.value(u(right))) return true;
  ShowNotice(RightRefusal(u(right)));
  return false;
}

bool RequireMarkedRows(const QStringList& marks, const QString& verb) {
  if (!marks.isEmpty()) return true;
  ShowNotice(u("请先选中要") + verb + u("的记录！"));
  return false;
}

bool SearchFindsRows(const QStringList& sqlLines) {
  TADOQuery* s = Dm1->q_search;
  s->Close();
  s->SQL.Clear();
  for (const QString& line : sqlLines) s->SQL.Add(line);
  s->Open();
  const bool found = !s->IsEmpty();
  s->Close();
  return found;
}

TADOConnection* ConnectionOf(TDataSet* dataSet) {
  if (auto* ado = qobject_cast<TCustomADODataSet*>(dataSet); ado && ado->Connection()) return ado->Connection();
  return Dm1->ADO_system;
}

bool RefuseWhenInUse(const QStringList& sqlLines, const QString& refusal) {
  if (!SearchFindsRows(sqlLines)) return false;
  ShowNotice(refusal);
  return true;
}

void ShowDataError(const QString& action, const QString& databaseMessage) {
  ShowNotice(action + u("：") + databaseMessage);
}

TTypedEntry::TTypedEntry(TDataSet* dataSet) : dataSet_(dataSet) {
  if (!dataSet || !dataSet->Active()) return;
  adding_ = dataSet->State() == dsInsert;
  editing_ = dataSet->State() == dsEdit;
  if (!adding_ && !editing_) return;
  if (editing_) rowId_ = dataSet->RowId();
  for (TField* f : dataSet->Fields())
    if (f->FieldKind() == fkData && !f->ReadOnly) values_.emplace_back(f->FieldName(), f->Value());
}

bool TTypedEntry::KeepAfter(const Exception& refusal, const std::function<void()>& reopen) const {
  if (!dataSet_ || (!adding_ && !editing_)) return false;
  if (dynamic_cast<const ERowChanged*>(&refusal)) {
    CancelPendingChange(dataSet_);
    return false;
  }
  // The post itself was refused: the row never left the editing.
  if (IsEditingRow(dataSet_)) return true;
  // The row was posted before a later step failed; the transaction took it back.
  if (reopen) {
    reopen();
  } else {
    dataSet_->Close();
    dataSet_->Open();
  }
  if (adding_) {
    dataSet_->Last();
    dataSet_->Append();
  } else {
    const QList<QByteArray> marks = rowId_ > 0 ? dataSet_->BookmarksOfRowIds({rowId_}) : QList<QByteArray>();
    if (marks.isEmpty()) return false;
    dataSet_->GotoBookmark(marks.first());
    dataSet_->Edit();
  }
  // Only what differs from the row as it stands is set again: a value another tool kept in its
  // own form and the clerk left alone stays as it was.
  for (const auto& [name, value] : values_)
    if (TField* f = dataSet_->FindField(name); f && !(f->Value() == value)) f->SetValue(value);
  return true;
}

bool ReportRefusedSave(const TTypedEntry& entry, const Exception& refusal, const std::function<void()>& reopen,
                       const QString& notice) {
  bool kept = false;
  try {
    kept = entry.KeepAfter(refusal, reopen);
  } catch (const Exception&) {
    // The entry could not be put back (the dataset no longer opens): the refusal is still told.
  }
  if (notice.isEmpty()) ShowDataError(u("存盘失败"), refusal.message());
  else ShowNotice(notice);
  return kept;
}

namespace {
// Runs `post`; a refusal is answered by ReportRefusedSave.
bool postOrReportFailure(TDataSet* dataSet, const std::function<void()>& post) {
  const TTypedEntry entry(dataSet);
  try {
    post();
  } catch (const Exception& e) {
    ReportRefusedSave(entry, e);
    return false;
  }
  return true;
}
}  // namespace

bool PostOrReport(TDataSet* dataSet, const std::function<void()>& fill) {
  return postOrReportFailure(dataSet, [&] {
    if (fill) fill();
    dataSet->Post();
  });
}

bool PostUnderWriteLock(TDataSet* dataSet, const std::function<QString()>& check, const std::function<void()>& fill) {
  QString refusal;
  const bool posted = postOrReportFailure(dataSet, [&] {
    WithWriteTransaction(ConnectionOf(dataSet), [&] {
      refusal = check();
      if (!refusal.isEmpty()) return;
      if (fill) fill();
      dataSet->Post();
    });
  });
  if (!posted) return false;
  if (refusal.isEmpty()) return true;
  ShowNotice(refusal);
  return false;
}

namespace {
// A code the row names, whole: a code kept as 'A-2-301 ' beside 'A-2-301' names its own record.
QString fieldText(TDataSet* row, const char* name) {
  TField* f = row->FindField(u(name));
  return f ? f->AsString() : QString();
}

bool fieldChanged(TDataSet* row, const char* name) {
  TField* f = row->FindField(u(name));
  if (!f) return false;
  const Variant old = f->OldValue();
  const QString before = old.isNullOrEmpty() ? QString() : old.toString();
  return !SameCode(before, f->AsString());
}
// The records a row was given from their registers (by a picker, or as the house a window was
// opened for), each as the register and the codes naming it.
constexpr const char* kPickedProperty = "pickedRecords";

QString recordKey(const QString& table, std::initializer_list<QString> codes) {
  QStringList parts{table};
  for (const QString& c : codes) parts << CodeKey(c);
  return parts.join(QChar(0x1F));
}

// A field's text as the row holds it now, or (`stored`) as the row was read from its table.
QString keyText(TDataSet* row, const char* name, bool stored) {
  if (!stored) return fieldText(row, name);
  TField* f = row->FindField(u(name));
  if (!f) return QString();
  const Variant old = f->OldValue();
  return old.isNullOrEmpty() ? QString() : old.toString();
}

// The keys of the records a row names, now or (`stored`) as it was read; a row being added
// names nothing stored.
QString houseKey(TDataSet* row, bool stored = false) {
  if (stored && row->State() != dsEdit) return QString();
  return recordKey(u("房屋资料"), {keyText(row, "小区代码", stored), keyText(row, "房屋代码", stored)});
}
QString buildingKey(TDataSet* row, bool stored = false) {
  if (stored && row->State() != dsEdit) return QString();
  return recordKey(u("楼宇资料"), {keyText(row, "小区代码", stored), keyText(row, "楼宇代码", stored)});
}
QString estateKey(TDataSet* row, bool stored = false) {
  if (stored && row->State() != dsEdit) return QString();
  return recordKey(u("小区资料"), {keyText(row, "小区代码", stored)});
}
QString customerKey(TDataSet* row, bool stored = false) {
  if (stored && row->State() != dsEdit) return QString();
  return recordKey(u("客户资料"), {keyText(row, "客户名称", stored), keyText(row, "客户代码", stored)});
}

// What the pickers copied into a row from the records of their registers: per register, the
// row's identity then (RowId, 0 for a row being added) and each field copied with the value it
// was given.
constexpr const char* kCopiedProperty = "pickedCopies";
constexpr const char* kCopiedRow = "(行号)";

// The codes naming a record of each register the pickers copy from.
QStringList registerKeys(const QString& table) {
  if (table == u("房屋资料")) return {u("小区代码"), u("房屋代码")};
  if (table == u("楼宇资料")) return {u("小区代码"), u("楼宇代码")};
  if (table == u("小区资料")) return {u("小区代码")};
  if (table == u("客户资料")) return {u("客户名称"), u("客户代码")};
  return {};
}

// Under the save's write lock: every field a picker copied into `row` from a record of one of
// `tables` that the clerk left as it was given is set to what that record holds now. The record
// is the one the row still names by the codes it was given with (the estate letter case aside);
// a row naming another record, or a record no longer there, takes nothing (the checks tell the
// latter).
void copyPickedAsStored(TADOConnection* db, TDataSet* row, std::initializer_list<const char*> tables) {
  const QVariantMap copies = row->property(kCopiedProperty).toMap();
  for (const char* name : tables) {
    const QString table = u(name);
    if (!copies.contains(table)) continue;
    const QVariantMap copy = copies.value(table).toMap();
    if (copy.value(u(kCopiedRow)).toLongLong() != row->RowId()) continue;
    const QStringList keys = registerKeys(table);
    QStringList where;
    bool same = true;
    for (const QString& key : keys) {
      if (!copy.contains(key)) continue;
      const QString now = fieldText(row, key.toUtf8().constData());
      same = same && now == copy.value(key).toString();
      where << (key == u("小区代码") ? SqlQuote::StoredIs(u("coalesce(小区代码,'')"), now) : key + u("=") + SqlQuote::Stored(now));
    }
    if (!same || where.isEmpty()) continue;
    TADOQuery record;
    record.SetConnection(db);
    record.SQL.Add(u("select * from ") + table + u(" where ") + where.join(u(" and ")) + u(" order by rowid limit 1"));
    record.Open();
    if (record.IsEmpty()) continue;
    for (auto it = copy.cbegin(); it != copy.cend(); ++it) {
      if (keys.contains(it.key())) continue;
      TField* to = row->FindField(it.key());
      TField* from = record.FindField(it.key());
      if (!to || !from || to->AsString() != it.value().toString()) continue;
      if (from->AsString() != to->AsString()) to->SetAsString(from->AsString());
    }
  }
}

// Empty while `table` holds a row meeting `where`, otherwise the refusal naming the record: one
// the row was given from the register, or named as it was read from its table (`storedKey`), is
// told as deleted by another seat; one it never was given (its codes typed, or left from another
// estate's record) as not in the register. A row given nothing by a picker in this program
// names what its window listed from the register.
QString pickedGone(TADOConnection* db, const QString& table, const QString& where, const QString& kind,
                   const QString& what, TDataSet* row, const QString& key, const QString& storedKey) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select count(*) as n from ") + table + u(" where ") + where);
  q.Open();
  if (q.FieldByName(u("n"))->AsInteger() > 0) return QString();
  const QStringList picked = row->property(kPickedProperty).toStringList();
  if (!picked.isEmpty() && !picked.contains(key) && key != storedKey)
    return kind + u(" ") + what + u(" 不在") + table + u("中，不能保存！请重新选择") + kind + u("。");
  return kind + u(" ") + what + u(" 已被其他电脑删除，不能保存！请重新选择") + kind + u("。");
}
}  // namespace

void NotePickedRecords(TDataSet* row, const QStringList& fields) {
  if (!row) return;
  QStringList picked = row->property(kPickedProperty).toStringList();
  auto note = [&](const char* field, const QString& key) {
    if (fields.contains(u(field)) && !picked.contains(key)) picked << key;
  };
  note("房屋代码", houseKey(row));
  note("楼宇代码", buildingKey(row));
  note("小区代码", estateKey(row));
  note("客户名称", customerKey(row));
  row->setProperty(kPickedProperty, picked);
}

void NotePickedCopy(TDataSet* row, const QString& table, const QStringList& fields) {
  if (!row) return;
  NotePickedRecords(row, fields);
  if (registerKeys(table).isEmpty()) return;
  QVariantMap copy{{u(kCopiedRow), qlonglong(row->RowId())}};
  for (const QString& field : fields)
    if (TField* f = row->FindField(field)) copy.insert(field, f->AsString());
  QVariantMap copies = row->property(kCopiedProperty).toMap();
  copies.insert(table, copy);
  row->setProperty(kCopiedProperty, copies);
}

void ForgetPickedRecords(TDataSet* row) {
  if (!row) return;
  row->setProperty(kPickedProperty, QVariant());
  row->setProperty(kCopiedProperty, QVariant());
}

namespace {
// Whether the row names another house, building or estate than it was read with.
bool changedNamedRecord(TDataSet* row) {
  const char* const named[] = {"小区代码", "楼宇代码", "房屋代码"};
  return std::any_of(std::begin(named), std::end(named), [row](const char* f) { return fieldChanged(row, f); });
}

QString pickedRecordGone(TADOConnection* db, TDataSet* row) {
  const QString estate = fieldText(row, "小区代码");
  const QString building = fieldText(row, "楼宇代码");
  const QString house = fieldText(row, "房屋代码");
  // A house or building a picker gave the row is that very record, its estate as kept (none
  // when kept without one): once it is gone, another estate's record of its code is not it. A
  // row read from its table without an estate names its record in any estate.
  const QStringList picked = row->property(kPickedProperty).toStringList();
  const bool given = picked.contains(houseKey(row)) || (house.isEmpty() && picked.contains(buildingKey(row)));
  const QString inEstate = estate.isEmpty() && !given
                               ? QString()
                               : u(" and ") + SqlQuote::StoredIs(u("coalesce(小区代码,'')"), estate);
  QString estateName = fieldText(row, "小区名称");
  if (estateName.isEmpty()) estateName = estate;
  const QString estatePart = estateName.isEmpty() ? QString() : estateName + u(" ");
  QString table, where, what, kind, key, storedKey;
  if (!house.isEmpty()) {
    key = houseKey(row);
    storedKey = houseKey(row, true);
    table = u("房屋资料");
    where = u("房屋代码=") + SqlQuote::Stored(house) + inEstate;
    kind = u("房屋");
    what = estatePart + house;
  } else if (!building.isEmpty()) {
    table = u("楼宇资料");
    where = u("楼宇代码=") + SqlQuote::Stored(building) + inEstate;
    kind = u("楼宇");
    key = buildingKey(row);
    storedKey = buildingKey(row, true);
    const QString buildingName = fieldText(row, "楼宇名称");
    what = estatePart + (buildingName.isEmpty() ? building : buildingName);
  } else if (!estate.isEmpty()) {
    table = u("小区资料");
    where = SqlQuote::StoredIs(u("小区代码"), estate);
    kind = u("小区");
    key = estateKey(row);
    storedKey = estateKey(row, true);
    what = estateName;
  } else {
    return QString();
  }
  return pickedGone(db, table, where, kind, what, row, key, storedKey);
}
}  // namespace

QString PickedRecordGone(TADOConnection* db, TDataSet* row, bool always) {
  if (!always && row->State() == dsEdit && !changedNamedRecord(row)) return QString();
  if (const QString gone = pickedRecordGone(db, row); !gone.isEmpty()) return gone;
  // Another seat may have kept a twin of a code picked as kept with blanks since the pick.
  if (const QString twin = StoredCodesRefusal(db, u("房屋资料"), row, {u("小区代码"), u("楼宇代码"), u("房屋代码")}); !twin.isEmpty())
    return twin;
  copyPickedAsStored(db, row, {"房屋资料", "楼宇资料", "小区资料"});
  return QString();
}

QString PickedCustomerGone(TADOConnection* db, TDataSet* row, bool always) {
  if (!always && row->State() == dsEdit && !fieldChanged(row, "客户名称") && !fieldChanged(row, "客户代码"))
    return QString();
  const QString name = fieldText(row, "客户名称");
  if (name.isEmpty()) return QString();
  QString where = u("客户名称=") + SqlQuote::Stored(name);
  if (const QString code = fieldText(row, "客户代码"); !code.isEmpty())
    where += u(" and 客户代码=") + SqlQuote::Stored(code);
  if (const QString gone = pickedGone(db, u("客户资料"), where, u("客户"), name, row, customerKey(row), customerKey(row, true));
      !gone.isEmpty())
    return gone;
  if (const QString twin = StoredCodesRefusal(db, u("客户资料"), row, {u("客户代码")}); !twin.isEmpty()) return twin;
  copyPickedAsStored(db, row, {"客户资料"});
  return QString();
}

QString ShownOperatorGone(TADOConnection* db, TDataSet* operators, const QString& what) {
  TField* code = operators->FieldByName(u("代码"));
  const QString shown = operators->State() == dsEdit ? code->OldValue().toString() : code->AsString();
  const int64_t row = operators->RowId();
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select 1 from 权限表 where ") + (row > 0 ? u("rowid=") + QString::number(row) + u(" and ") : QString()) +
            u("代码=") + SqlQuote::Stored(shown));
  q.Open();
  if (!q.IsEmpty()) return QString();
  return ShownRowRefusal(u("权限表"), operators, u(" 已被其他电脑修改或删除，") + what);
}

QString RecordNamedBy(const QString& table, TDataSet* row) {
  return ChangedRowName(table, [row](const QString& column) {
    TField* f = row->FindField(column);
    return f ? f->Value() : Variant::null();
  });
}

// ---------------------------------------------------------------------------------------
// TRecordForm

TRecordForm::TRecordForm(QWidget* parent) : QDialog(parent) {
  SetWindowFont(this);
  KeepRecordOnEscape(this, [this] { return HasPendingRecord(); });
}

bool TRecordForm::HasPendingRecord() const {
  return IsEditing() || (mainDataSet_ && IsEditingRow(mainDataSet_));
}

TPrintDBGridEh* TRecordForm::SetupMainList(TDBGridEh* grid, const QString& printTitle, const char* exportRight,
                                           const char* printRight, bool rowGuard, const QString& exportName) {
  OnGridDoubleClick(grid, [this] { bitbtn_editClick(); });
  AddStateGrid(grid);
  TPrintDBGridEh* print = NewGridPrint(this, "PrintDBGridEh1", grid, printTitle);
  TListOutput output;
  output.grid = grid;
  output.exportName = exportName.isEmpty() ? printTitle : exportName;
  output.print = print;
  output.exportRight = exportRight;
  output.printRight = printRight;
  output.rowGuard = rowGuard;
  SetListOutput(output);
  DBGridEh1 = grid;
  PrintDBGridEh1 = print;
  return print;
}

// The window's parts are deleted after this (by QWidget): none of them reaches a handler of the
// window while they go.
TRecordForm::~TRecordForm() { BeginDestruction(this); }

// ---------------------------------------------------------------------------------------
// Window placement

void OpenMaximised(QWidget* window, const QSize& normal) {
  window->resize(normal);
  window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

namespace {

// Moves the window's frame to the middle of the available area of its screen.
void centreNow(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen || window->isMaximized() || window->isFullScreen()) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

class ScreenCentring : public QObject {
 public:
  explicit ScreenCentring(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      centreNow(window_);
      // The frame is known once the window is on screen: centre again with it.
      QTimer::singleShot(0, window_, [w = window_] { centreNow(w); });
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void CentreOnScreen(QWidget* window) {
  if (window->property("centredOnScreen").toBool()) return;
  window->setProperty("centredOnScreen", true);
  new ScreenCentring(window);
}

QToolButton* TRecordForm::AddToolButton(QHBoxLayout* row, const char* name, const QString& caption) {
  return NewToolButton(this, row, name, caption);
}

void AddCaptionedEditors(QHBoxLayout* row, QWidget* parent,
                         std::initializer_list<std::pair<const char*, QWidget*>> editors) {
  for (const auto& [caption, editor] : editors) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
    row->addWidget(editor);
    FitSearchEditor(editor, QString::fromUtf8(caption));
  }
}

void TRecordForm::AddStandardToolButtons(QHBoxLayout* row) {
  bitbtn_add = AddToolButton(row, "bitbtn_add", u("增加"));
  bitbtn_edit = AddToolButton(row, "bitbtn_edit", u("编辑"));
  bitbtn_delete = AddToolButton(row, "bitbtn_delete", u("删除"));
  bitbtn_save = AddToolButton(row, "bitbtn_save", u("存盘"));
  bitbtn_cancel = AddToolButton(row, "bitbtn_cancel", u("取消"));
  bitbtn_out = AddToolButton(row, "bitbtn_out", u("导出"));
  bitbtn_print = AddToolButton(row, "bitbtn_print", u("打印"));
  SpeedButton4 = AddToolButton(row, "SpeedButton4", u("返回"));
  RegisterStandardToolStates();
  bitbtn_save->setEnabled(false);
  bitbtn_cancel->setEnabled(false);
}

void TRecordForm::addStandardActions(const TToolBar& bar, bool returnButton, bool listOutput) {
  using F = TRecordForm;
  if (returnButton) {
    AddToolActions<F>(this, bar.frame, bar.row, {{&F::SpeedButton4, "SpeedButton4", "返回", &F::SpeedButton4Click}});
    return;
  }
  AddToolActions<F>(this, bar.frame, bar.row,
                    {{&F::bitbtn_add, "bitbtn_add", "增加", &F::bitbtn_addClick},
                     {&F::bitbtn_edit, "bitbtn_edit", "编辑", &F::bitbtn_editClick},
                     {&F::bitbtn_delete, "bitbtn_delete", "删除", &F::bitbtn_deleteClick},
                     {&F::bitbtn_save, "bitbtn_save", "存盘", &F::bitbtn_saveClick},
                     {&F::bitbtn_cancel, "bitbtn_cancel", "取消", &F::bitbtn_cancelClick}});
  if (!listOutput) return;
  AddToolActions<F>(this, bar.frame, bar.row,
                    {{&F::bitbtn_out, "bitbtn_out", "导出", &F::bitbtn_outClick},
                     {&F::bitbtn_print, "bitbtn_print", "打印", &F::bitbtn_printClick}});
}

void TRecordForm::bitbtn_cancelClick() { RecordCancel(mainDataSet_); }

void TRecordForm::bitbtn_outClick() {
  const TListOutput& o = listOutput_;
  if (o.grid) ExportShownRows(o.grid, o.exportName, o.exportRight, o.rowGuard);
}

void TRecordForm::bitbtn_printClick() {
  const TListOutput& o = listOutput_;
  if (o.print) PrintShownRows(o.print, o.printRight, o.rowGuard);
}

void TRecordForm::SpeedButton4Click() { close(); }

void TRecordForm::RegisterStandardToolStates() {
  for (QWidget* w : {static_cast<QWidget*>(bitbtn_add), static_cast<QWidget*>(bitbtn_edit),
                     static_cast<QWidget*>(bitbtn_delete), static_cast<QWidget*>(bitbtn_out),
                     static_cast<QWidget*>(bitbtn_print)})
    if (w) AddBrowseButton(w);
  if (bitbtn_save) AddEditButton(bitbtn_save);
  if (bitbtn_cancel) AddEditButton(bitbtn_cancel);
}

bool TRecordForm::IsAdding() const { return bitbtn_add && !bitbtn_add->isEnabled(); }
bool TRecordForm::IsEditing() const { return bitbtn_save && bitbtn_save->isEnabled(); }

void TRecordForm::SetBrowseState() { setEditing(false, false); }

void TRecordForm::SetAddEditState(bool adding) { setEditing(true, !adding); }

void TRecordForm::setEditing(bool editing, bool addEnabled) {
  for (auto& w : browseButtons_)
    if (w) w->setEnabled(!editing);
  if (addEnabled && bitbtn_add) bitbtn_add->setEnabled(true);
  for (auto& w : editButtons_)
    if (w) w->setEnabled(editing);
  for (auto& w : textEditors_)
    if (w) setEditorReadOnly(w, !editing);
  for (auto& w : listEditors_)
    if (w) w->setEnabled(editing);
  for (auto& w : grids_)
    if (w) w->setEnabled(!editing);
}

bool TRecordForm::RecordAdd(TDataSet* dataSet, QWidget* firstEditor, const char* right) {
  if (!CheckActionRight(right)) return false;
  SetAddEditState(true);
  CancelPendingChange(dataSet);
  dataSet->Last();
  dataSet->Append();
  focus(firstEditor);
  return true;
}

bool TRecordForm::RecordEdit(QWidget* firstEditor, const char* right) {
  if (!CheckActionRight(right)) return false;
  SetAddEditState(false);
  focus(firstEditor);
  return true;
}

bool TRecordForm::RecordAddUnder(TDataSet* master, const QString& emptyMessage, TDataSet* rows, QWidget* firstEditor,
                                 const char* right) {
  if (!CheckActionRight(right)) return false;
  if (!HasRows(master)) {
    ShowNotice(emptyMessage);
    return false;
  }
  if (!rows->Active()) rows->Open();
  return RecordAdd(rows, firstEditor, nullptr);
}

bool TRecordForm::RecordEditOrAdd(TDataSet* rows, QWidget* firstEditor, const char* right) {
  if (!HasRows(rows)) {
    bitbtn_addClick();
    return false;
  }
  return RecordEdit(firstEditor, right);
}

void TRecordForm::RecordCancel(TDataSet* dataSet) {
  CancelPendingChange(dataSet);
  SetBrowseState();
}

bool TRecordForm::RecordDelete(TDataSet* dataSet, const char* right, bool rowGuard) {
  return RecordDelete(dataSet, right, rowGuard, {}, QString());
}

bool TRecordForm::RecordDelete(TDataSet* dataSet, const char* right, bool rowGuard, const QStringList& inUseSql,
                               const QString& refusal, const QStringList& before) {
  if (!CheckActionRight(right)) return false;
  if (rowGuard && !HasRows(dataSet)) return false;
  if (!AskYesNo(u("要删除当前记录吗? "))) return false;
  bool used = false;
  try {
    if (inUseSql.isEmpty() && before.isEmpty()) {
      dataSet->Delete();
    } else {
      // The question may have stood for minutes: the rule is asked again under the write
      // lock, in the delete's own transaction, so no other seat adds a row that uses this one
      // between the check and the delete.
      TADOConnection* connection = ConnectionOf(dataSet);
      WithWriteTransaction(connection, [&] {
        used = !inUseSql.isEmpty() && SearchFindsRows(inUseSql);
        if (used) return;
        for (const QString& statement : before) connection->Execute(statement);
        dataSet->Delete();
      });
    }
  } catch (const Exception& e) {
    CancelPendingChange(dataSet);
    ShowDataError(u("删除失败"), e.message());
    return false;
  }
  if (used) {
    ShowNotice(refusal);
    return false;
  }
  return true;
}

void TRecordForm::BeginSave(TDataSet* dataSet) {
  if (dataSet->State() == dsBrowse) {
    if (dataSet->IsEmpty()) dataSet->Append();
    else dataSet->Edit();
  }
  dataSet->UpdateRecord();
}

bool TRecordForm::BeginChangedSave(TDataSet* dataSet, bool* adding) {
  if (!dataSet->Active()) return false;
  if (adding) *adding = dataSet->State() == dsInsert || (dataSet->State() == dsBrowse && dataSet->IsEmpty());
  BeginSave(dataSet);
  return dataSet->Modified();
}

bool TRecordForm::RequireFields(TDataSet* dataSet, std::initializer_list<TRequiredField> fields, bool trim) {
  for (const TRequiredField& f : fields)
    if (!RequireField(dataSet, u(f.field), f.editor, u(f.message), trim)) return false;
  return true;
}

bool TRecordForm::RequireField(TDataSet* dataSet, const QString& field, QWidget* editor, const QString& message,
                               bool trim) {
  QString value = dataSet->FieldByName(field)->AsString();
  if (trim) value = TypedCode(value);
  if (!value.isEmpty()) return true;
  ShowNotice(message);
  focus(editor);
  return false;
}

bool TRecordForm::CheckUniqueKey(TDataSet* dataSet, const QString& table, const QString& field, const QString& text,
                                 QWidget* editor, const QString& message) {
  TADOQuery* q = Dm1->q_search;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select * from ") + table + u(" "));
  q->SQL.Add(u("where ") + KeptCodeIs(field, text));
  const bool adding = IsAdding() || dataSet->State() == dsInsert;
  // An edited row is no duplicate of itself, whatever blanks its code was kept with.
  const int64_t self = adding ? 0 : dataSet->RowId();
  if (self > 0) q->SQL.Add(u("and rowid<>") + QString::number(self));
  q->Open();
  bool duplicate = false;
  if (!q->IsEmpty()) {
    if (adding || self > 0) {
      duplicate = adding || dataSet->FieldByName(field)->OldValue().toString() != dataSet->FieldByName(field)->AsString();
    } else {
      // Keys compare as the rule reads them: blanks around dropped, letter case aside.
      const QString before = dataSet->FieldByName(field)->OldValue().toString();
      const QString now = dataSet->FieldByName(field)->AsString();
      duplicate = KeyNeedsCheck(false, before, now);
    }
  }
  if (!duplicate) {
    q->Close();
    return true;
  }
  ShowInformation(message);
  q->Close();
  focus(editor);
  return false;
}

bool TRecordForm::CheckUniqueKeys(TDataSet* dataSet, std::initializer_list<TUniqueKey> keys) {
  for (const TUniqueKey& k : keys)
    if (!CheckUniqueKey(dataSet, k.table, k.field, k.text, k.editor, k.message)) return false;
  return true;
}

bool TRecordForm::StampAndPost(TDataSet* dataSet, const QString& operatorField) {
  const TTypedEntry entry(dataSet);
  try {
    if (TField* f = dataSet->FindField(operatorField)) f->SetAsString(CurrentOperatorName);
    if (TField* f = dataSet->FindField(u("操作日期"))) f->SetAsDateTime(Now());
    dataSet->Post();
  } catch (const Exception& e) {
    if (!ReportRefusedSave(entry, e)) SetBrowseState();
    return false;
  }
  SetBrowseState();
  return true;
}

bool TRecordForm::StampAndPostUnderLock(TDataSet* dataSet, const QString& operatorField,
                                        const std::function<QString()>& check) {
  const bool saved = PostUnderWriteLock(dataSet, check, [&] {
    if (TField* f = dataSet->FindField(operatorField)) f->SetAsString(CurrentOperatorName);
    if (TField* f = dataSet->FindField(u("操作日期"))) f->SetAsDateTime(Now());
  });
  // A refused row stays as typed; a saved or failed one returns to the browse state.
  if (saved || !IsEditingRow(dataSet)) SetBrowseState();
  return saved;
}

void KeepTrimmedUpper(TField* field) {
  const QString clean = CodeInUpperCase(TypedCode(field->AsString()));
  if (clean != field->AsString()) field->SetAsString(clean);
}

void MarkCodeField(TDataSet* dataSet, const QString& name) {
  if (!dataSet->CodeFields.contains(name, Qt::CaseInsensitive)) dataSet->CodeFields << name;
}

bool KeyNeedsCheck(bool adding, const QString& oldKey, const QString& key) {
  // As the rule reads codes: blanks around dropped, letter case aside (a to z only).
  return adding || !SameCode(TypedCode(oldKey), TypedCode(key));
}

bool TRecordForm::SaveRenamableRow(TDataSet* dataSet, bool adding, const TRenamableKey& key,
                                   const QString& operatorField) {
  TField* keyField = dataSet->FieldByName(key.field);
  const QString newKey = keyField->AsString();
  const QString oldKey = adding ? QString() : keyField->OldValue().toString();
  // A changed key (even only the blanks another tool kept around it) is checked against every
  // other row: the row itself is no duplicate.
  QStringList duplicateSql = key.duplicateSql;
  const int64_t self = adding ? 0 : dataSet->RowId();
  if (self > 0) duplicateSql << u("and rowid<>") + QString::number(self);
  const auto needsCheck = [&] { return self > 0 ? oldKey != newKey : KeyNeedsCheck(adding, oldKey, newKey); };
  if (needsCheck() && SearchFindsRows(duplicateSql)) {
    ShowInformation(key.duplicateMessage);
    focus(key.editor);
    return false;
  }
  const QStringList cascade = adding ? (key.added ? key.added(newKey) : QStringList())
                                     : (oldKey != newKey && key.cascade) ? key.cascade(oldKey, newKey) : QStringList();
  // Asked again under the write lock: another seat may have taken the key, or deleted or
  // renamed the owner, since the list was read.
  bool keyTaken = false;
  const auto check = [&]() -> QString {
    if (adding && !key.ownerSql.isEmpty() && !SearchFindsRows(key.ownerSql)) return key.ownerGoneMessage;
    if (const QString type = PickedTypesGone(Dm1->ADO_system, dataSet); !type.isEmpty()) return type;
    keyTaken = needsCheck() && SearchFindsRows(duplicateSql);
    return keyTaken ? key.duplicateMessage : QString();
  };
  const bool saved = PostWithRenameCascade(dataSet, operatorField, cascade, check);
  if (!saved && IsEditingRow(dataSet)) {
    // Refused, nothing written: the row stays as typed.
    if (keyTaken) focus(key.editor);
    return false;
  }
  if (!saved) ReopenAt(dataSet, key.field, oldKey);
  SetBrowseState();
  return saved;
}

bool TRecordForm::DeleteUnlessInUse(TDataSet* dataSet, const QStringList& inUseSql, const QString& refusal,
                                    const char* right, bool rowGuard, const QStringList& before) {
  if (RefuseWhenInUse(inUseSql, refusal)) return false;
  return RecordDelete(dataSet, right, rowGuard, inUseSql, refusal, before);
}

bool TRecordForm::DeleteUnlessUsedInEstate(TDataSet* dataSet, const QString& usedBy, const QString& keyField,
                                           const QString& refusal, const QStringList& before) {
  if (!HasRows(dataSet)) return false;
  const QString estate = dataSet->FieldByName(u("小区代码"))->AsString();
  const QString key = dataSet->FieldByName(keyField)->AsString();
  return DeleteUnlessInUse(dataSet, EstateRowsSql(usedBy, keyField, key, estate), refusal, "删除权", true, before);
}

void TRecordForm::done(int result) {
  CancelPendingChange(mainDataSet_);
  QDialog::done(result);
}

// ---------------------------------------------------------------------------------------
// Export

namespace {
const char* const kExtensions[] = {"txt", "csv", "htm", "rtf", "xls"};
}

QString ExportFileName(const QString& chosen, int filterIndex) {
  if (filterIndex < 1 || filterIndex > 5) return QString();
  const QString ext = QString::fromLatin1(kExtensions[filterIndex - 1]);
  if (chosen.right(3).compare(ext, Qt::CaseInsensitive) != 0) return chosen + u(".") + ext;
  return chosen;
}

TDBGridEhExportClass ExportClassForFilter(int filterIndex) {
  switch (filterIndex) {
    case 1: return ExportClassOf<TDBGridEhExportAsText>();
    case 2: return ExportClassOf<TDBGridEhExportAsCSV>();
    case 3: return ExportClassOf<TDBGridEhExportAsHTML>();
    case 4: return ExportClassOf<TDBGridEhExportAsRTF>();
    case 5: return ExportClassOf<TDBGridEhExportAsXLS>();
    default: return {};
  }
}

bool RefuseListNotWhole(TDataSet* dataSet) {
  auto* q = dynamic_cast<TADOQuery*>(dataSet);
  if (!q || q->Active() || !q->Connection() || !q->Connection()->Connected() ||
      q->Connection()->kind() != TADOConnection::SQLite)
    return false;
  if (!SqliteReadsListNotWhole(q->Connection()->sqliteHandle(), q->SQL.Text())) return false;
  ShowError(ListNotWholeMessage(), u("提示"));
  return true;
}

bool ExportShownRows(TCustomDBGridEh* grid, const QString& defaultName, const char* right, bool rowGuard) {
  if (RefuseListNotWhole(grid->DataSet())) return false;
  if (rowGuard && !HasRows(grid->DataSet())) return false;
  if (!CheckActionRight(right)) return false;
  TSaveDialog* dialog = Dm1->SaveDialog1;
  dialog->FileName = defaultName;
  if (!dialog->Execute()) return false;
  const int index = dialog->FilterIndex;
  const TDBGridEhExportClass exporter = ExportClassForFilter(index);
  if (!exporter) return false;
  const QString fileName = ExportFileName(dialog->FileName, index);
  dialog->FileName = fileName;
  ExportGridToFile(exporter, grid, fileName, true);
  return true;
}

// ---------------------------------------------------------------------------------------
// Print

QStringList PrintSubstitutes() {
  return {u("%[Today]"), u("打印时间:") + DateTimeToStr(Now()), u("%[czy]"),
          u("制表:") + CurrentOperatorName + u(" .")};
}

void SetupGridPrint(TPrintDBGridEh* print, TDBGridEh* grid, const QString& listTitle) {
  print->SetDBGridEh(grid);
  print->Options = pghFitGridToPageWidth | pghRowAutoStretch;
  print->SetUnits(MM);
  print->PageHeader.CenterText = QStringList{listTitle + u("打印清单")};
  print->PageHeader.LeftText = QStringList{QString(), u("第&[Page]页")};
  print->AfterGridText()->Clear();
  print->AfterGridText()->Add(u("%[Today]") + QString(24, QLatin1Char(' ')) + u("%[czy]"));
}

namespace {
TGridPrintPreview& previewHook() {
  static TGridPrintPreview hook;
  return hook;
}
}  // namespace

TGridPrintPreview SetGridPrintPreview(TGridPrintPreview preview) {
  TGridPrintPreview previous = previewHook();
  previewHook() = std::move(preview);
  return previous;
}

bool PrintShownRows(TPrintDBGridEh* print, const char* right, bool rowGuard) {
  if (print->DBGridEh() && RefuseListNotWhole(print->DBGridEh()->DataSet())) return false;
  if (rowGuard && !(print->DBGridEh() && HasRows(print->DBGridEh()->DataSet()))) return false;
  if (!CheckActionRight(right)) return false;
  print->AssignSubstitutes(PrintSubstitutes());
  if (previewHook()) previewHook()(print);
  else print->ShowPreview();
  return true;
}

// ---------------------------------------------------------------------------------------
// Grids

void SetupListGrid(TCustomDBGridEh* grid, TDataSource* source, int footerRows) {
  grid->SetOptions((grid->Options() | dgRowSelect | dgAlwaysShowSelection) & ~dgEditing);
  grid->SetOptionsEh(grid->OptionsEh() | dghAutoSortMarking | dghMultiSortMarking | dghEnterAsTab);
  grid->SetReadOnly(true);
  grid->SetFooterRowCount(footerRows);
  // A vertical bar shown always keeps the viewport's width steady while rows come and go.
  grid->VertScrollBar()->SetVisibleMode(sbAlwaysShowEh);
  // The records follow the thumb while it is dragged.
  grid->VertScrollBar()->SetTracking(true);
  grid->SetDataSource(source);
  // Footers and record numbers come from the grid's sum list.
  grid->SumList()->SetActive(true);
}

namespace {

// The width a column needs to show its own title (the lowest level of a "|" title) whole: the
// cell margins and, on a title button, the sort marker.
int TitleWidthOf(TColumnEh* c) {
  const QFontMetrics fm(c->Title()->Font().Font);
  const QString own = c->Title()->Caption().section(QLatin1Char('|'), -1).trimmed();
  return fm.horizontalAdvance(own) + 8 + (c->Title()->TitleButton() ? 16 : 0);
}

void KeepTitleReadable(TColumnEh* c) {
  c->MinWidth = TitleWidthOf(c);
  if (c->Width() < c->MinWidth) c->SetWidth(c->MinWidth);
}

// The room around the columns: the indicator, the vertical bar and the frame.
int GridChromeWidth(TCustomDBGridEh* grid) {
  int w = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + 2;
  for (int i = 0; i < grid->IndicatorOffset(); ++i) w += grid->ColWidths(i);
  return w;
}

}  // namespace

void AddGridColumns(TCustomDBGridEh* grid, std::initializer_list<TGridColumn> columns) {
  for (const TGridColumn& c : columns) {
    TColumnEh* column = AddGridColumn(grid, QString::fromUtf8(c.field),
                                      c.caption ? QString::fromUtf8(c.caption) : QString(), false, c.width);
    if (c.footer != fvtNon) column->Footer()->SetValueType(c.footer);
  }
}

bool IsDocumentNumberField(const QString& field) {
  return field == u("单据号码") || field == u("投诉单号") || field == u("收据号码");
}

bool IsCodeField(const QString& field) {
  if (IsDocumentNumberField(field)) return true;
  for (const char* end : {"代码", "编码", "编号", "号码", "电话", "帐号", "账号", "身份证号", "房号"})
    if (field.endsWith(u(end))) return true;
  return false;
}

TColumnEh* AddGridColumn(TCustomDBGridEh* grid, const QString& field, const QString& caption, bool sortable,
                         int width) {
  TColumnEh* c = grid->Columns()->AppendColumn();
  c->SetFieldName(field);
  if (width > 0) c->SetWidth(width);
  c->OpensAtKnownLength = true;
  c->HoldsCodes = width == kCodeWidth || IsCodeField(field);
  c->Title()->SetCaption(caption.isEmpty() ? field : caption);
  if (sortable) c->Title()->SetTitleButton(true);
  // Every column shows its title whole, and the grid is never narrower than its widest
  // column: what does not fit beside it scrolls.
  KeepTitleReadable(c);
  grid->setMinimumWidth(std::max(grid->minimumWidth(), GridChromeWidth(grid) + c->Width()));
  // The estate column keeps beside the house code whichever of the two came first.
  PlaceEstateColumn(grid);
  return c;
}

void KeepTitlesReadable(TCustomDBGridEh* grid) {
  // One layout for all the widths (a title's width is its caption's, whatever the layout).
  TDBGridColumnsEh* columns = grid->Columns();
  columns->BeginUpdate();
  try {
    for (int i = 0; i < columns->Count(); ++i) KeepTitleReadable(columns->Items(i));
  } catch (...) {
    columns->EndUpdate();
    throw;
  }
  columns->EndUpdate();
}

void FitGridWidthToColumns(TCustomDBGridEh* grid) {
  int w = GridChromeWidth(grid);
  for (int i = 0; i < grid->Columns()->Count(); ++i)
    if (grid->Columns()->Items(i)->Visible()) w += grid->Columns()->Items(i)->Width();
  grid->setMinimumWidth(w);
}

void FitGridWidthToColumnsUpTo(TCustomDBGridEh* grid, TColumnEh* last) {
  int w = GridChromeWidth(grid);
  for (int i = 0; i < grid->Columns()->Count(); ++i) {
    TColumnEh* c = grid->Columns()->Items(i);
    if (c->Visible()) w += c->Width();
    if (c == last) break;
  }
  grid->setMinimumWidth(std::max(grid->minimumWidth(), w));
}

void OnGridDoubleClick(TCustomDBGridEh* grid, std::function<void()> handler) {
  grid->OnDblClick = [handler = std::move(handler)](QObject*) { Guard([&] { handler(); }); };
}

// ---------------------------------------------------------------------------------------
// Sorting and row colours

QString OrderByFromSortColumns(TColumnsEhList& columns) {
  QString text;
  for (int i = 0; i < columns.Count(); ++i) {
    TColumnEh* c = columns[i];
    // An estate column is sorted by the name it shows (also for rows written without one).
    text += EstateColumnSortTerm(c);
    text += c->Title()->SortMarker() == smUpEh ? u(" DESC , ") : u(", ");
  }
  if (text.isEmpty()) return text;
  text.chop(2);
  return u(" ORDER BY ") + text;
}

void SortByTitleMarkers(TCustomDBGridEh* grid, TADOQuery* query) {
  if (!HasRows(query)) {
    RefuseListNotWhole(query);
    return;
  }
  query->SQL.ReplaceLast(OrderByFromSortColumns(grid->SortOrderColumns()));
  query->Close();
  query->Open();
}

TColor StripeColorOf(int recordNumber) { return (recordNumber % 2 != 0) ? kStripeColor : TColor(16777215); }

void StripeOddRows(TCustomDBGridEh* grid, TColor& background) {
  background = StripeColorOf(grid->SumList()->RecordNumber());
}

void PaintStatusRows(TDataSet* dataSet, const QString& field, const QString& value, TFontEh& font) {
  if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return;
  TField* f = dataSet->FindField(field);
  if (f && f->AsString() == value) font.Color = TColor(255);
}

void DeleteScratchRow(TDataSet* dataSet) {
  if (!HasRows(dataSet)) return;
  if (!AskYesNo(u("要删除当前记录吗? "))) return;
  try {
    dataSet->Delete();
  } catch (const Exception& e) {
    CancelPendingChange(dataSet);
    ShowDataError(u("删除失败"), e.message());
  }
}

// ---------------------------------------------------------------------------------------
// Memo editor, layout reset, Enter chains, input method

void OpenMemoEditor(QWidget* parent, bool readOnly, TDataSource* source, const QString& field) {
  if (readOnly) return;
  auto* form = new TForm_bz(parent);
  form->Bind(source, field);
  RunModal(form);
  delete form;
}

void OpenMemoEditor(QWidget* parent, TCustomDBEditEh* editor, const QString& field) {
  OpenMemoEditor(parent, editor->ReadOnly(), editor->DataSource(), field);
}

namespace {

bool editorReadOnly(QWidget* w) {
  if (auto* e = qobject_cast<TCustomDBEditEh*>(w)) return e->ReadOnly();
  if (auto* m = qobject_cast<TDBMemo*>(w)) return m->isReadOnly();
  return !w->isEnabled();
}

class DoubleClickFilter : public QObject {
 public:
  DoubleClickFilter(QWidget* watched, std::function<void()> handler)
      : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    Guard([this] { handler_(); });
    return true;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void EditMemoOfRow(QWidget* parent, QWidget* editor, TDataSource* source, const QString& field) {
  const bool readOnly = editorReadOnly(editor);
  TDataSet* row = source->DataSet();
  if (!readOnly && row && row->State() == dsBrowse && !row->IsEmpty()) row->Edit();
  OpenMemoEditor(parent, readOnly, source, field);
}

void OnEditorDoubleClick(QWidget* editor, std::function<void()> handler) {
  auto* area = qobject_cast<QAbstractScrollArea*>(editor);
  new DoubleClickFilter(area ? area->viewport() : editor, std::move(handler));
}

void TLayoutReset::Click() {
  requested_ = true;
  ShowNotice(u("界面初始化完毕！"));
}

void TLayoutReset::WindowClosed() {
  if (!requested_ || file_.isEmpty()) return;
  if (QFile::exists(file_)) QFile::remove(file_);
}

void TEnterChain::watch(QWidget* w) {
  if (!w) return;
  w->installEventFilter(this);
}

void TEnterChain::Link(QWidget* from, QWidget* to) {
  watch(from);
  QPointer<QWidget> target = to;
  actions_[from] = [target] {
    if (target) target->setFocus();
  };
}

void TEnterChain::Chain(const QList<QWidget*>& editors, std::function<void()> last) {
  for (int i = 0; i + 1 < editors.size(); ++i) Link(editors[i], editors[i + 1]);
  if (!editors.isEmpty()) {
    if (last) Action(editors.last(), std::move(last));
    else Swallow(editors.last());
  }
}

void TEnterChain::Action(QWidget* from, std::function<void()> action) {
  watch(from);
  actions_[from] = std::move(action);
}

void TEnterChain::Swallow(QWidget* from) {
  watch(from);
  actions_[from] = [] {};
}

bool TEnterChain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // An editor's open drop-down (list, calendar, calculator, recent texts) takes Enter as
      // its choice; the chain moves on at the next Enter.
      if (auto* editor = dynamic_cast<TCustomDBEditEh*>(watched);
          editor && (editor->DropDownOpen() || (editor->MRUList() && editor->MRUList()->Shown)))
        return false;
      auto it = actions_.find(watched);
      if (it != actions_.end()) {
        const auto action = it.value();
        Guard([&] { action(); });
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void SetImeName(QWidget* editor, const QString& name) {
  if (editor) editor->setProperty("ImeName", name);
}

QString ImeName(const QWidget* editor) { return editor ? editor->property("ImeName").toString() : QString(); }

QStringList InstalledInputMethods() {
  // The desktop names its input method in its environment: the toolkit module variables and
  // the X input method ("@im=name").
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QStringList names;
  auto add = [&names](QString name) {
    name = name.trimmed();
    if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
  };
  add(env.value(QStringLiteral("QT_IM_MODULE")));
  add(env.value(QStringLiteral("GTK_IM_MODULE")));
  const QString xim = env.value(QStringLiteral("XMODIFIERS"));
  const int at = xim.indexOf(QStringLiteral("@im="));
  if (at >= 0) add(xim.mid(at + 4).section(QLatin1Char('@'), 0, 0));
  return names;
}
