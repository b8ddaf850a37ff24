/*
 * Draws a grid button by hand: a rounded fill, the wrapped text, an optional detail line and a
 * focus frame. The colour and detail setters store their value and ask for a repaint, and
 * paintEvent() lays everything out again from the current size, so no layout is cached. Clicks,
 * the pressed state and the Space key come from QAbstractButton.
 */
#include "timetable/TimetableGridButton.h"

#include "ui_kit/FormStyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

namespace {

// Lays `text` out in `width` and keeps at most `maximumLines` lines, the last
// one ending in "…" when text is left over.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maximumLines)
{
    QStringList lines;
    const QFontMetrics metrics(font);
    for (const QString& paragraph : text.split(QChar(u'\n'))) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line has no length until its width is set, so this must come before textLength().
            // The next createLine() goes on where this line ended.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    if (lines.size() > maximumLines) {
        lines = lines.mid(0, maximumLines);
        // The added "…" marks the cut even when the last kept line would fit by itself. With six
        // lines and a maximum of four, the fourth is kept and ends in "…". At least one line must
        // be allowed, since last() needs one.
        lines.last() = metrics.elidedText(lines.last() + QStringLiteral("…"), Qt::ElideRight, width);
    }
    return lines;
}

} // namespace

TimetableGridButton::TimetableGridButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(FormStyle::font(11, QFont::DemiBold));
}

void TimetableGridButton::setFillColor(const QColor& color)
{
    fillColor_ = color;
    update();
}

void TimetableGridButton::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void TimetableGridButton::setDetailText(const QString& text, const QColor& color)
{
    detailText_ = text;
    detailColor_ = color;
    update();
}

QSize TimetableGridButton::sizeHint() const
{
    return QSize(56, 68);
}

QSize TimetableGridButton::minimumSizeHint() const
{
    return QSize(24, 24);
}

void TimetableGridButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, isDown() ? fillColor_.darker(110) : fillColor_);

    const QRect area = rect().adjusted(2, 3, -2, -3);
    const QFontMetrics metrics(font());
    const QFont detailFont = FormStyle::font(11);
    const QFontMetrics detailMetrics(detailFont);
    const QStringList lines = wrappedLines(text(), font(), area.width(), maximumLines_);
    const int detailHeight = detailText_.isEmpty() ? 0 : detailMetrics.height() + 2;
    // Text and detail are centred as one block. In a button 68 high the area starts at 3 and is 62
    // high, so two lines of 14 without detail start at 3 + (62 - 28) / 2 = 20.
    int y = area.top() + (area.height() - int(lines.size()) * metrics.height() - detailHeight) / 2;
    painter.setPen(textColor_);
    painter.setFont(font());
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignCenter, line);
        y += metrics.height();
    }
    if (!detailText_.isEmpty()) {
        painter.setPen(detailColor_);
        painter.setFont(detailFont);
        // After the loop `y` is just below the last line. The gap of 2 is the one already counted
        // in `detailHeight`.
        painter.drawText(QRect(area.left(), y + 2, area.width(), detailMetrics.height()), Qt::AlignCenter,
                         detailText_);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TimetableGridButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, so that one is ignored. Enter with
    // Ctrl, Shift or another modifier goes to the base class instead.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
