// One "未缴费" save of the single-month window on the benches' office (bench/support/office.*: two
// estates of 1,000 houses, five years of monthly bills, about 1.2 million bill rows, 2009 to
// 2013): the time the save holds the write lock, which every other seat waits through. The save
// draws its number under that lock, above every number the journal and the bill rows hold.
//
// Two forms of the file in the same run, in turn: as this release keeps it (each table's highest
// number read from the end of its index of numbers) and the form before (the bill rows without
// their index of numbers, as the release before kept them: the draw reads every bill row). For
// the form before, the index is dropped and afterwards made again from its own CREATE text (a
// bench stopped meanwhile leaves a file whose next start puts it back). Each save goes through
// the program's own posting (PostMonthPayment, the month's unpaid rows of one item of a house),
// timed from the call to its return: the dialog's checks before its begin take microseconds, the
// rest is the write lock held. Each save is taken back by the journal's reversal right after,
// untimed, so the office stays as it was. Also timed in both forms: the number's draw alone
// (the write lock taken, the number drawn, rolled back); and once, the index made again over the
// office's rows, as the upgrade step makes it for an office of the release before.
//
// Printed per form: the best and the median of BENCH_RUNS saves (default 5) and of as many draws;
// then `hold× R`, the best save of this release's form over the best of the form before, and
// `draw× R`, the same of the draws, with its target. What a save holds the lock for beyond its
// draw is mostly its commit, the journal and the file written to the disk: that part is the
// disk's and the same in both forms, so the draw is what is judged. The machine's load before
// and after.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/target.h"
#include "billing/jiaofei.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_month.h"
#include "platform/data/ado.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/utf8.h"
#include "shell/dm.h"

