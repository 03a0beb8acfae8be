/*
 * Runs the designer's property inspector: a combo box of object names above a two-column grid of
 * property rows, with a line edit, a "..." or drop-down button and a popup choice list laid over
 * the selected value cell. Each row's TProp keeps its value as text: StoreValue turns a value into
 * that text, and ReadValue parses it back by the kind bits, throwing EConvertError when it does
 * not parse. The designer fills rows with ClearRows and AddRow or AddShownRow, then shows them
 * with RefreshRows. A commit writes the edit's text into the row and calls OnValueCommitted with
 * its index, or with -1 after an editor ran, and that call may refill every row. The filling_ flag
 * makes the grid and combo handlers ignore selection changes the form makes itself, and Committing
 * keeps SelectRow out while a commit callback runs.
 */
#include "designer/FR_Insp.h"

#include <QScopedValueRollback>
#include <cmath>
#include <limits>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/exception.h"
#include "platform/typednumber.h"
#include "platform/ui.h"
#include "report/FR_Utils.h"

// ColorToText returns the first name listed with a given value, and TextToColor matches the names
// in any case, so this table decides both the texts shown and the texts accepted; ShowChoices
// lists the names in this order.
const std::vector<TfrNamedColor>& NamedColors() {
  static const std::vector<TfrNamedColor> colors = {
      {"clWhite", 0xFFFFFF}, {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
      {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000},
      {"clGray", 0x808080}, {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00},
      {"clYellow", 0x00FFFF}, {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
      {"clTransparent", 0x1FFFFFFF}, {"clScrollBar", 0x80000000}, {"clBackground", 0x80000001},
      {"clActiveCaption", 0x80000002}, {"clInactiveCaption", 0x80000003}, {"clMenu", 0x80000004},
      {"clWindow", 0x80000005}, {"clWindowFrame", 0x80000006}, {"clMenuText", 0x80000007},
      {"clWindowText", 0x80000008}, {"clCaptionText", 0x80000009}, {"clActiveBorder", 0x8000000A},
      {"clInactiveBorder", 0x8000000B}, {"clAppWorkSpace", 0x8000000C}, {"clHighlight", 0x8000000D},
      {"clHighlightText", 0x8000000E}, {"clBtnFace", 0x8000000F}, {"clBtnShadow", 0x80000010},
      {"clGrayText", 0x80000011}, {"clBtnText", 0x80000012}, {"clInactiveCaptionText", 0x80000013},
      {"clBtnHighlight", 0x80000014}, {"cl3DDkShadow", 0x80000015}, {"cl3DLight", 0x80000016},
      {"clInfoText", 0x80000017}, {"clInfoBk", 0x80000018}};
  return colors;
}

QString ColorToText(uint32_t color) {
  for (const TfrNamedColor& c : NamedColors())
    if (c.value == color) return QString::fromLatin1(c.name);
  // A value without a name shows as "$" and eight upper-case hex digits, e.g. 0xabcdef as
  // "$00ABCDEF", which TextToColor reads back.
  return QLatin1Char('$') + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

bool TextToColor(const QString& text, uint32_t& color) {
  const QString s = text.trimmed();
  for (const TfrNamedColor& c : NamedColors())
    if (s.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
      color = c.value;
      return true;
    }
  bool ok = false;
  // "$" marks hex and anything else is read as decimal, so "$FF" and "255" both give 255.
  const qulonglong v = s.startsWith('$') ? s.mid(1).toULongLong(&ok, 16) : s.toULongLong(&ok, 10);
  // On failure, or past 32 bits, `color` keeps whatever it held before.
  if (!ok || v > 0xFFFFFFFFull) return false;
  color = uint32_t(v);
  return true;
}

QString FloatText(double value) {
  // Four significant digits, at most two decimals; large numbers in scientific notation.
  if (std::fabs(value) >= 10000.0) return QString::number(value, 'E', 4);
  // Rounding through 'g' keeps four significant digits before the two-decimal format: 123.456
  // gives "123.5" then "123.50", 3.14159 gives "3.14", and 0.0012345 gives "0.00".
  const double rounded = std::stod(QString::number(value, 'g', 4).toStdString());
  return QString::number(rounded, 'f', 2);
}

void TProp::StoreValue(const Variant& value) {
  // The kind bits are tested in the order boolean, colour, choice, float; a kind with several bits
  // takes the first branch, and integer and string kinds fall to the last one.
  if (PropKind & pkBoolean) {
    // An empty value shows as empty; text counts as true only when it is TRUE, YES or 1 in any
    // case, so "on" shows as "False", and values that are not text use toBool.
    ValueText = value.isNullOrEmpty() || value.toString().isEmpty()
                    ? QString()
                    : (value.isText() ? (QStringList{"TRUE", "YES", "1"}.contains(value.toString().toUpper()))
                                      : value.toBool())
                          ? QStringLiteral("True")
                          : QStringLiteral("False");
  } else if (PropKind & pkColor) {
    // The int is reinterpreted as 32 unsigned bits, so the int ReadValue returns for a colour maps
    // back to the same text.
    ValueText = value.isNullOrEmpty() || value.toString().isEmpty() ? QString() : ColorToText(uint32_t(value.toInt()));
  } else if ((PropKind & pkChoice) && HasValueArray() && !value.isNullOrEmpty() && !value.toString().isEmpty()) {
    // The raw text stays when no choice value matches; the loop does not stop, so with several
    // matches the last one's name wins, and only pairs present in both lists are compared.
    ValueText = value.toString();
    const QVector<Variant>& items = ChoiceValues.items();
    for (int i = 0; i < items.size() && i < ChoiceNames.size(); ++i)
      if (items[i].toString() == value.toString()) ValueText = ChoiceNames[i];
  } else if ((PropKind & pkFloat) && value.isNumeric()) {
    // A value that is not numeric in a float row falls through to its own text.
    ValueText = FloatText(value.toDouble());
  } else {
    ValueText = value.isNullOrEmpty() ? QString() : value.toString();
  }
}

Variant TProp::ReadValue() const {
  const QString s = ValueText.trimmed();
  // Any text other than True, yes (in any case) or "1" reads as false, empty text included.
  if (PropKind & pkBoolean) return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                                   s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
  if (PropKind & pkColor) {
    uint32_t c = 0;
    if (!TextToColor(s, c)) throw EConvertError(QString::fromUtf8("“%1”不是有效的颜色").arg(s));
    // The colour comes back as an int holding the same 32 bits.
    return int(c);
  }
  if (PropKind & pkChoice) {
    const int i = ChoiceNames.indexOf(s);
    // Text that names no choice, or a row without values, is returned as typed.
    if (i < 0 || !HasValueArray()) return ValueText;
    return ChoiceValues.items().value(i);
  }
  if (PropKind & pkFloat) {
    double d = 0;
    const bool ok = TryReadNumberBoxText(s, d, DecimalCommaBoxSettings());
    // A size beyond any page (or not finite) would wrap around when stored as whole pixels.
    const bool sizeOutOfReach = (PropKind & pkSize) && !(std::fabs(d) <= 1e6);
    if (!ok || sizeOutOfReach) throw EConvertError(QString::fromUtf8("“%1”不是有效的数值").arg(s));
    return d;
  }
  if (PropKind & pkInteger) {
    // Read as the designer's other whole-number boxes read a typed count ("１２", "1e3").
    // A number past what the property keeps is refused naming the range, as every whole-number
    // box refuses it.
    QString refusal;
    const std::optional<int64_t> i = TryReadNumberBoxWhole(s, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max(), &refusal,
                                                           DecimalCommaBoxSettings());
    // The refusal text from the number reader becomes the exception's message.
    if (!i) throw EConvertError(refusal);
    return int(*i);
  }
  return ValueText;
}

// ---------------------------------------------------------------------------------------

TfrInspForm::TfrInspForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
  // Titles are loaded before any row is shown, so RowTitle can use them from the first refresh.
  LoadPropTitles();
  setObjectName(QStringLiteral("TfrInspForm"));
  setWindowTitle(LocaleText(53059));
  resize(260, 420);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(1, 1, 1, 1);
  v->setSpacing(1);
  CB1 = new QComboBox;
  CB1->setObjectName(QStringLiteral("CB1"));
  v->addWidget(CB1);
  Grid = new QTableWidget(0, 2);
  Grid->setObjectName(QStringLiteral("PaintBox1"));
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  // Cells are never edited by the grid itself; Edit1 does the editing over the current value cell.
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 3);
  Grid->setColumnWidth(0, SplitX);
  v->addWidget(Grid);
  // The edit and both buttons are children of the viewport, so the rectangles from visualRect
  // place them directly.
  Edit1 = new QLineEdit(Grid->viewport());
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFrame(false);
  Edit1->hide();
  // The filter on the edit handles Enter, the arrow keys and Escape in eventFilter.
  Edit1->installEventFilter(this);
  EditBtn = new QToolButton(Grid->viewport());
  EditBtn->setObjectName(QStringLiteral("EditBtn"));
  EditBtn->setText(QStringLiteral("..."));
  EditBtn->hide();
  ComboBtn = new QToolButton(Grid->viewport());
  ComboBtn->setObjectName(QStringLiteral("ComboBtn"));
  ComboBtn->setArrowType(Qt::DownArrow);
  ComboBtn->hide();
  ChoiceList = new QListWidget(this);
  ChoiceList->setObjectName(QStringLiteral("ChoiceList"));
  // As a popup the list is a separate top-level window, which is why ShowChoices positions it in
  // screen coordinates.
  ChoiceList->setWindowFlags(Qt::Popup);
  ChoiceList->hide();

  // A row change made by the user commits the old row's pending edit before selecting the new one;
  // moves the form makes itself happen while filling_ is set or to RowIndex itself, and are
  // ignored.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!filling_ && row != RowIndex) Guard([&] {
        if (modified_) CommitEdit();
        SelectRow(row);
      });
  });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { CycleValue(); }));
  // Only typing raises textEdited, so setText by the form never marks the edit modified.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { modified_ = true; });
  connect(EditBtn, &QToolButton::clicked, this, Guarded([this] { RunEditor(); }));
  connect(ComboBtn, &QToolButton::clicked, this, Guarded([this] { ShowChoices(); }));
  // A picked choice goes through the edit's text and the normal commit, as if it had been typed.
  connect(ChoiceList, &QListWidget::itemClicked, this, Guarded([this](QListWidgetItem* item) {
            ChoiceList->hide();
            if (RowIndex < 0 || !item) return;
            Edit1->setText(item->text());
            modified_ = true;
            CommitEdit();
          }));
  connect(CB1, &QComboBox::activated, this, Guarded([this](int i) {
            if (filling_ || i < 0) return;
            const QString name = CB1->itemText(i);
            // OnPickObject is called only for an object other than the one inspected.
            if (name != InspectedName && OnPickObject) OnPickObject(name);
          }));
  CB1->installEventFilter(this);
}

