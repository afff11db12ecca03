/*
 * Finds the engine folder, which is beside the program unless tests set another, and loads plugins
 * from it.
 */
#include "outside/enginefolder.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace {
QString s_folderForTesting;
}

QString EngineFolder()
{
    if (!s_folderForTesting.isEmpty())
        return s_folderForTesting;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/engine/");
}

void setEngineFolderForTesting(const QString &folder)
{
    // Adds a trailing slash when it is missing: /tmp/eng becomes /tmp/eng/, and an empty text
    // stays empty.
    s_folderForTesting = folder.isEmpty() || folder.endsWith(QLatin1Char('/'))
                             ? folder
                             : folder + QLatin1Char('/');
}

QObject *LoadEnginePluginObject(const QString &fileName)
{
    QPluginLoader loader(EngineFolder() + fileName);
    return loader.instance();
}
