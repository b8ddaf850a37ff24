#include "shell/AppDelegate.h"

#include "DatabaseHolder.h"
#include "FakeNotificationPresenter.h"
#include "ScreenTestHelpers.h"
#include "ShellTest.h"
#include "grades/GradeEntryViewController.h"
#include "grades/ScoreEntryRows.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/NotificationCenter.h"
#include "shell/ApplicationQuit.h"
#include "shell/MacHomeViewController.h"
#include "shell/MacRootSplitController.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentAggregate.h"
#include "todos/TodoStore.h"
#include "ui_kit/NavigationController.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogRange.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogStore.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

QStringList capturedLog;

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLog << message;
}

// The reminder on screen that reads `message`: the widget around its text.
QWidget* shownReminder(const QString& message)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == message) {
                return label->parentWidget();
            }
        }
    }
    return nullptr;
}

// Its button titles, sorted, as desktops lay them out differently.
QStringList reminderButtons(const QString& message)
{
    QStringList titles;
    if (QWidget* reminder = shownReminder(message)) {
        for (const QPushButton* button : reminder->findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                titles.append(button->text());
            }
        }
    }
    titles.sort();
    return titles;
}

// Clicks its button `title`; false when there is none.
bool clickReminder(const QString& message, const QString& title)
{
    QWidget* reminder = shownReminder(message);
    for (QPushButton* button : reminder ? reminder->findChildren<QPushButton*>() : QList<QPushButton*>()) {
        if (button->text() == title) {
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// A to-do of 2026-03-11 that reminds at its time.
TeacherTodo dueAt(const QTime& time, const QString& title = QStringLiteral("交材料"))
{
    TeacherTodo todo = TeacherTodo::blank(ClassStore::shared().currentClassId());
    todo.title = title;
    todo.dueAt = QDateTime(QDate(2026, 3, 11), time).toMSecsSinceEpoch();
    todo.remind = TodoRemind::AtDue;
    TodoStore::shared().save(todo);
    return todo;
}

TeacherTodo dueAtEleven()
{
    return dueAt(QTime(11, 0), QStringLiteral("交材料"));
}

// 学生1 … 学生`count` in the current class, and an exam 期中 to score them in.
ScoreExam classWithExam(int count)
{
    const QString classId = ClassStore::shared().currentClassId();
    for (int i = 1; i <= count; ++i) {
        StudentProfile profile = StudentProfile::blank(classId);
        profile.name = QStringLiteral("学生%1").arg(i);
        profile.studentNo = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        StudentAggregate student{profile,
                                 {},
                                 HealthRecord::blank(profile.localId),
                                 ResidenceRecord::blank(profile.localId),
                                 {},
                                 {},
                                 {},
                                 {}};
        StudentStore::shared().save(student);
    }
    ScoreExam exam = ScoreExam::blank(classId);
    exam.title = QStringLiteral("期中");
    StudentStore::shared().saveExam(exam);
    return exam;
}

// Where `rect` of `widget` shows in its window: cut by every widget around it.
QRect shownInWindow(const QWidget* widget, const QRect& rect)
{
    const QWidget* window = widget->window();
    QRect shown(widget->mapTo(window, rect.topLeft()), rect.size());
    for (const QWidget* around = widget; around != window; around = around->parentWidget()) {
        shown &= QRect(around->mapTo(window, QPoint(0, 0)), around->size());
    }
    return shown;
}

// What the teacher works with in the window that `card` lies over: fields,
// buttons, texts, scroll bars and list rows.
QStringList coveredBy(const QWidget* card)
{
    QStringList covered;
    const QWidget* window = card->window();
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window || widget == card ||
            card->isAncestorOf(widget)) {
            continue;
        }
        if (const auto* list = qobject_cast<const QAbstractItemView*>(widget)) {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                if (shownInWindow(list->viewport(), list->visualRect(index)).intersects(card->geometry())) {
                    covered.append(list->objectName() + ": " + index.data().toString());
                }
            }
            continue;
        }
        const auto* label = qobject_cast<const QLabel*>(widget);
        const bool usable =
            qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
            qobject_cast<const QAbstractSlider*>(widget) || (label && !label->text().isEmpty());
        if (usable && shownInWindow(widget, widget->rect()).intersects(card->geometry())) {
            const QString name =
                widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
            covered.append(name + (label ? ": " + label->text() : QString()));
        }
    }
    return covered;
}

class AppDelegateTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        savedHooks = AppDelegate::hooks();
        capturedLog.clear();
    }
    void TearDown() override
    {
        delegate.reset();
        AppDelegate::hooks() = savedHooks;
        KivoraTest::TearDown();
    }

    void launch(const QStringList& arguments = {"kivora"})
    {
        delegate = std::make_unique<AppDelegate>();
        delegate->didFinishLaunching(arguments);
    }

    // The main window in front, as once she clicks into it after the float
    // ball has come up.
    bool clickIntoWindow()
    {
        UiTest::waitUntil([] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
                return window->objectName() == QLatin1String("floatBall") && window->isVisible();
            });
        });
        delegate->window()->activateWindow();
        return QTest::qWaitForWindowActive(delegate->window());
    }

    AppDelegate::Hooks savedHooks;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(AppDelegateTest, LaunchShowsTheWindowWithSidebarAndWorkbench)
{
    int widgetRefreshes = 0;
    AppDelegate::hooks().publishWidgetSnapshot = [&] { ++widgetRefreshes; };
    launch();
    ASSERT_NE(delegate->window(), nullptr);
    EXPECT_TRUE(delegate->window()->isVisible());
    EXPECT_EQ(delegate->window()->windowTitle(), "Kivora");
    EXPECT_EQ(delegate->window()->minimumSize(), QSize(800, 520));
    auto* home =
        qobject_cast<MacHomeViewController*>(delegate->rootController()->detailNav()->rootViewController());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->title(), "默认班级");
    EXPECT_EQ(widgetRefreshes, 1);
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

TEST_F(AppDelegateTest, ManyChangesInOneTurnPublishTheWidgetOnce)
{
    int widgetRefreshes = 0;
    AppDelegate::hooks().publishWidgetSnapshot = [&] { ++widgetRefreshes; };
    launch();
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    const int afterLaunch = widgetRefreshes;

    // A restore posts every feature's change at once.
    for (int i = 0; i < 15; ++i) {
        NotificationCenter::shared().post(StoreNotifications::countdownDidChange);
        NotificationCenter::shared().post(StoreNotifications::studentDataDidChange);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(widgetRefreshes, afterLaunch + 1);

    NotificationCenter::shared().post(StoreNotifications::pointDidChange);
    QCoreApplication::processEvents();
    EXPECT_EQ(widgetRefreshes, afterLaunch + 2);
}

TEST_F(AppDelegateTest, UnopenableDatabaseStillStartsAndSaysSoOnce)
{
    // Given a folder where the database file should be
    ASSERT_TRUE(QDir().mkpath(documentsPath() + "/kivora_ostrel.sqlite"));
    qInstallMessageHandler(captureMessages);
    launch();
    qInstallMessageHandler(nullptr);

    EXPECT_TRUE(delegate->window()->isVisible());
    EXPECT_NE(delegate->rootController()->sidebar(), nullptr);
    const QStringList failures = capturedLog.filter("Store bootstrap failed: ");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith("Store bootstrap failed: "));

    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "无法读取数据");
    EXPECT_FALSE(box->informativeText().isEmpty());
    EXPECT_FALSE(box->informativeText().contains("sqlite", Qt::CaseInsensitive));
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, "知道了"));
    QTest::qWait(50);
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

// A restore the last run left unsettled, on a database another program
// holds: the start says so and goes no further, so the teacher cannot add
// work that the next start's settling would undo.
TEST_F(AppDelegateTest, AnUnsettledRestoreThatCannotBeSettledStopsTheStart)
{
    int refreshes = 0;
    AppDelegate::hooks().publishWidgetSnapshot = [&] { ++refreshes; };
    AppDelegate::hooks().finishInterruptedRestore = [] {
        return std::optional<QString>("数据正忙，请关闭其他使用本机数据的程序后重新打开。");
    };
    launch();

    EXPECT_EQ(delegate->window(), nullptr);
    EXPECT_EQ(refreshes, 0);
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "无法读取数据");
    EXPECT_EQ(box->informativeText(), "数据正忙，请关闭其他使用本机数据的程序后重新打开。");
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, "知道了"));
}

