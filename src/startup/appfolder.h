#pragma once

#include <QString>

// The folder that holds the program file, ending in exactly one '/'.
// Every data file of the book is addressed as AppFolder() + its relative name.
QString AppFolder();

// Tests run from their own folder; this points AppFolder() at a book folder of
// theirs instead. An empty text restores the program file's folder.
void setAppFolderForTesting(const QString &folder);
