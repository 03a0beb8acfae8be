#include "shell/TreeEditBase.h"

#include <QApplication>
#include <QCollator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/storedcode.h"
#include "shell/windowparts.h"

namespace {

constexpr int kCodeRole = Qt::UserRole + 1;
// The row the node was read from (SQLite's rowid): two entries may share a code.
constexpr int kRowRole = Qt::UserRole + 2;

qint64 nodeRow(const QTreeWidgetItem* node) { return node ? node->data(0, kRowRole).toLongLong() : 0; }

// The order of names under one parent: the Chinese order (Chinese characters by their reading,
// as an office's own Chinese machines list them), whatever the machine's language, so the same
// office sees its floors in the same order on every machine. Digits are compared as characters
// ("10楼" before "9楼"), as the Chinese order does.
const QCollator& nameOrder() {
  static const QCollator collator = [] {
    QCollator c{QLocale(QLocale::Chinese, QLocale::China)};
    c.setCaseSensitivity(Qt::CaseSensitive);
    c.setNumericMode(false);
    return c;
  }();
  return collator;
}

// A node of the tree, ordered among its siblings by its name in the order above; names the
// order takes for equal keep the order of their characters' codes, so the tree never depends
// on the order the rows were read in.
class TypeNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QString mine = text(column), theirs = other.text(column);
    const int order = nameOrder().compare(mine, theirs);
    return order != 0 ? order < 0 : mine.compare(theirs, Qt::CaseSensitive) < 0;
  }
};

QString shownCode(const QString& codeField) { return TypedCodeTerm(codeField); }
// The same, ordered by the letter rule over the whole text (a nought byte inside included).
QString shownCodeNoCase(const QString& codeField) { return SqlQuote::StoredKey(shownCode(codeField)); }

// What became of an entry the tree shows, after the entry as the tree showed it.
const char* const kEntryChanged = " 已被其他电脑修改或删除，没有删除！类别已重新读取，请核对后再试。";
const char* const kParentChanged = " 已被其他电脑修改，不能在其下增加！类别已重新读取，请核对后再试。";
const char* const kParentGone = " 已被其他电脑删除，不能在其下增加！请重新打开后再试。";
const char* const kChosenEntryChanged = " 已被其他电脑修改或删除！类别已重新读取，请重新选择。";

// The refusal of `node`, an entry of `table` another seat changed since the tree was read: the
// entry named as the tree showed it (code and name), since the tree read again may no longer
// show it, then `what`.
QString entryRefusal(const QString& table, const QString& codeField, const QString& nameField,
                     const QTreeWidgetItem* node, const char* what) {
  const QString code = node ? node->data(0, kCodeRole).toString() : QString();
  const QString name = node ? node->text(0) : QString();
  return ShownRowRefusal(table, [&](const QString& column) {
    if (column.compare(codeField, Qt::CaseInsensitive) == 0) return Variant(code);
    if (column.compare(nameField, Qt::CaseInsensitive) == 0) return Variant(name);
    return Variant::null();
  }, u(what));
}


}  // namespace

// ---------------------------------------------------------------------------------------
// TfrmTreeEditBase

TfrmTreeEditBase::TfrmTreeEditBase(QWidget* parent) : QDialog(parent) {
  SetupDialog(this, "frmTreeEditBase", QString());

  qryTmp = NewQuery(this, "qryTmp", Dm1->ADO_system);
  qryTmp->LockType = ltBatchOptimistic;

  tvType = new QTreeWidget(this);
  tvType->setObjectName(QStringLiteral("tvType"));
  tvType->setHeaderHidden(true);
  tvType->setColumnCount(1);
  tvType->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvType->setSortingEnabled(true);
  tvType->sortByColumn(0, Qt::AscendingOrder);
  tvType->setExpandsOnDoubleClick(false);

  btnAddNew = NewDialogButton(this, "btnAddNew", "新增");
  btnEdit = NewDialogButton(this, "btnEdit", "修改");
  btnDel = NewDialogButton(this, "btnDel", "删除");
  btnOK = NewDialogButton(this, "btnOK", "确定");
  btnClose = NewDialogButton(this, "btnClose", "退出");
  connect(btnAddNew, &QPushButton::clicked, this, Guarded([this] { acNewExecute(); }));
  connect(btnEdit, &QPushButton::clicked, this, Guarded([this] { acEditExecute(); }));
  connect(btnDel, &QPushButton::clicked, this, Guarded([this] { acDelExecute(); }));
  connect(btnOK, &QPushButton::clicked, this, Guarded([this] { btnOKClick(); }));
  connect(btnClose, &QPushButton::clicked, this, Guarded([this] { btnCloseClick(); }));
  connect(tvType, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { tvTypeDblClick(); }));
  // Enter in the tree chooses the selected entry.
  auto* enter = new TEnterChain(this);
  enter->Action(tvType, [this] { choose(); });

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnAddNew, btnEdit, btnDel, btnOK, btnClose}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(tvType, 1);
  layout->addLayout(buttons);
  resize(360, 380);
}

