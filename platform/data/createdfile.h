#pragma once

#include <QString>
#include <functional>

// TADOConnection::CreateDatabaseFile, telling `made` the temporary name of the new file as soon
// as that file exists, before anything is written into it and before it is put in place: it
// already is the file the name will hold (device, inode and birth time stay through the
// rename), so a note of the creation can name the very file, never whatever later lies there.
bool CreateDatabaseFileTelling(const QString& file, QString* error, const std::function<void(const QString& made)>& made);
