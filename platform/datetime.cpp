/*
 * Converts between TDateTime, a day count from 1899-12-30 whose fraction is the time of day, and
 * calendar parts or Qt date types. Decoding goes through toStamp, which splits a value into a
 * whole day and rounded milliseconds, and then dayToDate, which turns that day into year, month
 * and day. Encoding checks the parts with IsValidDate or IsValidTime, then builds the number with
 * dateToDay and a millisecond fraction. combine joins the two so that a day before 1899-12-30
 * subtracts its time. Bad parts or out-of-range values raise EConvertError, while the Try forms
 * return false.
 */
#include "platform/datetime.h"

#include <cmath>

#include "platform/exception.h"

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr int64_t kDateDelta = 693594;

// A value split into its calendar day (days since 1899-12-30) and milliseconds of that day,
// with the milliseconds rounded to nearest and a full day carried into the date.
struct Stamp { int64_t day; int64_t ms; };

Stamp toStamp(TDateTime value) {
  // Far outside the years 1..9999 (or not a number) there is no date to speak of.
  if (!(std::fabs(value) < 1e9)) throw EConvertError(QStringLiteral("Invalid date-time value"));
  // trunc goes toward zero, so -1.25 gives day -1 and fraction 0.25 (06:00), the split combine
  // undoes.
  double whole = std::trunc(value);
  double frac = std::fabs(value - whole);
  Stamp s{static_cast<int64_t>(whole), static_cast<int64_t>(std::llround(frac * kMsPerDay))};
  // Rounding can reach a whole day: 0.9999999 rounds to 86400000 ms, which becomes the next day at
  // 0 ms, so no decoded time shows hour 24.
  if (s.ms >= kMsPerDay) { s.ms -= kMsPerDay; s.day += 1; }
  return s;
}

// Joins a day number and a time fraction in the office's encoding: negative days carry the
// time as a negative fraction.
TDateTime combine(double day, double time) { return day < 0 ? day - time : day + time; }

// Day 0 traces to era 4, day of era 109511, year of era 299, March-based day 304, mp 9, and so
// gives 1899-12-30.
DateParts dayToDate(int64_t day) {
  // Civil-from-days over days since 1970-01-01 (proleptic Gregorian).
  int64_t z = day - 25569 + 719468;  // 1899-12-30 is 25569 days before 1970-01-01
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // The year is counted from March, so January and February (mp 10 and 11) belong to the following
  // calendar year.
  if (m <= 2) ++y;
  return DateParts{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// A valid date's day number (TryEncodeDate checks the date first).
int64_t dateToDay(int year, int month, int day) {
  // The days of a common year before each month's first; a leap day counts from March on.
  static constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int64_t y = year - 1;
  // Adds the leap days of the whole years before this one; for 1899-12-30 the sum is exactly
  // kDateDelta, giving 0.
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + day + kDaysBefore[month];
  if (month > 2 && IsLeapYear(year)) ++days;
  return days - kDateDelta;
}

[[noreturn]] void invalidDate() { throw EConvertError(QStringLiteral("Invalid argument to date encode")); }
[[noreturn]] void invalidTime() { throw EConvertError(QStringLiteral("Invalid argument to time encode")); }

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (!IsValidDate(year, month, day)) return false;
  result = static_cast<double>(dateToDay(year, month, day));
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
  if (!IsValidTime(hour, minute, second, msec)) return false;
  // 08:30 is 30600000 ms, or 0.3541666… of a day.
  result = static_cast<double>((static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * 1000 + msec) / kMsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime r;
  if (!TryEncodeDate(year, month, day, r)) invalidDate();
  return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime r;
  if (!TryEncodeTime(hour, minute, second, msec, r)) invalidTime();
  return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  return combine(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

DateParts DecodeDate(TDateTime value) { return dayToDate(toStamp(value).day); }

TimeParts DecodeTime(TDateTime value) {
  int64_t ms = toStamp(value).ms;
  TimeParts t;
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.msec = static_cast<int>(ms % 1000);
  return t;
}

// Returns 1 for Sunday up to 7 for Saturday, so day 0 gives ((0 % 7) + 13) % 7 + 1 = 7. Adding 7
// keeps the negative remainder of an earlier day from going below zero.
int DayOfWeek(TDateTime value) {
  int64_t day = toStamp(value).day;
  // 1899-12-30 was a Saturday.
  return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

TDateTime DateOf(TDateTime value) { return static_cast<double>(toStamp(value).day); }

TDateTime TimeOf(TDateTime value) { return static_cast<double>(toStamp(value).ms) / kMsPerDay; }

TDateTime FirstDayOfMonth(int year, int month) { return EncodeDate(year, month, 1); }

TDateTime LastDayOfMonth(int year, int month) {
  if (month < 1 || month > 12) invalidDate();
  return EncodeDate(year, month, DaysInMonth(year, month));
}

// The time is 23:59:59.000, so a value later within that last second lies past it.
TDateTime EndOfDay(TDateTime value) { return combine(DateOf(value), EncodeTime(23, 59, 59, 0)); }

// Clamps the day to the target month and keeps the time, so 2025-01-31 plus 1 gives total 24301,
// February 2025, and day min(31, 28) = 28.
TDateTime IncMonth(TDateTime value, int months) {
  Stamp s = toStamp(value);
  DateParts d = dayToDate(s.day);
  int64_t total = static_cast<int64_t>(d.year) * 12 + (d.month - 1) + months;
  // Floors for negative totals: a total of -1 gives year -1 and month 12, which EncodeDate then
  // refuses.
  int year = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
  int month = static_cast<int>(total - static_cast<int64_t>(year) * 12) + 1;
  int day = std::min(d.day, DaysInMonth(year, month));
  return combine(EncodeDate(year, month, day), static_cast<double>(s.ms) / kMsPerDay);
}

int YearOf(TDateTime value) { return DecodeDate(value).year; }
int MonthOf(TDateTime value) { return DecodeDate(value).month; }
int DayOf(TDateTime value) { return DecodeDate(value).day; }

TDateTime CombineDateTime(TDateTime date, TDateTime time) {
  return combine(DateOf(date), TimeOf(time));
}

TDateTime IncDay(TDateTime value, int days) {
  Stamp s = toStamp(value);
  return combine(static_cast<double>(s.day + days), static_cast<double>(s.ms) / kMsPerDay);
}

TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }

TDateTime Today() { return FromQDate(QDate::currentDate()); }

// Both decodes round the same way, so a value carried into the next day comes out as that day at
// midnight.
QDateTime ToQDateTime(TDateTime value) {
  DateParts d = DecodeDate(value);
  TimeParts t = DecodeTime(value);
  return QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second, t.msec));
}

// An invalid QDateTime gives 0, which is 1899-12-30 at midnight, and raises no exception.
TDateTime FromQDateTime(const QDateTime& value) {
  if (!value.isValid()) return 0;
  QDate d = value.date();
  QTime t = value.time();
  return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime FromQDate(const QDate& value) {
  if (!value.isValid()) return 0;
  return EncodeDate(value.year(), value.month(), value.day());
}
