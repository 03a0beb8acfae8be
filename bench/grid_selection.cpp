// Times extending a selection of rows in a list grid of houses, as the fee windows' house lists
// are set up (rows marked, a count and a sum footer, a detail list that follows the current
// house), over 2,000 and 20,000 houses:
//  - Shift+PageDown pressed page after page from the first row to the last;
//  - Shift+End from the first row, and Shift+Home back;
//  - Ctrl+A;
//  - a Shift+click on the last row shown, the first one clicked.
// The baseline, in the same run, is the same move without Shift (PageDown page after page, End,
// Home, a plain click): the selection may cost the marks themselves, never a repaint, a footer
// or a detail reading per row passed.
// Targets: each selecting move <= 3 x its plain move + 30 ms; the detail list follows it no more
// often than the plain move (once per key, not once per row).
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/gui.h"
#include "bench/support/target.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhBookmarks.h"
#include "platform/data/ado.h"

namespace {

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

struct Figures {
  double ms = 0;
  int follows = 0;  // detail readings the move caused
};

class HouseList {
 public:
  HouseList(TADOConnection* conn, int houses) {
    conn->Execute(QStringLiteral("DROP TABLE IF EXISTS house"));
    conn->Execute(QStringLiteral("CREATE TABLE house (id INTEGER PRIMARY KEY, building VARCHAR(20), code VARCHAR(20), "
                                 "owner VARCHAR(20), area MONEY)"));
    conn->Execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "INSERT INTO house (building, code, owner, area) SELECT 'B' || (i / 100), 'H' || "
                      "substr('0000000' || i, -7), 'O' || (i * 7 % 1000), (i % 97) * 1.25 FROM n")
                      .arg(houses));
    q_.SetConnection(conn);
    q_.SQL.Add(QStringLiteral("SELECT * FROM house ORDER BY code"));
    detail_.SetConnection(conn);
    src_.SetDataSet(&q_);
    grid_.resize(900, 700);
    grid_.SetOptions((grid_.Options() | dgRowSelect | dgAlwaysShowSelection | dgMultiSelect) & ~dgEditing);
    grid_.SetReadOnly(true);
    // Ctrl+A selects every row.
    grid_.EditActions = geaSelectAllEh;
    grid_.SetFooterRowCount(1);
    for (const char* f : {"building", "code", "owner", "area"}) {
      TColumnEh* c = grid_.Columns()->AppendColumn();
      c->SetFieldName(QString::fromLatin1(f));
      c->SetWidth(120);
    }
    grid_.Columns()->Items(1)->Footer()->SetValueType(fvtCount);
    grid_.Columns()->Items(3)->Footer()->SetValueType(fvtSum);
    grid_.SumList()->SetActive(true);
    grid_.SetDataSource(&src_);
    // The detail list of the current house, as the fee windows reload it on every scroll.
    q_.AfterScroll = [this](TDataSet*) {
      ++follows_;
      detail_.Close();
      detail_.SQL.Clear();
      detail_.SQL.Add(QStringLiteral("SELECT * FROM house WHERE id = %1").arg(q_.FieldByName(QStringLiteral("id"))->AsInteger()));
      detail_.Open();
    };
    grid_.show();
    QApplication::setActiveWindow(&grid_);
    grid_.setFocus();
    q_.Open();
    q_.ReadRest();
    settle();
  }

  TDBGridEh& grid() { return grid_; }
  TADOQuery& query() { return q_; }

  void reset() {
    grid_.CurrentSelection()->Unselect();
    grid_.MarkedRows()->ClearList();
    // Home without Shift: the first row, and the next Shift starts its marking there.
    keys(Qt::Key_Home, Qt::NoModifier, 1);
    settle();
  }

  // One key (or several presses of it) handled and the frame it leaves painted.
  Figures keys(int key, Qt::KeyboardModifiers mods, int presses) {
    const int before = follows_;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < presses; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, mods);
      QApplication::sendEvent(&grid_, &press);
      grid_.RenderClient();
    }
    return {Ms(t), follows_ - before};
  }

  // A click on the first row shown (the anchor), then a click with `mods` on the last row shown:
  // the second click is what is timed. (A Shift+click reaches the rows shown; from a row far
  // away it marks what lies between that row and the one clicked.)
  Figures pageClick(Qt::KeyboardModifiers mods) {
    click(grid_.DataRowOffset(), Qt::NoModifier);
    settle();
    const int before = follows_;
    QElapsedTimer t;
    t.start();
    click(grid_.DataRowOffset() + grid_.VisibleDataRowCount() - 1, mods);
    grid_.RenderClient();
    return {Ms(t), follows_ - before};
  }

  void click(int row, Qt::KeyboardModifiers mods) {
    const QPointF at(grid_.CellRect(2, row).center());
    const QPointF global(grid_.viewport()->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(grid_.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(grid_.viewport(), &release);
  }

  int marked() { return grid_.MarkedRows()->BookmarkCount(); }

 private:
  static void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

  TADOQuery q_;
  TADOQuery detail_;
  TDataSource src_;
  TDBGridEh grid_;
  int follows_ = 0;
};

template <class F>
Figures BestOf(int runs, HouseList& list, F move) {
  Figures best{1e300, 0};
  for (int i = 0; i < runs; ++i) {
    list.reset();
    const Figures f = move();
    if (f.ms < best.ms) best = f;
  }
  return best;
}

bool Report(const char* what, const Figures& sel, const Figures& plain, int marked,
            const char* baseline = "(the same move without Shift)") {
  const double target = 3 * plain.ms + 30;
  // The detail list follows the selecting move as often as it follows the plain one: once a key
  // or click, never once a row passed.
  std::printf("  %-34s %9.1f ms, %6d detail readings, %6d marked | baseline %-26s %8.1f ms, %4d readings  %s  readings %s\n",
              what, sel.ms, sel.follows, marked, baseline, plain.ms, plain.follows,
              AtMost(sel.ms, target, " ms").c_str(), AtMost(sel.follows, plain.follows).c_str());
  return sel.ms <= target && sel.follows <= plain.follows;
}

}  // namespace

