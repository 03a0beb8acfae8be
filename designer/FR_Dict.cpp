/*
 * Edits a report's data dictionary. The dictionary holds variables grouped in categories, field
 * titles and source titles. Variables and categories share one ordered TfrVariables list: a
 * category is an entry whose name starts with a space, and the variables that follow it, up to the
 * next category, belong to it. TfrDictForm works on copies of the three lists and writes them back
 * only in accept. Two TfrTitlesPage tabs move record set or source names between a list and a tree
 * and store their titles. Typed text is tied to a tree node through editedNode_ and written by
 * StoreTitle or storeExpression when the selection, the focus or the dialog changes. A filling_
 * flag keeps the signals raised by the code's own changes from being treated as operator edits.
 */
#include "designer/FR_Dict.h"

#include <QSet>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QLabel>
#include <QListWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>

#include "designer/FR_Expr.h"
#include "designer/FR_Glyphs.h"
#include "designer/FR_Small.h"
#include "platform/ui.h"
#include "platform/data/dataset.h"
#include "report/FR_DBSet.h"
#include "report/FR_Pars.h"
#include "report/FR_Utils.h"

namespace {

// Category entries carry a leading space in the stored list, which keeps them apart from a
// variable of the same name.
bool isCategory(const QString& name) { return name.startsWith(QLatin1Char(' ')); }

// Gives each tool button of the variables page its picture at 22 x 22.
void dictionaryTool(QToolButton* b) {
  const QIcon icon = DesignerIcon(b->objectName());
  // An icon the designer does not know leaves the button with its text and its natural size.
  if (icon.isNull()) return;
  b->setIcon(icon);
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(22, 22);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

}  // namespace

// Slot 1 is empty, so the nine slots hold eight variables. The lists shown to the operator skip
// that slot, and SystemVariableAt maps a shown position back past it.
const QStringList& SystemVariableNames() {
  static const QStringList names = {QStringLiteral("PAGE#"),  QString(),
                                    QStringLiteral("DATE"),   QStringLiteral("TIME"),
                                    QStringLiteral("LINE#"),  QStringLiteral("LINETHROUGH#"),
                                    QStringLiteral("COLUMN#"), QStringLiteral("CURRENT#"),
                                    QStringLiteral("TOTALPAGES")};
  return names;
}

QStringList SystemVariableTexts() {
  QStringList texts;
  // i runs 0, 2, 3, …, 8, so the eight texts line up with the eight non-empty names in order.
  for (int i = 0; i < 9; ++i)
    if (i != 1) texts << LocaleText(55110 + i);
  return texts;
}

QString SystemVariableAt(int position) {
  // Shown position 0 gives slot 0, and each later position p gives slot p + 1. For example,
  // position 1 gives slot 2 (DATE) and position 7 gives slot 8 (TOTALPAGES). A negative position
  // gives slot 0, and position 8 or above is out of range and falls back to slot 0.
  const int index = position <= 0 ? 0 : position + 1;
  return index < SystemVariableNames().size() ? SystemVariableNames()[index] : SystemVariableNames()[0];
}

// ---------------------------------------------------------------------------------------
// Variable list editor

TfrVaredForm::TfrVaredForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frVaredForm"));
  setWindowTitle(LocaleText(53360));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Label1 = new QLabel(LocaleText(53361), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setBuddy(Memo1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Label1);
  v->addWidget(Memo1, 1);
  // OkCancelRow sets Button4 and Button5 and lays them out in a row.
  v->addLayout(OkCancelRow(this, Button4, Button5, "Button4", "Button5"));
  resize(280, 300);
}

// Swaps the marking for editing. A category loses its leading space and a variable gains one, so
// in the text the variables are indented under their flush categories. For example, " Main"
// becomes "Main" and "Total" becomes " Total".
QStringList TfrVaredForm::ListText(const TfrVariables& list) {
  QStringList lines;
  for (int i = 0; i < list.EntryCount(); ++i) {
    const QString name = list.NameAt(i);
    lines << (isCategory(name) ? name.mid(1) : QLatin1Char(' ') + name);
  }
  return lines;
}

// Reverses ListText. A line with a leading space becomes a variable and any other line becomes a
// category. Blank lines are dropped, and the order of the lines becomes the order of the list.
void TfrVaredForm::ApplyText(const QStringList& lines, TfrVariables& list) {
  QStringList names;
  QList<Variant> values;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    const QString name = line.startsWith(QLatin1Char(' ')) ? line.mid(1) : QLatin1Char(' ') + line;
    names << name;
    // A name already in the list keeps its value; a new name starts with an empty string.
    values << (list.Contains(name) ? list.ValueOf(name) : Variant(QString()));
  }
  // The values were collected above because emptying the list here would lose them.
  list.RemoveAll();
  for (int i = 0; i < names.size(); ++i) {
    // Each entry is appended at the end, and its value is then put at the last index.
    list.InsertNameAt(names[i], list.EntryCount());
    list.PutValueAt(list.EntryCount() - 1, values[i]);
  }
}

void TfrVaredForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The text is rebuilt on every showing from the list that EditVariableList set before running
  // the dialog.
  if (EditedVariables) Memo1->setPlainText(ListText(*EditedVariables).join(QLatin1Char('\n')));
  Memo1->setFocus();
}

QString TfrVaredForm::RepeatedName(const QStringList& lines) {
  QSet<QString> seen;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    // Uses the same mapping as ApplyText. A category "A" and a variable "A" therefore differ by
    // their leading space and do not clash. For example, the lines "Main", " x", " X" give "x" and
    // then "X", which matches "X" in upper case, so "X" is returned.
    const QString name = line.startsWith(QLatin1Char(' ')) ? line.mid(1) : QLatin1Char(' ') + line;
    // Names are found without regard to letter case: two that differ only in it are one.
    if (seen.contains(name.toUpper())) return name.trimmed();
    seen.insert(name.toUpper());
  }
  return QString();
}

void TfrVaredForm::accept() {
  // Each line of the editor is one entry, including blank ones, which RepeatedName and ApplyText
  // skip.
  const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
  // A name written twice would give its value to one of its places and lose the other: the
  // list is not taken, and the editor stays open for the operator to mend it.
  const QString repeated = RepeatedName(lines);
  if (!repeated.isEmpty()) {
    MessageBox(QString::fromUtf8("名称“%1”出现了不止一次。每个分类和变量的名称只能出现一次，请修改后再确定。").arg(repeated),
               LocaleText(55206), MsgIcon::Error);
    return;
  }
  if (EditedVariables) ApplyText(lines, *EditedVariables);
  QDialog::accept();
}

