#include "shell/depositrange.h"

#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/format.h"
#include "platform/textlength.h"
#include "platform/utf8.h"

namespace {
QString day(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d); }
QString month(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy'年'mm'月'"), d); }
}  // namespace

TDateTime DepositRangeStart() { return EncodeDateTime(2000, 1, 1, 0, 0, 0); }
TDateTime DepositRangeEnd() { return EncodeDateTime(2050, 1, 1, 23, 59, 59); }

bool DepositDateCounts(TDateTime date) {
  // A day number of no year a date is written in (the text of the year 20000 would sort
  // inside the range) is no date: cdate reads none of them.
  if (!IsJetDayNumber(date)) return false;
  // As the balance's statement compares it: the text a row stores, rounded to the second (a
  // clock of 2050-01-01 23:59:59.6 is stored 2050-01-02 00:00:00).
  const QString stored = JetDateText(date);
  return JetDateText(DepositRangeStart()) <= stored && stored <= JetDateText(DepositRangeEnd());
}

QString StoredDateWithin(const QString& column, const QString& from, const QString& to) { return StoredDateWithinAny(column, {{from, to}}); }

QString StoredDateWithinAny(const QString& column, const QList<std::pair<QString, QString>>& ranges) {
  // The comparisons first: a row in no range is passed by before its form is checked.
  QStringList any;
  for (const auto& [from, to] : ranges) any << StoredDateOfTakenRowWithin(column, from, to);
  const QString within = any.size() == 1 ? any.first() : u("(") + any.join(u(" or ")) + u(")");
  return u("(") + within + u(" and ") + StoredFormCondition(StoredForm::Date, column, CheckWords::AnyFile) + u(")");
}

QString StoredDateOfTakenRowWithin(const QString& column, const QString& from, const QString& to) {
  return column + u(" between ") + from + u(" and ") + to;
}

QString DepositDatedWithinTerm(TDateTime from, TDateTime to, const QString& column) {
  return StoredDateWithin(column, SqlQuote::DateText(from), SqlQuote::DateText(to));
}

QString DepositDateRefusal(const QString& what, TDateTime date, const QString& action) {
  if (DepositDateCounts(date)) return QString();
  // The day as it would be stored.
  return what + u(" ") + JetDateText(date).left(10) + u(" 不在押金余额计算的日期范围（") + day(DepositRangeStart()) + u(" 至 ") +
         day(DepositRangeEnd()) + u("）内，押金余额不计这笔押金，不能") + action + u("！");
}

QString DepositCleanUpRefusal(TDateTime start, TDateTime end) {
  if (DepositDateCounts(start) && DepositDateCounts(end)) return QString();
  // The whole months the range holds: its last one ends on or before the range's last moment.
  const DateParts last = DecodeDate(DepositRangeEnd());
  TDateTime lastMonth = EncodeDate(last.year, last.month, 1);
  if (!DepositDateCounts(EndOfDay(LastDayOfMonth(last.year, last.month)))) lastMonth = lastMonth - 1;
  return u("押金明细表只能整理押金余额计算范围（") + day(DepositRangeStart()) + u(" 至 ") + day(DepositRangeEnd()) +
         u("）内的整月，即 ") + month(DepositRangeStart()) + u(" 至 ") + month(lastMonth) + u("；整理 ") + month(start) +
         u(" 至 ") + month(end) + u(" 会改变押金余额，不能整理，请重新选择日期！");
}

QString OffsetPaidBillTerm(const QString& offset, const QString& bill) {
  return u("(") + offset + u(".缴费编号=") + bill + u(".缴费编号 or (") + offset + u(".缴费编号 is null and ") + offset +
         u(".日期=") + bill + u(".缴费时间 and ") + TypedCodeTerm(bill + u(".缴费状态")) + u("=") + SqlQuote::Text(u(kDepositMethod)) +
         u("))");
}
