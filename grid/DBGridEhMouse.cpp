// The grid's mouse: title buttons and sort marking, column and frozen column sizing, column
// moving, marking rows and selecting cells or columns by dragging with scrolling at the edges,
// check-box cells, the double-click width fit, the wheel and the cursors.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QWheelEvent>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhShownText.h"
#include "grid/DBGridEhFilter.h"
#include "grid/DBGridEhInplace.h"
#include "grid/ImgListEh.h"
#include "grid/ToolCtrlsEh.h"
#include "platform/ui.h"

namespace {

// Which side of the span [first, end) `pos` lies on: -1 before it, 1 after it, 0 inside;
// `distance` receives how far outside it lies (left as it is inside).
int SideOutside(int pos, int first, int end, int& distance) {
  // Example: with the span [10, 20), pos 7 gives -1 and a distance of 3, pos 15 gives 0 and leaves
  // distance unchanged.
  if (pos < first) {
    distance = first - pos;
    return -1;
  }
  // The end is exclusive, so pos equal to end already lies outside; the + 1 makes its distance 1
  // rather than 0, and pos 25 against end 20 gives 6.
  if (pos >= end) {
    distance = pos - end + 1;
    return 1;
  }
  return 0;
}

// The two cursors of the grid's own: a down arrow over the column-selection zone of a title
// and a right arrow over the indicator (a left arrow in a right-to-left grid).
QCursor ArrowCursor(int direction) {
  // The arrow is drawn on a transparent 16 by 16 pixmap with a white outline and black fill;
  // antialiasing is off so the edges stay whole pixels at this size.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::white);
  p.setBrush(Qt::black);
  QPolygon arrow;
  switch (direction) {
    case 0: arrow << QPoint(4, 1) << QPoint(10, 1) << QPoint(10, 8) << QPoint(13, 8) << QPoint(7, 14)
                  << QPoint(1, 8) << QPoint(4, 8); break;  // down
    case 1: arrow << QPoint(1, 4) << QPoint(8, 4) << QPoint(8, 1) << QPoint(14, 7) << QPoint(8, 13)
                  << QPoint(8, 10) << QPoint(1, 10); break;  // right
    default: arrow << QPoint(14, 4) << QPoint(7, 4) << QPoint(7, 1) << QPoint(1, 7) << QPoint(7, 13)
                   << QPoint(7, 10) << QPoint(14, 10); break;  // left
  }
  p.drawPolygon(arrow);
  p.end();
  // The hot spot is each arrow's tip: (7, 14) for down, (14, 7) for right and (1, 7) for left,
  // matching the polygon points above.
  return QCursor(pm, direction == 0 ? 7 : direction == 1 ? 14 : 1, direction == 0 ? 14 : 7);
}

const QCursor& DownCursor() {
  // Built once on the first call and reused afterwards, so the pixmap is painted only once.
  static const QCursor c = ArrowCursor(0);
  return c;
}
const QCursor& RowMarkCursor(bool rightToLeft) {
  // Both directions are built together on the first call, whichever one is asked for.
  static const QCursor right = ArrowCursor(1), left = ArrowCursor(2);
  return rightToLeft ? left : right;
}

}  // namespace

// ---- zones --------------------------------------------------------------------------------

QRect TCustomDBGridEh::DataAreaRect() const {
  // Gives the viewport rectangle of the data cells: right of the indicator column and its grid
  // line, below the fixed rows, and cut at the smaller of the grid's boundary and extent.
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const int lw = info.Horz.EffectiveLineWidth;
  const int left = indicatorOffset_ > 0 ? ColWidths(0) + lw : 0;
  const int right = std::min(info.Horz.GridBoundary, info.Horz.GridExtent);
  const int top = info.Vert.FixedBoundary;
  int bottom = std::min(info.Vert.GridBoundary, info.Vert.GridExtent);
  // With footer rows the bottom stops under the last data row instead; with 12 grid rows and 2
  // footer rows lastData is 8, and an empty box collapses the bottom onto the top.
  if (footerRowCount_ > 0) {
    const int lastData = RowCount() - footerRowCount_ - 2;
    const QRect r = lastData >= dataRowOffset_ ? BoxRect(0, dataRowOffset_, 0, lastData) : QRect();
    bottom = r.isEmpty() ? top : RectBottom(r) + info.Vert.EffectiveLineWidth;
  }
  // The max calls keep width and height from going negative when a boundary lies before the left
  // or top edge.
  return RectLTRB(left, top, std::max(left, right), std::max(top, bottom));
}

// Without multi-titles the whole title cell counts; with them only the bottom band of the leaf's
// NodeHeight does.
bool TCustomDBGridEh::InTitleLeafPart(int gridCol, const QPoint& p) const {
  if (!useMultiTitle_) return true;
  const int i = GridToColumnIndex(gridCol);
  // A column index out of range or without a leaf entry is treated as the whole cell.
  if (i < 0 || i >= int(leafColumns_.size()) || !leafColumns_[size_t(i)]) return true;
  const QRect r = CellRect(gridCol, 0);
  return p.y() >= RectBottom(r) - leafColumns_[size_t(i)]->NodeHeight;
}

bool TCustomDBGridEh::InColumnSelectZone(const QPoint& p) const {
  // Needs shown titles, an active link and column selection allowed before any hit test is made.
  if (!(options_ & dgTitles) || !dataLink_->Active() || !CanSelectKind(gstColumns)) return false;
  const TGridCoord c = MouseCoord(p.x(), p.y());
  // Only the title row counts, and the indicator column is excluded.
  if (c.Y != 0 || c.X < indicatorOffset_) return false;
  const QRect r = CellRect(c.X, 0);
  // The zone is the bottom 7 pixels of the title cell, clamped to the cell's top; for a cell whose
  // bottom is 20 it is y in [13, 20).
  return p.y() >= std::max(r.y(), RectBottom(r) - 7) && p.y() < RectBottom(r);
}

