/*
 * Tests the columns a teacher adds to the student sheet and the values students hold in them.
 * Columns are created and renamed through `saveCustomField`, while values are saved as part of the
 * student aggregate and refer to their column by id. Deleting a column takes its values along:
 * rows are removed outright for a column that was not synced, and marked `pending_delete` for a
 * synced one. The tests read the tables with SQL as well, since marked rows no longer show in the
 * list of columns.
 */
#include "StudentStoreFixture.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStoreError.h"
#include "storage/CustomColumnSource.h"
#include "storage/SheetColumnStore.h"
#include "storage/StudentStoreError.h"

#include <QObject>

namespace {

// Leaves `localId` empty unless one is given, which stands for a new value. The owner is not set
// here; the store fills it in when the student is saved.
StudentCustomValue valueFor(const QString& fieldId, const QString& text, const QString& localId = QString())
{
    StudentCustomValue value;
    value.localId = localId;
    value.fieldLocalId = fieldId;
    value.value = text;
    return value;
}

} // namespace

class StudentCustomFieldTest : public StudentStoreFixture {
protected:
    StudentCustomField addField(const QString& title) { return store().saveCustomField(std::nullopt, title); }

    QList<StudentCustomValue> storedValues(const QString& studentId)
    {
        return store().listCustomValues(studentId, true);
    }
};

TEST_F(StudentCustomFieldTest, TitlesAreCheckedInOrder)
{
    addField("爱好");
    // Titles are trimmed before the checks, so " 学号 " meets the built-in column. The long title
    // has 17 characters, one over the limit; the last case clashes with the column added just
    // above.
    const std::vector<std::pair<QString, QString>> cases{
        {" \n ", "请填写列名称"},
        {QString(17, QChar(0x5B57)), "名称请控制在 16 个字以内"},
        {" 学号 ", "不能与内置列重名"},
        {"学籍号", "不能与内置列重名"},
        {"家庭情况备注", "不能与内置列重名"},
        {"宠物", "不能与内置列重名"},
        {"爱好", "已有同名列"},
    };
    for (const auto& [title, message] : cases) {
        EXPECT_EQ(messageOf([&] { addField(title); }), message) << title.toStdString();
    }
    // The seven refused titles left nothing behind.
    EXPECT_EQ(store().listCustomFields().size(), 1);

    // The limit applies after trimming: this title has 18 characters as typed and 16 once the
    // space and line break are gone. The titles after it show that built-in names are matched
    // whole and that case makes two names different.
    EXPECT_EQ(addField(" " + QString(16, QChar(0x5B57)) + "\n").title, QString(16, QChar(0x5B57)));
    EXPECT_NO_THROW(addField("学号2"));
    EXPECT_NO_THROW(addField("Hobby"));
    EXPECT_NO_THROW(addField("hobby"));
}

TEST_F(StudentCustomFieldTest, CreateRenameAndColumnChoice)
{
    int notifications = 0;
    // Other tests install their own source; take it back.
    store().installCustomColumnSource();
    QObject observer;
    NotificationCenter::shared().addObserver("kivora.studentDataDidChange", &observer,
                                             [&](const QVariantMap&) { ++notifications; });
    const StudentCustomField first = addField("爱好");
    EXPECT_EQ(first.sortOrder, 0);
    EXPECT_TRUE(SheetColumnStore::isCustomOn(first.localId));
    EXPECT_EQ(addField("特长").sortOrder, 1);
    // Leaves a gap in the order: the two columns now stand at 5 and 1. The next one gets 6, the
    // highest plus one, where the number of columns would have given 2 and put it in between.
    db().execute("UPDATE student_custom_fields SET sort_order = 5 WHERE local_id = ?",
                 {SQLiteValue::text(first.localId)});
    EXPECT_EQ(addField("座右铭").sortOrder, 6);

    // Saving a column under its own title is no duplicate, because the check leaves out the column
    // being renamed. It still counts as a write, so the sync version rises to 2.
    const StudentCustomField renamed = store().saveCustomField(first.localId, "爱好");
    EXPECT_EQ(renamed.localId, first.localId);
    EXPECT_EQ(renamed.syncVersion, 2);
    // Three new columns and one rename.
    EXPECT_EQ(notifications, 4);
    // The column preferences see the store's columns.
    EXPECT_EQ(CustomColumnSource::list().size(), 3);

    // An id that no live field has creates a new field.
    EXPECT_NE(store().saveCustomField(QString("gone"), "新列").localId, "gone");

    // ensureCustomField finds existing columns without a write and ignores built-ins.
    EXPECT_EQ(store().ensureCustomField(" 特长 ")->title, "特长");
    // The fifth came from 新列; finding 特长 again added none.
    EXPECT_EQ(notifications, 5);
    EXPECT_FALSE(store().ensureCustomField(" 姓名 "));
    // Without a current class, a built-in title is still answered with nothing, so that check
    // comes before the class is needed. Creating 身高 does need a class and throws.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_FALSE(store().ensureCustomField("姓名"));
    EXPECT_THROW(store().ensureCustomField("身高"), ClassStoreError);
}

