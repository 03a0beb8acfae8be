/*
 * Binds a line editor to one field of a dataset. TFieldDataLinkEh follows the data source, finds
 * the field by name and hands data, editing, update, active and focus notices to handlers the
 * editor sets; with neither a data source nor a field name it is independent and keeps the value
 * itself in IndependentValue. The editor loads the field's text on data notices, asks the link for
 * edit state before typing changes text, and on an update notice runs OnUpdateData or writes its
 * text back. Around this it lays out buttons and an image beside the text, runs drop-downs and an
 * MRU list while watching presses outside them, and paints its own border, ellipsis and required
 * mark.
 */
#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/ImgListEh.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <QToolTip>

#include "platform/exception.h"
#include "platform/format.h"
#include "platform/inputchars.h"
#include "platform/ui.h"

// ---- TFieldDataLinkEh ----

TFieldDataLinkEh::TFieldDataLinkEh(QObject* control) : control_(control) { VisualControl = true; }

void TFieldDataLinkEh::SetLinkDataSource(TDataSource* source) {
  // Setting the same source again does nothing, so no needless lookup or reload follows.
  if (source == DataSource()) return;
  SetDataSource(source);
  RecheckIndependence();
}

void TFieldDataLinkEh::SetFieldName(const QString& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  LookUpBoundField();
  RecheckIndependence();
}

void TFieldDataLinkEh::RecheckIndependence() {
  // Independent only with no data source and no field name; a field name on its own keeps the link
  // bound. On a switch the old independent value is dropped and the editor is told to reload.
  const bool independent = DataSource() == nullptr && fieldName_.isEmpty();
  if (independent == independent_) return;
  independent_ = independent;
  IndependentValue = Variant::null();
  LookUpBoundField();
  if (independent_) RecordChanged(nullptr);
}

void TFieldDataLinkEh::LookUpBoundField() {
  std::vector<TField*> fields;
  // At most one field: it is looked up only when the link is active, has a field name and has a
  // dataset.
  if (Active() && !fieldName_.isEmpty() && DataSet()) fields.push_back(DataSet()->FieldByName(fieldName_));
  fields_ = fields;
  // The editing state and the editor's text follow the new field at once.
  EditingChanged();
  RecordChanged(nullptr);
}

bool TFieldDataLinkEh::IsModifiable() const {
  // ReadOnly refuses even an independent link; otherwise an independent link is always modifiable,
  // while a bound one needs an active link and a field that can be modified.
  if (ReadOnly) return false;
  if (independent_) return true;
  TField* f = Field();
  return Active() && f && f->CanModify();
}

void TFieldDataLinkEh::SetEditingFlag(bool value) {
  if (value == editing_) return;
  editing_ = value;
  // Every change of the editing state drops the modified mark, so a later update sees no change.
  modified_ = false;
  if (EditingChangeHandler) EditingChangeHandler(this);
}

bool TFieldDataLinkEh::BeginEdit() {
  // Independent: the link is its own edit state, entered unless ReadOnly, with the handler told as
  // SetEditingFlag tells it.
  if (independent_) {
    if (!editing_ && !ReadOnly) {
      editing_ = true;
      modified_ = false;
      if (EditingChangeHandler) EditingChangeHandler(this);
    }
    return editing_;
  }
  if (IsModifiable()) {
    // Bound: after Edit the flag follows Editing() and whether the field is still modifiable; the
    // result tells callers whether typing may go on.
    Edit();
    SetEditingFlag(Editing() && IsModifiable());
  }
  return editing_;
}

void TFieldDataLinkEh::WriteText(const QString& text) {
  if (independent_) {
    IndependentValue = Variant(text);
    RecordChanged(nullptr);
    return;
  }
  TField* f = Field();
  if (!f) return;
  // A memo takes the raw string; any other field takes the text through SetText.
  if (f->DataType() == ftMemo) f->SetAsString(text);
  else f->SetText(text);
}

void TFieldDataLinkEh::StoreVariant(const Variant& value) {
  if (independent_) {
    IndependentValue = value;
    RecordChanged(nullptr);
    return;
  }
  if (TField* f = Field()) f->SetValue(value);
}

void TFieldDataLinkEh::UpdateRecordEh() {
  if (independent_) {
    // Independent: the editor's commit runs directly, only when something changed, and edit state
    // ends. Bound: UpdateRecord is asked for only when something changed.
    if (modified_ && UpdateDataHandler) UpdateDataHandler(this);
    editing_ = false;
    modified_ = false;
    return;
  }
  if (Active() && modified_) UpdateRecord();
  modified_ = false;
}

void TFieldDataLinkEh::ActiveChanged() {
  LookUpBoundField();
  if (ActiveChangeHandler) ActiveChangeHandler(this);
}

void TFieldDataLinkEh::LayoutChanged() { LookUpBoundField(); }

void TFieldDataLinkEh::RecordChanged(TField* field) {
  // A notice about another field of the record is ignored; nullptr stands for the whole record.
  if (field && field != Field()) return;
  if (DataChangeHandler) DataChangeHandler(this);
  // The mark clears after the handler, as the reloaded text replaces any change.
  modified_ = false;
}

void TFieldDataLinkEh::EditingChanged() {
  // An independent link keeps the editing state BeginEdit gave it.
  if (independent_) return;
  SetEditingFlag(Editing() && IsModifiable());
}

void TFieldDataLinkEh::UpdateData() {
  if (independent_) {
    if (modified_ && UpdateDataHandler) UpdateDataHandler(this);
    editing_ = false;
  } else if (modified_ && Field()) {
    if (UpdateDataHandler) UpdateDataHandler(this);
  }
  modified_ = false;
}

void TFieldDataLinkEh::FocusControl(TField* field) {
  // Only a focus request for this editor's own field moves the focus.
  if (field && field == Field() && FocusHandler) FocusHandler(this);
}

bool FieldTakesNarrowInput(const TField* field) {
  // Dates, times and numbers take narrowed input; with no field nothing is narrowed.
  if (!field) return false;
  switch (field->DataType()) {
    case ftDate: case ftTime: case ftDateTime: return true;
    default: return field->IsNumeric();
  }
}

bool FieldIsValidChar(const TField* field, QChar ch) {
  // With no field every character passes; integer fields take digits and signs only,
  // floating-point, currency and BCD fields also '.', 'e' and 'E'. Each character is checked
  // alone, not its position.
  if (!field) return true;
  const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
  const bool sign = ch == QLatin1Char('+') || ch == QLatin1Char('-');
  switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
      return digit || sign;
    case ftFloat: case ftCurrency: case ftBCD:
      return digit || sign || ch == QLatin1Char('.') || ch == QLatin1Char('e') || ch == QLatin1Char('E');
    case ftString: case ftMemo: case ftUnknown:
      return true;
    default:
      // A date, a time or a flag has no character beyond the basic plane: it is refused whole.
      return !ch.isSurrogate();
  }
}

// ---- TCustomDBEditEh ----