TfrInspForm::~TfrInspForm() = default;

// The grid keeps showing its old cells until RefreshRows rebuilds it.
void TfrInspForm::ClearRows() {
  rows_.clear();
  RowIndex = -1;
}

void TfrInspForm::AddRow(const QString& name, const Variant& value, std::function<void()> editor,
                         const Variant& choiceValues, const QStringList& choiceNames, uint16_t kind) {
  auto p = std::make_unique<TProp>();
  // StoreValue reads PropKind, ChoiceNames and ChoiceValues, so they are set before it runs;
  // ShownText keeps a copy of the first text.
  p->PropKind = kind;
  p->EditorProc = std::move(editor);
  p->ChoiceNames = choiceNames;
  p->ChoiceValues = choiceValues;
  p->StoreValue(value);
  p->ShownText = p->ValueText;
  rows_.emplace_back(name, std::move(p));
}

void TfrInspForm::AddShownRow(const QString& name, const QString& text, std::function<void()> editor,
                              const Variant& choiceValues, const QStringList& choiceNames, uint16_t kind) {
  // The null value gives empty text, which is then replaced by `text` as given, so the row can
  // show text StoreValue would not produce.
  AddRow(name, Variant::null(), std::move(editor), choiceValues, choiceNames, kind);
  rows_.back().second->ValueText = text;
  rows_.back().second->ShownText = text;
}

