// The work files of exports: an export killed half-way leaves nothing beside the clerk's file
// (its work file had no name); where work files are named it leaves its hidden work file, which
// the next start, and the next whole-file write of any name, remove. What another seat is
// writing now, and files of a work file's shape no note names, stay.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhImpExp.h"
#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/operatortext.h"
#include "platform/wholefile.h"
#include "shell/dm.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_db.h"
#include "tests/support/work_folder.h"

namespace {

QString exportU(const char* s) { return QString::fromUtf8(s); }

// The hidden work files in `folder`.
QStringList exportWorkFilesIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// A list of `rows` rows over a table of its own in `folder`, shown in a grid, as a window's list
// is exported.
struct ExportedList {
  ExportedList(const QString& folder, int rows) {
    OpenScratchDatabase(conn, folder, QStringLiteral("rows%1.db").arg(rows));
    conn.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER)"));
    conn.Execute(QStringLiteral("DELETE FROM t"));
    conn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO t (name, qty) SELECT '房屋' || i, i FROM n")
                     .arg(rows));
    ReadThrough(query, conn, QStringLiteral("SELECT * FROM t ORDER BY id"), source);
    for (const char* field : {"name", "qty"}) {
      TColumnEh* c = grid.Columns()->AppendColumn();
      c->SetFieldName(QString::fromLatin1(field));
      c->Title()->SetCaption(QString::fromLatin1(field));
    }
    grid.SetDataSource(&source);
    query.Open();
  }
  void exportTo(const QString& file, const TDBGridEhExportClass& as = ExportClassOf<TDBGridEhExportAsHTML>()) {
    ExportGridToFile(as, &grid, file, true);
  }
  TADOConnection conn;
  TADOQuery query;
  TDataSource source;
  TDBGridEh grid;
};

// Whether process `pid` writes a work file of more than `bytes` into `folder` now: a hidden work
// file of `prefix` there, or a file without a name made there (the link of its descriptor names
// the folder and says it is gone) that it holds open. The named one's path goes to `named`.
bool writesWorkFileInto(pid_t pid, const QString& folder, const QString& prefix, qint64 bytes, QString* named) {
  for (const QString& name : exportWorkFilesIn(folder)) {
    if (name.startsWith(prefix) && QFileInfo(QDir(folder).filePath(name)).size() > bytes) {
      *named = QDir(folder).filePath(name);
      return true;
    }
  }
  const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
  for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    const QString link = QFile::symLinkTarget(fds + QLatin1Char('/') + fd);
    if (link.startsWith(folder + QStringLiteral("/#")) && link.endsWith(QStringLiteral(" (deleted)")) &&
        QFileInfo(fds + QLatin1Char('/') + fd).size() > bytes)
      return true;
  }
  return false;
}

