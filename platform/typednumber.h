#pragma once

#include <QString>
#include <optional>

#include "platform/format.h"
#include "platform/money.h"

// A number or an amount as a clerk types, pastes or imports it, read alike by every number box,
// grid cell, pasted or imported cell, price box and designer field of the program.
//
// The text: blanks around it; an input method's full-width characters count as the ASCII ones
// ("１２３．５", "－５", "１，２３４"); an optional sign "+" or "-"; digits, in groups of three
// separated by "," from the first group on ("1,234,567.5"; "1,23" and "12,34" are no number);
// an optional "." and decimals; an optional exponent ("1.5E3"). Nothing else.
//
// An amount is money to the ten-thousandth: more decimals are rounded half to even, and its
// absolute value must stay below 100,000,000,000 (kMoneyLimitUnits), else it is refused.

// The typed text in its plain form ("-1234.5", "15E2"): no blanks, no separators, ASCII only;
// nothing for a text that is no number.
std::optional<QString> PlainNumberText(const QString& text);

bool TryReadTypedNumber(const QString& text, double& value);
// The same, refusing a text that is no number with TypedNumberRefusal (EConvertError).
double ReadTypedNumber(const QString& text);
// A whole number within the 64-bit range ("1,200" → 1200); "1.5" is refused.
bool TryReadTypedInteger(const QString& text, int64_t& value);
// The same, raising EConvertError with the clerk's message: no number, no whole number, or a
// whole number past the 64-bit range (WholeNumberRangeRefusal).
int64_t ReadTypedInteger(const QString& text);

// An amount; nothing for no number or an amount at or past the limit. `refusal` (if given)
// receives the clerk's message.
std::optional<Money> TryReadTypedAmount(const QString& text, QString* refusal = nullptr);
// The same, raising EConvertError with the clerk's message.
Money ReadTypedAmount(const QString& text);

// A number typed or pasted into a number box (the bound number editor, a grid's number cell typed
// or pasted into, the grid's number filter, a price box, a margin box, the designer's length and
// width boxes): blanks around it dropped, an input method's full-width characters as the ASCII
// ones, and every thousands separator dropped wherever it stands, so that "12,5" is 125 as typing
// the digits 1, 2, 5 makes it and "1,000" is 1000; then read as TryReadTypedNumber reads. One rule
// for every box that takes a number the clerk types.
// The separators are those of `settings`: the office's profile ("." the decimal point, "," the
// thousands mark) unless the box reads with other ones, as a box taking "," for the decimal
// point does (DecimalCommaBoxSettings).
// The text with its thousands separators dropped and "." or "," as the decimal separator.
QString NumberBoxPlainText(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
bool TryReadNumberBoxText(const QString& text, double& value,
                          const FormatSettings& settings = DefaultFormatSettings());
// The same, refusing a text that is no number with TypedNumberRefusal (EConvertError).
double ReadNumberBoxText(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
// An amount typed into a number box (a money cell, the price box), read as above and then to the
// ten-thousandth as TryReadTypedAmount reads it; `refusal` (if given) receives the clerk's message.
std::optional<Money> TryReadNumberBoxAmount(const QString& text, QString* refusal = nullptr,
                                            const FormatSettings& settings = DefaultFormatSettings());
Money ReadNumberBoxAmount(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
// A whole number typed into a number box whose reach is lo..hi, read as above: the one reading of
// every whole-number box. Refused, `refusal` (if given) receives the clerk's message: a text that
// is no number TypedWholeNumberRefusal, a number with a fraction ("1.5") TypedIntegerRefusal, a whole
// number past the reach (however many digits it has) WholeNumberRangeRefusal naming the reach.
std::optional<int64_t> TryReadNumberBoxWhole(const QString& text, int64_t lo, int64_t hi, QString* refusal = nullptr,
                                             const FormatSettings& settings = DefaultFormatSettings());
// The same, raising EConvertError with the clerk's message.
int64_t ReadNumberBoxWhole(const QString& text, int64_t lo, int64_t hi,
                           const FormatSettings& settings = DefaultFormatSettings());
// A whole number typed into a number box (an integer cell) within the 64-bit range; "1.5" is refused.
bool TryReadNumberBoxInteger(const QString& text, int64_t& value,
                             const FormatSettings& settings = DefaultFormatSettings());
int64_t ReadNumberBoxInteger(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
// The same for a box whose number is an int (a count, a font size, a year, a month): a whole
// number past the int range is no number such a box takes.
bool TryReadNumberBoxInt(const QString& text, int& value, const FormatSettings& settings = DefaultFormatSettings());
// The separators of a box that takes "," as the decimal point as well as "." (the designer's page
// options, frame width box and inspector): it has no thousands mark, so "12,5" and "12.5" are
// both 12.5 there and "1,234.5" is no number.
const FormatSettings& DecimalCommaBoxSettings();

// “12,34”不是有效的数字，请输入数字，例如 1234.5 或 1,234.5。
QString TypedNumberRefusal(const QString& text);
// What a whole-number box says of a text that is no number at all, its example an integer
// written as the box reads one: “abc”不是有效的整数，请输入整数，例如 1234 或 1,234。 (a box
// without a thousands mark: 例如 1234。)
QString TypedWholeNumberRefusal(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
// “12.5”不是整数，请输入整数。
QString TypedIntegerRefusal(const QString& text);
// “13”超出范围，请输入 1 到 12 之间的整数。
QString WholeNumberRangeRefusal(const QString& text, int64_t lo, int64_t hi);