int TfrInspForm::FindRow(const QString& name) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].first == name) return int(i);
  return -1;
}

void TfrInspForm::RefreshRows() {
  // Resetting RowIndex and modified_ drops any pending edit, and filling_ makes the grid's own
  // signals during the rebuild be ignored.
  filling_ = true;
  RowIndex = -1;
  modified_ = false;
  Grid->clearContents();
  Grid->setRowCount(Locked ? 0 : int(rows_.size()));
  if (!Locked)
    for (size_t i = 0; i < rows_.size(); ++i) {
      Grid->setItem(int(i), 0, new QTableWidgetItem(RowTitle(int(i))));
      Grid->setItem(int(i), 1, new QTableWidgetItem(rows_[i].second->ValueText));
    }
  // The name column fits the longest name, leaving the values at least half the width.
  Grid->resizeColumnToContents(0);
  // std::max keeps the upper bound at least SplitX, so std::clamp always gets a valid range; e.g.
  // SplitX 80, a 300-pixel viewport and names 170 wide give 174, clamped to 150.
  Grid->setColumnWidth(0, std::clamp(Grid->columnWidth(0) + 4, SplitX, std::max(SplitX, Grid->viewport()->width() / 2)));
  filling_ = false;
  if (Locked || rows_.empty()) {
    Edit1->hide();
    EditBtn->hide();
    ComboBtn->hide();
  } else {
    // The row with the last selected name is selected again, so a refill after a commit stays on
    // the same property; otherwise the first row is selected.
    const int keep = FindRow(LastRowName);
    SelectRow(keep >= 0 ? keep : 0);
  }
  if (Locked) {
    CB1->setCurrentIndex(-1);
    return;
  }
  // The object box is refilled only when it does not already show the inspected name.
  if (CB1->currentText() == InspectedName && CB1->currentIndex() >= 0) return;
  fillObjectBox();
}