TfrmTreeEditBase::~TfrmTreeEditBase() { FreeNodeData(); }

void TfrmTreeEditBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmTreeEditBase::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TfrmTreeEditBase::FormActivate() { setWindowTitle(RootCaption); }

void TfrmTreeEditBase::FormClose() {
  // A row left half-made by a failed action never goes out.
  if (qryTmp->Active()) CancelPendingChange(qryTmp);
  FreeNodeData();
}

void TfrmTreeEditBase::InitTree() { LoadTree(); }

int TfrmTreeEditBase::CodeLevel(const QString& pattern, const QString& code) {
  if (pattern.isEmpty() || code.isEmpty()) return -1;
  int sum = 0;
  for (int i = 0; i < pattern.size(); ++i) {
    if (!pattern[i].isDigit()) return -1;
    sum += pattern[i].digitValue();
    if (sum == code.size()) return i + 1;
  }
  return -1;
}

QString TfrmTreeEditBase::NodeCode(const QTreeWidgetItem* node) {
  return node ? node->data(0, kCodeRole).toString() : QString();
}

QTreeWidgetItem* TfrmTreeEditBase::RootNode() const { return tvType->topLevelItem(0); }

QTreeWidgetItem* TfrmTreeEditBase::FindNode(const QString& code) const {
  if (!RootNode()) return nullptr;
  QList<QTreeWidgetItem*> stack{RootNode()};
  while (!stack.isEmpty()) {
    QTreeWidgetItem* item = stack.takeLast();
    if (NodeCode(item) == code) return item;
    for (int i = 0; i < item->childCount(); ++i) stack << item->child(i);
  }
  return nullptr;
}

void TfrmTreeEditBase::LoadTree() {
  WaitCursor wait;
  qryTmp->Close();
  qryTmp->SQL.Clear();
  // In the order of the codes shown, compared as the table compares them (without letter case),
  // so that a parent stored with a blank before its code or in other letters still comes
  // before its children.
  qryTmp->SQL.Add(u("select * from ") + TypeTable + u(" order by ") + shownCodeNoCase(CodeField));
  qryTmp->Open();

  FreeNodeData();
  tvType->clear();
  auto* root = new TypeNode(tvType, QStringList{RootCaption});
  root->setData(0, kCodeRole, QString());

  // The last node seen per level; the root is level 0. Rows come in code order, so a parent
  // precedes its children.
  QTreeWidgetItem* last[8] = {root};
  const int levels = int(LevelPattern.size());
  qryTmp->DisableControls();
  for (qryTmp->First(); !qryTmp->Eof(); qryTmp->Next()) {
    const QString code = TypedCode(qryTmp->FieldByName(CodeField)->AsString());
    const QString name = qryTmp->FieldByName(NameField)->AsString();
    const int level = CodeLevel(LevelPattern, code);
    if (level < 1 || level > levels || level > 7 || !last[level - 1]) continue;
    auto* node = new TypeNode(last[level - 1], QStringList{name});
    node->setData(0, kCodeRole, code);
    node->setData(0, kRowRole, qlonglong(qryTmp->RowId()));
    last[level] = node;
    for (int deeper = level + 1; deeper < 8; ++deeper) last[deeper] = nullptr;
  }
  qryTmp->First();
  qryTmp->EnableControls();
  root->setExpanded(true);
  tvType->setCurrentItem(root);
}

QString TfrmTreeEditBase::NewChildCode(QTreeWidgetItem* node) {
  if (!node) return QString();
  QString refusal;
  const QString code = drawChildCode(NodeCode(node), &refusal);
  if (!refusal.isEmpty()) ShowInformation(refusal);
  return code;
}

