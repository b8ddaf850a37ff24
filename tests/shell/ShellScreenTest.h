#pragma once

#include "ShellTest.h"
#include "shell/FeatureRouter.h"
#include "shell/MacRootSplitController.h"
#include "shell/MacSidebarCell.h"
#include "shell/MacSidebarController.h"
#include "shell/MacSidebarList.h"
#include "shell/MineViewController.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/NavigationController.h"

#include <QAbstractButton>
#include <QToolButton>
#include <memory>

// The main window's root layout, shown, with helpers to reach the settings
// hub and to press the controls of the screen on top.
class ShellScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        root = std::make_unique<MacRootSplitController>();
        root->resize(1100, 760);
        root->show();
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != root.get()) {
                widget->close();
            }
        }
        root.reset();
        QApplication::processEvents();
        ShellTest::TearDown();
    }

    NavigationController* nav() const { return root->detailNav(); }
    ViewController* top() const { return nav()->topViewController(); }

    MineViewController* openHub()
    {
        StoreNotifications::postSelectFeature("我的");
        return qobject_cast<MineViewController*>(top());
    }

    static void press(QWidget* scope, const QString& objectName)
    {
        auto* button = scope->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clicks the sidebar's row `title`, as the teacher opens a feature.
    void clickSidebar(const QString& title)
    {
        for (MacSidebarCell* cell : root->sidebar()->list()->cells()) {
            if (cell->title() == title) {
                QTest::mouseClick(cell, Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no sidebar row " << title.toStdString();
    }

    // A bar button of the screen on top.
    void pressBar(const QString& objectName) { press(nav()->navigationBar(), objectName); }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button)
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            return {};
        }
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }

    static SchoolClass addClass(const QString& name, const QString& note = QString())
    {
        SchoolClass c = SchoolClass::blank();
        c.name = name;
        c.note = note;
        return ClassStore::shared().save(c);
    }

    std::unique_ptr<MacRootSplitController> root;
};
