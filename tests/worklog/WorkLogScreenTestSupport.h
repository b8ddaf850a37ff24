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

    std::unique_ptr<NavigationController> navigation;
};
