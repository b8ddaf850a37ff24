#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct LocalNotificationResponse;
struct TeacherTodo;

// Turns the open to-dos of the current class into local notifications, keeps
// the badge and answers "标为完成" and clicks. The pending requests are the
// only record: every sync rebuilds them from the to-dos, on the main thread.
class TodoReminderService {
public:
    static inline const QString prefix = QStringLiteral("kivora.todo.");
    static inline const QString categoryIdentifier = QStringLiteral("kivora.todo");
    static inline const QString doneActionIdentifier = QStringLiteral("kivora.todo.done");
    static inline const QString userInfoKey = QStringLiteral("todoLocalId");

    static TodoReminderService& shared();

    // Registers the category with its action and the answer handler, then refreshes the badge.
    void setup();
    // Removes every pending to-do request and schedules those of the current class's open to-dos.
    void syncAll();
    // `completion` (optional) learns on the main thread whether notifications are allowed.
    void requestIfNeeded(std::function<void(bool granted)> completion = {});
    // The badge becomes TodoStore::badgeCount(), or 0 when it cannot be read.
    void refreshBadge();
    void handleResponse(const LocalNotificationResponse& response);

    // Set by the shell: brings the main window forward for a clicked notification.
    std::function<void()> bringAppForward;

    TodoReminderService(const TodoReminderService&) = delete;
    TodoReminderService& operator=(const TodoReminderService&) = delete;

private:
    TodoReminderService() = default;

    void rebuild();
    void schedule(const TeacherTodo& todo, const QDateTime& now);
    void openTodoList();
};
