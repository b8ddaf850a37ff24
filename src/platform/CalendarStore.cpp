/*
 * Keeps the program's events in one iCalendar file, Kivora.ics in the Documents folder, and
 * converts between CalendarEvent and libical components. Reads and edits start at loaded(), which
 * reuses the parsed tree while the file's presence, time and size are unchanged. save() and
 * remove() edit that tree in memory, and commit() writes it out only when its text differs from
 * the last text read or written. Several edits can share one write by passing commitNow as false
 * and calling commit() at the end.
 */
#include "platform/CalendarStore.h"

#include "platform/AppPaths.h"
#include "platform/CalendarStoreError.h"
#include "platform/ClockOnDay.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>
#include <cstdlib>
#include <libical/ical.h>

namespace {

const char* const calendarIdProperty = "X-WR-RELCALID";
// Index 0 is Monday, so a QDate weekday maps to weekday - 1.
const QStringList weekdayCodes{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// The caller owns the property until it is added to a component, which then frees it.
icalproperty* extensionProperty(const char* name, const QString& value)
{
    icalproperty* property = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(property, name);
    return property;
}

// Each call draws a new calendar id, which becomes lasting only once the calendar is written to
// the file.
icalcomponent* emptyCalendar()
{
    // The variadic list ends at a null pointer; the cast makes sure a full pointer is passed.
    icalcomponent* root = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                              icalproperty_new_prodid("-//Kivora//Kivora//ZH"),
                                              static_cast<void*>(nullptr));
    icalcomponent_add_property(root, extensionProperty("X-WR-CALNAME", CalendarStore::calendarTitle));
    icalcomponent_add_property(root, extensionProperty("X-APPLE-CALENDAR-COLOR", QStringLiteral("#7C3AED")));
    icalcomponent_add_property(root, extensionProperty(calendarIdProperty, newIdentifier()));
    return root;
}

QString serialized(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    const QString result = QString::fromUtf8(text);
    // The _r variant hands over a buffer that the caller must free.
    std::free(text);
    return result;
}

// The event as text without its time stamp, to tell whether a rewrite changes it.
QString contentOf(icalcomponent* event)
{
    // Long lines are folded as a line break plus a space. Unfolding them first keeps each property
    // on one line, so the filter removes a stamp whole and nothing else.
    QStringList lines = serialized(event).remove(QStringLiteral("\r\n ")).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("DTSTAMP")); });
    return lines.join(QLatin1Char('\n'));
}

// A local clock reading without a zone, so repeats keep their clock time across
// daylight-saving changes in whatever zone the teacher's calendar shows.
icaltimetype floatingTime(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    // The null time has no zone, and leaving it so is what makes the result floating.
    icaltimetype time = icaltime_null_time();
    time.year = local.date().year();
    time.month = local.date().month();
    time.day = local.date().day();
    time.hour = local.time().hour();
    time.minute = local.time().minute();
    time.second = local.time().second();
    return time;
}

// Turns a libical time into an instant. A time with a zone, UTC included, is converted through
// that zone; a floating one is read as this computer's local clock. A null time, or a clock
// reading that ClockOnDay::at() gives no result for, becomes an invalid QDateTime.
QDateTime localTime(const icaltimetype& time)
{
    if (icaltime_is_null_time(time)) {
        return {};
    }
    if (time.zone) {
        return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, time.zone));
    }
    return ClockOnDay::at(QDate(time.year, time.month, time.day), time.hour, time.minute, time.second)
        .value_or(QDateTime());
}

// Weekdays 1 and 3 give "FREQ=WEEKLY;BYDAY=MO,WE". Numbers outside 1 to 7 are dropped; if none
// remain, the plain weekly rule repeats on the start's weekday. A daily rule ignores the list.
QString ruleText(const CalendarRecurrence& recurrence)
{
    if (recurrence.frequency == CalendarRecurrence::Frequency::Daily) {
        return QStringLiteral("FREQ=DAILY");
    }
    QStringList days;
    for (const int weekday : recurrence.weekdays) {
        if (weekday >= 1 && weekday <= 7) {
            days << weekdayCodes[weekday - 1];
        }
    }
    return days.isEmpty() ? QStringLiteral("FREQ=WEEKLY") : QStringLiteral("FREQ=WEEKLY;BYDAY=") + days.join(',');
}

std::optional<CalendarRecurrence> recurrenceOf(icalcomponent* event)
{
    icalproperty* property = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!property) {
        return std::nullopt;
    }
    const icalrecurrencetype rule = icalproperty_get_rrule(property);
    CalendarRecurrence recurrence;
    recurrence.frequency = rule.freq == ICAL_DAILY_RECURRENCE ? CalendarRecurrence::Frequency::Daily
                                                              : CalendarRecurrence::Frequency::Weekly;
    // The array has a fixed size and marks its end with ICAL_RECURRENCE_ARRAY_MAX, so both limits
    // are checked.
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical counts 1 = Sunday.
        const int sundayFirst = int(icalrecurrencetype_day_day_of_week(rule.by_day[i]));
        // Back to Monday = 1: libical's Sunday 1 becomes 7, Monday 2 becomes 1 and Saturday 7
        // becomes 6.
        recurrence.weekdays << (sundayFirst == 1 ? 7 : sundayFirst - 1);
    }
    return recurrence;
}

