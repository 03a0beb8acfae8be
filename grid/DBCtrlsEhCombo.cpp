/*
 * A data-aware combo editor built on TCustomDBEditEh that works in two modes. In text mode, items_
 * offers suggestions for free text. In key mode (keyItems_ not empty) the text box is read-only,
 * items_ supplies the displayed text and the value is the keyItems_ entry at chosenIndex_.
 * chosenIndex_ tracks the matching item and is kept in step with the lazily created popup list;
 * usableItems_ limits indices to the shorter of the two lists in key mode. Values come in through
 * LoadFromField and PutValue and go out through StoreText and CommitEdit. Typing, arrows, the
 * wheel, the button and list clicks choose items through ChooseItem, FindItemText and StepItem.
 */
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "grid/DBCtrlsEh.h"
#include "grid/ImgListEh.h"
#include "platform/textlength.h"
#include "platform/exception.h"
#include "platform/ui.h"

TCustomDBComboBoxEh::TCustomDBComboBoxEh(QWidget* parent) : TCustomDBEditEh(parent) {
  DropDownBox.Rows = 7;
  RecreateMainButton();
  UpdateKeyMode();
}

std::unique_ptr<TEditButtonEh> TCustomDBComboBoxEh::CreateMainButton() {
  auto b = std::make_unique<TVisibleEditButtonEh>(this);
  b->SetStyle(ebsDropDownEh);
  return b;
}

void TCustomDBComboBoxEh::SetItems(const QStringList& items) {
  items_ = items;
  ItemsEdited();
}

void TCustomDBComboBoxEh::SetKeyItems(const QStringList& items) {
  keyItems_ = items;
  KeyItemsEdited();
}

// Key mode is on exactly when keyItems_ has entries. For example, 5 items and 3 key items give
// usableItems_ 3, so the last two items can never be chosen. Entering key mode clears the text
// until a value is loaded.
void TCustomDBComboBoxEh::UpdateKeyMode() {
  usableItems_ = items_.size();
  keyMode_ = !keyItems_.isEmpty();
  if (keyMode_) {
    usableItems_ = qMin(items_.size(), keyItems_.size());
    SetEditText(QString());
  }
  UpdateEditReadOnly();
}

// A change to items_ refreshes an existing list window. A change to keyItems_ reloads from the
// field instead, because the mapping from key to displayed text has changed.
void TCustomDBComboBoxEh::ItemsEdited() {
  UpdateKeyMode();
  SyncChosenIndex();
  DropFieldMaxLength();
  if (listWindow_) listWindow_->ItemsChanged();
}

void TCustomDBComboBoxEh::KeyItemsEdited() {
  UpdateKeyMode();
  SyncChosenIndex();
  DropFieldMaxLength();
  LoadFromField();
}

// Linear search that returns the first match, or -1 when nothing matches.
static int IndexOfText(const QStringList& list, const QString& text, Qt::CaseSensitivity cs) {
  for (int i = 0; i < list.size(); ++i)
    if (QString::compare(list[i], text, cs) == 0) return i;
  return -1;
}

void TCustomDBComboBoxEh::SyncChosenIndex() {
  // In text mode any case-insensitive match with an item marks that item as chosen.
  chosenIndex_ = IndexOfText(items_, EditText(), Qt::CaseInsensitive);
  if (listOpen_ && listWindow_) listWindow_->SetItemIndex(chosenIndex_);
}

int TCustomDBComboBoxEh::ItemImageIndex() const {
  int index = chosenIndex_;
  // The handler receives the chosen index and may replace the image index, which defaults to that
  // same index.
  if (OnGetItemImageIndex) OnGetItemImageIndex(const_cast<TCustomDBComboBoxEh*>(this), chosenIndex_, index);
  return index;
}

void TCustomDBComboBoxEh::EnsureItems() {
  // Items are requested only while the list is empty, so a filled list is never requested again.
  if (items_.isEmpty() && OnItemsRequest) OnItemsRequest(this);
}

