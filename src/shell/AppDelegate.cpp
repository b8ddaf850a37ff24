#include "shell/AppDelegate.h"

#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/AppIdentity.h"
#include "shell/ApplicationQuit.h"
#include "shell/BlockedWindowClose.h"
#include "shell/FeatureWiring.h"
#include "shell/MacRootSplitController.h"
#include "shell/MainTabBarController.h"
#include "shell/MainWindowPlacement.h"
#include "shell/SingleInstance.h"
#include "storage/BusyDatabaseRetry.h"
#include "storage/ClassStore.h"
#include "storage/ExamKindCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppStyle.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopActivation.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/ModalFocus.h"
#include "ui_kit/QtChineseTexts.h"
#include "ui_kit/SimpleAlert.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDir>
#include <QMainWindow>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace {

AppDelegate* runningDelegate = nullptr;

constexpr int launchUrlDelayMs = 600;
// A copy that has just claimed the data folder starts listening at once, and
// a running copy answers at once; this leaves room for a machine under load.
constexpr int handOverWaitMs = 3000;

QString unreadableDataTitle()
{
    return QStringLiteral("无法读取数据");
}

// What keeps this program from writing its data, said plainly; nothing when
// it may write the data folder and every database file there is.
std::optional<QString> unwritableDataText()
{
    const QString folder = AppPaths::documentsDirectory();
    if (!AppPaths::canCreateFilesIn(folder)) {
        return QStringLiteral("无法写入数据文件夹「%1」，请检查文件夹权限后重新打开。")
            .arg(QDir::toNativeSeparators(folder));
    }
    if (!SQLiteDatabase::shared().pathFits()) {
        return QStringLiteral(
                   "数据文件夹「%1」的路径太长，无法保存数据，请把它移到路径较短的位置后重新打开。")
            .arg(QDir::toNativeSeparators(folder));
    }
    for (const QString& file : SQLiteDatabase::shared().files()) {
        if (!AppPaths::canWriteFile(file)) {
            return QStringLiteral("无法写入数据文件「%1」，请检查文件权限后重新打开。")
                .arg(QDir::toNativeSeparators(file));
        }
    }
    return std::nullopt;
}

QString notStartedText(SingleInstance::Start start)
{
    switch (start) {
    case SingleInstance::Start::KeptOut:
        return QStringLiteral("Kivora 已在使用这份数据，请先关闭另一个窗口。");
    case SingleInstance::Start::NameTaken:
        return QStringLiteral(
            "Kivora 无法打开：本机另一个用户的程序占用了 Kivora 的启动通道，请联系电脑管理员。");
    default:
        return QStringLiteral("Kivora 无法确认这份数据是否已在使用，请稍后重新打开。");
    }
}

template <typename... Args>
void callHook(const std::function<void(Args...)>& hook, Args... args)
{
    if (hook) {
        hook(args...);
    }
}

} // namespace

AppDelegate::Hooks& AppDelegate::hooks()
{
    static Hooks instance;
    FeatureWiring::ensureInstalled();
    return instance;
}

AppDelegate* AppDelegate::shared()
{
    return runningDelegate;
}

int AppDelegate::run(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Kivora"));
    QApplication::setQuitOnLastWindowClosed(false);
    const std::optional<QUrl> url = launchUrl(QApplication::arguments(), QDir::currentPath());
    SingleInstance instance(AppPaths::documentsDirectory());
    const SingleInstance::Start start =
        instance.start(url ? QStringList{url->toString()} : QStringList{}, handOverWaitMs);
    // A start that only hands its file over leaves before the texts, the
    // style and the session bus are set up.
    if (start == SingleInstance::Start::HandedOver) {
        return 0;
    }
    if (start == SingleInstance::Start::OnlyCopy) {
        UserDefaults::removeLeftoverLocks();
    }
    QtChineseTexts::install(app);
    AppStyle::install();
    AppTheme::followDesktopAppearance(QDBusConnection::sessionBus());
    if (start != SingleInstance::Start::OnlyCopy) {
        // Nothing here may touch the data: its copy runs but does not
        // answer, or this one could not be found by the starts after it.
        SimpleAlert::present(nullptr, notStartedText(start), QString(), [] { QCoreApplication::exit(1); });
        return app.exec();
    }
    AppDelegate delegate;
    connect(&instance, &SingleInstance::argumentsReceived, &delegate, &AppDelegate::receiveArguments);
    connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    connect(&app, &QGuiApplication::commitDataRequest, &delegate, &AppDelegate::sessionWillEnd);
    delegate.didFinishLaunching(QApplication::arguments());
    return app.exec();
}

