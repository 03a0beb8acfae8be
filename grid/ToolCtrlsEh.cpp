/*
 * Paints and drives the small buttons built into grid editors, and places and runs the drop-down
 * popups they open. Faces are built from one-pixel Box fills (edges, arrows, marks, a check mark),
 * rendered once per TButtonBitmapKeyEh into a process-wide pixmap cache and blitted by
 * PaintEditButton, which splits an up/down button into two halves. TEditButtonEh holds one
 * button's settings and reports each change to its own handler or to its TEditButtonsEh
 * collection, which batches reports between BeginUpdate and EndUpdate. TEditButtonControlEh is the
 * clickable widget with press, auto-repeat and grouped-down states. PlaceDropDownInArea fits a
 * popup above or below its master inside the work area and tells the popup's TSizeGripEh which
 * corner to take; the list box, month calendar and MRU list are the popup contents.
 */
#include "grid/ToolCtrlsEh.h"
#include "grid/ImgListEh.h"
#include "platform/format.h"

#include <QStyledItemDelegate>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

QColor C(TColor color) { return ToQColor(color); }

// Rectangle with exclusive right and bottom, as the drawing rules count.
struct Box {
  int l, t, r, b;
  int w() const { return r - l; }
  int h() const { return b - t; }
  // Width and height are clamped at 0, so an inverted box becomes an empty QRect rather than a
  // flipped one.
  QRect q() const { return QRect(l, t, qMax(0, r - l), qMax(0, b - t)); }
  // A negative d shrinks: {0,0,10,10}.inflated(-2) is {2,2,8,8}.
  Box inflated(int d) const { return {l - d, t - d, r + d, b + d}; }
  // QRect's right and bottom are inclusive, so the exclusive edge is x plus width: QRect(0,0,10,5)
  // gives {0,0,10,5}.
  static Box of(const QRect& q) { return {q.x(), q.y(), q.x() + q.width(), q.y() + q.height()}; }
};

void Fill(QPainter* p, const Box& r, TColor color) {
  // An empty or inverted box draws nothing, so callers may pass boxes shrunk past zero.
  if (r.w() > 0 && r.h() > 0) p->fillRect(r.q(), C(color));
}

// A one-pixel ring inside `r`.
void FrameBox(QPainter* p, const Box& r, TColor color) {
  if (r.w() <= 0 || r.h() <= 0) return;
  // Four one-pixel strips; corner pixels are painted twice in the same colour.
  Fill(p, {r.l, r.t, r.r, r.t + 1}, color);
  Fill(p, {r.l, r.b - 1, r.r, r.b}, color);
  Fill(p, {r.l, r.t, r.l + 1, r.b}, color);
  Fill(p, {r.r - 1, r.t, r.r, r.b}, color);
}

// A ring whose top-left and bottom-right sides have their own colours.
void Ring(QPainter* p, const Box& r, TColor topLeft, TColor bottomRight) {
  if (r.w() <= 0 || r.h() <= 0) return;
  // The top and left strips stop one pixel short, so the top-right and bottom-left corner pixels
  // take the bottom-right colour.
  Fill(p, {r.l, r.t, r.r - 1, r.t + 1}, topLeft);
  Fill(p, {r.l, r.t, r.l + 1, r.b - 1}, topLeft);
  Fill(p, {r.l, r.b - 1, r.r, r.b}, bottomRight);
  Fill(p, {r.r - 1, r.t, r.r, r.b}, bottomRight);
}

// Raised rings are light top-left and dark bottom-right; the sunken ones swap the sides.
void RaisedOuter(QPainter* p, const Box& r) { Ring(p, r, clBtnHighlight, cl3DDkShadow); }
void RaisedInner(QPainter* p, const Box& r) { Ring(p, r, cl3DLight, clBtnShadow); }
void SunkenOuter(QPainter* p, const Box& r) { Ring(p, r, clBtnShadow, clBtnHighlight); }
void SunkenInner(QPainter* p, const Box& r) { Ring(p, r, cl3DDkShadow, cl3DLight); }

void EdgeRaised(QPainter* p, const Box& r) {
  // A two-pixel edge: the outer ring, then the inner ring one pixel inside it.
  RaisedOuter(p, r);
  RaisedInner(p, r.inflated(-1));
}
void EdgeSunken(QPainter* p, const Box& r) {
  SunkenOuter(p, r);
  SunkenInner(p, r.inflated(-1));
}

// A push-button face of a frame control: 3-D or flat frame over the button face.
Box FrameButton(QPainter* p, const Box& r, bool pushed, bool flat) {
  // The returned room is always two pixels in, whichever frame was drawn.
  Fill(p, r, clBtnFace);
  if (flat) {
    FrameBox(p, r, pushed ? clBtnShadow : clBtnShadow);
  } else if (pushed) {
    FrameBox(p, r, clBtnShadow);
  } else {
    EdgeRaised(p, r);
  }
  return r.inflated(-2);
}

// A filled triangle arrow centred in `r`.
void Arrow(QPainter* p, const Box& r, bool down, bool enabled, int shift) {
  // In a 12 by 12 room m is 12, half is (12-2)/4 = 2 and rows is 3; a down arrow's rows are 5, 3
  // and 1 pixels wide, and top is t + (12-3)/2 = t + 4. shift moves the whole arrow one pixel
  // right and down when pressed.
  const int m = qMin(r.w(), r.h());
  int half = qMax(1, (m - 2) / 4);  // half the base; the arrow is half + 1 rows high
  const int cx = r.l + r.w() / 2 + shift;
  const int rows = half + 1;
  const int top = r.t + (r.h() - rows) / 2 + shift;
  auto draw = [&](int dx, int dy, TColor color) {
    for (int i = 0; i < rows; ++i) {
      // A down arrow starts with its widest row, an up arrow with its one-pixel tip.
      const int w = down ? half - i : i;
      Fill(p, {cx - w + dx, top + i + dy, cx + w + 1 + dx, top + i + 1 + dy}, color);
    }
  };
  // Disabled arrows are embossed: a highlight copy one pixel down-right, then a shadow copy over
  // it.
  if (!enabled) {
    draw(1, 1, clBtnHighlight);
    draw(0, 0, clBtnShadow);
  } else {
    draw(0, 0, clBtnText);
  }
}

// Marks (squares or bars) in button text, embossed when disabled.
void Mark(QPainter* p, const Box& r, bool enabled) {
  // The same embossing as a disabled arrow: highlight one pixel down-right under a shadow copy.
  if (!enabled) {
    Fill(p, {r.l + 1, r.t + 1, r.r + 1, r.b + 1}, clBtnHighlight);
    Fill(p, r, clBtnShadow);
  } else {
    Fill(p, r, clBtnText);
  }
}

void PaintComboArrowFace(QPainter* p, const Box& r, bool enabled, bool flat, bool pressed) {
  const Box inner = FrameButton(p, r, pressed, flat);
  Arrow(p, inner, true, enabled, pressed ? 1 : 0);
}

void PaintSpinArrowFace(QPainter* p, const Box& r, bool enabled, bool flat, bool pressed, bool lower) {
  const Box inner = FrameButton(p, r, pressed, flat);
  Arrow(p, inner, lower, enabled, pressed ? 1 : 0);
}

// The face of an ellipsis or a plus-minus button: filled, edged sunken or raised unless flat;
// returns the room inside the edge.
Box EdgedFace(QPainter* p, const Box& r, bool flat, bool pressed) {
  Fill(p, r, clBtnFace);
  if (flat) return r.inflated(-1);
  if (pressed) EdgeSunken(p, r);
  else EdgeRaised(p, r);
  return r.inflated(-2);
}

void PaintEllipsisFace(QPainter* p, Box r, bool enabled, bool flat, bool pressed) {
  r = EdgedFace(p, r, flat, pressed);
  const int W = r.w(), H = r.h();
  // Dots under 8 pixels of room are 1 pixel, gaps under 12 pixels are 1. With W = 10: s = 2, g =
  // 1, X = l + 4, and the dots start at l + 1, l + 4 and l + 7.
  const int s = W < 8 ? 1 : 2;
  const int g = W < 12 ? 1 : 2;
  const int pp = pressed ? 1 : 0;
  const int X = r.l + W / 2 - s / 2 + pp;
  const int Y = r.t + H / 2 - s / 2 + pp;
  for (int x : {X - g - s, X, X + g + s}) Mark(p, {x, Y, x + s, Y + s}, enabled);
}

