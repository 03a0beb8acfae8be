// The lookup grid: a list dataset shown in grid columns from which one key value is chosen.
#include "grid/DBLookupGridsEh.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <climits>

#include "platform/exception.h"
#include "platform/maskedit.h"  // ShortCutOf
#include "platform/ui.h"

#include "grid/LibrarySupportEh.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace {

// Splits on ';' and skips empty parts before trimming, so "Id; Name;;" gives ["Id", "Name"], while
// a part holding only spaces survives as an empty name.
QStringList NamesOf(const QString& names) {
  QStringList out;
  for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) out << n.trimmed();
  return out;
}

}  // namespace

// ---- key link -----------------------------------------------------------------------------

void TLookupGridDataLinkEh::ActiveChanged() { grid_->DataFieldChanged(); }
void TLookupGridDataLinkEh::LayoutChanged() { grid_->DataFieldChanged(); }
// The changed field goes on as is; DataRecordChanged ignores any field that is not one of the
// master fields.
void TLookupGridDataLinkEh::RecordChanged(TField* field) { grid_->DataRecordChanged(field); }

// ---- lookup grid --------------------------------------------------------------------------

TDBLookupGridEh::TDBLookupGridEh(QWidget* parent) : TCustomDBGridEh(parent) {
  // The special row's default font and colour are read through lambdas, so they follow the grid's
  // current font and colour rather than values copied at construction.
  specRow_ = std::make_unique<TSpecRowEh>();
  specRow_->DefaultFont = [this] { return GridFont(); };
  specRow_->DefaultColor = [this] { return Color(); };
  specRow_->OnChanged = [this](TSpecRowEh*) { SpecRowChanged(); };
  dataLink_ = std::make_unique<TLookupGridDataLinkEh>(this);
  // Whole-row selection with column lines only; SetLookupOptions later rebuilds the line and
  // resize bits from the lookup options.
  SetOptions(dgColLines | dgRowSelect);
  SetFlat(true);
  DrawMemoText = true;
  SetVTitleMargin(5);
  HorzScrollBar()->SetTracking(true);
  VertScrollBar()->SetTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

// OnChanged is cleared first so a change to the special row during teardown cannot call
// SpecRowChanged on a grid being destroyed; the key link is then detached from its source.
TDBLookupGridEh::~TDBLookupGridEh() {
  specRow_->OnChanged = nullptr;
  dataLink_->SetDataSource(nullptr);
}

int TDBLookupGridEh::FilterRowCount() const {
  // The special row is one more fixed row above the data.
  return TCustomDBGridEh::FilterRowCount() + (specRow_ && specRow_->Visible() ? 1 : 0);
}

// The special row is drawn flat; every other cell keeps the base grid's frame rule.
bool TDBLookupGridEh::UsesCell3DFrame(int aCol, int aRow, TGridDrawState state) const {
  if (aRow >= 0 && aRow == SpecGridRow()) return false;
  return TCustomDBGridEh::UsesCell3DFrame(aCol, aRow, state);
}

void TDBLookupGridEh::SpecRowChanged() {
  // While loading nothing is recomputed, because properties may still be arriving in any order.
  if (Loading()) return;
  // Shown or hidden, the row changes the fixed rows and the height; its value may be the key.
  RequestLayout();
  // Same data row count, but the height is rebuilt so the special row's height is added or
  // removed.
  SetRowCount(rowCount_);
  // Re-evaluates whether the special row is the current choice, since its value may now equal the
  // key.
  AfterKeyValueMove();
}

// Maps a column to a special-row cell index. With default columns only visible columns count: if
// column 0 is hidden and columns 1 and 2 are visible, column 2 gets index 1.
int TDBLookupGridEh::SpecCellIndex(TColumnEh* column) {
  if (Columns()->IsCustomised()) return column->Index();
  // Default columns: the shown ones are the list fields, the others are hidden.
  int index = 0;
  for (int i = 0; i < column->Index(); ++i)
    if (Columns()->Items(i)->Visible()) ++index;
  return index;
}

// True with no list, an inactive list, or one at its first record; the Up keys use this to decide
// whether to move onto the special row.
bool TDBLookupGridEh::ListAtStart() const {
  TDataSet* list = DataSet();
  return !list || !list->Active() || list->Bof() || list->RecNo() <= 1;
}

void TDBLookupGridEh::SelectSpecRow() {
  // lockPosition_ stays true for the whole call and is restored on exit even if a write throws, so
  // AfterKeyValueMove does not relocate or rewind the list.
  const QScopedValueRollback<bool> reset(lockPosition_, true);
  // When the key already equals the row's value nothing is written; only Chosen and the shown text
  // are refreshed.
  if (!VariantsEqual(specRow_->Value(), keyValue_)) SelectKeyValue(specRow_->Value());
  else AfterKeyValueMove();
}

void TDBLookupGridEh::DrawCell(int col, int row, const QRect& rect, TGridDrawState state) {
  const int index = GridToColumnIndex(col);
  // Non-special rows, column indexes outside the column list and painting without a painter all
  // fall back to the base grid's drawing.
  if (row < 0 || row != SpecGridRow() || index < 0 || index >= Columns()->Count() || !Painter()) {
    TCustomDBGridEh::DrawCell(col, row, rect, state);
    return;
  }
  // The special row: its own font and colour, highlighted while it is the choice.
  TColumnEh* column = Columns()->Items(index);
  // A local copy, so switching to highlight colours never changes the special row's own font.
  TFontEh font = specRow_->Font();
  TColor background = column->SpecCell()->Color();
  if (specRow_->Chosen) {
    font.Color = clHighlightText;
    background = clHighlight;
  }
  FillRect(rect, background);
  DrawCellText(*Painter(), font, background, rect, false, 2, 2, false, tlTop,
               column->Alignment(), column->SpecCell()->Text(), 2, 2);
}

void TDBLookupGridEh::Paint() {
  TCustomDBGridEh::Paint();
  QPainter* p = Painter();
  const int row = SpecGridRow();
  // Nothing is drawn when the special row is hidden or not chosen, or while a layout is in
  // progress.
  if (!p || row < 0 || !specRow_->Chosen || InLayout()) return;
  // A focus rectangle round the chosen special row.
  const QRect r = BoxRect(FixedCols(), row, ColCount() - 1, row);
  if (r.isEmpty()) return;
  p->save();
  QPen pen(ToQColor(clWindowText));
  pen.setStyle(Qt::DotLine);
  p->setPen(pen);
  p->setBrush(Qt::NoBrush);
  // QPainter draws a one-pixel-pen rectangle one pixel wider and taller than given, so the rect is
  // shrunk to stay inside the cells.
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->restore();
}

namespace {
constexpr const char* kDefinedByLookup = "Property already defined by lookup field";
}

void TDBLookupGridEh::SetListSource(TDataSource* s) {
  // In lookup mode the list source belongs to the lookup field, so setting it by hand is refused.
  if (lookupMode_) throw EDatabaseError(QString::fromUtf8(kDefinedByLookup));
  SetDataSource(s);
  ListFieldsChanged();
}

void TDBLookupGridEh::SetKeyField(const QString& names) {
  // An unchanged name returns before the lookup-mode check, so re-setting the same key field never
  // throws.
  if (names == keyField_) return;
  if (lookupMode_) throw EDatabaseError(QString::fromUtf8(kDefinedByLookup));
  keyField_ = names;
  ListFieldsChanged();
}

// Unlike the list source and key field, the list fields may be set in lookup mode; the lookup
// result field is then added to them.
void TDBLookupGridEh::SetListField(const QString& names) {
  if (names == listField_) return;
  listField_ = names;
  ListFieldsChanged();
}

void TDBLookupGridEh::SetListFieldIndex(int i) {
  listFieldIndex_ = i;
  ListFieldsChanged();
}

void TDBLookupGridEh::SetKeySource(TDataSource* s) {
  dataLink_->SetDataSource(s);
  DataFieldChanged();
}

void TDBLookupGridEh::SetDataField(const QString& names) {
  dataField_ = names;
  DataFieldChanged();
}

void TDBLookupGridEh::SetLookupOptions(TDBLookupGridEhOptions o) {
  lookupOptions_ = o;
  // The three line and resize bits are cleared first so a flag missing from o removes the option:
  // o holding only dlgRowLinesEh leaves row lines on and column lines and resizing off.
  TDBGridOptions opts = Options() & ~(dgColumnResize | dgColLines | dgRowLines);
  if (o & dlgColumnResizeEh) opts |= dgColumnResize;
  if (o & dlgColLinesEh) opts |= dgColLines;
  if (o & dlgRowLinesEh) opts |= dgRowLines;
  SetOptions(opts);
  TDBGridEhOptions eh = OptionsEh() & ~(dghAutoSortMarking | dghMultiSortMarking);
  if (o & dlgAutoSortMarkingEh) eh |= dghAutoSortMarking;
  if (o & dlgMultiSortMarkingEh) eh |= dghMultiSortMarking;
  SetOptionsEh(eh);
}

int TDBLookupGridEh::RowPixelHeight() const {
  // One data row's height including the horizontal grid line when row lines are on.
  return DefaultRowHeight() + ((Options() & dgRowLines) ? GridLineWidth() : 0);
}

void TDBLookupGridEh::SetRowCount(int n) {
  // Clamped to 1..100: 0 becomes 1 and 250 becomes 100.
  n = qBound(1, n, 100);
  rowCount_ = n;
  const int lines = (Options() & dgRowLines) ? GridLineWidth() : 0;
  // The frame and what the scroll area keeps beside the viewport (a window that has not been
  // laid out yet has no valid viewport size to subtract).
  const QMargins m = viewportMargins();
  // When visible, the border is whatever the widget height exceeds the viewport by; when hidden it
  // is estimated from the frame, viewport margins and a horizontal scroll bar that will be shown.
  const int border = isVisible() ? height() - viewport()->height()
                                 : 2 * frameWidth() + m.top() + m.bottom() +
                                       (horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->sizeHint().height() : 0);
  const int title = (Options() & dgTitles) ? RowHeights(0) : 0;
  const int specialRowHeight = specRow_->Visible() ? RowPixelHeight() : 0;
  // settingHeight_ stops the resulting resize from feeding the new height back into rowCount_
  // through TakeRowCountFromHeight.
  settingHeight_ = true;
  // With a 20-pixel title, 1-pixel lines, 18-pixel rows and n = 5: 20 + 1 + 90 + 5, plus the
  // border and the special row's height.
  resize(width(), title + lines + n * DefaultRowHeight() + n * lines + border + specialRowHeight);
  settingHeight_ = false;
}

void TDBLookupGridEh::TakeRowCountFromHeight() {
  if (settingHeight_ || !isVisible()) return;
  const int title = (Options() & dgTitles) ? RowHeights(0) : 0;
  const int specialRowHeight = specRow_->Visible() ? RowPixelHeight() : 0;
  // Inverse of SetRowCount: a 200-pixel viewport, 20-pixel title, 19-pixel special row and
  // 19-pixel rows give (200 - 20 - 19) / 19 = 8 rows, clamped to 1..100.
  rowCount_ = qBound(1, (viewport()->height() - title - specialRowHeight) / qMax(1, RowPixelHeight()), 100);
}

bool TDBLookupGridEh::KeyValueFits(int fieldCount, const Variant& value) {
  // A single key field needs a scalar value; several need an array with exactly that many items,
  // so 2 fields and a 3-item array do not fit, and 0 fields never fit.
  if (fieldCount == 1) return !value.isArray();
  return fieldCount > 1 && value.isArray() && value.items().size() == fieldCount;
}

bool TDBLookupGridEh::CanChangeKey() {
  // With no key source the key is held by the grid itself, so only an active, writable list is
  // needed.
  if (!listActive_ || dataLink_->ReadOnly) return false;
  if (!KeySource()) return true;
  TDataSet* ds = dataLink_->DataSet();
  // With a key source, every master field must exist and be modifiable, and there must be at least
  // one.
  if (masterFieldNames_.isEmpty() || !ds) return false;
  for (const QString& n : NamesOf(masterFieldNames_)) {
    TField* f = ds->FindField(n);
    if (!f || !f->CanModify()) return false;
  }
  return true;
}

void TDBLookupGridEh::DataFieldChanged() {
  masterFieldNames_.clear();
  if (dataLink_->Active() && !dataField_.isEmpty()) {
    TDataSet* keyDs = dataLink_->DataSet();
    if (ListSource() && ListSource()->DataSet() == keyDs)
      throw EDatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    const QStringList names = NamesOf(dataField_);
    for (const QString& n : names) keyDs->FieldByName(n);
    // Only a single data field can be a lookup field; its KeyFields then become the master fields
    // written when a row is chosen, and its lookup dataset becomes the list.
    TField* lookup = names.size() == 1 ? keyDs->FieldByName(names[0]) : nullptr;
    if (lookup && lookup->IsLookup()) {
      masterFieldNames_ = NamesOf(lookup->KeyFields).join(QLatin1Char(';'));
      SetLookupMode(true, lookup);
    } else {
      masterFieldNames_ = names.join(QLatin1Char(';'));
      SetLookupMode(false, nullptr);
    }
  } else {
    SetLookupMode(false, nullptr);
  }
  // Re-reads the key from the key dataset's current record with the new master fields.
  DataRecordChanged(nullptr);
}

void TDBLookupGridEh::SetLookupMode(bool on, TField* lookupField) {
  if (on) {
    // The list, its key and its display field are the lookup field's.
    lookupMode_ = false;  // the writers below are the grid's own
    // The flag is set true only after the lookup dataset, key and result field are in place, so
    // ListFieldsChanged then runs once in lookup mode.
    lookupSource_.SetDataSet(lookupField->LookupDataSet);
    keyField_ = lookupField->LookupKeyFields;
    lookupResultField_ = lookupField->LookupResultField;
    if (DataSource() != &lookupSource_) SetDataSource(&lookupSource_);
    lookupMode_ = true;
    ListFieldsChanged();
  } else if (lookupMode_) {
    lookupMode_ = false;
    lookupResultField_.clear();
    SetDataSource(nullptr);
    keyField_.clear();
    lookupSource_.SetDataSet(nullptr);
    ListFieldsChanged();
  }
}

void TDBLookupGridEh::DataRecordChanged(TField* field) {
  TDataSet* ds = dataLink_->DataSet();
  if (field) {
    bool master = false;
    for (const QString& n : NamesOf(masterFieldNames_))
      if (ds && ds->FindField(n) == field) master = true;
    // A change to a field that is not a master field leaves the key alone.
    if (!master) return;
  }
  if (masterFieldNames_.isEmpty() || !ds || !dataLink_->Active()) {
    // Without master fields or an active link the key is cleared only when a key source is set; a
    // key given directly through SetKeyValue stays.
    if (KeySource()) SetKeyValue(Variant::null());
    return;
  }
  // With several master names this is one combined value, whose shape KeyValueFits checks before
  // locating.
  SetKeyValue(ds->FieldValues(masterFieldNames_));
}

void TDBLookupGridEh::ListFieldsChanged() {
  listActive_ = false;
  displayField_ = nullptr;
  TDataSet* list = DataSet();
  if (DataLink()->Active() && list && !keyField_.isEmpty()) {
    if (KeySource() && KeySource()->DataSet() == list)
      throw EDatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    const QStringList keys = NamesOf(keyField_);
    QStringList shown = NamesOf(listField_);
    QList<TField*> listFields;
    // Each key name is resolved through FieldByName before the display field is chosen.
    for (const QString& n : keys) list->FieldByName(n);
    for (const QString& n : shown) {
      TField* f = list->FindField(n);
      if (!f) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(objectName()));
      listFields << f;
    }
    if (lookupMode_) {
      // The lookup field's result is the first list field and the one whose text is chosen.
      TField* result = list->FieldByName(lookupResultField_);
      // The result field is put first when not already listed, so it becomes the first shown
      // column.
      if (!listFields.contains(result)) {
        listFields.prepend(result);
        shown.prepend(result->FieldName());
      }
      displayField_ = result;
    } else {
      // Without list fields the key fields themselves are shown and searched for the display text.
      if (listFields.isEmpty()) {
        for (const QString& n : keys) listFields << list->FieldByName(n);
        shown = keys;
      }
      // An out-of-range listFieldIndex_ falls back to the first list field: index 3 with two list
      // fields uses field 0.
      displayField_ = listFields.value(listFieldIndex_ >= 0 && listFieldIndex_ < listFields.size() ? listFieldIndex_ : 0);
    }
    // The default columns are the list fields.
    if (!Columns()->IsCustomised())
      for (int i = 0; i < Columns()->Count(); ++i) {
        TColumnEh* c = Columns()->Items(i);
        // Column names match the list names without regard to case.
        c->SetVisible(shown.contains(c->FieldName(), Qt::CaseInsensitive));
      }
    listActive_ = true;
  }
  // Runs also when the list is inactive, so the chosen text and highlight are cleared.
  AfterKeyValueMove();
}

