#pragma once

#include <QString>

// What the web engine needs before it starts in this process. Chromium, behind it, ends the
// whole process when it cannot start (as root it refuses to run with its sandbox on; without
// its helper program it cannot run at all), and the engine lives in the launcher's process.
// So the movie engine sees to these first and, where one cannot be met, stays away: the
// movie areas stay white and the program goes on.
//
// As root the sandbox is turned off for the engine: Chromium cannot make one for root, and
// the pages are the program's own, play only the book's movies and reach no network. The
// switch is set for the engine alone and taken back once it has started, so nothing the
// program starts later inherits it. For any other user the sandbox stays on; where the
// system gives it no user namespaces, Chromium keeps the rest of it (its system call
// filter) by itself.
class EngineStartConditions {
public:
    EngineStartConditions() = default;
    EngineStartConditions(const EngineStartConditions &) = delete;
    EngineStartConditions &operator=(const EngineStartConditions &) = delete;
    // Puts the environment back as it was found.
    ~EngineStartConditions();

    // Checks the conditions and sets what the engine is to read as it starts. Empty when the
    // engine may start; otherwise why it may not. Keep this object until the engine's first
    // profile exists: the engine reads its switches then.
    QString prepare();

private:
    bool m_switchSet = false; // the sandbox switch was set here, not by the user
};
