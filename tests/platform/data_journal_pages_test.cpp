// The judge of another program's rollback journal over the pages it names: a page SQLite passes
// over (beyond the file's page count before the write, whatever its checksum) or stops at (page
// 0, the page of the lock bytes), page 1 alone, and the last page of the file. A journal is taken
// when playing it would change nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

#include "platform/data/sqlitebackend.h"

namespace {

constexpr quint32 kPageSize = 1024;
constexpr quint32 kNonce = 0x1234567;

// A database of a few pages, its bytes as on the disk.
QByteArray MakeDatabase(const QString& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "pragma page_size=1024; create table t (v text); "
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
                         "insert into t select printf('%0200d', i) from n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

struct Record {
  quint32 number;
  QByteArray page;
  bool torn = false;  // its checksum fails
};

// A journal as SQLite writes one: a header of one sector, then each record (page number, the
// page's image before the write, its checksum).
QByteArray Journal(quint32 pagesBefore, const std::vector<Record>& records) {
  QByteArray j(512, '\0');
  const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  memcpy(j.data(), magic, 8);
  qToBigEndian<quint32>(quint32(records.size()), j.data() + 8);
  qToBigEndian<quint32>(kNonce, j.data() + 12);
  qToBigEndian<quint32>(pagesBefore, j.data() + 16);
  qToBigEndian<quint32>(512, j.data() + 20);
  qToBigEndian<quint32>(kPageSize, j.data() + 24);
  for (const auto& [number, page, torn] : records) {
    QByteArray r(int(kPageSize) + 8, '\0');
    qToBigEndian<quint32>(number, r.data());
    memcpy(r.data() + 4, page.constData(), kPageSize);
    quint32 sum = kNonce;
    for (int i = int(kPageSize) - 200; i > 0; i -= 200) sum += quint8(page[i]);
    qToBigEndian<quint32>(torn ? ~sum : sum, r.data() + 4 + kPageSize);
    j += r;
  }
  return j;
}

}  // namespace

TEST(JournalPagesTest, AJournalIsTakenExactlyWhenPlayingItChangesNothing) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("office.db"));
  const QByteArray bytes = MakeDatabase(file);
  ASSERT_EQ(bytes.size() % int(kPageSize), 0);
  const quint32 pages = quint32(bytes.size()) / kPageSize;
  ASSERT_GE(pages, 4u);
  const auto page = [&](quint32 n) { return bytes.mid(int((n - 1) * kPageSize), int(kPageSize)); };
  // An image no page of the file holds: played over a page of the table, the file is damaged.
  const QByteArray other(int(kPageSize), '\x5a');
  const QByteArray zeros(int(kPageSize), '\0');
  const quint32 lockBytesPage = 0x40000000 / kPageSize + 1;
  const struct {
    const char* what;
    std::vector<Record> records;
    bool taken;
  } cases[] = {
      {"page 1 alone, as the file holds it", {{1, page(1)}}, true},
      {"page 1 alone, another image", {{1, other}}, false},
      {"the last page, another image", {{pages, other}}, false},
      {"the page after the last, passed over", {{pages + 1, other}}, true},
      {"page 0 alone", {{0, zeros}}, true},
      {"page 0 before another image: SQLite stops at page 0", {{1, page(1)}, {0, zeros}, {2, other}}, true},
      {"another image before page 0", {{2, other}, {0, zeros}}, false},
      {"the lock bytes' page before another image: SQLite stops there", {{lockBytesPage, other}, {2, other}}, true},
      {"a torn record of a page before another image: SQLite stops there", {{2, other, true}, {3, other}}, true},
      {"a torn record past the last page, passed over, before another image", {{pages + 1, other, true}, {2, other}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile f(file + QStringLiteral("-journal"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Journal(pages, c.records));
    f.close();
    const QString why = SqliteJournalMismatch(file, f.fileName());
    EXPECT_EQ(why.isEmpty(), c.taken) << why.toStdString();
    QFile db(file);
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), bytes);  // judged, never played
  }
}

