/*
 * Turns clicks, keys and viewport resizes of an item list into signals that carry a row number or
 * a width. The list changes no rows itself: whoever receives the signals opens, deletes or resizes
 * them.
 */
#include "ui_kit/RowWidgetList.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/RowSelectionLook.h"

#include <QKeyEvent>

RowWidgetList::RowWidgetList(const QString& objectName, const AdaptiveColor& background, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppTheme::followBackground(viewport(), background);
    RowSelectionLook::apply(this);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT rowOpened(row(item)); });
}

void RowWidgetList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Without a current row these keys fall through to QListWidget, so rowOpened carries a valid
    // row.
    if (currentRow() >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Q_EMIT rowOpened(currentRow());
        return;
    }
    if (currentRow() >= 0 && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        Q_EMIT deleteRequested(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

bool RowWidgetList::viewportEvent(QEvent* event)
{
    // Height-only resizes stay silent, and the starting -1 makes the first resize report. The
    // width is stored before the signal, so a slot that causes another resize at the same width
    // does not set it off again.
    if (event->type() == QEvent::Resize && viewport()->width() != fittedWidth_) {
        fittedWidth_ = viewport()->width();
        Q_EMIT widthChanged(fittedWidth_);
    }
    return QListWidget::viewportEvent(event);
}
