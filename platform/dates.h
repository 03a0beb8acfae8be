#pragma once

// The office's date rules, each written once: the calendar, the year a short year means, how a
// typed date is read, and how a date is kept in a file and read back. Every date box, cell,
// filter, SQL function and report function takes them from here; no other file decides what a
// date text means.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// Days since 1899-12-30 with the time of day as the fraction (see platform/datetime.h).
using TDateTime = double;

// ---------------------------------------------------------------------------------------
// The calendar

// Years 1 to 9999, twelve months, the days each month has (29 in February of a leap year).
bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// Whether the calendar holds the day: 2025-2-30, 2025-4-31, 2025-13-5 and the year 0 are no date.
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int msec);
// Whether a day number (a stored REAL or INTEGER) is a date of the years 1 to 9999, the dates
// ReadStoredDate reads and StoredDateText writes in four digits. cdate, isdate and the deposit
// balance read no other number as a date.
bool IsStoredDayNumber(double value);

// ---------------------------------------------------------------------------------------
// The year a short year means

// A year typed with one or two digits lies in the hundred years that begin this many years
// before the clock's year: in 2026, "30" is 2030 and "70" is 1970.
constexpr int kCenturyWindow = 60;
// The year of the clock the window is counted from.
int ClockYear();
// The year a year below 100 means in the window counted from `clockYear`; 100 and above are
// themselves.
int ExpandTwoDigitYear(int year, int clockYear);
// The year a stored text written with `digits` digits of year means: one or two digits are
// placed in the window of today's clock, more are that year (a table's "0026-03-04" is the year 26).
int WindowedYear(int year, int digits);
// The year a clerk's typed year means: one below 100 lies in the window of today's clock however
// many digits it was typed with ("30", "030" and "0030" are all 2030 in 2026); 100 and above are
// themselves. Every box reading a typed date places its year so.
int TypedYear(int year);

// ---------------------------------------------------------------------------------------
// A typed date

