#include "stats/statisticswindow.h"

#include "shell/storedcode.h"
#include "platform/data/sqlitefailure.h"

#include <QSet>
#include <algorithm>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include <QApplication>
#include <memory>
#include <optional>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/openingfocus.h"
#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlitecommits.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/data/jet.h"
#include "shell/depositrange.h"
#include "platform/dates.h"
#include "platform/datetime.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/windowparts.h"
#include "shell/searchrow.h"
#include "stats/dbbar.h"

// ---------------------------------------------------------------------------------------
// Periods

QList<YearMonth> MonthsBetween(YearMonth from, YearMonth to) {
  QList<YearMonth> months;
  for (int y = from.year; y <= to.year; ++y)
    for (int m = 1; m <= 12; ++m) {
      const YearMonth ym{y, m};
      if (from <= ym && ym <= to) months.append(ym);
    }
  return months;
}

QString MonthStartText(int year, int month) {
  return QStringLiteral("%1-%2-1 0:0:0").arg(year).arg(month);
}

QString MonthEndText(int year, int month) {
  return QStringLiteral("%1-%2-%3 23:59:59").arg(year).arg(month).arg(DaysInMonth(year, month));
}

TDateTimePicker::TDateTimePicker(QWidget* parent, const QString& displayFormat) : TDateEdit(parent) {
  setDisplayFormat(displayFormat);
  setCalendarPopup(true);
  setDate(QDate::currentDate());
  connect(this, &QDateEdit::dateChanged, this, [this] { empty_ = false; });
}

std::optional<QDate> TDateTimePicker::Date() const {
  if (empty_) return std::nullopt;
  return date();
}

void TDateTimePicker::SetDate(const QDate& value) {
  setDate(value);
  empty_ = false;
}

void TDateTimePicker::Clear() { empty_ = true; }

YearMonth TDateTimePicker::Month() const { return {date().year(), date().month()}; }

// ---------------------------------------------------------------------------------------
// Condition text

void TConditionText::Add(const QString& comparison) {
  text_ += (text_.isEmpty() ? u("(") : u("and(")) + comparison + u(")");
}

void TConditionText::AddWhenFilled(const QString& filter, const QString& comparison) {
  if (IsFilled(filter)) Add(comparison);
}

bool IsFilled(const QString& text) { return !TypedCode(text).isEmpty(); }

namespace {
QString quotedDate(const QString& text) { return SqlQuote::DateText(*ParseJetDate(text)); }
}  // namespace

QString DatedWithin(const QString& column, const QString& from, const QString& to) {
  return StoredDateWithin(column, quotedDate(from), quotedDate(to));
}

namespace {
// A date column as a reading through the table compares it: without the column's NUMERIC
// affinity (DATETIME), which has SQLite try to read both the stored text and the period's text
// as numbers at every comparison, about a quarter of such a reading's processor time. The answer
// is the same for every value the column holds: a text the column kept is one that reads as no
// number (the column would have stored the number), and the periods' texts read as none either.
// No index serves a column so named.
QString readThrough(const QString& column) { return u("+") + column; }
}  // namespace

QString DatedWithinAny(const QString& column, const QList<std::pair<QString, QString>>& periods) {
  QList<std::pair<QString, QString>> quoted;
  for (const auto& [from, to] : periods) quoted.append({quotedDate(from), quotedDate(to)});
  return StoredDateWithinAny(readThrough(column), quoted);
}

QString DateOfTakenRowWithin(const QString& column, const QString& from, const QString& to) {
  return StoredDateOfTakenRowWithin(readThrough(column), quotedDate(from), quotedDate(to));
}

QString EqualTo(const QString& field, const QString& value) { return field + u("=") + SqlQuote::Stored(value); }

QString Containing(const QString& field, const QString& value) {
  return field + u(" like ") + SqlQuote::Like(TypedCode(value), true, true) + SqlQuote::LikeEscape();
}

QString BillMonthsCondition(const QList<YearMonth>& months) {
  QString text;
  for (int i = 0; i < months.size();) {
    const int year = months[i].year;
    QStringList inYear;
    for (; i < months.size() && months[i].year == year; ++i) inYear << SqlQuote::Text(QString::number(months[i].month));
    if (!text.isEmpty()) text += u("or");
    text += u("((年度=") + SqlQuote::Text(QString::number(year)) + u(")and(月份 in (") + inYear.join(u(",")) + u(")))");
  }
  return text.isEmpty() ? u("(1=0)") : u("(") + text + u(")");
}

namespace {
// The first and last year of the bill rows (false when there are none): two steps along the
// index of months. Each in a statement of its own: SQLite takes a lone min() or max() from the
// ends of the index, but both in one select read every entry of it.
// The years are texts and so are their first and last (`firstText`, `lastText`): a year
// written otherwise ("9", "二〇〇五") sorts among them as a text, not as a number.
bool BillYears(int& first, int& last, QString* firstText = nullptr, QString* lastText = nullptr) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select (select min(年度) from 收费明细表), (select max(年度) from 收费明细表)"));
  q.Open();
  if (q.IsEmpty() || q.Fields()[0]->IsNull()) return false;
  const QString low = q.Fields()[0]->AsString(), high = q.Fields()[1]->AsString();
  first = low.toInt();
  last = high.toInt();
  if (firstText) *firstText = low;
  if (lastText) *lastText = high;
  return true;
}

bool MostOfSpan(qint64 months, int first, int last) {
  const qint64 spanned = (qint64(last) - first + 1) * 12;
  return spanned > 0 && months * 16 > spanned;
}
}  // namespace

bool ReadsMostBills(int months) {
  int first = 0, last = 0;
  return BillYears(first, last) && MostOfSpan(months, first, last);
}

QString BillTableFor(int months, const QString& alias, const QString& narrow) {
  const QString table = alias.isEmpty() ? u("收费明细表") : u("收费明细表 ") + alias;
  if (ReadsMostBills(months)) return table + u(" not indexed");
  return narrow.isEmpty() ? table : table + u(" ") + narrow;
}

QString BillsDatedWithin(int months, const QString& column, const QString& from, const QString& to) {
  return ReadsMostBills(months) ? DatedWithinAny(column, {{from, to}}) : DatedWithin(column, from, to);
}

TPeriodBills::TPeriodBills(const QList<YearMonth>& months) : months_(months) {
  for (int i = 0; i < months_.size(); ++i)
    index_.insert(QString::number(months_[i].year) + QLatin1Char('|') + QString::number(months_[i].month), i);
  // Only the months of the years the rows span can hold rows: the condition names those alone,
  // however long the period, and none at all when they are every month of those years.
  // A row names a month by the texts of its year and month, so a month can have rows only when
  // its year's text lies between the first and the last year text of the table; those two are
  // a span of years only when both are years written as this program writes them.
  int first = 0, last = 0;
  QString low, high;
  if (!BillYears(first, last, &low, &high)) return;
  for (const YearMonth& ym : months_) {
    const QString year = QString::number(ym.year);
    if (year >= low && year <= high) held_ << ym;
  }
  const bool plainYears = low == QString::number(first) && high == QString::number(last);
  readThrough_ = plainYears && MostOfSpan(held_.size(), first, last);
  everyMonth_ = plainYears && qint64(held_.size()) == (qint64(last) - first + 1) * 12;
}

