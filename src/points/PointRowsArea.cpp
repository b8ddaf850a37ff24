#include "points/PointRowsArea.h"

#include "ui_kit/AppTheme.h"

#include <QVBoxLayout>

PointRowsArea::PointRowsArea(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget(this);
    AppTheme::followBackground(content_, AppTheme::Colors::background());
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    layout_ = new QVBoxLayout;
    layout_->setSpacing(0);
    column->addLayout(layout_);
    // Room under the last row, so the floating undo bar never hides it.
    column->addSpacing(72);
    column->addStretch(1);
    setWidget(content_);
}

void PointRowsArea::setRowCount(int count, const std::function<QWidget*(QWidget* parent)>& make)
{
    while (rows_.size() > count) {
        // A row may be the one whose click started this reload.
        QWidget* row = rows_.takeLast();
        layout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    while (rows_.size() < count) {
        QWidget* row = make(content_);
        layout_->addWidget(row);
        rows_.append(row);
    }
}
