#pragma once

#include <functional>
#include <string>

struct sqlite3;

// Tells a test what SQLite does to the files of this process, with no sleep guessing how long
// it takes to get there: a seat that pressed 存盘 while another holds the write lock is known to
// wait for it; a child killed in the middle of its work is known to have written.
//
// Once called, every file SQLite opens in this process afterwards goes through a layer that
// counts each lock SQLite asks for and is refused because another holds it (SQLite then waits
// and asks again), and each write. Files opened before the call are not watched.
void WatchSqliteFiles();

// The refused locks counted so far on files whose path ends with `fileName`.
int LockWaitsOn(const std::string& fileName);

// Called (on the waiting thread, inside SQLite's call) at each refused lock with the file's
// path; empty to stop. The work it does must not use SQLite.
void OnLockWait(std::function<void(const std::string& path)> call);

// Called (inside SQLite's call) before each write to a named file (a database, its journal or
// log; not SQLite's nameless temporary files); empty to stop. The work it does must not use SQLite.
void OnWrite(std::function<void()> call);

// Called (inside SQLite's call) after each write to a named file; empty to stop. The work it does
// must not use SQLite.
void OnWritten(std::function<void()> call);

// Called (inside SQLite's call) when a database file written since its last shared lock is let
// down to a shared lock or none: its write is over (committed, its journal already deleted or
// emptied; or rolled back). Empty to stop. The work it does must not use SQLite.
void OnWriteEnded(std::function<void()> call);

// A test's own connection `db` waits for a lock another seat holds up to `ms` on an idle machine,
// counted as the machine's load goes (TestDeadline), anew at each statement that meets one: a
// bound that a busy machine does not run out, where sqlite3_busy_timeout's bound is the same
// however slowly the other seat goes. For the test's connections that must get the lock (a seat
// paying beside a list, another seat's write held); a probe that must be refused keeps a short
// fixed wait.
void WaitForLocksAsTheLoadGoes(sqlite3* db, int ms);