void PaintPlusMinusFace(QPainter* p, Box r, bool plus, bool enabled, bool flat, bool pressed) {
  r = EdgedFace(p, r, flat, pressed);
  if (!flat) Fill(p, r, clBtnFace);
  const int W = r.w(), H = r.h();
  const int M = qMin(W, H);
  // The bar length L is about 4/7 of the room and its thickness T a third of L. L is then given
  // the room's parity so (W-L)/2 centres it, and for a plus T's parity so the arms cross in the
  // middle, growing under 12 pixels and shrinking from 12 up. With M = 14: L = 8, T = 2, D = 3.
  int L = qMax(1, M * 4 / 7);
  const int T = qMax(1, L / 3);
  if (flat) L -= 1;
  if ((L % 2) != (M % 2)) L += 1;
  if (plus && (L % 2) != (T % 2)) L += M < 12 ? 1 : -1;
  const int D = L / 2 - T / 2;
  const int pp = pressed ? 1 : 0;
  const int X = r.l + (W - L) / 2 + pp;
  const int Y = r.t + (H - T) / 2 + pp;
  Mark(p, {X, Y, X + L, Y + T}, enabled);
  // The vertical bar is the horizontal one turned about its centre, D along and D up.
  if (plus) Mark(p, {X + D, Y - D, X + D + T, Y - D + L}, enabled);
}

// The system check box: a sunken white box with the mark.
void DrawCheckFrameControl(QPainter* p, const Box& r, TCheckBoxState state, bool enabled, bool pressed) {
  EdgeSunken(p, r);
  const Box in = r.inflated(-2);
  // The inside takes the face colour when pressed, disabled or grayed, and the window colour
  // otherwise.
  const bool faceBack = pressed || !enabled || state == cbGrayed;
  Fill(p, in, faceBack ? clBtnFace : clWindow);
  if (state == cbUnchecked) return;
  const TColor mark = !enabled ? clGrayText : (state == cbGrayed ? clBtnShadow : clWindowText);
  // A check mark: a short stroke down to the right, a long stroke up to the right, 3 rows thick.
  const int w = in.w(), h = in.h();
  // A room under 3 pixels either way gets the box but no mark.
  if (w < 3 || h < 3) return;
  // In a 13 by 13 room at the origin x0 = 2, yBase = 5, shortLen = 3 and longLen = 13-2-3-2 = 6:
  // the short stroke runs down over columns 2 to 5 from row 5, the long one up over columns 6 to
  // 11 to row 2, each column 3 rows tall.
  const int x0 = in.l + w / 5;
  const int yBase = in.t + h / 2 - 1;
  const int shortLen = qMax(1, w / 4);
  const int longLen = qMax(1, w - (x0 - in.l) - shortLen - w / 6);
  for (int i = 0; i <= shortLen; ++i) Fill(p, {x0 + i, yBase + i, x0 + i + 1, yBase + i + 3}, mark);
  for (int i = 1; i <= longLen; ++i)
    Fill(p, {x0 + shortLen + i, yBase + shortLen - i, x0 + shortLen + i + 1, yBase + shortLen - i + 3}, mark);
}

struct FaceCacheEntry {
  TButtonBitmapKeyEh key;
  QPixmap bitmap;
};
std::vector<FaceCacheEntry>& FaceCache() {
  // Built on first use and shared by the whole process; it grows by one entry per distinct key
  // until ResetFaceCache.
  static std::vector<FaceCacheEntry> cache;
  return cache;
}

}  // namespace

namespace {
// The alignment lives as a dynamic Qt property on the menu itself; a menu never given one reads as
// paLeft.
constexpr const char* kMenuAlignmentProperty = "menuAlignment";
}

void SetMenuAlignment(QMenu* menu, TPopupAlignment alignment) {
  menu->setProperty(kMenuAlignmentProperty, int(alignment));
}

TPopupAlignment MenuAlignment(const QMenu* menu) {
  const QVariant v = menu->property(kMenuAlignmentProperty);
  return v.isValid() ? TPopupAlignment(v.toInt()) : paLeft;
}

QPoint DropdownMenuPosition(const QWidget* button, QMenu* menu) {
  return DropdownMenuPosition(button, button->rect(), menu);
}

// For paRight the corner is the button's right edge just below it, and a menu 120 wide starts 120
// to its left so both right edges line up; paCenter moves it half the width. bottom()+1 because
// QRect's bottom is inclusive; the width comes from sizeHint, which does not need the menu shown.
QPoint DropdownMenuPosition(const QWidget* owner, const QRect& buttonRect, QMenu* menu) {
  const TPopupAlignment align = MenuAlignment(menu);
  const QPoint corner =
      owner->mapToGlobal(QPoint(align == paRight ? buttonRect.x() + buttonRect.width() : buttonRect.x(), buttonRect.bottom() + 1));
  const int width = menu->sizeHint().width();
  if (align == paRight) return corner - QPoint(width, 0);
  if (align == paCenter) return corner - QPoint(width / 2, 0);
  return corner;
}

// ebsGlyphEh maps to the up/down kind; a value outside the listed cases falls back to the
// drop-down kind.
TDrawButtonKindEh DrawKindOfStyle(TEditButtonStyleEh style) {
  switch (style) {
    case ebsDropDownEh: return dbkDropDownEh;
    case ebsEllipsisEh: return dbkEllipsisEh;
    case ebsGlyphEh: return dbkUpDownEh;
    case ebsUpDownEh: return dbkUpDownEh;
    case ebsPlusEh: return dbkPlusEh;
    case ebsMinusEh: return dbkMinusEh;
  }
  return dbkDropDownEh;
}

// ---- TEditButtonEh ----

TEditButtonEh::TEditButtonEh(QWidget* ownerEditor) : ownerEditor_(ownerEditor) {}

// Most values go through the setters, so only the ones that differ report a change, SetGlyph
// always reporting; dropdownMenu_ and shortCut_ are copied without a report. collection_ and
// ChangeHandler are not copied, so the button stays in its own collection.
void TEditButtonEh::Assign(const TEditButtonEh& source) {
  dropdownMenu_ = source.dropdownMenu_;
  SetGlyph(source.glyph_);
  SetHint(source.hint_);
  SetNumGlyphs(source.numGlyphs_);
  shortCut_ = source.shortCut_;
  SetStyle(source.style_);
  SetVisible(source.visible_);
  SetWidth(source.width_);
  OnClick = source.OnClick;
  OnDown = source.OnDown;
}

void TEditButtonEh::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  NotifyButtonChanged();
}

void TEditButtonEh::SetHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  NotifyButtonChanged();
}

void TEditButtonEh::SetNumGlyphs(int value) {
  // The glyph count is clamped to 1..4: 0 becomes 1, 7 becomes 4.
  value = qBound(1, value, 4);
  if (value == numGlyphs_) return;
  numGlyphs_ = value;
  NotifyButtonChanged();
}

void TEditButtonEh::SetStyle(TEditButtonStyleEh value) {
  if (value == style_) return;
  style_ = value;
  NotifyButtonChanged();
}

void TEditButtonEh::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  NotifyButtonChanged();
}

void TEditButtonEh::SetWidth(int value) {
  if (value == width_) return;
  width_ = value;
  NotifyButtonChanged();
}

void TEditButtonEh::NotifyButtonChanged() {
  // A button's own ChangeHandler takes precedence; the collection hears of the change only when
  // there is none.
  if (ChangeHandler) ChangeHandler(this);
  else if (collection_) collection_->Update(this);
}

// ---- TEditButtonsEh ----

TEditButtonsEh::TEditButtonsEh(QObject* owner, Factory itemFactory) : owner_(owner), factory_(std::move(itemFactory)) {
  // Without a factory the collection makes TVisibleEditButtonEh items.
  if (!factory_) factory_ = [] { return std::make_unique<TVisibleEditButtonEh>(); };
}

// The item is appended between BeginUpdate and EndUpdate, so the collection reports once with a
// null item; inside Assign only the outer EndUpdate reports. The vector holds unique_ptrs, so the
// returned pointer stays valid until that item is deleted or cleared.
TEditButtonEh* TEditButtonsEh::Add() {
  BeginUpdate();
  auto item = factory_();
  item->collection_ = this;
  items_.push_back(std::move(item));
  EndUpdate();
  return items_.back().get();
}

void TEditButtonsEh::Assign(const TEditButtonsEh& source) {
  // Without this guard a self-assign would clear the very items it copies from.
  if (&source == this) return;
  BeginUpdate();
  items_.clear();
  for (const auto& b : source.items_) Add()->Assign(*b);
  EndUpdate();
}

void TEditButtonsEh::Delete(int index) {
  // The index is not checked; callers pass 0 to count-1.
  items_.erase(items_.begin() + index);
  Update(nullptr);
}

void TEditButtonsEh::Clear() {
  items_.clear();
  Update(nullptr);
}

