#pragma once

#include "windows/dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The options dialog: the reader path and the background music ("Music.mus").
class OptionsDialog : public Dialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);
    ~OptionsDialog() override;
    // Creates the dialog, loads it and shows it modally; returns once it is unloaded.
    static void showModal();
    // The dialog that is loaded now (the program's one instance), or nullptr.
    static OptionsDialog *instance();

    // Fills the two boxes and oldMusicPath; runs before the dialog is first shown.
    void load();
    // What OK and Enter in either box do: check both paths, store the reader path, then
    // remove, add or replace the music as the boxes say, and unload the dialog.
    void onOk();

    QLineEdit *readerPathBox = nullptr;        // the reader path box
    QPushButton *readerBrowseButton = nullptr; // "Browse..." for the reader
    QLineEdit *musicPathBox = nullptr;         // the music path box; empty means no music
    QPushButton *musicBrowseButton = nullptr;  // "Browse..." for the music
    QPushButton *okButton = nullptr;           // "OK"
    QPushButton *cancelButton = nullptr;       // "Cancel"
    QLabel *readerLabel = nullptr;
    QLabel *musicLabel = nullptr;
    QLabel *hintLabel = nullptr;

    // The music path box's text as load() left it: the music file's path when it existed
    // then, else empty. OK compares the box with it to see whether the music changed.
    QString oldMusicPath;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void browse(const QString &target);
    // Tells the user why the music could not be changed; the music file is as it was, so
    // its sound is started again.
    void reportMusicFailure(const QString &what, const QString &reason);
};
