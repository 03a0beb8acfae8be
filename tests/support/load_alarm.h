#pragma once

// A time cap on the process, as alarm() sets one but counted as the machine's load goes
// (TestDeadline): SIGALRM ends the process once `seconds` on an idle machine went by since the
// last Arm (counted from the watcher's first look after it, at most 200 ms later); Arm(0) lifts
// it. Arm is cheap enough to cap each of thousands of short steps. For work that may never end (a copy of a damaged file that loops, a
// build over a page with no room): the process ends where alarm() would have ended it, but a
// loaded machine, or a build of the sanitizers, gets the time it needs. A watcher thread looks at
// the cap at most every 200 ms. It ends at the test's time limit at the latest (TestTimeLeftMs).
namespace LoadAlarm {
void Arm(unsigned seconds);
}  // namespace LoadAlarm
