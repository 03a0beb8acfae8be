/*
 * Turns mouse and key input on the design surface into edits of the current page in
 * TfrDesignModel. The edits are selecting, rubber-band selection, moving, single and group
 * resizing, moving a border shared by two objects, inserting objects and lines, and dropping
 * fields. hover picks cursor_ from the pointer's place, and cursor_ then decides what MousePress,
 * MouseMove and MouseRelease do; LastX/LastY carry the drag position between them. TfrDesignerPage
 * is the widget that forwards its events through Guard and paints the page from the controller's
 * state. TfrBandTitles draws band title tabs in a gutter beside and above the page and routes
 * presses on them to the controller as presses on the band. The controller reports to its host
 * only through the On… callbacks.
 */
#include "designer/FR_Surface.h"

#include <QScopedValueRollback>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/syscolors.h"
#include "platform/ui.h"
#include "report/FR_Utils.h"

namespace {
int rnd(double v) { return int(std::nearbyint(v)); }   // halves to the even neighbour
bool noMove(const TfrView* v) { return v->Restrictions & frrfDontMove; }
bool noSize(const TfrView* v) { return v->Restrictions & frrfDontSize; }
QRect normalized(QRect r) {
  // Rectangles here are (left, top, width, height) with possibly negative extents.
  int l = r.x(), t = r.y(), w = r.width(), h = r.height();
  // Negative extents are flipped: (10, 10, −4, 6) becomes (6, 10, 4, 6).
  if (w < 0) l += w, w = -w;
  if (h < 0) t += h, h = -h;
  return QRect(l, t, w, h);
}
QRect rectOf(const TfrView* v) { return QRect(v->Left, v->Top, v->Width, v->Height); }
}  // namespace

TfrSurfaceController::TfrSurfaceController(TfrDesignModel& model) : model_(model) {}

// A sticky tool stays active after each insert. The select tool is never sticky, and any pending
// ghost rectangle is dropped on a tool change.
void TfrSurfaceController::SetTool(int tool, bool sticky) {
  tool_ = tool;
  StickyTool = tool != toolSelect && sticky;
  GhostShown = false;
  // Cursor map: the select tool uses the default cursor, the line tool the pencil, and every
  // insert tool the cross.
  cursor_ = tool == toolSelect ? crsDefault : tool == toolLine ? crsPencil : crsCross;
  if (OnToolChanged) OnToolChanged();
  changed();
}

int TfrSurfaceController::PanelWidth() const {
  TfrPage* p = model_.Page();
  if (!p) return 0;
  // Dialog pages use their own width; report pages use the paper width in pixels. Without a page
  // the result is 0.
  return p->PageType == ptDialog ? p->Width : p->PageWidthPixels();
}

bool TfrSurfaceController::DialogPage() const {
  TfrPage* p = model_.Page();
  return p && p->PageType == ptDialog;
}

void TfrSurfaceController::DefaultObjectSize(int& width, int& height) const {
  // Grid 18 gives 108×18, any other grid 96×20. Font sizes 12–13 set the height to 20 and 14–16 to
  // 24; for example, grid 8 with a 14-point font gives 96×24.
  const bool big = model_.Settings.GridSize == 18;
  width = big ? 108 : 96;
  height = big ? 18 : 20;
  if (Last.FontSize == 12 || Last.FontSize == 13) height = 20;
  if (Last.FontSize >= 14 && Last.FontSize <= 16) height = 24;
}

QPoint TfrSurfaceController::SnapPoint(QPoint p) const {
  if (!model_.Settings.GridAlign) return p;
  const int g = model_.Settings.GridSize;
  // Snaps down by integer division. With grid 8, (13, 21) becomes (8, 16); negative coordinates
  // move towards zero.
  return QPoint(g * (p.x() / g), g * (p.y() / g));
}

bool TfrSurfaceController::gridEffective(Qt::KeyboardModifiers mods) const {
  // Alt inverts the grid setting for this gesture: with grid alignment on, Alt frees the move, and
  // with it off, Alt snaps.
  return model_.Settings.GridAlign != bool(mods & Qt::AltModifier);
}

bool TfrSurfaceController::takeDelta(QPoint p, Qt::KeyboardModifiers mods, int& dx, int& dy) {
  // The delta is taken from the last applied position, not the press point, so any remainder not
  // used is carried to the next move.
  dx = p.x() - LastX;
  dy = p.y() - LastY;
  if (gridEffective(mods)) {
    const int g = model_.Settings.GridSize;
    // Under the grid a move shorter than one step on both axes is ignored. Otherwise each axis is
    // cut to whole steps: with grid 8, Last (16, 16) and pointer (29, 18), dx = 8 and dy = 0, and
    // Last becomes (24, 16).
    if (std::abs(dx) < g && std::abs(dy) < g) return false;
    dx = dx / g * g;
    dy = dy / g * g;
  }
  LastX += dx;
  LastY += dy;
  return dx != 0 || dy != 0;
}

bool TfrSurfaceController::nearPoint(QPoint m, int px, int py, int e) const {
  // The window runs from p − e to p + e + 1, one pixel wider towards right and bottom; e = 2
  // accepts x from px − 2 to px + 3.
  return m.x() >= px - e && m.x() <= px + e + 1 && m.y() >= py - e && m.y() <= py + e + 1;
}

void TfrSurfaceController::changed() {
  if (OnChanged) OnChanged();
}

void TfrSurfaceController::selectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged();
}

void TfrSurfaceController::ResetMouseState() {
  MouseDown = false;
  SkipNextPress = false;
  RubberBand = false;
  ResizeState = 0;
  cursor_ = tool_ == toolSelect ? crsDefault : tool_ == toolLine ? crsPencil : crsCross;
}

void TfrSurfaceController::ComputeGroupRect() {
  // The group state is reset first, so with fewer than two selected objects the group stays
  // invalid and saved_ empty.
  GroupRef = -1;
  GroupRectValid = false;
  saved_.clear();
  const QList<TfrView*> sel = model_.Selection();
  if (sel.size() < 2) return;
  // The minimum left and top start at 10000 and shrink to those of the selection.
  GroupMinX = GroupMinY = 10000;
  TfrView* ref = nullptr;
  for (TfrView* v : sel) {
    // saved_ keeps each object's rectangle at this moment; group scaling in MouseMove always
    // scales from these, not from the drifting current values.
    saved_.insert(v, rectOf(v));
    if (!ref || v->Left + v->Width > ref->Left + ref->Width ||
        (v->Left + v->Width == ref->Left + ref->Width && v->Top + v->Height > ref->Top + ref->Height))
      ref = v;
    GroupMinX = std::min(GroupMinX, v->Left);
    GroupMinY = std::min(GroupMinY, v->Top);
  }
  GroupRef = model_.IndexOf(ref);
  // The reference object has the largest right edge, and on a tie the larger bottom. The group
  // rectangle spans from the minimum left/top to that object's bottom-right corner.
  WorkRect = OriginalRect = QRect(QPoint(GroupMinX, GroupMinY), QPoint(ref->Left + ref->Width, ref->Top + ref->Height));
  // QRect's right edge is inclusive: keep the width as right - left.
  WorkRect.setWidth(ref->Left + ref->Width - GroupMinX);
  WorkRect.setHeight(ref->Top + ref->Height - GroupMinY);
  OriginalRect = WorkRect;
  GroupRectValid = true;
}

