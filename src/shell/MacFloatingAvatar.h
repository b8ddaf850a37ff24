#pragma once

// Brings the float ball to the front; called whenever the program becomes active.
namespace MacFloatingAvatar {
void orderFront();
}
