/*
 * Runs the class store against a real database, settings and folders in a test home: first launch,
 * saving, switching, deletion and the per-thread pin. Helpers write class rows and the current
 * class key directly, past the store, so that a test starts from a chosen state without posts in
 * its log. The deletion tests fill tables found through the live schema and then compare row
 * counts, files, calendar removals and the order of notifications. The schema must be migrated
 * before any helper inserts a row, which the fixture does in its set-up.
 */
#include "KivoraTest.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/ClassStoreError.h"
#include "storage/DatabaseSchema.h"
#include "storage/OwnerFolder.h"
#include "storage/PinnedClass.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <future>
#include <map>
#include <thread>

namespace {

ClassStore& store()
{
    return ClassStore::shared();
}

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// Serves both as the list of names to observe and as the exact order expected after a switch or a
// deletion. A post under a name not listed here goes unnoticed by the log.
const QStringList classSequence{
    "kivora.classDidChange",     "kivora.studentDataDidChange", "kivora.todoDidChange",
    "kivora.timetableDidChange", "kivora.seatingDidChange",     "kivora.mistakeDidChange",
    "kivora.countdownDidChange", "kivora.sceneryDidChange",     "kivora.homeworkDidChange",
    "kivora.swapDidChange",      "kivora.dutyDidChange",        "kivora.workLogDidChange",
    "kivora.pointDidChange"};

// Records every class and data notification in the order they arrive.
struct NotificationLog {
    QObject context;
    QStringList names;
    NotificationLog()
    {
        for (const QString& name : classSequence) {
            NotificationCenter::shared().addObserver(name, &context, [this, name](const QVariantMap&) { names << name; });
        }
    }
};

// Returns the user message of the expected error type, or a fixed text when nothing is thrown, so
// a missing failure shows up as a plain mismatch. Errors of other types are not caught here.
template <typename Error>
QString failureText(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& error) {
        return error.userMessage();
    }
    return QStringLiteral("no failure");
}

// Goes past the store's save, so a test can choose the id and creation time itself, the name is
// stored as given and the current class stays as it was.
void insertClassRow(const QString& id, const QString& name, qint64 createdAt)
{
    db().execute("INSERT INTO school_classes (local_id, name, created_at, updated_at) VALUES (?, ?, ?, ?)",
                 {SQLiteValue::text(id), SQLiteValue::text(name), SQLiteValue::integer(createdAt),
                  SQLiteValue::integer(createdAt)});
}

// Parents of declared references, filled first.
const QStringList parentTables{"students", "score_exams", "student_custom_fields", "timetable_periods", "seating_charts"};

struct Column {
    QString name;
    QString type;
};

QList<Column> columnsOf(const QString& table)
{
    return db().query("PRAGMA table_info(" + table + ")", {},
                      [](const SQLiteRow& r) { return Column{r.text(1), r.text(2)}; });
}

// Picks a value by column name first and by type last. Variant 0 is a live, synced row and variant
// 1 one marked deleted and waiting for its deletion to sync. Ids are built from owner, table and
// variant, for example class-a-teacher_todos-1, which lets later checks find a class's rows by
// prefix.
SQLiteValue fillValue(const QString& table, const Column& column, const QString& owner, int variant)
{
    static const std::map<QString, QString> references{{"student_local_id", "students"},
                                                       {"exam_local_id", "score_exams"},
                                                       {"field_local_id", "student_custom_fields"},
                                                       {"period_local_id", "timetable_periods"},
                                                       {"chart_local_id", "seating_charts"}};
    if (column.name == "local_id") return SQLiteValue::text(QString("%1-%2-%3").arg(owner, table).arg(variant));
    if (column.name == "owner_user_id") return SQLiteValue::text(owner);
    if (column.name == "deleted_at") return variant ? SQLiteValue::integer(5) : SQLiteValue::null();
    if (column.name == "server_id") return SQLiteValue::null();
    if (column.name == "sync_status") return SQLiteValue::text(variant ? "pending_delete" : "synced");
    // A reference repeats the id pattern of its parent row. Students are referenced by the same
    // variant, the other parents by variant 0, the row every class table gets: for variant 1 of
    // class-a, a student reference is class-a-students-1 but an exam reference is
    // class-a-score_exams-0.
    if (const auto found = references.find(column.name); found != references.end()) {
        const int parentVariant = found->second == "students" ? variant : 0;
        return SQLiteValue::text(QString("%1-%2-%3").arg(owner, found->second).arg(parentVariant));
    }
    if (column.type != "TEXT") return SQLiteValue::integer(variant + 1);
    // Table, column, owner and variant are all part of the text, so two classes or two variants
    // never share a value in the same column.
    return SQLiteValue::text(QString("%1.%2.%3.%4").arg(table, column.name, owner).arg(variant));
}