QString TPeriodBills::FromWhere(const QString& filters) const {
  TConditionText where;
  if (!filters.isEmpty()) where.Add(filters);
  if (!everyMonth_) where.Add(BillMonthsCondition(held_));
  return u("from ") + (readThrough_ ? u("收费明细表 not indexed") : u("收费明细表")) +
         (where.IsEmpty() ? QString() : u(" where ") + where.Text());
}

QList<TTableRows> TPeriodBills::FromWherePerMonth(const QString& filters, const QString& state) const {
  QList<TTableRows> parts;
  for (const YearMonth& month : held_) {
    const QString span = state.isEmpty() ? BillMonthsCondition({month}) : u("(") + BillMonthsCondition({month}) + u("and") + state + u(")");
    TConditionText where;
    if (!filters.isEmpty()) where.Add(filters);
    where.Add(span);
    parts << TTableRows{u("from 收费明细表 where ") + where.Text(), span};
  }
  return parts;
}

int TPeriodBills::IndexOf(const QString& year, const QString& month) const {
  return index_.value(year + QLatin1Char('|') + month, -1);
}

QString NoCaseKey(const QString& text) { return CodeKey(text); }

QString GroupKey(std::initializer_list<QString> parts) {
  QString key;
  // Each text after its length: a text holding any character cannot run into the next one.
  for (const QString& part : parts) key += QString::number(part.size()) + QLatin1Char(':') + NoCaseKey(part);
  return key;
}

QStringList EstateKeys(const QString& estate) {
  if (estate.isEmpty()) return {QString()};
  return {estate, QString()};
}

QString EstateTerm(const char* table) { return RowEstateTerm(u(table)); }

TEstateKeysOnce::TEstateKeysOnce() {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(OwnerEstatesQuery());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) owner_.insert(NoCaseKey(q.Fields()[0]->AsString()), q.Fields()[1]->AsString());
}

QStringList TEstateKeysOnce::Of(const QString& estate, const QString& code) const {
  if (estate.isEmpty()) return {QString()};
  if (SameEstateCode(owner_.value(NoCaseKey(code)), estate)) return {estate, QString()};
  return {estate};
}

namespace {
// What grouped_sums(keys, key…, amount…) adds up while its statement runs: per group (the
// folded texts of the keys, each preceded by its length in bytes, a null by a mark no length
// begins with) its running sums in ten-thousandths.
struct GroupedSumsState {
  std::vector<TGroupedSums::Group>* groups = nullptr;
  std::unordered_map<std::string, size_t> index;
  std::vector<std::vector<int64_t>> units;
  std::string key, lastKey;
  size_t last = size_t(-1);
  // With slots: the argument after the keys names the slot (its text folded as NOCASE folds).
  bool slotted = false;
  size_t slotCount = 1;
  std::unordered_map<std::string, size_t> slotOf;
  std::string slotText;
};

// `out` set to the text of `n` bytes at `p`, A–Z folded as NOCASE folds them.
void FoldInto(std::string& out, const void* p, int n) {
  out.assign(static_cast<const char*>(p), size_t(n));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
}

// The reading of the TGroupedSums being made; none outside one.
GroupedSumsState* groupedSumsReading = nullptr;

void groupedSumsStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  GroupedSumsState* state = groupedSumsReading;
  if (!state) {
    sqlite3_result_error(ctx, "grouped_sums outside a grouped reading", -1);
    return;
  }
  const int keys = sqlite3_value_int(argv[0]);
  if (keys < 0 || keys + (state->slotted ? 1 : 0) >= argc) {
    sqlite3_result_error(ctx, "grouped_sums: fewer arguments than keys", -1);
    return;
  }
  // The slot of the row, when the sums are in slots: a row of no slot adds nothing.
  size_t slot = 0;
  if (state->slotted) {
    sqlite3_value* named = argv[keys + 1];
    if (sqlite3_value_type(named) == SQLITE_NULL) return;
    FoldInto(state->slotText, sqlite3_value_text(named), sqlite3_value_bytes(named));
    const auto found = state->slotOf.find(state->slotText);
    if (found == state->slotOf.end()) return;
    slot = found->second;
  }
  const int firstAmount = keys + 1 + (state->slotted ? 1 : 0);
  const size_t perSlot = size_t(argc - firstAmount);
  std::string& key = state->key;
  key.clear();
  char digits[24];
  const auto addLength = [&](int n) {
    key.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
    key += ':';
  };
  for (int k = 1; k <= keys; ++k) {
    const int type = sqlite3_value_type(argv[k]);
    if (type == SQLITE_NULL) {
      key += 'N';
      continue;
    }
    // A whole number (a condition's 0 or 1) as the text SQLite would make of it, without
    // SQLite making that text for every row.
    if (type == SQLITE_INTEGER) {
      char number[24];
      const char* end = std::to_chars(number, number + sizeof number, sqlite3_value_int64(argv[k])).ptr;
      addLength(int(end - number));
      key.append(number, size_t(end - number));
      continue;
    }
    // Texts may hold any character: a key told by its length cannot run into the next one.
    const auto* p = sqlite3_value_text(argv[k]);
    const int n = sqlite3_value_bytes(argv[k]);
    addLength(n);
    const size_t from = key.size();
    key.append(reinterpret_cast<const char*>(p), size_t(n));
    for (size_t i = from; i < key.size(); ++i)
      if (key[i] >= 'A' && key[i] <= 'Z') key[i] = char(key[i] + 32);
  }
  // Rows of a group often follow one another.
  size_t g = state->last;
  if (g == size_t(-1) || key != state->lastKey) {
    const auto [found, added] = state->index.try_emplace(key, state->groups->size());
    g = found->second;
    if (added) {
      TGroupedSums::Group group;
      for (int k = 1; k <= keys; ++k)
        group.keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[k])), sqlite3_value_bytes(argv[k]));
      state->groups->push_back(std::move(group));
      state->units.emplace_back(perSlot * state->slotCount, 0);
    }
    state->last = g;
    state->lastKey = key;
  }
  int64_t* sums = state->units[g].data() + slot * perSlot;
  for (int a = firstAmount; a < argc; ++a) {
    // The amount as the one reader of stored amounts reads it: what the start left as stored
    // (a text it could not read, a number beyond the money type) adds nothing.
    const std::optional<Money> amount = StoredAmount(argv[a]);
    if (!amount) continue;
    const int64_t add = amount->units();
    int64_t& sum = sums[size_t(a - firstAmount)];
    if (__builtin_add_overflow(sum, add, &sum)) {
      sqlite3_result_error(ctx, "金额超出范围", -1);
      return;
    }
  }
}

void groupedSumsFinal(sqlite3_context* ctx) { sqlite3_result_null(ctx); }
}  // namespace

