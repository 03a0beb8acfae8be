#include "platform/data/upgrade.h"
#include "platform/data/sqlitefailure.h"
#include "platform/data/sqlitebackend.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <atomic>
#include <span>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "platform/money.h"
#include "platform/textlength.h"
#include "platform/textmemo.h"
#include "platform/typednumber.h"
#include "platform/utf8.h"
#include "platform/variant.h"

namespace {

[[noreturn]] void failOn(sqlite3* db, const QString& what) {
  throw EDatabaseError(what + QStringLiteral(": ") + SqliteFailureOf(db));
}

void exec(sqlite3* db, const QString& sql) {
  const QByteArray text = sql.toUtf8();
  char* err = nullptr;
  if (sqlite3_exec(db, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
    const QString msg = SqliteFailureText(sqlite3_extended_errcode(db), QString::fromUtf8(err ? err : sqlite3_errmsg(db)));
    sqlite3_free(err);
    throw EDatabaseError(msg + QStringLiteral(" (") + sql.left(200) + QStringLiteral(")"));
  }
}

// The rows of a query as texts, one list per row; `params` are bound as texts.
std::vector<QStringList> rows(sqlite3* db, const QString& sql, const QStringList& params = {}) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) failOn(db, sql.left(200));
  std::vector<QByteArray> keep;
  for (int i = 0; i < params.size(); ++i) {
    keep.push_back(params[i].toUtf8());
    sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_TRANSIENT);
  }
  std::vector<QStringList> out;
  int rc;
  const int n = sqlite3_column_count(st);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    QStringList row;
    for (int i = 0; i < n; ++i) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      row << (t ? QString::fromUtf8(t) : QString());
    }
    out.push_back(row);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) failOn(db, sql.left(200));
  return out;
}

QString scalar(sqlite3* db, const QString& sql, const QStringList& params = {}) {
  const auto r = rows(db, sql, params);
  return r.empty() || r.front().isEmpty() ? QString() : r.front().front();
}

int userVersion(sqlite3* db) { return scalar(db, QStringLiteral("PRAGMA user_version")).toInt(); }

// The names of a table's columns, in the file.
QStringList columnNames(sqlite3* db, const QString& table) {
  QStringList names;
  for (const QStringList& r : rows(db, QStringLiteral("select name from pragma_table_info(?)"), {table})) names << r.front();
  return names;
}

bool hasColumn(sqlite3* db, const QString& table, const QString& column) {
  return columnNames(db, table).contains(column, Qt::CaseInsensitive);
}

bool hasTable(sqlite3* db, const QString& table) {
  return !scalar(db, QStringLiteral("select count(*) from sqlite_master where type='table' and name=? collate nocase"), {table})
              .startsWith(QLatin1Char('0'));
}

// What a new file of this base name holds: its schema script run on an in-memory database. The
// answers of the script's database never change: each question is asked of it once a process for
// each script text, and the database is made only when a question is new.
class ExpectedSchema {
 public:
  // `words`: those of the checks of the file the script's objects are compared with.
  ExpectedSchema(const QString& baseName, CheckWords words) : baseName_(baseName), words_(words) {
    // The script in the checks' words is worked out once a process for each script text and
    // words: the start, the restore and each house of a clean-up ask for it, and the main
    // script is some 280 kB that four patterns are sought through.
    const QString text = TADOConnection::SchemaScriptFor(baseName);
    const std::pair<QString, int> key{baseName.toLower(), int(words)};
    {
      QMutexLocker lock(&answersMutex());
      if (const auto it = checkedScripts().find(key);
          it != checkedScripts().end() && (it->second.text.constData() == text.constData() || it->second.text == text)) {
        script_ = it->second.script;
        answers_ = it->second.answers;
        return;
      }
    }
    script_ = CheckedSqlIn(text, words).toUtf8();
    // A script that fails is told here, as every start tells it.
    {
      QMutexLocker lock(&answersMutex());
      if (const auto it = answers().find(script_); it != answers().end()) answers_ = &it->second;
    }
    if (!answers_) {
      open();
      QMutexLocker lock(&answersMutex());
      answers_ = &answers()[script_];
    }
    QMutexLocker lock(&answersMutex());
    checkedScripts()[key] = CheckedScript{text, script_, answers_};
  }
  ~ExpectedSchema() {
    if (db_ && !kept_) sqlite3_close_v2(db_);
  }
  ExpectedSchema(const ExpectedSchema&) = delete;
  ExpectedSchema& operator=(const ExpectedSchema&) = delete;

  // The CREATE statement of a table or index of the script.
  QString sqlOf(const QString& type, const QString& name) const {
    const auto r = ask(QStringLiteral("select sql from sqlite_master where type=? and name=? collate nocase"), {type, name});
    return r.empty() || r.front().isEmpty() ? QString() : r.front().front();
  }
  // The declared type and constraints of one column, as the script writes them.
  QString columnDefinition(const QString& table, const QString& column) const {
    const QString sql = sqlOf(QStringLiteral("table"), table);
    const QRegularExpression re(QStringLiteral("^\\s*") + QRegularExpression::escape(column) + QStringLiteral("\\s+([^,\\n]*?)\\s*,?\\s*(--.*)?$"),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
  }
  // The name and CREATE statement of every trigger of the script on `table`.
  std::vector<QStringList> triggersOn(const QString& table) const {
    return ask(QStringLiteral("select name, sql from sqlite_master where type='trigger' and tbl_name=? collate nocase order by name"), {table});
  }
  std::vector<QStringList> tables() const {
    return ask(QStringLiteral("select name, sql from sqlite_master where type='table' and name not like 'sqlite_%' order by name"));
  }
  // Name, declared type and "1" when NOT NULL, of each column of a table of the script.
  std::vector<QStringList> columns(const QString& table) const {
    return ask(QStringLiteral("select name, type, \"notnull\" from pragma_table_info(?) order by cid"), {table});
  }
  // Name, table and CREATE text of each index and trigger of the script (the tables' own
  // automatic indexes have no text and are not objects of their own).
  std::vector<QStringList> objects(const QString& type) const {
    return ask(QStringLiteral("select name, tbl_name, sql from sqlite_master where type=? and sql is not null order by rowid"), {type});
  }
  // A reading of the script's database (it is never written).
  std::vector<QStringList> query(const QString& sql) const { return ask(sql); }
  CheckWords words() const { return words_; }
  const QString& baseName() const { return baseName_; }

 private:
  using Answers = QHash<QString, std::vector<QStringList>>;
  static QMutex& answersMutex() {
    static QMutex mutex;
    return mutex;
  }
  // By script text, then by question (the statement and its parameters).
  static std::map<QByteArray, Answers>& answers() {
    static std::map<QByteArray, Answers> kept;
    return kept;
  }
  // By base name and words: the script text it was worked out from, the script in those words
  // and its answers.
  struct CheckedScript {
    QString text;
    QByteArray script;
    Answers* answers = nullptr;
  };
  static std::map<std::pair<QString, int>, CheckedScript>& checkedScripts() {
    static std::map<std::pair<QString, int>, CheckedScript> kept;
    return kept;
  }
  void open() const {
    if (db_) return;
    // The one every check of the script shares, where it is kept.
    if ((db_ = SqliteScriptDatabase(script_))) {
      kept_ = true;
      return;
    }
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
      throw EDatabaseError(QStringLiteral("out of memory"));
    }
    RegisterJetFunctions(db_);
    QString error;
    if (!SqliteRunSchemaScript(db_, script_, &error)) {
      const QString msg = SqliteFailureText(sqlite3_extended_errcode(db_), error);
      sqlite3_close_v2(db_);
      db_ = nullptr;
      throw EDatabaseError(msg + QStringLiteral(" (") + QString::fromUtf8(script_).left(200) + QStringLiteral(")"));
    }
  }
  std::vector<QStringList> ask(const QString& sql, const QStringList& params = {}) const {
    const QString question = sql + QChar(u'\0') + params.join(QChar(u'\0'));
    {
      QMutexLocker lock(&answersMutex());
      const auto it = answers_->constFind(question);
      if (it != answers_->constEnd()) return it.value();
    }
    open();
    std::vector<QStringList> answer = rows(db_, sql, params);
    QMutexLocker lock(&answersMutex());
    answers_->insert(question, answer);
    return answer;
  }

  QByteArray script_;
  QString baseName_;
  CheckWords words_;
  // This script's (a node of answers(), which never moves).
  Answers* answers_ = nullptr;
  mutable sqlite3* db_ = nullptr;
  mutable bool kept_ = false;  // SqliteScriptDatabase's, not closed here
};

