/*
 * Maps the chapter window's selection to a document path, checking the three special documents
 * first and marking them for a test before printing.
 */
#include "windows/chapterdocuments.h"

ChapterDocument ChooseDocument(const ChapterSelection &selection)
{
    if (selection.introduction)
        return {QStringLiteral("Chapters/Introduction.pdf"), true};
    if (selection.index)
        return {QStringLiteral("Chapters/Index.pdf"), true};
    if (selection.cover)
        return {QStringLiteral("Chapters/Cover.pdf"), true};
    // chapterIndex 2 gives "Chapters/C3.pdf".
    const int chapter = int(selection.chapterIndex) + 1;
    return {QStringLiteral("Chapters/C") + QString::number(chapter) + QStringLiteral(".pdf"),
            false};
}
