#include "support/xdisplay.h"

#include <QDebug>
#include <QFile>
#include <QTest>

PrivateDisplay::~PrivateDisplay()
{
    stop();
}

bool PrivateDisplay::start(QSize screen, QString *error)
{
    // Xvfb picks a free number and writes it to its output.
    m_server.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted()) {
        *error = QStringLiteral("Xvfb did not start");
        return false;
    }
    if (!QTest::qWaitFor([this] { return m_server.canReadLine(); }, 20000)) {
        *error = QStringLiteral("Xvfb did not report its display");
        return false;
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();

    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted()) {
        *error = QStringLiteral("openbox did not start");
        return false;
    }
    const auto managed = [this] {
        return run(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QLatin1String("window id"));
    };
    if (!QTest::qWaitFor(managed, 20000)) {
        *error = QStringLiteral("openbox did not take over the display");
        return false;
    }
    return true;
}

void PrivateDisplay::stop()
{
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished();
        }
    }
    m_name.clear();
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

QString PrivateDisplay::run(const QString &tool, const QStringList &arguments, int *exitCode) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
        qWarning() << tool << arguments << "did not finish";
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList PrivateDisplay::windowsOf(qint64 pid, const QString &title) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void PrivateDisplay::key(const QString &window, const QString &keys) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                    window, QStringLiteral("key"), keys});
}

void PrivateDisplay::click(QPoint at) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QImage PrivateDisplay::screenshot(const QString &file) const
{
    // import now and then gives up on a busy display; a picture that is not there must not
    // pass for a blank screen.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QFile::remove(file);
        int exitCode = 0;
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file},
            &exitCode);
        const QImage image(file);
        if (!image.isNull())
            return image.convertToFormat(QImage::Format_RGB32);
        qWarning("import failed (exit code %d)", exitCode);
    }
    return {};
}
