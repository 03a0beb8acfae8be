// Painting of the list grid: grid lines, indicator, titles (with multi-line headers), data
// cells with striping and highlighting, the filler row and footers.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "grid/DBGridEh.h"
#include "grid/DBGridEhShownText.h"
#include "grid/ImgListEh.h"

namespace {
QColor Q(TColor c) { return ToQColor(c); }
}  // namespace

// Paints the rectangle in the given colour and also records that colour in cellBrush_, even when
// the rectangle is empty. The flat 3D frame draws its bottom and right edges in cellBrush_, so the
// colour of the last fill before the frame decides how those edges look.
void TCustomDBGridEh::FillRect(const QRect& r, TColor c) {
  cellBrush_ = c;
  if (!r.isEmpty()) Painter()->fillRect(r, Q(c));
}

// ---- measuring ----------------------------------------------------------------------------

void TCustomDBGridEh::CalcDrawInfoXY(TGridDrawInfo& info, int useWidth, int useHeight) const {
  // The base class fills the general measures first; only the frozen and footer extents are added
  // here.
  TCustomGrid::CalcDrawInfoXY(info, useWidth, useHeight);
  // Frozen columns are the last fixed columns.
  info.Horz.FrozenExtent = 0;
  const int fixed = FixedCols();
  // Frozen columns are the last frozenCols_ of the fixed ones. With 3 fixed and 2 frozen columns
  // of widths 40 and 50 and a line width of 1, columns 1 and 2 give 41 + 51 = 92. The start is
  // clamped at 0, and hidden columns (negative width) add nothing.
  for (int i = std::max(0, fixed - std::max(0, frozenCols_)); i < fixed && frozenCols_ > 0; ++i)
    if (ColWidths(i) >= 0) info.Horz.FrozenExtent += ColWidths(i) + info.Horz.EffectiveLineWidth;
  // Footer rows stand at the bottom; their extent is what the walk reached of them.
  info.Vert.FooterExtent = 0;
  // Footer rows are the last footerRowCount_ rows. With 20 rows and 2 footers they are rows 18 and
  // 19; if the last fully visible row is 18, only row 18's height and line are counted.
  if (footerRowCount_ > 0) {
    const int firstFooter = RowCount() - footerRowCount_;
    for (int r = std::max(firstFooter, TopRow()); r <= info.Vert.LastFullVisibleCell && r < RowCount(); ++r)
      info.Vert.FooterExtent += RowHeights(r) + info.Vert.EffectiveLineWidth;
  }
}

// ---- colours ------------------------------------------------------------------------------

bool TCustomDBGridEh::OwnsFocus() const {
  // Focus counts as the grid's when the focused widget is the grid itself, its viewport or its
  // in-place editor, so editing a cell does not turn off the focused colours.
  QWidget* f = QApplication::focusWidget();
  return f && (f == this || f == viewport() || (InplaceEditor() && f == InplaceEditor()));
}

// Returns true when the cell is to be drawn highlighted, with font and background already changed;
// the caller then adds gdSelected. A style object, when set, decides everything.
bool TCustomDBGridEh::GetHighlightColors(int aCol, int aRow, TFontEh& font, TColor& background,
                                         TGridDrawState& state, int dataRow, int dataCol) {
  if (style_) return style_->GetHighlightColors(this, aCol, font, background, state, dataRow, dataCol, aRow);
  // Unlike OwnsFocus, hasFocus here covers the grid widget alone.
  const bool focusHighlight = hasFocus() && (optionsEh_ & dghHighlightFocus);
  bool hl = ((state & gdSelected) || (aRow == Row() && (options_ & dgRowSelect))) &&
            ((options_ & dgAlwaysShowSelection) || focusHighlight);
  // While updates are locked, only whole-row selection keeps its highlight.
  if (updateLock_ > 0) hl = hl && (options_ & dgRowSelect);
  if (!hl) return false;
  // With focus, selected cells take the system highlight. Without focus, the current cell (or the
  // current row under row select) turns dark grey and other selected cells turn button-face,
  // keeping their font colour.
  if (OwnsFocus()) {
    background = clHighlight;
    font.Color = clHighlightText;
  } else if (aRow == Row() && (aCol == Col() || (options_ & dgRowSelect))) {
    background = clBtnShadow;
    font.Color = clHighlightText;
  } else {
    background = clBtnFace;
  }
  return true;
}

// Leaves the colours untouched and returns false for an unselected cell. The style receives three
// flags: not a data column (indicator), title or filter row, and filler row.
bool TCustomDBGridEh::GetFixedCellColors(int aCol, int aRow, TFontEh& font, TColor& background, bool selected) {
  if (!selected) return false;
  const TCellTypeEh t = GetCellType(aCol, aRow);
  if (style_)
    return style_->GetFixedCellColors(this, font, background, selected, !t.dataColumn,
                                      t.rowArea == caTitle || t.rowArea == caFilter, t.rowArea == caFiller);
  background = OwnsFocus() ? clHighlight : clBtnFace;
  if (OwnsFocus()) font.Color = clHighlightText;
  return true;
}

// The tests run in order, so footers and the filler row are decided before the general fixed/data
// rules. For example, a frozen data cell is fixed and in a data column, so dghFrozen3D decides it
// rather than dghFixed3D.
bool TCustomDBGridEh::UsesCell3DFrame(int aCol, int aRow, TGridDrawState state) const {
  const TCellTypeEh t = GetCellType(aCol, aRow);
  const bool fixed = state & gdFixed;
  if (t.rowArea == caFooter) return optionsEh_ & dghFooter3D;
  // The indicator cell of the filler row is raised only when fixed cells are 3D, data or frozen
  // cells are 3D as well, and footers exist.
  if (t.rowArea == caFiller && !t.dataColumn)
    return (optionsEh_ & dghFixed3D) && (optionsEh_ & (dghData3D | dghFrozen3D)) && footerRowCount_ > 0;
  if (fixed && t.dataColumn && t.rowArea == caData) return optionsEh_ & dghFrozen3D;
  if (fixed) return (optionsEh_ & dghFixed3D) && t.rowArea != caFiller;
  return optionsEh_ & dghData3D;
}