// Runs `select` over the rows of `rows`: a reading through its table ("from 收费明细表 not
// indexed …") or by an index with its span, outside a transaction, in parts of at most
// RowsPerPart rowids, as many as take a short time to read (SqlitePartRows), each its own
// statement (true), else in one statement (false).
bool TGroupedSums::readPart(sqlite3* db, const QString& select, const TTableRows& rows) {
  const QString& fromWhere = rows.fromWhere;
  // The table named alone, read through or sought by the span's index, and the rest a WHERE.
  static const QRegularExpression head(u("^from (\\S+)( not indexed)?(?: (where .*))?$"),
                                       QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch named = head.match(fromWhere);
  const QString table = named.captured(1);
  const bool readThrough = named.hasMatch() && !named.captured(2).isEmpty();
  const bool inParts = named.hasMatch() && (readThrough || !rows.span.isEmpty()) && sqlite3_get_autocommit(db) && RowsPerPart > 0;
  if (!inParts) {
    Dm1->ADO_system->Execute(select + fromWhere);
    return false;
  }
  // Read in the order the rows are stored: that order, part after part of rowids.
  const QString from = u("from ") + table + (readThrough ? u(" not indexed") : QString());
  const QString rest = named.captured(3);
  const QString condition = rest.isEmpty() ? QString() : u("(") + rest.mid(6) + u(") and ");
  // A look-up of rowids: its first column's value (none for null); a failed one fails the
  // reading, as one statement would (its sums would miss rows).
  const auto rowids = [&](const QString& sql, std::initializer_list<qint64> bound, qint64* second,
                          qint64* third = nullptr) -> std::optional<qint64> {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr);
    int at = 0;
    for (const qint64 value : bound)
      if (rc == SQLITE_OK) rc = sqlite3_bind_int64(st, ++at, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::optional<qint64> first;
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
      first = sqlite3_column_int64(st, 0);
      if (second) *second = sqlite3_column_int64(st, 1);
      if (third) *third = sqlite3_column_int64(st, 2);
    }
    // Refused (another seat's lock held too long): the reading fails, as one statement would.
    const QString failure = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : SqliteFailureOf(db);
    sqlite3_finalize(st);
    if (!failure.isEmpty()) throw EDatabaseError(failure);
    return first;
  };
  qint64 high = 0, spanRows = 0;
  // Through the table each end is found at its end of the table (the two in one select would
  // read every row); by an index both, and the span's rows, come from the one range of its
  // entries the span names.
  const std::optional<qint64> first =
      readThrough
          ? rowids(u("select (select min(_rowid_) from %1), (select max(_rowid_) from %1)").arg(table), {}, &high)
          : rowids(u("select min(_rowid_), max(_rowid_), count(*) from ") + table + u(" where ") + rows.span, {}, &high, &spanRows);
  if (!first) return true;
  // The ids a part takes for each row it is to read: the span's rows may lie far apart among
  // the other rows of the table (a month's bills among those of every month), and a part sized
  // in ids as if they were rows would read few of them, the reading taking many more statements.
  const double idsPerRow =
      readThrough || spanRows <= 0 ? 1.0 : std::max(1.0, (double(high) - double(*first) + 1.0) / double(spanRows));
  // Through the table a part's ids run from the first row after the part before: ids far apart
  // (or up to the largest) take no part of their own for every empty range between. By an index
  // they run on from the part before: a look-up of the next row in the span would read the
  // span's entries up to it (all of them where the index holds more columns than the span
  // names), while a part of no row of the span costs a look-up of as much, and the next part is
  // twice as long (SqlitePartRows).
  // As many ids a part as the clock lets it read in a short time (SqlitePartRows), so that on
  // a loaded machine another seat's commit waits no longer than on a quiet one.
  SqlitePartRows size(RowsPerPart);
  for (qint64 part = *first;;) {
    const int count = size.rows();
    const qint64 ids = qint64(std::min(double(count) * idsPerRow, 4.0e18));
    const qint64 last = quint64(high) - quint64(part) < quint64(ids) ? high : part + (ids - 1);
    QElapsedTimer took;
    took.start();
    Dm1->ADO_system->Execute(select + from + u(" where ") + condition + u("_rowid_ between %1 and %2").arg(part).arg(last));
    size.took(count, took.elapsed());
    // Between two parts no reading holds the office.
    if (TStatisticsProgress* progress = TStatisticsProgress::Current(); progress && progress->Tick())
      throw EStatisticsStopped();
    if (last >= high) break;
    if (!readThrough) {
      part = last + 1;
      continue;
    }
    const std::optional<qint64> after =
        rowids(u("select min(_rowid_) from ") + table + u(" where _rowid_ > ?1 and _rowid_ <= ?2"), {last, high}, nullptr);
    if (!after) break;
    part = *after;
  }
  return true;
}

TGroupedSums::TGroupedSums(const QStringList& keys, const QStringList& amounts, const QString& fromWhere,
                           const TChangedWhileRead& changed)
    : TGroupedSums(keys, Slots{}, amounts, QStringList{fromWhere}, changed) {}

TGroupedSums::TGroupedSums(const QStringList& keys, const QStringList& amounts, const QStringList& fromWheres,
                           const TChangedWhileRead& changed)
    : TGroupedSums(keys, Slots{}, amounts, fromWheres, changed) {}

TGroupedSums::TGroupedSums(const QStringList& keys, const Slots& inSlots, const QStringList& amounts, const QString& fromWhere,
                           const TChangedWhileRead& changed)
    : TGroupedSums(keys, inSlots, amounts, QStringList{fromWhere}, changed) {}

namespace {
QList<TTableRows> WithoutSpans(const QStringList& fromWheres) {
  QList<TTableRows> readings;
  for (const QString& fromWhere : fromWheres) readings << TTableRows{fromWhere, QString()};
  return readings;
}
}  // namespace

TGroupedSums::TGroupedSums(const QStringList& keys, const Slots& inSlots, const QStringList& amounts,
                           const QStringList& fromWheres, const TChangedWhileRead& changed)
    : TGroupedSums(keys, inSlots, amounts, WithoutSpans(fromWheres), changed) {}

TGroupedSums::TGroupedSums(const QStringList& keys, const QStringList& amounts, const QList<TTableRows>& readings,
                           const TChangedWhileRead& changed)
    : TGroupedSums(keys, Slots{}, amounts, readings, changed) {}

