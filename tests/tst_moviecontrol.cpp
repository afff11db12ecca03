#include "outside/enginefolder.h"
#include "outside/moviecontrol.h"
#include "outside/movieload.h"
#include "support/testenv.h"
#include "swfwriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The movie control on the real engine (Ruffle in Qt WebEngine), playing movies made here.
class TestMovieControl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showAllKeepsTheWholeStageCentred_data();
    void showAllKeepsTheWholeStageCentred();
    void loopSetting_data();
    void loopSetting();
    void movieAtRestFollowsTheControlsSize();
    void unplayableMovieLeavesTheAreaWhite_data();
    void unplayableMovieLeavesTheAreaWhite();
    void requestsStayInsideTheProgram();
    void movieTakesNoKeyboardFocus();
};

namespace {

constexpr int EngineStart = 60000; // the first web view starts a whole browser engine

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A square stage filled by one box, with frames of the given colours.
QByteArray squareMovie(const QList<QRgb> &frameColours, double frameRate = 12)
{
    Swf::Movie movie;
    movie.stage = QSize(100, 100);
    movie.frameRate = frameRate;
    movie.background = Blue;
    for (QRgb colour : frameColours)
        movie.frames.append({{QRectF(0, 0, 100, 100), colour}});
    return Swf::buildSwf(movie);
}

QRgb colourAt(MovieControl &control, QPoint point)
{
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(point);
}

QRgb middleColour(MovieControl &control)
{
    return colourAt(control, control.rect().center());
}

bool allWhite(MovieControl &control)
{
    const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// What stands under a movie's name.
enum class FileKind { Missing, Ordinary, NamedPipe, EndlessDevice, Oversized };

// Watches the window thread from a thread of its own while it lives: when the window thread
// has not come round for ten seconds, or the process has grown by more than `growth` bytes,
// it ends the test program with a message (a test that hangs or eats the machine's memory
// tells nobody anything).
class WindowWatch {
public:
    explicit WindowWatch(qint64 growth) : m_limit(residentBytes() + growth)
    {
        QObject::connect(&m_beat, &QTimer::timeout, [this] { m_lastBeat = monotonicMs(); });
        m_beat.start(50);
        m_thread = std::thread([this] {
            while (!m_done) {
                if (monotonicMs() - m_lastBeat > 10000)
                    qFatal("the window thread has not answered for ten seconds");
                if (residentBytes() > m_limit)
                    qFatal("the program's memory grew by more than it may while a movie was set");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~WindowWatch()
    {
        m_done = true;
        m_thread.join();
    }

private:
    static qint64 monotonicMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static qint64 residentBytes()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
    }

    const qint64 m_limit;
    QTimer m_beat;
    std::atomic<qint64> m_lastBeat{monotonicMs()};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

Q_DECLARE_METATYPE(FileKind)

void TestMovieControl::initTestCase()
{
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    // Without the player's files every case would only wait for its time limit.
    QVERIFY2(QFileInfo::exists(QStringLiteral(LEXIVO_BOOK_DIR "/engine/ruffle")),
             "the Flash player is missing: run scripts/install-deps.sh, then build again");
}

void TestMovieControl::showAllKeepsTheWholeStageCentred_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("stagePoints"); // must show the stage (red)
    QTest::addColumn<QList<QPoint>>("barPoints");   // outside the stage: its background (blue)

    QTest::newRow("Wider control: bars left and right")
        << QSize(300, 100) << QList<QPoint>{{150, 50}, {105, 5}, {194, 94}}
        << QList<QPoint>{{5, 50}, {95, 50}, {205, 50}, {295, 50}};
    QTest::newRow("Taller control: bars above and below")
        << QSize(100, 300) << QList<QPoint>{{50, 150}, {5, 105}, {94, 194}}
        << QList<QPoint>{{50, 5}, {50, 95}, {50, 205}, {50, 295}};
}

void TestMovieControl::showAllKeepsTheWholeStageCentred()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, stagePoints);
    QFETCH(QList<QPoint>, barPoints);

    TestEnvironment env;
    const QString file = env.addFile(QStringLiteral("red.swf"), squareMovie({Red}));
    MovieControl control;
    control.resize(size);
    control.setMovie(file);
    control.show();

    QTRY_COMPARE_WITH_TIMEOUT(middleColour(control), Red, EngineStart);
    for (QPoint point : stagePoints)
        QCOMPARE(colourAt(control, point), Red);
    for (QPoint point : barPoints)
        QCOMPARE(colourAt(control, point), Blue);
}

void TestMovieControl::loopSetting_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("Loop off: holds the last frame") << false;
    QTest::newRow("Loop on: comes round to the first frame again") << true;
}

void TestMovieControl::loopSetting()
{
    QFETCH(bool, loop);

    TestEnvironment env;
    // Half a second of red, then half a second of green as the last frames.
    const QString file = env.addFile(QStringLiteral("redgreen.swf"),
                                     squareMovie({Red, Red, Red, Red, Green, Green, Green, Green}, 8));
    MovieControl control;
    control.resize(100, 100);
    // As the windows do: the movie first, then the loop setting, in one go.
    control.setMovie(file);
    control.setLoop(loop);
    control.show();

    QTRY_COMPARE_WITH_TIMEOUT(middleColour(control), Green, EngineStart);
    if (loop) {
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(control), Red, 10000);
        return;
    }
    // Three times the length of the movie, without ever going back to red.
    QElapsedTimer watch;
    watch.start();
    bool leftTheLastFrame = false;
    const auto watchedLongEnough = [&] {
        leftTheLastFrame = leftTheLastFrame || middleColour(control) != Green;
        return watch.elapsed() > 3000;
    };
    QTRY_VERIFY_WITH_TIMEOUT(watchedLongEnough(), 10000);
    QVERIFY2(!leftTheLastFrame, "the movie did not stay on its last frame");
}

// A movie that played once rests on its last frame, and the player's clock stops there; the
// frame must still be drawn when the control changes size afterwards.
void TestMovieControl::movieAtRestFollowsTheControlsSize()
{
    TestEnvironment env;
    const QString file = env.addFile(QStringLiteral("redgreen.swf"),
                                     squareMovie({Red, Red, Green}, 12));
    MovieControl control;
    control.resize(100, 100);
    control.setMovie(file);
    control.setLoop(false);
    control.show();
    QTRY_COMPARE_WITH_TIMEOUT(middleColour(control), Green, EngineStart);

    // Well after the movie came to rest.
    QElapsedTimer watch;
    watch.start();
    QTRY_VERIFY_WITH_TIMEOUT(watch.elapsed() > 1000, 5000);
    control.resize(300, 100);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(control, {150, 50}), Green, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(control, {105, 5}), Green, 10000);
    QCOMPARE(colourAt(control, {194, 94}), Green);
    QCOMPARE(colourAt(control, {5, 50}), Blue);
    QCOMPARE(colourAt(control, {295, 50}), Blue);
}