// Names, marks and values grow together in column order, so each mark receives the value of its
// own column. Reading the columns from the database means a new column is filled without a change
// here.
void insertFilledRow(const QString& table, const QString& owner, int variant)
{
    const QList<Column> columns = columnsOf(table);
    QStringList names;
    QStringList marks;
    SQLiteBinds binds;
    for (const Column& column : columns) {
        names << column.name;
        marks << "?";
        binds.push_back(fillValue(table, column, owner, variant));
    }
    db().execute("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", binds);
}

bool hasColumn(const QString& table, const QString& name)
{
    const QList<Column> columns = columnsOf(table);
    return std::any_of(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
}

// Parents come first so that a row inserted later finds the row it refers to. Of the remaining
// schema tables, those with keeping triggers are left out, as are the metadata and the class list
// itself; the contains check stops a parent from being listed twice.
QStringList classTables()
{
    QStringList tables = parentTables;
    for (const QString& table : DatabaseSchema::tableNames()) {
        const bool kept = !DatabaseSchema::triggersKeeping(table).isEmpty();
        if (!tables.contains(table) && !kept && table != "schema_meta" && table != "school_classes") tables << table;
    }
    return tables;
}

// Every class table gets a live row for the owner, and a second row marked
// deleted where the table keeps deletion marks.
void fillEveryClassTable(const QString& owner)
{
    for (const QString& table : classTables()) {
        insertFilledRow(table, owner, 0);
        // The second row needs deleted_at to carry the mark and local_id to be told apart from the
        // first; a table lacking either column gets the live row only.
        if (hasColumn(table, "deleted_at") && hasColumn(table, "local_id")) insertFilledRow(table, owner, 1);
    }
}

// Rows of one class per table, found by the ids the filler gave them.
std::map<QString, qint64> rowCounts(const QString& owner)
{
    std::map<QString, qint64> counts;
    for (const QString& table : classTables()) {
        // The id prefix also finds rows of a table that has no owner column; a table without
        // local_id is searched by owner instead. The hyphen after the owner belongs to the
        // pattern, so class-a matches class-a-students-0.
        const QString where = hasColumn(table, "local_id") ? "local_id LIKE ? || '-%'" : "owner_user_id = ?";
        counts[table] = db().query("SELECT COUNT(*) FROM " + table + " WHERE " + where, {SQLiteValue::text(owner)},
                                   mapFirstColumnInt)
                             .value(0);
    }
    return counts;
}

void makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class ClassStoreTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        StudentStore::shared().migrate();
        store().setTodoCalendarRemoval([this](const QString& id) { removedTodoEvents << id; });
    }
    void TearDown() override
    {
        // The store is shared and outlives this fixture, while the callback captures the fixture,
        // so it must be taken out before the fixture goes away.
        store().setTodoCalendarRemoval({});
        KivoraTest::TearDown();
    }

    // Three classes listed x, a, b; a is current and a and b hold data in every table.
    void givenThreeClassesWithData()
    {
        insertClassRow("class-x", "初一(1)班", 100);
        insertClassRow("class-a", "初一(2)班", 200);
        insertClassRow("class-b", "初一(3)班", 300);
        // Written straight into the settings, so no switch takes place and nothing is posted. The
        // creation times 100, 200 and 300 fix the list order x, a, b.
        defaults().setValue(ClassStore::currentClassKey, "class-a");
        db().transaction([] {
            fillEveryClassTable("class-a");
            fillEveryClassTable("class-b");
        });
        for (const QString& owner : QStringList{"class-a", "class-b"}) {
            for (const QString& folder : QStringList{"mistake_photos", "scenery_photos", "worklog_media"}) {
                makeFile(documentsPath() + "/" + folder + "/" + owner + "/photo.jpg");
            }
        }
    }

    // Looks for the photo inside the folder, so an empty folder left behind would also count as
    // removed.
    bool folderExists(const QString& folder, const QString& owner) const
    {
        return QFile::exists(documentsPath() + "/" + folder + "/" + owner + "/photo.jpg");
    }

    QStringList removedTodoEvents;
};

