/*
 * Keeps the pending local notifications, the badge and the user's answers in step with the stored
 * to-dos. A sync reads the open to-dos on the main thread, drops the pending requests that carry
 * the to-do prefix and adds new ones computed from each due, reminder and repeat rule. A request
 * carries its to-do's id in the user info, which the answer handler reads back to load and finish
 * that to-do. setup has to run before answers can arrive here, since it installs that handler.
 */
#include "todos/TodoReminderService.h"

#include "platform/Clock.h"
#include "platform/ClockOnDay.h"
#include "platform/LocalNotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "todos/MainThread.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoStore.h"

namespace {

LocalNotificationContent contentOf(const TeacherTodo& todo)
{
    return {todo.isUrgent ? QStringLiteral("紧急待办") : QStringLiteral("待办提醒"),
            todo.kindTitle() + QStringLiteral("：") + todo.title, TodoReminderService::categoryIdentifier,
            {{TodoReminderService::userInfoKey, todo.localId}}};
}

// The occurrences of a weekday to-do, Monday to Friday: the first due on or
// after the current one on each weekday, at its clock time.
QList<QDateTime> weekdayOccurrences(const QDateTime& due)
{
    const QDateTime local = due.toLocalTime();
    QList<QDateTime> occurrences;
    for (int weekday = Qt::Monday; weekday <= Qt::Friday; ++weekday) {
        // Days forward to this weekday, 0 to 6. For a due on Wednesday (3), Monday gives (1 - 3 +
        // 7) % 7 = 5, Wednesday 0 and Friday 2. Adding 7 keeps the left side of % from going
        // negative.
        const int ahead = (weekday - local.date().dayOfWeek() + 7) % 7;
        if (const auto occurrence = ClockOnDay::at(local.date().addDays(ahead), local.time())) {
            occurrences.append(*occurrence);
        }
    }
    return occurrences;
}

// Each occurrence rings at its own due moved by the reminder rule, so the
// first ring is never before the current due's.
QList<CalendarTrigger> triggersOf(const TeacherTodo& todo, const QDateTime& due, const QDateTime& now)
{
    const QDateTime fire = TodoReminds::fireTime(todo.remind, due);
    switch (todo.repeatRule) {
    case TodoRepeat::None:
        // A one-off whose ring time has passed gets no trigger; the repeating rules need no such
        // check because their triggers recur.
        if (fire > now) {
            return {CalendarTrigger::once(fire)};
        }
        return {};
    case TodoRepeat::Daily:
        return {CalendarTrigger::daily(fire)};
    case TodoRepeat::Weekly:
        return {CalendarTrigger::weekly(fire)};
    case TodoRepeat::Weekdays: {
        QList<CalendarTrigger> triggers;
        for (const QDateTime& occurrence : weekdayOccurrences(due)) {
            // The reminder rule is applied to each occurrence, so a night-before reminder for
            // Monday becomes a weekly trigger on Sunday at 20:00.
            triggers.append(CalendarTrigger::weekly(TodoReminds::fireTime(todo.remind, occurrence)));
        }
        return triggers;
    }
    }
    return {};
}

// A notification left on screen must not reopen a to-do finished meanwhile,
// nor move a repeating one on again once its occurrence was already done:
// the to-do's current due must not ring after the notification was shown.
bool answersCurrentOccurrence(const TeacherTodo& todo, const QDateTime& shownAt)
{
    if (todo.deletedAt || todo.isDone()) {
        return false;
    }
    // Example: a daily to-do due at 18:00 rings at its due on Monday and is then finished, which
    // moves its due to Tuesday 18:00. That is later than Monday 18:01, so the notification still
    // on screen no longer counts.
    const std::optional<QDateTime> due = todo.dueDateTime();
    // Without a repeat rule, a due or a valid shown time there is nothing to compare, and an open
    // to-do counts as current.
    if (todo.repeatRule == TodoRepeat::None || !due || !shownAt.isValid()) {
        return true;
    }
    // Notifications ring at the start of their minute.
    return TodoReminds::fireTime(todo.remind, *due) <= shownAt.addSecs(60);
}

} // namespace

TodoReminderService& TodoReminderService::shared()
{
    static TodoReminderService instance;
    return instance;
}

