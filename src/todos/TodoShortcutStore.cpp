/*
 * Reads and writes the shortcut list as one JSON array, whole at a time. Reading is all or
 * nothing: each entry must decode, or the built-in list stands in for the lot. Saving replaces the
 * array and then tells observers, who are expected to call `all()` again.
 */
#include "todos/TodoShortcutStore.h"

#include "platform/NotificationCenter.h"
#include "storage/RecordSync.h"
#include "storage/StoredJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <limits>

namespace {

// Bounds for the stored numbers, which are read as 64-bit values and then narrowed to `int`.
constexpr qint64 intMin = std::numeric_limits<int>::min();
constexpr qint64 intMax = std::numeric_limits<int>::max();

// All seven fields must be present and of the right type; nothing is filled in for a missing one.
std::optional<TodoShortcut> decodeShortcut(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto id = StoredJson::string(object, "id");
    const auto title = StoredJson::string(object, "title");
    const auto kindRaw = StoredJson::string(object, "kindRaw");
    const auto days = StoredJson::integer(object, "days", intMin, intMax);
    const auto hour = StoredJson::integer(object, "hour", intMin, intMax);
    const auto minute = StoredJson::integer(object, "minute", intMin, intMax);
    const auto remindRaw = StoredJson::string(object, "remindRaw");
    if (!value.isObject() || !id || !title || !kindRaw || !days || !hour || !minute || !remindRaw) {
        return std::nullopt;
    }
    return TodoShortcut{*id, *title, *kindRaw, int(*days), int(*hour), int(*minute), *remindRaw};
}

// Titles hold Chinese text and need UTF-8, while the kind and reminder codes are plain ASCII. A
// new id is made on each call.
TodoShortcut makeBuiltIn(const char* title, const char* kind, int days, int hour, int minute, const char* remind)
{
    return {RecordSync::newLocalId(), QString::fromUtf8(title), QString::fromLatin1(kind), days, hour, minute,
            QString::fromLatin1(remind)};
}

} // namespace

namespace TodoShortcutStore {

const QList<TodoShortcut>& builtIn()
{
    // Built on the first call and then kept, so restoring twice in one run yields the same ids.
    // The numbers are days from today, hour and minute: 1, 7, 30 is tomorrow at 7:30.
    static const QList<TodoShortcut> shortcuts{
        makeBuiltIn("今晚批改作业", "markHomework", 0, 21, 0, "min15"),
        makeBuiltIn("明天备课", "prepare", 1, 7, 30, "morning8"),
        makeBuiltIn("收未交作业", "collect", 0, 16, 30, "atDue"),
        makeBuiltIn("通知家长", "notifyParent", 0, 18, 0, "hour1"),
        makeBuiltIn("家访/谈话", "visit", 1, 16, 0, "morning8"),
        makeBuiltIn("教研会", "meeting", 1, 16, 0, "hour1"),
        makeBuiltIn("公开课准备", "openClass", 2, 8, 0, "nightBefore"),
        makeBuiltIn("值班", "duty", 0, 17, 0, "atDue"),
    };
    return shortcuts;
}

QList<TodoShortcut> all()
{
    const std::optional<QJsonArray> array = StoredJson::array(storageKey);
    // A stored empty array passes this test and returns an empty list, so a teacher who deleted
    // all shortcuts does not get the built-in ones back.
    if (!array) {
        return builtIn();
    }
    QList<TodoShortcut> shortcuts;
    for (const QJsonValue& value : *array) {
        const std::optional<TodoShortcut> shortcut = decodeShortcut(value);
        if (!shortcut) {
            // One unreadable entry among five gives the eight built-in shortcuts, not the other
            // four.
            return builtIn();
        }
        shortcuts.append(*shortcut);
    }
    return shortcuts;
}

void save(const QList<TodoShortcut>& shortcuts)
{
    QJsonArray array;
    for (const TodoShortcut& shortcut : shortcuts) {
        array.append(QJsonObject{{"id", shortcut.id},
                                 {"title", shortcut.title},
                                 {"kindRaw", shortcut.kindRaw},
                                 {"days", shortcut.days},
                                 {"hour", shortcut.hour},
                                 {"minute", shortcut.minute},
                                 {"remindRaw", shortcut.remindRaw}});
    }
    StoredJson::write(storageKey, array);
    // Posted after the write, so an observer that reads the list at once gets the new one.
    NotificationCenter::shared().post(didChange);
}

} // namespace TodoShortcutStore
