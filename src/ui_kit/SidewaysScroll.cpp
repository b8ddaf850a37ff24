/*
 * Drives a scroll area through its hidden horizontal scroll bar, whose value and range are the
 * only scroll state kept. Wheel turns and arrow clicks both just set the bar's value; the bar's
 * signals then bring the arrows up to date, as does a resize of the area. The object is a child of
 * the scroll area and goes away with it.
 */
#include "ui_kit/SidewaysScroll.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/SymbolIcon.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

SidewaysScroll* SidewaysScroll::install(QScrollArea* scroll)
{
    return new SidewaysScroll(scroll);
}

SidewaysScroll::SidewaysScroll(QScrollArea* scroll)
    : QObject(scroll)
    , scroll_(scroll)
{
    setObjectName(QStringLiteral("sidewaysScroll"));
    // Hiding the bars does not disable them: the horizontal one still keeps the range and value
    // that everything here reads.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left_ = makeArrow(QStringLiteral("sidewaysMoreLeft"), -1);
    right_ = makeArrow(QStringLiteral("sidewaysMoreRight"), 1);
    // Two filters are needed: wheel events are taken from the viewport, while the arrows are
    // placed by the size of the scroll area itself.
    scroll->installEventFilter(this);
    scroll->viewport()->installEventFilter(this);
    QScrollBar* bar = scroll->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &SidewaysScroll::updateArrows);
    connect(bar, &QScrollBar::rangeChanged, this, &SidewaysScroll::updateArrows);
    // Comes after both makeArrow calls because the callback uses left_ and right_. A radius of
    // half the arrow's size makes it round: 24 / 2 = 12 px.
    AppTheme::follow(scroll, [this] {
        for (QToolButton* arrow : {left_, right_}) {
            arrow->setStyleSheet(
                QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: %3px; }")
                    .arg(AppTheme::Colors::card().color().name(),
                         AppTheme::Colors::separator().color().name())
                    .arg(kArrowSize / 2));
        }
        left_->setIcon(SymbolIcon::tinted(QStringLiteral("chevron.left"), AppTheme::Colors::subtitle()));
        right_->setIcon(SymbolIcon::tinted(QStringLiteral("chevron.right"), AppTheme::Colors::subtitle()));
    });
    updateArrows();
}

QToolButton* SidewaysScroll::makeArrow(const QString& objectName, int direction)
{
    auto* arrow = new QToolButton(scroll_);
    arrow->setObjectName(objectName);
    arrow->setFixedSize(kArrowSize, kArrowSize);
    arrow->setIconSize(QSize(12, 12));
    arrow->setCursor(Qt::PointingHandCursor);
    // The keyboard moves through the row's own items instead.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->hide();
    connect(arrow, &QToolButton::clicked, this, [this, direction] {
        QScrollBar* bar = scroll_->horizontalScrollBar();
        // Multiplies before dividing, so whole numbers lose little: a 400 px viewport moves by 400
        // * 3 / 4 = 300 px. setValue stops at the ends of the range.
        bar->setValue(bar->value() + direction * scroll_->viewport()->width() * 3 / 4);
    });
    return arrow;
}

bool SidewaysScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        return scrollByWheel(event);
    }
    if (watched == scroll_ && event->type() == QEvent::Resize) {
        updateArrows();
    }
    return QObject::eventFilter(watched, event);
}

bool SidewaysScroll::scrollByWheel(QEvent* event)
{
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = scroll_->horizontalScrollBar();
    const QPoint pixels = wheel->pixelDelta();
    // Only the angle is halved: a usual wheel notch of 120 gives 60 px. Turning down gives -120,
    // so delta is -60 and the value grows by 60, towards the right end.
    const QPoint angle = wheel->angleDelta();
    // A touchpad's sideways swipe and an ordinary wheel's turn alike.
    const int delta = !pixels.isNull() ? (pixels.x() != 0 ? pixels.x() : pixels.y())
                                       : (angle.x() != 0 ? angle.x() : angle.y()) / 2;
    const int before = bar->value();
    bar->setValue(before - delta);
    // The bar clamps its value, so an unchanged value means there was nowhere left to go;
    // returning false then lets the event carry on.
    return bar->value() != before;
}

void SidewaysScroll::updateArrows()
{
    const QScrollBar* bar = scroll_->horizontalScrollBar();
    const int y = (scroll_->height() - kArrowSize) / 2;
    left_->move(2, y);
    right_->move(scroll_->width() - kArrowSize - 2, y);
    // When the whole row fits, minimum, value and maximum are equal and both arrows stay hidden.
    left_->setVisible(bar->value() > bar->minimum());
    right_->setVisible(bar->value() < bar->maximum());
    left_->raise();
    right_->raise();
}
