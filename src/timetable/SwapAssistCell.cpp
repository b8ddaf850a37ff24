#include "timetable/SwapAssistCell.h"

#include "timetable/SwapChange.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BadgeLabel.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

SwapAssistCell::SwapAssistCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("swapAssistCell"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    AppTheme::followBackground(this, AppTheme::Colors::card());

    badge_ = new BadgeLabel(QStringLiteral("swapBadge"), FormStyle::font(13, QFont::Medium), QSize(44, 22), 10, this);
    titleLabel_ = FormStyle::label(QString(), 16, QFont::Medium, AppTheme::Colors::title(),
                                   QStringLiteral("swapTitle"), this);
    titleLabel_->setWordWrap(true);
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("swapMeta"), this);
    metaLabel_->setWordWrap(true);

    auto* texts = FormStyle::textColumn({titleLabel_, metaLabel_}, 4);
    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setContentsMargins(0, 2, 0, 0);
    badgeColumn->addWidget(badge_);
    badgeColumn->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(10);
    row->addLayout(badgeColumn);
    row->addLayout(texts, 1);
}

void SwapAssistCell::bind(const SwapChange& change, const QString& summary)
{
    badge_->setTitle(SwapKinds::title(change.kind));
    badge_->setTint(SwapKinds::tintColor(change.kind));
    titleLabel_->setText(summary);
    QStringList meta;
    if (change.reason && !change.reason->isEmpty()) {
        meta.append(*change.reason);
    }
    if (change.appliedWeeklyAt) {
        meta.append(QStringLiteral("已写入周课表"));
    }
    meta.append(QStringLiteral("右键复制通知"));
    metaLabel_->setText(meta.join(QStringLiteral("  ·  ")));
}

QLabel* SwapAssistCell::badge() const
{
    return badge_;
}

void SwapAssistCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SwapAssistCell::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    Q_EMIT actionsRequested(DesktopSheetPresenter::contextMenuPosition(this, event));
}

void SwapAssistCell::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT clicked();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        Q_EMIT deleteRequested();
        return;
    case Qt::Key_Menu: {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        Q_EMIT actionsRequested(DesktopSheetPresenter::contextMenuPosition(this, &menuKey));
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void SwapAssistCell::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
