#pragma once

#include "StudentStoreFixture.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStore.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <ostream>

// Lets Qt strings be streamed into assertion messages.
inline std::ostream& operator<<(std::ostream& stream, const QString& text)
{
    return stream << text.toStdString();
}

// A spoken time whose minute stands right before 开, 开会 or 开班会, and the
// due it gives on Wednesday 11 March 2026 at 10:00: the minute is kept.
struct MinuteBeforeOpenCase {
    QString sentence;
    QDateTime due;
};

inline QList<MinuteBeforeOpenCase> minuteBeforeOpenCases()
{
    const struct {
        QString words;
        int minute;
    } minutes[] = {{"半", 30}, {"一刻", 15}, {"三刻", 45}, {"二十分", 20}, {"20分", 20}, {"五分", 5}};
    const struct {
        QString words;
        int hour;
    } hours[] = {{"明天八点", 8}, {"明天下午三点", 15}};
    QList<MinuteBeforeOpenCase> cases;
    for (const auto& hour : hours) {
        for (const auto& minute : minutes) {
            for (const QString& after :
                 {QStringLiteral("开"), QStringLiteral("开会"), QStringLiteral("开班会")}) {
                cases.append({hour.words + minute.words + after,
                              QDateTime(QDate(2026, 3, 12), QTime(hour.hour, minute.minute))});
            }
        }
    }
    cases.append({"下周三下午四点半开家长会", QDateTime(QDate(2026, 3, 18), QTime(16, 30))});
    cases.append({"明天8:30开会", QDateTime(QDate(2026, 3, 12), QTime(8, 30))});
    return cases;
}

// A migrated database with one current class and the time held at Wednesday
// 11 March 2026, 10:00. Every change notification and re-sync the to-do store
// sets off is recorded in `events`, in order.
class TodoTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(at(2026, 3, 11, 10, 0));
        observer = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::todoDidChange, observer.get(),
                                                 [this](const QVariantMap&) { events << "changed"; });
        TodoResyncHooks& hooks = TodoResyncHooks::shared();
        hooks = TodoResyncHooks{};
        hooks.syncReminders = [this] { events << "reminders"; };
        hooks.syncCalendar = [this] { events << "calendar"; };
        hooks.removeCalendarEvent = [this](const QString& id) { events << "remove " + id; };
    }

    void TearDown() override
    {
        TodoResyncHooks::shared() = TodoResyncHooks{};
        observer.reset();
        StudentStoreFixture::TearDown();
    }

    static QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    }
    static qint64 ms(int year, int month, int day, int hour, int minute)
    {
        return at(year, month, day, hour, minute).toMSecsSinceEpoch();
    }

    static TodoStore& todos() { return TodoStore::shared(); }

    TeacherTodo draft(const QString& title, std::optional<qint64> due = std::nullopt) const
    {
        TeacherTodo todo = TeacherTodo::blank(classId);
        todo.title = title;
        todo.dueAt = due;
        return todo;
    }

    // Saves and returns the stored row; the recorded events are cleared.
    TeacherTodo saved(const TeacherTodo& todo)
    {
        todos().save(todo);
        events.clear();
        return *todos().load(todo.localId);
    }

    static QStringList titles(const QList<TeacherTodo>& todos)
    {
        QStringList result;
        for (const TeacherTodo& todo : todos) {
            result << todo.title;
        }
        return result;
    }

    static void leaveWithoutClass() { UserDefaults::standard().remove(ClassStore::currentClassKey); }

    QStringList events;
    std::unique_ptr<QObject> observer;
};
