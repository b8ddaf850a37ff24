#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The record of a restore under way, written beside the database before the
// restore changes anything local and removed when it has ended. A restore
// stopped dead (a kill, a power cut) leaves it behind; the next start then
// finishes or undoes that restore from it. Whether the tables landed is told
// by the database itself: the restore's transaction writes the journal's id.
struct BackupRestoreJournal {
    QString id;
    // The photo folders the restore exchanges whole, and those of them that
    // existed before it.
    QStringList swapped;
    QStringList existed;
    // What a landed restore still writes after the tables: the package's
    // settings and the class to make current.
    QJsonObject settings;
    QString preferredClassId;

    // The work folders in Documents: the new photo folders waiting to go in,
    // and the old ones kept until the restore has landed.
    QString stagingPath() const;
    QString asidePath() const;

    static QString path();
    // The file whose lock a restore holds from before its first change until
    // it has landed or been put back, and a start holds while it settles a
    // journal left behind: one restore at a time, whichever program runs it.
    // The journal cannot carry the lock itself, since it is replaced whole.
    static QString lockPath();
    // Atomic and owner-only; throws AppBackupError when it cannot be written.
    void save() const;
    // The journal left behind, when there is a usable one.
    static std::optional<BackupRestoreJournal> load();
    static void remove();

    // Inside the restore's transaction, so it lands with the tables.
    void markLandedLocked() const;
    // Throws SQLiteError when the database cannot tell.
    bool landed() const;
};
