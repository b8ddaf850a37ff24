/*
 * Connects backup to the shell: assigns a screen factory and two application hooks, one passing on
 * an incoming file URL, the other returning the outcome of finishing an interrupted restore.
 */
#include "shell/FeatureWiringParts.h"

#include "backup/AppBackupViewController.h"
#include "backup/BackupIncoming.h"
#include "backup/BackupRecovery.h"
#include "shell/AppDelegate.h"
#include "shell/MineScreens.h"

void FeatureWiring::wireBackup()
{
    MineScreens::shared().appBackup = [] { return new AppBackupViewController; };
    AppDelegate::hooks().handleIncomingFile = [](const QUrl& url) { BackupIncoming::handle(url); };
    AppDelegate::hooks().finishInterruptedRestore = [] { return BackupRecovery::finishInterrupted(); };
}
