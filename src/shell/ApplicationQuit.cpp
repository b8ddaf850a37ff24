#include "shell/ApplicationQuit.h"

#include "shell/AppDelegate.h"
#include "storage/SQLiteDatabase.h"
#include "ui_kit/NavigationController.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <optional>

namespace {

void showWhatIsAsked()
{
    if (NavigationController::hasUnsavedChangesAnywhere()) {
        if (AppDelegate* delegate = AppDelegate::shared()) {
            delegate->handleReopen();
        }
    }
}

} // namespace

namespace ApplicationQuit {

void request()
{
    showWhatIsAsked();
    NavigationController::canLeaveEverywhere([](bool mayLeave) {
        if (mayLeave) {
            SQLiteDatabase::shared().releaseForSuspend();
            QCoreApplication::quit();
        }
    });
}

bool answerBeforeSessionEnds()
{
    if (!NavigationController::hasUnsavedChangesAnywhere()) {
        return true;
    }
    showWhatIsAsked();
    std::optional<bool> answer;
    NavigationController::canLeaveEverywhere([&answer](bool mayLeave) { answer = mayLeave; });
    // The session manager takes the answer when this returns.
    while (!answer) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return *answer;
}

} // namespace ApplicationQuit
