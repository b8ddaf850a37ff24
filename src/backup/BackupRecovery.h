#pragma once

#include <QString>
#include <optional>

struct BackupRestoreJournal;

// The end of a restore: finished when its tables landed, undone when they did
// not, also when it was stopped dead and the next start picks it up.
namespace BackupRecovery {

// Called once at start-up, before anything reads the data: settles a restore
// that did not end, then removes the work folders of ended restores and
// exports and the private copies of handed-over packages. When the database
// stays busy through a few tries, or another program's restore is under way,
// everything is left as it is and the text to tell the teacher comes back:
// the program must quit then, or what the teacher adds could be undone by the
// next start's settling.
std::optional<QString> finishInterrupted();

// Finishes the restore of `journal` (settings, current class, old folders
// dropped) when its tables landed and returns true; otherwise puts the old
// folders back and returns false. Either way the journal goes last. Throws
// when the database cannot tell; the journal then stays for the next start.
bool settle(const BackupRestoreJournal& journal);

} // namespace BackupRecovery
