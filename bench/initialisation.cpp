// 数据初始化 benchmark: a bill ledger of 1,200,000 rows (2,000 houses x 10 items x 60 months, with
// its indexes and its counting triggers) emptied
//   (a) through the window (TForm_initialize, 收费明细表 ticked, answered 是): the counting
//       trigger taken off for the emptying, the table emptied at once, the count raised once;
//   (b) as its baseline, the same emptying row by row with the counting trigger in place, in one
//       transaction (the statement the window ran before);
// and, for the deletions that cannot go at once (a period's rows, as 数据整理 deletes them), one
// year of the same ledger (240,000 rows) deleted
//   (c) with the counting trigger in place, as the program deletes it;
//   (d) with the trigger taken off, to show what counting each row costs there.
// Each figure is taken on a freshly filled ledger, (a) and (b) twice in turn and the better of
// each counting; printed as seconds and the ratios (b)/(a)
// and (c)/(d), beside the bare emptying at once (the table dropped of its rows by SQLite alone,
// without the window).
#include <sqlite3.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/raw_sqlite.h"
#include "platform/data/ado.h"
#include "platform/datafolder.h"
#include "platform/exception.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/maintenance.h"

namespace {

constexpr int kHouses = 2000;
constexpr int kItems = 10;
constexpr int kMonths = 60;
constexpr int kRows = kHouses * kItems * kMonths;

// Answers 是 to the window's question and says any other message.
class InitialisationUi : public BenchDecliningUi {
 public:
  int messageBox(const MessageRequest& request) override {
    if (!request.buttons.contains(mrYes) && request.text != QString::fromUtf8("初始化完毕！"))
      std::fprintf(stderr, "a message: %s\n", qPrintable(request.text));
    return request.buttons.contains(mrYes) ? mrYes : mrOk;
  }
  int runModal(QDialog*) override { return mrCancel; }
};

sqlite3* handle() { return static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()); }

long long scalar(const char* sql) {
  sqlite3_stmt* st = prepare(handle(), sql);
  check(sqlite3_step(st), handle());
  const long long v = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return v;
}

// The counting trigger of the bill deletions, as the schema made it.
QByteArray countingTrigger() {
  static QByteArray sql;
  if (sql.isEmpty()) {
    sqlite3_stmt* st = prepare(handle(), "select sql from sqlite_master where type='trigger' and name='收费明细表_变动_删'");
    if (sqlite3_step(st) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sql.isEmpty()) {
      std::fprintf(stderr, "no counting trigger on the bills\n");
      std::exit(1);
    }
  }
  return sql;
}

// The ledger filled again: every house's items for the months from January 2021, in one
// transaction (the insert triggers count as they do for the program's writes). What an earlier
// round left is emptied first, at once, in a transaction of its own.
void fillLedger() {
  const QByteArray counting = countingTrigger();
  exec(handle(), "begin");
  exec(handle(), "drop trigger 收费明细表_变动_删");
  exec(handle(), "delete from 收费明细表");
  exec(handle(), counting.constData());
  // The emptying committed first: rows written over pages the same transaction emptied would
  // make the insert keep a copy of every such page (the checks of the stored forms may abort it).
  exec(handle(), "commit");
  exec(handle(), "begin");
  QByteArray rows = "with recursive n(i) as (select 0 union all select i + 1 from n where i < {last}) "
       "insert into 收费明细表 (收费名称, 单价, 收费金额, 计算公式, 收费面积, 面积或数量, 开始日期, 结束日期, 年度, 月份, "
       "小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 缴费状态, 操作人员, 操作日期) "
       "select '收费项目' || (i % {items}), 1.5, 90 + i % 50, '单价*面积', '使用面积', 60 + i % 90, "
       "printf('%04d-%02d-01 00:00:00', 2021 + (i / {items} / {houses}) / 12, 1 + (i / {items} / {houses}) % 12), "
       "printf('%04d-%02d-28 23:59:59', 2021 + (i / {items} / {houses}) / 12, 1 + (i / {items} / {houses}) % 12), "
       "2021 + (i / {items} / {houses}) / 12, 1 + (i / {items} / {houses}) % 12, "
       "'0001', '默认小区', (i / {items} % {houses}) / 100 + 1, ((i / {items} % {houses}) / 100 + 1) || '栋', '1单元', "
       "printf('%02d-%d', (i / {items} % {houses}) / 100 + 1, (i / {items} % {houses}) % 100 + 101), "
       "'业主' || (i / {items} % {houses}), case when i % 3 = 0 then '现金' else '未缴费' end, 'bench', "
       "'2025-12-31 10:00:00' from n";
  rows.replace("{last}", QByteArray::number(kRows - 1))
      .replace("{items}", QByteArray::number(kItems))
      .replace("{houses}", QByteArray::number(kHouses));
  exec(handle(), rows.constData());
  exec(handle(), "commit");
  if (scalar("select count(*) from 收费明细表") != kRows) {
    std::fprintf(stderr, "the ledger was not filled\n");
    std::exit(1);
  }
}

