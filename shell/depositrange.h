#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "platform/datetime.h"

// The dates the deposit balance counts. A house's deposit balance sums its movements of
// 押金明细表 dated from 2000-1-1 0:0:0 to 2050-1-1 23:59:59; a movement dated outside would
// change the house's 押金 but never its balance, so that one deposit could be spent twice.
// Every path that writes or removes a movement (the deposit window, payments from the deposit,
// the clean-up) asks here first and refuses a date the balance does not count.

// The SQL condition "the date column `column` lies from `from` to `to`", both quoted stored date
// texts ('YYYY-MM-DD HH:MM:SS'): the stored text compared directly, so that the column's index
// serves it, and only a value in the one stored form (the start brings every readable date into
// it, and the file refuses any other): a value the start left as stored because no reader reads
// it ('2015-02-30', '二〇一五年') lies in no period, whatever its text sorts between. Every
// statistic, list and balance choosing rows by a stored date takes this one.
QString StoredDateWithin(const QString& column, const QString& from, const QString& to);
// StoredDateWithin of several ranges (pairs of quoted stored date texts) at once: the date lies
// in one of them and in the stored form. The form's check costs a row several times its
// comparisons, so a statement telling a row's ranges apart takes its rows by this one and tells
// each range by StoredDateOfTakenRowWithin, checking the form once per row.
QString StoredDateWithinAny(const QString& column, const QList<std::pair<QString, QString>>& ranges);
// Whether the date of a row that StoredDateWithin or StoredDateWithinAny of the same statement
// took lies from `from` to `to`: the stored text compared alone, exact on such a row (its date is
// in the stored form). On any other row it says nothing.
QString StoredDateOfTakenRowWithin(const QString& column, const QString& from, const QString& to);

// The first and last moment the balance counts.
TDateTime DepositRangeStart();
TDateTime DepositRangeEnd();
// Whether the balance counts a movement dated `date`, compared as the date is stored (to the
// second, rounded).
bool DepositDateCounts(TDateTime date);
// The SQL condition "the ledger row's date lies from `from` to `to`" on its date column
// `column` (StoredDateWithin): the stored date text compared directly, as DepositDateCounts
// compares, by the column's index; a value the start left as stored (no date any reader reads)
// lies nowhere. Every statement that picks deposit movements by their date (the balance, the
// reports, the statistics, the clean-up) takes this one.
QString DepositDatedWithinTerm(TDateTime from, TDateTime to, const QString& column = QStringLiteral("日期"));
// Why a movement dated `date` cannot be written or removed; empty when the balance counts it.
// `what` names the date for the clerk ("日期", "缴费时间"), `action` what is refused ("保存").
QString DepositDateRefusal(const QString& what, TDateTime date, const QString& action);
// Why a clean-up of the deposit ledger over the period `start` … `end` cannot keep every
// balance (its summed rows are dated `end`, and the period's rows would be summed whether the
// balance counts them or not); empty when it can.
QString DepositCleanUpRefusal(TDateTime start, TDateTime end);

// The 收款方式 that pays from the house's deposit, as a payment keeps it in its journal row's
// 缴费方式 and in the 缴费状态 of every bill it paid.
inline constexpr char kDepositMethod[] = "冲抵押金";

// The SQL condition "the ledger row `offset` (an alias of 押金明细表) is the movement by which the
// deposit paid the bill row `bill` (an alias of 收费明细表)": both carry the payment's row in
// 缴费编号; or the movement has no link (written by an older release, or its payment is gone
// from the journal, which takes the link from the bills too), is dated at the bill's payment
// time, and the bill's own 缴费状态 names the deposit (blanks around it aside, as the start takes
// them off). Once the links are gone the moment alone cannot tell the bills of one moment apart:
// a bill paid in cash, by transfer or any other way at the moment the deposit paid another is
// never the deposit's. The settlement counts such a bill's money on the deposit and not again as
// received, the deposit window refuses to change or remove the movement by itself, and the
// clean-up keeps such a movement at its moment, which ties it to the bill once the journal no
// longer does: the one rule of all of them.
// The aliases are the callers' (neither term says what kind of movement it is, nor whether the
// bill is paid).
QString OffsetPaidBillTerm(const QString& offset, const QString& bill);
