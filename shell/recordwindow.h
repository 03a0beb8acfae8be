#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhImpExp.h"
#include "grid/PrnDbgeh.h"
#include "platform/syscolors.h"
#include "platform/ui.h"
#include "shell/windowparts.h"

class QHBoxLayout;
class QToolButton;
class QWidget;
class TADOConnection;
class TADOQuery;
class TCustomDBEditEh;
class TDataSet;
class TDataSource;
class TField;

// The behaviour every record and list window shares: the tool bar and its two states, the
// action rights, the save checks, export, print, sorting by title markers, row colours, the
// memo editor, layout reset, Enter chains and the input method of editors.

// ---------------------------------------------------------------------------------------
// Rights

// The command the operator runs (the caption of the main menu's item), while it runs: a
// refusal names it. The main window sets it around each command; commands nest.
class TRunningCommand {
 public:
  explicit TRunningCommand(const QString& caption);
  ~TRunningCommand();
  TRunningCommand(const TRunningCommand&) = delete;
  TRunningCommand& operator=(const TRunningCommand&) = delete;
  // The running command's caption; empty outside any.
  static QString Caption();

 private:
  QString previous_;
};

// The refusal of a right the operator lacks, naming the running command and the right: an
// action right (编辑权, 删除权, 打印权, 导出权, 查找权) "您没有业主缴费管理的编辑权限"; a module
// right "您没有业主押金管理的使用权限" (", 不能使用<command>" when the command is another's).
QString RightRefusal(const QString& right);

// True when `right` is null (the command checks none) or the operator holds it; otherwise
// shows the refusal (RightRefusal) and returns false.
bool CheckActionRight(const char* right);

// A command that works on the marked rows of a list: false, with "请先选中要<verb>的记录！"
// shown, when `marks` holds none.
bool RequireMarkedRows(const QStringList& marks, const QString& verb);

// ---------------------------------------------------------------------------------------
// Window placement

// The window opens maximised; `normal` is its size when the operator restores it.
void OpenMaximised(QWidget* window, const QSize& normal);
// The window is centred on its screen whenever it is shown (a dialog would otherwise sit
// over its owner, which may not fill the screen yet while the program starts).
void CentreOnScreen(QWidget* window);

// ---------------------------------------------------------------------------------------
// Tool-bar wiring

// Runs the window's method when its button is clicked, under the exception barrier. A null
// button (one the window does not have) is skipped.
template <class W>
void ConnectClicks(W* window, std::initializer_list<std::pair<QAbstractButton*, void (W::*)()>> handlers) {
  for (const auto& [button, handler] : handlers)
    if (button)
      QObject::connect(button, &QAbstractButton::clicked, window, Guarded([window, fn = handler] { (window->*fn)(); }));
}

// ---------------------------------------------------------------------------------------
// Record window

// A record window: a tool bar over a detail panel of editors and a grid of the rows.
// The state is the set of enabled buttons and writable editors:
//   browse:      the browse buttons enabled, 存盘/取消 disabled, text editors read-only,
//                list/number/date editors disabled, grids enabled;
//   add or edit: the browse buttons disabled (增加 stays enabled while editing, which is how
//                a save tells an edited row from a new one), 存盘/取消 enabled, editors
//                writable, grids disabled.
class TRecordForm : public QDialog {
  Q_OBJECT
 public:
  explicit TRecordForm(QWidget* parent = nullptr);
  ~TRecordForm() override;

  // The standard tool buttons (null where the window has none).
  QToolButton* bitbtn_add = nullptr;
  QToolButton* bitbtn_edit = nullptr;
  QToolButton* bitbtn_delete = nullptr;
  QToolButton* bitbtn_save = nullptr;
  QToolButton* bitbtn_cancel = nullptr;
  QToolButton* bitbtn_out = nullptr;
  QToolButton* bitbtn_print = nullptr;
  QToolButton* SpeedButton4 = nullptr;  // 返回

