// Marked rows and the grid's selection.
#include "grid/DBGridEhBookmarks.h"

#include <QSet>
#include <algorithm>

#include "platform/data/dataset.h"

// ---- bookmark list ------------------------------------------------------------------------

QString TBMListEh::BookmarkAt(int index) const {
  // Throws an Exception naming the index when it is outside the list; for example, index 5 on a
  // five-mark list throws instead of reading past the end.
  if (index < 0 || index >= list_.size())
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
  return list_[index];
}

void TBMListEh::RaiseListError(const QString& message) { throw Exception(message); }

// Resets the cache that FindBookmark keeps for its last lookup. Every change to list_ must call
// this, or a repeated lookup of the same bookmark returns a position from the old list.
void TBMListEh::ListChanged() {
  cachedBookmark_.clear();
  cachedFound_ = false;
  cachedIndex_ = -1;
}

// With no dataset, marks are ordered as plain strings. With a dataset, the dataset's bookmark
// comparison decides the order, so list_ stays in the dataset's row order and binary search in
// FindBookmark works.
int TBMListEh::CompareRows(const QString& a, const QString& b) {
  TDataSet* ds = ListDataSet();
  if (!ds) return QString::compare(a, b);
  return ds->CompareBookmarks(a.toLatin1(), b.toLatin1());
}

bool TBMListEh::FindBookmark(const QString& bookmark, int& pos) {
  // Resorting comes before the cache check. FollowOrder calls ListChanged when it reorders, which
  // empties the cache, so a hit is never from the old order.
  FollowOrder();
  // A hit needs the same bookmark and a cached index of 0 or more. ListChanged sets the index to
  // -1, so any change to the list forces a new search.
  if (bookmark == cachedBookmark_ && cachedIndex_ >= 0) {
    pos = cachedIndex_;
    return cachedFound_;
  }
  bool found = false;
  int low = 0, high = int(list_.size()) - 1;
  while (low <= high) {
    // Adding the bounds as unsigned values keeps low+high from overflowing a signed int on huge
    // lists.
    const int mid = int((unsigned(low) + unsigned(high)) >> 1);
    const int c = CompareRows(list_[mid], bookmark);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) {
        found = true;
        low = mid;
      }
    }
  }
  // When nothing matches, pos is the insertion point that keeps list_ sorted. InsertAt relies on
  // this.
  pos = low;
  cachedBookmark_ = bookmark;
  cachedIndex_ = low;
  cachedFound_ = found;
  return found;
}

int TBMListEh::PositionOf(const QString& bookmark) {
  int pos = -1;
  // Returns -1 when the bookmark is not marked.
  return FindBookmark(bookmark, pos) ? pos : -1;
}

QString TBMListEh::CurrentBookmark() {
  TDataSet* ds = ListDataSet();
  // Throws through RaiseListError when the link is inactive or the dataset is missing or closed.
  // CurrentRowMarked and SetCurrentRowMarked therefore throw in that case too.
  if (!linkActive_ || !ds || !ds->Active()) RaiseListError(QString::fromLatin1(kClosedDataSetMessage));
  return ds->Bookmark();
}

bool TBMListEh::CurrentRowMarked() {
  const QString bm = CurrentBookmark();
  if (bm.isEmpty()) return false;
  int pos;
  return FindBookmark(bm, pos);
}

void TBMListEh::InsertAt(int pos, const QString& bookmark) {
  // Only the first mark records the dataset's snapshot number. Later marks join that reading, and
  // DropEarlierReading compares against it.
  if (list_.isEmpty()) {
    // The first mark belongs to the records read now.
    if (TDataSet* ds = ListDataSet()) snapshotNumber_ = ds->SnapshotNumber();
  }
  list_.insert(pos, bookmark);
  ListChanged();
}

void TBMListEh::RemoveAt(int pos) {
  list_.removeAt(pos);
  ListChanged();
}

void TBMListEh::SetCurrentRowMarked(bool marked) {
  const QString bm = CurrentBookmark();
  if (bm.isEmpty()) return;  // an empty dataset or a record not yet posted has no bookmark
  // Marks of an earlier reading go before a mark of this one joins them.
  DropEarlierReading();
  int pos;
  const bool found = FindBookmark(bm, pos);
  // Marking a row that is already marked, or unmarking one that is not, changes nothing.
  if (found == marked) return;
  // pos is the insertion point when the row was not found, and the match's place when it was.
  // Either way it is the right index for the insert or the removal.
  if (marked) InsertAt(pos, bm);
  else RemoveAt(pos);
}