TGroupedSums::TGroupedSums(const QStringList& keys, const Slots& inSlots, const QStringList& amounts,
                           const QList<TTableRows>& readings, const TChangedWhileRead& changed) {
  TADOConnection* main = Dm1->ADO_system;
  auto* db = static_cast<sqlite3*>(main->sqliteHandle());
  GroupedSumsState state;
  state.groups = &groups_;
  if (!inSlots.term.isEmpty()) {
    state.slotted = true;
    state.slotCount = size_t(inSlots.names.size());
    for (qsizetype s = 0; s < inSlots.names.size(); ++s)
      for (const QString& name : inSlots.names[s]) {
        const QByteArray utf8 = name.toUtf8();
        std::string folded;
        FoldInto(folded, utf8.constData(), int(utf8.size()));
        state.slotOf.emplace(std::move(folded), size_t(s));
      }
  }
  // The function stays known to the connection (its plans can be asked for); it adds up only
  // while a TGroupedSums reads.
  sqlite3_create_function_v2(db, "grouped_sums", -1, SQLITE_UTF8, nullptr, nullptr, groupedSumsStep, groupedSumsFinal, nullptr);
  groupedSumsReading = &state;
  struct Done {
    ~Done() { groupedSumsReading = nullptr; }
  } done;
  const QStringList terms = keys + (state.slotted ? QStringList{inSlots.term} : QStringList()) + amounts;
  const QString select = u("select grouped_sums(") + QString::number(keys.size()) + u(", ") + terms.join(u(", ")) + u(") ");
  // Several statements outside a transaction: another seat may commit between two of them.
  const bool severalReadings = sqlite3_get_autocommit(db) && (readings.size() > 1 || RowsPerPart > 0);
  const SqliteCommitMarks before = severalReadings ? ReadSqliteCommitMarks(db) : SqliteCommitMarks();
  std::optional<SqliteReadWatch> watch;
  if (severalReadings) watch.emplace(db);
  bool readInParts = readings.size() > 1;
  for (qsizetype i = 0; i < readings.size(); ++i) {
    if (i > 0)
      if (TStatisticsProgress* progress = TStatisticsProgress::Current(); progress && progress->Tick())
        throw EStatisticsStopped();
    readInParts = readPart(db, select, readings[i]) || readInParts;
  }
  if (severalReadings && readInParts) {
    // Rows another seat wrote meanwhile (after the last rowid, too) change the marks.
    const SqliteChange change = SqliteChangedBetween(before, ReadSqliteCommitMarks(db), watch->reads());
    if (change.changed && changed) changed(change.kinds);
  }
  for (size_t g = 0; g < groups_.size(); ++g)
    for (int64_t sum : state.units[g]) groups_[g].sums.push_back(Money::fromUnits(sum));
}

TReadingsOfOneMoment::TReadingsOfOneMoment(TChangedWhileRead changed) : changed_(std::move(changed)) {
  auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  // Inside a transaction the readings are of one moment already.
  outside_ = sqlite3_get_autocommit(db);
  if (outside_) {
    before_ = ReadSqliteCommitMarks(db);
    watch_ = std::make_unique<SqliteReadWatch>(db);
  }
}

TChangedWhileRead TReadingsOfOneMoment::Tell() {
  return [told = told_](const QStringList& kinds) {
    told->told = true;
    told->untold = told->untold || kinds.isEmpty();
    for (const QString& kind : kinds)
      if (!told->kinds.contains(kind)) told->kinds << kind;
  };
}

void TReadingsOfOneMoment::Finish() {
  SqliteChange change;
  if (outside_) {
    change = SqliteChangedBetween(before_, ReadSqliteCommitMarks(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle())),
                                  watch_->reads());
    watch_.reset();
  }
  if (told_->told) {
    // What the readings were told and what changed between them, named together.
    const bool untold = told_->untold || (change.changed && change.kinds.isEmpty());
    QStringList kinds = change.kinds;
    for (const QString& kind : told_->kinds)
      if (!kinds.contains(kind)) kinds << kind;
    change.changed = true;
    change.kinds.clear();
    if (!untold)
      for (const QString& kind : {u("收费"), u("押金"), u("投诉"), u("资料")})
        if (kinds.contains(kind)) change.kinds << kind;
  }
  if (change.changed && changed_) changed_(change.kinds);
}

void OpenLines(TADOQuery* q, const QStringList& lines) {
  q->Close();
  q->SQL.Clear();
  for (const QString& line : lines) q->SQL.Add(line);
  OpenWhole(q);
}

void OpenWhole(TADOQuery* q) {
  q->Open();
  // A long result keeps its statement, and with it its reading of the office, open until its
  // last row is read; the statistic works on every row (lines written, sums looked up), which
  // the other seats' commits would wait for.
  q->ReadRest();
}

// ---------------------------------------------------------------------------------------
// Progress

namespace {
TStatisticsProgress* currentProgress = nullptr;

int progressCallback(void* progress) { return static_cast<TStatisticsProgress*>(progress)->Tick() ? 1 : 0; }

void installProgressHandler(TStatisticsProgress* progress) {
  if (!Dm1) return;
  // The local database too: a statistic may write its lines there in one statement reading
  // the main database (TScratchFill::InsertSelect).
  for (TADOConnection* c : {Dm1->ADO_system, Dm1->db_local}) {
    if (!c || !c->Connected() || c->kind() != TADOConnection::SQLite) continue;
    auto* db = static_cast<sqlite3*>(c->sqliteHandle());
    if (progress) sqlite3_progress_handler(db, 20000, progressCallback, progress);
    else sqlite3_progress_handler(db, 0, nullptr, nullptr);
  }
}
}  // namespace

TStatisticsProgress::TStatisticsProgress(QWidget* owner, const QString& title, bool stoppable)
    : owner_(owner), title_(title), stoppable_(stoppable), started_(QDateTime::currentMSecsSinceEpoch()), previous_(currentProgress) {
  lastEvents_ = started_;
  currentProgress = this;
  // Only a run that can be stopped watches the main database's statements.
  if (stoppable_) installProgressHandler(this);
}

TStatisticsProgress::~TStatisticsProgress() {
  currentProgress = previous_;
  if (stoppable_) installProgressHandler(previous_);
  delete dialog_;
}

TStatisticsProgress* TStatisticsProgress::Current() { return currentProgress; }

QWidget* TStatisticsProgress::Window() const { return dialog_; }

void TStatisticsProgress::SetPhase(const QString& text, int total) {
  text_ = text;
  total_ = total;
  done_ = 0;
  Tick();
}

void TStatisticsProgress::Step(int done) {
  done_ = done;
  if (Tick()) throw EStatisticsStopped();
}

void TStatisticsProgress::show() {
  dialog_ = new QProgressDialog(owner_);
  dialog_->setObjectName(QStringLiteral("StatisticsProgress"));
  dialog_->setWindowTitle(!title_.isEmpty() ? title_ : owner_ ? owner_->windowTitle() : u("统计"));
  if (stoppable_) dialog_->setCancelButtonText(u("停止"));
  else dialog_->setCancelButton(nullptr);
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setMinimumWidth(360);
  QObject::connect(dialog_, &QProgressDialog::canceled, [this] { stopped_ = true; });
  dialog_->show();
}

bool TStatisticsProgress::Tick() {
  if (OnTick) OnTick(*this);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - lastEvents_ < 40) return stopped_;
  lastEvents_ = now;
  if (!dialog_ && now - started_ >= 1000) show();
  if (dialog_) {
    QString label = text_.isEmpty() ? u("正在统计，请稍候……") : text_;
    if (total_ > 0) label += u("\n%1 / %2").arg(done_).arg(total_);
    else if (done_ > 0) label += u("\n已完成 %1 行").arg(done_);
    label += u("\n已用时间 %1 秒").arg((now - started_) / 1000);
    dialog_->setLabelText(label);
    dialog_->setRange(0, std::max(0, total_));
    if (total_ > 0) dialog_->setValue(std::min(done_, total_));
    QCoreApplication::processEvents();
  }
  return stopped_;
}

