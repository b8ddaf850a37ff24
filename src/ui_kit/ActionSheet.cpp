/*
 * Builds a menu headed by a title and an optional message: header() makes the widget, make() puts
 * it in the first row above a separator, and the caller's actions follow. Closing the menu does
 * not delete it here; a parent passed in owns it.
 */
#include "ui_kit/ActionSheet.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int kHeaderWidth = 320;

QWidget* header(const QString& title, const QString& message)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("actionSheetHeader"));
    // The fixed width gives the wrapped labels a definite line length: 320 less two 14-px margins
    // leaves 292 px for text.
    box->setFixedWidth(kHeaderWidth);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 10, 14, 8);
    layout->setSpacing(4);
    QLabel* titleLabel = FormStyle::label(title, 15, QFont::DemiBold, AppTheme::Colors::title(),
                                          QStringLiteral("actionSheetTitle"));
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    if (!message.isEmpty()) {
        QLabel* messageLabel = FormStyle::label(message, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                                QStringLiteral("actionSheetMessage"));
        messageLabel->setWordWrap(true);
        layout->addWidget(messageLabel);
    }
    return box;
}

} // namespace

namespace ActionSheet {

QMenu* make(QWidget* parent, const QString& objectName, const QString& title, const QString& message)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    // Rows about 40 px high in a 15-px font, as the sheets' lists have.
    menu->setFont(FormStyle::font(15));
    auto* headerAction = new QWidgetAction(menu);
    // The action takes ownership of the header, which is created without a parent.
    headerAction->setDefaultWidget(header(title, message));
    // Disabled, so the header cannot be chosen like the actions below it.
    headerAction->setEnabled(false);
    menu->addAction(headerAction);
    menu->addSeparator();
    return menu;
}

} // namespace ActionSheet
