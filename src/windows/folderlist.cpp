/*
 * Lists rows from "/" down to the current folder, then that folder's subfolders, each row holding
 * its full path and depth as item data, which the delegate turns into indentation. setPath
 * resolves and checks a target before moving, and fill rebuilds every row from m_path; opening a
 * row feeds its stored path back into setPath, so a double-click or Enter passes the same checks
 * as an outside call.
 */
#include "windows/folderlist.h"

#include "outside/volumes.h"
#include "windows/commandbutton.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPixels = 12;

// Shifts each row right by its depth, so the rows read as a path from "/" downwards.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex &index)
    {
        // Depth 3 shifts a row 36 pixels, and sizeHint widens it by the same amount so the text
        // keeps its room.
        return index.data(DepthRole).toInt() * IndentPixels;
    }
};

bool canList(const QString &folder)
{
    const QFileInfo info(folder);
    // A folder needs execute as well as read permission, since without it its entries cannot be
    // reached.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent), m_path(QDir::cleanPath(QDir::currentPath()))
{
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open);
    fill();
}

FolderList::Change FolderList::setPath(const QString &folder)
{
    // Cleaning makes "a/../b" or a trailing '/' compare equal to the stored form, so the change
    // test below is not fooled.
    const QString target = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QList<Volume> volumes = MountedVolumes();
    const int volume = VolumeHolding(volumes, target);
    // The volume is checked only when one holds the target; otherwise the listing check below
    // decides alone.
    if (volume >= 0 && !volumes.at(volume).ready)
        return Change::DeviceUnavailable;
    if (!canList(target))
        return Change::Failed;

    const bool changed = target != m_path;
    m_path = target;
    // Rebuilt even when the folder is unchanged, so setting the same path refreshes its subfolders
    // without emitting pathChanged.
    fill();
    if (changed)
        emit pathChanged();
    return Change::Done;
}

void FolderList::fill()
{
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto addRow = [this](const QIcon &icon, const QString &name, const QString &path, int depth) {
        auto *row = new QListWidgetItem(icon, name, this);
        row->setData(PathRole, path);
        row->setData(DepthRole, depth);
        return row;
    };

    addRow(openIcon, QStringLiteral("/"), QStringLiteral("/"), 0);
    const QStringList levels = m_path.split(u'/', Qt::SkipEmptyParts);
    QString walked;
    for (const QString &level : levels) {
        walked += u'/' + level;
        // The depth is the row count before the add: for /home/ann, "/" is 0, "home" 1, "ann" 2,
        // and its subfolders 3.
        addRow(openIcon, level, walked, int(count()));
    }
    // The last path row is the current folder, the root row itself when the path is "/".
    QListWidgetItem *currentRow = item(count() - 1);

    const int subDepth = int(count());
    const QDir dir(m_path);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders)
        addRow(closedIcon, name, dir.absoluteFilePath(name), subDepth);

    setCurrentItem(currentRow);
    scrollToItem(currentRow);
}

void FolderList::open(const QListWidgetItem *row)
{
    if (row)
        setPath(row->data(PathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event->key())) {
        open(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
