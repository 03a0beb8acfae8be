// The filter row's cell editor: opening it over a filter cell, the keys that move between
// filter cells or back into the data, storing what is typed, Enter applying the filter, and
// the dataset features that apply the column filters as the dataset's own Filter.
#include <QRegularExpression>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhFilter.h"
#include "grid/DbUtilsEh.h"
#include "platform/data/dataset.h"
#include "platform/ui.h"

// ---- the editor ---------------------------------------------------------------------------

TInplaceFilterEditEh::TInplaceFilterEditEh(QWidget* parent) : TDBComboBoxEh(parent) {}

// Sets the key value first and then shows the given text on top of it, so that through a key field
// the editor holds the keys found while the operator still sees the list text.
void TInplaceFilterEditEh::ShowKeyWithText(const Variant& value, const QString& text) {
  SetValue(value);
  ShowTextOnly(text);
}

// Reloads the combo from its value but keeps the text the operator sees. The text is saved,
// OnChange is detached for the reload, and the saved text is put back if the base load showed
// something else.
void TInplaceFilterEditEh::LoadFromField() {
  const QString text = EditText();
  // The text only passes through the value on its way back: no change is reported.
  auto onChange = std::exchange(OnChange, nullptr);
  // The guard puts the saved OnChange back when the scope ends, and also when the base
  // LoadFromField throws, so the editor never loses its change handler.
  struct Restore {
    TInplaceFilterEditEh* e;
    decltype(onChange)& saved;
    ~Restore() { e->OnChange = std::move(saved); }
  } restore{this, onChange};
  TDBComboBoxEh::LoadFromField();
  if (EditText() != text) ShowTextOnly(text);
}

// A nonzero tag on the chosen item marks an action, not a value. Tag 0, or a close that is not
// accepted, goes through the base close unchanged.
void TInplaceFilterEditEh::CloseDropDown(bool accept) {
  if (!ListOpen()) return;
  // Only an accepted close reads the tag of the highlighted item. A cancelled close always counts
  // as tag 0, even over a tagged item.
  const int tag = accept ? ItemTag(ListWindow()->ItemIndex()) : 0;
  if (tag == 0) {
    TDBComboBoxEh::CloseDropDown(accept);
    return;
  }
  // A tagged item is an action, not a value: the text stays until the action sets it.
  TDBComboBoxEh::CloseDropDown(false);
  // The handler receives the tag after the list has closed without accepting, so it is the handler
  // that sets any text.
  if (OnTaggedItem) OnTaggedItem(this, tag);
}

QRect TInplaceFilterEditEh::TextAreaRect() const {
  QRect r = TDBComboBoxEh::TextAreaRect();
  // The text area starts one pixel below the base rectangle.
  r.setTop(r.top() + 1);
  return r;
}

// Builds the operator's message from a reader or conversion error. A known reason prefix picks
// fixed wording, a "not a valid" conversion error quotes the bad text and whether a date or a
// number was expected, and any other message is kept as it stands. The result always ends with the
// accepted forms.
QString FilterErrorMessage(const QString& error, const QString& text) {
  // The reader's reasons, each followed by the whole text, in the operator's words.
  static const struct {
    const char* reason;
    const char* words;
  } reasons[] = {
      {"Quote is absent: ", "缺少右边的单引号“'”"},
      {"'(' expected: ", "“In”后面应有左括号“(”"},
      {"')' expected: ", "列表缺少右括号“)”"},
      {"Error in expression: ", "不认识开头的运算符"},
      {"Unexpected expression before Null: ", "Null 前只能用“=”或“<>”"},
      {"Unexpected expression after operator: ", "运算符后面缺少要比较的值"},
      {"Incorrect expression: ", "条件后面多出了内容"},
      {"Unexpected AND or OR: ", "两个条件之间应为 AND 或 OR"},
  };
  QString words;
  // The first reason whose prefix starts the message wins.
  for (const auto& r : reasons) {
    if (error.startsWith(QLatin1String(r.reason))) {
      words = QString::fromUtf8(r.words);
      break;
    }
  }
  if (words.isEmpty()) {
    // Conversion errors of numbers and dates: "'x' is not a valid ... value".
    static const QRegularExpression notValid(QStringLiteral("^'(.*)' is not a valid (\\w+)"));
    // For example, "'abc' is not a valid integer value" captures "abc" and "integer", which gives
    // the number wording. Only "date" or "time" as the captured word gives the date wording.
    const QRegularExpressionMatch m = notValid.match(error);
    if (m.hasMatch()) {
      const bool date = m.captured(2) == QLatin1String("date") || m.captured(2) == QLatin1String("time");
      words = QStringLiteral("“%1”不是有效的%2").arg(m.captured(1), date ? QStringLiteral("日期") : QStringLiteral("数字"));
    } else {
      words = error;
    }
  }
  return QStringLiteral("过滤条件“%1”无法识别：%2。\n\n可用的写法：5、>=10 AND <20、~abc、In (1,2,3)、=Null、<>Null，"
                        "文字可放在单引号中，如 ='a b'。")
      .arg(text, words);
}

