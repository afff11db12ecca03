#pragma once

#include <QString>

// Opens `document` in the desktop's own PDF viewer: the user's default application for
// PDF documents, as xdg-open finds it (on GNOME, KDE, Xfce and the like it hands over to
// the desktop's own opener). Gives the one-line reason when no viewer is set for PDF or
// the viewer could not be started, or empty text once the viewer has it.
QString OpenDocument(const QString &document);