// ---- frames -------------------------------------------------------------------------------

void TCustomDBGridEh::PaintCell3DFrame(QRect rect, bool rightSide, bool leftSide, bool highlighted, bool pressed) {
  // Draws 1-pixel edges inside rect. A highlighted or pressed cell looks sunken because the light
  // and dark colours swap sides.
  QPainter* p = Painter();
  const bool sunken = highlighted || pressed;
  const QColor light = Q(clBtnHighlight), dark = Q(clBtnShadow);
  const QColor tl = sunken ? dark : light, br = sunken ? light : dark;
  // r and b are the last pixel column and row inside rect, hence the -1.
  const int l = rect.x(), t = rect.y(), r = RectRight(rect) - 1, b = RectBottom(rect) - 1;
  // Flat frames paint the bottom and right edges in the cell's fill colour so that only the top
  // and left edges show.
  if (flat_) {
    const QColor brush = Q(cellBrush_);
    p->fillRect(RectLTRB(l, b, r + 1, b + 1), brush);
    if (rightSide) p->fillRect(RectLTRB(r, t, r + 1, b + 1), brush);
    p->fillRect(RectLTRB(l, t, r + 1, t + 1), tl);
    if (leftSide) p->fillRect(RectLTRB(l, t, l + 1, b + 1), tl);
    return;
  }
  // The bottom and right edges are drawn after the top and left ones, so at the shared corners the
  // lower-right colour wins.
  p->fillRect(RectLTRB(l, t, r + 1, t + 1), tl);
  if (leftSide) p->fillRect(RectLTRB(l, t, l + 1, b + 1), tl);
  p->fillRect(RectLTRB(l, b, r + 1, b + 1), br);
  if (rightSide) p->fillRect(RectLTRB(r, t, r + 1, b + 1), br);
}

// ---- paint loop ---------------------------------------------------------------------------