void TCustomDBComboBoxEh::ChooseItem(int index) {
  // Choosing the current index does nothing, so callers that must redisplay the item set
  // chosenIndex_ to -2 first.
  if (index == chosenIndex_) return;
  EnsureItems();
  // Indices outside the usable range clear the choice and the key. In text mode a valid index
  // leaves keyValue_ as it is.
  if (index < 0 || index >= usableItems_) {
    chosenIndex_ = -1;
    keyValue_ = Variant::null();
  } else {
    chosenIndex_ = index;
    if (keyMode_) keyValue_ = Variant(keyItems_[index]);
  }
  if (listOpen_ && listWindow_) listWindow_->SetItemIndex(chosenIndex_);
  // The base ShowTextOnly is called directly to skip this class's override, which would search the
  // items again.
  TCustomDBEditEh::ShowTextOnly(chosenIndex_ < 0 ? QString() : items_[chosenIndex_]);
}

void TCustomDBComboBoxEh::SetChosenIndex(int index) {
  // Same pattern as a direct state change: start editing, choose, commit, and reload the record
  // and rethrow if the commit fails.
  if (!IsDataIndependent() && DataSource() && DataSource()->DataSet()) DataSource()->DataSet()->Edit();
  ChooseItem(index);
  try {
    CommitEdit();
  } catch (...) {
    FieldLink->ReloadRecord();
    throw;
  }
}

void TCustomDBComboBoxEh::Clear() {
  if (keyMode_) SetValue(Variant::null());
  else TCustomDBEditEh::Clear();
}

TAlignment TCustomDBComboBoxEh::AlignmentByDefault() const {
  return keyMode_ ? taLeftJustify : TCustomDBEditEh::AlignmentByDefault();
}

Variant TCustomDBComboBoxEh::ValueOfEditor() const {
  return keyMode_ ? keyValue_ : TCustomDBEditEh::ValueOfEditor();
}

// Key mode accepts every character because typed characters search the list instead of entering
// the text.
bool TCustomDBComboBoxEh::AcceptsChar(QChar ch) const { return keyMode_ || TCustomDBEditEh::AcceptsChar(ch); }

void TCustomDBComboBoxEh::DropFieldMaxLength() {
  // In key mode the text is an item's caption rather than field data, so a field length limit is
  // dropped.
  if (MaxLength() > 0 && keyMode_) SetMaxLength(0);
  else TCustomDBEditEh::DropFieldMaxLength();
}

void TCustomDBComboBoxEh::UpdateEditReadOnly() {
  // Key mode always keeps the text read-only; typing reaches the list through KeyPress instead.
  setReadOnly(!FieldLink->IsEditing() || ReadOnly() || keyMode_);
}

void TCustomDBComboBoxEh::ShowTextOnly(const QString& text) {
  // In key mode, text that names no usable item is ignored completely, and the current choice and
  // display stay unchanged.
  if (keyMode_) {
    const int i = IndexOfText(items_, text, Qt::CaseInsensitive);
    if (i >= 0 && i < usableItems_) {
      chosenIndex_ = i;
      keyValue_ = Variant(keyItems_[i]);
      if (listOpen_ && listWindow_) listWindow_->SetItemIndex(i);
      TCustomDBEditEh::ShowTextOnly(text);
    }
    return;
  }
  TCustomDBEditEh::ShowTextOnly(text);
  SyncChosenIndex();
}

// In key mode the key is looked up with case sensitivity. For example, keys "A","B","C" with only
// two items make "C" give index 2, which is at least usableItems_ 2 and becomes -1, shown as empty
// text.
void TCustomDBComboBoxEh::PutValue(const Variant& value) {
  if (keyMode_) {
    keyValue_ = value;
    if (!value.isNullOrEmpty()) {
      chosenIndex_ = IndexOfText(keyItems_, value.toString(), Qt::CaseSensitive);
      if (chosenIndex_ >= usableItems_) chosenIndex_ = -1;
      TCustomDBEditEh::ShowTextOnly(chosenIndex_ >= 0 ? items_[chosenIndex_] : QString());
    } else {
      TCustomDBEditEh::ShowTextOnly(QString());
      chosenIndex_ = -1;
    }
    if (listOpen_ && listWindow_) listWindow_->SetItemIndex(chosenIndex_);
    return;
  }
  TCustomDBEditEh::PutValue(value);
  SyncChosenIndex();
}

