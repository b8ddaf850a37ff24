/*
 * Keeps the order and visibility of the features as one JSON array in UserDefaults and reconciles
 * it with a fixed catalogue on each read. A read goes from storedPrefs through prefs to the
 * visible or hidden half. Writes end in save, which replaces the whole array and then posts
 * didChange. setVisible and applyVisibleOrder start from prefs, so an edit also writes the
 * reconciled list back.
 */
#include "shell/HomeFeatureStore.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Returns nullopt for bytes that are not a JSON array of well-formed entries. An empty array is
// valid and gives an empty list, which prefs then fills from the catalogue.
std::optional<QList<HomeFeaturePref>> decodePrefs(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        return std::nullopt;
    }
    QList<HomeFeaturePref> result;
    for (const QJsonValue& item : doc.array()) {
        // toObject gives an empty object for an entry of another type, so both lookups are
        // undefined and the check below rejects it.
        const QJsonObject object = item.toObject();
        const QJsonValue id = object.value(QStringLiteral("id"));
        const QJsonValue visible = object.value(QStringLiteral("visible"));
        // One malformed entry makes the whole stored value unreadable.
        if (!item.isObject() || !id.isString() || !visible.isBool()) {
            return std::nullopt;
        }
        result.append({id.toString(), visible.toBool()});
    }
    return result;
}

QList<HomeFeaturePref> storedPrefs()
{
    const QVariant value = UserDefaults::standard().value(HomeFeatureStore::storageKey);
    const auto type = value.typeId();
    // An unset value arrives as an invalid QVariant, which is neither type, and so ends in the
    // defaults as well.
    if (type != QMetaType::QByteArray && type != QMetaType::QString) {
        return HomeFeatureStore::defaultPrefs();
    }
    return decodePrefs(value.toByteArray()).value_or(HomeFeatureStore::defaultPrefs());
}

// The result follows the order of the preferences, not that of the catalogue.
QList<HomeFeature> itemsWithVisibility(bool visible)
{
    QList<HomeFeature> items;
    for (const HomeFeaturePref& pref : HomeFeatureStore::prefs()) {
        if (pref.visible != visible) {
            continue;
        }
        if (const auto feature = HomeFeatureStore::feature(pref.id)) {
            items.append(*feature);
        }
    }
    return items;
}

} // namespace

namespace HomeFeatureStore {

// Built on the first call and kept until the program ends, so the reference stays valid. The order
// here is the default order and the one in which missing modules are appended. The ids are what
// gets stored: after a renaming, the old entry counts as unknown and the module comes back visible
// at the end.
const QList<HomeFeature>& catalog()
{
    static const QList<HomeFeature> modules = {
        {"worklog", "工作留痕", "doc.text.magnifyingglass", 0xF1F5F9, 0x334155},
        {"attendance", "考勤", "checklist", 0xEEF2FF, 0x4F46E5},
        {"homework", "作业反馈", "doc.text.fill", 0xFFF7ED, 0xC2410C},
        {"points", "学生积分", "star.fill", 0xFFF7ED, 0xC2410C},
        {"timetable", "课程表", "calendar", 0xECFDF5, 0x059669},
        {"duty", "值日安排", "sparkles", 0xECFEFF, 0x0D9488},
        {"behavior", "在校表现", "chart.bar.fill", 0xF5F3FF, 0x7C3AED},
        {"seating", "座位表", "square.grid.2x2.fill", 0xEFF6FF, 0x2563EB},
        {"grades", "成绩管理", "square.and.pencil", 0xEEF2FF, 0x4F46E5},
        {"swap", "调课助手", "arrow.right.arrow.left", 0xF5F3FF, 0x7C3AED},
        {"mistakes", "错题本", "book.fill", 0xFEF2F2, 0xDC2626},
        {"countdown", "倒数日", "hourglass", 0xFFF7ED, 0xEA580C},
        {"comments", "评语管理", "pencil.and.outline", 0xEFF6FF, 0x2563EB},
        {"scenery", "班级建设", "flag.fill", 0xEEF2FF, 0x4F46E5},
        {"students", "学生管理", "person.2.fill", 0xECFEFF, 0x0D9488},
    };
    return modules;
}

QList<HomeFeaturePref> defaultPrefs()
{
    QList<HomeFeaturePref> prefs;
    for (const HomeFeature& feature : catalog()) {
        prefs.append({feature.id, true});
    }
    return prefs;
}

QList<HomeFeaturePref> prefs()
{
    QSet<QString> known;
    for (const HomeFeature& feature : catalog()) {
        known.insert(feature.id);
    }
    QList<HomeFeaturePref> result;
    QSet<QString> seen;
    // The first entry of an id wins. If duty is stored hidden, then an unknown id, then duty again
    // as visible, the result is duty hidden, followed by the other fourteen modules as visible.
    for (const HomeFeaturePref& pref : storedPrefs()) {
        if (!known.contains(pref.id) || seen.contains(pref.id)) {
            continue;
        }
        seen.insert(pref.id);
        result.append(pref);
    }
    for (const HomeFeature& feature : catalog()) {
        if (!seen.contains(feature.id)) {
            seen.insert(feature.id);
            result.append({feature.id, true});
        }
    }
    return result;
}

QList<HomeFeature> visibleItems()
{
    return itemsWithVisibility(true);
}

QList<HomeFeature> hiddenItems()
{
    return itemsWithVisibility(false);
}

std::optional<HomeFeature> feature(const QString& id)
{
    for (const HomeFeature& entry : catalog()) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

// Stores the list as given, without checking ids or repeats; prefs sorts that out on reading. The
// post comes after the write, so an observer that reads the store gets the new list.
void save(const QList<HomeFeaturePref>& prefs)
{
    QJsonArray array;
    for (const HomeFeaturePref& pref : prefs) {
        array.append(QJsonObject{{"id", pref.id}, {"visible", pref.visible}});
    }
    UserDefaults::standard().setValue(storageKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
    NotificationCenter::shared().post(didChange);
}

// An unknown id neither saves nor posts. A known one does both, even if its visibility stays the
// same.
void setVisible(const QString& id, bool visible)
{
    QList<HomeFeaturePref> list = prefs();
    for (HomeFeaturePref& pref : list) {
        if (pref.id == id) {
            pref.visible = visible;
            save(list);
            return;
        }
    }
}

// With worklog and duty visible and points hidden, the ids duty, worklog store duty, worklog,
// points. Unknown ids are skipped. A visible module missing from the ids is not stored, and prefs
// appends it again at the end. A hidden id among them is stored twice, and prefs keeps the first
// place.
void applyVisibleOrder(const QStringList& ids)
{
    const QList<HomeFeaturePref> current = prefs();
    QList<HomeFeaturePref> ordered;
    for (const QString& id : ids) {
        const auto found = std::find_if(current.begin(), current.end(),
                                        [&](const HomeFeaturePref& pref) { return pref.id == id; });
        if (found != current.end()) {
            ordered.append(*found);
        }
    }
    for (const HomeFeaturePref& pref : current) {
        if (!pref.visible) {
            ordered.append(pref);
        }
    }
    save(ordered);
}

} // namespace HomeFeatureStore
