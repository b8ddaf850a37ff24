#pragma once

#include "ui_kit/ViewController.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

class MistakePhotoZoomPage;
class PageDotsView;
class QStackedWidget;

// The full-window photo viewer: one photo at a time on black, paged with the
// arrow keys, a drag or the dots, titled "2 / 5" ("错题照片" for one photo). A
// page is made anew whenever it is shown, so a page paged back to is at scale 1.
class MistakePhotoViewerController : public ViewController {
    Q_OBJECT
public:
    // A page's photo: given, or read from its file when the page is shown.
    struct Page {
        QImage image;
        QString file;
    };

    MistakePhotoViewerController(const QList<QImage>& images, int startIndex, QWidget* parent = nullptr);
    // A photo read from its file (ThumbnailCache::fullImage) is read off the
    // window's thread, its page black until it is, and kept only while its
    // page is shown: a form's nine phone photos would take seconds to read
    // and half a gigabyte to keep.
    MistakePhotoViewerController(const QList<Page>& pages, int startIndex, QWidget* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    int pageCount() const { return int(pages_.size()); }
    MistakePhotoZoomPage* currentPage() const { return page_; }
    PageDotsView* pageControl() const { return dots_; }

    // Shows the page at `index` when it exists (and differs).
    void showPage(int index);

    void viewWillDisappear() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placePage(int index);
    void readPhoto(int index);
    void photoRead(int index, const QImage& image);
    void refreshTitle();
    void toggleBars();

    QList<Page> pages_;
    QSet<int> reading_;
    int currentIndex_ = 0;
    QStackedWidget* pager_ = nullptr;
    MistakePhotoZoomPage* page_ = nullptr;
    PageDotsView* dots_ = nullptr;
};
