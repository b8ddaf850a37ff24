#include "shell/ApplicationQuit.h"

#include "shell/AppDelegate.h"
#include "storage/SQLiteDatabase.h"
#include "ui_kit/NavigationController.h"

#include <QCoreApplication>

namespace ApplicationQuit {

void request()
{
    if (NavigationController::hasUnsavedChangesAnywhere()) {
        if (AppDelegate* delegate = AppDelegate::shared()) {
            delegate->handleReopen();
        }
    }
    NavigationController::canLeaveEverywhere([](bool mayLeave) {
        if (mayLeave) {
            SQLiteDatabase::shared().releaseForSuspend();
            QCoreApplication::quit();
        }
    });
}

} // namespace ApplicationQuit
