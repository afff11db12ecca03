#pragma once

#include "windows/dialog.h"

class DriveList;
class FileList;
class FolderList;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The path picker: the user chooses one file, by walking the drive, folder and file lists or
// by typing its path, and confirms it with "OK". BrowseTarget tells what for: empty for the
// reader at start-up, "AR" for the options dialog's reader box, "Music" for its music box.
class PathPicker : public Dialog {
    Q_OBJECT
public:
    explicit PathPicker(QWidget *parent = nullptr);
    // Creates the picker, loads it and shows it modeless (start-up).
    static PathPicker *showNew();
    // Creates the picker, loads it and shows it modally; returns once it is unloaded.
    static void showModal();

    // Sets the prompt and the file pattern for the current BrowseTarget.
    void load();
    // Takes the path in the path box, as "OK" and Enter do.
    void onOk();

    QLabel *promptLabel = nullptr;
    QLineEdit *pathBox = nullptr; // the path box
    QPushButton *okButton = nullptr;
    DriveList *driveList = nullptr;
    FolderList *folderList = nullptr;
    FileList *fileList = nullptr;
    QTimer *idleTimer = nullptr;

private:
    void onDriveChanged();
    void onFolderChanged();
    void onFileClicked();
    void onPathEdited();
    void unload();
};
