#pragma once

#include "ScreenTestHelpers.h"
#include "ShellScreenTest.h"
#include "platform/Clock.h"
#include "shell/ApplicationQuit.h"
#include "shell/ClassCell.h"
#include "shell/ClassManageViewController.h"

#include <QPointer>
#include <memory>

// The main window's root with an editor open on the feature pane, and every
// way the desktop offers to leave it: its 返回, Escape, Alt+Left, a sidebar
// row, a workbench tile, a class switch and quitting.
class LeaveGuardFixture : public ShellScreenTest {
public:
    // The feature pane's stack.
    NavigationController* pane() const { return nav(); }

protected:
    enum class Way { BackButton, Escape, AltLeft, Sidebar, Tile, ClassSwitch, Quit };

    static QList<Way> allWays()
    {
        return {Way::BackButton, Way::Escape, Way::AltLeft, Way::Sidebar, Way::Tile, Way::ClassSwitch, Way::Quit};
    }

    static const char* nameOf(Way way)
    {
        switch (way) {
        case Way::BackButton:
            return "返回";
        case Way::Escape:
            return "Escape";
        case Way::AltLeft:
            return "Alt+Left";
        case Way::Sidebar:
            return "sidebar row";
        case Way::Tile:
            return "workbench tile";
        case Way::ClassSwitch:
            return "class switch";
        case Way::Quit:
            return "quit";
        }
        return "";
    }

    void SetUp() override
    {
        ShellScreenTest::SetUp();
        // A Wednesday morning: a school day for the timetable and lesson swaps.
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        firstClass = ClassStore::shared().currentClassId();
        otherClass = addClass("三年级二班");
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }

    void TearDown() override
    {
        classSheet.reset();
        ShellScreenTest::TearDown();
        Clock::reset();
    }

    static const QStringList& unsavedAlert()
    {
        static const QStringList alert{"尚未保存", "当前编辑尚未保存，离开会丢失这次填写的内容。"};
        return alert;
    }

    // Clicks the other class's row in class management, shown in a window
    // of its own as a sheet shows it.
    void switchToOtherClass()
    {
        if (!classSheet) {
            auto* manage = new ClassManageViewController;
            classSheet = std::make_unique<NavigationController>(manage);
            classSheet->resize(500, 600);
            classSheet->show();
        }
        auto* manage = qobject_cast<ClassManageViewController*>(classSheet->rootViewController());
        ASSERT_NE(manage, nullptr);
        for (ClassCell* cell : manage->cells()) {
            if (cell->nameLabel()->text() == otherClass.displayName()) {
                QTest::mouseClick(cell, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no class row";
    }

    // Leaves the editor on top by `way`; the question, if any, is left open.
    void leave(Way way)
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* keys = focus && top()->isAncestorOf(focus) ? focus : top();
        switch (way) {
        case Way::BackButton:
            pressBar("navigationBackButton");
            break;
        case Way::Escape:
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        case Way::AltLeft:
            QTest::keyClick(keys, Qt::Key_Left, Qt::AltModifier);
            break;
        case Way::Sidebar:
            clickSidebar("工作台");
            break;
        case Way::Tile:
            // What a workbench tile does.
            StoreNotifications::postSelectFeature("学生积分");
            break;
        case Way::ClassSwitch:
            switchToOtherClass();
            break;
        case Way::Quit:
            ApplicationQuit::request();
            break;
        }
        QApplication::processEvents();
    }

    // After a way out was answered with "保存": back in the first class, with
    // the database open, to read what was stored.
    void comeBack()
    {
        if (ClassStore::shared().currentClassId() != firstClass) {
            ClassStore::shared().switchTo(firstClass);
        }
        SQLiteDatabase::shared().openIfNeeded();
        QApplication::processEvents();
    }

    QString firstClass;
    SchoolClass otherClass;
    std::unique_ptr<NavigationController> classSheet;
};
