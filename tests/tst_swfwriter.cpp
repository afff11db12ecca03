/*
 * Builds movies with Swf::buildSwf and reads them back with a small parser. parse walks the fixed
 * header, the bit-packed stage rectangle, and the frame rate and count, then collects each tag's
 * code so a test can compare the exact sequence. The tests check one movie field by field, check
 * that unwritable movies yield an empty array, and check that the book's movies fit their controls
 * and durations.
 */
#include "swfwriter.h"

#include <QTest>
#include <QtEndian>

// The SWF writer's files, read back field by field.
class TestSwfWriter : public QObject {
    Q_OBJECT
private slots:
    void headerAndTags();
    void unwritableMovies_data();
    void unwritableMovies();
    void bookMovies_data();
    void bookMovies();
};

namespace {

struct Parsed {
    QByteArray signature;
    int version = 0;
    quint32 length = 0;
    int fieldBits = 0;
    qint32 stageRect[4] = {};
    double frameRate = 0;
    int frameCount = 0;
    QList<int> tags; // codes in order
};

// Reads width bits, most significant first, starting at index bit and leaving bit just past them.
// A set top bit is sign-extended, so width 3 with bits 101 first gives 5 and then -3.
qint32 readSigned(const QByteArray &data, qsizetype &bit, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i, ++bit)
        value = (value << 1) | ((quint8(data[bit / 8]) >> (7 - bit % 8)) & 1);
    if (width > 0 && width < 32 && (value >> (width - 1)))
        value |= ~0u << width;
    return qint32(value);
}

Parsed parse(const QByteArray &swf)
{
    Parsed p;
    p.signature = swf.left(3);
    p.version = quint8(swf[3]);
    p.length = qFromLittleEndian<quint32>(swf.constData() + 4);
    qsizetype bit = 8 * 8;
    // readSigned would turn a field width of 16 or more negative, and masking with 0x1f gives back
    // the plain count: bits 10000 read as -16 and mask to 16.
    p.fieldBits = int(quint32(readSigned(swf, bit, 5)) & 0x1f);
    for (qint32 &v : p.stageRect)
        v = readSigned(swf, bit, p.fieldBits);
    qsizetype at = (bit + 7) / 8;
    // The frame rate is 8.8 fixed point, so 12.5 is stored as 3200 and divided back by 256.
    p.frameRate = qFromLittleEndian<quint16>(swf.constData() + at) / 256.0;
    p.frameCount = qFromLittleEndian<quint16>(swf.constData() + at + 2);
    at += 4;
    while (at + 2 <= swf.size()) {
        const quint16 head = qFromLittleEndian<quint16>(swf.constData() + at);
        qsizetype size = head & 0x3f;
        at += 2;
        // A short length of 63 means a 32-bit length follows the header.
        if (size == 0x3f) {
            size = qFromLittleEndian<quint32>(swf.constData() + at);
            at += 4;
        }
        p.tags.append(head >> 6);
        at += size;
    }
    // A last tag whose length runs past the data, or a stray byte too short for a header, leaves
    // at off the size and is marked with -1.
    if (at != swf.size())
        p.tags.append(-1); // a tag ran past the end
    return p;
}

} // namespace

