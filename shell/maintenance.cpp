#include "shell/maintenance.h"

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <sqlite3.h>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/inputchars.h"
#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/rowchanged.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/exception.h"
#include "platform/wholefile.h"
#include "platform/ui.h"
#include "shell/billstatus.h"
#include "shell/depositrange.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"
#include "shell/seats.h"
#include "shell/startwait.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The identity of a file (device and inode): a name given to the same file keeps it.
QString fileIdentity(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return QString();
  return u("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

// Where a name leads: the file itself when it exists (device and inode, with its size and the
// moment of its last change: every name of one file shows the same, while a folder that shows
// every file under one inode number, as a share may, would otherwise make any two of its files
// one), else the real folder (links resolved) and the name in it, so that a file not there yet
// (a journal, a log) is found however its folder is spelled.
QString whereNameLeads(const QString& name) {
  const QFileInfo fi(name);
  struct stat st {};
  if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) == 0)
    return u("%1:%2:%3:%4.%5")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec));
  const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : folder) + u("/") + fi.fileName();
}

bool sameFile(const QString& a, const QString& b) { return whereNameLeads(a) == whereNameLeads(b); }

// Restore, initialisation and clean-up change or remove the office's data wholesale: they
// need the right of operator setup, as the operator window itself does.
bool mayRunMaintenance() { return CheckActionRight("操作员设置"); }

// The template of a work file beside `file`: ".NAME.purpose-XXXXXX".
QString workFileTemplate(const QString& file, const char* purpose) {
  const QFileInfo fi(file);
  return fi.absoluteDir().filePath(u(".") + fi.fileName() + u(".") + u(purpose) + u("-XXXXXX"));
}

