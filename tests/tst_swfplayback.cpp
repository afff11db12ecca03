/*
 * Tests how SWF bytes are readied for playback. PlayableMovie returns the movie uncompressed, adds
 * a stop to the last frame when looping is off, and returns an empty array when it refuses the
 * input. PlayNeedsOf reports whether a movie may need sound or a steady frame rate, and whether it
 * comes to rest. The helpers build movies with the SWF writer and then edit the raw bytes, so each
 * row differs from a plain two-frame movie in one way.
 */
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
    void playNeeds_data();
    void playNeeds();
};

namespace {

QByteArray twoFrames()
{
    Swf::Movie movie;
    movie.stage = QSize(100, 100);
    movie.frames = {{{QRectF(0, 0, 10, 10), qRgb(255, 0, 0)}}, {}};
    return Swf::buildSwf(movie);
}

// ShowFrameTag followed by EndTag closes the last frame, and stoppingAtTheEnd looks for that pair.
const QByteArray ShowFrameTag("\x40\x00", 2);
const QByteArray EndTag("\x00\x00", 2);
// A DoAction tag holding "stop", then a trace of "lexivo-rest" (push the text, trace).
const QByteArray StopAction = QByteArray("\x13\x03\x07\x96\x0d\x00\x00", 7) +
                              QByteArray("lexivo-rest\0\x26\0", 14);

QByteArray withLength(QByteArray swf)
{
    // Bytes 4 to 7 hold the file's total length, little-endian. Every helper that inserts bytes
    // calls this last, so the header states the edited size.
    qToLittleEndian<quint32>(quint32(swf.size()), swf.data() + 4);
    return swf;
}

// The same movie with its last frame stopping it.
QByteArray stoppingAtTheEnd(const QByteArray &swf)
{
    QByteArray held = swf;
    // lastIndexOf finds the final frame's closing pair, so the stop lands inside the last frame,
    // before that frame is shown.
    held.insert(held.lastIndexOf(ShowFrameTag + EndTag), StopAction);
    return withLength(held);
}

QByteArray compressed(const QByteArray &swf)
{
    // Keeps the version byte and the uncompressed length from bytes 3 to 7, then compresses
    // everything after the 8-byte header. qCompress puts a 4-byte size before its zlib stream, and
    // mid(4) drops it.
    return "CWS" + swf.mid(3, 5) + qCompress(swf.mid(8)).mid(4);
}

// The movie with `tags` in front of its first tag.
QByteArray withTagsFirst(const QByteArray &swf, const QByteArray &tags)
{
    QByteArray marked = swf;
    // The first tag follows the 8-byte header, the stage rectangle and 4 bytes of frame rate and
    // count. The rectangle's top 5 bits give its field width n, so it takes 5 + 4n bits rounded up
    // to whole bytes. For example, n = 15 gives 65 bits, which is 9 bytes, so the first tag is at
    // 8 + 9 + 4 = 21.
    const qsizetype firstTag = 8 + (5 + 4 * (quint8(swf[8]) >> 3) + 7) / 8 + 4;
    marked.insert(firstTag, tags);
    return withLength(marked);
}

// The movie marked as ActionScript 3, whose timeline ignores stop actions of this kind.
QByteArray actionScript3(const QByteArray &swf)
{
    return withTagsFirst(swf, QByteArray("\x44\x11\x08\x00\x00\x00", 6)); // FileAttributes
}

// A tag with a short header (bodies under 63 bytes).
QByteArray tag(int code, const QByteArray &body)
{
    QByteArray head(2, '\0');
    // The code sits above the low 6 bits, which hold the size. A size of 63 there would mean a
    // long header, so bodies must stay shorter.
    qToLittleEndian<quint16>(quint16(code << 6 | body.size()), head.data());
    return head + body;
}

// A movie clip (DefineSprite, id 1) of one frame holding `tags`.
QByteArray movieClip(const QByteArray &tags)
{
    return tag(39, QByteArray("\x01\x00\x01\x00", 4) + tags + ShowFrameTag + EndTag);
}

const QByteArray SoundDefinition = tag(14, QByteArray("\x01\x00\x3e", 3) + QByteArray(8, '\0'));
const QByteArray SoundStreamHead = tag(18, QByteArray("\x0e\x0e\x00\x00\x00\x00", 6));

// A script naming a function (DoAction: push the name as text).
QByteArray scriptNaming(const QByteArray &name)
{
    const QByteArray value = '\0' + name + '\0'; // type: text
    QByteArray push("\x96\0\0", 3);
    qToLittleEndian<quint16>(quint16(value.size()), push.data() + 1);
    // The trailing zero ends the action list. For "setInterval" the body is 3 + 13 + 1 = 17 bytes,
    // well under the short-header limit.
    return tag(12, push + value + '\0'); // the end of the actions
}

QByteArray withFrameRate(double frameRate)
{
    Swf::Movie movie;
    movie.stage = QSize(100, 100);
    movie.frameRate = frameRate;
    movie.frames = {{}};
    return Swf::buildSwf(movie);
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
    // The declared uncompressed length becomes nearly 4 GiB while the compressed data stays the
    // same.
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

void TestSwfPlayback::playNeeds_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<double>("steadyFrameRate");
    QTest::addColumn<bool>("comesToRest");

    const QByteArray movie = twoFrames(); // 12 frames a second
    QTest::newRow("Frames alone: no sound, steady at its own rate")
        << movie << false << 12.0 << false;
    QTest::newRow("Held on its last frame by the program: comes to rest")
        << PlayableMovie(movie, false) << false << 12.0 << true;
    QTest::newRow("Compressed movie is read as well")
        << compressed(movie) << false << 12.0 << false;
    QTest::newRow("Fraction of a frame rate") << withFrameRate(24.5) << false << 24.5 << false;
    // A steady rate of 0 means none is asked for. The rows expect it for a 60 frames a second
    // movie, for scripts starting timers, and for input that is not read.
    QTest::newRow("Frame rate as fast as the display's")
        << withFrameRate(60) << false << 0.0 << false;
    QTest::newRow("Defined sound")
        << withTagsFirst(movie, SoundDefinition) << true << 12.0 << false;
    QTest::newRow("Sound streamed by a movie clip")
        << withTagsFirst(movie, movieClip(SoundStreamHead)) << true << 12.0 << false;
    QTest::newRow("Movie clip without sound")
        << withTagsFirst(movie, movieClip(QByteArray())) << false << 12.0 << false;
    // The clip's body has a stray byte after its id and frame count, so it cannot be parsed, and
    // the expected answer then assumes sound.
    QTest::newRow("Movie clip that cannot be read counts as sound")
        << withTagsFirst(movie, tag(39, QByteArray("\x01\x00\x01\x00\xff", 5))) << true << 12.0
        << false;
    QTest::newRow("Script starting an interval timer")
        << withTagsFirst(movie, scriptNaming("setInterval")) << false << 0.0 << false;
    QTest::newRow("Script starting a timeout, name in other letter case")
        << withTagsFirst(movie, scriptNaming("SetTimeOut")) << false << 0.0 << false;
    QTest::newRow("Script without timers")
        << withTagsFirst(movie, scriptNaming("gotoAndPlay")) << false << 12.0 << false;
    QTest::newRow("ActionScript 3: may do either") << actionScript3(movie) << true << 0.0 << false;
    // Only the signature changes and the rest is the uncompressed movie, so this row tests that a
    // ZWS signature alone makes PlayNeedsOf assume sound and no steady rate.
    QTest::newRow("Packed with LZMA: not read here")
        << "ZWS" + movie.mid(3) << true << 0.0 << false;
    QTest::newRow("Not a movie") << QByteArray("Hello, this is plain text.") << true << 0.0
                                 << false;
    QTest::newRow("Empty") << QByteArray() << true << 0.0 << false;
}

void TestSwfPlayback::playNeeds()
{
    QFETCH(QByteArray, movie);
    QFETCH(bool, sound);
    QFETCH(double, steadyFrameRate);
    QFETCH(bool, comesToRest);

    const MoviePlayNeeds needs = PlayNeedsOf(movie);
    QCOMPARE(needs.sound, sound);
    QCOMPARE(needs.steadyFrameRate, steadyFrameRate);
    QCOMPARE(needs.comesToRest, comesToRest);
}

QTEST_GUILESS_MAIN(TestSwfPlayback)
#include "tst_swfplayback.moc"
