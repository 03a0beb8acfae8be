#pragma once

#include <string>
#include <vector>

// A power cut for tests of what a work leaves on the disk, run in a child process (runChild).
//
// Once called, the layer keeps what the disk surely holds of each folder it has seen and of the
// files in it: a folder is seen when it is named to the layer, or when SQLite opens a file in
// it, or a file in it is renamed, linked, deleted or synced; from then on its names and each
// file's bytes are taken as on the disk as they were. A file's bytes reach the disk at its sync
// (fsync, fdatasync: SQLite's or anyone's); a folder's names (files made, renamed, deleted) at
// the folder's sync. The operations counted are SQLite's writes and truncations, every sync of
// a file or a folder, and every rename, link and deletion of this process (counted from 1).
// At the `cutAt`th, the power goes before that operation is done: every folder seen is put
// back to the names its last sync left, each name holding the bytes its file had at its last
// sync (a file whose bytes were never synced is empty; a rename or deletion not followed by
// the folder's sync is undone), and the process dies as by SIGKILL. With `cutAt` 0 nothing is
// cut: the operations are only counted. Writes of the program's own (not through SQLite) are
// not counted: they reach the disk only by the sync that follows them.
void CutThePowerAt(int cutAt, const std::vector<std::string>& folders = {});

// The operations counted so far in this process.
int PowerCutOperations();

// One letter for each of them, in their order: w a write (SQLite's), t a truncation, s a file's
// sync, d a folder's sync, r a rename, l a link, u a deletion.
std::string PowerCutOperationKinds();
