/*
 * Records which months each bill item already holds, so a generation writes no second bill, and
 * words what the clerk is told when it holds one back. Items are keyed by NameKey. Names that
 * TwinNameKeys finds sharing a NameKey while kept differently are keyed instead by CodeKey, marked
 * with a leading 0x1f character. THeldBillMonths puts readable months in an exact hash, and puts
 * bills with an unreadable year or month in a per-item list that At scans.
 */
#include "billing/billmonths.h"

#include <QStringList>

#include "platform/data/upgrade.h"
#include "platform/utf8.h"
#include "shell/windowparts.h"

namespace {
// The tabs keep the parts apart, so item "a1" in year 2 cannot form the same key as item "a" in
// year 12.
QString heldMonthKey(const QString& itemKey, int year, int month) {
  return itemKey + QLatin1Char('\t') + QString::number(year) + QLatin1Char('\t') + QString::number(month);
}
}  // namespace

// A name whose NameKey was already met under another kept form marks that key as a twin; repeats
// of one kept form do not.
QSet<QString> TwinNameKeys(const QStringList& names) {
  QHash<QString, QString> keptOf;  // NameKey -> the first name as kept (CodeKey)
  QSet<QString> twins;
  for (const QString& name : names) {
    const QString loose = NameKey(name), kept = CodeKey(name);
    const auto found = keptOf.constFind(loose);
    if (found == keptOf.constEnd()) keptOf.insert(loose, kept);
    else if (*found != kept) twins.insert(loose);
  }
  return twins;
}

QString BillItemKey(const QString& name, const QSet<QString>& twins) {
  const QString loose = NameKey(name);
  return twins.contains(loose) ? QChar(0x1f) + CodeKey(name) : loose;
}

QString TwinItemRefusal(const QString& name, const QSet<QString>& twins, const QString& refused) {
  // Refuses only a name that trimming would change and whose NameKey has a twin.
  if (TypedCode(name) == name || !twins.contains(NameKey(name))) return QString();
  return u("收费项目“") + name + u("”前后有空格（是别的程序写入的），去掉空格后与另一个收费项目同名，收费记录分不清是哪一个：") + refused +
         u("请系统管理员先改正其中一个收费项目的名称！");
}

void THeldBillMonths::Add(const QString& item, const QString& year, const QString& month) {
  // A blank year or month names no month, as the start reads it (it writes null for it).
  if (year.trimmed().isEmpty() || month.trimmed().isEmpty()) return;
  const std::optional<int> y = ReadStoredYear(year);
  const std::optional<int> m = ReadStoredMonth(month);
  if (y && m) {
    const QString key = heldMonthKey(BillItemKey(item, twins_), *y, *m);
    // Only the first bill of an item's month is kept; At reports its stored texts.
    if (!read_.contains(key)) read_.insert(key, {year, month});
    return;
  }
  // An unreadable part is kept as 0, which At matches to any value: year "2023" with month "3月" is
  // a Maybe for every month of 2023.
  unread_[BillItemKey(item, twins_)].append({y.value_or(0), m.value_or(0), {year, month}});
}

void THeldBillMonths::AddWritten(const QString& item, int year, int month) {
  // Its texts are the ones the generation writes, made only when asked for (At).
  read_.insert(heldMonthKey(BillItemKey(item, twins_), year, month), {});
}

MonthHeld THeldBillMonths::At(const QString& item, int year, int month, StoredBillMonth* kept) const {
  // An exact month is checked first, so a readable bill gives Yes even when an unread one would
  // also fit.
  if (!read_.isEmpty()) {
    const auto found = read_.constFind(heldMonthKey(BillItemKey(item, twins_), year, month));
    if (found != read_.constEnd()) {
      if (kept) *kept = found->year.isNull() ? StoredBillMonth{QString::number(year), QString::number(month)} : *found;
      return MonthHeld::Yes;
    }
  }
  if (unread_.isEmpty()) return MonthHeld::No;
  const auto bills = unread_.constFind(BillItemKey(item, twins_));
  if (bills == unread_.constEnd()) return MonthHeld::No;
  for (const Unread& b : *bills)
    if ((b.year == 0 || b.year == year) && (b.month == 0 || b.month == month)) {
      if (kept) *kept = b.stored;
      return MonthHeld::Maybe;
    }
  return MonthHeld::No;
}

void AddDoubtfulMonth(QVector<DoubtfulBillMonths>& list, const QString& house, const QString& item,
                      const StoredBillMonth& stored, int year, int month) {
  // One entry per house, item and stored texts; each month is appended in the order met.
  for (DoubtfulBillMonths& d : list)
    if (d.house == house && SameName(d.item, item) && d.stored.year == stored.year && d.stored.month == stored.month) {
      d.months.append({year, month});
      return;
    }
  list.append({house, item, stored, {{year, month}}});
}

QString DoubtfulBillMessage(const DoubtfulBillMonths& d, bool wholeRun) {
  QStringList months;
  for (const auto& [y, m] : d.months) months << QString::number(y) + u("年") + QString::number(m) + u("月");
  const QString text = u("房屋代码") + d.house + u("的收费项目“") + d.item +
                       u("”有一条收费记录的年度、月份保存为“") + d.stored.year + u("”、“") +
                       d.stored.month + u("”（别的程序写入的，不是本程序保存的形式），可能就是") +
                       months.join(u("、")) + u("的收费记录：为了不重复收费，");
  return text + (wholeRun ? u("这次没有分摊。") : u("没有生成这个项目") + (months.size() > 1 ? u("这些月份") : u("这个月")) + u("的收费记录。")) +
         u("请先在收费记录中改正这条记录的年度和月份！");
}
