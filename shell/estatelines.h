#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class TDataSet;

// The lines of a list kept per estate and name: a charge item of 收费项目, a building of
// 楼宇资料. Two estates may keep the same name, and each keeps its own line; the ledger rows,
// grouped by their estate and name, are each given to exactly one line, so the lines add up
// to the rows.
class TEstateLines {
 public:
  // A line for `name` of `estate`, after the lines so far; its index. A name the estate already
  // keeps gets no second line: its existing index is returned.
  int Add(const QString& estate, const QString& name);
  // A line for each row of `rows` in order (its 小区代码 and its `nameField`, as Add): the names
  // of the lines, each line's name at its index.
  QStringList AddRows(TDataSet* rows, const QString& nameField);
  // Another name the line `line` is found by (a building by its code and by its name).
  void AddName(int line, const QString& name);
  // The line of the rows of `estate` named `name`: the estate's own line, else the line kept
  // without an estate (which belongs to every estate of the office); rows whose estate is not
  // known (no house keeps their code) belong to the line of that name of the lowest estate
  // code, whatever order the lines were added in. -1 when there is no such line: the rows of
  // one estate never count on another estate's line.
  int LineOf(const QString& estate, const QString& name) const;
  // The line a ledger row of `estate` under the name `name` as stored is on, made after the
  // lines so far when none is: the line LineOf finds; else a line of that estate for the name
  // (an item another estate keeps, one since deleted, a name another tool wrote); a row
  // without a name (`name` null) on its estate's line of NoName(). `names` holds the lines'
  // names by index and gets the name of a line made. Every row is on exactly one line.
  int LineTaking(const QString& estate, const QString& name, QStringList& names);
  // The name of the line of rows without a name.
  static QString NoName();
  // Whether a row's name as stored is no name: null or an empty text, either shown as NoName().
  static bool IsNoName(const QString& name);
  int Count() const { return int(estates_.size()); }
  QString EstateOf(int line) const { return estates_.value(line); }

 private:
  static QString key(const QString& text);
  QVector<QString> estates_;
  QHash<QString, int> exact_;  // estate + name -> line
  QHash<QString, int> lowest_;  // name -> line of the lowest estate code
  QHash<QString, int> unnamed_;  // estate -> line of its rows without a name
  void offerLowest(const QString& name, int line);
};