TfrView* TfrSurfaceController::hitTest(QPoint p) const {
  // While a band's title tab is being pressed, the band counts as hit wherever the point lies.
  if (titlePressed_) return titlePressed_;
  TfrPage* page = model_.Page();
  if (!page) return nullptr;
  // Objects are searched from last to first, so the topmost drawn object wins.
  for (int i = int(page->Objects.size()) - 1; i >= 0; --i) {
    TfrView* v = page->Objects[size_t(i)].get();
    QRect r = rectOf(v);
    // Objects under 3 pixels wide or high (such as lines) get a 3-pixel margin on every side,
    // after any negative extent is flipped.
    if (v->Width < 3 || v->Height < 3) {
      r = normalized(r).adjusted(-3, -3, 3, 3);
      if (p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() >= r.y() && p.y() < r.y() + r.height()) return v;
    } else if (IsBand(v)) {
      // The band itself (its title lies beside the page: TfrBandTitles).
      if (QRect(v->Left, v->Top, v->Width + 1, v->Height + 1).contains(p)) return v;
    } else if (v->ClipRegion(false).contains(p)) {
      return v;
    }
  }
  return nullptr;
}

QPoint TfrSurfaceController::lineStart(QPoint p) const {
  if (!model_.Settings.GridAlign) return p;
  const int g = model_.Settings.GridSize;
  // Only corners strictly closer than one grid step count; the nearest corner of any object on the
  // page wins.
  double best = g;
  QPoint found;
  bool any = false;
  if (TfrPage* page = model_.Page())
    for (auto& o : page->Objects) {
      const QPoint corners[] = {{o->Left, o->Top}, {o->Left + o->Width, o->Top},
                                {o->Left + o->Width, o->Top + o->Height}, {o->Left, o->Top + o->Height}};
      for (QPoint c : corners) {
        const double d = std::hypot(double(c.x() - p.x()), double(c.y() - p.y()));
        if (d < best) {
          best = d;
          found = c;
          any = true;
        }
      }
    }
  // With no corner near, the point rounds to the nearest grid node, halves to even: with grid 8,
  // (13, 4) becomes (16, 0).
  if (any) return found;
  return QPoint(rnd(double(p.x()) / g) * g, rnd(double(p.y()) / g) * g);
}

void TfrSurfaceController::MousePress(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  MousePoint = p;
  // The Ctrl state is kept for DoubleClick, which chooses between text editing and the full
  // editor.
  ctrlAtPress_ = mods & Qt::ControlModifier;
  // A press flagged by DoubleClick is dropped once; TfrDesignerPage clears the flag again right
  // after the double click.
  if (SkipNextPress) {
    SkipNextPress = false;
    return;
  }
  RubberBand = false;
  MouseDown = true;
  changeRecorded_ = false;
  ResizeState = 0;
  const bool left = button == Qt::LeftButton;
  // Ctrl with the left button, or any press with an insert tool, starts a rectangle that clears
  // the selection. For an insert tool the start is snapped and kept in OriginalRect too.
  if (left && ((mods & Qt::ControlModifier) || cursor_ == crsCross)) {
    RubberBand = true;
    QPoint q = p;
    if (cursor_ == crsCross) {
      GhostShown = false;
      q = SnapPoint(p);
      OriginalRect = QRect(q, QSize(0, 0));
    }
    WorkRect = QRect(q, QSize(0, 0));
    model_.UnselectAll();
    GroupRef = -1;
    GroupRectValid = false;
    changed();
    return;
  }
  // The line tool starts at a nearby object corner or grid node and records it as the last
  // position for takeDelta.
  if (left && cursor_ == crsPencil) {
    const QPoint q = lineStart(p);
    WorkRect = QRect(q, QSize(0, 0));
    model_.UnselectAll();
    GroupRef = -1;
    GroupRectValid = false;
    LastX = q.x();
    LastY = q.y();
    changed();
    return;
  }
  // With the select tool, Shift toggles the hit object. A plain click on an unselected object
  // selects only it, while a plain click on a selected one keeps the selection so the whole group
  // can be dragged.
  if (cursor_ == crsDefault) {
    TfrView* hit = hitTest(p);
    if (hit) {
      if (mods & Qt::ShiftModifier) {
        hit->Selected = !hit->Selected;
      } else if (!hit->Selected) {
        model_.UnselectAll();
        hit->Selected = true;
      }
      // FirstSelected is kept only while it still holds when more than one object is selected. One
      // selection makes it the top selected object, and none clears it.
      const int n = model_.SelectionCount();
      if (n == 0) model_.FirstSelected = nullptr;
      else if (n == 1) model_.FirstSelected = model_.TopSelected();
      else if (!hit->Selected) model_.FirstSelected = nullptr;
      else if (!model_.FirstSelected || !model_.FirstSelected->Selected) model_.FirstSelected = nullptr;
    } else {
      model_.UnselectAll();
      if (left) {
        RubberBand = true;
        WorkRect = QRect(p, QSize(0, 0));
        GroupRef = -1;
        GroupRectValid = false;
        changed();
        return;
      }
    }
    // The group rectangle is computed at the press, so a drag scales from the selection as it was
    // then.
    ComputeGroupRect();
  }
  // With no selection the group is invalid. Insert tools still compute a group for a multiple
  // selection.
  if (model_.SelectionCount() == 0) {
    GroupRef = -1;
    GroupRectValid = false;
  } else if (cursor_ != crsDefault && model_.SelectionCount() > 1) {
    ComputeGroupRect();
  }
  LastX = p.x();
  LastY = p.y();
  MouseMoved = false;
  firstMove_ = true;
  // A right press does not start a drag: MouseDown is cleared and the context menu opens at the
  // point after the selection is reported.
  if (button == Qt::RightButton) {
    MouseDown = false;
    selectionChanged();
    if (OnContextMenu) OnContextMenu(p);
  }
  changed();
}

void TfrSurfaceController::recordFirstChange() {
  // Each press resets changeRecorded_, so one drag records at most one undo step, taken just
  // before the first real change.
  if (changeRecorded_) return;
  changeRecorded_ = true;
  model_.RecordUndo(acEdit);
}

