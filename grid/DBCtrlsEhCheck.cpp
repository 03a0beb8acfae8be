/*
 * A data-aware check box with three states (unchecked, checked, grayed), bound to a field or an
 * independent value through a TFieldDataLinkEh. When the link's data changes, LoadFromLink reads
 * the value into state_ through StateFromLink. Space release, a left-click release inside the
 * widget and the access key all call AdvanceState, which starts an edit, moves to the next state
 * and marks the link modified. The link's update handler calls CommitState, which writes state_
 * back into the field or into IndependentValue. Boolean fields map directly; other fields match
 * their text against the semicolon-separated lists valueChecked_ and valueUnchecked_, and null or
 * unmatched text counts as grayed.
 */
#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShortcutEvent>

#include "grid/DBCtrlsEh.h"
#include "grid/LibrarySupportEh.h"
#include "grid/ToolCtrlsEh.h"
#include "platform/enterkey.h"
#include "platform/exception.h"
#include "platform/ui.h"

TCustomDBCheckBoxEh::TCustomDBCheckBoxEh(QWidget* parent) : QWidget(parent) {
  resize(97, 17);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  FieldLink = std::make_unique<TFieldDataLinkEh>(this);
  // With no data source the link holds the value itself; starting it at false makes StateFromLink
  // return cbUnchecked rather than cbGrayed.
  FieldLink->IndependentValue = Variant(false);
  FieldLink->DataChangeHandler = [this](TFieldDataLinkEh*) { LoadFromLink(); };
  FieldLink->UpdateDataHandler = [this](TFieldDataLinkEh*) { CommitState(); };
  FieldLink->FocusHandler = [this](TFieldDataLinkEh*) { setFocus(); };
}

TCustomDBCheckBoxEh::~TCustomDBCheckBoxEh() {
  // The handlers are cleared before the data source is detached, so detaching cannot call
  // LoadFromLink or CommitState on a widget that is being destroyed.
  FieldLink->DataChangeHandler = nullptr;
  FieldLink->UpdateDataHandler = nullptr;
  FieldLink->SetDataSource(nullptr);
}

void TCustomDBCheckBoxEh::SetDataSource(TDataSource* source) { FieldLink->SetLinkDataSource(source); }

