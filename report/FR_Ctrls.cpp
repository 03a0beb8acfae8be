/*
 * Stores user settings, draws button glyphs and provides the tool button, combo-with-button, dock,
 * floating-window and tool-bar widgets used by the report designer, and saves and restores their
 * placement. The settings helpers turn a backslash key path into a QSettings group and store every
 * value as a string, and each call opens its own QSettings object. TButtonGlyph cuts a horizontal
 * image strip into frames and caches one image per button state; TfrSpeedButton paints from that
 * cache. A TfrToolBar is either a child of a TfrDock or sits inside a TfrFloatWindow; dragging
 * goes through TryMove, FloatAt, DockAtPoint and DockAt. After each of these changes the affected
 * dock calls ArrangeRows to close empty rows and resize itself. The placement functions persist
 * bars and forms under SettingsKey.
 */
#include "report/FR_Ctrls.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QSettings>
#include <algorithm>

#include "platform/enterkey.h"

// ---------------------------------------------------------------------------------------
// Settings

QString SettingsKey = QStringLiteral("Software\\Chartula");

namespace {
QString& settingsFile() {
  // Function-local static holding the INI path; an empty value selects the default QSettings store
  // in OpenUserSettings.
  static QString file;
  return file;
}

// Draws a one-pixel bevel, with the left and top edges in topLeft and the right and bottom edges
// in bottomRight. The corners of r are drawn inclusively, so callers pass rect().adjusted(0, 0,
// -1, -1) to keep every line inside the widget.
void fill3D(QPainter& p, const QRect& r, TColor topLeft, TColor bottomRight) {
  p.setPen(ToQColor(topLeft));
  p.drawLine(r.left(), r.bottom(), r.left(), r.top());
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.setPen(ToQColor(bottomRight));
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
}
}  // namespace

// Takes effect on the next read or write, because every helper opens a fresh QSettings object
// through OpenUserSettings.
void SetUserSettingsFile(const QString& fileName) { settingsFile() = fileName; }

// Each caller owns the returned object. With a file name set, this is an INI file at that path;
// otherwise it is QSettings' default store for the application.
std::unique_ptr<QSettings> OpenUserSettings() {
  if (!settingsFile().isEmpty()) return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
  return std::make_unique<QSettings>();
}

// Example: "\\Software\\Chartula\\ToolBar\\" becomes "Software/Chartula/ToolBar". Only leading and
// trailing separators are stripped; doubled separators inside the path are kept.
QString SettingsGroup(const QString& keyPath) {
  QString g = keyPath;
  g.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (g.startsWith(QLatin1Char('/'))) g.remove(0, 1);
  while (g.endsWith(QLatin1Char('/'))) g.chop(1);
  return g;
}

QString ReadSettingString(const QString& keyPath, const QString& name, const QString& def) {
  auto s = OpenUserSettings();
  const QString key = SettingsGroup(keyPath) + QLatin1Char('/') + name;
  // The default is returned only when the key is absent; a stored empty string comes back as an
  // empty string.
  if (!s->contains(key)) return def;
  return s->value(key).toString();
}

int ReadSettingInteger(const QString& keyPath, const QString& name, int def) {
  // A missing key reads as an empty string, which fails toInt and so yields def. Examples: " 42 "
  // gives 42, and "4x" gives def.
  const QString text = ReadSettingString(keyPath, name, QString());
  bool ok = false;
  const int v = text.trimmed().toInt(&ok, 10);
  return ok ? v : def;
}

bool ReadSettingBool(const QString& keyPath, const QString& name, bool def) {
  // Only the exact texts "1" and "0" are recognised after trimming; anything else, such as "true",
  // gives def.
  const QString text = ReadSettingString(keyPath, name, QString()).trimmed();
  if (text == QLatin1String("1")) return true;
  if (text == QLatin1String("0")) return false;
  return def;
}

void WriteSettingString(const QString& keyPath, const QString& name, const QString& value) {
  auto s = OpenUserSettings();
  s->setValue(SettingsGroup(keyPath) + QLatin1Char('/') + name, value);
  // The value is flushed at once so that the next helper call, which opens a separate QSettings
  // object, reads it back.
  s->sync();
}

void WriteSettingInteger(const QString& keyPath, const QString& name, int value) {
  WriteSettingString(keyPath, name, QString::number(value));
}

void WriteSettingBool(const QString& keyPath, const QString& name, bool value) {
  // Written as "1" or "0", the only two forms ReadSettingBool accepts.
  WriteSettingString(keyPath, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------
// Glyphs

QImage GrayedGlyph(const QImage& image, TColor transparent) {
  // Turns each opaque pixel gray, except pixels in the transparent key colour or the button-face
  // colour, which are left unchanged so the background stays as it is. Alpha is kept as it was.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  const TColor face = ColorToRGB(clBtnFace);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const QRgb px = out.pixel(x, y);
      if (qAlpha(px) == 0) continue;
      const TColor c = RGBColor(qRed(px), qGreen(px), qBlue(px));
      if (c == (transparent & 0xFFFFFF) || c == face) continue;
      // The weights 77, 150 and 29 add up to 256, so white stays 255. Pure red (255, 0, 0) becomes
      // 77 * 255 / 256 = 76.
      const int g = (77 * qRed(px) + 150 * qGreen(px) + 29 * qBlue(px)) / 256;
      out.setPixel(x, y, qRgba(g, g, g, qAlpha(px)));
    }
  }
  return out;
}

QImage EmbossedGlyph(const QImage& image, TColor transparent) {
  // The output starts fully transparent. The first pass draws the shape in highlight colour,
  // shifted one pixel right and down. The second pass draws the shape in shadow colour at its own
  // place, over that highlight. Only the lower-right rim of the highlight stays visible, which
  // gives the engraved disabled look.
  QImage src = image.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  auto isShape = [&](int x, int y) {
    const QRgb px = src.pixel(x, y);
    if (qAlpha(px) == 0) return false;
    return RGBColor(qRed(px), qGreen(px), qBlue(px)) != (transparent & 0xFFFFFF);
  };
  const QRgb hi = ToQColor(clBtnHighlight).rgba();
  const QRgb sh = ToQColor(clBtnShadow).rgba();
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (isShape(x, y) && x + 1 < out.width() && y + 1 < out.height()) out.setPixel(x + 1, y + 1, hi);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (isShape(x, y)) out.setPixel(x, y, sh);
  return out;
}