void TfrSurfaceController::hover(QPoint p) {
  // The line tool shows no ghost; its cursor is always the pencil.
  if (tool_ == toolLine) {
    cursor_ = crsPencil;
    return;
  }
  if (tool_ != toolSelect) {
    int w, h;
    DefaultObjectSize(w, h);
    // A band ghost is as wide as the page panel; other tools use the default object size at the
    // snapped point.
    if (tool_ == toolBand) w = PanelWidth();
    GhostRect = QRect(SnapPoint(p), QSize(w, h));
    // No ghost is shown on dialog pages.
    GhostShown = !DialogPage();
    cursor_ = crsCross;
    return;
  }
  cursor_ = crsDefault;
  const QList<TfrView*> sel = model_.Selection();
  if (sel.size() == 1) {
    TfrView* v = sel.first();
    const int l = v->Left, t = v->Top, r = v->Left + v->Width, b = v->Top + v->Height;
    const int mx = l + v->Width / 2, my = t + v->Height / 2;
    // A single selection offers eight handles. Top-left and bottom-right use the NW–SE cursor and
    // the other two corners the NE–SW cursor; the mid-edge handles exist only when both width and
    // height are non-zero.
    if (nearPoint(p, l, t, 2) || nearPoint(p, r, b, 2)) cursor_ = crsSizeNWSE;
    else if (nearPoint(p, r, t, 2) || nearPoint(p, l, b, 2)) cursor_ = crsSizeNESW;
    else if (v->Width && v->Height && (nearPoint(p, mx, t, 2) || nearPoint(p, mx, b, 2))) cursor_ = crsSizeNS;
    else if (v->Width && v->Height && (nearPoint(p, l, my, 2) || nearPoint(p, r, my, 2))) cursor_ = crsSizeWE;
  } else if (sel.size() > 1) {
    ComputeGroupRect();
    TfrPage* page = model_.Page();
    if (GroupRef >= 0) {
      // With a multiple selection only the reference object's bottom-right corner resizes the
      // group.
      TfrView* ref = page->Objects[size_t(GroupRef)].get();
      if (nearPoint(p, ref->Left + ref->Width, ref->Top + ref->Height, 2)) {
        cursor_ = crsSizeNWSE;
        return;
      }
    }
    // A border shared by two selected objects side by side.
    for (TfrView* a : sel) {
      if (IsBand(a) || a->Typ == gtLine) continue;
      if (!QRect(a->Left, a->Top, a->Width + 1, a->Height + 1).contains(p)) continue;
      for (TfrView* b : sel) {
        if (b == a || IsBand(b)) continue;
        // Example: a from x = 50 and b ending at x = 50; a pointer at x = 51 inside a (within two
        // pixels of its left edge) selects that border, with b on the left and a on the right.
        if (b->Left + b->Width == a->Left && p.x() <= a->Left + 2) {
          cursor_ = crsHSplit;
          SplitLeft = b;
          SplitRight = a;
          SplitOrigin = SplitX = a->Left;
          return;
        }
        if (b->Left == a->Left + a->Width && p.x() >= a->Left + a->Width - 2) {
          cursor_ = crsHSplit;
          SplitLeft = a;
          SplitRight = b;
          SplitOrigin = SplitX = b->Left;
          return;
        }
      }
    }
  }
}

void TfrSurfaceController::MouseMove(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  MousePoint = p;
  MouseMoved = true;
  // Without a drag in progress the pointer only updates cursor and ghost. Buttonless moves while
  // MouseDown are ignored.
  if (!MouseDown || !(buttons & (Qt::LeftButton | Qt::RightButton))) {
    if (!MouseDown) {
      hover(p);
      // With nothing selected under the select tool, WorkRect follows the pointer as an empty
      // rectangle.
      if (tool_ == toolSelect && model_.SelectionCount() == 0) WorkRect = QRect(p, QSize(0, 0));
      changed();
    }
    return;
  }
  if (RubberBand) {
    // The rubber band keeps its start corner; only insert tools snap its moving corner.
    const QPoint q = cursor_ == crsCross ? SnapPoint(p) : p;
    WorkRect.setWidth(q.x() - WorkRect.x());
    WorkRect.setHeight(q.y() - WorkRect.y());
    changed();
    return;
  }
  int dx = 0, dy = 0;
  if (cursor_ == crsPencil) {
    // The line end advances only by applied grid steps; WorkRect's width and height may be
    // negative when drawing left or up.
    if (!takeDelta(p, mods, dx, dy)) return;
    WorkRect.setWidth(LastX - WorkRect.x());
    WorkRect.setHeight(LastY - WorkRect.y());
    changed();
    return;
  }
  const QList<TfrView*> sel = model_.Selection();
  if (sel.isEmpty()) return;
  if (cursor_ == crsHSplit) {
    if (!takeDelta(p, mods, dx, dy)) return;
    // Only the split position moves while dragging; the two objects change at release.
    SplitX += dx;
    changed();
    return;
  }
  const bool sizing = cursor_ == crsSizeNWSE || cursor_ == crsSizeNESW || cursor_ == crsSizeNS || cursor_ == crsSizeWE;
  // Group resizing needs the group rectangle from the press. Its size never goes below zero, and
  // each object is rescaled from saved_.
  if (sizing && sel.size() > 1 && GroupRectValid) {
    if (!takeDelta(p, mods, dx, dy)) return;
    recordFirstChange();
    WorkRect.setWidth(std::max(0, WorkRect.width() + dx));
    WorkRect.setHeight(std::max(0, WorkRect.height() + dy));
    // A group with no width (or no height) at the press keeps that extent: nothing to scale.
    const double kx = OriginalRect.width() ? double(WorkRect.width()) / OriginalRect.width() : 1.0;
    const double ky = OriginalRect.height() ? double(WorkRect.height()) / OriginalRect.height() : 1.0;
    for (TfrView* v : sel) {
      if (noSize(v) || !saved_.contains(v)) continue;
      const QRect s = saved_.value(v);
      // An object's offset from the group's left and its width are both scaled by kx, and the same
      // is done with ky vertically.
      const double bx = (s.x() - GroupMinX) * kx, ax = s.width() * kx;
      v->Left = GroupMinX + rnd(bx);
      // The width is rnd(bx + ax) − rnd(bx), so neighbours sharing an edge still meet after
      // rounding. Example: kx = 1.5, offset 5, width 5 gives bx = ax = 7.5, so Left = min + 8 and
      // Width = 15 − 8 = 7; a neighbour at offset 10 lands at min + 15.
      v->Width = rnd(ax) + (rnd(bx + ax) - rnd(bx) - rnd(ax));
      const double by = (s.y() - GroupMinY) * ky, ay = s.height() * ky;
      v->Top = GroupMinY + rnd(by);
      v->Height = rnd(ay) + (rnd(by + ay) - rnd(by) - rnd(ay));
    }
    changed();
    return;
  }
  if (cursor_ == crsDefault) {
    if (!takeDelta(p, mods, dx, dy)) return;
    // Only the first applied step of a drag checks for a lone band.
    if (firstMove_) {
      firstMove_ = false;
      // A band dragged alone takes the objects lying inside it along; they join the selection
      // before the step is recorded, so Undo puts them back too.
      if (sel.size() == 1 && IsBand(sel.first()) && !noMove(sel.first()) && !(mods & Qt::AltModifier)) {
        TfrView* b = sel.first();
        for (auto& o : model_.Page()->Objects)
          if (!IsBand(o.get()) && o->Left >= b->Left && o->Top >= b->Top && o->Left + o->Width <= b->Left + b->Width &&
              o->Top + o->Height <= b->Top + b->Height)
            o->Selected = true;
        selectionChanged();
        ComputeGroupRect();
      }
    }
    // Objects with the no-move restriction stay while the rest of the selection moves.
    recordFirstChange();
    for (TfrView* v : model_.Selection())
      if (!noMove(v)) {
        v->Left += dx;
        v->Top += dy;
      }
    changed();
    return;
  }
  if (sizing && sel.size() == 1) {
    TfrView* v = sel.first();
    // The handle is chosen once per drag, from the position before the first step, and is kept
    // until release resets ResizeState to 0.
    if (ResizeState == 0) {
      const int l = v->Left, t = v->Top, r = v->Left + v->Width, b = v->Top + v->Height;
      const QPoint m(LastX, LastY);
      switch (cursor_) {
        // States: 1 top-left, 2 bottom-right, 3 top-right, 4 bottom-left, 5 left, 6 right, 7 top,
        // 8 bottom.
        case crsSizeNWSE: ResizeState = nearPoint(m, l, t, 3) ? 1 : 2; break;
        case crsSizeNESW: ResizeState = nearPoint(m, r, t, 3) ? 3 : 4; break;
        case crsSizeWE: ResizeState = nearPoint(m, l, t + v->Height / 2, 3) ? 5 : 6; break;
        default: ResizeState = nearPoint(m, l + v->Width / 2, t, 3) ? 7 : 8; break;
      }
      (void)b;
    }
    // The step is taken even for objects that cannot be resized, so the pointer's last position
    // still advances.
    if (!takeDelta(p, mods, dx, dy)) return;
    if (noSize(v)) return;
    recordFirstChange();
    switch (ResizeState) {
      case 1: v->Left += dx, v->Width -= dx, v->Top += dy, v->Height -= dy; break;
      case 2: v->Width += dx, v->Height += dy; break;
      case 3: v->Width += dx, v->Top += dy, v->Height -= dy; break;
      case 4: v->Left += dx, v->Width -= dx, v->Height += dy; break;
      case 5: v->Left += dx, v->Width -= dx; break;
      case 6: v->Width += dx; break;
      case 7: v->Top += dy, v->Height -= dy; break;
      case 8: v->Height += dy; break;
    }
    // Dragging an edge past the opposite one flips the object and turns the handle round. Example:
    // state 6 with width 10 and dx = −14 gives width −4, so Left moves left by 4, Width becomes 4
    // and the state becomes 5.
    if (v->Width < 0) {
      v->Left += v->Width;
      v->Width = -v->Width;
      static const int flipH[] = {0, 3, 4, 1, 2, 6, 5, 7, 8};
      ResizeState = flipH[ResizeState];
    }
    // The same flip applies vertically: top and bottom states swap, and left or right edge states
    // stay.
    if (v->Height < 0) {
      v->Top += v->Height;
      v->Height = -v->Height;
      static const int flipV[] = {0, 4, 3, 2, 1, 5, 6, 8, 7};
      ResizeState = flipV[ResizeState];
    }
    changed();
  }
}