// Replaces `to` by `from` in one step (rename(2)); no moment without a complete `to`.
bool renameOver(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

QString MainDatabaseFile() {
  return TADOConnection::DatabaseFileFor(Dm1->ADO_system->ConnectionString);
}

// Runs `statements` through Dm1.q_search in one transaction of the main connection: all of
// them land or none. The database's error goes on to the caller. Objects of the schema the
// statements take off and put back as they were leave the file as the start left it (its note
// of the stored forms kept), so that the next start has nothing to bring or tell.
bool RunStatementsInOneTransaction(const QStringList& statements, const TWorkProgress& progress, const QString& stage) {
  TADOConnection* conn = Dm1->ADO_system;
  TADOQuery* q = Dm1->q_search;
  auto* db = static_cast<sqlite3*>(conn->sqliteHandle());
  // The window turns inside each statement too (one delete may take long), its bar by the
  // statements done; the operator's 取消 is taken between two statements and gives the whole
  // transaction up.
  struct Turns {
    const TWorkProgress* progress;
    const QString* stage;
    qint64 done = 0, total = 0;
    bool cancelled = false;
    bool turn() {
      cancelled = !(*progress)(*stage, done, total) || cancelled;
      return !cancelled;
    }
  } turns{&progress, &stage, 0, statements.size()};
  struct Handler {
    sqlite3* db;
    explicit Handler(sqlite3* d, Turns* t) : db(t->progress && *t->progress ? d : nullptr) {
      if (db) sqlite3_progress_handler(db, 20000, [](void* p) { static_cast<Turns*>(p)->turn(); return 0; }, t);
    }
    ~Handler() {
      if (db) sqlite3_progress_handler(db, 0, nullptr, nullptr);
    }
  };
  conn->BeginWriteTrans();
  try {
    {
      const Handler handler(db, &turns);
      KeepingStoredFormsNote(db, [&] {
        for (const QString& sql : statements) {
          if (progress && !turns.turn()) return;
          q->Close();
          q->SQL.Clear();
          q->SQL.Add(sql);
          q->ExecSQL();
          ++turns.done;
        }
        if (progress) turns.turn();
      });
    }
    q->Close();
    if (turns.cancelled) {
      conn->RollbackTrans();
      return false;
    }
    conn->CommitTrans();
  } catch (...) {
    conn->RollbackTrans();
    q->Close();
    throw;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Backup

TDatabaseFileDialog::TDatabaseFileDialog(QWidget* parent, const TLook& look) : QDialog(parent), look_(look) {
  SetupDialog(this, look.name, u(look.title));
  Label1 = new QLabel(u("目的数据库名："), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  Edit1->setMinimumWidth(300);
  SignCutText(Edit1);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("..."));
  BitBtn1 = NewDialogButton(this, "BitBtn1", look.actionCaption);
  BitBtn2 = NewDialogButton(this, "BitBtn2", "返回");
  auto* row = new QHBoxLayout;
  row->addWidget(Edit1, 1);
  row->addWidget(SpeedButton1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(row);
  layout->addLayout(NewButtonRow({BitBtn1, BitBtn2}));
  connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
}

void TDatabaseFileDialog::SpeedButton1Click() {
  FileDialogRequest r;
  r.title = u(look_.browseTitle);
  if (look_.writes) r.defaultExt = u("db");
  r.filter = u("数据库文件 (*.db)|*.db|所有文件 (*.*)|*.*");
  r.fileName = Edit1->text();
  if (auto chosen = look_.writes ? SaveFileDialog(r) : OpenFileDialog(r)) Edit1->setText(*chosen);
}

void TDatabaseFileDialog::BitBtn2Click() { reject(); }

TForm_backup::TForm_backup(QWidget* parent)
    : TDatabaseFileDialog(parent, {"Form_backup", "系统备份管理", "备份", "备份数据库文件", true}) {}

QString BackupTargetProblem(const QString& target) {
  if (target.trimmed().isEmpty()) return u("没有选择备份文件");
  const QFileInfo fi(target);
  if (fi.isDir()) return u("目的是一个文件夹，请输入一个文件名");
  for (const QString& own : TDm1::ProgramDatabaseFiles()) {
    for (const QString& suffix : {QString(), u("-journal"), u("-wal"), u("-shm"), u("-seats")})
      if (sameFile(target, own + suffix)) return u("不能备份到本系统自己的数据库文件上");
  }
  if (!fi.absoluteDir().exists()) return u("文件夹不存在：") + QDir::toNativeSeparators(fi.absolutePath());
  return QString();
}

void RemoveBackupLeftovers(const QString& mainFile) {
  // Notes an earlier release's backups left in the data folder ("NAME.backup-*", naming the
  // folder of a copy): the note goes when nobody holds it; the files in that folder stay, as no
  // note proves which of them a backup made.
  const QFileInfo fi(mainFile);
  RemoveUnheldFiles(fi.absolutePath(), {u(".") + fi.fileName() + u(".backup-*")});
  // The copies killed backups left, as their notes prove.
  RemoveNotedWorkFileLeftovers();
}

namespace {
// One stage of a work on the whole file as its window shows it. A stage may read the file in
// several passes (each text index in turn, the objects and then the forms), each counting from
// nought: the bar never goes back within a stage, it holds until a pass reads beyond it.
SqliteProgress StageProgress(const TWorkProgress& progress, const char* text) {
  if (!progress) return {};
  auto furthest = std::make_shared<qint64>(0);
  return [&progress, text, furthest](qint64 done, qint64 total) {
    *furthest = std::max(*furthest, done);
    return progress(u(text), std::min(*furthest, total), total);
  };
}
}  // namespace

QString restoredCopyProblem(const QString& copy, const QString& subject, QStringList* notices,
                            const std::function<SqliteProgress(const char*)>& stage);

bool BackupMainDatabase(const QString& target, QString* error, const TWorkProgress& progress, QStringList* leftOut) {
  if (leftOut) leftOut->clear();
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (const QString problem = BackupTargetProblem(target); !problem.isEmpty()) return fail(problem);
  const QString absolute = QFileInfo(target).absoluteFilePath();
  RemoveBackupLeftovers(MainDatabaseFile());
  // The copy is made beside the target as a whole-file write's work file (named by a held note
  // before it exists, so that a killed backup's copy is removed by the note alone) and checked;
  // only then does it take the target's name.
  TWholeFile copy(absolute);
  if (!copy.openNamed()) return fail(u("不能在目的文件夹中写文件：") + ChineseFileProblem(copy.errorString()));
  const QString temp = copy.workFileName();
  auto stage = [&progress](const char* text) { return StageProgress(progress, text); };
  QString why;
  // A seat holding the file (a long save, another seat's start) is waited for in the window, which
  // says so; 取消 gives the backup up.
  const auto waiting = [&progress](qint64) { return !progress || progress(u("数据库正被其他电脑使用（保存数据或启动本系统），正在等它完成……"), 0, 0); };
  if (!SqliteBackupFile(MainDatabaseFile(), temp, &why, stage("正在备份数据库……"), waiting)) {
    copy.cancelWriting();
    return fail(why == u("已取消") ? why : u("复制数据库时出错：") + ChineseFileProblem(why));
  }
  // A copy is a backup only when 数据恢复 takes it: what another tool added to the live file
  // under names of its own (a table, an index, a trigger, a view) is left out of the copy, and
  // the copy then passes the very check a restore makes of the file it is given.
  QString dropError;
  const QStringList dropped = SqliteDropForeignObjects(temp, SchemaScriptForFile(u("kelo"), temp), &dropError);
  if (!dropError.isEmpty()) {
    copy.cancelWriting();
    return fail(u("数据库中有本系统不建立的数据库对象，不能从备份中去掉（") + ChineseFileProblem(dropError) +
                u("），这样的备份不能用于数据恢复，没有写入备份文件。请与软件公司联系。"));
  }
  // The restore's passes over the copy, as the backup's window names them.
  const auto check = [&](const char* restoreStage) {
    if (qstrcmp(restoreStage, "正在检查所选备份的数据库对象……") == 0) return stage("正在检查备份文件的数据库对象……");
    if (qstrcmp(restoreStage, "正在检查所选备份的查找索引……") == 0) return stage("正在检查备份文件的查找索引……");
    if (qstrcmp(restoreStage, "正在检查改写后的副本……") == 0) return stage("正在检查改写后的备份文件……");
    return stage("正在检查备份文件……");
  };
  if (const QString problem = restoredCopyProblem(temp, u("备份文件"), nullptr, check); !problem.isEmpty()) {
    copy.cancelWriting();
    return fail(problem == u("已取消") ? problem : problem + u("。\n这样的备份不能用于数据恢复，没有写入备份文件。请与软件公司联系。"));
  }
  if (!copy.commit()) return fail(u("不能写入文件：") + QDir::toNativeSeparators(absolute));
  if (leftOut) *leftOut = dropped;
  return true;
}

namespace {
// The window of long work on the whole file: it shows from a fifth of a second on, its bar
// moves with the work, and 取消 stops it.
struct WorkWindow {
  TStartWait window{"WorkProgress", TStartWait::kWorkShowsAfterMs};
  const TUpgradeWordsShownBy upgradeWords{window, TUpgradeWordsShownBy::WorksOwnWords};
  TWorkProgress progress() {
    return [this](const QString& stage, qint64 done, qint64 total) { return window.Progress(stage, done, total); };
  }
};
}  // namespace

void TForm_backup::BitBtn1Click() {
  QString error;
  QStringList leftOut;
  bool done = false;
  {
    WaitCursor busy;
    WorkWindow work;
    done = BackupMainDatabase(Edit1->text(), &error, work.progress(), &leftOut);
  }
  if (!done) {
    ShowNotice(error == u("已取消") ? u("备份已取消，没有写入备份文件。") : u("备份失败：") + error);
    return;
  }
  ShowNotice(leftOut.isEmpty() ? u("备份完毕！")
                               : u("备份完毕！\n数据库中有别的程序加上的、本系统不建立的数据库对象，没有备份进去（数据恢复不接受它们）：") +
                                     leftOut.join(u("、")));
  accept();
}


// ---------------------------------------------------------------------------------------
// Restore

TForm_restore::TForm_restore(QWidget* parent)
    : TDatabaseFileDialog(parent, {"Form_restore", "系统恢复管理", "恢复", "恢复数据库文件", false}) {}

QString RestoreSourceProblem(const QString& chosen) {
  if (chosen.trimmed().isEmpty()) return u("没有选择要恢复的数据库文件");
  const QFileInfo fi(chosen);
  if (!fi.exists()) return u("文件不存在：") + QDir::toNativeSeparators(chosen);
  if (fi.isDir()) return u("所选的是一个文件夹，请选择备份的数据库文件");
  if (sameFile(chosen, MainDatabaseFile())) return u("所选文件就是正在使用的数据库");
  if (fi.size() == 0) return u("所选文件是空的");
  // The chosen file itself is only read as bytes: what SQLite finds in it (with what a writer
  // left beside it) is checked on the copy.
  if (!SqliteJournalBeside(chosen) && SqliteHeaderJournalMode(chosen).isEmpty()) return u("所选文件已损坏或不是数据库（文件头不是数据库文件头）");
  return QString();
}

// The header of a database file (a commit changes it: its change counter counts on).
QByteArray fileHeader(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
}

QStringList ForeignObjectsOf(const QString& file) {
  // What an earlier release made under a name defined otherwise today stays only in a file
  // whose upgrade is held back (a refused step); an up-to-date file has today's definitions.
  const bool heldBack = SqliteHeaderUserVersion(file) < CurrentSchemaVersion(u("kelo"));
  // The script in the file's words, judged on the connection that reads the file's schema (each
  // connection of its own reads the whole schema again: a start's largest single cost).
  return SqliteForeignObjects(file, [](sqlite3* db) { return SchemaScriptForDatabase(u("kelo"), db); },
                              heldBack ? UpgradeKeptDefinitions(u("kelo")) : QStringList());
}

namespace {
QString listedObjects(const QStringList& names) {
  QStringList shown;
  for (const QString& name : names.mid(0, 5)) shown << WithoutEnglish(name);
  return shown.join(u("、")) + (names.size() > 5 ? u(" 等") : QString());
}
}  // namespace

QString ForeignObjectsNotice(const QString& file, const QStringList& foreign) {
  const bool onlyExtra =
      std::all_of(foreign.begin(), foreign.end(), [](const QString& f) { return f.startsWith(u("多出的")) && !f.startsWith(u("多出的字段")); });
  return u("主数据库 ") + QDir::toNativeSeparators(file) + u(" 中有本系统不建立的数据库对象（可能是别的程序加上的）：") +
         listedObjects(foreign) +
         (onlyExtra ? u("。\n【数据备份】不会把它们备份进去，恢复备份后它们就没有了。")
                    : u("。\n这样的数据库做的备份不能用于【数据恢复】，【数据备份】会拒绝备份。请与软件公司联系。"));
}

// Why the copy of a backup cannot become the main database: sound, and brought to this
// release's shape as start-up brings an older file, it must hold what the program makes and
// nothing else. Both the restore (on its copy of the chosen file) and the backup (on its copy
// of the live file) ask it; `subject` names the file in the reasons ("所选文件").
// `stage` gives the progress of each pass over the copy, named by what the window shows.
QString restoredCopyProblem(const QString& copy, const QString& subject, QStringList* notices,
                            const std::function<SqliteProgress(const char*)>& stage) {
  const QString script = SchemaScriptForFile(u("kelo"), copy);
  if (const QString damage = SqliteIntegrityProblem(copy, false, stage("正在检查所选的备份文件……")); !damage.isEmpty())
    return damage == u("已取消") ? damage : subject + u("已损坏或不是数据库（") + ChineseFileProblem(damage) + u("）");
  const QByteArray checkedAt = fileHeader(copy);
  // The text search indexes by their definitions, before anything reads through them: one of
  // another module, tokenizer or content would make the searches find nothing (or every
  // reversal fail).
  if (const QStringList foreign = SqliteForeignVirtualTables(copy, script); !foreign.isEmpty())
    return subject + u("含有本系统不建立的数据库对象，为安全起见不能恢复：") + listedObjects(foreign);
  // The file's own objects are checked as the start checks the live file: what it lacks is put
  // back on the copy (an older release's file is upgraded) and told, or the file is refused
  // naming it. The values another tool left are brought into their stored forms.
  // (What the upgrade's steps could not do is told as the connection opens the restored file.)
  // It reads every table: the window shows it as a stage of its own and moves with it.
  QStringList told, held, stepsTold;
  // A restore's copy keeps the notices of what its check changed or left until they are shown
  // on the restored file; a backup's check tells nothing.
  QList<qint64> untold;
  if (const QString why = TDm1::UpgradeMainDatabase(copy, &told, true, &held, &stepsTold, stage("正在检查所选备份的数据库对象……"),
                                                    false, notices ? &untold : nullptr);
      !why.isEmpty()) {
    if (why == u("已取消")) return why;
    // Objects of the program's names defined otherwise are told as every object the program
    // does not make is.
    const QString otherwise = u("含有本系统不建立的数据库对象：");
    if (why.startsWith(otherwise)) return subject + u("含有本系统不建立的数据库对象，为安全起见不能恢复：") + WithoutEnglish(why.mid(otherwise.size()));
    return subject + u("不是本系统完整的主数据库，") + WithoutEnglish(why);
  }
  if (notices) *notices << told;
  // Whatever the check put back is there now; keys held back while doubled rows of the file
  // wait for the administrator, who has just been told of them, are the only ones missing.
  QStringList gone = SqliteMissingObjects(copy, script);
  for (const QString& key : held) gone.removeAll(u("索引 ") + key);
  if (!gone.isEmpty()) return subject + u("不是本系统完整的主数据库，缺少：") + listedObjects(gone);
  if (const QStringList foreign = ForeignObjectsOf(copy); !foreign.isEmpty())
    return subject + u("含有本系统不建立的数据库对象，为安全起见不能恢复：") + listedObjects(foreign);
  // The searches trust their text indexes: one that disagrees with its rows is made again.
  if (const QString why = SqliteRebuildStaleTextIndexes(copy, stage("正在检查所选备份的查找索引……")); !why.isEmpty())
    return why == u("已取消") ? why : subject + u("的查找索引不能重建：") + ChineseFileProblem(why);
  // What the upgrade or a rebuilt index wrote is checked again (a copy nothing wrote on was
  // checked whole above).
  if (fileHeader(copy) != checkedAt) {
    if (const QString damage = SqliteIntegrityProblem(copy, false, stage("正在检查改写后的副本……")); !damage.isEmpty())
      return damage == u("已取消") ? damage : u("复制") + subject + u("时出错：") + ChineseFileProblem(damage);
  }
  // Seats on several computers share the file through its rollback journal only.
  if (SqliteHeaderJournalMode(copy) != u("rollback")) return u("复制") + subject + u("时出错：副本不是回滚日志方式");
  return QString();
}

QString KeptFileName(const QString& mainFile, const QDateTime& when) {
  const QFileInfo fi(mainFile);
  return fi.absoluteDir().filePath(fi.completeBaseName() + u("-恢复前-") + when.toString(u("yyyyMMdd-HHmmss")) + u(".") +
                                   fi.suffix());
}

namespace {

// Writes the restore's note to disk, its name with it (the folder is synced too): a power cut
// from here on leaves a note the next start reads. Each line "key=value", in the order of the
// keys, so that a later note only adds lines to an earlier one and is written over it without
// cutting it first; a line is read only once its line end is there.
void writeRestoreNote(const QString& note, const QHash<QString, QString>& values) {
  QStringList keys = values.keys();
  keys.sort();
  QByteArray text;
  for (const QString& key : keys) text += (key + u("=") + values.value(key) + u("\n")).toUtf8();
  QFile f(note);
  if (!f.open(QIODevice::ReadWrite)) return;
  f.write(text);
  f.resize(text.size());
  f.close();
  SyncToDisk(note);
  SyncToDisk(QFileInfo(note).absolutePath());
}

// Whether the restore of `note`, killed, had put its copy in place of `mainFile`: judged by what
// the live file holds (its whole digest against the copy's, written down before the swap), never
// by the numbers the file system gives a file (a folder may give a new file the inode an old one
// left, show every file under one number, or give a file other numbers at each mount). A note
// written before the copy was whole names no digest: the swap was not reached. A note of an older
// release names the copy by device and inode only, and is judged by them.
bool restoreSwapped(const QString& mainFile, const QHash<QString, QString>& note) {
  if (const QString holds = note.value(u("holds")); !holds.isEmpty()) {
    const QByteArray live = FileContentDigest(mainFile);
    return !live.isEmpty() && QString::fromLatin1(live.toHex()) == holds;
  }
  const QString copy = note.value(u("copy"));
  return !copy.isEmpty() && fileIdentity(mainFile) == copy;
}

QHash<QString, QString> readRestoreNote(const QString& note) {
  QHash<QString, QString> values;
  QFile f(note);
  if (!f.open(QIODevice::ReadOnly)) return values;
  QByteArray bytes = f.readAll();
  bytes.truncate(bytes.lastIndexOf('\n') + 1);
  for (const QString& line : QString::fromUtf8(bytes).split(u("\n"), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf(u("="));
    if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
  }
  return values;
}

}  // namespace

QStringList InterruptedRestoreNotices(const QString& mainFile,
                                      const std::function<void(const QString& notice, const QString& note)>& before) {
  const QFileInfo fi(mainFile);
  const QString pattern = u(".") + fi.fileName() + u(".restoring-*");
  QStringList told;
  // A note held by its restore is work in progress.
  for (const QString& noteFile : UnheldFiles(fi.absolutePath(), {pattern})) {
    const QHash<QString, QString> note = readRestoreNote(noteFile);
    const QString keptFile = note.value(u("kept"));
    const bool swapped = restoreSwapped(mainFile, note);
    QString text;
    if (swapped) {
      text = u("上次的数据恢复在换上新数据库文件之后被中断，恢复已经完成：数据是所选备份 ") +
             QDir::toNativeSeparators(note.value(u("chosen"))) + u(" 的内容。");
      if (!keptFile.isEmpty() && QFileInfo::exists(keptFile))
        text += u("\n原来的数据库改名保留为：") + QDir::toNativeSeparators(keptFile);
    } else {
      text = u("上次的数据恢复没有完成，数据仍是恢复前的状态。如仍要恢复，请登录后重新执行【数据恢复】。");
    }
    before(text, noteFile);
    // The copy of the old file that the killed restore made holds what the live file holds.
    if (!swapped && !keptFile.isEmpty()) QFile::remove(keptFile);
    RemoveUnheldFiles(QFileInfo(noteFile).absolutePath(), {QFileInfo(noteFile).fileName()});
    if (!told.contains(text)) told << text;
  }
  return told;
}

bool RestoreMainDatabase(const QString& chosen, QString* kept, QString* error, QStringList* notices,
                         const TWorkProgress& progress) {
  auto fail = [error](const QString& why) {
    if (error) *error = WithoutEnglish(why);
    return false;
  };
  auto stage = [&progress](const char* text) { return StageProgress(progress, text); };
  const QString mainFile = MainDatabaseFile();
  // Another seat would go on reading and writing the file set aside: refused at once, and
  // again when the file is swapped.
  if (const TExclusiveUse first(mainFile); !first.granted()) return fail(first.problem());
  if (const QString problem = RestoreSourceProblem(chosen); !problem.isEmpty()) return fail(problem);
  // The note of this restore, held while it works: a restore killed at any moment is told at
  // the next start. It goes when the restore ends, whether done or refused.
  THeldFile noteHeld(workFileTemplate(mainFile, "restoring"));
  struct NoteGone {
    QString name;
    ~NoteGone() {
      if (!name.isEmpty()) QFile::remove(name);
    }
  } noteGone{noteHeld.fileName()};
  // 1. A checked, consistent copy beside the main file, held while this restore works on it;
  //    the live file is not touched yet.
  THeldFile held(workFileTemplate(mainFile, "restore"));
  const QString temp = held.fileName();
  if (temp.isEmpty() || noteHeld.fileName().isEmpty()) return fail(u("不能在数据文件夹中写文件"));
  QHash<QString, QString> note{{u("chosen"), QFileInfo(chosen).absoluteFilePath()}};
  writeRestoreNote(noteHeld.fileName(), note);
  QString why;
  // What the administrator is told of the files beside the chosen one and the main file, and
  // what the check of the copy's own objects put back or left. (What the upgrade's steps of an
  // older file could not do is told as the connection opens the new file.)
  QStringList told, upgradeTold;
  // The copy is made from the file's bytes (and a journal or log beside it, which SQLite then
  // plays on the copy); the chosen file is never opened as a database and never changes.
  auto removeCopy = [&temp] {
    for (const char* side : {"", "-journal", "-wal", "-shm"}) QFile::remove(temp + u(side));
  };
  if (!SqliteRecoveredCopy(QFileInfo(chosen).absoluteFilePath(), temp, &why, stage("正在复制所选的备份文件……"), &told)) {
    removeCopy();
    return fail(why == u("已取消") ? why : u("复制所选文件时出错：") + why);
  }
  if (const QString problem = restoredCopyProblem(temp, u("所选文件"), &upgradeTold, stage); !problem.isEmpty()) {
    removeCopy();
    return fail(problem);
  }
  // The copy is what the swap puts in place, and nothing writes it from here on: the note holds
  // its digest, which tells a start after a kill whether the live file is this copy.
  bool goOn = true;
  const SqliteProgress digesting = stage("正在核对副本……");
  const QByteArray copyDigest = FileContentDigest(temp, [&](qint64 done, qint64 total) {
    goOn = !digesting || digesting(done, total);
    return goOn;
  });
  if (copyDigest.isEmpty()) {
    removeCopy();
    return fail(!goOn ? u("已取消") : u("不能读取所选文件在数据文件夹中的副本，数据库没有改动"));
  }
  note.insert(u("holds"), QString::fromLatin1(copyDigest.toHex()));
  writeRestoreNote(noteHeld.fileName(), note);
  // 2. No other seat may be open from here to the swap, and none may start meanwhile.
  const TExclusiveUse exclusive(mainFile);
  if (!exclusive.granted()) {
    removeCopy();
    return fail(exclusive.problem());
  }
  // 3. The connection closes (every dataset on it closes with it). No other seat is open, so a
  //    journal beside the main file is a killed writer's, and a log one another program left:
  //    when it belongs to the file it is played into the file that is kept; one written for
  //    another file is set aside. One still there would be played into the new file.
  TADOConnection* conn = Dm1->ADO_system;
  if (conn->Connected()) conn->Close();
  bool inUse = false;
  for (const SqliteStrayJournal& stray : SqliteSetAsideStrayCompanions(mainFile)) {
    if (stray.setAside)
      told << u("数据库文件旁边的") + (stray.log ? u("预写日志文件") : u("日志文件")) + u("不是它的（") + stray.why +
                  u("），已改名保留为：") + QDir::toNativeSeparators(stray.kept);
    if (!stray.keptFile.isEmpty())
      told << u("数据库文件旁边的") + (stray.log ? u("预写日志文件写入前") : u("另一个程序没有写完的日志回滚前")) +
                  u("，数据库文件已原样保留为：") + QDir::toNativeSeparators(stray.keptFile);
    if (!stray.playError.isEmpty()) {
      removeCopy();
      return fail(u("撤销数据库文件旁边另一个程序没有写完的修改时出错：") + stray.playError);
    }
    if (stray.notKept) {
      removeCopy();
      return fail(u("数据库文件旁边另一个程序没有写完的日志要先把数据库文件原样保留一份才能用上，但不能保留（") + stray.why +
                  u("）。数据库文件和这个日志都没有改动，请检查数据文件夹的读写权限和磁盘空间。"));
    }
    if (!stray.error.isEmpty()) {
      removeCopy();
      return fail(stray.error);
    }
    inUse = inUse || stray.busy;
  }
  if (SqliteJournalBeside(mainFile)) SqliteCheckFile(mainFile, false, {});
  if (SqliteHeaderJournalMode(mainFile) == u("wal")) {
    // A program that held the file in log mode (it was not judged then) killed since leaves its
    // log beside it: what was found is told, the start judges it.
    if (const SqliteFileCheck left = SqliteLeaveLogMode(mainFile); left.companionRefused) {
      removeCopy();
      return fail(left.detail);
    }
  }
  // A log left beside a file in rollback mode that nobody has open holds nothing SQLite would
  // play (one it would play was set aside above): it goes.
  if (!inUse && SqliteHeaderJournalMode(mainFile) == u("rollback"))
    for (const char* side : {"-wal", "-shm"}) QFile::remove(mainFile + u(side));
  if (inUse || SqliteJournalBeside(mainFile) || QFileInfo::exists(mainFile + u("-wal"))) {
    removeCopy();
    return fail(u("数据库正在被其他人使用，请让其他人退出本系统后再恢复"));
  }
  // 4. The replaced file stays beside it under a name with the date: a copy of its own,
  //    written whole under a hidden name and named only then (a second name of the same file
  //    would change with the live one).
  QString keep;
  struct KeepGone {
    QString name;
    bool done = false;
    ~KeepGone() {
      if (!done && !name.isEmpty()) QFile::remove(name);
    }
  } keepGone;
  if (QFileInfo::exists(mainFile)) {
    keep = KeptFileName(mainFile, QDateTime::currentDateTime());
    for (int n = 2; QFileInfo::exists(keep); ++n) keep = KeptFileName(mainFile, QDateTime::currentDateTime()).replace(u(".db"), u("-%1.db").arg(n));
    THeldFile keepHeld(workFileTemplate(mainFile, "keep"));
    if (keepHeld.fileName().isEmpty()) {
      removeCopy();
      return fail(u("不能在数据文件夹中写文件"));
    }
    if (!CopyFileSynced(mainFile, keepHeld.fileName(), &why, stage("正在保留原来的数据库……"))) {
      QFile::remove(keepHeld.fileName());
      removeCopy();
      return fail(why == u("已取消") ? why : u("不能保留原来的数据库：") + why);
    }
    // The note names the copy before it takes its name: a start after a kill removes it.
    note.insert(u("kept"), keep);
    writeRestoreNote(noteHeld.fileName(), note);
    if (!QFile::rename(keepHeld.fileName(), keep)) {
      QFile::remove(keepHeld.fileName());
      removeCopy();
      return fail(u("不能保留原来的数据库：") + QDir::toNativeSeparators(keep));
    }
    keepGone.name = keep;
  }
  // 5. One rename puts the new file in place: from here the restore is done.
  if (!renameOver(temp, mainFile)) {
    removeCopy();
    return fail(u("不能替换数据库文件：") + QDir::toNativeSeparators(mainFile));
  }
  keepGone.done = true;
  SyncToDisk(QFileInfo(mainFile).absolutePath());
  if (kept) *kept = keep;
  if (notices) *notices << told << upgradeTold;
  return true;
}

void TForm_restore::BitBtn1Click() {
  if (!mayRunMaintenance()) return;
  // The question's box is gone from the screen when the answer comes (the windows under it are
  // painted again then), before the work.
  if (!AskYesNo(u("确实要恢复数据库吗? "))) return;
  QString error, kept;
  QStringList notices;
  bool done = false;
  {
    WaitCursor busy;
    WorkWindow work;
    done = RestoreMainDatabase(Edit1->text(), &kept, &error, &notices, work.progress());
  }
  // The connection is open again whatever happened: on the new file or on the old one. What
  // the upgrade of a restored older file could not do is told as the connection opens it.
  TADOConnection* conn = Dm1->ADO_system;
  try {
    conn->Open();
  } catch (const Exception& e) {
    ShowNotice(u("恢复后不能打开数据库：") + WithoutEnglish(e.message()));
    return;
  }
  if (!done) {
    ShowNotice(error == u("已取消") ? u("恢复已取消，数据库保持原样。") : u("恢复失败：") + error);
    return;
  }
  for (const QString& notice : notices) ShowNotice(notice);
  // The restored file kept the notices of what its check changed or left until they were read:
  // a program stopped before tells them at its next start.
  QList<qint64> shown;
  for (const auto& row : UntoldNotices(TDm1::ProgramDatabaseFiles().first())) shown << row.first;
  UntoldNoticesShown(TDm1::ProgramDatabaseFiles().first(), shown);
  ShowNotice(u("恢复完毕！"));
  accept();
}


// ---------------------------------------------------------------------------------------
// Initialisation

QStringList TForm_initialize::Tables() {
  return {u("收费项目"), u("房屋资料"), u("楼宇资料"), u("房屋收费项目"),
          u("业主投诉表"), u("收费明细表"), u("收费汇总表"), u("押金明细表")};
}

TForm_initialize::TForm_initialize(QWidget* parent) : QDialog(parent) {
  SetupDialog(this, "Form_initialize", u("数据初始化"));
  auto* note1 = new QLabel(u("提示：数据初始化就是清空选中项目数据库中的数据。"), this);
  auto* note2 = new QLabel(u("如果用户第一次使用本系统时或者需要清空数据库时，请使用本功能，清除原来的数据，便于录入新的数据。"), this);
  note2->setWordWrap(true);
  const char* captions[8] = {"收费项目", "业主资料", "楼宇资料", "房屋收费项目",
                             "投诉明细表", "收费明细表", "实收费用明细表", "押金明细表"};
  auto* boxes = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    CheckBox[i] = new QCheckBox(u(captions[i]), this);
    CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
    boxes->addWidget(CheckBox[i], i / 2, i % 2);
  }
  BitBtn1 = NewDialogButton(this, "BitBtn1", "全选");
  BitBtn2 = NewDialogButton(this, "BitBtn2", "不选");
  BitBtn3 = NewDialogButton(this, "BitBtn3", "确定");
  BitBtn4 = NewDialogButton(this, "BitBtn4", "取消");
  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
  connect(BitBtn3, &QPushButton::clicked, this, Guarded([this] { BitBtn3Click(); }));
  connect(BitBtn4, &QPushButton::clicked, this, Guarded([this] { BitBtn4Click(); }));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note1);
  layout->addWidget(note2);
  layout->addLayout(boxes);
  layout->addLayout(buttons);
}

void TForm_initialize::BitBtn1Click() {
  for (QCheckBox* c : CheckBox) c->setChecked(true);
}

void TForm_initialize::BitBtn2Click() {
  for (QCheckBox* c : CheckBox) c->setChecked(false);
}

namespace {

// SQLite empties a table at once only when no trigger watches its deletions; a trigger on each
// row would make the emptying of a large ledger go row by row (seconds on a million bills). Two
// kinds of trigger watch the deletions of the tables 数据初始化 empties, each doing work that has a
// whole-table form: the one counting the table's changes for the other seats (TABLE_变动_删),
// whose count is raised once instead, and the one keeping the table's search index
// (TABLE_查找_删 for the index TABLE_查找), whose index is emptied at once instead. 数据初始化 has
// the file to itself, so those triggers are taken off for the emptying and put back as they
// were, in the same transaction. Any other trigger stays and has its way on each row.
QStringList EmptiedAtOnce(const QString& table, const QString& emptying) {
  static const QString counting = u("_变动_删"), searching = u("_查找_删");
  TADOQuery* q = Dm1->q_search;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select name, sql from sqlite_master where type='trigger' and tbl_name=") + SqlQuote::Text(table) +
             u(" and (name like ") + SqlQuote::Like(counting, true, false) + SqlQuote::LikeEscape() +
             u(" or name like ") + SqlQuote::Like(searching, true, false) + SqlQuote::LikeEscape() + u(")"));
  q->Open();
  QStringList names, definitions;
  for (q->First(); !q->Eof(); q->Next()) {
    names << q->FieldByName(u("name"))->AsString();
    definitions << q->FieldByName(u("sql"))->AsString();
  }
  q->Close();
  if (names.isEmpty()) return {emptying};
  QStringList statements;
  for (const QString& name : names) statements << u("drop trigger \"") + name + u("\"");
  statements << emptying;
  for (int i = 0; i < names.size(); ++i) {
    if (!names[i].endsWith(searching)) continue;
    const QString index = u("\"") + names[i].chopped(2) + u("\"");
    statements << u("insert into ") + index + u(" (") + index + u(") values ('delete-all')");
  }
  statements << definitions;
  for (const QString& d : definitions) {
    // The count the trigger raises, raised once for the whole emptying.
    const int at = d.indexOf(u("UPDATE 数据变动"), 0, Qt::CaseInsensitive);
    const int end = at < 0 ? -1 : d.indexOf(u(";"), at);
    if (end > at) statements << d.mid(at, end - at);
  }
  return statements;
}

}  // namespace

void TForm_initialize::BitBtn3Click() {
  if (!mayRunMaintenance()) return;
  if (!AskYesNo(u("要初始化选中的数据库吗? "))) return;
  const QStringList tables = Tables();
  // Working on one estate, its rows by the estate rule: the ledgers' rows written without an
  // estate go with the estate owning their houses, asked before the houses themselves go.
  QStringList ledgers, others;
  for (int i = 0; i < 8; ++i) {
    if (!CheckBox[i]->isChecked()) continue;
    const bool ledger = HouseLedgerTables().contains(tables[i]);
    QString sql = u("delete from ") + tables[i] + u(" ");
    if (GardenScoped) sql += u("where ") + EstateScopeCondition(ledger ? tables[i] : QString());
    (ledger ? ledgers : others) << (GardenScoped ? QStringList{sql} : EmptiedAtOnce(tables[i], sql));
  }
  // The houses going leave the rows written without an estate they own (of ledgers kept)
  // with their estates, rather than passing them to another estate's house of the code.
  if (CheckBox[1]->isChecked())
    ledgers << KeepRowsWithoutEstate(GardenScoped ? HouseCodesOfEstate(CurrentGardenCode) : u("1=1"));
  QStringList statements = ledgers + others;
  // Bills kept while their payments go keep no link to them: later payments may be given the
  // row numbers of the payments emptied here.
  if (CheckBox[6]->isChecked()) statements << DanglingPaymentLinks(u("(1=1)"));
  // Seats still open would keep showing and saving rows emptied here. The other seats may start
  // again once the work is over, while the clerk reads how it ended.
  bool done = false;
  {
    const TExclusiveUse exclusive(MainDatabaseFile());
    if (!exclusive.granted()) {
      ShowNotice(u("不能初始化：") + exclusive.problem());
      return;
    }
    // A failure leaves every table as it was; the error box of the event loop reports it.
    WaitCursor busy;
    WorkWindow work;
    done = RunStatementsInOneTransaction(statements, work.progress(), u("正在初始化数据，请稍候……"));
  }
  ShowNotice(done ? u("初始化完毕！") : u("初始化已取消，数据保持原样。"));
}

void TForm_initialize::BitBtn4Click() { reject(); }

// ---------------------------------------------------------------------------------------
// Clean-up

bool ArrangePeriod(int fromYear, int fromMonth, int toYear, int toMonth, TDateTime& start, TDateTime& end) {
  if (fromYear > toYear || (fromYear == toYear && fromMonth > toMonth)) return false;
  start = FirstDayOfMonth(fromYear, fromMonth);
  end = EndOfDay(LastDayOfMonth(toYear, toMonth));
  return true;
}

TForm_arrange::TForm_arrange(QWidget* parent) : QDialog(parent) {
  SetupDialog(this, "Form_arrange", u("数据清理"));
  auto makeMonth = [this](const char* name) {
    auto* e = new TDateEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(u("yyyy年MM月"));
    e->setCalendarPopup(true);
    return e;
  };
  DateTimePicker1 = makeMonth("DateTimePicker1");
  DateTimePicker2 = makeMonth("DateTimePicker2");
  const char* captions[4] = {"应缴金额明细表", "实收金额明细表", "投诉明细表", "押金明细表"};
  for (int i = 0; i < 4; ++i) {
    CheckBox[i] = new QCheckBox(u(captions[i]), this);
    CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
  }
  auto* note = new QLabel(u("可以清理某时间段内，选中业主，\n选中项目的资料，资料一旦清理了，\n就不能恢复，请确认后操作！"), this);
  note->setStyleSheet(QStringLiteral("color: red;"));

  auto* houses = new QGroupBox(u("房屋信息"), this);
  Edit1 = new QLineEdit(houses);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  SignCutText(Edit1);
  DBComboBoxEh3 = new TDBComboBoxEh(houses);
  DBComboBoxEh3->setObjectName(QStringLiteral("DBComboBoxEh3"));
  SpeedButton1 = NewDialogButton(houses, "SpeedButton1", "查找");
  q_house = NewQuery(this, "q_house", Dm1->ADO_system);
  ds_house = NewDataSource(this, "ds_house", q_house);
  DBGridEh1 = NewListGrid(houses, "DBGridEh1", ds_house, 0);
  DBGridEh1->SetOptions(DBGridEh1->Options() | dgMultiSelect);
  AddGridColumn(DBGridEh1, u("楼宇名称"), QString(), false, 100);
  AddGridColumn(DBGridEh1, u("房屋代码"), u("代码"), false, 80);
  AddGridColumn(DBGridEh1, u("业主名称"), QString(), false, 100);
  // Two estates may use the same house codes: the estate, beside the code, tells their rows
  // apart.
  TColumnEh* estate = AddEstateColumn(DBGridEh1, u("小区名称"));
  estate->Title()->SetTitleButton(false);
  estate->SetVisible(true);  // shown even in an office of one estate: the list tidies the file's rows
  auto* houseLayout = new QGridLayout(houses);
  houseLayout->addWidget(new QLabel(u("房屋代码："), houses), 0, 0);
  houseLayout->addWidget(Edit1, 0, 1);
  houseLayout->addWidget(new QLabel(u("楼宇名称："), houses), 1, 0);
  houseLayout->addWidget(DBComboBoxEh3, 1, 1);
  houseLayout->addWidget(SpeedButton1, 1, 2);
  houseLayout->addWidget(DBGridEh1, 2, 0, 1, 3);

  BitBtn1 = NewDialogButton(this, "BitBtn1", "确定");
  BitBtn2 = NewDialogButton(this, "BitBtn2", "返回");
  connect(SpeedButton1, &QPushButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
  auto* enter = new TEnterChain(this);
  enter->Link(Edit1, DBComboBoxEh3);
  enter->Action(DBComboBoxEh3, [this] { SpeedButton1Click(); });

  auto* left = new QVBoxLayout;
  auto* dates = new QHBoxLayout;
  dates->addWidget(new QLabel(u("日期 从"), this));
  dates->addWidget(DateTimePicker1);
  dates->addWidget(new QLabel(u("到"), this));
  dates->addWidget(DateTimePicker2);
  left->addLayout(dates);
  for (QCheckBox* c : CheckBox) left->addWidget(c);
  left->addWidget(note);
  auto* buttons = NewButtonRow({BitBtn1, BitBtn2});
  left->addLayout(buttons);
  left->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(houses, 1);
  resize(720, 420);
  FormActivate();
}

void TForm_arrange::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TForm_arrange::FormActivate() {
  DateTimePicker1->setDate(QDate::currentDate());
  DateTimePicker2->setDate(QDate::currentDate());
}

void TForm_arrange::SpeedButton1Click() {
  QString where;
  if (const QString code = TypedCode(Edit1->text()); !code.isEmpty())
    where = u("(房屋代码 like ") + SqlQuote::Like(code, true, true) + SqlQuote::LikeEscape() + u(")");
  const QString building = DBComboBoxEh3->Text();
  if (!TypedCode(building).isEmpty())
    where += (where.isEmpty() ? QString() : u("and")) + KeptCodeIs(u("楼宇名称"), building);
  // Working on one estate, only its houses can be chosen.
  if (GardenScoped)
    where += (where.isEmpty() ? QString() : u("and")) + u("(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  q_house->Close();
  q_house->SQL.Clear();
  if (where.isEmpty()) q_house->SQL.Add(u("select * from 房屋资料 "));
  else q_house->SQL.Add(u("select * from 房屋资料 where ") + where);
  q_house->SQL.Add(u("order by 房屋代码"));
  q_house->Open();
  if (q_house->IsEmpty()) ShowInformation(u("没有找到合适的记录！"));
}

void TForm_arrange::BitBtn1Click() {
  const QDate from = DateTimePicker1->date(), to = DateTimePicker2->date();
  if (!from.isValid() || !to.isValid()) {
    ShowNotice(u("没有输入缴费时间,请重新输入!"));
    return;
  }
  TDateTime start = 0, end = 0;
  if (!ArrangePeriod(from.year(), from.month(), to.year(), to.month(), start, end)) {
    ShowNotice(u("缴费时间从不能大于缴费时间到,请重新输入!"));
    DateTimePicker1->setFocus();
    return;
  }
  // The deposit ledger's summed rows keep every balance only inside the dates the balance
  // counts.
  if (CheckBox[3]->isChecked()) {
    if (const QString why = DepositCleanUpRefusal(start, end); !why.isEmpty()) {
      ShowNotice(why);
      DateTimePicker1->setFocus();
      return;
    }
  }
  if (!q_house->Active() || q_house->IsEmpty()) {
    ShowNotice(u("请先选择业主！"));
    Edit1->setFocus();
    return;
  }
  // Marks a filter hides name no house the clean-up would reach.
  const QStringList marks = DBGridEh1->MarkedRows()->ReachableBookmarks();
  if (marks.isEmpty()) {
    ShowNotice(u("请先选中要清理的房屋！"));
    DBGridEh1->setFocus();
    return;
  }
  bool anyTable = false;
  for (QCheckBox* c : CheckBox) anyTable = anyTable || c->isChecked();
  if (!anyTable) {
    ShowNotice(u("请先选中要清理的项目！"));
    return;
  }
  if (!mayRunMaintenance()) return;
  if (!AskYesNo(u("要清理选中的项目吗? "))) return;

  DBGridEh1->RememberPosition();
  // Each marked house as the list read it: its row, and the refusal naming it should another
  // seat have deleted it or changed its code since.
  QList<TArrangedHouse> houses;
  QList<std::pair<QString, QString>> shown;
  const QByteArray here = q_house->GetBookmark();
  for (const QString& mark : marks) {
    q_house->GotoBookmark(mark.toLatin1());
    const QString estate = q_house->FieldByName(u("小区代码"))->AsString();
    const QString house = q_house->FieldByName(u("房屋代码"))->AsString();
    houses << TArrangedHouse{estate, house};
    const int64_t row = q_house->RowId();
    shown << std::pair{u("select 1 from 房屋资料 where ") + (row > 0 ? u("rowid=") + QString::number(row) + u(" and ") : QString()) +
                           StoredEstateHouse(estate, house),
                       ShownRowRefusal(u("房屋资料"), q_house, u(" 已被其他电脑删除或改了代码，没有清理任何资料！请重新查找房屋后再操作。"))};
  }
  if (!here.isEmpty()) q_house->GotoBookmark(here);
  DBGridEh1->ReturnToPosition();
  const QStringList statements = ArrangeStatements(
      houses, start, end, {CheckBox[0]->isChecked(), CheckBox[1]->isChecked(), CheckBox[2]->isChecked(), CheckBox[3]->isChecked()});
  // Seats still open would keep showing and saving the rows deleted here (and balances
  // computed from them): clean-up waits until the others have left. They may start again once
  // the work is over, while the clerk reads how it ended.
  QString told;
  {
    const TExclusiveUse exclusive(MainDatabaseFile());
    if (!exclusive.granted()) {
      told = u("不能整理：") + exclusive.problem();
    } else {
      // The houses the clerk marked are cleaned only while the file holds them as the list
      // showed them: the rows of a house another seat renamed meanwhile are under another code.
      for (const auto& [still, refusal] : shown) {
        if (!SearchFindsRows({still})) {
          told = refusal;
          break;
        }
      }
    }
    // All the houses and tables are cleaned together, or nothing is when one statement fails or
    // the operator gives the work up.
    if (told.isEmpty()) {
      WaitCursor busy;
      WorkWindow work;
      told = RunStatementsInOneTransaction(statements, work.progress(), u("正在整理数据，请稍候……"))
                 ? u("整理完毕！")
                 : u("整理已取消，数据保持原样。");
    }
  }
  ShowNotice(told);
}

QStringList DanglingPaymentLinks(const QString& rows) {
  return DanglingPaymentLinks([&rows](const QString&) { return rows; });
}

QStringList DanglingPaymentLinks(const std::function<QString(const QString& table)>& rows) {
  QStringList out;
  // Once its link goes, an offset row is tied to the bills its payment paid by its moment alone
  // (OffsetPaidBillTerm). A clean-up of the ledger moved a linked one to its period's last
  // moment: it takes its payment's time (its paid bills') back, where the balance counts both
  // moments, so that it still holds their money.
  const QString gone = u("(not exists (select 1 from 收费汇总表 p where p.rowid=押金明细表.缴费编号))");
  const QString paidBills = u("from 收费明细表 b where (b.缴费编号=押金明细表.缴费编号)and") + PaidBillTerm(u("b")) + u("and") +
                            DepositDatedWithinTerm(DepositRangeStart(), DepositRangeEnd(), u("b.缴费时间"));
  out << u("update 押金明细表 set 日期=(select min(b.缴费时间) ") + paidBills + u(") where ") + rows(u("押金明细表")) +
             u("and(操作类型='冲抵费用')and(缴费编号 is not null)and") + gone + u("and") +
             DepositDatedWithinTerm(DepositRangeStart(), DepositRangeEnd()) + u("and exists (select 1 ") + paidBills +
             u("and(b.缴费时间 is not 押金明细表.日期))");
  for (const char* table : {"收费明细表", "押金明细表"})
    out << u("update ") + u(table) + u(" set 缴费编号=null where ") + rows(u(table)) +
               u("and(缴费编号 is not null)and not exists (select 1 from 收费汇总表 p where p.rowid=") + u(table) +
               u(".缴费编号)");
  return out;
}

namespace {

// The marked houses of a clean-up, in a table of this connection only: 序 their order, 部分 the
// part of them a statement takes at once, 小区 and 房屋 the house as the list showed it.
constexpr char kArrangedHouses[] = "temp.整理房屋";
// A part's deposit movements to be summed or moved, in the order a house's ledger is read
// (行 the movement's row, 序 its house).
constexpr char kArrangedDeposits[] = "temp.整理押金";
// The rows a part's deposit clean-up writes anew, gathered before the period's rows go.
constexpr char kDepositsAside[] = "temp.押金整理结转";
// The houses one statement takes at once: the window's bar moves (and 取消 is taken) between
// parts, a part of a large office's houses takes a second or two. A few houses holding many rows
// are still taken in several parts, so that the bar moves through the work rather than standing
// for all of it at one statement.
constexpr int kHousesPerPart = 100;
constexpr int kPartsAtLeast = 10;
// The row numbers of the payments a part removes: the rows linked to them are found by their
// 缴费编号, whichever house (of this part, another part, or none marked) keeps them.
constexpr char kRemovedPayments[] = "temp.整理缴费";

// The rows of the marked houses of part `part` in `table` (a ledger carrying 小区代码 and
// 房屋代码), by the estate rule, meeting `more` (a condition over the table's columns): each
// house's rows found through the table's index of house codes.
QString arrangedRows(const QString& table, int part, const QString& more = QString()) {
  return u("(rowid in (select ") + table + u(".rowid from ") + u(kArrangedHouses) + u(" m cross join ") + table +
         u(" where (m.部分=") + QString::number(part) + u(")and") + HouseRowsTerm(u("m.小区"), u("m.房屋")) + more + u("))");
}

}  // namespace

QStringList ArrangeStatements(const QString& estate, const QString& house, TDateTime start, TDateTime end,
                              const std::array<bool, 4>& tables) {
  return ArrangeStatements(QList<TArrangedHouse>{{estate, house}}, start, end, tables);
}

QStringList ArrangeStatements(const QList<TArrangedHouse>& houses, TDateTime start, TDateTime end,
                              const std::array<bool, 4>& tables) {
  static const char* const names[4][2] = {
      {"收费明细表", "开始日期"}, {"收费汇总表", "缴费时间"}, {"业主投诉表", "投诉日期"}, {"押金明细表", "日期"}};
  // Summed rows dated where the balance does not count them, or rows it does not count summed
  // into ones it does, would move the house's balance.
  if (tables[3])
    if (const QString why = DepositCleanUpRefusal(start, end); !why.isEmpty()) throw Exception(why);
  auto period = [&](int i) {
    // A ledger row by its date value, as the balance takes it: one whose date no dataset reads
    // is never summed into a row the balance counts.
    if (i == 3) return DepositDatedWithinTerm(start, end);
    return StoredDateWithin(u(names[i][1]), SqlQuote::DateText(start), SqlQuote::DateText(end));
  };
  const QString marked = u(kArrangedHouses), aside = u(kDepositsAside), deposits = u(kArrangedDeposits);
  QStringList out;
  out << u("drop table if exists ") + marked;
  out << u("create temp table ") + marked.mid(5) + u(" (序 integer primary key, 部分 integer not null, 小区 text not null, 房屋 text not null)");
  out << u("create index temp.整理房屋_部分 on ") + marked.mid(5) + u(" (部分)");
  // A house named twice (the same house as kept) is one house.
  QList<TArrangedHouse> once;
  QSet<QString> seen;
  for (const TArrangedHouse& h : houses)
    if (!seen.contains(h.estate + QChar(1) + h.house)) {
      seen.insert(h.estate + QChar(1) + h.house);
      once << h;
    }
  const int perPart = std::clamp((int(once.size()) + kPartsAtLeast - 1) / kPartsAtLeast, 1, kHousesPerPart);
  const int parts = (int(once.size()) + perPart - 1) / perPart;
  for (int first = 0; first < once.size(); first += 200) {
    QStringList values;
    for (int i = first; i < std::min(int(once.size()), first + 200); ++i)
      values << u("(%1,%2,").arg(i).arg(i / perPart) + SqlQuote::Stored(once[i].estate) + u(",") +
                    SqlQuote::Stored(once[i].house) + u(")");
    out << u("insert into ") + marked + u(" (序, 部分, 小区, 房屋) values ") + values.join(u(","));
  }
  // The deposit ledger: the office still holds the deposits, so their history is summed, not
  // dropped: the period's movements of each kind become one row dated the period's last moment.
  // The house's total and every balance after the period stay as they were, and the ledger
  // never runs below zero (receipts come before the outgoings of that moment).
  // An offset row of a payment still in the journal is not summed: it keeps its link, so that
  // the payment's reversal gives its deposit back. It moves to the same moment, after the summed
  // rows (written again, so that it follows the receipts).
  const QString columns = u("小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, 缴费方式, "
                            "单据号码, 押金类别代码, 押金类别, 备注, 操作人员, 操作日期, 缴费编号");
  const QString linked = u("((操作类型='冲抵费用')and(缴费编号 is not null)and exists (select 1 from 收费汇总表 p "
                           "where p.rowid=押金明细表.缴费编号))");
  QStringList depositPart;
  if (tables[3]) {
    // The amounts are summed as the balance reads them (StoredAmountTerm); a row whose 金额
    // another tool left reading as no amount counts for nothing there and stays as it is
    // (neither summed nor removed), for the clerk to see and mend.
    // An offset row without a link that paid a bill of the house still paid is tied to that
    // bill by its moment alone (OffsetPaidBillTerm; the settlement counts the bill's money on
    // the deposit by it): it is neither summed nor moved, but stays as it is.
    const QString paying = u("((操作类型='冲抵费用')and(缴费编号 is null)and exists (select 1 from 收费明细表 b where ") +
                           HouseRowsTerm(u("m.小区"), u("m.房屋")) + u("and") + PaidBillTerm(u("b")) + u("and") +
                           OffsetPaidBillTerm(u("押金明细表"), u("b")) + u("))");
    // A row the start left as stored (a 押金类别代码 holding a nought byte, a code whose trim
    // would make two records one) is no row the file's checks take again: written anew, it
    // would refuse the whole clean-up. It stays as it is, for the administrator to mend, and
    // the balance counts it where it is. A summed row is judged by the values its sum writes
    // (its 金额 is read as the balance reads it, and written as the sum); a linked row, written
    // again whole, by all of them.
    const QString summedColumns = u("小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 押金类别代码, 押金类别");
    const QString rewritable = u("(") + StoredFormsTerm(u("押金明细表"), summedColumns.split(u(", "))) + u("and(not ") + linked + u("or") +
                               StoredFormsTerm(u("押金明细表"), columns.split(u(", "))) + u("))");
    const QString summed = u("stored_money(sum(") + StoredAmountTerm(u("金额")) + u("))");
    // The part's movements to be summed or moved are gathered first, each house's in the order
    // of its ledger (date, then row), which the sums then read them in; the rows written are
    // gathered aside before the period's rows go, so that the delete takes only the rows that
    // were there, whatever their dates outside it.
    depositPart << u("insert into ") + deposits + u(" (序, 行) select m.序, 押金明细表.rowid from ") + marked +
                       u(" m cross join 押金明细表 where (m.部分=%1)and") + HouseRowsTerm(u("m.小区"), u("m.房屋")) + u("and") +
                       period(3) + u("and not ") + UnreadAmountTerm(u("金额")) + u("and not ") + paying + u("and") + rewritable +
                       u(" order by m.序, 押金明细表.房屋代码, 押金明细表.日期, 押金明细表.rowid");
    const QString taken = u(" from ") + deposits + u(" x cross join 押金明细表 where (押金明细表.rowid=x.行)");
    depositPart << u("insert into ") + aside + u(" (序, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 操作类型, 金额, "
                                                "押金类别代码, 押金类别, 备注, 操作人员, 操作日期) "
                                                "select x.序, 小区代码, max(小区名称), max(楼宇代码), max(楼宇名称), max(楼宇单元), 房屋代码, "
                                                "max(业主名称), 操作类型, ") + summed + u(", 押金类别代码, 押金类别, ") +
                       SqlQuote::Text(u("数据整理结转")) + u(", ") + OperatorNameLiteral() + u(", ") + SqlQuote::Date(Now()) + taken +
                       u("and not ") + linked + u(" group by x.序, 小区代码, 房屋代码, 操作类型, 押金类别代码, ") +
                       SqlQuote::StoredKey(u("押金类别")) + u(" having ") + summed +
                       u("<>0 order by x.序, case 操作类型 when '收取' then 0 else 1 end, 操作类型, 押金类别代码, ") +
                       SqlQuote::StoredKey(u("押金类别"));
    depositPart << u("insert into ") + aside + u(" (序, ") + columns + u(") select x.序, ") + columns + taken + u("and") + linked +
                       u(" order by x.序, 日期, 押金明细表.rowid");
    depositPart << u("delete from 押金明细表 where rowid in (select 行 from ") + deposits + u(")");
    depositPart << u("insert into 押金明细表 (日期, ") + columns + u(") select ") + SqlQuote::Date(end) + u(", ") + columns +
                       u(" from ") + aside + u(" order by 序, rowid");
    depositPart << u("delete from ") + deposits << u("delete from ") + aside;
    out << u("drop table if exists ") + deposits << u("drop table if exists ") + aside;
    out << u("create temp table ") + deposits.mid(5) + u(" (序 integer not null, 行 integer not null)");
    out << u("create temp table ") + aside.mid(5) + u(" (序, ") + columns + u(")");
  }
  const QString removed = u(kRemovedPayments);
  if (tables[1]) {
    out << u("drop table if exists ") + removed;
    out << u("create temp table ") + removed.mid(5) + u(" (编号 integer primary key)");
  }
  for (int part = 0; part < parts; ++part) {
    for (int i = 0; i < 4; ++i) {
      if (!tables[size_t(i)]) continue;
      if (i == 3) {
        for (const QString& sql : depositPart) out << QString(sql).replace(u("(m.部分=%1)"), u("(m.部分=%1)").arg(part));
        continue;
      }
      // A payment's carried balance (零头) stays with the house: the office still holds it.
      if (i != 1) {
        out << u("delete from ") + u(names[i][0]) + u(" where ") + arrangedRows(u(names[i][0]), part, u("and") + period(i));
        continue;
      }
      // No bill or offset keeps a link to a removed payment, whatever house the estate rule
      // gives it (a payment kept without an estate is the lowest estate's house's, while its
      // bills may name another estate's): a later payment may be given the row number.
      out << u("insert into ") + removed + u(" (编号) select rowid from 收费汇总表 where ") + arrangedRows(u("收费汇总表"), part, u("and") + period(i));
      out << u("delete from 收费汇总表 where rowid in (select 编号 from ") + removed + u(")");
      out << DanglingPaymentLinks([&removed](const QString&) { return u("(缴费编号 in (select 编号 from ") + removed + u("))"); });
      // A link of the part's houses left dangling before (another tool's delete) goes too, as
      // each house's clean-up always cleared it.
      out << DanglingPaymentLinks([part](const QString& table) { return arrangedRows(table, part); });
      out << u("delete from ") + removed;
    }
  }
  out << u("drop table ") + marked;
  if (tables[3]) out << u("drop table ") + deposits << u("drop table ") + aside;
  if (tables[1]) out << u("drop table ") + removed;
  return out;
}

void TForm_arrange::BitBtn2Click() { reject(); }
