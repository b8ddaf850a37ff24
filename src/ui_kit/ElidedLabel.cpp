/*
 * Shows plain text in a limited number of lines and ends it in "…" where it does not fit. The full
 * text stays in text(); the cut is worked out again for each paint, and the same result decides
 * whether hovering brings up the full text. With several lines, painting and heightForWidth() both
 * wrap through wrappedLines(), so the height asked for suits the lines drawn at that width.
 */
#include "ui_kit/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // As wide as the row allows, never wider: the row decides, not the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setMaximumLineCount(int lines)
{
    maximumLines_ = qMax(1, lines);
    // A single line keeps whatever alignment is set, so going back from several lines to one
    // leaves it left and top.
    setAlignment(maximumLines_ > 1 ? Qt::AlignLeft | Qt::AlignTop : alignment());
    // The line count decides whether the height depends on the width, so the layout has to ask
    // again.
    updateGeometry();
    update();
}

QStringList ElidedLabel::wrappedLines(int width, bool* cut) const
{
    *cut = false;
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a maximum of 3, two lines are wrapped as they come and the third, reached at size
        // 2, takes all that is left. Text that needs fewer lines never gets here and is not cut.
        if (lines.size() == maximumLines_ - 1) {
            // The last line takes the rest of the text and ends in "…" if it must.
            const QString rest = text().mid(line.textStart());
            lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            *cut = lines.last() != rest;
            break;
        }
        // Trimming drops the space at which the line was broken, which would otherwise shift
        // centred or right-aligned text.
        lines.append(text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QString ElidedLabel::shownText() const
{
    bool cut = false;
    return shownText(&cut);
}

QString ElidedLabel::shownText(bool* cut) const
{
    if (maximumLines_ == 1) {
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        *cut = shown != text();
        return shown;
    }
    return wrappedLines(contentsRect().width(), cut).join(QLatin1Char('\n'));
}

QSize ElidedLabel::minimumSizeHint() const
{
    // One "…" is the narrowest useful width, so a tight row can shrink the label far below its
    // text.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

bool ElidedLabel::hasHeightForWidth() const
{
    return maximumLines_ > 1;
}

int ElidedLabel::heightForWidth(int width) const
{
    if (maximumLines_ == 1) {
        return QLabel::heightForWidth(width);
    }
    const QMargins margins = contentsMargins();
    // Wraps to the width the layout is trying out, not the current one. Margins of 8 and 8 in a
    // width of 10 would leave -6, so at least 1 is kept.
    const int room = qMax(1, width - margins.left() - margins.right());
    bool cut = false;
    const QString shown = wrappedLines(room, &cut).join(QLatin1Char('\n'));
    // Measured as painted: Chinese falls back to a font with taller lines.
    const int lines =
        shown.isEmpty()
            ? fontMetrics().height()
            : fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), int(alignment()), shown).height();
    return lines + margins.top() + margins.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip set by the caller goes first, through QLabel; the full text stands in only when
    // there is none.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        bool cut = false;
        shownText(&cut);
        if (cut) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            // Takes down a tooltip that is still open when the text now fits.
            QToolTip::hideText();
        }
        return true;
    }
    return QLabel::event(event);
}
