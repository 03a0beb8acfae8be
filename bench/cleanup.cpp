// 数据整理 benchmark on the benches' office (2,000 houses of two estates, bills, payments, deposits
// and complaints of 2009 to 2013): the houses' rows of 2009 in all four tables (bills, payments,
// complaints, deposit movements summed), each run on a fresh copy of the office's file,
//   (a) through the window (TForm_arrange: the houses listed and marked, 确定 answered 是), whose
//       statements take the marked houses at once, a part of them per statement;
//   (b) as its baseline, the statements the window ran before: about twelve per house, each with
//       the house's own condition (a table made and dropped per house), in one transaction.
// Printed: the seconds of each, their ratio, and whether both leave the same rows behind (counts
// and sums of the four tables; "DIFFERENT from the baseline" when not).
//
//   bench_cleanup [HOUSES]   HOUSES: the houses cleaned, the first of the list (default 200; 2000
//                            is every house; the baseline then takes far longer than the window)
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench/support/arrange_per_house.h"
#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/office.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/datafolder.h"
#include "platform/exception.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/maintenance.h"

namespace {

// Answers 是 to the window's question; any message but the end's is said.
class CleanUpUi : public BenchDecliningUi {
 public:
  QString last;
  int messageBox(const MessageRequest& request) override {
    if (request.buttons.contains(mrYes)) return mrYes;
    last = request.text;
    if (request.text != u("整理完毕！")) std::fprintf(stderr, "a message: %s\n", qPrintable(request.text));
    return mrOk;
  }
  int runModal(QDialog*) override { return mrCancel; }
};

// The window with the office's houses listed, the first `houses` of them marked, the months of
// 2009 and all four tables chosen. `marked` gets the houses as the window reads its marks.
void prepareWindow(TForm_arrange& w, int houses, QList<TArrangedHouse>* marked) {
  w.DateTimePicker1->setDate(QDate(2009, 1, 1));
  w.DateTimePicker2->setDate(QDate(2009, 12, 1));
  for (QCheckBox* c : w.CheckBox) c->setChecked(true);
  w.SpeedButton1->click();
  int n = 0;
  for (w.q_house->First(); !w.q_house->Eof() && n < houses; w.q_house->Next(), ++n) w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
  for (const QString& mark : w.DBGridEh1->MarkedRows()->ReachableBookmarks()) {
    w.q_house->GotoBookmark(mark.toLatin1());
    *marked << TArrangedHouse{w.q_house->FieldByName(u("小区代码"))->AsString(), w.q_house->FieldByName(u("房屋代码"))->AsString()};
  }
}

// What a clean-up left: each table's rows, the deposits' sum by kind and the links kept.
QString leftBehind() {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select (select count(*) from 收费明细表)||'/'||(select count(缴费编号) from 收费明细表)||'/'||"
              "(select count(*) from 收费汇总表)||'/'||(select count(*) from 业主投诉表)||'/'||"
              "(select count(*) from 押金明细表)||'/'||(select count(缴费编号) from 押金明细表)||'/'||"
              "(select group_concat(x, ';') from (select 操作类型||'='||cast(sum(金额) as text) as x from 押金明细表 "
              "group by 操作类型 order by 操作类型))"));
  q.Open();
  return q.Fields()[0]->AsString();
}

double seconds(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = NewBenchApplication(argc, argv);
  const int houses = argc > 1 ? std::atoi(argv[1]) : 200;
  try {
    const QString office = SharedBenchOfficeFolder();
    QTemporaryDir dir;
    const QString folder = dir.filePath(u("office"));
    CleanUpUi ui;
    SetUiBackend(&ui);
    TDateTime start = 0, end = 0;
    ArrangePeriod(2009, 1, 2009, 12, start, end);
    std::printf("数据整理 of %d houses' rows of 2009 (bills, payments, complaints, deposits) on the benches' office\n", houses);
    std::printf("  load before: %s\n", LoadAverage().constData());

    // One run on a fresh copy of the office: the window's houses listed and marked, then `clean`
    // given them; its seconds, and the rows left behind.
    struct Run {
      double seconds = 0;
      int marked = 0, statements = 0;
      QString before, left;
    };
    const auto run = [&](const std::function<int(TForm_arrange&, const QList<TArrangedHouse>&)>& clean) {
      Run r;
      OpenOfficeCopy(office, folder);
      r.before = leftBehind();
      {
        TForm_arrange w;
        w.show();
        QList<TArrangedHouse> chosen;
        prepareWindow(w, houses, &chosen);
        r.marked = int(chosen.size());
        r.seconds = seconds([&] { r.statements = clean(w, chosen); });
        r.left = leftBehind();
      }
      CloseOfficeCopy();
      return r;
    };
    // (a) The window.
    const Run window = run([&ui](TForm_arrange& w, const QList<TArrangedHouse>&) {
      w.BitBtn1->click();
      if (ui.last != u("整理完毕！")) throw Exception(u("the window did not clean up: ") + ui.last);
      return 0;
    });
    // (b) The statements of each house in turn, for the same houses in the same order.
    const Run eachHouse = run([&](TForm_arrange&, const QList<TArrangedHouse>& chosen) {
      QStringList all;
      for (const TArrangedHouse& h : chosen) all << ArrangeStatementsPerHouse(h.estate, h.house, start, end, {true, true, true, true});
      RunStatementsInOneTransaction(all);
      return int(all.size());
    });

    std::printf("  houses marked:                              %d\n", window.marked);
    std::printf("  rows before (bills/linked/payments/complaints/deposits/linked/sums): %s\n", qPrintable(window.before));
    std::printf("  rows after the window:                      %s\n", qPrintable(window.left));
    std::printf("  rows after the statements per house:        %s%s\n", qPrintable(eachHouse.left),
                eachHouse.left == window.left ? "" : "  (DIFFERENT from the baseline)");
    std::printf("  through the window, houses at once:         %.3f s\n", window.seconds);
    std::printf("  statements per house (%d statements):     %.3f s\n", eachHouse.statements, eachHouse.seconds);
    std::printf("  ratio per house / at once:                  %.1f\n", eachHouse.seconds / window.seconds);
    std::printf("  load after: %s\n", LoadAverage().constData());
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
