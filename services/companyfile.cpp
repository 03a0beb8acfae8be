/*
 * Manages company documents held on the company connection form_Dm2->ADO_system1, which
 * ConnectCompanyServer must open before any window here uses q_companyfile. A list window shows
 * the documents in a grid, and the main window also shows the current document's recipients from
 * 阅览公司文件明细表, linked by 发文号. The editing dialog works on the owner's q_companyfile through
 * ds_companyfile. It saves only after checking for empty fields and a repeated number, and it
 * clears or moves circulation rows in one write transaction whenever a number is taken. Delete and
 * renumber both first call LockShownCompanyDocument, which refuses a document that another seat
 * has changed since the list read it. The query dialog builds a where-condition from the typed
 * fields and runs it into the list's query.
 */
#include "services/companyfile.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/loadedlibraries.h"
#include "platform/ui.h"
#include "services/DM2.h"
#include "services/chooseperson.h"
#include "services/servicewindow.h"
#include "services/showphoto.h"
#include "shell/bz.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"

// Set by the window's constructor and reset by its destructor only while it still points at that
// window.
TForm_companyfile* Form_companyfile = nullptr;

// Used by delete and renumber when LockShownCompanyDocument returns false.
QString CompanyDocumentGone(TDataSet* shown) {
  // By its number as the list read it: the list read again may no longer show it.
  return ShownRowRefusal(u("公司文件"), shown, u("的文件已被其他电脑修改或删除，请刷新后再试！"));
}

namespace {
// What tells one document from another under the same number: its title, date, department
// and the stamp every save writes. Dates compare by the second, as the database keeps them.
const char* const kDocumentIdentity[] = {"文件名称", "发文日期", "发文部门", "操作员", "操作日期"};

// A field's value as read (before any edit of the row).
QString identityText(const TField* field) {
  // OldValue keeps a pending edit of the shown row from counting as a change made by another seat.
  const Variant v = field->OldValue();
  // A null and an empty value give the same text, so they compare as equal.
  if (v.isNullOrEmpty()) return QStringLiteral("<null>");
  // Both the stored row and the shown row go through the same formatting, so equal dates give
  // equal text.
  if (field->DataType() == ftDateTime || field->DataType() == ftDate) return JetDateText(v.toDateTime());
  return v.toString();
}
}  // namespace

bool LockShownCompanyDocument(TADOConnection* connection, const TDataSet* shown) {
  // The number as read, not as typed: during a renumber the row is still stored under its old
  // number.
  const QString number = shown->FieldByName(u("发文号"))->OldValue().toString();
  TADOQuery q;
  q.SetConnection(connection);
  QString sql = u("select * from 公司文件 where 发文号=") + SqlQuote::Text(number);
  // Only PostgreSQL gets an explicit row lock, held until the caller's transaction ends.
  if (connection->kind() == TADOConnection::PostgreSQL) sql += QStringLiteral(" for update");
  q.SQL.Add(sql);
  q.Open();
  // No row under that number means another seat deleted or renumbered the document.
  if (q.IsEmpty()) return false;
  for (const char* name : kDocumentIdentity) {
    const TField* now = q.FindField(u(name));
    const TField* read = shown->FindField(u(name));
    // A field missing from either dataset is skipped, so only the identity fields that both carry
    // are compared.
    if (!now || !read) continue;
    // Any difference refuses. For example, another seat's save rewrites 操作日期, so the stored text
    // no longer matches the shown one.
    if (identityText(now) != identityText(read)) return false;
  }
  return true;
}

void ClearLeftoverCirculation(TADOConnection* connection, const QString& number) {
  // The not-exists guard makes this delete nothing once a document holds the number. Inside a save
  // it runs before Post, while a new number has no document yet.
  connection->Execute(u("delete from 阅览公司文件明细表 where 发文号=") + SqlQuote::Text(number) +
                      u(" and not exists (select 1 from 公司文件 where 发文号=") + SqlQuote::Text(number) + u(")"));
}

void ClearOrphanedCirculation(TADOConnection* connection) {
  // The table lock and the delete share one write transaction, so the lock is held until the
  // delete is done.
  WithWriteTransaction(connection, [connection] {
    // A renumbering seat moves its rows in a transaction of its own: the table lock waits
    // for it, so that the statement after sees the document under its new number.
    if (connection->kind() == TADOConnection::PostgreSQL)
      connection->Execute(u("lock table 阅览公司文件明细表 in share row exclusive mode"));
    connection->Execute(u("delete from 阅览公司文件明细表 where not exists "
                          "(select 1 from 公司文件 where 公司文件.发文号=阅览公司文件明细表.发文号)"));
  });
}

namespace {
// Entry i-1 is the field of picture box i and the caption of its tab.
const char* const kPictureFields[] = {"文件图片一", "文件图片二", "文件图片三", "文件图片四"};
}  // namespace

// ---------------------------------------------------------------------------------------
// The company connection