namespace {

// Applies the filter for the editor's holder; a text that cannot be read or applied is
// explained to the operator, and the editor keeps the focus on its cell.
void ApplyFilterFromEditor(TCustomDBGridEh* grid) {
  TSTDBGridEhFilter* gf = grid->STFilter();
  const int col = gf->EditColumn;
  // The text is read before applying because ApplyFilter reloads the editor afterwards, and the
  // message should quote what was typed.
  const QString text = gf->Editor ? gf->Editor->Text() : QString();
  try {
    // ApplyFilter re-reads the typed text with raise set, so an unreadable text throws here.
    // EFilterExpressionError and EConvertError are explained with that text, other Exceptions are
    // shown by their own message, and anything else propagates.
    grid->ApplyFilter();
  } catch (const EFilterExpressionError& err) {
    ShowNotice(FilterErrorMessage(err.message(), text));
  } catch (const EConvertError& err) {
    ShowNotice(FilterErrorMessage(err.message(), text));
  } catch (const Exception& err) {
    ShowError(err.message());
  }
  // Focus returns only if the editor is still open on the same column, since the apply may have
  // closed it or moved it.
  if (gf->Editor && gf->EditMode && gf->EditColumn == col) gf->Editor->SetFocusEh();
}

}  // namespace

// ---- opening, placing and closing ---------------------------------------------------------

bool TCustomDBGridEh::FilterEditMode() const { return stFilter_ && stFilter_->EditMode; }
// Unlike STFilter(), these accessors never create the filter object. Without one they report -1
// and nullptr.
int TCustomDBGridEh::FilterEditColumn() const { return stFilter_ ? stFilter_->EditColumn : -1; }
TInplaceFilterEditEh* TCustomDBGridEh::FilterEditor() const { return stFilter_ ? stFilter_->Editor : nullptr; }

bool TCustomDBGridEh::CanEditFilterCell(int columnIndex) {
  if (!IsFilterCellVisible(columnIndex)) return false;
  // The cell is editable only if the filter resolves a field name: DataField, else a lookup
  // field's key fields, else the column's field name.
  return !columns_->Items(columnIndex)->STFilter()->FilterFieldName().isEmpty();
}

