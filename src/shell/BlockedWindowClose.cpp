/*
 * Watches the raw X events of the application for a close request aimed at one window, and calls
 * closeAsked when a modal dialog blocks that window. The constructor looks up the two atoms that
 * identify such a request and installs the filter. Requests to an unblocked window are left to Qt.
 */
#include "shell/BlockedWindowClose.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_atom_t internedAtom(xcb_connection_t* connection, const QByteArray& name)
{
    // The 0 asks the server to create the atom if it does not exist yet. A failed request gives a
    // null reply and so XCB_ATOM_NONE; the reply is heap memory that the caller must free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Whether `dialog` was opened over `window`, or over one of its own dialogs.
bool opensOver(const QWidget* dialog, const QWidget* window)
{
    // The parent chain runs through window borders. For a sheet over an alert over the window, the
    // first window() found is the alert, and climbing on from there reaches the window.
    for (const QWidget* parent = dialog->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->window() == window) {
            return true;
        }
    }
    return false;
}

} // namespace

BlockedWindowClose::BlockedWindowClose(QWidget* window, std::function<void()> closeAsked)
    : window_(window)
    , closeAsked_(std::move(closeAsked))
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X connection the filter is not installed and both atoms stay 0.
    if (!x11 || !x11->connection()) {
        return;
    }
    protocolsAtom_ = internedAtom(x11->connection(), QByteArrayLiteral("WM_PROTOCOLS"));
    deleteWindowAtom_ = internedAtom(x11->connection(), QByteArrayLiteral("WM_DELETE_WINDOW"));
    qApp->installNativeEventFilter(this);
}

BlockedWindowClose::~BlockedWindowClose()
{
    // The application object may already be gone when this is destroyed at exit.
    if (qApp) {
        qApp->removeNativeEventFilter(this);
    }
}

bool BlockedWindowClose::isBlocked(const QWidget* window)
{
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        // A hidden dialog keeps its modality but blocks nothing, so visibility is checked too.
        if (other == window || !other->isVisible() || other->windowModality() == Qt::NonModal) {
            continue;
        }
        if (other->windowModality() == Qt::ApplicationModal || opensOver(other, window)) {
            return true;
        }
    }
    return false;
}

bool BlockedWindowClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result)
    if (eventType != QByteArrayLiteral("xcb_generic_event_t") || !window_ || !closeAsked_) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as a window manager's close request is.
    // Such a message arrives as 161, and 161 & 0x7f gives 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // Format 32 means the data is read as 32-bit words, the first of which names the protocol. The
    // test against XCB_ATOM_NONE keeps a failed lookup from matching.
    const bool closeRequest = client->format == 32 && client->type == protocolsAtom_ &&
                              client->data.data32[0] == deleteWindowAtom_ && protocolsAtom_ != XCB_ATOM_NONE;
    if (!closeRequest || client->window != xcb_window_t(window_->winId()) || !isBlocked(window_)) {
        return false;
    }
    closeAsked_();
    // True ends the handling of the event here, so the request is not also processed by Qt.
    return true;
}
