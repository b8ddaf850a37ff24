/*
 * Raises SIGKILL, which cannot be caught, so no destructor or cleanup runs after the chosen step.
 */
#include "backup/BackupKillPoint.h"

#include <QByteArray>
#include <csignal>

namespace BackupKillPoint {

void reach(const char* step)
{
    static const QByteArray chosen = qgetenv("KIVORA_BACKUP_KILL_AT");
    if (!chosen.isEmpty() && chosen == step) {
        std::raise(SIGKILL);
    }
}

} // namespace BackupKillPoint
