// The grid's selection helpers and edit actions, focus, timers, tool tips, the vertical scroll
// bar over the records, and the position memory used around walks over the dataset.
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QMouseEvent>
#include <QToolTip>

#include "grid/DBGridEh.h"
#include "grid/ImgListEh.h"
#include "platform/format.h"
#include "platform/ui.h"

// ---- selection helpers --------------------------------------------------------------------

void TCustomDBGridEh::SetAllowedSelections(TDBGridEhAllowedSelections s) {
  if (s == allowedSelections_) return;
  allowedSelections_ = s;
  const TDBGridEhSelectionType t = selection_->ActiveType();
  if (t != gstNon && !(s & SelectionBit(t))) selection_->Unselect();
}

QString TCustomDBGridEh::BufferRowBookmark(int bufferRow) const {
  TDataSet* ds = DataSet();
  if (!ds || !dataLink_->Active() || bufferRow < 0 || bufferRow >= dataLink_->RecordCount()) return QString();
  const int saved = dataLink_->ActiveRecord();
  dataLink_->SetActiveRecord(bufferRow);
  const QString bm = ds->Bookmark();
  dataLink_->SetActiveRecord(saved);
  return bm;
}

int TCustomDBGridEh::BufferRowOf(const QString& bookmark) const {
  TDataSet* ds = DataSet();
  if (!ds || bookmark.isEmpty()) return -1;
  const QByteArray bm = bookmark.toLatin1();
  for (int i = 0; i < dataLink_->RecordCount(); ++i)
    if (ds->CompareBookmarks(BufferRowBookmark(i).toLatin1(), bm) == 0) return i;
  return -1;
}

bool TCustomDBGridEh::IsCellSelected(int aCol, int aRow) const {
  const TDBGridEhSelectionType t = selection_ ? selection_->ActiveType() : gstNon;
  if (t == gstNon) return false;
  if (t == gstAll) return true;
  const TCellTypeEh type = GetCellType(aCol, aRow);
  const bool dataRow = type.rowArea == caData && type.index < dataLink_->RecordCount();
  if (!type.dataColumn) {
    return t == gstRecordBookmarks && dataRow && markedRows_->PositionOf(BufferRowBookmark(type.index)) >= 0;
  }
  if (!dataRow) {
    if (t != gstColumns || type.columnIndex < 0 || type.columnIndex >= columns_->Count()) return false;
    return selection_->Columns().IndexOf(columns_->Items(type.columnIndex)) >= 0;
  }
  return selection_->HoldsCell(type.columnIndex, BufferRowBookmark(type.index));
}

void TCustomDBGridEh::InvalidateSelection() {
  if (selection_->ActiveType() == gstAll) {
    InvalidateGrid();
  } else if (selection_->ActiveType() != gstNon) {
    const TGridRect r = selection_->CoveringGridRect();
    if (r.Left >= 0) InvalidateRect(r);
  }
  InvalidateRow(Row());
}

bool TCustomDBGridEh::CanCopySelection() const {
  return dataLink_->Active() && selection_->ActiveType() != gstNon;
}

bool TCustomDBGridEh::CanPasteSelection() const {
  TDataSet* ds = DataSet();
  if (!dataLink_->Active() || readOnly_ || !ds || !ds->CanModify()) return false;
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime || !(mime->hasText() || mime->hasFormat(QStringLiteral("application/x-ktwdbif")))) return false;
  return ds->State() == dsInsert || (AllowedOperations & alopUpdateEh);
}

bool TCustomDBGridEh::CanCutSelection() const { return CanCopySelection() && CanDeleteSelection(); }

bool TCustomDBGridEh::CanDeleteSelection() const {
  TDataSet* ds = DataSet();
  if (!dataLink_->Active() || readOnly_ || !ds || ds->IsEmpty() || !ds->CanModify()) return false;
  switch (selection_->ActiveType()) {
    case gstRecordBookmarks:
    case gstAll: return AllowedOperations & alopDeleteEh;
    case gstRectangle:
    case gstColumns: return AllowedOperations & alopUpdateEh;
    case gstNon: return false;
  }
  return false;
}

