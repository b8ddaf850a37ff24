/*
 * Keeps its rows as plain data in rows_ and paints them through a delegate, while the QListWidget
 * items carry nothing but a height. Item i stands for rows_[i], and setRows() keeps the two in
 * step. Mouse and keyboard input ends in rowChosen or deleteRequested, which report an index and
 * change nothing here. The receiver removes the data itself and calls setRows() again.
 */
#include "seating/SeatingListView.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SymbolIcon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

// A row painted from its Row: the title over the detail, centred together,
// and the checkmark or the arrow at the end, over the list's own item
// background and selection. The list holds no widget per row.
class SeatingListView::RowCell : public QStyledItemDelegate {
public:
    // The list is also the QObject parent, so it deletes the delegate and list_ needs no ownership
    // of its own.
    explicit RowCell(SeatingListView* list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // With the text cleared, the style draws just the background, selection and focus; the
        // texts come afterwards from paintRow().
        background.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
        // setRows() replaces rows_ before it rebuilds the items, so an item may briefly have no
        // row behind it.
        if (index.row() < list_->rows_.size()) {
            paintRow(painter, option.rect, list_->rows_.at(index.row()));
        }
    }

private:
    void paintRow(QPainter* painter, const QRect& rect, const Row& row) const
    {
        const QRect inner = rect.adjusted(kSide, 0, -kSide, 0);
        // QRect::right() is the last pixel inside, hence the + 1 for the edge. In a row 300 wide
        // starting at 0, the inner part runs from 16 to 284, a mark starts at 268 and the texts
        // end at 262.
        int textsRight = inner.right() + 1;
        // A row with both flags set shows the checkmark; there is room for one mark.
        if (row.checked || row.disclosure) {
            const QColor color =
                row.checked ? AppTheme::Colors::primary().color() : AppTheme::Colors::placeholder().color();
            // Asking for the pixmap at the device's pixel ratio keeps the mark sharp on scaled
            // displays.
            const QPixmap mark = SymbolIcon::pixmap(row.checked ? QStringLiteral("checkmark")
                                                                : QStringLiteral("chevron.right"),
                                                    kMarkSize, color, painter->device()->devicePixelRatioF());
            painter->drawPixmap(QRect(inner.right() + 1 - kMarkSize,
                                      rect.top() + (rect.height() - kMarkSize) / 2, kMarkSize, kMarkSize),
                                mark);
            textsRight -= kMarkSize + kMarkGap;
        }
        const QFont title = FormStyle::font(list_->titlePixelSize_, QFont::DemiBold);
        const QFont detail = FormStyle::font(13);
        const int titleHeight = ListCellPaint::lineHeight(title);
        const int detailHeight = ListCellPaint::lineHeight(detail);
        // Both lines and the gap are centred as one block. For a row of 72 with line heights of 22
        // and 17, the block is 42 high and starts 15 below the row's top.
        const int top = rect.top() + (rect.height() - titleHeight - kLineGap - detailHeight) / 2;
        // A very narrow list could make the width negative, so it stops at 0.
        const int width = std::max(0, textsRight - inner.left());
        // The view uses one painter for its rows, so font and pen changes must not leak into the
        // next row.
        painter->save();
        ListCellPaint::line(painter, QRectF(inner.left(), top, width, titleHeight), row.title, title,
                            AppTheme::Colors::title());
        ListCellPaint::line(painter, QRectF(inner.left(), top + titleHeight + kLineGap, width, detailHeight),
                            row.detail, detail, AppTheme::Colors::subtitle());
        painter->restore();
    }

    static constexpr int kSide = 16;
    static constexpr int kMarkSize = 16;
    static constexpr int kMarkGap = 6;
    static constexpr int kLineGap = 3;
    SeatingListView* list_;
};

SeatingListView::SeatingListView(int rowHeight, int titlePixelSize, QWidget* parent)
    : QListWidget(parent)
    , rowHeight_(rowHeight)
    , titlePixelSize_(titlePixelSize)
{
    setFrameShape(QFrame::NoFrame);
    // Qt emits customContextMenuRequested only under this policy; showRowMenu() depends on it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    AppTheme::followBackground(viewport(), AppTheme::Colors::background());
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (choosable_) {
            Q_EMIT rowChosen(row(item));
        }
    });
    // Activation brings the Enter key to the same signal. choosable_ is read when the event
    // arrives, so setChoosable() works at any time after construction.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (choosable_) {
            Q_EMIT rowChosen(row(item));
        }
    });
    connect(this, &QWidget::customContextMenuRequested, this, &SeatingListView::showRowMenu);
    setItemDelegate(new RowCell(this));
}

void SeatingListView::setChoosable(bool choosable)
{
    choosable_ = choosable;
    // The selection mode only affects the highlight; clicks are still reported, which is why
    // choosable_ is needed as well.
    setSelectionMode(choosable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void SeatingListView::setRows(const QList<Row>& rows)
{
    // Both the old data and the real item count must match, because painting looks up one by the
    // position of the other.
    const bool sameCount = rows.size() == rows_.size() && count() == rows.size();
    rows_ = rows;
    if (sameCount) {
        // The rows are painted from rows_: where they only show otherwise (a
        // checkmark moved), the list keeps its current row, her place.
        viewport()->update();
        return;
    }
    clear();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        auto* item = new QListWidgetItem(this);
        // Only the height matters: the list stretches a row to the viewport, and a width of 0
        // never calls for sideways scrolling.
        item->setSizeHint(QSize(0, rowHeight_));
    }
}

void SeatingListView::keyPressEvent(QKeyEvent* event)
{
    // currentRow() is -1 when no row is current. Keys not handled here go to the base class, which
    // keeps the usual navigation.
    if (deletable_ && currentRow() >= 0 && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        Q_EMIT deleteRequested(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void SeatingListView::showRowMenu(const QPoint& pos)
{
    // Below the last row itemAt() returns null, for which row() gives -1, so no menu opens there.
    const int index = row(itemAt(pos));
    if (!deletable_ || index < 0) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("seatingRowActions"));
    QPointer<SeatingListView> self(this);
    menu->addAction(QStringLiteral("删除"), this, [self, index] {
        if (self) {
            Q_EMIT self->deleteRequested(index);
        }
    });
    // The position arrives in viewport coordinates, so the viewport has to map it, not the list.
    DesktopSheetPresenter::presentContextMenu(menu, viewport()->mapToGlobal(pos));
    menu->setAttribute(Qt::WA_DeleteOnClose);
}
