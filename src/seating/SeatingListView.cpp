#include "seating/SeatingListView.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

SeatingListView::SeatingListView(int rowHeight, int titlePixelSize, QWidget* parent)
    : QListWidget(parent)
    , rowHeight_(rowHeight)
    , titlePixelSize_(titlePixelSize)
{
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    AppTheme::followBackground(viewport(), AppTheme::Colors::background());
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (choosable_) {
            Q_EMIT rowChosen(row(item));
        }
    });
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (choosable_) {
            Q_EMIT rowChosen(row(item));
        }
    });
    connect(this, &QWidget::customContextMenuRequested, this, &SeatingListView::showRowMenu);
}

void SeatingListView::setChoosable(bool choosable)
{
    choosable_ = choosable;
    setSelectionMode(choosable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void SeatingListView::setRows(const QList<Row>& rows)
{
    rows_ = rows;
    clear();
    for (const Row& row : rows) {
        auto* item = new QListWidgetItem(this);
        item->setSizeHint(QSize(0, rowHeight_));
        setItemWidget(item, makeRowWidget(row));
    }
}

QWidget* SeatingListView::makeRowWidget(const Row& row)
{
    auto* widget = new QWidget;
    widget->setObjectName(QStringLiteral("seatingListRow"));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(16, 0, 16, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    QLabel* title = FormStyle::label(row.title, titlePixelSize_, QFont::DemiBold, AppTheme::Colors::title(),
                                     QStringLiteral("seatingListTitle"), widget);
    QLabel* detail = FormStyle::label(row.detail, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                      QStringLiteral("seatingListDetail"), widget);
    for (QLabel* label : {title, detail}) {
        label->setTextFormat(Qt::PlainText);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addWidget(detail);
    texts->addStretch(1);
    layout->addLayout(texts, 1);
    if (row.checked || row.disclosure) {
        auto* mark = new QLabel(widget);
        mark->setObjectName(row.checked ? QStringLiteral("seatingListCheck") : QStringLiteral("seatingListDisclosure"));
        const QColor color = row.checked ? AppTheme::Colors::primary().color() : AppTheme::Colors::placeholder().color();
        mark->setPixmap(SymbolIcon::pixmap(row.checked ? QStringLiteral("checkmark") : QStringLiteral("chevron.right"),
                                           16, color, devicePixelRatioF()));
        layout->addWidget(mark);
    }
    return widget;
}

void SeatingListView::keyPressEvent(QKeyEvent* event)
{
    if (deletable_ && currentRow() >= 0 && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        Q_EMIT deleteRequested(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void SeatingListView::showRowMenu(const QPoint& pos)
{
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
    DesktopSheetPresenter::presentContextMenu(menu, viewport()->mapToGlobal(pos));
    menu->setAttribute(Qt::WA_DeleteOnClose);
}