void InstallUpgradeProgressWindow() {
  UpgradeProgress = [](const QString& text) {
    static std::unique_ptr<TStatisticsProgress> progress;
    if (text.isEmpty()) {
      progress.reset();
      return;
    }
    if (!progress) {
      progress = std::make_unique<TStatisticsProgress>(nullptr, u("升级数据库"), false);
      progress->SetPhase(text);
    }
    progress->Tick();
  };
}

Money BillSum(const QString& condition) {
  TADOQuery* q = Dm1->q_search;
  q->Close();
  q->SQL.Clear();
  // What the start left as stored (a text, a number beyond the money type) adds nothing.
  q->SQL.Add(u("select sum(") + StoredAmountTerm(u("收费金额")) + u(") as zje from 收费明细表"));
  q->SQL.Add(u(" where "));
  q->SQL.Add(condition);
  q->Open();
  return q->IsEmpty() ? Money() : q->FieldByName(u("zje"))->AsMoney();
}

// ---------------------------------------------------------------------------------------
// The scratch table

TScratchFill::TScratchFill(const QString& orderLine) { begin({u("select * from "), u("通用"), orderLine}, u("通用")); }

TScratchFill::TScratchFill(const QString& table, const QString& orderLine) {
  begin({u("select * from ") + table, orderLine}, table);
}

void TScratchFill::begin(const QStringList& selectLines, const QString& table) {
  table_ = table;
  TADOQuery* q = Dm1->q_tongyong;
  q->DisableControls();
  try {
    Dm1->db_local->BeginTrans();
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(u("delete from ") + table);
    q->ExecSQL();
    q->SQL.Clear();
    for (const QString& line : selectLines) q->SQL.Add(line);
    q->Open();
  } catch (...) {
    if (Dm1->db_local->InTransaction()) Dm1->db_local->RollbackTrans();
    q->EnableControls();
    throw;
  }
}

TScratchFill::~TScratchFill() {
  if (done_) return;
  TADOQuery* q = Dm1->q_tongyong;
  try {
    CancelPendingChange(q);
    if (Dm1->db_local->InTransaction()) Dm1->db_local->RollbackTrans();
    // The snapshot still holds the rolled-back rows: read the table again.
    q->Close();
    q->Open();
  } catch (...) {
  }
  q->EnableControls();
}

const TScratchFill::Shape& TScratchFill::shapeOf(const Line& fields) {
  for (const Shape& shape : shapes_) {
    if (shape.names.size() != fields.size()) continue;
    size_t i = 0;
    while (i < fields.size() && (shape.names[i] == fields[i].first || qstrcmp(shape.names[i], fields[i].first) == 0)) ++i;
    if (i == fields.size()) return shape;
  }
  Shape shape;
  for (const auto& field : fields) {
    shape.names.push_back(field.first);
    shape.fields.push_back(Dm1->q_tongyong->FieldByName(QString::fromUtf8(field.first)));
  }
  shapes_.push_back(std::move(shape));
  return shapes_.back();
}

void TScratchFill::Append(const Line& fields) {
  if (TStatisticsProgress* progress = TStatisticsProgress::Current()) progress->Step(count_);
  // A name or code another tool stored with a nought byte is listed whole, on the line its
  // statistic counted it on: the list's dataset refuses to write such a text (as it must what
  // the clerk types), so the line goes into the table by a statement that spells the text out,
  // and the list reads the table again once every line is written.
  const auto holdsNought = [](const std::pair<const char*, Variant>& f) {
    return f.second.type() == Variant::String && f.second.toString().contains(QChar(0));
  };
  if (std::any_of(fields.begin(), fields.end(), holdsNought)) {
    QStringList names, values;
    std::vector<Variant> params;
    for (const auto& field : fields) {
      names << QString::fromUtf8(field.first);
      if (holdsNought(field)) {
        values << SqlQuote::Stored(field.second.toString());
      } else {
        values << u("?");
        params.push_back(field.second);
      }
    }
    Dm1->db_local->Execute(u("insert into ") + table_ + u(" (") + names.join(u(", ")) + u(") values (") + values.join(u(", ")) +
                               u(")"),
                           params);
    reread_ = true;
    ++count_;
    return;
  }
  const Shape& shape = shapeOf(fields);
  values_.clear();
  for (size_t i = 0; i < fields.size(); ++i) values_.emplace_back(shape.fields[i], fields[i].second);
  // Written to the table and added to the open list at once: the list needs no second reading.
  Dm1->q_tongyong->AppendWritten(values_);
  ++count_;
}

int TScratchFill::InsertSelect(const QString& sql, const std::vector<Variant>& params, const QStringList& shown) {
  const int written = Dm1->db_local->Execute(sql, params);
  count_ += written;
  readInWrittenOrder(shown);
  return written;
}

void TScratchFill::readInWrittenOrder(const QStringList& shown) {
  // The list reads the lines in the order they were written (as appended lines show); a later
  // reading of the table takes the fill's order line again.
  TADOQuery* q = Dm1->q_tongyong;
  const QStringList lines = q->SQL;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select ") + (shown.isEmpty() ? u("*") : shown.join(u(", "))) + u(" from ") + table_ + u(" order by rowid"));
  q->Open();
  q->SQL.Clear();
  for (const QString& line : lines) q->SQL.Add(line);
}

void TScratchFill::Grow(std::function<bool()> writeMore, const QStringList& shown, TChangedWhileRead changed) {
  grow_ = std::move(writeMore);
  growChanged_ = std::move(changed);
  growShown_ = shown;
}

void TScratchFill::Commit() {
  // Lines the list did not take as they were written: read with the others, in their order.
  if (reread_) readInWrittenOrder({});
  Dm1->db_local->CommitTrans();
  done_ = true;
  if (grow_) {
    TADOQuery* q = Dm1->q_tongyong;
    const QStringList lines = q->SQL;
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(u("select ") + (growShown_.isEmpty() ? u("*") : growShown_.join(u(", "))) + u(" from ") + table_ +
               u(" where _rowid_ > ? order by _rowid_"));
    try {
      q->OpenGrowing(std::move(grow_), std::move(growChanged_));
    } catch (...) {
      q->SQL.Clear();
      for (const QString& line : lines) q->SQL.Add(line);
      q->EnableControls();
      throw;
    }
    q->SQL.Clear();
    for (const QString& line : lines) q->SQL.Add(line);
  }
  // The lines show in the order they were written, whatever the order line says (it takes
  // effect when the table is read again, as by a click on a column title).
  TADOQuery* q = Dm1->q_tongyong;
  q->EnableControls();
  q->First();
  // The lines were added without posting them: the footers count them now.
  RecalculateFootersOf(q);
}

