#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>

// Helpers for driving screens the way a teacher would.
namespace UiTest {

// The colour a widget draws at a point, without alpha.
inline QRgb pixelAt(QWidget* widget, QPoint point)
{
    return widget->grab().toImage().pixel(point) & 0xFFFFFF;
}

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Processes events until `condition` holds or `timeoutMs` passes.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// Switches the application palette to a dark one, or back to the default
// light one, as a desktop changing its look does; the theme follows it.
inline void usePaletteLook(bool dark)
{
    QPalette palette;
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        palette.setColor(QPalette::WindowText, Qt::white);
    }
    QApplication::setPalette(palette);
    QApplication::processEvents();
}

// The message box that is currently shown, if any.
inline QMessageBox* visibleMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

inline QMessageBox* waitForMessageBox(int timeoutMs = 3000)
{
    QMessageBox* box = nullptr;
    waitUntil([&] { return (box = visibleMessageBox()) != nullptr; }, timeoutMs);
    return box;
}

// Clicks the button of `box` whose text is `text`. Returns false when there is none.
inline bool clickMessageBoxButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// `clicks` clicks 100 ms apart on `widget` at `pos`, delivered as the window
// system delivers them: the second comes as a double click, the third as a
// plain press again, each to whatever lies under the pointer by then, the
// event loop having run between them.
inline void clicksInPlace(QWidget* widget, QPoint pos, int clicks)
{
    QWindow* window = widget->window()->windowHandle();
    const QPointF local = window->mapFromGlobal(widget->mapToGlobal(pos));
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    int time = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    for (int click = 0; click < clicks; ++click) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, time);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, time + 30);
        QCoreApplication::processEvents();
        time += 100;
    }
    QTest::lastMouseTimestamp = time + QTest::mouseDoubleClickInterval;
}

inline void doubleClickInPlace(QWidget* widget, QPoint pos)
{
    clicksInPlace(widget, pos, 2);
}

template <typename T>
T* findChild(QWidget* root, const QString& objectName)
{
    return root->findChild<T*>(objectName);
}

} // namespace UiTest
