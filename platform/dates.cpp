#include "platform/dates.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"

namespace {

const int kMonthDays[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// The separators and markers of the office's one format profile.
const FormatSettings& Profile() { return DefaultFormatSettings(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The calendar

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[IsLeapYear(year) ? 1 : 0][month];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int msec) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && msec >= 0 &&
         msec < 1000;
}

// ---------------------------------------------------------------------------------------
// The year a short year means

int ClockYear() { return QDate::currentDate().year(); }

int ExpandTwoDigitYear(int year, int clockYear) {
  if (year >= 100) return year;
  const int start = clockYear - kCenturyWindow;
  year += start / 100 * 100;
  if (year < start) year += 100;
  return year;
}

int WindowedYear(int year, int digits) { return digits > 2 ? year : ExpandTwoDigitYear(year, ClockYear()); }

int TypedYear(int year) { return ExpandTwoDigitYear(year, ClockYear()); }

// ---------------------------------------------------------------------------------------
// A stored date


std::optional<TDateTime> ReadStoredDate(const QString& textIn) {
  // A hand-written scanner: this runs for every date a dataset stores.
  const QChar* p = textIn.constData();
  const QChar* end = p + textIn.size();
  auto skipBlanks = [&] { while (p < end && p->isSpace()) ++p; };
  auto number = [&](int maxDigits, int& out) {
    int n = 0, v = 0;
    while (p < end && n < maxDigits && p->unicode() >= '0' && p->unicode() <= '9') {
      v = v * 10 + (p->unicode() - '0');
      ++p;
      ++n;
    }
    out = v;
    return n;
  };
  auto isDateSep = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.'); };
  skipBlanks();
  int a = 0;
  int na = number(4, a);
  if (na == 0) return std::nullopt;
  int h = 0, mi = 0, sec = 0;
  auto readTime = [&](int firstValue, bool haveFirst) -> bool {
    if (!haveFirst) {
      if (number(2, h) == 0) return false;
    } else {
      h = firstValue;
    }
    if (p >= end || *p != QLatin1Char(':')) return false;
    ++p;
    if (number(2, mi) == 0) return false;
    if (p < end && *p == QLatin1Char(':')) {
      ++p;
      if (number(2, sec) == 0) return false;
      if (p < end && *p == QLatin1Char('.')) {
        ++p;
        int frac;
        while (number(9, frac) > 0) {}
      }
    }
    return true;
  };
  if (p < end && *p == QLatin1Char(':') && na <= 2) {
    // A time alone.
    if (!readTime(a, true)) return std::nullopt;
    skipBlanks();
    TDateTime time;
    if (p != end || !TryEncodeTime(h, mi, sec, 0, time)) return std::nullopt;
    return time;
  }
  if (p >= end || !isDateSep(*p)) return std::nullopt;
  QChar sep = *p++;
  int mo = 0, d = 0;
  if (number(2, mo) == 0 || p >= end || *p != sep) return std::nullopt;
  ++p;
  if (number(2, d) == 0) return std::nullopt;
  if (p < end && (p->isSpace() || *p == QLatin1Char('T'))) {
    const QChar* mark = p;
    if (*p == QLatin1Char('T')) ++p;
    skipBlanks();
    if (p < end) {
      if (!readTime(0, false)) return std::nullopt;
    } else {
      p = mark;
    }
  }
  skipBlanks();
  if (p != end) return std::nullopt;
  int y = a;
  y = WindowedYear(y, na);
  TDateTime date, time;
  if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, sec, 0, time)) return std::nullopt;
  // A day before 1899-12-30 keeps its time as the absolute fraction, as every date value does.
  return date < 0 ? date - time : date + time;
}

namespace {

// A day number as the day and the second of that day the stored text writes: the seconds rounded
// to nearest. The time of a day before 1899-12-30 is its absolute fraction (-1.25 is 1899-12-29
// 06:00), so for every day alike a time rounding up to 24:00 is the start of the next day, the
// day number one higher (-1.9999999 is 1899-12-30 00:00:00).
struct StoredSecond {
  double day;
  int second;
};
StoredSecond storedSecondOf(TDateTime value) {
  const double day = value < 0 ? std::ceil(value) : std::floor(value);
  const double second = std::round(std::fabs(value - day) * 86400.0);
  if (second >= 86400) return {day + 1, 0};
  return {day, int(second)};
}

// 0001-01-01 and 9999-12-31, the first and the last day a stored text writes in four digits.
constexpr double kFirstStoredDay = -693593.0;
constexpr double kLastStoredDay = 2958465.0;

}  // namespace

