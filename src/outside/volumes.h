#pragma once

#include <QList>
#include <QString>

// The volumes mounted on this computer, each known by the folder it is mounted on.
struct Volume {
    QString root;      // the folder the volume is mounted on: "/", "/media/usb", ...
    bool ready = true; // false when it has no usable device or medium, or its root cannot be read
};

class Volumes {
public:
    virtual ~Volumes() = default;
    // The volumes mounted now, "/" first and the others ordered by their root.
    virtual QList<Volume> mounted() = 0;

    static Volumes &real();
};

QList<Volume> MountedVolumes();

// The index in `volumes` of the volume that holds `path` (an absolute, clean path): the one
// with the deepest root among those holding it, as volumes mount inside each other. -1 when
// none holds it.
int VolumeHolding(const QList<Volume> &volumes, const QString &path);
