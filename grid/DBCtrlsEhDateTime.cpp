#include <algorithm>
#include <array>
#include <optional>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <cmath>

#include "grid/DBCtrlsEh.h"
#include "platform/dates.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "platform/ui.h"

namespace {

enum { kYear = 0, kMonth, kDay, kHour, kMinute, kSecond };

int ElementOfLetter(QChar upper) {
  switch (upper.unicode()) {
    case 'Y': return kYear;
    case 'M': return kMonth;
    case 'D': return kDay;
    case 'H': return kHour;
    case 'N': return kMinute;
    case 'S': return kSecond;
    default: return -1;
  }
}

bool IsMaskControlChar(QChar c) {
  switch (c.toUpper().unicode()) {
    case '!': case '#': case '0': case '9': case ';': case '<': case '>': case 'A': case 'C': case 'L':
      return true;
    default:
      return false;
  }
}

// The element a caret or a choice beginning at `position` writes: the one it stands in, or the
// one it ends (a caret right before a mark types into the element before it); -1 for none.
int ElementTypedAt(const DateTimeElements& elements, int position) {
  for (int e = 0; e < 6; ++e)
    if (elements[e].present && position >= elements[e].start - 1 && position < elements[e].start - 1 + elements[e].length)
      return e;
  for (int e = 0; e < 6; ++e)
    if (elements[e].present && position == elements[e].start - 1 + elements[e].length) return e;
  return -1;
}

// What Backspace (`back`) or Delete leaves in a date box showing `text`: the whole element they
// erase from made blank and the caret at its start, so that digits typed next write it anew (a
// year erased from after its mark and "5" typed is the year 5, never the year 205 of the digits
// left). The element is the one the choice begins in, else the one whose digit the key would
// erase, a mark between elements passed towards the side the key erases. A caret at the start of
// an element left blank keeps it (Backspace again erases nothing more). Nothing for the whole
// text chosen or a key with no element to erase: the mask erases as ever.
std::optional<std::pair<QString, int>> TextAfterErasingElement(const QString& text, int selStart, int selLength,
                                                               bool back, const DateTimeElements& elements,
                                                               const EditMaskInfo& mask) {
  if (selLength > 0 && selLength >= text.size()) return std::nullopt;
  const auto blank = [&](int i) { return i < text.size() && (text[i] == mask.blank || text[i] == QLatin1Char(' ')); };
  int e = -1;
  if (selLength > 0) {
    e = ElementTypedAt(elements, selStart);
  } else {
    for (const ElementSpan& span : elements) {
      if (!span.present || span.start - 1 != selStart) continue;
      bool empty = true;
      for (int i = selStart; i < selStart + span.length; ++i) empty = empty && blank(i);
      if (empty) return std::make_pair(text, selStart);
    }
    int at = back ? selStart - 1 : selStart;
    while (at >= 0 && at < mask.positions.size() && !mask.positions[at].editable()) at += back ? -1 : 1;
    if (at >= 0 && at < mask.positions.size())
      for (int i = 0; i < 6 && e < 0; ++i)
        if (elements[i].present && at >= elements[i].start - 1 && at < elements[i].start - 1 + elements[i].length) e = i;
  }
  if (e < 0) return std::nullopt;
  QString erased = text;
  for (int i = elements[e].start - 1; i < elements[e].start - 1 + elements[e].length && i < erased.size(); ++i)
    if (mask.positions[i].editable()) erased[i] = mask.blank;
  return std::make_pair(erased, elements[e].start - 1);
}

QChar DateSep() { return DefaultFormatSettings().dateSeparator; }
QChar TimeSep() { return DefaultFormatSettings().timeSeparator; }

QString Quoted(const QString& s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }

// Splits a date-time into its six parts.
DateTimeParts SplitDateTime(TDateTime value) {
  const DateParts d = DecodeDate(value);
  const TimeParts t = DecodeTime(value);
  return {d.year, d.month, d.day, t.hour, t.minute, t.second};
}

// The whole days of `day` with the time fraction of `timeSource`, added for dates on or after
// 1899-12-30 and subtracted before.
TDateTime CombineDateWithTime(TDateTime day, TDateTime timeSource) {
  const double whole = std::trunc(day);
  const double fraction = std::fabs(timeSource - std::trunc(timeSource));
  return whole >= 0 ? whole + fraction : whole - fraction;
}

int ParseNumberField(const QString& chars) {
  QString digits;
  for (QChar c : chars) {
    if (c == QLatin1Char(' ')) continue;
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    digits += c;
  }
  if (digits.isEmpty()) return -1;
  return digits.toInt();
}

}  // namespace

std::function<TDateTime()> TCustomDBDateTimeEditEh::TodayProvider = [] { return Today(); };

TCustomDBDateTimeEditEh::TCustomDBDateTimeEditEh(QWidget* parent) : TCustomDBEditEh(parent) {
  RecreateMainButton();
  DetectFourDigitYear();
  BuildFormats();
  built_ = true;
  LoadFromField();
}

std::unique_ptr<TEditButtonEh> TCustomDBDateTimeEditEh::CreateMainButton() {
  auto b = std::make_unique<TVisibleEditButtonEh>(this);
  b->SetStyle(ebsDropDownEh);
  return b;
}

QString TCustomDBDateTimeEditEh::DefaultDateFormat(bool fourDigitYear) {
  const QString shortDate = DefaultFormatSettings().shortDateFormat.toUpper();
  QChar order = QLatin1Char('D');
  for (QChar c : shortDate) {
    if (c == QLatin1Char('D') || c == QLatin1Char('M') || c == QLatin1Char('Y')) {
      order = c;
      break;
    }
  }
  const QString y = fourDigitYear ? QStringLiteral("YYYY") : QStringLiteral("YY");
  if (order == QLatin1Char('M')) return QStringLiteral("MM/DD/") + y;
  if (order == QLatin1Char('Y')) return y + QStringLiteral("/MM/DD");
  return QStringLiteral("DD/MM/") + y;
}

void TCustomDBDateTimeEditEh::DetectFourDigitYear() {
  const QString s = DefaultFormatSettings().shortDateFormat.toUpper();
  const bool four = s.contains(QLatin1String("YYYY")) || s.contains(QLatin1String("YYY"));
  if (four == fourDigitYear_ && built_) return;
  fourDigitYear_ = four;
  if (built_) BuildFormats();
}

void TCustomDBDateTimeEditEh::BuildFormats() {
  switch (kind_) {
    case dtkDateEh: editFormat_ = DefaultDateFormat(fourDigitYear_); break;
    case dtkTimeEh: editFormat_ = QStringLiteral("HH:NN:SS"); break;
    case dtkDateTimeEh: editFormat_ = DefaultDateFormat(fourDigitYear_) + QStringLiteral(" HH:NN:SS"); break;
    case dtkCustomEh: break;
  }
  if (editFormat_.isEmpty()) {
    displayFormat_.clear();
    elements_ = DateTimeElements();
    ApplyMaskQuietly(QString());
    return;
  }
  storedTextUnmasked_ = false;
  displayFormat_ = DisplayFormatOf(editFormat_);
  const ParsedFormat parsed = ParseEditFormat(editFormat_);
  elements_ = parsed.elements;
  settingText_ = true;
  ApplyMaskQuietly(parsed.mask);
  settingText_ = false;
}

