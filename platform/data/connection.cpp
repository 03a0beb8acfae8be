#include "platform/data/connection.h"
#include "platform/data/createdfile.h"
#include "platform/data/sqlitefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/datafolder.h"

#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "platform/data/pgbackend.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "platform/ui.h"

std::vector<std::pair<QString, QString>> ParseConnectionString(const QString& text) {
  std::vector<std::pair<QString, QString>> out;
  int i = 0;
  const int n = int(text.size());
  while (i < n) {
    int eq = text.indexOf(QLatin1Char('='), i);
    if (eq < 0) break;
    QString key = text.mid(i, eq - i).trimmed().toLower();
    int j = eq + 1;
    while (j < n && text[j] == QLatin1Char(' ')) ++j;
    QString value;
    if (j < n && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('\''))) {
      QChar q = text[j++];
      while (j < n) {
        if (text[j] == q) {
          if (j + 1 < n && text[j + 1] == q) { value += q; j += 2; continue; }
          ++j;
          break;
        }
        value += text[j++];
      }
      while (j < n && text[j] != QLatin1Char(';')) ++j;
    } else {
      int semi = text.indexOf(QLatin1Char(';'), j);
      if (semi < 0) semi = n;
      value = text.mid(j, semi - j).trimmed();
      j = semi;
    }
    if (!key.isEmpty()) out.emplace_back(key, value);
    i = j + 1;
  }
  return out;
}

// A key given twice takes its last value.
static QString valueOf(const std::vector<std::pair<QString, QString>>& kv, const char* key) {
  QString v;
  for (auto& p : kv)
    if (p.first == QLatin1String(key)) v = p.second;
  return v;
}

// The schema scripts are compiled into the library as resources; a static library needs the
// explicit initialisation so the linker keeps them.
static void initSchemaResources() {
  static bool done = false;
  if (!done) {
    Q_INIT_RESOURCE(schema);
    done = true;
  }
}

namespace {
QHash<QString, QString>& schemaScripts() {
  static QHash<QString, QString> scripts;
  return scripts;
}
}  // namespace

void TADOConnection::RegisterSchemaScript(const QString& baseName, const QString& sqlText) {
  schemaScripts().insert(baseName.toLower(), sqlText);
}

QString TADOConnection::SchemaScriptFor(const QString& baseName) {
  QString key = baseName.toLower();
  auto it = schemaScripts().constFind(key);
  if (it != schemaScripts().constEnd()) return it.value();
  static const QHash<QString, QString> files = {
      {QStringLiteral("kelo"), QStringLiteral(":/schema/main.sql")},
      {QStringLiteral("tongyong"), QStringLiteral(":/schema/local.sql")},
      {QStringLiteral("data"), QStringLiteral(":/schema/chart.sql")},
  };
  QString res = files.value(key);
  if (res.isEmpty()) return QString();
  // Read once a process: the main script is some 280 kB, kept compressed among the resources,
  // and the start, the upgrade and every clean-up of a house ask for it.
  static QMutex loadedMutex;
  static QHash<QString, QString> loaded;
  QMutexLocker lock(&loadedMutex);
  if (const auto found = loaded.constFind(key); found != loaded.constEnd()) return found.value();
  initSchemaResources();
  QFile f(res);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return loaded[key] = QString::fromUtf8(f.readAll());
}

