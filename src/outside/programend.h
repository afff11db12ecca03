#pragma once

// Ends the program at once: every window goes and the process leaves its event loops.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end() = 0;

    static ProgramEnd &real();
};

void EndProgram();