void TCustomDBDateTimeEditEh::SetKind(TDateTimeKindEh kind) {
  if (kind == kind_) return;
  kind_ = kind;
  BuildFormats();
  RefreshFromLink();
}

void TCustomDBDateTimeEditEh::SetEditFormat(const QString& format) {
  kind_ = dtkCustomEh;
  if (format == editFormat_) return;
  editFormat_ = format;
  BuildFormats();
  RefreshFromLink();
}

TCustomDBDateTimeEditEh::ParsedFormat TCustomDBDateTimeEditEh::ParseEditFormat(const QString& format) {
  ParsedFormat result;
  QString body;
  int editPos = 1;          // next position of the edit text
  int runElement = -1;      // element of the run being read
  QChar runLetter;
  int runLength = 0;
  int runStart = 0;
  auto endRun = [&] {
    if (runElement < 0) return;
    const bool okLength = runElement == kYear ? (runLength == 2 || runLength == 4) : runLength == 2;
    if (!okLength)
      throw EConvertError(QStringLiteral("Invalid datetime format element length: ") + Quoted(runLetter));
    if (result.elements[runElement].present)
      throw EConvertError(QStringLiteral("Duplicating datetime format element: ") + Quoted(runLetter));
    result.elements[runElement] = {runStart, runLength, true};
    body += QString(runLength, QLatin1Char('9'));
    editPos += runLength;
    runElement = -1;
  };
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    const QChar upper = c.toUpper();
    if (c == QLatin1Char('\\')) {
      endRun();
      if (i + 1 < format.size()) {
        ++i;
        const QChar next = format[i];
        if (ElementOfLetter(next.toUpper()) >= 0) body += next;
        else if (IsMaskControlChar(next)) body += next;
        else body += next;
        ++editPos;
      }
      continue;
    }
    const int element = ElementOfLetter(upper);
    if (element >= 0) {
      if (element == runElement) {
        ++runLength;
        const int limit = element == kYear ? 4 : 2;
        if (runLength > limit)
          throw EConvertError(QStringLiteral("Element in EditFormat: ") + Quoted(format) +
                              QStringLiteral(" is too long. Pos: ") + QString::number(i + 1));
      } else {
        endRun();
        runElement = element;
        runLetter = upper;
        runLength = 1;
        runStart = editPos;
      }
      continue;
    }
    endRun();
    if (IsMaskControlChar(c)) body += QLatin1Char('\\');
    body += c;
    ++editPos;
  }
  endRun();
  result.mask = QStringLiteral("!") + body + QStringLiteral(";1; ");
  return result;
}

QString TCustomDBDateTimeEditEh::DisplayFormatOf(const QString& format) {
  QString result;
  QString quoted;
  auto flush = [&] {
    if (quoted.isEmpty()) return;
    QString q = quoted;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    result += QLatin1Char('\'') + q + QLatin1Char('\'');
    quoted.clear();
  };
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == QLatin1Char('\\')) {
      if (i + 1 < format.size()) quoted += format[++i];
      continue;
    }
    if (ElementOfLetter(c.toUpper()) >= 0 || c == QLatin1Char('/') || c == QLatin1Char(':')) {
      flush();
      result += c.toUpper();
    } else {
      quoted += c;
    }
  }
  flush();
  return result;
}

QString TCustomDBDateTimeEditEh::ElementSkeletonOf(const QString& format) {
  QString result;
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == QLatin1Char('\\')) {
      if (i + 1 < format.size()) {
        ++i;
        result += QLatin1Char(' ');
      }
      continue;
    }
    if (ElementOfLetter(c.toUpper()) >= 0 || c == QLatin1Char('/') || c == QLatin1Char(':')) result += c.toUpper();
    else result += QLatin1Char(' ');
  }
  return result;
}

int TCustomDBDateTimeEditEh::ExpandTwoDigitYear(int year, int clockYear) {
  return ::ExpandTwoDigitYear(year, clockYear);
}

DateTimeParts TCustomDBDateTimeEditEh::ReadTextParts(const QString& text, const DateTimeElements& elements,
                                                      int clockYear, int heldYear) {
  DateTimeParts parts;
  parts.fill(-1);
  for (int e = 0; e < 6; ++e) {
    const ElementSpan& span = elements[e];
    if (!span.present) continue;
    parts[e] = ParseNumberField(text.mid(span.start - 1, span.length));
  }
  // A year below 100 lies in the century window however many digits it was typed with ("0026"
  // is 2026), as every reader of a typed date takes it; but the held date's own year the box
  // shows in full ("0050" of a stored 0050-03-01) and the clerk left is that year.
  if (parts[kYear] >= 0) {
    const QString yearText = text.mid(elements[kYear].start - 1, elements[kYear].length);
    const int digits = int(std::count_if(yearText.begin(), yearText.end(), [](QChar c) { return c.isDigit(); }));
    if (!IsHeldYearAsShown(parts[kYear], digits, heldYear)) parts[kYear] = ExpandTwoDigitYear(parts[kYear], clockYear);
  }
  return parts;
}

Variant TCustomDBDateTimeEditEh::HeldDate() const {
  // The date the field (or the independent value) holds, which the box showed when the clerk
  // began: what the box makes of a text half typed (a day typed over, "0050-03-0 ") is no date.
  Variant held = Variant::null();
  if (IsDataIndependent()) held = FieldLink->IndependentValue;
  else if (TField* f = Field()) held = f->Value();
  else held = currentValue_;
  if (held.isNullOrEmpty() || held.isText()) return Variant::null();
  try {
    return Variant::dateTime(held.toDateTime());
  } catch (const EConvertError&) {
    return Variant::null();
  }
}

DateTimeParts TCustomDBDateTimeEditEh::ReadShownParts(const QString& text) const {
  const Variant held = HeldDate();
  const int heldYear = held.isNullOrEmpty() ? 0 : DecodeDate(held.toDateTime()).year;
  return ReadTextParts(text, elements_, DecodeDate(TodayProvider()).year, heldYear);
}

