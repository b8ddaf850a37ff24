#pragma once

#include <QString>
#include <QStringList>

// What the desktop's programs say they open, read by the freedesktop.org
// rules the desktops themselves follow: the MIME types an application's
// desktop entry names, and the associations of the mimeapps.list files.
namespace DesktopApplications {

// Whether some program of the desktop opens a file like `path`: one is chosen
// for, or names, the file's type or a type it is a kind of (a CSV file is
// text), in the user's and the system's folders.
bool canOpen(const QString& path);

// The same for given types: `applicationFolders` hold desktop entries (and
// mimeapps.list files), `configFolders` only mimeapps.list files.
bool opensAnyOf(const QStringList& types, const QStringList& applicationFolders,
                const QStringList& configFolders);

} // namespace DesktopApplications
