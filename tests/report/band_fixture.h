/*
 * Test fixture for report band tests: a scratch SQLite database with one bill table, read through
 * a query ordered by number. A record source named "frDBDataSet1" is bound to that query and, like
 * the report, is created with the "Form_print" owner object. SetUp resets global report variables
 * and the printer to the virtual printer before each test. Tests insert rows, lay out pages, bands
 * and texts with the helpers, build the report, then compare the texts of the built pages.
 */
#pragma once
// A bill table in SQLite behind a query, a record source "frDBDataSet1" on it owned by a
// form-like object, and a report on that owner; helpers that lay out templates in code.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/ado.h"
#include "report/FR_Band.h"
#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "report/FR_Prntr.h"
#include "tests/support/scratch_db.h"

namespace bandtest {

struct Row {
  int no;
  QString building;
  QString item;
  // Inserted unquoted into the VALUES list, so it must be valid SQL on its own, e.g. "12.50".
  QString amount;   // SQL literal
};

// Members are destroyed in reverse order, so the temporary directory outlives the connection and
// query that use the database file in it.
class BillFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Variables and printer output are process-wide, so each test starts from a clean state and
    // TearDown clears them again.
    ReportVariables().RemoveAll();
    ReportPrinter().SelectPrinter(ReportPrinter().VirtualPrinterIndex);
    ReportPrinter().OutputFileName.clear();
    OpenScratchDatabase(conn, dir.path(), QStringLiteral("bills.mdb"));
    conn.Execute(QString::fromUtf8(
        "create table 表1 (号 integer, 楼号 text collate nocase, 名称 text collate nocase, 金额 money)"));
    ReadOver(query, conn, QString::fromUtf8("select * from 表1 order by 号"));
    owner.setObjectName(QStringLiteral("Form_print"));
    source = new TfrDBDataSet(&owner);
    source->setObjectName(QStringLiteral("frDBDataSet1"));
    source->SetDataSet(&query);
    report = new TfrReport(&owner);
    report->setObjectName(QStringLiteral("frReport1"));
    report->ShowProgress = false;
  }
  void TearDown() override {
    delete report;
    report = nullptr;
    ReportVariables().RemoveAll();
    ReportPrinter().OutputFileName.clear();
  }

  // Each row is its own INSERT; building and item go inside single quotes.
  void insert(const QList<Row>& rows) {
    for (const Row& r : rows)
      conn.Execute(QString::fromUtf8("insert into 表1 values (%1, '%2', '%3', %4)")
                       .arg(r.no)
                       .arg(r.building, r.item, r.amount));
  }
  void insertNumbered(int count) {
    // One statement: rows 1 to count with item "项" + number and the number as amount.
    conn.Execute(QString::fromUtf8("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into 表1 select i, 'A', '项' || i, i from n")
                     .arg(count));
  }

  // The default height 2970 sets paper size code 9; any other height sets 256, e.g. newPage(1000)
  // gives a 2100×1000 page with size 256.
  TfrPage* newPage(int heightTenths = 2970) {
    TfrPage* p = report->AppendPage();
    // The count is read after appending, so the first page is named "Page1".
    p->Name = QStringLiteral("Page%1").arg(report->Pages.size());
    p->pgSize = heightTenths == 2970 ? 9 : 256;
    p->pgWidth = 2100;
    p->pgHeight = heightTenths;
    p->LeftMargin = p->TopMargin = p->RightMargin = p->BottomMargin = 36;
    return p;
  }
  // The band's FormatStr carries the record source name, e.g. "frDBDataSet1" for a data band;
  // other bands pass an empty string.
  TfrBandView* band(TfrPage* p, int kind, const QString& name, int top, int height,
                    const QString& source = QString()) {
    auto* b = static_cast<TfrBandView*>(p->Add(CreateViewByType(gtBand)));
    b->Name = name;
    b->SetBandKind(kind);
    b->SetBounds(0, top, 700, height);
    b->FormatStr = source;
    return b;
  }
  // Each text is 18 units tall with no frame and holds one memo line.
  TfrMemoView* text(TfrPage* p, const QString& name, int left, int top, const QString& line, int width = 300) {
    auto* m = static_cast<TfrMemoView*>(p->Add(CreateViewByType(gtMemo)));
    m->Name = name;
    m->SetBounds(left, top, width, 18);
    m->Memo = QStringList{line};
    m->FrameTyp = 0;
    return m;
  }

  // The texts of every built page, page by page.
  QList<QStringList> builtTexts() {
    QList<QStringList> pages;
    for (int i = 0; i < report->EMFPages().Count(); ++i) pages << report->EMFPages().PageTexts(i);
    return pages;
  }
  QStringList allTexts() {
    QStringList all;
    for (const QStringList& p : builtTexts()) all << p;
    return all;
  }

  QTemporaryDir dir;
  TADOConnection conn;
  TADOQuery query;
  QObject owner;
  TfrDBDataSet* source = nullptr;
  TfrReport* report = nullptr;
};

// Field references placed inside memo text; each names a column of the fixture table through
// frDBDataSet1.
inline const QString kAmount = QString::fromUtf8("[frDBDataSet1.\"金额\"]");
inline const QString kItem = QString::fromUtf8("[frDBDataSet1.\"名称\"]");
inline const QString kBuilding = QString::fromUtf8("[frDBDataSet1.\"楼号\"]");

}  // namespace bandtest
