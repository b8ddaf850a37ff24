#pragma once

#include <QString>

// Where the system keeps its files. KIVORA_HOME, when set, relocates all of them
// (documents, preferences, the app-group store and the temporary folder).
namespace AppPaths {

// The Documents folder of the system (created, owner-only, when missing).
QString documentsDirectory();
// A private temporary folder for exports (created 0700 when missing).
QString temporaryDirectory();
// The folder holding the user-defaults files.
QString preferencesDirectory();
// A sub-folder of the Documents folder, created 0700 when missing.
QString documentsSubdirectory(const QString& name);

// Creates the folder with its parents and makes it owner-only. Returns false on failure.
bool ensurePrivateDirectory(const QString& path);
// Whether this program can make a file in `folder` (not what its permission
// bits say: a read-only file system or another owner's folder counts too).
bool canCreateFilesIn(const QString& folder);
// Whether this program may write the file at `path`, tried as the open would
// be: false only when it is there and writing it is refused (its permission
// bits, another owner, a read-only file system). A missing file, or one that
// cannot be opened for another reason, is left to whoever opens it.
bool canWriteFile(const QString& path);
// Marks a file owner-only (0600).
void makeFilePrivate(const QString& path);

// True when `name` can be used as one folder or file name inside another folder:
// not empty, not "." or "..", and without "/", "\" or NUL.
bool isSafePathComponent(const QString& name);

} // namespace AppPaths