// A CREATE TABLE text reduced to what decides how rows are stored and compared: comments,
// quotes around names, spacing, letter case and the lengths of text types (SQLite keeps any
// length) left out.
QString storageShape(QString sql) {
  static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
  static const QRegularExpression length(QStringLiteral("\\bTEXT\\s*\\(\\s*\\d+\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression space(QStringLiteral("\\s+"));
  static const QRegularExpression aroundPunct(QStringLiteral("\\s*([(),])\\s*"));
  sql.remove(comment);
  // A column added by ALTER TABLE is written with its name quoted.
  sql.remove(QLatin1Char('"'));
  sql.replace(length, QStringLiteral("TEXT"));
  sql.replace(space, QStringLiteral(" "));
  sql.replace(aroundPunct, QStringLiteral("\\1"));
  return sql.trimmed().toLower();
}

struct Step {
  std::function<void(sqlite3*, const ExpectedSchema&, QStringList& notices, bool& refused)> run;
  // The step that brings the values into the stored forms (run by the upgrade itself, which
  // keeps the values it leaves as stored).
  bool forms = false;
  // A step matching payments by their method: the methods and the bills' states are brought
  // into their form (trimmed) before it, as the start brings them later.
  bool byMethod = false;
};

// Adds `column` to `table` as the script declares it (`fallback` when the script does not)
// when the file has the table without the column; true when it was added.
bool addScriptColumn(sqlite3* db, const ExpectedSchema& want, const QString& table, const QString& column,
                     const QString& fallback) {
  if (!hasTable(db, table) || hasColumn(db, table, column)) return false;
  QString definition = want.columnDefinition(table, column);
  if (definition.isEmpty()) definition = fallback;
  exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(SqlQuote::Identifier(table), SqlQuote::Identifier(column), definition));
  return true;
}

// The receipt number kept with each payment.
void addReceiptNumber(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  addScriptColumn(db, want, u("收费汇总表"), u("收据号码"), u("TEXT(16) COLLATE NOCASE"));
}

// The house's change a payment replaced, kept with the payment for its reversal. Payments of
// the file before hold none (改写零头 0): their reversal goes by 上次零头 as it always did. 零头移动:
// how far reversals of earlier payments moved the house's change since (none before).
void addReplacedChange(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  addScriptColumn(db, want, u("收费汇总表"), u("原零头"), u("MONEY"));
  addScriptColumn(db, want, u("收费汇总表"), u("改写零头"), u("BOOLEAN NOT NULL DEFAULT 0"));
  addScriptColumn(db, want, u("收费汇总表"), u("零头移动"), u("MONEY"));
  // What a payment taking a row saved before found in it, for its reversal to put back.
  addScriptColumn(db, want, u("收费汇总表"), u("缴费前值"), u("LONGTEXT COLLATE NOCASE"));
  addScriptColumn(db, want, u("收费明细表"), u("缴费前值"), u("LONGTEXT COLLATE NOCASE"));
  // A payment from the deposit of a house that kept no deposit total (the build before
  // 房屋资料.押金原空 marked the payment).
  addScriptColumn(db, want, u("收费汇总表"), u("原押金空"), u("BOOLEAN NOT NULL DEFAULT 0"));
  // A house whose deposit total came from none.
  addScriptColumn(db, want, u("房屋资料"), u("押金原空"), u("BOOLEAN NOT NULL DEFAULT 0"));
}

// The point a house's deposit total counts from (房屋资料.押金起点: the ledger row of the first
// movement written on the empty total). A house the file marked as having kept none (押金原空)
// gets the earliest row from which its movements, in the order they were written, add up to
// its total: the movements that stood on the empty total as far as the ledger tells. Where no
// run of them adds up to it, the total counts from after every movement, as that mark meant
// (empty again when it reads 0 after a movement is taken back). Houses that have a point keep it.
void depositStartPoint(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  addScriptColumn(db, want, u("房屋资料"), u("押金起点"), u("INTEGER"));
  if (!hasTable(db, u("押金明细表")) || !hasColumn(db, u("房屋资料"), u("押金原空"))) return;
  // The ten-thousandths as the money reader reads them (half to even); this connection's
  // statements are run as written, so the program's own round is called by its name.
  const QString units = QStringLiteral("cast(jet_round(%1*10000) as integer)");
  const auto houses = rows(db, u("select rowid, coalesce(小区代码,''), 房屋代码, ifnull(") + units.arg(StoredAmountTerm(u("押金"))) +
                                   u(",0) from 房屋资料 where 押金原空 and 押金起点 is null"));
  for (const QStringList& house : houses) {
    const QString owner = u("(select min") + SqlQuote::StoredKey(u("coalesce(o.小区代码,'')")) + u(" from 房屋资料 o where o.房屋代码=?2)");
    const auto movements =
        rows(db, u("select rowid, ifnull(") + units.arg(StoredAmountTerm(u("金额"))) +
                     u(",0)*(case 操作类型 when '收取' then 1 when '退还' then -1 when '冲抵费用' then -1 else 0 end) "
                       "from 押金明细表 where 房屋代码=?2 and ") +
                     SqlQuote::StoredKey(u("case when coalesce(小区代码,'')<>'' then 小区代码 else ") + owner + u(" end")) +
                     u("=(case when ?1<>'' then ?1 else ") + owner + u(" end) order by rowid"),
             {house[1], house[2]});
    const qint64 total = house[3].toLongLong();
    qint64 sum = 0;
    QString point;
    for (auto m = movements.rbegin(); m != movements.rend(); ++m) {
      sum += (*m)[1].toLongLong();
      if (sum == total) point = (*m)[0];
    }
    if (point.isEmpty()) point = scalar(db, u("select ifnull(max(rowid),0)+1 from 押金明细表"));
    exec(db, u("update 房屋资料 set 押金起点=") + QString::number(point.toLongLong()) + u(" where rowid=") +
                 QString::number(house[0].toLongLong()));
  }
}

// An index of the script that the file lacks.
void addIndex(sqlite3* db, const ExpectedSchema& want, const QString& table, const QString& name) {
  if (!hasTable(db, table)) return;
  if (!scalar(db, QStringLiteral("select count(*) from sqlite_master where type='index' and name=? collate nocase"), {name})
           .startsWith(QLatin1Char('0')))
    return;
  const QString sql = want.sqlOf(QStringLiteral("index"), name);
  if (!sql.isEmpty()) exec(db, sql);
}

// The declared text lengths of the script (the editors' limits and the lists' column
// widths) written into tables whose stored shape is otherwise the script's. Only the CREATE
// texts in the schema table change; no row is touched, and a table that differs in anything
// but the lengths is left as it is.
void declaredLengths(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  std::vector<std::pair<QString, QString>> changes;
  for (const QStringList& t : want.tables()) {
    const QString have = scalar(db, QStringLiteral("select sql from sqlite_master where type='table' and name=?"), {t[0]});
    if (have.isEmpty() || have == t[1]) continue;
    // The script's columns a later step adds (each on a line of its own after the one before
    // it) are not in the file yet: its text without them.
    QString script = t[1];
    for (const QStringList& c : want.columns(t[0]))
      if (!hasColumn(db, t[0], c[0]))
        script.remove(QRegularExpression(QStringLiteral(",[ \t]*(--[^\n]*)?\n[ \t]*%1[ \t]+[^,\n]*(?=,|\n)")
                                              .arg(QRegularExpression::escape(c[0]))));
    if (script != have && storageShape(have) == storageShape(script)) changes.emplace_back(t[0], script);
  }
  if (changes.empty()) return;
  const int schemaVersion = scalar(db, QStringLiteral("PRAGMA schema_version")).toInt();
  int defensive = 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
  exec(db, QStringLiteral("PRAGMA writable_schema=ON"));
  try {
    for (const auto& [table, sql] : changes)
      rows(db, QStringLiteral("update sqlite_master set sql=? where type='table' and name=?"), {sql, table});
    exec(db, QStringLiteral("PRAGMA schema_version=%1").arg(schemaVersion + 1));
  } catch (...) {
    exec(db, QStringLiteral("PRAGMA writable_schema=OFF"));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
    throw;
  }
  exec(db, QStringLiteral("PRAGMA writable_schema=OFF"));
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
  // The new texts are read back at once, so a text SQLite cannot take fails here, inside the
  // transaction, and is rolled back.
  for (const auto& change : changes)
    rows(db, QStringLiteral("select count(*) from pragma_table_info(?)"), {change.first});
}

// One bill row per estate, house, item, year and month. Doubled rows are the office's money
// and are never merged or dropped here: the key waits until the administrator has cleared
// them.
// The first release's index of the bill rows, which orders reads only; the step below replaces
// it by the unique key unless doubled rows hold the key back, and keeps it as it is till then.
const char* const kFirstReleaseBillIndex =
    "CREATE INDEX 收费明细表_房屋_月份 ON 收费明细表 (房屋代码, 年度, 月份, 收费名称)";

void uniqueBillKey(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused) {
  const QString name = u("收费明细表_房屋_月份");
  const QString wanted = want.sqlOf(QStringLiteral("index"), name);
  if (wanted.isEmpty() || !hasTable(db, u("收费明细表"))) return;
  const QString have = scalar(db, QStringLiteral("select sql from sqlite_master where type='index' and name=?"), {name});
  if (have == wanted) return;
  const auto doubled = rows(db, u("select ifnull(小区代码,''), 房屋代码, 收费名称, 年度, 月份, count(*) from 收费明细表 "
                                  "where 房屋代码 is not null and 收费名称 is not null and 年度 is not null and 月份 is not null "
                                  "group by 房屋代码, 年度, 月份, 收费名称, ifnull(小区代码,'') collate nocase having count(*)>1 "
                                  "order by 1, 2, 4, 5, 3"));
  if (!doubled.empty()) {
    refused = true;
    QStringList lines;
    for (size_t i = 0; i < doubled.size() && i < 20; ++i) {
      const QStringList& r = doubled[i];
      lines << u("小区 %1  房屋 %2  %3  %4年%5月：%6 条").arg(r[0].isEmpty() ? u("（无）") : r[0], r[1], r[2], r[3], r[4], r[5]);
    }
    if (doubled.size() > 20) lines << u("…… 共 %1 处重复").arg(doubled.size());
    notices << u("主数据库的收费明细表中有重复的收费记录（同一小区、房屋、收费项目、年度、月份不止一条）：\n") + lines.join(u("\n")) +
                   u("\n\n为了不丢失金额，系统没有合并或删除这些记录，数据库照常使用，但在清除重复记录之前不能加上"
                     "防止重复收费记录的唯一索引。请系统管理员核对这些记录并删除多余的一条，下次打开数据库时系统会再次检查。");
    return;
  }
  if (!have.isEmpty()) exec(db, QStringLiteral("DROP INDEX %1").arg(SqlQuote::Identifier(name)));
  exec(db, wanted);
}

// A unique key the script declares over codes a window draws (type trees, the day's work-log
// entry), with what an older file may hold twice under it.
struct DrawnKey {
  const char* index;
  const char* table;
  const char* caption;  // how the administrator knows the table
  const char* key;      // the key's expression, as the index has it
  const char* present;  // the rows the key holds (a null key is never doubled)
  const char* shown;    // the doubled key and the rows' names, for the notice
  const char* what;     // what one doubled key is called in the notice
};

// The unique keys of drawn codes. Doubled rows are the office's data (names, a day's work) and
// are never merged or dropped here: a key over doubled rows waits until the administrator has
// cleared them, and the others are added meanwhile.
const DrawnKey kDrawnKeys[] = {
    {"楼层信息_代码", "楼层信息", "楼层设置", "代码", "代码 is not null", "代码, group_concat(ifnull(名称, ''), '、')", "代码"},
    {"房型信息_代码", "房型信息", "房型设置", "代码", "代码 is not null", "代码, group_concat(ifnull(名称, ''), '、')", "代码"},
    {"产权状况_代码", "产权状况", "产权状况设置", "代码", "代码 is not null", "代码, group_concat(ifnull(名称, ''), '、')", "代码"},
    {"客户类型_代码", "客户类型", "客户类型设置", "代码", "代码 is not null", "代码, group_concat(ifnull(名称, ''), '、')", "代码"},
    {"押金类别_代码", "押金类别", "押金类别设置", "代码", "代码 is not null", "代码, group_concat(ifnull(名称, ''), '、')", "代码"},
    {"员工工作日志_日期_小区", "员工工作日志", "员工工作日志", "日期, ifnull(小区代码, '') COLLATE NOCASE", "日期 is not null",
     "日期 || '  小区 ' || ifnull(小区代码, '（无）'), group_concat(ifnull(姓名, ''), '、')", "日期"},
};

// One meter row per building and month: a later step, so offices already upgraded get them.
const DrawnKey kMeterKeys[] = {
    {"楼宇电表分摊_楼宇_月份", "楼宇电表分摊", "楼宇电表分摊管理",
     "ifnull(小区代码, '') COLLATE NOCASE, 楼宇代码, substr(收费日期, 1, 7)", "收费日期 is not null",
     "substr(收费日期, 1, 7) || '  小区 ' || ifnull(小区代码, '（无）') || '  楼宇 ' || ifnull(楼宇代码, ''), "
     "group_concat(ifnull(楼宇名称, ''), '、')",
     "月份"},
    {"楼宇水表分摊_楼宇_月份", "楼宇水表分摊", "楼宇水表分摊管理",
     "ifnull(小区代码, '') COLLATE NOCASE, 楼宇代码, substr(收费日期, 1, 7)", "收费日期 is not null",
     "substr(收费日期, 1, 7) || '  小区 ' || ifnull(小区代码, '（无）') || '  楼宇 ' || ifnull(楼宇代码, ''), "
     "group_concat(ifnull(楼宇名称, ''), '、')",
     "月份"},
};

void addHeldKeys(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused,
                 std::span<const DrawnKey> keys) {
  for (const DrawnKey& k : keys) {
    const QString name = u(k.index), table = u(k.table);
    const QString wanted = want.sqlOf(QStringLiteral("index"), name);
    if (wanted.isEmpty() || !hasTable(db, table)) continue;
    const QString have = scalar(db, QStringLiteral("select sql from sqlite_master where type='index' and name=?"), {name});
    if (have == wanted) continue;
    const auto doubled = rows(db, u("select %1, count(*) from %2 where %3 group by %4 having count(*) > 1 order by 1")
                                      .arg(u(k.shown), SqlQuote::Identifier(table), u(k.present), u(k.key)));
    if (!doubled.empty()) {
      refused = true;
      QStringList lines;
      for (size_t i = 0; i < doubled.size() && i < 20; ++i) {
        const QStringList& r = doubled[i];
        lines << u("%1 %2：%3 条（%4）").arg(u(k.what), r[0], r[2], r[1]);
      }
      if (doubled.size() > 20) lines << u("…… 共 %1 处重复").arg(doubled.size());
      notices << u("主数据库的%1（%2）中有重复的记录：\n").arg(u(k.caption), table) + lines.join(u("\n")) +
                     u("\n\n为了不丢失数据，系统没有合并或删除这些记录，数据库照常使用，但在清除重复记录之前不能加上"
                       "防止重复的唯一索引。请系统管理员核对这些记录，修改或删除多余的一条，下次打开数据库时系统会再次检查。");
      continue;
    }
    if (!have.isEmpty()) exec(db, QStringLiteral("DROP INDEX %1").arg(SqlQuote::Identifier(name)));
    exec(db, wanted);
  }
}

void drawnCodeKeys(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused) {
  addHeldKeys(db, want, notices, refused, kDrawnKeys);
}

void meterMonthKeys(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused) {
  addHeldKeys(db, want, notices, refused, kMeterKeys);
}

// The link 缴费编号 of each row of `table` to the payment row (收费汇总表) that took or wrote it,
// added to a file without it. `matches` selects the pairs (linked: the row's rowid, pay: the
// payment's rowid) the rows written before the link existed could belong to: a row gets its
// link where exactly one payment matches it and, with `onePaymentOne`, where that payment matches
// no other row. A row two payments could have taken stays without a link.
void linkToPayments(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused, const QString& table,
                    const QString& matches, bool onePaymentOne) {
  if (addScriptColumn(db, want, table, u("缴费编号"), u("INTEGER"))) {
    if (hasTable(db, u("收费汇总表"))) {
      exec(db, u("CREATE TEMP TABLE 缴费编号匹配 AS ") + matches);
      QString update = QStringLiteral("UPDATE %1 SET 缴费编号 = (SELECT pay FROM 缴费编号匹配 WHERE linked = %1.rowid) "
                                      "WHERE rowid IN (SELECT linked FROM 缴费编号匹配 GROUP BY linked HAVING count(*) = 1)")
                           .arg(SqlQuote::Identifier(table));
      if (onePaymentOne)
        update += u(" AND rowid IN (SELECT min(linked) FROM 缴费编号匹配 GROUP BY pay HAVING count(*) = 1)");
      exec(db, update);
      exec(db, u("DROP TABLE temp.缴费编号匹配"));
    }
    // The table's text now has the column the script gives it; its declared lengths too.
    declaredLengths(db, want, notices, refused);
  }
  addIndex(db, want, table, table + u("_缴费编号"));
}

// "The row `row` and the payment p are of one estate": the estate codes by the letter rule over
// the whole text, a row without an estate the estate-less payment's. The method the payment kept
// is read as every code is (KeptCodeKey: the blanks around it aside, letters a to z without regard
// to case), as the reversal reads it.
QString samePaymentEstate(const QString& row) {
  return SqlQuote::StoredKey(u("ifnull(") + row + u(".小区代码,'')")) + u(" = ifnull(p.小区代码,'')");
}

// The link of each bill row to the payment row that took it: same estate and house, the
// payment's method, time, payer and receiver stamped on the bill, and the bill's month among
// the payment's months (of the payment's item, unless a single-month payment took the whole
// month).
void paymentLink(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused) {
  linkToPayments(db, want, notices, refused, u("收费明细表"),
                 u("SELECT b.rowid AS linked, p.rowid AS pay FROM 收费明细表 b JOIN 收费汇总表 p "
                   "ON b.房屋代码 = p.房屋代码 AND ") + samePaymentEstate(u("b")) +
                     u(" AND b.缴费时间 = p.缴费时间 AND ") + KeptCodeKey(u("b.缴费状态")) + u(" = ") + TypedCodeTerm(u("p.缴费方式")) +
                     u(" AND b.缴费状态 <> '未缴费' "
                       "AND ifnull(b.缴费人,'') = ifnull(p.缴费人,'') AND ifnull(b.收款人,'') = ifnull(p.收款人,'') "
                       "AND ((ifnull(p.年度,'') <> '' AND b.年度 = p.年度 AND b.月份 = p.月份 "
                       "      AND (p.收费项目 = '按单缴费' OR b.收费名称 = p.收费项目)) "
                       "  OR (ifnull(p.年度,'') = '' AND b.收费名称 = p.收费项目 "
                       "      AND instr(';' || ifnull(p.收费年月,'') || ';', ';' || b.年度 || '年' || b.月份 || '月;') > 0))"),
                 false);
}

// The link of each deposit offset row to the payment from the deposit that wrote it: same
// estate and house, the payment's time as the row's date, its amount received, and its item
// and months as the row's remark; one payment wrote one offset row.
void depositOffsetLink(sqlite3* db, const ExpectedSchema& want, QStringList& notices, bool& refused) {
  linkToPayments(db, want, notices, refused, u("押金明细表"),
                 u("SELECT y.rowid AS linked, p.rowid AS pay FROM 押金明细表 y JOIN 收费汇总表 p "
                   "ON y.房屋代码 = p.房屋代码 AND ") + samePaymentEstate(u("y")) +
                     u(" AND y.操作类型 = '冲抵费用' AND ") + KeptCodeIs(u("p.缴费方式"), u("冲抵押金")) +
                     u(" AND y.日期 = p.缴费时间 "
                       "AND y.金额 = p.实收金额 AND ifnull(y.备注,'') = ifnull(p.收费项目,'') || ifnull(p.收费年月,'')"),
                 true);
}

// Whether a table of the script is a text search index (a virtual table).
bool isTextIndex(const QStringList& table) { return table[1].contains(QLatin1String("USING fts5"), Qt::CaseInsensitive); }

// The tables SQLite keeps the text index `index` of the script in (NAME_data, NAME_idx,
// NAME_docsize, NAME_config): name and CREATE text, as the script makes them.
std::vector<QStringList> tablesOfTextIndex(const ExpectedSchema& want, const QString& index) {
  std::vector<QStringList> out;
  for (const QStringList& t : want.tables())
    if (t[0].startsWith(index + QLatin1Char('_')) && !isTextIndex(t)) out.push_back(t);
  return out;
}

// Whether the file holds the text index `index` without one of the tables it is kept in:
// another tool dropped it. SQLite cannot read such an index until the table is there again.
bool textIndexLacksATable(sqlite3* db, const ExpectedSchema& want, const QString& index) {
  if (!hasTable(db, index)) return false;
  for (const QStringList& t : tablesOfTextIndex(want, index))
    if (!hasTable(db, t[0])) return true;
  return false;
}

// A text search index of the script (a virtual table over `table`) with the triggers that
// keep it, built over the rows the file already holds. One the file holds without a table it
// is kept in gets that table again as the script makes it (its settings as a new file has
// them) and is built again from the rows.
void textSearchIndex(sqlite3* db, const ExpectedSchema& want, const QString& table, const QString& index) {
  const QString sql = want.sqlOf(QStringLiteral("table"), index);
  if (sql.isEmpty() || !hasTable(db, table)) return;
  if (hasTable(db, index)) {
    if (!textIndexLacksATable(db, want, index)) return;
    for (const QStringList& t : tablesOfTextIndex(want, index)) {
      if (hasTable(db, t[0])) continue;
      exec(db, t[1]);
      // The rows a new file's empty index keeps there (its settings, the record of its empty
      // structure), which SQLite reads before it can rebuild the index.
      QStringList columns, quoted;
      for (const QStringList& c : want.columns(t[0])) {
        columns << SqlQuote::Identifier(c[0]);
        quoted << QStringLiteral("quote(%1)").arg(SqlQuote::Identifier(c[0]));
      }
      for (const QStringList& r : want.query(QStringLiteral("select %1 from %2").arg(quoted.join(QStringLiteral(" || ', ' || ")), SqlQuote::Identifier(t[0]))))
        exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlQuote::Identifier(t[0]), columns.join(QStringLiteral(", ")), r.front()));
    }
    exec(db, QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(SqlQuote::Identifier(index)));
    return;
  }
  exec(db, sql);
  exec(db, QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(SqlQuote::Identifier(index)));
  for (const QStringList& trigger : want.triggersOn(table))
    if (trigger[0].startsWith(index) &&
        scalar(db, QStringLiteral("select count(*) from sqlite_master where type='trigger' and name=?"), {trigger[0]}).startsWith(QLatin1Char('0')))
      exec(db, trigger[1]);
}

// The journal's text search index.
void journalSearchIndex(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  textSearchIndex(db, want, u("收费汇总表"), u("收费汇总表_查找"));
}

// The indexes the searches of the bill rows, the takings and the deposit ledger go through.
void searchIndexes(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  for (const char* name : {"收费明细表_业主名称", "收费明细表_关联单位"}) addIndex(db, want, u("收费明细表"), u(name));
  addIndex(db, want, u("收费汇总表"), u("收费汇总表_楼宇名称"));
  textSearchIndex(db, want, u("押金明细表"), u("押金明细表_查找"));
}

// The counts of changed rows per kind of data and the triggers that keep them, as the script makes
// them; the counts start at nought.
void changeCounts(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  const QString table = u("数据变动");
  const QString sql = want.sqlOf(QStringLiteral("table"), table);
  if (sql.isEmpty()) return;
  if (!hasTable(db, table)) {
    exec(db, sql);
    exec(db, u("INSERT INTO 数据变动 (数据, 次数) VALUES ('收费', 0), ('押金', 0), ('投诉', 0), ('资料', 0)"));
  }
  for (const QStringList& t : want.tables())
    for (const QStringList& trigger : want.triggersOn(t[0]))
      if (trigger[0].contains(u("_变动_")) && hasTable(db, t[0]) &&
          scalar(db, QStringLiteral("select count(*) from sqlite_master where type='trigger' and name=?"), {trigger[0]}).startsWith(QLatin1Char('0')))
        exec(db, trigger[1]);
}

// The notices a start or a restore has yet to show the administrator, as the script makes them.
void untoldNotices(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  const QString table = u("待告知");
  const QString sql = want.sqlOf(QStringLiteral("table"), table);
  if (!sql.isEmpty() && !hasTable(db, table)) exec(db, sql);
}

// ---------------------------------------------------------------- the file's own objects

bool hasObject(sqlite3* db, const QString& type, const QString& name) {
  return !scalar(db, QStringLiteral("select count(*) from sqlite_master where type=? and name=? collate nocase"), {type, name})
              .startsWith(QLatin1Char('0'));
}

// An index or trigger the file holds under the program's name but not as the program makes it
// (a unique key on fewer columns or made plain, a counting trigger that counts nothing, another
// tool's check of the forms that checks what that tool chose): compared as the restore
// compares it, by its words (SqliteDefinitionWords). `olderAllowed`: the definition an earlier
// release made under the name and the upgrade keeps while its step is held back is the
// program's too.
// `heldSql`: the CREATE text the file holds under the object's name.
bool definedOtherwiseThan(const QString& heldSql, const QStringList& object, bool olderAllowed) {
  if (SqliteSameDefinition(heldSql, object[2])) return false;
  if (olderAllowed)
    for (const QString& older : UpgradeKeptDefinitions(u("kelo")))
      if (SqliteSameDefinition(heldSql, older)) return false;
  return true;
}

