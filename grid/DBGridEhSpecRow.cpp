/*
 * Holds a grid's special row and reports each of its changes through OnChanged, unless
 * updateCount_ holds them back. The row's cell texts come from one separator-delimited string, and
 * its color and font fall back to DefaultColor or DefaultFont when not assigned. Each column's
 * special-row cell uses its own text, color or font when assigned, and otherwise reads the row's
 * value for that column. TDatasetFieldValueListEh builds a sorted list of a field's distinct
 * values, which it rebuilds on request after data events. Free routines collect fields from a name
 * list, write values into those fields and test double-click distance.
 */
#include "grid/DBGridEhSpecRow.h"

#include <cstdlib>

#include "grid/DBLookupGridsEh.h"
#include "grid/LibrarySupportEh.h"
#include "platform/fonts.h"

// ---- special row --------------------------------------------------------------------------

void TSpecRowEh::Changed() {
  // While updateCount_ is above zero nothing is reported; ReleaseChanges makes the one report once
  // the count is back at zero.
  if (updateCount_ == 0 && OnChanged) OnChanged(this);
}

void TSpecRowEh::ReleaseChanges() {
  // The count stops at zero, so a release with no matching hold still calls Changed and reports.
  if (updateCount_ > 0) --updateCount_;
  Changed();
}

