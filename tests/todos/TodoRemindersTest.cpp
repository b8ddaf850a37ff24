/*
 * Checks the reminder service from saved to-do to answered notification. Saving a to-do runs the
 * resync hook, which rebuilds the pending requests of the shared notification centre. Tests then
 * read those requests, or move the fixed clock and deliver them to a fake presenter whose shown
 * notifications can be answered. The centre, the service and the hooks are singletons that outlive
 * a test, so the fixture clears what it set on them. Time moves by hand here, so a notification
 * appears once the clock is set to its ring and delivery is called.
 */
#include "FakeNotificationPresenter.h"
#include "TodoTestSupport.h"
#include "UiTestHelpers.h"
#include "platform/LocalNotificationCenter.h"
#include "todos/TodoReminderService.h"

#include <QThread>
#include <thread>

class TodoRemindersTest : public TodoTest {
protected:
    void SetUp() override
    {
        TodoTest::SetUp();
        // The centre is shared by the whole process, so requests pending from an earlier test
        // would otherwise show up in this one's identifier lists.
        center().removePendingRequests(identifiers());
        center().setPresenterForTesting(&presenter);
        center().setAuthorizationForTesting(std::nullopt);
        reminders().setup();
        // Makes a save rebuild the requests through the real service, so most tests can read the
        // pending requests straight after saving. With an empty hook a save leaves the requests
        // untouched, which the threading test uses.
        TodoResyncHooks::shared().syncReminders = [] { TodoReminderService::shared().syncAll(); };
    }
    void TearDown() override
    {
        // The presenter is a member of the fixture and dies with it, while the centre lives on, so
        // the centre must let go of the pointer here.
        center().setPresenterForTesting(nullptr);
        center().setAuthorizationForTesting(std::nullopt);
        // A test may have installed a lambda that captures its own locals by reference; left in
        // the singleton, it would refer to variables that are gone.
        reminders().bringAppForward = {};
        TodoTest::TearDown();
    }

    static LocalNotificationCenter& center() { return LocalNotificationCenter::shared(); }
    static TodoReminderService& reminders() { return TodoReminderService::shared(); }

    static QStringList identifiers()
    {
        QStringList ids;
        for (const LocalNotificationRequest& request : center().pendingRequests()) {
            ids << request.identifier;
        }
        return ids;
    }

    TeacherTodo savedWith(const QString& title, std::optional<qint64> due, TodoRemind remind,
                          TodoRepeat rule = TodoRepeat::None)
    {
        TeacherTodo todo = draft(title, due);
        todo.remind = remind;
        todo.repeatRule = rule;
        return saved(todo);
    }

    // The next times the request rings, delivering each one in turn.
    QList<QDateTime> rings(const QString& identifier, int count)
    {
        // Stops early when nothing more is due to ring, so the list can be shorter than `count`.
        // The clock stays at the last ring afterwards; a test that goes on must set it back
        // itself.
        QList<QDateTime> times;
        for (int i = 0; i < count; ++i) {
            const std::optional<QDateTime> next = center().nextFireDate(identifier);
            if (!next) {
                break;
            }
            times << *next;
            // The clock has to reach the ring before delivery, and delivery has to come before the
            // next lookup, which then finds the following ring.
            Clock::setFixed(*next);
            center().deliverDueNotifications();
        }
        return times;
    }

    FakeNotificationPresenter presenter;
};

TEST_F(TodoRemindersTest, WeekdayToDosRingMondayToFridayWithTheirTitleAndBody)
{
    const TeacherTodo todo = savedWith("第三单元", ms(2026, 3, 11, 17, 0), TodoRemind::AtDue, TodoRepeat::Weekdays);
    // A weekday to-do needs five weekly repeating requests, one per day, because a single daily
    // one would also ring at the weekend. The suffix is the weekday: 0 is Monday and 4 is Friday.
    const QString base = "kivora.todo." + todo.localId + ".";
    EXPECT_EQ(identifiers(), QStringList({base + "0", base + "1", base + "2", base + "3", base + "4"}));
    const LocalNotificationRequest first = center().pendingRequests().first();
    EXPECT_EQ(first.content.title, "待办提醒");
    EXPECT_EQ(first.content.body, "其他：第三单元");
    EXPECT_EQ(first.content.categoryIdentifier, "kivora.todo");
    EXPECT_EQ(first.content.userInfo.value("todoLocalId").toString(), todo.localId);
    QList<QDate> days;
    for (int i = 0; i < 5; ++i) {
        const LocalNotificationRequest request = center().pendingRequests().at(i);
        EXPECT_TRUE(request.trigger.repeats);
        days << center().nextFireDate(request.identifier)->date();
    }
    // 11 March 2026 is a Wednesday, so suffixes 2 to 4 ring in this week (11, 12 and 13 March),
    // while Monday and Tuesday come round first on 16 and 17 March.
    EXPECT_EQ(days, QList<QDate>({QDate(2026, 3, 16), QDate(2026, 3, 17), QDate(2026, 3, 11), QDate(2026, 3, 12),
                                  QDate(2026, 3, 13)}));

    TeacherTodo urgent = draft("第三单元", ms(2026, 3, 12, 8, 0));
    urgent.kindRaw = "prepare";
    urgent.isUrgent = true;
    urgent.remind = TodoRemind::AtDue;
    saved(urgent);
    const QString urgentId = "kivora.todo." + urgent.localId + ".0";
    for (const LocalNotificationRequest& request : center().pendingRequests()) {
        if (request.identifier == urgentId) {
            EXPECT_EQ(request.content.title, "紧急待办");
            EXPECT_EQ(request.content.body, "备课：第三单元");
        }
    }
}