// A database another program holds through every try: the start says so
// and goes no further, instead of a window whose every screen fails.
TEST_F(AppDelegateTest, ADatabaseThatStaysBusyStopsTheStart)
{
    StudentStore::shared().migrate();
    SQLiteDatabase::shared().releaseForSuspend();
    DatabaseHolder other(SQLiteDatabase::shared().path());
    ASSERT_TRUE(other.held());
    launch();

    EXPECT_EQ(delegate->window(), nullptr);
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "无法读取数据");
    EXPECT_EQ(box->informativeText(), "数据正忙，请关闭其他使用本机数据的程序后重新打开。");
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, "知道了"));
}

TEST_F(AppDelegateTest, FileOnTheCommandLineReachesTheImporterOnceAfterTheLaunch)
{
    QList<QUrl> handed;
    QElapsedTimer clock;
    qint64 handedAfter = -1;
    AppDelegate::hooks().handleIncomingFile = [&](const QUrl& url) {
        handed << url;
        handedAfter = clock.elapsed();
    };
    clock.start();
    launch({"kivora", "-style", "/tmp/班级备份.zip"});
    EXPECT_TRUE(handed.isEmpty());
    ASSERT_TRUE(UiTest::waitUntil([&] { return !handed.isEmpty(); }, 3000));
    QTest::qWait(300);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first(), QUrl::fromLocalFile("/tmp/班级备份.zip"));
    EXPECT_GE(handedAfter, 550);
}

TEST_F(AppDelegateTest, OpenedUrlsGoToTheImporterExceptUmSchemes)
{
    QList<QUrl> handed;
    AppDelegate::hooks().handleIncomingFile = [&](const QUrl& url) { handed << url; };
    launch();
    delegate->openUrl(QUrl("um.6543://callback"));
    delegate->openUrl(QUrl("um://x"));
    delegate->receiveArguments({QUrl::fromLocalFile("/tmp/a.zip").toString()});
    EXPECT_EQ(handed, QList<QUrl>({QUrl("um://x"), QUrl::fromLocalFile("/tmp/a.zip")}));
    EXPECT_EQ(AppDelegate::launchUrl({"kivora"}, "/tmp"), std::nullopt);
    EXPECT_EQ(AppDelegate::launchUrl({"kivora", "a.zip"}, "/tmp"), QUrl::fromLocalFile("/tmp/a.zip"));
}

TEST_F(AppDelegateTest, LifecycleClosesAndReopensTheDatabase)
{
    int reminderSyncs = 0;
    AppDelegate::hooks().syncTodoReminders = [&] { ++reminderSyncs; };
    launch();
    EXPECT_EQ(reminderSyncs, 1);
    delegate->applicationDidEnterBackground();
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
    delegate->applicationDidEnterBackground();

    // A class change re-syncs reminders whatever the application state
    StoreNotifications::postClassChangeSequence();
    EXPECT_EQ(reminderSyncs, 2);

    delegate->applicationDidBecomeActive();
    EXPECT_TRUE(SQLiteDatabase::shared().isOpen());
    delegate->applicationWillTerminate();
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
}

TEST_F(AppDelegateTest, ReopenShowsAClosedWindowAgain)
{
    AppDelegate::hooks().hasFloatBall = [] { return true; };
    launch();
    delegate->window()->close();
    EXPECT_FALSE(delegate->window()->isVisible());
    delegate->receiveArguments({});
    EXPECT_TRUE(delegate->window()->isVisible());
}

// A second start brings the window back in the state it was minimised from,
// whether the float ball or the program itself shows it again.
TEST_F(AppDelegateTest, ASecondStartBringsAMinimisedWindowBackMaximisedAsItWas)
{
    for (const bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "with the float ball" : "without it");
        AppDelegate::hooks().hasFloatBall = [ball] { return ball; };
        launch();
        QMainWindow* window = delegate->window();
        window->showMaximized();
        ASSERT_TRUE(UiTest::waitUntil([&] { return window->isMaximized(); }));
        const QRect maximised = window->geometry();
        window->showMinimized();
        ASSERT_TRUE(UiTest::waitUntil([&] { return window->isMinimized(); }));

        delegate->receiveArguments({});
        EXPECT_TRUE(UiTest::waitUntil([&] { return window->isVisible() && !window->isMinimized(); }));
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(window->geometry(), maximised);
        delegate.reset();
    }
}

TEST_F(AppDelegateTest, CtrlQQuitsTheWayTheBallsQuitDoes)
{
    // (The offscreen platform would let the ball take the activation.)
    AppDelegate::hooks().attachFloatBall = {};
    launch();
    QMainWindow* window = delegate->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(SQLiteDatabase::shared().isOpen());

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);

    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
}