// Cells are separated by ";"; a cell starting with a double quote runs to the next lone double
// quote (a doubled one stands for itself); control characters around the cells are skipped.
void TSpecRowEh::SetCellsText(const QString& s) {
  // Equal text returns before cells_ is rebuilt, so no change is reported.
  if (s == cellsText_) return;
  cellsText_ = s;
  cells_.clear();
  const int n = int(s.size());
  int i = 0;
  // Skips code units 1 to 31; a NUL is not skipped here, and it ends an unquoted cell.
  auto skipControls = [&] {
    while (i < n && s[i].unicode() >= 1 && s[i].unicode() <= 31) ++i;
  };
  skipControls();
  // Example: a;"b""c";d gives the cells a, b"c and d. A trailing separator adds no empty cell
  // ("a;" gives one cell), while ";;" gives two empty cells, and an empty string gives none.
  while (i < n) {
    QString cell;
    if (s[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (s[i] == QLatin1Char('"')) {
          if (i + 1 < n && s[i + 1] == QLatin1Char('"')) {
            cell += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += s[i++];
      }
    } else {
      while (i < n && s[i].unicode() >= 32 && s[i] != QLatin1Char(';')) cell += s[i++];
    }
    cells_.append(cell);
    skipControls();
    if (i < n && s[i] == QLatin1Char(';')) {
      ++i;
      skipControls();
    } else if (i < n && s[i] != QLatin1Char(';')) {
      // Text after a closing quote up to the next separator belongs to no cell.
      while (i < n && s[i] != QLatin1Char(';')) ++i;
      if (i < n) ++i;
      skipControls();
    }
  }
  Changed();
}

QString TSpecRowEh::CellAt(int index) const {
  // Out of range, including a negative index, gives an empty string.
  return index >= 0 && index < cells_.size() ? cells_[index] : QString();
}

TColor TSpecRowEh::Color() const {
  // An assigned color comes first, then the DefaultColor callback, then color_ as stored.
  if (colorAssigned_ || !DefaultColor) return color_;
  return DefaultColor();
}

void TSpecRowEh::SetColor(TColor c) {
  // The first assignment of a value equal to color_ still marks the color assigned and reports the
  // change.
  if (colorAssigned_ && c == color_) return;
  color_ = c;
  colorAssigned_ = true;
  Changed();
}

TFontEh TSpecRowEh::Font() const {
  if (fontAssigned_) return font_;
  if (DefaultFont) return DefaultFont();
  TFontEh f = font_;
  // With no assigned font and no callback, a default-constructed QFont is replaced by the
  // application's font.
  if (f.Font == QFont()) f.Font = DefaultApplicationFont();
  return f;
}

void TSpecRowEh::SetFont(const TFontEh& f) {
  font_ = f;
  fontAssigned_ = true;
  Changed();
}

void TSpecRowEh::SetValue(const Variant& v) {
  // Both value and type must match to skip: a value that VariantsEqual finds equal but of another
  // type is still stored and reported.
  if (VariantsEqual(v, value_) && v.type() == value_.type()) return;
  value_ = v;
  Changed();
}

void TSpecRowEh::SetVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  Changed();
}

void TSpecRowEh::SetShowIfNotInKeyList(bool on) {
  if (on == showIfNotInKeyList_) return;
  showIfNotInKeyList_ = on;
  Changed();
}

bool TSpecRowEh::ValueStored() const { return !VariantsEqual(value_, Variant::null()); }

void TSpecRowEh::Assign(const TSpecRowEh& src) {
  // The changes made by the setters below are held back and reported once by ReleaseChanges.
  // Color() gives the source's resolved color, default included, so the target ends with an
  // assigned color. Its font is replaced only when the source's was assigned, and ShortCut is
  // copied without a report.
  HoldChanges();
  SetCellsText(src.CellsText());
  SetColor(src.Color());
  if (src.fontAssigned_) SetFont(src.font_);
  ShortCut = src.ShortCut;
  SetShowIfNotInKeyList(src.showIfNotInKeyList_);
  SetValue(src.value_);
  SetVisible(src.visible_);
  ReleaseChanges();
}

// ---- distinct field values ----------------------------------------------------------------

TDatasetFieldValueListEh::TDatasetFieldValueListEh() {
  // The event's second argument is ignored.
  link_.OnDataEvent = [this](TDataEvent e, intptr_t) { DataEvent(e); };
  link_.SetDataSource(&source_);
}

TDatasetFieldValueListEh::~TDatasetFieldValueListEh() {
  // The link is detached before the source loses its dataset.
  link_.SetDataSource(nullptr);
  source_.SetDataSet(nullptr);
}

void TDatasetFieldValueListEh::SetFieldName(const QString& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  // Only marks the list stale; the values are read again on the next ValueList call.
  obsolete_ = true;
}

void TDatasetFieldValueListEh::SetDataSet(TDataSet* ds) {
  if (ds == source_.DataSet()) return;
  source_.SetDataSet(ds);
  obsolete_ = true;
}

void TDatasetFieldValueListEh::DataEvent(TDataEvent e) {
  // Records reread or the field list changed: read again on the next request.
  if (e == deDataSetChange || e == deLayoutChange || e == deUpdateState) obsolete_ = true;
}

const QStringList& TDatasetFieldValueListEh::ValueList() {
  if (obsolete_) ReloadValues();
  return values_;
}

void TDatasetFieldValueListEh::ReloadValues() {
  values_.clear();
  TDataSet* ds = source_.DataSet();
  // With no active dataset or no such field the list is left empty, and obsolete_ stays true, so
  // the next request tries again.
  if (!ds || !ds->Active()) return;
  TField* f = ds->FindField(fieldName_);
  if (!f) return;
  // Controls are re-enabled on both the normal and the exception path. After an exception
  // obsolete_ stays true, so the next request reads the values again.
  ds->DisableControls();
  try {
    ds->First();
    while (!ds->Eof()) {
      // The values as the list shows them.
      const QString v = f->OnShownValue ? f->ShownValue().toString() : f->AsString();
      // Sorted ignoring case; a value equal to a listed one apart from case is dropped.
      auto it = std::lower_bound(values_.begin(), values_.end(), v, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
      });
      if (it == values_.end() || it->compare(v, Qt::CaseInsensitive) != 0) values_.insert(it, v);
      ds->Next();
    }
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
  obsolete_ = false;
}

// ---- field routines -----------------------------------------------------------------------

void CollectFields(std::vector<TField*>* list, TDataSet* dataSet, const QString& fieldNames) {
  // Names are trimmed and empty names skipped, so "ID; Name;" gives ID and Name. A missing name
  // throws, and fields already pushed stay in the list; a null list only checks that the names
  // exist.
  for (const QString& raw : fieldNames.split(QLatin1Char(';'))) {
    const QString name = raw.trimmed();
    if (name.isEmpty()) continue;
    TField* f = dataSet->FindField(name);
    if (!f) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    if (list) list->push_back(f);
  }
}

TFieldsArrEh CollectFieldsArray(TDataSet* dataSet, const QString& fieldNames) {
  TFieldsArrEh out;
  CollectFields(&out, dataSet, fieldNames);
  return out;
}

void WriteFieldValues(TDataSet* dataSet, const QString& fieldNames, const Variant& value) {
  // A null value clears each named field one by one; any other value goes to SetFieldValues with
  // the whole name list.
  if (VariantsEqual(value, Variant::null())) {
    for (TField* f : CollectFieldsArray(dataSet, fieldNames)) f->Clear();
    return;
  }
  dataSet->SetFieldValues(fieldNames, value);
}

bool WithinDoubleClickLimits(const QPoint& oldPos, const QPoint& newPos, int interval) {
  // Both distance bounds are inclusive; a slower second click fails whatever its position.
  if (interval > GetDoubleClickTime()) return false;
  return std::abs(newPos.x() - oldPos.x()) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
         std::abs(newPos.y() - oldPos.y()) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

// ---- a column's special-row cell ------------------------------------------------------------

TSpecRowEh* TGridColumnSpecCellEh::OwnerSpecRow() const {
  // A grid that is not a TDBLookupGridEh, or a column with no grid, gives no row, so the getters
  // fall back to their stored values.
  auto* grid = dynamic_cast<TDBLookupGridEh*>(column_ ? column_->OwnerGrid() : nullptr);
  return grid ? grid->SpecRow() : nullptr;
}

QString TGridColumnSpecCellEh::Text() const {
  if (textAssigned_) return text_;
  if (TSpecRowEh* row = OwnerSpecRow())
    return row->CellAt(static_cast<TDBLookupGridEh*>(column_->OwnerGrid())->SpecCellIndex(column_));
  return text_;
}

void TGridColumnSpecCellEh::SetText(const QString& s) {
  if (textAssigned_ && s == text_) return;
  text_ = s;
  textAssigned_ = true;
  // Setters and Assign notify through column_, so they need one to be set.
  column_->Changed();
}

TColor TGridColumnSpecCellEh::Color() const {
  if (colorAssigned_) return color_;
  if (TSpecRowEh* row = OwnerSpecRow()) return row->Color();
  return color_;
}

void TGridColumnSpecCellEh::SetColor(TColor c) {
  if (colorAssigned_ && c == color_) return;
  color_ = c;
  colorAssigned_ = true;
  column_->Changed();
}

TFontEh TGridColumnSpecCellEh::Font() const {
  if (fontAssigned_) return font_;
  if (TSpecRowEh* row = OwnerSpecRow()) return row->Font();
  return font_;
}

void TGridColumnSpecCellEh::SetFont(const TFontEh& f) {
  font_ = f;
  fontAssigned_ = true;
  column_->Changed();
}

void TGridColumnSpecCellEh::Assign(const TGridColumnSpecCellEh& src) {
  // The assigned flags for text and color are copied as they are, so an unassigned source makes
  // the target fall back to the row again. Font is copied only from a source whose font was
  // assigned.
  text_ = src.text_;
  textAssigned_ = src.textAssigned_;
  color_ = src.color_;
  colorAssigned_ = src.colorAssigned_;
  if (src.fontAssigned_) {
    font_ = src.font_;
    fontAssigned_ = true;
  }
  column_->Changed();
}
