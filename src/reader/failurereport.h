#pragma once

#include <QString>

// Tells the user why the reader could not do what it was asked: the reason goes to standard
// error and into an error box titled "Lexivo", which waits for the user. Without any window
// system to show it on (no display at all), standard error alone carries it.
void ReportFailure(const QString &reason);
