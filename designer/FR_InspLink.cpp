// The link between the designer's selection and the object inspector: filling the rows from
// the selected objects (or the page) and writing a committed value back.
#include <QMessageBox>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "designer/FR_Desgn.h"
#include "designer/FR_Insp.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "report/FR_Report.h"
#include "report/FR_Utils.h"

namespace {

// The page's rows: the page is no declared-property object, so the designer names them.
struct PageProp {
  const char* name;
  uint16_t kind;
  // Marks rows that appear only when the page's type is ptDialog; on a report page they are
  // filtered out before the rows are built.
  bool dialogOnly;
};
// The order here does not matter, because the rows are sorted by name before they are added. Rows
// with pkSize are shown through SizeText rather than as raw values.
const PageProp kPageProps[] = {
    {"Name", pkString, false},       {"Type", pkChoice, false},     {"PrintToPrevPage", pkBoolean, false},
    {"Columns", pkInteger, false},   {"ColumnGap", pkSize, false},  {"Caption", pkString, true},
    {"Left", pkSize, true},          {"Top", pkSize, true},         {"Width", pkSize, true},
    {"Height", pkSize, true},        {"Color", pkColor, true},
};

// Any name not listed returns Null. Type and Color come back as plain ints, so Type matches the
// choice array {0, 1} given to its row.
Variant readPage(const TfrPage* p, const QString& n) {
  if (n == "Name") return p->Name;
  if (n == "Type") return int(p->PageType);
  if (n == "PrintToPrevPage") return p->PrintToPrevPage;
  if (n == "Columns") return p->Columns;
  if (n == "ColumnGap") return p->ColumnGap;
  if (n == "Caption") return p->Caption;
  if (n == "Left") return p->Left;
  if (n == "Top") return p->Top;
  if (n == "Width") return p->Width;
  if (n == "Height") return p->Height;
  if (n == "Color") return int(p->Color);
  return Variant::null();
}

// Type is not handled here; the committing code changes it through SetPageType. Unknown names are
// ignored. Columns is clamped to at least 1, so 0 or -3 stores 1.
void writePage(TfrPage* p, const QString& n, const Variant& v) {
  if (n == "Name") {
    // A blank name keeps the old one; otherwise the name is stored trimmed.
    if (!v.toString().trimmed().isEmpty()) p->Name = v.toString().trimmed();
  } else if (n == "PrintToPrevPage") p->PrintToPrevPage = v.toBool();
  else if (n == "Columns") p->Columns = std::max(1, v.toInt());
  else if (n == "ColumnGap") p->ColumnGap = v.toInt();
  else if (n == "Caption") p->Caption = v.toString();
  else if (n == "Left") p->Left = v.toInt();
  else if (n == "Top") p->Top = v.toInt();
  else if (n == "Width") p->Width = v.toInt();
  else if (n == "Height") p->Height = v.toInt();
  else if (n == "Color") p->Color = v.toInt();
}

}  // namespace

bool TfrDesignerForm::ReportPageShown() const {
  const TfrPage* p = model_.Page();
  return p && p->PageType == ptReport;
}

// Shows pixels as a plain integer when the page is not a report page or Units is 0 (120 stays
// "120"); otherwise shows them converted to the unit with two decimals.
QString TfrDesignerForm::SizeText(int pixels) const {
  const int u = model_.Settings.Units;
  if (!ReportPageShown() || u == 0) return QString::number(pixels);
  return QString::number(PixelsToUnits(pixels, u), 'f', 2);
}

// Same rule as SizeText for fractional pixels, such as float sizes, using FloatToStr when no unit
// applies.
QString TfrDesignerForm::FractionalSizeText(double pixels) const {
  const int u = model_.Settings.Units;
  if (!ReportPageShown() || u == 0) return FloatToStr(pixels);
  return QString::number(PixelsToUnits(pixels, u), 'f', 2);
}