void TEditButtonsEh::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing, and only the outermost one reports.
  if (updateCount_ > 0 && --updateCount_ == 0) Update(nullptr);
}

void TEditButtonsEh::Update(TEditButtonEh* item) {
  // A null item means the whole collection changed; no report is made while an update is open.
  if (updateCount_ > 0) return;
  if (ItemChangeHandler) ItemChangeHandler(item);
}

// ---- TEditButtonControlEh ----

TEditButtonControlEh::TEditButtonControlEh(QWidget* parent) : QWidget(parent) {
  resize(10, 17);
  // The button never takes keyboard focus, so clicking it leaves focus in the owning editor.
  setFocusPolicy(Qt::NoFocus);
}

void TEditButtonControlEh::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  update();
}

void TEditButtonControlEh::SetStyle(TEditButtonStyleEh value) {
  if (value == style_) return;
  style_ = value;
  update();
}

void TEditButtonControlEh::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  update();
}

void TEditButtonControlEh::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TEditButtonControlEh::SetGlyph(const QPixmap& glyph, int numGlyphs) {
  glyph_ = glyph;
  numGlyphs_ = qBound(1, numGlyphs, 4);
  update();
}

void TEditButtonControlEh::SetFontColor(TColor color) {
  fontColor_ = color;
  update();
}

void TEditButtonControlEh::SetDown(bool value) {
  // A button outside any group (groupIndex_ 0) can never be down.
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  if (down_ && !allowAllUp_ && !value) {
    // A grouped button that may not be all up stays down unless the group releases it.
  }
  down_ = value;
  state_ = down_ ? bsExclusive : bsUp;
  update();
}

void TEditButtonControlEh::SetStaysDown(bool value) {
  if (value == staysDown_) return;
  staysDown_ = value;
  if (value) {
    // Staying down puts the button in group 1, down, not allowed all up, with its top half marked
    // pressed; turning it off makes it a plain ungrouped up button again.
    groupIndex_ = 1;
    down_ = true;
    state_ = bsExclusive;
    allowAllUp_ = false;
    downHalf_ = 1;
  } else {
    allowAllUp_ = true;
    down_ = false;
    state_ = bsUp;
    groupIndex_ = 0;
    downHalf_ = 0;
  }
  update();
}

void TEditButtonControlEh::UpdateDownHalf(int x, int y) {
  Q_UNUSED(x);
  int half;
  // downHalf_ is 0 for none, 1 for the top half or a whole button, 2 for the lower half of an
  // up/down button.
  if (state_ != bsDown && state_ != bsExclusive) {
    half = 0;
  } else if (style_ == ebsUpDownEh) {
    // With height 17, h/2 is 8 and h - h/2 is 9: y below 8 is the top half, y above 9 the lower
    // one, and rows 8 and 9 count as neither.
    const int h = height();
    if (y < h / 2) half = 1;
    else if (y > h - h / 2) half = 2;
    else half = 0;
  } else {
    half = 1;
  }
  if (half != downHalf_) {
    downHalf_ = half;
    update();
  }
}

void TEditButtonControlEh::FireDownHandler(bool topButton, bool& autoRepeat) {
  bool handled = false;
  // The handler may clear autoRepeat; the caller reads it back to decide on repeating.
  if (DownHandler) DownHandler(this, topButton, autoRepeat, handled);
}

void TEditButtonControlEh::RestartRepeatTimer(int interval) {
  // The timer is made on first need and owned by the button.
  if (!repeatTimer_) {
    repeatTimer_ = new QTimer(this);
    connect(repeatTimer_, &QTimer::timeout, this, [this] { RepeatTick(); });
  }
  // Restarting with the same interval while running would only push the next tick back, so it is
  // skipped.
  if (repeatTimer_->isActive() && repeatTimer_->interval() == interval) return;
  repeatTimer_->stop();
  repeatTimer_->setInterval(interval);
  repeatTimer_->start();
}

void TEditButtonControlEh::RepeatTick() {
  bool autoRepeat = style_ == ebsUpDownEh;
  // While the button shows up (pointer dragged off) a tick does nothing but the timer keeps
  // running, so moving back onto the button resumes the repeat until the release stops it.
  if (state_ != bsDown) return;
  // The first tick comes after 400 ms, and from then on every 100 ms.
  if (repeatTimer_->interval() == 400) RestartRepeatTimer(100);
  FireDownHandler(downHalf_ == 1, autoRepeat);
  if (!autoRepeat && repeatTimer_) repeatTimer_->stop();
}

void TEditButtonControlEh::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled() || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The QPointer tells whether the button still exists after the down handler ran, before the
  // timer is touched.
  QPointer<TEditButtonControlEh> self(this);
  bool autoRepeat = style_ == ebsUpDownEh;
  // A grouped button that is already down stays exclusive while pressed.
  if (!down_) state_ = bsDown;
  dragging_ = true;
  update();
  const QPoint pos = event->position().toPoint();
  UpdateDownHalf(pos.x(), pos.y());
  // Only a press over a half fires; pressing the middle rows of an up/down button fires nothing
  // and starts no repeat.
  if (downHalf_ > 0) {
    FireDownHandler(downHalf_ == 1, autoRepeat);
    if (!self) return;
    if (autoRepeat) RestartRepeatTimer(400);
  }
}

void TEditButtonControlEh::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (dragging_) {
    if (style_ == ebsUpDownEh && state_ == bsDown) {
      const int h = height();
      // An up/down button dragged across to the other half shows up, and the move is passed on
      // before returning.
      if ((downHalf_ == 2 && pos.y() < h / 2) || (downHalf_ == 1 && pos.y() > h - h / 2)) {
        state_ = bsUp;
        update();
        if (OnMouseMoveHandler) OnMouseMoveHandler(this, event);
        return;
      }
    }
    const bool inside = rect().contains(pos);
    // Inside the button it shows pressed, outside it shows its resting state; a down button stays
    // exclusive either way.
    TButtonState newState = down_ ? bsExclusive : bsUp;
    if (inside) newState = down_ ? bsExclusive : bsDown;
    // An up/down button re-presses only over the half that was pressed.
    if (inside && style_ == ebsUpDownEh && !down_) {
      const int h = height();
      if ((downHalf_ == 2 && pos.y() < h / 2) || (downHalf_ == 1 && pos.y() > h - h / 2)) newState = bsUp;
    }
    if (newState != state_) {
      state_ = newState;
      update();
    }
  }
  if (OnMouseMoveHandler) OnMouseMoveHandler(this, event);
}

void TEditButtonControlEh::mouseReleaseEvent(QMouseEvent* event) {
  // A release not ending this button's own left press is still passed to OnMouseUpHandler.
  if (event->button() != Qt::LeftButton || !dragging_) {
    // A press handed over to a drop-down still ends here; the owner forwards it.
    QWidget::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    if (OnMouseUpHandler) OnMouseUpHandler(this, event->button(), event->modifiers(), pos.x(), pos.y());
    return;
  }
  QPointer<TEditButtonControlEh> self(this);
  const QPoint pos = event->position().toPoint();
  // An up/down button released while not showing pressed (it left its half) gives no click.
  if (style_ == ebsUpDownEh && state_ != bsDown) clickSuppressed_ = true;
  // The platform's release: a click when released over the pressed button.
  dragging_ = false;
  // A click needs the release inside the button while it still shows pressed.
  const bool doClick = rect().contains(pos) && state_ == bsDown;
  if (groupIndex_ == 0) {
    state_ = bsUp;
  } else if (doClick) {
    // A click always sets a grouped button down; it comes back up only when the group allows all
    // up.
    if (!down_ || allowAllUp_) SetDown(!down_);
    state_ = down_ ? bsExclusive : bsUp;
  } else {
    state_ = down_ ? bsExclusive : bsUp;
  }
  update();
  if (doClick && !clickSuppressed_) {
    if (OnClick) OnClick(this);
  }
  // OnClick may have destroyed the button; nothing below may touch it then.
  if (!self) return;
  clickSuppressed_ = false;
  UpdateDownHalf(pos.x(), pos.y());
  if (repeatTimer_) repeatTimer_->stop();
  if (OnMouseUpHandler) OnMouseUpHandler(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TEditButtonControlEh::Click() {
  if (OnClick) OnClick(this);
}

void TEditButtonControlEh::CancelMode() {
  // Abandons a press without a click; a staying-down button keeps its pressed half.
  if (!dragging_) return;
  dragging_ = false;
  state_ = down_ ? bsExclusive : bsUp;
  if (repeatTimer_) repeatTimer_->stop();
  if (!staysDown_) downHalf_ = 0;
  update();
}

void TEditButtonControlEh::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}

TColor TEditButtonControlEh::ParentColor() const {
  // The parent's background colour, used around flat buttons so they blend in; clBtnFace without a
  // parent.
  if (parentWidget()) return FromQColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
  return clBtnFace;
}

void TEditButtonControlEh::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool pressedState = state_ == bsDown || state_ == bsExclusive;
  if (style_ != ebsGlyphEh) {
    // Only while the button shows pressed is downHalf_ passed, so a resting button draws both
    // halves up.
    PaintEditButton(&p, rect(), ParentColor(), DrawKindOfStyle(style_), pressedState ? downHalf_ : 0, flat_, active_,
                    isEnabled(), cbUnchecked);
    return;
  }
  PaintGlyphButton(&p, rect(), glyph_, numGlyphs_, caption_, font(), fontColor_, ParentColor(), pressedState, flat_,
                   active_, isEnabled());
}

