#include "reader/failurereport.h"

#include "outside/messagebox.h"
#include "reader/readerrun.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler s_qtMessages = nullptr;

// A display that cannot be reached is fatal to a Qt application. The reason is on standard
// error already, so the reader ends as a failure should, not with an abort.
void endOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_qtMessages(type, context, message);
    if (type == QtFatalMsg)
        std::_Exit(ReaderFailed);
}

bool windowSystemAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

void ReportFailure(const QString &reason)
{
    std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);

    if (qApp) {
        MsgBox(reason, MsgError);
        return;
    }
    if (!windowSystemAvailable())
        return;
    // The reader's work needs no window: the application is made only for this box. It sees
    // none of the reader's arguments, so nothing there is taken for a Qt option.
    static int argc = 1;
    static char name[] = "lexivo-reader";
    static char *argv[] = {name, nullptr};
    s_qtMessages = qInstallMessageHandler(endOnFatal);
    QApplication app(argc, argv);
    MsgBox(reason, MsgError);
}
