#pragma once

#include "shell/HomeBanners.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class HomeBannerPage;
class PageDotsView;
class QTimer;
class QVariantAnimation;

// The phone home's banner block: a horizontally paged strip of banners, 150 px
// high with rounded corners, and the dots under it. With two or more banners
// it moves on every 4 s while the timer runs, wrapping from the last page to
// the first; dragging it by hand pauses it until the drag settles on a page.
class HomeBannerCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int advanceIntervalMs = 4000;

    explicit HomeBannerCarousel(QWidget* parent = nullptr);

    // Replaces the pages (each banner's subtitle as given) and shows the first;
    // the timer starts again when the carousel is shown.
    void setBanners(const QList<HomeBannerItem>& banners);
    QList<HomeBannerPage*> pages() const { return pages_; }

    int currentPage() const;
    // The strip's horizontal scroll position in px.
    int contentOffset() const { return offset_; }

    void startTimer();
    void stopTimer();
    bool isTimerRunning() const;
    // One page on, after the last back to the first.
    void advance();

Q_SIGNALS:
    void bannerClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPages();
    void scrollToPage(int page, bool animated);
    void setContentOffset(int offset);
    int maximumOffset() const;
    void pressed(const QPoint& globalPos);
    void moved(const QPoint& globalPos);
    void released(const QPoint& globalPos);

    QWidget* viewport_ = nullptr;
    QWidget* strip_ = nullptr;
    QWidget* corners_ = nullptr;
    PageDotsView* pageControl_ = nullptr;
    QTimer* timer_ = nullptr;
    QVariantAnimation* scrollAnimation_ = nullptr;
    QList<HomeBannerPage*> pages_;
    int offset_ = 0;
    int lastWidth_ = 0;
    bool pressing_ = false;
    bool dragging_ = false;
    QPoint pressPos_;
    int pressOffset_ = 0;
};
