#pragma once

class TADOConnection;

// Opens `connection` on a new database where its file is missing, as Open would make it there
// (its schema script run, its first rows written), from a file made once a run: Open makes a
// missing file by running the whole script, which is most of what a short test costs, so the
// first process of the run that needs it makes it that way in a folder kept under the build tree
// (MadeOnceARun, named by the file's name, its script and the test program) and every test copies
// it. A test that registers another script for the file's name gets a file of that script. A file
// already there is opened as it is.
void OpenNewDatabase(TADOConnection* connection);