void TCustomDBGridEh::Paint() {
  // No painting while a layout is in progress.
  if (inLayout_) return;
  QPainter* p = Painter();
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TColor fixedLine = flat_ ? clBtnShadow : clBlack;
  // On a silver grid, silver lines would not show, so data lines turn grey.
  const TColor dataLine = ColorToRGB(color_) == clSilver ? clGray : clSilver;
  const int lw = GridLineWidth();
  const int fixedCols = FixedCols(), fixedRows = FixedRows();
  const int gbH = info.Horz.GridBoundary, gbV = info.Vert.GridBoundary;
  const int fbH = info.Horz.FixedBoundary, fbV = info.Vert.FixedBoundary;
  const bool vOn = options_ & dgColLines, hOn = options_ & dgRowLines;

  // Lines after each cell of a block; a switched-off direction takes the block's background.
  auto lines = [&](int c0, int c1, int x0, int xEnd, int r0, int r1, int y0, int yEnd, TColor lineColor,
                   TColor background) {
    // Hidden columns and rows (negative size) are skipped without a line. A line runs at the far
    // side of each cell, so x advances by the width before drawing and by lw after it.
    if (lw <= 0) return;
    const QColor vc = Q(vOn ? lineColor : background), hc = Q(hOn ? lineColor : background);
    auto vertical = [&] {
      int x = x0;
      for (int c = c0; c < c1 && x < xEnd; ++c) {
        const int w = ColWidths(c);
        if (w < 0) continue;
        x += w;
        p->fillRect(RectLTRB(x, y0, x + lw, yEnd), vc);
        x += lw;
      }
    };
    auto horizontal = [&] {
      int y = y0;
      for (int r = r0; r < r1 && y < yEnd; ++r) {
        const int h = RowHeights(r);
        if (h < 0) continue;
        y += h;
        p->fillRect(RectLTRB(x0, y, xEnd, y + lw), hc);
        y += lw;
      }
    };
    // The direction that is switched on is drawn second so that it covers the background-coloured
    // strokes at crossings. With row lines on, the horizontal lines cross over the vertical ones.
    if (hOn) {
      vertical();
      horizontal();
    } else {
      horizontal();
      vertical();
    }
  };
  // Blocks in order: the fixed corner, the title rows over the scrolling columns, the indicator
  // columns beside the scrolling rows, the frozen data columns, and the scrolling data area.
  lines(0, fixedCols, 0, fbH, 0, fixedRows, 0, fbV, fixedLine, fixedColor_);
  lines(LeftCol(), ColCount(), fbH, gbH, 0, fixedRows, 0, fbV, fixedLine, fixedColor_);
  lines(0, fixedCols, 0, fbH, TopRow(), RowCount(), fbV, gbV, fixedLine, fixedColor_);
  // Frozen columns lie inside the fixed width, so their lines use the data colours, from fbH minus
  // the frozen extent up to the fixed boundary. With dghFrozen3D the frames replace these lines.
  if (frozenCols_ > 0 && !(optionsEh_ & dghFrozen3D))
    lines(fixedCols - frozenCols_, fixedCols, fbH - info.Horz.FrozenExtent, fbH - 1, TopRow(), RowCount(), fbV, gbV,
          dataLine, color_);
  lines(LeftCol(), ColCount(), fbH, gbH, TopRow(), RowCount(), fbV, gbV, dataLine, color_);
  // Footers that look raised or button-coloured get the fixed cells' line colours, and a
  // fixed-coloured line is drawn across their top edge.
  if (footerRowCount_ > 0 && ((optionsEh_ & dghFooter3D) || footerColor_ == clBtnFace)) {
    // The cell of the first footer row; an empty rectangle means it is scrolled out of view and
    // nothing is drawn.
    const QRect first = CellRect(ColCount() > fixedCols ? LeftCol() : 0, RowCount() - footerRowCount_);
    if (!first.isEmpty()) {
      lines(LeftCol(), ColCount(), fbH, gbH, RowCount() - footerRowCount_, RowCount(), first.y(), gbV, fixedLine,
            fixedColor_);
      // The separator above the footers starts where the frozen columns start, so it also runs
      // under them.
      if (hOn) p->fillRect(RectLTRB(fbH - info.Horz.FrozenExtent, first.y() - lw, gbH, first.y()), Q(fixedLine));
    }
  }

  // Cells, block by block.
  auto cells = [&](int c0, int c1, int x0, int xEnd, int r0, int r1, int y0, int yEnd, bool fixed) {
    // Walks the visible rows and columns of one block from its top-left position, stopping at the
    // block's far edge; hidden rows and columns take no space.
    int y = y0;
    for (int r = r0; r < r1 && y < yEnd; ++r) {
      const int h = RowHeights(r);
      if (h < 0) continue;
      int x = x0;
      for (int c = c0; c < c1 && x < xEnd; ++c) {
        const int w = ColWidths(c);
        if (w < 0) continue;
        // A cell the grid's edge cuts is laid out whole and shown up to the edge: its text reads
        // as the beginning of what the clerk sees scrolled to it, never fitted to the sliver
        // left (a column of figures shown as ".").
        const QRect cell(x, y, w, h);
        // rc is the part of the cell inside the block. It is inflated by one pixel before the clip
        // test so that a cell whose frame touches the repaint region is redrawn too.
        const QRect rc(x, y, std::min(w, xEnd - x), std::min(h, yEnd - y));
        if (rc.adjusted(-1, -1, 1, 1).intersects(paintClip_)) {
          TGridDrawState st;
          if (fixed) st |= gdFixed;
          // gdFocused goes to the current cell only while the grid owns focus.
          if (OwnsFocus() && c == Col() && r == Row()) st |= gdFocused;
          const TGridRect sel = Selection();
          // Fixed cells never receive gdSelected from the selection; their selected look comes
          // from IsCellSelected in the cell painters.
          if (!fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom) st |= gdSelected;
          // The clip confines DrawCell to rc while DrawCell still lays the cell out at full size;
          // save and restore keep the clip from leaking into the next cell.
          p->save();
          p->setClipRect(rc);
          DrawCell(c, r, cell, st);
          p->restore();
        }
        x += w + info.Horz.EffectiveLineWidth;
      }
      y += h + info.Vert.EffectiveLineWidth;
    }
  };
  // The three fixed blocks are painted as fixed; only the scrolling data block is not.
  cells(0, fixedCols, 0, fbH, 0, fixedRows, 0, fbV, true);
  cells(LeftCol(), ColCount(), fbH, gbH, 0, fixedRows, 0, fbV, true);
  cells(0, fixedCols, 0, fbH, TopRow(), RowCount(), fbV, gbV, true);
  cells(LeftCol(), ColCount(), fbH, gbH, TopRow(), RowCount(), fbV, gbV, false);

  // Beyond the grid.
  FillRect(RectLTRB(gbH, 0, info.Horz.GridExtent, info.Vert.GridExtent), color_);
  FillRect(RectLTRB(0, gbV, gbH, info.Vert.GridExtent), color_);
  // Multi-title headers are flagged as painted while the title cells are drawn; the flags are
  // cleared here so the next paint starts afresh.
  if ((options_ & dgTitles) && useMultiTitle_)
    THeadTreeNode::ForEachNode(headerTree_.get(), [](THeadTreeNode* n) { n->Painted = false; });
  // The rectangle goes round rows that hold records: the one row of an empty list gets none.
  if (DrawsRowFocusRect() && style_ && style_->ShowFocusRect() && dataLink_->Active() &&
      Selection().Top - dataRowOffset_ < dataLink_->RecordCount()) {
    const TGridRect sel = Selection();
    // The box starts at the first frozen column, or at the first column when nothing is frozen,
    // and runs to the last column.
    const QRect r = BoxRect(std::max(0, FixedCols() - std::max(0, frozenCols_)), sel.Top, ColCount() - 1, sel.Bottom);
    if (!r.isEmpty()) {
      p->save();
      QPen pen(Q(clWindowText));
      pen.setStyle(Qt::DotLine);
      p->setPen(pen);
      p->setBrush(Qt::NoBrush);
      // Shrunk by one pixel so the dotted outline falls inside the box.
      p->drawRect(r.adjusted(0, 0, -1, -1));
      p->restore();
    }
  }
  // Drawn last so the drop line lies over every cell.
  PaintDropLine(p);
}

bool TCustomDBGridEh::DrawsRowFocusRect() const {
  // The dotted row rectangle is drawn only under row select, default drawing and focus; it also
  // needs a style that shows focus rectangles.
  return (options_ & dgRowSelect) && DefaultDrawing && OwnsFocus();
}

// ---- one cell -----------------------------------------------------------------------------

