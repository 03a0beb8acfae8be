/*
 * Builds SQL fragments that narrow charge items to an estate, its own plus those kept without one,
 * and order the estate's own first.
 */
#include "billing/estateitems.h"

#include "shell/gardeninfo.h"

QString AndItemsOfEstate(const QString& estate) {
  if (estate.isEmpty()) return QString();
  return QStringLiteral("and") + SameEstateCondition(estate);
}

QString OwnItemsFirst(const QString& estate) {
  if (estate.isEmpty()) return QStringLiteral(" order by case when coalesce(小区代码,'')='' then 0 else 1 end, rowid");
  return QStringLiteral(" order by case when coalesce(小区代码,'')='' then 1 else 0 end, rowid");
}