QStringList TADOConnection::ConnectionTablesFor(const QString& baseName) {
  const QString script = SchemaScriptFor(baseName);
  if (script.isEmpty()) return {};
  // By the script's text: a test may register another script under the same name.
  static QMutex madeMutex;
  static QHash<QString, QStringList> made;
  QMutexLocker lock(&madeMutex);
  auto it = made.constFind(script);
  if (it != made.constEnd()) return it.value();
  // A script that makes nothing in the temp schema (the main database's, some 280 kB) is not run
  // for none.
  if (!SqliteScriptMakesTempObjects(script)) return *made.insert(script, {});
  // The script run on an empty in-memory database; SQLite keeps the CREATE text of each
  // object, which is made again as TEMP on a connection (an index follows its table there).
  QStringList statements;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    throw EDatabaseError(QStringLiteral("out of memory"));
  }
  RegisterJetFunctions(db);
  const QByteArray text = script.toUtf8();
  char* error = nullptr;
  if (sqlite3_exec(db, text.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    const QString message = SqliteFailureText(sqlite3_extended_errcode(db), QString::fromUtf8(error ? error : sqlite3_errmsg(db)));
    sqlite3_free(error);
    sqlite3_close_v2(db);
    throw EDatabaseError(message);
  }
  static const QRegularExpression kind(QStringLiteral("^CREATE\\s+(TABLE|VIEW|TRIGGER)\\b"), QRegularExpression::CaseInsensitiveOption);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "select sql from sqlite_temp_master where sql is not null order by rowid", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sql.replace(kind, QStringLiteral("CREATE TEMP \\1"));
    statements << sql;
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  made.insert(script, statements);
  return statements;
}

TADOConnection::TADOConnection(QObject* parent) : QObject(parent) {}

TADOConnection::~TADOConnection() {
  for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(dataSets_)) ds->SetConnection(nullptr);
  backend_ptr_.reset();
}

QString TADOConnection::SqliteFileFor(const QString& connectionString) {
  auto kv = ParseConnectionString(connectionString);
  if (!valueOf(kv, "provider").startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)) return QString();
  QString file = valueOf(kv, "data source");
  file.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (file.startsWith(QLatin1String("./"))) file = file.mid(2);
  if (file.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) file = file.left(file.size() - 4) + QStringLiteral(".db");
  return file;
}

QString TADOConnection::DatabaseFileFor(const QString& connectionString) {
  const QString file = SqliteFileFor(connectionString);
  if (file.isEmpty()) return file;
  if (QDir::isAbsolutePath(file)) return QDir::cleanPath(file);
  return QDir::cleanPath(DataFilePath(file));
}

bool TADOConnection::CreateDatabaseFile(const QString& file, QString* error) { return CreateDatabaseFileTelling(file, error, {}); }

bool CreateDatabaseFileTelling(const QString& file, QString* error, const std::function<void(const QString& made)>& made) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (QFileInfo::exists(file)) return true;
  const QFileInfo fi(file);
  if (!fi.dir().exists() && !QDir().mkpath(fi.dir().path()))
    return fail(QString::fromUtf8("不能建立文件夹 %1（没有权限或磁盘是只读的）").arg(QDir::toNativeSeparators(fi.dir().path())));
  const QString script = TADOConnection::SchemaScriptFor(fi.completeBaseName());
  // The temporary name starts with a dot and lies in the same folder, so the final rename
  // stays on one file system and cannot be half done.
  // The name is made here, only where it is free (O_EXCL), from the system's random source: a
  // seat forked from another, or started at the same moment, never writes into another's file
  // nor removes it.
  QString tempName;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempName = fi.dir().filePath(QStringLiteral(".%1.new-%2").arg(fi.fileName()).arg(QRandomGenerator::system()->generate64(), 0, 36));
    fd = ::open(QFile::encodeName(tempName).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return fail(QString::fromUtf8("不能在文件夹 %1 中写文件（没有权限、磁盘已满或是只读的）").arg(QDir::toNativeSeparators(fi.dir().path())));
  ::close(fd);
  struct RemoveUnnamed {
    QString name;
    ~RemoveUnnamed() {
      if (!name.isEmpty()) QFile::remove(name);
    }
  } removeUnnamed{tempName};
  try {
    SqliteBackend be(tempName, false);
    if (!script.isEmpty()) {
      be.begin();
      try {
        be.executeScript(script);
        // A new file is up to date: its version says so, so no upgrade step runs on it. The
        // version is written even when no step exists, so a file whose script keeps every
        // table per connection is still a database from its first page, never an empty file.
        UpgradeSqliteSchema(static_cast<sqlite3*>(be.handle()), fi.completeBaseName(), true);
        be.executeScript(QStringLiteral("PRAGMA user_version=%1").arg(CurrentSchemaVersion(fi.completeBaseName())));
        // A new file's values are its first rows, read into their forms by the upgrade above.
        const SqliteValuesReadScope read(static_cast<sqlite3*>(be.handle()));
        be.commit();
      } catch (...) {
        be.rollback();
        throw;
      }
    }
  } catch (const Exception& e) {
    return fail(QString::fromUtf8("建立数据库的表时出错：") + ChineseFileProblem(e.message()));
  }
  if (!SyncToDisk(tempName)) return fail(QString::fromUtf8("不能把新的数据库文件写到磁盘上：") + QDir::toNativeSeparators(tempName));
  if (made) made(tempName);
  // From the look beside the name to the rename no other seat changes what lies there.
  const SqliteNameLock name(file);
  if (!name.held()) {
    if (QFileInfo::exists(file)) return true;
    return fail(QString::fromUtf8("另一台电脑（或窗口）正在建立或整理数据库 %1，请稍后再试").arg(QDir::toNativeSeparators(file)));
  }
  // A database created meanwhile by another seat is kept, and so is its journal.
  if (QFileInfo::exists(file)) return true;
  // A journal or log beside the name belongs to a file that is gone: SQLite would play it into
  // the new one. It is set aside first (the start has told the administrator of it).
  for (const SqliteStrayJournal& stray : SqliteSetAsideStrayCompanions(file))
    if (!stray.error.isEmpty() || !stray.playError.isEmpty() || stray.busy)
      return fail(QString::fromUtf8("%1 旁边有一个不能移走的日志文件 %2，不能在这里建立新的数据库")
                      .arg(QDir::toNativeSeparators(file), QFileInfo(stray.companion).fileName()));
  // The rename never replaces a file.
  if (!RenameWhereFree(tempName, file)) {
    if (QFileInfo::exists(file)) return true;
    return fail(QString::fromUtf8("不能建立文件 %1").arg(QDir::toNativeSeparators(file)));
  }
  removeUnnamed.name.clear();
  SyncToDisk(fi.dir().path());
  return true;
}

