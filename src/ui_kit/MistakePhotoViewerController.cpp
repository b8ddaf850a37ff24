/*
 * Shows one photo at a time, with dots, swipes and arrow keys all going through showPage(). That
 * places the page at once with whatever image is held, then has a missing one read from its file
 * on a pool thread; photoRead() takes the result back on the application's thread and places the
 * page again. A photo that has a file is dropped when its page is left, so large images don't pile
 * up.
 */
#include "ui_kit/MistakePhotoViewerController.h"

#include "platform/ThumbnailCache.h"
#include "ui_kit/MistakePhotoZoomPage.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PageDotsView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The empty file name marks an image that can't be read again, so showPage() never drops it.
QList<MistakePhotoViewerController::Page> givenPages(const QList<QImage>& images)
{
    QList<MistakePhotoViewerController::Page> pages;
    for (const QImage& image : images) {
        pages.append({image, QString()});
    }
    return pages;
}

} // namespace

MistakePhotoViewerController::MistakePhotoViewerController(const QList<QImage>& images, int startIndex,
                                                           QWidget* parent)
    : MistakePhotoViewerController(givenPages(images), startIndex, parent)
{
}

MistakePhotoViewerController::MistakePhotoViewerController(const QList<Page>& pages, int startIndex,
                                                           QWidget* parent)
    : ViewController(parent)
    , pages_(pages)
    , currentIndex_(pages.isEmpty() ? 0 : std::clamp(startIndex, 0, int(pages.size()) - 1))
{
    setObjectName(QStringLiteral("photoViewer"));
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundColor(AdaptiveColor{0x000000, 0x000000});
    pager_ = new QStackedWidget(this);
    pager_->setObjectName(QStringLiteral("photoPager"));
    dots_ = new PageDotsView(this);
    dots_->setCount(pageCount());
    dots_->setCurrent(currentIndex_);
    dots_->setVisible(pageCount() > 1);
    connect(dots_, &PageDotsView::pageClicked, this, &MistakePhotoViewerController::showPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(pager_, 1);
    layout->addWidget(dots_, 0, Qt::AlignHCenter);
    // Without pages nothing is placed and the index stays 0; the clamp would also have an upper
    // bound below its lower one.
    if (!pages_.isEmpty()) {
        // With the start index still set, showPage() would take that page as already shown and
        // return.
        currentIndex_ = -1;
        showPage(std::clamp(startIndex, 0, int(pages.size()) - 1));
    }
    refreshTitle();
}

void MistakePhotoViewerController::showPage(int index)
{
    // Indexes past either end are ignored, so callers may add or subtract one without checking.
    if (index < 0 || index >= pageCount() || index == currentIndex_) {
        return;
    }
    if (currentIndex_ >= 0 && !pages_.at(currentIndex_).file.isEmpty()) {
        pages_[currentIndex_].image = QImage();
    }
    placePage(index);
    readPhoto(index);
}

// Also used to replace the page of the same index once its photo has been read.
void MistakePhotoViewerController::placePage(int index)
{
    auto* page = new MistakePhotoZoomPage(pages_.at(index).image, index, pager_);
    connect(page, &MistakePhotoZoomPage::tapped, this, &MistakePhotoViewerController::toggleBars);
    if (pageCount() > 1) {
        connect(page, &MistakePhotoZoomPage::swiped, this,
                [this](int direction) { showPage(currentIndex_ + direction); });
    }
    pager_->addWidget(page);
    // The new page is in front before the old one is taken out, so the stack is not left empty in
    // between.
    pager_->setCurrentWidget(page);
    if (page_) {
        pager_->removeWidget(page_);
        // Deleted later because the old page may still be emitting the swipe that led here.
        page_->deleteLater();
    }
    page_ = page;
    currentIndex_ = index;
    dots_->setCurrent(index);
    refreshTitle();
}

void MistakePhotoViewerController::readPhoto(int index)
{
    const Page& page = pages_.at(index);
    // A page left and reopened during its read starts no second one; the result of the first still
    // arrives for it.
    if (page.file.isEmpty() || !page.image.isNull() || reading_.contains(index)) {
        return;
    }
    reading_.insert(index);
    QPointer<MistakePhotoViewerController> self(this);
    // The thread gets its own copy of the file name and doesn't touch the viewer, which may be
    // gone by the time the read ends. The pointer is tested only in the queued call.
    QThreadPool::globalInstance()->start([self, index, file = page.file] {
        const QImage image = ThumbnailCache::fullImage(file);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, index, image] {
                if (self) {
                    self->photoRead(index, image);
                }
            },
            Qt::QueuedConnection);
    });
}

void MistakePhotoViewerController::photoRead(int index, const QImage& image)
{
    // Cleared before the index test, so that a page left during its read can be read again on
    // return.
    reading_.remove(index);
    if (index != currentIndex_) {
        return;
    }
    pages_[index].image = image;
    placePage(index);
}

void MistakePhotoViewerController::refreshTitle()
{
    // The index counts from 0 and the title from 1: index 0 of 3 shows "1 / 3".
    setTitle(pageCount() < 2 ? QStringLiteral("错题照片")
                             : QStringLiteral("%1 / %2").arg(currentIndex_ + 1).arg(pageCount()));
}

void MistakePhotoViewerController::toggleBars()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(!navigation->isNavigationBarHidden());
    }
}

// The bar belongs to the navigation controller, so one hidden by a tap would otherwise stay hidden
// after leaving this screen.
void MistakePhotoViewerController::viewWillDisappear()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
    }
}

void MistakePhotoViewerController::keyPressEvent(QKeyEvent* event)
{
    // The arrows are consumed even at the first and last photo, where showPage() does nothing.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        showPage(currentIndex_ + (event->key() == Qt::Key_Left ? -1 : 1));
        return;
    }
    ViewController::keyPressEvent(event);
}