bool ConnectCompanyServer(const QString& failureMessage) {
  // The one company connection, reused on every opening. It is closed before the new
  // ConnectionString is set, so the new text takes effect.
  TADOConnection* c = form_Dm2->ADO_system1;
  try {
    TADOQuery info;
    // The company server's address comes from 公司信息 on the main database, not from the company
    // connection.
    info.SetConnection(Dm1->ADO_system);
    info.SQL.Add(u("select * from 公司信息"));
    info.Open();
    const QString text = CompanyServerConnectionString(&info);
    info.Close();
    c->Close();
    c->ConnectionString = text;
    c->KeepConnection = true;
    c->Open();
  } catch (const Exception& e) {
    // Closed on any failure, so callers always find it closed after a false return.
    c->Close();
    ShowNotice(ConnectionRefusal(e, failureMessage.isEmpty() ? u("公司的数据库连接不上，请检查网络配置！") : failureMessage));
    return false;
  }
  try {
    // Circulation rows left by documents deleted before a delete took them along would reach
    // a later document under the same number.
    ClearOrphanedCirculation(c);
  } catch (const Exception&) {
    // A user who may only read the documents leaves the rows; taking a number clears them.
  }
  // True even when the sweep failed, because the connection itself is open.
  return true;
}

void DisconnectCompanyServer() {
  // Does nothing while form_Dm2 is null.
  if (form_Dm2) form_Dm2->ADO_system1->Close();
}

QComboBox* NewTextSizeBox(QWidget* owner, TDBMemo* text) {
  auto* box = new QComboBox(owner);
  box->setObjectName(QStringLiteral("ComboBox1"));
  // Fourteen sizes. Filling selects "5", but the signal is connected afterwards, so the memo keeps
  // its own font until the user chooses a size.
  for (int size = 5; size <= 18; ++size) box->addItem(QString::number(size));
  QObject::connect(box, &QComboBox::currentTextChanged, text, [text](const QString& chosen) {
    QFont f = text->font();
    // Text that is not a number gives 0, which leaves the point size as it was.
    if (chosen.toInt() > 0) f.setPointSize(chosen.toInt());
    text->setFont(f);
  });
  return box;
}

QStringList DepartmentNames() {
  // Each department once as it reads (AddNameOnce): the name chosen is written as offered.
  QStringList names;
  // Shares Dm1->q_search: its previous SQL is replaced and the query is left closed.
  TADOQuery* q = Dm1->q_search;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select * from 部门表"));
  q->SQL.Add(u("order by 部门名称"));
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) AddNameOnce(names, q->FieldByName(u("部门名称"))->AsString());
  q->Close();
  return names;
}

// ---------------------------------------------------------------------------------------
// The document lists

TCompanyFileList::TCompanyFileList(QWidget* parent, const char* name, const QString& title, bool deletes,
                                   std::initializer_list<const char*> columns)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(title);
  // The query's SQL is set by whoever opens the window; here it is only bound to the company
  // connection.
  q_companyfile = NewQuery(this, "q_companyfile", form_Dm2->ADO_system1);
  ds_companyfile = NewDataSource(this, "ds_companyfile", q_companyfile);

  using F = TCompanyFileList;
  const TToolBar tools = NewToolBar<F>(this, kServiceToolBar,
                                       {{&F::bitbtn_edit, "bitbtn_edit", "编辑", &F::bitbtn_editClick}});
  // 删除 is placed right after 编辑, and only in windows that delete.
  if (deletes)
    AddToolActions<F>(this, tools.frame, tools.row,
                      {{&F::bitbtn_delete, "bitbtn_delete", "删除", &F::bitbtn_deleteClick}});
  AddToolActions<F>(this, tools.frame, tools.row,
                    {{&F::BitBtn_refresh, "BitBtn_refresh", "刷新", &F::BitBtn_refreshClick},
                     {&F::bitbtn_print, "bitbtn_print", "打印", &F::bitbtn_printClick},
                     {&F::SpeedButton2, "SpeedButton2", "导出", &F::SpeedButton2Click},
                     {&F::SpeedButton1, "SpeedButton1", "查找", &F::SpeedButton1Click},
                     {&F::BitBtn_close, "BitBtn_close", "返回", &F::BitBtn_closeClick}});
  toolBar_ = tools.frame;
  // The navigator comes after the tool actions; the stretch keeps the whole row to the left.
  DBNavigator1 = new TDBNavigatorBar(tools.frame, ds_companyfile);
  tools.row->addWidget(DBNavigator1);
  tools.row->addStretch(1);

  DBGrideh1 = NewListGrid(this, "DBGrideh1", ds_companyfile);
  // The first column stays in view while scrolling sideways.
  DBGrideh1->SetFrozenCols(1);
  for (const char* f : columns) {
    TColumnEh* c = AddGridColumn(DBGrideh1, u(f), QString(), false, 90);
    // The footer under 发文号 counts the rows shown.
    if (qstrcmp(f, "发文号") == 0) c->Footer()->SetValueType(fvtCount);
  }
  StripeGridRows(DBGrideh1);
  // A double click runs the window's own 编辑, with its rights check.
  OnGridDoubleClick(DBGrideh1, [this] { bitbtn_editClick(); });
  PrintDBGridEh1 = NewCompanyFilePrint(this, DBGrideh1);
  resize(980, 600);
}

