#pragma once

#include "StudentStoreFixture.h"
#include "platform/Clock.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QTest>
#include <memory>

// A shown, active navigation stack over the student store, on the morning of
// 2025-03-05; whatever else a test left open is closed with it.
class NavigationStackFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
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
        Clock::reset();
        StudentStoreFixture::TearDown();
    }

    std::unique_ptr<NavigationController> nav;
};
