#pragma once

#include <QString>

#include "platform/datetime.h"

// The dates the deposit balance counts. A house's deposit balance sums its movements of
// 押金明细表 dated from 2000-1-1 0:0:0 to 2050-1-1 23:59:59; a movement dated outside would
// change the house's 押金 but never its balance, so that one deposit could be spent twice.
// Every path that writes or removes a movement (the deposit window, payments from the deposit,
// the clean-up) asks here first and refuses a date the balance does not count.

// The first and last moment the balance counts.
TDateTime DepositRangeStart();
TDateTime DepositRangeEnd();
// Whether the balance counts a movement dated `date`, compared as the date is stored (to the
// second, rounded).
bool DepositDateCounts(TDateTime date);
// The SQL condition "the ledger row's date value lies from `from` to `to`" on its date column
// `column`: the date as a dataset reads it (cdate reads what ParseJetDate reads, or a day
// number), compared in the stored form as DepositDateCounts compares; a date it cannot read
// lies nowhere. Every statement that picks deposit movements by their date (the balance, the
// reports, the statistics, the clean-up) takes this one, whatever form another tool wrote.
QString DepositDatedWithinTerm(TDateTime from, TDateTime to, const QString& column = QStringLiteral("日期"));
// Why a movement dated `date` cannot be written or removed; empty when the balance counts it.
// `what` names the date for the clerk ("日期", "缴费时间"), `action` what is refused ("保存").
QString DepositDateRefusal(const QString& what, TDateTime date, const QString& action);
// Why a clean-up of the deposit ledger over the period `start` … `end` cannot keep every
// balance (its summed rows are dated `end`, and the period's rows would be summed whether the
// balance counts them or not); empty when it can.
QString DepositCleanUpRefusal(TDateTime start, TDateTime end);