void TCompanyFileList::BitBtn_refreshClick() {
  // The current number is remembered before the reopen; it is empty for an empty list.
  const QString number = HasRows(q_companyfile) ? q_companyfile->FieldByName(u("发文号"))->AsString() : QString();
  // An unsaved edit is discarded before Close, so the reopen starts clean.
  CancelPendingChange(q_companyfile);
  q_companyfile->Close();
  q_companyfile->Open();
  // Falls back to the last row when nothing was shown or the number is gone. For example, a
  // document another seat renumbered from A1 to A2 is not found under A1.
  if (number.isEmpty() || !q_companyfile->Locate(u("发文号"), Variant(number), loCaseInsensitive)) q_companyfile->Last();
}

void TCompanyFileList::bitbtn_printClick() { PrintShownRows(PrintDBGridEh1, "打印权", false); }

void TCompanyFileList::SpeedButton2Click() { ExportShownRows(DBGrideh1, u("公司文件明细表"), "导出权", false); }

void TCompanyFileList::SpeedButton1Click() {
  // Without the search right, no dialog is opened.
  if (!CheckActionRight("查找权")) return;
  TForm_companyfile_query* dialog = NewQueryDialog();
  // Set before running, so the search writes into this list's query.
  dialog->Target = q_companyfile;
  dialog->ComboBox1->addItems(DepartmentNames());
  // No department is preselected, so none is searched unless the user picks or types one.
  dialog->ComboBox1->setCurrentIndex(-1);
  RunModal(dialog);
  // RunModal returns once the dialog closes, so deleting it here is done only after its use.
  delete dialog;
}

void TCompanyFileList::BitBtn_closeClick() { close(); }

// ---------------------------------------------------------------------------------------
// The document window

TForm_companyfile::TForm_companyfile(QWidget* parent)
    : TCompanyFileList(parent, "Form_companyfile", u("公司文件管理"), true,
                       {"发文号", "发文日期", "文件名称", "发文部门", "撰稿人", "校验人", "报送", "抄送", "备注",
                        "关键字", "操作员", "操作日期"}) {
  Form_companyfile = this;
  // A detail table keyed on 发文号 under ds_companyfile, so the recipients follow the current
  // document.
  t_temp = NewTable(this, "t_temp", form_Dm2->ADO_system1, u("阅览公司文件明细表"), u("发文号"), ds_companyfile);
  ds_temp = NewDataSource(this, "ds_temp", t_temp);

  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  auto* people = new QHBoxLayout;
  bitbtn_addgarden = NewPushButton(right, "bitbtn_addgarden", "增加人员");
  bitbtn_delgarden = NewPushButton(right, "bitbtn_delgarden", "删除人员");
  people->addWidget(bitbtn_addgarden);
  people->addWidget(bitbtn_delgarden);
  people->addStretch(1);
  DBGridEh2 = NewListGrid(right, "DBGridEh2", ds_temp, 0);
  for (const char* f : {"代码", "姓名", "阅览人", "阅览日期"}) AddGridColumn(DBGridEh2, u(f), QString(), false, 70);
  AddGridColumn(DBGridEh2, u("阅览完毕"), u("完毕"), false, 40)->SetCheckboxes(true);
  // A recipient who has not read the document is written in red.
  DBGridEh2->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh& font, TColor&, TGridDrawState) {
    // An empty recipient table draws with default fonts.
    if (!HasRows(t_temp)) return;
    if (TField* f = t_temp->FindField(u("阅览完毕")); f && !f->AsBoolean()) font.Color = TColor(255);
  };
  rightColumn->addLayout(people);
  rightColumn->addWidget(DBGridEh2, 1);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(DBGrideh1);
  splitter->addWidget(right);
  // The documents get three parts of the width, the recipients one.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  // The tool bar sits above the splitter.
  StackRows(this, {ToolBar(), splitter});

  ConnectClicks(this, {{bitbtn_addgarden, &TForm_companyfile::bitbtn_addgardenClick},
                       {bitbtn_delgarden, &TForm_companyfile::bitbtn_delgardenClick}});
}

TForm_companyfile::~TForm_companyfile() {
  // Another window may have replaced the global since, and it is left pointing there.
  if (Form_companyfile == this) Form_companyfile = nullptr;
}

void TForm_companyfile::FormActivate() {
  // The recipients open only after the documents are open, since t_temp is their detail.
  if (!t_temp->Active() && q_companyfile->Active()) t_temp->Open();
}

void TForm_companyfile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base class has shown the window.
  Guard([this] { FormActivate(); });
}

void TForm_companyfile::done(int result) {
  // The detail is cancelled and closed before the master. This happens on every close, accepted or
  // rejected, so no edit survives the window.
  CancelPendingChange(t_temp);
  CancelPendingChange(q_companyfile);
  t_temp->Close();
  q_companyfile->Close();
  QDialog::done(result);
}