bool TCustomDBGridEh::CanSelectAll() const {
  TDataSet* ds = DataSet();
  return dataLink_->Active() && ds && !ds->IsEmpty() && (allowedSelections_ & SelectionBit(gstAll));
}

bool TCustomDBGridEh::UpdateEditAction(TDBGridEhEditAction action, bool& enabled) {
  if (!(EditActions & action) || !OwnsFocus()) return false;
  switch (action) {
    case geaCopyEh: enabled = CanCopySelection(); break;
    case geaPasteEh: enabled = CanPasteSelection(); break;
    case geaCutEh: enabled = CanCutSelection(); break;
    case geaSelectAllEh: enabled = CanSelectAll(); break;
    case geaDeleteEh: enabled = CanDeleteSelection(); break;
  }
  return true;
}

bool TCustomDBGridEh::ExecuteEditAction(TDBGridEhEditAction action) {
  bool enabled = false;
  if (!UpdateEditAction(action, enabled) || !enabled) return false;
  if (action == geaSelectAllEh) {
    selection_->SelectEverything();
    return true;
  }
  return ClipboardAction && ClipboardAction(this, action);
}

// ---- focus, timers ------------------------------------------------------------------------

void TCustomDBGridEh::focusInEvent(QFocusEvent* e) {
  if (options_ & dgRowSelect) InvalidateRow(Row());
  TCustomGrid::focusInEvent(e);
  InvalidateSelection();
}

void TCustomDBGridEh::focusOutEvent(QFocusEvent* e) {
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    QWidget* to = QApplication::focusWidget();
    const bool toEditor = to && InplaceEditor() && to == InplaceEditor();
    // Losing the focus reports a run of Ctrl+clicks on titles whose Ctrl was never released here.
    if (ctrlSortPending_ && !toEditor) {
      ctrlSortPending_ = false;
      SortMarkingChanged();
    }
    // Another window coming up over the grid's (a message, a wait) leaves the grid as it stands,
    // as it leaves an edit box: the clerk comes back to the same edit.
    if (!toEditor && e->reason() != Qt::ActiveWindowFocusReason) LeaveGrid();
    if (options_ & dgRowSelect) InvalidateRow(Row());
    TCustomGrid::focusOutEvent(e);
    InvalidateSelection();
  });
}

void TCustomDBGridEh::LeaveGrid() {
  TDataSet* ds = DataSet();
  if (!dataLink_->Active() || !ds) return;
  if ((options_ & dgCancelOnExit) && ds->State() == dsInsert && !ds->Modified() && !dataLink_->Modified) {
    ds->Cancel();
  } else if (ds->State() == dsEdit || ds->State() == dsInsert) {
    try {
      dataLink_->UpdateRecord();
    } catch (...) {
      setFocus(Qt::OtherFocusReason);
      throw;
    }
  }
}

void TCustomDBGridEh::timerEvent(QTimerEvent* e) {
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    if (e->timerId() == incSearchTimer_.timerId()) {
      EndIncSearch();
      return;
    }
    if (e->timerId() == ownScrollTimer_.timerId()) {
      if (ownMode_ == 7) {
        DragRecordOnTimer();
        return;
      }
      if (rowMarkingDrag_ || cellSelectDrag_ || ownMode_ == 2 || ownMode_ == 3) ScrollOnTimer();
      else StopScrollTimer();
      return;
    }
    TCustomGrid::timerEvent(e);
  });
}

// ---- hints --------------------------------------------------------------------------------