bool TCustomDBDateTimeEditEh::PartsToValue(DateTimeParts p, const DateTimeElements& elements, Variant& value,
                                           bool complete, TDateTime today) {
  bool allMissing = true;
  for (int v : p)
    if (v >= 0) allMissing = false;
  if (allMissing) {
    value = Variant::null();
    return true;
  }
  if (complete) {
    const DateParts t = DecodeDate(today);
    if (p[kYear] <= 0) p[kYear] = t.year;
    if (p[kMonth] <= 0) p[kMonth] = t.month;
    if (p[kDay] <= 0) p[kDay] = t.day;
    if (p[kMonth] > 12) p[kMonth] = 12;
    if (p[kYear] > 9999) p[kYear] = 9999;
    if (p[kDay] > DaysInMonth(p[kYear], p[kMonth])) p[kDay] = DaysInMonth(p[kYear], p[kMonth]);
    if (p[kHour] < 0) p[kHour] = 0;
    if (p[kHour] > 23) p[kHour] = 23;
    for (int e : {kMinute, kSecond}) {
      if (p[e] < 0) p[e] = 0;
      if (p[e] >= 60) p[e] = 59;
    }
  } else {
    for (int e : {kYear, kMonth, kDay})
      if (!elements[e].present && p[e] < 1) p[e] = 1;
    for (int e : {kHour, kMinute, kSecond})
      if (!elements[e].present && p[e] < 0) p[e] = 0;
  }
  // Validity.
  const bool noDate = p[kYear] < 0 && p[kMonth] < 0 && p[kDay] < 0;
  if (!noDate) {
    if (p[kYear] <= 0 || p[kMonth] <= 0 || p[kDay] <= 0 || !IsValidDate(p[kYear], p[kMonth], p[kDay])) {
      value = Variant::null();
      return false;
    }
  }
  if (p[kHour] < 0 || p[kHour] > 23 || p[kMinute] < 0 || p[kMinute] > 59 || p[kSecond] < 0 || p[kSecond] > 59) {
    value = Variant::null();
    return false;
  }
  // Components of the old value, else 1900-01-01 00:00:00.000.
  int c[6] = {1900, 1, 1, 0, 0, 0};
  int msec = 0;
  if (!value.isNullOrEmpty()) {
    const TDateTime old = value.toDateTime();
    const DateParts d = DecodeDate(old);
    const TimeParts t = DecodeTime(old);
    c[kYear] = d.year;
    c[kMonth] = d.month;
    c[kDay] = d.day;
    c[kHour] = t.hour;
    c[kMinute] = t.minute;
    c[kSecond] = t.second;
    msec = t.msec;
    if (msec >= 1000) msec = 999;
  }
  for (int e = 0; e < 6; ++e) {
    if (!elements[e].present) continue;
    const bool valid = e <= kDay ? p[e] > 0 : p[e] >= 0;
    if (valid) c[e] = p[e];
  }
  if (c[kDay] > DaysInMonth(c[kYear], c[kMonth])) c[kDay] = DaysInMonth(c[kYear], c[kMonth]);
  value = Variant::dateTime(EncodeDateTime(c[kYear], c[kMonth], c[kDay], c[kHour], c[kMinute], c[kSecond], msec));
  return true;
}

QString TCustomDBDateTimeEditEh::StepElementText(const QString& text, const QString& skeleton, int& pos,
                                                 int& selLength, bool up) {
  if (skeleton.isEmpty()) return text;
  int p = qBound(1, pos, static_cast<int>(skeleton.size()));
  auto isSeparator = [](QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char(':') || c == DateSep() || c == TimeSep();
  };
  if (isSeparator(skeleton[p - 1])) {
    if (p + 1 > skeleton.size()) return text;
    ++p;
  }
  const QChar letter = skeleton[p - 1];
  const int element = ElementOfLetter(letter);
  if (element < 0) return text;
  const int start = skeleton.indexOf(letter) + 1;
  int length = 0;
  while (start - 1 + length < skeleton.size() && skeleton[start - 1 + length] == letter) ++length;
  bool ok = false;
  int n = text.mid(start - 1, length).trimmed().toInt(&ok);
  if (!ok) n = 0;
  switch (element) {
    case kDay: n = up ? (n >= 1 && n <= 30 ? n + 1 : 1) : (n >= 2 && n <= 31 ? n - 1 : 31); break;
    case kHour: n = up ? (n < 23 ? n + 1 : 0) : (n <= 0 ? 23 : n - 1); break;
    case kMonth: n = up ? (n < 12 ? n + 1 : 1) : (n > 1 ? n - 1 : 12); break;
    case kMinute: case kSecond: n = up ? (n < 59 ? n + 1 : 0) : (n <= 0 ? 59 : n - 1); break;
    case kYear: n = up ? (n < 9999 ? n + 1 : 1) : (n > 1 ? n - 1 : 9999); break;
  }
  QString digits = QString::number(n).rightJustified(length, QLatin1Char('0'));
  QString result = text;
  if (result.size() < start - 1 + length) result = result.leftJustified(start - 1 + length, QLatin1Char(' '));
  result.replace(start - 1, length, digits);
  pos = start;
  selLength = length;
  return result;
}

void TCustomDBDateTimeEditEh::SetTextQuietly(const QString& text) {
  const QScopedValueRollback<bool> reset(settingText_, true);
  TCustomDBEditEh::ShowTextOnly(text);
}

void TCustomDBDateTimeEditEh::ShowStoredTextUnmasked(bool on) {
  if (on == storedTextUnmasked_ || editFormat_.isEmpty()) return;
  storedTextUnmasked_ = on;
  const QScopedValueRollback<bool> reset(settingText_, true);
  ApplyMaskQuietly(on ? QString() : ParseEditFormat(editFormat_).mask);
}

void TCustomDBDateTimeEditEh::PutValue(const Variant& value) {
  if (value.isNullOrEmpty()) {
    ShowStoredTextUnmasked(false);
    currentValue_ = Variant::null();
    SetTextQuietly(QString());
    return;
  }
  // A field another tool filled with a text or a number that is no date shows what it holds,
  // as no date: moving onto its row never fails. The mask would keep only the characters its
  // places take ("2025-2-30" shown as "202- 2-30"): the text is shown whole, without it.
  try {
    const TDateTime d = value.toDateTime();
    ShowStoredTextUnmasked(false);
    const QString shown = IsMasked() ? FormatDateTime(displayFormat_, d) : DateTimeToStr(d);
    currentValue_ = Variant::dateTime(d);
    SetTextQuietly(shown);
  } catch (const EConvertError&) {
    currentValue_ = Variant::null();
    ShowStoredTextUnmasked(true);
    SetTextQuietly(value.toString());
  }
}

bool TCustomDBDateTimeEditEh::ShowsNothing() const {
  return IsMasked() && EditText() == MaskBlankEditText(MaskInfo());
}

void TCustomDBDateTimeEditEh::LoadFromField() {
  if (TField* f = Field()) PutValue(f->Value());
  else if (IsDataIndependent()) PutValue(FieldLink->IndependentValue);
  else PutValue(Variant::null());
  UpdateEditReadOnly();
  SetModified(false);
}