void TForm_companyfile::bitbtn_editClick() {
  if (!CheckActionRight("编辑权")) return;
  // The department list is read afresh each time the dialog opens.
  auto* dialog = new TForm_companyfile_edit(this);
  dialog->DBComboBoxEh1->SetItems(DepartmentNames());
  RunModal(dialog);
  delete dialog;
}

void TForm_companyfile::bitbtn_deleteClick() {
  if (!CheckActionRight("编辑权")) return;
  // Nothing to delete on an empty list.
  if (!HasRows(q_companyfile)) return;
  if (!AskYesNo(u("确实要删除当前记录?"), u("提示"))) return;
  // The document goes with its circulation: rows left behind would put a later document
  // saved under the same number straight into the old recipients' unread lists.
  const QString number = q_companyfile->FieldByName(u("发文号"))->AsString();
  TADOConnection* conn = form_Dm2->ADO_system1;
  try {
    conn->BeginWriteTrans();
    // The throw leads to the catch below, which rolls back and reports the refusal.
    if (!LockShownCompanyDocument(conn, q_companyfile)) throw EDatabaseError(CompanyDocumentGone(q_companyfile));
    // The circulation goes first, then the document row, and both commit together.
    conn->Execute(u("delete from 阅览公司文件明细表 where 发文号=") + SqlQuote::Text(number));
    q_companyfile->Delete();
    conn->CommitTrans();
  } catch (const Exception& e) {
    // InTransaction is checked because BeginWriteTrans itself may have thrown.
    if (conn->InTransaction()) conn->RollbackTrans();
    CancelPendingChange(q_companyfile);
    ShowDataError(u("删除失败"), e.message());
  }
  // The recipients are reopened whether the delete succeeded or not, so they match the current
  // document.
  if (t_temp->Active()) {
    t_temp->Close();
    t_temp->Open();
  }
}

// Called by 查找 in the base list.
TForm_companyfile_query* TForm_companyfile::NewQueryDialog() { return new TForm_companyfile_query(this); }

void TForm_companyfile::bitbtn_addgardenClick() {
  if (!CheckActionRight("编辑权")) return;
  auto* picker = new TForm_chooseperson(this);
  picker->SetCallerTag(u("companyfile"));
  // The picker's query lists every row of 权限表.
  picker->q_temp->SQL.Add(u("select * from 权限表 "));
  picker->q_temp->Open();
  RunModal(picker);
  picker->q_temp->Close();
  delete picker;
}

void TForm_companyfile::bitbtn_delgardenClick() {
  // Removing a recipient needs 删除权, while adding one needs 编辑权.
  if (CheckActionRight("删除权")) DeleteScratchRow(t_temp);
}

// ---------------------------------------------------------------------------------------
// A document's text and pictures

void TDocumentPages::AddDocumentPages(QWidget* owner, TDataSource* source) {
  PageControl1 = new QTabWidget(owner);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  DBMemo1 = MakeDBMemo(PageControl1, "DBMemo1", source, u("文件全文"));
  PageControl1->addTab(DBMemo1, u("文件全文"));
  // Pointers to the members, so the loop can fill each box field in turn.
  TPictureBox** boxes[] = {&DBImage1, &DBImage2, &DBImage3, &DBImage4};
  for (int i = 0; i < 4; ++i) {
    auto* box = new TPictureBox(PageControl1);
    box->setObjectName(QStringLiteral("DBImage%1").arg(i + 1));
    *boxes[i] = box;
    PageControl1->addTab(box, u(kPictureFields[i]));
  }
  // The remark is made on the owner, not as a page; the dialog places it itself.
  DBMemo2 = MakeDBMemo(owner, "DBMemo2", source, u("备注"));
  DBMemo2->setMaximumHeight(50);
}

// The index runs from 1, to match the menu handlers and kPictureFields[index-1].
TPictureBox* TDocumentPages::PictureBox(int index) const {
  switch (index) {
    case 1: return DBImage1;
    case 2: return DBImage2;
    case 3: return DBImage3;
    case 4: return DBImage4;
    default: return nullptr;
  }
}

void TDocumentPages::LoadPictures(const TDataSet* document) {
  // A null document passes a null field, which empties every box.
  for (int i = 1; i <= 4; ++i)
    PictureBox(i)->LoadFromField(document ? document->FindField(u(kPictureFields[i - 1])) : nullptr);
}

// ---------------------------------------------------------------------------------------
// The editing dialog