void TCustomDBGridEh::DrawCell(int col, int row, const QRect& rect, TGridDrawState state) {
  // While loading, cells show only the grid colour.
  if (loading_) {
    FillRect(rect, color_);
    return;
  }
  const bool threeD = UsesCell3DFrame(col, row, state);
  const TCellTypeEh type = GetCellType(col, row);
  QRect r = rect;
  int dx = 2;
  // A 3D frame takes one pixel on each side, so content moves in by one and dx drops to 1. Flat
  // grids use one pixel less vertically: flat and 3D gives dx 1, dy 0; neither gives dx 2, dy 2.
  if (threeD) {
    r.adjust(1, 1, -1, -1);
    dx = 1;
  }
  const int dy = dx - (flat_ ? 1 : 0);
  // The cell painters set this flag; the frame and multi-title headers read it afterwards.
  // PaintDataCell never sets it, so data-cell frames stay raised.
  highlightedCell_ = false;
  TColumnEh* column = nullptr;
  if (type.dataColumn) {
    // A data column index outside the column list gets only a plain fill.
    if (type.columnIndex < 0 || type.columnIndex >= columns_->Count()) {
      FillRect(rect, color_);
      return;
    }
    column = columns_->Items(type.columnIndex);
  }
  // Non-data columns (the indicator) have no column object.
  if (!column) {
    PaintIndicatorCell(row, r, state, type, threeD);
  } else {
    switch (type.rowArea) {
      case caTitle: PaintTitleCell(column, col, r, state, dx, dy); break;
      case caFilter: {
        TFontEh f = column->Title()->Font();
        TColor bg = column->Title()->Color();
        highlightedCell_ = GetFixedCellColors(col, row, f, bg, IsCellSelected(col, row));
        FillRect(r, bg);
        // The column's filter text, left-aligned.
        const QString filterText = ColumnFilterText(column->Index());
        if (!filterText.isEmpty() && Painter())
          DrawCellText(*Painter(), f, bg, r, false, 2, 2, false, tlTop, taLeftJustify, filterText, 2, 2);
        break;
      }
      case caData:
        // With no active link, or with no footers and a row past the last record, the cell gets
        // only the column colour.
        if (!dataLink_->Active() || (footerRowCount_ == 0 && type.index >= dataLink_->RecordCount())) {
          TFontEh f = column->Font();
          TColor bg = column->Color();
          FillRect(r, bg);
        } else if (type.index >= dataLink_->RecordCount()) {
          // With footer rows, a row between the records and the footers (the one row of an empty
          // list included) holds no record: it is painted as the filler row is, never as the
          // current cell.
          paintFillerCell(column, col, row, r);
        } else {
          PaintDataCell(column, col, row, r, state, type, dx, dy);
        }
        break;
      case caFiller: paintFillerCell(column, col, row, r); break;
      case caFooter: PaintFooterCell(column, col, type.index, r, state, dx, dy); break;
    }
  }
  // A title button held down looks pressed.
  const bool pressed = type.rowArea == caTitle && pressedDown_ && col == pressedCol_;
  // The frame covers the full rect, after the content was painted in the shrunk one.
  if (threeD) PaintCell3DFrame(rect, true, true, highlightedCell_, pressed);
  // Header levels are painted last, over the top part of the title cell that the leaf caption
  // leaves free.
  if (column && type.rowArea == caTitle && useMultiTitle_) PaintMultiTitleHeaders(column, col, rect, highlightedCell_);
}

// Filler cells show only a background: the column colour, or the selected fixed colours.
void TCustomDBGridEh::paintFillerCell(TColumnEh* column, int col, int row, QRect rect) {
  TFontEh f = column->Font();
  TColor bg = column->Color();
  highlightedCell_ = GetFixedCellColors(col, row, f, bg, IsCellSelected(col, row));
  FillRect(rect, bg);
}

void TCustomDBGridEh::PaintIndicatorCell(int row, QRect rect, TGridDrawState, const TCellTypeEh& type, bool threeD) {
  // The filler row's indicator takes the grid colour unless frozen cells are raised.
  TColor bg = fixedColor_;
  if (type.rowArea == caFiller && !(optionsEh_ & dghFrozen3D)) bg = color_;
  if (!dataLink_->Active() || type.rowArea != caData) {
    FillRect(rect, bg);
    return;
  }
  // A selected row (all of the grid, or a marked record) has its indicator in the colours of
  // a selected fixed cell: dark grey with a white arrow under the grid's style.
  const bool inRecords = type.index < dataLink_->RecordCount();
  // Rows past the records count as selected only when no footers exist, matching how DrawCell
  // treats those rows.
  const bool selected = (inRecords || footerRowCount_ == 0) && IsCellSelected(0, row);
  TFontEh font;
  font.Color = clBlack;
  if (selected) GetFixedCellColors(0, row, font, bg, true);
  FillRect(rect, bg);
  // Only rows holding records can carry a glyph, and only the dataset's active record gets one.
  if (!inRecords) return;
  TDataSet* ds = DataSet();
  if (!ds) return;
  if (type.index != dataLink_->ActiveRecord()) return;
  QPainter* p = Painter();
  const int size = 8;
  // An 8-pixel glyph is drawn at the right edge, with one pixel less margin under 3D because rect
  // is already shrunk. In a row 18 pixels high it starts 5 pixels down.
  const int x = RectRight(rect) - size - (threeD ? 1 : 2);
  const int y = rect.y() + (rect.height() - size) / 2;
  const QColor ink = ToQColor(font.Color);
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setPen(Qt::NoPen);
  p->setBrush(ink);
  // The glyph follows the dataset state: a text cursor while editing, a cross while inserting, an
  // arrow otherwise.
  switch (ds->State()) {
    case dsEdit: {  // a text cursor: the record is being edited
      p->fillRect(QRect(x + 3, y, 2, size), ink);
      p->fillRect(QRect(x + 1, y, 6, 1), ink);
      p->fillRect(QRect(x + 1, y + size - 1, 6, 1), ink);
      break;
    }
    case dsInsert: {  // a star: a new record
      p->fillRect(QRect(x + 3, y, 2, size), ink);
      p->fillRect(QRect(x, y + 3, size, 2), ink);
      break;
    }
    default: {  // the current-record arrow
      QPainterPath path;
      path.moveTo(x + 2, y);
      path.lineTo(x + 6, y + size / 2);
      path.lineTo(x + 2, y + size);
      path.closeSubpath();
      p->drawPath(path);
    }
  }
  p->restore();
  // Records the grid row where the glyph was last drawn.
  indicatorRow_ = row;
}