void TButtonGlyph::setGlyph(const QImage& strip) {
  // The cache is cleared first, so no state image from the previous strip can be returned.
  invalidate();
  strip_ = strip.isNull() ? QImage() : strip.convertToFormat(QImage::Format_ARGB32);
  if (!strip_.isNull()) {
    // The key colour is taken from the bottom-left pixel of the strip.
    const QRgb px = strip_.pixel(0, strip_.height() - 1);
    transparent_ = RGBColor(qRed(px), qGreen(px), qBlue(px));
    const int w = strip_.width(), h = strip_.height();
    // The frame count is guessed only when the width is an exact multiple of the height. Example:
    // 64x16 gives 4 frames, while 80x16 gives 5, which is not below 5, so it falls back to 1. Any
    // other width keeps the current numGlyphs_.
    if (h > 0 && w % h == 0) {
      const int n = w / h;
      numGlyphs_ = n < 5 ? n : 1;
    }
  }
  if (onChange) onChange();
}

void TButtonGlyph::setNumGlyphs(int n) {
  // Counts are clamped to 1..4. An unchanged count returns early and keeps the cache.
  n = std::clamp(n, 1, 4);
  if (n == numGlyphs_) return;
  numGlyphs_ = n;
  invalidate();
  if (onChange) onChange();
}

QSize TButtonGlyph::imageSize() const {
  if (strip_.isNull()) return QSize();
  // Frame width is the strip width divided by the frame count; for example, 64 pixels with 4
  // frames gives 16.
  return QSize(strip_.width() / numGlyphs_, strip_.height());
}

void TButtonGlyph::invalidate() {
  // Clears all five per-state cache slots, so stateImage rebuilds each image on its next request.
  for (int i = 0; i < 5; ++i) {
    images_[i] = QImage();
    made_[i] = false;
  }
}

QImage TButtonGlyph::stripImage(int index) const {
  const QSize sz = imageSize();
  // A frame index past the last frame falls back to frame 0.
  if (index >= numGlyphs_) index = 0;
  QImage img = strip_.copy(index * sz.width(), 0, sz.width(), sz.height());
  // The transparent colour becomes see-through so the button face shows.
  const QRgb key = ToQColor(transparent_).rgb();
  // Only the RGB part is compared, so a key-coloured pixel turns fully transparent whatever its
  // alpha was.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) img.setPixel(x, y, qRgba(0, 0, 0, 0));
  return img;
}

const QImage& TButtonGlyph::stateImage(int state) {
  // States are clamped to 0..4 and each built image is cached in its slot. The result is a
  // reference into the cache, so it becomes invalid after invalidate or setGlyph. With no strip,
  // the result is slot 0, which holds a null image.
  state = std::clamp(state, 0, 4);
  if (strip_.isNull()) return images_[0];
  if (made_[state]) return images_[state];
  QImage img;
  // Disabled embosses frame 1 when there are two or more frames, otherwise frame 0. Pressed uses
  // frame 2 when there are three or more frames, otherwise frame 0. Inactive grays frame 0. Any
  // other state uses the frame whose index equals the state value, and stripImage maps that to
  // frame 0 when the strip is shorter.
  switch (state) {
    case Disabled:
      img = EmbossedGlyph(stripImage(numGlyphs_ >= 2 ? 1 : 0), transparent_);
      break;
    case Pressed:
      img = stripImage(numGlyphs_ < 3 ? 0 : 2);
      break;
    case Inactive:
      img = GrayedGlyph(stripImage(0), transparent_);
      break;
    default:
      img = stripImage(state);
      break;
  }
  images_[state] = img;
  made_[state] = true;
  return images_[state];
}

// ---------------------------------------------------------------------------------------
// Tool button

TfrSpeedButton::TfrSpeedButton(QWidget* parent) : QWidget(parent) {
  resize(22, 22);
  // paintContent fills the whole rectangle, so Qt need not clear it first. Mouse tracking gives
  // hover moves without a pressed button.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // Any glyph change repaints the button. The destructor clears this callback so the glyph can no
  // longer call into the dying widget.
  glyph_.onChange = [this] { update(); };
}

TfrSpeedButton::~TfrSpeedButton() { glyph_.onChange = nullptr; }

void TfrSpeedButton::setAllowAllUp(bool v) {
  if (allowAllUp_ == v) return;
  allowAllUp_ = v;
  // Siblings in the same group are told through buttonPressed, which also copies this button's
  // allowAllUp_ to them.
  updateExclusive();
}

void TfrSpeedButton::setGroupIndex(int v) {
  if (groupIndex_ == v) return;
  groupIndex_ = v;
  updateExclusive();
}

void TfrSpeedButton::setDown(bool v) {
  // A button with group index 0 can never stay down, and a down button rises only when allowAllUp_
  // is set. Going down turns an up state into exclusive but keeps other states, such as the
  // pressed look during a click. Going up always resets the state to up.
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  if (down_ && !allowAllUp_) return;
  down_ = v;
  if (v) {
    if (state_ == bsUp) state_ = bsExclusive;
  } else {
    state_ = bsUp;
  }
  update();
  // Only going down notifies the group, and that raises any other down sibling.
  if (v) updateExclusive();
}

void TfrSpeedButton::updateExclusive() {
  // Only direct children of the same parent count as group members. Each sibling button gets
  // buttonPressed(this).
  if (groupIndex_ == 0 || !parentWidget()) return;
  for (QObject* o : parentWidget()->children()) {
    auto* b = qobject_cast<TfrSpeedButton*>(o);
    if (b && b != this) b->buttonPressed(this);
  }
}