TMainDatabaseOnLocal::TMainDatabaseOnLocal() {
  if (!Dm1 || !Dm1->ADO_system->Connected() || Dm1->ADO_system->kind() != TADOConnection::SQLite) return;
  if (!Dm1->db_local->Connected() || Dm1->db_local->kind() != TADOConnection::SQLite) return;
  // Inside a transaction the local connection had open before, a statement reading the
  // attachment would keep its read lock on the main file until that transaction ends, and no
  // seat could write meanwhile: the lines are then read and written one by one.
  if (Dm1->db_local->InTransaction()) return;
  // The main connection refuses a file replaced under it (a restore made elsewhere): the count
  // must refuse too rather than read the new file through the attachment.
  Dm1->ADO_system->Execute(u("select 1"));
  const char* file = sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main");
  if (!file || !*file) return;
  auto* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  // A list of an earlier run still writing its lines holds the attachment until it ends: it is
  // read to its end first, and its run lets the attachment go.
  if (sqlite3_db_filename(local, "kelo")) Dm1->db_local->Execute(u("select 1"));
  if (const char* kelo = sqlite3_db_filename(local, "kelo")) {
    // Attached by another object still alive: it stays so.
    if (qstrcmp(kelo, file) == 0) {
      attached_ = true;
      return;
    }
    Dm1->db_local->Execute(u("detach database kelo"));
  }
  Dm1->db_local->Execute(u("attach database ? as kelo"), {Variant(QString::fromUtf8(file))});
  attached_ = true;
  owned_ = true;
}

TMainDatabaseOnLocal::~TMainDatabaseOnLocal() {
  // Attached only for the run: while attached, the local connection's every transaction (one
  // that looks up a table among all its databases, as the writing of a line does) would hold a
  // read lock on the main file until it ends.
  if (!owned_ || !Dm1 || !Dm1->db_local->Connected() || Dm1->db_local->InTransaction()) return;
  try {
    Dm1->db_local->Execute(u("detach database kelo"));
  } catch (...) {
  }
}

void EmptyScratchForOpening() { ResetScratchList(u("order by texta")); }

void RunStatisticsWindowModal(QDialog* window) {
  RunModal(window);
  delete window;
  CloseStatisticsList();
}

void CloseStatisticsList() { Dm1->q_tongyong->CloseUnfinished(); }

void DropUnfinishedList() {
  TADOQuery* q = Dm1->q_tongyong;
  // Its table then holds part of its lines, known as such to the data layer until emptied.
  if (q->StillWritten()) q->CloseUnfinished();
  const QStringList lists = SqliteListsNotWrittenWhole(Dm1->db_local->sqliteHandle());
  if (lists.isEmpty()) return;
  // Emptied on its own, not in the new run's transaction: a run stopped or failed rolls back to
  // an empty table, never to part of the earlier lines. A delete that fails (the file locked)
  // leaves the table as it was, which no reading shows (it is emptied before the next run).
  try {
    for (const QString& table : lists) Dm1->db_local->Execute(u("delete from ") + table);
  } catch (const Exception& e) {
    throw EDatabaseError(u("上次统计没有写完的清单未能清除，这次统计没有进行，请稍后重新统计。\n（") + e.message() + u("）"));
  }
  if (!q->SQL.Text().trimmed().isEmpty()) q->Open();
}

// ---------------------------------------------------------------------------------------
// The statistics window

TStatisticsWindow::TStatisticsWindow(QWidget* parent, const QString& objectName, const QString& caption,
                                     const QString& listTitle, const Options& options)
    : QDialog(parent),
      listTitle_(listTitle),
      layoutReset_(options.layoutModule.isEmpty() ? QString() : u("./") + options.layoutModule + u(".ini")) {
  setObjectName(objectName);
  setWindowTitle(caption);
  QFont f(u("宋体"));
  f.setPixelSize(12);
  setFont(f);

  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* bar = new QHBoxLayout(Panel2);
  bar->setContentsMargins(2, 2, 2, 2);
  auto tool = [&](const char* name, const char* text) {
    auto* b = new QToolButton(Panel2);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(u(text));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addWidget(b);
    return b;
  };
  if (options.deleteButton) bitbtn_delete = tool("bitbtn_delete", "删除");
  bitbtn_out = tool("bitbtn_out", "导出");
  bitbtn_print = tool("bitbtn_print", "打印");
  SpeedButton4 = tool("SpeedButton4", "返回");
  SpeedButton2 = tool("SpeedButton2", "图形");
  SpeedButton2->hide();
  SpeedButton3 = tool("SpeedButton3", "初始界面");
  SpeedButton3->hide();
  bar->addStretch(1);

  Panel7 = new QFrame(this);
  Panel7->setObjectName(QStringLiteral("Panel7"));
  filterRows_ = new QVBoxLayout(Panel7);
  filterRows_->setContentsMargins(2, 2, 2, 2);
  filterRows_->setSpacing(2);
  NewFilterRow();
  SpeedButton1 = new QToolButton(Panel7);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(u("统计"));
  if (options.animation) {
    Animate1 = new QLabel(u("正在统计……"), Panel7);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->hide();
  }

  DBGridEh1 = new TDBGridEh(this);
  DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
  SetupListGrid(DBGridEh1, Dm1->ds_tongyong, options.footer ? 1 : 0);
  DBGridEh1->SetUseMultiTitle(true);
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  DBGridEh1->OnGetCellParams = [this](QObject*, TColumnEh*, TFontEh&, TColor& background, TGridDrawState) {
    StripeOddRows(DBGridEh1, background);
  };
  PrintDBGridEh1 = new TPrintDBGridEh(this);
  PrintDBGridEh1->setObjectName(QStringLiteral("PrintDBGridEh1"));
  SetupGridPrint(PrintDBGridEh1, DBGridEh1, listTitle_);

  StackRows(this, {Panel2, Panel7, DBGridEh1}, 0);
  resize(1000, 650);
  setWindowState(windowState() | Qt::WindowMaximized);

  const struct {
    QToolButton* button;
    void (TStatisticsWindow::*handler)();
  } handlers[] = {{SpeedButton1, &TStatisticsWindow::SpeedButton1Click}, {bitbtn_delete, &TStatisticsWindow::bitbtn_deleteClick},
                  {bitbtn_out, &TStatisticsWindow::bitbtn_outClick},     {bitbtn_print, &TStatisticsWindow::bitbtn_printClick},
                  {SpeedButton4, &TStatisticsWindow::SpeedButton4Click}, {SpeedButton2, &TStatisticsWindow::SpeedButton2Click},
                  {SpeedButton3, &TStatisticsWindow::SpeedButton3Click}};
  for (const auto& h : handlers)
    if (h.button) connect(h.button, &QToolButton::clicked, this, Guarded([this, fn = h.handler] { (this->*fn)(); }));
  enterChain_ = new TEnterChain(this);
}

TStatisticsWindow::~TStatisticsWindow() = default;

void TStatisticsWindow::NewFilterRow() {
  if (filterRow_) filterRow_->addStretch(1);
  filterRow_ = new QHBoxLayout;
  filterRow_->setContentsMargins(0, 0, 0, 0);
  filterRows_->addLayout(filterRow_);
}

void TStatisticsWindow::AddFilterWidget(const char* label, QWidget* widget) {
  filterRow_->addWidget(new QLabel(u(label), Panel7));
  widget->setParent(Panel7);
  filterRow_->addWidget(widget);
}