std::optional<QUrl> AppDelegate::launchUrl(const QStringList& arguments, const QString& workingDirectory)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) {
            continue;
        }
        const QUrl url = QUrl::fromUserInput(argument, workingDirectory, QUrl::AssumeLocalFile);
        if (url.isValid()) {
            return url;
        }
    }
    return std::nullopt;
}

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
{
    runningDelegate = this;
}

AppDelegate::~AppDelegate()
{
    if (runningDelegate == this) {
        runningDelegate = nullptr;
    }
    delete window_.data();
}

QMainWindow* AppDelegate::window() const
{
    return window_.data();
}

bool AppDelegate::usesPhoneLayout(int availableWidth)
{
    return availableWidth < AppLayout::kMinimumWindowWidth;
}

ViewController* AppDelegate::root() const
{
    return window_ ? qobject_cast<ViewController*>(window_->centralWidget()) : nullptr;
}

MacRootSplitController* AppDelegate::rootController() const
{
    return qobject_cast<MacRootSplitController*>(root());
}

MainTabBarController* AppDelegate::tabBarController() const
{
    return qobject_cast<MainTabBarController*>(root());
}

void AppDelegate::didFinishLaunching(const QStringList& arguments)
{
    const StorageOutcome storage = prepareStorage();
    if (storage.blocked) {
        SimpleAlert::present(nullptr, storage.blocked->title, storage.blocked->message,
                             [] { QCoreApplication::exit(1); });
        return;
    }
    createWindow();
    const Hooks& hook = hooks();
    callHook<QWidget*>(hook.attachFloatBall, window_.data());
    callHook(hook.setupTodoReminders);
    callHook(hook.syncTodoReminders);
    callHook(hook.syncTodoCalendar);
    refreshWidget();
    registerObservers();
    if (const std::optional<QUrl> url = launchUrl(arguments, QDir::currentPath())) {
        QTimer::singleShot(launchUrlDelayMs, this, [url = *url] { callHook<const QUrl&>(hooks().handleIncomingFile, url); });
    }
    if (storage.failure) {
        // Without this the teacher would see what looks like an empty
        // installation and might start over on top of data that still exists.
        root()->presentSimpleAlert(unreadableDataTitle(), *storage.failure);
    }
}

AppDelegate::StorageOutcome AppDelegate::prepareStorage()
{
    StorageOutcome outcome;
    // Data that can be read but not written would open a window where every
    // save fails, and neither the data nor a restore can be written: saying
    // why is all the start can do.
    if (const std::optional<QString> unwritable = unwritableDataText()) {
        outcome.blocked = StorageOutcome::Stop{*unwritable, QString()};
        return outcome;
    }
    bool busy = false;
    outcome.failure = storageStep(
        [] {
            SQLiteDatabase::shared().openIfNeeded();
            StudentStore::shared().migrate();
        },
        busy);
    // Settled before anything reads the data, also when the step above
    // failed: a start that went on over an unsettled restore would leave what
    // the teacher adds to be undone by the next start's settling.
    if (!busy && hooks().finishInterruptedRestore) {
        if (const std::optional<QString> unsettled = hooks().finishInterruptedRestore()) {
            outcome.blocked = StorageOutcome::Stop{unreadableDataTitle(), *unsettled};
        }
    }
    if (!outcome.failure && !outcome.blocked) {
        outcome.failure = storageStep(
            [] {
                ClassStore::shared().bootstrap();
                SubjectCatalog::refreshCustomCache();
                ExamKindCatalog::refreshCustomCache();
            },
            busy);
    }
    // A window over a database the program cannot read would only fail
    // every screen; the teacher is told what to close instead.
    if (busy) {
        outcome.blocked = StorageOutcome::Stop{unreadableDataTitle(), BusyDatabaseRetry::stillBusyMessage()};
    }
    return outcome;
}

std::optional<QString> AppDelegate::storageStep(const std::function<void()>& step, bool& busy)
{
    QString failure;
    try {
        BusyDatabaseRetry::run(step);
    } catch (const SQLiteError& error) {
        busy = error.isBusy();
        failure = error.userMessage();
    } catch (const KivoraError& error) {
        failure = error.userMessage();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isNull()) {
        qWarning().noquote() << QStringLiteral("Store bootstrap failed: ") + failure;
        return failure;
    }
    return std::nullopt;
}

