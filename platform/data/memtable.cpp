// The memory table: records kept in the dataset's own snapshot, optionally shown as a tree
// whose expanded nodes decide which records are rows.
#include "platform/data/memtable.h"

#include <algorithm>

#include "platform/data/backend.h"
#include "platform/exception.h"

TMemTableEh::TMemTableEh(QObject* parent) : TDataSet(parent) {}

void TMemTableEh::AddFieldDef(const QString& name, TFieldType type, int size) {
  // The definitions reach the store only when InternalOpen copies them, so declaring a field on an
  // open table is refused; names are compared without regard to case, so "Name" after "name" is a
  // duplicate.
  if (Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
  for (const ColumnInfo& c : defs_)
    if (c.name.compare(name, Qt::CaseInsensitive) == 0)
      throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
  ColumnInfo ci;
  ci.name = name;
  ci.type = type;
  ci.size = size;
  ci.baseColumn = name;
  ci.updatable = true;
  defs_.push_back(ci);
}

void TMemTableEh::AppendRecord(const QVector<Variant>& values) {
  // Values past the declared field count are ignored and fields beyond the given values keep
  // whatever Append gave them; on any failure Cancel drops the half-filled record before the
  // exception goes on, so the table is not left inserting.
  Append();
  try {
    for (int i = 0; i < values.size() && i < FieldCount(); ++i) Fields()[size_t(i)]->SetValue(values[i]);
    Post();
  } catch (...) {
    Cancel();
    throw;
  }
}

void TMemTableEh::InternalOpen() {
  // The store gets one column per definition and starts empty, and the tree state is cleared with
  // treeDirty_ set, so the first BuildTree after opening starts from nothing.
  store_.reset(int(defs_.size()));
  store_.columns = defs_;
  store_.updateTable = QStringLiteral("memory");
  all_.clear();
  expanded_.clear();
  savedRead_.clear();
  treeDirty_ = true;
}

void TMemTableEh::InternalClose() {
  all_.clear();
  expanded_.clear();
  nodes_.clear();
  roots_.clear();
  savedRead_.clear();
  // Marked dirty so a later reopen cannot reuse nodes_ or treePlace_ built for rows that no longer
  // exist.
  treeDirty_ = true;
}

// ---- tree -----------------------------------------------------------------------------------

int TMemTableEh::keyColumn() const {
  const TField* f = FindField(TreeKeyField);
  // A lookup field counts as not set, the same as a missing one, because only a field with a store
  // column can be read by keyText.
  return f && !f->IsLookup() ? f->Index() : -1;
}

int TMemTableEh::parentColumn() const {
  const TField* f = FindField(TreeParentField);
  return f && !f->IsLookup() ? f->Index() : -1;
}

QString TMemTableEh::keyText(uint32_t row, int column) const {
  if (column < 0) return QString();
  const Variant v = CellToVariant(store_, store_.get(row, column), defs_[size_t(column)].type);
  // Null and empty values both give an empty text, which the tree treats as "no key" or "no
  // parent".
  return v.isNullOrEmpty() ? QString() : v.toString();
}

void TMemTableEh::SetTreeViewActive(bool on) {
  if (on == treeView_) return;
  // On a closed table only the flag is kept; the key and parent fields are checked only when the
  // tree would be built at once.
  if (on && (keyColumn() < 0 || parentColumn() < 0) && Active())
    throw EDatabaseError(QStringLiteral("Tree key and parent fields are not set"));
  if (!Active()) {
    treeView_ = on;
    return;
  }
  CheckBrowseMode();
  // The current record is held as a store row, not a position, because the shown rows are about to
  // be replaced; kNone stands for an empty table.
  const uint32_t current = IsEmpty() ? kNone : order_[size_t(CurrentPosition())];
  if (on) {
    // The rows shown at this moment become the sibling order, and every node starts collapsed;
    // ShowTree then expands just the current record's ancestors so it stays visible.
    all_ = order_;
    expanded_.clear();
    treeView_ = true;
    treeDirty_ = true;
    if (current == kNone) ReplaceShownRows(ShownTreeRows(), -1);
    else ShowTree(current);
  } else {
    // Back in the flat view the rows take all_'s order, which tree inserts and moves have kept up
    // to date; the current record stays current, or row 0 when it is not found.
    const std::vector<uint32_t> rows = all_;
    const auto it = std::find(rows.begin(), rows.end(), current);
    ReplaceShownRows(rows, it == rows.end() ? 0 : int(it - rows.begin()));
    treeView_ = false;
  }
  OrderChanged();
  Resync();
}

void TMemTableEh::BuildTree() const {
  if (!treeDirty_) return;
  treeDirty_ = false;
  // Sized by store rows, not by all_, because records are indexed by store row; rows absent from
  // all_ keep empty nodes.
  nodes_.assign(store_.rowCount(), Node{});
  roots_.clear();
  const int kc = keyColumn(), pc = parentColumn();
  QHash<QString, uint32_t> byKey;
  // When several records share a key, the first in all_ order is the one children attach to.
  for (uint32_t r : all_) {
    const QString k = keyText(r, kc);
    if (!k.isEmpty() && !byKey.contains(k)) byKey.insert(k, r);
  }
  for (uint32_t r : all_) {
    const QString p = keyText(r, pc);
    const uint32_t parent = p.isEmpty() ? kNone : byKey.value(p, kNone);
    // A record naming its own key as parent, or a key no record has, becomes a root.
    nodes_[r].parent = parent == r ? kNone : parent;
  }
  // A chain of parents that comes back to a record is cut at that record: it becomes a root.
  const size_t limit = all_.size();
  // Example: A's parent is B and B's parent is A; visiting A first, its chain B, A comes back to
  // A, so A becomes a root and B stays A's child. The step bound ends the walk when r only leads
  // into a loop that does not contain it; that loop is cut when one of its own members is visited.
  for (uint32_t r : all_) {
    uint32_t p = nodes_[r].parent;
    for (size_t steps = 0; p != kNone && steps <= limit; ++steps) {
      if (p == r) {
        nodes_[r].parent = kNone;
        break;
      }
      p = nodes_[p].parent;
    }
  }
  // Children are collected in all_ order, so sibling order is simply the order of all_.
  for (uint32_t r : all_) {
    const uint32_t p = nodes_[r].parent;
    (p == kNone ? roots_ : nodes_[p].children).push_back(r);
  }
  auto markSiblings = [this](const std::vector<uint32_t>& list) {
    // Every sibling except the last has a following sibling; LevelContinuesBelow reads this flag.
    for (size_t i = 0; i < list.size(); ++i) nodes_[list[i]].nextSibling = i + 1 < list.size();
  };
  markSiblings(roots_);
  // A depth-first walk in pre-order with every node treated as expanded: children are pushed in
  // reverse so the first child is popped first, and treePlace_ numbers the records in that order.
  std::vector<uint32_t> stack(roots_.rbegin(), roots_.rend());
  for (uint32_t r : roots_) nodes_[r].level = 1;
  treePlace_.assign(store_.rowCount(), -1);
  int place = 0;
  while (!stack.empty()) {
    const uint32_t r = stack.back();
    stack.pop_back();
    treePlace_[r] = place++;
    markSiblings(nodes_[r].children);
    for (auto it = nodes_[r].children.rbegin(); it != nodes_[r].children.rend(); ++it) {
      nodes_[*it].level = nodes_[r].level + 1;
      stack.push_back(*it);
    }
  }
}

int TMemTableEh::OrderPlaceOf(uint32_t row) const {
  // Outside the tree view the dataset's own ordering applies.
  if (!treeView_ || !Active()) return TDataSet::OrderPlaceOf(row);
  BuildTree();
  return row < treePlace_.size() ? treePlace_[row] : -1;
}

const TMemTableEh::Node& TMemTableEh::NodeOf(uint32_t row) const {
  BuildTree();
  return nodes_[row];
}

std::vector<uint32_t> TMemTableEh::ShownTreeRows() const {
  BuildTree();
  std::vector<uint32_t> out;
  out.reserve(all_.size());
  // The same pre-order walk as BuildTree, but it descends only into expanded nodes, so a collapsed
  // node's whole branch is left out.
  std::vector<uint32_t> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const uint32_t r = stack.back();
    stack.pop_back();
    out.push_back(r);
    if (expanded_.count(r))
      for (auto it = nodes_[r].children.rbegin(); it != nodes_[r].children.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

void TMemTableEh::ExpandAncestors(uint32_t row) {
  BuildTree();
  // Only the ancestors are expanded, never the record itself, so its own children stay as they
  // were.
  for (uint32_t p = nodes_[row].parent; p != kNone; p = nodes_[p].parent) expanded_.insert(p);
}

void TMemTableEh::ShowTree(uint32_t current) {
  if (current != kNone) ExpandAncestors(current);
  std::vector<uint32_t> rows = ShownTreeRows();
  const auto it = std::find(rows.begin(), rows.end(), current);
  // A record that is not among the shown rows, or kNone, leaves row 0 current.
  const int pos = it == rows.end() ? 0 : int(it - rows.begin());
  ReplaceShownRows(std::move(rows), pos);
}

bool TMemTableEh::WouldBeOwnAncestor(uint32_t row) const {
  const int kc = keyColumn(), pc = parentColumn();
  QHash<QString, uint32_t> byKey;
  // The map is built afresh rather than taken from BuildTree because it must also hold a record
  // being inserted, which is not in all_ yet; its own key is added only when no listed record
  // already has it.
  for (uint32_t r : all_) {
    const QString k = keyText(r, kc);
    if (!k.isEmpty() && !byKey.contains(k)) byKey.insert(k, r);
  }
  const QString own = keyText(row, kc);
  if (!own.isEmpty() && !byKey.contains(own)) byKey.insert(own, row);
  QString p = keyText(row, pc);
  if (p == own) return false;  // its own key as parent: shown as a root
  // Example: the row has key "2" and parent "1", and record Q with key "1" has parent "2"; the
  // walk goes from "1" to Q, then from "2" back to the row, so the answer is true. The bound ends
  // the walk in a loop that does not pass through the row.
  for (size_t steps = 0; !p.isEmpty() && steps <= all_.size() + 1; ++steps) {
    const uint32_t q = byKey.value(p, kNone);
    if (q == kNone) return false;
    if (q == row) return true;
    p = keyText(q, pc);
  }
  return false;
}

void TMemTableEh::InternalWrite(WriteKind kind, uint32_t row, const std::vector<Cell>&) {
  // In the flat view writes need no tree bookkeeping.
  if (!treeView_) return;
  switch (kind) {
    case wkInsert: {
      // The check runs before all_ changes, so a refused insert leaves the tree state untouched.
      if (WouldBeOwnAncestor(row)) throw EDatabaseError(QStringLiteral("A record cannot be its own ancestor"));
      // Among its siblings the new record stands before the shown record that follows it.
      const int pos = CurrentPosition();
      auto at = all_.end();
      // With no shown row after the current position the new record goes to the end of the sibling
      // order.
      if (pos + 1 < int(order_.size())) at = std::find(all_.begin(), all_.end(), order_[size_t(pos + 1)]);
      all_.insert(at, row);
      treeDirty_ = true;
      ShowTree(row);
      break;
    }
    case wkUpdate:
      if (WouldBeOwnAncestor(row)) throw EDatabaseError(QStringLiteral("A record cannot be its own ancestor"));
      treeDirty_ = true;
      ShowTree(row);
      break;
    case wkDelete:
      // The deleted record's children would otherwise lose their parent and turn into roots.
      if (!NodeOf(row).children.empty())
        throw EDatabaseError(QStringLiteral("Cannot delete a record that has child records"));
      all_.erase(std::remove(all_.begin(), all_.end(), row), all_.end());
      expanded_.erase(row);
      treeDirty_ = true;
      break;
  }
}

bool TMemTableEh::NodeExpanded(const QString& bookmark) const {
  const int pos = PositionOfBookmark(bookmark.toLatin1());
  // An unknown bookmark, or the flat view, answers false.
  return treeView_ && pos >= 0 && expanded_.count(order_[size_t(pos)]) > 0;
}

int TMemTableEh::NodeLevel(const QString& bookmark) const {
  const int pos = PositionOfBookmark(bookmark.toLatin1());
  return treeView_ && pos >= 0 ? NodeOf(order_[size_t(pos)]).level : 0;
}

void TMemTableEh::ExpandAll() {
  if (!TreeViewActive()) return;
  CheckBrowseMode();
  BuildTree();
  // Only records with children are marked; leaves never enter expanded_.
  for (uint32_t r : all_)
    if (!nodes_[r].children.empty()) expanded_.insert(r);
  ShowTree(IsEmpty() ? kNone : order_[size_t(CurrentPosition())]);
  Resync();
}

// ---- IMemTableEh ----------------------------------------------------------------------------

int TMemTableEh::MemRowCount() const { return Active() ? int(order_.size()) : 0; }

// -1 covers both a closed table and an empty one.
int TMemTableEh::CurrentRowIndex() const { return Active() && !order_.empty() ? CurrentPosition() : -1; }

void TMemTableEh::SetActiveRow(int row) {
  // Read positions are stacked, so nested SetActiveRow and RestoreActiveRow calls pair up; a
  // restore with nothing saved does nothing.
  savedRead_.push_back(ReadPosition());
  SetReadPosition(row);
}

void TMemTableEh::RestoreActiveRow() {
  if (savedRead_.empty()) return;
  const int pos = savedRead_.back();
  savedRead_.pop_back();
  // -1 is given when the saved row no longer exists or is the current position.
  SetReadPosition(pos >= 0 && pos < int(order_.size()) && pos != CurrentPosition() ? pos : -1);
}

uint32_t TMemTableEh::ActiveStoreRow() const {
  const int pos = ReadPosition();
  return pos >= 0 && pos < int(order_.size()) ? order_[size_t(pos)] : kNone;
}

int TMemTableEh::ActiveRowLevel() const {
  const uint32_t r = ActiveStoreRow();
  return TreeViewActive() && r != kNone ? NodeOf(r).level : 0;
}

bool TMemTableEh::ActiveNodeHasChildren() const {
  const uint32_t r = ActiveStoreRow();
  return TreeViewActive() && r != kNone && !NodeOf(r).children.empty();
}

bool TMemTableEh::ActiveNodeExpanded() const {
  const uint32_t r = ActiveStoreRow();
  return TreeViewActive() && r != kNone && expanded_.count(r) > 0;
}

bool TMemTableEh::LevelContinuesBelow(int level) const {
  uint32_t r = ActiveStoreRow();
  if (!TreeViewActive() || r == kNone) return false;
  while (r != kNone && NodeOf(r).level > level) r = nodes_[r].parent;
  return r != kNone && nodes_[r].level == level && nodes_[r].nextSibling;
}

int TMemTableEh::ExpandNode(int row, bool expand) {
  if (!TreeViewActive() || row < 0 || row >= int(order_.size())) return 0;
  CheckBrowseMode();
  const uint32_t node = order_[size_t(row)];
  // A leaf, or a node already in the wanted state, changes nothing and answers 0.
  if (NodeOf(node).children.empty() || (expanded_.count(node) > 0) == expand) return 0;
  uint32_t current = order_[size_t(CurrentPosition())];
  if (expand) {
    expanded_.insert(node);
  } else {
    expanded_.erase(node);
    // The current record inside the collapsed node gives its place to the node.
    for (uint32_t p = nodes_[current].parent; p != kNone; p = nodes_[p].parent)
      if (p == node) current = node;
  }
  ShowTree(current);
  Resync();
  // A record number counts from 1, hence the + 1.
  return CurrentPosition() + 1;
}

void TMemTableEh::DropLevels(int row, int& ownLevel, int& deepest, int& afterLevel) {
  ownLevel = deepest = 0;
  afterLevel = 1;
  if (!TreeViewActive() || order_.empty()) return;
  // Out-of-range rows are clamped to the first or last shown row; deepest is reported equal to the
  // row's own level. Example: a level 2 row followed by a level 3 row gives 2, 2 and 3; the last
  // row gives afterLevel 1.
  const int r = std::clamp(row, 0, int(order_.size()) - 1);
  ownLevel = NodeOf(order_[size_t(r)]).level;
  deepest = ownLevel;
  if (r + 1 < int(order_.size())) afterLevel = std::max(1, NodeOf(order_[size_t(r + 1)]).level);
}

void TMemTableEh::SavePosition() { savedPosition_ = GetBookmark(); }

void TMemTableEh::RestorePosition() {
  // The read position is reset first so the bookmark comparison and any move use the current
  // record; a missing or deleted saved record leaves the position alone.
  SetReadPosition(-1);
  if (savedPosition_.isEmpty() || savedPosition_ == GetBookmark()) return;
  if (PositionOfBookmark(savedPosition_) >= 0) GotoBookmark(savedPosition_);
}

bool TMemTableEh::MoveRecords(const QStringList& bookmarks, int toRecNo, int treeLevel, bool checkOnly) {
  // Refused when closed, empty, or filtered with a non-empty filter.
  if (!Active() || order_.empty() || (Filtered() && !Filter().isEmpty())) return false;
  std::vector<std::pair<int, uint32_t>> found;
  for (const QString& b : bookmarks) {
    const int pos = PositionOfBookmark(b.toLatin1());
    if (pos >= 0) found.push_back({pos, order_[size_t(pos)]});
  }
  if (found.empty()) return false;
  // Unknown bookmarks are skipped, and sorting by shown position with duplicates removed keeps the
  // moved records in their shown order whatever order the bookmarks came in.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<uint32_t> moved;
  for (const auto& f : found) moved.push_back(f.second);
  // A check-only call makes no browse-mode check.
  if (!checkOnly) CheckBrowseMode();
  return treeView_ ? MoveInTree(moved, toRecNo, treeLevel, checkOnly) : MoveFlat(moved, toRecNo, checkOnly);
}

bool TMemTableEh::MoveFlat(const std::vector<uint32_t>& moved, int toRecNo, bool checkOnly) {
  if (checkOnly) return true;
  const uint32_t current = order_[size_t(CurrentPosition())];
  std::vector<uint32_t> rest;
  for (uint32_t r : order_)
    if (std::find(moved.begin(), moved.end(), r) == moved.end()) rest.push_back(r);
  // Example: shown A B C D, moving B and D to record number 1 leaves A C, inserts at 0 and gives B
  // D A C. Only the shown order changes; all_ is not touched in the flat view.
  const size_t at = size_t(std::clamp(toRecNo - 1, 0, int(rest.size())));
  rest.insert(rest.begin() + long(at), moved.begin(), moved.end());
  const auto it = std::find(rest.begin(), rest.end(), current);
  const int pos = int(it - rest.begin());
  ReplaceShownRows(std::move(rest), pos);
  OrderChanged();
  Resync();
  return true;
}

bool TMemTableEh::MoveInTree(const std::vector<uint32_t>& moved, int toRecNo, int level, bool checkOnly) {
  BuildTree();
  const std::unordered_set<uint32_t> movedSet(moved.begin(), moved.end());
  auto inMovedSubtree = [&](uint32_t r) {
    for (; r != kNone; r = nodes_[r].parent)
      if (movedSet.count(r)) return true;
    return false;
  };
  // Records inside another moved record's branch go with it.
  std::vector<uint32_t> roots;
  // A moved record whose parent lies inside another moved branch is not placed on its own; it
  // travels with that branch's root.
  for (uint32_t r : moved)
    if (nodes_[r].parent == kNone || !inMovedSubtree(nodes_[r].parent)) roots.push_back(r);
  const int n = int(order_.size());
  const int t = std::clamp(toRecNo - 1, 0, n - 1);
  const uint32_t target = order_[size_t(t)];
  const bool targetMoved = std::find(roots.begin(), roots.end(), target) != roots.end();
  // A drop on a record inside a moved branch that is not itself a moved root would put a branch
  // under itself, so it is refused.
  if (!targetMoved && inMovedSubtree(target)) return false;  // into its own branch
  int first = n;
  for (int i = 0; i < n; ++i)
    if (order_[size_t(i)] == roots.front()) first = i;
  auto prevShown = [&](int i) {
    for (--i; i >= 0; --i)
      if (!inMovedSubtree(order_[size_t(i)])) return order_[size_t(i)];
    return kNone;
  };
  auto nextShown = [&](int i) {
    for (++i; i < n; ++i)
      if (!inMovedSubtree(order_[size_t(i)])) return order_[size_t(i)];
    return kNone;
  };
  uint32_t prev, next;  // the records the moved ones will stand between
  // A drop on a moved root places the records between that root's neighbours; a drop below the
  // first moved record goes after the target, one at or above it before the target, and rows
  // inside moved branches are skipped either way.
  if (targetMoved) {
    prev = prevShown(t);
    next = nextShown(t);
  } else if (t > first) {
    prev = target;
    next = nextShown(t);
  } else {
    prev = prevShown(t);
    next = target;
  }
  const int lo = next != kNone ? nodes_[next].level : 1;
  const int hi = prev != kNone ? nodes_[prev].level + 1 : 1;
  // The level can be no shallower than next's, so next keeps its parent, and no deeper than one
  // below prev, as prev's child. Example: prev at level 2 and next at level 3 allow only level 3,
  // the first child of prev.
  if (level < std::max(1, lo) || level > hi) return false;
  if (checkOnly) return true;

  const uint32_t current = order_[size_t(CurrentPosition())];
  uint32_t parent = kNone;
  // Moved roots are removed first, so every index found afterwards refers to the records that
  // stay.
  for (uint32_t r : roots) all_.erase(std::remove(all_.begin(), all_.end(), r), all_.end());
  auto indexOf = [&](uint32_t r) { return std::find(all_.begin(), all_.end(), r) - all_.begin(); };
  long at = long(all_.size());
  if (prev != kNone && level == nodes_[prev].level + 1) {
    parent = prev;
    // As a child of prev the records go before next when next is prev's first child, otherwise
    // after prev's last child that is not being moved.
    if (next != kNone && nodes_[next].parent == prev) {
      at = indexOf(next);
    } else {
      at = indexOf(prev) + 1;
      for (uint32_t c : nodes_[prev].children)
        if (!movedSet.count(c)) at = std::max(at, long(indexOf(c)) + 1);
    }
  } else if (prev != kNone) {
    uint32_t a = prev;
    while (nodes_[a].level > level) a = nodes_[a].parent;
    parent = nodes_[a].parent;
    at = indexOf(a) + 1;
  } else if (next != kNone) {
    at = indexOf(next);
  }
  all_.insert(all_.begin() + at, roots.begin(), roots.end());
  const int kc = keyColumn(), pc = parentColumn();
  Cell parentCell;
  if (parent != kNone) {
    const Variant key = CellToVariant(store_, store_.get(parent, kc), defs_[size_t(kc)].type);
    // The parent's key is converted to the parent field's type; a move to root level leaves the
    // cell null. Each moved root's parent value is written straight into its store row, and the
    // new parent is expanded so the moved records stay shown.
    parentCell = VariantToCell(store_, key, defs_[size_t(pc)].type);
    expanded_.insert(parent);
  }
  for (uint32_t r : roots) store_.set(r, pc, parentCell);
  treeDirty_ = true;
  ShowTree(current);
  OrderChanged();
  Resync();
  return true;
}
