#include "enginestartconditions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

#include <unistd.h>

namespace {

// Qt WebEngine's own switches.
constexpr char DisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char HelperProgramPath[] = "QTWEBENGINEPROCESS_PATH";

bool runningAsRoot()
{
    // Chromium looks at the real user; a program set to run as root is root all the same.
    return getuid() == 0 || geteuid() == 0;
}

// The engine's helper program, where Qt WebEngine looks for it.
bool helperProgramFound()
{
    const QString fromEnvironment = qEnvironmentVariable(HelperProgramPath);
    const QString name = QStringLiteral("/QtWebEngineProcess");
    const QStringList candidates =
        !fromEnvironment.isEmpty()
            ? QStringList{fromEnvironment}
            : QStringList{QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name,
                          QCoreApplication::applicationDirPath() + name};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).isExecutable();
    }
    return false;
}

} // namespace

EngineStartConditions::~EngineStartConditions()
{
    if (m_switchSet)
        qunsetenv(DisableSandbox);
}

QString EngineStartConditions::prepare()
{
    if (!helperProgramFound())
        return QStringLiteral("the web engine's helper program QtWebEngineProcess is missing");
    if (runningAsRoot() && !qEnvironmentVariableIsSet(DisableSandbox)) {
        qputenv(DisableSandbox, "1");
        m_switchSet = true;
    }
    return {};
}
