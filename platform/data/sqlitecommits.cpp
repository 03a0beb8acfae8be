#include "platform/data/sqlitecommits.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <mutex>

#include <sys/stat.h>

namespace {
const char kCountsTable[] = "数据变动";

QByteArray quotedName(const QByteArray& name) { return '"' + QByteArray(name).replace('"', "\"\"") + '"'; }

// The counts of changed rows per kind that database `name` keeps; false when it keeps none.
bool readCounts(sqlite3* db, const QByteArray& name, std::map<QString, long long>& counts) {
  const QByteArray sql = "select 数据, 次数 from " + quotedName(name) + "." + kCountsTable;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  while (sqlite3_step(st) == SQLITE_ROW)
    counts[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower()] = sqlite3_column_int64(st, 1);
  return sqlite3_finalize(st) == SQLITE_OK && !counts.empty();
}

// Per table of database `name` (names in lower case), the kinds of data whose counts its
// triggers add to, each with the columns whose change it counts: none kept (std::nullopt) when
// the count moves whatever column changed (a row added or deleted, a condition on anything but
// a column's change), so that a reading of other columns only is told no change of that kind.
using TableKinds = std::map<QString, std::map<QString, std::optional<std::set<QString>>>>;
// The kinds of the counting triggers `texts` (each trigger's table and CREATE text, as
// textsOfTriggers writes them).
TableKinds kindsOfTriggers(const QByteArray& texts) {
  TableKinds kinds;
  std::vector<std::pair<QString, QString>> triggers;
  for (qsizetype at = 0; at < texts.size();) {
    QString parts[2];
    for (QString& part : parts) {
      qsizetype bytes = 0;
      std::memcpy(&bytes, texts.constData() + at, sizeof bytes);
      at += qsizetype(sizeof bytes);
      part = QString::fromUtf8(texts.constData() + at, bytes);
      at += bytes;
    }
    triggers.emplace_back(parts[0].toLower(), parts[1]);
  }
  static const QRegularExpression count(QStringLiteral("UPDATE\\s+数据变动\\s+SET[^;]*"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kind(QStringLiteral("数据\\s*=\\s*'([^']+)'"));
  static const QRegularExpression rowValue(QStringLiteral("\\b(?:old|new)\\."), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression changeOf(QStringLiteral("\\bold\\.([^\\s()=<>!,;]+)\\s+IS\\s+NOT\\s+new\\.([^\\s()=<>!,;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  for (const auto& [table, text] : triggers) {
    for (auto statements = count.globalMatch(text); statements.hasNext();) {
      const QString statement = statements.next().captured(0);
      std::optional<std::set<QString>> columns = std::set<QString>();
      int pairs = 0;
      for (auto it = changeOf.globalMatch(statement); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).compare(m.captured(2), Qt::CaseInsensitive) != 0) continue;
        columns->insert(m.captured(1).toLower());
        ++pairs;
      }
      // Counted only when one of these columns changed, and on nothing else of the row.
      if (pairs == 0 || int(statement.count(rowValue)) != 2 * pairs) columns.reset();
      for (auto it = kind.globalMatch(statement); it.hasNext();) {
        auto [k, added] = kinds[table].emplace(it.next().captured(1).toLower(), columns);
        if (added) continue;
        if (!k->second || !columns) k->second.reset();
        else k->second->insert(columns->begin(), columns->end());
      }
    }
  }
  return kinds;
}

// kindsOfTriggers of database `name`'s counting triggers. Every reading of a list asks this: the
// kinds are worked out once a process for each set of trigger texts.
TableKinds kindsOfTablesRead(sqlite3* db, const QByteArray& name);

// The same, kept for each file and version of its schema (`schema`, -1 when unknown: read each
// time): a reading in parts asks once a part, and once a schema is met its triggers are not
// read again (reading them would take the file again between two parts).
TableKinds kindsOfTables(sqlite3* db, const QByteArray& name, long long schema = -1) {
  static std::mutex keptMutex;
  static std::map<std::pair<QByteArray, long long>, TableKinds> kept;
  // The file as it is now (another file renamed into its place, a restore, is another).
  const char* file = sqlite3_db_filename(db, name.constData());
  struct stat st {};
  const bool keep = schema >= 0 && file && *file && ::stat(file, &st) == 0;
  const std::pair<QByteArray, long long> key{
      keep ? QByteArray(file) + '\0' + QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino))
           : QByteArray(),
      schema};
  if (keep) {
    std::lock_guard lock(keptMutex);
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
  }
  TableKinds kinds = kindsOfTablesRead(db, name);
  if (keep) {
    std::lock_guard lock(keptMutex);
    if (kept.size() >= 16) kept.clear();
    kept.emplace(key, kinds);
  }
  return kinds;
}

TableKinds kindsOfTablesRead(sqlite3* db, const QByteArray& name) {
  const QByteArray sql = "select tbl_name, sql from " + quotedName(name) +
                         ".sqlite_master where type='trigger' and sql like '%UPDATE 数据变动 SET 次数%'";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return {};
  }
  // The texts as SQLite holds them, each after its length in bytes.
  QByteArray texts;
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int column = 0; column < 2; ++column) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
      const qsizetype bytes = sqlite3_column_bytes(st, column);
      texts.append(reinterpret_cast<const char*>(&bytes), qsizetype(sizeof bytes)).append(text, bytes);
    }
  sqlite3_finalize(st);
  static std::mutex keptMutex;
  static std::map<QByteArray, TableKinds> kept;
  {
    std::lock_guard lock(keptMutex);
    if (const auto it = kept.find(texts); it != kept.end()) return it->second;
  }
  TableKinds kinds = kindsOfTriggers(texts);
  std::lock_guard lock(keptMutex);
  // A few schemas a process (the files of one office, a test's own); a process meeting many
  // keeps the latest.
  if (kept.size() >= 16) kept.clear();
  kept.emplace(texts, kinds);
  return kinds;
}