bool IsStoredDayNumber(double value) {
  // The day the stored text writes (StoredDateText): a number whose seconds round past the last
  // second of 9999 is written as a day of the year 10000, one of a day before the year 1 as a day
  // of the year 0, which no stored date is. (Far outside, or not a number, there is no day.)
  if (!(std::fabs(value) < 1e9)) return false;
  const double day = storedSecondOf(value).day;
  return day >= kFirstStoredDay && day <= kLastStoredDay;
}

QString StoredDateText(TDateTime value) {
  // Whole seconds, rounded; negative values keep the time as the absolute fraction.
  const StoredSecond at = storedSecondOf(value);
  DateParts d = DecodeDate(at.day);
  const int s = at.second;
  if (d.year < 0 || d.year > 9999) return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, s / 3600, s / 60 % 60, s % 60);
  // Written by hand: this runs for every date a dataset stores.
  char16_t buf[19];
  auto put2 = [&](int at, int v) { buf[at] = char16_t('0' + v / 10); buf[at + 1] = char16_t('0' + v % 10); };
  put2(0, d.year / 100);
  put2(2, d.year % 100);
  buf[4] = u'-';
  put2(5, d.month);
  buf[7] = u'-';
  put2(8, d.day);
  buf[10] = u' ';
  put2(11, s / 3600);
  buf[13] = u':';
  put2(14, s / 60 % 60);
  buf[16] = u':';
  put2(17, s % 60);
  return QString(reinterpret_cast<const QChar*>(buf), 19);
}

QString ToIsoText(TDateTime value) {
  DateParts d = DecodeDate(value);
  TimeParts t = DecodeTime(value);
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, t.hour, t.minute, t.second);
}

namespace {

// Reads 1..maxDigits decimal digits at pos.
bool readNumber(QStringView s, qsizetype& pos, int maxDigits, int& out) {
  int n = 0, v = 0;
  while (pos < s.size() && n < maxDigits && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
    v = v * 10 + (s[pos].unicode() - '0');
    ++pos;
    ++n;
  }
  out = v;
  return n > 0;
}

bool expect(QStringView s, qsizetype& pos, char16_t c) {
  if (pos < s.size() && s[pos] == c) { ++pos; return true; }
  return false;
}

}  // namespace

bool TryParseIsoText(QStringView text, TDateTime& result) {
  QStringView s = text.trimmed();
  qsizetype pos = 0;
  int y, m, d;
  if (!readNumber(s, pos, 4, y) || pos != 4) return false;
  if (!expect(s, pos, u'-') || !readNumber(s, pos, 2, m) || !expect(s, pos, u'-') || !readNumber(s, pos, 2, d))
    return false;
  TDateTime date;
  if (!TryEncodeDate(y, m, d, date)) return false;
  int hh = 0, mm = 0, ss = 0, ms = 0;
  if (pos < s.size()) {
    if (s[pos] != u' ' && s[pos] != u'T') return false;
    ++pos;
    if (!readNumber(s, pos, 2, hh) || !expect(s, pos, u':') || !readNumber(s, pos, 2, mm)) return false;
    if (expect(s, pos, u':') && !readNumber(s, pos, 2, ss)) return false;
    if (expect(s, pos, u'.')) {
      qsizetype start = pos;
      int frac = 0;
      if (!readNumber(s, pos, 3, frac)) return false;
      for (qsizetype n = pos - start; n < 3; ++n) frac *= 10;
      ms = frac;
      while (pos < s.size() && s[pos].isDigit()) ++pos;  // finer digits are dropped
    }
    if (pos != s.size()) return false;
  }
  TDateTime time;
  if (!TryEncodeTime(hh, mm, ss, ms, time)) return false;
  result = date < 0 ? date - time : date + time;
  return true;
}

// ---------------------------------------------------------------------------------------
// A typed date

namespace {

struct Scanner {
  QString s;
  int pos = 0;
  void skipBlanks() { while (pos < s.size() && s[pos].isSpace()) ++pos; }
  bool atEnd() const { return pos >= s.size(); }
  bool number(int& value, int& digits) {
    value = 0;
    digits = 0;
    while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
      if (digits < 9) value = value * 10 + (s[pos].unicode() - '0');
      ++digits;
      ++pos;
    }
    return digits > 0;
  }
  bool take(QChar c) {
    if (pos < s.size() && s[pos] == c) { ++pos; return true; }
    return false;
  }
  // Takes an am/pm marker; 0 none, 1 am, 2 pm.
  int ampm() {
    const FormatSettings& fs = Profile();
    QStringView rest = QStringView(s).mid(pos);
    struct { QString text; int kind; } markers[] = {
        {fs.timeAMString, 1}, {fs.timePMString, 2}, {QStringLiteral("AM"), 1}, {QStringLiteral("PM"), 2},
        {QStringLiteral("A"), 1}, {QStringLiteral("P"), 2}};
    for (auto& m : markers) {
      if (rest.startsWith(m.text, Qt::CaseInsensitive)) {
        pos += m.text.size();
        return m.kind;
      }
    }
    return 0;
  }
};


