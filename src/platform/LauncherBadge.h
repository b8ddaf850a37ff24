#pragma once

// The count on the program's launcher icon, sent as a
// com.canonical.Unity.LauncherEntry update; docks that do not honour it show nothing.
namespace LauncherBadge {

void send(int count);

} // namespace LauncherBadge
