// Only one copy of the real program runs for a user: a second one ends at once and silently,
// and nothing but a running copy ever keeps the next from starting.
#include "support/startwindowplaces.h"
#include "support/testenv.h"
#include "support/xdisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The real program, started with the test's own configuration and runtime folders.
class Launcher {
public:
    explicit Launcher(const QString &root) : m_root(root) {}

    std::unique_ptr<QProcess>
    start(const QProcessEnvironment &base = QProcessEnvironment::systemEnvironment()) const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = base;
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root + QStringLiteral("/runtime"));
        if (!environment.contains(QStringLiteral("DISPLAY")))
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
            state << QStringLiteral("%1 %2 %3")
                         .arg(info.filePath())
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch());
        }
        state.sort();
        return state;
    }

private:
    QString m_root;
};

// A sound server that takes connections and never answers.
class HungSoundServer {
public:
    explicit HungSoundServer(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/native"));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_socket < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 8) == 0)
            m_address = "unix:" + path;
    }
    ~HungSoundServer()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    // For PULSE_SERVER; empty when the server could not be set up.
    QString address() const { return QString::fromLocal8Bit(m_address); }
    // Whether a client is waiting for an answer.
    bool hasCaller() const
    {
        pollfd pending{m_socket, POLLIN, 0};
        return ::poll(&pending, 1, 0) == 1;
    }

private:
    int m_socket = -1;
    QByteArray m_address;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyEndsAtOnceAndTouchesNothing();
    void lockFileWithoutARunningCopyNeverBlocks_data();
    void lockFileWithoutARunningCopyNeverBlocks();
    void nextCopyStartsWhileTheLastOneEnds_data();
    void nextCopyStartsWhileTheLastOneEnds();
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

    // A copy that is killed leaves its lock file behind; the next start takes the lock.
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

void TestSingleInstance::lockFileWithoutARunningCopyNeverBlocks_data()
{
    QTest::addColumn<QByteArray>("content");

    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray alive = QByteArray::number(qint64(::getpid())); // this test, not the program
    QByteArray noise(4096, '\0');
    QRandomGenerator generator(20240611);
    for (char &byte : noise)
        byte = char(generator.bounded(256));

    QTest::newRow("Written on another host") << QByteArray("12345\nLexivo\nsome-other-host\n");
    QTest::newRow("A running process that is not the program")
        << alive + "\nLexivo\n" + QByteArray(host) + '\n';
    QTest::newRow("The process id alone, of a running process") << alive + '\n';
    QTest::newRow("Empty") << QByteArray();
    QTest::newRow("Random bytes") << noise;
}

void TestSingleInstance::lockFileWithoutARunningCopyNeverBlocks()
{
    QFETCH(QByteArray, content);

    TestEnvironment env;
    Launcher launcher(env.root());
    QFile lock(launcher.lockFile());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QCOMPARE(lock.write(content), qint64(content.size()));
    lock.close();

    auto program = launcher.start();
    QVERIFY(program->waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(program->state() != QProcess::Running ||
                                  launcher.lockHolder() == program->processId(),
                              "the program did not take the lock", 20000);
    QVERIFY2(program->state() == QProcess::Running, "the program ended at its start");
    program->kill();
    QVERIFY(program->waitForFinished(20000));
}

void TestSingleInstance::nextCopyStartsWhileTheLastOneEnds_data()
{
    QTest::addColumn<bool>("exit"); // "Exit" clicked, or else the window closed

    QTest::newRow("Exit") << true;
    QTest::newRow("The last window closed") << false;
}

// A copy ends slowly when its music waits for a sound server that never answers: as soon as
// its windows are gone, the next start must run all the same.
void TestSingleInstance::nextCopyStartsWhileTheLastOneEnds()
{
    QFETCH(bool, exit);

    for (const char *tool : {"Xvfb", "openbox", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(
                qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps.sh").arg(tool)));
    }
    PrivateDisplay display;
    QString error;
    const QSize screen(1024, 768);
    QVERIFY2(display.start(screen, &error), qPrintable(error));

    TestEnvironment env;
    Launcher launcher(env.root());
    // The start window, with the book's music, on a sound server that hangs.
    QDir().mkpath(env.root() + QStringLiteral("/config/Dovrane"));
    QFile settings(env.settingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[SOFTWARE]\nDovrane\\Lexivo\\Acrobat%20Reader%20Path=" LEXIVO_PROGRAM "\n");
    settings.close();
    QVERIFY(QFileInfo::exists(QStringLiteral(LEXIVO_BOOK_DIR "/Music.mus")));
    const HungSoundServer sound(env.root());
    QVERIFY(!sound.address().isEmpty());
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("PULSE_SERVER"), sound.address());

    auto first = launcher.start(environment);
    QVERIFY(first->waitForStarted());
    QStringList windows;
    QTRY_VERIFY2_WITH_TIMEOUT(
        !(windows = display.windowsOf(first->processId(), QStringLiteral("^Lexivo$"))).isEmpty(),
        "the start window did not show", 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(sound.hasCaller(), "the music did not call the sound server", 20000);
    QCOMPARE(launcher.lockHolder(), first->processId());

    const auto windowGone = [&] {
        return display.windowsOf(first->processId(), QStringLiteral("^Lexivo$")).isEmpty();
    };
    if (exit) {
        // Clicked once it has come to rest, where the screen is white until then.
        const QPoint exitButton = startWindowPlaces(screen).exit.center();
        const QString picture = env.root() + QStringLiteral("/screen.png");
        QTRY_VERIFY2_WITH_TIMEOUT(display.screenshot(picture).pixel(exitButton) !=
                                      qRgb(255, 255, 255),
                                  "\"Exit\" did not come to rest", 30000);
        display.click(exitButton);
        QTRY_VERIFY2_WITH_TIMEOUT(windowGone(), "\"Exit\" did not end the program", 20000);
    } else {
        display.key(windows.first(), QStringLiteral("alt+F4"));
        QTRY_VERIFY2_WITH_TIMEOUT(windowGone(), "the start window did not close", 20000);
    }
    const bool firstStillEnding = first->state() == QProcess::Running;

    auto next = launcher.start(environment);
    QVERIFY(next->waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(next->state() != QProcess::Running ||
                                  launcher.lockHolder() == next->processId(),
                              "the next copy did not take the lock", 20000);
    QVERIFY2(next->state() == QProcess::Running,
             firstStillEnding ? "the next copy ended at once while the last one was ending"
                              : "the next copy ended at once");
    if (!firstStillEnding)
        qInfo("The first copy had ended before the next started: its end was not slow here.");

    for (QProcess *process : {first.get(), next.get()}) {
        process->kill();
        QVERIFY(process->waitForFinished(20000));
    }
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
