#include "shell/MainWindowPlacement.h"

#include "platform/UserDefaults.h"
#include "ui_kit/AppLayout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr QSize preferredSize(1280, 800);

QRect availableArea(const QWidget* window = nullptr)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), preferredSize);
}

// The window inside the available area, its title bar too: smaller where it
// is larger (a window left on a larger screen or at a smaller scale), its
// minimum lowered where the screen is smaller than that minimum. A window
// that fits is left where it is, even where a border of a pixel stands out.
void fitIntoScreen(QWidget* window)
{
    if (window->isMaximized() || window->isFullScreen()) {
        return;
    }
    const QRect area = availableArea(window);
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QMargins border(client.left() - frame.left(), client.top() - frame.top(),
                          frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize room = area.size() - QSize(border.left() + border.right(), border.top() + border.bottom());
    const QSize minimum(AppLayout::kMinimumWindowWidth, AppLayout::kMinimumWindowHeight);
    if (area.width() < minimum.width() || area.height() < minimum.height()) {
        window->setMinimumSize(minimum.boundedTo(room));
    }
    if (area.contains(client) && frame.top() >= area.top()) {
        return;
    }
    const QSize size = client.size().boundedTo(room);
    window->resize(size);
    const QRect inner = area.marginsRemoved(border);
    const int x = qBound(inner.left(), client.x(), qMax(inner.left(), inner.right() + 1 - size.width()));
    const int y = qBound(inner.top(), client.y(), qMax(inner.top(), inner.bottom() + 1 - size.height()));
    window->move(window->pos() + QPoint(x, y) - client.topLeft());
}

// Once the window is shown its title bar is known: it is fitted again with it.
class FitWhenShown : public QObject {
public:
    explicit FitWhenShown(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            QTimer::singleShot(0, window, [window] { fitIntoScreen(window); });
            deleteLater();
        }
        return false;
    }
};

bool restoreSaved(QWidget* window)
{
    const QByteArray saved = QByteArray::fromBase64(
        UserDefaults::standard().string(QLatin1String(MainWindowPlacement::geometryKey)).toLatin1());
    // Qt moves a restored window back onto a screen that exists, though not
    // always wholly onto it; fitIntoScreen() does the rest.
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
    fitIntoScreen(window);
    new FitWhenShown(window);
}

void save(const QWidget* window)
{
    UserDefaults::standard().setValue(QLatin1String(geometryKey),
                                      QString::fromLatin1(window->saveGeometry().toBase64()));
}

} // namespace MainWindowPlacement