TCustomDBEditEh::TCustomDBEditEh(QWidget* parent) : TCustomMaskEdit(parent) {
  // The link's notices drive the editor: a data change reloads the text, an editing change
  // recomputes read-only, an update commits, an active change resets the length limit and buttons,
  // and a focus request focuses the editor when it is shown.
  FieldLink = std::make_unique<TFieldDataLinkEh>(this);
  FieldLink->DataChangeHandler = [this](TFieldDataLinkEh*) { LoadFromField(); };
  FieldLink->EditingChangeHandler = [this](TFieldDataLinkEh*) { ReadOnlyChanged(); };
  FieldLink->UpdateDataHandler = [this](TFieldDataLinkEh*) { CommitEdit(); };
  FieldLink->ActiveChangeHandler = [this](TFieldDataLinkEh*) { LinkActiveChanged(); };
  FieldLink->FocusHandler = [this](TFieldDataLinkEh*) {
    if (isEnabled() && isVisible()) setFocus();
  };
  // The image, the additional buttons and the MRU list belong to the editor; a change to any
  // button lays the buttons out again.
  editImage_ = std::make_unique<TEditImageEh>(this);
  editButtons_ = std::make_unique<TEditButtonsEh>(this, [] { return std::make_unique<TVisibleEditButtonEh>(); });
  editButtons_->ItemChangeHandler = [this](TEditButtonEh*) { ButtonChanged(); };
  mruList_ = std::make_unique<TMRUListEh>(this);
  mruList_->OpenHandler = [this](TMRUListEh*) { ShowMRUList(); };
  mruList_->CloseHandler = [this](TMRUListEh*, bool accept) { CloseMRUList(accept); };
  UpdateEditReadOnly();
  RecreateMainButton();
  ApplyNativeAlignment();
  // The pointer shape follows the area under it (an arrow over the image).
  setMouseTracking(true);
  // An edit the editor's own key handling did not see (the context menu's paste, cut, undo)
  // asks for edit state too; when there is none the field's text comes back.
  connect(this, &QLineEdit::textEdited, this, [this] {
    // Only a focused editor that is not yet editing is concerned here.
    if (!hasFocus_ || FieldLink->IsEditing()) return;
    const QString edited = EditText();
    const int caret = cursorPosition();
    // A read-only editor, or one refused edit state, loads the field's text again, which undoes
    // the edit.
    if (readOnly_ || !FieldLink->BeginEdit()) {
      FieldLink->ReloadRecord();
      return;
    }
    // Entering edit state reloaded the field and cleared the mark: the edit goes back in.
    if (EditText() != edited) SetEditTextWithCaret(edited, caret);
    // Both the link and the editor are marked modified, so the edit is committed later like a
    // typed one.
    FieldLink->MarkModified();
    SetModified(true);
  });
  // A multi-line editor draws its caret and selection itself: every move repaints it.
  connect(this, &QLineEdit::cursorPositionChanged, this, [this](int from, int to) {
    // A single-line editor leaves caret and selection drawing to the line edit.
    if (!MultiLine()) return;
    // The caret never stays inside a line break: it goes on in the direction it moved.
    const int fixed = SkipInsideLineBreak(to);
    if (fixed != to) {
      // Moving left, the caret goes one before where it landed; moving right, it takes the
      // position SkipInsideLineBreak gives. With a selection the anchor stays and only the moving
      // end is set; the setter raises this signal again with a position outside the break.
      const int pos = to < from ? to - 1 : fixed;
      if (hasSelectedText()) {
        const int anchor = SelectionAnchor();
        setSelection(anchor, pos - anchor);
      } else {
        setCursorPosition(pos);
      }
      return;
    }
    // A caret outside any break scrolls its line into view and repaints.
    EnsureCaretLineVisible();
    update();
  });
  connect(this, &QLineEdit::selectionChanged, this, [this] {
    if (MultiLine()) update();
  });
  UpdateFixedHeight();
}

void TCustomDBEditEh::RecreateMainButton() {
  // The new main button takes over the first control slot in LayoutButtons.
  editButton_ = CreateMainButton();
  editButton_->ChangeHandler = [this](TEditButtonEh*) { ButtonChanged(); };
  LayoutButtons();
  UpdateButtonsState();
}

TCustomDBEditEh::~TCustomDBEditEh() {
  // The filter WatchOutsidePresses installed is removed so the application no longer calls into
  // this editor.
  if (watchingPresses_) qApp->removeEventFilter(this);
  // The link first: its notifications must not reach a half-destroyed editor.
  if (FieldLink) {
    FieldLink->DataChangeHandler = nullptr;
    FieldLink->EditingChangeHandler = nullptr;
    FieldLink->UpdateDataHandler = nullptr;
    FieldLink->ActiveChangeHandler = nullptr;
    // The handlers are cleared before the data source is detached, so notices from detaching reach
    // no handler.
    FieldLink->SetDataSource(nullptr);
  }
}

std::unique_ptr<TEditButtonEh> TCustomDBEditEh::CreateMainButton() { return std::make_unique<TEditButtonEh>(this); }

void TCustomDBEditEh::SetDataSource(TDataSource* source) {
  FieldLink->SetLinkDataSource(source);
  RefreshFromLink();
  update();
}

void TCustomDBEditEh::SetDataField(const QString& name) {
  // Dropping the limit taken from the old field first lets LoadFromField take the new field's
  // limit, since it sets one only while the limit is 0.
  DropFieldMaxLength();
  FieldLink->SetFieldName(name);
  UpdateButtonsState();
  update();
}

void TCustomDBEditEh::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  ReadOnlyChanged();
}

// An alignment once set stays; until then the field's alignment applies, or left-justified without
// a field.
TAlignment TCustomDBEditEh::Alignment() const { return alignmentAssigned_ ? alignment_ : AlignmentByDefault(); }

void TCustomDBEditEh::SetAlignment(TAlignment value) {
  alignment_ = value;
  alignmentAssigned_ = true;
  update();
}

void TCustomDBEditEh::SetEditMaskExplicit(const QString& mask) {
  // Once a mask is set explicitly, LoadFromField no longer replaces it with the field's EditMask.
  maskAssigned_ = true;
  SetEditMask(mask);
}

// Leaves maskAssigned_ unset, so the next field's mask may replace this one.
void TCustomDBEditEh::ApplyMaskQuietly(const QString& mask) { SetEditMask(mask); }

bool TCustomDBEditEh::StepByWheel(QWheelEvent* event, bool canStep, const std::function<void(bool up)>& step) {
  // Declines (false, event untouched) with any modifier held, when read-only, when no step is
  // possible or when edit state is refused, so the caller can pass the event on.
  if (event->modifiers() != Qt::NoModifier || ReadOnly() || !canStep || !FieldLink->BeginEdit()) return false;
  const int delta = event->angleDelta().y();
  // A positive delta steps up; a zero delta is accepted without a step.
  if (delta != 0) Guard([&] { step(delta > 0); });
  event->accept();
  return true;
}

void TCustomDBEditEh::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  UpdateFixedHeight();
  LayoutButtons();
  update();
}

void TCustomDBEditEh::SetCtl3D(bool value) {
  if (value == ctl3D_) return;
  ctl3D_ = value;
  UpdateFixedHeight();
  update();
}

void TCustomDBEditEh::SetBorderStyle(TBorderStyle style) {
  setFrame(style == bsSingle);
  UpdateFixedHeight();
  ApplyTextRect();
  update();
}

void TCustomDBEditEh::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  UpdateFixedHeight();
}

// ---- height ----

int TCustomDBEditEh::FitHeight() const {
  // Eight border heights with the 3D look, six without, two fewer when flat: 3D, not flat, a
  // system border of 1 and a font 16 high give 24.
  int borders = ctl3D_ ? 8 : 6;
  if (flat_) borders -= 2;
  int textHeight = QFontMetrics(font()).height();
  const TCustomImageList* images = editImage_->Images();
  // An image taller than the text counts only with UseImageHeight.
  if (images && editImage_->UseImageHeight() && images->Height() > textHeight) textHeight = images->Height();
  return borders * GetSystemMetrics(SM_CYBORDER) + textHeight;
}

