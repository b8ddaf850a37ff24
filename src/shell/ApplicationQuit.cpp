/*
 * Ends the program once the open editors agree, or reports that agreement to a caller that must
 * have it at once. Both paths first bring up the window if unsaved work exists, then wait for the
 * callback of canLeaveEverywhere. request() returns without waiting and lets the callback quit,
 * while answerBeforeSessionEnds() runs events until the callback has fired.
 */
#include "shell/ApplicationQuit.h"

#include "shell/AppDelegate.h"
#include "storage/SQLiteDatabase.h"
#include "ui_kit/NavigationController.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <optional>

namespace {

class QuitKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt delivers a key press to the native window object before the widget, and a filter on
        // the application sees both; counting only widgets keeps one press from asking twice.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but other extra modifiers are not, so Ctrl+Shift+Q passes
        // through.
        if (key->key() != Qt::Key_Q || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) {
            return false;
        }
        // A key held down asks once.
        if (!key->isAutoRepeat()) {
            ApplicationQuit::request();
        }
        return true;
    }
};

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
            // Has to come before quit(), and only after the last answer, since a refusal leaves
            // the program running on its database.
            SQLiteDatabase::shared().releaseForSuspend();
            QCoreApplication::quit();
        }
    });
}

void installQuitKeys()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        qApp->installEventFilter(new QuitKeys(qApp));
    }
}

bool answerBeforeSessionEnds()
{
    if (!NavigationController::hasUnsavedChangesAnywhere()) {
        return true;
    }
    showWhatIsAsked();
    // Empty means not answered yet. The callback writes to this local by reference, so the loop
    // below must not end before it has run; if it runs at once, the loop is skipped.
    std::optional<bool> answer;
    NavigationController::canLeaveEverywhere([&answer](bool mayLeave) { answer = mayLeave; });
    // The session manager takes the answer when this returns.
    while (!answer) {
        // Sleeps until something happens, then handles it, which lets the prompts draw and take
        // clicks while this call is still on the stack.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return *answer;
}

} // namespace ApplicationQuit
