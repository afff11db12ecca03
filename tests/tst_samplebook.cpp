// The sample book that the build generates beside the launcher.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The folder comes from the build as a string literal, and the added slash lets the file names
// below be appended to it directly.
const QString Book = QStringLiteral(LEXIVO_BOOK_DIR "/");

// An unopenable file yields an empty array, so a missing file fails the prefix or size checks of
// the callers and never aborts the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both readers decode a little-endian field at byte offset `at` without checking bounds. The
// caller must first make sure the bytes exist, as the tests below do with their size > 44 checks.
quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint16 le16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

} // namespace

class TestSampleBook : public QObject {
    Q_OBJECT
private slots:
    void documents_data();
    void documents();
    void musicIsAWellFormedWav();
    void musicLoopsWithoutAClick();
};

// There is one row per document, named by its path. The caption is the text the chapter window
// shows for that document, and it must appear in the document's extracted text.
void TestSampleBook::documents_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");

    // Each document with its caption in the chapter window.
    const std::pair<const char *, const char *> documents[] = {
        {"Chapters/Cover.pdf", "Cover"},
        {"Chapters/Introduction.pdf", "Introduction"},
        {"Chapters/Index.pdf", "Index"},
        {"Chapters/C1.pdf", "Chapter1: Basics of English"},
        {"Chapters/C2.pdf", "Chapter2: English Pronouns"},
        {"Chapters/C3.pdf", "Chapter3: Auxilialry Verbs"},
        {"Chapters/C4.pdf", "Chapter4: English Verbs"},
        {"Chapters/C5.pdf", "Chapter5: English Nouns"},
        {"Chapters/C6.pdf", "Chapter6: English Adjectives"},
        {"Chapters/C7.pdf", "Chapter7: English Conjunctions"},
        {"Chapters/C8.pdf", "Chapter8: English Prepositions"},
        {"Chapters/C9.pdf", "Chapter9: Passive"},
        {"Chapters/C10.pdf", "Chapter10: Negative"},
        {"Chapters/C11.pdf", "Chapter11: English Questions"},
        {"Chapters/C12.pdf", "Chapter12: Additional Grammar"},
        {"Chapters/C13.pdf", "Chapter13: Irregular Verbs"},
    };
    // The structured binding splits each pair. The file path serves as the row name as well as the
    // first column.
    for (const auto &[file, caption] : documents)
        QTest::newRow(file) << QString::fromUtf8(file) << QString::fromUtf8(caption);
}

