#include "startup/filetest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

bool isOrdinaryFile(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode);
}

bool isHiddenName(const QString &name)
{
    return name.startsWith(u'.');
}

bool folderHoldsMatch(const QString &folder, const QString &namePattern)
{
    const QRegularExpression matcher = WildcardPattern(namePattern);
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (isHiddenName(name) || !matcher.match(name).hasMatch())
            continue;
        if (isOrdinaryFile(dir.filePath(name)))
            return true;
    }
    return false;
}

} // namespace

bool FileTest(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : path.left(slash + 1);
    const QString name = path.mid(slash + 1);

    if (name.isEmpty() && folder.isEmpty())
        return folderHoldsMatch(QString(), QStringLiteral("*"));
    if (name.contains(u'*') || name.contains(u'?'))
        return folderHoldsMatch(folder, name);
    if (name.isEmpty() || isHiddenName(name))
        return false;
    return isOrdinaryFile(path);
}

QRegularExpression WildcardPattern(const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}
