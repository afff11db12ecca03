// The whole road as a user walks it: the real program on a copy of the sample book, on an X
// display of its own with a window manager, with an empty settings store, the real sound
// server, a print queue, a recording reader and a recording browser. It is driven from
// outside with xdotool, and a screenshot of every window is kept for a person to look at.
// Then the road once more with the reader the book ships, preset for every user by an
// administrator: it hands the chapter to the desktop's PDF viewer and prints it on the
// default printer, where the test finds the job.
#include "outside/registryaccess.h"
#include "startup/globals.h"
#include "support/pdfviewer.h"
#include "support/printjobs.h"
#include "support/processtree.h"
#include "support/readerrecord.h"
#include "support/startwindowplaces.h"
#include "support/testenv.h"
#include "support/xdisplay.h"
#include "windows/chapterwindowlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
constexpr float TwipsPerPixel = 15.0f;

int px(float twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

// A top-level window of the program: its X id and its client area on the screen.
struct XWindow {
    QString id;
    QRect client;
    bool isValid() const { return !id.isEmpty(); }
};

const QRgb MovieBackground = qRgb(0x1d, 0x3b, 0x6e); // both movies' stage colour

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share (0..1) of the pixels in `area` of `image` that are within `tolerance` of `colour`.
double shareOf(const QImage &image, const QRect &area, QRgb colour, int tolerance)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    }
    return double(count) / (inside.width() * inside.height());
}

// Without a picture the area counts as blank.
double whiteShare(const QImage &image, const QRect &area)
{
    return image.isNull() ? 1.0 : shareOf(image, area, qRgb(255, 255, 255), 8);
}

bool fullScreen(const XWindow &w)
{
    return w.client == QRect(0, 0, ScreenWidth, ScreenHeight);
}

} // namespace

class TestWholeRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void fromFirstStartToClose();
    void theBooksOwnReaderOpensAndPrints();

private:
    QString x(const QString &tool, const QStringList &arguments, int *exitCode = nullptr) const
    {
        return m_display.run(tool, arguments, exitCode);
    }
    QList<XWindow> programWindows() const;
    XWindow programWindow(const std::function<bool(const XWindow &)> &wanted) const;
    QMargins frameOf(const XWindow &window) const;
    QImage screen(const QString &name = QString()) const;
    void click(QPoint at) const;
    void key(const XWindow &window, const QString &keys) const;
    // The program's stream on the sound server: its sink input number, or -1 when it has
    // none; -2 when it has one that is corked (paused).
    int musicStream() const;

    // Steps that both roads take. Each checks what it does; the caller stops when one fails.
    // The environment of a user whose configuration, data and runtime folders lie in `home`.
    QProcessEnvironment userEnvironment(const QString &home) const;
    void startProgram(const QProcessEnvironment &environment);
    // The start window, full screen with its intro movie, and its buttons come to rest.
    void waitForStartWindowAtRest(const StartWindowPlaces &places);
    // "Enter": the chapter window, maximized under a frame, replaces the start window.
    void enterChapterWindow(const StartWindowPlaces &places, XWindow *chapters, QMargins *frame);
    // "Chapter3: Auxilialry Verbs" chosen and opened with Enter: the reader, or the viewer
    // that the reader hands it to, gets the document.
    void openChapter3(const XWindow &chapters);
    // "Print", and Yes to the question.
    void confirmPrint(const XWindow &chapters, const QMargins &frame);
    // Closing the chapter window ends the program, cleanly.
    void closeProgram(const XWindow &chapters);

    QString chapter3() const { return m_book + QStringLiteral("/Chapters/C3.pdf"); }

    QTemporaryDir m_root;
    QString m_book;
    QString m_screens;
    QString m_shotPrefix; // before each screenshot's name: the road it belongs to
    PrivateDisplay m_display;
    QString m_pulseServer;
    QString m_cupsSocket;
    QString m_recording;
    QString m_browser;
    QString m_browserLog;
    QProcess m_program;
};

QList<XWindow> TestWholeRoad::programWindows() const
{
    QList<XWindow> windows;
    if (m_program.state() != QProcess::Running)
        return windows;
    const QStringList ids = m_display.windowsOf(m_program.processId(), QStringLiteral("^Lexivo$"));
    for (const QString &id : ids) {
        // xwininfo, not xdotool's geometry: under a reparenting window manager the latter
        // counts the frame's offset twice.
        QMap<QString, int> values;
        const QString info = x(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        for (const QString &line : info.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.contains(QLatin1Char(':')))
                values.insert(line.section(QLatin1Char(':'), 0, 0).trimmed(),
                              line.section(QLatin1Char(':'), 1).trimmed().toInt());
        }
        windows.append({id, QRect(values.value(QStringLiteral("Absolute upper-left X")),
                                  values.value(QStringLiteral("Absolute upper-left Y")),
                                  values.value(QStringLiteral("Width")),
                                  values.value(QStringLiteral("Height")))});
    }
    return windows;
}