void TfrSurfaceController::insertAt(QRect r) {
  TfrPage* page = model_.Page();
  if (!page) return;
  // The tool is captured first, because SetTool below may change tool_.
  const int tool = tool_;
  TfrView* v = nullptr;
  if (tool == toolBand) {
    TfrPage* cur = page;
    bool onSubPage = false;
    // The band dialog is told whether the current page is the sub-page of any subreport view in
    // the report.
    for (auto& pg : model_.Report()->Pages)
      for (auto& o : pg->Objects)
        onSubPage = onSubPage || (o->Typ == gtSubReport && static_cast<TfrSubReportView*>(o.get())->SubPage == model_.CurPage);
    // A negative answer, or no AskBandKind callback, cancels the insertion and returns to the
    // select tool.
    const int kind = AskBandKind ? AskBandKind(onSubPage) : -1;
    if (kind < 0) {
      SetTool(toolSelect);
      return;
    }
    auto* b = static_cast<TfrBandView*>(CreateViewByType(gtBand));
    b->SetBandKind(kind);
    // The band's base name is its kind name with the first space removed and the following letter
    // capitalised, so "Master data" becomes "MasterData".
    QString base = BandKindNames().value(kind);
    if (const int sp = base.indexOf(' '); sp >= 0) {
      base.remove(sp, 1);
      if (sp < base.size()) base[sp] = base[sp].toUpper();
    }
    if (!base.isEmpty()) b->BaseName = base;
    v = b;
    (void)cur;
  } else if (tool == toolSubReport) {
    auto* s = static_cast<TfrSubReportView*>(CreateViewByType(gtSubReport));
    // The new subreport points at the page about to be appended, whose index is the page count
    // before the append.
    s->SubPage = model_.PageCount();
    TfrPage* np = model_.Report()->AppendPage();
    np->Name = QStringLiteral("Page%1").arg(model_.PageCount());
    v = s;
  } else {
    v = CreateViewByType(tool);
  }
  if (!v) return;
  // A click without a drag gives a 36×36 object. Memos take the default object size, and other
  // objects on dialog pages keep their own non-zero size.
  if (r.width() == 0 || r.height() == 0) {
    int w = 36, h = 36;
    if (v->Typ == gtMemo) DefaultObjectSize(w, h);
    else if (DialogPage() && v->Width && v->Height) w = v->Width, h = v->Height;
    r = QRect(r.topLeft(), QSize(w, h));
  }
  v->Left = r.x();
  v->Top = r.y();
  v->Width = r.width();
  v->Height = r.height();
  // A cross band dropped nearly as wide as the panel is narrowed to 40 pixels.
  if (const int k = BandKindOf(v); k >= kBandCrossHeader && k <= kBandCrossFooter && v->Width > PanelWidth() - 10)
    v->Width = 40;
  // New objects take the frame, fill and, for memos, the font and alignment last used.
  v->FrameWidth = Last.FrameWidth;
  v->FrameColor = Last.FrameColor;
  v->FillColor = Last.FillColor;
  if (v->Typ == gtMemo) {
    auto* m = static_cast<TfrMemoView*>(v);
    m->FrameTyp = Last.FrameLines;
    m->Font.setName(Last.FontName);
    m->Font.setSize(Last.FontSize);
    m->Font.setColor(Last.FontColor);
    m->Font.setStyle(Last.FontStyle);
    m->Alignment = Last.Alignment;
    // A dropped field becomes the memo's only line.
    if (dropping_) m->Memo = QStringList{dropMemo_};
  }
  model_.InsertObject(v, true);
  if (tool == toolSubReport && OnPagesChanged) OnPagesChanged();
  selectionChanged();
  // A sticky tool stays active for the next insert; otherwise the select tool returns.
  if (StickyTool) {
    GhostShown = false;
  } else {
    SetTool(toolSelect);
  }
  // The editor opens after a plain insert only when the setting asks for it, and never for drops
  // or on dialog pages.
  if (model_.Settings.EditAfterInsert && !dropping_ && !DialogPage() && OnEditSelected) OnEditSelected();
}

void TfrSurfaceController::ShowFieldGhost(QPoint p) {
  int w = 0, h = 0;
  DefaultObjectSize(w, h);
  QPoint at = model_.Settings.GridAlign ? SnapPoint(p) : p;
  // Shifted up and left by 4 pixels, matching where DropField places the memo.
  GhostRect = QRect(at - QPoint(4, 4), QSize(w, h));
  GhostShown = true;
  if (OnChanged) OnChanged();
}

