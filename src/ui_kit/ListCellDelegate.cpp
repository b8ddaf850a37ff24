#include "ui_kit/ListCellDelegate.h"

#include "ui_kit/ListCellPaint.h"

#include <QPainter>

ListCellDelegate::ListCellDelegate(Height height, Content content, QObject* parent)
    : QStyledItemDelegate(parent)
    , height_(std::move(height))
    , content_(std::move(content))
{
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(option.rect.width(), height_(option, index));
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    ListCellPaint::background(painter, option);
    content_(painter, option, index);
    painter->restore();
}
