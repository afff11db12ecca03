#pragma once

#include <QRegularExpression>
#include <QString>

// The one existence test of the program. It passes when the path names an ordinary,
// non-hidden file (symbolic links followed). Folders, devices, sockets and pipes fail.
// '*' and '?' in the last part of the path match as wildcards, without regard to letter
// case, and the test then passes when any ordinary file matches. Empty text searches the
// current folder.
bool FileTest(const QString &path);

// A file name pattern as the file test reads it: '*' and '?' are the only wildcards, every
// other character stands for itself, and letter case does not count. As on the system the
// book was first made for, a run of '?' at the end also matches fewer characters, none
// included ("reader?" finds "reader"), and a pattern ending in ".*" also finds names with
// no ending ("*.*" finds every name, "reader.*" finds "reader").
QRegularExpression WildcardPattern(const QString &pattern);
