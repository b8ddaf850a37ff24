/*
 * Keeps the list of classes in the database and the id of the current one in the user defaults.
 * Start-up creates the table, seeds classes from owner ids already found in the data, and repairs
 * a current id that names no listed class. Saving, switching and deleting change the stored state
 * first and post notifications last, so listeners read the new state. Deleting a class also clears
 * the rows it owns, then its calendar events and media folders, which lie outside the database
 * transaction.
 */
#include "storage/ClassStore.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStoreError.h"
#include "storage/DatabaseSchema.h"
#include "storage/OwnerFolder.h"
#include "storage/PinnedClass.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"

#include <algorithm>
#include <array>

namespace {

// The order is shared: mapClass reads by position, and save() and insertClass() bind their values
// in the same sequence. save() also splits this text at ", ", so the separator must stay exactly
// that.
const QString classColumns = QStringLiteral("local_id, name, note, created_at, updated_at");

SchoolClass mapClass(const SQLiteRow& row)
{
    return {row.text(0), row.text(1), row.optionalText(2), row.int64(3), row.int64(4)};
}

QString textOf(const SQLiteRow& row)
{
    return row.text(0);
}

// The tables whose owner ids name the classes of a file made before classes existed.
constexpr std::array ownerIdTables{
    "students",          "teacher_todos",    "score_exams",       "timetable_settings",    "timetable_boards",
    "seating_charts",    "student_comments", "student_attendance", "attendance_kinds",     "student_behaviors",
    "grade_custom_subjects", "grade_custom_exam_kinds", "mistake_records",
};

// Every table holding rows owned by a class, children of a declared foreign key
// before their parents.
constexpr std::array ownedTables{
    "student_attendance",      "attendance_kinds",      "student_scores",         "student_behaviors",
    "student_comments",        "student_custom_values", "student_custom_fields",  "students",
    "score_exams",             "teacher_todos",         "timetable_lessons",      "timetable_periods",
    "timetable_boards",        "timetable_settings",    "seating_charts",         "seating_avoid_pairs",
    "grade_custom_subjects",   "grade_custom_exam_kinds", "mistake_records",      "countdown_records",
    "scenery_records",         "class_build_profile",   "class_committee",        "homework_assignments",
    "homework_checks",         "comment_bank_categories", "comment_bank_snippets", "comment_bank_hidden",
    "swap_changes",            "duty_settings",         "duty_groups",            "duty_members",
    "duty_roles",              "work_logs",             "point_settings",         "point_rules",
    "point_entries",           "point_student_pets",
};
// Checks only the number of entries, so adding or dropping a table means changing the count here
// too. It cannot tell whether the right tables are listed or whether children precede parents.
static_assert(ownedTables.size() == 38);

const QStringList legacySessionKeys{QStringLiteral("kivora.token"), QStringLiteral("kivora.user_id"),
                                    QStringLiteral("kivora.username"), QStringLiteral("kivora.nickname"),
                                    QStringLiteral("kivora.role")};

// Runs inside the transaction opened by wipeData(). Guardian, health, residence and seat rows are
// found through their student or seating chart, so they must go first: once the parents are
// deleted, the subqueries would match nothing and those rows would stay behind.
void deleteClassRowsLocked(SQLiteDatabase& db, const QString& classId)
{
    const SQLiteBinds binds{SQLiteValue::text(classId)};
    const QString ofStudents = QStringLiteral(
        "DELETE FROM %1 WHERE student_local_id IN (SELECT local_id FROM students WHERE owner_user_id = ?)");
    for (const char* table : {"student_guardians", "student_health", "student_residence"}) {
        db.executeLocked(ofStudents.arg(QLatin1String(table)), binds);
    }
    db.executeLocked(QStringLiteral("DELETE FROM seating_seats WHERE chart_local_id IN "
                                    "(SELECT local_id FROM seating_charts WHERE owner_user_id = ?)"),
                     binds);
    for (const char* table : ownedTables) {
        db.executeLocked(QStringLiteral("DELETE FROM %1 WHERE owner_user_id = ?").arg(QLatin1String(table)), binds);
    }
}

} // namespace

const QString ClassStore::currentClassKey = QStringLiteral("kivora.current_class_id");

ClassStore& ClassStore::shared()
{
    static ClassStore instance;
    return instance;
}

ClassStore::ClassStore()
    : db_(SQLiteDatabase::shared())
    , defaults_(UserDefaults::standard())
{
}

// A pin on this thread wins over the stored setting. Nothing is cached, so a switch takes effect
// at the next call.
QString ClassStore::currentClassId() const
{
    if (const std::optional<QString> pinned = PinnedClass::current()) {
        return *pinned;
    }
    return defaults_.string(currentClassKey);
}