void TCustomDBComboBoxEh::LoadFromField() {
  // Another record, or the end of the edit: what the box wrote is no longer the record's.
  if (!FieldLink->IsEditing()) writtenItem_.clear();
  if (TField* f = Field()) {
    if (MaxLength() == 0 && !keyMode_) SetMaxLength(f->TextLimit());
    // While the editor is focused and the field is modifiable, or in key mode, the raw Text is
    // loaded as a value. Otherwise the formatted DisplayText is shown.
    if ((hasFocus_ && FieldLink->IsModifiable()) || keyMode_) {
      const QString text = f->Text();
      PutValue(keyMode_ && (f->IsNull() || text.isEmpty()) ? Variant::null() : Variant(text));
    } else {
      SetEditText(f->DisplayText());
      SyncChosenIndex();
    }
  } else if (IsDataIndependent()) {
    if (keyMode_) PutValue(FieldLink->IndependentValue);
    else {
      SetEditText(ValueToText(FieldLink->IndependentValue));
      SyncChosenIndex();
    }
  } else {
    SetEditText(QString());
    chosenIndex_ = -1;
  }
  UpdateEditReadOnly();
  SetModified(false);
}

void TCustomDBComboBoxEh::StoreText() {
  // An item is remembered only in text mode, and only when the text equals the chosen item
  // exactly, case included.
  const QString item =
      !keyMode_ && chosenIndex_ >= 0 && chosenIndex_ < usableItems_ && items_[chosenIndex_] == EditText() ? items_[chosenIndex_] : QString();
  // No chosen key clears the field instead of writing an empty key text.
  if (keyMode_ && keyValue_.isNullOrEmpty()) FieldLink->StoreVariant(Variant::null());
  else if (!IsDataIndependent() || keyMode_) FieldLink->WriteText(ValueToText(Value()));
  else FieldLink->WriteText(EditText());
  writtenItem_ = item;
  // A snapshot of the field's string lets WrittenItem detect whether the field changed after this
  // write.
  writtenText_ = Field() ? Field()->AsString() : QString();
}

QString TCustomDBComboBoxEh::WrittenItem() const {
  const TField* f = Field();
  // The remembered item is returned only during the same edit and only while the field still holds
  // what this box wrote; otherwise the result is empty.
  if (writtenItem_.isEmpty() || !f || !FieldLink->IsEditing() || f->AsString() != writtenText_) return QString();
  return writtenItem_;
}

void TCustomDBComboBoxEh::CommitEdit() {
  // OnNotInList runs before the base commit whenever the text matches no item.
  if (OnNotInList && chosenIndex_ == -1) {
    bool recheck = false;
    OnNotInList(this, EditText(), recheck);
  }
  TCustomDBEditEh::CommitEdit();
}

bool TCustomDBComboBoxEh::MayModify() const {
  // BeginEdit is tested last and has an effect: a true result leaves the link in edit mode.
  return !ReadOnly() && (IsDataIndependent() ? true : FieldLink->IsModifiable()) && FieldLink->BeginEdit();
}

bool TCustomDBComboBoxEh::FindItemText(const QString& text, bool partial) {
  if (!MayModify()) return false;
  const int before = chosenIndex_;
  try {
    int found = -1;
    for (int i = 0; i < usableItems_; ++i) {
      const QString& item = items_[i];
      // A partial match compares a prefix without case. With items "Apple","Apricot", the text
      // "ap" finds "Apple".
      const bool match = partial ? QStringView(item).left(text.size()).compare(text, Qt::CaseInsensitive) == 0 &&
                                       item.size() >= text.size()
                                 : QString::compare(item, text, Qt::CaseInsensitive) == 0;
      if (match) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      // In text mode the typed text stays; it only no longer names an item.
      if (!keyMode_) {
        chosenIndex_ = -1;
        keyValue_ = Variant::null();
        if (listOpen_ && listWindow_) listWindow_->SetItemIndex(-1);
      }
      return chosenIndex_ != before;
    }
    chosenIndex_ = -2;  // forces the item to be shown again even when it is the same
    ChooseItem(found);
    const int n = EditText().size();
    // The completed tail is selected backwards from the end: for "ap" completed to "Apple", n is 5
    // and the last 3 characters are selected, so further typing replaces them.
    if (text.size() < n) setSelection(n, -(n - static_cast<int>(text.size())));
    else setCursorPosition(n);
    return chosenIndex_ != before;
  } catch (const Exception&) {
    // If choosing throws, the previous item is shown again and no change is reported.
    chosenIndex_ = -2;
    ChooseItem(before);
    return false;
  }
}

