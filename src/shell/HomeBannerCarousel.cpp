/*
 * Shows banners as equally wide pages on a strip that slides behind a fixed-height viewport, with
 * dots below and a timer that moves on by itself. setBanners builds the pages, and layoutPages
 * sizes them once the viewport has a width. Dots, timer and the end of a drag go through
 * scrollToPage, which animates setContentOffset. The dots widget holds the current page number,
 * while offset_ is where the strip stands at the moment, so the two can disagree during a slide or
 * a drag.
 */
#include "shell/HomeBannerCarousel.h"

#include "shell/HomeBannerPage.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/PageDotsView.h"

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int bannerHeight = 150;
constexpr qreal cornerRadius = 18;
constexpr int pagingDurationMs = 300;

// Paints the screen's background over the four corners of the strip, so the
// pages look rounded with a smooth edge while they slide underneath.
class RoundedCorners : public QWidget {
public:
    explicit RoundedCorners(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        AppTheme::follow(this, [] {});
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Filling the rectangle minus the rounded rectangle touches just the corners; the middle
        // stays clear.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(outside.subtracted(inside), AppTheme::Colors::background().color());
    }
};

} // namespace

HomeBannerCarousel::HomeBannerCarousel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bannerBlock"));
    viewport_ = new QWidget(this);
    viewport_->setObjectName(QStringLiteral("bannerScroll"));
    viewport_->setFixedHeight(bannerHeight);
    viewport_->setCursor(Qt::PointingHandCursor);
    viewport_->installEventFilter(this);
    strip_ = new QWidget(viewport_);
    // The attribute covers the pages too, as children of the strip, so presses land on the
    // viewport and its event filter.
    strip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    corners_ = new RoundedCorners(viewport_);

    // The current page in `tabActive`, the others in `separator`.
    pageControl_ = new PageDotsView(this, [](bool current) {
        return (current ? AppTheme::Colors::tabActive() : AppTheme::Colors::separator()).color();
    });
    pageControl_->setObjectName(QStringLiteral("pageControl"));
    pageControl_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pageControl_->hide();
    connect(pageControl_, &PageDotsView::pageClicked, this, [this](int page) {
        if (page == currentPage()) {
            return;
        }
        scrollToPage(page, true);
        // Restarting the timer gives the chosen page a full interval before the next advance.
        startTimer();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(viewport_);
    layout->addWidget(pageControl_);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("bannerTimer"));
    timer_->setInterval(advanceIntervalMs);
    connect(timer_, &QTimer::timeout, this, &HomeBannerCarousel::advance);

    scrollAnimation_ = new QVariantAnimation(this);
    scrollAnimation_->setDuration(pagingDurationMs);
    scrollAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setContentOffset(value.toInt()); });
}

void HomeBannerCarousel::setBanners(const QList<HomeBannerItem>& banners)
{
    stopTimer();
    scrollAnimation_->stop();
    qDeleteAll(pages_);
    pages_.clear();
    // Makes layoutPages place the new pages although the width has not changed.
    lastWidth_ = 0;
    pageControl_->setCount(static_cast<int>(banners.size()));
    // Must come before layoutPages, which puts the strip at the current page.
    pageControl_->setCurrent(0);
    pageControl_->setVisible(banners.size() >= 2);
    for (qsizetype i = 0; i < banners.size(); ++i) {
        auto* page = new HomeBannerPage(banners[i], static_cast<int>(i), strip_);
        page->show();
        pages_.append(page);
    }
    layoutPages();
    if (isVisible()) {
        startTimer();
    }
}

int HomeBannerCarousel::currentPage() const
{
    return pageControl_->current();
}

void HomeBannerCarousel::startTimer()
{
    timer_->stop();
    if (pages_.size() >= 2) {
        timer_->start();
    }
}

void HomeBannerCarousel::stopTimer()
{
    timer_->stop();
}

bool HomeBannerCarousel::isTimerRunning() const
{
    return timer_->isActive();
}

