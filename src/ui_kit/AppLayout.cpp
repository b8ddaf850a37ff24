#include "ui_kit/AppLayout.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace AppLayout {

void configureWindow(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("Kivora"));
    window->setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
}

void pinDesktopReadableWidth(QScrollArea* scroll, QWidget* content, int maxWidth, int inset)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("readableColumnHost"));
    column->setAutoFillBackground(false);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretch on both sides keeps the column centred once it hits maxWidth.
    row->addStretch(1);
    content->setMaximumWidth(maxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
    row->addWidget(content, 1000);
    row->addStretch(1);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(inset, 16, inset, 24);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addStretch(1);

    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
}

} // namespace AppLayout