// Returns 6 with the line position, the pointer's offset from it and the grid column index when x
// lies on the right line of a fixed column in the title area, otherwise 0 and the outputs
// untouched.
int TCustomDBGridEh::FrozenSizingHitTest(int x, int y, int& linePos, int& offset, int& index) const {
  if (!(options_ & dgColumnResize)) return 0;
  // Mirroring x in a right-to-left grid lets the walk below run from the left edge in both
  // directions.
  if (layoutDirection() == Qt::RightToLeft) x = ClientWidth() - 1 - x;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (y >= info.Vert.FixedBoundary) return 0;
  const int lw = info.Horz.EffectiveLineWidth;
  // d centres a grab zone at least 7 pixels wide on the line: a 1-pixel line gives d = 3 and the
  // zone [line - 3, line + 4); lines wider than 6 give d = 0 and the zone is the line itself.
  const int d = lw <= 6 ? (7 - lw) / 2 : 0;
  int pos = indicatorOffset_ > 0 ? ColWidths(0) + lw : 0;
  int beyond = -1;
  for (int i = indicatorOffset_; i < FixedCols(); ++i) {
    const int w = ColWidths(i);
    // Columns of negative width are passed over without advancing pos.
    if (w < 0) continue;
    const int line = pos + w;
    // A fixed column whose right edge lies past the client width stops the walk; it can then be
    // grabbed only at the client edge, checked after the loop.
    if (line > ClientWidth()) {
      beyond = i;
      break;
    }
    if (x >= line - d && x < line + std::max(lw, 7) - d) {
      linePos = line;
      // The offset keeps the gap between pointer and line, so the moving line later sits at
      // pointer plus offset instead of jumping onto the pointer.
      offset = line - x;
      index = i;
      return 6;
    }
    pos = line + lw;
  }
  // Only the last pixels of the viewport, d wide, grab the clipped column, and its line is
  // reported at the client width.
  if (beyond >= 0 && x >= ClientWidth() - d) {
    linePos = ClientWidth();
    offset = ClientWidth() - x;
    index = beyond;
    return 6;
  }
  return 0;
}

bool TCustomDBGridEh::InFrozenSizingZone(int x, int y) const {
  if (ownMode_ != 0) return true;
  int a, b, c;
  // Only the return code matters here; the line position, offset and index are discarded.
  return FrozenSizingHitTest(x, y, a, b, c) == 6;
}

void TCustomDBGridEh::CalcSizingState(int x, int y, TGridState& state, int& index, int& sizingPos, int& sizingOfs,
                                      const TGridDrawInfo& info) const {
  TCustomGrid::CalcSizingState(x, y, state, index, sizingPos, sizingOfs, info);
  // A column-sizing index at or past ColCount is pulled back to the last column.
  if (state == gsColSizing && index >= ColCount()) index = ColCount() - 1;
  // Rows are sized only from the indicator column.
  if (state == gsRowSizing && (indicatorOffset_ == 0 || x >= ColWidths(0))) state = gsNormal;
}

void TCustomDBGridEh::UpdateCursor(const QPoint& p) {
  // Any running base-grid state keeps whatever cursor it set; only the idle grid chooses here.
  if (state_ != gsNormal) return;
  // Sizing cursors are checked before the selection cursors, so a column line inside a title still
  // shows the split cursor.
  if (ownMode_ == 6 || InFrozenSizingZone(p.x(), p.y())) {
    viewport()->setCursor(Qt::SplitHCursor);
    return;
  }
  const TGridState st = SizingStateAt(p);
  if (st != gsNormal) {
    viewport()->setCursor(st == gsColSizing ? Qt::SplitHCursor : Qt::SplitVCursor);
    return;
  }
  TDataSet* ds = DataSet();
  // A drag handle of records keeps the plain arrow.
  if (dataLink_->Active() && ds && (options_ & dgMultiSelect) && !BeginRecordDrag(p.x(), p.y(), true)) {
    const TGridCoord c = MouseCoord(p.x(), p.y());
    // The row-mark arrow appears only over the indicator in a data row of a non-empty dataset, and
    // only when marking records is allowed.
    if (indicatorOffset_ > 0 && c.X == 0 && c.Y >= dataRowOffset_ && c.Y >= 0 &&
        GetCellType(0, c.Y).rowArea == caData && !ds->IsEmpty() &&
        (allowedSelections_ & SelectionBit(gstRecordBookmarks))) {
      viewport()->setCursor(RowMarkCursor(layoutDirection() == Qt::RightToLeft));
      return;
    }
    if (InColumnSelectZone(p)) {
      viewport()->setCursor(DownCursor());
      return;
    }
  }
  viewport()->setCursor(Qt::ArrowCursor);
}

// ---- tracking and the scroll timer --------------------------------------------------------

void TCustomDBGridEh::UpdatePressedTitle(const QPoint& p) {
  const TGridCoord c = MouseCoord(p.x(), p.y());
  // The title looks pressed only while the pointer is inside the viewport over the leaf part of
  // the very title cell that was pressed.
  const bool down = viewport()->rect().contains(p) && c.Y == 0 && c.X == pressedCol_ && InTitleLeafPart(c.X, p);
  // Row 0 is repainted only when the pressed look flips, so moves within the cell cost no repaint.
  if (down != pressedDown_) {
    pressedDown_ = down;
    InvalidateRow(0);
  }
}

void TCustomDBGridEh::EndMouseTracking() {
  // A second call after tracking ended does nothing.
  if (!tracking_) return;
  // A record drag ends through EndRecordDrag at the last pointer position and skips every reset
  // below.
  if (ownMode_ == 7) {
    EndRecordDrag(lastMousePt_.x(), lastMousePt_.y(), false);
    return;
  }
  StopScrollTimer();
  rowMarkingDrag_ = false;
  if (pressedDown_) {
    pressedDown_ = false;
    InvalidateRow(0);
  }
  pressedCol_ = -1;
  cellSelectDrag_ = false;
  // Mode, title press and drag flags are all cleared so the next press starts from idle.
  ownMode_ = 0;
  tracking_ = false;
}

void TCustomDBGridEh::StartScrollTimer(int interval) {
  // Restarting only on a change of interval matters because restarting the timer postpones its
  // next tick; restarting on every mouse move would keep the timer from ever firing while the
  // pointer moves.
  if (!ownScrollTimer_.isActive() || interval != ownTimerInterval_) {
    ownScrollTimer_.start(interval, this);
    ownTimerInterval_ = interval;
  }
}

void TCustomDBGridEh::StopScrollTimer() {
  ownScrollTimer_.stop();
  // The interval is set to -1 so no live interval can match it.
  ownTimerInterval_ = -1;
}