  // The window's main list and its print component (null where the window has none); a
  // window with more lists names the others itself.
  TDBGridEh* DBGridEh1 = nullptr;
  TPrintDBGridEh* PrintDBGridEh1 = nullptr;

  // True while a new row is being added (增加 disabled).
  bool IsAdding() const;
  // True in the add-or-edit state (存盘 enabled).
  bool IsEditing() const;
  // True while a record is being added or edited: the add-or-edit state, or the main dataset's
  // row in editing. Escape then stays in the window (KeepRecordOnEscape).
  bool HasPendingRecord() const;

  void SetBrowseState();
  void SetAddEditState(bool adding);

  // The dataset a close cancels pending changes of.
  TDataSet* MainDataSet() const { return mainDataSet_; }

 public slots:
  // The standard buttons' handlers (NewRecordToolBar wires them). 增加, 编辑, 删除 and 存盘 are
  // each window's own. By default 取消 cancels the main dataset's change, 导出 and 打印 list the
  // rows of the window's list (SetListOutput) and 返回 closes the window.
  virtual void bitbtn_addClick() {}
  virtual void bitbtn_editClick() {}
  virtual void bitbtn_deleteClick() {}
  virtual void bitbtn_saveClick() {}
  virtual void bitbtn_cancelClick();
  virtual void bitbtn_outClick();
  virtual void bitbtn_printClick();
  virtual void SpeedButton4Click();

 protected:
  // What 导出 and 打印 list: the grid's rows under the export name, through the print
  // component, each under its right (none when null), with or without the row guard.
  struct TListOutput {
    TCustomDBGridEh* grid = nullptr;
    QString exportName;
    TPrintDBGridEh* print = nullptr;
    const char* exportRight = "导出权";
    const char* printRight = "打印权";
    bool rowGuard = true;
  };
  void SetListOutput(const TListOutput& output) { listOutput_ = output; }
  // The window's main list: a double click edits its row, it is disabled while editing, and
  // 导出 and 打印 list it (under their rights, none when null; with or without the row guard)
  // through its print "PrintDBGridEh1" titled `printTitle`, which is returned; the export takes
  // `exportName` (the print title when empty). The grid and the print are kept in DBGridEh1
  // and PrintDBGridEh1.
  TPrintDBGridEh* SetupMainList(TDBGridEh* grid, const QString& printTitle, const char* exportRight = "导出权",
                                const char* printRight = "打印权", bool rowGuard = true,
                                const QString& exportName = QString());

  // The record tool bar: the framed panel with the standard buttons 增加 … 打印 (without 导出 and
  // 打印 when the window lists nothing out, `listOutput` false), the window's `extra` buttons,
  // then 返回; each button is kept in its member and wired to its handler.
  template <class W>
  TToolBar NewRecordToolBar(W* window, std::initializer_list<TToolAction<W>> extra = {}, bool listOutput = true) {
    TToolBar bar = NewToolBarFrame(this, kRecordToolBar);
    addStandardActions(bar, false, listOutput);
    AddToolActions<W>(window, bar.frame, bar.row, extra);
    addStandardActions(bar, true, listOutput);
    return bar;
  }

  // Creates a flat tool button (glyph above caption) on the tool bar row.
  QToolButton* AddToolButton(QHBoxLayout* row, const char* name, const QString& caption);
  // Creates the standard buttons in the usual order on `row`.
  void AddStandardToolButtons(QHBoxLayout* row);