bool definedOtherwise(sqlite3* db, const QString& type, const QStringList& object, bool olderAllowed) {
  const auto held = rows(db, QStringLiteral("select sql from sqlite_master where type=? and name=? collate nocase"), {type, object[0]});
  if (held.empty()) return false;
  return definedOtherwiseThan(held.front().front(), object, olderAllowed);
}

// The encoding SQLite keeps the text of the file open on `db` in, chosen when the file was made:
// the one judge of it (CheckWordsOf, textOfFileBytes).
// It is the file header's field (its 4 bytes at 56: 1 UTF-8, 2 UTF-16le, 3 UTF-16be), read where
// it lies: SQLite's pragma reads the whole schema first, which a look at the encoding alone does
// not need. A file that holds no such field yet (new, cut short) is answered as SQLite answers.
QStringConverter::Encoding fileEncodingOf(sqlite3* db) {
  sqlite3_file* file = nullptr;
  unsigned char field[4] = {};
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods &&
      file->pMethods->xRead(file, field, int(sizeof field), 56) == SQLITE_OK && field[0] == 0 && field[1] == 0 && field[2] == 0) {
    if (field[3] == 1) return QStringConverter::Utf8;
    if (field[3] == 2) return QStringConverter::Utf16LE;
    if (field[3] == 3) return QStringConverter::Utf16BE;
  }
  const QString name = scalar(db, QStringLiteral("PRAGMA encoding"));
  if (name.compare(QLatin1String("UTF-16le"), Qt::CaseInsensitive) == 0) return QStringConverter::Utf16LE;
  if (name.compare(QLatin1String("UTF-16be"), Qt::CaseInsensitive) == 0) return QStringConverter::Utf16BE;
  return QStringConverter::Utf8;
}

// The text `bytes` (hex() of a value of the file) spell in the file's encoding, nought bytes and
// all, as SQLite reads a text or a blob there; `spelt` says whether they spell one whole.
QString textOfFileBytes(sqlite3* db, const QByteArray& bytes, bool* spelt = nullptr) {
  QStringDecoder decode(fileEncodingOf(db), QStringDecoder::Flag::Stateless);
  const QString text = decode.decode(bytes);
  if (spelt) *spelt = !decode.hasError();
  return text;
}

// The objects a file holds, as its schema table lists them, read once for a check that writes
// nothing (a query for each table, index and trigger of the script took a start as long again
// as the rest of its check of the file's own objects). By type and by name as SQLite matches
// names (COLLATE NOCASE: the letters A to Z alike in either case, no others); of two objects of
// one name, the first in the table's order.
class HeldObjects {
 public:
  explicit HeldObjects(sqlite3* db) {
    for (const QStringList& r : rows(db, QStringLiteral("select type, name, sql from sqlite_master order by rowid"))) {
      const QString k = key(r[0], r[1]);
      if (!sql_.contains(k)) sql_.insert(k, r[2]);
    }
  }
  bool has(const QString& type, const QString& name) const { return sql_.contains(key(type, name)); }
  // Its CREATE text (empty for a table's own index); held only when has().
  QString sqlOf(const QString& type, const QString& name) const { return sql_.value(key(type, name)); }

 private:
  static QString key(const QString& type, const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return type + QChar(u'\0') + folded;
  }
  QHash<QString, QString> sql_;
};

// The checks of the stored forms as an earlier release of the program made them: name and
// CREATE text, word for word.
const QMultiHash<QString, QString>& earlierFormChecks() {
  static const QMultiHash<QString, QString> checks = [] {
    QMultiHash<QString, QString> out;
    TADOConnection::SchemaScriptFor(u("kelo"));  // loads the schema resources
    QFile f(QStringLiteral(":/schema/main-earlier-checks.sql"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression create(QStringLiteral("CREATE TRIGGER (\\S+) .*?\\nEND(?=;)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto it = create.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out.insert(m.captured(1), m.captured(0));
    }
    return out;
  }();
  return checks;
}

// Whether the file holds the check of the forms `trigger` (of the script) as an earlier
// release of the program made it: the program's own, replaced by today's at the mending. Compared
// by its words, as every definition of the program's own is (definedOtherwise, the restore's
// check): a tool that wrote the same check out with other blanks made the same check.
// Today's check in the words of a file of the other encoding (CheckWords) is the program's too: a
// file of UTF-16 the last release started holds the UTF-8 file's words, which refuse every code
// there; a tool that copied a file into one of the other encoding copied its checks' words.
bool earlierFormCheck(sqlite3* db, const ExpectedSchema& want, const QStringList& trigger) {
  if (!earlierFormChecks().contains(trigger[0])) return false;
  const auto held = rows(db, QStringLiteral("select sql from sqlite_master where type='trigger' and name=? collate nocase"), {trigger[0]});
  if (held.empty() || held.front().isEmpty()) return false;
  QStringList texts = earlierFormChecks().values(trigger[0]);
  if (want.words() == CheckWords::AnyFile) {
    // A file of UTF-16 an earlier release started holds that release's checks in its words for
    // such a file.
    for (const QString& earlier : earlierFormChecks().values(trigger[0])) texts << CheckedSqlIn(earlier, CheckWords::AnyFile);
    texts << ExpectedSchema(want.baseName(), CheckWords::Utf8File).sqlOf(QStringLiteral("trigger"), trigger[0]);
  } else {
    // A file of UTF-8 a tool copied from one of UTF-16: today's checks or an earlier release's, in
    // the words of such a file.
    texts << CheckedSqlIn(trigger[2], CheckWords::AnyFile);
    for (const QString& earlier : earlierFormChecks().values(trigger[0])) texts << CheckedSqlIn(earlier, CheckWords::AnyFile);
  }
  return std::any_of(texts.begin(), texts.end(), [&](const QString& earlier) { return SqliteSameDefinition(held.front().front(), earlier); });
}

// How the check of the file's own objects names a check of the forms an earlier release made.
const char* const kEarlierDefinition = " 是旧版本的定义";

// The rows of 数据变动 a new file starts with.
QStringList countRowsOf(const ExpectedSchema& want) {
  QStringList kinds;
  if (want.sqlOf(QStringLiteral("table"), u("数据变动")).isEmpty()) return kinds;
  for (const QStringList& r : want.query(u("select 数据 from 数据变动 order by rowid"))) kinds << r.front();
  return kinds;
}

// `definitions`: the indexes and triggers the file holds are compared with the script's too
// (an older release's file is compared once the steps have run; `olderAllowed` as for
// definedOtherwise).
OwnObjectsCheck checkOwnObjects(sqlite3* db, const ExpectedSchema& want, bool definitions, bool olderAllowed) {
  OwnObjectsCheck check;
  const QStringList added = UpgradeAddedColumns();
  const HeldObjects held(db);
  const QString tableType = QStringLiteral("table");
  for (const QStringList& t : want.tables()) {
    const QString table = t[0];
    if (!held.has(tableType, table)) {
      check.missing << u("表 ") + table;
      if (!added.contains(table)) check.notPutBack << u("表 ") + table;
      continue;
    }
    // A text index lacking a table it is kept in cannot be read (its columns neither): the
    // table is named, and put back with its settings.
    if (isTextIndex(t) && textIndexLacksATable(db, want, table)) continue;
    const QStringList columns = columnNames(db, table);
    for (const QStringList& c : want.columns(table)) {
      if (columns.contains(c[0], Qt::CaseInsensitive)) continue;
      check.missing << u("字段 ") + table + QLatin1Char('.') + c[0];
      if (!added.contains(table + QLatin1Char('.') + c[0])) check.notPutBack << u("字段 ") + table + QLatin1Char('.') + c[0];
    }
  }
  for (const auto& [type, caption] : {std::pair{"index", "索引 "}, std::pair{"trigger", "触发器 "}})
    for (const QStringList& o : want.objects(QString::fromLatin1(type)))
      if (!held.has(QString::fromLatin1(type), o[0])) {
        check.missing << u(caption) + o[0];
      } else if (definitions && definedOtherwiseThan(held.sqlOf(QString::fromLatin1(type), o[0]), o, olderAllowed)) {
        // An earlier release's check of the forms is replaced by today's. Anything else the
        // file has under the program's name is not the program's: refused, as the restore
        // refuses an object of the program's name defined otherwise.
        if (QLatin1String(type) == QLatin1String("trigger") && earlierFormCheck(db, want, o)) {
          check.missing << u(caption) + o[0] + u(kEarlierDefinition);
          continue;
        }
        check.missing << u(caption) + o[0] + u(" 的定义不是本系统的");
        check.notPutBack << check.missing.last();
      }
  if (held.has(tableType, u("数据变动")))
    for (const QString& kind : countRowsOf(want))
      if (scalar(db, u("select count(*) from 数据变动 where 数据 = ?"), {kind}).startsWith(QLatin1Char('0')))
        check.missing << u("数据变动 的行 ") + kind;
  return check;
}

// Drops the checks of the forms an earlier release made, which give way to today's, before the
// steps write any value: in a file of UTF-16 the words of the last release refuse every code, the
// trim of a code kept with blanks too. Their names, for putBackObjects.
QSet<QString> dropEarlierFormChecks(sqlite3* db, const ExpectedSchema& want) {
  QSet<QString> earlier;
  for (const QStringList& o : want.objects(QStringLiteral("trigger")))
    if (definedOtherwise(db, QStringLiteral("trigger"), o, false) && earlierFormCheck(db, want, o)) {
      exec(db, QStringLiteral("DROP TRIGGER %1").arg(SqlQuote::Identifier(o[0])));
      earlier.insert(o[0]);
    }
  return earlier;
}

// Puts back every index, trigger and count row of the script the file lacks (after the steps,
// which put back what they make). A unique index over rows it would refuse is left out and
// named in `heldKeys`, with a notice (unless a step told of it already). A text index whose
// keeping triggers were missing has missed rows: it is built again. `earlier`: the checks of an
// earlier release dropped (dropEarlierFormChecks), told replaced, whichever puts them back.
void putBackObjects(sqlite3* db, const ExpectedSchema& want, SchemaUpgrade& result, const QSet<QString>& toldKeys,
                    bool& formChecksPutBack, const QSet<QString>& earlier) {
  QSet<QString> staleTextIndexes;
  for (const QStringList& o : want.objects(QStringLiteral("trigger")))
    if (earlier.contains(o[0]) && hasObject(db, QStringLiteral("trigger"), o[0])) result.replaced << u("触发器 ") + o[0];
  for (const auto& [type, caption] : {std::pair{"index", "索引 "}, std::pair{"trigger", "触发器 "}}) {
    for (const QStringList& o : want.objects(QString::fromLatin1(type))) {
      const QString& name = o[0];
      if (hasObject(db, QString::fromLatin1(type), name) || !hasTable(db, o[1])) continue;
      exec(db, QStringLiteral("SAVEPOINT 补上"));
      const QByteArray text = o[2].toUtf8();
      char* err = nullptr;
      const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &err);
      const QString why = QString::fromUtf8(err ? err : "");
      sqlite3_free(err);
      if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db);
        exec(db, QStringLiteral("ROLLBACK TO 补上"));
        exec(db, QStringLiteral("RELEASE 补上"));
        if ((code & 0xff) != SQLITE_CONSTRAINT) throw EDatabaseError(why + QStringLiteral(" (") + name + QStringLiteral(")"));
        result.heldKeys << name;
        if (!toldKeys.contains(name))
          result.checkNotices << u("主数据库的表 %1 中有重复的记录，不能补上防止重复的唯一索引 %2。为了不丢失数据，系统没有合并或删除"
                              "这些记录，数据库照常使用。请系统管理员核对这些记录，修改或删除多余的一条，下次打开数据库时系统会再次检查。")
                                .arg(o[1], name);
        continue;
      }
      exec(db, QStringLiteral("RELEASE 补上"));
      if (earlier.contains(name)) result.replaced << u(caption) + name;
      else result.putBack << u(caption) + name;
      if (name.contains(u("_形式_"))) formChecksPutBack = true;
      for (const QStringList& t : want.tables())
        if (QString::fromLatin1(type) == QLatin1String("trigger") && t[1].contains(QLatin1String("USING fts5"), Qt::CaseInsensitive) &&
            name.startsWith(t[0] + QLatin1Char('_')))
          staleTextIndexes.insert(t[0]);
    }
  }
  for (const QString& index : staleTextIndexes)
    if (hasTable(db, index)) exec(db, QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(SqlQuote::Identifier(index)));
  if (hasTable(db, u("数据变动")))
    for (const QString& kind : countRowsOf(want))
      if (scalar(db, u("select count(*) from 数据变动 where 数据 = ?"), {kind}).startsWith(QLatin1Char('0'))) {
        rows(db, u("insert into 数据变动 (数据, 次数) values (?, 0)"), {kind});
        result.putBack << u("数据变动 的行 ") + kind;
      }
}

// ---------------------------------------------------------------- one stored form per value

// The blanks a code loses when a window trims it (CodeBlanks, platform/textlength.h) as the
// second argument of SQLite's trim(): those that break a line (the ASCII controls, U+0085,
// U+2028, U+2029) and those that show nothing (U+200B, U+2060, U+FEFF) by char(), so that the
// schema shows each of them, the others as they are in a text, which costs the check less than
// building every one of them for each row.
QString blanksForTrim() {
  static const QString text = [] {
    QStringList written;
    QString plain;
    for (const char16_t code : CodeBlanks()) {
      const QChar c(code);
      if (code < 32 || code == 0x85 || code == 0x2028 || code == 0x2029 || c.category() == QChar::Other_Format)
        written << QString::number(uint(code));
      else
        plain += c;
    }
    return QStringLiteral("char(%1) || '%2'").arg(written.join(QStringLiteral(", ")), plain);
  }();
  return text;
}

struct FormColumn {
  QString name;
  StoredForm form;
  bool notNull;
};

std::vector<FormColumn> formColumns(const ExpectedSchema& want, const QString& table) {
  std::vector<FormColumn> out;
  for (const QStringList& c : want.columns(table))
    if (const StoredForm f = StoredFormOf(c[0], c[1]); f != StoredForm::None) out.push_back({c[0], f, c[2] == QLatin1String("1")});
  return out;
}

// A cell as read: its SQLite type and its value.
struct StoredCell {
  int type = SQLITE_NULL;
  double number = 0;
  QString text;
};

StoredCell cellOf(sqlite3_stmt* st, int i) {
  StoredCell c;
  c.type = sqlite3_column_type(st, i);
  if (c.type == SQLITE_INTEGER || c.type == SQLITE_FLOAT) c.number = sqlite3_column_double(st, i);
  if (c.type == SQLITE_BLOB) c.text = QStringLiteral("<blob>");
  else if (c.type != SQLITE_NULL) {
    // The whole text, a nought byte and what follows it included: read no further, '2015'
    // followed by a nought byte would be taken for the year it is not.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    c.text = QString::fromUtf8(t, sqlite3_column_bytes(st, i));
  }
  return c;
}

// Whether a written date names its year, as the date read from it has it: a text such as
// "3月5日" or "5-6 8:30" is read with this year, which the file never meant.
bool writesItsYear(const QString& text, TDateTime value) {
  const QString narrow = NarrowInputText(text);
  qsizetype i = 0;
  while (i < narrow.size() && !(narrow[i] >= QLatin1Char('0') && narrow[i] <= QLatin1Char('9'))) ++i;
  const qsizetype start = i;
  while (i < narrow.size() && narrow[i] >= QLatin1Char('0') && narrow[i] <= QLatin1Char('9')) ++i;
  const QString run = narrow.mid(start, i - start);
  if (run.isEmpty() || run.size() > 4) return false;
  const int year = run.toInt();
  return TypedYear(year) == YearOf(value);
}

// What the program reads a stored date as: a day number as cdate reads it, a text as the one
// reader of written dates reads it (a text without its year is no stored date); empty text
// as null. Nothing when it cannot be read; `null` set when it reads as null.
std::optional<QString> readStoredDate(const StoredCell& c, bool& null) {
  null = false;
  if (c.type == SQLITE_INTEGER || c.type == SQLITE_FLOAT) {
    if (!IsJetDayNumber(c.number)) return std::nullopt;
    return JetDateText(c.number);
  }
  if (c.type != SQLITE_TEXT) return std::nullopt;
  if (c.text.trimmed().isEmpty()) {
    null = true;
    return QString();
  }
  if (const std::optional<TDateTime> d = ParseJetDate(c.text)) return JetDateText(*d);
  TDateTime typed = 0;
  if (TryReadTypedDate(c.text, typed) && writesItsYear(c.text, typed)) return JetDateText(typed);
  return std::nullopt;
}