void TfrSpeedButton::buttonPressed(TfrSpeedButton* sender) {
  // Within the sender's group, a sibling that is also down rises, so the sender stays the only
  // down button. Every member then takes the sender's allowAllUp_, so the whole group shares one
  // setting.
  if (sender->groupIndex_ != groupIndex_) return;
  if (sender->down_ && down_) {
    down_ = false;
    state_ = bsUp;
    update();
  }
  allowAllUp_ = sender->allowAllUp_;
}

void TfrSpeedButton::setFlat(bool v) {
  if (flat_ != v) { flat_ = v; update(); }
}
void TfrSpeedButton::setCaption(const QString& v) {
  if (caption_ == v) return;
  caption_ = v;
  // The caption's accelerator ("&" before a letter) clicks the button.
  TakeCaptionAccessKey(this, v, shortcutId_);
  update();
}

bool TfrSpeedButton::event(QEvent* e) {
  // Every shortcut event is consumed. Only the id registered for the caption, on an enabled
  // button, calls Click.
  if (e->type() == QEvent::Shortcut) {
    if (static_cast<QShortcutEvent*>(e)->shortcutId() == shortcutId_ && isEnabled()) Click();
    return true;
  }
  return QWidget::event(e);
}
void TfrSpeedButton::setGlyph(const QImage& v) { glyph_.setGlyph(v); }
void TfrSpeedButton::setNumGlyphs(int v) { glyph_.setNumGlyphs(v); }
void TfrSpeedButton::setGrayedInactive(bool v) {
  if (grayedInactive_ != v) { grayedInactive_ = v; update(); }
}
void TfrSpeedButton::setLayout(TButtonLayout v) {
  if (layout_ != v) { layout_ = v; update(); }
}
void TfrSpeedButton::setMargin(int v) {
  // -1 is the lowest value and means an automatic margin in paintContent; spacing uses -1 the same
  // way.
  if (v < -1) v = -1;
  if (margin_ != v) { margin_ = v; update(); }
}
void TfrSpeedButton::setSpacing(int v) {
  if (spacing_ != v) { spacing_ = v; update(); }
}

int TfrSpeedButton::PaintState() const {
  // Precedence: a disabled widget always paints disabled. Next, a grayed flat button that is
  // neither hovered nor dragged paints inactive. A stored bsDisabled state maps to exclusive when
  // the button is down in a group, otherwise to up.
  if (!isEnabled()) return bsDisabled;
  if (grayedInactive_ && flat_ && !mouseInside_ && !dragging_) return bsInactive;
  if (state_ == bsDisabled) return down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  return state_;
}

void TfrSpeedButton::Click() {
  if (OnClick) OnClick(this);
}

void TfrSpeedButton::paintContent(QPainter& p, int drawState) {
  QRect content = rect();
  // Non-flat buttons get a raised bevel, or a sunken one when pressed or exclusive. Sunken or
  // pressed content moves one pixel right and down.
  p.fillRect(rect(), ToQColor(clBtnFace));
  if (flat_) {
    if (drawState == bsDown) content.translate(1, 1);
  } else {
    const bool sunken = drawState == bsDown || drawState == bsExclusive;
    fill3D(p, rect().adjusted(0, 0, -1, -1), sunken ? clBtnShadow : clBtnHighlight,
           sunken ? clBtnHighlight : cl3DDkShadow);
    if (sunken) content.translate(1, 1);
  }
  // A down button shows a white and face-coloured checkerboard inside the bevel. A flat button
  // shows it only while enabled and not hovered.
  const bool exclusive = (flat_ && isEnabled() && !mouseInside_ &&
                          (drawState == bsExclusive || (state_ == bsExclusive && drawState == bsInactive))) ||
                         (!flat_ && drawState == bsExclusive);
  if (exclusive) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        pattern.setPixel(x, y, ((x % 2) == (y % 2)) ? qRgb(255, 255, 255) : ToQColor(clBtnFace).rgb());
    p.fillRect(rect().adjusted(1, 1, -1, -1), QBrush(pattern));
  }
  // Glyph and caption.
  const QImage& img = glyph_.isEmpty() ? QImage() : glyph_.stateImage(drawState == bsExclusive ? bsUp : drawState);
  const QSize gs = img.isNull() ? QSize(0, 0) : img.size();
  const QSize ts = caption_.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
  const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  const int total = horizontal ? content.width() : content.height();
  const int gLen = horizontal ? gs.width() : gs.height();
  const int tLen = horizontal ? ts.width() : ts.height();
  // A margin or spacing of -1 is computed along the layout axis. Example: total 60, glyph 16, text
  // 20, both -1: free 24 gives margin 8 and spacing 8. With margin -1 and spacing 4, the margin is
  // (60-16-20-4)/2 = 10. With margin 2 and spacing -1, the spacing is (60-2-16-20)/2 = 11. Without
  // both a glyph and a text, the spacing is 0.
  int spacing = (gLen == 0 || tLen == 0) ? 0 : spacing_;
  int margin = margin_;
  if (margin == -1) {
    if (spacing_ == -1) {
      const int free = total - gLen - tLen;
      margin = free / 3;
      spacing = (gLen == 0 || tLen == 0) ? 0 : margin;
    } else {
      margin = (total - gLen - tLen - spacing) / 2;
    }
  } else if (spacing_ == -1) {
    spacing = (gLen == 0 || tLen == 0) ? 0 : (total - margin - gLen - tLen) / 2;
  }
  QPoint gp, tp;
  auto centre = [](int outer, int inner) { return (outer - inner) / 2; };
  // Positions are relative to the content rectangle. Across the layout axis, both glyph and text
  // are centred. For right and bottom layouts, the glyph sits at the far end and the text sits
  // before it.
  switch (layout_) {
    case blGlyphLeft:
      gp = QPoint(margin, centre(content.height(), gs.height()));
      tp = QPoint(margin + gs.width() + spacing, centre(content.height(), ts.height()));
      break;
    case blGlyphRight:
      gp = QPoint(total - margin - gs.width(), centre(content.height(), gs.height()));
      tp = QPoint(total - margin - gs.width() - spacing - ts.width(), centre(content.height(), ts.height()));
      break;
    case blGlyphTop:
      gp = QPoint(centre(content.width(), gs.width()), margin);
      tp = QPoint(centre(content.width(), ts.width()), margin + gs.height() + spacing);
      break;
    case blGlyphBottom:
      gp = QPoint(centre(content.width(), gs.width()), total - margin - gs.height());
      tp = QPoint(centre(content.width(), ts.width()), total - margin - gs.height() - spacing - ts.height());
      break;
  }
  if (!img.isNull()) p.drawImage(content.topLeft() + gp, img);
  if (!caption_.isEmpty()) {
    const QRect tr(content.topLeft() + tp, ts);
    // Disabled captions are drawn first in white, one pixel down and right, then in shadow colour
    // on top, which gives an engraved look.
    if (drawState == bsDisabled) {
      p.setPen(Qt::white);
      p.drawText(tr.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
      p.setPen(ToQColor(clBtnShadow));
    } else {
      p.setPen(ToQColor(clBtnText));
    }
    p.drawText(tr, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
  }
  // Flat buttons get their bevel only while hovered or held down exclusively. This test uses the
  // stored state_, not the painted state.
  if (flat_ && isEnabled() && (mouseInside_ || state_ == bsExclusive)) {
    const bool sunken = state_ == bsDown || state_ == bsExclusive;
    fill3D(p, rect().adjusted(0, 0, -1, -1), sunken ? clBtnShadow : clBtnHighlight,
           sunken ? clBtnHighlight : clBtnShadow);
  }
}

void TfrSpeedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintContent(p, PaintState());
}

void TfrSpeedButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  // Pressing a button that is already down keeps its exclusive look. dragging_ marks the press for
  // the move and release handlers.
  if (!down_) {
    state_ = bsDown;
    update();
  }
  dragging_ = true;
}

void TfrSpeedButton::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const bool inside = rect().contains(e->position().toPoint());
  // Inside the button, the pressed look shows unless the button is already down. A down button
  // keeps the exclusive look wherever the cursor goes.
  int s = inside ? (down_ ? bsExclusive : bsDown) : (down_ ? bsExclusive : bsUp);
  if (s != state_) {
    state_ = s;
    update();
  }
}

void TfrSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  const bool inside = rect().contains(e->position().toPoint());
  // An ungrouped button returns to up. A grouped button toggles through setDown only when released
  // inside it, and setDown refuses to raise a button unless allowAllUp_ is set, so a button that
  // stays down keeps the exclusive state.
  if (groupIndex_ == 0) {
    state_ = bsUp;
    mouseInside_ = false;
  } else if (inside) {
    setDown(!down_);
    if (down_) state_ = bsExclusive; else state_ = bsUp;
  } else {
    state_ = down_ ? bsExclusive : bsUp;
  }
  // Hover is re-read from the real cursor position, because the pointer may have left during the
  // drag without a leave event being handled.
  mouseInside_ = rect().contains(mapFromGlobal(QCursor::pos())) || inside;
  update();
  // Click fires only when the release happens inside the button, grouped or not.
  if (inside) Click();
}

void TfrSpeedButton::mouseDoubleClickEvent(QMouseEvent*) {
  if (down_ && OnDblClick) OnDblClick(this);
}

void TfrSpeedButton::enterEvent(QEnterEvent*) {
  // Hover is tracked only for enabled flat buttons, so non-flat buttons never set mouseInside_
  // here.
  if (!flat_ || !isEnabled()) return;
  mouseInside_ = true;
  update();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TfrSpeedButton::leaveEvent(QEvent*) {
  if (!flat_ || !isEnabled()) return;
  mouseInside_ = false;
  update();
  if (OnMouseLeave) OnMouseLeave(this);
}

void TfrSpeedButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    // Enabling or disabling drops the cached glyph images, and disabling also cancels a press in
    // progress.
    glyph_.invalidate();
    if (!isEnabled()) dragging_ = false;
    update();
  } else if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) {
    update();
  }
  QWidget::changeEvent(e);
}

void PaintToolGlyph(TfrSpeedButton* button, QPainter& painter, int x, int y, bool enabled) {
  // Draws the button's Up image, or its Disabled image when enabled is false; a button without a
  // glyph draws nothing.
  TButtonGlyph& g = button->glyphObject();
  if (g.isEmpty()) return;
  painter.drawImage(x, y, g.stateImage(enabled ? TButtonGlyph::Up : TButtonGlyph::Disabled));
}

// ---------------------------------------------------------------------------------------
// Combo box with a side button

TfrComboEdit::TfrComboEdit(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Enter belongs to the dialog's default button; it never adds the typed text to the list.
  setInsertPolicy(QComboBox::NoInsert);
  // 21 pixels is the height that place() sizes the side button from.
  resize(width(), 21);
  // The side button sits on its own panel child. Clicking it moves focus to the combo box before
  // forwarding to OnButtonClick.
  panel_ = new QWidget(this);
  button_ = new TfrSpeedButton(panel_);
  button_->setObjectName(QStringLiteral("Button"));
  button_->OnClick = [this](TfrSpeedButton*) {
    setFocus();
    if (OnButtonClick) OnButtonClick(this);
  };
  place();
}

void TfrComboEdit::place() {
  // The side button is a square of height-4 pixels, 2 pixels in from the right edge, and the line
  // edit fills what is left. Example: 100x21 gives a panel at (81, 2) sized 17x17 and a line edit
  // at (2, 2) sized 75x17.
  const int h = height();
  panel_->setGeometry(width() - h + 2, 2, h - 4, h - 4);
  button_->setGeometry(0, 0, h - 4, h - 4);
  if (lineEdit()) lineEdit()->setGeometry(2, 2, std::max(0, width() - h - 4), h - 4);
}

void TfrComboEdit::resizeEvent(QResizeEvent* e) {
  QComboBox::resizeEvent(e);
  // Placement runs after the base class has handled the resize, so this layout replaces the base
  // class's line-edit geometry.
  place();
}

void TfrComboEdit::setButtonEnabled(bool v) {
  buttonEnabled_ = v;
  // The button is enabled only when both the flag and the combo box allow it; changeEvent keeps
  // this true when the combo box is enabled or disabled later.
  button_->setEnabled(v && isEnabled());
}

