#include "shell/dm.h"
#include "platform/wholefile.h"

#include <algorithm>
#include <memory>
#include <cerrno>
#include <cstdio>

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/data/createdfile.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "platform/datafolder.h"
#include "platform/operatortext.h"
#include "platform/ui.h"
#include "shell/maintenance.h"
#include "shell/seats.h"
#include "shell/startwait.h"

TDm1* Dm1 = nullptr;

const char* const TDm1::kSystemConnectionString =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\kelo.mdb;Persist Security Info=False;"
    "Jet OLEDB:Database Password=46920381547";
const char* const TDm1::kLocalConnectionString =
    "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=.\\tongyong.mdb;Mode=Share Deny None;"
    "Jet OLEDB:System database=\"\";Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5";

const char* const TDm1::kChartConnectionString =
    "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=.\\data\\data.mdb;Mode=Share Deny None;";

namespace {

// A first creation killed before its end leaves its temporary file (".kelo.db.new-…") beside
// the database; it is never the database itself. Those older than ten minutes (so not the work
// of a seat starting right now) are removed. Restores hold their copies while they work, so a
// copy nobody holds is a killed restore's and goes at once; so do killed backups' copies.
void removeLeftovers(const QStringList& databases) {
  const QDateTime before = QDateTime::currentDateTime().addSecs(-600);
  for (const QString& file : databases) {
    const QFileInfo fi(file);
    for (const QFileInfo& left : fi.absoluteDir().entryInfoList({u(".") + fi.fileName() + u(".new-*")}, QDir::Files | QDir::Hidden))
      if (left.lastModified() < before) QFile::remove(left.absoluteFilePath());
    RemoveUnheldFiles(fi.absolutePath(), {u(".") + fi.fileName() + u(".restore-*"), u(".") + fi.fileName() + u(".keep-*")});
  }
  RemoveBackupLeftovers(databases.first());
  // Work files of whole-file writes (exports, templates, PDF files) killed anywhere.
  RemoveNotedWorkFileLeftovers();
}

// What a start does once and the next start would not find again (a journal or log set aside or
// played, a file taken out of log mode, a local or chart database rebuilt, databases created, a
// restore cut short) is written down before it is done, in the start's own note beside the main
// database (held while the start works), with what proves it done: one file no more the one it
// was (a file gone), the very file the deed concerns found where the deed puts it (a file
// set aside under its new name, a database made anew: judged by what lies there, never by a
// name alone, so that a file another hand put under the name is not taken for the one the
// start made), an empty file gone, or the file out of log mode. A file is known by what it
// holds (fileMark), never by the numbers the file system gives it. Once the
// start is over its notices go to 待告知 and the note goes; a note a killed start left is read by
// the next start, which keeps what was proved done and forgets the rest (found again, it is
// done again and told then).
// Each notice written down has a mark of its own, the row it takes in 待告知: a notice kept there
// by a start killed before it could forget its note is the row of its mark, never another
// notice of the same words (a second mend of the same file is told again).
enum class DoneProof {
  Identity,     // the file's identity changed
  LeftLogMode,  // the file out of log mode
  EmptyGone,    // an empty file gone (made anew, it is proved by a FileIs line of its own)
  FileIs,       // the file is the one of the identity written down (moved or made there)
};
struct OnceNotice {
  QString text;
  QString proof;        // the file whose change proves it done
  QString before;       // that file's mark before, or (FileIs) the mark of the file it is to be
                        // (fileMark; a note of the last release: identityText; empty in log mode)
  DoneProof kind = DoneProof::Identity;
  QStringList covers;   // the database files whose creation it tells
  qint64 mark = 0;      // its row in 待告知 (0: a note of the last release, which gave none)
};

// Who the file system says `file` is (device, inode, birth time): how the last release's notes
// name a file. "-": no file.
QString identityText(const QString& file) {
  const SqliteFileIdentity id = SqliteIdentityOf(file);
  if (!id.known) return u("-");
  return u("%1:%2:%3.%4").arg(id.device).arg(id.inode).arg(id.bornSeconds).arg(id.bornNanoseconds);
}

// Which file `file` is, by what it holds: its size and a digest of its first and last 64 KiB (a
// database's first page holds the random stamp of its last commit, a journal's head the proof
// and nonce it was written with). A file of the same mark is that file or a copy of it as it was
// then. The numbers the file system gives a file do not tell it: a folder may give a new file
// the inode an old one left and keep no birth time, a copy over a file keeps the file's inode
// and birth, and a folder mounted again (a FAT disk, a network folder) shows the same file under
// other numbers. "-": no file.
const QString kMarkPrefix = u("c:");
QString fileMark(const QString& file) {
  QFile f(file);
  if (!f.exists()) return u("-");
  if (!f.open(QIODevice::ReadOnly)) return kMarkPrefix + u("unreadable");
  constexpr qint64 kPart = 64 * 1024;
  const qint64 size = f.size();
  QCryptographicHash digest(QCryptographicHash::Sha256);
  digest.addData(f.read(kPart));
  if (size > kPart && f.seek(std::max(kPart, size - kPart))) digest.addData(f.read(kPart));
  return kMarkPrefix + QString::number(size) + u(":") + QString::fromLatin1(digest.result().toHex());
}

// What a note wrote down of `file`, `noted`, as `file` is now, in the same form.
QString nowAsNoted(const QString& file, const QString& noted) {
  return noted.startsWith(kMarkPrefix) || noted == u("-") ? fileMark(file) : identityText(file);
}

bool provedDone(const OnceNotice& notice) {
  switch (notice.kind) {
    case DoneProof::LeftLogMode:
      return QFileInfo::exists(notice.proof) && SqliteHeaderJournalMode(notice.proof) != u("wal");
    case DoneProof::EmptyGone:
      // Whatever lies under the name now may be another hand's (a backup put there): the file
      // this start made is proved by a line of its own (FileIs), never by the name alone.
      return !QFileInfo::exists(notice.proof);
    case DoneProof::FileIs: {
      const QString now = nowAsNoted(notice.proof, notice.before);
      return now != u("-") && now == notice.before;
    }
    case DoneProof::Identity: break;
  }
  return nowAsNoted(notice.proof, notice.before) != notice.before;
}

const char* kindWord(DoneProof kind) {
  switch (kind) {
    case DoneProof::LeftLogMode: return "log";
    case DoneProof::EmptyGone: return "empty";
    case DoneProof::FileIs: return "is";
    case DoneProof::Identity: break;
  }
  return "id";
}

// A mark no other notice has: the moment it is written down (so that the rows of 待告知 stay in
// the order their notices were written) and a random part.
qint64 newMark() {
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  return (ms << 20) | qint64(QRandomGenerator::system()->bounded(1u << 20));
}

QString notePattern(const QString& mainFile) { return u(".") + QFileInfo(mainFile).fileName() + u(".told-*"); }

QByteArray field(const QString& text) { return text.toUtf8().toBase64(); }
QString fromField(const QByteArray& bytes) { return QString::fromUtf8(QByteArray::fromBase64(bytes)); }

// The notices written down in `note` (complete lines only: a line cut by a kill was not done).
QList<OnceNotice> readOnceNotices(const QString& note) {
  QList<OnceNotice> read;
  QFile f(note);
  if (!f.open(QIODevice::ReadOnly)) return read;
  QByteArray bytes = f.readAll();
  bytes.truncate(bytes.lastIndexOf('\n') + 1);
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    if (parts.size() != 5 && parts.size() != 6) continue;
    OnceNotice n;
    n.text = fromField(parts[0]);
    n.proof = fromField(parts[1]);
    n.kind = parts[2] == "log"     ? DoneProof::LeftLogMode
             : parts[2] == "empty" ? DoneProof::EmptyGone
             : parts[2] == "is"    ? DoneProof::FileIs
                                   : DoneProof::Identity;
    n.before = fromField(parts[3]);
    if (!parts[4].isEmpty()) n.covers = fromField(parts[4]).split(QChar(0x1f));
    if (parts.size() == 6) n.mark = parts[5].toLongLong();
    read << n;
  }
  return read;
}