void TDBLookupGridEh::SetKeyValue(const Variant& v) {
  // An equal key does nothing, which stops a write through the key dataset from echoing back into
  // another move.
  if (VariantsEqual(v, keyValue_)) return;
  keyValue_ = v;
  AfterKeyValueMove();
}

bool TDBLookupGridEh::LocateKeyRow() {
  TDataSet* list = DataSet();
  // Null or empty keys, an inactive list and a key of the wrong shape are all not found without
  // calling Locate.
  if (keyValue_.isNullOrEmpty() || !list || !list->Active()) return false;
  if (!KeyValueFits(int(NamesOf(keyField_).size()), keyValue_)) return false;
  try {
    // On success the list's current record is the key's record.
    return list->Locate(keyField_, keyValue_);
  } catch (...) {
    return false;  // the key is then not in the list
  }
}

void TDBLookupGridEh::AfterKeyValueMove() {
  TSpecRowEh* specialRow = specRow_.get();
  specialRow->Chosen = false;
  if (specialRow->Visible()) {
    // The special row is the choice when the key is its value, or, with ShowIfNotInKeyList,
    // when the key is not in the list.
    specialRow->Chosen = VariantsEqual(keyValue_, specialRow->Value());
    // With the position locked the list is not searched; otherwise a key missing from the list
    // makes the special row the choice.
    if (!lockPosition_ && !specialRow->Chosen && specialRow->ShowIfNotInKeyList() && !LocateKeyRow()) specialRow->Chosen = true;
  }
  // While locked the caller has already put the list on the chosen record, so it counts as
  // located.
  bool located = lockPosition_;
  if (listActive_ && !lockPosition_) {
    located = LocateKeyRow();
    // A key neither in the list nor on the special row leaves the list at its first record.
    if (!located && !specialRow->Chosen && DataSet()) DataSet()->First();
  }
  // A key that is not in the list shows no text (the first record is not the key's).
  if (specialRow->Chosen) selectedItem_ = specialRow->CellAt(listFieldIndex_);
  else selectedItem_ = displayField_ && located ? displayField_->Text() : QString();
  SyncCurrentRow();
  InvalidateGrid();
}