void TfrSurfaceController::DropField(QPoint p, const QString& memo) {
  if (DialogPage() || !model_.Page()) return;
  GhostShown = false;
  // Uses the same snap and 4-pixel offset as ShowFieldGhost, so the drop lands where the ghost was
  // shown.
  QPoint at = model_.Settings.GridAlign ? SnapPoint(p) : p;
  at -= QPoint(4, 4);
  tool_ = toolText;
  dropMemo_ = memo;
  // dropping_ makes insertAt fill the memo and skip the editor; the rollback clears it on every
  // exit.
  const QScopedValueRollback<bool> reset(dropping_, true);
  const bool sticky = StickyTool;
  // Sticky is forced off so the insert returns to the select tool, and the caller's sticky setting
  // is restored afterwards.
  StickyTool = false;
  insertAt(QRect(at, QSize(0, 0)));
  StickyTool = sticky;
  if (OnChanged) OnChanged();
}

void TfrSurfaceController::finishLine(QPoint p) {
  // A click without movement inserts no line.
  const int w = WorkRect.width(), h = WorkRect.height();
  if (w == 0 && h == 0) return;
  auto* v = CreateViewByType(gtLine);
  v->Left = WorkRect.x();
  v->Top = WorkRect.y();
  v->Width = std::abs(w);
  v->Height = std::abs(h);
  // A line drawn backwards along its main axis starts at its far end. Example: x = 50, width −30
  // and height 5 give Left 20, Width 30, Height 0.
  if (w < 0 && std::abs(w) > std::abs(h)) v->Left = WorkRect.x() + w;
  if (h < 0 && std::abs(h) > std::abs(w)) v->Top = WorkRect.y() + h;
  // The line is drawn along its larger extent only.
  if (v->Width >= v->Height) v->Height = 0;
  else v->Width = 0;
  // Lines take the last line width rather than the last frame width.
  v->FrameWidth = Last.LineWidth;
  v->FrameColor = Last.FrameColor;
  model_.InsertObject(v, true);
  selectionChanged();
}

void TfrSurfaceController::rubberSelect() {
  // The rubber band is normalised, and an object counts when it touches it (edges inclusive).
  const QRect f = normalized(WorkRect);
  auto overlaps = [&](TfrView* o) {
    return o->Left <= f.x() + f.width() && o->Left + o->Width >= f.x() && o->Top <= f.y() + f.height() &&
           o->Top + o->Height >= f.y();
  };
  TfrPage* page = model_.Page();
  int n = 0;
  for (auto& o : page->Objects)
    if (!IsBand(o.get()) && overlaps(o.get())) o->Selected = true, ++n;
  // Bands are picked only when no other object is touched, so a band is not selected together with
  // its contents by accident.
  if (n == 0)
    for (auto& o : page->Objects)
      if (overlaps(o.get())) o->Selected = true, ++n;
  // FirstSelected is set only when exactly one object was picked.
  model_.FirstSelected = n == 1 ? model_.TopSelected() : nullptr;
  ComputeGroupRect();
  selectionChanged();
}

void TfrSurfaceController::MouseRelease(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  if (button != Qt::LeftButton) return;
  MousePoint = p;
  const bool wasDown = MouseDown;
  MouseDown = false;
  // A release without a press the controller accepted, such as a skipped one or a right press,
  // does nothing.
  if (!wasDown) return;
  if (cursor_ == crsCross) {
    RubberBand = false;
    // The insert rectangle is normalised, so dragging up or left still gives positive extents.
    QRect r = normalized(WorkRect);
    insertAt(r);
    changed();
    return;
  }
  if (cursor_ == crsPencil) {
    finishLine(p);
    changed();
    return;
  }
  if (RubberBand) {
    RubberBand = false;
    rubberSelect();
    changed();
    return;
  }
  if (cursor_ == crsHSplit && SplitLeft && SplitRight) {
    const int d = SplitX - SplitOrigin;
    // The border moves only if it really moved, both objects may be resized, the right one may be
    // moved, and both widths stay positive. One undo step covers the whole change.
    if (d != 0 && !noSize(SplitLeft) && !noSize(SplitRight) && !noMove(SplitRight) && SplitLeft->Width + d > 0 &&
        SplitRight->Width - d > 0) {
      model_.RecordUndo(acEdit);
      SplitLeft->Width += d;
      SplitRight->Left += d;
      SplitRight->Width -= d;
    }
    // The split ends whatever happened, and the group rectangle is recomputed from the new
    // geometry.
    SplitLeft = SplitRight = nullptr;
    ComputeGroupRect();
    cursor_ = crsDefault;
    changed();
    return;
  }
  // A plain click still reports the selection; after a drag the group rectangle is refreshed
  // first.
  if (!MouseMoved) {
    selectionChanged();
  } else if (model_.SelectionCount() > 0) {
    ComputeGroupRect();
    selectionChanged();
  }
  MouseMoved = false;
  ResizeState = 0;
  changed();
}

void TfrSurfaceController::DoubleClick(QPoint p) {
  MouseDown = false;
  // One selected object opens the text editor if Ctrl was held at the press, else the object
  // editor. An empty selection opens the page options on report pages.
  const int n = model_.SelectionCount();
  if (n == 1) {
    SkipNextPress = true;
    if (ctrlAtPress_) {
      if (OnEditText) OnEditText();
    } else if (OnEditSelected) {
      OnEditSelected();
    }
  } else if (n == 0) {
    SkipNextPress = true;
    if (!DialogPage() && OnPageOptions) OnPageOptions();
  }
}

void TfrSurfaceController::MouseLeave() {
  // The ghost of an insert tool disappears when the pointer leaves, except during a drag.
  if (tool_ != toolSelect && !MouseDown) {
    GhostShown = false;
    changed();
  }
}

