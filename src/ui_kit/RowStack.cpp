#include "ui_kit/RowStack.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QVBoxLayout>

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
    column->addStretch(1);
    setWidget(content_);
}

void RowStack::setRows(const QList<QWidget*>& rows)
{
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    rows_ = rows;
    for (QWidget* row : rows) {
        if (row != rows.first()) {
            rowsLayout_->addWidget(FormStyle::separatorLine(separatorInset_, 16, content_));
        }
        row->setParent(content_);
        rowsLayout_->addWidget(row);
    }
}

void RowStack::addBelow(QWidget* widget)
{
    widget->setParent(content_);
    below_->addWidget(widget);
}
