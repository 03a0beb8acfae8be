// A rectangle of cells whose corner records were deleted, hidden by a filter or read anew:
// copy, paste, export, print and clearing reach the records shown between the corners and no
// others.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <memory>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhBookmarks.h"
#include "grid/DBGridEhFilter.h"
#include "grid/DBGridEhImpExp.h"
#include "grid/DBGridEhInplace.h"
#include "grid/PrViewEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/field.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/editors_keys.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"

bool PrintPreviewToPdf(TPrinterPreview& preview, const QString& file);

namespace {

void Click(QWidget* w, QPoint at, Qt::KeyboardModifiers mods) {
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                   mods);
  QApplication::sendEvent(w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, Qt::NoButton,
                 mods);
  QApplication::sendEvent(w, &up);
}

// A grid over records p01..p10 (amounts 1..10) with the filter row and the edit actions on;
// columns 0 id, 1 name, 2 amount.
struct RectFixture {
  std::unique_ptr<GridDbFixture> db = std::make_unique<GridDbFixture>(QStringLiteral("name VARCHAR(20), amount INTEGER"));
  TDBGridEh g;
  RectFixture() {
    for (int i = 1; i <= 10; ++i)
      db->Exec(QStringLiteral("INSERT INTO t (name, amount) VALUES ('p%1', %2)").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    g.resize(420, 460);
    g.show();
    g.SetOptions(g.Options() | dgMultiSelect);
    g.EditActions = geaCopyEh | geaPasteEh | geaDeleteEh;
    ShowWithFilterRow(g, *db);
  }
  TDataSet& ds() { return db->query; }
  // Clicks the cell of column `col` on the row showing the record `name`.
  void ClickRecord(int col, const QString& name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QByteArray current = ds().GetBookmark();
    int row = 0;
    for (ds().First(); !ds().Eof() && ds().FieldByName("name")->AsString() != name; ds().Next()) ++row;
    ds().GotoBookmark(current);
    Click(g.viewport(), g.CellRect(g.ColumnToGridIndex(col), g.DataRowOffset() + row).center(), mods);
  }
  // Types the text into the amount column's filter cell and presses Enter.
  void Filter(const QString& text) {
    TypeIntoFilterCell(g, 2, text);
    g.setFocus();
  }
  void Delete(const char* name) {
    ASSERT_TRUE(ds().Locate("name", Variant(QString::fromLatin1(name))));
    ds().Delete();
  }
  // The first cell of each line an export of the selection writes after the titles.
  QString Exported() {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ExportGridToStream(ExportClassOf<TDBGridEhExportAsText>(), &g, buf, false);
    QStringList lines = QString::fromLocal8Bit(buf.data()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();
    QStringList names;
    for (const QString& l : lines) names << l.section(QLatin1Char('\t'), 0, 0);
    return names.join(QLatin1Char(' '));
  }
  QString Copied() {
    QApplication::clipboard()->clear();
    testkeys::press(&g, Qt::Key_C, Qt::ControlModifier);
    QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();  // the titles
    QStringList names;
    for (const QString& l : lines) names << l.section(QLatin1Char('\t'), 0, 0);
    return names.join(QLatin1Char(' '));
  }
  // The names the printed selection shows, in their order.
  QString Printed() {
    WorkFolder work;
    TPrintDBGridEh print;
    print.SetDBGridEh(&g);
    TPrinterPreview preview;
    print.RenderPages(&preview);
    const QString pdf = work.file(QStringLiteral("rect.pdf"));
    EXPECT_TRUE(PrintPreviewToPdf(preview, pdf));
    QStringList names;
    auto it = QRegularExpression(QStringLiteral("p\\d\\d")).globalMatch(PdfTextOf(pdf));
    while (it.hasNext()) names << it.next().captured();
    return names.join(QLatin1Char(' '));
  }
  // The name of every record in the table, shown or not; a cleared name reads "-".
  QString AllNames() {
    TADOQuery q;
    q.SetConnection(&db->conn);
    q.SQL.Add(QStringLiteral("SELECT name FROM t ORDER BY id"));
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next()) names << (q.FieldByName("name")->IsNull() ? QStringLiteral("-") : q.FieldByName("name")->AsString());
    return names.join(QLatin1Char(' '));
  }
};

}  // namespace

