/*
 * Parses a settings file into lines and writes it back. Each line keeps its text and ending, and
 * is tagged as a comment or blank line, a section header, or an entry with its full group path and
 * the offset where its value begins. value() and setValue() look entries up by that path,
 * case-insensitively. setValue() rewrites matching lines in place, or inserts a new line under the
 * best-fitting section. bytes() joins the lines and endings again, so lines that were not touched
 * come out exactly as read, along with any leading byte order mark.
 */
#include "outside/settingstext.h"

#include "outside/settingsvalue.h"

#include <QStringDecoder>

namespace {

const QByteArray ByteOrderMark("\xef\xbb\xbf");

// Gives at most 0xFFFF for the two- or four-digit escapes it is given; for example, "41" gives
// 'A'.
std::optional<char16_t> hexValue(QStringView digits)
{
    // toUInt() would also take a sign or "0x"; here only hex digits count.
    for (const QChar c : digits) {
        if (!QStringView(u"0123456789abcdefABCDEF").contains(c))
            return std::nullopt;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    return ok ? std::optional<char16_t>(char16_t(value)) : std::nullopt;
}

// A name as written in the file: '\' between groups, "%XX" and "%UXXXX" for characters.
QString unescapedName(QStringView name)
{
    // An escape that is too short or not hex stays as written; for example, "%zz" and "%U12" at
    // the end of a name keep their '%'.
    QString result;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'\\') {
            result += u'/';
            continue;
        }
        if (c == u'%') {
            // "%U" is followed by four digits, as in "%U00E9" for é; a plain '%' is followed by
            // two, as in "%20" for a space.
            const bool wide = name.mid(i + 1, 1) == u"U";
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype count = wide ? 4 : 2;
            if (first + count <= name.size()) {
                if (const auto value = hexValue(name.mid(first, count))) {
                    result += QChar(*value);
                    i = first + count - 1;
                    continue;
                }
            }
        }
        result += c;
    }
    return result;
}

QStringList namePath(QStringView name)
{
    return unescapedName(name).split(u'/', Qt::SkipEmptyParts);
}

// Letters, digits, '_', '-' and '.' stay; '/' becomes '\'; other characters up to 0xFF become
// "%XX" (é is "%E9"); the rest become "%UXXXX" (€ is "%U20AC").
QString escapedName(const QString &name)
{
    static const char Hex[] = "0123456789ABCDEF";
    QString result;
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            result += u'\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.') {
            result += qc;
        } else if (c <= 0xff) {
            result += u'%';
            result += QLatin1Char(Hex[c / 16]);
            result += QLatin1Char(Hex[c % 16]);
        } else {
            result += QStringLiteral("%U");
            for (int shift = 12; shift >= 0; shift -= 4)
                result += QLatin1Char(Hex[(c >> shift) & 0xf]);
        }
    }
    return result;
}

// "[General]" holds the values outside any group, so a group of that name is "[%General]".
QStringList sectionPath(QStringView name)
{
    if (name.compare(u"general", Qt::CaseInsensitive) == 0)
        return {};
    // The '%' is dropped and the name keeps its case as written, so "[%General]" is the group
    // {"General"}.
    if (name.compare(u"%general", Qt::CaseInsensitive) == 0)
        return {name.mid(1).toString()};
    return namePath(name);
}

QString sectionLine(const QString &group)
{
    const QString name = escapedName(group);
    // Any group whose escaped name reads as "general" gets the '%', so that it parses back as that
    // group and not as the root.
    return u'[' + (name.compare(u"general", Qt::CaseInsensitive) == 0 ? u'%' + name : name) + u']';
}