// marks is taken by value because it is sorted and deduplicated in place.
bool TBMListEh::MergeMarks(QStringList marks, const QStringList& unmarks) {
  // Marks of an earlier reading go before marks of this one join them.
  DropEarlierReading();
  const qsizetype before = list_.size();
  bool changed = false;
  if (!unmarks.isEmpty() && !list_.isEmpty()) {
    // One-sixteenth of the list is the threshold. Three unmarks on 100 marks gives 48<100, so each
    // is found by binary search. Ten unmarks gives 160, so one pass with a hash set is used
    // instead.
    if (unmarks.size() * 16 < list_.size()) {
      // A few marks taken off a long list: each found by its place.
      for (const QString& bm : unmarks) {
        int pos;
        // Each RemoveAt calls ListChanged, so the next FindBookmark does not use a stale cached
        // place.
        if (!bm.isEmpty() && FindBookmark(bm, pos)) RemoveAt(pos);
      }
    } else {
      // Set removal matches by exact string equality, not by CompareRows.
      const QSet<QString> gone(unmarks.begin(), unmarks.end());
      // The places looked up before are the old list's: the marks put on below are found anew.
      if (list_.removeIf([&gone](const QString& bm) { return gone.contains(bm); }) > 0) ListChanged();
    }
    changed = list_.size() != before;
  }
  // Empty bookmarks are dropped before merging.
  marks.removeAll(QString());
  if (!marks.isEmpty()) {
    const auto precedes = [this](const QString& a, const QString& b) { return CompareRows(a, b) < 0; };
    if (!std::is_sorted(marks.begin(), marks.end(), precedes)) std::sort(marks.begin(), marks.end(), precedes);
    // After sorting, equal strings sit next to each other, and unique keeps one of each.
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    // On an empty list the sorted marks become the list, and the current snapshot is recorded, as
    // in InsertAt.
    if (list_.isEmpty()) {
      if (TDataSet* ds = ListDataSet()) snapshotNumber_ = ds->SnapshotNumber();
      list_ = std::move(marks);
      changed = true;
    } else {
      int pos = 0;
      const bool firstFound = FindBookmark(marks.first(), pos);
      // This is the fast path. The first new mark is absent, and the last new mark sorts before
      // the mark at pos, or pos is the end, so the whole run fits in one gap. For example, list
      // [B,F] with marks [C,D]: pos is 1 and D precedes F, giving [B,C,D,F].
      if (!firstFound && (pos == list_.size() || precedes(marks.last(), list_[pos]))) {
        // A run of rows between two marks (or past the last): one block.
        list_ = list_.mid(0, pos) + marks + list_.mid(pos);
        changed = true;
      } else {
        QStringList merged;
        merged.reserve(list_.size() + marks.size());
        // In the general case, std::merge interleaves the two sorted lists, and unique then drops
        // marks that were already present.
        std::merge(list_.begin(), list_.end(), marks.begin(), marks.end(), std::back_inserter(merged), precedes);
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        // Duplicates were removed, so the list changed only if the merged size differs from the
        // old size.
        changed = changed || merged.size() != list_.size();
        list_ = std::move(merged);
      }
    }
  }
  // One ListChanged covers list_ being replaced by move assignment, which does not call it itself.
  if (changed) ListChanged();
  return changed;
}

bool TBMListEh::ChangeMarks(const QStringList& marks, const QStringList& unmarks) {
  // When nothing changed, it returns false without calling UpdateListState or InvalidateList.
  if (!MergeMarks(marks, unmarks)) return false;
  UpdateListState();
  InvalidateList();
  return true;
}

void TBMListEh::ClearList() {
  // An empty list returns at once, so no hook runs and nothing is repainted.
  if (list_.isEmpty()) return;
  list_.clear();
  ListChanged();
  UpdateListState();
  InvalidateList();
}

void TBMListEh::LinkStateChanged(bool active) {
  // The list is cleared while linkActive_ still holds the old state. The new state is stored last.
  ClearList();
  UpdateListState();
  linkActive_ = active;
}

void TBMListEh::DeleteMarked() {
  TDataSet* ds = ListDataSet();
  if (!ds) return;
  ds->DisableControls();
  // The destructor runs on every exit, including an exception from Delete. It turns controls back
  // on and calls UpdateListState.
  struct Enable {
    TDataSet* ds;
    TBMListEh* list;
    ~Enable() {
      ds->EnableControls();
      list->UpdateListState();
    }
  } enable{ds, this};
  // From the last to the first: deleting a record never moves the records before it. A mark
  // of a record the dataset does not show now (filtered out, or gone) is passed over and kept.
  for (int i = int(list_.size()) - 1; i >= 0; --i) {
    if (!ds->BookmarkValid(list_[i].toLatin1())) continue;
    ds->GotoBookmark(list_[i].toLatin1());
    ds->Delete();
    // The mark is removed only after Delete returns. If Delete throws, this record's mark and all
    // earlier marks stay.
    RemoveAt(i);
  }
}

bool TBMListEh::Unmark(const QStringList& bookmarks) {
  // Marks of an earlier reading are gone as a whole; the given bookmarks name records of the
  // present one.
  if (DropEarlierReading()) return true;
  // The qualified call runs this class's ChangeMarks, not one a derived class declares.
  return TBMListEh::ChangeMarks({}, bookmarks);
}