XWindow TestWholeRoad::programWindow(const std::function<bool(const XWindow &)> &wanted) const
{
    for (const XWindow &window : programWindows()) {
        if (wanted(window))
            return window;
    }
    return {};
}

QMargins TestWholeRoad::frameOf(const XWindow &window) const
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString out = x(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), window.id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList parts = out.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    return QMargins(parts[0].trimmed().toInt(), parts[2].trimmed().toInt(),
                    parts[1].trimmed().toInt(), parts[3].trimmed().toInt());
}

QImage TestWholeRoad::screen(const QString &name) const
{
    return m_display.screenshot(name.isEmpty() ? m_root.filePath(QStringLiteral("screen.png"))
                                               : m_screens + QLatin1Char('/') + m_shotPrefix +
                                                     name + QStringLiteral(".png"));
}

void TestWholeRoad::click(QPoint at) const
{
    m_display.click(at);
}

void TestWholeRoad::key(const XWindow &window, const QString &keys) const
{
    m_display.key(window.id, keys);
}

int TestWholeRoad::musicStream() const
{
    const QString out = x(QStringLiteral("pactl"), {QStringLiteral("-s"), m_pulseServer,
                                                    QStringLiteral("list"), QStringLiteral("sink-inputs")});
    const QString ours = QStringLiteral("application.process.id = \"%1\"").arg(m_program.processId());
    for (const QString &block : out.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
        if (block.contains(ours))
            return block.contains(QStringLiteral("Corked: yes"))
                       ? -2
                       : block.section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }
    return -1;
}

