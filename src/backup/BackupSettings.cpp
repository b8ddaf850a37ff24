/*
 * Copies a fixed set of preferences between UserDefaults and the JSON object that a package
 * carries. exportSettings and restoreSettings mirror each other over the same key tables, so a
 * preference added to jsonKeys or arrayKeys travels in both directions. Values in those tables are
 * checked for their kind on both sides, and one of another kind is left out without a report.
 * activateClass works apart from them, on the class list in the database, and so belongs after the
 * rows have been restored.
 */
#include "backup/BackupSettings.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kCurrentClass = QStringLiteral("kivora.current_class_id");
const QString kCalendarDefault = QStringLiteral("kivora.todo.calendarDefault");
const QString kVoiceFabMode = QStringLiteral("kivora.todo.voiceFab.mode");
// Each grade stage is a preference of its own under this prefix; export gathers them by it, and
// restore accepts no key without it.
const QString kGradeStagePrefix = QStringLiteral("kivora.grade.stage.");

// Settings key and the preference holding JSON data.
const QList<std::pair<QString, QString>>& jsonKeys()
{
    // These preferences hold serialized JSON, not a variant list, which is why they go through
    // storedJson and restoreJsonKeys rather than the array functions.
    static const QList<std::pair<QString, QString>> keys{
        {QStringLiteral("homeFeatures"), QStringLiteral("kivora.home.features")},
        {QStringLiteral("todoShortcuts"), QStringLiteral("kivora.todo.shortcuts")},
        {QStringLiteral("todoKinds"), QStringLiteral("kivora.todo.kinds")},
        {QStringLiteral("workLogKinds"), QStringLiteral("kivora.worklog.kinds")},
    };
    return keys;
}

// Settings key, preference, and whether only texts may be in the array.
struct ArrayKey {
    QString settingsKey;
    QString defaultsKey;
    // When set, one element that is not a text rejects the whole array, on export and on restore
    // alike.
    bool textsOnly;
};

const QList<ArrayKey>& arrayKeys()
{
    static const QList<ArrayKey> keys{
        {QStringLiteral("sheetStudentColumns"), QStringLiteral("kivora.sheet.columns.student"), true},
        {QStringLiteral("sheetGradeColumns"), QStringLiteral("kivora.sheet.columns.grade"), true},
        {QStringLiteral("archiveSections"), QStringLiteral("kivora.student.archive.sections"), false},
    };
    return keys;
}

std::optional<QJsonValue> storedJson(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QByteArray && stored.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    // Bytes that are not valid JSON give a document that is neither array nor object, so they fall
    // through to nullopt and the key stays out of the package.
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray());
    if (document.isArray()) {
        return QJsonValue(document.array());
    }
    if (document.isObject()) {
        return QJsonValue(document.object());
    }
    return std::nullopt;
}

bool allTexts(const QJsonArray& array)
{
    // True for an empty array too, so an emptied list travels as an empty choice and is not
    // dropped as unusable.
    return std::all_of(array.begin(), array.end(), [](const QJsonValue& value) { return value.isString(); });
}

std::optional<QJsonArray> storedArray(const QVariant& stored, bool textsOnly)
{
    // A list of texts may be held as a QStringList; toList turns either kind into the variants
    // that fromVariantList needs.
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList) {
        return std::nullopt;
    }
    const QJsonArray array = QJsonArray::fromVariantList(stored.toList());
    if (textsOnly && !allTexts(array)) {
        return std::nullopt;
    }
    return array;
}

