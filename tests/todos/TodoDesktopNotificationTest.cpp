#include "TodoTestSupport.h"
#include "UiTestHelpers.h"
#include "platform/FreedesktopNotificationPresenter.h"
#include "platform/LocalNotificationCenter.h"
#include "todos/TodoReminderService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

// A stand-in for the desktop's notification server, on its own connection to
// the session bus, that records what it is asked to show.
class StandInNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };

    explicit StandInNotificationServer(QDBusConnection connection)
        : connection_(std::move(connection))
    {
    }

    void emitActionInvoked(uint id, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(FreedesktopNotificationPresenter::objectPath,
                                                         "org.freedesktop.Notifications", "ActionInvoked");
        signal << id << action;
        connection_.send(signal);
    }

    QList<Shown> shown;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(appName) Q_UNUSED(replacesId) Q_UNUSED(icon) Q_UNUSED(hints) Q_UNUSED(timeout)
        const uint id = uint(shown.size()) + 1;
        shown.append({id, summary, body, actions});
        return id;
    }
    QStringList GetCapabilities() { return {"actions", "body"}; }

private:
    QDBusConnection connection_;
};

class TodoDesktopNotificationTest : public TodoTest {
protected:
    void SetUp() override
    {
        TodoTest::SetUp();
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "needs a session bus (ctest runs it under dbus-run-session)";
        }
        TodoResyncHooks::shared().syncReminders = [] { TodoReminderService::shared().syncAll(); };
        TodoReminderService::shared().setup();
    }
};

TEST_F(TodoDesktopNotificationTest, RemindersGoThroughTheNotificationServiceAndItsActionsComeBack)
{
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in");
    StandInNotificationServer server(connection);
    ASSERT_TRUE(connection.registerObject(FreedesktopNotificationPresenter::objectPath, &server,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(FreedesktopNotificationPresenter::serviceName));

    TeacherTodo todo = draft("交材料", ms(2026, 3, 11, 11, 0));
    todo.remind = TodoRemind::AtDue;
    saved(todo);
    Clock::setFixed(at(2026, 3, 11, 11, 0));
    LocalNotificationCenter::shared().deliverDueNotifications();

    ASSERT_TRUE(UiTest::waitUntil([&] { return !server.shown.isEmpty(); }));
    EXPECT_EQ(server.shown[0].summary, "待办提醒");
    EXPECT_EQ(server.shown[0].body, "其他：交材料");
    EXPECT_EQ(server.shown[0].actions, QStringList({"default", "", "kivora.todo.done", "标为完成"}));
    // Let the reply with the notification's id reach the presenter first.
    UiTest::waitUntil([] { return false; }, 200);
    server.emitActionInvoked(server.shown[0].id, "kivora.todo.done");
    ASSERT_TRUE(UiTest::waitUntil([&] { return todos().load(todo.localId)->isDone(); }));
    connection.unregisterService(FreedesktopNotificationPresenter::serviceName);
    QDBusConnection::disconnectFromBus("stand-in");
}

#include "TodoDesktopNotificationTest.moc"