  // Registers what the states switch.
  void SetMainDataSet(TDataSet* dataSet) { mainDataSet_ = dataSet; }
  void AddBrowseButton(QWidget* w) { browseButtons_.append(w); }
  void AddEditButton(QWidget* w) { editButtons_.append(w); }
  void AddTextEditor(QWidget* w) { textEditors_.append(w); }  // read-only while browsing
  void AddListEditor(QWidget* w) { listEditors_.append(w); }  // disabled while browsing
  void AddStateGrid(QWidget* w) { grids_.append(w); }        // disabled while editing
  void AddBrowseButtons(std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws) AddBrowseButton(w);
  }
  void AddTextEditors(std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws) AddTextEditor(w);
  }
  // The standard buttons the window has take part in the states: 增加, 编辑, 删除, 导出 and
  // 打印 while browsing, 存盘 and 取消 while adding or editing.
  void RegisterStandardToolStates();

  // --- the record template's steps
  // 增加: right, state, cancel any pending change, last row, append, focus.
  bool RecordAdd(TDataSet* dataSet, QWidget* firstEditor, const char* right);
  // 编辑: right, state (增加 stays enabled), focus.
  bool RecordEdit(QWidget* firstEditor, const char* right);
  // 增加 of a row under the current row of `master` (a detail whose link fills the key): the
  // right; refused with `emptyMessage` when the master has no row; `rows` opened when closed;
  // then RecordAdd. True when the row was appended.
  bool RecordAddUnder(TDataSet* master, const QString& emptyMessage, TDataSet* rows, QWidget* firstEditor,
                      const char* right);
  // 编辑 that adds when there is nothing to edit: without rows it runs 增加 (bitbtn_addClick),
  // otherwise RecordEdit.
  bool RecordEditOrAdd(TDataSet* rows, QWidget* firstEditor, const char* right);
  // 取消: cancel the row, browse state.
  void RecordCancel(TDataSet* dataSet);
  // 删除: right, row guard, question, delete. A failed delete is cancelled and its reason
  // shown. True when the row was deleted.
  bool RecordDelete(TDataSet* dataSet, const char* right, bool rowGuard);
  // The same, with a delete's in-use rule: after the question, the lines run again under the
  // write lock in the delete's transaction; when they find a row, nothing is deleted and
  // `refusal` is shown.
  // `before`: statements run in that transaction just before the row goes.
  bool RecordDelete(TDataSet* dataSet, const char* right, bool rowGuard, const QStringList& inUseSql,
                    const QString& refusal, const QStringList& before = {});

  // --- 存盘 helpers, called in the window's fixed order
  // Puts the row into editing and takes the editors' pending text.
  static void BeginSave(TDataSet* dataSet);
  // The start of a save of the row shown: false (nothing to save, the window stays as it is)
  // when the dataset is closed or the row has no change; otherwise the row is in editing with
  // the editors' text and `adding` (when given) tells whether it is new.
  static bool BeginChangedSave(TDataSet* dataSet, bool* adding = nullptr);
  // A field a save requires: its editor, focused again when it is empty, and the message.
  struct TRequiredField {
    const char* field;
    QWidget* editor;
    const char* message;
  };
  // RequireField for each field in order: false at the first empty one.
  static bool RequireFields(TDataSet* dataSet, std::initializer_list<TRequiredField> fields, bool trim = true);
  // A required field: false (message shown, focus back) when empty.
  static bool RequireField(TDataSet* dataSet, const QString& field, QWidget* editor, const QString& message,
                           bool trim = false);
  // A unique key looked up through Dm1.q_search: false (information box, focus back) when
  // another row keeps the text's code (KeptCodeIs). While adding any row found is a duplicate;
  // while editing only when the key differs from the value the row had when it was read.
  bool CheckUniqueKey(TDataSet* dataSet, const QString& table, const QString& field, const QString& text,
                      QWidget* editor, const QString& message);
  // A unique key of a save: CheckUniqueKey's table, field, typed text, editor and message.
  struct TUniqueKey {
    QString table, field, text;
    QWidget* editor;
    QString message;
  };
  // CheckUniqueKey for each key in order: false at the first duplicate.
  bool CheckUniqueKeys(TDataSet* dataSet, std::initializer_list<TUniqueKey> keys);
  // Writes the stamps (operator field and 操作日期, where the table has them) and posts. A
  // refused post is answered by ReportRefusedSave and returns false: the row stays as typed in
  // the editing state, or (dropped) the window returns to the browse state, as after a save.
  bool StampAndPost(TDataSet* dataSet, const QString& operatorField);
  // The same in a write transaction whose first step is `check` (PostUnderWriteLock): a text it
  // returns is shown, nothing is written and the row stays as typed. True when saved.
  bool StampAndPostUnderLock(TDataSet* dataSet, const QString& operatorField, const std::function<QString()>& check);

  // A record's key that other tables copy: what its save checks and writes.
  struct TRenamableKey {
    QString field;                 // the key field of the saved row
    QWidget* editor = nullptr;     // focused again when the key is refused
    QStringList duplicateSql;      // the lines that find a row already holding the new key
    QString duplicateMessage;      // shown (information box) when they find one
    // The statements that write the new key (and what goes with it) into the copies.
    std::function<QStringList(const QString& oldKey, const QString& newKey)> cascade;
    // A new row's owner (a house's building, a building's estate): the lines that find it,
    // asked under the write lock with the insert, and what is shown when it is gone.
    QStringList ownerSql;
    QString ownerGoneMessage;
    // The statements run before a new row of key `newKey` is written, in its transaction.
    std::function<QStringList(const QString& newKey)> added;
  };
  // The end of a keyed save: the key's uniqueness when the row is new or its key changed
  // (ignoring case); the rename cascade when an existing row's key changed at all; stamps and
  // post with the cascade in one write transaction (PostWithRenameCascade), in which the key's
  // uniqueness and a new row's owner are asked again. A refused save leaves the row as typed
  // in the editing state; one whose row another seat changed meanwhile reopens the rows at the
  // old key and returns to the browse state. True when saved.
  bool SaveRenamableRow(TDataSet* dataSet, bool adding, const TRenamableKey& key,
                        const QString& operatorField = QString::fromUtf8("操作人员"));
  // 删除 of a row other tables may use: the in-use refusal (RefuseWhenInUse) comes first,
  // then RecordDelete. True when the row was deleted.
  bool DeleteUnlessInUse(TDataSet* dataSet, const QStringList& inUseSql, const QString& refusal, const char* right,
                         bool rowGuard, const QStringList& before = {});
  // 删除 of a row of an estate whose `keyField` rows of `usedBy` in the same estate name: nothing
  // without rows; refused with `refusal` while such rows exist (before the right); otherwise
  // RecordDelete under 删除权.
  bool DeleteUnlessUsedInEstate(TDataSet* dataSet, const QString& usedBy, const QString& keyField,
                                const QString& refusal, const QStringList& before = {});

  // Leaving the window (返回 or the close button; Escape only without a pending record)
  // cancels a pending change of the main dataset.
  void done(int result) override;

 private:
  void addStandardActions(const TToolBar& bar, bool returnButton, bool listOutput);
  // Browsing: the browse buttons and the lists work, the edit buttons and the editors do not;
  // editing the other way round, 增加 left enabled with `addEnabled`.
  void setEditing(bool editing, bool addEnabled);
  TListOutput listOutput_;
  TDataSet* mainDataSet_ = nullptr;
  QList<QPointer<QWidget>> browseButtons_, editButtons_, textEditors_, listEditors_, grids_;
};

