/*
 * Wraps a content widget in a scroll area that fills the screen.
 */
#include "ui_kit/ScrollPage.h"

#include "ui_kit/KeysInView.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ScrollPage {

QScrollArea* fill(QWidget* screen, QWidget* content)
{
    auto* scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of `content`.
    scroll->setWidget(content);
    KeysInView::follow(scroll);
    // `screen` must have no layout yet, as Qt refuses a second one.
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

} // namespace ScrollPage