// The running start's note: each notice written and synced before its deed.
class StartNotes {
 public:
  explicit StartNotes(const QString& mainFile)
      : held_(QFileInfo(mainFile).absoluteDir().filePath(u(".") + QFileInfo(mainFile).fileName() + u(".told-XXXXXX"))) {}
  const QString& file() const { return held_.fileName(); }
  // `text` before the deed that `proof` changing as `kind` says will prove done; for FileIs,
  // `is` is the file `proof` is to hold once the deed is done. One text written down again
  // (the deed tried once more, or another proof of it) keeps its mark.
  void before(const QString& text, const QString& proof, DoneProof kind, const QStringList& covers, const QString& is = QString()) {
    if (text.isEmpty() || file().isEmpty()) return;
    if (!marks_.contains(text)) marks_.insert(text, newMark());
    const bool logMode = kind == DoneProof::LeftLogMode;
    QByteArray line = field(text) + '\t' + field(proof) + '\t' + kindWord(kind) + '\t' +
                      field(logMode ? QString() : fileMark(kind == DoneProof::FileIs ? is : proof)) + '\t' +
                      (covers.isEmpty() ? QByteArray() : field(covers.join(QChar(0x1f)))) + '\t' +
                      QByteArray::number(marks_.value(text)) + '\n';
    QFile f(file());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write(line);
    f.close();
    SyncToDisk(file());
    if (!synced_) synced_ = SyncToDisk(QFileInfo(file()).absolutePath());
  }
  // The mark of `text` as written down (0: not written down).
  qint64 markOf(const QString& text) const { return marks_.value(text); }

 private:
  THeldFile held_;
  bool synced_ = false;
  QHash<QString, qint64> marks_;
};

// The note of the start at work on this thread, while it works.
thread_local StartNotes* startNotes = nullptr;

void toldBefore(const QString& text, const QString& proof, DoneProof kind = DoneProof::Identity, const QStringList& covers = {},
                const QString& is = QString()) {
  if (startNotes) startNotes->before(text, proof, kind, covers, is);
}

// The creation of `file` (a database), written down as `text` (covering `covers`) once the new
// file is whole and on the disk, before it is put in place: proved by that very file lying there.
bool createTelling(const QString& file, QString* error, const QString& text, const QStringList& covers) {
  return CreateDatabaseFileTelling(file, error, [&](const QString& made) {
    toldBefore(text, file, DoneProof::FileIs, covers, made);
  });
}

// The tables a start reads before the log-in dialog: the company row and the operators; of
// the local database its settings row.
const char* const kMainStartTables[] = {"公司信息", "权限表"};

// The local and the chart database hold scratch tables and settings only: a damaged or empty
// one is set aside (an empty one removed) together with its journal and made anew with its
// first rows. Up to this size the whole file is checked at every start (a few hundredths of a
// second); a larger one as the main database is.
constexpr qint64 kOwnWholeCheckBytes = 32 * 1024 * 1024;

struct OwnDatabase {
  const char* label;         // as the operator reads it
  const char* schema;        // the schema script's base name
  const char* lostOnRebuild;  // what a rebuilt file has lost, told to the operator
};

// Sets `file` (and its journal) aside under a name with the date, never over another file; the
// new name, or empty when it could not be done (`*why` then says why). `before` is given each name
// before the file is renamed to it. The caller holds the file's SqliteNameLock.
QString setAside(const QString& file, QString* why, const std::function<void(const QString& kept)>& before) {
  const QFileInfo fi(file);
  const QString stem = fi.completeBaseName() + u("-损坏-") + QDateTime::currentDateTime().toString(u("yyyyMMdd-HHmmss"));
  const QString journal = file + u("-journal");
  for (int n = 1; n < 100; ++n) {
    const QString kept = fi.absoluteDir().filePath(stem + (n > 1 ? u("-%1.").arg(n) : u(".")) + fi.suffix());
    if (QFileInfo::exists(kept) || QFileInfo::exists(kept + u("-journal"))) continue;
    before(kept);
    // The journal first: a journal left beside the new file would be played into it.
    if (!RenameWhereFree(journal, kept + u("-journal"))) {
      if (errno == EEXIST) continue;
      if (errno != ENOENT) {
        *why = u("日志文件不能改名：") + FileErrorText(errno);
        return QString();
      }
    }
    if (RenameWhereFree(file, kept)) return kept;
    const int e = errno;
    // Its journal goes back beside it, as it was.
    RenameWhereFree(kept + u("-journal"), journal);
    if (e == EEXIST) continue;
    *why = FileErrorText(e);
    return QString();
  }
  *why = u("找不到空闲的文件名");
  return QString();
}

