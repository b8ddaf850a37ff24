#pragma once

#include "ui_kit/ViewController.h"

#include <QImage>
#include <QList>

class MistakePhotoZoomPage;
class PageDotsView;
class QStackedWidget;

// The full-window photo viewer: one photo at a time on black, paged with the
// arrow keys, a drag or the dots, titled "2 / 5" ("错题照片" for one photo). A
// page is made anew whenever it is shown, so a page paged back to is at scale 1.
class MistakePhotoViewerController : public ViewController {
    Q_OBJECT
public:
    MistakePhotoViewerController(const QList<QImage>& images, int startIndex, QWidget* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    int pageCount() const { return int(images_.size()); }
    MistakePhotoZoomPage* currentPage() const { return page_; }
    PageDotsView* pageControl() const { return dots_; }

    // Shows the page at `index` when it exists (and differs).
    void showPage(int index);

    void viewWillDisappear() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshTitle();
    void toggleBars();

    QList<QImage> images_;
    int currentIndex_ = 0;
    QStackedWidget* pager_ = nullptr;
    MistakePhotoZoomPage* page_ = nullptr;
    PageDotsView* dots_ = nullptr;
};
