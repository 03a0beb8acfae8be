#pragma once

#include <sys/types.h>

// The end of the processes a test starts, as every wait of the tests ends them: a process that
// did not end in time is killed with every process it started, and reaped within a bound.

// Kills process `pid` and every process under it, however deep, whatever group or session each
// put itself in (a converter's worker, a shell's background job, a seat's tools): each is
// stopped first, so that none starts another while the rest are looked for, then all are
// killed. The test program's own processes outside the tree are untouched.
void KillProcessTree(pid_t pid);

// Waits for the end of `pid`, a child of this process, at most `ms` on an idle machine, counted
// as the machine's load goes (TestDeadline): true once it ended and was reaped, with its wait status in
// `status`; false when it still runs (or was no child of this process).
bool ReapWithin(pid_t pid, int ms, int* status);

// Whether `pid` still runs: false once it ended (a zombie waiting for its parent has ended) or
// is gone.
bool ProcessRuns(pid_t pid);

// Waits until `pid` no longer runs (ProcessRuns), at most `ms` on an idle machine, counted as
// the machine's load goes: whether it
// ended in that time. For a process that is not this one's child (another's, or one whose parent
// ended), whose end can only be looked for.
bool EndsSoon(pid_t pid, int ms);
