/*
 * Provides the base of the report object model. Engine-wide globals are function-local statics.
 * Each view declares its property table the first time it is asked for it, and scripts read and
 * write properties by upper-cased name. Every view type writes and reads a binary record whose
 * layout depends on the global StreamVersion and on the view's StreamMode, and lengths read back
 * are checked against kMaxLength. A factory creates views from a type code, with add-in classes
 * registered by name. Pages own their views, store their own record, and script names such as
 * "Object.Property" are resolved to an object and a property. Build errors end up in the shared
 * ErrorText.
 */
#include "report/FR_Class.h"
#include "report/FR_Dialog.h"

#include <QBuffer>
#include <QLocale>
#include <type_traits>
#include <algorithm>
#include <QMap>
#include <QRegularExpression>
#include <cmath>

#include "platform/operatortext.h"
#include "platform/typednumber.h"
#include "report/FR_Intrp.h"
#include "report/FR_Pars.h"
#include "report/FR_Utils.h"

// ---- engine-wide state
bool& BuildMode() { static bool v = false; return v; }
// Each global is a static created on first use and returned by reference, so callers can both read
// and assign it.
bool& FirstPassRunning() { static bool v = false; return v; }
uint32_t& ObjectIDCounter() { static uint32_t v = 0; return v; }
bool& ErrorFlag() { static bool v = false; return v; }
QString& ErrorText() { static QString v; return v; }
TfrReport*& CurrentReport() { static TfrReport* v = nullptr; return v; }
TfrPage*& CurrentPage() { static TfrPage* v = nullptr; return v; }
TfrView*& CurrentView() { static TfrView* v = nullptr; return v; }
TfrEditorHooks& EditorHooks() { static TfrEditorHooks h; return h; }

// ---- properties
TfrObject::~TfrObject() = default;

// Names are cut to 32 characters. The editor callback is stored together with the object it edits.
void TfrObject::AddProperty(const QString& name, uint16_t type, std::function<void()> editor) {
  auto p = std::make_unique<TfrPropRec>();
  p->name = name.left(32);
  p->type = type;
  p->editor = std::move(editor);
  p->editorObject = this;
  props_.push_back(std::move(p));
}

// Empty names at the end are dropped, so "a;b;" gives two names; values are kept only when given
// as an array, else null.
void TfrObject::AddEnumProperty(const QString& name, const QString& texts, const Variant& values) {
  auto p = std::make_unique<TfrPropRec>();
  p->name = name.left(32);
  p->type = frdtEnum;
  SplitSemicolonList(texts, p->enumNames);
  while (!p->enumNames.isEmpty() && p->enumNames.last().isEmpty()) p->enumNames.removeLast();
  p->enumValues = values.isArray() ? values : Variant::null();
  props_.push_back(std::move(p));
}

// Declared on first use; subclasses fill the list in DeclareProps, and any later call returns the
// same list.
const std::vector<std::unique_ptr<TfrPropRec>>& TfrObject::Properties() {
  if (props_.empty()) DeclareProps();
  return props_;
}

// Names match without regard to case; a null object finds nothing.
TfrPropRec* FindPropRec(TfrObject* object, const QString& name) {
  if (!object) return nullptr;
  for (const auto& p : object->Properties())
    if (p->name.compare(name, Qt::CaseInsensitive) == 0) return p.get();
  return nullptr;
}

QString FontSizeRangeText(const QString& typed) {
  return QStringLiteral("字号“%1”无效：字号应在 %2 到 %3 之间").arg(typed).arg(kMinFontSize).arg(kMaxFontSize);
}

bool IsLengthInBound(double value) { return value >= -kMaxLength && value <= kMaxLength; }

// NaN becomes 0 and other values are clamped to ±kMaxLength, keeping their fraction.
double BoundedFractionalLength(double value) {
  return std::isnan(value) ? 0.0 : std::clamp(value, double(-kMaxLength), double(kMaxLength));
}

// After clamping, the int conversion truncates toward zero: 12.7 gives 12 and -3.9 gives -3.
int BoundedLength(double value) {
  if (std::isnan(value)) return 0;
  return int(std::clamp(value, double(-kMaxLength), double(kMaxLength)));
}

namespace {

// A length read from a stored report: refused, naming it and the bounds, when beyond them. The
// value is named digit for digit as read (a fractional one just past the bound would otherwise
// show as the bound itself).
template <class T>
T CheckedStoredLength(T value, const char* what) {
  // NaN fails both comparisons in IsLengthInBound, so a NaN length is refused as well.
  if (!IsLengthInBound(value))
    throw EStoredValueError(QStringLiteral("%1“%2”无效：应在 %3 到 %4 之间")
                                .arg(QLatin1String(what))
                                .arg(std::is_floating_point_v<T> ? QString::number(double(value), 'f', QLocale::FloatingPointShortest)
                                                                 : QString::number(qint64(value)))
                                .arg(-kMaxLength)
                                .arg(kMaxLength));
  return value;
}

}  // namespace

// While TStoredValuesAsWritten is active, out-of-range values are clamped instead of refused.
int StoredLength(int32_t value, const char* what) {
  if (TStoredValuesAsWritten::active()) return BoundedLength(value);
  return int(CheckedStoredLength(value, what));
}

double StoredLength(double value, const char* what) {
  if (TStoredValuesAsWritten::active()) return BoundedFractionalLength(value);
  return CheckedStoredLength(value, what);
}

// Stored as a whole int32, so a fractional length loses its fraction: 12.7 is written as 12.
void WriteLength(QIODevice& s, double value) { frs::WriteI32(s, BoundedLength(value)); }

