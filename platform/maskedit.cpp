/*
 * Implements a line edit that can hold a mask. ParseEditMask turns a mask string into one rule per
 * shown position: a literal, or a kind of character with its case rule and whether it is required.
 * It also reads whether literals are saved with the text and which character shows a blank. For a
 * masked box, the shown edit text is always exactly as long as the mask, and MaskTextToEditText
 * and MaskEditTextToText convert between it and the stored text. TCustomMaskEdit sends keys, input
 * method commits, pastes, cuts and its context menu through its own typing methods, so a mask is
 * kept and the OnKeyDown and OnKeyPress hooks can change or swallow a key. For every text change,
 * FollowTypedText records in typedText_ and ownMarks_ how each shown character was typed and which
 * ones the box put in itself; typing_ and settingText_ tell the clerk's typing from text the
 * program sets.
 */
#include "platform/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

#include "platform/inputchars.h"
#include "platform/textlength.h"
#include "platform/ui.h"

namespace {

// Positions of the unescaped ";" of a mask.
QVector<int> fieldSeparators(const QString& mask) {
  QVector<int> result;
  for (int i = 0; i < mask.size(); ++i) {
    // A backslash escapes the character after it, which is skipped so it is never taken as a
    // separator: for the mask 99\;9;0;_ the result is {5, 7}.
    if (mask[i] == QLatin1Char('\\')) {
      ++i;
      continue;
    }
    if (mask[i] == QLatin1Char(';')) result.append(i);
  }
  return result;
}

// The line's text were `inserted` typed or pasted over its selection (at its caret).
QString TextWith(const QLineEdit& line, const QString& inserted) {
  // Used to measure a text before it is inserted: for text "abcd" with "bc" selected and inserted
  // "X", the result is "aXd".
  const QString text = line.text();
  const int start = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
  const int length = line.hasSelectedText() ? line.selectionLength() : 0;
  return text.left(start) + inserted + text.mid(start + length);
}

}  // namespace

int EditMaskInfo::firstEditable(int from) const {
  // A negative `from` counts as 0; -1 when no editable position stands at or after it.
  for (int i = qMax(0, from); i < positions.size(); ++i)
    if (positions[i].editable()) return i;
  return -1;
}

int EditMaskInfo::lastEditable(int before) const {
  // Searches strictly before `before`, clamped to the mask's length; -1 when none.
  for (int i = qMin(before, static_cast<int>(positions.size())) - 1; i >= 0; --i)
    if (positions[i].editable()) return i;
  return -1;
}

EditMaskInfo ParseEditMask(const QString& mask) {
  EditMaskInfo info;
  if (mask.isEmpty()) return info;
  // The part before the first unescaped ";" is the body; a field after it starting with '0' turns
  // off saving literals; the character just after the second ";" becomes the blank. For 99\;9;0;_
  // the body is 99\;9, literals are not saved and the blank is '_'. Without a ";" the defaults of
  // EditMaskInfo stay.
  const QVector<int> seps = fieldSeparators(mask);
  QString body = mask;
  if (!seps.isEmpty()) {
    body = mask.left(seps[0]);
    const int saveEnd = seps.size() > 1 ? seps[1] : mask.size();
    const QString save = mask.mid(seps[0] + 1, saveEnd - seps[0] - 1);
    if (!save.isEmpty() && save[0] == QLatin1Char('0')) info.saveLiterals = false;
    if (seps.size() > 1 && seps[1] + 1 < mask.size()) info.blank = mask[seps[1] + 1];
  }
  // 1 upper case, -1 lower case, 0 as typed; it applies to every later position until another '>'
  // or '<' changes it, and "><" or "<>" resets it. In ">LL-00", both L positions upper-case what
  // is typed.
  int caseRule = 0;
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    MaskPosition pos;
    pos.caseRule = caseRule;
    switch (c.unicode()) {
      // '!', '>' and '<' only set flags: `continue` skips the append, so they take no position.
      case '!': info.leadingBlanks = true; continue;
      case '>':
        if (i + 1 < body.size() && body[i + 1] == QLatin1Char('<')) {
          caseRule = 0;
          ++i;
        } else {
          caseRule = 1;
        }
        continue;
      case '<':
        if (i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
          caseRule = 0;
          ++i;
        } else {
          caseRule = -1;
        }
        continue;
      case '\\':
        // A backslash makes the next character a literal; a trailing backslash is dropped.
        if (i + 1 < body.size()) {
          ++i;
          pos.literal = body[i];
        } else {
          continue;
        }
        break;
      case 'L': pos.kind = MaskPosition::Letter; pos.required = true; break;
      case 'l': pos.kind = MaskPosition::Letter; break;
      case 'A': pos.kind = MaskPosition::AlphaNum; pos.required = true; break;
      case 'a': pos.kind = MaskPosition::AlphaNum; break;
      case 'C': pos.kind = MaskPosition::AnyChar; pos.required = true; break;
      case 'c': pos.kind = MaskPosition::AnyChar; break;
      case '0': pos.kind = MaskPosition::Digit; pos.required = true; break;
      case '9': pos.kind = MaskPosition::Digit; break;
      case '#': pos.kind = MaskPosition::DigitOrSign; break;
      // '/' and ':' show the separator constants, and '_' shows a space literal. Every other
      // unlisted character stands for itself.
      case '/': pos.literal = QChar(kMaskDateSeparator); break;
      case ':': pos.literal = QChar(kMaskTimeSeparator); break;
      case '_': pos.literal = QLatin1Char(' '); break;
      default: pos.literal = c; break;
    }
    info.positions.append(pos);
  }
  return info;
}