Variant TDBLookupGridEh::ListKeyValue() const {
  TDataSet* list = DataSet();
  // Null when there is no active list or no key field; otherwise the current record's key,
  // combined when there are several key fields.
  if (!list || !list->Active() || keyField_.isEmpty()) return Variant::null();
  return list->FieldValues(keyField_);
}

void TDBLookupGridEh::SelectKeyValue(const Variant& value) {
  // With no master fields the grid holds the key itself.
  if (masterFieldNames_.isEmpty()) {
    SetKeyValue(value);
  } else if (dataLink_->Edit()) {
    // The key comes back through the record change of the key's dataset.
    dataLink_->DataSet()->SetFieldValues(masterFieldNames_, value);
  }
  // OnClick fires after either path, also when Edit fails and nothing was written.
  SyncCurrentRow();
  InvalidateGrid();
  if (OnClick) OnClick(this);
}

void TDBLookupGridEh::SelectCurrentKey() {
  const Variant k = ListKeyValue();
  // Writes only when the current record's key differs from the chosen one.
  if (!VariantsEqual(k, keyValue_)) SelectKeyValue(k);
}

void TDBLookupGridEh::SyncCurrentRow() {
  TCustomDBGridEh::SyncCurrentRow();
  keyRowVisible_ = false;
  // keyRowVisible_ tells whether any buffered record holds the key.
  if (!DataLink()->Active() || keyValue_.isNullOrEmpty() || keyField_.isEmpty()) return;
  const int saved = DataLink()->ActiveRecord();
  for (int i = 0; i < DataLink()->RecordCount(); ++i) {
    DataLink()->SetActiveRecord(i);
    if (VariantsEqual(DataSet()->FieldValues(keyField_), keyValue_)) keyRowVisible_ = true;
  }
  // The active record is put back so the scan leaves the link where it was.
  DataLink()->SetActiveRecord(saved);
}