// Each part is trimmed and compared without case, so the list "Yes; Y" matches the text "y".
bool TCustomDBCheckBoxEh::MatchesValueList(const QString& list, const QString& text) {
  for (const QString& part : list.split(QLatin1Char(';')))
    if (QString::compare(part.trimmed(), text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The checked list is tested before the unchecked list, so a text that appears in both counts as
// checked. A missing field reads as unchecked, but a null field reads as grayed.
TCheckBoxState TCustomDBCheckBoxEh::StateFromLink() const {
  if (FieldLink->Independent()) {
    const Variant& v = FieldLink->IndependentValue;
    if (VariantsEqual(v, Variant(true))) return cbChecked;
    if (VariantsEqual(v, Variant(false))) return cbUnchecked;
    return cbGrayed;
  }
  TField* f = Field();
  if (!f) return cbUnchecked;
  if (f->IsNull()) return cbGrayed;
  if (f->DataType() == ftBoolean) return f->AsBoolean() ? cbChecked : cbUnchecked;
  const QString text = f->Text();
  if (MatchesValueList(valueChecked_, text)) return cbChecked;
  if (MatchesValueList(valueUnchecked_, text)) return cbUnchecked;
  return cbGrayed;
}

void TCustomDBCheckBoxEh::LoadFromLink() {
  // ApplyState sets dirty_, so it is reset here: a value loaded from the record is not a user
  // change, and Escape only reloads after real changes.
  ApplyState(StateFromLink());
  dirty_ = false;
}

void TCustomDBCheckBoxEh::ApplyState(TCheckBoxState state) {
  // Setting the same state again does nothing: no OnClick, no repaint and no dirty flag.
  if (state == state_) return;
  state_ = state;
  // OnClick is suppressed while clickGuard_ is set, which happens while a mouse press moves the
  // focus.
  if (!clickGuard_ && OnClick) OnClick(this);
  update();
  dirty_ = true;
}

void TCustomDBCheckBoxEh::SetState(TCheckBoxState state) {
  // The dataset goes into edit mode first, so the commit below writes into an editable record.
  if (!IsDataIndependent() && DataSource() && DataSource()->DataSet()) DataSource()->DataSet()->Edit();
  ApplyState(state);
  // Inside CommitState (posting_ set) the state is not committed a second time. If a commit fails,
  // the record is reloaded so the box shows the stored value again, and the error is rethrown.
  if (!posting_) {
    try {
      CommitState();
    } catch (...) {
      FieldLink->ReloadRecord();
      throw;
    }
  }
}

void TCustomDBCheckBoxEh::SetValueChecked(const QString& value) {
  valueChecked_ = value;
  LoadFromLink();
}

void TCustomDBCheckBoxEh::SetValueUnchecked(const QString& value) {
  valueUnchecked_ = value;
  LoadFromLink();
}

// A grayed state writes null. Other states write a boolean to boolean fields; other fields get
// only the first entry of the matching list, so with valueChecked_ "Y;Yes" a checked box writes
// "Y".
void TCustomDBCheckBoxEh::WriteStateToField() {
  if (FieldLink->Independent()) {
    FieldLink->IndependentValue = state_ == cbGrayed ? Variant::null() : Variant(state_ == cbChecked);
    return;
  }
  TField* f = Field();
  if (!f) return;
  if (state_ == cbGrayed) {
    f->Clear();
  } else if (f->DataType() == ftBoolean) {
    f->SetAsBoolean(state_ == cbChecked);
  } else {
    const QString list = state_ == cbChecked ? valueChecked_ : valueUnchecked_;
    f->SetText(list.section(QLatin1Char(';'), 0, 0).trimmed());
  }
}

void TCustomDBCheckBoxEh::CommitState() {
  // posting_ stays true for the whole call and is restored even if an exception escapes, which
  // stops SetState from committing again.
  const QScopedValueRollback<bool> reset(posting_, true);
  bool handled = false;
  // OnUpdateData can set handled to true to replace the default write.
  if (OnUpdateData) OnUpdateData(this, handled);
  if (!handled) WriteStateToField();
}

// Nothing happens if the link refuses to start an edit. With AllowGrayed the states cycle
// unchecked, grayed, checked, unchecked; without it the box only alternates between checked and
// unchecked. The field is not written here; the link is only marked modified.
void TCustomDBCheckBoxEh::AdvanceState() {
  if (!FieldLink->BeginEdit()) return;
  switch (state_) {
    case cbUnchecked: ApplyState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: ApplyState(cbUnchecked); break;
    case cbGrayed: ApplyState(cbChecked); break;
  }
  FieldLink->MarkModified();
  update();
}

void TCustomDBCheckBoxEh::Toggle() { AdvanceState(); }

void TCustomDBCheckBoxEh::DoExit() {
  try {
    // If posting the record fails on exit, the focus returns to the visible box so the user stays
    // on the value that was rejected.
    FieldLink->UpdateRecordEh();
  } catch (...) {
    if (isVisible()) setFocus();
    throw;
  }
}

void TCustomDBCheckBoxEh::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Guard([this] { DoExit(); });
  update();
}

void TCustomDBCheckBoxEh::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) {
        // Space only arms the box and draws it pressed; the state changes on release. Auto-repeat
        // is ignored, so holding the key cannot arm it repeatedly.
        spaceHeld_ = true;
        FieldLink->BeginEdit();
        update();
      }
      event->accept();
      return;
    case Qt::Key_Backspace:
      FieldLink->BeginEdit();
      event->accept();
      return;
    case Qt::Key_Escape:
      // Escape reverts the record only after a change; otherwise it goes on to the base handler.
      if (dirty_) {
        FieldLink->ReloadRecord();
        event->accept();
        return;
      }
      break;
    default: break;
  }
  QWidget::keyPressEvent(event);
}

void TCustomDBCheckBoxEh::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && spaceHeld_ && !event->isAutoRepeat()) {
    spaceHeld_ = false;
    Guard([this] { AdvanceState(); });
    update();
    event->accept();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TCustomDBCheckBoxEh::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // clickGuard_ is set while this press takes the focus, so any state change during that step
    // fires no OnClick.
    if (!hasFocus() && focusPolicy() != Qt::NoFocus) {
      clickGuard_ = true;
      setFocus(Qt::MouseFocusReason);
      clickGuard_ = false;
    }
    leftHeld_ = true;
    update();
  }
  QWidget::mousePressEvent(event);
}

void TCustomDBCheckBoxEh::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && leftHeld_) {
    leftHeld_ = false;
    // The state changes only if the button is released inside the widget, so dragging off before
    // releasing cancels the click.
    if (rect().contains(event->position().toPoint())) Guard([this] { AdvanceState(); });
    update();
  }
  QWidget::mouseReleaseEvent(event);
}