// The innermost watch of each connection.
thread_local std::map<sqlite3*, SqliteReadWatch*> watches;

// SQLite names no database for a table read without a column (a count, an exists): told with
// none, found as SQLite finds an unqualified name once the statement is prepared.
int collectRead(void* p, int action, const char* table, const char* column, const char* database, const char*) {
  if (action == SQLITE_READ && table)
    static_cast<SqliteReadWatch*>(p)->add(QByteArray(database ? database : ""), QString::fromUtf8(table),
                                          QString::fromUtf8(column ? column : ""));
  return SQLITE_OK;
}

// The database an unqualified table name means: TEMP's first, then main's, then the attached
// ones' in their order; empty when none has it.
QByteArray databaseOf(sqlite3* db, const QString& table) {
  std::vector<QByteArray> names;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  sqlite3_finalize(st);
  std::stable_sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
    return a.compare("temp", Qt::CaseInsensitive) == 0 && b.compare("temp", Qt::CaseInsensitive) != 0;
  });
  const QByteArray name = table.toUtf8();
  for (const QByteArray& database : names) {
    const QByteArray sql = "select 1 from " + quotedName(database) + ".sqlite_master where type in ('table','view') and name=? collate nocase";
    st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    if (found) return database;
  }
  return {};
}
}  // namespace

SqliteCommitMarks ReadSqliteCommitMarks(sqlite3* db) {
  SqliteCommitMarks marks;
  std::vector<QByteArray> names;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) != SQLITE_OK) return marks;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    if (name.compare("temp", Qt::CaseInsensitive) != 0) names.push_back(name);
  }
  sqlite3_finalize(st);
  for (const QByteArray& name : names) {
    const QByteArray sql = "PRAGMA " + quotedName(name) + ".data_version";
    st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) return {};
    const int rc = sqlite3_step(st);
    SqliteCommitMark mark;
    mark.database = name;
    if (rc == SQLITE_ROW) mark.version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return {};
    const QByteArray schema = "PRAGMA " + quotedName(name) + ".schema_version";
    st = nullptr;
    if (sqlite3_prepare_v2(db, schema.constData(), int(schema.size()), &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      mark.schema = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    mark.counted = readCounts(db, name, mark.counts);
    marks.push_back(std::move(mark));
  }
  return marks;
}