// Expects the name already upper-cased. Returns false for names that are not font properties so
// the caller can try others; the size passes through BoundedFontSize.
bool WriteFontProperty(TFont& font, const QString& name, const Variant& value) {
  if (name == QLatin1String("FONT.NAME")) font.setName(value.toString());
  else if (name == QLatin1String("FONT.SIZE")) font.setSize(BoundedFontSize(value.toInt()));
  else if (name == QLatin1String("FONT.STYLE")) font.setStyle(FontStyleFromStored(uint8_t(value.toInt())));
  else if (name == QLatin1String("FONT.COLOR")) font.setColor(value.toInt());
  else return false;
  return true;
}

Variant ReadFontProperty(const TFont& font, const QString& name) {
  if (name == QLatin1String("FONT.NAME")) return font.name();
  if (name == QLatin1String("FONT.SIZE")) return font.size();
  if (name == QLatin1String("FONT.STYLE")) return int(FontStyleToStored(font.style()));
  if (name == QLatin1String("FONT.COLOR")) return int(font.color());
  return Variant::null();
}

// Handles list calls on the list named L and returns whether the method matched. The ADD, DELETE
// and INDEXOF arguments are evaluated as expressions, while the index-property arguments are used
// as given. Out-of-range indices are ignored, and INDEXOF compares without case and gives -1 when
// nothing matches.
bool ListPropertyMethod(QStringList& list, const QString& method, Variant& result, const Variant& a1,
                        const Variant& a2, const Variant& a3, const QString& L) {
  auto eval = [](const Variant& v) { return ReportParser().Evaluate(v.toString()); };
  if (method == QLatin1String("SETINDEXPROPERTY")) {
    if (a1.toString().compare(L, Qt::CaseInsensitive) == 0) {
      int i = a2.toInt();
      if (i >= 0 && i < list.size()) list[i] = a3.toString();
    }
  } else if (method == QLatin1String("GETINDEXPROPERTY")) {
    if (a1.toString().compare(L, Qt::CaseInsensitive) == 0) {
      int i = a2.toInt();
      if (i >= 0 && i < list.size()) result = list[i];
    }
  } else if (method == L + QLatin1String(".ADD")) {
    list.append(eval(a1).toString());
  } else if (method == L + QLatin1String(".CLEAR")) {
    list.clear();
  } else if (method == L + QLatin1String(".DELETE")) {
    int i = eval(a1).toInt();
    if (i >= 0 && i < list.size()) list.removeAt(i);
  } else if (method == L + QLatin1String(".INDEXOF")) {
    QString t = eval(a1).toString();
    int found = -1;
    for (int i = 0; i < list.size(); ++i)
      if (list[i].compare(t, Qt::CaseInsensitive) == 0) { found = i; break; }
    result = found;
  } else {
    return false;
  }
  return true;
}

// ---- the view base
TfrView::TfrView() {
  // Two decimals and the locale's decimal separator.
  Format = uint32_t(2) << 8 | uint32_t('.');
}
// Keeps CurrentView from pointing at a destroyed view.
TfrView::~TfrView() {
  if (CurrentView() == this) CurrentView() = nullptr;
}

// Rebuilds the table from scratch. The hook wrapper looks the editor hook up when it is called, so
// hooks installed after declaration still work. Frame properties are skipped when withFrame is
// false, as band views ask.
void TfrView::declareViewProps(bool withFrame) {
  ClearProperties();
  auto hook = [this](std::function<void(TfrView*)> TfrEditorHooks::*h) {
    return [this, h]() { if (EditorHooks().*h) (EditorHooks().*h)(this); };
  };
  AddProperty("Name", frdtString | frdtOneObject);
  AddProperty("Left", frdtSize);
  AddProperty("Top", frdtSize);
  AddProperty("Width", frdtSize);
  AddProperty("Height", frdtSize);
  AddProperty("Flags", 0);
  if (withFrame) {
    AddProperty("FrameTyp", frdtInteger);
    AddProperty("FrameWidth", frdtSize | frdtFloat);
    AddProperty("FrameColor", frdtColor);
    AddEnumProperty("FrameStyle", "psSolid;psDash;psDot;psDashDot;psDashDotDot;psDouble",
                    Variant::array({0, 1, 2, 3, 4, 5}));
    AddProperty("FillColor", frdtColor);
    AddProperty("Tag", frdtString | frdtHasEditor, hook(&TfrEditorHooks::EditTag));
    AddEnumProperty("BandAlign", "baNone;baLeft;baRight;baCenter;baWidth;baBottom;baTop;baRest",
                    Variant::array({0, 1, 2, 3, 4, 5, 6, 7}));
  }
  AddProperty("Visible", frdtBoolean);
  AddProperty("Memo", frdtString | frdtHasEditor, hook(&TfrEditorHooks::EditMemo));
  AddProperty("Memo.Count", 0);
  AddProperty("Restrictions", frdtHasEditor, hook(&TfrEditorHooks::EditRestrictions));
}

void TfrView::DeclareProps() { declareViewProps(true); }

// Matches the upper-cased name, clamps lengths through BoundedLength and ignores unknown names.
// STRETCHED sets or clears bit 1 of Flags, and DATAFIELD replaces the memo with a single line.
void TfrView::PropWrite(const QString& name, const Variant& value) {
  const QString n = name.toUpper();
  if (n == "NAME") Name = value.toString();
  else if (n == "LEFT") Left = BoundedLength(value.toDouble());
  else if (n == "TOP") Top = BoundedLength(value.toDouble());
  else if (n == "WIDTH") Width = BoundedLength(value.toDouble());
  else if (n == "HEIGHT") Height = BoundedLength(value.toDouble());
  else if (n == "FLAGS") Flags = uint16_t(value.toInt());
  else if (n == "FRAMETYP") FrameTyp = uint16_t(value.toInt());
  else if (n == "FRAMESTYLE") FrameStyle = uint16_t(value.toInt());
  else if (n == "FRAMEWIDTH") {
    // A script's width is one an entry takes: the built page's record would draw another.
    const double width = value.toDouble();
    if (!FrameWidthKept(width)) throw EConvertError(FrameWidthRangeText(FloatToStr(width)));
    FrameWidth = width;
  }
  else if (n == "FRAMECOLOR") FrameColor = value.toInt();
  else if (n == "FILLCOLOR") FillColor = value.toInt();
  else if (n == "VISIBLE") Visible = value.toBool();
  else if (n == "MEMO") Memo = SplitLines(value.toString());
  else if (n == "GAPX") GapX = BoundedLength(value.toDouble());
  else if (n == "GAPY") GapY = BoundedLength(value.toDouble());
  else if (n == "STRETCHED") Flags = uint16_t(value.toBool() ? (Flags | 1) : (Flags & ~1));
  else if (n == "BANDALIGN") BandAlign = uint8_t(value.toInt());
  else if (n == "DATAFIELD") Memo = QStringList{value.toString()};
  else if (n == "TAG") Tag = value.toString();
}

