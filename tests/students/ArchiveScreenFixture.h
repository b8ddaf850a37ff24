#pragma once

#include "SheetDriver.h"
#include "StudentStoreFixture.h"
#include "platform/Clock.h"
#include "students/StudentArchiveSources.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <memory>

// A shown navigation stack on a fixed school day, with the screen registry
// and the archive's sources emptied before and after each test.
class ArchiveScreenFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        ScreenRegistry::shared() = ScreenRegistry();
        StudentArchiveSources::shared() = StudentArchiveSources();
        nav = std::make_unique<NavigationController>(new ViewController);
        nav->resize(900, 700);
        nav->show();
        nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != nav.get()) {
                widget->close();
            }
        }
        nav.reset();
        QApplication::processEvents();
        ScreenRegistry::shared() = ScreenRegistry();
        StudentArchiveSources::shared() = StudentArchiveSources();
        StudentStoreFixture::TearDown();
    }

    template <typename Screen> Screen* open(Screen* screen)
    {
        nav->push(screen);
        QApplication::processEvents();
        return screen;
    }

    ViewController* top() const { return nav->topViewController(); }

    void pressBar(const QString& objectName)
    {
        auto* button = nav->navigationBar()->findChild<QToolButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The texts of the labels inside `root` with that objectName, in order.
    static QStringList texts(const QWidget* root, const QString& objectName)
    {
        QStringList result;
        for (const QLabel* label : root->findChildren<QLabel*>(objectName)) {
            result << label->text();
        }
        return result;
    }

    static QString addStudent(const QString& name, const QString& number, Gender gender = Gender::Male)
    {
        StudentAggregate student = newStudent(name, number);
        student.profile.gender = gender;
        store().save(student);
        return student.profile.localId;
    }

    std::unique_ptr<NavigationController> nav;
};