void HomeBannerCarousel::advance()
{
    if (pages_.size() < 2 || viewport_->width() <= 1) {
        return;
    }
    // Wraps around: with 3 pages, page 2 is followed by page 0, and the strip slides back across
    // page 1.
    scrollToPage((currentPage() + 1) % static_cast<int>(pages_.size()), true);
}

void HomeBannerCarousel::scrollToPage(int page, bool animated)
{
    // The page number changes at once, before the slide, so an advance or a resize in the middle
    // works from the target page.
    pageControl_->setCurrent(page);
    const int target = page * viewport_->width();
    scrollAnimation_->stop();
    if (!animated) {
        setContentOffset(target);
        return;
    }
    // Starting from the present offset lets an interrupted slide go on without a jump.
    scrollAnimation_->setStartValue(offset_);
    scrollAnimation_->setEndValue(target);
    scrollAnimation_->start();
}

void HomeBannerCarousel::setContentOffset(int offset)
{
    offset_ = qBound(0, offset, maximumOffset());
    strip_->move(-offset_, 0);
}

int HomeBannerCarousel::maximumOffset() const
{
    // With 3 pages at 300 px the limit is 600, the start of the last page; without pages the
    // product is negative and becomes 0.
    return qMax(0, static_cast<int>(pages_.size() - 1) * viewport_->width());
}

void HomeBannerCarousel::layoutPages()
{
    const int w = viewport_->width();
    const int h = viewport_->height();
    // A viewport without a real size yet is left for a later resize event; lastWidth_ then stays
    // as it was, so that layout is not skipped.
    if (w <= 1 || h <= 1 || w == lastWidth_) {
        return;
    }
    lastWidth_ = w;
    for (HomeBannerPage* page : pages_) {
        page->setGeometry(page->index() * w, 0, w, h);
    }
    strip_->resize(static_cast<int>(pages_.size()) * w, h);
    corners_->setGeometry(0, 0, w, h);
    corners_->raise();
    // A running slide aims at an offset in the old page width, so it is stopped and the strip put
    // at the current page in the new width.
    scrollAnimation_->stop();
    setContentOffset(currentPage() * w);
}

bool HomeBannerCarousel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Resize:
        layoutPages();
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            pressed(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (pressing_) {
            moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (pressing_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            released(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// A press alone leaves the timer and a slide running; they stop when the movement becomes a drag.
void HomeBannerCarousel::pressed(const QPoint& globalPos)
{
    pressing_ = true;
    dragging_ = false;
    pressPos_ = globalPos;
    pressOffset_ = offset_;
}

void HomeBannerCarousel::moved(const QPoint& globalPos)
{
    const int dx = globalPos.x() - pressPos_.x();
    if (!dragging_ && qAbs(dx) < QApplication::startDragDistance()) {
        return;
    }
    if (!dragging_) {
        dragging_ = true;
        stopTimer();
        scrollAnimation_->stop();
        // The drag is measured from here, not from the press: the strip may have slid since, and
        // the threshold distance would otherwise show as a jump.
        pressOffset_ = offset_;
        pressPos_ = globalPos;
        return;
    }
    setContentOffset(pressOffset_ - dx);
}

void HomeBannerCarousel::released(const QPoint& globalPos)
{
    pressing_ = false;
    if (!dragging_) {
        // The strip's real offset decides which page was hit, even in mid-slide: at width 300 and
        // offset 450, a click at x 200 gives 650 / 300, page 2.
        const int x = viewport_->mapFromGlobal(globalPos).x() + offset_;
        const int w = viewport_->width();
        if (w > 1 && viewport_->rect().contains(viewport_->mapFromGlobal(globalPos))) {
            Q_EMIT bannerClicked(x / w);
        }
        return;
    }
    dragging_ = false;
    const int w = viewport_->width();
    if (w > 1) {
        // Snaps to the nearest page: at width 300, offset 440 is 1.47 and goes to page 1, while
        // 460 is 1.53 and goes to page 2.
        scrollToPage(qRound(double(offset_) / w), true);
    }
    startTimer();
}