// Unknown names give null, which the subclasses' PropRead take as "not answered here". The memo is
// joined with CRLF.
Variant TfrView::PropRead(const QString& name) {
  const QString n = name.toUpper();
  if (n == "NAME") return Name;
  if (n == "LEFT") return Left;
  if (n == "TOP") return Top;
  if (n == "WIDTH") return Width;
  if (n == "HEIGHT") return Height;
  if (n == "FLAGS") return int(Flags);
  if (n == "FRAMETYP") return int(FrameTyp);
  if (n == "FRAMESTYLE") return int(FrameStyle);
  if (n == "FRAMEWIDTH") return FrameWidth;
  if (n == "FRAMECOLOR") return int(FrameColor);
  if (n == "FILLCOLOR") return int(FillColor);
  if (n == "VISIBLE") return Visible;
  if (n == "MEMO") return Memo.join("\r\n");
  if (n == "GAPX") return GapX;
  if (n == "GAPY") return GapY;
  if (n == "STRETCHED") return bool(Flags & 1);
  if (n == "BANDALIGN") return int(BandAlign);
  if (n == "DATAFIELD") return Memo.isEmpty() ? QString() : Memo[0];
  if (n == "MEMO.COUNT") return int(Memo.size());
  if (n == "TAG") return Tag;
  return Variant::null();
}

// The memo list methods run first through ListPropertyMethod; HIDE and SHOW go through PropWrite
// so subclass overrides still see the write. The result stays null unless a list method sets it.
Variant TfrView::InvokeMethod(const QString& name, const Variant& a1, const Variant& a2, const Variant& a3) {
  Variant result = Variant::null();
  ListPropertyMethod(Memo, name, result, a1, a2, a3, QStringLiteral("MEMO"));
  if (name == QLatin1String("HIDE")) PropWrite("Visible", false);
  else if (name == QLatin1String("SHOW")) PropWrite("Visible", true);
  return result;
}

void TfrView::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

// Tries BaseName1 up to BaseName10000: unique across the report when there is a current report,
// else only within the parent page. If all are taken, the name stays empty.
void TfrView::MakeUniqueName() {
  Name.clear();
  TfrReport* r = CurrentReport();
  for (int n = 1; n <= 10000; ++n) {
    QString candidate = BaseName + QString::number(n);
    bool unique = r ? r->IsUniqueObjectName(candidate) : (!ParentPage || !ParentPage->FindObject(candidate));
    if (unique) {
      PropWrite("Name", candidate);
      return;
    }
  }
}

// Frame width in the record: the whole number itself when whole and at most 10, else × 1000;
// within the bound the reader takes.
namespace {
int32_t storedFrameWidth(double w) {
  w = BoundedFractionalLength(w);
  // Worked cases: 2 is stored as 2, 0.5 as 500, and 12 as 12000, since whole widths above 10 are
  // scaled as well.
  if (w <= 10 && w == std::floor(w)) return int32_t(w);
  const long long thousandths = std::llround(w * 1000);
  if (thousandths > 10) return int32_t(thousandths);
  // Thousandths up to 10 would read back as whole pixels (0.01 as 10): a width the record cannot
  // hold (only a template read from an XML file has one) is written as the nearer of the whole
  // width and the least fraction the record holds, 0.011.
  const double whole = std::round(w);
  return std::fabs(w - whole) <= std::fabs(0.011 - w) ? int32_t(whole) : 11;
}

// Inverse of storedFrameWidth: 7 reads as 7 and 500 as 0.5.
double frameWidthFromRecord(int32_t stored) { return stored <= 10 ? double(stored) : stored / 1000.0; }
}  // namespace

// A width is held when the round trip gives it back exactly: 0.5 is held, while 1.2345 comes back
// as 1.235 and is not.
bool FrameWidthHeldByRecord(double width) {
  return IsLengthInBound(width) && frameWidthFromRecord(storedFrameWidth(width)) == width;
}

bool FrameWidthKept(double width) {
  // A width is no negative length, though the record would give a negative whole one back.
  return width >= 0 && FrameWidthHeldByRecord(width);
}

QString FrameWidthRangeText(const QString& typed) {
  return QStringLiteral("框线宽“%1”超出范围：应为 0，或 0.011 到 %2 之间至多三位小数的数")
      .arg(typed.trimmed())
      .arg(kMaxLength);
}

// Reads with the decimal-comma box settings; infinite or NaN values count as unreadable.
std::optional<double> ReadTypedFrameWidth(const QString& typed) {
  double width = 0;
  if (!TryReadNumberBoxText(typed, width, DecimalCommaBoxSettings()) || !std::isfinite(width)) return std::nullopt;
  return width;
}

