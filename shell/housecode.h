#pragma once

#include <QString>

// Whether the house code `column` holds is `codeExpr` (an SQL term) by the letter rule over the
// whole text (SqlQuote::StoredKey): the column's index finds the few rows of the code as far as
// its NOCASE reads (a nought byte ends that reading), the whole text decides among them.
QString SameHouseCodeTerm(const QString& column, const QString& codeExpr);
