// Dates as a clerk types them, generated from a seed: every separator a clerk or an input
// method writes, ASCII and full-width digits, years of 1900 to 2099 written whole or with two
// digits, with and without a time, and dates no calendar holds (month 13, a day the month lacks).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QtGlobal>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

#include "tests/support/test_seed.h"

struct TypedDate {
  QString text;
  std::optional<QDate> wanted;  // none: no date
  QDate completed;              // what the bound editor's completion makes of it (month to 12, day to the month's last)
  QString kind;                 // separator, digits, time, validity
};

inline QString Wide(const QString& ascii) {
  QString out;
  for (QChar c : ascii) out += c.isDigit() ? QChar(char16_t(0xFF10 + c.digitValue())) : c;
  return out;
}

// The year a clerk means by a year of two digits: the one of the hundred years beginning sixty
// years before today's year (in 2026, 30 is 2030 and 70 is 1970).
inline int WindowedTwoDigitYear(int twoDigits) {
  const int first = QDate::currentDate().year() - 60;
  const int year = first / 100 * 100 + twoDigits;
  return year < first ? year + 100 : year;
}

inline TypedDate MakeTypedDate(std::mt19937& rng) {
  // Each separator as the clerk types it: {between year and month, between month and day, after the day}.
  static const struct {
    const char* name;
    const char* first;
    const char* second;
    const char* after;
  } separators[] = {
      {"-", "-", "-", ""},     {"/", "/", "/", ""},       {".", ".", ".", ""},       {",", ",", ",", ""},
      {"、", "、", "、", ""},  {"，", "，", "，", ""},    {"．", "．", "．", ""},    {"／", "／", "／", ""},
      {"－", "－", "－", ""},  {"年月日", "年", "月", "日"}, {"blank", " ", " ", ""},
  };
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  const auto& sep = separators[pick(int(std::size(separators)))];
  // Any year of 1900 to 2099; one in four written with two digits, which every box places in the
  // hundred years beginning sixty years before today's (so the year meant is one of those).
  int year = 1900 + pick(200);
  // A year below 100 may also be written with four digits ("0026"), which every box places alike.
  const bool shortYear = pick(4) == 0;
  // (Not the year 2000 so: "0000" is no year in any box.)
  const bool fourDigitShortYear = shortYear && pick(2) == 0 && year % 100 != 0;
  if (shortYear) year = WindowedTwoDigitYear(year % 100);
  int month = 1 + pick(12);
  int day = 1 + pick(QDate(year, month, 1).daysInMonth());
  const int validity = pick(6);  // 0: month 13, 1: a day the month lacks, else a date
  if (validity == 0) month = 13;
  if (validity == 1) day = QDate(year, month, 1).daysInMonth() + 1;
  const bool padded = pick(2) == 0;
  const bool withTime = sep.name != QLatin1String("blank") && pick(4) == 0;
  auto two = [&](int n) { return padded ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n); };
  const QString yearText = shortYear ? QStringLiteral("%1").arg(year % 100, fourDigitShortYear ? 4 : 2, 10, QLatin1Char('0'))
                                     : QString::number(year);
  QString text = yearText + QString::fromUtf8(sep.first) + two(month) + QString::fromUtf8(sep.second) +
                 two(day) + QString::fromUtf8(sep.after);
  if (withTime) text += QStringLiteral(" 08:30");
  const bool wide = pick(3) == 0;
  if (wide) text = Wide(text);
  TypedDate t;
  t.text = text;
  if (validity > 1) t.wanted = QDate(year, month, day);
  const int completedMonth = std::min(month, 12);
  t.completed = QDate(year, completedMonth, std::min(day, QDate(year, completedMonth, 1).daysInMonth()));
  t.kind = QString::fromUtf8(sep.name) + (wide ? QStringLiteral(" wide") : QStringLiteral(" ascii")) +
           (withTime ? QStringLiteral(" time") : QString()) + (shortYear ? QStringLiteral(" short") : QString()) +
           (fourDigitShortYear ? QStringLiteral(" short4") : QString()) +
           (validity == 0 ? QStringLiteral(" month13") : validity == 1 ? QStringLiteral(" daypast") : QString());
  return t;
}


// A text met where a date may stand: a real date in one of the writings a clerk uses (the
// generated dates above, dates with a time after a "T" or an am/pm marker, written with 时 and
// 分, a year of two digits), or a near miss holding digits as a date does: an address
// ("3栋2单元5室"), a house code ("A-3-2"), a building ("3号楼"), a name with a date in it,
// letters or a time zone among the digits, a day the month lacks, the years 0 and 10000.
struct DateLikeText {
  QString text;
  std::optional<QDateTime> wanted;  // none: no date
  QString kind;
  // A year below 100 written with four digits ("0026-3-4"): typed, it is placed in the window as
  // every typed year is; kept in a table, SQL reads it as written (the year 26).
  bool yearBelow100OfFourDigits = false;
};