TEST_F(ClassStoreTest, FirstLaunchCreatesTheDefaultClassAndForgetsOldSessionKeys)
{
    for (const QString& key : QStringList{"kivora.token", "kivora.user_id", "kivora.username", "kivora.nickname", "kivora.role"}) {
        defaults().setValue(key, "old");
    }
    EXPECT_EQ(failureText<ClassStoreError>([] { store().requireCurrentClassId(); }), "请先创建班级");
    // An empty stored id has to count as no class, just like a key that was never written.
    defaults().setValue(ClassStore::currentClassKey, "");
    EXPECT_EQ(failureText<ClassStoreError>([] { store().requireCurrentClassId(); }), "请先创建班级");

    store().bootstrap();

    const QList<SchoolClass> classes = store().list();
    ASSERT_EQ(classes.size(), 1);
    EXPECT_EQ(classes.first().name, "默认班级");
    EXPECT_EQ(store().requireCurrentClassId(), classes.first().localId);
    for (const QString& key : QStringList{"kivora.token", "kivora.user_id", "kivora.username", "kivora.nickname", "kivora.role"}) {
        EXPECT_FALSE(defaults().contains(key)) << key.toStdString();
    }
}

TEST_F(ClassStoreTest, OlderRecordsGetOneClassPerOwnerId)
{
    struct Case {
        const char* what;
        QStringList owners;
        QString oldUserId;
        QStringList names;
        QString current;
    };
    const std::vector<Case> cases{
        {"one owner", {"o1"}, "", {"默认班级"}, "o1"},
        {"old user id among them", {"o1", "o2", "o3"}, "o2", {"班级 1", "班级 2", "班级 3"}, "o2"},
        {"old user id unknown", {"o1", "o2", "o3"}, "zz", {"班级 1", "班级 2", "班级 3"}, "o1"},
    };
    // The i-th owner's records sit in the i-th table, in the order the bootstrap visits them.
    const QStringList inserts{
        "INSERT INTO students (local_id, owner_user_id, name, gender, student_no, created_at, updated_at, deleted_at, "
        "sync_status) VALUES (?, ?, '甲', '男', ?, 1, 1, 9, 'pending_delete')",
        "INSERT INTO teacher_todos (local_id, owner_user_id, title, kind, note, created_at, updated_at, sync_status) "
        "VALUES (?, ?, '事', 'other', ?, 1, 1, 'synced')",
        "INSERT INTO mistake_records (local_id, owner_user_id, subject, title, source, wrong_type, note, occur_date, "
        "created_at, updated_at, sync_status) VALUES (?, ?, '数学', '题', '作业', '计算', ?, '2026-01-01', 1, 1, 'synced')",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case moves to a folder of its own, such as one_owner, so that records and classes
        // of the case before cannot count. The new home then needs its schema again.
        resetKivoraSharedState(homePath() + "/" + QString::fromUtf8(c.what).replace(' ', '_'));
        StudentStore::shared().migrate();
        for (qsizetype i = 0; i < c.owners.size(); ++i) {
            db().execute(inserts[i], {SQLiteValue::text(QString("r%1").arg(i)), SQLiteValue::text(c.owners[i]),
                                      SQLiteValue::text("n")});
        }
        // A second student for o1 must not lead to a second class. In the one-owner case both
        // records are students marked deleted, so such rows alone are enough to get their owner a
        // class.
        db().execute(inserts[0], {SQLiteValue::text("again"), SQLiteValue::text("o1"), SQLiteValue::text("n2")});
        if (!c.oldUserId.isEmpty()) defaults().setValue("kivora.user_id", c.oldUserId);

        store().bootstrap();

        const QList<SchoolClass> classes = store().list();
        QStringList ids;
        QStringList names;
        for (const SchoolClass& schoolClass : classes) {
            ids << schoolClass.localId;
            names << schoolClass.name;
            // All classes made in one bootstrap share a creation time, so the list falls back to
            // the names, and 班级 1 to 班级 3 keep the order of the owners.
            EXPECT_EQ(schoolClass.createdAt, classes.first().createdAt);
        }
        EXPECT_EQ(ids, c.owners);
        EXPECT_EQ(names, c.names);
        // The old user id decides the current class when it is one of the owners, as o2 is; zz is
        // not, so the first class is taken.
        EXPECT_EQ(store().currentClassId(), c.current);
        EXPECT_FALSE(defaults().contains("kivora.user_id"));
    }
}

