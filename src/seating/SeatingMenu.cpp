/*
 * Builds a menu that opens with a text header and a separator; the caller appends the real actions
 * below and shows it. The parent owns the menu, which in turn owns the header.
 */
#include "seating/SeatingMenu.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace SeatingMenu {

QMenu* make(QWidget* parent, const QString& objectName, const QString& title, const QString& message)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    menu->setTitle(title);
    auto* header = new QWidget(menu);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(14, 10, 14, 8);
    layout->setSpacing(4);
    QLabel* titleLabel = FormStyle::label(title, 15, QFont::DemiBold, AppTheme::Colors::title(),
                                          QStringLiteral("seatingMenuTitle"), header);
    layout->addWidget(titleLabel);
    // An empty message adds no label, so the header has no blank second line.
    if (!message.isEmpty()) {
        QLabel* messageLabel = FormStyle::label(message, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                                QStringLiteral("seatingMenuMessage"), header);
        messageLabel->setWordWrap(true);
        // Wrapping needs a limit, or a long message would widen the whole menu.
        messageLabel->setMaximumWidth(300);
        layout->addWidget(messageLabel);
    }
    auto* action = new QWidgetAction(menu);
    // The action takes ownership of the header widget.
    action->setDefaultWidget(header);
    // Disabled, so the header cannot be chosen like an entry.
    action->setEnabled(false);
    menu->addAction(action);
    menu->addSeparator();
    return menu;
}

} // namespace SeatingMenu
