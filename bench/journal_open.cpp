// 实收金额明细表 (the payment journal) opened on a copy of the benches' office (bench/support/office.*)
// to which one run over every house added today's payments of every item at one moment, as a
// group payment writes them. The window lists today's payments by time, house and item: it reads
// its first rows when it opens and the rest in parts, each continuing after the last payment read.
// Timed, in the same run and on the same file: the window's opening to its first rows (what the
// clerk waits for before the window shows) and the reading of the rest, through the index of the
// list's whole order (this release) and, as the baseline, with the time index alone (as an older
// release's file kept it: every part then read and sorted the moment's payments again). Each is
// run BENCH_RUNS times (default 3), alternately; the best counts. Both readings must list the
// same payments in the same order. Printed: the payments listed, the plan of a part, the
// seconds of each, the ratio of the whole reading (`whole×`, target kMostWholeOverBaseline) and
// the load before and after. Ends with status 1 when a target was missed or the lists differ.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/target.h"
#include "billing/jiaofeiguanli.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/utf8.h"
#include "shell/dm.h"

namespace {

// The whole reading through the index of the list's order, at most this part of the baseline's.
constexpr double kMostWholeOverBaseline = 0.5;
// The window's first rows at most this many seconds after the menu command: at once.
constexpr double kMostFirstRows = 1.0;


const char* kIndex = "收费汇总表_缴费时间_房屋";

void exec(const QString& sql) { Dm1->ADO_system->Execute(sql); }

QString firstValue(const QString& sql) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(sql);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields()[0]->AsString();
}

// One opening of the window: to its first rows, then its rest read; the payments it listed.
struct Reading {
  double first = 1e9, rest = 1e9;
  QStringList rows;
};

Reading openJournal() {
  Reading r;
  QElapsedTimer t;
  TForm_shoufeimingxibiao journal;
  t.start();
  journal.Prepare();
  r.first = t.nsecsElapsed() / 1e9;
  t.restart();
  journal.q_sfhzb->ReadRest();
  r.rest = t.nsecsElapsed() / 1e9;
  TADOQuery* q = journal.q_sfhzb;
  for (q->First(); !q->Eof(); q->Next()) r.rows << QString::number(q->RowId());
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = NewBenchApplication(argc, argv);
  const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 3;
  try {
    const QString office = SharedBenchOfficeFolder();
    QTemporaryDir dir;
    const QString folder = dir.filePath(u("office"));
    OpenOfficeCopy(office, folder);
    std::printf("实收金额明细表 opened on today's payments of one run over every house (a copy of the benches' office)\n");
    std::printf("  load before: %s\n", LoadAverage().constData());

    // Today's run: every house pays every item of its estate at one moment.
    const QString moment = SqlQuote::DateText(DateOf(Now()) + 0.4);
    exec(u("insert into 收费汇总表 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 房屋代码, 业主名称, 收费项目, 收费年月, 收费金额, "
           "现金, 实收金额, 缴费时间, 缴费方式, 操作人员, 操作日期) "
           "select h.小区代码, h.小区名称, h.楼宇代码, h.楼宇名称, h.房屋代码, h.业主名称, i.收费名称, '2013年12月', ccur(10), "
           "ccur(10), ccur(10), ") +
         moment + u(", '现金', '系统管理员', ") + moment +
         u(" from 房屋资料 h join 收费项目 i on coalesce(i.小区代码, '') = coalesce(h.小区代码, '')"));
    std::printf("  payments at %s: %s of %s in the journal\n", qPrintable(moment),
                qPrintable(firstValue(u("select count(*) from 收费汇总表 where 缴费时间 = ") + moment)),
                qPrintable(firstValue(u("select count(*) from 收费汇总表"))));

    auto withIndex = [](bool on) {
      exec(u("drop index if exists ") + u(kIndex));
      if (on) exec(u("create index ") + u(kIndex) + u(" on 收费汇总表 (缴费时间, 房屋代码, 收费项目)"));
    };
    Reading best[2];
    for (int run = 0; run < runs; ++run)
      for (int release = 0; release < 2; ++release) {
        withIndex(release == 1);
        Reading r = openJournal();
        best[release].first = std::min(best[release].first, r.first);
        best[release].rest = std::min(best[release].rest, r.rest);
        best[release].rows = r.rows;
      }
    // The plan of a part after a payment of the moment, as the release reads it.
    {
      TADOQuery plan;
      plan.SetConnection(Dm1->ADO_system);
      plan.SQL.Add(u("explain query plan select * from (select _rowid_, * from 收费汇总表) where (缴费时间, 房屋代码, 收费项目, "
                     "_rowid_) > (") +
                   moment + u(", 'A', 'A', 0) order by 缴费时间, 房屋代码, 收费项目, _rowid_ limit 2000"));
      plan.Open();
      for (plan.First(); !plan.Eof(); plan.Next()) std::printf("  plan of a part: %s\n", qPrintable(plan.Fields()[3]->AsString()));
    }
    const bool same = best[0].rows == best[1].rows;
    const double whole[2] = {best[0].first + best[0].rest, best[1].first + best[1].rest};
    std::printf("  payments listed: %lld%s\n", static_cast<long long>(best[1].rows.size()),
                same ? " (the same in both, in the same order)" : " (DIFFERENT from the baseline's list)");
    std::printf("  baseline, the time index alone:   first rows %.3f s, rest %.3f s, whole %.3f s\n", best[0].first,
                best[0].rest, whole[0]);
    std::printf("  this release, the order's index:  first rows %.3f s %s, rest %.3f s, whole %.3f s\n", best[1].first,
                AtMost(best[1].first, kMostFirstRows, " s").c_str(), best[1].rest, whole[1]);
    std::printf("  whole× %.3f %s\n", whole[1] / whole[0], AtMost(whole[1] / whole[0], kMostWholeOverBaseline).c_str());
    std::printf("  load after: %s\n", LoadAverage().constData());
    CloseOfficeCopy();
    const bool met = best[1].first <= kMostFirstRows && whole[1] / whole[0] <= kMostWholeOverBaseline;
    return same && met ? 0 : 1;
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
}