void PaintGlyphButton(QPainter* p, const QRect& rect, const QPixmap& glyph, int numGlyphs, const QString& caption,
                      const QFont& font, TColor fontColor, TColor surroundColor, bool pressed, bool flat, bool active,
                      bool enabled) {
  // Face, glyph and caption, then the outer ring of a flat button.
  const Box r = Box::of(rect);
  Fill(p, r, clBtnFace);
  if (!flat) {
    if (pressed) EdgeSunken(p, r);
    else EdgeRaised(p, r);
  }
  const int shift = pressed ? 1 : 0;
  if (!glyph.isNull()) {
    // The glyph is a strip of numGlyphs equal images, and only the first is drawn: a 64-wide strip
    // of 4 gives a 16-wide part, centred and shifted a pixel when pressed.
    const int gw = glyph.width() / std::max(1, numGlyphs);
    const QPixmap part = glyph.copy(0, 0, gw, glyph.height());
    p->drawPixmap(rect.x() + (rect.width() - gw) / 2 + shift, rect.y() + (rect.height() - glyph.height()) / 2 + shift,
                  part);
  }
  if (!caption.isEmpty()) {
    p->save();
    p->setPen(C(enabled ? fontColor : clGrayText));
    p->setFont(font);
    p->drawText(rect.translated(shift, shift), Qt::AlignCenter, caption);
    p->restore();
  }
  // A flat button shows an edge only while active; otherwise a ring in the surrounding colour
  // covers the face's border.
  if (flat) {
    if (active) {
      if (pressed) SunkenOuter(p, r);
      else RaisedInner(p, r);
    } else {
      FrameBox(p, r, surroundColor);
    }
  }
}

// ---- Faces ----

void PaintCheckBoxGlyph(QPainter* p, const QRect& rect, TCheckBoxState state, bool enabled, bool flat, bool pressed,
                        bool active) {
  Box sq = Box::of(CheckBoxSquare(rect));
  if (!flat) {
    DrawCheckFrameControl(p, sq, state, enabled, pressed);
    return;
  }
  p->save();
  p->setClipRect(sq.inflated(-1).q());
  // The check box is drawn one pixel larger with its clip one pixel inside sq, so its whole sunken
  // edge falls outside the clip: only the fill and the mark show, inside a one-pixel frame.
  DrawCheckFrameControl(p, sq.inflated(1), state, enabled, pressed);
  p->restore();
  FrameBox(p, sq, active ? clBtnFace : clBtnShadow);
}

void PaintButtonKindFace(QPainter* p, TDrawButtonKindEh kind, const QRect& rect, bool enabled, bool flat, bool active,
                         bool pressed, bool lowerHalf) {
  Box r = Box::of(rect);
  const bool flatActive = flat && active;
  if (flatActive) {
    p->save();
    p->setClipRect(r.inflated(-1).q());
  }
  // Flat faces are drawn grown by 1 when active or 2 when idle, so the frame their painters draw
  // falls outside the pixmap or the clip; an active one then gets a one-pixel ring on its real
  // bounds.
  if (flat) r = r.inflated(active ? 1 : 2);
  switch (kind) {
    case dbkDropDownEh: PaintComboArrowFace(p, r, enabled, flat, pressed); break;
    case dbkEllipsisEh: PaintEllipsisFace(p, r, enabled, flat, pressed); break;
    case dbkUpDownEh: PaintSpinArrowFace(p, r, enabled, flat, pressed, lowerHalf); break;
    case dbkPlusEh: PaintPlusMinusFace(p, r, true, enabled, flat, pressed); break;
    case dbkMinusEh: PaintPlusMinusFace(p, r, false, enabled, flat, pressed); break;
    case dbkCheckBoxEh: break;
  }
  if (flat) r = r.inflated(active ? -1 : -2);
  if (flatActive) {
    p->restore();
    if (pressed) SunkenOuter(p, r);
    else RaisedInner(p, r);
  }
}

const QPixmap& CachedButtonFace(const TButtonBitmapKeyEh& keyIn) {
  TButtonBitmapKeyEh key = keyIn;
  // Negative sizes count as 0, so they share one key with zero-size requests.
  key.Width = qMax(0, key.Width);
  key.Height = qMax(0, key.Height);
  auto& cache = FaceCache();
  for (const FaceCacheEntry& e : cache)
    if (e.key == key) return e.bitmap;
  // Every bitmap starts in clBtnFace and at least 1 by 1; an empty key gets just that face. A
  // bitmap keeps the colours in effect when it was made until ResetFaceCache drops the cache.
  QPixmap bitmap(qMax(1, key.Width), qMax(1, key.Height));
  bitmap.fill(C(clBtnFace));
  if (key.Width > 0 && key.Height > 0) {
    QPainter p(&bitmap);
    const QRect r(0, 0, key.Width, key.Height);
    if (key.Kind == dbkCheckBoxEh)
      PaintCheckBoxGlyph(&p, r, key.BoxState, key.Enabled, key.Flat, key.Pressed, key.Active);
    else
      PaintButtonKindFace(&p, key.Kind, r, key.Enabled, key.Flat, key.Active, key.Pressed, key.LowerHalf);
  }
  cache.push_back({key, bitmap});
  return cache.back().bitmap;
}

int FaceCacheCount() { return static_cast<int>(FaceCache().size()); }

void ResetFaceCache() { FaceCache().clear(); }

namespace {
void DrawFace(QPainter* p, const Box& r, const TButtonBitmapKeyEh& key) {
  if (r.w() <= 0 || r.h() <= 0) return;
  // Only the box's size is copied from the cached pixmap, at the box's top-left.
  p->drawPixmap(r.l, r.t, CachedButtonFace(key), 0, 0, r.w(), r.h());
}
}  // namespace

void PaintEditButton(QPainter* p, const QRect& rect, TColor surroundColor, TDrawButtonKindEh kind, int pressedPart,
                     bool flat, bool active, bool enabled, TCheckBoxState boxState) {
  Box r = Box::of(rect);
  if (kind == dbkCheckBoxEh) {
    Box sq = Box::of(CheckBoxSquare(rect));
    if (flat) sq = sq.inflated(-1);
    // For a check box every pressed part counts as pressed; a flat one is drawn one pixel in and
    // then framed.
    TButtonBitmapKeyEh key{sq.w(), sq.h(), dbkCheckBoxEh, flat, pressedPart != 0, active, enabled, false, boxState};
    DrawFace(p, sq, key);
    if (flat) {
      sq = sq.inflated(1);
      if (active) SunkenOuter(p, sq);
      else FrameBox(p, sq, surroundColor);
    }
    return;
  }
  const bool flatIdle = flat && !active;
  // An idle flat button is drawn one pixel in, leaving room for the surround-coloured frame
  // painted at the end.
  if (flatIdle) r = r.inflated(-1);
  if (kind == dbkUpDownEh) {
    if (flatIdle) r = r.inflated(1);
    // With t = 0 and H = 17 the upper half is rows 0 to 7 and the lower half rows 9 to 16; the odd
    // middle row 8 is filled in the surround colour. An idle flat button also fills a row either
    // side of it.
    const int H = r.h();
    Box upper{r.l, r.t, r.r, r.t + H / 2};
    if (flatIdle) upper = upper.inflated(-1);
    DrawFace(p, upper, {upper.w(), upper.h(), dbkUpDownEh, flat, pressedPart == 1, active, enabled, false, cbUnchecked});
    Box lower{r.l, r.b - H / 2, r.r, r.b};
    if (flatIdle) lower = lower.inflated(-1);
    DrawFace(p, lower, {lower.w(), lower.h(), dbkUpDownEh, flat, pressedPart == 2, active, enabled, true, cbUnchecked});
    if (flatIdle) r = r.inflated(-1);
    if (H % 2 == 1 || flatIdle) {
      int top = (r.t + r.b) / 2, bottom = top;
      if (H % 2 == 1) bottom += 1;
      if (flatIdle) {
        top -= 1;
        bottom += 1;
      }
      Fill(p, {r.l, top, r.r, bottom}, surroundColor);
    }
  } else {
    DrawFace(p, r, {r.w(), r.h(), kind, flat, pressedPart != 0, active, enabled, false, cbUnchecked});
  }
  if (flatIdle) {
    r = r.inflated(1);
    FrameBox(p, r, surroundColor);
  }
}

