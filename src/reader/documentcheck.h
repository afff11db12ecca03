#pragma once

#include <QString>

// Whether `document` can be handed on: an ordinary file (symbolic links followed) that this
// user can read. Gives the one-line reason why not, or empty text when it can.
QString DocumentProblem(const QString &document);
