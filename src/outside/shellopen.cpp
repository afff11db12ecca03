#include "outside/shellopen.h"

#include "outside/seam.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
class DesktopShell final : public Shell {
public:
    void open(QWidget *, const QString &target) override
    {
        // The answer only says whether a helper started; nothing is reported either way.
        QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
    }
};
} // namespace

Shell &Shell::real()
{
    static DesktopShell shell;
    return shell;
}

void ShellOpen(QWidget *owner, const QString &target)
{
    Seam<Shell>::get().open(owner, target);
}
