/*
 * Tells whether translucent windows will really be see-through by asking the X server, over Qt's
 * own connection, if a screen's compositing selection has an owner. One owned screen is enough for
 * a yes. Nothing is cached: each call waits for the server's replies, so a compositor started or
 * stopped in between changes the next answer.
 */
#include "ui_kit/DesktopCompositor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// A compositing manager owns the selection _NET_WM_CM_S<n> of the screen it
// composites (as freedesktop window managers announce it).
bool ownsCompositingSelection(xcb_connection_t* connection, int screen)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The 1 means "only if it exists": a name nobody has interned gives XCB_ATOM_NONE instead of a
    // new atom. The caller owns xcb replies and must free them.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    if (!atom) {
        return false;
    }
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) {
        return false;
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

} // namespace

namespace DesktopCompositor {

bool showsTranslucentWindows()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return true;
    }
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        if (ownsCompositingSelection(connection, screen)) {
            return true;
        }
    }
    return false;
}

} // namespace DesktopCompositor