// Repaints the whole viewport rather than a strip around the old and new line positions.
void TCustomDBGridEh::PaintSizingLine() { viewport()->update(); }

// Runs on each timer tick and directly on each drag move; it either scrolls one step and rearms
// the timer or stops it when the pointer is back inside the data area.
void TCustomDBGridEh::ScrollOnTimer() {
  TDataSet* ds = DataSet();
  // Without an active dataset there is nothing to scroll, and the timer is stopped so it does not
  // keep firing.
  if (!ds || !dataLink_->Active()) {
    StopScrollTimer();
    return;
  }
  const QRect d = DataAreaRect();
  const QPoint p = lastMousePt_;
  // Mode 2 drags a column selection and scrolls only sideways, one column per tick.
  if (ownMode_ == 2) {
    const int dist = p.x() < d.x() ? d.x() - p.x() : p.x() >= RectRight(d) ? p.x() - RectRight(d) + 1 : 0;
    if (dist == 0) {
      StopScrollTimer();
      return;
    }
    TDBGridEhSelectionCols& cols = selection_->Columns();
    // Scrolls right only while columns remain beyond the visible ones, then extends the selection
    // to the column that has just come into view.
    if (p.x() >= RectRight(d) && LeftCol() + VisibleColCount() < ColCount()) {
      MoveTopLeft(LeftCol() + 1, TopRow());
      const int g = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
      if (g >= indicatorOffset_) cols.ExtendColumns(columns_->Items(GridToColumnIndex(g)));
    } else if (p.x() < d.x() && LeftCol() > FixedCols()) {
      MoveTopLeft(LeftCol() - 1, TopRow());
      const int g = std::max(indicatorOffset_, LeftCol() - 1);
      cols.ExtendColumns(columns_->Items(GridToColumnIndex(g)));
    }
    // The further outside, the faster: 5 pixels out gives 150 ms, and 20 or more gives 0.
    StartScrollTimer(std::max(0, 200 - 10 * dist));
    return;
  }
  // Row marking and cell selection scroll in both directions.
  int vdist = 0, hdist = 0;
  const int vdir = SideOutside(p.y(), d.y(), RectBottom(d), vdist);
  const int hdir = SideOutside(p.x(), d.x(), RectRight(d), hdist);
  if (vdir == 0 && hdir == 0) {
    StopScrollTimer();
    return;
  }
  const int dist = std::max(vdist, hdist);
  // One row for every 6 pixels outside, at most 8: 14 pixels below gives 2 rows, under 6 gives
  // none though the timer still runs.
  const int rows = vdir * std::min(8, dist / 6);
  {
    // The update lock gathers the moves below into one repaint.
    HeldUpdateLock lock(this);
    // In rectangle mode the dataset is moved directly below instead, so the rows are not moved
    // twice; otherwise the current row moves, extending the marks while the left button is held.
    if (ownMode_ != 3 && rows != 0) MoveCurrentRow(bool(lastButtons_ & Qt::LeftButton), rows, true, false);
    if (cellSelectDrag_ && hdir != 0) {
      if (hdir > 0 && LeftCol() + VisibleColCount() < ColCount()) MoveTopLeft(LeftCol() + 1, TopRow());
      else if (hdir < 0 && LeftCol() > FixedCols()) MoveTopLeft(LeftCol() - 1, TopRow());
    }
    // The current column follows the horizontal direction except while marking whole rows.
    if (!rowMarkingDrag_ && hdir != 0) MoveToColumn(Col() + hdir, hdir > 0 ? 1 : -1, false);
    if (ownMode_ == 3) {
      if (rows != 0) ds->MoveBy(rows);
      // Once scrolled fully left and still dragging left, the rectangle corner is put on column 0;
      // otherwise it is put on the selected column.
      const int col = LeftCol() == FixedCols() && hdir < 0 ? 0 : SelectedColumnIndex();
      // The corner takes the record the dataset now stands on, after the MoveBy above.
      selection_->Rect().SetRectangleCorner(col, ds->Bookmark(), true);
    }
  }
  // Repaints once here only when no outer update lock is held.
  if (updateLock_ == 0) viewport()->update();
  // The vertical speed-up is steeper than the column one: 10 pixels out gives 50 ms.
  StartScrollTimer(std::max(0, 200 - 15 * dist));
}

// ---- press, move, release -----------------------------------------------------------------