void TDBLookupGridEh::DataLinkActiveChanged(bool active) {
  TCustomDBGridEh::DataLinkActiveChanged(active);
  // Display fields, the chosen text and the highlight depend on the list being active, so they are
  // rebuilt on each change.
  ListFieldsChanged();
}

bool TDBLookupGridEh::GetHighlightColors(int, int, TFontEh& font, TColor& background, TGridDrawState&,
                                         int dataRow, int) {
  // No highlight while updates are locked, without an active list, or without a key and key field.
  if (keyValue_.isNullOrEmpty() || !DataLink()->Active() || UpdateLock() != 0 || keyField_.isEmpty()) return false;
  if (dataRow < 0 || dataRow >= DataLink()->RecordCount()) return false;
  const int saved = DataLink()->ActiveRecord();
  // The row's record is made active only to read its key, then the saved record is restored.
  DataLink()->SetActiveRecord(dataRow);
  const bool key = VariantsEqual(DataSet()->FieldValues(keyField_), keyValue_);
  DataLink()->SetActiveRecord(saved);
  if (!key) return false;
  background = clHighlight;
  font.Color = clHighlightText;
  return true;
}

void TDBLookupGridEh::keyPressEvent(QKeyEvent* e) {
  TDataSet* list = DataSet();
  int d = 0;
  const int rows = qMax(1, VisibleDataRowCount());
  switch (e->key()) {
    // A page moves one row less than the visible rows so one row stays in view: 10 rows give -9.
    case Qt::Key_PageUp: d = 1 - rows; break;
    case Qt::Key_PageDown: d = rows - 1; break;
    // INT_MIN and INT_MAX mark Home and End; they are tested before MoveBy and are never passed to
    // it.
    case Qt::Key_Home: d = INT_MIN; break;
    case Qt::Key_End: d = INT_MAX; break;
    case Qt::Key_Up: d = -1; break;
    case Qt::Key_Down: d = 1; break;
    default: break;
  }
  // The short cut is checked only for keys that move nothing, and only when the key may change.
  if (d == 0 && list && specRow_->Visible() && specRow_->ShortCut != 0 && CanChangeKey() &&
      ShortCutOf(VirtualKeyOf(e->key()), e->modifiers()) == specRow_->ShortCut) {
    // The special row's short cut (Alt+Del unless set otherwise) chooses it.
    e->accept();
    SelectSpecRow();
    return;
  }
  if (d == 0 || !list || !CanChangeKey()) {
    TCustomDBGridEh::keyPressEvent(e);
    return;
  }
  e->accept();
  const bool specialRow = specRow_->Visible();
  // Any upward key, Home included, chooses the special row when the list is at its start or the
  // special row is already chosen.
  if (d < 0 && specialRow && (ListAtStart() || specRow_->Chosen)) {
    // Up from the first record chooses the special row.
    SelectSpecRow();
    // The list is rewound under the lock so choosing the special row does not relocate it;
    // AfterKeyValueMove then runs unlocked to refresh the choice.
    lockPosition_ = true;
    try {
      list->First();
    } catch (...) {
      lockPosition_ = false;
      throw;
    }
    lockPosition_ = false;
    AfterKeyValueMove();
    return;
  }
  lockPosition_ = true;
  try {
    // End is excluded, so from the special row it still goes to the last record.
    if (d > 0 && specialRow && specRow_->Chosen && d != INT_MAX) {
      // Down from the special row chooses the first record.
      list->First();
      d = 0;
    }
    if (d == INT_MIN) {
      list->First();
    } else if (d == INT_MAX) {
      list->Last();
    } else if (d != 0) {
      // From the key's record when the list shows it, else from where the list stands.
      if (!keyValue_.isNullOrEmpty() && KeyValueFits(int(NamesOf(keyField_).size()), keyValue_) &&
          !VariantsEqual(ListKeyValue(), keyValue_)) {
        // A failed Locate is ignored and the move counts from where the list stands.
        try {
          list->Locate(keyField_, keyValue_);
        } catch (...) {
        }
      }
      list->MoveBy(d);
    }
    SelectCurrentKey();
  } catch (...) {
    // The lock is always released before the error goes on, so later moves are not frozen.
    lockPosition_ = false;
    throw;
  }
  lockPosition_ = false;
  AfterKeyValueMove();
}