void TfrComboEdit::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) button_->setEnabled(buttonEnabled_ && isEnabled());
  QComboBox::changeEvent(e);
}

void TfrComboEdit::keyPressEvent(QKeyEvent* e) {
  // Enter and Esc belong to the dialog's default and cancel buttons.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    // Ignoring the event lets it go on to the parent dialog.
    e->ignore();
    return;
  }
  QComboBox::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------
// Docks

TfrDock::TfrDock(QWidget* parent, TfrDockAlign align) : QWidget(parent), align_(align) {}

void TfrDock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Fills with the button-face colour.
  p.fillRect(rect(), ToQColor(clBtnFace));
}

void TfrDock::ArrangeRows() {
  // Uses every direct child widget that is not a window. Vertical docks stack rows along x,
  // horizontal docks along y. Bottom and right docks ("far") keep their far edge fixed and remove
  // rows counted back from it.
  QList<QWidget*> controls;
  for (QObject* o : children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) controls.append(w);
  const bool vert = IsVertical();
  const bool far = align_ == daBottom || align_ == daRight;
  auto across = [&](QWidget* w) { return vert ? w->x() : w->y(); };
  auto extent = [&](QWidget* w) { return vert ? w->width() : w->height(); };
  auto shift = [&](QWidget* w, int d) { vert ? w->move(w->x() + d, w->y()) : w->move(w->x(), w->y() + d); };
  const int oldSize = vert ? width() : height();
  // A dock with no controls shrinks to one pixel thick.
  if (controls.isEmpty()) {
    if (align_ == daTop || align_ == daBottom) resize(width(), 1);
    else resize(1, height());
    return;
  }
  // Remove rows that hold no visible control.
  int rows = std::max(1, oldSize / rowSize_);
  // A row is used when the line lies within the across-span of some visible control.
  auto rowUsed = [&](int line) {
    for (QWidget* w : controls)
      if (!w->isHidden() && across(w) <= line && across(w) + extent(w) > line) return true;
    return false;
  };
  if (!far) {
    // Near docks scan from the start. At each empty row, every control beyond that row moves back
    // by one row, and the same row index is tested again. Example: a single bar at y 26 moves to y
    // 0, then row 0 is used and the scan moves on. The scan stops early when nothing moved.
    for (int r = 0; r < rows;) {
      const int line = r * rowSize_;
      if (!rowUsed(line)) {
        bool any = false;
        for (QWidget* w : controls)
          if (across(w) > line) { shift(w, -rowSize_); any = true; }
        --rows;
        if (!any) break;
      } else {
        ++r;
      }
    }
  } else {
    for (int r = 0; r < rows;) {
      // Far docks scan back from the old far edge, and an empty row must be free at both its first
      // and last pixel. Controls that end before that row move one row toward the far edge.
      const int line = oldSize - (r + 1) * rowSize_;
      if (!rowUsed(line) && !rowUsed(line + rowSize_ - 1)) {
        bool any = false;
        for (QWidget* w : controls)
          if (across(w) + extent(w) <= line + 1) { shift(w, rowSize_); any = true; }
        --rows;
        if (!any) break;
      } else {
        ++r;
      }
    }
  }
  // Pull in controls pushed outside and size the dock.
  int minStart = 0, maxEnd = 0;
  // Hidden controls are ignored. Any visible control left at a negative coordinate moves the whole
  // set forward so the first one starts at 0.
  for (QWidget* w : controls) {
    if (w->isHidden()) continue;
    minStart = std::min(minStart, across(w));
    maxEnd = std::max(maxEnd, across(w) + extent(w));
  }
  if (minStart < 0) {
    for (QWidget* w : controls) shift(w, -minStart);
    maxEnd -= minStart;
  }
  int newSize;
  // Near docks reserve one extra pixel, so a single 26-pixel row gives 27. Far docks use the exact
  // extent. Both are at least 1.
  if (!far) {
    newSize = std::max(maxEnd + 1, 1);
  } else {
    newSize = std::max(maxEnd, 1);
  }
  if (vert) {
    // Right and bottom docks keep their right or bottom edge still and grow or shrink toward the
    // inside.
    if (align_ == daRight && parentWidget()) {
      const int right = x() + width();
      setGeometry(right - newSize, y(), newSize, height());
    } else {
      resize(newSize, height());
    }
  } else {
    if (align_ == daBottom && parentWidget()) {
      const int bottom = y() + height();
      setGeometry(x(), bottom - newSize, width(), newSize);
    } else {
      resize(width(), newSize);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Float windows

QList<TfrFloatWindow*>& FloatWindows() {
  // Registry of live float windows. FloatAt adds each window it creates, and the destructor and
  // the bar remove it.
  static QList<TfrFloatWindow*> list;
  return list;
}

TfrFloatWindow::TfrFloatWindow(QWidget* owner, TfrToolBar* bar)
    : QWidget(owner, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowTitleHint), bar_(bar) {}

// Leaves the registry and, if it still has a bar, tells the bar that its host window is gone.
TfrFloatWindow::~TfrFloatWindow() {
  FloatWindows().removeAll(this);
  if (bar_) bar_->floatWindowGone();
}

void TfrFloatWindow::BeginDrag() {
  dragging_ = true;
  // Records the cursor offset so the window keeps its position relative to the pointer during the
  // drag.
  dragOffset_ = QCursor::pos() - pos();
}

void TfrFloatWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragging_ = true;
    dragOffset_ = e->globalPosition().toPoint() - pos();
  }
}

void TfrFloatWindow::mouseMoveEvent(QMouseEvent* e) { DragTo(e->globalPosition().toPoint()); }

void TfrFloatWindow::DragTo(const QPoint& global) {
  // Each move first tries to dock at the cursor, in owner-form coordinates. When that succeeds,
  // DockAt has released the bar and queued this window for deletion, so the window must not be
  // moved.
  if (!dragging_ || !bar_) return;
  QWidget* owner = bar_->OwnerForm();
  if (owner && bar_->DockAtPoint(owner->mapFromGlobal(global))) return;  // this window is gone now
  move(global - dragOffset_);
}

void TfrFloatWindow::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

// ---------------------------------------------------------------------------------------
// Tool bars

namespace {
// Width in pixels of the grip area drawn at the start of a docked bar.
constexpr int kDragBoxSize = 9;
// Upper bound on how many child controls toolControls returns.
constexpr int kMaxToolControls = 101;
}  // namespace

TfrToolBar::TfrToolBar(QWidget* parent) : QWidget(parent) {
  // owner_ is the top-level window at construction. Docks are looked up among its children, and it
  // parents the float window.
  owner_ = parent ? parent->window() : nullptr;
  resize(100, 26);
  dragBox_ = new QWidget(this);
  dragBox_->setObjectName(QStringLiteral("DragBox"));
  // The grip ignores the mouse, so presses on it reach the bar's own press handler and start a
  // drag.
  dragBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
  placeDragBox();
}

TfrToolBar::~TfrToolBar() {
  // A floating bar detaches from its window and leaves the registry, then drops its parent so that
  // the later deletion of the window cannot delete the bar again.
  if (floatWindow_) {
    TfrFloatWindow* w = floatWindow_;
    floatWindow_ = nullptr;
    w->releaseBar();
    FloatWindows().removeAll(w);
    setParent(nullptr);
    w->deleteLater();
  }
}

// Null while floating or when the parent is not a dock.
TfrDock* TfrToolBar::Dock() const { return floatWindow_ ? nullptr : qobject_cast<TfrDock*>(parentWidget()); }

bool TfrToolBar::IsShown() const { return floatWindow_ ? floatWindow_->isVisible() : !isHidden(); }

void TfrToolBar::SetShown(bool shown) {
  // While floating, showing and hiding act on the host window. A docked bar rearranges its dock to
  // close or open its row.
  if (floatWindow_) floatWindow_->setVisible(shown);
  else setVisible(shown);
  if (TfrDock* d = Dock()) d->ArrangeRows();
}

QList<QWidget*> TfrToolBar::toolControls() const {
  QList<QWidget*> list;
  for (QObject* o : children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != dragBox_ && !w->isWindow() && !w->isHidden()) list.append(w);
  if (list.size() > kMaxToolControls) list = list.mid(0, kMaxToolControls);
  return list;
}

void TfrToolBar::placeDragBox() {
  TfrDock* d = Dock();
  // The grip lies across the top in vertical docks and along the left side otherwise, inset 2
  // pixels.
  if (d && d->IsVertical()) dragBox_->setGeometry(2, 2, width() - 4, kDragBoxSize);
  else dragBox_->setGeometry(2, 2, kDragBoxSize, height() - 4);
}

void TfrToolBar::Rotate() {
  TfrDock* d = Dock();
  const bool vert = d && d->IsVertical();
  QList<QWidget*> list = toolControls();
  // Controls keep their current order along the bar. The bar's width and height are swapped if
  // they do not match the orientation, then the controls are packed end to end after the grip.
  // Example: horizontal, grip shown, two 23-wide controls land at x 11 and 34.
  std::stable_sort(list.begin(), list.end(), [&](QWidget* a, QWidget* b) {
    return vert ? a->y() < b->y() : a->x() < b->x();
  });
  if (!vert && width() < height()) resize(height(), width());
  if (vert && height() < width()) resize(height(), width());
  placeDragBox();
  int pos = 2 + (dragBox_->isHidden() ? 0 : kDragBoxSize);
  for (QWidget* w : list) {
    if (vert) {
      w->move(2, pos);
      pos += w->height();
    } else {
      w->move(pos, 2);
      pos += w->width();
    }
  }
}

void TfrToolBar::FitToButtons() {
  Rotate();
  TfrDock* d = Dock();
  const bool vert = d && d->IsVertical();
  // Length is grip + controls + 4 for the 2-pixel margins; for example, 9 + 23 + 23 + 4 = 59.
  // Rotate runs first, so the sum matches the packed layout.
  int sum = dragBox_->isHidden() ? 0 : kDragBoxSize;
  for (QWidget* w : toolControls()) sum += vert ? w->height() : w->width();
  if (vert) resize(width(), sum + 4);
  else resize(sum + 4, height());
}

void TfrToolBar::DockAt(TfrDock* dock, int x, int y) {
  if (!dock) return;
  // The bar stays hidden while it changes parent, so no intermediate layout is shown.
  hide();
  TfrFloatWindow* oldFloat = floatWindow_;
  QWidget* oldParent = parentWidget();
  if (oldFloat) {
    oldFloat->hide();
    oldFloat->releaseBar();
    floatWindow_ = nullptr;
  }
  setParent(dock);
  // The old dock gives up the bar's row only when the bar is really leaving it; the new dock is
  // rearranged after the bar is placed.
  if (auto* oldDock = qobject_cast<TfrDock*>(oldParent); oldDock && oldDock != dock) oldDock->ArrangeRows();
  dragBox_->show();
  Rotate();
  move(x, y);
  show();
  dock->ArrangeRows();
  // The old float window is deleted later rather than now, because DockAt can run inside that
  // window's own mouse-move handler, through DragTo and DockAtPoint.
  if (oldFloat) {
    FloatWindows().removeAll(oldFloat);
    oldFloat->deleteLater();
  }
}

void TfrToolBar::DockInto(TfrDock* dock) {
  if (!dock) return;
  int x = 0, y = 0;
  // Puts the bar one pixel inside the dock's inner edge, so ArrangeRows treats it as a new row.
  // Example: a bottom dock with a 26-high bar gets y = -25, and ArrangeRows then shifts the bars
  // to non-negative positions.
  switch (dock->Align()) {
    case daTop: y = dock->height() - 1; break;
    case daBottom: y = 1 - height(); break;
    case daLeft: x = dock->width() - 1; break;
    case daRight: x = 1 - width(); break;
    default: break;
  }
  DockAt(dock, x, y);
}

void TfrToolBar::FloatAt(int screenX, int screenY) {
  // A bar that is already floating only moves its window.
  if (floatWindow_) {
    floatWindow_->move(screenX, screenY);
    return;
  }
  TfrDock* oldDock = Dock();
  hide();
  dragBox_->hide();
  auto* w = new TfrFloatWindow(owner_, this);
  w->setWindowTitle(caption_);
  w->move(screenX, screenY);
  floatWindow_ = w;
  // FitToButtons runs after the bar moves into the window, where Dock() is null, so the floating
  // bar is always laid out horizontally. The window then takes the bar's size.
  setParent(w);
  Rotate();
  if (oldDock) oldDock->ArrangeRows();
  FitToButtons();
  w->resize(width(), height());
  move(0, 0);
  show();
  w->show();
  if (!FloatWindows().contains(w)) FloatWindows().append(w);
}

bool TfrToolBar::DockAtPoint(const QPoint& formPoint) {
  if (!owner_) return false;
  // Uses the first dock among the owner's direct children that contains the point, edges included.
  // When the bar's orientation setting forbids that dock, the whole call returns false without
  // trying other docks.
  for (QObject* o : owner_->children()) {
    auto* d = qobject_cast<TfrDock*>(o);
    if (!d) continue;
    const QRect r = d->geometry().adjusted(0, 0, 1, 1);  // edges included
    if (!r.contains(formPoint)) continue;
    const bool vertDock = d->IsVertical();
    if ((orientation_ == toVertOnly && !vertDock) || (orientation_ == toHorzOnly && vertDock)) return false;
    const QPoint p = formPoint - d->pos();
    int x, y;
    // Across the dock, the bar goes to the inner edge, as DockInto does. Along the dock, the
    // cursor coordinate is clamped so the bar fits, or to 0 when the dock is shorter than the bar.
    if (vertDock) {
      x = d->Align() == daRight ? 1 - height() : d->width() - 1;
      y = std::clamp(p.y(), 0, std::max(0, d->height() - height()));
    } else {
      x = std::clamp(p.x(), 0, std::max(0, d->width() - width()));
      y = d->Align() == daBottom ? 1 - height() : d->height() - 1;
    }
    DockAt(d, x, y);
    // The button is still down: the docked bar takes the mouse and the drag goes on in the dock.
    dragging_ = true;
    floatDrag_ = false;
    dragStart_ = owner_->mapToGlobal(formPoint);
    // The grab is released in mouseReleaseEvent.
    grabMouse();
    return true;
  }
  return false;
}

bool TfrToolBar::TryMove(int dx, int dy) {
  TfrDock* d = Dock();
  if (!d) return false;
  const bool vert = d->IsVertical();
  // Computes the target position along and across the dock, then adjusts it for up to four passes.
  // Each pass clamps to the dock ends and pushes the bar off any visible sibling whose across band
  // overlaps: out past a sibling it starts inside, or back before a sibling it runs into.
  int along = vert ? y() + dy : x() + dx;
  const int across = vert ? x() + dx : y() + dy;
  const int len = vert ? height() : width();
  const int dockLen = vert ? d->height() : d->width();
  bool floats = false;
  int passes = 0;
  for (; passes < 4; ++passes) {
    bool adjusted = false;
    // Dragging more than 20 pixels before the dock start floats the bar, when floating is allowed.
    if (along < -20 && canFloat_) {
      floats = true;
      break;
    }
    if (along < 0) { along = 0; adjusted = true; }
    // The end clamp applies only when the dock is at least as long as the bar.
    if (along + len > dockLen && dockLen >= len) { along = dockLen - len; adjusted = true; }
    for (QObject* o : d->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w == this || w->isHidden()) continue;
      const int wAcross = vert ? w->x() : w->y();
      const int wAcrossLen = vert ? w->width() : w->height();
      const int myAcrossLen = vert ? width() : height();
      if (across + myAcrossLen <= wAcross || across >= wAcross + wAcrossLen) continue;
      const int wAlong = vert ? w->y() : w->x();
      const int wLen = vert ? w->height() : w->width();
      if (along >= wAlong && along < wAlong + wLen) { along = wAlong + wLen; adjusted = true; }
      else if (along < wAlong && along + len > wAlong) { along = wAlong - len; adjusted = true; }
    }
    if (!adjusted) break;
  }
  if (floats) {
    const QPoint global = QCursor::pos();
    FloatAt(global.x(), global.y());
    return true;
  }
  // The move is accepted only when some pass made no change within the first three passes;
  // otherwise the siblings keep pushing the bar back and forth.
  if (passes >= 3) return false;
  const int oldDockSize = vert ? d->width() : d->height();
  if (vert) move(across, along); else move(along, across);
  d->ArrangeRows();
  const int newDockSize = vert ? d->width() : d->height();
  const int myAcross = vert ? x() : y();
  // If ArrangeRows left the dock thickness unchanged but the bar now lies outside it across, the
  // bar was dragged off the dock and floats at the cursor.
  if (canFloat_ && oldDockSize == newDockSize && (myAcross < 0 || myAcross >= newDockSize)) {
    const QPoint global = QCursor::pos();
    FloatAt(global.x(), global.y());
  }
  return true;
}

void TfrToolBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(clBtnFace));
  // A docked bar gets a raised border, and its grip is drawn as two raised ridges, 3 pixels wide
  // each; a floating bar is plain.
  if (!floatWindow_) {
    fill3D(p, rect().adjusted(0, 0, -1, -1), clBtnHighlight, clBtnShadow);
    if (!dragBox_->isHidden()) {
      const QRect r = dragBox_->geometry();
      fill3D(p, QRect(r.x() + 1, r.y() + 1, 3, r.height() - 2), clBtnHighlight, clBtnShadow);
      fill3D(p, QRect(r.x() + 4, r.y() + 1, 3, r.height() - 2), clBtnHighlight, clBtnShadow);
    }
  }
}

// The grip follows the bar's size and the orientation of its dock.
void TfrToolBar::resizeEvent(QResizeEvent*) { placeDragBox(); }

void TfrToolBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  // The global start position is the reference for quantising the drag in mouseMoveEvent.
  dragStart_ = e->globalPosition().toPoint();
}

void TfrToolBar::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint now = e->globalPosition().toPoint();
  if (floatWindow_) {
    // The press that floated the bar goes on moving its window, which may dock it again.
    if (floatDrag_) floatWindow_->DragTo(now);
    else dragStart_ = now;
    return;
  }
  TfrDock* d = Dock();
  if (!d) return;
  const int rs = d->RowSize();
  int dx = now.x() - dragStart_.x(), dy = now.y() - dragStart_.y();
  // Movement across the rows is truncated to whole rows, and along the dock it is free. Example:
  // row size 26, dy 30 gives 26, and dy -20 gives 0.
  if (d->IsVertical()) dx = dx / rs * rs; else dy = dy / rs * rs;
  if (dx == 0 && dy == 0) return;
  // The start point resets only on axes that actually moved. If TryMove floated the bar, its
  // window takes over the drag.
  if (TryMove(dx, dy)) {
    if (dx != 0) dragStart_.setX(now.x());
    if (dy != 0) dragStart_.setY(now.y());
    if (floatWindow_) {
      floatDrag_ = true;
      floatWindow_->BeginDrag();
    }
  }
}