TEST_F(StudentCustomFieldTest, DeletingAColumnTakesItsValuesInOneTransaction)
{
    const StudentCustomField field = addField("爱好");
    StudentAggregate student = newStudent("张三", "1");
    student.customValues = {valueFor(field.localId, "画画")};
    store().save(student);

    // A failing removal of the column leaves its values in place.
    db().execute(
        "CREATE TRIGGER refuse BEFORE DELETE ON student_custom_fields BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The trigger makes SQLite refuse the delete of the column row. The value must survive and the
    // column must stay switched on, so the preference may change only after the database work has
    // succeeded.
    EXPECT_THROW(store().deleteCustomField(field), SQLiteError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values"), 1);
    EXPECT_TRUE(SheetColumnStore::isCustomOn(field.localId));
    db().execute("DROP TRIGGER refuse");

    store().deleteCustomField(field);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_fields"), 0);
    EXPECT_FALSE(SheetColumnStore::isCustomOn(field.localId));
}

TEST_F(StudentCustomFieldTest, DeletingASyncedColumnMarksItAndItsValues)
{
    StudentCustomField field = addField("爱好");
    StudentAggregate student = newStudent("张三", "1");
    student.customValues = {valueFor(field.localId, "画画")};
    store().save(student);
    // Changes only the copy in memory, not the row. The deletion below marks rows instead of
    // removing them, so the choice follows the record passed in, and callers should pass one with
    // its current status.
    field.syncStatus = SyncStatus::Synced;

    store().deleteCustomField(field);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values WHERE sync_status = 'pending_delete' "
                    "AND sync_version = 2 AND deleted_at IS NOT NULL"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_fields WHERE sync_status = 'pending_delete' "
                    "AND sync_version = 2"),
              1);
    EXPECT_TRUE(store().listCustomFields().isEmpty());
}

TEST_F(StudentCustomFieldTest, ValuesAreWrittenWithTheStudent)
{
    const StudentCustomField hobby = addField("爱好");
    const StudentCustomField motto = addField("座右铭");
    StudentCustomField gone = addField("旧列");
    StudentAggregate other = newStudent("李四", "2");
    other.customValues = {valueFor(hobby.localId, "下棋")};
    store().save(other);
    // Used below as the id of a value that belongs to another student. Saving 张三 with it must make
    // a new row; reusing the id would overwrite 下棋.
    const QString othersValueId = storedValues(other.profile.localId).first().localId;
    store().deleteCustomField(gone);

    StudentAggregate student = newStudent("张三", "1");
    // A value copied from another student, an empty value and one for a deleted column.
    student.customValues = {valueFor(hobby.localId, "画画", othersValueId), valueFor(motto.localId, ""),
                            valueFor(gone.localId, "x")};
    store().save(student);

    const QList<StudentCustomValue> values = storedValues(student.profile.localId);
    // Two of the three values are kept. The one for the deleted column is dropped without an
    // error, while the empty one is stored as an empty string and not as NULL.
    ASSERT_EQ(values.size(), 2);
    for (const StudentCustomValue& value : values) {
        EXPECT_NE(value.localId, othersValueId);
        EXPECT_EQ(value.ownerUserId, classId);
    }
    EXPECT_EQ(text("SELECT value FROM student_custom_values WHERE local_id = ?",
                   {SQLiteValue::text(othersValueId)}),
              "下棋");
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values WHERE value = '' AND value IS NOT NULL"), 1);

    // A marked value sent again with its own id comes back to life.
    QString hobbyValueId;
    for (const StudentCustomValue& value : store().load(student.profile.localId).customValues) {
        if (value.fieldLocalId == hobby.localId) {
            hobbyValueId = value.localId;
        }
    }
    // Marks the row as a synced deletion would, but leaves its version at 1, so the save that
    // follows has to be what raises it to 2.
    db().execute("UPDATE student_custom_values SET deleted_at = 1, sync_status = 'pending_delete' "
                 "WHERE local_id = ?",
                 {SQLiteValue::text(hobbyValueId)});
    StudentAggregate again = store().load(student.profile.localId);
    again.customValues = {valueFor(hobby.localId, "唱歌", hobbyValueId)};
    store().save(again);
    // Joins four columns into one string: 1 for no deletion date, then the status, version 2 and
    // the new text. The row is found by its old id, which shows that it was revived and not
    // replaced.
    const auto revived = db().query("SELECT deleted_at IS NULL, sync_status, sync_version, value FROM "
                                    "student_custom_values WHERE local_id = ?",
                                    {SQLiteValue::text(hobbyValueId)}, [](const SQLiteRow& r) {
                                        return QString::number(r.int64(0)) + r.text(1) +
                                               QString::number(r.int64(2)) + r.text(3);
                                    });
    EXPECT_EQ(revived, QList<QString>({"1pending_update2唱歌"}));
}