void TDBLookupGridEh::SetShowTitles(bool on) {
  // dgTitles sets the height, so an unchanged setting skips the resize.
  const bool shown = Options() & dgTitles;
  if (on == shown) return;
  SetOptions(on ? Options() | dgTitles : Options() & ~dgTitles);
  // Recomputes the height for the same data rows with or without the title row.
  SetRowCount(rowCount_);
}

int TDBLookupGridEh::NaturalWidth() {
  // Visible columns plus one column line each: widths 50 and 80 with 1-pixel lines give 132.
  int w = 0;
  const int line = (Options() & dgColLines) ? GridLineWidth() : 0;
  for (int i = 0; i < Columns()->Count(); ++i) {
    TColumnEh* c = Columns()->Items(i);
    if (c->Visible()) w += c->Width() + line;
  }
  return w;
}

void TDBLookupGridEh::SelectAt(int x, int y) {
  TDataSet* list = DataSet();
  if (!list || !DataLink()->Active()) return;
  // A pointer below the viewport, as during hover, maps to the last visible row.
  y = qMin(y, viewport()->height() - 1);
  const TGridCoord cell = MouseCoord(x, y);
  if (cell.X >= 0 && cell.Y >= 0 && cell.Y == SpecGridRow()) {
    SelectSpecRow();
    return;
  }
  const int record = cell.Y - DataRowOffset();
  if (cell.X < 0 || record < 0 || record >= DataLink()->RecordCount()) return;
  // The list stays where it is: the chosen row is not located (and centred) again.
  lockPosition_ = true;
  try {
    // Relative to the active record: active record 2 and clicked record 5 give MoveBy(3).
    list->MoveBy(record - DataLink()->ActiveRecord());
    SelectCurrentKey();
  } catch (...) {
    lockPosition_ = false;
    throw;
  }
  lockPosition_ = false;
}

