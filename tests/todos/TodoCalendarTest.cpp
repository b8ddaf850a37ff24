/*
 * Saves, changes and deletes to-dos, then reads the resulting calendar file with Python's
 * icalendar module, so the format is judged by a reader independent of the code that wrote it. The
 * fixture connects the to-do hooks to the calendar service, which lets an ordinary save or delete
 * update the file. Beside the file, the tests check the dictionary of to-do ids that the service
 * keeps in UserDefaults, since the two must agree. The stores are shared objects, so forced
 * permissions and write failures have to be lifted around each test.
 */
#include "ExternalTool.h"
#include "TodoTestSupport.h"
#include "UiTestHelpers.h"
#include "platform/CalendarStore.h"
#include "todos/TodoCalendarService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reads the calendar file with python3's icalendar module: one object per
// event with its fields as text.
const char* const readEvents = R"(
import json, sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
events = []
for e in cal.walk('VEVENT'):
    alarms = e.walk('VALARM')
    start, end = e.decoded('DTSTART'), e.decoded('DTEND')
    rule = e.get('RRULE')
    events.append({
        'uid': str(e.get('UID')),
        'summary': str(e.get('SUMMARY')),
        'start': start.isoformat(),
        'minutes': int((end - start).total_seconds() // 60),
        'description': str(e.get('DESCRIPTION')),
        'alarms': len(alarms),
        'trigger': int(alarms[0].decoded('TRIGGER').total_seconds()) if alarms else None,
        'rrule': rule.to_ical().decode() if rule is not None else '',
    })
print(json.dumps({'name': str(cal.get('X-WR-CALNAME')), 'events': events}))
)";

} // namespace

class TodoCalendarTest : public TodoTest {
protected:
    // The calendar store is shared between tests, so it is emptied and its two test switches are
    // put back before the hooks can start a sync.
    void SetUp() override
    {
        TodoTest::SetUp();
        calendarStore().reset();
        calendarStore().setAuthorizationForTesting(std::nullopt);
        calendarStore().failWritesForTesting(false);
        TodoResyncHooks& hooks = TodoResyncHooks::shared();
        // The hooks capture nothing and look up the shared service when called, so they hold no
        // reference to this fixture.
        hooks.syncCalendar = [] { TodoCalendarService::shared().syncAll(); };
        hooks.removeCalendarEvent = [](const QString& id) { TodoCalendarService::shared().remove(id); };
    }
    // The empty removal handler replaces the one the class deletion test installs, so that
    // deleting a class later does not reach the calendar through it.
    void TearDown() override
    {
        calendarStore().setAuthorizationForTesting(std::nullopt);
        calendarStore().failWritesForTesting(false);
        ClassStore::shared().setTodoCalendarRemoval({});
        TodoTest::TearDown();
    }

    static CalendarStore& calendarStore() { return CalendarStore::shared(); }

    // Stores a dated to-do with the calendar mark and returns the saved copy, whose id the tests
    // use afterwards. The fixed kind shows up in the event's summary: the title "听课" becomes
    // "备课：听课".
    TeacherTodo marked(const QString& title, qint64 due, TodoRemind remind = TodoRemind::None,
                       TodoRepeat rule = TodoRepeat::None)
    {
        TeacherTodo todo = draft(title, due);
        todo.calendarSync = true;
        todo.remind = remind;
        todo.repeatRule = rule;
        todo.kindRaw = "prepare";
        return saved(todo);
    }

    // Runs the script in a new process on each call, so the answer is the file's state at that
    // moment. With -c, the calendar path is sys.argv[1]. If the script fails, the exit code
    // expectation reports it and the unreadable output becomes an empty object, so the callers go
    // on with no events.
    QJsonObject readBack() const
    {
        // The distribution's interpreter, which has the icalendar package setup.sh installs.
        const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        const ToolResult result = runTool(python, {"-c", readEvents, calendarStore().filePath()});
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        return QJsonDocument::fromJson(result.output).object();
    }
    QJsonArray events() const { return readBack().value("events").toArray(); }

