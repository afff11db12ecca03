#pragma once

// Whether another copy of the program runs for this user. The first call locks a file in the
// user's runtime folder (flock) and holds it for the life of the process, so the running copy
// never counts itself. The kernel drops the lock the moment its holder ends, however it ends,
// and only the lock counts, never what the file holds: a file left behind, one written on
// another machine or by a process that is not this program keeps no copy from starting. A
// lock that cannot be taken for any other reason than another copy holding it lets the
// program start.
bool AnotherCopyRuns();

// Lets the next copy start: for a program that is ending, before its slow last steps (the
// music's thread may wait for a sound server that does not answer). This copy still never
// counts itself.
void ReleaseRunningCopy();