void TfrInspForm::fillObjectBox() {
  filling_ = true;
  CB1->clear();
  QStringList names;
  if (OnListObjects) OnListObjects(names);
  names.sort();
  CB1->addItems(names);
  // findText gives -1 for a name not in the list, leaving the box with no current item.
  CB1->setCurrentIndex(CB1->findText(InspectedName));
  filling_ = false;
}

// at() throws for an index out of range, and ReadValue throws EConvertError for text that does not
// parse.
Variant TfrInspForm::RowValue(int index) const { return rows_.at(size_t(index)).second->ReadValue(); }

void TfrInspForm::SelectRow(int index) {
  // While Committing the rows may be refilled, and RefreshRows picks the row then; ignoring
  // indices out of range is what stops the arrow keys at the first and last rows.
  if (Committing || Locked || index < 0 || index >= RowCount()) return;
  RowIndex = index;
  LastRowName = RowName(index);
  filling_ = true;
  // filling_ makes the currentCellChanged handler skip this move.
  Grid->setCurrentCell(index, 1);
  filling_ = false;
  const TProp* p = Row(index);
  Edit1->setText(p->ValueText);
  // Rows with an editor that are not strings cannot be typed into; only their editor changes them.
  Edit1->setReadOnly((p->PropKind & pkEditor) && !(p->PropKind & pkString));
  modified_ = false;
  placeEditor();
  Edit1->show();
  Edit1->selectAll();
}

void TfrInspForm::placeEditor() {
  if (RowIndex < 0) return;
  const TProp* p = Row(RowIndex);
  const QRect cell = Grid->visualRect(Grid->model()->index(RowIndex, 1));
  // Rows with an editor, choices, a boolean or a colour get a square button as wide as the cell is
  // tall; a value cell from x 80 to 179 and 18 high leaves the edit at x 81 to 161 and the button
  // at 162 to 179.
  const bool hasButton = (p->PropKind & (pkEditor | pkChoice | pkBoolean | pkColor));
  const int bw = hasButton ? cell.height() : 0;
  Edit1->setGeometry(cell.adjusted(1, 0, -bw, 0));
  // Editor rows use EditBtn and all others ComboBtn; the one not used is always hidden.
  QToolButton* shown = (p->PropKind & pkEditor) ? EditBtn : ComboBtn;
  QToolButton* other = shown == EditBtn ? ComboBtn : EditBtn;
  other->hide();
  if (hasButton) {
    shown->setGeometry(cell.right() - bw + 1, cell.top(), bw, cell.height());
    shown->show();
  } else {
    shown->hide();
  }
}

void TfrInspForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Keeps the edit and its button over the value cell after the form is resized.
  placeEditor();
}

void TfrInspForm::ShowInspector() {
  show();
  raise();
}