TEST_F(ClassStoreTest, BootstrapRepairsAStaleCurrentClassAndListsByTimeThenName)
{
    insertClassRow("k2", "班级 2", 50);
    insertClassRow("k10", "班级 10", 50);
    insertClassRow("k0", "早班", 10);

    // An id without a class is replaced by the first class in the list, k0 with time 10. The valid
    // choice k2 further down is left alone although it is not first.
    defaults().setValue(ClassStore::currentClassKey, "gone");
    store().bootstrap();
    EXPECT_EQ(store().currentClassId(), "k0");

    defaults().setValue(ClassStore::currentClassKey, "k2");
    store().bootstrap();
    EXPECT_EQ(store().currentClassId(), "k2");

    QStringList names;
    for (const SchoolClass& schoolClass : store().list()) names << schoolClass.name;
    // Both numbered classes have time 50, so their names decide, compared as text and not by
    // number: the 1 of 班级 10 sorts before the 2 of 班级 2.
    EXPECT_EQ(names, (QStringList{"早班", "班级 10", "班级 2"}));
}

TEST_F(ClassStoreTest, SaveValidatesKeepsCreationTimeAndPostsOnlyTheClassChange)
{
    NotificationLog log;
    SchoolClass blankName = SchoolClass::blank();
    blankName.name = "   ";
    EXPECT_EQ(failureText<ClassStoreError>([&] { store().save(blankName); }), "请填写班级名称");
    EXPECT_TRUE(store().list().isEmpty());
    EXPECT_EQ(blankName.displayName(), "未命名班级");

    SchoolClass first = SchoolClass::blank();
    first.name = "  初二(1)班 ";
    first.note = "  ";
    first.createdAt = 1;
    const SchoolClass stored = store().save(first);
    EXPECT_EQ(stored.name, "初二(1)班");
    // A note of blanks only is stored as no note at all, not as an empty text.
    EXPECT_FALSE(stored.note.has_value());
    EXPECT_EQ(store().currentClassId(), first.localId);
    EXPECT_EQ(store().load(first.localId), stored);

    SchoolClass renamed = stored;
    renamed.name = "初二(2)班";
    renamed.note = " 重点班 ";
    // For a class that already exists the stored creation time wins, so this value is dropped on
    // saving.
    renamed.createdAt = 999999;
    const SchoolClass resaved = store().save(renamed);
    EXPECT_EQ(resaved.createdAt, stored.createdAt);
    EXPECT_EQ(store().load(first.localId)->note, QString("重点班"));
    // A note pasted with invisible marks loses them, as a name does, its lines kept.
    renamed.note = QString::fromUtf16(u"\u2060重点班\u00AD\n二楼\u200B");
    EXPECT_EQ(store().save(renamed).note, QString("重点班\n二楼"));
    EXPECT_EQ(store().load(first.localId)->note, QString("重点班\n二楼"));

    SchoolClass second;
    second.name = "初二(3)班";
    EXPECT_TRUE(store().load(store().save(second).localId).has_value());
    // The first class saved became current because there was none; a later one does not take its
    // place.
    EXPECT_EQ(store().currentClassId(), first.localId);
    EXPECT_EQ(store().list().size(), 2);
    // Four saves succeeded, so there are four posts; the one refused for its blank name posted
    // nothing, and no data notification was sent.
    EXPECT_EQ(log.names, QStringList(4, "kivora.classDidChange"));
}