int main(int argc, char** argv) {
  const auto app = NewBenchApplication(argc, argv);
  QTemporaryDir dir;
  TADOConnection conn;
  conn.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/houses.db").arg(dir.path());
  conn.Open();
  bool met = true;
  for (const int houses : {2000, 20000}) {
    HouseList list(&conn, houses);
    const int page = list.grid().VisibleDataRowCount();
    const int pages = (houses + page - 1) / page;
    std::printf("%d houses, %d rows a page:\n", houses, page);
    const int runs = 3;
    int marked = 0;
    Figures sel = BestOf(runs, list, [&] {
      const Figures f = list.keys(Qt::Key_PageDown, Qt::ShiftModifier, pages);
      marked = list.marked();
      return f;
    });
    Figures plain = BestOf(runs, list, [&] { return list.keys(Qt::Key_PageDown, Qt::NoModifier, pages); });
    met &= Report("Shift+PageDown to the last row", sel, plain, marked);

    sel = BestOf(runs, list, [&] {
      const Figures f = list.keys(Qt::Key_End, Qt::ShiftModifier, 1);
      marked = list.marked();
      return f;
    });
    plain = BestOf(runs, list, [&] { return list.keys(Qt::Key_End, Qt::NoModifier, 1); });
    met &= Report("Shift+End from the first row", sel, plain, marked);

    sel = BestOf(runs, list, [&] {
      list.keys(Qt::Key_End, Qt::ShiftModifier, 1);
      const Figures f = list.keys(Qt::Key_Home, Qt::ShiftModifier, 1);
      marked = list.marked();
      return f;
    });
    plain = BestOf(runs, list, [&] {
      list.keys(Qt::Key_End, Qt::NoModifier, 1);
      return list.keys(Qt::Key_Home, Qt::NoModifier, 1);
    });
    met &= Report("Shift+Home back from the last row", sel, plain, marked);

    sel = BestOf(runs, list, [&] {
      const Figures f = list.keys(Qt::Key_A, Qt::ControlModifier, 1);
      marked = list.grid().CurrentSelection()->ActiveType() == gstAll ? houses : 0;
      return f;
    });
    plain = BestOf(runs, list, [&] { return list.keys(Qt::Key_Down, Qt::NoModifier, 1); });
    met &= Report("Ctrl+A (every row)", sel, plain, marked, "(Down, one row)");

    sel = BestOf(runs, list, [&] {
      const Figures f = list.pageClick(Qt::ShiftModifier);
      marked = list.marked();
      return f;
    });
    plain = BestOf(runs, list, [&] { return list.pageClick(Qt::NoModifier); });
    met &= Report("Shift+click a page below the anchor", sel, plain, marked, "(the same click without Shift)");
  }
  std::printf("selection moves %s\n", met ? "within their targets" : "past a target (MISSED)");
  return 0;
}