// Another program's journal whose records the file still holds, but noted before the write a
// file shorter than the file is now: the file grew since. Playing it would cut the file back to
// the pages the journal noted, and the rows on the pages after them would be lost; it is refused,
// whether page 1 is among its records or not.
TEST(JournalPagesTest, AJournalOfAShorterFileIsNotTakenByTheGrownFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("office.db"));
  const QByteArray bytes = MakeDatabase(file);
  const quint32 pages = quint32(bytes.size()) / kPageSize;
  ASSERT_GE(pages, 4u);
  const auto page = [&](quint32 n) { return bytes.mid(int((n - 1) * kPageSize), int(kPageSize)); };
  const struct {
    const char* what;
    quint32 pagesBefore;
    std::vector<Record> records;
  } cases[] = {
      {"one page shorter, page 2 as the file holds it", pages - 1, {{2, page(2)}}},
      {"half the pages, the first of them as the file holds them", pages / 2, {{2, page(2)}, {3, page(3)}}},
      {"one page shorter, page 1 as the file holds it", pages - 1, {{1, page(1)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile f(file + QStringLiteral("-journal"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Journal(c.pagesBefore, c.records));
    f.close();
    EXPECT_FALSE(SqliteJournalMismatch(file, f.fileName()).isEmpty()) << "a journal that would cut the file to " << c.pagesBefore
                                                                      << " of its " << pages << " pages was taken";
    QFile db(file);
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), bytes);
  }
}

// A journal whose first header was zeroed in part: after its commit, as SQLite leaves a kept
// journal (journal_mode=PERSIST), its magic not yet written (a writer killed before its first
// sync), torn, its record count or sector size zeroed (SQLite plays none of these), or its page
// size zeroed (SQLite plays that one, taking the file's page size, as it did for journals of
// its old releases: the judge reads it so too). Its records would damage the file. The start
// (its look beside the file, then its opening, which lets SQLite roll back what it takes for
// hot) leaves the file byte for byte as it was; the file is never kept for such a journal.
TEST(JournalPagesTest, AJournalWithAZeroedHeaderFieldNeverDamagesTheFile) {
  const struct {
    const char* what;
    int from, count;  // the header's bytes zeroed
  } cases[] = {
      {"the first header zeroed (PERSIST after a commit)", 0, 28},
      {"the magic zeroed (killed before its first sync)", 0, 8},
      {"the magic torn after its first byte", 1, 7},
      {"the record count zeroed", 8, 4},
      {"the sector size zeroed", 20, 4},
      {"the page size zeroed", 24, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("office.db"));
    const QByteArray bytes = MakeDatabase(file);
    const quint32 pages = quint32(bytes.size()) / kPageSize;
    const QByteArray other(int(kPageSize), '\x5a');
    QByteArray journal = Journal(pages, {{2, other}, {pages, other}});
    journal.replace(c.from, c.count, QByteArray(c.count, '\0'));
    const QString journalName = file + QStringLiteral("-journal");
    {
      QFile f(journalName);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(journal);
    }
    for (const SqliteStrayJournal& stray : SqliteSetAsideStrayCompanions(file)) {
      EXPECT_FALSE(!stray.keptFile.isEmpty() || !stray.error.isEmpty() || !stray.playError.isEmpty()) << stray.why.toStdString();
    }
    const SqliteFileCheck check = SqliteCheckFile(file, true, {});
    EXPECT_TRUE(check.sound()) << check.detail.toStdString();
    QFile db(file);
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), bytes) << "played";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("office-")), QStringList());
  }
  // Made by SQLite itself: a journal kept after its commit beside the file, its records the
  // pages before that commit.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("office.db"));
  MakeDatabase(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "pragma journal_mode=persist; update t set v = 'changed';", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const QString journalName = file + QStringLiteral("-journal");
  ASSERT_GT(QFileInfo(journalName).size(), qint64(kPageSize));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray committed = f.readAll();
  f.close();
  EXPECT_TRUE(SqliteJournalMismatch(file, journalName).isEmpty());
  SqliteSetAsideStrayCompanions(file);
  EXPECT_TRUE(SqliteCheckFile(file, true, {}).sound());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), committed) << "the committed change was undone";
}
