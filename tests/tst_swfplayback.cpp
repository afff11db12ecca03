#include "outside/swfplayback.h"
#include "swfwriter.h"

#include <QTest>
#include <QtEndian>

// Movie files as the engine hands them to the player.
class TestSwfPlayback : public QObject {
    Q_OBJECT
private slots:
    void playableMovie_data();
    void playableMovie();
};

namespace {

QByteArray twoFrames()
{
    Swf::Movie movie;
    movie.stage = QSize(100, 100);
    movie.frames = {{{QRectF(0, 0, 10, 10), qRgb(255, 0, 0)}}, {}};
    return Swf::buildSwf(movie);
}

const QByteArray ShowFrameTag("\x40\x00", 2);
const QByteArray EndTag("\x00\x00", 2);
// A DoAction tag holding "stop", then a trace of "lexivo-rest" (push the text, trace).
const QByteArray StopAction = QByteArray("\x13\x03\x07\x96\x0d\x00\x00", 7) +
                              QByteArray("lexivo-rest\0\x26\0", 14);

QByteArray withLength(QByteArray swf)
{
    qToLittleEndian<quint32>(quint32(swf.size()), swf.data() + 4);
    return swf;
}

// The same movie with its last frame stopping it.
QByteArray stoppingAtTheEnd(const QByteArray &swf)
{
    QByteArray held = swf;
    held.insert(held.lastIndexOf(ShowFrameTag + EndTag), StopAction);
    return withLength(held);
}

QByteArray compressed(const QByteArray &swf)
{
    return "CWS" + swf.mid(3, 5) + qCompress(swf.mid(8)).mid(4);
}

// The movie marked as ActionScript 3, whose timeline ignores stop actions of this kind.
QByteArray actionScript3(const QByteArray &swf)
{
    QByteArray marked = swf;
    const qsizetype firstTag = 8 + (5 + 4 * (quint8(swf[8]) >> 3) + 7) / 8 + 4;
    marked.insert(firstTag, QByteArray("\x44\x11\x08\x00\x00\x00", 6)); // FileAttributes
    return withLength(marked);
}

} // namespace

void TestSwfPlayback::playableMovie_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray movie = twoFrames();
    QTest::newRow("Loop on: the movie as it is") << movie << true << movie;
    QTest::newRow("Loop off: a stop in the last frame") << movie << false << stoppingAtTheEnd(movie);
    QTest::newRow("Compressed movie is unpacked") << compressed(movie) << true << movie;
    QTest::newRow("Compressed movie, loop off") << compressed(movie) << false << stoppingAtTheEnd(movie);
    QTest::newRow("ActionScript 3 movie is left alone")
        << actionScript3(movie) << false << actionScript3(movie);
    QTest::newRow("Empty file") << QByteArray() << true << QByteArray();
    QTest::newRow("Not a movie") << QByteArray("Hello, this is plain text.") << true << QByteArray();
    QTest::newRow("Cut in the middle of a tag") << movie.left(movie.size() - 5) << true << QByteArray();
    QTest::newRow("Compressed data cut short")
        << compressed(movie).left(compressed(movie).size() - 6) << true << QByteArray();
    QByteArray huge = compressed(movie);
    qToLittleEndian<quint32>(0xfffffff0u, huge.data() + 4);
    QTest::newRow("Length field far beyond any movie") << huge << true << QByteArray();
}

void TestSwfPlayback::playableMovie()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, loop);
    QFETCH(QByteArray, expected);

    QCOMPARE(PlayableMovie(file, loop), expected);
}

QTEST_GUILESS_MAIN(TestSwfPlayback)
#include "tst_swfplayback.moc"
