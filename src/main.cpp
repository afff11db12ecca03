#include "startup/mainroutine.h"
#include "startup/singleinstance.h"
#include "windows/appicon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A second copy ends before it opens a display, reads a setting or shows anything.
    if (AnotherCopyRuns())
        return 0;

    // The movies' web engine is loaded from a plugin later on; it shares OpenGL contexts with
    // the windows, which has to be settled before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dovrane"));
    QApplication::setApplicationName(QStringLiteral("Lexivo"));
    QApplication::setWindowIcon(AppIcon());

    if (!Main())
        return 0;
    return QApplication::exec();
}
