#pragma once

struct BackupRestoreJournal;

// The end of a restore: finished when its tables landed, undone when they did
// not, also when it was stopped dead and the next start picks it up.
namespace BackupRecovery {

// Called once at start-up, with the database open and migrated, before
// anything reads the photo folders: settles a restore that did not end, then
// removes the work folders of ended restores and exports and the private
// copies of handed-over packages.
void finishInterrupted();

// Finishes the restore of `journal` (settings, current class, old folders
// dropped) when its tables landed and returns true; otherwise puts the old
// folders back and returns false. Either way the journal goes last. Throws
// when the database cannot tell; the journal then stays for the next start.
bool settle(const BackupRestoreJournal& journal);

} // namespace BackupRecovery
