// The real program with its movie engine, started as the users who run it: the web engine is
// loaded from a plugin after the first window is painted, and whatever it finds at its start
// (root, a system without the sandbox, its helper program missing) must never end the program.
// Nothing here turns the engine's sandbox off: the program has to do that itself where it must.
#include "support/processtree.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

constexpr int EngineStart = 60000;
constexpr char NobodyId[] = "65534";

// How the engine runs its pages, as seen from outside.
enum class Engine {
    NoSandbox,   // in the program's own user namespace, its system calls unfiltered
    FullSandbox, // in user namespaces of their own, with a system call filter
    FilterOnly,  // in the program's user namespace, with a system call filter
    Absent,      // the engine never starts: the movie areas stay white
};

// What the launcher's engine processes show: whether a page's process (one the engine's
// own processes made) is there yet, and how it is fenced in.
struct EngineView {
    bool pageProcess = false;
    bool ownNamespace = false;
    bool filtered = false;

    EngineView(qint64 top, const QString &launcherSpace)
    {
        const QList<qint64> engine = ProcessTree::engineProcessesOf(top);
        for (qint64 process : engine) {
            if (!engine.contains(ProcessTree::parentOf(process)))
                continue;
            pageProcess = true;
            ownNamespace = ownNamespace || ProcessTree::userNamespaceOf(process) != launcherSpace;
            filtered = filtered || ProcessTree::hasSystemCallFilter(process);
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(Engine)

class TestMovieEngineStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void engineNeverEndsTheProgram_data();
    void engineNeverEndsTheProgram();

private:
    QTemporaryDir m_root;
    QString m_book;
};

void TestMovieEngineStart::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("starts the program as root and as other users: run as root");
    // A copy of the book that every user can read, wherever the build folder lies.
    QVERIFY(m_root.isValid());
    QVERIFY(QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) |
                                                     QFileDevice::ExeOther |
                                                     QFileDevice::ReadOther));
    m_book = m_root.filePath(QStringLiteral("book"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), QStringLiteral(LEXIVO_BOOK_DIR), m_book}),
             0);
    QCOMPARE(QProcess::execute(QStringLiteral("chmod"),
                               {QStringLiteral("-R"), QStringLiteral("a+rX"), m_book}),
             0);
}

void TestMovieEngineStart::engineNeverEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("runAs"); // what the program is started through
    QTest::addColumn<QString>("owner");     // who owns the user's folders
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Engine>("engine");

    const QString nobody = QString::fromLatin1(NobodyId);
    const QStringList setpriv{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + nobody,
                              QStringLiteral("--regid=") + nobody,
                              QStringLiteral("--clear-groups")};
    const QStringList withoutNamespaces{QStringLiteral(WITHOUT_USER_NAMESPACES), nobody, nobody};
    const QString root = QStringLiteral("0");

    QTest::newRow("Root: the engine runs without its sandbox, which root cannot have")
        << QStringList() << root << QStringList() << Engine::NoSandbox;
    QTest::newRow("Ordinary user: the engine runs in its sandbox")
        << setpriv << nobody << QStringList() << Engine::FullSandbox;
    QTest::newRow("Ordinary user, no user namespaces: the engine keeps what it can of its sandbox")
        << withoutNamespaces << nobody << QStringList() << Engine::FilterOnly;
    QTest::newRow("Root, the engine's helper program missing: white areas")
        << QStringList() << root
        << QStringList{QStringLiteral("QTWEBENGINEPROCESS_PATH=/nonexistent/QtWebEngineProcess")}
        << Engine::Absent;
}

void TestMovieEngineStart::engineNeverEndsTheProgram()
{
    QFETCH(QStringList, runAs);
    QFETCH(QString, owner);
    QFETCH(QStringList, environment);
    QFETCH(Engine, engine);

    TestEnvironment env;
    // A usable reader path, so the start window opens and plays its movie.
    QDir().mkpath(env.root() + QStringLiteral("/config/Dovrane"));
    QDir().mkpath(env.root() + QStringLiteral("/home"));
    QFile settings(env.settingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[SOFTWARE]\nDovrane\\Lexivo\\Acrobat%20Reader%20Path=" +
                   QFile::encodeName(m_book) + "/lexivo\n");
    settings.close();
    QVERIFY(
        QFile::setPermissions(env.root(), QFile::permissions(env.root()) | QFileDevice::ExeOther));
    for (const char *folder : {"/config", "/runtime", "/home"}) {
        QCOMPARE(
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), owner + u':' + owner,
                                                        env.root() + QLatin1String(folder)}),
            0);
    }

    QProcess program;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("HOME"), env.root() + QStringLiteral("/home"));
    variables.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    for (const QString &variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    program.setProcessEnvironment(variables);
    const QStringList command = runAs + QStringList{m_book + QStringLiteral("/lexivo")};
    program.start(command.first(), command.mid(1));
    QVERIFY(program.waitForStarted());

    QByteArray errors;
    const auto running = [&] {
        errors += program.readAllStandardError();
        return program.state() == QProcess::Running;
    };
    const auto failure = [&](const char *what) {
        return QStringLiteral("%1; the program %2; its errors:\n%3")
            .arg(QLatin1String(what),
                 program.state() == QProcess::Running
                     ? QStringLiteral("runs")
                     : QStringLiteral("ended with %1").arg(program.exitCode()),
                 QString::fromLocal8Bit(errors))
            .toLocal8Bit();
    };
    // The launcher itself: the process started, or one below it.
    const auto launcherSpace = [&] {
        const QList<qint64> processes =
            QList<qint64>{program.processId()} + ProcessTree::descendantsOf(program.processId());
        for (qint64 process : processes) {
            if (ProcessTree::executableOf(process).endsWith(QLatin1String("/lexivo")))
                return ProcessTree::userNamespaceOf(process);
        }
        return QString();
    };
    const auto view = [&] { return EngineView(program.processId(), launcherSpace()); };

    if (engine == Engine::Absent) {
        QTRY_VERIFY2_WITH_TIMEOUT(!running() || errors.contains("the movies are not shown"),
                                  failure("the program did not say why the movies are not shown"),
                                  EngineStart);
        QVERIFY2(running(), failure("the program ended"));
        QVERIFY2(ProcessTree::engineProcessesOf(program.processId()).isEmpty(),
                 failure("the engine started all the same"));
    } else {
        // A page's process in its sandbox is the last thing the engine makes at its start.
        const bool sandboxed = engine != Engine::NoSandbox;
        QTRY_VERIFY2_WITH_TIMEOUT(!running() ||
                                      (view().pageProcess && view().filtered == sandboxed),
                                  failure("the engine did not start its page"), EngineStart);
        QVERIFY2(running(), failure("the program ended"));
        const EngineView seen = view();
        QVERIFY2(seen.ownNamespace == (engine == Engine::FullSandbox),
                 failure(seen.ownNamespace ? "the pages have user namespaces of their own"
                                           : "the pages share the program's user namespace"));
        QVERIFY2(seen.filtered == sandboxed,
                 failure(seen.filtered ? "the pages' system calls are filtered"
                                       : "the pages' system calls are not filtered"));
    }
    program.kill();
    QVERIFY(program.waitForFinished(20000));
}

QTEST_MAIN(TestMovieEngineStart)
#include "tst_movieenginestart.moc"
