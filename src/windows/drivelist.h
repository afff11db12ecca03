#pragma once

#include <QComboBox>

// A drop-down list of the mounted volumes, each shown by the folder it is mounted on. It
// starts on the volume that holds the current folder.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // The drive shown: the root folder of its volume, as the list shows it.
    QString drive() const;
    // Shows `drive`. Showing the drive already shown is no change; a drive the list does not
    // hold is left alone.
    void setDrive(const QString &drive);

signals:
    // The drive shown has changed, by the user or by setDrive().
    void driveChanged();
};