void TCustomDBEditEh::UpdateFixedHeight() {
  // A box that wraps its text onto several lines keeps the height it is given.
  const bool fixed = autoSize_ && hasFrame() && !MultiLine();
  // 0 stands for no fitted height.
  const int fit = fixed ? FitHeight() : 0;
  if (fixed != fixedHeight_ || fit != fittedHeight_) {
    fixedHeight_ = fixed;
    fittedHeight_ = fit;
    // Layouts read the height from the size hints.
    updateGeometry();
  }
  // An editor placed by hand takes the fitted height at once.
  if (fixed && height() != fit) resize(width(), fit);
}

// With a fixed height both size hints report the fitted height, so a layout neither stretches nor
// squeezes the box.
QSize TCustomDBEditEh::sizeHint() const {
  QSize size = TCustomMaskEdit::sizeHint();
  if (fixedHeight_) size.setHeight(FitHeight());
  return size;
}

QSize TCustomDBEditEh::minimumSizeHint() const {
  QSize size = TCustomMaskEdit::minimumSizeHint();
  if (fixedHeight_) size.setHeight(FitHeight());
  return size;
}

TAlignment TCustomDBEditEh::AlignmentByDefault() const {
  if (TField* f = Field()) return f->Alignment;
  return taLeftJustify;
}

QString TCustomDBEditEh::EditMaskByDefault() const {
  if (TField* f = Field()) return f->EditMask;
  return QString();
}

bool TCustomDBEditEh::AcceptsChar(QChar ch) const { return FieldIsValidChar(Field(), ch); }

bool TCustomDBEditEh::CanUseButtons() const { return isEnabled() && (IsDataIndependent() || FieldLink->Active()); }

void TCustomDBEditEh::LinkActiveChanged() {
  DropFieldMaxLength();
  UpdateButtonsState();
}

void TCustomDBEditEh::DropFieldMaxLength() {
  // Only a limit equal to the field's own text limit is dropped; a different limit set by hand
  // stays.
  if (MaxLength() <= 0 || !DataSource() || !DataSource()->DataSet()) return;
  TField* f = DataSource()->DataSet()->FindField(DataField());
  if (f && f->TextLimit() == MaxLength()) SetMaxLength(0);
}

QString TCustomDBEditEh::ValueToText(const Variant& value) const {
  // Null, empty and array values show as empty text, and a value that fails to convert does too.
  if (value.isNullOrEmpty() || value.isArray()) return QString();
  try {
    return value.toString();
  } catch (const Exception&) {
    return QString();
  }
}

void TCustomDBEditEh::LoadFromField() {
  TField* f = Field();
  if (f) {
    // The field's mask applies unless one was set explicitly.
    if (!maskAssigned_) ApplyMaskQuietly(f->EditMask);
    // A limit of 0 takes the field's text limit; any other limit stays.
    if (MaxLength() == 0) SetMaxLength(f->TextLimit());
    // Focused and modifiable, the editor shows the editing text without marking a change;
    // otherwise the display text. A memo shows its raw string either way.
    if (hasFocus_ && FieldLink->IsModifiable()) {
      ShowTextOnly(f->DataType() == ftMemo ? f->AsString() : f->Text());
    } else {
      SetEditText(f->DataType() == ftMemo ? f->AsString() : f->DisplayText());
    }
  } else if (IsDataIndependent()) {
    if (!maskAssigned_) ApplyMaskQuietly(QString());
    SetEditText(ValueToText(FieldLink->IndependentValue));
  } else {
    if (!maskAssigned_) ApplyMaskQuietly(QString());
    SetEditText(QString());
  }
  // After loading, read-only follows the link's state and the text counts as unmodified.
  UpdateEditReadOnly();
  SetModified(false);
  // The bound field decides whether a right-to-left editor is laid out from the right.
  if (laidOutRightToLeft_ != UseRightToLeftAlignment()) LayoutButtons();
}

void TCustomDBEditEh::UpdateEditReadOnly() {
  bool ro = readOnly_;
  // Unless set read-only, the line edit is writable while the link edits or, when not editing,
  // only while OnUpdateData is set and the dataset is in edit state; a holder may still refuse.
  if (!ro && !FieldLink->IsEditing()) {
    const bool editState = OnUpdateData && FieldLink->DataSet() && FieldLink->DataSet()->State() == dsEdit;
    ro = !editState;
  }
  if (!ro && holderInterface_ && !holderInterface_->AllowEdit(this)) ro = true;
  setReadOnly(ro);
}

// ---- in-place mode ----

void TCustomDBEditEh::SetInplaceEditHolder(QWidget* holder) {
  IInplaceEditHolderEh* iface = nullptr;
  if (holder) {
    // A holder without IInplaceEditHolderEh throws before anything changes; a null holder ends
    // in-place mode.
    iface = dynamic_cast<IInplaceEditHolderEh*>(holder);
    if (!iface) throw EInvalidOperation(QStringLiteral("InplaceEditHolder have to support IInplaceEditHolderEh interface"));
  }
  holder_ = holder;
  holderInterface_ = iface;
  UpdateEditReadOnly();
}

void TCustomDBEditEh::SetEditorColor(TColor color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(color));
  setPalette(pal);
}

void TCustomDBEditEh::SetVisible(bool value) {
  // In holder mode hiding goes through HideEditWindow, which hands focus back to the holder.
  if (holderInterface_ && !value) HideEditWindow();
  else QWidget::setVisible(value);
}

void TCustomDBEditEh::MoveEditor(const QRect& rect) {
  if (!holderInterface_) {
    setGeometry(rect);
    return;
  }
  // An empty rectangle hides the in-place editor instead of placing it.
  if (rect.isEmpty()) {
    HideEditWindow();
    return;
  }
  // Open drop-downs close as on a cancel-mode notice from the holder.
  CloseMRUList(false);
  if (dropDownOpen_) CloseDropDown(false);
  setGeometry(rect);
  raise();
  show();
  // The editor takes the focus only when its holder has it.
  if (holder_->hasFocus()) setFocus();
}

void TCustomDBEditEh::HideEditWindow() {
  if (!holderInterface_) {
    QWidget::setVisible(false);
    return;
  }
  if (!isVisible()) return;
  const bool focused = hasFocus();
  hide();
  // Shrunk to nothing so no leftover of it is painted or hit.
  setGeometry(0, 0, 0, 0);
  if (focused) holder_->setFocus();
}

void TCustomDBEditEh::SetFocusEh() {
  // A hidden in-place editor does not take focus.
  if (holderInterface_ && !isVisible()) return;
  setFocus();
}

void TCustomDBEditEh::Reset() {
  // KeyPress calls this for Escape: the field's text comes back, all selected.
  FieldLink->ReloadRecord();
  selectAll();
}

void TCustomDBEditEh::Clear() { SetText(QString()); }

void TCustomDBEditEh::Change() {
  FieldLink->MarkModified();
  SetModified(true);
  TCustomMaskEdit::Change();
  // Several changes in one pass of the event loop give one TypedTextChanged: each sets the flag,
  // and the queued call clears it before acting. Changes without focus, or while OnUpdateData
  // runs, queue nothing.
  if (hasFocus_ && !inUpdateDataEvent_) {
    textChangedByUser_ = true;
    QTimer::singleShot(0, this, [this] {
      if (textChangedByUser_) {
        textChangedByUser_ = false;
        TypedTextChanged();
      }
    });
  }
}

void TCustomDBEditEh::PutValue(const Variant& value) { ShowTextOnly(ValueToText(value)); }

void TCustomDBEditEh::StoreText() {
  // An independent editor stores the text as shown.
  if (IsDataIndependent()) FieldLink->WriteText(EditText());
  // A number or date as the clerk typed it: the field reads it so, and quotes it refusing it.
  else FieldLink->WriteText(TypedText());
}