QString TfrmTreeEditBase::drawChildCode(const QString& code, QString* refusal) {
  const int level = code.isEmpty() ? 0 : CodeLevel(LevelPattern, code);
  if (level == -1) {
    *refusal = u("格式代码或编码不合法！ ");
    return QString();
  }
  if (level >= LevelPattern.size()) {
    *refusal = u("分类级数已超过最大数！ ");
    return QString();
  }
  const int width = LevelPattern[level].digitValue();
  if (width <= 0) {
    *refusal = u("格式代码或编码不合法！ ");
    return QString();
  }
  try {
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    const QString stored = shownCode(CodeField);
    // The next code follows the largest of the level's codes whose own segment is digits: an
    // entry another tool or an older release coded with letters ("A02") takes no number.
    q.SQL.Add(u("select max(") + stored + u(") as Code  from ") + TypeTable + u(" where len(") + stored +
              u(")=") + QString::number(width + code.size()) + u(" and ") + stored + u(" like ") +
              SqlQuote::Like(code, false, true) + SqlQuote::LikeEscape() + u(" and substr(") + stored + u(", ") +
              QString::number(code.size() + 1) + u(") not glob '*[^0-9]*'"));
    q.Open();
    const Variant max = q.FieldByName(u("Code"))->Value();
    if (max.isNullOrEmpty()) return code + QString(width - 1, QLatin1Char('0')) + u("1");
    const QString segment = QString::number(max.toString().right(width).toLongLong() + 1);
    if (segment.size() > width) {
      *refusal = u("该结点下的子结点数将超过最大数！不能再增加结点 ");
      return QString();
    }
    return code + segment.rightJustified(width, QLatin1Char('0'));
  } catch (const Exception& e) {
    *refusal = u("不能读取") + TypeTable + u("的代码：") + e.message();
    return QString();
  }
}

bool TfrmTreeEditBase::codeStored(const QString& code, bool below) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  const QString stored = shownCode(CodeField);
  QString sql = u("select count(*) as n from ") + TypeTable + u(" where ");
  if (below)
    // The codes that begin with `code` and go on, by the letter rule over the whole text (a
    // nought byte inside included, where LIKE and len stop): above it and below it followed by
    // the last character there is, which no code holds.
    sql += SqlQuote::StoredKey(stored) + u(">") + SqlQuote::Stored(code) + u(" and ") + SqlQuote::StoredKey(stored) + u("<") +
           SqlQuote::Stored(code + QString::fromUcs4(U"\U0010FFFF"));
  else
    sql += SqlQuote::StoredIs(stored, code);
  q.SQL.Add(sql);
  q.Open();
  return q.FieldByName(u("n"))->AsInteger() > 0;
}

QString TfrmTreeEditBase::rowAsShown(qint64 row, const QString& code, const QString& name) const {
  // The code may be stored with spaces around it; a row without a name shows as an empty node.
  return u(" where rowid=") + QString::number(row) + u(" and ") + shownCode(CodeField) + u(" IS ") + SqlQuote::Stored(code) +
         u(" COLLATE BINARY and coalesce(") + NameField + u(", '') IS ") + SqlQuote::Stored(name) + u(" COLLATE BINARY");
}

bool TfrmTreeEditBase::storedAsShown(const QTreeWidgetItem* node) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select count(*) as n from ") + TypeTable + rowAsShown(nodeRow(node), NodeCode(node), node->text(0)));
  q.Open();
  return q.FieldByName(u("n"))->AsInteger() > 0;
}

int TfrmTreeEditBase::codeCount(const QString& code) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select count(*) as n from ") + TypeTable + u(" where ") + SqlQuote::StoredIs(shownCode(CodeField), code));
  q.Open();
  return q.FieldByName(u("n"))->AsInteger();
}

void TfrmTreeEditBase::showStored(const QString& code) {
  LoadTree();
  if (QTreeWidgetItem* node = FindNode(code)) {
    for (QTreeWidgetItem* up = node; up; up = up->parent()) up->setExpanded(true);
    tvType->setCurrentItem(node);
  }
}

