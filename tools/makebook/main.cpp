// makebook: writes the sample book's data files into a book folder.
//
//   makebook BOOK_FOLDER [FILE...]
//
// FILEs, when given, are the paths (relative to BOOK_FOLDER) that the caller expects;
// the build passes the list it tracks, and makebook fails if what it writes differs,
// so a file added here cannot go unnoticed by the build.

#include "documentpage.h"
#include "music.h"
#include "swfwriter.h"
#include "windows/bookdocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace {

struct BookFile {
    QString path; // relative to the book folder
    QByteArray contents;
};

// A line or two of each chapter's subject, so the sample pages read like the book.
const QStringList ChapterSamples = {
    QStringLiteral("An English sentence names its subject first, then the verb, then the "
                   "object: She reads books. The children play football."),
    QStringLiteral("I, you, he, she, it, we and they stand for nouns: "
                   "My brother lost his keys, so I lent him mine."),
    QStringLiteral("Be, do and have help the main verb: She has finished. "
                   "Do you agree? They are waiting."),
    QStringLiteral("A verb tells what happens or what is: The train leaves at six. "
                   "We lived in London for two years."),
    QStringLiteral("Nouns name people, places and things: one book, two books; "
                   "one child, two children; some water, a glass of water."),
    QStringLiteral("Adjectives describe nouns: a small red house; tall, taller, the tallest."),
    QStringLiteral("And, but, or, because and although join ideas: "
                   "I stayed at home because it was raining."),
    QStringLiteral("In, on, at and under show place and time: The keys are on the table. "
                   "We meet at noon on Monday."),
    QStringLiteral("The passive puts the action before the doer: "
                   "The letter was written by my sister. English is spoken here."),
    QStringLiteral("Not follows the first helping verb: I do not know. She isn't here. "
                   "They have never seen snow."),
    QStringLiteral("Questions put the helping verb before the subject: "
                   "Where do you live? Are you ready? Has the bus left?"),
    QStringLiteral("Conditionals, reported speech and more: If it rains, we will stay at home. "
                   "He said that he was tired."),
    QStringLiteral("Some verbs change their form in the past: go, went, gone; see, saw, seen; "
                   "write, wrote, written."),
};

QList<BookFile> sampleBook()
{
    QList<BookFile> book;
    book.append({QStringLiteral("Chapters/Cover.pdf"),
                 documentPdf(CoverCaption,
                             {QStringLiteral("An English grammar in thirteen chapters, from the "
                                             "basics of English to the irregular verbs.")})});
    book.append({QStringLiteral("Chapters/Introduction.pdf"),
                 documentPdf(IntroductionCaption,
                             {QStringLiteral("Each chapter explains one part of English grammar "
                                             "with short examples."),
                              QStringLiteral("Read the chapters in order, or pick the one you "
                                             "need from the index.")})});
    book.append({QStringLiteral("Chapters/Index.pdf"), documentPdf(IndexCaption, ChapterCaptions)});
    for (qsizetype i = 0; i < ChapterCaptions.size(); ++i) {
        book.append({QStringLiteral("Chapters/C%1.pdf").arg(i + 1),
                     documentPdf(ChapterCaptions.at(i), {ChapterSamples.at(i)})});
    }
    book.append({QStringLiteral("Music.mus"), musicWav()});

    book.append({QStringLiteral("Tov1.swf"), Swf::buildSwf(Swf::introMovie())});
    book.append({QStringLiteral("Tov2.swf"), Swf::buildSwf(Swf::headerMovie())});

    return book;
}

// Replaces the file whole or not at all, so an interrupted build leaves no half file.
bool writeFile(const QString &path, const QByteArray &contents, QTextStream &err)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        err << "makebook: cannot create the folder of " << path << "\n";
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit()) {
        err << "makebook: cannot write " << path << ": " << file.errorString() << "\n";
        return false;
    }
    return true;
}

QStringList sorted(const QSet<QString> &names)
{
    QStringList list = names.values();
    list.sort();
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    // QPdfWriter paints with fonts, which needs a GUI application; the offscreen platform
    // serves, so the tool runs in builds without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1Char('-'))) {
        err << "usage: makebook BOOK_FOLDER [FILE...]\n";
        return 2;
    }
    const QDir folder(arguments.takeFirst());

    const QList<BookFile> book = sampleBook();

    if (!arguments.isEmpty()) {
        QSet<QString> written;
        for (const BookFile &file : book)
            written.insert(file.path);
        const QSet<QString> expected(arguments.cbegin(), arguments.cend());
        if (written != expected) {
            err << "makebook: the files it writes and the files the build expects differ\n"
                << "  not expected: " << sorted(written - expected).join(' ') << "\n"
                << "  not written:  " << sorted(expected - written).join(' ') << "\n";
            return 1;
        }
    }

    bool ok = true;
    for (const BookFile &file : book)
        ok = writeFile(folder.filePath(file.path), file.contents, err) && ok;
    return ok ? 0 : 1;
}