// The notice of a journal or log beside `file` played (the file as found kept) or set aside; empty
// for any other verdict.
QString strayNotice(const QString& file, const QString& label, const SqliteStrayJournal& stray) {
  const QString where = label + u(" ") + QDir::toNativeSeparators(file);
  const QString name = QFileInfo(stray.companion).fileName();
  const QString kind = stray.log ? u("预写日志文件 ") : u("日志文件 ");
  if (!stray.keptFile.isEmpty()) {
    // Played into the file, which was kept as found: how to have it back.
    const QString done = stray.log ? u("写入") : u("撤销");
    const QString how = stray.log ? u(" 没有本系统写下的证明，写入它会改动数据库文件。在副本上试过，写入后的数据库完好，所以写入了它；")
                         : u(" 是另一个程序（或本系统的旧版本）修改这个数据库文件时没有写完留下的：它没有本系统写下的证明，"
                             "但它保存的正是这个文件在那次修改之前的状态。已把没有写完的修改撤销，数据库文件回到那次修改之前；");
    return where + u(" 旁边的") + kind + name + how + done + u("前的数据库文件已原样保留为：") +
                         QDir::toNativeSeparators(stray.keptFile) + u("\n如果这个日志不该") + done +
                         u("（例如数据库文件是别处复制来的），请退出本系统，用保留的文件替换 ") + QFileInfo(file).fileName() +
                         u("。");
  }
  if (!stray.setAside) return QString();
  const QString keptName = QDir::toNativeSeparators(stray.kept);
  if (stray.missingFile) {
    return where + u(" 旁边留有一个") + (stray.log ? u("预写日志文件 ") : u("上次没有写完的日志文件 ")) + name + u("，但") +
                         stray.why + u("。这个日志只属于原来的数据库文件，不能用到别的文件上，已改名保留为：") + keptName +
                         u("\n如果原来的数据库文件还在（例如被移到了别处），请退出本系统，把它放回原处，并把这个日志文件改回 ") + name +
                         u(" 放在它旁边，再启动本系统：") +
                         (stray.log ? u("日志中的修改就会写入数据库文件。") : u("没有写完的修改就会被撤销。"));
  } else if (stray.unproved) {
    return where + u(" 旁边的") + kind + name + u(" 没有本系统写下的证明，也不是这个数据库文件现在的状态的（") + stray.why +
                         u("）。这个日志没有写入数据库文件，已改名保留为：") + keptName +
                         u("\n数据库文件保持原样，已检查了整个文件。如果确知这个日志属于这个文件，请退出本系统，把它改回 ") + name +
                         u("，用写下它的程序打开数据库文件。");
  } else {
    return where + u(" 旁边的") + kind + name + u(" 不是这个数据库文件的（") + stray.why +
                         u("），可能是数据库文件被换过（例如复制了备份）。这个日志没有写入数据库文件，已改名保留为：") + keptName +
                         u("\n数据库文件保持原样。");
  }
}

// A journal or write-ahead log beside a database file that is not the file's own (the file was
// moved away, or replaced by another file such as a backup copied over it) is renamed before
// SQLite could play it into the file, under a dated name beside it, and the administrator is
// told. False (with `check.problem` set) when such a file cannot be renamed: the start ends.
// `setAside` is given the dated name of each journal or log set aside beside the file: the file
// may then be a half write, and is checked whole before anyone works on it.
bool setAsideStrayJournal(const QString& file, const QString& label, TDm1::StartCheck& check, QStringList& setAside) {
  const QString where = label + u(" ") + QDir::toNativeSeparators(file);
  for (const SqliteStrayJournal& stray : SqliteSetAsideStrayCompanions(file)) {
    const QString name = QFileInfo(stray.companion).fileName();
    const QString kind = stray.log ? u("预写日志文件 ") : u("日志文件 ");
    // Another program's journal of the file (or a log), to be played once the file as found is
    // kept beside it.
    const QString played = stray.log ? u("写入它") : u("撤销它留下的没有写完的修改");
    const QString foreign = u(" 旁边的") + kind + name +
                            (stray.log ? u(" 没有本系统写下的证明，写入它会改动数据库文件") : u(" 是另一个程序（或本系统的旧版本）修改这个数据库文件时没有写完留下的"));
    if (!stray.playError.isEmpty()) {
      check.problem = where + foreign + u("。数据库文件已原样保留为：") + QDir::toNativeSeparators(stray.keptFile) + u("\n但") + played +
                      u("时出错：") + stray.playError + u("。这个日志仍在数据库文件旁边，下次启动时会再试。\n"
                                                          "请关闭其他可能正在使用数据库文件的程序，再启动本系统；或与软件公司联系。");
      return false;
    }
    if (stray.notKept) {
      check.problem = where + foreign + u("。") + played + u("之前要先把数据库文件原样保留一份，但不能保留（") + stray.why +
                      u("）。\n数据库文件和这个日志都没有改动。请检查数据文件夹的读写权限和磁盘空间，再启动本系统；或与软件公司联系。");
      return false;
    }
    if (!stray.error.isEmpty()) {
      check.problem = where + u(" 旁边的") + kind + name + u(" 不属于这个数据库文件（") + stray.why + u("），不能把它改名保留：") +
                      stray.error + u("。\n请与软件公司联系。");
      return false;
    }
    // Given up while it was tried on a copy: the start ends, the file and its journal or log as found.
    if (stray.stopped) {
      check.cancelled = true;
      return false;
    }
    if (!stray.keptFile.isEmpty()) {
      check.notices << strayNotice(file, label, stray);
      continue;
    }
    if (!stray.setAside) continue;
    if (!stray.missingFile) setAside << QDir::toNativeSeparators(stray.kept);
    check.notices << strayNotice(file, label, stray);
  }
  return true;
}

// What SQLite or the system said of a file, as the clerk reads it: in Chinese to its end. The
// message window puts SQLite's known sentences in Chinese word for word; what it would leave in
// English is described instead.
QString startDetail(const QString& detail) {
  static const QRegularExpression english(u("[A-Za-z]{2,} +[A-Za-z]{2,}"));
  return OperatorText(detail).contains(english) ? ChineseFileProblem(detail) : detail;
}

