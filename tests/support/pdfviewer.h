#pragma once

#include <QString>

// Makes `program` the user's PDF viewer, as a desktop sets it: a desktop entry for it in
// `dataHome`/applications and a mimeapps.list in `configHome` naming it the default for
// application/pdf. Point XDG_DATA_HOME and XDG_CONFIG_HOME at the two folders.
// Returns false when a file could not be written.
bool InstallPdfViewer(const QString &dataHome, const QString &configHome, const QString &program);

// The desktop entry's name.
inline const QString PdfViewerEntry = QStringLiteral("lexivo-test-viewer.desktop");
