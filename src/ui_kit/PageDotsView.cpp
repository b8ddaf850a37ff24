/*
 * Lays out equally spaced dots centred in the widget, and takes their places from dotRect() both
 * to paint them and to find the one clicked, so the two cannot drift apart. The setters keep the
 * current page a valid index, or 0 when there are no pages.
 */
#include "ui_kit/PageDotsView.h"

#include "ui_kit/AppTheme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal kDot = 7;
constexpr qreal kPitch = 16;

QColor whitePageDot(bool current)
{
    QColor colour(Qt::white);
    if (!current) {
        colour.setAlphaF(0.35);
    }
    return colour;
}

} // namespace

PageDotsView::PageDotsView(QWidget* parent, DotColor dotColor)
    : QWidget(parent)
    , dotColor_(dotColor ? dotColor : &whitePageDot)
{
    setObjectName(QStringLiteral("pageDots"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AppTheme::follow(this, [] {});
}

void PageDotsView::setCount(int count)
{
    count_ = std::max(0, count);
    // Going from 5 pages to 3 with page 4 current moves it to 2; the inner max keeps the upper
    // bound at 0 without pages.
    current_ = std::clamp(current_, 0, std::max(0, count_ - 1));
    updateGeometry();
    update();
}

void PageDotsView::setCurrent(int current)
{
    current_ = std::clamp(current, 0, std::max(0, count_ - 1));
    update();
}

QSize PageDotsView::sizeHint() const
{
    return QSize(std::max(1, count_) * int(kPitch), 20);
}

QRectF PageDotsView::dotRect(int page) const
{
    // With 3 dots in a width of 48 the row starts at 0, and page 1's dot at 16 + 4.5 = 20.5.
    const qreal left = (width() - count_ * kPitch) / 2 + page * kPitch + (kPitch - kDot) / 2;
    return QRectF(left, (height() - kDot) / 2, kDot, kDot);
}

void PageDotsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < count_; ++page) {
        painter.setBrush(dotColor_(page == current_));
        painter.drawEllipse(dotRect(page));
    }
}

void PageDotsView::mouseReleaseEvent(QMouseEvent* event)
{
    for (int page = 0; page < count_; ++page) {
        // The 7 by 7 dot answers clicks over 15 by 19; at a pitch of 16, neighbours still do not
        // overlap.
        if (dotRect(page).adjusted(-4, -6, 4, 6).contains(event->position())) {
            Q_EMIT pageClicked(page);
            return;
        }
    }
}