// A file in write-ahead-log mode (switched by another tool) is set back to the rollback
// journal, through which alone seats on several computers share it; SQLite first writes what
// the log holds into the file. While another program has it open in that mode the start
// waits with its window. A program that had it open and was killed meanwhile leaves its log
// (or the journal of a write it made) beside the file, not judged before (it was at work on it):
// it is judged now as at the start's beginning (`setAside` takes what is set aside), then the
// file is set back. False when the start cannot go on (`check` says why).
bool leaveLogMode(const QString& file, const QString& label, TStartWait& wait, TDm1::StartCheck& check, QStringList& setAside) {
  if (!QFileInfo::exists(file) || SqliteHeaderJournalMode(file) != u("wal")) return true;
  SqliteFileWatch logWatch;
  logWatch.waiting = [&wait](qint64 ms) { return wait.Tick(TStartWait::LogModeText(), ms); };
  const QString left = label + u(" ") + QDir::toNativeSeparators(file) +
                       u(" 原来是预写日志（WAL）方式，已改回多台电脑共用时所需的回滚日志方式；预写日志中的数据已全部写入数据库文件。");
  toldBefore(left, file, DoneProof::LeftLogMode);
  SqliteFileCheck found = SqliteLeaveLogMode(file, logWatch);
  // Each round judges what the last program left; another one that takes the file meanwhile and
  // is killed too leaves the next. A refusal that outlasts the rounds is told as it is.
  for (int round = 0; found.companionRefused && round < 5; ++round) {
    if (!setAsideStrayJournal(file, label, check, setAside)) return false;
    if (!QFileInfo::exists(file) || SqliteHeaderJournalMode(file) != u("wal")) return true;
    found = SqliteLeaveLogMode(file, logWatch);
  }
  if (found.companionRefused) {
    check.problem = label + u(" ") + QDir::toNativeSeparators(file) + u(" 是预写日志（WAL）方式，改回回滚日志方式时：") + found.detail;
    return false;
  }
  switch (found.kind) {
    case SqliteFileCheck::Sound:
      check.notices << left;
      return true;
    case SqliteFileCheck::Busy:
    case SqliteFileCheck::Stopped: check.cancelled = true; return false;
    case SqliteFileCheck::Damaged: return true;  // the file's check names the damage
    case SqliteFileCheck::NoLocks:
    case SqliteFileCheck::Unusable:
      check.problem = label + u(" ") + QDir::toNativeSeparators(file) + u(" 是预写日志（WAL）方式，不能改回回滚日志方式：") +
                      startDetail(found.detail) + u("。\n请与软件公司联系。");
      return false;
  }
  return true;
}

// The message of a file that cannot be used now for a reason other than damage.
QString unusableText(const QString& label, const QString& file, const SqliteFileCheck& found) {
  if (found.kind == SqliteFileCheck::NoLocks) return NoLocksMessage(file);
  return label + u(" ") + QDir::toNativeSeparators(file) + u(" 现在不能打开：") + startDetail(found.detail) +
         u("。\n请检查数据文件夹的读写权限和磁盘，或与软件公司联系。");
}

// The check of a start, tried again while SQLite gives up on a lock without waiting (as it does
// where waiting could deadlock), for as long as the watch waits.
SqliteFileCheck checkWaiting(const QString& file, bool whole, const QStringList& tables, const SqliteFileWatch& watch,
                             bool everyIndexEntry = false) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const SqliteFileCheck found = SqliteCheckFile(file, whole, tables, watch, everyIndexEntry);
    if (found.kind != SqliteFileCheck::Busy || !watch.waiting || !watch.waiting(waited.elapsed())) return found;
    QThread::msleep(20);
  }
}

// The check of a start (checkWaiting; whole, every index entry too, beside a journal or log set
// aside). Another program at work on the file when the start judged what lay beside it (so not
// judged then) may end without finishing while the start waits for it (killed): the journal or
// log it leaves is played by no connection before it is judged. It is judged then as at the
// start's beginning (`setAside` takes what is set aside) and the file checked again. False when
// the start ends (`check` says why).
bool checkJudgingWhatIsLeft(const QString& file, const QString& label, bool whole, const QStringList& tables,
                            const SqliteFileWatch& watch, TDm1::StartCheck& check, QStringList& setAside, SqliteFileCheck& found) {
  for (int round = 0;; ++round) {
    const bool aside = !setAside.isEmpty();
    found = checkWaiting(file, whole || aside, tables, watch, aside);
    if (!found.companionRefused) return true;
    // Each round judges what the last program left; one that outlasts them is told as it is.
    if (round == 5) {
      check.problem = label + u(" ") + QDir::toNativeSeparators(file) + u(" 现在不能打开：") + found.detail;
      return false;
    }
    if (!setAsideStrayJournal(file, label, check, setAside)) return false;
  }
}

// A file beside which a journal or log was set aside, that fails its whole check: it may be a
// write another program left half done, and is never opened for work nor replaced. The journal
// set aside is named first: put back, it may mend the file; a backup loses every change since.
QString halfWriteText(const QString& label, const QString& file, const QString& why, const QStringList& setAside) {
  const QString name = QFileInfo(file).fileName();
  return label + u(" ") + QDir::toNativeSeparators(file) + u(" 不能使用：") + why + u("。\n它旁边没有写完的日志已改名保留为：") +
         setAside.join(u("、")) +
         u("\n数据库文件可能正是写下这个日志的程序没有写完的修改。请退出本系统，先把这个日志改回 ") + name +
         u("-journal（预写日志改回 ") + name + u("-wal）放在数据库文件旁边，用写下它的程序打开数据库文件，这样可能修复它；"
                                                "用备份替换数据库文件会丢失备份之后的全部修改。或与软件公司联系。");
}

