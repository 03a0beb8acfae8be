#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A write refused by one of the unique keys of the program's databases, told in the office's
// words: the record the key keeps single, with the values it was refused for ("该小区已有房屋代码
// H1"), never the key's internal name.
//
// `message` is a database's failure text, or a text holding one: SQLite's "UNIQUE constraint
// failed: index 'NAME'" (a key over expressions) or "UNIQUE constraint failed: T.a, T.b" (over
// columns), PostgreSQL's "duplicate key value violates unique constraint "NAME"" with its detail
// "Key (a)=(v) already exists.". `valueOf` gives the value the refused row holds in a column
// (empty when not known); PostgreSQL's detail gives values too. Returns `message` with the
// database's words replaced by the sentence, or an empty text when `message` holds no such
// refusal. A key the program does not know is told as a doubled record without its name;
// `known` (when given) says whether the key was one of the program's.
QString UniqueKeyRefusal(const QString& message, const std::function<QString(const QString& column)>& valueOf = {},
                         bool* known = nullptr);
