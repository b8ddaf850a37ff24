#pragma once

#include "UiTestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidgetAction>

// Answers the sheets, alerts and prompts a screen opens, as the teacher does.
namespace SheetDriver {

// The visible action sheet with that objectName, waiting for it a little.
inline QMenu* waitForSheet(const QString& objectName)
{
    QMenu* menu = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMenu*>(widget);
                found && found->isVisible() && found->objectName() == objectName) {
                menu = found;
            }
        }
        return menu != nullptr;
    });
    return menu;
}

inline QStringList actionsOf(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
            texts << action->text();
        }
    }
    return texts;
}

// The titles of the visible sheet's actions drawn as destructive (red).
inline QStringList destructiveActionsOf(const QString& sheet)
{
    QStringList texts;
    if (QMenu* menu = waitForSheet(sheet)) {
        for (QAction* action : menu->actions()) {
            if (action->property("menuLookDestructive").toBool()) {
                texts << action->text();
            }
        }
    }
    return texts;
}

// Picks `text` in the sheet (nothing when it is missing); returns what was offered.
inline QStringList choose(const QString& sheet, const QString& text)
{
    QMenu* menu = waitForSheet(sheet);
    if (!menu) {
        return {"<no sheet " + sheet + ">"};
    }
    const QStringList offered = actionsOf(menu);
    QPointer<QAction> chosen;
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            chosen = action;
        }
    }
    QPointer<QMenu> closing(menu);
    menu->hide();
    QApplication::processEvents();
    if (chosen) {
        chosen->trigger();
    }
    if (closing) {
        closing->close();
    }
    QApplication::processEvents();
    return offered;
}

// Answers the alert on screen; returns its title and message.
inline QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
{
    QMessageBox* box = UiTest::waitForMessageBox();
    if (!box) {
        return {"<no alert>"};
    }
    const QStringList shown{box->text(), box->informativeText()};
    UiTest::clickMessageBoxButton(box, button);
    QApplication::processEvents();
    return shown;
}

// The text prompt on screen now, or nullptr.
inline QDialog* visiblePrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("textPromptAlert") && widget->isVisible()) {
            return qobject_cast<QDialog*>(widget);
        }
    }
    return nullptr;
}

inline QDialog* waitForPrompt()
{
    QDialog* prompt = nullptr;
    UiTest::waitUntil([&] { return (prompt = visiblePrompt()) != nullptr; });
    return prompt;
}

struct PromptShown {
    QString title;
    QString message;
    QString placeholder;
    QString initialText;
};

// Types into the prompt on screen (the second text only where it has a
// second field) and accepts it; returns what the prompt showed.
inline PromptShown answerPrompt(const QString& text, const QString& second = QString())
{
    QDialog* prompt = waitForPrompt();
    if (!prompt) {
        return {"<no prompt>", {}, {}, {}};
    }
    auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
    const PromptShown shown{prompt->findChild<QLabel*>(QStringLiteral("textPromptTitle"))->text(),
                            prompt->findChild<QLabel*>(QStringLiteral("textPromptMessage"))->text(),
                            field->placeholderText(), field->text()};
    field->setText(text);
    if (auto* secondField = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField"))) {
        secondField->setText(second);
    }
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton")), Qt::LeftButton);
    QApplication::processEvents();
    return shown;
}

} // namespace SheetDriver