// ---- Sizes ----

int ComputeFlatDefaultWidthFor(int fontHeight) {
  // A font height of 16 gives 10.67, rounded to 11 and kept since it is odd; height 15 gives 10,
  // made 11. The result is capped at the vertical scroll bar's width.
  int w = RoundHalfEven(fontHeight * 2.0 / 3.0);
  if (w % 2 == 0) w += 1;
  return qMin(w, GetSystemMetrics(SM_CXVSCROLL));
}

int ComputeFlatDefaultWidth() { return ComputeFlatDefaultWidthFor(QFontMetrics(QApplication::font()).height()); }

int FlatDefaultWidth() {
  // Worked out once, on the first call; later application font changes do not alter it.
  static const int width = ComputeFlatDefaultWidth();
  return width;
}

// Flat buttons are half again as tall as wide: width 11 gives 16.5, rounded half to even to 16.
int ButtonHeightForWidth(int width, bool flat) { return flat ? RoundHalfEven(width * 3.0 / 2.0) : width; }

// The system's menu check size, or kCheckGlyphSize when the metric is 0 or less.
int CheckGlyphWidth() { return GetSystemMetrics(SM_CXMENUCHECK) > 0 ? GetSystemMetrics(SM_CXMENUCHECK) : kCheckGlyphSize; }
int CheckGlyphHeight() { return GetSystemMetrics(SM_CYMENUCHECK) > 0 ? GetSystemMetrics(SM_CYMENUCHECK) : kCheckGlyphSize; }

QRect CheckBoxSquare(const QRect& rect) {
  Box r = Box::of(rect);
  const int w = r.w(), h = r.h();
  // The largest centred square; an odd excess goes to the right or bottom. 20 by 15: d = 5, l
  // moves 2 and r 3, leaving 15 by 15.
  if (w > h) {
    const int d = w - h;
    r.l += d / 2;
    r.r -= d / 2 + d % 2;
  } else if (h > w) {
    const int d = h - w;
    r.t += d / 2;
    r.b -= d / 2 + d % 2;
  }
  return r.q();
}

QRect PlaceCheckBoxRect(const QRect& clientRect, TAlignment alignment, TTextLayout layout) {
  Box r = Box::of(clientRect);
  const int rw = r.w(), rh = r.h();
  const int w = qMin(CheckGlyphWidth(), rw);
  const int h = qMin(CheckGlyphHeight(), rh);
  // On an axis where the glyph is not smaller than the room, the room is kept whole; otherwise the
  // glyph box sits by alignment or layout, left and top by default. A 100-wide room and a 13-wide
  // glyph centred start at l + 50 - 6.
  if (CheckGlyphWidth() < rw) {
    if (alignment == taRightJustify) r.l = r.r - w;
    else if (alignment == taCenter) r.l = r.l + rw / 2 - w / 2;
    r.r = r.l + w;
  }
  if (CheckGlyphHeight() < rh) {
    if (layout == tlCenter) r.t = r.t + rh / 2 - h / 2;
    else if (layout == tlBottom) r.t = r.b - h;
    r.b = r.t + h;
  }
  return r.q();
}

void PaintImageCentered(QPainter* p, const QRect& rect, const QPixmap& image, bool selected) {
  if (image.isNull()) return;
  const Box r = Box::of(rect);
  const int x = (r.l + r.r - image.width()) / 2;
  const int y = (r.t + r.b - image.height()) / 2;
  const QRect target(x, y, image.width(), image.height());
  p->save();
  // The clip is set only when the image overflows the rect.
  if (!rect.contains(target)) p->setClipRect(rect);
  p->drawPixmap(x, y, image);
  // A selected image gets the highlight colour laid over it at alpha 128 of 255.
  if (selected) p->fillRect(target, QColor(ToQColor(clHighlight).red(), ToQColor(clHighlight).green(),
                                            ToQColor(clHighlight).blue(), 128));
  p->restore();
}

QVector<QPoint> DottedLinePoints(QPoint from, int length, bool horizontal, bool oddPhase, int penWidth) {
  QVector<QPoint> dots;
  // Dots fall on pixels whose x + y parity matches oddPhase, so lines drawn separately join into
  // one pattern; a wrong start moves one pixel on and loses a pixel of length.
  const bool odd = ((from.x() + from.y()) & 1) != 0;
  if (odd != oddPhase) {
    if (horizontal) from.rx() += 1;
    else from.ry() += 1;
    length -= 1;
  }
  if (length <= 0) return dots;
  // From (0,0), length 9, even phase, pen 1: step 2, count 4 + 1 = 5, dots at x = 0, 2, 4, 6, 8.
  // Pen 2 gives step 4 and dots at 0, 4, 8.
  const int step = 2 * qMax(1, penWidth);
  int count = length / step;
  if (length % 2 == 1) count += 1;
  for (int i = 0; i < count; ++i)
    dots.append(horizontal ? QPoint(from.x() + i * step, from.y()) : QPoint(from.x(), from.y() + i * step));
  return dots;
}

void PaintDottedLine(QPainter* p, QPoint from, int length, bool horizontal, bool oddPhase) {
  // Each dot is one pixel in the pen's colour; the pen width only spaces them.
  const int penWidth = qMax(1, p->pen().width());
  const QColor color = p->pen().color();
  for (const QPoint& d : DottedLinePoints(from, length, horizontal, oddPhase, penWidth))
    p->fillRect(QRect(d.x(), d.y(), 1, 1), color);
}

void PaintTreeNodeCell(QPainter* p, const QRect& rect, int kind, double horzScale, double vertScale, bool oddPhase) {
  const Box R = Box::of(rect);
  const int CX = (R.l + R.r) / 2, CY = (R.t + R.b) / 2;
  const int a1 = static_cast<int>(horzScale), a2 = static_cast<int>(2 * horzScale), a4 = static_cast<int>(4 * horzScale);
  const int b1 = static_cast<int>(vertScale), b2 = static_cast<int>(2 * vertScale), b4 = static_cast<int>(4 * vertScale);
  p->save();
  // Kinds 0 to 5 draw a box with a minus, kinds 3 to 5 adding the vertical bar of a plus, a dotted
  // line from the box to the right edge, a line above for 0, 1, 3, 4 and below for 0, 2, 3, 5. At
  // scale 1 the box spans CX-4 to CX+5, nine pixels, with a five-pixel bar.
  if (kind >= 0 && kind <= 5) {
    const Box box{CX - a4, CY - b4, CX + a4 + 1, CY + b4 + 1};
    Fill(p, box, clWindow);
    FrameBox(p, box, clBtnShadow);
    Fill(p, {box.l + a2, CY, box.r - a2, CY + 1}, clWindowText);
    if (kind >= 3) Fill(p, {CX, box.t + b2, CX + 1, box.b - b2}, clWindowText);
    p->setPen(C(clBtnShadow));
    PaintDottedLine(p, QPoint(box.r + a1, CY), R.r - box.r, true, false);
    const bool above = kind == 0 || kind == 1 || kind == 3 || kind == 4;
    const bool below = kind == 0 || kind == 2 || kind == 3 || kind == 5;
    if (above) PaintDottedLine(p, QPoint(CX, R.t), box.t - R.t, false, oddPhase);
    if (below) PaintDottedLine(p, QPoint(CX, box.b + b1), R.b - box.b, false, oddPhase);
  } else {
    p->setPen(C(clBtnShadow));
    // Kinds 6 and 9 draw a full vertical line, 7 its top half, 8 its bottom half; 6 to 8 also draw
    // a branch to the right. Other kinds draw nothing.
    switch (kind) {
      case 6: PaintDottedLine(p, QPoint(CX, R.t), R.b - R.t, false, oddPhase); break;
      case 7: PaintDottedLine(p, QPoint(CX, R.t), CY - R.t, false, oddPhase); break;
      case 8: PaintDottedLine(p, QPoint(CX, CY), R.b - CY, false, oddPhase); break;
      case 9: PaintDottedLine(p, QPoint(CX, R.t), R.b - R.t, false, oddPhase); break;
      default: break;
    }
    if (kind >= 6 && kind <= 8) PaintDottedLine(p, QPoint(CX, CY), R.r - CX, true, false);
  }
  p->restore();
}