TEST_F(ClassStoreTest, SwitchingPostsTheClassChangeSequenceOnlyForARealSwitch)
{
    insertClassRow("k1", "一班", 1);
    insertClassRow("k2", "二班", 2);
    defaults().setValue(ClassStore::currentClassKey, "k1");
    NotificationLog log;

    // Choosing the class that is already current is no switch and stays silent. An unknown id
    // fails before the current class changes.
    store().switchTo("k1");
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_EQ(failureText<ClassStoreError>([] { store().switchTo("nope"); }), "班级不存在");
    EXPECT_EQ(store().currentClassId(), "k1");

    store().switchTo("k2");
    EXPECT_EQ(store().currentClassId(), "k2");
    EXPECT_EQ(log.names, classSequence);
}

TEST_F(ClassStoreTest, TheLastClassCannotBeDeleted)
{
    insertClassRow("k1", "一班", 1);
    EXPECT_EQ(failureText<ClassStoreError>([] { store().deleteClass("k1"); }), "至少保留一个班级");
    // The check for the last class comes before the check that the id exists, so an unknown id
    // reports the last class here and a missing class once there are two.
    EXPECT_EQ(failureText<ClassStoreError>([] { store().deleteClass("nope"); }), "至少保留一个班级");
    insertClassRow("k2", "二班", 2);
    EXPECT_EQ(failureText<ClassStoreError>([] { store().deleteClass("nope"); }), "班级不存在");
    EXPECT_EQ(store().list().size(), 2);
}

TEST_F(ClassStoreTest, DeletingTheCurrentClassRemovesAllItsDataAndSelectsTheSuccessor)
{
    givenThreeClassesWithData();
    const auto before = rowCounts("class-a");
    const auto otherBefore = rowCounts("class-b");
    // Without rows in each table beforehand, the zero counts after the deletion would prove
    // nothing.
    for (const auto& [table, count] : before) EXPECT_GT(count, 0) << table.toStdString();
    NotificationLog log;

    store().deleteClass("class-a");

    for (const auto& [table, count] : rowCounts("class-a")) EXPECT_EQ(count, 0) << table.toStdString();
    EXPECT_EQ(rowCounts("class-b"), otherBefore);
    // The successor is x, the first class of the list that remains, and not b, which came after
    // the deleted one.
    EXPECT_EQ(store().currentClassId(), "class-x");
    EXPECT_FALSE(store().load("class-a").has_value());
    EXPECT_EQ(log.names, classSequence);
    EXPECT_EQ(removedTodoEvents, (QStringList{"class-a-teacher_todos-0", "class-a-teacher_todos-1"}));
    for (const QString& folder : QStringList{"mistake_photos", "scenery_photos", "worklog_media"}) {
        EXPECT_FALSE(folderExists(folder, "class-a")) << folder.toStdString();
        EXPECT_TRUE(folderExists(folder, "class-b")) << folder.toStdString();
    }

    // Deleting a class that is not current keeps the current one and still announces the change.
    log.names.clear();
    store().deleteClass("class-b");
    EXPECT_EQ(store().currentClassId(), "class-x");
    EXPECT_EQ(log.names, classSequence);
}

TEST_F(ClassStoreTest, AFailureInTheMiddleLeavesTheClassWithAllItsData)
{
    givenThreeClassesWithData();
    const auto before = rowCounts("class-a");
    // The trigger aborts the deletion once it reaches this table. The counts can only match
    // afterwards if deletes already made in other tables are rolled back with it.
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON timetable_settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    NotificationLog log;

    EXPECT_THROW(store().deleteClass("class-a"), SQLiteError);

    EXPECT_EQ(rowCounts("class-a"), before);
    EXPECT_TRUE(store().load("class-a").has_value());
    EXPECT_EQ(store().currentClassId(), "class-a");
    // Posts, calendar removals and deleted files cannot be rolled back, so none of them may happen
    // before the database work has succeeded.
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_TRUE(removedTodoEvents.isEmpty());
    EXPECT_TRUE(folderExists("mistake_photos", "class-a"));
}

