/*
 * Base fixture for widget tests, which gives each test its own hidden window. A test that needs it
 * on screen calls showWindow() first. TearDown closes leftover windows before it drops its own and
 * restores the palette.
 */
#pragma once

#include "KivoraTest.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <memory>

// A shown top-level window to put widgets in, and the application palette put
// back after every test.
class UiKitTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        savedPalette_ = QApplication::palette();
        window_ = std::make_unique<QWidget>();
        window_->resize(900, 600);
        window_->move(100, 100);
    }

    void TearDown() override
    {
        closeTopLevelExtras();
        window_.reset();
        QApplication::setPalette(savedPalette_);
        QApplication::processEvents();
        KivoraTest::TearDown();
    }

    QWidget* window() const { return window_.get(); }

    void showWindow()
    {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    static void switchToDarkPalette()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        QApplication::processEvents();
    }

private:
    static void closeTopLevelExtras()
    {
        // Takes only visible widgets that delete themselves on close, such as a dialog a test left
        // open. The fixture's window is owned by window_ and is destroyed there, so it should not
        // be given that attribute.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->testAttribute(Qt::WA_DeleteOnClose)) {
                widget->close();
            }
        }
        QApplication::processEvents();
    }

    QPalette savedPalette_;
    std::unique_ptr<QWidget> window_;
};
