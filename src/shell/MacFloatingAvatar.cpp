/*
 * Passes the request on to the one shared ball controller.
 */
#include "shell/MacFloatingAvatar.h"

#include "shell/MacFloatingAvatarController.h"

void MacFloatingAvatar::orderFront()
{
    MacFloatingAvatarController::shared().orderFront();
}
