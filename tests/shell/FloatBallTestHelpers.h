#pragma once

#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "shell/MacFloatPanel.h"

#include <QMenu>
#include <QPointer>

// A fresh ball for every test, with a main window the size the teacher uses.
class FloatBallTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        MacFloatPanel::resetForTesting();
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }

    void TearDown() override
    {
        MacFloatPanel::resetForTesting();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(widget)) {
                widget->close();
            }
        }
        KivoraTest::TearDown();
    }

    static QWidget* findBall()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("floatBall")) {
                return widget;
            }
        }
        return nullptr;
    }

    static QMenu* visibleMenu()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) {
                return menu;
            }
        }
        return nullptr;
    }

    static void triggerMenuItem(const QString& objectName)
    {
        QMenu* menu = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] { return (menu = visibleMenu()) != nullptr; }));
        auto* action = menu->findChild<QAction*>(objectName);
        ASSERT_NE(action, nullptr);
        action->trigger();
        menu->close();
    }

    // Presses in the middle of `widget`, moves the pointer by `offset` and
    // releases there, the way a hand drags: the widget follows the pointer.
    static void drag(QWidget* widget, QPoint offset)
    {
        const QPoint grip(20, 20);
        const QPoint start = widget->mapToGlobal(grip);
        QTest::mousePress(widget, Qt::LeftButton, {}, grip);
        QTest::mouseMove(widget, grip + offset);
        QCoreApplication::processEvents();
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start + offset));
        QCoreApplication::processEvents();
    }
};
