#pragma once

#include "StudentStoreFixture.h"
#include "platform/Clock.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QSize>
#include <QTest>
#include <memory>
#include <optional>

// A shown navigation stack over `Base`'s store; whatever else a test left open
// is closed with it. By default the window is 900×700, active, over a blank
// root screen, on the morning of 2025-03-05; the hooks change what a suite's
// screens need.
template <typename Base> class NavigationStackOver : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (const std::optional<QDateTime> now = fixedNow()) {
            Clock::setFixed(*now);
        }
        nav = std::make_unique<NavigationController>(makeRoot());
        nav->resize(windowSize());
        nav->show();
        if (waitsForActive()) {
            nav->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(nav.get()));
        }
    }

    void TearDown() override
    {
        ShareSheet::closeAll();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != nav.get()) {
                widget->close();
            }
        }
        nav.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        Clock::reset();
        Base::TearDown();
    }

    virtual QSize windowSize() const { return {900, 700}; }
    // None leaves the clock as `Base` set it.
    virtual std::optional<QDateTime> fixedNow() const { return QDateTime(QDate(2025, 3, 5), QTime(9, 0)); }
    // Null starts the stack empty.
    virtual ViewController* makeRoot() { return new ViewController; }
    // False waits only until the window is shown.
    virtual bool waitsForActive() const { return true; }

    template <typename Screen> Screen* open(Screen* screen)
    {
        nav->push(screen);
        QApplication::processEvents();
        return screen;
    }

    // open() under the name of suites whose screens bring their own open().
    template <typename Screen> Screen* push(Screen* screen) { return open(screen); }

    static ViewController* titledRoot()
    {
        auto* root = new ViewController;
        root->setTitle(QStringLiteral("根"));
        return root;
    }

    ViewController* top() const { return nav->topViewController(); }

    void pressBar(const QString& objectName)
    {
        auto* button = nav->navigationBar()->findChild<QAbstractButton*>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    std::unique_ptr<NavigationController> nav;
};

using NavigationStackFixture = NavigationStackOver<StudentStoreFixture>;
