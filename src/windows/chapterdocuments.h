#pragma once

#include <QString>

// Which of the sixteen documents the chapter window acts on. The introduction, index and
// cover options are looked at in that order and the first one selected wins; when none of
// them is, it is the chapter last clicked (chapterIndex 0 is chapter 1).
struct ChapterSelection {
    bool introduction = false;
    bool index = false;
    bool cover = false;
    qint16 chapterIndex = 0;
};

struct ChapterDocument {
    QString relative; // below the application folder, e.g. "Chapters/C3.pdf"
    // Printing checks that the cover, introduction and index exist first; a chapter goes to
    // the reader untested. Opening always checks.
    bool testedBeforePrint = false;
};

ChapterDocument ChooseDocument(const ChapterSelection &selection);