// The quitting teacher is asked about the editor she left open, and what she
// saves there is in the store when the program has ended.
TEST_F(AppDelegateTest, QuittingWithAnUnsavedEditorAsksAndSavesBeforeQuitting)
{
    AppDelegate::hooks().attachFloatBall = {};
    AppDelegate::hooks().hasFloatBall = {};
    // The widget's snapshot after the save would read the database again,
    // which only the test's own event loop lets happen after quitting.
    AppDelegate::hooks().publishWidgetSnapshot = {};
    launch();
    QMainWindow* window = delegate->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    NavigationController* pane = delegate->rootController()->detailNav();
    auto* editor = new WorkLogEditViewController(
        WorkLogRecord::blank(ClassStore::shared().currentClassId(), QStringLiteral("homeVisit")));
    pane->push(editor);
    ASSERT_TRUE(
        ScreenTest::typeInto(editor, QStringLiteral("workLogTitleField"), QStringLiteral("李明家访")));
    const QStringList unsaved{"尚未保存", "当前编辑尚未保存，离开会丢失这次填写的内容。"};

    // Ctrl+Q and closing the window ask; "取消" keeps the program and the window
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")), unsaved);
    window->close();
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")), unsaved);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SQLiteDatabase::shared().isOpen());

    // "保存" stores the record, and then the program ends
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("保存")), unsaved);
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
    SQLiteDatabase::shared().openIfNeeded();
    const QList<WorkLogRecord> stored = WorkLogStore::shared().list(WorkLogRange::All);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().title, QStringLiteral("李明家访"));
}

// Logging out or shutting down asks the same question; "取消" puts the end
// of the session off, "保存" stores the record before it ends.
TEST_F(AppDelegateTest, TheEndOfTheDesktopSessionAsksAboutAnUnsavedEditor)
{
    AppDelegate::hooks().attachFloatBall = {};
    AppDelegate::hooks().publishWidgetSnapshot = {};
    launch();
    EXPECT_TRUE(ApplicationQuit::answerBeforeSessionEnds());
    NavigationController* pane = delegate->rootController()->detailNav();
    auto* editor = new WorkLogEditViewController(
        WorkLogRecord::blank(ClassStore::shared().currentClassId(), QStringLiteral("homeVisit")));
    pane->push(editor);
    ASSERT_TRUE(
        ScreenTest::typeInto(editor, QStringLiteral("workLogTitleField"), QStringLiteral("李明家访")));

    for (const QString& answer : {QStringLiteral("取消"), QStringLiteral("保存")}) {
        SCOPED_TRACE(answer.toStdString());
        QStringList asked;
        QTimer::singleShot(0, [&] { asked = ScreenTest::answerAlert(answer); });
        EXPECT_EQ(ApplicationQuit::answerBeforeSessionEnds(), answer == QStringLiteral("保存"));
        EXPECT_EQ(asked.value(0), QStringLiteral("尚未保存"));
        EXPECT_EQ(WorkLogStore::shared().list(WorkLogRange::All).size(),
                  answer == QStringLiteral("保存") ? 1 : 0);
    }
    EXPECT_TRUE(ApplicationQuit::answerBeforeSessionEnds());
}

// Where the desktop shows no notification (no session bus or no notification
// daemon, or a daemon that refuses it), a to-do's reminder still comes at its
// minute: as the program's own alert, over the main window brought back from
// behind the float ball, and its "标为完成" marks the to-do done.
TEST_F(AppDelegateTest, AReminderTheDesktopCannotShowComesAsTheProgramsOwnAlert)
{
    AppDelegate::hooks().hasFloatBall = [] { return true; };
    launch();
    struct Desktop {
        const char* name;
        bool hasService;
        bool refuses;
    };
    for (const Desktop& desktop : {Desktop{"no notification service", false, false},
                                   Desktop{"a service that refuses it", true, true}}) {
        SCOPED_TRACE(desktop.name);
        FakeNotificationPresenter service;
        service.available = desktop.hasService;
        service.refuses = desktop.refuses;
        LocalNotificationCenter::shared().setPresenterForTesting(&service);
        // Given a to-do due at 11:00 that reminds at its time, and the window put away behind the ball
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
        const TeacherTodo todo = dueAtEleven();
        delegate->window()->close();
        ASSERT_FALSE(delegate->window()->isVisible());

        // A minute before, nothing shows
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 59)));
        LocalNotificationCenter::shared().deliverDueNotifications();
        EXPECT_EQ(shownReminder(QStringLiteral("其他：交材料")), nullptr);

        // At its minute the program shows it, in the window shown again
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(11, 0)));
        LocalNotificationCenter::shared().deliverDueNotifications();
        ASSERT_TRUE(UiTest::waitUntil([] { return shownReminder(QStringLiteral("其他：交材料")); }));
        EXPECT_EQ(reminderButtons(QStringLiteral("其他：交材料")), QStringList({"标为完成", "知道了"}));
        EXPECT_TRUE(delegate->window()->isVisible());
        EXPECT_TRUE(shownReminder(QStringLiteral("待办提醒")));
        EXPECT_TRUE(clickReminder(QStringLiteral("其他：交材料"), QStringLiteral("标为完成")));
        EXPECT_EQ(shownReminder(QStringLiteral("其他：交材料")), nullptr);
        EXPECT_TRUE(TodoStore::shared().load(todo.localId)->isDone());
        EXPECT_TRUE(service.shown.isEmpty());
        LocalNotificationCenter::shared().setPresenterForTesting(nullptr);
    }
    Clock::reset();
}