// The field's text trimmed and in upper case, as the code editors type it.
void KeepTrimmedUpper(TField* field);
// The field `name` of `dataSet` holds a code, as the window keeps it (KeepTrimmedUpper on
// saving): one of the dataset's CodeFields, so that a text written to it is kept as TypedCode
// reads it and its boxes and grid cells do not count the blanks typed around it against its
// length. Names, remarks and other texts keep their blanks. A field writing a code column of
// its table is a code already (the data layer knows those columns); this marks the others.
void MarkCodeField(TDataSet* dataSet, const QString& name);
// True when a save must check the key: the row is new, or its key changed as the rule reads
// codes (KeptCodeIs: blanks around dropped, letter case aside).
bool KeyNeedsCheck(bool adding, const QString& oldKey, const QString& key);

// Runs the lines through Dm1.q_search and tells whether they found a row; the query is
// closed again.
bool SearchFindsRows(const QStringList& sqlLines);
// A delete's in-use rule: when the lines find a row, shows `refusal` (exclamation box) and
// returns true, so the caller keeps the row. Asked before the delete's question only; the
// delete asks it again under the write lock (RecordDelete with the lines).
bool RefuseWhenInUse(const QStringList& sqlLines, const QString& refusal);
// The connection a dataset reads and writes through (the main database when it has none).
TADOConnection* ConnectionOf(TDataSet* dataSet);