void TCustomDBGridEh::mousePressEvent(QMouseEvent* e) {
  // A row clicked stays where it is on screen (row-interface mode scrolls otherwise).
  const bool wasPressing = std::exchange(mousePressing_, true);
  // The destructor puts the flag back on every way out of this method, including an exception.
  struct EndPress {
    bool& flag;
    bool old;
    ~EndPress() { flag = old; }
  } endPress{mousePressing_, wasPressing};
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    const QPoint p = e->position().toPoint();
    Qt::MouseButton button = e->button();
    const Qt::KeyboardModifiers shift = e->modifiers();
    const bool ctrl = shift & Qt::ControlModifier;
    const bool shiftHeld = shift & Qt::ShiftModifier;
    // A stale check cell from an earlier press must never be stepped by this press's release.
    pendingCheck_ = {-1, -1};
    // Both points start at the press; the press point is the reference for the drag thresholds in
    // the move handler.
    mouseDownPt_ = lastMousePt_ = p;
    lastShift_ = shift;
    lastButtons_ = e->buttons();
    // A disabled grid keeps the points but neither handles the press nor raises OnMouseDown.
    if (!isEnabled()) return;
    setFocus(Qt::MouseFocusReason);
    auto raiseMouseDown = [&]() {
      if (OnMouseDown) OnMouseDown(this, button, shift, p.x(), p.y());
    };
    TDataSet* ds = DataSet();

    if (button == Qt::LeftButton) {
      int pos = 0, ofs = 0, idx = -1;
      // The frozen column lines are hit-tested before the base grid's sizing, so they win where
      // both would apply.
      if (FrozenSizingHitTest(p.x(), p.y(), pos, ofs, idx) == 6) {
        ownMode_ = 6;
        frozenSizingPos_ = pos;
        frozenSizingOfs_ = ofs;
        frozenSizingIndex_ = idx;
        // With live tracing the width changes during the move instead, and no separate line is
        // painted.
        if (!(optionsEh_ & dghTraceColSizing)) PaintSizingLine();
        return;
      }
      if (SizingStateAt(p) != gsNormal) {
        // A pending edit is posted before the base grid starts sizing.
        if (ds && (ds->State() == dsEdit || ds->State() == dsInsert)) dataLink_->UpdateRecord();
        TCustomGrid::mousePressEvent(e);
        return;
      }
    }

    const TGridCoord c = MouseCoord(p.x(), p.y());
    // A press outside every cell only raises OnMouseDown.
    if (c.X < 0 || c.Y < 0) {
      raiseMouseDown();
      return;
    }
    // A press that begins a record drag, or lands on a tree indentation, does nothing else.
    if (button == Qt::LeftButton && BeginRecordDrag(p.x(), p.y(), false)) return;
    if (button == Qt::LeftButton && ClickTreeNode(p.x(), p.y(), false)) return;
    // Shift extends the column selection, Ctrl toggles the column, and a plain press repaints the
    // whole grid so the old highlight clears before selecting just this column.
    if (button == Qt::LeftButton && InColumnSelectZone(p)) {
      TColumnEh* column = columns_->Items(GridToColumnIndex(c.X));
      InvalidateCol(c.X);
      ownMode_ = 2;
      tracking_ = true;
      // The first tick stops the timer again if the pointer is still inside the data area.
      StartScrollTimer(60);
      TDBGridEhSelectionCols& cols = selection_->Columns();
      if (shiftHeld) cols.ExtendColumns(column);
      else if (ctrl) cols.ToggleColumn(column);
      else {
        InvalidateGrid();
        cols.SelectColumn(column, false);
      }
      return;
    }
    const TCellTypeEh t = GetCellType(c.X, c.Y);
    const bool dataCol = t.dataColumn && t.columnIndex >= 0 && t.columnIndex < columns_->Count();
    // Either button opens the filter editor; a left press also stores its global position and time
    // in STFilter.
    if (t.rowArea == caFilter && dataCol && (button == Qt::LeftButton || button == Qt::RightButton)) {
      if (button == Qt::LeftButton) {
        STFilter()->PressPos = e->globalPosition().toPoint();
        STFilter()->PressTime = e->timestamp();
      }
      ShowFilterEditor(t.columnIndex);
      return;
    }
    if (t.rowArea == caData && FilterEditMode()) HideFilterEditor();
    if ((t.rowArea == caTitle || t.rowArea == caFilter) && dataCol && InTitleLeafPart(c.X, p)) {
      // With column resizing a right press on a title acts as a left one; rightAsLeft_ lets the
      // release treat it the same way.
      if (button == Qt::RightButton && (options_ & dgColumnResize)) {
        rightAsLeft_ = true;
        button = Qt::LeftButton;
      }
      if (button == Qt::LeftButton) {
        TColumnEh* column = columns_->Items(t.columnIndex);
        bool enabled = column->Title()->TitleButton();
        // The handler can change enabled, deciding whether the title acts as a button.
        if (OnCheckButton) OnCheckButton(this, c.X, column, enabled);
        if (enabled) {
          // The press is only tracked; the release over the same title decides whether it was a
          // click.
          tracking_ = true;
          pressedCol_ = c.X;
          UpdatePressedTitle(p);
          return;
        }
      }
    }
    // Above the data rows, the indicator's title cell toggles selecting everything in multi-select
    // mode, and the base grid gets left presses for its sizing and moving.
    if (c.Y < dataRowOffset_) {
      if (options_ & dgColumnResize) {
        if (c.X == 0 && indicatorOffset_ > 0 && (options_ & dgMultiSelect) && dataLink_->Active() &&
            (allowedSelections_ & SelectionBit(gstAll))) {
          if (selection_->ActiveType() != gstNon) selection_->Unselect();
          else selection_->SelectEverything();
        }
        if (ds && (ds->State() == dsEdit || ds->State() == dsInsert)) dataLink_->UpdateRecord();
        if (button == Qt::LeftButton) TCustomGrid::mousePressEvent(e);
      }
      raiseMouseDown();
      return;
    }
    // Anything but a data cell of an active dataset ends with OnMouseDown.
    if (t.rowArea != caData || !dataLink_->Active() || !ds) {
      raiseMouseDown();
      return;
    }

    bool onButtons = false;
    {
      HeldUpdateLock lock(this);
      // A pending edit is posted before the current record moves.
      if (ds->State() == dsEdit || ds->State() == dsInsert) dataLink_->UpdateRecord();
      HideEditor();
      // The old column and record are kept as the anchor for a Shift rectangle.
      const int oldColIndex = SelectedColumnIndex();
      const QString oldBookmark = ds->Bookmark();
      const bool indicator = c.X < indicatorOffset_;
      // The clicked row counted from the first visible record: with dataRowOffset_ 2 and grid row
      // 5 it is record 3.
      const int clicked = c.Y - dataRowOffset_;
      // Rows under the last record give onRecord false, and such presses move nothing.
      const bool onRecord = clicked < dataLink_->RecordCount();
      // wasCurrent means the press hit the cell that was already current, which later decides
      // whether the editor opens.
      const bool wasCurrent = onRecord && clicked == dataLink_->ActiveRecord() && c.X == Col();
      // A Shift press that marks rows leaves the dataset where it is here; the marking branch
      // moves it while extending the marks.
      const bool shiftMarks = shiftHeld && (options_ & dgMultiSelect) && ((options_ & dgRowSelect) || indicator);
      if (onRecord && clicked != dataLink_->ActiveRecord() && !shiftMarks)
        ds->MoveBy(clicked - dataLink_->ActiveRecord());
      if (dataCol) MoveToColumn(c.X, 0, false);
      // A middle press only positions the record and column.
      if (button == Qt::MiddleButton) return;
      const bool inData = onRecord && c.X >= indicatorOffset_;
      // Cell dragging applies except when multi-select and row-select are both on, where the whole
      // row is the unit.
      if (inData && (!(options_ & dgMultiSelect) || !(options_ & dgRowSelect))) {
        tracking_ = true;
        cellSelectDrag_ = true;
        // A plain press clears the selection when dghClearSelection is set, but a right press on
        // an already selected cell keeps it.
        if (!ctrl && !shiftHeld && (optionsEh_ & dghClearSelection) &&
            (button != Qt::RightButton || !IsCellSelected(c.X, c.Y)))
          ClearSelectionOnMove();
        // A Shift press first anchors a new rectangle at the previous cell when no rectangle is
        // active, then moves its far corner here; a plain press anchors here.
        if (button == Qt::LeftButton && dataCol && CanSelectKind(gstRectangle) && !ds->IsEmpty()) {
          TDBGridEhSelectionRect& rect = selection_->Rect();
          if (shiftHeld) {
            if (selection_->ActiveType() != gstRectangle) rect.SetRectangleCorner(oldColIndex, oldBookmark, false);
            rect.SetRectangleCorner(t.columnIndex, ds->Bookmark(), true);
          } else {
            rect.SetRectangleCorner(t.columnIndex, ds->Bookmark(), false);
          }
          ownMode_ = 3;
        }
      }
      // Rows are marked under row select, from the indicator, or whenever rectangles are not
      // allowed.
      const bool marking = onRecord && CanSelectKind(gstRecordBookmarks) &&
                           ((options_ & dgRowSelect) || indicator || !CanSelectKind(gstRectangle));
      if (marking) {
        toggleMarks_ = ctrl || !(optionsEh_ & dghClearSelection);
        // Shift extends the marks from the current row to the clicked one by moving over the rows
        // between.
        if (shiftHeld && clicked != dataLink_->ActiveRecord()) {
          MoveCurrentRow(true, clicked - dataLink_->ActiveRecord(), true, false);
        } else if (ctrl || !(optionsEh_ & dghClearSelection)) {
          if (button == Qt::LeftButton) {
            shiftMarking_ = false;
            anchorWasMarked_ = markedRows_->CurrentRowMarked();
            markedRows_->SetCurrentRowMarked(!anchorWasMarked_);
            AnchorMarksAtCurrentRow();
            shiftMarking_ = true;
          }
        } else if (button == Qt::LeftButton) {
          ClearSelectionOnMove();
          anchorWasMarked_ = false;
          markedRows_->SetCurrentRowMarked(true);
          AnchorMarksAtCurrentRow();
          shiftMarking_ = true;
        }
        rowMarkingDrag_ = true;
        tracking_ = true;
        ownMode_ = 1;
      }
      if (button == Qt::LeftButton && KeepsEditorShown() && (wasCurrent || (options_ & dgAlwaysShowEditor)))
        ShowCellEditor();
      // A press on the buttons right of a cell's text (the ones every row shows, or the current
      // cell's) opens the editor, and the press goes on to the editor's button below it.
      if (button == Qt::LeftButton && dataCol && onRecord) {
        TColumnEh* column = columns_->Items(t.columnIndex);
        const int w = column->EditButtonsWidth();
        const QRect cell = CellRect(c.X, c.Y);
        // The strip is painted at the cell's right, as the cell editor shows it, in either
        // reading direction (the grid's cells are not mirrored).
        const int into = p.x() - (RectRight(cell) - w);
        // With a 16-pixel strip and a cell right edge of 200 the strip is x in [184, 200).
        onButtons = w > 0 && (column->AlwaysShowEditButton() || wasCurrent) && into >= 0 && into < w;
        if (onButtons || wasCurrent) ShowCellEditor();
      }
      // A check or image cell is only remembered here; the release on the same cell steps its
      // value.
      if (dataCol && onRecord && columns_->Items(t.columnIndex)->ShowsImageOrCheck()) pendingCheck_ = c;
    }
    // Forwarded after the update lock is released, so the editor is shown and laid out first.
    if (onButtons) ForwardPressToEditor(e);
    if (updateLock_ == 0) viewport()->update();
    // OnMouseDown is raised last, after the record, column and selection have changed.
    raiseMouseDown();
  });
}

