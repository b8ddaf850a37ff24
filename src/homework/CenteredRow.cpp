/*
 * Builds a layout row that centres a widget between two equal stretches.
 */
#include "homework/CenteredRow.h"

#include <QHBoxLayout>
#include <QWidget>

namespace CenteredRow {

QHBoxLayout* around(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // At 1000 to 1 the stretches get almost nothing until the widget reaches its maximum width.
    row->addWidget(widget, 1000);
    row->addStretch(1);
    return row;
}

} // namespace CenteredRow