void TfrInspForm::CommitEdit() {
  if (RowIndex < 0 || Locked) return;
  TProp* p = Row(RowIndex);
  // A read-only edit commits nothing.
  if (Edit1->isReadOnly()) return;
  // The row index is kept because the callback may refill the rows, freeing p and resetting
  // RowIndex.
  const int row = RowIndex;
  p->ValueText = Edit1->text();
  modified_ = false;
  // The rollback clears Committing on leaving, even when the callback throws.
  const QScopedValueRollback<bool> reset(Committing, true);
  if (OnValueCommitted) OnValueCommitted(row);
}

void TfrInspForm::CycleValue() {
  if (RowIndex < 0 || Locked) return;
  TProp* p = Row(RowIndex);
  if (p->PropKind & pkBoolean) {
    // Any text other than "True" becomes "True".
    Edit1->setText(p->ValueText.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? QStringLiteral("False")
                                                                                           : QStringLiteral("True"));
  } else if ((p->PropKind & pkChoice) && !p->ChoiceNames.isEmpty()) {
    const int i = p->ChoiceNames.indexOf(p->ValueText);
    // The index wraps to the first name, and text that names no choice gives -1 and so also the
    // first name.
    Edit1->setText(p->ChoiceNames[(i + 1) % p->ChoiceNames.size()]);
  } else if (p->PropKind & pkColor) {
    uint32_t c = 0;
    // Text that does not parse leaves c at 0 as the chooser's starting colour; cancelling the
    // chooser leaves the row unchanged.
    TextToColor(p->ValueText, c);
    const std::optional<TColor> chosen = CurrentUiBackend().chooseColor(TColor(c));
    if (!chosen) return;
    Edit1->setText(ColorToText(uint32_t(*chosen)));
  } else if (p->PropKind & pkEditor) {
    RunEditor();
    return;
  } else {
    return;
  }
  // The new text is committed at once, without waiting for Enter.
  modified_ = true;
  CommitEdit();
}

void TfrInspForm::ShowChoices() {
  if (RowIndex < 0 || Locked) return;
  const TProp* p = Row(RowIndex);
  QStringList items;
  if (p->PropKind & pkBoolean) items = {QStringLiteral("False"), QStringLiteral("True")};
  else if (p->PropKind & pkColor)
    for (const TfrNamedColor& c : NamedColors()) items << QString::fromLatin1(c.name);
  else items = p->ChoiceNames;
  if (items.isEmpty()) return;
  ChoiceList->clear();
  ChoiceList->addItems(items);
  const int cur = items.indexOf(p->ValueText);
  ChoiceList->setCurrentRow(cur >= 0 ? cur : 0);
  // Rows are taken as 16 pixels high when the list reports no height, and at most eight are shown:
  // 20 choices of 16 pixels give a list 132 high.
  const int rowH = ChoiceList->sizeHintForRow(0) > 0 ? ChoiceList->sizeHintForRow(0) : 16;
  const int shown = std::min<int>(int(items.size()), 8);
  ChoiceList->resize(Edit1->width() + ComboBtn->width(), shown * rowH + 4);
  // The popup is a top-level window, so its place below the edit is given in screen coordinates.
  ChoiceList->move(Edit1->mapToGlobal(QPoint(0, Edit1->height())));
  ChoiceList->show();
  ChoiceList->setFocus();
}

void TfrInspForm::RunEditor() {
  if (RowIndex < 0 || Locked) return;
  if (!(Row(RowIndex)->PropKind & pkEditor) || !Row(RowIndex)->EditorProc) return;
  // Committing the typed text and running the editor both make the designer refill the rows,
  // which frees the row and the editor it holds: the row is found again by its name after the
  // commit, and the editor runs from a copy, with what is needed after it read before.
  const QString name = RowName(RowIndex);
  if (modified_) CommitEdit();
  const int index = FindRow(name);
  if (index < 0 || Locked) return;
  const TProp* p = Row(index);
  if (!(p->PropKind & pkEditor) || !p->EditorProc) return;
  const std::function<void()> editor = p->EditorProc;
  // Read now because the editor may refill the rows and free p.
  const bool text = p->PropKind & pkString;
  editor();
  // The editor changed the objects itself: the designer refills the rows.
  if (OnValueCommitted && !text) {
    // Committing keeps SelectRow out during this refill, as in CommitEdit.
    const QScopedValueRollback<bool> reset(Committing, true);
    OnValueCommitted(-1);
  }
}

