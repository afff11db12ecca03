/*
 * Fills a combo box with the roots of the mounted volumes and selects the one holding the current
 * folder; drive and setDrive read and set the shown text.
 */
#include "windows/drivelist.h"

#include "outside/volumes.h"

#include <QDir>

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    const QList<Volume> volumes = MountedVolumes();
    for (const Volume &volume : volumes)
        addItem(volume.root);
    setCurrentIndex(VolumeHolding(volumes, QDir::cleanPath(QDir::currentPath())));
    // Connected only after the first selection, so building the list emits no driveChanged; a
    // negative index from VolumeHolding leaves no item current.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::driveChanged);
}

QString DriveList::drive() const
{
    return currentText();
}

void DriveList::setDrive(const QString &drive)
{
    const int index = findText(drive, Qt::MatchExactly);
    if (index >= 0)
        setCurrentIndex(index);
}
