/*
 * Gives tests a new SQLite database in a temporary folder, reached through a Jet-style connection
 * string, with helpers that build queries on it or read one value. It also provides a data link
 * that logs each notification as a short text, which take() hands over and clears.
 */
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/ado.h"

// A new SQLite database file in a temporary folder, opened through a Jet connection string.
struct SqliteFixtureDb {
  // Declared before conn, so the folder exists when the constructor builds the path, and conn is
  // destroyed before the folder is removed.
  QTemporaryDir dir;
  TADOConnection conn;
  explicit SqliteFixtureDb(const QString& name = QStringLiteral("test")) {
    conn.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/%2.mdb;Persist Security Info=False").arg(dir.path(), name);
    conn.Open();
  }
  std::unique_ptr<TADOQuery> query(const QString& sql) {
    auto q = std::make_unique<TADOQuery>();
    q->SetConnection(&conn);
    q->SQL.Clear();
    // Each line of the text becomes its own SQL line.
    for (const QString& line : sql.split(QLatin1Char('\n'))) q->SQL.Add(line);
    return q;
  }
  Variant scalar(const QString& sql) {
    auto q = query(sql);
    q->Open();
    // Null when the query returns no rows; otherwise the first field of the first row.
    return q->IsEmpty() ? Variant::null() : q->Fields()[0]->Value();
  }
};

// Records every notification a data link receives, as short texts.
class RecordingLink : public TDataLink {
 public:
  std::vector<std::string> log;
  // The clear() call leaves the log surely empty after the move, so each take() returns only the
  // notifications since the last one.
  std::vector<std::string> take() { auto l = std::move(log); log.clear(); return l; }

 protected:
  void ActiveChanged() override { log.push_back(Active() ? "Active" : "Inactive"); }
  void DataSetChanged() override { log.push_back("Changed"); }
  void DataSetScrolled(int distance) override { log.push_back("Scrolled " + std::to_string(distance)); }
  void LayoutChanged() override { log.push_back("Layout"); }
  // "*" marks a change to the whole record rather than to one field.
  void RecordChanged(TField* f) override { log.push_back("Record " + (f ? f->FieldName().toStdString() : std::string("*"))); }
  void EditingChanged() override { log.push_back(Editing() ? "Editing" : "NotEditing"); }
  void UpdateData() override { log.push_back("UpdateData"); }
  void CheckBrowseMode() override { log.push_back("CheckBrowse"); }
  void AllRowsRead() override { log.push_back("AllRead"); }
};

using Log = std::vector<std::string>;