void TCustomDBDateTimeEditEh::ShowTextOnly(const QString& text) {
  Variant value = currentValue_;
  if (IsMasked()) {
    const QString shown = MaskEditTextToText(MaskInfo(), MaskTextToEditText(MaskInfo(), text));
    const DateTimeParts parts = ReadShownParts(shown);
    if (!PartsToValue(parts, elements_, value, false, TodayProvider()))
      throw EConvertError(QStringLiteral("Invalid datetime: ") + Quoted(text));
  } else {
    TDateTime read = 0;
    if (!text.trimmed().isEmpty() && !ReadUnmaskedText(text, read)) throw EConvertError(TypedDateRefusal(text, displayFormat_));
    value = text.trimmed().isEmpty() ? Variant::null() : Variant::dateTime(read);
  }
  currentValue_ = value;
  SetTextQuietly(text);
}

void TCustomDBDateTimeEditEh::Change() {
  if (!settingText_) {
    if (IsMasked()) {
      Variant v = currentValue_;
      const DateTimeParts parts = ReadShownParts(Text());
      if (!PartsToValue(parts, elements_, v, false, TodayProvider())) v = Variant::null();
      currentValue_ = v;
    } else {
      TDateTime d = 0;
      currentValue_ = ReadUnmaskedText(Text(), d) ? Variant::dateTime(d) : Variant::null();
    }
  }
  TCustomDBEditEh::Change();
}

void TCustomDBDateTimeEditEh::ValidateEdit() {
  if (validating_) return;
  const QScopedValueRollback<bool> reset(validating_, true);
  // The mask takes only the digits of a typed text holding a letter or a character foreign to
  // a date (an address "3栋2单元5室", a house code "A-3-2"): kept, they would be another date (the
  // year 0325). So is a date typed from its start that ends its day or begins a time before its
  // year, month and day are written ("12号3", "3点2"). Such a text the reader does not take is
  // refused whole, as a pasted one is, and the box shows what it showed before it. A text of
  // digits and the date's own marks and words is completed by the mask as before (a month 13 as 12).
  // A run begun in the month or the day is judged after the elements the box showed before it:
  // "12号3" typed into the month would be December, into the day the 12th, "3" dropped.
  // (A caret before a separator types into the element after it.)
  // What the clerk typed, as the box shows it now (a key that stepped or moved since ends it).
  const bool typedNow = IsMasked() && typedRun_.end.text == EditText() && !typedRun_.keys.read.isEmpty() && !isReadOnly();
  const TypedRun run = typedNow ? typedRun_ : TypedRun{};
  auto refuseRun = [this, &run] {
    typedRun_ = {};
    separatorMark_ = {};
    currentValue_ = run.held;
    SetEditTextWithCaret(run.startText, 0);
    throw EConvertError(run.keys.Refusal(displayFormat_));
  };
  // Digits typed from an element after the first that were too many for the elements from
  // there are a whole date only when they reach its day: "320" or "12345" typed into the day or
  // the month write a year and nothing of the rest, no date the clerk meant (never 0320-02-10).
  if (typedNow && run.retyped && FormatBeginsWithYear() &&
      std::all_of(run.keys.read.begin(), run.keys.read.end(), [](QChar c) { return c.isDigit(); })) {
    const QVector<MaskPosition>& positions = MaskInfo().positions;
    int beforeDay = 0;
    for (int i = 0; i < elements_[kDay].start - 1 && i < positions.size(); ++i) beforeDay += positions[i].editable() ? 1 : 0;
    if (run.keys.read.size() <= beforeDay) refuseRun();
  }
  // Digits typed over the whole date, or from its year on past the year, are a whole date typed,
  // which the reader reads or refuses as it stands, as the picker has them: "20250506" is that
  // day; "4500" typed over everything and "2025056" are none, never a date made of the elements
  // they happen to fill and the rest completed.
  TDateTime typedWhole = 0;
  if (typedNow && FormatBeginsWithYear() &&
      std::all_of(run.keys.read.begin(), run.keys.read.end(), [](QChar c) { return c.isDigit(); }) &&
      (run.overWhole || run.retyped ||
       ((run.startSel == elements_[kYear].start - 1 || run.elementStart == elements_[kYear].start - 1) &&
        run.keys.read.size() > elements_[kYear].length)) &&
      !TryReadTypedDate(run.keys.read, typedWhole))
    refuseRun();
  // Digits after a date's mark more than a month or a day holds ("2025-0506") are no element of
  // a date: the reader refuses them, as the picker does, and the mask must not split them into a
  // month and the day after it.
  if (typedNow && FormatBeginsWithYear() && !TryReadTypedDate(run.keys.read, typedWhole)) {
    int digits = 0;
    bool afterMark = false;
    for (QChar c : run.keys.read) {
      const TypedDateCharKind kind = TypedDateCharKindOf(c);
      if (kind == TypedDateCharKind::Digit) {
        if (afterMark && ++digits > 2) refuseRun();
        continue;
      }
      digits = 0;
      afterMark = kind == TypedDateCharKind::DatePunctuation || kind == TypedDateCharKind::DateWord;
    }
  }
  // Digits more than the date's elements hold are no date ("202505061"), as the picker and the
  // typed-date reader have them: never the date of the first eight with the rest dropped.
  if (typedNow && FormatBeginsWithYear() &&
      std::all_of(run.keys.read.begin(), run.keys.read.end(), [](QChar c) { return c.isDigit(); })) {
    const QVector<MaskPosition>& positions = MaskInfo().positions;
    int dateEnd = static_cast<int>(positions.size());
    for (int e = kHour; e <= kSecond; ++e)
      if (elements_[e].present) dateEnd = std::min(dateEnd, elements_[e].start - 1);
    int dateDigits = 0;
    for (int i = 0; i < dateEnd; ++i) dateDigits += positions[i].editable() ? 1 : 0;
    if (run.keys.read.size() > dateDigits) refuseRun();
  }
  int from = typedRun_.elementStart >= 0 ? typedRun_.elementStart : typedRun_.startSel;
  const int positions = static_cast<int>(MaskInfo().positions.size());
  if (from > 0 && from < positions) from = std::max(MaskInfo().firstEditable(from), from);
  const QString before = typedRun_.startText.left(std::max(from, 0));
  if (IsMasked() && typedRun_.end.text == EditText() && !typedRun_.keys.read.isEmpty() &&
      ShowsDate() && TypedRunIsNoDate(before, typedRun_.keys.read, ShowsTime())) {
    const QString refusal = typedRun_.keys.Refusal(displayFormat_);
    const QString before = typedRun_.startText;
    typedRun_ = {};
    SetEditTextWithCaret(before, 0);
    throw EConvertError(refusal);
  }
  // A run that writes a year, a month and a day (three runs of digits) is a whole date, wherever
  // the caret was when it began: typed from the start (a click there, inside the year, all
  // selected) or from an element after the first ("15-5-8" into the day, a date typed after the
  // last one). The typed-date reader takes it and the box holds that date, its time with it when
  // the box shows one (" 2025-5-6 08:30" typed over "2001-01-01" from its start is not
  // 2001-12-25). One the reader refuses is left to the mask only while the mask keeps the year,
  // month and day written ("2025-05-06:", a time's stray digits dropped) and nothing follows the
  // day with a date's mark ("2025-5-6-7" is no date, TypedRunWritesPastTheDay); made into another date
  // ("2025-2-30" completed as the 28th, a month 13 as 12) it is refused and the box shows what it
  // showed before. Digits and marks that only fill the elements from where they began ("5-6"
  // into the month, "6 8:30" after "2001-01-") edit those in place. (A box whose format does not
  // begin with the year reads a whole date in its own order, by its mask.)
  std::optional<std::array<int, 6>> written;
  QString refusal, startBeforeRun;
  Variant shownBefore;
  bool pastTheDay = false;  // a date's mark after the day: a fourth element, never dropped
  if (IsMasked() && typedRun_.end.text == EditText() && !typedRun_.keys.read.isEmpty() && !isReadOnly() &&
      FormatBeginsWithYear() && TypedRunWritesWholeDate(typedRun_.keys.read)) {
    const QString typed = typedRun_.keys.read;
    shownBefore = typedRun_.held;
    const Variant held = HeldDate();
    TDateTime whole = 0, inPlace = 0;
    if (before.trimmed().isEmpty() || !TryReadTypedDate(before + typed, inPlace)) {
      const bool read = held.isNullOrEmpty() ? TryReadTypedDate(typed, whole)
                                             : TryReadTypedDateOver(typed, held.toDateTime(), whole);
      if (read) {
        typedRun_ = {};
        separatorMark_ = {};
        Variant v = shownBefore.isNullOrEmpty() ? held : shownBefore;
        PartsToValue(SplitDateTime(whole), elements_, v, true, TodayProvider());
        currentValue_ = v;
        SetTextQuietly(FormatDateTime(displayFormat_, v.toDateTime()));
      } else {
        written = TypedRunWrittenParts(typed);
        refusal = typedRun_.keys.Refusal(displayFormat_);
        startBeforeRun = typedRun_.startText;
        pastTheDay = TypedRunWritesPastTheDay(typed);
      }
    }
  }
  TCustomDBEditEh::ValidateEdit();
  if (IsMasked()) {
    Variant v = currentValue_;
    const DateTimeParts parts = ReadShownParts(Text());
    PartsToValue(parts, elements_, v, true, TodayProvider());
    // The completion fills what the clerk left blank; an element the clerk's typing left written
    // that it would change (a day 31 of February made the 28th, a month 13 made 12, an hour 25
    // made 23) is no date typed: refused, the box showing what it held, as every picker does.
    if (typedNow && !written && typedRun_.end.text == EditText()) {
      const DateTimeParts made = v.isNullOrEmpty() ? DateTimeParts{-1, -1, -1, -1, -1, -1} : SplitDateTime(v.toDateTime());
      for (int e = 0; e < 6; ++e)
        if (elements_[e].present && parts[e] >= 0 && made[e] != parts[e]) refuseRun();
    }
    if (written) {
      // Each element the box shows that the run wrote: a time the clock lacks ("25:00") made
      // the last hour is another date-time as a day the month lacks made its last day is. A
      // box that shows no time does not drop such a time to keep the date before it: "1-1-1
      // 25:00" is no date-time, refused as the reader and every other box refuse it.
      const DateTimeParts made = v.isNullOrEmpty() ? DateTimeParts{-1, -1, -1, -1, -1, -1} : SplitDateTime(v.toDateTime());
      const std::array<int, 6>& w = *written;
      bool kept = !pastTheDay && (w[kHour] < 0 || IsValidTime(w[kHour], std::max(w[kMinute], 0), std::max(w[kSecond], 0), 0));
      for (int e = 0; e < 6; ++e)
        if ((e <= kDay || elements_[e].present) && (*written)[e] >= 0 && made[e] != (*written)[e]) kept = false;
      if (!kept) {
        typedRun_ = {};
        separatorMark_ = {};
        currentValue_ = shownBefore;
        SetEditTextWithCaret(startBeforeRun, 0);
        throw EConvertError(refusal);
      }
    }
    currentValue_ = v;
    SetTextQuietly(v.isNullOrEmpty() ? QString() : FormatDateTime(displayFormat_, v.toDateTime()));
  }
}