TForm_companyfile_edit::TForm_companyfile_edit(TForm_companyfile* owner) : QDialog(owner), owner_(owner) {
  setObjectName(QStringLiteral("Form_companyfile_edit"));
  setWindowTitle(u("公司文件编辑"));
  TDataSource* ds = owner->ds_companyfile;
  KeepRecordOnEscape(this, {owner->q_companyfile});
  DBEdit1 = MakeDBEdit(this, "DBEdit1", ds, u("文件名称"));
  DBEdit2 = MakeDBEdit(this, "DBEdit2", ds, u("发文号"));
  MarkCodeField(owner->q_companyfile, u("发文号"));  // kept trimmed and in upper case on saving
  DBDateTimeEditEh1 = MakeDBDateEdit(this, "DBDateTimeEditEh1", ds, u("发文日期"));
  DBComboBoxEh1 = MakeDBCombo(this, "DBComboBoxEh1", ds, u("发文部门"));
  DBEdit3 = MakeDBEdit(this, "DBEdit3", ds, u("关键字"));
  AddDocumentPages(this, ds);
  // A memo's mouse events arrive at its viewport, so the filter goes there for double clicks.
  DBMemo1->viewport()->installEventFilter(this);
  // The picture boxes are filtered for their context menus.
  for (int i = 1; i <= 4; ++i) PictureBox(i)->installEventFilter(this);
  DBMemo2->viewport()->installEventFilter(this);
  DBEdit4 = MakeDBEdit(this, "DBEdit4", ds, u("报送"));
  DBEdit5 = MakeDBEdit(this, "DBEdit5", ds, u("抄送"));
  DBEdit6 = MakeDBEdit(this, "DBEdit6", ds, u("撰稿人"));
  DBEdit7 = MakeDBEdit(this, "DBEdit7", ds, u("校验人"));
  ComboBox1 = NewTextSizeBox(this, DBMemo1);
  b_append = NewPushButton(this, "b_append", "增加 (&A)");
  b_save = NewPushButton(this, "b_save", "保存 (&S)");
  b_cancel = NewPushButton(this, "b_cancel", "取消 (&D)");
  b_return = NewPushButton(this, "b_return", "返回 (&R)");
  DBNavigator1 = new TDBNavigatorBar(this, ds);

  auto* grid = new QGridLayout(this);
  // Returns the next free grid row, which the fixed rows below continue from.
  int r = PlaceCaptionedRows(grid, this, 0,
                             {{"文件名称：", DBEdit1}, {"发文号：", DBEdit2}, {"发文日期：", DBDateTimeEditEh1},
                              {"发文部门：", DBComboBoxEh1}, {"关键子：", DBEdit3}},
                             3);
  grid->addWidget(new QLabel(u("字号："), this), r, 0, Qt::AlignRight);
  grid->addWidget(ComboBox1, r, 1);
  ++r;
  grid->addWidget(PageControl1, r, 0, 1, 4);
  ++r;
  grid->addWidget(new QLabel(u("备注："), this), r, 0, Qt::AlignRight);
  grid->addWidget(DBMemo2, r, 1, 1, 3);
  ++r;
  // Two rows of two editors each, at rows r and r+1.
  PlaceEditors(grid, this,
               {{"报送：", DBEdit4, r, 0}, {"抄送：", DBEdit5, r, 1},
                {"撰稿人：", DBEdit6, r + 1, 0}, {"校验人：", DBEdit7, r + 1, 1}});
  r += 2;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DBNavigator1);
  buttons->addStretch(1);
  for (QPushButton* b : {b_append, b_save, b_cancel, b_return}) buttons->addWidget(b);
  grid->addLayout(buttons, r, 0, 1, 4);
  resize(720, 620);

  connect(b_append, &QPushButton::clicked, this, Guarded([this] { b_appendClick(); }));
  connect(b_save, &QPushButton::clicked, this, Guarded([this] { b_saveClick(); }));
  connect(b_cancel, &QPushButton::clicked, this, Guarded([this] { b_cancelClick(); }));
  // 返回 rejects; done then discards any pending change.
  connect(b_return, &QPushButton::clicked, this, &QDialog::reject);
  auto* chain = new TEnterChain(this);
  // Enter steps through these editors in order; Enter on the last one saves.
  chain->Chain({DBEdit1, DBEdit2, DBDateTimeEditEh1, DBComboBoxEh1, DBEdit3, DBMemo2, DBEdit4, DBEdit5, DBEdit6, DBEdit7},
               [this] { b_saveClick(); });
  // Pictures follow the current document.
  owner->ds_companyfile->OnDataChange = [this](TDataSource*, TField* field) {
    // A null field means the current record or its state changed, not a single field, so pictures
    // reload only then.
    if (!field) loadPictures();
  };
}

// The handler captures this dialog, so it is removed before the dialog is gone.
TForm_companyfile_edit::~TForm_companyfile_edit() { owner_->ds_companyfile->OnDataChange = nullptr; }

void TForm_companyfile_edit::loadPictures() {
  TADOQuery* q = owner_->q_companyfile;
  // A row being inserted into an empty list still counts as a row, so its empty picture fields are
  // shown.
  const bool row = q->Active() && (!q->IsEmpty() || q->State() == dsInsert);
  LoadPictures(row ? q : nullptr);
}

// While adding, appending again, leaving and navigating are disabled, so the new row ends only by
// 保存 or 取消.
void TForm_companyfile_edit::setAddState(bool adding) {
  b_append->setEnabled(!adding);
  b_return->setEnabled(!adding);
  DBNavigator1->setEnabled(!adding);
}

