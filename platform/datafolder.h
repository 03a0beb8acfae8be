#pragma once

#include <QString>
#include <QStringList>

// The one folder that holds the program's databases (kelo.db, tongyong.db, data/data.db) and
// its report templates. It is found the same way wherever the program is started:
//   1. the folder given by SetDataFolder (the command-line option --data-dir DIR),
//   2. else the folder named by the environment variable ESTATE_DATA_DIR,
//   3. else the platform's per-user application-data folder.
// The returned path is absolute and has no trailing separator; the folder is not created here.

inline constexpr const char* kDataFolderVariable = "ESTATE_DATA_DIR";
inline constexpr const char* kDataFolderOption = "--data-dir";

// Sets the folder explicitly (an empty text clears the override).
void SetDataFolder(const QString& folder);

// The data folder as described above.
QString DataFolder();

// A file (or sub-path such as "data/data.db") inside the data folder.
QString DataFilePath(const QString& name);

// Reads "--data-dir DIR" or "--data-dir=DIR" from a command line and calls SetDataFolder.
// Returns false (and leaves the folder unchanged) when the option has no value.
bool ApplyDataFolderOption(const QStringList& arguments);

// The report templates the program ships (*.frf), found where the program is: the folder
// "templates" beside the executable or "share/estate-office/templates" above it (an installed
// copy, as `cmake --install` lays it out), else the templates/ folder of the source tree the
// program was built from (its path compiled in). Empty when none of them holds a template.
QString ShippedTemplatesFolder();

// What putting the shipped templates into the data folder did.
struct TemplatesInstalled {
  QStringList copied;  // names of the templates copied into the data folder
  QString problem;     // Chinese text when a template could not be copied or none were found
};

// Copies each shipped template the data folder lacks into it (creating the folder), so a new
// data folder prints at once. A template already there, the shipped one or the office's own
// changed one, is never replaced: each copy is written under a hidden name and then linked to
// its name only while no file has that name (two programs starting together copy each
// template once). Called at every start, after the databases are prepared.
TemplatesInstalled InstallShippedTemplates();
