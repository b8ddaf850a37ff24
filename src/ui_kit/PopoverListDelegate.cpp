/*
 * Draws popover list rows itself, from the item's data and the theme's colours. paint() lays down
 * the background, the shortened text, the checkmark if any and the dividing line, in that order.
 * sizeHint() keeps the usual width but fixes the height.
 */
#include "ui_kit/PopoverListDelegate.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/SymbolIcon.h"

#include <QPainter>

namespace {
constexpr int kInset = 14;
constexpr int kCheckSize = 14;
} // namespace

PopoverListDelegate::PopoverListDelegate(int rowHeight, QObject* parent)
    : QStyledItemDelegate(parent)
    , rowHeight_(rowHeight)
{
}

void PopoverListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    painter->save();
    const QRect rect = option.rect;
    QColor fill = AppTheme::Colors::card().color();
    // Selected and hovered rows look the same.
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        fill = AppTheme::Colors::inputFill().color();
    }
    painter->fillRect(rect, fill);

    QFont font = option.font;
    // An item's own font wins over the view's, and must be set before the text is measured for
    // shortening.
    if (const QVariant itemFont = index.data(Qt::FontRole); itemFont.isValid()) {
        font = itemFont.value<QFont>();
    }
    painter->setFont(font);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.isValid() ? foreground.value<QColor>() : AppTheme::Colors::title().color());
    const bool checked = index.data(CheckedRole).toBool();
    // A checked row also gives up the mark's 14 px and an 8-px gap: in a 200-px row the text gets
    // 150 px instead of 172.
    QRect textRect = rect.adjusted(kInset, 0, -kInset - (checked ? kCheckSize + 8 : 0), 0);
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);

    if (checked) {
        const QRect checkRect(rect.right() - kInset - kCheckSize, rect.center().y() - kCheckSize / 2,
                              kCheckSize, kCheckSize);
        SymbolIcon::tinted(QStringLiteral("checkmark"), AppTheme::Colors::primary().color())
            .paint(painter, checkRect);
    }
    painter->setPen(AppTheme::Colors::separator().color());
    // Drawn on the row's own last pixel line, so the next row's background does not cover it.
    painter->drawLine(rect.left() + kInset, rect.bottom(), rect.right() - kInset, rect.bottom());
    painter->restore();
}

QSize PopoverListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_);
}
