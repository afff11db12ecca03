#pragma once

#include <QObject>
#include <QString>

// The book's "engine" folder, beside the program: the parts of the program that are loaded
// only once they are needed (the movie and sound engines, the printer count), so that the
// program itself starts without them. Ends in '/'.
QString EngineFolder();

// Tests run from their own folder; this points EngineFolder() at another folder (the built
// book's engine, or one without it). An empty text restores the folder beside the program.
void setEngineFolderForTesting(const QString &folder);

// Loads the plugin `fileName` of the engine folder and gives its root object as `Interface`;
// nullptr when it is missing or is not such a plugin. The root object belongs to the thread
// that loads the plugin first.
QObject *LoadEnginePluginObject(const QString &fileName);
template <class Interface>
Interface *LoadEnginePlugin(const QString &fileName)
{
    return qobject_cast<Interface *>(LoadEnginePluginObject(fileName));
}