inline DateLikeText MakeDateLikeText(std::mt19937& rng) {
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  auto num = [&](int lo, int hi) { return QString::number(lo + pick(hi - lo + 1)); };
  const QString u8Dong = QString::fromUtf8("栋"), u8Danyuan = QString::fromUtf8("单元"), u8Shi = QString::fromUtf8("室");
  DateLikeText t;
  const int year = 1900 + pick(200), month = 1 + pick(12), day = 1 + pick(28);
  const QString ymd = QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day);
  const QDate date(year, month, day);
  switch (pick(14)) {
    case 0:
    case 1: {
      const TypedDate typed = MakeTypedDate(rng);
      t.text = typed.text;
      if (typed.wanted) t.wanted = QDateTime(*typed.wanted, typed.kind.contains(QStringLiteral("time")) ? QTime(8, 30) : QTime(0, 0));
      t.kind = QStringLiteral("typed");
      t.yearBelow100OfFourDigits = typed.kind.contains(QStringLiteral("short4"));
      break;
    }
    case 2: {
      // A time after a "T", after an am/pm marker or before one, or written with 时 and 分.
      const int hour = 1 + pick(11), minute = pick(60);
      const QString hm = QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
      const QString forms[] = {ymd + QStringLiteral("T") + hm,
                               ymd + QString::fromUtf8(" 下午") + hm,
                               ymd + QStringLiteral(" ") + hm + QStringLiteral(" PM"),
                               QStringLiteral("%1年%2月%3日 %4时%5分").arg(year).arg(month).arg(day).arg(hour).arg(minute),
                               QStringLiteral("%1年%2月%3日 下午%4点%5分").arg(year).arg(month).arg(day).arg(hour).arg(minute)};
      const int form = pick(5);
      t.text = forms[form];
      const bool afternoon = form == 1 || form == 2 || form == 4;
      t.wanted = QDateTime(date, QTime(afternoon ? hour + 12 : hour, minute));
      t.kind = QStringLiteral("time");
      break;
    }
    case 3: {
      const int shortYear = pick(100);
      t.text = QStringLiteral("%1-%2-%3").arg(shortYear, 2, 10, QLatin1Char('0')).arg(month).arg(day);
      const int full = WindowedTwoDigitYear(shortYear);
      t.wanted = QDateTime(QDate(full, month, day), QTime(0, 0));
      t.kind = QStringLiteral("shortyear");
      break;
    }
    case 4:
      t.text = num(1, 30) + u8Dong + num(1, 9) + u8Danyuan + num(101, 2505) + u8Shi;
      if (pick(2)) t.text = num(1, 30) + u8Dong + num(1, 9) + u8Danyuan + num(1, 28) + u8Shi;
      t.kind = QStringLiteral("address");
      break;
    case 5:
      t.text = QString(QChar(char16_t(u'A' + pick(6)))) + QStringLiteral("-") + num(1, 30) + QStringLiteral("-") + num(1, 28);
      if (pick(2)) t.text = num(1, 30) + QStringLiteral("-") + num(1, 12) + QStringLiteral("-") + num(1, 28) + QString(QChar(char16_t(u'A' + pick(6))));
      t.kind = QStringLiteral("housecode");
      break;
    case 6:
      t.text = num(1, 30) + QString::fromUtf8("号楼") + (pick(2) ? num(1, 9) + u8Danyuan + num(1, 28) + QString::fromUtf8("号") : QString());
      t.kind = QStringLiteral("building");
      break;
    case 7: {
      const char* const names[] = {"张三", "李四", "王五"};
      const QString name = QString::fromUtf8(names[pick(3)]);
      t.text = pick(2) ? name + ymd : ymd + QStringLiteral(" ") + name;
      t.kind = QStringLiteral("name");
      break;
    }
    case 8: {
      const char* const letters[] = {"x", "B", "Q", "k"};
      const QString l = QString::fromUtf8(letters[pick(4)]);
      t.text = QString::number(year) + l + QString::number(month) + l + QString::number(day);
      t.kind = QStringLiteral("letters");
      break;
    }
    case 9:
      t.text = ymd + QStringLiteral(" 08:30") + (pick(2) ? QStringLiteral(" +08") : QStringLiteral("-5"));
      t.kind = QStringLiteral("zone");
      break;
    case 10: {
      const int m = 1 + pick(12);
      t.text = QStringLiteral("%1-%2-%3").arg(year).arg(m).arg(QDate(year, m, 1).daysInMonth() + 1 + pick(2));
      t.kind = QStringLiteral("daypast");
      break;
    }
    case 11:
      t.text = pick(2) ? QStringLiteral("0000-%1-%2").arg(month).arg(day) : QStringLiteral("10000-%1-%2").arg(month).arg(day);
      t.kind = QStringLiteral("year0or10000");
      break;
    case 12:
      // Two separators that are no pair, or a word where a mark belongs.
      t.text = pick(2) ? QStringLiteral("%1-%2/%3").arg(year).arg(month).arg(day)
                       : QStringLiteral("%1年%2-%3").arg(year).arg(month).arg(day);
      t.kind = QStringLiteral("mixed");
      break;
    default:
      t.text = QStringLiteral("%1.%2.%3").arg(year).arg(month).arg(day);
      t.wanted = QDateTime(date, QTime(0, 0));
      t.kind = QStringLiteral("typed");
      break;
  }
  if (pick(4) == 0) t.text = Wide(t.text);
  return t;
}

// Every kind MakeDateLikeText makes.
inline QStringList DateLikeKinds() {
  return {QStringLiteral("typed"),  QStringLiteral("time"),    QStringLiteral("shortyear"), QStringLiteral("address"),
          QStringLiteral("housecode"), QStringLiteral("building"), QStringLiteral("name"),  QStringLiteral("letters"),
          QStringLiteral("zone"),   QStringLiteral("daypast"), QStringLiteral("year0or10000"), QStringLiteral("mixed")};
}

// The generators' seed, printed with what replays it (testseed::Seed).
inline unsigned TypedDatesSeed() { return testseed::Seed("typed dates"); }

// Counts each kind a generated date is of (its separator, its digits, a time, its validity).
inline void CountTypedDateKinds(const TypedDate& t, std::map<QString, int>& kinds) {
  for (const QString& k : t.kind.split(QLatin1Char(' '))) ++kinds[k];
}