void TCustomDBCheckBoxEh::enterEvent(QEnterEvent* event) {
  // hot_ feeds the pressed look and the border in paintEvent.
  hot_ = true;
  update();
  QWidget::enterEvent(event);
}

void TCustomDBCheckBoxEh::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QWidget::leaveEvent(event);
}

bool TCustomDBCheckBoxEh::BoxAtRight() const {
  // Caption on the reading side: the alignment mirrors in a right-to-left box.
  const bool rtl = DBUseRightToLeftAlignment(BiDiMode(), Field());
  return rtl ? Alignment == taRightJustify : Alignment == taLeftJustify;
}

void TCustomDBCheckBoxEh::TakeAccessKey() {
  // The access key is registered again only when Caption has changed since the last time.
  if (Caption == accessKeyCaption_) return;
  accessKeyCaption_ = Caption;
  TakeCaptionAccessKey(this, Caption, accessKeyId_);
}

bool TCustomDBCheckBoxEh::event(QEvent* event) {
  // Show and Paint re-check the caption, so a changed Caption gets its access key before it is
  // seen.
  if (event->type() == QEvent::Show || event->type() == QEvent::Paint) TakeAccessKey();
  if (event->type() == QEvent::Shortcut && accessKeyId_ &&
      static_cast<QShortcutEvent*>(event)->shortcutId() == accessKeyId_) {
    // As a click: the box takes the focus and turns over, unless another control of the window
    // marks the same key (then the key only moves between them).
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::ShortcutFocusReason);
    if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) Guard([this] { AdvanceState(); });
    update();
    return true;
  }
  return QWidget::event(event);
}

QSize TCustomDBCheckBoxEh::sizeHint() const {
  // As paintEvent places them: the box, 5 pixels, the caption and the focus frame around it.
  const QFontMetrics fm(font());
  // As an example, a caption 40 pixels wide adds 5 + 40 + 2 = 47 to the glyph width; a font 15
  // pixels high with a 13-pixel glyph gives a height of max(13, 17) + 2 = 19.
  const int caption = Caption.isEmpty() ? 0 : 5 + fm.size(Qt::TextHideMnemonic, Caption).width() + 2;
  return QSize(CheckGlyphWidth() + caption, std::max(CheckGlyphHeight(), fm.height() + 2) + 2);
}

void TCustomDBCheckBoxEh::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(backgroundRole()));
  // The box looks pressed while the left button is held over it or while Space is held.
  const bool pressed = (hot_ && leftHeld_) || spaceHeld_;
  const bool boxRight = BoxAtRight();
  const QRect client(0, 0, width(), height());
  QRect box, captionRect;
  if (boxRight) {
    box = PlaceCheckBoxRect(client, taRightJustify, tlCenter);
    // qMax keeps the caption width at zero or more when the widget is narrower than the box plus
    // its 5-pixel gap.
    captionRect = QRect(0, 0, qMax(0, box.left() - 5), height());
  } else {
    box = PlaceCheckBoxRect(client, taLeftJustify, tlCenter);
    captionRect = QRect(box.right() + 1 + 5, 0, qMax(0, width() - box.right() - 6), height());
  }
  // Caption first, then the box.
  p.setFont(font());
  const QFontMetrics fm(font());
  const int th = fm.height();
  // A caption's "&" marks its access key, never drawn as a character ("区分大小写(&C)").
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic;
  const QRect textRect(captionRect.left(), height() / 2 - th / 2, fm.size(flags, Caption).width(), th);
  // A disabled caption is drawn twice, first in highlight colour one pixel down and right, then in
  // gray, which gives it an embossed look.
  if (!isEnabled()) {
    p.setPen(ToQColor(clHighlightText));
    p.drawText(textRect.translated(1, 1), flags, Caption);
    p.setPen(ToQColor(clGrayText));
  } else {
    p.setPen(palette().color(QPalette::WindowText));
  }
  p.drawText(textRect, flags, Caption);
  if (hasFocus()) {
    // The dotted focus frame surrounds the text, not the whole widget, and is clipped to the
    // widget.
    QRect focus = textRect.adjusted(-1, -1, 1, 2).intersected(rect());
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawRect(focus.adjusted(0, 0, -1, -1));
  }
  PaintEditButton(&p, box, FromQColor(palette().color(backgroundRole())), dbkCheckBoxEh, pressed ? 1 : 0, Flat,
                  hasFocus() || hot_ || AlwaysShowBorder, isEnabled(), state_);
}
