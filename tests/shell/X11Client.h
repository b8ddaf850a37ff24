#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// The X11 tests' own view of the display they run on (Xvfb with openbox).

inline xcb_atom_t x11Atom(xcb_connection_t* connection, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// A connection of its own to the test's X display, as another program would have.
class X11Client {
public:
    X11Client()
        : connection_(xcb_connect(nullptr, nullptr))
        , root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root)
    {
    }
    ~X11Client() { xcb_disconnect(connection_); }
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    // The managed windows from bottom to top, as the window manager stacks them.
    QList<xcb_window_t> stackingOrder() const
    {
        const xcb_atom_t property = x11Atom(connection_, "_NET_CLIENT_LIST_STACKING");
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, property, XCB_ATOM_WINDOW, 0, 1024),
            nullptr);
        QList<xcb_window_t> windows;
        if (reply) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
            for (int i = 0; i < count; ++i) {
                windows.append(ids[i]);
            }
        }
        std::free(reply);
        return windows;
    }

    // Maps a plain window of this other program, which the window manager
    // gives the focus, as a click into another program does.
    void showOtherWindow()
    {
        const xcb_window_t window = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 100, 100, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection_, window);
        sync();
        other_ = window;
    }
    // Gives that window the focus back, as the teacher's click into it does.
    void focusOtherWindow() { activate(other_); }
    bool otherHasFocus() const
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const bool focused = reply && reply->focus == other_;
        std::free(reply);
        return focused;
    }

    // Claims what a compositing manager owns while it runs.
    void claimCompositing()
    {
        selectionOwner_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, selectionOwner_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, selectionOwner_, x11Atom(connection_, "_NET_WM_CM_S0"),
                                XCB_CURRENT_TIME);
        sync();
    }
    void releaseCompositing()
    {
        xcb_destroy_window(connection_, selectionOwner_);
        sync();
    }

    // Presses and releases the key of `keysym` in the window that holds the
    // keyboard focus, as the teacher's keyboard would.
    void pressKey(xcb_keysym_t keysym)
    {
        const xcb_window_t window = focusWindow();
        xcb_key_press_event_t event;
        std::memset(&event, 0, sizeof event);
        event.detail = keycodeOf(keysym);
        event.root = root_;
        event.event = window;
        event.same_screen = 1;
        event.response_type = XCB_KEY_PRESS;
        xcb_send_event(connection_, 1, window, XCB_EVENT_MASK_KEY_PRESS,
                       reinterpret_cast<const char*>(&event));
        event.response_type = XCB_KEY_RELEASE;
        xcb_send_event(connection_, 1, window, XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
        sync();
    }

    // Presses the first mouse button at `rootPoint` inside `window`, as the
    // X server reports it to the program owning the window, and leaves it
    // down (the window manager sees no release).
    void pressButton(xcb_window_t window, const QPoint& rootPoint, const QPoint& windowPoint)
    {
        xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0, int16_t(rootPoint.x()),
                         int16_t(rootPoint.y()));
        xcb_button_press_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_BUTTON_PRESS;
        event.detail = 1;
        event.root = root_;
        event.event = window;
        event.root_x = int16_t(rootPoint.x());
        event.root_y = int16_t(rootPoint.y());
        event.event_x = int16_t(windowPoint.x());
        event.event_y = int16_t(windowPoint.y());
        event.same_screen = 1;
        xcb_send_event(connection_, 1, window, XCB_EVENT_MASK_BUTTON_PRESS,
                       reinterpret_cast<const char*>(&event));
        sync();
    }

    // Moves the pointer to `rootPoint`.
    void movePointer(const QPoint& rootPoint)
    {
        xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0, int16_t(rootPoint.x()),
                         int16_t(rootPoint.y()));
        sync();
    }

    // Asks the window manager to activate `window`, as a task bar does when
    // the teacher clicks the window's button.
    void activate(xcb_window_t window)
    {
        askWindowManager(window, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
    }

    // Where `window` is on the screen, as the X server has it now: no
    // answer the program is still waiting for, nor one it kept from before
    // the window manager framed the window.
    QRect geometryOnScreen(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
        const QRect rect = geometry && origin
                               ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
                               : QRect();
        std::free(geometry);
        std::free(origin);
        return rect;
    }

    // Whether the window manager has put `window` in every one of `states`
    // ("_NET_WM_STATE_HIDDEN" for minimised, …), as it says now.
    bool hasStates(xcb_window_t window, const QList<QByteArray>& states) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, x11Atom(connection_, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0,
                             64),
            nullptr);
        QList<xcb_atom_t> held;
        if (reply) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
            held = QList<xcb_atom_t>(atoms, atoms + count);
        }
        std::free(reply);
        return std::all_of(states.cbegin(), states.cend(), [&](const QByteArray& state) {
            return held.contains(x11Atom(connection_, state));
        });
    }

    // Asks the window manager to close `window`, as its close button or a
    // task bar's "close" does; the manager then asks the program.
    void closeThroughWindowManager(xcb_window_t window)
    {
        askWindowManager(window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2);
    }

private:
    // Sends the window manager a request about `window`, as pagers and task
    // bars do: a client message to the root window.
    void askWindowManager(xcb_window_t window, const char* request, uint32_t first, uint32_t second)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = x11Atom(connection_, request);
        event.data.data32[0] = first;
        event.data.data32[1] = second;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        sync();
    }

    xcb_window_t focusWindow() const
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t window = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        return window;
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (reply) {
            const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
            const int perKeycode = reply->keysyms_per_keycode;
            for (int index = 0; index < count * perKeycode && found == 0; ++index) {
                if (keysyms[index] == keysym) {
                    found = xcb_keycode_t(setup->min_keycode + index / perKeycode);
                }
            }
        }
        std::free(reply);
        return found;
    }

    void sync()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_window_t selectionOwner_ = XCB_NONE;
    xcb_window_t other_ = XCB_NONE;
};