void checkOwnDatabase(const QString& file, const OwnDatabase& kind, bool whole, QStringList& setAsideBeside,
                      const SqliteFileWatch& watch, const TStartWait& wait, TDm1::StartCheck& check) {
  // The file is judged and, when it cannot be used, set aside and made anew by one seat at a
  // time: a seat starting at the same moment waits, then finds the new file and judges that.
  const SqliteNameLock name(file);
  if (!name.held()) {
    check.cancelled = true;
    return;
  }
  if (!QFileInfo::exists(file)) return;
  const QString label = u(kind.label);
  QString why;
  const bool empty = QFileInfo(file).size() == 0;
  if (empty) {
    why = u("文件是空的（0 字节）");
  } else {
    SqliteFileCheck found;
    if (!checkJudgingWhatIsLeft(file, label, whole || QFileInfo(file).size() <= kOwnWholeCheckBytes, {u("sysset")}, watch, check,
                                setAsideBeside, found))
      return;
    switch (found.kind) {
      case SqliteFileCheck::Sound:
        if (const QStringList missing = SqliteMissingSchema(file, TADOConnection::SchemaScriptFor(u(kind.schema)));
            !missing.isEmpty())
          why = u("缺少表或字段：") + missing.mid(0, 5).join(u("、")) + (missing.size() > 5 ? u(" 等") : QString());
        break;
      case SqliteFileCheck::Damaged: why = u("文件已损坏"); break;
      case SqliteFileCheck::Stopped:
      case SqliteFileCheck::Busy: check.cancelled = true; return;
      case SqliteFileCheck::NoLocks:
      case SqliteFileCheck::Unusable: check.problem = unusableText(label, file, found); return;
    }
    // A read of the tables given up while another seat held the file says nothing of them.
    if (wait.Cancelled()) {
      check.cancelled = true;
      return;
    }
  }
  if (why.isEmpty()) return;
  if (!setAsideBeside.isEmpty() && !empty) {
    check.problem = halfWriteText(label, file, why, setAsideBeside);
    return;
  }
  // The notice is written down before the file goes: proved by the file found under the name it
  // is kept under, or (an empty file, removed) by the file gone; and again once the new file
  // exists, proved by that file in place. It also tells the new file's creation.
  const auto notice = [&](const QString& kept) {
    QString text = label + u(" ") + QDir::toNativeSeparators(file) + u(" 不能使用（") + why + u("），系统已按初始设置重新建立。") +
                   u(kind.lostOnRebuild);
    if (!kept.isEmpty()) text += u("\n原来的文件改名保留为：") + QDir::toNativeSeparators(kept);
    return text;
  };
  QString kept, notKept;
  if (empty) {
    toldBefore(notice(QString()), file, DoneProof::EmptyGone, {file});
    QFile::remove(file + u("-journal"));
    QFile::remove(file);
  } else if (kept = setAside(file, &notKept,
                             [&](const QString& name) { toldBefore(notice(name), name, DoneProof::FileIs, {file}, file); });
             kept.isEmpty()) {
    check.problem = label + u(" ") + QDir::toNativeSeparators(file) + u(" 不能使用（") + why + u("），也不能改名重建（") + notKept +
                    u("）。请与软件公司联系。");
    return;
  }
  QString error;
  if (!createTelling(file, &error, notice(kept), {file})) {
    check.problem = u("不能重新建立") + label + u(" ") + QDir::toNativeSeparators(file) + u("：") + error;
    return;
  }
  check.notices << notice(kept);
}

const OwnDatabase kLocalDatabase{"本地数据库", "tongyong", "提醒天数、滚动文字等本地设置已恢复为初始值，如有需要请重新设置。"};
const OwnDatabase kChartDatabase{"图形数据库", "data", "图形的数据每次显示时重新生成，没有丢失。"};
}  // namespace

namespace {

// This program's connections tell another seat's start from a seat at other work: a wait for a
// lock does not count the time another seat's start is at work on the office.
[[maybe_unused]] const bool otherStartsTold = [] {
  SetSqliteOtherSeatStarting([] { return OtherSeatStarting(TDm1::ProgramDatabaseFiles().first()); });
  return true;
}();

}  // namespace

QStringList TDm1::ProgramDatabaseFiles() {
  return {TADOConnection::DatabaseFileFor(QString::fromLatin1(kSystemConnectionString)),
          TADOConnection::DatabaseFileFor(QString::fromLatin1(kLocalConnectionString)),
          TADOConnection::DatabaseFileFor(QString::fromLatin1(kChartConnectionString))};
}

QString TDm1::UpgradeMainDatabase(const QString& file, QStringList* notices, bool storedForms, QStringList* heldKeys,
                                  QStringList* stepNotices, const std::function<bool(qint64 done, qint64 total)>& progress,
                                  bool keepAsFound, QList<qint64>* untoldRows) {
  // A file of an older release (it lacks only what the upgrade adds) is brought to this
  // release's shape; what the upgrade refused (doubled bill rows) is told to the administrator.
  // Any other file lacking tables or columns is not the office's main database as this program
  // knows it, and is left untouched.
  SchemaUpgrade mended;
  bool stopped = false;
  try {
    mended = MendDatabaseFile(file, u("kelo"), storedForms, progress, &stopped, keepAsFound, untoldRows != nullptr);
  } catch (const Exception& e) {
    return stopped ? u("已取消") : u("不能升级到本版本的结构：") + e.message();
  }
  if (!mended.lacking.isEmpty()) {
    QStringList lacks, otherwise;
    for (const QString& l : mended.lacking) (l.endsWith(u("的定义不是本系统的")) ? otherwise : lacks) << l;
    const auto listed = [](const QStringList& l) { return l.mid(0, 5).join(u("、")) + (l.size() > 5 ? u(" 等") : QString()); };
    QStringList said;
    if (!lacks.isEmpty()) said << u("缺少") + listed(lacks);
    if (!otherwise.isEmpty()) said << u("含有本系统不建立的数据库对象：") + listed(otherwise);
    return said.join(u("；"));
  }
  // A step refused on a file below this release's version is tried, and told, again as a
  // connection opens the file; the caller may leave that to it.
  if (stepNotices && mended.toVersion < CurrentSchemaVersion(u("kelo"))) {
    for (const QString& n : mended.notices)
      if (!mended.checkNotices.contains(n)) *stepNotices << n;
    if (notices) *notices << mended.checkNotices;
  } else if (notices) {
    *notices << mended.notices;
  }
  if (heldKeys) *heldKeys << mended.heldKeys;
  if (untoldRows) *untoldRows << mended.toldRows;
  return QString();
}