double seconds(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e9;
}

long long billsCounted() { return scalar("select 次数 from 数据变动 where 数据='收费'"); }

}  // namespace

int main(int argc, char** argv) {
  auto app = NewBenchApplication(argc, argv);
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  SetDataFolder(dir.path());  // the benchmark's database never goes into the user's data folder
  InitialisationUi ui;
  SetUiBackend(&ui);
  try {
    Dm1 = new TDm1();
    Dm1->ADO_system->Open();
    Dm1->db_local->Open();
    CurrentOperatorName = QString::fromUtf8("系统管理员");
    RightFlags.set(QString::fromUtf8("操作员设置"), true);
    // (a) and (b), twice in turn; the better of each counts.
    TForm_initialize window;
    for (QCheckBox* box : window.CheckBox) box->setChecked(false);
    window.CheckBox[5]->setChecked(true);  // 收费明细表
    double atOnce = 1e9, rowByRow = 1e9;
    long long raisedAtOnce = 0, raisedRowByRow = 0;
    for (int round = 0; round < 2; ++round) {
      fillLedger();
      long long counted = billsCounted();
      atOnce = std::min(atOnce, seconds([&] { window.BitBtn3->click(); }));
      raisedAtOnce = billsCounted() - counted;
      const long long left = scalar("select count(*) from 收费明细表");
      fillLedger();
      counted = billsCounted();
      rowByRow = std::min(rowByRow, seconds([] { RunStatementsInOneTransaction({QString::fromUtf8("delete from 收费明细表 ")}); }));
      raisedRowByRow = billsCounted() - counted;
      if (left != 0 || scalar("select count(*) from 收费明细表") != 0) {
        std::fprintf(stderr, "a ledger was not emptied\n");
        return 1;
      }
    }

    // The emptying at once by the raw API, without the window and the data layer around it:
    // what SQLite's walk of the table's and its indexes' pages takes.
    fillLedger();
    const double bareAtOnce = seconds([] {
      exec(handle(), "begin");
      exec(handle(), "drop trigger 收费明细表_变动_删");
      exec(handle(), "delete from 收费明细表");
      exec(handle(), countingTrigger().constData());
      exec(handle(), "commit");
    });

    // (c), (d): a year of the ledger, as a period's clean-up deletes it.
    const char* year = "delete from 收费明细表 where 年度='2023'";
    fillLedger();
    const double yearCounted = seconds([&] { RunStatementsInOneTransaction({QString::fromUtf8(year)}); });
    fillLedger();
    const double yearUncounted = seconds([&] {
      RunStatementsInOneTransaction({QString::fromUtf8("drop trigger 收费明细表_变动_删"), QString::fromUtf8(year),
                                     QString::fromUtf8(countingTrigger())});
    });

    std::printf("数据初始化 of a bill ledger of %d rows (%d houses x %d items x %d months)\n", kRows, kHouses, kItems,
                kMonths);
    std::printf("  through the window, emptied at once:     %.3f s (count raised by %lld)\n", atOnce, raisedAtOnce);
    std::printf("  row by row with the counting trigger:    %.3f s (count raised by %lld)\n", rowByRow, raisedRowByRow);
    std::printf("  ratio row by row / at once:              %.1f\n", rowByRow / atOnce);
    std::printf("  bare emptying at once (raw API):         %.3f s\n", bareAtOnce);
    std::printf("a year of that ledger (%d rows) deleted as a period's clean-up deletes it\n", kRows / 5);
    std::printf("  with the counting trigger:               %.3f s\n", yearCounted);
    std::printf("  with the trigger taken off:              %.3f s\n", yearUncounted);
    std::printf("  counting each row costs:                 x%.2f\n", yearCounted / yearUncounted);
    std::printf("  load: %s\n", LoadAverage().constData());
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