// Opens the editor over one column's filter cell. The dataset is put in browse mode, the editor is
// created once on first use, and a cell being left has its text stored. The column is then brought
// into view and the editor is loaded and placed.
void TCustomDBGridEh::ShowFilterEditor(int columnIndex) {
  TSTDBGridEhFilter* f = STFilter();
  if (!f->Visible() || !IsFilterCellVisible(columnIndex)) return;
  if (dataLink_->Active() && DataSet()) DataSet()->CheckBrowseMode();
  if (!f->Editor) {
    // The editor lives on the viewport and is kept in the grid filter, so every later call reuses
    // the same widget.
    auto* e = new TInplaceFilterEditEh(viewport());
    e->setObjectName(QStringLiteral("FilterEditor"));
    e->hide();
    e->AttachToHolder(this);
    e->SetEditorBorderStyle(false);
    QFont font = this->font();
    e->SetEditorFont(font);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Text, ToQColor(TColor(0xFF0000)));
    e->setPalette(pal);
    e->SetEditorColor(BrightenColor(FixedColor(), 8));
    // Character 13 is consumed (set to 0) and applies the filter instead of reaching the editor.
    e->SetKeyPressHandler([this](TCustomMaskEdit*, QChar& key) {
      if (key.unicode() != 13) return;
      key = QChar(0);
      ApplyFilterFromEditor(this);
    });
    e->SetExitHandler([](QObject*) {});
    e->SetFlat(Flat());
    // Every edit is stored without raising, so a half-typed text leaves the column's last readable
    // filter in force. Changes made while UpdateDepth is raised or outside edit mode are ignored.
    e->OnChange = [this](TCustomMaskEdit*) {
      TSTDBGridEhFilter* gf = STFilter();
      if (gf->UpdateDepth > 0 || !gf->EditMode) return;
      StoreFilterText(false);
    };
    f->Editor = e;
  }
  // Leaving another cell stores its text, hides the window and repaints that cell so it shows the
  // stored filter.
  if (f->EditMode && f->EditColumn != columnIndex && f->EditColumn >= 0) {
    StoreFilterText(false);
    f->Editor->HideEditWindow();
    InvalidateCell(ColumnToGridIndex(f->EditColumn), TitleRowCount());
  }
  f->EditMode = true;
  f->EditColumn = columnIndex;
  // LastEditColumn survives HideFilterEditor, which resets only EditColumn. EnterFilterRowByKey
  // later uses it to return to the same cell.
  f->LastEditColumn = columnIndex;
  HideEditor();
  {
    LockLayout();
    const int gridCol = ColumnToGridIndex(columnIndex);
    // With row select the column is scrolled into view by hand. It moves left at once if it lies
    // before LeftCol, otherwise one column at a time until it fits or becomes the left column.
    // Without row select the column is simply selected.
    if (options_ & dgRowSelect) {
      if (gridCol < LeftCol()) SetLeftCol(gridCol);
      else
        while (gridCol >= LeftCol() + VisibleColCount() && LeftCol() < gridCol) SetLeftCol(LeftCol() + 1);
    } else {
      SelectColumnIndex(columnIndex);
    }
    UnlockLayout();
    InvalidateRow(TitleRowCount());
  }
  UpdateFilterEditor(true);
}

// Places the open editor over its cell, loading it first when asked. The editor is closed when the
// row, column or cell no longer shows, and only its window is hidden when the cell cannot be
// edited or has no area.
void TCustomDBGridEh::UpdateFilterEditor(bool load) {
  TSTDBGridEhFilter* f = STFilter();
  if (f->UpdateDepth > 0) return;
  const int col = f->EditColumn;
  if (!f->Visible() || !f->EditMode || col < 0 || col >= columns_->Count() || !IsFilterCellVisible(col)) {
    HideFilterEditor();
    return;
  }
  TInplaceFilterEditEh* e = f->Editor;
  if (!e) return;
  QRect r = CellRect(ColumnToGridIndex(col), TitleRowCount());
  r.setLeft(r.left() + 1);
  if (!CanEditFilterCell(col) || r.isEmpty()) {
    e->HideEditWindow();
    return;
  }
  // The Resume guard pairs SuspendEditor with ResumeEditor even when loading throws.
  f->SuspendEditor();
  struct Resume {
    TSTDBGridEhFilter* f;
    ~Resume() { f->ResumeEditor(); }
  } resume{f};
  if (load) {
    // Loading happens with the editor at an empty rectangle; only afterwards is it moved onto the
    // cell.
    e->MoveEditor(QRect());
    LoadFilterEditor(col);
  }
  e->MoveEditor(r);
  e->setFocus();
  if (load) e->selectAll();
}

