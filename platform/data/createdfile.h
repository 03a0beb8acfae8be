#pragma once

#include <QString>
#include <functional>

// TADOConnection::CreateDatabaseFile, telling `made` the temporary name of the new file once
// that file is whole and on the disk, before it is put in place: it then holds what the file
// under the name will hold (its first page the random stamp of its one commit), so a note of the
// creation can name the very file by what it holds, never whatever later lies there.
bool CreateDatabaseFileTelling(const QString& file, QString* error, const std::function<void(const QString& made)>& made);
