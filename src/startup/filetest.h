#pragma once

#include <QString>

// The one existence test of the program. It passes when the path names an ordinary,
// non-hidden file (symbolic links followed). Folders, devices, sockets and pipes fail.
// '*' and '?' in the last part of the path match as wildcards, without regard to letter
// case, and the test then passes when any ordinary file matches. Empty text searches the
// current folder.
bool FileTest(const QString &path);
