/*
 * Gives the screen tests a window and the means to work it as a user would. Set-up shows a
 * navigation stack, tests push screens on it, and the static helpers click and type into the
 * lists, alerts, prompts and overlays those screens open. The helpers for lists, alerts and
 * prompts wait for what they answered to close, so the next step does not meet it still open.
 * Tear-down stops dictation first, then closes stray windows, and destroys the stack before the
 * base fixture goes.
 */
#pragma once

#include "FakeSpeechRecognizer.h"
#include "TodoTestSupport.h"
#include "UiTestHelpers.h"
#include "platform/CalendarStore.h"
#include "platform/LocalNotificationCenter.h"
#include "todos/TodoVoiceListenOverlay.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/SpeechInputService.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

// Screens of the to-dos on a shown navigation stack, with a dictation service
// over a fake recogniser and permissions granted unless a test refuses them.
class TodoScreenTest : public TodoTest {
protected:
    void SetUp() override
    {
        TodoTest::SetUp();
        LocalNotificationCenter::shared().setAuthorizationForTesting(std::nullopt);
        CalendarStore::shared().setAuthorizationForTesting(std::nullopt);
        CalendarStore::shared().reset();
        navigation = std::make_unique<NavigationController>(new ViewController);
        navigation->resize(1000, 760);
        navigation->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(navigation.get()));
    }

    void TearDown() override
    {
        // Dictation is stopped while the screens that use the service still exist.
        speech.cancel();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Closes alerts, popovers and dialogs that a failed test left open, so they cannot
            // catch the next test's clicks. The stack's own window is left to the reset below.
            if (widget->isVisible() && widget != navigation.get()) {
                widget->close();
            }
        }
        navigation.reset();
        // Lets events that are already queued run before the base fixture is torn down.
        QApplication::processEvents();
        LocalNotificationCenter::shared().setAuthorizationForTesting(std::nullopt);
        CalendarStore::shared().setAuthorizationForTesting(std::nullopt);
        TodoTest::TearDown();
    }

    template <typename T> T* push(T* screen)
    {
        navigation->push(screen);
        QApplication::processEvents();
        return screen;
    }
    ViewController* top() const { return navigation->topViewController(); }
    bool popped(const ViewController* screen) const
    {
        // Waits, with a time limit, instead of looking once, so a pop that finishes through the
        // event loop is also seen.
        return UiTest::waitUntil([&] { return !navigation->contains(screen); });
    }

    template <typename T> static T* child(QWidget* root, const QString& objectName)
    {
        T* found = root->findChild<T*>(objectName);
        // ASSERT_NE needs a function that returns void, so a missing child is recorded as a
        // failure and null is still returned to the caller.
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        return found;
    }

    // Opens the value box's list and picks the row showing `text`.
    static void pick(DesktopValueBox* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        PopoverHost* host = PopoverHost::current();
        ASSERT_NE(host, nullptr);
        auto* list = host->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty()) << text.toStdString();
        // Takes the last match when several rows share a text, which lets a test choose the second
        // of two kinds with the same title. The click goes to the viewport, since that is what
        // receives an item view's mouse events and what visualItemRect is measured in.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.last()).center());
        UiTest::waitUntil([] { return PopoverHost::current() == nullptr; });
    }

    // The alert's title and message; it is closed with `button`.
    static std::pair<QString, QString> takeAlert(const QString& button = "知道了")
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        // With no alert the result is a pair of empty strings, so the caller's comparison fails
        // instead of the helper crashing.
        if (!box) {
            return {};
        }
        // The texts are copied before the click, because the box may be gone once it is answered.
        std::pair<QString, QString> shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; });
        return shown;
    }

    // Types into the open one-field prompt and confirms it.
    static void answerPrompt(const QString& text)
    {
        QDialog* prompt = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return prompt && prompt->objectName() == "textPromptAlert";
        }));
        auto* field = prompt->findChild<QLineEdit*>("textPromptField");
        // Selecting first makes the insert replace any text the prompt was opened with.
        field->selectAll();
        field->insert(text);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
        UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }

    // Types `sentence` into the overlay's field, as one key event, and ends with `key`.
    static void typeSentence(TodoVoiceListenOverlay* overlay, const QString& sentence,
                             Qt::Key key = Qt::Key_Return)
    {
        ASSERT_TRUE(overlay->isVisible() && overlay->isTyping());
        QLineEdit* field = overlay->typedField();
        // Asks the field's own window, which remembers its focus child even when the window is not
        // the active one; QApplication::focusWidget() would be null then.
        EXPECT_EQ(field->window()->focusWidget(), field) << "the field takes the keys at once";
        // No Qt key stands for a whole sentence, so the text travels on Key_unknown.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, sentence, Qt::NoModifier);
        QTest::keyClick(field, key);
    }

    // Members are initialised in this order: the recogniser state must exist before the service is
    // built over it. The stack comes last, so it is destroyed before the services its screens
    // point to.
    std::shared_ptr<FakeSpeechRecognizer::State> recognizer = std::make_shared<FakeSpeechRecognizer::State>();
    SpeechInputService speech{std::make_unique<FakeSpeechRecognizer>(recognizer)};
    SpeechInputService unavailableSpeech{nullptr};
    std::unique_ptr<NavigationController> navigation;
};
