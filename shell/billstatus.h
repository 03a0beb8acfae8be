#pragma once

#include <QString>

// Whether a bill row (收费明细表) is paid, the one rule every list, statistic and payment window
// judges 缴费状态 by: a row is unpaid while its 缴费状态 is "未缴费" and paid otherwise. A row
// another tool or an import wrote without a status is paid: no window offers it for payment,
// edit or deletion (they take only "未缴费" rows), so counting it as owed would show arrears
// nobody can collect; the statistics count it where the lists show it.

inline constexpr char kUnpaidBillState[] = "未缴费";

// The SQL conditions on a status given as an SQL term (a column, or a value kept in JSON).
inline QString UnpaidStateTerm(const QString& state) { return QStringLiteral("(") + state + QString::fromUtf8("='未缴费')"); }
// "is not": a row without a status is paid (<> would count it in neither).
inline QString PaidStateTerm(const QString& state) { return QStringLiteral("(") + state + QString::fromUtf8(" is not '未缴费')"); }

// The SQL conditions on 缴费状态 of the rows of `table` (a table name or alias, or none).
inline QString UnpaidBillTerm(const QString& table = QString()) {
  return UnpaidStateTerm((table.isEmpty() ? QString() : table + QLatin1Char('.')) + QString::fromUtf8("缴费状态"));
}
inline QString PaidBillTerm(const QString& table = QString()) {
  return PaidStateTerm((table.isEmpty() ? QString() : table + QLatin1Char('.')) + QString::fromUtf8("缴费状态"));
}
// The same for a status read from a row (a null status reads as empty).
inline bool BillStateIsPaid(const QString& state) { return state != QString::fromUtf8(kUnpaidBillState); }
