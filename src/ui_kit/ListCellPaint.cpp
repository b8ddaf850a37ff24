#include "ui_kit/ListCellPaint.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/RowSelectionLook.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <cmath>

namespace {

// `text` broken into lines of `width` as it is drawn, at most `maxLines` of
// them, the last ending in "…" when more would follow. A line is as high as
// its tallest glyph: Chinese falls back to a font taller than the cell's own,
// so the font's line spacing would leave the second line half outside.
struct CellTextLines {
    QStringList texts;
    QList<qreal> heights;
    qreal total = 0;
};

// The most characters a line of `width` can show: none is narrower than an
// eighth of the font's height.
qsizetype charactersFitting(const QFont& font, qreal width)
{
    const qreal narrowest = std::max(1.0, QFontMetricsF(font).height() / 8);
    return qsizetype(std::max(0.0, width) / narrowest) + 2;
}

CellTextLines cellTextLines(const QFont& font, qreal width, const QString& text, int maxLines)
{
    CellTextLines lines;
    if (text.isEmpty() || maxLines < 1) {
        return lines;
    }
    QString flowing = ListCellPaint::bounded(text, maxLines * charactersFitting(font, width));
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.texts.size() == maxLines - 1) {
            // The last line shown takes the rest, cut to the width.
            const QString rest = flowing.mid(line.textStart());
            lines.texts.append(ListCellPaint::elided(rest.simplified(), font, width));
            lines.heights.append(line.height());
            lines.total += line.height();
            break;
        }
        lines.texts.append(flowing.mid(line.textStart(), line.textLength()).trimmed());
        lines.heights.append(line.height());
        lines.total += line.height();
    }
    layout.endLayout();
    return lines;
}

} // namespace

namespace ListCellPaint {

QString bounded(const QString& text, qsizetype characters)
{
    if (text.size() <= characters) {
        return text;
    }
    QString cut = text.left(characters);
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) {
        cut.chop(1);
    }
    return cut + QChar(0x2026);
}

int lineHeight(const QFont& font)
{
    // Measuring shapes the text: a list laid out again asks for each row's
    // lines, so each font is measured once (per thread: painting for a file
    // may run off the main thread).
    thread_local QHash<QFont, int> heights;
    auto known = heights.constFind(font);
    if (known == heights.cend()) {
        known = heights.insert(
            font, QFontMetrics(font)
                      .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, QStringLiteral("学Ag"))
                      .height());
    }
    return *known;
}

QString elided(const QString& text, const QFont& font, qreal width)
{
    return QFontMetricsF(font).elidedText(bounded(text, charactersFitting(font, width)), Qt::ElideRight,
                                          width);
}

bool isCut(const QString& text, const QFont& font, qreal width)
{
    return elided(text, font, width) != text;
}

int wholeWidth(const QString& text, const QFont& font)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(bounded(text))));
}

QFont titleFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

QFont metaFont()
{
    return FormStyle::font(13);
}

QFont badgeFont()
{
    return FormStyle::font(12, QFont::Medium);
}

void background(QPainter* painter, const QStyleOptionViewItem& option)
{
    QColor card = AppTheme::Colors::card();
    if (option.state & QStyle::State_Selected) {
        card = RowSelectionLook::background();
    } else if (option.state & QStyle::State_MouseOver) {
        card = card.darker(103);
    }
    painter->fillRect(option.rect, card);
}

void badge(QPainter* painter, const QRectF& rect, const QString& text, const QColor& tint, const QFont& font,
           qreal radius)
{
    QColor fill = tint;
    fill.setAlphaF(0.12f);
    QPainterPath pill;
    pill.addRoundedRect(rect, radius, radius);
    painter->fillPath(pill, fill);
    painter->setFont(font);
    painter->setPen(tint);
    // Callers pad the text with spaces to widen the pill and size it by whole-
    // pixel metrics, a fraction short of the padded text: only the words are
    // drawn, centred, and cut only when they themselves do not fit.
    painter->drawText(rect, Qt::AlignCenter, elided(text.trimmed(), font, rect.width()));
}

void line(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
          Qt::Alignment alignment)
{
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, alignment, elided(text, font, rect.width()));
}

qreal wrappedHeight(const QFont& font, qreal width, const QString& text, int lines)
{
    return cellTextLines(font, width, text, lines).total;
}

void wrapped(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
             int lines)
{
    painter->setFont(font);
    painter->setPen(color);
    const CellTextLines shown = cellTextLines(font, rect.width(), text, lines);
    qreal top = rect.top();
    for (qsizetype index = 0; index < shown.texts.size(); ++index) {
        painter->drawText(QRectF(rect.left(), top, rect.width(), shown.heights.at(index)),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown.texts.at(index));
        top += shown.heights.at(index);
    }
}

void chevron(QPainter* painter, const QPointF& tip, const QColor& color)
{
    painter->setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(QList<QPointF>{tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)});
}

void separator(QPainter* painter, const QRect& row, qreal left, qreal right)
{
    painter->fillRect(QRectF(left, row.bottom(), right - left, 1), AppTheme::Colors::separator().color());
}

} // namespace ListCellPaint
