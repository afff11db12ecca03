#include "outside/swfplayback.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr int HeaderSize = 8;             // signature, version, file length
constexpr quint32 LargestMovie = 1u << 28; // 256 MiB: more is a damaged length field

enum Tag : int {
    End = 0,
    ShowFrame = 1,
    DoAction = 12,
    DefineSound = 14,
    StartSound = 15,
    DefineButtonSound = 17,
    SoundStreamHead = 18,
    SoundStreamBlock = 19,
    DefineSprite = 39,
    SoundStreamHead2 = 45,
    FileAttributes = 69,
    StartSound2 = 89,
};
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

// Where the frame rate stands in the movie's header (the stage rectangle before it takes
// 5 bits of field width, then four fields of that width); the frame count follows it.
qsizetype frameRateOffset(const QByteArray &body)
{
    const int fieldBits = quint8(body[0]) >> 3;
    return (5 + 4 * fieldBits + 7) / 8;
}

// Splits the tags between `at` and `end` (a timeline) into `tags`; false when a tag runs
// past the end.
bool readTagList(const QByteArray &body, qsizetype at, qsizetype end, QList<TagSpan> *tags)
{
    while (at < end) {
        if (end - at < 2)
            return false;
        const quint16 head = qFromLittleEndian<quint16>(body.constData() + at);
        TagSpan tag{head >> 6, at, at + 2, head & 0x3f};
        if (tag.bodySize == 0x3f) {
            if (end - at < 6)
                return false;
            tag.bodySize = qFromLittleEndian<quint32>(body.constData() + at + 2);
            tag.bodyStart = at + 6;
        }
        if (tag.bodySize > end - tag.bodyStart)
            return false;
        tags->append(tag);
        at = tag.bodyStart + tag.bodySize;
        if (tag.code == End)
            break;
    }
    return true;
}

// Splits the main timeline into its tags; false when a tag runs past the end.
bool readTags(const QByteArray &body, QList<TagSpan> *tags)
{
    if (body.isEmpty())
        return false;
    const qsizetype start = frameRateOffset(body) + 4; // frame rate and frame count
    return body.size() >= start && readTagList(body, start, body.size(), tags);
}

bool usesActionScript3(const QByteArray &body, const QList<TagSpan> &tags)
{
    return !tags.isEmpty() && tags.first().code == FileAttributes && tags.first().bodySize > 0 &&
           (quint8(body[tags.first().bodyStart]) & UsesActionScript3);
}

bool isSoundTag(int code)
{
    switch (code) {
    case DefineSound:
    case StartSound:
    case DefineButtonSound:
    case SoundStreamHead:
    case SoundStreamBlock:
    case SoundStreamHead2:
    case StartSound2:
        return true;
    default:
        return false;
    }
}

// Whether the timeline or a movie clip defined in it has a sound of its own (a clip can
// stream one); a clip that cannot be read counts as one with sound.
bool hasSoundTags(const QByteArray &body, const QList<TagSpan> &tags)
{
    for (const TagSpan &tag : tags) {
        if (isSoundTag(tag.code))
            return true;
        if (tag.code != DefineSprite)
            continue;
        QList<TagSpan> clipTags;
        constexpr int ClipHeader = 4; // its id and frame count
        if (tag.bodySize < ClipHeader ||
            !readTagList(body, tag.bodyStart + ClipHeader, tag.bodyStart + tag.bodySize, &clipTags))
            return true;
        for (const TagSpan &clipTag : std::as_const(clipTags)) {
            if (isSoundTag(clipTag.code))
                return true;
        }
    }
    return false;
}

// Whether the movie's scripts may start timers (setInterval and setTimeout, which run
// between frames). The names stand as text in the actions that call them; a movie that
// happens to show the word anywhere counts as one that does.
bool mayStartTimers(const QByteArray &body)
{
    const QByteArray text = body.toLower(); // names in movies before version 7 ignore case
    return text.contains("setinterval") || text.contains("settimeout");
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

    if (!loop && !usesActionScript3(body, tags)) {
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

MoviePlayNeeds PlayNeedsOf(const QByteArray &movie)
{
    bool packedWithLzma = false;
    const QByteArray body = uncompressedBody(movie, &packedWithLzma);
    QList<TagSpan> tags;
    // ActionScript 3 can make sounds of its own and change the frame rate as it plays.
    if (!readTags(body, &tags) || usesActionScript3(body, tags))
        return {};
    MoviePlayNeeds needs;
    needs.sound = hasSoundTags(body, tags);
    needs.comesToRest = body.contains(MovieRestMessage);
    if (!mayStartTimers(body)) {
        const qsizetype at = frameRateOffset(body);
        const double frameRate = quint8(body[at + 1]) + quint8(body[at]) / 256.0; // 8.8 fixed point
        if (frameRate > 0 && frameRate < MoviePlayNeeds::DisplayRate)
            needs.steadyFrameRate = frameRate;
    }
    return needs;
}
