#pragma once

#include <QString>
#include <functional>

class QObject;

// Hands a file or a folder to the program the desktop chose for its type, as
// a double click in the file manager does, and says when none took it.
namespace DesktopOpener {

// Opens `path`. `failed` runs on the main thread, and only while `context`
// lives, when no program opens it: none is registered for its type
// (DesktopApplications), or the desktop's opener (xdg-open) could not start
// one, such as a program that needs a terminal the desktop lacks. Returns at once.
void open(const QString& path, QObject* context, std::function<void()> failed);

} // namespace DesktopOpener