QStringList TBMListEh::ReachableBookmarks() {
  DropEarlierReading();
  TDataSet* ds = ListDataSet();
  // With no active dataset, it returns an empty list.
  if (!ds || !ds->Active()) return {};
  QStringList out;
  for (const QString& bm : list_)
    if (ds->BookmarkValid(bm.toLatin1())) out << bm;
  return out;
}

// Returns true only when it cleared a non-empty list. If the snapshot is unchanged, it only brings
// the order up to date.
bool TBMListEh::DropEarlierReading() {
  TDataSet* ds = ListDataSet();
  if (!ds || !ds->Active()) return false;
  if (ds->SnapshotNumber() == snapshotNumber_) {
    FollowOrder();
    return false;
  }
  snapshotNumber_ = ds->SnapshotNumber();
  // The order number is taken along with the snapshot. FollowOrder then does not resort a list
  // that is about to be cleared or rebuilt under the new reading.
  orderNumber_ = ds->OrderNumber();
  if (list_.isEmpty()) return false;
  ClearList();
  return true;
}

void TBMListEh::FollowOrder() {
  TDataSet* ds = ListDataSet();
  if (!ds || !ds->Active() || ds->OrderNumber() == orderNumber_) return;
  orderNumber_ = ds->OrderNumber();
  // Lists of fewer than two marks only record the order number. Longer lists are stable-sorted by
  // CompareRows, and the cache is reset because positions moved.
  if (list_.size() < 2) return;
  std::stable_sort(list_.begin(), list_.end(), [this](const QString& a, const QString& b) { return CompareRows(a, b) < 0; });
  ListChanged();
}

// Records each mark's row id and the values of the found fields of same, then runs work.
// Afterwards keep updates the marks: within the same reading it unmarks rows the work erased.
// After a new reading it maps the row ids to new bookmarks and restores only marks whose compared
// values match. keep runs even if work throws, and the exception is then rethrown.
void TBMListEh::KeepAcrossWork(const std::function<void()>& work, const QStringList& same) {
  struct Kept {
    QByteArray bookmark;
    int64_t rowId;
    QList<Variant> values;
  };
  QList<Kept> kept;
  QStringList compared;  // the fields of `same` the list has
  quint64 reading = 0;
  DropEarlierReading();
  if (TDataSet* ds = ListDataSet(); ds && ds->Active()) {
    reading = ds->SnapshotNumber();
    for (const QString& field : same)
      if (ds->FindField(field)) compared << field;
    for (const QString& mark : list_) {
      const QByteArray bookmark = mark.toLatin1();
      const int64_t id = ds->RowIdOf(bookmark);
      // A row id of 0 means the bookmark names no row, so that mark is not kept.
      if (id == 0) continue;
      Kept k{bookmark, id, {}};
      for (const QString& field : compared) k.values << ds->ValueOf(bookmark, field);
      kept << k;
    }
  }
  const auto keep = [&] {
    TDataSet* ds = ListDataSet();
    if (!ds || !ds->Active()) return;
    if (ds->SnapshotNumber() == reading) {
      // The same reading: the marks of the records the work erased go; the others stay where
      // they are.
      QStringList erased;
      for (const Kept& k : kept)
        if (ds->RowIdOf(k.bookmark) == 0) erased << QString::fromLatin1(k.bookmark);
      // Only rows whose id now reads as 0 are unmarked. Marks of rows that still exist keep their
      // places.
      if (!erased.isEmpty()) Unmark(erased);
      return;
    }
    // The marks of the earlier reading go whether or not the reading closed the list.
    DropEarlierReading();
    if (kept.isEmpty()) return;
    QList<int64_t> ids;
    for (const Kept& k : kept) ids << k.rowId;
    // found is read by index alongside kept, one entry per row id asked for.
    const QList<QByteArray> found = ds->BookmarksOfRowIds(ids);
    QStringList restored;
    for (qsizetype i = 0; i < kept.size(); ++i) {
      // An empty bookmark means the row was not found in the new reading.
      if (found[i].isEmpty()) continue;
      bool held = true;
      for (qsizetype f = 0; f < compared.size() && held; ++f)
        held = ds->FindField(compared[f]) && ds->ValueOf(found[i], compared[f]) == kept[i].values[f];
      if (held) restored << QString::fromLatin1(found[i]);
    }
    // MarksRestored runs only when the merge added something.
    if (MergeMarks(restored, {})) MarksRestored();
  };
  try {
    work();
  } catch (...) {
    keep();
    throw;
  }
  keep();
}

// ---- the grid's marked rows ---------------------------------------------------------------

TDataSet* TBookmarkListEh::ListDataSet() { return grid_->DataSource() ? grid_->DataSource()->DataSet() : nullptr; }

void TBookmarkListEh::InvalidateList() { grid_->InvalidateGrid(); }

// A change is detected by the mark count. Only then is the current row repainted and the selection
// kind updated.
void TBookmarkListEh::SetCurrentRowMarked(bool marked) {
  const int before = BookmarkCount();
  TBMListEh::SetCurrentRowMarked(marked);
  if (BookmarkCount() == before) return;
  grid_->InvalidateGridRow(grid_->Row());
  FollowMarks();
}