// The rectangle runs from p03 to p06 over the name and amount columns; then its corner records
// go. Every walk takes the records shown between the corners' places, in order, and stops
// there: never the records after a gone bottom corner, never nothing for a gone top corner.
TEST(GridRectangleWalks, CornersDeletedOrFilteredAwayStillBoundTheRows) {
  struct Case {
    const char* what;
    std::vector<const char*> deleted;
    const char* filter;
    const char* rows;  // the records shown between the corners
  } cases[] = {
      {"nothing gone", {}, "", "p03 p04 p05 p06"},
      {"bottom deleted", {"p06"}, "", "p03 p04 p05"},
      {"top deleted", {"p03"}, "", "p04 p05 p06"},
      {"both deleted", {"p03", "p06"}, "", "p04 p05"},
      {"bottom filtered away", {}, "<>6", "p03 p04 p05"},
      {"top filtered away", {}, "<>3", "p04 p05 p06"},
      {"all between deleted", {"p03", "p04", "p05", "p06"}, "", ""},
      {"all between filtered away", {}, ">6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectFixture f;
    f.ClickRecord(1, QStringLiteral("p03"));
    f.ClickRecord(2, QStringLiteral("p06"), Qt::ShiftModifier);
    ASSERT_EQ(f.g.CurrentSelection()->ActiveType(), gstRectangle);
    for (const char* name : c.deleted) f.Delete(name);
    if (*c.filter) f.Filter(QString::fromLatin1(c.filter));
    ASSERT_EQ(f.g.CurrentSelection()->ActiveType(), gstRectangle);
    const QString rows = QString::fromLatin1(c.rows);
    EXPECT_EQ(f.Exported(), rows);
    EXPECT_EQ(f.Copied(), rows);
    EXPECT_EQ(f.Printed(), rows);
  }
}

// Writing walks: clearing the rectangle's cells and pasting more lines than it has rows.
TEST(GridRectangleWalks, ClearingAndPastingTouchOnlyTheRowsBetweenTheCorners) {
  struct Case {
    const char* what;
    const char* deleted;
    const char* filter;
    const char* cleared;  // every record's name after Ctrl+Del
    const char* pasted;   // every record's name after Ctrl+V of six lines
  } cases[] = {
      {"bottom deleted", "p06", "", "p01 p02 - - - p07 p08 p09 p10", "p01 p02 n1 n2 n3 p07 p08 p09 p10"},
      {"top deleted", "p03", "", "p01 p02 - - - p07 p08 p09 p10", "p01 p02 n1 n2 n3 p07 p08 p09 p10"},
      {"bottom filtered away", "", "<>6", "p01 p02 - - - p06 p07 p08 p09 p10", "p01 p02 n1 n2 n3 p06 p07 p08 p09 p10"},
  };
  for (const Case& c : cases) {
    for (bool paste : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (paste ? " paste" : " clear"));
      RectFixture f;
      f.ClickRecord(1, QStringLiteral("p03"));
      f.ClickRecord(1, QStringLiteral("p06"), Qt::ShiftModifier);
      ASSERT_EQ(f.g.CurrentSelection()->ActiveType(), gstRectangle);
      if (*c.deleted) f.Delete(c.deleted);
      if (*c.filter) f.Filter(QString::fromLatin1(c.filter));
      f.g.setFocus();
      ScriptedUi ui;
      if (!paste) ui.answerMessage(mrOk);  // 是否清除选定的单元格?
      if (paste) {
        auto* m = new QMimeData;
        m->setText(QStringLiteral("n1\r\nn2\r\nn3\r\nn4\r\nn5\r\nn6\r\n"));
        QApplication::clipboard()->setMimeData(m);
        testkeys::press(&f.g, Qt::Key_V, Qt::ControlModifier);
      } else {
        testkeys::press(&f.g, Qt::Key_Delete, Qt::ControlModifier);
      }
      EXPECT_EQ(f.AllNames(), QString::fromLatin1(paste ? c.pasted : c.cleared));
    }
  }
}