void CloseThroughHolder(QObject* owner, bool accept) {
  // An owner that is not a drop-down holder is left alone.
  if (auto* holder = dynamic_cast<IDropDownHolderEh*>(owner)) holder->CloseDropDown(accept);
}

// ---- Placement ----

TDropDownPlacementEh PlaceDropDownInArea(const QRect& master, QSize size, TDropDownAlign align,
                                         const QRect& workArea) {
  const Box M = Box::of(master);
  const Box A = Box::of(workArea);
  int H = size.height();
  int W = size.width();
  TDropDownPlacementEh result;
  bool below;
  // Below wins when the popup fits there, above when it fits there; otherwise the side with more
  // room, a tie going below, and the height is cut to that room. A master spanning 680 to 700 over
  // a work area ending at 768 sends a 200-tall popup above, at y 480.
  if (M.b + H <= A.b) below = true;
  else if (M.t - H >= A.t) below = false;
  else below = !((M.t - A.t) > (A.b - M.b));
  int y;
  if (!below) {
    if (M.t - H < A.t) H = M.t - A.t;
    y = M.t - H;
    result.vertical = gsTop;
  } else {
    if (M.b + H > A.b) H = A.b - M.b;
    y = M.b;
    result.vertical = gsBottom;
  }
  int x = M.l;
  // daRight lines up the right edges: a 100-wide master at x 50 and a 160-wide popup give x = -10,
  // pushed back into the work area below.
  if (align == daRight) x = M.l - (W - M.w());
  else if (align == daCenter) x = M.l - (W - M.w()) / 2;
  // A popup wider than the work area is cut to its width.
  if (A.w() < W) W = A.w();
  if (x + W > A.r) {
    x = A.r - W;
    result.horizontal = gsLeft;
  } else if (x < A.l) {
    x = A.l;
    result.horizontal = gsRight;
  } else {
    // Left as it was, a right-aligned popup reports gsLeft and any other gsRight; a shifted popup
    // reports the side it was pushed toward.
    result.horizontal = align == daRight ? gsLeft : gsRight;
  }
  result.pos = QPoint(x, y);
  result.size = QSize(W, H);
  return result;
}

QRect WorkAreaOf(const QRect& screenRect) {
  QScreen* screen = QGuiApplication::screenAt(screenRect.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  // The screen under the rect's centre, else the primary screen, else a fixed 1024 by 768.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint PlaceDropDownAtRect(const QRect& masterScreenRect, QWidget* popup, TDropDownAlign align) {
  const TDropDownPlacementEh place =
      PlaceDropDownInArea(masterScreenRect, popup->size(), align, WorkAreaOf(masterScreenRect));
  // A cut size is applied before the grip is moved, so the grip snaps to the final bounds.
  if (place.size != popup->size()) popup->resize(place.size);
  // The vertical side first, then the horizontal one: the grip ends in the far corner.
  TSizeGripSideEvent vertical(place.vertical);
  QApplication::sendEvent(popup, &vertical);
  TSizeGripSideEvent horizontal(place.horizontal);
  QApplication::sendEvent(popup, &horizontal);
  return place.pos;
}

QPoint PlaceDropDown(QWidget* master, QWidget* popup, TDropDownAlign align) {
  const QRect screenRect(master->mapToGlobal(QPoint(0, 0)), master->size());
  return PlaceDropDownAtRect(screenRect, popup, align);
}

// ---- TSizeGripEh ----

TSizeGripEh::TSizeGripEh(QWidget* parent) : QWidget(parent) {
  // Sized like a scroll-bar corner and filled in the button face colour.
  resize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, C(clBtnFace));
  setPalette(pal);
  updateRegion();
}

void TSizeGripEh::SetCorner(TGripCornerEh corner) {
  if (corner == corner_) return;
  corner_ = corner;
  updateRegion();
  update();
}

void TSizeGripEh::SetTriangular(bool value) {
  if (value == triangular_) return;
  triangular_ = value;
  updateRegion();
}

void TSizeGripEh::MoveToSide(TGripSideEh side) {
  // The corner is a horizontal and a vertical side: the one asked for changes, the other stays.
  bool right = corner_ == gcTopRight || corner_ == gcBottomRight;
  bool bottom = corner_ == gcBottomRight || corner_ == gcBottomLeft;
  if (side == gsLeft || side == gsRight) right = side == gsRight;
  else bottom = side == gsBottom;
  SetCorner(bottom ? (right ? gcBottomRight : gcBottomLeft) : (right ? gcTopRight : gcTopLeft));
}

QPolygon TSizeGripEh::TrianglePolygon() const {
  const int W = width(), H = height();
  switch (corner_) {
    case gcBottomRight: return QPolygon({QPoint(0, H), QPoint(W, H), QPoint(W, 0)});
    case gcBottomLeft: return QPolygon({QPoint(W, H), QPoint(0, H), QPoint(0, 0)});
    // The top corners keep their points one pixel in from the far sides.
    case gcTopLeft: return QPolygon({QPoint(W - 1, 0), QPoint(0, 0), QPoint(0, H - 1)});
    case gcTopRight: return QPolygon({QPoint(W, H - 1), QPoint(W, 0), QPoint(1, 0)});
  }
  return {};
}

void TSizeGripEh::updateRegion() {
  if (triangular_) setMask(QRegion(TrianglePolygon()));
  else clearMask();
  SnapToCorner();
  // The cursor's diagonal follows the grip's corner.
  setCursor((corner_ == gcTopLeft || corner_ == gcBottomRight) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
}

void TSizeGripEh::SnapToCorner() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // selfMoving_ keeps moveEvent from snapping again while this move is under way.
  selfMoving_ = true;
  const int pw = parent->contentsRect().width() + parent->contentsRect().x() * 2;
  const int ph = parent->contentsRect().height() + parent->contentsRect().y() * 2;
  // A parent not yet sized falls back to a width and height worked out from its contents rect.
  const int cw = parent->width() > 0 ? parent->width() : pw;
  const int ch = parent->height() > 0 ? parent->height() : ph;
  QPoint pos;
  switch (corner_) {
    case gcTopLeft: pos = QPoint(0, 0); break;
    case gcTopRight: pos = QPoint(cw - width(), 0); break;
    case gcBottomRight: pos = QPoint(cw - width(), ch - height()); break;
    case gcBottomLeft: pos = QPoint(0, ch - height()); break;
  }
  move(pos);
  selfMoving_ = false;
}

void TSizeGripEh::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!selfMoving_) SnapToCorner();
}

void TSizeGripEh::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int W = width();
  const TColor colors[4] = {clBtnHighlight, clBtnShadow, clBtnShadow, clBtnFace};
  // One diagonal per pixel, cycling highlight, shadow, shadow, face: grooves with a light line
  // every four pixels.
  for (int k = 0; k + 1 < W; ++k) {
    p.setPen(C(colors[k % 4]));
    switch (corner_) {
      case gcBottomRight: p.drawLine(k, W, W, k); break;
      case gcBottomLeft: p.drawLine(0, 1 + k, W - 1 - k, W); break;
      case gcTopLeft: p.drawLine(W - 1 - k, -1, -1, W - 1 - k); break;
      case gcTopRight: p.drawLine(W, W - 1 - k, k, -1); break;
    }
  }
}

void TSizeGripEh::mousePressEvent(QMouseEvent* event) {
  // The press records the pointer and the window's size and geometry; each drag step measures from
  // these rather than from the last step.
  pressScreenPos_ = event->globalPosition().toPoint();
  lastScreenPos_ = pressScreenPos_;
  if (QWidget* parent = window()) {
    pressParentClient_ = parent->size();
    pressParentGeometry_ = parent->geometry();
  }
}

namespace {
// One axis of a drag of the size grip: the length the window takes when the mouse moved
// `delta` since the press. `pressStart` and `pressLength` are the window's span on the axis at
// the press, `client` its client length then. With `farEdge` the far edge follows the mouse and
// the start stays, else the near edge follows and the end stays; the window keeps within `low`
// to `high` and at least 1 long.
int draggedLength(bool farEdge, int pressStart, int pressLength, int client, int delta, int low, int high) {
  // Far edge: a window at x 100 and 300 wide dragged 50 right in a work area ending at 1024 gets
  // min(350, 924) = 350. Near edge: dragged 50 left it gets min(350, 400 - 0) = 350, and its left
  // becomes 400 - 350 = 50.
  if (farEdge) return qMax(1, qMin(client + delta, high - pressStart));
  return qMax(1, qMin(client - delta, pressStart + pressLength - low));
}
}  // namespace

