/*
 * Ends the program through the ProgramEnd seam, so a test can record the request instead. The real
 * service hides every top-level window first, then asks the application to exit with code 0.
 */
#include "outside/programend.h"

#include "outside/seam.h"

#include <QApplication>
#include <QWidget>

namespace {
class ApplicationEnd final : public ProgramEnd {
public:
    void end() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        // Leaves every event loop, nested modal ones included.
        QCoreApplication::exit(0);
    }
};
} // namespace

ProgramEnd &ProgramEnd::real()
{
    static ApplicationEnd programEnd;
    return programEnd;
}

void EndProgram()
{
    Seam<ProgramEnd>::get().end();
}