// The hour of a clock read with an am/pm marker (0 none, 1 am, 2 pm): "13:00 PM" is no time.
bool hourOfMarker(int& h, int marker) {
  if (!marker) return true;
  if (h > 12) return false;
  if (marker == 2 && h < 12) h += 12;
  if (marker == 1 && h == 12) h = 0;
  return true;
}

bool isDateSep(QChar c) { return c == Profile().dateSeparator || c == u'/'; }

bool scanDate(Scanner& sc, TDateTime& result) {
  sc.skipBlanks();
  int n1, d1, n2, d2, n3 = 0, d3 = 0;
  if (!sc.number(n1, d1)) return false;
  if (sc.pos >= sc.s.size() || !isDateSep(sc.s[sc.pos])) return false;
  QChar sep = sc.s[sc.pos++];
  if (!sc.number(n2, d2)) return false;
  bool three = false;
  if (sc.take(sep)) {
    if (!sc.number(n3, d3)) return false;
    three = true;
  }
  int y, m, d;
  if (three) {
    if (d1 > 4) return false;
    y = WindowedYear(n1, d1);
    m = n2;
    d = n3;
    if (d2 > 2 || d3 > 2) return false;
  } else {
    // Month and day of the current year.
    if (d1 > 2 || d2 > 2) return false;
    y = QDate::currentDate().year();
    m = n1;
    d = n2;
  }
  return TryEncodeDate(y, m, d, result);
}

bool scanTime(Scanner& sc, TDateTime& result) {
  sc.skipBlanks();
  int marker = sc.ampm();
  if (marker) sc.skipBlanks();
  int h, hd, m = 0, md = 0, s = 0, sd = 0, ms = 0, msd = 0;
  if (!sc.number(h, hd) || hd > 2) return false;
  const QChar ts = Profile().timeSeparator;
  bool hasMinutes = false;
  if (sc.take(ts)) {
    if (!sc.number(m, md) || md > 2) return false;
    hasMinutes = true;
    if (sc.take(ts)) {
      if (!sc.number(s, sd) || sd > 2) return false;
      if (sc.take(Profile().decimalSeparator)) {
        if (!sc.number(ms, msd) || msd > 3) return false;
        for (int k = msd; k < 3; ++k) ms *= 10;
      }
    }
  }
  sc.skipBlanks();
  if (!marker) marker = sc.ampm();
  if (!hasMinutes && !marker) return false;
  if (!hourOfMarker(h, marker)) return false;
  return TryEncodeTime(h, m, s, ms, result);
}

}  // namespace

namespace {
// The whole text read by `scan` (blanks may follow); `value` is left as it is otherwise.
bool scanWhole(const QString& text, TDateTime& value, bool (*scan)(Scanner&, TDateTime&)) {
  Scanner sc{text};
  TDateTime read;
  if (!scan(sc, read)) return false;
  sc.skipBlanks();
  if (!sc.atEnd()) return false;
  value = read;
  return true;
}
}  // namespace

bool TryStrToDate(const QString& text, TDateTime& value) { return scanWhole(text, value, scanDate); }

bool TryStrToTime(const QString& text, TDateTime& value) { return scanWhole(text, value, scanTime); }

bool TryStrToDateTime(const QString& text, TDateTime& value) {
  Scanner sc{text};
  TDateTime d = 0, t = 0;
  if (scanDate(sc, d)) {
    sc.skipBlanks();
    if (!sc.atEnd()) {
      if (!scanTime(sc, t)) return false;
      sc.skipBlanks();
      if (!sc.atEnd()) return false;
    }
    value = d < 0 ? d - t : d + t;
    return true;
  }
  return TryStrToTime(text, value);
}