void TCustomDBGridEh::LoadFilterEditor(int columnIndex) {
  TInplaceFilterEditEh* e = STFilter()->Editor;
  // Every load starts from an empty list, no value and no button handler, so nothing carries over
  // from the previous column.
  e->SetItems(QStringList());
  e->ValueItemCount = 0;
  e->SetValue(Variant::null());
  e->OnButtonClick = nullptr;
  TColumnEh* column = columnIndex >= 0 && columnIndex < columns_->Count() ? columns_->Items(columnIndex) : nullptr;
  TSTColumnFilterEh* cf = column ? column->STFilter() : nullptr;
  // A column without a value list gets a plain text editor, with no button or list handlers,
  // showing its stored expression text.
  if (!cf || !cf->HasValueList()) {
    e->OnDropDown = nullptr;
    e->OnCloseUp = nullptr;
    e->OnTaggedItem = nullptr;
    e->EditButton()->SetVisible(false);
    e->SetText(ColumnFilterText(columnIndex));
    return;
  }
  // The list is built when it opens, and emptied when it closes, so that typing while it is
  // closed is never completed from it.
  e->OnDropDown = [this, column](QObject*) {
    TInplaceFilterEditEh* ed = STFilter()->Editor;
    QStringList values;
    // ValueList is cached in the column filter after it is first built, so later openings reuse
    // it.
    Guard([&] { values = column->STFilter()->ValueList(); });
    const bool sorting = (optionsEh_ & dghAutoSortMarking) && column->Title()->TitleButton();
    // ValueItemCount is the number of leading items that are values; FilterListItems appends fixed
    // entries after them. For example, 3 values with sorting make 10 items, and only indices 0 to
    // 2 are taken as values on close.
    ed->ValueItemCount = int(values.size());
    ed->SetItems(FilterListItems(values, sorting));
  };
  e->OnCloseUp = [this, column](QObject*, bool accept) {
    TInplaceFilterEditEh* ed = STFilter()->Editor;
    TSTColumnFilterEh* f = column->STFilter();
    // Width and rows are remembered on an accepted close and become the box size at the next load.
    if (accept && ed->ListWindow()) {
      f->ListWidth = ed->ListWindow()->width();
      f->ListRows = ed->ListWindow()->VisibleRows();
    }
    const int chosen = ed->ChosenIndex();
    if (accept && chosen >= 0 && chosen < ed->ValueItemCount) {
      const QString value = ed->Items()[chosen];
      TField* field = column->BoundField();
      // Through a key field the text is looked up as it stands; otherwise it is quoted when
      // it would not read back as the value.
      const QString text = !f->FilterKeyField().isEmpty()
                               ? value
                               : FilterTextForValue(value, field ? FilterValueKindOf(field->DataType()) : fvkTextEh);
      if (text != ed->Text()) ed->SetText(text);
      StoreFilterText(false);
      ed->selectAll();
    }
    // The list is emptied on every close, matching the build at opening.
    ed->SetItems(QStringList());
    ed->ValueItemCount = 0;
    if (accept && chosen >= 0 && style_ && style_->ApplyFilterOnCloseUp()) ApplyFilterFromEditor(this);
  };
  e->OnTaggedItem = [this, column](TInplaceFilterEditEh* ed, int tag) {
    TSTColumnFilterEh* f = column->STFilter();
    if (ed->ListWindow()) {
      f->ListWidth = ed->ListWindow()->width();
      f->ListRows = ed->ListWindow()->VisibleRows();
    }
    // Null, NotNull and All set the text and store it like typed text. Clear clears every column
    // and applies at once. The sort tags clear every marker and sortOrderColumns_ before marking
    // this column (fltSortUpEh gives smDownEh), without touching the filter.
    switch (tag) {
      case fltNullEh: ed->SetText(QStringLiteral("=Null")); break;
      case fltNotNullEh: ed->SetText(QStringLiteral("<>Null")); break;
      case fltAllEh: ed->SetText(QString()); break;
      case fltClearEh:
        // ClearAllFilters closes the editor first, storing its text, and only then clears the
        // columns.
        ClearAllFilters();
        ApplyFilterFromEditor(this);
        return;
      case fltSortUpEh:
      case fltSortDownEh:
        for (int i = 0; i < columns_->Count(); ++i) columns_->Items(i)->Title()->SetSortMarker(smNoneEh);
        sortOrderColumns_.Clear();
        column->Title()->SetSortMarker(tag == fltSortUpEh ? smDownEh : smUpEh);
        InvalidateGrid();
        SortMarkingChanged();
        return;
      default: return;
    }
    StoreFilterText(false);
    ed->selectAll();
    if (style_ && style_->ApplyFilterOnCloseUp()) ApplyFilterFromEditor(this);
  };
  e->EditButton()->SetVisible(true);
  e->DropDownBox.Sizable = true;
  e->DropDownBox.Width = cf->ListWidth > 0 ? cf->ListWidth : 100;
  e->DropDownBox.Rows = cf->ListRows > 0 ? cf->ListRows : 17;
  // Through a key field the editor holds KeyValues and shows ExpressionText; otherwise it holds
  // the text alone.
  if (!cf->FilterKeyField().isEmpty()) e->ShowKeyWithText(cf->KeyValues, cf->ExpressionText);
  else e->SetText(cf->ExpressionText);
}

