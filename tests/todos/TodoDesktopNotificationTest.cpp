#include "FakeNotificationPresenter.h"
#include "TodoTestSupport.h"
#include "UiTestHelpers.h"
#include "platform/FreedesktopNotificationPresenter.h"
#include "platform/LocalNotificationCenter.h"
#include "todos/TodoReminderService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>

// A stand-in for the desktop's notification server, on its own connection to
// the session bus, that records what it is asked to show, or refuses it.
class StandInNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The id is the one returned to the caller, and a later action signal has to name it.
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };

    // A QDBusConnection is a handle to a shared connection, so signals sent through this copy
    // leave on the same connection that owns the service name.
    explicit StandInNotificationServer(QDBusConnection connection)
        : connection_(std::move(connection))
    {
    }

    // Plays the part of a user clicking a button. Path, interface, signal name and the order of id
    // and action must all match what a client of the notification service listens for.
    void emitActionInvoked(uint id, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(FreedesktopNotificationPresenter::objectPath,
                                                         "org.freedesktop.Notifications", "ActionInvoked");
        signal << id << action;
        connection_.send(signal);
    }

    QList<Shown> shown;
    bool refuses = false;

public Q_SLOTS:
    // The parameter types and their order make up the D-Bus signature, so the unused ones have to
    // stay for calls to find this slot.
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(appName) Q_UNUSED(replacesId) Q_UNUSED(icon) Q_UNUSED(hints) Q_UNUSED(timeout)
        if (refuses) {
            // The error is the reply to the call. Qt then ignores the slot's return value, so the
            // 0 below is not sent.
            sendErrorReply(QDBusError::LimitsExceeded, QStringLiteral("too many notifications"));
            return 0;
        }
        // Counted from 1, because a notification server does not hand out 0 as an id.
        const uint id = uint(shown.size()) + 1;
        shown.append({id, summary, body, actions});
        return id;
    }
    // Announcing "actions" tells clients that buttons can be shown.
    QStringList GetCapabilities() { return {"actions", "body"}; }

private:
    QDBusConnection connection_;
};

class TodoDesktopNotificationTest : public TodoTest {
protected:
    // A skip here also skips the test body, so the tests can take the bus for granted.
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
    // A named connection of its own makes the server look like another program on the bus. The
    // same name closes it at the end.
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in");
    StandInNotificationServer server(connection);
    // The object goes first, so that a call arriving as soon as the service name appears finds a
    // receiver.
    ASSERT_TRUE(connection.registerObject(FreedesktopNotificationPresenter::objectPath, &server,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(FreedesktopNotificationPresenter::serviceName));

    TeacherTodo todo = draft("交材料", ms(2026, 3, 11, 11, 0));
    todo.remind = TodoRemind::AtDue;
    saved(todo);
    // Moving the clock to the due time makes the reminder due without real waiting.
    Clock::setFixed(at(2026, 3, 11, 11, 0));
    LocalNotificationCenter::shared().deliverDueNotifications();

    ASSERT_TRUE(UiTest::waitUntil([&] { return !server.shown.isEmpty(); }));
    EXPECT_EQ(server.shown[0].summary, "待办提醒");
    EXPECT_EQ(server.shown[0].body, "其他：交材料");
    // Ids and labels alternate in one flat list, so these four strings are two actions, the
    // default one with an empty label.
    EXPECT_EQ(server.shown[0].actions, QStringList({"default", "", "kivora.todo.done", "标为完成"}));
    // Let the reply with the notification's id reach the presenter first.
    UiTest::waitUntil([] { return false; }, 200);
    server.emitActionInvoked(server.shown[0].id, "kivora.todo.done");
    ASSERT_TRUE(UiTest::waitUntil([&] { return todos().load(todo.localId)->isDone(); }));
    // Gives the name back, since the next test begins with no service on the bus.
    connection.unregisterService(FreedesktopNotificationPresenter::serviceName);
    QDBusConnection::disconnectFromBus("stand-in");
}

// Without the notification service on the bus, or with one that refuses the
// notification, the reminder goes to the program's own presenter instead of
// nowhere, and its "标为完成" still reaches the to-do.
TEST_F(TodoDesktopNotificationTest, AReminderNoServiceShowsComesToTheProgramsOwnPresenter)
{
    // Only borrowed: the presenter is handed over to the notification centre. It stays null until
    // the factory has run, so the wait below checks it first.
    FakeNotificationPresenter* inProgram = nullptr;
    LocalNotificationCenter::shared().setFallbackPresenterFactory([&inProgram] {
        auto presenter = std::make_unique<FakeNotificationPresenter>();
        inProgram = presenter.get();
        return presenter;
    });
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in");
    StandInNotificationServer server(connection);
    server.refuses = true;
    ASSERT_TRUE(connection.registerObject(FreedesktopNotificationPresenter::objectPath, &server,
                                          QDBusConnection::ExportAllSlots));
    // The order matters, because the name is registered in the second pass and stays registered
    // until after the loop.
    for (const bool serviceOnTheBus : {false, true}) {
        SCOPED_TRACE(serviceOnTheBus ? "a service that refuses it" : "no service on the bus");
        if (serviceOnTheBus) {
            ASSERT_TRUE(connection.registerService(FreedesktopNotificationPresenter::serviceName));
        }
        // The first pass leaves the clock at 11:00. Going back to 10:00 puts the due time ahead
        // again when the next to-do is saved.
        Clock::setFixed(at(2026, 3, 11, 10, 0));
        TeacherTodo todo = draft("交材料", ms(2026, 3, 11, 11, 0));
        todo.remind = TodoRemind::AtDue;
        saved(todo);
        Clock::setFixed(at(2026, 3, 11, 11, 0));
        LocalNotificationCenter::shared().deliverDueNotifications();

        ASSERT_TRUE(UiTest::waitUntil([&] { return inProgram && !inProgram->shown.isEmpty(); }, 8000));
        EXPECT_EQ(inProgram->shown[0].content.body, "其他：交材料");
        // Only the "done" action is passed here; the default entry seen on the bus is not part of
        // this list.
        ASSERT_EQ(inProgram->shown[0].actions.size(), 1);
        inProgram->shown[0].answer(inProgram->shown[0].actions[0].identifier);
        EXPECT_TRUE(todos().load(todo.localId)->isDone());
        // Otherwise the record of this pass would satisfy the wait of the next one at once.
        inProgram->shown.clear();
    }
    connection.unregisterService(FreedesktopNotificationPresenter::serviceName);
    QDBusConnection::disconnectFromBus("stand-in");
    // The factory holds a reference to a local variable of this test, so it must not outlive it.
    LocalNotificationCenter::shared().setFallbackPresenterFactory({});
}

#include "TodoDesktopNotificationTest.moc"