void TDm1::ShowStartNotices(const StartCheck& check) {
  // What an earlier start changed or left and could not tell (stopped before its notices reached
  // the screen) is told first; this start's own notices follow.
  const QString mainFile = ProgramDatabaseFiles().first();
  QList<qint64> rows = check.untoldRows;
  QStringList earlier;
  if (check.problem.isEmpty() && !check.cancelled)
    for (const auto& [row, text] : UntoldNotices(mainFile))
      if (!rows.contains(row)) {
        rows << row;
        earlier << text;
      }
  for (const QString& notice : earlier) ShowNotice(notice);
  for (const QString& notice : check.notices) ShowNotice(notice);
  if (!rows.isEmpty()) UntoldNoticesShown(mainFile, rows);
  for (const QString& note : check.noteFiles) QFile::remove(note);
}

namespace {

// What a start did once and the next start would not find again (a restore cut short, a journal
// or log set aside or played, a file taken out of log mode, a local or chart database rebuilt):
// its notices go to the main database's 待告知 once the start is over, as the check of the file's
// own objects keeps its own. Not those the next start tells anew as it finds their cause again
// (the upgrade's refused steps, objects another tool added), nor those the check kept itself.
struct OnceTold {
  QList<qsizetype> foundAgain;  // places in the start's notices of those not kept
  // The main database may take them: found sound and usable, and not to be kept as found beside
  // a journal or log set aside; or created by this start.
  bool mainWritable = false;
  std::unique_ptr<StartNotes> own;  // this start's note, held until its notices are kept
  QList<OnceNotice> earlier;        // what killed starts did and did not keep, proved done
  QStringList covered;              // database files whose creation those tell
  QStringList notes;                // their notes
};

// The notes killed starts left beside `mainFile` (not this start's own): what each proved done.
void readEarlierNotes(const QString& mainFile, OnceTold& once) {
  const QString ownNote = once.own ? once.own->file() : QString();
  for (const QString& note : UnheldFiles(QFileInfo(mainFile).absolutePath(), {notePattern(mainFile)})) {
    if (note == ownNote) continue;
    once.notes << note;
    for (const OnceNotice& n : readOnceNotices(note)) {
      if (!provedDone(n)) continue;
      // Two killed starts that wrote down one deed on the file as it was: at most one did it.
      const bool same = std::any_of(once.earlier.begin(), once.earlier.end(), [&](const OnceNotice& e) {
        return (n.mark > 0 && e.mark == n.mark) || (e.text == n.text && e.proof == n.proof && e.before == n.before && e.kind == n.kind);
      });
      if (!same) once.earlier << n;
      once.covered << n.covers;
    }
  }
}

// The message of databases created in `folder` (none: empty).
QString createdText(const QString& folder, const QStringList& created, bool mainCreated) {
  if (created.isEmpty()) return QString();
  QStringList names;
  for (const QString& file : created) names << QDir(folder).relativeFilePath(file);
  QString text = u("已在数据文件夹 ") + QDir::toNativeSeparators(folder) + u(" 中建立新的数据库：") + names.join(u("、")) + u("。");
  if (mainCreated) text += u("\n系统管理员目前没有口令，请登录后立即用【修改操作员口令】设置口令。");
  return text;
}

void prepareDatabases(TStartWait* given, TDm1::StartCheck& check, OnceTold& once) {
  check.folder = DataFolder();
  if (!QDir().mkpath(check.folder)) {
    check.problem = u("不能建立数据文件夹：") + QDir::toNativeSeparators(check.folder);
    return;
  }
  const QStringList files = TDm1::ProgramDatabaseFiles();
  const QString mainFile = files.first();
  const char* const labels[] = {"主数据库", "本地数据库", "图形数据库"};
  // What this start does once is written down before it is done (StartNotes), also what the
  // judge of journals does beside each file.
  once.own = std::make_unique<StartNotes>(mainFile);
  readEarlierNotes(mainFile, once);
  struct NotesScope {
    SqliteStrayChange previous;
    NotesScope(StartNotes* notes, const QStringList& files, const char* const* labels) {
      startNotes = notes;
      previous = SetSqliteStrayChangeHook([files, labels](const QString& file, const SqliteStrayJournal& planned) {
        const QString label = u(labels[std::max<qsizetype>(0, files.indexOf(file))]);
        // Set aside: proved by that journal or log under its new name; played: by it gone.
        if (planned.setAside)
          toldBefore(strayNotice(file, label, planned), planned.kept, DoneProof::FileIs, {}, planned.companion);
        else
          toldBefore(strayNotice(file, label, planned), planned.companion);
      });
    }
    ~NotesScope() {
      startNotes = nullptr;
      SetSqliteStrayChangeHook(previous);
    }
  } notesScope(once.own.get(), files, labels);
  // A file another seat keeps locked is waited for, with a window from half a second on; so
  // is the check of the whole file. The operator may give either up.
  TStartWait own;
  TStartWait& wait = given ? *given : own;
  const TUpgradeWordsShownBy upgradeWords(wait);
  SqliteFileWatch watch;
  watch.waiting = [&wait](qint64 ms) { return wait.Tick(TStartWait::BusyText(), ms); };
  bool afterUncleanRun = false;
  watch.working = [&wait, &afterUncleanRun](qint64 ms) {
    return wait.Work(afterUncleanRun ? TStartWait::WholeCheckText() : TStartWait::CheckText(), ms);
  };
  // One bar for the checks of the three files: a file's bytes count after those checked before it.
  // A journal proved on a copy of its file (SqliteJournalMismatch) comes first on the bar:
  // `judged` is the work of the proofs done, `judging` that of the one at work (-1: none).
  qint64 checkedBefore = 0, allBytes = 0, judged = 0, judging = -1;
  watch.moved = [&](qint64 done, qint64 total) {
    if (judging >= 0) {
      judging = std::max(judging, total);
      wait.Moved(judged + done, judged + total + allBytes);
      return;
    }
    wait.Moved(judged + checkedBefore + done, judged + std::max(allBytes, checkedBefore + total));
  };
  const SqliteFileWatchScope waits(&watch);
  // What lies under each database's name is judged and changed by one seat at a time; the
  // locks of that are taken in the folder's seats file.
  SetSqliteNameLockFile(SeatsFileFor(mainFile));
  // The other seats see this start until it is over: their waits for its locks go on as long as
  // its work moves on (its window told of it, and the long steps of the upgrade told too).
  const TStartingSeat starting(mainFile);
  struct MovesTold {
    std::function<void(const QString&)> before = UpgradeProgress;
    MovesTold() {
      UpgradeProgress = [before = before](const QString& text) {
        StartMoves();
        if (before) before(text);
      };
    }
    ~MovesTold() { UpgradeProgress = before; }
  } movesTold;
  // A restore killed before its end: the data are as before it, or (past its swap) the backup's.
  check.notices << InterruptedRestoreNotices(mainFile, [](const QString& text, const QString& note) { toldBefore(text, note); });
  // Each file with its own journal only, and in rollback mode, before SQLite opens it.
  for (const QString& file : files) allBytes += QFileInfo(file).size();
  // The journals and logs set aside beside each file: the file is then checked whole (every
  // page and index entry) before anyone logs in, and one that fails is refused, the journal named.
  QStringList setAside[3];
  for (int i = 0; i < files.size(); ++i) {
    judging = 0;
    const bool goOn = setAsideStrayJournal(files[i], u(labels[i]), check, setAside[i]);
    judged += judging;
    judging = -1;
    if (!goOn) return;
  }
  for (int i = 0; i < files.size(); ++i)
    if (!leaveLogMode(files[i], u(labels[i]), wait, check, setAside[i])) return;
  // Every start checks what it reads (the file's header, the schema, the company row and the
  // operators), which takes the same time whatever the office's history. The whole file is
  // checked when a run of a seat on this folder did not end cleanly. Either check first lets
  // SQLite roll back what a writer killed in mid-transaction left in the journal.
  const bool whole = JoinedSeats(mainFile) && SeatsFoundUncleanRun();
  afterUncleanRun = whole;
  bool mainSetAside = !setAside[0].isEmpty();
  allBytes = 0;
  for (const QString& file : files) allBytes += QFileInfo(file).size();
  // An existing main database is checked before anything else is created beside it: a
  // damaged or empty one is the office's data and is left exactly as it is.
  if (QFileInfo::exists(mainFile)) {
    // The check of the file, of its own objects and the search for other programs' objects go
    // on one connection: the check's, once it found the file sound.
    const SqliteSharedConnection shared(mainFile);
    QString why;
    bool mainWritable = false;
    QStringList startTables;
    for (const char* t : kMainStartTables) startTables << u(t);
    if (QFileInfo(mainFile).size() == 0) {
      why = u("文件是空的（0 字节）");
    } else {
      SqliteFileCheck found;
      if (!checkJudgingWhatIsLeft(mainFile, u("主数据库"), whole, startTables, watch, check, setAside[0], found)) return;
      mainSetAside = !setAside[0].isEmpty();
      switch (found.kind) {
        case SqliteFileCheck::Sound: {
          QList<qint64> toldNow;
          const qsizetype before = check.notices.size();
          why = TDm1::UpgradeMainDatabase(mainFile, &check.notices, false, nullptr, nullptr, {}, mainSetAside, &toldNow);
          for (qsizetype i = before; i < check.notices.size(); ++i) once.foundAgain << i;
          if (why.isEmpty()) check.untoldRows << toldNow;
          // A file kept as found beside the journal set aside takes nothing more, unless the
          // check had to change it.
          mainWritable = !mainSetAside || !toldNow.isEmpty();
          break;
        }
        case SqliteFileCheck::Damaged: why = u("文件已损坏：") + startDetail(found.detail); break;
        case SqliteFileCheck::Stopped:
        case SqliteFileCheck::Busy: check.cancelled = true; return;
        case SqliteFileCheck::NoLocks:
        case SqliteFileCheck::Unusable: check.problem = unusableText(u("主数据库"), mainFile, found); return;
      }
      if (wait.Cancelled()) {
        check.cancelled = true;
        return;
      }
    }
    if (!why.isEmpty() && mainSetAside) {
      check.problem = halfWriteText(u("主数据库"), mainFile, why, setAside[0]);
      return;
    }
    if (!why.isEmpty()) {
      check.problem = u("主数据库 ") + QDir::toNativeSeparators(mainFile) + u(" 不能使用：") + why +
                      u("。\n程序不会替换这个文件。请退出本系统，先把它旁边的 kelo.db-journal 和 kelo.db-wal（如有）移走，再把备份的数据库复制到这个位置；"
                        "或与软件公司联系。");
      return;
    }
    check.checkedWhole = whole;
    once.mainWritable = mainWritable;
    // What another tool added to the file: a backup leaves it out, and the administrator
    // hears of it now rather than at a restore.
    if (const QStringList foreign = ForeignObjectsOf(mainFile); !foreign.isEmpty()) {
      once.foundAgain << check.notices.size();
      check.notices << ForeignObjectsNotice(mainFile, foreign);
    }
  }
  if (whole) SeatsCheckedWhole();
  removeLeftovers(files);
  checkedBefore = QFileInfo(mainFile).size();
  checkOwnDatabase(files[1], kLocalDatabase, whole, setAside[1], watch, wait, check);
  if (!check.problem.isEmpty() || check.cancelled) return;
  checkedBefore += QFileInfo(files[1]).size();
  checkOwnDatabase(files[2], kChartDatabase, whole, setAside[2], watch, wait, check);
  if (!check.problem.isEmpty() || check.cancelled) return;
  // The files made now are told, but for those a killed start's notice of their rebuilding or
  // creation already tells.
  QStringList told;
  for (const QString& file : files)
    if (!QFileInfo::exists(file) && !once.covered.contains(file)) told << file;
  const QString created = createdText(check.folder, told, told.contains(mainFile));
  for (const QString& file : files) {
    if (QFileInfo::exists(file)) continue;
    QString error;
    // The notice is written down as the first file it tells is made, proved by that file.
    const bool made = !told.isEmpty() && file == told.first() ? createTelling(file, &error, created, told)
                                                              : TADOConnection::CreateDatabaseFile(file, &error);
    if (!made) {
      check.problem = u("不能建立数据库 ") + QDir::toNativeSeparators(file) + u("：") + error;
      return;
    }
    check.created << file;
    if (file == mainFile) once.mainWritable = true;
  }
  if (!created.isEmpty()) check.notices << created;
}

}  // namespace

