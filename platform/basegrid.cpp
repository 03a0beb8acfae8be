/*
 * Implements a scrollable cell grid on a Qt scroll area, positioned and scrolled in whole cells
 * rather than pixels. Column widths, row heights and tab stops live in per-index vectors, with a
 * leading run of fixed columns and rows that stays in place while topLeft_ names the first
 * scrolled cell shown after them. Most geometry queries first fill a TGridDrawInfo through
 * CalcDrawInfo, then walk cells along each axis, adding cell extent plus line width and skipping
 * negative extents as hidden cells. Setters change state, usually clamp the current, anchor and
 * top-left cells, sync the scroll bars and repaint. Virtual hooks let subclasses draw cells,
 * supply an editor and veto moves.
 */
#include "platform/basegrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// Upper limit applied to the column and row counts by SetColCount and SetRowCount.
constexpr int kMaxCells = 0x7FFFFFF;
}

// The scroll bars report user actions through these lambdas to ModifyScrollBar.
// updatingScrollBars_ makes the lambdas ignore anything raised while UpdateScrollRange or
// UpdateScrollPos set bar values from code, so grid-driven changes do not echo back into
// MoveTopLeft.
TCustomGrid::TCustomGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  // colWidths_, rowHeights_ and tabStops_ all start with five entries. SetColCount keeps
  // colWidths_ and tabStops_ the same length.
  colWidths_ = QVector<int>(5, defaultColWidth_);
  rowHeights_ = QVector<int>(5, defaultRowHeight_);
  tabStops_ = QVector<bool>(5, true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not clear the viewport before painting, so Paint must cover every pixel itself. It
  // does this with cell fills, line fills and the background strips beyond the last cells.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking delivers moves without a pressed button, which the default branch of mouseMoveEvent
  // uses to switch the cursor over sizing lines.
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    // By the time actionTriggered fires, sliderPosition already holds the position the action
    // moves to, so that cell index is passed on.
    if (!updatingScrollBars_) ModifyScrollBar(Qt::Horizontal, action, horizontalScrollBar()->sliderPosition());
  });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    if (!updatingScrollBars_) ModifyScrollBar(Qt::Vertical, action, verticalScrollBar()->sliderPosition());
  });
  // The final thumb position after a drag is reported with kSliderThumbPosition as the action.
  // ModifyScrollBar uses only the position.
  connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
    if (!updatingScrollBars_)
      ModifyScrollBar(Qt::Horizontal, kSliderThumbPosition, horizontalScrollBar()->sliderPosition());
  });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
    if (!updatingScrollBars_)
      ModifyScrollBar(Qt::Vertical, kSliderThumbPosition, verticalScrollBar()->sliderPosition());
  });
}

TCustomGrid::~TCustomGrid() = default;

// ---- counts -------------------------------------------------------------------------------

