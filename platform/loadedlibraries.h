#pragma once

#include <QString>

#include "platform/exception.h"

// The libraries the program loads at the first call of one of their functions (loadedlibraries.cpp):
// the company database's client and the print server's library.
enum class LoadedLibrary { CompanyDatabase, PrintServer };

// Empty when `library` loads with every function the program calls of it; else what the clerk
// reads of it, in Chinese, naming the library file and what is wrong (not found, or a function
// missing). Found once, at the first asking. The window that needs the library asks first and
// tells the clerk; the program goes on without it.
QString LoadedLibraryProblem(LoadedLibrary library);

// A connection that cannot be made because the company database's client library cannot be
// loaded: its message is LoadedLibraryProblem's.
class ELibraryMissing : public EDatabaseError { using EDatabaseError::EDatabaseError; };

// What the clerk reads of a connection that failed with `e`: the missing library when that was
// the cause, else `otherwise`.
QString ConnectionRefusal(const Exception& e, const QString& otherwise);