void TestSwfWriter::headerAndTags()
{
    Swf::Movie movie;
    movie.stage = QSize(550, 400);
    movie.frameRate = 12.5;
    movie.background = qRgb(10, 20, 30);
    const Swf::Box red{QRectF(10, 10, 100, 50), qRgb(255, 0, 0)};
    const Swf::Box blue{QRectF(-20, 300, 600, 80), qRgb(0, 0, 255)};
    movie.frames = {{red}, {red, blue}, {blue}, {}};

    const QByteArray swf = Swf::buildSwf(movie);
    const Parsed p = parse(swf);
    QCOMPARE(p.signature, QByteArray("FWS"));
    QCOMPARE(p.version, 8);
    QCOMPARE(p.length, quint32(swf.size()));
    QCOMPARE(p.stageRect[0], 0);
    // The stage is in twips, 20 per pixel, so a 550-pixel width is 11000.
    QCOMPARE(p.stageRect[1], 550 * 20);
    QCOMPARE(p.stageRect[2], 0);
    QCOMPARE(p.stageRect[3], 400 * 20);
    QCOMPARE(p.frameRate, 12.5);
    QCOMPARE(p.frameCount, 4);
    enum { End = 0, Show = 1, Shape = 2, Background = 9, Place = 26, Remove = 28 };
    const QList<int> expected = {
        Background,
        Shape, Place, Show,                  // red
        Shape, Place, Show,                  // red stays, blue joins above it
        Remove, Place, Remove, Show,         // blue moves down to the first depth
        Remove, Show,                        // nothing left
        End,
    };
    QCOMPARE(p.tags, expected);
    // char keeps only the low byte of the Background header, 9 << 6 | 3 = 579, and that byte comes
    // first in the little-endian header. The 3 bytes after the header are the colour 10, 20, 30.
    QCOMPARE(swf.mid(swf.indexOf(char(Background << 6 | 3)) + 2, 3), QByteArray("\x0a\x14\x1e"));
}

void TestSwfWriter::unwritableMovies_data()
{
    QTest::addColumn<QSize>("stage");
    QTest::addColumn<double>("frameRate");
    QTest::addColumn<int>("frames");

    QTest::newRow("No frames") << QSize(100, 100) << 12.0 << 0;
    QTest::newRow("Empty stage") << QSize(0, 100) << 12.0 << 1;
    QTest::newRow("Frame rate zero") << QSize(100, 100) << 0.0 << 1;
    // 256 cannot be written, since the integer part of the 8.8 frame rate holds at most 255.
    QTest::newRow("Frame rate above 255") << QSize(100, 100) << 256.0 << 1;
}

void TestSwfWriter::unwritableMovies()
{
    QFETCH(QSize, stage);
    QFETCH(double, frameRate);
    QFETCH(int, frames);

    Swf::Movie movie;
    movie.stage = stage;
    movie.frameRate = frameRate;
    for (int i = 0; i < frames; ++i)
        movie.frames.append(QList<Swf::Box>());
    QVERIFY(Swf::buildSwf(movie).isEmpty());
}

void TestSwfWriter::bookMovies_data()
{
    QTest::addColumn<Swf::Movie>("movie");
    QTest::addColumn<double>("aspect");      // of the control that shows it
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");

    // 6750 / 6240 is the movie size that the start window layout uses.
    QTest::newRow("Intro: the start window's control, about five seconds")
        << Swf::introMovie() << 6750.0 / 6240 << 4.5 << 5.5;
    QTest::newRow("Header: the chapter window's strip, a short loop")
        << Swf::headerMovie() << 11625.0 / 1500 << 0.5 << 5.0;
}

void TestSwfWriter::bookMovies()
{
    QFETCH(Swf::Movie, movie);
    QFETCH(double, aspect);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);

    QVERIFY(qAbs(double(movie.stage.width()) / movie.stage.height() / aspect - 1) < 0.01);
    const double seconds = movie.frames.size() / movie.frameRate;
    QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));
    QVERIFY2(movie.frames.first() != movie.frames.last(), "the movie does not move");

    const QByteArray swf = Swf::buildSwf(movie);
    const Parsed p = parse(swf);
    QCOMPARE(p.length, quint32(swf.size()));
    QCOMPARE(p.frameCount, movie.frames.size());
    // Code 1 is ShowFrame, so there is one per frame, and the file must close with End, code 0.
    QCOMPARE(p.tags.count(1), movie.frames.size());
    QCOMPARE(p.tags.last(), 0);
}

QTEST_MAIN(TestSwfWriter)
#include "tst_swfwriter.moc"
