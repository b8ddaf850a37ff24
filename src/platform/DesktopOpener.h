#pragma once

#include <QString>
#include <functional>

class QObject;
class QUrl;

// Hands a file or a folder to the program the desktop chose for its type, as
// a double click in the file manager does, and says when none took it.
namespace DesktopOpener {

// Opens `path`. `failed` runs on the main thread, and only while `context`
// lives, when no program opens it: none is registered for its type
// (DesktopApplications), or the desktop's opener (xdg-open) could not start
// one, such as a program that needs a terminal the desktop lacks. `answered`
// runs once the desktop has answered, whatever it answered and whether
// `context` lives or not, before `failed`. Returns at once.
void open(const QString& path, QObject* context, std::function<void()> failed,
          std::function<void()> answered = {});

// Opens a link (tel:, https: …) with the desktop's program for its scheme, or
// a local file as open() does. `failed` and `answered` run as for open();
// `failed` when the desktop's opener finds no program for the link or the
// program could not start.
void openUrl(const QUrl& url, QObject* context, std::function<void()> failed,
             std::function<void()> answered = {});

} // namespace DesktopOpener
