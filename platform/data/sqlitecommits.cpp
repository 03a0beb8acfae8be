#include "platform/data/sqlitecommits.h"

#include <sqlite3.h>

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
    const QByteArray sql = "PRAGMA \"" + QByteArray(name).replace('"', "\"\"") + "\".data_version";
    st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) return {};
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) marks.emplace_back(name, sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return {};
  }
  return marks;
}

bool SqlitePartsState::note(const SqliteCommitMarks& marks) {
  if (!first_) {
    first_ = marks;
    return false;
  }
  // Marks that could not be read cannot show that nothing changed.
  if (changed_ || (!marks.empty() && !first_->empty() && marks == *first_)) return false;
  changed_ = true;
  return true;
}