// What the program reads a stored amount as: a number as the money type takes a double, a
// text as the one reader of typed amounts reads it. Nothing when it cannot be read or lies
// beyond the money type.
std::optional<Money> readStoredMoney(const StoredCell& c) {
  if (c.type == SQLITE_INTEGER || c.type == SQLITE_FLOAT) {
    try {
      const Money m = Money::fromDouble(c.number);
      if (!WithinMoneyLimit(m)) return std::nullopt;
      return m;
    } catch (const Exception&) {
      return std::nullopt;
    }
  }
  if (c.type != SQLITE_TEXT) return std::nullopt;
  return TryReadTypedAmount(c.text);
}

// The cells one pass of bringing values into form rewrites, each inside a savepoint. An update
// of a table is compiled with every trigger it fires (the file's form checks among them), which
// costs far more than running it: each statement is prepared once and run for every cell.
class CellWrites {
 public:
  explicit CellWrites(sqlite3* db) : db_(db) {}
  CellWrites(const CellWrites&) = delete;
  CellWrites& operator=(const CellWrites&) = delete;
  ~CellWrites() {
    for (const auto& [sql, st] : statements_) sqlite3_finalize(st);
  }

  // Writes one cell: false (and nothing written) when a key of the table refuses the value,
  // that is when it would make the row one with another.
  bool write(const QString& table, const QString& column, qint64 row, const std::function<void(sqlite3_stmt*)>& bind) {
    run(QByteArrayLiteral("SAVEPOINT 改写"));
    sqlite3_stmt* st =
        statement(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(SqlQuote::Identifier(table), SqlQuote::Identifier(column)).toUtf8());
    bind(st);
    sqlite3_bind_int64(st, 2, row);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      run(QByteArrayLiteral("RELEASE 改写"));
      return true;
    }
    const int code = sqlite3_extended_errcode(db_);
    const QString why = SqliteFailureOf(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    run(QByteArrayLiteral("ROLLBACK TO 改写"));
    run(QByteArrayLiteral("RELEASE 改写"));
    if ((code & 0xff) == SQLITE_CONSTRAINT) return false;
    throw EDatabaseError(why + QStringLiteral(" (") + table + QLatin1Char('.') + column + QStringLiteral(")"));
  }

 private:
  sqlite3_stmt* statement(const QByteArray& sql) {
    sqlite3_stmt*& st = statements_[sql];
    if (!st && sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
      st = nullptr;
      statements_.erase(sql);
      failOn(db_, QString::fromUtf8(sql));
    }
    return st;
  }
  void run(const QByteArray& sql) {
    sqlite3_stmt* st = statement(sql);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
      sqlite3_reset(st);
      return;
    }
    const QString why = SqliteFailureOf(db_);
    sqlite3_reset(st);
    throw EDatabaseError(why + QStringLiteral(" (") + QString::fromUtf8(sql) + QStringLiteral(")"));
  }

  sqlite3* db_;
  std::map<QByteArray, sqlite3_stmt*> statements_;
};

// Whether another bill of the house, item and estate of the bill `row` holds the year (or the
// month) `text` with the row's month (or year) as stored: the bill the row would double, had
// its year or month that text. Compared as the bills' unique key compares them.
bool billMonthTaken(sqlite3* db, qint64 row, bool year, const QString& text) {
  const QString period = year ? QStringLiteral("o.年度 = ?2 and o.月份 = r.月份") : QStringLiteral("o.年度 = r.年度 and o.月份 = ?2");
  const auto found = rows(db,
                          QStringLiteral("select 1 from 收费明细表 r, 收费明细表 o where r.rowid = cast(?1 as integer) and o.rowid <> r.rowid and "
                                         "o.房屋代码 = r.房屋代码 and o.收费名称 = r.收费名称 and "
                                         "ifnull(o.小区代码, '') = ifnull(r.小区代码, '') collate nocase and ") +
                              period + QStringLiteral(" limit 1"),
                          {QString::number(row), text});
  return !found.empty();
}

struct FoundCell {
  qint64 row;
  const FormColumn* column;
  StoredCell cell;
};

// What a reading of a table's rows off their forms found: the cells to bring (in the order of
// the rows) and the names of the code columns holding a code with blanks around it.
struct OffForm {
  std::vector<FoundCell> cells;
  QSet<QString> blankColumns;
};

// One step's rows off their forms, `sql` read on `db` with its two parameters (when `range`) the
// first and last rowid of the step. False with `error` set when SQLite refused or stopped it.
struct FormRead {
  const FormColumn* column;
  int value;  // the value's column in the result (-1: a code, only its flag is read)
  int inForm;
};

// The verdicts of a table's form conditions reached by one connection's reading of it, each by
// its column (the condition's place in the reading) and the value it judged: its SQLite type and
// its bytes as kept (a text in the file's encoding, unconverted). A condition reads nothing but
// the value and its column's declaration (affinity, comparison), so every cell of the column
// holding the same value gets the same verdict: a bill table holds a few dozen dates, amounts
// and codes in a million cells, and each is judged once. The reading asks for a verdict kept
// (kept_form_verdict) before the condition runs, and keeps the condition's (keep_form_verdict);
// the verdicts are handed to both as a pointer bound to the statement's $form_verdicts.
class FormVerdicts {
 public:
  static constexpr const char* kPointer = "form verdicts";
  // The verdict kept for `value` in column `column`: 1 in form, 0 off it; null when none is.
  static void kept(sqlite3_context* context, int, sqlite3_value** args) {
    auto* self = static_cast<FormVerdicts*>(sqlite3_value_pointer(args[0], kPointer));
    // A column of mostly distinct values (past kMostKept of them) is judged cell by cell again:
    // looking up what never repeats would only cost time and memory.
    const auto found = self && keptAtAll(args[2]) && !self->full(args[1]) ? self->verdicts_.find(self->keyOf(args[1], args[2])) : decltype(self->verdicts_.end()){};
    if (self && found != self->verdicts_.end()) sqlite3_result_int(context, found->second);
    else sqlite3_result_null(context);
  }
  // Keeps the condition's verdict (args[3]) of the value, and gives it back as it came: a
  // verdict other than 0 or 1 (none of the conditions gives one) is not kept.
  static void keep(sqlite3_context* context, int, sqlite3_value** args) {
    auto* self = static_cast<FormVerdicts*>(sqlite3_value_pointer(args[0], kPointer));
    if (self && sqlite3_value_type(args[3]) == SQLITE_INTEGER) {
      const sqlite3_int64 verdict = sqlite3_value_int64(args[3]);
      if ((verdict == 0 || verdict == 1) && keptAtAll(args[2]) && !self->full(args[1]) &&
          self->verdicts_.emplace(self->keyOf(args[1], args[2]), int(verdict)).second)
        ++self->keptIn_[sqlite3_value_int64(args[1])];
    }
    sqlite3_result_value(context, args[3]);
  }
  // Makes both functions known to `db`. They hold nothing of their own, so a connection that
  // knows them already (SQLite refuses to make them again while a statement of it is at work)
  // keeps them as they are.
  static void knownTo(sqlite3* db) {
    for (const auto& [name, args, function] : {std::tuple{"kept_form_verdict", 3, &FormVerdicts::kept},
                                               std::tuple{"keep_form_verdict", 4, &FormVerdicts::keep}}) {
      const int rc = sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, function, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) failOn(db, QString::fromUtf8(name));
    }
  }

  // `condition` of the value `x` in the reading's column `column`, judged once for each value.
  static QString judgedOnce(int column, const QString& x, const QString& condition) {
    return QStringLiteral("coalesce(kept_form_verdict($form_verdicts, %1, %2), keep_form_verdict($form_verdicts, %1, %2, %3))")
        .arg(column)
        .arg(x, condition);
  }

 private:
  // The most verdicts kept for one column: a column's repeated values (dates, amounts, codes of a
  // large office: a few thousand at the most) fit; one of distinct values stops being kept there.
  static constexpr int kMostKept = 8192;
  bool full(sqlite3_value* column) const {
    const auto kept = keptIn_.find(sqlite3_value_int64(column));
    return kept != keptIn_.end() && kept->second >= kMostKept;
  }
  // A value longer than a date, an amount or a code (a long text another program left) is judged
  // cell by cell and never kept: the verdicts kept stay small whatever the cells hold.
  static constexpr int kLongestKept = 256;
  // (The bytes asked for after the blob, as keyOf does: a file's UTF-16 text is measured as kept,
  // never converted.)
  static bool keptAtAll(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return true;
    sqlite3_value_blob(value);
    return sqlite3_value_bytes(value) <= kLongestKept;
  }

  const std::string& keyOf(sqlite3_value* column, sqlite3_value* value) {
    key_.clear();
    const sqlite3_int64 place = sqlite3_value_int64(column);
    key_.append(reinterpret_cast<const char*>(&place), sizeof place);
    const int type = sqlite3_value_type(value);
    key_.push_back(char(type));
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 n = sqlite3_value_int64(value);
      key_.append(reinterpret_cast<const char*>(&n), sizeof n);
    } else if (type == SQLITE_FLOAT) {
      const double d = sqlite3_value_double(value);
      key_.append(reinterpret_cast<const char*>(&d), sizeof d);
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      // The bytes first, then their count: so SQLite hands a text over as kept, in the file's
      // encoding (asked for as text, it would convert a file's UTF-16).
      const void* bytes = sqlite3_value_blob(value);
      const int size = sqlite3_value_bytes(value);
      if (size > 0) key_.append(static_cast<const char*>(bytes), size_t(size));
    }
    return key_;
  }

  std::unordered_map<std::string, int> verdicts_;
  std::unordered_map<sqlite3_int64, int> keptIn_;
  std::string key_;
};