// For example, 0.5 gives "0,5".
QString FrameWidthBoxText(double width) {
  // The fewest digits that read back as the width, written out in full.
  QString text = QString::number(width, 'f', QLocale::FloatingPointShortest);
  return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// VersionMajor is set to 2 before writing, so the reader sees a major above 1 and reads the
// BandAlign byte at the end. Template records (StreamMode 0) also carry the format, script and
// visibility; built-page records store the evaluated memo instead. The field order must match
// LoadRecord.
void TfrView::StoreRecord(QIODevice& s) {
  VersionMajor = 2;
  WriteCountedString(s, Name);
  frs::WriteU8(s, VersionMajor);
  frs::WriteU8(s, VersionMinor);
  WriteLength(s, Left);
  WriteLength(s, Top);
  WriteLength(s, Width);
  WriteLength(s, Height);
  frs::WriteU16(s, Flags);
  frs::WriteU16(s, FrameTyp);
  frs::WriteI32(s, storedFrameWidth(FrameWidth));
  frs::WriteI32(s, FrameColor);
  frs::WriteU16(s, FrameStyle);
  frs::WriteI32(s, FillColor);
  if (StreamMode == 0) {
    frs::WriteU32(s, Format);
    WriteCountedString(s, FormatStr);
  }
  WriteCountedMemo(s, StreamMode == 0 ? Memo : EvaluatedMemo);
  if (StreamMode == 0) {
    WriteCountedMemo(s, Script);
    frs::WriteU16(s, Visible ? 1 : 0);
  }
  frs::WriteU16(s, Restrictions);
  WriteCountedString(s, Tag);
  WriteLength(s, GapX);
  WriteLength(s, GapY);
  frs::WriteU8(s, BandAlign);
}

// Relies on the caller having set StreamVersion and StreamMode. Records without a name (before 24,
// or 23 in built-page form) get a generated one. Without version bytes, VersionMajor keeps its
// current value and still decides whether BandAlign is read.
void TfrView::LoadRecord(QIODevice& s) {
  const int v = StreamVersion();
  if (v > 23 || (v == 23 && StreamMode == 0))
    Name = ReadStreamString(s);
  else
    MakeUniqueName();
  if (v > 23) {
    VersionMajor = frs::ReadU8(s);
    VersionMinor = frs::ReadU8(s);
  }
  Left = StoredLength(frs::ReadI32(s), "Left");
  Top = StoredLength(frs::ReadI32(s), "Top");
  Width = StoredLength(frs::ReadI32(s), "Width");
  Height = StoredLength(frs::ReadI32(s), "Height");
  Flags = frs::ReadU16(s);
  FrameTyp = frs::ReadU16(s);
  int32_t fw = frs::ReadI32(s);
  // Converted from the record form first, so the bound applies to the width itself.
  FrameWidth = StoredLength(frameWidthFromRecord(fw), "FrameWidth");
  FrameColor = frs::ReadI32(s);
  FrameStyle = frs::ReadU16(s);
  FillColor = frs::ReadI32(s);
  if (StreamMode == 0) {
    Format = frs::ReadU32(s);
    FormatStr = ReadStreamString(s);
  }
  ReadStreamMemo(s, Memo);
  if (StreamMode == 0 && v >= 23) {
    ReadStreamMemo(s, Script);
    Visible = frs::ReadU16(s) != 0;
  }
  if (v >= 24) {
    Restrictions = frs::ReadU16(s);
    Tag = ReadStreamString(s);
    GapX = StoredLength(frs::ReadI32(s), "GapX");
    GapY = StoredLength(frs::ReadI32(s), "GapY");
  }
  if (VersionMajor > 1) BandAlign = frs::ReadU8(s);
}

Variant TfrStretcheable::InvokeMethod(const QString& name, const Variant& a1, const Variant& a2, const Variant& a3) {
  Variant r = TfrView::InvokeMethod(name, a1, a2, a3);
  // CALCHEIGHT replaces whatever the base call returned.
  if (name == QLatin1String("CALCHEIGHT")) r = CalcHeight();
  return r;
}

// ---- band view
const QStringList& BandKindNames() {
  // Engine texts 55077 to 55099, one per band kind.
  static const QStringList names = [] {
    // Built once on first call: 23 names, as many as kBandKinds.
    QStringList l;
    for (int id = 55077; id <= 55099; ++id) l.append(LocaleText(id));
    return l;
  }();
  return names;
}

TfrBandView::TfrBandView() {
  Typ = gtBand;
  BaseName = "Band";
  Format = 0;
  // 48 is bfOnFirstPage | bfOnLastPage from the band flag bits.
  Flags = 48;
}

static bool kindIn(int k, std::initializer_list<int> kinds) {
  for (int x : kinds)
    if (x == k) return true;
  return false;
}

// Lists the page's other child bands (kind 21) as a semicolon list for the enum property; the
// trailing ';' leaves an empty name that AddEnumProperty drops. Nothing is offered during a build
// or without a page.
QString TfrBandView::ChildBandChoices() const {
  if (BuildMode() || !ParentPage) return {};
  QString r;
  for (const auto& o : ParentPage->Objects)
    if (o.get() != this && o->Typ == gtBand && static_cast<TfrBandView*>(o.get())->BandKind() == 21)
      r += o->Name + ";";
  return r;
}

// Offers the page's master, detail and sub-detail data bands (kinds 5, 8 and 11).
QString TfrBandView::MasterChoices() const {
  if (BuildMode() || !ParentPage) return {};
  QString r;
  for (const auto& o : ParentPage->Objects)
    if (o.get() != this && o->Typ == gtBand && kindIn(static_cast<TfrBandView*>(o.get())->BandKind(), {5, 8, 11}))
      r += o->Name + ";";
  return r;
}

// The properties depend on the band kind at the time of declaration. Page footers (3) get no child
// band, cross data bands (19) get a cross-source editor, and data bands get columns and a source.
// The base Memo entry is renamed OnBeforePrint at the end.
void TfrBandView::DeclareProps() {
  declareViewProps(false);
  const int k = BandKind();
  auto hook = [this](std::function<void(TfrView*)> TfrEditorHooks::*h) {
    return [this, h]() { if (EditorHooks().*h) (EditorHooks().*h)(this); };
  };
  if (k != 3) {
    AddEnumProperty("ChildBand", ChildBandChoices(), Variant::null());
    AddProperty("PrintChildIfInvisible", frdtBoolean);
  }
  if (kindIn(k, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 21})) AddProperty("Stretched", frdtBoolean);
  if (kindIn(k, {0, 1, 5, 6, 8, 9, 11, 12, 16})) AddProperty("FormNewPage", frdtBoolean);
  if (kindIn(k, {5, 8})) AddProperty("PrintIfSubsetEmpty", frdtBoolean);
  if (kindIn(k, {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 21})) AddProperty("Breaked", frdtBoolean);
  if (kindIn(k, {2, 3})) AddProperty("OnFirstPage", frdtBoolean);
  if (k == 3) AddProperty("OnLastPage", frdtBoolean);
  if (kindIn(k, {4, 7, 10, 16, 18})) AddProperty("RepeatHeader", frdtBoolean);
  if (k == 19) AddProperty("DataSource", frdtHasEditor, hook(&TfrEditorHooks::EditCrossSource));
  if (kindIn(k, {5, 8, 11})) {
    AddProperty("Columns", frdtInteger);
    AddProperty("ColumnWidth", frdtSize);
    AddProperty("ColumnGap", frdtSize);
    AddProperty("DataSource", frdtHasEditor, hook(&TfrEditorHooks::EditBandSource));
  }
  if (k == 16) {
    AddProperty("Condition", frdtString);
    AddEnumProperty("Master", MasterChoices(), Variant::null());
  }
  AddProperty("EOF", 0);
  for (auto& p : props_)
    if (p->name == QLatin1String("Memo")) p->name = "OnBeforePrint";
}

