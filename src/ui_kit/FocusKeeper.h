#pragma once

#include <functional>

class QObject;
class QWidget;

// When something that opened over a screen closes (an alert, a prompt, a
// sheet, a popover, a menu, the reminder card), the keys go back to the
// widget that had them, with its selection (KeysSnapshot), if it still
// shows. Without this the window hands them to its first stop, the sidebar,
// whenever the widget lost them on the way: the next digits are lost and
// the next Enter leaves the screen. The kit's alerts, prompts, sheets, file
// dialogs, popovers and menus keep the keys so; screens never clear the
// focus before they open one.
//
// A control opened it by a click (a picker field, a button with a menu or a
// prompt) has taken the keys with that click, so they come back to it. Where
// they come back the focus ring shows, whether she closed it with a key or
// a click: a button whose menu she closed without a choice shows she is
// still on it, and her next Enter or Space goes there.
namespace FocusKeeper {

// Each time `overlay` (a window) shows, remembers what has the keys in the
// window of `over` (the window it covers; the focused widget when none),
// and gives them back when it hides.
void keepFor(QWidget* overlay, const QWidget* over);

// For `card`, shown inside a window without taking the keys (a reminder, an
// undo bar): a click on its buttons leaves them where they are, so nothing is
// to be given back then. When the teacher moves the keys into it (Tab), it
// remembers where from, with the selection there as the keys left, and gives
// them back when it closes while holding them.
void keepWhenEntered(QWidget* card);
// Gives the keys `card` holds back now, as its closing would: a card that
// stays to show what comes next (the reminder card's next reminder) must not
// keep the keys she gave it to answer the last one.
void giveBackEntered(QWidget* card);

// Once what is open over the screen has closed and given the keys back where
// they were (the prompt that saved her record), they go to what `target`
// names then: the list or row of the record she has just added or changed,
// made again meanwhile. Its ring shows. Nothing happens once `context` has
// gone, or where `target` names nothing that shows.
void giveAfterClosing(QObject* context, std::function<QWidget*()> target);

// Installs, once for the program: when the widget with the keys goes while
// its screen still shows (its row deleted, or hidden as a list is made
// again, after a confirmation or a ⊖), the keys stay in that screen, on what
// now stands in its place (KeysPlace), where the window would hand them to
// its next stop (the sidebar, the bar's 返回) or to nothing.
void keepInScreens();

} // namespace FocusKeeper