void TCustomDBGridEh::ForwardPressToEditor(QMouseEvent* e) {
  // Does nothing unless an in-place editor exists and is visible.
  QWidget* editor = InplaceEditor();
  if (!editor || !editor->isVisible()) return;
  const QPoint global = viewport()->mapToGlobal(e->position().toPoint());
  const QPoint local = editor->mapFromGlobal(global);
  // The editor's default button, or the editor itself where it draws the column's other buttons.
  QWidget* target = editor->childAt(local);
  if (!target && editor->rect().contains(local)) target = editor;
  if (!target) return;
  // The grid's own drags are ended so they do not run beside the editor's press.
  EndMouseTracking();
  // Later moves and the release go to this widget until that release arrives.
  forwardedPress_ = target;
  ForwardMouseEvent(e);
}

bool TCustomDBGridEh::ForwardMouseEvent(QMouseEvent* e) {
  // Sends one event on to the widget that got the forwarded press, returning false when there is
  // none.
  QWidget* target = forwardedPress_;
  if (!target) return false;
  // The target is cleared before sending, so the release ends forwarding whatever the target does
  // with it.
  if (e->type() == QEvent::MouseButtonRelease) forwardedPress_ = nullptr;
  const QPointF global = viewport()->mapToGlobal(e->position());
  // The copy carries the original buttons and modifiers with the position mapped into the target,
  // and is delivered synchronously.
  QMouseEvent copy(e->type(), target->mapFromGlobal(global), global, e->button(), e->buttons(), e->modifiers());
  QApplication::sendEvent(target, &copy);
  return true;
}

