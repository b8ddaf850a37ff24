#include "ui_kit/PageDotsView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kDot = 7;
constexpr int kPitch = 16;

} // namespace

PageDotsView::PageDotsView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageDots"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageDotsView::setCount(int count)
{
    count_ = std::max(0, count);
    updateGeometry();
    update();
}

void PageDotsView::setCurrent(int current)
{
    current_ = current;
    update();
}

QSize PageDotsView::sizeHint() const
{
    return QSize(std::max(1, count_) * kPitch, 20);
}

QRect PageDotsView::dotRect(int page) const
{
    const int left = (width() - count_ * kPitch) / 2 + page * kPitch + (kPitch - kDot) / 2;
    return QRect(left, (height() - kDot) / 2, kDot, kDot);
}

void PageDotsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < count_; ++page) {
        QColor colour(Qt::white);
        if (page != current_) {
            colour.setAlphaF(0.35);
        }
        painter.setBrush(colour);
        painter.drawEllipse(dotRect(page));
    }
}

void PageDotsView::mouseReleaseEvent(QMouseEvent* event)
{
    for (int page = 0; page < count_; ++page) {
        if (dotRect(page).adjusted(-4, -6, 4, 6).contains(event->position().toPoint())) {
            Q_EMIT pageClicked(page);
            return;
        }
    }
}
