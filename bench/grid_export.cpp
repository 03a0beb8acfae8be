// Times the export of a list grid of 100,000 rows × 10 columns to each of the five formats,
// as a ratio to the sqlite3 command-line shell writing the same rows as CSV (sqlite3 -csv,
// what a user would reach for), measured in the same run. An XLS sheet holds 65,536 rows, so
// XLS is timed over 65,000 rows against sqlite3 writing those 65,000 rows.
// Then a 2,000-row list is printed: rendered into the preview's pages and written to a PDF
// file; pages per second are printed.
// Targets: CSV, XLS and HTML ≤ 3 × sqlite3; RTF ≤ 4 × sqlite3.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/support/gui.h"
#include "bench/support/target.h"
#include "grid/DBGridEhImpExp.h"
#include "grid/PrViewEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/fonts.h"

namespace {

constexpr int kRows = 100000;
constexpr int kXlsRows = 65000;

double Seconds(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

struct List {
  TADOQuery query;
  TDataSource source;
  TDBGridEh grid;

  List(TADOConnection* conn, int rows) {
    query.SetConnection(conn);
    query.SQL.Add(QStringLiteral("SELECT * FROM bill WHERE id <= %1 ORDER BY id").arg(rows));
    source.SetDataSet(&query);
    const char* fields[][2] = {{"house", "房屋代码"}, {"owner", "业主名称"}, {"item", "收费项目"},
                               {"month", "月份"},     {"qty", "数量"},       {"price", "单价"},
                               {"amount", "应缴金额"}, {"paid", "实缴金额"}, {"state", "状态"},
                               {"note", "备注"}};
    grid.SetFooterRowCount(1);
    for (auto& f : fields) {
      TColumnEh* c = grid.Columns()->AppendColumn();
      c->SetFieldName(QString::fromUtf8(f[0]));
      c->Title()->SetCaption(QString::fromUtf8(f[1]));
      if (QByteArray(f[0]) == "amount" || QByteArray(f[0]) == "paid" || QByteArray(f[0]) == "qty")
        c->Footer()->SetValueType(fvtSum);
    }
    grid.SetDataSource(&source);
    query.Open();
  }
};

// The machine is shared: each figure is the best of three runs.
constexpr int kRuns = 3;

double SqliteCsvOnce(const QString& db, const QString& out, int rows) {
  QElapsedTimer t;
  t.start();
  QProcess p;
  p.setStandardOutputFile(out);
  p.start(QStringLiteral("sqlite3"),
          {QStringLiteral("-csv"), QStringLiteral("-header"), db,
           QStringLiteral("SELECT house, owner, item, month, qty, price, amount, paid, state, note FROM bill "
                          "WHERE id <= %1 ORDER BY id")
               .arg(rows)});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
  return Seconds(t);
}

double SqliteCsvSeconds(const QString& db, const QString& out, int rows) {
  double best = -1;
  for (int i = 0; i < kRuns; ++i) {
    const double s = SqliteCsvOnce(db, out, rows);
    if (s < 0) return -1;
    best = best < 0 ? s : std::min(best, s);
  }
  return best;
}

// Times the five export formats (only the one named by `only` when set). False when the
// baseline cannot be measured.
bool TimeExports(TADOConnection* conn, const QString& db, QTemporaryDir& dir, const QString& only) {
  std::printf("grid export, %d rows x 10 columns (XLS: %d rows)\n", kRows, kXlsRows);
  const double base = SqliteCsvSeconds(db, dir.filePath(QStringLiteral("base.csv")), kRows);
  const double baseXls = SqliteCsvSeconds(db, dir.filePath(QStringLiteral("base_xls.csv")), kXlsRows);
  if (base <= 0 || baseXls <= 0) {
    std::printf("sqlite3 -csv failed; no baseline\n");
    return false;
  }
  std::printf("  (best of %d runs each)\n", kRuns);
  std::printf("  baseline sqlite3 -csv: %.3f s (%d rows), %.3f s (%d rows)\n", base, kRows, baseXls, kXlsRows);

  struct Format {
    const char* name;
    TDBGridEhExportClass cls;
    const char* ext;
    int rows;
  } formats[] = {
      {"text", ExportClassOf<TDBGridEhExportAsText>(), "txt", kRows},
      {"CSV", ExportClassOf<TDBGridEhExportAsCSV>(), "csv", kRows},
      {"HTML", ExportClassOf<TDBGridEhExportAsHTML>(), "htm", kRows},
      {"RTF", ExportClassOf<TDBGridEhExportAsRTF>(), "rtf", kRows},
      {"XLS", ExportClassOf<TDBGridEhExportAsXLS>(), "xls", kXlsRows},
  };
  std::unique_ptr<List> all;
  std::unique_ptr<List> xlsList;
  QElapsedTimer t;
  t.start();
  all = std::make_unique<List>(conn, kRows);
  const double openAll = Seconds(t);
  t.restart();
  xlsList = std::make_unique<List>(conn, kXlsRows);
  const double openXls = Seconds(t);
  std::printf("  opening the list (not in the ratios): %.3f s (%d rows), %.3f s (%d rows)\n", openAll, kRows, openXls,
              kXlsRows);
  for (const Format& f : formats) {
    if (!only.isEmpty() && only.compare(QLatin1String(f.name), Qt::CaseInsensitive) != 0) continue;
    List& list = f.rows == kRows ? *all : *xlsList;
    const QString file = dir.filePath(QStringLiteral("out.%1").arg(QLatin1String(f.ext)));
    double s = -1;
    for (int i = 0; i < kRuns; ++i) {
      t.restart();
      ExportGridToFile(f.cls, &list.grid, file, true);
      s = i == 0 ? Seconds(t) : std::min(s, Seconds(t));
    }
    const double ratio = s / (f.rows == kRows ? base : baseXls);
    const QByteArray name(f.name);
    const int target = name == "CSV" || name == "XLS" || name == "HTML" ? 3 : name == "RTF" ? 4 : 0;
    std::printf("  %-5s %.3f s  %8.1f MB  ratio %.2f", f.name, s, QFileInfo(file).size() / 1e6, ratio);
    if (target > 0) std::printf("  %s", AtMost(ratio, target).c_str());
    std::printf("\n");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto app = NewBenchApplication(argc, argv);
  SetPrintersInstalledOverride(0);
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("bills.db"));
  TADOConnection conn;
  conn.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(db);
  conn.Open();
  conn.Execute(QStringLiteral(
      "CREATE TABLE bill (id INTEGER PRIMARY KEY, house VARCHAR(20), owner VARCHAR(20), item VARCHAR(20), "
      "month VARCHAR(7), qty INTEGER, price REAL, amount MONEY, paid MONEY, state VARCHAR(6), note VARCHAR(50))"));
  conn.Execute(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
      "INSERT INTO bill (house, owner, item, month, qty, price, amount, paid, state, note) "
      "SELECT '1-' || (i % 4000) || '-' || (i % 7), '业主' || (i % 4000), "
      "CASE i % 3 WHEN 0 THEN '物业费' WHEN 1 THEN '水费' ELSE '电费' END, "
      "'2026-' || substr('0' || (1 + i % 12), -2), i % 50, 1.25 + (i % 9) * 0.5, (i % 997) + 0.25, "
      "(i % 13) * 10, CASE i % 2 WHEN 0 THEN '已缴' ELSE '未缴' END, 'A \"quoted\" 备注 ' || i FROM n")
                   .arg(kRows));
  conn.Close();
  conn.Open();

  // An argument names the only format to time (for profiling one exporter); "print" times
  // only the printing.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const bool printOnly = only == QLatin1String("print");
  if (!printOnly && !TimeExports(&conn, db, dir, only)) return 1;

  // Printing a 2,000-row list to PDF. A second argument names a file that keeps the PDF, a
  // third the number of runs (for profiling).
  QElapsedTimer t;
  List printed(&conn, 2000);
  TPrintDBGridEh print;
  print.SetDBGridEh(&printed.grid);
  print.Options = pghFitGridToPageWidth | pghRowAutoStretch;
  print.PageHeader.CenterText = QStringList{QStringLiteral("业主应缴费用明细表打印清单")};
  print.PageHeader.LeftText = QStringList{QString(), QStringLiteral("第&[Page]页")};
  print.PageFooter.RightText = QStringList{QStringLiteral("共&[Pages]页")};
  const QString pdfFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("list.pdf"));
  TPreviewBox box;
  double render = -1, write = -1;
  int pages = 0;
  // Printing takes a tenth of a second: five runs give the best figure a fair chance on a
  // shared machine.
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  for (int i = 0; i < runs; ++i) {
    t.restart();
    print.RenderPages(box.Printer());
    render = i == 0 ? Seconds(t) : std::min(render, Seconds(t));
    pages = box.Printer()->PageCount();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfFile);
    t.restart();
    box.Printer()->RenderToPrinter(&pdf, 1, pages);
    write = i == 0 ? Seconds(t) : std::min(write, Seconds(t));
  }
  const double all = pages / (render + write);
  std::printf(
      "print 2,000 rows to PDF (best of %d runs): %d pages, %.0f KB; rendering %.3f s (%.1f pages/s), "
      "PDF %.3f s; %.1f pages/s in all (target >= 200: %s)\n",
      runs, pages, QFileInfo(pdfFile).size() / 1e3, render, pages / render, write, all, all >= 200 ? "met" : "MISSED");
  return 0;
}