void SqliteReads::add(const SqliteReads& other) {
  everything = everything || other.everything;
  for (const auto& [database, kinds] : other.databases) {
    auto [it, added] = databases.emplace(database, kinds);
    if (added) continue;
    if (!it->second || !kinds) it->second.reset();
    else it->second->insert(kinds->begin(), kinds->end());
  }
}

SqliteReadWatch::SqliteReadWatch(sqlite3* db) : db_(db), outer_(watches.count(db) ? watches[db] : nullptr) {
  watches[db] = this;
  sqlite3_set_authorizer(db, collectRead, this);
}

SqliteReadWatch::~SqliteReadWatch() {
  if (outer_) {
    watches[db_] = outer_;
    sqlite3_set_authorizer(db_, collectRead, outer_);
  } else {
    watches.erase(db_);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
  }
}

namespace {
int collectColumnsRead(void* p, int action, const char* table, const char* column, const char* database, const char*) {
  if (action == SQLITE_READ && table && column && *column && database)
    static_cast<QSet<QString>*>(p)->insert((QString::fromUtf8(database) + QLatin1Char('.') + QString::fromUtf8(table)).toLower());
  return SQLITE_OK;
}
}  // namespace

QSet<QString> SqliteColumnsReadFrom(sqlite3* db, const char* sql) {
  QSet<QString> tables;
  sqlite3_set_authorizer(db, collectColumnsRead, &tables);
  sqlite3_stmt* st = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  sqlite3_finalize(st);
  // The watch open on the connection, if any, goes on being told.
  const auto it = watches.find(db);
  if (it != watches.end()) sqlite3_set_authorizer(db, collectRead, it->second);
  else sqlite3_set_authorizer(db, nullptr, nullptr);
  if (rc != SQLITE_OK) tables.clear();
  return tables;
}

void SqliteReadWatch::add(const QByteArray& database, const QString& table, const QString& column) {
  const QString name = table.toLower();
  // A pragma's table (pragma_table_xinfo: what a write looks up of a table's columns) reads the
  // schema, not data of the office.
  if (database.compare("temp", Qt::CaseInsensitive) == 0 || name.startsWith(QLatin1String("sqlite_")) ||
      name.startsWith(QLatin1String("pragma_")) || name == QString::fromUtf8(kCountsTable))
    return;
  for (SqliteReadWatch* w = this; w; w = w->outer_) w->tables_[{database, name}].insert(column.toLower());
}

SqliteReads SqliteReadWatch::reads() const { return reads({}); }

SqliteReads SqliteReadWatch::reads(const SqliteCommitMarks& marks) const {
  const auto schemaOf = [&](const QByteArray& database) {
    for (const SqliteCommitMark& mark : marks)
      if (mark.database.compare(database, Qt::CaseInsensitive) == 0) return mark.schema;
    return -1LL;
  };
  SqliteReads reads;
  std::map<QByteArray, TableKinds> kinds;
  for (const auto& [key, columns] : tables_) {
    const auto& [named, table] = key;
    const QByteArray database = named.isEmpty() ? databaseOf(db_, table) : named;
    if (database.isEmpty() || database.compare("temp", Qt::CaseInsensitive) == 0) continue;
    auto known = kinds.find(database);
    if (known == kinds.end()) known = kinds.emplace(database, kindsOfTables(db_, database, schemaOf(database))).first;
    auto [it, added] = reads.databases.emplace(database, std::set<QString>());
    const auto tableKinds = known->second.find(table);
    if (tableKinds == known->second.end()) it->second.reset();
    else if (it->second)
      for (const auto& [k, counted] : tableKinds->second) {
        // A kind counted on some columns only: read when one of them is (or the table without a
        // column, as a count reads it).
        bool read = !counted || columns.count(QString());
        if (counted)
          for (const QString& column : columns) read = read || counted->count(column);
        if (read) it->second->insert(k);
      }
  }
  return reads;
}

