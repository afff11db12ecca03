#pragma once

#include <QString>

class RegistryAccess;

// State the windows share for the life of the process.

// The program's one settings object, created on its first use.
RegistryAccess &Registry();

// Full path of the PDF reader program, exactly as the settings gave it; empty until Main
// has read it, and empty when no reader is known.
extern QString ReaderPath;

// What the path picker chooses: empty (the reader, at start-up), "AR" (the options dialog's
// reader box) or "Music" (its music box).
extern QString BrowseTarget;

// The settings key and value names.
inline const QString SettingsKey = QStringLiteral("Software\\Dovrane\\Lexivo");
inline const QString SettingsKeyUpper = QStringLiteral("SOFTWARE\\Dovrane\\Lexivo");
inline const QString ReaderPathValue = QStringLiteral("Acrobat Reader Path");
inline const QString VersionValue = QStringLiteral("Version");

// Tests start each case from a fresh settings object (for instance after pointing the
// configuration folder elsewhere).
void resetRegistryForTesting();
