/*
 * Turns an empty screen into one scrolling column and returns pointers to its parts, so the caller
 * adds its own rows afterwards.
 */
#include "ui_kit/FormColumn.h"

#include "ui_kit/KeysInView.h"

#include <QScrollArea>
#include <QVBoxLayout>

FormColumn FormColumn::fill(QWidget* screen, const QString& scrollName, int maxWidth, int inset, int spacing)
{
    auto* scroll = new QScrollArea(screen);
    if (!scrollName.isEmpty()) {
        scroll->setObjectName(scrollName);
    }
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    AppLayout::pinDesktopReadableWidth(scroll, content, maxWidth, inset);
    KeysInView::follow(scroll);
    // The scroll area reaches the screen's edges; a screen that already had a layout would refuse
    // this one.
    auto* screenLayout = new QVBoxLayout(screen);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    screenLayout->addWidget(scroll);
    return {scroll, rows, content};
}