void TCustomGrid::SetColCount(int n) {
  // The count is clamped to 1..kMaxCells before the equality test, so SetColCount(0) on a
  // one-column grid returns without doing anything.
  if (n < 1) n = 1;
  if (n > kMaxCells) n = kMaxCells;
  if (n == ColCount()) return;
  const int oldCols = ColCount();
  // At least one scrolled column must remain. For example, three fixed columns and n = 2 leave one
  // fixed column.
  if (fixedCols_ >= n) fixedCols_ = n - 1;
  colWidths_.resize(n);
  tabStops_.resize(n);
  // Only appended columns get the default width and a tab stop. Shrinking just truncates both
  // vectors.
  for (int i = oldCols; i < n; ++i) {
    colWidths_[i] = defaultColWidth_;
    tabStops_[i] = true;
  }
  // Clamping comes before SizeChanged, so the hook sees a valid current cell; it receives the old
  // counts.
  ClampCurrent();
  SizeChanged(oldCols, RowCount());
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetRowCount(int n) {
  if (n < 1) n = 1;
  if (n > kMaxCells) n = kMaxCells;
  if (n == RowCount()) return;
  const int oldRows = RowCount();
  // As with columns, at least one scrolled row must remain.
  if (fixedRows_ >= n) fixedRows_ = n - 1;
  // The current row moves onto the new last row when it lies beyond it.
  rowHeights_.resize(n);
  for (int i = oldRows; i < n; ++i) rowHeights_[i] = defaultRowHeight_;
  ClampCurrent();
  SizeChanged(ColCount(), oldRows);
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetFixedCols(int n) {
  // Unlike SetColCount, an invalid value throws instead of being clamped. n may be zero but must
  // leave one scrolled column.
  if (n < 0 || n >= ColCount()) throw EInvalidGridOperation(QStringLiteral("Fixed column count must be less than column count"));
  fixedCols_ = n;
  ClampCurrent();
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int n) {
  // Same rule as SetFixedCols: n must be in 0..RowCount()-1.
  if (n < 0 || n >= RowCount()) throw EInvalidGridOperation(QStringLiteral("Fixed row count must be less than row count"));
  fixedRows_ = n;
  ClampCurrent();
  UpdateScrollRange();
  InvalidateGrid();
}

// Keeps current_, anchor_ and topLeft_ inside the scrolled region [fixed, count-1] on each axis.
// With 5 columns and 2 fixed, X = 7 becomes 4 and X = 0 becomes 2. The std::min guard stops the
// lower bound from passing the upper one.
void TCustomGrid::ClampCurrent() {
  auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
  const int maxC = ColCount() - 1, maxR = RowCount() - 1;
  current_.X = clamp(current_.X, std::min(fixedCols_, maxC), maxC);
  current_.Y = clamp(current_.Y, std::min(fixedRows_, maxR), maxR);
  anchor_.X = clamp(anchor_.X, std::min(fixedCols_, maxC), maxC);
  anchor_.Y = clamp(anchor_.Y, std::min(fixedRows_, maxR), maxR);
  topLeft_.X = clamp(topLeft_.X, std::min(fixedCols_, maxC), maxC);
  topLeft_.Y = clamp(topLeft_.Y, std::min(fixedRows_, maxR), maxR);
}

// ---- sizes --------------------------------------------------------------------------------

void TCustomGrid::SetDefaultColWidth(int w) {
  // Overwrites every existing width, not just those of future columns.
  defaultColWidth_ = w;
  colWidths_.fill(w);
  ColWidthsChanged();
  InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int h) {
  defaultRowHeight_ = h;
  rowHeights_.fill(h);
  RowHeightsChanged();
  InvalidateGrid();
}

int TCustomGrid::ColWidths(int col) const {
  // Out-of-range indices read as the default width instead of throwing, so callers may probe past
  // the ends.
  return col >= 0 && col < colWidths_.size() ? colWidths_[col] : defaultColWidth_;
}

void TCustomGrid::SetColWidths(int col, int w) {
  // Unlike the getter, the setter throws for an index outside the vector.
  if (col < 0 || col >= colWidths_.size()) throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
  // An unchanged width returns before any hook or repaint.
  if (colWidths_[col] == w) return;
  colWidths_[col] = w;
  ColWidthsChanged();
  UpdateScrollRange();
  InvalidateGrid();
}

int TCustomGrid::RowHeights(int row) const {
  return row >= 0 && row < rowHeights_.size() ? rowHeights_[row] : defaultRowHeight_;
}

void TCustomGrid::SetRowHeights(int row, int h) {
  if (row < 0 || row >= rowHeights_.size()) throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
  if (rowHeights_[row] == h) return;
  rowHeights_[row] = h;
  RowHeightsChanged();
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetGridLineWidth(int w) {
  if (w == gridLineWidth_) return;
  // Negative widths are stored as 0, which turns off all grid-line drawing in DrawGridLines.
  gridLineWidth_ = std::max(0, w);
  UpdateScrollRange();
  InvalidateGrid();
}

// Out-of-range columns count as tab stops.
bool TCustomGrid::TabStops(int col) const { return col >= 0 && col < tabStops_.size() ? tabStops_[col] : true; }

void TCustomGrid::SetTabStops(int col, bool on) {
  // Out-of-range columns are silently ignored.
  if (col >= 0 && col < tabStops_.size()) tabStops_[col] = on;
}

void TCustomGrid::SetOptions(TGridOptions o) {
  // Row selection strips goAlwaysShowEditor before the comparison. Passing both flags therefore
  // acts as row selection alone.
  if (o & goRowSelect) o &= ~TGridOptions(goAlwaysShowEditor);
  if (o == options_) return;
  options_ = o;
  // Turning editing off closes an open editor.
  if (!(o & goEditing) && editorMode_) HideEditor();
  // Only the mode flag is set here; the editor widget itself is created by ShowEditor.
  if ((o & goAlwaysShowEditor) && (o & goEditing)) editorMode_ = true;
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  // Each bar appears as needed only when the style names its axis; otherwise it is always off.
  setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  UpdateScrollRange();
}

// ---- position -----------------------------------------------------------------------------

void TCustomGrid::SetCol(int c) {
  // FocusCell moves the anchor too and scrolls the cell into view, so the selection collapses to
  // that single cell.
  if (c != current_.X) FocusCell(c, current_.Y, true);
}

void TCustomGrid::SetRow(int r) {
  if (r != current_.Y) FocusCell(current_.X, r, true);
}

void TCustomGrid::SetLeftCol(int c) {
  // MoveTopLeft clamps the column into the scrolled range.
  if (c != topLeft_.X) MoveTopLeft(c, topLeft_.Y);
}

void TCustomGrid::SetTopRow(int r) {
  if (r != topLeft_.Y) MoveTopLeft(topLeft_.X, r);
}

TGridRect TCustomGrid::SelectionOf(TGridCoord a, TGridCoord c) const {
  // Normalises two corners into a rectangle. Anchor (5,2) and current (3,4) give Left 3, Top 2,
  // Right 5, Bottom 4. Row selection then widens it across every scrolled column.
  TGridRect r{std::min(a.X, c.X), std::min(a.Y, c.Y), std::max(a.X, c.X), std::max(a.Y, c.Y)};
  if (options_ & goRowSelect) {
    r.Left = fixedCols_;
    r.Right = ColCount() - 1;
  }
  return r;
}

TGridRect TCustomGrid::Selection() const { return SelectionOf(anchor_, current_); }

void TCustomGrid::SetSelection(const TGridRect& r) {
  // The old selection is captured first so both the old and the new area are repainted.
  const TGridRect old = Selection();
  // Left/Top become the anchor and Right/Bottom the current cell, then both are clamped out of the
  // fixed region.
  anchor_ = {r.Left, r.Top};
  current_ = {r.Right, r.Bottom};
  ClampCurrent();
  InvalidateRect(old);
  InvalidateRect(Selection());
}

void TCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
  // Only bounds are checked here, so fixed cells are accepted. Mouse and key handlers clamp into
  // the scrolled region themselves.
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
    throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
  // The SelectCell hook can veto the move, leaving current, anchor and view unchanged.
  if (!SelectCell(col, row)) return;
  const TGridRect oldSel = Selection();
  const TGridCoord oldCur = current_;
  current_ = {col, row};
  // The anchor stays put only when extending with range selection on. Otherwise the selection
  // becomes the single new cell.
  if (moveAnchor || !(options_ & goRangeSelect)) anchor_ = current_;
  if (options_ & goRowSelect) anchor_.X = current_.X;
  // Scrolling first means the rectangles below are measured against the new top-left.
  if (show) ScrollToCell(col, row);
  InvalidateRect(oldSel);
  InvalidateRect(Selection());
  // The old and new current cells are repainted separately so their focus state is redrawn.
  InvalidateCell(oldCur.X, oldCur.Y);
  InvalidateCell(col, row);
  if (editorMode_) UpdateEditorPosition();
}

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) { MoveCurrent(col, row, moveAnchor, true); }

void TCustomGrid::ScrollToCell(int col, int row) {
  // Each axis is handled on its own, and a target in the fixed part leaves that axis unscrolled. A
  // cell before the top-left becomes the top-left. A cell past the last fully visible one makes
  // the view scroll just far enough to show it fully. A cell already visible changes nothing.
  TGridDrawInfo info;
  CalcDrawInfo(info);
  int left = topLeft_.X, top = topLeft_.Y;
  if (col >= fixedCols_) {
    if (col < left) left = col;
    else if (col > info.Horz.LastFullVisibleCell) {
      // Walk left from col until the columns no longer fit after the fixed part.
      TGridCoord maxTl = CalcMaxTopLeft({col, row}, info);
      left = std::max(left, maxTl.X);
    }
  }
  if (row >= fixedRows_) {
    if (row < top) top = row;
    else if (row > info.Vert.LastFullVisibleCell) {
      TGridCoord maxTl = CalcMaxTopLeft({col, row}, info);
      top = std::max(top, maxTl.Y);
    }
  }
  MoveTopLeft(left, top);
}

TGridCoord TCustomGrid::CalcMaxTopLeft(const TGridCoord& coord, const TGridDrawInfo& info) const {
  auto calc = [&](const TGridAxisDrawInfo& axis, bool horizontal, int start) {
    int result = start;
    int line = axis.EffectiveLineWidth;
    int i = start;
    int end = axis.GridExtent - axis.FooterExtent;
    int used = axis.FixedBoundary;
    while (i >= axis.FixedCellCount) {
      int ext = AxisCellExtent(horizontal, i);
      // Hidden cells cost no space and are taken in, so the view starts at them.
      if (ext < 0) {  // hidden cell with its line
        result = i;
        --i;
        continue;
      }
      used += ext + line;
      // The start cell never breaks the loop, so a cell wider than the space still becomes its own
      // top-left.
      if (used > end + (i == start ? line : 0) && i != start) break;
      result = i;
      --i;
    }
    // The result is never inside the fixed part.
    return std::max(result, axis.FixedCellCount);
  };
  // A coordinate inside the fixed part is raised to the first scrolled cell before the walk.
  return {calc(info.Horz, true, std::max(coord.X, info.Horz.FixedCellCount)),
          calc(info.Vert, false, std::max(coord.Y, info.Vert.FixedCellCount))};
}

void TCustomGrid::MoveTopLeft(int col, int row) {
  // Both values are clamped into the scrolled range. An unchanged result returns without notifying
  // or repainting.
  col = std::max(fixedCols_, std::min(col, ColCount() - 1));
  row = std::max(fixedRows_, std::min(row, RowCount() - 1));
  if (col == topLeft_.X && row == topLeft_.Y) return;
  SetTopLeft(col, row);
}

void TCustomGrid::SetTopLeft(int col, int row) {
  // There is no clamping here, so callers must pass valid cells. Order matters: hook, scroll bar
  // sync under the guard, repaint, then the editor follows the cell.
  topLeft_ = {col, row};
  TopLeftChanged();
  UpdateScrollPos();
  InvalidateGrid();
  if (editorMode_) UpdateEditorPosition();
}

int TCustomGrid::VisibleColCount() const {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // Counts cells from the top-left through the last fully visible one. CalcAxis starts
  // LastFullVisibleCell at the first scrolled cell, so a view whose first cell is cut off still
  // reports 1.
  return std::max(1, info.Horz.LastFullVisibleCell - topLeft_.X + 1);
}

int TCustomGrid::VisibleRowCount() const {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return std::max(1, info.Vert.LastFullVisibleCell - topLeft_.Y + 1);
}

// ---- measuring ----------------------------------------------------------------------------

int TCustomGrid::ClientWidth() const { return viewport()->width(); }
int TCustomGrid::ClientHeight() const { return viewport()->height(); }

void TCustomGrid::CalcFixedInfo(TGridDrawInfo& info) const {
  // FixedBoundary is the pixel width of the fixed cells plus one line each, with lines counted
  // only when the fixed-line option is on. One fixed column of width 64 with line width 1 gives
  // 65. Hidden fixed cells add nothing.
  auto fixed = [&](TGridAxisDrawInfo& axis, bool horizontal, int fixedCount, int first, int count,
                   int extent, TGridOption fixedLine) {
    axis.EffectiveLineWidth = (options_ & fixedLine) ? gridLineWidth_ : 0;
    axis.FixedBoundary = 0;
    for (int i = 0; i < fixedCount; ++i) {
      int e = AxisCellExtent(horizontal, i);
      if (e < 0) continue;
      axis.FixedBoundary += e + axis.EffectiveLineWidth;
    }
    axis.FixedCellCount = fixedCount;
    axis.FirstGridCell = first;
    axis.GridCellCount = count;
    axis.GridExtent = extent;
  };
  fixed(info.Horz, true, fixedCols_, topLeft_.X, ColCount(), ClientWidth(), goFixedVertLine);
  fixed(info.Vert, false, fixedRows_, topLeft_.Y, RowCount(), ClientHeight(), goFixedHorzLine);
}

void TCustomGrid::CalcAxis(TGridAxisDrawInfo& axis, bool horizontal, int extent) const {
  const int line = axis.EffectiveLineWidth;
  axis.GridExtent = extent;
  axis.GridBoundary = axis.FixedBoundary;
  axis.FullVisBoundary = axis.FixedBoundary;
  axis.LastFullVisibleCell = axis.FirstGridCell;
  for (int i = axis.FirstGridCell; i < axis.GridCellCount; ++i) {
    int e = AxisCellExtent(horizontal, i);
    if (e < 0) {  // hidden with its line
      // A hidden cell counts as visible while the cells before it still end inside the extent.
      if (axis.GridBoundary <= extent) axis.LastFullVisibleCell = i;
      continue;
    }
    axis.GridBoundary += e + line;
    // The extra line of tolerance lets a cell whose trailing line falls off the edge still count
    // as fully visible.
    if (axis.GridBoundary > extent + line) {
      axis.GridBoundary = extent;
      break;
    }
    axis.LastFullVisibleCell = i;
    axis.FullVisBoundary = axis.GridBoundary;
  }
}

void TCustomGrid::CalcDrawInfoXY(TGridDrawInfo& info, int useWidth, int useHeight) const {
  CalcFixedInfo(info);
  // Lines of the scrolled part follow the data line options when they are on.
  if (options_ & goVertLine) info.Horz.EffectiveLineWidth = gridLineWidth_;
  if (options_ & goHorzLine) info.Vert.EffectiveLineWidth = gridLineWidth_;
  // FixedBoundary keeps the width computed from the fixed-line options; only the scrolled cells
  // use the override. When data lines are off, the scrolled part keeps the fixed-line width.
  CalcAxis(info.Horz, true, useWidth);
  CalcAxis(info.Vert, false, useHeight);
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& info) const { CalcDrawInfoXY(info, ClientWidth(), ClientHeight()); }

QRect TCustomGrid::CellRect(int col, int row) const { return BoxRect(col, row, col, row); }

QRect TCustomGrid::BoxRect(int left, int top, int right, int bottom) const {
  // Corners may come in either order. Any index outside the grid yields an empty QRect.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < 0 || top < 0 || right >= ColCount() || bottom >= RowCount()) return QRect();
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // Start and end of a run of cells along one axis; false when the run is not visible.
  auto axisSpan = [&](const TGridAxisDrawInfo& axis, bool horizontal, int from, int to, int& start,
                      int& end) {
    const int line = axis.EffectiveLineWidth;
    // A run that starts in the fixed part but ends in cells scrolled off before FirstGridCell is
    // cut at the last fixed cell.
    if (from < axis.FixedCellCount && to >= axis.FixedCellCount && to < axis.FirstGridCell) to = axis.FixedCellCount - 1;
    // A run starting in scrolled-off cells begins at the first shown cell, or is invisible if it
    // ends before that cell.
    if (from >= axis.FixedCellCount && from < axis.FirstGridCell) {
      if (to < axis.FirstGridCell) return false;
      from = axis.FirstGridCell;
    }
    int pos = 0;
    int i = 0;
    if (from >= axis.FixedCellCount) {
      pos = axis.FixedBoundary;
      i = axis.FirstGridCell;
    }
    for (; i < from; ++i) {
      int e = AxisCellExtent(horizontal, i);
      if (e >= 0) pos += e + line;
    }
    // A run starting at or past the visible extent is not shown.
    if (pos >= axis.GridExtent) return false;
    start = pos;
    int last = to;
    if (to >= axis.FixedCellCount && from < axis.FixedCellCount) {
      // Runs across the fixed part continue at the first scrolled cell.
      for (; i < axis.FixedCellCount; ++i) {
        int e = AxisCellExtent(horizontal, i);
        if (e >= 0) pos += e + line;
      }
      i = axis.FirstGridCell;
    }
    for (; i <= last; ++i) {
      int e = AxisCellExtent(horizontal, i);
      if (e >= 0) pos += e + line;
      if (pos >= axis.GridExtent) break;
    }
    end = std::min(pos - line, axis.GridExtent);
    if (end < start) end = start;
    return true;
  };
  int l, r, t, b;
  if (!axisSpan(info.Horz, true, left, right, l, r)) return QRect();
  if (!axisSpan(info.Vert, false, top, bottom, t, b)) return QRect();
  // A hidden single column collapses to zero width.
  if (ColWidths(left) < 0 && left == right) r = l;
  return RectLTRB(l, t, r, b);
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  auto find = [&](const TGridAxisDrawInfo& axis, bool horizontal, int p) {
    // Pixels past GridBoundary lie beyond the last cell on that axis.
    if (p < 0 || p >= axis.GridBoundary) return -1;
    const int line = axis.EffectiveLineWidth;
    int pos = 0;
    for (int i = 0; i < axis.GridCellCount; ++i) {
      // After the fixed cells, the walk jumps to the first scrolled cell and restarts at the fixed
      // boundary.
      if (i == axis.FixedCellCount) {
        i = axis.FirstGridCell;
        pos = axis.FixedBoundary;
        if (i >= axis.GridCellCount) break;
      }
      int e = AxisCellExtent(horizontal, i);
      if (e < 0) continue;
      pos += e + line;
      // pos already includes the line, so a line's pixels map to the cell before it.
      if (p < pos) return i;
    }
    return -1;
  };
  TGridCoord c{find(info.Horz, true, x), find(info.Vert, false, y)};
  // A miss on either axis yields (-1,-1), so callers can test X alone.
  if (c.X < 0 || c.Y < 0) return {-1, -1};
  return c;
}

// ---- invalidation -------------------------------------------------------------------------

void TCustomGrid::InvalidateClientRect(const QRect& r) {
  // Empty rectangles, such as BoxRect results for off-screen cells, are dropped.
  if (!r.isEmpty()) viewport()->update(r);
}

// Going through InvalidateRect also repaints the lines around the cell.
void TCustomGrid::InvalidateCell(int col, int row) { InvalidateRect({col, row, col, row}); }

void TCustomGrid::InvalidateRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // An off-screen row gives an empty box and nothing is repainted.
  QRect r = BoxRect(0, row, ColCount() - 1, row);
  if (r.isEmpty()) return;
  // Row lines sit under each row: the line above belongs to the previous row.
  r = RectLTRB(0, r.y() - gridLineWidth_, ClientWidth(), RectBottom(r) + gridLineWidth_);
  InvalidateClientRect(r);
}

