#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/datetime.h"

#include "platform/exception.h"
#include "platform/money.h"
#include "shell/depositrange.h"

class Variant;

class TADOConnection;

// The deposit ledger (押金明细表) and the house's deposit total (房屋资料.押金) as payments and
// the deposit window both keep them. Both sides build on this unit; it includes neither.

// The 缴费状态 of a bill nobody has paid yet and the ledger's movement a payment from the deposit
// writes (the 收款方式 that pays from the deposit, kDepositMethod: shell/depositrange.h).
inline constexpr char kUnpaid[] = "未缴费";
inline constexpr char kDepositOffset[] = "冲抵费用";
// The remark of the rows a clean-up (数据整理) sums a period's movements into.
inline constexpr char kCarriedRemark[] = "数据整理结转";

// A command refused inside its transaction because another seat changed what it was based on
// (a bill paid meanwhile, the deposit spent, a row changed since the list read it); nothing
// was written and the message is for the operator.
class EPaymentRefused : public Exception {
  using Exception::Exception;
};

// What a movement does to the house's deposit: +金额 for "收取", −金额 for "退还" and
// "冲抵费用", nothing for any other text.
Money DepositSignedAmount(const QString& type, Money amount);
// The deposit balance of house `houseCode` of estate `estate`: its "收取" movements less
// "冲抵费用" and "退还", dated from 2000-1-1 0:0:0 to 2050-1-1 23:59:59 (shell/depositrange.h:
// no path writes a movement dated outside).
Money DepositBalanceOf(TADOConnection* connection, const QString& estate, const QString& houseCode);
// The house's 押金 and its balance are kept as amounts are: below 100,000,000,000 either way
// (kMaxStoredMoneyUnits).
// Why a deposit figure of house `houseCode` (`what`: "押金", "押金余额") may not go from `before`
// to `after`: it would leave the range, or go further outside; empty when it may.
QString DepositFigureRefusal(const QString& houseCode, const QString& what, Money before, Money after);
// After a movement of `change` has been written to the ledger: raises EPaymentRefused when it
// took the house's balance out of the range.
void CheckDepositBalanceInRange(TADOConnection* connection, const QString& estate, const QString& houseCode,
                                Money change);
// The house's 押金 as its movements left it: when a movement is taken back, 押金 is what
// replaying the movements left, in the order they were written, from the state the house had
// before them gives. A house whose 押金 was empty when a movement was written keeps in
// 房屋资料.押金起点 the ledger row (rowid) of that movement, the point from which its total
// counts (押金原空 says it keeps one). Rows are numbered in the order they are written, so the
// movements at or after that row are the ones standing on the empty total: 押金 is empty again
// only when a movement taken back leaves it at 0 and none of them is left. A total of 0 that
// never was empty, or that other movements still stand on, stays 0.
//
// Adds `change`, the movement the ledger holds in row `movement` (just written, edited, or moved
// to this house), to the house's 押金 (one statement; exact in ccur). Called once the ledger
// holds the movement: raises EPaymentRefused, writing nothing, when 押金 or the balance would
// leave the range (DepositFigureRefusal). A house that kept no total (押金 empty) counts as 0
// and its total counts from `movement` (0, no row known: from the ledger's next row); a movement
// written at a row before the house's point moves the point back to it.
void ChangeHouseDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change,
                        int64_t movement);
// Marks the house as having kept no deposit total before the movement in ledger row `movement`
// (0: before whatever the ledger holds next), as a payment of the builds before 押金原空 that
// found none marked itself (收费汇总表.原押金空).
void MarkDepositTotalFoundEmpty(TADOConnection* connection, const QString& estate, const QString& houseCode,
                                int64_t movement);
// After a movement has left the house (deleted, moved to another house, reversed with its
// payment) and its amount was taken back from 押金: a house whose total reads 0 again and
// counts from a point no movement of the house stands at or after any more keeps none again.
// Whichever movement goes last, in whatever order they go.
void ReturnEmptyDepositTotal(TADOConnection* connection, const QString& estate, const QString& houseCode);
// Gives a movement of `change` (signed as DepositSignedAmount) that has just left the ledger
// back to the house's 押金. One the balance never counted (`counted` false: dated outside its
// range or without a date, as an older release wrote it) may or may not be in 押金: 押金 is
// then set to the balance. A house whose 押金 was empty counts from after every movement the
// ledger holds. Then ReturnEmptyDepositTotal.
void ReturnRemovedDeposit(TADOConnection* connection, const QString& estate, const QString& houseCode, Money change,
                          bool counted);
