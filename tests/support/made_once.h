#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Files that every process of a test run would make alike before its cases (an office its cases
// start on, built by the program's own start and writes), made once a run: the first process that
// asks makes them in a folder of its own, and the others take that folder. The folders are kept
// under the test program's build folder ("made-once"), each named by what made it: the test
// program's file (its size and time, so its code and the schema scripts among its resources)
// and the maker's own words (`inputs`: whatever else its files depend on, e.g. the number of
// rows). A program built again makes them anew; folders of its earlier builds older than a day go
// (never those of the build that asks, nor another test program's).
//
// `make(folder)` writes the files into `folder` (it may fail the test as a test does; its folder
// is then thrown away and nothing is kept). A process that asks while another one makes them
// waits until that one kept them (the folder appears under its name) or gave up (its lock on the
// name is let go, and this one makes them itself): a wait bounded as TestDeadline counts, the
// test failed naming it when it does not come.
//
// Returns the folder to copy from (never to change), or an empty text with the test failed.
QString MadeOnceARun(const char* name, const QByteArray& inputs, const std::function<void(const QString& folder)>& make);