void TCustomGrid::InvalidateCol(int col) {
  if (col < 0 || col >= ColCount()) return;
  QRect r = BoxRect(col, 0, col, RowCount() - 1);
  if (r.isEmpty()) return;
  // Widened by one line on each side and stretched over the full client height.
  InvalidateClientRect(RectLTRB(r.x() - gridLineWidth_, 0, RectRight(r) + gridLineWidth_, ClientHeight()));
}

void TCustomGrid::InvalidateRect(const TGridRect& g) {
  // BoxRect covers only the visible part of the box.
  QRect r = BoxRect(g.Left, g.Top, g.Right, g.Bottom);
  if (r.isEmpty() && (g.Left != g.Right)) return;
  // Include the grid lines around the box.
  InvalidateClientRect(r.adjusted(-gridLineWidth_, -gridLineWidth_, gridLineWidth_, gridLineWidth_));
}

// Schedules a repaint of the whole viewport; Paint runs in the resulting paintEvent.
void TCustomGrid::InvalidateGrid() { viewport()->update(); }

// ---- editor -------------------------------------------------------------------------------

QWidget* TCustomGrid::CreateEditor() { return nullptr; }
bool TCustomGrid::CanEditAcceptKey(QChar) const { return true; }
// True only while goEditing is set.
bool TCustomGrid::CanEditModify() { return options_ & goEditing; }
bool TCustomGrid::CanEditShow() const {
  // The editor can show only with editing on, row selection off, and the current cell in the
  // scrolled region.
  return (options_ & goEditing) && !(options_ & goRowSelect) && current_.X >= fixedCols_ && current_.Y >= fixedRows_;
}
QString TCustomGrid::GetEditMask(int, int) const { return QString(); }
QString TCustomGrid::GetEditText(int, int) const { return QString(); }
void TCustomGrid::SetEditText(int, int, const QString&) {}

