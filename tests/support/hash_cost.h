#pragma once

#include "platform/passwordcost.h"

// The cost of new password hashes this test program found at its start, before main() took the
// library's least for its own offices: the program's own (Interactive), which the cases about
// passwords hold it to.
PasswordHashCost PasswordHashCostAtStart();
