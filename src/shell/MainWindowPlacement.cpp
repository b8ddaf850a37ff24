#include "shell/MainWindowPlacement.h"

#include "platform/UserDefaults.h"
#include "ui_kit/AppLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr QSize preferredSize(1280, 800);

QRect availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), preferredSize);
}

bool restoreSaved(QWidget* window)
{
    const QByteArray saved = QByteArray::fromBase64(
        UserDefaults::standard().string(QLatin1String(MainWindowPlacement::geometryKey)).toLatin1());
    // Qt moves a restored window back onto a screen that exists and shrinks it
    // to fit that screen.
    return !saved.isEmpty() && window->restoreGeometry(saved);
}

void placeForFirstStart(QWidget* window)
{
    const QRect area = availableArea();
    const QSize size = MainWindowPlacement::firstStartSize(area.size());
    window->resize(size);
    // Before the first show a move places the window frame, so the title bar
    // lands on the screen too; a screen too small for the window keeps the
    // title bar reachable at its top left.
    const int x = area.x() + qMax(0, (area.width() - size.width()) / 2);
    const int y = area.y() + qMax(0, (area.height() - size.height()) / 2);
    window->move(x, y);
}

} // namespace

namespace MainWindowPlacement {

QSize firstStartSize(const QSize& available)
{
    const QSize lessMargins(available.width() * 8 / 10, available.height() * 8 / 10);
    return preferredSize.boundedTo(lessMargins)
        .expandedTo(QSize(AppLayout::kMinimumWindowWidth, AppLayout::kMinimumWindowHeight));
}

void restore(QWidget* window)
{
    if (!restoreSaved(window)) {
        placeForFirstStart(window);
    }
}

void save(const QWidget* window)
{
    UserDefaults::standard().setValue(QLatin1String(geometryKey),
                                      QString::fromLatin1(window->saveGeometry().toBase64()));
}

} // namespace MainWindowPlacement
