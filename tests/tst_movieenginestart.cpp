// The real program with its movie engine: the web engine behind the movies is loaded from a
// plugin after the first window is painted, long after the application object exists.
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

class TestMovieEngineStart : public QObject {
    Q_OBJECT
private slots:
    void engineStartsInTheRunningProgram();
};

void TestMovieEngineStart::engineStartsInTheRunningProgram()
{
    TestEnvironment env;
    // A usable reader path, so the start window opens and plays its movie.
    QDir().mkpath(env.root() + QStringLiteral("/config/Dovrane"));
    QFile settings(env.settingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[SOFTWARE]\nDovrane\\Lexivo\\Acrobat%20Reader%20Path=" LEXIVO_PROGRAM "\n");
    settings.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(LEXIVO_PROGRAM));
    program.start();
    QVERIFY(program.waitForStarted());

    // The web engine reports its start on the error output.
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT(
        (errors += program.readAllStandardError()).contains("Sandboxing disabled"), 30000);
    // The program lives on with the engine in it.
    QVERIFY2(program.state() == QProcess::Running, errors.constData());
    program.kill();
    QVERIFY(program.waitForFinished(20000));
}

QTEST_MAIN(TestMovieEngineStart)
#include "tst_movieenginestart.moc"