bool TBookmarkListEh::ChangeMarks(const QStringList& marks, const QStringList& unmarks) {
  if (!MergeMarks(marks, unmarks)) return false;
  // The rows shown are repainted; the others are painted as they come into view.
  grid_->InvalidateGrid();
  FollowMarks();
  return true;
}

void TBookmarkListEh::FollowMarks() {
  TDBGridEhSelection* sel = grid_->CurrentSelection();
  // Existing marks take over from a rectangle, column or whole-grid selection. The rectangle's
  // corners or the column list are cleared, and a whole-grid selection is repainted.
  if (sel->ActiveType() != gstRecordBookmarks && BookmarkCount() > 0) {
    // Another kind of selection goes first; the marks themselves stay.
    if (sel->ActiveType() != gstNon) {
      const TDBGridEhSelectionType old = sel->ActiveType();
      if (old == gstRectangle) sel->Rect().Clear();
      else if (old == gstColumns) sel->Columns().ClearColumns();
      else grid_->InvalidateGrid();
    }
    sel->SetActiveType(gstRecordBookmarks);
  }
  // If no marks are left, the marks selection falls back to gstNon.
  sel->DropEmptySelection();
  sel->SelectionChanged();
}

bool TBookmarkListEh::Unmark(const QStringList& bookmarks) {
  // Listeners are told only when the base Unmark reports a change.
  if (!TBMListEh::Unmark(bookmarks)) return false;
  grid_->CurrentSelection()->SelectionChanged();
  return true;
}

void TBookmarkListEh::MarksRestored() {
  TDBGridEhSelection* sel = grid_->CurrentSelection();
  // Marks are the selection again unless the clerk chose another kind meanwhile.
  if (sel->ActiveType() == gstNon) sel->SetActiveType(gstRecordBookmarks);
  grid_->InvalidateGrid();
  sel->SelectionChanged();
}

void TBookmarkListEh::UpdateListState() { grid_->CurrentSelection()->DropEmptySelection(); }

void TBookmarkListEh::ClearList() {
  TBMListEh::ClearList();
  // Listeners are notified even when the list was already empty and the base returned early.
  grid_->CurrentSelection()->SelectionChanged();
}

// ---- rectangle ----------------------------------------------------------------------------

void TDBGridEhSelectionRect::CheckActive(const char* message) const {
  // Throws EInvalidGridOperation with the given message when the data source, dataset or active
  // data link is missing.
  if (!grid_->DataSource() || !grid_->DataSet() || !grid_->DataLink()->Active())
    throw EInvalidGridOperation(QString::fromLatin1(message));
}

QString TDBGridEhSelectionRect::TopRow() const {
  CheckActive("Error in TDBGridEhSelectionRect.GetTopRow");
  // The corner that comes first in dataset order is the top. When both corners name the same row,
  // the anchor's row is returned.
  return grid_->DataSet()->CompareBookmarks(anchor_.Row.toLatin1(), shiftCell_.Row.toLatin1()) <= 0
             ? anchor_.Row
             : shiftCell_.Row;
}

QString TDBGridEhSelectionRect::BottomRow() const {
  CheckActive("Error in TDBGridEhSelectionRect.GetBottomRow");
  return grid_->DataSet()->CompareBookmarks(anchor_.Row.toLatin1(), shiftCell_.Row.toLatin1()) < 0
             ? shiftCell_.Row
             : anchor_.Row;
}

bool TDBGridEhSelectionRect::CellSelected(int col, const QString& bookmark) const {
  CheckActive("Error in function TDBGridEhSelectionRect.CellSelected");
  if (IsEmpty()) return false;
  TDataSet* ds = grid_->DataSet();
  const QByteArray bm = bookmark.toLatin1();
  // A cell is held when its row lies between the top and bottom rows inclusive and its column lies
  // between LeftCol and RightCol inclusive.
  if (ds->CompareBookmarks(TopRow().toLatin1(), bm) > 0) return false;
  return ds->CompareBookmarks(bm, BottomRow().toLatin1()) <= 0 && LeftCol() <= col && col <= RightCol();
}

bool TDBGridEhSelectionRect::OfEarlierReading() const {
  TDataSet* ds = grid_->DataSet();
  // True only for a non-empty rectangle whose corners were set under a different snapshot of an
  // active dataset.
  return !IsEmpty() && ds && ds->Active() && ds->SnapshotNumber() != snapshotNumber_;
}

bool TDBGridEhSelectionRect::ShownRange(int& first, int& last) const {
  first = last = -1;
  TDataSet* ds = grid_->DataSet();
  // The rectangle is not asked about when empty, when the dataset or link is inactive, or when its
  // corners belong to an earlier reading.
  if (IsEmpty() || !ds || !ds->Active() || !grid_->DataLink()->Active() || OfEarlierReading()) return false;
  first = ds->ShownPositionNear(TopRow().toLatin1(), true);
  last = ds->ShownPositionNear(BottomRow().toLatin1(), false);
  // A negative first position or a bottom above the top, for example when every row between the
  // corners is filtered out, counts as nothing shown.
  if (first < 0 || last < first) {
    first = last = -1;
    return false;
  }
  return true;
}