void TfrToolBar::mouseReleaseEvent(QMouseEvent*) {
  // Also releases the mouse grab that DockAtPoint took.
  if (floatDrag_ && floatWindow_) floatWindow_->EndDrag();
  dragging_ = floatDrag_ = false;
  if (mouseGrabber() == this) releaseMouse();
}

// ---------------------------------------------------------------------------------------
// Placements

void SaveToolBarPlacement(TfrToolBar* bar) {
  // Each bar is stored under SettingsKey\ToolBar\<objectName>. A floating bar stores its window
  // position; a docked bar stores its position inside the dock and the dock's object name.
  const QString key = SettingsKey + QStringLiteral("\\ToolBar\\") + bar->objectName();
  const bool floating = bar->IsFloating();
  WriteSettingBool(key, QStringLiteral("isFloat"), floating);
  WriteSettingBool(key, QStringLiteral("isVisible"), bar->IsShown());
  const QPoint pos = floating ? bar->FloatHost()->pos() : bar->pos();
  WriteSettingInteger(key, QStringLiteral("XPosition"), pos.x());
  WriteSettingInteger(key, QStringLiteral("YPosition"), pos.y());
  WriteSettingInteger(key, QStringLiteral("Width"), bar->width());
  WriteSettingInteger(key, QStringLiteral("Height"), bar->height());
  if (!floating && bar->Dock()) WriteSettingString(key, QStringLiteral("DockName"), bar->Dock()->objectName());
}

