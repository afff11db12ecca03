#pragma once

// The start-up procedure: run at start, and again by the path picker once it has stored
// the reader's path. Stops a second copy, loads the reader path, records the version and
// shows the first window (the start window, or the path picker when no usable reader is
// stored). Returns false when another copy runs and this one must end.
bool Main();