int TDBGridEhSelectionRect::GotoFirstShownRow() const {
  int first, last;
  if (!ShownRange(first, last)) return 0;
  // The record number is the first position plus one. It returns the row count; for example, first
  // 3 and last 7 moves to record 4 and returns 5.
  grid_->DataSet()->SetRecNo(first + 1);
  return last - first + 1;
}

void TDBGridEhSelectionRect::Clear() {
  anchor_ = TDBCell{};
  shiftCell_ = TDBCell{};
  grid_->InvalidateGrid();
  grid_->CurrentSelection()->SelectionChanged();
}

void TDBGridEhSelectionRect::SetRectangleCorner(int col, const QString& bookmark, bool extend) {
  TDBGridEhSelection* sel = grid_->CurrentSelection();
  // A selection of another kind is removed before corners are set.
  if (sel->ActiveType() != gstRectangle) sel->Unselect();
  const TDBCell oldAnchor = anchor_, oldShift = shiftCell_;
  // A new anchor is taken when there is none (column below 0), when not extending, or when the old
  // anchor belongs to an earlier reading. The shift corner always moves.
  if (anchor_.Col < 0 || !extend || OfEarlierReading()) {
    anchor_ = TDBCell{col, bookmark};
    if (TDataSet* ds = grid_->DataSet()) snapshotNumber_ = ds->SnapshotNumber();
  }
  shiftCell_ = TDBCell{col, bookmark};
  // A one-cell rectangle turns the rectangle kind off but keeps the corners, so a later extend
  // grows from this anchor.
  if (anchor_.Col == shiftCell_.Col && anchor_.Row == shiftCell_.Row) {
    if (sel->ActiveType() == gstRectangle) sel->SetActiveType(gstNon);
  } else {
    sel->SetActiveType(gstRectangle);
  }
  // A grid that is neither visible nor created is not painted, and listeners are not notified on
  // this path.
  if (!grid_->isVisible() && !grid_->testAttribute(Qt::WA_WState_Created)) return;
  const QRect before = oldAnchor.Col >= 0 ? ScreenRect(oldAnchor, oldShift) : QRect();
  const QRect after = ScreenRect(anchor_, shiftCell_);
  QRect bands[4];
  // Only the bands where the old and new screen rectangles differ are repainted, not the whole
  // box.
  XorRects(before, after, bands);
  for (const QRect& r : bands)
    if (!r.isEmpty()) grid_->viewport()->update(r);
  sel->SelectionChanged();
}

QRect TDBGridEhSelectionRect::ScreenRect(const TDBCell& a, const TDBCell& b) const {
  TDataSet* ds = grid_->DataSet();
  if (!ds || !grid_->DataLink()->Active()) return QRect();
  const int left = std::min(a.Col, b.Col), right = std::max(a.Col, b.Col);
  QString top = a.Row, bottom = b.Row;
  // The corners are ordered by dataset order, so top is never below bottom.
  if (ds->CompareBookmarks(top.toLatin1(), bottom.toLatin1()) > 0) std::swap(top, bottom);
  TGridDataLinkEh* link = grid_->DataLink();
  const int n = link->RecordCount();
  if (n == 0) return QRect();
  // A top row before the first buffered row maps to row 0, and one found in the buffer maps to its
  // index. Otherwise it stays at n, below the buffer.
  int topRow = n;
  if (ds->CompareBookmarks(top.toLatin1(), grid_->BufferRowBookmark(0).toLatin1()) < 0) {
    topRow = 0;
  } else {
    const int i = grid_->BufferRowOf(top);
    if (i >= 0) topRow = i;
  }
  // A bottom row after the last buffered row maps to the last visible data row. Example: 20
  // buffered rows, top before the buffer, bottom at buffer row 4, offset 1 gives grid rows 1 to 5.
  int bottomRow = grid_->VisibleDataRowCount();
  if (ds->CompareBookmarks(bottom.toLatin1(), grid_->BufferRowBookmark(n - 1).toLatin1()) <= 0) {
    const int i = grid_->BufferRowOf(bottom);
    if (i >= 0) bottomRow = i;
  }
  const int off = grid_->DataRowOffset();
  return grid_->BoxRect(grid_->ColumnToGridIndex(left), topRow + off, grid_->ColumnToGridIndex(right),
                        bottomRow + off);
}

