#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhFilter.h"
#include "grid/DBGridEhInplace.h"
#include "platform/data/ado.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/scratch_db.h"
#include "tests/support/shots.h"

// A small SQLite database in a temporary folder with one table "t" and a query over it.
struct GridDbFixture {
  QTemporaryDir dir;
  TADOConnection conn;
  TADOQuery query;
  TDataSource source;

  // columns: the column part of CREATE TABLE (an "id INTEGER PRIMARY KEY" comes first).
  explicit GridDbFixture(const QString& columns) {
    OpenScratchDatabase(conn, dir.path(), QStringLiteral("grid.db"));
    conn.Execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, %1)").arg(columns));
    ReadThrough(query, conn, QStringLiteral("SELECT * FROM t ORDER BY id"), source);
  }
  void Exec(const QString& sql) { conn.Execute(sql); }
};

// A table "t" of `n` records with the amounts 1..n, named by `names` first and r<i> after them.
inline std::unique_ptr<GridDbFixture> NumberedRecords(int n, const QStringList& names = {}) {
  auto db = std::make_unique<GridDbFixture>(QStringLiteral("name VARCHAR(20), amount INTEGER"));
  db->Exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                          "INSERT INTO t (name, amount) SELECT 'r' || i, i FROM k")
               .arg(n));
  for (int i = 0; i < names.size() && i < n; ++i) {
    QString quoted = names[i];
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    db->Exec(QStringLiteral("UPDATE t SET name = '%1' WHERE id = %2").arg(quoted).arg(i + 1));
  }
  return db;
}

// A grid of `w` x `h` pixels without a frame or a horizontal scroll bar, on the screen (the
// geometry the tests work their cell positions out from).
struct ShownGrid : TDBGridEh {
  ShownGrid(int w, int h) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(w, h);
    show();
  }
};

// The cell editor of column `column` in `g`, showing `db`'s records with editing allowed, as the
// focused grid opens it on its current row; null when none opened.
inline TDBGridInplaceEdit* OpenedCellEditor(TDBGridEh& g, GridDbFixture& db, int column) {
  g.SetDataSource(&db.source);
  g.SetOptions(g.Options() | dgEditing);
  g.SelectColumnIndex(column);
  g.setFocus();
  g.ShowEditor();
  return qobject_cast<TDBGridInplaceEdit*>(g.InplaceEditor());
}

// Shows `db`'s records in `g` with the filter row, the grid the active, focused window.
inline void ShowWithFilterRow(TDBGridEh& g, GridDbFixture& db) {
  g.SetDataSource(&db.source);
  db.query.Open();
  g.STFilter()->SetVisible(true);
  g.show();
  QApplication::setActiveWindow(&g);
  g.setFocus();
  QApplication::processEvents();
}

// Clicks the filter cell of the grid's column `column` and deletes what it shows; its editor,
// null (with a failure) when none opened.
inline TInplaceFilterEditEh* ClearedFilterCell(TDBGridEh& g, int column) {
  const QPoint at = g.CellRect(g.ColumnToGridIndex(column), g.TitleRowCount()).center();
  testkeys::mouse(g.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  testkeys::mouse(g.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  TInplaceFilterEditEh* e = g.FilterEditor();
  EXPECT_TRUE(e && e->isVisible());
  if (!e || !e->isVisible()) return nullptr;
  testkeys::press(e, Qt::Key_A, Qt::ControlModifier);
  testkeys::press(e, Qt::Key_Delete);
  return e;
}

// Clicks the filter cell of the grid's column `column`, types `text` over what it shows and
// presses Enter.
inline void TypeIntoFilterCell(TDBGridEh& g, int column, const QString& text) {
  TInplaceFilterEditEh* e = ClearedFilterCell(g, column);
  ASSERT_TRUE(e);
  testkeys::type(e, text);
  testkeys::press(e, Qt::Key_Return);
}

// A grid of 420 x 300 on the screen over the table "t" of a GridDbFixture holding `rows` (each
// the values part of an INSERT into `insertColumns`), with the query open.
struct GridOverTable {
  std::unique_ptr<GridDbFixture> db;
  TDBGridEh g;
  GridOverTable(const QString& columns, const QString& insertColumns, const QStringList& rows)
      : db(std::make_unique<GridDbFixture>(columns)) {
    g.resize(420, 300);
    g.show();
    for (const QString& r : rows) db->Exec(QStringLiteral("INSERT INTO t (%1) VALUES (%2)").arg(insertColumns, r));
    g.SetDataSource(&db->source);
    db->query.Open();
  }
  TDataSet& ds() { return db->query; }
};

// A master table "m" of the groups 1 and 2 over the fixture's database, and the table "t" as its
// detail by the column grp (ordered by grp and id); neither is open.
struct MasterDetailOverT {
  TADOTable master, detail;
  TDataSource ms, ds;
  explicit MasterDetailOverT(GridDbFixture& db) {
    db.Exec(QStringLiteral("CREATE TABLE m (grp INTEGER)"));
    db.Exec(QStringLiteral("INSERT INTO m VALUES (1), (2)"));
    master.SetConnection(&db.conn);
    master.TableName = QStringLiteral("m");
    master.IndexFieldNames = QStringLiteral("grp");
    ms.SetDataSet(&master);
    detail.SetConnection(&db.conn);
    detail.TableName = QStringLiteral("t");
    detail.SetMasterSource(&ms);
    detail.MasterFields = QStringLiteral("grp");
    detail.IndexFieldNames = QStringLiteral("grp;id");
    ds.SetDataSet(&detail);
  }
};

// Saves the grid with an open drop-down drawn where it stands on the screen, next to the test.
inline void SaveGridWithPopup(QWidget* grid, QWidget* popup, const QString& name) {
  const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - grid->mapToGlobal(QPoint(0, 0));
  QImage img(qMax(grid->width(), at.x() + popup->width()), qMax(grid->height(), at.y() + popup->height()),
             QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.drawPixmap(0, 0, grid->grab());
  p.drawPixmap(at, popup->grab());
  p.end();
  SaveShot(img, QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
}