QString TCustomDBGridEh::CellHintText(TColumnEh* column) {
  const TColumnKindEh kind = column->ColumnKind();
  if (kind == ckImagesEh || kind == ckCheckboxEh) {
    int i = -1;
    if (kind == ckImagesEh) {
      TField* f = column->BoundField();
      i = f ? int(column->KeyList.indexOf(f->AsString())) : -1;
    } else {
      i = int(column->CellCheckState());
    }
    return i >= 0 && i < column->PickList.size() ? column->PickList[i] : QString();
  }
  return column->CellDisplayText();
}

TGridHintInfo TCustomDBGridEh::HintInfoAt(const QPoint& p) {
  TGridHintInfo h;
  const TGridCoord c = MouseCoord(p.x(), p.y());
  if (c.X < indicatorOffset_ || c.Y < 0) return h;
  const TCellTypeEh t = GetCellType(c.X, c.Y);
  if (t.columnIndex < 0 || t.columnIndex >= columns_->Count()) return h;
  TColumnEh* column = columns_->Items(t.columnIndex);
  const QRect shownCell = CellRect(c.X, c.Y);  // the part of the cell the window shows
  if (shownCell.isEmpty()) return h;
  // A title's own hint wins over tool tips.
  if (t.rowArea == caTitle && !column->Title()->Hint.isEmpty()) {
    h.Show = true;
    h.Text = column->Title()->Hint.section(QLatin1Char('|'), 0, 0);
    h.CursorRect = shownCell;
    h.Pause = -1;
    return h;
  }
  if ((QApplication::keyboardModifiers() & Qt::ControlModifier) || QWidget::mouseGrabber()) return h;
  // The text's place as DrawCell gives it: the whole cell (even where the window cuts it), less
  // a raised frame's pixel, with the text 2 pixels (1 in a frame) from its edges.
  TGridDrawState state;
  if (c.X < FixedCols() || c.Y < FixedRows()) state |= gdFixed;
  QRect rect(shownCell.x(), shownCell.y(), ColWidths(c.X), shownCell.height());
  int dx = 2;
  if (UsesCell3DFrame(c.X, c.Y, state)) {
    rect.adjust(1, 1, -1, -1);
    dx = 1;
  }
  int dy = dx - (flat_ ? 1 : 0);
  int leftMargin = 0, rightMargin = 0;
  QString text;
  TFontEh font;
  TAlignment alignment = taLeftJustify;
  bool wrap = false;
  bool alwaysCut = false;
  bool upper = false;  // an upper level of the titles, shared by several columns
  bool turned = false;  // a title turned on its side (as PaintTitleCell draws it)
  if (t.rowArea == caTitle) {
    TColumnTitleEh* title = column->Title();
    turned = title->Orientation() == tohVertical && useMultiTitle_;
    if (TitleImages && title->ImageIndex != -1) return h;  // an image in place of the caption
    text = title->Caption();
    const int i = column->Index();
    if (useMultiTitle_ && i < int(leafColumns_.size()) && leafColumns_[size_t(i)]) {
      THeadTreeNode* leaf = leafColumns_[size_t(i)];
      text = leaf->NodeText;
      if (p.y() < RectBottom(shownCell) - leaf->NodeHeight) {
        // An upper level shared by several columns, placed as PaintMultiTitleHeaders places it.
        upper = true;
        text.clear();
        const int rowLine = (options_ & dgRowLines) ? 1 : 0;
        int bandTop = RectBottom(shownCell) - leaf->NodeHeight + 3;
        int childLeft = shownCell.x();
        for (THeadTreeNode* child = leaf; child->Parent && child->Parent != headerTree_.get(); child = child->Parent) {
          THeadTreeNode* node = child->Parent;
          int before = 0;
          for (THeadTreeNode* sibling : node->Children()) {
            if (sibling == child) break;
            before += sibling->NodeWidth + sibling->LineWidth;
          }
          const int hLeft = childLeft - before;
          const int bottom = bandTop - rowLine;
          const int top = bottom - node->NodeHeight + rowLine;
          if (p.y() >= top && p.y() < bottom) {
            text = node->NodeText;
            rect = RectLTRB(hLeft, top, hLeft + node->NodeWidth, bottom);
            break;
          }
          bandTop = top;
          childLeft = hLeft;
        }
        if (text.isEmpty()) return h;
        dx = 2;
        dy = 1;
      } else {
        rect.setTop(std::max(rect.y(), RectBottom(rect) - leaf->NodeHeight + 3));
      }
    }
    bool marker = false;
    QString indexText;
    int indexWidth = 0;
    if (!upper) rect = TitleTextRect(column, rect, title->SortMarker(), marker, indexText, indexWidth);
    wrap = useMultiTitle_ || titleHeight_ != 0 || titleLines_ != 0;
    alignment = useMultiTitle_ ? taCenter : title->Alignment();
    font = upper ? titleFont_ : title->Font();
  } else if (t.rowArea == caFilter) {
    text = ColumnFilterText(column->Index());
    font = column->Title()->Font();
    rect = shownCell;
    leftMargin = rightMargin = dx = dy = 2;
  } else if (t.rowArea == caData) {
    if (!dataLink_->Active() || t.index >= dataLink_->RecordCount()) return h;
    const TColumnKindEh kind = column->ColumnKind();
    alwaysCut = kind == ckImagesEh || kind == ckCheckboxEh;
    // An image or a tick box shows its text (its pick list's) only where the column asks for it.
    if (alwaysCut && !column->ToolTips()) return h;
    // Tree rows: the text starts after the indentation, and an image shown beside the text
    // comes before it; the mouse over either gets no tool tip, nor over the buttons shown
    // right of the text.
    rect.setLeft(rect.x() + std::min(rect.width(), TreeIndentOfCell(column, t.index)));
    if (column->AlwaysShowEditButton()) rect.setRight(rect.right() - std::min(rect.width(), column->EditButtonsWidth()));
    if (column->ImageList && column->ShowImageAndText)
      rect.setLeft(std::min(RectRight(rect), rect.x() + std::min(rect.width(), column->ImageList->Width() + 4) + 1));
    const TActiveRecordKept kept(dataLink_.get());
    dataLink_->SetActiveRecord(t.index);
    text = CellHintText(column);
    alignment = alwaysCut ? taLeftJustify : column->Alignment();
    wrap = column->WordWrap() && wordWrapFits_;
    font = column->Font();
    TColor bg = column->Color();
    cellParams_.State = TGridDrawState();
    cellParams_.Font = &font;
    cellParams_.Alignment = alignment;
    cellParams_.Background = bg;
    cellParams_.Text = text;
    cellParams_.Col = c.X;
    cellParams_.Row = c.Y;
    TGridDrawState st;
    if (OnGetCellParams) OnGetCellParams(this, column, font, cellParams_.Background, st);
    column->FireGetCellParams(false, cellParams_);
    text = cellParams_.Text;
    alignment = cellParams_.Alignment;
  } else if (t.rowArea == caFooter) {
    TColumnFooterEh* footer = column->FooterAt(t.index);
    if (!footer) return h;
    TColor bg;
    text = FooterShownText(column, t.index, font, bg, alignment);
    wrap = footer->WordWrap() && wordWrapFits_;
  } else {
    return h;
  }
  // The tool tip shows the text whole as the cell shows it.
  text = ShownWithNoughtBytes(text);
  if (text.isEmpty()) return h;
  // The right edge of what the window shows of the text's place.
  const int shownRight = upper ? std::min(RectRight(rect), viewport()->width()) : RectRight(shownCell);
  const int left = rect.x();
  const int right = std::min(RectRight(rect), shownRight);
  if (p.x() < left || p.x() >= right) return h;
  // Cut by its cell (as the painter cuts it), or by the window's edge.
  const TCellTextFit fit = FitCellText(font.Font, rect, rightMargin, leftMargin, wrap, alignment, text, dy, dx);
  const QFontMetrics fm(font.Font);
  const int tw = fm.horizontalAdvance(text);
  const int textRight = alignment == taRightJustify ? RectRight(rect) - 3 - rightMargin
                        : alignment == taCenter     ? rect.x() + rect.width() / 2 + tw / 2
                                                    : rect.x() + dx + leftMargin + tw;
  bool cutByWindow = wrap ? RectRight(rect) - 2 > shownRight : textRight > shownRight;
  bool cutInCell = fit.Cut;
  if (turned && !upper) {
    const TTurnedTextFit turnedFit = FitTurnedText(font.Font, rect, tlBottom, taCenter, text, dy + 2, dx);
    cutInCell = turnedFit.Cut;
    if (turnedFit.Turned) cutByWindow = RectRight(rect) > shownRight;
  }
  const bool cut = alwaysCut || cutInCell || cutByWindow;
  if (!cut) return h;
  const QRect tr = RectLTRB(left, rect.y(), std::max(left + 1, right), RectBottom(rect));
  const int fullRight = RectRight(rect);
  const int f = flat_ ? 2 : 1;
  h.Show = true;
  h.ToolTip = true;
  h.Text = text;
  h.CursorRect = tr;
  h.Pause = 0;
  h.Font = font.Font;
  switch (alignment) {
    case taRightJustify: h.Pos = QPoint(fullRight - tw - 6, tr.y() - f); break;
    case taCenter: h.Pos = QPoint(fullRight + tw / 2 - tw - ((fullRight - left - 4) / 2) - 5, tr.y() - f); break;
    default: h.Pos = QPoint(left - 1, tr.y() - f); break;
  }
  return h;
}

