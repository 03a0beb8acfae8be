#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <cmath>
#include <optional>

#include "grid/DBCtrlsEh.h"
#include "platform/data/typedfieldnumber.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "platform/typednumber.h"
#include "platform/ui.h"

namespace {

QChar DecimalSep() { return DefaultFormatSettings().decimalSeparator; }
QChar ThousandSep() { return DefaultFormatSettings().thousandSeparator; }

// 10^n as a double, exact for the decimal places an editor uses.
double Pow10(int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

// Whether a box showing `f` holds amounts: read, limited and kept to the ten-thousandth as the
// money type reads, limits and stores them (ReadTypedFieldNumber, WithinMoneyLimit), whatever
// places the box shows.
bool HoldsAmounts(const TField* f) { return f && (f->DataType() == ftCurrency || f->DataType() == ftBCD); }

// The decimals of an amount: those of the money type.
constexpr int kAmountPlaces = 4;
static_assert(Money::kScale == 10000);

// Whether a box showing `f` holds whole numbers only.
bool HoldsWholeNumbers(const TField* f) {
  return f && f->IsNumeric() && f->DataType() != ftFloat && f->DataType() != ftCurrency && f->DataType() != ftBCD;
}

// The whole numbers a box showing `f` (none: a box of no field) keeps.
WholeReach WholeReachOf(const TField* f) { return FieldWholeReach(f && f->IsNumeric() ? f->DataType() : ftLargeint); }

// The clerk's refusal of `text`, as typed or pasted into a box showing `f` (holding whole numbers
// when `whole`), quoting it as it came; nothing when the box reads it as a number it keeps.
std::optional<QString> RefusalOf(const TField* f, bool whole, const QString& text) {
  // An amount past the money limit is told as such, as the money reader tells it; a whole number
  // past the box's reach names the reach, as every whole-number box does.
  QString refusal;
  if (HoldsAmounts(f)) {
    if (!TryReadNumberBoxAmount(text, &refusal)) return refusal;
    return std::nullopt;
  }
  const WholeReach reach = WholeReachOf(f);
  if (whole) {
    if (!TryReadNumberBoxWhole(text, reach.lo, reach.hi, &refusal)) return refusal;
    return std::nullopt;
  }
  double read = 0;
  if (!TryReadNumberBoxText(text, read)) return TypedNumberRefusal(text);
  return std::nullopt;
}

bool IsSignAlone(const QString& text) {
  const QString t = text.trimmed();
  return t == QLatin1String("+") || t == QLatin1String("-");
}

// The number before an exponent the clerk has begun typing at the end of `text` ("1.5e", "2E-"):
// a number begun, as a sign alone is, which the next digit makes whole ("1e3" is 1000, as pasted).
// Nothing for any other text.
std::optional<QString> BeforeExponentBegun(const QString& text) {
  QString t = text.trimmed();
  if (t.endsWith(QLatin1Char('+')) || t.endsWith(QLatin1Char('-'))) t.chop(1);
  if (!t.endsWith(QLatin1Char('e'), Qt::CaseInsensitive)) return std::nullopt;
  t.chop(1);
  if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive) || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
    return std::nullopt;
  return t;
}

// A number the box keeps as a whole number (an integer variant) rather than as a double: a whole
// number of a field of 64 bits keeps every digit (a double keeps 53 bits of them).
bool IsWholeVariant(const Variant& v) { return v.type() == Variant::Int || v.type() == Variant::Int64 || v.type() == Variant::Byte; }

}  // namespace

TCustomDBNumberEditEh::TCustomDBNumberEditEh(QWidget* parent) : TCustomDBEditEh(parent) {
  SetMaxLength(0);
  RecreateMainButton();
  LoadFromField();
}

std::unique_ptr<TEditButtonEh> TCustomDBNumberEditEh::CreateMainButton() {
  return std::make_unique<TDropDownEditButtonEh>(this);
}

