#pragma once

#include <QString>

class TDataSet;
class TDataSource;

// A paid bill row (收费明细表 whose 缴费状态 is not "未缴费") belongs to its payment: no
// editor, panel, recomputation or post changes it; only the payment's reversal gives it back.
// Between seats the data layer finishes the rule: a post or delete writes a row only while it
// still holds what the list read, 缴费状态 included, so a row another seat paid since the list
// was read is refused as changed. A delete from a bill list goes through
// DeleteShownUnpaidBills (billing/shownrows.h), which passes paid rows over.

// Whether the current row of `bills`, as it was read (before any pending change), is paid.
bool BillRowPaid(TDataSet* bills);
// What the operator reads about the current row of `bills` being paid: its house, item and
// month.
QString PaidBillRowMessage(TDataSet* bills);
// Shows PaidBillRowMessage and returns false when the current row of `bills` is paid; true
// otherwise (also for an empty or closed list).
bool BillRowEditable(TDataSet* bills);

// Puts the rule on the bill rows of `source`'s dataset (a query over 收费明细表): its data-aware
// editors take no typing on a paid row, and Edit and Post of a row read as paid raise
// PaidBillRowMessage (EDatabaseError), the pending change cancelled. The handlers the dataset
// had (BeforeEdit, BeforePost, AfterScroll, AfterPost) still run after the rule's own.
void GuardPaidBillRows(TDataSource* source);