QChar MaskApplyCase(const MaskPosition& pos, QChar ch) {
  // Applied before MaskPositionAccepts, so "a" typed under '>' into an 'L' position is tested and
  // stored as "A".
  if (pos.caseRule > 0) return ch.toUpper();
  if (pos.caseRule < 0) return ch.toLower();
  return ch;
}

bool MaskPositionAccepts(const MaskPosition& pos, QChar ch) {
  switch (pos.kind) {
    case MaskPosition::Literal: return ch == pos.literal;
    case MaskPosition::Letter: return ch.isLetter();
    case MaskPosition::AlphaNum: return ch.isLetterOrNumber();
    case MaskPosition::AnyChar: return ch.unicode() >= 32 && !ch.isSurrogate();  // a position holds one unit
    case MaskPosition::Digit: return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    case MaskPosition::DigitOrSign:
      return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('+') ||
             ch == QLatin1Char('-');
  }
  return false;
}

QString MaskBlankEditText(const EditMaskInfo& info) {
  // Each editable position shows the blank and each other position its literal, so the result has
  // exactly one character per position; SetEditText pads and cuts to this text.
  QString result;
  result.reserve(info.positions.size());
  for (const MaskPosition& p : info.positions) result.append(p.editable() ? info.blank : p.literal);
  return result;
}

QString MaskTextToEditText(const EditMaskInfo& info, const QString& text) {
  // The `put` helper leaves a position blank for a space or the blank character, applies the
  // position's case rule, and drops a character the position refuses. The text is never shifted to
  // find a fitting place.
  QString result = MaskBlankEditText(info);
  const int n = info.positions.size();
  auto put = [&](int i, QChar c) {
    const MaskPosition& p = info.positions[i];
    if (c == QLatin1Char(' ') || c == info.blank) return;  // stays blank
    const QChar cc = MaskApplyCase(p, c);
    if (MaskPositionAccepts(p, cc)) result[i] = cc;
  };
  if (info.saveLiterals) {
    // The text carries the literals: position for position. A shorter text of an "!" mask
    // lines up at the end.
    const int offset = (info.leadingBlanks && text.size() < n) ? n - text.size() : 0;
    for (int t = 0; t < text.size(); ++t) {
      const int i = t + offset;
      if (i >= n) break;
      if (info.positions[i].editable()) put(i, text[t]);
    }
  } else {
    // Without saved literals, the text holds only the editable characters. For "00-00;0" the
    // editable positions are {0,1,3,4}, and "1234" shows as "12-34".
    QVector<int> editable;
    for (int i = 0; i < n; ++i)
      if (info.positions[i].editable()) editable.append(i);
    const int offset = (info.leadingBlanks && text.size() < editable.size())
                           ? static_cast<int>(editable.size()) - static_cast<int>(text.size())
                           : 0;
    for (int t = 0; t < text.size() && t + offset < editable.size(); ++t) put(editable[t + offset], text[t]);
  }
  return result;
}

QString MaskEditTextToText(const EditMaskInfo& info, const QString& editText) {
  // The reverse of MaskTextToEditText: a blank reads as a space, and literals are written only
  // when saved. An edit text shorter than the mask reads as blank at the missing positions. For
  // "1_-34" with blank '_' and saved literals off, the result is "1 34".
  QString result;
  for (int i = 0; i < info.positions.size(); ++i) {
    const MaskPosition& p = info.positions[i];
    const QChar c = i < editText.size() ? editText[i] : info.blank;
    if (!p.editable()) {
      if (info.saveLiterals) result.append(p.literal);
      continue;
    }
    result.append(c == info.blank ? QChar(QLatin1Char(' ')) : c);
  }
  return result;
}

int MaskFirstInvalidPosition(const EditMaskInfo& info, const QString& editText) {
  // Returns the first editable position that is blank but required, or that holds a character the
  // position refuses; -1 when all pass. A space counts as blank just like the blank character.
  for (int i = 0; i < info.positions.size(); ++i) {
    const MaskPosition& p = info.positions[i];
    if (!p.editable()) continue;
    const QChar c = i < editText.size() ? editText[i] : info.blank;
    const bool blank = c == info.blank || c == QLatin1Char(' ');
    if (blank) {
      if (p.required) return i;
    } else if (!MaskPositionAccepts(p, c)) {
      return i;
    }
  }
  return -1;
}