// Does nothing while a commit is running, so rows are not rebuilt under InspectorCommitted. Its
// Refill guard fills the rows again once Committing is cleared.
void TfrDesignerForm::FillInspector() {
  if (!Inspector || Inspector->Committing) return;
  Inspector->LocalizedNames = model_.Settings.LocalizedPropNames;
  Inspector->ClearRows();
  Inspector->InspectedName.clear();
  Inspector->InspectedObject = nullptr;
  TfrPage* page = model_.Page();
  if (!page) return;
  // When sizes are shown in a unit they are edited as floats; in pixels they are edited as
  // integers.
  const bool sizeAsUnits = ReportPageShown() && model_.Settings.Units != 0;
  const uint16_t sizeKind = sizeAsUnits ? pkFloat : pkInteger;
  const QList<TfrView*> sel = model_.Selection();
  if (sel.isEmpty()) {
    std::vector<const PageProp*> props;
    for (const PageProp& pp : kPageProps)
      if (!pp.dialogOnly || page->PageType == ptDialog) props.push_back(&pp);
    // Sorted with qstrcmp on the Latin-1 names, so the order is by byte value.
    std::sort(props.begin(), props.end(), [](auto a, auto b) { return qstrcmp(a->name, b->name) < 0; });
    for (const PageProp* pp : props) {
      const QString n = QString::fromLatin1(pp->name);
      Variant v = readPage(page, n);
      uint16_t kind = pp->kind;
      if (kind & pkSize) {
        Inspector->AddShownRow(n, SizeText(v.toInt()), {}, Variant::null(), {}, uint16_t(kind | sizeKind));
      } else if (n == "Type") {
        Inspector->AddRow(n, v, {}, Variant::array({0, 1}), {QStringLiteral("ptReport"), QStringLiteral("ptDialog")},
                          kind);
      } else {
        Inspector->AddRow(n, v, {}, Variant::null(), {}, kind);
      }
    }
    Inspector->InspectedObject = page;
    Inspector->InspectedName = QStringLiteral("Page") + QString::number(model_.CurPage + 1);
  } else {
    // Rows come from the top selected object's properties. A property is kept only if every
    // selected object has it with a non-zero type, and frdtOneObject properties are dropped when
    // more than one object is selected.
    TfrView* top = model_.TopSelected();
    std::vector<TfrPropRec*> props;
    for (const auto& rec : top->Properties()) {
      if (rec->type == 0) continue;
      if (sel.size() > 1 && (rec->type & frdtOneObject)) continue;
      bool everywhere = true;
      for (TfrView* v : sel) {
        TfrPropRec* r = FindPropRec(v, rec->name);
        if (!r || r->type == 0) everywhere = false;
      }
      if (everywhere) props.push_back(rec.get());
    }
    std::stable_sort(props.begin(), props.end(), [](auto a, auto b) { return a->name < b->name; });
    for (TfrPropRec* rec : props) {
      uint16_t kind = rec->type;
      QString value;
      // Editor-only properties with no string part show "(Name)" instead of a value.
      if ((kind & frdtHasEditor) && !(kind & frdtString)) {
        value = '(' + rec->name + ')';
      } else {
        // The text must be the same on every selected object; if any differ the row is left blank.
        // For example, widths 10 and 12 give an empty value.
        bool first = true;
        for (TfrView* v : sel) {
          Variant raw = v->PropRead(rec->name);
          QString text;
          if (kind & frdtSize) text = (kind & frdtFloat) ? FractionalSizeText(raw.toDouble()) : SizeText(raw.toInt());
          else {
            // A throwaway TProp formats the raw value exactly as a row would (True/False, colour
            // names, choice names), so the texts can be compared.
            TProp probe;
            probe.PropKind = kind;
            probe.ChoiceNames = rec->enumNames;
            probe.ChoiceValues = rec->enumValues;
            probe.StoreValue(raw);
            text = probe.ValueText;
          }
          if (first) value = text;
          else if (text != value) value.clear();
          first = false;
        }
      }
      // Integer sizes lose pkFloat and take sizeKind, so in pixels they become pkInteger. Float
      // sizes keep their kind.
      if (kind & frdtSize) kind = uint16_t((kind & frdtFloat) ? kind : ((kind & ~pkFloat) | sizeKind));
      // The text is already the shown text: store it as a string.
      Inspector->AddShownRow(rec->name, value, rec->editor, rec->enumValues, rec->enumNames, kind);
    }
    // Only a single selection names an inspected object; with several selected, both fields stay
    // cleared.
    if (sel.size() == 1) {
      Inspector->InspectedObject = top;
      Inspector->InspectedName = top->Name;
    }
  }
}