// A detail list read anew (its master moved away and back) after another seat deleted a record:
// the corners name records of the earlier reading, so the rectangle goes at once, the change is
// reported, and the next Shift+click starts from the current record, not the old anchor.
TEST(GridRectangleWalks, ReadingTheRecordsAgainDropsTheRectangle) {
  auto db = std::make_unique<GridDbFixture>(QStringLiteral("grp INTEGER, name VARCHAR(20)"));
  for (int i = 1; i <= 6; ++i) db->Exec(QStringLiteral("INSERT INTO t (grp, name) VALUES (1, 'a%1')").arg(i));
  for (int i = 1; i <= 6; ++i) db->Exec(QStringLiteral("INSERT INTO t (grp, name) VALUES (2, 'b%1')").arg(i));
  MasterDetailOverT md(*db);
  TADOTable& master = md.master;
  TADOTable& detail = md.detail;
  TDataSource& ds = md.ds;
  TDBGridEh g;
  g.resize(420, 300);
  g.show();
  g.SetOptions(g.Options() | dgMultiSelect);
  g.SetDataSource(&ds);
  master.Open();
  detail.Open();
  QApplication::setActiveWindow(&g);
  g.setFocus();
  auto cell = [&](int col, int row) { return g.CellRect(g.ColumnToGridIndex(col), g.DataRowOffset() + row).center(); };
  Click(g.viewport(), cell(2, 1), Qt::NoModifier);
  Click(g.viewport(), cell(2, 4), Qt::ShiftModifier);
  ASSERT_EQ(g.CurrentSelection()->ActiveType(), gstRectangle);
  int changes = 0;
  g.OnSelectionChanged = [&](QObject*) { ++changes; };
  db->Exec(QStringLiteral("DELETE FROM t WHERE name = 'a1'"));  // another seat
  master.Next();
  EXPECT_NE(g.CurrentSelection()->ActiveType(), gstRectangle);  // at once, not at the next walk
  EXPECT_TRUE(g.CurrentSelection()->Rect().IsEmpty());
  EXPECT_GE(changes, 1);
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  ExportGridToStream(ExportClassOf<TDBGridEhExportAsText>(), &g, buf, false);
  EXPECT_FALSE(QString::fromLocal8Bit(buf.data()).contains(QLatin1Char('b')));
  master.First();
  ASSERT_EQ(detail.RecordCount(), 5);
  EXPECT_NE(g.CurrentSelection()->ActiveType(), gstRectangle);
  // A rectangle made on a new reading covers the records it shows.
  Click(g.viewport(), cell(2, 0), Qt::NoModifier);
  db->Exec(QStringLiteral("INSERT INTO t (grp, name) VALUES (2, 'b7')"));
  master.Next();
  ASSERT_EQ(detail.RecordCount(), 7);
  Click(g.viewport(), cell(2, 3), Qt::NoModifier);
  Click(g.viewport(), cell(2, 5), Qt::ShiftModifier);
  buf.close();
  buf.setData(QByteArray());
  buf.open(QIODevice::WriteOnly);
  ExportGridToStream(ExportClassOf<TDBGridEhExportAsText>(), &g, buf, false);
  QStringList names = QString::fromLocal8Bit(buf.data()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  if (!names.isEmpty()) names.removeFirst();
  EXPECT_EQ(names, (QStringList{"b4", "b5", "b6"}));
}

// An action takes the marks of the rows it worked on off the list: marks it could not reach,
// because the filter hides their records, stay and show again when the filter goes.
TEST(GridMarkWalks, UnmarkTakesTheWorkedRowsAndKeepsTheHiddenOnes) {
  RectFixture f;
  f.g.SetOptions(f.g.Options() | dgRowSelect);
  for (const char* name : {"p02", "p05", "p08"}) f.ClickRecord(1, QString::fromLatin1(name), Qt::ControlModifier);
  TBookmarkListEh* marks = f.g.MarkedRows();
  ASSERT_EQ(marks->BookmarkCount(), 3);
  const QString p05 = marks->BookmarkAt(1);
  int changes = 0;
  f.g.OnSelectionChanged = [&](QObject*) { ++changes; };
  f.Filter(QStringLiteral("<>5"));
  const QStringList reached = marks->ReachableBookmarks();
  ASSERT_EQ(reached.size(), 2);
  EXPECT_TRUE(marks->Unmark(reached));
  EXPECT_EQ(marks->BookmarkCount(), 1);
  EXPECT_GT(changes, 0) << "the grid reports no change of its selection";
  EXPECT_EQ(f.g.CurrentSelection()->ActiveType(), gstRecordBookmarks);
  EXPECT_FALSE(marks->Unmark(reached)) << "taking marks off twice changes nothing";
  f.Filter(QString());
  EXPECT_EQ(marks->ReachableBookmarks(), QStringList{p05});
  EXPECT_TRUE(f.g.CurrentSelection()->HoldsCell(1, p05));
  EXPECT_TRUE(marks->Unmark({p05}));
  EXPECT_EQ(f.g.CurrentSelection()->ActiveType(), gstNon);
}

// A list read again after an action wrote (the rows it reversed gone, others changed by it)
// keeps the marks of the records still there, each by its record's identity: a mark the
// filter hid stays hidden and marked; the mark of a record another seat deleted goes, and so
// does one whose identity another seat gave a new record since (the clerk never saw it).
TEST(GridMarkWalks, ReadingAgainKeepsTheMarksOfTheRecordsStillThere) {
  RectFixture f;
  f.g.SetOptions(f.g.Options() | dgRowSelect);
  for (const char* name : {"p02", "p05", "p08", "p09"}) f.ClickRecord(1, QString::fromLatin1(name), Qt::ControlModifier);
  TBookmarkListEh* marks = f.g.MarkedRows();
  ASSERT_EQ(marks->BookmarkCount(), 4);
  f.Filter(QStringLiteral("<>5"));
  ASSERT_EQ(marks->ReachableBookmarks().size(), 3);
  int changes = 0;
  f.g.OnSelectionChanged = [&](QObject*) { ++changes; };
  marks->KeepAcrossReading([&] {
    f.db->Exec(QStringLiteral("DELETE FROM t WHERE name = 'p08'"));
    f.db->Exec(QStringLiteral("DELETE FROM t WHERE name = 'p09'"));
    f.db->Exec(QStringLiteral("INSERT INTO t (id, name, amount) VALUES (9, 'q09', 9)"));
    f.db->Exec(QStringLiteral("UPDATE t SET amount = 20 WHERE name = 'p02'"));  // not compared
    f.ds().Close();
    f.ds().Open();
  }, {QStringLiteral("name")});
  auto names = [&] {
    QStringList out;
    for (const QString& mark : marks->ReachableBookmarks()) out << f.ds().ValueOf(mark.toLatin1(), QStringLiteral("name")).toString();
    return out;
  };
  EXPECT_EQ(names(), QStringList{QStringLiteral("p02")});
  EXPECT_EQ(marks->BookmarkCount(), 2);
  EXPECT_EQ(f.g.CurrentSelection()->ActiveType(), gstRecordBookmarks);
  EXPECT_GT(changes, 0) << "the grid reports no change of its selection";
  f.Filter(QString());
  EXPECT_EQ(names(), (QStringList{QStringLiteral("p02"), QStringLiteral("p05")}));
  // Nothing marked survives a reading that drops every record.
  marks->KeepAcrossReading([&] {
    f.db->Exec(QStringLiteral("DELETE FROM t"));
    f.ds().Close();
    f.ds().Open();
  }, {});
  EXPECT_EQ(marks->BookmarkCount(), 0);
  EXPECT_EQ(f.g.CurrentSelection()->ActiveType(), gstNon);
}

// A mark on a record beyond the rows a new reading reads before it returns is found all the
// same: the rest is read for it.
TEST(GridMarkWalks, ReadingAgainFindsMarksBeyondTheFirstRows) {
  auto db = NumberedRecords(300);
  TDBGridEh g;
  g.resize(420, 300);
  g.show();
  g.SetOptions(g.Options() | dgMultiSelect);
  g.SetDataSource(&db->source);
  db->query.Open();
  db->query.Last();
  g.MarkedRows()->SetCurrentRowMarked(true);
  struct FirstRowsScope {
    int was = TDataSet::FirstRows;
    FirstRowsScope() { TDataSet::FirstRows = 20; }
    ~FirstRowsScope() { TDataSet::FirstRows = was; }
  } scope;
  g.MarkedRows()->KeepAcrossReading([&] {
    db->query.Close();
    db->query.Open();
    ASSERT_FALSE(db->query.AllRead());
  }, {QStringLiteral("name")});
  const QStringList kept = g.MarkedRows()->ReachableBookmarks();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(db->query.ValueOf(kept[0].toLatin1(), QStringLiteral("name")).toString(), QStringLiteral("r300"));
}

// One change of the marks that takes several off and puts others on, made right after the grid
// asked whether a row is marked (as painting asks of every row shown): the marks stay in the
// records' order, each found again, whatever the list looked up before the change.
TEST(GridMarkWalks, AChangeOfMarksAfterALookUpKeepsTheListInOrder) {
  const struct {
    const char* before;   // records marked before, by name
    const char* lookedUp;  // the record the grid asks about first
    const char* off;
    const char* on;
    const char* after;
  } cases[] = {
      // Marks taken off before the looked-up record's place, a mark put on at it.
      {"p01 p02 p06 p08 p09 p10", "p07", "p02", "p07", "p01 p06 p07 p08 p09 p10"},
      {"p01 p02 p03 p06 p08 p09 p10", "p05", "p02 p03", "p05", "p01 p05 p06 p08 p09 p10"},
      // Taken off after it: its place stands.
      {"p01 p03 p06 p08 p09", "p02", "p08 p09", "p02 p10", "p01 p02 p03 p06 p10"},
      // Not looked up at all.
      {"p01 p02 p06 p08 p09 p10", "", "p02", "p07", "p01 p06 p07 p08 p09 p10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " / " + c.lookedUp + " / -" + c.off + " +" + c.on);
    RectFixture f;
    f.g.SetOptions(f.g.Options() | dgRowSelect);
    auto bookmarks = [&](const char* names) {
      QStringList out;
      for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!f.ds().Locate("name", Variant(name))) ADD_FAILURE() << "no record " << name.toStdString();
        out << QString::fromLatin1(f.ds().GetBookmark());
      }
      return out;
    };
    auto names = [&](const QStringList& marks) {
      QStringList out;
      for (const QString& mark : marks) out << f.ds().ValueOf(mark.toLatin1(), QStringLiteral("name")).toString();
      return out.join(QLatin1Char(' ')).toStdString();
    };
    TBookmarkListEh* marks = f.g.MarkedRows();
    ASSERT_TRUE(marks->ChangeMarks(bookmarks(c.before), {}));
    ASSERT_EQ(names(marks->Bookmarks()), c.before);
    if (*c.lookedUp) EXPECT_FALSE(f.g.CurrentSelection()->HoldsCell(1, bookmarks(c.lookedUp).first()));
    EXPECT_TRUE(marks->ChangeMarks(bookmarks(c.on), bookmarks(c.off)));
    EXPECT_EQ(names(marks->Bookmarks()), c.after);
    for (const QString& mark : bookmarks(c.after))
      EXPECT_TRUE(f.g.CurrentSelection()->HoldsCell(1, mark)) << names({mark}) << " is not found marked";
  }
}