TDateTimePicker* TStatisticsWindow::AddPicker(const char* name, const char* label, const QString& displayFormat) {
  auto* p = new TDateTimePicker(Panel7, displayFormat);
  p->setObjectName(QString::fromLatin1(name));
  AddFilterWidget(label, p);
  OpenOn(this, p);  // the window opens on its first period box
  if (qstrcmp(name, "DateTimePicker1") == 0) DateTimePicker1 = p;
  if (qstrcmp(name, "DateTimePicker2") == 0) DateTimePicker2 = p;
  return p;
}

QLineEdit* TStatisticsWindow::AddEdit(const char* name, const char* label) {
  auto* e = new QLineEdit(Panel7);
  e->setObjectName(QString::fromLatin1(name));
  FitSearchEditor(e, QString::fromUtf8(label));
  AddFilterWidget(label, e);
  if (qstrcmp(name, "Edit1") == 0) Edit1 = e;
  return e;
}

QComboBox* TStatisticsWindow::AddCombo(const char* name, const char* label, bool editable, const QStringList& items) {
  auto* c = new QComboBox(Panel7);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(editable);
  c->addItems(items);
  c->setCurrentIndex(-1);
  if (editable) c->setEditText(QString());
  if (editable) FitSearchList(c, SearchListKindOf(QString::fromUtf8(label)));
  else c->setMinimumWidth(100);
  AddFilterWidget(label, c);
  QComboBox** boxes[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4};
  const char* names[] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"};
  for (int i = 0; i < 4; ++i)
    if (qstrcmp(name, names[i]) == 0) *boxes[i] = c;
  return c;
}

void TStatisticsWindow::FinishFilterPanel() {
  filterRow_->addWidget(SpeedButton1);
  if (Animate1) filterRow_->addWidget(Animate1);
  filterRow_->addStretch(1);
}

void TStatisticsWindow::ChainFilters(const QList<QWidget*>& controls, bool runAtEnd) {
  if (runAtEnd) enterChain_->Chain(controls, [this] { SpeedButton1->click(); });
  else enterChain_->Chain(controls);
}

void TStatisticsWindow::LinkFilter(QWidget* from, QWidget* to) { enterChain_->Link(from, to); }

TColumnEh* TStatisticsWindow::Column(const char* field, const char* title, int width, bool sortable, Footer footer) {
  // A column without a width of its own is as wide as its title (at least the usual 64 pixels).
  if (width <= 0) {
    const QFontMetrics fm(DBGridEh1->font());
    width = 64;
    for (const QString& part : u(title).split(QLatin1Char('|'))) width = std::max(width, fm.horizontalAdvance(part) + 14);
  }
  TColumnEh* c = AddGridColumn(DBGridEh1, u(field), u(title), sortable, width);
  if (!*field) c->SetFieldName(QString());
  if (footer == SumFooter) c->Footer()->SetValueType(fvtSum);
  if (footer == CountFooter) c->Footer()->SetValueType(fvtCount);
  return c;
}

bool TStatisticsWindow::ReadPeriod(YearMonth& from, YearMonth& to, const QString& noDateMessage) {
  if (!DateTimePicker1->Date() || !DateTimePicker2->Date()) {
    ShowNotice(noDateMessage);
    DateTimePicker1->setFocus();
    return false;
  }
  from = DateTimePicker1->Month();
  to = DateTimePicker2->Month();
  if (to < from) {
    ShowNotice(u("缴费时间从不能大于缴费时间到,请重新输入!"));
    DateTimePicker1->setFocus();
    return false;
  }
  return true;
}

TColumnEh* TStatisticsWindow::EstateColumn(const char* field) {
  return AddEstateColumn(DBGridEh1, u(field));
}

bool TStatisticsWindow::ReadHouseFilter(HouseFilter& filter) {
  filter = {};
  if (!Edit1) return true;
  TypedHouse typed;
  if (!ReadTypedHouse(Edit1->text(), Edit1, typed)) return false;
  const QString& code = typed.code;
  filter.code = code;
  if (code.isEmpty()) return true;
  const std::optional<QString>& estate = typed.estate;
  if (!estate) {
    // No house of the register keeps the code, but a house since removed left rows: its rows,
    // whatever their estate.
    filter.rows = filter.houses = EqualTo(u("房屋代码"), code);
    return true;
  }
  // The house's rows by the estate rule; on 房屋资料 the same condition is the house.
  filter.rows = filter.houses = HouseRowsCondition(*estate, code);
  filter.estate = *estate;
  return true;
}

void TStatisticsWindow::StartAnimation() {
  if (Animate1) Animate1->show();
}

void TStatisticsWindow::StopAnimation() {
  if (Animate1) Animate1->hide();
}

namespace {
// The names of a list's rows, each once as it reads (AddNameOnce): several estates may keep an
// item or a building of the same name, and the filter matches them all by that name.
void AddEachNameOnce(QComboBox* box, TADOQuery* q, const QString& field) {
  TField* f = q->FieldByName(field);
  for (q->First(); !q->Eof(); q->Next()) AddNameOnce(box, f->AsString());
}
}  // namespace

void TStatisticsWindow::FillChargeItems(QComboBox* box) {
  box->clear();
  AddChargeItemNames(box);
}

QStringList OrderedNames(const QStringList& names) {
  // A name kept with blanks around it (another tool's row) is the name it reads as: offered once,
  // not again beside itself looking the same, as every name box offers it.
  QStringList out = NamesOnce(names);
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    const QString ka = NoCaseKey(a), kb = NoCaseKey(b);
    return ka != kb ? ka < kb : a < b;
  });
  return out;
}

void TStatisticsWindow::FillBuildings(QComboBox* box, BuildingRows rows) {
  // The names a filter of 楼宇名称 can choose: the register's buildings, the buildings the houses
  // name (an office may keep no register) and, for a statistic filtering the bill rows or the
  // complaints by their own 楼宇名称, the buildings those name (a complaint about a building
  // kept under a name the register no longer holds is still counted by it).
  QStringList names;
  TADOQuery* q = Dm1->q_storeyinfo;
  // Every name as kept (union all): a union would take names a nought byte apart for one by the
  // column's NOCASE; the names are offered once by the stored codes' rule below.
  OpenLines(q, {u("select 楼宇名称 from 楼宇资料 union all select 楼宇名称 from 房屋资料") +
                (rows == BuildingRows::Complaints ? u(" union all select 楼宇名称 from 业主投诉表") : QString())});
  for (q->First(); !q->Eof(); q->Next()) names << q->Fields()[0]->AsString();
  q->Close();
  if (rows == BuildingRows::BillRows) names << BillRowBuildingNames();
  FillNames(box, OrderedNames(names));
}