TEST_F(TodoRemindersTest, OnlyOpenDatedToDosWithAFutureRingGetRequests)
{
    // One to-do for each reason to get no request: no due time, no reminder, already done, and a
    // ring that has passed. The last is due at 10:30 with an hour's notice, so it would have rung
    // at 09:30.
    savedWith("没有截止", std::nullopt, TodoRemind::None);
    savedWith("不提醒", ms(2026, 3, 12, 9, 0), TodoRemind::None);
    TeacherTodo done = draft("已完成", ms(2026, 3, 12, 9, 0));
    done.remind = TodoRemind::AtDue;
    done.completedAt = Clock::nowMs();
    saved(done);
    savedWith("半小时后", ms(2026, 3, 11, 10, 30), TodoRemind::Hour1);
    EXPECT_TRUE(identifiers().isEmpty()) << identifiers().join(", ");

    // The evening before 1 March 2028 is 29 February, since 2028 is a leap year; subtracting a day
    // by calendar gets this right.
    const TeacherTodo leap = savedWith("闰年", ms(2028, 3, 1, 9, 0), TodoRemind::NightBefore);
    // The morning reminder is 08:00 on the due day even if the to-do is due earlier: due at 07:00,
    // it still rings at 08:00.
    const TeacherTodo early = savedWith("早读", ms(2026, 3, 12, 7, 0), TodoRemind::Morning8);
    EXPECT_EQ(center().nextFireDate("kivora.todo." + leap.localId + ".0"), at(2028, 2, 29, 20, 0));
    EXPECT_EQ(center().nextFireDate("kivora.todo." + early.localId + ".0"), at(2026, 3, 12, 8, 0));
}

TEST_F(TodoRemindersTest, RepeatingToDosRingAtEachOccurrencesOwnTimeNeverBeforeTheCurrentOne)
{
    // Due on Wednesday 18 March at 08:00, so it rings on the Tuesday evening before, and a week
    // later again on the Tuesday.
    const TeacherTodo weekly = savedWith("周会", ms(2026, 3, 18, 8, 0), TodoRemind::NightBefore, TodoRepeat::Weekly);
    EXPECT_EQ(rings("kivora.todo." + weekly.localId + ".0", 2),
              QList<QDateTime>({at(2026, 3, 17, 20, 0), at(2026, 3, 24, 20, 0)}));

    // The two rings above left the clock at 24 March, past the due date used next.
    Clock::setFixed(at(2026, 3, 11, 10, 0));
    const TeacherTodo weekdays =
        savedWith("早读", ms(2026, 3, 16, 7, 30), TodoRemind::NightBefore, TodoRepeat::Weekdays);
    QList<int> ringDays;
    for (int i = 0; i < 5; ++i) {
        ringDays << center().nextFireDate("kivora.todo." + weekdays.localId + "." + QString::number(i))->date().dayOfWeek();
    }
    // A night-before reminder moves each weekday's ring back a day: Monday's occurrence rings on
    // Sunday and Friday's on Thursday. The suffix still counts the occurrence's weekday, not the
    // ring's.
    EXPECT_EQ(ringDays, QList<int>({Qt::Sunday, Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday}));

    // A plain daily trigger at 08:45 would start ringing weeks too soon; the first ring must wait
    // for the first due date, 20 April.
    const TeacherTodo later = savedWith("下月开始", ms(2026, 4, 20, 9, 0), TodoRemind::Min15, TodoRepeat::Daily);
    EXPECT_EQ(center().nextFireDate("kivora.todo." + later.localId + ".0"), at(2026, 4, 20, 8, 45));
}

TEST_F(TodoRemindersTest, AClassSwitchLeavesOnlyTheCurrentClassesRequestsAndTheBadgeFollows)
{
    savedWith("本班", ms(2026, 3, 11, 12, 0), TodoRemind::AtDue);
    EXPECT_EQ(identifiers().size(), 1);
    // Due today at noon, so it counts towards the badge.
    EXPECT_EQ(center().badgeCount(), 1);
    ClassStore::shared().switchTo(addClass("二班"));
    reminders().syncAll();
    EXPECT_TRUE(identifiers().isEmpty());
    EXPECT_EQ(center().badgeCount(), 0);
    // Gives the second class a request and a badge of its own, so that the empty results after
    // leaving show the sync clearing them.
    savedWith("二班的事", ms(2026, 3, 11, 12, 0), TodoRemind::AtDue);
    leaveWithoutClass();
    reminders().syncAll();
    EXPECT_TRUE(identifiers().isEmpty());
    EXPECT_EQ(center().badgeCount(), 0);
}