// Writes compact JSON bytes, a form storedJson reads back, so a restored preference can be
// exported again. Any other kind of value, an absent key included, leaves the local preference as
// it was.
void restoreJsonKeys(const QJsonObject& settings, UserDefaults& defaults)
{
    for (const auto& [settingsKey, defaultsKey] : jsonKeys()) {
        const QJsonValue value = settings.value(settingsKey);
        if (value.isArray()) {
            defaults.setValue(defaultsKey, QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        } else if (value.isObject()) {
            defaults.setValue(defaultsKey, QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        }
    }
}

void restoreArrayKeys(const QJsonObject& settings, UserDefaults& defaults)
{
    for (const ArrayKey& key : arrayKeys()) {
        const QJsonValue value = settings.value(key.settingsKey);
        if (value.isArray() && (!key.textsOnly || allTexts(value.toArray()))) {
            defaults.setValue(key.defaultsKey, value.toArray().toVariantList());
        }
    }
}

void restoreGradeStages(const QJsonObject& settings, UserDefaults& defaults)
{
    const QJsonValue value = settings.value(QStringLiteral("gradeStages"));
    if (!value.isObject()) {
        return;
    }
    const QJsonObject stages = value.toObject();
    // All or nothing for the values: if one stage is a text and another the number 2, neither is
    // written. A key without the prefix is passed over by itself, so this object cannot set
    // unrelated preferences.
    if (!std::all_of(stages.begin(), stages.end(), [](const QJsonValue& stage) { return stage.isString(); })) {
        return;
    }
    for (auto it = stages.begin(); it != stages.end(); ++it) {
        if (it.key().startsWith(kGradeStagePrefix)) {
            defaults.setValue(it.key(), it.value().toString());
        }
    }
}

} // namespace

namespace BackupSettings {

QJsonObject exportSettings()
{
    UserDefaults& defaults = UserDefaults::standard();
    QJsonObject stages;
    for (const QString& key : defaults.keys()) {
        const QVariant value = defaults.value(key);
        if (key.startsWith(kGradeStagePrefix) && value.typeId() == QMetaType::QString) {
            stages.insert(key, value.toString());
        }
    }
    QJsonObject settings;
    // An empty id may be written here; restoreSettings passes over it.
    settings.insert(QStringLiteral("currentClassId"), defaults.string(kCurrentClass));
    settings.insert(QStringLiteral("todoCalendarDefault"), defaults.boolValue(kCalendarDefault, false));
    const QVariant mode = defaults.value(kVoiceFabMode);
    if (mode.typeId() == QMetaType::QString) {
        settings.insert(QStringLiteral("todoVoiceFabMode"), mode.toString());
    }
    for (const auto& [settingsKey, defaultsKey] : jsonKeys()) {
        if (const std::optional<QJsonValue> value = storedJson(defaults.value(defaultsKey))) {
            settings.insert(settingsKey, *value);
        }
    }
    for (const ArrayKey& key : arrayKeys()) {
        if (const std::optional<QJsonArray> array = storedArray(defaults.value(key.defaultsKey), key.textsOnly)) {
            settings.insert(key.settingsKey, *array);
        }
    }
    if (!stages.isEmpty()) {
        settings.insert(QStringLiteral("gradeStages"), stages);
    }
    return settings;
}

void restoreSettings(const QJsonObject& settings)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QJsonValue current = settings.value(QStringLiteral("currentClassId"));
    if (current.isString() && !current.toString().isEmpty()) {
        defaults.setValue(kCurrentClass, current.toString());
    }
    const QJsonValue calendar = settings.value(QStringLiteral("todoCalendarDefault"));
    // A number is taken as well as a boolean: 1 turns the setting on, 0 turns it off. An absent
    // key or a text leaves the local value.
    if (calendar.isBool() || calendar.isDouble()) {
        defaults.setValue(kCalendarDefault, calendar.isBool() ? calendar.toBool() : calendar.toDouble() != 0);
    }
    // toString gives an empty string for an absent key or another kind of value, which matches
    // neither mode below, so the local mode stays.
    const QString mode = settings.value(QStringLiteral("todoVoiceFabMode")).toString();
    if (mode == QLatin1String("tap") || mode == QLatin1String("hold")) {
        defaults.setValue(kVoiceFabMode, mode);
    }
    restoreJsonKeys(settings, defaults);
    restoreArrayKeys(settings, defaults);
    restoreGradeStages(settings, defaults);
}

// The id goes into the preferences first, so the switch finds nothing to
// announce: the restore's own notifications follow.
void activateClass(const QString& preferredId)
{
    // A failure while listing or switching ends here and does not reach the caller. The preference
    // is written before switchTo runs, so it may already name the chosen class then.
    try {
        const QList<SchoolClass> classes = ClassStore::shared().list();
        if (classes.isEmpty()) {
            return;
        }
        // The first class is the fallback for an id that no local class has: with classes A and B,
        // the id B chooses B and the id C chooses A.
        QString chosen = classes.first().localId;
        for (const SchoolClass& schoolClass : classes) {
            if (schoolClass.localId == preferredId) {
                chosen = preferredId;
            }
        }
        UserDefaults::standard().setValue(ClassStore::currentClassKey, chosen);
        ClassStore::shared().switchTo(chosen);
    } catch (const std::exception&) {
    }
}

} // namespace BackupSettings