bool readOffForm(sqlite3* db, const QByteArray& sql, const std::vector<FormRead>& read, const std::pair<qint64, qint64>* range,
                 OffForm& out, QString& error, FormVerdicts* verdicts) {
  if (verdicts) FormVerdicts::knownTo(db);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    error = SqliteFailureOf(db);
    return false;
  }
  if (verdicts) sqlite3_bind_pointer(st, sqlite3_bind_parameter_index(st, "$form_verdicts"), verdicts, FormVerdicts::kPointer, nullptr);
  if (range) {
    sqlite3_bind_int64(st, 1, range->first);
    sqlite3_bind_int64(st, 2, range->second);
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    for (const FormRead& r : read) {
      if (sqlite3_column_int(st, r.inForm) != 0) continue;
      if (r.value < 0) out.blankColumns.insert(r.column->name);
      else out.cells.push_back({sqlite3_column_int64(st, 0), r.column, cellOf(st, r.value)});
    }
  if (rc != SQLITE_DONE) error = SqliteFailureOf(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

// Reads a large table's rows off their forms (`sql` with the first and last rowid of a step as
// its parameters) in steps of rowids, on `db` and at once on connections of their own in other
// threads, one per processor beyond this one's (up to ReadersOfStoredForms in all): the reading
// of every value is SQLite evaluating each column's form condition on each row, which one
// processor does for a million bill rows in several seconds. The other connections read the file
// as committed: only before the transaction of `db` wrote anything (the caller's word) do they
// read what `db` reads. A step another connection could not read (the file locked, refused) is
// read on `db` after the others. Each step's rows go where the step is in the table, so what is
// found is in the order of the rows, as one reading through the table finds it. The progress
// handler of `db` (the window of the work) is called while this thread reads; when it stops the
// reading, the other connections stop too and the error of `db` is raised. False when the table is
// too small or there is no other processor: the caller reads it in one statement.
bool readOffFormAtOnce(sqlite3* db, const QString& table, const QByteArray& sql, const std::vector<FormRead>& read, OffForm& out,
                       bool judgedOnce) {
  const int readers = std::min<int>(ReadersOfStoredForms, int(std::thread::hardware_concurrency()));
  if (readers < 2) return false;
  qint64 low = 0, high = -1;
  {
    sqlite3_stmt* st = nullptr;
    const QByteArray ends = QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(SqlQuote::Identifier(table)).toUtf8();
    if (sqlite3_prepare_v2(db, ends.constData(), int(ends.size()), &st, nullptr) != SQLITE_OK) failOn(db, QString::fromUtf8(ends));
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
      low = sqlite3_column_int64(st, 0);
      high = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
  }
  if (high < low || quint64(high) - quint64(low) < quint64(RowsReadAtOnce)) return false;
  // Steps small enough that the threads end close together, each a statement of its own. The
  // rowids are counted from the least one up to `last`, which is never beyond 2^64 - 1 (the count
  // of rowids itself may be 2^64); no sum below goes past `last`.
  const quint64 last = quint64(high) - quint64(low);
  const quint64 stepRows = std::max<quint64>(last / quint64(readers * 16) + 1, quint64(RowsReadAtOnce) / 64 + 1);
  std::vector<std::pair<qint64, qint64>> steps;
  for (quint64 at = 0;; at += stepRows) {
    const quint64 end = last - at < stepRows ? last : at + stepRows - 1;
    steps.emplace_back(qint64(quint64(low) + at), qint64(quint64(low) + end));
    if (end == last) break;
  }
  std::vector<OffForm> results(steps.size());
  std::vector<char> readThere(steps.size(), 0);
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  const char* file = sqlite3_db_filename(db, "main");
  auto otherReader = [&] {
    sqlite3* own = nullptr;
    if (sqlite3_open_v2(file, &own, SQLITE_OPEN_READONLY, SqliteOwnVfs()) != SQLITE_OK) {
      sqlite3_close_v2(own);
      return;
    }
    // The program's functions, as on `db`: every step is judged by the same conditions.
    RegisterJetFunctions(own);
    FormVerdicts verdicts;
    sqlite3_progress_handler(own, 50000, [](void* s) { return static_cast<std::atomic<bool>*>(s)->load() ? 1 : 0; }, &stop);
    for (size_t i; !stop.load() && (i = next.fetch_add(1)) < steps.size();) {
      QString error;
      OffForm part;
      if (!readOffForm(own, sql, read, &steps[i], part, error, judgedOnce ? &verdicts : nullptr)) continue;  // read on `db` afterwards
      results[i] = std::move(part);
      readThere[i] = 1;
    }
    sqlite3_close_v2(own);
  };
  std::vector<std::thread> others;
  for (int n = 1; n < readers; ++n) others.emplace_back(otherReader);
  struct Join {
    std::vector<std::thread>& others;
    std::atomic<bool>& stop;
    ~Join() {
      stop = true;
      for (std::thread& t : others) t.join();
    }
  };
  QString error;
  bool stopped = false;
  FormVerdicts verdicts;
  {
    const Join join{others, stop};
    for (size_t i; (i = next.fetch_add(1)) < steps.size();) {
      if (!readOffForm(db, sql, read, &steps[i], results[i], error, judgedOnce ? &verdicts : nullptr)) {
        stopped = true;
        break;
      }
      readThere[i] = 1;
    }
    if (!stopped) {
      // The others' last steps (a sixteenth of a reader's share each).
      for (std::thread& t : others) t.join();
      others.clear();
    }
  }
  if (stopped) throw EDatabaseError(QString::fromUtf8(sql) + QStringLiteral(": ") + error);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (!readThere[i] && !readOffForm(db, sql, read, &steps[i], results[i], error, judgedOnce ? &verdicts : nullptr))
      throw EDatabaseError(QString::fromUtf8(sql) + QStringLiteral(": ") + error);
    for (FoundCell& c : results[i].cells) out.cells.push_back(std::move(c));
    out.blankColumns.unite(results[i].blankColumns);
  }
  return true;
}

// One pass over the table: the dates and amounts off their forms are brought into them, and
// the code columns holding a code with blanks around it are added to `blankCodes`
// ("table.column") for bringCodes, which then reads only those. `atOnce`: nothing was written
// yet in the transaction, so a large table may be read by other connections as well.
void bringDatesAndAmounts(sqlite3* db, CheckWords words, const QString& table, const std::vector<FormColumn>& columns,
                          std::vector<LeftValue>& left, QMap<QString, int>& brought, QSet<QString>& blankCodes, bool atOnce) {
  QStringList selected, offForm;
  std::vector<FormRead> read;
  // Judged once for each value of a column (FormVerdicts), or in every cell.
  const bool judgedOnce = StoredFormsJudgedOncePerValue;
  for (const FormColumn& c : columns) {
    if (c.form == StoredForm::None) continue;
    const QString x = SqlQuote::Identifier(c.name);
    const bool code = c.form == StoredForm::Code;
    if (!code) selected << x;
    const QString condition = StoredFormCondition(c.form, x, words);
    selected << condition;
    offForm << QStringLiteral("NOT ") + (judgedOnce ? FormVerdicts::judgedOnce(int(read.size()), x, condition) : condition);
    const int last = int(selected.size());  // the result's column 0 is the rowid
    read.push_back({&c, code ? -1 : last - 1, last});
  }
  if (read.empty()) return;
  const QString columnsRead = selected.join(QStringLiteral(", ")), from = SqlQuote::Identifier(table),
                offAny = offForm.join(QStringLiteral(" OR "));
  OffForm off;
  const QByteArray inSteps =
      QStringLiteral("SELECT rowid, %1 FROM %2 WHERE (%3) AND rowid BETWEEN ?1 AND ?2").arg(columnsRead, from, offAny).toUtf8();
  if (!atOnce || !readOffFormAtOnce(db, table, inSteps, read, off, judgedOnce)) {
    const QByteArray sql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3").arg(columnsRead, from, offAny).toUtf8();
    QString error;
    FormVerdicts verdicts;
    if (!readOffForm(db, sql, read, nullptr, off, error, judgedOnce ? &verdicts : nullptr))
      throw EDatabaseError(QString::fromUtf8(sql) + QStringLiteral(": ") + error);
  }
  for (const QString& name : off.blankColumns) blankCodes.insert(table + QLatin1Char('.') + name);
  const std::vector<FoundCell>& found = off.cells;
  CellWrites cells(db);
  for (const FoundCell& f : found) {
    const QString& column = f.column->name;
    auto keep = [&](const char* why) { left.push_back({table, f.row, column, f.cell.text, u(why)}); };
    if (f.column->form == StoredForm::Date) {
      bool null = false;
      const std::optional<QString> text = readStoredDate(f.cell, null);
      if (!text) {
        keep("不能读作日期");
        continue;
      }
      if (null && f.column->notNull) {
        keep("空的日期，而这个字段不能为空");
        continue;
      }
      const QByteArray bytes = text->toUtf8();
      if (!cells.write(table, column, f.row, [&](sqlite3_stmt* st) {
            if (null) sqlite3_bind_null(st, 1);
            else sqlite3_bind_text(st, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
          }))
        keep("改写后与另一条记录重复");
      else
        ++brought[table + QLatin1Char('.') + column];
    } else if (f.column->form == StoredForm::Year || f.column->form == StoredForm::Month) {
      const bool year = f.column->form == StoredForm::Year;
      // An empty text names no month, as null does.
      const bool empty = f.cell.type == SQLITE_TEXT && f.cell.text.trimmed().isEmpty();
      if (empty && f.column->notNull) {
        keep(year ? "空的年份，而这个字段不能为空" : "空的月份，而这个字段不能为空");
        continue;
      }
      const std::optional<QString> text = empty ? std::optional<QString>(QString())
                                          : f.cell.type == SQLITE_TEXT || f.cell.type == SQLITE_INTEGER
                                              ? StoredPeriodText(f.column->form, f.cell.text)
                                              : std::nullopt;
      if (!text) {
        keep(year ? "不能读作年份" : "不能读作月份");
        continue;
      }
      // Under the bills' unique key a month rewritten as another bill of the house, item and
      // month holds it would make two bills one: the key refuses it and the value is kept.
      // The key may be held back over doubled rows the administrator has still to settle; the
      // bill the rewritten row would double is then looked for as the key would find it.
      const QByteArray bytes = text->toUtf8();
      if (!empty && table.compare(u("收费明细表"), Qt::CaseInsensitive) == 0 &&
          !hasObject(db, QStringLiteral("index"), u("收费明细表_房屋_月份")) && billMonthTaken(db, f.row, year, *text)) {
        keep("改写后与另一条记录重复");
        continue;
      }
      if (!cells.write(table, column, f.row, [&](sqlite3_stmt* st) {
            if (empty) sqlite3_bind_null(st, 1);
            else sqlite3_bind_text(st, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
          }))
        keep("改写后与另一条记录重复");
      else
        ++brought[table + QLatin1Char('.') + column];
    } else if (f.column->form == StoredForm::Number) {
      // A text of digits (full-width ones too, blanks around) is the number it spells; an empty
      // text names none, as null does. A fraction or anything else is no number the program
      // wrote: kept as stored and listed.
      const bool empty = f.cell.type == SQLITE_TEXT && f.cell.text.trimmed().isEmpty();
      const std::optional<qint64> n = f.cell.type == SQLITE_TEXT && !empty ? ReadStoredWholeNumber(f.cell.text) : std::nullopt;
      if (!empty && !n) {
        keep("不能读作整数");
        continue;
      }
      if (!cells.write(table, column, f.row, [&](sqlite3_stmt* st) {
            if (empty) sqlite3_bind_null(st, 1);
            else sqlite3_bind_int64(st, 1, *n);
          }))
        keep("改写后与另一条记录重复");
      else
        ++brought[table + QLatin1Char('.') + column];
    } else if (f.column->form == StoredForm::Name) {
      // What the byte stood for cannot be known: the name stays as stored, listed whole.
      left.push_back({table, f.row, column, f.cell.text, u("不能读作名称（含有零字节）")});
    } else {
      const std::optional<Money> amount = readStoredMoney(f.cell);
      if (!amount) {
        keep(f.cell.type == SQLITE_TEXT ? "不能读作金额" : "超出金额的范围");
        continue;
      }
      if (!cells.write(table, column, f.row, [&](sqlite3_stmt* st) {
            if (amount->units() % Money::kScale == 0) sqlite3_bind_int64(st, 1, amount->units() / Money::kScale);
            else sqlite3_bind_double(st, 1, double(amount->units()) / double(Money::kScale));
          }))
        keep("改写后与另一条记录重复");
      else
        ++brought[table + QLatin1Char('.') + column];
    }
  }
}

// A code with blanks around it is trimmed where that makes no two records one: a keyed code
// only where no other record of its table (of its estate) holds the trimmed code, a code naming
// one only where the record it names was trimmed too or never had the blanks.
const CodeRegister kCodeRegisters[] = {
    {"小区资料", "小区代码", false, "小区代码"},
    {"权限表", "代码", false, nullptr},
    {"楼层信息", "代码", false, "楼层代码"},
    {"房型信息", "代码", false, "房型代码"},
    {"产权状况", "代码", false, "产权状况代码"},
    {"客户类型", "代码", false, "客户类型代码"},
    {"押金类别", "代码", false, "押金类别代码"},
    {"客户资料", "客户代码", false, "客户代码"},
    {"关联单位", "关联单位", false, "关联单位"},
    {"楼宇资料", "楼宇代码", true, "楼宇代码"},
    {"房屋资料", "房屋代码", true, "房屋代码"},
    {"收费项目", "收费名称", true, "收费名称", "收费项目", true},
    {"保洁项目", "保洁代码", false, "保洁代码"},
    {"设备表", "设备代码", false, "设备代码"},
    {"业主投诉表", "投诉单号", false, nullptr},
};

// The operators' codes as the rows of the estates and the work log name them.
bool namesAnOperator(const QString& table, const QString& column) {
  return column == u("代码") && (table == u("权限小区表") || table == u("员工工作日志"));
}

// The key of a record kept as stored, as the rows naming it compare its code (exactly, letters a
// to z without regard to case), with its estate (letter case aside).
QString keptKey(const QString& estate, const QString& code) {
  return SqlQuote::NoCaseKey(TypedCode(estate)) + QLatin1Char('\n') + SqlQuote::NoCaseKey(code);
}

// The tables whose rows name a house by its code and may carry no estate (the ledgers): such a
// row belongs to the house of the lowest estate code keeping its code.
QStringList rowsNamingHouses(sqlite3* db, const ExpectedSchema& want, const QString& keyTable, const QString& keyColumn) {
  QStringList out;
  for (const QStringList& t : want.tables())
    if (t[0] != keyTable && hasTable(db, t[0]) && hasColumn(db, t[0], keyColumn) && hasColumn(db, t[0], u("小区代码"))) out << t[0];
  return out;
}

// The text a code another tool wrote as bytes spells: their UTF-8, without a nought byte; nothing
// for bytes that are no such text.
std::optional<QString> CodeOfBytes(sqlite3* db, const QByteArray& bytes) {
  bool spelt = false;
  const QString text = textOfFileBytes(db, bytes, &spelt);
  if (!spelt || text.contains(QChar(u'\0'))) return std::nullopt;
  return text;
}

// `blankCodes` names the columns ("table.column") holding a code with blanks around it (as the
// pass over the dates and amounts found them): only those are read again.
void bringCodes(sqlite3* db, const ExpectedSchema& want, std::vector<LeftValue>& left, QMap<QString, int>& brought,
                const QSet<QString>& blankCodes) {
  CellWrites cells(db);
  // Every code column of the file, by table.
  std::vector<std::pair<QString, std::vector<FormColumn>>> tables;
  for (const QStringList& t : want.tables()) {
    if (!hasTable(db, t[0])) continue;
    std::vector<FormColumn> codes;
    for (const FormColumn& c : formColumns(want, t[0]))
      if (c.form == StoredForm::Code && hasColumn(db, t[0], c.name)) codes.push_back(c);
    if (!codes.empty()) tables.emplace_back(t[0], codes);
  }
  QSet<QString> done;  // "table.column" brought already
  // Trims the codes of one column; `blocked` says whether a row's code names a record kept as
  // stored. Rows whose trimmed code another record of the table's key holds are kept too.
  auto trimColumn = [&](const QString& table, const QString& column, const std::function<bool(const QString& estate, const QString& code)>& blocked,
                        const std::function<const char*(qint64 row, const QString& estate, const QString& code)>& taken,
                        QSet<QString>* keptCodes) {
    done.insert(table + QLatin1Char('.') + column);
    if (!blankCodes.contains(table + QLatin1Char('.') + column)) return;
    const bool withEstate = hasColumn(db, table, u("小区代码"));
    const QString x = SqlQuote::Identifier(column);
    const auto found = rows(db, QStringLiteral("SELECT rowid, %1, %2, CASE WHEN typeof(%1) = 'blob' THEN hex(%1) END, "
                                               "CASE WHEN typeof(%1) <> 'blob' AND instr(%1, %5) > 0 THEN hex(%1) END "
                                               "FROM %3 WHERE NOT %4 ORDER BY rowid")
                                    .arg(x, withEstate ? u("ifnull(小区代码, '')") : QStringLiteral("''"), SqlQuote::Identifier(table),
                                         StoredFormCondition(StoredForm::Code, x, want.words()),
                                         want.words() == CheckWords::Utf8File ? QStringLiteral("x'00'") : QStringLiteral("char(0)")));
    for (const QStringList& r : found) {
      const qint64 row = r[0].toLongLong();
      // A code written as bytes is the text they spell in the file's encoding, when they spell one.
      const std::optional<QString> read = r[3].isNull() ? std::optional<QString>(r[1]) : CodeOfBytes(db, QByteArray::fromHex(r[3].toLatin1()));
      const QString code = read.value_or(QStringLiteral("<blob>"));
      const QString trimmed = TypedCode(code);
      auto keep = [&](const char* why) {
        left.push_back({table, row, column, code, u(why)});
        if (keptCodes) keptCodes->insert(keptKey(r[2], code));
      };
      if (!read) {
        keep("不能读作代码（字节数据不是文字）");
        continue;
      }
      // A text holding a nought byte: no code a window types or a statement finds. Kept as
      // stored, and listed whole (the text read above ends at the nought byte).
      if (!r[4].isNull()) {
        const QString whole = textOfFileBytes(db, QByteArray::fromHex(r[4].toLatin1()));
        left.push_back({table, row, column, whole, u("不能读作代码（含有零字节）")});
        if (keptCodes) keptCodes->insert(keptKey(r[2], whole));
        continue;
      }
      if (blocked && blocked(r[2], code)) {
        keep("它所指的记录的代码原样保留");
        continue;
      }
      if (const char* why = taken ? taken(row, r[2], code) : nullptr) {
        keep(why);
        continue;
      }
      const QByteArray bytes = trimmed.toUtf8();
      if (!cells.write(table, column, row,
                       [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT); }))
        keep("去掉空格后与另一条记录重复");
      else
        ++brought[table + QLatin1Char('.') + column];
    }
  };
  for (const CodeRegister& kind : kCodeRegisters) {
    const QString keyTable = u(kind.table), keyColumn = u(kind.column);
    if (!hasTable(db, keyTable) || !hasColumn(db, keyTable, keyColumn)) continue;
    const bool perEstate = kind.perEstate && hasColumn(db, keyTable, u("小区代码"));
    QSet<QString> kept;  // keptKey of the records kept as stored
    // Houses and buildings: a row naming one without an estate may be read as another
    // estate's record of its code.
    // The ledgers are looked for only when the key column itself is brought: a pass over a few
    // columns (the payments' methods, ahead of the steps that mend the file's search indexes)
    // reads no other table's columns, as a search index not yet mended cannot be read.
    const bool houses = keyTable == u("房屋资料") || keyTable == u("楼宇资料");
    const QStringList ledgers = houses && blankCodes.contains(keyTable + QLatin1Char('.') + keyColumn)
                                    ? rowsNamingHouses(db, want, keyTable, keyColumn)
                                    : QStringList();
    // The codes more than one record reads as, by the terms the windows judge a code taken with
    // (KeptCodeIs compares KeptCodeKey: the code without the blanks around it, letters a to z
    // without regard to case; within the estate by KeptEstateKey), and for the houses in any
    // estate too. Trimming leaves a record's reading as it was, so one reading of the table
    // before the first trim judges every row. Read when a row of the table needs it.
    std::optional<QSet<QString>> readTwice, readTwiceAnywhere;
    auto readsOfMany = [&](bool withEstate) {
      const QString code = KeptCodeKey(SqlQuote::Identifier(keyColumn));
      const QString estate = withEstate ? KeptEstateKey() : QStringLiteral("''");
      QSet<QString> keys;
      for (const QStringList& r : rows(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 IS NOT NULL GROUP BY %1, %2 HAVING count(*) > 1")
                                               .arg(code, estate, SqlQuote::Identifier(keyTable), SqlQuote::Identifier(keyColumn))))
        keys.insert(SqlQuote::NoCaseKey(r[1]) + QLatin1Char('\n') + SqlQuote::NoCaseKey(r[0]));
      return keys;
    };
    trimColumn(keyTable, keyColumn, nullptr,
               [&](qint64, const QString& estate, const QString& code) -> const char* {
                 const QString trimmed = TypedCode(code);
                 // Taken: another record reads as the trimmed code, whatever blanks it was kept with.
                 if (!readTwice) readTwice = readsOfMany(perEstate);
                 if (readTwice->contains(SqlQuote::NoCaseKey(perEstate ? estate : QString()) + QLatin1Char('\n') + SqlQuote::NoCaseKey(trimmed)))
                   return "去掉空格后与另一条记录的代码相同";
                 // A row without an estate belongs to the house of the lowest estate code keeping
                 // its code as written: where another estate's house reads as the trimmed code,
                 // such rows of the code as kept or as trimmed would change houses. Buildings alike
                 // (the houses, bills and ledgers name a building by its code and estate).
                 if (!houses) return nullptr;
                 if (!readTwiceAnywhere) readTwiceAnywhere = readsOfMany(false);
                 if (readTwiceAnywhere->contains(QStringLiteral("\n") + SqlQuote::NoCaseKey(trimmed)))
                   for (const QString& ledger : ledgers)
                     if (!scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IN (?, ?) AND coalesce(小区代码, '') = ''")
                                         .arg(SqlQuote::Identifier(ledger), SqlQuote::Identifier(keyColumn)),
                                 {trimmed, code})
                              .startsWith(QLatin1Char('0')))
                       return keyTable == u("楼宇资料") ? "去掉空格后，没有写小区的记录会归到另一个小区的同代码楼宇"
                                                        : "去掉空格后，没有写小区的记录会归到另一个小区的同代码房屋";
                 return nullptr;
               },
               &kept);
    for (auto& [table, codes] : tables) {
      for (const FormColumn& c : codes) {
        if (done.contains(table + QLatin1Char('.') + c.name)) continue;
        const bool names = kind.reference ? c.name == u(kind.reference) || (kind.alsoReference && c.name == u(kind.alsoReference))
                                          : keyTable == u("权限表") && namesAnOperator(table, c.name);
        if (!names) continue;
        trimColumn(table, c.name,
                   [&](const QString& estate, const QString& code) {
                     if (kept.isEmpty()) return false;
                     const QString key = keptKey(perEstate ? estate : QString(), code);
                     if (!perEstate || TypedCode(estate).isEmpty()) {
                       // A row without an estate may name the record of any estate.
                       const QString codeKey = key.section(QLatin1Char('\n'), 1);
                       for (const QString& k : kept)
                         if (k.section(QLatin1Char('\n'), 1) == codeKey) return true;
                       return false;
                     }
                     if (kind.everyEstatesWithoutOne && kept.contains(keptKey(QString(), code))) return true;
                     return kept.contains(key);
                   },
                   nullptr, nullptr);
      }
    }
  }
  // Codes no table keys: trimmed where the table's own keys let them.
  for (auto& [table, codes] : tables)
    for (const FormColumn& c : codes)
      if (!done.contains(table + QLatin1Char('.') + c.name)) trimColumn(table, c.name, nullptr, nullptr, nullptr);
}

// Whether an item is still charged is kept as "是" or "否": "否" where nothing was chosen (empty,
// Null) or another tool kept another word, which the item window shows and saves as "否" and every
// list reads so (only "是" stops an item). A value the pass over the codes left as stored (a nought
// byte, bytes) stays so, listed by it.
void bringItemsStopped(sqlite3* db, CheckWords words, QMap<QString, int>& brought) {
  const QString table = u("收费项目"), column = u("停止收费");
  if (!hasTable(db, table) || !hasColumn(db, table, column)) return;
  exec(db, QStringLiteral("UPDATE 收费项目 SET 停止收费 = '否' WHERE 停止收费 IS NOT '是' AND 停止收费 IS NOT '否' AND %1")
               .arg(StoredFormCondition(StoredForm::Code, column, words)));
  if (const int n = sqlite3_changes(db); n > 0) brought[table + QLatin1Char('.') + column] += n;
}

// Brings every value of the file into its stored form; what cannot be read, or would make two
// records one, stays as it is and is listed in `left`.
// `atOnce`: nothing was written yet in the transaction of `db` (bringDatesAndAmounts).
void bringIntoStoredForms(sqlite3* db, const ExpectedSchema& want, std::vector<LeftValue>& left, QMap<QString, int>& brought,
                          bool atOnce = false) {
  QSet<QString> blankCodes;
  for (const QStringList& t : want.tables()) {
    if (!hasTable(db, t[0])) continue;
    std::vector<FormColumn> columns;
    for (const FormColumn& c : formColumns(want, t[0]))
      if (hasColumn(db, t[0], c.name)) columns.push_back(c);
    bringDatesAndAmounts(db, want.words(), t[0], columns, left, brought, blankCodes, atOnce);
  }
  bringCodes(db, want, left, brought, blankCodes);
  bringItemsStopped(db, want.words(), brought);
}

// Brings the payments' methods and the bills' states into their form ahead of the steps that
// link rows by them: a method another hand kept as ' 现金' is the 现金 the program reads. What
// cannot be brought is left for the pass over every form, which lists it.
void bringPaymentMethods(sqlite3* db, const ExpectedSchema& want, QMap<QString, int>& brought) {
  QSet<QString> columns;
  for (const QStringList& t : want.tables())
    for (const FormColumn& c : formColumns(want, t[0]))
      if (c.form == StoredForm::Code && (c.name == u("缴费方式") || c.name == u("缴费状态")) && hasTable(db, t[0]) && hasColumn(db, t[0], c.name))
        columns.insert(t[0] + QLatin1Char('.') + c.name);
  std::vector<LeftValue> listedLater;
  bringCodes(db, want, listedLater, brought, columns);
}

// Values in other forms reach a file only while its checks of the forms are away, or written
// otherwise than the program writes them: another tool dropped them and (perhaps) made them again,
// each a change of the file's schema, which SQLite counts in the schema cookie; or another tool
// wrote with the file's triggers switched off (a setting of its connection, no change of the
// schema), which only its commit shows: the program's layer keeps SQLite's change counter as its
// own commits leave it while no other program committed (SqliteCommittedElsewhereSince), so a file
// another program committed to since its values were last read is read again as well. The file keeps, in
// its header's application id (which no commit of rows and no schema change touches), the cookie
// its values were last brought into form under: a start finding another cookie reads the values
// again, as a restore always does, so both tell the administrator the same. Set inside the
// transaction that brought the values, after its last change of the schema.
bool formsBroughtUnderThisSchema(sqlite3* db) { return StoredFormsNoted(db); }
void noteFormsBrought(sqlite3* db) {
  // Only a changed note is written: a file already so noted (a backup's copy) is not changed.
  if (!formsBroughtUnderThisSchema(db))
    exec(db, QStringLiteral("PRAGMA application_id = %1").arg(scalar(db, QStringLiteral("PRAGMA schema_version")).toInt()));
}

// Puts back the checks of the stored forms a file lacks (the first time: all of them).
void putBackFormChecks(sqlite3* db, const ExpectedSchema& want) {
  for (const QStringList& o : want.objects(QStringLiteral("trigger")))
    if (o[0].contains(u("_形式_")) && hasTable(db, o[1]) && !hasObject(db, QStringLiteral("trigger"), o[0])) exec(db, o[2]);
}

// The window of the work on a file, told kSqliteWindowTurnMs apart at most while the steps, the
// check of the file's own objects and the pass over the stored forms read it, so that it paints
// and takes its 取消: the caller's `progress` with the bytes read since the work began (of the
// file's size), else the window of this thread's SqliteFileWatchScope (the start's), its bar
// told the same bytes. Given up,
// the statement at work is interrupted and the work rolled back.
struct WorkTicks {
  WorkTicks(const SqliteProgress& p, qint64 size) : progress(p), total(size), watch(SqliteCurrentFileWatch()) {
    worked.start();
    firstRead = SqliteBytesReadSoFar();
    // The window knows at once what is being done.
    if (progress && !progress(0, total)) stopped = true;
  }
  bool any() const { return progress || (watch && watch->working); }
  bool tell() {
    if (stopped) return false;
    const qint64 ms = worked.elapsed();
    if (ms - lastTick < kSqliteWindowTurnMs) return true;
    lastTick = ms;
    // The bar moves with the bytes read (of the file's size), stopping just short of the end:
    // the work reads some pages twice.
    const qint64 now = SqliteBytesReadSoFar();
    const qint64 read = std::min(firstRead < 0 || now < 0 ? 0 : now - firstRead, total * 99 / 100);
    if (progress) {
      if (!progress(read, total)) stopped = true;
    } else if (watch && watch->working) {
      if (watch->moved && total > 0) watch->moved(read, total);
      if (!watch->working(ms)) stopped = true;
    }
    return !stopped;
  }
  SqliteProgress progress;
  qint64 total;
  const SqliteFileWatch* watch;
  QElapsedTimer worked;
  qint64 firstRead = -1;
  qint64 lastTick = -100;
  bool stopped = false;
};

// Runs the steps with UpgradeProgress told what they do and `ticks` told of the time: SQLite
// calls back every few thousand instructions while a step reads the rows or builds an index
// over them.
template <class Work>
void withProgress(sqlite3* db, const QString& text, WorkTicks& ticks, Work&& work) {
  if (!UpgradeProgress && !ticks.any()) {
    work();
    return;
  }
  struct Told {
    const QString* text;
    WorkTicks* ticks;
  } told{&text, &ticks};
  struct Report {
    ~Report() {
      if (UpgradeProgress) UpgradeProgress(QString());
    }
  } report;
  if (UpgradeProgress) UpgradeProgress(text);
  sqlite3_progress_handler(
      db, 50000,
      [](void* context) {
        const auto* t = static_cast<const Told*>(context);
        if (UpgradeProgress) UpgradeProgress(*t->text);
        return t->ticks->tell() ? 0 : 1;
      },
      &told);
  struct Handler {
    sqlite3* db;
    ~Handler() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
  } handler{db};
  work();
}

// The number of a "未缴费" save, kept with the save and the bill rows it stamps. The saves of the
// file before hold none: their reversal knows their rows by their stamps, as it did.
void addSaveNumbers(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  addScriptColumn(db, want, u("收费汇总表"), u("保存编号"), u("INTEGER"));
  addScriptColumn(db, want, u("收费明细表"), u("保存编号"), u("INTEGER"));
  addIndex(db, want, u("收费汇总表"), u("收费汇总表_保存编号"));
}

// The counter the numbers of "未缴费" saves are drawn from (DrawSaveNumber), starting above
// every number the file's saves and bill rows hold: a number an earlier release drew again
// after a reversal stays as stored, and no later save takes it.
void saveNumberCounter(sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) {
  const QString table = u("编号计数");
  const QString sql = want.sqlOf(QStringLiteral("table"), table);
  if (sql.isEmpty()) return;
  if (!hasTable(db, table)) exec(db, sql);
  addIndex(db, want, table, u("编号计数_名称"));
  exec(db, u("INSERT INTO 编号计数 (名称, 已用) SELECT '保存编号', ") +
               StoredSaveNumbersFloor(hasColumn(db, u("收费明细表"), u("保存编号"))) +
               u(" WHERE NOT EXISTS (SELECT 1 FROM 编号计数 WHERE 名称 = '保存编号')"));
}

std::vector<Step> stepsFor(const QString& baseName) {
  const QString base = baseName.toLower();
  if (base == QLatin1String("kelo"))
    return {
        {addReceiptNumber},
        {[](sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) { addIndex(db, want, u("收费明细表"), u("收费明细表_年度_月份")); }},
        {declaredLengths},
        {uniqueBillKey},
        {paymentLink, false, true},
        {depositOffsetLink, false, true},
        {drawnCodeKeys},
        {journalSearchIndex},
        {searchIndexes},
        {meterMonthKeys},
        {[](sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) { addIndex(db, want, u("收费明细表"), u("收费明细表_未缴费")); }},
        {[](sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) { addIndex(db, want, u("押金明细表"), u("押金明细表_日期")); }},
        {changeCounts},
        {nullptr, true},
        {addReplacedChange},
        {[](sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) { addIndex(db, want, u("收费明细表"), u("收费明细表_楼宇名称")); }},
        {depositStartPoint},
        {untoldNotices},
        {addSaveNumbers},
        {saveNumberCounter},
        {[](sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) { addIndex(db, want, u("收费明细表"), u("收费明细表_保存编号")); }},
        // The journal's list order, which its parts continue by.
        {[](sqlite3* db, const ExpectedSchema& want, QStringList&, bool&) { addIndex(db, want, u("收费汇总表"), u("收费汇总表_缴费时间_房屋")); }},
    };
  if (base == QLatin1String("tongyong")) return {{declaredLengths}};
  return {};
}

}  // namespace

