// 选中记录缴费 benchmark on the benches' office (2,000 houses of two estates, bills of 2009 to
// 2013): the first ROWS unpaid bill rows of 业主快速缴费管理's list marked and paid in cash, each run
// on a fresh copy of the office's file,
//   (a) through the window (TForm_jiaofeiguanli_fast::N3Click, 是 answered), whose run checks
//       and writes the marked rows a part at a time;
//   (b) as its baseline, the run as the builds before it made it: each row checked with a
//       statement of its own and posted through the list (bench/support/quickpay_per_row.h).
// Both hold the write lock for their whole run, so their seconds are also how long another
// seat's payment would wait. Printed: the seconds of each, their ratio, and whether both leave
// the same rows (the payment rows, the bill rows and their links, every column but the moment of
// the payment; "DIFFERENT from the baseline" when not).
//
//   bench_group_payment [ROWS [OFFICE]]   ROWS: the marked rows (default 5000; 0: every unpaid
//                                          row); OFFICE: another office's folder (its files are
//                                          copied, never changed)
#include <sqlite3.h>

#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/quickpay_per_row.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

namespace {

// Answers 是 to the window's question; any message but the end's is said.
class PaymentUi : public BenchDecliningUi {
 public:
  QString last;
  int messageBox(const MessageRequest& request) override {
    if (request.buttons.contains(mrYes)) return mrYes;
    last = request.text;
    if (request.text != u("缴费完毕！")) std::fprintf(stderr, "a message: %s\n", qPrintable(request.text));
    return mrOk;
  }
  int runModal(QDialog*) override { return mrCancel; }
};

// One text of the rows `sql` reads, every column of each.
QByteArray rowsText(const QString& sql) {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(sql);
  q.Open();
  QByteArray out;
  for (q.First(); !q.Eof(); q.Next()) {
    for (int i = 0; i < q.FieldCount(); ++i) out += q.Fields()[i]->AsString().toUtf8() + '\x1f';
    out += '\n';
  }
  return out;
}

// What a run left: the payment rows and the bill rows it wrote, every column but the moment the
// run took (缴费时间, 操作日期, and the bills' 缴费时间), as a digest, and the counts.
struct Left {
  QByteArray digest;
  int payments = 0, paidBills = 0;
};
Left leftBehind(int64_t paymentsBefore) {
  const QString after = QString::number(paymentsBefore);
  const QByteArray payments =
      rowsText(u("select rowid, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 关联单位, 业主名称, 收费项目, 收费年月, "
                 "收费金额, 现金, 实收金额, 零头, 缴费方式, 缴费人, 收款人, 单据号码, 操作人员, 上期表数, 本期表数, 行度面积 "
                 "from 收费汇总表 where rowid>") + after + u(" order by rowid"));
  const QByteArray bills = rowsText(u("select rowid, 缴费状态, 缴费人, 收款人, 单据号码, 缴费编号, 保存编号, 缴费前值 from 收费明细表 "
                                      "where 缴费编号>") + after + u(" order by rowid"));
  Left l;
  l.digest = QCryptographicHash::hash(payments + '\x1e' + bills, QCryptographicHash::Sha1).toHex().left(16);
  l.payments = int(payments.count('\n'));
  l.paidBills = int(bills.count('\n'));
  return l;
}

int64_t lastPayment() {
  TADOQuery q;
  q.SetConnection(Dm1->ADO_system);
  q.SQL.Add(u("select coalesce(max(rowid), 0) from 收费汇总表"));
  q.Open();
  return q.Fields()[0]->AsLargeInt();
}

double seconds(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = NewBenchApplication(argc, argv);
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 5000;
  try {
    const QString office = argc > 2 ? QString::fromLocal8Bit(argv[2]) : SharedBenchOfficeFolder();
    QTemporaryDir dir;
    const QString folder = dir.filePath(u("office"));
    PaymentUi ui;
    SetUiBackend(&ui);
    std::printf("选中记录缴费 of %s unpaid bill rows in cash (业主快速缴费管理)\n",
                wanted > 0 ? qPrintable(QString::number(wanted)) : "every");
    std::printf("  office: %s\n", qPrintable(office));
    std::printf("  load before: %s\n", LoadAverage().constData());

    struct Run {
      double seconds = 0;
      int marked = 0;
      int spills = 0;  // times the run wrote pages into the file before its commit
      Left left;
    };
    // One run on a fresh copy of the office: the window's list read whole, its first rows
    // marked, then `pay` given the marks in the list's order.
    const auto run = [&](const std::function<void(TForm_jiaofeiguanli_fast&, const QList<QByteArray>&)>& pay) {
      Run r;
      OpenOfficeCopy(office, folder);
      RightFlags.set(u("编辑权"), true);
      const int64_t before = lastPayment();
      {
        TForm_jiaofeiguanli_fast w;
        w.Prepare();
        TADOQuery* q = w.q_jiaofeidan;
        int n = 0;
        for (q->First(); !q->Eof() && (wanted <= 0 || n < wanted); q->Next(), ++n)
          w.DBGridEh1->MarkedRows()->SetCurrentRowMarked(true);
        QList<QByteArray> marks;
        for (const QString& mark : w.DBGridEh1->MarkedRows()->ReachableBookmarks()) marks << mark.toLatin1();
        r.marked = int(marks.size());
        w.DBComboBoxEh1->setCurrentText(u("现金"));
        auto* handle = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
        int now = 0, most = 0;
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_SPILL, &now, &most, 1);
        r.seconds = seconds([&] { pay(w, marks); });
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_SPILL, &r.spills, &most, 0);
      }
      r.left = leftBehind(before);
      CloseOfficeCopy();
      return r;
    };
    // (a) The window.
    const Run window = run([&ui](TForm_jiaofeiguanli_fast& w, const QList<QByteArray>&) {
      w.N3Click();
      if (ui.last != u("缴费完毕！")) throw Exception(u("the window did not pay: ") + ui.last);
    });
    // (b) Each row in turn, for the same rows in the same order.
    const Run eachRow = run([](TForm_jiaofeiguanli_fast& w, const QList<QByteArray>& marks) {
      per_row::QuickPayRowsPerRow(Dm1->ADO_system, w.q_jiaofeidan, marks,
                                  {u("现金"), QString(), true, CurrentOperatorName, Now()});
    });

    std::printf("  rows marked:                                %d\n", window.marked);
    std::printf("  payment rows / bill rows paid (window):     %d / %d, %s\n", window.left.payments,
                window.left.paidBills, window.left.digest.constData());
    std::printf("  payment rows / bill rows paid (each row):   %d / %d, %s%s\n", eachRow.left.payments,
                eachRow.left.paidBills, eachRow.left.digest.constData(),
                eachRow.left.digest == window.left.digest && eachRow.marked == window.marked
                    ? "  (the same rows)"
                    : "  (DIFFERENT from the baseline)");
    std::printf("  through the window, a part at a time:       %.3f s (%.3f ms a row)\n", window.seconds,
                1000 * window.seconds / std::max(1, window.marked));
    std::printf("  each row in turn (baseline):                %.3f s (%.3f ms a row)\n", eachRow.seconds,
                1000 * eachRow.seconds / std::max(1, eachRow.marked));
    std::printf("  pages written before the commit (spills):   %d (window), %d (each row)\n", window.spills, eachRow.spills);
    std::printf("  ratio each row / window:                    %.1f\n", eachRow.seconds / window.seconds);
    std::printf("  load after: %s\n", LoadAverage().constData());
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
