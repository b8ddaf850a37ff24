#include "ui_kit/PopupPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

QRect screenArea(const QWidget* owner)
{
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window a popup belongs to: past any menus it was opened from.
const QWidget* owningWindow(const QWidget* popup)
{
    const QWidget* owner = popup->parentWidget();
    while (owner && (owner->windowType() == Qt::Popup || qobject_cast<const QMenu*>(owner))) {
        owner = owner->parentWidget();
    }
    return owner ? owner->window() : nullptr;
}

int alongAxis(int start, int end, int length, int areaStart, int areaEnd, bool centred)
{
    int position = centred ? (start + end - length) / 2 : start;
    if (!centred && position + length > areaEnd && end - length >= areaStart) {
        position = end - length;
    }
    return qMax(areaStart, qMin(position, areaEnd - length));
}

// A menu that opens from a window is moved inside it just before it shows.
// Where it was asked to open is gone by then (Qt has already held it inside
// the screen), so it is only shifted, not turned about the pointer.
class MenuPlacementFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* menu = qobject_cast<QMenu*>(watched);
            // A submenu opens beside its parent menu, which already fits.
            if (menu && menu->isWindow() && !qobject_cast<QMenu*>(menu->parentWidget())) {
                const QRect area = PopupPlacement::area(owningWindow(menu), menu->size());
                menu->move(qBound(area.left(), menu->x(),
                                  qMax(area.left(), area.left() + area.width() - menu->width())),
                           qBound(area.top(), menu->y(),
                                  qMax(area.top(), area.top() + area.height() - menu->height())));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace PopupPlacement {

QRect area(const QWidget* owner, const QSize& popupSize)
{
    const QRect screen = screenArea(owner);
    const QWidget* window = owner ? owner->window() : nullptr;
    if (!window || !window->isVisible()) {
        return screen;
    }
    // The window's inside, without the frame and title bar the desktop adds.
    const QRect inside = screen.isValid() ? window->geometry().intersected(screen) : window->geometry();
    if (inside.width() < popupSize.width() || inside.height() < popupSize.height()) {
        return screen;
    }
    return inside;
}

QPoint beside(const QSize& size, const QRect& anchor, const QRect& area, bool centred)
{
    const int x = alongAxis(anchor.left(), anchor.left() + anchor.width(), size.width(), area.left(),
                            area.left() + area.width(), centred);
    const int below = anchor.top() + anchor.height();
    const int areaBottom = area.top() + area.height();
    int y = below;
    if (below + size.height() > areaBottom) {
        y = anchor.top() - size.height() >= area.top() ? anchor.top() - size.height()
                                                       : anchor.top() + (anchor.height() - size.height()) / 2;
    }
    return {x, qMax(area.top(), qMin(y, areaBottom - size.height()))};
}

void install()
{
    static bool installed = false;
    if (!installed && qApp) {
        installed = true;
        qApp->installEventFilter(new MenuPlacementFilter(qApp));
    }
}

} // namespace PopupPlacement