void TSizeGripEh::mouseMoveEvent(QMouseEvent* event) {
  // Moves while the grip positions itself are ignored, and so is a pointer that has not moved.
  if (!(event->buttons() & Qt::LeftButton) || selfMoving_) return;
  const QPoint pos = event->globalPosition().toPoint();
  if (pos == lastScreenPos_) return;
  QWidget* parent = window();
  if (!parent || parent == this) return;
  const QRect A = WorkAreaOf(parent->geometry());
  const int aRight = A.x() + A.width(), aBottom = A.y() + A.height();
  QRect g = parent->geometry();
  const QSize before = g.size();
  const int dx = pos.x() - pressScreenPos_.x();
  const int dy = pos.y() - pressScreenPos_.y();
  const bool right = corner_ == gcTopRight || corner_ == gcBottomRight;
  const bool bottom = corner_ == gcBottomRight || corner_ == gcBottomLeft;
  const QRect& pressed = pressParentGeometry_;
  const int w = draggedLength(right, pressed.x(), pressed.width(), pressParentClient_.width(), dx, A.x(), aRight);
  if (right) g.setWidth(w);
  else g.setLeft(pressed.x() + pressed.width() - w);
  const int h = draggedLength(bottom, pressed.y(), pressed.height(), pressParentClient_.height(), dy, A.y(), aBottom);
  if (bottom) g.setHeight(h);
  else g.setTop(pressed.y() + pressed.height() - h);
  parent->setGeometry(g);
  lastScreenPos_ = pos;
  // OnOwnerSized fires only when the window's size really changed, not when limits held it.
  if (parent->size() != before && OnOwnerSized) OnOwnerSized(this);
  // The window changed size, so the grip snaps back into its corner.
  SnapToCorner();
}

// ---- TPopupListModelEh / TPopupListboxEh ----

int TPopupListModelEh::rowCount(const QModelIndex& parent) const {
  // A flat list: any valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(source_->size());
}

QVariant TPopupListModelEh::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= source_->size()) return {};
  // An item is often a stored code or name: shown as the clerk reads it.
  if (role == Qt::DisplayRole) return ShownWithNoughtBytes(source_->at(index.row()));
  return {};
}

void TPopupListModelEh::SetSource(const QStringList* items) {
  beginResetModel();
  // A null list switches to the model's own list.
  source_ = items ? items : &own;
  endResetModel();
}

// A reset for when the shared list changed in place.
void TPopupListModelEh::Refresh() {
  beginResetModel();
  endResetModel();
}

TPopupListboxEh::TPopupListboxEh(QWidget* owner) : QListView(owner), owner_(owner) {
  // The list shows without activation and never takes focus, so the editor that opened it keeps
  // the keyboard.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setModel(&model_);
  setUniformItemSizes(true);
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetCtl3D(true);
  // The default clock counts milliseconds from a process-wide timer started on first use;
  // TypeAhead's two-second pause is measured with it.
  Clock = [] {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer.elapsed();
  };
  // The grip is triangular; its corner is set later through the side events sent by placement.
  grip_ = new TSizeGripEh(this);
  grip_->SetTriangular(true);
  hide();
}

namespace {

// Draws a list item with its image: the image strip (image width + 4) at the reading side's
// start, the text after it; a selected item in the highlight colours with its image blended.
class TPopupListImageDelegateEh : public QStyledItemDelegate {
 public:
  explicit TPopupListImageDelegateEh(TPopupListboxEh* list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TCustomImageList* images = list_->ItemImages();
    if (!images) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    const bool rtl = list_->layoutDirection() == Qt::RightToLeft;
    p->save();
    p->fillRect(r, selected ? ToQColor(clHighlight) : list_->palette().color(QPalette::Base));
    // Images 16 wide give a 20-wide strip, the image 2 pixels into it and the text starting at
    // left + 21.
    const int strip = images->Width() + 4;
    const QRect stripRect = rtl ? QRect(r.right() - strip + 1, r.top(), strip, r.height())
                                : QRect(r.left(), r.top(), strip, r.height());
    DrawImageClipped(p, images, 2, 0, list_->ItemImageIndex(index.row()), stripRect);
    if (selected) p->fillRect(stripRect, QColor(ToQColor(clHighlight).red(), ToQColor(clHighlight).green(),
                                                ToQColor(clHighlight).blue(), 128));
    const QString text = index.data(Qt::DisplayRole).toString();
    p->setFont(option.font);
    p->setPen(selected ? ToQColor(clHighlightText) : list_->palette().color(QPalette::Text));
    const int textWidth = QFontMetrics(option.font).horizontalAdvance(text);
    // Right to left, the text ends two pixels before the strip.
    const int x = rtl ? r.right() + 1 - strip - textWidth - 2 : r.left() + images->Width() + 5;
    // The clip keeps the text out of the image strip.
    p->setClipRect(rtl ? r.adjusted(0, 0, -strip, 0) : r.adjusted(strip, 0, 0, 0));
    p->drawText(QRect(x, r.top(), textWidth + 1, r.height()), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop, text);
    p->restore();
  }

 private:
  TPopupListboxEh* list_;
};

}  // namespace

void TPopupListboxEh::SetItemImages(TCustomImageList* images) {
  itemImages_ = images;
  // The first call keeps the view's default delegate, so a null image list can switch back to it;
  // both delegates are children of the list.
  if (!imageDelegate_) {
    plainDelegate_ = itemDelegate();
    imageDelegate_ = new TPopupListImageDelegateEh(this);
  }
  setItemDelegate(images ? imageDelegate_ : plainDelegate_);
  viewport()->update();
}

int TPopupListboxEh::ItemImageIndex(int item) const {
  // By default an item's image index is its row; OnItemImage may change it.
  int index = item;
  if (OnItemImage) OnItemImage(owner_, item, index);
  return index;
}

void TPopupListboxEh::SetCtl3D(bool value) {
  ctl3D_ = value;
  // A raised panel 2 wide, or a plain box 1 wide; EdgeHeight follows through frameWidth.
  if (value) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
}

int TPopupListboxEh::EdgeHeight() const { return 2 * frameWidth(); }

int TPopupListboxEh::FontTextHeight() const { return QFontMetrics(font()).height(); }

void TPopupListboxEh::SetItemHeight(int height) {
  itemHeight_ = height;
  // The style sheet fixes the row height; a height of 0 or less removes it and rows follow the
  // font.
  setStyleSheet(height > 0 ? QStringLiteral("QListView::item { height: %1px; padding: 0px; }").arg(height) : QString());
}

void TPopupListboxEh::SetSharedItems(const QStringList* items) {
  shared_ = items;
  model_.SetSource(items);
}

int TPopupListboxEh::ItemIndex() const {
  const QModelIndex i = currentIndex();
  // -1 unless the current index is also selected.
  return i.isValid() && selectionModel()->isSelected(i) ? i.row() : -1;
}

void TPopupListboxEh::SetItemIndex(int index) {
  // An out-of-range index clears both the selection and the current index.
  if (index < 0 || index >= Count()) {
    selectionModel()->clearSelection();
    setCurrentIndex(QModelIndex());
    return;
  }
  const QModelIndex i = model_.index(index);
  setCurrentIndex(i);
  selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
  scrollTo(i);
}

int TPopupListboxEh::TopIndex() const {
  // The row at the view's top-left pixel, 0 for an empty list.
  const QModelIndex i = indexAt(QPoint(1, 1));
  return i.isValid() ? i.row() : 0;
}

void TPopupListboxEh::SetTopIndex(int index) {
  // Clamped into the list; an empty list does nothing.
  index = qBound(0, index, qMax(0, Count() - 1));
  if (Count() == 0) return;
  scrollTo(model_.index(index), QAbstractItemView::PositionAtTop);
}

int TPopupListboxEh::SnappedHeight(int requested) const {
  const int ih = itemHeight_ > 0 ? itemHeight_ : FontTextHeight();
  // Heights snap to whole rows, at least one: edge 4, rows 16 and a request of 75 give 71/16 = 4
  // rows and a height of 68.
  const int rows = qMax(1, (requested - EdgeHeight()) / qMax(1, ih));
  return EdgeHeight() + ih * rows;
}

void TPopupListboxEh::ShowRows(int rows) {
  const int ih = itemHeight_ > 0 ? itemHeight_ : FontTextHeight();
  resize(width(), qMax(rows, 1) * ih + EdgeHeight());
}