QString FormatMaskText(const QString& mask, const QString& text) {
  // Gives the display form of a stored text: an unmasked text comes back unchanged, and blanks
  // show as spaces.
  const EditMaskInfo info = ParseEditMask(mask);
  if (!info.isMasked()) return text;
  QString edit = MaskTextToEditText(info, text);
  for (int i = 0; i < edit.size(); ++i)
    if (info.positions[i].editable() && edit[i] == info.blank) edit[i] = QLatin1Char(' ');
  return edit;
}

int VirtualKeyOf(int qtKey) {
  // Returns 0 for any key not listed, which callers read as no virtual key.
  switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: break;
  }
  // The Qt codes of the digit and letter keys equal their ASCII codes and are returned unchanged.
  // F1 to F12 map to consecutive codes from 0x70.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0x70 + (qtKey - Qt::Key_F1);
  return 0;
}

int ShortCutOf(int virtualKey, Qt::KeyboardModifiers modifiers) {
  // Only the low byte of the key is kept, and one flag is added for each held modifier.
  int code = virtualKey & 0xFF;
  if (modifiers & Qt::ShiftModifier) code |= scShift;
  if (modifiers & Qt::ControlModifier) code |= scCtrl;
  if (modifiers & Qt::AltModifier) code |= scAlt;
  return code;
}