void RestoreToolBarPlacement(TfrToolBar* bar) {
  const QString key = SettingsKey + QStringLiteral("\\ToolBar\\") + bar->objectName();
  bar->hide();
  // Every value falls back to the bar's current geometry when no setting exists.
  const QPoint cur = bar->IsFloating() ? bar->FloatHost()->pos() : bar->pos();
  const int x = ReadSettingInteger(key, QStringLiteral("XPosition"), cur.x());
  const int y = ReadSettingInteger(key, QStringLiteral("YPosition"), cur.y());
  const int w = ReadSettingInteger(key, QStringLiteral("Width"), bar->width());
  const int h = ReadSettingInteger(key, QStringLiteral("Height"), bar->height());
  bar->resize(w, h);
  if (ReadSettingBool(key, QStringLiteral("isFloat"), false)) {
    bar->FloatAt(x, y);
  } else {
    TfrDock* dock = bar->Dock();
    const QString dockName =
        ReadSettingString(key, QStringLiteral("DockName"), dock ? dock->objectName() : QString());
    TfrDock* target = nullptr;
    // A name that is no dock of the owner leaves the bar where it is.
    if (bar->OwnerForm() && !dockName.isEmpty())
      target = bar->OwnerForm()->findChild<TfrDock*>(dockName);
    // A different dock means re-docking at the stored position; the same dock, or no match, just
    // moves the bar.
    if (target && target != dock) bar->DockAt(target, x, y);
    else bar->move(x, y);
  }
  // The bar is refitted to its controls after any move, so the stored width and height only hold
  // until here.
  bar->FitToButtons();
  bar->SetShown(ReadSettingBool(key, QStringLiteral("isVisible"), true));
  if (TfrDock* d = bar->Dock()) d->ArrangeRows();
}

void SaveFormPlacement(QWidget* form) {
  // Forms are keyed by their class name. A maximized form saves its normal geometry, so restoring
  // it gives the unmaximized size; an invalid rectangle falls back to the current geometry.
  const QString key = SettingsKey + QStringLiteral("\\Form\\") + QString::fromLatin1(form->metaObject()->className());
  const QRect g = form->isMaximized() ? form->normalGeometry() : form->geometry();
  const QRect r = g.isValid() ? g : form->geometry();
  WriteSettingInteger(key, QStringLiteral("XPosition"), r.x());
  WriteSettingInteger(key, QStringLiteral("YPosition"), r.y());
  WriteSettingInteger(key, QStringLiteral("Width"), r.width());
  WriteSettingInteger(key, QStringLiteral("Height"), r.height());
  WriteSettingBool(key, QStringLiteral("Maximized"), form->windowState() & Qt::WindowMaximized);
}

void RestoreFormPlacement(QWidget* form) {
  const QString key = SettingsKey + QStringLiteral("\\Form\\") + QString::fromLatin1(form->metaObject()->className());
  // Maximized defaults to true, so only a stored "0" clears the maximized state. This never
  // maximizes a form.
  if (!ReadSettingBool(key, QStringLiteral("Maximized"), true))
    form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
  const QRect cur = form->geometry();
  const int x = ReadSettingInteger(key, QStringLiteral("XPosition"), cur.x());
  const int y = ReadSettingInteger(key, QStringLiteral("YPosition"), cur.y());
  const int w = ReadSettingInteger(key, QStringLiteral("Width"), cur.width());
  const int h = ReadSettingInteger(key, QStringLiteral("Height"), cur.height());
  // The stored geometry is applied after the state change, with the current geometry as the
  // default for each value.
  form->setGeometry(x, y, w, h);
}
