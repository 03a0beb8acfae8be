#pragma once

// A power cut for tests of what a write leaves on the disk, run in a child process (runChild).
//
// Once called, every file SQLite opens in this process goes through a layer that keeps what the
// disk surely holds of it, by its inode: the file as it was when first opened (one SQLite makes
// then: nothing), then as it was at each sync. At the `cutAt`th write, sync, truncation or
// deletion that SQLite asks for (counted from 1), the power goes: before that operation is done,
// every file of the folders seen that the layer knows, under whatever name it bears now (a copy
// synced and then renamed over the live file too), is put back to what the disk surely held (a
// file made and never synced is gone; one deleted stays deleted), and the process dies as by
// SIGKILL. With `cutAt` 0 nothing is cut: the operations are only counted. Files written
// without SQLite are taken as on the disk: the program syncs those before it goes on.
void CutThePowerAt(int cutAt);

// The writes, syncs, truncations and deletions counted so far in this process.
int PowerCutOperations();