void TCustomDBNumberEditEh::SetDecimalPlaces(int value) {
  decimalPlaces_ = qMax(0, value);
  LoadFromField();
  update();
}

QString TCustomDBNumberEditEh::DisplayFormat() const {
  if (assignedDisplayFormat_) return displayFormat_;
  TField* f = Field();
  if (f && (f->IsNumeric() || f->DataType() == ftDate || f->DataType() == ftTime || f->DataType() == ftDateTime))
    return f->DisplayFormat;
  return QString();
}

void TCustomDBNumberEditEh::SetDisplayFormat(const QString& format) {
  if (assignedDisplayFormat_ && format == displayFormat_) return;
  displayFormat_ = format;
  assignedDisplayFormat_ = true;
  update();
  LoadFromField();
}

bool TCustomDBNumberEditEh::Currency() const {
  if (assignedCurrency_) return currency_;
  TField* f = Field();
  if (f && (f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftCurrency)) return f->Currency;
  return false;
}

void TCustomDBNumberEditEh::SetCurrency(bool value) {
  if (assignedCurrency_ && value == currency_) return;
  currency_ = value;
  assignedCurrency_ = true;
  update();
  LoadFromField();
}

// Fields carry no limits of their own in this system; unassigned limits are 0.
double TCustomDBNumberEditEh::MinValue() const { return assignedMin_ ? minValue_ : 0.0; }
double TCustomDBNumberEditEh::MaxValue() const { return assignedMax_ ? maxValue_ : 0.0; }

void TCustomDBNumberEditEh::SetMinValue(double value) {
  if (assignedMin_ && value == minValue_) return;
  minValue_ = value;
  if (IsDataIndependent()) CommitEdit();
  assignedMin_ = true;
}

void TCustomDBNumberEditEh::SetMaxValue(double value) {
  if (assignedMax_ && value == maxValue_) return;
  maxValue_ = value;
  if (IsDataIndependent()) CommitEdit();
  assignedMax_ = true;
}

bool TCustomDBNumberEditEh::WholeNumbers() const {
  const TField* f = Field();
  return f ? HoldsWholeNumbers(f) : decimalPlaces_ == 0;
}

TAlignment TCustomDBNumberEditEh::AlignmentByDefault() const {
  if (TField* f = Field()) return f->Alignment;
  return taRightJustify;
}

QString TCustomDBNumberEditEh::NormalizeNumberText(const QString& text) { return NumberBoxPlainText(text); }

bool TCustomDBNumberEditEh::TryParseNumber(const QString& text, double& value) {
  for (QChar c : text) {
    if (!(c == DecimalSep() || c == QLatin1Char('+') || c == QLatin1Char('-') || c.isDigit() ||
          c == QLatin1Char('E') || c == QLatin1Char('e')))
      return false;
    if (c.isDigit() && c.unicode() > 127) return false;
  }
  if (text == QLatin1String("+") || text == QLatin1String("-")) {
    value = 0;
    return true;
  }
  return TryStrToFloat(text.left(63), value);
}