QStringList UpgradeAddedColumns() {
  QStringList added{QStringLiteral("收费汇总表.收据号码"), QStringLiteral("收费明细表.缴费编号"), QStringLiteral("押金明细表.缴费编号"),
                    QStringLiteral("收费汇总表.原零头"), QStringLiteral("收费汇总表.改写零头"), QStringLiteral("收费汇总表.零头移动"),
                    QStringLiteral("收费汇总表.缴费前值"), QStringLiteral("收费明细表.缴费前值"), QStringLiteral("收费汇总表.原押金空"),
                    QStringLiteral("房屋资料.押金原空"), QStringLiteral("房屋资料.押金起点"), QStringLiteral("数据变动"),
                    QStringLiteral("待告知"), QStringLiteral("收费汇总表.保存编号"), QStringLiteral("收费明细表.保存编号"),
                    QStringLiteral("编号计数")};
  // The text search indexes: their tables and the tables SQLite keeps them in.
  for (const char* index : {"收费汇总表_查找", "押金明细表_查找"})
    for (const char* suffix : {"", "_data", "_idx", "_docsize", "_config"}) added << QString::fromUtf8(index) + QLatin1String(suffix);
  return added;
}

QStringList UpgradeKeptDefinitions(const QString& baseName) {
  if (baseName.compare(QLatin1String("kelo"), Qt::CaseInsensitive) == 0) return {QString::fromUtf8(kFirstReleaseBillIndex)};
  return {};
}

QStringList UpgradeEarlierFormChecks() {
  QStringList texts = earlierFormChecks().values();
  texts.sort();
  return texts;
}

QStringList UpgradeHeldKeys() {
  QStringList names;
  for (const DrawnKey& k : kDrawnKeys) names << u(k.index);
  for (const DrawnKey& k : kMeterKeys) names << u(k.index);
  return names;
}

int CurrentSchemaVersion(const QString& baseName) { return int(stepsFor(baseName).size()); }

namespace {

// Takes the write lock (waiting while another seat writes). On a connection of its own the work
// waits through its SqliteSeatWait (`ownWait`); on a seat's connection it waits as every taking
// of the write lock does (SqliteWriteLockWait).
void beginWrite(sqlite3* db, bool ownWait = false) {
  int rc;
  {
    std::optional<SqliteWriteLockWait> wait;
    if (!ownWait) wait.emplace(db);
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw EDatabaseError(SqliteFailureOf(db));
    failOn(db, QStringLiteral("BEGIN IMMEDIATE"));
  }
}

// Commits what a seat's connection wrote after beginWrite, waiting as every commit does.
void commitWrite(sqlite3* db) {
  const SqliteWriteLockWait wait(db);
  exec(db, QStringLiteral("COMMIT"));
}

// Runs the steps from `from` on (inside the caller's transaction) and raises the version in
// `result` as far as no step was refused. True when a step was refused.
bool runSteps(sqlite3* db, const ExpectedSchema& want, const std::vector<Step>& steps, int from, SchemaUpgrade& result) {
  int heldAt = int(steps.size());
  for (int i = from; i < int(steps.size()); ++i) {
    bool refused = false;
    if (steps[size_t(i)].forms) {
      putBackFormChecks(db, want);
      if (!result.formsBrought) bringIntoStoredForms(db, want, result.left, result.brought);
      result.formsBrought = true;
    } else {
      if (steps[size_t(i)].byMethod && !result.formsBrought) bringPaymentMethods(db, want, result.brought);
      steps[size_t(i)].run(db, want, result.notices, refused);
    }
    // A refused step holds the version, so the next start tries it again; the steps after it
    // still run (each checks what the file holds, so running one again changes nothing),
    // since the program needs what they add.
    if (refused) heldAt = std::min(heldAt, i);
    if (heldAt > i) result.toVersion = std::max(result.toVersion, i + 1);
  }
  return heldAt < int(steps.size());
}

void noticeLeftValues(SchemaUpgrade& result) {
  if (!result.brought.isEmpty()) {
    result.notices << BroughtValuesNotice(result.brought);
    result.checkNotices << result.notices.last();
  }
  if (result.left.empty()) return;
  result.notices << LeftValuesNotice(result.left);
  result.checkNotices << result.notices.last();
}

QMutex checkedMutex;
// File states (path, size, modification time) whose refused step was already reported.
QHash<QString, QPair<qint64, QDateTime>>& reportedStates() {
  static QHash<QString, QPair<qint64, QDateTime>> states;
  return states;
}

// Remembers whether the upgrade of the file's present state had a refused step to tell.
void rememberReported(const QString& file, bool told) {
  const QFileInfo after(file);
  QMutexLocker lock(&checkedMutex);
  if (!told) reportedStates().remove(after.absoluteFilePath());
  else reportedStates().insert(after.absoluteFilePath(), {after.size(), after.lastModified()});
}

// The file's rows of 待告知 written or forgotten by this process change nothing a refused step
// found: a step already reported stays reported for the file as it is now.
void keepReportedCurrent(const QString& file) {
  const QFileInfo after(file);
  QMutexLocker lock(&checkedMutex);
  auto it = reportedStates().find(after.absoluteFilePath());
  if (it != reportedStates().end()) *it = {after.size(), after.lastModified()};
}

}  // namespace