QRect TCustomDBGridEh::TitleTextRect(TColumnEh* column, const QRect& rect, TSortMarkerEh marker, bool& showMarker,
                                     QString& indexText, int& indexWidth) const {
  TColumnTitleEh* title = column->Title();
  QRect textRect = rect;
  // Marker strip: 16 pixels, plus the sort index when several columns are sorted. A title
  // too narrow drops the marker first, then the index.
  indexText.clear();
  // The sort index is shown only when more than one column is sorted and this column has a
  // positive index.
  if (marker != smNoneEh && sortOrderColumns_.Count() > 1 && title->SortIndex() > 0)
    indexText = QString::number(title->SortIndex());
  indexWidth = indexText.isEmpty() ? 0 : MeasureTextWidth(TitleIndexFont(), indexText);
  showMarker = marker != smNoneEh;
  const int titleImageWidth = TitleImages && title->ImageIndex != -1 ? TitleImages->Width() : 0;
  // With a marker and an index 6 pixels wide, a 100-pixel title leaves 78 for text. If the text
  // area is narrower than the title image, the marker goes and 14 pixels return; if it is still
  // too narrow, the index goes and indexWidth + 2 return, restoring the full width.
  if (showMarker) {
    textRect.setWidth(textRect.width() - 16 - indexWidth);
    if (RectRight(textRect) < textRect.x() + titleImageWidth) {
      showMarker = false;
      textRect.setWidth(textRect.width() + 14);
      if (RectRight(textRect) < textRect.x() + titleImageWidth) {
        indexText.clear();
        textRect.setWidth(textRect.width() + indexWidth + 2);
        indexWidth = 0;
      }
    }
  }
  return textRect;
}

// Measuring and drawing the sort index must use the same font, so both take it from here.
QFont TCustomDBGridEh::TitleIndexFont() {
  QFont indexFont(QStringLiteral("Arial"));
  indexFont.setPixelSize(9);
  return indexFont;
}

void TCustomDBGridEh::PaintTitleCell(TColumnEh* column, int gridCol, QRect rect, TGridDrawState, int dx, int dy) {
  TColumnTitleEh* title = column->Title();
  TFontEh font = title->Font();
  TColor bg = title->Color();
  QString caption = title->Caption();
  const int index = column->Index();
  // Under multi-titles the caption comes from the column's leaf node, and the text area shrinks to
  // the leaf's band at the bottom of the cell, never above the cell's top.
  if (useMultiTitle_ && index >= 0 && index < int(leafColumns_.size()) && leafColumns_[size_t(index)]) {
    THeadTreeNode* leaf = leafColumns_[size_t(index)];
    caption = leaf->NodeText;
    rect.setTop(std::max(rect.y(), RectBottom(rect) - leaf->NodeHeight + 3));
  }
  TSortMarkerEh marker = title->SortMarker();
  // The handler runs only for columns bound to a field and may change the font, background and
  // marker.
  if (column->BoundField() && OnGetBtnParams)
    OnGetBtnParams(this, column, font, bg, marker, pressedDown_ && gridCol == pressedCol_);
  QString indexText;
  int indexWidth = 0;
  bool showMarker = false;
  // textRect excludes the marker strip; the marker and index are drawn against rect's right edge.
  const QRect textRect = TitleTextRect(column, rect, marker, showMarker, indexText, indexWidth);
  // A title image replaces the caption; its width stays free of the marker strip.
  const bool titleImage = TitleImages && title->ImageIndex != -1;
  if (titleImage) caption.clear();
  // Title cells are looked up as row 0 for selection.
  highlightedCell_ = GetFixedCellColors(gridCol, 0, font, bg, IsCellSelected(gridCol, 0));
  FillRect(rect, bg);
  if (titleImage) {
    // Alignment code: 0 left, 1 right, 2 centre. Multi-title images are always centred, and
    // left-aligned images move in by 2 pixels.
    const int align = useMultiTitle_ ? 2 : title->Alignment() == taRightJustify ? 1 : title->Alignment() == taCenter ? 2 : 0;
    QRect imageRect = textRect;
    if (align == 0) imageRect.adjust(2, 0, 0, 0);
    DrawImageClipped(Painter(), TitleImages, align, 0, title->ImageIndex, imageRect);
  }
  // Multi-title captions are centred, and vertical ones are read from bottom to top. A set title
  // height or line count wraps the caption and centres it vertically; otherwise it is one line at
  // the top.
  if (useMultiTitle_) {
    if (title->Orientation() == tohVertical)
      DrawVerticalText(Painter(), font, bg, textRect, false, false, tlBottom, taCenter, caption, dy + 2, dx);
    else
      DrawCellText(*Painter(), font, bg, textRect, false, 0, 0, true, tlCenter, taCenter,
                   caption, dy, dx);
  } else if (titleHeight_ != 0 || titleLines_ != 0) {
    DrawCellText(*Painter(), font, bg, textRect, false, 0, 0, true, tlCenter,
                 title->Alignment(), caption, dy, dx);
  } else {
    DrawCellText(*Painter(), font, bg, textRect, false, 0, 0, false, tlTop,
                 title->Alignment(), caption, dy, dx);
  }
  if (!indexText.isEmpty()) {
    QPainter* p = Painter();
    p->save();
    p->setFont(TitleIndexFont());
    p->setPen(highlightedCell_ ? Q(clWhite) : Q(font.Color));
    const QFontMetrics ifm(TitleIndexFont());
    // The index is centred vertically by the font's height and drawn on its baseline, one pixel
    // higher.
    p->drawText(RectRight(rect) - indexWidth - 2, rect.y() + (rect.height() - ifm.height()) / 2 + ifm.ascent() - 1,
                indexText);
    p->restore();
  }
  if (showMarker) {
    // A small triangle pointing down (descending) or up (ascending).
    QPainter* p = Painter();
    const int w = 8, h = 4;
    // The marker sits left of the index. With a right edge of 200 and an index 6 pixels wide, it
    // starts at 200 - 8 - 4 - 6 = 182.
    const int x = RectRight(rect) - w - 4 - indexWidth;
    const int y = rect.y() + (rect.height() - h) / 2;
    QPainterPath path;
    // smDownEh points down; any other shown marker points up.
    if (marker == smDownEh) {
      path.moveTo(x, y);
      path.lineTo(x + w, y);
      path.lineTo(x + w / 2, y + h);
    } else {
      path.moveTo(x, y + h);
      path.lineTo(x + w, y + h);
      path.lineTo(x + w / 2, y);
    }
    path.closeSubpath();
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(Q(clBtnShadow));
    p->drawPath(path);
    p->restore();
  }
}