bool startsWithPath(const QStringList &path, const QStringList &start)
{
    // A case-insensitive prefix test; matches() calls it with equal sizes, which makes it a
    // whole-path comparison.
    if (start.size() > path.size())
        return false;
    for (qsizetype i = 0; i < start.size(); ++i) {
        if (path[i].compare(start[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

qsizetype blanksAt(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && (text[end] == u' ' || text[end] == u'\t'))
        ++end;
    return end - from;
}

} // namespace

std::optional<SettingsText> SettingsText::parse(const QByteArray &bytes)
{
    SettingsText result;
    QByteArrayView data(bytes);
    if (data.startsWith(ByteOrderMark)) {
        result.m_byteOrderMark = true;
        data = data.sliced(ByteOrderMark.size());
    }
    // A NUL byte makes the whole file unreadable as settings.
    if (data.contains('\0'))
        return std::nullopt;
    // Any further byte order mark is kept as a character, so the text writes back unchanged.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;

    QStringList section;
    for (qsizetype start = 0; start < text.size();) {
        Line line;
        // Lines split at '\n'. A final line without one keeps an empty ending, so a file that does
        // not end in a newline still does after writing.
        const qsizetype end = text.indexOf(u'\n', start);
        line.text = text.mid(start, end < 0 ? -1 : end - start);
        line.ending = end < 0 ? QString() : QStringLiteral("\n");
        start = end < 0 ? text.size() : end + 1;
        // A '\r' before the '\n' moves into the ending, so CRLF lines write back as CRLF.
        if (line.text.endsWith(u'\r')) {
            line.text.chop(1);
            line.ending.prepend(u'\r');
        }

        const QStringView content = QStringView(line.text).trimmed();
        if (content.isEmpty() || content.startsWith(u';') || content.startsWith(u'#')) {
            line.kind = Line::Other;
        } else if (content.startsWith(u'[')) {
            const qsizetype close = content.indexOf(u']');
            // A header with no ']' or with text after it rejects the whole file.
            if (close < 0 || !content.sliced(close + 1).trimmed().isEmpty())
                return std::nullopt;
            // The section path stays in force for every entry until the next header; "[a\b]" gives
            // {"a", "b"}.
            section = sectionPath(content.sliced(1, close - 1).trimmed());
            line.kind = Line::Section;
            line.path = section;
        } else {
            // The first '=' on the untrimmed line splits the name from the value, so valueStart
            // indexes the raw text; in "  Key = v" it is 6.
            const qsizetype equals = line.text.indexOf(u'=');
            if (equals < 0)
                return std::nullopt;
            const QStringList name = namePath(QStringView(line.text).first(equals).trimmed());
            if (name.isEmpty())
                return std::nullopt;
            line.kind = Line::Entry;
            // Under "[Software\Dovrane]", the line "Lexivo\Size=3" gets the path {Software,
            // Dovrane, Lexivo, Size}.
            line.path = section + name;
            line.valueStart = equals + 1;
        }
        result.m_lines.append(line);
    }
    return result;
}

bool SettingsText::matches(const Line &line, const QStringList &path) const
{
    return line.kind == Line::Entry && line.path.size() == path.size() &&
           startsWithPath(line.path, path);
}

std::optional<QString> SettingsText::value(const QStringList &path) const
{
    // As in QSettings, a later line of the same name wins.
    for (auto line = m_lines.crbegin(); line != m_lines.crend(); ++line) {
        if (matches(*line, path))
            return decodeSettingsValue(QStringView(line->text).sliced(line->valueStart));
    }
    return std::nullopt;
}

// Returns the line after the last header or entry of the deepest section that is a proper prefix
// of `path` (a later section wins a tie), so trailing blank and comment lines stay below the new
// entry. Returns -1 when no section fits. The root section fits only one-name paths.
qsizetype SettingsText::insertionLine(const QStringList &path, QStringList *sectionPath) const
{
    // The lines before the first section line hold the values outside any group.
    qsizetype best = -1;
    qsizetype bestLength = -1;
    QStringList current;
    qsizetype afterLast = 0; // where the current section's next entry would go
    // Judges the section just ended, whose afterLast is final. It is called at each header and
    // once after the last line.
    const auto consider = [&] {
        const bool fits = current.size() < path.size() && startsWithPath(path, current) &&
                          (!current.isEmpty() || path.size() == 1);
        if (fits && current.size() >= bestLength) {
            best = afterLast;
            bestLength = current.size();
            *sectionPath = current;
        }
    };
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Section) {
            consider();
            current = line.path;
            afterLast = i + 1;
        } else if (line.kind == Line::Entry) {
            afterLast = i + 1;
        }
    }
    consider();
    return best;
}

void SettingsText::setValue(const QStringList &path, const QString &text)
{
    if (path.isEmpty())
        return;
    const QString stored = encodeSettingsValue(text);
    bool found = false;
    for (Line &line : m_lines) {
        if (matches(line, path)) {
            // Everything after the '=' and the blanks that follow it is replaced, so "Key = old"
            // becomes "Key = " plus the new text. Every duplicate line of that name is rewritten.
            line.text.truncate(line.valueStart + blanksAt(line.text, line.valueStart));
            line.text += stored;
            found = true;
        }
    }
    if (found)
        return;

    QStringList section;
    qsizetype at = insertionLine(path, &section);
    // Only a path of two or more names gets here, because the root always fits a one-name path.
    // For {Software, Dovrane, Lexivo, Size} in an empty file, this writes "[Software]" and then
    // "Dovrane\Lexivo\Size=…".
    if (at < 0) {
        // A new section at the end, after a blank line, as QSettings would write it.
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
            m_lines.last().ending = QStringLiteral("\n");
        if (!m_lines.isEmpty() && !QStringView(m_lines.last().text).trimmed().isEmpty())
            m_lines.append(Line{QString(), QStringLiteral("\n"), Line::Other, {}, 0});
        section = {path.first()};
        m_lines.append(
            Line{sectionLine(path.first()), QStringLiteral("\n"), Line::Section, section});
        at = m_lines.size();
    }
    // The line above the insertion point may be the file's last and lack a newline; without one,
    // the new entry would join it.
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = QStringLiteral("\n");
    // The entry's name is its path below the section, with '\' between the groups.
    const QString name = escapedName(path.mid(section.size()).join(u'/'));
    m_lines.insert(
        at, Line{name + u'=' + stored, QStringLiteral("\n"), Line::Entry, path, name.size() + 1});
}

QByteArray SettingsText::bytes() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + line.ending;
    return (m_byteOrderMark ? ByteOrderMark : QByteArray()) + text.toUtf8();
}
