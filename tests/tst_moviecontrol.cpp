#include "outside/moviecontrol.h"
#include "support/testenv.h"
#include "swfwriter.h"

#include <QApplication>
#include <QTest>
#include <QElapsedTimer>

class TestMovieControl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void probe();
};

void TestMovieControl::initTestCase()
{
    setMovieEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
}

void TestMovieControl::probe()
{
    TestEnvironment env;
    Swf::Movie movie;
    movie.stage = QSize(100, 100);
    movie.background = qRgb(0, 0, 255);
    movie.frames = {{{QRectF(0, 0, 100, 100), qRgb(255, 0, 0)}}};
    const QString file = env.addFile(QStringLiteral("red.swf"), Swf::buildSwf(movie));

    ShockwaveFlash control;
    control.resize(300, 100);
    control.setMovie(file);
    control.show();
    QElapsedTimer t; t.start();
    QTRY_VERIFY_WITH_TIMEOUT(control.grab().toImage().pixel(150, 50) == qRgb(255, 0, 0), 30000);
    qDebug() << "ms" << t.elapsed();
    control.grab().save("/tmp/probe.png");
}

QTEST_MAIN(TestMovieControl)
#include "tst_moviecontrol.moc"