// Climbs from the column's leaf node towards the root and paints each level's header band above
// the one below. Every column paints only its own slice of a header, so a header spanning several
// columns is built from slices that meet.
void TCustomDBGridEh::PaintMultiTitleHeaders(TColumnEh* column, int, const QRect& cellRect, bool highlighted) {
  const int index = column->Index();
  if (index < 0 || index >= int(leafColumns_.size()) || !leafColumns_[size_t(index)]) return;
  THeadTreeNode* root = headerTree_.get();
  THeadTreeNode* child = leafColumns_[size_t(index)];
  QPainter* p = Painter();
  const int rowLine = (options_ & dgRowLines) ? 1 : 0;
  // The band bottom begins at the top of the leaf's area, matching the caption rectangle in
  // PaintTitleCell.
  int bandTop = RectBottom(cellRect) - child->NodeHeight + 3;
  int childLeft = cellRect.x();
  TFontEh font = titleFont_;
  const TColor brush = highlighted ? RGBColor(64, 64, 64) : fixedColor_;
  if (highlighted) font.Color = clWhite;
  while (child->Parent && child->Parent != root) {
    THeadTreeNode* h = child->Parent;
    int before = 0;
    // The header's left edge is found by subtracting the widths and lines of the siblings before
    // the child. With siblings of 40 and 60 pixels and 1-pixel lines, a third child at x 300 gives
    // hLeft = 300 - 102 = 198.
    for (THeadTreeNode* s : h->Children()) {
      if (s == child) break;
      before += s->NodeWidth + s->LineWidth;
    }
    const int hLeft = childLeft - before;
    const int hRight = hLeft + h->NodeWidth;
    // Each header sits above the row line that separates it from the level below.
    const int bottom = bandTop - rowLine;
    const int top = bottom - h->NodeHeight + rowLine;
    int sliceRight = std::min(hRight, RectRight(cellRect));
    if (sliceRight < hRight) sliceRight += 1;  // covers the column line inside the header
    QRect slice = RectLTRB(std::max(hLeft, cellRect.x()), top, sliceRight, bottom);
    p->save();
    p->setClipRect(slice);
    FillRect(slice, brush);
    // The text is laid out in the full header rectangle but clipped to the slice, so the pieces
    // drawn by neighbouring columns join into one centred caption.
    DrawCellText(*p, font, brush, RectLTRB(hLeft, top, hRight, bottom), false, 0, 0, true, tlCenter, taCenter, h->NodeText, 1, 2);
    // Side edges of the frame appear only on the slices at the header's own left and right edges.
    if (optionsEh_ & dghFixed3D)
      PaintCell3DFrame(RectLTRB(hLeft, top, hRight, bottom), slice.x() + slice.width() >= hRight,
                       slice.x() <= hLeft, highlighted, false);
    if (rowLine) p->fillRect(RectLTRB(slice.x(), bottom, RectRight(slice), bottom + 1), flat_ ? Q(clGray) : Q(clBlack));
    p->restore();
    h->Painted = true;
    // The header just painted becomes the child for the next level up.
    bandTop = top;
    childLeft = hLeft;
    child = h;
  }
  // What the header levels leave above the top one belongs to the title row too: painted, it
  // shows no remains of an earlier layout.
  // The cell's own raised frame keeps its top line.
  const int frameTop = cellRect.y() + ((optionsEh_ & dghFixed3D) ? 1 : 0);
  // When any level was painted, the gap between the top level and the cell's frame is filled in
  // the header colour.
  if (child != leafColumns_[size_t(index)] && bandTop > frameTop)
    FillRect(RectLTRB(cellRect.x(), frameTop, RectRight(cellRect), bandTop), brush);
}