bool TfrSurfaceController::ArrowKey(int key, Qt::KeyboardModifiers mods) {
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
  }
  const QList<TfrView*> sel = model_.Selection();
  if (sel.isEmpty()) return false;
  // Ctrl moves the selection by one pixel and Shift resizes it by one pixel. Objects restricted
  // against that change stay; with Shift, a non-resizable object is moved instead if it may move.
  if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) {
    model_.RecordUndo(acEdit);
    const bool size = mods & Qt::ShiftModifier;
    for (TfrView* v : sel) {
      if (size && !noSize(v)) {
        v->Width += dx;
        v->Height += dy;
      } else if (!noMove(v)) {
        v->Left += dx;
        v->Top += dy;
      }
    }
    ComputeGroupRect();
    selectionChanged();
    changed();
    return true;
  }
  // Plain arrows with several selected objects are consumed but do nothing.
  if (sel.size() != 1) return true;
  TfrView* s = sel.first();
  // The nearest object in the arrow's direction. Vertical arrows use the horizontal rules with
  // the axes exchanged.
  const bool vertical = dy != 0;
  const int dir = dx + dy;
  struct Box {
    int l, t, r, b;
  };
  auto box = [&](TfrView* v) {
    Box x{v->Left, v->Top, v->Left + v->Width, v->Top + v->Height};
    return vertical ? Box{x.t, x.l, x.b, x.r} : x;
  };
  const Box S = box(s);
  TfrView* best = nullptr;
  int bestScore = 10000;
  for (auto& o : model_.Page()->Objects) {
    TfrView* w = o.get();
    if (w->Selected || IsBand(w)) continue;
    const Box W = box(w);
    int g;
    // g is the gap across the arrow's direction: zero when W spans S, the distance when they do
    // not overlap, and W.t − S.t on a partial overlap.
    if (W.b <= S.t) g = S.t - W.b;
    else if (W.t >= S.b) g = W.t - S.b;
    else if (W.t <= S.t && W.b >= S.b) g = 0;
    else g = W.t - S.t;
    // Objects not ahead of S in the arrow's direction get a gap of 10000.
    if ((dir > 0 && W.l <= S.l) || (dir < 0 && W.r >= S.r)) g = 10000;
    int score;
    // Example for Right: S = (0, 0, 10, 10) and W left edge 20 with the same rows gives g = 0 and
    // score 20 − 10 = 10; the lowest score wins.
    if (dir > 0) score = W.l >= S.r ? g + W.l - S.r : g + W.l - S.l;
    else score = W.r <= S.l ? g + S.l - W.r : g + S.r - W.r;
    if (score < bestScore) {
      bestScore = score;
      best = w;
    }
  }
  if (!best) return true;
  // Without Alt the arrow selects the nearest object. With Alt, S is moved to touch its near edge,
  // unless S may not move.
  if (!(mods & Qt::AltModifier)) {
    model_.SelectOnly(best);
  } else if (!noMove(s)) {
    model_.RecordUndo(acEdit);
    // Each direction moves S only when it lies wholly on the near side of the target.
    if (key == Qt::Key_Right && best->Left >= s->Left + s->Width) s->Left = best->Left - s->Width;
    else if (key == Qt::Key_Down && s->Top + s->Height < best->Top) s->Top = best->Top - s->Height;
    else if (key == Qt::Key_Left && s->Left >= best->Left + best->Width) s->Left = best->Left + best->Width;
    else if (key == Qt::Key_Up && s->Top >= best->Top + best->Height) s->Top = best->Top + best->Height;
  }
  selectionChanged();
  changed();
  return true;
}

// ---------------------------------------------------------------------------------------
// The panel

TfrDesignerPage::TfrDesignerPage(TfrSurfaceController& controller, QWidget* parent) : QWidget(parent), c_(controller) {
  // The widget is opaque and repaints fully through PaintSurface, tracks the mouse for hover and
  // ghosts, and accepts field drops.
  setObjectName(QStringLiteral("DesignSurface"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setAcceptDrops(true);
  // The gutter lies beside the page in the page's host; a page without a host has none.
  titles_ = new TfrBandTitles(controller, parent ? parent : this);
  // The gutter sits below the page in stacking order, so the page is drawn over any overlap.
  titles_->lower();
  // A parentless page has the gutter as its child and hides it; PlaceSurface also leaves it
  // unpositioned.
  if (!parent) titles_->hide();
}

// The gutter is usually a child of the host, not of this page, so the page deletes it itself.
TfrDesignerPage::~TfrDesignerPage() { delete titles_; }

// ---- the bands' titles beside the page

void TfrSurfaceController::PressBandTitle(TfrView* band, QPoint p, Qt::MouseButton button,
                                          Qt::KeyboardModifiers mods) {
  // hitTest returns the band during this press; the rollback resets titlePressed_ when the press
  // ends.
  QScopedValueRollback<TfrView*> title(titlePressed_, band);
  MousePress(p, button, mods);
}

TfrBandTitles::TfrBandTitles(TfrSurfaceController& controller, QWidget* parent) : QWidget(parent), c_(controller) {
  setObjectName(QStringLiteral("BandTitles"));
}

namespace {

// Band kinds 18 to 20 run down the page and get their tabs in the strip above the page.
bool CrossBand(const TfrBandView* b) { return b->BandKind() >= 18 && b->BandKind() <= 20; }
constexpr int kTabDepth = 18;  // a title tab's height (a cross band's: its width on the page)

// The bands of the designed report page whose titles the gutter shows.
std::vector<TfrBandView*> TitledBands(TfrSurfaceController& c, bool cross) {
  std::vector<TfrBandView*> bands;
  TfrPage* page = c.Model().Page();
  // Dialog pages, and pages with titles turned off, have no titled bands.
  if (!page || page->PageType == ptDialog || !c.Settings().BandTitles) return bands;
  for (auto& o : page->Objects)
    if (IsBand(o.get()) && CrossBand(static_cast<TfrBandView*>(o.get())) == cross)
      bands.push_back(static_cast<TfrBandView*>(o.get()));
  return bands;
}

}  // namespace

// The gutter is there whenever a report page shows its bands' titles (a band added later finds
// it ready); it is as wide as the widest title.
int TfrBandTitles::LeftWidth() const {
  TfrPage* page = c_.Model().Page();
  if (!page || page->PageType == ptDialog || !c_.Settings().BandTitles) return 0;
  // The gutter is at least 100 pixels wide, plus 4, and grows to the widest tab.
  int widest = 100;
  for (TfrBandView* b : TitledBands(c_, false)) widest = std::max(widest, b->TitleTabWidth());
  return widest + 4;
}

// The strip above the page exists exactly when the gutter does: 18 + 4 = 22 pixels.
int TfrBandTitles::TopHeight() const { return LeftWidth() > 0 ? kTabDepth + 4 : 0; }

int TfrBandTitles::PageHeight() const {
  TfrPage* page = c_.Model().Page();
  if (!page) return 0;
  // An unlimited-height page is shown three pages tall.
  return page->PageHeightPixels() * (c_.Settings().UnlimitedHeight ? 3 : 1);
}

std::vector<std::pair<TfrBandView*, QRect>> TfrBandTitles::Tabs() const {
  std::vector<std::pair<TfrBandView*, QRect>> tabs;
  const int gutter = LeftWidth(), above = TopHeight();
  // Bands across the page: down the gutter in the order of their tops, each at its band's top
  // or right under the tab before it.
  std::vector<TfrBandView*> across = TitledBands(c_, false);
  // stable_sort keeps page order for bands with equal tops.
  std::stable_sort(across.begin(), across.end(), [](TfrBandView* a, TfrBandView* b) { return a->Top < b->Top; });
  int next = 0;
  for (TfrBandView* b : across) {
    // Example: with the 22-pixel strip, tops 0 and 10 give tabs at 22 and max(32, 40) = 40.
    const int top = std::max(above + b->Top, next);
    tabs.push_back({b, QRect(0, top, gutter - 2, kTabDepth)});
    next = top + kTabDepth;
  }
  // Titles pushed down past the gutter's foot (bands lower than a title there) move up, each
  // right above the one after it, so that every title shows whole beside the page.
  int foot = above + PageHeight();
  for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
    // Working from the last tab upwards, each tab reaching the foot is moved to stand just above
    // the foot or the tab below it. The loop stops at the first tab already clear.
    if (it->second.bottom() < foot) break;
    it->second.moveTop(std::max(0, foot - kTabDepth));
    foot = it->second.top();
  }
  // More titles than the page is high: they stand one under the other from the gutter's top
  // on, past the page's foot, each whole and none over another (the gutter grows to hold them).
  for (size_t i = 1; i < tabs.size(); ++i)
    if (tabs[i].second.top() < tabs[i - 1].second.top() + kTabDepth) tabs[i].second.moveTop(tabs[i - 1].second.top() + kTabDepth);
  // Cross bands: along the strip above the page, in the order of their left edges.
  std::vector<TfrBandView*> down = TitledBands(c_, true);
  // Cross-band tabs follow their bands' left edges across the strip, each starting no earlier than
  // the end of the previous one.
  std::stable_sort(down.begin(), down.end(), [](TfrBandView* a, TfrBandView* b) { return a->Left < b->Left; });
  int right = gutter;
  const size_t firstDown = tabs.size();
  for (TfrBandView* b : down) {
    const int left = std::max(gutter + b->Left, right);
    tabs.push_back({b, QRect(left, 0, b->TitleTabWidth(), kTabDepth)});
    right = left + b->TitleTabWidth();
  }
  // Likewise titles pushed right past the page's right edge move left, each before the next.
  TfrPage* page = c_.Model().Page();
  int end = gutter + (page ? page->PageWidthPixels() : 0);
  // From the last tab leftwards, tabs past the page's right edge are moved to end at it or at the
  // next tab, never left of the gutter.
  for (size_t i = tabs.size(); i > firstDown; --i) {
    QRect& tab = tabs[i - 1].second;
    if (tab.right() < end) break;
    tab.moveLeft(std::max(gutter, end - tab.width()));
    end = tab.left();
  }
  // More titles than the page is wide: one after the other past the page's right edge.
  for (size_t i = firstDown + 1; i < tabs.size(); ++i) {
    const QRect& before = tabs[i - 1].second;
    if (tabs[i].second.left() < before.left() + before.width()) tabs[i].second.moveLeft(before.left() + before.width());
  }
  return tabs;
}

QSize TfrBandTitles::Extent() const {
  TfrPage* page = c_.Model().Page();
  // The extent covers gutter, strip and page, widened by any tab pushed past them.
  QRect all(0, 0, LeftWidth() + (page ? page->PageWidthPixels() : 0), TopHeight() + PageHeight());
  for (const auto& [band, tab] : Tabs()) all = all.united(tab);
  return all.size();
}

void TfrBandTitles::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(&painter);
  for (const auto& [band, tab] : Tabs()) {
    // Each tab is painted between save and restore, so one band's pen or brush does not reach the
    // next.
    painter.save();
    band->PaintTitleTab(&canvas, tab);
    painter.restore();
  }
}

