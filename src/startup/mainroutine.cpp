/*
 * Runs start-up: returns early when another copy holds the lock, loads the reader path, rewrites
 * the stored version only when it differs, and picks the first window.
 */
#include "startup/mainroutine.h"

#include "outside/registryaccess.h"
#include "startup/filetest.h"
#include "startup/firstframe.h"
#include "startup/globals.h"
#include "startup/singleinstance.h"
#include "startup/version.h"
#include "windows/pathpicker.h"
#include "windows/startwindow.h"

bool Main()
{
    if (AnotherCopyRuns())
        return false;

    qint32 type = RegistryAccess::StringValue;
    ReaderPath = Registry().ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type);

    const QString version = Version::text();
    type = RegistryAccess::StringValue;
    const QString stored =
        Registry().ReadValue(RegistryAccess::LocalMachine, SettingsKeyUpper, VersionValue, type);
    // A stored "2.2.0" differs from "2.3.0" and is replaced.
    if (stored != version) {
        type = RegistryAccess::StringValue;
        Registry().WriteValue(RegistryAccess::LocalMachine, SettingsKeyUpper, VersionValue, version, type);
    }

    // FileTest on an empty path searches the current folder and passes when it holds any ordinary
    // file, so emptiness is checked on its own.
    const bool readerFound = FileTest(ReaderPath);
    const bool readerEmpty = ReaderPath.isEmpty();
    // What the window's first frame does not show (the music) waits until it is on screen.
    ExpectFirstFrame();
    if (readerFound && !readerEmpty)
        StartWindow::showNew();
    else
        PathPicker::showNew();
    return true;
}