SchemaUpgrade UpgradeSqliteSchema(sqlite3* db, const QString& baseName, bool inTransaction) {
  SchemaUpgrade result;
  const std::vector<Step> steps = stepsFor(baseName);
  result.fromVersion = result.toVersion = userVersion(db);
  if (steps.empty() || result.fromVersion >= int(steps.size())) return result;
  // The write lock first, then the version once more: another seat may have upgraded the
  // file meanwhile.
  if (!inTransaction) beginWrite(db);
  try {
    result.fromVersion = result.toVersion = userVersion(db);
    if (result.fromVersion < int(steps.size())) {
      const ExpectedSchema want(baseName, CheckWordsOf(db));
      // Indexes over the bill rows of a large file take a while: the program shows it.
      const QString text = u("正在把数据库升级到本版本的结构（建立索引），数据多时需要一些时间，请稍候……");
      WorkTicks ticks({}, 0);
      withProgress(db, text, ticks, [&] { runSteps(db, want, steps, result.fromVersion, result); });
      if (result.toVersion != result.fromVersion) exec(db, QStringLiteral("PRAGMA user_version=%1").arg(result.toVersion));
      if (result.formsBrought) noteFormsBrought(db);
      noticeLeftValues(result);
    }
    if (!inTransaction) {
      std::optional<SqliteValuesReadScope> read;
      if (result.formsBrought) read.emplace(db);
      commitWrite(db);
    }
  } catch (...) {
    if (!inTransaction) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return result;
}

QString StoredSaveNumbersMax(const QString& table) {
  // "IS NOT NULL" names the rows the bill rows' index of numbers holds (it keeps the stamped
  // rows alone): the highest is then read from the end of an index, in either table.
  return QStringLiteral("ifnull((SELECT max(保存编号) FROM %1 WHERE 保存编号 IS NOT NULL AND typeof(保存编号) = 'integer'), 0)")
      .arg(table);
}

QString StoredSaveNumbersFloor(bool billRows) {
  return u("max(") + StoredSaveNumbersMax(u("收费汇总表")) + u(", ") + (billRows ? StoredSaveNumbersMax(u("收费明细表")) : u("0")) +
         u(")");
}

StoredForm StoredFormOf(const QString& column, const QString& declaredType) {
  const QString type = declaredType.trimmed().toUpper();
  if (type.startsWith(QLatin1String("DATETIME"))) return StoredForm::Date;
  if (type.startsWith(QLatin1String("MONEY"))) return StoredForm::Money;
  if (type.startsWith(QLatin1String("TEXT")) && (column.endsWith(u("代码")) || column == u("收费名称") || column == u("关联单位") ||
                                                 column == u("投诉单号") || column == u("缴费状态") ||
                                                 column == u("缴费方式") || column == u("操作类型") || column == u("处理结果") ||
                                                 column == u("使用状况") || column == u("收费项目") || column == u("停止收费") ||
                                                 column == u("计算公式") || column == u("收费面积") || column == u("收费周期") ||
                                                 column == u("收费类别")))
    return StoredForm::Code;
  if (type.startsWith(QLatin1String("TEXT")) && column == u("年度")) return StoredForm::Year;
  if (type.startsWith(QLatin1String("TEXT")) && column == u("月份")) return StoredForm::Month;
  if (type.startsWith(QLatin1String("TEXT")) && (column == u("客户名称") || column == u("保洁名称") || column == u("设备名称")))
    return StoredForm::Name;
  if (type.startsWith(QLatin1String("INTEGER")) && column == u("保存编号")) return StoredForm::Number;
  return StoredForm::None;
}

std::span<const CodeRegister> CodeRegisters() { return kCodeRegisters; }

const CodeRegister* CodeRegisterNamedBy(const QString& table, const QString& column) {
  for (const CodeRegister& r : kCodeRegisters)
    if ((table == u(r.table) && column == u(r.column)) || (r.reference && column == u(r.reference)) ||
        (r.alsoReference && column == u(r.alsoReference)))
      return &r;
  return nullptr;
}

bool HoldsNoughtByte(const QString& text) { return text.contains(QChar(0)); }

QString NoughtByteRefusal(const QString& table, qint64 row, const QString& column, const QString& value, const QString& refused) {
  return u("%1 第 %2 行的%3“%4”含有零字节（U+0000，是别的程序写入的），%5请系统管理员先在这一行改正它（启动时已列出）。")
      .arg(table)
      .arg(row)
      .arg(column, ShownWithNoughtBytes(value), refused);
}

QString NoughtByteRefusalOfRow(const QString& table, TDataSet* rows, const QStringList& columns, const QString& refused) {
  for (const QString& column : columns) {
    TField* f = rows->FindField(column);
    if (!f) continue;
    // A row being edited: what the list read, not what the edit may have typed over it.
    const QString value = rows->State() == dsEdit ? f->OldValue().toString() : f->AsString();
    if (HoldsNoughtByte(value)) return NoughtByteRefusal(table, rows->RowId(), column, value, refused);
  }
  return QString();
}

QString NoughtByteRefusalOfRow(const QString& table, TDataSet* rows, std::span<const char* const> columns, const QString& refused) {
  QStringList names;
  for (const char* column : columns) names << QString::fromUtf8(column);
  return NoughtByteRefusalOfRow(table, rows, names, refused);
}

namespace {
// True where the value `x` holds no nought byte, in `words`. In a file of UTF-8 the byte is sought
// among the value's bytes, a blob in a blob. A check runs in a trigger, where SQLite makes no value
// once for a statement: a nought byte written as a text (char(0), or CAST(x'00' AS TEXT)) is made
// again, into memory of its own, for every value judged, which cost a bill row more than a sixth
// of its checks. Read as bytes, the value is neither copied nor converted (a text's bytes are the
// ones kept), and a number spells its digits. In UTF-16 most characters hold a nought byte: any
// other file seeks char(0), one character in every encoding.
QString noughtFree(const QString& x, CheckWords words) {
  return words == CheckWords::Utf8File ? QStringLiteral("instr(CAST(%1 AS BLOB), x'00') = 0").arg(x)
                                       : QStringLiteral("instr(%1, char(0)) = 0").arg(x);
}

// The conditions, written in `words`.
QString conditionIn(StoredForm form, const QString& x, CheckWords words) {
  switch (form) {
    case StoredForm::Date:
      // datetime() gives every real day and time back in the one form, zero-padded, and
      // nothing else: the text is in the form exactly when it comes back unchanged (the
      // modifier makes it count the day, so that 2015-02-29 comes back as 2015-03-01). The
      // year 0 is not the program's: a text in the form sorts below '0001-01-01' exactly when
      // its year is 0000. A literal that reads as no number stays a text beside a DATETIME
      // column (where '0001' would be read as the number 1), and comparing costs each row less
      // than cutting the year out with substr().
      return QStringLiteral("(%1 IS NULL OR (datetime(%1, '+0 days') IS %1 AND %1 >= '0001-01-01'))").arg(x);
    case StoredForm::Money:
      // A number is the money type's when its ten-thousandths, rounded half away from
      // nought, give back the same number (the program writes an amount as the double
      // nearest it, or as a whole number). Operators only, no call of a function for each
      // row. The type is compared twice rather than looked up in a list (IN), which costs each
      // row more.
      return QStringLiteral("(%1 IS NULL OR ((typeof(%1) = 'real' OR typeof(%1) = 'integer') AND %1 > -100000000000 AND %1 < 100000000000 AND "
                            "CAST(%1 * 10000 + ((%1 > 0) - (%1 < 0)) * 0.5 AS INTEGER) / 10000.0 = %1))")
          .arg(x);
    case StoredForm::Code:
      // Text only: a code written as bytes (a blob) keeps no blanks SQLite's trim() would see and
      // equals no text, so every statement naming the record by its code passes it by.
      // Trimming with the blanks is most of what the check costs a row, so nearly every code is
      // taken before it by comparisons alone: the empty text (a code or a unit left blank, as in
      // most bill rows), or a text beginning with a printable ASCII character or a CJK ideograph
      // of the common block, byte by byte (no blank's bytes begin so, and a blob sorts after every
      // text), whose last character is one of those (a text ending in a blank has that blank as
      // its last character, whatever bytes come before it). Every other value, and a code of
      // other characters at its ends, is judged by the trim.
      // A nought byte ends the text for length(), substr(), trim() and GLOB but not for a
      // comparison: a code holding one would pass those tests while equal to no code the windows
      // type, so it is refused on both ways (noughtFree reads the whole value). The empty text
      // holds none.
      // The first character is compared byte by byte (COLLATE BINARY): under the column's NOCASE
      // each comparison folds the letters of both sides first, and the ranges take the same
      // characters either way (no letter lies at their ends).
      // In UTF-16 the bytes of a blank (U+2028, U+0085 and others) fall between those of '!' and
      // '~' or of the ideographs: the comparisons go there, and the trim judges every code (the
      // empty text, equal to no other in any encoding, stays taken at once).
      if (words != CheckWords::Utf8File)
        return QStringLiteral("(%1 IS NULL OR %1 COLLATE BINARY = '' OR (%3 AND typeof(%1) <> 'blob' AND length(%1) = length(trim(%1, %2))))")
            .arg(x, blanksForTrim(), noughtFree(x, words));
      return QStringLiteral("(%1 IS NULL OR %1 COLLATE BINARY = '' OR ((%1 COLLATE BINARY BETWEEN '!' AND '~' OR %1 COLLATE BINARY BETWEEN '一' AND '鿿') AND "
                            "(substr(%1, -1) BETWEEN '!' AND '~' OR substr(%1, -1) BETWEEN '一' AND '鿿') AND %3) OR "
                            "(%3 AND typeof(%1) <> 'blob' AND length(%1) = length(trim(%1, %2))))")
          .arg(x, blanksForTrim(), noughtFree(x, words));
    case StoredForm::Year:
      // Digits only, so GLOB is all it takes (no blanks, no leading nought, no sign), but for a
      // nought byte, where GLOB stops reading: '2015' and a nought byte would pass it and still be
      // a second year to the bills' key.
      return QStringLiteral("(%1 IS NULL OR (typeof(%1) <> 'blob' AND %1 GLOB '[1-9][0-9][0-9][0-9]' AND %2))").arg(x, noughtFree(x, words));
    case StoredForm::Month:
      return QStringLiteral("(%1 IS NULL OR (typeof(%1) <> 'blob' AND (%1 GLOB '[1-9]' OR %1 GLOB '1[0-2]') AND %2))").arg(x, noughtFree(x, words));
    case StoredForm::Number:
      // A whole number (the column's INTEGER type already stores a text spelling one as it).
      return QStringLiteral("(%1 IS NULL OR typeof(%1) = 'integer')").arg(x);
    case StoredForm::Name:
      // Blanks and bytes are the name's own; only a nought byte is refused, where the unique
      // key's NOCASE stops reading and the program's rule (SqlQuote::NoCaseKey) reads on.
      return QStringLiteral("(%1 IS NULL OR %2)").arg(x, noughtFree(x, words));
    case StoredForm::None: break;
  }
  return QStringLiteral("1");
}
}  // namespace

QString StoredFormCondition(StoredForm form, const QString& x, CheckWords words) { return conditionIn(form, x, words); }

QString StoredColumnCondition(const QString& column, StoredForm form, const QString& x, CheckWords words) {
  // Compared byte for byte: under the column's NOCASE a comparison stops reading at a nought byte.
  // (Whether two texts are equal their bytes tell in any encoding.)
  if (column == u("停止收费")) return QStringLiteral("(%1 IS NULL OR %1 COLLATE BINARY IN ('是', '否'))").arg(x);
  return StoredFormCondition(form, x, words);
}

CheckWords CheckWordsOf(sqlite3* db) {
  return fileEncodingOf(db) == QStringConverter::Utf8 ? CheckWords::Utf8File : CheckWords::AnyFile;
}

namespace {

QString checkedSqlInAnyFile(const QString& sql);

}  // namespace

QString CheckedSqlIn(const QString& sql, CheckWords words) {
  if (words == CheckWords::Utf8File) return sql;
  // Worked out once a process for each text: the texts are the script's and an earlier
  // release's checks, asked again for every trigger of every file checked.
  static TextMemo<QString> worked(4096);
  return worked.of(sql, checkedSqlInAnyFile);
}

namespace {

QString checkedSqlInAnyFile(const QString& sql) {
  // The nought byte as a character, char(0), which is one in every encoding; sought so in the
  // choice of a code's refusal too, which seeks it as bytes, and where the UTF-8 file's words
  // seek it among the value's bytes (or, as an earlier release's did, as a text). A blob is
  // judged as the text its bytes spell in the file's encoding, as SQLite and the program read
  // it there.
  static const QRegularExpression sought(QStringLiteral("instr\\(([^,()]+), (?:CAST\\(x'00' AS TEXT\\)|x'00')\\)"));
  static const QRegularExpression soughtInBytes(QStringLiteral("instr\\(CAST\\(([^,()]+) AS BLOB\\), x'00'\\)"));
  // A code's first and last characters compared by their bytes: in UTF-16 the bytes of a blank
  // (U+2028, U+0085 and others) fall between those of '!' and '~' or of the ideographs, so the
  // comparisons go, and the trim judges every code (the empty text, equal to no other in any
  // encoding, stays taken at once). Today's words, then an earlier release's.
  static const QRegularExpression endsByBytes(
      u("\\(\\(([^ ()]+) COLLATE BINARY BETWEEN '!' AND '~' OR \\1 COLLATE BINARY BETWEEN '一' AND '鿿'\\) AND "
        "\\(substr\\(\\1, -1\\) BETWEEN '!' AND '~' OR substr\\(\\1, -1\\) BETWEEN '一' AND '鿿'\\) AND instr\\(\\1, char\\(0\\)\\) = 0\\) OR "));
  static const QRegularExpression earlierEndsByBytes(
      u("\\(\\(([^ ()]+) COLLATE BINARY BETWEEN '!' AND '~' OR \\1 COLLATE BINARY BETWEEN '一' AND '鿿'\\) AND "
        "\\(substr\\(\\1, -1\\) BETWEEN '!' AND '~' OR substr\\(\\1, -1\\) BETWEEN '一' AND '鿿'\\)\\) OR "));
  QString text = sql;
  text.replace(soughtInBytes, QStringLiteral("instr(\\1, char(0))"));
  text.replace(sought, QStringLiteral("instr(\\1, char(0))"));
  text.remove(endsByBytes);
  text.remove(earlierEndsByBytes);
  return text;
}

}  // namespace

QString SchemaScriptForDatabase(const QString& baseName, sqlite3* db) {
  CheckWords words = CheckWords::Utf8File;
  if (db) {
    try {
      words = CheckWordsOf(db);
    } catch (const Exception&) {
      // Unread, the file is told unreadable by the reading that uses the script.
    }
  }
  return CheckedSqlIn(TADOConnection::SchemaScriptFor(baseName), words);
}

QString SchemaScriptForFile(const QString& baseName, const QString& file) {
  sqlite3* db = nullptr;
  const QByteArray path = file.toUtf8();
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, SqliteOwnVfs()) != SQLITE_OK) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
  const QString script = SchemaScriptForDatabase(baseName, db);
  sqlite3_close_v2(db);
  return script;
}

std::optional<qint64> ReadStoredWholeNumber(const QString& text) {
  const QString digits = NarrowInputText(text.trimmed());
  if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return digits.toLongLong();
}

namespace {
std::optional<int> storedNumber(const QString& text, int low, int high) {
  const std::optional<qint64> n = ReadStoredWholeNumber(text);
  if (!n || *n < low || *n > high) return std::nullopt;
  return int(*n);
}
}  // namespace

std::optional<int> ReadStoredYear(const QString& text) { return storedNumber(text, 1000, 9999); }
std::optional<int> ReadStoredMonth(const QString& text) { return storedNumber(text, 1, 12); }

std::optional<QString> StoredPeriodText(StoredForm form, const QString& text) {
  const std::optional<int> n = form == StoredForm::Year ? ReadStoredYear(text) : form == StoredForm::Month ? ReadStoredMonth(text) : std::nullopt;
  if (!n) return std::nullopt;
  return QString::number(*n);
}

std::optional<Money> StoredAmount(sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
  StoredCell cell;
  cell.type = type;
  cell.number = sqlite3_value_double(value);
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 n = sqlite3_value_int64(value);
    if (n <= -100000000000LL || n >= 100000000000LL) return std::nullopt;
    return Money::fromUnits(n * Money::kScale);
  }
  return readStoredMoney(cell);
}

QString StoredAmountTerm(const QString& x) {
  // StoredAmount's reading in SQL: a number the money type reads as an amount within its limit.
  // A double is read rounded to its ten-thousandths (half to even on its shortest text), so one
  // from 99,999,999,999.99995 on is the limit itself and no amount, though below 10^11.
  return QStringLiteral("(case when typeof(%1) in ('integer', 'real') and %1 > -99999999999.99995 and %1 < 99999999999.99995 then %1 end)")
      .arg(x);
}

QString StoredFormsTerm(const QString& table, const QStringList& columns) {
  const ExpectedSchema want(u("kelo"), CheckWords::AnyFile);
  QStringList terms;
  for (const QStringList& c : want.columns(table))
    if (const StoredForm f = StoredFormOf(c[0], c[1]); f != StoredForm::None && columns.contains(c[0], Qt::CaseInsensitive))
      terms << StoredColumnCondition(c[0], f, SqlQuote::Identifier(c[0]), CheckWords::AnyFile);
  return terms.isEmpty() ? QStringLiteral("(1)") : QStringLiteral("(") + terms.join(QStringLiteral(" and ")) + QStringLiteral(")");
}

QString UnreadAmountTerm(const QString& x) { return QStringLiteral("(%1 is not null and %2 is null)").arg(x, StoredAmountTerm(x)); }

std::optional<Money> StoredAmount(const Variant& value) {
  switch (value.type()) {
    case Variant::Byte:
    case Variant::Int:
    case Variant::Int64:
    case Variant::Double:
    case Variant::Currency:
      break;
    default:
      return std::nullopt;  // null, empty, a text, anything that is no number
  }
  try {
    const Money m = value.toMoney();
    if (!WithinMoneyLimit(m)) return std::nullopt;
    return m;
  } catch (const Exception&) {
    return std::nullopt;  // a double no amount holds
  }
}

OwnObjectsCheck CheckOwnObjects(sqlite3* db, const QString& baseName) {
  if (TADOConnection::SchemaScriptFor(baseName).isEmpty()) return {};
  const ExpectedSchema want(baseName, CheckWordsOf(db));
  const bool upToDate = userVersion(db) >= CurrentSchemaVersion(baseName);
  return checkOwnObjects(db, want, true, !upToDate);
}

QString BroughtValuesNotice(const QMap<QString, int>& brought) {
  int all = 0;
  QStringList lines;
  for (auto it = brought.constBegin(); it != brought.constEnd(); ++it) {
    all += it.value();
    lines << u("表 %1  字段 %2：%3 处").arg(it.key().section(QLatin1Char('.'), 0, 0), it.key().section(QLatin1Char('.'), 1)).arg(it.value());
  }
  return u("主数据库中别的程序或旧版本写入的 %1 处数据已改写为本系统保存的形式（日期写成“年-月-日 时:分:秒”，"
           "金额写成数字，代码去掉前后的空格，年度、月份写成不补零的数字）：\n").arg(all) +
         lines.join(u("\n"));
}

