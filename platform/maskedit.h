#pragma once

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/exception.h"

// The single-line edit with an edit mask, as the office's editors expect it.
//
// Mask syntax: "body;save;blank".
//  body   - the positions of the text. Editable positions: L (letter, required), l (letter,
//           optional), A (letter or digit, required), a (optional), C (any character,
//           required), c (optional), 0 (digit, required), 9 (digit, optional), # (digit or
//           sign, optional). Literal positions: any other character; "/" stands for the date
//           separator and ":" for the time separator; "_" is a literal space; "\" makes the
//           next character a literal. Positionless flags: "!" (optional characters are kept
//           as leading blanks when Text is assigned), ">" (upper case follows), "<" (lower
//           case follows), "<>" (no case conversion).
//  save   - "0": Text holds only the editable characters; anything else (the default): Text
//           holds the literals too.
//  blank  - the character shown in an empty editable position; "_" by default.
//
// EditText is what the operator sees (literals and blank characters). Text is the value:
// blank characters become spaces and, when literals are not saved, literals are left out.
// Typing overwrites, the caret skips literals, and ValidateEdit refuses a text whose required
// positions are empty.

// The masked edit's validation failure.
class EDBEditError : public Exception { using Exception::Exception; };

// One position of a parsed mask.
struct MaskPosition {
  enum Kind { Literal, Letter, AlphaNum, AnyChar, Digit, DigitOrSign };
  Kind kind = Literal;
  bool required = false;
  QChar literal;           // the character shown for a literal position
  int caseRule = 0;        // 0 none, 1 upper, -1 lower
  bool editable() const { return kind != Literal; }
};

struct EditMaskInfo {
  QVector<MaskPosition> positions;
  bool saveLiterals = true;
  QChar blank = QLatin1Char('_');
  bool leadingBlanks = false;  // the "!" flag
  bool isMasked() const { return !positions.isEmpty(); }
  int firstEditable(int from) const;   // first editable position >= from, or -1
  int lastEditable(int before) const;  // last editable position < before, or -1
};

class QAction;
class QMenu;
// The entry of a line edit's standard menu that a key sequence (QKeySequence::Paste, ::Cut)
// stands for: the one naming that key after a tab ("粘贴(&P)\tCtrl+V"); null when none does.
QAction* StandardMenuAction(const QMenu* menu, int standardKey);

// Separators that "/" and ":" of a mask stand for.
inline constexpr char16_t kMaskDateSeparator = u'-';
inline constexpr char16_t kMaskTimeSeparator = u':';

EditMaskInfo ParseEditMask(const QString& mask);
// Whether `ch` may stand at a position of this kind (after case conversion).
bool MaskPositionAccepts(const MaskPosition& pos, QChar ch);
// The character after the position's case rule.
QChar MaskApplyCase(const MaskPosition& pos, QChar ch);
// The edit text of an empty masked edit: literals and blank characters.
QString MaskBlankEditText(const EditMaskInfo& info);
// The edit text that a value (Text) gives under the mask.
QString MaskTextToEditText(const EditMaskInfo& info, const QString& text);
// The value (Text) of an edit text.
QString MaskEditTextToText(const EditMaskInfo& info, const QString& editText);
// The first position whose content breaks the mask (empty required position or a character
// the position does not take), or -1 when the edit text is complete.
int MaskFirstInvalidPosition(const EditMaskInfo& info, const QString& editText);
// The platform's routine: `text` formatted by the mask as EditText, with blanks as spaces.
QString FormatMaskText(const QString& mask, const QString& text);

// Virtual key codes the editors compare (the platform's values) and shortcut flags.
namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
                     Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
}
inline constexpr int scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
// The platform key code of a Qt key (letters and digits as their upper-case code), 0 when
// there is none.
int VirtualKeyOf(int qtKey);
// Shortcut code of a key with its modifiers.
int ShortCutOf(int virtualKey, Qt::KeyboardModifiers modifiers);

class TCustomMaskEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCustomMaskEdit(QWidget* parent = nullptr);

  QString EditMask() const { return mask_; }
  void SetEditMask(const QString& mask);
  bool IsMasked() const { return info_.isMasked(); }
  const EditMaskInfo& MaskInfo() const { return info_; }

  // The value: without a mask the line's text; with one, see the file comment.
  QString Text() const;
  void SetText(const QString& text);
  // What is shown, literals and blanks included.
  QString EditText() const { return QLineEdit::text(); }
  void SetEditText(const QString& text);
  // Text() as the clerk typed, pasted or committed it: a character an editor of numbers or dates
  // narrowed as it came in ("２" shown as "2", NarrowInputChar) is given as it came, every other
  // one as shown. The message refusing what the clerk typed quotes it; a reader of numbers and
  // dates reads it as it reads the text shown. As shown under a mask, and once the text was set
  // by other means than typing. Characters the box put in on its own (PutWithOwnCharacters: the
  // separators it groups digits with) are no typing of the clerk's and are left out.
  QString TypedText() const;
  // TypedText with the characters shown at [start, start + length) replaced by `put`, as the
  // clerk typed them: the text a key or paste in that place would make.
  QString TypedTextWith(int start, int length, const QString& put) const;

  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int pos);
  void SetSel(int start, int length);
  void SelectAll() { selectAll(); }

  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  // The most characters the box takes (0: no limit), counted as KeptTextLength counts the text
  // the box would hold. A longer text set from a record is shown whole, never cut; typing stops
  // at the limit, and a paste or an input method's commit that does not fit whole is refused
  // whole with the clerk's message.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  // Whether `inserted`, typed or pasted over the selection, keeps the text within MaxLength.
  bool FitsMaxLength(const QString& inserted) const;
  // Tells the clerk that `inserted` does not fit (TextLengthRefusal naming LengthLimitName()).
  void RefuseOverLength(const QString& inserted) const;
  // The name of the value the box holds, for the message of the limit.
  virtual QString LengthLimitName() const { return QString(); }
  // Whether the box holds a code, which is kept without the blanks typed around it: those
  // blanks do not count against MaxLength. A box bound to a field asks the field (IsCode).
  virtual bool HoldsCode() const { return false; }

  // Raises EDBEditError and puts the caret on the first incomplete position when the text
  // does not satisfy the mask.
  virtual void ValidateEdit();
  // Asked before a typed change; false refuses it.
  virtual bool EditCanModify() { return true; }
  // Esc with a modified text: back to the text before editing.
  virtual void Reset();

  std::function<void(TCustomMaskEdit*)> OnChange;
  // Key hooks: a handler that zeroes the key stops its processing.
  std::function<void(TCustomMaskEdit*, int& key, Qt::KeyboardModifiers)> OnKeyDown;
  std::function<void(TCustomMaskEdit*, QChar& key)> OnKeyPress;

  // The character a Qt key event carries as the platform's character code: control codes for
  // Backspace (8), Tab (9), Enter (13), Esc (27) and Ctrl+letter (1..26); 0 when none.
  static QChar CharOfKeyEvent(const QKeyEvent* event);

  // Processes one typed character as the edit control would (masked overwrite typing or
  // plain insertion), after the key-press hooks. Half of a character (a lone surrogate) is
  // never typed.
  void TypeChar(QChar ch);
  // Types one whole character the key-press hooks left (TypedWhole): one code unit as TypeChar
  // types it; a character of two units whole, or not at all under a mask (a position of the
  // mask holds one unit), read-only or past MaxLength.
  void TypeWholeCharacter(const QString& whole);

  // The whole character a key press or an input method's commit types, while the key-press
  // hooks run for it (empty otherwise): one code unit, or the two of a character outside the
  // basic plane, whose first unit the hooks get as their key.
  const QString& WholeKeyPress() const { return wholeKeyPress_; }
  // Runs the key-press hooks for one whole character (one or two code units) with
  // WholeKeyPress set, then types what they left: a character whose first half they consumed is
  // dropped whole, never leaving half of it in the text.
  void TypeWholeChar(const QString& whole);

 protected:
  // Every change of the text (typed or assigned).
  virtual void Change();
  // Key-down and key-press steps; zero the key to stop it.
  virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
  virtual void KeyPress(QChar& key);
  virtual void KeyUp(int& key, Qt::KeyboardModifiers shift);
  // Selects the characters an input method's commit replaces (the event's range from the
  // caret) and shows the rest of the event, its new composition, without the committed text.
  // Answers whether a range was given: then typing the commit, or Backspace for an empty
  // one, replaces it.
  bool BeginInputMethodCommit(const QInputMethodEvent& e);
  // Types an input method's commit over the range the event replaces (BeginInputMethodCommit),
  // one whole character at a time as keys are typed; a commit that does not fit whole is
  // refused whole with the clerk's message, and a range replaced by nothing is deleted as
  // Backspace deletes a selection. The editors call it once they found the box writable.
  void TypeInputMethodCommit(QInputMethodEvent* e);
  // The whole character the hooks left of WholeKeyPress: its two units while they let the
  // first through as it was, else `key` alone.
  QString TypedWhole(QChar key) const;
  // Inserts a whole character of two code units at the caret, once TypeWholeCharacter found
  // that it may.
  virtual void InsertWholeCharacter(const QString& pair);
  // Every paste of the clerk's comes through Paste: the keys (Ctrl+V, Shift+Insert), the menu and
  // the middle button (which pastes the X selection, PastedClipboardText). It runs
  // PasteFromClipboard as typing of the clerk's, so that TypedText follows all it changes.
  void Paste();
  // Pastes the clipboard's text (as PastedText makes it) at the caret; an editor reading a paste
  // its own way puts its reading here.
  virtual void PasteFromClipboard();
  // The text the paste under way reads: the clipboard's, or the X selection's for a paste by the
  // middle button.
  QString PastedClipboardText() const;
  // The text a paste of `clipboard` puts in; as it is unless an editor reads it otherwise.
  virtual QString PastedText(const QString& clipboard) const { return clipboard; }
  virtual void CutToClipboard();

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // The middle button pastes the X selection through PasteFromClipboard, read as any paste is:
  // the line edit's own insertion would put it in unread, past the mask and the box's reader.
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The line edit's menu, its paste and cut those of the keys (PasteFromClipboard,
  // CutToClipboard), so that a text pasted from the menu is read as one pasted with Ctrl+V.
  void contextMenuEvent(QContextMenuEvent* event) override;

  // Puts an edit text with the caret and selection, without treating it as typing.
  void SetEditTextWithCaret(const QString& text, int caret, int selLength = 0);
  void TypeText(const QString& text);
  // Runs `put`, which shows a text that differs from the one shown only by characters `own`
  // tells (the separators a box groups digits with), or puts a text in whole: those characters
  // are the box's own, not the clerk's, and TypedText leaves them out.
  void PutWithOwnCharacters(const std::function<bool(QChar)>& own, const std::function<void()>& put);

 private:
  void onTextChanged();
  // Follows a change of the text shown with the text as typed (TypedText): the characters put in
  // before the caret by the typing under way (`typedHint_`, as it came) replace those they
  // stand for; a text set by other means is its own typed form.
  void FollowTypedText();
  void maskedChar(QChar ch);
  // Backspace (backward) or Delete: clears the selection, else the editable place before or
  // after the caret.
  void maskedErase(bool backward);
  void clearSelectionMasked(QString& text, int& caret);
  bool moveCaretMasked(int key, Qt::KeyboardModifiers mods);

  QString mask_;
  EditMaskInfo info_;
  QString textBeforeEdit_;
  bool modified_ = false;
  bool autoSelect_ = true;
  int maxLength_ = 0;
  bool settingQuietly_ = false;
  bool pastingSelection_ = false;
  QString wholeKeyPress_;
  // The text shown (`shownText_`) as typed (`typedText_`, as long), and what the key, paste or
  // input method's commit under way puts in as it came. `ownMarks_` (as long) marks with '1' each
  // character the box put in on its own; `ownChar_` tells them while the box puts text in.
  QString shownText_, typedText_, typedHint_;
  QByteArray ownMarks_;
  std::function<bool(QChar)> ownChar_;
  bool settingText_ = false;
  int typing_ = 0;  // a key, paste, cut or input method's commit of the clerk's under way
};