TCustomMaskEdit::TCustomMaskEdit(QWidget* parent) : QLineEdit(parent) {
  // Every change of the shown text, typed or set, runs onTextChanged.
  connect(this, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
}

void TCustomMaskEdit::SetEditMask(const QString& mask) {
  // The value is read with Text() under the old mask before the mask changes, then laid out again
  // under the new one. Setting the same mask changes nothing.
  if (mask == mask_) return;
  const QString value = Text();
  mask_ = mask;
  info_ = ParseEditMask(mask);
  if (info_.isMasked()) {
    QLineEdit::setMaxLength(32767);
    SetEditText(MaskTextToEditText(info_, value));
  } else {
    SetEditText(value);
  }
}

QString TCustomMaskEdit::Text() const {
  // When masked, the stored form is returned: blanks become spaces, and literals are kept only if
  // saved.
  if (!IsMasked()) return QLineEdit::text();
  return MaskEditTextToText(info_, QLineEdit::text());
}

void TCustomMaskEdit::SetText(const QString& text) {
  if (!IsMasked()) {
    SetEditText(text);
    return;
  }
  SetEditText(MaskTextToEditText(info_, text));
}

void TCustomMaskEdit::SetEditText(const QString& text) {
  QString t = text;
  if (IsMasked()) {
    // Keep the edit text exactly as long as the mask; missing positions are blank.
    const QString blank = MaskBlankEditText(info_);
    if (t.size() > blank.size()) t.truncate(blank.size());
    else if (t.size() < blank.size()) t += blank.mid(t.size());
  }
  // An unchanged text returns early, so no textChanged and no OnChange fire.
  if (t == QLineEdit::text()) return;
  // While settingText_ is set, FollowTypedText takes the new text as the program's unless a typing
  // step is running. The rollback restores the flag even if a textChanged handler throws.
  const QScopedValueRollback<bool> setting(settingText_, true);
  QLineEdit::setText(t);
}

QString TCustomMaskEdit::TypedText() const { return TypedTextWith(0, 0, QString()); }

QString TCustomMaskEdit::TypedTextWith(int start, int length, const QString& put) const {
  // Falls back to Text() with the replacement when the box is masked, when the tracking no longer
  // matches the shown text, or when the range lies outside it.
  const auto asShown = [&] { return QString(Text()).replace(start, length, put); };
  if (IsMasked() || shownText_ != QLineEdit::text() || typedText_.size() != shownText_.size() ||
      ownMarks_.size() != shownText_.size() || start < 0 || length < 0 || start + length > shownText_.size())
    return asShown();
  // Each character as shown or as one that reads as it: never another text than the one shown.
  for (qsizetype i = 0; i < typedText_.size(); ++i)
    if (typedText_[i] != shownText_[i] && NarrowInputChar(typedText_[i]) != shownText_[i]) return asShown();
  // Keeps the typed form of every character in [from, to) that is not marked '1'. If shown "1,234"
  // has ',' marked as the box's own, TypedText() gives "1234".
  const auto clerks = [&](qsizetype from, qsizetype to) {
    QString kept;
    for (qsizetype i = from; i < to; ++i)
      if (ownMarks_[i] != '1') kept += typedText_[i];
    return kept;
  };
  return clerks(0, start) + put + clerks(start + length, typedText_.size());
}

void TCustomMaskEdit::PutWithOwnCharacters(const std::function<bool(QChar)>& own, const std::function<void()>& put) {
  // ownChar_ tells the box's own characters only while `put` runs, so FollowTypedText sees it
  // during that change; the rollback restores the previous predicate afterwards.
  const QScopedValueRollback<std::function<bool(QChar)>> telling(ownChar_, own);
  put();
}

namespace {
// The typed form of `put`, a text that replaced `was` (typed as `wasTyped`, its own characters
// marked in `wasOwn`) by only taking characters out of it or only putting characters into it:
// each character kept as it was typed and marked, each put in as it is, marked `putOwn`.
// Nothing for any other change.
std::optional<std::pair<QString, QByteArray>> KeptTypedForm(QStringView was, QStringView wasTyped, QByteArrayView wasOwn,
                                                            const QString& put, char putOwn) {
  QString typed;
  QByteArray own;
  qsizetype at = 0;
  // Shrinking case: `put` must be a subsequence of `was`, matched greedily from the left. For
  // `was` "1,234" and put "1234", each digit keeps its typed form and mark. Equal sizes pass only
  // when the text is unchanged.
  if (put.size() <= was.size()) {
    for (const QChar c : put) {
      while (at < was.size() && was[at] != c) ++at;
      if (at == was.size()) return std::nullopt;
      own += wasOwn[at];
      typed += wasTyped[at++];
    }
    return std::pair{typed, own};
  }
  // Growing case: `was` must be a subsequence of `put`. For `was` "123" and put "1,23", the ',' is
  // new and marked `putOwn`. Characters of `was` left unmatched mean something was also taken out,
  // so nothing is returned.
  for (const QChar c : put) {
    if (at < was.size() && was[at] == c) {
      own += wasOwn[at];
      typed += wasTyped[at++];
    } else {
      own += putOwn;
      typed += c;
    }
  }
  if (at < was.size()) return std::nullopt;
  return std::pair{typed, own};
}

// The marks of `text` put in whole: the characters `own` tells (if any) are the box's own.
QByteArray OwnMarksOf(const QString& text, const std::function<bool(QChar)>& own) {
  // '1' marks a character of the box, '0' one of the clerk's; with no predicate every mark is '0'.
  QByteArray marks(text.size(), '0');
  if (own)
    for (qsizetype i = 0; i < text.size(); ++i)
      if (own(text[i])) marks[i] = '1';
  return marks;
}

// `text` without the characters `own` tells.
QString WithoutOwn(const QString& text, const std::function<bool(QChar)>& own) {
  // The caller passes a set predicate; it checks ownChar_ before calling.
  QString kept;
  for (const QChar c : text)
    if (!own(c)) kept += c;
  return kept;
}
}  // namespace

void TCustomMaskEdit::FollowTypedText() {
  const QString now = QLineEdit::text();
  // A text the program puts in whole (another record's value, the text before editing) is no
  // typing of the clerk's; one it puts in while the clerk types (the digits grouped anew) is.
  if (settingText_ && typing_ == 0) {
    shownText_ = typedText_ = now;
    ownMarks_ = OwnMarksOf(now, ownChar_);
    return;
  }
  const QString& before = shownText_;
  // The tracking fell out of step, so it restarts from the shown text, all marked as the clerk's.
  if (typedText_.size() != before.size() || ownMarks_.size() != before.size()) {
    typedText_ = before;
    ownMarks_ = QByteArray(before.size(), '0');
  }
  // The box grouping the digits anew: the clerk's characters are those shown before, in their
  // order, each keeping its typed form; every character the box tells as its own is its own.
  if (ownChar_ && WithoutOwn(before, ownChar_) == WithoutOwn(now, ownChar_)) {
    QString typed;
    QByteArray marks;
    qsizetype at = 0;
    for (const QChar c : now) {
      if (ownChar_(c)) {
        typed += c;
        marks += '1';
        continue;
      }
      while (ownChar_(before[at])) ++at;
      typed += typedText_[at];
      marks += ownMarks_[at++];
    }
    typedText_ = typed;
    ownMarks_ = marks;
    shownText_ = now;
    return;
  }
  const int caret = cursorPosition();
  // The change as the caret shows it: `inserted` characters put in just before the caret in
  // place of some of the old text, the rest on either side as it was.
  auto splice = [&](int inserted, const QString& insertedTyped) {
    // For `before` "abc" and "X" typed at 1, `now` is "aXbc" with the caret at 2: from is 1,
    // removed is 3-(4-1)=0, the "a" head and "bc" tail match, and the typed form of "X" is put at
    // 1. Characters put in are marked '0'.
    const int from = caret - inserted;
    const int removed = int(before.size()) - (int(now.size()) - inserted);
    if (from < 0 || removed < 0 || from + removed > before.size()) return false;
    if (QStringView(now).left(from) != QStringView(before).left(from) ||
        QStringView(now).mid(caret) != QStringView(before).mid(from + removed))
      return false;
    typedText_ = typedText_.left(from) + insertedTyped + typedText_.mid(from + removed);
    ownMarks_ = ownMarks_.left(from) + QByteArray(insertedTyped.size(), '0') + ownMarks_.mid(from + removed);
    return true;
  };
  // First try: the narrowed reading of the typed or pasted hint stands just before the caret, so
  // the hint's own characters are stored as typed. Second try: nothing inserted, such as a
  // backspace, where removed is the length lost at the caret.
  const QString hintRead = NarrowInputText(typedHint_);
  bool followed = !typedHint_.isEmpty() && caret >= hintRead.size() &&
                  QStringView(now).mid(caret - hintRead.size(), hintRead.size()) == hintRead &&
                  splice(int(hintRead.size()), typedHint_);
  if (!followed) followed = splice(0, QString());
  if (!followed) {
    // Any other change: the characters before and after it keep their typed form, those it put
    // in are as shown, unless it only took characters out of the text or only put some in: then
    // every character it kept keeps its typed form.
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    // `tail` is bounded so that head and tail never overlap in either text.
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
      ++tail;
    const QString put = now.mid(head, now.size() - head - tail);
    const qsizetype changed = before.size() - head - tail;
    // For `before` "abcd" and `now` "aXYd": head 1, tail 1, put "XY"; "bc" is not a subsequence of
    // it, so "XY" is stored as shown and marked '0'.
    const auto kept = KeptTypedForm(QStringView(before).mid(head, changed), QStringView(typedText_).mid(head, changed),
                                    QByteArrayView(ownMarks_).sliced(head, changed), put, '0');
    typedText_ = typedText_.left(head) + (kept ? kept->first : put) + typedText_.right(tail);
    ownMarks_ = ownMarks_.left(head) + (kept ? kept->second : QByteArray(put.size(), '0')) + ownMarks_.right(tail);
  }
  shownText_ = now;
}

int TCustomMaskEdit::SelStart() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

// Counted in code units, like the positions that SetSel and the mask use.
int TCustomMaskEdit::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

void TCustomMaskEdit::SetSelStart(int pos) {
  setCursorPosition(qBound(0, pos, static_cast<int>(QLineEdit::text().size())));
}

void TCustomMaskEdit::SetSel(int start, int length) {
  // Start is clamped into the text and length to what remains: with 5 characters, SetSel(4, 3)
  // selects 1. A zero length only places the caret.
  const int n = QLineEdit::text().size();
  start = qBound(0, start, n);
  length = qBound(0, length, n - start);
  if (length == 0) setCursorPosition(start);
  else setSelection(start, length);
}

void TCustomMaskEdit::SetMaxLength(int value) {
  // The line edit itself never limits: it would cut a longer text silently.
  maxLength_ = qMax(0, value);
}

bool TCustomMaskEdit::FitsMaxLength(const QString& inserted) const {
  // A limit of 0 or a mask means no limit. Otherwise the text as it would be after the insertion
  // is checked.
  if (maxLength_ <= 0 || IsMasked()) return true;
  return FitsTextLimit(TextWith(*this, inserted), maxLength_, HoldsCode());
}

void TCustomMaskEdit::RefuseOverLength(const QString& inserted) const {
  // The message names the limit and the length the text would have after the insertion.
  const int length = KeptTextLength(TextWith(*this, inserted), HoldsCode());
  MessageBox(TextLengthRefusal(LengthLimitName(), maxLength_, length), QString::fromUtf8("提示"), MsgIcon::Exclamation);
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked()) return;
  // An unmasked box never throws. A masked box puts the caret at the first bad position before
  // throwing.
  const int bad = MaskFirstInvalidPosition(info_, QLineEdit::text());
  if (bad >= 0) {
    SetSel(bad, 0);
    throw EDBEditError(QStringLiteral("Invalid input value. Use escape key to abandon changes"));
  }
}

