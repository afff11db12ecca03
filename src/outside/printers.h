#pragma once

// The printers installed on this computer (the CUPS queues).
class Printers {
public:
    virtual ~Printers() = default;
    virtual int count() = 0;

    static Printers &real();
};

int PrinterCount();