void TCustomDBEditEh::FireUpdateData() {
  bool handled = false;
  if (OnUpdateData) {
    // While set, SetText and AssignValue called from the handler do not commit again; on an
    // exception it is reset before the exception goes on.
    inUpdateDataEvent_ = true;
    try {
      OnUpdateData(this, handled);
    } catch (...) {
      inUpdateDataEvent_ = false;
      throw;
    }
    inUpdateDataEvent_ = false;
  }
  // A handler that sets handled has stored the value itself; otherwise the editor's text is
  // written.
  if (!handled) StoreText();
}

void TCustomDBEditEh::CommitEdit() {
  // A focused editor validates its mask text before anything is stored.
  if (hasFocus_) ValidateEdit();
  FireUpdateData();
  SetModified(false);
  // Only an active MRU list with AutoAdd remembers the committed text, and only while the editor
  // is visible.
  if (mruList_->Active() && mruList_->AutoAdd && isVisible()) mruList_->Remember(TCustomMaskEdit::Text());
}

void TCustomDBEditEh::AssignValue(const Variant& value) {
  // A bound editor first puts its dataset in edit state, so the commit below has a record to write
  // to.
  if (!IsDataIndependent() && DataSource() && DataSource()->DataSet()) DataSource()->DataSet()->Edit();
  PutValue(value);
  if (!inUpdateDataEvent_) {
    try {
      CommitEdit();
    } catch (...) {
      // A failed commit loads the field's text again before the exception goes on, so the display
      // matches the stored value.
      FieldLink->ReloadRecord();
      throw;
    }
  }
}

void TCustomDBEditEh::SetText(const QString& text) {
  // The same order as AssignValue: edit state, text, then the commit with the same recovery.
  if (!IsDataIndependent() && DataSource() && DataSource()->DataSet()) DataSource()->DataSet()->Edit();
  ShowTextOnly(text);
  if (!inUpdateDataEvent_) {
    try {
      CommitEdit();
    } catch (...) {
      FieldLink->ReloadRecord();
      throw;
    }
  }
}

void TCustomDBEditEh::SetFocusedState(bool focused) {
  if (focused == hasFocus_) return;
  // hasFocus_ changes before the reload, since LoadFromField chooses between editing and display
  // text by it.
  hasFocus_ = focused;
  update();
  FieldLink->ReloadRecord();
}

void TCustomDBEditEh::DoEnter() {
  SetFocusedState(true);
  // Focus gained by a left click keeps the clicked caret; other focus selects all.
  if (AutoSelect() && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
  // Chinese text comes through the input method: its composition must be able to start
  // before the dataset is in edit state, so a modifiable editor is writable from the start.
  if (FieldLink->IsModifiable() && TypesIntoText()) setReadOnly(readOnly_);
  if (OnEnter) OnEnter(this);
  UpdateBorderState();
}

void TCustomDBEditEh::DoExit() {
  // A nested exit, such as one started when OnExit moves the focus, returns at once.
  if (inExit_) return;
  inExit_ = true;
  try {
    if (IsMasked()) ValidateEdit();
    if (OnExit) OnExit(this);
    FieldLink->UpdateRecordEh();
  } catch (...) {
    // On failure the editor keeps its text selected and the focus, and the exception goes on, so
    // the value can be corrected.
    inExit_ = false;
    selectAll();
    if (isVisible()) setFocus();
    throw;
  }
  inExit_ = false;
  // Popups close and the focused state ends only after a successful exit.
  CloseMRUList(false);
  if (dropDownOpen_) CloseDropDown(false);
  SetFocusedState(false);
  // A masked editor leaves its caret two positions back (not before the first).
  if (IsMasked() && SelLength() == 0) setCursorPosition(qMax(0, cursorPosition() - 2));
  UpdateBorderState();
}

void TCustomDBEditEh::focusInEvent(QFocusEvent* event) {
  TCustomMaskEdit::focusInEvent(event);
  if (!hasFocus_) Guard([this] { DoEnter(); });
}

void TCustomDBEditEh::focusOutEvent(QFocusEvent* event) {
  TCustomMaskEdit::focusOutEvent(event);
  // A drop-down or the MRU list of this editor does not end the editing.
  QWidget* next = QApplication::focusWidget();
  if (next && (next == mruListBox_ || IsDropDownWidget(next))) return;
  // Focus lost to a popup or to another window keeps the editing open.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  if (hasFocus_) Guard([this] { DoExit(); });
  // Unfocused, a multi-line editor shows its text from the first line.
  topLine_ = 0;
  mouseAnchor_ = -1;
  update();
}

// Enter (without WantReturns) and Esc on an unmodified text belong to the dialog (its default
// and cancel buttons) unless a drop-down or the MRU list of the editor is open: the editor's
// key-down hook sees them and they pass on to the parent.
bool TCustomDBEditEh::IsListMovingChar(const QKeyEvent* event) {
  const QString text = event->text();
  // Only single characters without Alt count; their codes are compared with the list-moving
  // virtual key codes.
  if (text.size() != 1 || (event->modifiers() & Qt::AltModifier)) return false;
  const ushort c = text[0].unicode();
  return c == vk::Prior || c == vk::Next || c == vk::Up || c == vk::Down;
}

void TCustomDBEditEh::keyPressEvent(QKeyEvent* event) {
  if (MultiLineKey(event)) return;
  // The characters that share their codes with the moving keys go to an open MRU list.
  if (mruList_->Shown && mruListBox_ && IsListMovingChar(event)) {
    mruListBox_->HandleKey(event);
    event->accept();
    return;
  }
  // With WantTabs the Tab key types a tab character instead of moving the focus.
  if (WantTabs && event->key() == Qt::Key_Tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // The tab goes through KeyDown and KeyPress as a typed key would; either may clear it, and
    // only a tab that survives both is typed.
    int key = vk::Tab;
    KeyDown(key, event->modifiers());
    event->accept();
    if (key == 0) return;
    QChar ch(9);
    KeyPress(ch);
    if (ch.unicode() == 9) TypeControlText(QStringLiteral("\t"));
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool escape = event->key() == Qt::Key_Escape;
  const bool popupOpen = dropDownOpen_ || mruList_->Shown;
  // An editor embedded in a holder gets Enter and Escape as typed characters too (the holder
  // is no window with a default button).
  if (!popupOpen && !holderInterface_ && ((enter && !WantReturns && !(event->modifiers() & Qt::ControlModifier)) ||
                     (escape && !Modified() && !FieldLink->IsModified()))) {
    // KeyDown (the holder and the base handlers) may consume the key; if it stands, the event is
    // ignored so the parent window receives it. A modified editor's Escape does not come here and
    // reaches KeyPress, which resets the text.
    int key = enter ? vk::Return : vk::Escape;
    KeyDown(key, event->modifiers());
    if (key == 0) {
      event->accept();
      return;
    }
    event->ignore();
    return;
  }
  TCustomMaskEdit::keyPressEvent(event);
}

bool TCustomDBEditEh::HoldsCode() const {
  const TField* f = Field();
  return f && f->IsCode();
}

void TCustomDBEditEh::InsertWholeCharacter(const QString& pair) { TypeControlText(pair); }

QString TCustomDBEditEh::LengthLimitName() const {
  TField* f = Field();
  return f ? f->DisplayLabel() : QString();
}

void TCustomDBEditEh::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  const bool replaces = event->replacementLength() > 0;
  if ((commit.isEmpty() && !replaces) || readOnly_) {
    if (!commit.isEmpty() || replaces) event->setCommitString(QString());  // a read-only editor takes none
    TCustomMaskEdit::inputMethodEvent(event);
    return;
  }
  // Show the rest of the event (a new composition) without the committed text, then type it
  // over the range it replaces; a range replaced by nothing is deleted as Backspace deletes.
  TypeInputMethodCommit(event);
}

void TCustomDBEditEh::KeyUp(int& key, Qt::KeyboardModifiers shift) {
  // The holder filters first; a key it clears goes no further.
  if (holderInterface_) holderInterface_->FilterKeyUp(this, key, shift);
  if (key == 0) return;
  TCustomMaskEdit::KeyUp(key, shift);
}

void TCustomDBEditEh::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  if (holderInterface_) holderInterface_->FilterKeyDown(this, key, shift);
  if (key == 0) return;
  TCustomMaskEdit::KeyDown(key, shift);
  if (key == 0) return;
  // The MRU list takes the moving keys while it shows.
  if (mruList_->Shown && mruListBox_) {
    const bool alt = shift & Qt::AltModifier;
    const bool ctrl = shift & Qt::ControlModifier;
    // While the MRU list shows, Page Up/Down, Up, Down and Ctrl+Home/End are translated into Qt
    // key events for the list box and consumed.
    if (!alt && (key == vk::Prior || key == vk::Next || key == vk::Up || key == vk::Down ||
                 ((key == vk::End || key == vk::Home) && ctrl))) {
      QKeyEvent e(QEvent::KeyPress, key == vk::Up ? Qt::Key_Up : key == vk::Down ? Qt::Key_Down
                                   : key == vk::Prior ? Qt::Key_PageUp : key == vk::Next ? Qt::Key_PageDown
                                   : key == vk::Home ? Qt::Key_Home : Qt::Key_End, Qt::NoModifier);
      mruListBox_->HandleKey(&e);
      key = 0;
      return;
    }
    if (key == vk::Return || key == vk::Escape) {
      // Enter accepts the chosen item, Escape closes without it; both are consumed.
      CloseMRUList(key == vk::Return);
      key = 0;
      return;
    }
  }
  // A shortcut presses its button as a mouse would, down then click; the main button is control 0
  // and additional button i is control i + 1.
  if (TEditButtonEh* b = ButtonForShortCut(ShortCutOf(key, shift))) {
    TEditButtonControlEh* control = nullptr;
    if (b == editButton_.get()) control = MainButtonControl();
    else
      for (int i = 0; i < editButtons_->Count(); ++i)
        if (editButtons_->Items(i) == b && i + 1 < static_cast<int>(buttonControls_.size()))
          control = buttonControls_[i + 1].control;
    if (control) {
      bool autoRepeat = false, handled = false;
      HandleButtonDown(control, false, autoRepeat, handled);
      HandleButtonClick(control);
    }
    key = 0;
    return;
  }
  // Only Ctrl without other modifiers selects all with A.
  if (key == 'A' && shift == Qt::ControlModifier) {
    selectAll();
    key = 0;
    return;
  }
  // Delete and Shift+Insert change the text, so edit state begins before them.
  if ((key == vk::Delete || (key == vk::Insert && (shift & Qt::ShiftModifier))) && !readOnly_) FieldLink->BeginEdit();
}