void TCustomMaskEdit::Reset() {
  // Restores the text captured when focus came in, and only after an edit by this box set
  // modified_.
  if (modified_) {
    SetEditText(textBeforeEdit_);
    modified_ = false;
  }
}

void TCustomMaskEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomMaskEdit::onTextChanged() {
  // The tracking is brought up to date before OnChange, so a handler reading TypedText sees the
  // new text.
  FollowTypedText();
  Change();
}

void TCustomMaskEdit::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  // The hook may set `key` to 0, which keyPressEvent takes as the key swallowed.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TCustomMaskEdit::KeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TCustomMaskEdit::KeyUp(int&, Qt::KeyboardModifiers) {}

QChar TCustomMaskEdit::CharOfKeyEvent(const QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  switch (key) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    // Ctrl+Return gives 10, any other Return 13. Ctrl with a letter gives 1 to 26 (Ctrl+A is 1,
    // Ctrl+V 22), which TypeChar reads as commands. Other Ctrl or Alt combinations and control
    // texts give 0, meaning no character.
    case Qt::Key_Return: case Qt::Key_Enter: return (mods & Qt::ControlModifier) ? QChar(10) : QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
  }
  if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
  if (mods & (Qt::ControlModifier | Qt::AltModifier)) return QChar(0);
  const QString text = event->text();
  if (text.isEmpty() || text[0].unicode() < 32) return QChar(0);
  return text[0];
}