void TCustomDBGridEh::PaintDataCell(TColumnEh* column, int gridCol, int gridRow, QRect rect, TGridDrawState state,
                                    const TCellTypeEh& type, int dx, int dy) {
  // kept holds the active record from before the switch, and the search highlight below compares
  // against it. The switch makes field reads return this row's values.
  const TActiveRecordKept kept(dataLink_.get());
  dataLink_->SetActiveRecord(type.index);
  TDataSet* ds = DataSet();

  TColor bg = column->Color();
  // Striping applies only while the column keeps the grid colour and the dataset is sequenced or
  // the sum list serves virtual records. Odd record numbers take OddRowColor.
  if (bg == color_ && ds && (ds->IsSequenced() || (sumList_->Active() && sumList_->VirtualRecords())))
    bg = (sumList_->RecordNumber() % 2 != 0) ? OddRowColor() : EvenRowColor();
  TFontEh font = column->Font();
  cellParams_.State = state;
  cellParams_.Font = &font;
  cellParams_.Alignment = column->Alignment();
  cellParams_.Background = bg;
  cellParams_.Text = CellShownText(column);
  cellParams_.ImageIndex = column->CellImageIndex();
  cellParams_.CheckMark = column->Checkboxes() ? column->CellCheckState() : cbUnchecked;
  cellParams_.Col = gridCol;
  cellParams_.Row = gridRow;
  // The grid handler and then the column's own event may change the font, background and text
  // before highlight colours override the background.
  if (OnGetCellParams) OnGetCellParams(this, column, font, cellParams_.Background, state);
  column->FireGetCellParams(false, cellParams_);
  bg = cellParams_.Background;
  if (GetHighlightColors(gridCol, gridRow, font, bg, state, type.index, type.columnIndex)) state |= gdSelected;
  // Tree rows: the first column starts with the row's indentation.
  if (DefaultDrawing && ShowsTreeRows() && visibleColumns_.Count() > 0 && visibleColumns_[0] == column) {
    const int level = RowInterface()->ActiveRowLevel();
    const int indent = std::min(rect.width(), kTreeIndentStep * level);
    PaintTreeIndent(QRect(rect.x(), rect.y(), indent, rect.height()), level, bg);
    rect.setLeft(rect.x() + indent);
  }
  // Buttons shown in every row take the right of the cell; the text stays left of them.
  const QRect cell = rect;
  // Always-shown edit buttons take their width from the right, capped at the cell width; cell
  // keeps the full rectangle for them.
  const int buttonsWidth = column->AlwaysShowEditButton() ? std::min(rect.width(), column->EditButtonsWidth()) : 0;
  rect.setRight(rect.right() - buttonsWidth);
  QString text = cellParams_.Text;
  const TAlignment alignment = cellParams_.Alignment;
  const TCheckBoxState check = cellParams_.CheckMark;

  // Hidden duplicates: the same text as the record above (never for the first buffered row).
  bool duplicate = false;
  // To compare, the previous record is made active and its text is computed through the same
  // events, then this record is restored. An equal text is blanked.
  if (column->HideDuplicates() && type.index > 0) {
    dataLink_->SetActiveRecord(type.index - 1);
    TColCellParamsEh prev;
    TFontEh prevFont = column->Font();
    prev.Font = &prevFont;
    prev.Text = CellShownText(column);
    TColor prevBg = column->Color();
    if (OnGetCellParams) OnGetCellParams(this, column, prevFont, prevBg, state);
    column->FireGetCellParams(false, prev);
    duplicate = prev.Text == text;
    dataLink_->SetActiveRecord(type.index);
    if (duplicate) text.clear();
  }

  if (DefaultDrawing && !rect.isEmpty()) {
    if (column->Checkboxes()) {
      FillRect(rect, bg);
      const int size = kCheckGlyphSize;
      // The check box is centred, or pinned to the top-left edge when the cell is smaller than the
      // glyph.
      const int x = rect.width() < size ? rect.x() : rect.x() + (rect.width() - size) / 2;
      const int y = rect.height() < size ? rect.y() : rect.y() + (rect.height() - size) / 2;
      QPainter* p = Painter();
      const QRect box(x, y, size, size);
      p->fillRect(box, check == cbGrayed ? Q(clBtnFace) : Q(clWindow));
      p->setPen(Q(clBtnShadow));
      p->drawRect(box.adjusted(0, 0, -1, -1));
      if (check == cbChecked) {
        p->setPen(QPen(Q(clWindowText), 2));
        p->drawLine(x + 3, y + 6, x + 5, y + 9);
        p->drawLine(x + 5, y + 9, x + 10, y + 3);
      }
    } else if (column->ImageList && !column->ShowImageAndText) {
      FillRect(rect, bg);
      DrawImageClipped(Painter(), column->ImageList, 2, 0, cellParams_.ImageIndex, rect);
    } else {
      cellBrush_ = bg;
      if (column->ImageList) {
        // The image in a box at the left, the text one pixel right of it; the whole cell is
        // filled first so that the pixel between them shows the column's colour.
        FillRect(rect, column->Color());
        // The image box is the image width plus 4 pixels, capped at the cell width; a duplicate
        // row shows no image.
        const QRect box(rect.x(), rect.y(), qMin(rect.width(), column->ImageList->Width() + 4), rect.height());
        DrawImageClipped(Painter(), column->ImageList, 2, 0, duplicate ? -1 : cellParams_.ImageIndex, box);
        rect.setLeft(qMin(RectRight(rect), box.x() + box.width() + 1));
        // FillRect left the column colour in cellBrush_; the frame must see the cell's own
        // background.
        cellBrush_ = bg;
      }
      // Wrapping applies only while the column asks for it and the row height allows it.
      DrawCellText(*Painter(), font, bg, rect, true, 0, 0, column->WordWrap() && wordWrapFits_, column->Layout(), alignment, text, dy, dx);
      // The part of the text an incremental search has matched is shown inverted.
      if (incSearchActive_ && !incSearchText_.isEmpty() && type.index == kept.Record() &&
          type.columnIndex == SelectedColumnIndex() && alignment == taLeftJustify) {
        const QString prefix = text.left(incSearchText_.size());
        const QFontMetrics fm(font.Font);
        // The band covers the matched prefix's width at the text's position, cut to the cell.
        const QRect band = QRect(rect.x() + dx, rect.y() + dy, fm.horizontalAdvance(prefix), fm.height()) & rect;
        // Colours are swapped against the background, so an already highlighted cell still shows
        // the band.
        const TColor fill = bg == clHighlight ? clWindowText : clHighlight;
        QPainter* p = Painter();
        p->save();
        p->setClipRect(band);
        p->fillRect(band, Q(fill));
        p->setFont(font.Font);
        p->setPen(Q(bg == clHighlight ? clHighlight : clHighlightText));
        p->drawText(band.x(), rect.y() + dy + fm.ascent(), prefix);
        p->restore();
      }
    }
  }
  // Buttons are drawn in the full cell, starting where the text area ends.
  if (DefaultDrawing && buttonsWidth > 0) PaintCellButtons(column, cell, RectRight(cell) - buttonsWidth, bg);
  if (!columns_->IsCustomised() && OnDrawDataCell) OnDrawDataCell(this, rect, column->BoundField(), state);
  if (OnDrawColumnCell) OnDrawColumnCell(this, rect, type.columnIndex, column, state);
  // A hidden duplicate also hides the row line above it, so the two cells read as one.
  if (duplicate && (options_ & dgRowLines))
    FillRect(RectLTRB(rect.x(), rect.y() - GridLineWidth(), RectRight(rect), rect.y()), column->Color());
  // The dotted cell rectangle is drawn only when whole rows are not selected and no update lock is
  // held.
  if (DefaultDrawing && (state & gdFocused) && !(options_ & dgRowSelect) && updateLock_ == 0 && OwnsFocus() &&
      style_ && style_->ShowFocusRect()) {
    QPainter* p = Painter();
    p->save();
    QPen pen(Q(clWindowText));
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(rect.adjusted(0, 0, -1, -1));
    p->restore();
  }
}

