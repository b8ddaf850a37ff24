/*
 * Breaks text between pieces and hands the result to a QLabel whose own word wrap is off.
 * brokenFor() works from paragraphs_ and separator_ for any width; the size hints and
 * heightForWidth() measure what it returns, and setParagraphs() and resizeEvent() show it.
 */
#include "ui_kit/PieceWrapLabel.h"

#include <QResizeEvent>

PieceWrapLabel::PieceWrapLabel(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PieceWrapLabel::setParagraphs(const QList<QStringList>& paragraphs, const QString& separator)
{
    paragraphs_ = paragraphs;
    separator_ = separator;
    setText(brokenFor(width()));
    updateGeometry();
}

int PieceWrapLabel::textWidthFor(int width) const
{
    const QMargins margins = contentsMargins();
    return width - margins.left() - margins.right() - 2 * margin();
}

// Fills each line greedily. With 100 px of room, 40-px pieces and a 10-px separator, two pieces
// take 90 and the third would need 140, so it starts a new line. A piece wider than the room stays
// whole on its own line, and an empty paragraph gives an empty line.
QString PieceWrapLabel::brokenFor(int width) const
{
    const QFontMetrics metrics(font());
    const int room = textWidthFor(width);
    QStringList lines;
    for (const QStringList& pieces : paragraphs_) {
        QString line;
        for (const QString& piece : pieces) {
            const QString longer = line.isEmpty() ? piece : line + separator_ + piece;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
                lines << line;
                line = piece;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QSize PieceWrapLabel::textSize(const QString& text) const
{
    const QMargins margins = contentsMargins();
    const QSize size = fontMetrics().size(0, text);
    return size + QSize(margins.left() + margins.right() + 2 * margin(),
                        margins.top() + margins.bottom() + 2 * margin());
}

int PieceWrapLabel::heightForWidth(int width) const
{
    return textSize(brokenFor(width)).height();
}

QSize PieceWrapLabel::sizeHint() const
{
    // As wide as each paragraph on one line.
    return textSize(brokenFor(QWIDGETSIZE_MAX));
}

QSize PieceWrapLabel::minimumSizeHint() const
{
    // As wide as the widest piece; the height follows the width.
    int widest = 0;
    // Width 0 leaves no room, so every piece lands on its own line.
    for (const QString& line : brokenFor(0).split(QLatin1Char('\n'))) {
        widest = qMax(widest, textSize(line).width());
    }
    return QSize(widest, textSize(QString()).height());
}

void PieceWrapLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    const QString broken = brokenFor(event->size().width());
    // Setting a text asks for a new layout, so an unchanged one is skipped.
    if (broken != text()) {
        setText(broken);
    }
}