TEST_F(TodoRemindersTest, AnsweringMarkDoneCompletesOrRollsOnlyTheOccurrenceShown)
{
    const TeacherTodo once = savedWith("交材料", ms(2026, 3, 11, 11, 0), TodoRemind::AtDue);
    const TeacherTodo daily = savedWith("晨检", ms(2026, 3, 11, 11, 0), TodoRemind::AtDue, TodoRepeat::Daily);
    Clock::setFixed(at(2026, 3, 11, 11, 0));
    center().deliverDueNotifications();
    // Guards the indexing below; the one-off to-do was saved first and is expected at index 0, the
    // daily one at index 1.
    ASSERT_EQ(presenter.shown.size(), 2);
    EXPECT_EQ(presenter.shown[0].actions.size(), 1);
    EXPECT_EQ(presenter.shown[0].actions[0].title, "标为完成");

    presenter.shown[0].answer("kivora.todo.done");
    presenter.shown[1].answer("kivora.todo.done");
    EXPECT_TRUE(todos().load(once.localId)->isDone());
    // The daily to-do is not finished but moves on a day, from 11 to 12 March, and its request
    // follows the new due time.
    EXPECT_EQ(todos().load(daily.localId)->dueAt, ms(2026, 3, 12, 11, 0));
    EXPECT_EQ(center().nextFireDate("kivora.todo." + daily.localId + ".0"), at(2026, 3, 12, 11, 0));

    // The same notifications answered again change nothing.
    presenter.shown[0].answer("kivora.todo.done");
    // An answer belongs to the occurrence it was shown for. The daily to-do is now due on 12
    // March, so the notification of 11 March must not move it again; a bare toggle would also have
    // reopened the one-off.
    presenter.shown[1].answer("kivora.todo.done");
    EXPECT_TRUE(todos().load(once.localId)->isDone());
    EXPECT_EQ(todos().load(daily.localId)->dueAt, ms(2026, 3, 12, 11, 0));
}

TEST_F(TodoRemindersTest, AClickBringsTheWindowForwardAndOpensTheToDoList)
{
    savedWith("交材料", ms(2026, 3, 11, 11, 0), TodoRemind::AtDue);
    int broughtForward = 0;
    reminders().bringAppForward = [&] { ++broughtForward; };
    QStringList opened;
    NotificationCenter::shared().addObserver(StoreNotifications::macSelectFeature, observer.get(),
                                             [&](const QVariantMap& info) {
                                                 opened << info.value(StoreNotifications::selectFeatureObjectKey).toString();
                                             });
    Clock::setFixed(at(2026, 3, 11, 11, 0));
    center().deliverDueNotifications();
    ASSERT_EQ(presenter.shown.size(), 1);
    // The default action stands for a click on the notification itself rather than on its button.
    presenter.shown[0].answer(LocalNotificationCenter::defaultActionIdentifier);
    ASSERT_TRUE(UiTest::waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"待办"});
    EXPECT_EQ(broughtForward, 1);
}

TEST_F(TodoRemindersTest, ASyncFromAnotherThreadRebuildsOnTheMainThread)
{
    // Without the hook the save below schedules nothing, so the request that appears later can
    // come only from the worker's sync.
    TodoResyncHooks::shared().syncReminders = {};
    TeacherTodo reminded = draft("交材料", ms(2026, 3, 11, 11, 0));
    reminded.remind = TodoRemind::AtDue;
    todos().save(reminded);
    EXPECT_TRUE(identifiers().isEmpty());
    std::thread worker([] { TodoReminderService::shared().syncAll(); });
    worker.join();
    // The worker has finished, but the main thread has not run its event loop since, so the
    // rebuild is still waiting. The wait below runs the loop and lets it happen.
    EXPECT_TRUE(identifiers().isEmpty()) << "nothing happens off the main thread";
    ASSERT_TRUE(UiTest::waitUntil([] { return identifiers().size() == 1; }));
}

TEST_F(TodoRemindersTest, PermissionAnswersArriveOnTheMainThread)
{
    std::optional<bool> answer;
    reminders().requestIfNeeded([&](bool granted) { answer = granted; });
    // Callers may rely on the answer coming after the call returns, so state they set up right
    // after asking is in place by then.
    EXPECT_FALSE(answer) << "answered later, never within the call";
    ASSERT_TRUE(UiTest::waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    center().setAuthorizationForTesting(PlatformAuthorization::Denied);
    // Without the reset the wait below would pass at once on the earlier answer.
    answer.reset();
    reminders().requestIfNeeded([&](bool granted) { answer = granted; });
    ASSERT_TRUE(UiTest::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}