void TCustomDBGridEh::showHint(const TGridHintInfo& h, const QPoint& at) {
  QToolTip::showText(viewport()->mapToGlobal(h.ToolTip ? h.Pos : at), h.Text, viewport(), h.CursorRect);
  // A tool tip continues the cell's text in the cell's font; a title's hint keeps the usual one.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->inherits("QTipLabel") || !w->isVisible()) continue;
    w->setFont(h.ToolTip ? h.Font : QToolTip::font());
    w->adjustSize();
  }
}

bool TCustomDBGridEh::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const TGridHintInfo h = HintInfoAt(he->pos());
    if (!h.Show) {
      QToolTip::hideText();
      return true;
    }
    showHint(h, he->pos());
    return true;
  }
  // A cut text's tool tip has no pause: it shows as soon as the mouse comes over the cell, not
  // when the hint timer fires.
  if (e->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) {
    const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
    const TGridCoord cell = MouseCoord(at.x(), at.y());
    const bool sameCell = cell.X == tipCell_.X && cell.Y == tipCell_.Y && QToolTip::isVisible();
    if (!sameCell) {
      tipCell_ = TGridCoord{-1, -1};
      const TGridHintInfo h = HintInfoAt(at);
      if (h.Show && h.ToolTip && h.Pause == 0) {
        showHint(h, at);
        tipCell_ = cell;
      }
    }
  }
  return TCustomGrid::viewportEvent(e);
}