void TCustomGrid::SetEditorMode(bool on) {
  if (on) ShowEditor();
  else HideEditor();
}

// The editor is created once and then reused. editorMode_ becomes true even when CreateEditor
// returns null, in which case nothing is shown.
void TCustomGrid::ShowEditor() {
  if (!CanEditShow()) return;
  if (!editor_) editor_ = CreateEditor();
  editorMode_ = true;
  if (editor_) {
    UpdateEditorPosition();
    editor_->show();
    // The editor of a focused grid takes the keyboard.
    if (hasFocus()) editor_->setFocus(Qt::OtherFocusReason);
  }
}

void TCustomGrid::HideEditor() {
  // The widget is only hidden, so a later ShowEditor reuses it.
  editorMode_ = false;
  if (editor_) editor_->hide();
}

void TCustomGrid::InvalidateEditor() {
  // Only repositions an editor that exists and is in editor mode.
  if (editor_ && editorMode_) UpdateEditorPosition();
}

void TCustomGrid::UpdateEditorPosition() {
  if (!editor_) return;
  // CellRect is in viewport coordinates and is shifted by the viewport's offset inside the scroll
  // area. When the cell is off screen the editor is hidden.
  QRect r = CellRect(current_.X, current_.Y);
  if (r.isEmpty()) editor_->hide();
  else editor_->setGeometry(r.translated(viewport()->pos()));
}