void TfrBandTitles::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  for (const auto& [band, tab] : Tabs())
    if (tab.contains(at)) {
      // pressed_ is set only for a press on a tab, so later moves and releases reach the
      // controller only for that press.
      pressed_ = true;
      Guard([&] { c_.PressBandTitle(band, toPage(at), e->button(), e->modifiers()); });
      return;
    }
}

void TfrBandTitles::mouseMoveEvent(QMouseEvent* e) {
  if (!pressed_) return;
  Guard([&] { c_.MouseMove(toPage(e->position().toPoint()), e->buttons(), e->modifiers()); });
}

void TfrBandTitles::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressed_) return;
  pressed_ = false;
  Guard([&] { c_.MouseRelease(toPage(e->position().toPoint()), e->button(), e->modifiers()); });
}

void TfrDesignerPage::dragEnterEvent(QDragEnterEvent* e) {
  // Only field drags are accepted, and never on dialog pages; the ghost follows the pointer.
  if (!e->mimeData()->hasFormat(QLatin1String(kFieldMimeType)) || c_.DialogPage()) return;
  e->acceptProposedAction();
  Guard([&] { c_.ShowFieldGhost(e->position().toPoint()); });
}

void TfrDesignerPage::dragMoveEvent(QDragMoveEvent* e) {
  if (!e->mimeData()->hasFormat(QLatin1String(kFieldMimeType)) || c_.DialogPage()) return;
  e->acceptProposedAction();
  Guard([&] { c_.ShowFieldGhost(e->position().toPoint()); });
}

void TfrDesignerPage::dragLeaveEvent(QDragLeaveEvent*) {
  c_.GhostShown = false;
  update();
}

void TfrDesignerPage::dropEvent(QDropEvent* e) {
  if (!e->mimeData()->hasFormat(QLatin1String(kFieldMimeType)) || c_.DialogPage()) return;
  const QString reference = QString::fromUtf8(e->mimeData()->data(QLatin1String(kFieldMimeType)));
  e->acceptProposedAction();
  // The dropped field reference is wrapped in brackets, so "Table.Field" becomes the memo text
  // "[Table.Field]".
  Guard([&] { c_.DropField(e->position().toPoint(), '[' + reference + ']'); });
  setFocus();
}

void TfrDesignerPage::PlaceSurface(int viewportWidth) {
  TfrPage* page = c_.Model().Page();
  if (!page || PaintLocked) return;
  // Dialog pages are at least 100×80, sit at (10, 10) and have no gutter.
  if (page->PageType == ptDialog) {
    resize(std::max(page->Width, 100), std::max(page->Height, 80));
    move(10, 10);
    titles_->hide();
    return;
  }
  const int w = page->PageWidthPixels();
  const int h = titles_->PageHeight();
  // The page stands right of the titles' gutter and below it.
  const bool hosted = titles_->parentWidget() != this;
  const int gutter = hosted ? titles_->LeftWidth() : 0, above = hosted ? titles_->TopHeight() : 0;
  int left;
  // The page goes to the left of the gutter when it does not fit the viewport or when position 3
  // is set. Position 5 centres it, no further left than the gutter allows, and any other setting
  // aligns it right. Example: viewport 1000, gutter 104, width 794, position 5 gives max(114, 103)
  // = 114.
  if (viewportWidth - 11 - gutter < w || c_.Settings().PagePosition == 3) left = 10 + gutter;
  else if (c_.Settings().PagePosition == 5) left = std::max(10 + gutter, (viewportWidth - w) / 2);
  else left = viewportWidth - w - 11;
  setGeometry(left, 10 + above, w, h);
  // The sizes used for this placement are kept on the gutter widget.
  titles_->PlacedFor = QSize(titles_->LeftWidth(), titles_->TopHeight());
  titles_->PlacedExtent = titles_->Extent();
  if (!hosted) return;
  const QSize extent = titles_->PlacedExtent;
  // The gutter widget starts one gutter width left of the page and is at least as large as gutter,
  // strip and page together.
  titles_->setGeometry(left - gutter, 10, std::max(gutter + w, extent.width()), std::max(above + h, extent.height()));
  titles_->setVisible(gutter > 0 || above > 0);
  titles_->lower();
}