// ---- vertical scrolling over the records --------------------------------------------------

void TCustomDBGridEh::ModifyScrollBar(Qt::Orientation bar, int action, int pos) {
  // A failing dataset action is shown, never passed into the event loop.
  Guard([&] {
    if (bar == Qt::Horizontal) {
      // Without tracking the columns wait for the thumb's release.
      if (action == QAbstractSlider::SliderMove && !horzScrollBar_->Tracking()) return;
      TCustomGrid::ModifyScrollBar(bar, action, pos);
      return;
    }
    TDataSet* ds = DataSet();
    if (UsesRowInterface()) {
      setFocus(Qt::OtherFocusReason);
      InterfaceVScroll(action, pos);
      return;
    }
    if (!dataLink_->Active() || !ds) return;
    setFocus(Qt::OtherFocusReason);
    const int active = dataLink_->ActiveRecord();
    const int page = VisibleDataRowCount();
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: ds->MoveBy(-(active + 1)); break;
      case QAbstractSlider::SliderSingleStepAdd: ds->MoveBy(dataLink_->RecordCount() - active); break;
      case QAbstractSlider::SliderPageStepSub: ds->MoveBy(-page); break;
      case QAbstractSlider::SliderPageStepAdd: ds->MoveBy(page); break;
      case QAbstractSlider::SliderToMinimum: ds->First(); break;
      case QAbstractSlider::SliderToMaximum: ds->Last(); break;
      case QAbstractSlider::SliderMove:
        // Thumb tracking follows only with Tracking; the record number comes from the sum list.
        // Otherwise the thumb stays under the mouse until its release: setting the bar from
        // the unmoved record would pull it back.
        if (!vertScrollBar_->Tracking() || !sumList_->RecordNumbersAvailable()) return;
        ds->MoveBy(pos - sumList_->RecordNumber());
        thumbTracked_ = true;
        break;
      case kSliderThumbPosition:
        if (thumbTracked_) {
          thumbTracked_ = false;
          break;
        }
        if (!sumList_->RecordNumbersAvailable()) {
          switch (pos) {
            case 0: ds->First(); break;
            case 1: ds->MoveBy(-page); break;
            case 3: ds->MoveBy(page); break;
            case 4: ds->Last(); break;
            default: break;
          }
        } else if (pos > 1 && pos < sumList_->NumberedRecordCount()) {
          sumList_->MoveToRecordNumber(pos);
        } else if (pos >= sumList_->NumberedRecordCount()) {
          ds->Last();
        } else {
          ds->First();
        }
        break;
      default: break;
    }
    UpdateVertScrollBar();
  });
}