icalcomponent* makeAlarm(const QString& title, qint64 offsetSeconds)
{
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger;
    // With the absolute time null, the trigger counts as a duration relative to the event's start:
    // -600 means ten minutes before.
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(int(offsetSeconds));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(title.toUtf8().constData()));
    return alarm;
}

// Builds a component that belongs to the caller until it is added to a calendar. It gets no time
// stamp here; save() adds one only after it has decided that the event really changed.
icalcomponent* makeEvent(const CalendarEvent& event)
{
    icalcomponent* component = icalcomponent_new_vevent();
    icalcomponent_set_uid(component, event.identifier.toUtf8().constData());
    icalcomponent_set_summary(component, event.title.toUtf8().constData());
    icalcomponent_add_property(component, icalproperty_new_dtstart(floatingTime(event.start)));
    icalcomponent_add_property(component, icalproperty_new_dtend(floatingTime(event.end)));
    icalcomponent_set_description(component, event.notes.toUtf8().constData());
    if (event.recurrence) {
        const QByteArray rule = ruleText(*event.recurrence).toUtf8();
        icalcomponent_add_property(component, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
    }
    if (event.alarmOffsetSeconds) {
        icalcomponent_add_component(component, makeAlarm(event.title, *event.alarmOffsetSeconds));
    }
    return component;
}

// The reverse of makeEvent(). Texts the component lacks come back empty, and only its first alarm
// is considered.
CalendarEvent eventFrom(icalcomponent* component)
{
    CalendarEvent event;
    event.identifier = QString::fromUtf8(icalcomponent_get_uid(component));
    event.title = QString::fromUtf8(icalcomponent_get_summary(component));
    event.start = localTime(icalcomponent_get_dtstart(component));
    event.end = localTime(icalcomponent_get_dtend(component));
    event.notes = QString::fromUtf8(icalcomponent_get_description(component));
    if (icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT)) {
        if (icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)) {
            event.alarmOffsetSeconds = icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
        }
    }
    event.recurrence = recurrenceOf(component);
    return event;
}

} // namespace

const QString CalendarStore::calendarTitle = QStringLiteral("Kivora");

// The calendar as last read or written, with what the file held then.
struct CalendarStore::Calendar {
    icalcomponent* root = nullptr;
    bool fileExists = false;
    QDateTime fileModified;
    qint64 fileSize = -1;
    // The tree's text at the last load or successful write; commit() compares against it to see
    // whether there is anything to write.
    QString written;

    // Frees the whole tree, so component pointers taken from it end with this object.
    ~Calendar() { icalcomponent_free(root); }

    // The result still belongs to the tree and must not be freed by the caller. Events without a
    // UID are passed over.
    icalcomponent* findEvent(const QString& identifier) const
    {
        const QByteArray uid = identifier.toUtf8();
        for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
            const char* eventUid = icalcomponent_get_uid(event);
            if (eventUid && uid == eventUid) {
                return event;
            }
        }
        return nullptr;
    }

    // Detached before it is freed, so the tree never keeps a pointer to a freed component.
    void drop(icalcomponent* event)
    {
        icalcomponent_remove_component(root, event);
        icalcomponent_free(event);
    }
};

CalendarStore& CalendarStore::shared()
{
    static CalendarStore instance;
    return instance;
}

// Constructor and destructor are defined below Calendar because destroying the cached calendar
// needs its complete type.
CalendarStore::CalendarStore() = default;
CalendarStore::~CalendarStore() = default;

QString CalendarStore::filePath() const
{
    return AppPaths::documentsDirectory() + QStringLiteral("/Kivora.ics");
}

PlatformAuthorization CalendarStore::authorizationStatus() const
{
    return testAuthorization_.value_or(PlatformAuthorization::Authorized);
}

// The answer is settled now but delivered through the application's event loop, so the completion
// never runs before this function returns. A status of NotDetermined counts as granted.
void CalendarStore::requestFullAccess(std::function<void(bool granted)> completion)
{
    const bool granted = authorizationStatus() == PlatformAuthorization::Authorized
                         || authorizationStatus() == PlatformAuthorization::NotDetermined;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [completion = std::move(completion), granted] { completion(granted); },
        Qt::QueuedConnection);
}

void CalendarStore::setAuthorizationForTesting(std::optional<PlatformAuthorization> status)
{
    testAuthorization_ = status;
}

// Forgets the cached tree together with edits not yet committed; the next use reads the file
// again.
void CalendarStore::reset()
{
    calendar_.reset();
}