TADOConnection::Kind TADOConnection::kind() const {
  auto kv = ParseConnectionString(ConnectionString);
  QString provider = valueOf(kv, "provider");
  if (provider.startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)) return SQLite;
  if (provider.startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive)) return PostgreSQL;
  return None;
}

bool TADOConnection::Connected() const { return backend_ptr_ != nullptr; }

void TADOConnection::Open() {
  if (backend_ptr_) return;
  auto kv = ParseConnectionString(ConnectionString);
  switch (kind()) {
    case SQLite: {
      const QString file = DatabaseFileFor(ConnectionString);
      if (file.isEmpty()) throw EDatabaseError(QStringLiteral("No database file given in the connection string"));
      // A missing file is created with its schema and first rows, all or nothing.
      if (!QFileInfo::exists(file)) {
        QString error;
        if (!CreateDatabaseFile(file, &error)) throw EDatabaseError(error);
      }
      backend_ptr_ = std::make_unique<SqliteBackend>(file, false);
      // The connection's own tables first: a connection without them would find the file's
      // tables of the same names (or, through an attached database, another table altogether).
      if (const QStringList own = ConnectionTablesFor(QFileInfo(file).completeBaseName()); !own.isEmpty()) {
        try {
          // Their pages stay in memory up to 64 MB (the default of 2 MB sent a statistic's
          // list of 240,000 lines out to the temporary file and read it back from there).
          backend_ptr_->executeScript(QStringLiteral("PRAGMA temp.cache_size=-65536;\n") + own.join(QStringLiteral(";\n")));
        } catch (...) {
          backend_ptr_.reset();
          throw;
        }
      }
      // A file of an older release gets what a new one has. A step that cannot be made is
      // told to the administrator; the file stays usable as it is.
      try {
        const SchemaUpgrade upgrade = UpgradeOpenedFile(static_cast<sqlite3*>(backend_ptr_->handle()), file);
        if (!upgrade.notices.isEmpty())
          MessageBox(upgrade.notices.join(QStringLiteral("\n\n")), QString::fromUtf8("提示"), MsgIcon::Exclamation);
      } catch (const EDatabaseError& e) {
        // A journal beside the file that no connection plays stopped it: the clerk reads that.
        const QString refused = SqliteRefusedJournalOf(static_cast<sqlite3*>(backend_ptr_->handle()));
        MessageBox(!refused.isEmpty() ? refused
                                      : QString::fromUtf8("数据库 %1 不能升级到本版本的结构：%2").arg(QDir::toNativeSeparators(file), e.message()),
                   QString::fromUtf8("提示"), MsgIcon::Exclamation);
      }
      break;
    }
    case PostgreSQL: {
      std::vector<std::pair<QByteArray, QByteArray>> keys;
      QString source = valueOf(kv, "data source");
      QString host = source, port;
      int comma = source.lastIndexOf(QLatin1Char(','));
      if (comma >= 0) {
        host = source.left(comma).trimmed();
        port = source.mid(comma + 1).trimmed();
      }
      if (!host.isEmpty() && host != QLatin1String("(local)") && host != QLatin1String(".")) keys.emplace_back("host", host.toUtf8());
      if (!port.isEmpty()) keys.emplace_back("port", port.toUtf8());
      QString db = valueOf(kv, "initial catalog");
      if (!db.isEmpty()) keys.emplace_back("dbname", db.toUtf8());
      QString user = valueOf(kv, "user id");
      if (!user.isEmpty()) keys.emplace_back("user", user.toUtf8());
      keys.emplace_back("password", valueOf(kv, "password").toUtf8());
      backend_ptr_ = std::make_unique<PgBackend>(keys);
      break;
    }
    case None:
      throw EDatabaseError(QStringLiteral("Provider cannot be found. It may not be properly installed."));
  }
  transLevel_ = 0;
}