TEST_F(ClassStoreTest, OwnerFoldersAreRemovedOnlyForSafeIds)
{
    const QString photos = documentsPath() + "/mistake_photos";
    makeFile(photos + "/other-class/keep.jpg");
    makeFile(documentsPath() + "/keep.txt");
    makeFile(homePath() + "/outside/keep.txt");
    ASSERT_TRUE(QFile::link(homePath() + "/outside", photos + "/linked"));

    // Joined to the photo folder, the empty id, the single dot, other-class/.. and
    // ../mistake_photos all lead back to that folder, and .. leads to its parent. Removing any of
    // them would take other classes' files along, so these calls must leave everything in place.
    for (const QString& unsafe : QStringList{"..", "", ".", "../mistake_photos", "other-class/..", QString(QChar(0))}) {
        OwnerFolder::remove(OwnerFolder::mistakePhotos, unsafe);
    }
    // For a symbolic link only the link goes; the folder it points to keeps its content.
    OwnerFolder::remove(OwnerFolder::mistakePhotos, "linked");

    EXPECT_TRUE(QFile::exists(photos + "/other-class/keep.jpg"));
    EXPECT_TRUE(QFile::exists(documentsPath() + "/keep.txt"));
    EXPECT_TRUE(QFile::exists(homePath() + "/outside/keep.txt"));
    EXPECT_FALSE(QFileInfo(photos + "/linked").isSymLink());

    // A class whose id came from elsewhere as ".." is deleted without touching any folder.
    insertClassRow("..", "导入的班级", 1);
    // A second class is needed because the last one cannot be deleted.
    insertClassRow("k1", "一班", 2);
    store().deleteClass("..");
    EXPECT_TRUE(QFile::exists(photos + "/other-class/keep.jpg"));
    EXPECT_TRUE(QFile::exists(documentsPath() + "/keep.txt"));
}

TEST(StoreErrors, CasesCarryTheirTexts)
{
    // The pairs hold plain KivoraError values, so a text is found again only if it is kept in
    // KivoraError itself and not in the more specific type.
    const std::vector<std::pair<KivoraError, QString>> cases{
        {ClassStoreError::invalid("请填写班级名称"), "请填写班级名称"},
        {ClassStoreError(ClassStoreError::Case::NoClass), "请先创建班级"},
        {ClassStoreError(ClassStoreError::Case::LastClass), "至少保留一个班级"},
        {ClassStoreError(ClassStoreError::Case::NotFound), "班级不存在"},
        {StudentStoreError::invalid("请填写学号"), "请填写学号"},
        {StudentStoreError(StudentStoreError::Case::NotLoggedIn), "请先创建班级"},
        {StudentStoreError(StudentStoreError::Case::DuplicateStudentNo), "该学号已存在"},
        {StudentStoreError(StudentStoreError::Case::NotFound), "学生不存在"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.userMessage(), text);
    EXPECT_EQ(&StudentStore::shared(), &StudentStore::shared());
}

// Two promises fix the order: the worker pins class-a, the main thread then changes the setting to
// class-b and sees it at once, and only after that does the worker read, still getting class-a.
TEST_F(ClassStoreTest, APinnedClassHoldsOnItsThreadOnly)
{
    defaults().setValue(ClassStore::currentClassKey, "class-a");
    std::promise<void> pinned;
    std::promise<void> switched;
    QString seenBefore;
    QString seenAfter;
    std::thread worker([&] {
        {
            const PinnedClass pin("class-a");
            pinned.set_value();
            switched.get_future().wait();
            seenBefore = store().requireCurrentClassId();
            // The inner pin covers the outer one. Both end with this block, after which the worker
            // reads the shared setting, class-b.
            const PinnedClass inner("class-x");
            seenAfter = store().currentClassId();
        }
        seenAfter += "," + store().currentClassId();
    });
    pinned.get_future().wait();
    defaults().setValue(ClassStore::currentClassKey, "class-b");
    EXPECT_EQ(store().currentClassId(), "class-b");
    switched.set_value();
    // The worker writes both strings without a lock, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(seenBefore, "class-a");
    EXPECT_EQ(seenAfter, "class-x,class-b");
}