void TestWholeRoad::initTestCase()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "pactl"}) {
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps.sh").arg(tool)));
    }
    m_pulseServer = qEnvironmentVariable("PULSE_SERVER");
    QVERIFY2(!m_pulseServer.isEmpty(), "PULSE_SERVER is not set: run this test through ctest, "
                                       "which starts a private sound server");
    QFile socket(QStringLiteral(CUPS_WITH_QUEUE "/socket"));
    QVERIFY2(socket.open(QIODevice::ReadOnly),
             "no private print scheduler: run this test through ctest, which starts it");
    m_cupsSocket = QString::fromUtf8(socket.readAll()).trimmed();
    QVERIFY(m_root.isValid());

    m_screens = QStringLiteral(LEXIVO_TESTS_BINARY_DIR "/wholeroad-screens");
    QDir(m_screens).removeRecursively();
    QVERIFY(QDir().mkpath(m_screens));
    qInfo("Screenshots go to %s", qPrintable(m_screens));

    // The test's own copy of the book: the launcher, its engine, the documents, movies, music.
    m_book = m_root.filePath(QStringLiteral("book"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), QStringLiteral(LEXIVO_BOOK_DIR), m_book}),
             0);
    m_book = QFileInfo(m_book).canonicalFilePath();
    QVERIFY(QFileInfo(m_book + QStringLiteral("/lexivo")).isExecutable());
    QVERIFY(QFileInfo::exists(m_book + QStringLiteral("/engine/libmovieengine.so")));
    QVERIFY(QFileInfo::exists(m_book + QStringLiteral("/Music.mus")));

    // A display of its own, with a window manager, so the windows are framed, maximized and
    // focused as a user sees them.
    QString error;
    QVERIFY2(m_display.start(QSize(ScreenWidth, ScreenHeight), &error), qPrintable(error));

    // A browser that only writes down what it was asked to open.
    m_browserLog = m_root.filePath(QStringLiteral("browser-log"));
    m_browser = m_root.filePath(QStringLiteral("browser"));
    {
        QFile script(m_browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + QFile::encodeName(m_browserLog) + "'\n");
    }
    QVERIFY(QFile::setPermissions(m_browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestWholeRoad::cleanup()
{
    if (QTest::currentTestFailed() && m_display.isRunning()) {
        screen(QStringLiteral("failure"));
        qInfo("The screen at the failure: %s/%sfailure.png", qPrintable(m_screens),
              qPrintable(m_shotPrefix));
    }
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void TestWholeRoad::cleanupTestCase()
{
    m_display.stop();
}

QProcessEnvironment TestWholeRoad::userEnvironment(const QString &home) const
{
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    QProcessEnvironment environment = m_display.environment();
    // A plain desktop: xdg-open and xdg-mime go by the user's own settings below.
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + QStringLiteral("/etc-xdg"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PULSE_SERVER"), m_pulseServer);
    environment.insert(QStringLiteral("BROWSER"), m_browser);
    return environment;
}

void TestWholeRoad::startProgram(const QProcessEnvironment &environment)
{
    const QString output =
        m_screens + QLatin1Char('/') + m_shotPrefix + QStringLiteral("program-output.txt");
    m_program.setProcessEnvironment(environment);
    m_program.setWorkingDirectory(m_root.path());
    m_program.setStandardOutputFile(output);
    m_program.setStandardErrorFile(output, QIODevice::Append);
    m_program.start(m_book + QStringLiteral("/lexivo"), {});
    QVERIFY2(m_program.waitForStarted(), "the program did not start");
}

void TestWholeRoad::waitForStartWindowAtRest(const StartWindowPlaces &places)
{
    QTRY_VERIFY2_WITH_TIMEOUT(programWindow(fullScreen).isValid(),
                              "the start window did not open full screen", 30000);
    // Waited for, once: while the movie engine joins the start window, its window is made
    // anew, and for a moment there is none.
    QVERIFY2(QTest::qWaitFor([&] { return programWindows().size() == 1; }, 10000),
             "the path picker is still open");
    screen(QStringLiteral("3-start-window"));

    QImage rested;
    // The version picture, silver lettering on white, shows when the slide comes to rest.
    // (While the movie engine joins the window, the window is made anew and the screen is
    // black for a moment: that is not the picture.)
    QTRY_VERIFY2_WITH_TIMEOUT((rested = screen(), whiteShare(rested, places.versionPicture) > 0.3 &&
                                                      whiteShare(rested, places.versionPicture) < 0.95),
                              "the version picture did not show", 30000);
    QTRY_VERIFY2_WITH_TIMEOUT((rested = screen(), shareOf(rested, places.introMovie, MovieBackground, 24) > 0.3),
                              "the intro movie does not show", 60000);
    rested.save(m_screens + QLatin1Char('/') + m_shotPrefix + QStringLiteral("4-start-window-slid-in.png"));
    QVERIFY2(whiteShare(rested, places.enter) < 0.5, "\"Enter\" is not in its place after the slide");
}

void TestWholeRoad::enterChapterWindow(const StartWindowPlaces &places, XWindow *chapters,
                                       QMargins *frame)
{
    click(places.enter.center());
    const auto framed = [](const XWindow &w) { return !fullScreen(w); };
    QTRY_VERIFY2_WITH_TIMEOUT(
        (*chapters = programWindow(framed)).isValid() && programWindows().size() == 1,
        "the chapter window did not replace the start window", 30000);

    using namespace ChapterWindowLayout;
    const QRect header(chapters->client.x() + px(movieLeft(chapters->client.width() * TwipsPerPixel, 11625)),
                       chapters->client.y(), px(11625), px(1500));
    QImage chapterScreen;
    QTRY_VERIFY2_WITH_TIMEOUT((chapterScreen = screen(), shareOf(chapterScreen, header, MovieBackground, 24) > 0.3),
                              "the header movie does not show", 60000);
    chapterScreen.save(m_screens + QLatin1Char('/') + m_shotPrefix + QStringLiteral("5-chapter-window.png"));
    // Looked up again: the window is made anew when the movie engine joins it.
    *chapters = programWindow(framed);
    QVERIFY(chapters->isValid());
    *frame = frameOf(*chapters);
    QVERIFY2(frame->top() > 0, "the chapter window has no frame");
    // Maximized: the frame's side borders may lie beyond the screen's edges.
    QVERIFY2(chapters->client.width() + frame->left() + frame->right() >= ScreenWidth,
             "the chapter window is not maximized");
}

void TestWholeRoad::openChapter3(const XWindow &chapters)
{
    using namespace ChapterWindowLayout;
    click(chapters.client.topLeft() +
          QPoint(px(ChapterOptionsLeft) + 40, px(2400 + 480 * 2) + px(495) / 2));
    key(chapters, QStringLiteral("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(RecordedArguments(m_recording), QStringList{chapter3()}, 20000);
    QFile::remove(m_recording);
    screen(QStringLiteral("6-chapter3-opened"));
}

void TestWholeRoad::confirmPrint(const XWindow &chapters, const QMargins &frame)
{
    using namespace ChapterWindowLayout;
    const float outerWidth = (chapters.client.width() + frame.left() + frame.right()) * TwipsPerPixel;
    const float outerHeight = (chapters.client.height() + frame.top() + frame.bottom()) * TwipsPerPixel;
    click(chapters.client.topLeft() + QPoint(px(buttonLeft(outerWidth, 2895)) + px(2895) / 2,
                                             px(printTop(outerHeight, 495)) + px(495) / 2));
    XWindow question;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (question = programWindow([&](const XWindow &w) { return w.id != chapters.id; })).isValid(),
        "the print question did not show", 30000);
    screen(QStringLiteral("7-print-question"));
    QVERIFY(RecordedArguments(m_recording).isEmpty());
    key(question, QStringLiteral("Return"));
}

void TestWholeRoad::closeProgram(const XWindow &chapters)
{
    key(chapters, QStringLiteral("alt+F4"));
    QVERIFY2(m_program.waitForFinished(30000), "the program did not end when its window closed");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void TestWholeRoad::fromFirstStartToClose()
{
    const QString reader = QStringLiteral(RECORDING_READER);
    const QString config = m_root.filePath(QStringLiteral("config"));
    m_recording = m_root.filePath(QStringLiteral("reader-arguments"));
    m_shotPrefix.clear();

    QProcessEnvironment environment = userEnvironment(m_root.path());
    environment.insert(QStringLiteral("CUPS_SERVER"), m_cupsSocket);
    environment.insert(QStringLiteral("LEXIVO_RECORDING_FILE"), m_recording);
    // The readers stay open, as a user's would, while this file is there.
    const QString readerHold = m_root.filePath(QStringLiteral("reader-hold"));
    QVERIFY(QFile(readerHold).open(QIODevice::WriteOnly));
    const auto releaseReaders = qScopeGuard([&] { QFile::remove(readerHold); });
    environment.insert(QStringLiteral("LEXIVO_READER_HOLD"), readerHold);
    startProgram(environment);
    if (QTest::currentTestFailed())
        return;

    // 1. No settings yet: the path picker asks for the reader.
    const QSize pickerSize(px(7005), px(5955));
    XWindow picker;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (picker = programWindow([&](const XWindow &w) { return w.client.size() == pickerSize; }))
            .isValid(),
        "the path picker did not open", 30000);
    screen(QStringLiteral("1-path-picker"));

    // 2. The reader's path typed into the path box (focus starts in the drive list) and
    // confirmed with Enter.
    click(picker.client.topLeft() + QPoint(px(240) + 60, px(1080) + px(495) / 2));
    x(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                  QStringLiteral("5"), QStringLiteral("--"), reader});
    screen(QStringLiteral("2-path-typed"));
    x(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    // 3. The start window covers the screen, plays its intro and its music, and slides in
    // its buttons five seconds after it loads.
    const StartWindowPlaces places = startWindowPlaces(QSize(ScreenWidth, ScreenHeight));
    waitForStartWindowAtRest(places);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(musicStream() >= 0, "no music is playing", 20000);
    const int music = musicStream();

    // 4. "Enter": the chapter window replaces the start window; the music plays on, the same
    // stream.
    XWindow chapters;
    QMargins frame;
    enterChapterWindow(places, &chapters, &frame);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(musicStream(), music);

    // 5. "Chapter3: Auxilialry Verbs" opened: the reader gets the document, and of the
    // program's open files only the standard streams.
    openChapter3(chapters);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(RecordedDescriptorNumbers(m_recording) ==
                 QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
             qPrintable(QStringLiteral("the reader got more than its standard streams:\n") +
                        RecordedDescriptors(m_recording).join(u'\n')));

    // 6. "Print", confirmed: the reader gets "/p", "/h" and the document.
    confirmPrint(chapters, frame);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(RecordedArguments(m_recording),
                              (QStringList{QStringLiteral("/p"), QStringLiteral("/h"), chapter3()}),
                              20000);
    QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 1, 10000);
    QCOMPARE(musicStream(), music);

    // 7. Closing the chapter window ends the program, cleanly, and nothing of it lives on
    // beside the readers that are still open.
    const QList<qint64> engine = ProcessTree::engineProcessesOf(m_program.processId());
    QVERIFY2(!engine.isEmpty(), "no movie engine processes");
    closeProgram(chapters);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!ProcessTree::processesRunning(reader).isEmpty(), "the readers did not stay open");
    const auto engineLeft = [&] {
        return std::any_of(engine.begin(), engine.end(), ProcessTree::isAlive);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(!engineLeft(), "the movie engine outlives the program", 10000);

    // The settings file holds the reader and the version; nothing went to the browser.
    RegistryAccess settings(config + QStringLiteral("/Dovrane/Lexivo.conf"), QString());
    qint32 type = RegistryAccess::StringValue;
    QCOMPARE(settings.ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type), reader);
    type = RegistryAccess::StringValue;
    QCOMPARE(settings.ReadValue(RegistryAccess::LocalMachine, SettingsKey, VersionValue, type),
             QStringLiteral("2.3.0"));
    QVERIFY2(!QFileInfo::exists(m_browserLog), "a page was opened in the browser");
}

void TestWholeRoad::theBooksOwnReaderOpensAndPrints()
{
    m_shotPrefix = QStringLiteral("reader-");
    const QString home = m_root.filePath(QStringLiteral("preset"));
    const QString reader = m_book + QStringLiteral("/lexivo-reader");
    QVERIFY2(QFileInfo(reader).isExecutable(), "the book has no reader");

    // An administrator presets the book's reader for every user, as the README shows.
    const QString preset = home + QStringLiteral("/etc-xdg/Dovrane/Lexivo.conf");
    writeFile(preset, "; lines starting with ';' or '#' are comments\n"
                      "[Software\\Dovrane\\Lexivo]\n"
                      "Acrobat Reader Path=" + reader.toUtf8() + "\n");
    // The user's PDF viewer, named in the user's desktop settings: a recording program.
    QVERIFY(InstallPdfViewer(home + QStringLiteral("/data"), home + QStringLiteral("/config"),
                             QStringLiteral(RECORDING_READER)));
    m_recording = home + QStringLiteral("/viewer-arguments");
    // The default printer: a queue that keeps what it is given.
    const QString printer = SchedulerSocket(QStringLiteral(CUPS_DEFAULT_QUEUE));
    QVERIFY2(!printer.isEmpty(), "no private print scheduler with a default printer: run this "
                                 "test through ctest, which starts it");
    const QString queue = QStringLiteral("virtual");
    bool answered = false;
    const int before = LastJob(PrintedJobs(printer, queue, &answered));
    QVERIFY2(answered, "the print scheduler does not answer");

    QProcessEnvironment environment = userEnvironment(home);
    environment.insert(QStringLiteral("CUPS_SERVER"), printer);
    environment.insert(QStringLiteral("LEXIVO_RECORDING_FILE"), m_recording);
    startProgram(environment);
    if (QTest::currentTestFailed())
        return;

    // 1. The preset reader is there: the start window opens at once, without the path picker.
    const StartWindowPlaces places = startWindowPlaces(QSize(ScreenWidth, ScreenHeight));
    waitForStartWindowAtRest(places);
    if (QTest::currentTestFailed())
        return;
    XWindow chapters;
    QMargins frame;
    enterChapterWindow(places, &chapters, &frame);
    if (QTest::currentTestFailed())
        return;

    // 2. "Open": the book's reader hands the chapter to the user's PDF viewer.
    openChapter3(chapters);
    if (QTest::currentTestFailed())
        return;

    // 3. "Print", confirmed: one job on the default printer, holding the chapter, and not a
    // word from the reader (whose boxes are titled "Lexivo" too).
    confirmPrint(chapters, frame);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(JobsAfter(PrintedJobs(printer, queue), before).size(), 1, 20000);
    const QList<PrintedJob> jobs = JobsAfter(PrintedJobs(printer, queue), before);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].title, QStringLiteral("C3.pdf"));
    QVERIFY2(jobs[0].document == readFile(chapter3()), "the job does not hold the chapter");
    QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 1, 10000);
    const QStringList titledLexivo =
        x(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral("^Lexivo$")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(titledLexivo, QStringList{chapters.id});
    QVERIFY2(RecordedArguments(m_recording).isEmpty(), "printing started the viewer");

    closeProgram(chapters);
    if (QTest::currentTestFailed())
        return;

    // The reader came from the administrator's file: the user's own holds none.
    const QString userFile = home + QStringLiteral("/config/Dovrane/Lexivo.conf");
    qint32 type = RegistryAccess::StringValue;
    QCOMPARE(RegistryAccess(userFile, QString())
                 .ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type),
             QString());
    QCOMPARE(RegistryAccess(userFile, preset)
                 .ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type),
             reader);
    QVERIFY2(!QFileInfo::exists(m_browserLog), "a page was opened in the browser");
}

QTEST_MAIN(TestWholeRoad)
#include "tst_wholeroad.moc"