QString LeftValuesNotice(const std::vector<LeftValue>& left, int shown) {
  QStringList lines;
  for (size_t i = 0; i < left.size() && int(i) < shown; ++i) {
    const LeftValue& v = left[i];
    // A nought byte is written out: in a message it would end the text shown.
    lines << u("表 %1  第 %2 行  %3：“%4”（%5）").arg(v.table).arg(v.row).arg(v.column, ShownWithNoughtBytes(v.value), v.why);
  }
  if (int(left.size()) > shown) {
    // Those not listed are still named, by table and column, so that none goes untold.
    QMap<QString, int> rest;
    for (size_t i = size_t(shown); i < left.size(); ++i) ++rest[left[i].table + QLatin1Char('.') + left[i].column];
    QStringList named;
    for (auto it = rest.constBegin(); it != rest.constEnd(); ++it)
      named << u("表 %1  字段 %2 %3 处").arg(it.key().section(QLatin1Char('.'), 0, 0), it.key().section(QLatin1Char('.'), 1)).arg(it.value());
    lines << u("…… 共 %1 处，以上未列出的 %2 处：").arg(left.size()).arg(left.size() - size_t(shown)) + named.join(u("、"));
  }
  return u("主数据库中有别的程序或旧版本写入的数据不是本系统保存的形式，系统不能读出，或改写后会把两条记录当作一条，"
           "已原样保留（窗口中照常显示）。请系统管理员核对修改：\n") +
         lines.join(u("\n"));
}

namespace {

// Objects a step put back are named too, as what the file lacked (once).
void collectPutBack(const OwnObjectsCheck& check, SchemaUpgrade& result) {
  for (const QString& m : check.missing)
    if (!m.endsWith(u(kEarlierDefinition)) && !result.putBack.contains(m) && !result.heldKeys.contains(m.section(QLatin1Char(' '), 1)))
      result.putBack << m;
}

// The notices of what the check of the file's objects changed or left that no later start can
// tell again (the file no longer shows it): the objects put back and replaced (told before the
// keys held back), the values rewritten and those left as stored (told after them). The keys
// held back over doubled rows are not among them: every start tries and tells them again.
struct ChangesTold {
  QStringList before, after;
};
ChangesTold changesTold(const SchemaUpgrade& result) {
  ChangesTold told;
  if (!result.putBack.isEmpty())
    told.before << u("主数据库缺少本系统的数据库对象，已经补上：") + result.putBack.mid(0, 10).join(u("、")) +
                       (result.putBack.size() > 10 ? u(" 等 %1 项").arg(result.putBack.size()) : QString()) + u("。");
  if (!result.replaced.isEmpty())
    told.before << u("主数据库中检查数据形式的触发器是本系统旧版本建立的，已经换成本版本的：") + result.replaced.mid(0, 10).join(u("、")) +
                       (result.replaced.size() > 10 ? u(" 等 %1 项").arg(result.replaced.size()) : QString()) + u("。");
  if (!result.brought.isEmpty()) told.after << BroughtValuesNotice(result.brought);
  if (!result.left.empty()) told.after << LeftValuesNotice(result.left);
  return told;
}

// Inside a write transaction: `text` into 待告知 (in the row `row`, 0: a new one), its row. Every
// notice kept until shown goes in here.
qint64 insertUntold(sqlite3* db, const QString& text, qint64 row = 0) {
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = u("INSERT INTO 待告知 (rowid, 内容) VALUES (?, ?)").toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) failOn(db, QString::fromUtf8(sql));
  if (row > 0) sqlite3_bind_int64(st, 1, row);
  else sqlite3_bind_null(st, 1);
  const QByteArray bytes = text.toUtf8();
  sqlite3_bind_text(st, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) failOn(db, QString::fromUtf8(sql));
  return qint64(sqlite3_last_insert_rowid(db));
}

// Inside the work's transaction: the notices of changesTold into 待告知, their rows in
// `result.toldRows`. With `anew` the rows an earlier start left untold go first.
void keepUntold(sqlite3* db, SchemaUpgrade& result, bool anew) {
  const QString table = u("待告知");
  if (!hasTable(db, table)) return;
  if (anew) exec(db, u("DELETE FROM 待告知"));
  const ChangesTold told = changesTold(result);
  for (const QStringList* part : {&told.before, &told.after})
    for (const QString& text : *part) result.toldRows << insertUntold(db, text);
}

}  // namespace

SchemaUpgrade MendDatabaseFile(const QString& file, const QString& baseName, bool storedForms, const SqliteProgress& progress,
                               bool* stopped, bool keepAsFound, bool keepNotices) {
  SchemaUpgrade result;
  const QString base = baseName.isEmpty() ? QFileInfo(file).completeBaseName() : baseName;
  const std::vector<Step> steps = stepsFor(base);
  if (steps.empty()) return result;
  // The connection of the start's check of the file where it shares it; else one of its own.
  const SqliteSharedLoan loan(file);
  sqlite3* db = loan.db();
  const QByteArray path = file.toUtf8();
  if (!db && sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) {
    const QString msg = SqliteFailureOf(db);
    sqlite3_close_v2(db);
    throw EDatabaseError(msg + QStringLiteral(": ") + file);
  }
  // Another seat's transaction (a payment, a long generation) is waited for to its end, through
  // the start's window; without one, as any whole-file work waits.
  SqliteSeatWait seatWait(kSqliteWholeFileWaitMs);
  struct Closer {
    sqlite3* db;
    ~Closer() {
      if (db) sqlite3_close_v2(db);
    }
  } closer{loan.db() ? nullptr : db};
  seatWait.attach(db);
  // A wait for another seat given up in the window is a stop as the window's 取消 is.
  struct GaveUp {
    const SqliteSeatWait& wait;
    bool* told;
    ~GaveUp() {
      if (told && wait.gaveUp()) *told = true;
    }
  } gaveUp{seatWait, stopped};
  if (!loan.db()) RegisterJetFunctions(db);
  // The encoding of the file is judged once, here, for the start and the restore alike.
  const ExpectedSchema want(base, CheckWordsOf(db));
  // An up-to-date file holds every object as the program makes it; an older one is compared
  // once its steps have run.
  result.fromVersion = result.toVersion = userVersion(db);
  OwnObjectsCheck check = checkOwnObjects(db, want, result.fromVersion >= int(steps.size()), false);
  if (!check.notPutBack.isEmpty()) {
    result.lacking = check.notPutBack;
    return result;
  }
  // (A file whose schema another tool changed since its values were brought into form may hold
  // values its checks never saw.)
  if (check.missing.isEmpty() && result.fromVersion >= int(steps.size()) && !storedForms && formsBroughtUnderThisSchema(db)) return result;
  beginWrite(db, true);
  try {
    // Another seat may have mended the file meanwhile.
    result.fromVersion = result.toVersion = userVersion(db);
    const bool bringForms = storedForms || !formsBroughtUnderThisSchema(db);
    check = checkOwnObjects(db, want, result.fromVersion >= int(steps.size()), false);
    if (!check.notPutBack.isEmpty()) {
      result.lacking = check.notPutBack;
      exec(db, QStringLiteral("ROLLBACK"));
      return result;
    }
    // An older release's file is upgraded (its indexes built over its rows); an up-to-date one
    // only gets back what it lost.
    const QString text = result.fromVersion < int(steps.size())
                             ? u("正在把数据库升级到本版本的结构（建立索引），数据多时需要一些时间，请稍候……")
                             : u("正在检查并补上数据库中本系统的数据库对象，数据多时需要一些时间，请稍候……");
    WorkTicks ticks(progress, QFileInfo(file).size());
    struct Stopped {
      WorkTicks& ticks;
      bool* told;
      ~Stopped() {
        if (told) *told = ticks.stopped;
      }
    } stoppedTold{ticks, stopped};
    if (ticks.stopped) throw EDatabaseError(QStringLiteral("interrupted"));
    withProgress(db, text, ticks, [&] {
      // An older release's file first gets what this release's steps add to it.
      const bool ranSteps = result.fromVersion < int(steps.size());
      const bool refused = runSteps(db, want, steps, std::min(result.fromVersion, int(steps.size())), result);
      // What it still lacks was lost: every step again (each puts back what it makes and
      // changes nothing else), then what the script makes beyond the steps.
      // (Keys a refused step holds back over doubled rows were told by that step.)
      QSet<QString> held;
      if (refused) {
        for (const QString& key : UpgradeHeldKeys()) held.insert(key);
        held.insert(u("收费明细表_房屋_月份"));
      }
      check = checkOwnObjects(db, want, true, result.toVersion < int(steps.size()));
      if (!check.notPutBack.isEmpty()) {
        result.lacking = check.notPutBack;
        return;
      }
      check.missing.removeIf([&](const QString& m) { return m.startsWith(u("索引 ")) && held.contains(m.mid(3)); });
      bool formChecksPutBack = false;
      if (!check.missing.isEmpty()) {
        const QSet<QString> earlier = dropEarlierFormChecks(db, want);
        if (runSteps(db, want, steps, 0, result)) {
          for (const QString& key : UpgradeHeldKeys()) held.insert(key);
          held.insert(u("收费明细表_房屋_月份"));
        }
        // A step refused again says what it said before once.
        QStringList notices;
        for (const QString& n : result.notices)
          if (!notices.contains(n)) notices << n;
        result.notices = notices;
        putBackObjects(db, want, result, held, formChecksPutBack, earlier);
      }
      for (const QString& key : held)
        if (!result.heldKeys.contains(key) && !hasObject(db, QStringLiteral("index"), key) && !want.sqlOf(QStringLiteral("index"), key).isEmpty())
          result.heldKeys << key;
      if ((bringForms || formChecksPutBack) && !result.formsBrought) {
        // Before it, a file of this release's version with every object of its own was only read.
        const bool nothingWritten = !ranSteps && check.missing.isEmpty();
        bringIntoStoredForms(db, want, result.left, result.brought, nothingWritten);
        result.formsBrought = true;
      }
    });
    if (!result.lacking.isEmpty()) {
      // An older release's file holding an object of the program's name defined otherwise:
      // left untouched, as an up-to-date one is.
      exec(db, QStringLiteral("ROLLBACK"));
      SchemaUpgrade refused;
      refused.fromVersion = refused.toVersion = result.fromVersion;
      refused.lacking = result.lacking;
      return refused;
    }
    if (result.toVersion != result.fromVersion) exec(db, QStringLiteral("PRAGMA user_version=%1").arg(result.toVersion));
    // Values in form before this work stay so: what it changed of the schema is the program's.
    // A file to be kept as found takes the note only beside a change the work had to make.
    const bool changedAnything = !check.missing.isEmpty() || !result.brought.isEmpty() || result.toVersion != result.fromVersion;
    if ((result.formsBrought || !bringForms) && (!keepAsFound || changedAnything)) noteFormsBrought(db);
    // What this work changed or left, told once the file says so: the notices go into the file
    // with the change, so that a program stopped before they reached the screen leaves them for
    // the next start (which finds nothing more to do and would tell nothing). A copy read whole
    // (a restore's) tells everything again: what an earlier start left untold in it goes.
    collectPutBack(check, result);
    if (keepNotices && (!keepAsFound || changedAnything)) keepUntold(db, result, storedForms);
    {
      // The values read, this commit is the one the file's note of other programs' commits
      // starts again from.
      std::optional<SqliteValuesReadScope> read;
      if (result.formsBrought && (!keepAsFound || changedAnything)) read.emplace(db);
      exec(db, QStringLiteral("COMMIT"));
    }
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  collectPutBack(check, result);
  // The steps' notices (a step refused is told again at the next start: the version waits).
  rememberReported(file, result.toVersion < int(steps.size()) && !result.notices.isEmpty());
  const ChangesTold changes = changesTold(result);
  QStringList told = changes.before;
  told << result.checkNotices << changes.after;
  result.checkNotices = told;
  result.notices << told;
  return result;
}


SchemaUpgrade UpgradeOpenedFile(sqlite3* db, const QString& file, const QString& baseName) {
  const QFileInfo fi(file);
  const QString base = baseName.isEmpty() ? fi.completeBaseName() : baseName;
  SchemaUpgrade result;
  if (CurrentSchemaVersion(base) == 0) return result;
  result.fromVersion = result.toVersion = userVersion(db);
  if (result.fromVersion >= CurrentSchemaVersion(base)) return result;
  const QString key = fi.absoluteFilePath();
  {
    QMutexLocker lock(&checkedMutex);
    auto it = reportedStates().constFind(key);
    if (it != reportedStates().constEnd() && it->first == fi.size() && it->second == fi.lastModified()) return result;
  }
  result = UpgradeSqliteSchema(db, base);
  rememberReported(file, !result.notices.isEmpty());
  return result;
}

bool StoredFormsNoted(sqlite3* db) {
  return scalar(db, QStringLiteral("PRAGMA application_id")) == scalar(db, QStringLiteral("PRAGMA schema_version")) &&
         !SqliteCommittedElsewhereSince(db);
}

void KeepingStoredFormsNote(sqlite3* db, const std::function<void()>& work) {
  const QString objects = QStringLiteral(
      "SELECT group_concat(x, char(10)) FROM (SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') AS x "
      "FROM main.sqlite_master ORDER BY type, name)");
  const bool noted = StoredFormsNoted(db);
  const QString before = noted ? scalar(db, objects) : QString();
  work();
  if (noted && scalar(db, objects) == before) noteFormsBrought(db);
}

namespace {

// A connection of the program's own to `file` for a short read or write, waiting a statement's
// wait for another seat; null when it cannot be opened.
sqlite3* openForNotices(const QString& file) {
  sqlite3* db = nullptr;
  if (!QFileInfo::exists(file) ||
      sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  SqliteWaitForOtherSeats(db, kSqliteStatementWaitMs);
  return db;
}

}  // namespace

QList<QPair<qint64, QString>> UntoldNotices(const QString& file) {
  QList<QPair<qint64, QString>> untold;
  sqlite3* db = openForNotices(file);
  if (!db) return untold;
  try {
    if (hasTable(db, u("待告知")))
      for (const QStringList& r : rows(db, u("SELECT rowid, 内容 FROM 待告知 ORDER BY rowid"))) untold << qMakePair(r[0].toLongLong(), r[1]);
  } catch (const Exception&) {
    untold.clear();
  }
  sqlite3_close_v2(db);
  return untold;
}

QList<qint64> KeepUntoldNotices(const QString& file, const QList<QPair<qint64, QString>>& notices) {
  QList<qint64> kept;
  if (notices.isEmpty()) return kept;
  sqlite3* db = openForNotices(file);
  if (!db) return kept;
  try {
    if (hasTable(db, u("待告知"))) {
      beginWrite(db);
      for (const auto& [mark, text] : notices) {
        // A notice still untold (kept by a start killed before it could forget its note) is kept once.
        const std::vector<QStringList> there =
            mark > 0 ? rows(db, u("SELECT 内容 FROM 待告知 WHERE rowid=%1").arg(mark)) : std::vector<QStringList>{};
        if (mark > 0 && !there.empty() && there.front().value(0) == text) {
          kept << mark;
          continue;
        }
        kept << insertUntold(db, text, mark > 0 && there.empty() ? mark : 0);
      }
      commitWrite(db);
      keepReportedCurrent(file);
    }
  } catch (const Exception&) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    kept.clear();
  }
  sqlite3_close_v2(db);
  return kept;
}

void UntoldNoticesShown(const QString& file, const QList<qint64>& shown) {
  if (shown.isEmpty()) return;
  sqlite3* db = openForNotices(file);
  if (!db) return;
  try {
    QStringList ids;
    for (qint64 id : shown) ids << QString::number(id);
    beginWrite(db);
    exec(db, u("DELETE FROM 待告知 WHERE rowid IN (%1)").arg(ids.join(QLatin1Char(','))));
    commitWrite(db);
    keepReportedCurrent(file);
  } catch (const Exception&) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db);
}

SchemaUpgrade UpgradeDatabaseFile(const QString& file, const QString& baseName) {
  sqlite3* db = nullptr;
  const QByteArray path = file.toUtf8();
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, SqliteOwnVfs()) != SQLITE_OK) {
    const QString msg = SqliteFailureOf(db);
    sqlite3_close_v2(db);
    throw EDatabaseError(msg + QStringLiteral(": ") + file);
  }
  SqliteWaitForOtherSeats(db, kSqliteStatementWaitMs);
  RegisterJetFunctions(db);
  try {
    SchemaUpgrade r = UpgradeOpenedFile(db, file, baseName);
    sqlite3_close_v2(db);
    return r;
  } catch (...) {
    sqlite3_close_v2(db);
    throw;
  }
}
