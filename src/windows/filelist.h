#pragma once

#include <QListWidget>

// A list of the ordinary, non-hidden files of one folder whose names match a pattern,
// sorted by name. The pattern holds one or more name patterns separated by ';', each with
// '*' and '?' as wildcards and matched without regard to letter case. "*.exe" stands for
// the program files of this system: files the user may run, whatever their names.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr); // the current folder, pattern "*": every file

    QString path() const { return m_path; }
    void setPath(const QString &folder);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    // The selected file's name without its folder; empty when none is selected.
    QString fileName() const;

    // Whether a file belongs in the list under `pattern`.
    static bool matches(const QString &filePath, const QString &pattern);

signals:
    // A file was chosen: by a click, or by moving the selection with the keyboard.
    void fileClicked();
    void fileDoubleClicked();
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();

    QString m_path;
    QString m_pattern = QStringLiteral("*");
};