void TCustomMaskEdit::keyPressEvent(QKeyEvent* event) {
  // Everything this key causes, including text a hook puts in, counts as the clerk's typing for
  // FollowTypedText.
  const QScopedValueRollback<int> typing(typing_, typing_ + 1);
  int key = VirtualKeyOf(event->key());
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (key != 0) {
    KeyDown(key, mods);
    if (key == 0) {
      event->accept();
      return;
    }
  }
  // Editing keys that are not characters.
  if (key == vk::Delete && mods == Qt::NoModifier) {
    if (isReadOnly()) return;
    if (IsMasked()) {
      if (EditCanModify()) maskedErase(false);
    } else {
      QLineEdit::keyPressEvent(event);
    }
    event->accept();
    return;
  }
  if (IsMasked() && moveCaretMasked(key, mods)) {
    event->accept();
    return;
  }
  // A key carrying several code units (a character outside the basic plane, or characters an
  // input method hands over as one key) types each whole character, never half of one.
  if (const QString text = event->text();
      text.size() > 1 && text[0].unicode() >= 32 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    for (qsizetype i = 0; i < text.size(); i += CharUnitsAt(text, i)) TypeWholeChar(text.mid(i, CharUnitsAt(text, i)));
    event->accept();
    return;
  }
  const QChar ch = CharOfKeyEvent(event);
  if (ch.unicode() == 0) {
    // Navigation and shortcuts the line edit knows; its own paste, cut and undo are replaced
    // by ours so a mask is kept.
    if (key == vk::Insert && (mods & Qt::ShiftModifier)) {
      Paste();
    } else if (key == vk::Delete && (mods & Qt::ShiftModifier)) {
      CutToClipboard();
    } else if (key == vk::Return || key == vk::Escape || key == vk::Tab) {
      event->ignore();
    } else {
      QLineEdit::keyPressEvent(event);
    }
    return;
  }
  TypeWholeChar(QString(ch));
  event->accept();
}

namespace {
// What the hooks left of the whole character `whole` when they gave back `key`.
QString WholeLeft(const QString& whole, QChar key) {
  // If the hook left the first code unit of a surrogate pair unchanged, the whole pair is kept;
  // any other key the hook gave replaces it as a single unit.
  return whole.size() == 2 && key == whole[0] ? whole : QString(key);
}
}  // namespace

// Outside a KeyPress call wholeKeyPress_ is empty, so only `key` comes back.
QString TCustomMaskEdit::TypedWhole(QChar key) const { return WholeLeft(wholeKeyPress_, key); }

void TCustomMaskEdit::TypeWholeChar(const QString& whole) {
  if (whole.isEmpty()) return;
  const QScopedValueRollback<int> typing(typing_, typing_ + 1);
  // The OnKeyPress hook sees only the first code unit; typedHint_ keeps the whole character so
  // FollowTypedText can store it as typed. A hook returning 0 swallows it.
  const QScopedValueRollback<QString> hint(typedHint_, whole);
  wholeKeyPress_ = whole;
  QChar key = whole[0];
  KeyPress(key);
  wholeKeyPress_.clear();
  if (key.unicode() == 0) return;
  TypeWholeCharacter(WholeLeft(whole, key));
}

void TCustomMaskEdit::TypeWholeCharacter(const QString& whole) {
  // A single unit goes through TypeChar, which handles control codes and the mask. A pair is
  // inserted only when the box is unmasked, writable and within the length limit; anything else is
  // dropped.
  if (whole.size() == 1) {
    TypeChar(whole[0]);
    return;
  }
  if (!IsSurrogatePair(whole) || isReadOnly() || IsMasked() || !FitsMaxLength(whole)) return;
  InsertWholeCharacter(whole);
}

void TCustomMaskEdit::InsertWholeCharacter(const QString& pair) {
  modified_ = true;
  insert(pair);
}

void TCustomMaskEdit::TypeInputMethodCommit(QInputMethodEvent* e) {
  const QScopedValueRollback<int> typing(typing_, typing_ + 1);
  const QString commit = e->commitString();
  const bool selected = BeginInputMethodCommit(*e);
  e->accept();
  // The length is checked for the whole commit before any character is typed.
  if (!commit.isEmpty() && !IsMasked() && !FitsMaxLength(commit)) {
    // A phrase that does not fit whole is not cut to the characters that do.
    RefuseOverLength(commit);
    return;
  }
  // An empty commit that replaced a selection removes it like a backspace. Each whole character
  // then goes through the KeyPress hook on its own.
  if (commit.isEmpty() && selected) TypeWholeChar(QString(QChar(8)));
  for (qsizetype i = 0; i < commit.size(); i += CharUnitsAt(commit, i)) TypeWholeChar(commit.mid(i, CharUnitsAt(commit, i)));
}

bool TCustomMaskEdit::BeginInputMethodCommit(const QInputMethodEvent& e) {
  // The composition shown so far goes first: the caret then stands in the committed text.
  QInputMethodEvent rest(e.preeditString(), e.attributes());
  QLineEdit::inputMethodEvent(&rest);
  // The replacement range is relative to the caret. The result says whether a range is now
  // selected for the commit to replace.
  if (e.replacementStart() == 0 && e.replacementLength() == 0) return false;
  const QString shown = text();
  const int length = int(shown.size());
  int from = std::clamp(cursorPosition() + e.replacementStart(), 0, length);
  int to = from + std::clamp(e.replacementLength(), 0, length - from);
  // The range counts code units: an end between the two halves of a character takes the
  // whole character, so that no half of it is left behind.
  if (BetweenHalves(shown, from)) --from;
  if (BetweenHalves(shown, to)) ++to;
  const int count = to - from;
  if (count > 0) setSelection(from, count);
  else setCursorPosition(from);
  return count > 0;
}

