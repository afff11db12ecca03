#pragma once

#include <QListWidget>

// A list of folders in the manner of a file dialog's folder tree, one level deep: the
// current folder with each of its parents from "/" down, then the current folder's own
// subfolders, each row indented by its depth. Double-clicking a row, or Enter on it, opens
// that folder. It starts on the current folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    enum class Change {
        Done,              // the list is on the folder now
        DeviceUnavailable, // the folder's volume has no usable device or medium
        Failed,            // no such folder, or it cannot be read; the list stays where it was
    };

    explicit FolderList(QWidget *parent = nullptr);

    // The current folder: an absolute path without a trailing '/', or "/".
    QString path() const { return m_path; }
    // Moves to `folder`; a relative path counts from the process's current folder.
    Change setPath(const QString &folder);

signals:
    // The current folder has changed.
    void pathChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();
    void open(const QListWidgetItem *item);

    QString m_path;
};
