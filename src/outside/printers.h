#pragma once

#include <functional>

class QObject;

// The printers installed on this computer (the CUPS queues). Counting them asks the print
// system, which can take a while (a print server that does not answer holds a question for
// minutes), so the count never holds up the caller: the answer comes later, through the event
// loop of `context`'s thread, and is 0 when the print system has not answered within
// PrinterCountDeadlineMs. No answer comes once `context` is gone.
class Printers {
public:
    virtual ~Printers() = default;
    virtual void count(QObject *context, std::function<void(int)> answer) = 0;

    static Printers &real();
};

inline constexpr int PrinterCountDeadlineMs = 5000;

void CountPrinters(QObject *context, std::function<void(int)> answer);
