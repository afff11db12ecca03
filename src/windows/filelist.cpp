/*
 * Keeps a sorted, filtered listing of one folder: setPath and setPattern each store their value
 * and rebuild every row through fill, which runs each name from QDir through matches. A row can be
 * current without being selected, and both fileName and keyPressEvent count only a selected row as
 * chosen, so a row that merely has the focus gives an empty name.
 */
#include "windows/filelist.h"

#include "startup/filetest.h"
#include "windows/commandbutton.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

FileList::FileList(QWidget *parent) : QListWidget(parent), m_path(QDir::currentPath())
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, &FileList::fileClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileList::fileDoubleClicked);
    fill();
}

void FileList::setPath(const QString &folder)
{
    m_path = folder;
    fill();
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    fill();
}

QString FileList::fileName() const
{
    const QListWidgetItem *row = currentItem();
    return row && row->isSelected() ? row->text() : QString();
}

bool FileList::matches(const QString &filePath, const QString &pattern)
{
    const QFileInfo info(filePath);
    // Anything that is not an ordinary file, or whose name starts with '.', is left out before the
    // pattern is looked at.
    if (!info.isFile() || info.fileName().startsWith(u'.'))
        return false;
    // Example: "*.txt; *.doc" gives two parts, trimmed below; empty parts are dropped, so an empty
    // pattern matches no file.
    const QStringList parts = pattern.split(u';', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        // Programs here carry no name ending: "*.exe" means a file with the right to run.
        if (trimmed.compare(QStringLiteral("*.exe"), Qt::CaseInsensitive) == 0) {
            if (info.isExecutable())
                return true;
        } else if (WildcardPattern(trimmed).match(info.fileName()).hasMatch()) {
            return true;
        }
    }
    return false;
}

void FileList::fill()
{
    clear();
    const QDir dir(m_path);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (matches(dir.filePath(name), m_pattern))
            addItem(name);
    }
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event->key())) {
        emit returnPressed();
        event->accept();
        return;
    }
    // Taking the focus makes a row current without choosing it; the first arrow key then
    // chooses that row rather than stepping past it.
    QListWidgetItem *current = currentItem();
    const bool chosen = current && current->isSelected();
    if (current && !chosen && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        current->setSelected(true);
        emit fileClicked();
        event->accept();
        return;
    }
    // A key that leaves the chosen row current raises nothing; a key that makes another row
    // current selects it and emits fileClicked, and so does any key while the current row is
    // unselected.
    const QListWidgetItem *before = chosen ? current : nullptr;
    QListWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before) {
        currentItem()->setSelected(true);
        emit fileClicked();
    }
}