QString ClassStore::requireCurrentClassId() const
{
    const QString id = currentClassId();
    if (id.isEmpty()) {
        throw ClassStoreError(ClassStoreError::Case::NoClass);
    }
    return id;
}

// Changes the stored setting only: it posts nothing, and a thread with a pinned class goes on
// seeing its pin.
void ClassStore::setCurrentClassId(const QString& localId)
{
    defaults_.setValue(currentClassKey, localId);
}

QList<SchoolClass> ClassStore::list() const
{
    return db_.query(QStringLiteral("SELECT %1 FROM school_classes ORDER BY created_at ASC, name ASC").arg(classColumns),
                     {}, mapClass);
}

std::optional<SchoolClass> ClassStore::load(const QString& localId) const
{
    const auto rows = db_.query(QStringLiteral("SELECT %1 FROM school_classes WHERE local_id = ?").arg(classColumns),
                                {SQLiteValue::text(localId)}, mapClass);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

SchoolClass ClassStore::save(const SchoolClass& schoolClass)
{
    SchoolClass stored = schoolClass;
    if (stored.localId.isEmpty()) {
        // An empty id would be stored as NULL and the class could never be found again.
        stored.localId = RecordSync::newLocalId();
    }
    stored.name = TextCleanup::cleanedName(schoolClass.name);
    if (stored.name.isEmpty()) {
        throw ClassStoreError::invalid(QStringLiteral("请填写班级名称"));
    }
    stored.note = TextCleanup::nonempty(schoolClass.note.value_or(QString()));
    const qint64 now = RecordSync::nowMs();
    // The creation time comes from the stored row, not from the caller, so editing a class cannot
    // move it in the list. A class not yet stored gets the present time for both fields.
    const auto existing = load(stored.localId);
    stored.createdAt = existing ? existing->createdAt : now;
    stored.updatedAt = now;

    const QStringList columns = classColumns.split(QStringLiteral(", "));
    db_.execute(RecordSync::upsertSql(QStringLiteral("school_classes"), columns, {QStringLiteral("created_at")}),
                {SQLiteValue::text(stored.localId), SQLiteValue::text(stored.name), SQLiteValue::opt(stored.note),
                 SQLiteValue::integer(stored.createdAt), SQLiteValue::integer(stored.updatedAt)});
    // Done after the row is written, so the setting does not name a class whose insert failed, and
    // before the post, so listeners already find a current class.
    if (currentClassId().isEmpty()) {
        setCurrentClassId(stored.localId);
    }
    StoreNotifications::post(StoreNotifications::classDidChange);
    return stored;
}

void ClassStore::switchTo(const QString& localId)
{
    // The existence check comes before the shortcut for an unchanged class, so an id without a row
    // throws even if it is the current one.
    if (!load(localId)) {
        throw ClassStoreError(ClassStoreError::Case::NotFound);
    }
    if (currentClassId() == localId) {
        return;
    }
    setCurrentClassId(localId);
    StoreNotifications::postClassChangeSequence();
}

void ClassStore::deleteClass(const QString& localId)
{
    const QList<SchoolClass> classes = list();
    // Checked before the id is looked up: with a single class left, an unknown id also gives
    // LastClass, not NotFound.
    if (classes.size() < 2) {
        throw ClassStoreError(ClassStoreError::Case::LastClass);
    }
    std::optional<QString> successor;
    bool found = false;
    for (const SchoolClass& schoolClass : classes) {
        if (schoolClass.localId == localId) {
            found = true;
        } else if (!successor) {
            // The first other class in list order takes over. With A, B and C, deleting A leaves B
            // as successor, and deleting C leaves A.
            successor = schoolClass.localId;
        }
    }
    if (!found) {
        throw ClassStoreError(ClassStoreError::Case::NotFound);
    }
    // The class row goes last. If wiping the data throws, the class is still listed and the
    // deletion can be tried again.
    wipeData(localId);
    db_.execute(QStringLiteral("DELETE FROM school_classes WHERE local_id = ?"), {SQLiteValue::text(localId)});
    if (currentClassId() == localId) {
        // At least two classes were listed and the deleted one was among them, so the loop has
        // found a successor by now.
        setCurrentClassId(*successor);
    }
    StoreNotifications::postClassChangeSequence();
}

// A failed query counts as no to-dos, so it does not stop the deletion, but no calendar events are
// removed then.
QStringList ClassStore::todoIdsOf(const QString& classId) const
{
    try {
        return db_.query(QStringLiteral("SELECT local_id FROM teacher_todos WHERE owner_user_id = ?"),
                         {SQLiteValue::text(classId)}, textOf);
    } catch (const SQLiteError&) {
        return {};
    }
}

void ClassStore::wipeData(const QString& classId)
{
    // The calendar events go only once the rows are gone for good, so a failed
    // deletion leaves the class with its events.
    const QStringList todoIds = todoIdsOf(classId);
    // The to-do ids had to be read before this point, because their rows disappear here.
    db_.transaction([&] { deleteClassRowsLocked(db_, classId); });
    if (todoCalendarRemoval_) {
        for (const QString& todoId : todoIds) {
            if (!todoId.isEmpty()) {
                todoCalendarRemoval_(todoId);
            }
        }
    }
    // Folder removal cannot be rolled back with the database, so it too waits until the
    // transaction has succeeded.
    for (const QString& folder : {OwnerFolder::mistakePhotos, OwnerFolder::sceneryPhotos, OwnerFolder::workLogMedia}) {
        OwnerFolder::remove(folder, classId);
    }
}

// Replaces any earlier callback. An empty function switches the removal off, since wipeData()
// tests it before calling.
void ClassStore::setTodoCalendarRemoval(TodoCalendarRemoval removal)
{
    todoCalendarRemoval_ = std::move(removal);
}

void ClassStore::bootstrap()
{
    db_.execute(DatabaseSchema::createTableSql(QStringLiteral("school_classes")));
    if (list().isEmpty()) {
        seedDefaultClasses();
    }
    // Listed again because seeding may just have added rows. A current id missing from this list,
    // for example one left over from another database file, gives way to the oldest class.
    const QList<SchoolClass> classes = list();
    const QString current = currentClassId();
    const bool currentIsListed = std::any_of(classes.begin(), classes.end(),
                                             [&](const SchoolClass& schoolClass) { return schoolClass.localId == current; });
    if (!currentIsListed && !classes.isEmpty()) {
        setCurrentClassId(classes.first().localId);
    }
    // Must follow seeding, which reads the old user id from one of the keys cleared here.
    clearLegacySession();
}

// Existing owner ids become the class ids themselves, so the rows that carry them belong to a
// class without being rewritten. One id gives a single 默认班级; two give 班级 1 and 班级 2. They share
// one creation time, so their names decide the list order.
void ClassStore::seedDefaultClasses()
{
    const QStringList ownerIds = collectOwnerIds();
    const qint64 now = RecordSync::nowMs();
    if (ownerIds.isEmpty()) {
        const QString id = RecordSync::newLocalId();
        insertClass(id, QStringLiteral("默认班级"), now);
        setCurrentClassId(id);
        return;
    }
    for (qsizetype i = 0; i < ownerIds.size(); ++i) {
        const QString name =
            ownerIds.size() == 1 ? QStringLiteral("默认班级") : QStringLiteral("班级 %1").arg(i + 1);
        insertClass(ownerIds.at(i), name, now);
    }
    const QString oldUserId = defaults_.string(QStringLiteral("kivora.user_id"));
    // Prefers the class that holds the former user's rows, and otherwise the first id found.
    setCurrentClassId(ownerIds.contains(oldUserId) ? oldUserId : ownerIds.first());
}

QStringList ClassStore::collectOwnerIds() const
{
    QStringList ids;
    // Ids are kept in order of first appearance, so the table order influences both the numbering
    // of seeded classes and the fallback choice. Each table has its own try block, so a failing
    // one does not end the search.
    for (const char* table : ownerIdTables) {
        try {
            const QStringList found = db_.query(
                QStringLiteral("SELECT DISTINCT owner_user_id FROM %1 "
                               "WHERE owner_user_id IS NOT NULL AND owner_user_id <> ''")
                    .arg(QLatin1String(table)),
                {}, textOf);
            for (const QString& id : found) {
                if (!ids.contains(id)) {
                    ids.append(id);
                }
            }
        } catch (const SQLiteError&) {
            // A table an older file lacks contributes nothing.
        }
    }
    return ids;
}

// Unlike save(), it takes the name as given and posts nothing. If the id already exists, the
// stored class stays untouched.
void ClassStore::insertClass(const QString& id, const QString& name, qint64 createdAt)
{
    db_.execute(QStringLiteral("INSERT INTO school_classes (%1) VALUES (?, ?, NULL, ?, ?) "
                               "ON CONFLICT(local_id) DO NOTHING")
                    .arg(classColumns),
                {SQLiteValue::text(id), SQLiteValue::text(name), SQLiteValue::integer(createdAt),
                 SQLiteValue::integer(createdAt)});
}

void ClassStore::clearLegacySession()
{
    for (const QString& key : legacySessionKeys) {
        defaults_.remove(key);
    }
}
