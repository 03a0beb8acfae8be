#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/dates.h"
#include "platform/datetime.h"

struct sqlite3;

// The Jet functions the program's SQL uses, registered on every SQLite connection with
// Jet's meaning:
//   ccur(x)                 amount rounded half to even to 4 decimals (the nearest double)
//   cdate(x)                text ('2004-2-1', '2004-2-1 0:0:0', '2004-6-01 0:0:0', ISO) or a day
//                           number → 'YYYY-MM-DD HH:MM:SS'; an unreadable text is an error
//   isdate(x)               1 when cdate reads x (a date text it accepts or a day number), else 0
//   datevalue(x)            as cdate, time dropped; timevalue(x) the time part on 1899-12-30
//   cstr cint clng cdbl cbool val   conversions (cint/clng round half to even)
//   len left right mid instr trim ltrim rtrim ucase lcase space string replace   text (instr
//                           finds a text whatever its letter case; instr(start, text, sought))
//   iif(c,a,b) nz(x[,d]) isnull(x)
//   year month day hour minute second weekday   parts of a date text or day number
//   now() date() time()     the current moment as date text
//   int(x) fix(x) abs sgn round(x[,n])   numbers (int floors, fix truncates)
//   format(x, pattern)      numbers with FormatFloat patterns, dates with FormatDateTime ones
//   dateadd(interval, n, d) datediff(interval, d1, d2) datepart(interval, d)  ("yyyy" "q" "m"
//                           "d" "y" "w" "ww" "h" "n" "s")
//   sum(x) total(x) avg(x)  exact money aggregates: every input rounded to 4 decimals and added
//                           as a 64-bit count of ten-thousandths; a total beyond the money type
//                           fails the statement with "金额超出范围"; sum of integers stays an
//                           integer; sum over no rows is NULL
//   stored_money(x)         x as a money column keeps it; "金额超出范围…" from 10^11 on
// Those whose names SQLite's parser or SQLite's own functions have (left right isnull instr iif
// round format sum total avg, date() and time()) are registered as jet_NAME only, so that no
// SQLite function changes its meaning on the program's connections: the program's statements
// reach them through RewriteJetSql.
// Results of ccur and the aggregates are exact: a double where the double reads back as the
// same amount (below 10^11), a whole number where the amount is whole, otherwise the decimal
// text of ExactMoneyText, which the SQLite layer reads back as money. Such a text is for
// reading only: SQL arithmetic on it would go through a double again.
// Registered beside them, the collation kWholeNoCase: the tables' NOCASE (A to Z as a to z,
// every other character as it is) over the whole text, a nought byte and what follows it
// included, where NOCASE stops reading at the byte (SqlQuote::Stored compares by it).
void RegisterJetFunctions(sqlite3* db);
inline constexpr const char* kWholeNoCase = "nocase_whole";

// "-123456789012345.6789": sign, digits and always four decimals.
QString ExactMoneyText(int64_t units);
// The ten-thousandths of such a text when it is one for an amount of 10^11 or more (which no
// double holds exactly), else nothing.
std::optional<int64_t> ReadExactMoneyText(const char* text, int size);
// Statement text as SQLite parses it: calls of left(, right( and isnull( (keywords to
// SQLite), of instr(, iif(, round(, format(, sum(, total( and avg( (SQLite's own functions with
// other meanings) and of date() and time() without arguments become jet_NAME(; quoted text and
// comments are left alone, and so is a table's name after INTO. A statement whose text the file
// keeps for every tool to run (CREATE TRIGGER, VIEW, INDEX, or TABLE but AS SELECT; ALTER TABLE,
// whose added column joins the table's text) is left as written: the file's objects call SQLite's
// own functions, inside the program as in any other tool.
QString RewriteJetSql(const QString& sql);

// The stored form of a date and its reader are the date rules of platform/dates.h; the names
// the data layer has long called them by.
inline std::optional<TDateTime> ParseJetDate(const QString& text) { return ReadStoredDate(text); }
inline bool IsJetDayNumber(double value) { return IsStoredDayNumber(value); }
inline QString JetDateText(TDateTime value) { return StoredDateText(value); }