// ---- notifications (defaults) -------------------------------------------------------------

void TCustomGrid::ColWidthsChanged() {}
// Default hooks do nothing. SelectCell allows every cell.
void TCustomGrid::RowHeightsChanged() {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}
void TCustomGrid::TopLeftChanged() {}
void TCustomGrid::SizeChanged(int, int) {}
bool TCustomGrid::SelectCell(int, int) { return true; }

void TCustomGrid::TimedScroll(unsigned direction) {
  // Moves one cell per timer tick in each flagged direction, staying in the scrolled region; (3,4)
  // with sdRight|sdDown becomes (4,5). While selecting, the anchor stays so the range grows.
  TGridCoord c = current_;
  if (direction & sdLeft) c.X = std::max(fixedCols_, c.X - 1);
  if (direction & sdRight) c.X = std::min(ColCount() - 1, c.X + 1);
  if (direction & sdUp) c.Y = std::max(fixedRows_, c.Y - 1);
  if (direction & sdDown) c.Y = std::min(RowCount() - 1, c.Y + 1);
  if (!(c == current_)) MoveCurrent(c.X, c.Y, state_ != gsSelecting, true);
}

void TCustomGrid::UpdateScrollRange() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // Measuring from the last cell makes the maximum scroll leave the last column and row fully
  // visible at the far edges.
  TGridCoord maxTl = CalcMaxTopLeft({ColCount() - 1, RowCount() - 1}, info);
  updatingScrollBars_ = true;
  // Ranges and page steps are in cell indices: from the fixed count to the largest useful
  // top-left, paging by the visible cell count.
  horizontalScrollBar()->setRange(fixedCols_, std::max(fixedCols_, maxTl.X));
  horizontalScrollBar()->setPageStep(std::max(1, info.Horz.LastFullVisibleCell - topLeft_.X + 1));
  verticalScrollBar()->setRange(fixedRows_, std::max(fixedRows_, maxTl.Y));
  verticalScrollBar()->setPageStep(std::max(1, info.Vert.LastFullVisibleCell - topLeft_.Y + 1));
  updatingScrollBars_ = false;
  UpdateScrollPos();
}

void TCustomGrid::UpdateScrollPos() {
  // The flag makes the connected lambdas ignore any signal raised while the values are set here.
  updatingScrollBars_ = true;
  horizontalScrollBar()->setValue(topLeft_.X);
  verticalScrollBar()->setValue(topLeft_.Y);
  updatingScrollBars_ = false;
}

void TCustomGrid::ModifyScrollBar(Qt::Orientation bar, int, int pos) {
  // The action code is ignored; MoveTopLeft clamps the position.
  if (bar == Qt::Horizontal) MoveTopLeft(pos, topLeft_.Y);
  else MoveTopLeft(topLeft_.X, pos);
}

// The empty body stops the base class from shifting viewport pixels. SetTopLeft repaints instead.
void TCustomGrid::scrollContentsBy(int, int) {
  // Scrolling is by cells and follows MoveTopLeft; the scroll bars only report actions.
}

// ---- moving -------------------------------------------------------------------------------

void TCustomGrid::MoveColumn(int fromIndex, int toIndex) {
  // Same, negative or out-of-range indices are silently ignored. QVector::move shifts the items
  // between them, so moving 1 to 3 turns [a,b,c,d] into [a,c,d,b].
  if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= ColCount() || toIndex >= ColCount()) return;
  colWidths_.move(fromIndex, toIndex);
  tabStops_.move(fromIndex, toIndex);
  ColumnMoved(fromIndex, toIndex);
  InvalidateGrid();
}

void TCustomGrid::MoveRow(int fromIndex, int toIndex) {
  if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= RowCount() || toIndex >= RowCount()) return;
  rowHeights_.move(fromIndex, toIndex);
  RowMoved(fromIndex, toIndex);
  InvalidateGrid();
}