namespace {

// The words written between the digits of a typed date: what each gap holds once its blanks are
// dropped. Anything else (栋, 单元, 室, a letter, a sign) makes the text no date.
const QString& YearWord() { static const QString w = QString::fromUtf8("年"); return w; }
const QString& MonthWord() { static const QString w = QString::fromUtf8("月"); return w; }

// A gap between year and month or month and day written with punctuation: one mark, repeated
// ("2025--5-6" as typed twice), of the marks a clerk or an input method writes.
QChar punctuationOf(QStringView core) {
  if (core.isEmpty()) return QChar();
  const QChar mark = core.front();
  if (TypedDateCharKindOf(mark) != TypedDateCharKind::DatePunctuation) return QChar();
  for (QChar c : core)
    if (c != mark) return QChar();
  return mark;
}

// The am/pm marker a gap holds, whole (0 none, 1 am, 2 pm, -1 something else); the one-letter
// forms only after the time.
int markerOf(QStringView core, bool afterTime) {
  if (core.isEmpty()) return 0;
  const FormatSettings& fs = Profile();
  for (const auto& [marker, kind] : {std::pair{fs.timeAMString, 1}, std::pair{fs.timePMString, 2},
                                     std::pair{QStringLiteral("AM"), 1}, std::pair{QStringLiteral("PM"), 2}})
    if (!marker.isEmpty() && core.compare(marker, Qt::CaseInsensitive) == 0) return kind;
  if (afterTime && core.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) return 1;
  if (afterTime && core.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) return 2;
  return -1;
}

QString withoutBlanks(QStringView text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

// Drops `word` from the front of `core` when it begins with it.
bool dropFront(QString& core, QStringView word) {
  if (!core.startsWith(word)) return false;
  core.remove(0, word.size());
  return true;
}

// A run of digits of a typed text: its value (capped), its number of digits and where it begins.
struct DigitRun {
  long long value;
  int digits;
  qsizetype start;
};
QVector<DigitRun> digitRunsOf(const QString& narrow) {
  QVector<DigitRun> runs;
  // A date and a time have six runs: one allocation for them all.
  runs.reserve(8);
  for (qsizetype i = 0; i < narrow.size();) {
    if (TypedDateCharKindOf(narrow[i]) != TypedDateCharKind::Digit) {
      ++i;
      continue;
    }
    DigitRun r{0, 0, i};
    for (; i < narrow.size() && TypedDateCharKindOf(narrow[i]) == TypedDateCharKind::Digit; ++i) {
      r.value = std::min(r.value * 10 + (narrow[i].unicode() - '0'), 1000000000LL);
      ++r.digits;
    }
    runs.append(r);
  }
  return runs;
}

// The character after a run, blanks skipped (a null character at the end).
QChar charAfter(const QString& narrow, const DigitRun& r) {
  qsizetype i = r.start + r.digits;
  while (i < narrow.size() && narrow[i].isSpace()) ++i;
  return i < narrow.size() ? narrow[i] : QChar();
}

// How many runs of a typed text belong to its date: those before the hour of a time that follows
// ("5-6 8:30" has two, "2025-5-6 8:30" three, "3点2" none).
qsizetype dateRunCount(const QString& narrow, const QVector<DigitRun>& runs) {
  for (qsizetype i = 0; i < runs.size(); ++i) {
    const QChar after = charAfter(narrow, runs[i]);
    if (!after.isNull() && TypedDateCharKindOf(after) == TypedDateCharKind::TimeSeparator) return i;
  }
  return runs.size();
}

// A date typed as eight digits, year, month and day ("20250506"), with what follows it, written
// with marks between them ("2025-05-06"); empty for any other text.
QString eightDigitsSpelled(const QString& narrow) {
  if (narrow.size() < 8) return QString();
  for (int i = 0; i < 8; ++i)
    if (TypedDateCharKindOf(narrow[i]) != TypedDateCharKind::Digit) return QString();
  if (narrow.size() > 8 && TypedDateCharKindOf(narrow[8]) == TypedDateCharKind::Digit) return QString();
  return narrow.left(4) + QLatin1Char('-') + narrow.mid(4, 2) + QLatin1Char('-') + narrow.mid(6);
}

// Whether a typed text writes a month and a day and leaves the year out: its date is two runs of
// digits, the first of one or two digits followed by 月 or by the mark StrToDate reads between a
// month and a day ("5-6", "5/6", "5月6日", "5-6 8:30"). "5.6" and "5，6" are numbers.
bool writesMonthAndDay(const QString& narrow) {
  // Its first run alone tells most texts: a year written first ("2025-05-06 08:30:00", as every
  // stored date) is a run of more than two digits, and a text without digits writes no date.
  qsizetype first = 0;
  while (first < narrow.size() && TypedDateCharKindOf(narrow[first]) != TypedDateCharKind::Digit) ++first;
  qsizetype digits = 0;
  while (first + digits < narrow.size() && TypedDateCharKindOf(narrow[first + digits]) == TypedDateCharKind::Digit) ++digits;
  if (digits == 0 || digits > 2) return false;
  const QVector<DigitRun> runs = digitRunsOf(narrow);
  if (dateRunCount(narrow, runs) != 2 || runs[0].digits > 2) return false;
  const QChar after = charAfter(narrow, runs[0]);
  return after == QChar(u'月') || after == Profile().dateSeparator || after == QLatin1Char('/');
}

// A date written as a clerk writes it, read element by element: year, month, day and
// optionally hour, minute and second, with nothing between them but the words of a date.
bool readWrittenDate(const QString& typed, TDateTime& value) {
  struct Element {
    int value;
    int digits;
    int start;
  };
  QVector<Element> elements;
  Scanner sc{typed};
  while (!sc.atEnd()) {
    Element e{};
    e.start = sc.pos;
    if (sc.number(e.value, e.digits)) elements.append(e);
    else ++sc.pos;
    if (elements.size() > 6) return false;
  }
  const int n = int(elements.size());
  if (n != 3 && n != 5 && n != 6) return false;
  if (elements[0].start != 0) return false;  // nothing before the year
  // gaps[i]: what lies between element i-1 and element i, blanks dropped; gaps[n]: what follows the last.
  QVector<QString> gaps(n + 1);
  for (int i = 1; i <= n; ++i) {
    const Element& prev = elements[i - 1];
    const int from = prev.start + prev.digits;
    const int to = i < n ? elements[i].start : int(typed.size());
    gaps[i] = withoutBlanks(QStringView(typed).mid(from, to - from));
  }
  // Year and month, month and day: 年 and 月, the same punctuation mark twice, or blanks alone.
  const bool words = gaps[1] == YearWord() && gaps[2] == MonthWord();
  const QChar mark = punctuationOf(gaps[1]);
  const bool marks = !mark.isNull() && punctuationOf(gaps[2]) == mark;
  const bool blanks = gaps[1].isEmpty() && gaps[2].isEmpty();
  if (!words && !marks && !blanks) return false;
  // The day's own word may follow the day, whether 年 and 月 or marks came before it ("2025-1-2日").
  QString& afterDay = gaps[3];
  if ((words || marks) && !dropFront(afterDay, QString::fromUtf8("日"))) dropFront(afterDay, QString::fromUtf8("号"));
  int marker = 0;
  if (n == 3) {
    if (!afterDay.isEmpty()) return false;
  } else {
    // Between the day and the hour: blanks, the "T" of "2025-05-06T08:30", or an am/pm marker.
    if (afterDay.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0) afterDay.clear();
    const int before = markerOf(afterDay, false);
    if (before < 0) return false;
    // Hour and minute: ":" or 时/点; minute and second: ":" after ":", 分 after 时/点; each
    // unit's word may close the time ("8时30分", "8点30分15秒").
    const bool clock = gaps[4] == QLatin1String(":");
    const bool unitWords = gaps[4] == QString::fromUtf8("时") || gaps[4] == QString::fromUtf8("点");
    if (!clock && !unitWords) return false;
    if (n == 6 && gaps[5] != (clock ? QStringLiteral(":") : QString::fromUtf8("分"))) return false;
    QString& tail = gaps[n];
    if (unitWords) dropFront(tail, n == 5 ? QString::fromUtf8("分") : QString::fromUtf8("秒"));
    const int after = markerOf(tail, true);
    if (after < 0 || (before && after)) return false;
    marker = before ? before : after;
  }
  const Element& y = elements[0];
  if (y.digits > 4 || (y.digits > 2 && y.value == 0)) return false;  // "0000" is no year
  for (int i = 1; i < n; ++i)
    if (elements[i].digits > 2) return false;
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(TypedYear(y.value), elements[1].value, elements[2].value, date)) return false;
  if (n > 3) {
    int hour = elements[3].value;
    if (!hourOfMarker(hour, marker) ||
        !TryEncodeTime(hour, elements[4].value, n > 5 ? elements[5].value : 0, 0, time))
      return false;
  }
  value = date < 0 ? date - time : date + time;
  return true;
}

}  // namespace