// Reports a failed post or delete: the action and the database's message, exclamation box
// captioned "提示".
void ShowDataError(const QString& action, const QString& databaseMessage);

// What the clerk typed into a row being added or edited, taken as a save begins. A save the
// database refuses (a check of the file, a unique key, a lock still held after the wait) writes
// nothing, and the clerk keeps the entry to mend the one field and save again, or to cancel it.
class TTypedEntry {
 public:
  explicit TTypedEntry(TDataSet* dataSet);
  // After the save's transaction was taken back for `refusal`: true when the row is being added
  // or edited again with every value typed. A refusal of the post itself leaves it so; when a
  // later step of the save failed after the post, `reopen` (else closing and opening the dataset)
  // shows what the database holds and the entry is put back over it. A row another seat changed
  // or deleted since it was read cannot be saved as typed: its change is cancelled (false).
  bool KeepAfter(const Exception& refusal, const std::function<void()>& reopen = {}) const;

 private:
  TDataSet* dataSet_;
  bool adding_ = false;
  bool editing_ = false;
  int64_t rowId_ = 0;
  std::vector<std::pair<QString, Variant>> values_;
};
// The one answer to a refused save: the entry kept as TTypedEntry::KeepAfter keeps it and the
// refusal shown as "存盘失败：" with the database's words (`notice` instead, when given). True
// when the entry is still being edited.
bool ReportRefusedSave(const TTypedEntry& entry, const Exception& refusal, const std::function<void()>& reopen = {},
                       const QString& notice = QString());

// Posts the row after `fill` (when given) has written what goes with it, both under one guard: a
// refusal is answered by ReportRefusedSave (the row stays as typed). True when posted.
bool PostOrReport(TDataSet* dataSet, const std::function<void()>& fill = {});
// As PostOrReport, in a write transaction of the dataset's connection whose first step is
// `check`, under the lock: a text it returns is shown (exclamation box) instead, nothing is
// written and the row stays in editing. True when posted.
bool PostUnderWriteLock(TDataSet* dataSet, const std::function<QString()>& check,
                        const std::function<void()>& fill = {});

