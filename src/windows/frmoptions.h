#pragma once

#include "windows/dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The options dialog: the reader path and the background music ("Music.mus").
class FrmOptions : public Dialog {
    Q_OBJECT
public:
    explicit FrmOptions(QWidget *parent = nullptr);
    ~FrmOptions() override;
    // Creates the dialog, loads it and shows it modally; returns once it is unloaded.
    static void showModal();
    // The dialog that is loaded now (the program's one instance), or nullptr.
    static FrmOptions *instance();

    // Fills the two boxes and OldMusicPath; runs before the dialog is first shown.
    void load();
    // What OK and Enter in either box do: check both paths, store the reader path, then
    // remove, add or replace the music as the boxes say, and unload the dialog.
    void okAction();

    QLineEdit *Text1 = nullptr;     // the reader path box
    QPushButton *Command4 = nullptr; // "Browse..." for the reader
    QLineEdit *Text2 = nullptr;     // the music path box; empty means no music
    QPushButton *Command3 = nullptr; // "Browse..." for the music
    QPushButton *Command1 = nullptr; // "OK"
    QPushButton *Command2 = nullptr; // "Cancel"
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;

    // The music path box's text as load() left it: the music file's path when it existed
    // then, else empty. OK compares the box with it to see whether the music changed.
    QString OldMusicPath;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void browse(const QString &target);
    // Tells the user why the music could not be changed; the music file is as it was, so
    // its sound is started again.
    void reportMusicFailure(const QString &what, const QString &reason);
};