    // The dictionary is keyed by to-do id, so its keys tell which to-dos the service still
    // remembers an event for.
    static QStringList storedTodoIds()
    {
        return UserDefaults::standard().dictionary(TodoCalendarService::idKey).keys();
    }
};

TEST_F(TodoCalendarTest, MarkedOpenToDosBecomeEventsThatAnIndependentReaderUnderstands)
{
    // Built by hand because marked() sets neither urgency nor a note.
    TeacherTodo urgent = draft("听课", ms(2026, 3, 12, 9, 0));
    urgent.kindRaw = "prepare";
    urgent.calendarSync = true;
    urgent.isUrgent = true;
    urgent.note = "带上听课本";
    urgent.remind = TodoRemind::NightBefore;
    saved(urgent);
    const TeacherTodo plain = marked("听课", ms(2026, 3, 13, 9, 0), TodoRemind::None, TodoRepeat::Daily);
    marked("周会", ms(2026, 3, 16, 8, 0), TodoRemind::AtDue, TodoRepeat::Weekly);
    marked("早读", ms(2026, 3, 16, 7, 30), TodoRemind::Min15, TodoRepeat::Weekdays);
    // This one has a date but no calendar mark, which is why five saved to-dos give four events.
    saved(draft("不写入", ms(2026, 3, 12, 9, 0)));

    const QJsonObject calendar = readBack();
    EXPECT_EQ(calendar.value("name").toString(), "Kivora");
    const QJsonArray all = calendar.value("events").toArray();
    ASSERT_EQ(all.size(), 4);
    // The key joins summary and repeat rule with nothing between them, so one lookup checks both.
    // An event that does not repeat is found by its summary alone.
    QHash<QString, QJsonObject> bySummary;
    for (const QJsonValue& value : all) {
        bySummary.insert(value.toObject().value("summary").toString() + value.toObject().value("rrule").toString(),
                         value.toObject());
    }
    const QJsonObject first = bySummary.value("紧急：备课 听课");
    EXPECT_EQ(first.value("start").toString(), "2026-03-12T09:00:00");
    // A to-do has a due time but no length, so its event lasts a fixed half hour.
    EXPECT_EQ(first.value("minutes").toInt(), 30);
    // The note sits between the source line and the id line. Without a note that line is left out
    // altogether, as the daily event below shows.
    EXPECT_EQ(first.value("description").toString(),
              "来自「Kivora」\n带上听课本\nkivora-todo-id:" + urgent.localId);
    EXPECT_EQ(first.value("alarms").toInt(), 1);
    // The trigger is relative to the start: 13 hours before 09:00 is 20:00 on the evening before.
    EXPECT_EQ(first.value("trigger").toInt(), -13 * 3600);
    const QJsonObject daily = bySummary.value("备课：听课FREQ=DAILY");
    EXPECT_EQ(daily.value("trigger").toInt(), 0);
    EXPECT_EQ(daily.value("description").toString(), "来自「Kivora」\nkivora-todo-id:" + plain.localId);
    EXPECT_TRUE(bySummary.contains("备课：周会FREQ=WEEKLY"));
    EXPECT_TRUE(bySummary.contains("备课：早读FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"));
    EXPECT_EQ(fileMode(calendarStore().filePath()), 0600);
    EXPECT_EQ(UserDefaults::standard().string(TodoCalendarService::calKey),
              *calendarStore().calendarIdentifier());
}

TEST_F(TodoCalendarTest, EventsFollowTheirToDosAndLeaveWithTheirIds)
{
    // Each of the four leaves the calendar in its own way: done, unmarked, unmarked with its date
    // removed, or deleted.
    const TeacherTodo done = marked("交材料", ms(2026, 3, 12, 9, 0));
    const TeacherTodo unmarked = marked("开会", ms(2026, 3, 12, 10, 0));
    const TeacherTodo undated = marked("家访", ms(2026, 3, 12, 11, 0));
    const TeacherTodo deleted = marked("值班", ms(2026, 3, 12, 12, 0));
    // Saving an unchanged to-do must find its old event again. A new uid would mean the event had
    // been replaced instead of kept.
    const QString firstUid = events().at(0).toObject().value("uid").toString();
    todos().save(*todos().load(done.localId));
    EXPECT_EQ(events().size(), 4);
    EXPECT_EQ(events().at(0).toObject().value("uid").toString(), firstUid);

    todos().toggleDone(done.localId);
    TeacherTodo off = *todos().load(unmarked.localId);
    off.calendarSync = false;
    todos().save(off);
    TeacherTodo noDue = *todos().load(undated.localId);
    noDue.calendarSync = false;
    noDue.dueAt.reset();
    todos().save(noDue);
    todos().deleteTodo(deleted.localId);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(storedTodoIds().isEmpty());
}

