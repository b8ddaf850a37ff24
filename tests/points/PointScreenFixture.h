/*
 * Gives the points screen tests a shown navigation stack on top of the points fixture, plus
 * helpers that act on whatever alert, prompt or action popover is open. The helpers look for these
 * windows from outside, through the application or the current popover host, because the screens
 * don't hand them out. Those that press a button process the pending events before returning, so a
 * caller can check the outcome at once.
 */
#pragma once

#include "NavigationStackFixture.h"
#include "PointTestSupport.h"
#include "UiTestHelpers.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

// A shown navigation stack for pushing the point screens and driving them as a
// teacher would.
class PointScreenFixture : public NavigationStackOver<PointFixture> {
protected:
    QSize windowSize() const override { return {1000, 760}; }
    // No time is pinned for the screen tests, unlike the store tests, which rely on a fixed clock.
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    // Opening doesn't wait for the window to become active; a test that depends on keyboard focus
    // has to activate the window and wait itself.
    bool waitsForActive() const override { return false; }

    ViewController* makeRoot() override { return titledRoot(); }

    // Title and message of the alert on screen, answered with `button`.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        // An empty list comes back if no alert turns up, which fails a comparison with the
        // expected texts. The texts are read before the click, as the box may be gone after it.
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            return {};
        }
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }

    static QDialog* openPrompt()
    {
        QDialog* found = nullptr;
        // Polls because the prompt may open only after events have run. It is searched for below
        // each top-level window, and hidden dialogs are passed over, so a closed prompt that still
        // exists isn't taken for the open one. The result is null if none appears in time.
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                for (auto* dialog : widget->findChildren<QDialog*>(QStringLiteral("textPromptAlert"))) {
                    if (dialog->isVisible()) {
                        found = dialog;
                    }
                }
            }
            return found != nullptr;
        });
        return found;
    }

    static QString promptLabel(QDialog* prompt, const QString& objectName)
    {
        auto* label = prompt->findChild<QLabel*>(objectName);
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Fills the open two-text prompt and presses "保存".
    static void answerPrompt(const QString& first, const QString& second)
    {
        // Without a prompt only this helper ends, and the caller carries on. A refused save leaves
        // the prompt open, so the caller then has to dismiss it with cancelPrompt.
        QDialog* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"))->setText(first);
        prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField"))->setText(second);
        QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton")), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Answers the open two-text prompt with "取消"; returns what its fields held then.
    static QStringList cancelPrompt()
    {
        QDialog* prompt = openPrompt();
        if (!prompt) {
            // A marker in place of an empty list makes the failure message say what was absent.
            return {QStringLiteral("<no prompt>")};
        }
        const QStringList held{
            prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"))->text(),
            prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField"))->text()};
        QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptCancelButton")),
                          Qt::LeftButton);
        QApplication::processEvents();
        return held;
    }

    // The titles of the action popover on screen.
    static QStringList popoverActions()
    {
        PopoverHost* host = PopoverHost::current();
        auto* list = host ? host->findChild<QListWidget*>(QStringLiteral("desktopActionList")) : nullptr;
        QStringList titles;
        // With no popover or no list in it, the loop doesn't run and the result is empty.
        for (int row = 0; list && row < list->count(); ++row) {
            titles << list->item(row)->text();
        }
        return titles;
    }

    static void pickAction(const QString& title)
    {
        PopoverHost* host = PopoverHost::current();
        ASSERT_NE(host, nullptr);
        auto* list = host->findChild<QListWidget*>(QStringLiteral("desktopActionList"));
        const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
        // The title must match one entry exactly, so a misspelt or doubled action fails before
        // anything is clicked.
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        // The entry is scrolled into view first, since its rectangle is relative to the viewport
        // and could otherwise lie outside the clickable area. The click goes to the viewport for
        // the same reason.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        UiTest::waitUntil([] { return PopoverHost::current() == nullptr; });
        QApplication::processEvents();
    }

    // Writes an ordinary ledger entry, so the store's rules apply: 0 is refused, one entry holds
    // at most a million, and a deduction is subject to the floor.
    static void giveStudentPoints(const QString& id, qint64 points)
    {
        PointStore::shared().apply(id, QStringLiteral("起始"), points);
    }

};
