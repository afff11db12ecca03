#include "outside/settingsvalue.h"

#include <optional>

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The one-letter escapes of the stored form, and the characters they stand for.
constexpr struct {
    char16_t letter;
    char16_t character;
} Escapes[] = {{u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'}, {u'r', u'\r'},
               {u't', u'\t'}, {u'v', u'\v'}, {u'"', u'"'},  {u'\\', u'\\'}};

std::optional<char16_t> escapeLetterOf(char16_t character)
{
    for (const auto &escape : Escapes) {
        if (escape.character == character)
            return escape.letter;
    }
    return std::nullopt;
}

std::optional<char16_t> characterOfEscape(char16_t letter)
{
    for (const auto &escape : Escapes) {
        if (escape.letter == letter)
            return escape.character;
    }
    return std::nullopt;
}

QString hexEscape(char16_t c)
{
    return QStringLiteral("\\x") + QString::number(c, 16);
}

// Undoes the escapes and quotes of the stored form; nullopt when `stored` is not in it.
// Loose on purpose: the caller checks the result by storing it again.
std::optional<QString> unescaped(QStringView stored)
{
    QStringView body = stored;
    if (body.startsWith(u'"')) {
        if (body.size() < 2 || !body.endsWith(u'"'))
            return std::nullopt;
        body = body.mid(1, body.size() - 2);
    }
    QString text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char16_t c = body[i].unicode();
        if (c == u'"')
            return std::nullopt;
        if (c != u'\\') {
            text += QChar(c);
            continue;
        }
        if (++i == body.size())
            return std::nullopt;
        const char16_t letter = body[i].unicode();
        if (letter == u'0') {
            text += QChar(u'\0');
        } else if (letter == u'x') {
            qsizetype end = i + 1;
            while (end < body.size() && end - i <= 4 && isHexDigit(body[end].unicode()))
                ++end;
            if (end == i + 1)
                return std::nullopt;
            text += QChar(char16_t(body.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
            i = end - 1;
        } else if (const auto character = characterOfEscape(letter)) {
            text += QChar(*character);
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// The text that `stored` holds when it is in the stored form.
std::optional<QString> storedText(QStringView stored)
{
    std::optional<QString> text = unescaped(stored);
    if (!text)
        return std::nullopt;
    const QLatin1StringView withNull("@String(");
    if (text->startsWith(withNull) && text->endsWith(u')'))
        *text = text->mid(withNull.size(), text->size() - withNull.size() - 1);
    else if (text->startsWith(QLatin1StringView("@@")))
        text->remove(0, 1);
    else if (text->startsWith(u'@'))
        return std::nullopt; // some other kind of value, not text
    if (encodeSettingsValue(*text) != stored)
        return std::nullopt;
    return text;
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString encodeSettingsValue(const QString &text)
{
    // QSettings marks text holding a NUL character, and text that starts with '@' (its sign
    // for values of other kinds), so that they read back as text.
    QString marked = text;
    if (text.contains(QChar(u'\0')))
        marked = QStringLiteral("@String(") + text + u')';
    else if (text.startsWith(u'@'))
        marked.prepend(u'@');

    QString stored;
    bool needsQuotes = false;
    // After a numeric escape a hex digit is escaped too, or it would read as part of it.
    bool escapeNextIfDigit = false;
    for (const QChar qc : std::as_const(marked)) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(c)) {
            stored += hexEscape(c);
            continue;
        }
        escapeNextIfDigit = false;
        if (c == u'\0') {
            stored += QStringLiteral("\\0");
            escapeNextIfDigit = true;
        } else if (const auto letter = escapeLetterOf(c)) {
            stored += u'\\';
            stored += QChar(*letter);
        } else if (c <= 0x1f) {
            stored += hexEscape(c);
            escapeNextIfDigit = true;
        } else {
            stored += qc;
        }
    }
    if (needsQuotes || stored.startsWith(u' ') || stored.endsWith(u' '))
        stored = u'"' + stored + u'"';
    return stored;
}

QString decodeSettingsValue(QStringView stored)
{
    const QStringView value = trimmedBlanks(stored);
    if (std::optional<QString> text = storedText(value))
        return *text;
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2).toString();
    return value.toString();
}