QString TCustomDBNumberEditEh::GroupDigits(const QString& s, bool thousands) {
  QString sign;
  int start = 0;
  if (!s.isEmpty() && (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-'))) {
    sign = s.left(1);
    start = 1;
  }
  int end = start;
  while (end < s.size() && s[end] != DecimalSep() && s[end] != QLatin1Char('E') && s[end] != QLatin1Char('e')) ++end;
  QString integer = s.mid(start, end - start);
  const QString rest = s.mid(end);
  if (thousands) {
    integer.remove(ThousandSep());
    for (int i = integer.size() - 3; i > 0; i -= 3) integer.insert(i, ThousandSep());
  }
  return sign + integer + rest;
}

QString TCustomDBNumberEditEh::TypingFormatFrom(const QString& displayFormat, bool currency) {
  if (displayFormat.isEmpty() && currency)
    return QStringLiteral(",#.") + QString(DefaultFormatSettings().currencyDecimals, QLatin1Char('0'));
  QString result;
  for (int i = 0; i < displayFormat.size(); ++i) {
    const QChar c = displayFormat[i];
    if (c == QLatin1Char(';')) break;
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int close = displayFormat.indexOf(c, i + 1);
      if (close < 0) break;
      i = close;
      continue;
    }
    if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
      result += c;
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < displayFormat.size() &&
               displayFormat[i + 1] == QLatin1Char('+')) {
      result += QStringLiteral("E+");
      i += 2;
      int zeros = 0;
      while (i < displayFormat.size() && displayFormat[i] == QLatin1Char('0') && zeros < 4) {
        result += QLatin1Char('0');
        ++zeros;
        ++i;
      }
      --i;
    }
  }
  return result;
}

// A value is rounded to the editor's decimals on its double: one whose scaled magnitude reaches
// 2^53 keeps no digit at the last place that the rounding could change (the double's spacing
// there is two units of that place or more), so it is kept as it is, however large; only a value
// that is no finite number is refused.
double TCustomDBNumberEditEh::FitToRange(double x) const {
  const double lo = minValue_, hi = maxValue_;
  if (lo < hi) {
    if (x < lo) x = lo;
    if (x > hi) x = hi;
  } else if (lo > hi) {
    if (hi == 0) {
      if (x < lo) x = lo;
    } else if (lo == 0) {
      if (x > hi) x = hi;
    }
  }
  if (!std::isfinite(x)) throw EOverflow(QStringLiteral("Value %1 is out of range").arg(FloatToStr(x)));
  if (decimalPlaces_ > 37) return x;
  const double scaled = x * Pow10(decimalPlaces_);
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0) return x;
  const double rounded = std::nearbyint(scaled);
  return decimalPlaces_ == 0 ? rounded : rounded / Pow10(decimalPlaces_);
}

Variant TCustomDBNumberEditEh::FitValue(const Variant& value) const {
  // A whole number of a whole-number field is kept whole (no double in between), unless a range
  // of the box's own is to be applied to it.
  if (HoldsWholeNumbers(Field()) && IsWholeVariant(value) && minValue_ == 0 && maxValue_ == 0)
    return Variant(value.toInt64());
  if (!HoldsAmounts(Field())) return Variant(FitToRange(value.toDouble()));
  // An amount keeps the money type's places and limit: the box's range chooses, the money type
  // rounds (halves to even at the ten-thousandth) and refuses what it cannot keep.
  Money amount = value.toMoney();
  const double lo = minValue_, hi = maxValue_;
  const auto atLeast = [&](double limit) { if (amount.toDouble() < limit) amount = Money::fromDouble(limit); };
  const auto atMost = [&](double limit) { if (amount.toDouble() > limit) amount = Money::fromDouble(limit); };
  if (lo < hi) {
    atLeast(lo);
    atMost(hi);
  } else if (lo > hi) {
    if (hi == 0) atLeast(lo);
    else if (lo == 0) atMost(hi);
  }
  if (!WithinMoneyLimit(amount)) throw EConvertError(MoneyLimitRefusal(amount));
  return Variant(amount);
}

QString TCustomDBNumberEditEh::FormatNumber(const Variant& x) const {
  const QString df = DisplayFormat();
  const int currencyDecimals = DefaultFormatSettings().currencyDecimals;
  // An amount is shown from its ten-thousandths; any other number from its double, however large.
  if (x.type() == Variant::Currency) {
    if (!df.isEmpty()) return FormatFloat(df, x.toMoney());
    if (Currency()) return CurrToStrF(x.toMoney(), ffCurrency, currencyDecimals);
    return x.toMoney().toString();
  }
  const double d = x.toDouble();
  if (!df.isEmpty()) return FormatFloat(df, d);
  if (Currency()) return FloatToStrF(d, ffCurrency, 15, currencyDecimals);
  if (IsWholeVariant(x)) return QString::number(x.toInt64());
  return FloatToStr(d);
}