// Edits `list` in place through the form and gives true only when the operator pressed OK.
bool EditVariableList(TfrVariables& list, QWidget* parent) {
  TfrVaredForm form(parent);
  form.EditedVariables = &list;
  return RunModal(&form) == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------
// Variable picker

QString& TfrVarForm::LastVarCategory() {
  // One remembered category for the whole program, so each new picker opens where the last one was
  // left.
  static QString last;
  return last;
}

TfrVarForm::TfrVarForm(TfrDataDictionary* dictionary, QWidget* parent) : QDialog(parent), dictionary_(dictionary) {
  setObjectName(QStringLiteral("frVarForm"));
  setWindowTitle(LocaleText(53440));
  CategoryLB = new QListWidget(this);
  CategoryLB->setObjectName(QStringLiteral("CategoryLB"));
  VarLB = new QListWidget(this);
  VarLB->setObjectName(QStringLiteral("VarLB"));
  CategoryLB->setItemDelegate(new IconEntryDelegate(16, CategoryLB));
  VarLB->setItemDelegate(new IconEntryDelegate(16, VarLB));
  auto* lists = new QHBoxLayout;
  lists->addWidget(CategoryLB, 1);
  lists->addWidget(VarLB, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(lists, 1);
  v->addLayout(OkCancelRow(this, Button1, Button2, "Button1", "Button2"));
  resize(420, 240);

  if (dictionary_) {
    QStringList categories;
    dictionary_->ListVariableCategories(categories);
    CategoryLB->addItems(categories);
  }
  // The system variables' entry is always the last row; fillVariables and done find it by
  // position, not by text.
  CategoryLB->addItem(LocaleText(55075));
  for (int i = 0; i < CategoryLB->count(); ++i)
    CategoryLB->item(i)->setIcon(DesignerIcon(QString::fromLatin1(i + 1 < CategoryLB->count() ? "CategoryIcon" : "SysVarIcon")));
  const auto found = CategoryLB->findItems(LastVarCategory(), Qt::MatchExactly);
  // The remembered category is matched by its exact text. When it is gone, the first row is used.
  CategoryLB->setCurrentItem(found.isEmpty() ? CategoryLB->item(0) : found.first());
  // The selection above was made before the connection below, so the first filling is done here by
  // hand.
  fillVariables();
  connect(CategoryLB, &QListWidget::currentRowChanged, this, [this](int) { fillVariables(); });
  connect(VarLB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });
}

void TfrVarForm::fillVariables() {
  VarLB->clear();
  // The row, not the text, decides the system category, so a dictionary category with the same
  // text is not mistaken for it.
  const bool system = CategoryLB->currentRow() == CategoryLB->count() - 1;
  if (system) {
    for (const QString& text : SystemVariableTexts())
      VarLB->addItem(new QListWidgetItem(DesignerIcon(QStringLiteral("SysVarIcon")), text));
  } else if (dictionary_ && CategoryLB->currentItem()) {
    QStringList names;
    dictionary_->ListCategoryVariables(CategoryLB->currentItem()->text(), names);
    for (const QString& name : names) VarLB->addItem(new QListWidgetItem(DesignerIcon(QStringLiteral("VariableIcon")), name));
  }
  if (VarLB->count()) VarLB->setCurrentRow(0);
}

void TfrVarForm::done(int result) {
  // The category is remembered on Cancel as well as on OK.
  if (CategoryLB->currentItem()) LastVarCategory() = CategoryLB->currentItem()->text();
  if (result == QDialog::Accepted) {
    const bool system = CategoryLB->currentRow() == CategoryLB->count() - 1;
    if (system) {
      // System variables are shown by their texts but picked by their names. With no current row,
      // max gives position 0, so PAGE# is picked.
      PickedVariable = SystemVariableAt(std::max(0, VarLB->currentRow()));
    } else {
      PickedVariable = VarLB->currentItem() ? VarLB->currentItem()->text() : QString();
    }
  }
  QDialog::done(result);
}

bool PickVariable(TfrDataDictionary* dictionary, QString& name, QWidget* parent) {
  TfrVarForm form(dictionary, parent);
  // Cancel, or a category with no variables (so an empty pick), gives false and leaves `name`
  // unchanged.
  if (RunModal(&form) != QDialog::Accepted || form.PickedVariable.isEmpty()) return false;
  name = form.PickedVariable;
  return true;
}

// The hook keeps the raw dictionary pointer, so it must be installed again, or cleared with null,
// before that dictionary is destroyed.
void InstallVariablePicker(TfrDataDictionary* dictionary) {
  if (!dictionary) {
    VariablePickerHook() = nullptr;
    return;
  }
  VariablePickerHook() = [dictionary](QString& name, QWidget* parent) { return PickVariable(dictionary, name, parent); };
}


// ---------------------------------------------------------------------------------------
// Title pages

namespace {
constexpr int kNameRole = Qt::UserRole + 2;    // the record set's or field's own name
constexpr int kKindRole = Qt::UserRole + 3;    // 1 record set, 2 field, 3 placeholder
// A null title reads as the empty text.
QString titleText(const Variant& v) { return v.isNull() ? QString() : v.toString(); }

// A drag between the two halves of a page is the dialog's own: the left button pressed on an
// entry and moved past the platform's drag distance carries the selection along, and released
// over the other half it moves the entries there. The cursor tells whether a release would be
// taken. (It never leaves the dialog, so it needs no drag of the window system.)
class TitlesDrag {
 public:
  QWidget* Target = nullptr;   // the other half's viewport
  std::function<void()> OnDrop;

  // move and release return true when they took the event.
  void press(QMouseEvent* e, bool onEntry) {
    // Only a left press on an entry that may be dragged arms a drag; any other press disarms it.
    pressed_ = e->button() == Qt::LeftButton && onEntry;
    dragging_ = false;
    start_ = e->position().toPoint();
  }
  bool move(QAbstractItemView* view, QMouseEvent* e) {
    if (!pressed_ || !(e->buttons() & Qt::LeftButton)) return false;
    // Until the pointer moves the platform's drag distance, the move is swallowed, so the view
    // neither starts a drag nor extends its selection.
    if (!dragging_ && (e->position().toPoint() - start_).manhattanLength() < QApplication::startDragDistance())
      return true;
    dragging_ = true;
    // The cursor shows, on every move, whether releasing here would drop onto the other half.
    view->viewport()->setCursor(over(e) ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    return true;
  }
  bool release(QAbstractItemView* view, QMouseEvent* e) {
    const bool was = dragging_;
    pressed_ = dragging_ = false;
    // A release without a drag goes to the view as usual, so a plain click still selects.
    if (!was) return false;
    view->viewport()->unsetCursor();
    if (over(e) && OnDrop) Guard(OnDrop);
    return true;
  }

 private:
  bool over(QMouseEvent* e) const {
    // The global position is mapped into the other half, so the test works although the press and
    // the release both arrive at this view. A hidden target never takes a drop.
    return Target && Target->isVisible() && Target->rect().contains(Target->mapFromGlobal(e->globalPosition().toPoint()));
  }
  bool pressed_ = false, dragging_ = false;
  QPoint start_;
};

// A list or tree of the dialog whose entries are carried to the other half by its Drag.
template <class View, class Item>
class TitlesView : public View {
 public:
  explicit TitlesView(QWidget* parent) : View(parent) {}
  TitlesDrag Drag;

 protected:
  // Whether a press on `item` (after the view took the press) may start a drag.
  virtual bool Draggable(Item* item) const = 0;
  void mousePressEvent(QMouseEvent* e) override {
    // The view handles the press first, so the pressed entry's selection is settled before
    // Draggable tests it.
    View::mousePressEvent(e);
    Drag.press(e, Draggable(this->itemAt(e->position().toPoint())));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // A move taken by the drag never reaches the view, so its selection stays as it was at the
    // press.
    if (!Drag.move(this, e)) View::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!Drag.release(this, e)) View::mouseReleaseEvent(e);
  }
};

// The list of names not yet shown: its selection is dragged onto the tree.
class TitlesList : public TitlesView<QListWidget, QListWidgetItem> {
 public:
  explicit TitlesList(QWidget* parent) : TitlesView(parent) {
    setDragEnabled(true);   // a press on a selected entry keeps the other selected ones for the drag
  }

 protected:
  // Only an entry that is already selected may start the drag, so the drop carries exactly the
  // selection.
  bool Draggable(QListWidgetItem* item) const override { return item && item->isSelected(); }
};

// The tree of shown names: a record set (or one of its fields, which stands for its record set)
// is dragged back onto the list; the root stays.
class TitlesTree : public TitlesView<QTreeWidget, QTreeWidgetItem> {
 public:
  explicit TitlesTree(QWidget* parent) : TitlesView(parent) {}

 protected:
  // Any node but the root may start a drag, including a field or placeholder; RemoveSelected walks
  // up to its record set.
  bool Draggable(QTreeWidgetItem* item) const override { return item && item->parent(); }
};

}  // namespace

// With `fieldsOf` set, the page shows field titles: record sets in the tree open to their fields,
// and an exclude box is added. Without it, the page shows source titles and the tree nodes have no
// children. Each name in `names` sits either in the tree, when `titles` holds an entry for it, or
// in the list.
TfrTitlesPage::TfrTitlesPage(TfrVariables& titles, const QStringList& names, const QString& rootText,
                             std::function<QStringList(const QString&)> fieldsOf, QWidget* parent)
    : QWidget(parent), titles_(titles), names_(names), fieldsOf_(std::move(fieldsOf)) {
  // Names dragged from the list onto the tree are shown, nodes dragged back are not.
  auto* tree = new TitlesTree(this);
  Tree = tree;
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setHeaderHidden(true);
  Tree->installEventFilter(this);
  auto* list = new TitlesList(this);
  // Each half's drag targets the other half's viewport. A drop on the tree adds the list's
  // selection, and a drop on the list removes the tree's current record set.
  list->Drag.Target = Tree->viewport();
  list->Drag.OnDrop = [this] { AddSelected(); };
  tree->Drag.Target = list->viewport();
  tree->Drag.OnDrop = [this] { RemoveSelected(); };
  AllLB = list;
  AllLB->setObjectName(QStringLiteral("AllLB"));
  AllLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list sorts itself, so names given back by RemoveSelected land in order.
  AllLB->setSortingEnabled(true);
  AllLB->setItemDelegate(new IconEntryDelegate(16, AllLB));
  auto tool = [this](const char* name, const char* text) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(text));
    b->setFixedWidth(32);
    return b;
  };
  AddBtn = tool("AddBtn", ">");
  RemoveBtn = tool("RemoveBtn", "<");
  AddAllBtn = tool("AddAllBtn", ">>");
  RemoveAllBtn = tool("RemoveAllBtn", "<<");
  auto* group = new QGroupBox(LocaleText(53354), this);
  TitleEdit = new QLineEdit(group);
  TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
  TitleEdit->installEventFilter(this);
  auto* titleLabel = new QLabel(LocaleText(53355), group);
  titleLabel->setBuddy(TitleEdit);
  auto* g = new QVBoxLayout(group);
  auto* row = new QHBoxLayout;
  row->addWidget(titleLabel);
  row->addWidget(TitleEdit, 1);
  g->addLayout(row);
  if (fieldsOf_) {
    // The engine's text table has no entry for this caption: the designer's own text.
    const QString exclude = LocaleText(53356);
    ExcludeCB = new QCheckBox(exclude.isEmpty() ? QString::fromUtf8("从列表中排除字段(&x)") : exclude, group);
    ExcludeCB->setObjectName(QStringLiteral("CB1"));
    g->addWidget(ExcludeCB);
  }
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  for (QToolButton* b : {AddBtn, RemoveBtn, AddAllBtn, RemoveAllBtn}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* allLabel = new QLabel(LocaleText(fieldsOf_ ? 53353 : 53358), this);
  auto* left = new QVBoxLayout;
  left->addWidget(allLabel);
  left->addWidget(AllLB, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 2);
  top->addLayout(buttons);
  top->addWidget(Tree, 3);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top, 1);
  v->addWidget(group);

  // The root stands for the whole page and is never stored; keyOf gives it no key.
  root_ = new QTreeWidgetItem(Tree, QStringList{rootText});
  fill();
  connect(AddBtn, &QToolButton::clicked, this, &TfrTitlesPage::AddSelected);
  connect(AddAllBtn, &QToolButton::clicked, this, &TfrTitlesPage::AddAll);
  connect(RemoveBtn, &QToolButton::clicked, this, &TfrTitlesPage::RemoveSelected);
  connect(RemoveAllBtn, &QToolButton::clicked, this, &TfrTitlesPage::RemoveAll);
  connect(AllLB, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
  connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { expand(n); });
  connect(Tree, &QTreeWidget::currentItemChanged, this, [this] { nodeSelected(); });
  connect(TitleEdit, &QLineEdit::textEdited, this, [this] {
    // The first keystroke binds the edit to the node current at that moment. StoreTitle later
    // writes to that node even after the selection has moved.
    if (!editedNode_) editedNode_ = Tree->currentItem();
  });
  connect(TitleEdit, &QLineEdit::editingFinished, this, [this] { StoreTitle(); });
  if (ExcludeCB)
    connect(ExcludeCB, &QCheckBox::clicked, this, [this](bool on) {
      QTreeWidgetItem* n = Tree->currentItem();
      // The box only acts on field nodes (kind 2), and not while the page is being filled.
      if (filling_ || !n || n->data(0, kKindRole).toInt() != 2) return;
      const QString key = keyOf(n);
      // An empty value under a field's key marks the field as excluded; unchecking removes the key
      // and so clears both exclusion and title.
      if (on) titles_.PutValue(key, Variant(QString()));
      else if (const int i = titles_.FindName(key); i >= 0) titles_.RemoveAt(i);
      setNodeText(n);
      // After the box is toggled, the edit shows the field's own name, which StoreTitle reads as
      // no title.
      TitleEdit->setText(n->data(0, kNameRole).toString());
    });
}

