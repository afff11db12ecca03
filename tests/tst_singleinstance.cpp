#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// The real program, started with the test's own configuration and runtime folders.
class Launcher {
public:
    explicit Launcher(const QString &root) : m_root(root) {}

    std::unique_ptr<QProcess> start() const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->setProgram(QStringLiteral(LEXIVO_PROGRAM));
        process->start();
        return process;
    }

    QString lockFile() const { return m_root + QStringLiteral("/runtime/lexivo.lock"); }

    // The process that holds the lock, as the lock file says.
    qint64 lockHolder() const
    {
        QFile file(lockFile());
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return file.readLine().trimmed().toLongLong();
    }

    // Every file below the configuration folder with its size and time of change.
    QStringList configState() const
    {
        QStringList state;
        QDirIterator it(m_root + QStringLiteral("/config"), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            state << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch());
        }
        state.sort();
        return state;
    }

private:
    QString m_root;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyEndsAtOnceAndTouchesNothing();
};

void TestSingleInstance::secondCopyEndsAtOnceAndTouchesNothing()
{
    TestEnvironment env;
    Launcher launcher(env.root());

    auto first = launcher.start();
    QVERIFY(first->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(launcher.lockHolder(), first->processId(), 20000);
    // The first copy records its version; wait until it has.
    QTRY_VERIFY_WITH_TIMEOUT(!launcher.configState().isEmpty(), 20000);
    const QStringList before = launcher.configState();

    auto second = launcher.start();
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->readAllStandardError(), QByteArray());
    QCOMPARE(launcher.configState(), before);
    QCOMPARE(first->state(), QProcess::Running);

    // A copy that is killed leaves its lock behind; the next start takes it over.
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(20000));
    QVERIFY(QFileInfo::exists(launcher.lockFile()));

    auto third = launcher.start();
    QVERIFY(third->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(launcher.lockHolder(), third->processId(), 20000);
    QCOMPARE(third->state(), QProcess::Running);
    third->kill();
    QVERIFY(third->waitForFinished(20000));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