// What a saved row names that the clerk picked earlier in its window: a house (小区代码 and
// 房屋代码), else a building (小区代码 and 楼宇代码), else an estate (小区代码). Asked in the save's
// write transaction, so a house, building or estate another seat deleted meanwhile is caught:
// empty while it exists, otherwise the refusal naming it ("房屋 东苑 H1 已被其他电脑删除，不能保存！
// 请重新选择房屋。"). An edited row whose named fields did not change passes (it was saved
// against them before), unless `always`; a row naming nothing passes. A house or building a
// picker gave the row (NotePickedRecords) is that very record, a record kept without an estate
// included; a row read from its table without an estate names its house or building in any
// estate.
// A record the row names and was never given from its register (its codes left from another
// estate's record, or typed), nor named by the row as it was read from its table, is told as
// not in the register instead: "房屋 东湖苑 A-101
// 不在房屋资料中，不能保存！请重新选择房屋。".
// The record being there, a code the row names as kept with blanks around it is judged again
// (StoredCodesRefusal): another seat may have kept the same code without them since the pick,
// and the save is refused as the pick would have been, naming both codes.
// Then every field the row was given from it by a picker (NotePickedCopy) and the clerk left as
// given is set to what the record holds now, in the same write transaction: a save never copies
// an owner, a building or an estate name another seat changed since the pick.
QString PickedRecordGone(TADOConnection* db, TDataSet* row, bool always = false);
// Notes that `row` was just given, in `fields`, the codes of records read from their registers
// (a house by 房屋代码, a building by 楼宇代码, an estate by 小区代码, a customer by 客户名称): the
// records PickedRecordGone and PickedCustomerGone tell as deleted by another seat when they are
// gone at the save. Pickers note what they copy; a row never noted is taken as picked.
void NotePickedRecords(TDataSet* row, const QStringList& fields);
// The same for a picker that copied `fields` of a record of `table` (房屋资料, 楼宇资料, 小区资料,
// 客户资料) into the row: the fields besides the codes naming the record are noted with the values
// given, for PickedRecordGone and PickedCustomerGone to bring up to date at the save.
void NotePickedCopy(TDataSet* row, const QString& table, const QStringList& fields);
// Forgets what NotePickedRecords and NotePickedCopy noted on `row`: the change they were made
// for was given up (CancelPendingChange), so a later save judges only what it is given then.
void ForgetPickedRecords(TDataSet* row);
// The same for the customer a row names (客户名称, with 客户代码 when given) in 客户资料:
// "客户 孙丽 已被其他电脑删除，不能保存！请重新选择客户。". An edited row whose customer did not
// change passes unless `always`; a row naming no customer passes. The customer being there, its
// code is judged again and the fields copied from it are brought up to date as PickedRecordGone
// judges and brings a house's.
QString PickedCustomerGone(TADOConnection* db, TDataSet* row, bool always = false);
// The operator the current row of `operators` (a list over 权限表) shows, as another seat may
// have left him since the list read him: empty while he is still stored under his row number
// with the code the list read, otherwise the refusal naming him as the list showed him followed
// by `what` ("操作员 002 张三 已被其他电脑修改或删除，…"). Whatever is given to an operator by his
// code (his estates, a document to read) asks it before anything is written: given to a code
// no operator holds, it would go to whoever takes the code next.
QString ShownOperatorGone(TADOConnection* db, TDataSet* operators, const QString& what);
// The record of `table` (a building, an estate) that `row` names by its codes, named as the
// office reads it (ChangedRowName over the row's current values): "小区 南坪小区 楼宇 L9 L9栋".
QString RecordNamedBy(const QString& table, TDataSet* row);

// ---------------------------------------------------------------------------------------
// Export and print

// The file name the export writes: the chosen name, with "." and the filter's extension
// appended when its last three characters (ignoring case) are not that extension. Empty for
// a filter index outside 1..5.
QString ExportFileName(const QString& chosen, int filterIndex);
// The exporter of a filter index (1 text, 2 CSV, 3 HTML, 4 RTF, 5 XLS); empty otherwise.
TDBGridEhExportClass ExportClassForFilter(int filterIndex);

// A closed list whose statement reads a table holding part of a list's lines (the data layer's
// SqliteReadsListNotWhole): the clerk asking for it (a print, an export, another order) is told
// it cannot be given, and true is returned. False for any other dataset, open or closed.
bool RefuseListNotWhole(TDataSet* dataSet);
// ExportShownRows: guards (a list not written whole, the row guard, then the right),
// Dm1.SaveDialog1 with the default name, and all rows of the grid written with the chosen
// filter's exporter. True when a file was written.
bool ExportShownRows(TCustomDBGridEh* grid, const QString& defaultName, const char* right, bool rowGuard);