// Index b names the flag bit 1 << b, following the band flag bits from FORMNEWPAGE (2) to
// PRINTCHILDIFINVISIBLE (128). Bit 0 is Stretched, which the base class handles.
static const char* const kBandBitNames[] = {nullptr, "FORMNEWPAGE", "PRINTIFSUBSETEMPTY", "BREAKED",
                                            "ONFIRSTPAGE", "ONLASTPAGE", "REPEATHEADER", "PRINTCHILDIFINVISIBLE"};

// The base class writes first, covering the shared names and STRETCHED. A flag name returns right
// away; CONDITION is kept in FormatStr.
void TfrBandView::PropWrite(const QString& name, const Variant& value) {
  TfrView::PropWrite(name, value);
  const QString n = name.toUpper();
  for (int b = 1; b < 8; ++b)
    if (n == QLatin1String(kBandBitNames[b])) {
      Flags = uint16_t(value.toBool() ? (Flags | (1 << b)) : (Flags & ~(1 << b)));
      return;
    }
  if (n == "CHILDBAND") ChildBand = value.toString();
  else if (n == "MASTER") Master = value.toString();
  else if (n == "CONDITION") FormatStr = value.toString();
  else if (n == "COLUMNS") Columns = value.toInt();
  else if (n == "COLUMNGAP") ColumnGap = BoundedLength(value.toDouble());
  else if (n == "COLUMNWIDTH") ColumnWidth = BoundedLength(value.toDouble());
  else if (n == "NEWCOLUMNAFTER") NewColumnAfter = value.toInt();
}

// Any non-null answer from the base class wins, so band names are tried only after it.
Variant TfrBandView::PropRead(const QString& name) {
  Variant r = TfrView::PropRead(name);
  if (!r.isNull()) return r;
  const QString n = name.toUpper();
  for (int b = 1; b < 8; ++b)
    if (n == QLatin1String(kBandBitNames[b])) return bool(Flags & (1 << b));
  if (n == "CHILDBAND") return ChildBand;
  if (n == "MASTER") return Master;
  if (n == "CONDITION") return FormatStr;
  if (n == "EOF") return true;   // outside a build there is no record source
  if (n == "COLUMNS") return Columns;
  if (n == "COLUMNGAP") return ColumnGap;
  if (n == "NEWCOLUMNAFTER") return NewColumnAfter;
  if (n == "COLUMNWIDTH") return ColumnWidth;
  return Variant::null();
}

// With VersionMajor set to 2 by the base class, minor 1 makes 21, which is above 20, so LoadRecord
// reads Master back.
void TfrBandView::StoreRecord(QIODevice& s) {
  VersionMinor = 1;
  TfrView::StoreRecord(s);
  WriteCountedString(s, ChildBand);
  frs::WriteI32(s, Columns);
  WriteLength(s, ColumnWidth);
  WriteLength(s, ColumnGap);
  frs::WriteI32(s, NewColumnAfter);
  WriteCountedString(s, Master);
}

void TfrBandView::LoadRecord(QIODevice& s) {
  TfrView::LoadRecord(s);
  // Records before version 24 end after the base fields, and the column settings keep their
  // defaults.
  if (StreamVersion() > 23) {
    ChildBand = ReadCountedString(s);
    Columns = frs::ReadI32(s);
    ColumnWidth = StoredLength(frs::ReadI32(s), "ColumnWidth");
    ColumnGap = StoredLength(frs::ReadI32(s), "ColumnGap");
    NewColumnAfter = frs::ReadI32(s);
    if (VersionMajor * 10 + VersionMinor > 20) Master = ReadCountedString(s);
  }
}

// ---- sub-report view
TfrSubReportView::TfrSubReportView() {
  Typ = gtSubReport;
  BaseName = "SubReport";
}
// SubPage follows the base record and is read back in the same place.
void TfrSubReportView::StoreRecord(QIODevice& s) {
  TfrView::StoreRecord(s);
  frs::WriteI32(s, SubPage);
}
void TfrSubReportView::LoadRecord(QIODevice& s) {
  TfrView::LoadRecord(s);
  SubPage = frs::ReadI32(s);
}