bool TCustomDBDateTimeEditEh::FormatBeginsWithYear() const {
  const ElementSpan& y = elements_[kYear];
  const ElementSpan& m = elements_[kMonth];
  const ElementSpan& d = elements_[kDay];
  return y.present && m.present && d.present && y.start < m.start && m.start < d.start;
}

bool TCustomDBDateTimeEditEh::ShowsDate() const {
  return elements_[kYear].present || elements_[kMonth].present || elements_[kDay].present;
}

bool TCustomDBDateTimeEditEh::ShowsTime() const {
  return elements_[kHour].present || elements_[kMinute].present || elements_[kSecond].present;
}

bool TCustomDBDateTimeEditEh::ReadUnmaskedText(const QString& text, TDateTime& value) const {
  return ShowsDate() ? TryReadTypedDate(text, value) : TryReadTypedDateOrTime(text, value);
}

void TCustomDBDateTimeEditEh::StoreText() {
  Variant target;
  if (IsDataIndependent()) target = FieldLink->IndependentValue;
  else if (TField* f = Field()) target = f->Value();
  if (IsMasked()) {
    if (currentValue_.isNullOrEmpty()) {
      target = Variant::null();
    } else {
      const DateTimeParts parts = SplitDateTime(currentValue_.toDateTime());
      if (!PartsToValue(parts, elements_, target, true, TodayProvider())) target = Variant::null();
    }
  } else if (Text().trimmed().isEmpty()) {
    target = Variant::null();
  } else {
    // Read over the date held, as a cell reads a text typed over its date.
    TDateTime typed = 0;
    const bool held = !target.isNullOrEmpty() && !target.isText();
    if (!(held && ShowsDate() ? TryReadTypedDateOver(Text(), target.toDateTime(), typed) : ReadUnmaskedText(Text(), typed)))
      throw EConvertError(TypedDateRefusal(TypedText(), displayFormat_));
    target = Variant::dateTime(typed);
  }
  FieldLink->StoreVariant(target);
}

void TCustomDBDateTimeEditEh::StepElement(bool up) {
  int pos = cursorPosition() + 1;
  if (hasSelectedText()) pos = selectionStart() + 1;
  int selLength = SelLength();
  const QString skeleton = ElementSkeletonOf(editFormat_);
  const QString text = StepElementText(EditText(), skeleton, pos, selLength, up);
  if (text == EditText()) return;
  {
    const QScopedValueRollback<bool> reset(settingText_, true);
    SetEditText(text);
  }
  Change();
  SetSel(pos - 1, selLength);
}