QString TfrTitlesPage::keyOf(QTreeWidgetItem* node) const {
  if (!node || node == root_) return {};
  // A field's key joins its record set's name and its own through FieldKey; a record set's key is
  // its own name.
  if (node->data(0, kKindRole).toInt() == 2)
    return FieldKey(node->parent()->data(0, kNameRole).toString(), node->data(0, kNameRole).toString());
  return node->data(0, kNameRole).toString();
}

void TfrTitlesPage::setNodeText(QTreeWidgetItem* node) {
  const QString name = node->data(0, kNameRole).toString();
  const int i = titles_.FindName(keyOf(node));
  const QString title = i >= 0 ? titleText(titles_.ValueAt(i)) : QString();
  // The title, when there is one, follows the name in braces. For example, record set "Orders"
  // with title "Sales" shows as "Orders {Sales}".
  node->setText(0, title.isEmpty() ? name : name + QStringLiteral(" {") + title + QLatin1Char('}'));
  // An excluded field is shown greyed.
  const bool excluded = node->data(0, kKindRole).toInt() == 2 && i >= 0 && title.isEmpty();
  node->setForeground(0, excluded ? QBrush(Qt::gray) : QBrush());
}

QTreeWidgetItem* TfrTitlesPage::addSetNode(const QString& name) {
  auto* n = new QTreeWidgetItem(root_);
  n->setData(0, kNameRole, name);
  n->setData(0, kKindRole, 1);
  n->setIcon(0, DesignerIcon(QStringLiteral("SourceIcon")));
  setNodeText(n);
  // A placeholder child gives the node its expander; expand replaces it with the fields the first
  // time the node opens.
  if (fieldsOf_) {
    auto* placeholder = new QTreeWidgetItem(n, QStringList{LocaleText(55076)});
    placeholder->setData(0, kKindRole, 3);
  }
  // The children are sorted again after every addition, so nodes added one by one stay in order.
  root_->sortChildren(0, Qt::AscendingOrder);
  return n;
}

