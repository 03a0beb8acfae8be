#pragma once

#include <QString>

#include "platform/exception.h"

// What an operator reads when a post or a delete finds its row no longer as his list read it:
// another seat changed or deleted it since. Windows that change rows by a statement of their
// own and find them changed say the same.
inline constexpr const char* kRowChangedMessage = "该记录已被其他操作员修改或删除，请刷新后重试。";

// A post or a delete that found its row changed or deleted since it was read: nothing was
// written, and the transaction it ran in can no longer be committed.
class ERowChanged : public EDatabaseError {
 public:
  ERowChanged() : EDatabaseError(QString::fromUtf8(kRowChangedMessage)) {}
};
