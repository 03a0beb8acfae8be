// Stored grid layouts and window placements in an ini-style file, read back through the
// registered property interceptors.
#include "grid/PropStorageEh.h"

#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "grid/DBGridEh.h"
#include "platform/exception.h"

// Each stored pair goes to the interceptor when it publishes that name, otherwise to writeOwn; a
// pair neither takes is dropped, and writeOwn's bool result is not looked at here. A null
// interceptor sends every pair to writeOwn. ApplyReadValues runs once, after all pairs are
// written, so the interceptor can apply them together.
void ReadBackStoredValues(TStoragePropertyInterceptor* interceptor, const TStoredValuesEh& values,
                          const std::function<bool(const QString& name, const QVariant& value)>& writeOwn) {
  for (const auto& [name, value] : values) {
    if (interceptor && interceptor->Publishes(name)) interceptor->WriteProperty(name, value);
    else if (writeOwn) writeOwn(name, value);
  }
  if (interceptor) interceptor->ApplyReadValues();
}

namespace {

// An explicit section wins over the object's objectName, so a grid named grid1 restored with an
// empty section reads group grid1. This throws before the file is touched.
QString SectionOf(const QObject* object, const QString& section) {
  const QString name = section.isEmpty() ? object->objectName() : section;
  // Without a name the section could not be told from another object's.
  if (name.isEmpty()) throw EInvalidOperation(QStringLiteral("A stored object needs a name or a section"));
  return name;
}

// A thin wrapper over an ini-format QSettings bound to one file; every save and restore builds its
// own, so nothing is kept between calls.
class Settings {
 public:
  explicit Settings(const QString& file) : s_(file, QSettings::IniFormat) {}
  QSettings* operator->() { return &s_; }
  // Starts the object's section afresh.
  void BeginNewSection(const QString& group) {
    // The old group is removed before it is entered, so keys from an earlier save, such as array
    // entries beyond a now shorter Columns list, do not survive.
    s_.remove(group);
    s_.beginGroup(group);
  }
  // Enters the object's section; false when the file cannot be read or holds no such section.
  bool EnterStoredSection(const QString& group) {
    // Checking status first makes an unreadable file look like "nothing stored": the restore
    // returns false instead of throwing.
    if (s_.status() != QSettings::NoError || !s_.childGroups().contains(group)) return false;
    s_.beginGroup(group);
    return true;
  }
  // Ends the section and writes the file; raises when the file could not be written.
  void EndSectionAndFlush(const QString& file) {
    s_.endGroup();
    // sync does the actual write; the status read after it is what reports a failed write.
    s_.sync();
    if (s_.status() != QSettings::NoError) throw EInvalidOperation(QStringLiteral("Cannot write \"%1\"").arg(file));
  }

 private:
  QSettings s_;
};

// Only these column properties travel through the interceptor or the writeOwn fallback; FieldName,
// SortMarker and SortIndex are handled directly by the restore.
const char* const kColumnProperties[] = {"Width", "Visible"};

}  // namespace

// Rewrites the grid's section from scratch: the column order as the columns interceptor reports
// it, then one array entry per column in current index order.
void TPropStorageEh::SaveGridLayout(TCustomDBGridEh* grid, const QString& section) const {
  Settings s(IniFileName);
  s.BeginNewSection(SectionOf(grid, section));
  TDBGridColumnsEh* columns = grid->Columns();
  QVariant order;
  TColumnsEhPropertyInterceptor(columns).ReadProperty(QStringLiteral("ColumnsIndex"), order);
  s->setValue(QStringLiteral("ColumnsIndex"), order);
  s->beginWriteArray(QStringLiteral("Columns"), columns->Count());
  for (int i = 0; i < columns->Count(); ++i) {
    TColumnEh* c = columns->Items(i);
    s->setArrayIndex(i);
    s->setValue(QStringLiteral("FieldName"), c->FieldName());
    s->setValue(QStringLiteral("Width"), c->Width());
    s->setValue(QStringLiteral("Visible"), c->Visible());
    // The marker is written as its integer enum value; on restore only smDownEh and smUpEh are
    // accepted back.
    s->setValue(QStringLiteral("SortMarker"), int(c->Title()->SortMarker()));
    s->setValue(QStringLiteral("SortIndex"), c->Title()->SortIndex());
  }
  s->endArray();
  s.EndSectionAndFlush(IniFileName);
}