void TCustomDBDateTimeEditEh::ElementAtPosition(int position) {
  // The element under a 1-based position of the editor's own edit format.
  const QString skeleton = ElementSkeletonOf(editFormat_);
  if (skeleton.isEmpty()) return;
  int p = qBound(1, position, static_cast<int>(skeleton.size()));
  const QChar at = skeleton[p - 1];
  if ((at == QLatin1Char('/') || at == QLatin1Char(':')) && p < skeleton.size()) ++p;
  const QChar letter = skeleton[p - 1];
  if (ElementOfLetter(letter) < 0) return;
  const int start = skeleton.indexOf(letter);
  int length = 0;
  while (start + length < skeleton.size() && skeleton[start + length] == letter) ++length;
  SetSel(start, length);
}

void TCustomDBDateTimeEditEh::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  if (IsMasked() && shift == Qt::NoModifier) {
    if ((key == vk::Up || key == vk::Down) && !ReadOnly()) {
      TCustomMaskEdit::KeyDown(key, shift);
      if (key == 0) return;
      if (FieldLink->BeginEdit()) StepElement(key == vk::Up);
      key = 0;
      return;
    }
    if ((key == vk::Left || key == vk::Right) && SelLength() > 1) {
      TCustomMaskEdit::KeyDown(key, shift);
      if (key == 0) return;
      const int start = SelStart();
      const int length = SelLength();
      SetSel(key == vk::Left ? start : start + length - 1, 0);
      key = 0;
      return;
    }
  }
  // Backspace and Delete erase a whole element, as a window's date picker erases a section.
  if ((key == vk::Back || key == vk::Delete) && ErasesDateElement(key == vk::Back ? Qt::Key_Backspace : Qt::Key_Delete, shift) &&
      IsMasked() && !ReadOnly()) {
    if (const auto erased = TextAfterErasingElement(EditText(), SelStart(), SelLength(), key == vk::Back, elements_, MaskInfo())) {
      if (FieldLink->BeginEdit() && EditCanModify()) {
        SetModified(true);
        SetEditTextWithCaret(erased->first, erased->second);
      }
      key = 0;
      return;
    }
  }
  TCustomDBEditEh::KeyDown(key, shift);
}

QString TCustomDBDateTimeEditEh::PastedText(const QString& clipboard) const { return NarrowInputText(clipboard); }

void TCustomDBDateTimeEditEh::KeyPress(QChar& key) {
  // Bound or not, a date takes an input method's full-width digits and separators.
  const QChar typed = key;
  key = NarrowInputChar(key);
  if (KeyClosesDropDown(key, calendarShown_)) return;
  TCustomDBEditEh::KeyPress(key);
  // No character beyond the basic plane belongs to a date or a time: refused whole, bound or not.
  if (key.isSurrogate()) {
    QApplication::beep();
    key = QChar(0);
    return;
  }
  if (key.unicode() < 32 || !IsMasked()) return;
  TypeDateChar(key, typed);
  key = QChar(0);
}

namespace {
// What a typed character separates, whichever way a clerk writes it: the elements of a date
// ("2025-5-6", "2025/5/6", "2025.5.6", "2025年5月6日", "2025、5、6", "2025,5,6"), those of a time ("8:30", "8时30分"),
// or a date from its time (a blank, the "T" of "2025-05-06T08:30", the 日 of "6日 8:30").
enum class SeparatorKind { None, Date, Time, Blank };
// The characters are those of the typed-date reader: a character foreign to a date (栋, 室, a
// letter no am/pm marker holds) separates nothing, so "3栋2单元5室" never becomes 2003-02-05.
SeparatorKind SeparatorKindOf(QChar c) {
  switch (TypedDateCharKindOf(c)) {
    case TypedDateCharKind::DatePunctuation:
    case TypedDateCharKind::DateWord:
    // The letters of an am/pm marker end an element as the reader's words do; the mask's
    // time, when it has one, is reached by the blank before them.
    case TypedDateCharKind::MarkerLetter: return SeparatorKind::Date;
    case TypedDateCharKind::TimeSeparator: return SeparatorKind::Time;
    case TypedDateCharKind::DayEnd: return SeparatorKind::Blank;
    case TypedDateCharKind::Blank: return c == QLatin1Char(' ') ? SeparatorKind::Blank : SeparatorKind::None;
    case TypedDateCharKind::Digit:
    case TypedDateCharKind::Foreign: return SeparatorKind::None;
  }
  return SeparatorKind::None;
}
}  // namespace

