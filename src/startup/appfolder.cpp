/*
 * Returns the program's folder, or the folder tests set in its place, with a '/' added when it
 * does not already end in one.
 */
#include "startup/appfolder.h"

#include <QCoreApplication>

namespace {
QString &testFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString AppFolder()
{
    QString folder = testFolder().isEmpty() ? QCoreApplication::applicationDirPath() : testFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void setAppFolderForTesting(const QString &folder)
{
    testFolder() = folder;
}
