// The checks of the stored forms as the release before wrote them, word for word, made from
// today's: a file of that release holds them.
#pragma once

#include <QRegularExpression>
#include <QString>

#include "platform/data/upgrade.h"

// `today` (a trigger's text) without the clause and the name of each of `columns`.
template <size_t N>
inline QString WithoutColumns(const QString& today, const char* const (&columns)[N]) {
  QString text = today;
  for (const char* column : columns) {
    const QString name = QRegularExpression::escape(QString::fromUtf8(column));
    text.remove(QRegularExpression(QString::fromUtf8("        WHEN [^\\n]*new\\.%1 IS NULL[^\\n]*\\n[^\\n]*\\n").arg(name)));
    text.remove(QRegularExpression(QString::fromUtf8(", %1(?=, | ON )").arg(name)));
  }
  return text;
}

// `today` (a check's text, or a condition) as the last release wrote it, word for word: it sought a
// nought byte as a text (CAST(x'00' AS TEXT), made again for every value a trigger judges), where
// today's seek it among the value's bytes, and judged an empty code by the trim. Today's take and
// refuse every value alike.
inline QString ChecksSeekingNoughtAsText(const QString& today) {
  static const QRegularExpression code(QString::fromUtf8(
      "\\(([^\\s()]+) IS NULL OR \\1 COLLATE BINARY = '' OR \\(\\((\\1 COLLATE BINARY BETWEEN '!' AND '~' OR \\1 COLLATE BINARY BETWEEN '一' AND '鿿'\\) AND "
      "\\(substr\\(\\1, -1\\) BETWEEN '!' AND '~' OR substr\\(\\1, -1\\) BETWEEN '一' AND '鿿'\\)) AND instr\\(CAST\\(\\1 AS BLOB\\), x'00'\\) = 0\\) OR "
      "\\(instr\\(CAST\\(\\1 AS BLOB\\), x'00'\\) = 0 AND (typeof\\(\\1\\) <> 'blob' AND length\\(\\1\\) = length\\(trim\\(\\1, [^\\n]*?\\)\\))\\)\\)"));
  static const QRegularExpression inBytes(QString::fromUtf8("instr\\(CAST\\(([^\\s(),]+) AS BLOB\\), x'00'\\)"));
  return QString(today)
      .replace(code, QString::fromUtf8("(\\1 IS NULL OR (instr(\\1, CAST(x'00' AS TEXT)) = 0 AND (((\\2) OR (\\3))))"))
      .replace(inBytes, QString::fromUtf8("instr(\\1, CAST(x'00' AS TEXT))"));
}

// `today` (a check's text, or a condition) as the release before the last wrote it, word for word:
// it sought a nought byte with char(0), a call made again for every row, compared a code's first
// character under its column's NOCASE, and took any code for whether an item is still charged
// (停止收费), where today's take only "是", "否" or nothing. Today's take and refuse every other
// value alike.
inline QString ChecksBeforeCheaperTests(const QString& today) {
  QString text = ChecksSeekingNoughtAsText(today)
                     .replace(QString::fromUtf8("CAST(x'00' AS TEXT)"), QString::fromUtf8("char(0)"))
                     .replace(QString::fromUtf8(" COLLATE BINARY BETWEEN '"), QString::fromUtf8(" BETWEEN '"));
  const QString x = QString::fromUtf8("new.停止收费");
  const QString stop = StoredColumnCondition(QString::fromUtf8("停止收费"), StoredForm::Code, x, CheckWords::Utf8File) +
                       QString::fromUtf8("\n            THEN RAISE(ABORT, '收费项目.停止收费 只能保存“是”、“否”或空值')\n");
  const QString code = ChecksSeekingNoughtAsText(StoredFormCondition(StoredForm::Code, x, CheckWords::Utf8File))
                           .replace(QString::fromUtf8("CAST(x'00' AS TEXT)"), QString::fromUtf8("char(0)"))
                           .replace(QString::fromUtf8(" COLLATE BINARY BETWEEN '"), QString::fromUtf8(" BETWEEN '")) +
                       QString::fromUtf8("\n            THEN CASE WHEN instr(new.停止收费, x'00') > 0 THEN RAISE(ABORT, "
                                         "'收费项目.停止收费 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, "
                                         "'收费项目.停止收费 只能保存前后没有空格的代码或名称') END\n");
  return text.replace(stop, code);
}