void TCustomDBDateTimeEditEh::TypeDateChar(QChar key, QChar typedAs) {
  const QString shown = EditText();
  if (typedRun_.end.text != shown || typedRun_.end.start != SelStart() || typedRun_.end.length != SelLength() ||
      typedRun_.keys.read.isEmpty()) {
    // Characters chosen from the mark after an element ("-0" of "2001-01-01") are written from
    // that element, as the picker writes them from the section the mark ends.
    if (SelLength() > 0 && SelStart() < MaskInfo().positions.size() && !MaskInfo().positions[SelStart()].editable())
      if (const int e = ElementTypedAt(elements_, SelStart()); e >= 0 && SelLength() < shown.size())
        SetSel(elements_[e].start - 1, elements_[e].length);
    typedRun_ = {shown, SelStart(), {}, {}, -1, currentValue_, false, SelLength() > 0 && SelLength() >= shown.size()};
    // A caret put inside an element ("2024-1|0-09") by a click: one digit is typed over the
    // digit after it, more write the element from its start, as a chosen element is written.
    if (SelLength() == 0)
      for (const ElementSpan& span : elements_)
        if (span.present && SelStart() > span.start - 1 && SelStart() < span.start - 1 + span.length)
          typedRun_.elementStart = span.start - 1;
  }
  typedRun_.keys.Add(key, typedAs);
  const auto markWhereItLeaves = qScopeGuard([this] { typedRun_.end = {EditText(), SelStart(), SelLength()}; });
  const QString& typed = typedRun_.keys.read;
  const bool digitsOnly = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
  if (digitsOnly && typed.size() == 2 && typedRun_.elementStart >= 0 && !isReadOnly() && EditCanModify()) {
    SetEditTextWithCaret(typedRun_.startText, typedRun_.elementStart);
    separatorMark_ = {};
    typedRun_.startSel = typedRun_.elementStart;
    TypeChar(typed[0]);
  }
  if (SeparatorKindOf(key) != SeparatorKind::None) EndTypedElement();
  // Digits that run on from one element into the next write that element as a picker's
  // sections take them: with the digits typed there, never with those the date showed after
  // them ("45000" typed from the year writes the month 0, no date, never 4500-01-01).
  if (digitsOnly && typed.size() > 1 && SelLength() == 0 && !isReadOnly() && EditCanModify()) {
    const int at = MaskInfo().firstEditable(SelStart());
    for (const ElementSpan& span : elements_) {
      if (!span.present || span.start - 1 != at || at <= typedRun_.startSel) continue;
      QString text = EditText();
      for (int i = at; i < span.start - 1 + span.length && i < text.size(); ++i) text[i] = QLatin1Char(' ');
      if (text != EditText()) SetEditTextWithCaret(text, at);
      break;
    }
  }
  if (!TakeSeparator(key)) TypeChar(key);
  // A click leaves the caret anywhere, inside the year ("2|001-01-01") or after the month; a
  // date typed from there is typed over the mask from the caret and would be kept as another
  // date ("2024.10.09" as 2202-12-10). Digits typed from an element on edit it and the elements
  // after it of the date (or of the time, begun in it) while they fit them ("1215" typed from
  // the month is December 15th; "13" the month 13 and "25" the hour 25, which the box refuses
  // when the clerk leaves it, never the year 1325 or 2501). Digits more than those elements
  // hold are a whole date, typed again from the start of the text the run began on. A
  // separator among them edits the elements in place.
  const QVector<MaskPosition>& positions = MaskInfo().positions;
  if (!digitsOnly || typedRun_.startSel <= 0 || isReadOnly() || !EditCanModify()) return;
  const int first = MaskInfo().firstEditable(std::min(typedRun_.startSel, static_cast<int>(positions.size())));
  // Begun inside an element (a selection from "2|024"), the digits are that element's rest only.
  const bool atElementStart =
      std::any_of(elements_.begin(), elements_.end(), [&](const ElementSpan& span) { return span.present && span.start - 1 == first; });
  // Begun in the date, the digits fill its elements only, never the time after it.
  int end = static_cast<int>(positions.size());
  for (int e = kHour; e <= kSecond; ++e)
    if (elements_[e].present && elements_[e].start - 1 > first) end = std::min(end, elements_[e].start - 1);
  bool beganInTime = false;
  for (int e = kHour; e <= kSecond; ++e)
    beganInTime = beganInTime || (elements_[e].present && elements_[e].start - 1 <= first);
  if (beganInTime) end = static_cast<int>(positions.size());
  int room = 0;
  if (first >= 0)
    for (int i = first; i < end && (atElementStart || positions[i].editable()); ++i)
      room += positions[i].editable() ? 1 : 0;
  if (typed.size() <= room) return;
  // Typed again from the start of a date written blank: digits the run does not reach (a day
  // "10" after "2024109") are none of the date it writes.
  QString blankDate = typedRun_.startText;
  int dateEnd = static_cast<int>(std::min<qsizetype>(positions.size(), blankDate.size()));
  for (int e = kHour; e <= kSecond; ++e)
    if (elements_[e].present) dateEnd = std::min(dateEnd, elements_[e].start - 1);
  for (int i = 0; i < dateEnd; ++i)
    if (positions[i].editable()) blankDate[i] = QLatin1Char(' ');
  SetEditTextWithCaret(blankDate, 0);
  separatorMark_ = {};
  typedRun_.startSel = 0;
  typedRun_.retyped = true;
  for (QChar c : typed)
    if (!TakeSeparator(c)) TypeChar(c);
}


void TCustomDBDateTimeEditEh::EndTypedElement() {
  const QString& typed = typedRun_.keys.read;  // the separator last
  qsizetype begin = typed.size() - 1;
  while (begin > 0 && typed[begin - 1].isDigit()) --begin;
  const int digits = int(typed.size() - 1 - begin);
  if (digits == 0 || SelLength() != 0 || isReadOnly() || !EditCanModify()) return;
  const int caret = SelStart();
  for (const ElementSpan& span : elements_) {
    if (!span.present || span.start - 1 + digits != caret || digits >= span.length) continue;
    QString text = EditText();
    if (text.size() < span.start - 1 + span.length) return;
    for (int i = caret; i < span.start - 1 + span.length; ++i) text[i] = QLatin1Char(' ');
    if (text != EditText()) SetEditTextWithCaret(text, caret);
    return;
  }
}

bool TCustomDBDateTimeEditEh::TakeSeparator(QChar key) {
  // The blank between a date and its time counts as a separator: "2025-5-6 8:30" ends the date
  // at the blank. A separator written another way stands for the mask's separator of its kind:
  // "2025/1/16" is 2025-01-16, not the month 11 of two typed elements.
  SeparatorKind kind = SeparatorKindOf(key);
  if (kind == SeparatorKind::None) return false;
  // As the typed-date reader takes them: whatever lies between two elements separates them
  // once, and what comes before the first one separates nothing. A separator right after
  // another, or over the whole text not yet typed over (" 2025-5-6"), is consumed in place.
  const QString shown = EditText();
  if ((separatorMark_.start == SelStart() && separatorMark_.length == SelLength() && separatorMark_.text == shown) ||
      (SelStart() == 0 && SelLength() > 0 && SelLength() >= shown.size()))
    return true;
  const auto markWhereItLeaves = qScopeGuard([this] { separatorMark_ = {EditText(), SelStart(), SelLength()}; });
  // The element after the next separator; when the caret has just passed this separator
  // (typing skips literals), the element at the caret. A separator the text after the caret
  // does not hold means the typed date or time is complete: the caret goes to the end, so that
  // what follows ("08:30" after a date) is dropped rather than typed over the first element.
  // Separators are the mask's literals: a blank of an empty element is no separator.
  const QVector<MaskPosition>& positions = MaskInfo().positions;
  auto separatorAt = [&](int i) { return !positions[i].editable() && SeparatorKindOf(positions[i].literal) == kind; };
  // A blank right after the 日 or "T" that has already stepped to the empty time: the step is
  // made ("6日 8:30" keeps its hour).
  if (kind == SeparatorKind::Blank && SelLength() > 0 && SelStart() > 0 && SelStart() <= positions.size() &&
      separatorAt(SelStart() - 1) && EditText().mid(SelStart(), SelLength()).trimmed().isEmpty())
    return true;
  const int caret = std::min(cursorPosition(), static_cast<int>(positions.size()));
  // A blank inside the date ("2025 5 6") ends its element as any other separator does; after
  // the date's last element it ends the date.
  if (key == QLatin1Char(' ')) {
    for (int i = std::max(caret - 1, 0); i < positions.size(); ++i)
      if (!positions[i].editable() && SeparatorKindOf(positions[i].literal) == SeparatorKind::Date) {
        kind = SeparatorKind::Date;
        break;
      }
  }
  if (caret > 0 && separatorAt(caret - 1)) {
    ElementAtPosition(caret + 1);
    return true;
  }
  for (int i = caret; i < positions.size(); ++i) {
    if (!separatorAt(i)) continue;
    ElementAtPosition(i + 2);
    return true;
  }
  SetSel(static_cast<int>(positions.size()), 0);
  return true;
}