bool TfrInspForm::eventFilter(QObject* watched, QEvent* e) {
  // Refilling on a mouse press brings the object list up to date before it opens.
  if (watched == CB1 && e->type() == QEvent::MouseButtonPress && !Locked) fillObjectBox();
  if (watched == Edit1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Guard([this] {
          // Enter on an unchanged editor row opens the editor; otherwise the text is committed
          // even when untouched, since modified_ is set first.
          if (RowIndex >= 0 && (Row(RowIndex)->PropKind & pkEditor) && !(Row(RowIndex)->PropKind & pkString) &&
              !modified_)
            RunEditor();
          else {
            modified_ = true;
            CommitEdit();
          }
        });
        // Returning true keeps the key from reaching the line edit.
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        // Alt with an arrow opens the choice list instead of moving.
        if (k->modifiers() & Qt::AltModifier) {
          Guard([this] { ShowChoices(); });
          return true;
        }
        // A plain arrow commits a pending edit and then moves one row.
        Guard([&] {
          if (modified_) CommitEdit();
          SelectRow(RowIndex + (k->key() == Qt::Key_Up ? -1 : 1));
        });
        return true;
      case Qt::Key_Escape:
        // Reselecting the row reloads its stored text and clears modified_, discarding what was
        // typed.
        if (RowIndex >= 0) SelectRow(RowIndex);
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, e);
}

namespace {
// The designer's Chinese titles of the engine's property names.
const char* const kChineseTitles[] = {
    "Alignment=对齐",        "BandAlign=带区对齐",    "BlobType=图片类型",     "Breaked=分隔",
    "Caption=标题",          "Center=居中",           "CharSpacing=字距",      "ChildBand=子带区",
    "Color=颜色",            "ColumnGap=栏间距",      "ColumnWidth=栏宽",      "Columns=栏数",
    "Condition=条件",        "DataField=数据字段",    "DataSource=数据源",     "DisplayFormat=显示格式",
    "FillColor=背景色",      "Font=字体",             "FormNewPage=强迫换页",  "FrameColor=框线色",
    "FrameStyle=线型",       "FrameTyp=框线",         "FrameWidth=框线宽",     "GapX=水平边距",
    "GapY=垂直边距",         "Height=高度",           "HideZeros=隐藏零值",    "Highlight=条件高亮度",
    "KeepAspect=保持比例",   "Left=左边",             "LineSpacing=行距",      "Master=主带区",
    "Memo=文本",             "Name=名称",             "OnFirstPage=在第一页",  "OnLastPage=在最后一页",
    "Picture=图片",          "PrintChildIfInvisible=打印子Band不可见",         "PrintIfSubsetEmpty=为空时打印",
    "PrintToPrevPage=打印到前一页",                   "RTLReading=从右向左",   "RepeatHeader=显示所有页",
    "Restrictions=限制",     "Stretched=伸展",        "Suppress=压缩重复值",   "Tag=标记"    ,
    "TextOnly=只能是文本",   "Top=顶边",              "Type=类型",             "Underlines=下划线",
    "Visible=可见",          "Width=宽度",            "WordBreak=断字",        "WordWrap=自动折行",
    "AutoWidth=自动宽度",
};

void addTitle(QHash<QString, QString>& titles, const QString& text, bool keep) {
  const int eq = text.indexOf(QLatin1Char('='));
  // Splits at the first "="; with `keep` set, a name that already has a title keeps it.
  if (eq <= 0 || eq == text.size() - 1) return;   // no "=", or no title after it
  const QString name = text.left(eq);
  if (keep && titles.contains(name)) return;
  titles.insert(name, text.mid(eq + 1));
}
}  // namespace

void TfrInspForm::LoadPropTitles() {
  PropTitles.clear();
  // Locale texts from id 58001 up to the first empty one are read first, and a later one replaces
  // an earlier title for the same name; the built-in titles only fill names still without one.
  for (int id = 58001; id <= 65535; ++id) {
    const QString text = LocaleText(id);
    if (text.isEmpty()) break;
    addTitle(PropTitles, text, false);
  }
  for (const char* t : kChineseTitles) addTitle(PropTitles, QString::fromUtf8(t), true);
}

QString TfrInspForm::RowTitle(int index) const {
  const QString name = RowName(index);
  // Without LocalizedNames, or for a name with no title, the engine's own name is shown.
  if (!LocalizedNames) return name;
  return PropTitles.value(name, name);
}
