/*
 * Decides whether a path names an existing ordinary file, reading wildcard names as
 * case-insensitive regular expressions. FileTest splits the path at its last '/' and either tests
 * the one file with stat or passes the folder and pattern to folderHoldsMatch, which builds its
 * matcher with WildcardPattern. Hidden names fail either way.
 */
#include "startup/filetest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// stat follows symbolic links, so a link to an ordinary file passes; a missing path or a failing
// stat gives false.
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

// How many times `c` stands at the end of `text`, one after the other.
qsizetype trailingRun(const QString &text, QChar c)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(text.size() - 1 - count) == c)
        ++count;
    return count;
}

bool folderHoldsMatch(const QString &folder, const QString &namePattern)
{
    const QRegularExpression matcher = WildcardPattern(namePattern);
    // An empty folder part means the current folder.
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
    // "docs/a.pdf" splits into "docs/" and "a.pdf"; with no slash, slash + 1 is 0 and the whole
    // path is the name.
    const QString folder = slash < 0 ? QString() : path.left(slash + 1);
    const QString name = path.mid(slash + 1);

    if (name.isEmpty() && folder.isEmpty())
        return folderHoldsMatch(QString(), QStringLiteral("*"));
    if (name.contains(u'*') || name.contains(u'?'))
        return folderHoldsMatch(folder, name);
    // A path ending in '/' has an empty name and fails here.
    if (name.isEmpty() || isHiddenName(name))
        return false;
    return isOrdinaryFile(path);
}

QRegularExpression WildcardPattern(const QString &pattern)
{
    QString rest = pattern;

    // "name.*" also finds "name" with no ending at all, so "*.*" finds every name.
    QString anyEnding;
    const qsizetype stars = trailingRun(rest, u'*');
    // For "*.*", stars is 1 and '.' stands before it, so two characters go and rest becomes "*"; a
    // pattern made only of stars is left whole.
    if (stars > 0 && stars < rest.size() && rest.at(rest.size() - stars - 1) == u'.') {
        rest.chop(stars + 1);
        anyEnding = QStringLiteral("(?:\\..*)?");
    }
    // A run of '?' at the end matches up to that many characters, none at all included:
    // "reader?" finds "reader" as well as "reader2".
    const qsizetype marks = trailingRun(rest, u'?');
    rest.chop(marks);

    QString expression;
    for (const QChar c : std::as_const(rest)) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    if (marks > 0)
        expression += QStringLiteral(".{0,%1}").arg(marks);
    expression += anyEnding;
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}