TypedDateCharKind TypedDateCharKindOf(QChar typed) {
  const QChar c = NarrowInputChar(typed);
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return TypedDateCharKind::Digit;
  if (c.isSpace()) return TypedDateCharKind::Blank;
  if (c == Profile().dateSeparator || u == u'-' || u == u'/' || u == u'.' || u == u',' || u == u'、')
    return TypedDateCharKind::DatePunctuation;
  if (u == u'年' || u == u'月') return TypedDateCharKind::DateWord;
  if (u == u'日' || u == u'号' || u == u'T' || u == u't') return TypedDateCharKind::DayEnd;
  if (c == Profile().timeSeparator || u == u':' || u == u'时' || u == u'点' || u == u'分' || u == u'秒')
    return TypedDateCharKind::TimeSeparator;
  const FormatSettings& fs = Profile();
  for (const QString& marker : {fs.timeAMString, fs.timePMString, QStringLiteral("AM"), QStringLiteral("PM")})
    if (marker.contains(c, Qt::CaseInsensitive)) return TypedDateCharKind::MarkerLetter;
  return TypedDateCharKind::Foreign;
}

bool TypedTextHoldsNoDateChar(const QString& typed) {
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const TypedDateCharKind kind = TypedDateCharKindOf(typed[i]);
    if (kind == TypedDateCharKind::Foreign || kind == TypedDateCharKind::MarkerLetter) return true;
    TDateTime before = 0;
    if (kind == TypedDateCharKind::DayEnd && NarrowInputChar(typed[i]).toUpper() == QLatin1Char('T') &&
        !TryReadTypedDate(typed.left(i), before))
      return true;
  }
  return false;
}

