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
class Form3 : public Dialog {
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);
    // Creates the picker, loads it and shows it modeless (start-up).
    static Form3 *showNew();
    // Creates the picker, loads it and shows it modally; returns once it is unloaded.
    static void showModal();

    // Sets the prompt and the file pattern for the current BrowseTarget.
    void load();
    // Takes the path in the path box, as "OK" and Enter do.
    void okAction();

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr; // the path box
    QPushButton *Command1 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QTimer *Timer1 = nullptr;

private:
    void drive1Change();
    void dir1Change();
    void file1Click();
    void text1Change();
    void unload();
};
