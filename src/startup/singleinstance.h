#pragma once

// Whether another copy of the program runs for this user. The first call takes a lock
// in the user's runtime folder and holds it for the life of the process, so the running
// copy never counts itself; a lock left by a copy that died is taken over.
bool AnotherCopyRuns();
