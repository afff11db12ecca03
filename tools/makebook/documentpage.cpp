/*
 * Draws one A4 page into memory: a QPdfWriter writes through a QBuffer into the returned byte
 * array, and a QPainter draws a header band, the wrapped caption with a short accent rule, each
 * paragraph in turn, and a footer. A running y coordinate carries each block's bottom edge down to
 * the next block. Every size comes from the painter's viewport, so the layout follows the page's
 * size and resolution.
 */
#include "documentpage.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QColor BandColour(0x1f, 0x4e, 0x79);
const QColor TitleColour(0x1a, 0x1a, 0x1a);
const QColor TextColour(0x33, 0x33, 0x33);
const QColor AccentColour(0xe0, 0x8e, 0x2b);
const QColor FooterColour(0x80, 0x80, 0x80);

QFont font(const QString &family, qreal points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

QByteArray documentPdf(const QString &caption, const QStringList &paragraphs)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);

    QPdfWriter writer(&buffer);
    // Zero margins make the viewport cover the whole sheet, so the header band reaches the paper's
    // edges.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(300);
    writer.setTitle(caption);
    writer.setCreator(QStringLiteral("Lexivo"));

    QPainter painter(&writer);
    // At 300 dpi an A4 viewport is about 2480 pixels wide, giving a margin of 248 and a text width
    // of 1984.
    const QRect page = painter.viewport();
    const int margin = page.width() / 10;
    const int width = page.width() - 2 * margin;

    // Header band with the book's name.
    const int bandHeight = page.height() / 10;
    painter.fillRect(QRect(0, 0, page.width(), bandHeight), BandColour);
    painter.setPen(Qt::white);
    painter.setFont(font(QStringLiteral("DejaVu Sans"), 26, true));
    painter.drawText(QRect(margin, 0, width, bandHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Lexivo"));
    painter.setFont(font(QStringLiteral("DejaVu Sans"), 13));
    painter.drawText(QRect(margin, 0, width, bandHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("English Grammar"));

    // Title, underlined by a short accent rule.
    int y = bandHeight + page.height() / 12;
    painter.setPen(TitleColour);
    painter.setFont(font(QStringLiteral("DejaVu Sans"), 24, true));
    // The full page height is only an upper bound; boundingRect returns the height the wrapped
    // caption actually needs, which places the rule below it.
    const QRect title = painter.boundingRect(QRect(margin, y, width, page.height()),
                                             Qt::AlignLeft | Qt::TextWordWrap, caption);
    painter.drawText(title, Qt::AlignLeft | Qt::TextWordWrap, caption);
    y = title.bottom() + page.height() / 80;
    painter.fillRect(QRect(margin, y, width / 4, page.height() / 250), AccentColour);
    y += page.height() / 25;

    // Body.
    painter.setPen(TextColour);
    painter.setFont(font(QStringLiteral("DejaVu Serif"), 13));
    for (const QString &paragraph : paragraphs) {
        const QRect box = painter.boundingRect(QRect(margin, y, width, page.height()),
                                               Qt::AlignLeft | Qt::TextWordWrap, paragraph);
        painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, paragraph);
        // Half a line of the body font separates one paragraph from the next.
        y = box.bottom() + painter.fontMetrics().height() / 2;
    }

    // Footer.
    const int footerTop = page.height() - page.height() / 14;
    painter.setPen(QPen(FooterColour, 2));
    painter.drawLine(margin, footerTop, margin + width, footerTop);
    painter.setFont(font(QStringLiteral("DejaVu Sans"), 9));
    painter.drawText(QRect(margin, footerTop, width, page.height() - footerTop), Qt::AlignCenter,
                     QStringLiteral("Lexivo \u00b7 sample book"));

    // Ending here finishes the PDF in the buffer before it is returned; otherwise the painter
    // would only finish after the copy is made.
    painter.end();
    return pdf;
}