// Whether the balance counts a stored row dated `date` as a dataset reads it: a date value, a
// text the dataset could not read as a date (never counted), or nothing (never counted). The
// same decision as DepositCountedTerm, whatever form another tool wrote the date in
// ("2000-01-01", "2050-1-1 12:00:00", "2049-12-31 23:59:59.9").
bool DepositRowCounts(const Variant& date);
// The date of a stored ledger row as DepositRowCounts reads it: nothing for a row without a
// date or with a text no dataset reads as one.
std::optional<TDateTime> DepositRowDate(const Variant& date);
// The amount of a stored ledger row as the balance's sum reads it (DepositAmountTerm): a number
// within the money type; nothing for Null, a text (the start rewrote every text it reads as an
// amount: '', '100元' are left) or a number beyond the type, which the balance counts as 0.
// Every window listing or totalling the ledger's rows reads 金额 through this one or through
// DepositAmountTerm, and shows such a row without failing.
std::optional<Money> DepositRowAmount(const Variant& amount);
// The same as an SQL term over the ledger's column `column`: the statistics' one reader of a
// stored amount (StoredAmountTerm), null where it reads none. Every sum of 金额 over 押金明细表
// (the balance, the ledger lists, the reports) adds this term.
QString DepositAmountTerm(const QString& column = QStringLiteral("金额"));
// The SQL condition "the balance counts this row" on the ledger's date column `column`: its
// date value within the balance's range, compared as DepositRowCounts does.
QString DepositCountedTerm(const QString& column = QStringLiteral("日期"));
// Sets the house's 押金 to its balance (EPaymentRefused when that is out of range). For a movement the balance never counted (dated
// outside its range by an older release, which may or may not have counted it in 押金): once
// it is removed or brought into the range, 押金 is the balance whatever it held before. A house
// whose 押金 was empty counts from after every movement the ledger holds.
void SetHouseDepositToBalance(TADOConnection* connection, const QString& estate, const QString& houseCode);
// Inside a posting transaction: raises EPaymentRefused unless the offset of `amount` dated
// `paidAt` may be written: the balance counts its date, and the house's balance covers it
// ("该业主的押金不足，请确认！").
void CheckDepositCovers(TADOConnection* db, const QString& estate, const QString& house, Money amount,
                        TDateTime paidAt);
// Why a payment from the deposit dated `paidAt` is refused for its date; empty when the
// balance counts the date.
QString DepositPaymentDateRefusal(TDateTime paidAt);

// The "冲抵费用" rows a payment wrote carry the payment's row (rowid of 收费汇总表) in 缴费编号.
// Inside the reversal's transaction: removes the offset rows linked to payment `paymentId` of
// the house and gives their amount back to the house's 押金; returns that amount (0 when the
// payment has no linked row).
Money RemovePaymentOffsets(TADOConnection* db, int64_t paymentId, const QString& estate, const QString& house);
// Why the ledger row `rowId` may not be edited or deleted by itself: it is the offset row of a
// payment, which it belongs to (linked to it, or without a link the offset that paid a bill of
// its house still paid, as OffsetPaidBillTerm ties them); empty for any other row.
QString PaymentOffsetRefusal(TADOConnection* db, int64_t rowId);
// Inside the reversal's transaction, for a payment from the deposit whose offset row a
// clean-up of an earlier release summed into a carried row (备注 "数据整理结转"): takes
// `amount` out of the house's carried offset row of the period that held the payment (paid at
// `paidAt`; any period when unknown) and gives it back to the house's 押金. False when no
// carried offset row holds the amount.
bool ReturnOffsetFromCarriedRow(TADOConnection* db, const QString& estate, const QString& house, Money amount,
                                const std::optional<TDateTime>& paidAt);