void TCustomDBGridEh::mouseMoveEvent(QMouseEvent* e) {
  if (forwardedPress_ && ForwardMouseEvent(e)) return;
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    const QPoint p = e->position().toPoint();
    const QPoint previous = lastMousePt_;
    lastMousePt_ = p;
    if (ownMode_ == 7) {
      // Moves follow the data rows down to the row after the last fully visible one; beyond
      // them the drag timer scrolls.
      TGridDrawInfo info;
      CalcDrawInfo(info);
      const int row = MouseCoord(p.x(), p.y()).Y;
      if (row >= dataRowOffset_ && row <= info.Vert.LastFullVisibleCell + 1) DragRecordOver(p.y(), row, p);
      return;
    }
    // A pressed title follows the pointer until it moves more than 3 pixels sideways: a press at x
    // 100 moved to 104 turns into a column move.
    if (tracking_ && pressedCol_ >= 0) {
      UpdatePressedTitle(p);
      if (std::abs(p.x() - mouseDownPt_.x()) > 3 && (options_ & dgColumnResize)) {
        // The press becomes a column move of the base grid, started where the press was.
        EndMouseTracking();
        // Cleared so the release does not turn a right press into a left click.
        rightAsLeft_ = false;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(mouseDownPt_), viewport()->mapToGlobal(QPointF(mouseDownPt_)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The synthetic press at the original point lets the base grid start its move from where
        // the title was pressed.
        TCustomGrid::mousePressEvent(&press);
        TCustomGrid::mouseMoveEvent(e);
      }
      return;
    }
    TDataSet* ds = DataSet();
    // Row and cell drags change the current row only while the pointer is inside the data area
    // vertically; outside it the scroll timer takes over.
    if ((rowMarkingDrag_ || cellSelectDrag_ || ownMode_ == 3) && ds && dataLink_->Active()) {
      const QRect d = DataAreaRect();
      // x is clamped into the viewport so a pointer off the side still finds the row under it.
      const int x = std::max(0, std::min(p.x(), ClientWidth() - 1));
      if (p.y() >= d.y() && p.y() < RectBottom(d)) {
        const TGridCoord c = MouseCoord(std::max(x, d.x()), p.y());
        const int target = c.Y - dataRowOffset_;
        if (c.Y >= dataRowOffset_ && target < dataLink_->RecordCount() && target != dataLink_->ActiveRecord()) {
          // Extends the selection only once the pointer has left the press point with the left
          // button held.
          const bool extend = p != mouseDownPt_ && (e->buttons() & Qt::LeftButton);
          MoveCurrentRow(extend, target - dataLink_->ActiveRecord(), ownMode_ != 3, false);
        }
      }
      // The current column follows only while the pointer is inside the data area horizontally.
      if (cellSelectDrag_ && p.x() >= d.x() && p.x() < RectRight(d)) {
        const TGridCoord c = MouseCoord(p.x(), std::max(p.y(), d.y()));
        if (c.X >= indicatorOffset_ && c.X != Col()) MoveToColumn(c.X, c.X > Col() ? 1 : -1, false);
        if (ownMode_ == 3) selection_->Rect().SetRectangleCorner(SelectedColumnIndex(), ds->Bookmark(), true);
      }
      lastShift_ = e->modifiers();
      lastButtons_ = e->buttons();
      Q_UNUSED(previous);
      // Called on every move, so crossing the edge starts the timer and coming back stops it.
      ScrollOnTimer();
      return;
    }
    // A column-selection drag extends to the title under the pointer, or scrolls when the pointer
    // is beyond the data area.
    if (ownMode_ == 2) {
      const QRect d = DataAreaRect();
      if (p.x() < d.x() || p.x() >= RectRight(d)) {
        ScrollOnTimer();
      } else {
        const TGridCoord c = MouseCoord(p.x(), 0);
        if (c.X >= indicatorOffset_) selection_->Columns().ExtendColumns(columns_->Items(GridToColumnIndex(c.X)));
      }
      return;
    }
    if (ownMode_ == 6) {
      // The offset taken at the press keeps the line at the same distance from the pointer.
      frozenSizingPos_ = p.x() + frozenSizingOfs_;
      if (optionsEh_ & dghTraceColSizing) {
        // The frozen column's left edge is summed as in the hit test: with a 12-pixel indicator
        // and 1-pixel lines the first frozen column starts at 13, and a line at 113 gives a width
        // of 100.
        int left = indicatorOffset_ > 0 ? ColWidths(0) + GridLineWidth() : 0;
        for (int i = indicatorOffset_; i < frozenSizingIndex_; ++i)
          if (ColWidths(i) >= 0) left += ColWidths(i) + GridLineWidth();
        const int ci = GridToColumnIndex(frozenSizingIndex_);
        // Live tracing sets the width on each move, never below 1.
        if (ci >= 0 && ci < columns_->Count()) columns_->Items(ci)->SetWidth(std::max(1, frozenSizingPos_ - left));
      } else {
        PaintSizingLine();
      }
      return;
    }
    // Everything else goes to the base grid, and the cursor is refreshed only while the left
    // button is up.
    TCustomGrid::mouseMoveEvent(e);
    if (!(e->buttons() & Qt::LeftButton)) {
      lastShift_ = e->modifiers();
      UpdateCursor(p);
    }
  });
}

void TCustomDBGridEh::mouseReleaseEvent(QMouseEvent* e) {
  if (forwardedPress_ && ForwardMouseEvent(e)) return;
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    const QPoint p = e->position().toPoint();
    Qt::MouseButton button = e->button();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // A record drag ends here with the release position.
    if (ownMode_ == 7) {
      lastMousePt_ = p;
      EndRecordDrag(p.x(), p.y(), button == Qt::LeftButton);
      return;
    }
    // The frozen width is committed from the last line position; a width of 1 or less leaves the
    // column as it was.
    if (ownMode_ == 6) {
      int left = indicatorOffset_ > 0 ? ColWidths(0) + GridLineWidth() : 0;
      for (int i = indicatorOffset_; i < frozenSizingIndex_; ++i)
        if (ColWidths(i) >= 0) left += ColWidths(i) + GridLineWidth();
      const int w = frozenSizingPos_ - left;
      const int ci = GridToColumnIndex(frozenSizingIndex_);
      if (w > 1 && ci >= 0 && ci < columns_->Count()) columns_->Items(ci)->SetWidth(w);
      viewport()->update();
    }
    // The mode is kept before being cleared so the timer is stopped below only when an own mode
    // ran.
    const int mode = ownMode_;
    ownMode_ = 0;
    // Read before the base release ends the sizing, so a sizing release fires no click events
    // below.
    const bool wasSizing = state_ == gsColSizing || state_ == gsRowSizing;
    if (tracking_ && pressedCol_ >= 0) {
      const int col = pressedCol_;
      const TGridCoord c = MouseCoord(p.x(), p.y());
      // A title click counts only when released over the leaf part of the same title cell.
      const bool click = viewport()->rect().contains(p) && c.Y == 0 && c.X == col && InTitleLeafPart(col, p);
      EndMouseTracking();
      if (click) {
        const int i = GridToColumnIndex(col);
        if (i >= 0 && i < columns_->Count()) TitleButtonClicked(i, ctrl);
      }
      // A right press taken as left is finished as a left release, so the title and cell click
      // events below fire for it.
      if (rightAsLeft_) {
        rightAsLeft_ = false;
        button = Qt::LeftButton;
      }
    }
    if (rowMarkingDrag_ || cellSelectDrag_) EndMouseTracking();
    tracking_ = false;
    if (mode != 0) StopScrollTimer();
    TCustomGrid::mouseReleaseEvent(e);
    // Releases that ended a sizing fire no click events and step no check box.
    if (wasSizing) return;
    const TGridCoord c = MouseCoord(p.x(), p.y());
    // Releases in rows above the data raise OnTitleClick; releases on visible data cells raise
    // OnCellClick.
    if (button == Qt::LeftButton && c.X >= indicatorOffset_ && c.Y >= 0) {
      const int i = GridToColumnIndex(c.X);
      if (i >= 0 && i < columns_->Count()) {
        TColumnEh* column = columns_->Items(i);
        if (c.Y < dataRowOffset_) {
          if (OnTitleClick) OnTitleClick(column);
        } else if (c.Y < dataRowOffset_ + VisibleDataRowCount() && GetCellType(c.X, c.Y).rowArea == caData) {
          if (OnCellClick) OnCellClick(column);
        }
      }
    }
    // In single-click mode the check cell steps only when released on the same cell that was
    // pressed; Shift steps backwards.
    if (pendingCheck_.X >= 0 && c == pendingCheck_ && !colDefValues_->DblClickNextVal) {
      TColumnEh* column = columns_->Items(GridToColumnIndex(c.X));
      if (column->ShowsImageOrCheck() && column->MayEditCell(true))
        column->StepCellValue((e->modifiers() & Qt::ShiftModifier) ? -1 : 1);
    }
    pendingCheck_ = {-1, -1};
  });
}