bool TPopupListboxEh::event(QEvent* event) {
  // Placement's side events move the grip instead of reaching the list view.
  if (event->type() == TSizeGripSideEvent::kType) {
    grip_->MoveToSide(static_cast<TSizeGripSideEvent*>(event)->Side);
    return true;
  }
  return QListView::event(event);
}

void TPopupListboxEh::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // snapping_ stops the inner resize from snapping again; the size is raised to a scroll-bar
  // minimum and the height snapped to whole rows.
  if (!snapping_) {
    const int minW = GetSystemMetrics(SM_CXVSCROLL), minH = GetSystemMetrics(SM_CYVSCROLL);
    const int h = SnappedHeight(qMax(height(), minH));
    const int w = qMax(width(), minW);
    if (h != height() || w != width()) {
      snapping_ = true;
      resize(w, h);
      snapping_ = false;
    }
  }
  const int ih = itemHeight_ > 0 ? itemHeight_ : FontTextHeight();
  // visibleRows_ is the page size for PageUp and PageDown.
  visibleRows_ = qMax(1, (height() - EdgeHeight()) / qMax(1, ih));
  grip_->SnapToCorner();
  grip_->raise();
  // UserResized is set by every resize that reaches here, programmatic ones included.
  UserResized = true;
}

void TPopupListboxEh::TypeAhead(QChar ch) {
  // Backspace and Escape clear the prefix, other control characters are ignored. A pause over 2000
  // ms starts a new prefix, which keeps at most 32 characters; the first item starting with it in
  // any case is selected, and no match leaves the selection as is.
  if (ch.unicode() == 8 || ch.unicode() == 27) {
    typedPrefix_.clear();
    return;
  }
  if (ch.unicode() < 32) return;
  const qint64 now = Clock ? Clock() : 0;
  if (now - searchTime_ > 2000) typedPrefix_.clear();
  searchTime_ = now;
  if (typedPrefix_.size() < 32) typedPrefix_ += ch;
  const QStringList& items = *model_.Source();
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].startsWith(typedPrefix_, Qt::CaseInsensitive)) {
      SetItemIndex(i);
      return;
    }
  }
}

void TPopupListboxEh::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // These keys are ignored so they pass on to the parent.
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) {
    typedPrefix_.clear();
    event->ignore();
    return;
  }
  // Printable keys without Ctrl or Alt go to the type-ahead.
  if (!text.isEmpty() && text[0].unicode() >= 32 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    TypeAhead(text[0]);
    event->accept();
    return;
  }
  const int count = Count();
  int index = ItemIndex();
  const int page = qMax(1, visibleRows_);
  switch (event->key()) {
    // Up with nothing selected goes to the last item; Down with nothing selected goes to the
    // first, since -1 + 1 is 0.
    case Qt::Key_Up: index = index < 0 ? count - 1 : qMax(0, index - 1); break;
    case Qt::Key_Down: index = qMin(count - 1, index + 1); break;
    case Qt::Key_PageUp: index = qMax(0, index - page); break;
    case Qt::Key_PageDown: index = qMin(count - 1, (index < 0 ? 0 : index) + page); break;
    case Qt::Key_Home: index = 0; break;
    case Qt::Key_End: index = count - 1; break;
    default: QListView::keyPressEvent(event); return;
  }
  // An empty list moves nothing.
  if (count > 0) SetItemIndex(index);
  event->accept();
}

void TPopupListboxEh::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // With no button held, the item under the pointer is selected; a move to the same point changes
  // nothing.
  if (pos != lastPointerPos_ && event->buttons() == Qt::NoButton) {
    const QModelIndex i = indexAt(pos);
    if (i.isValid()) SetItemIndex(i.row());
  }
  lastPointerPos_ = pos;
  QListView::mouseMoveEvent(event);
}

void TPopupListboxEh::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (OnMouseUp) OnMouseUp(this, event->button(), event->position().toPoint());
}

void TPopupListboxEh::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // One row per wheel event, whatever the delta's size.
  if (delta < 0) SetTopIndex(TopIndex() + 1);
  else if (delta > 0) SetTopIndex(TopIndex() - 1);
  event->accept();
}

// ---- TPopupMonthCalendarEh ----

TPopupMonthCalendarEh::TPopupMonthCalendarEh(QWidget* owner) : QCalendarWidget(owner), owner_(owner) {
  // A frameless tool window that never takes focus, so its keys come only through HandleKey from
  // whoever holds the focus.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setGridVisible(false);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // A click on a day closes and accepts; the month arrows only change the month.
  connect(this, &QCalendarWidget::clicked, this, [this](QDate) { CloseThroughHolder(owner_, true); });
  for (QWidget* child : findChildren<QWidget*>()) {
    // The calendar's child widgets never take focus either.
    child->setFocusPolicy(Qt::NoFocus);
  }
  adjustSize();
  // Room for an edge EdgeWidth wide on each side.
  resize(sizeHint() + QSize(2 * EdgeWidth, 2 * EdgeWidth));
  hide();
}

void TPopupMonthCalendarEh::SetDate(const QDate& date) {
  // An invalid date leaves the selection unchanged.
  if (!date.isValid()) return;
  setSelectedDate(date);
}

bool TPopupMonthCalendarEh::eventFilter(QObject* watched, QEvent* event) {
  return QCalendarWidget::eventFilter(watched, event);
}

void TPopupMonthCalendarEh::HandleKey(QKeyEvent* event) {
  QDate d = selectedDate();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: CloseThroughHolder(owner_, true); return;
    case Qt::Key_Escape: CloseThroughHolder(owner_, false); return;
    case Qt::Key_Left: d = d.addDays(-1); break;
    case Qt::Key_Right: d = d.addDays(1); break;
    case Qt::Key_Up: d = d.addDays(-7); break;
    case Qt::Key_Down: d = d.addDays(7); break;
    case Qt::Key_PageUp: d = d.addMonths(-1); break;
    case Qt::Key_PageDown: d = d.addMonths(1); break;
    // Ctrl+Home and Ctrl+End go to the month's first and last day; without Ctrl the date stays.
    case Qt::Key_Home: if (ctrl) d = QDate(d.year(), d.month(), 1); break;
    case Qt::Key_End: if (ctrl) d = QDate(d.year(), d.month(), d.daysInMonth()); break;
    // Other keys return without touching the date.
    default: return;
  }
  SetDate(d);
}

void TPopupMonthCalendarEh::keyPressEvent(QKeyEvent* event) {
  HandleKey(event);
  event->accept();
}

void TPopupMonthCalendarEh::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Wheeling down moves a day later, up a day earlier.
  if (delta < 0) SetDate(selectedDate().addDays(1));
  else if (delta > 0) SetDate(selectedDate().addDays(-1));
  event->accept();
}

// ---- TMRUListEh ----

void TMRUListEh::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  // OnActiveToggled fires only on an actual change.
  if (OnActiveToggled) OnActiveToggled(this);
}

void TMRUListEh::SetLimit(int value) {
  if (value == limit_) return;
  // The oldest items go first, from the front, until the list fits; a negative limit empties it.
  // Five items with limit 3 lose the first two.
  limit_ = value;
  while (items_.size() > qMax(0, limit_)) items_.removeFirst();
}

void TMRUListEh::Remember(const QString& text) {
  // Blank or whitespace-only text is not remembered.
  if (text.trimmed().isEmpty()) return;
  const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < items_.size(); ++i) {
    // A match moves to the newest end keeping its stored spelling: with "abc" stored and case
    // ignored, remembering "ABC" moves "abc".
    if (QString::compare(items_[i], text, cs) == 0) {
      items_.move(i, items_.size() - 1);
      return;
    }
  }
  items_.append(text);
  while (items_.size() > qMax(0, limit_)) items_.removeFirst();
}

bool TMRUListEh::CollectMatches(QStringList& target, const QString& prefix) {
  target.clear();
  const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < items_.size(); ++i) {
    // An item matches when it starts with prefix; OnFilterText may override the match either way.
    bool accept = QStringView(items_[i]).left(prefix.size()).compare(prefix, cs) == 0;
    if (OnFilterText) OnFilterText(this, items_[i], accept);
    if (accept) target.append(items_[i]);
    // From item 0 and then every 100th, waiting keys abandon the search when YieldToKeys is set,
    // returning false with target holding only what was collected so far.
    if (i % 100 == 0 && YieldToKeys && KeyWaiting && KeyWaiting()) return false;
  }
  return true;
}

void TMRUListEh::Assign(const TMRUListEh& source) {
  // OnActiveToggled may fire before the items are copied; SetLimit runs after them, so a changed
  // limit trims the copied list.
  SetActive(source.active_);
  items_ = source.items_;
  SetLimit(source.limit_);
  Rows = source.Rows;
  CaseSensitive = source.CaseSensitive;
}