void TfrmTreeEditBase::FreeNodeData() {
  if (!tvType) return;
  QList<QTreeWidgetItem*> stack;
  for (int i = 0; i < tvType->topLevelItemCount(); ++i) stack << tvType->topLevelItem(i);
  while (!stack.isEmpty()) {
    QTreeWidgetItem* item = stack.takeLast();
    item->setData(0, kCodeRole, QVariant());
    item->setData(0, kRowRole, QVariant());
    for (int i = 0; i < item->childCount(); ++i) stack << item->child(i);
  }
}

void TfrmTreeEditBase::sendBatch() {
  try {
    qryTmp->UpdateBatch();
  } catch (...) {
    // Nothing reached the table: the held changes are dropped so the next action starts
    // from what the table holds.
    qryTmp->CancelBatch();
    throw;
  }
}

QString TfrmTreeEditBase::askName() {
  EditedName.clear();
  auto* dialog = new TfrmTypeEdit(this, qryTmp);
  RunModal(dialog);
  delete dialog;
  return EditedName;
}

void TfrmTreeEditBase::acNewExecute() {
  QTreeWidgetItem* node = tvType->currentItem();
  const QString shown = NewChildCode(node);
  if (shown.isEmpty()) return;
  if (!qryTmp->Active()) qryTmp->Open();
  if (!IsEditingRow(qryTmp)) qryTmp->Append();
  qryTmp->FieldByName(CodeField)->SetAsString(shown);
  qryTmp->FieldByName(NameField)->SetAsString(QString());
  const QString name = askName();
  qryTmp->Cancel();
  if (name.isEmpty()) return;
  // The code shown is what the table allowed when 新增 was pressed; the one written is drawn
  // again under the write lock, so that seats adding under one node at once each get their
  // own, and a node another seat deleted meanwhile gets no child. The unique key on the code
  // refuses a writer that drew outside the lock.
  const QString parent = NodeCode(node);
  QString refusal;
  QString code;
  try {
    code = WithWriteTransaction(Dm1->ADO_system, [&] {
      if (!parent.isEmpty() && !codeStored(parent, false)) {
        refusal = entryRefusal(TypeTable, CodeField, NameField, node, kParentGone);
        return QString();
      }
      // The parent is the entry the tree shows: one renamed or replaced under its code by
      // another seat meanwhile takes no child meant for the entry shown.
      if (!parent.isEmpty() && !storedAsShown(node)) {
        refusal = entryRefusal(TypeTable, CodeField, NameField, node, kParentChanged);
        return QString();
      }
      const QString drawn = drawChildCode(parent, &refusal);
      if (drawn.isEmpty()) return drawn;
      Dm1->ADO_system->Execute(u("insert into ") + TypeTable + u(" (") + CodeField + u(", ") + NameField +
                                   u(") values (?, ?)"),
                               {Variant(drawn), Variant(name)});
      return drawn;
    });
  } catch (const Exception& e) {
    ShowDataError(u("存盘失败"), e.message());
    showStored(parent);
    return;
  }
  if (code.isEmpty()) {
    if (!refusal.isEmpty()) ShowInformation(refusal);
    showStored(parent);
    return;
  }
  // The tree is read again: it shows what other seats added meanwhile, and the new entry
  // under its node, which stays selected.
  showStored(parent);
}

void TfrmTreeEditBase::acEditExecute() {
  QTreeWidgetItem* node = tvType->currentItem();
  const QString code = NodeCode(node);
  if (code.isEmpty() || !qryTmp->Active()) return;
  // The row the node was read from: another entry may hold the same code.
  const qint64 row = nodeRow(node);
  bool found = false;
  for (qryTmp->First(); !qryTmp->Eof(); qryTmp->Next())
    if (qryTmp->RowId() == row) {
      found = true;
      break;
    }
  if (!found || TypedCode(qryTmp->FieldByName(CodeField)->AsString()) != code) return;
  qryTmp->Edit();
  const QString name = askName();
  if (name.isEmpty()) {
    qryTmp->Cancel();
    return;
  }
  qryTmp->FieldByName(NameField)->SetAsString(name);
  qryTmp->Post();
  // The rename is written only while the row still holds what the tree read; otherwise the
  // data layer refuses it and the tree shows what the table holds now.
  try {
    sendBatch();
  } catch (const Exception& e) {
    ShowDataError(u("存盘失败"), e.message());
    showStored(code);
    return;
  }
  node->setText(0, name);
}