QString TCustomDBEditEh::PastedText(const QString& clipboard) const {
  // Text pasted into a date or number field is narrowed as typed characters are.
  return !IsDataIndependent() && FieldTakesNarrowInput(Field()) ? NarrowInputText(clipboard) : clipboard;
}

void TCustomDBEditEh::KeyPress(QChar& key) {
  // The holder may change or clear the character first.
  if (holderInterface_) holderInterface_->FilterKeyPress(this, key);
  if (key.unicode() == 0) return;
  if (!IsDataIndependent() && FieldTakesNarrowInput(Field())) key = NarrowInputChar(key);
  TCustomMaskEdit::KeyPress(key);
  const ushort k = key.unicode();
  if (k == 0) return;
  // A printable character the field refuses beeps and is dropped; control characters go on to the
  // tests below.
  if (!IsDataIndependent() && k > 31 && Field() && !AcceptsChar(key)) {
    QApplication::beep();
    key = QChar(0);
    return;
  }
  // Backspace, Ctrl+V, Ctrl+X and printable characters enter edit state before the text changes.
  if ((k == 8 || k == 22 || k == 24 || k >= 32) && !readOnly_) FieldLink->BeginEdit();
  if (k == 27) {
    Reset();
    key = QChar(0);
    return;
  }
  // Backspace on an empty editor opens the MRU list when no drop-down is open.
  if (k == 8 && mruList_->Active() && isVisible() && !dropDownOpen_ && TCustomMaskEdit::Text().isEmpty()) {
    mruList_->OpenList();
  }
  // Enter without WantReturns, Tab without WantTabs and a line feed are never typed.
  if ((k == 13 && !WantReturns) || (k == 9 && !WantTabs) || k == 10) key = QChar(0);
}

// ---- buttons ----

TEditButtonEh* TCustomDBEditEh::ButtonForShortCut(int shortCut) const {
  // Shortcut 0 matches nothing; the main button is tried first, then the additional buttons in
  // order, hidden ones skipped.
  if (shortCut == 0) return nullptr;
  if (editButton_ && editButton_->Visible() && editButton_->ShortCut() == shortCut) return editButton_.get();
  for (int i = 0; i < editButtons_->Count(); ++i)
    if (editButtons_->Items(i)->Visible() && editButtons_->Items(i)->ShortCut() == shortCut) return editButtons_->Items(i);
  return nullptr;
}

void TCustomDBEditEh::ButtonChanged() {
  LayoutButtons();
  UpdateButtonsState();
  ApplyTextRect();
  update();
}

void TCustomDBEditEh::ConfigureButtonControl(int index, TEditButtonEh* button, int& height) {
  ButtonEntry& entry = buttonControls_[index];
  TEditButtonControlEh* c = entry.control;
  c->setVisible(button->Visible());
  c->SetStyle(button->Style());
  c->SetGlyph(button->Glyph(), button->NumGlyphs());
  c->setToolTip(button->Hint());
  c->SetFlat(flat_);
  int width = 0;
  if (button->Visible()) {
    // The button's own width, else the flat default, else the scroll bar width; a hidden button is
    // 0 wide.
    if (button->Width() > 0) width = button->Width();
    else if (flat_) width = FlatDefaultWidth();
    else width = GetSystemMetrics(SM_CXVSCROLL);
  }
  int h = 0;
  const int areaHeight = this->height();
  if (button->Visible()) {
    h = areaHeight;
    // A button keeps the full height unless the area is over one and a half times its width: at
    // width 17 a 30-pixel area (over 25.5) takes ButtonHeightForWidth. `height` keeps the least
    // height of the visible buttons, -1 while none has been seen.
    if (areaHeight > qRound(1.5 * width)) h = ButtonHeightForWidth(width, flat_);
    height = height < 0 ? h : qMin(height, h);
  }
  c->resize(width, h);
  // A one-pixel separator only for a visible button of a flat editor.
  entry.separator->resize(flat_ && button->Visible() ? 1 : 0, areaHeight);
  entry.separator->setVisible(flat_ && button->Visible());
  // The Tag maps back to the button: 0 the main one, i the additional Items(i - 1).
  c->Tag = index;
  c->DownHandler = [this](QObject* sender, bool top, bool& autoRepeat, bool& handled) {
    HandleButtonDown(static_cast<TEditButtonControlEh*>(sender), top, autoRepeat, handled);
  };
  c->OnClick = [this](TEditButtonControlEh* sender) { Guard([&] { HandleButtonClick(sender); }); };
  c->OnMouseMoveHandler = [this](TEditButtonControlEh* sender, QMouseEvent* e) { HandleButtonMove(sender, e); };
  c->OnMouseUpHandler = [this](TEditButtonControlEh* sender, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    HandleButtonUp(sender, b, x, y);
  };
}