// A teacher typing scores, one a second, as a reminder comes: every score
// lands on its student, and the reminder waits until she answers it.
TEST_F(AppDelegateTest, ScoresTypedAsAReminderComesAllLandOnTheirStudents)
{
    launch();
    FakeNotificationPresenter noService;
    noService.available = false;
    LocalNotificationCenter::shared().setPresenterForTesting(&noService);
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    const TeacherTodo todo = dueAtEleven();
    const ScoreExam exam = classWithExam(5);

    // Given 录入成绩 open in the main window, clicked into once the float
    // ball has come up, with the keys in the first score
    ASSERT_TRUE(clickIntoWindow());
    delegate->rootController()->detailNav()->push(new GradeEntryViewController(exam.localId));
    ASSERT_TRUE(UiTest::waitUntil([] {
        return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "scoreField";
    }));
    // Keys go where a teacher's keys go: to the window in front.
    const auto typeKeys = [](const QList<Qt::Key>& keys) {
        for (const Qt::Key key : keys) {
            QWindow* front = QGuiApplication::focusWindow();
            ASSERT_NE(front, nullptr);
            QTest::keyClick(front, key);
        }
    };

    // When the reminder comes in the middle of a score
    typeKeys({Qt::Key_9, Qt::Key_0, Qt::Key_Return, Qt::Key_8});
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(11, 0)));
    LocalNotificationCenter::shared().deliverDueNotifications();
    ASSERT_TRUE(UiTest::waitUntil([] { return shownReminder(QStringLiteral("其他：交材料")); }));
    typeKeys({Qt::Key_5, Qt::Key_Return, Qt::Key_7, Qt::Key_7, Qt::Key_Return, Qt::Key_6, Qt::Key_6,
              Qt::Key_Return, Qt::Key_1, Qt::Key_0, Qt::Key_0});

    // Then every score is its student's, and the reminder still waits for her
    auto* entry =
        qobject_cast<GradeEntryViewController*>(delegate->rootController()->detailNav()->topViewController());
    ASSERT_NE(entry, nullptr);
    const QAbstractItemModel* rows = entry->findChild<QAbstractItemView*>("scoreEntryTable")->model();
    QStringList typed;
    for (int row = 0; row < rows->rowCount(); ++row) {
        typed.append(rows->index(row, 0).data(Qt::DisplayRole).toString() + "=" +
                     rows->index(row, 0).data(ScoreEntryRows::ScoreTextRole).toString());
    }
    EXPECT_EQ(typed, QStringList({"学生1=90", "学生2=85", "学生3=77", "学生4=66", "学生5=100"}));
    EXPECT_TRUE(shownReminder(QStringLiteral("其他：交材料")));
    EXPECT_FALSE(TodoStore::shared().load(todo.localId)->isDone());
    EXPECT_TRUE(clickReminder(QStringLiteral("其他：交材料"), QStringLiteral("标为完成")));
    EXPECT_TRUE(TodoStore::shared().load(todo.localId)->isDone());
    LocalNotificationCenter::shared().setPresenterForTesting(nullptr);
    Clock::reset();
}