void TDBLookupGridEh::mousePressEvent(QMouseEvent* e) {
  const int x = int(e->position().x()), y = int(e->position().y());
  const TGridCoord cell = MouseCoord(x, y);
  const int record = cell.Y - DataRowOffset();
  const bool onSpecRow = cell.X >= 0 && cell.Y >= 0 && cell.Y == SpecGridRow();
  // Titles, sizing and whatever lies outside the data rows and the special row is the grid's.
  if (!onSpecRow && (cell.X < 0 || record < 0 || record >= DataLink()->RecordCount())) {
    TCustomDBGridEh::mousePressEvent(e);
    return;
  }
  e->accept();
  // Clicks on rows with other buttons are taken but choose nothing.
  if (e->button() != Qt::LeftButton) return;
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  // Focus is taken before the check, so a read-only grid still takes focus on a click.
  if (!CanChangeKey()) return;
  SelectAt(x, y);
}
// ---- drop-down data grid ------------------------------------------------------------------

TPopupDataGridEh::TPopupDataGridEh(QWidget* parent) : TDBLookupGridEh(parent) {
  // A frameless, always-on-top tool window that does not take focus, so the editor that opens it
  // keeps keyboard focus.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  // The grip is a child widget, so Qt deletes it with the popup.
  sizeGrip_ = new TSizeGripEh(this);
  sizeGrip_->SetTriangular(true);
  // Stays hidden until shown by its owner.
  hide();
}

