#pragma once

class TADOConnection;

// Opens `connection` on a new database where its file is missing, as Open would make it there
// (its schema script run, its first rows written), from a file made once a process: Open makes a
// missing file by running the whole script, which is most of what a short test costs, so the
// first test of a process makes it that way in a folder of its own and each later one copies it.
// A test that registers another script for the file's name gets a file of that script. A file
// already there is opened as it is.
void OpenNewDatabase(TADOConnection* connection);
