#pragma once

#include <QString>

// The libraries a test's child process can load first (LD_PRELOAD), built beside the test
// programs. Their paths are compiled into one generated source of the build folder
// (preloads.cpp.in), never onto the test programs' compile lines: a build folder's path there
// would make every source of another clone's build miss the compiler cache.

// Makes every file lock of the process fail, as on a file system without lock support.
QString NoLocksPreloadLibrary();

// Kills the process at the rename of a file (rename, renameat2; KILL_AT_RENAME_OF names a part of
// the file's name), or at its removal (unlink, unlinkat; KILL_AT_REMOVE_OF).
QString KillAtRenamePreloadLibrary();

// Shows every file whose path holds the text ONE_INODE_FOR names under inode 1 and without a
// birth time (stat, statx by path), as a network share may show its files.
QString OneInodePreloadLibrary();

// Hides the libraries whose file name holds the text NO_LIBRARY names (dlopen fails) and the
// function named NO_FUNCTION (dlsym finds it nowhere).
QString NoLibraryPreloadLibrary();

// The value of LD_PRELOAD that loads `library` first in a child. Under AddressSanitizer the
// sanitizer's runtime must come before every other library (else the child ends at its start),
// so it is named before `library`.
QString PreloadFirst(const QString& library);
