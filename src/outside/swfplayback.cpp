#include "outside/swfplayback.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr int HeaderSize = 8;             // signature, version, file length
constexpr quint32 LargestMovie = 1u << 28; // 256 MiB: more is a damaged length field

enum Tag : int { End = 0, ShowFrame = 1, DoAction = 12, FileAttributes = 69 };
constexpr quint8 UsesActionScript3 = 0x08;

struct TagSpan {
    int code;
    qsizetype start;    // offset of the tag header
    qsizetype bodyStart;
    qsizetype bodySize;
};

// The movie's header and tags after the signature, version and length; empty when it is
// not a movie or cannot be unpacked here.
QByteArray uncompressedBody(const QByteArray &file, bool *packedWithLzma)
{
    *packedWithLzma = false;
    if (file.size() < HeaderSize)
        return {};
    const QByteArray signature = file.left(3);
    const quint32 length = qFromLittleEndian<quint32>(file.constData() + 4);
    if (length < HeaderSize || length > LargestMovie)
        return {};
    if (signature == "FWS")
        return file.mid(HeaderSize, length - HeaderSize);
    if (signature == "CWS") {
        // qUncompress wants the unpacked size in front, big-endian.
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(length - HeaderSize, packed.data());
        packed.append(file.constData() + HeaderSize, file.size() - HeaderSize);
        return qUncompress(packed);
    }
    if (signature == "ZWS")
        *packedWithLzma = true;
    return {};
}

// Splits the main timeline into its tags; false when a tag runs past the end.
bool readTags(const QByteArray &body, QList<TagSpan> *tags)
{
    if (body.isEmpty())
        return false;
    // The stage rectangle: 5 bits of field width, then four fields of that width.
    const int fieldBits = quint8(body[0]) >> 3;
    const qsizetype rectBytes = (5 + 4 * fieldBits + 7) / 8;
    qsizetype at = rectBytes + 4; // frame rate and frame count follow
    if (body.size() < at)
        return false;
    while (at < body.size()) {
        if (body.size() - at < 2)
            return false;
        const quint16 head = qFromLittleEndian<quint16>(body.constData() + at);
        TagSpan tag{head >> 6, at, at + 2, head & 0x3f};
        if (tag.bodySize == 0x3f) {
            if (body.size() - at < 6)
                return false;
            tag.bodySize = qFromLittleEndian<quint32>(body.constData() + at + 2);
            tag.bodyStart = at + 6;
        }
        if (tag.bodySize > body.size() - tag.bodyStart)
            return false;
        tags->append(tag);
        at = tag.bodyStart + tag.bodySize;
        if (tag.code == End)
            break;
    }
    return true;
}

// The actions of a movie's last frame when it is to play once: stop, then a trace of
// MovieRestMessage for the player page, as a DoAction tag.
QByteArray holdOnLastFrame()
{
    constexpr char Stop = 0x07, Push = char(0x96), Trace = 0x26, EndOfActions = 0x00;
    constexpr char PushString = 0x00;
    const QByteArray message(MovieRestMessage);
    const quint16 pushLength = quint16(1 + message.size() + 1); // type, text, terminator
    QByteArray actions;
    actions += Stop;
    actions += Push;
    actions += char(pushLength & 0xff);
    actions += char(pushLength >> 8);
    actions += PushString;
    actions += message + '\0';
    actions += Trace;
    actions += EndOfActions;
    const quint16 head = quint16(DoAction << 6 | actions.size()); // short tag: under 63 bytes
    QByteArray tag;
    tag += char(head & 0xff);
    tag += char(head >> 8);
    return tag + actions;
}

} // namespace

QByteArray PlayableMovie(const QByteArray &file, bool loop)
{
    bool packedWithLzma = false;
    QByteArray body = uncompressedBody(file, &packedWithLzma);
    if (packedWithLzma)
        return file; // the player unpacks it itself; it will loop, as nothing here can stop it
    QList<TagSpan> tags;
    if (!readTags(body, &tags))
        return {};

    const bool actionScript3 = !tags.isEmpty() && tags.first().code == FileAttributes &&
                               tags.first().bodySize > 0 &&
                               (quint8(body[tags.first().bodyStart]) & UsesActionScript3);
    if (!loop && !actionScript3) {
        // A stop action in the last frame holds the movie there, as the player's loop setting
        // did; a frame's actions run before it is shown, so it goes in front of its ShowFrame.
        // The trace after it tells the player page that the movie has come to rest.
        for (qsizetype i = tags.size() - 1; i >= 0; --i) {
            if (tags[i].code != ShowFrame)
                continue;
            body.insert(tags[i].start, holdOnLastFrame());
            break;
        }
    }

    QByteArray out = file.left(4);
    out[0] = 'F'; // stored uncompressed from here on
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(quint32(HeaderSize + body.size()), length.data());
    return out + length + body;
}