// Sets up a window's print component for its list grid: fitted to the page width, rows
// stretched to their text, millimetres; page header centre: the list's title followed by
// "打印清单"; page header left: an empty line, then "第&[Page]页"; after the grid one line
// with "%[Today]" at the left and "%[czy]" further right.
void SetupGridPrint(TPrintDBGridEh* print, TDBGridEh* grid, const QString& listTitle);
// The substitutions of a print: "%[Today]" and "%[czy]" with their texts.
QStringList PrintSubstitutes();

// What shows the preview of a set-up print component; the default is its ShowPreview.
using TGridPrintPreview = std::function<void(TPrintDBGridEh* print)>;
TGridPrintPreview SetGridPrintPreview(TGridPrintPreview preview);
// PrintShownRows: guards as for export (a list not written whole, row guard on the grid's
// dataset, then the right),
// the substitutions handed to the component, then the preview. True when it was shown.
bool PrintShownRows(TPrintDBGridEh* print, const char* right, bool rowGuard);

// A search or editor row: each caption as a label on `row`'s parent, followed by its editor.
void AddCaptionedEditors(QHBoxLayout* row, QWidget* parent,
                         std::initializer_list<std::pair<const char*, QWidget*>> editors);

// ---------------------------------------------------------------------------------------
// Grids

// A list grid as the record windows use it: read-only, whole-row selection, one footer row.
void SetupListGrid(TCustomDBGridEh* grid, TDataSource* source, int footerRows = 1);
// One column of a list as a table states it: its field, its width, its footer (none, a count
// or a sum) and its title (the field's name when null).
struct TGridColumn {
  const char* field;
  int width;
  TFooterValueType footer = fvtNon;
  const char* caption = nullptr;
};
// Appends the columns in order (see AddGridColumn), none sortable.
void AddGridColumns(TCustomDBGridEh* grid, std::initializer_list<TGridColumn> columns);

// The width of a column of codes or numbers: it opens as wide as a code of its field's whole
// length. Every column of the office's document numbers (IsDocumentNumberField) opens so.
constexpr int kCodeWidth = -1;
// The fields of the numbers the office gives its receipts and complaints.
bool IsDocumentNumberField(const QString& field);
// The fields of codes and numbers (house and building codes, room and document numbers,
// telephone, account and identity numbers): texts of letters and digits up to the field's length.
bool IsCodeField(const QString& field);
// Appends a column of `field` titled `caption` (the field name when empty); `sortable`
// lets a title click set its sort marker; a width above 0 is the column's width in pixels,
// kCodeWidth that of its field's codes. The column is kept at least as wide as its title, and
// the grid at least as wide as it; where its values' length is known (dates, codes and numbers:
// IsCodeField) it opens wide enough for the longest value the list shows, up to that length,
// whatever width it was given, the row's code and estate columns kept in view (KeepInView).
TColumnEh* AddGridColumn(TCustomDBGridEh* grid, const QString& field, const QString& caption = QString(),
                         bool sortable = false, int width = 0);
// A grid that fits its columns to the window squeezes them as the window narrows; this keeps
// every column at least as wide as its own title (the lowest level of a "|" title), so the
// grid scrolls sideways instead of cutting titles off.
void KeepTitlesReadable(TCustomDBGridEh* grid);
// A narrow grid of a few columns beside other controls: it is at least as wide as all its
// columns together.
void FitGridWidthToColumns(TCustomDBGridEh* grid);
// A list beside another pane: it is at least as wide as its shown columns from the first up to
// `last` (the ones the clerk must see as the list opens), the rest scrolling.
void FitGridWidthToColumnsUpTo(TCustomDBGridEh* grid, TColumnEh* last);
// Runs `handler` (under the exception barrier) when the grid's rows are double-clicked.
void OnGridDoubleClick(TCustomDBGridEh* grid, std::function<void()> handler);

// ---------------------------------------------------------------------------------------
// Sorting and row colours

