/*
 * A fixed-height button as wide as its title, painted as the shared chrome with the text on top.
 * sizeHint() measures with the font set in the constructor, the same one paintEvent() draws with.
 */
#include "ui_kit/FloatingTextButton.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FloatingButtonChrome.h"

#include <QPainter>

FloatingTextButton::FloatingTextButton(const QString& title, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    QFont font = this->font();
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    setFont(font);
    setFixedHeight(44);
    // Layouts keep the width at sizeHint() instead of stretching the capsule.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    AppTheme::follow(this, [] {});
}

void FloatingTextButton::setShowsActiveState(bool active)
{
    showsActiveState_ = active;
    update();
}

QSize FloatingTextButton::sizeHint() const
{
    // 18 px of padding on each side, as in paintEvent(): a 60-px title gives a width of 96.
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * 18, 44);
}

void FloatingTextButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Radius 22 is half the height, so the ends are half circles; the listening look is never used
    // here.
    FloatingButtonChrome::paint(this, {showsActiveState_, false, 22});
    QPainter painter(this);
    painter.setPen(AppTheme::Colors::title().color());
    painter.setFont(font());
    painter.drawText(rect().adjusted(18, 10, -18, -10), Qt::AlignCenter, text());
}
