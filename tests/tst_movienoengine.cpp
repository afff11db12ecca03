/*
 * Checks that a movie control whose engine is looked for in a folder where none is found still
 * opens, paints only white, keeps its movie and loop settings and adds no child widgets. The
 * engine folder is set before the control is built, so the failed lookup has already happened by
 * the time the window is exposed.
 */
#include "outside/enginefolder.h"
#include "outside/moviecontrol.h"
#include "support/testenv.h"

#include <QImage>
#include <QTest>

// Without its engine the movie control is a white area that keeps its settings.
class TestMovieNoEngine : public QObject {
    Q_OBJECT
private slots:
    void missingEngineLeavesTheAreaWhite();
};

void TestMovieNoEngine::missingEngineLeavesTheAreaWhite()
{
    TestEnvironment env;
    setEngineFolderForTesting(env.scratch() + QStringLiteral("no-engine"));
    const QString movie = env.addFile(QStringLiteral("Tov1.swf"), "FWS");

    MovieControl control;
    control.resize(200, 100);
    control.setMovie(movie);
    control.setLoop(true);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));

    QCOMPARE(MovieEngineRequests(), QStringList()); // the engine was looked for and not found
    // Lets pending events run, so the grab shows what the control has painted.
    QCoreApplication::processEvents();
    const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(image, white);
    QCOMPARE(control.movie(), movie);
    QCOMPARE(control.loop(), true);
    QCOMPARE(control.findChildren<QWidget *>(), QList<QWidget *>());
}

QTEST_MAIN(TestMovieNoEngine)
#include "tst_movienoengine.moc"
