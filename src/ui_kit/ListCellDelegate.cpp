/*
 * Runs the functions a feature hands over inside the calls a view makes on its delegate. Painting
 * goes card, then the feature's content, then the focus ring, while sizeHint() asks the height
 * function. The ring and partAt() both take their rectangles from partRects(), so a part is drawn
 * as focused exactly where it is hit. A part's number is its position in that list.
 */
#include "ui_kit/ListCellDelegate.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/RowListView.h"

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

// Wraps the shared function in one that drops the index, so sizeHint() has a single path for both
// kinds of height.
ListCellDelegate::ListCellDelegate(SharedHeight height, Content content, QObject* parent)
    : ListCellDelegate([height = std::move(height)](const QStyleOptionViewItem& option,
                                                    const QModelIndex&) { return height(option); },
                       std::move(content), parent)
{
    // Set in the body, since a constructor that delegates can initialise no members of its own.
    rowsShareHeight_ = true;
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
    paintFocusedPart(painter, option, index);
    painter->restore();
}

// The ring needs a RowListView with the keyboard focus and this row as its current one; in any
// other view nothing is drawn.
void ListCellDelegate::paintFocusedPart(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const auto* view = qobject_cast<const RowListView*>(option.widget);
    if (!view || !view->hasFocus() || view->currentIndex() != index) {
        return;
    }
    const QList<QRect> rects = partRects(option, index);
    const int part = view->focusedPart();
    // The focused number is checked against this row's own list, as rows may have different
    // numbers of parts.
    if (part < 0 || part >= rects.size()) {
        return;
    }
    // The 2 px pen straddles its outline, so the 1 px inset keeps the ring within the part. A part
    // 40 px high gives a ring of 38 and radius 14; one 20 px high gives 18 and radius 9, fully
    // round ends.
    const QRectF ring = QRectF(rects.at(part)).adjusted(1, 1, -1, -1);
    const qreal radius = std::min<qreal>(14, ring.height() / 2);
    painter->setPen(QPen(AppTheme::Colors::tabActive().color(), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(ring, radius, radius);
}

void ListCellDelegate::setParts(PartRects rects, PartClicked clicked, ClickKeys clickKeys)
{
    partRects_ = std::move(rects);
    partClicked_ = std::move(clicked);
    clickKeys_ = clickKeys;
}

QList<QRect> ListCellDelegate::partRects(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return partRects_ && index.isValid() ? partRects_(option, index) : QList<QRect>();
}

// Where parts overlap, the lowest number wins.
int ListCellDelegate::partAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const
{
    const QList<QRect> rects = partRects(option, index);
    for (qsizetype part = 0; part < rects.size(); ++part) {
        if (rects.at(part).contains(at)) {
            return int(part);
        }
    }
    return -1;
}

// Accepts the -1 of partAt() and does nothing with it; no upper bound is checked here.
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
    // An empty text also hides the tip left from the row the pointer was on before.
    const QString text = index.isValid() ? toolTip_(option, index, event->pos()) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), text, view);
    }
    return true;
}
