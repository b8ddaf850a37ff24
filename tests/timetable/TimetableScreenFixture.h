/*
 * Gives screen tests a real window and the means to work it with simulated mouse clicks, finding
 * widgets by object name or by the text on them. SetUp makes an empty window; show() must come
 * before top(), barTitle() or pressBar(), because nav is null until then. The popover helpers act
 * on the popover that is current at the time of the call, while the alert and prompt helpers wait
 * for their dialog to appear. A lookup that fails is recorded as a test failure, though a test
 * goes on unless it checks for itself.
 */
#pragma once

#include "TimetableFixture.h"
#include "UiTestHelpers.h"
#include "platform/Clock.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <memory>

// A shown navigation stack for the screen under test, with helpers that click
// the way a teacher does: popovers, option fields, alerts and prompts.
class TimetableScreenFixture : public TimetableFixture {
protected:
    void SetUp() override
    {
        TimetableFixture::SetUp();
        // The cache is reached through a static call and so can outlive a test; resetting it keeps
        // the custom subjects of one test out of the next.
        SubjectCatalog::resetCustomCache();
        window = std::make_unique<QWidget>();
        window->resize(1100, 820);
    }
    // Cleans up from the outside in: the popover, other open windows, the test window, and last
    // the base fixture. Pending events are handled before that last step, so they still find the
    // base fixture set up.
    void TearDown() override
    {
        if (PopoverHost* host = PopoverHost::current()) {
            host->dismiss();
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The test window is skipped here because the unique_ptr owns it and destroys it
            // below.
            if (widget->isVisible() && widget != window.get()) {
                widget->close();
            }
        }
        window.reset();
        QApplication::processEvents();
        TimetableFixture::TearDown();
    }

    // Shows `root` at the bottom of a new navigation stack.
    NavigationController* show(ViewController* root)
    {
        nav = new NavigationController(root, window.get());
        // The stack is sized by hand to fill the window, so a test that resizes the window later
        // has to resize nav as well.
        nav->resize(window->size());
        window->show();
        // Clicks and geometry need a window that is really on screen, so this waits for it and
        // then lets the layout settle.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
        return nav;
    }
    ViewController* top() const { return nav->topViewController(); }
    QString barTitle() const { return nav->findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(); }
    void pressBar(const QString& objectName)
    {
        auto* button = nav->navigationBar()->findChild<QToolButton*>(objectName);
        // A failed ASSERT leaves this helper only; the calling test continues.
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void press(QWidget* scope, const QString& objectName)
    {
        // Accepts any kind of button below scope, whereas pressBar looks for tool buttons in the
        // navigation bar.
        auto* button = scope->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The rows and title of the popover on screen.
    static QListWidget* popoverList()
    {
        // Gives null when no popover is open, which the helpers below accept.
        PopoverHost* host = PopoverHost::current();
        return host ? host->findChild<QListWidget*>() : nullptr;
    }
    static QStringList popoverRows()
    {
        QStringList rows;
        QListWidget* list = popoverList();
        // Testing list in the condition lets a missing popover give an empty result instead of a
        // crash.
        for (int row = 0; list && row < list->count(); ++row) {
            rows.append(list->item(row)->text());
        }
        return rows;
    }
    static QString popoverTitle()
    {
        PopoverHost* host = PopoverHost::current();
        QLabel* title = host ? host->findChild<QLabel*>(QStringLiteral("desktopActionsTitle")) : nullptr;
        return title ? title->text() : QString();
    }
    // Clicks the first row whose text matches exactly. If there is none, it records a failure and
    // returns false.
    static bool pickPopoverRow(const QString& text)
    {
        QListWidget* list = popoverList();
        for (int row = 0; list && row < list->count(); ++row) {
            if (list->item(row)->text() == text) {
                // visualItemRect is given in the coordinates of the viewport, so the click goes to
                // the viewport and not to the list. The loop ends right after it, as the click may
                // close the popover.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
                QApplication::processEvents();
                return true;
            }
        }
        ADD_FAILURE() << "no popover row " << text.toStdString();
        return false;
    }
    static void pickOption(LabeledOptionField* field, const QString& text)
    {
        // The click on the box opens the popover from which the row is then picked.
        QTest::mouseClick(field->desktopBox(), Qt::LeftButton);
        pickPopoverRow(text);
    }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            ADD_FAILURE() << "no alert";
            return {};
        }
        // The texts are copied before the click, because the box may be gone once it is answered.
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }
    // Types into the text prompt on screen and presses its accept button.
    static void answerPrompt(const QString& text)
    {
        QDialog* prompt = nullptr;
        // Looks again until the prompt is visible, as it may open after the click that asked for
        // it.
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("textPromptAlert") && widget->isVisible()) {
                    prompt = qobject_cast<QDialog*>(widget);
                }
            }
            return prompt != nullptr;
        });
        ASSERT_NE(prompt, nullptr);
        auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
        // setText replaces what the field held, so a name filled in beforehand does not remain in
        // front of the new one.
        field->setText(text);
        QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton")),
                          Qt::LeftButton);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    // Set by show() and pointing to the latest stack.
    NavigationController* nav = nullptr;
};
