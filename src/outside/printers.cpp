#include "outside/printers.h"

#include "outside/seam.h"

#include <QPrinterInfo>

namespace {
class CupsPrinters final : public Printers {
public:
    // Asks CUPS synchronously: called only when the user prints, never at start-up.
    int count() override { return int(QPrinterInfo::availablePrinterNames().size()); }
};
} // namespace

Printers &Printers::real()
{
    static CupsPrinters printers;
    return printers;
}

int PrinterCount()
{
    return Seam<Printers>::get().count();
}