void TCustomDBEditEh::LayoutButtons() {
  if (!editButton_) return;
  const int wanted = editButtons_->Count() + 1;
  // One control and one separator per button, main button first; surplus pairs are deleted and
  // missing ones created.
  while (static_cast<int>(buttonControls_.size()) > wanted) {
    delete buttonControls_.back().control;
    delete buttonControls_.back().separator;
    buttonControls_.pop_back();
  }
  while (static_cast<int>(buttonControls_.size()) < wanted) {
    ButtonEntry e;
    e.control = new TEditButtonControlEh(this);
    e.control->setCursor(Qt::ArrowCursor);
    e.separator = new QWidget(this);
    e.separator->setAutoFillBackground(true);
    buttonControls_.push_back(e);
  }
  const bool single = !flat_;
  const int top = single ? 0 : 0;
  int common = -1;
  ConfigureButtonControl(0, editButton_.get(), common);
  for (int i = 0; i < editButtons_->Count(); ++i) ConfigureButtonControl(i + 1, editButtons_->Items(i), common);
  // Without a visible button the full height is kept.
  if (common < 0) common = height();
  // From the right edge leftwards (from the left edge rightwards in a right-to-left editor):
  // the last additional button at the edge, the main button next to the text, each with its
  // separator on the text's side.
  const bool rtl = UseRightToLeftAlignment();
  laidOutRightToLeft_ = rtl;
  int used = 0;
  for (int i = wanted - 1; i >= 0; --i) {
    ButtonEntry& e = buttonControls_[i];
    const int w = e.control->isVisibleTo(this) ? e.control->width() : 0;
    const int sw = e.separator->width();
    if (rtl) {
      e.control->setGeometry(used, top, w, common);
      e.separator->setGeometry(used + w, top, sw, height());
    } else {
      e.control->setGeometry(width() - used - w, top, w, common);
      e.separator->setGeometry(width() - used - w - sw, top, sw, height());
    }
    // A hidden button adds nothing, as its control and separator are 0 wide; two visible flat
    // buttons 17 wide use 36 pixels.
    used += w + sw;
  }
  // TextAreaRect keeps the text clear of this width.
  buttonAreaWidth_ = used;
  ApplyTextRect();
}

void TCustomDBEditEh::UpdateButtonsState() {
  const bool usable = CanUseButtons();
  for (ButtonEntry& e : buttonControls_) {
    e.control->setEnabled(usable);
    e.control->SetActive(borderLit_);
    QPalette pal = e.separator->palette();
    // Unlit, separators take the text background and vanish; lit, they take the button face.
    pal.setColor(QPalette::Window, ToQColor(borderLit_ ? clBtnFace : FromQColor(palette().color(QPalette::Base))));
    e.separator->setPalette(pal);
  }
}

QRect TCustomDBEditEh::TextAreaRect() const {
  QRect r = rect();
  const bool rtl = UseRightToLeftAlignment();
  // Image space on the left and buttons on the right, swapped in a right-to-left editor.
  r.setRight(r.right() - (rtl ? ImageAreaWidth() : buttonAreaWidth_));
  r.setLeft(r.left() + (rtl ? buttonAreaWidth_ : ImageAreaWidth()));
  return r;
}

void TCustomDBEditEh::ApplyTextRect() {
  const QRect area = TextAreaRect();
  // The margins keep the line edit's own text out of the image and button areas.
  setTextMargins(area.left(), 0, width() - 1 - area.right(), 0);
  ApplyNativeAlignment();
  if (MultiLine()) EnsureCaretLineVisible();
}

// ---- image and password character ----

void TEditImageEh::Changed() {
  // Each setter notifies the editor, which fits its height and text area again.
  if (editor_) editor_->EditImageChanged();
}
void TEditImageEh::SetImages(TCustomImageList* images) { images_ = images; Changed(); }
void TEditImageEh::SetImageIndex(int index) { imageIndex_ = index; Changed(); }
void TEditImageEh::SetUseImageHeight(bool on) { useImageHeight_ = on; Changed(); }
void TEditImageEh::SetVisible(bool on) { visible_ = on; Changed(); }
void TEditImageEh::SetWidth(int w) { width_ = w; Changed(); }
void TEditImageEh::Assign(const TEditImageEh& src) {
  images_ = src.images_;
  imageIndex_ = src.imageIndex_;
  visible_ = src.visible_;
  width_ = src.width_;
  Changed();
}

void TCustomDBEditEh::SetImages(TCustomImageList* images) {
  editImage_->SetImages(images);
  // Giving images also shows the image.
  editImage_->SetVisible(true);
}

int TCustomDBEditEh::ImageAreaWidth() const {
  const TEditImageEh* im = editImage_.get();
  if (!im || !im->Visible() || !im->Images()) return 0;
  // The image's own width or the list's, plus 4 pixels.
  return (im->Width() > 0 ? im->Width() : im->Images()->Width()) + 4;
}

int TCustomDBEditEh::ImageIndexByDefault() const { return editImage_->ImageIndex(); }

int TCustomDBEditEh::ShownImageIndex() const {
  int index = ImageIndexByDefault();
  const Variant v = Value();
  // A numeric value chooses the image by its rounded value (2.5 gives 2, 3.5 gives 4); a value
  // beyond int range keeps the default index, and OnGetImageIndex may change either.
  if (v.isNumeric()) {
    // Halves go to the even neighbour.
    const double d = std::nearbyint(v.toDouble());
    if (std::abs(d) < 2147483647.0) index = int(d);
  }
  if (OnGetImageIndex) OnGetImageIndex(const_cast<TCustomDBEditEh*>(this), index);
  return index;
}

void TCustomDBEditEh::EditImageChanged() {
  UpdateFixedHeight();
  ApplyTextRect();
  update();
}

void TCustomDBEditEh::SetPasswordChar(QChar ch) {
  passwordChar_ = ch;
  // A null character ends password mode.
  if (ch.isNull()) {
    setEchoMode(QLineEdit::Normal);
    setStyleSheet(QString());
  } else {
    setEchoMode(QLineEdit::Password);
    // The style sheet property takes the character's code.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(ch.unicode()));
  }
  UpdateFixedHeight();
  update();
}

void TCustomDBEditEh::UpdateBorderState() {
  // Lit while focused, while the mouse is inside, or always with AlwaysShowBorder.
  const bool lit = hasFocus_ || mouseInside_ || AlwaysShowBorder;
  if (lit == borderLit_) return;
  borderLit_ = lit;
  UpdateButtonsState();
  update();
}

void TCustomDBEditEh::PostDropDownClosed(int tag) {
  // The press that closes a button's menu may land on that same button; this mark lets
  // HandleButtonDown swallow it instead of opening the menu again.
  pendingClosedTag_ = tag;
  // Delivered without effect when no press takes it first.
  QTimer::singleShot(0, this, [this, tag] {
    if (pendingClosedTag_ == tag) pendingClosedTag_ = -1;
  });
}

// Shows a button's menu below it; once it closes, the press that closed it is kept from
// pressing the button again and the button rises.
void TCustomDBEditEh::PopupButtonMenu(TEditButtonControlEh* control, QMenu* menu) {
  // exec returns only once the menu has closed.
  menu->exec(DropdownMenuPosition(control, menu));
  PostDropDownClosed(control->Tag);
  control->CancelMode();
}