// A date (and its time, if any) as a clerk types, pastes or commits it through an input method,
// read alike by every date box, date cell, filter, conversion and comparison of the program:
// full-width digits and separators count as the ASCII ones. A date is year, month and day,
// written with 年 and 月 (and 日 or 号 after the day), with one punctuation mark twice (- / . ,
// 、, "2025--5-6" as typed twice) or with blanks ("2025-5-6", "2025年5月6日",
// "２０２５，５，６", "2025 5 6"). Hour and minute (and second) may follow after blanks, a "T" or
// an am/pm marker, with ":" or 时/点 and 分 between them ("2025.5.6 8:30",
// "2025年5月6日 下午3点30分", "2025-5-6 8:30 PM"). Eight digits are year, month and day
// ("20250506", as a date box's sections take them typed). A month and a day without the year are
// this year's, written as StrToDate reads them or with 月 ("5-6", "5/6", "5月6日"). The forms
// StrToDateTime reads and the stored texts are read as they are read there, but a time alone
// ("8:30", "08:30:15", TypedTextIsTimeAlone) names no day and is no date. Nothing
// else may stand before, between or after the digits: "3栋2单元5室", "A-3-2", "12号3", "3点2",
// "2025-5-6 +08" are no date, and neither is a day the calendar lacks. A text that is no such
// date is no date: false, never another date.
bool TryReadTypedDate(const QString& text, TDateTime& value);
// The same, refusing a text that is no date with the clerk's message (TypedDateRefusal).
TDateTime ReadTypedDate(const QString& text);
// What a value holding a time may be given as text: a date as TryReadTypedDate reads it, or a
// time alone as that time of no day (1899-12-30 08:30), as a TIME field and the conversion of a
// text value to a date-time take it. No date box reads with it.
bool TryReadTypedDateOrTime(const QString& text, TDateTime& value);
// A date typed over the date a box or a cell holds (`held`): read as TryReadTypedDate reads it,
// except that a year below 100 the box shows in full ("0050" of 0050-03-01, as another tool may
// store it) and the clerk left as it was stays that year, never the window's (2050): the window
// is for a year the clerk writes short. A year typed over another year is the window's as ever.
bool TryReadTypedDateOver(const QString& text, TDateTime held, TDateTime& value);
// Whether a year element written `written` with `digits` digits in a box holding a date of the
// year `heldYear` is that held year as shown: a year below 100 written with three digits or more.
bool IsHeldYearAsShown(int written, int digits, int heldYear);
// The form of date a box takes, as its messages name it, chosen from the box's format (a picker's
// display format "yyyy年MM月", the bound editor's "yyyy/mm/dd"; letters inside quotes are the
// format's own text): a format showing a year but no day is a month box's, which takes a year
// and a month (年-月, 2025-5); one showing an hour but no year or day is a time box's (时:分,
// 8:30); any other format, and no format (a cell, a field, the filter row), takes a whole date
// (年-月-日, 2025-5-6).
struct TypedDateForm {
  QString noun;        // 日期, 年月 or 时间
  QString words;       // 年-月-日, 年-月 or 时:分
  QString example;     // 2025-5-6, 2025-5 or 8:30
  QString boundFormat; // how the box's first and last values are written: yyyy-MM-dd, yyyy-MM, H:mm
};
TypedDateForm TypedDateFormOf(const QString& boxFormat);
// The clerk's message refusing a typed text, naming the form the box of `boxFormat` takes:
// “2025、13、6”不是有效的日期，请按“年-月-日”输入，例如 2025-5-6。
// “2025、13”不是有效的年月，请按“年-月”输入，例如 2025-5。
QString TypedDateRefusal(const QString& text, const QString& boxFormat = QString());
// “0026-3-4”不在可选的日期范围内，请输入 0100-01-01 到 9999-12-31 之间的日期。 (a box whose
// dates run from `first` to `last` refusing a date the reader takes; a month box names months,
// 0100-01 到 9999-12)
QString TypedDateRangeRefusal(const QString& text, QDate first, QDate last, const QString& boxFormat = QString());
// The day of a typed date (its time dropped); an invalid QDate for a text that is no date.
QDate TypedDateOf(const QString& text);
// What a character (full-width or not) is to that reader: a digit, a blank, a mark between year,
// month and day (- / . , 、), 年 or 月, what ends a day (日 号 T), what separates a time's parts
// (: 时 点 分 秒), a letter of an am/pm marker, or foreign to a date (栋, 室, "x", "+").
enum class TypedDateCharKind { Digit, Blank, DatePunctuation, DateWord, DayEnd, TimeSeparator, MarkerLetter, Foreign };
TypedDateCharKind TypedDateCharKindOf(QChar c);
// Whether a typed text holds a character no date is written with, so that it is no date
// whatever its digits: a character foreign to a date or an am/pm marker's letter ("3栋2单元5室",
// "A-3-2"), or the letter T anywhere but right after a whole date ("T3-2", a house code; in
// "2025-5-6T8:30" it ends the day).
bool TypedTextHoldsNoDateChar(const QString& typed);

// Whether a text typed from a date's start ends the date or begins a time before its year,
// month and day are written ("12号3", "3点2"): no date, whatever its digits.
bool TypedTextEndsDateEarly(const QString& typed);

// Whether a typed text writes a time and no day ("8:30", "０８：３０：１５", "下午3:30",
// "08:30:15.123", as StrToDateTime or a stored text has a time alone): the day it would give is
// the one the count of days starts from (1899-12-30), which no clerk means by it. No date box,
// STRTODATE nor report function takes a date from such a text (TryReadTypedDate refuses it); a
// box of date and time takes it typed into its time, a box of a time alone as its time.
bool TypedTextIsTimeAlone(const QString& typed);

// Whether a text typed from a date's start begins with a year of three or four zeros ("0000-9-8",
// "000-1-1"), which is no year: the reader refuses it, and no box may complete it into one.
bool TypedTextWritesNoYear(const QString& typed);