void TfrDesignerForm::RefreshInspector() {
  if (!Inspector || Inspector->Committing) return;
  FillInspector();
  Inspector->RefreshRows();
}

// Refill's destructor runs on every return and while an EConvertError unwinds. It clears
// Committing and then rebuilds the inspector, surface, tabs, field list and status.
void TfrDesignerForm::InspectorCommitted(int row) {
  struct Refill {
    TfrDesignerForm* f;
    ~Refill() {
      f->Inspector->Committing = false;
      f->FillInspector();
      f->Inspector->RefreshRows();
      f->RepaintSurface();
      f->refreshTabs();
      f->RefreshFieldList();
      f->updateStatus();
    }
  } refill{this};
  // An out-of-range row only triggers the refresh.
  if (row < 0 || row >= Inspector->RowCount()) return;
  const QString name = Inspector->RowName(row);
  const uint16_t kind = Inspector->Row(row)->PropKind;
  // A value is shown rounded (a size to the unit, a number to four digits): its text committed
  // as shown keeps every object's own.
  if (Inspector->Row(row)->ValueText.trimmed() == Inspector->Row(row)->ShownText.trimmed()) return;
  // A size typed in a unit is converted back to pixels only on a report page with a non-zero
  // Units.
  const bool toPixels = (kind & pkSize) && ReportPageShown() && model_.Settings.Units != 0;
  const QList<TfrView*> selected = model_.Selection();
  // Page rows have no property record, so page sizes never take the frame-width path.
  const TfrPropRec* rec = selected.isEmpty() ? nullptr : FindPropRec(model_.TopSelected(), name);
  Variant value;
  // A float size whose property is also float, such as a frame width, keeps fractions of a pixel
  // instead of being rounded to an int.
  if ((kind & pkSize) && (kind & pkFloat) && rec && (rec->type & frdtFloat)) {
    // A frame width: in thousandths of a pixel from another unit, and only one the template
    // keeps as it is.
    const QString typed = Inspector->Row(row)->ValueText.trimmed();
    const std::optional<double> entered = ReadTypedFrameWidth(typed);
    if (!entered) throw EConvertError(QString::fromUtf8("“%1”不是有效的数值").arg(typed));
    const double pixels =
        toPixels ? std::round(UnitsToPixels(*entered, model_.Settings.Units) * 1000) / 1000 : *entered;
    if (!FrameWidthKept(pixels)) throw EConvertError(FrameWidthRangeText(typed));
    value = pixels;
  } else {
    // RowValue can throw EConvertError when the text does not convert for the row's kind.
    value = Inspector->RowValue(row);
    if (kind & pkSize) {
      // A length beyond the bound of the template's readers is refused with its range in the
      // shown unit: saved, the template would not open again.
      const double pixels = toPixels ? UnitsToPixels(value.toDouble(), model_.Settings.Units) : value.toDouble();
      // The longest length as this box shows it, which reads back within the bound.
      const double most = toPixels ? std::round(PixelsToUnits(kMaxLength, model_.Settings.Units) * 100) / 100
                                   : double(kMaxLength);
      // Both limits apply: the pixel bound, and the largest value as shown in this unit rounded to
      // two decimals.
      if (!IsLengthInBound(std::round(pixels)) || std::fabs(value.toDouble()) > most) {
        throw EConvertError(QStringLiteral("%1“%2”超出范围：应在 %3 到 %4 之间")
                                .arg(name, Inspector->Row(row)->ValueText.trimmed(), FloatToStr(-most), FloatToStr(most)));
      }
      // Stored as whole pixels, so 12.6 becomes 13.
      value = int(std::lround(pixels));
    }
  }
  const QList<TfrView*> sel = model_.Selection();
  if (sel.isEmpty()) {
    TfrPage* page = model_.Page();
    // Choosing the same type does nothing. On a page that has objects the user must confirm, and
    // if they do, the page's objects are cleared after the type changes.
    if (name == "Type") {
      const int type = value.toInt();
      if (type == page->PageType) return;
      if (!page->Objects.empty() &&
          MessageBoxFlags(LocaleText(55436), LocaleText(55437), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
      model_.SetPageType(model_.CurPage, uint8_t(type));
      page->Objects.clear();
    } else {
      writePage(page, name, value);
    }
    MarkModified(true);
    // Reloads the current page so a changed type or size shows.
    SetCurrentPage(model_.CurPage);
    return;
  }
  BeginChange();
  for (TfrView* v : sel) {
    if (name == "Name") {
      const QString newName = value.toString().trimmed();
      // Names that are empty, unchanged, on a frrfDontModify object or not unique are skipped
      // without a message.
      if (newName.isEmpty() || newName == v->Name || (v->Restrictions & frrfDontModify)) continue;
      if (!report_->IsUniqueObjectName(newName)) continue;
      // Bands that name this one as their child follow the new name.
      for (const auto& p : report_->Pages)
        for (const auto& o : p->Objects)
          if (o->Typ == gtBand) {
            // Child links are updated before PropWrite, while v->Name still holds the old name
            // that the comparison needs.
            auto* b = static_cast<TfrBandView*>(o.get());
            if (b->ChildBand == v->Name) b->ChildBand = newName;
          }
      v->PropWrite(name, newName);
      continue;
    }
    // Objects restricted by frrfDontMove or frrfDontSize ignore moves or resizes; every other
    // property is still written.
    if ((name == "Left" || name == "Top") && (v->Restrictions & frrfDontMove)) continue;
    if ((name == "Width" || name == "Height") && (v->Restrictions & frrfDontSize)) continue;
    v->PropWrite(name, value);
  }
  // The group rectangle is recomputed because positions or sizes may have changed.
  controller_.ComputeGroupRect();
}

void TfrDesignerForm::ShowInspector() {
  if (!Inspector) return;
  RefreshInspector();
  // Placement happens only the first time the inspector is shown. After that it keeps wherever the
  // user left it.
  if (!Inspector->isVisible() && !inspectorPlaced_) {
    // The first time it floats at the right edge of the design area.
    inspectorPlaced_ = true;
    const QPoint topRight = ScrollBox1->mapToGlobal(QPoint(ScrollBox1->width(), 0));
    // Placed 24 pixels in from the right edge and 8 below the top of the scroll box.
    Inspector->move(topRight.x() - Inspector->width() - 24, topRight.y() + 8);
  }
  Inspector->ShowInspector();
}

void TfrDesignerForm::createInspector() {
  Inspector = new TfrInspForm(this);
  Inspector->OnValueCommitted = [this](int row) { InspectorCommitted(row); };
  Inspector->OnListObjects = [this](QStringList& names) {
    if (TfrPage* p = model_.Page())
      for (const auto& o : p->Objects) names << o->Name;
    // Lists the current page's objects, then "Page1" to "PageN", in the same form as InspectedName
    // for a page.
    for (int i = 0; i < model_.PageCount(); ++i) names << QStringLiteral("Page") + QString::number(i + 1);
  };
  Inspector->OnPickObject = [this](const QString& name) { SelectByName(name); };
}