namespace {

// A save's draw takes at most a twentieth of the time it took reading the bill rows.
constexpr double kMostOverBefore = 0.05;

// The month the clerk saves: the first unpaid bill row's house, month and item.
struct Month {
  QString estate, house, building, owner, year, month, item;
  Money due;
};

Month FirstUnpaidMonth(TADOConnection* db) {
  TADOQuery q;
  q.SetConnection(db);
  q.SQL.Add(u("select 小区代码, 房屋代码, 楼宇名称, 业主名称, 年度, 月份, 收费名称, 收费金额 from 收费明细表 "
              "where 缴费状态='未缴费' order by rowid limit 1"));
  q.Open();
  if (q.IsEmpty()) throw Exception(u("the office holds no unpaid bill row"));
  auto f = [&q](const char* name) { return q.FieldByName(u(name))->AsString(); };
  return {f("小区代码"), f("房屋代码"), f("楼宇名称"), f("业主名称"), f("年度"), f("月份"), f("收费名称"),
          q.FieldByName(u("收费金额"))->AsMoney()};
}

// Seconds of one save of `m`, as the single-month window's payment dialog posts it ("未缴费");
// the save is then taken back through the journal.
double TimedSave(TADOConnection* db, const Month& m) {
  TADOQuery* payment = Dm1->q_sfhzb;
  payment->Close();
  payment->SQL.Clear();
  payment->SQL.Add(u("select * from 收费汇总表 where 1=0"));
  payment->Open();
  payment->Append();
  auto f = [payment](const char* name) { return payment->FieldByName(u(name)); };
  f("小区代码")->SetAsString(m.estate);
  f("房屋代码")->SetAsString(m.house);
  f("楼宇名称")->SetAsString(m.building);
  f("业主名称")->SetAsString(m.owner);
  f("年度")->SetAsString(m.year);
  f("月份")->SetAsString(m.month);
  f("收费项目")->SetAsString(m.item);
  f("收费金额")->SetAsMoney(m.due);
  MonthPaymentInput in;
  in.method = u("未缴费");
  in.paidAt = Now();
  in.payer = m.owner.isEmpty() ? u("业主") : m.owner;
  in.receiver = u("系统管理员");
  in.receipt = u("BENCH");
  in.cash = m.due > Money() ? m.due : Money::fromUnits(10000);
  in.rounding = false;
  QElapsedTimer t;
  t.start();
  PostMonthPayment(payment, in);
  const double seconds = t.nsecsElapsed() / 1e9;
  const qint64 row = payment->RowId();
  TADOQuery journal;
  journal.SetConnection(db);
  journal.SQL.Add(u("select * from 收费汇总表 where rowid=") + QString::number(row));
  journal.Open();
  if (journal.IsEmpty()) throw Exception(u("the save's journal row is not there"));
  ReverseJournalPayment(db, &journal);
  return seconds;
}

// Seconds of the number's draw alone: the write lock taken, the number drawn, rolled back.
double TimedDraw(TADOConnection* db) {
  QElapsedTimer t;
  t.start();
  db->BeginWriteTrans();
  DrawSaveNumber(db);
  db->RollbackTrans();
  return t.nsecsElapsed() / 1e9;
}

struct Figures {
  double best = 0, median = 0;
};

Figures Runs(int runs, const std::function<double()>& once) {
  std::vector<double> all;
  for (int i = 0; i < runs; ++i) all.push_back(once());
  std::sort(all.begin(), all.end());
  return {all.front(), all[all.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  OpenSharedBenchOffice();
  const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5;
  TADOConnection* db = Dm1->ADO_system;
  std::printf("load before: %s\n", LoadAverage().constData());
  const QString index = u("收费明细表_保存编号");
  const QString indexSql = FirstValue(db, u("select sql from sqlite_master where type='index' and name='") + index + u("'")).toString();
  if (indexSql.isEmpty()) {
    std::printf("the office's file holds no index %s\n", qPrintable(index));
    return 1;
  }
  const Month m = FirstUnpaidMonth(db);
  std::printf("bill rows: %s; the month saved: %s %s %s年%s月 %s\n",
              qPrintable(FirstValue(db, u("select count(*) from 收费明细表")).toString()), qPrintable(m.estate), qPrintable(m.house),
              qPrintable(m.year), qPrintable(m.month), qPrintable(m.item));
  // The first save of each form reads what it needs into the page cache: not counted.
  TimedSave(db, m);
  const Figures save = Runs(runs, [&] { return TimedSave(db, m); });
  const Figures draw = Runs(runs, [&] { return TimedDraw(db); });
  Figures saveBefore, drawBefore;
  db->Execute(u("drop index ") + index);
  try {
    TimedSave(db, m);
    saveBefore = Runs(runs, [&] { return TimedSave(db, m); });
    drawBefore = Runs(runs, [&] { return TimedDraw(db); });
  } catch (...) {
    db->Execute(indexSql);
    throw;
  }
  // The index made again over the office's rows: what the upgrade step costs an office of the
  // release before at its first start.
  QElapsedTimer made;
  made.start();
  db->Execute(indexSql);
  const double madeSeconds = made.nsecsElapsed() / 1e9;
  std::printf("%-58s %10s %10s %10s %10s\n", "write lock held, seconds (best / median)", "save", "", "draw", "");
  std::printf("%-58s %10.4f %10.4f %10.4f %10.4f\n", "the form before: the draw reads every bill row", saveBefore.best,
              saveBefore.median, drawBefore.best, drawBefore.median);
  std::printf("%-58s %10.4f %10.4f %10.4f %10.4f\n", "this release: the ends of the indexes of numbers", save.best, save.median,
              draw.best, draw.median);
  std::printf("the index made over the bill rows (the upgrade step of an office of the release before): %.3f s\n", madeSeconds);
  std::printf("a save's write lock, this release over the form before: hold× %.4f\n", save.best / saveBefore.best);
  const double ratio = draw.best / drawBefore.best;
  std::printf("a save's draw, this release over the form before: draw× %.4f %s\n", ratio, AtMost(ratio, kMostOverBefore).c_str());
  std::printf("load after: %s\n", LoadAverage().constData());
  return 0;
}