void TfrmTreeEditBase::acDelExecute() {
  QTreeWidgetItem* node = tvType->currentItem();
  const QString code = NodeCode(node);
  if (code.isEmpty()) return;
  const QString hasChildren = u("该结点包含下级子结点,不能删除！ ");
  if (node->childCount() > 0) {
    // An entry another seat changed meanwhile is told as changed, not by the children the tree
    // still shows under it.
    const bool asShown = storedAsShown(node);
    ShowInformation(asShown ? hasChildren : entryRefusal(TypeTable, CodeField, NameField, node, kEntryChanged));
    if (!asShown) showStored(code);
    return;
  }
  // Yes is the preselected answer of this question.
  if (!AskYesNo(u("您真的要删除该类别吗？"), u("提示"), mrYes)) return;
  // The tree may be minutes old. Under the write lock, with the delete: the entry is the row
  // the tree read, still under the code and name it showed (another seat may have deleted it
  // and drawn the code again for another entry); and whether it has children is asked again,
  // so a child another seat added meanwhile is not orphaned. Children keep their parent while
  // another entry holds the same code (an older table may hold a code twice).
  const qint64 row = nodeRow(node);
  const QString name = node->text(0);
  bool refused = false, gone = false;
  try {
    WithWriteTransaction(Dm1->ADO_system, [&] {
      // The entry no longer as shown is told first, whatever now stands below its code.
      gone = !storedAsShown(node);
      if (gone) return;
      refused = codeStored(code, true) && codeCount(code) < 2;
      if (refused) return;
      gone = Dm1->ADO_system->Execute(u("delete from ") + TypeTable + rowAsShown(row, code, name)) == 0;
    });
  } catch (const Exception& e) {
    ShowDataError(u("删除失败"), e.message());
    showStored(code);
    return;
  }
  if (refused || gone) {
    ShowInformation(refused ? hasChildren : entryRefusal(TypeTable, CodeField, NameField, node, kEntryChanged));
    showStored(code);
    return;
  }
  const QString parent = NodeCode(node->parent());
  showStored(parent);
}

void TfrmTreeEditBase::choose() {
  QTreeWidgetItem* node = tvType->currentItem();
  const QString code = NodeCode(node);
  // The entry given back is the one the tree shows: another seat may have deleted it since the
  // tree was read, or drawn its code again for another entry.
  if (!code.isEmpty() && !storedAsShown(node)) {
    SelectedCode.clear();
    SelectedName.clear();
    ShowInformation(entryRefusal(TypeTable, CodeField, NameField, node, kChosenEntryChanged));
    showStored(code);
    return;
  }
  if (!code.isEmpty()) {
    // The tree shows the code as typed; the caller takes it as the entry's row keeps it.
    TADOQuery q;
    q.SetConnection(Dm1->ADO_system);
    q.SQL.Add(u("select ") + CodeField + u(" from ") + TypeTable + u(" where rowid=") + QString::number(nodeRow(node)));
    q.Open();
    SelectedCode = q.IsEmpty() ? code : q.Fields()[0]->AsString();
    SelectedName = node->text(0);
  } else {
    SelectedCode.clear();
    SelectedName.clear();
  }
  accept();
}

void TfrmTreeEditBase::btnOKClick() { choose(); }
void TfrmTreeEditBase::tvTypeDblClick() { choose(); }

void TfrmTreeEditBase::btnCloseClick() {
  SelectedCode.clear();
  SelectedName.clear();
  reject();
}

// ---------------------------------------------------------------------------------------
// TfrmTypeEdit

