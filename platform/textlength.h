#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

// The length of a text as the office's text columns and text boxes count it: in characters,
// a character outside the basic plane (two UTF-16 units, four UTF-8 bytes) counting once,
// never in bytes. A column declared for 20 characters keeps 20 Chinese characters as it keeps
// 20 letters. Every box, grid cell, paste and post measures with these routines.
int TextLength(QStringView text);
// The same for UTF-8 bytes as the data layer keeps them.
int Utf8TextLength(const char* utf8, uint32_t size);
// The code units of the character at `at`: 2 for a character outside the basic plane (a high
// and a low surrogate), else 1. A text is stepped, typed and cut by whole characters.
int CharUnitsAt(QStringView text, qsizetype at);
// Whether `text` is one character of two code units (what one key press of a rare character
// carries).
bool IsSurrogatePair(QStringView text);
// Whether the position `at` falls between the two halves of one character beyond the basic
// plane: a range or a caret there is moved to a whole character's edge.
bool BetweenHalves(QStringView text, qsizetype at);
// `text` without the halves of characters in it (a surrogate without its other half, as a text
// cut inside a character beyond the basic plane holds): a half is no character to type or keep.
QString WithoutHalfCharacters(const QString& text);

// `text` cut to the longest beginning of at most `most` code units that `fits` takes with "..."
// after it, the cut on a whole character's edge, and "..." put after it; "..." alone where no
// beginning fits, and in a place narrower than "..." itself as many of its dots as fit (none
// where not one does): the sign is never shown cut. A longer beginning is taken to be never narrower, so the cut is found by
// halving: a text of tens of thousands of characters is measured a few dozen times, not once a
// character. Every cell, title and printed line that ends a text in "..." cuts it so.
QString CutWithDots(const QString& text, qsizetype most, const std::function<bool(const QString&)>& fits);

// The blanks around a code: every character the toolkit calls a space (the space, tabs, line
// ends, U+0085, the no-break space, the full-width blank and the other Unicode separators) and
// the characters that show nothing and join nothing (the zero-width space U+200B, the word
// joiner U+2060 and U+FEFF, the byte-order mark a pasted text may begin with). A code pasted
// with one of these around it looks like the code without it: to the clerk it is that code.
// The one list of them: the windows' trimming (TypedCode), the statements' (TypedCodeTerm) and
// the file's check of a stored code (StoredFormCondition) all take it from here.
bool IsCodeBlank(char32_t c);
// Every code point IsCodeBlank names, in increasing order (all are of the basic plane).
const QList<char16_t>& CodeBlanks();
// A code as the clerk typed it into a box, a filter or a search (a house code above all): the
// blanks around it (IsCodeBlank) dropped, as the type tree and the registers drop them. Letters
// are then compared without regard to case, as the tables compare codes; full-width letters and
// digits are other characters and stay as typed.
QString TypedCode(const QString& text);
// The SQL term of the text `expr` as TypedCode reads a code: without the blanks around it
// (IsCodeBlank). A statement trimming a code uses this term, never trim() alone (which drops the
// space only).
QString TypedCodeTerm(const QString& expr);
// The condition "the code kept in `field` is `code`" by the rule that reads codes: the stored
// text without the blanks around it (TypedCodeTerm), letters a to z without regard to case,
// against the code as TypedCode reads it. Every check that a new, renamed or trimmed code is
// free asks this one (the windows as the clerk saves, the start as it trims what another hand
// kept), so that a code kept with blanks around it is the code it reads as, and no second
// record takes it. The code is quoted whole (SqlQuote::Stored): a box may offer a name as another
// hand stored it, a nought byte included, and it names that name, never the text without it.
QString KeptCodeIs(const QString& field, const QString& code);
// The term KeptCodeIs compares: the code kept in `field` as that rule reads it, with its
// collation (a statement grouping the records that read as one code groups by it).
QString KeptCodeKey(const QString& field);
// The condition "the row's estate is `estate`" of a code unique within its estate: the estate
// code without regard to letter case, a row without an estate counting as the empty estate's.
// With KeptCodeIs, the one check that an estate's code is taken. The estate is a stored one (the
// operator's, the row's), quoted whole (SqlQuote::Stored).
QString KeptEstateIs(const QString& estate);
// The term KeptEstateIs compares, with its collation.
QString KeptEstateKey();
// The length `text` takes in its column: a code (a field of its dataset's CodeFields) is kept
// as TypedCode reads it, so the blanks typed around it do not count; any other text (a name, a
// remark) keeps its blanks, which count. Every box and cell limiting what is typed measures so.
int KeptTextLength(const QString& text, bool code);
// Whether `text` fits a limit of `limit` characters (0: no limit) as KeptTextLength counts it:
// the one test of every box, cell and grid paste that takes a clerk's text.
bool FitsTextLimit(const QString& text, int limit, bool code);

// “名称”最多能保存 20 个字符，输入的内容有 21 个字符，请删减后再保存。
// An empty `name` is called “文本”.
QString TextLengthRefusal(const QString& name, int limit, int length);
