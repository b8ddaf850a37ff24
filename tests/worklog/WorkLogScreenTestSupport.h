/*
 * Puts the work-log fixture on a shown navigation stack and adds the steps that the screen tests
 * share: finding and clicking widgets, reaching open sheets, and answering alerts and prompts. The
 * helpers that click also run pending events, so the effects are in place when they return. A
 * failed ASSERT in a helper leaves only that helper, and the calling test goes on.
 */
#pragma once

#include "UiTestHelpers.h"
#include "NavigationStackFixture.h"
#include "WorkLogTestSupport.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Work-log screens on a shown navigation stack.
class WorkLogScreenTest : public NavigationStackOver<WorkLogTest> {
protected:
    void TearDown() override
    {
        // The base is torn down while the registry is still filled. The registry is shared by the
        // whole process, so an empty one then replaces it and no entry reaches the next test.
        NavigationStackOver::TearDown();
        ScreenRegistry::shared() = ScreenRegistry();
    }

    QSize windowSize() const override { return {1000, 760}; }
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    bool waitsForActive() const override { return false; }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // child therefore fails the test and still comes back as null.
    template <typename T> static T* child(QWidget* root, const QString& objectName)
    {
        T* found = root->findChild<T*>(objectName);
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        return found;
    }

    static void click(QWidget* root, const QString& objectName)
    {
        auto* button = child<QAbstractButton>(root, objectName);
        ASSERT_NE(button, nullptr);
        // A disabled button would swallow the click, and the test would fail later for a less
        // obvious reason.
        ASSERT_TRUE(button->isEnabled()) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The open sheet showing a screen of type T, if any.
    template <typename T> static T* sheetScreen()
    {
        // Sheets are windows of their own, so they are searched for among the top-level widgets
        // and not below the stack. A closed dialog can still be in that list, hence the check for
        // visibility.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                if (T* screen = dialog->findChild<T*>()) {
                    return screen;
                }
            }
        }
        return nullptr;
    }

    // Answers the alert that is shown now; returns "title / message".
    static QString answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            // Without an alert the result is empty, so the caller's comparison fails and reports
            // it.
            return QString();
        }
        const QString text = box->text() + " / " + box->informativeText();
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return text;
    }

    // Waits until `screen` has left the stack.
    bool popped(const ViewController* screen) const
    {
        return UiTest::waitUntil([&] { return !nav->contains(screen); });
    }

    // Types into the open one-field prompt and confirms it.
    static void answerPrompt(const QString& text)
    {
        QDialog* prompt = nullptr;
        // The prompt may open a little later than the click that asks for it. The pointer is set
        // inside the condition and may be used only once the wait has succeeded.
        ASSERT_TRUE(UiTest::waitUntil([&] {
            prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return prompt && prompt->objectName() == "textPromptAlert";
        }));
        auto* field = prompt->findChild<QLineEdit*>("textPromptField");
        // Selecting first makes the new text replace whatever the field was opened with.
        field->selectAll();
        field->insert(text);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
        UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }

    // Lets screens that left the stack be deleted.
    static void flushDeletes()
    {
        // Running events alone can leave deleteLater() requests waiting, so these are sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

};