void AppDelegate::createWindow()
{
    AppIdentity::applyStoredIcon();
    auto* window = new QMainWindow;
    window->setObjectName(QStringLiteral("mainWindow"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const bool phone = screen && usesPhoneLayout(available.width());
    if (phone) {
        // The desktop window's minimum cannot fit here: the phone layout
        // fills the screen instead.
        window->setCentralWidget(new MainTabBarController);
        window->setWindowTitle(QStringLiteral("Kivora"));
        window->setGeometry(available);
    } else {
        window->setCentralWidget(new MacRootSplitController);
        AppLayout::configureWindow(window);
        MainWindowPlacement::restore(window);
    }
    // Quitting from the keyboard takes the float ball's "退出" path. Named
    // keys, not the platform's Quit binding, which some desktops leave empty.
    ApplicationQuit::installQuitKeys();
    ModalFocus::install();
    FocusKeeper::keepInScreens();
    window->installEventFilter(this);
    blockedClose_ = std::make_unique<BlockedWindowClose>(window, [] {
        if (closingQuits()) {
            ApplicationQuit::request();
        }
    });
    window_ = window;
    if (phone) {
        window->showMaximized();
    } else {
        window->show();
    }
}

void AppDelegate::registerObservers()
{
    NotificationCenter& center = NotificationCenter::shared();
    center.addObserver(StoreNotifications::classDidChange, this,
                       [this](const QVariantMap&) { handleClassChanged(); });
    for (const QString& name :
         {StoreNotifications::todoDidChange, StoreNotifications::homeworkDidChange,
          StoreNotifications::countdownDidChange, StoreNotifications::dutyDidChange,
          StoreNotifications::workLogDidChange, StoreNotifications::pointDidChange,
          StoreNotifications::swapDidChange, StoreNotifications::sceneryDidChange,
          StoreNotifications::studentDataDidChange, StoreNotifications::homeFeaturesDidChange}) {
        center.addObserver(name, this, [this](const QVariantMap&) { publishWidget(); });
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &AppDelegate::handleApplicationState);
}

void AppDelegate::handleClassChanged()
{
    callHook(hooks().syncTodoReminders);
    callHook(hooks().syncTodoCalendar);
    publishWidget();
}

void AppDelegate::publishWidget()
{
    if (widgetPublishQueued_) {
        return;
    }
    widgetPublishQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            widgetPublishQueued_ = false;
            if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
                refreshWidget();
            }
        },
        Qt::QueuedConnection);
}

void AppDelegate::refreshWidget()
{
    callHook(hooks().publishWidgetSnapshot);
}

void AppDelegate::handleApplicationState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        applicationDidBecomeActive();
    } else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
        applicationDidEnterBackground();
    }
}

void AppDelegate::applicationDidBecomeActive()
{
    try {
        SQLiteDatabase::shared().openIfNeeded();
    } catch (const std::exception&) {
        // The next store call reports the failure where it matters.
    }
    refreshWidget();
    if (window_) {
        callHook<QWidget*>(hooks().attachFloatBall, window_.data());
        callHook(hooks().orderFloatBallFront);
    }
}

void AppDelegate::applicationDidEnterBackground()
{
    SQLiteDatabase::shared().releaseForSuspend();
}

void AppDelegate::saveWindowPlacement()
{
    // The phone layout fills its screen; keeping that would shrink the
    // desktop window on a later start elsewhere.
    if (rootController()) {
        MainWindowPlacement::save(window_);
    }
}

void AppDelegate::applicationWillTerminate()
{
    saveWindowPlacement();
    SQLiteDatabase::shared().releaseForSuspend();
}

void AppDelegate::sessionWillEnd(QSessionManager& manager)
{
    // Without leave to ask, the session's end goes on over the unsaved work.
    if (!manager.allowsInteraction()) {
        return;
    }
    const bool mayEnd = ApplicationQuit::answerBeforeSessionEnds();
    manager.release();
    if (!mayEnd) {
        manager.cancel();
    }
}

void AppDelegate::openUrl(const QUrl& url)
{
    if (url.scheme().startsWith(QLatin1String("um."))) {
        return;
    }
    callHook<const QUrl&>(hooks().handleIncomingFile, url);
}

void AppDelegate::handleReopen()
{
    if (!window_ || (window_->isVisible() && !window_->isMinimized())) {
        return;
    }
    if (hooks().revealMainWindow && hooks().hasFloatBall && hooks().hasFloatBall()) {
        hooks().revealMainWindow();
        return;
    }
    DesktopActivation::showAsBeforeMinimised(window_);
    window_->raise();
    window_->activateWindow();
    callHook(hooks().orderFloatBallFront);
}

void AppDelegate::receiveArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        openUrl(QUrl(argument));
    }
    // The later start is the teacher's click outside the program (a file
    // manager, a launcher): the window comes forward even where it showed
    // behind another program.
    DesktopActivation::activateForOutsideClick(window_, [self = QPointer<AppDelegate>(this)] {
        if (self) {
            self->handleReopen();
        }
    });
}

bool AppDelegate::closingQuits()
{
    // Without the ball nothing could bring the window back.
    const auto& hasFloatBall = hooks().hasFloatBall;
    return !hasFloatBall || !hasFloatBall();
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        saveWindowPlacement();
        // The window stays while an editor's question is open.
        if (closingQuits()) {
            event->ignore();
            ApplicationQuit::request();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
