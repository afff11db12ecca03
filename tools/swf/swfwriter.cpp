#include "swfwriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Swf {
namespace {

enum Tag : quint16 {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    SetBackgroundColor = 9,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
};

constexpr int TwipsPerPixel = 20;

int twips(double pixels) { return int(std::lround(pixels * TwipsPerPixel)); }

// SWF packs rectangles and shape records as bit fields, most significant bit first.
class BitWriter {
public:
    void bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = quint8((m_byte << 1) | ((value >> i) & 1));
            if (++m_used == 8)
                flush();
        }
    }
    void signedBits(qint32 value, int count) { bits(quint32(value), count); }
    QByteArray finish()
    {
        if (m_used)
            bits(0, 8 - m_used);
        return m_bytes;
    }

private:
    void flush()
    {
        m_bytes.append(char(m_byte));
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_used = 0;
};

// Bits a signed field needs to hold every value, sign bit included.
int signedWidth(std::initializer_list<qint32> values)
{
    int width = 1;
    for (qint32 v : values) {
        const quint32 magnitude = v < 0 ? quint32(~v) : quint32(v);
        int needed = 1;
        while (needed < 32 && (magnitude >> (needed - 1)) != 0)
            ++needed;
        width = std::max(width, needed);
    }
    return width;
}

void appendRect(BitWriter &out, qint32 xMin, qint32 xMax, qint32 yMin, qint32 yMax)
{
    const int width = signedWidth({xMin, xMax, yMin, yMax});
    out.bits(quint32(width), 5);
    for (qint32 v : {xMin, xMax, yMin, yMax})
        out.signedBits(v, width);
}

void appendU16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void appendU32(QByteArray &out, quint32 value)
{
    appendU16(out, quint16(value & 0xffff));
    appendU16(out, quint16(value >> 16));
}

void appendRgb(QByteArray &out, QRgb colour)
{
    out.append(char(qRed(colour)));
    out.append(char(qGreen(colour)));
    out.append(char(qBlue(colour)));
}

void appendTag(QByteArray &out, Tag code, const QByteArray &body = {})
{
    if (body.size() < 0x3f) {
        appendU16(out, quint16((code << 6) | body.size()));
    } else {
        appendU16(out, quint16((code << 6) | 0x3f));
        appendU32(out, quint32(body.size()));
    }
    out.append(body);
}

// A rectangle filled with one colour and no outline, drawn clockwise from its top left.
QByteArray shapeBody(quint16 id, const Box &box)
{
    const qint32 left = twips(box.rect.left());
    const qint32 top = twips(box.rect.top());
    const qint32 width = twips(box.rect.right()) - left;
    const qint32 height = twips(box.rect.bottom()) - top;

    QByteArray body;
    appendU16(body, id);
    BitWriter bounds;
    appendRect(bounds, left, left + width, top, top + height);
    body.append(bounds.finish());
    body.append(char(1)); // one fill style:
    body.append(char(0)); //   solid
    appendRgb(body, box.colour);
    body.append(char(0)); // no line styles

    BitWriter records;
    records.bits(1, 4); // fill index bits
    records.bits(0, 4); // line index bits
    // Style change: move to the top left corner and fill to the right of the path.
    records.bits(0, 1);       // not an edge
    records.bits(0b00101, 5); // flags: no new styles, no line, fill 1, no fill 0, move to
    const int moveWidth = signedWidth({left, top});
    records.bits(quint32(moveWidth), 5);
    records.signedBits(left, moveWidth);
    records.signedBits(top, moveWidth);
    records.bits(1, 1); // fill style 1 = the box colour
    // Four straight edges: right, down, left, up.
    const struct {
        bool vertical;
        qint32 delta;
    } edges[] = {{false, width}, {true, height}, {false, -width}, {true, -height}};
    for (const auto &edge : edges) {
        const int deltaWidth = std::max(2, signedWidth({edge.delta}));
        records.bits(1, 1); // edge
        records.bits(1, 1); // straight
        records.bits(quint32(deltaWidth - 2), 4);
        records.bits(0, 1); // not a general line
        records.bits(edge.vertical ? 1 : 0, 1);
        records.signedBits(edge.delta, deltaWidth);
    }
    records.bits(0, 6); // end of shape
    body.append(records.finish());
    return body;
}

QByteArray placeBody(quint16 depth, quint16 shape)
{
    QByteArray body;
    body.append(char(0x02 | 0x04)); // has a character and a matrix
    appendU16(body, depth);
    appendU16(body, shape);
    body.append(char(0)); // identity matrix: no scale, no rotation, no translation
    return body;
}

QByteArray depthBody(quint16 depth)
{
    QByteArray body;
    appendU16(body, depth);
    return body;
}

} // namespace

