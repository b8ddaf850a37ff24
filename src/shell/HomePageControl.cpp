/*
 * Paints one dot per page and turns a mouse release on a dot into a page change. dotRect serves
 * both painting and hit testing, so the two cannot drift apart. The setters keep the current page
 * within the count and emit nothing.
 */
#include "shell/HomePageControl.h"

#include "ui_kit/AppTheme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr qreal dotSize = 7;
constexpr qreal dotPitch = 16;
constexpr int controlHeight = 20;
} // namespace

HomePageControl::HomePageControl(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageControl"));
    setFixedHeight(controlHeight);
    setCursor(Qt::PointingHandCursor);
    AppTheme::follow(this, [] {});
}

void HomePageControl::setNumberOfPages(int count)
{
    count_ = qMax(0, count);
    // Going from 5 pages to 3 moves page 4 to page 2. With no pages the upper bound stays 0
    // instead of -1.
    current_ = qBound(0, current_, qMax(0, count_ - 1));
    updateGeometry();
    update();
}

void HomePageControl::setCurrentPage(int page)
{
    current_ = qBound(0, page, qMax(0, count_ - 1));
    update();
}

QSize HomePageControl::sizeHint() const
{
    return QSize(qRound(count_ * dotPitch), controlHeight);
}

QRectF HomePageControl::dotRect(int index) const
{
    // Centres the row of slots, then the dot in its slot: 3 dots in 100 px start at 26 + 4.5 =
    // 30.5.
    const qreal left = (width() - count_ * dotPitch) / 2 + (dotPitch - dotSize) / 2;
    return QRectF(left + index * dotPitch, (height() - dotSize) / 2, dotSize, dotSize);
}

void HomePageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count_; ++i) {
        painter.setBrush(
            (i == current_ ? AppTheme::Colors::tabActive() : AppTheme::Colors::separator()).color());
        painter.drawEllipse(dotRect(i));
    }
}

void HomePageControl::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < count_; ++i) {
        // Widens the 7-px dot to a target of 15 by 19 px. That is still under the pitch of 16, so
        // neighbouring targets do not overlap.
        const QRectF hit = dotRect(i).adjusted(-4, -6, 4, 6);
        if (hit.contains(event->position()) && i != current_) {
            // The page is set first, so a slot that asks for currentPage() gets the new one.
            setCurrentPage(i);
            Q_EMIT pageChanged(i);
            return;
        }
    }
}