void TDBGridEhSelectionRect::XorRects(const QRect& a, const QRect& b, QRect out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = QRect();
  // Rectangles that do not overlap are returned whole as two bands.
  if (!a.intersects(b)) {
    out[0] = a;
    out[1] = b;
    return;
  }
  // Exclusive right and bottom edges, as the rest of the grid counts them.
  struct R {
    int l, t, r, b;
  };
  const R A{a.x(), a.y(), RectRight(a), RectBottom(a)}, B{b.x(), b.y(), RectRight(b), RectBottom(b)};
  const R U{std::min(A.l, B.l), std::min(A.t, B.t), std::max(A.r, B.r), std::max(A.b, B.b)};
  const R I{std::max(A.l, B.l), std::max(A.t, B.t), std::min(A.r, B.r), std::min(A.b, B.b)};
  auto inside = [&](int x, int y) {
    return (x >= A.l && x <= A.r && y >= A.t && y <= A.b) || (x >= B.l && x <= B.r && y >= B.t && y <= B.b);
  };
  // A band starts at p1 (or p2) and reaches the last of p2, p3 that lies inside; one side is
  // then cut to the intersection. Empty bands stay empty.
  auto band = [&](QPoint p1, QPoint p2, QPoint p3, int cut, int side) -> QRect {
    R r;
    if (inside(p1.x(), p1.y())) {
      const QPoint e = inside(p3.x(), p3.y()) ? p3 : p2;
      r = R{p1.x(), p1.y(), e.x(), e.y()};
    } else if (inside(p2.x(), p2.y())) {
      r = R{p2.x(), p2.y(), p3.x(), p3.y()};
    } else {
      return QRect();
    }
    switch (side) {
      case 0: r.r = cut; break;
      case 1: r.b = cut; break;
      case 2: r.l = cut; break;
      case 3: r.t = cut; break;
    }
    // A band cut down to zero width or height is returned empty.
    if (r.r <= r.l || r.b <= r.t) return QRect();
    return RectLTRB(r.l, r.t, r.r, r.b);
  };
  out[0] = band({U.l, U.t}, {U.l, I.t}, {U.l, I.b}, I.l, 0);
  out[1] = band({I.l, U.t}, {I.r, U.t}, {U.r, U.t}, I.t, 1);
  out[2] = band({U.r, I.t}, {U.r, I.b}, {U.r, U.b}, I.r, 2);
  out[3] = band({U.l, U.b}, {I.l, U.b}, {I.r, U.b}, I.b, 3);
}

TGridRect TDBGridEhSelectionRect::GridRect() const {
  TGridRect none{-1, -1, -1, -1};
  if (!grid_->DataLink()->Active() || IsEmpty()) return none;
  TDataSet* ds = grid_->DataSet();
  const QByteArray top = TopRow().toLatin1(), bottom = BottomRow().toLatin1();
  const int n = grid_->DataLink()->RecordCount();
  int first = -1, last = -1;
  // Scans the buffered rows for the first one at or after the top row and the last one at or
  // before the bottom row. A rectangle wholly outside the buffer returns none.
  for (int i = 0; i < n; ++i) {
    const QByteArray bm = grid_->BufferRowBookmark(i).toLatin1();
    if (first < 0 && ds->CompareBookmarks(bm, top) >= 0) first = i;
    if (ds->CompareBookmarks(bm, bottom) <= 0) last = i;
  }
  if (first < 0 || last < 0 || last < first) return none;
  const int off = grid_->DataRowOffset();
  return TGridRect{grid_->ColumnToGridIndex(LeftCol()), first + off, grid_->ColumnToGridIndex(RightCol()),
                   last + off};
}

// ---- columns ------------------------------------------------------------------------------

void TDBGridEhSelectionCols::InvalidateColumn(TColumnEh* c) {
  if (c) grid_->InvalidateCol(grid_->ColumnToGridIndex(c->Index()));
}

void TDBGridEhSelectionCols::AddSorted(TColumnEh* c) {
  if (IndexOf(c) >= 0) return;
  int i = 0;
  while (i < Count() && (*this)[i]->Index() <= c->Index()) ++i;
  Insert(i, c);
}

void TDBGridEhSelectionCols::ClearColumns() {
  // Each listed column is repainted before the list is cleared. Only anchor_ is reset; shiftCol_
  // keeps its value.
  for (int i = 0; i < Count(); ++i) InvalidateColumn((*this)[i]);
  Clear();
  anchor_ = nullptr;
  grid_->CurrentSelection()->SelectionChanged();
}

void TDBGridEhSelectionCols::SelectColumn(TColumnEh* c, bool keep) {
  TDBGridEhSelection* sel = grid_->CurrentSelection();
  if (sel->ActiveType() != gstColumns) sel->Unselect();
  // Without keep, every other selected column is cleared. The column then becomes both the anchor
  // and the shift column, and the shift history is reset.
  if (!keep) ClearColumns();
  AddSorted(c);
  InvalidateColumn(c);
  anchor_ = shiftCol_ = c;
  sel->SetActiveType(gstColumns);
  shiftTouched_.Clear();
  sel->SelectionChanged();
}