void TestMovieControl::unplayableMovieLeavesTheAreaWhite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QByteArray>("content"); // of an ordinary file

    const QByteArray good = squareMovie({Red});
    QTest::newRow("Missing file") << "missing.swf" << FileKind::Missing << QByteArray();
    QTest::newRow("Not a movie") << "text.swf" << FileKind::Ordinary
                                 << QByteArray("This is no Flash movie at all.");
    QTest::newRow("Damaged movie")
        << "cut.swf" << FileKind::Ordinary << good.left(good.size() - 20);
    // Read whole, these froze the window for good or filled the memory.
    QTest::newRow("Named pipe: no writer ever comes")
        << "pipe.swf" << FileKind::NamedPipe << QByteArray();
    QTest::newRow("Device that never ends")
        << "zero.swf" << FileKind::EndlessDevice << QByteArray();
    QTest::newRow("Larger than a movie may be (sparse)")
        << "huge.swf" << FileKind::Oversized << QByteArray();
}

void TestMovieControl::unplayableMovieLeavesTheAreaWhite()
{
    QFETCH(QString, name);
    QFETCH(FileKind, kind);
    QFETCH(QByteArray, content);

    TestEnvironment env;
    const QString good = env.addFile(QStringLiteral("red.swf"), squareMovie({Red}));
    const QString bad = env.book() + name;
    const QByteArray badName = QFile::encodeName(bad);
    switch (kind) {
    case FileKind::Missing:
        break;
    case FileKind::Ordinary:
        env.addFile(name, content);
        break;
    case FileKind::NamedPipe:
        QCOMPARE(::mkfifo(badName.constData(), 0600), 0);
        break;
    case FileKind::EndlessDevice:
        // A private copy of /dev/zero's node.
        if (::mknod(badName.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("cannot make a device node here (not root?)");
        break;
    case FileKind::Oversized:
        env.addFile(name, QByteArray());
        QVERIFY(QFile::resize(bad, MaxMovieFileBytes + 1));
        break;
    }
    MovieControl control;
    control.resize(200, 100);
    control.setMovie(good);
    control.show();
    QTRY_COMPARE_WITH_TIMEOUT(middleColour(control), Red, EngineStart);

    // A window that stops answering, or memory that runs away, ends the test at once.
    const WindowWatch watch(qint64(128) * 1024 * 1024);
    control.setMovie(bad);
    QTRY_VERIFY_WITH_TIMEOUT(allWhite(control), 10000);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{&control});
}

void TestMovieControl::requestsStayInsideTheProgram()
{
    TestEnvironment env;
    const QString file = env.addFile(QStringLiteral("red.swf"), squareMovie({Red}));
    MovieControl control;
    control.resize(100, 100);
    control.setMovie(file);
    control.show();
    QTRY_COMPARE_WITH_TIMEOUT(middleColour(control), Red, EngineStart);

    const QStringList requests = MovieEngineRequests();
    QVERIFY2(requests.size() >= 4, "the page, the player, its code and the movie were not all seen");
    for (const QString &request : requests)
        QVERIFY2(request.startsWith(QLatin1String("lexivo-movie://player/")), qPrintable(request));
}

// Tab and Return belong to the windows' buttons, also once the player is in the control and
// after a click on the movie.
void TestMovieControl::movieTakesNoKeyboardFocus()
{
    TestEnvironment env;
    const QString file = env.addFile(QStringLiteral("red.swf"), squareMovie({Red}));
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Enter"), &window);
    button->setGeometry(0, 110, 100, 30);
    auto *control = new MovieControl(&window);
    control->setGeometry(0, 0, 100, 100);
    control->setMovie(file);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(middleColour(*control), Red, EngineStart);

    const QList<QWidget *> inside = control->findChildren<QWidget *>();
    QVERIFY2(!inside.isEmpty(), "the player is not inside the control");
    for (QWidget *widget : inside) {
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus,
                 qPrintable(QStringLiteral("%1 takes focus").arg(widget->metaObject()->className())));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
}

QTEST_MAIN(TestMovieControl)
#include "tst_moviecontrol.moc"