TfrmTypeEdit::TfrmTypeEdit(TfrmTreeEditBase* owner, TDataSet* row) : QDialog(owner), owner_(owner) {
  setObjectName(QStringLiteral("frmTypeEdit"));
  setWindowTitle(u("编辑"));
  dsEdit = NewDataSource(this, "dsEdit", row);
  edtCode = new TDBEditEh(this);
  edtCode->setObjectName(QStringLiteral("edtCode"));
  edtCode->SetDataSource(dsEdit);
  edtCode->SetDataField(owner->CodeField);
  edtCode->setEnabled(false);
  edtName = new TDBEditEh(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  edtName->SetDataSource(dsEdit);
  edtName->SetDataField(owner->NameField);
  SetImeName(edtName, CurrentOperatorIme);
  // Escape leaves the name as it was shown; once it is typed over, only 取消 drops it.
  const QString shownName = edtName->Text();
  KeepRecordOnEscape(this, [this, shownName] { return edtName->Text() != shownName; });
  using D = TfrmTypeEdit;
  AddDialogButtons<D>(this, {{&D::btnOK, "btnOK", "确定", &D::btnOKClick},
                            {&D::btnCancel, "btnCancel", "取消", &D::btnCancelClick}});
  auto* enter = new TEnterChain(this);
  enter->Action(edtName, [this] { btnOKClick(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(u("代码："), this));
  layout->addWidget(edtCode);
  layout->addWidget(new QLabel(u("名称："), this));
  layout->addWidget(edtName);
  auto* row2 = NewButtonRow({btnOK, btnCancel});
  layout->addLayout(row2);
}

void TfrmTypeEdit::btnOKClick() {
  owner_->EditedName = edtName->Text();
  accept();
}

void TfrmTypeEdit::btnCancelClick() { reject(); }

// ---------------------------------------------------------------------------------------
// The callers' drop-down buttons

const TypeTableCall& TypeTableCallOf(TypeTableKind kind) {
  static const TypeTableCall calls[] = {
      {"楼层信息", "楼层设置", "楼层代码", "楼层"},
      {"房型信息", "房型设置", "房型代码", "房型"},
      {"产权状况", "产权状况设置", "产权状况代码", "产权状况"},
      {"客户类型", "客户类型设置", "客户类型代码", "客户类型名称"},
      {"押金类别", "押金类别设置", "押金类别代码", "押金类别"},
  };
  return calls[int(kind)];
}

QString PickedTypesGone(TADOConnection* db, TDataSet* row) {
  for (const TypeTableKind kind : {TypeTableKind::Floor, TypeTableKind::HouseType, TypeTableKind::Ownership,
                                   TypeTableKind::CustomerType, TypeTableKind::DepositCategory}) {
    const TypeTableCall& call = TypeTableCallOf(kind);
    TField* f = row->FindField(u(call.codeTarget));
    if (!f || f->AsString().isEmpty()) continue;
    const QString code = f->AsString();
    if (row->State() == dsEdit) {
      const Variant old = f->OldValue();
      if (!old.isNullOrEmpty() && old.toString() == code) continue;
    }
    // The entry as the row names it: its code whole, letters a to z without regard to case.
    TADOQuery q;
    q.SetConnection(db);
    q.SQL.Add(u("select 1 from ") + u(call.table) + u(" where ") + SqlQuote::StoredIs(u("代码"), code) + u(" limit 1"));
    q.Open();
    const QString what = u(call.rootCaption).chopped(2);
    if (q.IsEmpty())
      return u("%1中已经没有代码为“%2”的%3（已被其他电脑删除或改了代码），不能保存！请重新选择%3。").arg(u(call.table), code, what);
    if (const TStoredCodeChoice c = StoredCodeChoice(db, u(call.table), u("代码"), QString(), code); !c.refusal.isEmpty())
      return c.refusal;
  }
  return QString();
}

bool ChooseTypeEntry(QWidget* parent, TypeTableKind kind, bool editingRow, TDataSet* target) {
  if (!editingRow) return false;
  const TypeTableCall& call = TypeTableCallOf(kind);
  auto* editor = new TfrmTreeEditBase(parent);
  editor->TypeTable = u(call.table);
  editor->CodeField = u("代码");
  editor->NameField = u("名称");
  editor->LevelPattern = u("3");
  editor->RootCaption = u(call.rootCaption);
  bool changed = false;
  try {
    editor->InitTree();
    RunModal(editor);
    const TStoredCodeChoice chosen =
        editor->SelectedCode.isEmpty() ? TStoredCodeChoice{}
                                       : StoredCodeChoice(Dm1->ADO_system, u(call.table), editor->CodeField, QString(), editor->SelectedCode);
    if (!chosen.refusal.isEmpty()) {
      ShowNotice(chosen.refusal);
    } else if (!chosen.code.isEmpty()) {
      if (target->State() == dsBrowse) target->Edit();
      CopyRecordValue(u(call.table), editor->CodeField, Variant(chosen.code), target->FieldByName(u(call.codeTarget)));
      target->FieldByName(u(call.nameTarget))->SetAsString(editor->SelectedName);
      changed = true;
    }
  } catch (...) {
    delete editor;
    throw;
  }
  delete editor;
  return changed;
}