bool TypedTextEndsDateEarly(const QString& typed) {
  int elements = 0;
  // Eight digits from the start are a year, a month and a day.
  if (!eightDigitsSpelled(NarrowInputText(typed).trimmed()).isEmpty()) elements = 2;
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const TypedDateCharKind kind = TypedDateCharKindOf(typed[i]);
    if (kind == TypedDateCharKind::Digit && (i == 0 || TypedDateCharKindOf(typed[i - 1]) != TypedDateCharKind::Digit))
      ++elements;
    if ((kind == TypedDateCharKind::DayEnd || kind == TypedDateCharKind::TimeSeparator) && elements > 0 && elements < 3)
      return true;
  }
  return false;
}

bool TypedTextWritesNoYear(const QString& typed) {
  QString t = NarrowInputText(typed).trimmed();
  // Eight digits begin with their year's four ("00000506").
  if (const QString spelled = eightDigitsSpelled(t); !spelled.isEmpty()) t = spelled;
  qsizetype digits = 0;
  while (digits < t.size() && t[digits] == QLatin1Char('0')) ++digits;
  const bool moreDigits = digits < t.size() && t[digits].isDigit();
  return digits > 2 && !moreDigits;
}

bool TypedTextIsTimeAlone(const QString& typed) {
  const QString narrow = NarrowInputText(typed).trimmed();
  TDateTime time = 0;
  if (TryStrToTime(narrow, time)) return true;
  // A time as a table keeps it ("08:30:15.123"): its first run is the hour.
  const QVector<DigitRun> runs = digitRunsOf(narrow);
  return !runs.isEmpty() && dateRunCount(narrow, runs) == 0 && ReadStoredDate(narrow).has_value();
}

bool TypedRunIsNoDate(const QString& before, const QString& typed, bool boxShowsTime) {
  const QString whole = before + typed;
  TDateTime read = 0;
  // A time typed over the date's elements: the mask would make a year, a month or a day of its
  // digits ("8:30" from the year, 2008). Typed after a whole date it is that date's time in a box
  // that shows one; a box of dates alone has no place for it.
  if (TypedTextIsTimeAlone(typed) && (!boxShowsTime || !TryReadTypedDate(before, read))) return true;
  // A year of three or four zeros is no year, as the reader has it: a box completing it would
  // make another date of it (this year's, or 2000).
  if (before.trimmed().isEmpty() && TypedTextWritesNoYear(typed) && !TryReadTypedDate(typed, read)) return true;
  // A day's or a time's word with a digit right after it (a word closing the run,
  // "2025年2月30日", or a time after a blank, is the date's own end, completed as the box
  // completes it).
  bool words = false, word = false;
  for (QChar c : typed) {
    const TypedDateCharKind kind = TypedDateCharKindOf(c);
    words = words || (word && kind == TypedDateCharKind::Digit);
    word = kind == TypedDateCharKind::DayEnd ||
           (kind == TypedDateCharKind::TimeSeparator && NarrowInputChar(c) != Profile().timeSeparator &&
            NarrowInputChar(c) != QLatin1Char(':'));
  }
  if (!TypedTextHoldsNoDateChar(typed) && !TypedTextEndsDateEarly(whole) && !words) return false;
  return !TryReadTypedDate(typed, read) && !TryReadTypedDate(whole, read);
}

bool TypedRunWritesWholeDate(const QString& typed) {
  const QString narrow = NarrowInputText(typed).trimmed();
  // Eight digits alone, or followed by a time written with its marks ("20250506 8:30"); a box
  // of date and time takes "20250506 0830" digit by digit.
  if (const QString spelled = eightDigitsSpelled(narrow); !spelled.isEmpty()) {
    const QString rest = narrow.mid(8);
    return digitRunsOf(rest).isEmpty() ||
           std::any_of(rest.begin(), rest.end(), [](QChar c) { return TypedDateCharKindOf(c) == TypedDateCharKind::TimeSeparator; });
  }
  if (writesMonthAndDay(narrow)) return true;
  return digitRunsOf(narrow).size() >= 3;
}

