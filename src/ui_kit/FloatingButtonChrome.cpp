/*
 * Fills a rounded rectangle, strokes its border and darkens it while pressed, taking the colours
 * from the theme at each call. It opens its own painter on the button, so it must be called from
 * the button's paintEvent(), before the symbol or title is drawn.
 */
#include "ui_kit/FloatingButtonChrome.h"

#include "ui_kit/AppTheme.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace FloatingButtonChrome {

void paint(QAbstractButton* button, const State& state)
{
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool listening = state.isListening;
    const qreal borderWidth = listening ? 0.0 : (state.showsActiveState ? 1.5 : 1.0);
    // A stroke is centred on its path, so insetting by half its width keeps it inside the button.
    // A 52-px button with a 1.5-px border gets a 50.5-px shape of radius 25.25, still an exact
    // circle.
    const qreal half = borderWidth / 2;
    const QRectF bounds = QRectF(button->rect()).adjusted(half, half, -half, -half);
    QPainterPath path;
    path.addRoundedRect(bounds, state.cornerRadius - half, state.cornerRadius - half);
    painter.fillPath(path, listening ? AppTheme::fixed(0x16A34A) : AppTheme::Colors::card().color());
    if (borderWidth > 0) {
        const QColor border = state.showsActiveState ? AppTheme::Colors::primary().color()
                                                     : AppTheme::Colors::separator().color();
        painter.setPen(QPen(border, borderWidth));
        painter.drawPath(path);
    }
    // A faint black layer over fill and border, with alpha 20 of 255.
    if (button->isDown()) {
        painter.fillPath(path, QColor(0, 0, 0, 20));
    }
}

} // namespace FloatingButtonChrome
