/*
 * Keeps a column of row widgets, with optional separators, inside one scrolling content widget.
 * setRows() and setRowCount() both build through appendRow() and drop widgets through retire().
 * rows_ and separators_ mirror what stands in rowsLayout_, so the three must change together.
 * Widgets from addBelow() sit in a second layout that changing the rows leaves alone.
 */
#include "ui_kit/RowStack.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QVBoxLayout>
#include <algorithm>

RowStack::RowStack(const QString& objectName, int separatorInset, QWidget* parent)
    : QScrollArea(parent)
    , separatorInset_(separatorInset)
{
    setObjectName(objectName);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget(this);
    AppTheme::followBackground(content_, AppTheme::Colors::background());
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(0);
    below_ = new QVBoxLayout;
    below_->setSpacing(0);
    column->addLayout(rowsLayout_);
    column->addLayout(below_);
    // Takes the spare height, so a few rows stay at the top instead of spreading out.
    column->addStretch(1);
    setWidget(content_);
}

void RowStack::setRows(const QList<QWidget*>& rows)
{
    // The layout holds rows and separators alike, so this loop retires both. takeAt() hands over
    // the item, which has to be deleted apart from its widget. `rows` must not contain a row
    // already shown here, as its deletion is scheduled in this loop.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            retire(old);
        }
        delete item;
    }
    rows_.clear();
    separators_.clear();
    for (QWidget* row : rows) {
        row->setParent(content_);
        appendRow(row);
    }
}

void RowStack::setRowCount(int count, const std::function<QWidget*(QWidget* parent)>& make)
{
    // `count` must not be negative, or takeLast() would run on an empty list.
    while (rows_.size() > count) {
        retire(rows_.takeLast());
        // Going from 3 rows to 2 leaves 2 separators where 1 is needed, so the last one goes too.
        // With a negative inset the list is empty and nothing is retired.
        if (separators_.size() > std::max<qsizetype>(0, rows_.size() - 1)) {
            retire(separators_.takeLast());
        }
    }
    while (rows_.size() < count) {
        appendRow(make(content_));
    }
}

void RowStack::appendRow(QWidget* row)
{
    // The line goes in before each row but the first, so n rows have n - 1 lines.
    if (!rows_.isEmpty() && separatorInset_ >= 0) {
        QWidget* line = FormStyle::separatorLine(separatorInset_, 16, content_);
        rowsLayout_->addWidget(line);
        separators_.append(line);
    }
    rowsLayout_->addWidget(row);
    // Shown now, not on the layout's next turn, so a new row can take the
    // keys at once.
    row->show();
    rows_.append(row);
}

void RowStack::retire(QWidget* widget)
{
    // A row may be the one whose click started this change.
    widget->hide();
    // Losing its parent also takes the widget out of the layout, which setRowCount() relies on.
    widget->setParent(nullptr);
    widget->deleteLater();
}

void RowStack::addBelow(QWidget* widget)
{
    widget->setParent(content_);
    below_->addWidget(widget);
}