// ---- picture view
TfrPictureView::TfrPictureView() {
  Typ = gtPicture;
  BaseName = "Picture";
  Flags = 1 | flPictRatio;
  // Registers the blob type names as report constants 0 to 3 each time a picture view is built.
  const char* names[] = {"btBMP", "btJPG", "btICO", "btWMF"};
  for (int i = 0; i < 4; ++i) ReportConstants().PutValue(names[i], i);
}

void TfrPictureView::DeclareProps() {
  TfrView::DeclareProps();
  auto hook = [this](std::function<void(TfrView*)> TfrEditorHooks::*h) {
    return [this, h]() { if (EditorHooks().*h) (EditorHooks().*h)(this); };
  };
  AddProperty("Picture", frdtHasEditor, hook(&TfrEditorHooks::EditPicture));
  AddProperty("Stretched", frdtBoolean);
  AddProperty("Center", frdtBoolean);
  AddProperty("KeepAspect", frdtBoolean);
  AddProperty("DataField", frdtString | frdtHasEditor | frdtOneObject, hook(&TfrEditorHooks::EditDataField));
  AddEnumProperty("BlobType", "btBMP;btJPG;btICO;btWMF", Variant::array({0, 1, 2, 3}));
}

// Picture objects handed out by reading PICTURE, so that writing the value back copies them.
static QMap<int, TfrPicture*>& pictureRefs() {
  static QMap<int, TfrPicture*> m;
  return m;
}

TfrPictureView::~TfrPictureView() {
  // A reference handed out by reading PICTURE dies with the picture.
  const int ref = int(ObjectID) + 1;
  if (pictureRefs().value(ref, nullptr) == &Picture) pictureRefs().remove(ref);
}

// PICTURE takes a reference number from a PropRead: 0 clears the picture, a known reference copies
// that picture, and an unknown one or this view's own leaves it unchanged. For example, assigning
// B's PICTURE to A copies B's picture into A.
void TfrPictureView::PropWrite(const QString& name, const Variant& value) {
  TfrView::PropWrite(name, value);
  const QString n = name.toUpper();
  if (n == "CENTER") Flags = uint16_t(value.toBool() ? (Flags | flPictCenter) : (Flags & ~flPictCenter));
  else if (n == "KEEPASPECT") Flags = uint16_t(value.toBool() ? (Flags | flPictRatio) : (Flags & ~flPictRatio));
  else if (n == "BLOBTYPE") BlobType = uint8_t(value.toInt());
  else if (n == "PICTURE") {
    int ref = value.toInt();
    if (ref == 0) Picture.clear();
    else if (TfrPicture* p = pictureRefs().value(ref, nullptr); p && p != &Picture) Picture = *p;
  }
}

Variant TfrPictureView::PropRead(const QString& name) {
  Variant r = TfrView::PropRead(name);
  if (!r.isNull()) return r;
  const QString n = name.toUpper();
  if (n == "CENTER") return bool(Flags & flPictCenter);
  if (n == "KEEPASPECT") return bool(Flags & flPictRatio);
  if (n == "BLOBTYPE") return int(BlobType);
  if (n == "PICTURE") {
    // A reference number that stays valid while the view lives (its ObjectID + 1).
    int ref = int(ObjectID) + 1;
    pictureRefs()[ref] = &Picture;
    return ref;
  }
  return Variant::null();
}

// The argument is evaluated as an expression. An evaluation error, an empty name or a failed load
// leaves the picture empty.
Variant TfrPictureView::InvokeMethod(const QString& name, const Variant& a1, const Variant& a2, const Variant& a3) {
  Variant r = TfrView::InvokeMethod(name, a1, a2, a3);
  if (name == QLatin1String("LOADFROMFILE")) {
    QString file;
    try {
      file = ReportParser().Evaluate(a1.toString()).toString();
    } catch (const Exception&) {
      file.clear();
    }
    if (file.isEmpty() || !Picture.loadFromFile(file)) Picture.clear();
  }
  return r;
}

void TfrPictureView::FillFromBlob(const QByteArray& bytes, bool isNull) {
  Picture.clear();
  if (isNull) return;
  static const TfrPicture::Kind byBlob[] = {TfrPicture::Bitmap, TfrPicture::Jpeg, TfrPicture::Icon,
                                            TfrPicture::Metafile};
  if (BlobType > 3) return;   // no graphic class for this type: the picture stays empty
  Picture.load(byBlob[BlobType], bytes);
}

void TfrPictureView::OpenEditor() {
  if (EditorHooks().EditPicture) EditorHooks().EditPicture(this);
}

// Writes the kind (0 when empty), the blob type, then an int32 end position that is patched after
// the data. The end is an absolute position in s, so the reader can seek past data it does not
// load.
void TfrPictureView::StoreRecord(QIODevice& s) {
  TfrView::StoreRecord(s);
  const uint8_t kind = Picture.isEmpty() ? 0 : Picture.kind();
  frs::WriteU8(s, kind);
  frs::WriteU8(s, BlobType);
  const qint64 at = s.pos();
  frs::WriteI32(s, 0);
  if (kind != 0) frs::WriteRaw(s, Picture.streamForm());
  const qint64 end = s.pos();
  s.seek(at);
  frs::WriteI32(s, int32_t(end));
  s.seek(s.size());
}

void TfrPictureView::LoadRecord(QIODevice& s) {
  TfrView::LoadRecord(s);
  const uint8_t kind = frs::ReadU8(s);
  // Older records (major*10 + minor of 10 or less) carry no blob type.
  if (VersionMajor * 10 + VersionMinor > 10) BlobType = frs::ReadU8(s);
  const int32_t end = frs::ReadI32(s);
  if (end < s.pos()) throw EReadError(QStringLiteral("图片数据的结束位置 %1 无效").arg(end));
  if (end > s.size()) throw EStreamEnded(QStringLiteral("图片数据的结束位置 %1 超出文件的结尾").arg(end));
  Picture.clear();
  // Only kinds 1 to 4 are loaded; for others the data is skipped by seeking to the end.
  if (kind >= 1 && kind <= 4) Picture.load(TfrPicture::Kind(kind), frs::ReadRaw(s, end - s.pos()));
  frs::SeekTo(s, end);
}

