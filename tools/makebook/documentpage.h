#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One A4 page of the sample book as a PDF: the book's name in a header band, the document's
// caption as its title and the given paragraphs below it. Needs a QGuiApplication.
QByteArray documentPdf(const QString &caption, const QStringList &paragraphs);