// Returns false and changes nothing when no section is stored; otherwise true, even when no stored
// column matched a grid column.
bool TPropStorageEh::RestoreGridLayout(TCustomDBGridEh* grid, const QString& section) const {
  Settings s(IniFileName);
  if (!s.EnterStoredSection(SectionOf(grid, section))) return false;
  TDBGridColumnsEh* columns = grid->Columns();
  // The stored sort markers, put back in their sort order once every column is read.
  struct Marker {
    int index;
    TColumnEh* column;
    TSortMarkerEh marker;
  };
  std::vector<Marker> markers;
  bool markersStored = false;
  {
    // Widths and visibility change under the layout lock; the Unlock guard's destructor releases
    // it on every exit from this block, including an exception from an interceptor.
    grid->LockLayout();
    struct Unlock {
      TCustomDBGridEh* g;
      ~Unlock() { g->UnlockLayout(); }
    } unlock{grid};
    // Each stored column finds its column by field name (the first not yet taken), a column
    // without a field name by its position.
    std::vector<bool> taken(size_t(columns->Count()), false);
    const int n = s->beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < n; ++i) {
      s->setArrayIndex(i);
      const QString fieldName = s->value(QStringLiteral("FieldName")).toString();
      TColumnEh* column = nullptr;
      // Two stored columns with FieldName Name take the first and second untaken grid columns of
      // that name in turn; a stored column without a name at array index 3 matches only grid
      // column 3, and only if that column is also unnamed and still free.
      for (int k = 0; k < columns->Count() && !column; ++k)
        if (!taken[size_t(k)] && columns->Items(k)->FieldName() == fieldName &&
            (!fieldName.isEmpty() || k == i))
          column = columns->Items(k), taken[size_t(k)] = true;
      // A stored column with no matching grid column is skipped entirely, markers included.
      if (!column) continue;
      // markersStored turns true for any matched column holding a SortMarker key, even one stored
      // as no marker; that is enough to clear every marker in the grid below.
      if (s->contains(QStringLiteral("SortMarker"))) {
        markersStored = true;
        bool ok = false;
        const int m = s->value(QStringLiteral("SortMarker")).toInt(&ok);
        if (ok && (m == smDownEh || m == smUpEh))
          markers.push_back({s->value(QStringLiteral("SortIndex")).toInt(), column, TSortMarkerEh(m)});
      }
      TStoredValuesEh values;
      for (const char* p : kColumnProperties) {
        const QString name = QString::fromLatin1(p);
        if (s->contains(name)) values.append({name, s->value(name)});
      }
      const std::unique_ptr<TStoragePropertyInterceptor> interceptor = NewInterceptorFor<TColumnEh>(column);
      // The fallback takes Width only when it parses as an integer and Visible only as the text
      // true or false in any case; anything else is ignored and reported false.
      ReadBackStoredValues(interceptor.get(), values, [column](const QString& name, const QVariant& value) {
        bool ok = false;
        if (name == QLatin1String("Width")) {
          const int w = value.toInt(&ok);
          if (ok) column->SetWidth(w);
        } else if (name == QLatin1String("Visible")) {
          const QString text = value.toString().toLower();
          ok = text == QLatin1String("true") || text == QLatin1String("false");
          if (ok) column->SetVisible(text == QLatin1String("true"));
        }
        return ok;
      });
    }
    s->endArray();
  }
  // Outside the layout lock, so that the markers keep their sort order in the grid.
  if (markersStored) {
    // Clearing first means a column with no stored marker ends without one.
    for (int k = 0; k < columns->Count(); ++k) columns->Items(k)->Title()->SetSortMarker(smNoneEh);
    // stable_sort orders by SortIndex and keeps file order among equal indices; stored indices 2
    // then 1 set the index-1 column's marker first.
    std::stable_sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.index < b.index; });
    for (const Marker& m : markers) m.column->Title()->SetSortMarker(m.marker);
  }
  // Column order is put back last, after widths and markers, through the columns interceptor; with
  // no stored ColumnsIndex the current order stays.
  if (s->contains(QStringLiteral("ColumnsIndex"))) {
    const std::unique_ptr<TStoragePropertyInterceptor> interceptor = NewInterceptorFor<TDBGridColumnsEh>(columns);
    ReadBackStoredValues(interceptor.get(), {{QStringLiteral("ColumnsIndex"), s->value(QStringLiteral("ColumnsIndex"))}},
                         nullptr);
  }
  // Leaves the group that EnterStoredSection entered.
  s->endGroup();
  return true;
}

// Saves the normal bounds, the focused child's name, the screen's pixels per inch and the window
// state; on restore every key is handed to the widget interceptor to interpret.
void TPropStorageEh::SaveFormPlacement(QWidget* form, const QString& section) const {
  Settings s(IniFileName);
  s.BeginNewSection(SectionOf(form, section));
  const QRect r = FormNormalBounds(form);
  const QWidget* focus = form->focusWidget();
  // Only a focused child is named; no focus, or focus on the form itself, stores an empty name.
  s->setValue(QStringLiteral("ActiveControl"), focus && focus != form ? focus->objectName() : QString());
  s->setValue(QStringLiteral("Height"), r.height());
  s->setValue(QStringLiteral("Left"), r.left());
  s->setValue(QStringLiteral("PixelsPerInch"), ScreenPixelsPerInch());
  s->setValue(QStringLiteral("Top"), r.top());
  s->setValue(QStringLiteral("Width"), r.width());
  s->setValue(QStringLiteral("WindowState"), WindowStateName(WindowStateOf(form)));
  s.EndSectionAndFlush(IniFileName);
}

bool TPropStorageEh::RestoreFormPlacement(QWidget* form, const QString& section) const {
  Settings s(IniFileName);
  if (!s.EnterStoredSection(SectionOf(form, section))) return false;
  TStoredValuesEh values;
  // Every key in the section is collected, whoever wrote it; with no interceptor none of them is
  // applied.
  for (const QString& key : s->childKeys()) values.append({key, s->value(key)});
  s->endGroup();
  const std::unique_ptr<TStoragePropertyInterceptor> interceptor = NewInterceptorFor<QWidget>(form);
  // A window has no stored property of its own beyond those the interceptor takes over.
  ReadBackStoredValues(interceptor.get(), values, nullptr);
  return true;
}