// ---- line view
TfrLineView::TfrLineView() {
  Typ = gtLine;
  BaseName = "Line";
  FrameTyp = 4;
  FillColor = 0xFFFFFF;
}
void TfrLineView::DeclareProps() {
  TfrView::DeclareProps();
  AddProperty("Stretched", frdtBoolean);
}

// ---- factory
namespace {
struct AddInEntry {
  QString className;
  std::function<TfrView*()> make;
};
QList<AddInEntry>& addIns() {
  static QList<AddInEntry> l;
  return l;
}
}  // namespace

// The factory knows the dialog-page controls from its first use.
static bool registerBuiltInAddIns() {
  // The static initialiser runs once, on the first add-in lookup.
  static const bool done = [] {
    RegisterDialogControls();
    return true;
  }();
  return done;
}

// Registering a known class replaces its maker. A new class beyond 32 entries throws.
void RegisterAddInObject(const QString& className, std::function<TfrView*()> make) {
  for (auto& e : addIns())
    if (e.className == className) { e.make = std::move(make); return; }
  if (addIns().size() >= 32) throw EInvalidOperation(QStringLiteral("附加对象类过多"));
  addIns().append({className, std::move(make)});
}
// Removes the first match; an unknown name is a no-op.
void UnregisterAddInObject(const QString& className) {
  for (int i = 0; i < addIns().size(); ++i)
    if (addIns()[i].className == className) { addIns().removeAt(i); return; }
}

// An unknown type gives null. An unknown add-in class sets ErrorFlag, appends its name and '\r' to
// ErrorText, and throws with the whole accumulated text.
TfrView* CreateViewByType(int type, const QString& className) {
  TfrView* v = nullptr;
  switch (type) {
    case gtMemo: v = new TfrMemoView; break;
    case gtPicture: v = new TfrPictureView; break;
    case gtBand: v = new TfrBandView; break;
    case gtSubReport: v = new TfrSubReportView; break;
    case gtLine: v = new TfrLineView; break;
    case gtAddIn: {
      registerBuiltInAddIns();
      for (const auto& e : addIns())
        if (e.className == className) { v = e.make(); break; }
      if (!v) {
        ErrorFlag() = true;
        ErrorText() += className + "\r";
        throw EClassNotFound(ErrorText());
      }
      v->Typ = gtAddIn;
      break;
    }
    default: return nullptr;
  }
  // Each created view takes the next counter value; the counter is unsigned 32-bit.
  v->ObjectID = ObjectIDCounter()++;
  return v;
}

// Copies every stored field by writing the source as a template record at the current version and
// reading it into the target. The source's StreamMode is restored, the target's is left at 0, and
// StreamVersion stays at the current version.
void CopyViewState(TfrView* target, TfrView* source) {
  target->Name = source->Name;
  target->Typ = source->Typ;
  target->ObjectID = source->ObjectID;
  StreamVersion() = kCurrentStreamVersion;
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  const uint8_t saved = source->StreamMode;
  source->StreamMode = 0;
  source->StoreRecord(buf);
  source->StreamMode = saved;
  buf.seek(0);
  target->StreamMode = 0;
  target->LoadRecord(buf);
}

// ---- pages
int TenthsMmToPixels(int tenths) { return int(std::lround(tenths / 254.0 * 93.0 / 1.015)); }

TfrPage::TfrPage() = default;
// Keeps CurrentPage from pointing at a destroyed page.
TfrPage::~TfrPage() {
  if (CurrentPage() == this) CurrentPage() = nullptr;
}

// The page takes ownership of the view and becomes its ParentPage.
TfrView* TfrPage::Add(TfrView* view) {
  view->ParentPage = this;
  Objects.emplace_back(view);
  return view;
}

TfrView* TfrPage::FindObject(const QString& name) const {
  for (const auto& o : Objects)
    if (o->Name.compare(name, Qt::CaseInsensitive) == 0) return o.get();
  return nullptr;
}

// The template keeps its paper in portrait form, so landscape swaps the sides. For example, 2100
// tenths gives lround(2100/254 × 93 / 1.015) = 758.
int TfrPage::PageWidthPixels() const { return TenthsMmToPixels(pgOr == 1 ? pgHeight : pgWidth); }
int TfrPage::PageHeightPixels() const { return TenthsMmToPixels(pgOr == 1 ? pgWidth : pgHeight); }

void TfrPage::WritePageRecord(QIODevice& s) const {
  // The leading -1 marks a record with a script; older records begin straight with the paper size,
  // which ReadPageRecord tells apart by this value.
  frs::WriteI32(s, -1);
  frs::WriteI32(s, pgSize);
  WriteLength(s, pgWidth);
  WriteLength(s, pgHeight);
  WriteLength(s, LeftMargin);
  WriteLength(s, TopMargin);
  WriteLength(s, RightMargin);
  WriteLength(s, BottomMargin);
  frs::WriteU8(s, pgOr);
  frs::WriteI32(s, pgBin);
  frs::WriteI16(s, PrintToPrevPage ? 1 : 0);
  frs::WriteI16(s, UseMargins ? 1 : 0);
  frs::WriteI32(s, Columns);
  WriteLength(s, ColumnGap);
  frs::WriteU8(s, PageType);
  WriteCountedString(s, Name);
  frs::WriteU8(s, BorderStyle);
  WriteCountedString(s, Caption);
  frs::WriteI32(s, Color);
  WriteLength(s, Left);
  WriteLength(s, Top);
  WriteLength(s, Width);
  WriteLength(s, Height);
  frs::WriteU8(s, Position);
  WriteCountedMemo(s, Script);
}

