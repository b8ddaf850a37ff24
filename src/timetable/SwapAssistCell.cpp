/*
 * Lays out and fills one row of the swap list. The constructor creates the labels once, and bind()
 * can be called again for another record since it sets the badge, the title and the meta line anew
 * each time. The row paints its own focus frame on top of what ActionRow draws.
 */
#include "timetable/SwapAssistCell.h"

#include "timetable/SwapChange.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BadgeLabel.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

SwapAssistCell::SwapAssistCell(QWidget* parent)
    : ActionRow(parent)
{
    setObjectName(QStringLiteral("swapAssistCell"));
    AppTheme::followBackground(this, AppTheme::Colors::card());

    badge_ = new BadgeLabel(QStringLiteral("swapBadge"), FormStyle::font(13, QFont::Medium), QSize(44, 22), 10, this);
    titleLabel_ = FormStyle::label(QString(), 16, QFont::Medium, AppTheme::Colors::title(),
                                   QStringLiteral("swapTitle"), this);
    titleLabel_->setWordWrap(true);
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("swapMeta"), this);
    metaLabel_->setWordWrap(true);

    auto* texts = FormStyle::textColumn({titleLabel_, metaLabel_}, 4);
    // The stretch under the badge keeps it beside the first line when the summary wraps, and the 2
    // pixel top margin lowers it towards that line.
    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setContentsMargins(0, 2, 0, 0);
    badgeColumn->addWidget(badge_);
    badgeColumn->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(10);
    row->addLayout(badgeColumn);
    // Stretch 1 gives the texts the width left by the badge, which the word wrap then fills.
    row->addLayout(texts, 1);
}

void SwapAssistCell::bind(const SwapChange& change, const QString& summary)
{
    badge_->setTitle(SwapKinds::title(change.kind));
    badge_->setTint(SwapKinds::tintColor(change.kind));
    titleLabel_->setText(summary);
    QStringList meta;
    // An absent and an empty reason are both left out, so the line never starts with a bare
    // separator. With all parts it reads \"开会  ·  已写入周课表  ·  右键复制通知\".
    if (change.reason && !change.reason->isEmpty()) {
        meta.append(*change.reason);
    }
    if (change.appliedWeeklyAt) {
        meta.append(QStringLiteral("已写入周课表"));
    }
    meta.append(QStringLiteral("右键复制通知"));
    metaLabel_->setText(meta.join(QStringLiteral("  ·  ")));
}

// Defined here rather than in the header, where BadgeLabel is only declared and could not be
// converted to a QLabel pointer.
QLabel* SwapAssistCell::badge() const
{
    return badge_;
}

void SwapAssistCell::paintEvent(QPaintEvent* event)
{
    // The base class paints first, otherwise its drawing could cover the focus frame.
    ActionRow::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Pulled in by 2 pixels on each side, so a 200 by 60 row gets a 196 by 56 frame that stays
        // clear of the edge.
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