void TForm_companyfile_edit::FormShow() {
  TADOQuery* q = owner_->q_companyfile;
  // Without an open query there is nothing to edit.
  if (!q->Active()) return;
  for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBMemo2),
                     static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit6),
                     static_cast<QWidget*>(DBEdit7)})
    SetImeName(w, CurrentOperatorIme);
  // Only a browsing dataset is put into edit; a row already being edited or inserted is left as it
  // is.
  if (q->State() == dsBrowse) {
    if (q->IsEmpty()) q->Append();
    else q->Edit();
  }
  loadPictures();
}

void TForm_companyfile_edit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guard([this] { FormShow(); });
}

void TForm_companyfile_edit::done(int result) {
  // Any unsaved change is discarded however the dialog closes.
  CancelPendingChange(owner_->q_companyfile);
  QDialog::done(result);
}

bool TForm_companyfile_edit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (TDBMemo* m : {DBMemo1, DBMemo2}) {
      if (watched != m->viewport()) continue;
      // Opens the larger editor on the field of whichever memo was double-clicked, and the event
      // goes no further.
      Guard([this, m] { OpenMemoEditor(this, false, owner_->ds_companyfile, m->DataField()); });
      return true;
    }
  }
  if (event->type() == QEvent::ContextMenu) {
    for (int i = 1; i <= 4; ++i) {
      if (watched != PictureBox(i)) continue;
      QMenu menu(this);
      QAction* load = menu.addAction(u("照片文件"));
      QAction* clear = menu.addAction(u("清除照片"));
      QAction* show = menu.addAction(u("全屏显示"));
      // exec blocks until the menu closes; a dismissed menu returns null, which matches none of
      // the actions.
      QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      Guard([&] {
        if (chosen == load) LoadPicture(i);
        else if (chosen == clear) ClearPicture(i);
        else if (chosen == show) ShowPicture(i);
      });
      // Handled here, so the event does not reach the box.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm_companyfile_edit::LoadPicture(int index) {
  FileDialogRequest request;
  request.title = u("请选择照片文件");
  request.filter = u("位图文件 (*.bmp)|*.bmp");
  const std::optional<QString> file = OpenFileDialog(request);
  if (!file) return;
  QImage image(*file);
  // A file that cannot be read as an image changes nothing.
  if (image.isNull()) return;
  TADOQuery* q = owner_->q_companyfile;
  // When the row cannot be put into editing, neither the box nor the field changes.
  if (!EditShownRow(q)) return;
  PictureBox(index)->SetPicture(image);
  // Written into the row being edited; the next 保存 stores it.
  q->FieldByName(u(kPictureFields[index - 1]))->SetAsBytes(PictureBox(index)->BitmapBytes());
}

void TForm_companyfile_edit::ClearPicture(int index) {
  // An empty box asks nothing.
  if (PictureBox(index)->IsEmpty()) return;
  if (!AskYesNo(u("确实要清除当前的照片吗？"), u("提示"))) return;
  TADOQuery* q = owner_->q_companyfile;
  // The row must be in editing before its field can be cleared.
  if (q->State() == dsBrowse) q->Edit();
  PictureBox(index)->SetPicture(QImage());
  q->FieldByName(u(kPictureFields[index - 1]))->Clear();
  // A new document is not stored yet: its pictures are written with its first 保存, after
  // the checks of 保存.
  if (index == 1 && q->State() != dsInsert) {
    // The first picture is removed from the stored document at once.
    const TTypedEntry entry(q);
    try {
      // Post stores every pending edit of the row, not only the cleared picture.
      q->Post();
    } catch (const Exception& e) {
      // When ReportRefusedSave returns false, the boxes reload from the row.
      if (!ReportRefusedSave(entry, e, {}, u("存盘失败,请重新输入!"))) loadPictures();
      return;
    }
    // After the store the add state ends and the row is put back into editing, so the dialog keeps
    // editing it.
    setAddState(false);
    q->Edit();
  }
}

void TForm_companyfile_edit::ShowPicture(int index) { ShowPhoto(this, PictureBox(index)->Picture()); }

void TForm_companyfile_edit::b_appendClick() {
  TADOQuery* q = owner_->q_companyfile;
  if (!q->Active()) return;
  // A pending edit is discarded before the new row is appended.
  CancelPendingChange(q);
  q->Append();
  setAddState(true);
  loadPictures();
  DBEdit1->setFocus();
}

void TForm_companyfile_edit::b_saveClick() {
  TADOQuery* q = owner_->q_companyfile;
  if (!EditShownRow(q)) return;
  // Pushes the editors' text into the fields first, so text still in the focused editor counts as
  // a change.
  q->UpdateRecord();
  // With no change nothing is saved and no notice is shown.
  if (!q->Modified()) return;
  TField* number = q->FieldByName(u("发文号"));
  KeepTrimmedUpper(number);
  TField* keyword = q->FieldByName(u("关键字"));
  // The keyword is rewritten only when upper case differs, so an unchanged keyword does not mark
  // the field.
  if (keyword->AsString() != CodeInUpperCase(keyword->AsString())) keyword->SetAsString(CodeInUpperCase(keyword->AsString()));
  // The checks run in order (title, number, date); the first failure focuses its editor and stops
  // the save.
  if (q->FieldByName(u("文件名称"))->AsString().trimmed().isEmpty()) {
    ShowNotice(u("文件名称不能为空,请重新输入!"));
    DBEdit1->setFocus();
    return;
  }
  if (number->AsString().trimmed().isEmpty()) {
    ShowNotice(u("发文号不能为空,请重新输入!"));
    DBEdit2->setFocus();
    return;
  }
  if (q->FieldByName(u("发文日期"))->IsNull()) {
    ShowNotice(u("发文日期不能为空,请重新输入!"));
    DBDateTimeEditEh1->setFocus();
    return;
  }
  TADOQuery* s = form_Dm2->q_search;
  s->Close();
  s->SQL.Clear();
  s->SQL.Add(u("select * from 公司文件 "));
  // The add state also counts, so a row appended by 增加 is treated as new.
  const bool adding = !b_append->isEnabled() || q->State() == dsInsert;
  // Empty when adding, so no row is excluded from the duplicate search.
  const QString oldNumber = adding ? QString() : number->OldValue().toString();
  // Another document's number the same code as this one, as the searches compare numbers (a
  // number an older release kept in lower case included); the document's own row is not another.
  s->SQL.Add(u("where ") + CodeInUpperCaseTerm(u("发文号")) + u("=") + SqlQuote::Text(CodeInUpperCase(number->AsString())));
  // Excludes the document's own stored row. For example, editing A1 and typing "a1 " compares "A1"
  // but skips the row stored as A1.
  if (!adding) s->SQL.Add(u("and 发文号<>") + SqlQuote::Text(oldNumber));
  s->Open();
  // form_Dm2->q_search is shared, so it is closed right after the answer is taken.
  const bool duplicate = !s->IsEmpty();
  s->Close();
  if (duplicate) {
    ShowInformation(u("发文号不能重复,请重新输入!"));
    DBEdit2->setFocus();
    return;
  }
  // A renumbered document takes its circulation along, in the same transaction: recipients
  // keep it, and a later document under the old number reaches no one by mistake. A number
  // taken (by a new document or a renumbered one) starts without circulation: rows a deleted
  // document left under it are its old recipients, not this document's.
  const bool renumbered = !adding && !oldNumber.isEmpty() && oldNumber != number->AsString();
  const bool takesNumber = adding || renumbered;
  TADOConnection* conn = form_Dm2->ADO_system1;
  const TTypedEntry entry(q);
  try {
    if (takesNumber) {
      // A plain edit that keeps its number posts without this explicit transaction.
      conn->BeginWriteTrans();
      // Checked under the number as read, before anything is written.
      if (renumbered && !LockShownCompanyDocument(conn, q)) {
        // On a refusal the edit is discarded and the dialog returns to browsing the list's current
        // row.
        conn->RollbackTrans();
        ShowNotice(CompanyDocumentGone(q));
        CancelPendingChange(q);
        setAddState(false);
        loadPictures();
        return;
      }
      // Must come before the update. The new number has no document until Post, so rows already
      // moved onto it would be deleted as leftovers.
      ClearLeftoverCirculation(conn, number->AsString());
      if (renumbered)
        conn->Execute(u("update 阅览公司文件明细表 set 发文号=") + SqlQuote::Text(number->AsString()) +
                      u(" where 发文号=") + SqlQuote::Text(oldNumber));
    }
    // The stamp that LockShownCompanyDocument compares, so other seats holding the old stamp are
    // refused.
    q->FieldByName(u("操作员"))->SetAsString(CurrentOperatorName);
    q->FieldByName(u("操作日期"))->SetAsDateTime(Now());
    q->Post();
    // Committed only after Post, so the circulation change and the document row are stored
    // together.
    if (takesNumber) conn->CommitTrans();
    ShowNotice(u("存盘完毕！"));
  } catch (const Exception& e) {
    // Undoes the circulation changes when Post or any statement above failed.
    if (conn->InTransaction()) conn->RollbackTrans();
    // A refused document stays in its editors as typed, to be mended and saved again.
    if (ReportRefusedSave(entry, e, {}, u("存盘失败,请重新输入!"))) return;
  }
  // Reached after a save, or after a refusal that ReportRefusedSave returned false for. Recipients
  // reopen only on a renumber, since their 发文号 changed.
  if (renumbered && owner_->t_temp->Active()) {
    owner_->t_temp->Close();
    owner_->t_temp->Open();
  }
  setAddState(false);
  loadPictures();
}

void TForm_companyfile_edit::b_cancelClick() {
  // Discards the pending edit and leaves the add state.
  CancelPendingChange(owner_->q_companyfile);
  setAddState(false);
  loadPictures();
}

// ---------------------------------------------------------------------------------------
// The query dialog

QString CompanyFileQueryCondition(const CompanyFileQueryFields& f) {
  // The company server compares text with letter case; the office's searches ignore it.
  QString where;
  // ilike matches regardless of letter case; a blank value adds no condition.
  auto contains = [&where](const char* field, const QString& value) {
    if (value.trimmed().isEmpty()) return;
    AddCondition(where, u("(") + u(field) + u(" ilike ") + SqlQuote::Like(value, true, true) + SqlQuote::LikeEscape() +
                            u(")"));
  };
  // Numbers, keywords and types are codes: letter case aside for a to z only, as the office's
  // tables compare codes.
  auto codeContains = [&where](const char* field, const QString& value) {
    const QString typed = TypedCode(value);
    // A code that is blank as typed adds no condition.
    if (typed.isEmpty()) return;
    AddCondition(where, u("(") + CodeInUpperCaseTerm(u(field)) + u(" like ") + SqlQuote::Like(CodeInUpperCase(typed), true, true) +
                            SqlQuote::LikeEscape() + u(")"));
  };
  contains("文件名称", f.title);
  contains("发文部门", f.department);
  // The type must equal the typed code; it does not merely contain it.
  if (const QString type = TypedCode(f.type); !type.isEmpty())
    AddCondition(where, u("(") + CodeInUpperCaseTerm(u("类型名称")) + u(" = ") + SqlQuote::Text(CodeInUpperCase(type)) + u(")"));
  codeContains("发文号", f.number);
  codeContains("关键字", f.keyword);
  contains("文件全文", f.fullText);
  contains("备注", f.remark);
  // Runs from the start of the first day to the end of the last, so both days are included whole.
  if (f.dates)
    AddCondition(where, u("(发文日期 between ") + SqlQuote::DateText(DateOf(f.from)) + u(" and ") +
                            SqlQuote::DateText(EndOfDay(f.to)) + u(")"));
  const QString read = f.read.trimmed();
  // Any other text adds nothing. 是 keeps documents the current operator has read, and 否 those not
  // yet read.
  if (read == u("是") || read == u("否"))
    AddCondition(where, u("(发文号 in (select 发文号 from 阅览公司文件明细表 where (代码=") + SqlQuote::StoredForServer(f.operatorCode) +
                            u(")and(阅览完毕 = ") + (read == u("是") ? u("1") : u("0")) + u(")))"));
  // Empty when every field is blank.
  return where;
}

QLineEdit* TForm_companyfile_query::line(const char* name) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(name));
  SignCutText(e);
  return e;
}

