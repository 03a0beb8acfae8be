#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// The fields of a CSV text as an office suite writes it (comma, double quotes doubled inside a
// quoted field, lines ended by CR LF or LF), row by row; a quoted field may hold line ends.
inline std::vector<QStringList> ReadCsvRows(const QString& csv) {
  std::vector<QStringList> rows(1);
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < csv.size(); ++i) {
    const QChar c = csv[i];
    if (quoted) {
      if (c == QLatin1Char('"') && i + 1 < csv.size() && csv[i + 1] == QLatin1Char('"')) field += csv[++i];
      else if (c == QLatin1Char('"')) quoted = false;
      else field += c;
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',') || c == QLatin1Char('\n')) {
      rows.back() << field;
      field.clear();
      if (c == QLatin1Char('\n')) rows.emplace_back();
    } else if (c != QLatin1Char('\r')) {
      field += c;
    }
  }
  if (!field.isEmpty() || !rows.back().isEmpty()) rows.back() << field;
  if (rows.back().isEmpty()) rows.pop_back();
  return rows;
}

// Where two long texts first differ, for a failure message that does not print them whole:
// empty when they are equal.
inline std::string FirstDifference(const QString& got, const QString& expected) {
  if (got == expected) return std::string();
  qsizetype i = 0;
  while (i < got.size() && i < expected.size() && got[i] == expected[i]) ++i;
  return "lengths " + std::to_string(got.size()) + " and " + std::to_string(expected.size()) + ", first difference at " +
         std::to_string(i) + ": \"" + got.mid(i, 20).toStdString() + "\" against \"" + expected.mid(i, 20).toStdString() +
         "\"";
}