// A seat exporting a list of 200000 rows (args: the folder of its rows, the file, "named" for
// named work files as in a folder without unnamed files, then "full disk" when no file of its may
// grow beyond half a megabyte, or "stop past N": the seat stops, as one frozen mid-write, at the
// write that takes a file of its beyond N bytes, however fast it runs). HTML, or RTF for a file
// of that suffix. Its exit code: 3 when the export failed.
const ChildWork kExportingSeat("exporting seat", [](const QStringList& args) {
  SetUnnamedWorkFiles(args.value(2) != QStringLiteral("named"));
  ExportedList list(args.value(0), 200000);
  if (args.value(3) == QStringLiteral("full disk")) {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit {1 << 19, 1 << 19};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  } else if (args.value(3).startsWith(QStringLiteral("stop past "))) {
    // The kernel signals the write that would pass the limit, in the writing thread; the seat
    // stops there until it is killed.
    ::signal(SIGXFSZ, [](int) { ::raise(SIGSTOP); });
    const rlim_t past = rlim_t(args.value(3).mid(10).toLongLong()) + 1;
    const struct rlimit limit {past, past};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  const QString file = args.value(1);
  try {
    if (file.endsWith(QStringLiteral(".rtf")))
      list.exportTo(file, ExportClassOf<TDBGridEhExportAsRTF>());
    else
      list.exportTo(file);
  } catch (const Exception&) {
    _exit(3);
  }
  _exit(0);
});

// Exports a long list to `file` in a seat of its own and kills it once its work file holds more
// than `bytes` (the seat stops itself there, so a loaded machine cannot let it end first); the
// named work file it left (empty for an unnamed one, or when the seat ended first).
QString killedExport(const QString& data, const QString& file, bool named, qint64 bytes = 0) {
  // A file of the seat holds a little more than `bytes` when it stops.
  const qint64 stopPast = bytes + (64 << 10);
  Child seat(kExportingSeat, {data, file, named ? QStringLiteral("named") : QString(), QStringLiteral("stop past %1").arg(stopPast)});
  const QString folder = QFileInfo(file).absolutePath();
  const QString prefix = QStringLiteral(".") + QFileInfo(file).fileName() + QStringLiteral(".part-");
  QString left;
  bool writing = false;
  PollUntil(
      [&] {
        writing = writesWorkFileInto(seat.pid(), folder, prefix, bytes, &left);
        return writing || !seat.Running();
      },
      120000, 200);
  seat.Kill();
  EXPECT_TRUE(writing) << "no work file of more than " << bytes << " bytes seen";
  EXPECT_EQ(seat.Wait("its end once killed"), -1) << "the export ended before it was killed";
  return left;
}

QStringList listingOf(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

// Holds `fd`'s file as a seat writing it does: a lock on its first byte.
bool holdAsAWriter(int fd) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 1;
  return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

void makeFileAt(const QString& path, const QDateTime& when) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<HTML><BODY><TABLE>");
  f.flush();
  ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

}  // namespace

// An export killed while it writes leaves the folder's listing exactly as it was, at once: its
// work file had no name. Where work files are named (a folder without unnamed files) it leaves
// its work file, and one of the next steps removes it: the next start, the next export into that
// folder of another name, an export into another folder. In the folder lie also files of a work
// file's shape that no note of the program names: one another seat holds, one just made, one an
// hour old with a "-journal" beside it (a clerk's look-alikes, or an older run's): all stay.
TEST(ExportWorkFiles, AKilledExportLeavesNothingOrAWorkFileTheNextStartOrWriteRemoves) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString folder = data.file(exportU("导出"));
  const QString elsewhere = data.file(exportU("别处"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const QString target = QDir(folder).filePath(exportU("收费清单.htm"));
  struct Case {
    const char* next;
    std::function<void(ExportedList&)> run;
    bool named;         // work files named, as in a folder without unnamed files
    const char* makes;  // the file the next step writes into the folder, if any
  };
  const Case cases[] = {
      {"the next start", [](ExportedList&) { ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty()); }, false, nullptr},
      {"the next start", [](ExportedList&) { ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty()); }, true, nullptr},
      {"an export of another name into the folder",
       [&](ExportedList& l) { l.exportTo(QDir(folder).filePath(exportU("欠费清单.htm"))); }, true, "欠费清单.htm"},
      {"an export into another folder", [&](ExportedList& l) { l.exportTo(QDir(elsewhere).filePath(exportU("清单.htm"))); },
       true, nullptr},
  };
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  const QString held = QDir(folder).filePath(exportU(".他人的清单.htm.part-Held01"));
  const QString fresh = QDir(folder).filePath(exportU(".刚开始.htm.part-Fresh1"));
  const QString old = QDir(folder).filePath(exportU(".x.part-abcdef"));
  const QString oldJournal = old + exportU("-journal");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.next << (c.named ? ", named work files" : ""));
    SetUnnamedWorkFiles(!c.named);
    ASSERT_NO_FATAL_FAILURE(makeFileAt(held, hourAgo));
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_TRUE(holdAsAWriter(heldFd));
    for (const QString& f : {old, oldJournal}) ASSERT_NO_FATAL_FAILURE(makeFileAt(f, hourAgo));
    ASSERT_NO_FATAL_FAILURE(makeFileAt(fresh, QDateTime::currentDateTime()));
    const QStringList before = listingOf(folder);
    const QString left = killedExport(data.path(), target, c.named);
    EXPECT_FALSE(QFileInfo::exists(target));
    if (c.named) {
      ASSERT_FALSE(left.isEmpty());
      QStringList withWorkFile = QStringList(before) << QFileInfo(left).fileName();
      withWorkFile.sort();
      EXPECT_EQ(listingOf(folder), withWorkFile) << left.toStdString();
    } else {
      EXPECT_EQ(listingOf(folder), before);
    }
    {
      ExportedList list(data.path(), 3);
      c.run(list);
    }
    QStringList after = before;
    if (c.makes) after << exportU(c.makes);
    after.sort();
    EXPECT_EQ(listingOf(folder), after);
    // Nothing of the writes is left in the data folder either.
    EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral(".writing-*")}, QDir::Files | QDir::Hidden), QStringList());
    ::close(heldFd);
    for (const QString& f : {held, fresh, old, oldJournal, QDir(folder).filePath(exportU("欠费清单.htm"))}) QFile::remove(f);
    SetUnnamedWorkFiles(true);
  }
}