bool TCustomDBComboBoxEh::TypeIntoList(const QString& text) {
  if ((!Field() && !IsDataIndependent()) || !MayModify()) return false;
  // A backspace only widens the selection by one character to the left; the search runs on the
  // next typed character. With "ple" selected in "Apple", "pple" becomes selected. When the whole
  // text is selected, only the last character becomes selected.
  if (text == QString(QChar(8))) {
    const int n = EditText().size();
    if (SelLength() == n && n > 0) {
      setSelection(n, -1);
    } else {
      setSelection(n, -(SelLength() + 1));
    }
    return false;
  }
  EnsureItems();
  // The search text is the part before the selection plus the new text, so typed characters
  // replace the completed tail.
  const QString before = EditText().left(SelStart());
  return FindItemText(before + text, true);
}

void TCustomDBComboBoxEh::StepItem(bool up) {
  if (!MayModify()) return;
  int index = chosenIndex_;
  // Up from no choice (-1) jumps to the last usable item and stops at 0. Down from -1 goes to item
  // 0 and stops at the last usable item.
  if (up) {
    if (index > 0) index -= 1;
    else if (index < 0) index = usableItems_ - 1;
  } else if (index < usableItems_ - 1) {
    index += 1;
  }
  if (index != chosenIndex_) {
    ChooseItem(index);
    selectAll();
  }
}

void TCustomDBComboBoxEh::MainButtonDown(bool down) {
  if (EditButton()->Style() == ebsUpDownEh) {
    // On an up-down button, pressing the lower half (down true) steps to the next item.
    StepItem(!down);
    return;
  }
  TCustomDBEditEh::MainButtonDown(down);
}

void TCustomDBComboBoxEh::ListWindowNeeded() {
  if (listWindow_) return;
  listWindow_ = new TPopupListboxEh(this);
  // The list shares items_ by pointer, so it sees later edits once ItemsChanged is called.
  listWindow_->SetSharedItems(&items_);
  listWindow_->OnItemImage = [this](QObject*, int item, int& image) {
    if (OnGetItemImageIndex) OnGetItemImageIndex(this, item, image);
  };
  listWindow_->OnMouseUp = [this](TPopupListboxEh* list, Qt::MouseButton b, QPoint p) {
    // A left-button release closes the list; the choice is accepted only if the release falls
    // inside the list.
    if (b == Qt::LeftButton) Guard([&] { CloseDropDown(list->rect().contains(p)); });
  };
}

bool TCustomDBComboBoxEh::IsDropDownWidget(QWidget* widget) const {
  return listWindow_ && (widget == listWindow_ || listWindow_->isAncestorOf(widget));
}