void TCustomDBGridEh::mouseDoubleClickEvent(QMouseEvent* e) {
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    const QPoint p = e->position().toPoint();
    pendingCheck_ = {-1, -1};  // the release of a double click toggles nothing
    if (!isEnabled()) return;
    bool optimised = false;
    if (e->button() == Qt::LeftButton) {
      int idx = -1, pos = 0, ofs = 0;
      // The base grid's sizing lines are tested first, then the frozen ones.
      TGridState st = SizingStateAt(p, &idx, &pos, &ofs);
      if (st != gsColSizing && FrozenSizingHitTest(p.x(), p.y(), pos, ofs, idx) == 6) st = gsColSizing;
      const int ci = GridToColumnIndex(idx);
      // With dghDblClickOptimizeColWidth a double click on a column line fits the width and leaves
      // sizing.
      if (st == gsColSizing && (optionsEh_ & dghDblClickOptimizeColWidth) && ci >= 0 && ci < columns_->Count()) {
        state_ = gsNormal;
        OptimizeColumnWidth(columns_->Items(ci));
        optimised = true;
      } else {
        const TGridCoord c = MouseCoord(p.x(), p.y());
        // In double-click mode a data cell with an image or check steps its value here instead of
        // on release.
        if (c.X >= indicatorOffset_ && c.Y >= dataRowOffset_ && GetCellType(c.X, c.Y).rowArea == caData &&
            colDefValues_->DblClickNextVal) {
          TColumnEh* column = columns_->Items(GridToColumnIndex(c.X));
          if (column->ShowsImageOrCheck() && column->MayEditCell(true))
            column->StepCellValue((e->modifiers() & Qt::ShiftModifier) ? -1 : 1);
        }
      }
    }
    // A double click that fitted a width raises no OnDblClick, but OnMouseDown is raised in every
    // case.
    if (!optimised && OnDblClick) OnDblClick(this);
    if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
  });
}

void TCustomDBGridEh::wheelEvent(QWheelEvent* e) {
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    TDataSet* ds = DataSet();
    if (!isEnabled() || !dataLink_->Active() || !ds) {
      e->ignore();
      return;
    }
    // Grids with a row interface handle the wheel there.
    if (UsesRowInterface()) {
      InterfaceWheel(e);
      return;
    }
    // Each 120 units of angle delta is one step; smaller deltas give 0 and are dropped without
    // being added up, and 240 moves two records back.
    const int steps = e->angleDelta().y() / 120;
    // One record per step, down forwards, in one move: the list's listeners follow once.
    if (steps != 0) ds->MoveBy(-steps);
    e->accept();
  });
}

void TCustomDBGridEh::ColumnMoved(int fromIndex, int toIndex) {
  // The grid indices are converted to column indices, and the collection and handler are updated
  // only when both are valid.
  const int from = GridToColumnIndex(fromIndex), to = GridToColumnIndex(toIndex);
  if (from >= 0 && to >= 0 && from < columns_->Count() && to < columns_->Count()) {
    columns_->Move(from, to);
    if (OnColumnMoved) OnColumnMoved(this, from, to);
  }
  // The base grid is told in every case.
  TCustomGrid::ColumnMoved(fromIndex, toIndex);
}

// ---- sort marking -------------------------------------------------------------------------

void TCustomDBGridEh::TitleButtonClicked(int columnIndex, bool ctrl) {
  // Out-of-range indices do nothing, not even the handler.
  if (columnIndex < 0 || columnIndex >= columns_->Count()) return;
  TColumnEh* column = columns_->Items(columnIndex);
  if (OnTitleBtnClick) OnTitleBtnClick(this, columnIndex, column);
  // A Ctrl click changes the marker without sorting here; ctrlSortPending_ records that the sort
  // is waiting.
  ctrlSortPending_ = ctrl;
  // Markers cycle only with dghAutoSortMarking; otherwise the handler alone reacts.
  if (optionsEh_ & dghAutoSortMarking) column->Title()->CycleSortMarker(ctrl);
  if (!ctrl) SortMarkingChanged();
}

void TCustomDBGridEh::SortMarkingChanged() {
  // A handler for the change takes the place of the built-in sort of the dataset.
  if (!(optionsEh_ & dghAutoSortMarking)) return;
  if (OnSortMarkingChanged) OnSortMarkingChanged(this);
  else SortDataSet();
}

// ---- width fitting ------------------------------------------------------------------------

