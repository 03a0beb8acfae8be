/*
 * Reads the cost variable once; the function static keeps it afterwards.
 */
#include "platform/passwordcost.h"

#include <QByteArray>

PasswordHashCost NewPasswordHashCost() {
  static const PasswordHashCost cost =
      qgetenv(kPasswordHashCostVariable) == "least" ? PasswordHashCost::Least : PasswordHashCost::Interactive;
  return cost;
}