bool TPopupDataGridEh::event(QEvent* e) {
  // The event carries the side the grip must move to; it is consumed here.
  if (e->type() == TSizeGripSideEvent::kType) {
    sizeGrip_->MoveToSide(static_cast<TSizeGripSideEvent*>(e)->Side);
    return true;
  }
  return TDBLookupGridEh::event(e);
}

void TPopupDataGridEh::AfterKeyValueMove() {
  TDBLookupGridEh::AfterKeyValueMove();
  // Only moves made inside UserAction report OnUserKeyValueChange; moves from the key dataset do
  // not.
  if (userKeyValueChanged_ && OnUserKeyValueChange) OnUserKeyValueChange(this);
}

template <class F>
void TPopupDataGridEh::UserAction(F&& action) {
  // A failing write (the key's field refusing the value) is shown; the list stays usable.
  userKeyValueChanged_ = true;
  // While the action runs, any key move counts as the user's.
  Guard(std::forward<F>(action));
  userKeyValueChanged_ = false;
}

void TPopupDataGridEh::keyPressEvent(QKeyEvent* e) {
  UserAction([&] { TDBLookupGridEh::keyPressEvent(e); });
}

void TPopupDataGridEh::mousePressEvent(QMouseEvent* e) {
  // Marks that the press started here, so the release knows to close the popup.
  keySelection_ = true;
  UserAction([&] { TDBLookupGridEh::mousePressEvent(e); });
}