void TDBGridEhSelectionCols::ToggleColumn(TColumnEh* c) {
  TDBGridEhSelection* sel = grid_->CurrentSelection();
  if (sel->ActiveType() != gstColumns) sel->Unselect();
  if (IndexOf(c) >= 0) Remove(c);
  else AddSorted(c);
  InvalidateColumn(c);
  anchor_ = shiftCol_ = c;
  // Toggling off the last column leaves no selection kind.
  sel->SetActiveType(Count() > 0 ? gstColumns : gstNon);
  shiftTouched_.Clear();
  sel->SelectionChanged();
}

void TDBGridEhSelectionCols::ExtendColumns(TColumnEh* c) {
  TDBGridEhSelection* sel = grid_->CurrentSelection();
  if (sel->ActiveType() != gstColumns) sel->Unselect();
  if (!anchor_) {
    SelectColumn(c, true);
    return;
  }
  TDBGridColumnsEh* cols = grid_->Columns();
  // Walks from the old shift column to c. selectMode means moving away from the anchor, which
  // applies the anchor's own state to each column. Otherwise it is moving back and undoes only
  // columns in shiftTouched_. turn flips the mode when the walk crosses the anchor. Trace with
  // anchor 2, shift 5: moving to 3 undoes 5 and 4. Moving to 0 undoes 5 and 4, then flips at 2 and
  // applies 2 down to 0.
  const int a = anchor_->Index(), s = shiftCol_ ? shiftCol_->Index() : a, ci = c->Index();
  int from = 0, to = 0, step = 1, turn = -1;
  bool selectMode = true;
  if (s > a) {
    if (ci > s) { from = s; to = ci; }
    else if (ci < s) {
      selectMode = false; from = s; step = -1;
      if (ci < a) { turn = a; to = ci; } else to = ci + 1;
    } else { from = to = ci; }
  } else if (s < a) {
    if (ci < s) { from = s; to = ci; step = -1; }
    else if (ci > s) {
      selectMode = false; from = s; step = 1;
      if (ci > a) { turn = a; to = ci; } else to = ci - 1;
    } else { from = to = ci; }
  } else {
    from = a; to = ci; step = ci < a ? -1 : 1;
  }
  const bool anchorListed = IndexOf(anchor_) >= 0;
  for (int i = from;; i += step) {
    if (i == turn) selectMode = !selectMode;
    // Indices outside the columns are skipped, but the walk still runs until it reaches to.
    if (i >= 0 && i < cols->Count()) {
      TColumnEh* x = cols->Items(i);
      const bool listed = IndexOf(x) >= 0;
      const bool touched = shiftTouched_.IndexOf(x) >= 0;
      bool changed = false;
      if (selectMode) {
        // Hidden columns are never added by extending. The anchor itself is never removed.
        if (anchorListed && !listed && x->Visible()) {
          AddSorted(x);
          if (!touched) shiftTouched_.Add(x);
          changed = true;
        } else if (!anchorListed && listed && x != anchor_) {
          Remove(x);
          if (!touched) shiftTouched_.Add(x);
          changed = true;
        }
      } else if (anchorListed) {
        if (listed && x != anchor_ && touched) {
          Remove(x);
          shiftTouched_.Remove(x);
          changed = true;
        }
      } else if (!listed && x->Visible() && touched) {
        AddSorted(x);
        shiftTouched_.Remove(x);
        changed = true;
      }
      if (changed) {
        InvalidateColumn(x);
        sel->SelectionChanged();
      }
    }
    if (i == to) break;
  }
  shiftCol_ = c;
  sel->SetActiveType(Count() > 0 ? gstColumns : gstNon);
}

void TDBGridEhSelectionCols::RefreshColumns() {
  TDBGridColumnsEh* cols = grid_->Columns();
  // Columns no longer in the grid are dropped. The rest are re-sorted by their current Index, and
  // a stale anchor, shift column or touched entry is cleared.
  for (int i = Count() - 1; i >= 0; --i)
    if (cols->IndexOf((*this)[i]) < 0) Remove((*this)[i]);
  QList<TColumnEh*> keep;
  for (int i = 0; i < Count(); ++i) keep.append((*this)[i]);
  std::sort(keep.begin(), keep.end(), [](TColumnEh* x, TColumnEh* y) { return x->Index() < y->Index(); });
  Clear();
  for (TColumnEh* c : keep) Add(c);
  if (anchor_ && cols->IndexOf(anchor_) < 0) anchor_ = nullptr;
  if (shiftCol_ && cols->IndexOf(shiftCol_) < 0) shiftCol_ = nullptr;
  for (int i = shiftTouched_.Count() - 1; i >= 0; --i)
    if (cols->IndexOf(shiftTouched_[i]) < 0) shiftTouched_.Remove(shiftTouched_[i]);
}

TGridRect TDBGridEhSelectionCols::GridRect() const {
  if (Count() == 0) return TGridRect{-1, -1, -1, -1};
  int lo = (*this)[0]->Index(), hi = lo;
  for (int i = 1; i < Count(); ++i) {
    lo = std::min(lo, (*this)[i]->Index());
    hi = std::max(hi, (*this)[i]->Index());
  }
  // The rectangle spans from the lowest to the highest selected column over all rows, including
  // unselected columns between them.
  return TGridRect{grid_->ColumnToGridIndex(lo), 0, grid_->ColumnToGridIndex(hi), grid_->RowCount()};
}

