#pragma once

#include <QString>

// The source tree this program was built from. A program run from its build folder takes its
// fonts and shipped report templates from there (an installed program has them beside it), and
// the tests read the templates, schemas and old files of the tree through it.
// The path is compiled into one generated source of its own (sourcetree.cpp of the build
// folder), never onto the compile line of the other sources: there it would change every
// command of a build in another clone, and the compiler cache would hit nothing.
QString SourceTreeDir();