// Does nothing while UpdateDepth is raised. Otherwise it stores and hides a visible editor, gives
// focus back to the grid only if the editor had it, and repaints the cell. It then always leaves
// edit mode and, with dgAlwaysShowEditor, reopens the data editor.
void TCustomDBGridEh::HideFilterEditor() {
  if (!stFilter_ || stFilter_->UpdateDepth > 0) return;
  TSTDBGridEhFilter* f = stFilter_.get();
  if (f->Editor && f->Editor->isVisible()) {
    const bool focused = f->Editor->hasFocus();
    if (f->EditMode) StoreFilterText(false);
    f->Editor->HideEditWindow();
    if (focused && isVisible()) setFocus();
    if (f->EditColumn >= 0 && f->EditColumn < columns_->Count())
      InvalidateCell(ColumnToGridIndex(f->EditColumn), TitleRowCount());
  }
  f->EditMode = false;
  f->EditColumn = -1;
  if (options_ & dgAlwaysShowEditor) ShowEditor();
}

void TCustomDBGridEh::StoreFilterText(bool raise) {
  TSTDBGridEhFilter* f = STFilter();
  if (!f->Editor || !f->EditMode || f->EditColumn < 0 || f->EditColumn >= columns_->Count()) return;
  TSTColumnFilterEh* cf = columns_->Items(f->EditColumn)->STFilter();
  if (cf->FilterFieldName().isEmpty()) return;
  const QString text = f->Editor->Text();
  // An unchanged text is skipped unless raise asks for a fresh read, which is how Enter re-reads
  // an unchanged text and surfaces its error.
  if (text == cf->ExpressionText && !raise) return;
  try {
    cf->AssignFilterText(text);
  } catch (const Exception&) {
    // A half-typed text: the column keeps its last readable filter until Enter asks.
    if (raise) throw;
  }
  // The cell is repainted even when an unreadable text was ignored.
  InvalidateCell(ColumnToGridIndex(f->EditColumn), TitleRowCount());
}

// ---- the editor's holder ------------------------------------------------------------------

bool TCustomDBGridEh::AllowEdit(QWidget*) { return true; }

// Hands over the recorded press position and time and zeroes the time, so a later call reports
// time 0 until a new press is recorded.
void TCustomDBGridEh::MouseDownInfo(QPoint& screenPos, qint64& time) {
  TSTDBGridEhFilter* f = STFilter();
  screenPos = f->PressPos;
  time = f->PressTime;
  f->PressTime = 0;
}

// These hooks pass every message on and ignore key presses and key releases.
bool TCustomDBGridEh::FilterMessage(QWidget*, QEvent*) { return false; }
void TCustomDBGridEh::FilterKeyPress(QWidget*, QChar&) {}
void TCustomDBGridEh::FilterKeyUp(QWidget*, int&, Qt::KeyboardModifiers) {}

namespace {

// The next column from `from` in direction `step` (wrapping round) whose filter cell shows.
int StepFilterColumn(TCustomDBGridEh* g, int from, int step) {
  const int n = g->Columns()->Count();
  for (int i = 1; i <= n; ++i) {
    // Wraps both ways. With n=5, from=0 and step -1, i=1 gives ((-1)%5+5)%5 = 4. The start column
    // itself is tested last, and if no cell shows, from is returned.
    const int c = ((from + step * i) % n + n) % n;
    if (g->IsFilterCellVisible(c)) return c;
  }
  return from;
}

// Returns -1 when no filter cell shows; moveTo ignores negative targets.
int EdgeFilterColumn(TCustomDBGridEh* g, bool last) {
  const int n = g->Columns()->Count();
  for (int i = 0; i < n; ++i) {
    const int c = last ? n - 1 - i : i;
    if (g->IsFilterCellVisible(c)) return c;
  }
  return -1;
}

}  // namespace