QString TCustomDBNumberEditEh::ValueDisplayText() const {
  if (value_.isNullOrEmpty()) return QString();
  return FormatNumber(value_);
}

bool TCustomDBNumberEditEh::AcceptsTypedChar(QChar ch, QString* refusal) const {
  QString text = EditText();
  const int start = SelStart();
  text.replace(start, SelLength(), QString(ch));
  QString t = NormalizeNumberText(text);
  const int p = t.indexOf(DecimalSep());
  if (p >= 0) {
    int e = t.indexOf(QLatin1Char('E'), p, Qt::CaseInsensitive);
    const int decimals = (e >= 0 ? e : t.size()) - p - 1;
    // A box showing whole numbers takes no decimals, one showing amounts those of the money type.
    if (decimals > (WholeNumbers() ? 0 : HoldsAmounts(Field()) ? kAmountPlaces : decimalPlaces_)) return false;
  }
  if (t.isEmpty()) return true;
  // An exponent begun is judged by the number before it.
  if (const std::optional<QString> before = BeforeExponentBegun(t)) t = *before;
  double v = 0;
  if (!TryParseNumber(t, v)) return false;
  if (minValue_ >= 0 && maxValue_ > 0 && (v < 0 || t.startsWith(QLatin1Char('-')))) return false;
  if (WholeNumbers() && !IsSignAlone(t)) {
    // A whole number past the box's reach is refused with the reach named; what else the reader
    // refuses of a number begun (an exponent under way) is left to the box's reading of it.
    const WholeReach reach = WholeReachOf(Field());
    QString why;
    if (!TryReadNumberBoxWhole(t, reach.lo, reach.hi, &why) && why == WholeNumberRangeRefusal(t, reach.lo, reach.hi)) {
      if (refusal) *refusal = why;
      return false;
    }
  }
  try {
    // A sign alone is a number begun.
    FitValue(HoldsAmounts(Field()) && !IsSignAlone(t) ? ReadTypedFieldNumber(Field()->DataType(), t) : Variant(v));
  } catch (const Exception& e) {
    // The text is a number (read above): what the box refuses of it is its reach.
    if (refusal && dynamic_cast<const EConvertError*>(&e)) *refusal = e.message();
    return false;
  }
  return true;
}

void TCustomDBNumberEditEh::PutTextQuietly(const QString& text) {
  if (settingText_) return;
  const QScopedValueRollback<bool> reset(settingText_, true);
  TCustomDBEditEh::ShowTextOnly(text);
}

void TCustomDBNumberEditEh::RegroupTypedText(const QString& text) {
  if (text.isEmpty() || text == QLatin1String("-")) return;
  QString t = NormalizeNumberText(text);
  t = GroupDigits(t, typingFormat_.contains(QLatin1Char(',')));
  if (t == EditText()) return;
  const int fromEnd = EditText().size() - cursorPosition();
  // The separators are the box's own, not the clerk's (TypedText leaves them out).
  PutWithOwnCharacters([](QChar c) { return c == ThousandSep(); }, [&] { PutTextQuietly(t); });
  if (hasFocus_) setCursorPosition(qMax(0, static_cast<int>(t.size()) - fromEnd));
}

void TCustomDBNumberEditEh::CommitTypedNumber() {
  // The text, typed, regrouped or pasted, is read as every number box and grid cell reads it.
  const QString t = EditText().trimmed();
  if (t.isEmpty()) {
    value_ = Variant::null();
    PutTextQuietly(QString());
  } else if (t == QLatin1String("+") || t == QLatin1String("-")) {
    value_ = Variant(0.0);
  } else if (const std::optional<QString> before = BeforeExponentBegun(t)) {
    value_ = FitValue(ReadBoxNumber(*before));
  } else {
    value_ = FitValue(ReadBoxNumber(t));
  }
}

