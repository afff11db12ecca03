#include "outside/volumes.h"

#include "outside/seam.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStorageInfo>

#include <unistd.h>

namespace {

bool rootReadable(const QString &root)
{
    // Listing a folder needs both: read to get the names, search to look at the entries.
    return ::access(QFile::encodeName(root).constData(), R_OK | X_OK) == 0;
}

class MountTable final : public Volumes {
public:
    QList<Volume> mounted() override
    {
        // Keyed by root: a later mount on the same folder hides the earlier one, and "/"
        // sorts ahead of every other root.
        QMap<QString, Volume> byRoot;
        const QList<QStorageInfo> storages = QStorageInfo::mountedVolumes();
        for (const QStorageInfo &storage : storages) {
            const QString root = storage.rootPath();
            const bool usable = storage.isValid() && storage.isReady();
            // Single files bound into place (containers do that for /etc/hosts and the
            // like) are mounts but hold no folders to choose from.
            if (usable && !QFileInfo(root).isDir())
                continue;
            byRoot.insert(root, {root, usable && rootReadable(root)});
        }
        return byRoot.values();
    }
};

} // namespace

Volumes &Volumes::real()
{
    static MountTable table;
    return table;
}

QList<Volume> MountedVolumes()
{
    return Seam<Volumes>::get().mounted();
}

int VolumeHolding(const QList<Volume> &volumes, const QString &path)
{
    int found = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString &root = volumes.at(i).root;
        const bool holds =
            root == u"/" ? path.startsWith(u'/') : path == root || path.startsWith(root + u'/');
        if (holds && (found < 0 || root.size() > volumes.at(found).root.size()))
            found = i;
    }
    return found;
}