void TCustomDBComboBoxEh::OpenDropDown() {
  if (listOpen_) return;
  TCustomDBEditEh::OpenDropDown();
  if (OnDropDown) OnDropDown(this);
  ListWindowNeeded();
  EnsureItems();
  listWindow_->setFont(font());
  // The editor's images go with the list; rows are raised to the image height when asked.
  TCustomImageList* images = EditImage()->Visible() ? Images() : nullptr;
  listWindow_->SetItemImages(images);
  int rowHeight = listWindow_->FontTextHeight();
  if (images && EditImage()->UseImageHeight() && rowHeight <= images->Height()) rowHeight = images->Height();
  listWindow_->SetItemHeight(rowHeight);
  listWindow_->ItemsChanged();
  listWindow_->SetItemIndex(chosenIndex_);
  int width;
  // A width of -1 fits the widest item plus 5, both frames and an image with 4 pixels of margin.
  // Other values below 1 use the editor's width. The list is never narrower than the editor.
  if (DropDownBox.Width == -1) {
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString& s : items_) widest = qMax(widest, fm.horizontalAdvance(s));
    width = widest + 5 + 2 * listWindow_->frameWidth() + (images ? images->Width() + 4 : 0);
  } else if (DropDownBox.Width < 1) {
    width = this->width();
  } else {
    width = DropDownBox.Width;
  }
  width = qMax(width, this->width());
  listWindow_->resize(width, listWindow_->height());
  // The row count is limited to the item count and is at least 1. For example, 3 items with Rows 7
  // show 3 rows, and no items show 1 row.
  listWindow_->ShowRows(qMax(1, qMin(DropDownBox.Rows, static_cast<int>(items_.size()))));
  // A right-to-left editor opens its list from its right edge (left and right swap).
  TDropDownAlign align = DropDownBox.Align;
  if (UseRightToLeftAlignment() && align != daCenter) align = align == daLeft ? daRight : daLeft;
  listWindow_->setLayoutDirection(UseRightToLeftReading() ? Qt::RightToLeft : Qt::LeftToRight);
  listWindow_->move(PlaceDropDown(this, listWindow_, align));
  listWindow_->Grip()->setVisible(DropDownBox.Sizable);
  listWindow_->show();
  listOpen_ = true;
  dropDownOpen_ = true;
  listWindow_->UserResized = false;
}

void TCustomDBComboBoxEh::CloseDropDown(bool accept) {
  if (!listOpen_) return;
  listWindow_->hide();
  // A size the user set by dragging becomes the new default for the next opening.
  if (listWindow_->UserResized) {
    DropDownBox.Rows = listWindow_->VisibleRows();
    DropDownBox.Width = listWindow_->width();
  }
  listOpen_ = false;
  CloseDropDownBase(accept);
  dropDownOpen_ = false;
  // An accepted close applies the list's index only if the editor may start an edit.
  if (accept && !ReadOnly() && FieldLink->BeginEdit()) {
    ChooseItem(listWindow_->ItemIndex());
    if (hasFocus_) selectAll();
  }
  if (OnCloseUp) OnCloseUp(this, accept);
}

void TCustomDBComboBoxEh::keyPressEvent(QKeyEvent* event) {
  // The characters that share their codes with the moving keys go to the open list as well.
  if (listOpen_ && IsListMovingChar(event)) {
    listWindow_->HandleKey(event);
    event->accept();
    return;
  }
  if (listOpen_) {
    const int key = VirtualKeyOf(event->key());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The paging and arrow keys, and Ctrl+Home or Ctrl+End, move the open list unless an edit
    // button claims that shortcut.
    if ((key == vk::Prior || key == vk::Next || key == vk::Up || key == vk::Down ||
         ((key == vk::End || key == vk::Home) && ctrl)) &&
        !ButtonForShortCut(ShortCutOf(key, event->modifiers()))) {
      listWindow_->HandleKey(event);
      event->accept();
      return;
    }
  }
  TCustomDBEditEh::keyPressEvent(event);
}

void TCustomDBComboBoxEh::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  TCustomDBEditEh::KeyDown(key, shift);
  if (key == 0) return;
  // In a word-wrap editor the arrows move between lines unless the whole text is selected.
  const bool wholeSelected = hasSelectedText() && selectedText().size() == EditText().size();
  // Up and Down step through the items, but in a word-wrap editor they do so only when the whole
  // text is selected.
  if ((key == vk::Up || key == vk::Down) && !ReadOnly() && !listOpen_ && (!WordWrap() || wholeSelected)) {
    Guard([&] { StepItem(key == vk::Up); });
    key = 0;
    return;
  }
  if (key == vk::Delete && keyMode_ && !ReadOnly()) {
    TField* f = Field();
    // Delete clears the key only for an independent value or a field that is not required.
    if ((IsDataIndependent() || (f && !f->Required)) && MayModify()) {
      PutValue(Variant::null());
      FieldLink->MarkModified();
    }
    key = 0;
  }
}

