/*
 * Listens for focus changes and, when the focus lands on a window that the current modal window
 * blocks, asks for that modal window to be activated. The check runs twice, at the change and
 * again once the event loop is reached, because the focus or the modal window may have changed in
 * between.
 */
#include "ui_kit/ModalFocus.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

QWindow* above(const QWindow* window)
{
    return window->parent() ? window->parent() : window->transientParent();
}

// Whether `modal` keeps the keys from `window`, as Qt's own modality does.
bool blocks(const QWindow* modal, const QWindow* window)
{
    if (window == modal || modal->isAncestorOf(window, QWindow::IncludeTransients)) {
        return false;
    }
    if (modal->modality() == Qt::ApplicationModal) {
        return true;
    }
    if (modal->modality() != Qt::WindowModal) {
        return false;
    }
    // A window-modal dialog blocks the windows above it and whatever hangs below those, so a
    // sibling dialog with the same owner counts as blocked too.
    for (const QWindow* owner = above(modal); owner; owner = above(owner)) {
        for (const QWindow* current = window; current; current = above(current)) {
            if (current == owner) {
                return true;
            }
        }
    }
    return false;
}

QWindow* blockingModal(const QWindow* focused)
{
    QWindow* modal = QGuiApplication::modalWindow();
    return focused && modal && modal->isVisible() && blocks(modal, focused) ? modal : nullptr;
}

} // namespace

namespace ModalFocus {

void install()
{
    static bool installed = false;
    // Without an application object the flag stays false, so a later call can still install.
    if (installed || !qGuiApp) {
        return;
    }
    installed = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* focused) {
        if (!blockingModal(focused)) {
            return;
        }
        // After the window manager's own focus changes of this moment.
        QTimer::singleShot(0, qGuiApp, [] {
            if (QWindow* modal = blockingModal(QGuiApplication::focusWindow())) {
                modal->requestActivate();
            }
        });
    });
}

} // namespace ModalFocus
