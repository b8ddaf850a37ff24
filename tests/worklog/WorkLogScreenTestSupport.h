#pragma once

#include "UiTestHelpers.h"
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
class WorkLogScreenTest : public WorkLogTest {
protected:
    void SetUp() override
    {
        WorkLogTest::SetUp();
        navigation = std::make_unique<NavigationController>(new ViewController);
        navigation->resize(1000, 760);
        navigation->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(navigation.get()));
    }

    void TearDown() override
    {
        ShareSheet::closeAll();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != navigation.get()) {
                widget->close();
            }
        }
        navigation.reset();
        QApplication::processEvents();
        ScreenRegistry::shared() = ScreenRegistry();
        WorkLogTest::TearDown();
    }

    template <typename T> T* push(T* screen)
    {
        navigation->push(screen);
        QApplication::processEvents();
        return screen;
    }
    ViewController* top() const { return navigation->topViewController(); }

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
        ASSERT_TRUE(button->isEnabled()) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The open sheet showing a screen of type T, if any.
    template <typename T> static T* sheetScreen()
    {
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
        return UiTest::waitUntil([&] { return !navigation->contains(screen); });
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
        field->selectAll();
        field->insert(text);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
        UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }

    // Lets screens that left the stack be deleted.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    std::unique_ptr<NavigationController> navigation;
};