// " ORDER BY a DESC , b" from the sort-marked columns in marking order; empty when none.
QString OrderByFromSortColumns(TColumnsEhList& columns);
// SortByTitleMarkers: replaces the last SQL line of `query` with the ORDER BY of the grid's
// sort-marked columns and reopens it. Nothing happens when the query has no rows (a closed list
// of part of a list's lines tells the clerk so, RefuseListNotWhole).
void SortByTitleMarkers(TCustomDBGridEh* grid, TADOQuery* query);

inline constexpr TColor kStripeColor = 16382444;  // F9F9EC
// The background of a record number: the stripe for odd numbers, white for even ones.
TColor StripeColorOf(int recordNumber);
// StripeOddRows: the background of the grid's current row by its sum list's record number.
void StripeOddRows(TCustomDBGridEh* grid, TColor& background);
// PaintStatusRows: red font when the row's field equals the value; otherwise unchanged.
void PaintStatusRows(TDataSet* dataSet, const QString& field, const QString& value, TFontEh& font);

// DeleteScratchRow: with rows and a Yes, deletes the current row of the scratch query; a
// failed delete is cancelled and reported.
void DeleteScratchRow(TDataSet* dataSet);

// ---------------------------------------------------------------------------------------
// Memo editor, layout reset, Enter chains, input method

// OpenMemoEditor: nothing while `readOnly`; otherwise the memo editor bound to the source's
// field, shown modally and freed.
void OpenMemoEditor(QWidget* parent, bool readOnly, TDataSource* source, const QString& field);
// The same for a double-clicked text editor: its own data source and `field`.
void OpenMemoEditor(QWidget* parent, TCustomDBEditEh* editor, const QString& field = QString::fromUtf8("备注"));

// The memo editor of a double-clicked editor of the row shown, bound to `field` of `source`:
// a writable editor first puts the shown row into editing, so the memo editor's first
// keystroke is kept; a read-only editor opens nothing.
void EditMemoOfRow(QWidget* parent, QWidget* editor, TDataSource* source, const QString& field);
// Runs `handler` (under the exception barrier) on a double click in `editor` (in the text
// area of a memo); the click goes no further.
void OnEditorDoubleClick(QWidget* editor, std::function<void()> handler);

// ResetLayoutOnClose: the hidden "初始界面" button sets the flag; closing with it set
// deletes the window's layout file (when it has one and it exists).
class TLayoutReset {
 public:
  explicit TLayoutReset(const QString& layoutFile = QString()) : file_(layoutFile) {}
  void Click();           // sets the flag and shows "界面初始化完毕！"
  void WindowClosed();    // deletes the file when the flag is set
  bool Requested() const { return requested_; }

 private:
  QString file_;
  bool requested_ = false;
};

// EnterKeyAdvance: Enter (and the keypad's Enter) on a watched editor is swallowed and moves
// the focus along the chain, or runs the editor's action; while the editor's drop-down is open
// Enter is the drop-down's (it takes the choice). Other keys pass unchanged.
class TEnterChain : public QObject {
  Q_OBJECT
 public:
  explicit TEnterChain(QObject* parent = nullptr) : QObject(parent) {}
  // Enter in `from` focuses `to`.
  void Link(QWidget* from, QWidget* to);
  // Each editor of the list focuses the next; Enter in the last runs `last` (or nothing).
  void Chain(const QList<QWidget*>& editors, std::function<void()> last = {});
  // Enter in `from` runs `action`.
  void Action(QWidget* from, std::function<void()> action);
  // Enter in `from` is swallowed and the focus stays.
  void Swallow(QWidget* from);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QWidget* w);
  QHash<QObject*, std::function<void()>> actions_;
};

// The input method of an editor of Chinese text, kept as a name (the property "ImeName").
// Where the desktop offers no switching per editor, the name is only kept.
void SetImeName(QWidget* editor, const QString& name);
QString ImeName(const QWidget* editor);
// The input methods the desktop names (from its input-method settings); may be empty.
QStringList InstalledInputMethods();