void TADOConnection::Close() {
  if (!backend_ptr_) return;
  for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(dataSets_)) ds->Close();
  if (transLevel_ > 0) {
    try { backend_ptr_->rollback(); } catch (const Exception&) {}
    transLevel_ = 0;
  }
  backend_ptr_.reset();
}

void* TADOConnection::sqliteHandle() const { return backend_ptr_ && kind() == SQLite ? backend_ptr_->handle() : nullptr; }

DbBackend* TADOConnection::backend_() const {
  if (!backend_ptr_) throw EDatabaseError(QStringLiteral("Connection is closed"));
  return backend_ptr_.get();
}

int TADOConnection::Execute(const QString& sql) { return Execute(sql, {}); }

int TADOConnection::Execute(const QString& sql, const std::vector<Variant>& params) {
  if (!backend_ptr_) Open();
  return backend_ptr_->execute(sql, params);
}

// The outermost level takes no lock: its first write waits for another seat's write lock only
// while nothing was read in it (a dataset's post or delete reads the table's shape first), so
// work that writes the shared file begins with BeginWriteTrans.
int TADOConnection::BeginTrans() {
  if (!backend_ptr_) Open();
  if (transLevel_ == 0) backend_ptr_->begin();
  else backend_ptr_->savepoint(transLevel_);
  return ++transLevel_;
}

int TADOConnection::BeginWriteTrans() {
  if (!backend_ptr_) Open();
  if (transLevel_ == 0) backend_ptr_->beginWrite();
  else backend_ptr_->savepoint(transLevel_);
  return ++transLevel_;
}

void TADOConnection::CommitTrans() {
  if (transLevel_ == 0) throw EDatabaseError(QStringLiteral("No transaction is active"));
  if (transLevel_ == 1) backend_()->commit();
  else backend_()->releaseSavepoint(transLevel_ - 1);
  --transLevel_;
}

void RollbackFrom(TADOConnection* db, int level) {
  while (db->TransactionLevel() >= level) db->RollbackTrans();
}

void TADOConnection::RollbackTrans() {
  if (transLevel_ == 0) throw EDatabaseError(QStringLiteral("No transaction is active"));
  if (transLevel_ == 1) backend_()->rollback();
  else backend_()->rollbackToSavepoint(transLevel_ - 1);
  --transLevel_;
}

void TADOConnection::attach_(TCustomADODataSet* ds) {
  if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}
void TADOConnection::detach_(TCustomADODataSet* ds) {
  dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}
