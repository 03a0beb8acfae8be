#include "platform/passwordcost.h"

#include <atomic>

namespace {
std::atomic<PasswordHashCost> cost{PasswordHashCost::Interactive};
}  // namespace

void SetPasswordHashCost(PasswordHashCost given) { cost.store(given); }

PasswordHashCost NewPasswordHashCost() { return cost.load(); }