// A list read anew under the grid (a detail list following its master to another record, a list
// another seat's commit made read again): the row the clerk Ctrl+clicked in the earlier reading is
// no anchor of a Shift move in the new one, whatever record now sits where it stood. The Shift
// move marks from the row it starts on, as the first Shift move of a list does.
TEST(GridMarkWalks, AShiftMoveAfterTheListIsReadAnewStartsFromItsOwnRow) {
  const struct {
    const char* what;
    bool click;  // Shift+click on b3, else Shift+Down twice
  } cases[] = {{"Shift+Down", false}, {"Shift+click", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto db = std::make_unique<GridDbFixture>(QStringLiteral("grp INTEGER, name VARCHAR(20)"));
    for (int i = 1; i <= 6; ++i) db->Exec(QStringLiteral("INSERT INTO t (grp, name) VALUES (1, 'a%1')").arg(i));
    for (int i = 1; i <= 6; ++i) db->Exec(QStringLiteral("INSERT INTO t (grp, name) VALUES (2, 'b%1')").arg(i));
    MasterDetailOverT md(*db);
    TDBGridEh g;
    g.resize(420, 300);
    g.show();
    g.SetOptions(g.Options() | dgMultiSelect | dgRowSelect);
    g.SetDataSource(&md.ds);
    md.master.Open();
    md.detail.Open();
    QApplication::setActiveWindow(&g);
    g.setFocus();
    auto cell = [&](int row) { return g.CellRect(g.ColumnToGridIndex(2), g.DataRowOffset() + row).center(); };
    // a5 Ctrl+clicked: the anchor of a Shift move, where b5 stands in the master's next record.
    Click(g.viewport(), cell(4), Qt::ControlModifier);
    ASSERT_EQ(g.MarkedRows()->BookmarkCount(), 1);
    md.master.Next();
    ASSERT_EQ(md.detail.FieldByName("name")->AsString(), QStringLiteral("b1"));
    EXPECT_EQ(g.MarkedRows()->BookmarkCount(), 0) << "a mark of the earlier reading stayed";
    if (c.click) {
      Click(g.viewport(), cell(2), Qt::ShiftModifier);
    } else {
      for (int i = 0; i < 2; ++i) testkeys::press(&g, Qt::Key_Down, Qt::ShiftModifier);
    }
    QStringList marked;
    for (const QString& mark : g.MarkedRows()->Bookmarks()) marked << md.detail.ValueOf(mark.toLatin1(), QStringLiteral("name")).toString();
    EXPECT_EQ(marked.join(QLatin1Char(' ')).toStdString(), "b1 b2 b3");
    EXPECT_EQ(md.detail.FieldByName("name")->AsString(), QStringLiteral("b3"));
  }
}

// A Shift move from a new blank row the clerk leaves untouched: the move first takes the row back,
// as any move does, and the rows passed are judged from the row the cursor then stands on — not
// from the blank row's place, which is no longer there (at the end of the list it was past the
// last row).
TEST(GridMarkWalks, AShiftMoveFromANewBlankRowMarksTheRowsPassed) {
  const struct {
    const char* after;  // the record the blank row is added after
    int key;
    int marked;  // rows marked after the move
    const char* current;
  } cases[] = {
      {"p10", Qt::Key_PageUp, 10, "p01"},
      {"p10", Qt::Key_Home, 10, "p01"},
      {"p05", Qt::Key_End, 6, "p10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.after) + " key " + std::to_string(c.key));
    RectFixture f;
    f.g.SetOptions(f.g.Options() | dgRowSelect);
    ASSERT_TRUE(f.ds().Locate("name", Variant(QString::fromLatin1(c.after))));
    if (std::string(c.after) == "p10") f.ds().Append();
    else f.ds().Insert();
    ASSERT_EQ(f.ds().State(), dsInsert);
    const Qt::KeyboardModifiers mods =
        c.key == Qt::Key_PageUp ? Qt::ShiftModifier : Qt::ShiftModifier | Qt::ControlModifier;
    QKeyEvent down(QEvent::KeyPress, c.key, mods);
    EXPECT_NO_THROW(QApplication::sendEvent(&f.g, &down));
    EXPECT_EQ(f.ds().State(), dsBrowse);
    EXPECT_EQ(f.ds().RecordCount(), 10);
    EXPECT_EQ(f.ds().FieldByName("name")->AsString(), QString::fromLatin1(c.current));
    EXPECT_EQ(f.g.MarkedRows()->BookmarkCount(), c.marked);
  }
}