void TfrTitlesPage::fill() {
  // filling_ keeps the current-item change below from running nodeSelected before the tree is
  // complete; nodeSelected is run once at the end.
  filling_ = true;
  qDeleteAll(root_->takeChildren());
  AllLB->clear();
  QStringList sorted = names_;
  sorted.sort(Qt::CaseInsensitive);
  for (const QString& n : sorted) {
    // Names are matched to the titles through FindName, and each lands in exactly one of the two
    // halves.
    if (titles_.FindName(n) >= 0) addSetNode(n);
    else AllLB->addItem(new QListWidgetItem(DesignerIcon(QStringLiteral("SourceIcon")), n));
  }
  root_->setExpanded(true);
  Tree->setCurrentItem(root_);
  filling_ = false;
  nodeSelected();
}

void TfrTitlesPage::expand(QTreeWidgetItem* node) {
  // Only a node whose single child is the placeholder is filled. A node opened once, or a set with
  // one real field, is not read again.
  if (!fieldsOf_ || node->childCount() != 1 || node->child(0)->data(0, kKindRole).toInt() != 3) return;
  delete node->takeChild(0);
  QStringList fields;
  try {
    // An Exception from reading the fields is caught and leaves `fields` empty.
    fields = fieldsOf_(node->data(0, kNameRole).toString());
  } catch (const Exception&) {
    // A record set whose fields cannot be read shows none.
  }
  fields.sort(Qt::CaseInsensitive);
  for (const QString& f : fields) {
    auto* c = new QTreeWidgetItem(node);
    c->setData(0, kNameRole, f);
    c->setData(0, kKindRole, 2);
    c->setIcon(0, DesignerIcon(QStringLiteral("FieldIcon")));
    setNodeText(c);
  }
}

void TfrTitlesPage::nodeSelected() {
  if (filling_) return;
  // A title typed for the node being left is stored before the new node is loaded into the edit.
  StoreTitle();
  filling_ = true;
  QTreeWidgetItem* n = Tree->currentItem();
  const int kind = n ? n->data(0, kKindRole).toInt() : 0;
  QString title;
  bool excluded = false;
  if (kind == 1 || kind == 2) {
    const int i = titles_.FindName(keyOf(n));
    title = i >= 0 ? titleText(titles_.ValueAt(i)) : QString();
    excluded = kind == 2 && i >= 0 && title.isEmpty();
    // With no stored title, the edit shows the node's own name, except for an excluded field,
    // which shows an empty edit.
    if (title.isEmpty() && !excluded) title = n->data(0, kNameRole).toString();
  }
  TitleEdit->setText(title);
  // The edit and the exclude box are enabled only for record sets and fields, not for the root or
  // a placeholder.
  TitleEdit->setEnabled(kind == 1 || kind == 2);
  if (ExcludeCB) {
    ExcludeCB->setChecked(excluded);
    ExcludeCB->setEnabled(kind == 2);
  }
  // Loading the edit is no operator edit, so nothing is pending afterwards.
  editedNode_ = nullptr;
  filling_ = false;
}