std::optional<std::array<int, 6>> TypedRunWrittenParts(const QString& typed) {
  QString narrow = NarrowInputText(typed).trimmed();
  if (const QString spelled = eightDigitsSpelled(narrow); !spelled.isEmpty()) narrow = spelled;
  const bool yearLeftOut = writesMonthAndDay(narrow);
  const QVector<DigitRun> runs = digitRunsOf(narrow);
  if (runs.size() + (yearLeftOut ? 1 : 0) < 3) return std::nullopt;
  std::array<int, 6> parts;
  parts.fill(-1);
  int found = 0;
  if (yearLeftOut) parts[found++] = ClockYear();
  for (const DigitRun& r : runs) {
    if (found >= 6) break;
    parts[found++] = int(std::min(r.value, 1000000LL));
  }
  if (!yearLeftOut && parts[0] < 100) parts[0] = TypedYear(parts[0]);
  return parts;
}

bool TypedRunWritesPastTheDay(const QString& typed) {
  const QString narrow = NarrowInputText(typed).trimmed();
  if (!eightDigitsSpelled(narrow).isEmpty()) return false;
  const QVector<DigitRun> runs = digitRunsOf(narrow);
  const int day = writesMonthAndDay(narrow) ? 1 : 2;
  if (runs.size() <= day) return false;
  const qsizetype from = runs[day].start + runs[day].digits;
  const qsizetype to = runs.size() > day + 1 ? runs[day + 1].start : narrow.size();
  if (from >= to) return false;
  for (qsizetype i = from; i < to; ++i)
    if (TypedDateCharKindOf(narrow[i]) != TypedDateCharKind::DatePunctuation) return false;
  return true;
}

bool TypedRunIsWholeDate(const QString& before, const QString& typed, TDateTime& value) {
  if (before.trimmed().isEmpty()) return false;
  TDateTime own = 0, read = 0;
  if (!TypedRunWritesWholeDate(typed) || !TryReadTypedDate(typed, own) || TryReadTypedDate(before + typed, read)) return false;
  value = own;
  return true;
}

namespace {

// A date read from typed text in one of the stored forms, its year placed as a typed year is:
// "0026-03-04" typed is 2026-03-04, where the same text stored is the year 26. A year below 100
// and the window's year of it are both leap years or both not, so the day is always there.
TDateTime withTypedYear(TDateTime value) {
  const DateParts p = DecodeDate(value);
  if (p.year >= 100) return value;
  TDateTime date = 0;
  if (!TryEncodeDate(TypedYear(p.year), p.month, p.day, date)) return value;
  const double time = std::fabs(value - std::trunc(value));
  return date < 0 ? date - time : date + time;
}

// A text in the one form the program stores a date in, "2025-05-06 08:30:15" (ASCII digits,
// zero-padded, a year of 100 or later), read digit by digit: what the program gives a dataset
// back as it read it. The reading below gives the same for it after trying every other form
// first; this only spares those tries. Any other text, and a day or time that is not there
// ("2025-02-30"), is left to that reading.
std::optional<TDateTime> inStoredForm(const QString& text) {
  if (text.size() != 19) return std::nullopt;
  const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
  int n[6];
  static constexpr int starts[6] = {0, 5, 8, 11, 14, 17};
  static constexpr char16_t after[5] = {u'-', u'-', u' ', u':', u':'};
  for (int k = 0; k < 6; ++k) {
    const int from = starts[k], to = k == 0 ? 4 : from + 2;
    int v = 0;
    for (int i = from; i < to; ++i) {
      if (c[i] < u'0' || c[i] > u'9') return std::nullopt;
      v = v * 10 + (c[i] - u'0');
    }
    if (k < 5 && c[to] != after[k]) return std::nullopt;
    n[k] = v;
  }
  TDateTime date = 0, time = 0;
  if (n[0] < 100 || !TryEncodeDate(n[0], n[1], n[2], date) || !TryEncodeTime(n[3], n[4], n[5], 0, time)) return std::nullopt;
  return date < 0 ? date - time : date + time;
}

}  // namespace

bool TryReadTypedDate(const QString& text, TDateTime& value) {
  if (const std::optional<TDateTime> stored = inStoredForm(text)) {
    value = *stored;
    return true;
  }
  // A time alone names no day: never the day the count of days starts from.
  if (TypedTextIsTimeAlone(text)) return false;
  return TryReadTypedDateOrTime(text, value);
}

