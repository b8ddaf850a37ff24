#include "ui_kit/ListCellDelegate.h"

#include "ui_kit/ListCellPaint.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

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

void ListCellDelegate::setParts(PartAt partAt, PartClicked clicked)
{
    partAt_ = std::move(partAt);
    partClicked_ = std::move(clicked);
}

int ListCellDelegate::partAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                             const QPoint& at) const
{
    return partAt_ && index.isValid() ? partAt_(option, index, at) : -1;
}

void ListCellDelegate::clickPart(const QModelIndex& index, int part) const
{
    if (partClicked_ && index.isValid() && part >= 0) {
        partClicked_(index, part);
    }
}

void ListCellDelegate::setToolTips(ToolTip toolTip)
{
    toolTip_ = std::move(toolTip);
}

bool ListCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!toolTip_ || event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.isValid() ? toolTip_(option, index, event->pos()) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), text, view);
    }
    return true;
}