void TCustomDBGridEh::FilterKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers shift) {
  TSTDBGridEhFilter* f = STFilter();
  auto* e = qobject_cast<TInplaceFilterEditEh*>(editor);
  // While the list is open, keys belong to the list.
  if (!e || !f->EditMode || e->ListOpen()) return;
  const bool ctrl = shift & Qt::ControlModifier;
  const Qt::KeyboardModifiers mods = shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const int caret = e->cursorPosition();
  const int length = int(e->text().size());
  const int col = f->EditColumn;
  // A handled move zeroes the key even when the target is the current column, so the editor never
  // acts on it.
  auto moveTo = [&](int target) {
    key = 0;
    if (target >= 0 && target != col) ShowFilterEditor(target);
  };
  switch (key) {
    case vk::Left:
      if (ctrl) moveTo(EdgeFilterColumn(this, false));
      else if (caret == 0) moveTo(StepFilterColumn(this, col, -1));
      break;
    case vk::Right:
      if (ctrl) moveTo(EdgeFilterColumn(this, true));
      else if (caret == length) moveTo(StepFilterColumn(this, col, 1));
      break;
    case vk::Home:
      if (ctrl || caret == 0) moveTo(EdgeFilterColumn(this, false));
      break;
    case vk::End:
      if (ctrl || caret == length) moveTo(EdgeFilterColumn(this, true));
      break;
    case vk::Tab:
      if (options_ & dgTabs) moveTo(StepFilterColumn(this, col, (shift & Qt::ShiftModifier) ? -1 : 1));
      break;
    case vk::Down:
      if ((mods == Qt::NoModifier || mods == Qt::ControlModifier) && dataLink_->Active()) {
        key = 0;
        SelectColumnIndex(col);
        // Without modifiers the dataset moves back by the data link's active record, for example 3
        // back when ActiveRecord is 3. With Ctrl the record stays where it is.
        if (mods == Qt::NoModifier && DataSet()) DataSet()->MoveBy(-dataLink_->ActiveRecord());
        HideFilterEditor();
        setFocus();
      }
      break;
    case vk::Up:
      // Up without modifiers is consumed so the editor does nothing with it.
      if (mods == Qt::NoModifier) key = 0;
      break;
    case 113:  // F2
      e->deselect();
      e->setCursorPosition(length);
      key = 0;
      break;
    default:
      break;
  }
}

bool TCustomDBGridEh::EnterFilterRowByKey(int key, Qt::KeyboardModifiers shift) {
  // Up enters the filter row only when the filter row shows, the data link is active, and the
  // dataset is at Bof or Ctrl is held.
  if (key != Qt::Key_Up || !stFilter_ || !stFilter_->Visible() || !dataLink_->Active()) return false;
  TDataSet* ds = DataSet();
  if (!ds || !(ds->Bof() || (shift & Qt::ControlModifier))) return false;
  int col = -1;
  if (options_ & dgRowSelect) {
    const int n = columns_->Count();
    auto firstFrom = [&](int from) {
      for (int i = 0; i < n; ++i)
        if (IsFilterCellVisible((from + i) % n)) return (from + i) % n;
      return -1;
    };
    // LastEditColumn is clamped into range and the first shown cell from there is taken, wrapping
    // round. For example, with n=4, 7 becomes 3, and if cell 3 is hidden, 0, 1 and 2 are tried. If
    // the result is off screen, the search restarts at the left column.
    col = firstFrom(std::clamp(stFilter_->LastEditColumn, 0, std::max(0, n - 1)));
    const int gridCol = col >= 0 ? ColumnToGridIndex(col) : -1;
    if (col >= 0 && (gridCol < LeftCol() || gridCol >= LeftCol() + VisibleColCount()))
      col = firstFrom(std::max(0, GridToColumnIndex(LeftCol())));
  } else {
    col = SelectedColumnIndex();
  }
  if (col < 0) return false;
  ShowFilterEditor(col);
  return true;
}

// ---- the dataset features that apply the column filters -----------------------------------

void TDBGridEhDataService::DefaultFilterGrid(TCustomDBGridEh* grid) {
  TDataSet* ds = grid->DataSet();
  if (!ds) return;
  // Without features registered for the dataset, nothing is filtered.
  if (TDatasetFeaturesEh* features = GetDatasetFeaturesForDataSet(ds)) features->ApplyFilter(grid, ds, false);
}

namespace {

// The platform's datasets apply a condition themselves: the column filters become the
// dataset's Filter.
class TDataSetFilterFeaturesEh : public TDatasetFeaturesEh {
 public:
  // An empty condition turns filtering off and clears the filter string. Otherwise the condition
  // is set before Filtered is turned on, so it is already in place when filtering starts.
  void ApplyFilter(TCustomDBGridEh* grid, TDataSet* dataSet, bool) override {
    const QString condition = GridFilterSQL(grid);
    if (condition.isEmpty()) {
      dataSet->SetFiltered(false);
      dataSet->SetFilter(QString());
      return;
    }
    dataSet->SetFilter(condition);
    dataSet->SetFiltered(true);
  }
};

}  // namespace

void RegisterPlatformDatasetFeatures() {
  // Registers the filter features under the name TDataSet, where GetDatasetFeaturesForDataSet
  // looks them up for a grid's dataset.
  RegisterDatasetFeaturesEh(QStringLiteral("TDataSet"), std::make_unique<TDataSetFilterFeaturesEh>());
}
