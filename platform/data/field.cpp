#include "platform/data/field.h"

#include <limits>
#include "platform/data/typedfieldnumber.h"

#include "platform/data/dataset.h"
#include "platform/data/jet.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/textlength.h"
#include "platform/typednumber.h"

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int size, int index)
    : dataSet_(dataSet), fieldName_(fieldName), dataType_(type), size_(size), index_(index) {
  if (IsNumeric()) Alignment = taRightJustify;
  // Money columns arrive as exact decimals whose Currency flag is off, as the office's lists
  // expect them: a sum of 1.25 and 2.5 shows "3.75", not a currency-formatted text.
}

bool TField::IsNumeric() const {
  switch (dataType_) {
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD:
      return true;
    default:
      return false;
  }
}

bool TField::CanModify() const {
  if (fieldKind_ == fkLookup) {
    // A lookup value is written through its keys.
    if (ReadOnly || !dataSet_->CanModify() || !LookupDataSet) return false;
    const QStringList keys = KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (keys.isEmpty()) return false;
    for (const QString& k : keys) {
      TField* f = dataSet_->FindField(k.trimmed());
      if (!f || f->IsLookup() || !f->CanModify()) return false;
    }
    return true;
  }
  return !ReadOnly && canUpdate_ && dataType_ != ftAutoInc && dataSet_->CanModify();
}

Variant TField::Value() const { return dataSet_->fieldValue_(this); }
Variant TField::OldValue() const { return dataSet_->fieldOldValue_(this); }
void TField::SetValue(const Variant& value) { dataSet_->setFieldValue_(this, KeptValue(value)); }
void TField::SetStoredValue(const Variant& value) { dataSet_->setFieldValue_(this, value); }

Variant TField::KeptValue(const Variant& value) const {
  if (value.isText() && IsCode()) {
    const QString typed = value.toString();
    if (const QString code = TypedCode(typed); code.size() != typed.size()) return Variant(code);
  }
  return value;
}

bool TField::IsCode() const {
  return (dataType_ == ftString || dataType_ == ftMemo) && dataSet_ &&
         ((codeColumn_ && canUpdate_) || dataSet_->CodeFields.contains(fieldName_, Qt::CaseInsensitive));
}

QString TField::EnteredTextRefusal(const QString& text) const {
  const bool code = IsCode();
  if (FitsTextLimit(text, TextLimit(), code)) return QString();
  return TextLengthRefusal(DisplayLabel(), TextLimit(), KeptTextLength(text, code));
}

bool TField::IsNull() const { return dataSet_->fieldIsNull_(this); }
Variant TField::ShownValue() const {
  if (!OnShownValue) return Value();
  return OnShownValue([](const TField* f) { return f->Value(); });
}

namespace {
// A text another program stored in a number or date column that the field's type does not read
// ('100元', '2008-13-45'), a text of any kind in an amount column ('1,000.00': only a number
// stored is an amount) and a number beyond the money type in one: DisplayText and Text show it
// as stored, so that every window still shows its record as it is.
bool holdsUnreadText(const TField& f) {
  const TFieldType type = f.DataType();
  if (!f.IsNumeric() && type != ftDate && type != ftTime && type != ftDateTime) return false;
  const Variant v = f.Value();
  const bool amount = type == ftCurrency || type == ftBCD;
  // A date column's value is a text only where the dataset read no date from it.
  if ((amount || !f.IsNumeric()) && v.isText()) return true;
  if (!v.isText() && !(amount && v.type() != Variant::Currency && !v.isNullOrEmpty())) return false;
  try {
    if (amount) v.toMoney();
    else if (f.IsNumeric()) v.toDouble();
    else v.toDateTime();
    return false;
  } catch (const EConvertError&) {
    return true;
  } catch (const EOverflow&) {
    return true;
  }
}
}  // namespace

bool TField::ShowsAsStored() const { return holdsUnreadText(*this); }