void TCustomGrid::ScrollClientArea(int dx, int dy, const QRect& area) {
  // Shifts existing pixels within the area; exposed parts get repainted.
  viewport()->scroll(dx, dy, area);
}

void TCustomGrid::ScrollDataInfo(int dx, int dy, const TGridDrawInfo& info) {
  // The area runs from the fixed boundaries to the extents, so fixed rows and columns are left out
  // of the shift.
  QRect area = RectLTRB(info.Horz.FixedBoundary, info.Vert.FixedBoundary, info.Horz.GridExtent, info.Vert.GridExtent);
  ScrollClientArea(dx, dy, area);
}

// ---- painting -----------------------------------------------------------------------------

bool TCustomGrid::CellIsFocused(int col, int row) const {
  // A cell shows focus only while the grid widget itself has keyboard focus.
  return hasFocus() && col == current_.X && row == current_.Y;
}

void TCustomGrid::DrawGridLines(const TGridDrawInfo& info) {
  // Lines are filled rectangles lw pixels wide after each cell, black for fixed lines and light
  // grey for data lines. painter_ is valid only during Paint.
  QPainter* p = painter_;
  const int lw = gridLineWidth_;
  if (lw <= 0) return;
  const QColor lineColor(Qt::black);
  const QColor dataLineColor(192, 192, 192);
  auto vlines = [&](int fromCell, int toCell, int x0, int top, int bottom, QColor c) {
    int x = x0;
    // Each run stops once it passes the extent, and hidden cells add no line.
    for (int i = fromCell; i < toCell && x < info.Horz.GridExtent; ++i) {
      int e = AxisCellExtent(true, i);
      if (e < 0) continue;
      x += e;
      p->fillRect(RectLTRB(x, top, x + lw, bottom), c);
      x += lw;
    }
  };
  auto hlines = [&](int fromCell, int toCell, int y0, int left, int right, QColor c) {
    int y = y0;
    for (int i = fromCell; i < toCell && y < info.Vert.GridExtent; ++i) {
      int e = AxisCellExtent(false, i);
      if (e < 0) continue;
      y += e;
      p->fillRect(RectLTRB(left, y, right, y + lw), c);
      y += lw;
    }
  };
  const int gb = info.Vert.GridBoundary, gr = info.Horz.GridBoundary;
  // Lines between fixed columns run down to the vertical grid boundary, through both fixed and
  // scrolled rows.
  if (options_ & goFixedVertLine) vlines(0, fixedCols_, 0, 0, gb, lineColor);
  if (options_ & goFixedHorzLine) hlines(0, fixedRows_, 0, 0, gr, lineColor);
  if (options_ & goVertLine) vlines(topLeft_.X, ColCount(), info.Horz.FixedBoundary, info.Vert.FixedBoundary, gb, dataLineColor);
  // Lines between scrolled columns within the fixed rows use the fixed colour.
  if (options_ & goFixedVertLine) vlines(topLeft_.X, ColCount(), info.Horz.FixedBoundary, 0, info.Vert.FixedBoundary, lineColor);
  if (options_ & goHorzLine) hlines(topLeft_.Y, RowCount(), info.Vert.FixedBoundary, info.Horz.FixedBoundary, gr, dataLineColor);
  if (options_ & goFixedHorzLine) hlines(topLeft_.Y, RowCount(), info.Vert.FixedBoundary, 0, info.Horz.FixedBoundary, lineColor);
}

void TCustomGrid::Paint() {
  // Needs painter_ and paintClip_ set by paintEvent or RenderClient. Lines go first, then cells
  // fill the spaces between them.
  TGridDrawInfo info;
  CalcDrawInfo(info);
  DrawGridLines(info);
  const TGridRect sel = Selection();
  // Cells: fixed top-left block, fixed rows, fixed columns, then the scrolled cells.
  auto block = [&](int c0, int c1, int r0, int r1, int x0, int y0, bool fixed) {
    int y = y0;
    for (int r = r0; r < r1 && y < info.Vert.GridExtent; ++r) {
      int h = RowHeights(r);
      // Hidden rows are skipped without advancing y.
      if (h < 0) continue;
      int x = x0;
      for (int c = c0; c < c1 && x < info.Horz.GridExtent; ++c) {
        int w = ColWidths(c);
        if (w < 0) continue;
        QRect rc(x, y, w, h);
        // Cells outside the update rectangle, with a one-pixel margin, are skipped, so partial
        // repaints draw only the affected cells.
        if (rc.adjusted(-1, -1, 1, 1).intersects(paintClip_)) {
          TGridDrawState st;
          if (fixed) st |= gdFixed;
          // Fixed cells are never drawn as selected.
          if (!fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom) st |= gdSelected;
          if (CellIsFocused(c, r)) st |= gdFocused;
          // The focused cell is not drawn while a visible editor covers it.
          if (!(st & gdFocused) || !editorMode_ || !editor_ || !editor_->isVisible()) {
            painter_->save();
            // Per-cell clipping keeps DrawCell inside its cell; restore() drops the clip again.
            painter_->setClipRect(rc.intersected(paintClip_));
            DrawCell(c, r, rc, st);
            painter_->restore();
          }
        }
        x += w + (c < fixedCols_ ? info.Horz.EffectiveLineWidth : info.Horz.EffectiveLineWidth);
      }
      y += h + info.Vert.EffectiveLineWidth;
    }
  };
  block(0, fixedCols_, 0, fixedRows_, 0, 0, true);
  block(topLeft_.X, ColCount(), 0, fixedRows_, info.Horz.FixedBoundary, 0, true);
  block(0, fixedCols_, topLeft_.Y, RowCount(), 0, info.Vert.FixedBoundary, true);
  block(topLeft_.X, ColCount(), topLeft_.Y, RowCount(), info.Horz.FixedBoundary, info.Vert.FixedBoundary, false);
  // Background beyond the last cells.
  const QColor bg = palette().color(QPalette::Base);
  // The strip right of the last column spans the full height.
  if (info.Horz.GridBoundary < info.Horz.GridExtent)
    painter_->fillRect(RectLTRB(info.Horz.GridBoundary, 0, info.Horz.GridExtent, info.Vert.GridExtent), bg);
  // The strip below the last row stops at the horizontal boundary, so the corner is not painted
  // twice.
  if (info.Vert.GridBoundary < info.Vert.GridExtent)
    painter_->fillRect(RectLTRB(0, info.Vert.GridBoundary, info.Horz.GridBoundary, info.Vert.GridExtent), bg);
}

void TCustomGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state) {
  Q_UNUSED(col);
  Q_UNUSED(row);
  // With default drawing off, painting is left entirely to overrides.
  if (!defaultDrawing_) return;
  // Fixed cells take precedence over selection; focus gets no mark here.
  QColor c = (state & gdFixed) ? palette().color(QPalette::Button)
             : (state & gdSelected) ? palette().color(QPalette::Highlight)
                                    : palette().color(QPalette::Base);
  painter_->fillRect(rect, c);
}

void TCustomGrid::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  // painter_ points at this stack painter only while Paint runs, and is cleared again before any
  // exception is rethrown.
  painter_ = &p;
  paintClip_ = e->rect();
  try {
    Paint();
  } catch (...) {
    painter_ = nullptr;
    throw;
  }
  painter_ = nullptr;
}

QImage TCustomGrid::RenderClient() {
  // Paints the whole client area into an image the size of the viewport. The focused cell under a
  // visible editor is skipped by Paint and stays white.
  QImage img(viewport()->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  painter_ = &p;
  paintClip_ = QRect(QPoint(0, 0), viewport()->size());
  try {
    Paint();
  } catch (...) {
    painter_ = nullptr;
    throw;
  }
  painter_ = nullptr;
  return img;
}

bool TCustomGrid::viewportEvent(QEvent* e) {
  return QAbstractScrollArea::viewportEvent(e);
}

void TCustomGrid::resizeEvent(QResizeEvent* e) {
  // A new size changes how many cells fit, so the scroll range and page steps are recomputed.
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRange();
}

// ---- mouse and keys -----------------------------------------------------------------------

void TCustomGrid::CalcSizingState(int x, int y, TGridState& state, int& index, int& sizingPos,
                                  int& sizingOfs, const TGridDrawInfo& info) const {
  // Column edges can be grabbed only inside the fixed rows, and row edges only inside the fixed
  // columns. An edge is grabbed within 2 pixels of a cell's end, before its line. Width 64 at x 66
  // grabs column 0 with offset -2, which keeps the edge under the pointer while dragging.
  state = gsNormal;
  index = -1;
  // Column lines in the fixed rows size columns; row lines in the fixed columns size rows.
  const int tolerance = 2;
  if ((options_ & goColSizing) && y < info.Vert.FixedBoundary) {
    int pos = 0;
    for (int i = 0; i < ColCount(); ++i) {
      if (i == fixedCols_) {
        // As in MouseCoord, scrolled-off cells are skipped after the fixed ones.
        i = topLeft_.X;
        pos = info.Horz.FixedBoundary;
        if (i >= ColCount()) break;
      }
      int w = ColWidths(i);
      if (w < 0) continue;
      pos += w;
      if (std::abs(x - pos) <= tolerance && i >= fixedCols_ - 0) {
        state = gsColSizing;
        index = i;
        sizingPos = pos;
        sizingOfs = pos - x;
        return;
      }
      pos += info.Horz.EffectiveLineWidth;
      if (pos > info.Horz.GridExtent) break;
    }
  }
  if ((options_ & goRowSizing) && x < info.Horz.FixedBoundary) {
    int pos = 0;
    for (int i = 0; i < RowCount(); ++i) {
      if (i == fixedRows_) {
        i = topLeft_.Y;
        pos = info.Vert.FixedBoundary;
        if (i >= RowCount()) break;
      }
      pos += RowHeights(i);
      if (std::abs(y - pos) <= tolerance) {
        state = gsRowSizing;
        index = i;
        sizingPos = pos;
        sizingOfs = pos - y;
        return;
      }
      pos += info.Vert.EffectiveLineWidth;
      if (pos > info.Vert.GridExtent) break;
    }
  }
}

// By default only scrolled columns can be dragged, and only onto scrolled columns.
bool TCustomGrid::BeginColumnDrag(int& origin, int&, const QPoint&) { return origin >= fixedCols_; }
bool TCustomGrid::CheckColumnDrag(int&, int& destination, const QPoint&) { return destination >= fixedCols_; }
bool TCustomGrid::EndColumnDrag(int&, int&, const QPoint&) { return true; }

// Null output pointers are skipped.
TGridState TCustomGrid::SizingStateAt(const QPoint& p, int* index, int* sizingPos, int* sizingOfs) const {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridState state;
  int i = -1, pos = 0, ofs = 0;
  CalcSizingState(p.x(), p.y(), state, i, pos, ofs, info);
  if (index) *index = i;
  if (sizingPos) *sizingPos = pos;
  if (sizingOfs) *sizingOfs = ofs;
  return state;
}

void TCustomGrid::mousePressEvent(QMouseEvent* e) {
  // Only the left button acts. Sizing takes precedence over header drags, which take precedence
  // over selection. Clicks on other fixed cells only take focus.
  if (e->button() != Qt::LeftButton) return;
  setFocus();
  const QPoint p = e->position().toPoint();
  int idx, pos, ofs;
  const TGridState st = SizingStateAt(p, &idx, &pos, &ofs);
  if (st != gsNormal) {
    state_ = st;
    sizingIndex_ = idx;
    sizingPos_ = pos;
    sizingOfs_ = ofs;
    return;
  }
  TGridCoord c = MouseCoord(p.x(), p.y());
  if (c.X < 0) return;
  // A drag starts only from a header cell over a scrolled column with goColMoving set, and only if
  // BeginColumnDrag agrees.
  if (c.Y < fixedRows_ && c.X >= fixedCols_ && (options_ & goColMoving)) {
    int origin = c.X, dest = c.X;
    if (BeginColumnDrag(origin, dest, p)) {
      state_ = gsColMoving;
      moveIndex_ = origin;
      movePos_ = origin;
    }
    return;
  }
  if (c.X >= fixedCols_ && c.Y >= fixedRows_) {
    // Shift extends from the anchor only when range selection is on.
    const bool extend = (e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
    MoveCurrent(c.X, c.Y, !extend, true);
    state_ = gsSelecting;
    // Auto-scroll tick in milliseconds, used once the pointer leaves the cells while selecting.
    scrollTimerInterval_ = 60;
  }
}

void TCustomGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  switch (state_) {
    case gsColSizing: {
      // The cell's left edge is recovered from the stored edge minus its current width. With left
      // 0, offset 1 and pointer x 90, the width becomes 91. The scroll range is refreshed only on
      // release.
      int left = sizingPos_ - ColWidths(sizingIndex_);
      int w = std::max(0, p.x() + sizingOfs_ - left);
      colWidths_[sizingIndex_] = w;
      sizingPos_ = left + w;
      ColWidthsChanged();
      InvalidateGrid();
      return;
    }
    case gsRowSizing: {
      int top = sizingPos_ - RowHeights(sizingIndex_);
      int h = std::max(0, p.y() + sizingOfs_ - top);
      rowHeights_[sizingIndex_] = h;
      sizingPos_ = top + h;
      RowHeightsChanged();
      InvalidateGrid();
      return;
    }
    case gsColMoving: {
      // y 0 means only the column under the pointer matters.
      TGridCoord c = MouseCoord(p.x(), 0);
      if (c.X >= 0) {
        int origin = moveIndex_, dest = c.X;
        // The hook can veto the target or change it.
        if (CheckColumnDrag(origin, dest, p)) movePos_ = dest;
      }
      return;
    }
    case gsSelecting: {
      TGridDrawInfo info;
      CalcDrawInfo(info);
      unsigned dir = 0;
      // Direction flags: left over the fixed columns, right past the cells when they fill the
      // width, up over the fixed rows, down at the bottom edge less any footer.
      if (p.x() < info.Horz.FixedBoundary) dir |= sdLeft;
      if (p.x() >= info.Horz.GridBoundary && info.Horz.GridBoundary >= info.Horz.GridExtent) dir |= sdRight;
      if (p.y() < info.Vert.FixedBoundary) dir |= sdUp;
      if (p.y() >= info.Vert.GridExtent - info.Vert.FooterExtent) dir |= sdDown;
      if (dir) {
        // The timer starts once; each move only updates the direction, and timerEvent then calls
        // TimedScroll.
        if (!scrollTimer_.isActive()) scrollTimer_.start(scrollTimerInterval_, this);
        timedDirection_ = dir;
        return;
      }
      // Back over the cells, auto-scroll stops and the selection follows the pointer directly.
      scrollTimer_.stop();
      TGridCoord c = MouseCoord(p.x(), p.y());
      if (c.X >= fixedCols_ && c.Y >= fixedRows_ && !(c == current_)) MoveCurrent(c.X, c.Y, false, true);
      return;
    }
    default: {
      const TGridState st = SizingStateAt(p);
      viewport()->setCursor(st == gsColSizing ? Qt::SplitHCursor : st == gsRowSizing ? Qt::SplitVCursor : Qt::ArrowCursor);
    }
  }
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* e) {
  // A pending column move is applied only when it ends on a different column and EndColumnDrag
  // agrees. Sizing updates the scroll range. All drag indices reset to -1.
  scrollTimer_.stop();
  if (state_ == gsColMoving && movePos_ >= 0 && movePos_ != moveIndex_) {
    int origin = moveIndex_, dest = movePos_;
    if (EndColumnDrag(origin, dest, e->position().toPoint())) MoveColumn(origin, dest);
  }
  if (state_ == gsColSizing || state_ == gsRowSizing) UpdateScrollRange();
  state_ = gsNormal;
  moveIndex_ = movePos_ = sizingIndex_ = -1;
}

void TCustomGrid::timerEvent(QTimerEvent* e) {
  // Only the auto-scroll timer is handled here; other timers go to the base class.
  if (e->timerId() == scrollTimer_.timerId()) {
    TimedScroll(timedDirection_);
    return;
  }
  QAbstractScrollArea::timerEvent(e);
}

void TCustomGrid::keyPressEvent(QKeyEvent* e) {
  TGridCoord c = current_;
  // Page keys move by the number of fully visible rows, at least one.
  const int page = std::max(1, VisibleRowCount());
  switch (e->key()) {
    case Qt::Key_Up: --c.Y; break;
    case Qt::Key_Down: ++c.Y; break;
    case Qt::Key_Left: --c.X; break;
    case Qt::Key_Right: ++c.X; break;
    case Qt::Key_PageUp: c.Y -= page; break;
    case Qt::Key_PageDown: c.Y += page; break;
    // Ctrl+Home and Ctrl+End also jump to the first scrolled row or the last row.
    case Qt::Key_Home: c.X = fixedCols_; if (e->modifiers() & Qt::ControlModifier) c.Y = fixedRows_; break;
    case Qt::Key_End: c.X = ColCount() - 1; if (e->modifiers() & Qt::ControlModifier) c.Y = RowCount() - 1; break;
    case Qt::Key_Tab:
      if (!(options_ & goTabs)) { QAbstractScrollArea::keyPressEvent(e); return; }
      // Tab skips columns without a tab stop. From column 1, with stops off at 2 and 3, it lands
      // on 4. Past the last column it does nothing.
      do { ++c.X; } while (c.X < ColCount() && !TabStops(c.X));
      if (c.X >= ColCount()) return;
      break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  // The target is clamped into the scrolled region, so arrow keys stop at the edges.
  c.X = std::max(fixedCols_, std::min(c.X, ColCount() - 1));
  c.Y = std::max(fixedRows_, std::min(c.Y, RowCount() - 1));
  const bool extend = (e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
  if (!(c == current_)) MoveCurrent(c.X, c.Y, !extend, true);
}
