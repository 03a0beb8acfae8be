// Dates as a clerk types them, generated from a seed: every separator a clerk or an input
// method writes, ASCII and full-width digits, with and without a time, and dates no calendar
// holds (month 13, a day the month lacks).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QtGlobal>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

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
  int year = 1995 + pick(55);
  int month = 1 + pick(12);
  int day = 1 + pick(QDate(year, month, 1).daysInMonth());
  const int validity = pick(6);  // 0: month 13, 1: a day the month lacks, else a date
  if (validity == 0) month = 13;
  if (validity == 1) day = QDate(year, month, 1).daysInMonth() + 1;
  const bool padded = pick(2) == 0;
  const bool withTime = sep.name != QLatin1String("blank") && pick(4) == 0;
  auto two = [&](int n) { return padded ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n); };
  QString text = QString::number(year) + QString::fromUtf8(sep.first) + two(month) + QString::fromUtf8(sep.second) +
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
           (withTime ? QStringLiteral(" time") : QString()) +
           (validity == 0 ? QStringLiteral(" month13") : validity == 1 ? QStringLiteral(" daypast") : QString());
  return t;
}


// The generators' seed: TYPED_DATES_SEED when set (to repeat a failed run), else the clock.
inline unsigned TypedDatesSeed() {
  return qEnvironmentVariableIsSet("TYPED_DATES_SEED") ? unsigned(qEnvironmentVariableIntValue("TYPED_DATES_SEED"))
                                                       : unsigned(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF);
}

// Counts each kind a generated date is of (its separator, its digits, a time, its validity).
inline void CountTypedDateKinds(const TypedDate& t, std::map<QString, int>& kinds) {
  for (const QString& k : t.kind.split(QLatin1Char(' '))) ++kinds[k];
}