QString TField::AsString() const {
  Variant v = Value();
  if (v.isNullOrEmpty()) return QString();
  // A date column another tool filled with a text no date reader takes (the dataset keeps it
  // as text) or a number of no year reads as what it holds.
  if (dataType_ == ftDate || dataType_ == ftTime || dataType_ == ftDateTime) {
    if (v.isText()) return v.toString();
    if (!IsJetDayNumber(v.toDateTime())) return Variant(v.toDouble()).toString();
  }
  // So does a number column's text that is no number ('100元').
  if (holdsUnreadText(*this)) return v.toString();
  switch (dataType_) {
    case ftDate: return DateToStr(v.toDateTime());
    case ftTime: return TimeToStr(v.toDateTime());
    case ftDateTime: return DateTimeToStr(v.toDateTime());
    case ftCurrency: case ftBCD: return v.toMoney().toString();
    case ftFloat: return FloatToStr(v.toDouble());
    case ftBlob: case ftGraphic: return QString::fromLatin1(AsBytes());
    default: return v.toString();
  }
}

int TField::AsInteger() const { Variant v = Value(); return v.isNullOrEmpty() ? 0 : v.toInt(); }
int64_t TField::AsLargeInt() const { Variant v = Value(); return v.isNullOrEmpty() ? 0 : v.toInt64(); }
double TField::AsFloat() const { Variant v = Value(); return v.isNullOrEmpty() ? 0.0 : v.toDouble(); }
Money TField::AsMoney() const { Variant v = Value(); return v.isNullOrEmpty() ? Money() : v.toMoney(); }
bool TField::AsBoolean() const { Variant v = Value(); return v.isNullOrEmpty() ? false : v.toBool(); }
TDateTime TField::AsDateTime() const {
  Variant v = Value();
  if (v.isNullOrEmpty()) return 0;
  // A text the field holds (one its column keeps in no stored form) is the moment its conversion
  // gives, as every other text value is, else the clerk's refusal.
  if (v.isText()) {
    try {
      return v.toDateTime();
    } catch (const EConvertError&) {
      throw EConvertError(TypedDateRefusal(v.toString()));
    }
  }
  return v.toDateTime();
}
QByteArray TField::AsBytes() const { return dataSet_->fieldBytes_(this); }
void TField::SetAsBytes(const QByteArray& bytes) { dataSet_->setFieldBytes_(this, bytes); }

void TField::SetAsString(const QString& v) {
  switch (dataType_) {
    case ftString: case ftMemo:
      SetValue(Variant(v));
      return;
    case ftBlob: case ftGraphic:
      SetAsBytes(v.toLatin1());
      return;
    default:
      break;
  }
  QString t = v.trimmed();
  if (t.isEmpty()) { SetValue(Variant::null()); return; }
  switch (dataType_) {
    case ftDate: case ftTime: case ftDateTime: {
      // A date as every date box reads it (the texts the office keeps among them), else the
      // clerk's refusal.
      // A year the cell showed in full and the clerk left is the year the field holds.
      TDateTime typed = 0;
      const Variant held = Value();
      const bool holdsDate = !held.isNullOrEmpty() && !held.isText() && IsJetDayNumber(held.toDateTime());
      // A TIME field takes a time alone as that time; a date field never as a day.
      const bool read = dataType_ == ftTime ? TryReadTypedDateOrTime(t, typed)
                        : holdsDate         ? TryReadTypedDateOver(t, held.toDateTime(), typed)
                                            : TryReadTypedDate(t, typed);
      if (!read)
        throw EConvertError(TypedDateRefusal(v));
      SetValue(Variant::dateTime(typed));
      return;
    }
    case ftBoolean: {
      QString l = t.toLower();
      if (l == QLatin1String("true") || l == QLatin1String("1") || l == QLatin1String("yes") || l == QStringLiteral("是")) SetValue(Variant(true));
      else if (l == QLatin1String("false") || l == QLatin1String("0") || l == QLatin1String("no") || l == QStringLiteral("否")) SetValue(Variant(false));
      else throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v));
      return;
    }
    // Numbers and amounts are read as every number box reads them (a grid cell typed or pasted
    // into, an imported cell): "12,5" is 125 here as in the number editor and the filter row.
    default:
      SetValue(ReadTypedFieldNumber(dataType_, t));
      return;
  }
}