void TPopupDataGridEh::mouseMoveEvent(QMouseEvent* e) {
  UserAction([&] {
    // Without a button held the choice follows the pointer.
    if (e->buttons() == Qt::NoButton && CanChangeKey()) SelectAt(int(e->position().x()), int(e->position().y()));
    else TDBLookupGridEh::mouseMoveEvent(e);
  });
}

void TPopupDataGridEh::mouseReleaseEvent(QMouseEvent* e) {
  const bool selecting = keySelection_;
  TDBLookupGridEh::mouseReleaseEvent(e);
  keySelection_ = false;
  if (!selecting || e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  // A left release outside the popup closes it with false.
  if (!rect().contains(viewport()->mapTo(this, p))) {
    if (CloseHandler) CloseHandler(this, false);
    return;
  }
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  const int record = cell.Y - DataRowOffset();
  const bool onSpecRow = cell.Y >= 0 && cell.Y == SpecGridRow();
  // A release on a data row or on the special row closes it with true; other places leave it open.
  if (cell.X >= 0 && (onSpecRow || (record >= 0 && record < DataLink()->RecordCount())) && CloseHandler)
    CloseHandler(this, true);
}

void TPopupDataGridEh::resizeEvent(QResizeEvent* e) {
  TDBLookupGridEh::resizeEvent(e);
  // A user resize through the grip sets the row count from the new height.
  TakeRowCountFromHeight();
  sizeGrip_->SnapToCorner();
  // The grip is kept in the corner and above the viewport, which would otherwise cover it.
  sizeGrip_->raise();
  SizeGripResized = true;
}

// ---- drop-down box of a column -------------------------------------------------------------

TDBLookupGridEhOptions TColumnDropDownBoxEh::Options() const {
  // Options live on the owner's drop-down data list; without an owner they read as 0.
  return owner_ ? owner_->DropDownDataList()->LookupOptions() : 0;
}

void TColumnDropDownBoxEh::SetOptions(TDBLookupGridEhOptions o) {
  if (owner_) owner_->DropDownDataList()->SetLookupOptions(o);
}

TDBGridColumnsEh* TColumnDropDownBoxEh::Columns() const {
  return owner_ ? owner_->DropDownDataList()->Columns() : nullptr;
}

void TColumnDropDownBoxEh::Assign(const TColumnDropDownBoxEh& src) {
  AutoFitColWidths = src.AutoFitColWidths;
  UseMultiTitle = src.UseMultiTitle;
  ListSource = src.ListSource;
  // Options are copied through the owner's data list, so with no owner they are not copied.
  SetOptions(src.Options());
}