void TCustomDBGridEh::OptimizeColumnWidth(TColumnEh* column) {
  // Fits every selected column, or every column when all is selected, together with the column
  // that was double-clicked.
  QList<TColumnEh*> list;
  if (selection_->ActiveType() == gstColumns) {
    for (int i = 0; i < selection_->Columns().Count(); ++i) list.append(selection_->Columns()[i]);
  } else if (selection_->ActiveType() == gstAll) {
    for (int i = 0; i < columns_->Count(); ++i) list.append(columns_->Items(i));
  }
  // The clicked column is added only once even when it is already selected.
  if (!list.contains(column)) list.append(column);
  OptimizeColumnWidths(list);
}

void TCustomDBGridEh::OptimizeColumnWidths(const QList<TColumnEh*>& list) {
  std::vector<int> widths;
  // Title widths are measured first and are the floor for each column.
  for (TColumnEh* c : list) widths.push_back(MeasureTitleWidth(c));
  TDataSet* ds = DataSet();
  // Without an active dataset nothing is applied, not even the title widths.
  if (!dataLink_->Active() || !ds) return;
  {
    // Controls stay disabled during the scan; the destructor returns to the saved position and
    // enables them on any exit, and errors from returning are dropped so they are always enabled
    // again.
    ds->DisableControls();
    struct Restore {
      TCustomDBGridEh* g;
      TDataSet* ds;
      ~Restore() {
        try {
          g->ReturnToPosition();
        } catch (...) {
        }
        ds->EnableControls();
      }
    } restore{this, ds};
    // The position is saved before First moves the dataset away.
    RememberPosition();
    ds->First();
    const int count = ds->RecordCount();
    while (!ds->Eof()) {
      for (size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], MeasureCellWidth(list[int(i)]));
      // For sequenced datasets the scan also stops at the record number counted before the scan,
      // guarding against a never-reached Eof.
      if (ds->IsSequenced() && ds->RecNo() >= count) break;
      ds->Next();
    }
  }
  // Without auto-fit the layout is locked while widths are set, and the destructor unlocks it on
  // any exit.
  const bool lock = !autoFitColWidths_;
  if (lock) LockLayout();
  struct Unlock {
    TCustomDBGridEh* g;
    bool on;
    ~Unlock() {
      if (on) g->UnlockLayout();
    }
  } unlock{this, lock};
  for (size_t i = 0; i < widths.size(); ++i) {
    TColumnEh* c = list[int(i)];
    // The footer width can widen a column further.
    c->SetWidth(std::max(widths[i], MeasureFooterWidth(c)));
  }
}

int TCustomDBGridEh::MeasureTitleWidth(TColumnEh* column) {
  TColumnTitleEh* title = column->Title();
  const int marker = title->SortMarkerWidth();
  // Room for the sort marker: an 8-pixel marker gives 10, markers under 3 pixels give 4.
  const int a = marker >= 3 ? marker + 2 : 4;
  QString caption = title->Caption();
  const int i = column->Index();
  // Multi-titles measure the leaf's own text instead of the caption.
  if (useMultiTitle_ && i >= 0 && i < int(leafColumns_.size()) && leafColumns_[size_t(i)])
    caption = leafColumns_[size_t(i)]->NodeText;
  const QFontMetrics fm(title->Font().Font);
  // A vertical title needs only one line height across.
  if (title->Orientation() == tohVertical) return a + fm.height();
  const bool wrap = useMultiTitle_ || titleHeight_ > 0 || titleLines_ > 0;
  if (wrap) {
    const int w = std::max(1, column->Width() - a);
    // Wrapping titles are measured within the column's present width less the marker room; the
    // 100000 height never limits the text.
    return fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, caption).width() + a;
  }
  return MeasureTextWidth(title->Font().Font, caption) + a;
}

int TCustomDBGridEh::MeasureCellWidth(TColumnEh* column) {
  // Room beside the text: an edit button shown in every row, the current record's
  // indentation in the first column of tree rows, and an image left of the text.
  int a = 4;
  if (column->AlwaysShowEditButton()) a += column->EditButtonsWidth();
  if (UsesRowInterface()) a += TreeIndentOfCell(column, RowInterface()->CurrentRowIndex());
  const TColumnKindEh kind = column->ColumnKind();
  // Image columns need only their image width and no text.
  if (kind == ckImagesEh) return a + column->ImageList->Width();
  if (column->ImageList && column->ShowImageAndText) a += column->ImageList->Width() + 4;
  if (kind == ckCheckboxEh) return a + kCheckGlyphSize;
  TFontEh font = column->Font();
  TColor bg = column->Color();
  // The parameters are reset so earlier measurements leave nothing behind before the handlers see
  // them.
  cellParams_.State = TGridDrawState();
  cellParams_.Font = &font;
  cellParams_.Alignment = column->Alignment();
  cellParams_.Background = bg;
  cellParams_.Text = CellShownText(column);
  cellParams_.Col = ColumnToGridIndex(column->Index());
  cellParams_.Row = 0;
  TGridDrawState state;
  // The handler may change the font and background used for measuring.
  if (OnGetCellParams) OnGetCellParams(this, column, font, cellParams_.Background, state);
  column->FireGetCellParams(false, cellParams_);
  // A text that wraps onto the lines of a row needs only its widest word on one line.
  if (column->WordWrap() && rowLines_ > 1) {
    int widest = 0;
    // Splitting on whitespace runs: for a text of three words the widest word's width plus the
    // room a is returned.
    for (const QString& word : cellParams_.Text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      widest = std::max(widest, MeasureTextWidth(font.Font, word));
    return widest + a;
  }
  // Otherwise the whole shown text on one line.
  return MeasureTextWidth(font.Font, cellParams_.Text) + a;
}

int TCustomDBGridEh::MeasureFooterWidth(TColumnEh* column) {
  int w = 0;
  // Widest footer text over all footer rows plus 5; rows with no footer are skipped, and without
  // footers the result is 0, leaving the other widths unchanged.
  for (int row = 0; row < footerRowCount_; ++row) {
    TColumnFooterEh* footer = column->FooterAt(row);
    if (!footer) continue;
    TFontEh font = footer->Font();
    TColor bg = footer->Color();
    TAlignment al = footer->Alignment();
    QString text = FooterCellText(row, column);
    // The handler may change the font, alignment and text before measuring.
    if (OnGetFooterParams) OnGetFooterParams(this, column->Index(), row, column, font, bg, al, TGridDrawState(), text);
    w = std::max(w, MeasureTextWidth(font.Font, text) + 5);
  }
  return w;
}
