#pragma once

// A restore stopped dead at a named step, as a kill or a power cut would stop
// it, when KIVORA_BACKUP_KILL_AT names that step. The restore's tests stop it
// at every step this way and check what the next start makes of it.
namespace BackupKillPoint {

void reach(const char* step);

} // namespace BackupKillPoint