TForm_companyfile_query::TForm_companyfile_query(QWidget* parent)
    : TServiceQueryDialog(parent, "Form_companyfile_query") {
  Edit1 = line("Edit1");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Editable, so a department not in the list can be typed.
  ComboBox1->setEditable(true);
  Edit2 = line("Edit2");
  Edit3 = line("Edit3");
  Edit4 = line("Edit4");
  Edit5 = line("Edit5");
  DBDateTimeEditEh1 = MakeDateBox(this, "DBDateTimeEditEh1");
  DBDateTimeEditEh2 = MakeDateBox(this, "DBDateTimeEditEh2");
  auto* grid = new QGridLayout(this);
  int r = PlaceCaptionedRows(grid, this, 0,
                             {{"文件名称：", Edit1}, {"发文部门：", ComboBox1}, {"发文号：", Edit2},
                              {"关键字：", Edit3}, {"文件全文：", Edit4}, {"备注：", Edit5}},
                             3);
  grid->addWidget(new QLabel(u("发文日期 从："), this), r, 0, Qt::AlignRight);
  grid->addWidget(DBDateTimeEditEh1, r, 1);
  grid->addWidget(new QLabel(u("到："), this), r, 2, Qt::AlignRight);
  grid->addWidget(DBDateTimeEditEh2, r, 3);
  AddSearchButtons(grid, 20, {Edit1, ComboBox1, Edit2, Edit3, Edit4, Edit5, DBDateTimeEditEh1, DBDateTimeEditEh2});
}