void TCustomDBEditEh::HandleButtonDown(TEditButtonControlEh* sender, bool topButton, bool& autoRepeat, bool& handled) {
  // A press on a button first focuses the editor, when it can take focus.
  if (focusPolicy() != Qt::NoFocus && isVisible()) setFocus();
  handled = false;
  // The press that closed this button's menu is consumed here and does nothing more.
  if (pendingClosedTag_ == sender->Tag) {
    pendingClosedTag_ = -1;
    return;
  }
  Guard([&] {
    // Main button: OnButtonDown first, then its menu, else the drop-down; an additional button:
    // its OnDown, then its menu.
    if (sender->Tag == 0) {
      if (OnButtonDown) OnButtonDown(sender, topButton, autoRepeat, handled);
      if (handled) return;
      if (QMenu* menu = editButton_->DropdownMenu()) {
        PopupButtonMenu(sender, menu);
        return;
      }
      MainButtonDown(!topButton);
    } else {
      TEditButtonEh* b = editButtons_->Items(sender->Tag - 1);
      if (b->OnDown) b->OnDown(sender, topButton, autoRepeat, handled);
      if (handled) return;
      if (QMenu* menu = b->DropdownMenu()) PopupButtonMenu(sender, menu);
    }
  });
}

void TCustomDBEditEh::HandleButtonClick(TEditButtonControlEh* sender) {
  bool handled = false;
  if (sender->Tag == 0) {
    if (OnButtonClick) OnButtonClick(sender, handled);
  } else {
    TEditButtonEh* b = editButtons_->Items(sender->Tag - 1);
    if (b->OnClick) b->OnClick(sender, handled);
  }
  // A main-button click closes an open drop-down, except the click ending the press that opened
  // it, or one a handler handled.
  if (!handled && dropDownOpen_ && !keepDropDownOnClick_ && sender->Tag == 0) CloseDropDown(false);
  keepDropDownOnClick_ = false;
}

void TCustomDBEditEh::HandleButtonUp(TEditButtonControlEh* sender, Qt::MouseButton, int x, int y) {
  // Releasing off the button clears the mark the opening press set.
  if (x < 0 || x >= sender->width() || y < 0 || y > sender->height()) keepDropDownOnClick_ = false;
}

void TCustomDBEditEh::MainButtonDown(bool) {
  // An up-down button opens nothing, and an open drop-down is not opened again.
  if (editButton_->Style() == ebsUpDownEh || dropDownOpen_) return;
  OpenDropDown();
  keepDropDownOnClick_ = true;
}

void TCustomDBEditEh::OpenDropDown() {
  // The main button stays drawn pressed while the drop-down is open, the MRU list closes, and
  // presses elsewhere are watched.
  if (TEditButtonControlEh* c = MainButtonControl()) c->SetStaysDown(true);
  CloseMRUList(false);
  WatchOutsidePresses();
}

void TCustomDBEditEh::WatchOutsidePresses() {
  if (watchingPresses_) return;
  // The application-wide filter is installed at most once.
  qApp->installEventFilter(this);
  watchingPresses_ = true;
}

bool TCustomDBEditEh::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    // The filter removes itself at the first press after everything has closed.
    if (!dropDownOpen_ && !mruList_->Shown) {
      // Nothing open any more: stop watching.
      qApp->removeEventFilter(this);
      watchingPresses_ = false;
      return TCustomMaskEdit::eventFilter(watched, event);
    }
    QWidget* w = qobject_cast<QWidget*>(watched);
    // Presses on the editor, its children, its drop-down, or the MRU list and its children count
    // as inside; any other widget closes both popups. The press itself is never consumed.
    const bool inside = w && (w == this || isAncestorOf(w) || IsDropDownWidget(w) ||
                              (mruListBox_ && (w == mruListBox_ || mruListBox_->isAncestorOf(w))));
    if (w && !inside) {
      Guard([this] {
        CloseMRUList(false);
        if (dropDownOpen_) CloseDropDown(false);
      });
    }
  }
  return TCustomMaskEdit::eventFilter(watched, event);
}

bool TCustomDBEditEh::KeyClosesDropDown(QChar& key, bool dropDownOpen) {
  const ushort k = key.unicode();
  // Only Enter and Escape with a drop-down open: Enter accepts, Escape cancels, and the key is
  // consumed.
  if (!dropDownOpen || (k != 13 && k != 27)) return false;
  CloseDropDown(k == 13);
  key = QChar(0);
  return true;
}

void TCustomDBEditEh::CloseDropDownBase(bool) {
  // Closing here only raises the main button again.
  if (TEditButtonControlEh* c = MainButtonControl()) c->SetStaysDown(false);
}

void TCustomDBEditEh::CloseDropDown(bool accept) { CloseDropDownBase(accept); }

// ---- MRU ----

bool TCustomDBEditEh::MRUItemMatches(const QString& item) const {
  const QString text = TCustomMaskEdit::Text();
  const Qt::CaseSensitivity cs = mruList_->CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // An item matches when it starts with the typed text, case sensitive or not as the list says; an
  // item shorter than the text fails.
  return QStringView(item).left(text.size()).compare(text, cs) == 0;
}

void TCustomDBEditEh::TypedTextChanged() {
  // A masked editor's blank mask, as text, counts as empty: the list closes on empty text and
  // opens on other text while focused with no drop-down open.
  const QString emptyText = IsMasked() ? MaskEditTextToText(MaskInfo(), MaskBlankEditText(MaskInfo())) : QString();
  const QString text = TCustomMaskEdit::Text();
  if (mruList_->Shown && text == emptyText) {
    CloseMRUList(false);
  } else if (mruList_->Active() && isVisible() && !dropDownOpen_ && text != emptyText && hasFocus_) {
    mruList_->OpenList();
  }
}

void TCustomDBEditEh::ShowMRUList() {
  // The list box is made on first use; a left release accepts when it falls inside the list.
  if (!mruListBox_) {
    mruListBox_ = new TMRUListboxEh(this);
    mruListBox_->OnMouseUp = [this](TPopupListboxEh* list, Qt::MouseButton b, QPoint p) {
      if (b == Qt::LeftButton) CloseMRUList(list->rect().contains(p));
    };
    mruListBox_->Grip()->OnOwnerSized = [this](TSizeGripEh*) { KeepMRUListSize(); };
  }
  // When no matches can be collected the list closes.
  if (!mruList_->CollectMatches(mruMatches_, TCustomMaskEdit::Text())) {
    CloseMRUList(false);
    return;
  }
  mruListBox_->Items() = mruMatches_;
  mruListBox_->ItemsChanged();
  const QRect area = TextAreaRect();
  const QRect anchor(mapToGlobal(area.topLeft()), area.size());
  // Already shown: rows and position are refreshed, with the user-resized flag kept across the
  // move.
  if (mruList_->Shown) {
    if (mruMatches_.isEmpty()) {
      CloseMRUList(false);
      return;
    }
    mruListBox_->ShowRows(qMin(static_cast<int>(mruMatches_.size()), mruList_->Rows));
    const bool resized = mruListBox_->UserResized;
    mruListBox_->move(PlaceDropDownAtRect(anchor, mruListBox_, daLeft));
    mruListBox_->UserResized = resized;
    return;
  }
  // A first show needs at least one match.
  if (mruMatches_.isEmpty()) return;
  mruListBox_->setFont(font());
  mruListBox_->SetItemHeight(mruListBox_->FontTextHeight());
  mruListBox_->SetItemIndex(-1);
  // A first show takes the text area's width, rows as high as the font, no chosen item and at most
  // Rows rows.
  mruListBox_->resize(anchor.width(), mruListBox_->height());
  mruListBox_->ShowRows(qMin(static_cast<int>(mruMatches_.size()), mruList_->Rows));
  mruListBox_->move(PlaceDropDownAtRect(anchor, mruListBox_, daLeft));
  mruListBox_->show();
  mruList_->Shown = true;
  WatchOutsidePresses();
  mruListBox_->UserResized = false;
}

