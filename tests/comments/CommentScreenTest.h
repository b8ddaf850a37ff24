#pragma once

#include "CommentsFixture.h"
#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ViewController.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>
#include <memory>

// A shown navigation stack to open the comment screens in, with helpers that
// act as the teacher does: press bar buttons, pick from action sheets, read
// and answer alerts.
class CommentScreenTest : public NavigationStackOver<CommentsFixture> {
protected:
    QSize windowSize() const override { return {800, 560}; }
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    ViewController* makeRoot() override { return nullptr; }

    // Pending events stay for the test to process.
    void pressBar(const QString& objectName)
    {
        auto* button = nav->navigationBar()->findChild<QToolButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList barButtons() const
    {
        QStringList names;
        for (QToolButton* button : nav->navigationBar()->findChildren<QToolButton*>()) {
            if (button->isVisibleTo(nav->navigationBar()) && !button->objectName().isEmpty()) {
                names << button->objectName();
            }
        }
        return names;
    }

    // The action sheet that is open: its header's title, then its actions.
    static QMenu* waitForSheet(const QString& objectName)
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

    static QStringList actionsOf(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
                texts << action->text();
            }
        }
        return texts;
    }

    // Opens nothing more when `text` is missing; returns the offered actions.
    static QStringList choose(const QString& sheet, const QString& text)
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
        // As after a click: the sheet goes, the window is active again, then the choice takes effect.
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

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox(10000);
        if (!box) {
            return {"<no alert>"};
        }
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }

    // The text prompt on screen, waiting for it.
    static QDialog* shownPrompt()
    {
        QDialog* prompt = nullptr;
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "textPromptAlert" && widget->isVisible()) {
                    prompt = qobject_cast<QDialog*>(widget);
                }
            }
            return prompt != nullptr;
        });
        return prompt;
    }

    // Answers the prompt on screen with 取消.
    static void cancelPrompt()
    {
        QDialog* prompt = shownPrompt();
        ASSERT_NE(prompt, nullptr);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptCancelButton"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Types into the text prompt on screen and presses its accept button.
    static QStringList answerPrompt(const QString& text)
    {
        QDialog* prompt = shownPrompt();
        if (!prompt) {
            return {"<no prompt>"};
        }
        const QStringList shown{prompt->findChild<QLabel*>("textPromptTitle")->text(),
                                prompt->findChild<QLabel*>("textPromptMessage")->text()};
        prompt->findChild<QLineEdit*>("textPromptField")->setText(text);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
        QApplication::processEvents();
        return shown;
    }

    // Picks `value` in the option field's popover, as the teacher does.
    static void pickOption(QWidget* field, const QString& value)
    {
        auto* box = field->findChild<QWidget*>("optionValueBox");
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        PopoverHost* host = PopoverHost::current();
        ASSERT_NE(host, nullptr);
        auto* list = host->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems(value, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << value.toStdString();
        const QRect rect = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }
};