int TCustomDBGridEh::EditButtonWidth() const { return flat_ ? FlatDefaultWidth() : kScrollBarWidth; }

int TCustomDBGridEh::EditButtonHeight() const {
  const int w = EditButtonWidth();
  const int h = DefaultRowHeight();
  // Buttons fill the row while the row is at most one and a half times the button width. A
  // 16-pixel button allows rows up to 24 pixels; taller rows use a computed height.
  return h <= int(std::nearbyint(w * 3.0 / 2.0)) ? h : ButtonHeightForWidth(w, flat_);
}

// Paints the buttons left to right from left, clipped to the cell. Buttons lower than the row stay
// at the top.
void PaintCellButtonStrip(QPainter* p, const std::vector<TColumnEh::TCellButtonEh>& buttons, const QRect& cell,
                          int left, int height, TColor background, bool flat, bool enabled) {
  p->save();
  p->setClipRect(cell, Qt::IntersectClip);
  const int start = left;
  const int h = std::min(height, cell.height());
  for (const TColumnEh::TCellButtonEh& b : buttons) {
    QRect r(left, cell.y(), b.Width, h);
    left += b.Width;
    // Flat buttons give up their first pixel as a gap in the background colour.
    if (flat) {
      // A flat button stands one pixel apart from the text and from its neighbour.
      p->fillRect(QRect(r.x(), r.y(), 1, r.height()), Q(background));
      r.setLeft(r.x() + 1);
    }
    if (b.Style == ebsGlyphEh) {
      PaintGlyphButton(p, r, b.Button->Glyph(), b.Button->NumGlyphs(), QString(), p->font(), clBtnText, background,
                       false, flat, false, enabled);
    } else {
      PaintEditButton(p, r, background, DrawKindOfStyle(b.Style), 0, flat, false, enabled, cbUnchecked);
    }
  }
  // Below buttons lower than the row the cell's colour shows.
  if (h < cell.height()) p->fillRect(RectLTRB(start, cell.y() + h, RectRight(cell), RectBottom(cell)), Q(background));
  p->restore();
}

void TCustomDBGridEh::PaintCellButtons(TColumnEh* column, const QRect& cell, int left, TColor background) {
  PaintCellButtonStrip(Painter(), column->CellButtons(), cell, left, EditButtonHeight(), background, flat_,
                       isEnabled());
  // Later frame drawing uses the background behind the buttons.
  cellBrush_ = background;
}

void TCustomDBGridEh::PaintFooterCell(TColumnEh* column, int gridCol, int footerIndex, QRect rect,
                                      TGridDrawState state, int dx, int dy) {
  TColumnFooterEh* footer = column->FooterAt(footerIndex);
  TFontEh font = footer->Font();
  TColor bg = footer->Color();
  if (DefaultDrawing) {
    TAlignment alignment;
    const QString text = FooterShownText(column, footerIndex, font, bg, alignment, state);
    // The footer's grid row is counted from the first footer row: with 20 rows and 2 footers,
    // footer 1 is row 19.
    highlightedCell_ = GetFixedCellColors(gridCol, RowCount() - footerRowCount_ + footerIndex, font, bg,
                                          IsCellSelected(gridCol, RowCount() - footerRowCount_ + footerIndex));
    cellBrush_ = bg;
    DrawCellText(*Painter(), font, bg, rect, true, 0, 0, footer->WordWrap() && wordWrapFits_,
                 column->Layout(), alignment, text, dy, dx);
  }
  // The footer draw event fires whether or not default drawing is on.
  if (OnDrawFooterCell) OnDrawFooterCell(this, column->Index(), footerIndex, column, rect, state);
}