void TCustomDBEditEh::CloseMRUList(bool accept) {
  if (!mruList_->Shown || !mruListBox_) return;
  mruListBox_->hide();
  mruList_->Shown = false;
  // Accepting writes the chosen item only if edit state begins; with no item chosen the text
  // stays.
  if (accept && !readOnly_ && FieldLink->BeginEdit()) {
    const int i = mruListBox_->ItemIndex();
    if (i >= 0) ShowTextOnly(mruMatches_.value(i));
    if (hasFocus_) selectAll();
  }
}

void TCustomDBEditEh::KeepMRUListSize() {
  if (!mruList_->Shown || !mruListBox_) return;
  // The user's resize becomes Rows and DropWidth for the next opening.
  mruList_->Rows = mruListBox_->VisibleRows();
  mruList_->DropWidth = mruListBox_->width();
}

// ---- painting and window notices ----

bool TCustomDBEditEh::RequiredStateDrawn() {
  bool draw;
  if (IsDataIndependent()) {
    // Independent: an empty value or text. Bound: only a Required field that is null while the
    // dataset edits or inserts. OnCheckDrawRequiredState may override either.
    draw = HighlightRequired && (Value().isNullOrEmpty() || TCustomMaskEdit::Text().isEmpty());
  } else {
    TField* f = Field();
    TDataSet* ds = FieldLink->DataSet();
    draw = HighlightRequired && FieldLink->Active() && ds && (ds->State() == dsEdit || ds->State() == dsInsert) && f &&
           f->Required && f->IsNull();
  }
  if (OnCheckDrawRequiredState) OnCheckDrawRequiredState(this, draw);
  return draw;
}

void TCustomDBEditEh::paintEvent(QPaintEvent* event) {
  const TAlignment a = EffectiveAlignment();
  const TAlignment native = UseRightToLeftAlignment() ? taRightJustify : taLeftJustify;
  if (ShowsNothing()) {
    // The frame, and the caret where typing goes while the clerk is in the box (at the start
    // when all of it is chosen, as typing then replaces it from there).
    QPainter p(this);
    PaintFrameAndShownText(p);
    if (hasFocus_ && !isReadOnly()) {
      const QRect caret = cursorRect();
      const int x = hasSelectedText() ? ShownTextRect().left() - 1 : caret.center().x();
      p.fillRect(QRect(x, caret.top(), 1, caret.height()), p.pen().color());
    }
  } else if (wordWrap_ && (MultiLine() || !hasFocus_)) {
    QPainter p(this);
    PaintWrappedText(p);
  } else if (hasFocus_ || (a == native && !ShownCut())) {
    TCustomMaskEdit::paintEvent(event);
  } else {
    // Right or centred text, and a text too long for the box, are drawn by the editor while it
    // is not focused: a text too long ends in "..." as a grid cell's does (and shows itself
    // whole as a tool tip), never scrolled out of sight with no sign.
    QPainter p(this);
    const QString text = PaintFrameAndShownText(p);
    const QRect r = ShownTextRect();
    p.setClipRect(r);
    const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(r, h | Qt::AlignAbsolute | Qt::AlignVCenter, FitCellText(font(), r, 0, 0, false, a, text, 0, 0).Shown);
  }
  if (ImageAreaWidth() > 0) {
    // The image, centred in its area at the left (at the right in a right-to-left editor).
    QPainter p(this);
    const QRect image = ImageRect();
    const QRect area = image.adjusted(2, 1, -2, -1);
    // The image cell is first filled with the text background.
    p.fillRect(image.adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
    DrawImageClipped(&p, editImage_->Images(), 2, 0, ShownImageIndex(), area);
  }
  if (!ctl3D_ && hasFrame()) {
    // Without the three-dimensional look the border is one line of the window frame colour.
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(ToQColor(clWindowFrame));
    p.drawRect(r);
    p.setPen(palette().color(QPalette::Base));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  } else if (flat_) {
    // Flat border: lit, a sunken outer edge; unlit, a ring of the button face; one pixel
    // inside, another ring of the button face.
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (borderLit_) {
      p.setPen(ToQColor(clBtnShadow));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(ToQColor(clBtnHighlight));
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    } else {
      p.setPen(ToQColor(clBtnFace));
      p.drawRect(r);
    }
    p.setPen(ToQColor(clBtnFace));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
  // A red dotted line along the bottom of the text area marks a required, empty value.
  if (RequiredStateDrawn()) {
    QPainter p(this);
    QPen pen(ToQColor(clRed));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    const QRect area = TextAreaRect();
    p.drawLine(area.left() + 2, height() - 1, area.right() - 2, height() - 1);
  }
}

void TCustomDBEditEh::resizeEvent(QResizeEvent* event) {
  TCustomMaskEdit::resizeEvent(event);
  // The buttons follow the new size.
  LayoutButtons();
}

void TCustomDBEditEh::enterEvent(QEnterEvent* event) {
  mouseInside_ = true;
  UpdateBorderState();
  TCustomMaskEdit::enterEvent(event);
}

void TCustomDBEditEh::leaveEvent(QEvent* event) {
  mouseInside_ = false;
  UpdateBorderState();
  TCustomMaskEdit::leaveEvent(event);
}

bool TCustomDBEditEh::event(QEvent* event) {
  // A holder may take any event first.
  if (holderInterface_ && holderInterface_->FilterMessage(this, event)) return true;
  if (event->type() == QEvent::KeyPress && WantTabs) {
    // Before the focus chain would take it.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(key);
      return true;
    }
  }
  if (event->type() == QEvent::ToolTip) {
    // The full text shows when it overflows with Tooltips on, or is cut; otherwise the Hint with
    // ShowHint; otherwise none. The event is taken in every case.
    if ((Tooltips && TextOverflows()) || ShownCut()) {
      // The full text at the editor's bottom-left corner, in the editor's font.
      QToolTip::setFont(font());
      QToolTip::showText(mapToGlobal(QPoint(0, height())), ShownWithNoughtBytes(TCustomMaskEdit::Text()), this);
    } else if (ShowHint && !Hint.isEmpty()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Hint, this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return TCustomMaskEdit::event(event);
}

// Three pixels in from each side of the text area.
QRect TCustomDBEditEh::ShownTextRect() const { return TextAreaRect().adjusted(3, 0, -3, 0); }

bool TCustomDBEditEh::ShownCut() const {
  // A password's stars and wrapped lines are shown as they are.
  if (hasFocus_ || wordWrap_ || echoMode() == QLineEdit::Password) return false;
  if (ShowsNothing()) return false;
  return FitCellText(font(), ShownTextRect(), 0, 0, false, EffectiveAlignment(), EditText(), 0, 0).Cut;
}

bool TCustomDBEditEh::TextOverflows() const {
  const QRect area = TextAreaRect();
  const QFontMetrics fm(font());
  if (wordWrap_) {
    // Measured as the lines are laid out in the text area, line breaks included.
    const auto layout = WrapLayout();
    qreal widest = 0;
    for (int i = 0; i < layout->lineCount(); ++i) widest = qMax(widest, layout->lineAt(i).naturalTextWidth());
    // Two pixels of slack for the width, and text taller than the area counts too.
    return widest > qMax(1, area.width()) - 2 || layout->boundingRect().height() > area.height();
  }
  return fm.horizontalAdvance(TCustomMaskEdit::Text()) > qMax(1, area.width()) - 2 || fm.height() > area.height();
}

void TCustomDBEditEh::changeEvent(QEvent* event) {
  // Enabling and palette changes recolour the buttons and separators.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) UpdateButtonsState();
  if (event->type() == QEvent::LayoutDirectionChange) {
    LayoutButtons();
    update();
  }
  if (event->type() == QEvent::FontChange) {
    // A fixed height follows the new font; the text area is laid out again.
    if (fixedHeight_) UpdateFixedHeight();
    ApplyTextRect();
  }
  TCustomMaskEdit::changeEvent(event);
}
