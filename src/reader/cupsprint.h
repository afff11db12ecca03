#pragma once

#include <QString>

// Prints `document` on the user's default printer through the print service (CUPS): one
// job, titled with the document's file name, with the printer's own default options. The
// scheduler has the whole document when this returns. Shows nothing; gives the one-line
// reason when the job could not be handed over, or empty text when CUPS accepted it.
QString PrintDocument(const QString &document);