void TCustomDBNumberEditEh::Change() {
  if (!settingText_ && !pasting_) {
    Guard([this] {
      RegroupTypedText(EditText());
      CommitTypedNumber();
    });
  }
  TCustomDBEditEh::Change();
}

void TCustomDBNumberEditEh::ShowTextOnly(const QString& text) {
  if (text.isEmpty()) PutValue(Variant::null());
  else PutValue(ReadBoxNumber(text));
}

Variant TCustomDBNumberEditEh::ReadBoxNumber(const QString& text) const {
  // The box's text, pasted or put in whole, is read as every number box reads it: "12,5" is 125,
  // as typing the digits 1, 2, 5 makes it. An amount is read to the ten-thousandth, a whole
  // number refuses a fraction (a grid cell of the column refuses it alike).
  // A box of no field showing no decimals holds whole numbers as an integer field's box does:
  // "2.5" is refused there, never rounded to a count the clerk did not type.
  const TField* f = Field();
  if (f && f->IsNumeric()) return ReadTypedFieldNumber(f->DataType(), text);
  if (WholeNumbers()) return Variant(double(ReadNumberBoxInteger(text)));  // of no field: 64 bits
  return Variant(ReadNumberBoxText(text));
}

namespace {
bool ReadsAsNumber(const Variant& value) {
  try {
    value.toDouble();
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}
}  // namespace

void TCustomDBNumberEditEh::PutValue(const Variant& value) {
  if (value.isNullOrEmpty()) {
    PutTextQuietly(QString());
    value_ = Variant::null();
    return;
  }
  value_ = HoldsAmounts(Field())                                   ? Variant(value.toMoney())
           : HoldsWholeNumbers(Field()) && IsWholeVariant(value) ? Variant(value.toInt64())
                                                                   : Variant(value.toDouble());
  FieldLink->MarkModified();
  if (hasFocus_ && FieldLink->IsModifiable())
    RegroupTypedText(value_.type() == Variant::Currency            ? FormatFloat(typingFormat_, value_.toMoney())
                     : IsWholeVariant(value_) && typingFormat_.isEmpty() ? QString::number(value_.toInt64())
                                                                         : FormatFloat(typingFormat_, value_.toDouble()));
  else PutTextQuietly(ValueDisplayText());
}

void TCustomDBNumberEditEh::LoadFromField() {
  typingFormat_ = TypingFormatFrom(DisplayFormat(), Currency());
  // The edit control itself keeps the alignment, also while typing.
  const TAlignment a = Alignment();
  setAlignment((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
               Qt::AlignVCenter);
  if (TField* f = Field()) {
    const Variant stored = f->IsNull() ? Variant::null() : f->Value();
    if (f->ShowsAsStored() || (stored.isText() && !ReadsAsNumber(stored))) {
      // A value another program stored in the number column that its type does not read ('100元',
      // a number beyond the money type) is shown as the field shows it, so that its record can
      // be reached and a number typed over it.
      value_ = Variant::null();
      PutTextQuietly(f->ShowsAsStored() ? f->DisplayText() : stored.toString());
    } else {
      PutValue(stored);
    }
  } else if (IsDataIndependent()) {
    PutValue(FieldLink->IndependentValue);
  } else {
    PutValue(Variant::null());
  }
  UpdateEditReadOnly();
  SetModified(false);
}

void TCustomDBNumberEditEh::StoreText() {
  // A sign alone is a number begun, not 0: the box is not left holding it as a value.
  if (IsSignAlone(EditText()) || BeforeExponentBegun(EditText()))
    throw EConvertError(TypedNumberRefusal(TypedText()));
  FieldLink->StoreVariant(value_);
}

void TCustomDBNumberEditEh::StepValue(bool up) {
  if (Increment == 0 || ReadOnly() || !FieldLink->BeginEdit()) return;
  Variant next;
  if (value_.isNullOrEmpty()) next = Variant(Increment);
  else if (value_.type() == Variant::Currency) next = Variant(value_.toMoney() + Money::fromDouble(Increment * (up ? 1 : -1)));
  else next = Variant(value_.toDouble() + Increment * (up ? 1 : -1));
  PutValue(FitValue(next));
  if (hasFocus_) selectAll();
}

void TCustomDBNumberEditEh::MainButtonDown(bool down) {
  if (EditButton()->Style() == ebsUpDownEh) {
    if (!ReadOnly()) StepValue(!down);
    return;
  }
  TCustomDBEditEh::MainButtonDown(down);
}

TPopupCalculatorEh* TCustomDBNumberEditEh::PopupCalculator() {
  if (!calculator_) calculator_ = new TPopupCalculatorEh(this);
  return calculator_;
}

bool TCustomDBNumberEditEh::IsDropDownWidget(QWidget* widget) const {
  return calculator_ && (widget == calculator_ || calculator_->isAncestorOf(widget));
}

void TCustomDBNumberEditEh::OpenDropDown() {
  TCustomDBEditEh::OpenDropDown();
  if (calcShown_) return;
  if (OnDropDown) OnDropDown(this);
  TPopupCalculatorEh* calc = PopupCalculator();
  calc->SetWindowValue(value_.isNullOrEmpty() ? Variant(0.0) : value_);
  calc->SetWindowFlat(Flat());
  calc->move(PlaceDropDown(this, calc, UseRightToLeftReading() ? daRight : daLeft));
  calc->show();
  calcShown_ = true;
  dropDownOpen_ = true;
  deselect();
}

void TCustomDBNumberEditEh::CloseDropDown(bool accept) {
  if (!calcShown_) return;
  calculator_->hide();
  calcShown_ = false;
  dropDownOpen_ = false;
  CloseDropDownBase(accept);
  PostDropDownClosed(0);
  if (accept && !ReadOnly() && FieldLink->BeginEdit()) {
    const Variant v = calculator_->WindowValue();
    if (v.isNumeric()) PutValue(FitValue(v));
    if (hasFocus_) selectAll();
  }
  if (OnCloseUp) OnCloseUp(this, accept);
}

void TCustomDBNumberEditEh::keyPressEvent(QKeyEvent* event) {
  if (calcShown_) {
    // The calculator takes full-width characters as the ASCII ones, as the editor does.
    const std::unique_ptr<QKeyEvent> narrowed = NarrowedKeyEvent(*event);
    QKeyEvent* e = narrowed ? narrowed.get() : event;
    const int key = VirtualKeyOf(e->key());
    const QString text = e->text();
    const bool printable = !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() <= 126;
    if (key == vk::Back || key == vk::Return || (key >= 32 && key <= 126) || printable) {
      calculator_->HandleKey(e);
      event->accept();
      return;
    }
  }
  TCustomDBEditEh::keyPressEvent(event);
}

void TCustomDBNumberEditEh::inputMethodEvent(QInputMethodEvent* event) {
  // While the calculator is shown, what the input method commits goes to it.
  // The editor then shows what the event composes next, the composition it showed so far ended.
  if (calcShown_ && !event->commitString().isEmpty()) {
    calculator_->HandleInputMethod(event);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    TCustomDBEditEh::inputMethodEvent(&composing);
    event->accept();
    return;
  }
  TCustomDBEditEh::inputMethodEvent(event);
}

void TCustomDBNumberEditEh::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  TCustomDBEditEh::KeyDown(key, shift);
  if ((key == vk::Up || key == vk::Down) && !ReadOnly()) {
    Guard([&] { StepValue(key == vk::Up); });
    key = 0;
  }
}

QString TCustomDBNumberEditEh::PastedText(const QString& clipboard) const { return NarrowInputText(clipboard); }

void TCustomDBNumberEditEh::KeyPress(QChar& key) {
  const QChar came = key;
  key = NarrowInputChar(key);
  if (KeyClosesDropDown(key, calcShown_)) return;
  const ushort k = key.unicode();
  if (k == 8 && SelLength() == 0 && cursorPosition() > 0 && EditText()[cursorPosition() - 1] == ThousandSep()) {
    setCursorPosition(cursorPosition() - 1);
    key = QChar(0);
    return;
  }
  {
    // A key refused for the amount's reach is told (any other refused key only beeps): the amount
    // the box holds would not be the one the clerk is typing.
    const QChar typed = key == QLatin1Char(',') || key == QLatin1Char('.') ? DecimalSep() : key;
    QString refusal;
    if (typed.unicode() >= 32 && !AcceptsTypedChar(typed, &refusal) && !refusal.isEmpty()) {
      // Told of the number as the clerk typed it (TypedText), this key as it came in its place.
      const QString asTyped = TypedTextWith(SelStart(), SelLength(), NarrowInputChar(came) == typed ? came : typed);
      key = QChar(0);
      ShowException(RefusalOf(Field(), WholeNumbers(), asTyped).value_or(refusal));
      return;
    }
  }
  TCustomDBEditEh::KeyPress(key);
  if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = DecimalSep();
  if (key.unicode() >= 32 && !AcceptsChar(key)) {
    key = QChar(0);
    return;
  }
  if (key.unicode() == 27) {
    Reset();
    key = QChar(0);
  }
}

void TCustomDBNumberEditEh::PasteFromClipboard() {
  // Blanks alone hold no number to read: the box stays as it is.
  if (PastedText(PastedClipboardText()).trimmed().isEmpty()) return;
  const QString before = EditText();
  pasting_ = true;
  try {
    // The separators the box put between the typed digits are its own, not the clerk's: they
    // go before the paste (the selection kept on the same characters) and come back after it,
    // so only what was pasted is read for its grouping.
    if (before.contains(ThousandSep())) {
      const int from = SelLength() > 0 ? SelStart() : cursorPosition();
      const int to = from + SelLength();
      const auto ownBefore = [&](int at) { return int(before.left(at).count(ThousandSep())); };
      const int plainFrom = from - ownBefore(from), plainTo = to - ownBefore(to);
      PutTextQuietly(QString(before).remove(ThousandSep()));
      if (plainTo > plainFrom) setSelection(plainFrom, plainTo - plainFrom);
      else setCursorPosition(plainFrom);
    }
    TCustomDBEditEh::PasteFromClipboard();
    // A sign pasted alone over the whole box is no number, as any other text that is none.
    // So is an exponent left begun by the paste.
    if (IsSignAlone(EditText()) || BeforeExponentBegun(EditText())) throw EConvertError(TypedNumberRefusal(TypedText()));
    pasting_ = false;
    CommitTypedNumber();
    RegroupTypedText(EditText());
  } catch (const Exception& e) {
    // Text that is no number (or a number past the box's reach): the previous text and value
    // come back, and the clerk is told what was refused.
    pasting_ = false;
    PutTextQuietly(before);
    CommitTypedNumber();
    selectAll();
    if (isVisible()) setFocus();
    // Read as pasted, the refusal quotes what the clipboard held.
    const QString pasted = PastedClipboardText();
    ShowException(dynamic_cast<const EConvertError*>(&e)
                      ? RefusalOf(Field(), WholeNumbers(), pasted).value_or(TypedNumberRefusal(pasted))
                      : e.message());
  }
}

void TCustomDBNumberEditEh::wheelEvent(QWheelEvent* event) {
  if (calcShown_) {
    calculator_->HandleWheel(event);
    return;
  }
  if (!StepByWheel(event, true, [this](bool up) { StepValue(up); })) TCustomDBEditEh::wheelEvent(event);
}