// Whether what a clerk typed into a date box from one of its elements on is no date, whatever a
// mask would make of its digits: `before` is what the box shows before that element ("2001-"
// for a run begun in the month, empty from the start). It is no date when it holds a character
// no date is written with, ends the day or begins a time before year, month and day are written
// ("12号3" from the month), or holds a day's or a time's word (日 号 T 时 点 分 秒) with a digit
// right after it where the date read whole (`before` and the run) is none ("12号3" from the day),
// or, typed from the start, writes a year of three or four zeros ("0000-9-8"); unless the reader
// takes the run or the whole. A time alone (TypedTextIsTimeAlone) is no date either in a box that
// shows no time (`boxShowsTime` false), and in one that does where no whole date stands before it
// ("8:30" into the year, the month or the day; after "2001-01-01 " it is that day's time).
// Digits, marks and a closing word are a date being typed: false. (A box of a time alone judges
// no date.)
bool TypedRunIsNoDate(const QString& before, const QString& typed, bool boxShowsTime);

// Whether what a clerk typed into a date box writes a year, a month and a day: three runs of
// digits or more ("2025-5-6", " 2025-5-6 08:30 ", "2025-2-30"), eight digits ("20250230"), or a
// month and a day of this year ("5-6", "2月30日"); a whole date the typed-date reader takes or
// refuses, never a part of one a box completes.
bool TypedRunWritesWholeDate(const QString& typed);
// The year, month, day, hour, minute and second such a run writes with its first six runs of
// digits (-1 for those it does not write), the year placed as a typed year is ("2025-2-30"
// writes 2025, 2, 30; "１２．２．３０" 2012, 2, 30; "2025-5-6 25:00" the hour 25 and the minute 0;
// "20250230" 2025, 2, 30; "2月30日" this year, 2, 30);
// nothing for a run of fewer than three. What a box makes of a run the reader refuses is that
// run's date only when it keeps each of these the box shows.
std::optional<std::array<int, 6>> TypedRunWrittenParts(const QString& typed);
// Whether such a run goes on after its day with a date's own mark ("2025-5-6-7", "2025/5/6/",
// "2025-5-6-2025"): a fourth element of a date, which no box takes, where a time after a blank,
// a time mark, "T" or a day's word ("2025-5-6 25:00", "2025年5月6日8点") is the date's own.
bool TypedRunWritesPastTheDay(const QString& typed);

// Whether what a clerk typed into a date box from one of its elements after the first is a whole
// date of its own ("15-5-8" typed into the day, "2025年5月6日" into the month): a year, a month and
// a day the reader takes from the run alone, where the run read after what the box shows before
// it (`before`, "2001-01-") is no date. Such a run is that date in every box (`value`), never a
// day or a month of its first digits with the rest dropped.
bool TypedRunIsWholeDate(const QString& before, const QString& typed, TDateTime& value);

// The platform's locale routines. Dates in the short-date order year-month-day with "-" or "/"
// between the parts ("2004-6-01", "2004/6/1"); a year of one or two digits is windowed as
// above. Times "H:mm", "H:mm:ss", "H:mm:ss.zzz", optionally followed by "上午"/"下午" or
// "AM"/"PM". A date-time is a date, blanks, a time; either may stand alone in StrToDateTime.
// Failures raise EConvertError with the platform's messages.
TDateTime StrToDate(const QString& text);
TDateTime StrToTime(const QString& text);
TDateTime StrToDateTime(const QString& text);
bool TryStrToDate(const QString& text, TDateTime& value);
bool TryStrToTime(const QString& text, TDateTime& value);
bool TryStrToDateTime(const QString& text, TDateTime& value);

// ---------------------------------------------------------------------------------------
// A stored date

// The one form a date is kept in a file: zero-padded "YYYY-MM-DD HH:MM:SS", seconds rounded;
// a day before 1899-12-30 keeps its time as the absolute fraction.
QString StoredDateText(TDateTime value);
// The date texts a file may hold, as this program, an older release or another tool wrote
// them: "yyyy-m-d", "yyyy-m-d h:n[:s]", "yyyy/m/d ...", "yyyy.m.d ...", ISO with "T", a time
// alone "h:n[:s]", seconds with a fraction (the fraction dropped); a year of one or two digits
// windowed as above. Nothing for anything else. A stored text is never read as typed text.
std::optional<TDateTime> ReadStoredDate(const QString& text);
// "YYYY-MM-DD HH:MM:SS" exactly as written (a "T" or a fraction of a second allowed), and back.
QString ToIsoText(TDateTime value);
bool TryParseIsoText(QStringView text, TDateTime& result);