// `today` (a check's text) as the release before the last wrote it, word for word: its codes kept
// the blanks that show nothing (U+200B, U+2060, U+FEFF) around them, today's refuse them as the
// windows trim them.
inline QString ChecksTakingInvisibleBlanks(const QString& today) {
  return ChecksBeforeCheaperTests(today).replace(QString::fromUtf8("char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) ||"),
                                                QString::fromUtf8("char(9, 10, 11, 12, 13, 133, 8232, 8233) ||"));
}

// The condition of `form` as the release before the last wrote it, word for word: it sought a
// nought byte as bytes (x'00'), today's as a text (char(0)), and takes and refuses the same values.
inline QString ConditionSeekingNoughtAsBytes(StoredForm form, const QString& x) {
  return ChecksTakingInvisibleBlanks(StoredFormCondition(form, x, CheckWords::Utf8File)).replace(QString::fromUtf8("char(0)) = 0"), QString::fromUtf8("x'00') = 0"));
}

// The columns held to their form since the last release: the number of a save (保存编号), which
// that release took in any form.
inline const char* const kColumnsCheckedSinceLastRelease[] = {"保存编号"};

// `today` (a trigger's text) as the release before the last wrote it: taking the blanks that show
// nothing, seeking a nought byte as bytes, without the clause and the name of a save's number.
inline QString ChecksSeekingNoughtAsBytes(const QString& today) {
  return WithoutColumns(ChecksTakingInvisibleBlanks(today).replace(QString::fromUtf8("char(0)) = 0"), QString::fromUtf8("x'00') = 0")),
                        kColumnsCheckedSinceLastRelease);
}

// The words of a charge item held to their form since the release before (whether it is still
// charged, its formula, area, period and kind, as the item, its standards and its bills keep
// them) and the item a payment names, which that release took with blanks around them.
inline const char* const kItemWordsCheckedSinceLastRelease[] = {"停止收费", "计算公式", "收费面积", "收费周期", "收费类别", "收费项目"};

// `today` (a trigger's text) as the release before wrote it, which took an item's word with blanks.
inline QString ChecksTakingBlankItemWords(const QString& today) {
  return WithoutColumns(ChecksSeekingNoughtAsBytes(today), kItemWordsCheckedSinceLastRelease);
}

// The status words held to their form since the release before (a deposit movement's kind, a
// complaint's outcome, a house's use), which that release took with blanks around them.
inline const char* const kStatusesCheckedSinceLastRelease[] = {"操作类型", "处理结果", "使用状况"};

// `today` (a trigger's text) as the release before wrote it, which took a status with blanks.
inline QString ChecksTakingBlankStatuses(const QString& today) {
  return WithoutColumns(ChecksTakingBlankItemWords(today), kStatusesCheckedSinceLastRelease);
}

// The codes held to their form since the release before: the payments' method, which that
// release took with blanks around it.
inline const char* const kCodesCheckedSinceLastRelease[] = {"缴费方式"};

// `today` (a trigger's text) as the release before wrote it, which took a method with blanks.
inline QString ChecksTakingBlankMethods(const QString& today) {
  return WithoutColumns(ChecksTakingBlankStatuses(today), kCodesCheckedSinceLastRelease);
}

// The names a unique key compares, refused a nought byte since the release before the last: no earlier
// release's checks held a clause of them.
inline const char* const kNamesCheckedSinceLastRelease[] = {"客户名称", "保洁名称", "设备名称"};

// `today` (a trigger's text) as the release that took such a name wrote it: without the method's
// clauses, the clause and the name of each of those names, and an update's change of a value
// judged by the column's collation.
inline QString ChecksOfLastRelease(const QString& today) {
  QString text = ChecksTakingBlankMethods(today);
  text.replace(QString::fromUtf8(" COLLATE BINARY AND NOT "), QString::fromUtf8(" AND NOT "));
  return WithoutColumns(text, kNamesCheckedSinceLastRelease);
}