// Gives the cached calendar, parsing the file again when it has changed on disk. A missing file
// yields an empty calendar in memory, and that one is cached too, so uncommitted edits survive
// until the first write. The reference holds only until the next reload, reset() or failed
// commit().
CalendarStore::Calendar& CalendarStore::loaded()
{
    const QFileInfo info(filePath());
    const bool unchanged = calendar_ && calendar_->fileExists == info.exists()
                           && calendar_->fileModified == info.lastModified() && calendar_->fileSize == info.size();
    if (unchanged) {
        return *calendar_;
    }
    auto calendar = std::make_unique<Calendar>();
    QFile file(filePath());
    if (info.exists() && file.open(QIODevice::ReadOnly)) {
        calendar->root = icalparser_parse_string(file.readAll().constData());
        if (calendar->root && icalcomponent_isa(calendar->root) != ICAL_VCALENDAR_COMPONENT) {
            icalcomponent_free(calendar->root);
            calendar->root = nullptr;
        }
    }
    calendar->fileExists = info.exists() && calendar->root;
    if (!calendar->root) {
        calendar->root = emptyCalendar();
    }
    calendar->fileModified = info.lastModified();
    calendar->fileSize = info.size();
    // Taken from the parsed tree rather than from the file's bytes, so a file that is merely
    // formatted differently does not count as changed.
    calendar->written = serialized(calendar->root);
    calendar_ = std::move(calendar);
    return *calendar_;
}

// Nothing is returned before the calendar has a file, since the id of an unwritten one is not
// lasting yet.
std::optional<QString> CalendarStore::calendarIdentifier()
{
    Calendar& calendar = loaded();
    if (!calendar.fileExists) {
        return std::nullopt;
    }
    for (icalproperty* property = icalcomponent_get_first_property(calendar.root, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(calendar.root, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(property), calendarIdProperty) == 0) {
            return QString::fromUtf8(icalproperty_get_x(property));
        }
    }
    // A calendar file without the id property is identified by its file name, "Kivora.ics".
    return QFileInfo(filePath()).fileName();
}

// Does not write again when the file is already there; a failed first write surfaces as the
// CalendarStoreError thrown by commit().
QString CalendarStore::makeCalendar()
{
    Calendar& calendar = loaded();
    if (!calendar.fileExists) {
        // Forces the first write even of an empty calendar.
        calendar.written.clear();
        commit();
    }
    return *calendarIdentifier();
}

std::optional<CalendarEvent> CalendarStore::event(const QString& identifier)
{
    icalcomponent* found = loaded().findEvent(identifier);
    if (!found) {
        return std::nullopt;
    }
    return eventFrom(found);
}

// Inserts the event or replaces the one with the same identifier, and returns the identifier,
// which is newly made when the given one is empty. With commitNow false the change stays in memory
// until a later commit().
QString CalendarStore::save(const CalendarEvent& given, bool commitNow)
{
    CalendarEvent event = given;
    if (event.identifier.isEmpty()) {
        event.identifier = newIdentifier();
    }
    Calendar& calendar = loaded();
    icalcomponent* replacement = makeEvent(event);
    icalcomponent* existing = calendar.findEvent(event.identifier);
    // An equal event keeps its old component and time stamp. The calendar's text then stays the
    // same and commit() has nothing to write for it; the unused replacement was never added, so it
    // is freed here.
    if (existing && contentOf(existing) == contentOf(replacement)) {
        icalcomponent_free(replacement);
    } else {
        if (existing) {
            calendar.drop(existing);
        }
        icalcomponent_set_dtstamp(replacement, icaltime_current_time_with_zone(icaltimezone_get_utc_timezone()));
        // From here the tree owns the replacement.
        icalcomponent_add_component(calendar.root, replacement);
    }
    if (commitNow) {
        commit();
    }
    return event.identifier;
}

// An unknown identifier is no error. With commitNow true the commit still runs, so edits left
// pending by earlier calls are written as well.
void CalendarStore::remove(const QString& identifier, bool commitNow)
{
    Calendar& calendar = loaded();
    if (icalcomponent* found = calendar.findEvent(identifier)) {
        calendar.drop(found);
    }
    if (commitNow) {
        commit();
    }
}

void CalendarStore::commit()
{
    Calendar& calendar = loaded();
    const QString text = serialized(calendar.root);
    if (text == calendar.written) {
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure on the
    // way leaves the previous calendar file whole.
    QSaveFile file(filePath());
    // The chain stops at the first failing step. Permissions are narrowed before the text is
    // written, so the contents are not exposed even in the temporary file.
    const bool written = !failWrites_ && file.open(QIODevice::WriteOnly)
                         && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && file.write(text.toUtf8()) >= 0 && file.commit();
    if (!written) {
        // The edits did not reach the disk, so the tree holding them is dropped and the next call
        // starts again from the file. The calendar reference above is dead after this line.
        calendar_.reset();
        throw CalendarStoreError(QStringLiteral("无法写入日历文件"));
    }
    AppPaths::makeFilePrivate(filePath());
    ++writeCount_;
    // Read after the write and the permission change, so that the next loaded() recognises the
    // file as its own and keeps the tree.
    const QFileInfo info(filePath());
    calendar.fileExists = true;
    calendar.fileModified = info.lastModified();
    calendar.fileSize = info.size();
    calendar.written = text;
}