// However many reminders come, they take the room of one card, showing the
// newest and counting the others, and the window makes room for it: in
// 录入成绩 it covers no score, row, button or figure, at any window size.
TEST_F(AppDelegateTest, RemindersTakeTheRoomOfOneCardThatCoversNothingOfTheScores)
{
    launch();
    FakeNotificationPresenter noService;
    noService.available = false;
    LocalNotificationCenter::shared().setPresenterForTesting(&noService);
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    dueAtEleven();
    dueAt(QTime(11, 1), QStringLiteral("开班会"));
    const ScoreExam exam = classWithExam(44);
    auto* entry = new GradeEntryViewController(exam.localId);
    delegate->rootController()->detailNav()->push(entry);
    ASSERT_TRUE(UiTest::waitUntil([entry] {
        const auto* field = entry->findChild<QLineEdit*>(QStringLiteral("scoreField"));
        return field && field->isVisible();
    }));

    // When two reminders come, a minute apart
    for (const QTime& minute : {QTime(11, 0), QTime(11, 1)}) {
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), minute));
        LocalNotificationCenter::shared().deliverDueNotifications();
    }
    ASSERT_TRUE(UiTest::waitUntil([] { return shownReminder(QStringLiteral("其他：开班会")); }));

    for (const QSize& size : {QSize(800, 520), QSize(1440, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(size.width()).arg(size.height()).toStdString());
        delegate->window()->resize(size);
        QApplication::processEvents();
        // Then one card shows the newest, and counts the other
        QList<QWidget*> cards;
        for (QWidget* child : delegate->window()->findChildren<QWidget*>(QStringLiteral("reminderBanner"))) {
            if (child->isVisible()) {
                cards.append(child);
            }
        }
        ASSERT_EQ(cards.size(), 1);
        EXPECT_TRUE(cards.first()->isAncestorOf(shownReminder(QStringLiteral("其他：开班会"))));
        EXPECT_EQ(reminderButtons(QStringLiteral("其他：开班会")),
                  QStringList({"另有 1 条提醒", "标为完成", "知道了"}));
        // And it covers nothing she works with
        EXPECT_EQ(coveredBy(cards.first()), QStringList());
    }
    LocalNotificationCenter::shared().setPresenterForTesting(nullptr);
    Clock::reset();
}

// A reminder answered by a click leaves the keys in the score she had
// selected; one she moved the keys to and answered with Escape gives them
// back there, with the selection.
TEST_F(AppDelegateTest, AReminderAnsweredByAClickOrByTheKeysLeavesTheScoreSheWasTyping)
{
    // (The offscreen platform would let the ball take the activation.)
    AppDelegate::hooks().attachFloatBall = {};
    launch();
    FakeNotificationPresenter noService;
    noService.available = false;
    LocalNotificationCenter::shared().setPresenterForTesting(&noService);
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    dueAt(QTime(11, 0), QStringLiteral("交材料"));
    dueAt(QTime(11, 5), QStringLiteral("开班会"));
    dueAt(QTime(11, 10), QStringLiteral("写教案"));
    dueAt(QTime(11, 11), QStringLiteral("交周报"));
    const ScoreExam exam = classWithExam(2);
    delegate->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(delegate->window()));
    delegate->rootController()->detailNav()->push(new GradeEntryViewController(exam.localId));
    ASSERT_TRUE(UiTest::waitUntil([] {
        return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "scoreField";
    }));
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QTest::keyClicks(field, "102");
    const auto remindAt = [](const QTime& time, const QString& message) {
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), time));
        LocalNotificationCenter::shared().deliverDueNotifications();
        return UiTest::waitUntil([message] { return shownReminder(message); });
    };

    // A click on 知道了 takes no keys: the next digits replace the selected score
    field->selectAll();
    ASSERT_TRUE(remindAt(QTime(11, 0), QStringLiteral("其他：交材料")));
    EXPECT_TRUE(clickReminder(QStringLiteral("其他：交材料"), QStringLiteral("知道了")));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "102");
    QTest::keyClicks(QApplication::focusWidget(), "87");
    EXPECT_EQ(field->text(), "87");

    // Moved to the card, the keys answer it and come back with the selection
    field->selectAll();
    ASSERT_TRUE(remindAt(QTime(11, 5), QStringLiteral("其他：开班会")));
    const auto answerByKeys = [](const QString& message) {
        QWidget* card = shownReminder(message);
        for (QPushButton* button : card->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("知道了")) {
                button->setFocus(Qt::TabFocusReason);
            }
        }
        ASSERT_TRUE(card->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    answerByKeys(QStringLiteral("其他：开班会"));
    EXPECT_EQ(shownReminder(QStringLiteral("其他：开班会")), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "87");

    // Answered by the keys while another reminder waits in the card, the card
    // shows that one and the keys still come back
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(11, 10)));
    LocalNotificationCenter::shared().deliverDueNotifications();
    ASSERT_TRUE(remindAt(QTime(11, 11), QStringLiteral("其他：交周报")));
    answerByKeys(QStringLiteral("其他：交周报"));
    EXPECT_NE(shownReminder(QStringLiteral("其他：写教案")), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "87");
    LocalNotificationCenter::shared().setPresenterForTesting(nullptr);
    Clock::reset();
}

