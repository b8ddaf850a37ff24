#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class BlockedWindowClose;
class MacRootSplitController;
class MainTabBarController;
class QApplication;
class QMainWindow;
class QSessionManager;
class QWidget;
class ViewController;

// Starts the program and answers its lifecycle: prepares the database, shows
// the main window with the sidebar and the workbench, keeps reminders and the
// widget snapshot current and hands opened files to the backup importer.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // What later features plug in (see FeatureWiring::install()). An empty
    // hook does nothing.
    struct Hooks {
        // The desktop float ball: installed for the main window, brought to
        // the front, and whether it exists (then closing the window hides it
        // instead of quitting, since the ball brings it back).
        std::function<void(QWidget* mainWindow)> attachFloatBall;
        std::function<void()> orderFloatBallFront;
        // Shows the main window again together with the windows the ball hid.
        std::function<void()> revealMainWindow;
        std::function<bool()> hasFloatBall;
        // To-do reminders and calendar events.
        std::function<void()> setupTodoReminders;
        std::function<void()> syncTodoReminders;
        std::function<void()> syncTodoCalendar;
        // Builds and saves the widget snapshot and reloads the widget.
        std::function<void()> publishWidgetSnapshot;
        // The backup importer's entry for a file or URL handed to the program.
        std::function<void(const QUrl& url)> handleIncomingFile;
        // Settles a restore the last run did not end and clears what ended
        // restores and exports left behind; runs once the database is open
        // and migrated (or failed to be). A text back means the restore could
        // not be settled now: the start tells the teacher and quits.
        std::function<std::optional<QString>()> finishInterruptedRestore;
    };

    static Hooks& hooks();
    // The running delegate, or nullptr before launch.
    static AppDelegate* shared();

    // Single instance, launch, event loop.
    static int run(QApplication& app);
    // The file or URL named on the command line, if any.
    static std::optional<QUrl> launchUrl(const QStringList& arguments, const QString& workingDirectory);

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    void didFinishLaunching(const QStringList& arguments);

    // Whether a screen whose available width is `availableWidth` px gets the
    // phone layout: only one too narrow for the desktop window's minimum.
    static bool usesPhoneLayout(int availableWidth);

    QMainWindow* window() const;
    // The window's root, whichever layout it is.
    ViewController* root() const;
    // The desktop layout's root, or nullptr in the phone layout.
    MacRootSplitController* rootController() const;
    // The phone layout's root, or nullptr in the desktop layout.
    MainTabBarController* tabBarController() const;

    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillTerminate();
    // The desktop asks before it ends the session (log out, shut down): open
    // editors are asked about their unsaved work, and "取消" puts the end off.
    void sessionWillEnd(QSessionManager& manager);
    // A file or URL handed over while running; "um." schemes are ignored.
    void openUrl(const QUrl& url);
    // Shows the main window again when it is hidden or minimised.
    void handleReopen();
    // Arguments of a later start of the program.
    void receiveArguments(const QStringList& arguments);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the start found of the data: a failure the teacher is told of
    // over the window, or a reason the start must not go on at all.
    struct StorageOutcome {
        // The alert that stops a blocked start.
        struct Stop {
            QString title;
            QString message;
        };
        std::optional<QString> failure;
        std::optional<Stop> blocked;
    };
    StorageOutcome prepareStorage();
    // What the teacher is told when the step fails; logged once. `busy` is
    // set when it failed on a database another program held through every try.
    static std::optional<QString> storageStep(const std::function<void()>& step, bool& busy);
    void createWindow();
    void saveWindowPlacement();
    void registerObservers();
    void handleClassChanged();
    void publishWidget();
    void refreshWidget();
    void handleApplicationState(Qt::ApplicationState state);
    // Closing the window quits where no float ball could bring it back.
    static bool closingQuits();

    QPointer<QMainWindow> window_;
    std::unique_ptr<BlockedWindowClose> blockedClose_;
    // A restore or an import posts many changes at once; they share one publish.
    bool widgetPublishQueued_ = false;
};