void TCustomMaskEdit::TypeChar(QChar ch) {
  const ushort code = ch.unicode();
  switch (code) {
    // Ctrl+A, C, V, X and Z as CharOfKeyEvent maps them. Select-all and copy work even when
    // read-only, and paste and cut check that themselves.
    case 1: selectAll(); return;
    case 3: copy(); return;
    case 22: Paste(); return;
    case 24: CutToClipboard(); return;
    case 26: if (!isReadOnly()) undo(); return;
    // Tab, line feed, return and escape type nothing.
    case 9: case 10: case 13: case 27: return;
    default: break;
  }
  if (isReadOnly()) return;
  if (code == 8) {
    if (IsMasked()) {
      if (EditCanModify()) maskedErase(true);
    } else {
      modified_ = true;
      backspace();
    }
    return;
  }
  // Other control codes and lone surrogate halves are dropped.
  if (code < 32 || ch.isSurrogate()) return;
  if (IsMasked()) {
    if (EditCanModify()) maskedChar(ch);
    return;
  }
  if (!FitsMaxLength(QString(ch))) return;
  modified_ = true;
  insert(QString(ch));
}

void TCustomMaskEdit::TypeText(const QString& text) {
  for (qsizetype i = 0; i < text.size(); i += CharUnitsAt(text, i)) {
    // Control characters such as pasted line ends are skipped. Each whole character bypasses the
    // KeyPress hook.
    if (text[i].unicode() < 32) continue;
    TypeWholeCharacter(text.mid(i, CharUnitsAt(text, i)));
  }
}

void TCustomMaskEdit::PasteFromClipboard() {
  if (isReadOnly()) return;
  const QString clipboard = PastedClipboardText();
  const QString text = WithoutHalfCharacters(PastedText(clipboard));
  if (text.isEmpty()) return;
  // In a mask, the text is typed character by character, so each one lands on the next editable
  // position that accepts it.
  if (IsMasked()) {
    if (!EditCanModify()) return;
    TypeText(text);
  } else {
    QString t = text;
    // A pasted line end becomes a space, and a text too long is refused whole rather than cut.
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!FitsMaxLength(t)) {
      RefuseOverLength(t);
      return;
    }
    // As it was pasted, where the text put in is the clipboard's read as an editor of numbers
    // and dates reads it.
    QString pasted = WithoutHalfCharacters(clipboard);
    pasted.remove(QLatin1Char('\r'));
    pasted.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // If the clipboard's own text reads through NarrowInputText as the inserted text, it is kept
    // as the typed form; otherwise the inserted text is.
    const QScopedValueRollback<QString> hint(typedHint_, NarrowInputText(pasted) == t ? pasted : t);
    modified_ = true;
    insert(t);
  }
}

void TCustomMaskEdit::Paste() {
  // The whole of an editor's paste is the clerk's, also what it does to the text after the line
  // edit took the clipboard's (a number box groups the digits anew): the text keeps its typed form
  // whichever way the paste was asked for.
  const QScopedValueRollback<int> typing(typing_, typing_ + 1);
  PasteFromClipboard();
}

QString TCustomMaskEdit::PastedClipboardText() const {
  // The selection is read only during a middle-button paste.
  return QApplication::clipboard()->text(pastingSelection_ ? QClipboard::Selection : QClipboard::Clipboard);
}

void TCustomMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
  // Middle-click pastes the selection only where the platform has one; every other release goes to
  // the line edit.
  if (event->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) {
    QLineEdit::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  const QScopedValueRollback<bool> reset(pastingSelection_, true);
  Paste();
}

QAction* StandardMenuAction(const QMenu* menu, int standardKey) {
  // Finds the menu action whose text ends with a tab and the native text of the standard key's
  // first binding. Returns null when no menu, no binding or no match.
  const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey));
  if (!menu || keys.isEmpty()) return nullptr;
  const QString shown = QLatin1Char('\t') + keys.first().toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions())
    if (action->text().endsWith(shown)) return action;
  return nullptr;
}

void TCustomMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
  QPointer<QMenu> menu = createStandardContextMenu();
  if (!menu) return;
  if (QAction* paste = StandardMenuAction(menu, QKeySequence::Paste)) {
    // The line edit's own handlers are disconnected, so only Paste and CutToClipboard run and the
    // mask and tracking are kept.
    QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
  }
  if (QAction* cut = StandardMenuAction(menu, QKeySequence::Cut)) {
    QObject::disconnect(cut, &QAction::triggered, nullptr, nullptr);
    connect(cut, &QAction::triggered, this, [this] { CutToClipboard(); });
  }
  // The menu deletes itself when closed; the QPointer guards against the null that the check above
  // handles.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