TEST_F(TodoCalendarTest, WritesOnlyWhenSomethingChangedAndKeepsForeignEvents)
{
    // The file exists before the first sync and holds an event of another program, which has no
    // stored to-do id.
    QFile file(calendarStore().filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:foreign\r\n"
               "SUMMARY:家长会\r\nDTSTAMP:20260301T000000Z\r\nDTSTART:20260320T190000\r\n"
               "DTEND:20260320T200000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Closing flushes the text to disk before the save below makes the service read the file.
    file.close();
    const TeacherTodo todo = marked("听课", ms(2026, 3, 12, 9, 0));
    // Taken after the first save, so the write that added the event is not counted. The full sync
    // and the unchanged save after it must leave this number as it is.
    const int writes = calendarStore().writeCount();
    TodoCalendarService::shared().syncAll();
    todos().save(*todos().load(todo.localId));
    EXPECT_EQ(calendarStore().writeCount(), writes) << "an unchanged calendar is not written again";
    todos().deleteTodo(todo.localId);
    const QJsonArray left = events();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).toObject().value("uid").toString(), "foreign");
}

TEST_F(TodoCalendarTest, AnIdIsForgottenOnlyOnceItsEventLeftTheFile)
{
    const TeacherTodo todo = marked("听课", ms(2026, 3, 12, 9, 0));
    // The to-do is deleted while the file cannot be written. Its event stays, and so must the id,
    // as it is what leads a later attempt to that event.
    calendarStore().failWritesForTesting(true);
    todos().deleteTodo(todo.localId);
    EXPECT_EQ(events().size(), 1);
    EXPECT_EQ(storedTodoIds(), QStringList{todo.localId});
    calendarStore().failWritesForTesting(false);
    // The to-do itself is gone by now, so the removal is asked for by id.
    TodoCalendarService::shared().remove(todo.localId);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(storedTodoIds().isEmpty());
}

TEST_F(TodoCalendarTest, ClassesKeepTheirEventsUntilTheClassIsDeleted)
{
    // Deleting a class reports its to-dos through the class store's own handler, not through the
    // hooks set up in the fixture.
    ClassStore::shared().setTodoCalendarRemoval(
        [](const QString& id) { TodoCalendarService::shared().remove(id); });
    const QString first = classId;
    marked("一班的事", ms(2026, 3, 12, 9, 0));
    const QString second = addClass("二班");
    ClassStore::shared().switchTo(second);
    marked("二班的事", ms(2026, 3, 12, 10, 0));
    // Run while the second class is current. A sync that took every to-do outside the current
    // class for deleted would drop the first class's event here.
    TodoCalendarService::shared().syncAll();
    EXPECT_EQ(events().size(), 2) << "the other class's event stays while it is not current";
    ClassStore::shared().deleteClass(first);
    const QJsonArray left = events();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).toObject().value("summary").toString(), "备课：二班的事");
}

TEST_F(TodoCalendarTest, WithoutAccessNothingIsWrittenAndTheSwitchAsksAgain)
{
    // Denied before the save, so the sync it starts leaves neither a file nor an id.
    calendarStore().setAuthorizationForTesting(PlatformAuthorization::Denied);
    marked("听课", ms(2026, 3, 12, 9, 0));
    EXPECT_FALSE(QFile::exists(calendarStore().filePath()));
    EXPECT_TRUE(storedTodoIds().isEmpty());
    // Empty until the callback has run, which keeps a refusal apart from an answer still to come.
    std::optional<bool> answer;
    TodoCalendarService::shared().requestIfNeeded([&](bool granted) { answer = granted; });
    ASSERT_TRUE(UiTest::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}