bool TForm_companyfile_query::CollectFields(CompanyFileQueryFields& f) {
  // A bad date range stops the search before any field is read.
  if (!AcceptDateRange(DBDateTimeEditEh1, DBDateTimeEditEh2, u("发文日期输入错误,请重新输入!"),
                       u("发文日期从大于发文日期到,请重新输入!")))
    return false;
  f.title = Edit1->text();
  f.department = ComboBox1->currentText();
  f.number = Edit2->text();
  f.keyword = Edit3->text();
  f.fullText = Edit4->text();
  f.remark = Edit5->text();
  // The date condition applies only when CheckDateRange reports Filled.
  if (CheckDateRange(DBDateTimeEditEh1, DBDateTimeEditEh2) == DateRangeState::Filled) {
    f.dates = true;
    f.from = DateBoxDay(DBDateTimeEditEh1);
    f.to = DateBoxDay(DBDateTimeEditEh2);
  }
  // Used only by the read-state condition.
  f.operatorCode = CurrentOperatorCode;
  return true;
}

void TForm_companyfile_query::bitbtn_seekClick() {
  CompanyFileQueryFields f;
  if (!CollectFields(f)) return;
  // The dialog closes only when the search succeeded.
  if (SearchFromDialog(Target, u("select * from 公司文件"), CompanyFileQueryCondition(f), u("order by 发文日期"), Edit1))
    accept();
}