TDm1::StartCheck TDm1::PrepareDatabases(TStartWait* given) {
  StartCheck check;
  OnceTold once;
  prepareDatabases(given, check, once);
  // What this start did once is kept until shown: a program stopped before tells it at its
  // next start, which finds nothing of it any more.
  // So is what a killed start did and could not keep: told before this start's own. Each
  // under its mark: one deed, one notice, whatever words another deed's notice has.
  QList<QPair<qint64, QString>> own, earlier;
  for (qsizetype i = 0; i < check.notices.size(); ++i)
    if (!once.foundAgain.contains(i)) own << qMakePair(once.own ? once.own->markOf(check.notices[i]) : 0, check.notices[i]);
  for (const OnceNotice& n : once.earlier) earlier << qMakePair(n.mark, n.text);
  QStringList notes = once.notes;
  if (once.own && !once.own->file().isEmpty()) notes << once.own->file();
  if (once.mainWritable && (!own.isEmpty() || !earlier.isEmpty())) {
    const QList<qint64> rows = KeepUntoldNotices(ProgramDatabaseFiles().first(), own + earlier);
    if (rows.size() == own.size() + earlier.size()) {
      check.untoldRows << rows.mid(0, own.size());
      earlier.clear();
      own.clear();
    }
  }
  if (own.isEmpty() && earlier.isEmpty()) {
    for (const QString& note : notes) QFile::remove(note);
  } else {
    // Kept in the notes until shown.
    QStringList earlierTexts;
    for (const auto& [mark, text] : earlier) earlierTexts << text;
    check.notices = earlierTexts + check.notices;
    check.noteFiles = notes;
  }
  return check;
}