SqliteReads SqliteStatementsRead(sqlite3* db, const QStringList& sqls) {
  bool failed = false;
  SqliteReadWatch watch(db);
  for (const QString& sql : sqls) {
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    const char* end = rest + text.size();
    while (rest < end) {
      sqlite3_stmt* st = nullptr;
      const char* tail = nullptr;
      if (sqlite3_prepare_v2(db, rest, int(end - rest), &st, &tail) != SQLITE_OK) failed = true;
      sqlite3_finalize(st);
      if (!tail || tail <= rest) break;
      rest = tail;
    }
  }
  SqliteReads reads = watch.reads();
  reads.everything = reads.everything || failed;
  return reads;
}

SqliteChange SqliteChangedBetween(const SqliteCommitMarks& before, const SqliteCommitMarks& after, const SqliteReads& read) {
  SqliteChange change;
  // Marks that could not be read cannot show that nothing changed.
  if (before.empty() || after.empty() || before.size() != after.size()) {
    change.changed = true;
    return change;
  }
  std::set<QString> kinds;
  bool untold = false;
  for (size_t i = 0; i < after.size(); ++i) {
    const SqliteCommitMark& a = before[i];
    const SqliteCommitMark& b = after[i];
    if (a.database != b.database) {
      change.changed = true;
      return change;
    }
    if (a.version == b.version) continue;
    const auto it = read.databases.find(b.database);
    if (!read.everything && it == read.databases.end()) continue;
    // The kinds whose counts moved (the seat's own commits, which leave data_version, may have
    // moved some too).
    std::set<QString> moved;
    if (a.counted && b.counted)
      for (const auto& [kind, count] : b.counts)
        if (const auto was = a.counts.find(kind); was == a.counts.end() || was->second != count) moved.insert(kind);
    if (read.everything || !it->second || !a.counted || !b.counted) {
      // A table without a kind was read: any commit may have changed it.
      change.changed = true;
      if (moved.empty()) untold = true;
      kinds.insert(moved.begin(), moved.end());
      continue;
    }
    for (const QString& kind : moved)
      if (it->second->count(kind)) {
        change.changed = true;
        kinds.insert(kind);
      }
  }
  if (change.changed && !untold)
    for (const QString& kind : {QStringLiteral("收费"), QStringLiteral("押金"), QStringLiteral("投诉"), QStringLiteral("资料")})
      if (kinds.count(kind)) change.kinds << kind;
  return change;
}

QString ChangedWhileReadQuestion(const QStringList& kinds, bool statistic) {
  QStringList named;
  for (const QString& kind : kinds) named << (kind == QStringLiteral("资料") ? QStringLiteral("房屋、收费项目等资料") : kind + QStringLiteral("数据"));
  return QStringLiteral("读取本列表期间，其他电脑保存了") + (named.isEmpty() ? QStringLiteral("数据") : named.join(QStringLiteral("、"))) +
         QStringLiteral("：列表中的行不是同一时刻的数据，合计、打印和导出可能与现在的数据不符。\n") +
         (statistic ? QStringLiteral("是否重新统计？") : QStringLiteral("是否刷新列表？"));
}

bool SqlitePartsState::note(const SqliteCommitMarks& marks, const SqliteReads& read) {
  if (!first_) {
    first_ = marks;
    return false;
  }
  if (changed_) return false;
  const SqliteChange change = SqliteChangedBetween(*first_, marks, read);
  if (!change.changed) return false;
  changed_ = true;
  kinds_ = change.kinds;
  return true;
}
