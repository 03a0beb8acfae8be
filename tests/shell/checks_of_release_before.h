// The checks of the stored forms as the release before wrote them, word for word, made from
// today's: a file of that release holds them.
#pragma once

#include <QRegularExpression>
#include <QString>

#include "platform/data/upgrade.h"

// The conditions of the checks of the release before, word for word: today's take nearly every
// value by a cheaper test first, and must take and refuse exactly the same values.
inline QString PreviousCondition(StoredForm form, const QString& x) {
  switch (form) {
    case StoredForm::Date: return QString::fromUtf8("(%1 IS NULL OR (datetime(%1, '+0 days') IS %1 AND substr(%1, 1, 4) <> '0000'))").arg(x);
    case StoredForm::Code:
      return QString::fromUtf8("(%1 IS NULL OR (typeof(%1) <> 'blob' AND length(%1) = length(trim(%1, char(9, 10, 11, 12, 13, 133, 8232, 8233) || "
                               "' \u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u202f\u205f\u3000'))))")
          .arg(x);
    case StoredForm::Money:
      return QString::fromUtf8("(%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND %1 > -100000000000 AND %1 < 100000000000 AND "
                               "CAST(%1 * 10000 + ((%1 > 0) - (%1 < 0)) * 0.5 AS INTEGER) / 10000.0 = %1))")
          .arg(x);
    case StoredForm::Year:
    case StoredForm::Month:
    case StoredForm::None: break;
  }
  return StoredFormCondition(form, x);
}

// Columns added to checked tables since the last release: the checks of that release and of the
// release before held no clause of them.
inline const char* const kColumnsAddedSinceLastRelease[] = {"原零头", "零头移动"};

// `today` (a trigger's text) without the clause and the name of a column added since.
inline QString WithoutColumnsAddedSince(const QString& today) {
  QString text = today;
  for (const char* column : kColumnsAddedSinceLastRelease) {
    const QString name = QString::fromUtf8(column);
    text.remove(QRegularExpression(QString::fromUtf8("        WHEN [^\\n]*new\\.%1 IS NULL[^\\n]*\\n[^\\n]*\\n").arg(name)));
    text.replace(QString::fromUtf8(", %1,").arg(name), QString::fromUtf8(","));
  }
  return text;
}

// A check of the file as the last release wrote it: today's conditions, the check run before the
// row is written instead of after it, and the clause and name of a column added since left out.
inline QString CheckOfLastRelease(const QString& today) {
  static const QRegularExpression when(QString::fromUtf8("^(CREATE TRIGGER \\S+) AFTER (INSERT|UPDATE) "));
  return WithoutColumnsAddedSince(today).replace(when, QString::fromUtf8("\\1 BEFORE \\2 "));
}

// A check of the file as the release before wrote it: each of today's conditions in `today`
// (a trigger's text) put back as that release had it, run before the row, and the clause and
// name of a column added since left out.
inline QString CheckOfReleaseBefore(const QString& today) {
  static const QRegularExpression clause(QString::fromUtf8("WHEN (?:new\\.(\\S+) IS NOT old\\.\\1 AND )?NOT (\\(new\\.(\\S+) IS NULL OR .*)\\n"));
  QString text = CheckOfLastRelease(today);
  const QString stripped = text;
  for (const StoredForm form : {StoredForm::Date, StoredForm::Money, StoredForm::Code})
    for (auto it = clause.globalMatch(stripped); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString x = QString::fromUtf8("new.") + m.captured(3);
      if (m.captured(2) == StoredFormCondition(form, x)) text.replace(m.captured(2), PreviousCondition(form, x));
    }
  return text;
}
