#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/data/ado.h"

// The export file dialog's settings; Execute shows it through the platform's save dialog.
class TSaveDialog : public QObject {
  Q_OBJECT
 public:
  explicit TSaveDialog(QObject* parent = nullptr) : QObject(parent) {}
  QString FileName;
  QString Filter;
  int FilterIndex = 1;
  bool OverwritePrompt = false;
  // Shows the dialog; true and FileName set when the operator chose a file.
  bool Execute();
};

// The main data module: the two connections, the shared queries with their data sources and
// the export dialog that windows borrow. Queries have no stored text: callers set the SQL
// lines just before opening and close the query when done.
//
// ADO_system: the main database (kelo.db in the data folder, platform/datafolder.h); db_local:
// the local database (tongyong.db there). Both are created with their schema and first rows
// when missing (PrepareDatabases does it at start-up and says so). Of the local database the
// seats share the settings row (sysset); its scratch and print tables (通用, 麻烦, 表1, 表2,
// 收费明细表, 澄川交费通知单) are db_local's own, made empty at each connection: every window
// of this program that fills or reads them goes through db_local, and no other program on the
// folder sees them.
class TDm1 : public QObject {
  Q_OBJECT
 public:
  explicit TDm1(QObject* parent = nullptr);
  ~TDm1() override;

  // The office's connection strings; ".\kelo.mdb" names kelo.db in the data folder.
  static const char* const kSystemConnectionString;
  static const char* const kLocalConnectionString;

  TADOConnection* ADO_system;
  TADOConnection* db_local;

  TADOQuery* q_search;        TDataSource* ds_search;
  TADOQuery* q_change;        TDataSource* ds_change;
  TADOQuery* q_tongyong;      TDataSource* ds_tongyong;
  TADOQuery* q_local;         TDataSource* ds_local;
  TADOQuery* q_qxb;           TDataSource* ds_qxb;
  TADOQuery* q_gsxx;          TDataSource* ds_gsxx;
  TADOQuery* q_houseinfo;     TDataSource* ds_houseinfo;
  TADOQuery* q_storeyinfo;    TDataSource* ds_storeyinfo;
  TADOQuery* q_iteminfo;      TDataSource* ds_iteminfo;
  TADOQuery* q_guestinfo;     TDataSource* ds_guestinfo;
  TADOQuery* q_houselease;    TDataSource* ds_houselease;
  TADOQuery* q_sfhzb;         TDataSource* ds_sfhzb;
  TADOQuery* q_temp;          TDataSource* ds_temp;
  TADOQuery* q_houseitem;     TDataSource* ds_houseitem;
  TADOQuery* q_gzsj;          TDataSource* DS_gzsj;
  TADOQuery* q_jiaofeidan;    TDataSource* ds_jiaofeidan;
  TADOQuery* q_jiaofeihuizong; TDataSource* ds_jiaofeihuizong;

  TSaveDialog* SaveDialog1;

  // What the start-up found in the data folder.
  struct StartCheck {
    QString folder;          // the data folder
    QStringList created;     // the database files created now (absolute paths)
    QString problem;         // why the program cannot start on this folder; empty when it can
    QStringList notices;     // what the administrator must know: the main database's upgrade, the
                             // local database rebuilt, the databases created (naming the folder)
    bool checkedWhole = false;  // the whole main database was checked (the last run was unclean)
    bool cancelled = false;     // the operator gave up waiting for another seat or for the check
    // The rows of the main database's 待告知 this start wrote its notices into (they are among
    // `notices`): of what the check of the file's own objects changed or left, and of what the
    // start did once (a journal set aside, a database rebuilt, a restore cut short), kept there
    // until shown (ShowStartNotices).
    QList<qint64> untoldRows;
    // The notes of what was done once (this start's, and killed starts' it found) whose notices
    // 待告知 could not take: they go once the notices were shown.
    QStringList noteFiles;
  };
  // The start-up step before any window: makes the data folder, creates the missing
  // databases (main, local, chart) atomically, and checks that an existing main database is
  // sound and complete. A damaged or empty main database is reported in `problem` and left as
  // it is, never replaced. What every start checks costs the same whatever the size of the
  // office (the header, the schema, the tables read before the log-in); the whole file is
  // checked when this program has joined the folder's seats (JoinSeats) and found a run that
  // did not end cleanly. A damaged or empty local or chart database is rebuilt and the
  // operator told.
  // A file another seat keeps locked is waited for (never called damaged nor renamed), and a
  // file a killed writer left mid-transaction is recovered by SQLite before it is checked. The
  // waits and the whole-file check show `wait`'s window (one of its own when none is given)
  // from half a second on; when the operator gives up, `cancelled` is set.
  static StartCheck PrepareDatabases(class TStartWait* wait = nullptr);
  // The one check of the main database's own objects, for the live file at start-up and the
  // copy of a backup being restored alike: every table, column, key, trigger and count row this
  // release makes. What the file lacks is put back (the upgrade steps, then the script's objects)
  // and told in `notices`; the values are brought into their stored forms when `storedForms` is
  // set (a restore) or the check had to put that back. Empty when the file then has all of it;
  // else why it cannot be used (naming what is missing), and the file is left untouched.
  // `heldKeys` receives the unique indexes left out over doubled rows (told in the notices).
  // With `stepNotices`, what the upgrade's steps say goes there instead of into `notices`.
  // While it reads the file, `progress` is told the bytes read (else the window of the thread's
  // SqliteFileWatchScope, as at the start, is kept turning); given up there: "已取消".
  // `keepAsFound`: a journal or log was set aside beside the file; nothing is written that the
  // check does not have to change (MendDatabaseFile).
  // `untoldRows` receives the rows of the file's 待告知 the check wrote its notices of what it
  // changed or left into (UntoldNoticesShown once they were shown).
  static QString UpgradeMainDatabase(const QString& file, QStringList* notices, bool storedForms = false,
                                     QStringList* heldKeys = nullptr, QStringList* stepNotices = nullptr,
                                     const std::function<bool(qint64 done, qint64 total)>& progress = {},
                                     bool keepAsFound = false, QList<qint64>* untoldRows = nullptr);
  // Shows the start's notices one after another, after those an earlier start kept in the main
  // database's 待告知 and could not show (stopped before they reached the screen), then lets
  // 待告知 forget them all: a program stopped before that tells them again at its next start.
  static void ShowStartNotices(const StartCheck& check);
  // The absolute paths of the program's own database files (main, local, chart).
  static QStringList ProgramDatabaseFiles();
  // The chart database's connection string (data\data.mdb in the data folder).
  static const char* const kChartConnectionString;

 private:
  TADOQuery* makeQuery(const char* name, TADOConnection* conn, TDataSource*& source, const char* sourceName);
};

// The single instance, set when it is created and cleared when it is destroyed.
extern TDm1* Dm1;