void TCustomDBDateTimeEditEh::PasteFromClipboard() {
  if (!IsMasked()) {
    TCustomDBEditEh::PasteFromClipboard();
    return;
  }
  if (isReadOnly()) return;
  // Blanks around the copied date are no part of it (a leading one would end the date at once).
  const QString text = PastedClipboardText().trimmed();
  if (text.isEmpty() || !EditCanModify()) return;
  // Digits, marks and the date's own words (年 月 日 号) may be a part of a date, typed in as keys
  // are, so that a pasted date is what the same date typed is ("2025年2月30日" completed as
  // "2025-2-30" is). A text holding any other word or letter, or ending its day before its
  // year, month and day ("12号3"), is a whole date to the typed-date reader or none (an address
  // "3栋2单元5室", a house code "A-3-2", a time alone in a box showing a date): refused whole
  // rather than its digits typed into the date. A box of a time alone takes a time so.
  const bool dateCharacters = std::all_of(text.begin(), text.end(), [](QChar c) {
    const TypedDateCharKind kind = TypedDateCharKindOf(c);
    return c.unicode() < 32 || kind == TypedDateCharKind::Digit || kind == TypedDateCharKind::Blank ||
           kind == TypedDateCharKind::DatePunctuation || kind == TypedDateCharKind::DateWord ||
           NarrowInputChar(c) == QLatin1Char(':') || c == QChar(u'日') || c == QChar(u'号');
  });
  TDateTime whole = 0;
  if ((!dateCharacters || TypedTextEndsDateEarly(text)) && !ReadUnmaskedText(text, whole)) {
    TypedDateKeys pasted;
    pasted.Add(text);
    ShowException(pasted.Refusal(displayFormat_));
    return;
  }
  const QString narrow = NarrowInputText(text);
  for (qsizetype i = 0; i < narrow.size(); ++i) {
    QChar c = narrow[i];
    if (c.unicode() < 32) c = QLatin1Char(' ');  // a line break ends the date as a blank does
    TypeDateChar(c, text[i]);
  }
}

void TCustomDBDateTimeEditEh::keyPressEvent(QKeyEvent* event) {
  if (calendarShown_) {
    const int key = VirtualKeyOf(event->key());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (key == vk::Prior || key == vk::Next || key == vk::Up || key == vk::Down || key == vk::Left ||
        key == vk::Right || ((key == vk::End || key == vk::Home) && ctrl)) {
      calendar_->HandleKey(event);
      event->accept();
      return;
    }
  }
  TCustomDBEditEh::keyPressEvent(event);
}

void TCustomDBDateTimeEditEh::wheelEvent(QWheelEvent* event) {
  if (calendarShown_) {
    calendar_->HandleWheel(event);
    return;
  }
  if (!StepByWheel(event, IsMasked(), [this](bool up) { StepElement(up); })) TCustomDBEditEh::wheelEvent(event);
}

void TCustomDBDateTimeEditEh::focusInEvent(QFocusEvent* event) {
  DetectFourDigitYear();
  TCustomDBEditEh::focusInEvent(event);
}

bool TCustomDBDateTimeEditEh::IsDropDownWidget(QWidget* widget) const {
  return calendar_ && (widget == calendar_ || calendar_->isAncestorOf(widget));
}

void TCustomDBDateTimeEditEh::MainButtonDown(bool down) {
  if (EditButton()->Style() == ebsUpDownEh) {
    if (IsMasked() && !ReadOnly() && FieldLink->BeginEdit()) StepElement(!down);
    return;
  }
  TCustomDBEditEh::MainButtonDown(down);
}

void TCustomDBDateTimeEditEh::OpenDropDown() {
  TCustomDBEditEh::OpenDropDown();
  if (calendarShown_) return;
  if (OnDropDown) OnDropDown(this);
  if (!calendar_) calendar_ = new TPopupMonthCalendarEh(this);
  const TDateTime d = currentValue_.isNullOrEmpty() ? TodayProvider() : currentValue_.toDateTime();
  calendar_->SetDate(ToQDateTime(d).date());
  calendar_->move(PlaceDropDown(this, calendar_, UseRightToLeftAlignment() ? daRight : daLeft));
  calendar_->show();
  calendarShown_ = true;
  dropDownOpen_ = true;
}

void TCustomDBDateTimeEditEh::CloseDropDown(bool accept) {
  if (!calendarShown_) return;
  calendarShown_ = false;
  calendar_->hide();
  dropDownOpen_ = false;
  CloseDropDownBase(accept);
  PostDropDownClosed(0);
  if (accept && !ReadOnly() && FieldLink->BeginEdit()) {
    TDateTime d = FromQDate(calendar_->Date());
    if (!currentValue_.isNullOrEmpty()) d = CombineDateWithTime(d, currentValue_.toDateTime());
    Variant value = currentValue_;
    PartsToValue(SplitDateTime(d), elements_, value, true, TodayProvider());
    PutValue(value);
    if (hasFocus_) selectAll();
  }
  if (OnCloseUp) OnCloseUp(this, accept);
}

namespace {
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
  const QPointF local = target->mapFromGlobal(QPointF(global));
  QMouseEvent e(type, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}
}  // namespace

// A press on the button dragged into the open calendar becomes a press in the calendar, so
// releasing it on a day chooses that day.
void TCustomDBDateTimeEditEh::HandleButtonMove(TEditButtonControlEh* sender, QMouseEvent* event) {
  if (!calendarShown_ || !calendar_) return;
  const QPoint global = event->globalPosition().toPoint();
  if (dragTarget_) {
    SendMouse(dragTarget_, QEvent::MouseMove, global, Qt::LeftButton);
    return;
  }
  if (!sender->MouseCaptured()) return;
  const QPoint local = calendar_->mapFromGlobal(global);
  if (!calendar_->rect().contains(local)) return;
  sender->CancelMode();
  QWidget* target = calendar_->childAt(local);
  if (!target) target = calendar_;
  dragTarget_ = target;
  SendMouse(target, QEvent::MouseButtonPress, global, Qt::LeftButton);
}

void TCustomDBDateTimeEditEh::HandleButtonUp(TEditButtonControlEh* sender, Qt::MouseButton button, int x, int y) {
  if (dragTarget_) {
    QPointer<QWidget> target = dragTarget_;
    dragTarget_ = nullptr;
    SendMouse(target, QEvent::MouseButtonRelease, sender->mapToGlobal(QPoint(x, y)), Qt::NoButton);
    return;
  }
  TCustomDBEditEh::HandleButtonUp(sender, button, x, y);
}

bool TCustomDBDateTimeEditEh::MRUItemMatches(const QString& item) const {
  QString text = Text();
  while (!text.isEmpty() && (text.endsWith(QLatin1Char(' ')) || text.endsWith(DateSep()))) text.chop(1);
  return QStringView(item).left(text.size()).compare(text, Qt::CaseInsensitive) == 0;
}
