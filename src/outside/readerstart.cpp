#include "outside/readerstart.h"

#include "outside/seam.h"

#include <QFileInfo>
#include <QProcess>

namespace {
class DetachedReaderStarter final : public ReaderStarter {
public:
    bool start(const QString &program, const QStringList &arguments) override
    {
        // A bare file name means the file in the current folder, as the file test found
        // it, not a program of that name somewhere on the search path.
        const QString resolved =
            program.contains(u'/') ? program : QFileInfo(program).absoluteFilePath();
        return QProcess::startDetached(resolved, arguments);
    }
};
} // namespace

ReaderStarter &ReaderStarter::real()
{
    static DetachedReaderStarter starter;
    return starter;
}

bool StartReader(const QString &program, const QStringList &arguments)
{
    return Seam<ReaderStarter>::get().start(program, arguments);
}