bool TSaveDialog::Execute() {
  FileDialogRequest r;
  r.filter = Filter;
  r.filterIndex = FilterIndex;
  r.fileName = FileName;
  r.overwritePrompt = OverwritePrompt;
  // The dialog keeps the format the operator chose last, as the export's extension rule needs.
  int chosenFilter = FilterIndex;
  r.chosenFilterIndex = &chosenFilter;
  auto chosen = SaveFileDialog(r);
  if (!chosen) return false;
  FileName = *chosen;
  FilterIndex = chosenFilter;
  return true;
}

TADOQuery* TDm1::makeQuery(const char* name, TADOConnection* conn, TDataSource*& source, const char* sourceName) {
  auto* q = new TADOQuery(this);
  q->setObjectName(QString::fromLatin1(name));
  q->SetConnection(conn);
  source = new TDataSource(this);
  source->setObjectName(QString::fromLatin1(sourceName));
  source->SetDataSet(q);
  return q;
}

TDm1::TDm1(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("Dm1"));
  ADO_system = new TADOConnection(this);
  ADO_system->setObjectName(QStringLiteral("ADO_system"));
  ADO_system->ConnectionString = QString::fromLatin1(kSystemConnectionString);
  ADO_system->LoginPrompt = false;
  db_local = new TADOConnection(this);
  db_local->setObjectName(QStringLiteral("db_local"));
  db_local->ConnectionString = QString::fromLatin1(kLocalConnectionString);
  db_local->LoginPrompt = false;

  q_search = makeQuery("q_search", ADO_system, ds_search, "ds_search");
  q_change = makeQuery("q_change", ADO_system, ds_change, "ds_change");
  q_tongyong = makeQuery("q_tongyong", db_local, ds_tongyong, "ds_tongyong");
  q_local = makeQuery("q_local", db_local, ds_local, "ds_local");
  q_qxb = makeQuery("q_qxb", ADO_system, ds_qxb, "ds_qxb");
  q_gsxx = makeQuery("q_gsxx", ADO_system, ds_gsxx, "ds_gsxx");
  q_houseinfo = makeQuery("q_houseinfo", ADO_system, ds_houseinfo, "ds_houseinfo");
  q_storeyinfo = makeQuery("q_storeyinfo", ADO_system, ds_storeyinfo, "ds_storeyinfo");
  q_iteminfo = makeQuery("q_iteminfo", ADO_system, ds_iteminfo, "ds_iteminfo");
  q_guestinfo = makeQuery("q_guestinfo", ADO_system, ds_guestinfo, "ds_guestinfo");
  q_houselease = makeQuery("q_houselease", ADO_system, ds_houselease, "ds_houselease");
  q_sfhzb = makeQuery("q_sfhzb", ADO_system, ds_sfhzb, "ds_sfhzb");
  q_temp = makeQuery("q_temp", ADO_system, ds_temp, "ds_temp");
  q_houseitem = makeQuery("q_houseitem", ADO_system, ds_houseitem, "ds_houseitem");
  q_gzsj = makeQuery("q_gzsj", ADO_system, DS_gzsj, "DS_gzsj");
  q_jiaofeidan = makeQuery("q_jiaofeidan", ADO_system, ds_jiaofeidan, "ds_jiaofeidan");
  q_jiaofeihuizong = makeQuery("q_jiaofeihuizong", ADO_system, ds_jiaofeihuizong, "ds_jiaofeihuizong");

  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->FileName = QStringLiteral("file1");
  SaveDialog1->Filter = QStringLiteral(
      "文本文件 (*.txt)|*.TXT|逗号分隔值文件 (*.csv)|*.CSV|网页文件 (*.htm)|*.HTM|"
      "RTF 文档 (*.rtf)|*.RTF|电子表格工作簿 (*.xls)|*.XLS");
  SaveDialog1->FilterIndex = 5;
  SaveDialog1->OverwritePrompt = false;

  // A save waiting more than a second for another seat's write shows the wait; 取消 gives the
  // save up, told as the refusal of the lock it is.
  // A wait ended inside the window's own turn (another connection's, in its events) leaves the
  // window to the wait still turning it.
  SetSqliteWriteWaitShown([wait = std::shared_ptr<TStartWait>(), turning = 0](qint64 ms) mutable {
    if (ms < 0) {
      if (turning == 0) wait.reset();
      return true;
    }
    if (!wait) wait = std::make_shared<TStartWait>("WriteWait", 0);
    const std::shared_ptr<TStartWait> held = wait;
    ++turning;
    const bool goOn = held->Tick(TStartWait::WriteWaitText(), ms);
    --turning;
    return goOn;
  });
  Dm1 = this;
}

TDm1::~TDm1() {
  if (Dm1 == this) Dm1 = nullptr;
  SetSqliteWriteWaitShown(nullptr);
  // Datasets go before their connections (children are deleted in creation order otherwise).
  for (TADOQuery* q : findChildren<TADOQuery*>(QString(), Qt::FindDirectChildrenOnly)) q->SetConnection(nullptr);
}