void TfrTitlesPage::StoreTitle() {
  // Only a node bound by typing is written, and the binding is cleared first, so a second call
  // does nothing.
  QTreeWidgetItem* n = editedNode_;
  editedNode_ = nullptr;
  if (!n || n == root_) return;
  const int kind = n->data(0, kKindRole).toInt();
  if (kind != 1 && kind != 2) return;
  QString title = TitleEdit->text().trimmed();
  // The own name typed as the title means no title.
  if (title == n->data(0, kNameRole).toString()) title.clear();
  const QString key = keyOf(n);
  // A field without a title loses its entry, which also ends any exclusion. A record set always
  // keeps an entry, possibly empty, because that entry is what keeps it in the tree.
  if (kind == 2 && title.isEmpty()) {
    if (const int i = titles_.FindName(key); i >= 0) titles_.RemoveAt(i);
  } else {
    titles_.PutValue(key, Variant(title));
  }
  if (ExcludeCB && kind == 2) ExcludeCB->setChecked(false);
  setNodeText(n);
}

void TfrTitlesPage::AddSelected() {
  StoreTitle();
  const QList<QListWidgetItem*> chosen = AllLB->selectedItems();
  if (chosen.isEmpty()) return;
  // The first chosen row is kept, so that after the move the list's selection stays near the same
  // position.
  int row = AllLB->row(chosen.first());
  for (QListWidgetItem* item : chosen) {
    // Each chosen name gets an empty entry, which places it in the tree with no title.
    titles_.PutValue(item->text(), Variant(QString()));
    addSetNode(item->text());
    delete AllLB->takeItem(AllLB->row(item));
  }
  root_->setExpanded(true);
  Tree->setCurrentItem(root_);
  // The selection goes to the same row, or to the last row when the list has become shorter.
  if (AllLB->count() > 0) AllLB->setCurrentRow(std::min(row, AllLB->count() - 1));
}

void TfrTitlesPage::AddAll() {
  AllLB->selectAll();
  AddSelected();
}

void TfrTitlesPage::RemoveSelected() {
  StoreTitle();
  QTreeWidgetItem* n = Tree->currentItem();
  while (n && n->parent() && n->parent() != root_) n = n->parent();   // a field: its record set
  if (!n || n == root_) return;
  const QString name = n->data(0, kNameRole).toString();
  const QString prefix = name + QLatin1Char('.');
  // Runs from the end so that RemoveAt does not shift entries not yet visited. The set's own key
  // and every key beginning with its name and a dot are dropped, case-insensitively.
  for (int i = titles_.EntryCount() - 1; i >= 0; --i) {
    const QString key = titles_.NameAt(i);
    if (key.compare(name, Qt::CaseInsensitive) == 0 || key.startsWith(prefix, Qt::CaseInsensitive)) titles_.RemoveAt(i);
  }
  // Deleting the node also deletes its field nodes.
  delete n;
  AllLB->addItem(new QListWidgetItem(DesignerIcon(QStringLiteral("SourceIcon")), name));
  Tree->setCurrentItem(root_);
}

void TfrTitlesPage::RemoveAll() {
  // fill deletes every tree node, so a pending node pointer is dropped before the fill instead of
  // being left to point at a deleted node.
  editedNode_ = nullptr;
  titles_.RemoveAll();
  fill();
}