Variant ReadTypedFieldNumber(TFieldType type, const QString& text) {
  switch (type) {
    case ftCurrency: case ftBCD:
      return Variant(ReadNumberBoxAmount(text));
    case ftFloat:
      return Variant(ReadNumberBoxText(text));
    default: {
      const WholeReach reach = FieldWholeReach(type);
      return Variant(ReadNumberBoxWhole(text, reach.lo, reach.hi));
    }
  }
}

WholeReach FieldWholeReach(TFieldType) {
  // Every whole-number column of the office's files keeps 64 bits, whatever its declared type.
  return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
}

QString TField::formatNumber(const QString& pattern) const {
  Variant v = Value();
  if (v.isNullOrEmpty()) return QString();
  if (dataType_ == ftCurrency || dataType_ == ftBCD) {
    Money m = v.toMoney();
    if (!pattern.isEmpty()) return FormatFloat(pattern, m);
    if (Currency) return CurrToStrF(m, ffCurrency, DefaultFormatSettings().currencyDecimals);
    return m.toString();
  }
  double d = v.toDouble();
  if (!pattern.isEmpty()) return FormatFloat(pattern, d);
  if (Currency) return FloatToStrF(d, ffCurrency, Precision, DefaultFormatSettings().currencyDecimals);
  if (dataType_ == ftFloat) return FloatToStrF(d, ffGeneral, Precision, 0);
  return v.toString();
}


QString TField::DisplayText() const {
  if (OnGetText) {
    QString text;
    OnGetText(const_cast<TField*>(this), text, true);
    return text;
  }
  if (holdsUnreadText(*this)) return Value().toString();
  if (IsNumeric()) return formatNumber(DisplayFormat);
  if (dataType_ == ftDate || dataType_ == ftTime || dataType_ == ftDateTime) {
    if (IsNull()) return QString();
    if (!DisplayFormat.isEmpty()) return FormatDateTime(DisplayFormat, AsDateTime());
    return AsString();
  }
  if (dataType_ == ftBoolean) {
    if (IsNull()) return QString();
    return AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
  }
  if (dataType_ == ftMemo) return AsString();
  if (dataType_ == ftBlob || dataType_ == ftGraphic) return IsNull() ? QString() : QStringLiteral("(BLOB)");
  return AsString();
}

QString TField::Text() const {
  if (OnGetText) {
    QString text;
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
  }
  if (holdsUnreadText(*this)) return Value().toString();
  if (IsNumeric()) {
    if (IsNull()) return QString();
    if (!EditFormat.isEmpty()) return formatNumber(EditFormat);
    if (dataType_ == ftCurrency || dataType_ == ftBCD) return AsMoney().toString();
    if (dataType_ == ftFloat) return FloatToStr(AsFloat());
    return Value().toString();
  }
  return AsString();
}

void TField::FocusControl() {
  if (dataSet_->Active()) dataSet_->DataEvent(deFocusControl, reinterpret_cast<intptr_t>(this));
}

int TField::DisplayWidth() const {
  if (displayWidth_ > 0) return displayWidth_;
  switch (dataType_) {
    case ftString: return size_ > 0 ? size_ : 20;
    case ftSmallint: return 6;
    case ftInteger: case ftAutoInc: return 11;
    case ftLargeint: return 15;
    case ftFloat: case ftCurrency: case ftBCD: return 10;
    case ftBoolean: return 5;
    case ftDate: return 10;
    case ftTime: return 8;
    case ftDateTime: return 18;
    default: return 10;
  }
}

const char* FieldTypeName(TFieldType t) {
  static const char* names[] = {"Unknown", "String", "Memo", "Smallint", "Integer", "Largeint",
                                "AutoInc", "Float", "Currency", "BCD", "Boolean", "Date",
                                "Time", "DateTime", "Blob", "Graphic"};
  return names[t];
}
