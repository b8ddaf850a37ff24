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

// The window, its title bar and frame included, inside the available area:
// smaller where it is larger (a window left on a larger screen or at a
// smaller scale), its minimum lowered where the screen has less room under
// the title bar. A window whose inside and title bar are on the screen is
// left where it is, even where a side border of a pixel stands out.
void fitIntoScreen(QWidget* window)
{
    if (window->isMaximized() || window->isFullScreen()) {
        return;
    }
    const QRect area = availableArea(window);
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QSize border = frame.size() - client.size();
    const QSize minimum(AppLayout::kMinimumWindowWidth, AppLayout::kMinimumWindowHeight);
    const QSize underTitleBar(area.width(), area.height() - border.height());
    if (underTitleBar.width() < minimum.width() || underTitleBar.height() < minimum.height()) {
        window->setMinimumSize(minimum.boundedTo(underTitleBar));
    }
    if (area.contains(client) && frame.top() >= area.top() && frame.bottom() <= area.bottom()) {
        return;
    }
    window->resize(client.size().boundedTo(area.size() - border));
    const QSize outer = window->size() + border;
    window->move(qBound(area.left(), frame.x(), qMax(area.left(), area.right() + 1 - outer.width())),
                 qBound(area.top(), frame.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
}

// The window manager tells the size of the title bar only once the window is
// on screen: the window is fitted again as soon as it is known (or, on a
// desktop without a frame, once shown).
class FitWhenFramed : public QObject {
public:
    explicit FitWhenFramed(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
        // A window manager that never frames the window ends the wait.
        QTimer::singleShot(3000, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (window_->isVisible()) {
                // Queued: the frame is known after the event that told it.
                QTimer::singleShot(0, this, [this] { fitOnceFramed(); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fitOnceFramed()
    {
        fitIntoScreen(window_);
        if (window_->frameGeometry() != window_->geometry()) {
            finish();
        }
    }

    void finish()
    {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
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
    new FitWhenFramed(window);
}

void save(const QWidget* window)
{
    UserDefaults::standard().setValue(QLatin1String(geometryKey),
                                      QString::fromLatin1(window->saveGeometry().toBase64()));
}

} // namespace MainWindowPlacement