bool TfrTitlesPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter on the tree moves to the title edit with its text selected; returning true keeps the
    // dialog from taking Enter as OK.
    if (watched == Tree && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      TitleEdit->setFocus();
      TitleEdit->selectAll();
      return true;
    }
    // Space on the tree toggles the exclude box when the current node is a field.
    if (watched == Tree && key == Qt::Key_Space && ExcludeCB && ExcludeCB->isEnabled()) {
      ExcludeCB->click();
      return true;
    }
    // Enter in the title edit stores the title and goes back to the tree, again without pressing
    // OK.
    if (watched == TitleEdit && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      StoreTitle();
      Tree->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Dictionary dialog

namespace {
// Item data: the stored entry name.
constexpr int kEntryRole = Qt::UserRole + 1;
}  // namespace

// The dictionary must not be null, because it is read at once; EditDictionary checks this.
// Everything edited here lives in the three copies until accept.
TfrDictForm::TfrDictForm(TfrDataDictionary* dictionary, QWidget* parent)
    : QDialog(parent),
      VariablesCopy(new TfrVariables),
      FieldTitlesCopy(new TfrVariables),
      SourceTitlesCopy(new TfrVariables),
      dictionary_(dictionary) {
  setObjectName(QStringLiteral("frDictForm"));
  setWindowTitle(LocaleText(53340));
  VariablesCopy->CopyFrom(dictionary->Variables);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  PageControl1->addTab(TabSheet1, LocaleText(53341));

  VarTree = new QTreeWidget(TabSheet1);
  VarTree->setObjectName(QStringLiteral("VarTree"));
  VarTree->setHeaderHidden(true);
  // Names are edited in place by F2 or a click on the selected entry; edits come back through
  // itemChanged to renamed.
  VarTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  VarTree->installEventFilter(this);
  auto tool = [this](const char* name, int hint) {
    auto* b = new QToolButton(TabSheet1);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(LocaleText(hint));
    b->setToolTip(LocaleText(hint));
    dictionaryTool(b);
    return b;
  };
  NewCategoryBtn = tool("NewCategoryBtn", 53347);
  NewVarBtn = tool("NewVarBtn", 53348);
  EditBtn = tool("EditBtn", 53349);
  DelBtn = tool("DelBtn", 53350);
  EditListBtn = tool("EditListBtn", 53351);
  ValCombo = new QComboBox(TabSheet1);
  ValCombo->setObjectName(QStringLiteral("ValCombo"));
  ValCombo->setItemDelegate(new IconEntryDelegate(16, ValCombo));
  ValList = new QListWidget(TabSheet1);
  ValList->setObjectName(QStringLiteral("ValList"));
  ValList->setItemDelegate(new IconEntryDelegate(15, ValList));
  ExprCB = new QCheckBox(LocaleText(53346), TabSheet1);
  ExprCB->setObjectName(QStringLiteral("ExprCB"));
  ExprEdit = new TfrComboEdit(TabSheet1);
  ExprEdit->setObjectName(QStringLiteral("ExprEdit"));
  AttachExpressionBuilder(ExprEdit, true);
  // The focus lands on the box's edit part, so both the box and its edit part are watched for
  // focus and keys.
  ExprEdit->installEventFilter(this);
  ExprEdit->lineEdit()->installEventFilter(this);

  auto* varLabel = new QLabel(LocaleText(53344), TabSheet1);
  varLabel->setBuddy(VarTree);
  auto* valLabel = new QLabel(LocaleText(53345), TabSheet1);
  valLabel->setObjectName(QStringLiteral("Label4"));
  valLabel->setBuddy(ValCombo);
  auto* left = new QVBoxLayout;
  left->addWidget(varLabel);
  left->addWidget(VarTree, 1);
  auto* tools = new QHBoxLayout;
  for (QToolButton* b : {NewCategoryBtn, NewVarBtn, EditBtn, DelBtn, EditListBtn}) tools->addWidget(b);
  tools->addStretch(1);
  left->addLayout(tools);
  auto* right = new QVBoxLayout;
  right->addWidget(valLabel);
  right->addWidget(ValCombo);
  right->addWidget(ValList, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 3);
  top->addLayout(right, 2);
  auto* page = new QVBoxLayout(TabSheet1);
  page->addLayout(top, 1);
  page->addWidget(ExprCB);
  page->addWidget(ExprEdit);
  auto* v = new QVBoxLayout(this);
  v->addWidget(PageControl1, 1);
  v->addLayout(OkCancelRow(this, Button1, Button2, "Button1", "Button2"));
  resize(560, 440);

  QStringList sets;
  dictionary_->ListDatasetsForDesign(sets);
  ValCombo->addItems(sets);

  // The title pages work on copies of the two title lists.
  FieldTitlesCopy->CopyFrom(dictionary_->FieldTitles);
  SourceTitlesCopy->CopyFrom(dictionary_->SourceTitles);
  QStringList recordSets;
  // FindComponentByPath may raise an Exception; such record sets are left out, like those that are
  // not TDataSet.
  for (const QString& n : sets) {
    // A record set whose component is gone is not listed.
    try {
      if (qobject_cast<TDataSet*>(FindComponentByPath(dictionary_->Owner, n))) recordSets << n;
    } catch (const Exception&) {
    }
  }
  QObject* owner = dictionary_->Owner;
  // The field reader keeps the owner and looks the record set up again on each expansion, so a
  // component gone since then gives no fields.
  TabSheet2 = new TfrTitlesPage(*FieldTitlesCopy, recordSets, LocaleText(53352), [owner](const QString& set) {
    QStringList fields;
    if (auto* ds = qobject_cast<TDataSet*>(FindComponentByPath(owner, set))) ListFieldNames(ds, fields);
    return fields;
  });
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet2, LocaleText(53342));
  QStringList sources;
  CollectComponentNames(TfrDataset::staticMetaObject, sources, owner);
  TabSheet3 = new TfrTitlesPage(*SourceTitlesCopy, sources, LocaleText(53357), {});
  TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
  PageControl1->addTab(TabSheet3, LocaleText(53343));
  // The system variables' entry is always last; fillValues, nodeSelected and valueClicked find it
  // by position.
  ValCombo->addItem(LocaleText(55075));
  for (int i = 0; i < ValCombo->count(); ++i)
    ValCombo->setItemIcon(i, DesignerIcon(QString::fromLatin1(i + 1 < ValCombo->count() ? "SourceIcon" : "SysVarIcon")));
  ValCombo->setCurrentIndex(0);
  // ValCombo's signal is connected only below, so the first value list is filled here by hand.
  fillValues();
  FillTree();

  connect(NewCategoryBtn, &QToolButton::clicked, this, &TfrDictForm::NewCategory);
  connect(NewVarBtn, &QToolButton::clicked, this, &TfrDictForm::NewVariable);
  connect(DelBtn, &QToolButton::clicked, this, &TfrDictForm::DeleteNode);
  connect(EditBtn, &QToolButton::clicked, this, [this] {
    // The placeholder of an empty tree is never opened for editing.
    if (!empty_ && VarTree->currentItem()) VarTree->editItem(VarTree->currentItem());
  });
  connect(EditListBtn, &QToolButton::clicked, this, [this] {
    // An expression still being typed is stored first, so that the list editor sees it. The tree
    // is rebuilt only after OK.
    storeExpression();
    if (EditVariableList(*VariablesCopy, this)) FillTree();
  });
  connect(VarTree, &QTreeWidget::currentItemChanged, this, [this] { nodeSelected(); });
  connect(VarTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { renamed(item); });
  connect(ValCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) fillValues();
  });
  connect(ExprEdit->lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (!editedNode_) editedNode_ = VarTree->currentItem();
  });
  connect(ValList, &QListWidget::itemClicked, this, [this] { valueClicked(); });
  connect(ExprCB, &QCheckBox::toggled, this, [this](bool on) {
    ExprEdit->setEnabled(on);
    if (on) {
      // Checking the box by hand binds the expression to the current variable. When nodeSelected
      // checks it, filling_ is set and the binding is made there instead.
      if (!filling_) editedNode_ = VarTree->currentItem();  // the typed text belongs to this variable
      if (!VarTree->hasFocus()) ExprEdit->setFocus();
      // Row 0 is the entry for no value, so checking the box shows no field as chosen.
      ValList->setCurrentRow(0);
    } else {
      ExprEdit->setEditText(QString());
      // Unchecking by hand empties the variable's value; while filling, the value is left alone.
      if (!filling_) setValue(QString());
    }
  });
  VarTree->setFocus();
}

TfrDictForm::~TfrDictForm() {
  // The dialog owns the three copies it made in its initialiser list.
  delete VariablesCopy;
  delete FieldTitlesCopy;
  delete SourceTitlesCopy;
}

QString TfrDictForm::entryName(QTreeWidgetItem* item) const {
  return item ? item->data(0, kEntryRole).toString() : QString();
}

