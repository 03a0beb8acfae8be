#pragma once

#include <QString>
#include <functional>

#include "platform/exception.h"
#include "platform/variant.h"

// What an operator reads when a post or a delete finds its row no longer as his list read it:
// another seat changed or deleted it since. The refusal starts with this sentence and goes on
// with the row it found changed, in the office's words (RowChangedMessage).
inline constexpr const char* kRowChangedMessage = "该记录已被其他操作员修改或删除，请刷新后重试。";

// The refusal for the row named `row` ("小区 阳光花园 房屋 0101"): kRowChangedMessage followed by
// "（row）"; the sentence alone when the row has no name.
QString RowChangedMessage(const QString& row);

// How the operator is told which row of `table` was found changed, from what the row held when
// it was read (`readValue` gives a column's value as read; Null when the result did not read
// it): the estate (its name, else its code), the house or building, the item, the month, and a
// payment's or deposit movement's date and amount; parts the row does not hold are left out.
// Empty when the table's rows have no parts to name them by.
QString ChangedRowName(const QString& table, const std::function<Variant(const QString& column)>& readValue);

// How the operator is told that a command on a row his list shows found it changed by another
// seat since the list read it (paid, reversed, its amount changed, deleted): the row as
// ChangedRowName names it from what the list read, followed by `what` became of it
// ("…的费用已经由其他收款员缴纳，请刷新后重新选择！"); "该记录" stands for a row without a name.
QString ShownRowRefusal(const QString& table, const std::function<Variant(const QString& column)>& readValue,
                        const QString& what);
// The same for the current row of `rows` (a list over `table`), from what the list read: a row
// being edited is named by the values it was read with.
class TDataSet;
QString ShownRowRefusal(const QString& table, TDataSet* rows, const QString& what);

// A post or a delete that found its row changed or deleted since it was read: nothing was
// written, and the transaction it ran in can no longer be committed. It names the row.
class ERowChanged : public EDatabaseError {
 public:
  explicit ERowChanged(const QString& row = QString()) : EDatabaseError(RowChangedMessage(row)), row_(row) {}
  // The row found changed, as ChangedRowName names it (empty when not known).
  const QString& Row() const { return row_; }

 private:
  QString row_;
};
