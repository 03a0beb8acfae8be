// The one-time upgrade of an older main database builds indexes over every bill row; on a
// large file that takes seconds, and the program shows it. At the start (and in a backup's or
// restore's pass over a file) the window of that work already shows: the upgrade's words go
// there, and no second window opens over it. Elsewhere the upgrade shows its own window.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/data/sqlitebackend.h"
#include "platform/data/upgrade.h"
#include "platform/sourcetree.h"
#include "shell/dm.h"
#include "shell/startwait.h"
#include "stats/statisticswindow.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"

namespace {
void writeLargeOldFile(const QString& file) {
  QFile f(SourceTreeDir() + QStringLiteral("/tests/shell/oldfiles/main_first.sql"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  SqliteBackend be(file, true);
  be.begin();
  be.executeScript(QString::fromUtf8(f.readAll()));
  // 200 houses x 20 items x 24 months of bill rows.
  be.execute(u("with recursive n(i) as (select 0 union all select i+1 from n where i < 95999) "
               "insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 收费金额, 缴费状态) "
               "select '0001', 'H' || (i / 480), '项目' || (i % 20), 2005 + (i / 20 % 24) / 12, (i / 20 % 12) + 1, "
               "1.5, '未缴费' from n"),
             {});
  be.commit();
}

int userVersionOf(const QString& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return version;
}

const QString kUpgradeWords = u("正在把数据库升级到本版本的结构");
}  // namespace

// The start over a large file of an older release: while the upgrade runs, the start's own window
// (StartWait) carries the upgrade's words, and no other window shows, the upgrade's own least.
TEST(UpgradeProgressTest, TheStartsUpgradeOfALargeOldFileOpensNoWindowOverTheStartsOwn) {
  WorkFolder work;
  writeLargeOldFile(work.file(u("kelo.db")));
  const std::function<void(const QString&)> before = UpgradeProgress;
  InstallUpgradeProgressWindow();
  int ticks = 0;
  TStatisticsProgress::OnTick = [&](TStatisticsProgress&) { ++ticks; };
  ScriptedUi ui;
  // At each turn the start's work gives its window (its events run then): every progress window
  // shown, by its name and the first line of its words, each change once.
  QStringList shown;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&shown] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<QProgressDialog*>(top);
      if (!window || !window->isVisible()) continue;
      const QString words = window->objectName() + u("：") + window->labelText().section(QLatin1Char('\n'), 0, 0);
      if (shown.isEmpty() || shown.last() != words) shown << words;
    }
  });
  look.start(0);
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  look.stop();
  TStatisticsProgress::OnTick = nullptr;

  EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString();
  EXPECT_EQ(ticks, 0) << "the upgrade opened its own window over the start's";
  const QString upgrading = u("StartWait：") + kUpgradeWords;
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& w) { return w.startsWith(upgrading); }))
      << "the start's window never carried the upgrade's words: " << shown.join(u(" | ")).toStdString();
  for (const QString& w : shown) EXPECT_TRUE(w.startsWith(u("StartWait："))) << "another window showed: " << w.toStdString();
  EXPECT_EQ(TStatisticsProgress::Current(), nullptr);
  EXPECT_EQ(userVersionOf(work.file(u("kelo.db"))), CurrentSchemaVersion(u("kelo")));
  // The start over, the upgrade's own window is back for an upgrade outside any such work.
  UpgradeProgress(kUpgradeWords);
  EXPECT_NE(TStatisticsProgress::Current(), nullptr);
  UpgradeProgress(QString());
  EXPECT_EQ(TStatisticsProgress::Current(), nullptr);
  UpgradeProgress = before;
}

TEST(UpgradeProgressTest, TheWorksWindowShowsTheUpgradesWordsWhileItRunsAndAWaitsWordsBeforeThem) {
  const std::function<void(const QString&)> before = UpgradeProgress;
  InstallUpgradeProgressWindow();
  ScriptedUi ui;
  TStartWait wait;
  const auto label = [&wait] { return wait.Window() ? wait.Window()->labelText() : QString(); };
  {
    const TUpgradeWordsShownBy words(wait);
    UpgradeProgress(kUpgradeWords + u("（建立索引）"));
    EXPECT_EQ(TStatisticsProgress::Current(), nullptr);
    ASSERT_TRUE(wait.Work(TStartWait::CheckText(), 1000));
    ASSERT_NE(wait.Window(), nullptr);
    EXPECT_TRUE(wait.Window()->isVisible());
    EXPECT_TRUE(label().startsWith(kUpgradeWords)) << label().toStdString();
    // Another seat's hold on the file is what the start waits for: its words show.
    ASSERT_TRUE(wait.Tick(TStartWait::BusyText(), 600));
    EXPECT_TRUE(label().startsWith(TStartWait::BusyText())) << label().toStdString();
    // The step done, the work's own words again.
    UpgradeProgress(QString());
    QThread::msleep(TStartWait::kWaitWordsHoldMs + 50);  // the wait's words held no longer
    ASSERT_TRUE(wait.Work(TStartWait::CheckText(), 1400));
    EXPECT_TRUE(label().startsWith(TStartWait::CheckText())) << label().toStdString();
    UpgradeProgress(kUpgradeWords);
  }
  // Out of the scope the window has its own words again.
  ASSERT_TRUE(wait.Work(TStartWait::CheckText(), 1500));
  EXPECT_TRUE(label().startsWith(TStartWait::CheckText())) << label().toStdString();
  // Out of the scope, the upgrade shows its own window again.
  UpgradeProgress(kUpgradeWords);
  EXPECT_NE(TStatisticsProgress::Current(), nullptr);
  UpgradeProgress(QString());
  UpgradeProgress = before;
}
