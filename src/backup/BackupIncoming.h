#pragma once

class QUrl;

// A package handed to the program (a launch argument, a second start, a
// file opened with Kivora): copied owner-only into the temporary folder, then
// shown on the backup screen that is on view, or on a new one in a sheet,
// once the main window exists and no alert or long work holds it.
namespace BackupIncoming {

void handle(const QUrl& url);

} // namespace BackupIncoming