// The conditions of the release before the last, word for word: today's refuse a nought byte in
// a code, a year or a month besides, and are those otherwise.
inline QString ConditionBeforeNoughtBytes(StoredForm form, const QString& x) {
  QString text = ConditionSeekingNoughtAsBytes(form, x);
  const QString nought = QString::fromUtf8("instr(%1, x'00') = 0").arg(x);
  switch (form) {
    case StoredForm::Code:
      // "(x IS NULL OR (instr(...) = 0 AND (A OR B)))" was "(x IS NULL OR A OR B)".
      text.replace(QString::fromUtf8("(%1 AND (").arg(nought), QString());
      text.chop(2);
      break;
    case StoredForm::Year:
    case StoredForm::Month: text.replace(QString::fromUtf8(" AND ") + nought, QString()); break;
    case StoredForm::Date:
    case StoredForm::Money:
    case StoredForm::Name:
    case StoredForm::Number:
    case StoredForm::None: break;
  }
  return text;
}

// `today` (a trigger's text) as a release before the last wrote it: a code holding a nought byte
// refused with the words of one with blanks around it, no name refused one.
inline QString NoughtBytesRefusedAsBlanks(const QString& today) {
  static const QRegularExpression told(
      QString::fromUtf8("THEN CASE WHEN instr\\(new\\.\\S+, x'00'\\) > 0 THEN RAISE\\(ABORT, '[^']*'\\) ELSE (RAISE\\(ABORT, '[^']*'\\)) END"));
  QString text = ChecksOfLastRelease(today);
  return text.replace(told, QString::fromUtf8("THEN \\1"));
}

// `today` (a trigger's text) with each of today's conditions put back as the release before the
// last had it.
inline QString WithoutNoughtBytesRefused(const QString& today) {
  static const QRegularExpression clause(QString::fromUtf8("WHEN (?:new\\.(\\S+) IS NOT old\\.\\1 AND )?NOT (\\(new\\.(\\S+) IS NULL OR .*)\\n"));
  QString text = NoughtBytesRefusedAsBlanks(today);
  const QString last = ChecksOfLastRelease(today);
  for (const StoredForm form : {StoredForm::Code, StoredForm::Year, StoredForm::Month})
    for (auto it = clause.globalMatch(last); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString x = QString::fromUtf8("new.") + m.captured(3);
      if (m.captured(2) == ConditionSeekingNoughtAsBytes(form, x)) text.replace(m.captured(2), ConditionBeforeNoughtBytes(form, x));
    }
  return text;
}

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
    case StoredForm::Name:
    case StoredForm::Number:
    case StoredForm::None: break;
  }
  return ConditionBeforeNoughtBytes(form, x);
}

// Columns added to checked tables since the last release: the checks of that release and of the
// release before held no clause of them.
inline const char* const kColumnsAddedSinceLastRelease[] = {"原零头", "零头移动"};

// `today` (a trigger's text) without the clause and the name of a column added since.
inline QString WithoutColumnsAddedSince(const QString& today) { return WithoutColumns(today, kColumnsAddedSinceLastRelease); }

// The checks a file held while they took a nought byte: today's conditions as they were then,
// without the clauses of columns added after them.
inline const char* const kColumnsAddedSinceNoughtBytesTaken[] = {"零头移动"};
inline QString ChecksTakingNoughtBytes(const QString& today) {
  return WithoutColumns(WithoutNoughtBytesRefused(today), kColumnsAddedSinceNoughtBytesTaken);
}

// A check of the file as the release before the last wrote it: the last release's conditions,
// the check run before the row is written instead of after it, and the clause and name of a
// column added since left out.
inline QString CheckOfLastRelease(const QString& today) {
  static const QRegularExpression when(QString::fromUtf8("^(CREATE TRIGGER \\S+) AFTER (INSERT|UPDATE) "));
  return WithoutColumnsAddedSince(WithoutNoughtBytesRefused(today)).replace(when, QString::fromUtf8("\\1 BEFORE \\2 "));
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
      if (m.captured(2) == ConditionBeforeNoughtBytes(form, x)) text.replace(m.captured(2), PreviousCondition(form, x));
    }
  return text;
}
