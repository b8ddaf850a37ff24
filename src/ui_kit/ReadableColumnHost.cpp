/*
 * Places one content widget as a centred column and reports a height that follows from the width.
 * heightForWidth() and placeContent() both go through columnWidth() and columnHeight(), so the
 * height asked of the parent matches the one the content is given. Placing runs on a resize and
 * when the content's layout changes.
 */
#include "ui_kit/ReadableColumnHost.h"

#include <QEvent>

namespace {
constexpr int kTopMargin = 16;
constexpr int kBottomMargin = 24;
} // namespace

ReadableColumnHost::ReadableColumnHost(QWidget* content, int maxWidth, int inset, QWidget* parent)
    : QWidget(parent)
    , content_(content)
    , maxWidth_(maxWidth)
    , inset_(inset)
{
    setObjectName(QStringLiteral("readableColumnHost"));
    content_->setParent(this);
    content_->installEventFilter(this);
    // A resizable scroll area asks the size policy, not heightForWidth(),
    // whether the height depends on the width; without it the host gets the
    // viewport's height and nothing scrolls.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// With a maxWidth of 600 and an inset of 20, a host of 1000 gives 600, one of 400 gives 360 and
// one of 30 gives 0, not -10.
int ReadableColumnHost::columnWidth(int hostWidth) const
{
    return qMax(0, qMin(maxWidth_, hostWidth - 2 * inset_));
}

int ReadableColumnHost::columnHeight(int width) const
{
    // -1 stands for content whose height does not depend on its width; its size hint decides then.
    const int forWidth = content_->hasHeightForWidth() ? content_->heightForWidth(width) : -1;
    const int wanted = forWidth >= 0 ? forWidth : content_->sizeHint().height();
    return qMax(wanted, content_->minimumSizeHint().height());
}

QSize ReadableColumnHost::sizeHint() const
{
    const QSize hint = content_->sizeHint();
    return QSize(qMin(maxWidth_, hint.width()) + 2 * inset_, hint.height() + kTopMargin + kBottomMargin);
}

QSize ReadableColumnHost::minimumSizeHint() const
{
    return QSize(2 * inset_, kTopMargin + kBottomMargin);
}

int ReadableColumnHost::heightForWidth(int width) const
{
    return columnHeight(columnWidth(width)) + kTopMargin + kBottomMargin;
}

void ReadableColumnHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

bool ReadableColumnHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        // Has the parent's layout ask for the height again; placing right away covers the case
        // where the host keeps its size and no resize follows.
        updateGeometry();
        placeContent();
    }
    return QWidget::eventFilter(watched, event);
}

void ReadableColumnHost::placeContent()
{
    const int width = columnWidth(this->width());
    const int x = (this->width() - width) / 2;
    content_->setGeometry(x, kTopMargin, width, columnHeight(width));
}