void TfrPage::ReadPageRecord(QIODevice& s) {
  const int v = StreamVersion();
  Script.clear();
  int32_t first = frs::ReadI32(s);
  const bool withScript = first == -1;
  pgSize = withScript ? frs::ReadI32(s) : first;
  pgWidth = StoredLength(frs::ReadI32(s), "PaperWidth");
  pgHeight = StoredLength(frs::ReadI32(s), "PaperHeight");
  LeftMargin = StoredLength(frs::ReadI32(s), "LeftMargin");
  TopMargin = StoredLength(frs::ReadI32(s), "TopMargin");
  RightMargin = StoredLength(frs::ReadI32(s), "RightMargin");
  BottomMargin = StoredLength(frs::ReadI32(s), "BottomMargin");
  pgOr = frs::ReadU8(s);
  // Records before version 23 carry 6 bytes here that are skipped.
  if (v < 23) frs::ReadRaw(s, 6);
  pgBin = v > 23 ? frs::ReadI32(s) : -1;
  PrintToPrevPage = frs::ReadI16(s) != 0;
  UseMargins = frs::ReadI16(s) != 0;
  Columns = frs::ReadI32(s);
  ColumnGap = StoredLength(frs::ReadI32(s), "ColumnGap");
  // Records before version 24 end here, and the page takes the first name from Page1 upward that
  // no other page of the current report uses, compared without case.
  if (v < 24) {
    TfrReport* r = CurrentReport();
    for (int n = 1;; ++n) {
      QString candidate = "Page" + QString::number(n);
      bool used = false;
      if (r)
        for (const auto& p : r->Pages)
          if (p.get() != this && p->Name.compare(candidate, Qt::CaseInsensitive) == 0) used = true;
      if (!used) { Name = candidate; break; }
    }
    return;
  }
  PageType = frs::ReadU8(s);
  Name = ReadCountedString(s);
  uint8_t bs = frs::ReadU8(s);
  // A stored 0 becomes 3, 1 becomes 2, and other values are kept.
  BorderStyle = bs == 0 ? 3 : (bs == 1 ? 2 : bs);
  Caption = ReadCountedString(s);
  Color = frs::ReadI32(s);
  Left = StoredLength(frs::ReadI32(s), "Left");
  Top = StoredLength(frs::ReadI32(s), "Top");
  Width = StoredLength(frs::ReadI32(s), "Width");
  Height = StoredLength(frs::ReadI32(s), "Height");
  Position = frs::ReadU8(s) != 0 ? 4 : 0;
  if (withScript) ReadCountedMemo(s, Script);
}

// ---- service operations
TfrObject* SplitObjectProperty(const QString& name, QString& property) {
  // Splits "Object.Property": "PAGEn" with a digit after PAGE names the n-th page (1-based), else
  // the name is looked up in the report. When no object is found, the current view is kept only if
  // it declares the whole dotted name, such as "Memo.Count"; otherwise the result is null. Calling
  // Properties() makes sure the table is declared.
  TfrObject* object = CurrentView();
  property = name;
  const int dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    const QString objName = name.left(dot);
    TfrObject* found = nullptr;
    TfrReport* r = CurrentReport();
    if (objName.size() > 4 && objName.startsWith(QLatin1String("PAGE"), Qt::CaseInsensitive) && objName[4].isDigit()) {
      bool ok = false;
      const int n = objName.mid(4).toInt(&ok);
      if (ok && r && n >= 1 && n <= int(r->Pages.size())) found = r->Pages[n - 1].get();
    } else if (r) {
      found = r->FindObject(objName);
    }
    if (found) {
      object = found;
      property = name.mid(dot + 1);
    } else if (!(CurrentView() && FindPropRec(CurrentView(), name))) {
      object = nullptr;
    }
  }
  if (object) object->Properties();
  return object;
}

// An empty script succeeds. A compile error is raised from the first message, and any Exception is
// recorded through RecordBuildError, making the result false.
bool RunScriptLines(const QStringList& script) {
  if (script.isEmpty()) return true;
  try {
    QStringList coded;
    const QStringList errors = ReportInterpreter().CompileToRun(script, coded);
    if (!errors.isEmpty()) throw EParserError(errors.first());
    ReportInterpreter().RunScript(coded);
  } catch (const Exception& e) {
    RecordBuildError(e);
    return false;
  }
  return true;
}

// Checks each page's script and each object's script with a separate interpreter. Each hit is
// listed as the owner's name and the text; empty scripts are skipped.
QStringList IgnoredScriptTexts(const TfrReport& report) {
  QStringList found;
  TfrInterpretator check;
  auto look = [&](const QString& owner, const QStringList& script) {
    if (script.isEmpty()) return;
    const QString line = check.IgnoredTextLine(script);
    if (!line.isEmpty()) found << owner + QStringLiteral("：") + OperatorText(line);
  };
  for (const auto& page : report.Pages) {
    look(page->Name, page->Script);
    for (const auto& view : page->Objects) look(view->Name, view->Script);
  }
  return found;
}

// Replaces ErrorText with a message made of locale texts, the current view's memo lines, the
// report and view names and the error text, joined by '\r'. It also sets the report's Terminated
// flag.
void RecordBuildError(const Exception& error) {
  ErrorFlag() = true;
  TfrView* v = CurrentView();
  TfrReport* r = CurrentReport();
  QString t = LocaleText(55200);
  if (v)
    for (const QString& line : v->Memo) t += "\r" + line;
  t += "\r\r" + LocaleText(55201) + " " + (r ? r->objectName() : QString()) + "\r";
  if (v) t += LocaleText(55202) + " " + v->Name + "\r";
  t += "\r" + error.message();
  ErrorText() = t;
  if (r) r->Terminated = true;
}