void TodoReminderService::setup()
{
    LocalNotificationCenter& center = LocalNotificationCenter::shared();
    center.setNotificationCategories({{categoryIdentifier, {{doneActionIdentifier, QStringLiteral("标为完成")}}}});
    center.setResponseHandler([this](const LocalNotificationResponse& response) { handleResponse(response); });
    refreshBadge();
}

void TodoReminderService::syncAll()
{
    MainThread::run([this] { rebuild(); });
}

void TodoReminderService::rebuild()
{
    QList<TeacherTodo> open;
    try {
        open = TodoStore::shared().list(false);
    } catch (const std::exception&) {
        // A list that cannot be read counts as empty, so the old requests are still removed and
        // none are added.
        open.clear();
    }
    LocalNotificationCenter& center = LocalNotificationCenter::shared();
    QStringList stale;
    for (const LocalNotificationRequest& request : center.pendingRequests()) {
        // Only identifiers with the to-do prefix are collected, so other pending requests stay
        // untouched.
        if (request.identifier.startsWith(prefix)) {
            stale.append(request.identifier);
        }
    }
    center.removePendingRequests(stale);
    const QDateTime now = Clock::now();
    for (const TeacherTodo& todo : open) {
        if (todo.remind != TodoRemind::None && !todo.isDone()) {
            schedule(todo, now);
        }
    }
    refreshBadge();
}

void TodoReminderService::schedule(const TeacherTodo& todo, const QDateTime& now)
{
    const std::optional<QDateTime> due = todo.dueDateTime();
    if (!due) {
        return;
    }
    const QList<CalendarTrigger> triggers = triggersOf(todo, *due, now);
    for (int index = 0; index < triggers.size(); ++index) {
        // The index gives the up to five triggers of a weekday to-do separate identifiers.
        LocalNotificationCenter::shared().add(
            {prefix + todo.localId + QLatin1Char('.') + QString::number(index), contentOf(todo), triggers[index]});
    }
}

void TodoReminderService::requestIfNeeded(std::function<void(bool granted)> completion)
{
    // Wraps the optional completion, so the branches below can answer without checking for an
    // empty function.
    auto answer = [completion](bool granted) {
        if (completion) {
            completion(granted);
        }
    };
    LocalNotificationCenter& center = LocalNotificationCenter::shared();
    switch (center.authorizationStatus()) {
    case PlatformAuthorization::Authorized:
        MainThread::later([answer] { answer(true); });
        return;
    case PlatformAuthorization::Denied:
    case PlatformAuthorization::Restricted:
        MainThread::later([answer] { answer(false); });
        return;
    case PlatformAuthorization::NotDetermined:
        center.requestAuthorization(answer);
        return;
    }
}

void TodoReminderService::refreshBadge()
{
    int count = 0;
    try {
        count = TodoStore::shared().badgeCount();
    } catch (const std::exception&) {
        count = 0;
    }
    MainThread::run([count] { LocalNotificationCenter::shared().setBadgeCount(count); });
}

void TodoReminderService::handleResponse(const LocalNotificationResponse& response)
{
    const QVariant idValue = response.request.content.userInfo.value(userInfoKey);
    // User info is untyped; a value that is not a string becomes an empty id, which never reaches
    // the store.
    const QString todoId = idValue.typeId() == QMetaType::QString ? idValue.toString() : QString();
    if (response.actionIdentifier == doneActionIdentifier && !todoId.isEmpty()) {
        try {
            const std::optional<TeacherTodo> todo = TodoStore::shared().load(todoId);
            // toggleDone works both ways and would reopen a finished to-do, so the stored state is
            // loaded and checked first.
            if (todo && answersCurrentOccurrence(*todo, response.date)) {
                TodoStore::shared().toggleDone(todoId);
            }
        } catch (const std::exception&) {
        }
        return;
    }
    if (response.actionIdentifier == LocalNotificationCenter::defaultActionIdentifier) {
        MainThread::later([this] { openTodoList(); });
    }
}

void TodoReminderService::openTodoList()
{
    if (bringAppForward) {
        bringAppForward();
    }
    StoreNotifications::postSelectFeature(QStringLiteral("待办"));
}
