/*
 * Shows a ranking rebuilt from plain row data: each setRows() clears the layout and fills it with
 * new buttons, or with one note when there are no rows.
 */
#include "ui_kit/RankedList.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RankedList::RankedList(const RankedRow::LabelNames& labelNames, const QString& emptyName, QWidget* parent)
    : QWidget(parent)
    , labelNames_(labelNames)
    , emptyName_(emptyName)
{
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
}

void RankedList::setRows(const QList<Row>& rows, const QString& emptyText)
{
    clearLayout(rows_);
    if (rows.isEmpty()) {
        QLabel* empty =
            FormStyle::label(emptyText, 14, QFont::Normal, AppTheme::Colors::subtitle(), emptyName_, this);
        empty->setWordWrap(true);
        rows_->addWidget(empty);
        return;
    }
    for (const Row& row : rows) {
        QPushButton* button = RankedRow::make(row.place, row.title, row.subtitle, labelNames_, this);
        button->setObjectName(row.objectName);
        // Tag 0 is valid and clickable; -1, the default, leaves the button without a connection or
        // a pointing cursor.
        if (row.tag >= 0) {
            button->setCursor(Qt::PointingHandCursor);
            // The tag is captured by value, as `row` belongs to the caller's list.
            connect(button, &QPushButton::clicked, this, [this, tag = row.tag] { Q_EMIT rowClicked(tag); });
        }
        rows_->addWidget(button);
    }
}
