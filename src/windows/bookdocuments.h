#pragma once

#include <QString>
#include <QStringList>

// The book's documents as the chapter window lists them. Chapter n (1 to 13) is the
// document "Chapters/C<n>.pdf"; the other three are named after their captions
// ("Chapters/Cover.pdf" and so on). The sample-book generator prints these captions on
// the documents' pages, so the window and the book agree.

// Captions of the chapter options, chapter 1 first. The spellings are the book's own.
inline const QStringList ChapterCaptions = {
    QStringLiteral("Chapter1: Basics of English"),
    QStringLiteral("Chapter2: English Pronouns"),
    QStringLiteral("Chapter3: Auxilialry Verbs"),
    QStringLiteral("Chapter4: English Verbs"),
    QStringLiteral("Chapter5: English Nouns"),
    QStringLiteral("Chapter6: English Adjectives"),
    QStringLiteral("Chapter7: English Conjunctions"),
    QStringLiteral("Chapter8: English Prepositions"),
    QStringLiteral("Chapter9: Passive"),
    QStringLiteral("Chapter10: Negative"),
    QStringLiteral("Chapter11: English Questions"),
    QStringLiteral("Chapter12: Additional Grammar"),
    QStringLiteral("Chapter13: Irregular Verbs"),
};

inline const QString CoverCaption = QStringLiteral("Cover");
inline const QString IntroductionCaption = QStringLiteral("Introduction");
inline const QString IndexCaption = QStringLiteral("Index");
