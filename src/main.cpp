#include "startup/mainroutine.h"
#include "startup/singleinstance.h"
#include "windows/appicon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A second copy ends before it opens a display, reads a setting or shows anything.
    if (AnotherCopyRuns())
        return 0;

    // No Qt::AA_ShareOpenGLContexts here, although the movies' web engine asks for it: it makes
    // every start create an OpenGL context first (measured: some 170 ms on software OpenGL).
    // The engine plugin initialises the web engine itself once the first window is painted.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dovrane"));
    QApplication::setApplicationName(QStringLiteral("Lexivo"));
    QApplication::setWindowIcon(AppIcon());
    // The next copy may start as soon as this one is ending: after "Exit" or the last window,
    // before the windows, the movie engine and the music are taken down. Connected first, so
    // it runs before anything else that waits for the end.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &ReleaseRunningCopy);

    if (!Main())
        return 0;
    return QApplication::exec();
}