void TCustomDBComboBoxEh::KeyPress(QChar& key) {
  if (KeyClosesDropDown(key, listOpen_)) return;
  TCustomDBEditEh::KeyPress(key);
  const ushort c = key.unicode();
  if (c == 0) return;
  if (c == 8 && keyMode_ && !ReadOnly()) {
    TypeIntoList(QString(QChar(8)));
    key = QChar(0);
    return;
  }
  // In key mode every printable character searches the list and is never inserted as text.
  if (c >= 32) {
    if (DropDownBox.AutoDrop && !listOpen_) OpenDropDown();
    if (keyMode_) {
      if (!ReadOnly()) TypeIntoList(TypedWhole(key));
      key = QChar(0);
      return;
    }
    // Text mode: type the character, then complete it from the items.
    if (key == QLatin1Char('.')) return;
    const int caret = cursorPosition();
    const bool atEnd = caret == EditText().size() && !hasSelectedText();
    TypeWholeCharacter(TypedWhole(key));
    key = QChar(0);
    if (!MayModify()) return;
    // When typing inside the text, only an exact match is taken, and the text after the old caret
    // is selected. When typing at the end, the text is completed from the first item that starts
    // with it.
    if (!atEnd) {
      const int oldCaret = cursorPosition();
      EnsureItems();
      if (FindItemText(EditText(), false)) setSelection(EditText().size(), -(EditText().size() - oldCaret));
    } else {
      TypeIntoList(QString());
    }
    return;
  }
}

void TCustomDBComboBoxEh::PasteFromClipboard() {
  if (!keyMode_) {
    TCustomDBEditEh::PasteFromClipboard();
    return;
  }
  const QString text = WithoutHalfCharacters(PastedClipboardText());
  // A paste in key mode searches the list for the clipboard text instead of inserting it.
  if (!text.isEmpty()) TypeIntoList(text);
}

void TCustomDBComboBoxEh::wheelEvent(QWheelEvent* event) {
  if (listOpen_) {
    // While the list is open, the wheel scrolls the list instead of changing the choice.
    listWindow_->HandleWheel(event);
    return;
  }
  if (!StepByWheel(event, true, [this](bool up) { StepItem(up); })) TCustomDBEditEh::wheelEvent(event);
}

void TCustomDBComboBoxEh::mousePressEvent(QMouseEvent* event) {
  if (keyMode_) {
    // In key mode a left click on a closed list focuses the editor and opens the list; a click on
    // an open list closes it unless keepDropDownOnClick_ is set.
    if (event->button() == Qt::LeftButton && CanUseButtons()) {
      if (!listOpen_) {
        setFocus();
        keepDropDownOnClick_ = true;
        OpenDropDown();
      } else if (!keepDropDownOnClick_) {
        CloseDropDown(false);
      }
    }
    event->accept();
    return;
  }
  TCustomDBEditEh::mousePressEvent(event);
}

void TCustomDBComboBoxEh::mouseReleaseEvent(QMouseEvent* event) {
  if (!keyMode_) {
    TCustomDBEditEh::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  // A right-button release asks for the context menu. releaseContextMenu_ lets this request pass
  // the filter in event().
  if (event->button() != Qt::RightButton) return;
  QContextMenuEvent request(QContextMenuEvent::Mouse, event->position().toPoint(),
                            event->globalPosition().toPoint(), event->modifiers());
  releaseContextMenu_ = true;
  QApplication::sendEvent(this, &request);
  releaseContextMenu_ = false;
}

void TCustomDBComboBoxEh::mouseDoubleClickEvent(QMouseEvent* event) {
  if (keyMode_) {
    event->accept();
    return;
  }
  TCustomDBEditEh::mouseDoubleClickEvent(event);
}

bool TCustomDBComboBoxEh::event(QEvent* event) {
  // The window system's own request on a right-button press is dropped in key mode: the
  // release asks instead (the keyboard's menu key still asks directly).
  if (keyMode_ && event->type() == QEvent::ContextMenu && !releaseContextMenu_ &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
    event->accept();
    return true;
  }
  return TCustomDBEditEh::event(event);
}