void TCustomDBGridEh::TimedScroll(unsigned direction) {
  TDataSet* ds = DataSet();
  if (!dataLink_->Active() || !ds) {
    TCustomGrid::TimedScroll(direction);
    return;
  }
  const int active = dataLink_->ActiveRecord();
  // Every record is a row in row-interface mode: one record per step.
  if (UsesRowInterface()) ds->MoveBy((direction & sdUp) ? -1 : (direction & sdDown) ? 1 : 0);
  else if (direction & sdUp) ds->MoveBy(-(active + 1));
  else if (direction & sdDown) ds->MoveBy(dataLink_->RecordCount() - active);
  if (direction & (sdLeft | sdRight)) TCustomGrid::TimedScroll(direction & (sdLeft | sdRight));
}

// ---- position memory ----------------------------------------------------------------------

void TCustomDBGridEh::RememberPosition() {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  // The marks are left as they are: a mark of a record that a filter hides comes back with the
  // record, so the walks over the marks pass over what they cannot reach.
  if (UsesRowInterface()) {
    // Every record is a row: the current record alone is remembered.
    rememberedBookmark_ = ds->Bookmark();
    rememberedOffset_ = 0;
    return;
  }
  const int a = dataLink_->Active() ? dataLink_->ActiveRecord() : 0;
  const int n = dataLink_->Active() ? dataLink_->RecordCount() : 1;
  // The middle buffered record ((count - 1) div 2 from the top) is remembered, with the
  // distance from it to the current record.
  const int offset = a - (n - 1) / 2;
  const int moved = ds->MoveBy(-offset);
  rememberedBookmark_ = ds->Bookmark();
  ds->MoveBy(-moved);
  rememberedOffset_ = -moved;
}

void TCustomDBGridEh::ReturnToPosition() {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || rememberedBookmark_.isEmpty()) return;
  // A record that is gone leaves the dataset where it is; callers run this from clean-up code.
  if (!ds->BookmarkValid(rememberedBookmark_.toLatin1())) return;
  ds->GotoBookmark(rememberedBookmark_.toLatin1());
  if (!UsesRowInterface()) ds->MoveBy(rememberedOffset_);
}