namespace {

QByteArray bytesOfExportedFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

}  // namespace

// An export over the clerk's earlier file of that name that cannot finish: killed while its
// rows go into the work file, or stopped by a full disk (a size limit on the files the writing
// process makes). The earlier file stays whole under its name and no work file is left; a
// stopped export tells the clerk. As written
// through memory (HTML) and straight into the work file (RTF).
TEST(ExportWorkFiles, AnExportThatCannotFinishLeavesTheClerksEarlierFileWhole) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QByteArray earlier = "the clerk's earlier list";
  const struct {
    const char* name;
    TDBGridEhExportClass as;
  } formats[] = {{"清单.htm", ExportClassOf<TDBGridEhExportAsHTML>()}, {"清单.rtf", ExportClassOf<TDBGridEhExportAsRTF>()}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    const QString target = data.file(exportU(f.name));
    const QString prefix = QStringLiteral(".") + exportU(f.name) + QStringLiteral(".part-");
    auto workFiles = [&] {
      QStringList own;
      for (const QString& n : exportWorkFilesIn(data.path()))
        if (n.startsWith(prefix)) own << n;
      return own;
    };
    {
      QFile clerk(target);
      ASSERT_TRUE(clerk.open(QIODevice::WriteOnly));
      clerk.write(earlier);
    }
    // Killed once a megabyte of its rows is in the work file.
    killedExport(data.path(), target, false, 1 << 20);
    EXPECT_EQ(bytesOfExportedFile(target), earlier);
    EXPECT_EQ(workFiles(), QStringList());
    ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
    EXPECT_EQ(workFiles(), QStringList());
    EXPECT_EQ(bytesOfExportedFile(target), earlier);

    // A full disk: no file may grow beyond half a megabyte while the list is written.
    EXPECT_EQ(runChild(kExportingSeat, {data.path(), target, QString(), QStringLiteral("full disk")}, -1), 3)
        << "the export did not fail";
    EXPECT_EQ(bytesOfExportedFile(target), earlier);
    EXPECT_EQ(workFiles(), QStringList());
  }
  EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral(".writing-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// An export into a folder that takes no file fails before any row is written, tells the clerk
// in Chinese why, and leaves the folder as it was, with the clerk's earlier file of that name.
TEST(ExportWorkFiles, AnExportIntoAFolderTakingNoFileTellsTheClerkAndChangesNothing) {
  WorkFolder data;
  ASSERT_TRUE(TDm1::PrepareDatabases().problem.isEmpty());
  const QString folder = data.file(exportU("只读"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ExportedList list(data.path(), 3000);
  for (const char* name : {"清单.htm", "清单.rtf", "清单.csv", "清单.xls", "清单.txt"}) {
    SCOPED_TRACE(name);
    const QString target = QDir(folder).filePath(exportU(name));
    {
      QFile clerk(target);
      ASSERT_TRUE(clerk.open(QIODevice::WriteOnly));
      clerk.write("earlier");
    }
    if (!MakeFolderTakeNoFile(folder, true)) {
      MakeFolderTakeNoFile(folder, false);
      GTEST_SKIP() << "this process can write into any folder";
    }
    const QByteArray ext = QFileInfo(target).suffix().toLatin1();
    const TDBGridEhExportClass as = ext == "rtf"   ? ExportClassOf<TDBGridEhExportAsRTF>()
                                    : ext == "csv" ? ExportClassOf<TDBGridEhExportAsCSV>()
                                    : ext == "xls" ? ExportClassOf<TDBGridEhExportAsXLS>()
                                    : ext == "txt" ? ExportClassOf<TDBGridEhExportAsText>()
                                                   : ExportClassOf<TDBGridEhExportAsHTML>();
    QString told;
    try {
      list.exportTo(target, as);
    } catch (const Exception& e) {
      told = OperatorText(e.message());
    }
    MakeFolderTakeNoFile(folder, false);
    EXPECT_TRUE(told.contains(exportU("无法创建文件")) && told.contains(exportU(name))) << told.toStdString();
    EXPECT_EQ(bytesOfExportedFile(target), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{exportU(name)});
    QFile::remove(target);
  }
}