void TestSampleBook::documents()
{
    QFETCH(QString, file);
    QFETCH(QString, caption);
    const QString path = Book + file;

    const QByteArray pdf = readAll(path);
    // Two cheap checks come first: the PDF header, and the end-of-file marker after trailing
    // whitespace is trimmed. They catch a missing or truncated file even on machines without the
    // text tool.
    QVERIFY2(pdf.startsWith("%PDF-"), qPrintable(path + " is missing or no PDF"));
    QVERIFY2(pdf.trimmed().endsWith("%%EOF"), qPrintable(path + " is cut short"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess process;
    // The path "-" sends the text to standard output, and -q keeps the tool's messages out of it.
    process.start(pdftotext, {QStringLiteral("-q"), path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // simplified() turns line breaks and runs of blanks into single spaces, so a caption broken
    // over two lines in the PDF still matches as one phrase.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(caption),
             qPrintable(QStringLiteral("no \"%1\" in: %2").arg(caption, text)));
}

// The header is checked as the fixed 44-byte layout: the RIFF size equals the file size minus 8, a
// 16-byte fmt chunk with format 1 and 16-bit samples follows, and the data chunk fills the rest of
// the file. For example, stereo at 44100 Hz gives a block align of 2 × 2 = 4 and a byte rate of
// 44100 × 4 = 176400.
void TestSampleBook::musicIsAWellFormedWav()
{
    const QByteArray wav = readAll(Book + QStringLiteral("Music.mus"));
    QVERIFY2(wav.size() > 44, "Music.mus is missing or too short");
    QVERIFY(wav.startsWith("RIFF"));
    QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));
    QCOMPARE(qsizetype(le32(wav, 4)), wav.size() - 8);

    QCOMPARE(wav.mid(12, 4), QByteArray("fmt "));
    QCOMPARE(le32(wav, 16), 16u);
    QCOMPARE(le16(wav, 20), quint16(1)); // PCM
    const quint16 channels = le16(wav, 22);
    const quint32 rate = le32(wav, 24);
    const quint16 blockAlign = le16(wav, 32);
    QCOMPARE(le16(wav, 34), quint16(16));
    QCOMPARE(blockAlign, quint16(channels * 2));
    QCOMPARE(le32(wav, 28), rate * blockAlign);

    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const quint32 dataBytes = le32(wav, 40);
    QCOMPARE(qsizetype(dataBytes), wav.size() - 44);
    // The data must hold whole frames, and at least `rate` of them, which is one second of sound.
    QCOMPARE(dataBytes % blockAlign, 0u);
    QVERIFY2(dataBytes / blockAlign >= rate, "shorter than a second");
}

// The player repeats the file: going from the last sample back to the first must look
// like any other step of the sound, in its size and in its slope.
void TestSampleBook::musicLoopsWithoutAClick()
{
    const QByteArray wav = readAll(Book + QStringLiteral("Music.mus"));
    QVERIFY(wav.size() > 44);
    const int channels = le16(wav, 22);
    // Samples are taken as 16-bit, as the previous test checks. For example, two channels and 400
    // data bytes give 400 / 4 = 100 frames.
    const qsizetype frames = (wav.size() - 44) / (2 * channels);
    QVERIFY(frames > 2);

    for (int channel = 0; channel < channels; ++channel) {
        QList<int> s(frames);
        for (qsizetype i = 0; i < frames; ++i)
            s[i] = qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * (i * channels + channel));
        // A channel that is almost silent would pass the seam checks trivially, so its loudest
        // sample must exceed 1000.
        QVERIFY2(*std::max_element(s.cbegin(), s.cend()) > 1000, "silent");

        int largestStep = 0;
        int largestBend = 0;
        // The step is the first difference and the bend the second difference. i runs from 1 to
        // frames − 2, so s[i − 1] and s[i + 1] always exist.
        for (qsizetype i = 1; i + 1 < frames; ++i) {
            largestStep = std::max(largestStep, std::abs(s[i + 1] - s[i]));
            largestBend = std::max(largestBend, std::abs(s[i + 1] - 2 * s[i] + s[i - 1]));
        }
        // The seam step compares the last sample with the first. The seam bend takes the second
        // difference centred on the last frame (its next sample wraps to s[0]) and on the first
        // frame (its previous sample wraps to the last). For example, the ramp 0, 10, …, 90 has
        // inside steps of 10 and bends of 0, but a seam step of 90, so it fails.
        const int seamStep = std::abs(s[0] - s[frames - 1]);
        const int seamBend = std::max(std::abs(s[0] - 2 * s[frames - 1] + s[frames - 2]),
                                      std::abs(s[1] - 2 * s[0] + s[frames - 1]));
        // Both limits come from the sound itself: the loop point may change no more than the
        // largest change already inside the file, so no fixed threshold is needed.
        QVERIFY2(seamStep <= largestStep,
                 qPrintable(QStringLiteral("channel %1 jumps by %2 at the loop, at most %3 inside")
                                .arg(channel)
                                .arg(seamStep)
                                .arg(largestStep)));
        QVERIFY2(seamBend <= largestBend,
                 qPrintable(QStringLiteral("channel %1 bends by %2 at the loop, at most %3 inside")
                                .arg(channel)
                                .arg(seamBend)
                                .arg(largestBend)));
    }
}

QTEST_GUILESS_MAIN(TestSampleBook)
#include "tst_samplebook.moc"