// ---- the selection ------------------------------------------------------------------------

TDBGridEhSelection::TDBGridEhSelection(TCustomDBGridEh* grid) : grid_(grid), cols_(grid), rect_(grid) {}

TBookmarkListEh& TDBGridEhSelection::Rows() { return *grid_->MarkedRows(); }

void TDBGridEhSelection::SetActiveType(TDBGridEhSelectionType t) {
  type_ = t;
  // Each change of kind refreshes the cell editor.
  grid_->RefreshEditor();
}

void TDBGridEhSelection::SelectionChanged() {
  if (grid_->OnSelectionChanged) grid_->OnSelectionChanged(grid_);
}

bool TDBGridEhSelection::HoldsCell(int columnIndex, const QString& bookmark) const {
  switch (type_) {
    case gstNon: return false;
    // Marked rows are held in every column, and the column index is not checked.
    case gstRecordBookmarks: return grid_->MarkedRows()->PositionOf(bookmark) >= 0;
    case gstRectangle: return columnIndex >= 0 && rect_.CellSelected(columnIndex, bookmark);
    case gstColumns: {
      // A column index outside the grid's columns holds nothing.
      if (columnIndex < 0 || columnIndex >= grid_->Columns()->Count()) return false;
      return cols_.IndexOf(grid_->Columns()->Items(columnIndex)) >= 0;
    }
    case gstAll: return true;
  }
  return false;
}

void TDBGridEhSelection::Unselect() {
  // The destructor resets the kind to gstNon and refreshes the editor after the switch, even if
  // clearing throws. The clearing calls below can notify listeners while type_ still has the old
  // kind.
  struct Reset {
    TDBGridEhSelection* s;
    ~Reset() {
      s->type_ = gstNon;
      s->grid_->RefreshEditor();
      // The editor is shown again only when dgAlwaysShowEditor is set and the grid keeps it shown.
      if ((s->grid_->Options() & dgAlwaysShowEditor) && s->grid_->KeepsEditorShown()) s->grid_->ShowCellEditor();
    }
  } reset{this};
  switch (type_) {
    case gstRecordBookmarks: grid_->MarkedRows()->ClearList(); break;
    case gstRectangle: rect_.Clear(); break;
    case gstColumns: cols_.ClearColumns(); break;
    case gstAll: grid_->InvalidateGrid(); break;
    case gstNon: break;
  }
}

void TDBGridEhSelection::SelectEverything() {
  // Selecting everything twice does nothing the second time.
  if (type_ == gstAll) return;
  Unselect();
  type_ = gstAll;
  grid_->RefreshEditor();
  grid_->InvalidateGrid();
}

void TDBGridEhSelection::DropEmptySelection() {
  // Only marks and columns fall back to gstNon when empty. A rectangle is never dropped here.
  if ((type_ == gstRecordBookmarks && grid_->MarkedRows()->BookmarkCount() == 0) ||
      (type_ == gstColumns && cols_.Count() == 0)) {
    type_ = gstNon;
    grid_->RefreshEditor();
    grid_->InvalidateGrid();
  }
}

void TDBGridEhSelection::DropEarlierReading() {
  // Marks are checked first. A rectangle from an earlier reading is then removed through Unselect
  // if it is the active kind.
  grid_->MarkedRows()->DropEarlierReading();
  if (!rect_.OfEarlierReading()) return;
  if (type_ == gstRectangle) Unselect();
  else rect_.Clear();  // a lone anchor that a Shift+click would extend
}

void TDBGridEhSelection::LinkStateChanged(bool active) {
  // Marks are cleared under the old link state before the new one is stored. Unselect then resets
  // the kind whatever it was.
  grid_->MarkedRows()->LinkStateChanged(active);
  // Corners of a closed dataset mean nothing; forget them without touching the dataset.
  if (type_ == gstRectangle) rect_.Clear();
  Unselect();
}

TGridRect TDBGridEhSelection::CoveringGridRect() const {
  const TGridRect none{-1, -1, -1, -1};
  switch (type_) {
    case gstNon: return none;
    case gstRecordBookmarks: {
      if (!grid_->DataLink()->Active()) return none;
      const int n = grid_->DataLink()->RecordCount();
      int first = -1, last = -1;
      for (int i = 0; i < n; ++i)
        if (grid_->MarkedRows()->PositionOf(grid_->BufferRowBookmark(i)) >= 0) {
          if (first < 0) first = i;
          last = i;
        }
      if (first < 0) return none;
      const int off = grid_->DataRowOffset();
      return TGridRect{0, first + off, grid_->ColCount() - 1, last + off};
    }
    case gstRectangle: return rect_.GridRect();
    case gstColumns: return cols_.GridRect();
    case gstAll: return TGridRect{0, 0, grid_->ColCount(), grid_->RowCount()};
  }
  return none;
}