void TfrDictForm::FillTree() {
  filling_ = true;
  VarTree->clear();
  QTreeWidgetItem* category = nullptr;
  for (int i = 0; i < VariablesCopy->EntryCount(); ++i) {
    const QString name = VariablesCopy->NameAt(i);
    QTreeWidgetItem* item = nullptr;
    if (isCategory(name)) {
      // Variables before the first category have no node and are not shown, although they stay in
      // the copy.
      item = category = new QTreeWidgetItem(VarTree, QStringList{name.mid(1)});
      item->setIcon(0, DesignerIcon(QStringLiteral("CategoryIcon")));
    } else if (category) {
      item = new QTreeWidgetItem(category, QStringList{name});
      item->setIcon(0, DesignerIcon(QStringLiteral("VariableIcon")));
    }
    if (item) {
      // The stored name, with a category's leading space, goes with each node, because the
      // displayed text drops the space.
      item->setData(0, kEntryRole, name);
      item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
  }
  empty_ = VarTree->topLevelItemCount() == 0;
  // An empty list shows one placeholder with no stored name. empty_ keeps every command from
  // treating it as an entry.
  if (empty_) new QTreeWidgetItem(VarTree, QStringList{LocaleText(55076)});
  VarTree->setRootIsDecorated(!empty_);
  ExprCB->setEnabled(!empty_);
  VarTree->expandAll();
  filling_ = false;
  VarTree->setCurrentItem(VarTree->topLevelItem(0));
  nodeSelected();
}

// Categories are always appended, so each one begins a new run at the end of the list.
void TfrDictForm::NewCategory() {
  storeExpression();
  // The first category replaces the placeholder of an empty tree.
  if (empty_) {
    VarTree->clear();
    empty_ = false;
    VarTree->setRootIsDecorated(true);
    ExprCB->setEnabled(true);
  }
  int n = 1;
  while (n < 1000 && VariablesCopy->Contains(QStringLiteral(" Category%1").arg(n))) ++n;
  const QString name = QStringLiteral("Category%1").arg(n);
  VariablesCopy->InsertNameAt(QLatin1Char(' ') + name, VariablesCopy->EntryCount());
  VariablesCopy->PutValueAt(VariablesCopy->EntryCount() - 1, Variant(QString()));
  filling_ = true;
  auto* item = new QTreeWidgetItem(VarTree, QStringList{name});
  item->setIcon(0, DesignerIcon(QStringLiteral("CategoryIcon")));
  item->setData(0, kEntryRole, QString(QLatin1Char(' ') + name));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  filling_ = false;
  VarTree->setCurrentItem(item);
  // The new node opens for renaming at once; the new name goes through renamed.
  VarTree->editItem(item);
}

void TfrDictForm::NewVariable() {
  QTreeWidgetItem* node = VarTree->currentItem();
  if (empty_ || !node) return;
  storeExpression();
  // A category node takes the variable itself; a variable's parent category takes it.
  QTreeWidgetItem* category = node->parent() ? node->parent() : node;
  int n = 1;
  while (n < 1000 && VariablesCopy->Contains(QStringLiteral("Variable%1").arg(n))) ++n;
  const QString name = QStringLiteral("Variable%1").arg(n);
  const int next = VarTree->indexOfTopLevelItem(category) + 1;
  // The variable is placed before the entry of the next category, so it stays in its own
  // category's run. For example, with A, x, B stored in that order, a new variable in A goes in at
  // index 2, giving A, x, Variable1, B. After the last category, the variable is appended.
  if (next < VarTree->topLevelItemCount()) {
    const int at = VariablesCopy->FindName(entryName(VarTree->topLevelItem(next)));
    VariablesCopy->InsertNameAt(name, at);
    VariablesCopy->PutValueAt(at, Variant(QStringLiteral("0")));
  } else {
    VariablesCopy->InsertNameAt(name, VariablesCopy->EntryCount());
    VariablesCopy->PutValueAt(VariablesCopy->EntryCount() - 1, Variant(QString()));
  }
  filling_ = true;
  auto* item = new QTreeWidgetItem(category, QStringList{name});
  item->setIcon(0, DesignerIcon(QStringLiteral("VariableIcon")));
  item->setData(0, kEntryRole, name);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  filling_ = false;
  category->setExpanded(true);
  VarTree->setCurrentItem(item);
  VarTree->editItem(item);
}

void TfrDictForm::renamed(QTreeWidgetItem* item) {
  // itemChanged fires for the code's own setText as well, so filling_ and the placeholder of an
  // empty tree cut it short.
  if (filling_ || empty_) return;
  const QString old = entryName(item);
  const QString text = item->text(0).trimmed();
  // A top-level node is a category, and its stored key regains the leading space.
  const QString key = item->parent() ? text : QLatin1Char(' ') + text;
  filling_ = true;
  // A name already used by another entry is refused silently; the old name comes back.
  if (text.isEmpty() || (key.compare(old, Qt::CaseInsensitive) != 0 && VariablesCopy->Contains(key))) {
    // A category's old name drops its leading space for display.
    item->setText(0, item->parent() ? old : old.mid(1));
  } else {
    VariablesCopy->RenameAt(VariablesCopy->FindName(old), key);
    item->setData(0, kEntryRole, key);
    item->setText(0, text);
  }
  filling_ = false;
}

void TfrDictForm::DeleteNode() {
  QTreeWidgetItem* node = VarTree->currentItem();
  if (empty_ || !node) return;
  // The node is about to be deleted, so no pending expression may point at it.
  editedNode_ = nullptr;
  int at = VariablesCopy->FindName(entryName(node));
  if (at >= 0) {
    VariablesCopy->RemoveAt(at);
    // The entries that follow a category up to the next category are its variables. Removing at
    // the same index until a category appears takes all of them.
    if (!node->parent())  // a category takes its variables with it
      while (at < VariablesCopy->EntryCount() && !isCategory(VariablesCopy->NameAt(at))) VariablesCopy->RemoveAt(at);
  }
  delete node;
  // A tree left with no categories is rebuilt, which shows the placeholder again.
  if (VarTree->topLevelItemCount() == 0) FillTree();
}

void TfrDictForm::fillValues() {
  ValList->clear();
  // Row 0 always means no value, so the real entries start at row 1.
  ValList->addItem(LocaleText(55076));   // "[无]" has no picture
  const bool system = ValCombo->currentIndex() == ValCombo->count() - 1;
  QStringList entries;
  if (system) entries = SystemVariableTexts();
  else dictionary_->ListFieldsOf(ValCombo->currentText(), entries);
  const QIcon icon = DesignerIcon(QString::fromLatin1(system ? "SysVarIcon" : "FieldIcon"));
  for (const QString& e : entries) ValList->addItem(new QListWidgetItem(icon, e));
}

void TfrDictForm::setValue(const QString& value) {
  QTreeWidgetItem* node = VarTree->currentItem();
  // Only variables carry values; categories, the placeholder and a missing selection are ignored.
  if (empty_ || !node || !node->parent()) return;
  const int at = VariablesCopy->FindName(entryName(node));
  if (at >= 0) VariablesCopy->PutValueAt(at, Variant(value));
}

void TfrDictForm::storeExpression() {
  // The text is stored only while the expression box is enabled, that is, while the variable's
  // value is an expression. The binding is cleared in every case.
  if (editedNode_ && ExprEdit->isEnabled() && !empty_) {
    const int at = VariablesCopy->FindName(entryName(editedNode_));
    if (at >= 0) VariablesCopy->PutValueAt(at, Variant(ExprEdit->currentText()));
  }
  editedNode_ = nullptr;
}

void TfrDictForm::nodeSelected() {
  if (filling_) return;
  // The expression typed for the node being left is stored before the new node is shown.
  storeExpression();
  QTreeWidgetItem* node = VarTree->currentItem();
  filling_ = true;
  const bool variable = !empty_ && node && node->parent();
  ExprCB->setEnabled(variable);
  ExprCB->setChecked(false);
  ExprEdit->setEnabled(false);
  ExprEdit->setEditText(QString());
  ValList->setCurrentRow(-1);
  if (variable) {
    const QString value = VariablesCopy->ValueOf(entryName(node)).toString();
    // The last dot splits a field value into record set and field, such as "Orders" and "\"Qty\""
    // in Orders."Qty".
    const int dot = int(value.lastIndexOf(QLatin1Char('.')));
    int setIndex = -1;
    if (dot >= 0) {
      const QString set = value.left(dot);
      // Every combo entry but the last (the system variables) is compared with the record set
      // part, through its real source name and ignoring case.
      for (int i = 0; i + 1 < ValCombo->count(); ++i)
        if (dictionary_->RealSourceNameOf(ValCombo->itemText(i)).compare(set, Qt::CaseInsensitive) == 0) setIndex = i;
    }
    const int system = int(SystemVariableNames().indexOf(value.trimmed().toUpper()));
    if (setIndex >= 0) {
      ValCombo->setCurrentIndex(setIndex);
      fillValues();
      QString field = value.mid(dot + 1);
      // The field part loses its surrounding quotes, so "\"Qty\"" becomes Qty before the rows are
      // compared.
      if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
      for (int i = 1; i < ValList->count(); ++i)
        if (dictionary_->RealFieldNameOf(ValCombo->currentText(), ValList->item(i)->text())
                .compare(field, Qt::CaseInsensitive) == 0)
          ValList->setCurrentRow(i);
    } else if (!value.trimmed().isEmpty() && system >= 0 && system != 1) {
      ValCombo->setCurrentIndex(ValCombo->count() - 1);
      fillValues();
      ValList->setCurrentRow(system == 0 ? 1 : system);
    } else if (!value.trimmed().isEmpty()) {
      // Any other non-empty value is an expression: the box is checked, the text is shown, and the
      // text is bound to this node.
      ExprCB->setChecked(true);
      ExprEdit->setEnabled(true);
      ExprEdit->setEditText(value);
      editedNode_ = node;
    } else {
      // An empty value selects the no-value row.
      ValList->setCurrentRow(0);
    }
  }
  filling_ = false;
}

void TfrDictForm::valueClicked() {
  QTreeWidgetItem* node = VarTree->currentItem();
  if (empty_ || !node || !node->parent()) return;
  editedNode_ = nullptr;
  // filling_ keeps the toggled handler from writing an empty value while the expression box is
  // unchecked here.
  filling_ = true;
  ExprCB->setChecked(false);
  ExprEdit->setEnabled(false);
  filling_ = false;
  const int row = ValList->currentRow();
  QString value;
  if (row > 0) {
    if (ValCombo->currentIndex() == ValCombo->count() - 1) {
      // Row r of the system list is shown position r - 1, because of the no-value row.
      value = SystemVariableAt(row - 1);
    } else {
      const QString set = ValCombo->currentText();
      // A field value is the real source name, a dot and the real field name in quotes. This is
      // the form nodeSelected reads back.
      value = dictionary_->RealSourceNameOf(set) + QStringLiteral(".\"") +
              dictionary_->RealFieldNameOf(set, ValList->item(row)->text()) + QLatin1Char('"');
    }
  }
  setValue(value);
}

bool TfrDictForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ExprEdit || watched == ExprEdit->lineEdit()) {
    // The box takes the focus for its edit part: either one entering or leaving counts.
    if (event->type() == QEvent::FocusIn) editedNode_ = VarTree->currentItem();
    if (event->type() == QEvent::FocusOut) {
      // The binding survives leaving the box. A later store, on a selection change or on OK, can
      // still write the text as it is then.
      QTreeWidgetItem* keep = editedNode_;
      storeExpression();
      editedNode_ = keep;
    }
  } else if (watched == VarTree && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // A key the open name editor left unused (Insert, Page Down, Enter once the name is
    // taken) ends here: it is no tree command and must not reach the dialog either, where
    // Enter would press OK and Esc Cancel.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != VarTree && VarTree->isAncestorOf(focus)) return true;
    if (k->key() == Qt::Key_Insert) {
      // Ctrl+Insert, an empty tree or no current node makes a category; plain Insert makes a
      // variable in the current category.
      if ((k->modifiers() & Qt::ControlModifier) || empty_ || !VarTree->currentItem()) {
        NewCategory();
      } else {
        NewVariable();
      }
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      DeleteNode();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (!empty_ && VarTree->currentItem()) VarTree->editItem(VarTree->currentItem());
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      // Escape on the tree closes the dialog as Cancel, because the key is taken here and does not
      // go on to the dialog.
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrDictForm::accept() {
  // An expression still in the edit, or one still bound, is stored before the copies are written.
  // With the focus in the edit but nothing bound, the current variable takes it.
  if (ExprEdit->lineEdit()->hasFocus() || editedNode_) {
    if (!editedNode_) editedNode_ = VarTree->currentItem();
    storeExpression();
  }
  // Titles typed and not yet stored on either title page are written into their copies too.
  TabSheet2->StoreTitle();
  TabSheet3->StoreTitle();
  dictionary_->Variables.CopyFrom(*VariablesCopy);
  dictionary_->FieldTitles.CopyFrom(*FieldTitlesCopy);
  dictionary_->SourceTitles.CopyFrom(*SourceTitlesCopy);
  // The dictionary's cache is cleared after the three lists are replaced, so nothing kept from the
  // old lists is used.
  dictionary_->ClearCache();
  QDialog::accept();
}

bool EditDictionary(TfrDataDictionary* dictionary, QWidget* parent) {
  // A null dictionary opens no dialog and counts as cancelled.
  if (!dictionary) return false;
  TfrDictForm form(dictionary, parent);
  return RunModal(&form) == QDialog::Accepted;
}
