#pragma once

#include <QString>

#include "platform/data/field.h"
#include "platform/variant.h"

// A number the clerk typed or pasted for a number field of type `type`, read as every number box
// reads its kind: ReadNumberBoxAmount for an amount (ftCurrency, ftBCD), ReadNumberBoxText for a
// number (ftFloat), ReadNumberBoxInteger for a whole number (every other number type), so that
// "1.5" is no whole number wherever one is typed. The one reading of a number field's typed text
// (the field given a text, the bound number editor); raises EConvertError for a text that is none.
Variant ReadTypedFieldNumber(TFieldType type, const QString& text);

// The whole numbers a field of a whole-number type keeps (64 bits: the office's files keep every
// whole-number column so, whatever its declared type). A typed number past them is refused naming
// them.
struct WholeReach {
  int64_t lo, hi;
};
WholeReach FieldWholeReach(TFieldType type);
