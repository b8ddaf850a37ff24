#include "ui_kit/MistakePhotoViewerController.h"

#include "ui_kit/MistakePhotoZoomPage.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PageDotsView.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

MistakePhotoViewerController::MistakePhotoViewerController(const QList<QImage>& images, int startIndex,
                                                           QWidget* parent)
    : ViewController(parent)
    , images_(images)
    , currentIndex_(images.isEmpty() ? 0 : std::clamp(startIndex, 0, int(images.size()) - 1))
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
    if (!images_.isEmpty()) {
        currentIndex_ = -1;
        showPage(std::clamp(startIndex, 0, int(images.size()) - 1));
    }
    refreshTitle();
}

void MistakePhotoViewerController::showPage(int index)
{
    if (index < 0 || index >= pageCount() || index == currentIndex_) {
        return;
    }
    auto* page = new MistakePhotoZoomPage(images_.at(index), index, pager_);
    connect(page, &MistakePhotoZoomPage::tapped, this, &MistakePhotoViewerController::toggleBars);
    if (pageCount() > 1) {
        connect(page, &MistakePhotoZoomPage::swiped, this,
                [this](int direction) { showPage(currentIndex_ + direction); });
    }
    pager_->addWidget(page);
    pager_->setCurrentWidget(page);
    if (page_) {
        pager_->removeWidget(page_);
        page_->deleteLater();
    }
    page_ = page;
    currentIndex_ = index;
    dots_->setCurrent(index);
    refreshTitle();
}

void MistakePhotoViewerController::refreshTitle()
{
    setTitle(pageCount() < 2 ? QStringLiteral("错题照片")
                             : QStringLiteral("%1 / %2").arg(currentIndex_ + 1).arg(pageCount()));
}

void MistakePhotoViewerController::toggleBars()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(!navigation->isNavigationBarHidden());
    }
}

void MistakePhotoViewerController::viewWillDisappear()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
    }
}

void MistakePhotoViewerController::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        showPage(currentIndex_ + (event->key() == Qt::Key_Left ? -1 : 1));
        return;
    }
    ViewController::keyPressEvent(event);
}
