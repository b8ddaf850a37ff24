#include "ui_kit/ScrollPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ScrollPage {

QScrollArea* fill(QWidget* screen, QWidget* content)
{
    auto* scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

} // namespace ScrollPage
