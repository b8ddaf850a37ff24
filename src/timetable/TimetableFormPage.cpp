/*
 * Builds the scroll area and the card that form screens stack their controls in. column() installs
 * its own layout on `screen`, so it needs a widget that has no layout yet.
 */
#include "timetable/TimetableFormPage.h"

#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/SoftCardView.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace TimetableFormPage {

QVBoxLayout* column(QWidget* screen, int spacing)
{
    auto* scroll = new QScrollArea(screen);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    AppLayout::pinDesktopReadableWidth(scroll, content, AppLayout::kReadableMaxWidth, 16);
    auto* screenLayout = new QVBoxLayout(screen);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    screenLayout->addWidget(scroll);
    return layout;
}

QWidget* card(const QList<QWidget*>& views, int spacing, const QMargins& insets)
{
    auto* card = new SoftCardView;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(insets);
    stack->setSpacing(spacing);
    for (QWidget* view : views) {
        // Adding a view makes it a child of the card, which then deletes it. The card itself has
        // no parent here, so the caller has to place it somewhere.
        stack->addWidget(view);
    }
    return card;
}

} // namespace TimetableFormPage