void TfrDesignerPage::PaintSurface(QPainter& painter, const QRect& clip) {
  TfrPage* page = c_.Model().Page();
  const bool dialog = page && page->PageType == ptDialog;
  // Dialog pages use their own colour; report pages are white.
  const QColor back = dialog ? ToQColor(ColorToRGB(page->Color)) : Qt::white;
  painter.fillRect(clip, back);
  if (!page) return;
  const TfrDesignerSettings& s = c_.Settings();
  if (s.ShowGrid) {
    const int g = s.GridSize;
    // Grid 18 puts dots every 18 pixels and every other grid every 8 pixels. Grid 4 adds three
    // more dots per 8-pixel cell, one every 4 pixels.
    const int step = g == 18 ? 18 : 8;
    const bool four = g == 4;
    painter.setPen(Qt::black);
    for (int y = (clip.top() / step) * step; y <= clip.bottom(); y += step)
      for (int x = (clip.left() / step) * step; x <= clip.right(); x += step) {
        painter.drawPoint(x, y);
        if (four) {
          painter.drawPoint(x + 4, y);
          painter.drawPoint(x, y + 4);
          painter.drawPoint(x + 4, y + 4);
        }
      }
  }
  // Report pages using margins show a gray rectangle inside them.
  if (!dialog && page->UseMargins) {
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(page->LeftMargin, page->TopMargin, page->PageWidthPixels() - page->LeftMargin - page->RightMargin,
                     page->PageHeightPixels() - page->TopMargin - page->BottomMargin);
  }
  TCanvas canvas(&painter);
  // The page keeps its bands before its objects (NormalizeBands): each band is drawn beneath the
  // objects. Its title is written beside the page (TfrBandTitles), where no object covers it;
  // without titles shown the band's name stands inside its edge.
  for (auto& o : page->Objects) {
    // Each band's title mode is set before painting: beside the page when titles are shown, inside
    // the band otherwise.
    if (IsBand(o.get()))
      static_cast<TfrBandView*>(o.get())->TitleShown = s.BandTitles ? TfrBandView::TitleBeside : TfrBandView::TitleInside;
    painter.save();
    o->Paint(&canvas);
    painter.restore();
    // A small green square marks objects that carry a script.
    if (!o->Script.isEmpty()) painter.fillRect(o->Left + 1, o->Top + 1, 6, 6, QColor(0, 128, 0));
  }
  // Handles of the selection.
  const QList<TfrView*> sel = c_.Model().Selection();
  // Handles are hidden during a drag unless the setting shows contents while moving. A single
  // selection adds the four mid-edge handles.
  if (!c_.MouseDown || c_.Settings().ShowContentsWhileMoving) {
    for (TfrView* v : sel) {
      QList<QPoint> pts = {{v->Left, v->Top}, {v->Left + v->Width, v->Top}, {v->Left, v->Top + v->Height},
                           {v->Left + v->Width, v->Top + v->Height}};
      if (sel.size() == 1 && v->Width && v->Height)
        pts << QPoint(v->Left + v->Width / 2, v->Top) << QPoint(v->Left + v->Width / 2, v->Top + v->Height)
            << QPoint(v->Left, v->Top + v->Height / 2) << QPoint(v->Left + v->Width, v->Top + v->Height / 2);
      for (QPoint q : pts) painter.fillRect(q.x() - 2, q.y() - 2, 5, 5, Qt::black);
      // The group's reference object gets a coloured corner marking the group resize handle.
      if (sel.size() > 1 && c_.GroupRef >= 0 && c_.Model().IndexOf(v) == c_.GroupRef)
        painter.fillRect(v->Left + v->Width - 2, v->Top + v->Height - 2, 5, 5, QColor(0, 128, 128));
    }
  }
  QPen frame(QColor(128, 128, 128), 1, Qt::DashLine);
  painter.setPen(frame);
  painter.setBrush(Qt::NoBrush);
  // Rubber band and ghost are drawn dashed; the ghost only when no button is held.
  if (c_.RubberBand) painter.drawRect(normalized(c_.WorkRect));
  if (c_.GhostShown && !c_.MouseDown) painter.drawRect(c_.GhostRect);
  // The line preview follows the larger extent, as finishLine will store it, in the last line
  // width (at least 1).
  if (c_.MouseDown && c_.Cursor() == crsPencil) {
    painter.setPen(QPen(Qt::black, std::max(1, int(std::lround(c_.Last.LineWidth)))));
    const QRect w = c_.WorkRect;
    if (std::abs(w.width()) > std::abs(w.height())) painter.drawLine(w.x(), w.y(), w.x() + w.width(), w.y());
    else painter.drawLine(w.x(), w.y(), w.x(), w.y() + w.height());
  }
  // A dragged split border is drawn at SplitX over the right object's height.
  if (c_.MouseDown && c_.Cursor() == crsHSplit && c_.SplitRight)
    painter.drawLine(c_.SplitX, c_.SplitRight->Top, c_.SplitX, c_.SplitRight->Top + c_.SplitRight->Height);
}

void TfrDesignerPage::paintEvent(QPaintEvent* e) {
  // With PaintLocked set nothing is painted, not even the background.
  if (PaintLocked) return;
  QPainter p(this);
  PaintSurface(p, e->rect());
  // The titles follow the bands as they are painted (moved, resized, added, removed).
  titles_->update();
}

void TfrDesignerPage::applyCursor() {
  static const Qt::CursorShape shapes[] = {Qt::ArrowCursor,     Qt::CrossCursor,     Qt::PointingHandCursor,
                                           Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                           Qt::SizeHorCursor,   Qt::SplitHCursor};
  // Cursor() indexes this table, so its values must stay within these eight shapes and in this
  // order.
  setCursor(shapes[c_.Cursor()]);
}

void TfrDesignerPage::mousePressEvent(QMouseEvent* e) {
  // Each event runs the controller through Guard and then shows the cursor it chose.
  Guard([&] { c_.MousePress(e->position().toPoint(), e->button(), e->modifiers()); });
  applyCursor();
}

void TfrDesignerPage::mouseMoveEvent(QMouseEvent* e) {
  Guard([&] { c_.MouseMove(e->position().toPoint(), e->buttons(), e->modifiers()); });
  applyCursor();
}

void TfrDesignerPage::mouseReleaseEvent(QMouseEvent* e) {
  Guard([&] { c_.MouseRelease(e->position().toPoint(), e->button(), e->modifiers()); });
  applyCursor();
}

void TfrDesignerPage::mouseDoubleClickEvent(QMouseEvent* e) {
  Guard([&] { c_.DoubleClick(e->position().toPoint()); });
  // The window system delivers the double click's own second press before this event, so
  // there is no press left to swallow: the operator's next click must count.
  c_.SkipNextPress = false;
}

void TfrDesignerPage::leaveEvent(QEvent*) { c_.MouseLeave(); }

void TfrDesignerPage::keyPressEvent(QKeyEvent* e) {
  // OnKey gets the key first; returning true consumes it.
  if (OnKey && OnKey(e)) return;
  QWidget::keyPressEvent(e);
}