bool TryReadTypedDateOrTime(const QString& text, TDateTime& value) {
  if (const std::optional<TDateTime> stored = inStoredForm(text)) {
    value = *stored;
    return true;
  }
  const QString typed = NarrowInputText(text).trimmed();
  if (typed.isEmpty()) return false;
  // Eight digits are the year, the month and the day, as a date box's sections take them typed.
  if (const QString spelled = eightDigitsSpelled(typed); !spelled.isEmpty()) return TryReadTypedDate(spelled, value);
  // A month and a day written with 月 ("5月6日") are this year's, as "5-6" is.
  if (writesMonthAndDay(typed) && charAfter(typed, digitRunsOf(typed).front()) == QChar(u'月'))
    return readWrittenDate(QString::number(ClockYear()) + QString::fromUtf8("年") + typed, value);
  // The texts a table stores, as SQL's cdate and a dataset read them ("2025/05/06
  // 08:30:15.123456", "2025.5.6 8:30:15.5"), then the forms the short-date reader is written in:
  // "2004-6-1 8:30 PM", a time alone, "2025-05-06T08:30:00.123".
  // Whatever form it is typed in and whatever follows the day, a typed year is placed as every
  // typed year is: "0026-3-4" and "0026-3-4 8:30" are both in 2026.
  TDateTime read = 0;
  if (const std::optional<TDateTime> stored = ReadStoredDate(typed)) {
    value = withTypedYear(*stored);
    return true;
  }
  if (!TryStrToDateTime(typed, read) && !TryParseIsoText(typed, read)) return readWrittenDate(typed, value);
  value = withTypedYear(read);
  return true;
}

bool IsHeldYearAsShown(int written, int digits, int heldYear) {
  return heldYear >= 1 && heldYear < 100 && digits > 2 && written == heldYear;
}

bool TryReadTypedDateOver(const QString& text, TDateTime held, TDateTime& value) {
  TDateTime read = 0;
  if (!TryReadTypedDate(text, read)) return false;
  value = read;
  const DateParts h = DecodeDate(held);
  const DateParts p = DecodeDate(read);
  if (h.year >= 100 || p.year != TypedYear(h.year)) return true;
  // The year is the first run of digits of the date (the office writes year, month, day).
  const QString typed = NarrowInputText(text).trimmed();
  qsizetype digits = 0;
  while (digits < typed.size() && typed[digits].isDigit() && typed[digits].unicode() < 128) ++digits;
  if (!IsHeldYearAsShown(typed.left(digits).toInt(), int(digits), h.year)) return true;
  TDateTime day = 0;
  if (!TryEncodeDate(h.year, p.month, p.day, day)) return true;
  const double time = std::fabs(read - std::trunc(read));
  value = day < 0 ? day - time : day + time;
  return true;
}

TypedDateForm TypedDateFormOf(const QString& boxFormat) {
  bool year = false, day = false, hour = false;
  QChar quote;
  for (QChar c : boxFormat) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else {
      year = year || c == QLatin1Char('y') || c == QLatin1Char('Y');
      day = day || c == QLatin1Char('d') || c == QLatin1Char('D');
      hour = hour || c == QLatin1Char('h') || c == QLatin1Char('H');
    }
  }
  if (hour && !year && !day)
    return {QString::fromUtf8("时间"), QString::fromUtf8("时:分"), QStringLiteral("8:30"), QStringLiteral("H:mm")};
  if (year && !day)
    return {QString::fromUtf8("年月"), QString::fromUtf8("年-月"), QStringLiteral("2025-5"), QStringLiteral("yyyy-MM")};
  return {QString::fromUtf8("日期"), QString::fromUtf8("年-月-日"), QStringLiteral("2025-5-6"), QStringLiteral("yyyy-MM-dd")};
}

QString TypedDateRefusal(const QString& text, const QString& boxFormat) {
  const TypedDateForm form = TypedDateFormOf(boxFormat);
  return QString::fromUtf8("“%1”不是有效的%2，请按“%3”输入，例如 %4。").arg(text.trimmed(), form.noun, form.words, form.example);
}

QString TypedDateRangeRefusal(const QString& text, QDate first, QDate last, const QString& boxFormat) {
  const TypedDateForm form = TypedDateFormOf(boxFormat);
  return QString::fromUtf8("“%1”不在可选的%2范围内，请输入 %3 到 %4 之间的%2。")
      .arg(text.trimmed(), form.noun, first.toString(form.boundFormat), last.toString(form.boundFormat));
}

QDate TypedDateOf(const QString& text) {
  TDateTime d = 0;
  if (!TryReadTypedDate(text, d)) return QDate();
  const DateParts p = DecodeDate(d);
  return QDate(p.year, p.month, p.day);
}

TDateTime ReadTypedDate(const QString& text) {
  TDateTime v;
  if (!TryReadTypedDate(text, v)) throw EConvertError(TypedDateRefusal(text));
  return v;
}

TDateTime StrToDate(const QString& text) {
  TDateTime v;
  if (!TryStrToDate(text, v)) throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
  return v;
}

TDateTime StrToTime(const QString& text) {
  TDateTime v;
  if (!TryStrToTime(text, v)) throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
  return v;
}

TDateTime StrToDateTime(const QString& text) {
  TDateTime v;
  if (!TryStrToDateTime(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
  return v;
}