QStringList BillRowBuildingNames() {
  // The index 收费明细表_楼宇名称 holds the names as NOCASE orders them, the rows of one name in
  // the order of their rowids: one seek past the name before finds the next name and its first
  // row. A building box opens after a few dozen seeks instead of a reading of every bill row,
  // and no seek holds the office longer than itself.
  auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  sqlite3_stmt* st = nullptr;
  const char* sql =
      "select ifnull(楼宇名称, '') collate nocase, _rowid_ from 收费明细表 "
      "where ifnull(楼宇名称, '') collate nocase > ?1 order by 1, _rowid_ limit 1";
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  struct Finalize {
    sqlite3_stmt*& st;
    ~Finalize() { sqlite3_finalize(st); }
  } finalize{st};
  // NOCASE reads a name only up to a nought byte, so one seek passes over the names that differ
  // after it: the names of such a name's stretch of the index are told apart by the stored
  // codes' rule, each with its first row.
  sqlite3_stmt* twins = nullptr;
  const QByteArray twinsSql = (u("select ifnull(楼宇名称, ''), min(_rowid_) from 收费明细表 where ifnull(楼宇名称, '') collate nocase = ?1 group by ") +
                               SqlQuote::StoredKey(u("ifnull(楼宇名称, '')")))
                                  .toUtf8();
  struct FinalizeTwins {
    sqlite3_stmt*& st;
    ~FinalizeTwins() { sqlite3_finalize(st); }
  } finalizeTwins{twins};
  std::vector<std::pair<qint64, QString>> found;
  // Past the empty name first: null and blank names name no building.
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 1, "", 0, SQLITE_STATIC);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 0));
    const int bytes = sqlite3_column_bytes(st, 0);
    if (bytes > 0 && std::memchr(text, 0, size_t(bytes))) {
      if (!twins && sqlite3_prepare_v2(db, twinsSql.constData(), int(twinsSql.size()), &twins, nullptr) != SQLITE_OK)
        throw EDatabaseError(SqliteFailureOf(db));
      sqlite3_reset(twins);
      int twinRc = sqlite3_bind_value(twins, 1, sqlite3_column_value(st, 0));
      if (twinRc == SQLITE_OK)
        while ((twinRc = sqlite3_step(twins)) == SQLITE_ROW)
          found.emplace_back(sqlite3_column_int64(twins, 1),
                             QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(twins, 0)), sqlite3_column_bytes(twins, 0)));
      if (twinRc != SQLITE_DONE) throw EDatabaseError(SqliteFailureOf(db));
    } else {
      found.emplace_back(sqlite3_column_int64(st, 1), QString::fromUtf8(text, bytes));
    }
    // The next name after this one, compared as the index compares (a name kept as bytes
    // sorts after every text).
    sqlite3_value* last = sqlite3_value_dup(sqlite3_column_value(st, 0));
    sqlite3_reset(st);
    rc = last ? sqlite3_bind_value(st, 1, last) : SQLITE_NOMEM;
    sqlite3_value_free(last);
  }
  if (rc != SQLITE_DONE) throw EDatabaseError(SqliteFailureOf(db));
  // In the order of the names' first rows: a name kept as bytes and the same name as text are two
  // names to the index and one to a box, which keeps the one written first.
  std::sort(found.begin(), found.end());
  QStringList names;
  for (const auto& [row, name] : found) names << name;
  return names;
}

void TStatisticsWindow::FillNames(QComboBox* box, const QStringList& names) {
  box->clear();
  box->addItems(names);
  box->setCurrentIndex(-1);
}

void TStatisticsWindow::FillAssociatedUnits(QComboBox* box) {
  TADOQuery* q = Dm1->q_search;
  box->clear();
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select * from 关联单位 "));
  q->Open();
  AddEachNameOnce(box, q, u("关联单位"));
  q->Close();
  box->setCurrentIndex(-1);
}

TStatisticsWindow::WorkUnderWay::WorkUnderWay(TStatisticsWindow* w) : w_(w) { ++w_->busy_; }

TStatisticsWindow::WorkUnderWay::~WorkUnderWay() {
  if (--w_->busy_ > 0) return;
  // A question put off while the work was under way.
  if (w_->askAfterWork_ == w_->runs_) {
    QPointer<TStatisticsWindow> self(w_);
    const int run = w_->runs_;
    const QStringList kinds = w_->askAfterWorkKinds_;
    QMetaObject::invokeMethod(
        qApp, [self, run, kinds] { if (self) self->AskToRunAgain(run, kinds); }, Qt::QueuedConnection);
  }
  w_->askAfterWork_ = -1;
}

void TStatisticsWindow::SpeedButton1Click() {
  ++runs_;
  // Before any statement of the run: each would first write the earlier list's rest.
  DropUnfinishedList();
  // A run that fails ends with the animation stopped; the scratch table was rolled back.
  const WorkUnderWay work(this);
  struct Stop {
    TStatisticsWindow* w;
    ~Stop() { w->StopAnimation(); }
  } stop{this};
  // A stopped run ends without a message; its scratch fill was rolled back, so the previous
  // result is shown again.
  TStatisticsProgress progress(this);
  try {
    RunStatistics();
  } catch (const EStatisticsStopped&) {
  } catch (...) {
    if (!progress.Stopped()) throw;
  }
}

TChangedWhileRead TStatisticsWindow::ListChangedWhileRead() {
  QPointer<TStatisticsWindow> self(this);
  const int run = runs_;
  return [self, run](const QStringList& kinds) {
    // Found in the middle of a reading (a page drawn, the footers, a print): asked once the
    // program is back in its event loop.
    QMetaObject::invokeMethod(
        qApp,
        [self, run, kinds] {
          if (self) self->AskToRunAgain(run, kinds);
        },
        Qt::QueuedConnection);
  };
}

void TStatisticsWindow::AskToRunAgain(int run, const QStringList& kinds) {
  if (runs_ != run) return;
  // Work of the window still under way (a run, a print, an export: they run the message loop
  // in the middle of it) is not interrupted: asked once it has ended.
  if (busy_ > 0) {
    askAfterWork_ = run;
    askAfterWorkKinds_ = kinds;
    return;
  }
  if (AskYesNo(ChangedWhileReadQuestion(kinds, true),
               u("提示"), mrYes))
    SpeedButton1Click();
}

void TStatisticsWindow::bitbtn_deleteClick() { DeleteScratchRow(Dm1->q_tongyong); }

void TStatisticsWindow::bitbtn_printClick() {
  const WorkUnderWay work(this);
  PrintShownRows(PrintDBGridEh1, "打印权", true);
}

void TStatisticsWindow::bitbtn_outClick() {
  const WorkUnderWay work(this);
  ExportShownRows(DBGridEh1, listTitle_, "导出权", true);
}

void TStatisticsWindow::SpeedButton4Click() { close(); }

void TStatisticsWindow::SpeedButton2Click() {
  const WorkUnderWay work(this);
  FeedStatisticsChart(this);
}

void TStatisticsWindow::SpeedButton3Click() { layoutReset_.Click(); }

void TStatisticsWindow::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Dm1->q_tongyong); }

void TStatisticsWindow::showEvent(QShowEvent* event) {
  // Fitting starts once the columns exist, so that each keeps its own width as its base.
  if (!shown_) {
    shown_ = true;
    if (fitColumns_) DBGridEh1->SetAutoFitColWidths(true);
  }
  QDialog::showEvent(event);
}

void TStatisticsWindow::done(int result) {
  layoutReset_.WindowClosed();
  QDialog::done(result);
}