void TCustomMaskEdit::CutToClipboard() {
  if (!hasSelectedText()) return;
  const QScopedValueRollback<int> typing(typing_, typing_ + 1);
  // The selection is copied even in a read-only box, which then returns with its text unchanged.
  QApplication::clipboard()->setText(selectedText());
  if (isReadOnly()) return;
  if (IsMasked()) {
    if (!EditCanModify()) return;
    // In a mask, selected editable positions are blanked, literals stay, and the caret goes to the
    // selection's start.
    QString t = QLineEdit::text();
    int caret = SelStart();
    clearSelectionMasked(t, caret);
    modified_ = true;
    SetEditTextWithCaret(t, caret);
  } else {
    modified_ = true;
    del();
  }
}

void TCustomMaskEdit::keyReleaseEvent(QKeyEvent* event) {
  int key = VirtualKeyOf(event->key());
  if (key != 0) KeyUp(key, event->modifiers());
  QLineEdit::keyReleaseEvent(event);
}

void TCustomMaskEdit::focusInEvent(QFocusEvent* event) {
  // Saved so that Reset can go back to the text shown when editing began.
  textBeforeEdit_ = QLineEdit::text();
  QLineEdit::focusInEvent(event);
}

void TCustomMaskEdit::SetEditTextWithCaret(const QString& text, int caret, int selLength) {
  SetEditText(text);
  SetSel(caret, selLength);
}

void TCustomMaskEdit::clearSelectionMasked(QString& text, int& caret) {
  // Only editable positions are blanked, so the text keeps the mask's length; the caret goes to
  // the start.
  const int start = SelStart();
  const int len = SelLength();
  for (int i = start; i < start + len && i < text.size(); ++i)
    if (info_.positions[i].editable()) text[i] = info_.blank;
  caret = start;
}

void TCustomMaskEdit::maskedChar(QChar ch) {
  QString text = QLineEdit::text();
  int caret = SelStart();
  const bool hadSelection = SelLength() > 0;
  if (hadSelection) clearSelectionMasked(text, caret);
  // A typed literal that stands at the caret steps over it.
  if (caret < info_.positions.size() && !info_.positions[caret].editable() &&
      info_.positions[caret].literal == ch) {
    int next = info_.firstEditable(caret + 1);
    if (next < 0) next = static_cast<int>(info_.positions.size());
    if (hadSelection) modified_ = true;
    SetEditTextWithCaret(text, next);
    return;
  }
  const int pos = info_.firstEditable(caret);
  // Past the last editable position, or when the position refuses the character, nothing is typed,
  // but a selection already cleared is still applied.
  if (pos < 0) {
    if (hadSelection) {
      modified_ = true;
      SetEditTextWithCaret(text, caret);
    }
    return;
  }
  const QChar c = MaskApplyCase(info_.positions[pos], ch);
  if (!MaskPositionAccepts(info_.positions[pos], c)) {
    if (hadSelection) {
      modified_ = true;
      SetEditTextWithCaret(text, caret);
    }
    return;
  }
  text[pos] = c;
  int next = info_.firstEditable(pos + 1);
  if (next < 0) next = static_cast<int>(info_.positions.size());
  modified_ = true;
  SetEditTextWithCaret(text, next);
}

void TCustomMaskEdit::maskedErase(bool backward) {
  QString text = QLineEdit::text();
  int caret = SelStart();
  if (SelLength() > 0) {
    clearSelectionMasked(text, caret);
  } else {
    // Backward blanks the nearest editable position before the caret and moves there: in "12-34"
    // with the caret at 3, position 1 is blanked and the caret goes to 1. Forward blanks at or
    // after the caret and leaves it in place.
    const int pos = backward ? info_.lastEditable(caret) : info_.firstEditable(caret);
    if (pos < 0) return;
    text[pos] = info_.blank;
    if (backward) caret = pos;
  }
  modified_ = true;
  SetEditTextWithCaret(text, caret);
}

bool TCustomMaskEdit::moveCaretMasked(int key, Qt::KeyboardModifiers mods) {
  // Any modifier leaves the key to the line edit, for example to extend a selection.
  if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  const int n = info_.positions.size();
  const int caret = cursorPosition();
  int target = -1;
  switch (key) {
    case vk::Right: {
      if (hasSelectedText()) {
        target = selectionStart() + static_cast<int>(selectedText().size());
        break;
      }
      // Right goes to the next editable position after the caret, or to the end; with mask "00-00"
      // and the caret at 1 it goes to 3, skipping the literal. Left goes to the previous editable
      // position. Home goes to the first editable position, and End to just after the last one.
      const int next = info_.firstEditable(caret + 1);
      target = next < 0 ? n : next;
      break;
    }
    case vk::Left: {
      if (hasSelectedText()) {
        target = selectionStart();
        break;
      }
      const int prev = info_.lastEditable(caret);
      target = prev < 0 ? caret : prev;
      break;
    }
    case vk::Home: {
      const int first = info_.firstEditable(0);
      target = first < 0 ? 0 : first;
      break;
    }
    case vk::End: {
      const int last = info_.lastEditable(n);
      target = last < 0 ? n : last + 1;
      break;
    }
    default: return false;
  }
  SetSel(target, 0);
  return true;
}