// The score field she types in at the foot of the list stays in view when a
// reminder's card takes its room at the window's foot, and her next digits
// still land in it; rows were not moved for a field already in view.
TEST_F(AppDelegateTest, TheScoreBeingTypedStaysInViewWhenAReminderTakesItsRoom)
{
    launch();
    FakeNotificationPresenter noService;
    noService.available = false;
    LocalNotificationCenter::shared().setPresenterForTesting(&noService);
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    dueAtEleven();
    const ScoreExam exam = classWithExam(44);
    delegate->window()->resize(800, 520);
    ASSERT_TRUE(clickIntoWindow());
    auto* entry = new GradeEntryViewController(exam.localId);
    delegate->rootController()->detailNav()->push(entry);
    auto* list = entry->findChild<QAbstractItemView*>(QStringLiteral("scoreEntryTable"));
    const auto typing = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    ASSERT_TRUE(UiTest::waitUntil([&] { return typing() && typing()->objectName() == "scoreField"; }));
    const auto shownWhole = [list](const QWidget* field) {
        return list->viewport()->rect().contains(
            QRect(field->mapTo(list->viewport(), QPoint()), field->size()));
    };

    // Given the keys in the score of the lowest student in view, half typed
    for (int row = 0; row < 43 && list->verticalScrollBar()->value() == 0; ++row) {
        QTest::keyClick(typing(), Qt::Key_Return);
    }
    ASSERT_GT(list->verticalScrollBar()->value(), 0);
    QLineEdit* field = typing();
    ASSERT_TRUE(field && shownWhole(field));
    const int row = list->currentIndex().row();
    QTest::keyClick(field, Qt::Key_8);

    // When a reminder comes
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(11, 0)));
    LocalNotificationCenter::shared().deliverDueNotifications();
    ASSERT_TRUE(UiTest::waitUntil([] { return shownReminder(QStringLiteral("其他：交材料")); }));

    // Then the field shows whole above the card, and her next digit joins the first
    ASSERT_EQ(typing(), field);
    EXPECT_TRUE(shownWhole(field));
    const auto* band = delegate->window()->findChild<QWidget*>(QStringLiteral("reminderBanner"));
    ASSERT_NE(band, nullptr);
    EXPECT_FALSE(
        QRect(field->mapTo(delegate->window(), QPoint()), field->size()).intersects(band->geometry()));
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_EQ(list->model()->index(row, 0).data(ScoreEntryRows::ScoreTextRole).toString(), "87");
    LocalNotificationCenter::shared().setPresenterForTesting(nullptr);
    Clock::reset();
}

TEST_F(AppDelegateTest, TheNextStartOpensTheWindowWhereItWasClosed)
{
    AppDelegate::hooks().hasFloatBall = [] { return true; };
    launch();
    delegate->window()->setGeometry(0, 50, 800, 560);
    delegate->window()->close();
    delegate.reset();

    launch();
    EXPECT_EQ(delegate->window()->geometry(), QRect(0, 50, 800, 560));
}

// The start-up settles what a killed restore left before any screen reads
// the photo folders.
TEST_F(AppDelegateTest, LaunchClearsWhatEndedRestoresLeftBehind)
{
    const QString staged = documentsPath() + "/.backup-staging-k1/mistake_photos/c";
    ASSERT_TRUE(QDir().mkpath(staged));
    QFile photo(staged + "/x.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    QFile copy(AppPaths::temporaryDirectory() + "/backup_open_1700000000_备份.zip");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();

    launch();
    EXPECT_FALSE(QFileInfo::exists(documentsPath() + "/.backup-staging-k1"));
    EXPECT_FALSE(copy.exists());
}

} // namespace