QByteArray buildSwf(const Movie &movie)
{
    if (movie.frames.isEmpty() || movie.frames.size() > 0xffff || movie.stage.isEmpty())
        return {};
    const int rate = int(std::lround(movie.frameRate * 256));
    if (rate < 1 || rate > 0xffff)
        return {};

    QByteArray tags;
    QByteArray background;
    appendRgb(background, movie.background);
    appendTag(tags, SetBackgroundColor, background);

    // Each distinct box becomes one shape, defined before the frame that first shows it.
    // A box stays on the display list while the same box is at its depth in the next frame.
    QList<Box> shapes;
    QList<Box> shown;
    for (const QList<Box> &frame : movie.frames) {
        if (frame.size() >= 0xffff)
            return {};
        for (qsizetype depth = 0; depth < std::max(frame.size(), shown.size()); ++depth) {
            const bool had = depth < shown.size();
            const bool has = depth < frame.size();
            if (had && has && shown[depth] == frame[depth])
                continue;
            if (had)
                appendTag(tags, RemoveObject2, depthBody(quint16(depth + 1)));
            if (!has)
                continue;
            qsizetype shape = shapes.indexOf(frame[depth]);
            if (shape < 0) {
                if (shapes.size() >= 0xfffe)
                    return {};
                shapes.append(frame[depth]);
                shape = shapes.size() - 1;
                appendTag(tags, DefineShape, shapeBody(quint16(shape + 1), frame[depth]));
            }
            appendTag(tags, PlaceObject2, placeBody(quint16(depth + 1), quint16(shape + 1)));
        }
        shown = frame;
        appendTag(tags, ShowFrame);
    }
    appendTag(tags, End);

    BitWriter stage;
    appendRect(stage, 0, twips(movie.stage.width()), 0, twips(movie.stage.height()));
    QByteArray header("FWS");
    header.append(char(8));
    QByteArray rest = stage.finish();
    appendU16(rest, quint16(rate));
    appendU16(rest, quint16(movie.frames.size()));
    rest.append(tags);
    appendU32(header, quint32(header.size() + 4 + rest.size()));
    return header + rest;
}

Movie introMovie()
{
    // 540 x 500 pixels: the shape of the start window's movie control (6750 x 6240 twips).
    Movie movie;
    movie.stage = QSize(540, 500);
    movie.frameRate = 24;
    movie.background = qRgb(0x1d, 0x3b, 0x6e);
    const int frameCount = 120; // five seconds

    const QRgb pageColours[] = {qRgb(0xf4, 0xb9, 0x42), qRgb(0xe8, 0x5d, 0x4a),
                                qRgb(0x5c, 0xc2, 0x8a), qRgb(0x9b, 0x7c, 0xd9)};
    for (int f = 0; f < frameCount; ++f) {
        const double t = double(f) / (frameCount - 1); // 0 to 1
        QList<Box> frame;
        // A title band slides in from the left during the first second.
        const double slide = std::min(1.0, t * 5);
        frame.append({QRectF(-440 + 480 * slide, 60, 440, 56), qRgb(0xff, 0xff, 0xff)});
        // Four "pages" rise one after another and stay.
        for (int i = 0; i < 4; ++i) {
            const double start = 0.2 + 0.12 * i;
            const double rise = std::clamp((t - start) / 0.2, 0.0, 1.0);
            if (rise <= 0)
                continue;
            const double height = 220 * rise;
            frame.append({QRectF(60 + 110 * i, 420 - height, 90, height), pageColours[i]});
        }
        // A marker runs across under the pages for the whole five seconds.
        frame.append({QRectF(40 + 440 * t, 440, 20, 20), qRgb(0xff, 0xd5, 0x4f)});
        movie.frames.append(frame);
    }
    return movie;
}

Movie headerMovie()
{
    // 775 x 100 pixels: the chapter window's movie control (11625 x 1500 twips).
    Movie movie;
    movie.stage = QSize(775, 100);
    movie.frameRate = 25;
    movie.background = qRgb(0x1d, 0x3b, 0x6e);

    // A row of tiles in four colours drifts left by one whole colour cycle (200 pixels)
    // over the movie, so its last frame leads into its first without a jump.
    const QRgb tileColours[] = {qRgb(0xf4, 0xb9, 0x42), qRgb(0xe8, 0x5d, 0x4a),
                                qRgb(0x5c, 0xc2, 0x8a), qRgb(0x9b, 0x7c, 0xd9)};
    const int frameCount = 50;
    const QRectF stage(QPointF(0, 0), QSizeF(movie.stage));
    for (int f = 0; f < frameCount; ++f) {
        const double offset = 200.0 * f / frameCount;
        QList<Box> frame;
        frame.append({QRectF(0, 84, 775, 6), qRgb(0xff, 0xff, 0xff)});
        for (int i = 0; i < 18; ++i) {
            const QRectF tile = QRectF(i * 50 - offset, 30, 40, 40).intersected(stage);
            if (!tile.isEmpty())
                frame.append({tile, tileColours[i % 4]});
        }
        movie.frames.append(frame);
    }
    return movie;
}

} // namespace Swf
